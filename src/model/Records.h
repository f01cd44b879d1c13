#pragma once
#include <cmath>
#include <cstdint>
// The records of the two parameters of an analysis: the instrument item that
// carries a parameter and the specification of the parameter. The transfer
// copy, the template copy, the two parameter stores and the backups all use
// these types; the fields that only some copies use come after the record's
// own fields, so that copying the record (the base part) leaves them alone.
#include <QString>
#include <QtGlobal>
#include <array>

#include "platform/Variant.h"

// The fields of an instrument item, in their declared order.
// A recall interval that the analysis file can hold: a long integer once
// rounded. Refused where it enters, so that no save fails over it later.
inline bool recallIntervalFits(double v) {
    return std::isfinite(v) && v >= double(INT32_MIN) && v <= double(INT32_MAX);
}
inline constexpr const char* kRecallIntervalOutOfRange = "The recall interval is out of range.";

struct ItemRecordFields {
    qint32 ItemIndex = -1;  // -1: no database item
    QString Manufacturer;
    QString ModelNumber;
    QString Option;
    QString Description;
    QString SerialNumber;
    QString ControlNumber;
    QString ClassDescription;
    QString ClassCode;
    QString PidNumber;
    QString Location;
    QString Building;
    QString Room;
    QString Department;
    QString DeptNumber;
    QString User;
    QString SystemName;
    // A whole number in the transfer copy (it travels as a 32-bit integer);
    // the template copy and the stores keep it as entered.
    double RecallInterval = 0.0;
    QString RecallIntervalUnits;
    bool ReferenceStandard = false;
    bool BiasDataMode = false;
    Variant User1 = NullValue{};
    Variant User2 = NullValue{};
    Variant User3 = NullValue{};
    Variant User4 = NullValue{};
    Variant RevisionDate = qint16{0};
    bool operator==(const ItemRecordFields&) const = default;
};

struct ItemRecord : ItemRecordFields {
    // Template copy: the display format of the recall interval.
    QString RecallIntervalFormat;
    bool operator==(const ItemRecord&) const = default;
};

// The fields of a parameter specification, in their declared order.
struct ParameterRecordFields {
    qint32 ParameterIndex = -1;
    qint32 ItemIndex = -1;
    QString ParameterName;
    QString Qualifier1;
    QString Qualifier2;
    QString MeasurementArea;
    double NominalValue = 0.0;
    QString NominalUnits;
    qint32 NominalUnitsIndex = -1;
    QString NominalValueFormat = QStringLiteral("#,##0");
    bool SpecFromDatabase = false;
    QString OffsetUnits;
    qint32 DisplayUnitOption = 0;
    bool TolDisplay = false;
    double ToleranceUnitFactor = 0.0;  // tolerance units per nominal unit; 0 reads as 1
    double UnitsDigits = 0.0;          // a whole number
    QString ToleranceCategory = QStringLiteral("Two-Sided");
    qint16 SpecOption = 0;
    bool SymmetricSpecs = false;
    double PctInTolerance = 0.0;
    QString PctInToleranceFormat = QStringLiteral("##0.00");
    // Set while the % in-tolerance governs and the two tails are split from it
    // (what the bias computation calls "% in-tolerance entered"); clear once a tail was typed.
    bool PctInTailEntered = true;
    std::array<double, 2> PctInTail{};  // lower, upper tail
    std::array<QString, 2> PctInTailFormat{QStringLiteral("#,##0"), QStringLiteral("#,##0")};
    double LowerFixedOffset = 0.0;
    QString LowerFixedOffsetFormat = QStringLiteral("#,##0");
    double UpperFixedOffset = 0.0;
    QString UpperFixedOffsetFormat = QStringLiteral("#,##0");
    double LowerRangeLimit = 0.0;
    double UpperRangeLimit = 0.0;
    QString RangeLimitFormat = QStringLiteral("#,##0");
    double FullScale = 0.0;
    QString FullScaleFormat = QStringLiteral("#,##0");
    QString PctOfReadingUnits;
    double LowerPctOfReading = 0.0;
    QString LowerPctOfReadingFormat = QStringLiteral("#,##0");
    double UpperPctOfReading = 0.0;
    QString UpperPctOfReadingFormat = QStringLiteral("#,##0");
    QString PctOfRangeUnits;
    double LowerPctOfRange = 0.0;
    QString LowerPctOfRangeFormat = QStringLiteral("#,##0");
    double UpperPctOfRange = 0.0;
    QString UpperPctOfRangeFormat = QStringLiteral("#,##0");
    QString PctOfScaleUnits;
    double LowerPctOfScale = 0.0;
    QString LowerPctOfScaleFormat = QStringLiteral("#,##0");
    double UpperPctOfScale = 0.0;
    QString UpperPctOfScaleFormat = QStringLiteral("#,##0");
    double UpperToleranceOffset = 0.0;
    QString UpperLimitFormat = QStringLiteral("#,##0");
    double LowerToleranceOffset = 0.0;
    QString LowerLimitFormat = QStringLiteral("#,##0");
    double PhysicalLimit = 0.0;
    QString PhysicalLimitFormat = QStringLiteral("#,##0");
    bool PhysicalLimitEntered = false;
    qint16 ResolutionType = 0;
    double ResolutionIncrement = 0.0;
    QString ResolutionIncrementFormat = QStringLiteral("##0");
    bool ResolutionIncrementEntered = false;
    double ResolutionLimit = 0.0;
    qint16 ResolutionDigits = 0;
    double ResolutionConfidence = 0.0;
    bool ResolutionDefined = false;
    qint16 ResolutionUnitsIndex = 1;
    qint16 ResolutionFlag = 0;  // digital model: 0 round-off, 1 truncation
    // Kept while the program runs only: the analysis file has no place for them.
    QString ResolutionLimitFormat;
    bool ResolutionLimitsEntered = false;
    double TestMultiplier = 1.0;
    QString TestMultiplierFormat;
    double AdjMultiplier = 1.0;
    QString AdjMultiplierFormat;
    double SigMultiplier = 1.0;
    QString SigMultiplierFormat;
    QString PrecisionColumn;
    double CalInterval = 0.0;
    QString CalIntervalFormat = QStringLiteral("#,##0");
    QString IntervalUnits;
    QString ReliabilityModel;
    qint16 ReliabilityModelIndex = 0;
    double ReliabilityA = 0.0;
    double ReliabilityB = 0.0;
    double ReliabilityC = 0.0;
    double EOP = 0.0;
    QString EOPFormat = QStringLiteral("#,##0");
    double AOP = 0.0;
    QString AOPFormat = QStringLiteral("#,##0");
    double BOP = 0.0;
    QString BOPFormat = QStringLiteral("#,##0");
    bool BiasDataMode = false;
    bool BiasDataOption = false;
    double CoverageFactor = 0.0;
    QString CoverageFactorFormat = QStringLiteral("#,##0.00");
    bool CoverageFactorEntered = false;
    double BiasUncertainty = 0.0;
    QString BiasUncertaintyFormat = QStringLiteral("#,##0.000");
    double SampleSize = 0.0;
    double ConfidenceLevel = 0.0;
    QString ConfidenceLevelFormat = QStringLiteral("#,##0.00");
    double BiasOffset = 0.0;
    QString BiasOffsetFormat = QStringLiteral("#,##0.000");
    bool IncludeBias = false;
    double ErrorLimits = 0.0;
    QString ErrorLimitsFormat = QStringLiteral("#,##0.000");
    bool StdUncertaintyEntered = false;
    QString AnalysisCategory;
    QString Distribution;
    QString LimitDistribution;
    Variant User1 = NullValue{};
    Variant User2 = NullValue{};
    Variant User3 = NullValue{};
    Variant User4 = NullValue{};
    DateValue RevisionDate;
    bool operator==(const ParameterRecordFields&) const = default;
};

// A parameter as the stores and the template copy keep it.
struct ParameterRecord : ParameterRecordFields {
    // Sidedness of the tolerance: exactly one is set in the template copy.
    bool TwoSided = false;
    bool SingleSidedUpper = false;
    bool SingleSidedLower = false;
    // Derived specification limits in nominal units.
    double UpperLimit = 0.0;
    double LowerLimit = 0.0;
    QString SampleSizeFormat;
    // Template copy: the digit offset as a 16-bit count, the coefficients
    // a, b, c at 1 to 3.
    qint16 UnitDigitOffset = 0;
    std::array<double, 4> ReliabilityCoefficients{};
    // Bias reference: "EOP", "AOP", "User" or empty, and the time for "User".
    QString ReliabilityPoint;
    double BiasCalcTime = 0.0;
    double BiasCalcTimeShown = 0.0;
    QString BiasCalcTimeFormat;
    QString BiasCalcTimeUnits;
    // Carried from a Brevant hand-off file to the link data file, nothing more.
    qint16 LinkSpecFlag = 0;
    bool operator==(const ParameterRecord&) const = default;
};

// The parameter backup: the whole record as it was before an edit,
// followed by the per-kind include-bias flag and bias sign.
struct ParameterRecordBackupType : ParameterRecordFields {
    qint16 BiasSign = 0;
    bool operator==(const ParameterRecordBackupType&) const = default;
};

// An item record of zeros, empty texts and empty variants: the backup before
// the first backup is made.
inline ItemRecord zeroItemRecord() {
    ItemRecord r;
    r.ItemIndex = 0;
    r.User1 = r.User2 = r.User3 = r.User4 = r.RevisionDate = std::monostate{};
    return r;
}

// The same for the parameter backup.
inline ParameterRecordBackupType zeroParameterBackup() {
    ParameterRecordBackupType r;
    r.ParameterIndex = r.ItemIndex = r.NominalUnitsIndex = 0;
    for (QString* s : {&r.NominalValueFormat,
                       &r.ToleranceCategory,
                       &r.PctInToleranceFormat,
                       &r.PctInTailFormat[0],
                       &r.PctInTailFormat[1],
                       &r.LowerFixedOffsetFormat,
                       &r.UpperFixedOffsetFormat,
                       &r.RangeLimitFormat,
                       &r.FullScaleFormat,
                       &r.LowerPctOfReadingFormat,
                       &r.UpperPctOfReadingFormat,
                       &r.LowerPctOfRangeFormat,
                       &r.UpperPctOfRangeFormat,
                       &r.LowerPctOfScaleFormat,
                       &r.UpperPctOfScaleFormat,
                       &r.UpperLimitFormat,
                       &r.LowerLimitFormat,
                       &r.PhysicalLimitFormat,
                       &r.ResolutionIncrementFormat,
                       &r.CalIntervalFormat,
                       &r.EOPFormat,
                       &r.AOPFormat,
                       &r.BOPFormat,
                       &r.CoverageFactorFormat,
                       &r.BiasUncertaintyFormat,
                       &r.ConfidenceLevelFormat,
                       &r.BiasOffsetFormat,
                       &r.ErrorLimitsFormat}) {
        s->clear();
    }
    r.PctInTailEntered = false;
    r.ResolutionUnitsIndex = 0;
    r.TestMultiplier = r.AdjMultiplier = r.SigMultiplier = 0.0;
    r.User1 = r.User2 = r.User3 = r.User4 = std::monostate{};
    return r;
}
