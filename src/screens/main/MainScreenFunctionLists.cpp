// The main screen's function lists: six lists of the screen's tasks. Each
// item runs the command of the matching menu item, grid button or option.
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "data/UnitsDatabase.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ReportOptions.h"
#include "screens/ScreenFunctions.h"
#include "screens/main/FunctionLists.h"
#include "screens/main/MainScreen.h"
#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"
#include "ui/RunCommands.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"

namespace {

QListWidget* makeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    return list;
}

// The frame of the DB, EX, OP, PL and UN lists: commit the grid's pending
// entry, run the chosen text's action, and leave nothing selected so that
// the same item can be chosen again.
void runChoice(Velmoran& v, QListWidget* list, const std::function<void(const QString&)>& act) {
    QListWidgetItem* item = list->currentRow() < 0 ? nullptr : list->currentItem();
    if (!item)
        return;
    v.commitTypedCell();
    act(item->text());
    list->setCurrentRow(-1);
}

bool is(const QString& text, const char* item) {
    return text == QLatin1String(item);
}

void chooseUnitsDatabase(const StateGroups& groups) {
    const std::optional<QString> chosen =
        askForUnitsDatabaseFile(groups.session, groups.settings,
                                QStringLiteral("Locate the Measurement Units Database."));
    if (!chosen || chosen->trimmed().isEmpty()) {
        groups.session.ErrorFlag = true;
        return;
    }
    // A file that fails the check is not adopted; the check has said why.
    if (!OpenUnitsDatabase(chosen->trimmed(), true)) {
        groups.session.ErrorFlag = true;
        return;
    }
    groups.settings.UnitsDatabasePath = chosen->trimmed();
    SharedResources::instance().readAreas();
    if (!WriteProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                            groups.settings.UnitsDatabasePath))
        MsgBox(QStringLiteral("The settings file %1 cannot be written, so the units database "
                              "is used for this session only.")
                   .arg(settingsFilePath()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
}

}  // namespace

void Velmoran::buildFunctionLists() {
    pnl_List_Screens = new QFrame(this);
    pnl_List_Screens->setObjectName(QStringLiteral("pnl_List_Screens"));
    pnl_List_Screens->setFrameShape(QFrame::Panel);
    pnl_List_Screens->setFrameShadow(QFrame::Raised);
    pnl_List_Screens->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(pnl_List_Screens);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(4);

    pnl_Functions_Header =
        new QLabel(QStringLiteral("    MAIN SCREEN FUNCTIONS - Select the Item of Interest"),
                   pnl_List_Screens);
    pnl_Functions_Header->setObjectName(QStringLiteral("pnl_Functions_Header"));
    pnl_Functions_Header->setAutoFillBackground(true);
    QPalette hp = pnl_Functions_Header->palette();
    hp.setColor(QPalette::Window, QColor(0, 0, 128));
    hp.setColor(QPalette::WindowText, Qt::white);
    pnl_Functions_Header->setPalette(hp);
    auto* hl = new QHBoxLayout(pnl_Functions_Header);
    hl->setContentsMargins(3, 3, 3, 3);
    hl->addStretch(1);
    cmd_List_Screens_Close = new QPushButton(QStringLiteral("X"), pnl_Functions_Header);
    cmd_List_Screens_Close->setObjectName(QStringLiteral("cmd_List_Screens_Close"));
    cmd_List_Screens_Close->setFixedSize(18, 16);
    hl->addWidget(cmd_List_Screens_Close);
    connect(cmd_List_Screens_Close, &QPushButton::clicked, this,
            [this] { cmd_List_Screens_Close_Click(); });
    v->addWidget(pnl_Functions_Header);

    static const char* const kTitles[] = {"Data Base Functions", "Plots", "External Interfaces",
                                          "Options", "Process Uncertainty Components"};
    static const char* const kLists[] = {"List_Screen_DB", "List_Screen_PL", "List_Screen_EX",
                                         "List_Screen_OP", "List_Screen_UN"};
    std::array<QListWidget*, 5> lists{};
    for (int i = 0; i < 5; ++i) {
        Lbl_List_Screens[i] = new QLabel(QString::fromLatin1(kTitles[i]), pnl_List_Screens);
        Lbl_List_Screens[i]->setObjectName(QStringLiteral("Lbl_List_Screens(%1)").arg(i));
        pnl_List_Functions[i] = new QFrame(pnl_List_Screens);
        pnl_List_Functions[i]->setObjectName(QStringLiteral("pnl_List_Functions(%1)").arg(i));
        auto* pl = new QVBoxLayout(pnl_List_Functions[i]);
        pl->setContentsMargins(0, 0, 0, 0);
        lists[i] = makeList(pnl_List_Functions[i], kLists[i]);
        pl->addWidget(lists[i]);
    }
    List_Screen_DB = lists[0];
    List_Screen_PL = lists[1];
    List_Screen_EX = lists[2];
    List_Screen_OP = lists[3];
    List_Screen_UN = lists[4];
    List_Screen_Setup = makeList(pnl_List_Screens, "List_Screen_Setup");

    // Left column: data base, external interfaces, options; right: plots and
    // process uncertainty components. The last panel of each column takes
    // what the other column is longer by, so that both end together.
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(8, 0, 8, 0);
    columns->setSpacing(4);
    for (const std::initializer_list<int>& column : {std::initializer_list<int>{0, 2, 3}, {1, 4}}) {
        auto* c = new QVBoxLayout;
        c->setSpacing(0);
        int last = 0;
        for (int i : column) {
            if (c->count() > 0)
                c->addSpacing(6);
            c->addWidget(Lbl_List_Screens[i]);
            c->addWidget(pnl_List_Functions[i]);
            last = i;
        }
        c->setStretchFactor(pnl_List_Functions[last], 1);
        columns->addLayout(c, 1);
    }
    v->addLayout(columns, 1);
    auto* setupRow = new QHBoxLayout;
    setupRow->setContentsMargins(8, 0, 8, 0);
    setupRow->addWidget(List_Screen_Setup);
    v->addLayout(setupRow);

    const auto hook = [this](QListWidget* list, void (Velmoran::*handler)()) {
        connect(list, &QListWidget::currentRowChanged, this, [this, handler](int row) {
            if (row >= 0)
                (this->*handler)();
        });
    };
    hook(List_Screen_DB, &Velmoran::List_Screen_DB_Click);
    hook(List_Screen_EX, &Velmoran::List_Screen_EX_Click);
    hook(List_Screen_OP, &Velmoran::List_Screen_OP_Click);
    hook(List_Screen_PL, &Velmoran::List_Screen_PL_Click);
    hook(List_Screen_UN, &Velmoran::List_Screen_UN_Click);
    hook(List_Screen_Setup, &Velmoran::List_Screen_Setup_Click);
    pnl_List_Screens->hide();
}

void Velmoran::FillFunctionLists() {
    const std::pair<QListWidget*, FunctionList> order[] = {
        {List_Screen_DB, FunctionList::DB}, {List_Screen_EX, FunctionList::EX},
        {List_Screen_OP, FunctionList::OP}, {List_Screen_PL, FunctionList::PL},
        {List_Screen_UN, FunctionList::UN}, {List_Screen_Setup, FunctionList::Setup}};
    for (const auto& [list, which] : order) {
        const QSignalBlocker block(list);
        list->addItems(functionListItems(which));
        list->setCurrentRow(-1);
    }
}

void Velmoran::List_Screen_DB_Click() {
    runChoice(*this, List_Screen_DB, [this](const QString& t) {
        if (is(t, "Select the Subject Item"))
            mnu_Select_SU_Click();
        else if (is(t, "Select the Measuring Item"))
            mnu_Select_MTE_Click();
    });
}

void Velmoran::List_Screen_EX_Click() {
    runChoice(*this, List_Screen_EX, [this](const QString& t) {
        if (is(t, "Show the Print Options"))
            mnu_Print_Click(1);
        else if (is(t, "Run an External Application"))
            mnu_RunAction_Click(0);
        else if (is(t, "Use a Spreadsheet for Offline Work"))
            OpenPreferredSpreadsheet(groups());
        else if (is(t, "Use a Calculator for Offline Work"))
            OpenPreferredCalculator(groups());
        else if (is(t, "Update Units"))
            mnu_Edit_Action_Click(6);
        else if (is(t, "View Notes"))
            mnu_Notes_Click();
    });
}

void Velmoran::List_Screen_PL_Click() {
    runChoice(*this, List_Screen_PL, [this](const QString& t) {
        if (is(t, "Show the Subject Parameter Distribution"))
            mnu_SUPlot_Click();
        else if (is(t, "Show the Measuring Parameter Distribution"))
            mnu_MTEPlot_Click();
        else if (is(t, "Show the Measurement Error Distribution"))
            mnu_ProcessPlot_Click();
        else if (is(t, "View the Pareto Chart"))
            mnu_ParetoChart_Click();
    });
}

void Velmoran::List_Screen_OP_Click() {
    runChoice(*this, List_Screen_OP, [this](const QString& t) {
        if (is(t, "Set the Measurement Configuration")) {
            ChangeMeasurementConfiguration();
        } else if (is(t, "Define the Subject Parameter Reliability Model")) {
            pnl_Lbl_Click(5);
        } else if (is(t, "Define the Measuring Parameter Reliability Model")) {
            session_.CurrentScreen = Screen::MainScreen;
            showReliabilityModelWorksheet(false);
            QApplication::processEvents();
            activateCell(3, 1);
            NavigatorComeBack(session_);
        } else if (is(t, "Set the Subject Parameter % In-tolerance")) {
            // Asks for a missing reliability model first and goes on once
            // it is complete.
            SetBiasReference(0);
        } else if (is(t, "Set the Measuring Parameter % In-tolerance")) {
            SetBiasReference(1);
        } else if (is(t, "Set the Displayed Precision")) {
            mnu_Precision_Click();
        } else if (is(t, "Set the Option for Displaying Bold Fonts")) {
            mnu_BoldFonts_Click();
        }
    });
}

void Velmoran::List_Screen_UN_Click() {
    runChoice(*this, List_Screen_UN, [this](const QString& t) {
        const int row = processItemRow(t);
        if (row == 0)
            return;
        if (const auto refusal = sampleItemRefusal(t, analysis_.MeasurementConfiguration)) {
            MsgBox(refusal->text, MsgButtons::OK, MsgIcon::Exclamation, refusal->title);
            // The navigator hid itself before it chose the item.
            NavigatorComeBack(session_);
            return;
        }
        SS_ButtonClicked(1, row);
        if (row == 8)
            ui().processEvents();
    });
}

void Velmoran::List_Screen_Setup_Click() {
    QListWidgetItem* item =
        List_Screen_Setup->currentRow() < 0 ? nullptr : List_Screen_Setup->currentItem();
    if (!item)
        return;
    const QString t = item->text();
    if (is(t, "Set General Preferences") || is(t, "Choose the Preferred Startup Screen")) {
        showOptionsTab(session_, settings_, 0);
    } else if (is(t, "Select Report Options")) {
        ReportGrowthSigma = ControlNumber(UGrowthSigmaBox->text());
        session_.CurrentScreen = Screen::MainScreen;
        ShowReportOptions(analysis_, session_, settings_, this, reportOptionsReceiver());
    } else if (is(t, "Select Report Fonts")) {
        showOptionsTab(session_, settings_, 2);
    } else if (is(t, "Set Preferred Labels for Reports")) {
        showOptionsTab(session_, settings_, 4);
    } else if (is(t, "View/Establish File Locations")) {
        showOptionsTab(session_, settings_, 3);
    } else if (is(t, "Choose the Measurement Units Database")) {
        chooseUnitsDatabase(groups());
    }
}

void Velmoran::mnu_Options_Click() {
    showOptionsTab(session_, settings_, 0);
}
