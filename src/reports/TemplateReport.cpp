#include "reports/TemplateReport.h"

#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"

namespace {

bool subjectTemplate() {
    return CurrentScreen == Screen::SUParameterTemplate;
}

// A limit as the template shows it: with its limit format, which is finer
// than the nominal value's when the tolerance is small, never coarser (an
// empty format, too fine to write, gives the plain number).
QString limitText(const ParameterRecord& t, double limit, const QString& limitFormat) {
    const bool finer = limitFormat.isEmpty() ||
                       DecimalPlacesOf(limitFormat) >= DecimalPlacesOf(t.NominalValueFormat);
    const QString& format = finer ? limitFormat : t.NominalValueFormat;
    return (formatNumber(limit, format) + QLatin1Char(' ') + t.NominalUnits).trimmed();
}

}  // namespace

void PrintItemIdentification(ReportDocument& doc) {
    const ItemRecord& i = TemplateItem;
    doc.addTitle(subjectTemplate() ? QStringLiteral("Subject Unit Identification")
                                   : QStringLiteral("Measuring Unit Identification"));
    doc.addFieldIfAny(QStringLiteral("Manufacturer:"), i.Manufacturer);
    doc.addFieldIfAny(QStringLiteral("Model Number:"), i.ModelNumber);
    doc.addFieldIfAny(QStringLiteral("Option:"), i.Option);
    doc.addFieldIfAny(QStringLiteral("Serial Number:"), i.SerialNumber);
    doc.addFieldIfAny(QStringLiteral("Description:"), i.Description);
    doc.addFieldIfAny(QStringLiteral("Control Number:"), i.ControlNumber);
    doc.addFieldIfAny(QStringLiteral("Location:"), i.Location);
    doc.addFieldIfAny(QStringLiteral("Department:"), i.Department);
    doc.addFieldIfAny(QStringLiteral("User:"), i.User);
    doc.addSpace();
}

void PrintTemplateReport(ReportDocument& doc) {
    const ParameterRecord& t = TemplateParameter;
    doc.addHeading(subjectTemplate() ? QStringLiteral("Subject Parameter")
                                     : QStringLiteral("Measuring Parameter"));
    doc.addFieldIfAny(QStringLiteral("Parameter Name:"), t.ParameterName);
    doc.addFieldIfAny(QStringLiteral("Qualifier 1:"), t.Qualifier1);
    doc.addFieldIfAny(QStringLiteral("Qualifier 2:"), t.Qualifier2);
    doc.addFieldIfAny(QStringLiteral("Measurement Area:"), MeasurementArea);
    doc.addField(
        QStringLiteral("Nominal Value:"),
        formatNumber(t.NominalValue, t.NominalValueFormat) + QLatin1Char(' ') + t.NominalUnits);
    if (t.BiasDataMode) {
        doc.addField(QStringLiteral("Bias Uncertainty:"),
                     formatNumber(t.BiasUncertainty, t.BiasUncertaintyFormat) + QLatin1Char(' ') +
                         t.OffsetUnits);
    } else {
        doc.addFieldIfAny(QStringLiteral("Tolerance:"), t.ToleranceCategory);
        if (t.TwoSided || t.SingleSidedUpper)
            doc.addField(QStringLiteral("Upper Tolerance Limit:"),
                         limitText(t, t.UpperLimit, t.UpperLimitFormat));
        if (t.TwoSided || t.SingleSidedLower)
            doc.addField(QStringLiteral("Lower Tolerance Limit:"),
                         limitText(t, t.LowerLimit, t.LowerLimitFormat));
        doc.addField(QStringLiteral("% In-Tolerance:"),
                     formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    }
    doc.addFieldIfAny(QStringLiteral("Distribution:"), t.Distribution);
    doc.addFieldIfAny(QStringLiteral("Reliability Model:"), t.ReliabilityModel);
}
