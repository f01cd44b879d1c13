#pragma once
// Aliases for the shapes of the analysis state (a type with a comma cannot
// stand in a state list) and the summary record of the analysis file.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "model/Tables.h"

using DoubleTable2 = Table2<double>;
using IntegerTable2 = Table2<qint16>;
using TextTable2 = Table2<QString>;
using DoubleTable3 = Table3<double>;
using IntegerTable3 = Table3<qint16>;
using TextTable3 = Table3<QString>;
// One sample table per module slot 0 to 12.
using SlotTextTables = std::array<Table3<QString>, 13>;

using IntegerPair = std::array<qint16, 2>;
using LongPair = std::array<qint32, 2>;
using FlagPair = std::array<bool, 2>;
using TextPair = std::array<QString, 2>;
using DoubleTriple = std::array<double, 3>;   // indices 1 and 2
using TextTriple = std::array<QString, 3>;    // indices 1 and 2
using LongTriple = std::array<qint32, 3>;     // indices 1 and 2
using IntegerTriple = std::array<qint16, 3>;  // indices 1 and 2
using FlagTriple = std::array<bool, 3>;       // indices 1 and 2
using DoublePair = std::array<double, 2>;
// Per main-table row 0 to 12 (12 the total).
using RowDoubles = std::array<double, 13>;
using RowTexts = std::array<QString, 13>;
using RowIntegers = std::array<qint16, 13>;
using RowFlags = std::array<bool, 13>;
// Per module slot 0 to 13.
using SlotIntegers = std::array<qint16, 14>;
using SlotFlags = std::array<bool, 14>;
using SlotTexts = std::array<QString, 14>;
// Per environment parameter 1 to 10.
using EnvironmentTexts = std::array<QString, 11>;
using EnvironmentDoubles = std::array<double, 11>;
using EnvironmentIntegers = std::array<qint16, 11>;
using EnvironmentFlags = std::array<bool, 11>;
// Per correction role 1 (the measuring parameter's sample) and 2 (the
// subject parameter's), then per environment parameter 1 to 10.
using EnvironmentRoleDoubles = std::array<EnvironmentDoubles, 3>;
using EnvironmentRoleIntegers = std::array<EnvironmentIntegers, 3>;
using EnvironmentRoleFlags = std::array<EnvironmentFlags, 3>;
// Per data entry parameter 1 (measuring) and 2 (subject); index 0 unused.
using IntegerTriple = std::array<qint16, 3>;
using LongTriple = std::array<qint32, 3>;
using FlagTriple = std::array<bool, 3>;
// The saved inputs of the Type B degrees-of-freedom calculator, in the order
// the analysis file keeps them.
struct DofCalcSettings {
    double DeltaConfidence = 0.0;
    double DeltaLimits = 0.0;
    double SampleSize = 0.0;
    qint16 Method = 1;
    qint32 CountTotal = 0;
    qint32 CountWithin = 0;
    bool operator==(const DofCalcSettings&) const = default;
};
// Element 0 the subject parameter, 1 the measuring parameter.
using DofCalcSettingsPair = std::array<DofCalcSettings, 2>;

// Fixed arrays of the worksheets, indexed from 0 to N - 1.
template <int N>
using DoubleArray = std::array<double, N>;
template <int N>
using IntegerArray = std::array<qint16, N>;
template <int N>
using LongArray = std::array<qint32, N>;
template <int N>
using TextArray = std::array<QString, N>;
using LongTable2 = Table2<qint32>;
// One element per root variable row, from 0.
using DoubleList = QList<double>;
using IntegerList = QList<qint16>;
using LongList = QList<qint32>;
using FlagList = QList<bool>;
// Histogram bars, columns 1 to the count; element 0 unused.
using SingleList = QList<float>;
using LibraryDataLists = std::array<QStringList, 10>;

// The fifteen texts of the summary block, in their order.
struct AnalysisSummaryRecord {
    QString Manufacturer;
    QString Model;
    QString ParameterName;
    QString Qualifier1;
    QString Qualifier2;
    QString MeasurementArea;
    QString NominalValue;
    QString NominalUnits;
    QString OffsetUnits;
    QString MeanValue;
    QString UncertaintyType;
    QString StdUncertainty;
    QString ConfidenceLevel;
    QString ErrorLimits;
    QString DegreesOfFreedom;
    bool operator==(const AnalysisSummaryRecord&) const = default;
};

// The bias solver's results that the distribution plots need, kept per
// parameter (the side flags, then the distribution's five values).
struct BiasSolverResults {
    bool OriginBelow = false;  // the distribution extends upward from its origin
    bool OriginAbove = false;  // ... downward
    double LognormalShape = 0.0;
    double LognormalSdFactor = 0.0;  // sqrt |w (w - 1)|, w = exp(s^2)
    double LognormalExpShape = 0.0;  // w
    double ExponentialLogTerm = 0.0;
    double ExponentialRate = 0.0;
    bool DistributionComputed = false;
    bool operator==(const BiasSolverResults&) const = default;
};

// What the total row ("Process Uncertainty", row 13) of the main screen's
// error-source table shows after the combined uncertainty was computed: the
// texts of its standard-uncertainty, error-limits and degrees-of-freedom
// cells, the font of the last (the infinity sign is shown in the symbol font)
// and the two captions of the SMPC estimated value. The main screen renders
// it and keeps what it shows for the hand-off file and the SMPC window;
// `written` is clear while the Pareto plot asks for the totals.
struct TotalRowCells {
    bool written = false;
    // The correlations left no valid combined variance: u and the limits
    // show "not computed".
    bool invalidCorrelations = false;
    QString stdUncertaintyText;
    QString errorLimitsText;
    QString degreesOfFreedomText;
    QString degreesOfFreedomFont;
    bool smpcCaptionsWritten = false;
    QString computedMeanText;           // ComputedMeanBox
    QString computedMeanDeviationText;  // ComputedMeanDeviationBox
    bool operator==(const TotalRowCells&) const = default;
};
