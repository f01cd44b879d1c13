// The parameter bias of the bias worksheet: the bias box and the include
// box, with the fit of the distribution to the bias.
#include "worksheets/bias/ToleranceOffsetBiasPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/DistributionLimits.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateEntries.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"

// Qt sends textEdited for typing but not for setText, so the panel's own writes to the box never
// mark the bias as typed. Typing sets the slot's entry flag to -1 at once, before the entry is
// taken; dropEntry can undo that mark.
ToleranceOffsetBiasPanel::ToleranceOffsetBiasPanel(const ToleranceOffsetPanelParts& parts,
                                                   BiasWorksheetState& state,
                                                   BiasSheetEditing& editing, Queries queries,
                                                   QWidget* parent)
    : ToleranceOffsetPanel(QStringLiteral("Parameter Bias"), parts, state, editing,
                           std::move(queries), parent) {
    setObjectName(QStringLiteral("pnl_BiasOffset"));
    auto* rg = new QGridLayout(this);
    rg->setContentsMargins(6, 2, 6, 2);
    chk_IncludeBias = new QCheckBox(QStringLiteral("Include Parameter Bias"), this);
    chk_IncludeBias->setObjectName(QStringLiteral("chk_IncludeBias"));
    // The connection is to clicked, which setChecked does not send. Code that sets the box
    // therefore has to call includeBiasClicked itself, as setIncludeBias does, or accept that
    // nothing is recomputed, as with setIncludeChecked.
    connect(chk_IncludeBias, &QCheckBox::clicked, this, [this] { includeBiasClicked(); });
    rg->addWidget(chk_IncludeBias, 0, 0, 1, 2);
    QToolButton* info = MakeBiasInfoButton(this, 7);
    connect(info, &QToolButton::clicked, this, [this] { emit infoClicked(7); });
    rg->addWidget(info, 0, 2, Qt::AlignRight);
    rg->addWidget(new QLabel(QStringLiteral("Bias"), this), 1, 0);
    ParameterBiasBox = new QLineEdit(this);
    ParameterBiasBox->setObjectName(QStringLiteral("ParameterBiasBox"));
    ParameterBiasBox->installEventFilter(this);
    connect(ParameterBiasBox, &QLineEdit::textEdited, this, [this] {
        if (!editing_.fillingControls) {
            p_.userEdited = true;
            p_.entryFlags[parameterSlot()] = -1;
        }
    });
    auto* biasFrame = new QFrame(this);
    biasFrame->setObjectName(QStringLiteral("pnl(13)"));
    auto* bf = new QHBoxLayout(biasFrame);
    bf->setContentsMargins(2, 2, 2, 2);
    // The box keeps its place in the layout while hidden, so the panel does not change its shape
    // when disableBiasOffset hides it and enableBiasOffset shows it again.
    QSizePolicy keep = ParameterBiasBox->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ParameterBiasBox->setSizePolicy(keep);
    ParameterBiasBox->setParent(biasFrame);
    bf->addWidget(ParameterBiasBox);
    rg->addWidget(biasFrame, 1, 1, 1, 2);
    rg->setColumnStretch(1, 1);
}

// The per-parameter arrays are addressed with two slots: index 0 uses slot 0 and every other index
// shares slot 1, so index 3 gives 1.
int ToleranceOffsetBiasPanel::parameterSlot() const {
    return state_.parameterIndex != 0 ? 1 : 0;
}

bool ToleranceOffsetBiasPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ParameterBiasBox)
        return QGroupBox::eventFilter(watched, event);
    // The flag is kept before the event is handled, so that it is the one from before any typing.
    // A focus that comes back from an entry message does not count as a new start: the flag may
    // already be -1 by then, and dropEntry would put back the wrong mark.
    if (event->type() == QEvent::FocusIn && !FocusBackFromEntryMessage(event, editing_))
        entryFlagAtFocus_ = p_.entryFlags[parameterSlot()];
    if (HandleBiasEntryEvent(
            ParameterBiasBox, event, p_.parameter, p_.userEdited, editing_,
            [this] { emit biasCommitted(); }, [this] { p_.entryFlags[parameterSlot()] = -1; },
            false, [this] { dropEntry(ParameterBiasBox); }))
        return true;
    return QGroupBox::eventFilter(watched, event);
}

void ToleranceOffsetBiasPanel::dropEntry(QLineEdit* box) {
    if (box == ParameterBiasBox)
        p_.entryFlags[parameterSlot()] = entryFlagAtFocus_;
}

// True tells the caller that the box belongs to this panel, not that the bias was accepted; taking
// the text is left to the receiver of biasCommitted.
bool ToleranceOffsetBiasPanel::commitEntry(QLineEdit* box) {
    if (box != ParameterBiasBox)
        return false;
    emit biasCommitted();
    return true;
}

QString ToleranceOffsetBiasPanel::biasText() const {
    return ParameterBiasBox->text();
}

void ToleranceOffsetBiasPanel::setBiasText(const QString& text) {
    ParameterBiasBox->setText(text);
}

void ToleranceOffsetBiasPanel::clearBias() {
    ParameterBiasBox->clear();
}

bool ToleranceOffsetBiasPanel::includeBias() const {
    return chk_IncludeBias->isChecked();
}

void ToleranceOffsetBiasPanel::setIncludeChecked(bool on) {
    chk_IncludeBias->setChecked(on);
}

void ToleranceOffsetBiasPanel::setIncludeEnabled(bool on) {
    chk_IncludeBias->setEnabled(on);
}

void ToleranceOffsetBiasPanel::setEntryEnabled(bool on) {
    chk_IncludeBias->setEnabled(on);
    ParameterBiasBox->setEnabled(on);
}

// Brings back the controls only. The bias that disableBiasOffset set to zero and the include
// choice stay as they are until restoreBias or a new entry sets them.
void ToleranceOffsetBiasPanel::enableBiasOffset() {
    setEnabled(true);
    chk_IncludeBias->setEnabled(true);
    ParameterBiasBox->show();
}

// The flag, the bias and the text are reset before the include box is cleared, because clearing a
// checked box sends recomputeNeeded and that recompute must already find a bias of zero. The
// second clear removes whatever a receiver of that signal may have written into the box.
void ToleranceOffsetBiasPanel::disableBiasOffset() {
    setEnabled(false);
    p_.entryFlags[state_.parameterIndex != 0 ? 1 : 0] = 0;
    p_.parameter.BiasOffset = 0;
    ParameterBiasBox->clear();
    setIncludeBias(false);
    chk_IncludeBias->setEnabled(false);
    ParameterBiasBox->clear();
    ParameterBiasBox->hide();
}

// A box that already has the wanted state causes no recompute. Otherwise the check is set first,
// since includeBiasClicked reads the choice from the box.
void ToleranceOffsetBiasPanel::setIncludeBias(bool on) {
    if (chk_IncludeBias->isChecked() == on)
        return;
    chk_IncludeBias->setChecked(on);
    includeBiasClicked();
}

// Takes the choice of the include box, sets the tails' mark and, when the bias is included, fits
// the distribution to it. While a commit runs the call does nothing; while the controls are being
// filled it only records the choice, without fit or recompute.
void ToleranceOffsetBiasPanel::includeBiasClicked() {
    if (editing_.committing)
        return;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const bool included = chk_IncludeBias->isChecked();
    p_.includeBias[pi] = included;
    if (editing_.fillingControls)
        return;
    ParameterRecord& t = p_.parameter;
    const double p = ControlNumber(queries_.pctInToleranceText()) / 100;
    // The bias is the one entered or worked out, not the box's rounded text.
    // The tails of the distribution with the bias, or centred without it;
    // none while the limits are incomplete (a sidedness change clears them
    // before it shows its own): the recompute that follows fits them.
    double spread = 0, sigma = 0;
    const bool limits = ToleranceLimitsPresent(t);
    // The mark is read before the branches below overwrite it. A click counts as a click back only
    // if it reverses the last one and the mark is still as that click left it; a change of the
    // tails in between makes it a new choice.
    const bool markBefore = t.PctInTailEntered;
    const bool clickedBack = lastToggle_ && lastToggle_->included != included &&
                             lastToggle_->markAfter == markBefore;
    if (included) {
        t.PctInTailEntered = false;
        if (p > 0 && limits) {
            const DistributionLimitsFit fit = SolveDistributionLimits(
                t, p_.entryFlags, t.BiasOffset, spread, sigma, p, static_cast<std::int16_t>(pi));
            p_.errorFlag = fit.failed;
            ShowRefusals(fit.refusals);
            emit biasFitted(fit.b);
        }
    } else if (p > 0) {
        // Centred again: the recompute that follows fits the distribution
        // without the bias, as it would with none ever entered; a fit of the
        // tails split evenly is no refusal of the limits.
        t.PctInTailEntered = true;
    }
    // Example: with typed tails (mark false), checking the box leaves false and unchecking it sets
    // true above, which would turn typed tails into split ones. The remembered markBefore puts
    // false back. The memory is then dropped, so a third click starts afresh.
    if (clickedBack) {
        t.PctInTailEntered = lastToggle_->markBefore;
        lastToggle_.reset();
    } else {
        lastToggle_ = IncludeToggle{included, markBefore, t.PctInTailEntered};
    }
    // The flags are set before the signals go out, so that the recompute starts with the bias
    // outdated and without the error of the fit above. The redraw comes last because it shows what
    // the recompute gives.
    state_.biasOutdated = p_.toleranceDataChanged = true;
    p_.worksheetChanged = false;
    p_.errorFlag = false;
    emit recomputeNeeded();
    emit redrawNeeded();
}

// Shows the working copy's bias in the units on display, marks it as included and copies it with
// its uncertainty and half-width to the side's store. It asks for a redraw but not for a
// recompute.
void ToleranceOffsetBiasPanel::applyParameterBias() {
    ParameterRecord& t = p_.parameter;
    editing_.committing = true;
    const double factor = UsableUnitFactor(p_.parameter);
    const bool tolUnits = queries_.toleranceDisplay();
    // BiasOffset is held in nominal units: at a factor of 1000, a bias of 0.002 is shown as 2 in
    // tolerance units.
    const double v = tolUnits ? t.BiasOffset * factor : t.BiasOffset;
    // The decimals are taken from the old text, so this has to come before setText. A text with 2
    // decimals gives 6, one with 8 keeps 8.
    const int d = std::max<int>(ControlDecimalPlaces(ParameterBiasBox->text()), 6);
    ParameterBiasBox->setText(
        ValueWithUnitsText(v, DecimalFormat(d), tolUnits ? t.OffsetUnits : t.NominalUnits));
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    p_.records.ParameterBiasSign[pi] = 1;
    // setChecked does not run the click handler, so the stored choice is set beside it. During
    // filling both keep what the filling gives them.
    if (!editing_.fillingControls) {
        chk_IncludeBias->setChecked(true);
        p_.includeBias[pi] = true;
    }
    // A kind that is neither side has no store, and then only the working copy holds the bias.
    if (state_.isMeasuring()) {
        p_.records.MTEParameter.BiasOffset = t.BiasOffset;
        p_.biasStdUncertainty[ParameterSide::Measuring] = t.BiasUncertainty;
        p_.bias.MTEDistributionHalfWidth = p_.distributionHalfWidth;
    } else if (state_.isSubject()) {
        p_.records.SUParameter.BiasOffset = t.BiasOffset;
        p_.biasStdUncertainty[ParameterSide::Subject] = t.BiasUncertainty;
        p_.bias.SUDistributionHalfWidth = p_.distributionHalfWidth;
    }
    editing_.committing = false;
    emit redrawNeeded();
}

// The bias passed in is in the units on display and is divided back for the record: 2 at a factor
// of 1000 is stored as 0.002. The include box comes last, so that a recompute it starts uses the
// restored flag and bias; if the box already has that state, no recompute is sent from here.
void ToleranceOffsetBiasPanel::restoreBias(qint16 entryFlag, double bias, const QString& format,
                                           bool include) {
    ParameterRecord& t = p_.parameter;
    p_.entryFlags[state_.parameterIndex != 0 ? 1 : 0] = entryFlag;
    ParameterBiasBox->setText(formatNumber(bias, format));
    t.BiasOffset = queries_.toleranceDisplay() ? bias / UsableUnitFactor(p_.parameter) : bias;
    setIncludeBias(include);
}
