/*
 * Writes the reliability report of one parameter into a document the caller has started, and
 * remembers the data it was written from. PrintReliabilityReport stores its copy first, lets the
 * shared report frame print title and date, then writes the item, model, probability and
 * coefficient blocks from top to bottom through heading and line. The curve comes last, at a
 * height and on a page noted while the interval line was being written. A false result can leave a
 * partly written document behind.
 */
#include "reports/ReliabilityReport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Statistics.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"

namespace {

// One slot for the whole program, empty until the first print. LastReliabilityReportData hands out
// a pointer into it, so what a holder of that pointer sees changes with the next print.
std::optional<ReliabilityReportData>& lastData() {
    static std::optional<ReliabilityReportData> data;
    return data;
}

constexpr double kValueColumn = 3600;

// A label at the left margin (kind 4) and its value at the value column
// (kind 5), then the line's end.
void line(Session& session, const Settings& settings, ReportDocument& doc, const QString& label,
          const QString& value, const QString& end = QStringLiteral("\n")) {
    // Label and value have different fonts, so the font is set before each of them. The value's
    // place is counted from the margin, not from the label's end: with a left margin of 1260 it
    // starts at 4860.
    SetReportFont(session, settings, doc, 4);
    doc.setCurrentX(doc.MarginLeft());
    doc.Text(label);
    SetReportFont(session, settings, doc, 5);
    doc.setCurrentX(doc.MarginLeft() + kValueColumn);
    doc.Text(value + end);
}

void heading(Session& session, const Settings& settings, ReportDocument& doc, const QString& text) {
    SetReportFont(session, settings, doc, 2);
    doc.setTextAlign(0);
    doc.Text(text + QLatin1Char('\n'));
    SetReportFont(session, settings, doc, 4);
    // Leaves a gap of a third of a line under the heading, and kind 4 in force for what follows.
    doc.setCurrentY(doc.CurrentY() + doc.TextHeight(QStringLiteral("W")) / 3);
}

// The plot time as a number; nothing when the text is not one.
std::optional<double> plotTime(const QString& text) {
    const QString shown = text.trimmed();
    // Text counts as a number only when TrimToNumeric leaves it unchanged. An optional is returned
    // because 0 is a valid time and must stay distinct from no number.
    if (shown.isEmpty() || TrimToNumeric(shown) != shown)
        return std::nullopt;
    return ControlNumber(shown);
}

}  // namespace

void setReliabilityItemTexts(const ItemRecord& item, const ParameterRecord& parameter,
                             ReliabilityReportData& data) {
    data.manufacturer = item.Manufacturer.trimmed();
    data.modelNumber = item.ModelNumber.trimmed();
    data.parameterName = parameter.ParameterName.trimmed();
    data.qualifier1 = parameter.Qualifier1.trimmed();
    data.qualifier2 = parameter.Qualifier2.trimmed();
}

const ReliabilityReportData* LastReliabilityReportData() {
    return lastData() ? &*lastData() : nullptr;
}

bool PrintReliabilityReport(const Analysis& analysis, Session& session, const Settings& settings,
                            ReportDocument& doc, const ReliabilityReportData& data) {
    // Stored before anything can fail, so after a false return the kept data is that of this
    // attempt, not of an earlier report.
    lastData() = data;
    session.CurrentReportName = QStringLiteral("Reliability");
    // "Use Default" not 0 keeps the fixed words whatever the report words are.
    const bool fixedWords =
        leadingNumber(GetProfileString(QStringLiteral("Reports Nomenclature"),
                                       QStringLiteral("Use Default"), QString(), 5)) != 0.0;
    // Nomenclature entry 9 is the subject word and entry 3 the measuring word; an entry "Gauge"
    // would give "Gauge Reliability Model".
    const QString title =
        fixedWords
            ? (data.subject ? QStringLiteral("Subject Parameter Reliability Model")
                            : QStringLiteral("Measuring Parameter Reliability Model"))
            : (data.subject ? settings.ReportNomenclature[9] : settings.ReportNomenclature[3]) +
                  QStringLiteral(" Reliability Model");
    if (!settings.ReportTextFont.trimmed().isEmpty())
        doc.setFontName(settings.ReportTextFont);
    ReportFrameOptions frame;
    frame.lineSpacing = 120;
    // The date depends on the same two conditions that PrintReportFrame sets for the analysis
    // title, so an untitled report has no date either.
    frame.dateLine =
        !analysis.report.ReportTitle.trimmed().isEmpty() && analysis.report.ShowReportTitle;
    if (!PrintReportFrame(analysis, session, settings, doc, title, frame)) {
        // Both failure paths turn the hourglass off themselves; on success it is left as it was.
        ui().setHourglass(false);
        return false;
    }

    const QString texts[] = {data.manufacturer.trimmed(), data.modelNumber.trimmed(),
                             data.parameterName.trimmed(), data.qualifier1.trimmed(),
                             data.qualifier2.trimmed()};
    if (std::any_of(std::begin(texts), std::end(texts),
                    [](const QString& t) { return !t.isEmpty(); }))
        heading(session, settings, doc, QStringLiteral("Item Data:"));
    SetReportFont(session, settings, doc, 5);
    if (!texts[0].isEmpty())
        line(session, settings, doc, QStringLiteral("Manufacturer:"), texts[0]);
    if (!texts[1].isEmpty())
        line(session, settings, doc, QStringLiteral("Model Number:"), texts[1]);
    // Qualifiers print only beneath a parameter name; without one a blank line takes the place of
    // the whole group.
    if (!texts[2].isEmpty()) {
        line(session, settings, doc, QStringLiteral("Parameter Name:"), texts[2]);
        if (!texts[3].isEmpty())
            line(session, settings, doc, QStringLiteral("Qualifier 1:"), texts[3]);
        if (!texts[4].isEmpty())
            line(session, settings, doc, QStringLiteral("Qualifier 2:"), texts[4]);
    } else {
        doc.setCurrentX(doc.MarginLeft());
        doc.Text(QStringLiteral("\n"));
    }
    doc.Text(QStringLiteral("\n"));

    heading(session, settings, doc, QStringLiteral("Model Data:"));
    line(session, settings, doc, QStringLiteral("Reliability Model:"), data.modelText);
    line(session, settings, doc, QStringLiteral("Reliability Function:"), data.formula);
    // The time is needed here only to choose the unit word, but without it the report stops.
    const std::optional<double> t = plotTime(data.plotTime);
    if (!t) {
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The curve read-out time \"%1\" is not a number, so the report "
                              "cannot be finished.")
                   .arg(data.plotTime.trimmed()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Reliability Model Report"));
        return false;
    }
    // The interval box's number with the unit word the read-out time chooses.
    line(session, settings, doc, QStringLiteral("Cal/Test Interval (t):"),
         data.interval + QLatin1Char(' ') + TimeUnitName(data.units, float(*t)), QString());
    // The interval line was written without a line end, so CurrentY still belongs to it. The chart
    // starts half a line higher: 5000 with a text height of 240 gives 4880. The page is noted too,
    // before the line end below can move on.
    const double chartTop =
        std::floor(doc.CurrentY() - doc.TextHeight(QStringLiteral("W")) / 2);
    const int chartPage = doc.CurrentPage();
    doc.Text(QStringLiteral("\n"));

    heading(session, settings, doc, QStringLiteral("In-Tolerance Probabilities"));
    line(session, settings, doc, QStringLiteral("Beginning of Period"), data.bop);
    line(session, settings, doc, QStringLiteral("Average Over Period"), data.aop);
    line(session, settings, doc, QStringLiteral("End of Period"), data.eop, QStringLiteral("\n\n"));

    heading(session, settings, doc, QStringLiteral("Reliability Model Coefficients"));
    line(session, settings, doc, QStringLiteral("a = "), data.a);
    line(session, settings, doc, QStringLiteral("b = "), data.b);
    // A c of 0 is left out, and a single line end replaces its line.
    if (ControlNumber(data.c) != 0)
        line(session, settings, doc, QStringLiteral("c = "), data.c, QStringLiteral("\n\n"));
    else
        doc.Text(QStringLiteral("\n"));

    // The curve at the right of the page from the interval line down; the
    // clipboard is left as the user had it.
    if (!data.chart.isNull() && chartPage == doc.CurrentPage()) {
        // On Letter portrait, 12240 wide with a right margin of 1080, x1 is 12240 - 1080 - 4306 -
        // 720 = 6134. If the text has run on to another page the chart is skipped, because
        // chartTop applies to the page noted earlier.
        const double x1 =
            doc.PageWidth() - doc.MarginRight() - kReliabilityChartWidth - kReliabilityChartInset;
        doc.DrawPicture(data.chart, x1, chartTop, kReliabilityChartWidth,
                        kReliabilityChartHeight);
    }
    return true;
}
