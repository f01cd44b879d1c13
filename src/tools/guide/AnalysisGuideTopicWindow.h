#pragma once
// The topic window (AnalysisGuideTopic): one guide topic over the worksheet
// that asked for it, with "&OK" and "&Go to Analysis Guide", which closes the
// worksheet as its Cancel does and shows the topic on the guide screen.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include "core/GroupMembers.h"
#include "model/analysis/StateGroups.h"

class QAction;
class QMenuBar;
class GuideTopicPane;

class AnalysisGuideTopic final : public QDialog, private GroupMembers {
    Q_OBJECT
public:
    AnalysisGuideTopic(const StateGroups& groups, const QString& topic, const QString& caption,
                       QWidget* caller);

    // Two thirds of the screen each way, centred; twips in, twips out.
    static QRect windowRectFor(const QSize& screenTwips);

    void mnuOK_Click();
    void mnu_Click();

    QMenuBar* MenuBar = nullptr;
    QAction* mnuOK = nullptr;
    QAction* mnu = nullptr;
    GuideTopicPane* txt_Contents = nullptr;

private:
    QString topic_;
    QPointer<QWidget> caller_;
};

// Shows the window modally.
void showAnalysisGuideTopicWindow(const StateGroups& groups, const QString& topic,
                                  const QString& caption, QWidget* caller);
