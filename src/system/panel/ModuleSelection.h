#pragma once
// Choosing, adding and naming the modules of the chain from the module
// panel, the editable cell of the modules table, and the status-bar texts
// of the panel's tables. The views read their controls, call these and show
// the texts and refusals returned.
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ModulePanelFiles;
struct SystemChain;

inline const QString kModuleNumberRangeText = QStringLiteral("Must be a number from 1 to 10.");
inline const QString kModuleNumberRangeTitle = QStringLiteral("System Number Out of Range");
inline const QString kModuleMaximumText =
    QStringLiteral("The maximum number of modules allowed is 10.");

// A digit typed into the module number box, with the number `shown` there
// and `count` modules: "1" then "0" is 10. A number above 10 is refused;
// above the count the chain grows to it (ModuleCount), and the analysis is
// marked changed. 0 is no module.
struct TypedModuleNumber {
    int number = 0;
    bool grown = false;
    std::optional<Refusal> refusal;
};
TypedModuleNumber ModuleNumberFromDigit(SystemChain& system, bool& analysisChanged, int digit,
                                        int shown);

// How a view reads a module number typed as text: the grid view takes only
// a whole number; the diagram view's number box takes the number the text
// begins with, rounded half to even ("3.5" is 4, "2.5" is 2, "abc" is 0).
enum class ModuleNumberReading { WholeNumber, LeadingNumberRounded };
// A module number typed as text ("abc", "0", "11" refused).
std::optional<Refusal> ModuleNumberRefusal(
    const QString& typed, int& number,
    ModuleNumberReading reading = ModuleNumberReading::WholeNumber);

// What growing the chain does to the names of the slots it takes in: the
// grid view empties them; the diagram view keeps what they hold, as the
// blocks on the diagram may already name them.
enum class GrownSlotNames { Cleared, Kept };
// Module n (1 to 10) is the one to show: module `leaving` keeps its output
// equation's file in ModuleTitle and n's comes into the tie; above the
// count the chain grows to n. False for a number out of range. The view makes n the module it shows.
bool SwitchToModule(Analysis& analysis, Session& session, ModulePanelFiles& files, int leaving,
                    int n, GrownSlotNames names = GrownSlotNames::Cleared);

// Module m's name typed in the module name box: trimmed; a chain of no
// modules gets module 1. True when the name changed, and the analysis then
// marked changed.
bool RenameModule(SystemChain& system, bool& analysisChanged, int m, const QString& typed);

// A coefficient typed into the modules table for module `row`: a number
// (empty is 0) stored with the format it was typed in. A non-zero weight on
// a module before the last ends the series system (`seriesEnded`).
struct ModuleCoefficientEntry {
    std::optional<Refusal> refusal;
    bool seriesEnded = false;
};
ModuleCoefficientEntry EnterModuleCoefficient(Analysis& analysis, Session& session, int row,
                                              const QString& typed);

// The two status-bar panels.
struct PanelStatus {
    QString first;
    QString second;
    bool operator==(const PanelStatus&) const = default;
};
// How a view words the status of a module row: the grid view puts the
// module number first, the diagram view the module's name first and no
// padding ("Divider", "Module 2"; "System Modules Table", "Row 2").
enum class ModuleStatusStyle { GridView, DiagramView };
// Module row r of the modules table, by its name there.
PanelStatus ModuleStatus(const QString& moduleName, int row,
                         ModuleStatusStyle style = ModuleStatusStyle::GridView);
// Parameter row r of module m; `moved` for the texts of the active cell
// moving (two blanks around them) against those of a click.
PanelStatus ParameterStatus(const Analysis& analysis, int m, int row, bool moved);
// The module input row of module m.
PanelStatus InputStatus(const Analysis& analysis, int m);
