// The subject template's % in-tolerance through the reliability model worksheet
// and the bias reference dialog: the template, the store, the main screen and
// the saved file hold the same value afterwards.
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <cmath>

#include "ParameterTemplateFixture.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/template/TemplateCommit.h"
#include "support/ModalWindowDriver.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/BiasCalcOption.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"
#include "support/TestSeparators.h"

namespace {

// Two-sided normal quantiles (1 + p) / 2: z(0.975) and z(0.95), from the
// published normal table.
constexpr double kZ95 = 1.959963984540054;
// For 90 % in tolerance, (1 + 0.90) / 2 = 0.95, so this is z(0.95). The tests divide the 5.1 mV
// limit by it: 5.1 / 1.64485 = 3.1006, which the grid shows as 3.101.
constexpr double kZ90 = 1.6448536269514722;

// Fixture for the three tests below. Its helpers open a modal dialog from the template's menu,
// answer it from a callback, and then compare the places where % in tolerance is held.
class TemplateReliabilityTest : public ParameterTemplateTest {
protected:
    WindowBindingsOf bindings_{session, settings};
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Must follow the two assignments above, since it takes the separators from settings.
        // Later checks parse and compare number text such as "95.0".
        useNumberSeparatorsOf(settings);
        registerMainScreenVelmoran({});
        // The reset comes before the subject parameter is filled in, so that the specification set
        // here is the one the template opens with.
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter = twoSidedSpec();
        // Starting at zero with no format means that a later 95 or 90 can only come from what the
        // test typed or chose.
        analysis.records.SUParameter.PctInTolerance = 0;
        analysis.records.SUParameter.PctInToleranceFormat.clear();
    }
    void TearDown() override {
        host_.reset();
        // Replaces the registration made in SetUp with a null one, under the same screen number 3
        // that ShowMainScreen is given, so no later test inherits this main screen.
        registerMainScreen(3, nullptr);
        ParameterTemplateTest::TearDown();
    }
    // A failed ASSERT_NE returns from this helper only. The calling test runs on, so callers need
    // their own evidence that a dialog really opened.
    static void trigger(ParameterTemplate& w, const char* name, int index = -1) {
        QAction* a = w.menuItem(QString::fromLatin1(name), index);
        ASSERT_NE(a, nullptr) << name << " " << index;
        a->trigger();
    }
    // Reliability Model: Exponential, 12 months, BOP 99, EOP 90, Compute, OK;
    // the bias reference dialog that follows gets the given action.
    void defineModel(ParameterTemplate& w, std::function<void(BiasCalcOption*)> reference) {
        // The callback is registered before the menu item is triggered, because the modal dialog
        // blocks inside trigger until something closes it.
        whenModalOpens<ReliabilityModelCoefficients>([reference](ReliabilityModelCoefficients* r) {
            auto* models = named<QComboBox>(*r, "cbo_RModels");
            models->setCurrentIndex(0);
            // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
            // signal is sent by hand to run whatever the worksheet does on a selection.
            emit models->activated(0);
            typeInto(named<QLineEdit>(*r, "CalibrationIntervalBox"), "12");
            auto* units = named<QComboBox>(*r, "IntervalUnitsBox");
            units->setCurrentIndex(units->findText(QStringLiteral("Months")));
            emit units->activated(units->currentIndex());
            typeInto(named<QLineEdit>(*r, "BOPBox"), "99");
            typeInto(named<QLineEdit>(*r, "EOPBox"), "90");
            named<QPushButton>(*r, "Compute")->click();
            // Registered from inside the worksheet's callback and before cmd_OK, since the bias
            // reference dialog follows the OK and must find its answer waiting.
            whenModalOpens<BiasCalcOption>(reference);
            r->cmd_OK();
        });
        trigger(w, "mnu", 7);
    }
    // Opens the bias reference dialog directly through menu index 8, without passing through the
    // model worksheet at index 7.
    void biasReference(ParameterTemplate& w, std::function<void(BiasCalcOption*)> action) {
        whenModalOpens<BiasCalcOption>(std::move(action));
        trigger(w, "mnu", 8);
    }
    // The template, its store and the tails agree on p.
    void expectTemplateHolds(ParameterTemplate& w, double p, const char* shown) {
        EXPECT_DOUBLE_EQ(session.TemplateParameter.PctInTolerance, p);
        EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, p);
        EXPECT_EQ(named<QLineEdit>(w, "PctInToleranceBox")->text(), QString::fromLatin1(shown));
        // The tails are compared as numbers, so their display format does not matter. For p = 95
        // each side holds (100 - 95) / 2 = 2.5, and for p = 90 it holds 5.
        EXPECT_DOUBLE_EQ(ControlNumber(named<QLineEdit>(w, "txt_PctInTail(0)")->text()),
                         (100 - p) / 2);
        EXPECT_DOUBLE_EQ(ControlNumber(named<QLineEdit>(w, "txt_PctInTail(1)")->text()),
                         (100 - p) / 2);
    }
    // Leaves for the main screen, which shows the bias of p: the limits of
    // 5.1 mV over the normal quantile; then the file saved and read back.
    void expectMainScreenAndFileHold(ParameterTemplate& w, double z, const char* cell, double p,
                                     const char* reference) {
        // The order matters: commit the template, switch to the main screen, then check what
        // arrived there.
        w.pressCommitButton();
        ASSERT_TRUE(ShowMainScreen(groups_, 3));
        // Widgets released with deleteLater are destroyed only when their DeferredDelete events
        // are delivered. The null receiver delivers those of all objects, here before the checks
        // go on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, p);
        EXPECT_NEAR(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 5.1 / z, 1e-9);
        ASSERT_NE(Velmoran::instance(), nullptr);
        EXPECT_EQ(Velmoran::instance()->table().grid()->cellText(1, 3), QString::fromLatin1(cell));

        const QString path = scratch(QStringLiteral("Voltage.vlm"));
        // Queues the answer to the file name question, so it has to be in place before
        // SaveAnalysisAs asks.
        ui_->fileAnswers.push_back(path);
        session.ErrorFlag = false;
        ASSERT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        // Clears the analysis in memory, so the values compared after the read must have come from
        // the file.
        ResetAnalysis(analysis, session, settings);
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
        EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, p);
        // An empty reference stands for no choice made. Qt treats null and empty strings as equal,
        // so either form read back passes.
        EXPECT_EQ(analysis.records.SUParameter.ReliabilityPoint, QString::fromLatin1(reference));
        EXPECT_EQ(analysis.records.SUParameter.ReliabilityModel, QStringLiteral("Exponential"));
    }
};

}  // namespace

TEST_F(TemplateReliabilityTest, ModelAndAnUntouchedReferenceKeepTheTypedPctInTolerance) {
    ParameterTemplate& w = show(4);
    typeInto(named<QLineEdit>(w, "PctInToleranceBox"), "95.0");
    expectTemplateHolds(w, 95, "95.0");

    // The expectations inside the callback would be skipped silently if the dialog never opened;
    // this flag turns that into a failure.
    bool offered = false;
    defineModel(w, [&offered](BiasCalcOption* d) {
        // No reference chosen yet: nothing checked, the held value shown.
        offered = true;
        EXPECT_FALSE(d->BiasOption[0]->isChecked());
        EXPECT_FALSE(d->BiasOption[1]->isChecked());
        EXPECT_FALSE(d->BiasOption[2]->isChecked());
        EXPECT_EQ(d->InTolPanel->text(), QStringLiteral("95.0"));
        d->mnu_Click(1);
    });
    ASSERT_TRUE(offered);
    EXPECT_NEAR(analysis.records.SUParameter.ReliabilityA, 0.99, 1e-12);
    // The exponential model falls from 0.99 at the start to 0.90 after 12 months, so B = ln(0.99 /
    // 0.90) / 12 = 0.09531 / 12, about 0.00794 per month.
    EXPECT_NEAR(analysis.records.SUParameter.ReliabilityB, std::log(0.99 / 0.90) / 12, 1e-12);
    EXPECT_TRUE(analysis.records.SUParameter.ReliabilityPoint.isEmpty());
    // The template took the kept model into its own boxes.
    EXPECT_EQ(session.TemplateParameter.ReliabilityModel, QStringLiteral("Exponential"));
    // Element 2 of the template's coefficients is the one that carries B.
    EXPECT_NEAR(session.TemplateParameter.ReliabilityCoefficients[2],
                analysis.records.SUParameter.ReliabilityB, 1e-15);
    EXPECT_EQ(named<QLineEdit>(w, "CalIntervalBox")->text(), QStringLiteral("12"));
    EXPECT_EQ(named<QComboBox>(w, "CalIntervalUnitsBox")->currentText(), QStringLiteral("Months"));
    expectTemplateHolds(w, 95, "95.0");

    // Opening the dialog again from its own menu item and leaving by the other button must not
    // disturb the typed 95 either.
    biasReference(w, [](BiasCalcOption* d) { d->mnu_Click(2); });
    expectTemplateHolds(w, 95, "95.0");
    EXPECT_TRUE(ui_->messageTexts().empty());

    expectMainScreenAndFileHold(w, kZ95, "2.602", 95, "");
}

TEST_F(TemplateReliabilityTest, AChosenReferenceReachesTheTemplateTheMainScreenAndTheFile) {
    ParameterTemplate& w = show(4);
    typeInto(named<QLineEdit>(w, "PctInToleranceBox"), "95");
    defineModel(w, [](BiasCalcOption* d) {
        d->BiasOption[0]->setChecked(true);  // End of Period
        // Checking the option updates the panel at once, before the dialog is closed. The text is
        // now the model's 90.00 and no longer the typed 95.
        EXPECT_EQ(d->InTolPanel->text(), QStringLiteral("90.00"));
        d->mnu_Click(1);
    });
    EXPECT_EQ(analysis.records.SUParameter.ReliabilityPoint, QStringLiteral("EOP"));
    expectTemplateHolds(w, 90, "90.00");

    // With the reference at the end of the period the model's OK keeps it there.
    defineModel(w, [](BiasCalcOption* d) { d->mnu_Click(2); });
    expectTemplateHolds(w, 90, "90.00");

    expectMainScreenAndFileHold(w, kZ90, "3.101", 90, "EOP");
}

TEST_F(TemplateReliabilityTest, ACancelledModelReachesNeitherTheTemplateNorTheBiasReference) {
    ParameterTemplate& w = show(4);
    typeInto(named<QLineEdit>(w, "PctInToleranceBox"), "95.0");
    int worksheets = 0;
    whenModalOpens<ReliabilityModelCoefficients>([&worksheets](ReliabilityModelCoefficients* r) {
        ++worksheets;
        auto* models = named<QComboBox>(*r, "cbo_RModels");
        models->setCurrentIndex(0);
        emit models->activated(0);
        typeInto(named<QLineEdit>(*r, "CalibrationIntervalBox"), "12");
        r->cmd_Cancel();
    });
    // Held as a local driver so its count can be read afterwards. If the dialog did open, it would
    // be answered and counted, and the test would fail instead of hanging.
    ModalWindowDriver<BiasCalcOption> reference([](BiasCalcOption* d) { d->mnu_Click(2); });
    trigger(w, "mnu", 7);
    // Shows that the worksheet opened exactly once; without it, the checks for nothing having
    // changed could pass with no dialog at all.
    ASSERT_EQ(worksheets, 1);
    EXPECT_EQ(reference.seen, 0);
    EXPECT_TRUE(analysis.records.SUParameter.ReliabilityModel.isEmpty());
    // Either an empty box or a zero counts as no interval; the 12 typed before the cancel must not
    // appear. The emptiness test comes first, so blank text is never parsed.
    EXPECT_TRUE(named<QLineEdit>(w, "CalIntervalBox")->text().isEmpty() ||
                ControlNumber(named<QLineEdit>(w, "CalIntervalBox")->text()) == 0)
        << named<QLineEdit>(w, "CalIntervalBox")->text().toStdString();
    expectTemplateHolds(w, 95, "95.0");
}
