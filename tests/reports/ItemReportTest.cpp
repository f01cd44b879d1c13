// The template's item and parameter report as the template shows the data.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/ui/PrintPreview.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/PrintDialogDriver.h"

namespace {

class ItemReportTest : public ParameterTemplateTest {
protected:
    void TearDown() override {
        setPreviewHandler({});
        ParameterTemplateTest::TearDown();
    }
    QStringList previewLines(ParameterTemplate& w) {
        QString text;
        setPreviewHandler([&](const ReportDocument& d) { text = d.plainText(); });
        w.mnu_File_Click(17);
        return text.split('\n');
    }
};

// 10 V within ±0.01 V, typed as a fixed part.
ParameterRecord tenVoltsWithinTenMillivolts() {
    ParameterRecord p;
    p.ParameterName = "DC Voltage";
    p.NominalValue = 10;
    p.NominalValueFormat = "#,##0";
    p.NominalUnits = "V";
    p.OffsetUnits = "V";
    p.ToleranceUnitFactor = 1;
    p.ToleranceCategory = "Two-Sided";
    p.TwoSided = true;
    p.UpperFixedOffset = 0.01;
    p.UpperFixedOffsetFormat = "#,##0.00";
    p.LowerFixedOffset = 0.01;
    p.LowerFixedOffsetFormat = "#,##0.00";
    p.PctOfReadingUnits = p.PctOfScaleUnits = p.PctOfRangeUnits = "pct";
    p.PctInTolerance = 95;
    return p;
}

TEST_F(ItemReportTest, LimitsPrintWithTheTemplatesLimitDecimals) {
    SUParameter = tenVoltsWithinTenMillivolts();
    ParameterTemplate& w = open(4);
    const QStringList lines = previewLines(w);
    EXPECT_TRUE(lines.contains("Nominal Value:\t10 V")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Upper Tolerance Limit:\t10.01 V"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Lower Tolerance Limit:\t9.99 V"));
}

TEST_F(ItemReportTest, LimitsNeverShowFewerDecimalsThanTheNominalValue) {
    ParameterRecord p = tenVoltsWithinTenMillivolts();
    p.NominalValueFormat = "#,##0.0000";
    SUParameter = p;
    ParameterTemplate& w = open(4);
    const QStringList lines = previewLines(w);
    EXPECT_TRUE(lines.contains("Nominal Value:\t10.0000 V")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Upper Tolerance Limit:\t10.0100 V"));
    EXPECT_TRUE(lines.contains("Lower Tolerance Limit:\t9.9900 V"));
}

TEST_F(ItemReportTest, TemplatePrintReachesAPdfFileThroughThePrintDialog) {
    SUParameter = tenVoltsWithinTenMillivolts();
    ParameterTemplate& w = open(4);
    PrintDialogDriver dialog;
    const QString pdf = scratch(QStringLiteral("item.pdf"));
    dialog.cancel();
    w.mnu_File_Click(16);
    EXPECT_EQ(ReportPrinted.value(2), 0);
    dialog.printToFile(pdf);
    w.mnu_File_Click(16);
    dialog.stop();
    EXPECT_EQ(ReportPrinted.value(2), -1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
}

}  // namespace
