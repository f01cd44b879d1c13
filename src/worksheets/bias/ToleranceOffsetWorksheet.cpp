#include "worksheets/bias/ToleranceOffsetWorksheet.h"

#include <QScrollBar>
#include "document/MainTableComputations.h"
#include "worksheets/bias/BiasPlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/DistributionLimits.h"
#include "core/ParameterBias.h"
#include "core/Statistics.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "reports/PlotRange.h"
#include "ui/DialogSetUp.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/WindowHelpers.h"

namespace {

std::function<void()>& recomputeProbe() {
    static std::function<void()> probe;
    return probe;
}

QString valueText(double v, const QString& format) {
    return formatNumber(v, format);
}

}  // namespace

void ToleranceOffsetWorksheet::setRecomputeProbe(std::function<void()> probe) {
    recomputeProbe() = std::move(probe);
}

ToleranceOffsetWorksheet::ToleranceOffsetWorksheet(const StateGroups& groups, QWidget* parent)
    : QMainWindow(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    setObjectName(QStringLiteral("ToleranceOffsetWorksheet"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
    formLoad();
}

ToleranceOffsetWorksheet::~ToleranceOffsetWorksheet() {
    DetachControlsBeforeDestruction(this);
}

// ---- opening ----

void ToleranceOffsetWorksheet::formLoad() {
    ui().setHourglass(true);
    fillingControls_ = opening_ = state_.plotPending = true;
    state_.kind = session_.CurrentParameterKind;
    state_.callerScreen = session_.CurrentScreen;
    session_.PlotDataChanged = false;
    fillItemGrid();
    if (session_.UserResultTransfer[0])
        mnu_Cancel->setEnabled(false);
    LoadWorksheetParameter(analysis_, session_, state_);
    ParameterRecord& t = session_.TemplateParameter;
    opt_SpecCombo[std::clamp(state_.specCombination, 0, 2)]->setChecked(true);
    chk_IncludeBias->setChecked(session_.ParameterIncludeBias[state_.parameterIndex != 0 ? 1 : 0]);
    const bool two = t.ToleranceCategory == QLatin1String("Two-Sided");
    opt_TolDisplay[0]->setText(two ? QStringLiteral("Show Limits") : QStringLiteral("Show Limit"));
    opt_TolDisplay[1]->setText(two ? QStringLiteral("Show Tolerances")
                                   : QStringLiteral("Show Tolerance"));
    session_.TemplateUpdateInProgress = session_.ParameterSpecChanged = true;
    session_.UserEdited = false;
    loadUnits();
    const QString nominal =
        ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits);
    txt_Data3->setText(nominal);
    session_.NominalDecimals = ControlDecimalPlaces(nominal);
    const OpeningTailTexts tails = SettleOpeningTails(t);
    txt_PctInTol->setText(tails.pctInTolerance);
    if (tails.lowerTail)
        txt_PctInTail[0]->setText(*tails.lowerTail);
    if (tails.upperTail)
        txt_PctInTail[1]->setText(*tails.upperTail);
    state_.lastPctInTail = t.PctInTail;
    // The tolerance-unit factor of the shown units.
    {
        int ni = cbo_NominalUnits->currentIndex(), ti = cbo_ToleranceUnits->currentIndex();
        CheckRelativeUnits(session_, settings_, cbo_NominalUnits->currentText(),
                           cbo_ToleranceUnits->currentText(), ni, ti, t.NominalValue,
                           analysis_.MeasurementArea, t.ToleranceUnitFactor);
        ComputeToleranceDigits(t, analysis_.MeasurementArea);
    }
    t.TwoSided = t.SingleSidedUpper = t.SingleSidedLower = false;
    opt_SpecOption[0]->setChecked(true);
    if (t.BiasDataOption)
        opt_SpecOption[2]->setChecked(true);
    else if (t.BiasDataMode)
        opt_SpecOption[1]->setChecked(true);
    if (t.BiasDataMode || t.BiasDataOption) {
        t.TwoSided = true;
    } else {
        t.TwoSided = t.ToleranceCategory == QLatin1String("Two-Sided");
        t.SingleSidedUpper = t.ToleranceCategory == QLatin1String("SingleSidedUpper");
        t.SingleSidedLower = t.ToleranceCategory == QLatin1String("SingleSidedLower");
    }
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(false);
    if (t.BiasDataOption) {
        pnl_StandardData->setTitle(QStringLiteral("  Containment Limit Data"));
        Lbl_PctInTol->setText(QStringLiteral("Percent Containment at Time of Measurement"));
        opt_Category[1]->setChecked(true);
    } else if (t.BiasDataMode) {
        pnl_StandardData->setTitle(QStringLiteral("  Reference Standard Data"));
        Lbl_PctInTol->setText(QStringLiteral("Confidence Level at Time of Measurement"));
    } else {
        for (QRadioButton* o : opt_SpecCombo)
            o->setEnabled(true);
        cmd_SpecCombo->setEnabled(state_.specCombination == kEnteredCombination);
        pnl_StandardData->setTitle(QStringLiteral("  Reference Standard Data"));
    }
    pnl_CovFactorLbl->setText(QStringLiteral("Coverage Factor"));
    pnl_PctConfLbl->setText(QStringLiteral("% Confidence"));
    setWindowTitle(session_.AnalysisFileName);
    showSpecification();
    // Which of k and p governs is settled once the boxes show the stored
    // values, so that a derived value is worked out from them.
    if (t.BiasDataMode || t.BiasDataOption) {
        syncCoverageAndConfidence();
        if (t.CoverageFactorEntered)
            initConfidenceFromCoverage();
    }
    RememberAcceptedPercentages(state_, t);
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    initialDisplayUnits_ = opt_DisplayUnits[0]->isChecked();
    initialSymmetry_ = chk_Symmetry->isChecked();
    initialParameterName_ = ss_para->item(0, 1)->text();

    {
        // The bar's position is set without drawing.
        const bool filling = fillingControls_;
        fillingControls_ = true;
        scl_Plot->setValue(300);
        fillingControls_ = filling;
    }
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    const QString notes =
        state_.isSubject() ? analysis_.SUToleranceNotes : analysis_.MTEToleranceNotes;
    if (IsRichTextNotEmpty(notes))
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
    SaveRecordBackups(analysis_, session_);
    snapshot_ = SaveStateAtLoad(analysis_, session_, state_);
    ui().processEvents();
    ui().setHourglass(false);
    fillingControls_ = false;
    opening_ = false;
    EnableBiasReferenceMenu();
    loadedItemIndex_ = session_.TemplateItem.ItemIndex;
    loadedParameterIndex_ = session_.TemplateParameter.ParameterIndex;
    // The window as designed for 1024 by 768, fitted to the screen and never past it.
    resize(sizeWithinScreen(this, {static_cast<int>(1024 * std::max(session_.ScreenScaleX, 0.5)),
                                   static_cast<int>(740 * std::max(session_.ScreenScaleY, 0.5))}));
}

void ToleranceOffsetWorksheet::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Its frame is known now: the window comes wholly onto the screen.
    keepWindowOnScreen(this);
}

void ToleranceOffsetWorksheet::fillParameterGrid() {
    const ParameterRecord& t = session_.TemplateParameter;
    auto withUnits = [&t](double v, const QString& format) {
        return ValueWithUnitsText(v, format, t.NominalUnits);
    };
    const QString cells[] = {
        t.ParameterName,
        t.Qualifier1,
        t.Qualifier2,
        analysis_.MeasurementArea,
        withUnits(t.NominalValue, t.NominalValueFormat),
        t.NominalUnits,
        t.OffsetUnits,
        withUnits(t.LowerRangeLimit, t.RangeLimitFormat),
        withUnits(t.UpperRangeLimit, t.RangeLimitFormat),
        withUnits(t.FullScale, t.FullScaleFormat),
        valueText(t.CalInterval, t.CalIntervalFormat),
        t.IntervalUnits,
    };
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 12; ++r)
        ss_para->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
    txt_Data[1]->setText(cells[7]);
    txt_Data[0]->setText(cells[8]);
    txt_Data[2]->setText(cells[9]);
}

void ToleranceOffsetWorksheet::fillItemGrid() {
    const ItemRecord& i = session_.TemplateItem;
    const QString cells[] = {i.Manufacturer,
                             i.ModelNumber,
                             i.Option,
                             i.Description,
                             i.ClassDescription,
                             i.ClassCode,
                             i.SerialNumber,
                             i.ControlNumber,
                             i.PidNumber,
                             i.Location,
                             i.Building,
                             i.Room,
                             i.Department,
                             i.DeptNumber,
                             i.User,
                             i.SystemName,
                             QString::number(i.RecallInterval, 'g', 15),
                             i.RecallIntervalUnits,
                             revisionDateText()};
    const bool filling = fillingGrid_;
    fillingGrid_ = true;
    for (int r = 0; r < 19; ++r)
        ss_Item->item(r, 1)->setText(cells[r]);
    fillingGrid_ = filling;
}

void ToleranceOffsetWorksheet::loadUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    const QString nominalUnits = t.NominalUnits;
    const QString offsetUnits = t.OffsetUnits;
    UnitsFillScope scope;
    FillMeasurementAreaList(session_, settings_, cbo_MeasArea);
    session_.ErrorFlag = false;
    ui().processEvents();
    QString area = analysis_.MeasurementArea;
    SelectComboText(session_, cbo_MeasArea, area);
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    session_.ErrorFlag = false;
    ui().processEvents();
    t.NominalUnits = nominalUnits;
    const bool hasArea =
        !analysis_.MeasurementArea.isEmpty() && analysis_.MeasurementArea != QLatin1String("None");
    if (hasArea) {
        QString a = analysis_.MeasurementArea;
        FillUnitsCombo(settings_, cbo_NominalUnits, a, t.NominalUnits);
        t.NominalUnitsIndex = cbo_NominalUnits->currentIndex();
        t.OffsetUnits = offsetUnits;
        FillUnitsCombo(settings_, cbo_ToleranceUnits, a, t.OffsetUnits);
        if (t.NominalUnits == QLatin1String("ppm")) {
            t.OffsetUnits = t.NominalUnits;
            cbo_ToleranceUnits->setCurrentIndex(cbo_NominalUnits->currentIndex());
            cbo_ToleranceUnits->setEnabled(false);
        } else {
            cbo_ToleranceUnits->setEnabled(true);
        }
    } else {
        cbo_NominalUnits->setCurrentIndex(-1);
        cbo_ToleranceUnits->setCurrentIndex(-1);
        t.NominalUnits.clear();
        t.OffsetUnits.clear();
        t.NominalUnitsIndex = -1;
    }
    session_.ErrorFlag = false;
}

void ToleranceOffsetWorksheet::arrangeSpecCombination() {
    const bool entered = state_.specCombination == kEnteredCombination;
    cmd_SpecCombo->setEnabled(entered);
    FixedOffsetlabel->setEnabled(!entered);
    showPhysicalLimitBox();
    for (QWidget* p : pctPanels)
        p->setEnabled(!entered);
}

bool ToleranceOffsetWorksheet::toleranceDisplay() const {
    return opt_DisplayUnits[1]->isChecked();
}

LimitFormatInputs ToleranceOffsetWorksheet::limitBoxes(LimitSide side) const {
    const ParameterRecord& t = session_.TemplateParameter;
    LimitFormatInputs in;
    in.nominalText = txt_Data3->text();
    in.rangeText = valueText(t.UpperRangeLimit, t.RangeLimitFormat);
    in.fullScaleText = valueText(t.FullScale, t.FullScaleFormat);
    in.nominalDisplay = !toleranceDisplay();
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

void ToleranceOffsetWorksheet::setLimitBoxText(int box, const QString& text) {
    if (box < 0)
        return;
    txt_Offset[box]->setText(text);
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.TwoSided && t.LowerToleranceOffset < 0 && t.UpperToleranceOffset > 0)
        plotDecimals_ = std::max(ControlDecimalPlaces(txt_Offset[0]->text()),
                                 ControlDecimalPlaces(txt_Offset[1]->text()));
    else if (!t.TwoSided)
        plotDecimals_ = ControlDecimalPlaces(txt_Offset[0]->text());
}

void ToleranceOffsetWorksheet::computeLimit(LimitSide side) {
    ParameterRecord& t = session_.TemplateParameter;
    const QString text = ComputeToleranceLimit(session_, t, side, state_.specCombination,
                                               toleranceDisplay(), limitBoxes(side));
    setLimitBoxText(LimitBoxOf(t, side), text);
}

void ToleranceOffsetWorksheet::computeLimitsOfSidedness() {
    const ParameterRecord& t = session_.TemplateParameter;
    if (t.TwoSided || t.SingleSidedUpper)
        computeLimit(LimitSide::Upper);
    if (t.TwoSided || t.SingleSidedLower)
        computeLimit(LimitSide::Lower);
}

// ---- the central recompute ----

void ToleranceOffsetWorksheet::RecomputeBiasUncertainty() {
    if (busy_ && !opening_)
        return;
    const bool wasBusy = busy_;
    busy_ = true;
    ui().setHourglass(true);
    session_.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    session_.ErrorFlag = false;
    const bool biasData = session_.TemplateParameter.BiasDataMode;
    try {
        runRecompute();
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()) +
                   QStringLiteral("\r\n\r\nThe combination of input values has resulted in an "
                                  "execution error.  Please check inputs for validity."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Improper Input"));
        session_.ErrorFlag = true;
        ui().processEvents();
        clearPlot();
        if (biasData)
            endRecompute(true, false);
    }
    ui().setHourglass(false);
    busy_ = wasBusy;
}

void ToleranceOffsetWorksheet::endRecompute(bool withBiasData, bool restoreLimits) {
    if (!withBiasData)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.TwoSided = sidedness_[0];
    t.SingleSidedUpper = sidedness_[1];
    t.SingleSidedLower = sidedness_[2];
    // The store's copy was written two-sided; the category follows the flags
    // that are the user's again.
    t.ToleranceCategory = t.TwoSided           ? QStringLiteral("Two-Sided")
                          : t.SingleSidedUpper ? QStringLiteral("SingleSidedUpper")
                          : t.SingleSidedLower ? QStringLiteral("SingleSidedLower")
                                               : t.ToleranceCategory;
    if (restoreLimits) {
        ParameterRecord& p = state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter;
        p.UpperLimit = t.UpperLimit = savedUpperLimit_;
        p.LowerLimit = t.LowerLimit = savedLowerLimit_;
    }
}

void ToleranceOffsetWorksheet::runRecompute() {
    ParameterRecord& t = session_.TemplateParameter;
    const bool su = state_.isSubject();
    const bool hasStore = su || state_.isMeasuring();
    ParameterRecord& store = su ? analysis_.SUParameter : analysis_.MTEParameter;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    session_.PlotDataChanged = true;
    if (recomputeProbe())
        recomputeProbe()();

    // The entries first; a refusal is silent here.
    const auto refusal = ToleranceEntryRefusal(
        t, ControlNumber(txt_UpperFixed->text()), ControlNumber(txt_LowerFixed->text()),
        ControlNumber(txt_UpperPctReading->text()), ControlNumber(txt_LowerPctReading->text()));
    if (refusal) {
        session_.ErrorFlag = true;
        ui().processEvents();
        clearPlot();
        return;
    }
    session_.TemplateUpdateInProgress = session_.ParameterSpecChanged = session_.ParameterPlotOpen =
        true;
    session_.PlotViewFlags[0] = false;
    if (!recomputeFromEntry_)
        state_.biasOutdated = true;
    if (hasStore) {
        store.BiasOffset = t.BiasOffset;
        store.SampleSize = t.SampleSize;
        t.Distribution = store.Distribution;
        // A cleared distribution is the stored one again, for the limits too
        // (bias data picks its own by the sample size).
        if (!t.BiasDataMode && t.LimitDistribution.trimmed().isEmpty())
            t.LimitDistribution = t.Distribution;
        session_.ToleranceDataChanged = su ? session_.SUPlotOutdated : session_.MTEPlotOutdated;
    }
    const double c = su ? analysis_.SUParameter.NominalValue : t.NominalValue;
    double b =
        session_.ParameterIncludeBias[pi] ? analysis_.ParameterBiasSign[pi] * t.BiasOffset : 0.0;
    AdjustForPhysicalLimit(session_, t, c, b);

    const bool biasData = t.BiasDataMode;
    if (biasData) {
        AdjustForBiasData(t);
        sidedness_ = {t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        if (t.StdUncertaintyEntered)
            containmentLimitFromUncertainty();
        else
            uncertaintyFromContainmentLimit();
        if (!(t.BiasUncertainty > 0 && t.ConfidenceLevel > 0)) {
            endRecompute(true, false);
            pnlBiasUncertainty->clear();
            clearPlot();
            return;
        }
        if (hasStore) {
            store.BiasDataMode = true;
            store.UpperLimit = t.UpperLimit;
            store.LowerLimit = t.LowerLimit;
        }
        savedUpperLimit_ = t.UpperLimit;
        savedLowerLimit_ = t.LowerLimit;
    } else {
        bool none = false;
        if (t.TwoSided) {
            computeLimit(LimitSide::Upper);
            computeLimit(LimitSide::Lower);
            none = t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedLower) {
            computeLimit(LimitSide::Lower);
            none = t.LowerToleranceOffset == 0;
        } else if (t.SingleSidedUpper) {
            computeLimit(LimitSide::Upper);
            none = t.UpperToleranceOffset == 0;
        }
        if (none) {
            pnlBiasUncertainty->clear();
            clearPlot();
        }
        if (t.TwoSided) {
            if (t.LimitDistribution == QLatin1String("LogNormal")) {
                AdjustMidwayLogNormal(t, b);
            } else if (t.PctInTail[0] == 0 && t.PctInTail[1] == 0) {
                t.PctInTail = {ControlNumber(txt_PctInTail[0]->text()),
                               ControlNumber(txt_PctInTail[1]->text())};
            }
        }
    }

    session_.ToleranceRecomputeNeeded = true;
    GetTemplateUnitID(session_);
    ui().processEvents();
    GetTemplateParameter(analysis_, session_);
    ui().processEvents();
    session_.ToleranceDataChanged = true;
    if (su) {
        session_.SUBiasOutdated = state_.biasOutdated;
        session_.SUPlotOutdated = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreSUUnitID(analysis_, session_);
        StoreSUParameter(analysis_, session_);
        ComputeStoredLimitsFromSpec(analysis_, QStringLiteral("SU"));
    } else if (state_.isMeasuring()) {
        session_.MTEBiasOutdated = state_.biasOutdated;
        session_.MTEPlotOutdated = true;
        t.SpecOption = static_cast<qint16>(state_.specCombination);
        StoreMTEUnitID(analysis_, session_);
        StoreMTEParameter(analysis_, session_);
        ComputeStoredLimitsFromSpec(analysis_, QStringLiteral("MTE"));
    }
    if (!t.LimitDistribution.trimmed().isEmpty())
        t.Distribution = t.LimitDistribution;
    if (hasStore)
        store.Distribution = t.Distribution;
    ui().processEvents();

    session_.LastToleranceInput.clear();
    session_.ErrorFlag = false;
    const double b0 = t.BiasOffset;
    // The distribution window needs an in-tolerance probability.
    if (!recomputeFromEntry_ && !(t.PctInTolerance > 0)) {
        markEntry(txt_PctInTol, pnl[19], true);
        MsgBox(QStringLiteral("Must be greater than zero."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Percent In-Tolerance"));
        markEntry(txt_PctInTol, pnl[19], false);
        endRecompute(biasData, false);
        return;
    }
    if (hasStore)
        store.PctInTolerance = t.PctInTolerance;
    session_.ErrorFlag = false;
    runParameterBias(analysis_, session_);
    if (session_.ErrorFlag) {
        endRecompute(biasData, false);
        clearPlot();
        return;
    }
    state_.commitTailChanges = true;
    b = t.BiasOffset;
    if (std::fabs(t.BiasOffset - b0) > 1e-10) {
        const BiasBoxText box =
            BiasOffsetBoxText(t, toleranceDisplay(), session_.ToleranceEntryFlags[pi] != 0,
                              session_.BiasOffsetDisplayFormat[pi]);
        if (session_.ErrorFlag) {
            ui().processEvents();
            endRecompute(biasData, true);
            pnlBiasUncertainty->clear();
            clearPlot();
            return;
        }
        t.BiasOffsetFormat = box.format;
        ParameterBiasBox->setText(box.text);
    }
    state_.biasOutdated = false;
    session_.ParameterPlotOpen = true;
    session_.PlotParameter = session_.CurrentParameterKind;
    const double p = ControlNumber(txt_PctInTol->text());
    const double u = su ? session_.SUBiasStdUncertainty : session_.MTEBiasStdUncertainty;
    if (recomputeFromEntry_) {
        if (hasStore)
            t.Distribution = store.Distribution;
        pnlBiasUncertainty->setText(
            BiasUncertaintyCaption(u, t, p, cbo_ToleranceUnits->currentText()));
        session_.ParameterPlotOpen = false;
    } else if (hasStore) {
        if (t.TwoSided || t.SingleSidedUpper)
            store.UpperLimitFormat = t.UpperLimitFormat;
        if (t.TwoSided || t.SingleSidedLower)
            store.LowerLimitFormat = t.LowerLimitFormat;
        enableSpecOptions(false);
        ShowParameterPlot(analysis_, session_, settings_, this, true);
        session_.CurrentScreen = Screen::ToleranceOffsetWorksheet;
        enableSpecOptions(true);
        t.TolDisplay = store.TolDisplay;
        opt_TolDisplay[t.TolDisplay ? 0 : 1]->setChecked(true);
    }
    endRecompute(biasData, true);
    // The menu marks the distribution the computation left.
    {
        const int item = DistributionItemOf(t.Distribution);
        for (int i = 1; i <= 9; ++i)
            mnu_Distribution[i]->setChecked(i == item);
    }

    if (session_.ToleranceDataChanged) {
        session_.ToleranceDataChanged = false;
        if (hasStore) {
            ComputePlotLimits(analysis_, session_);
            ui().processEvents();
            ComputeDistributionCurves(analysis_, session_);
        }
    }
    if (t.Distribution == QLatin1String("U-Shaped") || t.PctInTailEntered) {
        QString f = FormatLike(txt_PctInTol->text());
        if (t.TwoSided) {
            const double pct = ControlNumber(txt_PctInTol->text());
            int n = ControlDecimalPlaces(txt_PctInTol->text());
            if (IsNotEvenNumber(pct))
                ++n;
            f = DecimalFormat(n);
            txt_PctInTail[0]->setText(formatNumber(t.PctInTail[0], f));
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], f));
        } else if (t.SingleSidedLower) {
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[0], f));
        } else if (t.SingleSidedUpper) {
            txt_PctInTail[1]->setText(formatNumber(t.PctInTail[1], f));
        }
    }
    if (su)
        session_.SUPlotOutdated = session_.ToleranceDataChanged;
    else if (state_.isMeasuring())
        session_.MTEPlotOutdated = session_.ToleranceDataChanged;
    session_.PlotParameter = session_.CurrentParameterKind;
    ui().processEvents();
    if (hasStore) {
        const DistributionCurve& curve =
            su ? session_.SUDistributionCurve : session_.MTEDistributionCurve;
        if (curve.Peak == 0)
            clearPlot();
        else if (recomputeFromEntry_)
            showCompactPlot(false);
    }
    if (state_.plotPending) {
        state_.plotPending = false;
        DrawBiasPlot();
    }
}
