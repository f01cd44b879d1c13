#include "app/ToolbarForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/BrevantLink.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "reports/ParameterPlot.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "tools/AnalysisDescription.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "ui/DialogFrame.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"

ToolbarForm::ToolbarForm(const StateGroups& groups, const WorksheetServices& services,
                         QWidget* parent)
    : QMainWindow(parent), GroupMembers(groups) {
    setObjectName(QStringLiteral("ToolbarForm"));
    setWindowTitle(QStringLiteral("Velmoran"));
    mnu_bogus = menuBar()->addMenu(QString());
    mnu_bogus->setObjectName(QStringLiteral("mnu_bogus"));

    auto* central = new QWidget(this);
    QVBoxLayout* layout = ColumnLayout(central, QMargins(), 0);
    IndexTab = new QTabBar(central);
    IndexTab->setObjectName(QStringLiteral("IndexTab"));
    IndexTab->setExpanding(false);
    IndexTab->setDrawBase(true);
    IndexTab->setUsesScrollButtons(false);
    IndexTab->setElideMode(Qt::ElideNone);
    // The pointer of every clickable panel.
    IndexTab->setCursor(Qt::PointingHandCursor);
    for (const MainScreenInfo& s : mainScreens())
        IndexTab->addTab(s.tabCaption);
    IndexTab->addTab(QStringLiteral("Tab 7"));
    registerAnalysisGuideScreen();
    registerAnalysisDescriptionScreen();
    registerParameterTemplate();
    registerMainScreenVelmoran(
        [](const StateGroups& groups, int index) { mnu_BRLink_Click(groups, index); });
    registerSystemModelScreen();
    registerSystemModelGUIScreen(session_);
    host = new ScreenHost(services, central);
    layout->addWidget(IndexTab);
    layout->addWidget(host, 1);
    setCentralWidget(central);

    connect(IndexTab, &QTabBar::currentChanged, this, [this](int index) {
        if (!tabSignalsBlocked_)
            IndexTab_Click(index);
    });
    // A click on the tab in front changes nothing but still commits the entry.
    connect(IndexTab, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == IndexTab->currentIndex())
            IndexTab_Click(index);
    });
    connect(host, &ScreenHost::screenShown, this, &ToolbarForm::onScreenShown);
    // The tab strip is worked by the mouse; the keys are the screen's.
    IndexTab->setFocusPolicy(Qt::NoFocus);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &ToolbarForm::commitSessionData);
    }
}

ToolbarForm::~ToolbarForm() = default;

void ToolbarForm::Form_Load() {
    AdaptFormFonts(session_, this);
    const double size = session_.ScreenScaleY > 1.4 ? 9 : session_.ScreenScaleY > 1.0 ? 8 : 7;
    QFont font = IndexTab->font();
    font.setPointSizeF(size);
    double tabHeight = 0;
    if (session_.ScreenScaleX < 0.9) {
        for (int number : {4, 5}) {
            IndexTab->setTabText(number - 1, mainScreenByNumber(number)->shortTabCaption);
        }
        font.setPointSizeF(7);
        font.setBold(false);
        tabHeight = session_.ScreenScaleY * 288 / std::max(1, session_.TwipsPerPixelY);
    }
    if (session_.SmallFontsFlag) {
        font.setPointSizeF(font.pointSizeF() * 1.2);
        tabHeight *= 1.2;
    }
    IndexTab->setFont(font);
    if (tabHeight > 0) {
        IndexTab->setStyleSheet(
            QStringLiteral("QTabBar::tab { height: %1px; }").arg(static_cast<int>(tabHeight)));
    }
    IndexTab->setTabVisible(7, false);
}

void ToolbarForm::selectTab(int index) {
    if (IndexTab->currentIndex() == index) {
        IndexTab_Click(index);
    } else {
        IndexTab->setCurrentIndex(index);
    }
}

void ToolbarForm::IndexTab_Click(int index) {
    const int number = index + 1;
    session_.PreviousScreen = session_.CurrentScreen;
    static const QString committing[] = {Screen::MainScreen, Screen::SystemModules,
                                         Screen::SUParameterTemplate, Screen::MTEParameterTemplate,
                                         Screen::AnalysisDescription};
    MainScreenPage* page = host->currentPage();
    if (page && std::find(std::begin(committing), std::end(committing), session_.CurrentScreen) !=
                    std::end(committing)) {
        page->pressCommitButton();
    }
    ui().processEvents();
    if (!ShowMainScreen(groups(), number)) {
        // The screen being left kept the front: its tab stays selected.
        if (const MainScreenInfo* info = mainScreenByName(session_.CurrentScreen)) {
            onScreenShown(info->number);
        }
    }
}

// A screen's menu keys work while the focus is inside it: a screen shown
// where the focus is elsewhere (on nothing at start, or where the screen
// before left it) takes it, and keeps a box of its own that has it.
void ToolbarForm::focusScreen() {
    MainScreenPage* page = host->currentPage();
    if (!page)
        return;
    QWidget* focus = focusWidget();
    if (focus && (focus == page || page->isAncestorOf(focus)))
        return;
    page->setFocus(Qt::OtherFocusReason);
}

void ToolbarForm::onScreenShown(int number) {
    focusScreen();
    if (IndexTab->currentIndex() == number - 1)
        return;
    tabSignalsBlocked_ = true;
    IndexTab->setCurrentIndex(number - 1);
    tabSignalsBlocked_ = false;
}

void ToolbarForm::setScreenTabVisible(bool visible) {
    IndexTab->setVisible(visible);
}

bool ToolbarForm::QueryUnload(bool fromUserCloseCommand) {
    session_.ShellClosing = false;
    session_.ErrorFlag = false;
    if (!fromUserCloseCommand)
        return true;
    // A plot window beside the main screen takes the close as its Return.
    if (ParameterPlot* plot = ParameterPlot::instance(); plot && plot->isVisible()) {
        plot->CtrlReturn_Click();
        return false;
    }
    MainScreenPage* page = host->currentPage();
    const QString& screen = session_.CurrentScreen;
    if (screen == Screen::MainScreen) {
        // The main screen's exit button commits its entry first.
        if (page)
            page->pressCommitButton();
        session_.ExitRequested = true;
        ExitProgram(groups());
        return session_.ExitRequested;
    }
    if (screen == Screen::SystemResults || screen == Screen::SystemModules ||
        screen == Screen::SystemGUI || screen == Screen::SUParameterTemplate ||
        screen == Screen::MTEParameterTemplate || screen == Screen::AnalysisGuide ||
        screen == Screen::AnalysisDescription) {
        if (screen == Screen::AnalysisDescription && page)
            page->pressCommitButton();
        // A template's refused entry stops the exit and its save question.
        if ((screen == Screen::SUParameterTemplate || screen == Screen::MTEParameterTemplate) &&
            page && !page->validateBeforeLeaving())
            return false;
        // The diagram view checks its module and keeps its diagram first.
        if (auto* diagram = qobject_cast<SystemModelGUI*>(page)) {
            diagram->mnu_Exit_Click();
            return session_.ExitRequested;
        }
        session_.ExitRequested = true;
        ExitProgram(groups());
        return session_.ExitRequested;
    }
    // A worksheet or dialog is in front: a worksheet that stands in front of the
    // main window is asked to cancel (the bias worksheet through its cmd_Form
    // with ShellClosing set); the close is refused either way.
    routeMainWindowClose(screen);
    return false;
}

void ToolbarForm::closeEvent(QCloseEvent* event) {
    if (QueryUnload(event->spontaneous())) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool ToolbarForm::approveSessionEnd(const StateGroups& groups, bool allowsInteraction) {
    Session& session = groups.session;
    if (!session.AnalysisChanged)
        return true;
    if (!allowsInteraction)
        return false;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + session.AnalysisFileName + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
    if (a == MsgAnswer::Cancel)
        return false;
    if (a == MsgAnswer::Yes &&
        SaveAnalysis(groups.analysis, session, groups.settings) != FileOutcome::Done)
        return false;
    return true;
}

void ToolbarForm::commitSessionData(QSessionManager& manager) {
    if (!approveSessionEnd(groups(), manager.allowsInteraction()))
        manager.cancel();
    manager.release();
}
