#pragma once
// The environment error source worksheet's computations, without its window:
// the +-limits of one environment parameter from its fixed and percentage
// terms with the units conversion, its standard uncertainty from the limits,
// the confidence or coverage factor and the sample size, the conversions
// between confidence and coverage factor, and the correction (or variation)
// work-up with the corrections applied to the measured samples. Entries come
// in as the texts the boxes show; results go out as the texts to show.
#include <QString>
#include <array>
#include <optional>
#include <type_traits>
#include <utility>

#include "model/EnvironmentParameters.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace environment {

// One environment parameter, every field of its slot (and of its two roles),
// taken out of the records so that a worksheet can edit it and write it back
// in one go.
struct ParameterCopy {
#define VM_COPY_SLOT(owner, name) \
    std::remove_cvref_t<decltype(std::declval<owner&>().name[0])> name{};
#define VM_COPY_ANALYSIS_SLOT(name) VM_COPY_SLOT(EnvironmentFactors, name)
#define VM_COPY_SESSION_SLOT(name) VM_COPY_SLOT(Session, name)
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_COPY_ANALYSIS_SLOT)
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_COPY_SESSION_SLOT)
#undef VM_COPY_SESSION_SLOT
#undef VM_COPY_ANALYSIS_SLOT
#undef VM_COPY_SLOT
    // Indexed by role: 1 the measuring, 2 the subject parameter's sample.
#define VM_COPY_ROLES(name) \
    std::array<std::remove_cvref_t<decltype(std::declval<EnvironmentFactors&>().name[0][0])>, 3> \
        name{};
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_COPY_ROLES)
#undef VM_COPY_ROLES
};

ParameterCopy takeParameter(const EnvironmentFactors& environment, const SessionSlots& sessionSlots,
                            int k);
void storeParameter(EnvironmentFactors& environment, const SessionSlots& sessionSlots,
                    const ParameterCopy& p, int k);

inline const QString kPpm = QStringLiteral("ppm");
// The display format of a coefficient too small for decimals.
inline const QString kSmallCoefficientFormat = QStringLiteral("#.##0E-##");
// A value in kSmallCoefficientFormat as the box shows it.
QString smallCoefficientText(double value);

// A units ratio that can divide: finite and above 0.
bool usableUnitRatio(double ratio);

// What the limits are computed from.
struct LimitEntries {
    bool areaEmpty = true;           // no measurement area (or "None")
    QString readingUnit, toleranceUnit;
    double readingRatio = 1.0;       // the units' ratios to the area's base unit
    double toleranceRatio = 1.0;
    double storedReading = 0.0;      // EnvParamReadingValue of the parameter
    // The texts of the reading, fixed, percentage, full scale and range boxes.
    QString reading, fixed, pctReading, pctScale, pctRange, fullScale, range;
    // The fixed part in reading units where the fixed box shows a limit
    // rounded (a row's limit taken as the fixed part): the value, not the text.
    std::optional<double> fixedInReadingUnits;
};

struct ToleranceLimits {
    double divisor = 1.0;  // tolerance units per reading unit
    double limit = 0.0;    // in reading units
    QString format;        // LimitFormat
    QString text;          // the limit in its format
};

// The divisor a that turns the fixed part into reading units: 1 without an
// area or for a reading unit "ppm"; the ratio of the two units; for a
// tolerance unit "ppm" 1e6 / |stored reading| (1 for a reading of 0). A
// ratio that cannot divide gives 1.
double toleranceDivisor(const LimitEntries& e);
// L = fixed / a + |R| %reading / 100 + %scale scale / 100 + %range range / 100,
// with as many decimals as the fixed part (shifted by the decades of a) or
// the reading and the percentages need.
ToleranceLimits computeToleranceLimits(const LimitEntries& e);

// The degrees of freedom that the sample-size box stands for, and the sample
// size (degrees of freedom plus one) it stands for.
double degreesOfFreedomOfBox(const QString& text, bool degreesOfFreedomShown);
double sampleSizeOfBox(const QString& text, bool degreesOfFreedomShown);
// What the sample-size box shows for what was typed: the infinity sign for 0
// or less and for 5000 or more, else nothing (the typing stays).
bool sampleSizeBoxIsInfinite(const QString& text);

// The coverage factor text for the confidence text, and the reverse; the
// degrees of freedom are those of the sample-size box (0 or less infinite).
// A 100 % confidence with finite degrees of freedom is told by the
// distributions layer and gives 0.
// errorFlag tells a failed quantile.
QString coverageFromConfidence(bool& errorFlag, const QString& confidence, double dof);
QString confidenceFromCoverage(const QString& coverage, double dof);

// The standard uncertainty of +-limit: 0 without a confidence; limit / k when
// the coverage factor was entered last; |limit| / sqrt 3 at 100 %; else
// |limit| / k' with k' from Student's t for a sample size between 1 and 5000
// (exclusive), from the normal distribution otherwise.
double standardUncertainty(double limit, double confidence, double coverage,
                           bool coverageEnteredLast, double sampleSize);

// How a role's correction is applied.
struct ApplyChoice {
    bool applied = false;
    bool add = false;
    bool subtract = false;
};
// The signed correction for one role's sample: 0 when not applied, x with
// "Add", -x with "Subtract", the previous value when neither is chosen.
double appliedCorrection(double x, const ApplyChoice& choice, double previous);

struct WorkupEntries {
    QString limit;                    // the limits panel
    // The limit the panel shows rounded; the panel's text when not given.
    std::optional<double> limitValue;
    std::array<QString, 11> box;      // the texts of the work-up boxes 0 to 10
    double toleranceUnitFactor = 1.0; // F; 0 counts as 1
    bool coverageEnteredLast = false;
    bool degreesOfFreedomShown = true;
    // Role 2 (subject) is the first apply panel, role 1 (measuring) the second.
    std::array<ApplyChoice, 3> apply{};
    std::array<double, 3> previousApplied{};
    // The interaction coefficient F K of the parameter's row, standing in for
    // E V S while these give 0 (a row typed into the table whose subject value
    // is 0); 0 for none.
    double keptCoefficient = 0.0;
};

struct WorkupResults {
    QString correction;             // the correction panel: K D, or K L
    QString coefficient;            // box 9: F K, empty when K is 0
    QString uncertainty;            // box 8: u
    QString correctionUncertainty;  // box 6: |K| u F, empty unless u > 0 and K is not 0
    std::array<double, 3> applied{};
    double K = 0.0, u = 0.0;
};
WorkupResults computeCorrectionUncertainty(const WorkupEntries& e);

// F with 0 counted as 1.
double usableToleranceUnitFactor(double factor);

// What the subject parameter value of source 1 is read from.
struct SubjectValueSources {
    const MainTable& mainTable;
    const ParameterRecord& subjectParameter;
    const RandomSamples& samples;
    // The user-defined computation's result.
    const double& computedValue;
    // The SMPC estimate.
    const double& estimatedValue;
};
SubjectValueSources subjectValueSourcesOf(const Analysis& analysis, const Session& session);

// The subject parameter value of source 1: the sample or estimated value that
// MeanOption names, and the format it is shown with.
QString sampleSubjectValueText(const SubjectValueSources& from);

// The captions that the two modes give the window.
struct ModeLabels {
    QString toleranceUnits;       // Lbl(4)
    QString dataHeader;           // pnl_TolHeader(0)
    QString deviation;            // Lbl_Deviation
    QString limits;               // Lbl_ComputedOffset
    QString reading;              // Lbl(5)
    QString pctReading;           // Lbl(1)
    QString confidence;           // Lbl(6)
    QString workupHeader;         // pnl_CorrHeader(0)
    QString workupSubHeader;      // pnl_CorrHeader(1)
    QString correction;           // Lbl_CorrectionLabel
    QString coefficient;          // Lbl(8)
    QString correctionUncertainty;  // Lbl(9)
    QString uncertainty;          // Lbl(10)
    bool referenceShown = true;   // the reference value and the apply panels
};
ModeLabels modeLabels(bool variation, const QString& readingUnits, const QString& subjectUnits,
                      double screenScaleX);

}  // namespace environment
