/*
 * Works out a module's interface gains on a grid of texts and moves them between that grid and the
 * analysis tables. InterfaceGridFromTables fills the grid; EnterInterfaceCell checks one typed
 * cell and derives its row; RecountInterfaces then brings the levels, the count and the totals up
 * to date, because a changed level shifts the rows below it. StoreInterfaceData writes the result
 * back, and the output value it stores is what the next module reads as input. The snapshot
 * functions copy a slot's fields out and back, so edits can be undone. The functions keep no state
 * of their own.
 */
#include "system/InterfaceGains.h"

#include <algorithm>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "core/ModuleTables.h"

namespace {

const QString kLossTitle = QStringLiteral("Inappropriate Signal Loss");
// Decibel and signal level cells fall back to three decimals, and percent, multiplier and
// increment to two, where a slot is free or the text is the infinity mark.
const QString kFreeLevelFormat = QStringLiteral("#,##0.000");
const QString kFreeGainFormat = QStringLiteral("#,##0.00");

bool validSlot(int m) {
    return m >= 0 && m <= kLastModuleSlot;
}

bool isMinusInfinity(const QString& text) {
    return text.trimmed() == kMinusInfinityText.trimmed();
}

// The infinity mark counts as 0 here, so a total loss adds nothing to the decibel sum; its -100
// percent carries it into the percentage total.
double valueOf(const QString& text) {
    return isMinusInfinity(text) ? 0.0 : ControlNumber(text);
}

int decimalsOf(const QString& text) {
    return ControlDecimalPlaces(text);
}

QString shown(double value, int decimals) {
    return formatNumber(value, DecimalFormatQuiet(decimals));
}

// A value of 0 stands as an empty cell.
QString storedCell(double value, const QString& format) {
    return value == 0.0 ? QString() : formatNumber(value, format);
}

bool filled(const QString& text) {
    return !text.trimmed().isEmpty();
}

Refusal lossRefusal(const QString& text) {
    return Refusal{kLossTitle, text, MsgIcon::Exclamation};
}

// The text of a gain cell as a number; a percentage may carry its sign.
std::optional<double> typedValue(const QString& text, int column) {
    QString t = text.trimmed();
    // Only the percent column may carry the sign: "5 %" becomes "5" there, while "5%" in another
    // column goes to the number reader as typed.
    if (column == 3 && t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    const TypedNumber n = ReadTypedNumber(t);
    if (!n.isNumber() || !std::isfinite(n.value))
        return std::nullopt;
    return n.value;
}

// The other columns of the row from the entry v in column, as the table of
// the derivation gives them; a refusal leaves the row alone.
std::optional<Refusal> DeriveRowValues(InterfaceGrid& g, int row, int column) {
    // Values and decimals are read here, before any cell of the row is written, and the refusals
    // come before the first write too; that keeps a refused row unchanged.
    const QString& text = g.at(row, column);
    const double v = valueOf(text);
    const int d = decimalsOf(text);
    const QString& aboveText = g.at(row - 1, 6);
    const double P = valueOf(aboveText);

    if (column == 3 && v < -100.0)
        return lossRefusal(QStringLiteral("Signal loss greater than signal level."));
    // A multiplier of 0 has no finite logarithm. Entered as a multiplier in column 4, the same
    // loss is taken and shown as the infinity mark.
    if (column == 3 && v == -100.0)
        return lossRefusal(QStringLiteral("Total loss of signal is equivalent to no measurement."));
    if (column == 5 && !(P + v > 0.0))
        return lossRefusal(
            QStringLiteral("Loss increment  greater than or equal to signal level."));
    if (column == 4 && v < 0.0)
        return lossRefusal(QStringLiteral(
            "A multiplier below 0 would turn the signal over.  Enter a multiplier of 0 or more."));
    // With level 0 above there is nothing to divide by: the increment is accepted alone, and the
    // recount gives the row its level.
    if (column == 5 && P == 0.0)
        return std::nullopt;

    double M = 0.0, p = 0.0, D = 0.0, I = 0.0;
    int nM = 0, np = 0, nD = 0, nI = 0;
    switch (column) {
        // 6.0 dB on a level of 10.00: M is 1.99526, p 99.526 and I 9.9526. With one decimal typed
        // they show as 1.995, 99.5 and 9.95, and the level becomes 19.95.
        case 2:
            D = v;
            M = std::pow(10.0, D / 20.0);
            p = (M - 1.0) * 100.0;
            I = P * p / 100.0;
            np = d;
            nM = d + 2;
            nI = d + 1;
            break;
        case 3:
            p = v;
            M = p / 100.0 + 1.0;
            D = 20.0 * std::log10(M);
            I = P * p / 100.0;
            nD = d;
            nM = d + 2;
            nI = d + 1;
            break;
        // A step of 0.01 in the multiplier is 1 percent, so two decimals are dropped: 1.100 gives
        // 10.0 percent and 0.8 dB. The increment takes the decimals of the level it is added to.
        case 4:
            M = v;
            p = (M - 1.0) * 100.0;
            D = M > 0.0 ? 20.0 * std::log10(M) : 0.0;
            I = P * p / 100.0;
            nD = np = std::max(d - 2, 0);
            nI = decimalsOf(aboveText);
            break;
        // 2.0 on a level of 10.0 gives M 1.2, p 20 and D 1.58, shown as 1.20, 20 and 2.
        default:  // 5
            I = v;
            M = I / P + 1.0;
            p = I / P * 100.0;
            D = M > 0.0 ? 20.0 * std::log10(M) : 0.0;
            nD = np = std::max(d - 1, 0);
            nM = d + 1;
            break;
    }
    // Only an increment gets here with a negative M: 10 on a level of -5 gives 5, which passes the
    // sum test, but M is -1.
    if (M < 0.0)
        return lossRefusal(QStringLiteral(
            "The increment gives a multiplier below 0, which would turn the signal over."));
    // 7000 dB needs 10 to the power 350, beyond a double. I + P is tested too, because
    // ComputeRowSignalLevel would otherwise leave the row without a level.
    if (!std::isfinite(M) || !std::isfinite(p) || !std::isfinite(D) || !std::isfinite(I) ||
        !std::isfinite(I + P))
        return Refusal{QStringLiteral("Gain Out of Range"),
                       QStringLiteral("The gain is too large to be computed."),
                       MsgIcon::Exclamation};
    // A multiplier of 0 gets the mark, since D was set to 0 only as a placeholder and would read
    // as no gain.
    if (column != 2)
        g.at(row, 2) = M == 0.0 ? kMinusInfinityText : shown(D, nD);
    if (column != 3)
        g.at(row, 3) = shown(p, np);
    if (column != 4)
        g.at(row, 4) = shown(M, nM);
    if (column != 5)
        g.at(row, 5) = shown(I, nI);
    ComputeRowSignalLevel(g, row);
    return std::nullopt;
}

}  // namespace

InterfaceTables InterfaceTables::of(Analysis& analysis) {
    return {analysis.system, analysis.interfaces, analysis.notes.InterfaceDescription};
}

double InterfaceModuleInput(const SystemChain& chain, int m) {
    // The bound on m comes first, as the value lies in slot m - 1. The 0 also stands for a slot
    // out of range, which EnterInterfaceCell treats as having no input.
    if (m < 1 || !validSlot(m))
        return 0.0;
    return chain.SystemModuleTable.ModuleOutputValue[std::size_t(m - 1)];
}

QString InterfaceModuleInputText(const SystemChain& chain, int m) {
    if (m < 1 || !validSlot(m))
        return QString();
    return formatNumber(InterfaceModuleInput(chain, m), chain[m - 1].ModuleOutputValueFormat);
}

void ShowModuleInputRow(InterfaceGrid& grid, const SystemChain& chain, int m) {
    grid.at(1, 1) = QStringLiteral("Module Input");
    for (int c = 2; c <= 5; ++c)
        grid.at(1, c) = QStringLiteral("-");
    if (m > 0 && validSlot(m))
        grid.at(1, 6) = InterfaceModuleInputText(chain, m);
}

InterfaceGrid InterfaceGridFromTables(const InterfaceTablesView& tables, int m) {
    InterfaceGrid g;
    ShowModuleInputRow(g, tables.system, m);
    if (!validSlot(m))
        return g;
    // The stored count is clamped so that a value outside 0 to 30 cannot send the loop past the
    // tables or the grid.
    const int count = std::clamp<int>(tables.interfaces.InterfaceCount[m], 0, kLastInterface);
    for (int r = 1; r <= count; ++r) {
        const int row = r + 1;
        g.at(row, 1) = tables.descriptions.at(m, r);
        g.at(row, 2) = storedCell(tables.interfaces.InterfaceGainDb.at(m, r),
                                  tables.interfaces.InterfaceGainDbFormat.at(m, r));
        g.at(row, 3) = storedCell(tables.interfaces.InterfaceGainPct.at(m, r),
                                  tables.interfaces.InterfaceGainPctFormat.at(m, r));
        g.at(row, 4) = storedCell(tables.interfaces.InterfaceMultiplier.at(m, r),
                                  tables.interfaces.InterfaceMultiplierFormat.at(m, r));
        g.at(row, 5) = storedCell(tables.interfaces.InterfaceFixedIncrement.at(m, r),
                                  tables.interfaces.InterfaceFixedIncrementFormat.at(m, r));
        g.at(row, 6) = storedCell(tables.interfaces.InterfaceSignalLevel.at(m, r),
                                  tables.interfaces.InterfaceSignalLevelFormat.at(m, r));
    }
    return g;
}

QString InterfaceTotalText(double total, bool blankZero) {
    if (total == 0.0)
        return blankZero ? QString() : QStringLiteral("0");
    if (!std::isfinite(total))
        return QString();
    QString format;
    FormatExponent(total, 3, format);
    return formatNumber(total, FormatWithFormat(total, format, 0));
}

InterfaceTotals ComputeTotalGainLoss(const InterfaceGrid& grid) {
    InterfaceTotals t;
    double product = 1.0;
    for (int r = 2; r <= kInterfaceGridRows; ++r) {
        t.db += valueOf(grid.at(r, 2));
        // Percentages compound along the chain: +10 and -10 give 1.1 * 0.9 = 0.99, a total of -1
        // percent and not 0.
        product *= 1.0 + valueOf(grid.at(r, 3)) / 100.0;
    }
    t.pct = (product - 1.0) * 100.0;
    t.dbText = InterfaceTotalText(t.db, false);
    t.pctText = InterfaceTotalText(t.pct, false);
    return t;
}

bool ComputeRowSignalLevel(InterfaceGrid& grid, int row) {
    if (row < 2 || row > kInterfaceGridRows)
        return false;
    const QString& increment = grid.at(row, 5);
    if (!filled(grid.at(row, 4)) && !filled(increment)) {
        grid.at(row, 6).clear();
        return false;
    }
    const QString& above = grid.at(row - 1, 6);
    const double level = valueOf(increment) + valueOf(above);
    if (!std::isfinite(level)) {
        grid.at(row, 6).clear();
        return false;
    }
    // The finer of the two precisions is kept: 9.95 added to 10.0 shows 19.95.
    grid.at(row, 6) = shown(level, std::max(decimalsOf(increment), decimalsOf(above)));
    return true;
}

InterfaceRecount RecountInterfaces(InterfaceGrid& grid) {
    InterfaceRecount out;
    // A row with an increment or multiplier counts even before it has a
    // level (pasted rows).
    int last = 0;
    // The last row is fixed before any level is recomputed, as ComputeRowSignalLevel can empty
    // column 6, which this test reads.
    for (int r = 2; r <= kInterfaceGridRows; ++r) {
        if (filled(grid.at(r, 4)) || filled(grid.at(r, 5)) || filled(grid.at(r, 6)))
            last = r;
    }
    // From the top down, since each level is built on the one above. Blank rows are left out of
    // the count: entries in rows 2 and 4 alone give 2, and the output is row 4's level.
    for (int r = 2; r <= last; ++r) {
        if (ComputeRowSignalLevel(grid, r)) {
            ++out.count;
            out.output = grid.at(r, 6);
        }
    }
    out.totals = ComputeTotalGainLoss(grid);
    return out;
}

InterfaceEntry EnterInterfaceCell(InterfaceGrid& grid, const SystemChain& chain, int m, int row,
                                  int column, const QString& entryText) {
    InterfaceEntry out;
    if (row < 1 || row > kInterfaceGridRows || column < 1 || column > kInterfaceColumns)
        return out;
    if (row == 1) {
        ShowModuleInputRow(grid, chain, m);
        // Slot 0 has no input to show: the level keeps its text.
        if (m <= 0 && column == 6)
            grid.at(1, 6) = entryText;
        return out;
    }
    if (column == 6) {
        grid.at(row, 6) = entryText;
        return out;
    }
    if (column == 1) {
        out.accepted = grid.at(row, 1) != entryText;
        return out;
    }
    const QString text = grid.at(row, column);
    const auto refuse = [&](Refusal r) {
        grid.at(row, column) = entryText;
        out.refusal = std::move(r);
        return out;
    };
    // An emptied cell derives nothing and is never refused: the analyst
    // can always take an entry back.
    if (!filled(text)) {
        // The row's other cells keep their values. Clearing also drops stray blanks, and emptying
        // an already empty cell is no change.
        grid.at(row, column).clear();
        out.accepted = filled(entryText);
        return out;
    }
    if (!typedValue(text, column))
        return refuse(Refusal{kTypedNumberRefusalTitle, TypedNumberRefusal(text.trimmed()),
                              MsgIcon::Exclamation});
    // This also refuses entries in slot 0 and in slots out of range, whose input counts as 0. It
    // follows the empty-cell branch so that clearing still works there.
    if (InterfaceModuleInput(chain, m) == 0.0)
        return refuse(Refusal{
            kProgramTitle,
            QStringLiteral("The module input is zero.  No gains or losses can be computed."),
            MsgIcon::None});
    // The sign must go before deriving, because the cell's text is read again there for its value
    // and decimals.
    if (column == 3)
        grid.at(row, 3) =
            text.trimmed().endsWith(QLatin1Char('%')) ? text.trimmed().chopped(1).trimmed() : text;
    if (std::optional<Refusal> r = DeriveRowValues(grid, row, column))
        return refuse(*r);
    out.accepted = true;
    return out;
}

void StoreInterfaceData(const InterfaceTables& tables, int m, const InterfaceGrid& grid,
                        const InterfaceTotals& totals, const QString& outputText) {
    if (!validSlot(m))
        return;
    int last = 0;
    for (int r = 2; r <= kInterfaceGridRows; ++r) {
        if (filled(grid.at(r, 6)))
            last = r;
    }
    // The infinity mark and an empty cell are both stored as 0; the mark takes the column's free
    // format.
    const auto put = [&](const QString& text, double& value, QString& format,
                         const QString& freeFormat) {
        if (isMinusInfinity(text) || !filled(text)) {
            value = 0.0;
            format = filled(text) ? freeFormat : FormatNumberText(QString());
            return;
        }
        value = TextNumber(text);
        format = FormatNumberText(text);
    };
    int j = 0;
    for (int r = 2; r <= last && j < kLastInterface; ++r) {
        bool any = false;
        for (int c = 1; c <= kInterfaceColumns; ++c)
            any = any || filled(grid.at(r, c));
        // Blank rows close up: with rows 2 and 4 filled and 3 blank, they become interfaces 1 and
        // 2. A row with only a description still takes a number.
        if (!any)
            continue;
        ++j;
        tables.descriptions.at(m, j) = grid.at(r, 1);
        put(grid.at(r, 2), tables.interfaces.InterfaceGainDb.at(m, j),
            tables.interfaces.InterfaceGainDbFormat.at(m, j), kFreeLevelFormat);
        put(grid.at(r, 3), tables.interfaces.InterfaceGainPct.at(m, j),
            tables.interfaces.InterfaceGainPctFormat.at(m, j), kFreeGainFormat);
        put(grid.at(r, 4), tables.interfaces.InterfaceMultiplier.at(m, j),
            tables.interfaces.InterfaceMultiplierFormat.at(m, j), kFreeGainFormat);
        put(grid.at(r, 5), tables.interfaces.InterfaceFixedIncrement.at(m, j),
            tables.interfaces.InterfaceFixedIncrementFormat.at(m, j), kFreeGainFormat);
        put(grid.at(r, 6), tables.interfaces.InterfaceSignalLevel.at(m, j),
            tables.interfaces.InterfaceSignalLevelFormat.at(m, j), kFreeLevelFormat);
    }
    // Leftovers of a longer earlier list are wiped, so no old rows remain beyond the count.
    for (int r = j + 1; r <= kLastInterface; ++r) {
        tables.descriptions.at(m, r).clear();
        tables.interfaces.InterfaceGainDb.at(m, r) = 0.0;
        tables.interfaces.InterfaceGainDbFormat.at(m, r) = kFreeLevelFormat;
        tables.interfaces.InterfaceGainPct.at(m, r) = 0.0;
        tables.interfaces.InterfaceGainPctFormat.at(m, r) = kFreeGainFormat;
        tables.interfaces.InterfaceMultiplier.at(m, r) = 0.0;
        tables.interfaces.InterfaceMultiplierFormat.at(m, r) = kFreeGainFormat;
        tables.interfaces.InterfaceFixedIncrement.at(m, r) = 0.0;
        tables.interfaces.InterfaceFixedIncrementFormat.at(m, r) = kFreeGainFormat;
        tables.interfaces.InterfaceSignalLevel.at(m, r) = 0.0;
        tables.interfaces.InterfaceSignalLevelFormat.at(m, r) = kFreeLevelFormat;
    }
    tables.interfaces.InterfaceCount[m] = qint16(j);
    // The totals are read back from the shown texts, so the stored numbers carry the rounding of
    // the boxes.
    tables.interfaces.InterfaceTotalLossDb[m] = TextNumber(totals.dbText);
    tables.interfaces.InterfaceTotalLossPct[m] = TextNumber(totals.pctText);
    // A module with an output equation keeps its output; an empty output
    // box (no interface counted) is no output value either.
    if (StoredEquationText(tables.system[m].ModuleEquationRtf).trimmed().isEmpty() &&
        filled(outputText)) {
        tables.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)] =
            ControlNumber(outputText);
        tables.system[m].ModuleOutputValueFormat = FormatLike(outputText);
    }
}

namespace {
// Every table of module m that the snapshot keeps, with its place in the
// snapshot: `copy(table, kept)` takes one or puts it back.
template <class Tables, class Snapshot, class Copy>
void eachInterfaceField(const Tables& tables, Snapshot& s, int m, Copy copy) {
    // Both taking and putting back go through this one list, so a field added to the snapshot has
    // to be added here once. Row 0 is left at its defaults.
    for (int r = 1; r <= kLastInterface; ++r) {
        auto& row = s.rows[std::size_t(r)];
        copy(tables.descriptions.at(m, r), row.description);
        copy(tables.interfaces.InterfaceGainDb.at(m, r), row.db);
        copy(tables.interfaces.InterfaceGainDbFormat.at(m, r), row.dbFormat);
        copy(tables.interfaces.InterfaceGainPct.at(m, r), row.pct);
        copy(tables.interfaces.InterfaceGainPctFormat.at(m, r), row.pctFormat);
        copy(tables.interfaces.InterfaceMultiplier.at(m, r), row.multiplier);
        copy(tables.interfaces.InterfaceMultiplierFormat.at(m, r), row.multiplierFormat);
        copy(tables.interfaces.InterfaceFixedIncrement.at(m, r), row.increment);
        copy(tables.interfaces.InterfaceFixedIncrementFormat.at(m, r), row.incrementFormat);
        copy(tables.interfaces.InterfaceSignalLevel.at(m, r), row.level);
        copy(tables.interfaces.InterfaceSignalLevelFormat.at(m, r), row.levelFormat);
    }
    copy(tables.interfaces.InterfaceCount[m], s.count);
    copy(tables.interfaces.InterfaceTotalLossDb[m], s.totalDb);
    copy(tables.interfaces.InterfaceTotalLossPct[m], s.totalPct);
    copy(tables.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)], s.outputValue);
    copy(tables.system[m].ModuleOutputValueFormat, s.outputFormat);
}
}  // namespace

InterfaceSnapshot TakeInterfaceSnapshot(const InterfaceTablesView& tables, int m) {
    InterfaceSnapshot s;
    // A slot out of range gives an empty snapshot, and restoring to such a slot does nothing.
    if (!validSlot(m))
        return s;
    eachInterfaceField(tables, s, m, [](const auto& table, auto& kept) { kept = table; });
    return s;
}

void RestoreInterfaceSnapshot(const InterfaceTables& tables, int m, const InterfaceSnapshot& s) {
    if (!validSlot(m))
        return;
    eachInterfaceField(tables, s, m, [](auto& table, const auto& kept) { table = kept; });
}
