#include "system/ui/SystemModelForm.h"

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

#include "data/ui/UnitsSelection.h"
#include "document/NotesText.h"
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
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModuleInput.h"
#include "screens/ScreenSwitcher.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelEquationPanels.h"
#include "system/ui/SystemModelInputPanel.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EquationHighlighter.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"

namespace {

const QColor kPanelColour(230, 240, 255);
const QColor kOddRow(245, 245, 255);
const QColor kEvenRow(230, 240, 255);
const QColor kCurrentModule(0xFF, 0xFF, 0xC0);

// Parameter grid columns of this view; the diagram view has no description.
enum Column {
    kDescription = 1,
    kName,
    kStdUncertainty,
    kConfidence,
    kLimits,
    kCoefficient,
    kComponent
};

const char* const kResultRows[] = {
    "System Input",    "System Output",      "Total System Uncertainty", "Confidence Level (%)",
    "Coverage Factor", "Degrees of Freedom", "Tolerance Limits"};

QLabel* caption(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* valueBox(const QString& name, QWidget* parent) {
    auto* l = caption(QString(), name, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(60);
    return l;
}

void paint(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

// Runs the window's activation when it is first shown or activated again.
class ActivationWatch final : public QObject {
public:
    explicit ActivationWatch(SystemModelForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            form_->Form_Activate();
        return false;
    }

private:
    SystemModelForm* form_;
};

std::size_t slot(int m) {
    return std::size_t(std::clamp(m, 0, 13));
}

}  // namespace

SystemModelForm::SystemModelForm(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 QWidget* parent)
    : SystemModelView(info, groups, parent),
      rules_(SystemModelLayoutFor(session_.ScreenScaleX, session_.ScreenScaleY)) {
    buildControls();
    installEventFilter(new ActivationWatch(this));
    buildHelpButtons();
    setUpGrids();
    applyFonts();
    Form_Load();
    if (QAction* item = findMenuItem(MenuBar, QStringLiteral("mnu_ViewTopic"), 9))
        item->setChecked(false);
    equationPanels_->setUp(ss_data);
    // The main window names the screen shown from the first visit on.
    SetScreenCaption(analysis_, session_, this, QStringLiteral("System Model Screen"));
}

SystemModelForm::~SystemModelForm() {
    // Also when the window goes without a screen switch (the program ends).
    Form_Unload();
    // The controls' focus leaving while they are destroyed is no edit.
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

void SystemModelForm::recomputeEveryModule() {
    const int n = std::clamp(int(analysis_.ModuleCount), 0, kLastChainModule);
    for (int m = 1; m <= n; ++m) {
        session_.CurrentModule = qint16(m);
        ComputeModuleUncertainty(analysis_, session_);
    }
}

void SystemModelForm::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    pressCommitButton();
    StoreParameterNames();
    DetectModuleChanges(snapshot_, files_, session_, analysis_, shownModule_);
    recomputeEveryModule();
    session_.CorrelationPairIndex = {1, 2};
    if (session_.UseAsMeasReference) {
        double total = 0.0;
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
    if (analysis_.SystemConfidence != snapshot_.systemConfidence ||
        analysis_.SystemConfidenceFormat != snapshot_.systemConfidenceFormat ||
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
    tb_SysModel = new QToolBar(this);
    tb_SysModel->setObjectName(QStringLiteral("tb_SysModel"));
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
    pnl_Procedure_Hdr =
        caption(QStringLiteral("Procedure"), QStringLiteral("pnl_Procedure_Hdr"), pnl_Procedure);
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    steps->addWidget(pnl_Procedure_Hdr);
    steps->addSpacing(4);
    for (int i : kSystemStepOrder) {
        auto* step =
            new ProcedureStep(i, SystemStepCaption(i, session_.ScreenScaleX), pnl_Procedure);
        pnl_Step[std::size_t(i)] = step;
        steps->addWidget(step);
        connectStep(step);
    }
    steps->addStretch(1);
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
    tab_ModuleData = new QTabWidget(DisplayPanel);
    tab_ModuleData->setObjectName(QStringLiteral("tab_ModuleData"));
    definitionPanel_ = new SystemModelDefinitionPanel({analysis_, session_, settings_},
                                                      updatingDisplay_);
    connect(definitionPanel_, &SystemModelDefinitionPanel::moduleChosen, this,
            &SystemModelForm::SelectModuleNumber);
    connect(definitionPanel_, &SystemModelDefinitionPanel::chainGrown, this,
            &SystemModelForm::RefreshModuleDisplay);
    connect(definitionPanel_, &SystemModelDefinitionPanel::areaChanged, this,
            &SystemModelForm::RefreshModuleDisplay);
    connect(definitionPanel_, &SystemModelDefinitionPanel::moduleRenamed, this, [this] {
        showSystemTables();
        RefreshStepCheckMarks();
    });
    connect(definitionPanel_, &SystemModelDefinitionPanel::systemNameChanged, this,
            &SystemModelForm::RefreshStepCheckMarks);
    connect(definitionPanel_, &SystemModelDefinitionPanel::unitsChanged, this,
            &SystemModelForm::recomputeModule);
    tab_ModuleData->addTab(definitionPanel_, QStringLiteral("System / Module Definition"));
    ss_ModuleIDData = new SpreadGrid;
    ss_ModuleIDData->setObjectName(QStringLiteral("ss_ModuleIDData"));
    tab_ModuleData->addTab(ss_ModuleIDData, QStringLiteral("Module ID Data"));
    tab_ModuleData->setCurrentIndex(0);
    // The equation panels lie right of the tabs; a widened panel takes the
    // tabs' room, down to none.
    tab_ModuleData->setSizePolicy(QSizePolicy::Ignored,
                                  tab_ModuleData->sizePolicy().verticalPolicy());
    auto* top = new QHBoxLayout;
    top->setSpacing(display->spacing());
    top->addWidget(tab_ModuleData, 11);
    equationPanels_ = new SystemModelEquationPanels({analysis_, session_, settings_}, files_,
                                                    updatingDisplay_, display->spacing(),
                                                    DisplayPanel, tab_ModuleData);
    top->addLayout(equationPanels_->column(), 9);
    display->addLayout(top);
    txt_ModuleEquation = DisplayPanel->findChild<RichTextBox*>(QStringLiteral("txt_ModuleEquation"));
    CoefficientEquationBox =
        DisplayPanel->findChild<RichTextBox*>(QStringLiteral("CoefficientEquationBox"));
    cbo_ParamName = DisplayPanel->findChild<QComboBox*>(QStringLiteral("cbo_ParamName"));
    txt_ModuleEquation->installEventFilter(this);
    txt_ModuleEquation->viewport()->installEventFilter(this);
    connect(txt_ModuleEquation, &QTextEdit::textChanged, this, [this] {
        if (!updatingDisplay_)
            equationEdited_ = true;
    });
    CoefficientEquationBox->installEventFilter(this);
    connect(equationPanels_, &SystemModelEquationPanels::outputEquationOpened, this,
            &SystemModelForm::txt_ModuleEquation_LostFocus);
    connect(equationPanels_, &SystemModelEquationPanels::coefficientEquationOpened, this,
            &SystemModelForm::CoefficientEquationBox_LostFocus);
    connect(equationPanels_, &SystemModelEquationPanels::hideCoefficientRequested, this,
            [this] { mnu_ViewTopic_Click(9); });

    // Module parameters.
    auto* dataHeader = new QHBoxLayout;
    pnl_DataHeader = caption(QStringLiteral("  Module Parameters"),
                             QStringLiteral("pnl_DataHeader"), DisplayPanel);
    pnl_AddParameters =
        new QPushButton(QStringLiteral("Add Parameters from Output Equation"), DisplayPanel);
    pnl_AddParameters->setObjectName(QStringLiteral("pnl_AddParameters"));
    // A panel that acts as a button: it lights up under the pointer.
    pnl_AddParameters->setAttribute(Qt::WA_Hover);
    pnl_AddParameters->installEventFilter(this);
    lightUp(pnl_AddParameters, false);
    connect(pnl_AddParameters, &QPushButton::clicked, this,
            &SystemModelForm::mnu_AddParameters_Click);
    dataHeader->addWidget(pnl_DataHeader);
    dataHeader->addStretch(1);
    dataHeader->addWidget(pnl_AddParameters);
    display->addLayout(dataHeader);
    ss_data = new SpreadGrid(DisplayPanel);
    ss_data->setObjectName(QStringLiteral("ss_data"));
    // A column of values is typed one below the other, as in the other grids.
    ss_data->setEnterMovesDown(true);
    display->addWidget(ss_data, 3);

    // The module input strip and the module's total.
    inputPanel_ = new SystemModelInputPanel(analysis_, session_, *panel_, updatingDisplay_,
                                            display->spacing(), DisplayPanel);
    display->addWidget(inputPanel_);
    connect(inputPanel_, &SystemModelInputPanel::systemInputClicked, this,
            &SystemModelForm::cmd_SUWorksheet_Click);
    connect(inputPanel_, &SystemModelInputPanel::statusChanged, this,
            &SystemModelForm::showStatus);
    connect(inputPanel_, &SystemModelInputPanel::inputFocused, this, [this] {
        const bool was = updatingDisplay_;
        updatingDisplay_ = true;
        ShowModuleEquation(CoefficientEquationBox,
                           analysis_.ModuleInputText[std::size_t(
                               std::clamp(int(session_.CurrentModule), 1, kLastChainModule))]);
        updatingDisplay_ = was;
    });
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
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEditModule_Click(i); });
        b->setAttribute(Qt::WA_Hover);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        lightUp(b, false);
        cmdEditModule[std::size_t(i)] = b;
        moduleRow->addWidget(b);
    }
    moduleRow->addStretch(1);
    moduleRow->addWidget(caption(QStringLiteral("Total Module Uncertainty"),
                                 QStringLiteral("pnl_TotalUncertaintyLbl"), DisplayPanel));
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
            &SystemModelForm::showStatus);
    connect(resultsPanel_, &SystemModelResultsPanel::systemChanged, this,
            &SystemModelForm::showSystemTables);
    connect(resultsPanel_, &SystemModelResultsPanel::updateClicked, this,
            &SystemModelForm::cmdUpdate_Click);
    connect(resultsPanel_, &SystemModelResultsPanel::moduleDoubleClicked, this, [this](int row) {
        SelectModuleNumber(row);
        ss_data->SetActiveCell(1, 1);
    });

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    outer->addWidget(sb);

}

void SystemModelForm::setUpGrids() {
    // Parameter grid.
    ss_data->setMaxCols(7);
    ss_data->setMaxRows(kLastParameterRow);
    ss_data->setColAlignment(kName, Qt::AlignCenter);
    for (int c = kStdUncertainty; c <= kComponent; ++c)
        ss_data->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    ss_data->SetOddEvenRowColor(kOddRow, Qt::black, kEvenRow, Qt::black);
    ss_data->setColHeaderText(kDescription, QStringLiteral("Description"));
    ss_data->setColHeaderText(kName, QStringLiteral("Parameter\nName"));
    ss_data->setColHeaderText(kStdUncertainty, QStringLiteral("Standard\nUncertainty"));
    ss_data->setColHeaderText(kConfidence, QStringLiteral("%\nConfidence"));
    ss_data->setColHeaderText(kLimits, QStringLiteral("\u00b1 Error Limits"));
    ss_data->setColHeaderText(kCoefficient, QStringLiteral("Coefficient"));
    ss_data->setColHeaderText(kComponent, ComponentColumnHeader(analysis_.ModuleOutputUnits[1]));
    ss_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(ss_data, &SpreadGrid::cellEdited, this, &SystemModelForm::ss_data_LeaveCell);
    connect(ss_data, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int oldRow, int oldColumn) {
                if (row >= 0 && column >= 0)
                    editStartText_ = ss_data->cellText(row + 1, column + 1);
                if (updatingDisplay_ || row < 0)
                    return;
                // A new cell: the arrows leave an edit again until a key or a
                // click in it.
                ss_data->setArrowsExitEditMode(true);
                session_.CurrentModuleRow = qint16(row + 1);
                const PanelStatus st =
                    ParameterStatus(analysis_, int(slot(session_.CurrentModule)), row + 1, true);
                showStatus(st.first, st.second);
                // The data cell left is where a worksheet's report-back returns.
                if (oldRow >= 0 && oldColumn >= 0) {
                    returnRow_ = row + 1;
                    returnCol_ = oldColumn + 1;
                }
            });
    connect(ss_data, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (updatingDisplay_)
            return;
        ss_data->setArrowsExitEditMode(false);
        const PanelStatus st =
            ParameterStatus(analysis_, int(slot(session_.CurrentModule)), row + 1, false);
        showStatus(st.first, st.second);
        session_.CurrentModuleRow = qint16(row + 1);
    });
    // A double click edits inside the cell: the arrows move the caret.
    connect(ss_data, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { ss_data->setArrowsExitEditMode(false); });
    ss_data->setArrowsExitEditMode(true);
    // The grid's focus, its cell editor included, steers the Tools items and
    // the target of Find/Replace.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) {
            return w && (w == ss_data || ss_data->isAncestorOf(w));
        };
        if (inGrid(now) && !inGrid(old))
            ss_data_GotFocus();
        else if (inGrid(old) && !inGrid(now))
            ss_data_LostFocus();
    });
    // Column 0, headed "Edit": each row's button to its worksheets.
    auto* corner = new QLabel(QStringLiteral("Edit"), ss_data);
    corner->setObjectName(QStringLiteral("ss_data_Corner"));
    corner->setAlignment(Qt::AlignCenter);
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    ss_data->installEventFilter(this);
    const QIcon button = style()->standardIcon(QStyle::SP_ArrowRight);
    for (int r = 1; r <= kLastParameterRow; ++r) {
        auto* header = new QTableWidgetItem(button, QString());
        ss_data->setVerticalHeaderItem(r - 1, header);
    }
    ss_data->verticalHeader()->setMinimumWidth(
        QFontMetrics(ss_data->font()).horizontalAdvance(QStringLiteral(" Edit ")) + 4);
    connect(ss_data->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { ss_data_CellClicked(section + 1, 0); });

    SetUpIdentificationGrid(ss_ModuleIDData);

    for (SpreadGrid* g : {ss_data, ss_modules, ss_results})
        g->installEventFilter(this);
}

void SystemModelForm::applyFonts() {
    QFont f = font();
    f.setPointSize(std::max(rules_.controlFontSize, 7));
    if (rules_.fontsLoseBold)
        f.setBold(false);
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
            hf.setBold(rules_.headersBold && !rules_.fontsLoseBold);
            w->setFont(hf);
        }
    }
    // Rows of one line: the parameter grid shows eight of them whole.
    ss_data->verticalHeader()->setMinimumSectionSize(1);
    ss_data->verticalHeader()->setDefaultSectionSize(
        CompactRowHeight(QFontMetrics(ss_data->font()).height(), ss_data->iconSize().height()));
    // Room for the ten module rows where the screen has it; the parameter
    // grid takes the rest.
    resultsPanel_->applyFonts();
    // The definition's two rows set the tab's height; the identification
    // grid scrolls within it.
    if (QWidget* definition = tab_ModuleData->widget(0)) {
        definition->adjustSize();
        tab_ModuleData->setFixedHeight(definition->sizeHint().height() +
                                       tab_ModuleData->tabBar()->sizeHint().height() + 8);
    }
}

void SystemModelForm::lightUp(QWidget* panel, bool on) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Button, on ? QColor(240, 240, 220) : QColor(235, 230, 200));
    panel->setPalette(p);
}

bool SystemModelForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_ModuleEquation->viewport() && event->type() == QEvent::MouseButtonPress)
        equationStartText_ = txt_ModuleEquation->TextRTF();
    if (watched == txt_ModuleEquation) {
        if (event->type() == QEvent::FocusIn) {
            equationStartText_ = txt_ModuleEquation->TextRTF();
            UpdateEditMenu();
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The restored text stays edited: the exit commits it.
            txt_ModuleEquation->setTextRTF(equationStartText_);
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            txt_ModuleEquation_LostFocus();
            refreshToolsItems();
        }
    }
    if (watched == CoefficientEquationBox && event->type() == QEvent::FocusOut)
        CoefficientEquationBox_LostFocus();
    // Any key in the grid: an edit it starts keeps the arrows in its text.
    if (watched == ss_data && event->type() == QEvent::KeyPress)
        ss_data->setArrowsExitEditMode(false);
    // Delete outside edit mode clears the selected cells as typed blanks, so
    // the tables follow and the row is marked by the column cleared.
    if (watched == ss_data && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // While a cell is edited its editor takes the keys.
        // The selected block when the active cell is in it, else the active cell.
        QModelIndexList cells = ss_data->selectionModel()->selectedIndexes();
        const QModelIndex active = ss_data->currentIndex();
        if (active.isValid() && !cells.contains(active))
            cells = {active};
        for (const QModelIndex& i : cells) {
            const int row = i.row() + 1, column = i.column() + 1;
            if (ss_data->cellText(row, column).isEmpty())
                continue;
            ss_data->setCellText(row, column, QString());
            ss_data_LeaveCell(row, column);
        }
        return true;
    }
    if ((watched == pnl_AddParameters || watched == cmdEditModule[0] ||
         watched == cmdEditModule[1] || watched == cmdEditModule[2]) &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        lightUp(static_cast<QWidget*>(watched), event->type() == QEvent::HoverEnter);
    // The grids get their room from the layout after the window's resize.
    if (event->type() == QEvent::Resize) {
        sizeGridColumns();
        if (auto* corner = ss_data->findChild<QLabel*>(QStringLiteral("ss_data_Corner")))
            corner->setGeometry(ss_data->frameWidth(), ss_data->frameWidth(),
                                ss_data->verticalHeader()->width(),
                                ss_data->horizontalHeader()->height());
    }
    return MainScreenPage::eventFilter(watched, event);
}

void SystemModelForm::sizeGridColumns() {
    const int tx = std::max(1, session_.TwipsPerPixelX);
    const int ty = std::max(1, session_.TwipsPerPixelY);
    // Parameter grid: room left of the scroll bar, by the sample texts.
    const QFontMetrics fm(ss_data->font());
    std::array<int, 8> samples{};
    for (int c = 1; c <= 7; ++c)
        samples[std::size_t(c)] =
            fm.horizontalAdvance(QString::fromUtf8(kParameterColumnSamples[std::size_t(c)])) * tx;
    const int header = ss_data->verticalHeader()->width();
    const int scroll = ss_data->verticalScrollBar()->sizeHint().width();
    const int room = (ss_data->width() - 2 * ss_data->frameWidth() - header - scroll - 12) * tx;
    const auto widths = ParameterColumnWidths(samples, room, tx);
    for (int c = 1; c <= 7; ++c)
        ss_data->setColWidth(c, widths[std::size_t(c)] / tx);

    // The system's tables, module rows as high as a parameter row's text.
    resultsPanel_->sizeColumns(fm.height() + 6, ty);
}

void SystemModelForm::Form_Load() {
    updatingDisplay_ = true;
    session_.UserEdited = false;
    TakeSystemInput(analysis_);
    session_.CurrentModuleRow = 1;
    session_.CurrentScreen = Screen::SystemModules;
    session_.CurrentModule = 1;
    definitionPanel_->load();
    RefreshModuleDisplay();
    snapshot_ = TakeModulePanelSnapshot(analysis_, session_.CurrentModule);
    resultsPanel_->takeSnapshot();
    resultsPanel_->setUseAsMeasuringSystem(session_.UseAsMeasReference);
    session_.ErrorFlag = false;
}

void SystemModelForm::RefreshModuleDisplay() {
    updatingDisplay_ = true;
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const std::size_t s = slot(m);
    shownModule_ = m;
    setWindowTitle(session_.AnalysisFileName.isEmpty() ? QStringLiteral("System Model")
                                                       : session_.AnalysisFileName);
    definitionPanel_->showModule(m);
    ShowModuleEquation(txt_ModuleEquation, analysis_.ModuleEquationRtf[s]);
    ss_data->setColHeaderText(kComponent, ComponentColumnHeader(analysis_.ModuleOutputUnits[s]));
    showParameterRows();
    showIdentification();
    inputPanel_->showModuleInput();
    MarkParametersNotInEquation();
    equationPanels_->FillParameterPicker(0);
    equationPanels_->clearCoefficientEquation();
    equationEdited_ = false;
    resultsPanel_->setSeriesSystem(analysis_.ModuleEditAllowed != 0);
    recomputeModule();
    definitionPanel_->showModuleNumbers(m);
    // Each module has notes of its own.
    UpdateNotesMenu();
    updatingDisplay_ = false;
    RefreshStepCheckMarks();
}

void SystemModelForm::showParameterRows() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, m);
    const SpreadGrid::CellBatch batch(*ss_data);
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kGridViewColumns);
        for (int c = 1; c <= kGridViewColumns.count; ++c)
            ss_data->setCellText(r, c, texts[std::size_t(c)]);
    }
}

void SystemModelForm::writeRowCells(int r) {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, m);
    const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kGridViewColumns);
    for (int c = kStdUncertainty; c <= kComponent; ++c)
        ss_data->setCellText(r, c, texts[std::size_t(c)]);
}

void SystemModelForm::showIdentification() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const QStringList texts = ModuleIdentificationView(analysis_, session_, m);
    for (int r = 1; r <= int(kModuleIdFields.size()); ++r)
        ss_ModuleIDData->setCellText(r, 2, texts.value(r - 1));
}

void SystemModelForm::recomputeModule() {
    const std::size_t s = slot(session_.CurrentModule);
    const ModuleUncertaintyResult r = ComputeModuleUncertainty(analysis_, session_);
    if (!updatingDisplay_)
        ShowRefusals(r.refusals);
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, int(s)));
    inputPanel_->showModuleInput();
    showSystemTables();
    if (!updatingDisplay_)
        RefreshStepCheckMarks();
}

void SystemModelForm::showSystemTables() {
    // What was edited in the module shown reaches the modules after it.
    if (session_.AnalysisChanged)
        ShowRefusals(panel_->followFrom(session_.CurrentModule));
    resultsPanel_->showTables();
}

void SystemModelForm::StoreParameterNames() {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    QStringList descriptions;
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        descriptions.append(ss_data->cellText(r, kDescription));
        const QString name = ss_data->cellText(r, kName).trimmed();
        // A name the equations could not see stays in its cell to correct.
        names.append(name.isEmpty() || equations_->nameRefusal(name).isEmpty()
                         ? name
                         : analysis_.ModuleParameterName.at(m, r));
    }
    ::StoreParameterNames(analysis_, m, descriptions, names);
}

void SystemModelForm::MarkParametersNotInEquation() {
    const std::size_t s = slot(session_.CurrentModule);
    const QString equation = StoredEquationText(analysis_.ModuleEquationRtf[s]);
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kName));
    names.append(inputPanel_->inputVariable());
    const QList<bool> marks = NamesNotInEquation(session_, equation, names);
    const QColor absent(180, 0, 0);
    for (int r = 1; r <= kLastParameterRow; ++r) {
        QTableWidgetItem* item = ss_data->item(r - 1, kName - 1);
        if (!item)
            continue;
        QFont f = item->font();
        f.setBold(marks[r - 1]);
        item->setFont(f);
        ss_data->setCellForeColor(r, kName, marks[r - 1] ? absent : QColor(Qt::black));
    }
    inputPanel_->markInputVariable(marks.last());
}

// The name cell's commit: refused names go back or stay to correct.
bool SystemModelForm::CheckDuplicateVariableName(int row) {
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kName));
    const QString name = names[row - 1].trimmed();
    if (const auto refusal = ParameterNameRefusal(*equations_, names, row)) {
        ShowRefusals({*refusal});
        if (refusal->title == kDuplicateVariableTitle)
            ss_data->setCellText(row, kName, editStartText_);
        return false;
    }
    if (NameIsInputVariable(name, inputPanel_->inputVariable()) &&
        MsgBox(InputVariableQuestion(row), MsgButtons::YesNo, MsgIcon::Question,
               kDuplicateVariableTitle) == MsgAnswer::No) {
        ss_data->setCellText(row, kName, editStartText_);
        return true;
    }
    ss_data->setCellText(row, kName, name);
    return true;
}

void SystemModelForm::ss_data_LeaveCell(int row, int column) {
    if (updatingDisplay_ || row < 1 || row > kLastParameterRow)
        return;
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    session_.CurrentModuleRow = qint16(row);
    const PanelColumnKind kind = PanelColumnKindOf(kGridViewColumns, column);
    // Notes written and a report printed before this change ask to be
    // looked at again.
    if (kind != PanelColumnKind::None) {
        if (IsRichTextNotEmpty(analysis_.SystemAnalysisNotes))
            notesStepState_ = 1;
        if (session_.ReportPrinted.size() > 4)
            session_.ReportPrinted[4] = 0;
    }
    if (kind == PanelColumnKind::Description || kind == PanelColumnKind::Name) {
        updatingDisplay_ = true;
        const bool taken = kind == PanelColumnKind::Description || CheckDuplicateVariableName(row);
        updatingDisplay_ = false;
        if (!taken)
            return;
        StoreParameterNames();
        updatingDisplay_ = true;
        writeRowCells(row);
        updatingDisplay_ = false;
        editStartText_ = ss_data->cellText(row, column);
        session_.AnalysisChanged = true;
        recomputeModule();
        MarkParametersNotInEquation();
        if (kind == PanelColumnKind::Name)
            equationPanels_->FillParameterPicker(row);
        return;
    }
    if (kind == PanelColumnKind::None)
        return;
    const QString typed = ss_data->cellText(row, column);
    // The row as it was shown before this entry.
    ParameterRowCells cells = StoredParameterRowCells(analysis_, m, row);
    if (analysis_.ModuleParameterName.at(m, row).trimmed().isEmpty() && typed.trimmed().isEmpty()) {
        writeRowCells(row);
        return;
    }
    const Refusals refusals =
        EnterPanelCell(analysis_, m, row, kGridViewColumns, column, typed, cells);
    ShowRefusals(refusals);
    updatingDisplay_ = true;
    if (refusals.empty()) {
        session_.AnalysisChanged = true;
        ss_data->setCellText(row, kStdUncertainty, cells.stdUncertainty);
        ss_data->setCellText(row, kConfidence, cells.confidence);
        ss_data->setCellText(row, kLimits, cells.limits);
        ss_data->setCellText(row, kCoefficient, cells.coefficient);
        ss_data->setCellText(row, kComponent, cells.component);
        // The uncertainty as stored, with the row's units.
        if (analysis_.ModuleParameterStdUncertainty.at(m, row) > 0.0)
            ss_data->setCellText(row, kStdUncertainty,
                                 StoredParameterRowCells(analysis_, m, row).stdUncertainty);
    } else {
        writeRowCells(row);  // a refused entry leaves the row as it was
    }
    updatingDisplay_ = false;
    recomputeModule();
    MarkParametersNotInEquation();
}

QString SystemModelForm::takeEquation(RichTextBox* box) {
    return TakeModuleEquation(analysis_, session_, settings_, box, session_.CurrentModule,
                              updatingDisplay_);
}

void SystemModelForm::txt_ModuleEquation_LostFocus() {
    if (!equationEdited_ || updatingDisplay_)
        return;
    equationEdited_ = false;
    StoreParameterNames();
    const QString text = takeEquation(txt_ModuleEquation);
    const OutputEquationCommit c =
        panel_->commitOutputEquation(int(slot(session_.CurrentModule)), text);
    if (c.refused) {
        ShowRefusals(c.recalc.refusals);
        return;
    }
    session_.AnalysisChanged = true;
    MarkParametersNotInEquation();
    showRecalc(c.recalc);
    if (!c.recalc.ran) {
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, int(slot(session_.CurrentModule))));
        inputPanel_->showModuleInput();
        showSystemTables();
    }
    RefreshStepCheckMarks();
    equationPanels_->askModuleEquationFile();
}

void SystemModelForm::CoefficientEquationBox_LostFocus() {
    if (updatingDisplay_)
        return;
    const int row = equationPanels_->coefficientRow();
    const QString text = takeEquation(CoefficientEquationBox);
    const CoefficientCommit c =
        panel_->commitCoefficientEquation(int(slot(session_.CurrentModule)), row, text);
    ShowRefusals(c.refusals);
    if (!c.stored)
        return;
    session_.AnalysisChanged = true;
    updatingDisplay_ = true;
    if (row == kModuleInputRow)
        inputPanel_->showInputCoefficient(c.coefficient);
    else
        ShowCommittedRow(ss_data, kGridViewColumns, row, c.cells);
    ShowModuleEquation(CoefficientEquationBox, c.boxText);
    updatingDisplay_ = false;
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, int(slot(session_.CurrentModule))));
    inputPanel_->showModuleInput();
    showSystemTables();
    equationPanels_->askCoefficientEquationFile(row);
}

void SystemModelForm::pressCommitButton() {
    for (SpreadGrid* g : {ss_data, ss_results, ss_modules, ss_ModuleIDData})
        g->endEdit();
    // An equation being edited counts too.
    if (CoefficientEquationBox->hasFocus())
        CoefficientEquationBox_LostFocus();
    txt_ModuleEquation_LostFocus();
}

bool SystemModelForm::validateBeforeLeaving() {
    // Before the next screen loads, so that it shows what leaving changed.
    Form_Unload();
    return true;
}

void registerSystemModelScreen() {
    registerMainScreen(6,
                       [](const MainScreenInfo& info, const MainScreenGroups& groups,
                          QWidget* parent) -> MainScreenPage* {
                           return new SystemModelForm(info, groups, parent);
                       });
}
