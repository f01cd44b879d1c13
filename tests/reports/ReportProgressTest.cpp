// A long print or preview shows its progress with Cancel and answers the
// program's windows while its pages are made; Cancel prints and shows nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include "platform/ui/PrintPreview.h"
#include "platform/ui/ReportProgress.h"
#include "reports/PrintPreviewWindow.h"
#include "support/RecordingPrinter.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

QProgressDialog* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == "ReportProgress")
            return p;
    return nullptr;
}

class ReportProgressTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        delay_ = setReportProgressDelay(0);
    }
    void TearDown() override {
        setReportProgressDelay(delay_);
        setReportPrinterHandler({});
        ShellTest::TearDown();
    }
    // A report of `pages` pages, each begun by the writer.
    bool build(ReportDocument& doc, int pages) {
        return BuildReportDocument(session, settings, doc, [pages](ReportDocument& d) {
            for (int p = 1; p <= pages; ++p) {
                if (p > 1)
                    d.NewPage();
                d.Text(QStringLiteral("Page %1\n").arg(p));
            }
            return true;
        });
    }
    int delay_ = 1000;
};

TEST_F(ReportProgressTest, ALongReportShowsItsPagesAndIsMadeWhole) {
    int seen = 0;
    QString label;
    // Events are answered while the pages are made.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (QProgressDialog* p = progressWindow()) {
            ++seen;
            label = p->labelText();
        }
    });
    ticks.start(0);
    ReportDocument doc;
    EXPECT_TRUE(build(doc, 200));
    ticks.stop();
    EXPECT_EQ(doc.pageCount(), 200);
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(label.startsWith("Page ")) << label.toStdString();
    EXPECT_EQ(progressWindow(), nullptr);  // gone once the report is made
    EXPECT_TRUE(doc.plainText().contains("Page 200"));
}

TEST_F(ReportProgressTest, CancelStopsThePagesAndPrintsOrShowsNothing) {
    const auto cancelSoon = [] {
        QTimer::singleShot(0, [] {
            if (QProgressDialog* p = progressWindow())
                p->cancel();
        });
    };
    cancelSoon();
    ReportDocument doc;
    EXPECT_FALSE(build(doc, 500));
    EXPECT_LT(doc.pageCount(), 500);
    EXPECT_EQ(progressWindow(), nullptr);

    // Printing: the copy cancelled is not sent, nor any after it.
    QStringList printed;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, printed); });
    cancelSoon();
    EXPECT_FALSE(PrintReportCopies(nullptr, QStringLiteral("Long Report"),
                                   [this](ReportDocument& d) { return build(d, 500); }));
    EXPECT_TRUE(printed.isEmpty());

    // The next report is made whole again.
    ReportDocument next;
    EXPECT_TRUE(build(next, 3));
    EXPECT_EQ(next.pageCount(), 3);
}

}  // namespace
