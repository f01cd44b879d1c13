/*
 * Runs a modal dialog that turns a display's resolution into error limits and a standard
 * uncertainty for row 4 or 5 of the main table. Form_Load copies the row and the parameter into
 * members, and edits work on those copies, while the template parameter and the session flags are
 * written along the way. Edits pass through boxChanged or boxLeft to ComputeResolutionLimits,
 * which sets the limits and calls ShowResolutionUncertainty for u_. cmdOK stores the parameter and
 * calls the receiver; cmdCancel asks first if something changed. The flags initializing_,
 * loading_, rewriting_ and closing_ keep handlers from taking the window's own actions for the
 * user's.
 */
#include "worksheets/resolution/ResolutionErrorWorksheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "core/TemplateIdentification.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "worksheets/resolution/ResolutionLimits.h"

using namespace resolution;

namespace {
const QString kPlusMinus = QString(QChar(0x00B1));
const QString kMissingConfidence =
    QStringLiteral("Enter a confidence level or a coverage factor for the resolution limits.");

QLineEdit* entry(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    return e;
}

QLabel* caption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    return l;
}

// Differences below 0.00000000005 count as equal. The tolerance is absolute and does not grow with
// the values; a NaN on either side compares as different.
bool closeTo(double a, double b) {
    return std::round((a - b) * 1e10) == 0.0;
}
}  // namespace

ResolutionErrorWorksheet::ResolutionErrorWorksheet(const ResolutionWorksheetParts& parts,
                                                   const Services& services,
                                                   const ResolutionOpening& opening,
                                                   QWidget* parent)
    : SubWorksheetDialog(parent), p_(parts), services_(services), shown_(opening) {
    setHelpPage(this, 144);
    setObjectName(Screen::ResolutionErrorWorksheet);
    // A role other than "SU" is treated as the measuring parameter.
    measuring_ = p_.parameterRole != QLatin1String("SU");
    // The current error source names the row when it is 4 or 5; otherwise the role decides, 5 for
    // measuring and 4 for the subject.
    row_ = p_.currentErrorSource == 4 || p_.currentErrorSource == 5 ? p_.currentErrorSource
                                                                    : (measuring_ ? 5 : 4);
    // The widgets have to exist before Form_Load, which fills them and reads some of them back.
    buildWindow();
    Form_Load();
}

// Returns the stored record itself, not a working copy, so an assignment through it takes effect
// at once.
ParameterRecord& ResolutionErrorWorksheet::par() const {
    return measuring_ ? p_.records.MTEParameter : p_.records.SUParameter;
}

QHBoxLayout* ResolutionErrorWorksheet::optionPair(const char* const (&captions)[2],
                                                  const char* name,
                                                  std::array<QRadioButton*, 2>& keep,
                                                  void (ResolutionErrorWorksheet::*clicked)(int)) {
    auto* box = new QHBoxLayout;
    // Both option pairs end up under one parent widget, where radio buttons exclude each other by
    // default. A group for each pair keeps a choice of display type from clearing the choice of
    // model.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), this);
        o->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        group->addButton(o, i);
        // clicked is not emitted by setChecked, so code that sets an option has to call the
        // handler itself, as Form_Load does for the display type.
        connect(o, &QRadioButton::clicked, this, [this, clicked, i] { (this->*clicked)(i); });
        keep[std::size_t(i)] = o;
        box->addWidget(o);
    }
    return box;
}

void ResolutionErrorWorksheet::buildWindow() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->addAction(QStringLiteral("&OK"), this, [this] { mnu_Click(0); })
        ->setObjectName(QStringLiteral("mnu(0)"));
    bar->addAction(QStringLiteral("&Cancel"), this, [this] { mnu_Click(1); })
        ->setObjectName(QStringLiteral("mnu(1)"));
    addRunMenu(bar, {.menu = QStringLiteral("mnu(2)"), .item = QStringLiteral("mnu_Run(%1)")}, this,
               [this](int i) { services_.navigation.runMenuCommand(i); });
    QMenu* proc = bar->addMenu(QStringLiteral("&Procedure"));
    proc->setObjectName(QStringLiteral("mnu_Procedure"));
    mnu_ShowProcedure = proc->addAction(QStringLiteral("Hide &Procedure"), this,
                                        [this] { mnu_ShowProcedure_Click(); });
    mnu_ShowProcedure->setObjectName(QStringLiteral("mnu_ShowProcedure"));
    proc->addSeparator();
    mnu_Print = proc->addAction(QStringLiteral("&Print"), this, [this] { mnu_Print_Click(); });
    mnu_Print->setObjectName(QStringLiteral("mnu_Print"));
    mnu_Preview =
        proc->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnu_Preview_Click(); });
    mnu_Preview->setObjectName(QStringLiteral("mnu_Preview"));
    addMenuCommand(bar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"), this,
                   [this] { mnu_Notes_Click(); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });

    auto* outer = new QHBoxLayout(this);
    outer->setMenuBar(bar);
    pnl_ResolutionError = new QGroupBox(this);
    pnl_ResolutionError->setObjectName(QStringLiteral("pnl_ResolutionError"));
    pnl_ResolutionError->setFixedWidth(400);
    auto* g = new QGridLayout(pnl_ResolutionError);
    g->setVerticalSpacing(6);
    // row advances with the last widget placed on a line, so a widget added to an existing line
    // has to come before the row++ of that line.
    int row = 0;
    g->addWidget(caption(this, QStringLiteral("Display Type")), row, 0);
    g->addLayout(optionPair({"Analog", "Digital"}, "opt_DisplayType", opt_DisplayType,
                            &ResolutionErrorWorksheet::opt_DisplayType_Click),
                 row++, 1, 1, 2);
    g->addLayout(
        optionPair({"Round-Off Model", "Truncation Model"}, "opt_DistributionType",
                   opt_DistributionType, &ResolutionErrorWorksheet::opt_DistributionType_Click),
        row++, 1, 1, 2);
    g->addWidget(caption(this, QStringLiteral("Smallest Increment of Resolution")), row, 0, 1, 3);
    ++row;
    txt_Resolution = entry(this, QStringLiteral("txt_Resolution"));
    g->addWidget(txt_Resolution, row, 1);
    ++row;
    g->addWidget(caption(this, QStringLiteral("Resolution Units")), row, 0);
    cbo_Units = new QComboBox(this);
    cbo_Units->setObjectName(QStringLiteral("cbo_Units"));
    // Unlike clicked, currentIndexChanged also fires when code fills the list or sets the index.
    // cbo_Units_Changed therefore tests initializing_.
    connect(cbo_Units, &QComboBox::currentIndexChanged, this,
            [this](int i) { cbo_Units_Changed(i); });
    g->addWidget(cbo_Units, row++, 1);
    g->addWidget(caption(this, QStringLiteral("Typical Reading")), row, 0);
    txt_Reading = entry(this, QStringLiteral("txt_Reading"));
    txt_Reading->setReadOnly(true);
    g->addWidget(txt_Reading, row, 1);
    pnl_ReadingUnits = new QLabel(this);
    pnl_ReadingUnits->setObjectName(QStringLiteral("pnl_ReadingUnits"));
    g->addWidget(pnl_ReadingUnits, row++, 2);
    chk_ComputeLimits = new QCheckBox(QStringLiteral("Compute from Resolution Increment"), this);
    chk_ComputeLimits->setObjectName(QStringLiteral("chk_ComputeLimits"));
    connect(chk_ComputeLimits, &QCheckBox::clicked, this, [this] { chk_ComputeLimits_Click(); });
    g->addWidget(chk_ComputeLimits, row++, 0, 1, 3);
    pnl_ResolutionLimits = caption(this, QStringLiteral("Resolution Limits"));
    pnl_ResolutionLimits->setObjectName(QStringLiteral("pnl_ResolutionLimits"));
    g->addWidget(pnl_ResolutionLimits, row, 0);
    auto* limitsBox = new QHBoxLayout;
    Panel3D5 = new QLabel(kPlusMinus, this);
    Panel3D5->setObjectName(QStringLiteral("Panel3D5"));
    Panel3D5->setFixedWidth(12);
    limitsBox->addWidget(Panel3D5);
    txt_ResLimits = entry(this, QStringLiteral("txt_ResLimits"));
    limitsBox->addWidget(txt_ResLimits);
    g->addLayout(limitsBox, row, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        OffsetUnits[i] = new QLabel(this);
        OffsetUnits[i]->setObjectName(QStringLiteral("OffsetUnits(%1)").arg(i));
    }
    OffsetUnits[0]->hide();  // no box of this window shows it
    g->addWidget(OffsetUnits[1], row++, 2);
    g->addWidget(caption(this, QStringLiteral("Confidence Level")), row, 0);
    ConfidenceLevelBox = entry(this, QStringLiteral("ConfidenceLevelBox"));
    g->addWidget(ConfidenceLevelBox, row, 1);
    g->addWidget(caption(this, QStringLiteral("%")), row++, 2);
    g->addWidget(caption(this, QStringLiteral("Coverage Factor")), row, 0);
    txt_CoverageFactor = entry(this, QStringLiteral("txt_CoverageFactor"));
    g->addWidget(txt_CoverageFactor, row++, 1);
    auto* uFrame = new QGroupBox(QStringLiteral("  Resolution Uncertainty"), this);
    uFrame->setObjectName(QStringLiteral("fra_ResUncertainty"));
    auto* uRow = new QHBoxLayout(uFrame);
    pnl_ResUncertainty = new QLabel(uFrame);
    pnl_ResUncertainty->setObjectName(QStringLiteral("pnl_ResUncertainty"));
    pnl_ResUncertainty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnl_ResUncertainty->setFrameShape(QFrame::Panel);
    pnl_ResUncertainty->setFrameShadow(QFrame::Sunken);
    pnl_ResUncertainty->setMinimumWidth(140);
    pnl_ResUncertainty->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    uRow->addWidget(pnl_ResUncertainty);
    uRow->addWidget(OffsetUnits[2]);
    uRow->addStretch(1);
    g->addWidget(uFrame, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    // A focus target placed out of sight rather than hidden, because a hidden widget cannot take
    // the focus. OK and Cancel move the focus here so that the box being edited loses it and
    // boxLeft takes over its entry.
    txtFocus = new QLineEdit(this);
    txtFocus->setObjectName(QStringLiteral("txtFocus"));
    txtFocus->setGeometry(-5000, 0, 10, 10);
    outer->addWidget(pnl_ResolutionError);

    pnl_Procedure = new QWidget(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    auto* pv = new QVBoxLayout(pnl_Procedure);
    pv->setContentsMargins(1, 0, 1, 0);
    pv->setSpacing(1);
    const char* topics[] = {"General", "Analog  Resolution", "Digital  Resolution"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(topics[i]), pnl_Procedure);
        b->setObjectName(QStringLiteral("cmd_ProcedureType(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_ProcedureType_Click(i); });
        cmd_ProcedureType[std::size_t(i)] = b;
        pv->addWidget(b);
    }
    txt_Procedure = new QTextBrowser(pnl_Procedure);
    txt_Procedure->setObjectName(QStringLiteral("txt_Procedure"));
    txt_Procedure->setMinimumWidth(380);
    pv->addWidget(txt_Procedure, 1);
    outer->addWidget(pnl_Procedure, 1);

    for (QLineEdit* e : {txt_Resolution, txt_ResLimits, ConfidenceLevelBox, txt_CoverageFactor,
                         txt_Reading}) {
        // The filter supplies focus changes and keys, and textChanged supplies the edits
        // themselves. Both are needed: the filter sets userEdited and remembers the old text, and
        // boxChanged reacts while the user types.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, e] { boxChanged(e); });
    }
    resize(820, 430);
}

// ---- opening ----

void ResolutionErrorWorksheet::Form_Load() {
    // Held until the first display is complete, so that filling the boxes and the units list does
    // not start calculations from half-loaded members.
    initializing_ = true;
    p_.userEdited = false;
    ParameterRecord& p = par();
    // The labels show the subject's offset units for both roles. A measuring parameter's limit is
    // multiplied by r_ before it is shown beside them.
    for (QLabel* l : OffsetUnits)
        l->setText(p_.records.SUParameter.OffsetUnits);
    // A factor of 0 is replaced in the stored record itself, since the increment's display in
    // nominal units divides by it.
    if (p_.records.SUParameter.ToleranceUnitFactor == 0.0)
        p_.records.SUParameter.ToleranceUnitFactor = 1.0;
    if (p_.records.MTEParameter.ToleranceUnitFactor == 0.0)
        p_.records.MTEParameter.ToleranceUnitFactor = 1.0;
    loading_ = true;
    const int digits = int(std::lround(p.ResolutionDigits));
    if (!measuring_) {
        setWindowTitle(QStringLiteral("Subject Parameter Resolution Error Worksheet"));
        r_ = 1.0;
        p_.templateParameter.UnitDigitOffset = 0;
        D_ = std::max(digits, 0);
    } else {
        setWindowTitle(QStringLiteral("Measuring Parameter Resolution Error Worksheet"));
        r_ = UnitRatio(true, p_.records.SUParameter.ToleranceUnitFactor,
                       p_.records.MTEParameter.ToleranceUnitFactor);
        p_.templateParameter.UnitDigitOffset = qint16(UnitDigitOffsetOf(r_));
        // Stored digits count from the measuring parameter's side, so the offset of the unit ratio
        // is added: 3 digits with an offset of 1 give 4. Without stored digits the result is 0.
        D_ =
            p.ResolutionDigits > 0 ? std::max(p_.templateParameter.UnitDigitOffset + digits, 0) : 0;
    }
    displayType_ = p.ResolutionType == 1 ? 1 : 0;
    increment_ = p.ResolutionIncrement;
    incrementFormat_ = p.ResolutionIncrementFormat;
    L_ = p.ResolutionLimit;
    model_ = p.ResolutionFlag == 1 ? 1 : 0;
    cbo_Units->clear();
    // The positions carry meaning throughout the class: 0 is nominal units and 1 is offset units.
    cbo_Units->addItem(p.NominalUnits);
    cbo_Units->addItem(p.OffsetUnits);
    pnl_ReadingUnits->setText(p.NominalUnits);
    p_.templateParameter.ToleranceUnitFactor = p.ToleranceUnitFactor;
    limitsEntered_ = p.ResolutionLimitsEntered;
    p_.templateParameter.ResolutionDefined = p.ResolutionDefined;
    p_.templateParameter.ResolutionUnitsIndex = p.ResolutionUnitsIndex == 0 ? 0 : 1;

    lastUnits_ = p_.templateParameter.ResolutionUnitsIndex;
    cbo_Units->setCurrentIndex(lastUnits_);
    if (increment_ != 0.0) {
        if (lastUnits_ == 1) {
            setText(txt_Resolution, formatNumber(increment_, incrementFormat_));
        } else {
            // The increment is held in offset units, so nominal units need a division and more
            // decimals. An increment of 0.5 with one decimal, a factor of 1000 and UnitsDigits 3
            // is shown with four decimals as 0.0005.
            const int n = std::max<int>(DecimalPlacesOf(incrementFormat_), 0);
            setText(txt_Resolution,
                    formatNumber(increment_ / p_.templateParameter.ToleranceUnitFactor,
                                 DecimalFormat(int(p.UnitsDigits) + n)));
        }
    }
    chk_ComputeLimits->setChecked(p_.templateParameter.ResolutionDefined);

    const std::size_t i = std::size_t(row_);
    // The row's values are worked on here; only OK hands them back.
    confidence_ = p_.mainTable.rows[i].ErrorSourceConfidence;
    u_ = p_.mainTable.rows[i].ErrorSourceStdUncertainty;
    limits_ = p_.mainTable.rows[i].ErrorSourceLimits;
    // A mean of 0 is taken as no mean, and the subject's nominal value stands in for it.
    double typical = shown_.computedMean;
    if (typical == 0.0)
        typical = p_.records.SUParameter.NominalValue;
    // The unrounded reading is kept on the widget, so showTypicalReading can format it again with
    // other decimals without losing digits to an earlier display.
    txt_Reading->setProperty("typical", typical);
    confidenceFormat_ = FormatLike(shown_.confidenceCell);
    if (confidenceFormat_.isEmpty())
        confidenceFormat_ = p_.mainTable.rows[i].ErrorSourceConfidenceFormat;
    setText(ConfidenceLevelBox, formatNumber(confidence_, confidenceFormat_));

    int d = 0;
    // A negative stored limit is treated as no resolution at all: limit, increment and decimals
    // start from 0.
    if (L_ < 0.0) {
        increment_ = L_ = 0.0;
        D_ = 0;
        incrementFormat_ = QStringLiteral("##0");
    } else {
        d = lastUnits_ == 0 ? D_ + p_.templateParameter.UnitDigitOffset : D_;
    }
    // The template's distribution is borrowed for the calculations here. It is kept so that OK and
    // Cancel can both put it back.
    opening_.distribution = p_.templateParameter.Distribution;
    p_.templateParameter.Distribution =
        displayType_ == 1 ? distribution::kUniform : distribution::kNormal;
    pnl_ResolutionError->setTitle(displayType_ == 1
                                      ? QStringLiteral("  Digital Parameter Resolution Error")
                                      : QStringLiteral("  Analog Parameter Resolution Error"));
    const double T = r_ * L_;
    int e = 0;
    if (d >= 0) {
        // The offset comes off again for display. A measuring parameter in offset units with 3
        // stored digits and an offset of 1 has d = 4 and shows its limits with 3 decimals.
        e = std::max(d - int(p_.templateParameter.UnitDigitOffset), 0);
        setText(txt_ResLimits, formatNumber(T, DecimalFormat(e)));
        // Without a positive confidence and a positive limit the row's stored uncertainty stays in
        // u_ and the label is not filled.
        if (confidence_ > 0.0 && T > 0.0) {
            u_ = resolution::UncertaintyByShape(p_.templateParameter, p_.errorFlag, T, confidence_,
                                                u_);
            pnl_ResUncertainty->setText(formatNumber(u_, DecimalFormat(e + 1)));
        }
    }
    txt_Reading->setText(formatNumber(
        typical, DecimalFormat(std::max(D_ - int(p_.templateParameter.UnitDigitOffset) +
                                            int(p_.records.SUParameter.UnitsDigits),
                                        0))));
    loading_ = false;

    // These values are taken before the display type is applied, which for a digital readout sets
    // the confidence to 100. differsFromRow needs the row as it was, while shownAtOpening_ below
    // records what the user first sees.
    opening_.confidence = confidence_;
    opening_.limits = limits_;
    opening_.u = u_;
    opening_.displayType = displayType_;
    opening_.model = model_;
    opening_.analysisChanged = p_.analysisChanged;
    setUpProcedure();

    // From here the handlers do their work, which the call of opt_DisplayType_Click below depends
    // on.
    initializing_ = false;
    const int stored = displayType_;
    // Filled before the display type is applied, because the analog branch of
    // opt_DisplayType_Click restores its values from here.
    analog_ = {confidence_, p_.templateParameter.ResolutionDefined, txt_ResLimits->text(),
               limitsEntered_};
    // -1 matches neither option, so the call below is not dismissed as a repeated choice and does
    // not save over analog_.
    displayType_ = -1;
    opt_DisplayType[std::size_t(stored)]->setChecked(true);
    opt_DisplayType_Click(stored);
    for (QRadioButton* o : opt_DistributionType)
        o->setEnabled(stored == 1);
    opt_DistributionType[std::size_t(stored == 1 ? model_ : 0)]->setChecked(true);
    if (stored == 1 && model_ == 1) {
        pnl_ResolutionLimits->setText(QStringLiteral("Resolution Limit"));
        Panel3D5->clear();
    }
    setText(ConfidenceLevelBox, formatNumber(confidence_, QStringLiteral("##0.00")));
    incrementEntered_ = p.ResolutionIncrementEntered;
    UpdateCoverageFactor();
    // Taken after the display type has been applied and the limits recalculated, so text rewritten
    // by the opening is not mistaken for an edit at OK or Cancel.
    opening_.incrementText = txt_Resolution->text();
    opening_.limitsText = txt_ResLimits->text();
    opening_.units = cbo_Units->currentIndex();
    shownAtOpening_ = shownNow();
}

// ---- limits and uncertainty ----

void ResolutionErrorWorksheet::setText(QLineEdit* box, const QString& text) {
    // textChanged is handled inside setText, so the flag is still up when boxChanged looks at it
    // and can tell a rewrite from typing.
    rewriting_ = true;
    box->setText(text);
    rewriting_ = false;
}

// Recalculates limits, uncertainty and typical reading from what the window shows now. Callers
// have to update the model, the template's distribution and ResolutionDefined first, because those
// are read here and not passed in.
void ResolutionErrorWorksheet::ComputeResolutionLimits() {
    if (loading_ || initializing_)
        return;
    // Truncation errs to one side, so its limit is named in the singular and loses the plus-minus
    // sign.
    const bool truncated = opt_DisplayType[1]->isChecked() && model_ == 1;
    pnl_ResolutionLimits->setText(truncated ? QStringLiteral("Resolution Limit")
                                            : QStringLiteral("Resolution Limits"));
    Panel3D5->setText(truncated ? QString() : kPlusMinus);
    LimitsEntry in;
    in.digital = opt_DisplayType[1]->isChecked();
    in.truncation = model_ == 1;
    // This flag chooses the source: with it the increment box determines the limits, without it
    // the limits box is read and its own text comes back formatted.
    in.fromIncrement = p_.templateParameter.ResolutionDefined;
    in.incrementInOffsetUnits = cbo_Units->currentIndex() == 1;
    in.incrementText = txt_Resolution->text();
    in.limitsText = txt_ResLimits->text();
    in.toleranceUnitFactor = p_.templateParameter.ToleranceUnitFactor;
    in.unitsDigits = int(par().UnitsDigits);
    in.unitRatio = r_;
    in.unitDigitOffset = in.fromIncrement ? int(p_.templateParameter.UnitDigitOffset) : 0;
    const Limits out = ComputeLimits(in);
    QLineEdit* source = in.fromIncrement ? txt_Resolution : txt_ResLimits;
    if (out.refusal == LimitRefusal::NotNumber)
        return;  // told when the box is left
    // A negative entry is reported at once, and the box goes back to the text it had when it got
    // the focus. The members keep their last accepted values.
    if (out.refusal != LimitRefusal::None) {
        MsgBox(out.refusal == LimitRefusal::NegativeIncrement ? kNegativeIncrementText
                                                              : kNegativeLimitText);
        restoreRemembered(source);
        source->setFocus();
        return;
    }
    // Limits typed by hand leave the increment and its format as they were.
    if (in.fromIncrement) {
        increment_ = out.increment;
        incrementFormat_ = out.incrementFormat;
    }
    // L_ is the limit that OK stores in the parameter; out.T is the one used for the uncertainty.
    L_ = out.L;
    setText(txt_ResLimits, out.limitsText);
    ShowResolutionUncertainty(out.T, out.decimals);
    showTypicalReading(out.decimals);
}

void ResolutionErrorWorksheet::ShowResolutionUncertainty(double T, int e) {
    const double c = confidence_;
    // The current u_ is passed in as well as replaced. The template's distribution has to match
    // the display type by now, uniform for digital and normal for analog.
    u_ = resolution::UncertaintyByShape(p_.templateParameter, p_.errorFlag, T, c, u_);
    const double u = u_;
    // A zero confidence or uncertainty leaves the label blank instead of showing 0. Otherwise it
    // has one decimal more than the limits.
    pnl_ResUncertainty->setText(c != 0.0 && u != 0.0 ? formatNumber(u, DecimalFormat(e + 1))
                                                     : QString());
}

void ResolutionErrorWorksheet::showTypicalReading(int e) {
    const double typical = txt_Reading->property("typical").toDouble();
    // With two decimals in the limits and UnitsDigits 3 the reading gets 2 + 3 - 1 = 4 decimals;
    // limits without decimals give a whole number.
    const QString f =
        e > 0 ? DecimalFormat(std::max(e + int(p_.records.SUParameter.UnitsDigits) - 1, 0))
              : QStringLiteral("#,##0");
    setText(txt_Reading, formatNumber(typical, f));
}

void ResolutionErrorWorksheet::UpdateCoverageFactor() {
    const double pct = ControlNumber(ConfidenceLevelBox->text());
    double k = 0.0;
    // A blank or zero confidence gives a factor of 0 without asking for a coverage.
    if (pct > 0.0)
        k = CoverageOfConfidence(p_.errorFlag, pct);
    // The flag is shared with the session, so a failure in this conversion is cleared here and
    // does not carry over into later steps.
    p_.errorFlag = false;
    // The factor gets two decimals more than the confidence, so 95.00 gives four.
    // UpdateConfidenceLevel takes the two off again.
    setText(txt_CoverageFactor,
            formatNumber(k, DecimalFormat(ControlDecimalPlaces(ConfidenceLevelBox->text()) + 2)));
}

void ResolutionErrorWorksheet::UpdateConfidenceLevel() {
    const double k = ControlNumber(txt_CoverageFactor->text());
    const double c = k > 0.0 ? ConfidenceOfCoverage(k) : 0.0;
    setText(ConfidenceLevelBox,
            formatNumber(c, DecimalFormat(ControlDecimalPlaces(txt_CoverageFactor->text()) - 2)));
}

// ---- display type, model, units, compute box ----

void ResolutionErrorWorksheet::applyDigital() {
    p_.templateParameter.Distribution = distribution::kUniform;
    confidence_ = 100.0;
    setText(ConfidenceLevelBox, formatNumber(100.0, confidenceFormat_));
    UpdateCoverageFactor();
    chk_ComputeLimits->setChecked(true);
    chk_ComputeLimits->setEnabled(false);
    // setChecked does not emit clicked, so chk_ComputeLimits_Click does not run and the setting is
    // stored here by hand.
    p_.templateParameter.ResolutionDefined = true;
    pnl_ResolutionError->setTitle(QStringLiteral("  Digital Parameter Resolution Error"));
}

void ResolutionErrorWorksheet::opt_DisplayType_Click(int index) {
    if (initializing_ || index == displayType_)
        return;
    for (QRadioButton* o : opt_DistributionType)
        o->setEnabled(index == 1);
    const bool digital = index == 1;
    // The analog state is saved when the user leaves analog for digital. At the opening
    // displayType_ is -1 and the values put there by Form_Load stay.
    if (digital && displayType_ == 0)
        analog_ = {confidence_, p_.templateParameter.ResolutionDefined, txt_ResLimits->text(),
                   limitsEntered_};
    displayType_ = index;
    opt_DisplayType[std::size_t(index)]->setChecked(true);
    // A digital readout derives limits, confidence and coverage factor, so these boxes can be read
    // but not typed into.
    for (QLineEdit* b : {txt_ResLimits, ConfidenceLevelBox, txt_CoverageFactor})
        b->setReadOnly(digital);
    if (!digital) {
        p_.templateParameter.Distribution = distribution::kNormal;
        // The analog readout as it was before Digital was chosen: its
        // confidence and where its limits come from. Blank boxes would lose
        // the confidence the user had.
        confidence_ = analog_.confidence;
        setText(ConfidenceLevelBox, formatNumber(confidence_, QStringLiteral("##0.00")));
        UpdateCoverageFactor();
        pnl_ResUncertainty->clear();
        p_.templateParameter.ResolutionDefined = analog_.fromIncrement;
        limitsEntered_ = analog_.limitsEntered;
        chk_ComputeLimits->setChecked(analog_.fromIncrement);
        // The typed limits go back before ComputeResolutionLimits runs, since it reads this box
        // when the limits do not come from the increment.
        if (!analog_.fromIncrement)
            setText(txt_ResLimits, analog_.limitsText);
        chk_ComputeLimits->setEnabled(true);
        pnl_ResolutionError->setTitle(QStringLiteral("  Analog Parameter Resolution Error"));
    } else {
        applyDigital();
    }
    // Comes last because it reads the radio buttons, the distribution and the boxes set above, and
    // fills the uncertainty label that the analog branch cleared.
    ComputeResolutionLimits();
}

void ResolutionErrorWorksheet::opt_DistributionType_Click(int index) {
    if (initializing_ || index == model_)
        return;
    // The model has to be stored before the recalculation, which takes it from model_ and not from
    // the buttons.
    model_ = index;
    applyDigital();
    ComputeResolutionLimits();
}

void ResolutionErrorWorksheet::cbo_Units_Changed(int index) {
    if (initializing_ || index < 0 || index == lastUnits_)
        return;
    // The number is converted so that the increment keeps its size in the new units: with a factor
    // of 1000, 0.005 in nominal units becomes 5 in offset units. An empty result leaves the box as
    // it is.
    const QString converted =
        ConvertIncrementText(txt_Resolution->text(), index == 0,
                             p_.templateParameter.ToleranceUnitFactor, int(par().UnitsDigits));
    lastUnits_ = index;
    p_.templateParameter.ResolutionUnitsIndex = qint16(index);
    if (!converted.isEmpty())
        setText(txt_Resolution, converted);
    ComputeResolutionLimits();
}

void ResolutionErrorWorksheet::chk_ComputeLimits_Click() {
    if (initializing_)
        return;
    p_.templateParameter.ResolutionDefined = chk_ComputeLimits->isChecked();
    // Clearing the box recalculates nothing: the computed limits stay as a starting point, and
    // limitsEntered_ waits until the user types over them.
    if (p_.templateParameter.ResolutionDefined) {
        limitsEntered_ = false;
        ComputeResolutionLimits();
    }
    p_.userEdited = false;
}

// ---- entry boxes ----

void ResolutionErrorWorksheet::restoreRemembered(QLineEdit* box) {
    // remembered_ is one text for whichever box has the focus. It is taken when the focus arrives,
    // and Enter does not renew it, so Escape after Enter goes back to the text from before the
    // visit.
    setText(box, remembered_);
}

bool ResolutionErrorWorksheet::refuseNotNumber(QLineEdit* box) {
    const QString typed = box->text().trimmed();
    const TypedNumber n = ReadTypedNumber(typed);
    // A limit whose square is beyond the largest number cannot enter the total.
    const bool tooLarge = n.isNumber() && SquareOverflows(n.value);
    if (n.isNumber() && !tooLarge)
        return false;
    // The text is restored before the message appears. A message window can take the focus from
    // the box and so run boxLeft again, which then finds the earlier text and not the refused one.
    restoreRemembered(box);
    MsgBox(tooLarge ? TooLargeNumberRefusal(typed) : TypedNumberRefusal(typed), MsgButtons::OK,
           MsgIcon::Information, kTypedNumberRefusalTitle);
    // Typing may already have changed the limits through boxChanged, so they are brought back in
    // line with the restored text.
    ComputeResolutionLimits();
    return true;
}

void ResolutionErrorWorksheet::boxChanged(QLineEdit* box) {
    if (initializing_ || loading_)
        return;
    if (box == txt_Resolution) {
        // A rewrite by code with no edit pending recalculates without marking the box as edited.
        if (rewriting_ && !p_.userEdited) {
            ComputeResolutionLimits();
            return;
        }
        p_.userEdited = true;
        // A half-typed entry that does not read as a number yet is left alone; the limits follow
        // when it does, or boxLeft refuses it.
        if (ReadTypedNumber(box->text().trimmed()).isNumber())
            ComputeResolutionLimits();
    } else if (box == txt_ResLimits && !rewriting_) {
        // Typed limits are calculated when the box is left, not at each key, because the
        // calculation rewrites this same box with formatted text.
        p_.userEdited = true;
        limitsEntered_ = !p_.templateParameter.ResolutionDefined;
    }
}

// Takes over an entry when the focus leaves or Enter is pressed. The increment box returns early
// since boxChanged has calculated already; the confidence and coverage boxes update each other and
// then reach the uncertainty at the end.
void ResolutionErrorWorksheet::boxLeft(QLineEdit* box) {
    if (closing_ || box == txt_Reading)
        return;
    if (refuseNotNumber(box))
        return;
    if (box == txt_Resolution || box == txt_ResLimits) {
        // A zero typed with its sign is 0.
        const QString t = box->text().trimmed();
        // The typed decimals are kept: "-0.00" is rewritten in the format of its own text.
        // userEdited is set so that the limits box below recalculates.
        if (t.startsWith(QLatin1Char('-')) && ReadTypedNumber(t).value == 0.0) {
            p_.userEdited = true;
            setText(box, formatNumber(0.0, FormatLike(t)));
        }
    }
    if (box == txt_Resolution) {
        const QString t = box->text().trimmed();
        if (t.isEmpty())
            incrementEntered_ = false;
        else
            incrementEntered_ = true;
        return;
    }
    if (box == txt_ResLimits) {
        // Without this test a mere visit to the box would recalculate and reformat limits that
        // nobody changed.
        if (p_.userEdited) {
            p_.userEdited = false;
            ComputeResolutionLimits();
        }
        return;
    }
    if (box == ConfidenceLevelBox) {
        if (p_.userEdited) {
            p_.userEdited = false;
            const double c = ControlNumber(box->text());
            // A confidence outside 0 to 100 is undone without a message. A blank one passes and
            // leaves confidence_ as it was; cmdOK refuses to close on it.
            if (c > 100.0 || c < 0.0) {
                restoreRemembered(box);
            } else if (!box->text().trimmed().isEmpty()) {
                confidence_ = c;
                setText(box, formatNumber(c, QStringLiteral("##0.00")));
                UpdateCoverageFactor();
            }
        }
    } else if (box == txt_CoverageFactor) {
        if (p_.userEdited) {
            p_.userEdited = false;
            // An emptied factor would give a confidence of 0: the factor stays.
            if (box->text().trimmed().isEmpty()) {
                restoreRemembered(box);
            } else {
                // Four decimals are the limit because the confidence is shown with two fewer than
                // the factor.
                if (ControlDecimalPlaces(box->text()) > 4)
                    setText(box, formatNumber(ControlNumber(box->text()), DecimalFormat(4)));
                UpdateConfidenceLevel();
                // Read back from the box, so the confidence used is the rounded one on display.
                confidence_ = ControlNumber(ConfidenceLevelBox->text());
            }
        }
    }
    // The limits box already shows the converted limit, so r_ is not applied again.
    ShowResolutionUncertainty(ControlNumber(txt_ResLimits->text()),
                              ControlDecimalPlaces(txt_ResLimits->text()));
}

bool ResolutionErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (b != txt_Reading) {
                // Each visit starts without an edit. The focus-out of the previous box comes
                // before this event, so its own flag and remembered text were still in place when
                // boxLeft used them.
                p_.userEdited = false;
                remembered_ = b->text();
                SelectAllText(b);
            }
            break;
        case QEvent::FocusOut:
            boxLeft(b);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // A read-only box types nothing; Tab, Shift+Tab and Escape go on.
            if (b->isReadOnly())
                break;
            if (key == Qt::Key_Escape) {
                // Returning true keeps Escape from reaching the dialog, which would close on it.
                restoreRemembered(b);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter takes over the entry and stops here; passed on, it could press one of the
                // dialog's push buttons.
                boxLeft(b);
                return true;
            }
            // Keys that type nothing, such as Tab or an arrow, also set the flag, so leaving a box
            // with Tab has its entry processed even if the text is the same.
            p_.userEdited = true;
            if (b == txt_Resolution)
                incrementEntered_ = true;
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- OK and Cancel ----

bool ResolutionErrorWorksheet::differsFromRow() const {
    return !closeTo(confidence_, opening_.confidence) || !closeTo(limits_, opening_.limits) ||
           u_ != opening_.u || displayType_ != opening_.displayType || model_ != opening_.model ||
           !closeTo(increment_, par().ResolutionIncrement);
}

ResolutionErrorWorksheet::Shown ResolutionErrorWorksheet::shownNow() const {
    return {confidence_, L_, u_, increment_, displayType_, model_, cbo_Units->currentIndex(),
            p_.templateParameter.ResolutionDefined};
}

// Only what the user changed counts: a stored row that the opening shows
// otherwise (a digital readout stored at 93 %) is no change of the user's.
bool ResolutionErrorWorksheet::CheckForChanges() const {
    // The texts are compared besides the values because retyping 0.5 as 0.50 changes no number but
    // does change the format that OK stores.
    const Shown now = shownNow();
    const Shown& s = shownAtOpening_;
    return !closeTo(now.confidence, s.confidence) || !closeTo(now.L, s.L) || now.u != s.u ||
           !closeTo(now.increment, s.increment) || now.displayType != s.displayType ||
           now.model != s.model || now.units != s.units || now.fromIncrement != s.fromIncrement ||
           txt_Resolution->text() != opening_.incrementText ||
           txt_ResLimits->text() != opening_.limitsText;
}

void ResolutionErrorWorksheet::mnu_Click(int index) {
    if (index == 0)
        cmdOK();
    else
        cmdCancel();
}

void ResolutionErrorWorksheet::cmdOK() {
    stayOpen_ = false;
    // The entry in the focused box is tested before the focus moves, so that a refusal can stop
    // the closing; boxLeft has no way to report one back.
    if (QWidget* f = focusWidget()) {
        if (auto* b = qobject_cast<QLineEdit*>(f); b && b != txtFocus && b != txt_Reading) {
            if (refuseNotNumber(b)) {
                stayOpen_ = true;
                return;
            }
        }
    }
    // Moving the focus runs boxLeft for the box being edited, so the checks and the stored values
    // below include its last entry.
    txtFocus->setFocus();
    ui().processEvents();
    if (ConfidenceLevelBox->text().trimmed().isEmpty()) {
        // A blank box would store a confidence of 0 and lose the row's uncertainty.
        MsgBox(kMissingConfidence, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Confidence Level"));
        stayOpen_ = true;
        ConfidenceLevelBox->setFocus();
        return;
    }
    if (p_.mainTable.rows[std::size_t(row_)].ErrorSourceStdUncertainty != 0.0 &&
        !CheckForChanges()) {
        // Nothing changed over a stored result: the row and the parameter
        // stay as the opening found them. A row without a result yet takes
        // the one shown.
        closing_ = true;
        p_.analysisChanged = opening_.analysisChanged;
        p_.templateParameter.Distribution = opening_.distribution;
        // The window closes as accepted, but no result is handed over, so the opener is told
        // through the cancel receiver.
        if (cancelled_)
            cancelled_();
        closeWindow(QDialog::Accepted);
        return;
    }
    // Set before the parameter is written, so a later loss of focus cannot rewrite the boxes whose
    // texts are being stored.
    closing_ = true;
    ParameterRecord& p = par();
    p.ResolutionType = qint16(displayType_);
    // The increment and the limits as stored unless their boxes show other
    // than at the opening: the opening's own display would give them the
    // format and the decimals of its texts.
    if (txt_Resolution->text() != opening_.incrementText ||
        cbo_Units->currentIndex() != opening_.units) {
        p.ResolutionIncrement = increment_;
        p.ResolutionIncrementFormat = incrementFormat_;
    }
    if (txt_ResLimits->text() != opening_.limitsText) {
        p.ResolutionLimit = L_;
        p.ResolutionLimitFormat = FormatLike(txt_ResLimits->text());
        // Both roles keep the decimals the limits box shows, so that reopening
        // shows the limits as they were left.
        p.ResolutionDigits = qint16(ControlDecimalPlaces(txt_ResLimits->text()));
    }
    p.ResolutionUnitsIndex = qint16(cbo_Units->currentIndex());
    p.ResolutionLimitsEntered = limitsEntered_;
    p.ResolutionDefined = p_.templateParameter.ResolutionDefined;
    p.ResolutionFlag = qint16(model_);
    // The row holds its limits in the units shown, so the parameter's own limit is converted by
    // the unit ratio.
    limits_ = r_ * L_;
    confidence_ = ControlNumber(ConfidenceLevelBox->text());
    if (differsFromRow())
        p_.analysisChanged = true;
    if (p_.processStepDone.size() < 4)
        p_.processStepDone.resize(4);
    // The table is not written here before these flags are set, so this worksheet's row takes u_
    // and the other takes its stored value. Row 4 sets step 2 and row 5 sets step 3, with -1 for
    // done.
    const auto rowU = [this](int e) {
        return e == row_ ? u_ : p_.mainTable.rows[e].ErrorSourceStdUncertainty;
    };
    p_.processStepDone[2] = rowU(4) > 0.0 ? -1 : 0;
    p_.processStepDone[3] = rowU(5) > 0.0 ? -1 : 0;
    if (receiver_)
        receiver_(result());
    // Put back after the receiver has run, so during that call the template still has the
    // distribution of this worksheet.
    p_.templateParameter.Distribution = opening_.distribution;
    p.ResolutionIncrementEntered = incrementEntered_;
    closeWindow(QDialog::Accepted);
}

void ResolutionErrorWorksheet::cmdCancel() {
    stayOpen_ = false;
    // The pending entry is taken over first, so a change still sitting in the focused box brings
    // up the question as well.
    txtFocus->setFocus();
    ui().processEvents();
    const bool changed = CheckForChanges();
    p_.errorFlag = false;
    if (changed) {
        const MsgAnswer a = MsgBox(QStringLiteral("Do you want to retain resolution error changes?"),
                                   MsgButtons::YesNoCancel, MsgIcon::Question,
                                   QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            // cmdOK may refuse an entry or a blank confidence, in which case it sets stayOpen_
            // itself and the window remains.
            cmdOK();
            return;
        }
        if (a != MsgAnswer::No) {
            // The window stays open; a later OK must still reach the main screen.
            p_.errorFlag = false;
            stayOpen_ = true;
            return;
        }
    }
    // Events handled after this point no longer reach the body of boxLeft, so a focus change
    // during closing raises no refusal.
    closing_ = true;
    ui().processEvents();
    // The row was never written: nothing to put back there.
    p_.analysisChanged = opening_.analysisChanged;
    if (cancelled_)
        cancelled_();
    p_.templateParameter.Distribution = opening_.distribution;
    closeWindow(QDialog::Rejected);
}

// The shared end of OK and Cancel. done ends the modal loop with the result, and the navigation is
// told afterwards, when the dialog no longer counts as open.
void ResolutionErrorWorksheet::closeWindow(int result) {
    closing_ = true;
    done(result);
    services_.navigation.backToMainScreen();
}

ResolutionWorksheetParts ResolutionErrorWorksheet::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // Records and main table come from the analysis; the template parameter, the role and the
    // flags come from the session, so they outlast the dialog.
    return {.records = groups.analysis.records,
            .mainTable = groups.analysis.mainTable,
            .templateParameter = s.TemplateParameter,
            .parameterRole = s.WorksheetParameterRole,
            .currentErrorSource = s.CurrentErrorSource,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .processStepDone = s.ProcessStepDone};
}

void ShowResolutionErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                  QWidget* parent, const ResolutionOpening& opening,
                                  ResultReceiver<ResolutionResult> receiver,
                                  CancelReceiver cancelled) {
    NavigatorStepBack(groups.session, false);
    // Construction loads the whole window, and the receivers are attached before exec, which
    // blocks until closeWindow. The dialog lives on the stack and is gone when this function
    // returns.
    ResolutionErrorWorksheet w(ResolutionErrorWorksheet::partsOf(groups), services, opening,
                               parent);
    w.setResultReceiver(std::move(receiver), std::move(cancelled));
    w.exec();
}
