/*
 * Runs the dialog that picks the point in the calibration interval at which a parameter's
 * in-tolerance probability is taken. Form_Load copies the parameter's reliability data into a
 * private record and remembers the starting values; the option and time handlers then compute
 * probabilities from that copy. The parameter itself is written only in okPath, which stores the
 * choice and has the bias row recomputed. cancelPath compares the present state with the
 * remembered one and may turn into an OK. The loading_, suppress_ and userEdited flags keep
 * signals raised by the code apart from the user's own edits.
 */
#include "ui/BiasCalcOption.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/BiasReference.h"
#include "core/TemplateIdentification.h"
#include "document/MainTableComputations.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
#include "ui/DialogSetUp.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"

namespace {

constexpr int kHelpContext = 66;

// A fixed-decimal format with the decimals of format, kept to 2 to 4.
QString fixedFormat(const QString& format) {
    // A format with no decimals is raised to 2 and gives "#,##0.00", one with 3 keeps them, and
    // one with 6 is cut to 4 and gives "#,##0.0000".
    const int d = std::clamp<int>(DecimalPlacesOf(format), 2, 4);
    return QStringLiteral("#,##0.") + QString(d, QLatin1Char('0'));
}

}  // namespace

// Builds the widgets, connects them and loads the parameter. The parts hold references, so the
// records and session flags behind them must outlive the dialog.
BiasCalcOption::BiasCalcOption(const BiasCalcOptionParts& parts, BiasCalcOptionHost host,
                               ParameterSide side, QWidget* parent)
    : QDialog(parent), p_(parts), host_(std::move(host)), side_(side) {
    setObjectName(QStringLiteral("BiasCalcOption"));
    setHelpPage(this, kHelpContext);
    setModal(true);
    auto* grid = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    const char* captions[] = {"&OK", "&Cancel", "&Help"};
    // Counted from 1 because the number is both the action's object name and the index mnu_Click
    // switches on.
    for (int i = 1; i <= 3; ++i) {
        QAction* a = bar->addAction(QString::fromLatin1(captions[i - 1]));
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
    }
    grid->setMenuBar(bar);
    pnlHeader =
        new QLabel(QStringLiteral("Establish the % In-tolerance at the Time of Measurement"), this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAlignment(Qt::AlignCenter);
    grid->addWidget(pnlHeader, 0, 0, 1, 3);
    const char* options[] = {"End of Period (EOP)", "Average Over Period (AOP)",
                             "Specific time elapsed since calibration"};
    for (int i = 0; i < 3; ++i) {
        BiasOption[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
        BiasOption[i]->setObjectName(QStringLiteral("BiasOption(%1)").arg(i));
        // toggled fires for the button that goes off as well as the one that goes on, so only the
        // latter is passed on. It also fires for setChecked, which is why Form_Load raises
        // suppress_ around that call.
        connect(BiasOption[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                BiasOption_Click(i);
        });
        grid->addWidget(BiasOption[i], 1 + i, 0, 1, 3);
    }
    TimeBox = new QLineEdit(this);
    TimeBox->setObjectName(QStringLiteral("TimeBox"));
    TimeUnitsBox = new QComboBox(this);
    TimeUnitsBox->setObjectName(QStringLiteral("TimeUnitsBox"));
    grid->addWidget(TimeBox, 4, 1);
    grid->addWidget(TimeUnitsBox, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("In-Tolerance Probability"), this), 5, 0);
    InTolPanel = SunkenLabel(this, QStringLiteral("InTolPanel"));
    grid->addWidget(InTolPanel, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current Cal / Test Interval"), this), 6, 0);
    IntervalPanel = SunkenLabel(this, QStringLiteral("IntervalPanel"));
    grid->addWidget(IntervalPanel, 6, 1);
    IntervalUnitsBox = new QComboBox(this);
    IntervalUnitsBox->setObjectName(QStringLiteral("IntervalUnitsBox"));
    grid->addWidget(IntervalUnitsBox, 6, 2);
    // textEdited comes only from typing, not from setText, so filling the box in Form_Load does
    // not count as an edit.
    connect(TimeBox, &QLineEdit::textEdited, this, [this] {
        p_.userEdited = true;
        TimeBox_Change();
    });
    // Unlike textEdited, this signal also fires when code changes the selection. loading_ blocks
    // it while the lists are filled, and lastUnits_ drops a repeat of the units already in use.
    connect(TimeUnitsBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (loading_ || text == lastUnits_)
            return;
        lastUnits_ = text;
        p_.userEdited = true;
        TimeBox_Change();
    });
    // Comes last because it fills and reads the widgets created above.
    Form_Load();
}

bool BiasCalcOption::isSubject() const {
    return side_ == ParameterSide::Subject;
}

// The factor converts from the box's units to the interval's: with a factor of 12, a 2 in the box
// gives 24. Form_Load divides by the same factor to go the other way.
double BiasCalcOption::intervalTime() const {
    return ControlNumber(TimeBox->text()) *
           biasTimeScale(TimeUnitsBox->currentText(), IntervalUnitsBox->currentText());
}

void BiasCalcOption::Form_Load() {
    // Must be set before the lists are touched: adding items to an empty combo box selects the
    // first one and emits the change signal.
    loading_ = true;
    untouched_ = true;
    TimeUnitsBox->clear();
    IntervalUnitsBox->clear();
    TimeUnitsBox->addItems(biasTimeUnitNames());
    IntervalUnitsBox->addItems(biasTimeUnitNames());
    TimeUnitsBox->setCurrentIndex(-1);
    IntervalUnitsBox->setCurrentIndex(-1);
    TimeBox->setEnabled(false);
    TimeUnitsBox->setEnabled(false);
    const ParameterRecord& p = isSubject() ? p_.subjectParameter : p_.measuringParameter;
    setWindowTitle(isSubject() ? QStringLiteral("Subject Parameter Bias Uncertainty Reference")
                               : QStringLiteral("Measuring Parameter Bias Uncertainty Reference"));
    // Only the fields assigned below are filled; the rest of copy_ keeps its defaults. A
    // calculation on copy_ that needs another field needs it copied here as well.
    ParameterRecord& t = copy_;
    t.CalInterval = p.CalInterval;
    t.CalIntervalFormat = p.CalIntervalFormat;
    t.IntervalUnits = p.IntervalUnits;
    t.ReliabilityModel = p.ReliabilityModel;
    t.ReliabilityA = p.ReliabilityA;
    t.ReliabilityB = p.ReliabilityB;
    t.ReliabilityC = p.ReliabilityC;
    t.BOP = p.BOP;
    t.AOP = p.AOP;
    t.EOP = p.EOP;
    t.BOPFormat = p.BOPFormat;
    t.AOPFormat = p.AOPFormat;
    t.EOPFormat = p.EOPFormat;
    t.BiasDataMode = p.BiasDataMode;
    t.ConfidenceLevel = p.ConfidenceLevel;
    t.PctInTolerance = p.PctInTolerance;
    t.PctInToleranceFormat = p.PctInToleranceFormat;
    double elapsed = p.BiasCalcTimeShown;
    t.BiasCalcTime = p.BiasCalcTime;
    t.BiasCalcTimeUnits = p.BiasCalcTimeUnits;
    t.BiasCalcTimeFormat = p.BiasCalcTimeFormat;
    const QString reference = p.ReliabilityPoint;
    probability_ = p.PctInTolerance;
    probabilityFormat_ = p.PctInToleranceFormat;

    IntervalPanel->setText(formatNumber(t.CalInterval, t.CalIntervalFormat) + QLatin1Char(' ') +
                           t.IntervalUnits);
    IntervalUnitsBox->setCurrentIndex(IntervalUnitsBox->findText(t.IntervalUnits));
    if (t.BiasCalcTimeUnits.isEmpty())
        t.BiasCalcTimeUnits = t.IntervalUnits;
    // Rounds the stored time to four decimals by way of its text, so 0.333333 becomes 0.3333.
    t.BiasCalcTime = TextNumber(formatNumber(t.BiasCalcTime, QStringLiteral("#,##0.0000")));
    FormatSignificant(t.BiasCalcTime, QStringLiteral("#,##0.00"), t.BiasCalcTimeFormat);
    // findText gives -1 for units not in the list, which leaves the box without a selection;
    // okPath then falls back to the interval's units.
    TimeUnitsBox->setCurrentIndex(TimeUnitsBox->findText(t.BiasCalcTimeUnits));
    const double f = biasTimeScale(TimeUnitsBox->currentText(), IntervalUnitsBox->currentText());
    // The stored time is in interval units and is divided back into the units shown: with a factor
    // of 12, a stored 24 shows as 2. A factor of 0 skips the division, and without a positive
    // stored time the separately kept shown time is used.
    if (t.BiasCalcTime > 0.0)
        elapsed = f != 0.0 ? t.BiasCalcTime / f : t.BiasCalcTime;
    TimeBox->setText(formatNumber(elapsed, t.BiasCalcTimeFormat));
    lastUnits_ = TimeUnitsBox->currentText();

    suppress_ = true;
    // With no reference chosen yet no option is checked, and the panel shows
    // the % in-tolerance that OK then keeps.
    const int option = reference.isEmpty()                  ? -1
                       : reference == QLatin1String("AOP")  ? 1
                       : reference == QLatin1String("User") ? 2
                                                            : 0;
    // A reference that is neither empty, "AOP" nor "User" lands on option 0, the end of the
    // period.
    if (option >= 0)
        BiasOption[option]->setChecked(true);
    else
        InTolPanel->setText(formatNumber(probability_, probabilityFormat_));
    // Set by hand, since the suppressed click handler did not do it. From here on, a click on the
    // option already chosen is ignored.
    selected_ = option;
    TimeBox->setEnabled(option == 2);
    TimeUnitsBox->setEnabled(option == 2);
    suppress_ = false;

    t.BiasCalcTimeFormat = FormatLike(TimeBox->text());
    pctAtLoad_ = t.PctInTolerance;
    pctFormatAtLoad_ = t.PctInToleranceFormat;
    // Read back from the box rather than taken from elapsed, so the rounding done by the display
    // is not mistaken for an edit later.
    elapsedAtLoad_ = ControlNumber(TimeBox->text());
    timeFormatAtLoad_ = t.BiasCalcTimeFormat;
    intervalTimeAtLoad_ = t.BiasCalcTime;
    intervalUnitsAtLoad_ = t.IntervalUnits;
    referenceAtLoad_ = reference;
    loading_ = false;
    // Fitted and centred once its texts are in.
    host_.setUpDialog(this);
}

void BiasCalcOption::BiasOption_Click(int n) {
    if (suppress_ || n == selected_)
        return;
    selected_ = n;
    ParameterRecord& t = copy_;
    t.PctInToleranceFormat = fixedFormat(t.PctInToleranceFormat);
    if (n < 2) {
        TimeBox->setEnabled(false);
        TimeUnitsBox->setEnabled(false);
        // Options 0 and 1 pass a time of 0.0; only option 2 uses the time in the box.
        probability_ = biasReferenceProbability(n, t, 0.0).value;
        InTolPanel->setText(formatNumber(probability_, t.PctInToleranceFormat));
    } else {
        TimeBox->setEnabled(true);
        TimeUnitsBox->setEnabled(true);
        // TimeBox_Change returns at once unless this flag is up, so choosing the option has to
        // raise it to get a probability for the time already in the box.
        p_.userEdited = true;
        TimeBox_Change();
    }
    if (!loading_)
        untouched_ = false;
}

// Recomputes the probability for a specific elapsed time. The shared userEdited flag works as a
// one-time pass: callers raise it, and it is taken down here before anything else happens.
void BiasCalcOption::TimeBox_Change() {
    if (!p_.userEdited)
        return;
    p_.userEdited = false;
    if (!loading_)
        untouched_ = false;
    // A time that is not (yet) a number has no probability to show.
    const TypedNumber typed = ReadTypedNumber(TimeBox->text());
    if (!typed.isNumber() || !std::isfinite(typed.value)) {
        // Only the panel is emptied; probability_ keeps its last value. OK cannot store it with
        // this text, because refusedTime applies the same test while option 2 is selected.
        InTolPanel->clear();
        return;
    }
    const Refusable<double> probability = biasReferenceProbability(2, copy_, intervalTime());
    if (probability.refusal) {
        ShowRefusal(*probability.refusal);
        // The method goes on after a refusal and shows the value that came with it. The mark stays
        // until okPath or cancelPath sets it again.
        markCancelled(true);
    }
    probability_ = probability.value;
    if (!loading_)
        probabilityFormat_ = fixedFormat(probabilityFormat_);
    InTolPanel->setText(formatNumber(probability_, probabilityFormat_));
}

// With no option checked, the loaded reference is returned, which may be empty, so OK without a
// choice does not invent one.
QString BiasCalcOption::referenceOfOptions() const {
    return BiasOption[0]->isChecked()   ? QStringLiteral("EOP")
           : BiasOption[1]->isChecked() ? QStringLiteral("AOP")
           : BiasOption[2]->isChecked() ? QStringLiteral("User")
                                        : referenceAtLoad_;
}

// Decides whether Cancel has to ask and whether OK flags the analysis as changed. Time, its format
// and the interval's units are tested even when untouched_ is set; reference and probability count
// only after an edit.
bool BiasCalcOption::changed() const {
    const double elapsed = ControlNumber(TimeBox->text());
    const ParameterRecord& t = copy_;
    // Elapsed times are compared in whole thousandths: 1.2341 and 1.2344 both round to 1234 and
    // pass as equal here, while 1.2346 gives 1235 and counts as a change.
    if (std::abs(std::round(elapsed * 1000.0) - std::round(elapsedAtLoad_ * 1000.0)) >= 1.0 ||
        FormatLike(TimeBox->text()) != timeFormatAtLoad_ || intervalTime() != intervalTimeAtLoad_ ||
        t.IntervalUnits != intervalUnitsAtLoad_)
        return true;
    if (untouched_)
        return false;
    // Percentages are compared to eight decimals, so tiny floating-point differences do not count
    // as edits.
    return referenceOfOptions() != referenceAtLoad_ || probabilityFormat_ != pctFormatAtLoad_ ||
           std::round(probability_ * 1e8) != std::round(pctAtLoad_ * 1e8);
}

bool BiasCalcOption::refusedTime() {
    // The time matters only for option 2; leftover text in the disabled box must not block the
    // other two.
    if (selected_ != 2)
        return false;
    const TypedNumber typed = ReadTypedNumber(TimeBox->text());
    if (typed.isNumber() && std::isfinite(typed.value))
        return false;
    MsgBox(TypedNumberRefusal(TimeBox->text()), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
    TimeBox->setFocus();
    TimeBox->selectAll();
    return true;
}

// Stores the choice and closes. It returns false only for a refused time; a failed store or
// recomputation still closes the dialog, but leaves it marked as not kept.
bool BiasCalcOption::okPath() {
    // Stored, a time that is not a number would be the probability at time 0.
    if (refusedTime())
        return false;
    const bool wasChanged = changed();
    const int kind = isSubject() ? 0 : 1;
    BiasReferenceChoice c;
    c.reference = referenceOfOptions();
    c.elapsed = ControlNumber(TimeBox->text());
    c.timeUnits =
        TimeUnitsBox->currentText().isEmpty() ? copy_.IntervalUnits : TimeUnitsBox->currentText();
    c.timeFormat = FormatLike(TimeBox->text());
    c.intervalTime = intervalTime();
    // Untouched, the parameter keeps its own % in-tolerance.
    c.pctInTolerance = untouched_ ? pctAtLoad_ : probability_;
    c.pctInToleranceFormat = untouched_ || InTolPanel->text().isEmpty()
                                 ? pctFormatAtLoad_
                                 : FormatLike(InTolPanel->text());
    ParameterRecord& p = kind == 0 ? p_.subjectParameter : p_.measuringParameter;
    // The row is recomputed only if the store succeeded, and only afterwards, since it is to
    // reflect the new reference. Otherwise a default outcome goes on to be flagged.
    const BiasOutcome stored =
        StoreBiasReference(p, c) ? host_.recomputeBiasRow(kind) : BiasOutcome{};
    bool failed = false;
    flagBiasOutcome(failed, stored);
    markCancelled(failed);
    // The flag is only ever raised here, so a change noted earlier in the session is not lost when
    // this dialog changed nothing.
    if (wasChanged)
        p_.analysisChanged = true;
    // Set before accept so that a close event arriving from now on is let through and not handled
    // as a Cancel.
    closing_ = true;
    accept();
    return true;
}

void BiasCalcOption::markCancelled(bool cancelled) {
    cancelled_ = p_.errorFlag = cancelled;
}

// Returns true when the dialog has closed. The mark is set first, and if the user answers Cancel
// to the question it stays set while the dialog remains open, until a later OK replaces it.
bool BiasCalcOption::cancelPath() {
    markCancelled(true);
    if (changed()) {
        const MsgAnswer a = MsgBox(
            QStringLiteral(
                "Do you want to retain the changes you have made to the in-tolerance probability?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Accept Changes"));
        if (a == MsgAnswer::Yes) {
            // A Yes goes through the full OK path, so a time that is not a number still keeps the
            // dialog open.
            if (!okPath())
                return false;
            markCancelled(false);
            return true;
        }
        if (a == MsgAnswer::Cancel)
            return false;
    }
    // Puts back the private copy only; the parameter itself was not written by the edits.
    ParameterRecord& t = copy_;
    t.BiasCalcTimeFormat = timeFormatAtLoad_;
    t.BiasCalcTime = intervalTimeAtLoad_;
    t.IntervalUnits = intervalUnitsAtLoad_;
    t.PctInTolerance = pctAtLoad_;
    t.PctInToleranceFormat = pctFormatAtLoad_;
    closing_ = true;
    reject();
    return true;
}

void BiasCalcOption::mnu_Click(int index) {
    if (index == 1)
        okPath();
    else if (index == 2)
        cancelPath();
    else
        ShowHelpTopic(kHelpContext);
}

void BiasCalcOption::closeEvent(QCloseEvent* event) {
    // The order matters: after OK or Cancel, closing_ ends the test before cancelPath could run
    // again and mark a kept reference as cancelled. A close from the window frame takes the Cancel
    // path and is ignored when that path declines.
    if (closing_ || cancelPath())
        event->accept();
    else
        event->ignore();
}

BiasCalcOptionParts BiasCalcOption::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    return {.subjectParameter = groups.analysis.records.SUParameter,
            .measuringParameter = groups.analysis.records.MTEParameter,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged};
}

// The functions capture groups by value, so they do not depend on the caller's StateGroups object
// staying alive. The session and analysis reached through it must still outlive the dialog.
BiasCalcOptionHost BiasCalcOption::hostOver(const StateGroups& groups) {
    return {
        [groups](QWidget* dialog) { setUpOptionDialog(groups.session, groups.settings, dialog); },
        [groups](int kind) { return RecomputeBiasRow(groups.analysis, groups.session, kind); }};
}

bool ShowBiasCalcOption(const StateGroups& groups, ParameterSide side, QWidget* parent) {
    BiasCalcOption dialog(BiasCalcOption::partsOf(groups), BiasCalcOption::hostOver(groups), side,
                          parent);
    dialog.exec();
    // Taken from kept and not from the result of exec, because an OK whose recomputation failed
    // also ends in accept.
    return dialog.kept();
}
