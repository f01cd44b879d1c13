#pragma once
// Degrees of freedom of a Type B estimate from what the analyst knows of it:
// a percentage of values within limits (with its uncertainty, or as a range),
// or a count out of a sample, and the uncertainty of the limits. The
// calculator window reads its boxes as texts, hands them here with the
// session's exchange block (the DofCalc* values) and shows what comes back.
//
// The four ways of stating the evidence are the window's four tabs; a
// method's code and its tab differ: tab 0 method 1 (percent of values), tab 1
// method 4 (percent range), tab 2 method 2 (x out of n), tab 3 method 3
// (percent of n cases).
#include <QString>
#include <optional>
#include <type_traits>

#include "model/AnalysisTypes.h"
#include "model/analysis/Session.h"
#include "platform/Refusal.h"

// The calculator's exchange block of the session (the DofCalc* values): what
// a caller hands the calculator and takes back. DofCalcBlock edits them,
// DofCalcReading only reads them.
template <bool ReadOnly>
struct DofCalcValuesOf {
    template <class T>
    using Ref = std::conditional_t<ReadOnly, const T&, T&>;
    Ref<QString> limitText;            // DofCalcLimitText
    Ref<QString> units;                // DofCalcUnits
    Ref<double> equivalentSampleSize;  // DofCalcEquivalentSampleSize
    Ref<double> confidence;            // DofCalcConfidence
    Ref<QString> confidenceFormat;     // DofCalcConfidenceFormat
    Ref<double> deltaConfidence;       // DofCalcDeltaConfidence
    Ref<double> deltaLimits;           // DofCalcDeltaLimits
    Ref<double> sampleSize;            // DofCalcSampleSize
    Ref<qint32> countTotal;            // DofCalcCountTotal
    Ref<qint32> countWithin;           // DofCalcCountWithin
    Ref<qint16> method;                // DofCalcMethod
};
using DofCalcBlock = DofCalcValuesOf<false>;
using DofCalcReading = DofCalcValuesOf<true>;
DofCalcBlock dofCalcBlockOf(Session& session);
DofCalcReading dofCalcBlockOf(const Session& session);
DofCalcReading readingOf(const DofCalcBlock& block);

int dofMethodOfTab(int tab);
// The tab a stored method opens on; tab 1 for none (0) or an unknown code.
int dofTabOfMethod(int method);

// The texts of one tab's boxes. Tabs 0, 1 and 3 fill conf (tab 1: the lower
// percentage); tabs 0 and 1 deltaConf (tab 1: the upper percentage); tab 2
// within (x); tabs 2 and 3 total (n).
struct DofTabEntries {
    QString conf = {};
    QString deltaConf = {};
    QString limits = {};
    QString deltaLimits = {};
    QString within = {};
    QString total = {};
};

// Which box of a tab an entry was refused in.
enum class DofBox { Conf, DeltaConf, Limits, DeltaLimits, Within, Total };

struct DofResult {
    enum class Kind { Empty, Infinite, Finite } kind = Kind::Empty;
    double nu = 0.0;  // Finite only; may lie below 1 for the weakest evidence
    bool operator==(const DofResult&) const = default;
};

struct DofComputation {
    // Nothing when an entry was refused: the result shown stays as it was.
    std::optional<DofResult> result;
    std::optional<Refusal> refusal;
    DofBox refusedBox = DofBox::Conf;
};

// The shared core: p the fraction within the limits (0 < p < 1), V the
// variance term of p (e² for a stated uncertainty e, p(1 - p)/n for a
// count), K pi or 3 pi with it, L the limit and dL its uncertainty.
// Infinite when the evidence carries no uncertainty at all.
DofResult typeBDegreesOfFreedom(double p, double V, double K, double L, double dL);

// Validates and computes the active tab, as every accepted edit does; writes
// the working values of the block as it goes.
DofComputation ComputeDegreesOfFreedom(const DofCalcBlock& block, int tab,
                                       const DofTabEntries& entries);

// The result as the window shows it: ν as a whole number with thousands
// separators (at least 1: below one degree of freedom is still finite), the
// infinity sign, or nothing.
QString dofResultCaption(const DofResult& result);
// Degrees of freedom plus one as the shown whole number gives them; 0 for
// the infinity sign or an empty result.
double committedEquivalentSampleSize(const DofResult& result);

// OK's store of the active tab's boxes into the block (method, percentage
// and its format, uncertainties, counts and the limit text).
void commitDofTab(const DofCalcBlock& block, int tab, const DofTabEntries& entries);

// The percentage of tab 3 moved to the nearest one that x out of n values can
// give (20 values: 93 % becomes 95 %), shown in the typed text's format;
// nothing when no n is known yet.
std::optional<QString> snappedCasesPercentage(const DofCalcBlock& block, const QString& typed);

// What the window's boxes show when it opens, from the block; loading may set
// the block's percentage (a stored count of method 3).
struct DofLoadedTexts {
    int tab = 1;
    QString conf[4];       // ConfBox(i); index 2 unused
    QString deltaConf[2];  // DeltaConfBox(0) and (1)
    QString limits;        // every LimitsBox
    QString deltaLimits;   // every DeltaLimitsBox
    QString within;        // xBox
    QString total[2];      // nBox(2) and nBox(3)
};
DofLoadedTexts dofLoadedTexts(const DofCalcBlock& block);

// What a worksheet hands the calculator and takes back after OK: the limits
// and their units, the equivalent sample size (stored plus one, 0 infinite),
// the confidence, the calculator's settings, and the resolution part of a
// caller that has one.
struct DofCalcExchange {
    QString limitText;
    QString units;
    double equivalentSampleSize = 0.0;
    double confidence = 0.0;
    DofCalcSettings settings;
    QString limitsPartText;
    // The confidence's display format, for a caller that keeps one; without
    // it the calculator's own stays.
    std::optional<QString> confidenceFormat;
    // The block's two uncertainties cleared once taken, for a caller that
    // keeps them in its own settings only.
    bool clearsUncertainties = false;
};
// The exchange written into the calculator's block of the session, and what
// the calculator returned read back from it (the limits, the equivalent
// sample size, the confidence and the settings).
void putDofCalcExchange(const DofCalcBlock& block, const DofCalcExchange& x);
void takeDofCalcExchange(const DofCalcReading& block, DofCalcExchange& x);

// The block's values that tell whether an opening changed anything.
struct DofValues {
    double deltaLimits = 0.0;
    double confidence = 0.0;
    QString confidenceFormat;
    double deltaConfidence = 0.0;
    int method = 0;
    qint32 countTotal = 0;
    qint32 countWithin = 0;
};
DofValues dofValuesOf(const DofCalcReading& block);
// Differences below 1e-10 in the limits' uncertainty and below 1e-8 in the
// percentages do not count.
bool dofValuesDiffer(const DofValues& a, const DofValues& b);

// The limit part of a limits box's text: up to its first blank.
QString dofLimitText(const QString& boxText);
