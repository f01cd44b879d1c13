/*
 * Settles which slot a sampling window edits and how the window ends. The slot is fixed once at
 * construction, and the title follows it. Cancel's question leads to the derived window's OK, to
 * dropping the changes, or to staying open.
 */
#include "worksheets/sampling/SamplingSubWorksheet.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/RunExternal.h"

SamplingSubWorksheet::SamplingSubWorksheet(const SamplingSubWorksheetParts& parts,
                                           const Services& services, const QString& name,
                                           QWidget* parent)
    : SubWorksheetDialog(parent), p_(parts), services_(services) {
    setObjectName(name);
    // 1 to 12 is kept; 0 or 13 becomes 12, which the title treats as no module.
    m_ = p_.currentModule >= 1 && p_.currentModule <= 12 ? p_.currentModule : 12;
}

// Apart from currentModule, a copy, the parts are references, so what groups refers to must
// outlive the window.
SamplingSubWorksheetParts SamplingSubWorksheet::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.sampling = groups.analysis.sampling,
            .system = groups.analysis.system,
            .measurementArea = groups.analysis.records.MeasurementArea,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .currentModule = s.CurrentModule,
            .frequencyUnitMultipliers = s.FrequencyUnitMultipliers,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged};
}

void SamplingSubWorksheet::setModuleTitle(const QString& what) {
    setWindowTitle(m_ >= 12 ? QStringLiteral("Sampling %1 Worksheet").arg(what)
                            : QStringLiteral("Sampling %1 Uncertainty for ").arg(what) +
                                  p_.system.SystemModuleTable.ModuleName[std::size_t(m_)]);
}

void SamplingSubWorksheet::closeWindow(int result) {
    // Set first, so closingItself() is already true while done() runs.
    closing_ = true;
    UnloadRunExternal();
    done(result);
}

bool SamplingSubWorksheet::dropChanges(const QString& question) {
    switch (AskRetainChanges(question)) {
        case RetainAnswer::Keep:
            cmd_OK();
            // False keeps the caller from undoing what OK handled.
            return false;
        case RetainAnswer::Drop:
            return true;
        case RetainAnswer::Stay:
            break;
    }
    // Only Stay gets here, so keptOpen() tells it from Keep.
    stayOpen_ = true;
    return false;
}
