// One rule in every worksheet that combines terms by their squares: a value
// whose square is beyond the largest number is refused where it is typed,
// naming it, and nothing of it reaches the worksheet's total.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <cmath>
#include <functional>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/computation/DataReductionTyping.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"
#include "worksheets/stress/ShippingTyping.h"

namespace {

class TooLargeEntryTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(analysis, session, settings);
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        session.CurrentModule = 12;
    }
    // What the entry left: the refusals told and whether the total is a number.
    struct Outcome {
        std::vector<RecordedPrompt> told;
        QString cell;
        bool totalFinite = false;
    };
};

// Each worksheet gets a limit (or uncertainty) at 95 % with coefficient 1;
// the too-large value goes into the limit.
TEST_F(TooLargeEntryTest, AValueWhoseSquareOverflowsIsRefusedOnEntryInEveryWorksheet) {
    struct Case {
        const char* worksheet;
        const char* typed;
        std::function<Outcome(const QString&)> enter;
    };
    const auto stress = [this](const QString& typed) {
        session.CurrentErrorSource = 10;
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_), servicesOver(groups_));
        type(w, 1, 1, QStringLiteral("Drop"));
        type(w, 1, 3, QStringLiteral("95"));
        type(w, 1, 6, QStringLiteral("1"));
        w.SS->setCurrentCell(0, 1);
        type(w, 1, 2, typed);
        return Outcome{ui_->messages(), w.SS->cellText(1, 2),
                       w.ErrorSigmaBox->text().isEmpty() &&
                           !w.SS->cellText(1, 7).contains(QLatin1String("inf"))};
    };
    const auto operatorBias = [this](const QString& typed) {
        session.CurrentErrorSource = 6;
        session.CurrentScreen = Screen::MainScreen;
        OperatorAnalysisWorksheet* w =
            ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
        QCoreApplication::processEvents();
        auto* limit = w->findChild<QLineEdit*>(QStringLiteral("FixedBox(0)"));
        typeInto(w->findChild<QLineEdit*>(QStringLiteral("ConfidenceLevelBox(0)")),
                 QStringLiteral("95"));
        typeInto(limit, typed);
        Outcome o{ui_->messages(), limit->text(),
                  std::isfinite(analysis.operatorWorksheet.OperatorTotalUncertainty)};
        ui_->answers.push_back(MsgAnswer::No);
        w->mnu_Exit_Click(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return o;
    };
    const auto environment = [this](const QString& typed) {
        session.CurrentErrorSource = 9;
        session.FormControlCommand = 9;
        AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_), servicesOver(groups_),
                                  nullptr, {});
        w.show();
        QApplication::processEvents();
        using W = AncillaryErrorWorksheet;
        typeInto(w.cell(W::Confidence, 0), QStringLiteral("95"));
        typeInto(w.cell(W::Coefficient, 0), QStringLiteral("1"));
        typeInto(w.cell(W::Limit, 0), typed);
        return Outcome{ui_->messages(), w.cell(W::Limit, 0)->text(),
                       std::isfinite(analysis.environment.EnvTotalVariance)};
    };
    const auto computation = [this](const QString& typed) {
        session.CurrentErrorSource = 8;
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        type(w, 1, 5, QStringLiteral("1"));
        type(w, 1, 6, typed);
        return Outcome{ui_->messages(), w.SS->cellText(1, 6),
                       std::isfinite(analysis.computation.ComputationTotalUncertainty[12])};
    };
    const Case cases[] = {
        {"stress", "1e300", stress},           {"stress", "1E+200", stress},
        {"operator", "1e300", operatorBias},   {"environment", "1e300", environment},
        {"environment", "2e154", environment}, {"computation", "1e300", computation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.worksheet) + " " + c.typed);
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        session.CurrentModule = 12;
        ui_->prompts.clear();
        const Outcome o = c.enter(QString::fromLatin1(c.typed));
        ASSERT_EQ(o.told.size(), 1u);
        EXPECT_EQ(o.told[0].title, "Illegal Entry");
        EXPECT_TRUE(o.told[0].text.startsWith(QString::fromLatin1(c.typed) +
                                              QStringLiteral("\nis too large")))
            << o.told[0].text.toStdString();
        EXPECT_EQ(o.cell, "") << "the earlier text comes back";
        EXPECT_TRUE(o.totalFinite);
    }
}

// A large value whose square is still a number is an entry like any other.
TEST_F(TooLargeEntryTest, ALargeValueWithAFiniteSquareIsTaken) {
    session.CurrentErrorSource = 9;
    AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_), servicesOver(groups_),
                              nullptr, {});
    using W = AncillaryErrorWorksheet;
    typeInto(w.cell(W::Confidence, 0), QStringLiteral("95"));
    typeInto(w.cell(W::Coefficient, 0), QStringLiteral("1"));
    typeInto(w.cell(W::Limit, 0), QStringLiteral("1e150"));
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_NEAR(analysis.environment.EnvParamStdUncertainty[1] / (1e150 / 1.959963984540054), 1.0,
                1e-12);
}

}  // namespace
