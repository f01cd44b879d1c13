// The Distribution menu of the bias worksheet: choosing, clearing and viewing
// the parameter's distribution, and the window of its statistics.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/DistributionStatistics.h"
#include "core/Distributions.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetBiasPanel.h"
#include "worksheets/bias/ToleranceOffsetDistributionMenu.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"
#include "worksheets/bias/ToleranceOffsetLimitsPanel.h"
#include "worksheets/bias/ToleranceOffsetPlotPanel.h"
#include "worksheets/bias/ToleranceOffsetStandardDataPanel.h"

namespace {

ParameterRecord& storeOf(ParameterRecords& records, const BiasWorksheetState& s) {
    return s.isMeasuring() ? records.MTEParameter : records.SUParameter;
}

// The centre of the distribution: the nominal value, shifted by the bias
// where it is included.
double biasCentre(const ParameterRecords& records, const Session& session,
                  const BiasWorksheetState& state) {
    const ParameterRecord& t = session.TemplateParameter;
    const int pi = state.parameterIndex != 0 ? 1 : 0;
    return t.NominalValue +
           (session.ParameterIncludeBias[pi] ? records.ParameterBiasSign[pi] * t.BiasOffset : 0.0);
}

}  // namespace

ToleranceOffsetDistributionMenu::ToleranceOffsetDistributionMenu(
    const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state, Panels panels, Window window,
    QMenu* menu, QObject* parent)
    : QObject(parent),
      records_(parts.records),
      bias_(parts.bias),
      session_(parts.session),
      settings_(parts.settings),
      state_(state),
      panels_(panels),
      window_(std::move(window)) {
    const char* distributionItems[] = {"&Normal",
                                       "&Lognormal",
                                       "&Exponential",
                                       "&Quadratic",
                                       "&Cosine",
                                       "&U-shaped",
                                       "Uni&form",
                                       "&Triangular",
                                       "&Student's t",
                                       "-",
                                       "&View Distribution",
                                       "Vie&w Statistics",
                                       "-",
                                       "&Clear Distribution"};
    for (int i = 1; i <= 14; ++i) {
        QAction* a = nullptr;
        if (i == 10 || i == 13) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromUtf8(distributionItems[i - 1]));
            a->setCheckable(i <= 9);
            connect(a, &QAction::triggered, this, [this, i] { click(i); });
        }
        a->setObjectName(QStringLiteral("mnu_Distribution(%1)").arg(i));
        mnu_Distribution[i] = a;
    }
}

void ToleranceOffsetDistributionMenu::enableItems() {
    const WorksheetDistributionMenu m =
        EnableDistributionMenu(session_.TemplateParameter, biasCentre(records_, session_, state_));
    for (int i = 1; i <= 9; ++i) {
        mnu_Distribution[i]->setEnabled(m.enabled[i]);
        mnu_Distribution[i]->setChecked(m.checked == i);
    }
}

void ToleranceOffsetDistributionMenu::markSampleSize(bool sample) {
    mnu_Distribution[9]->setChecked(sample);
    mnu_Distribution[1]->setChecked(!sample);
}

void ToleranceOffsetDistributionMenu::markItem(int checked) {
    for (int i = 1; i <= kDistributionItems; ++i)
        mnu_Distribution[i]->setChecked(i == checked);
}

bool ToleranceOffsetDistributionMenu::checkConfidenceLevel(const QString& name) {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.ConfidenceLevel != 100)
        return true;
    const QString refusal = hundredPercentRefusalText(name);
    if (refusal.isEmpty())
        return true;
    panels_.standard->markConfidence(true);
    MsgBox(refusal, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
    panels_.standard->markConfidence(false);
    // Without a coverage factor the choice is refused; the confidence and
    // the uncertainty the analyst entered stay.
    if (t.CoverageFactor == 0)
        return false;
    panels_.standard->showConfidenceFromCoverage();
    if (t.StdUncertaintyEntered)
        panels_.standard->containmentLimitFromUncertainty();
    else
        panels_.standard->uncertaintyFromContainmentLimit();
    return true;
}

void ToleranceOffsetDistributionMenu::click(int index) {
    if (index < 1 || index > 14 || index == 10 || index == 13)
        return;
    if (index <= kDistributionItems && !mnu_Distribution[index]->isEnabled())
        return;
    ui().processEvents();
    window_.commitOpenEntry();
    ParameterRecord& t = session_.TemplateParameter;
    const bool hasStore = state_.isSubject() || state_.isMeasuring();
    if (t.TwoSided) {
        panels_.limits->setSymmetryEnabled(true);
    } else {
        panels_.limits->setSymmetryEnabled(false);
        t.SymmetricSpecs = false;
    }
    const QString d0 = t.Distribution;
    const QString storedBefore = hasStore ? storeOf(records_, state_).Distribution : QString();
    session_.PlotDataChanged = true;
    // The tails as the analyst typed them; a single side keeps its own. Tails
    // the program derived from the % in-tolerance are rounded texts, never an entry.
    if (t.TwoSided && !t.PctInTailEntered)
        t.PctInTail = {ControlNumber(panels_.limits->text(LimitBox::LowerTail)),
                       ControlNumber(panels_.limits->text(LimitBox::UpperTail))};
    if (index == 11) {
        viewDistribution();
        return;
    }
    if (index == 12) {
        viewStatistics();
        return;
    }
    const bool subject = state_.isSubject();
    if (index == 14) {
        t.Distribution.clear();
        markItem(0);
    } else {
        t.Distribution = DistributionItemNames()[index];
        if (hasStore)
            storeOf(records_, state_).Distribution = t.Distribution;
        if (index == 1)
            (subject ? bias_.SUDistributionHalfWidth : bias_.MTEDistributionHalfWidth) = 0;
        if (index == 2) {
            panels_.bias->setEntryEnabled(true);
        }
        if (index == 6 && t.TwoSided) {
            if (!panels_.limits->symmetric()) {
                const bool lowerDiffers = t.LowerFixedOffset != t.UpperFixedOffset ||
                                          t.LowerPctOfReading != t.UpperPctOfReading ||
                                          t.LowerPctOfRange != t.UpperPctOfRange ||
                                          t.LowerPctOfScale != t.UpperPctOfScale;
                // The symmetric limits' recompute already works with the
                // U-shaped distribution.
                t.LimitDistribution = t.Distribution;
                panels_.limits->setSymmetryChecked(true);
                panels_.limits->symmetryClicked();
                if (lowerDiffers)
                    MsgBox(QStringLiteral("The U-shaped distribution needs symmetric limits: the "
                                          "lower limit now takes the parts of the upper limit."),
                           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Symmetric Limits"));
            }
            panels_.limits->setSymmetryEnabled(false);
        }
        if (index == 7 || index == 8)
            (subject ? session_.SUPlotZoom : session_.MTEPlotZoom) = 1.0f;
    }
    if (!t.Distribution.isEmpty()) {
        t.LimitDistribution = t.Distribution;
        if (t.BiasDataMode) {
            if (!checkConfidenceLevel(t.Distribution)) {
                t.Distribution = t.LimitDistribution = d0;
                if (hasStore)
                    storeOf(records_, state_).Distribution = storedBefore;
                panels_.limits->showPhysicalLimitBox();
                return;
            }
            if (t.CoverageFactorEntered)
                panels_.standard->showConfidenceFromCoverage();
            else
                panels_.standard->showCoverageFromConfidence();
        } else if (t.LimitDistribution != d0) {
            window_.plotInToleranceLimits();
        }
        markItem(index);
        if (t.PctInTolerance == 100 && hasStore)
            storeOf(records_, state_).Distribution = t.Distribution;
    }
    // The physical-limit box goes with a lognormal single side.
    panels_.limits->showPhysicalLimitBox();
    window_.setRecomputeFromEntry(true);
    t.LimitDistribution = t.Distribution;
    session_.ToleranceWorksheetChanged = false;
    session_.ToleranceDataChanged = state_.biasOutdated = true;
    session_.ErrorFlag = false;
    window_.recompute();
    ui().processEvents();
    window_.drawPlot();
    ui().processEvents();
    const double u = subject ? session_.SUBiasStdUncertainty : session_.MTEBiasStdUncertainty;
    const double p = ControlNumber(window_.pctInToleranceText());
    window_.setBiasUncertaintyCaption(u != 0 ? BiasUncertaintyCaption(u, t, p, t.OffsetUnits)
                                             : QString());
}

void ToleranceOffsetDistributionMenu::viewDistribution() {
    ui().processEvents();
    window_.commitOpenEntry();
    ui().processEvents();
    const bool suppress = session_.SuppressDataMessages;
    const bool changed = session_.ToleranceWorksheetChanged;
    session_.SuppressDataMessages = session_.ToleranceWorksheetChanged = false;
    auto putBack = [&] {
        window_.setRecomputeFromEntry(true);
        session_.SuppressDataMessages = suppress;
        session_.ToleranceWorksheetChanged = changed;
    };
    window_.setRecomputeFromEntry(false);
    session_.ErrorFlag = false;
    session_.PlotDataChanged = false;
    window_.recompute();
    if (session_.ErrorFlag) {
        putBack();
        return;
    }
    ui().processEvents();
    window_.setRecomputeFromEntry(true);
    panels_.plot->setBackground(state_.isMeasuring() ? settings_.MTEPlotBackColor
                                              : settings_.SUPlotBackColor);
    panels_.plot->setZoomPosition(
        PlotPositionOfZoom(state_.isMeasuring() ? session_.MTEPlotZoom : session_.SUPlotZoom));
    session_.ErrorFlag = false;
    window_.recompute();
    putBack();
    const ParameterRecord& t = session_.TemplateParameter;
    if (!t.BiasDataMode) {
        std::optional<LimitBox> last;
        if (session_.LastToleranceInput == QLatin1String("UpperLimit"))
            last = LimitBox::UpperFixed;
        else if (session_.LastToleranceInput == QLatin1String("LowerLimit"))
            last = t.TwoSided ? LimitBox::LowerFixed : LimitBox::UpperFixed;
        else if (session_.LastToleranceInput == QLatin1String("PhysicalLimit"))
            last = LimitBox::LowerFixed;
        if (last && panels_.limits->boxVisible(*last))
            panels_.limits->focusBox(*last);
        else if (session_.LastToleranceInput == QLatin1String("PctInTol"))
            window_.focusPctInTolerance();
    }
    panels_.plot->focusPicture();
}

void ToleranceOffsetDistributionMenu::prepareDistributionStatistics() {
    ParameterRecord& t = session_.TemplateParameter;
    const bool measuring = state_.isMeasuring();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const BiasSolverResults& solver =
        measuring ? session_.MTEBiasPlotData : session_.SUBiasPlotData;
    DistributionStatisticsInputs in;
    in.distribution = t.Distribution;
    in.halfWidth = measuring ? bias_.MTEDistributionHalfWidth : bias_.SUDistributionHalfWidth;
    in.lognormalBoundedBelow = solver.OriginBelow || !solver.OriginAbove;
    in.lognormalShape = solver.LognormalShape;
    // The recompute leaves the origin it used (entered or fitted) in the store.
    in.physicalLimit =
        state_.isSubject() || measuring ? storeOf(records_, state_).PhysicalLimit : t.PhysicalLimit;
    in.sampleSize = t.SampleSize;
    in.standardUncertainty =
        measuring ? session_.MTEBiasStdUncertainty : session_.SUBiasStdUncertainty;
    in.exponentialRunsUp = !t.SingleSidedLower;
    in.nominalUnits = t.NominalUnits;
    const QString boxFormat = FormatLike(panels_.bias->biasText());
    const bool toleranceUnits = t.DisplayUnitOption == 1;
    double beta = 0;
    if (panels_.bias->includeBias() && records_.ParameterBiasSign[pi] == -1) {
        beta = -t.BiasOffset;
        in.populationBias =
            ValueWithUnitsText(toleranceUnits ? beta * UsableUnitFactor(session_.TemplateParameter) : beta, boxFormat,
                               toleranceUnits ? t.OffsetUnits : t.NominalUnits);
    } else if (panels_.bias->includeBias()) {
        beta = t.BiasOffset;
        in.populationBias = panels_.bias->biasText();
    } else {
        in.populationBias = ValueWithUnitsText(0, boxFormat, window_.toleranceDisplay() ? session_.TemplateParameter.OffsetUnits : session_.TemplateParameter.NominalUnits);
    }
    in.centre = t.NominalValue + beta;
    in.nominalValue =
        ValueWithUnitsText(t.NominalValue, records_.SUParameter.NominalValueFormat, t.NominalUnits);
    in.standardDeviation = window_.biasUncertaintyCaption().trimmed();
    in.valueFormat = session_.ParameterIncludeBias[pi]
                         ? DecimalFormat(std::max<int>(
                               DecimalPlacesOf(records_.SUParameter.NominalValueFormat),
                               ControlDecimalPlaces(panels_.bias->biasText()) + t.UnitDigitOffset))
                         : records_.SUParameter.NominalValueFormat;
    const auto s = PrepareDistributionStatistics(in);
    for (int i = 0; i < kDistributionStatistics; ++i)
        session_.StatsSettings[i] = s[i];
    if (t.LimitDistribution.isEmpty())
        t.LimitDistribution = t.Distribution;
}

void ToleranceOffsetDistributionMenu::viewStatistics() {
    prepareDistributionStatistics();
    session_.StatsFromTolerance = true;
    window_.enableSpecOptions(false);
    window_.showStatistics();
    window_.enableSpecOptions(true);
    session_.StatsFromTolerance = false;
}
