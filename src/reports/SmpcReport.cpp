/*
 * Prints the SMPC report: the data known before the analysis, a two-row result table, and an
 * estimated true value with its confidence interval. Figures come from the analysis records and
 * samples and from SMPC results already in the session, which this code reads but doesn't compute,
 * apart from the combined uncertainty of the other processes. Results that were not reached print
 * as "not computed". Values are kept in nominal units and scaled only where they are printed.
 */
#include "reports/SmpcReport.h"

#include <cmath>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReportFrame.h"
#include "reports/ReportNotes.h"

namespace {

const QString kSpace = QStringLiteral(" ");
const QString kNotComputed = QStringLiteral("not computed");
const QString kTableFormat = QStringLiteral("<2160|^1440|^1260|^1260|^1260|^1260|^1260;");

// An SMPC result row that the estimate never reached has no bias uncertainty.
bool computed(const Session& session, int r) {
    // The comparison with 0 matters as much as the finite tests: an uncertainty of exactly 0 means
    // the row has no result, even when its other two values are finite.
    return std::isfinite(session.SmpcBiasUncertainty[r]) && session.SmpcBiasUncertainty[r] > 0 &&
           std::isfinite(session.SmpcBiasEstimate[r]) && std::isfinite(session.SmpcInTolerance[r]);
}

// The format starts as the base and is handed to FormatSignificant as its output, so base is what
// remains if nothing is written there.
QString significant(double value, const QString& base) {
    QString format = base;
    FormatSignificant(value, base, format);
    return format;
}

QString shortest(double value) {
    return std::isfinite(value) ? formatNumber(value, ShortestFormat(value, 0.001)) : kNotComputed;
}

// The offset units of SUParameter are printed in both blocks, whichever record p is. b and r are
// printed as passed, so any scaling is up to the caller.
void parameterBlock(const ParameterRecords& records, Session& session, const Settings& settings,
                    ReportDocument& doc, const QString& heading, const ParameterRecord& p, double b,
                    double r) {
    const QString& T = records.SUParameter.OffsetUnits;
    SetReportFont(session, settings, doc, 3);
    doc.Text(heading + QStringLiteral(" Bias Uncertainty:\n"));
    SetReportFont(session, settings, doc, 5);
    QString text = QStringLiteral("Parameter Name:  ") + p.ParameterName + QLatin1Char('\n');
    // A blank qualifier leaves out its whole line.
    if (!p.Qualifier1.trimmed().isEmpty())
        text += QStringLiteral("Qualifier 1:  ") + p.Qualifier1 + QLatin1Char('\n');
    if (!p.Qualifier2.trimmed().isEmpty())
        text += QStringLiteral("Qualifier 2:  ") + p.Qualifier2 + QLatin1Char('\n');
    text +=
        QStringLiteral("Assumed % In-Tolerance:  ") +
        formatNumber(p.PctInTolerance, significant(p.PctInTolerance, QStringLiteral("#,##0.00"))) +
        QLatin1Char('\n');
    text += QStringLiteral("Estimated Bias Uncertainty:  ") + shortest(b) + kSpace + T +
            QLatin1Char('\n');
    text += settings.ReportNomenclature[7] + QStringLiteral(" Uncertainty:  ") + shortest(r) +
            kSpace + T + QStringLiteral("\n\n");
    doc.Text(text);
}

}  // namespace

double SmpcOtherProcessUncertainty(const DoubleTable2& mainCorrelation,
                                   const RowDoubles& includedStdUncertainty) {
    double s = 0;
    // Combines components 4 to 11 as a sum of squares plus twice each correlated pair. The inner
    // loop starts at j + 1, so a pair is counted once, and a pair absent from the table adds
    // nothing. With components 3 and 4 in slots 4 and 5, correlation 0.5 and the rest 0, s goes 9,
    // 21, 37 and the result is about 6.08.
    for (int j = 4; j <= 11; ++j) {
        const double uj = includedStdUncertainty[j];
        s += uj * uj;
        for (int m = j + 1; m <= 11; ++m)
            if (mainCorrelation.contains(j, m))
                s += 2 * mainCorrelation.at(j, m) * uj * includedStdUncertainty[m];
    }
    // Negative correlations can cancel the squares, so a sum that is nearly 0 counts as 0, and so
    // does one that is not finite.
    if (!std::isfinite(s) || std::fabs(s) < 1e-14)
        return 0;
    return std::sqrt(std::fabs(s));
}

double SmpcOtherProcessUncertainty(const Analysis& analysis, const Session& session) {
    return SmpcOtherProcessUncertainty(analysis.correlation.MainCorrelation,
                                       session.IncludedStdUncertainty);
}

bool PrintSmpcReport(const Analysis& analysis, Session& session, const Settings& settings,
                     ReportDocument& doc) {
    session.CurrentReportName = QStringLiteral("SMPC");
    // The factor is used here only; a stored 0 stays as it is.
    const double f = analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis.records.SUParameter.ToleranceUnitFactor;
    const double g = analysis.records.MTEParameter.ToleranceUnitFactor;
    const QString& T = analysis.records.SUParameter.OffsetUnits;
    const bool deviations = analysis.samples.SmpcOptionIndex != 0;
    const bool scaled = analysis.samples.SmpcUnitsIndex != 0;

    // Chooses the result row the true value is estimated from: 2 when the configuration option is
    // 1 or the first mean option is 2, otherwise 1.
    const int i =
        analysis.mainTable.ConfigurationOptionIndex == 1 || analysis.mainTable.MeanOption[0] == 2
            ? 2
            : 1;
    // The include flags are indexed from 0 while the other sample arrays use i directly, so row 2
    // reads flag 1.
    const int k = analysis.samples.DataEntryIncludeOffset[i - 1] ? 1 : 0;
    // The correction factor is added only when its flag is set. With factor 0.005, mean 10.02,
    // correction offset 0.01 and bias 0.03, E is 10.005 with the flag and 10.000 without it.
    const double E = k * analysis.samples.DataEntryCorrectionFactor[i] +
                     analysis.samples.DataEntrySampleMean[i] +
                     analysis.samples.DataEntryCorrectionOffset[i] - session.SmpcBiasEstimate[i];
    // Made here from E and used twice in the summary: to print E, and to find the decimals of its
    // interval.
    const QString FE = significant(E, QStringLiteral("#,##0.0000"));
    const QString Z = deviations ? T : analysis.records.SUParameter.NominalUnits;

    ReportFrameOptions frame;
    if (!PrintReportFrame(analysis, session, settings, doc,
                          settings.ReportNomenclature[8] + QStringLiteral(" Analysis"), frame))
        return false;
    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("Pre-Analysis Data:\n"));
    doc.setCurrentY(doc.CurrentY() + 72);

    parameterBlock(analysis.records, session, settings, doc, settings.ReportNomenclature[9],
                   analysis.records.SUParameter,
                   session.BiasStdUncertainty[ParameterSide::Subject] * f,
                   analysis.samples.DataEntryStdUncertainty[2]);
    parameterBlock(analysis.records, session, settings, doc, settings.ReportNomenclature[3],
                   analysis.records.MTEParameter,
                   session.BiasStdUncertainty[ParameterSide::Measuring] * g,
                   analysis.samples.DataEntryStdUncertainty[1] / f * g);

    SetReportFont(session, settings, doc, 3);
    doc.Text(QStringLiteral("Other Process Uncertainty:\n"));
    SetReportFont(session, settings, doc, 5);
    const double O = SmpcOtherProcessUncertainty(analysis, session);
    doc.Text(formatNumber(O, ShortestFormat(O, 0.001)) + kSpace + T + QStringLiteral("\n\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("SMPC Analysis Results:\n"));
    SetReportFont(session, settings, doc, 4);
    doc.setTableBorder(0);
    doc.Table(kTableFormat + QStringLiteral("\nDescription|Mean\n") +
              (deviations ? QStringLiteral("Deviation") : QStringLiteral("Value")) +
              QStringLiteral("|Lower\nTol Limit|Upper\nTol Limit|In-Tol\nProbability|Estimated\n"
                             "Bias|Bias Std\nUncertainty;"));
    SetReportFont(session, settings, doc, 5);
    // The two options are independent: deviations selects what is shown, scaled selects whether f
    // is applied to it.
    const double nominal = analysis.records.SUParameter.NominalValue;
    const double scale = scaled ? f : 1.0;
    // A value in the mean and limit columns, formatted by its deviation.
    const auto valueCell = [&](double value) {
        // The deviation chooses the format even when the full value is shown, so the digits that
        // matter in the difference aren't lost. With nominal 10, value 10.002 and a scale of 1000,
        // the deviation is 2 and the full value 10002.
        const double deviation = (value - nominal) * scale;
        const double shown = deviations ? deviation : value * scale;
        return formatNumber(shown, significant(deviation, QStringLiteral("#,##0.0000")));
    };
    // A limit that was left blank stays an empty cell instead of being read as a number.
    const auto limitCell = [&](const QString& text) {
        return text.trimmed().isEmpty() ? QString() : valueCell(TextNumber(text));
    };
    QString body = kTableFormat;
    for (int r = 1; r <= 2; ++r) {
        // Row 1 carries the name used for the MTEParameter block above, row 2 the name used for
        // the SUParameter block.
        QStringList cells{settings.ReportNomenclature[r == 1 ? 3 : 9],
                          valueCell(analysis.samples.DataEntrySampleMean[r]),
                          limitCell(session.SmpcLowerLimitText[r]),
                          limitCell(session.SmpcUpperLimitText[r])};
        if (computed(session, r)) {
            // Bias and uncertainty are scaled like the value cells, but the probability is not, as
            // it has no unit.
            const double bias = session.SmpcBiasEstimate[r] * scale;
            const double u = session.SmpcBiasUncertainty[r] * scale;
            cells << formatNumber(session.SmpcInTolerance[r], QStringLiteral("##0.0000"))
                  << formatNumber(bias, significant(bias, QStringLiteral("#,##0.0000")))
                  << formatNumber(u, significant(u, QStringLiteral("#,##0.0000")));
        } else {
            cells << kNotComputed << kNotComputed << kNotComputed;
        }
        body += cells.join(QLatin1Char('|')) + QLatin1Char(';');
    }
    // Both rows go out in a single call, with the format given once at the front of the body.
    doc.Table(body);

    doc.Text(QStringLiteral("\n"));
    SetReportFont(session, settings, doc, 4);
    doc.Text(QStringLiteral("Units:  ") + Z + QStringLiteral("\n\n"));

    SetReportFont(session, settings, doc, 2);
    doc.Text(QStringLiteral("SMPC Analysis Summary:\n"));
    SetReportFont(session, settings, doc, 5);
    // The interval starts with as many decimals as E is printed with.
    int d = DecimalPlacesOf(FE);
    QString intervalUnits = analysis.records.SUParameter.NominalUnits;
    if (deviations) {
        // In offset units fewer decimals are needed, so the units digits are taken off, but one is
        // always kept: 6 decimals less 3 gives 3, and 6 less 6 gives 1.
        d = std::max(d - int(std::lround(analysis.records.SUParameter.UnitsDigits)), 1);
        intervalUnits = T;
    }
    // The interval is two-sided: a confidence level of 0.95 passes 0.975, leaving half of the
    // remaining 0.05 at each end.
    const double z = InvNorm((1 + session.SmpcConfidenceLevel) / 2);
    // The bias uncertainty is in nominal units: the interval takes the
    // tolerance-unit factor only where it is printed in the offset units.
    const double H = z * session.SmpcBiasUncertainty[2] * (deviations ? f : 1.0);
    QString estimate = QStringLiteral("Estimated True Value = ");
    // Row i supplies the bias in E and row 2 the uncertainty in H, so both rows must have results
    // before either number is printed.
    if (computed(session, i) && computed(session, 2) && std::isfinite(E) && std::isfinite(H))
        estimate += formatNumber(E, FE) + kSpace + analysis.records.SUParameter.NominalUnits +
                    kSpace + QChar(0x00B1) + kSpace + formatNumber(H, DecimalFormatQuiet(d)) +
                    kSpace + intervalUnits;
    else
        estimate += kNotComputed;
    doc.Text(estimate + QLatin1Char('\n'));
    // The level is stored as a fraction and printed in percent, so 0.95 appears as 95.00.
    doc.Text(QStringLiteral("Confidence Level = ") +
             formatNumber(session.SmpcConfidenceLevel * 100, QStringLiteral("##0.00")) +
             QStringLiteral(" %\n"));

    // The notes come last, and only when they are selected for this report and contain text.
    if (session.ReportNotesSelected[17] && NotesHaveText(analysis.notes.SmpcNotes)) {
        doc.Text(QStringLiteral("\n"));
        PrintReportNotes(session, settings, doc, analysis.notes.SmpcNotes, 12000);
    }
    return true;
}
