#include "worksheets/sampling/SamplingSubWorksheet.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/RunExternal.h"

SamplingSubWorksheet::SamplingSubWorksheet(const StateGroups& groups, const QString& name,
                                           QWidget* parent)
    : SubWorksheetDialog(parent), GroupMembers(groups) {
    setObjectName(name);
    m_ = session_.CurrentModule >= 1 && session_.CurrentModule <= 12 ? session_.CurrentModule : 12;
}

void SamplingSubWorksheet::setModuleTitle(const QString& what) {
    setWindowTitle(m_ >= 12 ? QStringLiteral("Sampling %1 Worksheet").arg(what)
                            : QStringLiteral("Sampling %1 Uncertainty for ").arg(what) +
                                  analysis_.system.SystemModuleTable.ModuleName[std::size_t(m_)]);
}

void SamplingSubWorksheet::closeWindow(int result) {
    closing_ = true;
    UnloadRunExternal();
    done(result);
}

bool SamplingSubWorksheet::dropChanges(const QString& question) {
    switch (AskRetainChanges(question)) {
        case RetainAnswer::Keep:
            cmd_OK();
            return false;
        case RetainAnswer::Drop:
            return true;
        case RetainAnswer::Stay:
            break;
    }
    stayOpen_ = true;
    return false;
}
