// How the specification parts combine after the template takes a parameter
// from the instrument database over one that combined them otherwise, its
// limits from equations included.
#include <gtest/gtest.h>

#include <QRadioButton>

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
        session.CurrentParameterKind = subject ? "SU" : "MTE";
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
// new linear parameter of fixed +-0.01 added and selected in the parameter
// worksheet, on a template that showed limits from equations. The database
// row keeps the linear combination; the template keeps the option it showed
// and writes it back into the side's store, so the limits are those the
// loading worked out from the row (the linear sum), not recomputed.
TEST_F(TemplateTakenCombinationTest, ATakenParameterKeepsTheCombinationTheTemplateShowed) {
    for (const bool subject : {true, false}) {
        SCOPED_TRACE(subject ? "subject" : "measuring");
        readAnalysis(subject, 2);
        ParameterTemplate& w = open(subject ? 4 : 5);
        ASSERT_EQ(shownCombination(), 2);
        selectItem(w, 3);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.startsWith("No parameters found for this item."));
        addAndSelect(w, 3, QString());
        EXPECT_EQ(rowCombination(3), QVariant(0));
        const ParameterRecord& store =
            subject ? analysis.records.SUParameter : analysis.records.MTEParameter;
        const ParameterRecord& t = session.TemplateParameter;
        EXPECT_EQ(t.ParameterName, "DC Voltage");
        EXPECT_EQ(store.SpecOption, 2);
        EXPECT_EQ(t.SpecOption, 2);
        EXPECT_EQ(shownCombination(), 2);
        EXPECT_TRUE(control<QLineEdit>("UpperFixedBox")->isHidden());
        EXPECT_NEAR(t.UpperToleranceOffset, 0.01, 1e-12);
        EXPECT_NEAR(t.LowerToleranceOffset, -0.01, 1e-12);
        EXPECT_NEAR(t.UpperLimit, 10.01, 1e-12);
        EXPECT_NEAR(t.LowerLimit, 9.99, 1e-12);
        window_.reset();
        ui_->prompts.clear();
    }
}

}  // namespace
