/*
 * Builds the tab where the error limits, distribution, confidence level and coverage factor of a
 * source are entered, and keeps the record d in step with the boxes. A key press sets UserEdited
 * or CoverageFactorTyped, the box's change handler then stores the value, recomputes what depends
 * on it and emits uncertaintyInputsChanged. Confidence level and coverage factor are a pair:
 * d.CoverageFactorEntered tells which one was typed, and the other is derived from it. Writes by
 * the program are kept apart from typing by FlagScope on SuppressEvents or by a cleared
 * UserEdited. The distribution list follows the text of txt_DegFreedom, so that box must be
 * written before the list is filled.
 */
#include "worksheets/errorsource/TypeBLimitsPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/ErrorSourceComputation.h"
#include "core/TemplateIdentification.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "data/ui/UnitsSelection.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/EntryHelpers.h"
#include "ui/WindowHelpers.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/TypeBEntry.h"

namespace {

constexpr int kEnter = 13;

bool isDigitKey(int key) {
    return (key >= '0' && key <= '9') || (key >= 96 && key <= 105);
}

double number(const QLineEdit* box) {
    return ControlNumber(box->text());
}

// A stored value in its format, or nothing for 0.
QString nonZero(double value, const QString& format) {
    return value == 0.0 ? QString() : formatNumber(value, format);
}

}  // namespace

// Creates the widgets first and connects the signals last, so no handler runs while the boxes are
// still being made.
TypeBLimitsPanel::TypeBLimitsPanel(ErrorSourceEditing& editing, const ErrorSourceFlags& flags,
                                   QString& limitDistribution,
                                   std::function<bool(DofCalcExchange&)> runCalculator,
                                   const ReferenceValuesPanel& references, QWidget* parent)
    : QWidget(parent),
      ErrorSourceTabState(editing, flags),
      limitDistribution_(limitDistribution),
      runCalculator_(std::move(runCalculator)),
      references_(references) {
    auto* l = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;

    auto* unc = new QGroupBox(QStringLiteral("Standard Uncertainty"), this);
    unc->setObjectName(QStringLiteral("frm_Uncertainty"));
    auto* ug = new QGridLayout(unc);
    cbo_Distribution = new QComboBox(unc);
    cbo_Distribution->setObjectName(QStringLiteral("cbo_Distribution"));
    ConfidenceLevelBox = namedLineEdit(unc, QStringLiteral("ConfidenceLevelBox"));
    txt_CoverageFactor = namedLineEdit(unc, QStringLiteral("txt_CoverageFactor"));
    BiasUncertaintyBox = namedLineEdit(unc, QStringLiteral("BiasUncertaintyBox"));
    shownUncertainty_ = new ShownText(BiasUncertaintyBox);
    BiasUncertaintyBox->setReadOnly(true);
    txt_DegFreedom = namedLineEdit(unc, QStringLiteral("txt_DegFreedom"));
    cmd_DegFreedom = new QPushButton(QStringLiteral("    Degrees of Freedom"), unc);
    cmd_DegFreedom->setObjectName(QStringLiteral("cmd_DegFreedom"));
    connect(cmd_DegFreedom, &QPushButton::clicked, this, [this] { cmd_DegFreedom_Click(); });
    acceptNumbersOnly(ConfidenceLevelBox);
    acceptNumbersOnly(txt_CoverageFactor);
    SetWindowStyle(txt_DegFreedom);
    ug->addWidget(captionLabel(unc, QStringLiteral("Error Distribution")), 0, 0);
    ug->addWidget(cbo_Distribution, 0, 1);
    ug->addWidget(captionLabel(unc, QStringLiteral("Confidence\nLevel")), 1, 0);
    ug->addWidget(ConfidenceLevelBox, 1, 1);
    ug->addWidget(captionLabel(unc, QStringLiteral("Coverage\nFactor")), 2, 0);
    ug->addWidget(txt_CoverageFactor, 2, 1);
    ug->addWidget(captionLabel(unc, QStringLiteral("Standard Uncertainty")), 3, 0);
    ug->addWidget(BiasUncertaintyBox, 3, 1);
    ug->addWidget(cmd_DegFreedom, 4, 0);
    ug->addWidget(txt_DegFreedom, 4, 1);
    upper->addWidget(unc, 1);

    auto* combination = new QGroupBox(QStringLiteral("Spec Combination"), this);
    combination->setObjectName(QStringLiteral("frm_SpecCombo"));
    auto* sl = new QVBoxLayout(combination);
    opt_SpecCombo[0] = new QRadioButton(QStringLiteral("Linear"), combination);
    opt_SpecCombo[1] = new QRadioButton(QStringLiteral("RSS"), combination);
    for (int i = 0; i < 2; ++i) {
        opt_SpecCombo[i]->setObjectName(indexedName("opt_SpecCombo", i));
        sl->addWidget(opt_SpecCombo[i]);
    }
    sl->addStretch();
    upper->addWidget(combination);
    l->addLayout(upper);

    auto* limits = new QGroupBox(
        QStringLiteral("\u00B1 Error Containment Limits (Expanded Uncertainty)"), this);
    limits->setObjectName(QStringLiteral("frm_Limits"));
    auto* lg = new QGridLayout(limits);
    FixedBox = namedLineEdit(limits, QStringLiteral("FixedBox"));
    const char* pctNames[] = {"PctNominalBox", "PctRef1Box", "PctRef2Box", "txt_PctSampleMean"};
    for (int k = 0; k < 4; ++k)
        pct_[k] = namedLineEdit(limits, QString::fromLatin1(pctNames[k]));
    // Puts the fixed limit and the four percentage terms in one row, so term c is pct_[c - 1] for
    // c > 0, and labels[] must keep the same order.
    const std::array<QLineEdit*, 5> terms{FixedBox, pct_[0], pct_[1], pct_[2], pct_[3]};
    const char* labels[] = {"Fixed Limit", "of Nominal", "of Ref 1", "of Ref 2", "of Ref 3"};
    const char* options[] = {"NominalOptionButton", "Ref1OptionButton", "Ref2OptionButton",
                             "opt_SampleMean"};
    // Term c sits in grid column 2c and the sign after it in 2c + 1: "of Nominal" (c = 1) is in
    // column 2 and its sign in column 3. The last term has no sign after it.
    for (int c = 0; c < 5; ++c) {
        acceptNumbersOnly(terms[c]);
        lg->addWidget(captionLabel(limits, QString::fromLatin1(labels[c])), 0, 2 * c);
        lg->addWidget(terms[c], 1, 2 * c);
        if (c < 4) {
            auto* plus = captionLabel(limits, QStringLiteral("+"));
            plus->setObjectName(indexedName("Lbl_SpecComboSymbol", c + 1));
            specComboSymbols_[std::size_t(c)] = plus;
            lg->addWidget(plus, 1, 2 * c + 1);
        }
        if (c > 0) {
            // Qt makes radio buttons with the same parent exclude each other, so each %/ppm pair
            // gets a widget of its own. Placed straight in the group box, the eight buttons would
            // allow a single choice between them.
            auto* box = new QWidget(limits);
            auto* ol = new QHBoxLayout(box);
            ol->setContentsMargins(0, 0, 0, 0);
            for (int i = 0; i < 2; ++i) {
                auto*& b = percentOptions[c - 1][i];
                b = new QRadioButton(i == 0 ? QStringLiteral("%") : QStringLiteral("ppm"), box);
                b->setObjectName(indexedName(options[c - 1], i));
                ol->addWidget(b);
            }
            lg->addWidget(box, 2, 2 * c);
        }
    }
    ErrorLimitBox = resultPanel(limits, QStringLiteral("ErrorLimitBox"));
    lbl_LimitUnits = captionLabel(limits, QString());
    lbl_LimitUnits->setObjectName(QStringLiteral("lbl_LimitUnits"));
    lg->addWidget(captionLabel(limits, QStringLiteral("\u00B1 Limits")), 3, 0);
    lg->addWidget(ErrorLimitBox, 3, 2, 1, 4);
    lg->addWidget(lbl_LimitUnits, 3, 6);
    QToolButton* info = infoButton(limits, 4, this, [this](int i) { emit infoRequested(i); });
    lg->addWidget(info, 3, 8, Qt::AlignRight);
    l->addWidget(limits);
    l->addStretch();

    // The filter sees a key before the box does, so keyDown can set the flags that the textChanged
    // handler then reads.
    for (QLineEdit* box : {FixedBox, pct_[0], pct_[1], pct_[2], pct_[3], ConfidenceLevelBox,
                           txt_CoverageFactor, BiasUncertaintyBox, txt_DegFreedom})
        box->installEventFilter(this);
    connect(FixedBox, &QLineEdit::textChanged, this, [this] { FixedBox_Change(); });
    for (int k = 0; k < 4; ++k)
        connect(pct_[k], &QLineEdit::textChanged, this, [this, k] { PctBox_Change(k); });
    connect(ConfidenceLevelBox, &QLineEdit::textChanged, this,
            [this] { ConfidenceLevelBox_Change(); });
    connect(txt_CoverageFactor, &QLineEdit::textChanged, this,
            [this] { txt_CoverageFactor_Change(); });
    connect(txt_DegFreedom, &QLineEdit::textChanged, this, [this] { txt_DegFreedom_Change(); });
    // clicked is not emitted by setChecked, so showSource can set these buttons without running
    // the handlers. Code that wants the handler's effect has to call it, as usePercentUnits does.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 2; ++i)
            connect(percentOptions[k][i], &QRadioButton::clicked, this,
                    [this, k, i] { PercentOption_Click(k, i); });
    for (int i = 0; i < 2; ++i)
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this,
                [this, i] { opt_SpecCombo_Click(i); });
    // activated reports a choice by the user only; setCurrentIndex, clear and addItems do not emit
    // it.
    connect(cbo_Distribution, &QComboBox::activated, this, [this] { cbo_Distribution_Click(); });
}

QString TypeBLimitsPanel::errorLimitText() const {
    return ErrorLimitBox->text();
}

TypeBTexts TypeBLimitsPanel::texts() const {
    TypeBTexts t;
    t.fixed = FixedBox->text();
    for (int k = 0; k < 4; ++k) {
        t.percent[k] = pct_[k]->text();
        t.ppm[k] = percentOptions[k][1]->isChecked();
    }
    t.linearCombination = opt_SpecCombo[0]->isChecked();
    t.confidenceLevel = ConfidenceLevelBox->text();
    t.coverageFactor = txt_CoverageFactor->text();
    t.standardUncertainty = BiasUncertaintyBox->text();
    t.degreesOfFreedom = txt_DegFreedom->text();
    t.distribution = cbo_Distribution->currentText();
    t.errorLimit = ErrorLimitBox->text();
    return t;
}

// Shows the record in the boxes. The order matters: the limit is computed before the degrees of
// freedom that use it, their text is set before the list that reads it, and the distribution is
// settled before the factor or level is derived.
void TypeBLimitsPanel::showSource() {
    {
        FlagScope quiet(e_.SuppressEvents);
        // Any other value leaves both buttons as they are.
        if (d.SpecCombination == 0 || d.SpecCombination == 1)
            opt_SpecCombo[d.SpecCombination]->setChecked(true);
    }
    FixedBox->setText(nonZero(d.FixedLimit, d.FixedLimitFormat));
    for (int k = 0; k < 4; ++k)
        pct_[k]->setText(nonZero(d.PercentValues[k], d.PercentFormats[k]));
    UserEdited = false;
    {
        FlagScope quiet(e_.SuppressEvents);
        ConfidenceLevelBox->setText(nonZero(d.ConfidenceLevel, d.ConfidenceLevelFormat));
        for (int k = 0; k < 4; ++k)
            percentOptions[k][d.PercentUnits[k] == kPpm ? 1 : 0]->setChecked(true);
    }
    // Sets ErrorLimit, which the degrees-of-freedom text below takes as an argument.
    ComputeErrorLimit();

    const QString dofText =
        TypeBDegreesOfFreedomText(d.TypeBSampleSize, ErrorLimit, d.ConfidenceLevel);
    if (!isInfiniteStoredDegreesOfFreedom(d.TypeBSampleSize))
        d.TypeBSampleSizeFormat.clear();
    txt_DegFreedom->setText(dofText);

    // The name is trimmed for the exact match in selectDistribution. An empty name may already
    // have been filled in by fillDistributionList; with finite degrees of freedom it stays empty,
    // and bestDistribution chooses one.
    const QString wanted = d.DistributionName.trimmed();
    fillDistributionList();
    if (!wanted.isEmpty())
        d.DistributionName = wanted;
    if (d.DistributionName.trimmed().isEmpty())
        d.DistributionName = bestDistribution();
    else if (!selectDistribution(d.DistributionName))
        d.DistributionName = distribution::kNormal;

    // Stays in force to the end of the function, so that neither box of the pair treats these
    // writes as entries.
    FlagScope quiet(e_.SuppressEvents);
    // Shows the typed half of the pair first, since the computation that follows reads its text to
    // derive the other half.
    if (d.CoverageFactorEntered) {
        txt_CoverageFactor->setText(formatNumber(d.CoverageFactor, d.CoverageFactorFormat));
        CoverageFactorTyped = true;
        ComputeConfidenceLevel();
    } else {
        ConfidenceLevelBox->setText(formatNumber(d.ConfidenceLevel, d.ConfidenceLevelFormat));
        CoverageFactorTyped = false;
        ComputeCoverageFactor();
    }
}

void TypeBLimitsPanel::showStandardUncertainty(const QString& text) {
    if (text.isEmpty())
        BiasUncertaintyBox->clear();
    else
        shownUncertainty_->show(text);
}

void TypeBLimitsPanel::setLimitUnits(const QString& units) {
    lbl_LimitUnits->setText(units);
}

// Switches the first three percentage terms to % and leaves the fourth as it is. A term already in
// % is skipped and causes no signal.
void TypeBLimitsPanel::usePercentUnits() {
    for (int k = 0; k < 3; ++k) {
        if (!percentOptions[k][0]->isChecked()) {
            percentOptions[k][0]->setChecked(true);
            PercentOption_Click(k, 0);
        }
    }
}

// ---- computations ----

void TypeBLimitsPanel::ComputeErrorLimit() {
    // A term without a percentage adds 0 whatever its reference value (a
    // shown number always reads finite): its reference is not read, so that
    // a typed sample cell that moves the sample mean leaves the limit alone.
    auto term = [this](int k, bool ppm) {
        QString percent = pct_[k]->text();
        if (percent.isEmpty())
            return LimitTerm{std::move(percent), QString(), ppm};
        return LimitTerm{std::move(percent), references_.referenceText(k), ppm};
    };
    // Collects everything the limit depends on, so that it can be compared with the last run.
    // ErrorLimitNominal is the nominal found by the previous computation and goes into the next
    // one.
    LimitInputs in{
        FixedBox->text(),
        {term(0, d.PercentUnits[0] == kPpm), term(1, percentOptions[1][1]->isChecked()),
         term(2, percentOptions[2][1]->isChecked()), term(3, percentOptions[3][1]->isChecked())},
        d.UnitFactor,
        d.UnitsDecimalShift,
        d.SpecCombination,
        ErrorLimitNominal,
        references_.offsetUnits()};
    // The same entries give the same limit: a typed sample cell that leaves
    // the sample mean's text as it was computes and rewrites nothing here.
    if (limitInputs_ != in) {
        // The leading :: is needed: inside the class the plain name finds this member function,
        // which hides the free function.
        const ErrorLimitResult r =
            ::ComputeErrorLimit(in.fixed, in.terms, in.unitFactor, in.unitsDecimalShift,
                                in.specCombination, in.previousNominal);
        // Without a result the nominal and the limit go back to 0, so no later step works with the
        // numbers of an earlier entry.
        if (!r.computed) {
            ErrorLimitNominal = 0.0;
            ErrorLimit = 0.0;
            ErrorLimitBox->setText(kNotComputed);
        } else {
            ErrorLimitNominal = r.nominal;
            ErrorLimit = r.limit;
            ErrorLimitFormat = r.format;
            ErrorLimitBox->setText(QStringLiteral("  ") +
                                   formatNumber(ErrorLimit, ErrorLimitFormat) + QLatin1Char(' ') +
                                   in.units);
        }
        // Combination 0 shows "+", 1 shows "±", and 2 shows "+" greyed out.
        for (QLabel* sign : specComboSymbols_) {
            if (!sign)
                continue;
            if (d.SpecCombination == 0 || d.SpecCombination == 2)
                sign->setText(QStringLiteral("+"));
            else if (d.SpecCombination == 1)
                sign->setText(QStringLiteral("\u00B1"));
            sign->setEnabled(d.SpecCombination != 2);
        }
        // Moved only here because the limit's text above still reads in.units.
        limitInputs_ = std::move(in);
    }
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
}

// The record holds a sample size, one more than the degrees of freedom: 11 gives 10. The result 0
// stands for infinite.
double TypeBLimitsPanel::typeBDegreesOfFreedom() const {
    return isInfiniteStoredDegreesOfFreedom(d.TypeBSampleSize) ? 0.0 : d.TypeBSampleSize - 1.0;
}

// Derives the factor from the confidence level, writes it to the record and the box, and returns
// it. Returns 0 and touches nothing when the factor itself was typed; coverageFactorForUncertainty
// covers that case.
double TypeBLimitsPanel::ComputeCoverageFactor() {
    if (d.CoverageFactorEntered)
        return 0.0;
    // selectDistribution can leave the list with no selection. The name in the record then counts
    // instead of the list's empty text.
    const bool listed = cbo_Distribution->currentIndex() >= 0;
    // Taken before anything is changed, so it describes the state on entry. The factor's shown
    // text belongs to it because it helps to choose the decimals. Starting from an empty box, a
    // run that writes "1.96" is not kept, as "1.96" differs from the empty text; a second run that
    // starts from "1.96" and writes it again is kept, and the third is answered from it.
    CoverageInputs in{d.DistributionName,
                      listed ? cbo_Distribution->currentText() : QString(),
                      listed,
                      ConfidenceLevelBox->text(),
                      txt_CoverageFactor->text(),
                      d.TypeBSampleSize};
    // The same entries give the same factor, format and text: a typed sample
    // cell computes and rewrites nothing here.
    if (coverageShown_ && coverageShown_->in == in) {
        ErrorFlag = false;
        d.DistributionName = coverageShown_->name;
        d.CoverageFactor = coverageShown_->factor;
        // A result of 0 left the format alone when it was computed, so its repeat does too.
        if (coverageShown_->factor > 0.0)
            d.CoverageFactorFormat = coverageShown_->format;
        return coverageShown_->factor;
    }
    // Dropped at once, so a run that ends in a refusal or a changed text leaves no old result to
    // be reused.
    coverageShown_.reset();
    if (d.DistributionName.trimmed().isEmpty())
        d.DistributionName = bestDistribution();
    else if (listed)
        d.DistributionName = cbo_Distribution->currentText();
    const double c = ControlNumber(ConfidenceLevelBox->text());
    QString name = d.DistributionName;
    double k = 0.0;
    // A refusal is told again each time, and a name chosen here is chosen again.
    bool again = in.storedName.trimmed().isEmpty() || name.trimmed().isEmpty();
    // An empty, negative or too large level skips the computation. k stays 0 and the factor box is
    // emptied below.
    if (c > 0.0 && c <= 100.0) {
        // The level is passed as a fraction, 95 as 0.95. The name that comes back replaces the one
        // asked for, in the record as well.
        const DistributionValue factor = CoverageFactorForDistribution(
            limitDistribution_, c / 100.0, typeBDegreesOfFreedom(), name);
        if (factor.refusal) {
            ShowRefusal(*factor.refusal);
            again = true;
        }
        name = factor.name;
        k = factor.value;
    }
    ErrorFlag = false;
    // An infinite or undefined factor is treated like none, so it never reaches the box.
    if (!std::isfinite(k))
        k = 0.0;
    d.DistributionName = name;
    FlagScope quiet(e_.SuppressEvents);
    if (k > 0.0) {
        const int n = ControlDecimalPlaces(ConfidenceLevelBox->text());
        // The factor shown so far is the reference for the decimals; in an empty box the new
        // factor takes that part.
        const double shown = ControlNumber(txt_CoverageFactor->text());
        const double v = shown > 0.0 ? shown : k;
        d.CoverageFactor = k;
        d.CoverageFactorFormat =
            DecimalFormat(MatchingDecimalsVariant(v, c, static_cast<std::int16_t>(n)));
        txt_CoverageFactor->setText(formatNumber(k, d.CoverageFactorFormat));
    } else {
        d.CoverageFactor = 0.0;
        // Emptying the box is not an edit by the user, so the flag is lowered for the write and
        // then put back as it was.
        const bool edited = UserEdited;
        UserEdited = false;
        txt_CoverageFactor->setText(QString());
        UserEdited = edited;
    }
    // Kept once the box shows what its own text gives again.
    if (!again && txt_CoverageFactor->text() == in.shownText)
        coverageShown_ = CoverageShown{std::move(in), name, txt_CoverageFactor->text(),
                                       d.CoverageFactorFormat, k};
    return k;
}

// Derives the level from the factor box, the opposite direction to ComputeCoverageFactor. It reads
// the texts shown, so the factor and the degrees of freedom must be in their boxes before the
// call.
void TypeBLimitsPanel::ComputeConfidenceLevel() {
    const double k = ControlNumber(txt_CoverageFactor->text());
    // Without a distribution there is no law to apply, so level and box stay unchanged. While a
    // source is loading this happens silently.
    if (d.DistributionName.trimmed().isEmpty()) {
        if (!e_.Loading)
            MsgBox(QStringLiteral("Please select a Type B error distribution."), MsgButtons::OK,
                   MsgIcon::Exclamation, QStringLiteral("Distribution"));
        return;
    }
    const double dof = TypeBDegreesOfFreedomShownInfinite(txt_DegFreedom->text())
                           ? 0.0
                           : ControlNumber(txt_DegFreedom->text());
    const DerivedValue p = TypeBConfidenceFromCoverage(
        k, ControlDecimalPlaces(txt_CoverageFactor->text()), d.DistributionName, dof,
        ControlNumber(ConfidenceLevelBox->text()));
    // Unguarded, the writes below would run ConfidenceLevelBox_Change, which would treat the
    // derived level as an entry.
    FlagScope quiet(e_.SuppressEvents);
    // When no level can be derived, the record keeps its last one. The box is then emptied, except
    // for Uniform, where its text stays.
    if (p.value > 0.0) {
        d.ConfidenceLevel = p.value;
        d.ConfidenceLevelFormat = p.format;
        ConfidenceLevelBox->setText(formatNumber(p.value, p.format));
    } else if (d.DistributionName != distribution::kUniform) {
        ConfidenceLevelBox->setText(QString());
    }
}

// Returns the factor whichever half of the pair was typed, and refreshes the other half on the
// way.
double TypeBLimitsPanel::coverageFactorForUncertainty() {
    if (!d.CoverageFactorEntered)
        return ComputeCoverageFactor();
    const double k = ControlNumber(txt_CoverageFactor->text());
    ComputeConfidenceLevel();
    return k;
}

// ---- the distribution list ----

void TypeBLimitsPanel::fillDistributionList() {
    FlagScope quiet(e_.SuppressEvents);
    // Works from the texts of the boxes, not from the stored sample size, so callers write
    // txt_DegFreedom first.
    const DistributionList list =
        DistributionListFor(ControlNumber(txt_DegFreedom->text()), d.DistributionName,
                            ControlNumber(ConfidenceLevelBox->text()));
    cbo_Distribution->clear();
    cbo_Distribution->addItems(list.items);
    cbo_Distribution->setCurrentIndex(list.selected);
    // Changes the name only if it was empty and the degrees of freedom are infinite; otherwise the
    // same name comes back.
    d.DistributionName = list.stored;
}

// Also selects the name in the list, so it is more than a query. At 100 % with 10 degrees of
// freedom it returns Normal, while the list shows its single entry, Student's t.
QString TypeBLimitsPanel::bestDistribution() {
    const QString dofText = txt_DegFreedom->text();
    const double dof = dofText.trimmed() == kInfinitySign ? 0.0 : ControlNumber(dofText);
    const QString best = BestDistribution(ControlNumber(ConfidenceLevelBox->text()), dof);
    selectDistribution(best);
    return best;
}

// Tells whether the list can show the name. With finite degrees of freedom the list is cut to
// Student's t whatever the name; otherwise it is searched as it stands, and a name not found
// clears the selection.
bool TypeBLimitsPanel::selectDistribution(const QString& name) {
    FlagScope quiet(e_.SuppressEvents);
    if (ControlNumber(txt_DegFreedom->text()) > 0.0) {
        cbo_Distribution->clear();
        cbo_Distribution->addItem(distribution::kStudentsT);
        cbo_Distribution->setCurrentIndex(0);
        return name == distribution::kStudentsT;
    }
    const int at = cbo_Distribution->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cbo_Distribution->setCurrentIndex(at);
    return at >= 0;
}

// ---- keys and focus ----

bool TypeBLimitsPanel::eventFilter(QObject* watched, QEvent* event) {
    return handleBoxEvent(
        e_, watched, event, [this](QObject* box, int key) { return keyDown(box, key); },
        [this](QObject* box) { leaveBox(box); }, watched == ConfidenceLevelBox);
}

// Records what the coming text change means. Enter in a limit box checks the entry instead of
// marking it as edited.
bool TypeBLimitsPanel::keyDown(QObject* box, int key) {
    if (box == FixedBox || std::find(pct_.begin(), pct_.end(), box) != pct_.end()) {
        if (key != kEnter)
            UserEdited = true;
        else
            refuseLimitPart(static_cast<QLineEdit*>(box));
        return false;
    }
    if (box == ConfidenceLevelBox) {
        // Only digits decide which half of the pair counts as typed; Backspace or an arrow key
        // leaves the choice as it was.
        if (isDigitKey(key))
            CoverageFactorTyped = false;
        return false;
    }
    if (box == txt_CoverageFactor) {
        if (isDigitKey(key))
            CoverageFactorTyped = true;
        UserEdited = key != kEnter;
        return false;
    }
    if (box == BiasUncertaintyBox)
        return IsEditingKey(key) && key != 'C';
    // Enter commits the degrees of freedom just as leaving the box does.
    if (box == txt_DegFreedom) {
        if (key == kEnter)
            leaveBox(box);
        else
            UserEdited = true;
    }
    return false;
}

void TypeBLimitsPanel::refuseLimitPart(QLineEdit* box) {
    const QString typed = box->text().trimmed();
    if (typed.isEmpty() || ReadTypedNumber(typed).isNumber())
        return;
    // Put back before the message: the focus its box takes leaves this box
    // again, and must find a number there.
    UserEdited = true;
    // As UserEdited is set, this write runs the box's change handler, which stores the restored
    // number and computes the limit again.
    box->setText(e_.FocusText);
    MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Exclamation,
           kTypedNumberRefusalTitle);
}

// Limit boxes are checked and the degrees of freedom are committed. Giving the uncertainty box its
// own text emits no change, but in Qt it drops the selection and moves the cursor to the end.
void TypeBLimitsPanel::leaveBox(QObject* box) {
    if (box == FixedBox || std::find(pct_.begin(), pct_.end(), box) != pct_.end())
        refuseLimitPart(static_cast<QLineEdit*>(box));
    else if (box == txt_DegFreedom)
        txt_DegFreedom_LostFocus();
    else if (box == BiasUncertaintyBox)
        BiasUncertaintyBox->setText(BiasUncertaintyBox->text());
}

// ---- change handlers ----

void TypeBLimitsPanel::FixedBox_Change() {
    if (!UserEdited)
        return;
    // Lowered before the computation, so each mark made by a key covers one text change and later
    // writes by the program are ignored.
    UserEdited = false;
    d.FixedLimit = number(FixedBox);
    d.FixedLimitFormat = FormatLike(FixedBox->text());
    ComputeErrorLimit();
    emit uncertaintyInputsChanged();
}

// k runs from 0 to 3 for nominal, reference 1, reference 2 and the sample mean, the order of pct_
// and PercentValues.
void TypeBLimitsPanel::PctBox_Change(int k) {
    if (!UserEdited)
        return;
    UserEdited = false;
    d.PercentValues[k] = number(pct_[k]);
    d.PercentFormats[k] = FormatLike(pct_[k]->text());
    ComputeErrorLimit();
    emit uncertaintyInputsChanged();
}

// Does not look at UserEdited, so any write outside a SuppressEvents scope counts as an entry.
// cmd_DegFreedom_Click relies on this to hand over the calculator's level.
void TypeBLimitsPanel::ConfidenceLevelBox_Change() {
    if (e_.SuppressEvents || e_.Loading)
        return;
    const double x = number(ConfidenceLevelBox);
    // Whether a level is allowed depends on the distribution selected, so the list must be up to
    // date.
    const QString refusal = TypeBConfidenceRefusal(x, cbo_Distribution->currentText());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, kIllegalEntryTitle);
        // The text at focus comes back and is taken again.
        ConfidenceLevelBox->setText(e_.FocusText);
        return;
    }
    d.ConfidenceLevel = x;
    d.ConfidenceLevelFormat = FormatLike(ConfidenceLevelBox->text());
    // A digit typed in this box has cleared CoverageFactorTyped, so the factor becomes the derived
    // half. If the factor was typed last, it is kept and nothing is recomputed.
    d.CoverageFactorEntered = CoverageFactorTyped;
    if (!d.CoverageFactorEntered) {
        ComputeCoverageFactor();
        emit uncertaintyInputsChanged();
    }
}

void TypeBLimitsPanel::txt_CoverageFactor_Change() {
    if (e_.SuppressEvents || e_.Loading || !UserEdited || !CoverageFactorTyped)
        return;
    const double k = number(txt_CoverageFactor);
    // A 0 is not taken, so typing "0.5" does not store a factor of 0 after its first digit.
    if (k == 0.0)
        return;
    UserEdited = false;
    // From now on the factor is the given half and ComputeCoverageFactor returns early, until a
    // new confidence level is typed.
    d.CoverageFactorEntered = true;
    d.CoverageFactor = k;
    d.CoverageFactorFormat = FormatLike(txt_CoverageFactor->text());
    ComputeConfidenceLevel();
    emit uncertaintyInputsChanged();
}

// Writing the sign emits textChanged and enters this handler again; the comparison with the sign
// ends it there.
void TypeBLimitsPanel::txt_DegFreedom_Change() {
    if (e_.Loading)
        return;
    // 0, a negative number, 5000 or more, or no number at all: infinite at once.
    if (TypeBDegreesOfFreedomShownInfinite(txt_DegFreedom->text()) &&
        txt_DegFreedom->text() != kInfinitySign)
        txt_DegFreedom->setText(kInfinitySign);
}

void TypeBLimitsPanel::txt_DegFreedom_LostFocus() {
    const QString text = txt_DegFreedom->text();
    // Nothing was changed since the box took the focus or was last committed. After Enter has
    // committed a value, leaving the box therefore does nothing more.
    if (text == e_.FocusText)
        return;
    e_.FocusText = text;
    UserEdited = false;
    const double v = text.trimmed() == kInfinitySign ? 0.0 : number(txt_DegFreedom);
    if (v > 0.0) {
        // Stored as a sample size: 10 degrees of freedom become 11. The branch below stores 0 for
        // infinite.
        d.TypeBSampleSize = v + 1.0;
    } else {
        d.TypeBSampleSize = 0.0;
        FlagScope quiet(e_.SuppressEvents);
        txt_DegFreedom->setText(kInfinitySign);
        e_.FocusText = kInfinitySign;
    }
    d.TypeBSampleSizeFormat = FormatLike(text);
    // Must follow the box's final text, from which the list takes its entries. The name set next
    // then matches the list that is shown.
    fillDistributionList();
    d.DistributionName =
        d.TypeBSampleSize > 0.0 ? distribution::kStudentsT : cbo_Distribution->currentText();
    emit uncertaintyInputsChanged();
}

// The number is kept as typed when the unit changes: 5 % becomes 5 ppm, not 50000 ppm. An empty,
// zero or negative entry is cleared and stored as 0.
void TypeBLimitsPanel::PercentOption_Click(int k, int i) {
    if (e_.Loading)
        return;
    d.PercentUnits[k] = i == 0 ? kPct : kPpm;
    if (!(number(pct_[k]) > 0.0)) {
        pct_[k]->clear();
        d.PercentValues[k] = 0.0;
    }
    ComputeErrorLimit();
    emit uncertaintyInputsChanged();
}

void TypeBLimitsPanel::opt_SpecCombo_Click(int i) {
    // A click on the button already in force changes nothing and sends no signal.
    if (e_.SuppressEvents || i == d.SpecCombination)
        return;
    d.SpecCombination = static_cast<qint16>(i);
    ComputeErrorLimit();
    emit uncertaintyInputsChanged();
}

void TypeBLimitsPanel::cbo_Distribution_Click() {
    if (e_.SuppressEvents)
        return;
    d.DistributionName = cbo_Distribution->currentText();
    // Does nothing if the factor was typed; the new distribution is stored and signalled all the
    // same.
    ComputeCoverageFactor();
    emit uncertaintyInputsChanged();
}

// ---- the degrees-of-freedom calculator ----

void TypeBLimitsPanel::cmd_DegFreedom_Click() {
    if (e_.SuppressEvents)
        return;
    const double n = d.TypeBSampleSize;
    DofCalcExchange x;
    // The calculator gets 0 for a size that is infinite or leaves no degrees of freedom, and any
    // other size unchanged.
    x.equivalentSampleSize = n > 1.0 && n < kInfiniteDegreesOfFreedom ? n : 0.0;
    x.limitText = ErrorLimitBox->text();
    x.confidence = ControlNumber(ConfidenceLevelBox->text());
    x.confidenceFormat = FormatLike(ConfidenceLevelBox->text());
    x.settings = d.SourceDofCalcSettings;
    x.settings.SampleSize = std::round(x.settings.SampleSize);
    // The source keeps the two uncertainties; the calculator's block does not.
    x.clearsUncertainties = true;
    // Read before the calculator runs, while the box still shows the old text. The infinity sign
    // offers no number format to copy, so whole numbers with a thousands separator are used.
    QString dofFormat = FormatLike(txt_DegFreedom->text());
    if (dofFormat.isEmpty() || txt_DegFreedom->text().trimmed() == kInfinitySign)
        dofFormat = QStringLiteral("#,##0");
    // Up to here only local values were filled, so a calculator that returns false leaves the
    // record and the boxes as they were.
    if (!runCalculator_(x))
        return;
    UserEdited = true;
    // Deliberately outside a SuppressEvents scope: ConfidenceLevelBox_Change checks and stores the
    // level as if it had been typed.
    ConfidenceLevelBox->setText(
        x.confidence != 0.0 ? formatNumber(x.confidence, *x.confidenceFormat) : QString());
    UserEdited = false;
    const double e = x.equivalentSampleSize;
    d.TypeBSampleSize = e;
    {
        FlagScope quiet(e_.SuppressEvents);
        // A size of 11 is shown as 10. A size of 1 or less, or one at the infinite limit, shows
        // the sign and keeps the stored format.
        if (!(e > 1.0 && e < kInfiniteDegreesOfFreedom)) {
            txt_DegFreedom->setText(kInfinitySign);
        } else {
            txt_DegFreedom->setText(formatNumber(e - 1.0, dofFormat));
            d.TypeBSampleSizeFormat = dofFormat;
        }
    }
    d.DofCalcResult = roundedToInteger(e);
    d.SourceDofCalcSettings = x.settings;
    // Comes after the new text is in txt_DegFreedom, so a change between finite and infinite swaps
    // the entries of the list.
    fillDistributionList();
    emit uncertaintyInputsChanged();
}
