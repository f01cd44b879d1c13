#include "screens/main/MeasurementConfiguration.h"

#include "core/CombinedUncertainty.h"
#include "core/Smpc.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "screens/main/TotalRowText.h"

namespace {

const std::array<const char*, 4> kConfigurations = {"MTE", "SU", "Indirect", "General"};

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
bool rowHoldsValues(int index, int instrument) {
    return DataEntrySampleCount[instrument] > 0.0 || ErrorSourceStdUncertainty[index] != 0.0 ||
           ErrorSourceLimits[index] != 0.0;
}

// Asks before the sample (or the typed row) of instrument goes; true to go on.
bool mayErase(int index, int instrument, const char* parameter) {
    if (!rowHoldsValues(index, instrument))
        return true;
    const QString text =
        DataEntrySampleCount[instrument] > 0.0
            ? QStringLiteral("Selecting this option will erase the %1 parameter measurement sample.")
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

int optionOfConfiguration(const QString& configuration) {
    for (int i = 0; i < 4; ++i)
        if (configuration == QLatin1String(kConfigurations[i]))
            return i;
    return -1;
}

void ConfirmConfiguration(int checked, const QString& atLoad) {
    ErrorFlag = false;
    ConfigurationChosen = checked >= 0 && checked < 4;
    MeasurementConfiguration = configurationOfOption(checked);
    if (checked == 0 && MeanOption[0] == 2)
        MeanOption[0] = 1;
    else if (checked == 1 && MeanOption[0] == 1)
        MeanOption[0] = 2;
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
        if (!p->BiasDataMode)
            continue;
        p->ToleranceCategory = QStringLiteral("Two-Sided");
        p->TwoSided = true;
        p->SingleSidedUpper = p->SingleSidedLower = false;
    }
    if (MeasurementConfiguration != atLoad)
        AnalysisChanged = true;
}

void DiscardConfiguration(const QString& atLoad) {
    if (!ConfigurationChosen)
        ErrorFlag = true;
    MeasurementConfiguration = atLoad;
    SUPlotOutdated = false;
    MTEPlotOutdated = false;
}

ConfigurationEffects saveConfigurationEffects() {
    ConfigurationEffects e;
    e.configuration = MeasurementConfiguration;
    e.optionIndex = ConfigurationOptionIndex;
    e.chosen = ConfigurationChosen;
    e.analysisChanged = AnalysisChanged;
    e.meanOption = {MeanOption[0], MeanOption[1]};
    e.su = sidednessOf(SUParameter);
    e.mte = sidednessOf(MTEParameter);
    return e;
}

void restoreConfigurationEffects(const ConfigurationEffects& e) {
    MeasurementConfiguration = e.configuration;
    ConfigurationOptionIndex = e.optionIndex;
    ConfigurationChosen = e.chosen;
    AnalysisChanged = e.analysisChanged;
    MeanOption[0] = e.meanOption[0];
    MeanOption[1] = e.meanOption[1];
    restoreSidedness(SUParameter, e.su);
    restoreSidedness(MTEParameter, e.mte);
}

ConfigurationChange ApplyConfigurationChange(const ConfigurationEffects& beforeDialog) {
    if (MeasurementConfiguration == SmpcConfiguration)
        return ConfigurationChange::Unchanged;
    const bool mte = MeasurementConfiguration == QLatin1String("MTE");
    const bool su = MeasurementConfiguration == QLatin1String("SU");
    if ((mte && !mayErase(2, 2, "subject")) || (su && !mayErase(3, 1, "measuring"))) {
        restoreConfigurationEffects(beforeDialog);
        MeasurementConfiguration = SmpcConfiguration;
        return ConfigurationChange::Refused;
    }
    if (!mte && !su && MeanOption[0] == 3 && MeasurementConfiguration != QLatin1String("Indirect"))
        MeanOption[0] = DataEntrySampleCount[1] <= 0.0 && DataEntrySampleCount[2] != 0.0 ? 2 : 1;
    ShowSmpcSummary(gAnalysis, gSession);
    if (mte)
        IncludeInTotal[2] = false;
    if (su)
        IncludeInTotal[3] = false;
    computeTotalRow(gAnalysis, gSession, gSettings);
    return ConfigurationChange::Applied;
}
