#include "reports/ReliabilityReport.h"

#include "model/State.h"
#include "platform/numbers/NumberText.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

void PrintReliabilityReport(ReportDocument& document, const ReliabilityReportData& data) {
    const ParameterRecord& parameter = data.subject ? SUParameter : MTEParameter;
    const ItemRecord& item = data.subject ? SUItem : MTEItem;
    UseReportFonts(document);
    if (!ReportTextFont.trimmed().isEmpty())
        document.setFontFamily(ReportTextFont);
    document.addTitle(data.subject ? QStringLiteral("Subject Parameter Reliability Model")
                                   : QStringLiteral("Measuring Parameter Reliability Model"));
    const QString unit = QStringList{item.Manufacturer.trimmed(), item.ModelNumber.trimmed()}
                             .join(QLatin1Char(' '))
                             .trimmed();
    if (!unit.isEmpty())
        document.addField(QStringLiteral("Item:"), unit);
    QStringList name{parameter.ParameterName.trimmed(), parameter.Qualifier1.trimmed(),
                     parameter.Qualifier2.trimmed()};
    name.removeAll(QString());
    if (!name.isEmpty())
        document.addField(QStringLiteral("Parameter:"), name.join(QStringLiteral(", ")));
    document.addHeading(QStringLiteral("Model Data:"));
    document.addField(QStringLiteral("Reliability Model:"), data.modelText);
    document.addField(QStringLiteral("Reliability Function:"), data.formula);
    document.addField(
        QStringLiteral("Cal/Test Interval (t):"),
        (data.interval.trimmed() + QLatin1Char(' ') + data.units.trimmed()).trimmed());
    document.addHeading(QStringLiteral("In-Tolerance Probabilities"));
    auto pct = [](const QString& text) {
        return text.trimmed().isEmpty() ? QString() : text.trimmed() + QStringLiteral(" %");
    };
    document.addField(QStringLiteral("Beginning of Period"), pct(data.bop));
    document.addField(QStringLiteral("Average Over Period"), pct(data.aop));
    document.addField(QStringLiteral("End of Period"), pct(data.eop));
    document.addHeading(QStringLiteral("Reliability Model Coefficients"));
    document.addField(QStringLiteral("a = "), plainNumberText(data.a));
    document.addField(QStringLiteral("b = "), plainNumberText(data.b));
    document.addField(QStringLiteral("c = "), plainNumberText(data.c));
    CurrentReportName = QStringLiteral("Reliability");
}
