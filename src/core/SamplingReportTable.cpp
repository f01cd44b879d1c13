#include "core/SamplingReportTable.h"

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"

namespace sampling {

namespace {

QString inputArea(const Analysis& analysis, int m) {
    return analysis.system[std::size_t(m - 1)].ModuleOutputParameter;
}

}  // namespace

int validSlot(int m) {
    return m >= 1 && m <= 12 ? m : 12;
}

std::pair<double, QString> nominalInput(const Analysis& analysis, const Session& session, int m) {
    const std::size_t in = std::size_t(m - 1);
    if (session.ModuleInputOverridden[in] != 0)
        return {session.ModuleInputOverrideValue[in], session.ModuleInputOverrideFormat[in]};
    return {analysis.system.SystemModuleTable.ModuleOutputValue[in],
            analysis.system[in].ModuleOutputValueFormat};
}

void copySubjectInput(Analysis& analysis) {
    for (std::size_t s : {std::size_t(0), std::size_t(11)}) {
        analysis.system[s].ModuleOutputParameter = analysis.records.MeasurementArea;
        analysis.system.SystemModuleTable.ModuleOutputValue[s] =
            analysis.records.SUParameter.NominalValue;
        analysis.system[s].ModuleOutputValueFormat =
            analysis.records.SUParameter.NominalValueFormat;
        analysis.system[s].ModuleOutputUnits = analysis.records.SUParameter.NominalUnits;
        analysis.system[s].ModuleUncertaintyUnits = analysis.records.SUParameter.OffsetUnits;
    }
}

SamplingContext openingContext(const Analysis& analysis, int m, double nominal,
                               const UnitsListServices& lists) {
    SamplingContext c;
    const std::size_t in = std::size_t(m - 1);
    c.nominalInput = nominal;
    double factor = 1.0;
    if (lists.selectUnits)
        lists.selectUnits(nominal, analysis.system[in].ModuleOutputUnits,
                          analysis.system[in].ModuleUncertaintyUnits, factor,
                          inputArea(analysis, m));
    c.unitFactor = factor;
    qint16 digits = 0;
    if (lists.unitsDigits)
        lists.unitsDigits(digits, nominal);
    c.extraTotalDigits = digits;
    c.apertureEntryDecimals = ControlDecimalPlaces(EntryText(analysis, m, 3));
    c.loading = true;
    return c;
}

void FillSamplingReportTable(Analysis& analysis, Session& session, int m,
                             const UnitsListServices& lists) {
    m = validSlot(m);
    const std::size_t in = std::size_t(m - 1);
    const QString area = analysis.records.MeasurementArea;
    if (m == 12)
        copySubjectInput(analysis);
    const double nominal = nominalInput(analysis, session, m).first;
    const SamplingContext c = openingContext(analysis, m, nominal, lists);
    if (analysis.sampling[std::size_t(m)].SamplingFullScaleUnits.isEmpty())
        analysis.sampling[std::size_t(m)].SamplingFullScaleUnits =
            analysis.system[in].ModuleOutputUnits;
    FillReportTableForSlot(analysis, session, m, c, analysis.system[in].ModuleUncertaintyUnits);
    analysis.records.MeasurementArea = area;
}

}  // namespace sampling
