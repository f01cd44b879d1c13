#pragma once
// The units of a sample: measurement units (grid column 1) and deviation
// units (column 2) against the nominal units, as ratios (units per nominal
// unit) and as decimal shifts (the extra decimals a value needs).
#include <QString>

inline const QString kPpmUnits = QStringLiteral("ppm");

// A units list as the rules read it: its text, its selection (-1 for none)
// and the multiplier of the selected unit in the units database.
struct UnitsChoice {
    QString text;
    int index = -1;
    double multiplier = 1.0;
};

enum class UnitsRatioOutcome {
    Set,
    // "ppm" chosen while the nominal value is 0: the ratio keeps its value and
    // the list goes back on the nominal units.
    PpmOfZeroNominal,
    // A multiplier of 0 (or none) in the units database: the ratio is 1.
    Refused,
};

// Units of list per nominal unit; "ppm" is 10^6 / nominal value.
UnitsRatioOutcome unitsPerNominalUnit(const UnitsChoice& nominal, const UnitsChoice& list,
                                      double nominalValue, double& ratio);

// The decimals a value needs beyond the nominal's in the list's units: 0 without
// an area or with "ppm" nominal units, 6 for "ppm", else the decade between the
// multipliers (halves to even, negative decades truncated).
int unitsDecimalShift(const QString& area, const UnitsChoice& nominal, const UnitsChoice& list);

// The display decimals of the statistics after the measurement shift moved
// from previousShift to shift: the same precision in absolute terms, not below 0.
int displayDecimalsAfterShift(int decimals, int previousShift, int shift);
