// The tolerance limits of the bias worksheet: the sidedness and symmetry,
// the combination, the parts of each side with their %/ppm units, the limits
// they give and the % outside each limit.
#include "worksheets/bias/ToleranceOffsetLimitsPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/DistributionLimits.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"

namespace {

const QString kNegativeEntryText = QStringLiteral("Must be greater than or equal to zero.");

// A percentage part as its box shows it: in its own format, or in ppm with
// four decimals fewer; empty when it is not above 0.
QString percentBoxText(double value, const QString& format, const QString& units) {
    if (units == QLatin1String("pct") || units.isEmpty())
        return value > 0 ? formatNumber(value, format) : QString();
    const double ppm = value * 10000;
    return ppm > 0 ? formatNumber(ppm, DecimalFormat(DecimalPlacesOf(format) - 4)) : QString();
}

}  // namespace

ToleranceOffsetLimitsPanel::ToleranceOffsetLimitsPanel(const ToleranceOffsetPanelParts& parts,
                                                       BiasWorksheetState& state,
                                                       BiasSheetEditing& editing, Queries queries,
                                                       QWidget* parent)
    : ToleranceOffsetPanel(QStringLiteral("Tolerance Limits"), parts, state, editing,
                           std::move(queries), parent) {
    setObjectName(QStringLiteral("pnl_ToleranceData"));
    build();
}

void ToleranceOffsetLimitsPanel::build() {
    auto* tolColumn = new QVBoxLayout(this);
    tolColumn->setContentsMargins(6, 2, 6, 2);
    tolColumn->setSpacing(2);
    QWidget* tol = this;
    auto* optionsRow = new QVBoxLayout;
    optionsRow->setSpacing(2);
    tolColumn->addLayout(optionsRow);
    pnl_ToleranceOptions = new QGroupBox(QStringLiteral("Tolerance Options"), tol);
    pnl_ToleranceOptions->setObjectName(QStringLiteral("pnl_ToleranceOptions"));
    auto* sideRow = new QHBoxLayout(pnl_ToleranceOptions);
    sideRow->setContentsMargins(6, 2, 6, 2);
    opt_TwoSided = new QRadioButton(QStringLiteral("Two-Sided"), pnl_ToleranceOptions);
    opt_TwoSided->setObjectName(QStringLiteral("opt_TwoSided"));
    opt_SingleSidedUpper =
        new QRadioButton(QStringLiteral("Single-Sided Upper"), pnl_ToleranceOptions);
    opt_SingleSidedUpper->setObjectName(QStringLiteral("opt_SingleSidedUpper"));
    opt_SingleSidedLower =
        new QRadioButton(QStringLiteral("Single-Sided Lower"), pnl_ToleranceOptions);
    opt_SingleSidedLower->setObjectName(QStringLiteral("opt_SingleSidedLower"));
    // The window is designed with the single-sided upper option selected.
    opt_SingleSidedUpper->setChecked(true);
    connect(opt_TwoSided, &QRadioButton::clicked, this, [this] { emit sidednessClicked(0); });
    connect(opt_SingleSidedUpper, &QRadioButton::clicked, this,
            [this] { emit sidednessClicked(1); });
    connect(opt_SingleSidedLower, &QRadioButton::clicked, this,
            [this] { emit sidednessClicked(2); });
    chk_Symmetry = new QCheckBox(QStringLiteral("Symmetric"), pnl_ToleranceOptions);
    chk_Symmetry->setObjectName(QStringLiteral("chk_Symmetry"));
    connect(chk_Symmetry, &QCheckBox::clicked, this, [this] {
        editing_.committing = false;  // a user's click is always handled
        symmetryClicked();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{opt_TwoSided, opt_SingleSidedUpper,
                                                      opt_SingleSidedLower, chk_Symmetry})
        sideRow->addWidget(w);
    sideRow->addStretch(1);
    optionsRow->addWidget(pnl_ToleranceOptions);
    pnl_SpecCombination = new QGroupBox(QStringLiteral("Combination"), tol);
    pnl_SpecCombination->setObjectName(QStringLiteral("pnl_SpecCombination"));
    const char* comboNames[] = {"Linear", "RSS", "Other (Define)"};
    auto* comboRow = new QHBoxLayout(pnl_SpecCombination);
    comboRow->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < 3; ++i) {
        opt_SpecCombo[i] = new QRadioButton(QString::fromLatin1(comboNames[i]), pnl_SpecCombination);
        opt_SpecCombo[i]->setObjectName(QStringLiteral("opt_SpecCombo(%1)").arg(i));
        comboRow->addWidget(opt_SpecCombo[i]);
    }
    for (int i = 0; i < 3; ++i)
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this, [this, i] {
            if (chooser_)
                chooser_(state_.specCombination, i, [this, i] { specComboClicked(i); });
            else
                specComboClicked(i);
        });
    cmd_SpecCombo = new QPushButton(QStringLiteral("Ordane"), pnl_SpecCombination);
    cmd_SpecCombo->setObjectName(QStringLiteral("cmd_SpecCombo"));
    connect(cmd_SpecCombo, &QPushButton::clicked, this,
            [this] { emit combinationWorksheetRequested(); });
    comboRow->addWidget(cmd_SpecCombo);
    comboRow->addStretch(1);
    QToolButton* info5 = MakeBiasInfoButton(pnl_SpecCombination, 5);
    connect(info5, &QToolButton::clicked, this, [this] { emit infoClicked(5); });
    comboRow->addWidget(info5);
    optionsRow->addWidget(pnl_SpecCombination);

    // A white frame around each entry box.
    auto framed = [this](QWidget* parent, int n, QWidget* box) {
        pnl[n] = FrameBiasEntry(parent, n, box);
        return pnl[n];
    };
    auto addEntry = [this](QWidget* parent, const QString& name) {
        return MakeBiasEntry(parent, name, this);
    };
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(4);
    tolColumn->addLayout(g);
    FixedOffsetlabel = new QLabel(QStringLiteral("Fixed"), tol);
    FixedOffsetlabel->setObjectName(QStringLiteral("FixedOffsetlabel"));
    g->addWidget(FixedOffsetlabel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("% of Reading"), tol), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("% of Scale"), tol), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("% of Range"), tol), 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Limit"), tol), 0, 5);
    g->addWidget(new QLabel(QStringLiteral("% Outside"), tol), 0, 6);
    UpperLimitLabel = new QLabel(QStringLiteral("Upper Limit"), tol);
    UpperLimitLabel->setObjectName(QStringLiteral("UpperLimitLabel"));
    LowerLimitLabel = new QLabel(QStringLiteral("Lower Limit"), tol);
    LowerLimitLabel->setObjectName(QStringLiteral("LowerLimitLabel"));
    g->addWidget(UpperLimitLabel, 1, 0);
    g->addWidget(LowerLimitLabel, 2, 0);
    txt_UpperFixed = addEntry(tol, QStringLiteral("txt_UpperFixed"));
    txt_LowerFixed = addEntry(tol, QStringLiteral("txt_LowerFixed"));
    txt_UpperPctReading = addEntry(tol, QStringLiteral("txt_UpperPctReading"));
    txt_LowerPctReading = addEntry(tol, QStringLiteral("txt_LowerPctReading"));
    txt_UpperPctScale = addEntry(tol, QStringLiteral("txt_UpperPctScale"));
    txt_LowerPctScale = addEntry(tol, QStringLiteral("txt_LowerPctScale"));
    txt_UpperPctRange = addEntry(tol, QStringLiteral("txt_UpperPctRange"));
    txt_LowerPctRange = addEntry(tol, QStringLiteral("txt_LowerPctRange"));
    g->addWidget(framed(tol, 3, txt_UpperFixed), 1, 1);
    g->addWidget(framed(tol, 4, txt_LowerFixed), 2, 1);
    g->addWidget(framed(tol, 5, txt_UpperPctReading), 1, 2);
    g->addWidget(framed(tol, 6, txt_LowerPctReading), 2, 2);
    g->addWidget(framed(tol, 7, txt_UpperPctScale), 1, 3);
    g->addWidget(framed(tol, 8, txt_LowerPctScale), 2, 3);
    g->addWidget(framed(tol, 9, txt_UpperPctRange), 1, 4);
    g->addWidget(framed(tol, 10, txt_LowerPctRange), 2, 4);
    for (int i = 0; i < 2; ++i) {
        txt_Offset[i] = new QLineEdit(tol);
        txt_Offset[i]->setObjectName(QStringLiteral("txt_Offset(%1)").arg(i));
        txt_Offset[i]->setReadOnly(true);
        txt_Offset[i]->setMinimumWidth(80);
        auto* f = new QFrame(tol);
        f->setObjectName(i == 0 ? QStringLiteral("UpperOffsetBox")
                                : QStringLiteral("LowerOffsetBox"));
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(2, 2, 2, 2);
        txt_Offset[i]->setParent(f);
        l->addWidget(txt_Offset[i]);
        (i == 0 ? UpperOffsetBox : LowerOffsetBox) = f;
        g->addWidget(f, 1 + i, 5);
    }
    for (int i = 0; i < 2; ++i) {
        txt_PctInTail[i] = addEntry(tol, QStringLiteral("txt_PctInTail(%1)").arg(i));
        txt_PctInTail[i]->setMinimumWidth(48);
    }
    g->addWidget(framed(tol, 11, txt_PctInTail[1]), 1, 6);
    g->addWidget(framed(tol, 12, txt_PctInTail[0]), 2, 6);
    struct PctUnits {
        const char* opt;
        const char* panel;
        std::array<QRadioButton*, 2>* o;
        int column;
    };
    const PctUnits unitRows[] = {
        {"opt_ReadingPct", "Panel3D6", &opt_ReadingPct, 2},
        {"opt_RangePct", "Panel3D4", &opt_RangePct, 4},
        {"opt_ScalePct", "Panel3D5", &opt_ScalePct, 3},
    };
    for (int r = 0; r < 3; ++r) {
        const PctUnits& row = unitRows[r];
        auto* panel = new QWidget(tol);
        panel->setObjectName(QString::fromLatin1(row.panel));
        pctPanels[r] = panel;
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* pl = new QHBoxLayout;
        column->addLayout(pl);
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), panel);
            o->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(row.opt)).arg(i));
            connect(o, &QRadioButton::clicked, this, [this, r, i] { percentUnitsClicked(r, i); });
            (*row.o)[i] = o;
            pl->addWidget(o);
        }
        // The reading column's percentages are of the nominal value or the
        // reading: its frame says so under the options.
        if (r == 0) {
            Panel3D6Caption = new QLabel(panel);
            Panel3D6Caption->setObjectName(QStringLiteral("Panel3D6Caption"));
            column->addWidget(Panel3D6Caption);
        }
        column->addStretch(1);
        g->addWidget(panel, 3, row.column, Qt::AlignTop);
    }
    auto* tolDisplay = new QWidget(tol);
    tolDisplay->setObjectName(QStringLiteral("Label2"));
    auto* tl = new QHBoxLayout(tolDisplay);
    tl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        opt_TolDisplay[i] = new QRadioButton(tolDisplay);
        opt_TolDisplay[i]->setObjectName(QStringLiteral("opt_TolDisplay(%1)").arg(i));
        connect(opt_TolDisplay[i], &QRadioButton::clicked, this,
                [this, i] { tolDisplayClicked(i); });
        tl->addWidget(opt_TolDisplay[i]);
    }
    tl->addStretch(1);
    QToolButton* info6 = MakeBiasInfoButton(tol, 6);
    connect(info6, &QToolButton::clicked, this, [this] { emit infoClicked(6); });
    tl->addWidget(info6);
    g->addWidget(tolDisplay, 3, 5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Units"), tol), 3, 0);

    StyleBiasPanelButton(cmd_SpecCombo);
}

bool ToleranceOffsetLimitsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The filter watches the panel's own boxes only.
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!FocusBackFromEntryMessage(event, editing_))
                KeepEntryAtFocus(e, p_.parameter, editing_);
            break;
        case QEvent::FocusOut:
            TakeTypedEntry(e, p_.parameter, p_.userEdited, editing_, [this, e] { commitEntry(e); });
            break;
        case QEvent::KeyPress:
            if (entryKey(e, *static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
    }
    return QGroupBox::eventFilter(watched, event);
}

bool ToleranceOffsetLimitsPanel::commitEntry(QLineEdit* e) {
    for (int i = 0; i < 2; ++i) {
        if (e == txt_PctInTail[i]) {
            if (queries_.takeTailEntry)
                queries_.takeTailEntry(e, [this, i] { pctInTailLostFocus(i); });
            else
                pctInTailLostFocus(i);
            return true;
        }
    }
    for (LimitBox b : {LimitBox::UpperFixed, LimitBox::LowerFixed, LimitBox::UpperReading,
                       LimitBox::LowerReading, LimitBox::UpperScale, LimitBox::LowerScale,
                       LimitBox::UpperRange, LimitBox::LowerRange}) {
        if (e == box(b)) {
            commitPart(e);
            return true;
        }
    }
    return false;
}

QLineEdit* ToleranceOffsetLimitsPanel::box(LimitBox b) const {
    switch (b) {
        case LimitBox::UpperFixed: return txt_UpperFixed;
        case LimitBox::LowerFixed: return txt_LowerFixed;
        case LimitBox::UpperReading: return txt_UpperPctReading;
        case LimitBox::LowerReading: return txt_LowerPctReading;
        case LimitBox::UpperScale: return txt_UpperPctScale;
        case LimitBox::LowerScale: return txt_LowerPctScale;
        case LimitBox::UpperRange: return txt_UpperPctRange;
        case LimitBox::LowerRange: return txt_LowerPctRange;
        case LimitBox::LowerTail: return txt_PctInTail[0];
        case LimitBox::UpperTail: return txt_PctInTail[1];
        case LimitBox::UpperLimit: return txt_Offset[0];
        case LimitBox::LowerLimit: return txt_Offset[1];
    }
    return nullptr;
}

QString ToleranceOffsetLimitsPanel::text(LimitBox b) const {
    return box(b)->text();
}

void ToleranceOffsetLimitsPanel::setText(LimitBox b, const QString& text) {
    box(b)->setText(text);
}

void ToleranceOffsetLimitsPanel::setBoxVisible(LimitBox b, bool on) {
    box(b)->setVisible(on);
}

void ToleranceOffsetLimitsPanel::setBoxEnabled(LimitBox b, bool on) {
    box(b)->setEnabled(on);
}

bool ToleranceOffsetLimitsPanel::boxVisible(LimitBox b) const {
    return box(b)->isVisible();
}

void ToleranceOffsetLimitsPanel::focusBox(LimitBox b) {
    box(b)->setFocus();
}

void ToleranceOffsetLimitsPanel::setFrameWhite(int frame, bool white) {
    if (frame >= 3 && frame <= 12)
        SetBiasFrameWhite(pnl[frame], white);
}

void ToleranceOffsetLimitsPanel::setFrameVisible(int frame, bool on) {
    if (frame >= 3 && frame <= 12)
        pnl[frame]->setVisible(on);
}

void ToleranceOffsetLimitsPanel::setLabel(LimitLabel label, const QString& text) {
    (label == LimitLabel::Upper   ? UpperLimitLabel
     : label == LimitLabel::Lower ? LowerLimitLabel
                                  : FixedOffsetlabel)
        ->setText(text);
}

void ToleranceOffsetLimitsPanel::setLabelShown(LimitLabel label, bool on) {
    QLabel* l = label == LimitLabel::Upper   ? UpperLimitLabel
                : label == LimitLabel::Lower ? LowerLimitLabel
                                             : FixedOffsetlabel;
    l->setVisible(on);
    l->setEnabled(on);
}

void ToleranceOffsetLimitsPanel::setLowerLabelHeight(int height) {
    LowerLimitLabel->setMinimumHeight(height);
}

int ToleranceOffsetLimitsPanel::upperLabelHeight() const {
    return UpperLimitLabel->height();
}

void ToleranceOffsetLimitsPanel::setLowerLimitShown(bool on) {
    LowerOffsetBox->setVisible(on);
}

void ToleranceOffsetLimitsPanel::setEntriesEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{this, pnl_ToleranceOptions,
                                                      pnl_SpecCombination, pctPanels[0],
                                                      pctPanels[1], pctPanels[2]})
        w->setEnabled(on);
}

void ToleranceOffsetLimitsPanel::checkSidedness(int index) {
    (index == 0 ? opt_TwoSided : index == 1 ? opt_SingleSidedUpper : opt_SingleSidedLower)
        ->setChecked(true);
}

bool ToleranceOffsetLimitsPanel::sidednessChecked(int index) const {
    return (index == 0 ? opt_TwoSided : index == 1 ? opt_SingleSidedUpper : opt_SingleSidedLower)
        ->isChecked();
}

bool ToleranceOffsetLimitsPanel::symmetric() const {
    return chk_Symmetry->isChecked();
}

void ToleranceOffsetLimitsPanel::setSymmetryChecked(bool on) {
    chk_Symmetry->setChecked(on);
}

void ToleranceOffsetLimitsPanel::setSymmetryEnabled(bool on) {
    chk_Symmetry->setEnabled(on);
}

void ToleranceOffsetLimitsPanel::checkCombination(int index) {
    opt_SpecCombo[index]->setChecked(true);
}

void ToleranceOffsetLimitsPanel::setCombinationEnabled(bool on) {
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(on);
}

void ToleranceOffsetLimitsPanel::setCombinationButtonEnabled(bool on) {
    cmd_SpecCombo->setEnabled(on);
}

void ToleranceOffsetLimitsPanel::selectCombination(int index) {
    if (opt_SpecCombo[index]->isChecked())
        return;
    opt_SpecCombo[index]->setChecked(true);
    specComboClicked(index);
}

void ToleranceOffsetLimitsPanel::setTolDisplayCaptions(bool twoSided) {
    opt_TolDisplay[0]->setText(twoSided ? QStringLiteral("Show Limits")
                                        : QStringLiteral("Show Limit"));
    opt_TolDisplay[1]->setText(twoSided ? QStringLiteral("Show Tolerances")
                                        : QStringLiteral("Show Tolerance"));
}

void ToleranceOffsetLimitsPanel::checkTolDisplay(int index) {
    opt_TolDisplay[index]->setChecked(true);
}

bool ToleranceOffsetLimitsPanel::tolDisplayChecked(int index) const {
    return opt_TolDisplay[index]->isChecked();
}

void ToleranceOffsetLimitsPanel::setTolDisplayShown(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txt_PctInTail[0], txt_PctInTail[1],
                                                      txt_Offset[0], txt_Offset[1],
                                                      opt_TolDisplay[0], opt_TolDisplay[1]})
        w->setVisible(on);
}

std::array<int, 3> ToleranceOffsetLimitsPanel::percentUnitsIndexes() const {
    auto index = [](const std::array<QRadioButton*, 2>& pair) {
        return pair[0]->isChecked() ? 0 : pair[1]->isChecked() ? 1 : -1;
    };
    return {index(opt_ReadingPct), index(opt_ScalePct), index(opt_RangePct)};
}

void ToleranceOffsetLimitsPanel::restorePercentUnits(const std::array<int, 3>& indexes) {
    ParameterRecord& t = p_.parameter;
    // The units of the parts come back with the parts themselves; the boxes
    // are written from them afterwards, so nothing is converted here.
    QString* units[] = {&t.PctOfReadingUnits, &t.PctOfScaleUnits, &t.PctOfRangeUnits};
    std::array<QRadioButton*, 2>* pairs[] = {&opt_ReadingPct, &opt_ScalePct, &opt_RangePct};
    for (int i = 0; i < 3; ++i) {
        if (indexes[i] < 0)
            continue;
        *units[i] = indexes[i] == 1 ? QStringLiteral("ppm") : QStringLiteral("pct");
        (*pairs[i])[indexes[i]]->setChecked(true);
    }
}

void ToleranceOffsetLimitsPanel::showPercentUnits() {
    const ParameterRecord& t = p_.parameter;
    opt_ReadingPct[t.PctOfReadingUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
    opt_RangePct[t.PctOfRangeUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
    opt_ScalePct[t.PctOfScaleUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
}

void ToleranceOffsetLimitsPanel::finishLayout(const QFont& captionFont) {
    // The %/ppm frames: the options one and a fifth text lines high, in the
    // frames' text size.
    const int textSize = captionFont.pointSize();
    const int textHeight = QFontMetrics(captionFont).height();
    for (QWidget* p : pctPanels) {
        QFont f = p->font();
        if (textSize > 0)
            f.setPointSize(textSize);
        p->setFont(f);
    }
    for (auto* pair : {&opt_ReadingPct, &opt_ScalePct, &opt_RangePct})
        for (QRadioButton* o : *pair) {
            QFont f = o->font();
            if (textSize > 0)
                f.setPointSize(textSize);
            o->setFont(f);
            o->setFixedHeight(static_cast<int>(1.2 * textHeight));
        }
    Panel3D6Caption->setText(QStringLiteral("of Nominal\nor Reading"));
}

// ---- the limits and the parts ----

void ToleranceOffsetLimitsPanel::arrangeSpecCombination() {
    const bool entered = state_.specCombination == kEnteredCombination;
    cmd_SpecCombo->setEnabled(entered);
    FixedOffsetlabel->setEnabled(!entered);
    showPhysicalLimitBox();
    for (QWidget* p : pctPanels)
        p->setEnabled(!entered);
}

LimitFormatInputs ToleranceOffsetLimitsPanel::limitBoxes(LimitSide side) const {
    const ParameterRecord& t = p_.parameter;
    LimitFormatInputs in;
    in.nominalText = queries_.nominalText();
    in.rangeText = formatNumber(t.UpperRangeLimit, t.RangeLimitFormat);
    in.fullScaleText = formatNumber(t.FullScale, t.FullScaleFormat);
    in.nominalDisplay = !queries_.toleranceDisplay();
    in.fixedInNominalUnits = in.nominalDisplay;
    in.unitDigitOffset = t.UnitDigitOffset;
    in.lowerSide = side == LimitSide::Lower;
    // A single-sided specification has its parts in the upper row; the lower
    // side of a single-sided upper one has none.
    in.noParts = in.lowerSide && t.SingleSidedUpper;
    const bool lowerRow = in.lowerSide && t.TwoSided;
    in.fixed = (lowerRow ? txt_LowerFixed : txt_UpperFixed)->text();
    in.reading = (lowerRow ? txt_LowerPctReading : txt_UpperPctReading)->text();
    in.range = (lowerRow ? txt_LowerPctRange : txt_UpperPctRange)->text();
    in.scale = (lowerRow ? txt_LowerPctScale : txt_UpperPctScale)->text();
    in.readingPpm = t.PctOfReadingUnits == QLatin1String("ppm");
    in.rangePpm = t.PctOfRangeUnits == QLatin1String("ppm");
    in.scalePpm = t.PctOfScaleUnits == QLatin1String("ppm");
    return in;
}

void ToleranceOffsetLimitsPanel::setLimitBoxText(int box, const QString& text) {
    if (box < 0)
        return;
    txt_Offset[box]->setText(text);
    const ParameterRecord& t = p_.parameter;
    if (t.TwoSided && t.LowerToleranceOffset < 0 && t.UpperToleranceOffset > 0)
        emit plotDecimalsShown(std::max(ControlDecimalPlaces(txt_Offset[0]->text()),
                                 ControlDecimalPlaces(txt_Offset[1]->text())));
    else if (!t.TwoSided)
        emit plotDecimalsShown(ControlDecimalPlaces(txt_Offset[0]->text()));
}

void ToleranceOffsetLimitsPanel::computeLimit(LimitSide side) {
    ParameterRecord& t = p_.parameter;
    const QString text = ComputeToleranceLimit(p_.nominalDecimals, t, side, state_.specCombination,
                                               queries_.toleranceDisplay(), limitBoxes(side));
    setLimitBoxText(LimitBoxOf(t, side), text);
}

void ToleranceOffsetLimitsPanel::computeLimitsOfSidedness() {
    const ParameterRecord& t = p_.parameter;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
}

void ToleranceOffsetLimitsPanel::showPhysicalLimitBox() {
    const ParameterRecord& t = p_.parameter;
    const bool entered = state_.specCombination == kEnteredCombination;
    const bool biasData = t.BiasDataMode;
    const bool logNormal = t.Distribution == QLatin1String("LogNormal") ||
                           t.LimitDistribution == QLatin1String("LogNormal");
    const bool two = t.TwoSided;
    for (QLineEdit* e : {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale})
        e->setVisible(!biasData && !entered);
    for (QLineEdit* e : {txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale})
        e->setVisible(!biasData && !entered && two);
    txt_LowerFixed->setVisible(!biasData && (entered || !two ? logNormal : true));
    // A single side's frame of the physical limit goes with its box.
    pnl[4]->setVisible(two || txt_LowerFixed->isVisibleTo(pnl[4]));
    for (int f : {6, 8, 10})
        pnl[f]->setVisible(two);
    pnl[12]->setVisible(two);
    LowerOffsetBox->setVisible(two);
    if (!two) {
        // The box takes the physical limit now, whatever symmetry left it
        // disabled on the two sides.
        if (logNormal)
            txt_LowerFixed->setEnabled(true);
        LowerLimitLabel->setText(physicalLimitLabelText());
        LowerLimitLabel->setVisible(logNormal);
        LowerLimitLabel->setEnabled(logNormal);
    }
}

QString ToleranceOffsetLimitsPanel::physicalLimitLabelText() const {
    return p_.screenScaleX < 1 || p_.screenScaleY < 1 ? QStringLiteral("Phys Limit")
                                                      : QStringLiteral("Physical Limit");
}

void ToleranceOffsetLimitsPanel::fillSpecificationParts() {
    ParameterRecord& t = p_.parameter;
    auto fixedText = [&t](double v, const QString& f) {
        return v > 0 ? FixedPartText(t, v, f) : QString();
    };
    if (t.TwoSided) {
        txt_UpperFixed->setText(fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat));
        txt_LowerFixed->setText(fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat));
        showPercentParts(true, true);
        showPercentParts(false, false);
        LowerLimitLabel->setText(QStringLiteral("Lower Limit"));
        LowerLimitLabel->setVisible(true);
        LowerLimitLabel->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{txt_LowerFixed, txt_LowerPctReading,
                                                          txt_LowerPctScale, LowerOffsetBox})
            w->setEnabled(true);
        pnl[12]->setVisible(true);
        const bool uShaped = t.LimitDistribution == QLatin1String("U-Shaped");
        if (!uShaped) {
            chk_Symmetry->setEnabled(true);
            if (t.SymmetricSpecs) {
                editing_.settingSymmetry = true;
                chk_Symmetry->setChecked(true);
                editing_.settingSymmetry = false;
                symmetryClicked();
            }
        } else {
            editing_.settingSymmetry = true;
            chk_Symmetry->setChecked(true);
            editing_.settingSymmetry = false;
            chk_Symmetry->setEnabled(false);
        }
    } else if (t.SingleSidedUpper || t.SingleSidedLower) {
        const bool upperSide = !t.SingleSidedLower;
        setUpperRowFixed(upperSide);
        showPercentParts(upperSide, true);
        txt_LowerFixed->clear();
        if (t.LimitDistribution == QLatin1String("LogNormal"))
            txt_LowerFixed->setText(
                ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits));
        if (upperSide)
            LowerLimitLabel->setVisible(true);
        showPhysicalLimitBox();
        computeLimit(upperSide ? LimitSide::Upper : LimitSide::Lower);
    }
}

void ToleranceOffsetLimitsPanel::showPercentParts(bool upperSide, bool upperRow) {
    const ParameterRecord& t = p_.parameter;
    const bool up = upperSide;
    (upperRow ? txt_UpperPctReading : txt_LowerPctReading)
        ->setText(percentBoxText(up ? t.UpperPctOfReading : t.LowerPctOfReading,
                                 up ? t.UpperPctOfReadingFormat : t.LowerPctOfReadingFormat,
                                 t.PctOfReadingUnits));
    (upperRow ? txt_UpperPctScale : txt_LowerPctScale)
        ->setText(percentBoxText(up ? t.UpperPctOfScale : t.LowerPctOfScale,
                                 up ? t.UpperPctOfScaleFormat : t.LowerPctOfScaleFormat,
                                 t.PctOfScaleUnits));
    (upperRow ? txt_UpperPctRange : txt_LowerPctRange)
        ->setText(percentBoxText(up ? t.UpperPctOfRange : t.LowerPctOfRange,
                                 up ? t.UpperPctOfRangeFormat : t.LowerPctOfRangeFormat,
                                 t.PctOfRangeUnits));
}

void ToleranceOffsetLimitsPanel::setUpperRowFixed(bool upperSide) {
    const ParameterRecord& t = p_.parameter;
    const double v = upperSide ? t.UpperFixedOffset : t.LowerFixedOffset;
    const QString& f = upperSide ? t.UpperFixedOffsetFormat : t.LowerFixedOffsetFormat;
    txt_UpperFixed->setText(v > 0 ? FixedPartText(t, v, f) : QString());
}

bool ToleranceOffsetLimitsPanel::entryKey(QLineEdit* box, const QKeyEvent& keyEvent) {
    ParameterRecord& t = p_.parameter;
    const int key = keyEvent.key();
    const bool tail = box == txt_PctInTail[0] || box == txt_PctInTail[1];
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (tail) {
            // Enter counts as an edit of a tail; leaving the box commits it.
            p_.userEdited = true;
            t.PctInTailEntered = false;
            return true;
        }
        TakeTypedEntry(box, t, p_.userEdited, editing_, [this, box] { commitPart(box); });
        editing_.entryTextAtFocus = box->text();
        return true;
    }
    if (key == Qt::Key_Escape) {
        box->setText(editing_.entryTextAtFocus);
        return true;
    }
    // Tab, the arrows and the like type nothing.
    if (!KeyEditsText(keyEvent))
        return false;
    p_.userEdited = true;
    if (box == txt_LowerFixed && !t.TwoSided)
        t.PhysicalLimitEntered = true;
    else if (tail)
        t.PctInTailEntered = false;
    return false;
}

void ToleranceOffsetLimitsPanel::commitPart(QLineEdit* box) {
    ParameterRecord& t = p_.parameter;
    // A text that is no number is refused; nothing is stored.
    const TypedNumber typed = ReadTypedNumber(box->text());
    if (!typed.isNumber()) {
        MsgBox(TypedNumberRefusal(box->text()), MsgButtons::OK, MsgIcon::Exclamation,
               kTypedNumberRefusalTitle);
        box->setText(editing_.entryTextAtFocus);
        p_.userEdited = false;
        return;
    }
    if (box == txt_LowerFixed && !t.TwoSided) {
        commitPhysicalLimit(box);
        return;
    }
    if (typed.value < 0) {
        MsgBox(kNegativeEntryText, MsgButtons::OK, MsgIcon::None, QStringLiteral("Velmoran"));
        box->setText(editing_.entryTextAtFocus);
    }
    p_.userEdited = false;
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;

    struct BoxPart {
        QLineEdit* box;
        SpecPart part;
        SpecRow row;
    };
    const BoxPart map[] = {
        {txt_UpperFixed, SpecPart::Fixed, SpecRow::Upper},
        {txt_LowerFixed, SpecPart::Fixed, SpecRow::Lower},
        {txt_UpperPctReading, SpecPart::Reading, SpecRow::Upper},
        {txt_LowerPctReading, SpecPart::Reading, SpecRow::Lower},
        {txt_UpperPctRange, SpecPart::Range, SpecRow::Upper},
        {txt_LowerPctRange, SpecPart::Range, SpecRow::Lower},
        {txt_UpperPctScale, SpecPart::Scale, SpecRow::Upper},
        {txt_LowerPctScale, SpecPart::Scale, SpecRow::Lower},
    };
    const BoxPart* bp = nullptr;
    for (const BoxPart& m : map)
        if (m.box == box)
            bp = &m;
    if (!bp)
        return;
    if (bp->part == SpecPart::Fixed || bp->row == SpecRow::Lower)
        p_.recomputeNeeded = true;

    // What the entries were, for a limit the computation refuses.
    const ParameterRecord before = t;
    const SpecEntryResult r =
        CommitSpecEntry(t, bp->part, bp->row, box->text(), queries_.toleranceDisplay());
    if (bp->part == SpecPart::Fixed && t.UpperFixedOffset == 0 && bp->row == SpecRow::Upper &&
        !t.SingleSidedLower)
        t.UpperFixedOffsetFormat = QStringLiteral("#,##0");
    if (r.computeUpper)
        computeLimit(LimitSide::Upper);
    if (r.computeLower && !r.mirrorToLower)
        computeLimit(LimitSide::Lower);
    if (r.mirrorToLower) {
        QLineEdit* lower = map[(bp - map) + 1].box;
        lower->setText(box->text());
        computeLimit(LimitSide::Lower);
        if (bp->part == SpecPart::Reading)
            state_.lastLowerPctOfReading = t.LowerPctOfReading;
        else if (bp->part == SpecPart::Range)
            state_.lastLowerPctOfRange = t.LowerPctOfRange;
        else if (bp->part == SpecPart::Scale)
            state_.lastLowerPctOfScale = t.LowerPctOfScale;
    }
    if (bp->part != SpecPart::Fixed && bp->row == SpecRow::Upper) {
        const bool lower = t.SingleSidedLower;
        double* last = nullptr;
        double stored = 0;
        switch (bp->part) {
            case SpecPart::Reading:
                last = lower ? &state_.lastLowerPctOfReading : &state_.lastUpperPctOfReading;
                stored = lower ? t.LowerPctOfReading : t.UpperPctOfReading;
                break;
            case SpecPart::Range:
                last = lower ? &state_.lastLowerPctOfRange : &state_.lastUpperPctOfRange;
                stored = lower ? t.LowerPctOfRange : t.UpperPctOfRange;
                break;
            default:
                last = lower ? &state_.lastLowerPctOfScale : &state_.lastUpperPctOfScale;
                stored = lower ? t.LowerPctOfScale : t.UpperPctOfScale;
                break;
        }
        if (stored == *last)
            return;
        *last = stored;
    }
    p_.errorFlag = false;
    p_.worksheetChanged = true;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    // Limits all emptied, or a pair with one side still 0, are no refusal:
    // the worksheet just has no limits yet.
    const bool noLimits = t.TwoSided ? t.UpperToleranceOffset == 0 || t.LowerToleranceOffset == 0
                          : t.SingleSidedLower ? t.LowerToleranceOffset == 0
                                               : t.UpperToleranceOffset == 0;
    if (state_.computationRefused && !refusingEntry_ && !noLimits) {
        // The computation told why it found no distribution; the entry is
        // refused and the limits it replaced are computed and stored again.
        refusingEntry_ = true;
        t = before;
        box->setText(editing_.entryTextAtFocus);
        if (r.mirrorToLower)
            map[(bp - map) + 1].box->setText(editing_.entryTextAtFocus);
        computeLimit(LimitSide::Upper);
        computeLimit(LimitSide::Lower);
        p_.errorFlag = false;
        emit recomputeNeeded();
        refusingEntry_ = false;
    }
    if (box == txt_UpperPctReading)
        editing_.settingSymmetry = false;
}

void ToleranceOffsetLimitsPanel::commitPhysicalLimit(QLineEdit* box) {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    state_.biasOutdated = p_.toleranceDataChanged = p_.analysisChanged = true;
    p_.recomputeNeeded = true;
    const ShownNumber n = ReadShownNumber(box->text());
    t.PhysicalLimit = n.value;
    t.PhysicalLimitFormat = n.format;
    t.PhysicalLimitEntered = !box->text().trimmed().isEmpty();
    if (t.PhysicalLimitEntered && t.LimitDistribution == QLatin1String("Normal"))
        t.LimitDistribution = QStringLiteral("LogNormal");
    else if (!t.PhysicalLimitEntered && t.LimitDistribution == QLatin1String("LogNormal"))
        t.LimitDistribution = QStringLiteral("Normal");
    if (t.PhysicalLimitEntered)
        box->setText(formatNumber(t.PhysicalLimit, t.PhysicalLimitFormat) + QLatin1Char(' ') +
                     t.NominalUnits);
    p_.errorFlag = false;
    p_.worksheetChanged = true;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
    if (p_.errorFlag && !physicalLimitRetry_) {
        physicalLimitRetry_ = true;
        if (t.PctInTolerance > 0) {
            box->setText(editing_.entryTextAtFocus);
            p_.userEdited = true;
            commitPhysicalLimit(box);
        }
    }
    physicalLimitRetry_ = false;
}

void ToleranceOffsetLimitsPanel::percentUnitsClicked(int part, int index) {
    ParameterRecord& t = p_.parameter;
    if (editing_.committing || editing_.fillingControls || editing_.busy || t.BiasDataMode)
        return;
    QString* units[] = {&t.PctOfReadingUnits, &t.PctOfRangeUnits, &t.PctOfScaleUnits};
    const QString newUnits = index == 1 ? QStringLiteral("ppm") : QStringLiteral("pct");
    if (*units[part] == newUnits || (index == 0 && units[part]->isEmpty()))
        return;
    *units[part] = newUnits;
    QLineEdit* upper[] = {txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale};
    QLineEdit* lower[] = {txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale};
    auto convert = [&](QLineEdit* box) {
        const ShownNumber n = ReadShownNumber(box->text());
        const double v = index == 1 ? n.value * 10000 : n.value / 10000;
        const QString f = DecimalFormat(index == 1 ? n.decimals - 4 : n.decimals + 4);
        if (part == 0 && !(v > 0))
            box->clear();
        else
            box->setText(formatNumber(v, f));
    };
    convert(upper[part]);
    if (t.TwoSided)
        convert(lower[part]);
    p_.userEdited = true;
    editing_.entryTextAtFocus = upper[part]->text();
    commitPart(upper[part]);
    if (t.TwoSided) {
        if (t.SymmetricSpecs) {
            lower[part]->setText(upper[part]->text());
        } else {
            p_.userEdited = true;
            editing_.entryTextAtFocus = lower[part]->text();
            commitPart(lower[part]);
        }
    }
}

void ToleranceOffsetLimitsPanel::specComboClicked(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.busy)
        return;
    ParameterRecord& t = p_.parameter;
    p_.records.parameter(state_.side()).SpecOption = static_cast<qint16>(index);
    state_.specCombination = index;
    t.SpecOption = static_cast<qint16>(index);
    chk_Symmetry->setEnabled(false);
    p_.userEdited = true;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
    arrangeSpecCombination();
    if (index != kEnteredCombination && t.TwoSided) {
        if (t.LimitDistribution == QLatin1String("U-Shaped")) {
            editing_.settingSymmetry = true;
            chk_Symmetry->setChecked(true);
            editing_.settingSymmetry = false;
        } else {
            chk_Symmetry->setEnabled(true);
        }
    }
    p_.recomputeNeeded = state_.biasOutdated = p_.toleranceDataChanged = true;
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.worksheetChanged = false;
}

void ToleranceOffsetLimitsPanel::symmetryClicked() {
    if (editing_.committing || editing_.settingSymmetry || editing_.busy)
        return;
    ParameterRecord& t = p_.parameter;
    t.SymmetricSpecs = chk_Symmetry->isChecked();
    state_.biasOutdated = true;
    QLineEdit* upper[] = {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange,
                          txt_UpperPctScale};
    QLineEdit* lower[] = {txt_LowerFixed, txt_LowerPctReading, txt_LowerPctRange,
                          txt_LowerPctScale};
    if (!t.BiasDataMode && !t.BiasDataOption)
        for (QLineEdit* e : lower)
            e->setEnabled(true);
    if (t.SymmetricSpecs) {
        for (int i = 0; i < 4; ++i) {
            lower[i]->setText(upper[i]->text());
            lower[i]->setEnabled(false);
        }
        t.LowerFixedOffset = t.UpperFixedOffset;
        t.LowerFixedOffsetFormat = t.UpperFixedOffsetFormat;
        t.LowerPctOfReading = t.UpperPctOfReading;
        t.LowerPctOfReadingFormat = t.UpperPctOfReadingFormat;
        t.LowerPctOfRange = t.UpperPctOfRange;
        t.LowerPctOfRangeFormat = t.UpperPctOfRangeFormat;
        t.LowerPctOfScale = t.UpperPctOfScale;
        t.LowerPctOfScaleFormat = t.UpperPctOfScaleFormat;
        // The lower parts are these now, also when the two sides come back.
        state_.lastLowerPctOfReading = t.LowerPctOfReading;
        state_.lastLowerPctOfRange = t.LowerPctOfRange;
        state_.lastLowerPctOfScale = t.LowerPctOfScale;
    }
    computeLimit(LimitSide::Upper);
    computeLimit(LimitSide::Lower);
    if (!editing_.fillingControls) {
        p_.errorFlag = false;
        emit recomputeNeeded();
    }
    state_.symmetry = t.SymmetricSpecs;
    rememberedSymmetry_ = t.SymmetricSpecs;
}

void ToleranceOffsetLimitsPanel::tolDisplayClicked(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.busy)
        return;
    ParameterRecord& t = p_.parameter;
    const bool offsets = index == 0;
    if (t.TolDisplay == offsets)
        return;
    t.TolDisplay = offsets;
    if (state_.isSubject())
        p_.records.SUParameter.TolDisplay = offsets;
    else if (state_.isMeasuring())
        p_.records.MTEParameter.TolDisplay = offsets;
    p_.errorFlag = false;
    emit recomputeNeeded();
    p_.userEdited = false;
}

// ---- the tails ----

void ToleranceOffsetLimitsPanel::showTailPercentages() {
    const TailBoxTexts r =
        ShowTailPercentages(p_.errorFlag, p_.parameter, queries_.pctInToleranceText());
    if (r.box0)
        txt_PctInTail[0]->setText(*r.box0);
    txt_PctInTail[1]->setText(r.box1);
}

void ToleranceOffsetLimitsPanel::fitTails() {
    ParameterRecord& t = p_.parameter;
    for (double tail : t.PctInTail)
        if (!(tail >= 0 && tail < 100))
            return;
    p_.errorFlag = false;
    double lower = -t.LowerToleranceOffset;
    const DistributionFromTails fit =
        SolveDistributionFromTails(t, p_.distributionHalfWidth, lower, t.UpperToleranceOffset,
                                   t.PctInTail[0] / 100, t.PctInTail[1] / 100);
    p_.errorFlag = fit.failed;
    ShowRefusals(fit.refusals);
    if (p_.errorFlag)
        return;
    emit biasFitNeeded();
}

void ToleranceOffsetLimitsPanel::applyTailPercentages() {
    ParameterRecord& t = p_.parameter;
    p_.userEdited = false;
    const auto r =
        PctInToleranceFromTailBoxes(t, {txt_PctInTail[0]->text(), txt_PctInTail[1]->text()});
    if (!r)
        return;
    t.PctInTolerance = r->value;
    t.PctInToleranceFormat = r->format;
    emit pctInToleranceShown(formatNumber(r->value, r->format));
    auto commit = [this] {
        p_.userEdited = state_.commitTailChanges;
        emit pctInToleranceCommitNeeded();
    };
    // A committed % in-tolerance drops the bias; the tail commit fits it
    // again afterwards, so the fit here serves the other callers.
    const bool fitHere = !editing_.fillingControls && !state_.commitTailChanges;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        if (!r->fitBias) {
            emit includeBiasEnableNeeded();
            commit();
            return;
        }
        if (r->waitForTails)
            return;
        if (fitHere)
            fitTails();
        commit();
        return;
    }
    if (t.ToleranceCategory == QLatin1String("SingleSidedUpper") && fitHere)
        fitTails();
    commit();
}

void ToleranceOffsetLimitsPanel::pctInTailLostFocus(int index) {
    ParameterRecord& t = p_.parameter;
    QLineEdit* box = txt_PctInTail[index];
    if (RefuseNonNumberEntry(box, p_.parameter, p_.userEdited, editing_))
        return;
    p_.userEdited = false;
    int slot = 0;
    bool fit = true;
    if (!t.PctInTailEntered) {
        state_.commitTailChanges = true;
        slot = WorksheetTailSlot(t, index);
        t.PctInTail[slot] = BiasBoxValue(box);
        t.PctInTailFormat[slot] = FormatLike(box->text());
        p_.entryFlags[state_.parameterIndex != 0 ? 1 : 0] = 0;
        // Equal tails on symmetric limits leave the distribution unbiased.
        if (t.TwoSided && t.Distribution != QLatin1String("LogNormal") &&
            t.PctInTail[0] == t.PctInTail[1] &&
            NearlyEqual(-t.LowerToleranceOffset, t.UpperToleranceOffset))
            fit = false;
        applyTailPercentages();
        // A refused % in-tolerance refuses the tail; nothing more is fitted.
        if (p_.errorFlag)
            return;
        if (t.TwoSided) {
            if (state_.lastPctInTail != t.PctInTail)
                state_.lastPctInTail = t.PctInTail;
        } else if (state_.lastPctInTail[slot] != t.PctInTail[slot]) {
            state_.lastPctInTail[slot] = t.PctInTail[slot];
        }
    }
    if (state_.isSubject() || state_.isMeasuring()) {
        ParameterRecord& p = p_.records.parameter(state_.side());
        p.PctInTail[slot] = t.PctInTail[slot];
        p.PctInTailFormat[slot] = t.PctInTailFormat[slot];
    }
    if (!editing_.fillingControls && fit)
        fitTails();
    if (t.Distribution == QLatin1String("LogNormal")) {
        emit includeBiasRefitNeeded();
    }
}
