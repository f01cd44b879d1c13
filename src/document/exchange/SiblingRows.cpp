/*
 * Turns the staged texts of an import into numbers, formats and flags of the main error-source
 * table. Both entry points run mapRows and differ only in the Layout they pass. mapRows places a
 * row before it derives a parameter's resolution from it, lets the user decide where data
 * acquisition belongs, and finishes by renewing the digit counts. Staged and target rows count
 * from 1, while the table is indexed from 0.
 */
#include "document/exchange/SiblingRows.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// What the staged layout brings along. The entry points fill it by position, so the order of the
// fields matters.
struct Layout {
    bool degreesOfFreedom;
    bool resolutionType;
    bool markDefined;
};

void place(Session& session, Analysis& analysis, int s, int row, const Layout& layout) {
    const int i = row - 1;
    // Number and format come from the same staged text. The digit counts are not set here but in
    // the closing loop of mapRows.
    analysis.mainTable.rows[i].ErrorSourceLimits = TextNumber(session.SiblingLimitsText[s]);
    analysis.mainTable.rows[i].ErrorSourceLimitsFormat =
        FormatNumberText(session.SiblingLimitsText[s]);
    analysis.mainTable.rows[i].ErrorSourceConfidence = TextNumber(session.SiblingConfidenceText[s]);
    analysis.mainTable.rows[i].ErrorSourceConfidenceFormat =
        FormatNumberText(session.SiblingConfidenceText[s]);
    analysis.mainTable.rows[i].ErrorSourceStdUncertainty =
        TextNumber(session.SiblingStdUncertaintyText[s]);
    analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat =
        FormatNumberText(session.SiblingStdUncertaintyText[s]);
    // When the layout lacks this column, the row keeps the degrees of freedom it had.
    if (layout.degreesOfFreedom)
        analysis.mainTable.rows[i].ErrorSourceDegFreedom =
            TextNumber(session.SiblingDegFreedomText[s]);
    analysis.mainTable.rows[i].IncludeInTotal = session.SiblingIncludeFlags[s] != 0;
}

// The resolution of a parameter from its resolution row (index i).
void resolutionFromRow(Analysis& analysis, ParameterRecord& p, int i, const Layout& layout) {
    // The row's limit is half an increment: 0.005 gives an increment of 0.01. place() must have
    // filled the row before.
    p.ResolutionLimit = analysis.mainTable.rows[i].ErrorSourceLimits;
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    p.ResolutionIncrementFormat = analysis.mainTable.rows[i].ErrorSourceLimitsFormat;
    p.ResolutionDigits = DecimalPlacesOf(analysis.mainTable.rows[i].ErrorSourceLimitsFormat);
    // Only a confidence of exactly 100 gives type 1; the older layout leaves the type as it was.
    if (layout.resolutionType)
        p.ResolutionType = analysis.mainTable.rows[i].ErrorSourceConfidence == 100.0 ? 1 : 0;
}

void placeDataAcquisition(Session& session, Analysis& analysis, const Layout& layout) {
    // The negated test skips NaN as well as 0 and negative values. Rows 7 to 9 then keep what they
    // had.
    if (!(TextNumber(session.SiblingStdUncertaintyText[3]) > 0.0))
        return;
    const QString title = QStringLiteral("Convert from Old Format");
    // Any answer but Yes moves on to the next choice, so computation is the fallback and is only
    // announced. Just one of the rows 7 to 9 is written.
    if (MsgBox(
            QStringLiteral(
                "Do you want to treat Data Acquisition Uncertainty as Operator Bias Uncertainty?"),
            MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(session, analysis, 3, 7, layout);
    } else if (MsgBox(QStringLiteral("Do you want to treat Data Acquisition Uncertainty as "
                                     "Digital Processing Uncertainty?"),
                      MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(session, analysis, 3, 8, layout);
    } else {
        MsgBox(QStringLiteral(
                   "Data Acquisition Uncertainty will be treated as Computation Uncertainty?"),
               MsgButtons::OK);
        place(session, analysis, 3, 9, layout);
    }
}

void mapRows(Session& session, Analysis& analysis, bool cleared, const Layout& layout) {
    place(session, analysis, 1, 4, layout);
    place(session, analysis, 8, 5, layout);
    // Row 5 is index 4. When the analysis was not cleared, the parameter keeps its own resolution
    // although the row has new limits.
    if (cleared)
        resolutionFromRow(analysis, analysis.records.SUParameter, 4, layout);
    if (layout.markDefined)
        analysis.records.SUParameter.ResolutionDefined = true;
    place(session, analysis, 2, 6, layout);
    if (cleared)
        resolutionFromRow(analysis, analysis.records.MTEParameter, 5, layout);
    if (layout.markDefined)
        analysis.records.MTEParameter.ResolutionDefined = true;
    placeDataAcquisition(session, analysis, layout);
    place(session, analysis, 5, 10, layout);
    place(session, analysis, 4, 11, layout);
    place(session, analysis, 6, 12, layout);
    place(session, analysis, 7, 3, layout);
    // Runs over all twelve sources, not just the placed ones, and leaves the total row alone.
    for (int i = 0; i < 12; ++i) {
        analysis.mainTable.rows[i].ErrorSourceLimitsDigits =
            DecimalPlacesOf(analysis.mainTable.rows[i].ErrorSourceLimitsFormat);
        analysis.mainTable.rows[i].ErrorSourceConfidenceDigits =
            DecimalPlacesOf(analysis.mainTable.rows[i].ErrorSourceConfidenceFormat);
        analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits =
            DecimalPlacesOf(analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat);
    }
}

}  // namespace

void MapSiblingErrorSources(Analysis& analysis, Session& session, bool cleared) {
    mapRows(session, analysis, cleared, {true, true, true});
}

void MapObsoleteSiblingErrorSources(Analysis& analysis, Session& session, bool cleared) {
    mapRows(session, analysis, cleared, {false, false, false});
}
