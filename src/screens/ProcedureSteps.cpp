#include "screens/ProcedureSteps.h"

qint16 UnitStepState(const ItemRecord& item, const QString& descriptionShown) {
    const bool manufacturer = !item.Manufacturer.trimmed().isEmpty();
    const bool model = !item.ModelNumber.trimmed().isEmpty();
    const bool serial = !item.SerialNumber.trimmed().isEmpty();
    const bool control = !item.ControlNumber.trimmed().isEmpty();
    const bool description = !descriptionShown.trimmed().isEmpty();
    if (manufacturer && model && description && (serial || control))
        return -1;
    return (manufacturer || model || serial || control || description) ? 1 : 0;
}

qint16 ParameterStepState(const ParameterRecord& t, const QString& measurementArea) {
    const bool filled[] = {!t.ParameterName.trimmed().isEmpty(),
                           !measurementArea.trimmed().isEmpty(),
                           !t.NominalUnits.trimmed().isEmpty(), !t.OffsetUnits.trimmed().isEmpty()};
    int count = 0;
    for (bool f : filled)
        count += f ? 1 : 0;
    if (count == 4)
        return -1;
    return count > 0 ? 1 : 0;
}

qint16 ToleranceStepState(const ParameterRecord& t) {
    if (t.BiasDataMode || t.BiasDataOption) {
        const bool category = !t.AnalysisCategory.trimmed().isEmpty();
        const bool distribution = !t.Distribution.trimmed().isEmpty();
        const bool begun = category || distribution || t.BiasUncertainty > 0;
        if (!begun)
            return 0;
        return (category && distribution && t.BiasUncertainty != 0) ? -1 : 1;
    }
    if (t.ToleranceCategory == QLatin1String("Two-Sided"))
        return (t.UpperToleranceOffset != 0 && t.LowerToleranceOffset != 0) ? -1 : 0;
    if (t.ToleranceCategory == QLatin1String("SingleSidedUpper"))
        return t.UpperToleranceOffset > 0 ? -1 : 0;
    if (t.ToleranceCategory == QLatin1String("SingleSidedLower"))
        return t.LowerToleranceOffset != 0 ? -1 : 0;
    return 0;
}

StepStateArray ComputeStepStates(const ItemRecord& item, const QString& descriptionShown,
                                 const ParameterRecord& t, const QString& measurementArea,
                                 const StepContext& c) {
    StepStateArray s{};
    s[0] = UnitStepState(item, descriptionShown);
    s[1] = ParameterStepState(t, measurementArea);
    s[2] = ToleranceStepState(t);
    s[3] = (t.ReliabilityA != 0 || t.ReliabilityB != 0 || t.ReliabilityC != 0) ? -1 : 0;
    s[4] = (t.PctInTolerance > 0 && !t.ReliabilityModel.isEmpty()) ? -1 : 0;
    if (c.itemDatabaseVisited || c.parameterDatabaseVisited)
        s[5] = c.templateChanged ? 1 : -1;
    if (!c.notesEmpty)
        s[6] = (c.templateChanged || !c.notesVisited) ? 1 : -1;
    s[7] = c.reportOptionsVisited ? -1 : 0;
    if (c.templateChanged)
        s[8] = c.reportPrinted ? 1 : 0;
    else
        s[8] = c.reportPrinted ? -1 : 0;
    return s;
}
