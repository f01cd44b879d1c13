/*
 * Tests reading and writing of the error source file against the fixture resistor.esu. The helpers
 * cut its bytes into lines, replace or drop some and join them again, so a changed file differs
 * from the good one only in the lines a test names. Bytes go through read() into an
 * ErrorSourceData with its extras, and back through ErrorSourceFileBytes(); the last test takes
 * the same way over files in a temporary folder. Several tests hold line positions of the fixture,
 * so a change to its layout has to be followed here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/TextFile.h"
#include "support/Fixtures.h"
#include "worksheets/errorsource/ErrorSourceFile.h"

namespace {

// The file is opened without the Text flag, so its "\r\n" line ends reach the tests unchanged. A
// file that can't be opened is recorded as a failure, but the function still returns, then with
// empty bytes.
QByteArray fixture(const char* name) {
    QFile f(fixturePath("/errorsource/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    // Splitting at '\n' leaves the '\r' at the end of each line, which is why the expected lines
    // below end in "\r".
    QList<QByteArray> lines = bytes.split('\n');
    // Bytes that end in a newline split into one empty piece too many: "a\r\nb\r\n" gives "a\r",
    // "b\r" and "". Without dropping it, joined() would add a newline that the file doesn't have.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray joined(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + '\n';
    return out;
}

// The fixture's lines with the lines of the given numbers (from 1) taken out
// and its first line replaced.
QByteArray variant(const QByteArray& firstLine, std::initializer_list<int> dropped) {
    QList<QByteArray> lines = linesOf(fixture("resistor.esu"));
    QList<QByteArray> out;
    for (int i = 0; i < lines.size(); ++i) {
        // The dropped numbers count from 1 as an editor shows them, the list from 0, hence i + 1.
        if (std::find(dropped.begin(), dropped.end(), i + 1) == dropped.end())
            out << lines[i];
    }
    out[0] = firstLine + '\r';
    return joined(out);
}

// Reads into a copy of start and returns it, so an item that the file doesn't carry shows the
// value it had in start. A failed read is recorded with the reader's description and line, and the
// test goes on.
ErrorSourceData read(const QByteArray& bytes, ErrorSourceFileExtras* extras = nullptr,
                     ErrorSourceData start = {}) {
    // A fresh object for each read: an uncertainty or notes of an earlier call can't be taken for
    // something this file holds.
    ErrorSourceFileExtras e;
    const ErrorSourceReadResult r = ReadErrorSourceBytes(bytes, start, e);
    EXPECT_TRUE(r.ok()) << r.description.toStdString() << " at line " << r.line;
    if (extras)
        *extras = e;
    return start;
}

}  // namespace

// The fixture is written by hand from the file's layout: every item lands in
// its working value, and the writer gives the same bytes back.
TEST(ErrorSourceFileTest, HandWrittenFileReadsIntoItsValuesAndIsWrittenBackByteForByte) {
    const QByteArray bytes = fixture("resistor.esu");
    ErrorSourceFileExtras extras;
    const ErrorSourceData d = read(bytes, &extras);
    EXPECT_EQ(d.VariableName, "Resistor1");
    EXPECT_EQ(d.ParameterName, "Reference resistor");
    EXPECT_EQ(d.MeasurementArea, "Electrical");
    EXPECT_EQ(d.NominalUnits, "ohm");
    EXPECT_EQ(d.OffsetUnits, "mohm");
    EXPECT_EQ(d.UnitsDecimalShift, 3);
    EXPECT_EQ(d.UnitFactor, 1000);
    EXPECT_EQ(d.ReferenceNames, (std::array<QString, 4>{"Nominal", "Ref 1", "", ""}));
    EXPECT_EQ(d.ReferenceValues, (std::array<double, 4>{100, 10.5, 0, 0}));
    EXPECT_EQ(d.ReferenceFormats, (std::array<QString, 4>{"#,##0.000", "0.0", "", ""}));
    EXPECT_EQ(d.PercentValues, (std::array<double, 4>{0.01, 0, 0, 0.002}));
    EXPECT_EQ(d.PercentFormats, (std::array<QString, 4>{"0.00", "", "", ""}));
    // Agrees with the three samples below: (100.001 + 100.0015 + 100.0011) / 3 = 100.0012.
    EXPECT_EQ(d.SampleMean, 100.0012);
    EXPECT_EQ(d.SampleSize, 3);
    EXPECT_FALSE(d.NoSampleData);
    EXPECT_EQ(d.SampleValues, (QList<double>{100.001, 100.0015, 100.0011}));
    // One count for each sample, as its text has them: 100.001 has three decimals, 100.0015 and
    // 100.0011 have four.
    EXPECT_EQ(d.SampleDecimalPlaces, (QList<qint16>{3, 4, 4}));
    EXPECT_EQ(d.SampleFormats, (QStringList{"", "", ""}));
    EXPECT_EQ(d.StdDeviation, 0.0002);
    EXPECT_EQ(d.StdDeviationFormat, "0.00000");
    EXPECT_EQ(d.TStatistic, 4.303);
    EXPECT_EQ(d.TStatisticFormat, "0.000");
    EXPECT_EQ(d.MeasurementOption, 0);
    EXPECT_EQ(d.MeanCorrection, 0.0003);
    EXPECT_EQ(d.MeanCorrectionFormat, "0.0000");
    EXPECT_EQ(d.SpecCombination, 1);
    EXPECT_EQ(d.FixedLimit, 0.005);
    EXPECT_EQ(d.FixedLimitFormat, "0.000");
    EXPECT_EQ(d.PercentUnits, (std::array<QString, 4>{"pct", "ppm", "0", "pct"}));
    EXPECT_EQ(d.ConfidenceLevel, 95);
    EXPECT_EQ(d.ConfidenceLevelFormat, "0.0");
    EXPECT_EQ(d.CoverageFactor, 2);
    EXPECT_EQ(d.CoverageFactorFormat, "0.00");
    EXPECT_TRUE(d.UseMeanValue);
    EXPECT_FALSE(d.ManualSampleResults);
    EXPECT_EQ(d.SampleConfidence, 95);
    EXPECT_EQ(d.SampleConfidenceFormat, "0");
    EXPECT_EQ(d.SampleExpandedUncertainty, 0.00062);
    EXPECT_EQ(d.TypeBSampleSize, 10);
    EXPECT_EQ(d.TypeBSampleSizeFormat, "0");
    EXPECT_EQ(d.DofCalcResult, 10);
    EXPECT_EQ(d.SourceDofCalcSettings, (DofCalcSettings{0.1, 0.2, 9, 1, 20, 18}));
    EXPECT_EQ(d.DistributionName, "Triangular");
    EXPECT_TRUE(d.CoverageFactorEntered);
    EXPECT_TRUE(d.Included);
    EXPECT_EQ(d.ResultDecimals, 4);
    EXPECT_FALSE(d.ResultDecimalsSet);
    EXPECT_EQ(extras.StandardUncertainty, 0.0012);
    EXPECT_EQ(extras.Notes, "line one\r\ntwo") << "notes of several lines come back whole";

    // The standard uncertainty and the notes are not part of ErrorSourceData, so the writer has to
    // be given both again to arrive at the same bytes.
    EXPECT_EQ(ErrorSourceFileBytes(d, *extras.StandardUncertainty, extras.Notes), bytes);
}

TEST(ErrorSourceFileTest, WriteReadWriteIsIdenticalAndTextsKeepTheirQuotes) {
    ErrorSourceData d = read(fixture("resistor.esu"));
    d.MeasurementArea = "Length \"gauge\" blocks";
    d.DistributionName = "U-Shaped";
    // A text that itself begins with a quote shows whether the reader takes off only the quotes
    // that the file puts around a text.
    d.ReferenceNames[2] = "\"Quoted\" name";
    // A very small and a large negative number have to come back exactly, not just to the decimals
    // of a format. The decimal places, the size and the formats are cut to two entries with them,
    // so that the lists stay in step.
    d.SampleValues = {1e-9, -2.5e20};
    d.SampleDecimalPlaces = {9, 0};
    d.SampleSize = 2;
    d.SampleFormats = {"", ""};
    const QByteArray once = ErrorSourceFileBytes(d, 0.5, "x");
    ErrorSourceFileExtras extras;
    const ErrorSourceData back = read(once, &extras);
    EXPECT_EQ(back.MeasurementArea, d.MeasurementArea);
    EXPECT_EQ(back.ReferenceNames[2], d.ReferenceNames[2]);
    EXPECT_EQ(back.SampleValues, d.SampleValues);
    // Comparing the second writing with the first also covers the items not compared one by one
    // above: a value lost in reading would change its line.
    EXPECT_EQ(ErrorSourceFileBytes(back, *extras.StandardUncertainty, extras.Notes), once);
}

TEST(ErrorSourceFileTest, BlankTextsAndSampleLines) {
    ErrorSourceData d;
    d.DistributionName = "Normal";
    // A blank name is the single line 0; no samples with the flag, whatever n.
    d.VariableName = "   ";
    d.NoSampleData = true;
    d.SampleSize = 3;
    d.SampleValues = {1, 2, 3};
    d.SampleDecimalPlaces = {0, 0, 0};
    QList<QByteArray> lines = linesOf(ErrorSourceFileBytes(d, 0, {}));
    EXPECT_EQ(lines[1], "0\r");
    EXPECT_EQ(lines[2], "0\r") << "blank description";
    // Kept as the measure for the next two steps; three samples must add exactly three lines to
    // it.
    const int withoutSamples = lines.size();
    EXPECT_EQ(lines[30], "#TRUE#\r");
    EXPECT_EQ(lines[31], "0\r") << "the standard deviation follows at once";

    d.NoSampleData = false;
    lines = linesOf(ErrorSourceFileBytes(d, 0, {}));
    EXPECT_EQ(lines.size(), withoutSamples + 3);
    EXPECT_EQ(lines[31], "1,0\r");
    EXPECT_EQ(lines[33], "3,0\r");

    // The size, not the length of the list, decides how many samples are written: the three values
    // are still in d, yet no sample line appears.
    d.SampleSize = 0;
    EXPECT_EQ(linesOf(ErrorSourceFileBytes(d, 0, {})).size(), withoutSamples);
    const ErrorSourceData back = read(ErrorSourceFileBytes(d, 0, {}));
    EXPECT_EQ(back.VariableName, "");
    EXPECT_TRUE(back.SampleValues.isEmpty());
}

// Versions 1.0 and 1.1 lack items 50 and 51 (lines 56 and 57 of the
// fixture) and item 71 (line 77).
TEST(ErrorSourceFileTest, OlderVersionsKeepWhatTheyDoNotCarry) {
    ErrorSourceData start;
    // These differ from the fixture's 2 and "0.00", so the test can tell a kept value from one
    // that was read.
    start.CoverageFactor = 2.58;
    start.CoverageFactorFormat = "0.000";
    ErrorSourceFileExtras extras;
    ErrorSourceData d = read(variant("\"ZVK Error Source File\",1", {56, 57, 77}), &extras, start);
    EXPECT_EQ(d.CoverageFactor, 2.58);
    EXPECT_EQ(d.CoverageFactorFormat, "0.000");
    EXPECT_EQ(d.DistributionName, "Triangular");
    EXPECT_FALSE(extras.StandardUncertainty.has_value());
    EXPECT_EQ(extras.Notes, "line one\r\ntwo");

    d = read(variant("\"ZVK Error Source File\",1.1", {77}), &extras, start);
    EXPECT_EQ(d.CoverageFactor, 2);
    EXPECT_FALSE(extras.StandardUncertainty.has_value());
    EXPECT_TRUE(d.Included);

    // A higher version reads as 1.2.
    d = read(variant("\"ZVK Error Source File\",2", {}), &extras, start);
    EXPECT_EQ(extras.StandardUncertainty, 0.0012);
}

TEST(ErrorSourceFileTest, AnEmptyDistributionFollowsTheSampleConfidence) {
    struct Case {
        const char* confidence;
        const char* distribution;
    } cases[] = {{"100", "Uniform"}, {"95", "Normal"}, {"99.99", "Normal"}};
    // Only a confidence of 100 turns an empty distribution into Uniform; 99.99 still gives Normal.
    for (const Case& c : cases) {
        QList<QByteArray> lines = linesOf(fixture("resistor.esu"));
        lines[59] = QByteArray(c.confidence) + '\r';  // item 54
        lines[71] = "\"\"\r";                          // item 66
        EXPECT_EQ(read(joined(lines)).DistributionName, c.distribution) << c.confidence;
    }
}

// A foreign, truncated or damaged file changes nothing and says why.
TEST(ErrorSourceFileTest, BadFilesLeaveTheValuesAsTheyWere) {
    ErrorSourceData before;
    before.VariableName = "kept";
    before.SampleValues = {7};
    before.SampleSize = 1;
    const QByteArray good = fixture("resistor.esu");
    struct Case {
        const char* what;
        QByteArray bytes;
        ErrorSourceReadStatus status;
    };
    QList<QByteArray> damaged = linesOf(good);
    damaged[40] = "\"text\"\r";  // the t statistic
    QList<QByteArray> hugeSample = linesOf(good);
    // A size of 30000 asks for more sample lines than the file has. It is expected as a
    // truncation, not as damage, although the line itself is a proper number.
    hugeSample[33] = "30000\r";
    std::vector<Case> cases = {
        {"foreign", "\"Velmoran Analysis File\",1.39\r\n", ErrorSourceReadStatus::NotErrorSource},
        {"empty", "", ErrorSourceReadStatus::NotErrorSource},
        {"rtf", "{\\rtf1\\ansi hello}\r\n", ErrorSourceReadStatus::NotErrorSource},
        {"damaged", joined(damaged), ErrorSourceReadStatus::Damaged},
        {"sample size beyond the file", joined(hugeSample), ErrorSourceReadStatus::Truncated},
    };
    // Every cut of the file before its last item is a truncation.
    for (int cut : {40, 200, 400, int(good.size()) - 8})
        cases.push_back({"cut", good.left(cut), ErrorSourceReadStatus::Truncated});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads into its own copy of the earlier values, so whatever a refused file left
        // behind would show in the checks below.
        ErrorSourceData d = before;
        ErrorSourceFileExtras extras;
        extras.Notes = "earlier notes";
        const ErrorSourceReadResult r = ReadErrorSourceBytes(c.bytes, d, extras);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(d.VariableName, "kept");
        EXPECT_EQ(d.SampleValues, QList<double>{7});
        EXPECT_EQ(extras.Notes, "earlier notes");
    }
}

TEST(ErrorSourceFileTest, FilesOnDiskAreReadAndWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("source.esu");
    ErrorSourceData d = read(fixture("resistor.esu"));
    // An empty text means success; on failure the writer returns the message.
    ASSERT_EQ(WriteErrorSourceFile(path, d, 0.0012, "line one\r\ntwo"), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fixture("resistor.esu"));
    f.close();

    // A write that fails leaves the earlier file and says which file.
    setSaveFailureHook([](const QString&) { return true; });
    d.VariableName = "Other";
    const QString failure = WriteErrorSourceFile(path, d, 0, {});
    // Taken back before the checks, because with the hook in place later writes would fail as
    // well.
    setSaveFailureHook({});
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(path))) << failure.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fixture("resistor.esu"));
    f.close();

    ErrorSourceData into;
    ErrorSourceFileExtras extras;
    QString message, title;
    ASSERT_TRUE(ReadErrorSourceFile(path, into, extras, &message, &title));
    EXPECT_EQ(into.VariableName, "Resistor1");

    QFile cut(dir.filePath("cut.esu"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(fixture("resistor.esu").left(300));
    cut.close();
    // Emptied first, so the check of VariableName below tells whether the cut file left something
    // behind.
    into = {};
    EXPECT_FALSE(ReadErrorSourceFile(cut.fileName(), into, extras, &message, &title));
    EXPECT_TRUE(message.contains("cut.esu")) << message.toStdString();
    EXPECT_EQ(title, "File Open Error");
    EXPECT_EQ(into.VariableName, "");

    QFile foreign(dir.filePath("foreign.esu"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("hello\r\n");
    foreign.close();
    // The two refusals differ in their title: a cut file is "File Open Error" and names the file,
    // a foreign one is "Invalid File" with a fixed text.
    EXPECT_FALSE(ReadErrorSourceFile(foreign.fileName(), into, extras, &message, &title));
    EXPECT_EQ(message, "Not a valid Error Source file.");
    EXPECT_EQ(title, "Invalid File");

    EXPECT_FALSE(ReadErrorSourceFile(dir.filePath("missing.esu"), into, extras, &message, &title));
    EXPECT_TRUE(message.contains("missing.esu"));
}
