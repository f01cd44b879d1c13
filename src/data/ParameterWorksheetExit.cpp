/*
 * Carries the chosen parameter row from the record set into the transfer record and, when a
 * parameter template is the current screen, on into the subject's or the measuring side of the
 * analysis. The parts struct binds the session's marks by reference, so what Select sets is seen
 * in the session at once. Loading comes first, then the compatibility check of a measuring
 * parameter, then the store. The outcome tells the caller how far this went.
 */
#include "data/ParameterWorksheetExit.h"

#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"

ParameterWorksheetSelectParts parameterWorksheetSelectPartsOf(Analysis& analysis, Session& session,
                                                              ParameterSide side,
                                                              ItemRecord& transferItem,
                                                              ParameterRecord& transferParameter) {
    // The members refer to the session and the caller's transfer records, which must live as long
    // as the returned parts.
    return {.load = parameterLoadPartsOf(analysis, session, transferItem, transferParameter),
            .side = side,
            .currentScreen = session.CurrentScreen,
            .databaseParameterFound = session.DatabaseParameterFound,
            .subjectBiasOutdated = session.BiasOutdated[ParameterSide::Subject],
            .measuringBiasOutdated = session.BiasOutdated[ParameterSide::Measuring],
            .analysisChanged = session.AnalysisChanged,
            .parameterEditFlag = session.ParameterEditFlag};
}

ParameterSelectOutcome SelectFromParameterWorksheet(const ParameterWorksheetSelectParts& parts,
                                                    const RecordSet& parameters,
                                                    bool referenceStandard,
                                                    const QString& resolutionIncrementFormat) {
    const RecordCopies& c = parts.load.copies;
    ParameterRecords& records = parts.load.records;
    bool& errorFlag = parts.load.errorFlag;
    // The load reports failure only through this shared flag, so it is cleared before the call,
    // and again below once a failure has become NoRow.
    errorFlag = false;
    const bool subjectTemplate = parts.currentScreen == Screen::SUParameterTemplate;
    const bool measuringTemplate = parts.currentScreen == Screen::MTEParameterTemplate;
    c.templateParameter.BiasDataMode = referenceStandard;
    // A store takes the mode only from its own template, which stores the row.
    if (parts.side == ParameterSide::Subject) {
        // The current screen decides whether a side is touched at all, and the given side decides
        // which one.
        if (subjectTemplate || measuringTemplate)
            records.SUParameter.BiasDataMode = referenceStandard;
        c.activeParameterIndex = 0;
    } else {
        if (subjectTemplate || measuringTemplate)
            records.MTEParameter.BiasDataMode = referenceStandard;
        c.activeParameterIndex = 1;
    }
    LoadInstrumentParameter(parts.load, parameters);
    c.transferParameter.ResolutionIncrementFormat = resolutionIncrementFormat;
    if (errorFlag) {
        errorFlag = false;
        return ParameterSelectOutcome::NoRow;
    }
    // keyAt() gives -1 when the row has no usable key.
    const qint32 key = parameters.keyAt(parameters.currentRow());
    c.transferParameter.ParameterIndex = key;
    bool stored = false;
    if (subjectTemplate) {
        // Mark 0 belongs to the subject's parameter and mark 1 to the measuring one.
        parts.databaseParameterFound[0] = true;
        parts.subjectBiasOutdated = false;
        StoreSUParameter(records, c);
        stored = true;
    } else if (measuringTemplate) {
        c.transferParameter.SpecFromDatabase = true;
        // The compatibility check answers through the same flag. It runs only when a subject's
        // parameter was found, as there is nothing to compare with otherwise.
        errorFlag = false;
        // The measuring store and its marks change only for a parameter taken.
        if (parts.databaseParameterFound[0]) {
            CheckMteCompatibility(c.transferParameter, records.SUParameter, errorFlag,
                                  records.SUParameter.MeasurementArea);
            if (errorFlag) {
                // Refused: the analysis keeps its area.
                ClearParameterRecord(c.transferParameter);
                // The load may already have replaced the measurement area, so the value saved
                // before it is put back and copied into the emptied transfer record.
                records.MeasurementArea = parts.load.measurementAreaBeforeLoad;
                c.transferParameter.MeasurementArea = records.MeasurementArea;
                ui().setHourglass(false);
                return ParameterSelectOutcome::Refused;
            }
        }
        parts.databaseParameterFound[1] = true;
        records.MTEParameter.SpecFromDatabase = true;
        parts.measuringBiasOutdated = true;
        StoreMTEParameter(records, c);
        stored = true;
    }
    // Only a parameter stored changes the analysis.
    if (stored)
        parts.analysisChanged = true;
    // Reached from any other screen too: the row then sits in the transfer record alone and
    // analysisChanged keeps its value, yet the outcome is Taken.
    parts.parameterEditFlag = true;
    return ParameterSelectOutcome::Taken;
}
