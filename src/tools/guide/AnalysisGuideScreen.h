#pragma once
// The Analysis Guide (form_Start), the first main screen: the tree of guide
// topics on the left, the chosen topic's text on the right, with the
// analysis's document commands, printing of the topic, Find, the start-up
// screen choice and the switch to the other screens.
#include <QMenu>
#include <QPointer>

#include "core/GroupMembers.h"
#include "model/analysis/StateGroups.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/MainScreenPage.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class GuideTopicPane;

class AnalysisGuideScreen final : public MainScreenPage, private GroupMembers {
    Q_OBJECT
public:
    AnalysisGuideScreen(const MainScreenInfo& info, const StateGroups& groups,
                        QWidget* parent = nullptr);
    ~AnalysisGuideScreen() override;

    // The guide screen in front of the main window, or nullptr.
    static AnalysisGuideScreen* instance();

    // The tree's first width: a quarter of the screen, down to a multiple of
    // 12 twips.
    static int initialTopicsWidth(int screenWidthTwips);

    // The node of a key, or nullptr.
    QTreeWidgetItem* nodeOf(const QString& key) const;
    // Selects the node of key and presses the hidden button for it, as the
    // topic window's "Go to Analysis Guide" does. False when no node has it.
    bool clickNode(const QString& key);

    // Handlers.
    void trv_Topics_NodeClick(QTreeWidgetItem* node);
    void cmd_Click_Click();
    void txt_Contents_SelChange();
    void mnu_File_Action_Click(int index);
    void mnu_File_Print_Click(int index);
    void mnu_Exit_Click();
    void mnu_Setup_Start_Click(int index);
    void mnu_Go_Click(int index);
    void mnu_Find_Click();
    void mnu_Help_Click();

    QMenuBar* MenuBar = nullptr;
    QToolBar* tb = nullptr;
    QLabel* pnl_TopicsHdr = nullptr;
    QTreeWidget* trv_Topics = nullptr;
    QLabel* pnl_ContentsHdr = nullptr;
    QFrame* pnl_Contents = nullptr;
    GuideTopicPane* txt_Contents = nullptr;
    QPushButton* cmd_Click = nullptr;
    QSplitter* Splitter = nullptr;
    QAction* mnu_Setup_Start[7] = {};
    QAction* mnu_File_Print[2] = {};
    // The topic the hidden button shows.
    QString GuideTopic;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildTree();
    void showTopicOf(QTreeWidgetItem* node);
    void setContentsHeader();
    void checkStartupItem(int index);
    void printTopic();
    void previewTopic();

    bool widthSet_ = false;
    QPointer<QMenu> mainMenu_;
    // The node whose topic a mouse press has just shown, so that the click
    // that follows does not fetch it again.
    QTreeWidgetItem* shownOnPress_ = nullptr;
};

// Registers the guide as main screen 1.
void registerAnalysisGuideScreen();
