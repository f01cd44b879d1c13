// A shown uncertainty keeps two significant digits: in the rows of the
// digital sampling, computation and stress worksheets, and in the row of the
// main table that each reports into, under the table's default 3 decimals;
// the computation row shows at least the digits of the worksheet's total.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>

#include "core/MainScreenLogic.h"
#include "screens/main/MainScreenFixture.h"
#include "support/WidgetDriving.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

template <class G>
void typeCell(G* grid, int row, int col, const QString& text) {
    grid->setCurrentCell(row - 1, col - 1);
    grid->setCellText(row, col, text);
    emit grid->cellEdited(row, col);
}

class ShownUncertaintyDigitsTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ResetAnalysis(analysis, session, settings);
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, true);
    }
};

TEST_F(ShownUncertaintyDigitsTest, WorksheetRowsAndTheirMainRowsShowTwoDigits) {
    struct Case {
        const char* name;
        int row;
        std::function<void(QString& shown)> driveWorksheet;
        const char* worksheetText;
        const char* mainText;
    };
    const Case cases[] = {
        // Row 1 of the sampling worksheet: what the signal gave, 0.000255.
        {"digital sampling", 8,
         [this](QString& shown) {
             analysis.sampling[12].SignalSamplingUncertainty = 0.000255;
             analysis.sampling[12].rows.at(1).SamplingRowUncertainty = 0.000255;
             whenModalOpens<DataAcquisitionWorksheet>([&shown](DataAcquisitionWorksheet* d) {
                 shown = d->SamplingSigmaPanel[1]->text();
                 d->cmd_OK();
             });
         },
         "0.00026", "0.00026"},
        // One calculation rounded to 3 decimals: sqrt(1/3) x 0.0005 = 0.000288675,
        // the worksheet's total 0.0002887.
        {"computation", 9,
         [](QString& shown) {
             whenModalOpens<DataReductionWorksheet>([&shown](DataReductionWorksheet* w) {
                 typeCell(w->SS, 1, 1, QStringLiteral("Rounding"));
                 typeCell(w->SS, 1, 3, QStringLiteral("1"));
                 typeCell(w->SS, 1, 4, QStringLiteral("3"));
                 typeCell(w->SS, 1, 5, QStringLiteral("1"));
                 shown = w->SS->cellText(1, 6);
                 w->mnu_Exit_Click(1);
             });
         },
         "0.00029", "0.0002887"},
        // +-0.003 at 95 %: 0.003 / 1.959964 = 0.0015306.
        {"stress response", 11,
         [](QString& shown) {
             whenModalOpens<ShippingErrorWorksheet>([&shown](ShippingErrorWorksheet* w) {
                 typeCell(w->SS, 1, 1, QStringLiteral("Shipping"));
                 typeCell(w->SS, 1, 2, QStringLiteral("0.003"));
                 typeCell(w->SS, 1, 3, QStringLiteral("95"));
                 typeCell(w->SS, 1, 6, QStringLiteral("1"));
                 shown = w->SS->cellText(1, 4);
                 w->mnu_Exit_Click(1);
             });
         },
         "0.0015", "0.0015"},
    };
    Velmoran& v = openScreen();
    ASSERT_EQ(analysis.mainTable.rows[8].ErrorSourceStdUncertaintyFormat, "#,##0.000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        c.driveWorksheet(shown);
        v.table().SS_ButtonClicked(1, c.row);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.toStdString(), c.worksheetText);
        EXPECT_EQ(v.table().cellText(c.row, 3).toStdString(), c.mainText);
    }
    // The full refresh shows the rows as the report-back did; the total,
    // sqrt(0.000255^2 + 0.000288675^2 + 0.0015306^2) = 0.0015784, takes the
    // finest decimals of the rows.
    v.RefreshErrorSourceTable();
    EXPECT_EQ(v.table().cellText(9, 3), "0.0002887");
    EXPECT_EQ(v.table().cellText(MainGrid::TotalRow, 3), "0.0015784");
}

// The computation worksheet's total reaches its main row with at least the
// digits the worksheet shows it with, and the row's limits with as many
// decimals: 0.00104 typed, limits 1.959964 x 0.00104 = 0.0020384.
TEST_F(ShownUncertaintyDigitsTest, TheComputationTotalKeepsItsDigitsInTheMainRow) {
    struct Case {
        const char* typed;
        const char* total;   // the worksheet's total and the main row's u
        const char* limits;  // the main row's limits
    };
    const Case cases[] = {{"0.00104", "0.00104", "0.00204"},
                          {"0.0104", "0.0104", "0.0204"},
                          // The table's 3 decimals hold more than the total shows.
                          {"0.5", "0.500", "0.980"}};
    Velmoran& v = openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ErrorSourceRow& row = analysis.mainTable.rows[8];
        row.ErrorSourceStdUncertaintyFormat = row.ErrorSourceLimitsFormat =
            QStringLiteral("#,##0.000");
        row.ErrorSourceStdUncertaintyDigits = row.ErrorSourceLimitsDigits = 3;
        QString shown;
        whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* w) {
            typeCell(w->SS, 1, 1, QStringLiteral("Conversion"));
            typeCell(w->SS, 1, 6, QString::fromLatin1(c.typed));
            w->ComputeTotalUncertainty();
            shown = w->DataReductionSigmaPanel->text();
            w->mnu_Exit_Click(1);
        });
        v.table().SS_ButtonClicked(1, 9);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.toStdString(), c.typed);
        EXPECT_EQ(v.table().cellText(9, 3).toStdString(), c.total);
        EXPECT_EQ(v.table().cellText(9, 5).toStdString(), c.limits);
        // A full refresh shows the row as the report-back did.
        v.RefreshErrorSourceTable();
        EXPECT_EQ(v.table().cellText(9, 3).toStdString(), c.total);
    }
}

}  // namespace
