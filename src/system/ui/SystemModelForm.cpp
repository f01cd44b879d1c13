/*
 * Builds the System Model window from its panels, joins their signals and keeps what they show in
 * step with the analysis and session objects they share. Construction makes the controls, sets the
 * fonts and then runs Form_Load, which selects module 1 and shows it through RefreshModuleDisplay.
 * After that, panel signals lead to handlers that recompute the chain through panel_ and write
 * results back, with updatingDisplay_ raised around much of that writing to tell it from typing.
 * Leaving commits open edits, compares the shown module with snapshot_ and recomputes the chain;
 * unloaded_ keeps that to a single run.
 */
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemCommands.h"
#include "system/panel/ChainRecompute.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ModuleTables.h"
#include "core/NotesText.h"
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/ToolbarImages.h"
#include "screens/ScreenSwitcher.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelHelpButtons.h"
#include "system/ui/SystemModelInputPanel.h"
#include "system/ui/SystemModelModuleTabs.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemModelToolbarPanel.h"
#include "system/ui/SystemViewShared.h"
#include "ui/ContextHelp.h"
#include "ui/EquationHighlighter.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WorksheetServices.h"

namespace {

const QColor kPanelColour(230, 240, 255);

// The box starts with an empty text and is filled later through setText. The width of 60 is only a
// floor that a caller may raise, as the total's box does with 140.
QLabel* valueBox(const QString& name, QWidget* parent) {
    auto* l = SystemModelCaption(QString(), name, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(60);
    return l;
}

void paint(QWidget* w, const QColor& colour) {
    // Without auto-fill a child widget leaves its background to its parent, and the palette colour
    // set below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

// Runs the window's activation when it is first shown or activated again.
class ActivationWatch final : public QObject {
public:
    // The form is the QObject parent as well as the watched window, so the watch is deleted with
    // the form and nobody has to keep a pointer to it.
    explicit ActivationWatch(SystemModelForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            form_->Form_Activate();
        // False passes the event on, so the form still handles its own showing and activation.
        return false;
    }

private:
    SystemModelForm* form_;
};

// Turns a module number into a table index that stays within 0 to 13: 5 gives 5, -1 gives 0 and 20
// gives 13. A number out of range therefore reads an end entry instead of running off the table.
std::size_t slot(int m) {
    return std::size_t(std::clamp(m, 0, 13));
}

}  // namespace

SystemModelForm::SystemModelForm(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 const WorksheetServices& services, QWidget* parent)
    : SystemModelView(info, groups, services, parent),
      rules_(SystemModelLayoutFor(session_.ScreenScaleX, session_.ScreenScaleY)) {
    // The order matters from here on: the fonts and Form_Load reach through the panel and grid
    // pointers that buildControls fills, and these are null until then.
    buildControls();
    installEventFilter(new ActivationWatch(this));
    // F1 opens the screen's page, the Help menu's first; a box beside a help
    // button opens that button's page.
    setHelpPage(this, 91);
    new SystemModelHelpButtons(this);
    applyFonts();
    Form_Load();
    if (QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9))
        item->setChecked(false);
    equationPanels_->setUp(ss_data);
    // The main window names the screen shown from the first visit on.
    showCaption();
}

void SystemModelForm::showCaption() {
    SetScreenCaption(analysis_, session_, this, QStringLiteral("System Model Screen"));
    // The title is the analysis file's name; an analysis without one gets the plain screen name
    // instead of an empty title.
    setWindowTitle(session_.AnalysisFileName.isEmpty() ? QStringLiteral("System Model")
                                                       : session_.AnalysisFileName);
}

void SystemModelForm::showModuleStatus() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const PanelStatus st = ModuleStatus(analysis_.system.SystemModuleTable.ModuleName[slot(m)], m);
    sb->showStatus(st.first, st.second);
}

SystemModelForm::~SystemModelForm() {
    // Also when the window goes without a screen switch (the program ends).
    Form_Unload();
    // The controls' focus leaving while they are destroyed is no edit.
    disconnect(qApp, nullptr, this, nullptr);
    // The base class deletes the child widgets after this class's members are gone. A filter or
    // connection still in place would then call back into a form that is half destroyed, so all
    // descendants are cut loose here, nested ones included.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

// Stores what is still being typed, compares the module with its copy, recomputes the chain and
// only then hands the system on as measuring parameter. Moving the commit later would leave the
// last typed value out of both the comparison and the results.
void SystemModelForm::Form_Unload() {
    if (unloaded_)
        return;
    // Set before the work starts, so that a call arriving while it runs, or the destructor's call
    // after a screen switch, returns at once.
    unloaded_ = true;
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    // Uses shownModule_, the module last put on display, rather than the session's current number,
    // since the snapshot and the controls belong to the one shown.
    DetectModuleChanges(snapshot_, files_, session_, analysis_, shownModule_);
    panel_->recomputeChain();
    session_.CorrelationPairIndex = {1, 2};
    if (session_.UseAsMeasReference) {
        double total = 0.0;
        // Filled after the chain was recomputed, so the texts handed on come from the values just
        // committed. Only the three fields copied below are replaced by what stands in the results
        // panel.
        const SystemResultTexts texts = FillSystemTables(analysis_, total);
        SystemResultTexts shown = texts;
        // The confidence, factor and limits as the analyst left them.
        const SystemResultTexts& typed = resultsPanel_->results();
        shown.confidence = typed.confidence;
        shown.coverageFactor = typed.coverageFactor;
        shown.limits = typed.limits;
        ShowRefusals(UseSystemAsMeasuringParameter(analysis_, session_, shown,
                                                   definitionPanel_->outputUnits(),
                                                   definitionPanel_->uncertaintyUnits()));
    }
    // The system's results as shown: a confidence typed there is an edit.
    if (analysis_.system.SystemConfidence != snapshot_.systemConfidence ||
        analysis_.system.SystemConfidenceFormat != snapshot_.systemConfidenceFormat ||
        resultsPanel_->modulesEdited())
        session_.AnalysisChanged = true;
    // The system's pop-up windows go with the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* name : {"SystemDiagramPopUp", "SystemEquationPopUp", "ErrorEquationPopUp"})
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                w->close();
    CloseSystemViewSatellites();
}

void SystemModelForm::buildControls() {
    paint(this, kPanelColour);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildMenus();
    outer->setMenuBar(MenuBar);
    tb_SysModel = new SystemModelToolbarPanel(this);
    connect(tb_SysModel, &SystemModelToolbarPanel::buttonClicked, this,
            &SystemModelForm::tb_SysModel_ButtonClick);
    BuildToolbar();
    outer->addWidget(tb_SysModel);
    tb_SysModel->setVisible(rules_.toolbarShown);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(2, 2, 2, 2);
    body->setSpacing(4);
    outer->addLayout(body, 1);

    // Procedure steps.
    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(pnl_Procedure);
    steps->setContentsMargins(4, 4, 4, 4);
    steps->setSpacing(2);
    pnl_Procedure_Hdr = SystemModelCaption(QStringLiteral("Procedure"),
                                           QStringLiteral("pnl_Procedure_Hdr"), pnl_Procedure);
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    steps->addWidget(pnl_Procedure_Hdr);
    steps->addSpacing(4);
    // kSystemStepOrder sets the order down the column, while pnl_Step is indexed by the step's own
    // number. The third step on the screen is therefore not necessarily pnl_Step[2].
    for (int i : kSystemStepOrder) {
        auto* step =
            new ProcedureStep(i, SystemStepCaption(i, session_.ScreenScaleX), pnl_Procedure);
        pnl_Step[std::size_t(i)] = step;
        steps->addWidget(step);
        connectStep(step);
    }
    steps->addStretch(1);
    // Wide enough for a long caption plus 44 pixels, and at least 150: a caption of 120 pixels
    // gives 164, one of 100 would give 144 and so gets 150.
    pnl_Procedure->setFixedWidth(std::max(
        150, fontMetrics().horizontalAdvance(QStringLiteral("Set the Meas. Area and Units")) + 44));
    body->addWidget(pnl_Procedure);

    DisplayPanel = new QFrame(this);
    DisplayPanel->setObjectName(QStringLiteral("DisplayPanel"));
    paint(DisplayPanel, kPanelColour);
    auto* display = new QVBoxLayout(DisplayPanel);
    display->setContentsMargins(0, 0, 0, 0);
    // Large fonts: the rows follow each other 4 px apart.
    display->setSpacing(session_.LargeFontsFlag ? 4 : 3);
    body->addWidget(DisplayPanel, 1);

    // Module definition and identification.
    moduleTabs_ = new SystemModelModuleTabs(systemDefinitionPartsOf(groups()), services(),
                                            updatingDisplay_, DisplayPanel);
    tab_ModuleData = moduleTabs_;
    // The inner controls are looked up by object name. A name changed inside a panel makes the
    // lookup return null, and these pointers are used later without a test, so the names here and
    // in the panels must change together.
    ss_ModuleIDData = moduleTabs_->findChild<SpreadGrid*>(QStringLiteral("ss_ModuleIDData"));
    definitionPanel_ =
        moduleTabs_->findChild<SystemModelDefinitionPanel*>(QStringLiteral("DefinitionPanel"));
    connect(definitionPanel_, &SystemModelDefinitionPanel::moduleChosen, this,
            &SystemModelForm::SelectModuleNumber);
    connect(definitionPanel_, &SystemModelDefinitionPanel::chainGrown, this,
            &SystemModelForm::RefreshModuleDisplay);
    connect(definitionPanel_, &SystemModelDefinitionPanel::areaChanged, this,
            &SystemModelForm::RefreshModuleDisplay);
    // A new name alters neither units nor values, so the tables and step marks are renewed without
    // showing the whole module again.
    connect(definitionPanel_, &SystemModelDefinitionPanel::moduleRenamed, this, [this] {
        showSystemTables();
        RefreshStepCheckMarks();
    });
    connect(definitionPanel_, &SystemModelDefinitionPanel::systemNameChanged, this,
            &SystemModelForm::RefreshStepCheckMarks);
    // Every value shown carries the units: the whole module is shown again.
    connect(definitionPanel_, &SystemModelDefinitionPanel::unitsChanged, this,
            &SystemModelForm::RefreshModuleDisplay);
    auto* top = new QHBoxLayout;
    top->setSpacing(display->spacing());
    // The stretches 11 and 9 share the row's width: the tabs get about 55 percent and the equation
    // column 45, as far as their minimum widths allow.
    top->addWidget(tab_ModuleData, 11);
    equationPanels_ = new SystemModelEquationPanels(systemEquationPartsOf(groups()), *panel_,
                                                    files_, updatingDisplay_, display->spacing(),
                                                    DisplayPanel, tab_ModuleData);
    top->addLayout(equationPanels_->column(), 9);
    display->addLayout(top);
    txt_ModuleEquation =
        DisplayPanel->findChild<RichTextBox*>(QStringLiteral("txt_ModuleEquation"));
    CoefficientEquationBox =
        DisplayPanel->findChild<RichTextBox*>(QStringLiteral("CoefficientEquationBox"));
    cbo_ParamName = DisplayPanel->findChild<QComboBox*>(QStringLiteral("cbo_ParamName"));
    connect(equationPanels_, &SystemModelEquationPanels::outputEquationFocused, this,
            &SystemModelForm::UpdateEditMenu);
    connect(equationPanels_, &SystemModelEquationPanels::outputEquationLeft, this,
            &SystemModelForm::refreshToolsItems);
    // Comes before the equation is stored, so that the names standing in the parameter grid are in
    // the tables when the commit works on them.
    connect(equationPanels_, &SystemModelEquationPanels::outputEquationCommitting, this,
            [this] { parameterPanel_->StoreParameterNames(); });
    connect(equationPanels_, &SystemModelEquationPanels::outputEquationCommitted, this,
            [this](RecalcOutcome recalc) {
                MarkParametersNotInEquation();
                // Left for Add Parameters (its press took the focus, or its
                // click commits): nothing modal may take the click.
                const int held = addingParameters_ || QApplication::focusWidget() == pnl_AddParameters
                                     ? HoldRecalcMessages(recalc, session_, session_.CurrentModule)
                                     : 0;
                showRecalc(recalc);
                if (held > 0)
                    sb->showHeldMessages(HeldMessagesText(held));
                // When the commit led to no recalculation, the total, the input strip and the
                // system tables are renewed here. The step marks follow in both cases.
                if (!recalc.ran) {
                    ErrorSigmaBox->setText(
                        ModuleUncertaintyText(analysis_, int(slot(session_.CurrentModule))));
                    inputPanel_->showModuleInput();
                    showSystemTables();
                }
                RefreshStepCheckMarks();
            });
    connect(equationPanels_, &SystemModelEquationPanels::coefficientEquationCommitted, this,
            [this](int row, const CoefficientCommit& c) {
                updatingDisplay_ = true;
                // The module input has a row number of its own that is not a row of the parameter
                // grid, so its coefficient goes to the input strip and any other row's to ss_data.
                if (row == kModuleInputRow)
                    inputPanel_->showInputCoefficient(c.coefficient);
                else
                    ShowCommittedRow(ss_data, kGridViewColumns, row, c.cells);
                updatingDisplay_ = false;
                ErrorSigmaBox->setText(
                    ModuleUncertaintyText(analysis_, int(slot(session_.CurrentModule))));
                inputPanel_->showModuleInput();
                showSystemTables();
            });
    connect(equationPanels_, &SystemModelEquationPanels::hideCoefficientRequested, this,
            [this] { mnu_ViewTopic_Click(9); });

    // Module parameters.
    parameterPanel_ = new SystemModelParameterPanel(
        analysis_, session_, *equations_, updatingDisplay_,
        [this] { return inputPanel_->inputVariable(); }, display->spacing(), DisplayPanel);
    // The one item in this column with a stretch above zero, so height left over when the window
    // grows goes to the parameter grid.
    display->addWidget(parameterPanel_, 3);
    ss_data = parameterPanel_->findChild<SpreadGrid*>(QStringLiteral("ss_data"));
    pnl_AddParameters =
        parameterPanel_->findChild<QPushButton*>(QStringLiteral("pnl_AddParameters"));
    connect(parameterPanel_, &SystemModelParameterPanel::statusChanged, this,
            [this](const QString& first, const QString& second) { sb->showStatus(first, second); });
    connect(parameterPanel_, &SystemModelParameterPanel::addParametersClicked, this,
            &SystemModelForm::mnu_AddParameters_Click);
    connect(parameterPanel_, &SystemModelParameterPanel::worksheetChosen, this,
            &SystemModelForm::mnu_Worksheets_Action_Click);
    // The grid's focus steers the Tools and Edit items.
    connect(parameterPanel_, &SystemModelParameterPanel::gridFocusChanged, this, [this](bool in) {
        // Focus that leaves the grid while an equation file is being worked on is ignored: the
        // menus and the status text stay as they are until the work is done.
        if (!in && files_.busy)
            return;
        refreshToolsItems();
        UpdateEditMenu();
        if (!in)
            sb->showStatus(QString(), QString());
        else
            editTarget_ = ss_data;
    });
    connect(parameterPanel_, &SystemModelParameterPanel::parametersEdited, this, [this] {
        // An edit makes the notes step out of date only if there are system notes; with empty
        // notes the state stays as it was.
        if (IsRichTextNotEmpty(analysis_.notes.SystemAnalysisNotes))
            notesStepState_ = 1;
    });
    connect(parameterPanel_, &SystemModelParameterPanel::rowEntered, this,
            [this](int row, bool named) {
                recomputeModule();
                // The chain may have given any row a new coefficient or
                // format: the rows show what it holds now.
                const bool was = updatingDisplay_;
                updatingDisplay_ = true;
                for (int r = 1; r <= kLastParameterRow; ++r)
                    parameterPanel_->writeRowCells(r);
                updatingDisplay_ = was;
                MarkParametersNotInEquation();
                if (named)
                    equationPanels_->FillParameterPicker(row);
            });

    // The module input strip and the module's total.
    inputPanel_ = new SystemModelInputPanel(analysis_, session_, *panel_, updatingDisplay_,
                                            display->spacing(), DisplayPanel);
    display->addWidget(inputPanel_);
    connect(inputPanel_, &SystemModelInputPanel::systemInputClicked, this,
            &SystemModelForm::cmd_SUWorksheet_Click);
    connect(inputPanel_, &SystemModelInputPanel::statusChanged, this,
            [this](const QString& first, const QString& second) { sb->showStatus(first, second); });
    connect(inputPanel_, &SystemModelInputPanel::inputFocused, this, [this] {
        const bool was = updatingDisplay_;
        updatingDisplay_ = true;
        // The coefficient box serves the module input too: when the input gets the focus, the box
        // shows the input's own text. The number is held between 1 and kLastChainModule, so a
        // current module of 0 reads module 1.
        ShowModuleEquation(CoefficientEquationBox,
                           analysis_.system[std::size_t(
                               std::clamp(int(session_.CurrentModule), 1, kLastChainModule))].ModuleInputText);
        updatingDisplay_ = was;
    });
    // The marks are renewed first because another input variable changes which names count as
    // missing from the equation; the chain is then computed with it.
    connect(inputPanel_, &SystemModelInputPanel::inputVariableEntered, this, [this] {
        MarkParametersNotInEquation();
        recomputeModule();
    });
    connect(inputPanel_, &SystemModelInputPanel::inputEntered, this,
            &SystemModelForm::recomputeModule);

    auto* moduleRow = new QHBoxLayout;
    const char* const editCaptions[] = {"Insert Module", "Delete Module", "Add Module"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(editCaptions[i]), DisplayPanel);
        b->setObjectName(QStringLiteral("cmdEditModule(%1)").arg(i));
        // The index is captured by value and matches the caption's place in the list, so the
        // captions cannot be reordered without changing what cmdEditModule_Click does for each
        // number.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEditModule_Click(i); });
        // Qt sends HoverEnter and HoverLeave only to widgets with this attribute, and the form's
        // event filter lights the button on those two events.
        b->setAttribute(Qt::WA_Hover);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        LightUpPanelButton(b, false);
        cmdEditModule[std::size_t(i)] = b;
        moduleRow->addWidget(b);
    }
    moduleRow->addStretch(1);
    moduleRow->addWidget(SystemModelCaption(QStringLiteral("Total Module Uncertainty"),
                                            QStringLiteral("pnl_TotalUncertaintyLbl"),
                                            DisplayPanel));
    ErrorSigmaBox = valueBox(QStringLiteral("ErrorSigmaBox"), DisplayPanel);
    ErrorSigmaBox->setMinimumWidth(140);
    moduleRow->addWidget(ErrorSigmaBox);
    display->addLayout(moduleRow);

    // The system analysis.
    resultsPanel_ = new SystemModelResultsPanel(analysis_, session_, updatingDisplay_,
                                                display->spacing(), DisplayPanel);
    display->addWidget(resultsPanel_, 0);
    ss_modules = resultsPanel_->findChild<SpreadGrid*>(QStringLiteral("ss_modules"));
    ss_results = resultsPanel_->findChild<SpreadGrid*>(QStringLiteral("ss_results"));
    cmdUpdate = resultsPanel_->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
    connect(resultsPanel_, &SystemModelResultsPanel::statusChanged, this,
            [this](const QString& first, const QString& second) { sb->showStatus(first, second); });
    connect(resultsPanel_, &SystemModelResultsPanel::systemChanged, this,
            &SystemModelForm::showSystemTables);
    connect(resultsPanel_, &SystemModelResultsPanel::updateClicked, this,
            &SystemModelForm::cmdUpdate_Click);
    // A row of the modules table has the same number as its module, so the row is passed on
    // directly. The first parameter cell then becomes the active one.
    connect(resultsPanel_, &SystemModelResultsPanel::moduleDoubleClicked, this, [this](int row) {
        SelectModuleNumber(row);
        ss_data->SetActiveCell(1, 1);
    });

    sb = new SystemModelStatusBar(this);
    outer->addWidget(sb);

    // Watched for their resize events, on which eventFilter fits the columns again.
    for (SpreadGrid* g : {ss_modules, ss_results})
        g->installEventFilter(this);
}

void SystemModelForm::applyFonts() {
    QFont f = font();
    // Seven points is the smallest size used: a rule of 6 gives 7, a rule of 9 stays 9.
    f.setPointSize(std::max(rules_.controlFontSize, 7));
    if (rules_.fontsLoseBold)
        f.setBold(false);
    // The form's font comes first, because its labels inherit from it. The loops below copy each
    // label's font and alter only the weight, so the size set here carries through.
    setFont(f);
    for (ProcedureStep* step : pnl_Step) {
        QFont sf = step->label()->font();
        sf.setBold(rules_.stepCaptionsBold);
        step->label()->setFont(sf);
    }
    for (const char* name :
         {"pnl_Procedure_Hdr", "pnl_DataHeader", "pnl_SysModulesHdr", "pnl_SysResultsHdr",
          "pnl_EqLabel", "pnl_TotalUncertaintyLbl", "pnl_InputUncertaintyLbl"}) {
        if (auto* w = findChild<QLabel*>(QString::fromLatin1(name))) {
            QFont hf = w->font();
            // fontsLoseBold wins over headersBold: headers are bold only when the first is off and
            // the second on.
            hf.setBold(rules_.headersBold && !rules_.fontsLoseBold);
            w->setFont(hf);
        }
    }
    // Rows of one line: the parameter grid shows eight of them whole.
    parameterPanel_->applyFonts();
    // Room for the ten module rows where the screen has it; the parameter
    // grid takes the rest.
    resultsPanel_->applyFonts();
    // The definition's two rows set the tab's height; the identification
    // grid scrolls within it.
    moduleTabs_->fitHeight();
}

bool SystemModelForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cmdEditModule[0] || watched == cmdEditModule[1] ||
         watched == cmdEditModule[2]) &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        LightUpPanelButton(static_cast<QWidget*>(watched), event->type() == QEvent::HoverEnter);
    // The grids get their room from the layout after the window's resize.
    if (event->type() == QEvent::Resize)
        sizeGridColumns();
    return MainScreenPage::eventFilter(watched, event);
}

void SystemModelForm::sizeGridColumns() {
    parameterPanel_->sizeColumns();
    // The system tables take their row height from the parameter grid's font: a font 15 pixels
    // high gives rows of 21. The fonts must therefore be set before this runs.
    const QFontMetrics fm(ss_data->font());
    // Held at 1 or more, so a session value of zero is not passed on.
    const int ty = std::max(1, session_.TwipsPerPixelY);
    // The system's tables, module rows as high as a parameter row's text.
    resultsPanel_->sizeColumns(fm.height() + 6, ty);
}

// Starts each visit on module 1, whatever was current before. updatingDisplay_ is raised here and
// lowered by RefreshModuleDisplay.
void SystemModelForm::Form_Load() {
    updatingDisplay_ = true;
    session_.UserEdited = false;
    TakeSystemInput(analysis_);
    session_.CurrentModuleRow = 1;
    session_.CurrentScreen = Screen::SystemModules;
    session_.CurrentModule = 1;
    definitionPanel_->load();
    RefreshModuleDisplay();
    // Taken only after the display has recomputed the chain, so that coefficients changed by that
    // computing are part of the copy and do not pass for the user's edits.
    snapshot_ = TakeModulePanelSnapshot(analysis_, session_.CurrentModule);
    resultsPanel_->takeSnapshot();
    resultsPanel_->setUseAsMeasuringSystem(session_.UseAsMeasReference);
    session_.ErrorFlag = false;
}

void SystemModelForm::RefreshModuleDisplay() {
    updatingDisplay_ = true;
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const std::size_t s = slot(m);
    // Remembered so that leaving compares the module that was really on display.
    shownModule_ = m;
    // A worksheet or a file command may have named itself in the title, and
    // a module command shows another module than the one the status named.
    showCaption();
    showModuleStatus();
    definitionPanel_->showModule(m);
    ShowModuleEquation(txt_ModuleEquation, analysis_.system[s].ModuleEquationRtf);
    resultsPanel_->setSeriesSystem(analysis_.system.ModuleEditAllowed != 0);
    // The chain first: the rows show the coefficients it computes from what
    // was entered, which an edit of a cell that shows an older one would
    // otherwise read back.
    recomputeModule();
    parameterPanel_->showComponentHeader(analysis_.system[s].ModuleOutputUnits);
    parameterPanel_->showParameterRows();
    moduleTabs_->showIdentification();
    MarkParametersNotInEquation();
    equationPanels_->FillParameterPicker(0);
    equationPanels_->clearCoefficientEquation();
    equationPanels_->forgetOutputEdit();
    definitionPanel_->showModuleNumbers(m);
    // Each module has notes of its own.
    UpdateNotesMenu();
    updatingDisplay_ = false;
    RefreshStepCheckMarks();
}

// The tables come first because they recompute the chain; the total and the input strip then read
// the new results. In the other order they would show the previous ones.
void SystemModelForm::recomputeModule() {
    const std::size_t s = slot(session_.CurrentModule);
    showSystemTables();
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, int(s)));
    inputPanel_->showModuleInput();
    if (!updatingDisplay_)
        RefreshStepCheckMarks();
}

void SystemModelForm::showSystemTables() {
    // The chain computed from what was entered; its messages wait for Recalc.
    sb->showHeldMessages(HeldMessagesText(panel_->recomputeChain()));
    resultsPanel_->showTables();
}

void SystemModelForm::MarkParametersNotInEquation() {
    // The grid's pass over the names also deals with the input variable, and its answer goes
    // straight to the input strip, so both are marked from the same look at the equation.
    inputPanel_->markInputVariable(
        parameterPanel_->markNamesNotInEquation(inputPanel_->inputVariable()));
}

void SystemModelForm::pressCommitButton() {
    commitEdits();
}

bool SystemModelForm::commitEdits() {
    // Open cell editors are closed first, so that a value still being typed is stored before the
    // equation's commit can recompute with it.
    for (SpreadGrid* g : {ss_data, ss_results, ss_modules, ss_ModuleIDData})
        g->endEdit();
    // An equation being edited counts too.
    if (CoefficientEquationBox->hasFocus())
        equationPanels_->CoefficientEquationBox_LostFocus();
    return equationPanels_->txt_ModuleEquation_LostFocus();
}

bool SystemModelForm::validateBeforeLeaving() {
    // Before the next screen loads, so that it shows what leaving changed.
    Form_Unload();
    // Leaving is never refused. The destructor's later Form_Unload finds the work done and
    // returns.
    return true;
}

void registerSystemModelScreen() {
    // Only the function is registered here; a window is built when it is called, a new one each
    // time, and belongs to the parent passed in.
    registerMainScreen(6,
                       [](const MainScreenInfo& info, const MainScreenGroups& groups,
                          const WorksheetServices& services, QWidget* parent) -> MainScreenPage* {
                           return new SystemModelForm(info, groups, services, parent);
                       });
}
