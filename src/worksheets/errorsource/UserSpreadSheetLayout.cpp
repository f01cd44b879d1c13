// The frame of the error-source worksheet: toolbar, header, references, the
// four tabs and the result row; the toolbar and the two layout procedures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TypeBDegreesOfFreedom.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/errorsource/CopySourcePanel.h"
#include "worksheets/errorsource/ImportedResultsPanel.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

// Builds the window from top to bottom into one vertical layout. The order of creation matters:
// the two analysis panels take a reference to references_, so that panel has to exist first, and
// the tab order set here is relied on by tab_Controls_Change.
void UserSpreadSheet::buildLayout() {
    setObjectName(Screen::UserSpreadSheet);
    setWindowTitle(QStringLiteral("Error Source Uncertainty Worksheet"));
    auto* top = new QVBoxLayout(this);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    buildMenus();
    top->setMenuBar(menuBar);
    top->setSpacing(4);

    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setMovable(false);
    tb->setFloatable(false);
    top->addWidget(tb);

    auto* header = new QGroupBox(QStringLiteral("Error Source Description"), this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader = header;
    auto* hl = new QHBoxLayout(header);
    ParameterNameBox = namedLineEdit(header, QStringLiteral("ParameterNameBox"));
    hl->addWidget(ParameterNameBox);
    top->addWidget(header);

    // The references panel and the Type A panel need each other. The panel made first gets a
    // callback that reads typeA_ through this when it is called, so the callback must not run
    // before typeA_ is assigned below.
    references_ = new ReferenceValuesPanel(
        editing_, p_.flags, p_.unitsDatabasePath, [this] { return typeA_->gridHasValues(); }, this);
    top->addWidget(references_);

    tab_Controls = new QTabWidget(this);
    tab_Controls->setObjectName(QStringLiteral("tab_Controls"));
    // No parent is passed here or for the other three tab panels. addTab puts each page under the
    // tab widget, which then owns and deletes it.
    typeA_ = new SampleAnalysisPanel(editing_, p_.flags, *references_);
    tab_Controls->addTab(typeA_, QStringLiteral("  Type A Uncertainty  "));
    // The calculator works on the exchange record x by reference, so the Type B panel finds the
    // answers in the record it handed over. The screen constant tells the service who is calling.
    typeB_ = new TypeBLimitsPanel(
        editing_, p_.flags, p_.handOffs.limitDistribution,
        [this](DofCalcExchange& x) {
            return services_.tools.runSampleSizeCalculator(Screen::UserSpreadsheetCalculator, x);
        },
        *references_);
    tab_Controls->addTab(typeB_, QStringLiteral("  Type B Uncertainty  "));
    // The last argument reports how many rows the opener's grid has, asked at call time. Without
    // an opener the answer is 0, and openerGrid_ is not consulted.
    copy_ = new CopySourcePanel(editing_, {p_.system, p_.root, p_.notes, p_.currentModule},
                                [this] { return opener_ ? openerGrid_.rows : 0; });
    tab_Controls->addTab(copy_, QStringLiteral("  Copy Error Source  "));
    import_ = new ImportedResultsPanel(
        editing_,
        {p_.summary, p_.summaryFileVersion, p_.flags.errorFlag,
         [this](const QString& path) { return services_.navigation.readAnalysisSummary(path); }});
    tab_Controls->addTab(import_, QStringLiteral("    Import Analysis Results    "));
    // Stretch 1 gives the spare height to the tabs. The toolbar, header, references and result row
    // have stretch 0 and stay near their natural height when the window grows.
    top->addWidget(tab_Controls, 1);
    // F1 in a panel opens the page its info button opens.
    setHelpPage(references_, 637);
    setHelpPage(typeA_, 252);
    // The check box is looked up by object name inside the panel. It gets page 60 instead of the
    // panel's 252; if the name is not found, the box simply has no page of its own.
    if (auto* meanUse = typeA_->findChild<QWidget*>(QStringLiteral("chk_UseMeanValue")))
        setHelpPage(meanUse, 60);
    setHelpPage(typeB_, 253);
    setHelpPage(copy_, 302);
    setHelpPage(import_, 494);
    // The boxes take Enter themselves: it presses no panel button, the first
    // of which would be the dialog's default and open its calculator.
    for (QPushButton* b : tab_Controls->findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // The row has no margins of its own, so its captions and boxes line up with the panels above.
    // Widgets made with this as parent move under resultRow when they are added to its layout, yet
    // a recursive findChild from the window still reaches them by name.
    auto* resultRow = new QFrame(this);
    resultRow->setObjectName(QStringLiteral("pnlResults"));
    auto* results = new QHBoxLayout(resultRow);
    results->setContentsMargins(0, 0, 0, 0);
    UncertaintyBox = resultPanel(this, QStringLiteral("UncertaintyBox"));
    DegreesFreedomBox = resultPanel(this, QStringLiteral("DegreesFreedomBox"));
    pnl_Type = resultPanel(this, QStringLiteral("pnl_Type"));
    pnl_Type->setMinimumWidth(60);
    pnl_Type->setAlignment(Qt::AlignCenter);
    auto* uCaption = captionLabel(this, QStringLiteral("Combined Uncertainty"));
    uCaption->setObjectName(QStringLiteral("Panel3D2"));
    Panel3D2 = uCaption;
    results->addWidget(uCaption);
    // Stretch 2 here against 1 for DegreesFreedomBox shares the spare width two to one: of 300
    // spare pixels about 200 go to the uncertainty, as far as the size limits of the boxes allow.
    results->addWidget(UncertaintyBox, 2);
    // Two tool buttons stacked without gap or margin serve as a spin control. At 11 pixels each
    // they take 22 pixels, about the height of one box beside them.
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("spn_Resolution"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spn_ResolutionUp = new QToolButton(spin);
    spn_ResolutionUp->setObjectName(QStringLiteral("spn_ResolutionUp"));
    spn_ResolutionUp->setArrowType(Qt::UpArrow);
    spn_ResolutionUp->setToolTip(QStringLiteral("One decimal more"));
    spn_ResolutionDown = new QToolButton(spin);
    spn_ResolutionDown->setObjectName(QStringLiteral("spn_ResolutionDown"));
    spn_ResolutionDown->setArrowType(Qt::DownArrow);
    spn_ResolutionDown->setToolTip(QStringLiteral("One decimal fewer"));
    // Without NoFocus a click on an arrow would take the focus from the box being edited and so
    // end its entry.
    for (QToolButton* b : {spn_ResolutionUp, spn_ResolutionDown}) {
        b->setFixedSize(18, 11);
        b->setFocusPolicy(Qt::NoFocus);
        spinLayout->addWidget(b);
    }
    results->addWidget(spin);
    // Makes one info button and ties it to its index. The index is captured by value because the
    // click comes long after this local function has gone.
    const auto info = [this](int index) {
        QToolButton* b = infoButton(this, index);
        connect(b, &QToolButton::clicked, this, [this, index] { btnInfo_Click(index); });
        return b;
    };
    results->addWidget(info(5));
    auto* dofCaption = captionLabel(this, QStringLiteral("Deg Freedom"));
    dofCaption->setObjectName(QStringLiteral("Panel3D3"));
    results->addWidget(dofCaption);
    results->addWidget(DegreesFreedomBox, 1);
    auto* typeCaption = captionLabel(this, QStringLiteral("Type"));
    typeCaption->setObjectName(QStringLiteral("SSPanel3"));
    results->addWidget(typeCaption);
    results->addWidget(pnl_Type);
    results->addWidget(info(6));
    top->addWidget(resultRow);
}

// ---- toolbar ----

void UserSpreadSheet::BuildToolbar() {
    // The table is made once: a key's command may build the bar again while it runs.
    if (!toolbarTableBuilt_) {
        // The flag goes up before the table is filled, so a nested call cannot start filling it a
        // second time.
        toolbarTableBuilt_ = true;
        // file(3) does not run anything; it returns a command that calls mnu_File_Action_Click(3)
        // when its button is pressed. edit works the same way for the Edit menu, so the numbers in
        // the table must follow the menus' item numbers.
        const auto file = [this](int i) { return [this, i] { mnu_File_Action_Click(i); }; };
        const auto edit = [this](int i) { return [this, i] { mnu_Edit_Click(i); }; };
        // The table holds both pictures of the row buttons. The "Disabled" entries carry an empty
        // command, and RowButtonShown later picks which of each pair is placed on the bar.
        toolbarCommands_ = ToolbarCommands(ToolbarTable(
            {ExitButtons([this](int i) { mnu_Exit_Click(i); }, 0, 1),
             {{"newBlue", "New Error Source", file(0)},
              {"openBlue", "Open Error Source", file(1)},
              {"saveBlue", "Save", file(3)},
              {"saveAsBlue", "Save As", file(4)},
              {"print", "Print", file(6)},
              {"preview", "Preview", file(7)}},
             JoinedGroups(
                 {EditButtons([this] { mnu_Edit_Undo_Click(); },
                              [this](int i) { mnu_Edit_Click(i); }, 1),
                  {{"deleteRow", "Delete Row", edit(7)},
                   {"deleteRowDisabled", "Delete Row", {}},
                   {"insertRow", "Insert Row", edit(6)},
                   {"insertRowDisabled", "Insert Row", {}},
                   {"units", "Update Units", edit(9)},
                   {"histogram", "Statistics / Normality Test",
                    [this] { mnu_Stats_NormTest_Click(); }},
                   {"nSize", "Sample Size Evaluator", [this] { mnu_Stats_SampleSize_Click(); }}}}),
             RunButtons([this](int i) { mnu_Run_Action_Click(i); }),
             HelpButton([this] { mnu_Help_Click(); })}));
    }
    // Insert Row and Delete Row are live while the sample grid has the focus.
    const bool rows = gridHasFocus_;
    // The bar is emptied first, since build adds buttons and a second run would otherwise show
    // them twice.
    ClearWorksheetToolbar(tb);
    toolbarCommands_.build(tb, [rows](const QString& key) { return RowButtonShown(key, rows); });
    // The toolbar's buttons never take the focus from the box being edited.
    for (QToolButton* b : tb->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    // Delivers the pending layout request of the bar now, so its new buttons have their places
    // before this method returns.
    QApplication::sendPostedEvents(tb, QEvent::LayoutRequest);
}

void UserSpreadSheet::tb_ButtonClick(const QString& key) {
    // "deleteRowDisabled", "insertRowDisabled" and a key of no button do nothing.
    toolbarCommands_.run(key);
}

// ---- tabs and grids ----

void UserSpreadSheet::tab_Controls_Change() {
    // Index 0 is the Type A tab, the first one added in buildLayout. The statistics commands work
    // on its sample, so their menu is disabled on the other tabs; a tab inserted before it would
    // break this test.
    if (auto* stats = menuBar->findChild<QMenu*>(QStringLiteral("mnu_Statistics")))
        stats->menuAction()->setEnabled(tab_Controls->currentIndex() == 0);
}

// Follows the sample grid's focus. A report that repeats the known state returns at once, which
// spares the rebuilding of the toolbar and a second computation.
void UserSpreadSheet::ss_FocusChanged(bool in) {
    if (gridHasFocus_ == in)
        return;
    // Must be set before BuildToolbar, which reads it to choose between the live and the disabled
    // row buttons.
    gridHasFocus_ = in;
    for (int i : {6, 7, 8})
        if (mnu_Edit[i])
            mnu_Edit[i]->setVisible(in);
    BuildToolbar();
    // Typed results of a source without a sample stay as they are.
    if (!in && !Loading && !SuppressEvents && typeA_->gridHasValues())
        typeA_->ComputeSampleStatistics();
}

// ---- layout ----

void UserSpreadSheet::StackPanels() {
    // The toolbar at the smallest height its pictures allow; the window as
    // tall as its stacked panels, within the screen.
    tb->setIconSize(QSize(20, 20));
    // The layout is settled at once: no pending messages need to run here,
    // inside the activation.
    if (QLayout* l = layout())
        l->activate();
    // The layout's wish is cut to the screen and then raised to the minimum. With a wish of 1100,
    // an available height of 1040 and a frame of 38 pixels, h becomes 1002.
    int h = layout() ? layout()->sizeHint().height() : height();
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // resize sets the height without the title bar and borders, so these are taken off the
        // screen height; a negative difference counts as 0.
        const int frame = frameGeometry().height() - geometry().height();
        h = std::min(h, screen->availableGeometry().height() - std::max(frame, 0));
    }
    // Applied last, so the minimum wins over the screen limit on a very low screen.
    h = std::max(h, minimumSizeHint().height());
    resize(width(), h);
}

// Fits the window first and then the two grids inside it. It reads typeA_ and copy_, so
// buildLayout must have run.
void UserSpreadSheet::ArrangeControls() {
    services_.fitting.fitToScreen(this);
    services_.fitting.fitGridToScreen(typeA_->sampleGrid());
    services_.fitting.fitGridToScreen(copy_->sourceList());
}
