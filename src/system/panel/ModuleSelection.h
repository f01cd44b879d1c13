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

inline const QString kModuleNumberRangeText = QStringLiteral("Must be a number from 1 to 10.");
inline const QString kModuleNumberRangeTitle = QStringLiteral("System Number Out of Range");
inline const QString kModuleMaximumText =
    QStringLiteral("The maximum number of modules allowed is 10.");

// A digit typed into the module number box, with the number `shown` there
// and `count` modules: "1" then "0" is 10. A number above 10 is refused;
// above the count the chain grows to it (ModuleCount). 0 is no module.
struct TypedModuleNumber {
    int number = 0;
    bool grown = false;
    std::optional<Refusal> refusal;
};
TypedModuleNumber ModuleNumberFromDigit(Analysis& analysis, Session& session, int digit, int shown);

// A module number typed as text ("abc", "0", "11" refused).
std::optional<Refusal> ModuleNumberRefusal(const QString& typed, int& number);

// Module n (1 to 10) becomes current, module `leaving` keeps its output
// equation's file in ModuleTitle and n's comes into the tie; above the
// count the chain grows to n with an empty name. False (and ErrorFlag set)
// for a number out of range.
bool SwitchToModule(Analysis& analysis, Session& session, ModulePanelFiles& files, int leaving,
                    int n);

// The current module's name typed in the module name box: trimmed; a chain
// of no modules gets module 1. True when the name changed.
bool RenameModule(Analysis& analysis, Session& session, const QString& typed);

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
// Module row r of the modules table, by its name there.
PanelStatus ModuleStatus(const QString& moduleName, int row);
// Parameter row r of module m; `moved` for the texts of the active cell
// moving (two blanks around them) against those of a click.
PanelStatus ParameterStatus(const Analysis& analysis, int m, int row, bool moved);
// The module input row of module m.
PanelStatus InputStatus(const Analysis& analysis, int m);
