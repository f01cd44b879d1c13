#include "worksheets/operator/OperatorAnalysisWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/InfinityWords.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateIdentification.h"
#include "document/AnalysisDocument.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "reports/ReportNotes.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/ComputationFlags.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/FullFormDisplay.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/correlation/CorrelationOpening.h"

namespace {

QPointer<OperatorAnalysisWorksheet>& openSheet() {
    static QPointer<OperatorAnalysisWorksheet> sheet;
    return sheet;
}

const QString kFullFormKey = QStringLiteral("Operator");
const QString kGuideTopic = QStringLiteral("Estimating Operator Bias Uncertainty");
constexpr int kHelpOperatorBias = 145;
constexpr int kHelpProcedureSteps = 706;

bool isDigitKey(const QKeyEvent& e) {
    return e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete ||
           (!e.text().isEmpty() && e.text().at(0).isDigit());
}

bool isTypingKey(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete)
        return true;
    return !e.text().isEmpty() && e.text().at(0).isPrint();
}

}  // namespace

OperatorAnalysisWorksheet* OperatorAnalysisWorksheet::instance() {
    return openSheet();
}

void OperatorAnalysisWorksheet::tell(const OperatorTold& told) {
    if (told.failed)
        session_.ErrorFlag = *told.failed;
    ShowRefusals(told.refusals);
}

OperatorAnalysisWorksheet::OperatorAnalysisWorksheet(const StateGroups& groups,
                                                     OperatorMainTable mainTable, QWidget* parent)
    : QMainWindow(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      mainTable_(std::move(mainTable)) {
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    buildMenus();
    BuildToolbar();
    for (int c = 0; c < 2; ++c) {
        for (QLineEdit* e : {FixedBox[c], PctResolutionBox[c], ConfidenceLevelBox[c],
                             txt_CoverageFactor[c], txt_DegFreedom[c], txt_Uncertainty[c]})
            e->installEventFilter(this);
        connect(txt_DegFreedom[c], &QLineEdit::textEdited, this, [this, c](const QString& t) {
            if (!isInfinitySignText(t) && DegreesOfFreedomTextIsInfinite(t)) {
                txt_DegFreedom[c]->setText(infinityWord(InfinityWord::Sign));
                txt_DegFreedom[c]->selectAll();
            }
        });
        connect(CmdSampleSize[c], &QPushButton::clicked, this,
                [this, c] { CmdSampleSize_Click(c); });
        connect(chk_ComboOption[c], &QCheckBox::clicked, this,
                [this, c] { chk_ComboOption_Click(c); });
        auto& opts = c == 0 ? opt_SUResolution : opt_MTEResolution;
        for (int i = 0; i < 2; ++i)
            connect(opts[i], &QRadioButton::clicked, this,
                    [this, c, i] { opt_Resolution_Click(c, i); });
    }
    CorrelationBox->installEventFilter(this);
    connect(CorrelationBox, &QLineEdit::textEdited, this, [this] { CorrelationBox_Change(); });
    connect(cmd_Notes, &ProcedureCommand::clicked, this, [this] { mnu_Notes_Click(); });
    connect(cmd_Print, &ProcedureCommand::clicked, this, [this] { mnu_Print_Option_Click(0); });
    connect(stepColumn, &ProcedureStepColumn::stepClicked, this,
            [this](int i) { pnl_Step_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(btn_Info[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { btn_Info_Click(i); });
    connect(idx, &QTabWidget::currentChanged, this, [this] { ShowProcedureText(); });
    connect(txt_Procedure, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        const int k = url.fragment().toInt(&ok);
        if (ok && k >= 0 && k < procedureLinks_.size())
            txt_Procedure_LinkClicked(procedureLinks_[k]);
    });
    Form_Load();
    // The preview window builds an export of the operator report from what
    // this window shows.
    setOperatorReportViewSource([this] { return reportView(); });
}

OperatorAnalysisWorksheet::~OperatorAnalysisWorksheet() {
    setOperatorReportViewSource({});
    if (openSheet() == this)
        setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet, {});
}

// ---- loading ----

void OperatorAnalysisWorksheet::Form_Load() {
    // The row that opened the worksheet; another worksheet opened meanwhile
    // may change CurrentErrorSource.
    row_ = session_.CurrentErrorSource >= 0 && session_.CurrentErrorSource <= 11
               ? session_.CurrentErrorSource
               : FormCommand::OperatorBias;
    snapshot_.distribution = session_.TemplateParameter.Distribution;
    for (int c = 0; c < 2; ++c)
        m_.CoverageFactorEntered[std::size_t(c)] =
            session_.OperatorCoverageFactorEntered[std::size_t(c)];
    const bool shown = FullFormDisplayShown(kFullFormKey);
    loading_ = true;
    // Every recomputation of the total refreshes the step marks.
    m_.TotalComputed = [this] { RefreshStepCheckMarks(); };
    const OperatorTold loaded = m_.Load(analysis_, session_);
    // Nothing was typed yet: the load's own computations leave no edit behind.
    session_.UserEdited = false;
    for (int c = 0; c < 2; ++c) {
        auto& opts = c == 0 ? opt_SUResolution : opt_MTEResolution;
        QSignalBlocker b0(opts[0]), b1(opts[1]), b2(chk_ComboOption[std::size_t(c)]);
        opts[OperatorColumnResolutionUnit(analysis_, c) != 0 ? 1 : 0]->setChecked(true);
        chk_ComboOption[std::size_t(c)]->setChecked(OperatorColumnIncluded(analysis_, c));
    }
    showModel();
    tell(loaded);
    textAtFocus_ = CorrelationBox->text();
    RefreshStepCheckMarks();
    ShowProcedureText();

    // What the change check compares and Cancel puts back.
    Snapshot& s = snapshot_;
    s.correlationText = CorrelationBox->text();
    s.correlation = analysis_.operatorWorksheet.OperatorCorrelation;
    s.included = {0, analysis_.operatorWorksheet.OperatorSourceIncluded[1],
                  analysis_.operatorWorksheet.OperatorSourceIncluded[2]};
    for (int c = 0; c < 2; ++c) {
        s.fixed[c] = FixedBox[c]->text();
        s.pct[c] = PctResolutionBox[c]->text();
        s.confidence[c] = ConfidenceLevelBox[c]->text();
        s.ppm[c] = (c == 0 ? opt_SUResolution : opt_MTEResolution)[1]->isChecked();
        s.typeB[c] = OperatorColumnTypeBFlag(analysis_, c);
        s.dof[c] = OperatorColumnDegFreedom(analysis_, c);
        s.uncertainty[c] = OperatorColumnUncertainty(analysis_, c);
    }
    s.settings = analysis_.operatorWorksheet.OperatorDofCalcSettings;
    for (DofCalcSettings& d : s.settings)
        d.SampleSize = std::round(d.SampleSize);
    s.totalLimits = analysis_.operatorWorksheet.OperatorTotalLimits;
    s.totalConfidence = analysis_.operatorWorksheet.OperatorTotalConfidence;
    s.totalUncertainty = analysis_.operatorWorksheet.OperatorTotalUncertainty;
    s.notesSelected = session_.ReportNotesSelected[9];

    for (int c = 0; c < 2; ++c)
        SetWindowStyle(txt_DegFreedom[c]);
    showNotesMarker();

    // The widths with and without the procedure panel.
    adjustSize();
    const int wide = std::max(sizeHint().width(), width());
    narrowWidth_ = wide - pnl_Procedure->width() - centralWidget()->layout()->spacing();
    resize(wide, sizeHint().height());
    applyProcedurePanel(shown);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center().x() - width() / 2, std::max(r.top(), r.center().y() - height() / 2));
    }
    loading_ = false;
}

void OperatorAnalysisWorksheet::applyProcedurePanel(bool shown) {
    pnl_Procedure->setVisible(shown);
    mnu_View->setText(shown ? QStringLiteral("&Hide Procedure")
                            : QStringLiteral("&View Procedure"));
    mnu_Print_Procedure->setEnabled(shown);
    mnu_Procedure_Preview->setEnabled(shown);
    const int w = shown
                      ? narrowWidth_ + pnl_Procedure->width() + centralWidget()->layout()->spacing()
                      : narrowWidth_;
    setMinimumWidth(0);
    resize(w, height());
}

void OperatorAnalysisWorksheet::setBox(QLineEdit* box, const QString& text) {
    if (box->text() != text) {
        QSignalBlocker block(box);
        box->setText(text);
    }
}

void OperatorAnalysisWorksheet::showModel() {
    for (int c = 0; c < 2; ++c) {
        const OperatorColumnBoxes& b = m_.box[std::size_t(c)];
        pnl_ParameterName[c]->setText(b.parameterName);
        NominalBox[c]->setText(b.nominal);
        SpecTypeBox[c]->setText(b.specType);
        ResolutionBox[c]->setText(b.resolution);
        FixedUnitsBox[c]->setText(b.fixedUnits);
        UncertaintyUnitsBox[c]->setText(b.uncertaintyUnits);
        setBox(FixedBox[c], b.fixed);
        setBox(PctResolutionBox[c], b.pctResolution);
        setBox(ConfidenceLevelBox[c], b.confidence);
        setBox(txt_CoverageFactor[c], b.coverageFactor);
        setBox(txt_DegFreedom[c], b.degFreedom);
        setBox(txt_Uncertainty[c], b.uncertainty);
    }
    SUUncertaintyBox->setText(m_.box[0].panel);
    MTEUncertaintyBox->setText(m_.box[1].panel);
    UncertaintyBox->setText(m_.TotalPanel);
    SampleSizeBox->setText(m_.TotalDegFreedomPanel);
    setBox(CorrelationBox, m_.Correlation);
}

void OperatorAnalysisWorksheet::takeBoxTexts() {
    for (int c = 0; c < 2; ++c) {
        OperatorColumnBoxes& b = m_.box[std::size_t(c)];
        b.fixed = FixedBox[c]->text();
        b.pctResolution = PctResolutionBox[c]->text();
        b.confidence = ConfidenceLevelBox[c]->text();
        b.coverageFactor = txt_CoverageFactor[c]->text();
        b.degFreedom = txt_DegFreedom[c]->text();
        b.uncertainty = txt_Uncertainty[c]->text();
    }
    m_.Correlation = CorrelationBox->text();
}

void OperatorAnalysisWorksheet::showNotesMarker() {
    const bool notes = NotesHaveText(analysis_.notes.OperatorNotes);
    mnu_Notes->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    QAction* include = mnu_Print_Option[2];
    include->setEnabled(notes);
    include->setChecked(notes && session_.ReportNotesSelected[9] != 0);
    if (!notes)
        session_.ReportNotesSelected[9] = 0;
}

void OperatorAnalysisWorksheet::recomputeMainTotal() {
    if (mainTable_.recombineTotal)
        mainTable_.recombineTotal();
    else
        flaggedCombinedUncertainty(analysis_, session_, settings_);
}

// ---- the entry boxes ----

int OperatorAnalysisWorksheet::columnOf(QObject* box) const {
    for (int c = 0; c < 2; ++c) {
        for (QLineEdit* e : {FixedBox[c], PctResolutionBox[c], ConfidenceLevelBox[c],
                             txt_CoverageFactor[c], txt_DegFreedom[c], txt_Uncertainty[c]})
            if (e == box)
                return c;
    }
    return -1;
}

bool OperatorAnalysisWorksheet::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            boxGotFocus(box);
            break;
        case QEvent::FocusOut:
            boxLostFocus(box);
            break;
        case QEvent::KeyPress:
            if (boxKeyPress(box, static_cast<QKeyEvent&>(*event)))
                return true;
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool OperatorAnalysisWorksheet::boxKeyPress(QLineEdit* box, const QKeyEvent& k) {
    if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) {
        // Enter runs the leaving rule and the focus stays in the box.
        boxLostFocus(box);
        boxGotFocus(box);
        return true;
    }
    const int c = columnOf(box);
    const std::size_t i = std::size_t(std::max(c, 0));
    if (box == CorrelationBox) {
        if (isTypingKey(k))
            session_.UserEdited = true;
    } else if (box == FixedBox[i] && isDigitKey(k)) {
        m_.LimitsEntered[i] = true;
        session_.UserEdited = true;
    } else if (box == PctResolutionBox[i] && isDigitKey(k)) {
        session_.UserEdited = true;
    } else if (box == ConfidenceLevelBox[i] && isTypingKey(k)) {
        session_.UserEdited = true;
        m_.CoverageFactorEntered[i] = false;
    } else if (box == txt_CoverageFactor[i] && isTypingKey(k)) {
        session_.UserEdited = true;
        m_.CoverageFactorEntered[i] = true;
    } else if (box == txt_DegFreedom[i] && isTypingKey(k)) {
        session_.UserEdited = true;
        m_.CalculatorUsed = false;
    } else if (box == txt_Uncertainty[i] && isDigitKey(k)) {
        m_.LimitsEntered[i] = false;
        session_.UserEdited = true;
    }
    return false;
}

void OperatorAnalysisWorksheet::boxGotFocus(QLineEdit* box) {
    focusBox_ = box;
    textAtFocus_ = box->text();
    limitsEnteredAtFocus_ = m_.LimitsEntered;
    coverageEnteredAtFocus_ = m_.CoverageFactorEntered;
    calculatorUsedAtFocus_ = m_.CalculatorUsed;
    SelectAllText(box);
}

bool OperatorAnalysisWorksheet::refuseNotNumber(QLineEdit* box) {
    const QString text = box->text();
    if (text == textAtFocus_)
        return false;
    const TypedNumber typed = ReadTypedNumber(text);
    // A negative limit or uncertainty would be stored as it is while the
    // total takes its size: the column panel and the total would disagree.
    const std::size_t c = std::size_t(std::max(columnOf(box), 0));
    const bool mustNotBeNegative = box == FixedBox[c] || box == PctResolutionBox[c] ||
                                   box == txt_Uncertainty[c] || box == txt_CoverageFactor[c];
    const bool negative = typed.isNumber() && typed.value < 0.0 && mustNotBeNegative;
    if (typed.isNumber() && !negative)
        return false;
    // The earlier text first: whatever runs while the message is up reads it.
    setBox(box, textAtFocus_);
    m_.LimitsEntered = limitsEnteredAtFocus_;
    m_.CoverageFactorEntered = coverageEnteredAtFocus_;
    m_.CalculatorUsed = calculatorUsedAtFocus_;
    session_.UserEdited = false;
    if (negative)
        MsgBox(kNegativeEntryText, MsgButtons::OK, MsgIcon::Information, kInvalidInputTitle);
    else
        MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
    return true;
}

void OperatorAnalysisWorksheet::boxLostFocus(QLineEdit* box) {
    if (focusBox_ != box)
        return;
    focusBox_ = nullptr;
    const int c = columnOf(box);
    const std::size_t i = std::size_t(std::max(c, 0));
    if (box != txt_DegFreedom[i] && refuseNotNumber(box))
        return;
    takeBoxTexts();
    if (box == CorrelationBox) {
        if (session_.UserEdited) {
            session_.UserEdited = false;
            recomputeMainTotal();
        }
        return;
    }
    OperatorTold told;
    if (box == FixedBox[i])
        told = m_.FixedBox_LostFocus(analysis_, session_, c);
    else if (box == PctResolutionBox[i])
        told = m_.PctResolutionBox_LostFocus(analysis_, session_, c);
    else if (box == ConfidenceLevelBox[i])
        told = m_.ConfidenceLevelBox_LostFocus(analysis_, session_, c);
    else if (box == txt_CoverageFactor[i])
        told = m_.txt_CoverageFactor_LostFocus(analysis_, session_, c);
    else if (box == txt_DegFreedom[i]) {
        if (box->text() == textAtFocus_)
            return;
        told = m_.txt_DegFreedom_LostFocus(analysis_, session_, c);
    } else if (box == txt_Uncertainty[i])
        told = m_.txt_Uncertainty_LostFocus(analysis_, session_, c);
    // The boxes show the outcome before a message goes up: whatever runs
    // while it is up reads them.
    showModel();
    tell(told);
}

void OperatorAnalysisWorksheet::CorrelationBox_Change() {
    if (!session_.UserEdited)
        return;
    const TypedNumber typed = ReadTypedNumber(CorrelationBox->text());
    // A number being typed ("-", "0.") and a text that is none wait for the leave.
    if (!typed.isNumber())
        return;
    takeBoxTexts();
    const OperatorTold told = m_.CorrelationBox_Change(analysis_, session_, textAtFocus_);
    if (!told.refusals.empty())
        session_.UserEdited = false;
    showModel();
    tell(told);
}

void OperatorAnalysisWorksheet::chk_ComboOption_Click(int c) {
    if (loading_)
        return;
    m_.SourceIncluded_Click(analysis_, session_, c, chk_ComboOption[std::size_t(c)]->isChecked());
    showModel();
    recomputeMainTotal();
}

void OperatorAnalysisWorksheet::opt_Resolution_Click(int c, int option) {
    if (loading_)
        return;
    takeBoxTexts();
    const OperatorTold told = m_.ResolutionUnit_Click(analysis_, session_, c, option);
    showModel();
    tell(told);
}

void OperatorAnalysisWorksheet::CmdSampleSize_Click(int c) {
    if (ExitInProgress)
        return;
    takeBoxTexts();
    // The calculator comes back with ErrorFlag set when it was cancelled.
    const OperatorTold told = m_.CmdSampleSize_Click(analysis_, session_, c, [this] {
        session_.ErrorFlag = false;
        ShowSampleSizeCalculator({analysis_, session_, settings_});
        const bool cancelled = session_.ErrorFlag;
        session_.ErrorFlag = false;
        return !cancelled;
    });
    showModel();
    tell(told);
}

// ---- menus ----

void OperatorAnalysisWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

void OperatorAnalysisWorksheet::mnu_Print_Option_Click(int index) {
    switch (index) {
        case 0:
            printReportCopies();
            break;
        case 1:
            previewOperatorReport();
            break;
        case 2:
            session_.ReportNotesSelected[9] = session_.ReportNotesSelected[9] ? 0 : -1;
            mnu_Print_Option[2]->setChecked(session_.ReportNotesSelected[9] != 0);
            break;
        case 4:
            showReportOptions(2);
            break;
        case 5:
            showReportOptions(4);
            break;
        default:
            break;
    }
}

void OperatorAnalysisWorksheet::mnu_Procedure_Click(int index) {
    PrintProcedure(index == 1);
}

void OperatorAnalysisWorksheet::mnu_View_Click() {
    const bool show = mnu_View->text() == QLatin1String("&View Procedure");
    const int top = y();
    applyProcedurePanel(show);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center().x() - width() / 2, top);
    SaveFullFormDisplay(kFullFormKey, show);
}

void OperatorAnalysisWorksheet::mnu_Edit_Click() {
    const EditMenuState s = editMenuStateFor(QApplication::focusWidget());
    mnu_Edit_Undo->setEnabled(s.undo);
    mnu_Edit_Action[0]->setEnabled(s.cut);
    mnu_Edit_Action[1]->setEnabled(s.copy);
    mnu_Edit_Action[2]->setEnabled(s.paste);
    mnu_Edit_Action[3]->setEnabled(s.del);
}

void OperatorAnalysisWorksheet::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

void OperatorAnalysisWorksheet::mnu_Edit_Action_Click(int index) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == CorrelationBox || columnOf(focus) >= 0)
        session_.UserEdited = true;
    switch (index) {
        case 0:
            EditCut(focus);
            break;
        case 1:
            EditCopy(focus);
            break;
        case 2:
            EditPaste(focus);
            break;
        default:
            EditDelete(focus);
            break;
    }
}

void OperatorAnalysisWorksheet::mnu_Correlation_Click() {
    session_.CorrelationContext = QStringLiteral("Operator");
    takeBoxTexts();
    if (!OpenOperatorCorrelation({analysis_, session_, settings_}, this))
        return;
    ui().processEvents();
    m_.Correlation = plainNumberText(analysis_.operatorWorksheet.OperatorCorrelation);
    m_.ComputeTotalUncertainty(analysis_, session_);
    showModel();
    recomputeMainTotal();
}

void OperatorAnalysisWorksheet::mnu_Notes_Click() {
    session_.NotesContextKey = QStringLiteral("OperatorAnalysis");
    ShowNotesEditor({analysis_, session_, settings_}, this);
    showNotesMarker();
}

void OperatorAnalysisWorksheet::mnu_Run_External_Click(int index) {
    runMenuCommand({analysis_, session_, settings_}, index);
}

void OperatorAnalysisWorksheet::mnu_HelpTopic_Click(int index) {
    if (index == 0)
        ShowHelpTopic(kHelpOperatorBias, kGuideTopic);
    else if (index == 1)
        ShowHelpTopic(kHelpProcedureSteps, QStringLiteral("Procedure Steps"));
    else if (index == 3)
        ShowAnalysisGuideTopic({analysis_, session_, settings_}, kGuideTopic, kGuideTopic, this);
}

// ---- OK, Cancel and the report table ----

void OperatorAnalysisWorksheet::CheckForChanges() {
    const Snapshot& s = snapshot_;
    bool changed = CorrelationBox->text() != s.correlationText ||
                   analysis_.operatorWorksheet.OperatorSourceIncluded[1] != s.included[1] ||
                   analysis_.operatorWorksheet.OperatorSourceIncluded[2] != s.included[2];
    for (int c = 0; c < 2 && !changed; ++c) {
        const bool ppm = (c == 0 ? opt_SUResolution : opt_MTEResolution)[1]->isChecked();
        DofCalcSettings now = analysis_.operatorWorksheet.OperatorDofCalcSettings[std::size_t(c)];
        now.SampleSize = std::round(now.SampleSize);
        changed =
            FixedBox[c]->text() != s.fixed[c] || PctResolutionBox[c]->text() != s.pct[c] ||
            ConfidenceLevelBox[c]->text() != s.confidence[c] || ppm != s.ppm[c] ||
            OperatorColumnTypeBFlag(analysis_, c) != s.typeB[c] ||
            !(now == s.settings[std::size_t(c)]) ||
            OperatorColumnDegFreedom(analysis_, c) != s.dof[c] ||
            std::round((OperatorColumnUncertainty(analysis_, c) - s.uncertainty[c]) * 1e10) != 0.0;
    }
    if (changed)
        ChangesFound = true;
}

void OperatorAnalysisWorksheet::commitAndCheck() {
    ExitInProgress = true;
    // The box being edited runs its leaving rule before anything is read.
    if (focusBox_)
        boxLostFocus(focusBox_);
    txt_Focus->setFocus();
    ui().processEvents();
    CheckForChanges();
    ExitRefused = false;
    ExitInProgress = false;
}

void OperatorAnalysisWorksheet::storeRecord() {
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(analysis_, c);
        const double f = OperatorUnitFactor(p);
        const int digits = int(p.UnitsDigits);
        const ShownNumber fixed = ReadShownNumber(FixedBox[c]->text());
        OperatorColumnFixedLimit(analysis_, c) = fixed.value / f;
        OperatorColumnFixedLimitFormat(analysis_, c) = DecimalFormat(fixed.decimals + digits);
        OperatorColumnResolutionUnit(analysis_, c) =
            (c == 0 ? opt_SUResolution : opt_MTEResolution)[0]->isChecked() ? 0 : 1;
        const ShownNumber part = ReadShownNumber(PctResolutionBox[c]->text());
        OperatorColumnPctResolution(analysis_, c) = part.value;
        OperatorColumnPctResolutionFormat(analysis_, c) = part.format;
        const ShownNumber conf = ReadShownNumber(ConfidenceLevelBox[c]->text());
        OperatorColumnConfidence(analysis_, c) = conf.value;
        OperatorColumnConfidenceFormat(analysis_, c) = conf.format;
        const QString dof = txt_DegFreedom[c]->text();
        const double n = isInfinitySignText(dof) ? 0.0 : ControlNumber(dof) + 1.0;
        OperatorColumnDegFreedom(analysis_, c) = n > 1.0 ? n : 0.0;
        const ShownNumber u = ReadShownNumber(txt_Uncertainty[c]->text());
        OperatorColumnUncertainty(analysis_, c) = u.value / f;
        OperatorColumnUncertaintyFormat(analysis_, c) = DecimalFormat(u.decimals + digits);
    }
    analysis_.operatorWorksheet.OperatorTotalUncertaintyFormat =
        DecimalFormat(ControlDecimalPlaces(UncertaintyBox->text()) -
                      int(analysis_.records.SUParameter.UnitsDigits));
    if (session_.ProcessStepDone.size() < 5)
        session_.ProcessStepDone.resize(5);
    session_.ProcessStepDone[4] = analysis_.operatorWorksheet.OperatorSUUncertainty > 0.0 ||
                                          analysis_.operatorWorksheet.OperatorMTEUncertainty > 0.0
                                      ? -1
                                      : 0;
    for (int c = 0; c < 2; ++c)
        analysis_.operatorWorksheet.OperatorColumnUsed[std::size_t(c)] =
            m_.LimitsEntered[std::size_t(c)];
}

void OperatorAnalysisWorksheet::reportRow() {
    const int r = row_;
    session_.CurrentErrorSource = qint16(r);
    // The row keeps the confidence it has; the opener writes the rest.
    const OperatorResult result =
        OperatorTotalRow(r, m_.ShownTotal, session_.OperatorDegreesOfFreedom,
                         analysis_.mainTable.rows[r].ErrorSourceConfidence);
    if (receiver_)
        receiver_(result);
}

void OperatorAnalysisWorksheet::RestoreOperatorRecord() {
    const Snapshot& s = snapshot_;
    analysis_.operatorWorksheet.OperatorCorrelation = s.correlation;
    analysis_.operatorWorksheet.OperatorSourceIncluded[1] = s.included[1];
    analysis_.operatorWorksheet.OperatorSourceIncluded[2] = s.included[2];
    for (int c = 0; c < 2; ++c) {
        OperatorColumnTypeBFlag(analysis_, c) = s.typeB[c];
        analysis_.operatorWorksheet.OperatorDofCalcSettings[std::size_t(c)] =
            s.settings[std::size_t(c)];
        OperatorColumnDegFreedom(analysis_, c) = s.dof[c];
        OperatorColumnUncertainty(analysis_, c) = s.uncertainty[c];
        OperatorColumnResolutionUnit(analysis_, c) = s.ppm[c] ? 1 : 0;
    }
    analysis_.operatorWorksheet.OperatorTotalLimits = s.totalLimits;
    analysis_.operatorWorksheet.OperatorTotalConfidence = s.totalConfidence;
    analysis_.operatorWorksheet.OperatorTotalUncertainty = s.totalUncertainty;
    session_.ReportNotesSelected[9] = s.notesSelected;
    recomputeMainTotal();
}

void OperatorAnalysisWorksheet::finishClose() {
    if (mainTable_.activateCell)
        mainTable_.activateCell(MainGrid::StdUncertaintyColumn, row_ + 1);
    UnloadRunExternal();
    session_.TemplateParameter.Distribution = snapshot_.distribution;
    session_.CurrentScreen = Screen::MainScreen;
    NavigatorComeBack(session_);
    setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet, {});
    if (openSheet() == this)
        openSheet() = nullptr;
    closed_ = true;
    close();
}

void OperatorAnalysisWorksheet::mnu_Exit_Click(int index) {
    if (closed_)
        return;
    commitAndCheck();
    if (index == 2 && ChangesFound) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain operator bias analysis changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Cancel) {
            ExitRefused = true;
            return;
        }
        if (a == MsgAnswer::Yes)
            index = 1;
    }
    if (index == 2) {
        RestoreOperatorRecord();
        finishClose();
        return;
    }
    if (ChangesFound)
        session_.AnalysisChanged = true;
    for (int c = 0; c < 2; ++c)
        session_.OperatorCoverageFactorEntered[std::size_t(c)] =
            m_.CoverageFactorEntered[std::size_t(c)];
    storeRecord();
    reportRow();
    finishClose();
}

bool OperatorAnalysisWorksheet::closeAsCancel() {
    mnu_Exit_Click(2);
    return closed_;
}

void OperatorAnalysisWorksheet::FillReportTable() {
    takeBoxTexts();
    session_.ReportTable.redim(2, 8);
    for (int c = 0; c < 2; ++c) {
        const auto row = m_.ReportRow(analysis_, settings_, c);
        for (int j = 1; j <= 8; ++j)
            session_.ReportTable[std::size_t(c + 1)][std::size_t(j)] = row[std::size_t(j)];
    }
}

void OperatorAnalysisWorksheet::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // The close box is Cancel; the window stays when the user keeps it.
    mnu_Exit_Click(2);
    if (closed_)
        event->accept();
    else
        event->ignore();
}

OperatorAnalysisWorksheet* ShowOperatorAnalysisWorksheet(const StateGroups& groups,
                                                         ResultReceiver<OperatorResult> receiver,
                                                         OperatorMainTable mainTable) {
    if (OperatorAnalysisWorksheet* open = openSheet()) {
        ShowRestoredInFront(open);
        return open;
    }
    auto* sheet = new OperatorAnalysisWorksheet(groups, std::move(mainTable), frontWindowOwner());
    sheet->setResultReceiver(std::move(receiver));
    openSheet() = sheet;
    QPointer<OperatorAnalysisWorksheet> guard(sheet);
    setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet,
                           [guard] { return !guard || guard->closeAsCancel(); });
    FrontWindowOptions options;
    options.screenName = Screen::OperatorAnalysisWorksheet;
    options.hideScreenTab = false;
    showInFront(sheet, options);
    return sheet;
}
