#include "reports/SystemReport.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/ReportDegreesOfFreedom.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<3500|<1800|<1800|<1680|^1260;");
const QString kUntitled = QStringLiteral("(Untitled)");
constexpr int kLastModule = 13;

SystemDiagramProvider& diagramProvider() {
    static SystemDiagramProvider provider;
    return provider;
}

// The system results under the names of the system chapters: the output's
// standard uncertainty and the tolerance limits, both stored divided by the
// last module's factor.
const double& SystemOutputStdUncertainty = SystemOutputValue;
const QString& SystemOutputStdUncertaintyFormat = SystemOutputFormat;
const double& SystemToleranceLimits = SystemUncertainty;
const QString& SystemToleranceLimitsFormat = SystemUncertaintyFormat;

QString valueWithUnits(int i) {
    return formatNumber(SystemModuleTable.ModuleOutputValue[i], ModuleOutputValueFormat[i]) +
           QLatin1Char(' ') + ModuleOutputUnits[i];
}

// A diagram to print: one shown on the System GUI screen or kept in its file.
bool diagramThere() {
    if (SystemDiagramTempPath.trimmed().isEmpty() || SystemDiagramTempPath == kUntitled)
        return false;
    // The screen in front shows its diagram only when its editor gives one.
    if (CurrentScreen == Screen::SystemGUI && diagramProvider())
        return true;
    return QFileInfo(SystemDiagramTempPath).isFile();
}

bool printDiagram(ReportDocument& doc) {
    doc.Text(QStringLiteral("\n"));
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("System Diagram:\n\n"));
    std::optional<SystemDiagramPicture> diagram;
    if (diagramProvider())
        diagram = diagramProvider()(SystemDiagramTempPath);
    if (!diagram || diagram->extents.width() <= 0 || diagram->extents.height() <= 0) {
        MsgBox(QStringLiteral("The system diagram could not be drawn into the report, so the "
                              "report is not finished.\n\n") +
                   QDir::toNativeSeparators(SystemDiagramTempPath),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("System Analysis Report"));
        return false;
    }
    const double available = doc.PageWidth() - doc.MarginLeft() - doc.MarginRight();
    double w = diagram->extents.width();
    double h = diagram->extents.height();
    const double aspect = h / w;
    if (w > available) {
        w = available;
        h = std::nearbyint(w * aspect);
    }
    // A diagram taller than the room left goes to the next page, and one
    // taller than a page is made to fit it, so that nothing is cut off.
    const double bottom = doc.PageHeight() - doc.MarginBottom();
    if (doc.CurrentY() + h > bottom) {
        doc.NewPage();
        const double room = bottom - doc.CurrentY();
        if (h > room) {
            h = std::floor(room);
            w = std::nearbyint(h / aspect);
        }
    }
    const double top = doc.CurrentY();
    // The extents frame the picture, whatever part of them the drawing fills.
    QPicture picture = diagram->picture;
    picture.setBoundingRect(diagram->extents.toAlignedRect());
    doc.DrawPicture(picture, doc.MarginLeft(), top, w, h);
    doc.setCurrentX(doc.MarginLeft());
    doc.setCurrentY(top + h + 4 * TwipsPerPixelY);
    doc.Text(QStringLiteral("\n"));
    return true;
}

}  // namespace

void setSystemDiagramProvider(SystemDiagramProvider provider) {
    diagramProvider() = std::move(provider);
}

bool PrintSystemReport(ReportDocument& doc) {
    if (!PrintReportFrame(doc, QStringLiteral("System Analysis Results")))
        return false;
    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("System Name:  ") + SystemName + QStringLiteral("\n\n"));

    const int n = std::clamp<int>(ModuleCount, 0, kLastModule);
    doc.setTableBorder(0);
    SetReportFont(doc, 4);
    doc.Table(kFormat + QStringLiteral("Module Name|Input|Output|Uncertainty|Coefficient;"));
    SetReportFont(doc, 5);
    QString rows = kFormat;
    for (int i = 1; i <= n; ++i) {
        const QStringList cells{tableCellText(SystemModuleTable.ModuleName[i]),
                                valueWithUnits(i - 1), valueWithUnits(i),
                                formatNumber(SystemModuleTable.ModuleOutputUncertainty[i],
                                             ModuleOutputUncertaintyFormat[i]) +
                                    QLatin1Char(' ') + ModuleUncertaintyUnits[i],
                                formatNumber(ModuleCoefficient[i], ModuleCoefficientFormat[i])};
        rows += cells.join(QLatin1Char('|')) + QLatin1Char(';');
    }
    doc.Table(rows);
    doc.Text(QStringLiteral("\n"));

    SetReportFont(doc, 2);
    doc.Text(QStringLiteral("System Analysis Summary:\n"));
    SetReportFont(doc, 5);
    QString text =
        QStringLiteral("System Input:   ") +
        formatNumber(SystemModuleTable.ModuleOutputValue[0], ModuleOutputValueFormat[0]) +
        QLatin1Char(' ') + SUParameter.NominalUnits + QLatin1Char('\n');
    if (ModuleInputUncertainty[1] > 0.0)
        text += QStringLiteral("System Input Uncertainty:  ") +
                formatNumber(ModuleInputUncertainty[1], ModuleInputUncertaintyFormat[1]) +
                QLatin1Char(' ') + ModuleUncertaintyUnits[0] +
                QStringLiteral("\nDegrees of Freedom:  ") +
                ModuleOutputDegreesOfFreedom(ModuleOutputDegFreedom[0]) + QLatin1Char('\n');
    text += QStringLiteral("System Output:   ") + valueWithUnits(n) + QLatin1Char('\n');
    const double factor = ModuleFactor[n] != 0.0 ? ModuleFactor[n] : 1.0;
    const double u = SystemOutputStdUncertainty * factor;
    text += QStringLiteral("System Output Uncertainty:   ") +
            formatNumber(u, SystemOutputStdUncertaintyFormat) + QLatin1Char(' ') +
            ModuleUncertaintyUnits[n] + QLatin1Char('\n');
    text += QStringLiteral("Confidence Level:   ") +
            formatNumber(SystemConfidence, SystemConfidenceFormat) + QStringLiteral(" %\n");
    // The report's own default format; the stored one stays as it is.
    const QString coverageFormat =
        SystemResultFormat.isEmpty() ? QStringLiteral("##0.00") : SystemResultFormat;
    double k = SystemResultValue;
    if (k == 0.0 && SystemOutputStdUncertainty != 0.0)
        k = SystemToleranceLimits / SystemOutputStdUncertainty;
    text += QStringLiteral("Coverage Factor:   ") +
            (k != 0.0 ? formatNumber(k, coverageFormat) : QString()) + QLatin1Char('\n');
    text += QStringLiteral("Degrees of Freedom:   ") + SystemDegreesOfFreedom(SystemDegFreedom, u) +
            QLatin1Char('\n');
    text += QStringLiteral("Tolerance Limits:   ");
    if (SystemToleranceLimits != 0.0)
        text += formatNumber(SystemToleranceLimits * factor, SystemToleranceLimitsFormat) +
                QLatin1Char(' ') + ModuleUncertaintyUnits[n];
    text += QLatin1Char('\n');
    doc.Text(text);

    if (ReportSectionSelected[22] && diagramThere() && !printDiagram(doc))
        return false;
    if (ReportNotesSelected[18] && NotesHaveText(SystemAnalysisNotes)) {
        doc.Text(QStringLiteral("\n\n"));
        PrintReportNotes(doc, SystemAnalysisNotes, 12000);
    }
    return true;
}
