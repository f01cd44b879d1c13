#include "document/WorksheetDefaults.h"

#include "model/OrdaneSets.h"
#include "model/State.h"
#include "model/WorksheetList.h"

#include <memory>

// The single values of the system model that a new analysis starts afresh.
#define VM_WORKSHEET_SINGLE_VALUES(X) \
    X(system.SystemDiagramFile) \
    X(system.SystemEquationFile) \
    X(system.ErrorEquationFile) \
    X(system.SystemDiagramZoom) \
    X(system.SystemEquationZoom) \
    X(system.ErrorEquationZoom) \
    X(system.SystemName) \
    X(system.SystemLimitFormat) \
    X(system.SystemResultFormat) \
    X(system.SystemOutputValue) \
    X(system.SystemOutputFormat) \
    X(system.SystemUncertainty) \
    X(system.SystemUncertaintyFormat) \
    X(system.SystemConfidence) \
    X(system.SystemConfidenceFormat) \
    X(system.SystemLimitValue) \
    X(system.SystemResultValue) \
    X(system.SystemDegFreedom) \
    X(system.KeepModuleFormats) \
    X(notes.AnalysisDescription)

void resetWorksheetDefaults(Session& session, Analysis& analysis) {
    for (const WorksheetDescriptor& w : worksheetList())
        if (w.reset)
            w.reset(session, analysis);
    // The system model's single values start from the analysis's own defaults.
    {
        // Made once: every open of a file starts from them.
        static const Analysis fresh;
#define VM_RESET_MEMBER(name) analysis.name = fresh.name;
        VM_WORKSHEET_SINGLE_VALUES(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    }
    // Gains and losses of the module interfaces 1 to 10, rows 1 to 30.
    for (int i = 1; i <= 10; ++i) {
        analysis.interfaces.InterfaceCount[i] = 0;
        analysis.interfaces.InterfaceTotalLossDb[i] = 0.0;
        analysis.interfaces.InterfaceTotalLossPct[i] = 0.0;
    }
    for (int s = 1; s <= 10; ++s) {
        for (int r = 1; r <= 30; ++r) {
            analysis.notes.InterfaceDescription.at(s, r) = QString();
            analysis.interfaces.InterfaceGainDb.at(s, r) = 0.0;
            analysis.interfaces.InterfaceGainDbFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.interfaces.InterfaceSignalLevel.at(s, r) = 0.0;
            analysis.interfaces.InterfaceSignalLevelFormat.at(s, r) = QStringLiteral("#,##0.000");
            analysis.interfaces.InterfaceGainPct.at(s, r) = 0.0;
            analysis.interfaces.InterfaceGainPctFormat.at(s, r) = QStringLiteral("#,##0.00");
            analysis.interfaces.InterfaceMultiplier.at(s, r) = 0.0;
            analysis.interfaces.InterfaceMultiplierFormat.at(s, r) = QStringLiteral("#,##0.00");
            analysis.interfaces.InterfaceFixedIncrement.at(s, r) = 0.0;
            analysis.interfaces.InterfaceFixedIncrementFormat.at(s, r) = QStringLiteral("#,##0.00");
        }
    }
    // System model: slots 0 to 10; rows 1 to 30, the input row 31.
    resetShownModule(session);
    session.SystemDiagramState = 0;
    for (std::size_t i = 0; i <= 10; ++i) {
        ChainModule& module = analysis.system[i];
        module.setValues(ChainModule::resetValues());
        for (int r = 1; r <= 30; ++r)
            module.row(r) = ParameterRow::resetValues(module.row(r));
        module.row(31).resetInput();
        for (int r = 1; r <= 31; ++r)
            analysis.notes.ModuleParameterDescription.at(int(i), r) = QString();
    }
    // The main table's and the modules' Type B marks and the saved inputs of
    // the degrees-of-freedom calculator.
    for (int i = 1; i <= 11; ++i) {
        analysis.mainTable.rows[i].ErrorSourceTypeBFlag = 0;
    }
    for (int s = 1; s <= 13; ++s) {
        for (int r = 1; r <= 30; ++r) {
            session.ModuleTypeBFlag.at(s, r) = 0;
            analysis.system[s].row(r).ModuleWorksheetCoverageFactorEntered = 0;
            session.ModuleDofCalcDeltaConfidence.at(s, r) = 0.0;
            session.ModuleDofCalcDeltaLimits.at(s, r) = 0.0;
            session.ModuleDofCalcSampleSize.at(s, r) = 0.0;
            session.ModuleWorksheetErrorLimit.at(s, r) = 0.0;
            session.ModuleDofCalcMethod.at(s, r) = 1;
            session.ModuleWorksheetErrorLimitFormat.at(s, r) = QStringLiteral("#,##0");
            analysis.system[s].row(r).ModuleWorksheetDistribution = QString();
            session.ModuleDofCalcCountTotal.at(s, r) = 0;
            session.ModuleDofCalcCountWithin.at(s, r) = 0;
        }
    }
    session.DofCalcDeltaConfidence = 0.0;
    session.DofCalcDeltaLimits = 0.0;
    session.DofCalcSampleSize = 0.0;
    session.DofCalcCountTotal = 0;
    session.DofCalcCountWithin = 0;
    session.DofCalcMethod = 1;
    session.DofCalcConfidenceFormat = QString();
    // Description of the analysis.
    session.DescriptionFileName = QStringLiteral("(Untitled)");
    for (int m = 0; m <= 10; ++m) {
        analysis.system.SystemModuleTable.ModuleOutputValue[m] =
            analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] = 0.0;
        analysis.system.SystemModuleTable.ModuleName[m].clear();
    }
    analysis.system.SystemModuleTable.ModuleName[12].clear();
    session.SmpcConfidenceLevel = 0.95;
    analysis.samples.SmpcUnitsIndex = analysis.samples.SmpcOptionIndex = 0;
    for (int i = 0; i <= 21; ++i)
        session.ReportSectionSelected[i] = false;
    // The module rows' samples, states and import texts go with the system
    // model; the tables stay dimensioned so that every slot can be saved.
    analysis.system.ModuleWorksheetSampleCapacity = 0;
    analysis.system.redimSamples(0);
    analysis.system.clearRowStates();
    // With the samples gone from every slot, no row of any slot counts one:
    // the file's rows write as many samples as their tables hold.
    analysis.system.forEachRow([](ParameterRow& row) {
        row.ModuleWorksheetSampleSize = 0.0;
        row.ModuleScratchpadFile.clear();
        row.ModuleScratchpadName.clear();
        row.ModuleScratchpadState = 0;
    });
    // A new analysis takes nothing of the one before into its file: the
    // specification sets of both parameters start empty.
    ClearToleranceTemplate(analysis, session);
}
