/*
 * Opens guide topics through one shared seam, which starts with showAnalysisGuideTopicWindow and
 * takes another opening from setAnalysisGuideTopic, and closes the window a topic was called from.
 */
#include "tools/AnalysisGuideTopic.h"

#include <QMetaObject>
#include <QWidget>

#include "ui/GroupSeam.h"
#include "tools/guide/AnalysisGuideTopicWindow.h"

namespace {

using TopicSeam = GroupSeam<const QString&, const QString&, QWidget*>;

TopicSeam& seam() {
    static TopicSeam s(showAnalysisGuideTopicWindow);
    return s;
}

}  // namespace

void ShowAnalysisGuideTopic(const StateGroups& groups, const QString& topic, const QString& caption,
                            QWidget* caller) {
    seam().open(groups, topic, caption, caller);
}

std::function<void(const QString&, const QString&, QWidget*)> setAnalysisGuideTopic(
    std::function<void(const QString& topic, const QString& caption, QWidget* caller)> topic) {
    return seam().replace(std::move(topic));
}

bool CloseGuideCaller(QWidget* caller) {
    if (!caller)
        return true;
    bool closed = false;
    // The lookup comes first because invoking a method the window lacks makes Qt log a warning.
    // closed counts only if the call went through; otherwise close() decides.
    if (caller->metaObject()->indexOfMethod("closeForGuide()") >= 0 &&
        QMetaObject::invokeMethod(caller, "closeForGuide", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, closed)))
        return closed;
    return caller->close();
}
