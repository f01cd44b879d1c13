#pragma once
// The counterpart of a typed grid value: a measured value (column 1, in the
// measurement units) gets its deviation from nominal (column 2, in the
// deviation units), and a deviation its measured value, each written with
// the decimals that match what was typed.
#include <QString>

struct CounterpartUnits {
    double nominal = 0.0;           // the subject parameter's nominal value
    double measurementRatio = 1.0;  // measurement units per nominal unit (never 0)
    double deviationRatio = 1.0;    // deviation units per nominal unit (never 0)
    bool measurementPpm = false;
    bool deviationPpm = false;
    int nominalDecimals = 0;
    int measurementShift = 0;
    int deviationShift = 0;
    // The decimal separator of the plain texts read without the general
    // reading (plainNumberPoint); null reads every text the general way.
    QChar plainPoint;
};

// The separator of plain number texts (an optional minus, digits, the
// separator and digits) under the number settings in use; null where the
// settings make no text plain.
QChar plainNumberPoint();

struct RowPair {
    QString measured;
    QString deviation;
};

struct RowCounterpart {
    RowPair texts;
    // The numbers of the two cells as written (when written).
    double measured = 0.0;
    double deviation = 0.0;
    bool written = false;
    // The typed text is not a number: the row is left as typed.
    bool notANumber = false;
};

// The row after column (1 or 2) was typed or refreshed. An emptied cell
// empties the other; columns 3 and 4 change nothing.
RowCounterpart updateRowValues(const CounterpartUnits& u, int column, const RowPair& row);
