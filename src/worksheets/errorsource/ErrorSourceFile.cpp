/*
 * Turns an error source into the bytes of its file and back, and wraps both directions with file
 * access and messages for the user. One template, items, walks the values in file order; Writing
 * and Reading supply the operations for each direction. Around that walk stand a first line with
 * magic and version, and the notes at the end. Reading works on a copy that replaces the caller's
 * data once everything has been read. The byte functions can be used without a file, and the two
 * path functions call them.
 */
#include "worksheets/errorsource/ErrorSourceFile.h"

#include <QDir>

#include "document/records/RecordForms.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"

namespace {

// The items in file order; one routine for both directions, so that the
// writer and the reader cannot drift apart. Io supplies one operation per
// item form; the version-gated items are skipped only when reading.
template <class Io>
void items(Io& io, ErrorSourceData& d, double& standardUncertainty) {
    // The order of these calls is the file layout. Moving, adding or removing one changes what is
    // written and makes existing files read wrongly, unless it is tied to a version.
    io.countedString(d.VariableName);
    io.countedString(d.ParameterName);
    io.text(d.MeasurementArea);
    io.text(d.NominalUnits);
    io.text(d.OffsetUnits);
    io.integer(d.UnitsDecimalShift);
    io.dbl(d.UnitFactor);
    // The four references are interleaved, each with its value, format and percent pair together;
    // their percent units follow much later in a loop of their own.
    for (int k = 0; k < 4; ++k) {
        io.countedString(d.ReferenceNames[k]);
        io.dbl(d.ReferenceValues[k]);
        io.text(d.ReferenceFormats[k]);
        io.dbl(d.PercentValues[k]);
        io.text(d.PercentFormats[k]);
    }
    io.dbl(d.SampleMean);
    io.integer(d.SampleSize);
    io.boolean(d.NoSampleData);
    // Must come after SampleSize and NoSampleData, since both directions use these two to decide
    // how many sample lines there are.
    io.samples(d);
    io.dbl(d.StdDeviation);
    io.text(d.StdDeviationFormat);
    io.dbl(d.TStatistic);
    io.text(d.TStatisticFormat);
    io.integer(d.MeasurementOption);
    io.dbl(d.MeanCorrection);
    io.text(d.MeanCorrectionFormat);
    io.integer(d.SpecCombination);
    io.dbl(d.FixedLimit);
    io.text(d.FixedLimitFormat);
    for (int k = 0; k < 4; ++k)
        io.text(d.PercentUnits[k]);
    // The spec combination stands twice; both go into the one value.
    io.integer(d.SpecCombination);
    io.dbl(d.ConfidenceLevel);
    io.text(d.ConfidenceLevelFormat);
    // For a 1.0 file the reader takes nothing here, and d keeps the coverage factor it was copied
    // with.
    if (io.fromVersion(1.1f)) {
        io.dbl(d.CoverageFactor);
        io.text(d.CoverageFactorFormat);
    }
    // This item and the next are both yes/no values but are written differently, 1 for the check
    // box and -1 for the flag. The reader takes any nonzero number as set for either.
    io.checkBox(d.UseMeanValue);
    io.flag(d.ManualSampleResults);
    io.dbl(d.SampleConfidence);
    io.text(d.SampleConfidenceFormat);
    io.dbl(d.SampleExpandedUncertainty);
    io.dbl(d.TypeBSampleSize);
    io.text(d.TypeBSampleSizeFormat);
    io.integer(d.DofCalcResult);
    DofCalcSettings& s = d.SourceDofCalcSettings;
    io.dbl(s.DeltaConfidence);
    io.dbl(s.DeltaLimits);
    io.dbl(s.SampleSize);
    io.integer(s.Method);
    io.lng(s.CountTotal);
    io.lng(s.CountWithin);
    io.text(d.DistributionName);
    io.boolean(d.CoverageFactorEntered);
    io.boolean(d.Included);
    io.integer(d.ResultDecimals);
    io.boolean(d.ResultDecimalsSet);
    // Read into a variable apart from d, as the standard uncertainty is no part of
    // ErrorSourceData.
    if (io.fromVersion(1.2f))
        io.dbl(standardUncertainty);
}

// The operations take references that are not const because items is shared with Reading; here
// they change nothing.
struct Writing {
    ItemWriter& w;
    void countedString(QString& v) { WriteCountedString(v, w); }
    void text(QString& v) { w.lineString(v); }
    void integer(qint16& v) { w.lineInteger(v); }
    void lng(qint32& v) { w.lineLong(v); }
    void dbl(double& v) { w.lineDouble(v); }
    void boolean(bool& v) { w.lineBoolean(v); }
    // A check box's value: 1 ticked, 0 clear.
    void checkBox(bool& v) { w.lineInteger(v ? 1 : 0); }
    // A flag of the worksheet: -1 set, 0 clear.
    void flag(bool& v) { w.lineInteger(v ? -1 : 0); }
    void samples(ErrorSourceData& d) {
        if (d.NoSampleData)
            return;
        // The number of lines follows SampleSize, already written, and not the length of the
        // lists. Where a list is shorter, value(i) gives 0: a size of 5 with three values writes
        // two more lines of zeros, so the reader's count still fits.
        for (int i = 0; i < d.SampleSize; ++i) {
            w.putDouble(d.SampleValues.value(i));
            w.putInteger(d.SampleDecimalPlaces.value(i)).endLine();
        }
    }
    // The current version is the one written, so no item is left out.
    static bool fromVersion(float) { return true; }
};

struct Reading {
    ItemReader& r;
    float version;
    void countedString(QString& v) { v = ReadCountedString(r); }
    void text(QString& v) { v = r.readString(); }
    void integer(qint16& v) { v = r.readInteger(); }
    void lng(qint32& v) { v = r.readLong(); }
    void dbl(double& v) { v = r.readDouble(); }
    void boolean(bool& v) { v = r.readBoolean(); }
    void checkBox(bool& v) { v = r.readInteger() != 0; }
    void flag(bool& v) { v = r.readInteger() != 0; }
    void samples(ErrorSourceData& d) {
        // A negative size in the file counts as no samples.
        const int n = std::max<int>(0, d.SampleSize);
        // The former samples go; their display formats are not in the file.
        d.SampleValues.clear();
        d.SampleDecimalPlaces.clear();
        d.SampleFormats.clear();
        // No sample lines follow in this case. The three lists still get n entries, so that they
        // stay as long as SampleSize says.
        if (d.NoSampleData) {
            d.SampleValues.resize(n);
            d.SampleDecimalPlaces.resize(n);
            d.SampleFormats.resize(n);
            return;
        }
        // A file cannot hold more sample lines than it has characters.
        if (n > r.remaining())
            r.fail(ItemReader::kPastEnd, QStringLiteral("Input past end of file"));
        // Reserving comes after the check above, so a count the file cannot fill asks for no
        // memory.
        d.SampleValues.reserve(n);
        d.SampleDecimalPlaces.reserve(n);
        for (int i = 0; i < n; ++i) {
            d.SampleValues << r.readDouble();
            d.SampleDecimalPlaces << r.readInteger();
        }
        d.SampleFormats.resize(n);
    }
    bool fromVersion(float v) const { return version >= v; }
};

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

QByteArray ErrorSourceFileBytes(const ErrorSourceData& data, double standardUncertainty,
                                const QString& notes) {
    ItemWriter w;
    // A guess at the final size to spare reallocations; the output does not depend on it.
    w.reserve(4096 + 24 * static_cast<qsizetype>(data.SampleValues.size()) + notes.size());
    w.putString(kErrorSourceFileMagic).putSingle(kErrorSourceFileVersion).endLine();
    // A copy, because items needs values it may change while the caller's are const.
    ErrorSourceData d = data;
    double u = standardUncertainty;
    Writing io{w};
    items(io, d, u);
    // The notes come last and carry their length in front, which lets the reader take them by
    // count whatever line breaks they hold.
    WriteCountedText(notes, w);
    return w.bytes();
}

ErrorSourceReadResult ReadErrorSourceBytes(const QByteArray& bytes, ErrorSourceData& data,
                                           ErrorSourceFileExtras& extras) {
    ErrorSourceReadResult result;
    ItemReader r(bytes);
    // Into a copy: a failed read leaves the caller's values as they were,
    // and items the version lacks keep the caller's values.
    ErrorSourceData d = data;
    // Stays 0 for files before 1.2; the version, not this value, decides below whether extras gets
    // a number.
    double u = 0.0;
    try {
        const QString magic = r.readString();
        if (magic != kErrorSourceFileMagic) {
            result.status = ErrorSourceReadStatus::NotErrorSource;
            return result;
        }
        // Until this succeeds result.version is 0, which the catch below uses to tell a foreign
        // file from a broken one.
        result.version = r.readSingle();
        Reading io{r, result.version};
        items(io, d, u);
        QString notes;
        const qint32 n = r.readLong();
        // A count of zero or less leaves the notes empty.
        if (n > 0) {
            if (n > r.remaining())
                r.fail(ItemReader::kPastEnd, QStringLiteral("Input past end of file"));
            notes = r.readChars(n);
        }
        if (d.DistributionName.isEmpty())
            d.DistributionName =
                d.SampleConfidence == 100.0 ? QStringLiteral("Uniform") : QStringLiteral("Normal");
        // The caller's values change from here on, after the last read that could fail. A new item
        // has to be read above this line to keep that promise.
        data = std::move(d);
        extras.StandardUncertainty =
            result.version >= 1.2f ? std::optional<double>(u) : std::nullopt;
        extras.Notes = notes;
        return result;
    } catch (const ItemReadError& e) {
        // A first line that is no item line at all is a foreign file too.
        if (result.version == 0.0f) {
            result.status = ErrorSourceReadStatus::NotErrorSource;
            return result;
        }
        // Running out of input is told apart from an unreadable item, since the user gets a
        // different message for each.
        result.status = e.number == ItemReader::kPastEnd ? ErrorSourceReadStatus::Truncated
                                                         : ErrorSourceReadStatus::Damaged;
        result.line = r.lineNumber();
        result.description = e.description;
        return result;
    }
}

QString WriteErrorSourceFile(const QString& path, const ErrorSourceData& data,
                             double standardUncertainty, const QString& notes) {
    QByteArray bytes;
    try {
        // The whole content is made in memory first, so an item that cannot be written is reported
        // before the file at path is touched.
        bytes = ErrorSourceFileBytes(data, standardUncertainty, notes);
    } catch (const ItemWriteError& e) {
        return QStringLiteral("The error source file \"%1\" was not written: %2")
            .arg(nativePath(path), QString::fromUtf8(e.what()));
    }
    FileFailure failure;
    if (!saveFileAtomically(path, bytes, &failure))
        return QStringLiteral("The error source file \"%1\" was not written: %2")
            .arg(nativePath(path), failure.description);
    // An empty text means success; callers test for that.
    return {};
}

bool ReadErrorSourceFile(const QString& path, ErrorSourceData& data,
                         ErrorSourceFileExtras& extras, QString* message, QString* title) {
    // Gives false so that each failing branch can return it directly. Both message and title may
    // be null.
    const auto fail = [&](const QString& text, const QString& caption) {
        if (message)
            *message = text;
        if (title)
            *title = caption;
        return false;
    };
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure))
        return fail(QStringLiteral("The error source file \"%1\" could not be read: %2")
                        .arg(nativePath(path), failure.description),
                    QStringLiteral("File Open Error"));
    const ErrorSourceReadResult result = ReadErrorSourceBytes(bytes, data, extras);
    switch (result.status) {
        case ErrorSourceReadStatus::Read:
            return true;
        case ErrorSourceReadStatus::NotErrorSource:
            return fail(QStringLiteral("Not a valid Error Source file."),
                        QStringLiteral("Invalid File"));
        case ErrorSourceReadStatus::Truncated:
            return fail(QStringLiteral("The error source file \"%1\" ends before its last item "
                                       "(line %2). Nothing was read from it.")
                            .arg(nativePath(path))
                            .arg(result.line),
                        QStringLiteral("File Open Error"));
        case ErrorSourceReadStatus::Damaged:
            // Leaves the switch for the message after it, which names the line and the reader's
            // own description.
            break;
    }
    return fail(QStringLiteral("The error source file \"%1\" is damaged at line %2: %3. Nothing "
                               "was read from it.")
                    .arg(nativePath(path))
                    .arg(result.line)
                    .arg(result.description),
                QStringLiteral("File Open Error"));
}
