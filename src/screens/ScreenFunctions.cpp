#include "screens/ScreenFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "screens/main/FunctionListsPanel.h"
#include "ui/RunExternal.h"
#include "ui/Fonts.h"
#include "ui/FrontWindows.h"
#include "ui/WindowHelpers.h"

namespace {

QPointer<ScreenFunctions>& theNavigator() {
    static QPointer<ScreenFunctions> window;
    return window;
}

struct NavigatorItem {
    const char* title;
    const char* description;
};

constexpr NavigatorItem kUN[] = {
    {"Subject Parameter Bias", "Define the subject parameter."},
    {"Measuring Parameter Bias", "Define the measuring parameter."},
    {"Subject Parameter Random", "Enter a sample of measurements made with the subject parameter."},
    {"Meas. Parameter Random", "Enter a sample of measurements made with the measuring parameter."},
    {"Subject Parameter Resolution", "Establish the subject parameter resolution."},
    {"Meas. Parameter Resolution", "Establish the measuring parameter resolution."},
    {"Operator Bias", "Estimate the uncertainty due to operator bias."},
    {"Digital Sampling", "Estimate the uncertainty due to digital sampling."},
    {"Computation", "Estimate the uncertainty due to computation error (round-off)."},
    {"Environmental Factors", "Estimate the uncertainty due to environment."},
    {"Stress Response", "Estimate the uncertainty due to stress response."},
    {"User Defined", "Estimate the uncertainty for a multivariate measurement."}};
constexpr NavigatorItem kOP[] = {
    {"Measurement Configuration", "Specify the measurement configuration."},
    {"Subject Parameter Reliability Model",
     "Establish the reliability model for subject parameter uncertainty growth."},
    {"Measuring Parameter Reliability Model",
     "Establish the reliability model for measuring parameter uncertainty growth."},
    {"Subject Parameter Bias Reference",
     "Estimate the subject parameter in-tolerance probability at the time of measurement."},
    {"Measuring Parameter Bias Reference",
     "Estimate the measuring parameter in-tolerance probability at the time of measurement."},
    {"Display Precision", "Set the displayed precision for an entry or entries."},
    {"Bold Fonts", "Choose whether certain items should be shown with bold fonts."}};
constexpr NavigatorItem kPL[] = {
    {"Subject Parameter Distribution",
     "Display the statistical distribution for subject parameter bias."},
    {"Measuring Parameter Distribution",
     "Display the statistical distribution for measuring parameter bias."},
    {"Measurement Process Uncertainty",
     "Display the statistical distribution for the combined measurement process error."},
    {"Pareto Chart", "View the relative contributions of error sources to the total uncertainty."}};
constexpr NavigatorItem kEX[] = {
    {"Print", "Activate the Report Options screen to select options for report printing."},
    {"External Application", "Run an external application from within Velmoran."},
    {"Spreadsheet", "Use a spreadsheet for offline work."},
    {"Calculator", "Use a calculator for offline work."},
    {"Update Units", "Add, delete or update the measurement units used within Velmoran."},
    {"Notes", "Access the Main Screen notes."}};
constexpr NavigatorItem kDB[] = {
    {"Select Subject Unit from Database",
     "Get the subject unit and parameter from the Instrument Database."},
    {"Update Units", "Add, delete or update the measurement units used within Velmoran."}};
constexpr NavigatorItem kSetup[] = {{"User", "Set general preferences."},
                                    {"Report Options", "Select report options."},
                                    {"Report Fonts", "Select report fonts."},
                                    {"Nomenclature", "Set preferred reports terminology."},
                                    {"Files", "View/establish file locations."},
                                    {"Units Database", "Choose the measurement units database."},
                                    {"Startup Screen", "Choose the preferred startup screen."}};

template <size_t N>
void fill(QTreeWidget* list, const NavigatorItem (&items)[N]) {
    for (const NavigatorItem& it : items)
        new QTreeWidgetItem(list,
                            {QString::fromLatin1(it.title), QString::fromLatin1(it.description)});
}

// Selects an item of one of the main screen's lists, which runs its handler.
FunctionListsPanel* mainLists() {
    return FunctionListsPanel::shown();
}

void selectMain(FunctionList list, int n) {
    if (FunctionListsPanel* lists = mainLists())
        lists->selectItem(list, n);
}

}  // namespace

ScreenFunctions::ScreenFunctions(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    theNavigator() = this;
    setFunctionsNavigator(this);
    setObjectName(QStringLiteral("ScreenFunctions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Main Screen Functions Navigator - Select the Item of Interest"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 0, 4, 4);
    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    QAction* close = menuBar->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnu"));
    connect(close, &QAction::triggered, this, [this] { mnu_Click(); });
    v->setMenuBar(menuBar);

    tab_Functions = new QTabWidget(this);
    tab_Functions->setObjectName(QStringLiteral("tab_Functions"));
    // Every tab shows its whole caption: the window is as wide as the tabs.
    tab_Functions->setElideMode(Qt::ElideNone);
    tab_Functions->setUsesScrollButtons(false);
    v->addWidget(tab_Functions, 1);
    // The tabs in their order: each one's list, panel, name, caption and heading.
    const struct {
        QTreeWidget* ScreenFunctions::*list;
        int panel;
        const char* name;
        const char* caption;
        const char* heading;
    } lists[] = {
        {&ScreenFunctions::List_Screen_UN, 4, "UN", "Process Error Sources", "Main Screen Label"},
        {&ScreenFunctions::List_Screen_OP, 3, "OP", "Options", "Options Menu Label"},
        {&ScreenFunctions::List_Screen_PL, 1, "PL", "Plots", "Plots Menu Label"},
        {&ScreenFunctions::List_Screen_EX, 2, "EX", "External Interface",
         "File/Run/Edit Menu Label"},
        {&ScreenFunctions::List_Screen_DB, 0, "DB", "Database Functions", "File Menu Label"},
        {&ScreenFunctions::List_Screen_Setup, 5, "Setup", "Setup", "Setup Option"},
    };
    for (int tab = 0; tab < 6; ++tab) {
        const auto& l = lists[tab];
        const QByteArray name = QByteArray("List_Screen_") + l.name;
        this->*l.list = addList(tab, l.panel, name.constData(),
                                QStringLiteral("    %1    ").arg(QLatin1String(l.caption)),
                                QString::fromLatin1(l.heading));
    }

    Lbl_TextHeight = new QLabel(QStringLiteral("Text Height Control"), this);
    Lbl_TextHeight->setObjectName(QStringLiteral("Lbl_TextHeight"));
    Lbl_TextHeight->hide();
    cmd = new QPushButton(QStringLiteral("Set Tab"), this);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->hide();
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });

    const std::pair<QTreeWidget*, void (ScreenFunctions::*)(int)> handlers[] = {
        {List_Screen_DB, &ScreenFunctions::List_Screen_DB_Click},
        {List_Screen_EX, &ScreenFunctions::List_Screen_EX_Click},
        {List_Screen_OP, &ScreenFunctions::List_Screen_OP_Click},
        {List_Screen_PL, &ScreenFunctions::List_Screen_PL_Click},
        {List_Screen_UN, &ScreenFunctions::List_Screen_UN_Click},
        {List_Screen_Setup, &ScreenFunctions::List_Screen_Setup_Click}};
    for (const auto& h : handlers) {
        QTreeWidget* list = h.first;
        const auto handler = h.second;
        connect(list, &QTreeWidget::itemClicked, this,
                [this, list, handler](QTreeWidgetItem* item) {
                    (this->*handler)(list->indexOfTopLevelItem(item));
                });
    }

    // Load.
    if (session_.LargeFontsFlag)
        FitFormToScreen(session_, this);
    fillLists();
    for (QTreeWidget* list :
         {List_Screen_DB, List_Screen_EX, List_Screen_OP, List_Screen_PL, List_Screen_UN})
        list->setCurrentItem(nullptr);
    resize(std::max(640, minimumSizeHint().width()), 360);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

ScreenFunctions::~ScreenFunctions() {
    if (theNavigator() == this)
        theNavigator() = nullptr;
}

ScreenFunctions* ScreenFunctions::instance() {
    return theNavigator();
}

QTreeWidget* ScreenFunctions::addList(int tab, int panel, const char* name, const QString& caption,
                                      const QString& heading) {
    auto* page = new QWidget(tab_Functions);
    page->setObjectName(QStringLiteral("pnl_List_Functions(%1)").arg(panel));
    pnl_List_Functions[panel] = page;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(1, 1, 1, 1);
    auto* list = new QTreeWidget(page);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(2);
    list->setHeaderLabels({heading, QStringLiteral("Function")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    list->viewport()->setMouseTracking(true);
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    l->addWidget(list);
    const int index = tab_Functions->addTab(page, caption);
    Q_ASSERT(index == tab);
    (void)index;
    (void)tab;
    return list;
}

void ScreenFunctions::fillLists() {
    fill(List_Screen_UN, kUN);
    fill(List_Screen_OP, kOP);
    fill(List_Screen_PL, kPL);
    fill(List_Screen_EX, kEX);
    fill(List_Screen_DB, kDB);
    fill(List_Screen_Setup, kSetup);
}

bool ScreenFunctions::event(QEvent* e) {
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return result;
}

void ScreenFunctions::Form_Activate() {
    if (session_.NavigatorOpen)
        return;
    CenterLists();
    SetTopmost(this, true);
    tab_Functions->setCurrentIndex(0);
    List_Screen_UN->setFocus();
    session_.NavigatorOpen = true;
}

void ScreenFunctions::CenterLists() {
    // Each list fills its page; nothing is left to centre.
    for (QWidget* page : pnl_List_Functions)
        if (page && page->layout())
            page->layout()->setAlignment(Qt::AlignHCenter);
}

bool ScreenFunctions::eventFilter(QObject* watched, QEvent* e) {
    for (QTreeWidget* list :
         {List_Screen_DB, List_Screen_EX, List_Screen_OP, List_Screen_PL, List_Screen_UN}) {
        if (!list)
            continue;
        if (watched == list && e->type() == QEvent::FocusOut) {
            // The same item can be chosen again.
            list->setCurrentItem(nullptr);
            list->clearSelection();
        } else if (watched == list->viewport() && e->type() == QEvent::MouseMove) {
            const int y = static_cast<QMouseEvent*>(e)->position().toPoint().y();
            QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
            if (last && y < list->visualItemRect(last).bottom())
                list->viewport()->setCursor(Qt::PointingHandCursor);
        }
    }
    return QWidget::eventFilter(watched, e);
}

void ScreenFunctions::List_Screen_DB_Click(int n) {
    SetTopmost(this, false);
    if (n == 0)
        selectMain(FunctionList::DB, 0);
    else if (n == 1)
        selectMain(FunctionList::EX, 4);
    SetTopmost(this, true);
}

void ScreenFunctions::List_Screen_EX_Click(int n) {
    SetTopmost(this, false);
    selectMain(FunctionList::EX, n);
    UnloadRunExternal();
    SetTopmost(this, true);
}

void ScreenFunctions::List_Screen_OP_Click(int n) {
    SetTopmost(this, false);
    const bool model = n == 1 || n == 2;
    // The reliability model worksheet brings the navigator back when it closes.
    if (model)
        hide();
    selectMain(FunctionList::OP, n);
    if (!model)
        SetTopmost(this, true);
}

void ScreenFunctions::List_Screen_PL_Click(int n) {
    SetTopmost(this, false);
    selectMain(FunctionList::PL, n);
    SetTopmost(this, true);
}

void ScreenFunctions::List_Screen_UN_Click(int n) {
    SetTopmost(this, false);
    // The worksheet that opens, or the refusal, brings the navigator back.
    hide();
    selectMain(FunctionList::UN, n);
    ui().processEvents();
}

void ScreenFunctions::List_Screen_Setup_Click(int n) {
    SetTopmost(this, false);
    // The main setup list keeps its selection; clear it quietly so that a
    // choice made again runs again.
    if (FunctionListsPanel* lists = mainLists())
        lists->clearSetupSelection();
    selectMain(FunctionList::Setup, n);
    SetTopmost(this, true);
}

void ScreenFunctions::cmd_Click() {
    show();
    tab_Functions->setCurrentIndex(0);
}

void ScreenFunctions::mnu_Click() {
    session_.NavigatorOpen = false;
    UnloadScreenFunctions();
}

void ScreenFunctions::closeEvent(QCloseEvent* e) {
    // Only the user's close box ends the navigator's session.
    if (!unloadingByCode_)
        session_.NavigatorOpen = false;
    QWidget::closeEvent(e);
}

void ShowScreenFunctions(Session& session) {
    UnloadScreenFunctions();
    auto* navigator = new ScreenFunctions(session);
    QApplication::processEvents();
    navigator->show();
    navigator->activateWindow();
}

void UnloadScreenFunctions() {
    ScreenFunctions* navigator = theNavigator();
    if (!navigator)
        return;
    theNavigator() = nullptr;
    setFunctionsNavigator(nullptr);
    navigator->unloadingByCode_ = true;
    navigator->hide();
    navigator->deleteLater();
}
