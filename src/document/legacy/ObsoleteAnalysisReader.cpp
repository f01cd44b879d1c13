#include "document/legacy/ObsoleteAnalysisReader.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "document/AnalysisDocument.h"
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

constexpr float kKnownVersions[] = {1.0f,  1.01f, 1.02f, 1.021f, 1.022f, 1.023f, 1.03f,
                                    1.04f, 1.05f, 1.06f, 1.07f,  1.08f,  1.09f};

// Identification and parameter record of one parameter, through the
// template and transfer copies into its store.
void readParameter(ItemReader& in, Analysis& analysis, bool subject) {
    ReadObsoleteItemRecord(in);
    GetTemplateUnitID();
    if (subject)
        StoreSUUnitID();
    else
        StoreMTEUnitID();
    ReadObsoleteParameterRecord(in, analysis);
    SetObsoleteLimitFlag();
    TransferItem.BiasDataMode = TemplateParameter.BiasDataMode;
    (subject ? analysis.SUParameter : analysis.MTEParameter).BiasDataMode =
        TemplateParameter.BiasDataMode;
    GetTemplateParameter();
    if (subject)
        StoreSUParameter();
    else
        StoreMTEParameter();
}

// The measuring parameter's own nominal value becomes its test point; its
// store carries the subject parameter's nominal value, the physical limit
// moved along.
void takeMeasuringTestPoint(ItemReader& in, Analysis& analysis) {
    MTETestPoint = TransferParameter.NominalValue;
    MTETestPointFormat = TransferParameter.NominalValueFormat;
    analysis.MTEParameter.NominalUnits = TransferParameter.NominalUnits;
    MTETestPointPhysicalLimit = TransferParameter.PhysicalLimit;
    MTETestPointPhysicalLimitFormat = TransferParameter.PhysicalLimitFormat;
    if (CurrentScreen == Screen::MTEParameterTemplate)
        return;
    analysis.MTEParameter.NominalValue = analysis.SUParameter.NominalValue;
    analysis.MTEParameter.NominalValueFormat = analysis.SUParameter.NominalValueFormat;
    applyUnitsSelection(MTETestPointPhysicalLimit, analysis.MTEParameter.NominalUnits,
                        analysis.SUParameter.NominalUnits, MTETestPointResult,
                        analysis.MeasurementArea);
    const double limit = (MTETestPointPhysicalLimit - MTETestPoint) * MTETestPointResult +
                         analysis.SUParameter.NominalValue;
    if (!std::isfinite(limit))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    analysis.MTEParameter.PhysicalLimit = limit;
    analysis.MTEParameter.PhysicalLimitFormat = MTETestPointPhysicalLimitFormat;
}

void readSections(ItemReader& in, Analysis& analysis) {
    SectionReader r(in);
    analysis.TotalDegreesOfFreedom = in.readDouble();
    analysis.PlotDegreesOfFreedom = in.readSingle();
    analysis.EnteredDegreesOfFreedom = in.readSingle();
    readParameter(in, analysis, true);
    ComputeStoredLimitsFromSpec(QStringLiteral("SU"));
    readParameter(in, analysis, false);
    takeMeasuringTestPoint(in, analysis);
    DatabaseParameterFound[0] = DatabaseParameterFound[1] = false;
    InstrumentDbFile.clear();
    readObsoleteCorrelations(r, analysis);
    readObsoleteMainTable(r, analysis);
    readObsoleteSamplesAndEnvironment(r, analysis);
    readObsoleteSystemModel(r, analysis);
    readObsoleteWorksheets(r, analysis);
    readObsoleteClosingSections(r, analysis);
}

void showFailure(const QString& path) {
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
    return analysis.AnalysisFileVersion == v;
}

bool isKnownObsoleteVersion(float version) {
    for (float v : kKnownVersions) {
        if (version == v)
            return true;
    }
    return false;
}

bool ReadObsoleteAnalysisFile(Analysis& analysis, const QString& path, ItemReader& in) {
    if (!isKnownObsoleteVersion(analysis.AnalysisFileVersion)) {
        ui().processEvents();
        ui().setHourglass(false);
        MsgBox(QStringLiteral("Invalid file structure."), MsgButtons::OK, MsgIcon::Information,
               path);
        return false;
    }
    try {
        readSections(in, analysis);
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
    setDerivedValuesAfterRead(gAnalysis);
    keepModuleCount(gAnalysis, usedModuleSlots(gAnalysis));
    return true;
}
