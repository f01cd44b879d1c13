/*
 * Decides, field by field, whether the item and parameter held in the template have changed
 * against one of two references. A Comparison gathers the verdict: the helpers feed it pairs of
 * fields, and one mismatch raises its flag for good. CompareTemplateWithBackup first copies the
 * template into the transfer records, then holds those against the backups, allowing for
 * floating-point noise. TemplateDiffersFromTransfer compares the template with the transfer
 * records exactly. Since the first overwrites what the second reads, the second has to be asked
 * beforehand while the last exchange with the store still matters.
 */
#include "model/TemplateChanges.h"

#include <cmath>

#include "model/RecordProcedures.h"
#include "model/State.h"

namespace {

// The difference rounded to `decimals` places, halves to even, is 0.
bool within(double a, double b, int decimals) {
    // The tolerance is half a unit in the last decimal kept, and it is absolute, not relative to
    // the size of a and b. With 7 decimals a difference of 4e-8 scales to 0.4 and rounds to 0,
    // while 6e-8 scales to 0.6 and rounds to 1. A NaN difference does not equal 0 and so counts as
    // a change.
    return std::nearbyint((a - b) * std::pow(10.0, decimals)) == 0.0;
}

// Brings the numeric alternatives to double, so that the same number held in different types
// compares equal. True becomes -1, so a flag equals an integer -1 and not 1. Any other alternative
// gives nothing, even a text made of digits.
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
    // Null has to be settled first: it matches whatever stands on the other side, so a field that
    // goes from null to a text does not count as changed.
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
    // Left for dates and for mixed kinds. Variants holding different alternatives are unequal, so
    // the number 5 and the text 5 differ, as do 0 and an empty value.
    return a == b;
}

// The day that a revision date names; anything that is not a date is the
// zero date.
QDate dayOf(const Variant& v) {
    if (const auto* d = std::get_if<DateValue>(&v))
        return d->date;
    if (const auto* s = std::get_if<QString>(&v)) {
        // Ten characters hold an ISO year, month and day, so a time of day behind them is dropped.
        // Text that does not parse falls through to the zero date: two unreadable texts are equal,
        // and a null differs from a real date, unlike in variantsEqual.
        const QDate d = QDate::fromString(s->trimmed().left(10), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return DateValue{}.date;
}

// The checks can raise the flag but not lower it, so their order does not matter and one object
// serves a whole pair of records. `same` takes both values as one type T, so arguments of
// different types need a cast at the call.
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

using I = ItemRecordFields;
using P = ParameterRecordFields;

// The same fields of two records compared by value.
template <class R, class... M>
void sameFields(Comparison& c, const R& a, const R& b, M... members) {
    (c.same(a.*members, b.*members), ...);
}

template <class... M>
void nearFields(Comparison& c, const P& a, const P& b, int decimals, M... members) {
    (c.near(a.*members, b.*members, decimals), ...);
}

// The user fields are variants and go through variantsEqual, so a null on one side hides a
// difference that sameFields would report.
void userFields(Comparison& c, const auto& a, const auto& b) {
    c.variant(a.User1, b.User1);
    c.variant(a.User2, b.User2);
    c.variant(a.User3, b.User3);
    c.variant(a.User4, b.User4);
}

}  // namespace

void CompareTemplateWithBackup(Analysis& analysis, Session& session) {
    CompareTemplateWithBackup(analysis.records, recordCopiesOf(session), session.AnalysisChanged);
}

void CompareTemplateWithBackup(const ParameterRecords& records, const RecordCopies& copies,
                               bool& analysisChanged) {
    // Both calls bring the transfer records up to date with the template and have to run before
    // the comparison; otherwise the values of the last exchange would be held against the backups.
    GetTemplateUnitID(copies);
    GetTemplateParameter(records, copies);
    Comparison c;
    const I& i = copies.transferItem;
    const I& ib = copies.itemBackup;
    sameFields(c, i, ib, &I::Manufacturer, &I::ModelNumber, &I::Option, &I::Description,
               &I::SerialNumber, &I::ControlNumber, &I::ClassDescription, &I::ClassCode,
               &I::PidNumber, &I::Location, &I::Building, &I::Room, &I::Department, &I::DeptNumber,
               &I::User, &I::SystemName, &I::RecallIntervalUnits, &I::RecallInterval,
               &I::ReferenceStandard, &I::BiasDataMode);
    userFields(c, i, ib);
    // Item revision dates are variants that may hold a date or a text, so both are reduced to a
    // day before they are compared.
    c.same(dayOf(i.RevisionDate), dayOf(ib.RevisionDate));

    const P& p = copies.transferParameter;
    const P& pb = copies.parameterBackup;
    // Texts.
    sameFields(c, p, pb, &P::ParameterName, &P::Qualifier1, &P::Qualifier2, &P::MeasurementArea,
               &P::NominalUnits, &P::NominalValueFormat, &P::OffsetUnits, &P::ToleranceCategory,
               &P::PctInToleranceFormat, &P::PctInTailFormat, &P::LowerFixedOffsetFormat,
               &P::UpperFixedOffsetFormat, &P::RangeLimitFormat, &P::FullScaleFormat,
               &P::LowerPctOfReadingFormat, &P::UpperPctOfReadingFormat, &P::LowerPctOfRangeFormat,
               &P::UpperPctOfRangeFormat, &P::LowerPctOfScaleFormat, &P::UpperPctOfScaleFormat,
               &P::PhysicalLimitFormat, &P::ResolutionIncrementFormat, &P::PrecisionColumn,
               &P::CalIntervalFormat, &P::IntervalUnits, &P::ReliabilityModel, &P::EOPFormat,
               &P::AOPFormat, &P::BOPFormat, &P::CoverageFactorFormat, &P::BiasUncertaintyFormat,
               &P::ConfidenceLevelFormat, &P::BiasOffsetFormat, &P::ErrorLimitsFormat,
               &P::AnalysisCategory, &P::Distribution, &P::LimitDistribution);
    // Whole numbers and flags.
    sameFields(c, p, pb, &P::NominalUnitsIndex, &P::SpecFromDatabase, &P::DisplayUnitOption,
               &P::SpecOption, &P::SymmetricSpecs, &P::PctInTailEntered, &P::PhysicalLimitEntered,
               &P::ResolutionType, &P::ResolutionDigits, &P::ReliabilityModelIndex,
               &P::BiasDataMode, &P::CoverageFactorEntered, &P::IncludeBias);
    // Numbers compared exactly.
    sameFields(c, p, pb, &P::NominalValue, &P::UnitsDigits, &P::UpperRangeLimit,
               &P::ResolutionIncrement, &P::TestMultiplier, &P::AdjMultiplier, &P::SigMultiplier,
               &P::CalInterval, &P::SampleSize);
    // Numbers within a number of decimals.
    c.near(p.PctInTail[0], pb.PctInTail[0], 7);
    // PctInTail is an array, so its elements go to `near` one at a time; nearFields would hand
    // over the whole array.
    c.near(p.PctInTail[1], pb.PctInTail[1], 7);
    // With 8 decimals, 95 and 95.000000004 count as equal (0.4 rounds to 0), but 95 and
    // 95.000000006 do not.
    nearFields(c, p, pb, 8, &P::PctInTolerance, &P::LowerPctOfReading, &P::UpperPctOfReading,
               &P::LowerPctOfRange, &P::UpperPctOfRange, &P::LowerPctOfScale, &P::UpperPctOfScale,
               &P::EOP, &P::AOP, &P::BOP, &P::ConfidenceLevel);
    nearFields(c, p, pb, 10, &P::ToleranceUnitFactor, &P::ResolutionConfidence, &P::ErrorLimits);
    // The margin here is 5e-13. From 4096 upwards neighbouring doubles lie further apart than
    // that, so for large values this amounts to an exact comparison.
    nearFields(c, p, pb, 12, &P::LowerFixedOffset, &P::UpperFixedOffset, &P::LowerRangeLimit,
               &P::FullScale, &P::PhysicalLimit, &P::ResolutionLimit, &P::ReliabilityA,
               &P::ReliabilityB, &P::ReliabilityC, &P::CoverageFactor, &P::BiasUncertainty,
               &P::BiasOffset);
    userFields(c, p, pb);
    c.same(p.RevisionDate.date, pb.RevisionDate.date);
    if (c.differs)
        analysisChanged = true;
}

// Rounding noise counts as a difference here, since no field goes through `near`. Revision dates,
// NominalUnitsIndex and SpecFromDatabase take no part, so a change in those alone returns false.
bool TemplateDiffersFromTransfer(Analysis& analysis, Session& session, int kindIndex) {
    Comparison c;
    const I& i = session.TransferItem;
    const I& ti = session.TemplateItem;
    const P& p = session.TransferParameter;
    const P& t = session.TemplateParameter;
    sameFields(c, i, ti, &I::Manufacturer, &I::ModelNumber, &I::Option, &I::Description,
               &I::SerialNumber, &I::ControlNumber, &I::ClassDescription, &I::ClassCode,
               &I::PidNumber, &I::Location, &I::Building, &I::Room, &I::Department, &I::DeptNumber,
               &I::User, &I::SystemName, &I::RecallInterval, &I::RecallIntervalUnits,
               &I::ReferenceStandard);
    // The transfer item's flag is held against the template parameter's flag; the one in
    // TemplateItem is not looked at.
    c.same(i.BiasDataMode, t.BiasDataMode);
    userFields(c, i, ti);
    c.same(p.MeasurementArea, analysis.records.MeasurementArea);
    // The template keeps its unit digits as UnitDigitOffset, the transfer copy as UnitsDigits; the
    // cast gives `same` two values of one type.
    c.same(p.UnitsDigits, static_cast<double>(session.TemplateParameter.UnitDigitOffset));
    // Any kindIndex other than 0 reads element 1, so an unexpected index cannot reach past the two
    // flags.
    c.same(p.IncludeBias, static_cast<bool>(session.ParameterIncludeBias[kindIndex == 0 ? 0 : 1]));
    sameFields(c, p, t, &P::ParameterName, &P::Qualifier1, &P::Qualifier2, &P::NominalValue,
               &P::NominalUnits, &P::NominalValueFormat, &P::OffsetUnits, &P::DisplayUnitOption,
               &P::ToleranceUnitFactor, &P::ToleranceCategory, &P::SpecOption, &P::PctInTolerance,
               &P::PctInToleranceFormat, &P::PctInTailEntered, &P::PctInTail, &P::PctInTailFormat,
               &P::SymmetricSpecs, &P::LowerFixedOffset, &P::LowerFixedOffsetFormat,
               &P::UpperFixedOffset, &P::UpperFixedOffsetFormat, &P::LowerRangeLimit,
               &P::UpperRangeLimit, &P::RangeLimitFormat, &P::FullScale, &P::FullScaleFormat,
               &P::LowerPctOfReading, &P::LowerPctOfReadingFormat, &P::UpperPctOfReading,
               &P::UpperPctOfReadingFormat, &P::LowerPctOfRange, &P::LowerPctOfRangeFormat,
               &P::UpperPctOfRange, &P::UpperPctOfRangeFormat, &P::LowerPctOfScale,
               &P::LowerPctOfScaleFormat, &P::UpperPctOfScale, &P::UpperPctOfScaleFormat,
               &P::PhysicalLimit, &P::PhysicalLimitFormat, &P::PhysicalLimitEntered,
               &P::ResolutionType, &P::ResolutionIncrement, &P::ResolutionIncrementFormat,
               &P::ResolutionLimit, &P::ResolutionDigits, &P::ResolutionConfidence,
               &P::TestMultiplier, &P::AdjMultiplier, &P::SigMultiplier, &P::PrecisionColumn,
               &P::CalInterval, &P::CalIntervalFormat, &P::IntervalUnits, &P::ReliabilityModel,
               &P::ReliabilityModelIndex, &P::EOP, &P::EOPFormat, &P::AOP, &P::AOPFormat, &P::BOP,
               &P::BOPFormat, &P::BiasDataMode, &P::CoverageFactor, &P::CoverageFactorFormat,
               &P::CoverageFactorEntered, &P::BiasUncertainty, &P::BiasUncertaintyFormat,
               &P::SampleSize, &P::ConfidenceLevel, &P::ConfidenceLevelFormat, &P::BiasOffset,
               &P::BiasOffsetFormat, &P::ErrorLimits, &P::ErrorLimitsFormat, &P::AnalysisCategory,
               &P::Distribution, &P::LimitDistribution);
    // The template edits the coefficients at 1 to 3.
    const auto& coefficients = session.TemplateParameter.ReliabilityCoefficients;
    c.same(p.ReliabilityA, coefficients[1]);
    c.same(p.ReliabilityB, coefficients[2]);
    c.same(p.ReliabilityC, coefficients[3]);
    userFields(c, p, t);
    return c.differs;
}
