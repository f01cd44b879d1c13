#pragma once
// The statistics of a pair's paired samples as the correlation worksheet
// shows them: the means and standard deviations of both columns, the number
// of complete pairs and the product-moment correlation coefficient, from the
// cell texts as typed.
#include <QString>
#include <QStringList>
#include <optional>

struct SampleCorrelation {
    // Complete pairs: rows up to the last filled row of the first column
    // whose two cells both hold text (blanks alone read as 0).
    int count = 0;
    // The decimals results are shown with: one more than the widest value
    // typed in the column (every filled cell of those rows counts).
    int firstDecimals = 0, secondDecimals = 0;
    double firstMean = 0, secondMean = 0;
    // Divisor n - 1.
    double firstDeviation = 0, secondDeviation = 0;
    // With the "Compensating Biases" sign; 0 when one column is constant,
    // none when both are (no coefficient can be computed).
    std::optional<double> coefficient;

    bool hasStatistics() const { return count >= 2; }
    int coefficientDecimals() const { return std::max(firstDecimals, secondDecimals); }
};

// first and second are the texts of columns 1 and 2 from row 1 on; rows
// below the last filled row of column 1 are not read.
SampleCorrelation ComputeSampleCorrelation(const QStringList& first, const QStringList& second,
                                           bool compensating);

// What the result boxes show; all empty with fewer than two complete pairs,
// and an empty coefficient when there is none.
struct SampleCorrelationTexts {
    QString firstMean, secondMean, firstDeviation, secondDeviation, sampleSize, coefficient;
};
SampleCorrelationTexts sampleCorrelationTexts(const SampleCorrelation& s);
// The coefficient as its box shows it.
QString sampleCoefficientText(const SampleCorrelation& s, double value);
