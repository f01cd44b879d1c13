#include "document/exchange/SiblingRows.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

namespace {

struct Layout {
    bool degreesOfFreedom;
    bool resolutionType;
    bool markDefined;
};

void place(Analysis& analysis, int s, int row, const Layout& layout) {
    const int i = row - 1;
    analysis.ErrorSourceLimits[i] = TextNumber(SiblingLimitsText[s]);
    analysis.ErrorSourceLimitsFormat[i] = FormatNumberText(SiblingLimitsText[s]);
    analysis.ErrorSourceConfidence[i] = TextNumber(SiblingConfidenceText[s]);
    analysis.ErrorSourceConfidenceFormat[i] = FormatNumberText(SiblingConfidenceText[s]);
    analysis.ErrorSourceStdUncertainty[i] = TextNumber(SiblingStdUncertaintyText[s]);
    analysis.ErrorSourceStdUncertaintyFormat[i] = FormatNumberText(SiblingStdUncertaintyText[s]);
    if (layout.degreesOfFreedom)
        analysis.ErrorSourceDegFreedom[i] = TextNumber(SiblingDegFreedomText[s]);
    analysis.IncludeInTotal[i] = SiblingIncludeFlags[s] != 0;
}

// The resolution of a parameter from its resolution row (index i).
void resolutionFromRow(Analysis& analysis, ParameterRecord& p, int i, const Layout& layout) {
    p.ResolutionLimit = analysis.ErrorSourceLimits[i];
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    p.ResolutionIncrementFormat = analysis.ErrorSourceLimitsFormat[i];
    p.ResolutionDigits = DecimalPlacesOf(analysis.ErrorSourceLimitsFormat[i]);
    if (layout.resolutionType)
        p.ResolutionType = analysis.ErrorSourceConfidence[i] == 100.0 ? 1 : 0;
}

void placeDataAcquisition(Analysis& analysis, const Layout& layout) {
    if (!(TextNumber(SiblingStdUncertaintyText[3]) > 0.0))
        return;
    const QString title = QStringLiteral("Convert from Old Format");
    if (MsgBox(
            QStringLiteral(
                "Do you want to treat Data Acquisition Uncertainty as Operator Bias Uncertainty?"),
            MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(analysis, 3, 7, layout);
    } else if (MsgBox(QStringLiteral("Do you want to treat Data Acquisition Uncertainty as "
                                     "Digital Processing Uncertainty?"),
                      MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(analysis, 3, 8, layout);
    } else {
        MsgBox(QStringLiteral(
                   "Data Acquisition Uncertainty will be treated as Computation Uncertainty?"),
               MsgButtons::OK);
        place(analysis, 3, 9, layout);
    }
}

void mapRows(Analysis& analysis, bool cleared, const Layout& layout) {
    place(analysis, 1, 4, layout);
    place(analysis, 8, 5, layout);
    if (cleared)
        resolutionFromRow(analysis, analysis.SUParameter, 4, layout);
    if (layout.markDefined)
        analysis.SUParameter.ResolutionDefined = true;
    place(analysis, 2, 6, layout);
    if (cleared)
        resolutionFromRow(analysis, analysis.MTEParameter, 5, layout);
    if (layout.markDefined)
        analysis.MTEParameter.ResolutionDefined = true;
    placeDataAcquisition(analysis, layout);
    place(analysis, 5, 10, layout);
    place(analysis, 4, 11, layout);
    place(analysis, 6, 12, layout);
    place(analysis, 7, 3, layout);
    for (int i = 0; i < 12; ++i) {
        analysis.ErrorSourceLimitsDigits[i] = DecimalPlacesOf(analysis.ErrorSourceLimitsFormat[i]);
        analysis.ErrorSourceConfidenceDigits[i] =
            DecimalPlacesOf(analysis.ErrorSourceConfidenceFormat[i]);
        analysis.ErrorSourceStdUncertaintyDigits[i] =
            DecimalPlacesOf(analysis.ErrorSourceStdUncertaintyFormat[i]);
    }
}

}  // namespace

void MapSiblingErrorSources(bool cleared) {
    Analysis& analysis = gAnalysis;
    mapRows(analysis, cleared, {true, true, true});
}

void MapObsoleteSiblingErrorSources(bool cleared) {
    Analysis& analysis = gAnalysis;
    mapRows(analysis, cleared, {false, false, false});
}
