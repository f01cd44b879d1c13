/*
 * Works out the decimals, draws the histogram and prints the report for one parameter's random
 * sample. PrintRandomSampleReport goes down the document in order: frame, parameter names, summary
 * statistics, histogram beside them, table of measured values, notes. The histogram is returned by
 * RandomSampleHistogram as an image, for a size in twips taken from the page width. The chosen
 * side fixes the index into the sample arrays, 2 for the subject parameter and 1 for the other.
 * The arguments of the latest report call stay in a static that LastRandomSampleReportCall()
 * exposes.
 */
#include "reports/RandomSampleReport.h"

#include <QFontMetricsF>

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "document/DistributionNames.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/Histogram.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kSpace = QStringLiteral(" ");
// Positions on the page are in twips, 1440 to the inch: a new page starts before a table row once
// the position is past 10 inches. The limit for notes is lower, 12000.
constexpr int kTablePageBreak = 14400;
constexpr int kNotesPageBreak = 12000;

// The sample is kept in the subject parameter's units; a factor of 0 reads
// as 1 here and stays as stored.
double subjectFactor(const Analysis& analysis) {
    // Without this a stored 0 would turn every mean deviation in the report into 0.
    return analysis.records.SUParameter.ToleranceUnitFactor == 0.0
               ? 1.0
               : analysis.records.SUParameter.ToleranceUnitFactor;
}

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. Infinities and NaN become 0, because
// llround has no defined result for them.
qint64 whole(double v) {
    return std::isfinite(v) ? qint64(std::llround(v)) : 0;
}

// A cell outside the table reads as empty text, so a row with missing cells can still be put
// together.
QString cellText(const TextTable2& table, int p, int r) {
    return table.contains(p, r) ? table.at(p, r) : QString();
}

struct Layout {
    QString rowFormat;
    QString header;  // the header cells after the format
};

// Format and header must have the same number of columns, in the order in which
// PrintRandomSampleReport joins its cells: four for type 1, five for type 2, three otherwise.
Layout tableLayout(int type, const QString& u, const QString& v) {
    // Ends inside an open bracket after the unit; each case below begins its own text by closing
    // it.
    const QString measured = QStringLiteral("\n\nNo.|\nMeasured Value\n(") + u;
    switch (type) {
        case 1:
            return {QStringLiteral("^1260|^2160|^2160|^1260;"),
                    measured + QStringLiteral(")|Deviation\nfrom Nominal\n(") + v +
                        QStringLiteral(")|\nNumber\nSampled")};
        case 2:
            return {QStringLiteral("^1260|^2160|^2160|^2160|^1260;"),
                    measured + QStringLiteral(")|Mean\nDeviation\n(") + v +
                        QStringLiteral(")|\nStandard\nDeviation|\nSample\nSize")};
        default:
            return {QStringLiteral("^1260|^2160|^2160;"),
                    measured + QStringLiteral(")|Deviation\nfrom Nominal\n(") + v +
                        QStringLiteral(")")};
    }
}

}  // namespace

// Looks for the fewest decimals at which the rounded mean differs from the nominal value and adds
// one. Mean 10.0023 with nominal 10 reads as 10 up to two decimals and as 10.002 at three, so
// meanDigits is 4. The result is at least 2: mean 12 differs at no decimals, which would give 1.
// When both values are 0 the search is skipped.
SampleDigits RandomSampleDigits(const Analysis& analysis, ParameterSide side) {
    const bool subject = side == ParameterSide::Subject;
    const double mean = analysis.samples.DataEntrySampleMean[subject ? 2 : 1];
    const double nominal = analysis.records.parameter(side).NominalValue;
    SampleDigits d;
    if (mean != 0.0 || nominal != 0.0) {
        // The search ends at the most decimals a format can have; a mean that
        // never differs from the nominal value keeps the default.
        for (int k = 0; k <= 29; ++k) {
            if (TextNumber(formatNumber(mean, DecimalFormatQuiet(k))) != nominal) {
                d.meanDigits = std::max(k + 1, 2);
                break;
            }
        }
    }
    // The subject parameter's UnitsDigits is used for either side. With meanDigits 4, a
    // UnitsDigits of 1 gives 3, while 3 would give 1 and is raised to the minimum of 2.
    d.deviationDigits =
        std::max(d.meanDigits - int(std::lround(analysis.records.SUParameter.UnitsDigits)), 2);
    return d;
}

// Gives a null image when there are no classes or the size rounds to nothing. Sizes come in twips:
// 4320 twips are 3 inches, so 600 pixels.
QImage RandomSampleHistogram(const Analysis& analysis, int p, double widthTwips,
                             double heightTwips) {
    // Drawn at 200 dots per inch: sharp on paper, and text keeps its size.
    const double width = std::round(widthTwips / 1440 * 200);
    const double height = std::round(heightTwips / 1440 * 200);
    QImage picture;
    const int c = analysis.samples.DataEntryColumnCount[p];
    const SingleList& heights =
        p == 2 ? analysis.samples.SUHistogramValues : analysis.samples.MTEHistogramValues;
    const TextTriple& labels =
        p == 2 ? analysis.samples.SUHistogramLabels : analysis.samples.MTEHistogramLabels;
    if (c <= 0 || width <= 0 || height <= 0)
        return picture;
    // Just the first and last labels are read; those between are computed from them, in a number
    // format derived from the first.
    const double a = TextNumber(labels[0]);
    const double b = TextNumber(labels[2]);
    const QString labelFormat = FormatNumberText(labels[0]);
    // c classes span c - 1 steps: from 1 to 3 with five classes the step is 0.5. A single class is
    // handled apart to avoid dividing by zero, and its label is a itself.
    const float w = c > 1 ? float((b - a) / (c - 1)) : float(b - a);
    float tallest = 0;
    // The bar values count from 1. The list may be shorter than the class count; the classes
    // beyond it are drawn with height 0.
    for (int i = 1; i <= c && i < heights.size(); ++i)
        tallest = std::max(tallest, heights[i]);
    // Ticks at round values, each labelled with its own: a bar reads its
    // frequency against them.
    const FrequencyAxis axis = frequencyAxis(tallest > 0 ? tallest : 1.0);
    // Bar heights are divided by this value, which is why a histogram of zeros gets an axis made
    // for 1.0 above.
    const double top = axis.top();

    picture = QImage(int(width), int(height), QImage::Format_RGB32);
    // 200 dots per inch over 0.0254 metres per inch gives 7874 dots per metre. The image carries
    // this so that its physical size matches the twips asked for.
    picture.setDotsPerMeterX(int(200 / 0.0254));
    picture.setDotsPerMeterY(int(200 / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(reportFontFamily(QStringLiteral("Arial")));
    // Set in pixels, so the text scales with the picture and not with a device's resolution: 600
    // pixels of height give 33.
    font.setPixelSize(int(height / 18));
    painter.setFont(font);
    // The plot area leaves 21 % at the left for the tick labels and the turned title, and 20 % at
    // the bottom for the class labels and the lower title.
    const double left = width * 0.21, right = width * 0.97;
    const double plotTop = height * 0.05, plotBottom = height * 0.80;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(0, 0, width - 1, height - 1));
    painter.drawLine(QPointF(left, plotBottom), QPointF(right, plotBottom));
    painter.drawLine(QPointF(left, plotTop), QPointF(left, plotBottom));
    const double slot = (right - left) / c;
    // Every step-th class is labelled, so that no two labels run into each
    // other, whatever their length.
    const QFontMetricsF metrics(painter.font());
    double widest = 0.0;
    for (int i = 1; i <= c; ++i)
        widest = std::max(
            widest, metrics.horizontalAdvance(formatNumber(a + (i - 1) * double(w), labelFormat)));
    // With slots of 40 pixels, a widest label of 90 and an average character of 10, the step is
    // 100 / 40 rounded up, 3, so classes 1, 4 and 7 are labelled.
    const int step =
        std::max(1, static_cast<int>(std::ceil((widest + metrics.averageCharWidth()) / slot)));
    const QColor bar(0, 128, 128);
    for (int i = 1; i <= c; ++i) {
        const double v = i < heights.size() ? heights[i] : 0.0;
        // The bar takes the share v / top of the plot height, with negative values drawn as 0. It
        // fills 80 % of its slot, leaving a tenth free on each side.
        const double h = (plotBottom - plotTop) * std::max(0.0, v) / top;
        const QRectF r(left + (i - 1) * slot + slot * 0.1, plotBottom - h, slot * 0.8, h);
        painter.fillRect(r, bar);
        painter.drawRect(r);
        if ((i - 1) % step == 0) {
            const QString label = formatNumber(a + (i - 1) * double(w), labelFormat);
            const double centre = left + (i - 0.5) * slot;
            // The text box is at least as wide as the widest label, so a label wider than its
            // slots is not squeezed.
            const double room = std::max(widest, step * slot);
            painter.drawText(
                QRectF(centre - room / 2, plotBottom + height * 0.01, room, height * 0.07),
                Qt::AlignHCenter | Qt::AlignTop, label);
        }
    }
    painter.drawText(QRectF(left, height * 0.88, right - left, height * 0.1), Qt::AlignCenter,
                     analysis.samples.DataEntryHistogramOfDeviations[p]
                         ? QStringLiteral("Deviations from Nominal")
                         : QStringLiteral("Measured Values"));
    // After the move and the quarter turn the x axis runs up the picture, so the box's length is
    // measured along the height. restore() brings back the plain coordinates that the ticks below
    // rely on.
    painter.save();
    painter.translate(width * 0.045, (plotTop + plotBottom) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-height / 2, -height * 0.05, height, height * 0.1), Qt::AlignCenter,
                     QStringLiteral("Relative Frequency"));
    painter.restore();
    const QString tickFormat = DecimalFormat(axis.decimals);
    // Both ends get a tick, so there is one more tick than intervals. Ticks are placed by t /
    // axis.ticks but bars by axis.top(), so the two agree as long as top equals step times ticks.
    for (int t = 0; t <= axis.ticks; ++t) {
        const double y = plotBottom - (plotBottom - plotTop) * t / axis.ticks;
        painter.drawLine(QPointF(left - width * 0.01, y), QPointF(left, y));
        painter.drawText(
            QRectF(width * 0.08, y - height * 0.035, left - width * 0.095, height * 0.07),
            Qt::AlignRight | Qt::AlignVCenter, formatNumber(axis.step * t, tickFormat));
    }
    // Ended explicitly so that the painter has let go of the image before it is returned.
    painter.end();
    return picture;
}

namespace {
// Created empty on first use and shared by all callers in the program.
std::optional<RandomSampleReportCall>& lastCall() {
    static std::optional<RandomSampleReportCall> call;
    return call;
}
}  // namespace

const RandomSampleReportCall* LastRandomSampleReportCall() {
    // Null until a report has been called for. The pointer leads to the shared static, whose
    // contents the next report call replaces, so copy what has to last.
    return lastCall() ? &*lastCall() : nullptr;
}

// Returns false when the report frame could not be printed, and true once the rest has been
// written. The session is changed on the way, at least in CurrentReportName.
bool PrintRandomSampleReport(const Analysis& analysis, Session& session, const Settings& settings,
                             ReportDocument& doc, ParameterSide side, int meanDigits,
                             int deviationDigits, int tablePage,
                             std::optional<double> shownSampleSize) {
    // Recorded before anything is printed, so the call is remembered even if the frame then fails.
    lastCall() = RandomSampleReportCall{side, meanDigits, deviationDigits, shownSampleSize};
    const bool subject = side == ParameterSide::Subject;
    // Three separate numberings for the same side: p for the sample arrays, row for the main table
    // and the uncertainty types, notesSwitch for the notes selection. They must be changed
    // together.
    const int p = subject ? 2 : 1;
    const int row = subject ? 2 : 3;
    const int notesSwitch = subject ? 5 : 6;
    const ParameterRecord& parameter = analysis.records.parameter(side);
    // Deviations are reported in the subject parameter's units for either side, so unit and factor
    // come from SUParameter and not from parameter.
    const QString& T = analysis.records.SUParameter.OffsetUnits;
    const double f = subjectFactor(analysis);
    session.CurrentReportName = QStringLiteral("Random");

    ReportFrameOptions frame;
    frame.lineSpacing = 110;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          settings.ReportNomenclature[subject ? 9 : 3] + kSpace +
                              settings.ReportNomenclature[7] + QStringLiteral(" Uncertainty"),
                          frame))
        return false;

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Parameter Identification:\n"));
    SetReportFont(session, settings, doc, 5);
    doc.Text(QStringLiteral("Parameter Name:  ") + parameter.ParameterName + QLatin1Char('\n'));
    doc.Text(QStringLiteral("Qualifier 1:  ") + parameter.Qualifier1 + QLatin1Char('\n'));
    doc.Text(QStringLiteral("Qualifier 2:  ") + parameter.Qualifier2 + QStringLiteral("\n\n"));

    const int type = analysis.samples.DataEntryMode[p];
    // A size handed in by the caller wins over the stored counts and is rounded, 12.6 to 13.
    // Otherwise the entry type decides which count applies.
    double n = 0;
    if (shownSampleSize)
        n = double(whole(*shownSampleSize));
    else if (type == 0)
        n = analysis.samples.DataEntrySampleCount[p];
    else if (type == 1 || type == 2)
        n = double(session.DataEntryDataCount[p]);
    else
        n = analysis.samples.DataEntryValueCount[p];

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("\nSummary Statistics\n"));
    // Remembers where the statistics begin, so that the histogram can later be placed beside them.
    const double y0 = doc.CurrentY();
    SetReportFont(session, settings, doc, 5);
    // The mean gets one decimal more than asked for and deviations two: 4 gives five decimals, 2
    // gives four.
    const QString meanFormat = DecimalFormatQuiet(meanDigits + 1);
    const QString devFormat = DecimalFormatQuiet(deviationDigits + 2);
    const auto dev = [&](double v) { return formatNumber(v, devFormat) + kSpace + T; };
    // A summary typed without a mean reports none, and no deviation.
    const bool hasMean = storedSampleHasMean(analysis, p);
    const QString mean =
        !hasMean ? QString()
                 : QStringLiteral("Sample Mean:  ") +
                       formatNumber(analysis.samples.DataEntrySampleMean[p], meanFormat) + kSpace +
                       analysis.records.SUParameter.NominalUnits + QLatin1Char('\n');
    // The difference is taken in nominal units and then multiplied by the factor: mean 10.002,
    // nominal 10 and factor 1000 give 2.
    const QString deviation = !hasMean ? QString()
                                       : QStringLiteral("Mean Deviation:  ") +
                                             dev((analysis.samples.DataEntrySampleMean[p] -
                                                  analysis.records.SUParameter.NominalValue) *
                                                 f) +
                                             QLatin1Char('\n');
    const QString size = QString::number(whole(n));
    double limits = 0;
    qint64 rows = 0;
    // Type 3 prints its size after the mean and takes its limits from the distribution
    // uncertainty; the other types use the standard uncertainty. Each sets limits and rows, which
    // the shared code below needs.
    if (type == 3) {
        doc.Text(mean + deviation + QStringLiteral("Sample Size:  ") + size + QLatin1Char('\n'));
        doc.Text(QStringLiteral("Sample Standard Uncertainty:  ") +
                 dev(analysis.samples.DataEntryStdUncertainty[p]) + QLatin1Char('\n'));
        doc.Text(QStringLiteral("Distribution Uncertainty Estimate:  ") +
                 dev(analysis.samples.DataEntryDistributionUncertainty[p]) + QLatin1Char('\n'));
        // A stored population of 0 stands for an infinite one.
        doc.Text(analysis.samples.DataEntryEffectivePopulation[p] == 0
                     ? QStringLiteral("Effective Population Size:  Infinite\n")
                     : QStringLiteral("Effective Population Size:  ") +
                           QString::number(analysis.samples.DataEntryEffectivePopulation[p]) +
                           QLatin1Char('\n'));
        // Half-width of the confidence interval: a t-statistic of 2 and an uncertainty of 0.5 give
        // limits of 1.
        limits = analysis.samples.DataEntryTStatistic[p] *
                 analysis.samples.DataEntryDistributionUncertainty[p];
        rows = whole(analysis.samples.DataEntryValueCount[p]);
    } else {
        doc.Text(QStringLiteral("Sample Size:  ") + size + QLatin1Char('\n') + mean + deviation);
        doc.Text(QStringLiteral("Standard Uncertainty:  ") +
                 dev(analysis.samples.DataEntryStdUncertainty[p]) + QLatin1Char('\n'));
        limits =
            analysis.samples.DataEntryTStatistic[p] * analysis.samples.DataEntryStdUncertainty[p];
        rows = whole(analysis.samples.DataEntrySampleCount[p]);
    }
    doc.Text(QStringLiteral("Use Uncertainty in the Mean:  ") +
             (analysis.samples.DataEntryUseMeanUncertainty[p] ? QStringLiteral("Yes")
                                                              : QStringLiteral("No")) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("Confidence Level:  ") +
             formatNumber(analysis.mainTable.rows[row].ErrorSourceConfidence,
                          QStringLiteral("#,##0.0000")) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("t-Statistic:  ") +
             formatNumber(analysis.samples.DataEntryTStatistic[p], QStringLiteral("#,##0.0000")) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("Confidence Limits:  ") + dev(limits) + QLatin1Char('\n'));
    doc.Text(QStringLiteral("Distribution:  ") +
             ErrorSourceDistributionName(
                 analysis, session,
                 subject ? QStringLiteral("SU Random") : QStringLiteral("MTE Random")) +
             QLatin1Char('\n'));
    doc.Text(QStringLiteral("Analysis Category:  Type ") + session.ComponentUncertaintyType[row] +
             QStringLiteral("\n\n"));

    // The histogram needs classes and more than one value; otherwise the data table follows the
    // statistics directly.
    if (analysis.samples.DataEntryColumnCount[p] > 0 && rows > 1) {
        doc.setTextAlign(0);
        // The session's graph size supplies just the proportions, with 0.75 when either measure is
        // not positive. On a page 12240 twips wide the picture is 4896 wide and, at 0.75, 3672
        // high.
        const double ratio = session.ReportGraphWidth > 0 && session.ReportGraphHeight > 0
                                 ? session.ReportGraphHeight / session.ReportGraphWidth
                                 : 0.75;
        const double width = 0.4 * doc.PageWidth();
        const double height = width * ratio;
        // Places the picture's right edge on the right margin.
        const double x1 = doc.PageWidth() - doc.MarginRight() - width;
        doc.setX1(x1);
        doc.setY1(y0);
        doc.setX2(x1 + width);
        doc.setY2(y0 + height);
        doc.Picture(RandomSampleHistogram(analysis, p, width, height));
        // Moves below the picture so that the table does not run across it; if the statistics
        // already reach lower, the position stays.
        if (doc.CurrentY() < y0 + height)
            doc.setCurrentY(y0 + height);
        doc.setCurrentX(x1 + 1440);
        doc.Text(QStringLiteral("\n"));
    }

    SetReportFont(session, settings, doc, 2);
    doc.setTextAlign(0);
    doc.setLineSpacing(100);
    doc.Text(QStringLiteral("\nMeasurement Data:\n"));
    doc.setTableBorder(0);
    const Layout layout = tableLayout(type, analysis.samples.DataEntryMeasurementUnits[p],
                                      analysis.samples.DataEntryDeviationUnits[p]);
    ContinuedTable table(doc, layout.rowFormat, layout.header,
                         QStringLiteral("\nMeasurement Data (cont.)"), tablePage);
    // Printed before the test below, so a sample whose size was typed shows the header without
    // rows.
    table.printHeader(session, settings);
    if (!analysis.samples.DataEntrySampleSizeTyped[p]) {
        // The table's upper bound replaces the count, because skipped cells may lie between the
        // values and a plain count would stop too early. The contains() test ends the loop where
        // the table does.
        if (analysis.samples.DataEntrySampleCount[p] > 0)
            rows = analysis.samples.DataEntryMeasuredValues.ub1();
        qint64 k = 0;
        for (int i = 1; i <= rows && analysis.samples.DataEntryMeasuredValues.contains(p, i); ++i) {
            // Blank cells and cells with an asterisk are passed over, and k counts just the rows
            // printed: 5.1, blank, 5.3 come out as numbers 1 and 2.
            const QString measured = cellText(analysis.samples.DataEntryMeasuredValues, p, i);
            if (measured.trimmed().isEmpty() || measured.contains(QLatin1Char('*')))
                continue;
            // Tested before the row is printed, so a row is not begun below the limit.
            if (doc.CurrentY() > kTablePageBreak)
                doc.NewPage();
            QString cells = QString::number(++k) + QLatin1Char('|') + measured + QLatin1Char('|') +
                            cellText(analysis.samples.DataEntryDeviations, p, i);
            // These extra cells must follow the columns that tableLayout gives for the same type.
            if (type == 1)
                cells += QLatin1Char('|') + cellText(analysis.samples.DataEntryCellCounts, p, i);
            else if (type == 2)
                cells += QLatin1Char('|') +
                         cellText(analysis.samples.DataEntryStdDeviations, p, i) +
                         QLatin1Char('|') + cellText(analysis.samples.DataEntryCellCounts, p, i);
            table.printRow(session, settings, cells);
        }
    }

    if (session.ReportNotesSelected[notesSwitch]) {
        doc.Text(QStringLiteral("\n"));
        // Selected notes without text print no notes section.
        if (NotesHaveText(analysis.notes.DataEntryNotes[p])) {
            doc.Text(QStringLiteral("\n"));
            PrintReportNotes(session, settings, doc, analysis.notes.DataEntryNotes[p],
                             kNotesPageBreak);
        }
    }
    return true;
}
