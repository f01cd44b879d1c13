#pragma once
// The measurement configuration: what its dialog confirms, and what a new
// configuration does to the analysis (the sample it no longer uses, the
// random rows, the sample source), worked out without the windows.
#include <QString>
#include <array>

#include "model/Records.h"
#include "model/analysis/StateGroups.h"

// "MTE", "SU", "Indirect", "General" for options 0 to 3; "None" otherwise.
QString configurationOfOption(int index);
// The option of a configuration; -1 for "None" and anything else.
int optionOfConfiguration(const QString& configuration);

struct MainTable;

// What the configuration dialog reads and edits.
struct ConfigurationParts {
    MainTable& mainTable;
    ParameterRecord& subjectParameter;
    ParameterRecord& measuringParameter;
    bool& errorFlag;
    bool& analysisChanged;
    bool& subjectPlotOutdated;
    bool& measuringPlotOutdated;
};
ConfigurationParts configurationPartsOf(const StateGroups& groups);

// The dialog's OK: the checked option (-1 none) becomes the configuration,
// the sample source follows "MTE" and "SU", parameters given by bias data
// become two-sided, and a change from atLoad marks the analysis changed.
void ConfirmConfiguration(const ConfigurationParts& parts, int checked, const QString& atLoad);
// The dialog's Cancel after the analyst declined to keep a change.
void DiscardConfiguration(const ConfigurationParts& parts, const QString& atLoad);

// Everything the dialog may change, so that a refused change puts it back.
struct ConfigurationEffects {
    QString configuration;
    qint16 optionIndex = 0;
    bool chosen = false;
    bool analysisChanged = false;
    std::array<qint16, 2> meanOption{};
    struct Sidedness {
        QString category;
        bool twoSided = false, upper = false, lower = false;
    };
    Sidedness su, mte;
};
ConfigurationEffects saveConfigurationEffects(const StateGroups& groups);
void restoreConfigurationEffects(const StateGroups& groups, const ConfigurationEffects& effects);

enum class ConfigurationChange { Unchanged, Refused, Applied };
// After the dialog closed: compares MeasurementConfiguration with
// SmpcConfiguration (the one before the dialog). A change to "MTE" or "SU"
// asks before it erases the other parameter's sample or random row; Cancel
// restores what the dialog changed. Otherwise clears the unused sample and
// row, takes the unused row out of the total, moves an SMPC source that is
// no longer offered, and recombines the total.
ConfigurationChange ApplyConfigurationChange(const StateGroups& groups,
                                             const ConfigurationEffects& beforeDialog);

inline const QString kConfigurationChangeTitle = QStringLiteral("Configuration Change Warning");
