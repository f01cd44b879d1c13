/*
 * Keeps five linked text boxes in step after one of them is edited. followUncertaintyEdit sends an
 * edit of the coverage factor or the confidence through Chain, which computes the partner box and
 * then the uncertainty that follows; the other boxes have their rules in the switch. Numbers are
 * read back from the texts, so a later step works with the rounded figure that the step before it
 * wrote. uncertaintyCouplingRefusal replays the same edit to test its result.
 */
#include "data/ParameterUncertaintyFields.h"

#include <cmath>

#include "core/Distributions.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kNormal = QStringLiteral("Normal");

QString withUnits(const QString& number, const QString& units) {
    // Trimming removes the space left at the end when there are no units.
    return (number + QLatin1Char(' ') + units).trimmed();
}

// The format of n decimals; a count of 30 or more is refused once and gives
// the general number form.
QString decimalsFormat(int n, std::optional<Refusal>& refusal) {
    if (n >= 30) {
        if (!refusal)
            refusal = Refusal{QString(),
                              QStringLiteral("Uncertainty units are too small relative to the "
                                             "nominal units."),
                              MsgIcon::None};
        return QString();
    }
    return DecimalFormatQuiet(n);
}

// Works on the caller's texts through references, so it changes them in place and must not outlive
// them. Of several refusals the first is kept.
struct Chain {
    UncertaintyFieldTexts& t;
    bool derive;
    const QString& units;
    std::optional<Refusal> refusal;

    void follow() {
        // Has to run last, since it reads the coverage factor that the step before may just have
        // rewritten.
        if (derive)
            t.expanded = expandedUncertaintyText(t, units);
        else
            t.standard = standardUncertaintyText(t, units);
    }
    void coverageFromConfidence() {
        const double p = ControlNumber(t.confidence) / 100.0;
        const double dof = ControlNumber(t.dof);
        double k = 0.0;
        // The box holds percent, so 95 becomes 0.95. A confidence of 0 or less, or a failed
        // calculation, leaves k at 0, and a derived u then comes out empty.
        if (p > 0.0) {
            const DistributionValue v = CoverageFactorFromConfidence(p, dof, kNormal);
            if (v.refusal && !refusal)
                refusal = v.refusal;
            k = v.failed ? 0.0 : v.value;
        }
        // k shows two decimals more than the confidence: 95.45 gives k four decimals.
        // confidenceFromCoverage() takes the same two away again, so going there and back keeps
        // the number of decimals.
        t.coverageFactor =
            formatNumber(k, decimalsFormat(ControlDecimalPlaces(t.confidence) + 2, refusal));
        follow();
    }
    void confidenceFromCoverage() {
        QString name = kNormal;
        const double p = 100.0 * ConfidenceFromCoverageFactor(ControlNumber(t.coverageFactor),
                                                              ControlNumber(t.dof), name);
        t.confidence =
            formatNumber(p, decimalsFormat(ControlDecimalPlaces(t.coverageFactor) - 2, refusal));
        follow();
    }
};

}  // namespace

QString expandedUncertaintyText(const UncertaintyFieldTexts& t, const QString& units) {
    const double U = ControlNumber(t.coverageFactor) * ControlNumber(t.standard);
    return withUnits(formatNumber(U, FormatLike(t.standard)), units);
}

QString standardUncertaintyText(const UncertaintyFieldTexts& t, const QString& units) {
    const double k = ControlNumber(t.coverageFactor);
    // Written as a negation so that a k that is not a number is caught along with zero and
    // negative ones.
    if (!(k > 0.0))
        return QString();
    return withUnits(formatNumber(ControlNumber(t.expanded) / k, FormatLike(t.expanded)), units);
}

UncertaintyEdit followUncertaintyEdit(Session&, UncertaintyFieldTexts texts, int editedBox,
                                      bool deriveExpanded, const QString& units) {
    return followUncertaintyEdit(texts, editedBox, deriveExpanded, units);
}

UncertaintyEdit followUncertaintyEdit(UncertaintyFieldTexts texts, int editedBox,
                                      bool deriveExpanded, const QString& units) {
    Chain c{texts, deriveExpanded, units, std::nullopt};
    // The box typed into first leads its partner, then the box's own rule.
    if (editedBox == 48)
        c.confidenceFromCoverage();
    else if (editedBox == 51)
        c.coverageFromConfidence();
    switch (editedBox) {
        case 49:
            // The edited box keeps its text: when u is the derived one, typing into it recomputes
            // nothing. Box 53 mirrors this for U.
            if (deriveExpanded)
                texts.expanded = expandedUncertaintyText(texts, units);
            break;
        case 50:
            // New degrees of freedom keep one of the pair and recompute the other: the confidence
            // is kept when U is derived, k when u is.
            if (deriveExpanded)
                c.coverageFromConfidence();
            else
                c.confidenceFromCoverage();
            break;
        case 53:
            if (!deriveExpanded)
                texts.standard = standardUncertaintyText(texts, units);
            break;
        default:
            break;
    }
    return {texts, c.refusal};
}

std::optional<Refusal> uncertaintyCouplingRefusal(const UncertaintyFieldTexts& texts, int editedBox,
                                                  bool deriveExpanded) {
    const UncertaintyFieldTexts t =
        followUncertaintyEdit(texts, editedBox, deriveExpanded, QString()).texts;
    const double k = ControlNumber(t.coverageFactor);
    // Computed anew from the numbers, so the units can stay empty above. A k not above 0 counts as
    // 0 and passes, while k = 10 with u = 1e308 overflows to infinity and is refused.
    const double followed = deriveExpanded ? k * ControlNumber(t.standard)
                            : k > 0.0      ? ControlNumber(t.expanded) / k
                                           : 0.0;
    if (std::isfinite(followed))
        return std::nullopt;
    return Refusal{QStringLiteral("Invalid Uncertainty"),
                   deriveExpanded ? QStringLiteral("The expanded uncertainty k × u is beyond the "
                                                   "range of a number.")
                                  : QStringLiteral("The standard uncertainty U ÷ k is beyond the "
                                                   "range of a number."),
                   MsgIcon::Exclamation};
}
