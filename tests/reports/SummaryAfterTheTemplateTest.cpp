// The summary report of a program started as the user starts it, after the
// subject's unit was typed into its template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "platform/ui/PrintPreview.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/StartedProgram.h"

namespace {

class SummaryAfterTheTemplateTest : public StartedProgramTest {
protected:
    void TearDown() override {
        // The test's handler refers to a local of the test body, which is gone by now, so it is
        // removed before the base fixture closes the program down.
        setPreviewHandler({});
        StartedProgramTest::TearDown();
    }
};

TEST_F(SummaryAfterTheTemplateTest, SubjectUnitBlockHoldsWhatTheTemplateShows) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    form->selectTab(3);
    // The cast gives null when the selected tab shows another kind of page, and the check below
    // stops the test before the pointer is used.
    auto* t = qobject_cast<ParameterTemplate*>(form->host->currentPage());
    ASSERT_NE(t, nullptr);
    t->findChild<QLineEdit*>("ManufacturerBox")->setText("Fluke");
    t->findChild<QLineEdit*>("ModelNumberBox")->setText("8846A");
    form->selectTab(2);
    auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    QStringList lines;
    setPreviewHandler([&](const ReportDocument& d) { lines = d.plainText().split('\n'); });
    main->PrintSummaryReport(true);
    // A missing heading gives -1, which the next check rejects. Past the last line value() returns
    // an empty string, so a short report fails the comparisons instead of reading out of range.
    const qsizetype block = lines.indexOf("Subject Unit");
    ASSERT_GE(block, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(block + 1), "Manufacturer:\tFluke");
    EXPECT_EQ(lines.value(block + 2), "Model Number:\t8846A");
}

}  // namespace
