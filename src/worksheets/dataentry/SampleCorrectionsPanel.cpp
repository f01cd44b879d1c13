/*
 * Builds the correction group and keeps its two corrections as numbers with formats, apart from
 * the text in the boxes. load() fills them from the record, entryEdited() replaces them as the
 * user types, and showValues() writes them back to the boxes through the scale of the chosen
 * units. Since the scale is applied only on the way in and out, a change of units leaves the
 * numbers alone. Leaving a box with unreadable text, or pressing Escape, brings back the value and
 * format saved when it took the focus. The signals tell the owner that a choice has changed what
 * the boxes have to show.
 */
#include "worksheets/dataentry/SampleCorrectionsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/TemplateIdentification.h"
#include "model/RandomSample.h"
#include "model/analysis/EnvironmentFactors.h"
#include "model/analysis/RandomSamples.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/DataEntryControls.h"
#include "worksheets/dataentry/StatisticsPanel.h"

// The hooks are moved into hooks_ before the body runs, so the body and its lambdas must use the
// member and not the parameter, which is left moved-from.
SampleCorrectionsPanel::SampleCorrectionsPanel(const SampleCorrectionsParts& parts, Hooks hooks,
                                               QWidget* parent)
    : QFrame(parent), parts_(parts), hooks_(std::move(hooks)) {
    styleDataEntryGroup(this, QStringLiteral("pnl_Corrections"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->addWidget(dataEntryHeader(this, QStringLiteral("pnlHeader_3"),
                                 QStringLiteral("  Correction Factors")),
                 0, 0, 1, 3);
    // Both buttons have this panel as parent, so Qt makes them exclusive: checking one clears the
    // other, and deviationUnits() needs to look at the second alone.
    CorrectionFactorOpt[0] = new QRadioButton(QStringLiteral("Measured Units"), this);
    CorrectionFactorOpt[0]->setObjectName(QStringLiteral("CorrectionFactorOpt_0"));
    CorrectionFactorOpt[1] = new QRadioButton(QStringLiteral("Deviation Units"), this);
    CorrectionFactorOpt[1]->setObjectName(QStringLiteral("CorrectionFactorOpt_1"));
    g->addWidget(CorrectionFactorOpt[0], 1, 0);
    g->addWidget(CorrectionFactorOpt[1], 1, 1);
    g->addWidget(dataEntryCaption(this, QStringLiteral("pnl_CorrLabel_0"),
                                  QStringLiteral("Parameter Bias Correction")),
                 2, 0);
    CorrectionFactorBox = dataEntryBox(this, QStringLiteral("CorrectionFactorBox"));
    g->addWidget(PanelWith(this, QStringLiteral("pnl_CorrectionFactor"), CorrectionFactorBox), 2,
                 1);
    chk_IncludeOffset = new QCheckBox(QStringLiteral("Apply to Sample"), this);
    chk_IncludeOffset->setObjectName(QStringLiteral("chk_IncludeOffset"));
    g->addWidget(chk_IncludeOffset, 2, 2);
    g->addWidget(dataEntryCaption(this, QStringLiteral("pnl_CorrLabel_1"),
                                  QStringLiteral("Environment Correction")),
                 3, 0);
    txt_EnvCorrection = dataEntryBox(this, QStringLiteral("txt_EnvCorrection"));
    g->addWidget(PanelWith(this, QStringLiteral("pnl_EnvCorrection"), txt_EnvCorrection), 3, 1);
    chk_ComputedValue = new QCheckBox(QStringLiteral("From Worksheet"), this);
    chk_ComputedValue->setObjectName(QStringLiteral("chk_ComputedValue"));
    g->addWidget(chk_ComputedValue, 3, 2);
    // Qt emits clicked for the user's action but not for setChecked(), so load() can set the
    // buttons and boxes without running these handlers.
    for (QRadioButton* o : CorrectionFactorOpt)
        connect(o, &QRadioButton::clicked, this, [this] { CorrectionFactorOpt_Click(); });
    connect(chk_ComputedValue, &QCheckBox::clicked, this, [this] { chk_ComputedValue_Click(); });
    connect(chk_IncludeOffset, &QCheckBox::clicked, this, [this] { chk_IncludeOffset_Click(); });

    EntryWatch::Handlers h;
    h.quiet = hooks_.closing;
    h.left = [this](QLineEdit* box) { entryLeft(box); };
    // A key that gives text, Backspace or Delete marks the worksheet as edited; arrow keys carry
    // no text and leave the flag alone. A read-only box is passed over, since typing cannot alter
    // it.
    h.key = [this](QLineEdit* box, QKeyEvent* key) {
        const int k = key->key();
        const bool editing =
            !key->text().isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Delete;
        if (editing && !box->isReadOnly())
            parts_.userEdited = true;
        return false;
    };
    h.edited = [this](QLineEdit* box) { entryEdited(box); };
    // The value follows each keystroke, so Escape must put back the value too,
    // not only the text: the one shown may be rounded.
    h.focused = [this](QLineEdit* box) {
        const bool factor = box == CorrectionFactorBox;
        // One saved pair serves both boxes, because only one of them can have the focus at a time.
        // entryLeft() and the Escape handler rely on it belonging to the box they are given.
        focusValue_ = factor ? correctionFactor_ : envCorrection_;
        focusFormat_ = factor ? correctionFactorFormat_ : envCorrectionFormat_;
    };
    h.escaped = [this](QLineEdit* box) {
        parts_.userEdited = false;
        const bool factor = box == CorrectionFactorBox;
        (factor ? correctionFactor_ : envCorrection_) = focusValue_;
        (factor ? correctionFactorFormat_ : envCorrectionFormat_) = focusFormat_;
    };
    watch_ = new EntryWatch(this, std::move(h));
    for (QLineEdit* e : {CorrectionFactorBox, txt_EnvCorrection})
        watch_->watch(e);
}

// Reads the slot of p in a fixed order: the record's environment correction and the worksheet's
// must both be in place before the computed-value handler runs at the end, as that handler saves
// the first and puts the second over it. The boxes are not written here; showValues() does that.
void SampleCorrectionsPanel::load(int p, bool indirectSubject) {
    p_ = p;
    // Any stored option other than 1 selects the measured units.
    CorrectionFactorOpt[parts_.samples.DataEntryCorrectionOption[p_] == 1 ? 1 : 0]->setChecked(
        true);
    // For an indirect subject the factor and its format keep what the panel already held, which is
    // 0 and an empty format on a new panel.
    if (!indirectSubject) {
        correctionFactor_ = parts_.samples.DataEntryCorrectionFactor[p_];
        correctionFactorFormat_ = parts_.samples.DataEntryCorrectionFactorFormat[p_];
    }
    envCorrection_ = parts_.samples.DataEntryCorrectionOffset[p_];
    envCorrectionFormat_ = parts_.samples.DataEntryCorrectionOffsetFormat[p_];
    worksheetEnvCorrection_ = parts_.environment.EnvCorrectionTotal[p_];
    chk_ComputedValue->setEnabled(parts_.environment.EnvCorrectionAvailable[p_]);
    chk_IncludeOffset->setEnabled(!indirectSubject);
    chk_IncludeOffset->setChecked(parts_.samples.DataEntryIncludeOffset[flagPairIndex(p_)]);
    chk_ComputedValue->setChecked(parts_.samples.DataEntryUseComputedValue[flagPairIndex(p_)]);
    // setChecked() does not emit clicked, so the swap to the worksheet's correction has to be
    // called by hand. Without it the box would be ticked while the record's value stayed in use.
    if (chk_ComputedValue->isChecked())
        chk_ComputedValue_Click();
}

bool SampleCorrectionsPanel::deviationUnits() const {
    return CorrectionFactorOpt[1]->isChecked();
}

bool SampleCorrectionsPanel::useComputedEnvCorrection() const {
    return chk_ComputedValue->isChecked();
}

bool SampleCorrectionsPanel::includeOffset() const {
    return chk_IncludeOffset->isChecked();
}

SampleCorrectionsPanel::Scale SampleCorrectionsPanel::scale() const {
    return hooks_.scale(deviationUnits());
}

void SampleCorrectionsPanel::showValues() {
    const Scale s = scale();
    CorrectionFactorBox->setText(correctionText(
        correctionFactor_, DecimalPlacesOf(correctionFactorFormat_), s.ratio, s.shift));
    // While the worksheet's correction is in use, its decimals come from the environment data;
    // otherwise they follow the format stored with the entry.
    const int envDecimals = chk_ComputedValue->isChecked()
                                ? parts_.environment.EnvCorrectionTotalDigits[p_]
                                : DecimalPlacesOf(envCorrectionFormat_);
    txt_EnvCorrection->setText(correctionText(envCorrection_, envDecimals, s.ratio, s.shift));
}

// Parses the text in the units shown at this moment and stores value and format together, so that
// showValues() can later rebuild the entry in either unit. It does nothing during loading, when a
// text set by the program could replace a precise value with its rounded display.
void SampleCorrectionsPanel::entryEdited(QLineEdit* box) {
    if (hooks_.loading())
        return;
    const Scale s = scale();
    const CorrectionValue c = typedCorrection(box->text(), s.ratio, s.shift);
    (box == CorrectionFactorBox ? correctionFactor_ : envCorrection_) = c.value;
    (box == CorrectionFactorBox ? correctionFactorFormat_ : envCorrectionFormat_) = c.format;
}

void SampleCorrectionsPanel::entryLeft(QLineEdit* box) {
    // A text that reads as a number needs nothing more here, because entryEdited() has already
    // stored it.
    if (hooks_.loading() || statisticsBoxReads(box->text(), false))
        return;
    // A text that is no number (1e309, a lone sign) is told, not taken as 0:
    // the entry goes back to what the box held when it took the focus.
    const QString typed = box->text().trimmed();
    // The typed text is copied before this line because the message quotes it. The value and
    // format are put back after the text, so they stand even if setting the text stored a rounded
    // reading of it.
    box->setText(watch_->focusText());
    const bool factor = box == CorrectionFactorBox;
    (factor ? correctionFactor_ : envCorrection_) = focusValue_;
    (factor ? correctionFactorFormat_ : envCorrectionFormat_) = focusFormat_;
    parts_.userEdited = false;
    // The message comes last, when text, value, format and edit flag already agree again, so
    // whatever runs while it is open finds the panel consistent.
    MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
}

void SampleCorrectionsPanel::CorrectionFactorOpt_Click() {
    if (hooks_.loading() || hooks_.suppressed())
        return;
    emit unitsOptionChosen();
}

// Unlike the two other click handlers it does not test loading(), because load() calls it to
// perform the swap; such a test could leave a ticked box with the wrong value.
void SampleCorrectionsPanel::chk_ComputedValue_Click() {
    if (!chk_ComputedValue->isChecked()) {
        // Given up, the worksheet's correction gives the one it replaced back.
        envCorrection_ = replacedEnvCorrection_;
        envCorrectionFormat_ = replacedEnvCorrectionFormat_;
        emit computedCorrectionChosen();
        return;
    }
    // The save must come before the overwrite below, or clearing the box would return the
    // worksheet's own value. For example, a typed 0.002 replaced by 0.005 is kept here and returns
    // when the box is cleared.
    replacedEnvCorrection_ = envCorrection_;
    replacedEnvCorrectionFormat_ = envCorrectionFormat_;
    envCorrection_ = worksheetEnvCorrection_;
    envCorrectionFormat_ = DecimalFormat(parts_.environment.EnvCorrectionTotalDigits[p_]);
    emit computedCorrectionChosen();
}

void SampleCorrectionsPanel::chk_IncludeOffset_Click() {
    if (hooks_.loading() || hooks_.suppressed())
        return;
    // This choice goes into the record at once, not at OK. The snapshot in SampleCommit.h includes
    // the flag, which lets Cancel put it back.
    parts_.samples.DataEntryIncludeOffset[flagPairIndex(p_)] = chk_IncludeOffset->isChecked();
}
