/*
 * Takes the edited template into the store of the subject or the measuring parameter when the
 * template is left. cmd_LostFocus_Click finishes the entry being edited and stores the template;
 * validateBeforeLeaving checks the % In-Tolerance entry and runs CommitTemplateParameter, which
 * refuses negative parts, writes the records and has the bias computed if the template differs
 * from its backup. They share the Session, whose TemplateParameter holds the edit. The commit
 * rewrites that template as it goes, so validateBeforeLeaving copies it beforehand and puts it
 * back on failure.
 */
#include "screens/template/TemplateCommit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "core/CombinedUncertainty.h"
#include "core/MainTableCommand.h"
#include "core/ParameterBias.h"
#include "core/TemplateEntries.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateChanges.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "ui/ComputationFlags.h"

namespace {

// The entries of the per-row tables that hold a parameter's bias row: the
// bias rows themselves (subject 0, measuring 1), so that no other row's
// degrees of freedom, type or Type B mark is overwritten.
int biasRowEntry(bool subject) {
    return subject ? 0 : 1;
}

// Both failing ways out of CommitTemplateParameter end here, so a refusal takes the hourglass down
// too.
void endCommit() {
    ui().processEvents();
    ui().setHourglass(false);
}

// Saves the typed test point in the session, then moves the template onto the subject's nominal
// value and units. The saving must come first: t.NominalValue and t.NominalUnits may be
// overwritten below, and CommitTemplateParameter later needs the test point as it was typed.
void storeMeasuringTestPoint(Analysis& analysis, Session& session, Settings& settings,
                             ParameterRecord& t) {
    session.MTETestPoint = t.NominalValue;
    session.MTETestPointFormat = t.NominalValueFormat;
    session.MTETestPointUnits = t.NominalUnits;
    analysis.records.MTEParameter.NominalUnits = t.NominalUnits;
    session.MTETestPointPhysicalLimit = t.PhysicalLimit;
    session.MTETestPointPhysicalLimitFormat = t.PhysicalLimitFormat;
    analysis.records.MTEParameter.LimitDistribution = t.LimitDistribution;
    // Zero counts as no nominal value. The answer is kept in a flag because the block below fills
    // in the subject's nominal value, and a later test of the record would then take the other
    // branch.
    const bool subjectHasNominal = analysis.records.SUParameter.NominalValue != 0;
    if (!subjectHasNominal) {
        // The subject takes the measuring parameter's nominal value.
        analysis.records.SUParameter.NominalValue = t.NominalValue;
        analysis.records.SUParameter.NominalValueFormat = t.NominalValueFormat;
        analysis.records.SUParameter.NominalUnits = t.NominalUnits;
        if (analysis.records.SUParameter.OffsetUnits.isEmpty())
            analysis.records.SUParameter.OffsetUnits = t.OffsetUnits;
    }
    ApplyUnitsSelection(settings, t.NominalValue, t.NominalUnits,
                        analysis.records.SUParameter.NominalUnits, session.MTETestPointResult,
                        analysis.records.MeasurementArea);
    const double r = session.MTETestPointResult;
    if (subjectHasNominal) {
        t.NominalValue = analysis.records.SUParameter.NominalValue;
        t.NominalValueFormat = analysis.records.SUParameter.NominalValueFormat;
        t.NominalUnits = analysis.records.SUParameter.NominalUnits;
    }
    // The distance from test point to physical limit is scaled by r and laid off from the
    // subject's nominal value. With a test point of 10, a limit of 12, r = 1000 and a subject
    // nominal of 10000, this gives (12 - 10) * 1000 + 10000 = 12000. The test point comes from the
    // session since t.NominalValue may already be the subject's.
    t.PhysicalLimit =
        (t.PhysicalLimit - session.MTETestPoint) * r + analysis.records.SUParameter.NominalValue;
    RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    if (subjectHasNominal) {
        if (analysis.records.SUParameter.UpperToleranceOffset != 0)
            analysis.records.MTEParameter.UpperLimit =
                analysis.records.MTEParameter.UpperToleranceOffset +
                analysis.records.SUParameter.NominalValue;
        if (analysis.records.SUParameter.LowerToleranceOffset != 0)
            analysis.records.MTEParameter.LowerLimit =
                analysis.records.MTEParameter.LowerToleranceOffset +
                analysis.records.SUParameter.NominalValue;
    } else {
        analysis.records.SUParameter.ToleranceUnitFactor = t.ToleranceUnitFactor;
        analysis.records.MTEParameter.UpperLimit =
            analysis.records.MTEParameter.UpperToleranceOffset + t.NominalValue;
        analysis.records.MTEParameter.LowerLimit =
            t.NominalValue + analysis.records.MTEParameter.LowerToleranceOffset;
    }
    LoadMTEUnitID(analysis, session);
    LoadMTEParameter(analysis, session);
}

}  // namespace

bool ReportNegativeSpecPart(const Session& session, const QString& inBox) {
    return TellNegativeSpecPart(session, ParameterTemplate::instance(), inBox);
}

void ValidateSpecEntries(Session& session) {
    session.ErrorFlag = false;
    session.ErrorFlag = ReportNegativeSpecPart(session);
}

bool CommitTemplateParameter(const StateGroups& groups) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    ParameterTemplate* w = ParameterTemplate::instance();
    ParameterRecord& t = session.TemplateParameter;
    const ParameterSide side = session.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    // Without a window, or on a screen that is neither template, there is nothing to commit and
    // the caller may go on. The choice of side above yields Measuring for every screen but the
    // subject's, so this test is what keeps other screens out.
    if (!w || (!su && session.CurrentScreen != Screen::MTEParameterTemplate))
        return true;
    ui().setHourglass(true);
    if (t.TwoSided ||
        ((t.SingleSidedUpper || t.SingleSidedLower) && w->tolerance()->lowerFixedHidden()))
        t.PhysicalLimitEntered = false;
    t.OffsetUnits = w->identification()->toleranceUnitsText();
    // MeasurementArea still holds the area from before this commit; the window's text replaces it
    // in the next statement. With an empty area or in bias data mode the limits are not recomputed
    // here.
    if (!analysis.records.MeasurementArea.isEmpty() && !t.BiasDataMode)
        RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    analysis.records.MeasurementArea =
        MeasurementAreaOf(w->identification()->measurementAreaText());
    ui().processEvents();

    session.ErrorFlag = false;
    ValidateSpecEntries(session);
    if (session.ErrorFlag) {
        endCommit();
        return false;
    }

    // The shown text is read once more before the default applies: with 90 in the box the template
    // gets 90, with an empty box and an EOP of 0.95 it gets 95.
    if (t.PctInTolerance == 0) {
        // An empty entry takes the end-of-period probability; a typed 0
        // stays 0 and is reported by the bias computation.
        const QString shown = w->tolerance()->pctInToleranceText().trimmed();
        t.PctInTolerance = ControlNumber(shown);
        if (t.PctInTolerance == 0 && shown.isEmpty())
            t.PctInTolerance = t.EOP * 100.0;
    }

    // The bias row's degrees of freedom follow the template's bias data, and
    // are infinite once bias data are given up; otherwise the row keeps what
    // a bias worksheet stored in it.
    const bool biasRowFollows = t.BiasDataMode || analysis.records.parameter(side).BiasDataMode;
    // biasRowFollows is read before these calls, so it sees the bias data mode the store held
    // before the commit. A template that has just given up bias data therefore still resets its
    // row.
    if (su) {
        LoadSUUnitID(analysis, session);
        LoadSUParameter(analysis, session);
    } else {
        storeMeasuringTestPoint(analysis, session, groups.settings, t);
    }
    ui().processEvents();

    const int k = biasRowEntry(su);
    if (su) {
        analysis.records.SUParameter.LimitDistribution = t.LimitDistribution;
        StoreParameterOf(analysis, session, true);
        // Written after StoreParameterOf, so the record ends with the template's limits and
        // offsets whatever that call put there.
        analysis.records.SUParameter.UpperLimit = t.UpperLimit;
        analysis.records.SUParameter.LowerLimit = t.LowerLimit;
        analysis.records.SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.records.SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        session.BiasOutdated[ParameterSide::Subject] = true;
        CopyPercentUnits(analysis.records.SUParameter, t);
        DefaultMeasuringUnits(analysis.records);
        if (t.BiasDataMode)
            session.ParameterDegFreedomOption[ParameterSide::Subject] =
                w->tolerance()->degreesOfFreedomChosen();
        analysis.records.SUParameter.AnalysisCategory = t.AnalysisCategory;
        analysis.records.SUParameter.BiasDataOption = t.BiasDataOption;
        analysis.records.SUParameter.SpecOption = static_cast<qint16>(w->tolerance()->specOption());
    } else {
        analysis.records.MTEParameter.LimitDistribution = t.LimitDistribution;
        // The template's nominal value may be the subject's by now, so the test point saved by
        // storeMeasuringTestPoint goes into the transfer and measuring records. TransferParameter
        // is filled before StoreParameterOf runs.
        session.TransferParameter.NominalValue = session.MTETestPoint;
        analysis.records.MTEParameter.NominalValue = session.MTETestPoint;
        session.TransferParameter.NominalUnits = analysis.records.MTEParameter.NominalUnits;
        session.TransferParameter.PhysicalLimit = session.MTETestPointPhysicalLimit;
        session.TransferParameter.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
        StoreParameterOf(analysis, session, false);
        analysis.records.MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.records.MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        // The measuring limits lie around the subject's nominal value, not the test point: a
        // subject nominal of 100 with offsets of 2 and -2 gives 102 and 98.
        analysis.records.MTEParameter.UpperLimit =
            t.UpperToleranceOffset + analysis.records.SUParameter.NominalValue;
        analysis.records.MTEParameter.LowerLimit =
            analysis.records.SUParameter.NominalValue + t.LowerToleranceOffset;
        session.BiasOutdated[ParameterSide::Measuring] = true;
        CopyPercentUnits(analysis.records.MTEParameter, t);
        if (t.BiasDataMode)
            session.ParameterDegFreedomOption[ParameterSide::Measuring] =
                w->tolerance()->degreesOfFreedomChosen();
        analysis.records.MTEParameter.BiasDataOption = t.BiasDataOption;
        analysis.records.MTEParameter.SpecOption =
            static_cast<qint16>(w->tolerance()->specOption());
        analysis.records.MTEParameter.AnalysisCategory = t.AnalysisCategory;
    }
    // The parameter's bias row: its sample size (degrees of freedom plus one)
    // with bias data, else infinite, and its evaluation type.
    if (biasRowFollows)
        analysis.mainTable.rows[k].ErrorSourceDegFreedom = t.BiasDataMode ? t.SampleSize : 0.0;
    // Unlike the degrees of freedom above, the type is stored whether or not the row follows the
    // template.
    session.ComponentUncertaintyType[k] = t.AnalysisCategory;

    // A nominal value or either offset of zero skips the comparison, and with it the bias
    // computation.
    if (t.NominalValue != 0 && t.UpperToleranceOffset != 0 && t.LowerToleranceOffset != 0) {
        const bool saved = session.AnalysisChanged;
        session.SuppressDataMessages = false;
        session.TemplateUpdateInProgress = true;
        // Cleared so that after the comparison it tells only whether the template differs from its
        // backup. Without a difference the saved value returns, so an earlier change is not
        // forgotten; with one the flag stays set.
        session.AnalysisChanged = false;
        CompareTemplateWithBackup(analysis, session);
        if (session.AnalysisChanged) {
            session.ErrorFlag = false;
            if (flaggedParameterBias(analysis, session,
                                     su ? ParameterSide::Subject : ParameterSide::Measuring)) {
                // The records are already written at this point. The mark is cleared here because
                // this way out skips the closing statements below.
                session.TemplateUpdateInProgress = false;
                endCommit();
                return false;
            }
        } else {
            session.AnalysisChanged = saved;
        }
    }
    session.TemplateUpdateInProgress = false;
    session.SuppressDataMessages = false;
    session.ParameterSpecChanged = false;
    ui().setHourglass(false);
    return true;
}

void StoreIncludeBias(Session& session) {
    session.ParameterIncludeBias[session.ActiveParameterIndex == 0 ? 0 : 1] =
        session.TemplateParameter.IncludeBias;
}

void ParameterTemplate::cmd_LostFocus_Click() {
    session_.UserEdited = true;
    ui().processEvents();
    // The leave handler of the entry being edited commits what was typed.
    const int told = tolerance_->pctInToleranceTold();
    // A count of % In-Tolerance messages that moves during this call, say from 2 to 3, means the
    // user has just been told; validateBeforeLeaving then refuses without a second message.
    CommitEditedEntry();
    pctInToleranceToldByCommit_ = tolerance_->pctInToleranceTold() != told;
    ui().processEvents();
    session_.UserEdited = false;
    // A template whose parts the commit will refuse does not reach the store.
    const ParameterRecord& t = session_.TemplateParameter;
    if (FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower))
        return;
    StoreIncludeBias(session_);
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    StoreParameterOf(analysis_, session_, session_.CurrentScreen == Screen::SUParameterTemplate);
}

bool ParameterTemplate::validateBeforeLeaving() {
    // A % In-Tolerance refused when its box was left has reached the store
    // already; it is refused again here, whatever the store holds now.
    const bool told = std::exchange(pctInToleranceToldByCommit_, false);
    if (tolerance_->PctInToleranceMissing()) {
        if (!told)
            tolerance_->tellPctInToleranceMissing();
        if (KeptStores)
            RestoreTemplateStores(*KeptStores, analysis_, session_);
        return false;
    }
    // A measuring commit can change the nominal value, units and limits in the template itself.
    // Without these copies a refused entry would come back converted, and the next try would start
    // from the converted numbers.
    const ParameterRecord typed = session_.TemplateParameter;
    const ItemRecord typedItem = session_.TemplateItem;
    // The commit compares the template with these backups and takes it in
    // them: a refused commit leaves them as they were, or the next try would
    // find nothing changed and let the refused entry through.
    const auto parameterBackup = session_.ParameterRecordBackup;
    const ItemRecord itemBackup = session_.ItemRecordBackup;
    const QString screen = session_.CurrentScreen;
    const bool accepted = CommitTemplateParameter(groups());
    session_.CurrentScreen = screen;
    if (accepted)
        return true;
    // The commit can also fail after the records are written, so the stores are restored along
    // with the template and backups when KeptStores holds them.
    session_.TemplateParameter = typed;
    session_.TemplateItem = typedItem;
    session_.ParameterRecordBackup = parameterBackup;
    session_.ItemRecordBackup = itemBackup;
    if (KeptStores)
        RestoreTemplateStores(*KeptStores, analysis_, session_);
    return false;
}

// A disabled button ignores click(); otherwise slots connected directly to it have run when this
// returns.
void ParameterTemplate::pressCommitButton() {
    cmd_LostFocus->click();
}
