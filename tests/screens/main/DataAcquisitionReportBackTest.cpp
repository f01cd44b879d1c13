// What the digital sampling worksheet hands the main table that opened it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "core/SamplingComputation.h"
#include "core/SamplingReportTable.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/SystemModelForm.h"
#include "worksheets/sampling/DataAcquisitionFixture.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"
#include "worksheets/sampling/NoiseWorksheet.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

// The receiver is the main screen, on the test's groups.
class DataAcquisitionMainTableTest : public DataAcquisitionWorksheetTest {
protected:
    // As a member of the derived class it is built after the base's session and settings, which it
    // is given, and is destroyed before them.
    WindowBindingsOf bindings_{session, settings};
};

// Presses OK on error source 7 for three starting confidences, then once more with a total of
// zero. The rows count from 0, so rows[7] is row eight. A starting confidence of 0 is stored as
// 95, while 95 and 100 are kept.
TEST_F(DataAcquisitionMainTableTest, OkReportsIntoRowEightOfTheMainTable) {
    registerMainScreenVelmoran({});
    Velmoran main(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    // Holds main by reference. The worksheets that take this receiver are declared after main, so
    // they are destroyed before it.
    const auto toMain = [&main](const SourceRowResult& r) { main.table().CmdFormControl_Click(r); };
    // The slot's total and its row 1 carry the same 0.02. The root sum of squares of a single row
    // is that row, so combining the rows gives the total already stored.
    analysis.sampling[12].SignalSamplingUncertainty = 0.02;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.02;
    // Set once before the loop, so just the first pass starts from 0. OK must turn it into 1,
    // which carries 0.02 over as 0.02; multiplying by 0 would lose the row.
    analysis.records.SUParameter.ToleranceUnitFactor = 0.0;
    const struct {
        double confidence, stored, k;
    } rows[] = {{0.0, 95.0, 1.959963984540054},
                {100.0, 100.0, 1.7320508075688772},
                {95.0, 95.0, 1.959963984540054}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.confidence);
        session.CurrentErrorSource = 7;
        // Put back on each pass, because the OK of the pass before stored its own confidence here.
        analysis.mainTable.rows[7].ErrorSourceConfidence = r.confidence;
        session.AnalysisChanged = false;
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
        w.setResultReceiver(toMain);
        w.cmd_OK();
        EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
        EXPECT_NEAR(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.02, 1e-15);
        EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceConfidence, r.stored);
        // k is the ratio of limits to standard uncertainty. At 95 percent it is the normal 1.96,
        // giving 0.0392. At 100 percent it is the square root of 3, the half-width of a uniform
        // distribution over its standard deviation, giving 0.0346. Zero degrees of freedom go with
        // these factors, not a Student's t.
        EXPECT_NEAR(analysis.mainTable.rows[7].ErrorSourceLimits, r.k * 0.02, 1e-12);
        EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceDegFreedom, 0.0);
        EXPECT_TRUE(analysis.mainTable.rows[7].ErrorSourceDefined);
        EXPECT_EQ(session.ComponentUncertaintyType[7], "B");
        EXPECT_EQ(session.FormControlCommand, 7);
        EXPECT_TRUE(session.SamplingWorksheetUpdated);
        // The row has been written, but nothing was edited in the worksheet, so reporting alone
        // must not mark the analysis.
        EXPECT_FALSE(session.AnalysisChanged);
    }
    // A total of 0 writes 0 limits and no defined row.
    analysis.sampling[12].SignalSamplingUncertainty = 0.0;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.0;
    // A factor of 2 still leaves 0 at 0. The loop left this row defined and of type "B", so the
    // checks below show an old result being cleared, not a row that was never filled.
    analysis.records.SUParameter.ToleranceUnitFactor = 2.0;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.setResultReceiver(toMain);
    w.cmd_OK();
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceLimits, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[7].ErrorSourceDefined);
    EXPECT_EQ(session.ComponentUncertaintyType[7], "");
}

TEST_F(DataAcquisitionWorksheetTest, OkForAModuleGoesToItsRowOnly) {
    // The System Model window that opened it takes the total into row 4 of
    // module 3 through its receiver.
    analysis.system.ModuleCount = 3;
    // This factor explains the expected result: the sampling total of 0.01 times 2.0 is the 0.02
    // checked in module 3, although the factor is stored on module 2.
    analysis.system[2].ModuleFactor = 2.0;
    analysis.system[3].row(4).ModuleParameterName = QStringLiteral("s");
    analysis.system[3].row(4).ModuleParameterLabel = QStringLiteral("s");
    analysis.system[3].row(4).ModuleParameterCoefficient = 1.0;
    analysis.system[3].ModuleRowCount = 4;
    analysis.system[3].ModuleEquationRtf = QStringLiteral("Y = s");
    SystemModelForm form(*mainScreenByName(Screen::SystemModules),
                         MainScreenGroups{analysis, session, settings},
                         servicesOver(MainScreenGroups{analysis, session, settings}));
    form.SelectModuleNumber(3);
    session.CurrentModuleRow = 4;
    analysis.sampling[3].SignalSamplingUncertainty = 0.01;
    analysis.sampling[3].rows.at(1).SamplingRowUncertainty = 0.01;
    // These two values are markers. Both must read the same after OK, which shows that neither the
    // main table's command nor its row took part.
    session.FormControlCommand = 5;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 0.25;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    // Repacks the worksheet's total as a module row. Module and row are fixed here to match the
    // selection above, and the number format comes from sampling slot 3, not from the delivered
    // total.
    w.setResultReceiver([&form, this](const SourceRowResult& total) {
        ModuleRowResult r;
        r.source = ModuleRowResult::Source::Sampling;
        r.module = 3;
        r.row = 4;
        r.stdUncertainty = total.stdUncertainty;
        r.stdUncertaintyFormat = analysis.sampling[3].SamplingTotalFormat;
        form.receiveModuleRow(r);
    });
    w.cmd_OK();
    EXPECT_NEAR(analysis.system[3].row(4).ModuleParameterStdUncertainty, 0.02, 1e-15);
    EXPECT_EQ(analysis.system[3].row(4).ModuleParameterConfidence, 95.0);
    EXPECT_NEAR(analysis.system[3].row(4).ModuleParameterLimits, 1.959963984540054 * 0.02, 1e-10);
    // The grid and the box show rounded text, so these comparisons are looser than those on the
    // stored values. Columns 3, 4 and 5 hold uncertainty, confidence and limits.
    EXPECT_NEAR(ControlNumber(form.ss_data->cellText(4, 3)), 0.02, 1e-6);
    EXPECT_EQ(form.ss_data->cellText(4, 4), "95.000");
    EXPECT_NEAR(ControlNumber(form.ss_data->cellText(4, 5)), 1.959963984540054 * 0.02, 1e-4);
    EXPECT_NEAR(ControlNumber(form.ErrorSigmaBox->text()), 0.02, 1e-6);
    EXPECT_EQ(session.FormControlCommand, 5);
    EXPECT_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.25);
    EXPECT_EQ(session.CurrentScreen, "SystemModules");
}

// Follows the changed flag through an untouched OK, a units-only change and the three answers to
// the closing question. The inner blocks destroy each worksheet before the next one is opened on
// the same slot.
TEST_F(DataAcquisitionMainTableTest, OnlyAChangeMarksTheAnalysisAndTheCloseBoxAsks) {
    analysis.sampling[12].SamplingRateUnits = QStringLiteral("Hz");
    {
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
        w.cmd_OK();
        EXPECT_FALSE(session.AnalysisChanged);
    }
    {
        // The rate's units alone are a change.
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
        w.RateUnitsBox->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
        // signal is emitted by hand.
        emit w.RateUnitsBox->activated(1);
        w.cmd_OK();
        EXPECT_TRUE(session.AnalysisChanged);
    }
    session.AnalysisChanged = false;
    // Takes back the units change of the block above, so that the bits typed below are the only
    // difference.
    analysis.sampling[12].SamplingRateUnits = QStringLiteral("Hz");
    analysis.sampling[12].SamplingRateUnitsIndex = 0;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    // Queued before close(), because the question is asked and answered inside that call.
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain digital sampling changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Save Changes");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(session.AnalysisChanged);
    // The entry reached the analysis as it was typed, before any answer. That is why No, further
    // down, has to put the old 0 back.
    EXPECT_EQ(analysis.sampling[12].SignificantBits, 12.0);
    // No takes the changes back and leaves the analysis unmarked.
    ui_->answers.push_back(MsgAnswer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(analysis.sampling[12].SignificantBits, 0.0);
    EXPECT_FALSE(session.AnalysisChanged);
    // Yes reports back as OK does.
    session.CurrentErrorSource = 7;
    registerMainScreenVelmoran({});
    Velmoran main(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    DataAcquisitionWorksheet again(DataAcquisitionWorksheet::partsOf(groups_),
                                   servicesOver(groups_));
    again.setResultReceiver([&main](const SourceRowResult& r) { main.table().CmdFormControl_Click(r); });
    again.show();
    typeInto(again.SamplingErrorBox[2], QStringLiteral("12"));
    ui_->answers.push_back(MsgAnswer::Yes);
    again.close();
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(session.SamplingWorksheetUpdated);
    EXPECT_EQ(analysis.sampling[12].rows.at(2).SamplingRowLimits, 12.0);
    // Command 7 matches the current error source, as it does when OK reports to the main table.
    EXPECT_EQ(session.FormControlCommand, 7);
}

// Fills the table straight from slot 12, with unit conversion and digit choice passed in as
// callbacks. The report has its own order: its row 2 is the full scale from sampling row 7, and
// its row 3 the bits from sampling row 2.
TEST_F(DataAcquisitionWorksheetTest, ReportTableFromTheSlotWithoutTheWindow) {
    analysis.sampling[12].rows.at(1).SamplingRowLimits = 1000.0;
    analysis.sampling[12].rows.at(2).SamplingRowLimits = 12.0;
    analysis.sampling[12].rows.at(2).SamplingRowLimitsFormat = QStringLiteral("#,##0");
    analysis.sampling[12].rows.at(7).SamplingRowLimits = 10.0;
    // Bits and full scale are stored twice, as row limits above and as fields of the slot here, so
    // the two must agree.
    analysis.sampling[12].SignificantBits = 12.0;
    analysis.sampling[12].SamplingFullScale = 10.0;
    analysis.sampling[12].SignalSamplingUncertainty = 0.0252644;
    analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.0252644;
    sampling::FillSamplingReportTable(
        analysis, session, 12,
        {[this](double value, const QString& unitsA, const QString& unitsB, double& result,
                const QString& area) {
             ApplyUnitsSelection(settings, value, unitsA, unitsB, result, area);
         },
         [this](qint16& digits, double nominal) {
             UnitsDigitsFromCombo(analysis.records.MeasurementArea, digits, nominal);
         }});
    EXPECT_EQ(session.ReportTable[1][2], "1000");
    EXPECT_EQ(session.ReportTable[1][4], "0.0253");
    EXPECT_EQ(session.ReportTable[2][1], "SamplingFullScale");
    EXPECT_EQ(session.ReportTable[2][2], "10.000");
    EXPECT_EQ(session.ReportTable[2][3], "V");
    EXPECT_EQ(session.ReportTable[2][4], "");
    EXPECT_EQ(session.ReportTable[3][2], "12");
    // Twelve bits over 10 V make steps of 10 / 4096 V. Half a step, 10 / 8192 = 0.00122, divided
    // by the square root of 3 gives 0.000705, shown as 0.00070.
    EXPECT_EQ(session.ReportTable[3][4], "0.00070");
    EXPECT_EQ(session.ReportTable[4][3], "uSec");
    EXPECT_EQ(session.ReportTable[7][3], "V");
    // Filling the table also refreshes the slot's total: 0.0252644 and 0.000705 combine to about
    // 0.025274.
    EXPECT_NEAR(analysis.sampling[12].SamplingTotalUncertainty,
                std::hypot(0.0252644, 10.0 / 8192.0 / std::sqrt(3.0)), 1e-12);
    // A worksheet opened for a report fills the same table.
    session.ReportTable.redim(2, 2);
    // The flag is up just while the worksheet is constructed, so the constructor must do the
    // filling. The table was cut to 2 by 2 beforehand, so a last row of 7 can't be left over from
    // the first fill.
    session.LoadingForReport = true;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    session.LoadingForReport = false;
    EXPECT_EQ(session.ReportTable.lastRow(), 7);
    EXPECT_EQ(session.ReportTable[3][4], "0.00070");
}

TEST_F(DataAcquisitionWorksheetTest, Picture) {
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    analysis.system.SystemModuleTable.ModuleName[12] = QStringLiteral("Data acquisition card");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
    w.show();
    typeInto(w.SamplingErrorBox[7], QStringLiteral("10"));
    typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
    // Has to be set up before the click below, since a modal window holds up the click until it is
    // closed.
    whenModalOpens<SignalCharacteristics>(
        [&](SignalCharacteristics* s) { defineSignal(s, QStringLiteral("1000")); });
    w.cmdErrorSource[1]->click();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    // The worksheet has to fit a screen of 1280 by 800.
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    saveScreenshot(shot, QStringLiteral("digital_sampling_worksheet.png"));
    w.cmd_Cancel();
}

}  // namespace
