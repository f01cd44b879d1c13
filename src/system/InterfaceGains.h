#pragma once
// The gains and losses of a module's interfaces as the calculator's grid
// shows them: row 1 the module input, row r + 1 interface r (1 to 30);
// columns 1 description, 2 decibels, 3 percent, 4 multiplier, 5 fixed
// increment, 6 signal level after the interface. Every step reads the texts
// as they are shown, so a chain keeps the precision the analyst typed.
#include <QString>
#include <array>
#include <optional>

#include "model/AnalysisTypes.h"
#include "platform/Refusal.h"

struct Analysis;
struct ModuleInterfaces;
struct SystemChain;

inline constexpr int kLastInterface = 30;
inline constexpr int kInterfaceGridRows = kLastInterface + 1;
inline constexpr int kInterfaceColumns = 6;

// What column 2 shows for a multiplier of 0.
inline const QString kMinusInfinityText = QStringLiteral(" - infinity");

// The tables a module's interfaces are kept in: their values and totals,
// their descriptions (kept with the notes) and the chain, whose module
// outputs are their input and output.
struct InterfaceTablesView {
    const SystemChain& system;
    const ModuleInterfaces& interfaces;
    const TextTable2& descriptions;
};
struct InterfaceTables {
    SystemChain& system;
    ModuleInterfaces& interfaces;
    TextTable2& descriptions;

    static InterfaceTables of(Analysis& analysis);
    operator InterfaceTablesView() const { return {system, interfaces, descriptions}; }
};

struct InterfaceGrid {
    // [row][column], rows 0 to 31 and columns 0 to 6; row 0 and column 0 unused.
    std::array<std::array<QString, kInterfaceColumns + 1>, kInterfaceGridRows + 1> cells{};

    QString& at(int row, int column) { return cells.at(std::size_t(row)).at(std::size_t(column)); }
    const QString& at(int row, int column) const {
        return cells.at(std::size_t(row)).at(std::size_t(column));
    }
    bool operator==(const InterfaceGrid&) const = default;
};

// The module input of slot m: the output of slot m - 1 (0 for slot 0, which
// has none), and the text it is shown with.
double InterfaceModuleInput(const SystemChain& chain, int m);
QString InterfaceModuleInputText(const SystemChain& chain, int m);

// Row 1: "Module Input", "-" in columns 2 to 5 and the input in column 6
// (left as it is for slot 0).
void ShowModuleInputRow(InterfaceGrid& grid, const SystemChain& chain, int m);

// The grid of slot m as the tables hold it: row 1 and the stored interfaces,
// each value in its own format and a value of 0 as an empty cell.
InterfaceGrid InterfaceGridFromTables(const InterfaceTablesView& tables, int m);

// A total as its box shows it: empty for 0 when blankZero, otherwise rounded
// as FormatExponent chooses for 3 decimals, without trailing zeros.
QString InterfaceTotalText(double total, bool blankZero);

struct InterfaceTotals {
    double db = 0.0;   // sum of column 2 (" - infinity" counts as 0)
    double pct = 0.0;  // the percentages compounded
    QString dbText, pctText;
};
InterfaceTotals ComputeTotalGainLoss(const InterfaceGrid& grid);

// Column 6 of the row from its increment and the level of the row above;
// false, with column 6 emptied, for a row that holds neither a multiplier
// nor an increment (a blank row, which counts as level 0 below it).
bool ComputeRowSignalLevel(InterfaceGrid& grid, int row);

struct InterfaceRecount {
    int count = 0;
    QString output;  // column 6 of the last counted row; empty when none counted
    InterfaceTotals totals;
};
// The levels of every row again, the rows counted and the totals.
InterfaceRecount RecountInterfaces(InterfaceGrid& grid);

// An entry the analyst typed into (row, column), already in the grid, with
// entryText the text the cell had before. Accepted entries in columns 2 to 5
// derive the rest of the row; a refused one puts entryText back and says why.
// Row 1 is always shown anew and column 6 gets entryText back, neither
// refused. Recount afterwards in either case.
struct InterfaceEntry {
    bool accepted = false;  // a change the analysis keeps
    std::optional<Refusal> refusal;
};
InterfaceEntry EnterInterfaceCell(InterfaceGrid& grid, const SystemChain& chain, int m, int row,
                                  int column, const QString& entryText);

// The rows into slot m: every row up to the last one with a level that
// holds any text, numbered without gaps; the rows after them free. The
// totals are those the boxes show. The output value is written only for a
// module without an output equation, and only when outputText shows one.
void StoreInterfaceData(const InterfaceTables& tables, int m, const InterfaceGrid& grid,
                        const InterfaceTotals& totals, const QString& outputText);

// What Cancel puts back: rows 1 to 30 of slot m, its count and totals, and its
// output value and format.
struct InterfaceSnapshot {
    struct Row {
        QString description, dbFormat, pctFormat, multiplierFormat, incrementFormat, levelFormat;
        double db = 0.0, pct = 0.0, multiplier = 0.0, increment = 0.0, level = 0.0;
        bool operator==(const Row&) const = default;
    };
    std::array<Row, kLastInterface + 1> rows{};
    qint16 count = 0;
    double totalDb = 0.0, totalPct = 0.0;
    double outputValue = 0.0;
    QString outputFormat;
    bool operator==(const InterfaceSnapshot&) const = default;
};
InterfaceSnapshot TakeInterfaceSnapshot(const InterfaceTablesView& tables, int m);
void RestoreInterfaceSnapshot(const InterfaceTables& tables, int m,
                              const InterfaceSnapshot& snapshot);
