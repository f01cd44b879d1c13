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

void place(int s, int row, const Layout& layout) {
    const int i = row - 1;
    ErrorSourceLimits[i] = TextNumber(SiblingLimitsText[s]);
    ErrorSourceLimitsFormat[i] = FormatNumberText(SiblingLimitsText[s]);
    ErrorSourceConfidence[i] = TextNumber(SiblingConfidenceText[s]);
    ErrorSourceConfidenceFormat[i] = FormatNumberText(SiblingConfidenceText[s]);
    ErrorSourceStdUncertainty[i] = TextNumber(SiblingStdUncertaintyText[s]);
    ErrorSourceStdUncertaintyFormat[i] = FormatNumberText(SiblingStdUncertaintyText[s]);
    if (layout.degreesOfFreedom)
        ErrorSourceDegFreedom[i] = TextNumber(SiblingDegFreedomText[s]);
    IncludeInTotal[i] = SiblingIncludeFlags[s] != 0;
}

// The resolution of a parameter from its resolution row (index i).
void resolutionFromRow(ParameterRecord& p, int i, const Layout& layout) {
    p.ResolutionLimit = ErrorSourceLimits[i];
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    p.ResolutionIncrementFormat = ErrorSourceLimitsFormat[i];
    p.ResolutionDigits = DecimalPlacesOf(ErrorSourceLimitsFormat[i]);
    if (layout.resolutionType)
        p.ResolutionType = ErrorSourceConfidence[i] == 100.0 ? 1 : 0;
}

void placeDataAcquisition(const Layout& layout) {
    if (!(TextNumber(SiblingStdUncertaintyText[3]) > 0.0))
        return;
    const QString title = QStringLiteral("Convert from Old Format");
    if (MsgBox(
            QStringLiteral(
                "Do you want to treat Data Acquisition Uncertainty as Operator Bias Uncertainty?"),
            MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(3, 7, layout);
    } else if (MsgBox(QStringLiteral("Do you want to treat Data Acquisition Uncertainty as "
                                     "Digital Processing Uncertainty?"),
                      MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        place(3, 8, layout);
    } else {
        MsgBox(QStringLiteral(
                   "Data Acquisition Uncertainty will be treated as Computation Uncertainty?"),
               MsgButtons::OK);
        place(3, 9, layout);
    }
}

void mapRows(bool cleared, const Layout& layout) {
    place(1, 4, layout);
    place(8, 5, layout);
    if (cleared)
        resolutionFromRow(SUParameter, 4, layout);
    if (layout.markDefined)
        SUParameter.ResolutionDefined = true;
    place(2, 6, layout);
    if (cleared)
        resolutionFromRow(MTEParameter, 5, layout);
    if (layout.markDefined)
        MTEParameter.ResolutionDefined = true;
    placeDataAcquisition(layout);
    place(5, 10, layout);
    place(4, 11, layout);
    place(6, 12, layout);
    place(7, 3, layout);
    for (int i = 0; i < 12; ++i) {
        ErrorSourceLimitsDigits[i] = DecimalPlacesOf(ErrorSourceLimitsFormat[i]);
        ErrorSourceConfidenceDigits[i] = DecimalPlacesOf(ErrorSourceConfidenceFormat[i]);
        ErrorSourceStdUncertaintyDigits[i] = DecimalPlacesOf(ErrorSourceStdUncertaintyFormat[i]);
    }
}

}  // namespace

void MapSiblingErrorSources(bool cleared) {
    mapRows(cleared, {true, true, true});
}

void MapObsoleteSiblingErrorSources(bool cleared) {
    mapRows(cleared, {false, false, false});
}
