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
#include "model/State.h"
#include "model/TemplateChanges.h"
#include "model/TemplateLimits.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/ParameterTemplate.h"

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

int specOptionOf(const ParameterTemplate& w) {
    if (w.opt_SpecCombo[0]->isChecked())
        return 0;
    return w.opt_SpecCombo[1]->isChecked() ? 1 : 2;
}

void storeMeasuringTestPoint(ParameterRecord& t) {
    MTETestPoint = t.NominalValue;
    MTETestPointFormat = t.NominalValueFormat;
    MTEParameter.NominalUnits = t.NominalUnits;
    MTETestPointPhysicalLimit = t.PhysicalLimit;
    MTETestPointPhysicalLimitFormat = t.PhysicalLimitFormat;
    MTEParameter.LimitDistribution = t.LimitDistribution;
    const bool subjectHasNominal = SUParameter.NominalValue != 0;
    if (!subjectHasNominal) {
        // The subject takes the measuring parameter's nominal value.
        SUParameter.NominalValue = t.NominalValue;
        SUParameter.NominalValueFormat = t.NominalValueFormat;
        SUParameter.NominalUnits = t.NominalUnits;
        if (SUParameter.OffsetUnits.isEmpty())
            SUParameter.OffsetUnits = t.OffsetUnits;
    }
    ApplyUnitsSelection(gSettings, t.NominalValue, t.NominalUnits, SUParameter.NominalUnits,
                        MTETestPointResult, MeasurementArea);
    const double r = MTETestPointResult;
    if (subjectHasNominal) {
        t.NominalValue = SUParameter.NominalValue;
        t.NominalValueFormat = SUParameter.NominalValueFormat;
        t.NominalUnits = SUParameter.NominalUnits;
    }
    t.PhysicalLimit = (t.PhysicalLimit - MTETestPoint) * r + SUParameter.NominalValue;
    RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    if (subjectHasNominal) {
        if (SUParameter.UpperToleranceOffset != 0)
            MTEParameter.UpperLimit = MTEParameter.UpperToleranceOffset + SUParameter.NominalValue;
        if (SUParameter.LowerToleranceOffset != 0)
            MTEParameter.LowerLimit = MTEParameter.LowerToleranceOffset + SUParameter.NominalValue;
    } else {
        SUParameter.ToleranceUnitFactor = t.ToleranceUnitFactor;
        MTEParameter.UpperLimit = MTEParameter.UpperToleranceOffset + t.NominalValue;
        MTEParameter.LowerLimit = t.NominalValue + MTEParameter.LowerToleranceOffset;
    }
    LoadMTEUnitID(gAnalysis, gSession);
    LoadMTEParameter(gAnalysis, gSession);
}

}  // namespace

bool ReportNegativeSpecPart(const QString& inBox) {
    const ParameterRecord& t = TemplateParameter;
    const auto failure =
        FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower, inBox);
    if (!failure)
        return false;
    MsgBox(kNegativeSpecText, MsgButtons::OK, MsgIcon::Critical, failure->title);
    if (ParameterTemplate* w = ParameterTemplate::instance()) {
        if (auto* box = w->findChild<QLineEdit*>(failure->focusBox))
            box->setFocus();
    }
    return true;
}

void ValidateSpecEntries() {
    ErrorFlag = false;
    ErrorFlag = ReportNegativeSpecPart();
}

bool CommitTemplateParameter() {
    ParameterTemplate* w = ParameterTemplate::instance();
    ParameterRecord& t = TemplateParameter;
    const bool su = CurrentScreen == Screen::SUParameterTemplate;
    if (!w || (!su && CurrentScreen != Screen::MTEParameterTemplate))
        return true;
    ui().setHourglass(true);
    if (t.TwoSided || ((t.SingleSidedUpper || t.SingleSidedLower) && w->LowerFixedBox->isHidden()))
        t.PhysicalLimitEntered = false;
    t.OffsetUnits = w->OffsetUnitsBox->currentText();
    if (!MeasurementArea.isEmpty() && !t.BiasDataMode)
        RecomputeTemplateLimits(t, t.ToleranceUnitFactor);
    MeasurementArea = MeasurementAreaOf(w->MeasurementAreaBox->currentText());
    ui().processEvents();

    ErrorFlag = false;
    ValidateSpecEntries();
    if (ErrorFlag) {
        endCommit();
        return false;
    }

    if (t.PctInTolerance == 0) {
        // An empty entry takes the end-of-period probability; a typed 0
        // stays 0 and is reported by the bias computation.
        const QString shown = w->PctInToleranceBox->text().trimmed();
        t.PctInTolerance = ControlNumber(shown);
        if (t.PctInTolerance == 0 && shown.isEmpty())
            t.PctInTolerance = t.EOP * 100.0;
    }

    if (su) {
        LoadSUUnitID(gAnalysis, gSession);
        LoadSUParameter(gAnalysis, gSession);
    } else {
        storeMeasuringTestPoint(t);
    }
    ui().processEvents();

    const int k = biasRowEntry(su);
    if (su) {
        SUParameter.LimitDistribution = t.LimitDistribution;
        StoreSUUnitID(gAnalysis, gSession);
        StoreSUParameter(gAnalysis, gSession);
        CurrentParameterKind = QStringLiteral("SU");
        SUParameter.UpperLimit = t.UpperLimit;
        SUParameter.LowerLimit = t.LowerLimit;
        SUParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        SUParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        SUBiasOutdated = true;
        SUParameter.PctOfReadingUnits = t.PctOfReadingUnits;
        SUParameter.PctOfScaleUnits = t.PctOfScaleUnits;
        SUParameter.PctOfRangeUnits = t.PctOfRangeUnits;
        if (MTEParameter.OffsetUnits.isEmpty()) {
            MTEParameter.OffsetUnits = SUParameter.OffsetUnits;
            MTEParameter.ToleranceUnitFactor = SUParameter.ToleranceUnitFactor;
        }
        if (MTEParameter.NominalUnits.isEmpty())
            MTEParameter.NominalUnits = SUParameter.NominalUnits;
        if (t.BiasDataMode)
            SUDegFreedomOption = w->optDegFreedom[1]->isChecked();
        SUParameter.AnalysisCategory = t.AnalysisCategory;
        SUParameter.BiasDataOption = t.BiasDataOption;
        SUParameter.SpecOption = static_cast<qint16>(specOptionOf(*w));
    } else {
        MTEParameter.LimitDistribution = t.LimitDistribution;
        TransferParameter.NominalValue = MTETestPoint;
        MTEParameter.NominalValue = MTETestPoint;
        TransferParameter.NominalUnits = MTEParameter.NominalUnits;
        TransferParameter.PhysicalLimit = MTETestPointPhysicalLimit;
        TransferParameter.PhysicalLimitFormat = MTETestPointPhysicalLimitFormat;
        StoreMTEUnitID(gAnalysis, gSession);
        StoreMTEParameter(gAnalysis, gSession);
        CurrentParameterKind = QStringLiteral("MTE");
        MTEParameter.UpperToleranceOffset = t.UpperToleranceOffset;
        MTEParameter.LowerToleranceOffset = t.LowerToleranceOffset;
        MTEParameter.UpperLimit = t.UpperToleranceOffset + SUParameter.NominalValue;
        MTEParameter.LowerLimit = SUParameter.NominalValue + t.LowerToleranceOffset;
        MTEBiasOutdated = true;
        MTEParameter.PctOfReadingUnits = t.PctOfReadingUnits;
        MTEParameter.PctOfScaleUnits = t.PctOfScaleUnits;
        MTEParameter.PctOfRangeUnits = t.PctOfRangeUnits;
        if (t.BiasDataMode)
            MTEDegFreedomOption = w->optDegFreedom[1]->isChecked();
        MTEParameter.BiasDataOption = t.BiasDataOption;
        MTEParameter.SpecOption = static_cast<qint16>(specOptionOf(*w));
        MTEParameter.AnalysisCategory = t.AnalysisCategory;
    }
    // The parameter's bias row: its sample size (degrees of freedom plus one)
    // with bias data, else infinite, and its evaluation type.
    ErrorSourceDegFreedom[k] = t.BiasDataMode ? t.SampleSize : 0.0;
    ComponentUncertaintyType[k] = t.AnalysisCategory;

    if (t.NominalValue != 0 && t.UpperToleranceOffset != 0 && t.LowerToleranceOffset != 0) {
        const bool saved = AnalysisChanged;
        SuppressDataMessages = false;
        TemplateUpdateInProgress = true;
        AnalysisChanged = false;
        CompareTemplateWithBackup(gAnalysis, gSession);
        if (AnalysisChanged) {
            ErrorFlag = false;
            runParameterBias(gAnalysis, gSession);
            if (ErrorFlag) {
                TemplateUpdateInProgress = false;
                endCommit();
                return false;
            }
        } else {
            AnalysisChanged = saved;
        }
    }
    TemplateUpdateInProgress = false;
    SuppressDataMessages = false;
    ParameterSpecChanged = false;
    ui().setHourglass(false);
    return true;
}

void ParameterTemplate::cmd_LostFocus_Click() {
    UserEdited = true;
    ui().processEvents();
    // The leave handler of the entry being edited commits what was typed.
    const int told = pctInToleranceTold_;
    CommitEditedEntry();
    pctInToleranceToldByCommit_ = pctInToleranceTold_ != told;
    ui().processEvents();
    UserEdited = false;
    // A template whose parts the commit will refuse does not reach the store.
    const ParameterRecord& t = TemplateParameter;
    if (FindNegativeSpecPart(t, t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower))
        return;
    StoreIncludeBias();
    GetTemplateUnitID(gSession);
    GetTemplateParameter(gAnalysis, gSession);
    if (CurrentScreen == Screen::SUParameterTemplate) {
        StoreSUUnitID(gAnalysis, gSession);
        StoreSUParameter(gAnalysis, gSession);
    } else {
        StoreMTEUnitID(gAnalysis, gSession);
        StoreMTEParameter(gAnalysis, gSession);
    }
}

bool ParameterTemplate::validateBeforeLeaving() {
    // A % In-Tolerance refused when its box was left has reached the store
    // already; it is refused again here, whatever the store holds now.
    const bool told = std::exchange(pctInToleranceToldByCommit_, false);
    if (PctInToleranceMissing()) {
        if (!told)
            tellPctInToleranceMissing();
        restoreStores();
        return false;
    }
    const ParameterRecord typed = TemplateParameter;
    const ItemRecord typedItem = TemplateItem;
    // The commit compares the template with these backups and takes it in
    // them: a refused commit leaves them as they were, or the next try would
    // find nothing changed and let the refused entry through.
    const auto parameterBackup = gSession.ParameterRecordBackup;
    const ItemRecord itemBackup = gSession.ItemRecordBackup;
    const QString screen = CurrentScreen;
    const bool accepted = CommitTemplateParameter();
    CurrentScreen = screen;
    if (accepted)
        return true;
    TemplateParameter = typed;
    TemplateItem = typedItem;
    gSession.ParameterRecordBackup = parameterBackup;
    gSession.ItemRecordBackup = itemBackup;
    restoreStores();
    return false;
}

void ParameterTemplate::pressCommitButton() {
    cmd_LostFocus->click();
}
