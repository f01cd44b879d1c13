// The calculator's window opened by each of its callers as a user opens it:
// OK on 95 % ± 5 % of values hands ν = 31 back into the caller's store (and
// box), Cancel leaves the caller as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/template/ParameterTemplate.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/TestSeparators.h"
#include "support/WidgetDriving.h"
#include "tools/OwnGroupsWorksheetTest.h"
#include "tools/SampleSizeCalculator.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/SubjectTemplate.h"
#include "ui/MainScreenPage.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// The tab each calculator opened on.
std::vector<int> openingTabs;

// What a user does in the calculator: 95 % ± 5 % on the first tab, ΔL 0,
// then OK; or Cancel without keeping the changes.
void estimateInWindow(SampleSizeCalculator* w, bool ok) {
    // The boxes with suffix (1) belong to tab 0, so that tab is chosen before typing. The tab the
    // window opened on is recorded first, because the switch would hide it. The values are typed
    // even for a Cancel, so that there are real changes to throw away; mnu_Exit_Click takes 0 for
    // OK and 1 for Cancel.
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("tabOptions"));
    openingTabs.push_back(tabs->currentIndex());
    tabs->setCurrentIndex(0);
    typeInto(w->findChild<QLineEdit*>(QStringLiteral("ConfBox(1)")), QStringLiteral("95"));
    typeInto(w->findChild<QLineEdit*>(QStringLiteral("DeltaConfBox(1)")), QStringLiteral("5"));
    typeInto(w->findChild<QLineEdit*>(QStringLiteral("DeltaLimitsBox(1)")), QStringLiteral("0"));
    w->mnu_Exit_Click(ok ? 0 : 1);
}

// Recognises a store that took over what estimateInWindow() typed: method 1, ± 5 and ΔL 0. The
// exact comparison relies on 5.0 and 0.0 having exact binary forms. If the typed values change,
// these must follow.
bool isEstimate(const DofCalcSettings& s) {
    return s.Method == 1 && s.DeltaConfidence == 5.0 && s.DeltaLimits == 0.0;
}

// The environment and stress stores of row r as one record.
template <class Arrays>
DofCalcSettings rowSettings(const Arrays& a, int r) {
    return {a.deltaConfidence[r], a.deltaLimits[r], 0.0, a.method[r], 0, 0};
}

// Lets a caller open the calculator modally and answers it from inside. A test calls answerWith()
// before the click that opens the window, because that click returns only after the window has
// closed; opened() then tells how many calculators the current driver has met.
class SampleSizeCalculatorCallers : public OwnGroupsWorksheetTest {
protected:
    void SetUp() override {
        OwnGroupsWorksheetTest::SetUp();
        // Typed texts such as "0.01" are read with these separators, so they are fixed here.
        // useNumberSeparatorsOf() has to come after both assignments, as it takes them from
        // settings.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    void TearDown() override {
        // The handler in the driver uses this fixture and its ui_, so it goes before the base
        // class tears down. Widgets released with deleteLater() would otherwise wait for an event
        // loop; sending the DeferredDelete events destroys them first.
        driver_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OwnGroupsWorksheetTest::TearDown();
    }
    // Every calculator that opens from now on gets the user's estimate.
    void answerWith(bool ok) {
        // Each call replaces the driver, so the count starts again: a test that answers Cancel and
        // then OK expects opened() to be 1 both times.
        driver_ = std::make_unique<ModalWindowDriver<SampleSizeCalculator>>(
            [ok, this](SampleSizeCalculator* w) {
                // Cancel with changed values asks whether to keep them. The No is queued before
                // estimateInWindow() runs, since the question is put during its mnu_Exit_Click(1).
                if (!ok)
                    ui_->answers.push_back(MsgAnswer::No);
                estimateInWindow(w, ok);
            });
    }
    int opened() const { return driver_ ? driver_->seen : 0; }

    std::unique_ptr<ParameterTemplate> parameterTemplate() { return openSubjectTemplate(groups_); }

    std::unique_ptr<ModalWindowDriver<SampleSizeCalculator>> driver_;
};

TEST_F(SampleSizeCalculatorCallers, TheSubjectTemplateTakesTheEstimateAndKeepsItInTheFile) {
    // A whole analysis, so that it can be saved, with the subject's bias data
    // by control limits: the template's limit is the expanded uncertainty.
    ResetAnalysis(analysis, session, settings);
    // Filled after the reset, which would wipe the subject again.
    fillSubject();
    ParameterRecord& p = analysis.records.SUParameter;
    p.BiasDataMode = true;
    p.BiasDataOption = true;
    // The numbers fit together: 0.0025 times the coverage factor 2 gives the expanded uncertainty
    // 0.005, which is also the error limit and the size of both tolerance offsets. Changing one
    // means changing the others.
    p.BiasUncertainty = 0.0025;
    p.BiasUncertaintyFormat = "#,##0.0000";
    p.CoverageFactor = 2;
    p.CoverageFactorFormat = "#,##0.00";
    p.CoverageFactorEntered = true;
    p.ConfidenceLevel = 95.45;
    p.ConfidenceLevelFormat = "#,##0.00";
    p.UpperToleranceOffset = 0.005;
    p.LowerToleranceOffset = -0.005;
    p.ErrorLimits = 0.005;
    auto w = parameterTemplate();
    auto* sampleSize = w->findChild<QLineEdit*>(QStringLiteral("SampleSizeBox"));
    // 9 is neither 31 nor 32, so a box the calculator wrote to can be told from one it left alone.
    sampleSize->setText(QStringLiteral("9"));
    const DofCalcSettings before = analysis.bias.BiasDofCalcSettings[0];

    // Cancel comes first, while the store still holds its original record; after an OK, a wrongly
    // kept estimate would look the same as the one already there.
    answerWith(false);
    w->findChild<QPushButton*>(QStringLiteral("CmdSampleSize"))->click();
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(sampleSize->text(), QStringLiteral("9"));
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[0], before);
    // A cancelled calculator sets ErrorFlag; the template must have cleared it by the time the
    // click returns.
    EXPECT_FALSE(session.ErrorFlag);

    answerWith(true);
    w->findChild<QPushButton*>(QStringLiteral("CmdSampleSize"))->click();
    EXPECT_EQ(opened(), 1);
    // The box shows degrees of freedom or a sample size, depending on this option. The sample size
    // is one more, so ν = 31 appears as 31 or as 32.
    const bool dof = w->findChild<QRadioButton*>(QStringLiteral("optDegFreedom(1)"))->isChecked();
    EXPECT_EQ(sampleSize->text(), dof ? QStringLiteral("31") : QStringLiteral("32"));
    EXPECT_TRUE(isEstimate(analysis.bias.BiasDofCalcSettings[0]));
    w.reset();

    const DofCalcSettings kept = analysis.bias.BiasDofCalcSettings[0];
    const QString path = scratch(QStringLiteral("estimate.vlm"));
    // Earlier messages are dropped so that, if writing fails, prompts[0] in the failure text comes
    // from the writing.
    ui_->prompts.clear();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path))
        << (ui_->prompts.empty() ? std::string() : ui_->prompts[0].text.toStdString());
    ResetAnalysis(analysis, session, settings);
    // Proves that the reset removed the estimate; otherwise the comparison after reading would
    // pass even if the file held nothing of it.
    EXPECT_FALSE(isEstimate(analysis.bias.BiasDofCalcSettings[0]));
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[0], kept);
}

// One opener of the calculator: a user opening it once from a fresh caller,
// and the store of the context it estimates.
struct Caller {
    const char* name;
    // Called twice by the loop, first answered with Cancel and then with OK, so it has to start
    // from a new window each time.
    std::function<void()> run;
    std::function<DofCalcSettings()> store;
    // The estimate arrived; by default the store holds it.
    std::function<bool()> estimated = {};
};

TEST_F(SampleSizeCalculatorCallers, EveryCallerTakesOkAndIgnoresCancel) {
    // A new analysis, as the program starts one, on the first row of the
    // first module.
    ResetAnalysis(analysis, session, settings);
    fillSubject();
    session.CurrentModule = 1;
    session.CurrentModuleRow = 1;
    const std::vector<Caller> callers = {
        {"bias worksheet",
         [this] {
             // This caller leaves its window open, so the one from the Cancel pass is still there
             // when the OK pass starts. It is deleted to let the worksheet open afresh.
             if (window_)
                 delete window_.data();
             open("SU");
             control<QAbstractButton>("opt_SpecOption(2)")->click();
             QApplication::processEvents();
             typeInto(control<QLineEdit>("txt_ExpandedUncertainty"), "0.01");
             window_->CmdSampleSize_Click();
         },
         [this] { return analysis.bias.BiasDofCalcSettings[0]; }},
        {"operator worksheet",
         [this] {
             OperatorAnalysisWorksheet* w =
                 ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             w->CmdSampleSize[0]->click();
             delete w;
         },
         [this] { return analysis.operatorWorksheet.OperatorDofCalcSettings[0]; }},
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             w.Form_Load();
             w.findChild<QAction*>(QStringLiteral("mnu_SampleSize"))->trigger();
         },
         [this] {
             const auto& s = analysis.samples.DataEntryDofCalcSettings;
             // The estimate may land in either slot. Before it arrives neither matches and s[0] is
             // returned; a Cancel that wrote the estimate into s[1] would switch the result to
             // s[1] and fail the comparison.
             return isEstimate(s[1]) ? s[1] : s[0];
         },
         // The sample keeps the estimate; the calculator's block is cleared.
         [this] {
             const auto& s = analysis.samples.DataEntryDofCalcSettings;
             return (isEstimate(s[1]) || isEstimate(s[0])) &&
                    session.DofCalcDeltaConfidence == 0.0 && session.DofCalcDeltaLimits == 0.0;
         }},
        {"environment worksheet",
         [this] {
             AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_),
                                       servicesOver(groups_));
             // Rows count from 0 here and from 1 in the store: parameter row 0 is read back at
             // index 1.
             w.CurrentParameterRow = 0;
             w.mnu_DegFreedom_Click();
         },
         [this] {
             return DofCalcSettings{analysis.environment.EnvDofCalcDeltaConfidence[1],
                                    analysis.environment.EnvDofCalcDeltaLimits[1],
                                    0,
                                    analysis.environment.EnvDofCalcMethod[1],
                                    0,
                                    0};
         }},
        // The stress rows keep the method and clear both uncertainties; the
        // row's Type B mark tells that the estimate arrived.
        {"stress response worksheet",
         [this] {
             ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_),
                                      servicesOver(groups_));
             w.mnu_Options_Click(5);
             // The menu call below takes no row, so the cell has to be current first. Row 0 is
             // read back at StressDofCalcMethod[1].
             w.SS->setCurrentCell(0, 4);
             w.mnu_DegreesOfFreedom_Click();
         },
         [this] {
             // The number of -1 marks travels in the third field, so the comparison after Cancel
             // also notices a row that was marked although nothing was accepted.
             return DofCalcSettings{0,
                                    0,
                                    double(std::count(analysis.stress.StressTypeBFlag.begin(),
                                                      analysis.stress.StressTypeBFlag.end(), -1)),
                                    analysis.stress.StressDofCalcMethod[1],
                                    0,
                                    0};
         },
         [this] {
             return std::count(analysis.stress.StressTypeBFlag.begin(),
                               analysis.stress.StressTypeBFlag.end(), -1) == 1;
         }},
    };
    // The callers that own their limit, each caught as the worksheet shows it
    // before it closes.
    DofCalcSettings sourceSettings;
    QString workupSize;
    const std::vector<Caller> owners = {
        {"error-source worksheet",
         [&] {
             UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
             child<QPushButton>(w, "cmd_DegFreedom")->click();
             sourceSettings = w.source().SourceDofCalcSettings;
             // The settings are read by now, so the worksheet is left by Cancel and its question
             // answered with No.
             ui_->answers.push_back(MsgAnswer::No);
             w.mnu_Exit_Click(1);
             session.ErrorFlag = false;  // the worksheet's own Cancel
         },
         [&] { return sourceSettings; }},
        {"environment offset calculator",
         [&] {
             // The offset calculator is given a pointer to the table, so the table is declared
             // first and destroyed last.
             AncillaryErrorWorksheet table(AncillaryErrorWorksheet::partsOf(groups_),
                                           servicesOver(groups_));
             AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups_, 2), servicesOver(groups_),
                                   &table);
             child<QPushButton>(w, "cmd_DegFreedom")->click();
             workupSize = w.txt_Workup[7]->text();
         },
         [&] { return DofCalcSettings{0, 0, workupSize.isEmpty() ? 0.0 : 1.0, 0, 0, 0}; },
         // A fresh calculator has no offset yet: ±0 with ΔL 0 is certain.
         [&] { return workupSize == QString(QChar(0x221E)); }},
    };
    {
        // Seeds the comparison with what a new worksheet holds. Without it the first copy would be
        // a default record, and the one read after Cancel could differ from it though nothing had
        // changed.
        UserSpreadSheet fresh(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        sourceSettings = fresh.source().SourceDofCalcSettings;
    }
    std::vector<Caller> all = callers;
    all.insert(all.end(), owners.begin(), owners.end());
    for (const Caller& c : all) {
        SCOPED_TRACE(c.name);
        const DofCalcSettings before = c.store();
        answerWith(false);
        // The list is shared by the whole file and earlier passes have added to it, so it is
        // emptied for each caller. Exactly {0} then also means a single opening.
        openingTabs.clear();
        c.run();
        EXPECT_EQ(opened(), 1);
        // A context of a new analysis holds the first method: "% of Values".
        EXPECT_EQ(openingTabs, std::vector<int>{0});
        EXPECT_EQ(c.store(), before);
        EXPECT_FALSE(session.ErrorFlag);
        answerWith(true);
        c.run();
        EXPECT_EQ(opened(), 1);
        EXPECT_TRUE(c.estimated ? c.estimated() : isEstimate(c.store()));
        EXPECT_FALSE(session.ErrorFlag);
        driver_.reset();
    }
}

// The error-source worksheet and the environment offset calculator own their
// limit: the calculator refuses a key in its limits box and still hands the
// estimate back.
TEST_F(SampleSizeCalculatorCallers, CallersThatOwnTheLimitStillTakeTheEstimate) {
    // The key must leave the text as it was. The window stays open after the refusal, so the same
    // handler goes on to enter the estimate and press OK.
    const auto tryLimits = [this](SampleSizeCalculator* w) {
        auto* limits = w->findChild<QLineEdit*>(QStringLiteral("LimitsBox(1)"));
        const QString kept = limits->text();
        w->findChild<QTabBar*>(QStringLiteral("tabOptions"))->setCurrentIndex(0);
        typeInto(limits, QStringLiteral("7"));
        EXPECT_EQ(limits->text(), kept);
        estimateInWindow(w, true);
    };
    // One driver serves both blocks, so its count runs on: 1 after the worksheet, 2 after the
    // offset calculator.
    ModalWindowDriver<SampleSizeCalculator> driver(tryLimits);
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        ui_->prompts.clear();
        child<QPushButton>(w, "cmd_DegFreedom")->click();
        EXPECT_EQ(driver.seen, 1);
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Limits"));
        EXPECT_TRUE(isEstimate(w.source().SourceDofCalcSettings));
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
    {
        AncillaryErrorWorksheet table(AncillaryErrorWorksheet::partsOf(groups_),
                                      servicesOver(groups_));
        AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups_, 2), servicesOver(groups_),
                              &table);
        ui_->prompts.clear();
        // Opens the calculator from the menu this time, not with cmd_DegFreedom.
        w.mnu_External_Click(0);
        EXPECT_EQ(driver.seen, 2);
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Limits"));
    }
}

// The sample size evaluator opens over what its two callers show: the
// sample's standard deviation, both units and the current sample size.
struct Shown {
    QString deviation, firstUnit, secondUnit, size;
    bool operator==(const Shown&) const = default;
};

// Reads the live window, so it must be called while the evaluator is open. Box 1 holds the
// deviation, box 4 the sample size, and the units are the first two entries of the list.
Shown shownBy(nEvalForm* d) {
    const auto box = [d](int i) {
        return d->findChild<QLineEdit*>(QStringLiteral("txt(%1)").arg(i))->text();
    };
    auto* units = d->findChild<QComboBox*>(QStringLiteral("cbo_Units"));
    return {box(1), units->itemText(0), units->itemText(1), box(4)};
}

TEST_F(SampleSizeCalculatorCallers, TheEvaluatorOpensOverEachCallersSample) {
    Shown seen;
    bool framesDisabled = false;
    QWidget* opener = nullptr;
    // The disabled frame can only be seen from in here, because the trigger that opens the
    // evaluator returns after it has closed. With opener null no frame is looked up. Closing the
    // window lets the trigger return.
    ModalWindowDriver<nEvalForm> look([&](nEvalForm* d) {
        seen = shownBy(d);
        if (auto* frame = opener ? opener->findChild<QWidget*>(QStringLiteral("Frame1")) : nullptr)
            framesDisabled = !frame->isEnabled();
        d->close();
    });
    {
        UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
        opener = &w;
        typeInto(child<QLineEdit>(w, "StdDeviationBox"), QStringLiteral("0.25"));
        typeInto(child<QLineEdit>(w, "SampleSizeBox"), QStringLiteral("12"));
        w.findChild<QAction*>(QStringLiteral("mnu_Stats_SampleSize"))->trigger();
        EXPECT_EQ(look.seen, 1);
        EXPECT_EQ(
            seen,
            (Shown{QStringLiteral("0.25"), child<QComboBox>(w, "NominalUnitsBox")->currentText(),
                   child<QComboBox>(w, "OffsetUnitsBox")->currentText(), QStringLiteral("12")}));
        EXPECT_TRUE(framesDisabled) << "the worksheet's frames stay disabled while it is open";
        EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("Frame1"))->isEnabled());
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Exit_Click(1);
    }
    {
        DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
        // The first worksheet has been destroyed, so the handler must not follow its address at
        // the next opening.
        opener = nullptr;
        w.Form_Load();
        w.findChild<QAction*>(QStringLiteral("mnu_Statistics_1"))->trigger();
        EXPECT_EQ(look.seen, 2);
        const auto combo = [&w](const char* name) {
            return w.findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
        };
        EXPECT_EQ(seen.firstUnit, combo("MeasUnitsBox"));
        EXPECT_EQ(seen.secondUnit, combo("DevUnitsBox"));
        const QString deviation =
            w.findChild<QLineEdit*>(QStringLiteral("StandardDeviationBox"))->text();
        // Compared as numbers, so that a different format of the same value does not fail the
        // test.
        EXPECT_EQ(ControlNumber(seen.deviation), ControlNumber(deviation));
    }
}

}  // namespace
