// The import of Brevant's hand-off file "BRTemp" in its current and older
// layout, with the user's answers scripted.
#include <QDir>
#include <cmath>

#include "ExchangeFixture.h"
#include "document/AnalysisDocument.h"
#include "document/exchange/BrevantImport.h"
#include "platform/TextFile.h"

namespace {

// One main row as the hand-off fixtures give it (index = main row - 1).
struct Row {
    int index;
    double limits;
    const char* limitsFormat;
    double confidence;
    const char* confidenceFormat;
    // The fixtures give this rounded: a limit of 0.0050 at 100 % over sqrt(3) is 0.002887, entered
    // as 0.0029.
    double stdUncertainty;
    const char* stdUncertaintyFormat;
    double degFreedom;
    bool included;
};

// Brevant rows 1 to 8 of both fixtures, data acquisition taken as operator bias.
const Row kPlacedRows[] = {
    {3, 0.0196, "#,##0.0000", 95, "#,##0.00", 0.0100, "#,##0.0000", 25, true},    // MTE Random
    {5, 0.0050, "#,##0.0000", 100, "#,##0", 0.0029, "#,##0.0000", 0, true},       // MTE Resolution
    {6, 0.020, "#,##0.000", 95, "#,##0", 0.0102, "#,##0.0000", 12, true},         // Operator Bias
    {10, 0.030, "#,##0.000", 95, "#,##0.0", 0.0153, "#,##0.0000", 8, false},      // Stress
    {9, 0.040, "#,##0.000", 99.73, "#,##0.00", 0.0133, "#,##0.0000", 0, true},    // Environmental
    {11, 0.0500, "#,##0.0000", 95, "#,##0.00", 0.0255, "#,##0.0000", 30, true},   // Multivariate
    {2, 0.00980, "#,##0.00000", 95, "#,##0.00", 0.005, "#,##0.00000", 15, true},  // SU Random
    {4, 0.0025, "#,##0.0000", 100, "#,##0.0", 0.0014, "#,##0.0000", 0, true},     // SU Resolution
};

// Counts the characters after the point: "#,##0.0000" has 10 characters with the point at index 5,
// so 10 - 5 - 1 = 4. A format without a point has 0 decimals.
int DecimalPlaces(const char* format) {
    const QString f = QString::fromLatin1(format);
    const qsizetype p = f.indexOf('.');
    return p < 0 ? 0 : static_cast<int>(f.size() - p - 1);
}

// Checks one placed row. With withDofAndFlags false, as for the older layout, the row must have
// zero degrees of freedom and be excluded, whatever the table says.
void expectRow(Analysis& analysis, const Row& r, bool withDofAndFlags) {
    SCOPED_TRACE(r.index + 1);
    const int i = r.index;
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceLimits, r.limits);
    EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceLimitsFormat, r.limitsFormat);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceConfidence, r.confidence);
    EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceConfidenceFormat, r.confidenceFormat);
    // Compared with the rounded figure of the hand-off, so a value recomputed from limits and
    // confidence, such as 0.002887 for 0.0029, would fail.
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertainty, r.stdUncertainty);
    EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat, r.stdUncertaintyFormat);
    // The digit counts are stored beside the formats and must agree with them.
    EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceLimitsDigits, DecimalPlaces(r.limitsFormat));
    EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits,
              DecimalPlaces(r.stdUncertaintyFormat));
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceDegFreedom,
                     withDofAndFlags ? r.degFreedom : 0.0);
    EXPECT_EQ(analysis.mainTable.rows[i].IncludeInTotal, withDofAndFlags && r.included);
}

// The analysis, session, settings and scripted user interface come from ExchangeTest. The answers
// are used in the order in which the import asks its questions.
class BrevantImportTest : public ExchangeTest {};

TEST_F(BrevantImportTest, ClearModeFillsAnEmptyAnalysisFromTheHandoff) {
    handOff(exchangeFixture("brevant_current.txt"));
    session.AnalysisFileName = "before.vlm";
    // Kept to show at the end that the import leaves the working folder as it found it.
    const QString workingFolder = QDir::currentPath();
    // Import the data, clear the existing entries, and take data acquisition as operator bias.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Done);

    EXPECT_EQ(titles(),
              QStringList({"Brevant Data Link", "New Analysis", "Convert from Old Format"}));
    for (const Row& r : kPlacedRows)
        expectRow(analysis, r, true);
    // The rows no Brevant row feeds are those of the emptied analysis: only
    // the measuring parameter's bias row is included.
    for (int i : {7, 8}) {
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertainty, 0.0) << i;
        EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceConfidence, 95.0) << i;
        EXPECT_FALSE(analysis.mainTable.rows[i].IncludeInTotal) << i;
    }
    EXPECT_FALSE(analysis.mainTable.rows[0].IncludeInTotal);
    EXPECT_TRUE(analysis.mainTable.rows[1].IncludeInTotal);

    const ParameterRecord& su = analysis.records.SUParameter;
    const ParameterRecord& mte = analysis.records.MTEParameter;
    EXPECT_EQ(su.NominalValue, 10.0);
    EXPECT_EQ(su.UnitsDigits, 3.0);  // mV per V
    EXPECT_DOUBLE_EQ(su.UpperLimit, 10.05);
    // The limit lies 10.05 - 10 = 0.05 V above the nominal value; three units digits turn that
    // into 50 mV. The subtraction is not exact in binary, hence the tolerance.
    EXPECT_NEAR(su.UpperFixedOffset, 50.0, 1e-9);
    EXPECT_NEAR(su.LowerFixedOffset, 50.0, 1e-9);
    // Three decimals in the limit less three units digits, plus one.
    EXPECT_EQ(su.UpperFixedOffsetFormat, "#,##0.0");
    EXPECT_EQ(su.PhysicalLimitFormat, "#,##0.0");
    EXPECT_TRUE(su.TwoSided);
    EXPECT_TRUE(su.SymmetricSpecs);
    EXPECT_EQ(su.LinkSpecFlag, 1);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ModelNumber, "8508A");
    // The qualifier belongs to the parameter record, while the model number checked above belongs
    // to the item kept in the session.
    EXPECT_EQ(su.Qualifier2, "front");
    // The measuring parameter's offsets are taken about the subject's nominal value.
    EXPECT_NEAR(mte.UpperFixedOffset, 100.0, 1e-9);
    EXPECT_EQ(mte.UpperFixedOffsetFormat, "#,##0");
    EXPECT_EQ(mte.NominalValue, 10.0);
    EXPECT_EQ(mte.NominalUnits, "V");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Description, "Digital multimeter");
    // The file carries degrees of freedom; the analysis keeps the sample size.
    EXPECT_EQ(mte.SampleSize, 21.0);
    EXPECT_TRUE(mte.BiasDataMode);
    EXPECT_EQ(mte.ConfidenceLevel, 99.0);
    EXPECT_EQ(mte.AnalysisCategory, "A");
    EXPECT_EQ(mte.CoverageFactor, 2.09);
    EXPECT_TRUE(mte.CoverageFactorEntered);
    EXPECT_EQ(mte.ErrorLimitsFormat, "#,##0.000");
    // Resolutions from the resolution rows: 100 and 100.0 are both uniform.
    EXPECT_EQ(su.ResolutionType, 1);
    EXPECT_EQ(mte.ResolutionType, 1);
    // The increment is the full width of the resolution limits: 2 * 0.0025 = 0.005.
    EXPECT_DOUBLE_EQ(su.ResolutionIncrement, 0.005);
    EXPECT_EQ(su.ResolutionDigits, 4);
    EXPECT_TRUE(su.ResolutionDefined);
    EXPECT_TRUE(mte.ResolutionDefined);

    // A second sample longer than the first: both stay whole.
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[1], 3.0);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 4.0);
    // The table has to reach the longer sample's 4 readings. The first sample has only 3, so its
    // fourth cell exists and is empty.
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.ub1(), 4);
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 3), "9.99");
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 4), "");
    EXPECT_EQ(analysis.samples.DataEntryDeviations.at(2, 4), "0.000");
    EXPECT_EQ(analysis.samples.DataEntryUseMeanUncertainty[2], -1);
    EXPECT_EQ(analysis.samples.DataEntryDeviationUnits[1], "mV");
    EXPECT_EQ(analysis.root.UserWorksheetLabels[1], "Bridge model");

    // The emptied analysis's worksheets start from the imported rows, with
    // the measuring parameter's units digits as the shared digit offset.
    EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, static_cast<qint16>(mte.UnitsDigits));
    EXPECT_EQ(analysis.stress.StressEventCount, 1);
    // Row 11 of the main table gives 0.030 in mV; the stress worksheet holds it in V, 0.00003. Its
    // format gains the same three places, from three decimals to six.
    EXPECT_NEAR(analysis.stress.StressLimit[1], 0.030 / 1000.0, 1e-15);
    EXPECT_EQ(analysis.stress.StressLimitFormat[1], "#,##0.000000");
    EXPECT_EQ(analysis.stress.StressConfidenceFormat[1], "#,##0.0");
    // Unlike the stress limit, the environmental limit is taken over without a change of unit.
    EXPECT_EQ(analysis.environment.EnvParamLimit[1], 0.040);
    EXPECT_EQ(analysis.root.RootVariableCount, 1);
    // One mV is 0.001 V, so this coefficient carries the offset unit over to the nominal unit.
    EXPECT_DOUBLE_EQ(analysis.root.RootSensitivityCoefficient[1], 0.001);
    EXPECT_EQ(analysis.root.RootOffsetUnits[1], "mV");

    // Both biases recomputed: the subject's from +-50 mV at 95 % (normal).
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Subject], 0.05 / 1.959963984540054, 1e-9);
    EXPECT_TRUE(session.AnalysisChanged);
    // Clearing makes this a new analysis, so the old file name goes and a later save cannot land
    // in "before.vlm".
    EXPECT_EQ(session.AnalysisFileName, kUntitled);
    // A completed import uses up the hand-off file; the cases that end early show when it stays.
    EXPECT_FALSE(QFile::exists(handoffPath()));
    EXPECT_EQ(QDir::currentPath(), workingFolder);
}

TEST_F(BrevantImportTest, KeepModeOverwritesOnlyTheRowsBrevantFeeds) {
    handOff(exchangeFixture("brevant_current.txt"));
    session.AnalysisFileName = "kept.vlm";
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty =
        0.5;  // digital sampling, which no Brevant row feeds
    analysis.mainTable.rows[7].IncludeInTotal = true;
    // A marker value: in keep mode the import sets ResolutionDefined but must not touch this
    // limit.
    analysis.records.SUParameter.ResolutionLimit = 0.7;
    // Stays 0 to the end, although the hand-off has a stress row: only an emptied analysis has its
    // worksheets started from the imported rows.
    analysis.stress.StressEventCount = 0;
    // Data acquisition: not operator bias, not digital sampling: computation.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No, MsgAnswer::No};
    EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Done);

    // Data acquisition is asked about twice, once for each of the first two choices. Declining
    // both leaves computation, and the last prompt carries the program's own title.
    EXPECT_EQ(titles(), QStringList({"Brevant Data Link", "New Analysis", "Convert from Old Format",
                                     "Convert from Old Format", kProgramTitle}));
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.5);
    EXPECT_TRUE(analysis.mainTable.rows[7].IncludeInTotal);
    // The same 0.0102 that clear mode put into index 6 as operator bias lands in index 8 here,
    // because of the answers given.
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 0.0102);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.0100);
    EXPECT_EQ(analysis.records.SUParameter.ResolutionLimit, 0.7);
    EXPECT_TRUE(analysis.records.SUParameter.ResolutionDefined);
    EXPECT_EQ(analysis.stress.StressEventCount, 0);
    EXPECT_EQ(session.AnalysisFileName, "kept.vlm");
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(BrevantImportTest, TheOlderLayoutImportsToTheSameRows) {
    handOff(exchangeFixture("brevant_obsolete.txt"));
    // The older layout adds a notice, answered with OK, and then asks a second time whether to
    // import. From there on the questions are those of the current layout.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Done);

    EXPECT_EQ(titles(), QStringList({"Brevant Data Link", "Obsolete Import", "Brevant Data Link",
                                     "New Analysis", "Convert from Old Format"}));
    // Same values; the older layout carries no degrees of freedom and no
    // include flags, so every placed row is excluded.
    for (const Row& r : kPlacedRows)
        expectRow(analysis, r, false);
    // This flag comes from the emptied analysis, not from the file, which carries none.
    EXPECT_TRUE(analysis.mainTable.rows[1].IncludeInTotal);
    EXPECT_EQ(analysis.records.SUParameter.UnitsDigits, 3.0);
    EXPECT_EQ(analysis.records.MTEParameter.SampleSize, 21.0);
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, 4), "10.000");
    EXPECT_EQ(analysis.records.MTEParameter.CoverageFactor, 2.09);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(QFile::exists(handoffPath()));
}

TEST_F(BrevantImportTest, DecliningEndsTheImportWithTheAnalysisUntouched) {
    // The point at which the user stops decides what becomes of the file. Declining the import
    // itself removes the hand-off, while cancelling at the save question keeps it for another try.
    struct Case {
        const char* fixture;
        std::deque<MsgAnswer> answers;
        bool fileKept;
    } cases[] = {
        {"brevant_current.txt", {MsgAnswer::No}, false},  // no import
        {"brevant_obsolete.txt", {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}, false},
        {"brevant_current.txt", {MsgAnswer::Yes, MsgAnswer::Cancel}, true},  // save question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Written anew for each case, since a case before it may have removed the file.
        handOff(exchangeFixture(c.fixture));
        // Unsaved changes bring up the save question, which the third case cancels. In every case
        // they must still count as unsaved afterwards.
        session.AnalysisChanged = true;
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.25;
        // A copy, not a reference, so that it can be compared with the record after the import.
        const ParameterRecord su = analysis.records.SUParameter;
        ui_->answers = c.answers;
        EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Cancelled);
        EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.25);
        EXPECT_EQ(analysis.records.SUParameter, su);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_EQ(QFile::exists(handoffPath()), c.fileKept);
    }
}

// "Clear existing entries" with a worksheet that the user keeps open: the
// new analysis is refused, and so is the import, which changes nothing
// (rows 1 to 12 were overwritten while the worksheet stayed open).
TEST_F(BrevantImportTest, ARefusedNewAnalysisEndsTheImportWithNothingChanged) {
    handOff(exchangeFixture("brevant_current.txt"));
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.25;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.5;
    const ParameterRecord su = analysis.records.SUParameter;
    int asked = 0;
    // Returning false stands for a user who keeps the worksheet open. The counter shows that the
    // closer was asked, and only once.
    setOpenWorksheetCloser("OperatorAnalysisWorksheet", [&asked] {
        ++asked;
        return false;
    });
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Cancelled);
    // The closer holds a reference to the local counter, so it is taken out before the test
    // returns and the counter goes out of scope.
    setOpenWorksheetCloser("OperatorAnalysisWorksheet", {});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.25);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.5);
    EXPECT_EQ(analysis.records.SUParameter, su);
    // The import stops before the question about data acquisition, so no row has been placed yet.
    EXPECT_EQ(titles(), QStringList({"Brevant Data Link", "New Analysis"}));
}

TEST_F(BrevantImportTest, AFailedSaveStopsTheImport) {
    handOff(exchangeFixture("brevant_current.txt"));
    session.AnalysisChanged = true;
    analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.25;
    // Yes to saving an untitled analysis: its Save As dialog is cancelled.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Cancelled);
    // The question whether to clear is not reached: the analysis must be saved or given up before
    // anything else is decided.
    EXPECT_EQ(titles(),
              QStringList({"Brevant Data Link", "Save Analysis Results", "Save Analysis As"}));
    EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.25);
    EXPECT_TRUE(session.AnalysisChanged);
    // The file stays, so the import can be repeated once the analysis has been saved.
    EXPECT_TRUE(QFile::exists(handoffPath()));
}

TEST_F(BrevantImportTest, ADamagedFileLeavesTheAnalysisAsItWas) {
    const QByteArray good = exchangeFixture("brevant_current.txt");
    // Splitting at the line feed leaves the carriage return on each line, so joined lines have the
    // same endings as the whole file.
    const QList<QByteArray> lines = good.split('\n');
    QByteArray wrongType = good;
    // Puts a quoted text where a number belongs: the number of fields stays right and only the
    // type is wrong.
    wrongType.replace("3,0\r\n", "\"three\",0\r\n");
    // Besides the wrong type, these are a file with no bytes and one that ends after a single
    // field.
    QList<QByteArray> damaged = {wrongType, QByteArray(), QByteArray("#TRUE#")};
    // Cut within each required block: rows, samples, parameters, identification.
    for (int keep : {5, 14, 24, 28, 29})
        damaged << lines.mid(0, keep).join('\n') + '\n';
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.right(40).toStdString());
        handOff(bytes);
        session.AnalysisFileName = "mine.vlm";
        session.AnalysisChanged = true;
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 0.25;
        const ParameterRecord su = analysis.records.SUParameter;
        // Each round must see its own prompts only, or the messages and titles of the round before
        // would be checked again.
        ui_->prompts.clear();
        // Import, do not save, clear.
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
        EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Failed);
        // Ends the test here if no message came, as back() on an empty list is undefined.
        ASSERT_FALSE(ui_->messageTexts().empty());
        EXPECT_EQ(ui_->messageTexts().back(), "Error Importing Brevant data");
        // The failure shows before the user is asked whether to clear or keep the entries, so
        // nothing has been emptied for a file that cannot be used.
        EXPECT_FALSE(titles().contains("New Analysis"));
        EXPECT_EQ(analysis.mainTable.rows[3].ErrorSourceStdUncertainty, 0.25);
        EXPECT_EQ(analysis.records.SUParameter, su);
        EXPECT_EQ(session.AnalysisFileName, "mine.vlm");
        // The user chose not to save: the changes are still unsaved.
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_TRUE(QFile::exists(handoffPath()));
    }
}

// Brevant's file names no encoding: it is UTF-8 when all of it is valid
// UTF-8, windows-1252 otherwise.
TEST_F(BrevantImportTest, TheHandoffReadsUtf8AndWindows1252Alike) {
    const QString description = QStringLiteral("Digital multimeter \u00B1 S\u00F6hne");
    const QByteArray good = exchangeFixture("brevant_current.txt");
    // In windows-1252 the plus-minus sign is the single byte B1, which cannot start a character in
    // UTF-8, so the file falls back to windows-1252. The UTF-8 form C2 B1 would also be readable
    // as windows-1252, as two characters, which is why UTF-8 has to be tried first.
    for (const auto& [name, bytes] :
         {std::pair{"UTF-8", description.toUtf8()},
          std::pair{"UTF-8 with mark", description.toUtf8()},
          std::pair{"windows-1252", encodeWindows1252(description)}}) {
        SCOPED_TRACE(name);
        QByteArray file = good;
        file.replace("\"Digital multimeter\"", "\"" + bytes + "\"");
        // The mark goes before the whole file, not into the description, and must not become part
        // of the first field. The name is compared as a string_view because comparing two char
        // pointers would compare addresses.
        if (std::string_view(name) == "UTF-8 with mark")
            file.prepend("\xEF\xBB\xBF");
        handOff(file);
        // The import of the round before set this. Left true, it would bring up the save question,
        // and the three answers would no longer match the questions.
        session.AnalysisChanged = false;
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        ASSERT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Done);
        EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Description, description);
    }
}

TEST_F(BrevantImportTest, TheMeasuringParametersBiasDataAreOptional) {
    const QList<QByteArray> lines = exchangeFixture("brevant_current.txt").split('\n');
    // The file ends after the symmetry code; a zero sample size stays zero.
    QByteArray bytes = lines.mid(0, 30).join('\n') + '\n';
    // What an emptied analysis holds.
    const double resetSize = analysis.records.MTEParameter.SampleSize;
    const QString resetFormat = analysis.records.MTEParameter.BiasUncertaintyFormat;
    for (QByteArray tail : {QByteArray(), QByteArray("0,0\r\n")}) {
        SCOPED_TRACE(tail.toStdString());
        handOff(bytes + tail);
        session.AnalysisChanged = false;
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Done);
        // Without the data the size stays at its reset value. A stored 0 gives 0 and not 1, so the
        // step from degrees of freedom to sample size does not apply to zero.
        EXPECT_EQ(analysis.records.MTEParameter.SampleSize, tail.isEmpty() ? resetSize : 0.0);
        EXPECT_FALSE(analysis.records.MTEParameter.BiasDataMode);
        EXPECT_EQ(analysis.records.MTEParameter.BiasUncertaintyFormat, resetFormat);
        EXPECT_EQ(analysis.records.MTEParameter.SampleSizeFormat, "#,##0");
        EXPECT_TRUE(session.AnalysisChanged);
    }
}

TEST_F(BrevantImportTest, OnlyAFolderOfTheUserWithAHandoffIsRead) {
    // Leaves an empty hand-off in the usual place, since the temporary QFile closes at the end of
    // the statement. The refusals below therefore come from the folder given, not from the lack of
    // any file.
    QFile(handoffPath()).open(QIODevice::WriteOnly);
    for (const QString& folder :
         {QString(), QString("brevant"), scratch("nowhere"), scratch("home")}) {
        SCOPED_TRACE(folder.toStdString());
        session.LinkPartnerDirectory = folder;
        ui_->prompts.clear();
        EXPECT_EQ(ImportFromBrevant(analysis, session, settings), FileOutcome::Failed);
        // This is the only prompt: without a usable folder the user is not even asked whether to
        // import.
        EXPECT_EQ(titles(), QStringList({"Brevant Data Unavailable"}));
    }
}

}  // namespace
