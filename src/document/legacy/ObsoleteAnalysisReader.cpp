/*
 * Reads an analysis file of an older version, section by section, into the analysis and the
 * session. ReadObsoleteAnalysisFile checks the version, leaves the reading to readSections, turns
 * read failures into one message and a false result, and derives further values only after a full
 * read. The order of the reads is the layout of the file, so no call can be moved or left out. The
 * sections write straight into the analysis, which may therefore hold part of the file after a
 * failure.
 */
#include "document/legacy/ObsoleteAnalysisReader.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "document/UnitsConversion.h"
#include "document/legacy/ObsoleteRecordForms.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/ClosingSections.h"
#include "document/sections/SectionReader.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/TemplateLimits.h"
#include "platform/ItemNotation.h"
#include "platform/UiServices.h"

namespace {

// Float literals, because versions are compared exactly: the double 1.01 differs from the float
// 1.01f and would not match.
constexpr float kKnownVersions[] = {1.0f,  1.01f, 1.02f, 1.021f, 1.022f, 1.023f, 1.03f,
                                    1.04f, 1.05f, 1.06f, 1.07f,  1.08f,  1.09f};

// Identification and parameter record of one parameter, through the
// template copies and item and parameter into its store.
void readParameter(ItemReader& in, Session& session, Analysis& analysis, ParameterSide side,
                   ItemRecord& item, ParameterRecord& parameter) {
    const bool subject = side == ParameterSide::Subject;
    const RecordCopies copies = recordCopiesOf(session, item, parameter);
    ReadObsoleteItemRecord(in, session);
    GetTemplateUnitID(copies);
    StoreUnitIDOf(analysis.records, copies, subject);
    ReadObsoleteParameterRecord(in, session, analysis);
    SetObsoleteLimitFlag(session);
    // The flag is known only once the parameter record has been read, so the item gets it here and
    // not with its own record.
    item.BiasDataMode = session.TemplateParameter.BiasDataMode;
    analysis.records.parameter(side).BiasDataMode = session.TemplateParameter.BiasDataMode;
    GetTemplateParameter(analysis.records, copies);
    if (subject)
        StoreSUParameter(analysis.records, copies);
    else
        StoreMTEParameter(analysis.records, copies);
}

// The measuring parameter's own nominal value becomes its test point; its
// store carries the subject parameter's nominal value, the physical limit
// moved along.
void takeMeasuringTestPoint(ItemReader& in, Session& session, Analysis& analysis,
                            const ParameterRecord& read) {
    // The test point fields are filled before the screen is tested, so they are set on either
    // path.
    session.MTETestPoint = read.NominalValue;
    session.MTETestPointFormat = read.NominalValueFormat;
    session.MTETestPointUnits = read.NominalUnits;
    analysis.records.MTEParameter.NominalUnits = read.NominalUnits;
    session.MTETestPointPhysicalLimit = read.PhysicalLimit;
    session.MTETestPointPhysicalLimitFormat = read.PhysicalLimitFormat;
    // On this screen the store keeps its own nominal value and physical limit.
    if (session.CurrentScreen == Screen::MTEParameterTemplate)
        return;
    analysis.records.MTEParameter.NominalValue = analysis.records.SUParameter.NominalValue;
    analysis.records.MTEParameter.NominalValueFormat =
        analysis.records.SUParameter.NominalValueFormat;
    applyUnitsSelection(session.MTETestPointPhysicalLimit,
                        analysis.records.MTEParameter.NominalUnits,
                        analysis.records.SUParameter.NominalUnits, session.MTETestPointResult,
                        analysis.records.MeasurementArea);
    // Keeps the limit's distance from the nominal value, scaled by the units factor. Test point 5,
    // limit 6, factor 1000 and a subject nominal value of 5000 give (6 - 5) * 1000 + 5000 = 6000.
    const double limit =
        (session.MTETestPointPhysicalLimit - session.MTETestPoint) * session.MTETestPointResult +
        analysis.records.SUParameter.NominalValue;
    // An infinite or NaN limit is reported through the reader before the store would take it.
    if (!std::isfinite(limit))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    analysis.records.MTEParameter.PhysicalLimit = limit;
    analysis.records.MTEParameter.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
}

void readSections(ItemReader& in, Session& session, Analysis& analysis) {
    SectionReader r(in);
    analysis.mainTable.TotalDegreesOfFreedom = in.readDouble();
    analysis.bias.PlotDegreesOfFreedom = in.readSingle();
    analysis.mainTable.EnteredDegreesOfFreedom = in.readSingle();
    // The records start from the session's transfer copy and leave it as the
    // read leaves them.
    ItemRecord item = session.TransferItem;
    // Both readParameter calls share these two records: the measuring side starts from what the
    // subject side left, and afterwards parameter holds the measuring values that
    // takeMeasuringTestPoint needs.
    ParameterRecord parameter = session.TransferParameter;
    readParameter(in, session, analysis, ParameterSide::Subject, item, parameter);
    ComputeStoredLimitsFromSpec(analysis, QStringLiteral("SU"));
    readParameter(in, session, analysis, ParameterSide::Measuring, item, parameter);
    // Reached only when both parameters were read; an exception before this skips the hand-back.
    session.TransferItem = item;
    session.TransferParameter = parameter;
    // Needs the subject parameter in its store, because it copies that nominal value.
    takeMeasuringTestPoint(in, session, analysis, parameter);
    session.DatabaseParameterFound[0] = session.DatabaseParameterFound[1] = false;
    session.InstrumentDbFile.clear();
    readObsoleteCorrelations(r, session, analysis);
    readObsoleteMainTable(r, analysis);
    readObsoleteSamplesAndEnvironment(r, session, analysis);
    readObsoleteSystemModel(r, analysis);
    readObsoleteWorksheets(r, session, analysis);
    readObsoleteClosingSections(r, session, analysis);
}

void showFailure(const QString& path) {
    // The hourglass is taken away before the message box waits for the user.
    ui().processEvents();
    ui().setHourglass(false);
    MsgBox(QStringLiteral("Error Reading Analysis Data"), MsgButtons::OK, MsgIcon::Exclamation,
           path);
}

}  // namespace

bool versionFrom(const Analysis& analysis, float v) {
    return !fileVersionBelow(analysis, v);
}

bool versionIs(const Analysis& analysis, float v) {
    return analysis.mainTable.AnalysisFileVersion == v;
}

// Only listed versions pass; one that lies between two entries, such as 1.015, is refused.
bool isKnownObsoleteVersion(float version) {
    for (float v : kKnownVersions) {
        if (version == v)
            return true;
    }
    return false;
}

bool ReadObsoleteAnalysisFile(Session& session, Analysis& analysis, const QString& path,
                              ItemReader& in) {
    // The version must already stand in mainTable; an unknown one is refused before anything is
    // taken from the reader.
    if (!isKnownObsoleteVersion(analysis.mainTable.AnalysisFileVersion)) {
        ui().processEvents();
        ui().setHourglass(false);
        MsgBox(QStringLiteral("Invalid file structure."), MsgButtons::OK, MsgIcon::Information,
               path);
        return false;
    }
    // Besides read errors, an index outside a table and a failed allocation count as an unreadable
    // file. Other exceptions pass through to the caller.
    try {
        readSections(in, session, analysis);
    } catch (const ItemReadError&) {
        showFailure(path);
        return false;
    } catch (const std::out_of_range&) {
        showFailure(path);
        return false;
    } catch (const std::bad_alloc&) {
        showFailure(path);
        return false;
    }
    // Runs only after a complete read, so nothing is derived from a partly filled analysis.
    setDerivedValuesAfterRead(session, analysis);
    keepModuleCount(analysis, usedModuleSlots(analysis));
    return true;
}
