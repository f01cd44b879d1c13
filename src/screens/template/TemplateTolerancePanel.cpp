/*
 * Builds and runs the part of a parameter's template where limits, bias uncertainty and %
 * in-tolerance are entered. Typed text comes in through the event filter, goes to takeTypedEntry
 * and commitBoxEntry and ends in the box's own commit, which writes to session_.TemplateParameter,
 * for some values to the side's record in analysis_ too, and then refreshes what depends on it.
 * Option clicks change the same records and rearrange the panel or recompute. ScreenUpdating and
 * TemplateFillInProgress hold back handlers while code fills the boxes, and UserEdited marks text
 * still to be committed. The widgets come from buildToleranceFrame, so it has to run before
 * connectHandlers and the show methods.
 */
#include "screens/template/TemplateTolerancePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "model/OrdaneSets.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "screens/template/TemplateEntryCheck.h"
#include "screens/template/TemplateFields.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"

using namespace templatestyle;

namespace {

// Tells a bias box that holds only blanks from one with a number. Just the plain space is taken
// out, so a tab would still count as text.
QString withoutBlanks(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

// A unit factor of zero counts as 1, so callers can divide by the result: going from a factor of 0
// to one of 25.4 gives a ratio of 25.4 / 1 = 25.4 instead of a division by zero.
double usableFactor(double f) {
    return f == 0.0 ? 1.0 : f;
}

QString shownNumber(double value, const QString& format) {
    return format.isEmpty() ? plainNumberText(value) : formatNumber(value, format);
}

// The parts that ApplyLimitSymmetry copies from the upper limit to the lower one. A part missing
// here would keep its own lower value although its lower box is closed to entries.
constexpr SpecPart kSpecParts[] = {SpecPart::Fixed, SpecPart::Reading, SpecPart::Scale,
                                   SpecPart::Range};

// With either of these distributions the tail boxes take no typing in entryEvent, and
// txt_PctInTail_LostFocus doesn't work out a % in-tolerance from a tail.
bool isShapedLimit(const ParameterRecord& t) {
    return t.LimitDistribution == QLatin1String("Cosine") ||
           t.LimitDistribution == QLatin1String("Quadratic");
}

// The element of a side in ParameterBiasSign and BiasDofCalcSettings. CmdSampleSize_Click uses it
// as the row of mainTable as well, so the order has to suit all three.
int kindElement(ParameterSide side) {
    return side == ParameterSide::Subject ? 0 : 1;
}

// Text that gives no number counts as 0, so a caller can't tell an empty box from a typed 0 by
// this value.
double boxNumber(const QLineEdit* box) {
    return BiasEntryNumber(box->text()).value_or(0.0);
}

// A label of the frame's grids, its text centred.
QLabel* centredLabel(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Three options with their captions into the layout, named name(0) to name(2).
void addOptions(std::array<QRadioButton*, 3>& options, const std::array<const char*, 3>& captions,
                const char* name, QWidget* parent, QBoxLayout* layout) {
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        options[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        layout->addWidget(options[i]);
    }
}

// The confidence and coverage factor that a bias data commit worked out.
void showCommittedTexts(const BiasCommitResult& r, QLineEdit* confidence, QLineEdit* coverage) {
    // An unset text means that the commit has nothing new for this box, which then keeps what it
    // shows.
    if (r.confidenceText)
        confidence->setText(*r.confidenceText);
    if (r.coverageFactorText)
        coverage->setText(*r.coverageFactorText);
}

// The box and its panel in one colour, the box's text area too.
void markPctInTolerance(QLineEdit* box, const QColor& colour) {
    templatestyle::setBackground(box->parentWidget(), colour);
    templatestyle::setBackground(box, colour);
    // A line edit paints its text area in the palette's Base colour. The palette can't be changed
    // in place, so a copy is altered and set back.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

}  // namespace

// Makes no widgets: the box and option members can be used only after buildToleranceFrame. The
// host is also the QObject parent, so the panel is deleted with it.
TemplateTolerancePanel::TemplateTolerancePanel(const StateGroups& groups,
                                               const WorksheetServices& services,
                                               bool& screenUpdating, const ParameterSide& shownSide,
                                               TemplateEntryCheck& entries,
                                               std::function<QString()> toleranceUnits,
                                               QWidget* host)
    : QObject(host),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      services_(services),
      ScreenUpdating(screenUpdating),
      ShownSide(shownSide),
      entries_(entries),
      toleranceUnits_(std::move(toleranceUnits)),
      host_(host) {
    setObjectName(QStringLiteral("TolerancePanel"));
}

// To be called once, after buildToleranceFrame. The connections are to lambdas, which Qt can't
// recognise as duplicates, so a second call would make every click run its handler twice.
void TemplateTolerancePanel::connectHandlers() {
    for (QLineEdit* box : {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                           UpperPctScaleBox, LowerPctScaleBox, UpperPctRangeBox, LowerPctRangeBox,
                           PctInToleranceBox, txt_PctInTail[0], txt_PctInTail[1]})
        box->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        // The clicked signal comes from the user and not from setChecked, so the show methods can
        // set these options without starting a conversion or a recomputation.
        connect(ReadingOption[i], &QRadioButton::clicked, this,
                [this, i] { PercentUnitsOption_Click(SpecPart::Reading, i); });
        connect(RangeOption[i], &QRadioButton::clicked, this,
                [this, i] { PercentUnitsOption_Click(SpecPart::Range, i); });
        connect(ScaleOption[i], &QRadioButton::clicked, this,
                [this, i] { PercentUnitsOption_Click(SpecPart::Scale, i); });
    }
    connect(chk_Symmetry, &QCheckBox::clicked, this,
            [this](bool on) { chk_Symmetry_Click(on ? 1 : 0); });
    connect(TwoSideOption, &QRadioButton::clicked, this, [this] { TwoSideOption_Click(); });
    connect(SingleUpperOption, &QRadioButton::clicked, this,
            [this] { SingleSideOption_Click(false); });
    connect(SingleLowerOption, &QRadioButton::clicked, this,
            [this] { SingleSideOption_Click(true); });
    for (int i = 0; i < 3; ++i)
        connect(opt_TolOption[i], &QRadioButton::clicked, this,
                [this, i] { opt_TolOption_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(opt_Category[i], &QRadioButton::clicked, this,
                [this, i] { opt_Category_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(OffsetUnitsOption[i], &QRadioButton::clicked, this,
                [this, i] { OffsetUnitsOption_Click(i); });

    for (QLineEdit* box : {CoverageFactorBox, PctConfidenceBox, SampleSizeBox, ParameterSigmaBox,
                           ExpandedUncertaintyBox, ParameterBiasBox})
        box->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        // The toggled signal also comes from setChecked, and from the option that goes off as well
        // as the one that goes on. Acting only on the one going on runs the handler once for a
        // switch, with the new index.
        connect(optDegFreedom[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDegFreedom_Click(i);
        });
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
    CmdSampleSize->installEventFilter(this);
    connect(chk_IncludeBias, &QCheckBox::clicked, this, [this] { chk_IncludeBias_Click(); });
    // Digits only.
    SampleSizeBox->setValidator(new QIntValidator(0, 2147483647, SampleSizeBox));
    for (auto it = CueBtn.cbegin(); it != CueBtn.cend(); ++it) {
        // Copied for the lambda, which runs long after the iterator has moved on.
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { CueBtn_Click(index); });
    }
}

// Sends an event to the handler for its widget: the Ordane button is dealt with here, the bias
// entries go to biasEntryEvent and the rest to entryEvent. A false answer lets the widget handle
// the event too, while true swallows it.
bool TemplateTolerancePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmd_SpecCombo) {
        // The button lights up under the pointer, as the template's other panel buttons do.
        if (event->type() == QEvent::Enter)
            setBackground(cmd_SpecCombo, QColor(250, 245, 220));
        else if (event->type() == QEvent::Leave)
            setBackground(cmd_SpecCombo, kPaleYellow);
        return false;
    }
    // These are the widgets that connectHandlers watches in its second group. One added there has
    // to be named here as well, or its events would be handled by entryEvent.
    if (watched == CmdSampleSize || watched == CoverageFactorBox || watched == PctConfidenceBox ||
        watched == SampleSizeBox || watched == ParameterSigmaBox ||
        watched == ExpandedUncertaintyBox || watched == ParameterBiasBox)
        return biasEntryEvent(watched, event);
    return entryEvent(watched, event);
}

// ---- what the panel shows

void TemplateTolerancePanel::showHeader(bool subject, bool biasDataMode) {
    // opt_TolOption_Click puts the same four captions together from its own strings, so a change
    // of wording has to be made in both places.
    if (biasDataMode)
        pnl_Tolerances_Hdr->setText(
            subject ? QStringLiteral("  Subject Parameter Bias Uncertainty Data")
                    : QStringLiteral("  Measuring Parameter Bias Uncertainty Data"));
    else
        pnl_Tolerances_Hdr->setText(
            subject ? QStringLiteral("  Subject Parameter Specification Data")
                    : QStringLiteral("  Measuring Parameter Specification Data"));
}

// Fills the boxes for the parameter's mode from the values held. It isn't purely display: in the
// bias modes it also takes the analysis category from the side's record into the template's
// parameter.
void TemplateTolerancePanel::showSpecification() {
    // Element 0 of ParameterBiasSign belongs to the subject parameter and 1 to the measuring
    // parameter, the same order as in kindElement.
    const int k = session_.CurrentScreen == Screen::SUParameterTemplate ? 0 : 1;
    ParameterRecord& t = session_.TemplateParameter;
    chk_IncludeBias->setChecked(t.IncludeBias);
    opt_BiasSign[BiasSignOptionIndex(analysis_.records.ParameterBiasSign[k])]->setChecked(true);
    ParameterBiasBox->setText(BiasOffsetText(t));

    const TemplateMode mode = TemplateModeOf(t);
    // A single lower limit is entered in the upper row. With lowerFields set, the upper boxes
    // therefore show the lower fields, so that LowerPctOfRange, for example, appears in
    // UpperPctRangeBox.
    auto showUpper = [&](bool lowerFields) {
        UpperFixedBox->setText(
            FixedPartText(t, lowerFields ? t.LowerFixedOffset : t.UpperFixedOffset,
                          lowerFields ? t.LowerFixedOffsetFormat : t.UpperFixedOffsetFormat));
        UpperPctReadingBox->setText(
            PercentPartText(lowerFields ? t.LowerPctOfReading : t.UpperPctOfReading,
                            lowerFields ? t.LowerPctOfReadingFormat : t.UpperPctOfReadingFormat,
                            t.PctOfReadingUnits));
        UpperPctScaleBox->setText(PercentPartText(
            lowerFields ? t.LowerPctOfScale : t.UpperPctOfScale,
            lowerFields ? t.LowerPctOfScaleFormat : t.UpperPctOfScaleFormat, t.PctOfScaleUnits));
        UpperPctRangeBox->setText(PercentPartText(
            lowerFields ? t.LowerPctOfRange : t.UpperPctOfRange,
            lowerFields ? t.LowerPctOfRangeFormat : t.UpperPctOfRangeFormat, t.PctOfRangeUnits));
    };
    switch (mode) {
        case TemplateMode::ExpandedUncertainty:
        case TemplateMode::Containment: {
            // Checking the option can run optDegFreedom_Click, which rewrites the sample size from
            // the box's old text. The size held is therefore written after it and not before.
            optDegFreedom[session_.DegFreedomOption ? 1 : 0]->setChecked(true);
            SampleSizeBox->setText(SampleSizeText(t, session_.DegFreedomOption));
            // A level of zero or less means that none is held, and the box is left empty instead
            // of showing 0. The coverage factor below follows the same rule.
            PctConfidenceBox->setText(t.ConfidenceLevel > 0
                                          ? formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat)
                                          : QString());
            CoverageFactorBox->setText(t.CoverageFactor > 0
                                           ? formatNumber(t.CoverageFactor, t.CoverageFactorFormat)
                                           : QString());
            ParameterSigmaBox->setText(
                NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat, 1));
            // The expanded uncertainty is shown with the format of the standard uncertainty, so
            // the two boxes are written alike.
            ExpandedUncertaintyBox->setText(
                NominalUnitValueText(t, t.ErrorLimits, t.BiasUncertaintyFormat, 1));
            // The side's record decides the category here. A category set only in the template's
            // parameter would be lost at this point, which is why opt_Category_Click writes both.
            t.AnalysisCategory = analysis_.records
.parameter(ShownSide).AnalysisCategory;
            const int c = AnalysisCategoryOptionIndex(t.AnalysisCategory);
            // Qt doesn't let the checked button of an exclusive set be switched off by itself.
            // Lifting the exclusivity allows all three to be set freely, so an index outside 0 to
            // 2 leaves none of them checked instead of leaving the old choice standing.
            for (QRadioButton* o : opt_Category)
                o->setAutoExclusive(false);
            for (int i = 0; i < 3; ++i)
                opt_Category[i]->setChecked(i == c);
            for (QRadioButton* o : opt_Category)
                o->setAutoExclusive(true);
            break;
        }
        case TemplateMode::TwoSided: {
            // A one-sided arrangement or the entered combination may have hidden the boxes
            // themselves and not just their panels, so each box is shown again here.
            for (QLineEdit* e :
                 {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                  UpperPctScaleBox, LowerPctScaleBox, UpperPctRangeBox, LowerPctRangeBox})
                e->setVisible(true);
            showUpper(false);
            // With symmetric limits the lower row follows the upper one and takes no entries of
            // its own.
            for (QLineEdit* e :
                 {LowerFixedBox, LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox})
                e->setEnabled(!t.SymmetricSpecs);
            {
                // The flag goes back to its earlier value and not simply to false, so a fill that
                // was already running around this call isn't ended early.
                const bool before = session_.TemplateFillInProgress;
                session_.TemplateFillInProgress = true;
                chk_Symmetry->setChecked(t.SymmetricSpecs);
                session_.TemplateFillInProgress = before;
            }
            LowerFixedBox->setText(FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            LowerPctReadingBox->setText(PercentPartText(
                t.LowerPctOfReading, t.LowerPctOfReadingFormat, t.PctOfReadingUnits));
            LowerPctScaleBox->setText(
                PercentPartText(t.LowerPctOfScale, t.LowerPctOfScaleFormat, t.PctOfScaleUnits));
            LowerPctRangeBox->setText(
                PercentPartText(t.LowerPctOfRange, t.LowerPctOfRangeFormat, t.PctOfRangeUnits));
            break;
        }
        case TemplateMode::SingleSidedUpper:
        case TemplateMode::SingleSidedLower: {
            const bool lower = mode == TemplateMode::SingleSidedLower;
            showUpper(lower);
            // In the one-sided modes this box holds the physical limit and not a fixed part, so it
            // stays open to entries whatever the symmetry flag says.
            LowerFixedBox->setEnabled(true);
            LowerFixedBox->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat));
            LowerOffsetBox->setText(lower ? t.NominalUnits : QLatin1Char(' ') + t.NominalUnits);
            break;
        }
        case TemplateMode::None:
            break;
    }

    // Element 0 is the box of the lower tail and 1 that of the upper tail while both sides are in
    // use. A text that doesn't come back leaves its box as it is.
    const TailTexts tails = SettleTemplateTails(t);
    if (tails.lowerTail)
        txt_PctInTail[0]->setText(*tails.lowerTail);
    if (tails.upperTail)
        txt_PctInTail[1]->setText(*tails.upperTail);
    if (tails.pctInTolerance)
        PctInToleranceBox->setText(*tails.pctInTolerance);
}

void TemplateTolerancePanel::showSetupOptions() {
    const ParameterRecord& t = session_.TemplateParameter;
    TwoSideOption->setChecked(t.TwoSided);
    SingleUpperOption->setChecked(t.SingleSidedUpper);
    SingleLowerOption->setChecked(t.SingleSidedLower);
    {
        const bool before = session_.TemplateFillInProgress;
        session_.TemplateFillInProgress = true;
        chk_Symmetry->setChecked(t.SymmetricSpecs);
        OffsetUnitsOption[t.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
        session_.TemplateFillInProgress = before;
    }
    showPercentUnitOptions();
}

// The combination option comes last because checking it can run opt_SpecCombo_Click and with it
// ComputeTemplateLimits, which reads the % and ppm options. Those have to show the parameter's
// units by then.
void TemplateTolerancePanel::showTitleOptions() {
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.TwoSided) {
        TwoSideOption->setChecked(true);
        chk_Symmetry->setChecked(t.SymmetricSpecs);
    } else {
        SingleUpperOption->setChecked(t.SingleSidedUpper);
        SingleLowerOption->setChecked(t.SingleSidedLower);
    }
    OffsetUnitsOption[t.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
    showPercentUnitOptions();
    showSpecOption(t.SpecOption);
}

void TemplateTolerancePanel::showSymmetry() {
    chk_Symmetry->setChecked(session_.TemplateParameter.SymmetricSpecs);
}

void TemplateTolerancePanel::setDisplayUnitOptionChecked(int index, bool on) {
    OffsetUnitsOption[index == 1 ? 1 : 0]->setChecked(on);
}

// An option out of range is moved to the nearer end: -1 checks Linear and 5 checks Other. When the
// option wasn't checked before, this runs opt_SpecCombo_Click as a click would.
void TemplateTolerancePanel::showSpecOption(int option) {
    opt_SpecCombo[qBound<int>(0, option, 2)]->setChecked(true);
}

// BiasDataOption chooses between the two kinds of bias data and counts only while BiasDataMode is
// on. With the mode off, the first option is checked whatever BiasDataOption holds.
void TemplateTolerancePanel::showDataOption() {
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.BiasDataMode)
        opt_TolOption[t.BiasDataOption ? 2 : 1]->setChecked(true);
    else
        opt_TolOption[0]->setChecked(true);
}

void TemplateTolerancePanel::showUnits(const QString& units) {
    pnl_OffsetUnits[0]->setText(units);
    pnl_OffsetUnits[1]->setText(units);
    const QString shown = pnl_OffsetUnits[0]->text();
    pnl_BiasUnits->setText(QLatin1Char(' ') + shown);
}

void TemplateTolerancePanel::showPctInTolerance(const QString& text) {
    PctInToleranceBox->setText(text);
}

// Changes the two labels only. The offsets held stay as they are, and the next
// ComputeTemplateLimits writes over the labels of the sides it computes.
void TemplateTolerancePanel::showZeroOffsets() {
    UpperOffsetBox->setText(QStringLiteral("0"));
    LowerOffsetBox->setText(QStringLiteral("0"));
}

// With bias data the expanded uncertainty is worked out from the text in the standard
// uncertainty's box, so that box must be up to date before the call. For a specification the
// limits are computed from the parts held.
void TemplateTolerancePanel::recomputeValues() {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.BiasDataMode) {
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    } else {
        ComputeTemplateLimits();
    }
}

// The panels of the bias entries aren't kept as members and are reached as the parents of their
// boxes, so a box has to stay a direct child of its panel. The panels of the % in-tolerance and of
// the tails aren't coloured here.
void TemplateTolerancePanel::colourValuePanels(const QColor& display) {
    for (QWidget* w :
         {static_cast<QWidget*>(ParameterSigmaBox->parentWidget()),
          static_cast<QWidget*>(CoverageFactorBox->parentWidget()),
          static_cast<QWidget*>(PctConfidenceBox->parentWidget()),
          static_cast<QWidget*>(SampleSizeBox->parentWidget()),
          static_cast<QWidget*>(ParameterBiasBox->parentWidget()),
          static_cast<QWidget*>(UpperFixedPanel), static_cast<QWidget*>(LowerFixedPanel),
          static_cast<QWidget*>(UpperPctReadingPanel), static_cast<QWidget*>(LowerPctReadingPanel),
          static_cast<QWidget*>(UpperPctScalePanel), static_cast<QWidget*>(LowerPctScalePanel),
          static_cast<QWidget*>(UpperPctRangePanel), static_cast<QWidget*>(LowerPctRangePanel)})
        setBackground(w, display);
}

void TemplateTolerancePanel::colourControls() {
    for (QPushButton* b : CueBtn) {
        setBackground(b, kLightGrey);
        b->setText(QString());
    }
    setTextColour(pnl_Tolerances_Hdr, kMaroon);
    setBackground(pnl_Tolerances_Hdr, kLightGrey);
    for (QWidget* w :
         {static_cast<QWidget*>(pnl_OffsetUnits[0]), static_cast<QWidget*>(UpperOffsetBox),
          static_cast<QWidget*>(LowerOffsetBox)})
        setBackground(w, Qt::white);
    setBackground(CmdSampleSize, kPaleYellow);
    setBackground(pnl_RefLabel[0], kGrey230);
    for (QWidget* w : {static_cast<QWidget*>(stdLabelPanel), static_cast<QWidget*>(pnl_BiasUnits),
                       static_cast<QWidget*>(pnl_Options), static_cast<QWidget*>(frm_Category)})
        setBackground(w, kLightGrey);
}

// With none of the three checked the answer is 2, since only the first two are tested.
// EnableSpecOptionControls reads the options by the same rule.
int TemplateTolerancePanel::specOption() const {
    if (opt_SpecCombo[0]->isChecked())
        return 0;
    return opt_SpecCombo[1]->isChecked() ? 1 : 2;
}

bool TemplateTolerancePanel::symmetric() const {
    return chk_Symmetry->isChecked();
}

bool TemplateTolerancePanel::degreesOfFreedomChosen() const {
    return optDegFreedom[1]->isChecked();
}

// isHidden tells whether the box itself has been hidden. isVisible would also answer false for a
// box whose panel or window is out of sight.
bool TemplateTolerancePanel::lowerFixedHidden() const {
    return LowerFixedBox->isHidden();
}

QString TemplateTolerancePanel::pctInToleranceText() const {
    return PctInToleranceBox->text();
}

void TemplateTolerancePanel::focusPctInTolerance() {
    PctInToleranceBox->setFocus();
}

// ---- new units

void TemplateTolerancePanel::showToleranceUnitsChange(double oldFactor, int shift) {
    // Called when the parameter already holds the new factor, with the earlier one in oldFactor.
    // The fixed parts are converted only for a specification, while the bias is shown afresh in
    // every mode.
    ParameterRecord& t = session_.TemplateParameter;
    const bool toleranceDisplay = session_.TemplateParameter.DisplayUnitOption == 1;
    // Keeps the handlers from taking the new texts for entries. It is false at the end whatever it
    // was before, so a caller that needs it for longer has to set it again.
    ScreenUpdating = true;
    if (!t.BiasDataMode) {
        ConvertFixedParts(t, oldFactor, t.ToleranceUnitFactor, shift);
        // A change from a factor of 1 to one of 1000 gives a ratio of 1000, and a factor of zero
        // counts as 1 on either side of the division.
        const double ratio = usableFactor(t.ToleranceUnitFactor) / usableFactor(oldFactor);
        if (toleranceDisplay) {
            const bool two = TwoSideOption->isChecked();
            // A part of zero leaves its box alone, and so does a side that isn't in use. With a
            // display in nominal units neither fixed box is rewritten here.
            if (t.UpperFixedOffset != 0.0 && (two || SingleUpperOption->isChecked()))
                UpperFixedBox->setText(
                    ShiftedFixedPartText(t.UpperFixedOffset, UpperFixedBox->text(), shift, ratio));
            // A one-sided lower limit has its parts in the upper row; the lower
            // fixed box holds its physical limit then.
            QLineEdit* lowerRow = two ? LowerFixedBox : UpperFixedBox;
            if (t.LowerFixedOffset != 0.0 && (two || SingleLowerOption->isChecked()))
                lowerRow->setText(
                    ShiftedFixedPartText(t.LowerFixedOffset, lowerRow->text(), shift, ratio));
        }
    }
    ParameterBiasBox->setText(BiasOffsetText(t));
    if (t.BiasDataMode)
        ParameterSigmaBox->setText(
            NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat));
    ScreenUpdating = false;
}

void TemplateTolerancePanel::showNominalUnitsChange(const QString& old, double c, int shift) {
    // Here c is the factor between the old and the new nominal units and shift the change in
    // decimals. The bias values are converted first, since the calculations that follow read them
    // from their boxes.
    ParameterRecord& t = session_.TemplateParameter;
    const bool toleranceDisplay = session_.TemplateParameter.DisplayUnitOption == 1;
    // A bias value in nominal units follows the units; shown in tolerance
    // units it stays and the value held follows the new factor.
    auto convert = [&](QLineEdit* box, double& value, QString& format) {
        const QString shown = box->text();
        // An empty box has no number to convert, so the value and the format held stay as they
        // are.
        if (withoutBlanks(shown).isEmpty())
            return;
        const ShownNumber typed = ReadShownNumber(shown);
        // With a factor of 1000, a shown 50 makes the value held 50 / 1000 = 0.05 while the box
        // goes on showing 50.
        if (toleranceDisplay) {
            value = typed.value / usableFactor(t.ToleranceUnitFactor);
        } else if (!old.isEmpty()) {
            // Without an earlier unit there is nothing to convert from, so naming the first unit
            // leaves the number as typed. Otherwise, with c = 1000 and shift = -3, a shown 0.025
            // becomes 25 and its three decimals become none.
            value = typed.value * c;
            format = DecimalFormat(typed.decimals + shift);
            box->setText(shownNumber(value, format));
        }
    };
    ScreenUpdating = true;
    convert(ParameterBiasBox, t.BiasOffset, t.BiasOffsetFormat);
    if (t.BiasDataMode)
        convert(ParameterSigmaBox, t.BiasUncertainty, t.BiasUncertaintyFormat);
    ScreenUpdating = false;
    // This has to follow the conversion, because recomputeValues takes the standard uncertainty
    // from the text that convert has just written.
    if (t.BiasDataMode) {
        recomputeValues();
    } else {
        // The fixed parts are written in the new units before the limits are computed, since
        // ComputeTemplateLimits passes the box texts on for the format of the limits. In tolerance
        // units the texts don't change.
        if (!toleranceDisplay) {
            ScreenUpdating = true;
            if (TwoSideOption->isChecked()) {
                UpperFixedBox->setText(
                    FixedPartText(t, t.UpperFixedOffset, t.UpperFixedOffsetFormat));
                LowerFixedBox->setText(
                    FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            } else if (SingleUpperOption->isChecked()) {
                UpperFixedBox->setText(
                    FixedPartText(t, t.UpperFixedOffset, t.UpperFixedOffsetFormat));
            } else {
                UpperFixedBox->setText(
                    FixedPartText(t, t.LowerFixedOffset, t.LowerFixedOffsetFormat));
            }
            ScreenUpdating = false;
        }
        ComputeTemplateLimits();
    }
    // With one side this label names the units of the physical limit and shows no offset, so it is
    // set again after the limits have been computed.
    if (!t.TwoSided)
        LowerOffsetBox->setText(QLatin1Char(' ') + t.NominalUnits);
}

// Creates the panel's widgets and returns the frame for the caller to place. Many start out as
// children of host_ and move into the frame once they are added to a layout that belongs to it.
QWidget* TemplateTolerancePanel::buildToleranceFrame() {
    auto* frame = new QFrame(host_);
    // The object names are used for look-up as well: opt_TolOption_Click searches for Frame3, and
    // TellNegativeSpecPart finds the box to focus by its name. Renaming a widget can break such a
    // search without any error from the compiler.
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(3);
    pnl_Tolerances_Hdr = new QLabel(frame);
    pnl_Tolerances_Hdr->setObjectName(QStringLiteral("pnl_Tolerances_Hdr"));
    v->addWidget(pnl_Tolerances_Hdr);

    auto* body = new QHBoxLayout;
    v->addLayout(body);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 1);

    // The grid of specification components: headings, upper row, lower row.
    auto* g = new QGridLayout;
    // Kept because ArrangeTolerancePanels later moves the lower offset label and a cue button to
    // other cells of this grid.
    toleranceGrid_ = g;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    left->addLayout(g);
    FixedOffsetLabel =
        centredLabel(host_, QStringLiteral("FixedOffsetLabel"), QStringLiteral("Fixed"));
    g->addWidget(FixedOffsetLabel, 0, 1);
    // Builds the heading of one percent column and fills in its pair of options. Both options are
    // children of the heading's own frame, and radio buttons exclude each other only under one
    // parent, so the three columns are set independently.
    auto unitHeading = [this](const char* name, const char* caption,
                              std::array<QRadioButton*, 2>& options, const char* optName) {
        // The caption over its two units options keeps the column narrow.
        auto* f = new QFrame(host_);
        f->setObjectName(QString::fromLatin1(name));
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(2, 0, 2, 0);
        v->setSpacing(0);
        auto* heading = new QLabel(QString::fromLatin1(caption), f);
        heading->setAlignment(Qt::AlignCenter);
        v->addWidget(heading);
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        v->addLayout(l);
        l->addStretch(1);
        for (int i = 0; i < 2; ++i) {
            // Index 0 is percent and 1 is ppm. PercentUnitsOption_Click, showPercentUnitOptions
            // and ComputeTemplateLimits rely on that order.
            options[i] = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), f);
            options[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(optName)).arg(i));
            l->addWidget(options[i]);
        }
        l->addStretch(1);
        return f;
    };
    Panel3D1 = unitHeading("Panel3D1", "of Reading", ReadingOption, "ReadingOption");
    Panel3D2 = unitHeading("Panel3D2", "of Full Scale", ScaleOption, "ScaleOption");
    Panel3D3 = unitHeading("Panel3D3", "of Range", RangeOption, "RangeOption");
    g->addWidget(Panel3D1, 0, 2);
    g->addWidget(Panel3D2, 0, 3);
    g->addWidget(Panel3D3, 0, 4);
    pnl_Offset_Label = centredLabel(host_, QStringLiteral("pnl_Offset_Label"));
    g->addWidget(pnl_Offset_Label, 0, 5);
    pnl_Units_Label =
        centredLabel(host_, QStringLiteral("pnl_Units_Label"), QStringLiteral("Units"));
    g->addWidget(pnl_Units_Label, 0, 6);

    g->addWidget(templatefields::fieldLabel(host_, 26, QStringLiteral("Upper Limit")), 1, 0);
    g->addWidget(templatefields::fieldLabel(host_, 27, QStringLiteral("Lower Limit")), 2, 0);
    UpperFixedBox = templatefields::entry(host_, QStringLiteral("UpperFixedBox"));
    LowerFixedBox = templatefields::entry(host_, QStringLiteral("LowerFixedBox"));
    UpperPctReadingBox = templatefields::entry(host_, QStringLiteral("UpperPctReadingBox"));
    LowerPctReadingBox = templatefields::entry(host_, QStringLiteral("LowerPctReadingBox"));
    UpperPctScaleBox = templatefields::entry(host_, QStringLiteral("UpperPctScaleBox"));
    LowerPctScaleBox = templatefields::entry(host_, QStringLiteral("LowerPctScaleBox"));
    UpperPctRangeBox = templatefields::entry(host_, QStringLiteral("UpperPctRangeBox"));
    LowerPctRangeBox = templatefields::entry(host_, QStringLiteral("LowerPctRangeBox"));
    UpperFixedPanel =
        templatefields::valuePanel(host_, QStringLiteral("UpperFixedPanel"), UpperFixedBox);
    LowerFixedPanel =
        templatefields::valuePanel(host_, QStringLiteral("LowerFixedPanel"), LowerFixedBox);
    UpperPctReadingPanel = templatefields::valuePanel(host_, QStringLiteral("UpperPctReadingPanel"),
                                                      UpperPctReadingBox);
    LowerPctReadingPanel = templatefields::valuePanel(host_, QStringLiteral("LowerPctReadingPanel"),
                                                      LowerPctReadingBox);
    UpperPctScalePanel =
        templatefields::valuePanel(host_, QStringLiteral("UpperPctScalePanel"), UpperPctScaleBox);
    LowerPctScalePanel =
        templatefields::valuePanel(host_, QStringLiteral("LowerPctScalePanel"), LowerPctScaleBox);
    UpperPctRangePanel =
        templatefields::valuePanel(host_, QStringLiteral("UpperPctRangePanel"), UpperPctRangeBox);
    LowerPctRangePanel =
        templatefields::valuePanel(host_, QStringLiteral("LowerPctRangePanel"), LowerPctRangeBox);
    g->addWidget(UpperFixedPanel, 1, 1);
    g->addWidget(UpperPctReadingPanel, 1, 2);
    g->addWidget(UpperPctScalePanel, 1, 3);
    g->addWidget(UpperPctRangePanel, 1, 4);
    g->addWidget(LowerFixedPanel, 2, 1);
    g->addWidget(LowerPctReadingPanel, 2, 2);
    g->addWidget(LowerPctScalePanel, 2, 3);
    g->addWidget(LowerPctRangePanel, 2, 4);

    UpperOffsetBox = SunkenLabel(host_, QStringLiteral("UpperOffsetBox"));
    UpperOffsetBox->setAlignment(Qt::AlignCenter);
    // The entry for the expanded uncertainty lies inside the label of the upper offset.
    // ArrangeTolerancePanels shows it for bias data and otherwise hides it, so that the label's
    // own text can be read in the same place.
    ExpandedUncertaintyBox = new QLineEdit(UpperOffsetBox);
    ExpandedUncertaintyBox->setObjectName(QStringLiteral("ExpandedUncertaintyBox"));
    ExpandedUncertaintyBox->setFrame(false);
    auto* eul = new QHBoxLayout(UpperOffsetBox);
    eul->setContentsMargins(3, 2, 3, 2);
    eul->addWidget(ExpandedUncertaintyBox);
    LowerOffsetBox = SunkenLabel(host_, QStringLiteral("LowerOffsetBox"));
    // Like the entries: the offset's text length must not widen the window.
    for (QLabel* box : {UpperOffsetBox, LowerOffsetBox}) {
        box->setMinimumWidth(90);
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    g->addWidget(UpperOffsetBox, 1, 5);
    g->addWidget(LowerOffsetBox, 2, 5);
    for (int i = 0; i < 2; ++i) {
        pnl_OffsetUnits[i] = SunkenLabel(host_, QStringLiteral("pnl_OffsetUnits(%1)").arg(i));
        pnl_OffsetUnits[i]->setMinimumWidth(50);
        g->addWidget(pnl_OffsetUnits[i], 1 + i, 6);
    }
    // The keys are what CueBtn_Click passes on to find a help topic. ArrangeTolerancePanels shows
    // button 11 for a one-sided limit and buttons 17 and 21 for bias data.
    for (int k : {11, 17, 21}) {
        auto* b = new QPushButton(host_);
        b->setObjectName(QStringLiteral("CueBtn(%1)").arg(k));
        b->setFlat(true);
        b->setFixedSize(18, 18);
        b->setIcon(host_->style()->standardIcon(QStyle::SP_MessageBoxInformation));
        CueBtn.insert(k, b);
    }
    g->addWidget(CueBtn[11], 2, 7);
    // The columns of the parts and the offset share the spare width equally, while the row titles,
    // the units and the cue button keep their own width.
    for (int c = 1; c <= 5; ++c)
        g->setColumnStretch(c, 1);

    // The bias data: the parameter bias in every mode, the statistics in the bias modes.
    auto* biasRow = new QHBoxLayout;
    left->addLayout(biasRow);
    pnl_RefLabel[0] = new QLabel(QStringLiteral("   Parameter Bias (Offset from Nominal)"), host_);
    pnl_RefLabel[0]->setObjectName(QStringLiteral("pnl_RefLabel(0)"));
    ParameterBiasBox = templatefields::entry(host_, QStringLiteral("ParameterBiasBox"));
    pnl_BiasUnits = new QLabel(host_);
    pnl_BiasUnits->setObjectName(QStringLiteral("pnl_BiasUnits"));
    chk_IncludeBias = new QCheckBox(QStringLiteral(" Include"), host_);
    chk_IncludeBias->setObjectName(QStringLiteral("chk_IncludeBias"));
    opt_BiasSign[0] = new QRadioButton(QStringLiteral(" Add"), host_);
    opt_BiasSign[1] = new QRadioButton(QStringLiteral(" Subtract"), host_);
    for (int i = 0; i < 2; ++i)
        opt_BiasSign[i]->setObjectName(QStringLiteral("opt_BiasSign(%1)").arg(i));
    // Add and Subtract move from host_ into this frame when they join its layout. Under a parent
    // of their own they exclude each other and no other option, which is also why the sample size
    // pair below has its own frame.
    auto* signGroup = new QFrame(host_);
    signGroup->setObjectName(QStringLiteral("fra_BiasSign"));
    auto* sgl = new QHBoxLayout(signGroup);
    sgl->setContentsMargins(0, 0, 0, 0);
    sgl->addWidget(opt_BiasSign[0]);
    sgl->addWidget(opt_BiasSign[1]);
    biasRow->addWidget(pnl_RefLabel[0]);
    biasRow->addWidget(
        templatefields::valuePanel(host_, QStringLiteral("ParameterBiasPanel"), ParameterBiasBox),
        1);
    biasRow->addWidget(pnl_BiasUnits);
    biasRow->addWidget(chk_IncludeBias);
    biasRow->addWidget(signGroup);
    biasRow->addStretch(1);

    stdLabelPanel = new QFrame(host_);
    stdLabelPanel->setObjectName(QStringLiteral("stdLabelPanel"));
    auto* sg = new QGridLayout(stdLabelPanel);
    sg->setContentsMargins(2, 2, 2, 2);
    ParameterSigmaBox = templatefields::entry(host_, QStringLiteral("ParameterSigmaBox"));
    CoverageFactorBox = templatefields::entry(host_, QStringLiteral("CoverageFactorBox"));
    PctConfidenceBox = templatefields::entry(host_, QStringLiteral("PctConfidenceBox"));
    SampleSizeBox = templatefields::entry(host_, QStringLiteral("SampleSizeBox"));
    // pnl_RefLabel[0] is already the caption of the bias, so these captions run from 1 while the
    // panels and boxes run from 0: caption 2 stands over boxes[1], the coverage factor, in column
    // 1.
    const char* panels[] = {"ParameterSigmaPanel", "CoverageFactorPanel", "PctConfidencePanel"};
    QLineEdit* boxes[] = {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox};
    for (int i = 1; i <= 3; ++i) {
        pnl_RefLabel[i] = centredLabel(stdLabelPanel, QStringLiteral("pnl_RefLabel(%1)").arg(i));
        sg->addWidget(pnl_RefLabel[i], 0, i - 1);
        sg->addWidget(
            templatefields::valuePanel(host_, QString::fromLatin1(panels[i - 1]), boxes[i - 1]), 1,
            i - 1);
    }
    optDegFreedom[0] = new QRadioButton(QStringLiteral("Sample Size"), stdLabelPanel);
    optDegFreedom[1] = new QRadioButton(QStringLiteral("Degrees of Freedom"), stdLabelPanel);
    auto* dofBox = new QFrame(stdLabelPanel);
    dofBox->setObjectName(QStringLiteral("fra_DegFreedom"));
    auto* dl = new QVBoxLayout(dofBox);
    dl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        optDegFreedom[i]->setObjectName(QStringLiteral("optDegFreedom(%1)").arg(i));
        dl->addWidget(optDegFreedom[i]);
    }
    sg->addWidget(dofBox, 0, 3);
    sg->addWidget(
        templatefields::valuePanel(host_, QStringLiteral("SampleSizePanel"), SampleSizeBox), 1, 3);
    CmdSampleSize = new QPushButton(QStringLiteral("Estimate"), stdLabelPanel);
    CmdSampleSize->setObjectName(QStringLiteral("CmdSampleSize"));
    sg->addWidget(CmdSampleSize, 1, 4);
    sg->addWidget(CueBtn[17], 1, 5);
    frm_Category = new QGroupBox(QStringLiteral("Analysis Type"), stdLabelPanel);
    frm_Category->setObjectName(QStringLiteral("frm_Category"));
    // The captions are for display only. opt_Category_Click stores its own texts by index, and for
    // the third option that is "A,B" and not the caption.
    addOptions(opt_Category, {"A", "B", "AB"}, "opt_Category", frm_Category,
               new QHBoxLayout(frm_Category));
    sg->addWidget(frm_Category, 0, 6, 2, 1);
    sg->addWidget(CueBtn[21], 1, 7);
    left->addWidget(stdLabelPanel);

    // % in-tolerance and the out-of-tolerance tails.
    auto* tails = new QHBoxLayout;
    left->addLayout(tails);
    PctInToleranceBox = templatefields::entry(host_, QStringLiteral("PctInToleranceBox"));
    tails->addWidget(templatefields::fieldLabel(host_, 25, QStringLiteral("% In-Tolerance")));
    tails->addWidget(
        templatefields::valuePanel(host_, QStringLiteral("PctInTolerancePanel"), PctInToleranceBox),
        1);
    // Index 0 is the lower tail and 1 the upper, but the upper one is added first and so stands to
    // the left, in line with the upper row being the first in the grid.
    for (int i : {1, 0}) {
        txt_PctInTail[i] = templatefields::entry(host_, QStringLiteral("txt_PctInTail(%1)").arg(i));
        pnl_PctInTail[i] = templatefields::valuePanel(
            host_, QStringLiteral("pnl_PctInTail(%1)").arg(i), txt_PctInTail[i]);
        // The numbers 29 and 30 are how ArrangeTolerancePanels and the sidedness handlers find
        // these labels again to rename or hide them.
        tails->addWidget(templatefields::fieldLabel(
            host_, i == 1 ? 29 : 30,
            i == 1 ? QStringLiteral("Upper % OOT") : QStringLiteral("Lower % OOT")));
        tails->addWidget(pnl_PctInTail[i], 1);
    }
    tails->addStretch(1);
    left->addStretch(1);

    // The options frame.
    pnl_Options = new QGroupBox(QStringLiteral("Specification Options"), host_);
    pnl_Options->setObjectName(QStringLiteral("pnl_Options"));
    auto* ol = new QVBoxLayout(pnl_Options);
    // Each set of options below gets a frame or group box of its own, since radio buttons under
    // one parent would all exclude each other: choosing RSS would then uncheck the kind of data.
    auto* tolFrame = new QFrame(pnl_Options);
    tolFrame->setObjectName(QStringLiteral("OffsetOptionsFrame"));
    auto* tl = new QVBoxLayout(tolFrame);
    tl->setContentsMargins(0, 0, 0, 0);
    addOptions(opt_TolOption, {"Toleranced Parameter", "Reference Standard", "Control Limits"},
               "opt_TolOption", tolFrame, tl);
    ol->addWidget(tolFrame);
    auto* specFrame = new QGroupBox(pnl_Options);
    specFrame->setObjectName(QStringLiteral("frm_SpecCombo"));
    auto* spl = new QHBoxLayout(specFrame);
    addOptions(opt_SpecCombo, {"Linear", "RSS", "Other"}, "opt_SpecCombo", specFrame, spl);
    cmd_SpecCombo = new QPushButton(QStringLiteral("Ordane"), specFrame);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    // This button is wired here and not in connectHandlers. A second connection there would emit
    // equationsRequested twice for a click.
    cmd_SpecCombo->installEventFilter(this);
    connect(cmd_SpecCombo, &QPushButton::clicked, this, [this] { emit equationsRequested(); });
    spl->addWidget(cmd_SpecCombo);
    ol->addWidget(specFrame);
    auto* unitsFrame = new QFrame(pnl_Options);
    unitsFrame->setObjectName(QStringLiteral("Frame3D1"));
    auto* ul = new QVBoxLayout(unitsFrame);
    ul->setContentsMargins(0, 0, 0, 0);
    // Index 0 is nominal and 1 tolerance units, the same values as DisplayUnitOption. The caption
    // of the second changes with the mode in ArrangeTolerancePanels.
    OffsetUnitsOption[0] = new QRadioButton(QStringLiteral("Nominal Units"), unitsFrame);
    OffsetUnitsOption[1] = new QRadioButton(QStringLiteral("Tolerance Units"), unitsFrame);
    for (int i = 0; i < 2; ++i) {
        OffsetUnitsOption[i]->setObjectName(QStringLiteral("OffsetUnitsOption(%1)").arg(i));
        ul->addWidget(OffsetUnitsOption[i]);
    }
    ol->addWidget(unitsFrame);
    chk_Symmetry = new QCheckBox(QStringLiteral(" Symmetric Tolerances?"), pnl_Options);
    chk_Symmetry->setObjectName(QStringLiteral("chk_Symmetry"));
    ol->addWidget(chk_Symmetry);
    auto* sideFrame = new QFrame(pnl_Options);
    sideFrame->setObjectName(QStringLiteral("fra_Sides"));
    auto* sdl = new QVBoxLayout(sideFrame);
    sdl->setContentsMargins(0, 0, 0, 0);
    const struct {
        // A pointer to the member lets one loop create the three options and store each in its own
        // field. The ampersand in a caption marks the letter that works with Alt.
        QRadioButton* TemplateTolerancePanel::*option;
        const char* caption;
        const char* name;
    } sides[] = {
        {&TemplateTolerancePanel::TwoSideOption, " &Two-Sided", "TwoSideOption"},
        {&TemplateTolerancePanel::SingleUpperOption, " Single-Sided &Upper", "SingleUpperOption"},
        {&TemplateTolerancePanel::SingleLowerOption, " Single-Sided &Lower", "SingleLowerOption"}};
    for (const auto& side : sides) {
        QRadioButton* option = new QRadioButton(QString::fromLatin1(side.caption), sideFrame);
        option->setObjectName(QString::fromLatin1(side.name));
        this->*side.option = option;
    }
    for (const auto& side : sides)
        sdl->addWidget(this->*side.option);
    ol->addWidget(sideFrame);
    ol->addStretch(1);
    body->addWidget(pnl_Options);
    return frame;
}

void TemplateTolerancePanel::showPercentUnitOptions() {
    const ParameterRecord& t = session_.TemplateParameter;
    // Whatever isn't "pct" is shown as ppm. The options are only set, so no value is converted
    // here.
    ReadingOption[t.PctOfReadingUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
    ScaleOption[t.PctOfScaleUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
    RangeOption[t.PctOfRangeUnits == QLatin1String("pct") ? 0 : 1]->setChecked(true);
}

// Takes the combination from the buttons and writes it to the side's record and to the template's
// parameter, so the right button has to be checked before the call.
void TemplateTolerancePanel::EnableSpecOptionControls() {
    const int s = opt_SpecCombo[0]->isChecked() ? 0 : (opt_SpecCombo[1]->isChecked() ? 1 : 2);
    analysis_.records.parameter(ShownSide).SpecOption = static_cast<qint16>(s);
    session_.TemplateParameter.SpecOption = static_cast<qint16>(s);
    cmd_SpecCombo->setEnabled(s == kEnteredCombination);
    // Showing a box doesn't bring back its panel: in a one-sided arrangement the lower percent
    // boxes stay out of sight because their panels are hidden.
    for (QLineEdit* e : {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox,
                         UpperPctRangeBox, LowerPctRangeBox, UpperPctScaleBox, LowerPctScaleBox})
        e->setVisible(s != kEnteredCombination);
    for (auto* options : {&ReadingOption, &RangeOption, &ScaleOption})
        for (QRadioButton* o : *options)
            o->setEnabled(s != kEnteredCombination);
}

// Lays out the panel for the mode that TemplateModeOf finds in the parameter, so the flags for the
// sides and the bias data have to be set first. It settles places, captions and what is open to
// entry, but writes few values, and the option handlers ask for those afterwards with
// specificationShowRequested.
void TemplateTolerancePanel::ArrangeTolerancePanels() {
    const ParameterRecord& t = session_.TemplateParameter;
    const TemplateMode mode = TemplateModeOf(t);
    const bool bias =
        mode == TemplateMode::ExpandedUncertainty || mode == TemplateMode::Containment;
    const bool containment = mode == TemplateMode::Containment;
    const bool two = mode == TemplateMode::TwoSided;
    const bool single =
        mode == TemplateMode::SingleSidedUpper || mode == TemplateMode::SingleSidedLower;
    const bool toleranced = two || single;

    // Every arrangement starts from the upper row of a specification.
    for (QWidget* w :
         {static_cast<QWidget*>(UpperFixedBox), static_cast<QWidget*>(UpperFixedPanel),
          static_cast<QWidget*>(UpperPctReadingPanel), static_cast<QWidget*>(UpperPctScalePanel),
          static_cast<QWidget*>(UpperPctRangePanel), static_cast<QWidget*>(UpperOffsetBox),
          static_cast<QWidget*>(pnl_OffsetUnits[1])})
        w->setVisible(true);
    // The sidedness, the symmetry and the percent parts' units: specification options.
    auto enableSpecOptions = [this](bool on) {
        for (QWidget* w :
             {static_cast<QWidget*>(TwoSideOption), static_cast<QWidget*>(SingleUpperOption),
              static_cast<QWidget*>(SingleLowerOption), static_cast<QWidget*>(chk_Symmetry)})
            w->setEnabled(on);
        for (auto* options : {&ReadingOption, &ScaleOption, &RangeOption})
            for (QRadioButton* o : *options)
                o->setEnabled(on);
    };
    // All of these start enabled. Bias data then switches them all off, and a one-sided limit
    // switches off the symmetry alone.
    enableSpecOptions(true);
    CueBtn[17]->hide();
    ExpandedUncertaintyBox->hide();
    frm_Category->hide();
    CmdSampleSize->hide();
    CueBtn[21]->hide();
    setCaption(pnl_Offset_Label, QString(QChar(0x00B1)) + QStringLiteral(" Tolerance\r\nLimits"));

    if (bias) {
        setCaption(pnl_Offset_Label,
                   containment ? QStringLiteral("Expanded\r\nUncertainty\r\nContainment\r\nLimits")
                               : QStringLiteral("Expanded\r\nUncertainty"));
        setCaption(pnl_RefLabel[1], QStringLiteral("Standard\r\nUncertainty"));
        setCaption(pnl_RefLabel[2], QStringLiteral("Coverage\r\nFactor"));
        setCaption(pnl_RefLabel[3], QStringLiteral("% Con-\r\nfidence"));
        {
            const bool before = session_.TemplateFillInProgress;
            session_.TemplateFillInProgress = true;
            opt_TolOption[containment ? 2 : 1]->setChecked(true);
            session_.TemplateFillInProgress = before;
        }
        // For containment limits the standard uncertainty is a result of the limits, so its text
        // can be selected and copied but not typed over.
        ParameterSigmaBox->setReadOnly(containment);
        const QString unitsCaption =
            containment ? QStringLiteral("Containment Units") : QStringLiteral("Uncertainty Units");
        OffsetUnitsOption[1]->setText(unitsCaption);
        emit toleranceUnitsCaptionChanged(unitsCaption);
        CmdSampleSize->setVisible(true);
        // The button is in view for both kinds of bias data but can be pressed only for
        // containment limits.
        CmdSampleSize->setEnabled(containment);
        stdLabelPanel->setVisible(true);
        for (QLineEdit* e : {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox, SampleSizeBox})
            e->setEnabled(true);
        ExpandedUncertaintyBox->setVisible(true);
        ExpandedUncertaintyBox->setEnabled(true);
        // The upper offset label and its units aren't in this list: the entry for the expanded
        // uncertainty lies inside that label and would vanish with it.
        for (QWidget* w :
             {static_cast<QWidget*>(UpperFixedPanel), static_cast<QWidget*>(UpperPctReadingPanel),
              static_cast<QWidget*>(UpperPctScalePanel), static_cast<QWidget*>(UpperPctRangePanel),
              static_cast<QWidget*>(LowerFixedPanel), static_cast<QWidget*>(LowerPctReadingPanel),
              static_cast<QWidget*>(LowerPctScalePanel), static_cast<QWidget*>(LowerPctRangePanel),
              static_cast<QWidget*>(LowerOffsetBox), static_cast<QWidget*>(pnl_OffsetUnits[1]),
              static_cast<QWidget*>(templatefields::fieldLabelOf(host_, 26)),
              static_cast<QWidget*>(templatefields::fieldLabelOf(host_, 27)),
              static_cast<QWidget*>(CueBtn[11]), static_cast<QWidget*>(FixedOffsetLabel),
              static_cast<QWidget*>(Panel3D1), static_cast<QWidget*>(Panel3D2),
              static_cast<QWidget*>(Panel3D3)})
            w->setVisible(false);
        enableSpecOptions(false);
        frm_Category->setVisible(true);
        CueBtn[17]->setVisible(true);
        CueBtn[21]->setVisible(true);
    } else if (toleranced) {
        for (QWidget* w : {static_cast<QWidget*>(FixedOffsetLabel), static_cast<QWidget*>(Panel3D1),
                           static_cast<QWidget*>(Panel3D2), static_cast<QWidget*>(Panel3D3)})
            w->setVisible(true);
        opt_TolOption[0]->setChecked(true);
        OffsetUnitsOption[1]->setText(QStringLiteral("Tolerance Units"));
        emit toleranceUnitsCaptionChanged(QStringLiteral("Tolerance Units"));
        stdLabelPanel->setVisible(false);
        for (QLineEdit* e : {ParameterSigmaBox, CoverageFactorBox, PctConfidenceBox, SampleSizeBox})
            e->setEnabled(false);
        ExpandedUncertaintyBox->setEnabled(true);
        LowerFixedPanel->setVisible(true);
        LowerFixedBox->setVisible(true);
        const bool lower = mode == TemplateMode::SingleSidedLower;
        // The label gives up its present cell before a branch below gives it another: row 2,
        // column 5 for two sides, where it shows the lower offset, or row 2, columns 2 and 3 for
        // one side.
        toleranceGrid_->removeWidget(LowerOffsetBox);
        if (two) {
            // Symmetric limits close the lower row, which then only repeats the upper one.
            LowerFixedBox->setEnabled(!t.SymmetricSpecs);
            for (QWidget* w : {static_cast<QWidget*>(LowerPctReadingPanel),
                               static_cast<QWidget*>(LowerPctScalePanel),
                               static_cast<QWidget*>(LowerPctRangePanel)})
                w->setVisible(true);
            LowerPctReadingBox->setVisible(true);
            for (QLineEdit* e : {LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox})
                e->setEnabled(!t.SymmetricSpecs);
            toleranceGrid_->addWidget(LowerOffsetBox, 2, 5);
            LowerOffsetBox->setAlignment(Qt::AlignCenter);
            LowerOffsetBox->setVisible(true);
            pnl_OffsetUnits[1]->setVisible(true);
            // A one-sided arrangement renames the same labels, so they are written out again here
            // instead of counting on the texts they were built with.
            templatefields::fieldLabelOf(host_, 26)->setText(QStringLiteral("Upper Limit"));
            templatefields::fieldLabelOf(host_, 27)->setText(QStringLiteral("Lower Limit"));
            templatefields::fieldLabelOf(host_, 29)->setText(QStringLiteral("Upper % OOT"));
            templatefields::fieldLabelOf(host_, 30)->setVisible(true);
            pnl_PctInTail[0]->setVisible(true);
            {
                const bool before = session_.TemplateFillInProgress;
                session_.TemplateFillInProgress = true;
                chk_Symmetry->setChecked(t.SymmetricSpecs);
                session_.TemplateFillInProgress = before;
            }
            CueBtn[11]->hide();
        } else {
            // This box now takes the physical limit, so a symmetry flag held over from two sides
            // mustn't close it.
            LowerFixedBox->setEnabled(true);
            for (QWidget* w : {static_cast<QWidget*>(LowerPctReadingPanel),
                               static_cast<QWidget*>(LowerPctScalePanel),
                               static_cast<QWidget*>(LowerPctRangePanel)})
                w->setVisible(false);
            LowerPctReadingBox->setVisible(false);
            // The second row is the physical limit: its units across two columns.
            toleranceGrid_->addWidget(LowerOffsetBox, 2, 2, 1, 2);
            LowerOffsetBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            LowerOffsetBox->setText(QLatin1Char(' ') + t.NominalUnits);
            LowerOffsetBox->setVisible(true);
            pnl_OffsetUnits[1]->setVisible(false);
            templatefields::fieldLabelOf(host_, 26)->setText(lower ? QStringLiteral("Lower Limit")
                                                                   : QStringLiteral("Upper Limit"));
            templatefields::fieldLabelOf(host_, 27)->setText(QStringLiteral("Physical Limit"));
            // The single tail is in box 1 for an upper and for a lower limit alike. Its label
            // therefore has to name the side, and box 0 is hidden.
            templatefields::fieldLabelOf(host_, 29)->setText(lower ? QStringLiteral("Lower % OOT")
                                                                   : QStringLiteral("Upper % OOT"));
            templatefields::fieldLabelOf(host_, 30)->setVisible(false);
            pnl_PctInTail[0]->setVisible(false);
            // Symmetry is held for a return to two sides: shown as held, out of use.
            {
                const bool before = session_.TemplateFillInProgress;
                session_.TemplateFillInProgress = true;
                chk_Symmetry->setChecked(t.SymmetricSpecs);
                session_.TemplateFillInProgress = before;
            }
            chk_Symmetry->setEnabled(false);
            // The button leaves the cell it had, column 7 when the frame was built, for column 4,
            // next to the units of the physical limit.
            toleranceGrid_->removeWidget(CueBtn[11]);
            toleranceGrid_->addWidget(CueBtn[11], 2, 4, Qt::AlignLeft);
            CueBtn[11]->setVisible(true);
        }
        templatefields::fieldLabelOf(host_, 26)->setVisible(true);
        templatefields::fieldLabelOf(host_, 27)->setVisible(true);
        pnl_PctInTail[1]->setVisible(true);
    }

    // Only a specification is made up of parts that can be combined, so either flag of the bias
    // data takes these options out of use.
    const bool specEnabled = !t.BiasDataOption && !t.BiasDataMode;
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(specEnabled);
    emit arranged();
}

// Computes each side in use from the parts held in the record, then has its format set and its
// offset text made. The boxes aren't the source of the values: their texts and the ppm options go
// only to SetTemplateLimitFormat. A box that should count therefore has to be committed before the
// call.
void TemplateTolerancePanel::ComputeTemplateLimits() {
    ParameterRecord& t = session_.TemplateParameter;
    // The texts wait here because ShowToleranceOffsets writes to the same two labels and would
    // replace them. An element left unset belongs to a side that isn't in use.
    std::optional<QString> shownOffsets[2];
    for (const LimitSide side : {LimitSide::Lower, LimitSide::Upper}) {
        const bool upper = side == LimitSide::Upper;
        // Only the sides there are: the single row of a one-sided limit is its
        // own side and shows no offset of the other.
        if (!t.TwoSided && !(upper ? t.SingleSidedUpper : t.SingleSidedLower))
            continue;
        ComputeTemplateLimitFromSpec(t, side, t.SpecOption);
        t.UnitDigitOffset = ComputeUnitsDigits(t, analysis_.records.MeasurementArea);
        // For a single lower limit, side is Lower while upperRow is true: the texts are read from
        // the upper boxes, and the offset goes to element 0 and so to the upper label.
        const bool upperRow = upper || !t.TwoSided;
        LimitEntryBoxes boxes;
        boxes.fixed = (upperRow ? UpperFixedBox : LowerFixedBox)->text();
        boxes.reading = (upperRow ? UpperPctReadingBox : LowerPctReadingBox)->text();
        boxes.scale = (upperRow ? UpperPctScaleBox : LowerPctScaleBox)->text();
        boxes.range = (upperRow ? UpperPctRangeBox : LowerPctRangeBox)->text();
        boxes.readingPpm = ReadingOption[1]->isChecked();
        boxes.scalePpm = ScaleOption[1]->isChecked();
        boxes.rangePpm = RangeOption[1]->isChecked();
        SetTemplateLimitFormat(session_, t, side, boxes);
        shownOffsets[upperRow ? 0 : 1] = TemplateOffsetText(t, side);
    }
    // The sidedness, the units captions and the limits; then the offsets with
    // the precision of their parts.
    ShowToleranceOffsets();
    if (shownOffsets[0])
        UpperOffsetBox->setText(*shownOffsets[0]);
    if (shownOffsets[1])
        LowerOffsetBox->setText(*shownOffsets[1]);
}

void TemplateTolerancePanel::ShowToleranceOffsets() {
    // The leading colons call the free function that works out the texts. Without them the name
    // would mean this method.
    const ToleranceOffsetTexts texts = ::ShowToleranceOffsets(session_, session_.TemplateParameter);
    if (texts.upperBox)
        UpperOffsetBox->setText(*texts.upperBox);
    if (texts.lowerBox)
        LowerOffsetBox->setText(*texts.lowerBox);
    if (texts.units0)
        pnl_OffsetUnits[0]->setText(*texts.units0);
    if (texts.units1)
        pnl_OffsetUnits[1]->setText(*texts.units1);
    const ParameterRecord& t = session_.TemplateParameter;
    // The options follow the flags of the parameter. With no flag set they stay as they are.
    if (t.TwoSided)
        TwoSideOption->setChecked(true);
    else if (t.SingleSidedUpper)
        SingleUpperOption->setChecked(true);
    else if (t.SingleSidedLower)
        SingleLowerOption->setChecked(true);
}

// Commits one box of the specification grid. commitBoxEntry comes here for every box that has no
// branch of its own.
void TemplateTolerancePanel::SpecBox_LostFocus(QLineEdit* box) {
    if (ScreenUpdating)
        return;
    // A cleared box counts as an entry even when the flag isn't set, so that emptying a part isn't
    // passed over.
    if (box->text().isEmpty())
        session_.UserEdited = true;
    if (!session_.UserEdited)
        return;
    if (entries_.refuseUnlessNumber(box, entries_.entryStartText(box)))
        return;
    session_.UserEdited = false;
    struct BoxPart {
        QLineEdit* box;
        SpecPart part;
        SpecRow row;
        QLineEdit* lower;
    };
    // Tells which part and row a box stands for. Only the upper boxes name a partner: when the
    // commit asks for the mirror, 0.5 typed in UpperFixedBox is written to LowerFixedBox too.
    const BoxPart boxes[] = {
        {UpperFixedBox, SpecPart::Fixed, SpecRow::Upper, LowerFixedBox},
        {UpperPctReadingBox, SpecPart::Reading, SpecRow::Upper, LowerPctReadingBox},
        {UpperPctScaleBox, SpecPart::Scale, SpecRow::Upper, LowerPctScaleBox},
        {UpperPctRangeBox, SpecPart::Range, SpecRow::Upper, LowerPctRangeBox},
        {LowerFixedBox, SpecPart::Fixed, SpecRow::Lower, nullptr},
        {LowerPctReadingBox, SpecPart::Reading, SpecRow::Lower, nullptr},
        {LowerPctScaleBox, SpecPart::Scale, SpecRow::Lower, nullptr},
        {LowerPctRangeBox, SpecPart::Range, SpecRow::Lower, nullptr},
    };
    for (const BoxPart& b : boxes) {
        if (b.box != box)
            continue;
        const SpecEntryResult r = CommitSpecEntry(session_.TemplateParameter, b.part, b.row,
                                                  box->text(), OffsetUnitsOption[1]->isChecked());
        if (r.mirrorToLower && b.lower)
            b.lower->setText(box->text());
        // Either answer leads to the same call, which goes through each side in use.
        if (r.computeUpper || r.computeLower)
            ComputeTemplateLimits();
        break;
    }
    emit stepsChanged();
    // An Enter commits and stays: the next entry in the box starts from here.
    entries_.beginEntry(box);
    // Told on the field that holds it, while the user is still there.
    TellNegativeSpecPart(session_, host_, box->objectName());
}

// Changes how a percent part is shown and leaves the limits alone, since 0.05 % and 500 ppm are
// the same share. The text is made from the value held and not from the text in the box, so
// switching to and fro adds no rounding.
void TemplateTolerancePanel::PercentUnitsOption_Click(SpecPart part, int index) {
    if (ScreenUpdating)
        return;
    session_.UserEdited = false;
    ParameterRecord& t = session_.TemplateParameter;
    QString& units = specPartUnits(t, part);
    const SpecPartField upper = specPartField(t, part, false);
    const SpecPartField lower = specPartField(t, part, true);
    const QString next = index == 0 ? QStringLiteral("pct") : QStringLiteral("ppm");
    const QString other = index == 0 ? QStringLiteral("ppm") : QStringLiteral("pct");
    // Compared before the units are overwritten. A click on the option already in force then ends
    // without rewriting the boxes.
    const bool changed = units == other;
    units = next;
    if (!changed)
        return;
    auto shown = [&](const SpecPartField& side) {
        double v = 0;
        QString f;
        FormatRelativeValue(*side.value, *side.format, next, v, f);
        return formatNumber(v, f);
    };
    QLineEdit* upperBox = specBox(part, false);
    if (TwoSideOption->isChecked()) {
        upperBox->setText(shown(upper));
        specBox(part, true)->setText(shown(lower));
    } else if (SingleUpperOption->isChecked()) {
        // With one side only the upper box is written: from the upper field for an upper limit,
        // and in the branch below from the lower field for a lower one.
        upperBox->setText(shown(upper));
    } else {
        upperBox->setText(shown(lower));
    }
}

void TemplateTolerancePanel::chk_Symmetry_Click(int value) {
    if (ScreenUpdating || session_.TemplateFillInProgress)
        return;
    ui().processEvents();
    session_.TemplateParameter.SymmetricSpecs = value != 0;
    // A factor of zero is made 1 in the record itself before the limits are computed with it.
    if (session_.TemplateParameter.ToleranceUnitFactor == 0)
        session_.TemplateParameter.ToleranceUnitFactor = 1.0;
    ApplyLimitSymmetry();
    emit stepsChanged();
}

// The range boxes are returned after the switch, so the method gives back a box on every path.
QLineEdit* TemplateTolerancePanel::specBox(SpecPart part, bool lower) const {
    switch (part) {
        case SpecPart::Fixed:
            return lower ? LowerFixedBox : UpperFixedBox;
        case SpecPart::Reading:
            return lower ? LowerPctReadingBox : UpperPctReadingBox;
        case SpecPart::Scale:
            return lower ? LowerPctScaleBox : UpperPctScaleBox;
        case SpecPart::Range:
            break;
    }
    return lower ? LowerPctRangeBox : UpperPctRangeBox;
}

// With symmetry the upper limit wins: an upper part of 0.5 replaces a lower one of 0.3 in the box
// and in the record. Taking symmetry off again only opens the lower boxes, which keep the 0.5 and
// don't return to 0.3.
void TemplateTolerancePanel::ApplyLimitSymmetry() {
    ParameterRecord& t = session_.TemplateParameter;
    QLineEdit* lowers[] = {LowerFixedBox, LowerPctReadingBox, LowerPctScaleBox, LowerPctRangeBox};
    if (!t.SymmetricSpecs) {
        for (QLineEdit* e : lowers)
            e->setEnabled(true);
    } else {
        for (const SpecPart part : kSpecParts) {
            // The text and the value are both copied, with the format, so the closed lower box and
            // the record say the same. The field objects hold pointers into the parameter, so
            // writing through them changes it directly.
            specBox(part, true)->setText(specBox(part, false)->text());
            const SpecPartField upper = specPartField(t, part, false);
            const SpecPartField lower = specPartField(t, part, true);
            *lower.value = *upper.value;
            *lower.format = *upper.format;
        }
        for (QLineEdit* e : lowers)
            e->setEnabled(false);
    }
    ComputeTemplateLimits();
}

void TemplateTolerancePanel::TwoSideOption_Click() {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // Noted before anything changes, so that tellPctInToleranceFromSides can say at the end what
    // the percentage was.
    const double before = t.PctInTolerance;
    const QString beforeFormat = t.PctInToleranceFormat;
    t.TwoSided = true;
    t.SingleSidedLower = false;
    t.SingleSidedUpper = false;
    t.ToleranceCategory = QStringLiteral("Two-Sided");
    t.PhysicalLimitEntered = false;
    chk_Symmetry->setEnabled(true);
    // The mode has to be right before ArrangeTolerancePanels reads it. Every option but the first
    // stands for bias data.
    t.BiasDataMode = !opt_TolOption[0]->isChecked();
    ArrangeTolerancePanels();
    ui().processEvents();
    session_.TemplateUpdateInProgress = true;
    {
        const bool before = session_.TemplateFillInProgress;
        session_.TemplateFillInProgress = true;
        chk_Symmetry->setChecked(t.SymmetricSpecs);
        session_.TemplateFillInProgress = before;
    }
    // The return to two sides settles the lower row before anything is shown: copied from the
    // upper one under symmetry, otherwise opened with the values held.
    ApplyLimitSymmetry();
    session_.TemplateUpdateInProgress = false;
    for (int i : {0, 1}) {
        pnl_PctInTail[i]->setVisible(true);
        // Does nothing unless typed text is waiting, in which case the tail is committed now. The
        // category set above already counts for it, since it decides which tail the box stands
        // for.
        txt_PctInTail_LostFocus(i);
    }
    templatefields::fieldLabelOf(host_, 29)->setText(QStringLiteral("Upper % OOT"));
    templatefields::fieldLabelOf(host_, 30)->setVisible(true);
    // Called even if no tail was waiting, because the tails that count may have changed with the
    // sides.
    PctInToleranceFromTail();
    emit specificationShowRequested();
    ui().processEvents();
    // The show request can rewrite the boxes, and the limits take their format from the box texts,
    // so they are computed once more afterwards.
    ComputeTemplateLimits();
    emit stepsChanged();
    tellPctInToleranceFromSides(before, beforeFormat);
}

// Makes the limit one-sided, lower or upper. The flags and the category are set before
// ArrangeTolerancePanels, which chooses its layout by them, and the tail is settled after the
// category is known.
void TemplateTolerancePanel::SingleSideOption_Click(bool lower) {
    if (ScreenUpdating)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const double before = t.PctInTolerance;
    const QString beforeFormat = t.PctInToleranceFormat;
    t.SingleSidedUpper = !lower;
    t.SingleSidedLower = lower;
    t.TwoSided = false;
    t.ToleranceCategory =
        lower ? QStringLiteral("SingleSidedLower") : QStringLiteral("SingleSidedUpper");
    ArrangeTolerancePanels();
    // Until now the box may have shown the fixed part of a lower limit. From here on it stands for
    // the physical limit.
    LowerFixedBox->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat));
    chk_Symmetry->setEnabled(false);
    templatefields::fieldLabelOf(host_, 29)->setText(lower ? QStringLiteral("Lower % OOT")
                                                           : QStringLiteral("Upper % OOT"));
    templatefields::fieldLabelOf(host_, 30)->setVisible(false);
    pnl_PctInTail[0]->setVisible(false);
    // Box 1 is the only tail box in view with one side, whichever side that is.
    txt_PctInTail_LostFocus(1);
    PctInToleranceFromTail();
    // The number of digits is worked out from the measurement area, so the limits aren't computed
    // until there is one.
    if (!analysis_.records.MeasurementArea.isEmpty())
        ComputeTemplateLimits();
    emit specificationShowRequested();
    emit stepsChanged();
    tellPctInToleranceFromSides(before, beforeFormat);
}

void TemplateTolerancePanel::tellPctInToleranceFromSides(double before,
                                                         const QString& beforeFormat) {
    const ParameterRecord& t = session_.TemplateParameter;
    // Nothing is said when there was no percentage before or when it hasn't changed. Written as a
    // negation, the first test also stops a value that isn't a number.
    if (!(before > 0.0) || t.PctInTolerance == before)
        return;
    // The index is the place in the record, 0 below and 1 above, and not the number of the box: a
    // single lower tail is typed in box 1 but told from element 0.
    const auto tail = [&t](int i) {
        return HeldPercentText(t.PctInTail[i], t.PctInTailFormat[i]) + QStringLiteral(" %");
    };
    const QString below = QStringLiteral(" below the lower limit");
    const QString above = QStringLiteral(" above the upper limit");
    QString tails;
    if (t.ToleranceCategory == QLatin1String("Two-Sided"))
        tails = tail(0) + below + QStringLiteral(" and ") + tail(1) + above;
    else if (t.ToleranceCategory == QLatin1String("SingleSidedLower"))
        tails = tail(0) + below;
    else
        tails = tail(1) + above;
    // Tails of 2 % below and 3 % above leave 95 %, while the upper tail alone leaves 97 %. A
    // change of sides can therefore change a percentage that nobody has typed, and the message
    // gives both values.
    MsgBox(QStringLiteral("With ") + tails + QStringLiteral(", the % in-tolerance is now ") +
               formatNumber(t.PctInTolerance, t.PctInToleranceFormat) +
               QStringLiteral(" % (it was ") + formatNumber(before, beforeFormat) +
               QStringLiteral(" %)."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Percent In-Tolerance"));
}

void TemplateTolerancePanel::opt_Category_Click(int index) {
    if (ScreenUpdating)
        return;
    static const char* const categories[] = {"A", "B", "A,B"};
    if (index < 0 || index > 2)
        return;
    session_.TemplateParameter.AnalysisCategory = QString::fromLatin1(categories[index]);
    // The Type B mark of the parameter's own bias row, never another row's.
    const ParameterSide side = ShownSide;
    const bool su = side == ParameterSide::Subject;
    // The record gets the category at once because showSpecification reads it from there. With
    // only the template's copy changed, the next show would undo the click.
    analysis_.records.parameter(side).AnalysisCategory =
        session_.TemplateParameter.AnalysisCategory;
    // Only Type B sets the mark, as -1. A and A,B both clear it. Row 0 belongs to the subject
    // parameter and row 1 to the measuring parameter.
    analysis_.mainTable.rows[su ? 0 : 1].ErrorSourceTypeBFlag = index == 1 ? -1 : 0;
    emit stepsChanged();
}

// Answers false only for a refused entry, and true also when there was nothing to commit.
// PctInToleranceFromTail passes the answer on, so that a tail can be taken back along with its
// percentage.
bool TemplateTolerancePanel::PctInToleranceBox_LostFocus() {
    if (ScreenUpdating || !session_.UserEdited)
        return true;
    ParameterRecord& t = session_.TemplateParameter;
    if (entries_.refuseUnlessNumber(PctInToleranceBox,
                                    formatNumber(t.PctInTolerance, t.PctInToleranceFormat))) {
        session_.ErrorFlag = true;
        return false;
    }
    session_.UserEdited = false;
    ui().processEvents();
    const ShownNumber typed = ReadShownNumber(PctInToleranceBox->text());
    const double p = typed.value;
    // Set before the check and cleared only once it has passed, so a refusal leaves it standing.
    // commitPctInToleranceFromDialog reads it to find out how the commit ended.
    session_.ErrorFlag = true;
    if (const auto refusal = PctInToleranceRefusal(p, t, ControlNumber(PctConfidenceBox->text()))) {
        MsgBox(*refusal, MsgButtons::OK, MsgIcon::Exclamation, kUnallowedInputTitle);
        // A refused percentage was never stored, so the box can go back to what the parameter
        // still holds.
        PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
        return false;
    }
    session_.ErrorFlag = false;
    t.PctInTolerance = p;
    t.PctInToleranceFormat = typed.format;
    emit stepsChanged();
    // This value doesn't wait for the template to be stored: the side's record takes it along with
    // the template's parameter.
    ParameterRecord& store = analysis_.records.parameter(ShownSide);
    store.PctInTolerance = t.PctInTolerance;
    store.PctInToleranceFormat = t.PctInToleranceFormat;
    // Without limits the percentage is kept, but the signal isn't sent.
    if (ToleranceLimitsPresent(t))
        emit pctInToleranceCommitted();
    return true;
}

// Commits one tail and, unless the distribution is a shaped one, the % in-tolerance that follows
// from it. The two are accepted or refused together.
void TemplateTolerancePanel::txt_PctInTail_LostFocus(int index) {
    if (!session_.UserEdited || index < 0 || index > 1)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // The box and the place in the record can differ: for a single lower limit box 1 is the one in
    // view, while its tail is held in element 0.
    const int s = TailSlot(t.ToleranceCategory, index);
    if (entries_.refuseUnlessNumber(txt_PctInTail[index],
                                    HeldPercentText(t.PctInTail[s], t.PctInTailFormat[s])))
        return;
    session_.UserEdited = false;
    const double tailBefore = t.PctInTail[s];
    const QString formatBefore = t.PctInTailFormat[s];
    // Writes a tail to the template's parameter and to the side's record together, so taking it
    // back below reaches both as well.
    auto keep = [&](double tail, const QString& format) {
        t.PctInTail[s] = tail;
        t.PctInTailFormat[s] = format;
        ParameterRecord& store = analysis_.records.parameter(ShownSide);
        store.PctInTail[s] = tail;
        store.PctInTailFormat[s] = format;
    };
    const ShownNumber typed = ReadShownNumber(txt_PctInTail[index]->text());
    keep(typed.value, typed.format);
    // A tail whose % in-tolerance is refused is refused with it.
    if (!isShapedLimit(t) && !PctInToleranceFromTail()) {
        keep(tailBefore, formatBefore);
        txt_PctInTail[index]->setText(HeldPercentText(tailBefore, formatBefore));
    }
}

// Puts the percentage that follows from the tails in its box and commits it like a typed one. With
// no result the box stays as it is and the answer is true.
bool TemplateTolerancePanel::PctInToleranceFromTail() {
    session_.UserEdited = false;
    const auto p = PctInToleranceFromTails(session_.TemplateParameter);
    if (!p)
        return true;
    // PctInToleranceBox_LostFocus commits only while this flag is set. It was cleared above, so a
    // result that doesn't count as edited is shown but not stored.
    if (p->edited)
        session_.UserEdited = true;
    PctInToleranceBox->setText(formatNumber(p->value, p->format));
    return PctInToleranceBox_LostFocus();
}

void TemplateTolerancePanel::opt_TolOption_Click(int index) {
    if (index < 0 || index > 2)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    // The index maps to two flags: 0 clears both, 1 sets BiasDataMode alone and 2 sets both.
    t.BiasDataOption = index == 2;
    t.BiasDataMode = index != 0;
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(index == 0);
    QWidget* colourFrom = index == 0 ? host_->findChild<QWidget*>(QStringLiteral("Frame3"))
                                     : static_cast<QWidget*>(pnl_RefLabel[0]);
    // The search by name gives null when no such frame is under the host, and the label then keeps
    // its colour.
    if (colourFrom)
        templatestyle::setBackground(pnl_Offset_Label,
                                     colourFrom->palette().color(QPalette::Window));
    // ArrangeTolerancePanels sets this again for bias data, and to true only for containment
    // limits. A specification doesn't touch it there, so it is cleared here.
    ParameterSigmaBox->setReadOnly(false);
    templatestyle::setTextColour(pnl_Offset_Label, Qt::black);
    const ParameterSide side = session_.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    ParameterRecord& store = analysis_.records.parameter(side);
    // Both flags go to the side's record as well as to the template's parameter, before the panel
    // is arranged by them.
    store.BiasDataOption = t.BiasDataOption;
    store.BiasDataMode = t.BiasDataMode;
    const QString who = su ? QStringLiteral("  Subject") : QStringLiteral("  Measuring");
    pnl_Tolerances_Hdr->setText(who + (t.BiasDataMode
                                           ? QStringLiteral(" Parameter Bias Uncertainty Data")
                                           : QStringLiteral(" Parameter Specification Data")));
    ArrangeTolerancePanels();
    emit specificationShowRequested();
    emit stepsChanged();
}

// Handles the entries that connectHandlers watches in its second group. An entry begins when focus
// comes in, and is committed when focus leaves or Enter is pressed.
bool TemplateTolerancePanel::biasEntryEvent(QObject* watched, QEvent* event) {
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
            // Focus that comes back with the window isn't a new entry. Beginning one then would
            // make text typed before the switch look like the box's starting text, and it would no
            // longer be committed.
            if (movesBetweenControls(*static_cast<QFocusEvent*>(event)))
                entries_.beginEntry(box);
            break;
        case QEvent::FocusOut:
            takeTypedEntry(box);
            break;
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // Tab, the arrows and the like type nothing.
            if (!IsEnterKey(key) && !KeyEditsText(key))
                return false;
            // The answer decides whether the key still reaches the box.
            return EnterCommits(key, session_, [this, box] { takeTypedEntry(box); });
        }
        default:
            break;
    }
    return false;
}

// Has to name each box that commitBoxEntry can handle. That method treats a box it doesn't know as
// part of the specification grid, and this check keeps the boxes of other panels away from it.
bool TemplateTolerancePanel::ownsEntry(const QLineEdit* box) const {
    for (const QLineEdit* own :
         {UpperFixedBox, LowerFixedBox, UpperPctReadingBox, LowerPctReadingBox, UpperPctScaleBox,
          LowerPctScaleBox, UpperPctRangeBox, LowerPctRangeBox, PctInToleranceBox,
          txt_PctInTail[0], txt_PctInTail[1], CoverageFactorBox, PctConfidenceBox, SampleSizeBox,
          ParameterSigmaBox, ExpandedUncertaintyBox, ParameterBiasBox})
        if (box == own)
            return true;
    return false;
}

// The answer says that the box belongs to this panel and not that its text was accepted: a refused
// entry and an untouched box give true as well.
bool TemplateTolerancePanel::commitEntry(QLineEdit* box) {
    if (!ownsEntry(box))
        return false;
    takeTypedEntry(box);
    return true;
}

// What a box shows (a limit in other units, a number rounded to its format)
// is never read back: only a text typed over it is committed. Enter commits
// and stays, and the next entry in the box starts from what it then shows.
void TemplateTolerancePanel::takeTypedEntry(QLineEdit* box) {
    if (!entries_.entryTyped(box)) {
        entries_.dropEntry();
        return;
    }
    commitBoxEntry(box);
    entries_.beginEntry(box);
}

// Chooses the commit for a box. The last branch is meant for the boxes of the specification grid,
// so a new box of another kind needs a branch before it.
void TemplateTolerancePanel::commitBoxEntry(QLineEdit* box) {
    if (box == PctInToleranceBox)
        PctInToleranceBox_LostFocus();
    else if (box == txt_PctInTail[0] || box == txt_PctInTail[1])
        txt_PctInTail_LostFocus(box == txt_PctInTail[0] ? 0 : 1);
    else if (box == CoverageFactorBox)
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
    else
        SpecBox_LostFocus(box);
}

// A box's entry is taken once, when the user typed in it: the flag clears
// before the number is checked, so a refused entry is not asked about again.
std::optional<double> TemplateTolerancePanel::editedNumber(QLineEdit* box, const QString& stored) {
    if (!session_.UserEdited)
        return std::nullopt;
    session_.UserEdited = false;
    // No number comes back both when nothing was typed and when the text was refused. The callers
    // stop in either case, before they change the parameter.
    return entries_.acceptedNumber(box, stored);
}

// An offset typed in nominal units or in the tolerance's units.
NominalEntry TemplateTolerancePanel::offsetEntry(double value, const QString& typed) {
    ParameterRecord& t = session_.TemplateParameter;
    // The factor is corrected in the record itself and not only for this call, so later
    // conversions find a usable one too.
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    return NominalUnitsEntry(t, value, typed, OffsetUnitsOption[1]->isChecked());
}

// StdUncertaintyEntered remembers which of the two uncertainties was typed last, and the other is
// derived from it. ParameterSigmaBox_LostFocus sets the flag and ExpandedUncertaintyBox_LostFocus
// clears it.
void TemplateTolerancePanel::showDerivedUncertainty() {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.StdUncertaintyEntered) {
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    } else if (const auto text = ShowTemplateContainment(t, ExpandedUncertaintyBox->text())) {
        ParameterSigmaBox->setText(*text);
    }
}

// The coverage factor and the confidence follow each other: a refused entry
// shows what the box held, an accepted one shows the other value it gives.
void TemplateTolerancePanel::commitCoverageOrConfidence(QLineEdit* box, const QString& stored,
                                                        BiasCommit commit) {
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = box->text();
    const auto v = editedNumber(box, stored);
    if (!v)
        return;
    // The commit passed in is the one for the coverage factor or the one for the confidence, and
    // both take the same arguments. An empty sample size goes in as 0.
    const BiasCommitResult r =
        commit(t, *v, typed, boxNumber(SampleSizeBox), optDegFreedom[1]->isChecked());
    if (r.refusal) {
        MsgBox(*r.refusal);
        box->setText(r.restoredText);
        return;
    }
    // The partner value is shown before the uncertainties are derived again, since a new coverage
    // factor or confidence changes how the two relate.
    showCommittedTexts(r, PctConfidenceBox, CoverageFactorBox);
    showDerivedUncertainty();
    emit stepsChanged();
}

void TemplateTolerancePanel::CoverageFactorBox_LostFocus() {
    const ParameterRecord& t = session_.TemplateParameter;
    commitCoverageOrConfidence(CoverageFactorBox,
                               formatNumber(t.CoverageFactor, t.CoverageFactorFormat),
                               CommitCoverageFactor);
}

void TemplateTolerancePanel::PctConfidenceBox_LostFocus() {
    const ParameterRecord& t = session_.TemplateParameter;
    commitCoverageOrConfidence(PctConfidenceBox,
                               formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat),
                               CommitConfidence);
}

void TemplateTolerancePanel::SampleSizeBox_LostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    const bool dof = optDegFreedom[1]->isChecked();
    const auto v = editedNumber(SampleSizeBox, SampleSizeText(t, dof));
    if (!v)
        return;
    // The confidence and the coverage factor are read from their boxes and not from the parameter,
    // so whatever the boxes show at this moment goes into the commit.
    const BiasCommitResult r =
        CommitSampleSize(t, *v, dof, boxNumber(PctConfidenceBox), boxNumber(CoverageFactorBox));
    // A stopped commit ends here: no box is rewritten, and neither the plot nor the steps are told
    // of a change.
    if (r.stopped)
        return;
    showCommittedTexts(r, PctConfidenceBox, CoverageFactorBox);
    showDerivedUncertainty();
    emit plotInputChanged();
    emit stepsChanged();
}

void TemplateTolerancePanel::ParameterSigmaBox_LostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = ParameterSigmaBox->text();
    const auto v = editedNumber(
        ParameterSigmaBox, NominalUnitValueText(t, t.BiasUncertainty, t.BiasUncertaintyFormat, 1));
    if (!v)
        return;
    // From now on the expanded uncertainty is the derived value, also when the coverage factor or
    // the sample size changes later.
    t.StdUncertaintyEntered = true;
    session_.ToleranceDataChanged = true;
    // The typed text goes along with the number, because the number alone no longer shows how many
    // decimals were typed.
    const NominalEntry e = offsetEntry(*v, typed);
    t.BiasUncertainty = e.value;
    t.BiasUncertaintyFormat = e.format;
    if (const auto text = ShowTemplateUncertainty(session_, t, typed))
        ExpandedUncertaintyBox->setText(*text);
    emit stepsChanged();
}

void TemplateTolerancePanel::ExpandedUncertaintyBox_LostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    const auto v = editedNumber(
        ExpandedUncertaintyBox, NominalUnitValueText(t, t.ErrorLimits, t.BiasUncertaintyFormat, 1));
    if (!v)
        return;
    // From now on the standard uncertainty is the derived value of the two.
    t.StdUncertaintyEntered = false;
    session_.ToleranceDataChanged = true;
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    // The offset is held in nominal units. With a factor of 1000, 50 typed in tolerance units is
    // held as 50 / 1000 = 0.05, while 50 typed in nominal units stays 50. The zero test above
    // keeps the division possible.
    t.UpperToleranceOffset = t.DisplayUnitOption == 1 ? *v / t.ToleranceUnitFactor : *v;
    if (const auto text = ShowTemplateContainment(t, ExpandedUncertaintyBox->text()))
        ParameterSigmaBox->setText(*text);
    emit stepsChanged();
}

void TemplateTolerancePanel::ParameterBiasBox_LostFocus() {
    ParameterRecord& t = session_.TemplateParameter;
    const QString typed = ParameterBiasBox->text();
    const auto v = editedNumber(ParameterBiasBox, BiasOffsetText(t));
    if (!v)
        return;
    // The store takes the bias when the template is stored, like every other field.
    const NominalEntry e = offsetEntry(*v, typed);
    t.BiasOffset = e.value;
    t.BiasOffsetFormat = e.format;
}

// Rewrites the box between a sample size and its degrees of freedom, which are one fewer: 10
// becomes 9 and back. Only the text changes here. ScreenUpdating is tested because code that
// checks the option runs this as well.
void TemplateTolerancePanel::optDegFreedom_Click(int index) {
    if (ScreenUpdating || index < 0 || index > 1)
        return;
    SampleSizeBox->setText(SwitchedSampleSizeText(boxNumber(SampleSizeBox), index == 1,
                                                  session_.TemplateParameter.SampleSizeFormat));
}

// Passes the inputs to the calculator through the DofCalc fields of the session and takes the
// results back from the same fields. The results are then committed like typed entries, so the
// derived values follow by the usual way.
void TemplateTolerancePanel::CmdSampleSize_Click() {
    // Kept to find out whether the calculator changed the limits. Committing an unchanged limit
    // would still clear StdUncertaintyEntered and so change which uncertainty is the derived one.
    const QString keptLimit = ExpandedUncertaintyBox->text();
    session_.DofCalcLimitText = keptLimit;
    session_.DofCalcUnits = toleranceUnits_();
    const bool dof = optDegFreedom[1]->isChecked();
    if (SampleSizeBox->text().trimmed() != kInfinitySign) {
        // The calculator gets a sample size in either case: 9 degrees of freedom are passed on as
        // 10, and a sample size of 10 stays 10. An infinite size is passed on as 0.
        const double v = boxNumber(SampleSizeBox);
        session_.DofCalcEquivalentSampleSize = dof ? v + 1.0 : v;
    } else {
        session_.DofCalcEquivalentSampleSize = 0.0;
    }
    session_.DofCalcConfidence = boxNumber(PctConfidenceBox);
    const int k = kindElement(ShownSide);
    // A reference and not a copy, so the assignments after the dialog change the analysis itself.
    DofCalcSettings& saved = analysis_.bias.BiasDofCalcSettings[k];
    // The size is held to the range of a 32-bit integer first and then made whole. In the default
    // rounding mode halves go to the even number, so 2.5 gives 2.
    session_.DofCalcSampleSize = std::nearbyint(
        std::clamp(saved.SampleSize, static_cast<double>(std::numeric_limits<qint32>::min()),
                   static_cast<double>(std::numeric_limits<qint32>::max())));
    session_.DofCalcMethod = saved.Method;
    session_.DofCalcCountTotal = saved.CountTotal;
    session_.DofCalcCountWithin = saved.CountWithin;
    session_.DofCalcDeltaConfidence = saved.DeltaConfidence;
    session_.DofCalcDeltaLimits = saved.DeltaLimits;

    if (!ShowSampleSizeCalculator({analysis_, session_, settings_}, services_)) {
        // Cancelled: nothing of the template or its saved inputs changes.
        session_.ErrorFlag = false;
        return;
    }
    // Both texts have to stand in their boxes before SampleSizeBox_LostFocus runs at the end,
    // because it commits the one and reads the other.
    PctConfidenceBox->setText(formatNumber(session_.DofCalcConfidence, QStringLiteral("#,##0.00")));
    SampleSizeBox->setText(EstimatedSampleSizeText(session_.DofCalcEquivalentSampleSize, dof));
    if (session_.DofCalcLimitText != keptLimit) {
        ExpandedUncertaintyBox->setText(session_.DofCalcLimitText);
        // Set by hand, since a commit passes over a box unless this flag says that its text is
        // new.
        session_.UserEdited = true;
        ExpandedUncertaintyBox_LostFocus();
    }
    // The inputs are saved only at this point, after the calculator was accepted. The next call
    // starts from them.
    saved.Method = session_.DofCalcMethod;
    saved.CountTotal = session_.DofCalcCountTotal;
    saved.CountWithin = session_.DofCalcCountWithin;
    saved.DeltaConfidence = session_.DofCalcDeltaConfidence;
    saved.DeltaLimits = session_.DofCalcDeltaLimits;
    saved.SampleSize = session_.DofCalcSampleSize;
    // The estimate is a Type B one: the parameter's own bias row is marked.
    analysis_.mainTable.rows[k].ErrorSourceTypeBFlag = -1;
    opt_Category[1]->setChecked(true);
    // setChecked doesn't send the clicked signal, so the handler is called directly to store the
    // category and announce the change.
    opt_Category_Click(1);
    // Set again because the commit of the limits above clears it when it runs.
    session_.UserEdited = true;
    SampleSizeBox_LostFocus();
}

void TemplateTolerancePanel::chk_IncludeBias_Click() {
    if (ScreenUpdating)
        return;
    session_.TemplateParameter.IncludeBias = chk_IncludeBias->isChecked();
}

void TemplateTolerancePanel::opt_BiasSign_Click(int index) {
    if (ScreenUpdating || index < 0 || index > 1)
        return;
    // Add is held as 1 and Subtract as -1. The sign is written straight to the analysis, and
    // showSpecification reads it from there.
    analysis_.records.ParameterBiasSign[kindElement(ShownSide)] = index == 0 ? 1 : -1;
    emit stepsChanged();
}

void TemplateTolerancePanel::CueBtn_Click(int index) {
    // A topic of 0 means that there is no help for this button, and nothing opens.
    if (const int topic = CueHelpTopic(index))
        ShowHelpTopic(topic);
}

// Runs for a click and also when code checks an option. While ScreenUpdating is set nothing is
// computed, but the controls below still follow the option.
void TemplateTolerancePanel::opt_SpecCombo_Click(int index) {
    if (!ScreenUpdating && index >= 0 && index <= 2) {
        session_.TemplateParameter.SpecOption = static_cast<qint16>(index);
        // An entered combination takes its limits from the Ordane worksheet, which is loaded and
        // then stored for the side shown before the offsets are read. The other two are computed
        // from the parts.
        if (index == kEnteredCombination) {
            ::LoadOrdaneWorksheet(analysis_, session_, parameterSideKind(ShownSide));
            ::StoreOrdaneWorksheet(analysis_, session_, parameterSideKind(ShownSide));
            ShowToleranceOffsets();
        } else {
            ComputeTemplateLimits();
        }
    }
    EnableSpecOptionControls();
    emit stepsChanged();
}

// Tells whether a percentage is needed and lacking. With limits present and none held, a box
// showing 0 gives true, while an empty box with an end-of-period probability of 85 gives false.
bool TemplateTolerancePanel::PctInToleranceMissing() const {
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.PctInTolerance != 0)
        return false;
    // Without limits or bias data there is nothing it is needed for.
    if (t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0 && !t.BiasDataMode)
        return false;
    // An empty box takes the end-of-period probability when there is one.
    return !(PctInToleranceBox->text().trimmed().isEmpty() && t.EOP > 0);
}

void TemplateTolerancePanel::tellPctInToleranceMissing() {
    // Counts how often the message was given.
    ++pctInToleranceTold_;
    // The box is yellow while the message is open and turns white when it closes. The focus is set
    // last, so that the user can type the value at once.
    markPctInTolerance(PctInToleranceBox, Qt::yellow);
    MsgBox(QStringLiteral("% In-Tolerance must be greater than zero."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Percent In-Tolerance"));
    markPctInTolerance(PctInToleranceBox, Qt::white);
    PctInToleranceBox->setFocus();
}

// Works from the text in the percentage's box, so that box has to show the new value before the
// call.
void TemplateTolerancePanel::ShowPctInTail() {
    const TailTexts tails = PctInTailTexts(session_.TemplateParameter, PctInToleranceBox->text());
    if (tails.lowerTail)
        txt_PctInTail[0]->setText(*tails.lowerTail);
    if (tails.upperTail)
        txt_PctInTail[1]->setText(*tails.upperTail);
}

void TemplateTolerancePanel::OffsetUnitsOption_Click(int index) {
    ParameterRecord& t = session_.TemplateParameter;
    // The last test is needed for more than speed: the texts are converted from what the boxes
    // show, and a second run for the same units would convert them twice.
    if (ScreenUpdating || session_.TemplateFillInProgress || index < 0 || index > 1 ||
        index == t.DisplayUnitOption)
        return;
    t.DisplayUnitOption = index;
    // The File menu calls this directly: the options show the choice too.
    OffsetUnitsOption[index == 1 ? 1 : 0]->setChecked(true);
    emit unitCaptionsChanged();
    // The four texts are collected before any of them is replaced, so the results all come from
    // the same old display.
    const DisplaySwitchTexts texts =
        DisplayUnitsSwitchTexts(session_, t, index,
                                {ParameterBiasBox->text(), ParameterSigmaBox->text(),
                                 UpperFixedBox->text(), LowerFixedBox->text()});
    // Held while the boxes are rewritten and false afterwards, whatever it was before.
    ScreenUpdating = true;
    ParameterBiasBox->setText(texts.bias);
    if (texts.sigma)
        ParameterSigmaBox->setText(*texts.sigma);
    if (texts.upperFixed)
        UpperFixedBox->setText(*texts.upperFixed);
    if (texts.lowerFixed)
        LowerFixedBox->setText(*texts.lowerFixed);
    if (texts.upperOffset)
        UpperOffsetBox->setText(*texts.upperOffset);
    if (texts.lowerOffset)
        LowerOffsetBox->setText(*texts.lowerOffset);
    ScreenUpdating = false;
    // Left until the standard uncertainty's box shows the new units, since the expanded
    // uncertainty is worked out from that text.
    if (t.BiasDataMode) {
        if (const auto text = ShowTemplateUncertainty(session_, t, ParameterSigmaBox->text()))
            ExpandedUncertaintyBox->setText(*text);
    }
}

// Handles the specification boxes, the % in-tolerance and the tails. It works like biasEntryEvent
// but has extra rules for keys typed in a tail or in the percentage.
bool TemplateTolerancePanel::entryEvent(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    const bool pct = box == PctInToleranceBox;
    // Gives 0 or 1 for a tail box and -1 for any other, so the key rules below can test for a tail
    // with one comparison.
    const int tail = box == txt_PctInTail[0] ? 0 : (box == txt_PctInTail[1] ? 1 : -1);
    switch (event->type()) {
        case QEvent::FocusIn: {
            SelectAllText(box);
            if (movesBetweenControls(*static_cast<QFocusEvent*>(event)))
                entries_.beginEntry(box);
            break;
        }
        case QEvent::FocusOut:
            // Tab from a refused entry hands the focus to the next box, and the
            // refusal's message takes it from there with the window before the
            // box is entered: no leave of it, and the entry stays the refused box's.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
                box != entries_.entryBox())
                break;
            takeTypedEntry(box);
            break;
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // Tab, the arrows and the like type nothing.
            if (!IsEnterKey(key) && !KeyEditsText(key))
                return false;
            if (tail >= 0) {
                const bool shaped = isShapedLimit(session_.TemplateParameter);
                session_.TemplateParameter.PctInTailEntered = shaped;
                // These tails follow from the shape and cannot be typed.
                if (shaped && !IsEnterKey(key))
                    return true;
                return EnterCommits(key, session_, [this, box] { takeTypedEntry(box); });
            }
            if (pct) {
                // Enter is dealt with first. Only a key that is left over counts as typing in the
                // box and sets the flag.
                if (EnterCommits(key, session_, [this, box] { takeTypedEntry(box); }))
                    return true;
                session_.TemplateParameter.PctInTailEntered = true;
                return false;
            }
            return EnterCommits(key, session_, [this, box] { takeTypedEntry(box); });
        }
        default:
            break;
    }
    return false;
}

// The dialog has already put its percentage in the template's parameter, and held carries what was
// there before. If 90 became 95, the box shows 95 and is committed as if typed, and a refusal puts
// 90 back in both records and in the box.
void TemplateTolerancePanel::commitPctInToleranceFromDialog(const HeldPctInTolerance& held) {
    ParameterRecord& t = session_.TemplateParameter;
    ParameterRecord& store = analysis_.records.parameter(
        session_.CurrentScreen == Screen::SUParameterTemplate ? ParameterSide::Subject
                                                              : ParameterSide::Measuring);
    // Nothing new came from the dialog, so the text is refreshed and no commit is made.
    if (t.PctInTolerance == held.value) {
        PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
        return;
    }
    t.PctInTailEntered = true;
    PctInToleranceBox->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    // PctInToleranceBox_LostFocus does nothing without this flag. The error flag is cleared next
    // because it is read after the call to see whether the value was refused.
    session_.UserEdited = true;
    session_.ErrorFlag = false;
    session_.TemplateUpdateInProgress = false;
    PctInToleranceBox_LostFocus();
    if (session_.ErrorFlag) {
        // The commit's own refusal can't restore the old value, since the parameter already held
        // the new one by then. The value, the format and the tail flag therefore all come from
        // held and go to both records.
        t.PctInTailEntered = store.PctInTailEntered = held.entered;
        t.PctInTolerance = store.PctInTolerance = held.value;
        t.PctInToleranceFormat = store.PctInToleranceFormat = held.format;
        PctInToleranceBox->setText(formatNumber(held.value, held.format));
        session_.ErrorFlag = false;
    } else {
        // An accepted percentage changes the tails, so their boxes are filled from the text just
        // committed.
        ShowPctInTail();
    }
}

// Looks for a negative part on the sides in use, with inBox passed on to the search, and answers
// true when the user was told of one.
bool TellNegativeSpecPart(const Session& session, QWidget* window, const QString& inBox) {
    const ParameterRecord& t = session.TemplateParameter;
    const auto failure =
        FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower, inBox);
    if (!failure)
        return false;
    MsgBox(kNegativeSpecText, MsgButtons::OK, MsgIcon::Critical, failure->title);
    // A caller without a window still gets the message, but no box takes the focus. The same holds
    // when no box has the name looked for.
    if (window) {
        if (auto* box = window->findChild<QLineEdit*>(failure->focusBox))
            box->setFocus();
    }
    return true;
}
