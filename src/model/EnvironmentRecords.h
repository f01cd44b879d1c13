#pragma once
// The records of the ten environment parameters of the environmental-factors
// error source (row 10 of the main table). Slot k of the table holds
// parameter k (1 to 10); slot 0 is never used. Per-role values are indexed 1
// (the measuring parameter's sample) and 2 (the subject parameter's).
#include <QString>
#include <QtGlobal>
#include <array>

inline const QString kEnvironmentWorkupText =
    QStringLiteral("Compute the Uncertainty in the Environment Parameter Correction");

// One environment parameter; the initial values are those of an empty row.
struct EnvironmentParameter {
    // identification and units
    QString EnvParamName;
    QString EnvParamMeasurementArea;
    QString EnvParamReadingUnits;
    qint16 EnvParamReadingUnitsIndex = -1;
    QString EnvParamUnits;
    qint16 EnvParamOffsetUnitsIndex = -1;
    QString EnvParamLimitUnits;
    // specification of the limit
    double EnvParamReadingValue = 0.0;
    QString EnvParamReadingText;
    double EnvSpecFixed = 0.0;
    QString EnvSpecFixedText;
    double EnvSpecPctReading = 0.0;
    QString EnvSpecPctReadingText;
    double EnvSpecPctScale = 0.0;
    QString EnvSpecPctScaleText;
    double EnvSpecPctRange = 0.0;
    QString EnvSpecPctRangeText;
    QString EnvSpecRangeText;
    QString EnvSpecFullScaleText;
    double EnvParamLimit = 0.0;
    QString EnvParamLimitFormat = QStringLiteral("#,##0.000");
    double EnvParamStoredValue = 0.0;
    // uncertainty of the parameter
    double EnvParamConfidence = 0.0;  // percent; 0 not given
    QString EnvParamConfidenceFormat = QStringLiteral("#,##0.00");
    double EnvParamDegFreedom = 0.0;  // a sample size: degrees of freedom plus one
    QString EnvParamDegFreedomFormat = QStringLiteral("#,##0");
    double EnvParamCoefficient = 0.0;
    QString EnvParamCoefficientFormat = QStringLiteral("#,##0.000");
    double EnvParamStdUncertainty = 0.0;
    QString EnvParamStdUncertaintyFormat = QStringLiteral("#,##0.000");
    bool EnvParamRecompute = false;
    double EnvTypeBFlag = 0.0;  // -1.0 when the degrees of freedom came from the calculator
    double EnvDofCalcDeltaConfidence = 0.0;
    double EnvDofCalcDeltaLimits = 0.0;
    double EnvDofCalcSampleSize = 0.0;
    qint16 EnvDofCalcMethod = 1;
    double EnvDofCalcCountTotal = 0.0;
    double EnvDofCalcCountWithin = 0.0;
    double EnvCoverageFactor = 0.0;
    QString EnvCoverageFactorFormat;
    bool EnvCoverageFactorEntered = false;
    // correction work-up
    qint16 EnvParamOption = 0;
    QString EnvWorkupText = kEnvironmentWorkupText;
    double EnvReferenceValue = 0.0;
    QString EnvReferenceValueFormat = QStringLiteral("#,##0");
    double EnvEngineeringCoefficient = 0.0;
    QString EnvEngineeringCoefficientFormat = QStringLiteral("#,##0");
    double EnvCoefficientUnitsConversion = 1.0;
    QString EnvCoefficientUnitsConversionFormat = QStringLiteral("#,##0");
    double EnvSubjectValue = 0.0;
    QString EnvSubjectValueFormat;
    qint16 EnvSubjectValueSource = 0;
    // corrections of the measured samples, by role 1 and 2
    std::array<double, 3> EnvCorrectionValues{};
    std::array<bool, 3> EnvCorrectionOption{};
    std::array<bool, 3> EnvCorrectionApplied{};
    std::array<qint16, 3> EnvCorrectionDigits{};
    QString EnvParamComments;
    bool operator==(const EnvironmentParameter&) const = default;
};

// Parameters 1 to 10 at their own index.
using EnvironmentParameterTable = std::array<EnvironmentParameter, 11>;
