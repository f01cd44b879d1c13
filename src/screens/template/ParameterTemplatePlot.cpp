// The template's plot input and Distribution menu, the commit of the entry
// being edited, and the reliability model's result.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/WorksheetResults.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ParameterPlot.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "screens/template/TemplateCommit.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "ui/ComputationFlags.h"
#include "ui/EntryHelpers.h"

namespace {

const QString kPlotErrorTitle = QStringLiteral("Parameter Plot Error");

bool isSubjectScreen(const Session& session) {
    return session.CurrentScreen == Screen::SUParameterTemplate;
}

}  // namespace

// Commits the focused line edit while it still has the focus. Nothing happens when the focus is on
// another kind of widget or in another window.
void ParameterTemplate::CommitEditedEntry() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || !isAncestorOf(box))
        return;
    // The order matters: each handler is asked only if the ones before it returned false, and the
    // specification box handler takes whatever is left.
    if (!tolerance_->commitEntry(box) && !identification_->commitCalInterval(box) &&
        !identification_->commitTextEntry(box))
        tolerance_->SpecBox_LostFocus(box);
}

// Copies the worksheet's result into the template, loads the parameter for the side named in the
// result, and then refreshes the fields. ReliabilityModelCommand commits the % in-tolerance after
// this has returned.
void ParameterTemplate::reliabilityModelReported(const ReliabilityModelResult& r) {
    ParameterRecord& t = session_.TemplateParameter;
    t.ReliabilityModel = r.model;
    t.ReliabilityModelIndex = qint16(r.modelIndex);
    t.ReliabilityA = r.a;
    t.ReliabilityB = r.b;
    t.ReliabilityC = r.c;
    // The leading 0.0 fills position 0, so the three coefficients are found at 1, 2 and 3.
    t.ReliabilityCoefficients = {0.0, r.a, r.b, r.c};
    t.CalInterval = r.calInterval;
    t.CalIntervalFormat = r.calIntervalFormat;
    t.IntervalUnits = r.intervalUnits;
    t.PctInToleranceFormat = r.pctInToleranceFormat;
    t.EOP = r.eop;
    t.EOPFormat = r.eopFormat;
    t.BOP = r.bop;
    t.BOPFormat = r.bopFormat;
    t.AOP = r.aop;
    t.AOPFormat = r.aopFormat;
    if (r.subject)
        LoadSUParameter(analysis_, session_);
    else
        LoadMTEParameter(analysis_, session_);
    // t is a reference to the session's template, so the number shown is the one present after the
    // load above.
    tolerance_->showPctInTolerance(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    identification_->showCalInterval();
    identification_->showCalIntervalUnits();
    RefreshProcedureSteps();
}

// Checks the input, passes the template to the store and has the bias computed; true means the
// plot can be drawn. The three refusals at the top return before the store is touched.
// takePctInTolerance also uses it without drawing anything.
bool ParameterTemplate::BuildParameterPlot() {
    session_.ErrorFlag = false;
    ui().processEvents();
    session_.PlotDataChanged = true;
    ParameterRecord& t = session_.TemplateParameter;
    // What the plot needs is told only when the user asked for the plot; a
    // negative part has been told on its field already.
    const bool tellPlot = plotAsked_ && !QuietPlotCheck;
    // One nonzero offset is enough to go on: 0 above and -0.5 below passes. Bias data can be
    // plotted without any offsets.
    if (t.UpperToleranceOffset == 0 && t.LowerToleranceOffset == 0 && !t.BiasDataMode) {
        if (tellPlot)
            MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::Information,
                   kPlotErrorTitle);
        return false;
    }
    // Both calls look for a negative part; the first also reports it to the user, the second only
    // returns what it found.
    if (tellPlot ? ReportNegativeSpecPart(session_)
                 : FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower)
                       .has_value()) {
        if (tellPlot)
            MsgBox(QStringLiteral("Plot can't be created from input data."), MsgButtons::OK,
                   MsgIcon::Information, kPlotErrorTitle);
        return false;
    }
    if (t.PctInTolerance == 0) {
        // Depends on QuietPlotCheck alone and not on plotAsked_, so a missing percentage is also
        // told when the build was started by an entry. In quiet mode the field just gets the
        // focus.
        if (!QuietPlotCheck)
            tolerance_->tellPctInToleranceMissing();
        else
            tolerance_->focusPctInTolerance();
        return false;
    }

    // This flag and the next stay set until the end of the method, where they are cleared for
    // success and error alike. A return added in between would have to clear them too.
    session_.TemplateUpdateInProgress = true;
    session_.ParameterSpecChanged = true;
    session_.PlotViewFlags[0] = false;
    analysis_.records.MeasurementArea = MeasurementAreaOf(identification_->measurementAreaText());
    // Offsets are signed and added to the nominal: 10 with +0.5 and -0.2 gives limits of 10.5 and
    // 9.8.
    t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
    t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;

    const ParameterSide side =
        isSubjectScreen(session_) ? ParameterSide::Subject : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    ParameterRecord& store = analysis_.records.parameter(side);
    store.LimitDistribution = t.LimitDistribution;
    store.UpperLimit = t.UpperLimit;
    store.LowerLimit = t.LowerLimit;
    store.UpperToleranceOffset = t.UpperToleranceOffset;
    store.LowerToleranceOffset = t.LowerToleranceOffset;
    store.PhysicalLimit = t.PhysicalLimit;
    store.PhysicalLimitFormat = t.PhysicalLimitFormat;
    session_.BiasOutdated[side] = true;
    // Read once, so that saving the sidedness here and restoring it after the computation follow
    // the same answer even though the store is rewritten in between.
    const bool biasData = store.BiasDataMode;
    if (biasData) {
        session_.BiasStdUncertainty[side] = t.BiasUncertainty;
        store.BiasDataOption = t.BiasDataOption;
        if (su)
            LoadSUSidedness(analysis_, session_, SavedSides);
        else
            LoadMTESidedness(analysis_, session_, SavedSides);
    }

    session_.ToleranceRecomputeNeeded = true;
    // Held across the calls below and put back after them, so that the percentage passed on to the
    // computation is the one the template had on entry.
    const double pctInTolerance = t.PctInTolerance;
    StoreIncludeBias(session_);
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    t.PctInTolerance = pctInTolerance;
    // Bias data are computed two-sided; the kept sidedness comes back below.
    if (biasData)
        session_.TransferParameter.ToleranceCategory = store.ToleranceCategory =
            QStringLiteral("Two-Sided");
    if (su) {
        StoreSUParameter(analysis_, session_);
    } else {
        StoreMTEParameter(analysis_, session_);
        session_.MTETestPoint = analysis_.records.MTEParameter.NominalValue;
        session_.MTETestPointUnits = analysis_.records.MTEParameter.NominalUnits;
        session_.MTETestPointPhysicalLimit = analysis_.records.MTEParameter.PhysicalLimit;
        // The result passes through a local: it goes into the unit selection for the measuring and
        // subject units and is written back afterwards.
        double r = session_.MTETestPointResult;
        ApplyUnitsSelection(settings_, session_.MTETestPointPhysicalLimit,
                            analysis_.records.MTEParameter.NominalUnits,
                            analysis_.records.SUParameter.NominalUnits, r,
                            analysis_.records.MeasurementArea);
        session_.MTETestPointResult = r;
    }

    // An empty limit distribution leaves the store's present one in force. The template then takes
    // both of its names from the store, so the two agree before the bias is computed.
    if (!store.LimitDistribution.isEmpty())
        store.Distribution = store.LimitDistribution;
    t.Distribution = store.Distribution;
    t.LimitDistribution = store.Distribution;
    ui().processEvents();

    session_.ErrorFlag = flaggedParameterBias(
        analysis_, session_, su ? ParameterSide::Subject : ParameterSide::Measuring);
    tolerance_->ShowPctInTail();
    if (!session_.ErrorFlag) {
        // Read again because the bias computation works on the store and can leave another
        // distribution there. After an error the template keeps its name and UserEdited stays as
        // it was.
        t.Distribution = store.Distribution;
        session_.UserEdited = false;
        ui().processEvents();
    }
    // Undoes the temporary two-sided category. It stands before the error handling, so the kept
    // sidedness also returns when the computation failed.
    if (biasData) {
        if (su)
            StoreSUSidedness(analysis_, session_, SavedSides);
        else
            StoreMTESidedness(analysis_, session_, SavedSides);
    }
    if (session_.ErrorFlag) {
        ui().processEvents();
        ui().setHourglass(false);
    }
    session_.TemplateUpdateInProgress = false;
    session_.ParameterSpecChanged = false;
    return !session_.ErrorFlag;
}

// plotAsked_ is true only during the build, which lets that method tell the user why nothing can
// be drawn. If the build fails, no plot window is opened.
void ParameterTemplate::showParameterPlot() {
    plotAsked_ = true;
    const bool prepared = BuildParameterPlot();
    plotAsked_ = false;
    if (!prepared)
        return;
    const bool su = isSubjectScreen(session_);
    const QString screen = su ? Screen::SUParameterTemplate : Screen::MTEParameterTemplate;
    session_.ParameterPlotOpen = true;
    // Set again because BuildParameterPlot clears both flags before it returns; here they cover
    // the time the plot is shown.
    session_.ParameterSpecChanged = true;
    session_.TemplateUpdateInProgress = true;
    session_.CurrentScreen = screen;
    ShowParameterPlot(analysis_, session_, settings_,
                      su ? ParameterSide::Subject : ParameterSide::Measuring, this, true);
    // Puts the template back as the current screen, whatever the plot window did to the value.
    session_.CurrentScreen = screen;
    session_.ParameterSpecChanged = false;
    session_.TemplateUpdateInProgress = false;
    session_.UserEdited = false;
}

void ParameterTemplate::RefreshDistributionMenu() {
    const DistributionMenuState s = RefreshDistributionMenuState(session_.TemplateParameter);
    for (int i = 1; i <= kDistributionItems; ++i) {
        mnu_DistributionItem[i]->setEnabled(s.enabled[i]);
        mnu_DistributionItem[i]->setChecked(i == s.checked);
    }
}

void ParameterTemplate::mnu_Distribution_Click(int index) {
    ui().processEvents();
    // Commits the field being edited before the distribution changes, so the plot uses the number
    // just typed.
    CommitEditedEntry();
    ui().processEvents();
    session_.PlotDataChanged = false;
    // Number 11 is a plot request and not a distribution. It leaves the choice as it is and runs
    // without QuietPlotCheck, so obstacles are reported.
    if (index == 11) {
        showParameterPlot();
        return;
    }
    if (index < 1 || index > kDistributionItems)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    t.Distribution = DistributionItemNames()[index];
    for (int i = 1; i <= kDistributionItems; ++i)
        mnu_DistributionItem[i]->setChecked(i == index);
    // Needed before the plot is built: the build copies LimitDistribution to the store, from there
    // to the store's Distribution and back to the template. With the old name left here, the new
    // choice would be overwritten.
    t.LimitDistribution = t.Distribution;
    if (t.PctInTolerance == 100.0)
        analysis_.records.parameter(ShownSide).Distribution = t.Distribution;
    // The choice takes the store and the bias along and shows its plot; what
    // keeps the plot from being drawn was told on its own field already.
    QuietPlotCheck = true;
    showParameterPlot();
    // Reset at once, since the flag is shared with later builds, which would otherwise keep silent
    // about missing input.
    QuietPlotCheck = false;
    RefreshProcedureSteps();
}

void ParameterTemplate::takePctInTolerance() {
    ParameterRecord& t = session_.TemplateParameter;
    // Without limits there is nothing to compute, so menu, store and bias stay untouched.
    if (!ToleranceLimitsPresent(t))
        return;
    ParameterRecord& store = analysis_.records.parameter(ShownSide);
    identification_->showCalInterval();
    const DistributionChoice choice = DistributionItemsFor(t, t.PctInTolerance);
    for (int i = 1; i <= 9; ++i) {
        mnu_DistributionItem[i]->setChecked(false);
        mnu_DistributionItem[i]->setEnabled(choice.enabled[i]);
    }
    // Zero means that no distribution is forced, and the marks stay cleared until the build has
    // run.
    if (choice.forcedCheck)
        mnu_DistributionItem[choice.forcedCheck]->setChecked(true);
    BuildParameterPlot();
    // Looks at ErrorFlag and not at the return value, so a build refused without raising the flag
    // still goes on to mark the store's distribution.
    if (session_.ErrorFlag)
        return;
    ui().processEvents();
    t.Distribution = store.Distribution;
    for (int i = 1; i <= 9; ++i) {
        if (t.Distribution == DistributionItemNames()[i])
            mnu_DistributionItem[i]->setChecked(true);
    }
}
