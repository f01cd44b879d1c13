#include "core/SamplingReportTable.h"

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"

namespace sampling {

namespace {

QString inputArea(int m) {
    return ModuleOutputParameter[std::size_t(m - 1)];
}

}  // namespace

int validSlot(int m) {
    return m >= 1 && m <= 12 ? m : 12;
}

std::pair<double, QString> nominalInput(int m) {
    const std::size_t in = std::size_t(m - 1);
    if (ModuleInputOverridden[in] != 0)
        return {ModuleInputOverrideValue[in], ModuleInputOverrideFormat[in]};
    return {SystemModuleTable.ModuleOutputValue[in], ModuleOutputValueFormat[in]};
}

void copySubjectInput() {
    for (std::size_t s : {std::size_t(0), std::size_t(11)}) {
        ModuleOutputParameter[s] = MeasurementArea;
        SystemModuleTable.ModuleOutputValue[s] = SUParameter.NominalValue;
        ModuleOutputValueFormat[s] = SUParameter.NominalValueFormat;
        ModuleOutputUnits[s] = SUParameter.NominalUnits;
        ModuleUncertaintyUnits[s] = SUParameter.OffsetUnits;
    }
}

SamplingContext openingContext(int m, double nominal, const UnitsListServices& lists) {
    SamplingContext c;
    const std::size_t in = std::size_t(m - 1);
    c.nominalInput = nominal;
    double factor = 1.0;
    if (lists.selectUnits)
        lists.selectUnits(nominal, ModuleOutputUnits[in], ModuleUncertaintyUnits[in], factor,
                          inputArea(m));
    c.unitFactor = factor;
    qint16 digits = 0;
    if (lists.unitsDigits)
        lists.unitsDigits(digits, nominal);
    c.extraTotalDigits = digits;
    c.apertureEntryDecimals = ControlDecimalPlaces(EntryText(m, 3));
    c.loading = true;
    return c;
}

void FillSamplingReportTable(int m, const UnitsListServices& lists) {
    m = validSlot(m);
    const std::size_t in = std::size_t(m - 1);
    const QString area = MeasurementArea;
    if (m == 12)
        copySubjectInput();
    const double nominal = nominalInput(m).first;
    const SamplingContext c = openingContext(m, nominal, lists);
    if (SamplingFullScaleUnits[std::size_t(m)].isEmpty())
        SamplingFullScaleUnits[std::size_t(m)] = ModuleOutputUnits[in];
    FillReportTableForSlot(m, c, ModuleUncertaintyUnits[in]);
    MeasurementArea = area;
}

}  // namespace sampling
