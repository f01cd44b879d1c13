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
#include "core/NotesText.h"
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
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModuleInput.h"
#include "screens/ScreenSwitcher.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EquationHighlighter.h"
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

std::size_t slot(int m) {
    return std::size_t(std::clamp(m, 0, 13));
}

}  // namespace

SystemModelForm::SystemModelForm(const MainScreenInfo& info, const MainScreenGroups& groups,
                                 QWidget* parent)
    : SystemModelView(info, groups, parent),
      rules_(SystemModelLayoutFor(session_.ScreenScaleX, session_.ScreenScaleY)) {
    buildControls();
    buildMenuControls();
    buildHelpButtons();
    setUpGrids();
    applyFonts();
    Form_Load();
    setUpEquationPanels();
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
        shown.confidence = results_.confidence;
        shown.coverageFactor = results_.coverageFactor;
        shown.limits = results_.limits;
        ShowRefusals(UseSystemAsMeasuringParameter(analysis_, session_, shown,
                                                   OutputUnitsBox->currentText(),
                                                   OffsetUnitsBox->currentText()));
    }
    // The system's results as shown: a confidence typed there is an edit.
    if (analysis_.SystemConfidence != snapshot_.systemConfidence ||
        analysis_.SystemConfidenceFormat != snapshot_.systemConfidenceFormat ||
        ss_modules->ChangeMade())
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
    auto* definition = new QWidget;
    auto* grid = new QGridLayout(definition);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    const auto combo = [&](const QString& name, bool editable) {
        auto* c = new QComboBox(definition);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };
    SystemNameBox = new QLineEdit(definition);
    SystemNameBox->setObjectName(QStringLiteral("SystemNameBox"));
    cbo_ModuleName = combo(QStringLiteral("cbo_ModuleName"), true);
    cbo_ModuleNumber = combo(QStringLiteral("cbo_ModuleNumber"), false);
    cbo_ModuleNumber->setMinimumContentsLength(3);
    MeasAreaBox = combo(QStringLiteral("MeasAreaBox"), false);
    OutputUnitsBox = combo(QStringLiteral("OutputUnitsBox"), false);
    OffsetUnitsBox = combo(QStringLiteral("OffsetUnitsBox"), false);
    const QStringList labels{QStringLiteral("SYSTEM NAME"),   QStringLiteral("Module Name"),
                             QStringLiteral("Module Number"), QStringLiteral("Output Meas. Area"),
                             QStringLiteral("Output Units"),  QStringLiteral("Uncertainty Units")};
    QWidget* boxes[] = {SystemNameBox, cbo_ModuleName, cbo_ModuleNumber,
                        MeasAreaBox,   OutputUnitsBox, OffsetUnitsBox};
    // Three fields a row, so that the equation panels fit beside the tabs.
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(caption(labels[i], QStringLiteral("pnl_Label(%1)").arg(i), definition),
                        i / 3 * 2, i % 3);
        grid->addWidget(boxes[i], i / 3 * 2 + 1, i % 3);
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    tab_ModuleData->addTab(definition, QStringLiteral("System / Module Definition"));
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
    auto* equations = new QVBoxLayout;
    equationColumn_ = equations;
    equations->setSpacing(display->spacing());
    top->addLayout(equations, 9);
    display->addLayout(top);

    // The module output equation.
    auto* eqHeader = new QHBoxLayout;
    eqHeader->addWidget(caption(QStringLiteral("Module Output Equation"),
                                QStringLiteral("pnl_EqLabel"), DisplayPanel));
    eqHeader->addStretch(1);
    equations->addLayout(eqHeader);
    txt_ModuleEquation = new RichTextBox(DisplayPanel);
    txt_ModuleEquation->setObjectName(QStringLiteral("txt_ModuleEquation"));
    txt_ModuleEquation->setAcceptRichText(false);
    txt_ModuleEquation->setFixedHeight(fontMetrics().lineSpacing() * 2 + 10);
    txt_ModuleEquation->installEventFilter(this);
    txt_ModuleEquation->viewport()->installEventFilter(this);
    connect(txt_ModuleEquation, &QTextEdit::textChanged, this, [this] {
        if (!updatingDisplay_)
            equationEdited_ = true;
    });
    equations->addWidget(txt_ModuleEquation);

    // The coefficient equation of the row chosen in the picker.
    auto* coeffHeader = new QHBoxLayout;
    pnl_CoeffLabel = caption(QStringLiteral("Coefficient Equation"),
                             QStringLiteral("pnl_CoeffLabel"), DisplayPanel);
    cbo_ParamName = new QComboBox(DisplayPanel);
    cbo_ParamName->setObjectName(QStringLiteral("cbo_ParamName"));
    cbo_ParamName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbo_ParamName->setMinimumContentsLength(10);
    coeffHeader->addWidget(pnl_CoeffLabel);
    coeffHeader->addWidget(cbo_ParamName);
    coeffHeader->addStretch(1);
    equations->addLayout(coeffHeader);
    buildEquationFileButtons(eqHeader, coeffHeader);
    CoefficientEquationBox = new RichTextBox(DisplayPanel);
    CoefficientEquationBox->setObjectName(QStringLiteral("CoefficientEquationBox"));
    CoefficientEquationBox->setAcceptRichText(false);
    CoefficientEquationBox->setFixedHeight(fontMetrics().lineSpacing() * 2 + 10);
    CoefficientEquationBox->installEventFilter(this);
    equations->addWidget(CoefficientEquationBox);
    equations->addStretch(1);
    connect(cbo_ParamName, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updatingDisplay_ || index == pickerIndex_)
            return;
        pickerIndex_ = index;
        if (cbo_ParamName->count() == 0)
            return;
        pnl_CoeffLabel->setText(QStringLiteral("Coefficient Equation For"));
        const int row = index + 1;
        if (!TieCoefficientEquationToRow(files_, analysis_, session_, session_.CurrentModule, row))
            return;
        EquationFileTie& tie = files_.coefficientEquation;
        tie.title = tie.path.isEmpty() ? QString() : QFileInfo(tie.path).fileName();
        ShowCoefficientEquationForRow(row);
    });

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
    auto* input = new QHBoxLayout;
    cmd_SUWorksheet = new QPushButton(DisplayPanel);
    cmd_SUWorksheet->setObjectName(QStringLiteral("cmd_SUWorksheet"));
    cmd_SUWorksheet->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_SUWorksheet->setToolTip(QStringLiteral("System Input"));
    cmd_SUWorksheet->setFlat(true);
    connect(cmd_SUWorksheet, &QPushButton::clicked, this, &SystemModelForm::cmd_SUWorksheet_Click);
    input->addWidget(cmd_SUWorksheet);
    input->addWidget(caption(QStringLiteral("Module Input Variable"),
                             QStringLiteral("pnl_InputUncertaintyLbl"), DisplayPanel));
    const auto entry = [this](const QString& name) {
        auto* e = new QLineEdit(DisplayPanel);
        e->setObjectName(name);
        e->installEventFilter(this);
        return e;
    };
    txt_InputVariable = entry(QStringLiteral("txt_InputVariable"));
    input->addWidget(txt_InputVariable, 2);
    InputSigmaBox = entry(QStringLiteral("InputSigmaBox"));
    InputSigmaBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputSigmaBox->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.00000 mV")) +
                                   12);
    SigmaCoefficientBox = entry(QStringLiteral("SigmaCoefficientBox"));
    SigmaCoefficientBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SigmaCoefficientBox->setMinimumWidth(60);
    for (QLineEdit* e : {txt_InputVariable, InputSigmaBox, SigmaCoefficientBox}) {
        connect(e, &QLineEdit::textEdited, this, [this] { session_.UserEdited = true; });
        // Enter commits the box and moves on; so does leaving it.
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (e == txt_InputVariable)
                txt_InputVariable_LostFocus();
            else if (e == InputSigmaBox)
                InputSigmaBox_LostFocus();
            else
                SigmaCoefficientBox_LostFocus();
            if (!session_.UserEdited)
                focusNextChild();
        });
    }
    InputUncertaintyBox = valueBox(QStringLiteral("InputUncertaintyBox"), DisplayPanel);
    input->addWidget(InputSigmaBox, 2);
    input->addWidget(
        caption(QStringLiteral("Coefficient"), QStringLiteral("pnl_InputLimits"), DisplayPanel));
    input->addWidget(SigmaCoefficientBox, 1);
    input->addWidget(
        caption(QStringLiteral("Component"), QStringLiteral("pnl_InputConfidence"), DisplayPanel));
    input->addWidget(InputUncertaintyBox, 2);
    display->addLayout(input);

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
    auto* sysHeader = new QHBoxLayout;
    sysHeader->addWidget(caption(QStringLiteral("  SYSTEM ANALYSIS"),
                                 QStringLiteral("pnl_SysModulesHdr"), DisplayPanel));
    chk_UseAsMeasReference = new QCheckBox(QStringLiteral("Use as Measuring System"), DisplayPanel);
    chk_UseAsMeasReference->setObjectName(QStringLiteral("chk_UseAsMeasReference"));
    connect(chk_UseAsMeasReference, &QCheckBox::toggled, this, [this](bool on) {
        if (!updatingDisplay_)
            session_.UseAsMeasReference = on;
    });
    chk_SeriesSystem = new QCheckBox(QStringLiteral("Series System"), DisplayPanel);
    chk_SeriesSystem->setObjectName(QStringLiteral("chk_SeriesSystem"));
    connect(chk_SeriesSystem, &QCheckBox::toggled, this, [this](bool on) {
        if (updatingDisplay_)
            return;
        analysis_.ModuleEditAllowed = on ? 1 : 0;
        if (on)
            SetSeriesSystemWeights(analysis_);
        showSystemTables();
    });
    cmdUpdate = new QPushButton(QStringLiteral("Update"), DisplayPanel);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    connect(cmdUpdate, &QPushButton::clicked, this, &SystemModelForm::cmdUpdate_Click);
    sysHeader->addWidget(chk_UseAsMeasReference);
    sysHeader->addWidget(chk_SeriesSystem);
    sysHeader->addStretch(1);
    sysHeader->addWidget(caption(QStringLiteral("System Analysis Results"),
                                 QStringLiteral("pnl_SysResultsHdr"), DisplayPanel));
    sysHeader->addWidget(cmdUpdate);
    display->addLayout(sysHeader);

    auto* results = new QHBoxLayout;
    ss_modules = new SpreadGrid(DisplayPanel);
    ss_modules->setObjectName(QStringLiteral("ss_modules"));
    ss_results = new SpreadGrid(DisplayPanel);
    ss_results->setObjectName(QStringLiteral("ss_results"));
    results->addWidget(ss_modules, 3);
    results->addWidget(ss_results, 2);
    display->addLayout(results, 0);

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    outer->addWidget(sb);

    connect(cbo_ModuleNumber, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updatingDisplay_ && index + 1 != session_.CurrentModule)
            SelectModuleNumber(index + 1);
    });
    cbo_ModuleNumber->installEventFilter(this);
    cbo_ModuleName->setInsertPolicy(QComboBox::NoInsert);
    connect(cbo_ModuleName, &QComboBox::activated, this, &SystemModelForm::cbo_ModuleName_Picked);
    connect(SystemNameBox, &QLineEdit::editingFinished, this, [this] {
        if (updatingDisplay_ || SystemNameBox->text() == analysis_.SystemName)
            return;
        analysis_.SystemName = SystemNameBox->text();
        session_.AnalysisChanged = true;
        RefreshStepCheckMarks();
    });
    connect(cbo_ModuleName->lineEdit(), &QLineEdit::editingFinished, this,
            &SystemModelForm::cbo_ModuleName_LostFocus);
    connect(MeasAreaBox, &QComboBox::currentIndexChanged, this,
            &SystemModelForm::MeasAreaBox_Change);
    const auto takeUnits = [this](QComboBox* box, TextArray<14>& units) {
        if (updatingDisplay_ || box->currentIndex() < 0 ||
            box->currentText() == units[slot(session_.CurrentModule)])
            return;
        units[slot(session_.CurrentModule)] = box->currentText();
        session_.AnalysisChanged = true;
        recomputeModule();
    };
    connect(OutputUnitsBox, &QComboBox::currentIndexChanged, this,
            [this, takeUnits] { takeUnits(OutputUnitsBox, analysis_.ModuleOutputUnits); });
    connect(OffsetUnitsBox, &QComboBox::currentIndexChanged, this,
            [this, takeUnits] { takeUnits(OffsetUnitsBox, analysis_.ModuleUncertaintyUnits); });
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

    // Modules grid.
    ss_modules->setMaxCols(6);
    ss_modules->setMaxRows(kLastChainModule);
    const char* const moduleHeaders[] = {"Module Name", "Input", "Output",
                                         "Uncertainty", "Units", "Coefficient"};
    for (int c = 1; c <= 6; ++c)
        ss_modules->setColHeaderText(c, QString::fromLatin1(moduleHeaders[c - 1]));
    ss_modules->setColHidden(5, true);
    for (int r = 1; r <= kLastChainModule; ++r)
        for (int c = 1; c <= 5; ++c)
            ss_modules->setCellLocked(r, c, true);
    ss_modules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ss_modules, &SpreadGrid::cellEdited, this, &SystemModelForm::ss_modules_LeaveCell);
    connect(ss_modules, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ss_modules_DblClick(row + 1); });
    connect(ss_modules, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!updatingDisplay_ && row >= 0) {
            const PanelStatus st = ModuleStatus(ss_modules->cellText(row + 1, 1), row + 1);
            showStatus(st.first, st.second);
        }
    });

    // Results grid.
    ss_results->setMaxCols(1);
    ss_results->setMaxRows(7);
    for (int r = 1; r <= 7; ++r) {
        ss_results->setVerticalHeaderItem(
            r - 1, new QTableWidgetItem(QString::fromLatin1(kResultRows[r - 1])));
        ss_results->setCellLocked(r, 1, r < 3 || r > 5);
    }
    ss_results->horizontalHeader()->hide();
    ss_results->horizontalHeader()->setStretchLastSection(true);
    ss_results->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ss_results, &SpreadGrid::cellEdited, this, &SystemModelForm::ss_results_LeaveCell);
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
    const int rowHeight = QFontMetrics(ss_modules->font()).height() + 6;
    const int wanted = ss_modules->horizontalHeader()->sizeHint().height() + 10 * rowHeight +
                       2 * ss_modules->frameWidth() + 2;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 800;
    ss_modules->setMinimumHeight(std::min(wanted, screenHeight * 2 / 5));
    ss_results->setMinimumHeight(ss_modules->minimumHeight());
    // The definition's two rows set the tab's height; the identification
    // grid scrolls within it.
    if (QWidget* definition = tab_ModuleData->widget(0)) {
        definition->adjustSize();
        tab_ModuleData->setFixedHeight(definition->sizeHint().height() +
                                       tab_ModuleData->tabBar()->sizeHint().height() + 8);
    }
    QFont bold = cmdUpdate->font();
    bold.setBold(true);
    cmdUpdate->setFont(bold);
}

void SystemModelForm::lightUp(QWidget* panel, bool on) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Button, on ? QColor(240, 240, 220) : QColor(235, 230, 200));
    panel->setPalette(p);
}

bool SystemModelForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbo_ModuleNumber && event->type() == QEvent::KeyPress) {
        // Digits choose or add a module; the other keys move nothing.
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        if (t.size() == 1 && t[0].isDigit()) {
            cbo_ModuleNumber_KeyDown(t[0].digitValue());
            return true;
        }
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return true;
    }
    if (watched == txt_InputVariable || watched == InputSigmaBox ||
        watched == SigmaCoefficientBox) {
        if (event->type() == QEvent::FocusIn) {
            if (watched == txt_InputVariable) {
                const PanelStatus st = InputStatus(analysis_, int(slot(session_.CurrentModule)));
                showStatus(st.first, st.second);
            } else {
                inputBoxFocused();
            }
        } else if (event->type() == QEvent::FocusOut) {
            if (watched == txt_InputVariable)
                txt_InputVariable_LostFocus();
            else if (watched == InputSigmaBox)
                InputSigmaBox_LostFocus();
            else
                SigmaCoefficientBox_LostFocus();
        }
    }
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

    // Modules grid: all ten rows when they fit, else as many with a scroll bar.
    const int rowHeight = fm.height() + 6;
    const int headerHeight = ss_modules->horizontalHeader()->sizeHint().height();
    const int rowsRoom = (ss_modules->height() - 2 * ss_modules->frameWidth() - headerHeight) * ty;
    const ModuleGridRows rows = ModuleGridRowsFor(rowsRoom, rowHeight * ty, ty);
    const int h = rows.rowHeight > 0 ? rows.rowHeight / ty : rowHeight;
    for (int r = 1; r <= kLastChainModule; ++r)
        ss_modules->setRowHeight(r, h);
    ss_modules->setVerticalScrollBarPolicy(rows.scrollBar ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    const int mroom =
        ss_modules->width() - 2 * ss_modules->frameWidth() - ss_modules->verticalHeader()->width() -
        (rows.scrollBar ? ss_modules->verticalScrollBar()->sizeHint().width() : 0) - 8;
    const QFontMetrics mf(ss_modules->font());
    const int sample[] = {0,
                          mf.horizontalAdvance(QStringLiteral("   Module Name   ")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          0,
                          mf.horizontalAdvance(QStringLiteral("Coefficient"))};
    int sum = 0;
    for (int s : sample)
        sum += s;
    for (int c = 1; c <= 6; ++c)
        if (c != 5)
            ss_modules->setColWidth(c, sum > 0 ? mroom * sample[c] / sum : 0);
    // Results grid: the row headers 0.6 of the width, the rows sharing the height.
    const int w2 = ss_results->width() - 2 * ss_results->frameWidth() - 2;
    ss_results->setColWidth(0, w2 * 6 / 10);
    const int rh =
        std::max(rowHeight, (ss_results->height() - 2 * ss_results->frameWidth()) / 7 - 1);
    for (int r = 1; r <= 7; ++r)
        ss_results->setRowHeight(r, rh);
}

void SystemModelForm::Form_Load() {
    updatingDisplay_ = true;
    session_.UserEdited = false;
    TakeSystemInput(analysis_);
    session_.CurrentModuleRow = 1;
    session_.CurrentScreen = Screen::SystemModules;
    session_.CurrentModule = 1;
    {
        const QSignalBlocker quiet(cbo_ModuleNumber);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(analysis_));
    }
    {
        const QSignalBlocker quiet(MeasAreaBox);
        session_.ErrorFlag = false;
        FillMeasurementAreaList(session_, settings_, MeasAreaBox);
        session_.ErrorFlag = false;
    }
    RefreshModuleDisplay();
    snapshot_ = TakeModulePanelSnapshot(analysis_, session_.CurrentModule);
    confidenceTextShown_ = ss_results->cellText(4, 1);
    ss_results->setChangeMade(false);
    ss_modules->setChangeMade(false);
    {
        const QSignalBlocker quiet(chk_UseAsMeasReference);
        chk_UseAsMeasReference->setChecked(session_.UseAsMeasReference);
    }
    session_.ErrorFlag = false;
}

void SystemModelForm::RefreshModuleDisplay() {
    updatingDisplay_ = true;
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const std::size_t s = slot(m);
    shownModule_ = m;
    setWindowTitle(session_.AnalysisFileName.isEmpty() ? QStringLiteral("System Model")
                                                       : session_.AnalysisFileName);
    SystemNameBox->setText(analysis_.SystemName);
    {
        const QSignalBlocker quiet(cbo_ModuleName);
        cbo_ModuleName->clear();
        cbo_ModuleName->addItems(ModuleNameEntries(analysis_));
        cbo_ModuleName->setCurrentIndex(m - 1);
        cbo_ModuleName->setEditText(analysis_.SystemModuleTable.ModuleName[s]);
    }
    {
        const QSignalBlocker a(MeasAreaBox), b(OutputUnitsBox), c(OffsetUnitsBox);
        MeasAreaBox->setCurrentIndex(MeasAreaBox->findText(analysis_.ModuleOutputParameter[s]));
        UnitsFillScope scope;
        QString area = analysis_.ModuleOutputParameter[s];
        QString units = analysis_.ModuleOutputUnits[s];
        OutputUnitsBox->clear();
        OffsetUnitsBox->clear();
        if (!area.trimmed().isEmpty() &&
            area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) != 0) {
            FillUnitsCombo(settings_, OutputUnitsBox, area, units);
            area = analysis_.ModuleOutputParameter[s];
            units = analysis_.ModuleUncertaintyUnits[s];
            FillUnitsCombo(settings_, OffsetUnitsBox, area, units);
            // The module's units factor: uncertainty units per output unit.
            if (!analysis_.ModuleOutputUnits[s].trimmed().isEmpty() &&
                !analysis_.ModuleUncertaintyUnits[s].trimmed().isEmpty())
                ApplyUnitsSelection(settings_, analysis_.SystemModuleTable.ModuleOutputValue[s],
                                    analysis_.ModuleOutputUnits[s],
                                    analysis_.ModuleUncertaintyUnits[s], analysis_.ModuleFactor[s],
                                    analysis_.ModuleOutputParameter[s]);
        }
        session_.ErrorFlag = false;
    }
    showEquation(txt_ModuleEquation, analysis_.ModuleEquationRtf[s]);
    ss_data->setColHeaderText(kComponent, ComponentColumnHeader(analysis_.ModuleOutputUnits[s]));
    showParameterRows();
    showIdentification();
    showModuleInput();
    MarkParametersNotInEquation();
    FillParameterPicker(0);
    pnl_CoeffLabel->setText(QStringLiteral("Coefficient Equation"));
    CoefficientEquationBox->clear();
    equationEdited_ = false;
    {
        const QSignalBlocker quiet(chk_SeriesSystem);
        chk_SeriesSystem->setChecked(analysis_.ModuleEditAllowed != 0);
    }
    recomputeModule();
    {
        const QSignalBlocker quiet(cbo_ModuleNumber);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(analysis_));
        cbo_ModuleNumber->setCurrentIndex(m - 1);
    }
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

void SystemModelForm::showModuleInput() {
    const ModuleInputView v =
        ModuleInputViewOf(analysis_, session_, int(slot(session_.CurrentModule)));
    txt_InputVariable->setText(v.variable);
    InputSigmaBox->setText(v.stdUncertainty);
    // Module 1's input is the system input: the bias worksheet sets it.
    InputSigmaBox->setReadOnly(session_.CurrentModule <= 1);
    SigmaCoefficientBox->setText(v.coefficient);
    InputUncertaintyBox->setText(v.component);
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
    showModuleInput();
    showSystemTables();
    if (!updatingDisplay_)
        RefreshStepCheckMarks();
}

void SystemModelForm::showSystemTables() {
    // What was edited in the module shown reaches the modules after it.
    if (session_.AnalysisChanged)
        ShowRefusals(panel_->followFrom(session_.CurrentModule));
    results_ = FillSystemTables(analysis_, total_);
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    {
        const SpreadGrid::CellBatch batch(*ss_modules);
        // Rows past the chain are emptied too, locked as they are: a deleted
        // module leaves no row behind.
        for (std::size_t i = 0; i < std::size_t(kLastChainModule); ++i)
            for (int c = 1; c <= 6; ++c)
                ss_modules->setCellText(
                    int(i) + 1, c,
                    i < results_.modules.size() ? results_.modules[i][std::size_t(c)] : QString());
    }
    const QString texts[] = {
        results_.systemInput, results_.systemOutput,   results_.totalUncertainty,
        results_.confidence,  results_.coverageFactor, results_.degreesOfFreedom,
        results_.limits};
    for (int r = 1; r <= 7; ++r)
        ss_results->setCellText(r, 1, texts[r - 1]);
    // The reports' copy of the total and its limits.
    ShowSystemToleranceLimits(analysis_, results_);
    SelectModuleRow(session_.CurrentModule);
    updatingDisplay_ = was;
}

void SystemModelForm::SelectModuleRow(int row) {
    for (int r = 1; r <= kLastChainModule; ++r)
        for (int c = 1; c <= 6; ++c)
            if (QTableWidgetItem* item = ss_modules->item(r - 1, c - 1))
                item->setBackground(r == row && analysis_.ModuleCount > 0 ? kCurrentModule
                                                                          : QColor(Qt::white));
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
    names.append(txt_InputVariable->text());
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
    MarkInputVariable(txt_InputVariable, marks.last(), absent);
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
    if (NameIsInputVariable(name, txt_InputVariable->text()) &&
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
            FillParameterPicker(row);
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

void SystemModelForm::FillParameterPicker(int selectRow) {
    const int n =
        ::FillParameterPicker(cbo_ParamName, analysis_, session_.CurrentModule, updatingDisplay_);
    pickerIndex_ = -1;
    if (selectRow >= 1 && selectRow <= n)
        cbo_ParamName->setCurrentIndex(selectRow - 1);
}

int SystemModelForm::coefficientRow() const {
    if (session_.CurrentModuleRow == kModuleInputRow)
        return kModuleInputRow;
    const int p = cbo_ParamName->currentIndex();
    return p >= 0 ? p + 1 : 0;
}

void SystemModelForm::ShowCoefficientEquationForRow(int row) {
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    if (row < 1 || row > LastNamedRow(analysis_, m))
        return;
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    showEquation(CoefficientEquationBox, analysis_.ModuleCoefficientEquationRtf.at(m, row));
    updatingDisplay_ = was;
}

void SystemModelForm::showEquation(RichTextBox* box, const QString& stored) {
    ShowModuleEquation(box, stored);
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
        showModuleInput();
        showSystemTables();
    }
    RefreshStepCheckMarks();
    askModuleEquationFile();
}

void SystemModelForm::CoefficientEquationBox_LostFocus() {
    if (updatingDisplay_)
        return;
    const int row = coefficientRow();
    const QString text = takeEquation(CoefficientEquationBox);
    const CoefficientCommit c =
        panel_->commitCoefficientEquation(int(slot(session_.CurrentModule)), row, text);
    ShowRefusals(c.refusals);
    if (!c.stored)
        return;
    session_.AnalysisChanged = true;
    updatingDisplay_ = true;
    if (row == kModuleInputRow)
        SigmaCoefficientBox->setText(c.coefficient);
    else
        ShowCommittedRow(ss_data, kGridViewColumns, row, c.cells);
    showEquation(CoefficientEquationBox, c.boxText);
    updatingDisplay_ = false;
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, int(slot(session_.CurrentModule))));
    showModuleInput();
    showSystemTables();
    askCoefficientEquationFile(row);
}

void SystemModelForm::ss_results_LeaveCell(int row, int column) {
    if (updatingDisplay_ || column != 1)
        return;
    const QString typed = ss_results->cellText(row, 1);
    if (row == 3) {
        if (!EnterSystemTotalUncertainty(analysis_, results_, typed, total_)) {
            MsgBox(QStringLiteral("The total system uncertainty must be a number of zero or more."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Illegal Entry"));
            const bool was = updatingDisplay_;
            updatingDisplay_ = true;
            ss_results->setCellText(3, 1, results_.totalUncertainty);
            updatingDisplay_ = was;
            return;
        }
    } else if (row == 4) {
        QString shown;
        if (!EnterSystemConfidence(analysis_, typed, shown)) {
            MsgBox(QStringLiteral("Must be between 0 and 100"), MsgButtons::OK,
                   MsgIcon::Information, QStringLiteral("Illegal Entry"));
            updatingDisplay_ = true;
            ss_results->setCellText(4, 1, results_.confidence);
            updatingDisplay_ = false;
            return;
        }
        results_.confidence = shown;
        ConfidenceToToleranceLimits(analysis_, results_, total_);
    } else if (row == 5) {
        if (!EnterSystemCoverageFactor(analysis_, typed)) {
            MsgBox(QStringLiteral("Must be greater than zero"), MsgButtons::OK,
                   MsgIcon::Information, QStringLiteral("Illegal Entry"));
            updatingDisplay_ = true;
            ss_results->setCellText(5, 1, results_.coverageFactor);
            updatingDisplay_ = false;
            return;
        }
        results_.coverageFactor = typed.trimmed();
        ToleranceLimitsToConfidence(analysis_, results_, total_);
        ConfidenceToToleranceLimits(analysis_, results_, total_);
        analysis_.SystemConfidence = ControlNumber(results_.confidence);
    } else {
        return;
    }
    session_.AnalysisChanged = true;
    updatingDisplay_ = true;
    ss_results->setCellText(3, 1, results_.totalUncertainty);
    ss_results->setCellText(4, 1, results_.confidence);
    ss_results->setCellText(5, 1, results_.coverageFactor);
    ss_results->setCellText(7, 1, results_.limits);
    updatingDisplay_ = false;
    // The reports' copy of the total and its limits.
    ShowSystemToleranceLimits(analysis_, results_);
}

void SystemModelForm::ss_modules_LeaveCell(int row, int column) {
    if (updatingDisplay_ || column != 6 || row < 1 ||
        row > std::clamp(int(analysis_.ModuleCount), 0, kLastChainModule))
        return;
    const ModuleCoefficientEntry e =
        EnterModuleCoefficient(analysis_, session_, row, ss_modules->cellText(row, 6));
    if (e.refusal) {
        ShowRefusals({*e.refusal});
        // The previous text comes back.
        const bool was = updatingDisplay_;
        updatingDisplay_ = true;
        ss_modules->setCellText(row, 6, results_.modules[std::size_t(row - 1)][6]);
        updatingDisplay_ = was;
        return;
    }
    if (e.seriesEnded) {
        const QSignalBlocker quiet(chk_SeriesSystem);
        chk_SeriesSystem->setChecked(false);
    }
    showSystemTables();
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
