// The input signal characteristics worksheet driven through its controls:
// entries stored as they are made, the units lists, the harmonic
// progression, the phase units, the plot and the two ways of closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/ui/Chart.h"
#include "support/ContextHelpKeys.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

// Opens the signal characteristics worksheet on a reset analysis and checks that its entries, its
// stored tables, its results and its chart stay in step. An entry goes into the shared sampling
// table at once, in base units such as hertz and radians, whatever units the boxes show. Closing
// therefore decides whether the table keeps the new values or gets back those from before the
// opening. Stored signals must be set before the worksheet is constructed, because the constructor
// reads them and computes the first results.
class SignalCharacteristicsTest : public ShellTest, protected GroupsUnderTest {
protected:
    // What the worksheet's opener hands it, from the test's groups.
    SamplingSubWorksheetParts parts() { return SignalCharacteristics::partsOf(own_.groups()); }
    std::unique_ptr<WorksheetHost> host() { return worksheetHostOver(own_.groups()); }
    // The multipliers are filled in after the reset and before a worksheet exists, since the units
    // lists turn shown numbers into hertz with them. Module 12 is the default here; a test that
    // needs another changes CurrentModule before it opens the worksheet.
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        sampling::FillFrequencyUnitMultipliers(session.FrequencyUnitMultipliers);
        session.CurrentModule = 12;
    }
    // QComboBox emits its activated signal for a user's choice but not for setCurrentIndex, so the
    // click handler is called directly. The argument which is the number of the list: 0 for the
    // units of the sampling rate, 1 for those of the component frequencies.
    void choose(QComboBox* list, int index, SignalCharacteristics& w, int which) {
        list->setCurrentIndex(index);
        w.UnitsBox_Click(which);
    }
    // A sine of amplitude 1 at 100 Hz, sampled at 1000 Hz, which is ten samples per period. It
    // writes to the stored table and not to the boxes, so it has to run before the worksheet is
    // opened.
    void oneComponent() {
        analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
        analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency = 100.0;
        analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
        analysis.sampling[12].SamplingRate = 1000.0;
    }
};

TEST_F(SignalCharacteristicsTest, CaptionNamesTheModule) {
    {
        SignalCharacteristics w(parts(), host());
        EXPECT_EQ(w.windowTitle(), "Input Signal Characteristics");
    }
    // The caption is made at construction, so the module and its name are set before the second
    // worksheet opens. Module 12 above gets the caption without a name.
    session.CurrentModule = 4;
    analysis.system.SystemModuleTable.ModuleName[4] = QStringLiteral("Amplifier");
    SignalCharacteristics w(parts(), host());
    EXPECT_EQ(w.windowTitle(), "Input Signal Characteristics for Module Amplifier");
}

TEST_F(SignalCharacteristicsTest, OpensOnTheStoredSignalWithItsResults) {
    oneComponent();
    analysis.sampling[12].signalComponents.at(0).SignalComponentPhase = sampling::kPi / 2.0;
    SignalCharacteristics w(parts(), host());
    EXPECT_EQ(w.AmplitudeBox[0]->text(), " 1");
    EXPECT_EQ(w.FrequencyBox[0]->text(), " 100");
    EXPECT_EQ(w.PhaseBox[0]->text(), "90.00");
    EXPECT_EQ(w.SamplingFreqBox->text(), " 1000");
    EXPECT_EQ(w.ComponentButton[0]->text(), "Yes");
    EXPECT_EQ(w.ComponentButton[1]->text(), "No");
    EXPECT_TRUE(w.optModel[0]->isChecked());
    // The second result is the first as a percentage of the RMS amplitude: 0.0252644 / 0.70711 =
    // 3.5729 %. The other error model below follows the same relation, 0.1419 % of 0.70711 being
    // 0.0010.
    EXPECT_EQ(w.ResultsPanel[0]->text(), "0.0253");
    EXPECT_EQ(w.ResultsPanel[1]->text(), "3.5729");
    EXPECT_EQ(w.DistortionUnitsPanel->text(), "%");
    w.optModel[1]->click();
    EXPECT_EQ(analysis.sampling[12].SignalErrorModel, 1);
    EXPECT_EQ(w.ResultsPanel[0]->text(), "0.0010");
    EXPECT_EQ(w.ResultsPanel[1]->text(), "0.1419");
    // The plot of the opening: the signal and its nine samples.
    EXPECT_EQ(w.Graph1->seriesCount(), 2);
    EXPECT_EQ(w.Graph1->seriesPoints(0).size(), 200);
    const QList<QPointF> samples = w.Graph1->markerPoints(1);
    ASSERT_EQ(samples.size(), 9);
    // The positions lie on the scale of the 200 curve points, not in seconds: one period of 100 Hz
    // lasts 0.01 s.
    EXPECT_EQ(samples.first().x(), 21.0);
    EXPECT_EQ(samples.last().x(), 189.0);
}

TEST_F(SignalCharacteristicsTest, EntriesAreStoredAsTheyAreMade) {
    SignalCharacteristics w(parts(), host());
    // The last argument keeps typeInto from leaving the box, so the next check shows that the
    // value is stored while the box is still being edited. Leaving follows as a separate step.
    typeInto(w.AmplitudeBox[0], QStringLiteral("2"), false);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 2.0);
    leaveField(w.AmplitudeBox[0]);
    typeInto(w.FrequencyBox[0], QStringLiteral("100"));
    w.ComponentButton[0]->click();
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded, -1);
    typeInto(w.SamplingFreqBox, QStringLiteral("1000"));
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 1000.0);
    // The uncertainty is proportional to the amplitude, so an amplitude of 2 doubles the 0.0252644
    // found for 1.
    EXPECT_NEAR(analysis.sampling[12].SignalSamplingUncertainty, 2.0 * 0.0252644, 1e-7);
    EXPECT_EQ(w.ResultsPanel[0]->text(), "0.0505");
    // 90 degrees is stored in radians and shown again in degrees.
    typeInto(w.PhaseBox[0], QStringLiteral("90"));
    // The expected number is half of 3.14159265358979, pi cut to 15 digits. EXPECT_DOUBLE_EQ
    // allows four units in the last place, and half of pi in full double precision lies about
    // seven away, so a change of the constant used for the conversion would fail here.
    EXPECT_DOUBLE_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentPhase,
                     1.570796326794895);
    EXPECT_EQ(w.PhaseBox[0]->text(), "90.00");
    // The switch changes how the phase is shown and leaves the stored radians alone. Converting
    // the stored value as well would turn it a second time.
    w.PhaseOption[1]->click();
    EXPECT_EQ(analysis.sampling[12].SignalPhaseUnits, "Rad");
    EXPECT_EQ(w.PhaseBox[0]->text(), "1.5708");
    EXPECT_EQ(w.PhaseLabel->text(), "Phase (rad)");
    EXPECT_DOUBLE_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentPhase,
                     1.570796326794895);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(SignalCharacteristicsTest, TextThatIsNotANumberIsRefused) {
    SignalCharacteristics w(parts(), host());
    // An accepted 1.5 first, so that the refused 1.5x has an earlier entry to return to. The other
    // boxes start from the values of the reset.
    typeInto(w.AmplitudeBox[0], QStringLiteral("1.5"));
    const struct {
        QLineEdit* box;
        const char *typed, *message;
    } rows[] = {{w.AmplitudeBox[0], "1.5x", "1.5x\nis not a number."},
                {w.FrequencyBox[0], "-50", "A frequency cannot be negative."},
                {w.SamplingFreqBox, "fast", "fast\nis not a number."},
                {w.SamplingFreqBox, "-1000", "The sampling rate cannot be negative."},
                {w.PhaseBox[0], "right", "right\nis not a number."}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // Each row expects exactly one prompt, so those of the row before must go.
        ui_->prompts.clear();
        const QString before = r.box->text();
        typeInto(r.box, QString::fromLatin1(r.typed));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(QString::fromLatin1(r.message)));
        EXPECT_EQ(r.box->text(), before);
    }
    // Entries reach the table while they are typed, so a restored box is not enough: the table
    // must hold the earlier values too.
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 1.5);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency, 0.0);
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 0.0);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentPhase, 0.0);
}

TEST_F(SignalCharacteristicsTest, HarmonicProgressionFromTheFirstFrequency) {
    // A frequency outside the progression, which ticking the box has to replace: component 5 is
    // the sixth, so 7 becomes 50 * 6 = 300.
    analysis.sampling[12].signalComponents.at(5).SignalComponentFrequency = 7.0;
    SignalCharacteristics w(parts(), host());
    typeInto(w.FrequencyBox[0], QStringLiteral("50"));
    w.chk[0]->click();
    EXPECT_EQ(analysis.sampling[12].SignalHarmonicMode, -1);
    EXPECT_EQ(w.ComponentHdr->text(), "Harmonic\n(n)");
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(analysis.sampling[12].signalComponents.at(i).SignalComponentFrequency,
                  50.0 * (i + 1))
            << i;
    EXPECT_EQ(w.FrequencyBox[11]->text(), " 600");
    // Leaving harmonic mode restores the heading but keeps the computed frequencies as ordinary
    // entries.
    w.chk[0]->click();
    EXPECT_EQ(analysis.sampling[12].SignalHarmonicMode, 0);
    EXPECT_EQ(w.ComponentHdr->text(), "Component\n(n)");
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(1).SignalComponentFrequency, 100.0);
}

TEST_F(SignalCharacteristicsTest, UnitsChangesKeepTheShownOrTheStoredNumber) {
    SignalCharacteristics w(parts(), host());
    typeInto(w.SamplingFreqBox, QStringLiteral("1000"));
    typeInto(w.FrequencyBox[0], QStringLiteral("1000"));
    // The rate's units: the shown number stays and means the new units.
    choose(w.UnitsBox[0], 1, w, 0);
    // The box still says 1000, now in kHz, so the stored rate goes from 1000 Hz to 1000 * 1e3 =
    // 1e6 Hz.
    EXPECT_EQ(analysis.sampling[12].SamplingRate, 1e6);
    EXPECT_EQ(analysis.sampling[12].SamplingRateUnits, "kHz");
    EXPECT_EQ(analysis.sampling[12].SamplingRateUnitsIndex, 1);
    // This factor has already followed the list of the sampling rate, although the frequencies'
    // own list is untouched at this point.
    EXPECT_EQ(analysis.sampling[12].SignalFrequencyUnitFactor, 1e3);
    EXPECT_EQ(w.SamplingFreqBox->text(), "1000");
    // The frequencies' units: the stored frequency stays and shows anew.
    choose(w.UnitsBox[1], 1, w, 1);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency, 1000.0);
    EXPECT_EQ(w.FrequencyBox[0]->text(), " 1");
    EXPECT_EQ(analysis.sampling[12].SignalFrequencyUnits, "kHz");
    // New entries are read in the chosen units: 2.5 kHz is stored as 2500 Hz.
    typeInto(w.FrequencyBox[1], QStringLiteral("2.5"));
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(1).SignalComponentFrequency, 2500.0);
}

// No box of the window has a page of its own: F1 opens the window's.
TEST_F(SignalCharacteristicsTest, F1OpensTheWindowsPageFromEveryBox) {
    SignalCharacteristics w(parts(), host());
    w.show();
    for (const char* name : {"AmplitudeBox(0)", "PhaseBox(11)", "SamplingFreqBox", "UnitsBox(3)"}) {
        SCOPED_TRACE(name);
        // The boxes are looked up by object name, which carries the index in parentheses. A name
        // that matches nothing gives null, and the assertion ends the test before it is used.
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), 561);
    }
    w.cmd_OK();
}

TEST_F(SignalCharacteristicsTest, PlotNeedsAnIncludedComponent) {
    // With a rate already set, the missing component is what the prompt has to report.
    analysis.sampling[12].SamplingRate = 1000.0;
    SignalCharacteristics w(parts(), host());
    w.cmd_PlotSignal_Press();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "No signal components have been selected.");
    EXPECT_EQ(ui_->prompts[0].title, "No Plot Data");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
    EXPECT_TRUE(w.Graph1->isEmpty());
    typeInto(w.AmplitudeBox[0], QStringLiteral("1"));
    typeInto(w.FrequencyBox[0], QStringLiteral("100"));
    w.ComponentButton[0]->click();
    w.cmd_PlotSignal->click();
    EXPECT_EQ(w.Graph1->seriesCount(), 2);
    // A rate below F0 leaves the chart empty.
    typeInto(w.SamplingFreqBox, QStringLiteral("50"));
    w.cmd_PlotSignal->click();
    EXPECT_TRUE(w.Graph1->isEmpty());
    // F0 of 0 changes nothing.
    typeInto(w.SamplingFreqBox, QStringLiteral("1000"));
    w.cmd_PlotSignal->click();
    // The plot just drawn at 1000 Hz is there to be kept. Unlike the rate below F0, a zero F0 must
    // not clear it, so both series are still counted.
    typeInto(w.FrequencyBox[0], QStringLiteral("0"));
    w.cmd_PlotSignal->click();
    EXPECT_EQ(w.Graph1->seriesCount(), 2);
}

TEST_F(SignalCharacteristicsTest, AutoPlotRedrawsAfterEachEntry) {
    oneComponent();
    SignalCharacteristics w(parts(), host());
    w.chk[1]->click();
    EXPECT_EQ(analysis.sampling[12].SignalPlotEnabled, -1);
    // The button is not pressed in this test; with the automatic plot on, the entry alone has to
    // redraw the chart.
    typeInto(w.AmplitudeBox[0], QStringLiteral("3"));
    const QList<QPointF> line = w.Graph1->seriesPoints(0);
    ASSERT_EQ(line.size(), 200);
    EXPECT_NEAR(line[49].y(), 3.0, 1e-9);  // a quarter period
    // The value axis follows the new points, a tenth beyond their peak.
    EXPECT_NEAR(w.Graph1->yMax(), 3.3, 1e-9);
    EXPECT_NEAR(w.Graph1->yMin(), -3.3, 1e-9);
    // The number of samples depends on the rate and the frequency, not on the amplitude, so it
    // must be the same after the next entry.
    const qsizetype samples = w.Graph1->markerPoints(1).size();
    EXPECT_GT(samples, 0);
    // A curve sixty times smaller shows that the axis shrinks as well as grows: 0.05 * 1.1 =
    // 0.055.
    typeInto(w.AmplitudeBox[0], QStringLiteral("0.05"));
    EXPECT_NEAR(w.Graph1->seriesPoints(0)[49].y(), 0.05, 1e-12);
    EXPECT_NEAR(w.Graph1->yMax(), 0.055, 1e-12);
    EXPECT_EQ(w.Graph1->markerPoints(1).size(), samples);
}

// Counts the paints of a widget and of everything inside it.
class PaintCounter : public QObject {
public:
    // The filter goes on the widget and on the descendants it has at this moment; children created
    // later are not counted.
    explicit PaintCounter(QWidget* w) {
        w->installEventFilter(this);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False passes the event on. Returning true would swallow it and the watched widgets would
        // not be painted.
        return false;
    }
};

TEST_F(SignalCharacteristicsTest, AnEntryThatChangesNothingDrawnDoesNotRedraw) {
    oneComponent();
    analysis.sampling[12].SignalPlotEnabled = -1;
    SignalCharacteristics w(parts(), host());
    w.show();
    // The paints of the opening are worked off before the counter is attached, otherwise they
    // would be counted as redraws.
    QApplication::processEvents();
    PaintCounter counter(w.Graph1);
    typeInto(w.AmplitudeBox[0], QStringLiteral("1"));
    // Qt may defer a repaint to the event loop, so the count means something only after the events
    // have been processed. The entry of 2 below shows that the counter does see a real redraw.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    typeInto(w.AmplitudeBox[0], QStringLiteral("2"));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_NEAR(w.Graph1->seriesPoints(0)[49].y(), 2.0, 1e-9);  // a quarter period
    // Cleared and drawn again with the same points, the plot comes back.
    typeInto(w.SamplingFreqBox, QStringLiteral("50"));
    EXPECT_TRUE(w.Graph1->isEmpty());
    typeInto(w.SamplingFreqBox, QStringLiteral("1000"));
    ASSERT_EQ(w.Graph1->seriesCount(), 2);
    EXPECT_NEAR(w.Graph1->seriesPoints(0)[49].y(), 2.0, 1e-9);
}

TEST_F(SignalCharacteristicsTest, CancelAndNoPutEveryEntryBack) {
    oneComponent();
    // Way 0 is the Cancel button, way 1 closing the window and answering No. The second round
    // starts from the tables the first one put back, so it relies on that restoration.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        // The copy is taken before construction because opening already writes computed results to
        // the table, as the next check shows. A copy taken later would include them.
        const Sampling beforeOpening = analysis.sampling;
        SignalCharacteristics w(parts(), host());
        EXPECT_NEAR(analysis.sampling[12].SignalSamplingUncertainty, 0.0252644, 1e-7);
        typeInto(w.AmplitudeBox[0], QStringLiteral("5"));
        typeInto(w.SamplingFreqBox, QStringLiteral("400"));
        w.ComponentButton[3]->click();
        w.optModel[1]->click();
        w.PhaseOption[1]->click();
        choose(w.UnitsBox[0], 2, w, 0);
        if (way == 0) {
            w.cmd_Cancel();
        } else {
            // The question is asked inside close(), so its answer has to be queued beforehand.
            ui_->answers.push_back(MsgAnswer::No);
            w.close();
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].text,
                      "Signal characteristics were changed.  Do you want to keep the changes?");
            EXPECT_EQ(ui_->prompts[0].title, "Save Changes");
            ui_->prompts.clear();
        }
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 1.0);
        EXPECT_EQ(analysis.sampling[12].signalComponents.at(3).SignalComponentIncluded, 0);
        EXPECT_EQ(analysis.sampling[12].SamplingRate, 1000.0);
        EXPECT_EQ(analysis.sampling[12].SignalErrorModel, 0);
        EXPECT_EQ(analysis.sampling[12].SignalPhaseUnits, "Deg");
        EXPECT_EQ(analysis.sampling[12].SamplingRateUnitsIndex, 0);
        EXPECT_EQ(analysis.sampling[12].SamplingRateUnits, "Hz");
        // What the opening computed goes too: the tables are as they were.
        EXPECT_TRUE(analysis.sampling == beforeOpening);
        EXPECT_FALSE(session.AnalysisChanged);
    }
}

TEST_F(SignalCharacteristicsTest, OkKeepsTheEntriesAndMarksTheAnalysisChanged) {
    oneComponent();
    SignalCharacteristics w(parts(), host());
    typeInto(w.AmplitudeBox[0], QStringLiteral("5"));
    w.cmd_OK();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.signalChanged());
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 5.0);
    // Yes to the closing question is OK.
    SignalCharacteristics again(parts(), host());
    typeInto(again.AmplitudeBox[0], QStringLiteral("6"));
    ui_->answers.push_back(MsgAnswer::Yes);
    again.close();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude, 6.0);
}

TEST_F(SignalCharacteristicsTest, Picture) {
    analysis.sampling[12].signalComponents.at(0).SignalComponentAmplitude = 1.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentFrequency = 100.0;
    analysis.sampling[12].signalComponents.at(0).SignalComponentIncluded = -1;
    analysis.sampling[12].signalComponents.at(1).SignalComponentAmplitude = 0.5;
    analysis.sampling[12].signalComponents.at(1).SignalComponentFrequency = 300.0;
    analysis.sampling[12].signalComponents.at(1).SignalComponentPhase = 0.6;
    analysis.sampling[12].signalComponents.at(1).SignalComponentIncluded = -1;
    analysis.sampling[12].SamplingRate = 1000.0;
    SignalCharacteristics w(parts(), host());
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    // The two series are the summed curve and its samples; a second component adds to the curve
    // and brings no series of its own.
    EXPECT_EQ(w.Graph1->seriesCount(), 2);
    saveScreenshot(shot, QStringLiteral("signal_characteristics.png"));
}

}  // namespace
