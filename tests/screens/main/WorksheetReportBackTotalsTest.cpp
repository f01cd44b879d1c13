// After a worksheet of the main table reported back, and after a command of
// the Combined Uncertainty menu, the total row, its degrees of freedom and
// type, and the growth panel show what the analysis gives when it is saved
// and read again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <ostream>
#include <tuple>

#include "core/MainScreenLogic.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ModalWindowDriver.h"
#include "support/WidgetDriving.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// What the main screen shows of the total and its growth.
struct Totals {
    // The values are kept as the texts on display, so two Totals are equal only if every box reads
    // the same, number format included. A difference too small to reach the displayed digits does
    // not count.
    QString u, limits, dof, type, growthSigma, growthLimits, inTolerance;
    bool operator==(const Totals&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Totals. With it, a failed comparison prints readable values in place of raw bytes.
void PrintTo(const Totals& t, std::ostream* os) {
    *os << "u " << t.u.toStdString() << ", limits " << t.limits.toStdString() << ", dof "
        << t.dof.toStdString() << ", type " << t.type.toStdString() << ", growth "
        << t.growthSigma.toStdString() << " / " << t.growthLimits.toStdString() << " / "
        << t.inTolerance.toStdString();
}

// Rows and columns count from 1 for the cell text and the signal, but from 0 for setCurrentCell:
// cell (1, 3) is made current as (0, 2). The text is set before cellEdited is emitted, so a slot
// that reads the cell finds the new value.
template <class G>
void typeCell(G* grid, int row, int col, const QString& text) {
    grid->setCurrentCell(row - 1, col - 1);
    grid->setCellText(row, col, text);
    emit grid->cellEdited(row, col);
}

class ReportBackTotalsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        // The reset comes before the tolerance factor, the table rows and the file name are set,
        // so that it cannot undo them.
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        // Two rows typed into the table: 0.004 with 9 and 0.003 with 19
        // degrees of freedom, both included.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, true);
        // The stored number is one above the degrees of freedom: 10.0 stands for 9 and 20.0 for
        // 19.
        for (auto [i, u, n] : {std::tuple{2, 0.004, 10.0}, std::tuple{3, 0.003, 20.0}}) {
            analysis.mainTable.rows[i].ErrorSourceStdUncertainty = u;
            analysis.mainTable.rows[i].ErrorSourceDegFreedom = n;
            analysis.mainTable.rows[i].ErrorSourceConfidence = 95.0;
            analysis.mainTable.rows[i].ErrorSourceDefined = true;
        }
        session.AnalysisFileName = "totals.vlm";
        session.AnalysisFileFolder = dir_.path();
    }
    // Reads the widgets and not the records, so a total that was recomputed but not displayed
    // fails the test. The order of the initializers must follow the members of Totals: as all are
    // strings, a swapped pair would still compile. That is why columns 3, 5, 6 and 2 appear in
    // this order.
    static Totals shown(Velmoran& v) {
        constexpr int t = MainGrid::TotalRow;
        return {v.table().cellText(t, 3),          v.table().cellText(t, 5),          v.table().cellText(t, 6),
                v.table().cellText(t, 2),          v.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->text(), v.findChild<QLineEdit*>(QStringLiteral("UGrowthLimitBox"))->text(),
                v.findChild<QLineEdit*>(QStringLiteral("txt_SU_InTolProb"))->text()};
    }
    // Saved through the File menu and opened again: the full recomputation.
    Totals reread(Velmoran& v) {
        v.mnu_File_Action_Click(3);
        // Queued after the save, so that the answer is there for the file question of the open
        // command.
        ui_->fileAnswers = {scratch("totals.vlm")};
        v.mnu_File_Action_Click(2);
        EXPECT_EQ(session.AnalysisFileName, "totals.vlm");
        return shown(v);
    }
    // processEvents alone does not carry out deleteLater requests made at this loop level, so the
    // deferred deletions are sent explicitly first.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// The cases share one window and one analysis, so they build on each other: what a worksheet
// reported stays in the total for the cases after it.
TEST_F(ReportBackTotalsTest, EveryWorksheetsOkLeavesTheTotalAsTheSavedAnalysisGivesIt) {
    struct Case {
        const char* name;
        int row;
        std::function<void()> driveWorksheet;  // set up before the row's button is pressed
    };
    const Case cases[] = {
        {"operator bias", 7,
         [this] {
             // Modeless: driven once the row's button has opened it.
         }},
        {"digital sampling", 8,
         [this] {
             // Written into the records before the button is pressed, because the driver only
             // accepts the worksheet as it opens. The uncertainty is given both to the sampling
             // record and to its first row.
             analysis.sampling[12].SignalSamplingUncertainty = 0.002;
             analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.002;
             whenModalOpens<DataAcquisitionWorksheet>(
                 [](DataAcquisitionWorksheet* d) { d->cmd_OK(); });
         }},
        {"computation", 9,
         [] {
             // Registered before the row's button is pressed: a modal worksheet holds that call
             // until it closes, so it has to be driven from inside.
             whenModalOpens<DataReductionWorksheet>([](DataReductionWorksheet* w) {
                 typeCell(w->SS, 1, 1, QStringLiteral("Rounding"));
                 typeCell(w->SS, 1, 3, QStringLiteral("3"));
                 typeCell(w->SS, 1, 4, QStringLiteral("3"));
                 typeCell(w->SS, 1, 5, QStringLiteral("1"));
                 w->mnu_Exit_Click(1);
             });
         }},
        {"environmental factors", 10,
         [] {
             whenModalOpens<AncillaryErrorWorksheet>([](AncillaryErrorWorksheet* w) {
                 typeInto(w->cell(AncillaryErrorWorksheet::Limit, 0), "0.5");
                 typeInto(w->cell(AncillaryErrorWorksheet::Confidence, 0), "95");
                 typeInto(w->cell(AncillaryErrorWorksheet::Coefficient, 0), "0.01");
                 w->cmd_OK();
             });
         }},
        {"stress response", 11,
         [] {
             whenModalOpens<ShippingErrorWorksheet>([](ShippingErrorWorksheet* w) {
                 typeCell(w->SS, 1, 1, QStringLiteral("Shipping"));
                 typeCell(w->SS, 1, 2, QStringLiteral("0.003"));
                 typeCell(w->SS, 1, 3, QStringLiteral("95"));
                 typeCell(w->SS, 1, 6, QStringLiteral("1"));
                 w->mnu_Exit_Click(1);
             });
         }},
        {"resolution", 5,
         [this] {
             analysis.records.SUParameter.ResolutionUnitsIndex = 1;
             whenModalOpens<ResolutionErrorWorksheet>([](ResolutionErrorWorksheet* w) {
                 w->opt_DisplayType[0]->click();
                 typeInto(w->txt_Resolution, QStringLiteral("0.01"));
                 typeInto(w->ConfidenceLevelBox, QStringLiteral("95"));
                 w->mnu_Click(0);
             });
         }},
    };
    Velmoran& v = openScreen();
    // The result is dropped on purpose. This first round trip makes the starting state a saved and
    // reread analysis, as it is for each later case.
    reread(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.driveWorksheet();
        // The row is the second argument here, whereas cellText takes it first.
        v.table().SS_ButtonClicked(1, c.row);
        settle();
        // The operator worksheet is still open when the button call returns, so it is fetched
        // through instance() and filled here. The other cases were finished by their drivers
        // during the call.
        if (c.row == 7) {
            OperatorAnalysisWorksheet* w = OperatorAnalysisWorksheet::instance();
            ASSERT_NE(w, nullptr);
            typeInto(w->findChild<QLineEdit*>("txt_Uncertainty(0)"), QStringLiteral("0.002"));
            typeInto(w->findChild<QLineEdit*>("ConfidenceLevelBox(0)"), QStringLiteral("95"));
            w->mnu_Exit_Click(1);
            settle();
        }
        // Captured before reread, which changes what the window shows. Reading both within one
        // comparison would leave their order to the compiler.
        const Totals after = shown(v);
        // Compares the uncertainty column of the worksheet's row with that of the total row. The
        // two typed rows also count, so equal texts would mean that the row's own value had been
        // shown as the total.
        EXPECT_NE(after.u, v.table().cellText(c.row, 3)) << "the row itself is not the total";
        EXPECT_EQ(after, reread(v));
    }
}

TEST_F(ReportBackTotalsTest, CombinedUncertaintyCommandsRecomputeTheWholeTotal) {
    struct Case {
        const char* name;
        const char* item;
        int index;
    };
    // The order matters: excluding comes before including and unchecking before checking, so that
    // each second command has a change to undo.
    const Case cases[] = {{"exclude the subject bias", "mnu_SUCombo_Option", 1},
                          {"include the subject bias", "mnu_SUCombo_Option", 0},
                          {"uncheck all", "mnu_Combo_Option", 1},
                          {"check all", "mnu_Combo_Option", 2}};
    Velmoran& v = openScreen();
    reread(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trigger(v, c.item, c.index);
        const Totals after = shown(v);
        EXPECT_EQ(after, reread(v));
    }
    // Unchecked, nothing is combined: no degrees of freedom are left standing.
    trigger(v, "mnu_Combo_Option", 1);
    // Compared as a number, so the test does not depend on how the grid formats a zero.
    EXPECT_EQ(ControlNumber(shown(v).u), 0.0);
    EXPECT_EQ(shown(v).dof, "");
}

}  // namespace
