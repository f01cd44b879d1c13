/*
 * Fills the report table of one worksheet slot straight from the stored tables, by the steps the
 * worksheet takes on opening. The slot number is first forced into 1 to 12; the input is then
 * found one index lower, turned into a context of factors and decimals, and handed to
 * FillReportTableForSlot. For slot 12 the subject parameter is copied into that input, which has
 * to happen before the nominal value is read.
 */
#include "core/SamplingReportTable.h"

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"

namespace sampling {

int validSlot(int m) {
    return m >= 1 && m <= 12 ? m : 12;
}

std::pair<double, QString> nominalInput(const SystemChain& system, const Sampling& sampling,
                                        int m) {
    const SamplingSlot& slot = sampling[std::size_t(m)];
    // The entered flag decides, not the value, so a typed 0 still overrides the module's output.
    if (slot.SamplingInputValueEntered != 0)
        return {slot.SamplingInputValue, slot.SamplingInputValueFormat};
    const std::size_t in = std::size_t(m - 1);
    return {system.SystemModuleTable.ModuleOutputValue[in], system[in].ModuleOutputValueFormat};
}

void copySubjectInput(SystemChain& system, const ParameterRecords& records) {
    for (std::size_t s : {std::size_t(0), std::size_t(11)}) {
        system[s].ModuleOutputParameter = records.MeasurementArea;
        system.SystemModuleTable.ModuleOutputValue[s] = records.SUParameter.NominalValue;
        system[s].ModuleOutputValueFormat = records.SUParameter.NominalValueFormat;
        system[s].ModuleOutputUnits = records.SUParameter.NominalUnits;
        system[s].ModuleUncertaintyUnits = records.SUParameter.OffsetUnits;
    }
}

SamplingContext openingContext(const SystemChain& system, const Sampling& sampling, int m,
                               double nominal, const UnitsListServices& lists) {
    SamplingContext c;
    const std::size_t in = std::size_t(m - 1);
    c.nominalInput = nominal;
    double factor = 1.0;
    // The units are selected before unitsDigits is asked, because that exponent is taken between
    // the units then selected.
    if (lists.selectUnits)
        lists.selectUnits(nominal, system[in].ModuleOutputUnits, system[in].ModuleUncertaintyUnits,
                          factor, system[in].ModuleOutputParameter);
    c.unitFactor = factor;
    qint16 digits = 0;
    if (lists.unitsDigits)
        lists.unitsDigits(digits, nominal);
    c.extraTotalDigits = digits;
    c.apertureEntryDecimals = ControlDecimalPlaces(EntryText(sampling, m, 3));
    c.loading = true;
    return c;
}

void FillSamplingReportTable(Analysis& analysis, Session& session, int m,
                             const UnitsListServices& lists) {
    FillSamplingReportTable(analysis.system, analysis.sampling, analysis.records,
                            session.ReportTable, m, lists);
}

void FillSamplingReportTable(SystemChain& system, Sampling& sampling, ParameterRecords& records,
                             ReportTextTable& reportTable, int m, const UnitsListServices& lists) {
    m = validSlot(m);
    // Slot 12 reads index 11, one of the two that copySubjectInput fills.
    const std::size_t in = std::size_t(m - 1);
    const QString area = records.MeasurementArea;
    if (m == 12)
        copySubjectInput(system, records);
    const double nominal = nominalInput(system, sampling, m).first;
    const SamplingContext c = openingContext(system, sampling, m, nominal, lists);
    // An empty full-scale unit takes the input's unit and keeps it in the sampling table; this
    // must precede the filling of the rows.
    if (sampling[std::size_t(m)].SamplingFullScaleUnits.isEmpty())
        sampling[std::size_t(m)].SamplingFullScaleUnits = system[in].ModuleOutputUnits;
    FillReportTableForSlot(sampling, reportTable, m, c, system[in].ModuleUncertaintyUnits);
    records.MeasurementArea = area;
}

}  // namespace sampling
