// The impulse response worksheet driven through its controls: what it opens
// with, the time constant and the plot, the copied data and picture, and
// OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/ui/Chart.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"

namespace {

// Fixture for tests that drive the impulse worksheet against one prepared slot, sampling[12].
// SetUp fills the slot before a test builds its worksheet, because the constructor reads the slot
// into the boxes. A test that needs other starting values therefore changes the slot first and
// constructs afterwards.
class ImpulseErrorWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // What the worksheet's opener hands it, from the test's groups.
    SamplingSubWorksheetParts parts() { return ImpulseErrorWorksheet::partsOf(own_.groups()); }
    // Built over the same own_ groups as parts(), so the worksheet and its services work on one
    // set of data.
    const WorksheetServices& host() { return servicesOver(own_.groups()); }
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        // Slot 12 gives the plain worksheet title; a lower slot with a module name gives
        // "Uncertainty for" and that name. The reset has to come first, or it would undo this and
        // the values below.
        session.CurrentModule = 12;
        analysis.sampling[12].SignalUnits = QStringLiteral("V");
        // One component of 1 V at 100 Hz, aperture 10 uSec at 1 kHz.
        analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
        analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency = 100.0;
        // The flag is -1 for an included component, not 1.
        analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
        analysis.sampling[12].ApertureTime = 10e-6;
        analysis.sampling[12].ApertureTimeUnits = QStringLiteral("uSec");
        // Times are held in seconds and shown multiplied by this factor: 10e-6 * 1e6 = 10 uSec.
        analysis.sampling[12].TimeUnitFactor = 1e6;
        analysis.sampling[12].SamplingRate = 1000.0;
        analysis.sampling[12].SamplingRateUnits = QStringLiteral("Hz");
    }
};

TEST_F(ImpulseErrorWorksheetTest, OpensWithTheSlotAndTheDefaultPlotLimit) {
    analysis.sampling[12].ImpulseResponseTime = 2e-6;  // 2 uSec
    // The time base is the reciprocal of the time constant, 1 / 2e-6 = 5e5 per second, so the two
    // fields have to be set as a pair.
    analysis.sampling[12].ImpulseTimeBase = 5e5;
    ImpulseErrorWorksheet w(parts(), host());
    EXPECT_EQ(w.windowTitle(), "Sampling Impulse Response Worksheet");
    EXPECT_EQ(w.SignalAmplitudeBox->text(), "0.707");
    EXPECT_EQ(w.ApertureTimeBox->text(), " 10");
    EXPECT_EQ(w.ApertureTimeUnitsBox->text(), "uSec");
    EXPECT_EQ(w.SamplingRateBox->text(), "1000");
    EXPECT_EQ(w.ResponseTimeBox->text(), "2.0");
    // ImpulsePlotLimit is still 0 in the slot, so the worksheet supplies a limit of about 11.05
    // time constants: 11.0524 * 2 uSec = 22.105 uSec. By then the response 1 - exp(-11.05) is
    // within 0.00002 of 1.
    EXPECT_EQ(w.PlotLimitBox->text(), "22.105");
    EXPECT_NEAR(w.plotLimit(), 22.1048169, 1e-6);
    EXPECT_FALSE(w.Graph1->isEmpty());
    // The default limit filled in on opening counts as a change.
    ui_->answers.push_back(MsgAnswer::No);
    w.cmd_Cancel();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain impulse response changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    // Answering No leaves the slot with its old limit of 0, not the default that was filled in on
    // opening.
    EXPECT_EQ(analysis.sampling[12].ImpulsePlotLimit, 0.0);
    EXPECT_FALSE(session.ErrorFlag);

    analysis.system.SystemModuleTable.ModuleName[2] = QStringLiteral("Sensor");
    // The module is switched before the second worksheet is built, because the title is chosen
    // from CurrentModule and the module's name.
    session.CurrentModule = 2;
    ImpulseErrorWorksheet module(parts(), host());
    EXPECT_EQ(module.windowTitle(), "Sampling Impulse Response Uncertainty for Sensor");
}

TEST_F(ImpulseErrorWorksheetTest, ATimeConstantGivesTheUncertaintyThatOkStores) {
    ImpulseErrorWorksheet w(parts(), host());
    EXPECT_EQ(w.SamplingImpBox->text(), "");
    // The box is read in the slot's unit, so "2" means 2 uSec. It reaches the slot as 2e-6 seconds
    // when OK is pressed.
    typeInto(w.ResponseTimeBox, QStringLiteral("2"));
    // r = 0.5 per uSec, T = 10, Ts = 1000 uSec: e1 = exp(-10), e2 = 0,
    // S = 1 / ((2 pi f tau)^2 + 1) with f = 1e-4 per uSec and tau = 2 uSec.
    const double q = 2.0 * 3.14159265358979 * (100.0 / 1e6) * 2.0;
    // With f * tau = 2e-4, q is about 0.00126 and s falls short of 1 by only about 1.6e-6.
    const double s = 1.0 / (q * q + 1.0);
    const double e1 = std::exp(-10.0);
    // e2 would be exp(-500), far too small to show in a double beside 1, so it is left out of the
    // formula. The numbers give (1 - 4.54e-5) * s / 2 = 0.4999765, and the root of the remaining
    // 2.35e-5 is about 0.00485.
    const double u = std::sqrt(std::fabs(0.5 - (1.0 - e1) * s / 2.0));
    EXPECT_NEAR(w.uncertainty(), u, 1e-13);
    EXPECT_NEAR(w.plotLimit(), 22.1048169, 1e-6);
    w.cmd_OK();
    EXPECT_NEAR(analysis.sampling[12].ImpulseResponseTime, 2e-6, 1e-20);
    EXPECT_NEAR(analysis.sampling[12].ImpulseTimeBase, 5e5, 1e-6);
    // The limit is compared in uSec through plotLimit() but stored in seconds, hence the e-6 here.
    EXPECT_NEAR(analysis.sampling[12].ImpulsePlotLimit, 22.1048169e-6, 1e-12);
    // Row 4 of the slot's table is the one that receives this worksheet's uncertainty.
    EXPECT_NEAR(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, u, 1e-13);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(ImpulseErrorWorksheetTest, WithoutAnApertureOkStoresZero) {
    analysis.sampling[12].ApertureTime = 0.0;
    // A value other than 0 is planted so that the last check proves OK overwrites the row and
    // doesn't merely leave it alone.
    analysis.sampling[12].rows.at(4).SamplingRowUncertainty = 0.25;
    ImpulseErrorWorksheet w(parts(), host());
    typeInto(w.ResponseTimeBox, QStringLiteral("2"));
    EXPECT_EQ(w.SamplingImpBox->text(), "");
    w.cmd_OK();
    EXPECT_EQ(analysis.sampling[12].rows.at(4).SamplingRowUncertainty, 0.0);
}

// F1 in the time constant opens the page of its row's info button; in the
// plot limit, which has none, the worksheet's page.
TEST_F(ImpulseErrorWorksheetTest, F1OpensTheTimeConstantsPageOrTheWorksheets) {
    ImpulseErrorWorksheet w(parts(), host());
    w.show();
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"ResponseTimeBox", 621}, {"PlotLimitBox", 559}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // The lookup goes by Qt object name, so the strings in the table must match the names set
        // on the widgets. The assertion stops the test before a null widget is used.
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    w.cmd_Cancel();
}

TEST_F(ImpulseErrorWorksheetTest, CopyDataGivesTimeAndResponseLines) {
    // A known text is put on the clipboard first, so that a copy that does nothing can be told
    // from one that writes an empty text.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ImpulseErrorWorksheet w(parts(), host());
    // No time constant: nothing copied.
    w.mnuCopyData_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    typeInto(w.ResponseTimeBox, QStringLiteral("0.5"));
    typeInto(w.PlotLimitBox, QStringLiteral("1"));
    w.mnuCopyData_Click();
    const QString text = QApplication::clipboard()->text();
    // Skipping empty parts keeps a line break after the last line from counting as an extra line.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One heading and 100 points. With a limit of 1 uSec the points lie 0.01 apart, from 0.01 to
    // 1, so time 0 is not among them. The size is asserted because lines[100] is read below.
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], "Time\tResponse");
    EXPECT_TRUE(lines[1].startsWith("0.01\t"));
    EXPECT_TRUE(lines[100].startsWith("1\t"));
    // The response is 1 - exp(-t / tau), so at t = 1 and tau = 0.5 it is 1 - exp(-2), about
    // 0.8647. The copied text must carry enough digits to agree within 1e-13.
    EXPECT_NEAR(lines[100].section('\t', 1).toDouble(), 1.0 - std::exp(-2.0), 1e-13);
    w.mnuCopyPlot_Click();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    w.cmd_Cancel();
}

TEST_F(ImpulseErrorWorksheetTest, RefusedEntriesAndAPlainCancel) {
    ImpulseErrorWorksheet w(parts(), host());
    typeInto(w.ResponseTimeBox, QStringLiteral("2"));
    // A negative number and a text that is no number are refused alike: one message, and the last
    // accepted entry comes back. Prompts are cleared on each pass so that the count of 1 belongs
    // to that entry.
    for (const char* typed : {"-1", "fast"}) {
        ui_->prompts.clear();
        typeInto(w.ResponseTimeBox, QString::fromLatin1(typed));
        ASSERT_EQ(ui_->prompts.size(), 1u) << typed;
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(w.ResponseTimeBox->text(), "2");
    }
    // The refused entries must not disturb the plot either: the limit still belongs to a time
    // constant of 2 uSec.
    EXPECT_NEAR(w.plotLimit(), 22.1048169, 1e-6);
    ImpulseErrorWorksheet plain(parts(), host());
    ui_->prompts.clear();
    plain.cmd_Cancel();
    EXPECT_TRUE(ui_->prompts.empty());
    // Cancel without changes sets ErrorFlag, while in the opening test answering No to the
    // question leaves it clear.
    EXPECT_TRUE(session.ErrorFlag);
}

TEST_F(ImpulseErrorWorksheetTest, Picture) {
    analysis.sampling[12].ImpulseResponseTime = 2e-6;
    analysis.sampling[12].ImpulseTimeBase = 5e5;
    // With a limit already stored, the plot runs to 20 uSec and not to the default of 22.105.
    analysis.sampling[12].ImpulsePlotLimit = 20e-6;
    ImpulseErrorWorksheet w(parts(), host());
    w.show();
    // Pending layout and paint events have to run before the grab, or the picture could show a
    // half-built window.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    // Qt reports a label as visible only when its window is shown too, so these checks depend on
    // the show() above.
    EXPECT_TRUE(w.ResponseLabel->isVisible());
    EXPECT_TRUE(w.tau_label->isVisible());
    EXPECT_EQ(w.Graph1->seriesCount(), 3);
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    saveScreenshot(shot, QStringLiteral("impulse_response_worksheet.png"));
    w.cmd_OK();
}

}  // namespace
