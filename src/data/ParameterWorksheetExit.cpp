#include "data/ParameterWorksheetExit.h"

#include "data/ParameterLoading.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"

ParameterSelectOutcome SelectFromParameterWorksheet(Analysis& analysis, Session& session,
                                                    const RecordSet& parameters,
                                                    bool referenceStandard,
                                                    const QString& resolutionIncrementFormat) {
    session.ErrorFlag = false;
    const bool subjectTemplate = session.CurrentScreen == Screen::SUParameterTemplate;
    const bool measuringTemplate = session.CurrentScreen == Screen::MTEParameterTemplate;
    session.TemplateParameter.BiasDataMode = referenceStandard;
    // A store takes the mode only from its own template, which stores the row.
    if (session.CurrentParameterKind == QLatin1String("SU")) {
        if (subjectTemplate || measuringTemplate)
            analysis.records.SUParameter.BiasDataMode = referenceStandard;
        session.ActiveParameterIndex = 0;
    } else if (session.CurrentParameterKind == QLatin1String("MTE")) {
        if (subjectTemplate || measuringTemplate)
            analysis.records.MTEParameter.BiasDataMode = referenceStandard;
        session.ActiveParameterIndex = 1;
    }
    LoadInstrumentParameter(parameterLoadPartsOf(analysis, session), parameters);
    session.TransferParameter.ResolutionIncrementFormat = resolutionIncrementFormat;
    if (session.ErrorFlag) {
        session.ErrorFlag = false;
        return ParameterSelectOutcome::NoRow;
    }
    const qint32 key = parameters.keyAt(parameters.currentRow());
    session.TransferParameter.ParameterIndex = key;
    bool stored = false;
    if (subjectTemplate) {
        session.DatabaseParameterFound[0] = true;
        session.SUBiasOutdated = false;
        StoreSUParameter(analysis, session);
        stored = true;
    } else if (measuringTemplate) {
        session.TransferParameter.SpecFromDatabase = true;
        session.ErrorFlag = false;
        // The measuring store and its marks change only for a parameter taken.
        if (session.DatabaseParameterFound[0]) {
            CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                                  session.ErrorFlag, analysis.records.SUParameter.MeasurementArea);
            if (session.ErrorFlag) {
                // Refused: the analysis keeps its area.
                ClearParameterRecord(session);
                analysis.records.MeasurementArea = session.MeasurementAreaBeforeLoad;
                session.TransferParameter.MeasurementArea = analysis.records.MeasurementArea;
                ui().setHourglass(false);
                return ParameterSelectOutcome::Refused;
            }
        }
        session.DatabaseParameterFound[1] = true;
        analysis.records.MTEParameter.SpecFromDatabase = true;
        session.MTEBiasOutdated = true;
        StoreMTEParameter(analysis, session);
        stored = true;
    }
    // Only a parameter stored changes the analysis.
    if (stored)
        session.AnalysisChanged = true;
    session.ParameterEditFlag = true;
    return ParameterSelectOutcome::Taken;
}
