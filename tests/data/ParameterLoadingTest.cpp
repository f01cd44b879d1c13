// Loading a parameter and an item of the instrument database into the record
// copies, the limit helpers, and the checks of a measuring parameter.
#include <gtest/gtest.h>

#include <QFile>

#include "data/InstrumentDatabase.h"
#include "data/ParameterLoading.h"
#include "data/RecordSet.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Builds a scratch instrument database from SQL statements and checks what the loading code makes
// of its rows. A test positions a RecordSet on one keyed row, passes it with parts taken from the
// session, analysis or settings, and then reads the results back from those same objects. The
// units lookup is installed through a setter outside the fixture, so tests put in a stub with
// fixed answers and TearDown removes it. Messages collect in ui_->prompts, which lets a test tell
// a reported failure from a silent one. The helpers for limits, formats and compatibility are also
// called directly with plain values.
class ParameterLoadingTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Members are initialised in the order they are declared, so this one, which is built from
    // settings, has to stay below it.
    NumberSettingsOf numbers_{settings};

protected:
    // The base set-up runs first, before the scratch path is asked for. If the fixture statements
    // fail, the ASSERT ends SetUp with the engine's text and GoogleTest skips the test body, so no
    // test runs on a half-built database.
    void SetUp() override {
        ShellTest::SetUp();
        path_ = scratch("instruments.mdb");
        QString error;
        ASSERT_TRUE(runFixtureStatements(path_, fixtureStatements("instruments_load.sql"), &error))
            << error.toStdString();
        settings.InstrumentDatabasePath = path_;
        session.InstrumentDbOpen = true;
        // This format shapes the expected date texts: 5 March 2024 reads "05-Mar-2024".
        settings.DateFormatString = "dd-mmm-yyyy";
    }
    // The services are not members of the fixture. Without this reset, the stub of one test would
    // still answer the lookups of the next.
    void TearDown() override {
        setParameterUnitsServices({});
        ShellTest::TearDown();
    }
    // A set positioned on the row of that key.
    void onRow(RecordSet& set, const char* table, qint32 key) {
        // Anything but "Parameters" is looked up by item. Table and column names are put into the
        // text because a marker can only stand for a value; the key itself is bound.
        const QString keyField = QString(table) == "Parameters" ? "Parameter Index" : "Item Index";
        ASSERT_TRUE(set.bind(path_, table,
                             QString("SELECT * FROM [%1] WHERE [%2] = ?").arg(table, keyField),
                             {key})
                        .ok());
        // Exactly one row must match, or later expectations would be about the wrong data. An
        // ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(set.recordCount(), 1);
    }
    // The set lives only for this call. What was loaded is read afterwards from session and
    // analysis, which the parts give access to.
    void loadParameter(qint32 key) {
        RecordSet set;
        onRow(set, "Parameters", key);
        LoadInstrumentParameter(parameterLoadPartsOf(analysis, session), set);
    }
    // Units lists that give this factor and set index and digits as told.
    void unitsGive(double factor, bool areaListed = true) {
        ParameterUnitsServices s;
        // The capture is by value because the lambda is called long after unitsGive has returned.
        // It writes index 2 and 3 digits into the record itself, while the factor and the listed
        // flag travel in the returned Selection.
        s.selectUnits = [=](ParameterRecordFields& p, const QString&) {
            p.NominalUnitsIndex = 2;
            p.UnitsDigits = 3;
            return ParameterUnitsServices::Selection{areaListed, factor};
        };
        // Hands back the same factor whatever value and units are asked for, so a test controls
        // the conversion without real units lists.
        s.convertUnits = [=](double, QString&, QString&, double& f) { f = factor; };
        setParameterUnitsServices(s);
    }
    QString path_;
};

TEST_F(ParameterLoadingTest, AStoredParameterFillsTheTransferAndTemplateCopies) {
    // 1000 is the number of offset units (mV) in one nominal unit (V) of row 1.
    unitsGive(1000.0);
    // Stands for the area in use before the load. The load replaces it with the parameter's own
    // area and must keep this text in MeasurementAreaBeforeLoad.
    analysis.records.MeasurementArea = "Subject area";
    // Set only in the template copy, yet expected in the transfer copy below: the load carries
    // this mode across instead of reading it from the row.
    session.TemplateParameter.BiasDataMode = true;
    session.TransferParameter.Distribution = "Uniform";  // not a column: kept
    loadParameter(1);
    const ParameterRecord& p = session.TransferParameter;
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(p.ParameterIndex, 1);
    EXPECT_EQ(p.ItemIndex, 1);
    EXPECT_EQ(p.ParameterName, "DC Voltage");
    EXPECT_EQ(p.Qualifier1, "10 V range");
    // An empty qualifier is plain empty text, not a missing value.
    EXPECT_EQ(p.Qualifier2, "");
    EXPECT_EQ(p.MeasurementArea, "Voltage");
    EXPECT_EQ(analysis.records.MeasurementArea, "Voltage");
    EXPECT_EQ(session.MeasurementAreaBeforeLoad, "Subject area");
    EXPECT_EQ(p.NominalValue, 10.0);
    EXPECT_EQ(p.NominalValueFormat, "#,##0.00");
    EXPECT_EQ(p.NominalUnits, "V");
    EXPECT_EQ(p.OffsetUnits, "mV");
    EXPECT_EQ(p.NominalUnitsIndex, 2);
    EXPECT_EQ(p.UnitsDigits, 3.0);
    // The factor from the units lookup is kept in the record, next to the index and digits that
    // the lookup wrote.
    EXPECT_EQ(p.ToleranceUnitFactor, 1000.0);
    EXPECT_TRUE(p.SymmetricSpecs);
    EXPECT_EQ(p.SpecOption, 2) << "2.5 rounds to the even 2";
    EXPECT_EQ(p.ResolutionDigits, 4) << "3.5 rounds to the even 4";
    EXPECT_EQ(p.ResolutionIncrement, 0.0001);
    EXPECT_EQ(p.ResolutionIncrementFormat, "");
    EXPECT_TRUE(p.ResolutionIncrementEntered);
    EXPECT_TRUE(p.ResolutionDefined);
    EXPECT_EQ(p.ResolutionUnitsIndex, 2);
    EXPECT_EQ(p.PhysicalLimitFormat, "#,##0.00");
    // 5 mV / 1000 + 10 V x 0.1 % = 0.015 V on each side.
    EXPECT_DOUBLE_EQ(p.UpperToleranceOffset, 0.015);
    // The row has symmetric specs, so the lower limit is the upper one with its sign turned.
    EXPECT_DOUBLE_EQ(p.LowerToleranceOffset, -0.015);
    EXPECT_EQ(p.UpperLimitFormat, "#,##0.00");
    EXPECT_EQ(p.CalInterval, 12.0);
    EXPECT_EQ(p.ReliabilityModel, "Weibull");
    EXPECT_EQ(p.ReliabilityModelIndex, 3);
    EXPECT_DOUBLE_EQ(p.PctInTolerance, 99.731);
    // The number of decimals follows the value: 99.731 has three, so its format has three.
    EXPECT_EQ(p.PctInToleranceFormat, "#,##0.000");
    EXPECT_EQ(p.EOPFormat, "#,##0.00000");
    EXPECT_EQ(p.ConfidenceLevelFormat, "#,##0.00");
    EXPECT_EQ(p.AnalysisCategory, "B");
    // The user fields are variants. std::get throws if another type is held, so these lines check
    // the type as well as the text.
    EXPECT_EQ(std::get<QString>(p.User1), "first");
    EXPECT_EQ(std::get<QString>(p.User2), "");
    EXPECT_EQ(p.RevisionDate.date, QDate(2024, 3, 5));
    EXPECT_EQ(p.RevisionDate.time, QTime(10, 20, 30));
    EXPECT_TRUE(p.BiasDataMode);
    EXPECT_EQ(p.Distribution, "Uniform");
    // Error limits 0.5 with no bias uncertainty: not a standard uncertainty.
    EXPECT_FALSE(p.StdUncertaintyEntered);
    // Both sides are cast to the common base by reference, so the comparison covers just the
    // fields the two copies share and copies nothing.
    EXPECT_EQ(static_cast<const ParameterRecordFields&>(session.TemplateParameter),
              static_cast<const ParameterRecordFields&>(p));
    EXPECT_TRUE(ui_->prompts.empty());
}

// A caller that installs its own lookup for a while puts back the one it
// replaced, so that a load afterwards uses the units lists of before.
TEST_F(ParameterLoadingTest, TheServicesReplacedComeBackToBePutBack) {
    // Installs the stub that the next line takes out again, so that there is something to restore.
    unitsGive(1000.0);
    // The setter returns the services it replaces. A caller that drops this result has no way to
    // put them back.
    ParameterUnitsServices held = setParameterUnitsServices({});
    loadParameter(1);
    // Without a lookup the load still completes, and -1 marks that no units entry was chosen.
    EXPECT_EQ(session.TransferParameter.NominalUnitsIndex, -1) << "no units lists, no index";
    setParameterUnitsServices(std::move(held));
    loadParameter(1);
    EXPECT_EQ(session.TransferParameter.NominalUnitsIndex, 2);
    EXPECT_EQ(session.TransferParameter.ToleranceUnitFactor, 1000.0);
}

// Rows 2 and 3 hold Null and empty values, and both must come out alike: empty text, zero, false,
// and -1 for the item.
TEST_F(ParameterLoadingTest, NullAndEmptyRowsReadAsNothingStored) {
    for (qint32 key : {2, 3}) {
        SCOPED_TRACE(key);
        // Starts each round from a fresh record, so a value left by the previous key cannot pass
        // for one just loaded.
        session.TransferParameter = ParameterRecord();
        // 5 is put into the template copy and expected in the transfer copy: without a model name
        // in the row, the load takes over the number already there.
        session.TemplateParameter.ReliabilityModelIndex = 5;
        loadParameter(key);
        const ParameterRecord& p = session.TransferParameter;
        EXPECT_EQ(p.ParameterIndex, key == 2 ? 2 : 3);
        // -1 means that no item is attached. It cannot be 0, which CheckParameterFileItem accepts
        // as an item index.
        EXPECT_EQ(p.ItemIndex, -1);
        for (const QString* s :
             {&p.ParameterName, &p.Qualifier1, &p.MeasurementArea, &p.NominalUnits, &p.OffsetUnits,
              &p.ToleranceCategory, &p.ReliabilityModel, &p.AnalysisCategory})
            EXPECT_EQ(*s, "");
        // A missing user field of a parameter becomes empty text. An item's user field stays Null
        // instead, as the item test below shows.
        EXPECT_EQ(std::get<QString>(p.User4), "");
        for (double v : {p.NominalValue, p.LowerFixedOffset, p.FullScale, p.EOP, p.BiasUncertainty,
                         p.UpperToleranceOffset, p.LowerToleranceOffset, p.PctInTolerance})
            EXPECT_EQ(v, 0.0);
        EXPECT_EQ(p.SpecOption, 0);
        EXPECT_EQ(p.ResolutionDigits, 0);
        EXPECT_FALSE(p.SymmetricSpecs);
        EXPECT_FALSE(p.ResolutionIncrementEntered);
        EXPECT_TRUE(p.RevisionDate.isZeroDate());
        // With nothing stored the formats do not stay empty; they fall back to two decimals.
        for (const QString* f : {&p.NominalValueFormat, &p.UpperFixedOffsetFormat,
                                 &p.RangeLimitFormat, &p.EOPFormat, &p.ErrorLimitsFormat,
                                 &p.UpperLimitFormat, &p.LowerLimitFormat, &p.PctInToleranceFormat})
            EXPECT_EQ(*f, "#,##0.00");
        EXPECT_EQ(p.ReliabilityModelIndex, 5) << "no model name keeps the number";
        EXPECT_FALSE(session.ErrorFlag);
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterLoadingTest, AnEmptyRecordSetChangesNothing) {
    RecordSet set;
    // The false condition gives a bound set with no rows, which is different from a set that
    // failed to open.
    ASSERT_TRUE(set.bind(path_, "Parameters", "SELECT * FROM [Parameters] WHERE 0").ok());
    session.TransferParameter.ParameterName = "kept";
    session.TemplateParameter.ParameterName = "kept too";
    analysis.records.MeasurementArea = "area";
    LoadInstrumentParameter(parameterLoadPartsOf(analysis, session), set);
    // An empty set is reported through the flag alone. No message appears, and both copies and the
    // shared area keep what they held.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.TransferParameter.ParameterName, "kept");
    EXPECT_EQ(session.TemplateParameter.ParameterName, "kept too");
    EXPECT_EQ(analysis.records.MeasurementArea, "area");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterLoadingTest, TheLimitsComeFromTheRowsTerms) {
    // 1 % of an upper range limit of 100 on both sides; the lower range limit
    // of 50 takes no part.
    unitsGive(1.0);
    loadParameter(15);
    // The arithmetic is 100 x 1 / 100 = 1.0. Had the lower range limit been used for the lower
    // side, that limit would be -0.5.
    EXPECT_DOUBLE_EQ(session.TransferParameter.UpperToleranceOffset, 1.0);
    EXPECT_DOUBLE_EQ(session.TransferParameter.LowerToleranceOffset, -1.0);
    // 0.1 + 20 x 1 % is 0.30000000000000004 in binary; 15 digits give 0.3.
    loadParameter(16);
    // EXPECT_EQ is deliberate here: EXPECT_DOUBLE_EQ tolerates a few units in the last place and
    // would also accept the unrounded sum.
    EXPECT_EQ(session.TransferParameter.UpperToleranceOffset, 0.3);
    // A factor of 0 computes with 1 and stays 0 in the record.
    unitsGive(0.0);
    loadParameter(1);
    // With 1 in place of the factor, the 5 mV count as 5 V: 5 / 1 + 10 x 0.1 / 100 = 5.01.
    EXPECT_DOUBLE_EQ(session.TransferParameter.UpperToleranceOffset, 5.01);
    EXPECT_EQ(session.TransferParameter.ToleranceUnitFactor, 0.0);
    // An area the lists do not hold is reported and the load goes on.
    unitsGive(1000.0, false);
    loadParameter(1);
    // The flag alone does not mean that nothing was loaded: here it is set, and the limits are
    // still computed with the factor given, 5 / 1000 + 0.01 = 0.015.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(session.TransferParameter.UpperToleranceOffset, 0.015);
}

// The fixed offset is divided by the factor; after it come pairs of a value and a percentage of
// that value. All terms are added into the last argument, which is overwritten on each call and
// not accumulated.
TEST_F(ParameterLoadingTest, SpecLimitValueSumsTheTermsInNominalUnits) {
    double factor = 1000.0;
    double limit = 0.0;
    // 5 / 1000 + 10 x 0.1 / 100 = 0.005 + 0.01 = 0.015; the two pairs of zeros add nothing.
    SpecLimitValue(factor, 5.0, 10.0, 0.1, 0.0, 0.0, 0.0, 0.0, limit);
    EXPECT_DOUBLE_EQ(limit, 0.015);
    // The last two pairs alone: 200 x 0.5 / 100 + 100 x 1 / 100 = 1 + 1 = 2.
    SpecLimitValue(factor, 0.0, 0.0, 0.0, 200.0, 0.5, 100.0, 1.0, limit);
    EXPECT_DOUBLE_EQ(limit, 2.0);
    // The factor is passed by reference, so it has to be a variable. A zero is replaced by 1
    // before the division, giving 2 / 1 = 2, and the caller sees the replacement. A load, in
    // contrast, leaves the 0 in its record.
    factor = 0.0;
    SpecLimitValue(factor, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, limit);
    EXPECT_EQ(limit, 2.0);
    EXPECT_EQ(factor, 1.0) << "the replacement is written back";
}

TEST_F(ParameterLoadingTest, DisplayFormatsFollowTheDecimalsOfTheTerms) {
    // One nominal value, one fixed offset and three percentages give one format. Whole terms such
    // as 500 with 2, 1, 3 and 5 need no decimals, but all zeros fall back to two, and a fixed
    // offset of 0.0001 asks for four.
    struct Case {
        double value, fixed, p1, p2, p3;
        const char* format;
    } cases[] = {
        {10, 0.05, 0.1, 0, 0, "#,##0.00"},   {0.5, 0, 0.02, 0, 0, "#,##0.00000"},
        {500, 2, 1, 3, 5, "#,##0"},          {0, 0, 0, 0, 0, "#,##0.00"},
        {10, 0.0001, 0, 0, 0, "#,##0.0000"},
    };
    for (const Case& c : cases) {
        QString format;
        SpecLimitFormat(c.value, c.fixed, c.p1, c.p2, c.p3, format);
        // The inputs are streamed because the rows of the table have no names to tell them apart.
        EXPECT_EQ(format, c.format) << c.value << " " << c.fixed << " " << c.p1;
    }
    // Two decimals is the floor: 10 has none and still gets two, while 1.2345 keeps its four.
    EXPECT_EQ(DecimalFormatMinTwo(10), "#,##0.00");
    EXPECT_EQ(DecimalFormatMinTwo(1.2345), "#,##0.0000");
    EXPECT_EQ(DecimalFormatMinTwo(99.731), "#,##0.000");
    // A computed percentage must not gain decimals from binary rounding in the product.
    EXPECT_EQ(DecimalFormatMinTwo(0.95 * 100), "#,##0.00");
}

TEST_F(ParameterLoadingTest, TheModelNameSetsTheModelNumberOnlyWhenSpelledExactly) {
    // The first element fixes the type of the list; the others are converted to it. The three
    // names cover an exact match, a match that fails only by letter case, and a name with blanks.
    for (const auto& [name, expected] :
         {std::pair{"Weibull", 3}, {"weibull", 7}, {"Restricted Random Walk", 8}}) {
        // Rewrites row 1 in the database itself, so each round goes through the full load with a
        // different model name.
        ASSERT_TRUE(runFixtureStatements(
            path_, {QString("UPDATE [Parameters] SET [Reliability Model] = '%1' WHERE "
                            "[Parameter Index] = 1")
                        .arg(name)}));
        // 7 is neither of the numbers the exact names give (3 and 8). A result of 7 therefore
        // shows that the misspelt name left the number alone.
        session.TemplateParameter.ReliabilityModelIndex = 7;
        loadParameter(1);
        EXPECT_EQ(session.TransferParameter.ReliabilityModelIndex, expected) << name;
        // The number found also has to reach the template copy, since that is where the next load
        // takes its fallback from.
        EXPECT_EQ(session.TemplateParameter.ReliabilityModelIndex, expected) << name;
    }
}

TEST_F(ParameterLoadingTest, TheUncertaintyFlagAndTheNoticeFollowTheLoadedRow) {
    // The template's previous parameter would say otherwise: bias uncertainty
    // 5, no error limits.
    struct Case {
        qint32 key;  // 1: error limits 0.5, bias 0; 2: both 0
        // Taken from the template copy. With both uncertainties 0, the flag follows this mode:
        // true in the second case, false in the third.
        bool biasDataMode;
        // Silences the message only. The fourth case still sets the uncertainty flag, just as the
        // second does.
        bool suppress;
        bool stdUncertainty;
        bool notice;
    } cases[] = {
        {1, true, false, false, true},
        {2, true, false, true, true},
        {2, false, false, false, true},
        {2, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ui_->prompts.clear();
        // Set again in each round because every load rewrites the template copy. If the load
        // judged by these old values instead of the row, the result would be wrong.
        session.TemplateParameter.BiasUncertainty = 5.0;
        session.TemplateParameter.ErrorLimits = 0.0;
        session.TemplateParameter.BiasDataMode = c.biasDataMode;
        // The notice is tried with a template item that is a reference standard and a browser
        // limited to standards; the end of the test switches the second condition off.
        session.TemplateItem.ReferenceStandard = true;
        session.ShowStandardsOnly = true;
        session.SuppressNotices = c.suppress;
        loadParameter(c.key);
        EXPECT_EQ(session.TransferParameter.StdUncertaintyEntered, c.stdUncertainty);
        EXPECT_EQ(session.TemplateParameter.StdUncertaintyEntered, c.stdUncertainty);
        // An ASSERT, because the lines below index the first prompt and must not run on an empty
        // list.
        ASSERT_EQ(ui_->prompts.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(ui_->prompts[0].title, "Toleranced Parameter");
            EXPECT_EQ(ui_->prompts[0].text,
                      "No reference standard information is available for this parameter.\r\n");
        }
    }
    // Not when the browser lists every item.
    ui_->prompts.clear();
    // The last case left the notices suppressed. Without this reset, the silence expected below
    // would prove nothing about ShowStandardsOnly.
    session.SuppressNotices = false;
    session.ShowStandardsOnly = false;
    loadParameter(2);
    EXPECT_TRUE(ui_->prompts.empty());
}

// A load is all or nothing: when one field cannot be converted, neither the copies nor the shared
// area may show any part of the row.
TEST_F(ParameterLoadingTest, AValueThatDoesNotFitItsFieldLeavesTheCopiesAsTheyWere) {
    session.TransferParameter.ParameterName = "before";
    session.TemplateParameter.ParameterName = "template before";
    analysis.records.MeasurementArea = "area before";
    // Whole records are kept for comparison, so that a change to any compared field is noticed,
    // not only to the name.
    const ParameterRecord transfer = session.TransferParameter;
    const ParameterRecord templ = session.TemplateParameter;
    // Each key is a row with one value that its field cannot take, paired with the column that the
    // message has to name.
    struct Case {
        qint32 key;
        const char* field;
    } cases[] = {{12, "[Nominal Value]"}, {17, "[Spec Option]"}, {18, "[Symmetric Specs]"},
                 {19, "[Revision Date]"}, {20, "[Spec Option]"}, {21, "[Item Index]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ui_->prompts.clear();
        // The previous case left the flag set, so it is cleared to make sure that this load sets
        // it.
        session.ErrorFlag = false;
        loadParameter(c.key);
        EXPECT_TRUE(session.ErrorFlag);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Database Read Error");
        EXPECT_TRUE(ui_->prompts[0].text.contains(c.field)) << ui_->prompts[0].text.toStdString();
        EXPECT_EQ(session.TransferParameter, transfer);
        EXPECT_EQ(session.TemplateParameter, templ);
        EXPECT_EQ(analysis.records.MeasurementArea, "area before");
    }
}

TEST_F(ParameterLoadingTest, AnItemRowFillsTheTransferItem) {
    RecordSet set;
    // Set on the template parameter but expected on the item: ShowInstrumentItem takes the mode
    // from the session, not from the row.
    session.TemplateParameter.BiasDataMode = true;
    onRow(set, "Instruments", 1);
    ShowInstrumentItem(itemShowPartsOf(session, settings), set);
    const ItemRecord& i = session.TransferItem;
    EXPECT_EQ(i.ItemIndex, 1);
    EXPECT_EQ(i.Manufacturer, "Fluke");
    EXPECT_EQ(i.ModelNumber, "8508A");
    EXPECT_EQ(i.PidNumber, "P-1");
    EXPECT_EQ(i.DeptNumber, "40");
    EXPECT_EQ(i.SystemName, "Sys");
    EXPECT_EQ(i.RecallInterval, 12.0) << "12.5 rounds to the even 12";
    EXPECT_EQ(i.RecallIntervalUnits, "Months");
    EXPECT_TRUE(i.BiasDataMode);
    EXPECT_EQ(std::get<QString>(i.User1), "u1");
    // A Null user field of an item stays Null and is not turned into empty text.
    EXPECT_TRUE(isNullVariant(i.User2));
    // Text holding the date alone. The stored time of day is dropped here, while FieldValue shows
    // it.
    EXPECT_EQ(std::get<QString>(i.RevisionDate), "05-Mar-2024");

    // "YES" and "NO" as text, a Yes/No value, Null.
    for (const auto& [key, standard] :
         {std::pair{4, true}, {5, false}, {1, true}, {2, false}, {7, false}}) {
        // Starts from the opposite value, so that a call which leaves the field untouched fails
        // the check.
        session.TransferItem.ReferenceStandard = !standard;
        onRow(set, "Instruments", key);
        ShowInstrumentItem(itemShowPartsOf(session, settings), set);
        EXPECT_EQ(session.TransferItem.ReferenceStandard, standard) << key;
    }
    // An item without a revision date keeps the one the copy held.
    for (qint32 key : {2, 3}) {
        // A marker that no row supplies. It must survive, while the missing manufacturer and
        // recall interval are overwritten with empty text and 0.
        session.TransferItem.RevisionDate = QString("01-Jan-2020");
        onRow(set, "Instruments", key);
        ShowInstrumentItem(itemShowPartsOf(session, settings), set);
        EXPECT_EQ(std::get<QString>(session.TransferItem.RevisionDate), "01-Jan-2020") << key;
        EXPECT_EQ(session.TransferItem.Manufacturer, "") << key;
        EXPECT_EQ(session.TransferItem.RecallInterval, 0.0) << key;
    }
    EXPECT_TRUE(ui_->prompts.empty());

    // A recall interval that is no number: told, the copy unchanged.
    const ItemRecord before = session.TransferItem;
    // Row 9 fails in conversion. The item copy then has to equal the one saved just before, in the
    // same all-or-nothing way as a parameter.
    onRow(set, "Instruments", 9);
    ShowInstrumentItem(itemShowPartsOf(session, settings), set);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.TransferItem, before);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("[Recall Interval]"));
}

TEST_F(ParameterLoadingTest, FieldValueGivesTheDisplayValueByTheFieldsType) {
    RecordSet set;
    onRow(set, "Instruments", 1);
    // A text column gives Empty even though this row stores "Fluke", so the result says nothing
    // about whether text is present.
    EXPECT_TRUE(isEmptyVariant(FieldValue(settings.DateFormatString, set, "Manufacturer")));
    // Yes is stored as -1 and comes back as a 16-bit integer. std::get with another integer type
    // would throw.
    EXPECT_EQ(std::get<qint16>(FieldValue(settings.DateFormatString, set, "Reference Standard")),
              -1);
    // The value is given as stored. Rounding to 12 happens when the item copy is filled, not here.
    EXPECT_EQ(std::get<double>(FieldValue(settings.DateFormatString, set, "Recall Interval")),
              12.5);
    EXPECT_EQ(std::get<QString>(FieldValue(settings.DateFormatString, set, "Revision Date")),
              "05-Mar-2024 10:20:30");
    // Row 2 has nothing stored, and the answer depends on the column: Empty for text, Null for
    // Yes/No, a 16-bit 0 for the number and empty text for the date. The number therefore changes
    // its type from double when it is missing.
    onRow(set, "Instruments", 2);
    EXPECT_TRUE(isEmptyVariant(FieldValue(settings.DateFormatString, set, "Manufacturer")));
    EXPECT_TRUE(isNullVariant(FieldValue(settings.DateFormatString, set, "Reference Standard")));
    EXPECT_EQ(std::get<qint16>(FieldValue(settings.DateFormatString, set, "Recall Interval")), 0);
    EXPECT_EQ(std::get<QString>(FieldValue(settings.DateFormatString, set, "Revision Date")), "");

    // Only Null is replaced, by a 16-bit 0; a text passes through unchanged.
    EXPECT_EQ(std::get<qint16>(NullToZero(NullValue{})), 0);
    EXPECT_EQ(std::get<QString>(NullToZero(QString("x"))), "x");
}

TEST_F(ParameterLoadingTest, AParameterFileNeedsAnItem) {
    // -1 is the index of a copy with no item chosen.
    session.TransferItem.ItemIndex = -1;
    CheckParameterFileItem(session.TransferItem, session.ErrorFlag);
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "An item must be selected before a parameter data file can be opened.");
    EXPECT_EQ(ui_->prompts[0].title, "Missing Subject or Measuring Unit ID");
    ui_->prompts.clear();
    // 0 already counts as an item. The flag is still true from the first call, so this also shows
    // that an accepted item clears it.
    session.TransferItem.ItemIndex = 0;
    CheckParameterFileItem(session.TransferItem, session.ErrorFlag);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

// The checks run in turn and a case raises at most one message: measurement area, then units, then
// scale or range. The first two refuse outright, while the last leaves the decision to the answer
// given.
TEST_F(ParameterLoadingTest, AMeasuringParameterMustSuitTheSubject) {
    struct Case {
        const char* name;
        const char* measuringArea;
        const char* subjectUnits;
        const char* measuringUnits;
        // Measuring units per subject unit; the limits are divided by it before they are compared.
        // 5000 mV / 1000 = 5 V falls short of 10 V, while 10000 mV / 1000 = 10 V just reaches it
        // and passes.
        double factor;
        // A limit of 0 counts as not given, so with both at 0 even a nominal of 1e9 passes. When
        // both are given each must reach: a range of 10 V does not make up for a full scale of 5
        // V. The nominal is compared with its sign, so -10 passes a 5 V range.
        double upperRange, fullScale, subjectNominal;
        // Matters only for the scale message: OK keeps the measuring parameter and Cancel refuses
        // it.
        MsgAnswer answer;
        const char* title;  // nullptr: no message
        bool refused;
    } cases[] = {
        {"other area", "Pressure", "V", "mV", 1000, 0, 0, 10, MsgAnswer::OK,
         "Incompatible Measurement Area", true},
        {"units missing", "Voltage", "V", "", 1, 0, 0, 10, MsgAnswer::OK, "Missing Units", true},
        {"units on one side", "Voltage", "", "mV", 1, 0, 0, 10, MsgAnswer::OK, "Incompatible Units",
         true},
        {"range 5 V short of 10 V, OK", "Voltage", "V", "mV", 1000, 5000, 0, 10, MsgAnswer::OK,
         "Inappropriate Scale", false},
        {"range short, Cancel", "Voltage", "V", "mV", 1000, 5000, 0, 10, MsgAnswer::Cancel,
         "Inappropriate Scale", true},
        {"range reaches", "Voltage", "V", "mV", 1000, 10000, 0, 10, MsgAnswer::OK, nullptr, false},
        {"scale short", "Voltage", "V", "mV", 1000, 10000, 5000, 10, MsgAnswer::Cancel,
         "Inappropriate Scale", true},
        {"neither range nor scale", "Voltage", "V", "mV", 1000, 0, 0, 1e9, MsgAnswer::OK, nullptr,
         false},
        {"negative nominal", "Voltage", "V", "mV", 1000, 5000, 5000, -10, MsgAnswer::OK, nullptr,
         false},
        {"no units, factor 1", "Voltage", "", "", 1000, 5, 0, 10, MsgAnswer::Cancel,
         "Inappropriate Scale", true},
        {"a factor of 0 counts as 1", "Voltage", "V", "mV", 0, 5, 0, 10, MsgAnswer::Cancel,
         "Inappropriate Scale", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unitsGive(c.factor);
        ui_->prompts.clear();
        // The reply has to be in place before the check runs, because the prompt is answered
        // during the call.
        ui_->answers = {c.answer};
        session.TransferParameter.MeasurementArea = c.measuringArea;
        // The load has put the measuring parameter's area into the shared one.
        analysis.records.MeasurementArea = c.measuringArea;
        session.TransferParameter.NominalUnits = c.measuringUnits;
        session.TransferParameter.UpperRangeLimit = c.upperRange;
        session.TransferParameter.FullScale = c.fullScale;
        analysis.records.SUParameter.NominalUnits = c.subjectUnits;
        analysis.records.SUParameter.NominalValue = c.subjectNominal;
        // Starts as refused, so an accepted case has to clear the flag itself.
        session.ErrorFlag = true;
        // The subject's area is passed as an argument because the shared one now holds the
        // measuring parameter's area; comparing with that would always match.
        CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                              session.ErrorFlag, "Voltage");
        EXPECT_EQ(session.ErrorFlag, c.refused);
        if (c.title) {
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, c.title);
        } else {
            EXPECT_TRUE(ui_->prompts.empty());
        }
    }
}

// The prompts are not cleared between the four calls, so each call adds one and the index below is
// the order of the calls.
TEST_F(ParameterLoadingTest, TheRefusalsSayWhatIsWrongInTheirOwnWords) {
    session.TransferParameter.MeasurementArea = "Voltage";
    analysis.records.SUParameter.NominalUnits = "V";
    // Subject in V, measuring units empty: reported as units not found.
    session.TransferParameter.NominalUnits = "";
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Voltage");
    analysis.records.SUParameter.NominalUnits = "";
    // The reverse, with units on the measuring side only, is reported as not compatible.
    session.TransferParameter.NominalUnits = "mV";
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Voltage");
    // The units still differ from the call before, but the area message comes up, which shows that
    // the area is checked first.
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Current");
    // With both units empty the units check passes. The full scale of 1 is then short of the
    // nominal 2, which leads to the fourth message.
    session.TransferParameter.NominalUnits = "";
    session.TransferParameter.FullScale = 1;
    analysis.records.SUParameter.NominalValue = 2;
    CheckMteCompatibility(session.TransferParameter, analysis.records.SUParameter,
                          session.ErrorFlag, "Voltage");
    ASSERT_EQ(ui_->prompts.size(), 4u);
    EXPECT_EQ(ui_->prompts[0].text, "Measuring parameter units not found.  Please try again.");
    EXPECT_EQ(ui_->prompts[1].text,
              "Measuring parameter units not compatible with subject parameter units.  Please "
              "try again.");
    EXPECT_EQ(ui_->prompts[2].text,
              "Measuring parameter not compatible with subject parameter.  Please try again.");
    EXPECT_EQ(ui_->prompts[3].text,
              "Measuring parameter scale/range not compatible with subject parameter nominal "
              "value.");
    // This message alone is a question, so its buttons are checked; its Cancel is what refuses the
    // parameter.
    EXPECT_EQ(ui_->prompts[3].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
}

}  // namespace
