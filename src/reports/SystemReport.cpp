/*
 * Writes the system analysis report: a table that follows a value through the chain of modules, a
 * text summary of the whole system, then an optional diagram and optional notes. The diagram is
 * drawn by a provider function that other code registers beforehand and that is shared by the
 * whole program. Without a usable diagram path the section is left out, but a diagram that is
 * expected and cannot be obtained ends the report with a message and false. By then the earlier
 * sections are already in the document.
 */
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
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

// The closing semicolon ends the format, so rows can be appended directly. Header and rows go out
// as separate tables in different fonts and line up because both start with this string.
const QString kFormat = QStringLiteral("<3500|<1800|<1800|<1680|^1260;");
const QString kUntitled = QStringLiteral("(Untitled)");
// Highest module index the report reads; index 0 stands for the system input.
constexpr int kLastModule = 13;

// The static inside the function exists from the first call on, whichever of setter or report
// comes first. Until something is registered it is an empty function, which tests as false.
SystemDiagramProvider& diagramProvider() {
    static SystemDiagramProvider provider;
    return provider;
}

// Index 0 gives the system input and index i the output of module i. The number comes from the
// module table, its format and units from the module's own entry.
QString valueWithUnits(const SystemChain& system, int i) {
    return formatNumber(system.SystemModuleTable.ModuleOutputValue[i],
                        system[i].ModuleOutputValueFormat) +
           QLatin1Char(' ') + system[i].ModuleOutputUnits;
}

// The system input's uncertainty in its format, or in as many decimals as
// the diagram view's results show it with (to a relative 0.001).
QString inputUncertaintyFormat(const Analysis& analysis) {
    const double u = analysis.system[1].ModuleInputUncertainty;
    const QString& format = analysis.system[1].ModuleInputUncertaintyFormat;
    // The candidate with more decimals wins: 2 stored against 4 in the shortest form uses the
    // shortest form, and a tie keeps the stored format.
    const QString shown = ShortestFormat(u, 0.001);
    return SignificantDigitsFormat(
        u, 0.001, DecimalPlacesOf(shown) > DecimalPlacesOf(format) ? shown : format);
}

// A diagram to print: one shown on the System GUI screen or kept in its file.
bool diagramThere(const Session& session) {
    // A blank or untitled path means there is no diagram to expect, so the report goes on without
    // the section instead of failing.
    if (session.SystemDiagramTempPath.trimmed().isEmpty() ||
        session.SystemDiagramTempPath == kUntitled)
        return false;
    // The screen in front shows its diagram only when its editor gives one.
    if (session.CurrentScreen == Screen::SystemGUI && diagramProvider())
        return true;
    // On other screens the file has to exist. This does not ask whether a provider is set, so a
    // file without one leads to the message in printDiagram.
    return QFileInfo(session.SystemDiagramTempPath).isFile();
}

// The heading is written before the provider is asked, so a false return leaves a document that
// ends in a heading without its diagram.
bool printDiagram(Session& session, const Settings& settings, ReportDocument& doc) {
    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("System Diagram:\n\n"));
    std::optional<SystemDiagramPicture> diagram;
    if (diagramProvider())
        diagram = diagramProvider()(session.SystemDiagramTempPath);
    // Refusing empty extents here also protects the divisions by width and by aspect further down.
    if (!diagram || diagram->extents.width() <= 0 || diagram->extents.height() <= 0) {
        MsgBox(QStringLiteral("The system diagram could not be drawn into the report, so the "
                              "report is not finished.\n\n") +
                   QDir::toNativeSeparators(session.SystemDiagramTempPath),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("System Analysis Report"));
        return false;
    }
    // The picture is only ever shrunk, and its proportions are kept. Extents of 12000 by 6000 with
    // 10000 available become 10000 by 5000; if a fresh page then has room for 4000, they end as
    // 8000 by 4000.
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
        // The room is measured after the page change, from where the new page leaves the current
        // position.
        const double room = bottom - doc.CurrentY();
        if (h > room) {
            // Rounding down keeps the lower edge from passing the bottom margin. The width is then
            // recomputed from the reduced height.
            h = std::floor(room);
            w = std::nearbyint(h / aspect);
        }
    }
    const double top = doc.CurrentY();
    // The extents frame the picture, whatever part of them the drawing fills.
    QPicture picture = diagram->picture;
    // Without this the picture would report the bounds of what was drawn, and the scaling would
    // stretch those instead of the extents. It is set on a copy, and the rectangle is widened to
    // whole numbers.
    picture.setBoundingRect(diagram->extents.toAlignedRect());
    doc.DrawPicture(picture, doc.MarginLeft(), top, w, h);
    doc.setCurrentX(doc.MarginLeft());
    // The text position is placed four screen pixels below the picture; at 15 twips a pixel that
    // is 60 twips.
    doc.setCurrentY(top + h + 4 * session.TwipsPerPixelY);
    doc.Text(QStringLiteral("\n"));
    return true;
}

}  // namespace

void setSystemDiagramProvider(SystemDiagramProvider provider) {
    // Replaces whatever was registered before, for later reports as well.
    diagramProvider() = std::move(provider);
}

bool PrintSystemReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc) {
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("System Analysis Results")))
        return false;
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("System Name:  ") + analysis.system.SystemName +
             QStringLiteral("\n\n"));

    // With no modules n is 0: the table has no rows, and the summary's output lines read entry 0,
    // the system input.
    const int n = std::clamp<int>(analysis.system.ModuleCount, 0, kLastModule);
    doc.setTableBorder(0);
    SetReportFont(session, settings, doc, 4);
    doc.Table(kFormat + QStringLiteral("Module Name|Input|Output|Uncertainty|Coefficient;"));
    SetReportFont(session, settings, doc, 5);
    QString rows = kFormat;
    // The input column shows the previous entry's output, so row 1 starts from index 0 and each
    // later row repeats the output of the row above.
    for (int i = 1; i <= n; ++i) {
        const QStringList cells{
            tableCellText(analysis.system.SystemModuleTable.ModuleName[i]),
            valueWithUnits(analysis.system, i - 1), valueWithUnits(analysis.system, i),
            formatNumber(analysis.system.SystemModuleTable.ModuleOutputUncertainty[i],
                         analysis.system[i].ModuleOutputUncertaintyFormat) +
                QLatin1Char(' ') + analysis.system[i].ModuleUncertaintyUnits,
            formatNumber(analysis.system[i].ModuleCoefficient,
                         analysis.system[i].ModuleCoefficientFormat)};
        rows += cells.join(QLatin1Char('|')) + QLatin1Char(';');
    }
    doc.Table(rows);
    doc.Text(QStringLiteral("\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("System Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    QString text = QStringLiteral("System Input:   ") +
                   formatNumber(analysis.system.SystemModuleTable.ModuleOutputValue[0],
                                analysis.system[0].ModuleOutputValueFormat) +
                   QLatin1Char(' ') + analysis.records.SUParameter.NominalUnits + QLatin1Char('\n');
    // The input's uncertainty is kept with module 1, but its units and degrees of freedom come
    // from entry 0. At 0 both lines are left out.
    const double inputU = analysis.system[1].ModuleInputUncertainty;
    if (inputU > 0.0)
        text += QStringLiteral("System Input Uncertainty:  ") +
                formatNumber(inputU, inputUncertaintyFormat(analysis)) + QLatin1Char(' ') +
                analysis.system[0].ModuleUncertaintyUnits +
                QStringLiteral("\nDegrees of Freedom:  ") +
                ModuleOutputDegreesOfFreedom(analysis.system[0].ModuleOutputDegFreedom) +
                QLatin1Char('\n');
    text += QStringLiteral("System Output:   ") + valueWithUnits(analysis.system, n) +
            QLatin1Char('\n');
    // A stored factor of 0 reads as 1, so that the results are not wiped out.
    const double factor =
        analysis.system[n].ModuleFactor != 0.0 ? analysis.system[n].ModuleFactor : 1.0;
    // The output's standard uncertainty and its tolerance limits are stored
    // divided by the last module's factor.
    const double u = analysis.system.SystemOutputValue * factor;
    text += QStringLiteral("System Output Uncertainty:   ") +
            formatNumber(u, analysis.system.SystemOutputFormat) + QLatin1Char(' ') +
            analysis.system[n].ModuleUncertaintyUnits + QLatin1Char('\n');
    text += QStringLiteral("Confidence Level:   ") +
            formatNumber(analysis.system.SystemConfidence, analysis.system.SystemConfidenceFormat) +
            QStringLiteral(" %\n");
    // The report's own default format; the stored one stays as it is.
    const QString coverageFormat = analysis.system.SystemResultFormat.isEmpty()
                                       ? QStringLiteral("##0.00")
                                       : analysis.system.SystemResultFormat;
    // A missing coverage factor is worked out as limits over standard uncertainty. Both are stored
    // divided by the same module factor, so it cancels: 0.0392 / 0.02 gives 1.96. If this also
    // yields 0, the label prints without a number.
    double k = analysis.system.SystemResultValue;
    if (k == 0.0 && analysis.system.SystemOutputValue != 0.0)
        k = analysis.system.SystemUncertainty / analysis.system.SystemOutputValue;
    text += QStringLiteral("Coverage Factor:   ") +
            (k != 0.0 ? formatNumber(k, coverageFormat) : QString()) + QLatin1Char('\n');
    text += QStringLiteral("Degrees of Freedom:   ") +
            SystemDegreesOfFreedom(analysis.system.SystemDegFreedom, u) + QLatin1Char('\n');
    text += QStringLiteral("Tolerance Limits:   ");
    // Limits of 0 leave the label alone on its line.
    if (analysis.system.SystemUncertainty != 0.0)
        text += formatNumber(analysis.system.SystemUncertainty * factor,
                             analysis.system.SystemUncertaintyFormat) +
                QLatin1Char(' ') + analysis.system[n].ModuleUncertaintyUnits;
    text += QLatin1Char('\n');
    doc.Text(text);

    // A failed diagram returns before the notes, and the caller must discard the document.
    if (session.ReportSectionSelected[22] && diagramThere(session) &&
        !printDiagram(session, settings, doc))
        return false;
    if (session.ReportNotesSelected[18] && NotesHaveText(analysis.notes.SystemAnalysisNotes)) {
        doc.Text(QStringLiteral("\n\n"));
        PrintReportNotes(session, settings, doc, analysis.notes.SystemAnalysisNotes, 12000);
    }
    return true;
}
