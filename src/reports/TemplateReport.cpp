#include "reports/TemplateReport.h"

#include "app/numbers/NumberFormatter.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"

namespace {

void fieldIfAny(ReportDocument& doc, const QString& label, const QString& value) {
    if (!value.trimmed().isEmpty())
        doc.addField(label, value.trimmed());
}

bool subjectTemplate() {
    return CurrentScreen == Screen::SUParameterTemplate;
}

}  // namespace

void PrintItemIdentification(ReportDocument& doc) {
    const ItemRecord& i = TemplateItem;
    doc.addTitle(subjectTemplate() ? QStringLiteral("Subject Unit Identification")
                                   : QStringLiteral("Measuring Unit Identification"));
    fieldIfAny(doc, QStringLiteral("Manufacturer:"), i.Manufacturer);
    fieldIfAny(doc, QStringLiteral("Model Number:"), i.ModelNumber);
    fieldIfAny(doc, QStringLiteral("Option:"), i.Option);
    fieldIfAny(doc, QStringLiteral("Serial Number:"), i.SerialNumber);
    fieldIfAny(doc, QStringLiteral("Description:"), i.Description);
    fieldIfAny(doc, QStringLiteral("Control Number:"), i.ControlNumber);
    fieldIfAny(doc, QStringLiteral("Location:"), i.Location);
    fieldIfAny(doc, QStringLiteral("Department:"), i.Department);
    fieldIfAny(doc, QStringLiteral("User:"), i.User);
    doc.addSpace();
}

void PrintTemplateReport(ReportDocument& doc) {
    const ParameterRecord& t = TemplateParameter;
    doc.addHeading(subjectTemplate() ? QStringLiteral("Subject Parameter")
                                     : QStringLiteral("Measuring Parameter"));
    fieldIfAny(doc, QStringLiteral("Parameter Name:"), t.ParameterName);
    fieldIfAny(doc, QStringLiteral("Qualifier 1:"), t.Qualifier1);
    fieldIfAny(doc, QStringLiteral("Qualifier 2:"), t.Qualifier2);
    fieldIfAny(doc, QStringLiteral("Measurement Area:"), MeasurementArea);
    doc.addField(QStringLiteral("Nominal Value:"),
                 formatNumber(t.NominalValue, t.NominalValueFormat) + QLatin1Char(' ') +
                     t.NominalUnits);
    if (t.BiasDataMode) {
        doc.addField(QStringLiteral("Bias Uncertainty:"),
                     formatNumber(t.BiasUncertainty, t.BiasUncertaintyFormat) + QLatin1Char(' ') +
                         t.OffsetUnits);
    } else {
        fieldIfAny(doc, QStringLiteral("Tolerance:"), t.ToleranceCategory);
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
    fieldIfAny(doc, QStringLiteral("Distribution:"), t.Distribution);
    fieldIfAny(doc, QStringLiteral("Reliability Model:"), t.ReliabilityModel);
}
