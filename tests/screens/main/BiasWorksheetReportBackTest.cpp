// What the bias worksheet hands the main table that opened it: one bias on
// OK, written into its row once; nothing on Cancel.
#include "support/ServicesUnderTest.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

#include <memory>

#include "document/AnalysisDocument.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "support/StateComparison.h"
#include "support/WindowBindings.h"
#include "ui/ExitProgram.h"
#include "support/TestSeparators.h"

namespace {

// The main screen that receives the result, on the test's groups.
class BiasWorksheetClosingTest : public ToleranceOffsetWorksheetTest {
protected:
    void SetUp() override {
        ToleranceOffsetWorksheetTest::SetUp();
        g.settings.HomeFolder = scratch("home");
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        registerMainScreenVelmoran({});
        main_ = std::make_unique<Velmoran>(*mainScreenByNumber(3), g, servicesOver(g));
        g.session.CurrentScreen = Screen::MainScreen;
    }
    void TearDown() override {
        if (window_)
            delete window_.data();
        main_.reset();
        ToleranceOffsetWorksheetTest::TearDown();
    }
    // Opened as the main screen opens it, each result counted on its way.
    void openCounted(const char* kind) {
        open(kind);
        const int e = QLatin1String(kind) == QLatin1String("SU") ? 0 : 1;
        window_->setResultReceiver(
            [this](const BiasResult& r) {
                delivered_.push_back(r);
                main_->table().CmdFormControl_Click(r);
            },
            [this, e] {
                ++cancelled_;
                receiveBiasCancelled(g, main_->table(), e);
            });
    }
    QString cell(int row, int col) { return main_->table().grid()->cellText(row, col); }
    WindowBindingsOf bindings_{g.session, g.settings};
    std::unique_ptr<Velmoran> main_;
    std::vector<BiasResult> delivered_;
    int cancelled_ = 0;
};

TEST_F(BiasWorksheetClosingTest, OkReportsTheBiasOnceAndCancelReportsNothing) {
    openCounted("SU");
    typeInto(box("txt_UpperFixed"), "0.020");  // volts: 20 mV
    typeInto(box("txt_LowerFixed"), "0.020");
    window_->mnu_OK_Click();
    ASSERT_EQ(delivered_.size(), 1u);
    const BiasResult& r = delivered_[0];
    EXPECT_EQ(r.errorSource, 0);
    // 20 mV at 95 % in tolerance, normal: u = 20 mV / z(0.975).
    EXPECT_NEAR(r.stdUncertainty, 20 / kZ975, 1e-6);
    EXPECT_EQ(r.confidence, 95.0);
    EXPECT_EQ(r.nominalUnits, "V");
    EXPECT_EQ(r.offsetUnits, "mV");
    EXPECT_EQ(cancelled_, 0);
    // The row as the main table shows it.
    EXPECT_NEAR(g.analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 20 / kZ975, 1e-6);
    EXPECT_NEAR(g.analysis.mainTable.rows[0].ErrorSourceLimits, 20, 1e-6);
    EXPECT_EQ(g.analysis.mainTable.rows[0].ErrorSourceConfidence, 95.0);
    EXPECT_TRUE(g.analysis.mainTable.rows[0].ErrorSourceDefined);
    EXPECT_EQ(g.analysis.mainTable.rows[5].ErrorSourceUnits, "mV");
    EXPECT_EQ(g.session.FormControlCommand, FormCommand::SubjectBias);
    EXPECT_FALSE(g.session.ErrorFlag);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());

    // Cancel after a change: nothing reported, the analysis as it was.
    delivered_.clear();
    const Analysis before = g.analysis;
    openCounted("SU");
    typeInto(box("txt_UpperFixed"), "0.020");
    ui_->answers.push_back(MsgAnswer::No);
    window_->mnu_Cancel_Click();
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(cancelled_, 1);
    EXPECT_EQ(differingAnalysisValues(before, g.analysis), QStringList());
    EXPECT_TRUE(g.session.ErrorFlag) << "the opener sees the cancel";
    EXPECT_EQ(main_->table().grid()->currentRow() + 1, 1);
    EXPECT_EQ(main_->table().grid()->currentColumn() + 1, 3);
}

TEST_F(BiasWorksheetClosingTest, TheMainScreenTakesTheRowOfTheWorksheetItOpened) {
    // The measuring parameter: 1 mV at 95 %, in the subject's units, typed
    // as 2 mV.
    ParameterRecord& m = g.analysis.records.MTEParameter;
    m.ToleranceCategory = "Two-Sided";
    m.TwoSided = true;
    m.UpperFixedOffset = m.LowerFixedOffset = 1;
    m.UpperFixedOffsetFormat = m.LowerFixedOffsetFormat = "#,##0";
    m.PctInTolerance = 95;
    m.PctInToleranceFormat = "##0.00";
    m.Distribution = m.LimitDistribution = "Normal";
    g.session.BiasOutdated[ParameterSide::Measuring] = true;
    main_->table().SS_ButtonClicked(1, 2);
    window_ =
        qobject_cast<ToleranceOffsetWorksheet*>(frontWorksheet(Screen::ToleranceOffsetWorksheet));
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->state().isMeasuring());
    typeInto(box("txt_UpperFixed"), "0.002");
    typeInto(box("txt_LowerFixed"), "0.002");
    window_->mnu_OK_Click();
    EXPECT_NEAR(g.analysis.mainTable.rows[1].ErrorSourceStdUncertainty, 2 / kZ975, 1e-6);
    EXPECT_NEAR(g.analysis.mainTable.rows[1].ErrorSourceLimits, 2, 1e-6);
    EXPECT_EQ(g.analysis.mainTable.rows[1].ErrorSourceConfidence, 95.0);
    EXPECT_TRUE(g.analysis.mainTable.rows[1].ErrorSourceDefined);
    EXPECT_NEAR(ControlNumber(cell(2, 3)), 2 / kZ975, 0.05);  // shown rounded
    EXPECT_EQ(g.session.FormControlCommand, FormCommand::MeasuringBias);
    EXPECT_EQ(g.session.CurrentScreen, Screen::MainScreen);
}

// A worksheet OK'd into the main table, then Save As: the exit right after
// has nothing left to save, whatever distribution the worksheet used.
TEST_F(BiasWorksheetClosingTest, ExitRightAfterSaveAsOfTheWorksheetsResultAsksNothingAboutSaving) {
    int ended = 0;
    setEndProcessHandler([&ended] { ++ended; });
    struct Case {
        const char* what;
        bool asymmetric;  // -1.1/+2 V about 10 V
        int distribution;  // the Distribution menu's item, 0 for none chosen
    };
    const Case cases[] = {
        {"+-10 mV, normal", false, 0},
        {"+-10 mV, uniform", false, 7},
        {"-1.1/+2 V, normal", true, 0},
        {"-1.1/+2 V, uniform after normal", true, 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables of an analysis, as the program starts with them.
        ResetAnalysis(g.analysis, g.session, g.settings);
        fillSubject();
        if (c.asymmetric) {
            ParameterRecord& s = g.analysis.records.SUParameter;
            s.OffsetUnits = "V";
            s.ToleranceUnitFactor = 1;
            s.UpperFixedOffset = 2;
            s.LowerFixedOffset = 1;
            s.LowerPctOfReading = 1;
            s.LowerPctOfReadingFormat = "#,##0";
        }
        g.session.AnalysisFileName = kUntitled;
        openCounted("SU");
        typeInto(box("txt_PctInTol"), "99");
        if (c.distribution)
            window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(c.distribution))
                ->trigger();
        window_->mnu_OK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(delivered_.size(), size_t(n + 1));
        ui_->fileAnswers = {scratch(QStringLiteral("bias%1.vlm").arg(++n))};
        main_->mnu_File_Action_Click(4);
        ASSERT_FALSE(g.session.AnalysisChanged);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::OK};
        main_->mnu_Exit_Click();
        std::vector<QString> asked;
        for (const RecordedPrompt& p : ui_->prompts)
            asked.push_back(p.text);
        EXPECT_EQ(asked, std::vector<QString>{"This will end your Velmoran session."});
        EXPECT_EQ(ended, n);
        g.session.ExitConfirmed = false;
    }
    setEndProcessHandler({});
}

}  // namespace
