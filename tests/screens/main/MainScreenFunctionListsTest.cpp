// The main screen's function lists: items dispatch on their texts, refuse
// what the configuration has no use for, and can be chosen again at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>

#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/main/FunctionLists.h"
#include "screens/main/MainScreenFixture.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/SeamSpy.h"
#include "tools/OptionsDialog.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

namespace {

class MainScreenFunctionListsTest : public MainScreenFixture {
protected:
    void TearDown() override {
        // A worksheet a list opened goes before the groups it works on.
        if (OperatorAnalysisWorksheet* o = OperatorAnalysisWorksheet::instance()) {
            ui_->answers.push_back(MsgAnswer::No);
            o->mnu_Exit_Click(2);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainScreenFixture::TearDown();
    }
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        Velmoran& w = openScreen();
        w.show();
        return w;
    }
};

TEST_F(MainScreenFunctionListsTest, SampleItemsFollowTheMeasurementConfiguration) {
    struct Case {
        const char* configuration;
        int item;  // of the Process Uncertainty Components list
        const char* refusal;
        const char* title;
        int row;  // the worksheet opened instead, 0 when refused
    };
    const Case cases[] = {
        {"MTE", 2, "Not available with the MTE measurement configuration.",
         "Subject Parameter Sample", 0},
        {"SU", 2, nullptr, nullptr, 3},
        {"None", 2, nullptr, nullptr, 3},
        {"SU", 3, "Not available with the SU measurement configuration.",
         "Measurement Parameter Sample", 0},
        {"MTE", 3, nullptr, nullptr, 4},
        {"Indirect", 3, nullptr, nullptr, 4},
    };
    Velmoran& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.configuration).arg(c.item).toStdString());
        analysis.mainTable.MeasurementConfiguration = QString::fromLatin1(c.configuration);
        ui_->prompts.clear();
        named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(c.item);
        if (c.refusal) {
            ASSERT_EQ(ui_->prompts.size(), 1u);
            const RecordedPrompt& p = ui_->prompts[0];
            EXPECT_EQ(p.text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(p.title, QString::fromLatin1(c.title));
            EXPECT_EQ(p.icon, MsgIcon::Exclamation);
            EXPECT_EQ(frontWorksheet(Screen::DataEntryTemplate), nullptr);
        } else {
            // The data entry worksheet opens for the row and is cancelled again.
            EXPECT_TRUE(ui_->prompts.empty());
            EXPECT_NE(frontWorksheet(Screen::DataEntryTemplate), nullptr);
            EXPECT_EQ(session.FormControlCommand, c.row - 1);
            routeMainWindowClose(Screen::DataEntryTemplate);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(named<QListWidget>(w, "List_Screen_UN")->currentRow(), -1);
    }
}

TEST_F(MainScreenFunctionListsTest, TheSameItemRunsTwiceInARow) {
    Velmoran& w = open();
    // A worksheet item: the computation worksheet opens each time.
    ui_->prompts.clear();
    {
        ModalWindowDriver<DataReductionWorksheet> driver(
            [](DataReductionWorksheet* d) { d->mnu_Exit_Click(2); });
        named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(8);
        named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(8);
        EXPECT_EQ(driver.seen, 2);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(named<QListWidget>(w, "List_Screen_UN")->currentRow(), -1);
    // A plot item that opens its window: the Pareto chart opens each time.
    {
        ModalWindowDriver<ParetoPlot> driver([](ParetoPlot* p) { p->reject(); });
        named<QListWidget>(w, "List_Screen_PL")->setCurrentRow(3);
        named<QListWidget>(w, "List_Screen_PL")->setCurrentRow(3);
        EXPECT_EQ(driver.seen, 2);
        EXPECT_EQ(named<QListWidget>(w, "List_Screen_PL")->currentRow(), -1);
    }
    // The Process Uncertainty Components items open the rows in order.
    ui_->prompts.clear();
    {
        ModalWindowDriver<DataReductionWorksheet> driver([this](DataReductionWorksheet* d) {
            EXPECT_EQ(session.CurrentErrorSource, 8);
            d->mnu_Exit_Click(2);
        });
        named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(8);
        EXPECT_EQ(driver.seen, 1);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    // The last item opens the user-defined worksheet itself.
    ui_->prompts.clear();
    named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(11);
    EXPECT_TRUE(ui_->prompts.empty());
    ASSERT_NE(OpenUserErrorWorksheet(), nullptr);
    CloseUserErrorWorksheet();
}

TEST_F(MainScreenFunctionListsTest, ATypedEntryIsCommittedFirstExceptByTheSetupList) {
    SeamSpy options(setOptionsDialog);
    Velmoran& w = open();
    // An entry stored by its edit procedure but not yet committed: the
    // remembered cell, the typed text and the flag, the total not recombined.
    w.table().grid()->setCellText(7, 3, QStringLiteral("1"));
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1.0;
    w.table().GridRow = 7;
    w.table().GridCol = 3;
    session.UserEdited = true;
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(0);  // the options dialog: no commit
    EXPECT_EQ(options.opened, 1);
    EXPECT_TRUE(session.UserEdited);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
    // The operator bias worksheet does not commit by itself; the list does.
    named<QListWidget>(w, "List_Screen_UN")->setCurrentRow(6);
    EXPECT_FALSE(session.UserEdited);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 1.0, 1e-12);
    // The setup list keeps its selection, the others are cleared.
    EXPECT_EQ(named<QListWidget>(w, "List_Screen_Setup")->currentRow(), 0);
    EXPECT_EQ(named<QListWidget>(w, "List_Screen_UN")->currentRow(), -1);
}

TEST_F(MainScreenFunctionListsTest, TheUnitsDatabaseChoiceIsKeptOnlyWhenMade) {
    Velmoran& w = open();
    settings.UnitsDatabasePath = QStringLiteral("/data/old.mdb");
    ui_->fileAnswers = {std::nullopt};
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(5);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(settings.UnitsDatabasePath, "/data/old.mdb");
    EXPECT_FALSE(readIni().contains(QStringLiteral("Database Name")));
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Measurement Units Database.");
    EXPECT_EQ(ui_->fileRequests[0].fileName, "/data/old.mdb");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);

    // A file that is no units database is refused and the old one stays in use.
    ui_->prompts.clear();
    const QString other = scratch("other.mdb");
    ASSERT_TRUE(runFixtureStatements(other, fixtureStatements("units_variants.sql", "no_units")));
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(-1);
    ui_->fileAnswers = {other};
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(5);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(settings.UnitsDatabasePath, "/data/old.mdb");
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, "Failure Opening Database");

    // A units database is adopted, and the shared area list follows it.
    const QString units = scratch("units.mdb");
    ASSERT_TRUE(makeUnitsFixture(units, {"units_sample.sql"}));
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(-1);
    ui_->fileAnswers = {units};
    named<QListWidget>(w, "List_Screen_Setup")->setCurrentRow(5);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(settings.UnitsDatabasePath, units);
    EXPECT_EQ(GetProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                               {}, 256),
              units);
    EXPECT_EQ(SharedResources::instance().MeasurementAreaBox->count(), 4);
    EXPECT_EQ(SharedResources::instance().MeasurementAreaBox->itemText(0), "Electrical");
}

TEST_F(MainScreenFunctionListsTest, ABiasReferenceWithoutAReliabilityModelAsksFirst) {
    Velmoran& w = open();
    ui_->answers = {MsgAnswer::No};
    named<QListWidget>(w, "List_Screen_OP")->setCurrentRow(4);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Reliability Model");
    EXPECT_EQ(ui_->prompts[0].text,
              "You need to define the Measuring Parameter Reliability Model \r\n"
              "before you can set the Measuring Parameter Bias Reference.\r\n\r\n"
              "Do you want to do this now?");
    EXPECT_EQ(named<QListWidget>(w, "List_Screen_OP")->currentRow(), -1);
}

TEST_F(MainScreenFunctionListsTest, UnknownTextsDoNothing) {
    Velmoran& w = open();
    named<QListWidget>(w, "List_Screen_EX")->addItem(QStringLiteral("show the print options"));
    named<QListWidget>(w, "List_Screen_EX")->setCurrentRow(named<QListWidget>(w, "List_Screen_EX")->count() - 1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(processItemRow(QStringLiteral("Tolerance the subject parameter")), 0);
}

}  // namespace
