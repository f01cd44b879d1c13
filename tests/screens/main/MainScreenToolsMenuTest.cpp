// The main screen's Tools menu: the SMPC checks, the start of the Tresvik
// viewer with the location of a missing one, and the windows it opens with
// their context; the units taken from the instrument database.
#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <deque>

#include "data/ui/InstrumentDataBase.h"
#include "platform/Profile.h"
#include "screens/TresvikViewer.h"
#include "screens/main/MainScreenFixture.h"
#include "support/BrowserDatabases.h"
#include "support/FakeProgram.h"
#include "support/ModalWindowDriver.h"
#include "support/SeamSpy.h"
#include "tools/OptionsDialog.h"
#include "tools/Scratchpad.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/dataentry/SPCResultsForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Each test sets its data between resetting the analysis and triggering a menu item, because
// open() resets the analysis and would discard anything put into it earlier. Folders stored in the
// settings survive that reset, so a test may set them before or after opening.
class MainScreenToolsMenuTest : public MainScreenFixture {
protected:
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        return openScreen();
    }
    // The default "(none)" separates a key that was never written from one written with an empty
    // value; the tests for unchanged settings compare against it.
    QString iniValue(const QString& section, const QString& key,
                     const QString& file = settingsFilePath()) const {
        return GetProfileString(section, key, QStringLiteral("(none)"), 256, file);
    }
    // Returns copies of the plain messages only, in the order shown, so prompts of other kinds do
    // not disturb the counts and the result stays valid after ui_->prompts is cleared.
    std::vector<RecordedPrompt> messages() {
        std::vector<RecordedPrompt> m;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                m.push_back(p);
        return m;
    }
    QString viewerIni() const { return windowsFolder() + QStringLiteral("/Tresvik.ini"); }
};

// The stored folder holds no program, so the command goes through the whole search: the
// missing-module message is answered OK, a wrong file is chosen, the retry question is answered
// Yes, the right file is chosen and the viewer starts. That makes two messages and two file
// requests.
TEST_F(MainScreenToolsMenuTest, TresvikLocatedAfterAWrongChoiceIsStoredAndStarted) {
    Velmoran& w = open();
    settings.TresvikProgramFolder = scratch(QStringLiteral("nowhere"));
    const QString viewer = scratch(QStringLiteral("viewer"));
    ASSERT_FALSE(writeRecordingProgram(viewer, QStringLiteral("Tresvik.exe")).isEmpty());
    // Answers are used up in the order of the questions: OK belongs to the missing-module message
    // and Yes to the offer to try again.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Yes};
    // Both choices lie in the same folder and differ only in the file name, so it is the name that
    // gets the first one refused.
    ui_->fileAnswers = {viewer + QStringLiteral("/viewer.exe"),
                        viewer + QStringLiteral("/Tresvik.exe")};
    trigger(w, "mnu_SPC_Action", 2);

    const std::vector<RecordedPrompt> m = messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].title, "Missing Module");
    EXPECT_EQ(m[0].buttons, MsgButtons::OKCancel);
    EXPECT_TRUE(m[0].text.startsWith("Tresvik could not be located.\r\n\r\n"));
    EXPECT_TRUE(m[0].text.endsWith(
        "If you have already installed Tresvik on your computer, and would like to find it, "
        "click OK and locate the program Tresvik.exe.  Otherwise, click Cancel."));
    EXPECT_EQ(m[1].title, "File Not Found");
    EXPECT_EQ(m[1].text, "The selected file is not Tresvik.exe.  Do you want to try again?");
    EXPECT_EQ(m[1].icon, MsgIcon::Question);
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Tresvik Application - Tresvik.exe");

    EXPECT_EQ(recordedRun(viewer), (QStringList{viewer, QStringLiteral("2")}));
    EXPECT_TRUE(QFile::exists(viewer + QStringLiteral("/SPCTEMP")));
    // The located folder becomes both the program folder and the analysis files folder, in memory
    // and in the settings file. It is also written to the viewer's own ini file in the Windows
    // folder, so all five places have to agree.
    EXPECT_EQ(settings.TresvikProgramFolder, viewer);
    EXPECT_EQ(settings.TresvikFilesFolder, viewer);
    EXPECT_EQ(iniValue("Tresvik", "Program Files"), viewer);
    EXPECT_EQ(iniValue("Tresvik", "Analysis Files"), viewer);
    EXPECT_EQ(iniValue("Home Location", "Directory", viewerIni()), viewer);
    // A wrong first choice leaves no error behind once the second one succeeds.
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(MainScreenToolsMenuTest, TresvikRefusedOrCancelledChangesNoSetting) {
    // An empty optional in files stands for a file dialog that was cancelled. The prompts member
    // counts messages only, not file requests.
    struct Case {
        const char* what;
        std::deque<MsgAnswer> answers;
        std::deque<std::optional<QString>> files;
        size_t prompts;
        bool errorFlag;
    };
    // Giving up at the first message is no error, while giving up after the locate dialog was
    // opened sets ErrorFlag. The wrong-file case must stay last, since the check after the loop
    // reads the message it leaves.
    const Case cases[] = {
        {"cancelled at the first message", {MsgAnswer::Cancel}, {}, 1, false},
        {"the locate dialog cancelled", {MsgAnswer::OK, MsgAnswer::OK}, {std::nullopt}, 2, true},
        {"a wrong file, not tried again",
         {MsgAnswer::OK, MsgAnswer::No},
         {QStringLiteral("/usr/bin/env")},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Velmoran& w = open();
        settings.TresvikProgramFolder = scratch(QStringLiteral("nowhere"));
        // Clearing at the start of each pass makes the count belong to one case, and leaves the
        // last case's messages in place for the check after the loop.
        ui_->prompts.clear();
        ui_->answers = c.answers;
        ui_->fileAnswers = c.files;
        trigger(w, "mnu_SPC_Action", 2);
        EXPECT_EQ(messages().size(), c.prompts);
        EXPECT_EQ(session.ErrorFlag, c.errorFlag);
        EXPECT_EQ(settings.TresvikProgramFolder, scratch(QStringLiteral("nowhere")));
        EXPECT_EQ(iniValue("Tresvik", "Program Files"), "(none)");
        EXPECT_FALSE(QFile::exists(viewerIni()));
    }
    EXPECT_EQ(messages().back().text,
              "The selected file is not Tresvik.exe.  Do you want to try again?");
}

// The ini names the program in capitals while the file on disk is in small letters, so on a file
// system that minds case the viewer is found only if the names are compared without it. An empty
// message list shows that no search was needed.
TEST_F(MainScreenToolsMenuTest, TheViewerNameIsASettingComparedInAnyCase) {
    Velmoran& w = open();
    const QString viewer = scratch(QStringLiteral("spc"));
    writeRecordingProgram(viewer, QStringLiteral("spcview"));
    writeIni(QStringLiteral("[Tresvik]\r\nProgram Name=SPCVIEW\r\n"));
    EXPECT_EQ(tresvikProgramName(), "SPCVIEW");
    settings.TresvikProgramFolder = viewer;
    trigger(w, "mnu_SPC_Action", 2);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(recordedRun(viewer), (QStringList{viewer, QStringLiteral("2")}));

    // With the entry gone the default name returns at once, so the name has to be read anew at
    // each call and not remembered from the first.
    writeIni({});
    EXPECT_EQ(tresvikProgramName(), "Tresvik.exe");
}

TEST_F(MainScreenToolsMenuTest, TheHandOffFileFollowsTheDataNotThePainting) {
    // The folder is set before the screen opens and has to exist, because the hand-off file is
    // written straight into it.
    settings.TresvikProgramFolder = scratch(QStringLiteral("handoff"));
    QDir().mkpath(settings.TresvikProgramFolder);
    Velmoran& w = open();
    w.show();
    const QString file = settings.TresvikProgramFolder + QStringLiteral("/SPCTEMP");
    // Opening and showing the screen may already have written the file. Removing it here makes the
    // next check speak for the repaint alone.
    QFile::remove(file);
    w.repaint();
    // Paint events still waiting in the queue are handled before the check, so a file written by a
    // late paint would be noticed too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(file));
    w.RefreshResultsPanel();
    EXPECT_TRUE(QFile::exists(file));
}

// The checks run in order: first the configuration, then the sample counts, then whether an
// estimate is possible. "General" with 5 and 5 samples already stops at the first, "MTE" with none
// at the second, and "SU" with 4 subject samples passes both and stops at the third.
TEST_F(MainScreenToolsMenuTest, SmpcNeedsAConfigurationAndSamples) {
    struct Case {
        const char* configuration;
        double mteSamples, suSamples;
        const char* title;
    };
    const Case cases[] = {
        {"General", 5, 5, "Measurement Configuration Not Selected"},
        {"None", 0, 0, "Measurement Configuration Not Selected"},
        {"MTE", 0, 0, "Measured Values Not Entered."},
        // The results window's estimate finds no measuring parameter bias.
        {"SU", 0, 4, "SMPC Not Available"},
        {"Indirect", 3, 0, "SMPC Not Available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        Velmoran& w = open();
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        // Element 1 counts the measuring side's samples and element 2 the subject's. Both are set
        // after open(), which resets the analysis.
        analysis.samples.DataEntrySampleCount[1] = c.mteSamples;
        analysis.samples.DataEntrySampleCount[2] = c.suSamples;
        ui_->prompts.clear();
        // The No is there for a message that asks something; in every case the configuration has
        // to come out as it went in.
        ui_->answers = {MsgAnswer::No};
        // The handler itself: under "General" the menu item is disabled.
        w.mnu_SPC_Action_Click(1);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(analysis.mainTable.MeasurementConfiguration,
                  QString::fromLatin1(c.configuration));
    }
}

// Runs the SMPC window twice. The first time the true-value box is ticked and the window left by
// its menu, which moves the mean option from 1 to 3; the second time the window is rejected and
// the option must be the one set before it opened.
TEST_F(MainScreenToolsMenuTest, TheEstimatedTrueValueTakenInTheSmpcWindowSelectsTheSmpcOption) {
    Velmoran& w = open();
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.ConfigurationOptionIndex = 2;
    analysis.correlation.MainCorrelation.redim(12, 12);
    analysis.records.SUParameter.NominalValue = session.TemplateParameter.NominalValue = 10.0;
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    // The figures have to fit each other: at 95 % confidence the limits are 1.96 times the
    // standard uncertainty, so 0.1 on either side gives 0.196.
    analysis.mainTable.rows[0].ErrorSourceConfidence =
        analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
    analysis.mainTable.rows[0].ErrorSourceLimits = analysis.mainTable.rows[1].ErrorSourceLimits =
        0.196;
    session.BiasStdUncertainty[ParameterSide::Subject] =
        session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
    // Element 0 stays zero; the measuring side averages 10.2 and the subject 10.0, with five
    // samples each, so the counts do not stop the window from opening.
    analysis.samples.DataEntrySampleMean = {0, 10.2, 10.0};
    analysis.samples.DataEntrySampleCount = {0, 5, 5};
    analysis.mainTable.MeanOption[0] = 1;
    ui_->prompts.clear();
    int shown = 0;
    {
        // The driver has to exist before the command, since the click does not return until the
        // modal window is closed. The inner block ends this driver before the second one is made
        // for the same window type.
        ModalWindowDriver<SPCResultsForm> smpc([&](SPCResultsForm* f) {
            ++shown;
            f->findChild<QCheckBox*>("ChkUseTrueValue")->setChecked(true);
            f->mnu_Click(0);
        });
        w.mnu_SPC_Action_Click(1);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(analysis.mainTable.UseEstimatedValue);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(3)"))->isChecked());
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);

    // Closed by its close box: the remembered option comes back.
    ModalWindowDriver<SPCResultsForm> closing([this](SPCResultsForm* f) {
        f->findChild<QCheckBox*>("ChkUseTrueValue")->setChecked(false);
        f->reject();
    });
    // Option 2 is neither the 1 of the start nor the 3 left by the first run, so finding it
    // afterwards shows that it was really restored.
    analysis.mainTable.MeanOption[0] = 2;
    analysis.mainTable.UseEstimatedValue = false;
    w.mnu_SPC_Action_Click(1);
    EXPECT_FALSE(analysis.mainTable.UseEstimatedValue);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 2);
}

TEST_F(MainScreenToolsMenuTest, WindowsOpenWithTheirContext) {
    Velmoran& w = open();
    // Both values are set to something the command must deal with: the tab index has to go from 3
    // to 0, and the caller screen has to be the same again after the dialog has closed.
    session.CallerScreen = Screen::AnalysisGuide;
    session.OptionsTabIndex = 3;
    {
        SeamSpy options(setOptionsDialog);
        trigger(w, "mnu_Options");
        EXPECT_EQ(options.opened, 1);
    }
    EXPECT_EQ(session.OptionsTabIndex, 0);
    EXPECT_EQ(session.CallerScreen, Screen::AnalysisGuide);

    QString context;
    {
        SeamSpy scratchpad(setScratchpad);
        scratchpad.whenOpened = [&](const QString& c, QWidget*) { context = c; };
        trigger(w, "mnu_Scratchpad");
        EXPECT_EQ(scratchpad.opened, 1);
    }
    EXPECT_EQ(context, "Main Screen");

    analysis.correlation.MainCorrelation.redim(12, 12);
    analysis.correlation.MainCorrelation.at(0, 1) = 0.4;
    // The pair {0, 0} would join a source with itself. The opener has to move on to {0, 1}, the
    // subject and measuring bias, whose coefficient 0.4 was stored just above.
    session.CorrelationPairIndex = {0, 0};
    ModalWindowDriver<CorrelationWorksheet> correlations([this](CorrelationWorksheet* c) {
        // What the opener handed over, before the worksheet showed its pair.
        EXPECT_EQ(session.CorrelationContext, "Main");
        EXPECT_EQ(session.CorrelationFirstSource, "SU bias");
        EXPECT_EQ(session.CorrelationSecondSource, "MTE bias");
        EXPECT_EQ(c->CoefficientBox->text(), "0.4");
        c->mnu_Exit_Click(1);
    });
    trigger(w, "mnu_Correlations");
    EXPECT_EQ(correlations.seen, 1);
    EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{0, 1}));
    EXPECT_DOUBLE_EQ(session.CorrelationCoefficient, 0.4);
    EXPECT_FALSE(session.ErrorFlag);
}

// The combined uncertainty after the worksheet closes: recomputed with the
// new coefficient after OK, left as it was after Cancel.
TEST_F(MainScreenToolsMenuTest, CorrelationsKeptRecomputeTheTotal) {
    // The reset and the opening are done separately here, because the two uncertainties must be in
    // the table when the screen opens and computes the total; open() would wipe them.
    ResetAnalysis(analysis, session, settings);
    // Operator bias (row 7) and environment (row 10), infinite degrees of freedom.
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0.3;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 0.4;
    Velmoran& w = openScreen();
    // Without correlation the total in row 13 is sqrt(0.09 + 0.16) = 0.5, the starting point for
    // both halves of the test.
    ASSERT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.5, 1e-12);
    const double rho = 0.6;
    // Makes the callback for both runs. choosePair counts rows from 1, so the pair 7 and 10 ends
    // up in the matrix at (6, 9). The index is the exit item: 0 keeps the edit and 1 drops it.
    auto typed = [](const QString& text, int index) {
        return [text, index](CorrelationWorksheet* c) {
            c->choosePair(7, 10);
            c->CoefficientBox->setText(text);
            c->mnu_Exit_Click(index);
        };
    };
    {
        ui_->answers = {MsgAnswer::No};
        ModalWindowDriver<CorrelationWorksheet> cancel(typed(QStringLiteral("0.9"), 1));
        trigger(w, "mnu_Correlations");
        EXPECT_EQ(cancel.seen, 1);
    }
    EXPECT_DOUBLE_EQ(analysis.correlation.MainCorrelation.at(6, 9), 0.0);
    // Had the dropped 0.9 been used, the total would be sqrt(0.25 + 0.216), about 0.683, so an
    // unchanged 0.5 proves it was not.
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.5, 1e-12);
    EXPECT_FALSE(session.ErrorFlag);
    {
        ModalWindowDriver<CorrelationWorksheet> ok(typed(QStringLiteral("0.6"), 0));
        trigger(w, "mnu_Correlations");
        EXPECT_EQ(ok.seen, 1);
    }
    // sqrt(u1^2 + u2^2 + 2 rho u1 u2) = sqrt(0.25 + 0.144)
    const double expected = std::sqrt(0.09 + 0.16 + 2 * rho * 0.3 * 0.4);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, expected, 1e-12);
    // The grid counts from 1, so its row 13 is rows[12]; sqrt(0.394) = 0.6277 is shown with three
    // decimals. This checks that the screen was redrawn and not only the data recomputed.
    EXPECT_EQ(w.table().grid()->cellText(13, 3), QStringLiteral("0.628"));
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(MainScreenToolsMenuTest, AUnitNotTakenKeepsBothItemIndexes) {
    ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
    Velmoran& w = open();
    // Two different nonzero values, so that an index that was cleared, or swapped with the other
    // side's, would show.
    session.SelectedItemIndex = {5, 7};
    std::optional<ParameterSide> browsedFor;
    for (const char* item : {"mnu_Select_SU", "mnu_Select_MTE"}) {
        SCOPED_TRACE(item);
        // Taken by value before the browser opens, since browsing writes into the working copies
        // and the originals have to be there again afterwards.
        const ParameterRecord subject = analysis.records.SUParameter,
                              measuring = analysis.records.MTEParameter;
        const RowDoubles uncertainties =
            analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
        ModalWindowDriver<InstrumentDataBase> browser([&browsedFor](InstrumentDataBase* b) {
            browsedFor = b->side();
            // Browsing loads other parameters into the working copies.
            b->grdParameters_RowChanged();
            b->mnu_Click(0);
        });
        trigger(w, item);
        EXPECT_EQ(browser.seen, 1);
        EXPECT_EQ(session.SelectedItemIndex, (LongPair{5, 7}));
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
        EXPECT_EQ(analysis.records.SUParameter, subject);
        EXPECT_EQ(analysis.records.MTEParameter, measuring);
        EXPECT_EQ(analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty),
                  uncertainties);
    }
    // Holds the side of the last pass only, which is the measuring one because its menu item comes
    // second in the loop.
    EXPECT_EQ(browsedFor, ParameterSide::Measuring);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(MainScreenToolsMenuTest, ASubjectUnitTakenBySpecificationRecomputesItsRow) {
    ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
    Velmoran& w = open();
    session.SelectedItemIndex = {1, 0};
    session.SelectedParameterIndex = {11, -1};
    ModalWindowDriver<InstrumentDataBase> browser([](InstrumentDataBase* b) { b->mnu_Click(1); });
    // The item is a reference standard: taken by its specification.
    ui_->answers = {MsgAnswer::No};
    trigger(w, "mnu_Select_SU");
    EXPECT_EQ(browser.seen, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Use as reference standard?");
    EXPECT_EQ(ui_->prompts[0].title, "Reference Standard Option");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Fluke");
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
    // Answering No to the reference standard question leaves the record in specification mode, so
    // the row's uncertainty comes from the tolerance limits.
    EXPECT_FALSE(analysis.records.SUParameter.BiasDataMode);
    EXPECT_EQ(session.SelectedItemIndex[0], 1);
    EXPECT_TRUE(session.DatabaseParameterFound[0]);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperToleranceOffset, 0.001);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.LowerToleranceOffset, -0.001);
    // ±0.001 V held with 90 % in tolerance: u = 0.001 / z(0.95) for the normal
    // distribution, z(0.95) = 1.6448536269514722.
    EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.001 / 1.6448536269514722,
                1e-9);
    EXPECT_TRUE(analysis.mainTable.rows[0].ErrorSourceDefined);
}

}  // namespace
