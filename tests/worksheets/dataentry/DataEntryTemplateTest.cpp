#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "core/TemplateIdentification.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/DataEntryFixture.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

namespace {

TEST_F(DataEntryTemplateTest, OpensOnTheStoredSampleWithExcludedRowsGreyAndLeftOut) {
    storeRows(2, {{"10.1", "0.100"}, {"10.1 *", "0.100"}, {"10.3", "0.300"}});
    analysis.notes.DataEntryNotes[2] = "Measured at 23 C";
    session.ReportNotesSelected[5] = -1;
    analysis.records.SUParameter.ParameterName = "  ";
    open();
    EXPECT_EQ(session.CurrentScreen, Screen::DataEntryTemplate);
    EXPECT_EQ(child<QLabel>("pnlHeader_0")->text(), "  Subject Parameter Sample");
    EXPECT_EQ(child<QLabel>("pnl_NominalValue")->text(), "10.000 V");
    EXPECT_EQ(grid_->cellText(2, 1), "10.100 *");
    EXPECT_EQ(grid_->cellForeColor(2, 1), QColor(192, 192, 192));
    EXPECT_EQ(w_->statistics().valueCount, 2);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.2, 1e-12);
    EXPECT_EQ(child<QLineEdit>("SampleSizeBox")->text(), "2");
    EXPECT_EQ(child<QAction>("mnu_Notes")->text(), "* &Notes *");
    EXPECT_TRUE(child<QAction>("mnu_IncludeNotes")->isChecked());
    EXPECT_EQ(w_->formFontSize(), 7);
    EXPECT_EQ(session.DataEntryMemory.filledRows[2], 3);

    // Cancel puts the record back and gives the screen back.
    w_->CancelAndClose();
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(DataEntryTemplateTest, TheSubjectBorrowsTheMeasuringNominalOnlyWhileOpen) {
    analysis.records.SUParameter.NominalValue = analysis.records.SUParameter.UpperToleranceOffset =
        0.0;
    analysis.records.SUParameter.NominalUnits = "";
    analysis.records.MTEParameter.NominalValue = 5.0;
    analysis.records.MTEParameter.NominalUnits = "V";
    analysis.records.MTEParameter.NominalValueFormat = "#,##0.00";
    analysis.records.MTEParameter.ToleranceUnitFactor = 1000.0;
    open();
    EXPECT_EQ(analysis.records.SUParameter.NominalValue, 5.0);
    EXPECT_EQ(child<QLabel>("pnl_NominalValue")->text(), "5.00 V");
    w_->CancelAndClose();
    EXPECT_EQ(analysis.records.SUParameter.NominalValue, 0.0)
        << "Cancel undoes the borrowed nominal";
    EXPECT_NE(analysis.records.SUParameter.ToleranceUnitFactor, 1000.0)
        << "a factor of 0 or 1: none";
    EXPECT_EQ(analysis.records.SUParameter.NominalUnits, "");
}

TEST_F(DataEntryTemplateTest, OpeningTakesTheDigitOffsetOfTheParameterInUse) {
    struct Case {
        int p;
        double subjectDigits, measuringDigits;
        qint16 expected;
    };
    for (const Case c : {Case{2, 3.0, 6.0, 3}, Case{1, 3.0, 6.0, 6}, Case{1, 0.0, -3.0, -3},
                         Case{2, 0.0, 6.0, 0}}) {
        delete w_;
        w_ = nullptr;
        session.TemplateParameter.UnitDigitOffset = 9;
        analysis.records.SUParameter.UnitsDigits = c.subjectDigits;
        analysis.records.MTEParameter.UnitsDigits = c.measuringDigits;
        session.DataEntryParameter = static_cast<qint16>(c.p);
        open();
        EXPECT_EQ(session.TemplateParameter.UnitDigitOffset, c.expected) << "p " << c.p;
    }
}

TEST_F(DataEntryTemplateTest, TypingAValueWritesItsCounterpartAndTheStatisticsFollow) {
    open();
    type(1, 1, "10.5");
    EXPECT_EQ(grid_->cellText(1, 1), "10.500");
    EXPECT_EQ(grid_->cellText(1, 2), "0.500");
    type(2, 2, "-0.25");
    EXPECT_EQ(grid_->cellText(2, 1), "9.75");
    EXPECT_EQ(w_->statistics().valueCount, 2);
    EXPECT_NEAR(w_->statistics().sampleMean, 10.125, 1e-12);
    EXPECT_EQ(child<QLineEdit>("SampleSizeBox")->text(), "2");

    // A text that is not a number is kept, marked and left out.
    type(3, 1, "ten");
    EXPECT_EQ(grid_->cellText(3, 1), "ten");
    EXPECT_FALSE(grid_->item(2, 0)->toolTip().isEmpty());
    EXPECT_EQ(w_->statistics().valueCount, 2);

    // Emptying column 1 empties column 2; blank rows leave the grid.
    type(1, 1, "");
    EXPECT_EQ(grid_->cellText(1, 1), "9.75") << "the blank row moved out";
    EXPECT_EQ(w_->statistics().valueCount, 1);
}

// Ten readings of an 8.5-digit voltmeter with the nominal left at 0: the
// shape of the sample comes from its deviations, so it is computed, shown and
// committed (exact decimal arithmetic: s 2.0655911e-8, skewness 0.89865317,
// kurtosis 3.2033203125).
TEST_F(DataEntryTemplateTest, AnEightDigitVoltmeterSampleHasItsShapeAndCommits) {
    analysis.records.SUParameter.NominalValue = 0.0;
    analysis.records.SUParameter.NominalValueFormat = "0.00000000";
    storeRows(2, {{"10.00001234"}, {"10.00001235"}, {"10.00001233"}, {"10.00001231"},
                  {"10.00001233"}, {"10.00001231"}, {"10.00001234"}, {"10.00001238"},
                  {"10.00001233"}, {"10.00001232"}});
    open();
    type(1, 1, "10.00001234");
    EXPECT_TRUE(ui_->messages().empty()) << ui_->messages().front().text.toStdString();
    const GridStatistics& s = w_->statistics();
    EXPECT_EQ(s.valueCount, 10);
    EXPECT_NEAR(s.sampleMean, 10.000012334, 1e-14);
    EXPECT_NEAR(s.stdDeviation, 2.0655911e-8, 1e-14);
    EXPECT_NEAR(s.skewness, 0.89865317, 2e-5);
    EXPECT_NEAR(s.kurtosis, 3.2033203125, 2e-5);
    w_->mnu_Exit_Click(0);
    EXPECT_TRUE(w_.isNull() || !w_->isVisible()) << "Exit > OK was refused";
    EXPECT_NEAR(analysis.samples.DataEntrySampleMean[2], 10.000012334, 1e-14);
    EXPECT_GT(analysis.samples.DataEntryStdUncertainty[2], 0.0);
}

TEST_F(DataEntryTemplateTest, UnitsChangesReexpressTheSampleAndKeepThePrecision) {
    open();
    type(1, 1, "10.5");
    auto* meas = child<QComboBox>("MeasUnitsBox");
    EXPECT_EQ(meas->currentText(), "V");
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 3);
    meas->setCurrentIndex(meas->findText("mV"));
    panel<MeasurementDataPanel>()->MeasUnitsBox_Change();
    EXPECT_EQ(panel<MeasurementDataPanel>()->measurementDecimalShift(), 3);
    EXPECT_DOUBLE_EQ(panel<MeasurementDataPanel>()->measurementUnitsRatio(), 1000.0);
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 0);
    EXPECT_EQ(grid_->cellText(1, 1), "10,500");
    EXPECT_EQ(analysis.samples.DataEntryMeasurementUnits[2], "mV");
    EXPECT_NEAR(w_->statistics().sampleMean, 10.5, 1e-12) << "nothing typed is lost";
    meas->setCurrentIndex(meas->findText("V"));
    panel<MeasurementDataPanel>()->MeasUnitsBox_Change();
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 3);

    // "ppm" at a nominal value of 0 is refused and the list goes back.
    delete w_;
    w_ = nullptr;
    analysis.records.SUParameter.NominalValue = 0.0;
    open();
    auto* dev = child<QComboBox>("DevUnitsBox");
    dev->setCurrentIndex(dev->findText("ppm"));
    panel<MeasurementDataPanel>()->DevUnitsBox_Change();
    EXPECT_EQ(dev->currentText(), "V");
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Undefined Relative Units");
}

// Escape puts back the text an entry box had when it took the focus, and
// the typed entry counts for nothing; Enter leaves the box as the focus
// would, so that it counts. The statistics and the corrections answer alike.
TEST_F(DataEntryTemplateTest, EscapeRestoresAnEntryAndEnterCommitsIt) {
    values(2, 5, 10.1, 0.1);
    open();
    // Keys into the box that has the focus already, its text replaced.
    const auto typeOver = [](QLineEdit* box, const QString& text, int key) {
        box->selectAll();
        for (const QChar c : text) {
            QKeyEvent k(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &k);
        }
        QKeyEvent end(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &end);
    };
    const auto typeAndPress = [&](QLineEdit* box, const QString& text, int key) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        typeOver(box, text, key);
    };
    QLineEdit* level = child<QLineEdit>("ConfidenceLevelBox");
    const QString shown = level->text();
    ASSERT_DOUBLE_EQ(w_->form().confidenceLevel, 0.95);
    typeAndPress(level, "90", Qt::Key_Escape);
    EXPECT_EQ(level->text(), shown);
    EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.95);
    typeAndPress(level, "90", Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.90);

    // The corrections take the value with each key: Escape puts it back too,
    // so that OK cannot store what was typed and then taken back.
    auto* corrections = panel<SampleCorrectionsPanel>();
    QLineEdit* bias = child<QLineEdit>("CorrectionFactorBox");
    const QString before = bias->text();
    const double biasBefore = corrections->correctionFactor();
    typeAndPress(bias, "0.5", Qt::Key_Escape);
    EXPECT_EQ(bias->text(), before);
    EXPECT_DOUBLE_EQ(corrections->correctionFactor(), biasBefore);
    EXPECT_FALSE(session.UserEdited);
    typeAndPress(bias, "0.25", Qt::Key_Return);
    EXPECT_DOUBLE_EQ(corrections->correctionFactor(), 0.25);
    QLineEdit* env = child<QLineEdit>("txt_EnvCorrection");
    const double envBefore = corrections->envCorrection();
    typeAndPress(env, "0.75", Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(corrections->envCorrection(), envBefore);

    // Escape after Enter, the box still focused, goes back to what Enter took:
    // the box never shows one level while the worksheet holds another.
    typeAndPress(level, "80", Qt::Key_Return);
    const QString taken = level->text();
    typeOver(level, "70", Qt::Key_Escape);
    EXPECT_EQ(level->text(), taken);
    EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.80);
    // A refused entry after Enter goes back to it as well.
    typeOver(level, "abc", Qt::Key_Return);
    EXPECT_EQ(level->text(), taken);
    EXPECT_DOUBLE_EQ(w_->form().confidenceLevel, 0.80);
    typeAndPress(bias, "0.4", Qt::Key_Return);
    const QString biasTaken = bias->text();
    typeOver(bias, "0.6", Qt::Key_Escape);
    EXPECT_EQ(bias->text(), biasTaken);
    EXPECT_DOUBLE_EQ(corrections->correctionFactor(), 0.4);
}

// A refused entry is told once: its message takes the focus while it is up,
// from the box or from the box the Tab key moved to, and gives it back. That
// is no leave of either box, so neither tells anything again.
TEST_F(DataEntryTemplateTest, ARefusedEntryIsToldOnceWhileItsMessageHasTheFocus) {
    open();
    QLineEdit* limits = child<QLineEdit>("ConfidenceLimitsBox");
    for (const char* name :
         {"MeanBox", "StandardDeviationBox", "ConfidenceLevelBox", "StudentsTBox"}) {
        QLineEdit* box = child<QLineEdit>(name);
        const QString before = box->text();
        const QString limitsBefore = limits->text();
        ui_->prompts.clear();
        int shown = 0;
        ui_->duringMessage = [&] {
            if (shown++ > 0)
                return;
            for (QLineEdit* b : {box, limits}) {
                QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(b, &out);
            }
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(box, &in);
        };
        typeInto(box, "abc", false);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        ui_->duringMessage = {};
        EXPECT_EQ(ui_->messageTexts(), (std::vector<QString>{TypedNumberRefusal("abc")})) << name;
        EXPECT_EQ(box->text(), before) << name;
        EXPECT_EQ(limits->text(), limitsBefore) << name;
    }
}

// A correction that is no number is told once, by Enter or by leaving the
// box, and the correction before it stays, value and text; an empty box is
// no correction. The decimals box refuses any key but a digit.
TEST_F(DataEntryTemplateTest, ACorrectionThatIsNoNumberIsToldAndTheValueStays) {
    open();
    auto* corrections = panel<SampleCorrectionsPanel>();
    QLineEdit* bias = child<QLineEdit>("CorrectionFactorBox");
    typeInto(bias, "0.25");
    ASSERT_DOUBLE_EQ(corrections->correctionFactor(), 0.25);
    const QString shown = bias->text();
    for (const char* text : {"abc", "1e309", "-"}) {
        for (const bool enter : {true, false}) {
            ui_->prompts.clear();
            typeInto(bias, text, !enter);
            if (enter) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(bias, &key);
            }
            EXPECT_EQ(ui_->messageTexts(), (std::vector<QString>{TypedNumberRefusal(text)}))
                << text << enter;
            EXPECT_EQ(bias->text(), shown) << text << enter;
            EXPECT_DOUBLE_EQ(corrections->correctionFactor(), 0.25) << text << enter;
        }
    }
    QLineEdit* env = child<QLineEdit>("txt_EnvCorrection");
    typeInto(env, "0.5");
    ui_->prompts.clear();
    typeInto(env, "one");
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_DOUBLE_EQ(corrections->envCorrection(), 0.5);
    enterField(env);
    env->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(env, &erase);
    leaveField(env);
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_DOUBLE_EQ(corrections->envCorrection(), 0.0);

    QLineEdit* decimals = child<QLineEdit>("txt_DispPrecision");
    const QString decimalsShown = decimals->text();
    const int before = panel<ComputedStatisticsPanel>()->displayDecimals();
    typeInto(decimals, "ab");
    EXPECT_EQ(decimals->text(), decimalsShown);
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), before);
    typeInto(decimals, "4");
    EXPECT_EQ(panel<ComputedStatisticsPanel>()->displayDecimals(), 4);
    EXPECT_NE(before, 4);
}

TEST_F(DataEntryTemplateTest, SampleTypesShowTheirColumnsAndKeepHiddenTexts) {
    analysis.samples.DataEntryMode[2] = 2;
    storeRows(2, {{"10.0", "0.000", "0.1", "4"}, {"10.2", "0.200", "0.2", "6"}});
    open();
    EXPECT_FALSE(grid_->isColHidden(3));
    EXPECT_EQ(grid_->colHeaderText(4), "Sample\nSize");
    EXPECT_TRUE(grid_->colAlignment(3) & Qt::AlignRight);
    EXPECT_TRUE(grid_->colAlignment(4) & Qt::AlignRight);
    EXPECT_EQ(w_->statistics().sampleCount, 10.0);
    child<QRadioButton>("opt_SampleType_0")->click();
    EXPECT_EQ(grid_->colAlignment(4), Qt::Alignment());
    EXPECT_TRUE(grid_->isColHidden(3));
    EXPECT_TRUE(grid_->isColHidden(4));
    EXPECT_EQ(child<QLabel>("pnl_StatsLabel_4")->text(), "Coefficient of Skewness");
    child<QRadioButton>("opt_SampleType_2")->click();
    EXPECT_EQ(grid_->cellText(1, 3), "0.1");
    EXPECT_EQ(grid_->cellText(2, 4), "6");
    EXPECT_EQ(child<QLabel>("pnl_StatsLabel_4")->text(), "Within Sample Sigma");

    auto* mean = child<QCheckBox>("SamplingDistrChkBox");
    mean->setChecked(true);
    child<QRadioButton>("opt_SampleType_3")->click();
    EXPECT_FALSE(mean->isChecked());
    EXPECT_FALSE(child<QAction>("mnu_Statistics_0")->isEnabled());
    EXPECT_TRUE(child<QAction>("mnu_Statistics_1")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("txt_PopulationSize")->isVisibleTo(w_));
}

TEST_F(DataEntryTemplateTest, AMainWindowCloseCancelsTheWorksheetInFront) {
    int delivered = 0;
    const auto count = [&](const RandomSourceResult&) { ++delivered; };
    showDataEntryTemplate(groups_, servicesOver(groups_), count);
    QWidget* sheet = frontWorksheet(Screen::DataEntryTemplate);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::DataEntryTemplate);
    showDataEntryTemplate(groups_, servicesOver(groups_), count);
    EXPECT_EQ(frontWorksheet(Screen::DataEntryTemplate), sheet) << "no second worksheet";
    EXPECT_TRUE(routeMainWindowClose(Screen::DataEntryTemplate));
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frontWorksheet(Screen::DataEntryTemplate), nullptr);
    EXPECT_EQ(delivered, 0) << "a cancelled worksheet reports nothing";
}

TEST_F(DataEntryTemplateTest, TheWorksheetAt1280By800) {
    session.ScreenScaleX = 1280.0 / 1024.0;
    session.ScreenScaleY = 800.0 / 768.0;
    storeRows(2, {{"10.012", "0.012", "0.004", "5"},
                  {"9.995", "-0.005", "0.003", "4"},
                  {"10.003", "0.003", "0.005", "6"},
                  {"10.020 *", "0.020", "0.002", "3"}});
    for (int t = 0; t < 4; ++t) {
        analysis.samples.DataEntryMode[2] = static_cast<qint16>(t);
        delete w_;
        w_ = nullptr;
        open();
        w_->resize(1280, 800);
        w_->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w_->formFontSize(), 8);
        EXPECT_FALSE(grid_->horizontalScrollBar()->isVisible());
        saveScreenshot(w_->grab().toImage(), QStringLiteral("dataentry_type%1.png").arg(t));
    }
}

}  // namespace

namespace {

// A stored sample longer than the grid's 2,000 rows: an unedited OK keeps
// every value and the statistics of all of them.
TEST_F(DataEntryTemplateTest, AnUneditedOkKeepsASampleLongerThanTheGrid) {
    constexpr int kValues = 32767;
    values(2, kValues, 10.0, 0.001);
    open();
    EXPECT_EQ(w_->statistics().valueCount, kValues);
    // The mean of 10.000 to 42.766 in steps of 0.001.
    EXPECT_NEAR(w_->statistics().sampleMean, 10.0 + 0.001 * (kValues - 1) / 2.0, 1e-9);
    w_->mnu_Exit_Click(0);
    ASSERT_EQ(analysis.samples.DataEntryComputedCount[2], kValues);
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, kValues), "42.766");
    const Analysis stored = analysis;
    open();
    w_->mnu_Exit_Click(0);
    EXPECT_EQ(differingAnalysisValues(stored, analysis), QStringList());
}

// Over a rich analysis file, Cancel puts back the parameter records as they
// were: the opening selects the nominal units in its lists and keeps their
// index in the record.
TEST_F(DataEntryTemplateTest, CancelPutsBackTheRecordsTheOpeningWroteInto) {
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
    settings.UnitsDatabasePath = scratch("units.mdb");
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        session.DataEntryParameter = qint16(p);
        const Analysis before = analysis;
        open();
        // Asked whether to keep what the opening's statistics differ in: No.
        ui_->answers = {MsgAnswer::No};
        w_->CancelAndClose();
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        delete w_;
    }
}

}  // namespace
