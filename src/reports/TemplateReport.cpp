#include "reports/TemplateReport.h"

#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"

namespace {

bool subjectTemplate() {
    return CurrentScreen == Screen::SUParameterTemplate;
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
    doc.addField(QStringLiteral("Nominal Value:"),
                 formatNumber(t.NominalValue, t.NominalValueFormat) + QLatin1Char(' ') +
                     t.NominalUnits);
    if (t.BiasDataMode) {
        doc.addField(QStringLiteral("Bias Uncertainty:"),
                     formatNumber(t.BiasUncertainty, t.BiasUncertaintyFormat) + QLatin1Char(' ') +
                         t.OffsetUnits);
    } else {
        doc.addFieldIfAny(QStringLiteral("Tolerance:"), t.ToleranceCategory);
        if (t.TwoSided || t.SingleSidedUpper)
            doc.addField(QStringLiteral("Upper Tolerance Limit:"),
                         formatNumber(t.UpperLimit, t.NominalValueFormat) + QLatin1Char(' ') +
                             t.NominalUnits);
        if (t.TwoSided || t.SingleSidedLower)
            doc.addField(QStringLiteral("Lower Tolerance Limit:"),
                         formatNumber(t.LowerLimit, t.NominalValueFormat) + QLatin1Char(' ') +
                             t.NominalUnits);
        doc.addField(QStringLiteral("% In-Tolerance:"),
                     formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    }
    doc.addFieldIfAny(QStringLiteral("Distribution:"), t.Distribution);
    doc.addFieldIfAny(QStringLiteral("Reliability Model:"), t.ReliabilityModel);
}
