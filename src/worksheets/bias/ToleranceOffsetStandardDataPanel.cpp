// Bias data of the bias worksheet: a reference standard's standard
// uncertainty, coverage factor, confidence, sample size and expanded
// uncertainty, or a containment limit, each kept consistent with the others.
#include "worksheets/bias/ToleranceOffsetStandardDataPanel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"

namespace {

// The sign is followed by a space, so text built with it reads "± 0.05". Code that reads such a
// box has to drop both, as numberPart does.
const QString kPlusMinus = QStringLiteral("\u00B1 ");
const QString kApplicationTitle = QStringLiteral("Velmoran");

// The number part of a box that may begin with "± ".
QString numberPart(const QString& text) {
    // Only a leading sign is dropped: "± 0.05 mm" becomes "0.05 mm", and units after the number
    // stay in the result.
    QString s = text.trimmed();
    if (s.startsWith(QChar(0x00B1)))
        s = s.mid(1).trimmed();
    return s;
}

int shownDecimals(const QLineEdit* box) {
    // The sign is taken off first so that the decimals are counted on the number as the user sees
    // it.
    return ControlDecimalPlaces(numberPart(box->text()));
}

QString shownFormat(const QLineEdit* box) {
    return FormatLike(numberPart(box->text()));
}

// A conversion as the worksheet takes it: its failure into the flag, its
// message told; false when it failed.
bool accepted(bool& errorFlag, const DistributionValue& r) {
    // The flag is assigned, not combined, so a successful conversion clears a failure left by an
    // earlier one. A message is shown whenever there is one, whatever the flag says.
    errorFlag = r.failed;
    if (r.refusal)
        ShowRefusal(*r.refusal);
    return !r.failed;
}

}  // namespace

// Typing in a box first marks it as the governing one of its pair (typed), then updates what can
// be derived at once (the Changed handlers). Leaving it runs the LostFocus handler, which settles
// the record, rewrites the dependent box and asks for a recompute. Two pairs are kept this way:
// standard against expanded uncertainty, and coverage factor against confidence.
// StdUncertaintyEntered and CoverageFactorEntered tell which side was entered and which is
// derived.
ToleranceOffsetStandardDataPanel::ToleranceOffsetStandardDataPanel(
    const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state, BiasSheetEditing& editing,
    Queries queries, QWidget* parent)
    : ToleranceOffsetPanel(QStringLiteral("  Reference Standard Data"), parts, state, editing,
                           std::move(queries), parent) {
    setObjectName(QStringLiteral("pnl_StandardData"));
    build();
}

void ToleranceOffsetStandardDataPanel::build() {
    auto* sg = new QGridLayout(this);
    sg->setContentsMargins(6, 2, 6, 2);
    sg->setVerticalSpacing(2);
    lbl_StdUncertainty = new QLabel(QStringLiteral("Standard Uncertainty"), this);
    lbl_StdUncertainty->setObjectName(QStringLiteral("pnl_StdUncerLbl"));
    pnl_CovFactorLbl = new QLabel(QStringLiteral("Coverage Factor"), this);
    pnl_CovFactorLbl->setObjectName(QStringLiteral("pnl_CovFactorLbl"));
    pnl_PctConfLbl = new QLabel(QStringLiteral("% Confidence"), this);
    pnl_PctConfLbl->setObjectName(QStringLiteral("pnl_PctConfLbl"));
    lbl_ExpandedUncertainty = new QLabel(QStringLiteral("Expanded Uncertainty"), this);
    lbl_ExpandedUncertainty->setObjectName(QStringLiteral("pnl_ExpUncerLbl"));
    txt_StdUncertainty = MakeBiasEntry(this, QStringLiteral("txt_StdUncertainty"), this);
    txt_CoverageFactor = MakeBiasEntry(this, QStringLiteral("txt_CoverageFactor"), this);
    PctConfidenceBox = MakeBiasEntry(this, QStringLiteral("PctConfidenceBox"), this);
    txt_SampleSize = MakeBiasEntry(this, QStringLiteral("txt_SampleSize"), this);
    txt_ExpandedUncertainty = MakeBiasEntry(this, QStringLiteral("txt_ExpandedUncertainty"), this);
    // Frames carry the numbers 14 to 18 and are kept at index number minus 14, so 14 is frames_[0]
    // and 18 is frames_[4]. The numbers do not follow the grid order, so a box must keep its
    // number when it is moved.
    auto framed = [this](int n, QWidget* box) {
        frames_[n - 14] = FrameBiasEntry(this, n, box);
        return frames_[n - 14];
    };
    sg->addWidget(lbl_StdUncertainty, 0, 0);
    sg->addWidget(framed(14, txt_StdUncertainty), 0, 1);
    sg->addWidget(pnl_CovFactorLbl, 0, 2);
    sg->addWidget(framed(15, txt_CoverageFactor), 0, 3);
    sg->addWidget(lbl_ExpandedUncertainty, 1, 0);
    sg->addWidget(framed(18, txt_ExpandedUncertainty), 1, 1);
    sg->addWidget(pnl_PctConfLbl, 1, 2);
    sg->addWidget(framed(16, PctConfidenceBox), 1, 3);
    // Radio buttons with the same parent exclude each other. This row of its own keeps the two
    // size options from switching off the analysis types, which have their group box as parent.
    auto* dofRow = new QWidget(this);
    auto* dr = new QHBoxLayout(dofRow);
    dr->setContentsMargins(0, 0, 0, 0);
    const char* dofNames[] = {"Sample Size", "Degrees of Freedom"};
    // Index 0 means the box holds a sample size, index 1 degrees of freedom. Other methods test
    // these indexes directly, so the order of the names matters.
    for (int i = 0; i < 2; ++i) {
        optDegFreedom[i] = new QRadioButton(QString::fromLatin1(dofNames[i]), dofRow);
        optDegFreedom[i]->setObjectName(QStringLiteral("optDegFreedom(%1)").arg(i));
        // The clicked signal comes from the user and not from setChecked, so showStoredData can
        // set the option without switching the number in the box.
        connect(optDegFreedom[i], &QRadioButton::clicked, this,
                [this, i] { optDegFreedom_Click(i); });
        dr->addWidget(optDegFreedom[i]);
    }
    optDegFreedom[0]->setChecked(true);
    sg->addWidget(dofRow, 2, 0, 1, 2);
    CmdSampleSize = new QPushButton(QStringLiteral("Estimate"), this);
    CmdSampleSize->setObjectName(QStringLiteral("CmdSampleSize"));
    connect(CmdSampleSize, &QPushButton::clicked, this, [this] { CmdSampleSize_Click(); });
    sg->addWidget(CmdSampleSize, 2, 2);
    sg->addWidget(framed(17, txt_SampleSize), 2, 3);
    pnl_Category = new QGroupBox(QStringLiteral("Analysis Type"), this);
    pnl_Category->setObjectName(QStringLiteral("pnl_Category"));
    auto* categoryRow = new QHBoxLayout(pnl_Category);
    categoryRow->setContentsMargins(6, 2, 6, 2);
    const char* categoryNames[] = {"A", "B", "A,B"};
    for (int i = 0; i < 3; ++i) {
        opt_Category[i] = new QRadioButton(QString::fromLatin1(categoryNames[i]), pnl_Category);
        opt_Category[i]->setObjectName(QStringLiteral("opt_Category(%1)").arg(i));
        categoryRow->addWidget(opt_Category[i]);
    }
    // Checking an option from code does not reach this handler, which is why selectCategory calls
    // it explicitly.
    for (int i = 0; i < 3; ++i)
        connect(opt_Category[i], &QRadioButton::clicked, this,
                [this, i] { opt_Category_Click(i); });
    cmd_ClearType = new QPushButton(QStringLiteral("Clear"), pnl_Category);
    cmd_ClearType->setObjectName(QStringLiteral("cmd_ClearType"));
    connect(cmd_ClearType, &QPushButton::clicked, this, [this] { cmd_ClearType_Click(); });
    categoryRow->addWidget(cmd_ClearType);
    sg->addWidget(pnl_Category, 0, 4, 2, 1);
    QToolButton* info8 = MakeBiasInfoButton(this, 8);
    connect(info8, &QToolButton::clicked, this, [this] { emit infoClicked(8); });
    sg->addWidget(info8, 2, 4, Qt::AlignRight);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);
    // The textEdited signal is not sent by setText. The handlers can therefore rewrite each
    // other's boxes without setting off a chain of further changes.
    connect(txt_CoverageFactor, &QLineEdit::textEdited, this, [this] { coverageFactorChanged(); });
    connect(PctConfidenceBox, &QLineEdit::textEdited, this, [this] { pctConfidenceChanged(); });
    connect(txt_SampleSize, &QLineEdit::textEdited, this, [this] { sampleSizeChanged(); });
    // Typing here only marks the edit and passes on the number of decimals. The conversion waits
    // for stdUncertaintyLostFocus.
    connect(txt_StdUncertainty, &QLineEdit::textEdited, this, [this] {
        if (!editing_.fillingControls) {
            emit plotDecimalsShown(ControlDecimalPlaces(txt_StdUncertainty->text()));
            p_.userEdited = true;
        }
    });
    connect(txt_ExpandedUncertainty, &QLineEdit::textEdited, this, [this] {
        if (!editing_.fillingControls)
            p_.userEdited = true;
    });
    StyleBiasPanelButton(CmdSampleSize);
    StyleBiasPanelButton(cmd_ClearType);
}

bool ToleranceOffsetStandardDataPanel::eventFilter(QObject* watched, QEvent* event) {
    // Commit and typed are handed over as callbacks, so the shared entry handling decides when
    // they run. A true result consumes the event; otherwise it goes on to the base class.
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The filter watches the panel's own boxes only.
    if (box && HandleBiasEntryEvent(
                   box, event, p_.parameter, p_.userEdited, editing_, [this, box] { commit(box); },
                   [this, box] { typed(box); }, box == txt_SampleSize))
        return true;
    return QGroupBox::eventFilter(watched, event);
}

void ToleranceOffsetStandardDataPanel::typed(QLineEdit* box) {
    // The box last typed in governs its pair, and its partner becomes the derived value. The
    // sample size box belongs to neither pair and leaves both flags alone.
    ParameterRecord& t = p_.parameter;
    if (box == txt_StdUncertainty)
        t.StdUncertaintyEntered = true;
    else if (box == txt_ExpandedUncertainty)
        t.StdUncertaintyEntered = false;
    else if (box == txt_CoverageFactor)
        t.CoverageFactorEntered = true;
    else if (box == PctConfidenceBox)
        t.CoverageFactorEntered = false;
}

void ToleranceOffsetStandardDataPanel::commit(QLineEdit* box) {
    // The table ties each box to its commit handler. A new entry box needs a row here and a place
    // in the list in commitEntry, or its entry is never committed.
    struct Commit {
        QLineEdit* box;
        void (ToleranceOffsetStandardDataPanel::*commit)();
    };
    const Commit commits[] = {
        {txt_StdUncertainty, &ToleranceOffsetStandardDataPanel::stdUncertaintyLostFocus},
        {txt_CoverageFactor, &ToleranceOffsetStandardDataPanel::coverageFactorLostFocus},
        {PctConfidenceBox, &ToleranceOffsetStandardDataPanel::pctConfidenceLostFocus},
        {txt_SampleSize, &ToleranceOffsetStandardDataPanel::sampleSizeLostFocus},
        {txt_ExpandedUncertainty, &ToleranceOffsetStandardDataPanel::expandedUncertaintyLostFocus},
    };
    for (const Commit& c : commits) {
        if (box == c.box) {
            // A refused entry does not reach its handler, so the record keeps the values it had
            // before.
            if (!RefuseNonNumberEntry(box, p_.parameter, p_.userEdited, editing_))
                (this->*c.commit)();
            return;
        }
    }
}

bool ToleranceOffsetStandardDataPanel::commitEntry(QLineEdit* box) {
    // The result tells whether the box belongs to this panel, not whether its entry was accepted:
    // a refused entry returns true as well.
    for (QLineEdit* own : {txt_StdUncertainty, txt_CoverageFactor, PctConfidenceBox, txt_SampleSize,
                           txt_ExpandedUncertainty}) {
        if (box == own) {
            commit(box);
            return true;
        }
    }
    return false;
}

// ---- what the window shows in the frame ----

void ToleranceOffsetStandardDataPanel::showCategory(int index) {
    // The previous value is put back at the end, so a call made while a larger fill is running
    // does not end that fill early.
    const bool filling = editing_.fillingControls;
    editing_.fillingControls = true;  // selecting the stored category stores nothing
    // An exclusive group does not let its checked button be unchecked. With the rule lifted, an
    // index outside 0 to 2, such as -1, leaves all three options off.
    for (QRadioButton* o : opt_Category)
        o->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i)
        opt_Category[i]->setChecked(i == index);
    for (QRadioButton* o : opt_Category)
        o->setAutoExclusive(true);
    editing_.fillingControls = filling;
}

void ToleranceOffsetStandardDataPanel::checkCategory(int index) {
    // This moves the mark only: no category is stored, and the index has to be 0 to 2. Use
    // selectCategory when the choice must also be stored.
    opt_Category[index]->setChecked(true);
}

void ToleranceOffsetStandardDataPanel::enableCategoriesFor(bool containment, bool reference) {
    // Containment data allows type B alone and takes precedence when both arguments are true. When
    // neither is true, the options stay as they are.
    if (containment) {
        opt_Category[0]->setEnabled(false);
        opt_Category[2]->setEnabled(false);
        opt_Category[1]->setEnabled(true);
    } else if (reference) {
        for (QRadioButton* o : opt_Category)
            o->setEnabled(true);
    }
}

void ToleranceOffsetStandardDataPanel::setCategoryOptionsEnabled(
    const std::array<bool, 3>& enabled) {
    for (int i = 0; i < 3; ++i)
        opt_Category[i]->setEnabled(enabled[i]);
}

void ToleranceOffsetStandardDataPanel::setCategoryEnabled(bool on) {
    // Disabling the group box also disables the Clear button and the options inside it, whatever
    // their own settings.
    pnl_Category->setEnabled(on);
}

void ToleranceOffsetStandardDataPanel::setSampleSizeButtonEnabled(bool on) {
    CmdSampleSize->setEnabled(on);
}

void ToleranceOffsetStandardDataPanel::setBoxesShown(bool shown) {
    // The captions and the frames round the boxes are not hidden by this.
    for (QLineEdit* e : {txt_StdUncertainty, txt_CoverageFactor, PctConfidenceBox, txt_SampleSize,
                         txt_ExpandedUncertainty})
        e->setVisible(shown);
}

void ToleranceOffsetStandardDataPanel::setFrameWhite(int frame, bool white) {
    // Numbers of frames outside this panel are ignored, so a caller may pass any frame number.
    if (frame >= 14 && frame <= 18)
        SetBiasFrameWhite(frames_[frame - 14], white);
}

void ToleranceOffsetStandardDataPanel::setFramesWhite(bool white) {
    for (QFrame* f : frames_)
        SetBiasFrameWhite(f, white);
}

void ToleranceOffsetStandardDataPanel::setStdUncertaintyReadOnly(bool on) {
    // Read-only stops typing, but text set from code still appears.
    txt_StdUncertainty->setReadOnly(on);
}

void ToleranceOffsetStandardDataPanel::setBoxCaptions(const QString& stdUncertainty,
                                                      const QString& expandedUncertainty) {
    lbl_ExpandedUncertainty->setText(expandedUncertainty);
    lbl_StdUncertainty->setText(stdUncertainty);
}

void ToleranceOffsetStandardDataPanel::setFactorCaptions(const QString& coverage,
                                                         const QString& confidence) {
    pnl_CovFactorLbl->setText(coverage);
    pnl_PctConfLbl->setText(confidence);
}

void ToleranceOffsetStandardDataPanel::showStoredData(const ParameterRecord& t, bool degFreedom) {
    // The option is set together with the number because SampleSizeText depends on the same
    // choice. The two uncertainty boxes are not filled here; they have setters of their own.
    optDegFreedom[degFreedom ? 1 : 0]->setChecked(true);
    txt_SampleSize->setText(SampleSizeText(t, degFreedom));
    PctConfidenceBox->setText(formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat));
    txt_CoverageFactor->setText(formatNumber(t.CoverageFactor, t.CoverageFactorFormat));
}

void ToleranceOffsetStandardDataPanel::setConfidenceCaption(const QString& confidence) {
    pnl_PctConfLbl->setText(confidence);
}

QString ToleranceOffsetStandardDataPanel::stdUncertaintyText() const {
    return txt_StdUncertainty->text();
}

void ToleranceOffsetStandardDataPanel::setStdUncertaintyText(const QString& text) {
    // Only the text changes. The record, the governing flag and the expanded uncertainty stay as
    // they are until a commit.
    txt_StdUncertainty->setText(text);
}

QString ToleranceOffsetStandardDataPanel::expandedUncertaintyText() const {
    return txt_ExpandedUncertainty->text();
}

void ToleranceOffsetStandardDataPanel::setExpandedUncertaintyText(const QString& text) {
    txt_ExpandedUncertainty->setText(text);
}

QString ToleranceOffsetStandardDataPanel::confidenceText() const {
    return PctConfidenceBox->text();
}

double ToleranceOffsetStandardDataPanel::confidence() const {
    // The value is read from the box, so it can differ from the stored ConfidenceLevel while an
    // entry is open.
    return BiasBoxValue(PctConfidenceBox);
}

void ToleranceOffsetStandardDataPanel::markConfidence(bool on) {
    MarkBiasEntry(PctConfidenceBox, frames_[16 - 14], on);
}

void ToleranceOffsetStandardDataPanel::focusExpandedUncertainty() {
    txt_ExpandedUncertainty->setFocus();
}

// ---- the entries ----

QString ToleranceOffsetStandardDataPanel::shownUnits() const {
    const ParameterRecord& t = p_.parameter;
    // In tolerance display the boxes show offset units, otherwise nominal units. The record holds
    // its values in nominal units in both cases.
    return queries_.toleranceDisplay() ? t.OffsetUnits : t.NominalUnits;
}

void ToleranceOffsetStandardDataPanel::setDistributionOfData(const QString& name) {
    // A blank name means that the conversion named no distribution, and the one already held is
    // kept.
    if (name.trimmed().isEmpty())
        return;
    p_.parameter.Distribution = name;
    // The stored parameter is updated along with the working copy only when the sheet stands at
    // the subject or measuring parameter.
    if (state_.isSubject() || state_.isMeasuring())
        p_.records.parameter(state_.side()).Distribution = name;
}

void ToleranceOffsetStandardDataPanel::emptyDerivedBox() {
    // Only the derived side is emptied, never what the user entered. When the standard uncertainty
    // is the derived one, its stored value is zeroed too, so that no old value stays behind an
    // empty box.
    if (p_.parameter.StdUncertaintyEntered) {
        txt_ExpandedUncertainty->clear();
    } else {
        txt_StdUncertainty->clear();
        p_.parameter.BiasUncertainty = 0;
    }
}

void ToleranceOffsetStandardDataPanel::uncertaintyFromContainmentLimit() {
    ParameterRecord& t = p_.parameter;
    // The factor turns nominal units into displayed ones, so an entry is divided by it and a shown
    // value multiplied. With a factor of 1000 and a coverage factor of 2, a typed 50 becomes a
    // limit of 0.05 and an uncertainty of 0.025, shown as 25.
    const double factor = UsableUnitFactor(p_.parameter);
    const bool tol = queries_.toleranceDisplay();
    double limit = BiasBoxValue(txt_ExpandedUncertainty);
    if (tol)
        limit /= factor;
    t.UpperToleranceOffset = limit;
    // On failure the boxes, the formats and the lower limit are left as they were.
    if (!convertByCoverage(limit, false, t.BiasUncertainty))
        return;
    const double u = t.BiasUncertainty;
    const int d = shownDecimals(txt_ExpandedUncertainty);
    // Nominal units need more decimals to hold what is displayed: with an offset of 3, an entry
    // with 1 decimal is stored with 4.
    t.UpperLimitFormat = DecimalFormat(tol ? d + t.UnitDigitOffset : d);
    txt_StdUncertainty->setText(
        ValueWithUnitsText(tol ? u * factor : u, DecimalFormat(d), shownUnits()));
    t.BiasUncertaintyFormat = t.UpperLimitFormat;
    // The box text is made from the unrounded value, while the record keeps the rounded one. A
    // limit of 0.50 with factor 3 gives 0.1666..., stored as 0.17 when two decimals apply.
    t.BiasUncertainty = RoundedToFormat(u, t.BiasUncertaintyFormat);
    // The containment limits are symmetric, so the lower offset and both absolute limits follow
    // from the one value.
    t.LowerToleranceOffset = -limit;
    t.LowerLimitFormat = t.UpperLimitFormat;
    t.UpperLimit = t.NominalValue + limit;
    t.LowerLimit = t.NominalValue - limit;
}

bool ToleranceOffsetStandardDataPanel::convertByCoverage(double value, bool toLimit,
                                                         double& store) {
    const ParameterRecord& t = p_.parameter;
    // An entered factor is applied directly: with a factor of 2, a limit of 0.05 gives 0.025, and
    // back again. The test for a positive factor also prevents a division by zero; a factor of 0
    // falls through to the confidence. This route touches neither the error flag nor the
    // distribution.
    if (t.CoverageFactorEntered && t.CoverageFactor > 0) {
        store = toLimit ? t.CoverageFactor * value : value / t.CoverageFactor;
        return true;
    }
    // The distribution functions take a probability, so 95 percent is passed as 0.95.
    const double p = t.ConfidenceLevel / 100;
    const auto dof = BiasDataDegreesOfFreedom(t.SampleSize);
    const DistributionValue converted =
        toLimit ? ContainmentLimitFromStdUncertainty(value, p, dof, t.LimitDistribution)
                : StdUncertaintyFromContainmentLimit(value, p, dof, t.LimitDistribution);
    const bool ok = accepted(p_.errorFlag, converted);
    // The result is stored before the failure test, so after a false return the target no longer
    // holds its former value.
    store = converted.value;
    if (!ok)
        return false;
    setDistributionOfData(converted.name);
    return true;
}

bool ToleranceOffsetStandardDataPanel::twoSidedForBiasData(ParameterRecord& t) {
    // The two recomputations below act on the working copy, so t is expected to be that same
    // record.
    t.TwoSided = true;
    t.SingleSidedUpper = t.SingleSidedLower = false;
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    else
        uncertaintyFromContainmentLimit();
    // The result tells whether the data can be used: both an uncertainty and a confidence have to
    // be above zero.
    return t.BiasUncertainty > 0 && t.ConfidenceLevel > 0;
}

void ToleranceOffsetStandardDataPanel::containmentLimitFromUncertainty() {
    ParameterRecord& t = p_.parameter;
    // This is the reverse of uncertaintyFromContainmentLimit. The limit is calculated from the
    // stored uncertainty in nominal units, not from the text in the box, so the caller must have
    // stored it first.
    const double u = t.BiasUncertainty;
    if (!convertByCoverage(u, true, t.UpperToleranceOffset))
        return;
    const double limit = t.UpperToleranceOffset;
    // The derived limit is shown with as many decimals as the standard uncertainty, so both boxes
    // look equally precise.
    const QString f = shownFormat(txt_StdUncertainty);
    const QString sign = t.BiasDataOption ? kPlusMinus : QString();
    if (!queries_.toleranceDisplay()) {
        t.UpperLimitFormat = t.BiasUncertaintyFormat;
        txt_ExpandedUncertainty->setText(sign + ValueWithUnitsText(limit, f, t.NominalUnits));
    } else {
        t.UpperLimitFormat = DecimalFormat(
            std::max(DecimalPlacesOf(t.BiasUncertaintyFormat) - t.UnitDigitOffset, 1));
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(limit * UsableUnitFactor(p_.parameter), f, t.OffsetUnits));
    }
    t.LowerToleranceOffset = -limit;
    t.LowerLimitFormat = t.UpperLimitFormat;
    t.UpperLimit = t.NominalValue + limit;
    t.LowerLimit = t.NominalValue - limit;
    // When the expanded uncertainty is the entered side, expandedUncertaintyLostFocus sets this
    // value instead.
    t.ErrorLimits = limit;
    t.ErrorLimitsFormat = t.BiasUncertaintyFormat;
}

void ToleranceOffsetStandardDataPanel::showCoverageFromConfidence() {
    ParameterRecord& t = p_.parameter;
    // Only the factor is derived here. Callers that need the uncertainty or the limit brought into
    // line do that afterwards, because those conversions read the new factor or confidence.
    const CoverageFromConfidenceResult r = CoverageFromConfidence(
        p_.errorFlag, t, BiasBoxValue(txt_CoverageFactor), shownDecimals(PctConfidenceBox));
    if (!r.ok) {
        // Without a usable factor the derived uncertainty has no basis, so it is emptied together
        // with the factor.
        t.CoverageFactor = 0;
        txt_CoverageFactor->clear();
        emptyDerivedBox();
        return;
    }
    t.CoverageFactor = r.k;
    // The factor was found for the limit distribution, so the working copy takes that name. A
    // blank name leaves the current one.
    if (!t.LimitDistribution.trimmed().isEmpty())
        t.Distribution = t.LimitDistribution;
    t.CoverageFactorFormat = r.format;
    txt_CoverageFactor->setText(formatNumber(r.k, r.format));
}

void ToleranceOffsetStandardDataPanel::showConfidenceFromCoverage() {
    ParameterRecord& t = p_.parameter;
    const double factor = UsableUnitFactor(p_.parameter);
    const bool tol = queries_.toleranceDisplay();
    // The limit is needed in nominal units. With the standard uncertainty entered it is factor
    // times uncertainty, for example 2 times 0.03 gives 0.06; otherwise it comes from the box and
    // is converted from displayed units.
    const double limit = t.StdUncertaintyEntered
                             ? t.CoverageFactor * t.BiasUncertainty
                             : BiasBoxValue(txt_ExpandedUncertainty) / (tol ? factor : 1.0);
    // This has to be read before the level is overwritten below. It separates a failure that
    // follows a 100 percent confidence from other failures.
    const bool fullBefore = t.ConfidenceLevel >= 100;
    const ConfidenceFromCoverageResult r =
        ConfidenceFromCoverage(p_.errorFlag, p_.parameter.LimitDistribution, t, limit,
                               shownDecimals(txt_CoverageFactor), BiasBoxValue(PctConfidenceBox));
    // With no uncertainty yet, a failure is shown as a confidence of 0.00. A success goes on to
    // the display below, but records no distribution.
    if (t.BiasUncertainty == 0) {
        if (r.failed) {
            PctConfidenceBox->setText(formatNumber(0.0, QStringLiteral("0.00")));
            t.ConfidenceLevel = 0;
            t.ConfidenceLevelFormat = QStringLiteral("##0.00");
            return;
        }
    } else if (fullBefore && r.failed) {
        t.ConfidenceLevel = 0;
        PctConfidenceBox->clear();
        emptyDerivedBox();
        return;
    } else {
        // This is also reached after a failure when the previous confidence was below 100; a blank
        // name then changes nothing.
        setDistributionOfData(r.distribution);
    }
    // The confidence is held as it is shown.
    t.ConfidenceLevelFormat = r.format;
    // Rounding keeps later results in step with the box: 95.44997 with a two-decimal format is
    // stored as 95.45.
    t.ConfidenceLevel = RoundedToFormat(r.confidence, r.format);
    PctConfidenceBox->setText(formatNumber(r.confidence, r.format));
    // From here on the confidence was cut back, so the factor and the dependent uncertainty no
    // longer match it and are derived again.
    if (t.BiasUncertainty == 0 || !r.lowered)
        return;
    // The factor reached beyond the distribution's bound: the confidence
    // governs from here.
    t.CoverageFactorEntered = false;
    showCoverageFromConfidence();
    ui().processEvents();
    // The entered uncertainty is kept and its partner recalculated with the new factor.
    if (t.StdUncertaintyEntered) {
        const QString sign = t.BiasDataOption ? kPlusMinus : QString();
        // Factor times uncertainty is in nominal units; the last multiplier brings it to displayed
        // units and is 1 outside tolerance display.
        txt_ExpandedUncertainty->setText(
            sign + ValueWithUnitsText(t.CoverageFactor * t.BiasUncertainty * (tol ? factor : 1.0),
                                      shownFormat(txt_ExpandedUncertainty), shownUnits()));
    } else {
        const double u = r.limit / t.CoverageFactor;
        t.BiasUncertainty = u;
        const QString f = shownFormat(txt_ExpandedUncertainty);
        if (tol) {
            txt_StdUncertainty->setText(ValueWithUnitsText(u * factor, f, t.OffsetUnits));
            t.BiasUncertaintyFormat = DecimalFormat(
                std::max(shownDecimals(txt_ExpandedUncertainty) - t.UnitDigitOffset, 1));
        } else {
            txt_StdUncertainty->setText(ValueWithUnitsText(u, f, t.NominalUnits));
            t.BiasUncertaintyFormat = f;
        }
    }
}

void ToleranceOffsetStandardDataPanel::syncCoverageAndConfidence() {
    ParameterRecord& t = p_.parameter;
    // Both values are read first because the calls below change them.
    const double k = t.CoverageFactor, p = t.ConfidenceLevel;
    // The flagged value governs as long as it is above zero. Otherwise the other one takes over
    // and the flag moves with it: an entered factor of 0 beside a confidence of 95 switches to
    // confidence and derives the factor from 95. When both are zero, nothing changes.
    if (t.CoverageFactorEntered) {
        if (k > 0) {
            showConfidenceFromCoverage();
        } else if (p > 0) {
            t.CoverageFactorEntered = false;
            showCoverageFromConfidence();
        }
    } else if (p > 0) {
        showCoverageFromConfidence();
    } else if (k > 0) {
        t.CoverageFactorEntered = true;
        showConfidenceFromCoverage();
    }
}

void ToleranceOffsetStandardDataPanel::initConfidenceFromCoverage() {
    ParameterRecord& t = p_.parameter;
    const double k = BiasBoxValue(txt_CoverageFactor);
    // A sample size has one degree of freedom less, so 10 in the box gives 9, while a box that
    // already shows degrees of freedom is used as it is.
    const double v = BiasBoxValue(txt_SampleSize) - (optDegFreedom[0]->isChecked() ? 1.0 : 0.0);
    // Student's t applies only with at least some degrees of freedom; otherwise the limit
    // distribution is used. The name serves this calculation alone and is not recorded.
    QString name = v > 0 ? QStringLiteral("Student's t") : t.LimitDistribution;
    const double p = 100.0 * ConfidenceFromCoverageFactor(k, v, name);
    // A percentage is a hundred times the probability, so it gets two decimals less than the
    // factor, but never under two: a factor with 5 decimals gives 3, one with 3 gives 2.
    const QString format = DecimalFormat(std::max(shownDecimals(txt_CoverageFactor) - 2, 2));
    PctConfidenceBox->setText(formatNumber(p, format));
    t.ConfidenceLevel = RoundedToFormat(p, format);
}

void ToleranceOffsetStandardDataPanel::stdUncertaintyLostFocus() {
    ParameterRecord& t = p_.parameter;
    // The edit is finished, so the flag is dropped before the box is rewritten.
    p_.userEdited = false;
    const double u = BiasBoxValue(txt_StdUncertainty);
    const int d = shownDecimals(txt_StdUncertainty);
    const QString f = DecimalFormat(d);
    if (!queries_.toleranceDisplay()) {
        t.BiasUncertainty = u;
        t.BiasUncertaintyFormat = f;
    } else {
        // With a factor of 1000 and an offset of 3, a typed 25.0 is stored as 0.025 with 4
        // decimals.
        t.BiasUncertainty = u / UsableUnitFactor(p_.parameter);
        t.BiasUncertaintyFormat = DecimalFormat(d + t.UnitDigitOffset);
    }
    txt_StdUncertainty->setText(ValueWithUnitsText(u, f, shownUnits()));
    // The limit follows only when this box governs. Otherwise it is the source and must not be
    // overwritten by its own result.
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    // The flag is raised only round the signal, so a directly connected slot sees it set. Moving
    // the signal outside the pair would hide the change from that slot.
    p_.worksheetChanged = true;
    // A failure noted by the conversion above is cleared before the recompute starts.
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    emit distributionMenuNeeded();
}

void ToleranceOffsetStandardDataPanel::coverageFactorChanged() {
    ParameterRecord& t = p_.parameter;
    // Runs at each keystroke, but acts only on a user's own edit while the factor is the governing
    // side.
    if (!p_.userEdited || !t.CoverageFactorEntered || editing_.fillingControls)
        return;
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    const auto typed = BiasDataBoxNumber(txt_CoverageFactor->text());
    if (!typed)
        return;  // not a number yet: its commit decides
    const double k = *typed;
    if (k < 0) {
        MsgBox(kNegativeCoverageFactorText, MsgButtons::OK, MsgIcon::None, kApplicationTitle);
        txt_CoverageFactor->setText(formatNumber(t.CoverageFactor, t.CoverageFactorFormat));
        return;
    }
    // A zero may be the beginning of "0.5", so it is ignored while typing. The previous factor
    // stays stored, and coverageFactorLostFocus settles a zero that remains.
    if (k == 0)
        return;
    t.CoverageFactor = k;
    t.CoverageFactorFormat = FormatLike(txt_CoverageFactor->text());
    t.CoverageFactorEntered = true;
    // Both boxes are read before either is rewritten.
    const double limit = BiasBoxValue(txt_ExpandedUncertainty);
    double u = BiasBoxValue(txt_StdUncertainty);
    const int d =
        shownDecimals(t.StdUncertaintyEntered ? txt_StdUncertainty : txt_ExpandedUncertainty);
    const bool tol = queries_.toleranceDisplay();
    // The offset can be negative, so the number of decimals is held at zero or above.
    t.BiasUncertaintyFormat = DecimalFormat(tol ? std::max(d + t.UnitDigitOffset, 0) : d);
    const double factor = UsableUnitFactor(p_.parameter);
    // Both boxes are in displayed units, so no unit factor is needed between them: with a factor
    // of 2, a limit of 0.50 gives 0.25. Only the stored value below is converted to nominal units.
    if (t.StdUncertaintyEntered) {
        txt_ExpandedUncertainty->setText(formatNumber(k * u, DecimalFormat(d)));
    } else {
        u = limit / k;
        txt_StdUncertainty->setText(formatNumber(u, DecimalFormat(d)));
    }
    t.BiasUncertainty = tol ? u / factor : u;
    // This comes last because it reads the factor and uncertainty just stored.
    showConfidenceFromCoverage();
}

void ToleranceOffsetStandardDataPanel::coverageFactorLostFocus() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    // The values were already derived while typing, so leaving the box only settles zeros and
    // starts the recompute.
    if (!t.CoverageFactorEntered)
        return;
    // A stored factor of 0 cannot govern, so the confidence takes over, starting from 0.
    if (t.CoverageFactor == 0) {
        t.CoverageFactorEntered = false;
        t.ConfidenceLevel = 0;
        t.ConfidenceLevelFormat = QStringLiteral("##0.00");
        PctConfidenceBox->setText(formatNumber(0, t.ConfidenceLevelFormat));
    } else if (BiasBoxValue(txt_CoverageFactor) == 0) {
        // A factor of 0 changes nothing: the box shows the factor again.
        txt_CoverageFactor->setText(formatNumber(t.CoverageFactor, t.CoverageFactorFormat));
    }
    emit distributionMenuNeeded();
    p_.errorFlag = false;
    emit recomputeNeeded();
}

void ToleranceOffsetStandardDataPanel::pctConfidenceChanged() {
    ParameterRecord& t = p_.parameter;
    // The counterpart of coverageFactorChanged. It updates only the factor; the uncertainty or
    // limit waits for pctConfidenceLostFocus.
    if (!p_.userEdited || t.CoverageFactorEntered || editing_.fillingControls)
        return;
    state_.biasOutdated = p_.toleranceDataChanged = true;
    const auto typed = BiasDataBoxNumber(PctConfidenceBox->text());
    if (!typed)
        return;
    double c = *typed;
    if (c > 100 || c < 0) {
        MsgBox(kConfidenceRangeText, MsgButtons::OK, MsgIcon::None, kApplicationTitle);
        PctConfidenceBox->setText(formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat));
        return;
    }
    // A 100 percent confidence needs a distribution with finite bounds. With none chosen yet, the
    // uniform one is taken; for a named one, an empty refusal text means that 100 is allowed.
    if (c == 100) {
        const QString refusal = t.Distribution.trimmed().isEmpty()
                                    ? QString()
                                    : hundredPercentRefusalText(t.Distribution);
        if (t.Distribution.trimmed().isEmpty()) {
            t.LimitDistribution = QStringLiteral("Uniform");
        } else if (!refusal.isEmpty()) {
            // The box stays highlighted while the message is open.
            markConfidence(true);
            MsgBox(refusal, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
            markConfidence(false);
            // After a refusal the entry goes back to the text found at focus. If that was "95.00",
            // the calculation goes on with 95. A text that was no number counts as 0, and with 0
            // or 100 there is nothing to derive the factor from.
            const double atFocus = BiasDataBoxNumber(editing_.entryTextAtFocus).value_or(0.0);
            PctConfidenceBox->setText(atFocus >= 100 ? QString() : editing_.entryTextAtFocus);
            emptyDerivedBox();
            t.ConfidenceLevel = atFocus;
            if (atFocus == 0 || atFocus == 100)
                return;
            c = atFocus;
        }
    }
    t.ConfidenceLevel = c;
    // The format is taken after a possible refusal, so it matches the restored text and not the
    // refused one.
    t.ConfidenceLevelFormat = FormatLike(PctConfidenceBox->text());
    t.CoverageFactorEntered = false;
    showCoverageFromConfidence();
}

void ToleranceOffsetStandardDataPanel::pctConfidenceLostFocus() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    if (t.CoverageFactorEntered)
        return;
    // The factor is current from typing, so now the dependent uncertainty is brought into line
    // with the new confidence.
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    else
        uncertaintyFromContainmentLimit();
    emit distributionMenuNeeded();
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    // The % in-tolerance may not exceed the new confidence.
    p_.userEdited = true;
    emit confidenceCommitted();
}

void ToleranceOffsetStandardDataPanel::sampleSizeChanged() {
    const QString text = txt_SampleSize->text();
    // Text that is back to what it was at focus counts as no edit.
    if (text.trimmed() == editing_.entryTextAtFocus) {
        p_.userEdited = false;
        return;
    }
    p_.userEdited = true;
    const auto n = BiasDataBoxNumber(text);
    if (!n)
        return;
    if (SampleSizeShowsInfinity(*n)) {
        // The comparison avoids setting the same text again, which would move the cursor.
        if (text != kInfinitySign)
            txt_SampleSize->setText(kInfinitySign);
    } else {
        // A finite size brings back the mark of the stored category. The index is negative when no
        // category is stored, and then the options are left alone.
        const int i = AnalysisCategoryOptionIndex(p_.parameter.AnalysisCategory);
        if (i >= 0)
            opt_Category[i]->setChecked(true);
    }
}

void ToleranceOffsetStandardDataPanel::sampleSizeLostFocus() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    const double v = BiasBoxValue(txt_SampleSize);
    // The option tells how to read the entry; the record holds a sample size in both cases.
    t.SampleSize = SampleSizeFromEntry(v, optDegFreedom[1]->isChecked());
    t.SampleSizeFormat = QStringLiteral("#,##0");
    // Both values are taken from the boxes, so text put there from code counts as well.
    // CmdSampleSize_Click relies on this for the confidence it receives from the calculator.
    t.ConfidenceLevel = BiasBoxValue(PctConfidenceBox);
    t.CoverageFactor = BiasBoxValue(txt_CoverageFactor);
    // The factor and confidence have to agree for the new size before the uncertainty or limit is
    // derived from them below.
    if (t.CoverageFactorEntered)
        showConfidenceFromCoverage();
    else
        showCoverageFromConfidence();
    if (t.StdUncertaintyEntered)
        containmentLimitFromUncertainty();
    else
        uncertaintyFromContainmentLimit();
    emit distributionMenuNeeded();
    const bool sample = t.SampleSize > 0;
    emit sampleSizeCommitted(sample);
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
}

void ToleranceOffsetStandardDataPanel::optDegFreedom_Click(int index) {
    // The option is ignored while an entry is being committed or the controls are being filled,
    // and when the button is no longer checked.
    if (editing_.committing || editing_.refreshingItem || editing_.fillingControls || !optDegFreedom[index]->isChecked())
        return;
    ui().processEvents();
    // An open entry is asked to commit before the number in the box is read.
    emit openEntryCommitNeeded();
    const ParameterRecord& t = p_.parameter;
    const double v = BiasBoxValue(txt_SampleSize);
    const QString format =
        t.SampleSizeFormat.isEmpty() ? QStringLiteral("#,##0") : t.SampleSizeFormat;
    // Only the shown number changes between the two meanings. The stored sample size stays the
    // same, so no recompute is needed.
    txt_SampleSize->setText(SwitchedSampleSizeText(v, index == 1, format));
    p_.degreesOfFreedomShown = index == 1;
}

void ToleranceOffsetStandardDataPanel::expandedUncertaintyLostFocus() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    const double limit = BiasBoxValue(txt_ExpandedUncertainty);
    const int shown = shownDecimals(txt_ExpandedUncertainty);
    // A zero or empty limit leaves the last error limits untouched. A typed 50 with a unit factor
    // of 1000 sets them to 0.05.
    if (limit > 0) {
        int d = shown;
        if (queries_.toleranceDisplay()) {
            state_.lastErrorLimits = limit / UsableUnitFactor(p_.parameter);
            d += t.UnitDigitOffset;
        } else {
            state_.lastErrorLimits = limit;
        }
        t.ErrorLimits = state_.lastErrorLimits;
        t.ErrorLimitsFormat = DecimalFormat(std::max(d, 0));
    }
    emit plotDecimalsShown(shown);
    // The sign and units are added again. The format is read from the old text before it is
    // replaced, so the typed decimals are kept.
    txt_ExpandedUncertainty->setText(
        (t.BiasDataOption ? kPlusMinus : QString()) +
        ValueWithUnitsText(limit, shownFormat(txt_ExpandedUncertainty), shownUnits()));
    // When the standard uncertainty governs, the limit is only shown again and the uncertainty is
    // not derived from it.
    if (!t.StdUncertaintyEntered)
        uncertaintyFromContainmentLimit();
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    emit distributionMenuNeeded();
}

// ---- the commands and options ----

void ToleranceOffsetStandardDataPanel::CmdSampleSize_Click() {
    if (editing_.committing)
        return;
    ParameterRecord& t = p_.parameter;
    // This is a reference to the session's own settings, one set for the subject parameter and one
    // for the other. Assigning to it further down saves them.
    DofCalcSettings& r = p_.bias.BiasDofCalcSettings[state_.isSubject() ? 0 : 1];
    const QString limitText = txt_ExpandedUncertainty->text();
    DofCalcExchange x;
    // The calculator receives the bare number, without sign or units but with the same decimals.
    // Text that is no number is passed as 0.
    x.limitText = formatNumber(BiasDataBoxNumber(limitText).value_or(0.0),
                               FormatLike(limitText.trimmed().remove(QChar(0x00B1)).trimmed()));
    x.units = queries_.toleranceUnits();
    const QString sizeText = txt_SampleSize->text().trimmed();
    const bool dof = optDegFreedom[1]->isChecked();
    // An infinite size is passed as 0.
    if (sizeText.startsWith(kInfinitySign))
        x.equivalentSampleSize = 0;
    else
        x.equivalentSampleSize = ControlNumber(sizeText) + (dof ? 1 : 0);
    x.confidence = ControlNumber(PctConfidenceBox->text());
    x.settings = r;
    x.settings.SampleSize = std::nearbyint(r.SampleSize);
    // The calculator reads the limits part for the operator worksheet only.
    x.limitsPartText = p_.sampleSizeLimitsText;
    // Kept to tell afterwards whether the calculator changed the limit.
    const QString limitBefore = x.limitText;
    emit specOptionsEnabled(false);
    const bool accepted = queries_.sampleSizeCalculator(x);
    // The options are enabled again before the result is tested, so cancelling does not leave them
    // disabled.
    emit specOptionsEnabled(true);
    if (!accepted)
        return;
    editing_.fillingControls = true;
    PctConfidenceBox->setText(formatNumber(x.confidence, QStringLiteral("#,##0.00")));
    t.CoverageFactorFormat = DecimalFormat(4);
    txt_SampleSize->setText(EstimatedSampleSizeText(x.equivalentSampleSize, dof));
    editing_.fillingControls = false;
    // The settings are saved only after acceptance; cancelling leaves the session as it was.
    r = x.settings;
    // The bias row's own Type B flag, not the environment or stress rows'.
    p_.mainTable.rows[state_.parameterIndex != 0 ? 1 : 0].ErrorSourceTypeBFlag = -1;
    p_.userEdited = true;
    // The commit runs as if the user had typed the new size, and reads the boxes just filled.
    sampleSizeLostFocus();
    // This has to follow the size commit, which may rewrite the expanded uncertainty box. A limit
    // changed in the calculator counts as entered, so the standard uncertainty is then derived
    // from it.
    if (x.limitText != limitBefore) {
        p_.userEdited = true;
        txt_ExpandedUncertainty->setText(x.limitText);
        t.StdUncertaintyEntered = false;
        expandedUncertaintyLostFocus();
    }
    for (int i = 0; i < 2; ++i) {
        p_.userEdited = true;
        emit confidenceCommitted();
        ui().processEvents();
    }
}

void ToleranceOffsetStandardDataPanel::cmd_ClearType_Click() {
    if (editing_.committing)
        return;
    editing_.fillingControls = true;
    for (QRadioButton* o : opt_Category) {
        // The exclusive rule is lifted for each button in turn, because the checked one could not
        // be switched off otherwise.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    p_.parameter.AnalysisCategory.clear();
    // The stored parameter is cleared along with the working copy, so the old category does not
    // come back when the sheet is filled again.
    p_.records.parameter(state_.side()).AnalysisCategory.clear();
    p_.mainTable.rows[state_.parameterIndex != 0 ? 1 : 0].ErrorSourceTypeBFlag = 0;
    editing_.fillingControls = false;
}

void ToleranceOffsetStandardDataPanel::selectCategory(int index) {
    // An option that is already checked does not store its category a second time.
    if (opt_Category[index]->isChecked())
        return;
    opt_Category[index]->setChecked(true);
    // A value written from code runs the handler as a click would.
    opt_Category_Click(index);
}

void ToleranceOffsetStandardDataPanel::opt_Category_Click(int index) {
    if (editing_.fillingControls || editing_.refreshingItem)
        return;
    // Handling waiting events can start a commit, so that state is tested only afterwards.
    ui().processEvents();
    if (editing_.committing)
        return;
    ui().processEvents();
    static const char* const names[] = {"A", "B", "A,B"};
    const QString category = QString::fromLatin1(names[index]);
    // The working copy always takes the category; the stored parameter and the row mark follow
    // only at the subject or measuring parameter. Only "B" sets the mark to -1, while "A" and
    // "A,B" set it to 0.
    p_.parameter.AnalysisCategory = category;
    if (state_.isSubject() || state_.isMeasuring()) {
        p_.records.parameter(state_.side()).AnalysisCategory = category;
        // The Type B mark of the parameter's own bias row.
        p_.mainTable.rows[state_.parameterIndex != 0 ? 1 : 0].ErrorSourceTypeBFlag =
            index == 1 ? -1 : 0;
    }
}
