/*
 * Prints the digital sampling report from the worksheet's view and the rows already in the
 * session's ReportTable, and remembers the call so that the same report can be written again. The
 * text blocks, the table, the Pareto table and the notes follow in that order. Slot 12 stands for
 * the main analysis and changes the headings and identification lines.
 */
#include "reports/SamplingReport.h"

#include <QStringList>
#include <optional>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kFormat = QStringLiteral("<2160|^1260|^1260|^1440|^1260;");

// A cell beyond the table's last row or column prints as empty, so a short table still gives
// complete rows.
QString tableCell(const Session& session, int r, int c) {
    if (r > session.ReportTable.lastRow() || c > session.ReportTable.lastColumn())
        return {};
    return session.ReportTable[r][c];
}

}  // namespace

namespace {
std::optional<SamplingReportCall>& lastCall() {
    static std::optional<SamplingReportCall> call;
    return call;
}
}  // namespace

const SamplingReportCall* LastSamplingReportCall() {
    // The pointer leads into the stored call, which the next PrintSamplingReport overwrites.
    return lastCall() ? &*lastCall() : nullptr;
}

bool PrintSamplingReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, int m, const SamplingReportView& v) {
    // Stored before the frame is printed, so a failed print is remembered too. In a rebuild v
    // refers to the view inside this same stored call: the temporary copies it before the
    // assignment, and assigning to a filled optional keeps the object in place, so v stays usable.
    lastCall() = SamplingReportCall{m, v, session.ReportTable};
    session.CurrentReportName = QStringLiteral("Sampling");
    const bool main = m == 12;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Digital Sampling Uncertainty")))
        return false;
    SetReportFont(session, settings, doc, 2);
    doc.Text(main ? QStringLiteral("Parameter Information:\n")
                  : QStringLiteral("Module Information:\n"));
    SetReportFont(session, settings, doc, 5);
    QString text = (main ? QStringLiteral("Parameter Name:  ") : QStringLiteral("System Name:  ")) +
                   v.systemName + QLatin1Char('\n');
    if (main)
        text += QStringLiteral("Description:  ") + v.moduleName + QLatin1Char('\n');
    else
        text += QStringLiteral("Module Name:  ") + v.moduleName +
                QStringLiteral("\nModule Number:  ") + v.moduleNumber + QLatin1Char('\n');
    text += settings.ReportNomenclature[2] + QStringLiteral(":  ") + v.inputMeasArea +
            QLatin1Char('\n');
    text += QStringLiteral("Input Value:  ") + v.nominalValue + QLatin1Char('\n');
    text += QStringLiteral("Nominal Units:  ") + v.nominalUnits + QLatin1Char('\n');
    text += QStringLiteral("Tolerance Units:  ") + v.offsetUnits + QStringLiteral("\n\n");
    doc.Text(text);

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Results:\n\n"));
    SetReportFont(session, settings, doc, 4);
    doc.setTableBorder(0);
    doc.Table(kFormat + QStringLiteral("Description|Value|Units|Uncertainty|Coefficient;"));
    SetReportFont(session, settings, doc, 5);
    for (int r = 1; r <= 7; ++r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << tableCell(session, r, c);
        // The format is repeated for each row because every row is its own Table call.
        doc.Table(kFormat + cells.join(QLatin1Char('|')) + QLatin1Char(';'));
    }
    doc.Text(QStringLiteral("\n\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Analysis Summary:\n\n"));
    SetReportFont(session, settings, doc, 5);
    doc.setFontBold(false);
    // With a blank total the category line ends after "Type".
    doc.Text(QStringLiteral("Data Sampling Uncertainty = ") + v.total + QLatin1Char(' ') +
             v.totalUnits + QStringLiteral("\nDistribution:  Normal\nAnalysis Category:  Type ") +
             (v.total.trimmed().isEmpty() ? QString() : QStringLiteral("B")) + QLatin1Char('\n'));

    PrintSelectedParetoTable(analysis, session, settings, doc, 7, Screen::DataAcquisitionWorksheet,
                             m);
    // The slot is checked against the size of the notes list before it is used as an index.
    if (session.ReportNotesSelected[7] && m >= 0 && m < int(analysis.notes.SamplingNotes.size()) &&
        NotesHaveText(analysis.notes.SamplingNotes[m])) {
        doc.Text(QStringLiteral("\n"));
        PrintReportNotes(session, settings, doc, analysis.notes.SamplingNotes[m], 12000);
    }
    return true;
}
