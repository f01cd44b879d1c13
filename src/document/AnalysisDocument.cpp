#include "document/AnalysisDocument.h"

#include "model/State.h"
#include "platform/UiServices.h"

bool NewAnalysis() {
    if (AnalysisChanged) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Save changes to ") + AnalysisFileName + QStringLiteral("?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Analysis Results"));
        if (a == MsgAnswer::Cancel)
            return false;
        if (a == MsgAnswer::Yes) {
            ErrorFlag = false;
            SaveAnalysis();
            if (ErrorFlag)
                return false;
        }
    }
    ResetAnalysis();
    AnalysisFileName = QStringLiteral("(Untitled)");
    AnalysisChanged = false;
    return true;
}

void RecomputeAfterLoad() {
    // Nothing is derived yet: the bias computation arrives with the core.
    SUBiasOutdated = false;
    MTEBiasOutdated = false;
}

void SaveAnalysis() {
    MsgBox(QStringLiteral("Saving an analysis is not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("File Write Error"));
    ErrorFlag = true;
}
