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
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "worksheets/WorksheetHostOverGroups.h"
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
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_),
                                 worksheetHostOver(groups_));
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
        OperatorAnalysisWorksheet* w = ShowOperatorAnalysisWorksheet(groups_, {});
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
        AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_),
                                  worksheetHostOver(groups_), nullptr, {});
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
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                 worksheetHostOver(groups_));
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
    AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_), worksheetHostOver(groups_),
                              nullptr, {});
    using W = AncillaryErrorWorksheet;
    typeInto(w.cell(W::Confidence, 0), QStringLiteral("95"));
    typeInto(w.cell(W::Coefficient, 0), QStringLiteral("1"));
    typeInto(w.cell(W::Limit, 0), QStringLiteral("1e150"));
    EXPECT_TRUE(ui_->messages().empty());
    EXPECT_NEAR(analysis.environment.EnvParamStdUncertainty[1] / (1e150 / 1.959963984540054), 1.0,
                1e-12);
}

// Each number typed has a finite square, yet with the row's other entries it
// makes a standard uncertainty |L c / k|, or a total over the rows, whose square
// is not: the entry that does it is refused and the total stays a number.
TEST_F(TooLargeEntryTest, AnEntryThatMakesATermOrTotalOverflowIsRefused) {
    using W = AncillaryErrorWorksheet;
    struct Entry {
        int row;
        W::Column column;
        const char* typed;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;  // the last is refused
    };
    const Case cases[] = {
        {"coefficient times limit",
         {{0, W::Confidence, "95"}, {0, W::Limit, "1e150"}, {0, W::Coefficient, "1e10"}}},
        {"limit times coefficient",
         {{0, W::Confidence, "95"}, {0, W::Coefficient, "1e10"}, {0, W::Limit, "1e150"}}},
        // 1e154 / 1.96 and 2.5e154 / 1.96: squares 2.6e307 and 1.63e308, sum beyond.
        {"the rows' sum of squares",
         {{0, W::Confidence, "95"}, {0, W::Coefficient, "1"}, {0, W::Limit, "1e154"},
          {1, W::Confidence, "95"}, {1, W::Coefficient, "2.5"}, {1, W::Limit, "1e154"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        session.CurrentModule = 12;
        session.CurrentErrorSource = 9;
        session.FormControlCommand = 9;
        ui_->prompts.clear();
        W w(W::partsOf(groups_), worksheetHostOver(groups_), nullptr, {});
        w.show();
        QApplication::processEvents();
        for (const Entry& e : c.entries)
            typeInto(w.cell(e.column, e.row), QString::fromLatin1(e.typed));
        const Entry& last = c.entries.back();
        const auto told = ui_->messages();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, "Illegal Entry");
        EXPECT_TRUE(told[0].text.startsWith(QString::fromLatin1(last.typed) +
                                            QStringLiteral("\nis too large")))
            << told[0].text.toStdString();
        EXPECT_EQ(w.cell(last.column, last.row)->text(), "") << "the earlier text comes back";
        const double u = analysis.environment.EnvParamStdUncertainty[last.row + 1];
        EXPECT_TRUE(std::isfinite(u * u));
        EXPECT_TRUE(std::isfinite(analysis.environment.EnvTotalVariance));
        EXPECT_TRUE(std::isfinite(analysis.environment.EnvTotalVariance *
                                  analysis.environment.EnvTotalVariance));
    }
}

}  // namespace
