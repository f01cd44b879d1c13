/*
 * Turns a combined uncertainty result into the display texts of the total row and the
 * estimated-value captions. Formats come from the total row of the main table, fonts from the
 * settings, and nominal value and unit factor from the analysis records. A part the result does
 * not mark as shown keeps the initial content of its cell. Callers that display u or the limits go
 * through the two shown... functions, which put the invalid-correlations case before the formatted
 * text.
 */
#include "document/TotalRowCells.h"

#include "core/DegreesOfFreedom.h"
#include "core/MainScreenLogic.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

constexpr int kTotal = 12;

}  // namespace

TotalRowCells totalRowCells(const CombinedUncertaintyResult& result, const Analysis& analysis,
                            Session& session, const Settings& settings) {
    TotalRowCells cells;
    cells.written = result.written;
    cells.invalidCorrelations = result.invalidCorrelations;
    const QString& uFormat = analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyFormat;
    if (result.uncertaintyShown) {
        // At least two significant digits, as the rows above it show.
        const QString& limitsFormat = analysis.mainTable.rows[kTotal].ErrorSourceLimitsFormat;
        // The two calls mirror each other: each cell is formatted with the other cell's value and
        // format at hand, so the argument order must be swapped between them.
        cells.stdUncertaintyText =
            rowUncertaintyText(result.stdUncertainty, uFormat, result.errorLimits, limitsFormat);
        cells.errorLimitsText =
            rowUncertaintyText(result.errorLimits, limitsFormat, result.stdUncertainty, uFormat);
    }
    if (result.degreesOfFreedomShown) {
        // Font and text are set together in both branches; the infinity sign belongs with the
        // symbol font, digits with the text font.
        if (!isFiniteDegreesOfFreedom(result.degreesOfFreedom)) {
            cells.degreesOfFreedomFont = settings.SymbolFontName;
            cells.degreesOfFreedomText = QString(QChar(0x221E));
        } else {
            cells.degreesOfFreedomFont = settings.TextFontName;
            cells.degreesOfFreedomText =
                formatNumber(result.degreesOfFreedom, QStringLiteral("#,##0"));
        }
    }
    cells.smpcCaptionsWritten = result.smpcEstimated;
    if (result.smpcEstimated && result.smpcMeanShown) {
        // The mean gets the decimals of the u format plus UnitsDigits: two decimals and a
        // UnitsDigits of 1 ask for three.
        const QString format = DecimalFormatTold(
            DecimalPlacesOf(uFormat) + static_cast<int>(analysis.records.SUParameter.UnitsDigits),
            session.MeanFormatDigitsTold);
        cells.computedMeanText = formatNumber(result.estimatedValue, format);
        // In nominal units the deviation shares the mean's format. Otherwise it is scaled by the
        // factor and takes the u format: 0.002 with a factor of 1000 is shown as 2.
        const double deviation = result.estimatedValue - analysis.records.SUParameter.NominalValue;
        const double f = analysis.records.SUParameter.ToleranceUnitFactor;
        cells.computedMeanDeviationText =
            analysis.mainTable.DeviationUnits == QLatin1String("Nominal")
                ? formatNumber(deviation, format)
                : formatNumber(deviation * f, uFormat);
    }
    return cells;
}

QString shownTotalUncertaintyText(const TotalRowCells& cells) {
    return cells.invalidCorrelations ? kNotComputedText : cells.stdUncertaintyText;
}

QString shownTotalLimitsText(const TotalRowCells& cells) {
    return cells.invalidCorrelations ? kNotComputedText : cells.errorLimitsText;
}
