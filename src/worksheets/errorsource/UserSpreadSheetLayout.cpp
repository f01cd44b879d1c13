// The controls of the error-source worksheet in a plain tab layout.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/ErrorSourceWorksheetState.h"
#include "platform/ui/SpreadGrid.h"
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

    auto* header = new QGroupBox(QStringLiteral("Error Source Description"), this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto* hl = new QHBoxLayout(header);
    ParameterNameBox = lineEdit(header, QStringLiteral("ParameterNameBox"));
    hl->addWidget(ParameterNameBox);
    top->addWidget(header);

    auto* refs = new QGroupBox(QStringLiteral("  Reference Values"), this);
    refs->setObjectName(QStringLiteral("Frame3D2"));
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

    auto* results = new QHBoxLayout;
    UncertaintyBox = resultPanel(this, QStringLiteral("UncertaintyBox"));
    DegreesFreedomBox = resultPanel(this, QStringLiteral("DegreesFreedomBox"));
    pnl_Type = resultPanel(this, QStringLiteral("pnl_Type"));
    pnl_Type->setMinimumWidth(60);
    pnl_Type->setAlignment(Qt::AlignCenter);
    results->addWidget(caption(this, QStringLiteral("Combined Uncertainty")));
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
    results->addWidget(caption(this, QStringLiteral("Deg Freedom")));
    results->addWidget(DegreesFreedomBox, 1);
    results->addWidget(caption(this, QStringLiteral("Type")));
    results->addWidget(pnl_Type);
    results->addWidget(infoButton(this, 6));
    top->addLayout(results);
}

QWidget* UserSpreadSheet::buildTypeATab() {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    ss = new SpreadGrid(page);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setMaxCols(1);
    ss->setMaxRows(500);
    ss->setHorizontalHeaderLabels({QStringLiteral("Measurement")});
    ss->horizontalHeader()->setStretchLastSection(true);
    ss->setMinimumWidth(200);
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
    ss_ErrorSources->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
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
