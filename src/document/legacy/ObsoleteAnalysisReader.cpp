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
void readParameter(ItemReader& in, bool subject) {
    ReadObsoleteItemRecord(in);
    GetTemplateUnitID();
    if (subject)
        StoreSUUnitID();
    else
        StoreMTEUnitID();
    ReadObsoleteParameterRecord(in);
    SetObsoleteLimitFlag();
    TransferItem.BiasDataMode = TemplateParameter.BiasDataMode;
    (subject ? SUParameter : MTEParameter).BiasDataMode = TemplateParameter.BiasDataMode;
    GetTemplateParameter();
    if (subject)
        StoreSUParameter();
    else
        StoreMTEParameter();
}

// The measuring parameter's own nominal value becomes its test point; its
// store carries the subject parameter's nominal value, the physical limit
// moved along.
void takeMeasuringTestPoint(ItemReader& in) {
    MTETestPoint = TransferParameter.NominalValue;
    MTETestPointFormat = TransferParameter.NominalValueFormat;
    MTEParameter.NominalUnits = TransferParameter.NominalUnits;
    MTETestPointPhysicalLimit = TransferParameter.PhysicalLimit;
    MTETestPointPhysicalLimitFormat = TransferParameter.PhysicalLimitFormat;
    if (CurrentScreen == Screen::MTEParameterTemplate)
        return;
    MTEParameter.NominalValue = SUParameter.NominalValue;
    MTEParameter.NominalValueFormat = SUParameter.NominalValueFormat;
    applyUnitsSelection(MTETestPointPhysicalLimit, MTEParameter.NominalUnits,
                        SUParameter.NominalUnits, MTETestPointResult, MeasurementArea);
    const double limit =
        (MTETestPointPhysicalLimit - MTETestPoint) * MTETestPointResult + SUParameter.NominalValue;
    if (!std::isfinite(limit))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    MTEParameter.PhysicalLimit = limit;
    MTEParameter.PhysicalLimitFormat = MTETestPointPhysicalLimitFormat;
}

void readSections(ItemReader& in) {
    SectionReader r(in);
    TotalDegreesOfFreedom = in.readDouble();
    PlotDegreesOfFreedom = in.readSingle();
    EnteredDegreesOfFreedom = in.readSingle();
    readParameter(in, true);
    ComputeStoredLimitsFromSpec(QStringLiteral("SU"));
    readParameter(in, false);
    takeMeasuringTestPoint(in);
    DatabaseParameterFound[0] = DatabaseParameterFound[1] = false;
    InstrumentDbFile.clear();
    readObsoleteCorrelations(r);
    readObsoleteMainTable(r);
    readObsoleteSamplesAndEnvironment(r);
    readObsoleteSystemModel(r);
    readObsoleteWorksheets(r);
    readObsoleteClosingSections(r);
}

void showFailure(const QString& path) {
    ui().processEvents();
    ui().setHourglass(false);
    MsgBox(QStringLiteral("Error Reading Analysis Data"), MsgButtons::OK, MsgIcon::Exclamation,
           path);
}

}  // namespace

bool versionFrom(float v) {
    return !fileVersionBelow(v);
}

bool versionIs(float v) {
    return AnalysisFileVersion == v;
}

bool isKnownObsoleteVersion(float version) {
    for (float v : kKnownVersions) {
        if (version == v)
            return true;
    }
    return false;
}

bool ReadObsoleteAnalysisFile(const QString& path, ItemReader& in) {
    if (!isKnownObsoleteVersion(AnalysisFileVersion)) {
        ui().processEvents();
        ui().setHourglass(false);
        MsgBox(QStringLiteral("Invalid file structure."), MsgButtons::OK, MsgIcon::Information,
               path);
        return false;
    }
    try {
        readSections(in);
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
    return true;
}
