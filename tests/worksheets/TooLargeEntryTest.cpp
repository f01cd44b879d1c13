// One rule in every worksheet that combines terms by their squares: a value
// whose square is beyond the largest number is refused where it is typed,
// naming it, and nothing of it reaches the worksheet's total.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/MainScreenLogic.h"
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
    // From a fresh analysis, typed is entered and refused once, as too large,
    // the cell gets its earlier text back and the total stays a number.
    void expectRefused(const char* typed, const std::function<Outcome(const QString&)>& enter) {
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        session.CurrentModule = 12;
        ui_->prompts.clear();
        const Outcome o = enter(QString::fromLatin1(typed));
        ASSERT_EQ(o.told.size(), 1u);
        EXPECT_EQ(o.told[0].title, "Illegal Entry");
        EXPECT_TRUE(o.told[0].text.startsWith(QString::fromLatin1(typed) +
                                              QStringLiteral("\nis too large")))
            << o.told[0].text.toStdString();
        EXPECT_EQ(o.cell, "") << "the earlier text comes back";
        EXPECT_TRUE(o.totalFinite);
    }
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
        expectRefused(c.typed, c.enter);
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

// Each number typed has a finite square, yet with the row's other entries it
// makes a standard uncertainty (|L c / k|, |c| u) or a total over the rows
// whose square is not: the entry that does it is refused and the total stays
// a number.
TEST_F(TooLargeEntryTest, AnEntryThatMakesATermOrTotalOverflowIsRefused) {
    using W = AncillaryErrorWorksheet;
    struct Entry {
        int row;
        W::Column column;
        const char* typed;
    };
    // The environment table's entries in order; the last is refused.
    const auto environment = [this](std::vector<Entry> entries) {
        return [this, entries](const QString&) {
            session.CurrentErrorSource = 9;
            session.FormControlCommand = 9;
            W w(W::partsOf(groups_), servicesOver(groups_), nullptr, {});
            w.show();
            QApplication::processEvents();
            for (const Entry& e : entries)
                typeInto(w.cell(e.column, e.row), QString::fromLatin1(e.typed));
            const Entry& last = entries.back();
            const double u = analysis.environment.EnvParamStdUncertainty[last.row + 1];
            const double T = analysis.environment.EnvTotalVariance;
            return Outcome{ui_->messages(), w.cell(last.column, last.row)->text(),
                           std::isfinite(u * u) && std::isfinite(T * T)};
        };
    };
    // Two stress events of limit 1e154 at 95 % with coefficient 2.5: each
    // response 1.28e154 squares to 1.63e308, the two beyond the largest.
    const auto stressEvents = [this](const QString& typed) {
        session.CurrentErrorSource = 10;
        ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_),
                                 servicesOver(groups_));
        for (int row : {1, 2}) {
            type(w, row, 1, QStringLiteral("Event"));
            type(w, row, 3, QStringLiteral("95"));
            type(w, row, 6, QStringLiteral("2.5"));
            w.SS->setCurrentCell(row - 1, 1);
            type(w, row, 2, row == 1 ? QStringLiteral("1e154") : typed);
        }
        const QString total = w.ErrorSigmaBox->text();
        return Outcome{ui_->messages(), w.SS->cellText(2, 2),
                       !total.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
                           !total.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
                           !total.isEmpty()};
    };
    // The computation worksheet's cells (row, column, text) in order; the
    // last is refused.
    const auto computation = [this](std::vector<std::array<const char*, 3>> cells) {
        return [this, cells](const QString&) {
            session.CurrentErrorSource = 8;
            DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                     servicesOver(groups_));
            for (const auto& c : cells)
                type(w, std::atoi(c[0]), std::atoi(c[1]), QString::fromLatin1(c[2]));
            const auto& last = cells.back();
            const QString total = w.DataReductionSigmaPanel->text();
            return Outcome{ui_->messages(), w.SS->cellText(std::atoi(last[0]), std::atoi(last[1])),
                           total != kNotComputedText &&
                               !total.contains(QLatin1String("inf"), Qt::CaseInsensitive)};
        };
    };
    // The operator worksheet's boxes in order; the last is refused.
    const auto operatorEntries = [this](std::vector<std::pair<const char*, const char*>> boxes) {
        return [this, boxes](const QString&) {
            session.CurrentErrorSource = 6;
            session.CurrentScreen = Screen::MainScreen;
            OperatorAnalysisWorksheet* w = ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
            QCoreApplication::processEvents();
            for (const auto& [name, text] : boxes)
                typeInto(w->findChild<QLineEdit*>(QString::fromLatin1(name)),
                         QString::fromLatin1(text));
            const OperatorWorksheet& o = analysis.operatorWorksheet;
            Outcome out{ui_->messages(),
                        w->findChild<QLineEdit*>(QString::fromLatin1(boxes.back().first))->text(),
                        std::isfinite(o.OperatorSUUncertainty * o.OperatorSUUncertainty) &&
                            std::isfinite(o.OperatorTotalUncertainty * o.OperatorTotalUncertainty)};
            ui_->answers.push_back(MsgAnswer::No);
            w->mnu_Exit_Click(2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return out;
        };
    };
    struct Case {
        const char* name;
        const char* typed;  // the refused entry
        std::function<Outcome(const QString&)> enter;
    };
    const Case cases[] = {
        {"environment: coefficient times limit", "1e10",
         environment({{0, W::Confidence, "95"}, {0, W::Limit, "1e150"}, {0, W::Coefficient, "1e10"}})},
        {"environment: limit times coefficient", "1e150",
         environment({{0, W::Confidence, "95"}, {0, W::Coefficient, "1e10"}, {0, W::Limit, "1e150"}})},
        // 1e154 / 1.96 and 2.5e154 / 1.96: squares 2.6e307 and 1.63e308, sum beyond.
        {"environment: the rows' sum of squares", "1e154",
         environment({{0, W::Confidence, "95"}, {0, W::Coefficient, "1"}, {0, W::Limit, "1e154"},
                      {1, W::Confidence, "95"}, {1, W::Coefficient, "2.5"}, {1, W::Limit, "1e154"}})},
        {"stress: the events' sum of squares", "1e154", stressEvents},
        // |c| sqrt(N / 3) 5 / 10: 1e154 * 577350 * 0.5 = 2.9e159.
        {"computation: coefficient times calculations", "1e154",
         computation({{"1", "3", "1e12"}, {"1", "4", "0"}, {"1", "5", "1e154"}})},
        // At 50 % k = 0.6745: u = 1e154 / 0.6745 = 1.48e154 squares beyond.
        {"operator: a limit at a low confidence", "1e154",
         operatorEntries({{"ConfidenceLevelBox(0)", "50"}, {"FixedBox(0)", "1e154"}})},
        {"computation: the rows' sum of squares", "1e154",
         computation({{"1", "6", "1e154"}, {"2", "6", "1e154"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.typed, c.enter);
    }
}

}  // namespace
