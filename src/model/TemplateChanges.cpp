#include "model/TemplateChanges.h"

#include <cmath>

#include "model/RecordProcedures.h"
#include "model/State.h"

namespace {

// The difference rounded to `decimals` places, halves to even, is 0.
bool within(double a, double b, int decimals) {
    return std::nearbyint((a - b) * std::pow(10.0, decimals)) == 0.0;
}

std::optional<double> numberOf(const Variant& v) {
    if (const auto* x = std::get_if<qint16>(&v))
        return *x;
    if (const auto* x = std::get_if<qint32>(&v))
        return *x;
    if (const auto* x = std::get_if<float>(&v))
        return *x;
    if (const auto* x = std::get_if<double>(&v))
        return *x;
    if (const auto* x = std::get_if<bool>(&v))
        return *x ? -1.0 : 0.0;
    return std::nullopt;
}

// Compared by value; a null on either side is no difference, and an empty
// value equals an empty text.
bool variantsEqual(const Variant& a, const Variant& b) {
    if (isNullVariant(a) || isNullVariant(b))
        return true;
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (x && y)
        return *x == *y;
    auto text = [](const Variant& v) -> std::optional<QString> {
        if (isEmptyVariant(v))
            return QString();
        if (const auto* s = std::get_if<QString>(&v))
            return *s;
        return std::nullopt;
    };
    const auto s = text(a);
    const auto t = text(b);
    if (s && t)
        return *s == *t;
    return a == b;
}

// The day that a revision date names; anything that is not a date is the
// zero date.
QDate dayOf(const Variant& v) {
    if (const auto* d = std::get_if<DateValue>(&v))
        return d->date;
    if (const auto* s = std::get_if<QString>(&v)) {
        const QDate d = QDate::fromString(s->trimmed().left(10), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return DateValue{}.date;
}

struct Comparison {
    bool differs = false;
    template <class T>
    void same(const T& a, const T& b) {
        if (!(a == b))
            differs = true;
    }
    void near(double a, double b, int decimals) {
        if (!within(a, b, decimals))
            differs = true;
    }
    void variant(const Variant& a, const Variant& b) {
        if (!variantsEqual(a, b))
            differs = true;
    }
};

}  // namespace

void CompareTemplateWithBackup() {
    GetTemplateUnitID();
    GetTemplateParameter();
    Comparison c;
    const ItemRecordFields& i = TransferItem;
    const ItemRecordFields& ib = ItemRecordBackup;
#define VM_SAME(f) c.same(i.f, ib.f);
    VM_SAME(Manufacturer)
    VM_SAME(ModelNumber) VM_SAME(Option) VM_SAME(Description) VM_SAME(SerialNumber)
        VM_SAME(ControlNumber) VM_SAME(ClassDescription) VM_SAME(ClassCode) VM_SAME(PidNumber)
            VM_SAME(Location) VM_SAME(Building) VM_SAME(Room) VM_SAME(Department)
                VM_SAME(DeptNumber) VM_SAME(User) VM_SAME(SystemName) VM_SAME(RecallIntervalUnits)
                    VM_SAME(RecallInterval) VM_SAME(ReferenceStandard) VM_SAME(BiasDataMode)
#undef VM_SAME
                        c.variant(i.User1, ib.User1);
    c.variant(i.User2, ib.User2);
    c.variant(i.User3, ib.User3);
    c.variant(i.User4, ib.User4);
    c.same(dayOf(i.RevisionDate), dayOf(ib.RevisionDate));

    const ParameterRecordFields& p = TransferParameter;
    const ParameterRecordFields& pb = ParameterRecordBackup;
#define VM_SAME(f) c.same(p.f, pb.f);
    // texts
    VM_SAME(ParameterName)
    VM_SAME(Qualifier1) VM_SAME(Qualifier2) VM_SAME(MeasurementArea) VM_SAME(NominalUnits)
        VM_SAME(NominalValueFormat) VM_SAME(OffsetUnits) VM_SAME(ToleranceCategory)
            VM_SAME(PctInToleranceFormat) VM_SAME(PctInTailFormat) VM_SAME(LowerFixedOffsetFormat)
                VM_SAME(UpperFixedOffsetFormat) VM_SAME(RangeLimitFormat) VM_SAME(FullScaleFormat)
                    VM_SAME(LowerPctOfReadingFormat) VM_SAME(UpperPctOfReadingFormat)
                        VM_SAME(LowerPctOfRangeFormat) VM_SAME(UpperPctOfRangeFormat) VM_SAME(
                            LowerPctOfScaleFormat) VM_SAME(UpperPctOfScaleFormat)
                            VM_SAME(PhysicalLimitFormat) VM_SAME(ResolutionIncrementFormat) VM_SAME(
                                PrecisionColumn) VM_SAME(CalIntervalFormat) VM_SAME(IntervalUnits)
                                VM_SAME(ReliabilityModel) VM_SAME(EOPFormat) VM_SAME(AOPFormat)
                                    VM_SAME(BOPFormat) VM_SAME(CoverageFactorFormat)
                                        VM_SAME(BiasUncertaintyFormat)
                                            VM_SAME(ConfidenceLevelFormat) VM_SAME(BiasOffsetFormat)
                                                VM_SAME(ErrorLimitsFormat) VM_SAME(AnalysisCategory)
                                                    VM_SAME(Distribution) VM_SAME(LimitDistribution)
        // integers and flags
        VM_SAME(NominalUnitsIndex) VM_SAME(SpecFromDatabase) VM_SAME(DisplayUnitOption)
            VM_SAME(SpecOption) VM_SAME(SymmetricSpecs) VM_SAME(PctInTailEntered)
                VM_SAME(PhysicalLimitEntered) VM_SAME(ResolutionType) VM_SAME(ResolutionDigits)
                    VM_SAME(ReliabilityModelIndex) VM_SAME(BiasDataMode)
                        VM_SAME(CoverageFactorEntered) VM_SAME(IncludeBias)
        // exact numbers
        VM_SAME(NominalValue) VM_SAME(UnitsDigits) VM_SAME(UpperRangeLimit)
            VM_SAME(ResolutionIncrement) VM_SAME(TestMultiplier) VM_SAME(AdjMultiplier) VM_SAME(
                SigMultiplier) VM_SAME(CalInterval) VM_SAME(SampleSize)
#undef VM_SAME
#define VM_NEAR(f, n) c.near(p.f, pb.f, n);
                VM_NEAR(PctInTail[0], 7) VM_NEAR(PctInTail[1], 7) VM_NEAR(PctInTolerance, 8)
                    VM_NEAR(LowerPctOfReading, 8) VM_NEAR(UpperPctOfReading, 8) VM_NEAR(
                        LowerPctOfRange, 8) VM_NEAR(UpperPctOfRange, 8) VM_NEAR(LowerPctOfScale, 8)
                        VM_NEAR(UpperPctOfScale, 8) VM_NEAR(EOP, 8) VM_NEAR(AOP, 8) VM_NEAR(BOP, 8)
                            VM_NEAR(ConfidenceLevel, 8) VM_NEAR(ToleranceUnitFactor, 10)
                                VM_NEAR(ResolutionConfidence, 10) VM_NEAR(ErrorLimits, 10)
                                    VM_NEAR(LowerFixedOffset, 12) VM_NEAR(UpperFixedOffset, 12)
                                        VM_NEAR(LowerRangeLimit, 12) VM_NEAR(FullScale, 12)
                                            VM_NEAR(PhysicalLimit, 12) VM_NEAR(ResolutionLimit, 12)
                                                VM_NEAR(ReliabilityA, 12) VM_NEAR(ReliabilityB, 12)
                                                    VM_NEAR(ReliabilityC, 12)
                                                        VM_NEAR(CoverageFactor, 12)
                                                            VM_NEAR(BiasUncertainty, 12)
                                                                VM_NEAR(BiasOffset, 12)
#undef VM_NEAR
                                                                    c.variant(p.User1, pb.User1);
    c.variant(p.User2, pb.User2);
    c.variant(p.User3, pb.User3);
    c.variant(p.User4, pb.User4);
    c.same(p.RevisionDate.date, pb.RevisionDate.date);
    if (c.differs)
        AnalysisChanged = true;
}

bool TemplateDiffersFromTransfer(int kindIndex) {
    Comparison c;
    const ItemRecordFields& i = TransferItem;
    const ItemRecord& ti = TemplateItem;
    const ParameterRecordFields& p = TransferParameter;
    const ParameterRecord& t = TemplateParameter;
#define VM_ITEM(f) c.same(i.f, ti.f);
    VM_ITEM(Manufacturer)
    VM_ITEM(ModelNumber) VM_ITEM(Option) VM_ITEM(Description) VM_ITEM(SerialNumber)
        VM_ITEM(ControlNumber) VM_ITEM(ClassDescription) VM_ITEM(ClassCode) VM_ITEM(PidNumber)
            VM_ITEM(Location) VM_ITEM(Building) VM_ITEM(Room) VM_ITEM(Department)
                VM_ITEM(DeptNumber) VM_ITEM(User) VM_ITEM(SystemName) VM_ITEM(RecallInterval)
                    VM_ITEM(RecallIntervalUnits) VM_ITEM(ReferenceStandard)
#undef VM_ITEM
                        c.same(i.BiasDataMode, t.BiasDataMode);
    c.variant(i.User1, ti.User1);
    c.variant(i.User2, ti.User2);
    c.variant(i.User3, ti.User3);
    c.variant(i.User4, ti.User4);
    c.same(p.MeasurementArea, MeasurementArea);
    c.same(p.UnitsDigits, static_cast<double>(t.UnitDigitOffset));
    c.same(p.IncludeBias, static_cast<bool>(ParameterIncludeBias[kindIndex == 0 ? 0 : 1]));
#define VM_PAR(f) c.same(p.f, t.f);
    VM_PAR(ParameterName)
    VM_PAR(Qualifier1) VM_PAR(Qualifier2) VM_PAR(NominalValue) VM_PAR(NominalUnits) VM_PAR(
        NominalValueFormat) VM_PAR(OffsetUnits) VM_PAR(DisplayUnitOption) VM_PAR(ToleranceUnitFactor)
        VM_PAR(ToleranceCategory) VM_PAR(SpecOption) VM_PAR(PctInTolerance) VM_PAR(
            PctInToleranceFormat) VM_PAR(PctInTailEntered) VM_PAR(PctInTail) VM_PAR(PctInTailFormat)
            VM_PAR(SymmetricSpecs) VM_PAR(LowerFixedOffset) VM_PAR(LowerFixedOffsetFormat) VM_PAR(
                UpperFixedOffset) VM_PAR(UpperFixedOffsetFormat) VM_PAR(LowerRangeLimit)
                VM_PAR(UpperRangeLimit) VM_PAR(RangeLimitFormat) VM_PAR(FullScale) VM_PAR(
                    FullScaleFormat) VM_PAR(LowerPctOfReading) VM_PAR(LowerPctOfReadingFormat)
                    VM_PAR(UpperPctOfReading) VM_PAR(UpperPctOfReadingFormat) VM_PAR(
                        LowerPctOfRange) VM_PAR(LowerPctOfRangeFormat) VM_PAR(UpperPctOfRange)
                        VM_PAR(UpperPctOfRangeFormat) VM_PAR(LowerPctOfScale) VM_PAR(
                            LowerPctOfScaleFormat) VM_PAR(UpperPctOfScale)
                            VM_PAR(UpperPctOfScaleFormat) VM_PAR(PhysicalLimit) VM_PAR(
                                PhysicalLimitFormat) VM_PAR(PhysicalLimitEntered) VM_PAR(ResolutionType)
                                VM_PAR(ResolutionIncrement) VM_PAR(ResolutionIncrementFormat) VM_PAR(
                                    ResolutionLimit) VM_PAR(ResolutionDigits)
                                    VM_PAR(ResolutionConfidence) VM_PAR(TestMultiplier) VM_PAR(
                                        AdjMultiplier) VM_PAR(SigMultiplier) VM_PAR(PrecisionColumn)
                                        VM_PAR(CalInterval) VM_PAR(CalIntervalFormat) VM_PAR(
                                            IntervalUnits) VM_PAR(ReliabilityModel)
                                            VM_PAR(ReliabilityModelIndex) VM_PAR(EOP) VM_PAR(
                                                EOPFormat) VM_PAR(AOP) VM_PAR(AOPFormat) VM_PAR(BOP)
                                                VM_PAR(BOPFormat) VM_PAR(BiasDataMode) VM_PAR(
                                                    CoverageFactor) VM_PAR(CoverageFactorFormat)
                                                    VM_PAR(CoverageFactorEntered) VM_PAR(
                                                        BiasUncertainty)
                                                        VM_PAR(BiasUncertaintyFormat) VM_PAR(
                                                            SampleSize) VM_PAR(ConfidenceLevel)
                                                            VM_PAR(ConfidenceLevelFormat) VM_PAR(
                                                                BiasOffset) VM_PAR(BiasOffsetFormat)
                                                                VM_PAR(ErrorLimits) VM_PAR(
                                                                    ErrorLimitsFormat)
                                                                    VM_PAR(AnalysisCategory)
                                                                        VM_PAR(Distribution) VM_PAR(
                                                                            LimitDistribution)
#undef VM_PAR
        // The template edits the coefficients at 1 to 3.
        c.same(p.ReliabilityA, t.ReliabilityCoefficients[1]);
    c.same(p.ReliabilityB, t.ReliabilityCoefficients[2]);
    c.same(p.ReliabilityC, t.ReliabilityCoefficients[3]);
    c.variant(p.User1, t.User1);
    c.variant(p.User2, t.User2);
    c.variant(p.User3, t.User3);
    c.variant(p.User4, t.User4);
    return c.differs;
}
