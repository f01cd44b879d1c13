/*
 * Builds the main worksheet window, fills it from the analysis and drops its shared pointer when
 * it goes. The constructor creates the panels, the table and the hidden buttons first, because
 * Form_Load and the styling after it reach into all of them. Form_Load takes the snapshot that the
 * destructor later compares with the analysis to find what was changed. FormLoading guards the
 * load: the activation handler, and panels that ask through callbacks, see it while the cells are
 * being filled. The last function registers a factory through which the shell creates the screen.
 */
#include "screens/main/MainScreen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MainScreenLogic.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/FunctionListsPanel.h"
#include "screens/main/MainScreenStyle.h"
#include "screens/template/TemplateCommit.h"
#include "ui/ContextHelp.h"
#include "ui/WindowHelpers.h"

namespace {

// The one pointer behind instance(). It is returned by reference so that the constructor and the
// destructor can write it, and it stays null until a first screen is built.
Velmoran*& theInstance() {
    static Velmoran* window = nullptr;
    return window;
}

}  // namespace

// The groups and services are kept as references, so they must outlive the screen; the destructor
// still reads the analysis and the session.
Velmoran::Velmoran(const MainScreenInfo& info, const MainScreenGroups& groups,
                   const WorksheetServices& services, QWidget* parent)
    : MainScreenPage(info, parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      services_(services) {
    setHelpPage(this, 93);
    // From here on instance() returns this screen, although its panels do not exist yet.
    theInstance() = this;
    setWindowTitle(QStringLiteral("Uncertainty Analysis Worksheet"));
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    buildMenus();
    top->setMenuBar(menuAndToolbar());
    buildProcedurePanel();
    top->addWidget(pnl_Procedure);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    ControlsPanel = new QFrame(this);
    ControlsPanel->setObjectName(QStringLiteral("ControlsPanel"));
    QVBoxLayout* controls =
        headedColumn(ControlsPanel, {1, 0, 1, 4}, pnl_SUInfoHdr, QStringLiteral("pnl_SUInfoHdr"),
                     QStringLiteral("  Subject Parameter Information"));
    info_ = new SubjectParameterPanel(groups, ControlsPanel);
    controls->addWidget(info_);
    buildTable();
    controls->addWidget(SS, 1);
    right->addWidget(ControlsPanel, 1);
    // The callbacks read the two flags at the moment they are called. Passing the values instead
    // would freeze them as they are during construction.
    UncertaintyGrowthScreen around{[this] { return FormLoading; },
                                   [this] { return ControlsUpdating; }};
    growth_ = new UncertaintyGrowthPanel(groups, this, std::move(around));
    setHelpPage(growth_, 582);
    right->addWidget(growth_);
    top->addLayout(right, 1);

    // The hidden button that the main window presses before it switches screens.
    cmd_LostFocus = new QPushButton(QStringLiteral("Focus Control"), this);
    cmd_LostFocus->setObjectName(QStringLiteral("cmd_LostFocus"));
    cmd_LostFocus->hide();
    const char* const exitCaptions[] = {"E&xit", "&Subject Parameter Bias"};
    // Both buttons stay visible but lie outside the window, since Qt does not fire the access key
    // of a hidden button. cmd_LostFocus has no access key and can be hidden outright.
    for (int i = 0; i < 2; ++i) {
        cmdExit[i] = new QPushButton(QString::fromLatin1(exitCaptions[i]), this);
        cmdExit[i]->setObjectName(QStringLiteral("cmdExit(%1)").arg(i));
        // Reached by code and by the caption's access key only.
        cmdExit[i]->setGeometry(-200, -200, 80, 20);
        connect(cmdExit[i], &QPushButton::clicked, this, [this, i] { cmdExit_Click(i); });
    }
    table_->startEditing();
    connect(cmd_LostFocus, &QPushButton::clicked, this, [this] { cmd_LostFocus_Click(); });

    connectResultsPanel();
    functionLists_ = new FunctionListsPanel(this);
    FunctionListsPanel::setShown(functionLists_);
    connect(functionLists_, &FunctionListsPanel::itemChosen, this,
            &Velmoran::runFunctionListItem);
    // A value still being typed in the grid is committed when the lists close, so it is not left
    // pending in the cell.
    connect(functionLists_, &FunctionListsPanel::closing, this, [this] { table_->commitTypedCell(); });
    info_->addInfoButton();
    // This needs the panels and the grid to exist. It ends with FormLoading false, without which
    // Form_Activate below would return at once.
    Form_Load();
    RefreshStepCheckMarks();
    // The look does not wait for an activation, which a closing worksheet may
    // skip: the screen looks the same before and after its first one.
    styleForActivation();
    // Uses up a pending SkipNextActivate, or else resets the correlation pair to 0 and 1 and
    // styles once more.
    Form_Activate();
    // Its searches mark a failure in the flag as they go.
    loadFailed_ = session_.ErrorFlag;
}

Velmoran::~Velmoran() {
    // Leaving the main screen counts what was changed on it.
    DetectAnalysisChanges(analysis_, session_, table_->Snapshot);
    DetachControlsBeforeDestruction(this);
    // The table's events and receivers end before its grid goes.
    delete table_;
    // A newer screen may have taken the pointer already; then neither it nor the shown function
    // lists are touched.
    if (theInstance() == this) {
        theInstance() = nullptr;
        FunctionListsPanel::setShown(nullptr);
    }
}

Velmoran* Velmoran::instance() {
    return theInstance();
}

void Velmoran::Form_Load() {
    FormLoading = true;
    ui().setHourglass(true);
    session_.CurrentScreen = Screen::MainScreen;
    PanelFontSize = mainPanelFontSize(session_.ScreenScaleY);
    QFont f = font();
    f.setPointSize(PanelFontSize + 1);
    setFont(f);

    SetShortCaptions();
    // The two limits overlap: at a scale of 0.9 both steps and heading are bold, at 0.8 only the
    // steps, at 1.0 only the heading.
    const bool boldSteps = session_.ScreenScaleX < 1.0;
    const char* const kSteps[] = {
        "Specify the\nConfiguration",     "Define the Subject Parameter",
        "Define the Measuring Parameter", "Estimate Process Uncertainties",
        "Establish Correlations",         "Update the Notes",
        "Select Report\nOptions",         "Print the Analysis\nSummary Report"};
    for (int i = 0; i < 8; ++i) {
        pnl_StepLabel[i]->setText(QString::fromLatin1(kSteps[i]));
        QFont sf = pnl_StepLabel[i]->font();
        sf.setBold(boldSteps);
        pnl_StepLabel[i]->setFont(sf);
    }
    QFont hf = pnl_Procedure_Hdr->font();
    hf.setBold(session_.ScreenScaleX > 0.85);
    pnl_Procedure_Hdr->setFont(hf);

    info_->showNames(QStringLiteral("  ") + analysis_.records.SUParameter.ParameterName,
                     QStringLiteral(" ") + analysis_.records.SUParameter.Qualifier1,
                     QStringLiteral(" ") + analysis_.records.SUParameter.Qualifier2);
    fillErrorSourceNames(session_);

    growth_->hideAverageUncertainty();

    SS->setUpdatesEnabled(false);
    // Taken before the refresh, so the baseline for detecting changes is the analysis as it was
    // handed over.
    table_->Snapshot = TakeErrorSourceSnapshot(analysis_);
    RefreshErrorSourceTable();
    FormLoading = false;
    // From file version 1.1 on, the column is refreshed with the loading flag raised, so code that
    // tests the flag treats it as part of the load. For older files it runs with the flag down.
    if (analysis_.mainTable.AnalysisFileVersion >= 1.1f) {
        FormLoading = true;
        table_->RefreshIncludeInTotalColumn();
        FormLoading = false;
    } else {
        table_->RefreshIncludeInTotalColumn();
    }
    if (settings_.BlankZerosOption)
        table_->ShadeAllErrorSourceRows();
    showMenuOptionMarks();
    session_.CurrentScreen = Screen::MainScreen;
    ui().setHourglass(false);
    SS->setUpdatesEnabled(true);
}

void Velmoran::SetShortCaptions() {
    const bool bold = settings_.BoldFontsOption != 0;
    growth_->showValueFonts(bold, session_.ScreenScaleX < 1.0 || session_.ScreenScaleY < 1.0);
    info_->showValueFonts(bold);
    for (int r = 1; r <= MainGrid::Rows; ++r) {
        for (int c = 2; c <= MainGrid::Cols; ++c) {
            // Grid rows and columns count from 1 here and from 0 in the table widget. Cells
            // without an item are skipped, and column 1 is left out.
            if (QTableWidgetItem* it = SS->item(r - 1, c - 1)) {
                QFont f = it->font();
                f.setBold(bold);
                it->setFont(f);
            }
        }
    }
    const bool small = isSmallMainScreen(session_.ScreenScaleX, session_.ScreenScaleY);
    // The caption is fitted from the text the button has now, so a repeated call starts from the
    // previous result.
    for (int r = 2; r <= 6; ++r)
        table_->rowButton(r)->setText(fittedButtonCaption(r, small, table_->rowButton(r)->text()));
}

void registerMainScreenVelmoran(MainScreenLinkCommand link) {
    registerMainScreen(
        3, [link = std::move(link)](const MainScreenInfo& info, const MainScreenGroups& groups,
                                    const WorksheetServices& services, QWidget* parent) {
            // The factory keeps its own link command and gives it to each screen it creates, so a
            // screen can be closed and built again.
            auto* screen = new Velmoran(info, groups, services, parent);
            screen->setLinkCommand(link);
            return static_cast<MainScreenPage*>(screen);
        });
}
