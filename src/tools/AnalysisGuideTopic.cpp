#include "tools/AnalysisGuideTopic.h"

#include "platform/UiServices.h"

void ShowAnalysisGuideTopic(const QString& /*topic*/, const QString& /*caption*/,
                            QWidget* /*caller*/) {
    MsgBox(QStringLiteral("The Analysis Guide is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}
