// What the instrument database browser computes and decides, without its window.
#include <gtest/gtest.h>

#include <cmath>

#include "data/InstrumentBrowser.h"
#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "support/BrowserCallers.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// The side "SU" or "MTE" names.
ParameterSide sideOf(const char* kind) {
    // The result is dereferenced without a check, so kind must be a name that parameterSideOf
    // knows.
    return *parameterSideOf(QString::fromLatin1(kind));
}

// The separators that start-up detects for an English locale.
struct EnglishSeparators {
    // The members are built before this body runs, so the separators are set first and then handed
    // on explicitly. A test keeps the object alive as long as it formats numbers.
    EnglishSeparators() {
        settings.DecimalSeparator = QStringLiteral(".");
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
    }
    Session session;
    Settings settings;
    NumberSettingsOf numbers{settings};
};

TEST(BrowserCallerRules, MenusAndSetUpFollowTheOpener) {
    for (const BrowserCallerCase& c : kBrowserCallerCases) {
        // The expected values sit with the list of screens in the support header, so a new opener
        // is covered by adding a case there.
        const BrowserCallerRules r = browserRulesFor(c.screen);
        EXPECT_EQ(r.perSideSetup, c.perSide) << c.screen.toStdString();
        EXPECT_EQ(r.importAndUpdate, c.importUpdate) << c.screen.toStdString();
        EXPECT_EQ(r.select, c.select) << c.screen.toStdString();
    }
}

// A sort key is accepted only if it is spelled exactly like a menu field; anything else falls back
// to the default field. The second argument receives the menu position, or -1 when nothing in the
// menu is to be checked.
TEST(BrowserSortKeys, OnlyTheMenusFieldsAreKept) {
    int checked = 0;
    EXPECT_EQ(browserItemSortKey("Class Description", checked), "Class Description");
    EXPECT_EQ(checked, 6);
    // A field of the table that the menu does not offer, or another spelling.
    for (const char* key : {"Building", "class description", "", "Item Index] --"}) {
        EXPECT_EQ(browserItemSortKey(key, checked), "Control Number") << key;
        EXPECT_EQ(checked, -1) << key;
    }
    EXPECT_EQ(browserParameterSortKey("Revision Date", checked), "Revision Date");
    EXPECT_EQ(checked, 7);
    // The space before the slash is part of the field's name; the tidier spelling below is unknown
    // and falls back to Parameter Name.
    EXPECT_EQ(browserParameterSortKey("Cal /Test Interval", checked), "Cal /Test Interval");
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(browserParameterSortKey("Cal/Test Interval", checked), "Parameter Name");
    EXPECT_EQ(checked, -1);
}

// The decimals come from c, the whole part of log10(|nominal / offset|) + 0.5: c + 1 of them when
// c is not negative, otherwise as many as the nominal has. The border 0.316 is 10 to the power
// -0.5, where the sum reaches 0.
TEST(BrowserDetailPanel, ScaledFormatGivesTheLimitEnoughDecimals) {
    EnglishSeparators separators;
    struct Case {
        double nominal, offset;
        const char* nominalFormat;
        const char* incoming;
        const char* expected;
    };
    const Case cases[] = {
        // log10(10 / 0.001) + 0.5 = 4.5: five decimals
        {10, 0.001, "#,##0.00", "", "#,##0.00000"},
        // log10(20) + 0.5 = 1.8: c + 1 = 2, the nominal's own 2
        {1000, 50, "#,##0.00", "", "#,##0.00"},
        // |nominal / offset| = 0.1 < 0.316: the nominal's decimals
        {1, 10, "#,##0.000", "", "#,##0.000"},
        // 0.5 lies between 0.316 and 1: c = 0, one decimal
        {0.5, 1, "#,##0", "", "#,##0.0"},
        {-0.5, 1, "#,##0", "", "#,##0.0"},
        // nothing to scale: the format as it came
        {0, 0.001, "#,##0.00", "", ""},
        {10, 0, "#,##0.00", "#,##0.0", "#,##0.0"},
    };
    for (const Case& c : cases) {
        // The last argument is read as well as written: with a zero nominal or offset it keeps the
        // text it came with, so each case starts from its own.
        QString format = c.incoming;
        ScaledFormat(c.nominal, c.offset, c.nominalFormat, format);
        EXPECT_EQ(format, c.expected) << c.nominal << " / " << c.offset;
    }
    QString format;
    ScaledFormat(10, 0.001, "#,##0.00", format);
    // With the nominal's two decimals this limit would show as 0.00.
    EXPECT_EQ(formatNumber(0.001, format), "0.00100");
}

// The error limit is the uncertainty times a factor. The factor is the coverage factor if there is
// one, otherwise it follows from the confidence level and the sample size.
TEST(BrowserDetailPanel, ErrorLimitsFollowCoverageConfidenceAndSampleSize) {
    // References: sqrt(3); the normal 97.5 % point 1.959963984540054; Student's
    // t at 97.5 % with 9 degrees of freedom 2.262157162740992.
    struct Case {
        double k, c, n;
        double expected;  // E for u = 0.5
    };
    // With u = 0.5, k = 2 gives 1.0 although a confidence level is present too. Without k, 100 %
    // takes sqrt(3), a sample of 0 or 1 the normal point, and a sample of 10 Student's t with 10 -
    // 1 = 9 degrees of freedom.
    const Case cases[] = {
        {2, 95, 10, 1.0},
        {0, 100, 10, 0.5 * std::sqrt(3.0)},
        {0, 95, 1, 0.5 * 1.959963984540054},
        {0, 95, 0, 0.5 * 1.959963984540054},
        {0, 95, 10, 0.5 * 2.262157162740992},
    };
    for (const Case& c : cases) {
        ParameterRecord t;
        t.BiasUncertainty = 0.5;
        // The three limits have no format of their own yet and are expected to take over this one.
        t.BiasUncertaintyFormat = "#,##0.0000";
        t.CoverageFactor = c.k;
        t.ConfidenceLevel = c.c;
        t.SampleSize = c.n;
        ComputeErrorLimits(t);
        EXPECT_NEAR(t.UpperToleranceOffset, c.expected, 1e-7) << c.k << " " << c.c << " " << c.n;
        EXPECT_NEAR(t.LowerToleranceOffset, -c.expected, 1e-7);
        EXPECT_NEAR(t.ErrorLimits, c.expected, 1e-7);
        EXPECT_EQ(t.UpperLimitFormat, "#,##0.0000");
        EXPECT_EQ(t.LowerLimitFormat, "#,##0.0000");
        EXPECT_EQ(t.ErrorLimitsFormat, "#,##0.0000");
    }
    // No coverage factor and no confidence: the offsets as loaded.
    ParameterRecord t;
    // A non-zero uncertainty, so that a computation made by mistake would change the offsets
    // below.
    t.BiasUncertainty = 0.5;
    t.UpperToleranceOffset = 0.7;
    t.LowerToleranceOffset = -0.6;
    t.ErrorLimits = 0.9;
    t.UpperLimitFormat = "#,##0.0";
    ComputeErrorLimits(t);
    // Compared exactly, since these values must be left alone and not computed again to something
    // close.
    EXPECT_EQ(t.UpperToleranceOffset, 0.7);
    EXPECT_EQ(t.LowerToleranceOffset, -0.6);
    EXPECT_EQ(t.ErrorLimits, 0.9);
    EXPECT_EQ(t.UpperLimitFormat, "#,##0.0");
}

TEST(BrowserDetailPanel, ToleranceLimitsOfSubjectAndMeasuringParameters) {
    // Subject: 1 mV fixed (unit factor 1000 mV per V), 0.1 % of 10 V and 1 %
    // of the upper range limit 20 (never of the span).
    ParameterRecord t;
    // The offsets of both sides are entered as positive sizes; the sign of the lower one is added
    // by the computation.
    t.NominalValue = 10;
    t.UpperFixedOffset = 1;
    t.LowerFixedOffset = 2;
    t.UpperPctOfReading = 0.1;
    t.LowerPctOfReading = 0.1;
    t.UpperRangeLimit = 20;
    t.LowerRangeLimit = 5;
    t.UpperPctOfRange = 1;
    // The arguments after the record are the unit factor, whether this is the measuring parameter,
    // and the subject's nominal, which counts only for the measuring one.
    ComputeToleranceLimits(t, 1000, false, 0);
    EXPECT_EQ(t.ToleranceUnitFactor, 1000);
    // 1 / 1000 + 0.1 % of 10 + 1 % of 20 = 0.211. Taken from the span of 15, the last part would
    // be 0.15. The lower side has no percentage of range and stops at 0.012.
    EXPECT_NEAR(t.UpperToleranceOffset, 0.001 + 0.01 + 0.2, 1e-12);
    EXPECT_NEAR(t.LowerToleranceOffset, -(0.002 + 0.01), 1e-12);
    EXPECT_NEAR(t.UpperLimit, 10.211, 1e-12);
    EXPECT_NEAR(t.LowerLimit, 9.988, 1e-12);

    // 50 ppm at the ppm factor of a nominal 2 (1e6 / 2) adds 0.0001.
    ParameterRecord ppm;
    ppm.NominalValue = 2;
    ppm.UpperFixedOffset = ppm.LowerFixedOffset = 50;
    // 50 / 500000 = 0.0001, which is 50 millionths of the nominal 2.
    ComputeToleranceLimits(ppm, 500000, false, 0);
    EXPECT_NEAR(ppm.UpperToleranceOffset, 0.0001, 1e-15);
    EXPECT_NEAR(ppm.LowerToleranceOffset, -0.0001, 1e-15);

    // Measuring: 0.1 % of reading at the subject's nominal 5, whatever its own.
    ParameterRecord m;
    m.NominalValue = 1000;
    m.UpperPctOfReading = m.LowerPctOfReading = 0.1;
    // The subject's nominal 5 replaces the record's own 1000: 0.1 % gives 0.005 and not 1, and the
    // limits lie around 5.
    ComputeToleranceLimits(m, 0, true, 5);
    // The fixed offsets are divided by this factor, so a 0 must not get through.
    EXPECT_EQ(m.ToleranceUnitFactor, 1.0) << "a factor of 0 reads as 1";
    EXPECT_NEAR(m.UpperToleranceOffset, 0.005, 1e-15);
    EXPECT_NEAR(m.LowerToleranceOffset, -0.005, 1e-15);
    EXPECT_NEAR(m.UpperLimit, 5.005, 1e-12);
    EXPECT_NEAR(m.LowerLimit, 4.995, 1e-12);
}

// Gives each test a fresh instrument database, the two record sets that the browser shows, and
// hooks that record calls in place of acting on them.
class BrowserSelectTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Declared after settings, from which it is initialized; members are built in the order of
    // their declaration.
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        path_ = scratch("instruments.mdb");
        QString error;
        ASSERT_TRUE(
            runFixtureStatements(path_, fixtureStatements("instruments_browser.sql"), &error))
            << error.toStdString();
        settings.InstrumentDatabasePath = path_;
        // No opening step runs in these tests: the flag and the path together stand for an open
        // database when the queries ask for its state.
        session.InstrumentDbOpen = true;
        settings.ItemSortKey = "Control Number";
        settings.ParameterSortKey = "Parameter Name";
        QueryInstrumentItems(instrumentDbStateOf(session, settings), items_);
        // The hooks leave traces for the tests: one counts how often the sort keys are saved, the
        // other notes whether the list's request was still pending when the row went out.
        hooks_.saveSortKeys = [this] { ++keysSaved_; };
        hooks_.rowExported = [this] { exportedWhileRequested_ = session.ListItemRequest; };
    }
    // Items and parameters standing on the item (and parameter) given.
    void standOn(qint32 item, qint32 parameter = -1) {
        items_.setCurrentRow(items_.rowOfKey(item));
        QueryParametersOfItem(instrumentDbStateOf(session, settings), params_, item);
        if (parameter >= 0)
            params_.setCurrentRow(params_.rowOfKey(parameter));
    }
    QString path_;
    RecordSet items_;
    RecordSet params_;
    BrowserHooks hooks_;
    int keysSaved_ = 0;
    bool exportedWhileRequested_ = false;
};

TEST_F(BrowserSelectTest, ExportedRowTakesTheSidesOfTheToleranceCategory) {
    EnglishSeparators separators;
    struct Case {
        qint32 item, parameter;
        // Only the cells listed are compared, by cell number; the others are left open.
        std::map<int, QString> cells;
    };
    // The first item has the full set of cells. For the second, the tolerance, percentage and
    // range cells must come from the lower side of the parameter. The third has no parameters, so
    // those cells are blank and the confidence reads 0.00.
    const Case cases[] = {
        {1,
         11,
         {{1, "Fluke"},
          {2, "5720A"},
          {3, "Calibrator"},
          {4, "DC Voltage"},
          {5, "10 V"},
          {6, ""},
          {7, "Electrical"},
          {8, "10"},
          {9, "V"},
          {12, "11"},
          {13, "V"},
          {14, "0.001"},
          {18, "90.00"},
          {19, "0.0002"},
          {20, "0.0005"},
          {21, "10"},
          {22, "95"},
          {23, "2"},
          {24, "Y"}}},
        // Single-sided lower: the lower parts.
        {2,
         21,
         {{1, "O'Neil"},
          {14, "0.2"},
          {15, "0.05"},
          {16, "0.3"},
          {17, "0.4"},
          {18, "85.00"},
          {19, ""},
          {23, ""},
          {24, "N"}}},
        // No parameters, and a Null reference-standard flag.
        {3, -1, {{1, "Keysight"}, {3, "Multimeter"}, {4, ""}, {17, ""}, {18, "0.00"}, {24, "N"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        session.SelectedItemRow = {};
        // A leftover of an earlier export, which must not survive; the first item expects "10 V"
        // in this cell.
        session.SelectedItemRow[5] = "old";
        standOn(c.item, c.parameter);
        session.CurrentScreen = Screen::SystemList;
        session.CallerScreen = Screen::SystemList;
        session.ListItemRequest = true;
        // The backup is made while the working copy says "kept", then the copy is changed as
        // browsing would do. An export returns a row to the list and must put the copy back.
        session.TransferItem.Manufacturer = "kept";
        SaveItemRecord(session);
        session.TransferItem.Manufacturer = "browsed";
        EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Subject), items_, params_,
                                    false, hooks_),
                  SelectOutcome::Exported);
        for (const auto& [cell, text] : c.cells)
            EXPECT_EQ(session.SelectedItemRow[cell], text) << "cell " << cell;
        // The request is cleared only after the hook has run: the hook saw it set, and here it is
        // off.
        EXPECT_FALSE(session.ListItemRequest);
        EXPECT_TRUE(exportedWhileRequested_) << "the equipment list gets the row while asked";
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(session.TransferItem.Manufacturer, "kept");
        EXPECT_EQ(session.TemplateItem.Manufacturer, "kept");
    }
    // An export leaves the sort keys unsaved, unlike a selection that closes the browser.
    EXPECT_EQ(keysSaved_, 0);
}

TEST_F(BrowserSelectTest, SubjectItemWithoutParametersIsTakenAlone) {
    standOn(3);
    session.CallerScreen = Screen::MainScreen;
    // Marks an earlier choice. The item is replaced, but with no parameter to take, the first
    // index must still be 77.
    session.SelectedParameterIndex = {77, 88};
    // Set beforehand and asked for by the view argument below, yet expected to be off at the end,
    // as no parameter was loaded to supply bias data.
    analysis.records.SUParameter.BiasDataMode = true;
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Subject), items_, params_,
                                true, hooks_),
              SelectOutcome::Close);
    // The message only informs: the outcome is still Close, and the item is taken without an
    // error.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "No parameters found for this item.\r\nTo add parameters, use the parameter update "
              "worksheet.");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Keysight");
    EXPECT_EQ(session.SelectedItemIndex[0], 3);
    EXPECT_EQ(session.SelectedParameterIndex[0], 77);
    EXPECT_FALSE(session.DatabaseParameterFound[0]);
    // A new item makes the bias results of that side stale even when its parameter did not change.
    EXPECT_TRUE(session.BiasOutdated[ParameterSide::Subject]);
    EXPECT_FALSE(analysis.records.SUParameter.BiasDataMode);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(keysSaved_, 1);
}

TEST_F(BrowserSelectTest, TheReferenceStandardViewTakesTheBiasData) {
    // Both views are run for both sides, so the bias flag can be seen to follow the view and
    // nothing else.
    for (const bool view : {true, false}) {
        for (const char* side : {"SU", "MTE"}) {
            SCOPED_TRACE(std::string(side) + (view ? " standard" : " specification"));
            // All three objects start again in each round, so the database path and flag must be
            // set once more before the items are queried.
            analysis = Analysis{};
            session = Session{};
            settings = Settings{};
            settings.InstrumentDatabasePath = path_;
            session.InstrumentDbOpen = true;
            QueryInstrumentItems(instrumentDbStateOf(session, settings), items_);
            standOn(1, 11);
            // The caller stays the same for both sides; which record is filled must follow from
            // the side handed over, not from this screen.
            session.CallerScreen = Screen::SUParameterTemplate;
            EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, sideOf(side)), items_,
                                        params_, view, hooks_),
                      SelectOutcome::Close);
            EXPECT_FALSE(session.ErrorFlag);
            EXPECT_EQ(session.TemplateParameter.BiasDataMode, view);
            const ParameterRecord& store = side == std::string("SU")
                                               ? analysis.records.SUParameter
                                               : analysis.records.MTEParameter;
            // The flag must arrive in the stored record as well as in the template checked above.
            EXPECT_EQ(store.BiasDataMode, view);
            EXPECT_EQ(store.ParameterName, "DC Voltage");
            // In the index pairs position 0 belongs to the subject and position 1 to the measuring
            // side.
            const int k = side == std::string("SU") ? 0 : 1;
            EXPECT_EQ(session.SelectedItemIndex[k], 1);
            EXPECT_EQ(session.SelectedParameterIndex[k], 11);
            EXPECT_TRUE(session.DatabaseParameterFound[k]);
            EXPECT_EQ(session.ActiveParameterIndex, k);
        }
    }
}

TEST_F(BrowserSelectTest, ARefusedMeasuringParameterStoresNothing) {
    // The subject came from the database with units; the measuring
    // parameter has none.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"UPDATE [Parameters] SET [Nominal Units] = NULL WHERE [Parameter Index] = 11"}));
    // The subject counts as coming from the database and the measuring side does not, which makes
    // the new measuring parameter answerable to the subject's units and area.
    session.DatabaseParameterFound = {true, false};
    analysis.records.SUParameter.MeasurementArea = "Electrical";
    analysis.records.SUParameter.NominalUnits = "V";
    analysis.records.SUParameter.NominalValue = 5;
    analysis.records.MeasurementArea = "Electrical";
    // These earlier values on the measuring side are the marks that a refusal must leave standing.
    analysis.records.MTEParameter.ParameterName = "Earlier";
    session.ParameterItem[ParameterSide::Measuring].Manufacturer = "Earlier Inc";
    session.SelectedItemIndex = {2, 2};
    session.SelectedParameterIndex = {21, 21};
    // Whole copies, so that a change in any compared field is noticed and not only in those named
    // here.
    const ParameterRecord mteBefore = analysis.records.MTEParameter;
    const ItemRecord itemBefore = session.ParameterItem[ParameterSide::Measuring];
    standOn(1, 11);
    session.CallerScreen = Screen::MainScreen;
    // The browser stays open after a refusal, so that the user can choose another parameter at
    // once.
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Measuring), items_, params_,
                                false, hooks_),
              SelectOutcome::StayOpen);
    EXPECT_TRUE(session.ErrorFlag);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Units");
    EXPECT_EQ(analysis.records.MTEParameter, mteBefore);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring], itemBefore);
    EXPECT_EQ(session.SelectedItemIndex[1], 2);
    EXPECT_EQ(session.SelectedParameterIndex[1], 21);
    EXPECT_FALSE(session.DatabaseParameterFound[1]);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    // The transfer record is emptied except for the area, so the refused parameter's name does not
    // linger in it.
    EXPECT_EQ(session.TransferParameter.MeasurementArea, "Electrical");
    EXPECT_TRUE(session.TransferParameter.ParameterName.isEmpty());

    // Another area than the subject's own is refused as well.
    ui_->prompts.clear();
    // The units are put back below, which leaves the area as the only thing that does not fit and
    // so decides which message appears.
    analysis.records.SUParameter.MeasurementArea = "length";
    analysis.records.MeasurementArea = "length";
    ASSERT_TRUE(runFixtureStatements(
        path_, {"UPDATE [Parameters] SET [Nominal Units] = 'V' WHERE [Parameter Index] = 11"}));
    // The rows are fetched again after the update, and the position is set anew because the query
    // replaces the rows.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), params_, 1);
    params_.setCurrentRow(params_.rowOfKey(11));
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Measuring), items_, params_,
                                false, hooks_),
              SelectOutcome::StayOpen);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Incompatible Measurement Area");
    EXPECT_EQ(analysis.records.MTEParameter, mteBefore);
    EXPECT_EQ(analysis.records.MeasurementArea, "length");

    // Fitting units and area: taken.
    ui_->prompts.clear();
    // The parameter stays the same; only the subject's area goes back to one that fits. The
    // refusals before must not have left anything that blocks this selection.
    analysis.records.SUParameter.MeasurementArea = "Electrical";
    analysis.records.MeasurementArea = "Electrical";
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Measuring), items_, params_,
                                false, hooks_),
              SelectOutcome::Close);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.MTEParameter.ParameterName, "DC Voltage");
    EXPECT_TRUE(analysis.records.MTEParameter.SpecFromDatabase);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Manufacturer, "Fluke");
    EXPECT_EQ(session.SelectedItemIndex[1], 1);
    EXPECT_EQ(session.SelectedParameterIndex[1], 11);
    // Taking the parameter makes the bias results of this side outdated and marks the analysis as
    // changed, neither of which a refusal does.
    EXPECT_TRUE(session.BiasOutdated[ParameterSide::Measuring]);
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(BrowserSelectTest, AnUnreadableParameterStoresNothingOnEitherSide) {
    // The text in a number field makes the record fail while it is being loaded, after the item
    // has been found.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"UPDATE [Parameters] SET [Nominal Value] = 'abc' WHERE [Parameter Index] = 12"}));
    for (const char* side : {"SU", "MTE"}) {
        SCOPED_TRACE(side);
        ui_->prompts.clear();
        // Both sides get the same marks, so the check also catches a failed load that writes to
        // the side not asked for.
        session.ParameterItem[ParameterSide::Subject].Manufacturer =
            session.ParameterItem[ParameterSide::Measuring].Manufacturer = "Earlier Inc";
        session.SelectedItemIndex = {2, 2};
        session.SelectedParameterIndex = {21, 21};
        // Reset in each round, so that the check below speaks for this selection alone.
        session.AnalysisChanged = false;
        standOn(1, 12);
        session.CallerScreen = Screen::MainScreen;
        EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, sideOf(side)), items_, params_,
                                    false, hooks_),
                  SelectOutcome::StayOpen);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_FALSE(ui_->prompts.empty()) << "the loader tells why";
        EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Earlier Inc");
        EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Manufacturer, "Earlier Inc");
        // The indexes are compared as pairs: storing the item index before the parameter has
        // loaded would show here as a 1.
        EXPECT_EQ(session.SelectedItemIndex, (LongPair{2, 2}));
        EXPECT_EQ(session.SelectedParameterIndex, (LongPair{21, 21}));
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_FALSE(session.SuppressNotices);
    }
}

TEST_F(BrowserSelectTest, NothingToSelectWithoutDatabaseOrItems) {
    session.InstrumentDbOpen = false;
    session.CallerScreen = Screen::MainScreen;
    // The browser is the current screen before the call; the refusal must return to the caller's
    // screen even though the outcome is StayOpen.
    session.CurrentScreen = Screen::InstrumentDataBase;
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Subject), items_, params_,
                                false, hooks_),
              SelectOutcome::StayOpen);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"Database not open yet."});

    ui_->prompts.clear();
    session.InstrumentDbOpen = true;
    ASSERT_TRUE(runFixtureStatements(path_, {"DELETE FROM [Instruments]"}));
    // The record set still holds the rows from SetUp, so it is filled again to see the emptied
    // table.
    QueryInstrumentItems(instrumentDbStateOf(session, settings), items_);
    EXPECT_EQ(SelectFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Subject), items_, params_,
                                false, hooks_),
              SelectOutcome::Close);
    // Close with the error flag set: the browser has nothing left to offer, and the caller is told
    // that nothing was chosen.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"No items found in the database.\r\nNothing to select.\r\n"
                                   "Recommend using the item update worksheet."});
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject], ItemRecord{});
    // Neither way out saves the sort keys.
    EXPECT_EQ(keysSaved_, 0);
}

TEST_F(BrowserSelectTest, ReturnPutsTheWorkingCopiesBack) {
    // Only the transfer records are filled before the backup, yet the template records must hold
    // the same values at the end: a return writes both from the backup.
    session.TransferItem.Manufacturer = "Mine";
    session.TransferParameter.ParameterName = "My Parameter";
    // Item and parameter are backed up by separate calls, and both must run before the copies are
    // overwritten below.
    SaveItemRecord(session);
    CopyParameterBackup(analysis, session, ParameterSide::Measuring);
    session.TransferItem.Manufacturer = session.TemplateItem.Manufacturer = "Browsed";
    session.TransferParameter.ParameterName = session.TemplateParameter.ParameterName = "Browsed";
    session.CallerScreen = Screen::ToleranceOffsetWorksheet;
    // The side handed over here is the one the parameter backup was made for.
    ReturnFromBrowser(browserHandBackOf(analysis, session, settings, ParameterSide::Measuring), hooks_);
    // The flag tells the caller that the browser was left without a selection; it does not stand
    // for a failure here.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
    EXPECT_EQ(session.TransferItem.Manufacturer, "Mine");
    EXPECT_EQ(session.TemplateItem.Manufacturer, "Mine");
    EXPECT_EQ(session.TransferParameter.ParameterName, "My Parameter");
    EXPECT_EQ(session.TemplateParameter.ParameterName, "My Parameter");
    // Leaving without a choice still saves the sort keys, as a selection that closes the browser
    // does.
    EXPECT_EQ(keysSaved_, 1);
}

}  // namespace
