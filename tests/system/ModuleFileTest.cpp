// The ".mdl" module file: hand-written fixtures read into the expected slot
// and are written back byte for byte, a written module reads back whole into
// another slot, and a damaged or foreign file changes nothing.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "document/AnalysisWriter.h"
#include "model/ModuleCorrelationTables.h"
#include "platform/ItemNotation.h"
#include "support/Fixtures.h"
#include "support/ScriptedUiServices.h"
#include "support/StateComparison.h"
#include "system/ModuleFile.h"
#include "system/SystemFixture.h"
#include "system/panel/ChainRecompute.h"

namespace {

// Checks the module file format from both sides: ReadModuleFile fills a slot from a file, and
// ModuleFileBytes gives the bytes a slot would be written as. Fixtures are read and compared with
// their own bytes, modules built in memory are read into a fresh ProcessState, and damaged files
// are made from a good one by changing or cutting a line. The format goes by position, so several
// tests look at late fields to see that the reader has not slipped. For refused files, a snapshot
// of the state shows that the slot kept its content.
QString fixture(const char* name) {
    return fixturePath("/") + QLatin1String(name);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // Non-fatal because the function returns a value, and gtest's ASSERT macros work only in
    // functions returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate matters where one path is written again and again: a shorter content would
    // otherwise leave the tail of the longer one. The file is closed when f goes out of scope, so
    // the bytes are on disk before the caller reads them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ModuleFileTest : public SystemFixture {
protected:
    bool read(const QString& path, int m) { return ReadModuleFile(analysis(), session(), path, m); }

    ScopedScriptedUi ui_;
    QTemporaryDir dir_;
};

TEST_F(ModuleFileTest, AHandWrittenFileReadsIntoTheSlotAndIsWrittenBackByteForByte) {
    const QString path = fixture("module_rich.mdl");
    ASSERT_TRUE(read(path, 3));

    const Analysis& a = analysis();
    const Session& s = session();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(a.system.SystemModuleTable.ModuleName[3], QStringLiteral("Voltage divider"));
    EXPECT_EQ(s.ModuleFilePath[3], path);
    EXPECT_EQ(s.ModuleFileName[3], QStringLiteral("module_rich.mdl"));
    EXPECT_EQ(s.ModuleFileFolder[3], fixturePath(""));
    EXPECT_FALSE(s.ModuleChanged[3]);
    // The item comes first here and the slot second, the reverse of system[3].
    EXPECT_EQ(a.system.ModuleLibraryData[9][3], QStringLiteral("Dividers"));
    EXPECT_EQ(a.system.ModuleLibraryData[7][3], QStringLiteral("Precision"));
    EXPECT_EQ(a.system.ModuleLibraryData[6][3], QStringLiteral("SN 42"));
    EXPECT_EQ(a.system.ModuleLibraryData[8][3], QString()) << "blanks only";
    EXPECT_EQ(s.ModuleRowText.at(3, 1), QStringLiteral("r1.txt"));
    // This and the other fractions checked below, such as 0.125 and 12.75, are exact in binary, so
    // plain equality holds.
    EXPECT_EQ(a.sampling[3].SamplingTotalUncertainty, 0.75);
    EXPECT_EQ(a.interfaces.InterfaceCount[3], 1);
    EXPECT_EQ(a.notes.InterfaceDescription.at(3, 1), QStringLiteral("Cable"));
    EXPECT_EQ(a.interfaces.InterfaceGainDb.at(3, 1), -0.5);
    EXPECT_EQ(a.system[3].ModuleEquationRtf, QStringLiteral("=Vin*R2/(R1+R2)"));
    EXPECT_EQ(a.system[3].ModuleInputText, QStringLiteral("=R2/(R1+R2) & \"x\""));
    EXPECT_EQ(a.system.SystemModuleTable.ModuleOutputValue[3], 2.5);
    EXPECT_EQ(a.system[3].ModuleFactor, 1000.0);
    EXPECT_EQ(a.system.SystemModuleTable.ModuleOutputUncertainty[3], 0.125);
    EXPECT_EQ(a.system[3].ModuleOutputDegFreedom, 12.75);
    // The last used row is 2, yet row 31 is filled from the file as well, as the checks of "Vin"
    // below show.
    EXPECT_EQ(a.system.ModuleLastRow[3], 2);
    // The module's input description lands in the slot before.
    EXPECT_EQ(a.system[2].ModuleOutputParameter, QStringLiteral("Source voltage"));
    EXPECT_EQ(a.system[2].ModuleOutputUnits, QStringLiteral("V"));
    EXPECT_EQ(a.system[2].ModuleUncertaintyUnits, QStringLiteral("mV"));
    EXPECT_EQ(a.system[3].row(1).ModuleParameterName, QStringLiteral("R1"));
    EXPECT_EQ(a.notes.ModuleParameterDescription.at(3, 1), QStringLiteral("Upper resistor"));
    EXPECT_EQ(a.system[3].row(1).ModuleParameterNominal, 9000.0);
    EXPECT_EQ(a.system[3].row(1).ModuleParameterCoefficient, -0.25);
    EXPECT_EQ(a.system[3].row(1).ModuleWorksheetMeasArea, QStringLiteral("Resistance"));
    // A single leading quote belongs to the name and must not be taken for the start of a quoted
    // text.
    EXPECT_EQ(a.system[3].row(1).ModuleWorksheetReferenceNames.at(0), QStringLiteral("\"Ref"));
    EXPECT_EQ(a.system[3].row(2).ModuleParameterStdUncertainty, 0.25);
    EXPECT_EQ(a.system[3].row(31).ModuleParameterName, QStringLiteral("Vin"));
    EXPECT_EQ(a.system[3].row(31).ModuleParameterStdUncertaintyFormat,
              QStringLiteral("#,##0.0000"));
    EXPECT_TRUE(a.system.ModuleShown[3]);
    // The capacity has no slot index: it is one value for the whole system. Index 2 is valid below
    // with a capacity of 2, so the samples count from 1.
    EXPECT_EQ(a.system.ModuleWorksheetSampleCapacity, 2);
    EXPECT_EQ(a.system[3].row(1).ModuleWorksheetSamples.at(2), 8999.5);
    EXPECT_EQ(a.system[3].row(1).ModuleWorksheetSampleTexts.at(1), QStringLiteral("a"));
    EXPECT_EQ(a.notes.SamplingNotes[3], QStringLiteral("Sampled at 1 kHz"));
    EXPECT_EQ(a.notes.ModuleNotes[3], QStringLiteral("{\\rtf1 two\r\nlines}"));
    EXPECT_EQ(a.notes.ErrorSourceNotes.at(3, 2), QStringLiteral("Lower"));

    // Covers the fields without a check of their own: any that were read wrongly or dropped would
    // normally change the written bytes.
    EXPECT_EQ(ModuleFileBytes(analysis(), session(), 3), fileBytes(path));
}

TEST_F(ModuleFileTest, AnEmptyModuleHasThreeLineRowsOfPairsAndOneLineRowsOfSamples) {
    const QString path = fixture("module_plain.mdl");
    ASSERT_TRUE(read(path, 1));
    // The byte comparison is the whole check here; a row written with another number of lines
    // would fail it.
    EXPECT_EQ(ModuleFileBytes(analysis(), session(), 1), fileBytes(path));
}

TEST_F(ModuleFileTest, OlderAndShorterFilesRead) {
    ASSERT_TRUE(read(fixture("module_v01.mdl"), 2));
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[2], QStringLiteral("Old module"));
    EXPECT_EQ(analysis().system.ModuleLibraryData[7][2], QString()) << "no Qualifier before 0.2";
    // Items 1 and 8 lie on either side of the absent item 7. Both being right shows that the
    // reader skipped just that one and did not shift the rest.
    EXPECT_EQ(analysis().system.ModuleLibraryData[1][2], QStringLiteral("T1"));
    EXPECT_EQ(analysis().system.ModuleLibraryData[8][2], QStringLiteral("T8"));

    // Put in first so that a file without notes has to empty the old text, not merely leave it
    // alone.
    analysis().notes.ModuleNotes[4] = QStringLiteral("old notes");
    ASSERT_TRUE(read(fixture("module_no_notes.mdl"), 4));
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[4], QStringLiteral("No notes"));
    EXPECT_EQ(analysis().notes.ModuleNotes[4], QString());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ModuleFileTest, PairGroupsAreReadByTheirCount) {
    ASSERT_TRUE(read(fixture("module_pairs.mdl"), 2));
    const Analysis& a = analysis();
    EXPECT_EQ(a.system.SystemModuleTable.ModuleName[2], QStringLiteral("Paired"));
    // Pair samples are kept as text, so "1.5" is compared as a string, while the correlation below
    // is a number. The first index is the slot, then come the two rows and the sample number.
    EXPECT_EQ(a.system.ModulePairSamplesX[2].at(2, 1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(a.system.ModulePairSamplesY[2].at(2, 1, 1), QStringLiteral("2.5"));
    EXPECT_EQ(a.system.ModuleCorrelations.at(2, 2, 1), 0.5);
}

TEST_F(ModuleFileTest, AWrittenModuleReadsBackWholeIntoAnotherSlot) {
    Analysis& a = analysis();
    Session& s = session();
    const int m = 2;
    a.system.ModuleLastRow[m] = 4;
    a.system.ModulePairSampleCount[m] = 1;
    // Makes room for three samples and has to come before the writes to sample index 3 below.
    ASSERT_TRUE(ResizeModuleCorrelationArrays(a, m, 3));
    a.system.SystemModuleTable.ModuleName[m] = QStringLiteral("\"Quoted\" module");
    // Holds single and doubled quotes, so a writer that failed to escape them, or a reader that
    // undid too much, would change the equation.
    a.system[m].ModuleEquationRtf = QStringLiteral("=A & \"say \"\"hi\"\"\" & B");
    // The input description is stored in the slot before: slot 1 here, and slot 5 once the file is
    // read into slot 6.
    a.system[m - 1].ModuleOutputParameter = QStringLiteral("Input area");
    // Fourteen texts of blanks for item 4, one per slot; on reading, a text of blanks alone comes
    // back empty.
    a.system.ModuleLibraryData[4] = QStringList(14, QStringLiteral("   "));
    s.ModuleTitle[m] = QStringLiteral("/data/eq.rtf");
    // One third has no finite decimal form, so the exact comparison later holds only if enough
    // digits are written. 1e-300 below tests the exponent in the same way.
    a.sampling[m].rows.at(10).SamplingRowLimits = 1.0 / 3.0;
    a.sampling[m].signalComponents.at(11).SignalComponentIncluded = -1;
    a.sampling[m].NoiseJunctionCount = 3.0;
    a.sampling[m].otherNoise.at(4).OtherNoiseName = QStringLiteral("Hum");
    a.interfaces.InterfaceSignalLevelFormat.at(m, 30) = QStringLiteral("0.0E+00");
    a.system[m].row(4).ModuleParameterLabel = QStringLiteral("T");
    // A bare line feed, unlike the CR LF in the error source note below. This one becomes a blank,
    // the note keeps its break.
    a.notes.ModuleParameterDescription.at(m, 4) = QStringLiteral("two\nlines");
    a.system[m].row(4).ModuleParameterNominal = 1e-300;
    a.system[m].row(4).ModuleWorksheetState2 = -1;
    a.system[m].row(4).ModuleWorksheetCoverageFactorEntered = -1;
    a.system[m].row(4).ModuleWorksheetPctUnits.at(3) = QStringLiteral("ppm");
    a.system[m].row(31).ModuleParameterStdUncertainty = 0.1;
    a.system[m].row(4).ModuleWorksheetSamples.at(3) = -2.5;
    a.system[m].row(4).ModuleWorksheetSampleFlags.at(3) = -1;
    a.system[m].row(4).ModuleWorksheetImportTexts.at(20) = QStringLiteral("imported");
    s.ModuleWorksheetUseImported.at(m, 4) = -1;
    s.ModuleTypeBFlag.at(m, 4) = -1;
    // More than a 16-bit integer can hold, so a narrower type on the way would show.
    s.ModuleDofCalcCountWithin.at(m, 4) = 100000;
    a.system.ModuleCorrelations.at(m, 1, 4) = 0.3;
    a.system.ModulePairCounts.at(m, 1, 4) = 1;
    a.system.ModulePairSamplesX[m].at(1, 4, 1) = QStringLiteral("x");
    a.notes.ErrorSourceNotes.at(m, 30) = QStringLiteral("last\r\nrow");
    const QByteArray bytes = ModuleFileBytes(a, s, m);
    const QString path = dir_.filePath(QStringLiteral("round.mdl"));
    writeBytes(path, bytes);

    auto other = std::make_unique<ProcessState>();
    // One ProcessState serves as all three arguments, as it does for both analysis and session in
    // the calls below. Starting from a reset state, what is found in slot 6 has to come from the
    // file.
    ResetAnalysis(*other, *other, *other);
    ASSERT_TRUE(ReadModuleFile(*other, *other, path, 6));
    const Analysis& b = *other;
    const Session& t = *other;
    // Slot 2 was written and slot 6 read, so equal bytes also show that the slot number leaves no
    // trace in the file.
    EXPECT_EQ(ModuleFileBytes(*other, *other, 6), bytes);
    EXPECT_EQ(b.system.SystemModuleTable.ModuleName[6], a.system.SystemModuleTable.ModuleName[m]);
    EXPECT_EQ(b.system[6].ModuleEquationRtf, a.system[m].ModuleEquationRtf);
    EXPECT_EQ(b.system[5].ModuleOutputParameter, QStringLiteral("Input area"));
    EXPECT_EQ(b.system.ModuleLibraryData[4][6], QString()) << "blanks only";
    EXPECT_EQ(t.ModuleTitle[6], QStringLiteral("/data/eq.rtf"));
    EXPECT_EQ(b.sampling[6].rows.at(10).SamplingRowLimits, 1.0 / 3.0);
    EXPECT_EQ(b.sampling[6].signalComponents.at(11).SignalComponentIncluded, -1);
    EXPECT_EQ(b.sampling[6].NoiseJunctionCount, 3.0);
    EXPECT_EQ(b.sampling[6].otherNoise.at(4).OtherNoiseName, QStringLiteral("Hum"));
    EXPECT_EQ(b.interfaces.InterfaceSignalLevelFormat.at(6, 30), QStringLiteral("0.0E+00"));
    // A counted text holds one line: its break becomes a blank, and the rest
    // of the file stays in step.
    EXPECT_EQ(b.notes.ModuleParameterDescription.at(6, 4), QStringLiteral("two lines"));
    EXPECT_EQ(b.system[6].row(4).ModuleParameterNominal, 1e-300);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetState2, -1);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetCoverageFactorEntered, -1);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetPctUnits.at(3), QStringLiteral("ppm"));
    EXPECT_EQ(b.system[6].row(31).ModuleParameterStdUncertainty, 0.1);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetSamples.at(3), -2.5);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetSampleFlags.at(3), -1);
    EXPECT_EQ(b.system[6].row(4).ModuleWorksheetImportTexts.at(20), QStringLiteral("imported"));
    EXPECT_EQ(t.ModuleWorksheetUseImported.at(6, 4), -1);
    EXPECT_EQ(t.ModuleTypeBFlag.at(6, 4), -1);
    EXPECT_EQ(t.ModuleDofCalcCountWithin.at(6, 4), 100000);
    EXPECT_EQ(b.system.ModulePairSamplesX[6].at(1, 4, 1), QStringLiteral("x"));
    EXPECT_EQ(b.system.ModuleCorrelations.at(6, 1, 4), 0.3);
    EXPECT_EQ(b.notes.ErrorSourceNotes.at(6, 30), QStringLiteral("last\r\nrow"));
}

// A module whose rows are correlated without paired samples keeps its
// coefficients in the file: opened into a new analysis it gives the saved
// module's u, sqrt(0.1^2 + 0.2^2 + 2 r 0.1 0.2) with r = 0.5 for Y = a + b,
// and -0.25 between b and c adds -2 0.25 0.2 0.3 for c's row.
TEST_F(ModuleFileTest, CorrelatedRowsWithoutPairedSamplesKeepTheirCoefficients) {
    Analysis& a = analysis();
    const int m = 1;
    // Each row gives a name, its value and its standard uncertainty.
    setRowsOf(m, {{"a", 1.0, 0.1}, {"b", 2.0, 0.2}, {"c", 3.0, 0.3}}, QStringLiteral("Y = a + b + c"));
    a.system.ModuleCount = 1;
    a.system.ModuleLastRow[m] = 3;
    // A size of 0 leaves no paired samples, so the coefficients set next can reach the file only
    // as themselves.
    ASSERT_TRUE(ResizeModuleCorrelationArrays(a, m, 0));
    a.system.ModuleCorrelations.at(m, 1, 2) = 0.5;
    a.system.ModuleCorrelations.at(m, 2, 3) = -0.25;
    const QString path = dir_.filePath(QStringLiteral("correlated.mdl"));
    writeBytes(path, ModuleFileBytes(a, session(), m));

    auto other = std::make_unique<ProcessState>();
    ResetAnalysis(*other, *other, *other);
    // Read into a second state, so the coefficients checked below cannot be left over from the
    // first.
    ASSERT_TRUE(ReadModuleFile(*other, *other, path, m));
    Analysis& b = *other;
    EXPECT_EQ(b.system.ModuleCorrelations.at(m, 1, 2), 0.5);
    EXPECT_EQ(b.system.ModuleCorrelations.at(m, 2, 3), -0.25);
    // No pairs came with the coefficients, and the file is written again as read.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(b.system.ModulePairCounts.at(m, r, b.system.ModulePairSampleMax), 0) << r;
    EXPECT_EQ(b.system.ModulePairSampleCount[m], 0);
    EXPECT_EQ(ModuleFileBytes(*other, *other, m), fileBytes(path));

    // Brings the slot into the module count before the chain is worked out, as was done for the
    // saved analysis.
    b.system.ModuleCount = 1;
    ModuleEquations equations(*other, b);
    ASSERT_TRUE(RecomputeChain(equations).ok);
    // 0.01 + 0.04 + 0.09 = 0.14, plus 0.02 for a and b, less 0.03 for b and c, gives 0.13 and a u
    // of about 0.3606. Were the coefficients lost, it would be the root of 0.14, about 0.3742.
    const double v = 0.01 + 0.04 + 0.09 + 2 * 0.5 * 0.1 * 0.2 - 2 * 0.25 * 0.2 * 0.3;
    EXPECT_NEAR(b.system.SystemModuleTable.ModuleOutputUncertainty[m], std::sqrt(v), 1e-12);
}

TEST_F(ModuleFileTest, ALargerSampleCapacityThanTheFilesKeepsTheReaderInStep) {
    // Resizing slot 9 raises the capacity for all slots to 7, while the fixture carries 2 samples
    // per row. The reader has to go by the file's count; by the capacity it would take five lines
    // too many for each row.
    ASSERT_TRUE(ResizeModuleCorrelationArrays(analysis(), 9, 7));
    ASSERT_TRUE(read(fixture("module_rich.mdl"), 3));
    EXPECT_EQ(analysis().system.ModuleWorksheetSampleCapacity, 7);
    EXPECT_EQ(analysis().system[3].row(1).ModuleWorksheetSamples.at(2), 8999.5);
    // The notes come after the samples in the file, so a reader out of step would get them wrong.
    EXPECT_EQ(analysis().notes.ModuleNotes[3], QStringLiteral("{\\rtf1 two\r\nlines}"));
}

// The fixture's lines with line `index` (from 0) replaced, or cut after it.
QByteArray changedLine(const QByteArray& bytes, int index, const QByteArray& text) {
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting at the line feed leaves each carriage return on its line, so the new text needs
    // one too; join puts the line feeds back.
    lines[index] = text + '\r';
    return lines.join('\n');
}
QByteArray cutAfter(const QByteArray& bytes, int index) {
    QList<QByteArray> lines = bytes.split('\n');
    return lines.mid(0, index + 1).join('\n') + '\n';
}
int lineOf(const QByteArray& bytes, const QByteArray& text, int from = 0) {
    const QList<QByteArray> lines = bytes.split('\n');
    // Compares whole lines, so "2.5" does not match "12.5". The first match from the starting
    // index wins. Text that is not found fails the test without stopping it and gives 0.
    for (int i = from; i < lines.size(); ++i)
        if (lines[i] == text + '\r')
            return i;
    ADD_FAILURE() << "no line " << text.toStdString();
    return 0;
}

TEST_F(ModuleFileTest, ADamagedOrForeignFileIsRefusedAndTheSlotKeepsItsContent) {
    const QByteArray good = fileBytes(fixture("module_rich.mdl"));
    const int sectionC = lineOf(good, "\"#,##0.0000\"");
    // The count stands on the line right after this text.
    const int pairCount = lineOf(good, "r1.txt") + 1;
    struct Case {
        const char* what;
        QByteArray bytes;
        // Chooses the message to expect: the plain one for a file of another kind, or the read
        // error for a module file that is damaged.
        bool foreign;
    };
    const Case cases[] = {
        {"cut inside section C", cutAfter(good, sectionC + 20), false},
        {"a sample count of 40 000", changedLine(good, 2, "40000"), false},
        {"a pair count of 32 000", changedLine(good, pairCount, "32000"), false},
        {"a counted length past the end", changedLine(good, 4, "30000"), false},
        {"a number that is no number", changedLine(good, lineOf(good, "2.5"), "2.5x"), false},
        {"no magic", changedLine(good, 0, "\"VELMORAN\",1"), true},
        {"an empty file", QByteArray(), true},
        {"a version that is no number", changedLine(good, 0, "\"ZVKSYSMOD\",v2"), false},
        // Row 1 claims 25 values where the file carries 2 per row.
        {"a row's sample size past the file's count",
         changedLine(good, lineOf(good, "\"Resistance\"") + 11, "25"), false},
        {"an interface count of 31", changedLine(good, lineOf(good, "Cable") - 2, "31"), false},
    };
    // The slot holds a module of its own, which must survive.
    ASSERT_TRUE(read(fixture("module_pairs.mdl"), 3));
    // Set so that a refused read that cleared the mark would show up among the session
    // differences.
    session().ModuleChanged[3] = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir_.filePath(QStringLiteral("damaged.mdl"));
        writeBytes(path, c.bytes);
        ui_->prompts.clear();
        // Taken anew for each case, after the damaged file is written and before it is read.
        ProcessState before = *state_;

        EXPECT_FALSE(read(path, 3));

        EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
        EXPECT_EQ(differingSessionValues(session(), before), QStringList());
        ASSERT_EQ(ui_->prompts.size(), 1u);
        const RecordedPrompt& p = ui_->prompts.front();
        // A foreign file gets a fixed text with the path as title; a damaged one has the path in
        // the text, followed by an error number.
        if (c.foreign) {
            EXPECT_EQ(p.text, QStringLiteral("Not a valid System Module Library file."));
            EXPECT_EQ(p.title, path);
        } else {
            EXPECT_TRUE(p.text.startsWith(QStringLiteral("Error reading module file\r\n") + path +
                                          QStringLiteral("\r\n\r\nError # ")))
                << p.text.toStdString();
            EXPECT_EQ(p.title, QStringLiteral("File Read Error"));
            EXPECT_EQ(p.icon, MsgIcon::Critical);
        }
    }
}

// What the reader takes, a save of the analysis writes: each fixture, and
// the old-version one with its first row's sample size raised past the
// file's count, which is refused.
TEST_F(ModuleFileTest, AnAnalysisThatReadsAModuleCanBeSaved) {
    const QStringList names =
        QDir(fixturePath("")).entryList({QStringLiteral("*.mdl")}, QDir::Files);
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ui_->prompts.clear();
        // Every fixture goes into slot 2, over whatever the one before left there.
        const bool readable = read(fixture(name.toLatin1().constData()), 2);
        // A refused fixture has to explain itself with exactly one message, and there is then
        // nothing new to save.
        if (!readable) {
            EXPECT_EQ(ui_->prompts.size(), 1u);
            continue;
        }
        // Raises the count to at least 2 so that slot 2 is among the counted modules, and never
        // lowers it. The type is spelled out because std::max cannot deduce one from a qint16 and
        // an int.
        analysis().system.ModuleCount = std::max<qint16>(analysis().system.ModuleCount, 2);
        ItemWriter w;
        EXPECT_NO_THROW(writeAnalysisSections(w, analysis(), session()));
    }
    const QByteArray v01 = fileBytes(fixture("module_v01.mdl"));
    const QString path = dir_.filePath(QStringLiteral("past_count.mdl"));
    // The first row's sample size: eleven lines below its measurement area,
    // the first "0" after the row's "95" and "##0.00" and two more.
    const int confidence = lineOf(v01, "95");
    // Makes sure the line about to be changed really holds the sample size; if the fixture is
    // edited, this fails instead of some other field being spoiled.
    ASSERT_EQ(v01.split('\n')[confidence + 6], "0\r");
    writeBytes(path, changedLine(v01, confidence + 6, "25"));
    ui_->prompts.clear();
    EXPECT_FALSE(read(path, 2));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // Ties the refusal to the sample size; a message about anything else would mean the wrong line
    // was changed.
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("sample count")))
        << ui_->prompts[0].text.toStdString();
}

TEST_F(ModuleFileTest, ACountedNoteKeepsItsLineBreaks) {
    // The count covers the break inside the note: 5 + 2 + 5 = 12 characters. The break after the
    // note is not counted but has to be consumed, or the next read would not find its "0". A count
    // of 0 has no text line after it, which the end check confirms.
    ItemReader in(QByteArray("12\r\nline1\r\nline2\r\n0\r\n"));
    EXPECT_EQ(ReadModuleCountedText(in), QStringLiteral("line1\r\nline2"));
    EXPECT_EQ(ReadModuleCountedText(in), QString());
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
