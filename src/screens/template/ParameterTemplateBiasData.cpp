// The template's bias uncertainty data: the coverage factor, confidence,
// sample size, uncertainty and bias entries, the Estimate button, the
// calibration interval and its up-down buttons, the reliability model's
// result, the help panels; the specification combination; the plot input and
// the Distribution menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/WorksheetResults.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ParameterPlot.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "screens/template/TemplateCommit.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"

// Routes the key and focus events of the bias data boxes to the window.
class BiasEntryFilter final : public QObject {
public:
    // The window becomes the filter's QObject parent, so Qt deletes the filter with the window and
    // `w_` needs no ownership of its own.
    explicit BiasEntryFilter(ParameterTemplate* w) : QObject(w), w_(w) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The result decides what happens to the event: true swallows it, false lets the watched
        // control handle it as usual.
        return w_->biasEntryEvent(watched, event);
    }

private:
    ParameterTemplate* w_;
};

namespace {

const QString kPlotErrorTitle = QStringLiteral("Parameter Plot Error");

// Goes by the current screen, while `kindElement` goes by `CurrentParameterKind`. The two are
// separate session fields; `BuildParameterPlot` brings them together by setting the kind from the
// screen.
bool isSubjectScreen(const Session& session) {
    return session.CurrentScreen == Screen::SUParameterTemplate;
}

// Index into the arrays that hold one element per parameter, such as `BiasDofCalcSettings`. Any
// kind other than "SU", an empty one too, gives 1.
int kindElement(const Session& session) {
    return session.CurrentParameterKind == QLatin1String("SU") ? 0 : 1;
}

// For numbers that only feed a calculation: a text that yields no number counts as 0 and nothing
// is refused. An entry being committed goes through `acceptedNumber` instead.
double boxNumber(const QLineEdit* box) {
    return BiasEntryNumber(box->text()).value_or(0.0);
}

// The box and its panel in one colour, the box's text area too.
void markPctInTolerance(QLineEdit* box, const QColor& colour) {
    templatestyle::setBackground(box->parentWidget(), colour);
    templatestyle::setBackground(box, colour);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

QToolButton* arrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setFixedSize(14, 9);
    return b;
}

// An up-down pair at the right edge of an entry's panel.
void addSpin(QLineEdit* box, const QString& name, std::array<QToolButton*, 2>& buttons) {
    // The buttons join the layout of the panel around the box, so the box must already sit in its
    // panel. Element 0 becomes the up button and element 1 the down button; the connections made
    // afterwards rely on that order.
    QWidget* panel = box->parentWidget();
    auto* spin = new QWidget(panel);
    spin->setObjectName(name);
    auto* v = new QVBoxLayout(spin);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buttons[0] = arrowButton(spin, name + QStringLiteral("(Up)"), Qt::UpArrow);
    buttons[1] = arrowButton(spin, name + QStringLiteral("(Down)"), Qt::DownArrow);
    v->addWidget(buttons[0]);
    v->addWidget(buttons[1]);
    if (QLayout* l = panel->layout())
        l->addWidget(spin);
}

}  // namespace

// Meant to run once per window, after its controls and the numbered distribution items exist. A
// second run would connect every lambda again, so that one click would run its handler twice.
void ParameterTemplate::connectBiasDataHandlers() {
    auto* filter = new BiasEntryFilter(this);
    for (QLineEdit* box : {CoverageFactorBox, PctConfidenceBox, SampleSizeBox, ParameterSigmaBox,
                           ExpandedUncertaintyBox, ParameterBiasBox, CalIntervalBox})
        box->installEventFilter(filter);
    // Typing commits the interval at every change; the program's own texts do not.
    connect(CalIntervalBox, &QLineEdit::textEdited, this, [this] { CalIntervalBox_Change(); });
    for (int i = 0; i < 2; ++i) {
        // `toggled` fires for the option that goes off as well as for the one that comes on, so
        // only the latter is passed on. It also fires when code sets the option; the
        // `ScreenUpdating` test in the handler covers the filling of the window.
        connect(optDegFreedom[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDegFreedom_Click(i);
        });
        // `clicked` rather than `toggled`: `setChecked` from code does not emit it, so showing a
        // stored sign does not write that sign back.
        connect(opt_BiasSign[i], &QRadioButton::clicked, this,
                [this, i] { opt_BiasSign_Click(i); });
    }
    // An option set by code runs its handler as a click does.
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecCombo[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_SpecCombo_Click(i);
        });
    connect(CmdSampleSize, &QPushButton::clicked, this, [this] { CmdSampleSize_Click(); });
    CmdSampleSize->setCursor(Qt::PointingHandCursor);
    CmdSampleSize->installEventFilter(filter);
    connect(chk_IncludeBias, &QCheckBox::clicked, this, [this] { chk_IncludeBias_Click(); });
    for (auto it = CueBtn.cbegin(); it != CueBtn.cend(); ++it) {
        // The key is copied so that each lambda holds its own index and does not depend on the
        // iterator, which moves on.
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { CueBtn_Click(index); });
    }

    // `addSpin` fills the button arrays, so it has to run before the connections below dereference
    // them.
    addSpin(CalIntervalBox, QStringLiteral("Spin1"), Spin1);
    addSpin(RecallIntervalBox, QStringLiteral("Spin2"), Spin2);
    connect(Spin1[0], &QToolButton::clicked, this, [this] { Spin1_UpClick(); });
    connect(Spin1[1], &QToolButton::clicked, this, [this] { Spin1_DownClick(); });
    connect(Spin2[0], &QToolButton::clicked, this, [this] { Spin2_UpClick(); });
    connect(Spin2[1], &QToolButton::clicked, this, [this] { Spin2_DownClick(); });

    // The distribution items count from 1; element 0 of the array is not used. The same numbers
    // index `DistributionItemNames` and the enabled states.
    for (int i = 1; i <= kDistributionItems; ++i)
        connect(mnu_DistributionItem[i], &QAction::triggered, this,
                [this, i] { mnu_Distribution_Click(i); });
    // The separator takes number 10 in the menu's numbering, which is why the item after it is 11,
    // the index that `mnu_Distribution_Click` tests for.
    QAction* separator = mnu_Distribution->addSeparator();
    separator->setObjectName(QStringLiteral("mnu_Distribution(10)"));
    mnu_ViewDistribution = mnu_Distribution->addAction(QStringLiteral("&View Distribution"));
    mnu_ViewDistribution->setObjectName(QStringLiteral("mnu_Distribution(11)"));
    connect(mnu_ViewDistribution, &QAction::triggered, this,
            [this] { mnu_Distribution_Click(11); });
}

// Returns true only for Enter in a box other than the interval's, once the entry is committed.
// Everything else is only observed and goes on to the control, or typing and focus changes would
// stop working.
bool ParameterTemplate::biasEntryEvent(QObject* watched, QEvent* event) {
    if (watched == CmdSampleSize) {
        // The button lights up under the pointer.
        if (event->type() == QEvent::Enter)
            templatestyle::setBackground(CmdSampleSize, QColor(250, 245, 220));
        else if (event->type() == QEvent::Leave)
            templatestyle::setBackground(CmdSampleSize, templatestyle::kPaleYellow);
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            SelectAllText(box);
            break;
        case QEvent::FocusOut:
            // The commit's result is not needed: the focus is leaving in any case, and the box
            // must still receive the event.
            commitBiasEntry(box);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The filter sees the key before the box does, so the flag is already set when the box
            // emits `textEdited` and `CalIntervalBox_Change` tests it. Enter has no commit of its
            // own here, because the interval is taken at every change.
            if (box == CalIntervalBox) {
                session_.UserEdited = true;
                break;
            }
            // The commit clears `UserEdited`, so the focus-out that follows later finds nothing
            // left to do and the entry is not processed twice.
            if (enter) {
                commitBiasEntry(box);
                return true;
            }
            // Every other key counts as an edit, a cursor key too, so leaving the box after merely
            // moving through the text commits that text again. Without the flag the handlers
            // return at once.
            session_.UserEdited = true;
            break;
        }
        default:
            break;
    }
    return false;
}

// True means that the box is one of the seven handled here, not that its entry was accepted.
// `CommitEditedEntry` uses false to pass the box on to the specification handler.
bool ParameterTemplate::commitBiasEntry(QLineEdit* box) {
    if (box == CoverageFactorBox)
        CoverageFactorBox_LostFocus();
    else if (box == PctConfidenceBox)
        PctConfidenceBox_LostFocus();
    else if (box == SampleSizeBox)
        SampleSizeBox_LostFocus();
    else if (box == ParameterSigmaBox)
        ParameterSigmaBox_LostFocus();
    else if (box == ExpandedUncertaintyBox)
        ExpandedUncertaintyBox_LostFocus();
    else if (box == ParameterBiasBox)
        ParameterBiasBox_LostFocus();
    else if (box == CalIntervalBox) {
        // Committed while typed; a text left that is no number is refused here.
        const ParameterRecord& t = session_.TemplateParameter;
        if (!acceptedNumber(CalIntervalBox, formatNumber(t.CalInterval, t.CalIntervalFormat)))
            session_.UserEdited = false;
    } else {
        return false;
    }
    return true;
}

void ParameterTemplate::CommitEditedEntry() {
    // Only a line edit inside this window qualifies. If the focus is on nothing, on another kind
    // of control or in another window, there is no entry to commit.
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || !isAncestorOf(box))
        return;
    // The order matters: the % in-tolerance boxes are picked out first, then the bias boxes
    // through `commitBiasEntry`, and whatever line edit remains is treated as a specification
    // entry.
    if (box == PctInToleranceBox)
        PctInToleranceBox_LostFocus();
    else if (box == txt_PctInTail[0] || box == txt_PctInTail[1])
        txt_PctInTail_LostFocus(box == txt_PctInTail[0] ? 0 : 1);
    else if (!commitBiasEntry(box))
        SpecBox_LostFocus(box);
}

// No value means that the entry was not accepted, and the commit handlers then return before they
// change the template. `restored` is the text of the stored value, so callers have to format it
// before they write anything.
std::optional<double> ParameterTemplate::acceptedNumber(QLineEdit* box, const QString& restored) {
    // The infinity sign that an infinite sample size shows reads as 0.
    if (box->text().trimmed() == kInfinitySign)
        return 0.0;
    return acceptTypedNumber(box, restored);
}

// The standard and the expanded uncertainty are two views of one quantity, and
// `StdUncertaintyEntered` says which one the user typed last. That one stays, and the other box is
// worked out from it again after a change of coverage factor, confidence or sample size. When no
// text comes back, the other box keeps what it shows.
void ParameterTemplate::showDerivedUncertainty() {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.StdUncertaintyEntered) {
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    } else if (const auto text = ShowTemplateContainment(t, ExpandedUncertaintyBox->text())) {
        ParameterSigmaBox->setText(*text);
    }
}

void ParameterTemplate::CoverageFactorBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    // Cleared before anything can show a message. A message box takes the focus from the entry,
    // and the focus-out would otherwise start the same commit again. The other entry handlers keep
    // to this order as well.
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = CoverageFactorBox->text();
    const QString stored = formatNumber(t.CoverageFactor, t.CoverageFactorFormat);
    const auto k = acceptedNumber(CoverageFactorBox, stored);
    if (!k)
        return;
    const BiasCommitResult r =
        CommitCoverageFactor(t, *k, typed, boxNumber(SampleSizeBox), optDegFreedom[1]->isChecked());
    // On a refusal the box gets the restored text and the handler stops, so the confidence and the
    // derived uncertainty stay as they were.
    if (r.refusal) {
        MsgBox(*r.refusal);
        CoverageFactorBox->setText(r.restoredText);
        return;
    }
    if (r.confidenceText)
        PctConfidenceBox->setText(*r.confidenceText);
    showDerivedUncertainty();
    RefreshProcedureSteps();
}

void ParameterTemplate::PctConfidenceBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = PctConfidenceBox->text();
    const auto p =
        acceptedNumber(PctConfidenceBox, formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat));
    if (!p)
        return;
    // The mirror of the coverage factor's commit: a typed confidence may rewrite the coverage
    // factor. The box is rewritten with `setText`, which sets no `UserEdited`, so the two handlers
    // do not set each other off.
    const BiasCommitResult r =
        CommitConfidence(t, *p, typed, boxNumber(SampleSizeBox), optDegFreedom[1]->isChecked());
    if (r.refusal) {
        MsgBox(*r.refusal);
        PctConfidenceBox->setText(r.restoredText);
        return;
    }
    if (r.coverageFactorText)
        CoverageFactorBox->setText(*r.coverageFactorText);
    showDerivedUncertainty();
    RefreshProcedureSteps();
}

void ParameterTemplate::SampleSizeBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    // Read once, because the same meaning of the number, sample size or degrees of freedom, has to
    // apply to the restored text and to the commit.
    const bool dof = optDegFreedom[1]->isChecked();
    const auto v = acceptedNumber(SampleSizeBox, SampleSizeText(t, dof));
    if (!v)
        return;
    const BiasCommitResult r =
        CommitSampleSize(t, *v, dof, boxNumber(PctConfidenceBox), boxNumber(CoverageFactorBox));
    // A stopped commit leaves before the derived uncertainty and the bias are recomputed.
    if (r.stopped)
        return;
    if (r.confidenceText)
        PctConfidenceBox->setText(*r.confidenceText);
    if (r.coverageFactorText)
        CoverageFactorBox->setText(*r.coverageFactorText);
    showDerivedUncertainty();
    // The bias is recomputed for the new sample size without messages. The flag is needed for the
    // missing % in-tolerance, whose message depends on it alone; the plot's other messages also
    // need `plotAsked_`. The result is ignored, since an incomplete template is no error while
    // entries are still being made.
    QuietPlotCheck = true;
    BuildParameterPlot();
    QuietPlotCheck = false;
    RefreshProcedureSteps();
}

void ParameterTemplate::ParameterSigmaBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = ParameterSigmaBox->text();
    const auto v = acceptedNumber(
        ParameterSigmaBox, NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat, 1));
    if (!v)
        return;
    // From here on the standard uncertainty is the typed figure and the expanded one follows from
    // it; see `showDerivedUncertainty`.
    t.StdUncertaintyEntered = true;
    session_.ToleranceDataChanged = true;
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    const NominalEntry e = NominalUnitsEntry(t, *v, typed, OffsetUnitsOption[1]->isChecked());
    t.BiasUncertainty = e.value;
    t.BiasUncertaintyFormat = e.format;
    if (const auto text = ShowTemplateUncertainty(session_, t, typed))
        ExpandedUncertaintyBox->setText(*text);
    RefreshProcedureSteps();
}

void ParameterTemplate::ExpandedUncertaintyBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const auto v = acceptedNumber(
        ExpandedUncertaintyBox, NominalUnitValueText(t, t.ErrorLimits, t.BiasUncertaintyFormat, 1));
    if (!v)
        return;
    // Turns the direction round: the limits are now the typed figure, and the standard uncertainty
    // is derived from them.
    t.StdUncertaintyEntered = false;
    session_.ToleranceDataChanged = true;
    // A unit factor of 0 counts as 1, because an entry may be divided by the factor. With 1 the
    // number stays as typed.
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    t.UpperToleranceOffset = t.DisplayUnitOption == 1 ? *v / t.ToleranceUnitFactor : *v;
    if (const auto text = ShowTemplateContainment(t, ExpandedUncertaintyBox->text()))
        ParameterSigmaBox->setText(*text);
    RefreshProcedureSteps();
}

void ParameterTemplate::ParameterBiasBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = ParameterBiasBox->text();
    const auto v =
        acceptedNumber(ParameterBiasBox, NominalUnitValueText(t, t.BiasOffset, t.BiasOffsetFormat));
    if (!v)
        return;
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    // The store takes the bias when the template is stored, like every other field.
    const NominalEntry e = NominalUnitsEntry(t, *v, typed, OffsetUnitsOption[1]->isChecked());
    t.BiasOffset = e.value;
    t.BiasOffsetFormat = e.format;
}

// Rewrites the number in the box for the meaning just chosen, index 1 being degrees of freedom. No
// commit runs here.
void ParameterTemplate::optDegFreedom_Click(int index) {
    if (ScreenUpdating || index < 0 || index > 1)
        return;
    SampleSizeBox->setText(SwitchedSampleSizeText(boxNumber(SampleSizeBox), index == 1,
                                                  session_.TemplateParameter.SampleSizeFormat));
}

// The calculator takes its inputs from the session's `DofCalc` fields and leaves its results
// there, with `ErrorFlag` as the sign of a cancel. The saved inputs are held per parameter, so the
// subject and the measuring parameter each keep their own.
void ParameterTemplate::CmdSampleSize_Click() {
    const QString keptLimit = ExpandedUncertaintyBox->text();
    session_.DofCalcLimitText = keptLimit;
    session_.DofCalcUnits = OffsetUnitsBox->currentText();
    const bool dof = optDegFreedom[1]->isChecked();
    // The calculator works with a sample size, so degrees of freedom go in one higher: 9 in the
    // box is passed as 10. The infinity sign is passed as 0.
    if (SampleSizeBox->text().trimmed() != kInfinitySign) {
        const double v = boxNumber(SampleSizeBox);
        session_.DofCalcEquivalentSampleSize = dof ? v + 1.0 : v;
    } else {
        session_.DofCalcEquivalentSampleSize = 0.0;
    }
    session_.DofCalcConfidence = boxNumber(PctConfidenceBox);
    const int k = kindElement(session_);
    DofCalcSettings& saved = analysis_.BiasDofCalcSettings[k];
    // Clamped before rounding so that the value fits a 32-bit integer: 3e9 becomes 2147483647.
    // `nearbyint` rounds halves to the even neighbour in the default rounding mode, so 2.5 gives 2
    // and 3.5 gives 4.
    session_.DofCalcSampleSize = std::nearbyint(
        std::clamp(saved.SampleSize, static_cast<double>(std::numeric_limits<qint32>::min()),
                   static_cast<double>(std::numeric_limits<qint32>::max())));
    session_.DofCalcMethod = saved.Method;
    session_.DofCalcCountTotal = saved.CountTotal;
    session_.DofCalcCountWithin = saved.CountWithin;
    session_.DofCalcDeltaConfidence = saved.DeltaConfidence;
    session_.DofCalcDeltaLimits = saved.DeltaLimits;

    // Has to be cleared first, or a flag left by an earlier step would be read as a cancel.
    session_.ErrorFlag = false;
    ShowSampleSizeCalculator(groups());
    if (session_.ErrorFlag) {
        // Cancelled: nothing of the template or its saved inputs changes.
        session_.ErrorFlag = false;
        return;
    }
    // These boxes are filled before the sample size is committed at the end, because that commit
    // reads the confidence from its box.
    PctConfidenceBox->setText(formatNumber(session_.DofCalcConfidence, QStringLiteral("#,##0.00")));
    SampleSizeBox->setText(EstimatedSampleSizeText(session_.DofCalcEquivalentSampleSize, dof));
    // The limit is committed only when the calculator changed it. Committing an unchanged one
    // would clear `StdUncertaintyEntered` and so turn a typed standard uncertainty into a derived
    // one.
    if (session_.DofCalcLimitText != keptLimit) {
        ExpandedUncertaintyBox->setText(session_.DofCalcLimitText);
        // `setText` does not mark an edit, and the handler does nothing without the mark.
        session_.UserEdited = true;
        ExpandedUncertaintyBox_LostFocus();
    }
    // The inputs are saved only after an accepted estimate, ready for the next time the calculator
    // opens for this parameter.
    saved.Method = session_.DofCalcMethod;
    saved.CountTotal = session_.DofCalcCountTotal;
    saved.CountWithin = session_.DofCalcCountWithin;
    saved.DeltaConfidence = session_.DofCalcDeltaConfidence;
    saved.DeltaLimits = session_.DofCalcDeltaLimits;
    saved.SampleSize = session_.DofCalcSampleSize;
    // The estimate is a Type B one: the parameter's own bias row is marked.
    analysis_.ErrorSourceTypeBFlag[k] = -1;
    // The handler is also called directly, since `setChecked` emits nothing when the option is
    // already on.
    opt_Category[1]->setChecked(true);
    opt_Category_Click(1);
    session_.UserEdited = true;
    SampleSizeBox_LostFocus();
}

// Changes the template copy only; `StoreIncludeBias` carries the choice into the session when the
// plot input is built.
void ParameterTemplate::chk_IncludeBias_Click() {
    if (ScreenUpdating)
        return;
    session_.TemplateParameter.IncludeBias = chk_IncludeBias->isChecked();
}

void ParameterTemplate::StoreIncludeBias() {
    session_.ParameterIncludeBias[session_.ActiveParameterIndex == 0 ? 0 : 1] =
        session_.TemplateParameter.IncludeBias;
}

// Index 0 stores the sign 1 and index 1 stores -1. The sign goes straight into the analysis
// instead of waiting in the template copy.
void ParameterTemplate::opt_BiasSign_Click(int index) {
    if (ScreenUpdating || index < 0 || index > 1)
        return;
    analysis_.ParameterBiasSign[KindIndex == 0 ? 0 : 1] = index == 0 ? 1 : -1;
    RefreshProcedureSteps();
}

void ParameterTemplate::CalIntervalBox_Change() {
    if (ScreenUpdating || !session_.UserEdited)
        return;
    // A text on its way to a number ("-", "1e") is not stored until it is one.
    const auto v = numericValue(CalIntervalBox->text().trimmed());
    if (!v && !CalIntervalBox->text().trimmed().isEmpty())
        return;
    // Cleared on each accepted change; the next key press or arrow click sets it again. Typing
    // "1e3" stores 1, passes over "1e" with the 1 still stored, and then stores 1000. An emptied
    // box stores 0.
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    t.CalInterval = v.value_or(0.0);
    t.CalIntervalFormat = FormatLike(CalIntervalBox->text());
    const IntervalInTolerance r = InToleranceAtInterval(session_, t);
    if (r.refusal) {
        ShowRefusal(*r.refusal);
        session_.ErrorFlag = true;
    }
    if (r.shown)
        PctInToleranceBox->setText(*r.shown);
    RefreshProcedureSteps();
}

// A step down stops at 0, so 5 gives 4, and both 0.5 and 0 give 0; a step up has no limit. A text
// that is no number counts as 0, so one step up from it gives 1.
void ParameterTemplate::spinInterval(QLineEdit* box, int step) {
    session_.UserEdited = true;
    const double v = boxNumber(box) + step;
    const double next = step < 0 ? std::max(v, 0.0) : v;
    // `setText` emits no `textEdited`, so the change handler is called by hand, and it needs the
    // `UserEdited` set above. The recall interval has no such handler and is written directly to
    // the template item.
    if (box == CalIntervalBox) {
        box->setText(plainNumberText(next));
        CalIntervalBox_Change();
        return;
    }
    session_.TemplateItem.RecallInterval = next;
    box->setText(formatNumber(next, session_.TemplateItem.RecallIntervalFormat));
    box->update();
}

void ParameterTemplate::Spin1_UpClick() {
    if (!ScreenUpdating)
        spinInterval(CalIntervalBox, 1);
}
void ParameterTemplate::Spin1_DownClick() {
    if (!ScreenUpdating)
        spinInterval(CalIntervalBox, -1);
}
void ParameterTemplate::Spin2_UpClick() {
    if (!ScreenUpdating)
        spinInterval(RecallIntervalBox, 1);
}
void ParameterTemplate::Spin2_DownClick() {
    if (!ScreenUpdating)
        spinInterval(RecallIntervalBox, -1);
}

void ParameterTemplate::reliabilityModelReported(const ReliabilityModelResult& r) {
    ParameterRecord& t = session_.TemplateParameter;
    t.ReliabilityModel = r.model;
    t.ReliabilityModelIndex = qint16(r.modelIndex);
    t.ReliabilityA = r.a;
    t.ReliabilityB = r.b;
    t.ReliabilityC = r.c;
    // The coefficients count from 1: element 0 is a filler and a, b and c stand at 1, 2 and 3.
    t.ReliabilityCoefficients = {0.0, r.a, r.b, r.c};
    t.CalInterval = r.calInterval;
    t.CalIntervalFormat = r.calIntervalFormat;
    t.IntervalUnits = r.intervalUnits;
    t.PctInToleranceFormat = r.pctInToleranceFormat;
    t.EOP = r.eop;
    t.EOPFormat = r.eopFormat;
    t.BOP = r.bop;
    t.BOPFormat = r.bopFormat;
    t.AOP = r.aop;
    t.AOPFormat = r.aopFormat;
    if (r.subject)
        LoadSUParameter(analysis_, session_);
    else
        LoadMTEParameter(analysis_, session_);
    PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    CalIntervalBox->setText(formatNumber(t.CalInterval, t.CalIntervalFormat));
    SetListIndexByText(CalIntervalUnitsBox, t.IntervalUnits);
    RefreshProcedureSteps();
}

// A topic of 0 means that the button has no help, and the click does nothing.
void ParameterTemplate::CueBtn_Click(int index) {
    if (const int topic = CueHelpTopic(index))
        ShowHelpTopic(topic);
}

void ParameterTemplate::opt_SpecCombo_Click(int index) {
    // While the window is being filled the option is neither stored nor recomputed, but the
    // controls below are still enabled to match it.
    if (!ScreenUpdating && index >= 0 && index <= 2) {
        session_.TemplateParameter.SpecOption = static_cast<qint16>(index);
        // The entered combination takes its limits by way of the Ordane worksheet: load, store,
        // then show the offsets. The other two have their limits computed from the template.
        if (index == kEnteredCombination) {
            LoadOrdaneWorksheet();
            StoreOrdaneWorksheet();
            ShowToleranceOffsets();
        } else {
            ComputeTemplateLimits();
        }
    }
    EnableSpecOptionControls();
    RefreshProcedureSteps();
}

bool ParameterTemplate::PctInToleranceMissing() const {
    const ParameterRecord& t = session_.TemplateParameter;
    // Only a value of 0 can count as missing. With limits present, an empty box and an `EOP` of 85
    // is not missing, whereas a typed 0 with the same `EOP` is.
    if (t.PctInTolerance != 0)
        return false;
    // Without limits or bias data there is nothing it is needed for.
    if (t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0 && !t.BiasDataMode)
        return false;
    // An empty box takes the end-of-period probability when there is one.
    return !(PctInToleranceBox->text().trimmed().isEmpty() && t.EOP > 0);
}

void ParameterTemplate::tellPctInToleranceMissing() {
    ++pctInToleranceTold_;
    // The yellow marks the field for as long as the message is open. Afterwards it turns white
    // again and takes the focus, ready for the entry.
    markPctInTolerance(PctInToleranceBox, Qt::yellow);
    MsgBox(QStringLiteral("% In-Tolerance must be greater than zero."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Percent In-Tolerance"));
    markPctInTolerance(PctInToleranceBox, Qt::white);
    PctInToleranceBox->setFocus();
}

// First come the checks, which return false before any store is touched; then the template goes
// into its parameter's store and the bias is computed. The early returns leave `ErrorFlag` false,
// so callers must go by the return value and not by the flag.
bool ParameterTemplate::BuildParameterPlot() {
    session_.ErrorFlag = false;
    ui().processEvents();
    session_.PlotDataChanged = true;
    ParameterRecord& t = session_.TemplateParameter;
    // What the plot needs is told only when the user asked for the plot; a
    // negative part has been told on its field already.
    const bool tellPlot = plotAsked_ && !QuietPlotCheck;
    if (t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0 && !t.BiasDataMode) {
        if (tellPlot)
            MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::Information,
                   kPlotErrorTitle);
        return false;
    }
    // Both branches look for a negative part of the specification. Only the first reports it; the
    // other just finds it, for a quiet preparation.
    if (tellPlot ? ReportNegativeSpecPart(session_)
                 : FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower)
                       .has_value()) {
        if (tellPlot)
            MsgBox(QStringLiteral("Plot can't be created from input data."), MsgButtons::OK,
                   MsgIcon::Information, kPlotErrorTitle);
        return false;
    }
    if (t.PctInTolerance == 0) {
        if (!QuietPlotCheck)
            tellPctInToleranceMissing();
        else
            PctInToleranceBox->setFocus();
        return false;
    }

    // Set only after the last early return, so the two update flags cannot stay on. They are
    // cleared at the end whether the computation succeeds or fails.
    session_.TemplateUpdateInProgress = true;
    session_.ParameterSpecChanged = true;
    session_.PlotViewFlags[0] = false;
    analysis_.MeasurementArea = MeasurementAreaOf(MeasurementAreaBox->currentText());
    // The offsets carry their sign, so both are added: a nominal value of 10 with offsets 0.2 and
    // -0.1 gives limits of 10.2 and 9.9.
    t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
    t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;

    // The current screen decides the side once; the store, the kind, the outdated flag and the
    // later calls all follow from `su`, so they cannot disagree within one run.
    const bool su = isSubjectScreen(session_);
    ParameterRecord& store = su ? analysis_.SUParameter : analysis_.MTEParameter;
    store.LimitDistribution = t.LimitDistribution;
    store.UpperLimit = t.UpperLimit;
    store.LowerLimit = t.LowerLimit;
    store.UpperToleranceOffset = t.UpperToleranceOffset;
    store.LowerToleranceOffset = t.LowerToleranceOffset;
    store.PhysicalLimit = t.PhysicalLimit;
    store.PhysicalLimitFormat = t.PhysicalLimitFormat;
    session_.CurrentParameterKind = su ? QStringLiteral("SU") : QStringLiteral("MTE");
    (su ? session_.SUBiasOutdated : session_.MTEBiasOutdated) = true;
    const bool biasData = store.BiasDataMode;
    // The sidedness calls form a pair around the computation: Load here, Store after it, both
    // under the same `biasData` and `su`. Changing one condition without the other would leave the
    // kept sidedness out of step.
    if (biasData) {
        (su ? session_.SUBiasStdUncertainty : session_.MTEBiasStdUncertainty) = t.BiasUncertainty;
        store.BiasDataOption = t.BiasDataOption;
        if (su)
            LoadSUSidedness();
        else
            LoadMTESidedness();
    }

    session_.ToleranceRecomputeNeeded = true;
    // Held across the two Get calls below and then put back, so that the computation runs with the
    // value that was checked above.
    const double pctInTolerance = t.PctInTolerance;
    StoreIncludeBias();
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    t.PctInTolerance = pctInTolerance;
    // Bias data are computed two-sided; the kept sidedness comes back below.
    if (biasData)
        session_.TransferParameter.ToleranceCategory = store.ToleranceCategory =
            QStringLiteral("Two-Sided");
    if (su) {
        StoreSUParameter(analysis_, session_);
    } else {
        StoreMTEParameter(analysis_, session_);
        // The test point is read from the measuring parameter's store, so it can only be taken
        // once that store has been written. Its result is then worked out in the subject
        // parameter's units.
        session_.MTETestPoint = analysis_.MTEParameter.NominalValue;
        session_.MTETestPointPhysicalLimit = analysis_.MTEParameter.PhysicalLimit;
        double r = session_.MTETestPointResult;
        ApplyUnitsSelection(settings_, session_.MTETestPointPhysicalLimit,
                            analysis_.MTEParameter.NominalUnits, analysis_.SUParameter.NominalUnits,
                            r, analysis_.MeasurementArea);
        session_.MTETestPointResult = r;
    }

    // An empty limit distribution leaves the store's own distribution in force. Either way both
    // template fields then take the store's, so that the template and the store agree before the
    // bias is computed.
    if (!store.LimitDistribution.isEmpty())
        store.Distribution = store.LimitDistribution;
    t.Distribution = store.Distribution;
    t.LimitDistribution = store.Distribution;
    ui().processEvents();

    runParameterBias(analysis_, session_);
    ShowPctInTail();
    if (!session_.ErrorFlag) {
        // Taken once more, because the computation may have settled on another distribution in the
        // store.
        t.Distribution = store.Distribution;
        session_.UserEdited = false;
        ui().processEvents();
    }
    // Runs after a failure too, since the two-sided category was set for the computation only.
    if (biasData) {
        if (su)
            StoreSUSidedness();
        else
            StoreMTESidedness();
    }
    if (session_.ErrorFlag) {
        ui().processEvents();
        ui().setHourglass(false);
    }
    session_.TemplateUpdateInProgress = false;
    session_.ParameterSpecChanged = false;
    return !session_.ErrorFlag;
}

void ParameterTemplate::showParameterPlot() {
    // Set just for this call, so that the messages about missing plot data appear only when the
    // user asked for the plot.
    plotAsked_ = true;
    const bool prepared = BuildParameterPlot();
    plotAsked_ = false;
    if (!prepared)
        return;
    const bool su = isSubjectScreen(session_);
    const QString screen = su ? Screen::SUParameterTemplate : Screen::MTEParameterTemplate;
    session_.ParameterPlotOpen = true;
    session_.PlotParameter = session_.CurrentParameterKind =
        su ? QStringLiteral("SU") : QStringLiteral("MTE");
    session_.ParameterSpecChanged = true;
    session_.TemplateUpdateInProgress = true;
    session_.CurrentScreen = screen;
    // The screen is set before the plot opens and again after it closes, so that the template is
    // the current screen whatever the plot window left there.
    ShowParameterPlot(analysis_, session_, settings_, this, true);
    session_.CurrentScreen = screen;
    session_.ParameterSpecChanged = false;
    session_.TemplateUpdateInProgress = false;
    session_.UserEdited = false;
}

void ParameterTemplate::RefreshDistributionMenu() {
    const DistributionMenuState s = RefreshDistributionMenuState(session_.TemplateParameter);
    // The check marks are kept by hand: each item is set on or off, so at most one stays checked,
    // and none if the state names no item in this range.
    for (int i = 1; i <= kDistributionItems; ++i) {
        mnu_DistributionItem[i]->setEnabled(s.enabled[i]);
        mnu_DistributionItem[i]->setChecked(i == s.checked);
    }
}

void ParameterTemplate::mnu_Distribution_Click(int index) {
    ui().processEvents();
    // The typed entry has to be in the template before the plot is built from it. This comes
    // before `QuietPlotCheck` is set below, because committing a sample size ends by clearing that
    // flag.
    CommitEditedEntry();
    ui().processEvents();
    // Reset after the commit, which may have built the plot input and set it; `BuildParameterPlot`
    // sets it again for this command.
    session_.PlotDataChanged = false;
    if (index == 11) {
        showParameterPlot();
        return;
    }
    if (index < 1 || index > kDistributionItems)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.Distribution = DistributionItemNames()[index];
    for (int i = 1; i <= kDistributionItems; ++i)
        mnu_DistributionItem[i]->setChecked(i == index);
    // `BuildParameterPlot` hands the limit distribution to the store and then takes the template's
    // distribution back from there. Without this line the earlier distribution would replace the
    // one just chosen.
    t.LimitDistribution = t.Distribution;
    // At exactly 100 the store takes the choice here, ahead of the checks in `BuildParameterPlot`,
    // so it holds even if one of them stops the plot. Otherwise it reaches the store through the
    // limit distribution.
    if (t.PctInTolerance == 100.0)
        (session_.CurrentParameterKind == QLatin1String("MTE") ? analysis_.MTEParameter
                                                               : analysis_.SUParameter)
            .Distribution = t.Distribution;
    // The choice takes the store and the bias along and shows its plot; what
    // keeps the plot from being drawn was told on its own field already.
    QuietPlotCheck = true;
    showParameterPlot();
    QuietPlotCheck = false;
    RefreshProcedureSteps();
}
