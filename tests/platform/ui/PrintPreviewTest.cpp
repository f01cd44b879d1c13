// Printing a report where the machine may have no printer: the print dialog
// always offers the PDF file, and a report that cannot be printed can be
// kept as a PDF file instead.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/TextFile.h"
#include "platform/ui/PrintPreview.h"
#include "support/PrintDialogDriver.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"

namespace {

const QString kTitle = QStringLiteral("Uncertainty Analysis Report");
// Must equal the entry's text in the dialog's printer list, since the test looks it up there by
// this string.
const QString kPrintToFile = QStringLiteral("Print to File (PDF)");

class PrintReportTest : public ShellTest {
protected:
    // The driver is stopped before the base fixture is taken down, so it cannot act on a dialog
    // after its test has ended.
    void TearDown() override {
        dialog_.stop();
        ShellTest::TearDown();
    }
    static ReportDocument report() {
        ReportDocument d;
        d.addTitle(kTitle);
        d.addField(QStringLiteral("Manufacturer:"), QStringLiteral("Fluke"));
        return d;
    }
    // Lists the files directly in the scratch folder, so a leftover temporary file would show up
    // in the comparisons as well.
    QStringList scratchFiles() const { return QDir(dir_.path()).entryList(QDir::Files); }
    // The signature alone would also pass for a file cut off after its start, so a minimum size is
    // asked for too.
    static bool isPdf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 500;
    }
    PrintDialogDriver dialog_;
};

TEST_F(PrintReportTest, TheDialogOffersThePdfFileAndWritesItWhole) {
    const QString pdf = scratch(QStringLiteral("summary.pdf"));
    QStringList choices;
    QString preselected;
    QString suggested;
    // Registered before printReport is called, because the dialog it acts on opens inside that
    // call.
    dialog_.whenShown([&](QPrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "the print dialog has no printer list or file box";
            // The dialog must be closed on this path too, or printReport would go on waiting for
            // an answer.
            d->reject();
            return;
        }
        for (int i = 0; i < printers->count(); ++i)
            choices << printers->itemText(i);
        // The preselected entry and suggested name are read before the lines below replace them,
        // so they show what the dialog offered by itself.
        preselected = printers->currentText();
        suggested = file->text();
        printers->setCurrentIndex(printers->findText(kPrintToFile));
        file->setText(pdf);
        saveScreenshot(d->grab().toImage(), QStringLiteral("print_dialog.png"));
        d->accept();
    });
    EXPECT_TRUE(printReport(report(), nullptr, kTitle));
    EXPECT_TRUE(choices.contains(kPrintToFile)) << choices.join(", ").toStdString();
    // A machine with printers may preselect one of them, so these two values are checked only
    // where there are none.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // Nowhere else to print: the file is chosen, named for the report.
        EXPECT_EQ(preselected, kPrintToFile);
        EXPECT_EQ(suggested, QDir::home().filePath(kTitle + QStringLiteral(".pdf")));
    }
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_EQ(scratchFiles(), QStringList{QStringLiteral("summary.pdf")});
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(PrintReportTest, ACancelledDialogPrintsNothing) {
    dialog_.cancel();
    EXPECT_FALSE(printReport(report(), nullptr, kTitle));
    EXPECT_TRUE(scratchFiles().isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(PrintReportTest, AReportThatCannotBePrintedIsOfferedAsPdf) {
    const QString reason = QStringLiteral("The report could not be printed on LaserJet.");
    const QString offer = reason + QStringLiteral("\n\nSave the report as a PDF file instead?");
    struct Case {
        const char* what;
        MsgAnswer answer;
        // The name picked in the file dialog; no value means that dialog was cancelled.
        std::optional<QString> chosen;
        bool saved;
        const char* written;  // the file the scratch folder then holds
        bool diskFull = false;
    };
    // The extension is settled by the save and not by the user: "summary" gains .pdf, and
    // "Summary.PDF" becomes "Summary.pdf" with the rest of the name kept. The last two cases fail
    // after a name was chosen, one for lack of the folder and one through the failure hook.
    const Case cases[] = {
        {"declined", MsgAnswer::No, std::nullopt, false, nullptr},
        {"file dialog cancelled", MsgAnswer::Yes, std::nullopt, false, nullptr},
        {"saved, extension forced", MsgAnswer::Yes, scratch(QStringLiteral("summary")), true,
         "summary.pdf"},
        {"saved as named", MsgAnswer::Yes, scratch(QStringLiteral("Summary.PDF")), true,
         "Summary.pdf"},
        {"folder missing", MsgAnswer::Yes, scratch(QStringLiteral("gone/summary.pdf")), false,
         nullptr},
        {"disk full", MsgAnswer::Yes, scratch(QStringLiteral("summary.pdf")), false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files from the case before would otherwise be counted in this one's listing.
        for (const QString& f : scratchFiles())
            QFile::remove(scratch(f));
        ui_->prompts.clear();
        ui_->fileRequests.clear();
        // The answers are laid out before the call, one for the question and one for the file
        // dialog that a Yes leads to.
        ui_->answers = {c.answer};
        ui_->fileAnswers = {c.chosen};
        setSaveFailureHook([&](const QString&) { return c.diskFull; });
        EXPECT_EQ(saveReportAsPdf(report(), kTitle, reason), c.saved);
        // The hook refers to this round's case, so it is removed before the round ends.
        setSaveFailureHook({});
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts[0].text, offer);
        EXPECT_EQ(ui_->prompts[0].title, kTitle);
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
        // After a No the file dialog must not be opened at all.
        if (c.answer == MsgAnswer::No) {
            EXPECT_TRUE(ui_->fileRequests.empty());
        } else {
            ASSERT_EQ(ui_->fileRequests.size(), 1u);
            EXPECT_EQ(ui_->fileRequests[0].fileName, kTitle + QStringLiteral(".pdf"));
            EXPECT_TRUE(ui_->fileRequests[0].filter.contains(QStringLiteral("*.pdf")));
            EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);
        }
        if (c.written) {
            EXPECT_EQ(scratchFiles(), QStringList{QString::fromLatin1(c.written)});
            EXPECT_TRUE(isPdf(scratch(QString::fromLatin1(c.written))));
        } else {
            // A failed save must leave nothing behind, neither the PDF nor a part of it.
            EXPECT_TRUE(scratchFiles().isEmpty());
        }
        // A failed save says so, with the system's reason.
        const std::vector<QString> messages = ui_->messageTexts();
        // Cancelling the file dialog is no failure: nothing was chosen, so the offer stays the
        // only message. A chosen name that was not saved adds a second one.
        const bool failed = c.chosen && !c.saved;
        ASSERT_EQ(messages.size(), failed ? 2u : 1u);
        if (failed) {
            EXPECT_TRUE(
                messages[1].startsWith(QStringLiteral("The report could not be saved as %1:")
                                           .arg(QDir::toNativeSeparators(*c.chosen))))
                << messages[1].toStdString();
            // Only the full disk has its reason compared word for word; the missing folder is
            // checked just for the opening of the message.
            if (c.diskFull) {
                EXPECT_TRUE(messages[1].contains(QStringLiteral("No space left on device")))
                    << messages[1].toStdString();
            }
        }
    }
}

}  // namespace
