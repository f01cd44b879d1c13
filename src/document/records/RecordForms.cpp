/*
 * Converts strings, texts, item records and parameter records to and from the line-based form of
 * the files. Strings and texts carry their length first, and the record functions build on the
 * string form. Entries have no names, so their order is the format, and both directions must walk
 * it alike. Version gates apply to reading only: a write puts out the full current form. The gates
 * use AnalysisFileVersion, which must hold the version of the file being read before a gated
 * reader is called.
 */
#include "document/records/RecordForms.h"

#include <cmath>

#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"

namespace {

// The two version tests differ at the version itself: a file of exactly 1.21 passes
// fromVersion(1.21f) and so carries ParameterIndex, but fails aboveVersion(1.21f) and so lacks
// BiasDataOption.
bool fromVersion(const Analysis& analysis, float v) {
    return analysis.mainTable.AnalysisFileVersion >= v;
}
bool aboveVersion(const Analysis& analysis, float v) {
    return analysis.mainTable.AnalysisFileVersion > v;
}

QString oneLine(const QString& text) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString t = text;
    // The pair goes first so that it becomes one blank; replacing the single characters first
    // would turn it into two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// The range is tested before the cast, because casting a double that does not fit is undefined.
// With the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
qint32 wholeLong(double v) {
    if (!recallIntervalFits(v))
        throw ItemWriteError(kRecallIntervalOutOfRange);
    return static_cast<qint32>(std::nearbyint(v));
}

}  // namespace

void WriteCountedString(const QString& text, ItemWriter& out) {
    // Line breaks become blanks before the trim, so a break at either end disappears. The count
    // below is taken from this final text, as the reader cuts the line to that many characters.
    const QString t = windows1252Repertoire(oneLine(text)).trimmed();
    out.lineLong(static_cast<qint32>(t.size()));
    // The reader drops one leading quote of the line; a text that begins
    // with a quote gets one more, so that its own survives.
    if (!t.isEmpty())
        out.textLine(t.startsWith(u'"') ? u'"' + t : t);
}

// Unlike the counted string, this form keeps line breaks and outer blanks. The end of a line thus
// says nothing about the end of the text, and a reader must go by the count.
void WriteCountedText(const QString& text, ItemWriter& out) {
    const QString t = windows1252Repertoire(text);
    out.lineLong(static_cast<qint32>(t.size()));
    if (!t.isEmpty())
        out.textLine(t);
}

// Undoes WriteCountedString. The count leaves out the extra quote: a four-character text "ab" with
// its quotes travels as 4 and a five-character line, of which the first quote is dropped and the
// next four characters are kept.
QString ReadCountedString(ItemReader& in) {
    const qint16 n = in.readInteger();
    // The writer puts out no line for an empty text, so reading one here would swallow the next
    // entry.
    if (n <= 0)
        return {};
    QString line = in.readLine();
    if (line.startsWith(u'"'))
        line.remove(0, 1);
    return line.left(n);
}

namespace {

// The n characters of a counted text and the end of their line.
QString countedChars(ItemReader& in, qint32 n) {
    const QString text = in.readChars(n);
    // Takes the line end left behind the counted characters; otherwise the next read would start
    // on it.
    in.readString();
    return text;
}

}  // namespace

QString ReadCountedText(ItemReader& in, const Analysis& analysis) {
    const qint32 n = in.readLong();
    if (n <= 0)
        return {};
    // In the older form one character stands before the text and three after it. A count of 5
    // therefore consumes nine characters, of which the middle five are returned.
    if (analysis.mainTable.AnalysisFileVersion < 1.16f) {
        in.readChars(1);
        const QString text = in.readChars(n);
        in.readChars(3);
        return text;
    }
    return countedChars(in, n);
}

QString ReadCountedTextOwnForm(ItemReader& in) {
    const qint32 n = in.readLong();
    return n <= 0 ? QString() : countedChars(in, n);
}

QString ReadNotesText(ItemReader& in, const Analysis& analysis) {
    return ReadCountedText(in, analysis);
}

void WriteItemRecord(ItemWriter& out, const ItemRecord& item) {
    const ItemRecord& r = item;
    out.lineLong(r.ItemIndex);
    for (const QString* s :
         {&r.Manufacturer, &r.ModelNumber, &r.Option, &r.Description, &r.SerialNumber,
          &r.ControlNumber, &r.ClassDescription, &r.ClassCode, &r.PidNumber, &r.Location,
          &r.Building, &r.Room, &r.Department, &r.DeptNumber, &r.User, &r.SystemName}) {
        WriteCountedString(*s, out);
    }
    // wholeLong may throw, and by then the index and the sixteen strings have already gone to the
    // writer, so a caller must treat the output as incomplete.
    out.lineLong(wholeLong(r.RecallInterval));
    out.lineString(r.RecallIntervalUnits);
    out.lineBoolean(r.ReferenceStandard);
    out.lineBoolean(r.BiasDataMode);
    for (const Variant* v : {&r.User1, &r.User2, &r.User3, &r.User4, &r.RevisionDate})
        out.lineVariant(*v);
}

void ReadItemRecord(ItemReader& in, const Analysis& analysis, ItemRecord& item) {
    ItemRecord& r = item;
    // Reading an index from an older file would take the manufacturer's length for it and shift
    // the rest of the record.
    if (fromVersion(analysis, 1.21f))
        r.ItemIndex = in.readLong();
    for (QString* s :
         {&r.Manufacturer, &r.ModelNumber, &r.Option, &r.Description, &r.SerialNumber,
          &r.ControlNumber, &r.ClassDescription, &r.ClassCode, &r.PidNumber, &r.Location,
          &r.Building, &r.Room, &r.Department, &r.DeptNumber, &r.User, &r.SystemName}) {
        *s = ReadCountedString(in);
    }
    r.RecallInterval = in.readLong();
    r.RecallIntervalUnits = in.readString();
    r.ReferenceStandard = in.readBoolean();
    r.BiasDataMode = in.readBoolean();
    for (Variant* v : {&r.User1, &r.User2, &r.User3, &r.User4, &r.RevisionDate})
        *v = in.readVariant();
}

// The parameter record, entry by entry; one function for both directions, so
// that the writer and the reader cannot drift apart. `Io` is a pair of
// operations per item type; gated entries are skipped only when reading.
namespace {

// The members take references that are not const, although a write changes nothing, so that
// parameterEntries can make the same calls on this type and on ParameterRead.
struct ParameterWrite {
    ItemWriter& w;
    static constexpr bool reading = false;
    void lng(qint32& v) { w.lineLong(v); }
    void integer(qint16& v) { w.lineInteger(v); }
    void dbl(double& v) { w.lineDouble(v); }
    void str(QString& v) { w.lineString(v); }
    void counted(QString& v) { WriteCountedString(v, w); }
    void flag(bool& v) { w.lineBoolean(v); }
    void variant(Variant& v) { w.lineVariant(v); }
    void date(DateValue& v) { w.lineDate(v); }
};

struct ParameterRead {
    ItemReader& r;
    static constexpr bool reading = true;
    void lng(qint32& v) { v = r.readLong(); }
    void integer(qint16& v) { v = r.readInteger(); }
    void dbl(double& v) { v = r.readDouble(); }
    void str(QString& v) { v = r.readString(); }
    void counted(QString& v) { v = ReadCountedString(r); }
    void flag(bool& v) { v = r.readBoolean(); }
    void variant(Variant& v) { v = r.readVariant(); }
    void date(DateValue& v) { v = r.readDate(); }
};

template <class Io>
void parameterEntries(Io& io, Analysis& analysis, ParameterRecord& p) {
    // Each gate starts with !reading, so a write never consults the file version: saving an
    // analysis opened from an old file still puts out the gated entries.
    const bool reading = Io::reading;
    if (!reading || fromVersion(analysis, 1.21f))
        io.lng(p.ParameterIndex);
    io.counted(p.ParameterName);
    io.counted(p.Qualifier1);
    io.counted(p.Qualifier2);
    io.str(p.MeasurementArea);
    io.dbl(p.NominalValue);
    io.str(p.NominalUnits);
    io.lng(p.NominalUnitsIndex);
    io.str(p.NominalValueFormat);
    io.flag(p.SpecFromDatabase);
    io.str(p.OffsetUnits);
    io.lng(p.DisplayUnitOption);
    // A new entry needs a gate like this at its place in the sequence. Without one, older files
    // would be read one entry out of step from here on.
    if (!reading || aboveVersion(analysis, 1.37f))
        io.flag(p.TolDisplay);
    io.dbl(p.UpperToleranceOffset);
    io.str(p.UpperLimitFormat);
    io.dbl(p.LowerToleranceOffset);
    io.str(p.LowerLimitFormat);
    io.dbl(p.ToleranceUnitFactor);
    io.dbl(p.UnitsDigits);
    io.str(p.ToleranceCategory);
    io.flag(p.SymmetricSpecs);
    io.integer(p.SpecOption);
    io.dbl(p.PctInTolerance);
    io.str(p.PctInToleranceFormat);
    io.flag(p.PctInTailEntered);
    io.dbl(p.PctInTail[0]);
    io.str(p.PctInTailFormat[0]);
    io.dbl(p.PctInTail[1]);
    io.str(p.PctInTailFormat[1]);
    io.dbl(p.LowerFixedOffset);
    io.str(p.LowerFixedOffsetFormat);
    io.dbl(p.UpperFixedOffset);
    io.str(p.UpperFixedOffsetFormat);
    io.dbl(p.LowerRangeLimit);
    io.dbl(p.UpperRangeLimit);
    io.str(p.RangeLimitFormat);
    io.dbl(p.FullScale);
    io.str(p.FullScaleFormat);
    io.dbl(p.LowerPctOfReading);
    io.str(p.LowerPctOfReadingFormat);
    io.dbl(p.UpperPctOfReading);
    io.str(p.UpperPctOfReadingFormat);
    io.dbl(p.LowerPctOfRange);
    io.str(p.LowerPctOfRangeFormat);
    io.dbl(p.UpperPctOfRange);
    io.str(p.UpperPctOfRangeFormat);
    io.dbl(p.LowerPctOfScale);
    io.str(p.LowerPctOfScaleFormat);
    io.dbl(p.UpperPctOfScale);
    io.str(p.UpperPctOfScaleFormat);
    io.dbl(p.PhysicalLimit);
    io.str(p.PhysicalLimitFormat);
    io.flag(p.PhysicalLimitEntered);
    io.integer(p.ResolutionType);
    io.dbl(p.ResolutionIncrement);
    io.str(p.ResolutionIncrementFormat);
    if (!reading || aboveVersion(analysis, 1.35f))
        io.flag(p.ResolutionIncrementEntered);
    io.dbl(p.ResolutionLimit);
    io.integer(p.ResolutionDigits);
    io.dbl(p.ResolutionConfidence);
    io.flag(p.ResolutionDefined);
    io.integer(p.ResolutionUnitsIndex);
    if (!reading || aboveVersion(analysis, 1.36f))
        io.integer(p.ResolutionFlag);
    io.dbl(p.TestMultiplier);
    io.dbl(p.AdjMultiplier);
    io.dbl(p.SigMultiplier);
    io.str(p.PrecisionColumn);
    io.dbl(p.CalInterval);
    io.str(p.CalIntervalFormat);
    io.str(p.IntervalUnits);
    io.str(p.ReliabilityModel);
    io.integer(p.ReliabilityModelIndex);
    io.dbl(p.ReliabilityA);
    io.dbl(p.ReliabilityB);
    io.dbl(p.ReliabilityC);
    io.dbl(p.EOP);
    io.str(p.EOPFormat);
    io.dbl(p.AOP);
    io.str(p.AOPFormat);
    io.dbl(p.BOP);
    io.str(p.BOPFormat);
    io.flag(p.BiasDataMode);
    if (!reading || aboveVersion(analysis, 1.21f))
        io.flag(p.BiasDataOption);
    io.dbl(p.CoverageFactor);
    io.str(p.CoverageFactorFormat);
    io.flag(p.CoverageFactorEntered);
    io.dbl(p.BiasUncertainty);
    io.str(p.BiasUncertaintyFormat);
    io.dbl(p.SampleSize);
    io.dbl(p.ConfidenceLevel);
    io.str(p.ConfidenceLevelFormat);
    io.dbl(p.BiasOffset);
    io.str(p.BiasOffsetFormat);
    io.flag(p.IncludeBias);
    io.dbl(p.ErrorLimits);
    io.str(p.ErrorLimitsFormat);
    if (!reading || fromVersion(analysis, 1.19f))
        io.flag(p.StdUncertaintyEntered);
    io.str(p.AnalysisCategory);
    io.str(p.Distribution);
    io.str(p.LimitDistribution);
    io.variant(p.User1);
    io.variant(p.User2);
    io.variant(p.User3);
    io.variant(p.User4);
    // Here the revision date travels as a date, while the item record carries its own as a
    // variant; the two forms are not interchangeable.
    io.date(p.RevisionDate);
}

}  // namespace

void WriteParameterRecord(ItemWriter& out, Analysis& analysis, const ParameterRecord& parameter) {
    ParameterWrite io{out};
    // One function reads and writes the entries; a write leaves the record given as it is.
    ParameterRecord written = parameter;
    parameterEntries(io, analysis, written);
}

// Reads straight into the caller's record. An exception midway leaves it partly overwritten, and
// entries skipped by a gate keep what the caller put there beforehand.
void ReadParameterRecord(ItemReader& in, Analysis& analysis, ParameterRecord& parameter) {
    ParameterRead io{in};
    parameterEntries(io, analysis, parameter);
}
