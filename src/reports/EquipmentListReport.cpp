/*
 * Prints rows of equipment entries as a seven-column table, either as a report with its own frame
 * or as a section inside another report. EquipmentListRows() turns the stored table into lists of
 * strings, and printRows() sends such lists through a ContinuedTable. The report takes its rows
 * from the caller, while the section reads them from the analysis itself. Both paths need the
 * title or subheading font to be set first and print no rows when that fails.
 */
#include "reports/EquipmentListReport.h"

#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

namespace {

// Both formats and kHeader describe seven columns, the same number as kShownEntries. Adding or
// dropping a column means changing all four together.
const QString kReportFormat = QStringLiteral("<2880|^2160|^1440|^1440|^1440|^1260|^1260;");
const QString kSectionFormat = QStringLiteral("<2160|^1440|^1440|^1440|^1440|^1260|^1260;");
const QString kHeader = QStringLiteral(
    "\nMeasured Quantity|\nManufacturer|Model\nNumber|\nDescription|Parameter\nName|\n"
    "Qualifier 1|\nQualifier 2");
const QString kContinued = QStringLiteral("Equipment Used Listing (cont.):\n");
constexpr int kShownEntries = 7;

// Cuts or pads the row to exactly seven cells so that it fits the format. Three entries, for
// example, give three filled cells and four empty ones, joined by six bars.
QString rowText(const QStringList& entries) {
    QStringList cells;
    for (const QString& entry : entries.mid(0, kShownEntries))
        cells << tableCellText(entry);
    while (cells.size() < kShownEntries)
        cells << QString();
    return cells.join(QLatin1Char('|'));
}

void printRows(Session& session, const Settings& settings, ReportDocument& doc,
               const QString& format, const QList<QStringList>& rows, int& tablePage) {
    ContinuedTable table(doc, fittedTableFormat(doc, format), kHeader, kContinued, tablePage);
    table.printHeader(session, settings);
    doc.setFontBold(false);
    for (const QStringList& row : rows)
        table.printRow(session, settings, rowText(row));
    // Hands the page of the last heading back, so a caller that passes a reference can carry on
    // from it.
    tablePage = table.lastPage();
}

}  // namespace

QList<QStringList> EquipmentListRows(const Analysis& analysis) {
    QList<QStringList> rows;
    // Rows and entries count from 1, and a count of 0 gives an empty list.
    for (int i = 1; i <= analysis.mainTable.EquipmentListCount[0]; ++i) {
        QStringList entries;
        for (int j = 1; j <= kShownEntries; ++j)
            entries << (analysis.mainTable.EquipmentList.contains(j, i)
                            ? analysis.mainTable.EquipmentList.at(j, i)
                            : QString());
        rows << entries;
    }
    return rows;
}

// tablePage is taken by value here, so the page that printRows() writes back stays inside this
// call.
bool PrintMeasuringSystemReport(const Analysis& analysis, Session& session,
                                const Settings& settings, ReportDocument& doc,
                                const QList<QStringList>& rows, int tablePage) {
    session.CurrentReportName = QStringLiteral("MeasSystem");
    ReportFrameOptions options;
    options.titleFontAlways = true;
    options.dateLine = false;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          analysis.mainTable.EquipmentListCount[1]
                              ? QStringLiteral("Measuring System Components")
                              : QStringLiteral("User Defined Error Sources"),
                          options))
        return false;
    PrintTableHeading(session, settings, doc, QStringLiteral("Equipment Used Listing:\n\n"));
    printRows(session, settings, doc, kReportFormat, rows, tablePage);
    return true;
}

bool PrintEquipmentList(const Analysis& analysis, Session& session, const Settings& settings,
                        ReportDocument& doc, int& tablePage) {
    doc.setTextAlign(0);
    if (!SetReportFont(session, settings, doc, 2)) {
        // The failure is reported through the return value alone; the session's flag is cleared so
        // that it does not linger.
        session.ErrorFlag = false;
        return false;
    }
    doc.Text(QStringLiteral("\n\nEquipment Used Listing:\n\n"));
    doc.setTableBorder(0);
    // A heading given on an earlier page than the one the list starts on is
    // followed by the continuation heading before the first row.
    printRows(session, settings, doc, kSectionFormat, EquipmentListRows(analysis), tablePage);
    return true;
}
