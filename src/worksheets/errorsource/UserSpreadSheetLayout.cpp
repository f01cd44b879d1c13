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

#include "model/Screens.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

QString indexed(const char* name, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

QLineEdit* lineEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(false);
    return l;
}

QLabel* resultPanel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

// A number as typed: digits, one decimal separator, a sign and an exponent.
// Letters and a second separator are refused as they are typed.
void acceptNumbersOnly(QLineEdit* box) {
    static const QRegularExpression number(
        QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*([eE][-+]?[0-9]*)?"));
    box->setValidator(new QRegularExpressionValidator(number, box));
}

}  // namespace

QToolButton* UserSpreadSheet::infoButton(QWidget* parent, int index) {
    auto* b = new QToolButton(parent);
    b->setObjectName(indexed("btnInfo", index));
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Help"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::WhatsThisCursor);
    connect(b, &QToolButton::clicked, this, [this, index] { btnInfo_Click(index); });
    return b;
}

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
    ParameterNameBox = lineEdit(header, QStringLiteral("ParameterNameBox"));
    hl->addWidget(ParameterNameBox);
    top->addWidget(header);

    auto* refs = new QGroupBox(QStringLiteral("  Reference Values"), this);
    refs->setObjectName(QStringLiteral("Frame3D2"));
    Frame3D2 = refs;
    auto* rl = new QGridLayout(refs);
    MeasAreaBox = new QComboBox(refs);
    MeasAreaBox->setObjectName(QStringLiteral("MeasAreaBox"));
    MeasAreaBox->setToolTip(QStringLiteral("Select the measurement area"));
    NominalUnitsBox = new QComboBox(refs);
    NominalUnitsBox->setObjectName(QStringLiteral("NominalUnitsBox"));
    NominalUnitsBox->setToolTip(QStringLiteral("Select the nominal measurement units"));
    OffsetUnitsBox = new QComboBox(refs);
    OffsetUnitsBox->setObjectName(QStringLiteral("OffsetUnitsBox"));
    OffsetUnitsBox->setToolTip(QStringLiteral("Select the units for expressing uncertainty"));
    for (QComboBox* c : {MeasAreaBox, NominalUnitsBox, OffsetUnitsBox})
        c->setMinimumWidth(160);
    rl->addWidget(caption(refs, QStringLiteral("Measurement Area")), 0, 0);
    rl->addWidget(MeasAreaBox, 1, 0);
    rl->addWidget(caption(refs, QStringLiteral("Nominal Units")), 2, 0);
    rl->addWidget(NominalUnitsBox, 3, 0);
    rl->addWidget(caption(refs, QStringLiteral("Uncertainty Units")), 4, 0);
    rl->addWidget(OffsetUnitsBox, 5, 0);
    rl->addWidget(caption(refs, QStringLiteral("Name")), 0, 2);
    rl->addWidget(caption(refs, QStringLiteral("Value")), 0, 3);
    const char* rows[] = {"Nominal", "Ref 1", "Ref 2", "Ref 3"};
    for (int k = 0; k < 4; ++k) {
        pnl_ReferenceName[k] = caption(refs, QString::fromLatin1(rows[k]));
        pnl_ReferenceName[k]->setObjectName(indexed("pnl_ReferenceName", k));
        ReferenceNameBox[k] = lineEdit(refs, indexed("ReferenceNameBox", k));
        ReferenceValueBox[k] = lineEdit(refs, indexed("ReferenceValueBox", k));
        rl->addWidget(pnl_ReferenceName[k], k + 1, 1);
        rl->addWidget(ReferenceNameBox[k], k + 1, 2);
        rl->addWidget(ReferenceValueBox[k], k + 1, 3);
    }
    ReferenceNameBox[3]->setReadOnly(true);
    ReferenceValueBox[3]->setReadOnly(true);
    ReferenceValueBox[3]->setAlignment(Qt::AlignCenter);
    rl->addWidget(infoButton(refs, 3), 0, 4);
    rl->setColumnStretch(2, 2);
    rl->setColumnStretch(3, 2);
    top->addWidget(refs);

    tab_Controls = new QTabWidget(this);
    tab_Controls->setObjectName(QStringLiteral("tab_Controls"));
    tab_Controls->addTab(buildTypeATab(), QStringLiteral("  Type A Uncertainty  "));
    tab_Controls->addTab(buildTypeBTab(), QStringLiteral("  Type B Uncertainty  "));
    tab_Controls->addTab(buildCopyTab(), QStringLiteral("  Copy Error Source  "));
    tab_Controls->addTab(buildImportTab(), QStringLiteral("    Import Analysis Results    "));
    top->addWidget(tab_Controls, 1);

    auto* resultRow = new QFrame(this);
    resultRow->setObjectName(QStringLiteral("pnlResults"));
    auto* results = new QHBoxLayout(resultRow);
    results->setContentsMargins(0, 0, 0, 0);
    UncertaintyBox = resultPanel(this, QStringLiteral("UncertaintyBox"));
    DegreesFreedomBox = resultPanel(this, QStringLiteral("DegreesFreedomBox"));
    pnl_Type = resultPanel(this, QStringLiteral("pnl_Type"));
    pnl_Type->setMinimumWidth(60);
    pnl_Type->setAlignment(Qt::AlignCenter);
    auto* uCaption = caption(this, QStringLiteral("Combined Uncertainty"));
    uCaption->setObjectName(QStringLiteral("Panel3D2"));
    Panel3D2 = uCaption;
    results->addWidget(uCaption);
    results->addWidget(UncertaintyBox, 2);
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
    for (QToolButton* b : {spn_ResolutionUp, spn_ResolutionDown}) {
        b->setFixedSize(18, 11);
        b->setFocusPolicy(Qt::NoFocus);
        spinLayout->addWidget(b);
    }
    results->addWidget(spin);
    results->addWidget(infoButton(this, 5));
    auto* dofCaption = caption(this, QStringLiteral("Deg Freedom"));
    dofCaption->setObjectName(QStringLiteral("Panel3D3"));
    results->addWidget(dofCaption);
    results->addWidget(DegreesFreedomBox, 1);
    auto* typeCaption = caption(this, QStringLiteral("Type"));
    typeCaption->setObjectName(QStringLiteral("SSPanel3"));
    results->addWidget(typeCaption);
    results->addWidget(pnl_Type);
    results->addWidget(infoButton(this, 6));
    top->addWidget(resultRow);
}

QWidget* UserSpreadSheet::buildTypeATab() {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    ss = new SpreadGrid(page);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setEnterMovesDown(true);
    ss->setMaxCols(1);
    ss->setMaxRows(500);
    ss->setHorizontalHeaderLabels({QStringLiteral("Measurement")});
    ss->horizontalHeader()->setStretchLastSection(true);
    ss->setMinimumWidth(200);
    ss->setMinimumHeight(150);
    left->addWidget(ss, 1);
    MeasOption[0] = new QRadioButton(QStringLiteral("&Measured Values"), page);
    MeasOption[1] = new QRadioButton(QStringLiteral("Deviations from Nominal"), page);
    for (int i = 0; i < 2; ++i) {
        MeasOption[i]->setObjectName(indexed("MeasOption", i));
        left->addWidget(MeasOption[i]);
    }
    left->addWidget(infoButton(page, 1), 0, Qt::AlignLeft);
    l->addLayout(left, 1);

    auto* frame = new QGroupBox(QStringLiteral("Sample Analysis Results"), page);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* label;
    } boxes[] = {
        {&MeanValueBox, "MeanValueBox", "Mean Value"},
        {&MeanOffsetBox, "MeanOffsetBox", "Mean Deviation"},
        {&SampleSizeBox, "SampleSizeBox", "Sample Size"},
        {&SampleConfidenceBox, "SampleConfidenceBox", "Confidence Level (%)"},
        {&StdDeviationBox, "StdDeviationBox", "Standard Uncertainty"},
        {&tStatisticBox, "tStatisticBox", "Coverage Factor"},
        {&ExpandedUncertaintyBox, "ExpandedUncertaintyBox", "Expanded Uncertainty"},
        {&CorrectionFactorBox, "CorrectionFactorBox", "Mean Correction"},
        {&txt_SampledMeanSigma, "txt_SampledMeanSigma", "Std Uncertainty of the Mean"},
    };
    int row = 0;
    for (const Box& b : boxes) {
        *b.box = lineEdit(frame, QString::fromLatin1(b.name));
        g->addWidget(caption(frame, QString::fromLatin1(b.label)), row, 0);
        g->addWidget(*b.box, row, 1);
        ++row;
    }
    MeanOffsetBox->setReadOnly(true);
    txt_SampledMeanSigma->setReadOnly(true);
    acceptNumbersOnly(SampleConfidenceBox);
    chk_UseMeanValue = new QCheckBox(QStringLiteral("Use Mean Value Uncertainty"), frame);
    chk_UseMeanValue->setObjectName(QStringLiteral("chk_UseMeanValue"));
    g->addWidget(chk_UseMeanValue, row, 0, 1, 2);
    g->addWidget(infoButton(frame, 2), row, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    l->addWidget(frame, 2);
    return page;
}

QWidget* UserSpreadSheet::buildTypeBTab() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    auto* upper = new QHBoxLayout;

    auto* unc = new QGroupBox(QStringLiteral("Standard Uncertainty"), page);
    unc->setObjectName(QStringLiteral("frm_Uncertainty"));
    auto* ug = new QGridLayout(unc);
    cbo_Distribution = new QComboBox(unc);
    cbo_Distribution->setObjectName(QStringLiteral("cbo_Distribution"));
    ConfidenceLevelBox = lineEdit(unc, QStringLiteral("ConfidenceLevelBox"));
    txt_CoverageFactor = lineEdit(unc, QStringLiteral("txt_CoverageFactor"));
    BiasUncertaintyBox = lineEdit(unc, QStringLiteral("BiasUncertaintyBox"));
    BiasUncertaintyBox->setReadOnly(true);
    txt_DegFreedom = lineEdit(unc, QStringLiteral("txt_DegFreedom"));
    cmd_DegFreedom = new QPushButton(QStringLiteral("    Degrees of Freedom"), unc);
    cmd_DegFreedom->setObjectName(QStringLiteral("cmd_DegFreedom"));
    connect(cmd_DegFreedom, &QPushButton::clicked, this, [this] { cmd_DegFreedom_Click(); });
    acceptNumbersOnly(ConfidenceLevelBox);
    acceptNumbersOnly(txt_CoverageFactor);
    ug->addWidget(caption(unc, QStringLiteral("Error Distribution")), 0, 0);
    ug->addWidget(cbo_Distribution, 0, 1);
    ug->addWidget(caption(unc, QStringLiteral("Confidence\nLevel")), 1, 0);
    ug->addWidget(ConfidenceLevelBox, 1, 1);
    ug->addWidget(caption(unc, QStringLiteral("Coverage\nFactor")), 2, 0);
    ug->addWidget(txt_CoverageFactor, 2, 1);
    ug->addWidget(caption(unc, QStringLiteral("Standard Uncertainty")), 3, 0);
    ug->addWidget(BiasUncertaintyBox, 3, 1);
    ug->addWidget(cmd_DegFreedom, 4, 0);
    ug->addWidget(txt_DegFreedom, 4, 1);
    upper->addWidget(unc, 1);

    auto* combination = new QGroupBox(QStringLiteral("Spec Combination"), page);
    combination->setObjectName(QStringLiteral("frm_SpecCombo"));
    auto* sl = new QVBoxLayout(combination);
    opt_SpecCombo[0] = new QRadioButton(QStringLiteral("Linear"), combination);
    opt_SpecCombo[1] = new QRadioButton(QStringLiteral("RSS"), combination);
    for (int i = 0; i < 2; ++i) {
        opt_SpecCombo[i]->setObjectName(indexed("opt_SpecCombo", i));
        sl->addWidget(opt_SpecCombo[i]);
    }
    sl->addStretch();
    upper->addWidget(combination);
    l->addLayout(upper);

    auto* limits = new QGroupBox(
        QStringLiteral("\u00B1 Error Containment Limits (Expanded Uncertainty)"), page);
    limits->setObjectName(QStringLiteral("frm_Limits"));
    auto* lg = new QGridLayout(limits);
    FixedBox = lineEdit(limits, QStringLiteral("FixedBox"));
    PctNominalBox = lineEdit(limits, QStringLiteral("PctNominalBox"));
    PctRef1Box = lineEdit(limits, QStringLiteral("PctRef1Box"));
    PctRef2Box = lineEdit(limits, QStringLiteral("PctRef2Box"));
    txt_PctSampleMean = lineEdit(limits, QStringLiteral("txt_PctSampleMean"));
    const std::array<QLineEdit*, 5> terms{FixedBox, PctNominalBox, PctRef1Box, PctRef2Box,
                                          txt_PctSampleMean};
    const char* labels[] = {"Fixed Limit", "of Nominal", "of Ref 1", "of Ref 2", "of Ref 3"};
    const char* options[] = {"NominalOptionButton", "Ref1OptionButton", "Ref2OptionButton",
                             "opt_SampleMean"};
    for (int c = 0; c < 5; ++c) {
        acceptNumbersOnly(terms[c]);
        lg->addWidget(caption(limits, QString::fromLatin1(labels[c])), 0, 2 * c);
        lg->addWidget(terms[c], 1, 2 * c);
        if (c < 4) {
            auto* plus = caption(limits, QStringLiteral("+"));
            plus->setObjectName(indexed("Lbl_SpecComboSymbol", c + 1));
            specComboSymbols_[std::size_t(c)] = plus;
            lg->addWidget(plus, 1, 2 * c + 1);
        }
        if (c > 0) {
            auto* box = new QWidget(limits);
            auto* ol = new QHBoxLayout(box);
            ol->setContentsMargins(0, 0, 0, 0);
            for (int i = 0; i < 2; ++i) {
                auto*& b = percentOptions[c - 1][i];
                b = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), box);
                b->setObjectName(indexed(options[c - 1], i));
                ol->addWidget(b);
            }
            lg->addWidget(box, 2, 2 * c);
        }
    }
    ErrorLimitBox = resultPanel(limits, QStringLiteral("ErrorLimitBox"));
    lbl_LimitUnits = caption(limits, QString());
    lbl_LimitUnits->setObjectName(QStringLiteral("lbl_LimitUnits"));
    lg->addWidget(caption(limits, QStringLiteral("\u00B1 Limits")), 3, 0);
    lg->addWidget(ErrorLimitBox, 3, 2, 1, 4);
    lg->addWidget(lbl_LimitUnits, 3, 6);
    lg->addWidget(infoButton(limits, 4), 3, 8, Qt::AlignRight);
    l->addWidget(limits);
    l->addStretch();
    return page;
}

QWidget* UserSpreadSheet::buildCopyTab() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    ss_ErrorSources = new SpreadGrid(page);
    ss_ErrorSources->setObjectName(QStringLiteral("ss_ErrorSources"));
    ss_ErrorSources->setMaxCols(6);
    ss_ErrorSources->setMaxRows(30);
    ss_ErrorSources->setHorizontalHeaderLabels(
        {QStringLiteral("Index"), QStringLiteral("Description"), QStringLiteral("Variable"),
         QStringLiteral("Measurement\nArea"), QStringLiteral("Adjusted\nMean Value"),
         QStringLiteral("Standard\nUncertainty")});
    // The index is narrow, the description takes what the others leave: the
    // list never scrolls sideways.
    QHeaderView* h = ss_ErrorSources->horizontalHeader();
    h->setMinimumSectionSize(40);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    ss_ErrorSources->setColumnWidth(0, 52);
    for (int c = 2; c < 6; ++c)
        ss_ErrorSources->setColumnWidth(c, 132);
    ss_ErrorSources->setMinimumHeight(150);
    ss_ErrorSources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss_ErrorSources->setSelectionMode(QAbstractItemView::NoSelection);
    ss_ErrorSources->viewport()->setCursor(Qt::ArrowCursor);
    connect(ss_ErrorSources, &QTableWidget::cellClicked, this,
            [this](int row, int) { ss_ErrorSources_Click(row + 1); });
    l->addWidget(ss_ErrorSources, 1);
    auto* row = new QHBoxLayout;
    pnl_SysModule = new QFrame(page);
    pnl_SysModule->setObjectName(QStringLiteral("pnl_SysModule"));
    auto* ml = new QHBoxLayout(pnl_SysModule);
    ml->setContentsMargins(0, 0, 0, 0);
    Lbl_SysModule = caption(pnl_SysModule, QStringLiteral("System Module"));
    Lbl_SysModule->setObjectName(QStringLiteral("Lbl_SysModule"));
    cbo_SysModule = new QComboBox(pnl_SysModule);
    cbo_SysModule->setObjectName(QStringLiteral("cbo_SysModule"));
    cbo_SysModule->setMinimumWidth(200);
    ml->addWidget(Lbl_SysModule);
    ml->addWidget(cbo_SysModule);
    row->addWidget(pnl_SysModule);
    row->addStretch();
    row->addWidget(infoButton(page, 0));
    cmd_ImportError = new QPushButton(QStringLiteral("  Copy Selected Error Source"), page);
    cmd_ImportError->setObjectName(QStringLiteral("cmd_ImportError"));
    connect(cmd_ImportError, &QPushButton::clicked, this, [this] { cmd_ImportError_Click(); });
    connect(cbo_SysModule, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            FillErrorSourceList();
    });
    row->addWidget(cmd_ImportError);
    l->addLayout(row);
    return page;
}

QWidget* UserSpreadSheet::buildImportTab() {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    auto* results = new QGroupBox(QStringLiteral("Imported Analysis Results"), page);
    results->setObjectName(QStringLiteral("Frame2"));
    auto* rg = new QGridLayout(results);
    auto* subject = new QGroupBox(QStringLiteral("Subject Parameter"), page);
    subject->setObjectName(QStringLiteral("Frame3"));
    auto* sg = new QGridLayout(subject);
    for (int k = 0; k < 19; ++k) {
        pnl_Import[k] = resultPanel(page, indexed("pnl_Import", k));
        pnl_Import[k]->setMinimumWidth(100);
        pnl_Import[k]->hide();
    }
    struct Panel {
        int index;
        const char* label;
    };
    const Panel left[] = {{0, "Nominal Value"},        {1, "Estimated Value"},
                          {17, "Analysis Type"},       {4, "Standard Uncertainty"},
                          {3, "Confidence Level (%)"}, {6, "Expanded Uncertainty"},
                          {2, "Degrees of Freedom"},   {7, "Error Distribution"}};
    const Panel right[] = {{9, "Manufacturer"},  {18, "Model Number"},     {13, "Parameter Name"},
                           {14, "Qualifier 1"},  {15, "Qualifier 2"},      {11, "Meas Area"},
                           {5, "Nominal Units"}, {16, "Uncertainty Units"}};
    int r = 0;
    for (const Panel& p : left) {
        pnl_Import[p.index]->setParent(results);
        pnl_Import[p.index]->show();
        rg->addWidget(caption(results, QString::fromLatin1(p.label)), r, 0);
        rg->addWidget(pnl_Import[p.index], r++, 1);
    }
    r = 0;
    for (const Panel& p : right) {
        pnl_Import[p.index]->setParent(subject);
        pnl_Import[p.index]->show();
        sg->addWidget(caption(subject, QString::fromLatin1(p.label)), r, 0);
        sg->addWidget(pnl_Import[p.index], r++, 1);
    }
    rg->setColumnStretch(1, 1);
    sg->setColumnStretch(1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(results);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(caption(page, QStringLiteral("Analysis File")));
    txt_AnalysisFile = lineEdit(page, QStringLiteral("txt_AnalysisFile"));
    txt_AnalysisFile->setReadOnly(true);
    fileRow->addWidget(txt_AnalysisFile, 1);
    cmd_Browse = new QPushButton(QStringLiteral("   Browse"), page);
    cmd_Browse->setObjectName(QStringLiteral("cmd_Browse"));
    connect(cmd_Browse, &QPushButton::clicked, this, [this] { cmd_Browse_Click(); });
    fileRow->addWidget(cmd_Browse);
    side->addLayout(fileRow);
    chk_UseImported = new QCheckBox(QStringLiteral("Use Imported Data in Analysis"), page);
    chk_UseImported->setObjectName(QStringLiteral("chk_UseImported"));
    chk_ClearImported = new QCheckBox(QStringLiteral("Clear Data"), page);
    chk_ClearImported->setObjectName(QStringLiteral("chk_ClearImported"));
    chk_UseImported->setEnabled(false);
    chk_ClearImported->setEnabled(false);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chk_UseImported);
    checks->addWidget(chk_ClearImported);
    checks->addStretch();
    checks->addWidget(infoButton(page, 7));
    side->addLayout(checks);
    l->addLayout(side, 1);
    l->addWidget(subject, 1);
    return page;
}

// ---- toolbar ----

void UserSpreadSheet::BuildToolbar() {
    const auto run = [this](const char* key) {
        return [this, key] { tb_ButtonClick(QString::fromLatin1(key)); };
    };
    // Insert Row and Delete Row are live while the sample grid has the focus.
    const bool rows = gridHasFocus_;
    ClearWorksheetToolbar(tb);
    BuildWorksheetToolbar(
        tb,
        {{"OK", "OK", run("OK")},
         {"cancel", "Cancel", run("cancel")},
         {nullptr, nullptr, {}},
         {"newBlue", "New Error Source", run("newBlue")},
         {"openBlue", "Open Error Source", run("openBlue")},
         {"saveBlue", "Save", run("saveBlue")},
         {"saveAsBlue", "Save As", run("saveAsBlue")},
         {"print", "Print", run("print")},
         {"preview", "Preview", run("preview")},
         {nullptr, nullptr, {}},
         {"undo", "Undo", run("undo")},
         {"cutBlue", "Cut", run("cutBlue")},
         {"copyBlue", "Copy", run("copyBlue")},
         {"pasteBlue", "Paste", run("pasteBlue")},
         {"deleteRed", "Delete", run("deleteRed")},
         rows ? WorksheetToolbarEntry{"deleteRow", "Delete Row", run("deleteRow")}
              : WorksheetToolbarEntry{"deleteRowDisabled", "Delete Row", run("deleteRowDisabled")},
         rows ? WorksheetToolbarEntry{"insertRow", "Insert Row", run("insertRow")}
              : WorksheetToolbarEntry{"insertRowDisabled", "Insert Row", run("insertRowDisabled")},
         {"units", "Update Units", run("units")},
         {"histogram", "Statistics / Normality Test", run("histogram")},
         {"nSize", "Sample Size Evaluator", run("nSize")},
         {nullptr, nullptr, {}},
         {"run", "Run External Application", run("run")},
         {"spreadsheet", "Run Spreadsheet", run("spreadsheet")},
         {"calculator", "Run Calculator", run("calculator")},
         {nullptr, nullptr, {}},
         {"help", "Help", run("help")}});
    // The toolbar's buttons never take the focus from the box being edited.
    for (QToolButton* b : tb->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    QApplication::sendPostedEvents(tb, QEvent::LayoutRequest);
}

void UserSpreadSheet::tb_ButtonClick(const QString& key) {
    static const std::pair<const char*, int> files[] = {{"newBlue", 0},  {"openBlue", 1},
                                                        {"saveBlue", 3}, {"saveAsBlue", 4},
                                                        {"print", 6},    {"preview", 7}};
    static const std::pair<const char*, int> edits[] = {
        {"cutBlue", 1},   {"copyBlue", 2},  {"pasteBlue", 3}, {"deleteRed", 4},
        {"insertRow", 6}, {"deleteRow", 7}, {"units", 9}};
    static const std::pair<const char*, int> runs[] = {
        {"run", 0}, {"spreadsheet", 1}, {"calculator", 2}};
    if (key == QLatin1String("OK") || key == QLatin1String("cancel")) {
        mnu_Exit_Click(key == QLatin1String("OK") ? 0 : 1);
        return;
    }
    for (const auto& [k, i] : files)
        if (key == QLatin1String(k)) {
            mnu_File_Action_Click(i);
            return;
        }
    for (const auto& [k, i] : edits)
        if (key == QLatin1String(k)) {
            mnu_Edit_Click(i);
            return;
        }
    for (const auto& [k, i] : runs)
        if (key == QLatin1String(k)) {
            mnu_Run_Action_Click(i);
            return;
        }
    if (key == QLatin1String("undo"))
        mnu_Edit_Undo_Click();
    else if (key == QLatin1String("histogram"))
        mnu_Stats_NormTest_Click();
    else if (key == QLatin1String("nSize"))
        mnu_Stats_SampleSize_Click();
    else if (key == QLatin1String("help"))
        mnu_Help_Click();
    // "deleteRowDisabled", "insertRowDisabled" and any other key do nothing.
}

// ---- tabs and grids ----

void UserSpreadSheet::tab_Controls_Change() {
    if (auto* stats = menuBar->findChild<QMenu*>(QStringLiteral("mnu_Statistics")))
        stats->menuAction()->setEnabled(tab_Controls->currentIndex() == 0);
}

void UserSpreadSheet::ss_FocusChanged(bool in) {
    if (gridHasFocus_ == in)
        return;
    gridHasFocus_ = in;
    for (int i : {6, 7, 8})
        if (mnu_Edit[i])
            mnu_Edit[i]->setVisible(in);
    BuildToolbar();
    // Typed results of a source without a sample stay as they are.
    if (!in && !Loading && !SuppressEvents && gridHasValues())
        ComputeSampleStatistics();
}

void UserSpreadSheet::ss_ErrorSources_Click(int row) {
    SpreadGrid* g = ss_ErrorSources;
    const auto item = [g](int r, int c) {
        QTableWidgetItem* it = g->item(r - 1, c - 1);
        if (!it) {
            it = new QTableWidgetItem;
            g->setItem(r - 1, c - 1, it);
        }
        return it;
    };
    const int last = g->MaxCols();
    if (SelectedListRow > 0 && SelectedListRow <= g->MaxRows()) {
        for (int c = 1; c <= last; ++c) {
            item(SelectedListRow, c)->setBackground(SelectedListRowColour);
            item(SelectedListRow, c)->setForeground(Qt::black);
        }
    }
    if (row < 1 || row > g->MaxRows())
        return;
    SelectedListRow = row;
    const QBrush before = item(row, 1)->background();
    SelectedListRowColour =
        before.style() == Qt::NoBrush ? g->palette().color(QPalette::Base) : before.color();
    for (int c = 1; c <= last; ++c) {
        item(row, c)->setBackground(Qt::black);
        item(row, c)->setForeground(Qt::white);
    }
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
    int h = layout() ? layout()->sizeHint().height() : height();
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const int frame = frameGeometry().height() - geometry().height();
        h = std::min(h, screen->availableGeometry().height() - std::max(frame, 0));
    }
    h = std::max(h, minimumSizeHint().height());
    resize(width(), h);
}

void UserSpreadSheet::ArrangeControls() {
    FitFormToScreen(session_, this);
    SizeSpreadsheet(session_, ss);
    SizeSpreadsheet(session_, ss_ErrorSources);
}
