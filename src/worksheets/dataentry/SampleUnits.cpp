/*
 * Turns a choice of units into a ratio to the nominal unit and into a shift of decimals. Ppm is
 * treated apart from the multipliers, because its size follows from the nominal value. A
 * multiplier that is zero, negative or not finite is turned away before any division.
 */
#include "worksheets/dataentry/SampleUnits.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers/DisplayFormats.h"

namespace {

bool usable(double multiplier) {
    return std::isfinite(multiplier) && multiplier > 0.0;
}

}  // namespace

UnitsRatioOutcome unitsPerNominalUnit(const UnitsChoice& nominal, const UnitsChoice& list,
                                      double nominalValue, double& ratio) {
    if (nominal.text == kPpmUnits) {
        ratio = 1.0;
    } else if (list.text != kPpmUnits) {
        if (list.index < 0) {
            ratio = 1.0;
        } else if (!usable(nominal.multiplier) || !usable(list.multiplier)) {
            ratio = 1.0;
            return UnitsRatioOutcome::Refused;
        } else {
            // Multipliers of 1 for the nominal unit and 0.001 for the list give 1000 list units
            // per nominal unit.
            ratio = nominal.multiplier / list.multiplier;
        }
    } else if (nominalValue != 0.0) {
        ratio = 1.0e6 / nominalValue;
    } else {
        return UnitsRatioOutcome::PpmOfZeroNominal;
    }
    return UnitsRatioOutcome::Set;
}

int unitsDecimalShift(const QString& area, const UnitsChoice& nominal, const UnitsChoice& list) {
    if (area.isEmpty() || nominal.text == kPpmUnits)
        return 0;
    if (list.text == kPpmUnits)
        return 6;
    if (!usable(nominal.multiplier) || !usable(list.multiplier))
        return 0;
    // The template's units digits: one rule, exact for decades.
    qint16 digits = 0;
    UnitsDigits(area, 0.0, nominal.text, list.text, nominal.multiplier / list.multiplier, digits);
    return digits;
}

int displayDecimalsAfterShift(int decimals, int previousShift, int shift) {
    // 4 decimals with the shift going from 0 to 3 leave 1; 2 would give -1 and are held at 0.
    return std::max(0, decimals + previousShift - shift);
}
