/*
 * Runs the window in which operator bias uncertainty is entered for two columns, combined through
 * a correlation and handed back as one row of the main table. When a column's box is left, the box
 * texts go into the model m_, the model computes into the worksheet that st_ and p_ both reach,
 * and showModel writes the outcome back to the boxes. Copies taken at the opening and at each
 * focus let one entry, or the whole visit, be undone. Closing goes through mnu_Exit_Click, which
 * settles the box being edited, looks for changes, stores or restores, and calls finishClose last.
 */
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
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
#include "core/UncertaintyTypes.h"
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
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/FullFormDisplay.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

namespace {

// The single open window. The QPointer turns null by itself once the window is destroyed, which
// WA_DeleteOnClose brings about, so a dead window is not handed out.
QPointer<OperatorAnalysisWorksheet>& openSheet() {
    static QPointer<OperatorAnalysisWorksheet> sheet;
    return sheet;
}

const QString kFullFormKey = QStringLiteral("Operator");
const QString kGuideTopic = QStringLiteral("Estimating Operator Bias Uncertainty");
constexpr int kHelpOperatorBias = 145;
constexpr int kHelpProcedureSteps = 706;

// A point or a minus sign on its own does not count here; in "-5" it is the 5 that marks the edit.
bool isDigitKey(const QKeyEvent& e) {
    return e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete ||
           (!e.text().isEmpty() && e.text().at(0).isDigit());
}

bool isTypingKey(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete)
        return true;
    // Tab, Escape and most Ctrl combinations carry a control character, and arrow keys carry no
    // text, so moving about in a box does not count as typing.
    return !e.text().isEmpty() && e.text().at(0).isPrint();
}

}  // namespace

// Null while no window is open.
OperatorAnalysisWorksheet* OperatorAnalysisWorksheet::instance() {
    return openSheet();
}

void OperatorAnalysisWorksheet::tell(const OperatorTold& told) {
    // A step that reports nothing in failed leaves the flag as an earlier step set it.
    if (told.failed)
        p_.errorFlag = *told.failed;
    ShowRefusals(told.refusals);
}

// The order matters: buildLayout creates the widgets that the connections and event filters need,
// and Form_Load comes after them because it fills those widgets. st_ is made from the same parts
// as p_, so what the model computes through st_ is read back through p_.
OperatorAnalysisWorksheet::OperatorAnalysisWorksheet(const OperatorWorksheetParts& parts,
                                                     const Services& services,
                                                     OperatorMainTable mainTable, QWidget* parent)
    : QMainWindow(parent),
      p_(parts),
      st_{parts.worksheet, parts.records, parts.userEdited, parts.degreesOfFreedom},
      services_(services),
      mainTable_(std::move(mainTable)) {
    setHelpPage(this, 145);
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    // F1 in the bias data or in the results opens the page their info button opens.
    for (QGroupBox* frame : BiasDataFrame)
        setHelpPage(frame, 673);
    setHelpPage(pnl_Results, 674);
    buildMenus();
    BuildToolbar();
    for (int c = 0; c < 2; ++c) {
        for (QLineEdit* e : {FixedBox[c], PctResolutionBox[c], ConfidenceLevelBox[c],
                             txt_CoverageFactor[c], txt_DegFreedom[c], txt_Uncertainty[c]})
            e->installEventFilter(this);
        // textEdited is emitted for the user's typing and not for setText, so putting in the sign
        // does not call this again. The sign is left selected so that the next key replaces it
        // whole.
        connect(txt_DegFreedom[c], &QLineEdit::textEdited, this, [this, c](const QString& t) {
            if (!isInfinitySignText(t) && DegreesOfFreedomTextIsInfinite(t)) {
                txt_DegFreedom[c]->setText(infinityWord(InfinityWord::Sign));
                txt_DegFreedom[c]->selectAll();
            }
        });
        connect(CmdSampleSize[c], &QPushButton::clicked, this,
                [this, c] { CmdSampleSize_Click(c); });
        // clicked is not emitted by setChecked, so filling the window from the model does not
        // start these handlers.
        connect(chk_ComboOption[c], &QCheckBox::clicked, this,
                [this, c] { chk_ComboOption_Click(c); });
        auto& opts = opt_Resolution[std::size_t(c)];
        for (int i = 0; i < 2; ++i)
            connect(opts[i], &QRadioButton::clicked, this,
                    [this, c, i] { opt_Resolution_Click(c, i); });
    }
    // The correlation box has both: the filter runs the focus and leaving rules, while textEdited
    // lets the total follow the typing.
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
    // A link in the procedure text carries its place in procedureLinks_ as the fragment: "#3" runs
    // the fourth entry. A fragment that is no number or lies outside the list is ignored.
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
    // The source holds this window's pointer, so it has to go before the window does.
    setOperatorReportViewSource({});
    // finishClose has already emptied openSheet(), so this applies to a window destroyed without
    // it. The pointer still compares equal here because Qt clears it later, in the base class
    // destructors.
    if (openSheet() == this)
        setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet, {});
}

// ---- loading ----

void OperatorAnalysisWorksheet::Form_Load() {
    // The row that opened the worksheet; another worksheet opened meanwhile
    // may change CurrentErrorSource.
    row_ = p_.currentErrorSource >= 0 && p_.currentErrorSource <= 11 ? p_.currentErrorSource
                                                                     : FormCommand::OperatorBias;
    // finishClose puts this back on each way out, whether changes are kept or not.
    snapshot_.distribution = p_.templateDistribution;
    // Carried over from the last visit that was left with the changes kept or by an exit other
    // than Cancel; mnu_Exit_Click stores it.
    for (int c = 0; c < 2; ++c)
        m_.CoverageFactorEntered[std::size_t(c)] = p_.memory.coverageFactorEntered[std::size_t(c)];
    const bool shown = FullFormDisplayShown(kFullFormKey);
    // Until the end of this method the check box and resolution handlers return at once.
    loading_ = true;
    // Every recomputation of the total refreshes the step marks.
    m_.TotalComputed = [this] { RefreshStepCheckMarks(); };
    // Both copies have to be taken before Load, which computes into the worksheet and may repair
    // units in the records; taken afterwards, Cancel could not bring back what was found.
    snapshot_.worksheet = p_.worksheet;
    snapshot_.records = p_.records;
    const double dofFound = p_.degreesOfFreedom;
    const OperatorTold loaded = m_.Load(st_);
    // Nothing was typed yet: the load's own computations leave no edit behind,
    // and what they computed is shown, not stored; the first edit takes them.
    // The units it repaired in the records stay while the worksheet is open.
    p_.userEdited = false;
    // Example: the worksheet came with an uncertainty of 0.50 and Load computes 0.52. opened_
    // keeps 0.52, p_.worksheet goes back to 0.50, and the boxes show 0.52. Leaving without an edit
    // therefore changes nothing, while the first edit calls takeOpeningResults and goes on from
    // 0.52.
    opened_.worksheet = p_.worksheet;
    opened_.degreesOfFreedom = p_.degreesOfFreedom;
    p_.worksheet = snapshot_.worksheet;
    snapshot_.degreesOfFreedom = p_.degreesOfFreedom = dofFound;
    openingTaken_ = false;
    for (int c = 0; c < 2; ++c) {
        auto& opts = opt_Resolution[std::size_t(c)];
        QSignalBlocker b0(opts[0]), b1(opts[1]), b2(chk_ComboOption[std::size_t(c)]);
        // Any unit other than 0 selects the second button. storeRecord writes 0 or 1 back only
        // when the choice differs from the one seen at the opening.
        opts[OperatorColumnResolutionUnit(p_.worksheet, c) != 0 ? 1 : 0]->setChecked(true);
        chk_ComboOption[std::size_t(c)]->setChecked(OperatorColumnIncluded(p_.worksheet, c));
    }
    showModel();
    tell(loaded);
    textAtFocus_ = CorrelationBox->text();
    RefreshStepCheckMarks();
    ShowProcedureText();

    // What the change check compares and Cancel puts back.
    Snapshot& s = snapshot_;
    // The texts come from the boxes and so show what Load computed, whereas the numbers come from
    // p_.worksheet, which is already back at what the opening found. The two may differ until the
    // first edit.
    s.correlationText = CorrelationBox->text();
    s.correlation = p_.worksheet.OperatorCorrelation;
    // The inclusion flags are counted from 1, so entry 0 is a filler; elsewhere c runs from 0 to
    // 1.
    s.included = {0, p_.worksheet.OperatorSourceIncluded[1],
                  p_.worksheet.OperatorSourceIncluded[2]};
    for (int c = 0; c < 2; ++c) {
        s.fixed[c] = FixedBox[c]->text();
        s.pct[c] = PctResolutionBox[c]->text();
        s.confidence[c] = ConfidenceLevelBox[c]->text();
        s.ppm[c] = opt_Resolution[std::size_t(c)][1]->isChecked();
        s.typeB[c] = OperatorColumnTypeBFlag(p_.worksheet, c);
        s.dof[c] = OperatorColumnDegFreedom(p_.worksheet, c);
        s.uncertainty[c] = OperatorColumnUncertainty(p_.worksheet, c);
        s.dofText[c] = txt_DegFreedom[c]->text();
        s.uncertaintyText[c] = txt_Uncertainty[c]->text();
    }
    s.totalText = UncertaintyBox->text();
    s.settings = p_.worksheet.OperatorDofCalcSettings;
    // CheckForChanges rounds in the same way, so a stored 9.9999999 and a 10 do not count as a
    // change.
    for (DofCalcSettings& d : s.settings)
        d.SampleSize = std::round(d.SampleSize);
    s.totalLimits = p_.worksheet.OperatorTotalLimits;
    s.totalConfidence = p_.worksheet.OperatorTotalConfidence;
    s.totalUncertainty = p_.worksheet.OperatorTotalUncertainty;
    s.notesSelected = p_.notesSelected;

    for (int c = 0; c < 2; ++c)
        SetWindowStyle(txt_DegFreedom[c]);
    showNotesMarker();

    // The widths with and without the procedure panel.
    adjustSize();
    // Measured before applyProcedurePanel can hide the panel. With a width of 1000, a panel of 350
    // and a spacing of 6 the narrow width is 644, and showing the panel adds the 356 back.
    const int wide = std::max(sizeHint().width(), width());
    narrowWidth_ = wide - pnl_Procedure->width() - centralWidget()->layout()->spacing();
    resize(wide, sizeHint().height());
    applyProcedurePanel(shown);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // The larger of the two keeps the title bar reachable: with a screen top of 0, a centre at
        // 400 and a height of 900 the sum gives -50, and the window goes to 0 instead.
        move(r.center().x() - width() / 2, std::max(r.top(), r.center().y() - height() / 2));
    }
    loading_ = false;
}

void OperatorAnalysisWorksheet::applyProcedurePanel(bool shown) {
    pnl_Procedure->setVisible(shown);
    // This text is also the record of whether the panel is shown: mnu_View_Click compares it with
    // "&View Procedure", so a change of wording has to be made in both places.
    mnu_View->setText(shown ? QStringLiteral("&Hide Procedure")
                            : QStringLiteral("&View Procedure"));
    mnu_Print_Procedure->setEnabled(shown);
    mnu_Procedure_Preview->setEnabled(shown);
    const int w = shown
                      ? narrowWidth_ + pnl_Procedure->width() + centralWidget()->layout()->spacing()
                      : narrowWidth_;
    // A minimum width left standing would stop the resize from narrowing the window.
    setMinimumWidth(0);
    resize(w, height());
}

void OperatorAnalysisWorksheet::setBox(QLineEdit* box, const QString& text) {
    // Setting the same text again would still move the cursor and clear the undo history. That
    // matters for the correlation box, since showModel runs while the user is typing in it.
    if (box->text() != text) {
        QSignalBlocker block(box);
        box->setText(text);
    }
}

// Goes from the model to the window only. The entry boxes are set through setBox with their
// signals blocked; labels and result panels are simply overwritten.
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

// The way back from showModel, for the boxes the user can type in. A step that calls this first
// lets the model work on what the boxes now hold, and the showModel after it does not put older
// texts over them.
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
    // Without any text in the notes the report option is greyed and its choice falls to 0, so
    // notes that are emptied and later written again start out unselected.
    const bool notes = NotesHaveText(p_.notes);
    mnu_Notes->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    QAction* include = mnu_Print_Option[2];
    include->setEnabled(notes);
    include->setChecked(notes && p_.notesSelected != 0);
    if (!notes)
        p_.notesSelected = 0;
}

void OperatorAnalysisWorksheet::recomputeMainTotal() {
    // RestoreOperatorRecord reads this: the main table's total needs computing again on Cancel
    // only if an edit here had recombined it.
    recombined_ = true;
    if (mainTable_.recombineTotal)
        mainTable_.recombineTotal();
}

// ---- the entry boxes ----

int OperatorAnalysisWorksheet::columnOf(QObject* box) const {
    for (int c = 0; c < 2; ++c) {
        for (QLineEdit* e : {FixedBox[c], PctResolutionBox[c], ConfidenceLevelBox[c],
                             txt_CoverageFactor[c], txt_DegFreedom[c], txt_Uncertainty[c]})
            if (e == box)
                return c;
    }
    // Also the answer for the correlation box. Callers raise it to 0 to have a valid index and
    // then compare the box itself, which matches none of column 0's boxes.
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
            // The filter sees the key before the box does, so the edit flags are already set when
            // the character arrives and textEdited fires; CorrelationBox_Change depends on that. A
            // true result swallows Enter.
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
        // Takes the undo state anew. After 1 is changed to 2 with Enter, a refused "abc" goes back
        // to 2 and not to 1.
        boxGotFocus(box);
        return true;
    }
    const int c = columnOf(box);
    const std::size_t i = std::size_t(std::max(c, 0));
    if (box == CorrelationBox) {
        if (isTypingKey(k))
            p_.userEdited = true;
    } else if (box == FixedBox[i] && isDigitKey(k)) {
        // Limit and uncertainty are alternative entries for a column, and the flag follows the one
        // typed last: a fixed limit sets it, an uncertainty clears it. storeRecord keeps the flag
        // with the worksheet.
        m_.LimitsEntered[i] = true;
        p_.userEdited = true;
    } else if (box == PctResolutionBox[i] && isDigitKey(k)) {
        p_.userEdited = true;
    } else if (box == ConfidenceLevelBox[i] && isTypingKey(k)) {
        p_.userEdited = true;
        // Confidence level and coverage factor are alternatives in the same way; typing the factor
        // sets the flag and typing the level clears it.
        m_.CoverageFactorEntered[i] = false;
    } else if (box == txt_CoverageFactor[i] && isTypingKey(k)) {
        p_.userEdited = true;
        m_.CoverageFactorEntered[i] = true;
    } else if (box == txt_DegFreedom[i] && isTypingKey(k)) {
        p_.userEdited = true;
        m_.CalculatorUsed = false;
    } else if (box == txt_Uncertainty[i] && isDigitKey(k)) {
        m_.LimitsEntered[i] = false;
        p_.userEdited = true;
    }
    return false;
}

void OperatorAnalysisWorksheet::boxGotFocus(QLineEdit* box) {
    // Collects all that a refused or withdrawn entry has to put back: the text, the flags that key
    // presses change, the whole worksheet with its degrees of freedom, and whether the opening
    // results had been taken.
    focusBox_ = box;
    textAtFocus_ = box->text();
    limitsEnteredAtFocus_ = m_.LimitsEntered;
    coverageEnteredAtFocus_ = m_.CoverageFactorEntered;
    calculatorUsedAtFocus_ = m_.CalculatorUsed;
    atFocus_ = {p_.worksheet, p_.degreesOfFreedom};
    openingTakenAtFocus_ = openingTaken_;
    SelectAllText(box);
}

bool OperatorAnalysisWorksheet::refuseNotNumber(QLineEdit* box) {
    const QString text = box->text();
    // Unchanged text passes without being read, so a box that was empty or held something other
    // than a number at the focus can be left as it was.
    if (text == textAtFocus_)
        return false;
    const TypedNumber typed = ReadTypedNumber(text);
    // A negative limit or uncertainty would be stored as it is while the
    // total takes its size: the column panel and the total would disagree.
    const std::size_t c = std::size_t(std::max(columnOf(box), 0));
    // The correlation is not among these boxes, so a value such as -0.5 passes.
    const bool mustNotBeNegative = box == FixedBox[c] || box == PctResolutionBox[c] ||
                                   box == txt_Uncertainty[c] || box == txt_CoverageFactor[c];
    const bool negative = typed.isNumber() && typed.value < 0.0 && mustNotBeNegative;
    // A double ends near 1.8e308: 1e200 can be held, but its square, 1e400, cannot.
    const bool tooLarge = typed.isNumber() && SquareOverflows(typed.value);
    if (typed.isNumber() && !negative && !tooLarge)
        return false;
    // The earlier text first: whatever runs while the message is up reads it.
    setBox(box, textAtFocus_);
    m_.LimitsEntered = limitsEnteredAtFocus_;
    m_.CoverageFactorEntered = coverageEnteredAtFocus_;
    m_.CalculatorUsed = calculatorUsedAtFocus_;
    p_.userEdited = false;
    // An entry such as -1e200 is both negative and too large, and is reported as too large.
    if (tooLarge)
        MsgBox(TooLargeNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
    else if (negative)
        MsgBox(kNegativeEntryText, MsgButtons::OK, MsgIcon::Information, kInvalidInputTitle);
    else
        MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
    return true;
}

void OperatorAnalysisWorksheet::boxLostFocus(QLineEdit* box) {
    // A box can lose the focus after its leaving rule has already run, as when commitAndCheck runs
    // the rule itself and then moves the focus. That second call must do nothing.
    if (focusBox_ != box)
        return;
    // Cleared before any message can go up: a message window takes the focus, and the FocusOut it
    // causes would otherwise run this rule again from inside itself.
    focusBox_ = nullptr;
    const int c = columnOf(box);
    const std::size_t i = std::size_t(std::max(c, 0));
    // The degrees of freedom may hold the infinity sign, which is not an ordinary number, so that
    // box is left to the model's own rule.
    if (box != txt_DegFreedom[i] && refuseNotNumber(box))
        return;
    if (box->text() == textAtFocus_) {
        // The text it had at the focus, typed again or not: no edit. What
        // the typing on the way changed goes back; nothing is recomputed.
        m_.LimitsEntered = limitsEnteredAtFocus_;
        m_.CoverageFactorEntered = coverageEnteredAtFocus_;
        m_.CalculatorUsed = calculatorUsedAtFocus_;
        p_.userEdited = false;
        if (box == CorrelationBox) {
            // The total shown as before the typing.
            m_.Correlation = box->text();
            // CorrelationBox_Change has been computing with each number typed on the way, so the
            // total is computed once more from the earlier text.
            m_.ComputeTotalUncertainty(st_);
            showModel();
        }
        // Has to come after the recomputation, which writes into this same worksheet.
        p_.worksheet = atFocus_.worksheet;
        p_.degreesOfFreedom = atFocus_.degreesOfFreedom;
        openingTaken_ = openingTakenAtFocus_;
        return;
    }
    // The copy is taken before takeBoxTexts, so it does not hold the new entry and can be put back
    // whole if a result turns out too large.
    const OperatorWorksheetModel before = m_;
    // Must precede the model step, which combines the edited column with the other one as it
    // stands in the worksheet.
    takeOpeningResults();
    takeBoxTexts();
    if (box == CorrelationBox) {
        // This window's total has already followed the typing, which leaves only the main table's
        // total to combine. Where the model refused the typed correlation the flag is already
        // cleared, and the main table is not touched.
        if (p_.userEdited) {
            p_.userEdited = false;
            recomputeMainTotal();
        }
        return;
    }
    OperatorTold told;
    if (box == FixedBox[i])
        told = m_.FixedBox_LostFocus(st_, c);
    else if (box == PctResolutionBox[i])
        told = m_.PctResolutionBox_LostFocus(st_, c);
    else if (box == ConfidenceLevelBox[i])
        told = m_.ConfidenceLevelBox_LostFocus(st_, c);
    else if (box == txt_CoverageFactor[i])
        told = m_.txt_CoverageFactor_LostFocus(st_, c);
    else if (box == txt_DegFreedom[i]) {
        told = m_.txt_DegFreedom_LostFocus(st_, c);
    } else if (box == txt_Uncertainty[i])
        told = m_.txt_Uncertainty_LostFocus(st_, c);
    // Tested after the model step because only the results can show it; each entry passed
    // refuseNotNumber on its own.
    if (termOverflows()) {
        // Each entry a number, yet with the others a limit, an uncertainty or
        // the total beyond the largest number: the entry is refused and the
        // worksheet is as it was at the focus.
        const QString typed = box->text().trimmed();
        m_ = before;
        // The copy was made after the key presses had changed these flags, so putting the model
        // back does not put them back.
        m_.LimitsEntered = limitsEnteredAtFocus_;
        m_.CoverageFactorEntered = coverageEnteredAtFocus_;
        m_.CalculatorUsed = calculatorUsedAtFocus_;
        p_.worksheet = atFocus_.worksheet;
        p_.degreesOfFreedom = atFocus_.degreesOfFreedom;
        openingTaken_ = openingTakenAtFocus_;
        p_.userEdited = false;
        showModel();
        setBox(box, textAtFocus_);
        MsgBox(TooLargeTermRefusal(typed), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        return;
    }
    // The boxes show the outcome before a message goes up: whatever runs
    // while it is up reads them.
    showModel();
    tell(told);
}

bool OperatorAnalysisWorksheet::termOverflows() const {
    // Example: at 1e154 in both columns each square is 1e308 and fits, but the sum of the squares
    // is 2e308 and does not. The total is therefore tested as well as the parts that go into it.
    const OperatorWorksheet& w = p_.worksheet;
    return SquareOverflows(w.OperatorSUUncertainty) || SquareOverflows(w.OperatorMTEUncertainty) ||
           SquareOverflows(w.OperatorTotalUncertainty) || SquareOverflows(m_.ColumnLimits[0]) ||
           SquareOverflows(m_.ColumnLimits[1]);
}

void OperatorAnalysisWorksheet::CorrelationBox_Change() {
    // boxKeyPress or the Edit menu sets the flag before the text changes.
    if (!p_.userEdited)
        return;
    const TypedNumber typed = ReadTypedNumber(CorrelationBox->text());
    // A number being typed ("-", "0.") and a text that is none wait for the leave.
    if (!typed.isNumber())
        return;
    // Typing "0.5" gets this far twice: at "0" the total is computed with 0, at "0." nothing
    // happens, and at "0.5" it is computed again.
    takeOpeningResults();
    takeBoxTexts();
    const OperatorTold told = m_.CorrelationBox_Change(st_, textAtFocus_);
    // With the flag cleared, leaving the box does not recombine the main table's total for a
    // refused correlation.
    if (!told.refusals.empty())
        p_.userEdited = false;
    showModel();
    tell(told);
}

void OperatorAnalysisWorksheet::chk_ComboOption_Click(int c) {
    if (loading_)
        return;
    takeOpeningResults();
    m_.SourceIncluded_Click(st_, c, chk_ComboOption[std::size_t(c)]->isChecked());
    showModel();
    // Needs showModel first, since it compares what the window shows, and has to run before the
    // main total is combined, so that the total is taken from the worksheet put back. Clearing a
    // tick and setting it again can thus end as no change.
    restoreWhenShownAsOpened();
    recomputeMainTotal();
}

void OperatorAnalysisWorksheet::opt_Resolution_Click(int c, int option) {
    if (loading_)
        return;
    takeOpeningResults();
    takeBoxTexts();
    const OperatorTold told = m_.ResolutionUnit_Click(st_, c, option);
    showModel();
    // A radio button emits clicked even when it was already selected. If the shown values come out
    // as at the opening, the worksheet goes back to what was found and the click leaves no change.
    restoreWhenShownAsOpened();
    tell(told);
}

void OperatorAnalysisWorksheet::CmdSampleSize_Click(int c) {
    // commitAndCheck processes waiting events while the window is closing; a click still queued
    // must not open the calculator then.
    if (ExitInProgress)
        return;
    takeBoxTexts();
    // The calculator runs inside the model's step. If it returns false the opening results stay
    // untaken, so giving up there leaves the worksheet as it was; otherwise they are taken before
    // the model goes on with the exchange.
    const OperatorTold told = m_.CmdSampleSize_Click(st_, c, [this](DofCalcExchange& x) {
        if (!services_.tools.runSampleSizeCalculator(Screen::OperatorAnalysisWorksheet, x))
            return false;
        takeOpeningResults();
        return true;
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
            // -1 stands for on, and the tests are against 0. The check mark is set from the stored
            // value so that the two cannot drift apart.
            p_.notesSelected = p_.notesSelected ? 0 : -1;
            mnu_Print_Option[2]->setChecked(p_.notesSelected != 0);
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
    // Read before the resize: the window is centred anew from side to side but keeps its height on
    // the screen.
    const int top = y();
    applyProcedurePanel(show);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center().x() - width() / 2, top);
    // Form_Load reads this under the same key, so the next opening shows the panel as it was left.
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
    // Menu commands do not pass through boxKeyPress, so the edit is flagged here, ahead of the
    // command that changes the text. Copy sets the flag too, but leaving the box with its text
    // unchanged clears it again.
    if (focus == CorrelationBox || columnOf(focus) >= 0)
        p_.userEdited = true;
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
    takeBoxTexts();
    // On false nothing has been taken or computed, and the worksheet is still as found if no edit
    // came before.
    if (!services_.navigation.editOperatorCorrelation(this))
        return;
    takeOpeningResults();
    ui().processEvents();
    // The editor leaves its value in the worksheet. The model's text has to follow it before
    // showModel, which would otherwise show the earlier correlation again.
    m_.Correlation = plainNumberText(p_.worksheet.OperatorCorrelation);
    m_.ComputeTotalUncertainty(st_);
    showModel();
    recomputeMainTotal();
}

void OperatorAnalysisWorksheet::mnu_Notes_Click() {
    services_.tools.editNotes(QStringLiteral("OperatorAnalysis"), this);
    // The notes may have been started or emptied in the editor, which decides whether the report
    // can include them.
    showNotesMarker();
}

void OperatorAnalysisWorksheet::mnu_Run_External_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void OperatorAnalysisWorksheet::mnu_HelpTopic_Click(int index) {
    if (index == 0)
        ShowHelpTopic(kHelpOperatorBias, kGuideTopic);
    else if (index == 1)
        ShowHelpTopic(kHelpProcedureSteps, QStringLiteral("Procedure Steps"));
    else if (index == 3)
        services_.tools.showGuideTopic(kGuideTopic, kGuideTopic, this);
}

// ---- OK, Cancel and the report table ----

void OperatorAnalysisWorksheet::CheckForChanges() {
    // Texts are compared with the texts of the opening and stored numbers with the numbers found.
    // Once an edit has taken the opening results, a recomputed uncertainty or degrees of freedom
    // can count as a change even where the entry boxes read the same.
    const Snapshot& s = snapshot_;
    bool changed = CorrelationBox->text() != s.correlationText ||
                   p_.worksheet.OperatorSourceIncluded[1] != s.included[1] ||
                   p_.worksheet.OperatorSourceIncluded[2] != s.included[2];
    for (int c = 0; c < 2 && !changed; ++c) {
        const bool ppm = opt_Resolution[std::size_t(c)][1]->isChecked();
        // A copy, so that the rounding for the comparison does not reach the stored settings.
        DofCalcSettings now = p_.worksheet.OperatorDofCalcSettings[std::size_t(c)];
        now.SampleSize = std::round(now.SampleSize);
        // The uncertainty has an absolute tolerance: a difference of 3e-11 gives 0.3 and rounds to
        // no change, while 6e-11 gives 0.6, rounds to 1 and counts.
        changed = FixedBox[c]->text() != s.fixed[c] || PctResolutionBox[c]->text() != s.pct[c] ||
                  ConfidenceLevelBox[c]->text() != s.confidence[c] || ppm != s.ppm[c] ||
                  OperatorColumnTypeBFlag(p_.worksheet, c) != s.typeB[c] ||
                  !(now == s.settings[std::size_t(c)]) ||
                  OperatorColumnDegFreedom(p_.worksheet, c) != s.dof[c] ||
                  std::round((OperatorColumnUncertainty(p_.worksheet, c) - s.uncertainty[c]) *
                             1e10) != 0.0;
    }
    // Only ever set here, so a change found by an earlier attempt to close still counts at the
    // next one.
    if (changed)
        ChangesFound = true;
}

void OperatorAnalysisWorksheet::commitAndCheck() {
    // Held during the event processing below, where CmdSampleSize_Click looks at it.
    ExitInProgress = true;
    // The box being edited runs its leaving rule before anything is read.
    if (focusBox_)
        boxLostFocus(focusBox_);
    txt_Focus->setFocus();
    ui().processEvents();
    CheckForChanges();
    // Cleared for each attempt; mnu_Exit_Click sets it again if the user chooses to stay.
    ExitRefused = false;
    ExitInProgress = false;
}

void OperatorAnalysisWorksheet::storeRecord() {
    for (int c = 0; c < 2; ++c) {
        const ParameterRecord& p = OperatorColumnParameter(p_.records, c);
        const double f = OperatorUnitFactor(p);
        const int digits = int(p.UnitsDigits);
        // Only what shows other than at the opening is stored: a box read
        // back as it was shown would give its rounded number and the format
        // of its text.
        const Snapshot& s = snapshot_;
        if (FixedBox[c]->text() != s.fixed[c]) {
            // The box shows display units and the worksheet holds the value divided by the factor.
            // With a factor of 1000 and 3 unit digits, "2.50" is stored as 0.0025 with 2 + 3 = 5
            // decimals, so no shown digit is lost.
            const ShownNumber fixed = ReadShownNumber(FixedBox[c]->text());
            OperatorColumnFixedLimit(p_.worksheet, c) = fixed.value / f;
            OperatorColumnFixedLimitFormat(p_.worksheet, c) =
                DecimalFormat(fixed.decimals + digits);
        }
        const bool ppm = opt_Resolution[std::size_t(c)][1]->isChecked();
        if (ppm != s.ppm[c])
            OperatorColumnResolutionUnit(p_.worksheet, c) = ppm ? 1 : 0;
        if (PctResolutionBox[c]->text() != s.pct[c]) {
            const ShownNumber part = ReadShownNumber(PctResolutionBox[c]->text());
            OperatorColumnPctResolution(p_.worksheet, c) = part.value;
            OperatorColumnPctResolutionFormat(p_.worksheet, c) = part.format;
        }
        if (ConfidenceLevelBox[c]->text() != s.confidence[c]) {
            const ShownNumber conf = ReadShownNumber(ConfidenceLevelBox[c]->text());
            OperatorColumnConfidence(p_.worksheet, c) = conf.value;
            OperatorColumnConfidenceFormat(p_.worksheet, c) = conf.format;
        }
        if (txt_DegFreedom[c]->text() != s.dofText[c]) {
            const QString dof = txt_DegFreedom[c]->text();
            // Stored as one more than shown, with 0 for infinite: "9" becomes 10 and the infinity
            // sign becomes 0. A "0" gives 1, which is not above 1 and is stored as 0 as well.
            const double n = isInfinitySignText(dof) ? 0.0 : ControlNumber(dof) + 1.0;
            OperatorColumnDegFreedom(p_.worksheet, c) = n > 1.0 ? n : 0.0;
        }
        // The uncertainty is stored as computed; its text gives the format.
        if (txt_Uncertainty[c]->text() != s.uncertaintyText[c]) {
            const ShownNumber u = ReadShownNumber(txt_Uncertainty[c]->text());
            OperatorColumnUncertaintyFormat(p_.worksheet, c) = DecimalFormat(u.decimals + digits);
        }
    }
    if (UncertaintyBox->text() != snapshot_.totalText)
        p_.worksheet.OperatorTotalUncertaintyFormat =
            DecimalFormat(ControlDecimalPlaces(UncertaintyBox->text()) -
                          int(p_.records.SUParameter.UnitsDigits));
    // Makes sure that entry 4 exists; entries already there keep their values.
    if (p_.processStepDone.size() < 5)
        p_.processStepDone.resize(5);
    // On, as -1, as soon as either column has an uncertainty above 0.
    p_.processStepDone[4] =
        p_.worksheet.OperatorSUUncertainty > 0.0 || p_.worksheet.OperatorMTEUncertainty > 0.0 ? -1
                                                                                              : 0;
    for (int c = 0; c < 2; ++c)
        p_.worksheet.OperatorColumnUsed[std::size_t(c)] = m_.LimitsEntered[std::size_t(c)];
}

void OperatorAnalysisWorksheet::reportRow() {
    const int r = row_;
    p_.currentErrorSource = qint16(r);
    // The row keeps the confidence it has; the opener writes the rest.
    const OperatorResult result = OperatorTotalRow(r, m_.ShownTotal, p_.degreesOfFreedom,
                                                   p_.mainTable.rows[r].ErrorSourceConfidence);
    // Without a receiver the result is dropped; the worksheet itself has been stored by then.
    if (receiver_)
        receiver_(result);
}

void OperatorAnalysisWorksheet::restoreWhenShownAsOpened() {
    // Compares what is shown and not what is stored, because the opening's own computations make
    // the stored numbers differ after any click.
    bool asOpened = CorrelationBox->text() == snapshot_.correlationText &&
                    UncertaintyBox->text() == snapshot_.totalText;
    for (int c = 0; c < 2 && asOpened; ++c) {
        const Snapshot& s = snapshot_;
        const bool ppm = opt_Resolution[std::size_t(c)][1]->isChecked();
        asOpened = FixedBox[c]->text() == s.fixed[c] && PctResolutionBox[c]->text() == s.pct[c] &&
                   ConfidenceLevelBox[c]->text() == s.confidence[c] && ppm == s.ppm[c] &&
                   txt_DegFreedom[c]->text() == s.dofText[c] &&
                   txt_Uncertainty[c]->text() == s.uncertaintyText[c] &&
                   chk_ComboOption[std::size_t(c)]->isChecked() ==
                       OperatorColumnIncluded(s.worksheet, c);
    }
    if (asOpened) {
        p_.worksheet = snapshot_.worksheet;
        p_.degreesOfFreedom = snapshot_.degreesOfFreedom;
        // The worksheet again holds what was found, so the next edit has to take the opening
        // results afresh.
        openingTaken_ = false;
    }
}

void OperatorAnalysisWorksheet::takeOpeningResults() {
    // Once only: a second copy would put the opening's results over those of later edits.
    if (openingTaken_)
        return;
    openingTaken_ = true;
    // What the opening computed and showed, so that an edit of one column
    // combines with the other column as shown, not as the file had it.
    OperatorWorksheet& w = p_.worksheet;
    const OperatorWorksheet& o = opened_.worksheet;
    w.OperatorSUUncertainty = o.OperatorSUUncertainty;
    w.OperatorMTEUncertainty = o.OperatorMTEUncertainty;
    w.OperatorSUDegFreedom = o.OperatorSUDegFreedom;
    w.OperatorMTEDegFreedom = o.OperatorMTEDegFreedom;
    w.OperatorTotalUncertainty = o.OperatorTotalUncertainty;
    p_.degreesOfFreedom = opened_.degreesOfFreedom;
}

void OperatorAnalysisWorksheet::RestoreOperatorRecord() {
    // The worksheet and the records as the opening found them; the notes
    // choice of the report too.
    p_.worksheet = snapshot_.worksheet;
    // This copy dates from before Load, so units repaired in the records are undone as well.
    p_.records = snapshot_.records;
    p_.degreesOfFreedom = snapshot_.degreesOfFreedom;
    p_.notesSelected = snapshot_.notesSelected;
    // The main table's total follows the worksheet put back, where an edit
    // recombined it; else it is as it was.
    if (recombined_)
        recomputeMainTotal();
}

void OperatorAnalysisWorksheet::finishClose() {
    // row_ counts from 0, and the grid's matching row is one higher.
    if (mainTable_.activateCell)
        mainTable_.activateCell(MainGrid::StdUncertaintyColumn, row_ + 1);
    UnloadRunExternal();
    p_.templateDistribution = snapshot_.distribution;
    services_.navigation.backToMainScreen();
    setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet, {});
    // Emptied before the window is gone, so that ShowOperatorAnalysisWorksheet builds a new one
    // instead of raising this one while it waits to be deleted.
    if (openSheet() == this)
        openSheet() = nullptr;
    // Must be set before close(), whose closeEvent would otherwise start mnu_Exit_Click over
    // again.
    closed_ = true;
    // Deletion on close is deferred to the event loop, so callers further up, such as
    // closeAsCancel, can still read closed_.
    close();
}

void OperatorAnalysisWorksheet::mnu_Exit_Click(int index) {
    if (closed_)
        return;
    commitAndCheck();
    // Index 2 is Cancel and other values keep the changes. Cancel asks only when something
    // changed: Yes turns it into keeping, No goes on to the restore below, and Cancel leaves the
    // window open with ExitRefused set.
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
    // Remembered even if nothing else changed, for the next Form_Load.
    for (int c = 0; c < 2; ++c)
        p_.memory.coverageFactorEntered[std::size_t(c)] = m_.CoverageFactorEntered[std::size_t(c)];
    if (!ChangesFound) {
        // Nothing edited: the worksheet, the records and the main table's row
        // stay as the opening found them.
        const qint16 notes = p_.notesSelected;
        // This also puts back the notes choice of the opening. Here the user did not cancel, so
        // the current choice is set again afterwards.
        RestoreOperatorRecord();
        p_.notesSelected = notes;
        finishClose();
        return;
    }
    p_.analysisChanged = true;
    // The boxes are stored before the row is reported, and both come before finishClose, which
    // hands control back to the main screen and closes the window.
    storeRecord();
    reportRow();
    finishClose();
}

bool OperatorAnalysisWorksheet::closeAsCancel() {
    mnu_Exit_Click(2);
    // False when the user chose to stay; the window is then still open.
    return closed_;
}

void OperatorAnalysisWorksheet::FillReportTable() {
    takeBoxTexts();
    // The table is counted from 1: rows 1 and 2 are the two columns of the worksheet, and cells 1
    // to 8 come from the same places in the model's row.
    p_.reportTable.redim(2, 8);
    for (int c = 0; c < 2; ++c) {
        const auto row = m_.ReportRow(st_, services_.viewing.reportNomenclature(), c);
        for (int j = 1; j <= 8; ++j)
            p_.reportTable[std::size_t(c + 1)][std::size_t(j)] = row[std::size_t(j)];
    }
}

void OperatorAnalysisWorksheet::closeEvent(QCloseEvent* event) {
    // The close() of finishClose can arrive here with everything already settled, so nothing is
    // asked again.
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

// Picks out of the analysis and the session just what the window works on. Designated initializers
// have to keep the order in which OperatorWorksheetParts declares its members.
OperatorWorksheetParts OperatorAnalysisWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.worksheet = a.operatorWorksheet,
            .records = a.records,
            .notes = a.notes.OperatorNotes,
            .mainTable = a.mainTable,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .currentErrorSource = s.CurrentErrorSource,
            .degreesOfFreedom = s.OperatorDegreesOfFreedom,
            .notesSelected = s.ReportNotesSelected[9],
            .reportKind = s.ReportKind,
            .processStepDone = s.ProcessStepDone,
            .templateDistribution = s.TemplateParameter.Distribution,
            .reportTable = s.ReportTable,
            .memory = s.OperatorMemory};
}

OperatorAnalysisWorksheet* ShowOperatorAnalysisWorksheet(const StateGroups& groups,
                                                         const WorksheetServices& services,
                                                         ResultReceiver<OperatorResult> receiver,
                                                         OperatorMainTable mainTable) {
    if (OperatorAnalysisWorksheet* open = openSheet()) {
        // Only one window exists at a time. The open one keeps its own parts and receiver, and
        // those passed to this call are not used.
        ShowRestoredInFront(open);
        return open;
    }
    if (!mainTable.recombineTotal)
        mainTable.recombineTotal = [groups] {
            flaggedCombinedUncertainty(groups.analysis, groups.session);
        };
    auto* sheet = new OperatorAnalysisWorksheet(OperatorAnalysisWorksheet::partsOf(groups),
                                                services, std::move(mainTable), frontWindowOwner());
    sheet->setResultReceiver(std::move(receiver));
    openSheet() = sheet;
    // The closer may be called after the window has gone. The guard is null by then, and the
    // answer is true because nothing is left to close.
    QPointer<OperatorAnalysisWorksheet> guard(sheet);
    setOpenWorksheetCloser(Screen::OperatorAnalysisWorksheet,
                           [guard] { return !guard || guard->closeAsCancel(); });
    FrontWindowOptions options;
    options.screenName = Screen::OperatorAnalysisWorksheet;
    options.hideScreenTab = false;
    showInFront(sheet, options);
    return sheet;
}
