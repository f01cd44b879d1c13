#include "tools/AnalysisGuideTopic.h"

#include <QMetaObject>
#include <QWidget>

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

using TopicSeam = WindowSeam<const QString&, const QString&, QWidget*>;

TopicSeam& seam() {
    static TopicSeam s([](const QString&, const QString&, QWidget*) {
        MsgBox(QStringLiteral("The Analysis Guide is not available yet."), MsgButtons::OK,
               MsgIcon::Information);
    });
    return s;
}

}  // namespace

void ShowAnalysisGuideTopic(const QString& topic, const QString& caption, QWidget* caller) {
    seam().open(topic, caption, caller);
}

std::function<void(const QString&, const QString&, QWidget*)> setAnalysisGuideTopic(
    std::function<void(const QString& topic, const QString& caption, QWidget* caller)> topic) {
    return seam().replace(std::move(topic));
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
