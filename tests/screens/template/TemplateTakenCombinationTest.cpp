// How the specification parts combine after the template takes a parameter
// from the instrument database over one that combined them otherwise, its
// limits from equations included.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <cmath>

#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "document/AnalysisReader.h"
#include "platform/ui/DataGrid.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/TestSeparators.h"

namespace {

class TemplateTakenCombinationTest : public ParameterTemplateTest {
protected:
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        settings.ThousandsSeparator = ",";
        settings.DecimalSeparator = ".";
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
    }
    QString instruments() const { return dir_.path() + QStringLiteral("/instruments.mdb"); }
    // The rich analysis, the parameter of the side combined as given; the
    // database's item 3 again without parameters.
    void readAnalysis(bool subject, int combination) {
        analysis = Analysis{};
        session = Session{};
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        ASSERT_EQ(analysis.records.SUParameter.SpecOption, 2);
        settings.UnitsDatabasePath = dir_.path() + QStringLiteral("/units.mdb");
        ParameterRecord& p = subject ? analysis.records.SUParameter : analysis.records.MTEParameter;
        p.SpecOption = static_cast<qint16>(combination);
        p.BiasDataMode = p.BiasDataOption = false;
        ASSERT_TRUE(runFixtureStatements(
            instruments(), {QStringLiteral("DELETE FROM [Parameters] WHERE [Item Index] = 3")}));
    }
    int shownCombination() {
        for (int i = 0; i < 3; ++i)
            if (control<QRadioButton>(qPrintable(QStringLiteral("opt_SpecCombo(%1)").arg(i)))
                    ->isChecked())
                return i;
        return -1;
    }
    QVariant rowCombination(int item) {
        const auto rows = fixtureRows(
            instruments(),
            QStringLiteral("SELECT [Spec Option] FROM [Parameters] WHERE [Item Index] = %1")
                .arg(item));
        return rows.size() == 1 ? rows[0].value(0) : QVariant();
    }
    // File > Select Item from Database, the browser's Select on the item.
    void selectItem(ParameterTemplate& w, int item) {
        ModalWindowDriver<InstrumentDataBase> browser([item](InstrumentDataBase* b) {
            b->Data1.setCurrentRow(b->Data1.rowOfKey(item));
            b->grdItems->setCurrentRow(b->Data1.currentRow());
            b->grdItems_RowChanged();
            b->mnu_Click(1);
        });
        w.mnu_File_Click(6);
        EXPECT_EQ(browser.seen, 1);
    }
    // File > Enter /Update Parameter: a two-sided 10 V parameter of fixed
    // 0.01 and the % of reading given, combined by the worksheet's option
    // (3 linear, 4 RSS), added and selected.
    void addAndSelect(ParameterTemplate& w, int option, const QString& pctOfReading) {
        ModalWindowDriver<ParameterUpdateWorksheet> worksheet([&](ParameterUpdateWorksheet* u) {
            const auto type = [u](int i, const QString& text) {
                u->FieldBox[i]->setText(text);
                emit u->FieldBox[i]->textEdited(text);
            };
            type(6, "DC Voltage");
            type(10, "10");
            type(18, "0.01");
            type(22, "0.01");
            type(19, pctOfReading);
            type(23, pctOfReading);
            u->TolOption[0]->click();
            u->TolOption[option]->click();
            u->mnu_Edit_Click(0);
            u->mnu_Click(2);
        });
        w.mnu_File_Click(8);
        EXPECT_EQ(worksheet.seen, 1);
    }
};

// The user's way: an item without parameters taken from the browser, then a
// new parameter added and selected in the parameter worksheet; and the item
// whose one parameter is taken with it. The template shows and computes with
// the combination the database row keeps, whatever it showed before.
TEST_F(TemplateTakenCombinationTest, TheTemplateShowsAndComputesTheTakenCombination) {
    const double linear = 0.01 + 0.1 * 10 / 100;
    const double rss = std::hypot(0.01, 0.1 * 10 / 100);
    // O'Neil's single-sided lower parameter, linear: fixed 0.2, 0.05 % of
    // 100, 0.3 % of the range 1 to 1000, 0.4 % of the full scale 1200.
    const double oneil = 0.2 + 0.05 * 100 / 100 + 0.3 * (1000 - 1) / 100 + 0.4 * 1200 / 100;
    struct Case {
        const char* name;
        bool subject;
        int before;  // the combination the template shows first
        int option;  // the worksheet's option; 0: the item's own parameter
        const char* pctOfReading;
        int combination;  // the database row's
        double offset;
    };
    for (const Case& c : {Case{"equations, new linear", true, 2, 3, "", 0, 0.01},
                          Case{"equations, new RSS", true, 2, 4, "0.1", 1, rss},
                          Case{"linear, new RSS", true, 0, 4, "0.1", 1, rss},
                          Case{"RSS, new linear", true, 1, 3, "0.1", 0, linear},
                          Case{"measuring, equations, new linear", false, 2, 3, "", 0, 0.01},
                          Case{"equations, item with its parameter", true, 2, 0, "", 0, oneil}}) {
        SCOPED_TRACE(c.name);
        readAnalysis(c.subject, c.before);
        ParameterTemplate& w = open(c.subject ? 4 : 5);
        ASSERT_EQ(shownCombination(), c.before);
        if (c.option) {
            selectItem(w, 3);
            ASSERT_FALSE(ui_->prompts.empty());
            EXPECT_TRUE(ui_->prompts.back().text.startsWith("No parameters found for this item."));
            addAndSelect(w, c.option, QString::fromLatin1(c.pctOfReading));
            EXPECT_EQ(rowCombination(3), QVariant(c.combination));
        } else {
            selectItem(w, 2);
        }
        const ParameterRecord& store =
            c.subject ? analysis.records.SUParameter : analysis.records.MTEParameter;
        const ParameterRecord& t = session.TemplateParameter;
        EXPECT_EQ(store.SpecOption, c.combination);
        EXPECT_EQ(t.SpecOption, c.combination);
        EXPECT_EQ(shownCombination(), c.combination);
        EXPECT_FALSE(control<QLineEdit>("UpperFixedBox")->isHidden());
        EXPECT_NEAR(t.LowerToleranceOffset, -c.offset, 1e-12);
        EXPECT_NEAR(t.LowerLimit, t.NominalValue - c.offset, 1e-12);
        if (t.TwoSided) {
            EXPECT_NEAR(t.UpperToleranceOffset, c.offset, 1e-12);
            EXPECT_NEAR(t.UpperLimit, 10 + c.offset, 1e-12);
        }
        window_.reset();
        ui_->prompts.clear();
    }
}

}  // namespace
