/*
 * Turns the option checked in the configuration dialog into changes of the shared analysis and
 * session, and can take them back. The order to keep is saveConfigurationEffects before the dialog
 * edits anything, ConfirmConfiguration or DiscardConfiguration as it ends, then
 * ApplyConfigurationChange with the saved effects. That last step compares the main table's
 * configuration with SmpcConfiguration, asks before values are lost, and either restores the saved
 * effects or adjusts the sample source, the random rows and the combined uncertainty.
 */
#include "screens/main/MeasurementConfiguration.h"

#include "core/CombinedUncertainty.h"
#include "core/Smpc.h"
#include "document/MainTableComputations.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "ui/ComputationFlags.h"

namespace {

const std::array<const char*, 4> kConfigurations = {"MTE", "SU", "Indirect", "General"};

// The braces fill Sidedness by position: category, two-sided, upper, lower. The order has to
// follow the struct, since three of the fields are bool and a swap would still compile.
ConfigurationEffects::Sidedness sidednessOf(const ParameterRecord& p) {
    return {p.ToleranceCategory, p.TwoSided, p.SingleSidedUpper, p.SingleSidedLower};
}

void restoreSidedness(ParameterRecord& p, const ConfigurationEffects::Sidedness& s) {
    p.ToleranceCategory = s.category;
    p.TwoSided = s.twoSided;
    p.SingleSidedUpper = s.upper;
    p.SingleSidedLower = s.lower;
}

// The random row r (index 2 subject, 3 measuring) holds something to lose: a
// measured sample or values typed into the table.
bool rowHoldsValues(const StateGroups& groups, int index, int instrument) {
    return groups.analysis.samples.DataEntrySampleCount[instrument] > 0.0 ||
           groups.analysis.mainTable.rows[index].ErrorSourceStdUncertainty != 0.0 ||
           groups.analysis.mainTable.rows[index].ErrorSourceLimits != 0.0;
}

// Asks before the sample (or the typed row) of instrument goes; true to go on.
bool mayErase(const StateGroups& groups, int index, int instrument, const char* parameter) {
    // With nothing to lose, no message appears and the change goes on.
    if (!rowHoldsValues(groups, index, instrument))
        return true;
    const QString text =
        groups.analysis.samples.DataEntrySampleCount[instrument] > 0.0
            ? QStringLiteral(
                  "Selecting this option will erase the %1 parameter measurement sample.")
            : QStringLiteral(
                  "Selecting this option will erase the %1 parameter random uncertainty entered "
                  "in the table.");
    return MsgBox(text.arg(QLatin1String(parameter)), MsgButtons::OKCancel, MsgIcon::Information,
                  kConfigurationChangeTitle) != MsgAnswer::Cancel;
}

}  // namespace

QString configurationOfOption(int index) {
    return index >= 0 && index < 4 ? QString::fromLatin1(kConfigurations[index])
                                   : QStringLiteral("None");
}

// The comparison is exact, case included. It reverses configurationOfOption: 2 gives "Indirect"
// and comes back as 2, -1 gives "None" and comes back as -1.
int optionOfConfiguration(const QString& configuration) {
    for (int i = 0; i < 4; ++i)
        if (configuration == QLatin1String(kConfigurations[i]))
            return i;
    return -1;
}

// The result holds references into the analysis and session, not copies. What is written through
// it takes effect at once, so undoing needs the separate copy in ConfigurationEffects.
ConfigurationParts configurationPartsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.mainTable = a.mainTable,
            .subjectParameter = a.records.SUParameter,
            .measuringParameter = a.records.MTEParameter,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .subjectPlotOutdated = s.PlotOutdated[ParameterSide::Subject],
            .measuringPlotOutdated = s.PlotOutdated[ParameterSide::Measuring]};
}

void ConfirmConfiguration(const ConfigurationParts& parts, int checked, const QString& atLoad) {
    MainTable& table = parts.mainTable;
    parts.errorFlag = false;
    table.ConfigurationChosen = checked >= 0 && checked < 4;
    table.MeasurementConfiguration = configurationOfOption(checked);
    // Option 0 ("MTE") does not go with sample source 2 (SU), so 2 becomes 1; option 1 ("SU")
    // turns 1 into 2. Sources 3 and 4 stay as they are.
    if (checked == 0 && table.MeanOption[0] == 2)
        table.MeanOption[0] = 1;
    else if (checked == 1 && table.MeanOption[0] == 1)
        table.MeanOption[0] = 2;
    for (ParameterRecord* p : {&parts.subjectParameter, &parts.measuringParameter}) {
        if (!p->BiasDataMode)
            continue;
        p->ToleranceCategory = QStringLiteral("Two-Sided");
        p->TwoSided = true;
        p->SingleSidedUpper = p->SingleSidedLower = false;
    }
    // The flag is raised but not lowered here, so an earlier change stays marked when the
    // configuration equals atLoad.
    if (table.MeasurementConfiguration != atLoad)
        parts.analysisChanged = true;
}

void DiscardConfiguration(const ConfigurationParts& parts, const QString& atLoad) {
    if (!parts.mainTable.ConfigurationChosen)
        parts.errorFlag = true;
    parts.mainTable.MeasurementConfiguration = atLoad;
    parts.subjectPlotOutdated = false;
    parts.measuringPlotOutdated = false;
}

// These are copies by value, unlike the references of ConfigurationParts. A field added here must
// also be added to restoreConfigurationEffects, or a refused change would leave it altered.
ConfigurationEffects saveConfigurationEffects(const StateGroups& groups) {
    ConfigurationEffects e;
    e.configuration = groups.analysis.mainTable.MeasurementConfiguration;
    e.optionIndex = groups.analysis.mainTable.ConfigurationOptionIndex;
    e.chosen = groups.analysis.mainTable.ConfigurationChosen;
    e.analysisChanged = groups.session.AnalysisChanged;
    e.meanOption = {groups.analysis.mainTable.MeanOption[0],
                    groups.analysis.mainTable.MeanOption[1]};
    e.su = sidednessOf(groups.analysis.records.SUParameter);
    e.mte = sidednessOf(groups.analysis.records.MTEParameter);
    return e;
}

void restoreConfigurationEffects(const StateGroups& groups, const ConfigurationEffects& e) {
    groups.analysis.mainTable.MeasurementConfiguration = e.configuration;
    groups.analysis.mainTable.ConfigurationOptionIndex = e.optionIndex;
    groups.analysis.mainTable.ConfigurationChosen = e.chosen;
    groups.session.AnalysisChanged = e.analysisChanged;
    groups.analysis.mainTable.MeanOption[0] = e.meanOption[0];
    groups.analysis.mainTable.MeanOption[1] = e.meanOption[1];
    restoreSidedness(groups.analysis.records.SUParameter, e.su);
    restoreSidedness(groups.analysis.records.MTEParameter, e.mte);
}

ConfigurationChange ApplyConfigurationChange(const StateGroups& groups,
                                             const ConfigurationEffects& beforeDialog) {
    if (groups.analysis.mainTable.MeasurementConfiguration == groups.session.SmpcConfiguration)
        return ConfigurationChange::Unchanged;
    const bool mte = groups.analysis.mainTable.MeasurementConfiguration == QLatin1String("MTE");
    const bool su = groups.analysis.mainTable.MeasurementConfiguration == QLatin1String("SU");
    // At stake are the values of the parameter that the new configuration leaves out: row 2 and
    // sample 2 of the subject for "MTE", row 3 and sample 1 of the measuring parameter for "SU".
    // The question comes first, while there are just the dialog's edits to undo.
    if ((mte && !mayErase(groups, 2, 2, "subject")) ||
        (su && !mayErase(groups, 3, 1, "measuring"))) {
        restoreConfigurationEffects(groups, beforeDialog);
        // After this the configuration equals SmpcConfiguration, so calling the function again
        // would return Unchanged.
        groups.analysis.mainTable.MeasurementConfiguration = groups.session.SmpcConfiguration;
        return ConfigurationChange::Refused;
    }
    // Source 3 (SMPC) is not offered for "General" or "None", so a measured sample takes its
    // place. Source 2 is taken if just the subject has one: counts of 0 and 5 for instruments 1
    // and 2 give 2, while 4 and 5, or 0 and 0, give 1.
    if (!mte && !su && groups.analysis.mainTable.MeanOption[0] == 3 &&
        groups.analysis.mainTable.MeasurementConfiguration != QLatin1String("Indirect"))
        groups.analysis.mainTable.MeanOption[0] =
            groups.analysis.samples.DataEntrySampleCount[1] <= 0.0 &&
                    groups.analysis.samples.DataEntrySampleCount[2] != 0.0
                ? 2
                : 1;
    ShowSmpcSummary(groups.analysis, groups.session);
    // The row is switched off before flaggedCombinedUncertainty is called, so the total is
    // combined with the new setting.
    if (mte)
        groups.analysis.mainTable.rows[2].IncludeInTotal = false;
    if (su)
        groups.analysis.mainTable.rows[3].IncludeInTotal = false;
    flaggedCombinedUncertainty(groups.analysis, groups.session);
    return ConfigurationChange::Applied;
}
