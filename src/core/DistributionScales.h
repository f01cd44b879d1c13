#pragma once
// Scales of error distributions whose centre is offset from the middle of the
// tolerance limits, for the plots and the bias solver, and the test-process
// statistics of the error plot.
//
// Limits are offsets from nominal: U the upper limit, dL the distance of the
// lower limit below nominal; b the centre as an offset from nominal; d1 = b +
// dL and d2 = U - b the distances from the centre to the limits; P the
// in-tolerance probability as a fraction; tails in percent. No routine here
// shows a message.

#include <QString>
#include <cstdint>

#include "core/SearchResult.h"
#include "model/analysis/StateGroups.h"

struct BiasGrowth;
struct MainTable;
struct ParameterRecord;

// What the test-process statistics read and write: the main table, the
// subject parameter (whose tolerance-unit factor of 0 becomes 1), the plot's
// degrees of freedom and the session's bias and test-process uncertainties.
struct TestProcessParts {
    MainTable& mainTable;
    ParameterRecord& subject;
    BiasGrowth& bias;
    double& subjectBiasStdUncertainty;
    double& measuringBiasStdUncertainty;
    double& testProcessStdUncertainty;
};
TestProcessParts testProcessPartsOf(Analysis& analysis, Session& session);

// The test-process standard uncertainty and limits from the main table's bias
// rows and totals; false (limits left as they were) when the total confidence
// is 0 or has no normal coverage factor (100 % or more).
[[nodiscard]] bool PlotStatistics(const TestProcessParts& parts);
[[nodiscard]] bool PlotStatistics(Analysis& analysis, Session& session);

// Half-width a and centre b of the quadratic distribution that leaves the two
// tail percentages beyond the limits; both 0 for a tail of 50 % or more.
void QuadraticFromTails(double dL, double U, double tailL, double tailU, double& a, double& b);
// The lower tail pL (fraction) of the normal distribution centred at b that
// holds P within the limits; 0 and failed on failure; pL as passed when both
// limits are 0.
SearchResult NormalTailSplit(double b, double dL, double U, double P, double pL);
// x = pi/a of the cosine distribution that holds P between the limits; 0 and
// failed on failure.
SearchResult CosineOffsetScale(double d1, double d2, double P);
// Widens [x1, x2] until the cosine equation changes sign; failed = -1 when it
// cannot (else left as it was).
void CosineScaleBracket(double P, double& x1, double& x2, double d1, double d2,
                        std::int16_t& failed);
// x = 1/a of the U-shaped distribution that holds P between the limits; 0 and
// failed when there is none.
SearchResult UShapedOffsetScale(double d1, double d2, double P);
// The start bracket of the U-shaped equation, widened until it changes sign.
void UShapedScaleBracket(double P, double& x1, double& x2, double d1, double d2,
                         std::int16_t& failed);
// Half-width of the quadratic distribution centred at b that holds P on the
// inner side of one limit: side "Upper" (limit = U) or "Lower" (limit = dL);
// 0 for another side.
double QuadraticSingleSidedHalfWidth(double limit, double b, double P, const QString& side);
// Half-width of the U-shaped distribution centred at nominal that holds P
// between the limits; 0 and failed on failure.
SearchResult UShapedCentredHalfWidth(double dL, double U, double P);
