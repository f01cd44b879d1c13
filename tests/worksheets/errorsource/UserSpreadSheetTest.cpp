// The error-source worksheet window, driven through its controls as a user
// would: opening in both contexts, showing a stored source, and the entries
// that recompute the limit and the uncertainties.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <map>
#include <random>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/errorsource/VoltageDriftRoot.h"

namespace {

// Row of the root tables that fillRoot fills and SetUp makes current. Tests that load the rich
// analysis set CurrentRootVariable to 1 instead, so kRow says nothing about them.
constexpr int kRow = 2;

// Sends a lone key press straight to the widget, without a release. QLineEdit inserts the event's
// text and not the key code, so a character key needs both arguments, as in Key_5 with "5".
// Editing keys such as Return, Home or Backspace leave the text empty.
void pressKey(QWidget* w, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// Selects a list entry as a user's pick does.
void pick(QComboBox* box, const QString& text) {
    // A missing entry gives -1. The assertion then ends this helper alone and the calling test
    // runs on, so the entry has to be in the list beforehand.
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    // setCurrentIndex changes the selection but never emits activated, which Qt reserves for a
    // user's choice. The signal is therefore emitted by hand, after the index is set, so that its
    // handlers already see the new entry.
    box->setCurrentIndex(at);
    emit box->activated(at);
}

// Gives each test a units database, one filled root variable and a session that looks as if the
// main screen had opened the worksheet. The tests change the analysis first and build the window
// afterwards, since what a window opens with comes from the state at its construction.
class UserSpreadSheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The order matters: the base set-up comes first, then the units file is built and its path
    // put into both the profile and the settings, and only then are the shared resources first
    // asked for. A failed assertion here makes googletest skip the test body.
    void SetUp() override {
        ShellTest::SetUp();
        // The extra row adds an area named None. TheUnitsFieldsKeepTheFactorAndTheShift picks it
        // to see both units lists run empty.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_lookups.sql"},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (99, 'None')"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        fillRoot();
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        analysis.root.CurrentRootVariable = kRow;
    }
    // Undoes SetUp in reverse: the shared resources go before the base class tears down, and the
    // next test's SetUp asks for them anew with its own database path.
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }

    // A root variable with a nominal value of 10.00 V, a fixed limit of 0.1 V
    // and 1 % of nominal at 95 % normal, no sample.
    void fillRoot() {
        // The two limit parts add up to 0.1 V + 1 % of 10.00 V = 0.2 V, the figure most limit
        // expectations below start from.
        FillVoltageDriftRoot(analysis, session, kRow, QStringLiteral("X1"));
        // Deliberately unlike the value the worksheet works out, 0.2 / 1.96 = 0.102, so a computed
        // uncertainty written back to the analysis would show up in a comparison with a copy taken
        // earlier.
        analysis.root.RootStdUncertainty[kRow] = 0.123;
    }
    // A grid sample of the root variable.
    void withSample(const QList<double>& values, qint16 decimals) {
        // Size and capacity are set before the tables are resized, and the cells are written after
        // it, because the last one goes to index values.size(): sample cells count from 1.
        // RootNoSamples is not touched here, so a test that depends on it sets it itself.
        analysis.root.RootSampleSize[kRow] = values.size();
        analysis.root.RootSampleCapacity = static_cast<qint16>(values.size());
        ResizeErrorSourceTables(analysis, session, kRow);
        for (int i = 0; i < values.size(); ++i) {
            analysis.root.RootSampleValues.at(kRow, i + 1) = values[i];
            // The same number of decimals is stored for every cell. It governs how the cells are
            // shown, while the format string stays at two decimals whatever is passed.
            analysis.root.RootSampleFlags.at(kRow, i + 1) = decimals;
            analysis.root.RootSampleFormats.at(kRow, i + 1) = "#,##0.00";
        }
    }
};

// Pins the order of precedence for the first tab. An imported source opens tab 3 even with a limit
// present; otherwise a standard deviation opens tab 0 even beside a limit; a limit on its own
// opens tab 1; a source with nothing in it falls back to tab 0.
TEST_F(UserSpreadSheetTest, OpensOnTheTabOfTheSource) {
    struct Case {
        const char* what;
        bool imported;
        double limit;
        double sd;
        double n;
        int tab;
    } cases[] = {
        {"imported", true, 0.1, 0.0, 0, 3},   {"type B", false, 0.1, 0.0, 0, 1},
        {"type A,B", false, 0.1, 0.01, 5, 0}, {"type A", false, 0.0, 0.01, 5, 0},
        {"empty", false, 0.0, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        fillRoot();
        analysis.root.RootUseImported[kRow] = c.imported;
        analysis.root.RootFixedLimit[kRow] = c.limit;
        // fillRoot's 1 % of nominal is a limit in itself. Left in place, the "type A" and "empty"
        // cases would still have a limit of 0.1 V and would no longer test what they are named
        // for.
        analysis.root.RootPctTerms.at(0, kRow) = 0.0;
        analysis.root.RootStdDeviation[kRow] = c.sd;
        analysis.root.RootStdDeviationFormat[kRow] = "#,##0.000";
        analysis.root.RootSampleSize[kRow] = c.n;
        // With -1 the stored statistics stand on their own, without sample cells behind them, as
        // StoredResultsOrAGridSample shows in detail.
        analysis.root.RootNoSamples[kRow] = -1;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        EXPECT_EQ(w.tab_Controls->currentIndex(), c.tab) << c.what;
        // isHidden reports the widget's own hide flag, so it gives a usable answer although the
        // window is never shown; isVisible would be false in every case.
        EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 1))->isHidden(), c.imported)
            << c.what;
    }
    EXPECT_EQ(UserSpreadSheet(UserSpreadSheet::partsOf(groups_), servicesOver(groups_))
                  .tab_Controls->tabText(3),
              "    Import Analysis Results    ");
}

// Tab and Shift+Tab through the boxes whose values a sample in the grid
// gives type nothing: no question about deleting the sample, nothing changed.
TEST_F(UserSpreadSheetTest, AFocusPassOverTheSampleBoxesAsksNothing) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    // Recomputing comes before any copy of the analysis is taken, so changes made by loading are
    // not mistaken for changes made by the worksheet.
    RecomputeAfterLoad(analysis, session, settings);
    session.CallerScreen = Screen::MainScreen;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    analysis.root.CurrentRootVariable = 1;
    // Without a stored sample there would be nothing to ask about, and the test would pass without
    // proving anything.
    ASSERT_GT(analysis.root.RootSampleSize[1], 1.0);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    // Keyboard focus needs an active window: without this, focusWidget below would not return the
    // box and the key presses would go elsewhere.
    ASSERT_TRUE(activate(&w));
    w.tab_Controls->setCurrentIndex(0);
    // Copied after the window has opened, so the comparison at the end covers the focus pass
    // alone. AnUneditedOkStoresNothing copies before construction and covers opening as well.
    const Analysis before = analysis;
    const QStringList boxes = {"MeanValueBox", "SampleSizeBox", "StdDeviationBox",
                               "ExpandedUncertaintyBox"};
    QStringList shown;
    for (const QString& name : boxes)
        shown << child<QLineEdit>(w, name)->text();
    for (const QString& name : boxes) {
        SCOPED_TRACE(name.toStdString());
        child<QLineEdit>(w, name)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, name));
        pressFocusKey(Qt::Key_Tab);
        child<QLineEdit>(w, name)->setFocus();
        // Shift arrives as a key press of its own before Backtab. It must not count as typing
        // either, or a mere Shift+Tab would raise the question about the sample.
        pressFocusKey(Qt::Key_Shift);
        pressFocusKey(Qt::Key_Backtab);
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list. Clearing afterwards lets each box answer for itself.
        EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts.front().text.toStdString();
        ui_->prompts.clear();
    }
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(child<QLineEdit>(w, boxes[i])->text(), shown[i]) << boxes[i].toStdString();
    EXPECT_EQ(w.source().SampleSize, before.root.RootSampleSize[1]);
    EXPECT_TRUE(analysis == before);
}

// OK with nothing entered stores nothing: the rich analysis's first root
// variable keeps its formats, its uncertainty and its degrees of freedom as
// stored, not as the worksheet recomputes and shows them.
TEST_F(UserSpreadSheetTest, AnUneditedOkStoresNothing) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    session.CallerScreen = Screen::MainScreen;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    analysis.root.CurrentRootVariable = 1;
    // Taken before the window exists, so anything that construction, showing, OK or destruction
    // writes into the analysis counts as a difference.
    const Analysis before = analysis;
    int handedBack = 0;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // The receiver counts the rows handed back. An unedited OK must leave the count at 0,
        // since a caller would otherwise store a result although nothing was entered.
        w.setReceivers([&handedBack](const ErrorSourceRowResult&) { ++handedBack; }, {});
        w.show();
        w.mnu_Exit_Click(0);
    }
    EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts.front().text.toStdString();
    EXPECT_EQ(handedBack, 0);
    // On failure the names of the differing values are printed, as a bare inequality of two whole
    // analyses would give no hint where to look.
    EXPECT_TRUE(analysis == before)
        << differingAnalysisValues(analysis, before).join(' ').toStdString();
}

// The sample as deviations and back as measured values: the correction,
// in no units, shows as it did.
TEST_F(UserSpreadSheetTest, DeviationsAndBackShowTheCorrectionAsItWas) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    RecomputeAfterLoad(analysis, session, settings);
    session.CallerScreen = Screen::MainScreen;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    analysis.root.CurrentRootVariable = 1;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    w.tab_Controls->setCurrentIndex(0);
    QLineEdit* correction = child<QLineEdit>(w, "CorrectionFactorBox");
    const QString shown = correction->text();
    // Fixes the starting text, so the comparison after the two conversions cannot succeed merely
    // because the box was empty both times.
    ASSERT_EQ(shown, "0");
    child<QRadioButton>(w, "MeasOption(1)")->click();
    child<QRadioButton>(w, "MeasOption(0)")->click();
    EXPECT_EQ(correction->text(), shown);
}

// Enter in a box presses none of the panels' buttons: the degrees of
// freedom calculator does not open over the typing.
TEST_F(UserSpreadSheetTest, EnterInABoxPressesNoButton) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    // Counts pressed and not clicked, because the clicked connections are cut in the loop below.
    // Qt dialogs pass Enter on to a default or auto-default button, which is the behaviour this
    // guards against.
    int pressed = 0;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        // A press shows as a count here, not as a calculator.
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QPushButton::pressed, [&pressed] { ++pressed; });
    }
    for (const char* name : {"FixedBox", "ConfidenceLevelBox", "txt_CoverageFactor"}) {
        QLineEdit* box = child<QLineEdit>(w, QString::fromLatin1(name));
        box->setFocus();
        // Sent to the box itself. If the line edit does not consume it, the event travels on to
        // its parents, which is how it could reach a button.
        pressKey(box, Qt::Key_Return);
    }
    EXPECT_EQ(pressed, 0);
}

// A limit part that holds no number when it is left or entered, an overflow
// among them, is told once and the part and the limit are as they were.
TEST_F(UserSpreadSheetTest, ALimitPartThatIsNoNumberIsRefused) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    QLabel* limit = child<QLabel>(w, QStringLiteral("ErrorLimitBox"));
    for (const char* name : {"FixedBox", "PctNominalBox"}) {
        QLineEdit* box = child<QLineEdit>(w, QString::fromLatin1(name));
        // 1e309 is well formed but lies beyond the largest double, about 1.8e308; "1e" lacks the
        // digits of its exponent. Both have to be refused in the same way.
        for (const char* typed : {"1e309", "1e"}) {
            for (const bool byEnter : {false, true}) {
                SCOPED_TRACE(std::string(name) + " " + typed + (byEnter ? " Enter" : " left"));
                // Read anew in every round, so each refusal is measured against the texts that
                // stood just before it.
                const QString shown = box->text(), limitShown = limit->text();
                ui_->prompts.clear();
                // The last argument decides whether typing ends by leaving the box. In the Enter
                // rounds the focus stays, so the refusal can come from the key alone and not from
                // the box being left.
                typeInto(box, QString::fromLatin1(typed), !byEnter);
                if (byEnter)
                    pressKey(box, Qt::Key_Return);
                ASSERT_EQ(ui_->prompts.size(), 1u);
                EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
                EXPECT_EQ(box->text(), shown);
                EXPECT_EQ(limit->text(), limitShown);
                // After Enter the box still has the focus and holds its restored text. Leaving it
                // here checks that this text is accepted, and it ends the round before the next
                // one types.
                if (byEnter)
                    leaveField(box);
            }
        }
    }
    // The list is cleared at the start of each round, so this sees the last one: one prompt from
    // Enter, and it would be two had the leaving that followed asked again.
    EXPECT_EQ(ui_->prompts.size(), 1u) << "leaving a box put back asks nothing";
}

// The session's current screen decides which source a window shows: the root variable or a row of
// a system module. Each context has its own title, panel and values, and the windows here are
// built one after another on altered data to follow the title and name rules.
TEST_F(UserSpreadSheetTest, TheTwoContextsShowTheirOwnSource) {
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        EXPECT_TRUE(child<QFrame>(w, "pnl_SysModule")->isHidden());
        EXPECT_FALSE(w.moduleContext());
        // The open mark is -1 while the window lives; CancelLeavesTheAnalysisAsItWas checks that
        // it is 0 again afterwards.
        EXPECT_EQ(session.UserFormsOpen[1], -1);
        EXPECT_EQ(w.windowTitle(), "X1 Uncertainty Worksheet");
        EXPECT_EQ(w.ParameterNameBox->text(), "Voltage drift");
    }
    // Without a description the name box falls back to the variable's name. Further down, a name
    // of blanks counts as no name, and the title loses its prefix.
    analysis.notes.RootVariableDescriptions[kRow].clear();
    EXPECT_EQ(UserSpreadSheet(UserSpreadSheet::partsOf(groups_), servicesOver(groups_))
                  .ParameterNameBox->text(),
              "X1");
    analysis.root.RootVariableNames[kRow] = " ";
    EXPECT_EQ(
        UserSpreadSheet(UserSpreadSheet::partsOf(groups_), servicesOver(groups_)).windowTitle(),
        "Error Source Uncertainty Worksheet");

    // From here on the same fixture opens in the module context. The current module and row are
    // set before the window is built, and they select row 4 of module 2.
    session.CurrentScreen = Screen::SystemModules;
    analysis.system.ModuleCount = 3;
    for (int m = 1; m <= 3; ++m)
        analysis.system.SystemModuleTable.ModuleName[m] = QStringLiteral("Module %1").arg(m);
    session.CurrentModule = 2;
    session.CurrentModuleRow = 4;
    analysis.system[2].row(4).ModuleParameterName = "R4";
    analysis.system[2].row(4).ModuleWorksheetMeasArea = "Electrical";
    analysis.system[2].row(4).ModuleParameterNominalUnits = "V";
    analysis.system[2].row(4).ModuleWorksheetOffsetUnits = "mV";
    // The fixed limit is in the offset units, not the nominal ones: 5.0 with the format "#,##0"
    // and mV shows as "  5 mV", with no conversion from V.
    analysis.system[2].row(4).ModuleWorksheetFixedLimit = 5.0;
    analysis.system[2].row(4).ModuleWorksheetFixedLimitFormat = "#,##0";
    analysis.system[2].row(4).ModuleWorksheetConfidence = 95.0;
    analysis.system[2].row(4).ModuleWorksheetDistribution = "Normal";
    UserSpreadSheet m(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_TRUE(m.moduleContext());
    EXPECT_FALSE(child<QFrame>(m, "pnl_SysModule")->isHidden());
    ASSERT_EQ(child<QComboBox>(m, "cbo_SysModule")->count(), 3);
    EXPECT_EQ(child<QComboBox>(m, "cbo_SysModule")->itemText(2), "Module 3");
    // Modules count from 1 and list entries from 0, so module 2 is entry 1.
    EXPECT_EQ(child<QComboBox>(m, "cbo_SysModule")->currentIndex(), 1);
    EXPECT_TRUE(session.UserSpreadsheetLoaded);
    EXPECT_EQ(m.windowTitle(), "R4 Uncertainty Worksheet");
    EXPECT_EQ(child<QLineEdit>(m, "FixedBox")->text(), "5");
    EXPECT_EQ(child<QLabel>(m, "ErrorLimitBox")->text(), "  5 mV");
    EXPECT_EQ(m.tab_Controls->currentIndex(), 1);
}

// Checks how stored numbers turn into box texts. The type B value is stored as a sample size, one
// more than the degrees of freedom: 11 shows as 10. Zero and 5000 both show as infinity. Without a
// confidence level or without a limit there is no type B part, and the box stays empty.
TEST_F(UserSpreadSheetTest, ShowsTheStoredValues) {
    struct Case {
        double typeB, limit, confidence;
        const char* shown;
    } cases[] = {{11.0, 0.1, 95.0, "10"},
                 {5000.0, 0.1, 95.0, "\u221E"},
                 {0.0, 0.1, 95.0, "\u221E"},
                 {0.0, 0.1, 0.0, ""},
                 {0.0, 0.0, 95.0, ""}};
    for (const Case& c : cases) {
        fillRoot();
        analysis.root.RootLimitDegFreedom[kRow] = c.typeB;
        analysis.root.RootFixedLimit[kRow] = c.limit;
        // With the percentage at zero the fixed limit alone decides whether there is a limit. It
        // also lets the test see that a zero is shown as an empty box and not as "0".
        analysis.root.RootPctTerms.at(0, kRow) = 0.0;
        analysis.root.RootConfidence[kRow] = c.confidence;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), c.shown)
            << c.typeB << " " << c.limit;
        EXPECT_TRUE(child<QLineEdit>(w, "PctNominalBox")->text().isEmpty());
        if (c.limit == 0.0) {
            EXPECT_TRUE(child<QLineEdit>(w, "FixedBox")->text().isEmpty());
        }
    }
    // The loop has left zeros in the row, so the fixture's values are put back before the plain
    // case is checked.
    fillRoot();
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "10.00 V");
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.1");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.200 V");
    EXPECT_EQ(w.pnl_Type->text(), "B");
    // 1.95996 is the two-sided 95 % point of the standard normal law, so a limit of 0.2 V gives
    // 0.2 / 1.95996 = 0.10204 V.
    EXPECT_NEAR(w.typeBStdUncertainty(), 0.2 / 1.959963984540054, 1e-9);
    // Option 0 adds the limit parts, hence 0.1 + 0.1 = 0.200 V; option 1 combines them as a root
    // sum of squares, as TheLimitFollowsTypingAndNotCode shows.
    EXPECT_TRUE(child<QRadioButton>(w, childName("opt_SpecCombo", 0))->isChecked());
}

// Follows one source from stored statistics to a grid sample. The stored figures agree with each
// other: 0.015 x 2.262 = 0.0339, shown as 0.034. The type reads A,B because the fixture's limit is
// still there beside the statistics.
TEST_F(UserSpreadSheetTest, StoredResultsOrAGridSample) {
    analysis.root.RootNoSamples[kRow] = -1;
    analysis.root.RootSampleSize[kRow] = 10;
    analysis.root.RootMeanValue[kRow] = 10.02;
    analysis.root.RootStdDeviation[kRow] = 0.015;
    analysis.root.RootStdDeviationFormat[kRow] = "#,##0.000";
    analysis.root.RootTStatistic[kRow] = 2.262;
    analysis.root.RootTStatisticFormat[kRow] = "#,##0.000";
    analysis.root.RootExpandedUncertainty[kRow] = 0.034;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // With stored results the grid must stay blank, since no cells exist from which the
        // statistics could be computed again.
        EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
        EXPECT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0.015 V");
        EXPECT_EQ(child<QLineEdit>(w, "tStatisticBox")->text(), "2.262");
        EXPECT_EQ(child<QLineEdit>(w, "ExpandedUncertaintyBox")->text(), "0.034 V");
        EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "10");
        EXPECT_EQ(w.pnl_Type->text(), "A,B");
    }
    // Grid samples: the stored results give way to the sample's own.
    analysis.root.RootNoSamples[kRow] = 0;
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(3, 1), "10.02");
    // The sample has two decimals and its mean is shown with one more: 30.06 / 3 = 10.020. The
    // deviations are -0.01, 0.01 and 0, so s = sqrt(0.0002 / 2) = 0.01.
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.020 V");
    EXPECT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0.010 V");
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "3");
    EXPECT_EQ(child<QLineEdit>(w, "tStatisticBox")->text(), "4.303");
    EXPECT_NEAR(w.source().StdDeviation, 0.01, 1e-12);
    // 0.01 / sqrt(3) = 0.0057735 and 4.303 x 0.01: two significant digits at least.
    EXPECT_EQ(child<QLineEdit>(w, "txt_SampledMeanSigma")->text(), "0.0058 V");
    EXPECT_EQ(child<QLineEdit>(w, "ExpandedUncertaintyBox")->text(), "0.043 V");
}

// The statistics are computed again from the cells that changed only; every
// way a cell changes must still reach them. By hand: 10.01, 10.05, 10.03 have
// mean 10.03 and s = sqrt((0.02^2 + 0.02^2) / 2) = 0.02; 10.05, 10.07 have
// mean 10.06 and s = sqrt(2 x 0.01^2) = 0.014142.
TEST_F(UserSpreadSheetTest, TheSampleStatisticsFollowEveryChangeOfACell) {
    analysis.root.RootNoSamples[kRow] = 0;
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.020 V");
    // A cell typed anew.
    child<SpreadGrid>(w, "ss")->setCellText(2, 1, "10.05");
    // setCellText alone announces nothing; the signal stands in for the end of a user's edit. The
    // mean is then (10.01 + 10.05 + 10.02) / 3 = 10.0267.
    emit child<SpreadGrid>(w, "ss")->cellEdited(2, 1);
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.027 V");
    // A cell written without an edit notification is taken by the next
    // recompute, here a new sample confidence level.
    child<SpreadGrid>(w, "ss")->setCellText(3, 1, "10.03");
    typeInto(child<QLineEdit>(w, "SampleConfidenceBox"), "99.00");
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.030 V");
    EXPECT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0.020 V");
    // Three samples leave two degrees of freedom, where Student's t is 9.9248 at 99 % and 4.3027
    // at 95 %. A factor taken for another sample size would miss the tolerance.
    EXPECT_NEAR(w.source().TStatistic, 9.9248, 5e-5);
    // A confidence level changes no statistic.
    typeInto(child<QLineEdit>(w, "SampleConfidenceBox"), "95.00");
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.030 V");
    EXPECT_NEAR(w.source().TStatistic, 4.3027, 5e-5);
    // A cleared cell closes up, and a new last row counts.
    child<SpreadGrid>(w, "ss")->setCellText(3, 1, "10.07");
    child<SpreadGrid>(w, "ss")->setCellText(1, 1, QString());
    // One notification, for row 1, has to cover two changes: the blanked first cell and the silent
    // 10.07 in row 3. The remaining cells move up, so the sample is read without a gap.
    emit child<SpreadGrid>(w, "ss")->cellEdited(1, 1);
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "10.05");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.07");
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.060 V");
    EXPECT_NEAR(w.source().StdDeviation, std::sqrt(2.0) * 0.01, 1e-12);
    // Rows deleted from the grid.
    child<SpreadGrid>(w, "ss")->setMaxRows(1);
    // Two rows became one, yet the notification names row 1, whose text did not change. The
    // shorter grid itself has to be noticed for the size to fall to 1.
    emit child<SpreadGrid>(w, "ss")->cellEdited(1, 1);
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.050 V");
}

// What a full pass over the grid's cells gives, and the mean and standard
// deviation of the cells' numbers worked out in 50 digits.
struct GridSample {
    SampleStatistics full;
    double mean = 0.0, stdDeviation = 0.0;
};
// Builds the reference results from the cell texts, not from the window's stored sample, so an
// entry that no longer matches its cell is caught. Reading stops at the first blank row, and at
// least one cell has to be filled because the mean divides by the count.
GridSample gridSample(UserSpreadSheet& w) {
    QStringList cells;
    for (int r = 1; r <= child<SpreadGrid>(w, "ss")->rowCount() &&
                    !child<SpreadGrid>(w, "ss")->cellText(r, 1).trimmed().isEmpty();
         ++r)
        cells << child<SpreadGrid>(w, "ss")->cellText(r, 1);
    const ErrorSourceData& d = w.source();
    GridSample g;
    // The full pass gets the window's own option, nominal value, unit factor and decimal shift.
    // Any difference in the results then comes from the way the statistics were updated, not from
    // other inputs.
    g.full = ComputeSampleStatistics(
        cells, d.MeasurementOption, d.ReferenceValues[0],
        ControlDecimalPlaces(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text()),
        d.UnitFactor, d.UnitsDecimalShift);
    using Real = boost::multiprecision::cpp_bin_float_50;
    // Worked out in two steps, the mean first and then the squared distances from it. With 50
    // digits the rounding error is far below that of a double, so this serves as the true value.
    Real sum = 0, squares = 0;
    for (const QString& c : cells)
        sum += Real(ControlNumber(c));
    const Real mean = sum / cells.size();
    for (const QString& c : cells)
        squares += (Real(ControlNumber(c)) - mean) * (Real(ControlNumber(c)) - mean);
    g.mean = mean.convert_to<double>();
    // The divisor is n - 1, so a single cell would divide by zero; its spread is taken as 0
    // instead.
    g.stdDeviation =
        cells.size() > 1 ? sqrt(squares / (cells.size() - 1)).convert_to<double>() : 0.0;
    return g;
}

// The worksheet's results of its grid sample, to the last bit those of a
// full pass, and right to the 50-digit sample.
void expectTheWholeSample(UserSpreadSheet& w) {
    const GridSample g = gridSample(w);
    const ErrorSourceData& d = w.source();
    EXPECT_EQ(d.SampleSize, g.full.n);
    EXPECT_EQ(d.SampleMean, g.full.mean);
    EXPECT_EQ(d.StdDeviation, g.full.stdDeviation);
    EXPECT_EQ(d.SampleValues, g.full.values);
    EXPECT_EQ(d.SampleDecimalPlaces, g.full.decimals);
    // Has to hold before the loop indexes the formats. A failure ends this helper only, and the
    // calling test continues.
    ASSERT_EQ(d.SampleFormats.size(), g.full.decimals.size());
    for (qsizetype i = 0; i < g.full.decimals.size(); ++i)
        EXPECT_EQ(d.SampleFormats[i], DecimalFormat(g.full.decimals[i])) << i;
    EXPECT_NEAR(d.SampleMean, g.mean, 1e-15 * std::fabs(g.mean));
    // The tolerance is relative, so for a spread of exactly 0 it is 0 too and the result must be
    // 0, not just small.
    EXPECT_NEAR(d.StdDeviation, g.stdDeviation, 1e-9 * g.stdDeviation);
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), QString::number(g.full.n));
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(),
              formatNumber(g.full.mean, g.full.meanFormat) + " V");
}

// Acts as a finished cell edit: the text first, then the notification, since a text set by code
// announces nothing. Rows count from 1, and an empty text blanks the cell.
void typeCell(UserSpreadSheet& w, int row, const QString& text) {
    child<SpreadGrid>(w, "ss")->setCellText(row, 1, text);
    emit child<SpreadGrid>(w, "ss")->cellEdited(row, 1);
}

// One cell typed updates its own entry and the running sums; whatever way
// the cell changes, the results are those of the whole sample.
TEST_F(UserSpreadSheetTest, OneTypedCellGivesTheStatisticsOfTheWholeSample) {
    analysis.root.RootNoSamples[kRow] = 0;
    QList<double> values;
    // Runs through 10.00 to 10.06 again and again, so the sample holds many equal values and has a
    // small, known range.
    for (int i = 0; i < 40; ++i)
        values << 10.0 + 0.01 * (i % 7);
    withSample(values, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    expectTheWholeSample(w);
    struct Edit {
        const char* what;
        int row;  // 0: the row after the last
        const char* text;
        int size;
    };
    // The edits build on one another, and row numbers refer to the grid as the previous edit left
    // it. The size goes from 40 to 41 with the new row, back to 40, then to 39 for the blanked
    // middle row and 38 once the refused text has emptied its cell.
    const Edit edits[] = {
        {"replaced", 5, "10.07", 40},
        {"more decimals", 7, "10.123456", 40},
        {"fewer decimals again", 7, "10.1", 40},
        {"the same text", 7, "10.1", 40},
        {"a new last row", 0, "9.99", 41},
        {"the last row blanked", 41, "", 40},
        {"a middle row blanked", 3, "", 39},
        {"not a number", 4, "abc", 38},
        {"far from the rest", 2, "100000000.001", 38},
        {"back among them", 2, "10.05", 38},
        {"tiny and negative", 6, "-0.000001", 38},
        {"large", 6, "1234567890123.45", 38},
        {"every row alike but one", 6, "10.00", 38},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        ui_->prompts.clear();
        // Row 0 is resolved here, when the edit is made, because the sample's length changes
        // during the run.
        const int row = e.row > 0 ? e.row : w.source().SampleSize + 1;
        typeCell(w, row, QString::fromUtf8(e.text));
        EXPECT_EQ(w.source().SampleSize, e.size);
        // Only the text that is no number is refused, with a message.
        EXPECT_EQ(ui_->prompts.size(), qstrcmp(e.text, "abc") == 0 ? 1u : 0u);
        expectTheWholeSample(w);
    }

    // All rows alike: no spread at all, shown as 0.
    for (int r = 1; r <= w.source().SampleSize; ++r)
        typeCell(w, r, "10.00");
    EXPECT_EQ(w.source().StdDeviation, 0.0);
    EXPECT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0 V");
    expectTheWholeSample(w);
}

// A sample far from zero with a spread of micro-units, edited thousands of
// times one cell at a time: the running statistics do not drift.
TEST_F(UserSpreadSheetTest, ThousandsOfTypedCellsDoNotDrift) {
    analysis.root.RootNoSamples[kRow] = 0;
    QList<double> values;
    // Doubles near 1e8 lie about 1.5e-8 apart, but their squares, near 1e16, lie 2 apart. A plain
    // double sum of squares could not hold a spread this small, so the update has to keep more
    // precision than that.
    for (int i = 0; i < 300; ++i)
        values << 100000000.0 + 0.000001 * (i % 11);
    withSample(values, 6);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    // The fixed seed repeats the same edits on each run with the same library, which makes a
    // failure reproducible.
    std::mt19937 random(1228);
    std::uniform_int_distribution<int> row(1, 300), micro(0, 999999);
    // Each text gets exactly six decimals, padded with zeros on the left: a draw of 42 gives
    // 100000000.000042. Rows may be drawn repeatedly, so single entries are replaced many times
    // over.
    for (int edit = 0; edit < 3000; ++edit)
        typeCell(w, row(random), QStringLiteral("100000000.%1").arg(micro(random), 6, 10,
                                                                     QLatin1Char('0')));
    expectTheWholeSample(w);
}

// Every box and result of a window, by the control's name.
struct Shown {
    std::map<QString, QString> texts;
    double mean = 0, stdDeviation = 0, tStatistic = 0, expanded = 0, referenceMean = 0;
    double coverageFactor = 0, limit = 0, u = 0, uB = 0, dof = 0;
    QString coverageFactorFormat, distribution;
    QList<double> values;
};
Shown shown(UserSpreadSheet& w) {
    Shown s;
    // The search covers all descendants, including boxes on tabs that are not in front. Widgets
    // without an object name are skipped, since they have no key by which a second window could be
    // matched.
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty())
            s.texts[box->objectName()] = box->text();
    for (QLabel* label : w.findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            s.texts[label->objectName()] = label->text();
    const ErrorSourceData& d = w.source();
    s.mean = d.SampleMean;
    s.stdDeviation = d.StdDeviation;
    s.tStatistic = d.TStatistic;
    s.expanded = d.SampleExpandedUncertainty;
    s.referenceMean = d.ReferenceValues[3];
    s.coverageFactor = d.CoverageFactor;
    s.coverageFactorFormat = d.CoverageFactorFormat;
    s.distribution = d.DistributionName;
    s.values = d.SampleValues;
    s.limit = w.errorLimit();
    s.u = w.standardUncertainty();
    s.uB = w.typeBStdUncertainty();
    s.dof = w.degreesOfFreedom();
    return s;
}

// Cells typed one at a time show and keep what a window opened on the same
// sample shows: no box keeps an old text, no result an old value, the limit
// follows the sample mean it takes a percentage of.
TEST_F(UserSpreadSheetTest, TypedCellsShowWhatTheWholeSampleShows) {
    analysis.root.RootNoSamples[kRow] = 0;
    // Index 3 is the percentage of the sample mean, index 0 that of the nominal value. With 0.5 %
    // here, each typed cell that moves the mean has to move the limit too.
    analysis.root.RootPctTerms.at(3, kRow) = 0.5;
    analysis.root.RootPctTermFormats.at(3, kRow) = "#,##0.0";
    QList<double> values;
    for (int i = 0; i < 120; ++i)
        values << 10.0 + 0.01 * (i % 13);
    withSample(values, 2);
    std::mt19937 random(4021);
    std::uniform_int_distribution<int> row(1, 120), digits(0, 999), decimals(1, 4);
    QStringList cells;
    Shown typed;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        const QString limitBefore = child<QLabel>(w, "ErrorLimitBox")->text();
        // Values near the rest, some far off, so that the mean, the limit and
        // the spread all show other texts along the way.
        for (int edit = 0; edit < 600; ++edit) {
            const int places = decimals(random);
            // Every fiftieth edit lands near 20 instead of 10, the last one, number 599, among
            // them. The final mean is thus pulled away from where it began, and the limit text
            // must differ from the first one.
            const double v = (edit % 50 == 49 ? 20.0 : 10.0) + digits(random) / 1000.0;
            // One to four decimals are kept, so cells of different precision mix: 10.123 may be
            // typed as 10.1 or as 10.1230. The decimals shown for the results have to follow that.
            typeCell(w, row(random), QString::number(v, 'f', places));
        }
        for (int r = 1; r <= 120; ++r)
            cells << child<SpreadGrid>(w, "ss")->cellText(r, 1);
        typed = shown(w);
        EXPECT_NE(typed.texts["ErrorLimitBox"], limitBefore);
    }
    // Opened after the first window is gone and on the same stored analysis, as nothing was saved.
    // All cells are written silently and then announced once, so this window works through the
    // whole sample in one go.
    UserSpreadSheet fresh(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    for (int r = 1; r <= 120; ++r)
        child<SpreadGrid>(fresh, "ss")->setCellText(r, 1, cells[r - 1]);
    emit child<SpreadGrid>(fresh, "ss")->cellEdited(1, 1);
    const Shown whole = shown(fresh);
    // Walks the fresh window's names. A box that the first snapshot lacks reads as an empty text
    // there and fails, unless it is empty here as well.
    for (const auto& [name, text] : whole.texts)
        EXPECT_EQ(typed.texts[name], text) << name.toStdString();
    EXPECT_EQ(typed.values, whole.values);
    // Exact equality is intended for the numbers: typing cell by cell must end on the same doubles
    // as the single pass, not merely on close ones.
    EXPECT_EQ(typed.mean, whole.mean);
    EXPECT_EQ(typed.stdDeviation, whole.stdDeviation);
    EXPECT_EQ(typed.tStatistic, whole.tStatistic);
    EXPECT_EQ(typed.expanded, whole.expanded);
    EXPECT_EQ(typed.referenceMean, whole.referenceMean);
    EXPECT_EQ(typed.coverageFactor, whole.coverageFactor);
    EXPECT_EQ(typed.coverageFactorFormat, whole.coverageFactorFormat);
    EXPECT_EQ(typed.distribution, whole.distribution);
    EXPECT_EQ(typed.limit, whole.limit);
    EXPECT_EQ(typed.u, whole.u);
    EXPECT_EQ(typed.uB, whole.uB);
    EXPECT_EQ(typed.dof, whole.dof);
    // The limit is the fixed part and 0.5 % of the sample mean.
    EXPECT_NEAR(whole.limit, 0.1 + 0.1 + 0.005 * whole.mean, 1e-6);
}

// The values are stored in V and shown as deviations from the nominal in mV: (10.002 - 10.0) x
// 1000 = 2. Moving from V to mV shifts the point by three places, so five stored decimals become
// two, giving "2.00".
TEST_F(UserSpreadSheetTest, DeviationsShowWithTheDecimalsOfTheErrorUnits) {
    analysis.root.RootOffsetUnits[kRow] = "mV";
    analysis.root.RootMeasurementOption[kRow] = 1;
    withSample({10.0, 10.002}, 5);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.source().UnitsDecimalShift, 3);
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "0.00");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "2.00");
    // Qt counts header items from 0, so item 0 heads the grid's column 1.
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->horizontalHeaderItem(0)->text(), "Deviation");
}

// Separates a user's typing from texts set by code. QLineEdit emits textEdited for the former and
// only textChanged for the latter, so a program that fills a box does not set off a recompute.
TEST_F(UserSpreadSheetTest, TheLimitFollowsTypingAndNotCode) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.tab_Controls->setCurrentIndex(1);
    // The box is not left, so the new limit, 0.3 + 0.1 = 0.4, has to come from the typing itself.
    // The 5 that follows extends the text to 0.35 and gives 0.45.
    typeInto(child<QLineEdit>(w, "FixedBox"), "0.3", false);
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.400 V");
    pressKey(child<QLineEdit>(w, "FixedBox"), Qt::Key_5, "5");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.450 V");
    child<QLineEdit>(w, "FixedBox")->setText("7");  // written by code: nothing recomputes
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.450 V");
    EXPECT_EQ(w.source().FixedLimit, 0.35);
    // Brings the text back in line with the stored 0.35 before the focus moves on, so that leaving
    // the box finds nothing new to take over.
    child<QLineEdit>(w, "FixedBox")->setText("0.35");
    typeInto(child<QLineEdit>(w, "PctNominalBox"), "2");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.550 V");
    child<QRadioButton>(w, childName("opt_SpecCombo", 1))->click();
    // The parts are now 0.35 and 2 % of 10 V = 0.2, whose square is the 0.04 here: sqrt(0.1225 +
    // 0.04) = 0.403, against 0.55 for the plain sum.
    EXPECT_NEAR(w.errorLimit(), std::sqrt(0.35 * 0.35 + 0.04), 1e-12);
    EXPECT_EQ(w.findChild<QLabel*>("Lbl_SpecComboSymbol(1)")->text(), "\u00B1");
    const QString before = child<QLabel>(w, "ErrorLimitBox")->text();
    child<QRadioButton>(w, childName("opt_SpecCombo", 1))->click();  // already selected
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), before);
    // A letter or a second separator is refused as it is typed.
    typeInto(child<QLineEdit>(w, "FixedBox"), "1a.2.3");
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "1.23");
    EXPECT_TRUE(ui_->prompts.empty());
}

// A result box written meanwhile by anything else shows the result again at
// the next typed cell, even where the cell leaves the result as it was.
TEST_F(UserSpreadSheetTest, ATypedCellShowsEveryResultAgainOverOtherTexts) {
    analysis.root.RootNoSamples[kRow] = 0;
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const char* boxes[] = {"MeanValueBox",           "MeanOffsetBox",        "SampleSizeBox",
                           "StdDeviationBox",        "txt_SampledMeanSigma", "tStatisticBox",
                           "ExpandedUncertaintyBox", "BiasUncertaintyBox",   "ReferenceValueBox(3)"};
    std::map<std::string, QString> shown;
    for (const char* name : boxes) {
        shown[name] = child<QLineEdit>(w, name)->text();
        // A box that starts empty could not show whether its result was written back, so each one
        // must hold something first.
        ASSERT_FALSE(shown[name].isEmpty()) << name;
    }
    for (const char* name : boxes)
        child<QLineEdit>(w, name)->setText(QStringLiteral("overwritten"));
    typeCell(w, 2, "10.03");  // the same sample
    for (const char* name : boxes)
        EXPECT_EQ(child<QLineEdit>(w, name)->text(), shown[name]) << name;
    // A cell that changes the sample, with one box written in between.
    typeCell(w, 2, "10.06");
    const QString mean = child<QLineEdit>(w, "MeanValueBox")->text();
    EXPECT_EQ(mean, "10.030 V");
    child<QLineEdit>(w, "MeanValueBox")->setText(QStringLiteral("overwritten"));
    typeCell(w, 3, "10.02");
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), mean);
}

// A percentage of the sample mean follows the mean that a typed cell moves;
// without one, the mean is no part of the limit.
TEST_F(UserSpreadSheetTest, ALimitOnTheSampleMeanFollowsATypedCell) {
    analysis.root.RootNoSamples[kRow] = 0;
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 3))->text(), "10.020 V");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.200 V");
    w.tab_Controls->setCurrentIndex(1);
    typeInto(child<QLineEdit>(w, "txt_PctSampleMean"), "1");
    // 0.1 V + 1 % of 10.00 V + 1 % of 10.020 V.
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.3002 V");
    w.tab_Controls->setCurrentIndex(0);
    typeCell(w, 2, "10.06");
    ASSERT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 3))->text(), "10.030 V");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.3003 V");
    // Checks the unrounded limit as well: 0.1 + 0.1 + 1 % of 10.03 = 0.3003. A limit still resting
    // on the old mean would be 0.3002.
    EXPECT_NEAR(w.errorLimit(), 0.3003, 1e-12);
    // The nominal's percentage follows the nominal value.
    typeInto(child<QLineEdit>(w, childName("ReferenceValueBox", 0)), "20.00");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.4003 V");
    // The percentage taken off: the mean moves, the limit stays.
    w.tab_Controls->setCurrentIndex(1);
    enterField(child<QLineEdit>(w, "txt_PctSampleMean"));
    // The box holds the single character 1, so one Backspace empties it. What is left is 0.1 + 0.2
    // = 0.300.
    pressKey(child<QLineEdit>(w, "txt_PctSampleMean"), Qt::Key_Backspace);
    leaveField(child<QLineEdit>(w, "txt_PctSampleMean"));
    ASSERT_EQ(child<QLineEdit>(w, "txt_PctSampleMean")->text(), "");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.300 V");
    w.tab_Controls->setCurrentIndex(0);
    // Moves the mean from 10.03 to 10.13, a step large enough to show in the limit if the removed
    // percentage still took part.
    typeCell(w, 1, "10.31");
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  0.300 V");
}

// Laws with unbounded tails have no finite limit that contains 100 %, so each refuses that level
// with its own message, while a negative level is refused for a bounded law too. After a refusal
// the box shows 95.00 again.
TEST_F(UserSpreadSheetTest, TypeBConfidenceRefusals) {
    struct Case {
        const char* distribution;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Normal", "100", "Confidence level for the normal distribution must be less than 100%."},
        {"Student's t", "100", "Confidence level for the t-distribution must be less than 100%."},
        {"LogNormal", "100",
         "Confidence level for the lognormal distribution must be less than 100%."},
        {"Exponential", "100",
         "Confidence level for the exponential distribution must be less than 100%."},
        {"Uniform", "-5", "The confidence level must be greater than zero."},
    };
    for (const Case& c : cases) {
        fillRoot();
        // Student's t is offered only with finite degrees of freedom; the stored 11 stands for 10.
        if (QString(c.distribution) == "Student's t")
            analysis.root.RootLimitDegFreedom[kRow] = 11.0;
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        // LogNormal and Exponential are not among the six names in the list. They are added by
        // hand so that their messages can be reached.
        if (child<QComboBox>(w, "cbo_Distribution")->findText(c.distribution) < 0)
            child<QComboBox>(w, "cbo_Distribution")->addItem(c.distribution);
        pick(child<QComboBox>(w, "cbo_Distribution"), c.distribution);
        // Drops whatever picking the law may have prompted, so the count below belongs to the
        // confidence entry alone.
        ui_->prompts.clear();
        typeInto(child<QLineEdit>(w, "ConfidenceLevelBox"), c.typed);
        ASSERT_EQ(ui_->prompts.size(), 1u) << c.distribution;
        EXPECT_EQ(ui_->prompts[0].text, c.message);
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "95.00") << c.distribution;
    }
    // 100 and 0 are accepted for a bounded distribution.
    fillRoot();
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    pick(child<QComboBox>(w, "cbo_Distribution"), "Uniform");
    ui_->prompts.clear();
    typeInto(child<QLineEdit>(w, "ConfidenceLevelBox"), "100");
    EXPECT_TRUE(ui_->prompts.empty());
    // At 100 % the uniform law's limit is its half-width, and the standard uncertainty is the
    // half-width over the square root of 3: 0.2 / 1.732 = 0.1155.
    EXPECT_NEAR(w.typeBStdUncertainty(), 0.2 / std::sqrt(3.0), 1e-9);
    typeInto(child<QLineEdit>(w, "ConfidenceLevelBox"), "0");
    EXPECT_TRUE(ui_->prompts.empty());
    // A level of 0 is accepted but removes the type B part: its uncertainty is 0, and with no
    // sample present neither a type nor degrees of freedom remain to be shown.
    EXPECT_EQ(w.typeBStdUncertainty(), 0.0);
    EXPECT_EQ(w.pnl_Type->text(), "");
    EXPECT_EQ(w.DegreesFreedomBox->text(), "");
}

// Tries a value just outside each end of the range. Both the box and the stored level must stay at
// 95, since a refused number kept in the source would still enter the expanded uncertainty.
TEST_F(UserSpreadSheetTest, SampleConfidenceOutsideZeroToHundredIsRefused) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    for (const char* typed : {"100.5", "-1"}) {
        ui_->prompts.clear();
        typeInto(child<QLineEdit>(w, "SampleConfidenceBox"), typed);
        ASSERT_EQ(ui_->prompts.size(), 1u) << typed;
        EXPECT_EQ(ui_->prompts[0].text, "Confidence level must be between 0 and 100");
        EXPECT_EQ(child<QLineEdit>(w, "SampleConfidenceBox")->text(), "95.00");
        EXPECT_EQ(w.source().SampleConfidence, 95.0);
    }
}

// The factor converts from nominal to uncertainty units and the shift is its number of decimal
// places: V to mV gives 1000 and 3. The test then follows what the lists and these two values do
// when the units or the area change.
TEST_F(UserSpreadSheetTest, TheUnitsFieldsKeepTheFactorAndTheShift) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    pick(child<QComboBox>(w, "OffsetUnitsBox"), "mV");
    EXPECT_EQ(w.source().UnitFactor, 1000.0);
    EXPECT_EQ(w.source().UnitsDecimalShift, 3);
    // The fixed limit keeps its number, now in mV: 0.1 mV + 0.1 V.
    EXPECT_EQ(child<QLabel>(w, "ErrorLimitBox")->text(), "  100.1 mV");
    // With a relative nominal unit the uncertainty can have no other unit, so the second box is
    // set to ppm and locked. Picking V again unlocks it.
    pick(child<QComboBox>(w, "NominalUnitsBox"), "ppm");
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "ppm");
    EXPECT_FALSE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
    pick(child<QComboBox>(w, "NominalUnitsBox"), "V");
    EXPECT_TRUE(child<QComboBox>(w, "OffsetUnitsBox")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(w, "MeasAreaBox")->isEditable());
    EXPECT_FALSE(child<QComboBox>(w, "NominalUnitsBox")->isEditable());

    pick(child<QComboBox>(w, "MeasAreaBox"), "None");
    EXPECT_EQ(child<QComboBox>(w, "NominalUnitsBox")->count(), 0);
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->count(), 0);
    // Without units there is nothing to convert, so the factor and the shift fall back to 1 and 0.
    // A factor left over from V and mV would scale later results by 1000.
    EXPECT_EQ(w.source().UnitFactor, 1.0);
    EXPECT_EQ(w.source().UnitsDecimalShift, 0);
    EXPECT_EQ(child<QComboBox>(w, "MeasAreaBox")->currentIndex(), -1);
}

TEST_F(UserSpreadSheetTest, AZeroNominalValueIsRefusedForPpmUncertaintyUnits) {
    analysis.root.RootOffsetUnits[kRow] = "ppm";
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(child<QComboBox>(w, "OffsetUnitsBox")->currentText(), "ppm");
    EXPECT_NEAR(w.source().UnitFactor, 1e5, 1e-6);
    ui_->prompts.clear();
    typeInto(child<QLineEdit>(w, childName("ReferenceValueBox", 0)), "0");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Nominal Value can't be zero when tolerance units are \"ppm\".");
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Nominal Value");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceValueBox", 0))->text(), "10.00 V");
    EXPECT_EQ(w.source().ReferenceValues[0], 10.0);
    // A new nominal value moves the relative unit with it.
    typeInto(child<QLineEdit>(w, childName("ReferenceValueBox", 0)), "20.00");
    // 1e6 / 20 = 5e4: the factor has to be worked out again with each accepted nominal value.
    EXPECT_NEAR(w.source().UnitFactor, 5e4, 1e-6);
}

// Follows one cell through both conversions: (5.0 - 4.9) x 1000 = 100 mV. Two decimals less a
// shift of three would be negative, so none are shown. On the way back the shift is added to those
// zero decimals, which gives "5.000" and not the original "5.00".
TEST_F(UserSpreadSheetTest, SwitchingToDeviationsAndBack) {
    analysis.root.RootReferenceValues.at(0, kRow) = 4.9;
    analysis.root.RootOffsetUnits[kRow] = "mV";
    withSample({5.0}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.source().UnitFactor, 1000.0);
    ASSERT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "5.00");
    child<QRadioButton>(w, childName("MeasOption", 1))->click();
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "100");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->horizontalHeaderItem(0)->text(), "Deviation");
    // A second click must not convert again: the 100 would be taken for a measured value and 4.9
    // subtracted from it once more.
    child<QRadioButton>(w, childName("MeasOption", 1))->click();  // already selected
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "100");
    child<QRadioButton>(w, childName("MeasOption", 0))->click();
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(1, 1), "5.000");
    EXPECT_NEAR(w.source().SampleMean, 5.0, 1e-12);
}

// Covers both answers to the question. No discards the key and keeps box, grid and sample; Yes
// empties the grid and lets the key through as the first character of the new mean.
TEST_F(UserSpreadSheetTest, TypingAMeanOverTheSampleAsksFirst) {
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const QString mean = child<QLineEdit>(w, "MeanValueBox")->text();
    enterField(child<QLineEdit>(w, "MeanValueBox"));
    // Queued before the key is sent, because the question is asked and answered while the key
    // press is being handled.
    ui_->answers.push_back(MsgAnswer::No);
    pressKey(child<QLineEdit>(w, "MeanValueBox"), Qt::Key_7, "7");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Entering a value will delete the sample data.\r\nDo you want to do this?");
    EXPECT_EQ(ui_->prompts[0].title, "Manual Data Override");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), mean);
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->cellText(2, 1), "10.03");
    EXPECT_EQ(w.source().SampleSize, 3);

    // A key that does not edit asks nothing and marks nothing.
    session.UserEdited = false;
    enterField(child<QLineEdit>(w, "ExpandedUncertaintyBox"));
    pressKey(child<QLineEdit>(w, "ExpandedUncertaintyBox"), Qt::Key_Home);
    pressKey(child<QLineEdit>(w, "ExpandedUncertaintyBox"), Qt::Key_Control);
    EXPECT_FALSE(session.UserEdited);
    EXPECT_EQ(ui_->prompts.size(), 1u);

    ui_->answers.push_back(MsgAnswer::Yes);
    enterField(child<QLineEdit>(w, "MeanValueBox"));
    pressKey(child<QLineEdit>(w, "MeanValueBox"), Qt::Key_7, "7");
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "7");
    // The typed mean reaches the source when the box is left. It is then marked as entered, which
    // tells it apart from a mean computed from cells.
    leaveField(child<QLineEdit>(w, "MeanValueBox"));
    EXPECT_EQ(w.source().SampleMean, 7.0);
    EXPECT_TRUE(w.source().MeanValueEntered);
}

// A standard deviation typed over the sample's gives the uncertainty its
// decimals, as the sample's did.
TEST_F(UserSpreadSheetTest, ATypedStandardDeviationGivesTheUncertaintyItsDecimals) {
    withSample({10.01, 10.03, 10.02}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0.010 V");
    // Three decimals come from the sample's 0.010; the seven expected at the end come from the
    // typed 0.0123456.
    ASSERT_EQ(ControlDecimalPlaces(w.UncertaintyBox->text()), 3);
    // The grid still holds a sample, so typing over its standard deviation asks the deletion
    // question, which needs its answer ready.
    ui_->answers.push_back(MsgAnswer::Yes);
    typeInto(child<QLineEdit>(w, "StdDeviationBox"), "0.0123456");
    ASSERT_TRUE(child<SpreadGrid>(w, "ss")->cellText(1, 1).isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "StdDeviationBox")->text(), "0.0123456 V");
    EXPECT_EQ(ControlDecimalPlaces(w.UncertaintyBox->text()), 7);
}

// A refused text is removed from its cell, and the two good values remain the sample. Row 3 is
// then free, and a proper number typed there extends the sample to three.
TEST_F(UserSpreadSheetTest, ASampleCellThatIsNotANumberIsRefused) {
    withSample({10.01, 10.03}, 2);
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    child<SpreadGrid>(w, "ss")->setCellText(3, 1, "ten");
    emit child<SpreadGrid>(w, "ss")->cellEdited(3, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(3, 1).isEmpty());
    EXPECT_EQ(w.source().SampleSize, 2);
    child<SpreadGrid>(w, "ss")->setCellText(3, 1, "10.02");
    emit child<SpreadGrid>(w, "ss")->cellEdited(3, 1);
    EXPECT_EQ(w.source().SampleSize, 3);
    EXPECT_EQ(child<QLineEdit>(w, "MeanValueBox")->text(), "10.020 V");
}

// Drives the real cell editor, since moving down depends on how editing ends and not just on the
// cell's text. A refused entry keeps the active cell where it is, so the value can be typed again
// in place.
TEST_F(UserSpreadSheetTest, EnterInTheSampleColumnGoesDownOnlyAfterANumber) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    const auto typeAndEnter = [&](int row, const QString& text) {
        child<SpreadGrid>(w, "ss")->setFocus();
        child<SpreadGrid>(w, "ss")->SetActiveCell(1, row);
        // SetActiveCell takes column and row counted from 1, while the Qt model index takes row
        // and column counted from 0.
        child<SpreadGrid>(w, "ss")->edit(child<SpreadGrid>(w, "ss")->model()->index(row - 1, 0));
        QLineEdit* editor = child<SpreadGrid>(w, "ss")->activeLineEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        endEditing(editor, EditEnd::Enter, child<SpreadGrid>(w, "ss")->viewport(), {}, nullptr);
    };
    typeAndEnter(1, "10.1");
    // Uses the row that the first Enter arrived at. Both moves have to work for the active row to
    // be 3 afterwards.
    typeAndEnter(child<SpreadGrid>(w, "ss")->ActiveRow(), "10.3");
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->ActiveRow(), 3);
    typeAndEnter(3, "ten");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(child<SpreadGrid>(w, "ss")->ActiveRow(), 3);
    EXPECT_TRUE(child<SpreadGrid>(w, "ss")->cellText(3, 1).isEmpty());
    EXPECT_EQ(w.source().SampleSize, 2);
}

// The worksheet works on its own source, so edits to a name, a limit and a deviation stay out of
// the analysis until they are accepted. Closing asks whether to keep them; No marks the session
// with the error flag and returns to the caller's screen, which SetUp made the main screen.
TEST_F(UserSpreadSheetTest, CancelLeavesTheAnalysisAsItWas) {
    const Analysis before = analysis;
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        typeInto(w.ParameterNameBox, "Renamed");
        typeInto(child<QLineEdit>(w, "FixedBox"), "0.5");
        typeInto(child<QLineEdit>(w, "StdDeviationBox"), "0.02");
        // Shows that the edits did take effect in the window, so unchanged tables further down are
        // not simply the result of typing that never arrived.
        EXPECT_GT(w.standardUncertainty(), 0.0);
        w.show();
        ui_->answers.push_back(MsgAnswer::No);  // "Do you want to retain changes?"
        w.close();  // the window's close button
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    }
    // Compared after the window is destroyed, so a write made during closing or destruction would
    // be seen as well.
    EXPECT_EQ(analysis.notes.RootVariableDescriptions, before.notes.RootVariableDescriptions);
    EXPECT_EQ(analysis.root.RootStdUncertainty, before.root.RootStdUncertainty);
    EXPECT_EQ(analysis.root.RootFixedLimit, before.root.RootFixedLimit);
    EXPECT_EQ(analysis.root.RootStdDeviation, before.root.RootStdDeviation);
    EXPECT_EQ(session.UserFormsOpen[1], 0);
}

// A window is activated again each time the user comes back to it. Were the stored source loaded
// anew at that point, the unfinished entries would be lost, so both texts are typed without
// leaving their boxes.
TEST_F(UserSpreadSheetTest, AnActivationKeepsWhatWasTyped) {
    analysis.root.RootUseImported[kRow] = true;
    analysis.root.RootImportedSummary.at(kRow, 17) = "/data/analysis.vlm";
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    typeInto(child<QLineEdit>(w, "FixedBox"), "0.7", false);
    typeInto(child<QLineEdit>(w, childName("ReferenceNameBox", 1)), "Range", false);
    QEvent activate(QEvent::WindowActivate);
    // Delivers the event directly, so the test does not depend on a window system granting
    // activation.
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(child<QLineEdit>(w, "FixedBox")->text(), "0.7");
    EXPECT_EQ(child<QLineEdit>(w, childName("ReferenceNameBox", 1))->text(), "Range");
    EXPECT_EQ(w.source().FixedLimit, 0.7);
    EXPECT_TRUE(child<QCheckBox>(w, "chk_UseImported")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "chk_UseImported")->isEnabled());
}

// Opens the worksheet through its opener, once for a root variable and once for a module row. The
// opener has to set the session's screen and row, prepare the tables, and report a cancelled
// module through the callback.
TEST_F(UserSpreadSheetTest, TheOpenerSetsTheContextOfEitherKind) {
    QWidget receiver;
    int results = 0, cancels = 0;
    // The opening of either kind, with counting receivers.
    const auto opening = [&](const QString& screen, int rootVariable, int module, int row) {
        // A root variable of 0 stands for a module row: it then has no variable name and no last
        // filled row. The receivers only count, so the test can tell a result from a cancellation.
        ErrorSourceOpening o;
        o.receiver = &receiver;
        o.screen = screen;
        o.rootVariable = rootVariable;
        o.lastFilledRow = rootVariable ? 5 : 0;
        o.variableName = rootVariable ? QStringLiteral("Y3") : QString();
        o.module = module;
        o.moduleRow = row;
        o.onResult = [&](const ErrorSourceRowResult&) { ++results; };
        o.onCancelled = [&] { ++cancels; };
        return o;
    };

    // Starts from erased tables, so the opener has to size them itself. With 5 as the last filled
    // row and indices from 0, at least 6 entries are needed.
    EraseErrorSourceTables(analysis, session);
    session.CurrentScreen = Screen::MainScreen;
    QString seenScreen;
    // Registered before the opener is called, because a modal window holds up that call until it
    // closes; the checks inside run meanwhile. The screen is noted there too, since it is back at
    // the main screen once the opener returns.
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        seenScreen = session.CurrentScreen;
        EXPECT_FALSE(w->moduleContext());
        EXPECT_EQ(w->windowTitle(), "Y3 Uncertainty Worksheet");
        w->close();
    });
    OpenErrorSourceWorksheet(groups_, servicesOver(groups_),
                             opening(Screen::UserErrorWorksheet, 3, 0, 0));
    EXPECT_EQ(seenScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(analysis.root.CurrentRootVariable, 3);
    EXPECT_GE(analysis.root.RootStdUncertainty.size(), 6);
    EXPECT_EQ(analysis.root.RootVariableNames[3], "Y3");
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(cancels, 0);

    session.CurrentScreen = Screen::SystemGUI;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        EXPECT_TRUE(w->moduleContext());
        w->close();
    });
    OpenErrorSourceWorksheet(groups_, servicesOver(groups_), opening(Screen::SystemGUI, 0, 1, 7));
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(session.CurrentModuleRow, 7);
    EXPECT_TRUE(session.UserSpreadsheetExit);
    // This cancellation is the module's alone: the count was still 0 after the root variable's
    // window closed.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(results, 0);
}

// Fills every tab with something to see, then saves each one for both contexts. The size bounds
// catch a layout whose minimum has outgrown the 1000 x 720 the window is given, since Qt does not
// shrink a window below its minimum size.
TEST_F(UserSpreadSheetTest, ScreenshotsOfEveryTabInBothContexts) {
    withSample({10.01, 10.03, 10.02, 10.015}, 3);
    analysis.root.RootPctTerms.at(1, kRow) = 0.5;
    analysis.root.RootReferenceValues.at(1, kRow) = 5.0;
    analysis.root.RootReferenceNames.at(1, kRow) = "Range";
    analysis.root.RootLimitDegFreedom[kRow] = 21.0;
    analysis.root.RootImportedSummary.at(kRow, 1) = "Maker";
    analysis.root.RootImportedSummary.at(kRow, 17) = "/data/analysis.vlm";
    UserSpreadSheet user(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    user.resize(1000, 720);
    for (int tab = 0; tab < 4; ++tab) {
        user.tab_Controls->setCurrentIndex(tab);
        // grab renders the widget into an image without the window being shown on a screen.
        const QImage shot = user.grab().toImage();
        EXPECT_LE(shot.width(), 1280);
        EXPECT_LE(shot.height(), 800);
        saveScreenshot(shot, QStringLiteral("errorsource-user-tab%1.png").arg(tab));
    }
    // Both grids fit their columns: nothing to scroll sideways.
    EXPECT_EQ(child<SpreadGrid>(user, "ss_ErrorSources")->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(child<SpreadGrid>(user, "ss")->horizontalScrollBar()->maximum(), 0);

    // Switches the session to a module row for the second window. The first one still exists, but
    // its screenshots and checks are finished.
    session.CurrentScreen = Screen::SystemModules;
    analysis.system.ModuleCount = 2;
    analysis.system.SystemModuleTable.ModuleName[1] = "Input stage";
    analysis.system.SystemModuleTable.ModuleName[2] = "Output stage";
    session.CurrentModule = 1;
    session.CurrentModuleRow = 2;
    analysis.system[1].row(2).ModuleParameterName = "Vin";
    analysis.notes.ModuleParameterDescription.at(1, 2) = "Input voltage";
    analysis.system[1].row(2).ModuleWorksheetMeasArea = "Electrical";
    analysis.system[1].row(2).ModuleParameterNominalUnits = "V";
    analysis.system[1].row(2).ModuleWorksheetOffsetUnits = "mV";
    analysis.system[1].row(2).ModuleWorksheetReferenceValues.at(0) = 10.0;
    analysis.system[1].row(2).ModuleWorksheetReferenceFormats.at(0) = "#,##0.000";
    analysis.system[1].row(2).ModuleWorksheetFixedLimit = 2.0;
    analysis.system[1].row(2).ModuleWorksheetFixedLimitFormat = "#,##0.0";
    analysis.system[1].row(2).ModuleWorksheetConfidence = 99.0;
    analysis.system[1].row(2).ModuleParameterConfidenceFormat = "#,##0.0";
    UserSpreadSheet module(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    module.resize(1000, 720);
    for (int tab = 0; tab < 4; ++tab) {
        module.tab_Controls->setCurrentIndex(tab);
        saveScreenshot(module.grab().toImage(),
                       QStringLiteral("errorsource-module-tab%1.png").arg(tab));
    }
    // Only the fixed part is set for this row, so the limit is 2.0 with the one decimal of its
    // format.
    EXPECT_EQ(child<QLabel>(module, "ErrorLimitBox")->text(), "  2.0 mV");
}

// Links four entries: the coverage factor sets the confidence level, and the degrees of freedom
// decide which laws are offered. Infinity is kept as a type B sample size of 0, a finite value as
// itself plus one.
TEST_F(UserSpreadSheetTest, TypeBDegreesOfFreedomAndCoverageFactor) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.tab_Controls->setCurrentIndex(1);
    // k = 2 typed with the normal law and infinite degrees of freedom.
    pick(child<QComboBox>(w, "cbo_Distribution"), "Normal");
    typeInto(child<QLineEdit>(w, "txt_CoverageFactor"), "2");
    // Within two standard deviations lie 95.45 % of a normal law, so the typed factor determines
    // the level and is marked as entered.
    EXPECT_EQ(child<QLineEdit>(w, "ConfidenceLevelBox")->text(), "95.45");
    EXPECT_TRUE(w.source().CoverageFactorEntered);

    // "5000" turns into the infinity sign on its last keystroke.
    typeInto(child<QLineEdit>(w, "txt_DegFreedom"), "500", false);
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "500");
    pressKey(child<QLineEdit>(w, "txt_DegFreedom"), Qt::Key_0, "0");
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "\u221E");
    leaveField(child<QLineEdit>(w, "txt_DegFreedom"));
    EXPECT_EQ(w.source().TypeBSampleSize, 0);
    // Infinite degrees of freedom offer the six ordinary laws; a finite number, as below, leaves
    // Student's t as the sole entry.
    EXPECT_EQ(child<QComboBox>(w, "cbo_Distribution")->count(), 6);
    EXPECT_EQ(w.DegreesFreedomBox->text(), "  \u221E");
    // "4999" stays finite and is stored plus one; the list holds Student's t.
    typeInto(child<QLineEdit>(w, "txt_DegFreedom"), "4999");
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "4999");
    EXPECT_EQ(w.DegreesFreedomBox->text(), "  4 999");  // the default blank groups thousands
    EXPECT_EQ(w.source().TypeBSampleSize, 5000);
    ASSERT_EQ(child<QComboBox>(w, "cbo_Distribution")->count(), 1);
    EXPECT_EQ(child<QComboBox>(w, "cbo_Distribution")->itemText(0), "Student's t");
    EXPECT_EQ(w.source().DistributionName, "Student's t");
    // Typing 0 is infinite at once, and gives the six names back on leaving.
    typeInto(child<QLineEdit>(w, "txt_DegFreedom"), "0");
    EXPECT_EQ(child<QLineEdit>(w, "txt_DegFreedom")->text(), "\u221E");
    EXPECT_EQ(w.source().TypeBSampleSize, 0);
    EXPECT_EQ(child<QComboBox>(w, "cbo_Distribution")->count(), 6);
    EXPECT_EQ(w.DegreesFreedomBox->text(), "  \u221E");
}

// An expanded uncertainty is t times s, and without a confidence level there is no t. The box must
// then be empty rather than show 0, while the standard deviation, which needs no level, is still
// shown.
TEST_F(UserSpreadSheetTest, NoExpandedUncertaintyWithoutAConfidenceLevel) {
    // A grid sample, and stored results without a sample.
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid);
        fillRoot();
        analysis.root.RootSampleConfidence[kRow] = 0.0;
        analysis.root.RootTStatistic[kRow] = 0.0;
        analysis.root.RootExpandedUncertainty[kRow] = 0.0;
        if (grid) {
            withSample({10.01, 10.03, 10.02}, 2);
        } else {
            analysis.root.RootNoSamples[kRow] = -1;
            analysis.root.RootSampleSize[kRow] = 10;
            analysis.root.RootStdDeviation[kRow] = 0.015;
            analysis.root.RootStdDeviationFormat[kRow] = "#,##0.000";
        }
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        EXPECT_FALSE(child<QLineEdit>(w, "StdDeviationBox")->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(w, "ExpandedUncertaintyBox")->text(), "");
        if (grid) {
            // A confidence level brings it: t(2) at 95 % is 4.303, s = 0.010.
            typeInto(child<QLineEdit>(w, "SampleConfidenceBox"), "95");
            EXPECT_NEAR(w.source().SampleExpandedUncertainty, 4.302652729749 * 0.01, 1e-9);
            EXPECT_EQ(child<QLineEdit>(w, "ExpandedUncertaintyBox")->text(), "0.043 V");
        }
    }
}

// Walks through the sample statistics typed by hand. Each step starts from the state the previous
// one left, so their order matters.
TEST_F(UserSpreadSheetTest, SampleStatisticsEntry) {
    analysis.root.RootSampleSize[kRow] = 11;
    analysis.root.RootNoSamples[kRow] = -1;
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.tab_Controls->setCurrentIndex(0);
    // t = 2 with 11 samples: P(|T10| < 2).
    typeInto(child<QLineEdit>(w, "tStatisticBox"), "2");
    EXPECT_NEAR(w.source().SampleConfidence, 92.6611965229, 1e-8);
    // The box rounds to 93 while the source keeps 92.66, so later results do not depend on the
    // rounded text.
    EXPECT_EQ(child<QLineEdit>(w, "SampleConfidenceBox")->text(), "93");
    // A negative t is refused; the text from the focus comes back.
    ui_->prompts.clear();
    // Not left after typing, so the refusal has to come during the entry itself. The box is left
    // separately below, before the next value is typed.
    typeInto(child<QLineEdit>(w, "tStatisticBox"), "-2", false);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Can't be less than zero.");
    EXPECT_EQ(child<QLineEdit>(w, "tStatisticBox")->text(), "2");
    leaveField(child<QLineEdit>(w, "tStatisticBox"));
    // A t of 0 empties the sample confidence.
    typeInto(child<QLineEdit>(w, "tStatisticBox"), "0");
    EXPECT_EQ(child<QLineEdit>(w, "SampleConfidenceBox")->text(), "");
    EXPECT_EQ(w.source().SampleConfidence, 0);

    // A typed standard deviation with no sample size counts one sample.
    typeInto(child<QLineEdit>(w, "SampleSizeBox"), "0");
    typeInto(child<QLineEdit>(w, "StdDeviationBox"), "0.040");
    // The standard uncertainty of the mean is s / sqrt(n). With the size raised from 0 to 1 that
    // is 0.040 itself, and no division by zero can arise.
    EXPECT_EQ(child<QLineEdit>(w, "SampleSizeBox")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(w, "txt_SampledMeanSigma")->text(), "0.040 V");
    // The std uncertainty of the mean is no entry field.
    pressKey(child<QLineEdit>(w, "txt_SampledMeanSigma"), Qt::Key_5, "5");
    EXPECT_EQ(child<QLineEdit>(w, "txt_SampledMeanSigma")->text(), "0.040 V");
}

// Twenty clicks exceed the whole range of 0 to 14 decimals, so each loop reaches its end from any
// starting point and also presses on beyond it.
TEST_F(UserSpreadSheetTest, PrecisionButtonsStopAtZeroAndFourteen) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    const auto shownDecimals = [&] { return ControlDecimalPlaces(w.UncertaintyBox->text()); };
    for (int i = 0; i < 20; ++i)
        w.spn_ResolutionDown->click();
    EXPECT_EQ(shownDecimals(), 0);
    EXPECT_TRUE(w.UncertaintyBox->text().endsWith(" V"));
    for (int i = 0; i < 20; ++i)
        w.spn_ResolutionUp->click();
    EXPECT_EQ(shownDecimals(), 14);
    // The box shows a rounded copy: at 14 decimals rounding moves the number by at most 5e-15,
    // which is within the tolerance.
    EXPECT_NEAR(ControlNumber(w.UncertaintyBox->text()), w.standardUncertainty(), 1e-14);
}

// Saves one picture for each of the six laws offered with infinite degrees of freedom, to show the
// tab as each law leaves it.
TEST_F(UserSpreadSheetTest, ScreenshotsOfTheTypeBTabWithEachDistribution) {
    UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
    w.resize(1000, 720);
    w.tab_Controls->setCurrentIndex(1);
    for (const char* name :
         {"Normal", "Quadratic", "Cosine", "U-Shaped", "Uniform", "Triangular"}) {
        pick(child<QComboBox>(w, "cbo_Distribution"), name);
        // Lets queued layout and paint work finish, so the picture shows the law just picked.
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        EXPECT_LE(shot.width(), 1280);
        saveScreenshot(shot,
                       QStringLiteral("errorsource-typeb-%1.png").arg(QString(name).toLower()));
    }
    // Student's t is not in the list while the degrees of freedom are infinite. Typing 12 brings
    // it in, so its picture is taken apart from the loop.
    typeInto(child<QLineEdit>(w, "txt_DegFreedom"), "12");
    QApplication::processEvents();
    saveScreenshot(w.grab().toImage(), QStringLiteral("errorsource-typeb-students-t.png"));
}
}  // namespace
