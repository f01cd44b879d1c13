/*
 * Builds and prints the data report of one parameter, the subject's or the measuring side's, and
 * builds the table of parameter data used for display in reports. Text is first laid out by row
 * number in a table; PrintItemIdentification puts that table into the session, and
 * PrintTemplateReport later prints ranges of its rows, so the first must run before the second.
 * Row numbers are therefore a contract between the functions that fill the table and the one that
 * prints it. The records last identified, those of the last template report and its side are
 * remembered in statics, so that the identification can be rebuilt later.
 */
#include "reports/TemplateReport.h"

#include <QLocale>
#include <cmath>
#include <optional>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kSpace = QStringLiteral(" ");

QString general(double value) {
    return plainNumberText(value);
}

// The template copy's tolerance units per nominal unit; 0 reads as 1 here,
// the copy itself is left alone.
double toleranceFactor(const Session& session) {
    return session.TemplateParameter.ToleranceUnitFactor == 0.0
               ? 1.0
               : session.TemplateParameter.ToleranceUnitFactor;
}

// A template value in tolerance units with the decimals of its format less
// the digit offset between the units.
QString toleranceUnitValue(const Session& session, double value, const QString& format) {
    // The decimals shrink by as many digits as the factor moves the point: 0.0012 with 4 decimals,
    // a factor of 1000 and an offset of 3 prints as 1.2 followed by the offset units.
    const int decimals = DecimalPlacesOf(format) - session.TemplateParameter.UnitDigitOffset;
    return formatNumber(value * toleranceFactor(session), DecimalFormatQuiet(decimals)) + kSpace +
           session.TemplateParameter.OffsetUnits;
}

// The stored keys differ from the printed wording for the single-sided cases. An unknown key gives
// an empty text, so its label prints alone.
QString toleranceCategoryText(const QString& stored) {
    if (stored == QLatin1String("Two-Sided"))
        return stored;
    if (stored == QLatin1String("SingleSidedUpper"))
        return QStringLiteral("Single-Sided Upper");
    if (stored == QLatin1String("SingleSidedLower"))
        return QStringLiteral("Single-Sided Lower");
    return {};
}

// An option outside 0 to 2 gives an empty text.
QString specCombinationText(int option) {
    switch (option) {
        case 0:
            return QStringLiteral("Linear");
        case 1:
            return QStringLiteral("RSS");
        case 2:
            return QStringLiteral("See Ordane Report");
        default:
            return {};
    }
}

// Other values, an empty one included, leave the category row of the bias block blank, and
// PrintTemplateReport then ends its table one row earlier.
bool isAnalysisCategory(const QString& c) {
    return c == QLatin1String("A") || c == QLatin1String("B") || c == QLatin1String("A,B");
}

// Str(): plain number text, "." as the point, a blank before a number that
// is not negative.
QString strText(double value) {
    // Up to 15 significant digits, without trailing zeros: 12 becomes " 12", 0 becomes " 0" and
    // -1.5 stays "-1.5".
    const QString text = QString::number(value, 'g', 15);
    return value >= 0 ? kSpace + text : text;
}

QString revisionDateLine(const DateValue& date) {
    // Both parts have to be zero for the date to count as not set; otherwise the date is printed
    // in the system's short form, without the time.
    if (date.isZeroDate() && date.isZeroTime())
        return QStringLiteral("Revision Date:");
    return QStringLiteral("Revision Date:  ") +
           QLocale::system().toString(date.date, QLocale::ShortFormat);
}

// Fills rows 22 to 30 of column 1 for a parameter given by bias data. The figures come from the
// session's template copy, while the units line, distribution and category come from the record p,
// so both must describe the same parameter.
void biasBlock(const Session& session, const ParameterRecord& p, ReportTextTable& t) {
    const ParameterRecord& tp = session.TemplateParameter;
    // One format serves the standard uncertainty, the expanded uncertainty and the bias offset, so
    // the three show the same number of decimals.
    const QString& F = tp.BiasUncertaintyFormat;
    t[22][1] = QStringLiteral("Uncertainty Units:  ") + p.OffsetUnits;
    t[23][1] = QStringLiteral("Standard Uncertainty:  ") +
               toleranceUnitValue(session, tp.BiasUncertainty, F);
    t[24][1] = QStringLiteral("Confidence Level:  ") +
               formatNumber(tp.ConfidenceLevel, tp.ConfidenceLevelFormat) + QStringLiteral("%");
    t[25][1] = QStringLiteral("Coverage Factor:  ") +
               formatNumber(tp.CoverageFactor, tp.CoverageFactorFormat);
    t[26][1] =
        QStringLiteral("Expanded Uncertainty:  ") + toleranceUnitValue(session, tp.ErrorLimits, F);
    t[27][1] = QStringLiteral("Bias Offset:  ") + toleranceUnitValue(session, tp.BiasOffset, F);
    t[28][1] = QStringLiteral("Distribution:  ") + p.Distribution;
    QString size;
    // Sizes up to 1 and from 5000 on read as infinite. Between them a size of 10 prints as 9 when
    // degrees of freedom are chosen, otherwise as 10.
    if (tp.SampleSize <= 1 || tp.SampleSize >= 5000)
        size = QStringLiteral("Infinite");
    else
        size = formatNumber(session.DegFreedomOption ? tp.SampleSize - 1 : tp.SampleSize,
                            tp.SampleSizeFormat);
    // Label and number follow the same session option, read at the time the table is built.
    t[29][1] = (session.DegFreedomOption ? QStringLiteral("Degrees of Freedom:  ")
                                         : QStringLiteral("Sample Size:  ")) +
               size;
    // The row stays empty for other categories; its emptiness is what PrintTemplateReport tests.
    if (isAnalysisCategory(p.AnalysisCategory))
        t[30][1] = QStringLiteral("Analysis Category:  Type ") + p.AnalysisCategory;
}

// Fills rows 22 to 42 of column 1 for a parameter given by tolerances. Rows 22 to 38 are printed
// beside the reliability column and rows 39 to 42 below as the bias uncertainty, so moving a row
// across that border moves it to another section.
void specificationBlock(const ParameterRecords& records, const Session& session, ParameterSide side,
                        const ParameterRecord& p, ReportTextTable& t) {
    const ParameterRecord& tp = session.TemplateParameter;
    t[22][1] = QStringLiteral("Tolerance Category:  ") + toleranceCategoryText(p.ToleranceCategory);
    t[23][1] = QStringLiteral("Tolerance Units:  ") + p.OffsetUnits;
    t[24][1] = QStringLiteral("Spec Combination:  ") + specCombinationText(p.SpecOption);

    // A two-sided tolerance shows both sides, a single-sided one just its own.
    const bool upper = tp.SingleSidedUpper || tp.TwoSided;
    const bool lower = tp.SingleSidedLower || tp.TwoSided;
    // A row that does not apply keeps its label, so the rows after it hold their numbers. The
    // value is passed as a function and is formatted only when it is shown.
    const auto line = [](bool shown, const QString& label, const auto& value) {
        return shown ? label + value() : label;
    };
    // Each side's rows: its fixed part, its percentages of reading, range and
    // scale, and its tolerance limit.
    struct SideFigures {
        int firstRow;
        bool shown;
        const char* side;
        double fixed, reading, range, scale, offset;
        const QString &fixedFormat, &readingFormat, &rangeFormat, &scaleFormat, &limitFormat;
    };
    // Each side takes five rows, upper 25 to 29 and lower 30 to 34. The parts come from the
    // record, the resulting limit and its format from the template copy.
    const SideFigures sides[] = {
        {25, upper, "Upper", p.UpperFixedOffset, p.UpperPctOfReading, p.UpperPctOfRange,
         p.UpperPctOfScale, tp.UpperToleranceOffset, p.UpperFixedOffsetFormat,
         p.UpperPctOfReadingFormat, p.UpperPctOfRangeFormat, p.UpperPctOfScaleFormat,
         tp.UpperLimitFormat},
        {30, lower, "Lower", p.LowerFixedOffset, p.LowerPctOfReading, p.LowerPctOfRange,
         p.LowerPctOfScale, tp.LowerToleranceOffset, p.LowerFixedOffsetFormat,
         p.LowerPctOfReadingFormat, p.LowerPctOfRangeFormat, p.LowerPctOfScaleFormat,
         tp.LowerLimitFormat},
    };
    for (const SideFigures& f : sides) {
        const QString side = QString::fromLatin1(f.side);
        const int r = f.firstRow;
        // The fixed part prints as stored, with the offset units added; the tolerance limit four
        // rows down is multiplied by the unit factor first.
        t[r][1] = line(f.shown, side + QStringLiteral(" Fixed Limit:  "), [&] {
            return formatNumber(f.fixed, f.fixedFormat) + kSpace + tp.OffsetUnits;
        });
        t[r + 1][1] = line(f.shown, side + QStringLiteral(" % of Reading:  "),
                           [&] { return formatNumber(f.reading, f.readingFormat); });
        t[r + 2][1] = line(f.shown, side + QStringLiteral(" % of Range:  "),
                           [&] { return formatNumber(f.range, f.rangeFormat); });
        t[r + 3][1] = line(f.shown, side + QStringLiteral(" % of Scale:  "),
                           [&] { return formatNumber(f.scale, f.scaleFormat); });
        t[r + 4][1] = line(f.shown, side + QStringLiteral(" Tolerance Limit:  "),
                           [&] { return toleranceUnitValue(session, f.offset, f.limitFormat); });
    }
    // A physical limit belongs to single-sided tolerances, so a two-sided one shows the bare
    // label.
    t[35][1] = line(!tp.TwoSided, QStringLiteral("Physical Limit:  "), [&] {
        return formatNumber(p.PhysicalLimit, p.PhysicalLimitFormat) + kSpace +
               records.SUParameter.NominalUnits;
    });
    t[36][1] = QStringLiteral("Test Multiplier:  ") + general(p.TestMultiplier);
    t[37][1] = QStringLiteral("Adj Multiplier:  ") + general(p.AdjMultiplier);
    t[38][1] = QStringLiteral("Sig Multiplier:  ") + general(p.SigMultiplier);

    // This uncertainty comes from the session's value for the given side, not from the template
    // copy. It has no stored format here, so its decimals are chosen from the scaled value.
    const double s = session.BiasStdUncertainty[side] * toleranceFactor(session);
    t[39][1] = QStringLiteral("Standard Uncertainty:  ") +
               formatNumber(s, ShortestFormat(s, 0.01)) + kSpace + p.OffsetUnits;
    t[40][1] = QStringLiteral("Distribution:  ") + p.Distribution;

    const QString& d = p.Distribution;
    const QString typeB = QStringLiteral("Analysis Category:  Type B");
    // Distributions that need no further figure: their category goes straight into row 41. The
    // names are compared exactly, case included.
    static const QStringList kTypeB = {QStringLiteral("Normal"),    QStringLiteral("Exponential"),
                                       QStringLiteral("Uniform"),   QStringLiteral("U-Shaped"),
                                       QStringLiteral("Cosine"),    QStringLiteral("Quadratic"),
                                       QStringLiteral("Triangular")};
    if (kTypeB.contains(d)) {
        t[41][1] = typeB;
    } else if (d == QLatin1String("LogNormal")) {
        // An extra figure takes row 41 and pushes the category to row 42. A distribution matched
        // by none of the branches leaves both rows unfilled.
        t[41][1] = QStringLiteral("Physical Limit:  ") +
                   formatNumber(p.PhysicalLimit, p.PhysicalLimitFormat) + kSpace + p.NominalUnits;
        t[42][1] = typeB;
    } else if (d == QLatin1String("Student's t")) {
        // A size of 0, or of 5000 and more, reads as infinite; 10 gives 9.
        t[41][1] = QStringLiteral("Degrees of Freedom:  ") +
                   (p.SampleSize == 0 || p.SampleSize >= 5000 ? QStringLiteral("Infinite")
                                                              : general(p.SampleSize - 1));
        t[42][1] = typeB;
    }
}

// One table of rows first to last: both columns, or column 1 alone.
void tableOfRows(const Session& session, ReportDocument& doc, const QString& format, int first,
                 int last, bool both) {
    // Bars split the columns and semicolons end the rows, the same notation the format string
    // uses.
    QString rows;
    for (int r = first; r <= last; ++r) {
        rows += session.ReportTable[r][1];
        if (both)
            rows += QLatin1Char('|') + session.ReportTable[r][2];
        rows += QLatin1Char(';');
    }
    doc.Table(format + rows);
}

}  // namespace

// Returns the table without touching the session. Column 1 holds the unit in rows 1 to 16 and the
// specification from 17 on, column 2 the parameter in rows 1 to 4 and its reliability in rows 17
// to 26. The session's template copy must already belong to the parameter passed, because the
// specification rows mix the two.
ReportTextTable ItemIdentificationTable(const Analysis& analysis, const Session& session,
                                        const Settings& settings, ParameterSide side,
                                        const ItemRecord& item, const ParameterRecord& parameter) {
    ReportTextTable t;
    t.redim(60, 2);
    const ItemRecord& i = item;
    const ParameterRecord& p = parameter;
    // The order gives the row numbers. The recall interval is rounded to a whole number, so 12.4
    // prints as 12.
    const std::pair<const char*, QString> unit[] = {
        {"Manufacturer:  ", i.Manufacturer},
        {"Model Number:  ", i.ModelNumber},
        {"Serial Number:  ", i.SerialNumber},
        {"Description:  ", i.Description},
        {"Class Code:  ", i.ClassCode},
        {"PID Number:  ", i.PidNumber},
        {"Control Number:  ", i.ControlNumber},
        {"Location:  ", i.Location},
        {"Building:  ", i.Building},
        {"Room:  ", i.Room},
        {"Department:  ", i.Department},
        {"Dept Number:  ", i.DeptNumber},
        {"User:  ", i.User},
        {"System Name:  ", i.SystemName},
        {"Recall Interval:  ",
         QString::number(qint64(std::llround(i.RecallInterval))) + kSpace + i.RecallIntervalUnits},
        {"Reference Standard:  ",
         i.ReferenceStandard ? QStringLiteral("True") : QStringLiteral("False")}};
    // Rows count from 1 and the array from 0. The 16 must match the array's length and the last
    // row of the first table in PrintTemplateReport.
    for (int r = 1; r <= 16; ++r)
        t[r][1] = QLatin1String(unit[r - 1].first) + unit[r - 1].second;

    t[1][2] = QStringLiteral("Parameter Name:  ") + p.ParameterName;
    t[2][2] = QStringLiteral("Qualifier 1:  ") + p.Qualifier1;
    t[3][2] = QStringLiteral("Qualifier 2:  ") + p.Qualifier2;
    t[4][2] = settings.ReportNomenclature[2] + QStringLiteral(":  ") + p.MeasurementArea;

    t[17][1] =
        QStringLiteral("Nominal Value:  ") + formatNumber(p.NominalValue, p.NominalValueFormat);
    // The nominal units are the subject parameter's, whichever side is being described.
    t[18][1] = QStringLiteral("Nominal Units:  ") + analysis.records.SUParameter.NominalUnits;
    t[19][1] = QStringLiteral("Lower Range Limit:  ") +
               formatNumber(p.LowerRangeLimit, p.RangeLimitFormat);
    t[20][1] = QStringLiteral("Upper Range Limit:  ") +
               formatNumber(p.UpperRangeLimit, p.RangeLimitFormat);
    t[21][1] = QStringLiteral("Full Scale:  ") + formatNumber(p.FullScale, p.FullScaleFormat);

    // PrintTemplateReport picks its row ranges by the same flag, so it must not change between
    // building the table and printing it.
    if (session.TemplateParameter.BiasDataMode)
        biasBlock(session, p, t);
    else
        specificationBlock(analysis.records, session, side, p, t);

    t[17][2] = QStringLiteral("Reliability Model:  ") + p.ReliabilityModel;
    t[18][2] = QStringLiteral("a:  ") + general(p.ReliabilityA);
    t[19][2] = QStringLiteral("b:  ") + general(p.ReliabilityB);
    t[20][2] = QStringLiteral("c:  ") + general(p.ReliabilityC);
    t[21][2] = QStringLiteral("BOP Reliability:  ") + formatNumber(p.BOP, p.BOPFormat);
    t[22][2] = QStringLiteral("AOP Reliability:  ") + formatNumber(p.AOP, p.AOPFormat);
    t[23][2] = QStringLiteral("EOP Reliability:  ") + formatNumber(p.EOP, p.EOPFormat);
    t[24][2] = t[17][2];
    t[25][2] = QStringLiteral("Cal/Test Interval:  ") + strText(p.CalInterval);
    t[26][2] = revisionDateLine(p.RevisionDate);
    return t;
}

namespace {
// Holds copies, so the lines can be rebuilt after the caller's own records have changed or gone.
struct Identified {
    ItemRecord item;
    ParameterRecord parameter;
};
// The records of the identification lines printed last, and of those the
// last template report was written under.
Identified& lastIdentified() {
    static Identified i;
    return i;
}
Identified& templateIdentified() {
    static Identified i;
    return i;
}
}  // namespace

void PrintItemIdentification(const Analysis& analysis, Session& session, const Settings& settings,
                             ParameterSide side, const ItemRecord& item,
                             const ParameterRecord& parameter) {
    // Nothing reaches a document here: the records are remembered and the session's table is
    // replaced, ready for PrintTemplateReport.
    lastIdentified() = {item, parameter};
    session.ReportTable =
        ItemIdentificationTable(analysis, session, settings, side, item, parameter);
}

void ReprintTemplateIdentification(const Analysis& analysis, Session& session,
                                   const Settings& settings, ParameterSide side) {
    // Rebuilds the lines with the current session and settings, not as they were printed.
    // Afterwards these records also count as the last identified ones. Before the first template
    // report the remembered records are still default ones.
    const Identified i = templateIdentified();
    PrintItemIdentification(analysis, session, settings, side, i.item, i.parameter);
}

ReportTextTable ParameterDataTable(const Settings& settings, const ParameterDataView& v) {
    return ParameterDataTable(settings.ReportNomenclature, v);
}

// Row 0 carries the parameter's name, rows 1 to 22 a label and its value, row 23 the units in
// column 1 and row 24 the uncertainty of the mean. The values arrive as finished text, so apart
// from the percent signs and an infinite count they pass through unchanged.
ReportTextTable ParameterDataTable(const ReportWords& words, const ParameterDataView& v) {
    ReportTextTable t;
    t.redim(24, 2);
    t[0][1] = v.parameterName;
    // The position in this list is the row number less one, so an entry put in the middle shifts
    // the rows after it. The confidence level occurs twice, in row 10 for the limits and in row 15
    // for the sample.
    const std::pair<QString, QString> lines[] = {
        {words[2] + QStringLiteral(":  "), v.measurementArea},
        {QStringLiteral("Nominal Units:  "), v.nominalUnits},
        {QStringLiteral("Nominal Reference:  "), v.referenceName[0]},
        {QStringLiteral("Nominal Value:  "), v.referenceValue[0]},
        {QStringLiteral("Reference 1:  "), v.referenceName[1]},
        {QStringLiteral("Reference 1 Value:  "), v.referenceValue[1]},
        {QStringLiteral("Reference 2:  "), v.referenceName[2]},
        {QStringLiteral("Reference 2 Value:  "), v.referenceValue[2]},
        {QStringLiteral("Confidence Limits:  "), v.errorLimits},
        {QStringLiteral("Confidence Level:  "), v.confidenceLevel + QStringLiteral(" %")},
        {QStringLiteral("Uncertainty:  "), v.biasUncertainty},
        {QStringLiteral("Mean Value:  "), v.meanValue},
        {QStringLiteral("Mean Offset: "), v.meanOffset},
        {QStringLiteral("Sample Size:  "), v.sampleSize},
        {QStringLiteral("Confidence Level:  "), v.sampleConfidence + QStringLiteral(" %")},
        {QStringLiteral("Standard Uncertainty:  "), v.stdDeviation},
        {QStringLiteral("Coverage Factor:  "), v.tStatistic},
        {QStringLiteral("Expanded Uncertainty:  "), v.expandedUncertainty},
        {QStringLiteral("Mean Correction:  "), v.correctionFactor},
        {QStringLiteral("Use Mean Value Uncertainty:  "),
         v.useMeanValue ? QStringLiteral("Yes") : QStringLiteral("No")},
        {QStringLiteral("Combined Uncertainty:  "), v.combinedUncertainty},
        {QStringLiteral("Degrees of Freedom:  "), v.degreesOfFreedom}};
    // The 22 is the length of the list above and must change with it.
    for (int r = 1; r <= 22; ++r) {
        t[r][1] = lines[r - 1].first;
        t[r][2] = lines[r - 1].second;
    }
    // The worksheet shows an infinite count as the infinity sign.
    const QString dof = v.degreesOfFreedom.trimmed();
    // Two characters count as the sign: the Unicode one and code 165, which is infinity in the
    // Symbol font but a yen sign in ordinary fonts.
    if (dof == QString(QChar(0x221E)) || dof == QString(QChar(165)))
        t[22][2] = QStringLiteral("infinite");
    // Measured values are in nominal units, deviations in the offset units.
    t[23][1] = v.measuredValues ? v.nominalUnits : v.offsetUnits;
    t[24][1] = QStringLiteral("Std Uncertainty of the Mean");
    t[24][2] = v.sampledMeanSigma;
    return t;
}

namespace {
// Empty until the first template report is started.
std::optional<ParameterSide>& lastSide() {
    static std::optional<ParameterSide> side;
    return side;
}
}  // namespace

std::optional<ParameterSide> LastTemplateReportSide() {
    return lastSide();
}

bool PrintTemplateReport(const Analysis& analysis, Session& session, const Settings& settings,
                         ReportDocument& doc, ParameterSide side) {
    // Side and records are noted before anything is written, so they are kept even when the frame
    // fails.
    lastSide() = side;
    // This second copy stays put when other items are identified afterwards, which is what lets
    // ReprintTemplateIdentification return to this report's item.
    templateIdentified() = lastIdentified();
    session.CurrentReportName = QStringLiteral("Template");
    const bool subject = side == ParameterSide::Subject;
    const QString& word = settings.ReportNomenclature[subject ? 9 : 3];
    const QString& notes =
        subject ? analysis.notes.SUToleranceNotes : analysis.notes.MTEToleranceNotes;
    const bool notesSelected = session.ReportNotesSelected[subject ? 3 : 4] != 0;
    // The side's own choice replaces the session's general option and remains in force after the
    // report.
    session.DegFreedomOption = session.ParameterDegFreedomOption[side];

    if (!PrintReportFrame(analysis, session, settings, doc, word + QStringLiteral(" Data")))
        return false;
    // The first column is equally wide in both formats, so the one-column rows line up with the
    // two-column ones above them.
    const QString twoColumns = QStringLiteral("<5320|<3320;");
    const QString oneColumn = QStringLiteral("<5320;");
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Identifying Information:\n\n"));
    SetReportFont(session, settings, doc, 3);
    doc.setTableBorder(0);
    doc.Table(twoColumns + QStringLiteral("Unit Identification|Parameter Identification;"));
    doc.setLineSpacing(100);
    SetReportFont(session, settings, doc, 5);
    tableOfRows(session, doc, twoColumns, 1, 16, true);

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("\nSpecifications:\n\n"));
    SetReportFont(session, settings, doc, 3);
    doc.setLineSpacing(100);
    doc.Table(twoColumns + QStringLiteral("Parameter Specifications:|Reliability Information;"));
    SetReportFont(session, settings, doc, 5);
    const bool bias = session.TemplateParameter.BiasDataMode;
    // The last row of the two-column table. In both modes the next row, 23 or 39, is the standard
    // uncertainty, which opens the bias uncertainty section.
    const int j = bias ? 22 : 38;
    tableOfRows(session, doc, twoColumns, 17, j, true);
    doc.Text(QStringLiteral("\n"));

    SetReportFont(session, settings, doc, 3);
    doc.Table(oneColumn + QStringLiteral("Parameter Bias Uncertainty:;"));
    SetReportFont(session, settings, doc, 5);
    // Tolerance data runs to row 42. Bias data runs to row 30, or to 29 when no analysis category
    // was filled in, which avoids an empty last line.
    const int k = !bias ? 42 : (session.ReportTable[30][1].isEmpty() ? 29 : 30);
    tableOfRows(session, doc, oneColumn, j + 1, k, false);

    // Having no notes to print is a normal end and returns true; false is kept for a frame that
    // failed.
    if (!notesSelected || !NotesHaveText(notes))
        return true;
    doc.Text(QStringLiteral("\n"));
    PrintReportNotes(session, settings, doc, notes, 12000);
    return true;
}
