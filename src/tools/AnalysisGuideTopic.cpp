#include "tools/AnalysisGuideTopic.h"

#include <QMetaObject>
#include <QWidget>

#include "platform/UiServices.h"

namespace {

std::function<void(const QString&, const QString&, QWidget*)>& topicWindow() {
    static std::function<void(const QString&, const QString&, QWidget*)> w;
    return w;
}

}  // namespace

void ShowAnalysisGuideTopic(const QString& topic, const QString& caption, QWidget* caller) {
    if (topicWindow()) {
        topicWindow()(topic, caption, caller);
        return;
    }
    MsgBox(QStringLiteral("The Analysis Guide is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}

void setAnalysisGuideTopic(
    std::function<void(const QString& topic, const QString& caption, QWidget* caller)> topic) {
    topicWindow() = std::move(topic);
}

bool CloseGuideCaller(QWidget* caller) {
    if (!caller)
        return true;
    bool closed = false;
    if (QMetaObject::invokeMethod(caller, "closeForGuide", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, closed)))
        return closed;
    return caller->close();
}
