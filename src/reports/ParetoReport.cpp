/*
 * Ranks one screen's error components and writes them into a report document, as a report of its
 * own or as a section of another report. PrintParetoReport is handed a finished ranking, while
 * PrintParetoTable makes one through paretoRankingFor at the moment it prints. Both write the
 * table first, at the document's position, and place the chart by setting the four picture edges
 * before the Picture call. ParetoDisplay in the session decides the chart's labels and the layout
 * of the section, so it must not change between ranking and printing.
 */
#include "reports/ParetoReport.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoCharts.h"
#include "reports/ReportFrame.h"

namespace {

// The screen whose components are ranked is CurrentScreen while the ranking
// is made, and the caller's screen again afterwards.
class ScreenForRanking {
public:
    // saved_ is initialised before the body overwrites CurrentScreen, so it holds the caller's
    // screen even when both names are the same. The session must outlive this object.
    ScreenForRanking(Session& session, const QString& screen)
        : session_(session), saved_(session.CurrentScreen) {
        session.CurrentScreen = screen;
    }
    // Restoring in the destructor covers every way out of the caller's scope, an exception
    // included.
    ~ScreenForRanking() { session_.CurrentScreen = saved_; }
    // A copy would write the saved screen back a second time, at the end of its own life.
    ScreenForRanking(const ScreenForRanking&) = delete;
    ScreenForRanking& operator=(const ScreenForRanking&) = delete;

private:
    Session& session_;
    QString saved_;
};

// Appends the rows to a column format that already ends in its semicolon: bars part the cells, a
// semicolon ends a row. The rank is the position in the list, so the rows must arrive sorted; the
// second row "Bias", "B", "40" becomes "2|Bias|B|40;". ranks must agree with the format, which
// needs one column more when it is true. With no rows the format alone comes back.
QString bodyTable(const QString& format, const QList<ParetoRow>& rows, bool ranks) {
    QString table = format;
    for (int i = 0; i < rows.size(); ++i) {
        if (ranks)
            table += QString::number(i + 1) + QLatin1Char('|');
        table += rows[i].name + QLatin1Char('|') +
                 rows[i].type + QLatin1Char('|') + rows[i].weight + QLatin1Char(';');
    }
    return table;
}

}  // namespace

ParetoRanking paretoRankingFor(const Analysis& analysis, Session& session, const Settings& settings,
                               const QString& screen, int module) {
    // The guard lives to the end of the function, so the naming and the chart below also see the
    // ranked screen.
    ScreenForRanking current(session, screen);
    ParetoAnalysis a = BuildParetoAnalysis(analysis, session, settings, screen, module);
    // The main screen's components print in the report words.
    ApplyNomenclature(settings, a, 1);
    ParetoRanking r;
    r.caption = a.caption.isEmpty() ? kParetoDesignedCaption : a.caption;
    r.rows = a.rows;
    r.chartSize = paretoWindowChartTwips(session);
    // Any value other than 0 or 1 labels the bars by name, because PrintParetoTable then leaves
    // out the rank column that numbered bars would refer to.
    const bool namesAsLabels = session.ParetoDisplay != 0 && session.ParetoDisplay != 1;
    r.chart = paretoChartPicture(session, settings, r.rows, namesAsLabels, r.chartSize);
    return r;
}

bool PrintParetoReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, const ParetoRanking& ranking) {
    // Set ahead of the frame, and it stays set when the frame fails.
    session.CurrentReportName = QStringLiteral("Pareto");
    if (!settings.ReportTextFont.trimmed().isEmpty())
        doc.setFontName(settings.ReportTextFont);
    ReportFrameOptions options;
    options.dateLine = false;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          QStringLiteral("Pareto Analysis Results"), options))
        return false;
    doc.setFooter(QStringLiteral("|Page %d|"));
    SetReportFont(session, settings, doc, 2);
    doc.setTextAlign(0);
    doc.Text(ranking.caption + QLatin1Char('\n'));
    SetReportFont(session, settings, doc, 5);
    doc.setTextAlign(0);
    doc.Text(formatDate(QDate::currentDate(), settings.DateFormatString) + QStringLiteral("\n\n"));
    // Taken after the date and its empty line, so that the chart's top stands level with the
    // table's heading row.
    const double y0 = doc.CurrentY();
    doc.setTableBorder(0);
    const QString format = QStringLiteral("^720|<3600|^1260|^1260;");
    SetReportFont(session, settings, doc, 4);
    doc.Table(format + QStringLiteral("Rank|Error Component|Type|Weight (%);"));
    SetReportFont(session, settings, doc, 5);
    doc.Table(bodyTable(format, ranking.rows, true));
    if (!ranking.chart.isNull()) {
        // The chart starts right of the four columns: 720 for the rank, 3600 for the name, 2520
        // for the two columns of 1260, then a gap of 144, together 6984 twips from the left
        // margin.
        const double x1 = doc.MarginLeft() + 720 + 3600 + 2520 + 144;
        doc.setX1(x1);
        doc.setY1(y0);
        // Never past the right margin: narrow margins or paper would cut it off.
        doc.setX2(std::min(doc.MarginLeft() + 10224, doc.PageWidth() - doc.MarginRight()));
        // At 432 twips a row, eight rows give a height of 3456, while three would give 1296 and
        // are raised to 2160.
        doc.setY2(y0 + std::max(std::round(ranking.rows.size() * kParetoTwipsPerBar), 2160.0));
        doc.Picture(ranking.chart);
    }
    return true;
}

void PrintSelectedParetoTable(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc, int section, const QString& screenName,
                              int module) {
    // An unselected section writes nothing at all, not even the empty line.
    if (!session.ReportParetoSelected[section])
        return;
    doc.Text(QStringLiteral("\n"));
    PrintParetoTable(analysis, session, settings, doc, screenName, module);
}

void PrintParetoTable(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc, const QString& screenName, int module) {
    const ParetoRanking ranking = paretoRankingFor(analysis, session, settings, screenName, module);
    const double bottom = std::trunc(doc.PageHeight() - doc.MarginBottom());
    SetReportFont(session, settings, doc, 2);
    // Allows 288 twips between the present position and the top of the block for the page test
    // below; on a fresh page the block starts at the page's own position instead.
    double top = doc.CurrentY() + 288;
    const qsizetype n = ranking.rows.size();
    // The room needed is judged by the row count, not by the chart's size: the section moves to a
    // new page when one bar height per row would pass the bottom margin.
    if (bottom < top + std::round(n * kParetoTwipsPerBar)) {
        doc.NewPage();
        top = doc.CurrentY();
    }
    doc.setTextAlign(0);
    doc.Text(session.ParetoDisplay == 1 ? QStringLiteral("Pareto Analysis:\n")
                                        : QStringLiteral("Pareto Diagram:\n"));
    doc.setTableBorder(0);
    // This must stay the opposite of the test for name labels in paretoRankingFor, or numbered
    // bars would stand beside a table without ranks.
    const bool ranks = session.ParetoDisplay == 0 || session.ParetoDisplay == 1;
    const QString format =
        ranks ? QStringLiteral("^720|<2880|^1260|^1260;") : QStringLiteral("<2880|^1260|^1260;");
    SetReportFont(session, settings, doc, 4);
    doc.Table(format + (ranks ? QStringLiteral("Rank|") : QString()) +
              QStringLiteral("Error Component|Type|Weight (%);"));
    SetReportFont(session, settings, doc, 5);
    doc.Table(bodyTable(format, ranking.rows, ranks));
    const double tableEnd = doc.CurrentY();

    double chartBottom = 0;
    double w = std::round(ranking.chartSize.width());
    double h = std::round(ranking.chartSize.height());
    if (session.ParetoDisplay != 1 && !ranking.chart.isNull()) {
        double x1 = doc.MarginLeft();
        double y1 = top;
        if (session.ParetoDisplay == 0)
            x1 = doc.MarginLeft() + 2880 + 2520 + 1440;
        // A chart wider than the room up to the right margin is made smaller
        // rather than cut off at the paper's edge.
        const double room = doc.PageWidth() - doc.MarginRight() - x1;
        // The height is scaled first because it needs the old width. A chart of 6000 by 4000 with
        // room for 4500 becomes 4500 by 3000. Without positive room the size is left alone.
        if (w > room && room > 0) {
            h = std::round(h * room / w);
            w = std::floor(room);
        }
        if (session.ParetoDisplay != 0) {
            doc.Text(QStringLiteral("\n"));
            y1 = doc.CurrentY();
            // A chart below the table that the page cannot hold goes to the next.
            if (y1 + h > bottom) {
                doc.NewPage();
                y1 = doc.CurrentY();
            }
        }
        doc.setX1(x1);
        doc.setX2(x1 + w);
        doc.setY1(y1);
        doc.setY2(y1 + h);
        doc.Picture(ranking.chart);
        chartBottom = y1 + h;
    }
    // A chart beside the table may end above or below it, and the text that follows must clear
    // both. chartBottom is still 0 when no chart was drawn, so the table's end then decides.
    doc.setCurrentY(std::max(tableEnd, chartBottom));
}
