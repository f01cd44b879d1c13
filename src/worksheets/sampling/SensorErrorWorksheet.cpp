/*
 * Lets the user enter a sensor's tolerances and shows the error limits and uncertainty that follow
 * from them. buildWindow creates the widgets, then Form_Load fills them from slot m_ while
 * loading_ holds the handlers back, and ends by recording opening_ as the reference for changes. A
 * key press raises p_.userEdited in eventFilter; textChanged uses up that flag, keeps confidence
 * and coverage factor in step and calls ShowLimitsAndUncertainty. The tolerances and the
 * confidence reach the slot in cmd_OK, which writes the entries that differ from opening_.
 */
#include "worksheets/sampling/SensorErrorWorksheet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/SamplingComputation.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/NumberEntryBox.h"
#include "ui/RunExternal.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "worksheets/sampling/SamplingWindowFrame.h"
#include "worksheets/sampling/SensorLimits.h"

using namespace sampling;
using namespace sampling::sensor;

namespace {

// Built from the code point, so the sign does not depend on the encoding of the source file.
const QString kPlusMinus = QString(QChar(0x00B1));

QLineEdit* entry(QWidget* parent, const QString& name) {
    return NumberEntryBox(parent, name, 100);
}

// Divides by the multiplier of the display unit: 1500 with a multiplier of 1000 hands 1.5 to the
// formatter. A frequency of 0 or below gives an empty text, not a shown zero.
QString spacedFrequency(double hertz, double multiplier) {
    return hertz > 0.0 ? QLatin1Char(' ') + formatNumber(hertz / multiplier, QString()) : QString();
}

}  // namespace

// The window has to be built first, because Form_Load writes through the widget pointers that
// buildWindow sets.
SensorErrorWorksheet::SensorErrorWorksheet(const SamplingSubWorksheetParts& parts,
                                           const SamplingSubWorksheet::Services& services,
                                           QWidget* parent)
    : SamplingSubWorksheet(parts, services, QStringLiteral("SensorErrorWorksheet"), parent) {
    buildWindow();
    Form_Load();
}

// Creates the widgets in three sections and connects them. No values are filled in here; the
// pointers set on the way are the ones the other methods read.
void SensorErrorWorksheet::buildWindow() {
    QVBoxLayout* outer = BuildSamplingTop(
        this, runCommand(), [this] { cmd_OK(); }, [this] { cmd_Cancel(); }, 194, toolbarCommands_);
    // Takes the focus in cmd_OK, so that the field being edited gets its FocusOut before the
    // entries are read.
    txt_GotFocus = FocusParkingBox(this, QStringLiteral("txt_GotFocus"));

    // Adds a caption and a grid of its own to the window and returns the grid, which the caller
    // fills row by row.
    const auto section = [&](const QString& name, const QString& caption) {
        outer->addWidget(CaptionPanel(this, name, caption, true));
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(3);
        // The three sections line up in one set of columns.
        g->setColumnMinimumWidth(0, 220);
        g->setColumnMinimumWidth(1, 160);
        g->setColumnMinimumWidth(2, 150);
        // Extra width goes to the last column, so the first two keep their place in each section
        // when the window is widened.
        g->setColumnStretch(2, 1);
        outer->addLayout(g);
        return g;
    };
    QGridLayout* input =
        section(QStringLiteral("pnl_ProbabilitiesHdr"), QStringLiteral("  Module Input Data"));
    // The label pointers come in by reference: the call creates the labels and sets the members
    // NominalBox, SignalLevelBox and so on.
    const auto displayRow = [&](QGridLayout* g, int row, const QString& caption, QLabel*& value,
                                const QString& valueName, QLabel*& units,
                                const QString& unitsName) {
        g->addWidget(CaptionPanel(this, valueName + QStringLiteral("Label"), caption), row, 0);
        value = ResultPanel(this, valueName, 110);
        g->addWidget(value, row, 1);
        units = new QLabel(this);
        units->setObjectName(unitsName);
        g->addWidget(units, row, 2);
    };
    displayRow(input, 0, QStringLiteral("Nominal Module Input"), NominalBox,
               QStringLiteral("NominalBox"), NominalUnitsBox, QStringLiteral("NominalUnitsBox"));
    displayRow(input, 1, QStringLiteral("RMS Signal Amplitude"), SignalLevelBox,
               QStringLiteral("SignalLevelBox"), SignalUnitsBox, QStringLiteral("SignalUnitsBox"));
    displayRow(input, 2, QStringLiteral("Lowest Frequency"), LowestFreqBox,
               QStringLiteral("LowestFreqBox"), LowestFreqUnitsBox,
               QStringLiteral("LowestFreqUnitsBox"));
    displayRow(input, 3, QStringLiteral("Highest Frequency"), HighestFreqBox,
               QStringLiteral("HighestFreqBox"), HighestFreqUnitsBox,
               QStringLiteral("HighestFreqUnitsBox"));

    QGridLayout* tol =
        section(QStringLiteral("SSPanel2"), QStringLiteral("  Sampling Sensor Tolerances"));
    tol->addWidget(CaptionPanel(this, QStringLiteral("FixedLabel"), QStringLiteral("Fixed")), 0, 0);
    FixedBox = entry(this, QStringLiteral("FixedBox"));
    tol->addWidget(PanelWith(this, QStringLiteral("FixedPanel"), FixedBox), 0, 1);
    FixedUnitsBox = new QLabel(this);
    FixedUnitsBox->setObjectName(QStringLiteral("FixedUnitsBox"));
    tol->addWidget(FixedUnitsBox, 0, 2);
    // Builds one proportional tolerance with its unit choice. Index 0 is percent and index 1 is
    // ppm; Form_Load, shownNow and ShowLimitsAndUncertainty rely on that order.
    const auto proportional = [&](int row, const QString& of, QLineEdit*& box, const QString& name,
                                  std::array<QRadioButton*, 2>& options, const QString& optionName,
                                  const std::function<void(int)>& click) {
        tol->addWidget(CaptionPanel(this, name + QStringLiteral("Label"), QStringLiteral("+")), row,
                       0);
        box = entry(this, name);
        tol->addWidget(PanelWith(this, name + QStringLiteral("Panel"), box), row, 1);
        auto* h = new QHBoxLayout;
        // Each row needs its own button group. The radio buttons share one parent, so without
        // groups all four would exclude one another and choosing ppm in one row would clear the
        // other row.
        auto* group = new QButtonGroup(this);
        const char* names[] = {"%", "ppm"};
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(QString::fromLatin1(names[i]), this);
            o->setObjectName(optionName + QStringLiteral("(%1)").arg(i));
            group->addButton(o, i);
            // Qt emits clicked for the user's click and not for setChecked, so Form_Load can set
            // the options without running the handlers. The callback and the index are captured by
            // value because both outlive this call only as copies.
            connect(o, &QRadioButton::clicked, this, [click, i] { click(i); });
            options[std::size_t(i)] = o;
            h->addWidget(o);
        }
        auto* ofLabel = new QLabel(of, this);
        ofLabel->setObjectName(name + QStringLiteral("OfLabel"));
        h->addWidget(ofLabel);
        h->addStretch(1);
        tol->addLayout(h, row, 2);
    };
    proportional(1, QStringLiteral("of Nominal"), PctReadingBox, QStringLiteral("PctReadingBox"),
                 ReadingOptionButton, QStringLiteral("ReadingOptionButton"),
                 [this](int i) { ReadingOptionButton_Click(i); });
    proportional(2, QStringLiteral("of Input Signal"), PctSignalBox, QStringLiteral("PctSignalBox"),
                 SignalOptionButton, QStringLiteral("SignalOptionButton"),
                 [this](int i) { SignalOptionButton_Click(i); });

    QGridLayout* unc =
        section(QStringLiteral("SSPanel4"), QStringLiteral("  Sampling Sensor Uncertainty"));
    unc->addWidget(
        CaptionPanel(this, QStringLiteral("ConfidenceLabel"), QStringLiteral("Confidence Level")),
        0, 0);
    ConfidenceLevelBox = entry(this, QStringLiteral("ConfidenceLevelBox"));
    unc->addWidget(PanelWith(this, QStringLiteral("ConfidencePanel"), ConfidenceLevelBox), 0, 1);
    unc->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
    unc->addWidget(
        CaptionPanel(this, QStringLiteral("CoverageLabel"), QStringLiteral("Coverage Factor")), 1,
        0);
    txt_CoverageFactor = entry(this, QStringLiteral("txt_CoverageFactor"));
    unc->addWidget(PanelWith(this, QStringLiteral("CoveragePanel"), txt_CoverageFactor), 1, 1);
    unc->addWidget(
        CaptionPanel(this, QStringLiteral("ErrorLimitLabel"), QStringLiteral("Error Limits")), 2,
        0);
    ErrorLimitBox = ResultPanel(this, QStringLiteral("ErrorLimitBox"), 140);
    unc->addWidget(ErrorLimitBox, 2, 1, 1, 2);
    unc->addWidget(
        CaptionPanel(this, QStringLiteral("pnl_Uncertainty"), QStringLiteral("Uncertainty")), 3, 0);
    UncertaintyBox = ResultPanel(this, QStringLiteral("UncertaintyBox"), 140);
    UncertaintyBox->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    unc->addWidget(UncertaintyBox, 3, 1, 1, 2);
    outer->addStretch(1);

    for (QLineEdit* e :
         {FixedBox, PctReadingBox, PctSignalBox, ConfidenceLevelBox, txt_CoverageFactor}) {
        e->installEventFilter(this);
        // textChanged also fires when the program sets a text. The slot therefore tests loading_
        // and p_.userEdited, and refuse makes use of it to have a restored text counted again.
        connect(e, &QLineEdit::textChanged, this, [this, e] { textChanged(e); });
    }
    resize(560, 520);
}

void SensorErrorWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

// Fills the window from slot m_. The order matters: the conversion factor and the unit digits come
// before the fixed limit, the entries before the limits, and the record of the opening state comes
// last.
void SensorErrorWorksheet::Form_Load() {
    loading_ = true;
    p_.userEdited = false;
    const std::size_t s = std::size_t(m_);
    // The module input is the output of the slot before, so m_ has to be at least 1.
    const std::size_t in = s - 1;
    // Kept for cmd_Cancel, which puts this mark back.
    analysisChangedAtLoad_ = p_.analysisChanged;
    setModuleTitle(QStringLiteral("Sensor"));
    const auto [nominal, nominalFormat] = sampling::nominalInput(p_.system, p_.sampling, m_);
    nominal_ = nominal;
    inputToSignal_ = 1.0;
    // Without units of its own the signal is in the module input's units.
    if (!p_.sampling[s].SignalUnits.isEmpty())
        ApplyUnitsSelection(p_.unitsDatabasePath, nominal, p_.system[in].ModuleOutputUnits,
                            p_.sampling[s].SignalUnits, inputToSignal_,
                            p_.system[in].ModuleOutputParameter);
    // The factor multiplies the fixed limit here and divides it in cmd_OK, so it must not stay 0.
    // A factor of 1 treats both units as the same.
    if (inputToSignal_ == 0.0)
        inputToSignal_ = 1.0;
    // extraUnitDigits_ is the shift in decimals between stored and shown limits: it is taken off
    // when the fixed limit is shown and added back when it is stored.
    UnitsDigitsFromCombo(p_.measurementArea, extraUnitDigits_, nominal);
    FixedUnitsBox->setText(p_.sampling[s].SignalUnits);
    NominalBox->setText(
        nominal == 0.0 ? QString() : formatNumber(nominal, nominalFormat));
    NominalUnitsBox->setText(p_.system[in].ModuleOutputUnits);
    // The RMS amplitude is brought to the signal's units first, since it is shown beside them and
    // added to limits in the same units.
    const double rms = RmsAmplitude(p_.sampling, m_) * p_.sampling[s].SignalUnitFactor;
    SignalLevelBox->setText(rms == 0.0 ? QString()
                                       : RowValueText(2, rms, QStringLiteral("#,##0.000")));
    SignalUnitsBox->setText(p_.sampling[s].SignalUnits);
    const double multiplier =
        frequencyMultiplier(p_.frequencyUnitMultipliers, p_.sampling[s].SignalFrequencyUnitsIndex);
    LowestFreqBox->setText(spacedFrequency(componentFrequency(p_.sampling, m_, 0), multiplier));
    // Ends at the last included component with a nonzero frequency. With none, highest stays 0 and
    // both frequency boxes show component 0.
    int highest = 0;
    for (int i = 0; i < kComponents; ++i) {
        if (componentIncluded(p_.sampling, m_, i) && componentFrequency(p_.sampling, m_, i) != 0.0)
            highest = i;
    }
    HighestFreqBox->setText(
        spacedFrequency(componentFrequency(p_.sampling, m_, highest), multiplier));
    LowestFreqUnitsBox->setText(p_.sampling[s].SignalFrequencyUnits);
    HighestFreqUnitsBox->setText(p_.sampling[s].SignalFrequencyUnits);
    // The fixed limit is stored in module input units and shown in signal units. A stored 0.002
    // with a factor of 1000, a format of 5 decimals and 3 extra digits is shown as 2 with 5 - 3 =
    // 2 decimals. A limit of 0 leaves the box empty.
    if (p_.sampling[s].SensorFixedLimit > 0.0)
        FixedBox->setText(
            formatNumber(p_.sampling[s].SensorFixedLimit * inputToSignal_,
                         DecimalFormat(DecimalPlacesOf(p_.sampling[s].SensorFixedLimitFormat) -
                                       extraUnitDigits_)));
    if (p_.sampling[s].SensorPctReading > 0.0)
        PctReadingBox->setText(
            formatNumber(p_.sampling[s].SensorPctReading, p_.sampling[s].SensorPctReadingFormat));
    if (p_.sampling[s].SensorPctSignal > 0.0)
        PctSignalBox->setText(
            formatNumber(p_.sampling[s].SensorPctSignal, p_.sampling[s].SensorPctSignalFormat));
    // The stored flag is nonzero for percent, while the button index is 0 for percent, hence the
    // swap.
    readingChoice_ = p_.sampling[s].SensorReadingInPercent != 0 ? 0 : 1;
    signalChoice_ = p_.sampling[s].SensorSignalInPercent != 0 ? 0 : 1;
    ReadingOptionButton[std::size_t(readingChoice_)]->setChecked(true);
    SignalOptionButton[std::size_t(signalChoice_)]->setChecked(true);
    // The confidence belongs to row 6 of the slot. Without a positive value both the confidence
    // and the coverage box stay empty, coverage_ stays 0 and no uncertainty is shown.
    const double c = entryOr(entryOr(p_.sampling.bySlot, m_).rows, 6).SamplingRowConfidence;
    if (c > 0.0) {
        // The text has to be in the box before UpdateCoverageFactor runs, which takes the number
        // of decimals from it.
        ConfidenceLevelBox->setText(
            formatNumber(c, p_.sampling[m_].rows.at(6).SamplingRowConfidenceFormat));
        // The stored confidence, not its rounded text, gives the factor.
        UpdateCoverageFactor(c);
    }
    // The handlers return early while loading_ is set, so the results have to be computed by a
    // direct call.
    ShowLimitsAndUncertainty();
    // Taken after the last entry is filled in; taken earlier, the loading itself would count as a
    // change.
    opening_ = shownNow();
    // The order has to match the list of boxes in lastGood.
    lastGood_ = {FixedBox->text(), PctReadingBox->text(), PctSignalBox->text(),
                 ConfidenceLevelBox->text(), txt_CoverageFactor->text()};
    loading_ = false;
}

// Collects the entries as texts for comparison. The coverage factor is left out because typing one
// rewrites the confidence text, which carries the change. One button of each pair is enough, since
// the two exclude each other.
SensorErrorWorksheet::Shown SensorErrorWorksheet::shownNow() const {
    return {FixedBox->text(),
            PctReadingBox->text(),
            PctSignalBox->text(),
            ConfidenceLevelBox->text(),
            ReadingOptionButton[0]->isChecked(),
            SignalOptionButton[0]->isChecked()};
}

// Texts are compared, not numbers: 2.0 and 2.00 differ, and they should, because the number of
// decimals is stored along with the value.
bool SensorErrorWorksheet::DetectWorksheetChanges() const {
    return !(shownNow() == opening_);
}

// Reads the entries, recomputes limits_ and rewrites both results. It uses the members nominal_,
// inputToSignal_ and coverage_ besides the boxes, so coverage_ has to be up to date before the
// call.
void SensorErrorWorksheet::ShowLimitsAndUncertainty() {
    const std::size_t s = std::size_t(m_);
    LimitParts p;
    p.fixed = ControlNumber(FixedBox->text());
    p.reading = ControlNumber(PctReadingBox->text());
    p.readingInPpm = ReadingOptionButton[1]->isChecked();
    p.signal = ControlNumber(PctSignalBox->text());
    p.signalInPpm = SignalOptionButton[1]->isChecked();
    p.nominal = nominal_;
    p.inputToSignal = inputToSignal_;
    // The amplitude is read from the panel, so the limits follow the value as it is displayed.
    p.rms = ControlNumber(SignalLevelBox->text());
    limits_ = LimitsFromParts(p);
    ShownDecimals d;
    d.reading = ControlDecimalPlaces(PctReadingBox->text());
    d.signal = ControlDecimalPlaces(PctSignalBox->text());
    d.nominal = ControlDecimalPlaces(NominalBox->text());
    d.fixed = ControlDecimalPlaces(FixedBox->text());
    d.extraUnitDigits = extraUnitDigits_;
    const QString f = LimitsFormat(limits_, p, d);
    const QString units = p_.sampling[s].SignalUnits;
    // Limits of 0 are shown as an empty panel, without sign or units.
    ErrorLimitBox->setText(limits_ == 0.0
                               ? QString()
                               : kPlusMinus + QLatin1Char(' ') + formatNumber(limits_, f) +
                                     QLatin1Char(' ') + units);
    const double c = ControlNumber(ConfidenceLevelBox->text());
    // Without a confidence or a positive factor the limits still stand, but there is nothing to
    // divide them by. The negated test also catches a factor that is not a number.
    if (c == 0.0 || !(coverage_ > 0.0)) {
        UncertaintyBox->clear();
        return;
    }
    // At least two significant digits, as the digital sampling worksheet's row shows it.
    const double u = limits_ / coverage_;
    UncertaintyBox->setText(formatNumber(u, UncertaintyFormat(u, f)) + QLatin1Char(' ') + units);
}

// Sets the factor from the confidence. coverage_ keeps full precision; the box shows two decimals
// more than the confidence does, so 95.45 gives a factor with four. Both callers run with loading_
// set or p_.userEdited cleared, so setting the text does not start another round.
void SensorErrorWorksheet::UpdateCoverageFactor(double c) {
    confidence_ = c;
    coverage_ = CoverageFactorOfConfidence(c);
    const int decimals = ControlDecimalPlaces(ConfidenceLevelBox->text()) + 2;
    txt_CoverageFactor->setText(formatNumber(coverage_, DecimalFormat(decimals)));
}

// The reverse of UpdateCoverageFactor: a typed factor is kept as it is and the confidence follows
// from it, shown with two decimals fewer. A factor typed as 2.000 gives a confidence with one
// decimal.
void SensorErrorWorksheet::UpdateConfidenceLevel(double k) {
    coverage_ = k;
    confidence_ = ConfidenceOfCoverageFactor(k);
    const int decimals = ControlDecimalPlaces(txt_CoverageFactor->text()) - 2;
    ConfidenceLevelBox->setText(formatNumber(confidence_, DecimalFormat(decimals)));
}

// Returns a reference, so the FocusIn handler can store a text through it and refuse can read it
// back. A box outside the five would fall to the first entry.
QString& SensorErrorWorksheet::lastGood(QLineEdit* b) {
    const QLineEdit* boxes[] = {FixedBox, PctReadingBox, PctSignalBox, ConfidenceLevelBox,
                                txt_CoverageFactor};
    for (std::size_t i = 0; i < 5; ++i) {
        if (boxes[i] == b)
            return lastGood_[i];
    }
    return lastGood_[0];
}

// Puts the earlier text back and then tells the user why. With the flag raised, setText runs
// textChanged at once, which recomputes the results from the restored text. This comes before the
// message, so a FocusOut caused by the message finds the restored text and not the refused one.
void SensorErrorWorksheet::refuse(QLineEdit* b, const QString& message, const QString& title) {
    // The text the field had when it was entered comes back and counts again.
    p_.userEdited = true;
    b->setText(lastGood(b));
    // Lowered here as well, because setText emits nothing when the text is the same and the flag
    // would then stay up.
    p_.userEdited = false;
    MsgBox(message, MsgButtons::OK, MsgIcon::Information, title);
}

// Runs at each change of an entry's text but acts only on changes that follow a key press.
void SensorErrorWorksheet::textChanged(QLineEdit* b) {
    if (loading_ || !p_.userEdited)
        return;
    // Used up before anything else is set: the updates below write into the partner box, which
    // calls this method again, and that call has to return at once.
    p_.userEdited = false;
    const TypedNumber n = ReadTypedNumber(b->text().trimmed());
    // A number being typed waits; what is not a number is told on leaving.
    if (!n.isNumber())
        return;
    if (b == ConfidenceLevelBox) {
        // Both ends are allowed. After a refusal the nested call from refuse has already
        // recomputed the results, so there is nothing left to do here.
        if (n.value < 0.0 || n.value > 100.0) {
            refuse(b, QStringLiteral("The confidence level must be from 0 to 100 %."),
                   QStringLiteral("Improper Confidence Level"));
            return;
        }
        UpdateCoverageFactor(n.value);
    } else if (b == txt_CoverageFactor) {
        UpdateConfidenceLevel(n.value);
    }
    ShowLimitsAndUncertainty();
}

// Returns true when the text was refused and put back; cmd_OK then keeps the window open.
bool SensorErrorWorksheet::refuseIfNotNumber(QLineEdit* b) {
    const QString typed = b->text().trimmed();
    if (ReadTypedNumber(typed).isNumber())
        return false;
    refuse(b, TypedNumberRefusal(typed), kTypedNumberRefusalTitle);
    return true;
}

// Watches the five entry boxes; other objects go straight to the base class.
bool SensorErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b || b == txt_GotFocus)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Remembers the text at entry, which is what a refusal brings back.
            lastGood(b) = b->text();
            SelectAllText(b);
            break;
        case QEvent::FocusOut:
            // Nothing is refused once the window is closing, when a message would come up in the
            // middle of it.
            if (!closing_)
                refuseIfNotNumber(b);
            break;
        case QEvent::KeyPress:
            // Raised before the box handles the key, so the textChanged that the key causes
            // already sees it.
            p_.userEdited = true;
            // Delete empties the whole entry, whatever the cursor position. The key is consumed,
            // otherwise the box would handle it as well.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
                b->clear();
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Clicking the option already chosen emits clicked too, and that is skipped here. The button's
// checked state has changed by now, so ShowLimitsAndUncertainty reads the new choice.
void SensorErrorWorksheet::ReadingOptionButton_Click(int index) {
    if (loading_ || index == readingChoice_)
        return;
    readingChoice_ = index;
    ShowLimitsAndUncertainty();
}

void SensorErrorWorksheet::SignalOptionButton_Click(int index) {
    if (loading_ || index == signalChoice_)
        return;
    signalChoice_ = index;
    ShowLimitsAndUncertainty();
}

// ---- closing ----

void SensorErrorWorksheet::cmd_OK() {
    const bool changed = DetectWorksheetChanges();
    stayOpen_ = false;
    // The entry with the focus has not been checked by a FocusOut yet. If its text is not a
    // number, it is refused here and nothing is stored.
    if (QWidget* f = focusWidget()) {
        if (auto* b = qobject_cast<QLineEdit*>(f); b && b != txt_GotFocus && refuseIfNotNumber(b))
            return;
    }
    // Moving the focus away and letting the events run finishes the edit before the texts are
    // read.
    txt_GotFocus->setFocus();
    ui().processEvents();
    // Only what was edited is stored: a box read back as it was shown would
    // give its rounded number and the format of its text.
    const std::size_t s = std::size_t(m_);
    const Shown now = shownNow();
    // Reverses the conversion of Form_Load: 2.00 with a factor of 1000 and 3 extra digits is
    // stored as 0.002 with a format of 2 + 3 = 5 decimals.
    if (now.fixed != opening_.fixed) {
        p_.sampling[s].SensorFixedLimitFormat =
            DecimalFormat(ControlDecimalPlaces(FixedBox->text()) + extraUnitDigits_);
        p_.sampling[s].SensorFixedLimit = ControlNumber(FixedBox->text()) / inputToSignal_;
    }
    if (now.reading != opening_.reading) {
        p_.sampling[s].SensorPctReading = ControlNumber(PctReadingBox->text());
        p_.sampling[s].SensorPctReadingFormat = FormatLike(PctReadingBox->text());
    }
    if (now.signal != opening_.signal) {
        p_.sampling[s].SensorPctSignal = ControlNumber(PctSignalBox->text());
        p_.sampling[s].SensorPctSignalFormat = FormatLike(PctSignalBox->text());
    }
    // The stored flags use -1 for true and 0 for false.
    if (now.readingInPercent != opening_.readingInPercent)
        p_.sampling[s].SensorReadingInPercent = now.readingInPercent ? -1 : 0;
    if (now.signalInPercent != opening_.signalInPercent)
        p_.sampling[s].SensorSignalInPercent = now.signalInPercent ? -1 : 0;
    if (now.confidence != opening_.confidence) {
        // The confidence of the factor in use: a typed factor is kept as typed.
        SamplingRow& row = entryOr(entryOr(p_.sampling.bySlot, m_).rows, 6);
        // An emptied box stores 0, since confidence_ may still hold an earlier number. Otherwise
        // the unrounded confidence_ is stored, so that reopening gives the typed factor again.
        row.SamplingRowConfidence =
            ConfidenceLevelBox->text().trimmed().isEmpty() ? 0.0 : confidence_;
        row.SamplingRowConfidenceFormat = FormatLike(ConfidenceLevelBox->text());
    }
    if (changed)
        p_.analysisChanged = true;
    closeWindow(QDialog::Accepted);
}

// Asks before changes are dropped; if the user wants to keep them, the window stays open. The slot
// needs no restoring, because the entries are stored only by cmd_OK.
void SensorErrorWorksheet::cmd_Cancel() {
    stayOpen_ = false;
    if (DetectWorksheetChanges() && !dropChanges(QStringLiteral("Do you want to retain changes?")))
        return;
    p_.errorFlag = true;
    p_.analysisChanged = analysisChangedAtLoad_;
    closeWindow(QDialog::Rejected);
}

bool ShowSensorErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                              QWidget* parent) {
    SensorErrorWorksheet w(SensorErrorWorksheet::partsOf(groups), services, parent);
    return w.exec() == QDialog::Accepted;
}
