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

namespace {

// The entries of the per-row tables that hold a parameter's bias row: the
// bias rows themselves (subject 0, measuring 1), so that no other row's
// degrees of freedom, type or Type B mark is overwritten.
int biasRowEntry(bool subject) {
    return subject ? 0 : 1;
}

void endCommit() {
    ui().processEvents();
    ui().setHourglass(false);
}

void storeMeasuringTestPoint(Analysis& analysis, Session& session, Settings& settings,
                             ParameterRecord& t) {
    session.MTETestPoint = t.NominalValue;
    session.MTETestPointFormat = t.NominalValueFormat;
    analysis.MTEParameter.NominalUnits = t.NominalUnits;
    session.MTETestPointPhysicalLimit = t.PhysicalLimit;
    session.MTETestPointPhysicalLimitFormat = t.PhysicalLimitFormat;
    analysis.MTEParameter.LimitDistribution = t.LimitDistribution;
    const bool subjectHasNominal = analysis.SUParameter.NominalValue != 0;
    if (!subjectHasNominal) {
        // The subject takes the measuring parameter's nominal value.
        analysis.SUParameter.NominalValue = t.NominalValue;
        analysis.SUParameter.NominalValueFormat = t.NominalValueFormat;
        analysis.SUParameter.NominalUnits = t.NominalUnits;
        if (analysis.SUParameter.OffsetUnits.isEmpty())
            analysis.SUParameter.OffsetUnits = t.OffsetUnits;
    }
    ApplyUnitsSelection(settings, t.NominalValue, t.NominalUnits, analysis.SUParameter.NominalUnits,
                        session.MTETestPointResult, analysis.MeasurementArea);
    const double r = session.MTETestPointResult;
    if (subjectHasNominal) {
        t.NominalValue = analysis.SUParameter.NominalValue;
        t.NominalValueFormat = analysis.SUParameter.NominalValueFormat;
        t.NominalUnits = analysis.SUParameter.NominalUnits;
    }
    t.PhysicalLimit =
        (t.PhysicalLimit - session.MTETestPoint) * r + analysis.SUParameter.NominalValue;
    RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    if (subjectHasNominal) {
        if (analysis.SUParameter.UpperToleranceOffset != 0)
            analysis.MTEParameter.UpperLimit =
                analysis.MTEParameter.UpperToleranceOffset + analysis.SUParameter.NominalValue;
        if (analysis.SUParameter.LowerToleranceOffset != 0)
            analysis.MTEParameter.LowerLimit =
                analysis.MTEParameter.LowerToleranceOffset + analysis.SUParameter.NominalValue;
    } else {
        analysis.SUParameter.ToleranceUnitFactor = t.ToleranceUnitFactor;
        analysis.MTEParameter.UpperLimit =
            analysis.MTEParameter.UpperToleranceOffset + t.NominalValue;
        analysis.MTEParameter.LowerLimit =
            t.NominalValue + analysis.MTEParameter.LowerToleranceOffset;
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
    const bool su = session.CurrentScreen == Screen::SUParameterTemplate;
    if (!w || (!su && session.CurrentScreen != Screen::MTEParameterTemplate))
        return true;
    ui().setHourglass(true);
    if (t.TwoSided ||
        ((t.SingleSidedUpper || t.SingleSidedLower) && w->tolerance()->lowerFixedHidden()))
        t.PhysicalLimitEntered = false;
    t.OffsetUnits = w->identification()->toleranceUnitsText();
    if (!analysis.MeasurementArea.isEmpty() && !t.BiasDataMode)
        RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    analysis.MeasurementArea = MeasurementAreaOf(w->identification()->measurementAreaText());
    ui().processEvents();

    session.ErrorFlag = false;
    ValidateSpecEntries(session);
    if (session.ErrorFlag) {
        endCommit();
        return false;
    }

    if (t.PctInTolerance == 0) {
        // An empty entry takes the end-of-period probability; a typed 0
        // stays 0 and is reported by the bias computation.
        const QString shown = w->tolerance()->pctInToleranceText().trimmed();
        t.PctInTolerance = ControlNumber(shown);
        if (t.PctInTolerance == 0 && shown.isEmpty())
            t.PctInTolerance = t.EOP * 100.0;
    }

    if (su) {
        LoadSUUnitID(analysis, session);
        LoadSUParameter(analysis, session);
    } else {
        storeMeasuringTestPoint(analysis, session, groups.settings, t);
    }
    ui().processEvents();

    const int k = biasRowEntry(su);
    if (su) {
        analysis.SUParameter.LimitDistribution = t.LimitDistribution;
        StoreParameterOf(analysis, session, true);
        session.CurrentParameterKind = QStringLiteral("SU");
        analysis.SUParameter.UpperLimit = t.UpperLimit;
        analysis.SUParameter.LowerLimit = t.LowerLimit;
        analysis.SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        session.SUBiasOutdated = true;
        CopyPercentUnits(analysis.SUParameter, t);
        if (analysis.MTEParameter.OffsetUnits.isEmpty()) {
            analysis.MTEParameter.OffsetUnits = analysis.SUParameter.OffsetUnits;
            analysis.MTEParameter.ToleranceUnitFactor = analysis.SUParameter.ToleranceUnitFactor;
        }
        if (analysis.MTEParameter.NominalUnits.isEmpty())
            analysis.MTEParameter.NominalUnits = analysis.SUParameter.NominalUnits;
        if (t.BiasDataMode)
            session.SUDegFreedomOption = w->tolerance()->degreesOfFreedomChosen();
        analysis.SUParameter.AnalysisCategory = t.AnalysisCategory;
        analysis.SUParameter.BiasDataOption = t.BiasDataOption;
        analysis.SUParameter.SpecOption = static_cast<qint16>(w->tolerance()->specOption());
    } else {
        analysis.MTEParameter.LimitDistribution = t.LimitDistribution;
        session.TransferParameter.NominalValue = session.MTETestPoint;
        analysis.MTEParameter.NominalValue = session.MTETestPoint;
        session.TransferParameter.NominalUnits = analysis.MTEParameter.NominalUnits;
        session.TransferParameter.PhysicalLimit = session.MTETestPointPhysicalLimit;
        session.TransferParameter.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
        StoreParameterOf(analysis, session, false);
        session.CurrentParameterKind = QStringLiteral("MTE");
        analysis.MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        analysis.MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        analysis.MTEParameter.UpperLimit =
            t.UpperToleranceOffset + analysis.SUParameter.NominalValue;
        analysis.MTEParameter.LowerLimit =
            analysis.SUParameter.NominalValue + t.LowerToleranceOffset;
        session.MTEBiasOutdated = true;
        CopyPercentUnits(analysis.MTEParameter, t);
        if (t.BiasDataMode)
            session.MTEDegFreedomOption = w->tolerance()->degreesOfFreedomChosen();
        analysis.MTEParameter.BiasDataOption = t.BiasDataOption;
        analysis.MTEParameter.SpecOption = static_cast<qint16>(w->tolerance()->specOption());
        analysis.MTEParameter.AnalysisCategory = t.AnalysisCategory;
    }
    // The parameter's bias row: its sample size (degrees of freedom plus one)
    // with bias data, else infinite, and its evaluation type.
    analysis.ErrorSourceDegFreedom[k] = t.BiasDataMode ? t.SampleSize : 0.0;
    session.ComponentUncertaintyType[k] = t.AnalysisCategory;

    if (t.NominalValue != 0 && t.UpperToleranceOffset != 0 && t.LowerToleranceOffset != 0) {
        const bool saved = session.AnalysisChanged;
        session.SuppressDataMessages = false;
        session.TemplateUpdateInProgress = true;
        session.AnalysisChanged = false;
        CompareTemplateWithBackup(analysis, session);
        if (session.AnalysisChanged) {
            session.ErrorFlag = false;
            runParameterBias(analysis, session);
            if (session.ErrorFlag) {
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
    session_.TemplateParameter = typed;
    session_.TemplateItem = typedItem;
    session_.ParameterRecordBackup = parameterBackup;
    session_.ItemRecordBackup = itemBackup;
    if (KeptStores)
        RestoreTemplateStores(*KeptStores, analysis_, session_);
    return false;
}

void ParameterTemplate::pressCommitButton() {
    cmd_LostFocus->click();
}
