/*
 * Builds the controls of the operator bias worksheet and keeps pointers to them in the window's
 * members; the values they show are put in elsewhere. buildLayout is the entry point for the
 * client area: it sets the step column, the two tabs above the results panel, and the procedure
 * text side by side. It has to create the information buttons and the tab widget before the
 * helpers that use them run. buildMenus and BuildToolbar are separate and route their commands to
 * the same mnu_ handlers, so a button and its menu item act alike. Object names follow the pattern
 * name(index), and the menu items are looked up again by name.
 */
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/ToolbarImages.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/ToolbarEntryGroups.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

namespace {

// The position is the step's index in pnl_Step. Steps 0 to 2 belong to the subject parameter, 3 to
// 5 to the measuring parameter, 6 and 7 to the total. buildStepColumn puts its headers before 0, 3
// and 6, so moving a caption means moving those tests too.
const char* const kStepCaptions[8] = {
    "Enter the Error\r\nLimit or Uncertainty", "Enter the Conf.\r\nLevel or Cov. Factor",
    "Enter the Degrees\r\nof Freedom",         "Enter the Error\r\nLimit or Uncertainty",
    "Enter the Conf.\r\nLevel or Cov. Factor", "Enter the Degrees\r\nof Freedom",
    "Include Relevant\r\nUncertainties",       "Account for\r\nCorrelations"};

// Shared by the results title and both degrees of freedom captions.
const QString kHeaderStyle = QStringLiteral(
    "background-color: rgb(225,220,190); border: 1px solid gray; font-weight: bold; padding: 2px;");
const QString kPanelStyle =
    QStringLiteral("background-color: white; border: 1px inset gray; padding: 1px 4px;");

// A read-only panel that the program writes.
QLabel* shownPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(kPanelStyle);
    l->setMinimumWidth(90);
    // A label cannot be edited, but this still lets the user select a shown value and copy it.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Makes a box the user can type in, with the same minimum width as a shown panel. It attaches no
// validator and no signal, so checking the input is left to the window's own code.
QLineEdit* entryBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(90);
    return e;
}

// Names one element of a control group: indexed("FixedBox", 1) gives "FixedBox(1)". The name must
// be plain Latin-1 without a percent sign and digit, because the second arg call would replace
// such a marker as well.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i);
}

}  // namespace

QWidget* OperatorAnalysisWorksheet::buildStepColumn() {
    stepColumn = new ProcedureStepColumn(this);
    stepColumn->setObjectName(QStringLiteral("stepColumn"));
    for (int i = 0; i < 8; ++i) {
        // The header is added before the step of the same pass, so "Measuring Parameter" is in the
        // column before step 3 is added.
        if (i == 0)
            pnl_Procedure_Hdr = stepColumn->addHeader(QStringLiteral("pnl_Procedure_Hdr"),
                                                      QStringLiteral("Subject Parameter"));
        else if (i == 3)
            pnl_MeasParam_Hdr = stepColumn->addHeader(QStringLiteral("pnl_MeasParam_Hdr"),
                                                      QStringLiteral("Measuring Parameter"));
        else if (i == 6)
            pnl_Other_Hdr =
                stepColumn->addHeader(QStringLiteral("pnl_Other_Hdr"), QStringLiteral("Other"));
        ProcedureStep* step = stepColumn->addStep(QString::fromLatin1(kStepCaptions[i]));
        pnl_Step[std::size_t(i)] = step;
        // The label belongs to the step; this second pointer only saves callers the way through
        // pnl_Step.
        pnl_StepLabel[std::size_t(i)] = step->label();
    }
    const NotesAndPrintCommands commands =
        stepColumn->addNotesAndPrint({.notesCaption = QStringLiteral("  Update the Notes"),
                                      .printCaption = QStringLiteral("    Print the Report")});
    cmd_Notes = commands.notes;
    cmd_Print = commands.print;
    shp_Notes = commands.notesFrame;
    shp_Print = commands.printFrame;
    stepColumn->setFixedWidth(175);
    return stepColumn;
}

// Builds one tab and fills element c of each per-column array. c must be 0 (subject) or 1
// (measuring), since it indexes arrays of two without a check. The tab widget idx must exist
// already, as it becomes the parent.
QWidget* OperatorAnalysisWorksheet::buildColumnTab(int c) {
    auto* tab = new QWidget(idx);
    auto* v = new QVBoxLayout(tab);
    const bool su = c == 0;
    const QString who = su ? QStringLiteral("Subject") : QStringLiteral("Measuring");

    auto* spec = new QGroupBox(who + QStringLiteral(" Parameter Specifications"), tab);
    spec->setObjectName(indexed("SpecFrame", c));
    auto* g = new QGridLayout(spec);
    // Adds a caption and its read-only panel as one row. The array comes in by reference, so the
    // new panel lands in the window's own member and not in a copy.
    const auto specRow = [&](int row, const QString& caption, std::array<QLabel*, 2>& panel,
                             const char* name) {
        g->addWidget(new QLabel(caption, spec), row, 0);
        panel[std::size_t(c)] = shownPanel(spec, indexed(name, c));
        g->addWidget(panel[std::size_t(c)], row, 1);
    };
    specRow(0, QStringLiteral("Parameter Name:"), pnl_ParameterName, "pnl_ParameterName");
    specRow(1, QStringLiteral("Nominal or Reading:"), NominalBox, "NominalBox");
    specRow(2, QStringLiteral("Analog/Digital:"), SpecTypeBox, "SpecTypeBox");
    specRow(3, QStringLiteral("Resolution:"), ResolutionBox, "ResolutionBox");
    g->setColumnStretch(1, 1);
    v->addWidget(spec);

    auto* bias = new QGroupBox(who + QStringLiteral(" Parameter Operator Bias Uncertainty"), tab);
    bias->setObjectName(indexed("BiasDataFrame", c));
    auto* b = new QGridLayout(bias);
    // Numbers the frames around the entry boxes, seven apart per column. Six boxes are framed on a
    // tab, so the subject takes PnlBox(0) to PnlBox(5) and the measuring parameter PnlBox(7) to
    // PnlBox(12). The lambda below advances the counter at each call, so the order of the boxed
    // calls decides which box gets which number.
    int panelIndex = c * 7;
    const auto boxed = [&](QLineEdit* e) {
        return PanelWith(bias, indexed("PnlBox", panelIndex++), e);
    };
    FixedBox[std::size_t(c)] = entryBox(bias, indexed("FixedBox", c));
    FixedUnitsBox[std::size_t(c)] = new QLabel(bias);
    FixedUnitsBox[std::size_t(c)]->setObjectName(indexed("FixedUnitsBox", c));
    PctResolutionBox[std::size_t(c)] = entryBox(bias, indexed("PctResolutionBox", c));
    auto& opts = opt_Resolution[std::size_t(c)];
    // The two options get a parent of their own because Qt makes radio buttons with the same
    // parent exclusive. Choosing ppm thus clears % in this column and leaves the other column's
    // pair alone.
    auto* optPanel = new QWidget(bias);
    auto* optLayout = new QVBoxLayout(optPanel);
    optLayout->setContentsMargins(0, 0, 0, 0);
    optLayout->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        opts[std::size_t(i)] = new QRadioButton(
            i == 0 ? QStringLiteral("%") : QStringLiteral("ppm  of Resolution"), optPanel);
        // Here the index is the option and the column is in the name, unlike the other controls:
        // opt_SUResolution(1) is the subject's ppm, opt_MTEResolution(0) the measuring parameter's
        // %.
        opts[std::size_t(i)]->setObjectName(
            indexed(su ? "opt_SUResolution" : "opt_MTEResolution", i));
        optLayout->addWidget(opts[std::size_t(i)]);
    }
    b->addWidget(new QLabel(QStringLiteral("Fixed"), bias), 0, 0);
    b->addWidget(boxed(FixedBox[std::size_t(c)]), 0, 1);
    b->addWidget(FixedUnitsBox[std::size_t(c)], 0, 2);
    b->addWidget(new QLabel(QStringLiteral("+"), bias), 0, 3);
    b->addWidget(boxed(PctResolutionBox[std::size_t(c)]), 0, 4);
    b->addWidget(optPanel, 0, 5);

    ConfidenceLevelBox[std::size_t(c)] = entryBox(bias, indexed("ConfidenceLevelBox", c));
    txt_CoverageFactor[std::size_t(c)] = entryBox(bias, indexed("txt_CoverageFactor", c));
    b->addWidget(new QLabel(QStringLiteral("Conf. Level"), bias), 1, 0);
    b->addWidget(boxed(ConfidenceLevelBox[std::size_t(c)]), 1, 1);
    b->addWidget(new QLabel(QStringLiteral("%"), bias), 1, 2);
    b->addWidget(new QLabel(QStringLiteral("Cov. Factor"), bias), 1, 3);
    b->addWidget(boxed(txt_CoverageFactor[std::size_t(c)]), 1, 4);

    txt_Uncertainty[std::size_t(c)] = entryBox(bias, indexed("txt_Uncertainty", c));
    UncertaintyUnitsBox[std::size_t(c)] = new QLabel(bias);
    UncertaintyUnitsBox[std::size_t(c)]->setObjectName(indexed("UncertaintyUnitsBox", c));
    b->addWidget(new QLabel(QStringLiteral("Uncertainty"), bias), 2, 0);
    b->addWidget(boxed(txt_Uncertainty[std::size_t(c)]), 2, 1);
    b->addWidget(UncertaintyUnitsBox[std::size_t(c)], 2, 2);

    pnl_DegFreedomHdr[std::size_t(c)] = new QLabel(QStringLiteral("Degrees of Freedom"), bias);
    pnl_DegFreedomHdr[std::size_t(c)]->setObjectName(indexed("pnl_DegFreedomHdr", c));
    pnl_DegFreedomHdr[std::size_t(c)]->setStyleSheet(kHeaderStyle);
    pnl_DegFreedomHdr[std::size_t(c)]->setAlignment(Qt::AlignCenter);
    txt_DegFreedom[std::size_t(c)] = entryBox(bias, indexed("txt_DegFreedom", c));
    CmdSampleSize[std::size_t(c)] = new QPushButton(bias);
    CmdSampleSize[std::size_t(c)]->setObjectName(indexed("CmdSampleSize", c));
    CmdSampleSize[std::size_t(c)]->setIcon(toolbarImage(QStringLiteral("degreesFreedom")));
    CmdSampleSize[std::size_t(c)]->setToolTip(
        QStringLiteral("Type B Degrees of Freedom Calculator"));
    CmdSampleSize[std::size_t(c)]->setCursor(Qt::PointingHandCursor);
    // Spans grid columns 3 to 5, beside the uncertainty in columns 0 to 2, so that the caption
    // sits right above the box and calculator button of the next row.
    b->addWidget(pnl_DegFreedomHdr[std::size_t(c)], 2, 3, 1, 3);
    // Created without a parent; addLayout below hands it to the grid. The box has the stretch, so
    // the button keeps its own width when the tab widens.
    auto* dofRow = new QHBoxLayout;
    dofRow->addWidget(boxed(txt_DegFreedom[std::size_t(c)]), 1);
    dofRow->addWidget(CmdSampleSize[std::size_t(c)]);
    b->addLayout(dofRow, 3, 3, 1, 3);
    // Columns 1 and 4 hold the entry boxes and share the extra width equally; captions and units
    // keep their size.
    b->setColumnStretch(1, 1);
    b->setColumnStretch(4, 1);
    v->addWidget(bias);
    // Takes up the spare height, so both groups stay at the top of a tall tab.
    v->addStretch(1);
    SpecFrame[std::size_t(c)] = spec;
    BiasDataFrame[std::size_t(c)] = bias;
    return tab;
}

// Builds the panel below the tabs, which stays in view whichever tab is in front. It uses
// btn_Info[2], so buildLayout has to make the information buttons first.
QWidget* OperatorAnalysisWorksheet::buildResultsPanel() {
    pnl_Results = new QFrame(this);
    pnl_Results->setObjectName(QStringLiteral("pnl_Results"));
    pnl_Results->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pnl_Results);
    auto* title = new QLabel(QStringLiteral("  Operator Bias Uncertainty"), pnl_Results);
    title->setStyleSheet(kHeaderStyle);
    g->addWidget(title, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Include?"), pnl_Results), 1, 1);
    const char* rows[2] = {"Subject Parameter", "Measuring Parameter"};
    // Rows 0 and 1 hold the title and the "Include?" caption, so column c goes in row c + 2: the
    // subject in row 2, the measuring parameter in row 3. The two uncertainty panels below are
    // placed in those rows by fixed numbers and must move along with this offset.
    for (int c = 0; c < 2; ++c) {
        g->addWidget(new QLabel(QString::fromLatin1(rows[c]), pnl_Results), c + 2, 0);
        chk_ComboOption[std::size_t(c)] = new QCheckBox(pnl_Results);
        chk_ComboOption[std::size_t(c)]->setObjectName(indexed("chk_ComboOption", c));
        g->addWidget(chk_ComboOption[std::size_t(c)], c + 2, 1, Qt::AlignCenter);
    }
    SUUncertaintyBox = shownPanel(pnl_Results, QStringLiteral("SUUncertaintyBox"));
    MTEUncertaintyBox = shownPanel(pnl_Results, QStringLiteral("MTEUncertaintyBox"));
    g->addWidget(SUUncertaintyBox, 2, 2);
    g->addWidget(MTEUncertaintyBox, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Correlation"), pnl_Results), 4, 0);
    CorrelationBox = entryBox(pnl_Results, QStringLiteral("CorrelationBox"));
    // The grid gets the surrounding panel, not the box itself, so pnl_Correlation is what takes up
    // the cell.
    pnl_Correlation = PanelWith(pnl_Results, QStringLiteral("pnl_Correlation"), CorrelationBox);
    g->addWidget(pnl_Correlation, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Total Uncertainty"), pnl_Results), 5, 0);
    UncertaintyBox = shownPanel(pnl_Results, QStringLiteral("UncertaintyBox"));
    g->addWidget(UncertaintyBox, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Deg. Freedom"), pnl_Results), 6, 0);
    SampleSizeBox = shownPanel(pnl_Results, QStringLiteral("SampleSizeBox"));
    g->addWidget(SampleSizeBox, 6, 2);
    // The button was made as a child of the window; adding it to this grid makes the panel its
    // parent.
    g->addWidget(btn_Info[2], 6, 1, Qt::AlignCenter);
    g->setColumnStretch(2, 1);
    return pnl_Results;
}

// Meant to run once: another call would create a second set of controls and overwrite the pointers
// to the first.
void OperatorAnalysisWorksheet::buildLayout() {
    setObjectName(QStringLiteral("OperatorAnalysisWorksheet"));
    setWindowTitle(kOperatorWorksheetTitle);
    // Made ahead of everything else because they end up in different places: 0 and 1 in the row
    // above the tabs, 2 in the results panel.
    for (int i = 0; i < 3; ++i) {
        btn_Info[std::size_t(i)] = new QPushButton(QStringLiteral("i"), this);
        btn_Info[std::size_t(i)]->setObjectName(indexed("btn_Info", i));
        btn_Info[std::size_t(i)]->setFixedSize(22, 22);
        btn_Info[std::size_t(i)]->setCursor(Qt::PointingHandCursor);
    }
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(6, 6, 6, 6);
    h->addWidget(buildStepColumn(), 0);

    auto* middle = new QWidget(central);
    auto* mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    auto* infoRow = new QHBoxLayout;
    infoRow->addStretch(1);
    infoRow->addWidget(btn_Info[0]);
    infoRow->addWidget(btn_Info[1]);
    mv->addLayout(infoRow);
    // Must come before the buildColumnTab calls, which use it as parent. The tabs are added in
    // column order, so the index of the tab in front is also the column number c.
    idx = new QTabWidget(middle);
    idx->setObjectName(QStringLiteral("idx"));
    idx->addTab(buildColumnTab(0), QStringLiteral("Subject Parameter Readings"));
    idx->addTab(buildColumnTab(1), QStringLiteral("Measuring Parameter Readings"));
    mv->addWidget(idx, 1);
    mv->addWidget(buildResultsPanel());
    middle->setMinimumWidth(560);
    // The only one of the three regions with a stretch, so a wider window gives its extra width to
    // the tabs and results.
    h->addWidget(middle, 1);

    pnl_Procedure = new QFrame(central);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    // The selector names this one frame, so the white background does not cascade to the text
    // browser inside, which is a QFrame too. It depends on the object name set above.
    pnl_Procedure->setStyleSheet(QStringLiteral("QFrame#pnl_Procedure { background: white; }"));
    auto* pv = new QVBoxLayout(pnl_Procedure);
    pv->setContentsMargins(1, 1, 1, 1);
    txt_Procedure = new QTextBrowser(pnl_Procedure);
    txt_Procedure->setObjectName(QStringLiteral("txt_Procedure"));
    // The browser does not follow a clicked link itself. It still emits anchorClicked, which
    // leaves the shown text in place and the link for the window to act on.
    txt_Procedure->setOpenLinks(false);
    pv->addWidget(txt_Procedure);
    // With the step column's 175, the middle's minimum of 560 and the margins of 12, the window
    // needs at least 1047 pixels plus spacing. Hiding this panel frees 300 of them.
    pnl_Procedure->setFixedWidth(300);
    h->addWidget(pnl_Procedure);

    // A one-pixel box outside the visible area that can hold the keyboard focus without showing
    // it. It is kept out of the layouts on purpose, since a layout would move it back into view.
    txt_Focus = new QLineEdit(central);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setFixedSize(1, 1);
    txt_Focus->move(-10, -10);
    setCentralWidget(central);
}

// Creates the menus first and then finds items by name for the members that need them. Items of a
// numbered group carry their index; single items are given -1.
void OperatorAnalysisWorksheet::buildMenus() {
    using T = MenuTree<OperatorAnalysisWorksheet>;
    QMenuBar* bar = menuBar();
    // Puts a command straight on the menu bar, without a drop-down, so one click runs it. The
    // handler is captured by value because it runs long after this function has returned.
    const auto top = [&](const char* name, int index, const char* caption, T::Run run) {
        QAction* a = bar->addAction(QString::fromLatin1(caption));
        a->setObjectName(menuItemName(QString::fromLatin1(name), index));
        connect(a, &QAction::triggered, this, [this, run] { run(*this); });
        return a;
    };
    const auto menu = [&](const char* name, const char* caption,
                          const std::vector<MenuTreeEntry>& entries) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        // The entry on the menu bar is an action separate from the QMenu, so it needs the name as
        // well.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        T::add(*this, m, entries);
        return m;
    };
    top("mnu_Exit", 1, "&OK", T::at(&OperatorAnalysisWorksheet::mnu_Exit_Click, 1));
    top("mnu_Exit", 2, "&Cancel", T::at(&OperatorAnalysisWorksheet::mnu_Exit_Click, 2));
    // The separator takes index 3, which keeps Fonts at 4 and Nomenclature at 5, the numbers their
    // handler receives.
    menu("mnu_Print", "&Print",
         {{"mnu_Print_Option", 0, "&Print Report",
           T::at(&OperatorAnalysisWorksheet::mnu_Print_Option_Click, 0)},
          {"mnu_Print_Option", 1, "Pre&view",
           T::at(&OperatorAnalysisWorksheet::mnu_Print_Option_Click, 1)},
          {"mnu_Print_Option", 2, "&Include Notes",
           T::at(&OperatorAnalysisWorksheet::mnu_Print_Option_Click, 2), true},
          T::sep("mnu_Print_Option", 3),
          {"mnu_Print_Option", 4, "Report &Fonts",
           T::at(&OperatorAnalysisWorksheet::mnu_Print_Option_Click, 4)},
          {"mnu_Print_Option", 5, "Report &Nomenclature",
           T::at(&OperatorAnalysisWorksheet::mnu_Print_Option_Click, 5)}});
    // The text after the tab character only displays the key beside the item; it binds no
    // shortcut.
    QMenu* edit = menu(
        "mnu_Edit", "&Edit",
        {{"mnu_Edit_Undo", -1, "&Undo", T::call(&OperatorAnalysisWorksheet::mnu_Edit_Undo_Click)},
         T::sep("mnu_Edit_Sep"),
         {"mnu_Edit_Action", 0, "Cu&t\tCtrl+X",
          T::at(&OperatorAnalysisWorksheet::mnu_Edit_Action_Click, 0)},
         {"mnu_Edit_Action", 1, "&Copy\tCtrl+C",
          T::at(&OperatorAnalysisWorksheet::mnu_Edit_Action_Click, 1)},
         {"mnu_Edit_Action", 2, "&Paste\tCtrl+V",
          T::at(&OperatorAnalysisWorksheet::mnu_Edit_Action_Click, 2)},
         {"mnu_Edit_Action", 3, "&Delete\tDel",
          T::at(&OperatorAnalysisWorksheet::mnu_Edit_Action_Click, 3)}});
    // The signal comes just before the menu opens, so mnu_Edit_Click runs each time ahead of the
    // items being seen.
    connect(edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
    top("mnu_Correlation", -1, "Corre&lation",
        T::call(&OperatorAnalysisWorksheet::mnu_Correlation_Click));
    addRunMenu(bar,
               {.menu = QStringLiteral("mnu_Run"),
                .item = QStringLiteral("mnu_Run_External(%1)"),
                .separator = 3},
               this, [this](int i) { mnu_Run_External_Click(i); })
        ->menuAction()
        ->setObjectName(QStringLiteral("mnu_Run"));
    // Print and Print Preview share mnu_Procedure_Click, told apart by 0 and 1, although their
    // names carry no index.
    menu("mnu_Procedure", "Proced&ure",
         {{"mnu_View", -1, "&Hide Procedure", T::call(&OperatorAnalysisWorksheet::mnu_View_Click)},
          {"mnu_Print_Procedure", -1, "&Print",
           T::at(&OperatorAnalysisWorksheet::mnu_Procedure_Click, 0)},
          {"mnu_Procedure_Preview", -1, "Print Pre&view",
           T::at(&OperatorAnalysisWorksheet::mnu_Procedure_Click, 1)}});
    mnu_Notes =
        top("mnu_Notes", -1, "&Notes", T::call(&OperatorAnalysisWorksheet::mnu_Notes_Click));
    menu("mnu_Help", "&Help",
         {{"mnu_HelpTopic", 0, "&Estimating Operator Bias Uncertainty",
           T::at(&OperatorAnalysisWorksheet::mnu_HelpTopic_Click, 0)},
          {"mnu_HelpTopic", 1, "&Procedure Steps",
           T::at(&OperatorAnalysisWorksheet::mnu_HelpTopic_Click, 1)},
          T::sep("mnu_HelpTopic", 2),
          {"mnu_HelpTopic", 3, "&Analysis Guide Topic",
           T::at(&OperatorAnalysisWorksheet::mnu_HelpTopic_Click, 3)}});
    // These lookups must follow the menu building, and the strings must match the names given
    // there: the compiler will not notice a renamed item.
    mnu_View = findMenuItem(bar, QStringLiteral("mnu_View"));
    mnu_Print_Procedure = findMenuItem(bar, QStringLiteral("mnu_Print_Procedure"));
    mnu_Procedure_Preview = findMenuItem(bar, QStringLiteral("mnu_Procedure_Preview"));
    mnu_Edit_Undo = findMenuItem(bar, QStringLiteral("mnu_Edit_Undo"));
    // Covers the separator's index 3 too, so a position in the array equals the menu index.
    for (int i = 0; i < 6; ++i)
        mnu_Print_Option[std::size_t(i)] = findMenuItem(bar, QStringLiteral("mnu_Print_Option"), i);
    for (int i = 0; i < 4; ++i)
        mnu_Edit_Action[std::size_t(i)] = findMenuItem(bar, QStringLiteral("mnu_Edit_Action"), i);
    // The edit keys act on the focused box as the menu's items would.
    mnu_Edit_Undo->setShortcut(QKeySequence::Undo);
    // Limits the key to when the focus is in a widget that holds the action, or in a child of it,
    // instead of the whole window.
    mnu_Edit_Undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void OperatorAnalysisWorksheet::BuildToolbar() {
    tb = addToolBar(QStringLiteral("tb"));
    tb->setObjectName(QStringLiteral("tb"));
    tb->setMovable(false);
    // The table is stored in a member before build is called on it, and its handlers capture this
    // window. The numbers passed, such as 1 for OK and 2 for Cancel, are the menu's, so
    // renumbering a menu group means changing them here as well.
    toolbarCommands_ = ToolbarCommands(
        ToolbarTable({ExitButtons([this](int i) { mnu_Exit_Click(i); }, 1, 2),
                      PrintButtons([this](int i) { mnu_Print_Option_Click(i); }, "Preview"),
                      EditButtons([this] { mnu_Edit_Undo_Click(); },
                                  [this](int i) { mnu_Edit_Action_Click(i); }, 0),
                      {{"correlations", "Correlation", [this] { mnu_Correlation_Click(); }}},
                      RunButtons([this](int i) { mnu_Run_External_Click(i); }),
                      HelpButton([this] { mnu_HelpTopic_Click(0); })}));
    toolbarCommands_.build(tb);
}
