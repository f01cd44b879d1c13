/*
 * Prints one module slot's interface table and its totals into a document and remembers the slot
 * for a later query. PrintInterfaceReport checks the slot, draws the frame, then writes the
 * parameter or module data, the table rows and the summary in that order. The row texts come from
 * small cell helpers that read a missing entry as a default value. The remembered slot is a
 * function-local static that LastInterfaceReportModule reads back.
 */
#include "reports/InterfaceReport.h"

#include <QStringList>

#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

namespace {

const QString kFormat = QStringLiteral("<2880|^1260|^1260|^1260|^1260;");
const QString kHeader = QStringLiteral(
    "\nGain/Loss Description|dB\nGain/Loss|%\nGain/Loss|Gain/Loss\nMultiplier|Signal\nLevel");

template <typename T>
T cell(const Table2<T>& table, int m, int i) {
    // contains guards at, so a table shorter than the interface count gives 0 for a number and an
    // empty string for a text.
    return table.contains(m, i) ? table.at(m, i) : T{};
}

// A zero leaves its cell empty.
QString valueCell(const DoubleTable2& values, const TextTable2& formats, int m, int i) {
    const double v = cell(values, m, i);
    return v == 0.0 ? QString() : formatNumber(v, cell(formats, m, i));
}

QString outputText(const Analysis& analysis, int slot) {
    // The module slots run from 0 to 13; for any other slot no table is read and the text is
    // empty.
    if (slot < 0 || slot > 13)
        return QString();
    return formatNumber(analysis.system.SystemModuleTable.ModuleOutputValue[std::size_t(slot)],
                        analysis.system[std::size_t(slot)].ModuleOutputValueFormat);
}

std::optional<int>& lastModule() {
    // Starts empty and is handed out by reference, so the printing function writes the same object
    // that the public getter copies.
    static std::optional<int> module;
    return module;
}

}  // namespace

std::optional<int> LastInterfaceReportModule() {
    return lastModule();
}

bool PrintInterfaceReport(const Analysis& analysis, Session& session, const Settings& settings,
                          ReportDocument& doc, int m, int tablePage) {
    session.CurrentReportName = QStringLiteral("Interface");
    if (m < 0 || m > 13)
        return false;
    // Recorded as soon as the slot is known to be in range, before the frame can fail.
    lastModule() = m;
    ReportFrameOptions frame;
    frame.titleFontAlways = true;
    if (!PrintReportFrame(analysis, session, settings, doc, QStringLiteral("Module Gain / Loss"),
                          frame))
        return false;

    if (m == 12) {
        PrintParameterData(session, settings, doc, 2, settings.ReportNomenclature[3],
                           analysis.records.MTEParameter);
    } else {
        SetReportFont(session, settings, doc, 2);
        doc.Text(QStringLiteral("System Identification Data:\n"));
        SetReportFont(session, settings, doc, 5);
        doc.Text(moduleIdentificationText(analysis, m));
    }

    PrintTableHeading(session, settings, doc, QStringLiteral("Interface Gains/Losses:\n\n"));
    ContinuedTable table(doc, kFormat, kHeader, QStringLiteral("Interface Gains/Losses (cont.):\n"),
                         tablePage);
    table.printHeader(session, settings);
    SetReportFont(session, settings, doc, 5);
    // A module's input is the output of the slot before it. Slot 0 has none, so its last cell
    // stays empty.
    table.printRow(
        session, settings,
        QStringLiteral("Module Input|-|-|-|") + (m >= 1 ? outputText(analysis, m - 1) : QString()));
    // Interfaces are numbered from 1; a count of 0 leaves just the header and the input row.
    for (int i = 1; i <= analysis.interfaces.InterfaceCount[std::size_t(m)]; ++i) {
        // The cells are matched to kHeader by position: description, dB, percent, multiplier,
        // signal level.
        const QStringList cells{tableCellText(cell(analysis.notes.InterfaceDescription, m, i)),
                                valueCell(analysis.interfaces.InterfaceGainDb,
                                          analysis.interfaces.InterfaceGainDbFormat, m, i),
                                valueCell(analysis.interfaces.InterfaceGainPct,
                                          analysis.interfaces.InterfaceGainPctFormat, m, i),
                                valueCell(analysis.interfaces.InterfaceMultiplier,
                                          analysis.interfaces.InterfaceMultiplierFormat, m, i),
                                valueCell(analysis.interfaces.InterfaceSignalLevel,
                                          analysis.interfaces.InterfaceSignalLevelFormat, m, i)};
        // Joined first because the page test needs the row as it will be printed, format and
        // closing semicolon included.
        const QString row = cells.join(QLatin1Char('|'));
        // A row that opens a page stands below the heading repeated there.
        if (TableStartsNewPage(doc, kFormat + row + QLatin1Char(';')))
            doc.NewPage();
        table.printRow(session, settings, row);
    }

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("\nGains/Losses Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    // s - 1 may be used only under m >= 1; for slot 0 the unsigned value would wrap to a huge
    // index.
    const std::size_t s = std::size_t(m);
    if (m >= 1)
        doc.Text(QStringLiteral("Signal In:  ") + outputText(analysis, m - 1) + QLatin1Char(' ') +
                 analysis.system[s - 1].ModuleOutputUnits + QLatin1Char('\n'));
    else
        doc.Text(QStringLiteral("Signal In:   \n"));
    doc.Text(QStringLiteral("Signal Out:  ") + outputText(analysis, m) + QLatin1Char(' ') +
             analysis.system[s].ModuleOutputUnits + QLatin1Char('\n'));
    // A count of 0 prints its label with nothing after it. The two totals below do the same and
    // drop their unit as well.
    const int count = analysis.interfaces.InterfaceCount[s];
    doc.Text(QStringLiteral("Number of Module Interfaces:  ") +
             (count != 0 ? QString::number(count) : QString()) + QLatin1Char('\n'));
    const double db = analysis.interfaces.InterfaceTotalLossDb[s];
    doc.Text(QStringLiteral("Total dB Gain/Loss:  ") +
             (db != 0.0 ? formatNumber(db, QStringLiteral("#,##.000")) + QStringLiteral(" dB")
                        : QString()) +
             QLatin1Char('\n'));
    const double pct = analysis.interfaces.InterfaceTotalLossPct[s];
    doc.Text(QStringLiteral("Total % Gain/Loss:  ") +
             (pct != 0.0 ? formatNumber(pct, QStringLiteral("#,##0.000")) + QStringLiteral(" %")
                         : QString()) +
             QLatin1Char('\n'));
    return true;
}
