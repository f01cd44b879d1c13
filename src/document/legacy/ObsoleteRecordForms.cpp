/*
 * Turns the older forms of the item and parameter records into the session's TemplateItem and
 * TemplateParameter. The item record is read field by field, while the parameter record comes as
 * sixty pairs of texts that are first collected and then assigned by number. SetObsoleteLimitFlag
 * reads no items: it works on the template parameter and so belongs after both readers, since
 * BiasDataMode comes with the item record and the other fields with the parameter record.
 */
#include "document/legacy/ObsoleteRecordForms.h"

#include <cmath>

#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// One pair of the older parameter record: the value text and its companion.
struct Pair {
    QString first;
    QString second;
};

double number(const QString& text) {
    return TextNumber(text);
}

// The number rounded to a 16-bit integer, a half to the even neighbour.
qint16 integer(ItemReader& in, const QString& text) {
    const double v = std::nearbyint(number(text));
    // The negated test also catches NaN; 2.5 becomes 2, and 40000 fails as an overflow.
    if (!(v >= -32768.0 && v <= 32767.0))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    return static_cast<qint16>(v);
}

bool flag(const QString& text) {
    return number(text) != 0.0;
}

}  // namespace

void ReadObsoleteItemRecord(ItemReader& in, Session& session) {
    ItemRecord& t = session.TemplateItem;
    t.Manufacturer = in.readString();
    t.ModelNumber = in.readString();
    t.SerialNumber = in.readString();
    t.Description = in.readString();
    t.ClassCode = in.readString();
    t.PidNumber = in.readString();
    t.ControlNumber = in.readString();
    t.Location = in.readString();
    t.Building = in.readString();
    t.Room = in.readString();
    t.Department = in.readString();
    t.DeptNumber = in.readString();
    t.User = in.readString();
    t.SystemName = in.readString();
    // Read as a double, then checked at once, so that a value too large for later saving fails
    // here and not at the save.
    t.RecallInterval = in.readDouble();
    // Later versions hold it as a long integer, and so does every save.
    if (!recallIntervalFits(t.RecallInterval))
        in.fail(ItemReader::kOverflow, QStringLiteral("the recall interval is out of range"));
    t.RecallIntervalUnits = in.readString();
    t.RevisionDate = in.readString();
    // A field of the parameter record that the file keeps among the item's own;
    // ReadObsoleteParameterRecord does not set it.
    session.TemplateParameter.BiasDataMode = in.readBoolean();
    t.RecallIntervalFormat = in.readString();
    // This form has no such item, so a text left from an earlier record is removed.
    t.Option.clear();
}

// Fills the template parameter from numbered pairs, and puts the measurement area into the
// analysis instead. Numbers arrive as text, with the display format as the companion where there
// is one.
void ReadObsoleteParameterRecord(ItemReader& in, Session& session, Analysis& analysis) {
    // One entry more than needed, so that the indexes equal the pair numbers 1 to 60.
    Pair pairs[61];
    // All sixty are read before any is used, including 29 and 57 to 60, which nothing below takes;
    // the reader thus stands at the end of the record.
    for (int k = 1; k <= 60; ++k) {
        pairs[k].first = in.readString();
        pairs[k].second = in.readString();
    }
    ParameterRecord& p = session.TemplateParameter;
    // Stores a pair's number and, if a target is given, its format: the texts "12.5" and "0.00"
    // give the value 12.5 and the format "0.00". Without a target the companion is ignored.
    const auto num = [&](int k, double& value, QString* format = nullptr) {
        value = number(pairs[k].first);
        if (format)
            *format = pairs[k].second;
    };
    p.ParameterName = pairs[1].first;
    p.Qualifier1 = pairs[2].first;
    p.Qualifier2 = pairs[3].first;
    analysis.records.MeasurementArea = pairs[4].first;
    num(5, p.NominalValue, &p.NominalValueFormat);
    p.NominalUnits = pairs[6].first;
    num(7, p.UpperRangeLimit, &p.RangeLimitFormat);
    num(8, p.FullScale, &p.FullScaleFormat);
    num(9, p.CalInterval, &p.CalIntervalFormat);
    p.IntervalUnits = pairs[10].first;
    p.OffsetUnits = pairs[11].first;
    p.ToleranceCategory = pairs[12].first;
    num(13, p.UpperFixedOffset, &p.UpperFixedOffsetFormat);
    num(14, p.UpperPctOfReading, &p.UpperPctOfReadingFormat);
    num(15, p.UpperPctOfRange, &p.UpperPctOfRangeFormat);
    num(16, p.UpperPctOfScale, &p.UpperPctOfScaleFormat);
    num(17, p.LowerFixedOffset, &p.LowerFixedOffsetFormat);
    num(18, p.LowerPctOfReading, &p.LowerPctOfReadingFormat);
    num(19, p.LowerPctOfRange, &p.LowerPctOfRangeFormat);
    num(20, p.LowerPctOfScale, &p.LowerPctOfScaleFormat);
    num(21, p.PhysicalLimit, &p.PhysicalLimitFormat);
    num(22, p.TestMultiplier);
    num(23, p.AdjMultiplier);
    num(24, p.SigMultiplier);
    p.ReliabilityModel = pairs[25].first;
    num(26, p.ReliabilityCoefficients[1]);
    num(27, p.ReliabilityCoefficients[2]);
    num(28, p.ReliabilityCoefficients[3]);
    num(30, p.EOP, &p.EOPFormat);
    num(31, p.AOP, &p.AOPFormat);
    num(32, p.BOP, &p.BOPFormat);
    num(33, p.PctInTolerance, &p.PctInToleranceFormat);
    // The units index and the two flags below belong to the record being
    // read, whichever parameter it is.
    p.NominalUnitsIndex = integer(in, pairs[34].first);
    p.ReliabilityModelIndex = integer(in, pairs[35].first);
    num(36, p.ToleranceUnitFactor);
    p.UnitDigitOffset = integer(in, pairs[37].first);
    num(38, p.LowerToleranceOffset, &p.LowerLimitFormat);
    num(39, p.UpperToleranceOffset, &p.UpperLimitFormat);
    // The value is not kept, but the conversion still refuses a number beyond 16 bits.
    integer(in, pairs[40].first);
    p.DisplayUnitOption = integer(in, pairs[41].first);
    // flag() takes a number as it is, while the next two fields round it first: a text of 0.4 is
    // true here and false there.
    p.SymmetricSpecs = flag(pairs[42].first);
    p.PhysicalLimitEntered = integer(in, pairs[43].first) != 0;
    p.SpecFromDatabase = integer(in, pairs[44].first) != 0;
    // Both range limits share one format field, so the format of this pair replaces that of pair
    // 7.
    num(45, p.LowerRangeLimit, &p.RangeLimitFormat);
    p.ResolutionType = integer(in, pairs[46].first);
    p.StdUncertaintyEntered = flag(pairs[47].first);
    num(48, p.CoverageFactor, &p.CoverageFactorFormat);
    num(49, p.BiasUncertainty, &p.BiasUncertaintyFormat);
    num(50, p.SampleSize);
    // A fixed format for whole numbers, whatever the companion text of pair 50 says.
    p.SampleSizeFormat = QStringLiteral("#,##0");
    num(51, p.ConfidenceLevel, &p.ConfidenceLevelFormat);
    num(52, p.BiasOffset, &p.BiasOffsetFormat);
    num(53, p.ErrorLimits, &p.ErrorLimitsFormat);
    p.CoverageFactorEntered = flag(pairs[54].first);
    p.AnalysisCategory = pairs[55].first;
    p.BiasDataOption = flag(pairs[56].first);

    p.PctInTailEntered = true;
    // All three are cleared first so that exactly one ends up set; a category other than the two
    // single-sided names, an empty one included, counts as two-sided.
    p.TwoSided = p.SingleSidedUpper = p.SingleSidedLower = false;
    if (p.ToleranceCategory == QStringLiteral("SingleSidedUpper"))
        p.SingleSidedUpper = true;
    else if (p.ToleranceCategory == QStringLiteral("SingleSidedLower"))
        p.SingleSidedLower = true;
    else
        p.TwoSided = true;
}

// Turns BiasDataMode on for a parameter that has a bias uncertainty but no usable specification.
// It never turns the mode off.
void SetObsoleteLimitFlag(Session& session) {
    ParameterRecord& p = session.TemplateParameter;
    if (p.BiasDataMode || p.BiasDataOption || p.BiasUncertainty == 0.0)
        return;
    // The absolute difference, so limits given in reverse order still count as a range.
    const double span = std::abs(p.UpperRangeLimit - p.LowerRangeLimit);
    // A percentage counts only if its base is not zero: 5 percent of reading with a nominal value
    // of 0 specifies nothing, and with no other entry the mode is switched on.
    const bool specified = p.LowerFixedOffset > 0 || p.UpperFixedOffset > 0 ||
                           (p.LowerPctOfReading > 0 && p.NominalValue != 0) ||
                           (p.UpperPctOfReading > 0 && p.NominalValue != 0) ||
                           (p.LowerPctOfScale > 0 && p.FullScale != 0) ||
                           (p.UpperPctOfScale > 0 && p.FullScale != 0) ||
                           (p.LowerPctOfRange > 0 && span > 0) ||
                           (p.UpperPctOfRange > 0 && span > 0);
    if (!specified)
        p.BiasDataMode = true;
}
