#pragma once
// The topic window (AnalysisGuideTopic): one guide topic over the worksheet
// that asked for it, with "&OK" and "&Go to Analysis Guide", which closes the
// worksheet as its Cancel does and shows the topic on the guide screen.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <functional>

class QAction;
class QMenuBar;
class GuideTopicPane;
struct StateGroups;

// What the topic window reads (the home folder the guide archive is under, the screen's
// twips, whether the navigator is open) and how it brings up the guide
// screen from the window that was in front.
struct GuideTopicWindowParts {
    const QString& homeFolder;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    const bool& navigatorOpen;
    std::function<void(QWidget* from)> showGuideScreen;
};

class AnalysisGuideTopic final : public QDialog {
    Q_OBJECT
public:
    AnalysisGuideTopic(const GuideTopicWindowParts& parts, const QString& topic,
                       const QString& caption, QWidget* caller);

    // The parts of the groups the window works on.
    static GuideTopicWindowParts partsOf(const StateGroups& groups);

    // Two thirds of the screen each way, centred; twips in, twips out.
    static QRect windowRectFor(const QSize& screenTwips);

    void mnuOK_Click();
    void mnu_Click();

    QMenuBar* MenuBar = nullptr;
    QAction* mnuOK = nullptr;
    QAction* mnu = nullptr;
    GuideTopicPane* txt_Contents = nullptr;

private:
    GuideTopicWindowParts p_;
    QString topic_;
    QPointer<QWidget> caller_;
};

// Shows the window modally.
void showAnalysisGuideTopicWindow(const StateGroups& groups, const QString& topic,
                                  const QString& caption, QWidget* caller);
