// The gains and losses calculator driven through its controls: opening an
// empty and a filled module, typed and refused entries, the row commands,
// OK, Cancel after Print and Preview, the printed report and a saved analysis.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "system/ui/InterfaceDataForm.h"
#include "system/ui/ModuleViewStandIn.h"

namespace {

// Follows an entry through the calculator: type() fills a grid cell and emits cellEdited, the form
// works out the rest of the row and the totals, and the tables of module kModule take the result
// before OK is pressed. OK, Cancel or the close box then settles whether it stays. Grid row 1 is
// the module input, so interface r stands in grid row r + 1. Snapshots taken before the form opens
// show whether the tables came through unchanged. Printers and previews are handlers the tests
// install, and an answer to a question must be queued in ui_ before the command that asks it.
constexpr int kModule = 2;

// Setting the text only fills the cell; the signal, emitted by hand, is what reports it to the
// form as a user's entry. SetActiveCell takes the column before the row, the other two calls the
// row before the column.
void type(InterfaceDataForm& w, int row, int col, const QString& text) {
    w.SS->SetActiveCell(col, row);
    w.SS->setCellText(row, col, text);
    emit w.SS->cellEdited(row, col);
}

// The six columns are description, gain in dB, gain in percent, multiplier, increment and signal
// level, all as displayed text.
QStringList gridRow(const InterfaceDataForm& w, int row) {
    QStringList out;
    for (int c = 1; c <= 6; ++c)
        out << w.SS->cellText(row, c);
    return out;
}

// A printer that writes every copy to a PDF file and keeps what it read back.
class PdfPrinter final : public ReportPrinter {
public:
    PdfPrinter(QString path, std::vector<RenderedPdf>& out) : path_(std::move(path)), out_(out) {}
    int copies() const override { return 1; }
    // Reports success even when rendering failed; the failure travels in the error field of the
    // stored result, so a test has to check that field before it trusts the text.
    bool printCopy(const ReportDocument& d) override {
        out_.push_back(renderAndReadPdf(d, path_, QStringLiteral("interface-report")));
        return true;
    }

private:
    QString path_;
    // Refers to a vector owned by the test, because the printer itself is handed over as a
    // unique_ptr and may be gone once the print command returns.
    std::vector<RenderedPdf>& out_;
};

class InterfaceDataFormTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        // Has to come before the assignments below, since it clears the analysis they fill.
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = kModule;
        analysis.system.SystemModuleTable.ModuleName[kModule] = QStringLiteral("Amplifier");
        // The output of the module before kModule is the input of kModule. Both values are 10, so
        // the units, V here and mV for kModule, tell the two apart in the form's boxes.
        analysis.system.SystemModuleTable.ModuleOutputValue[kModule - 1] = 10.0;
        analysis.system[kModule - 1].ModuleOutputValueFormat = QStringLiteral("#,##0.000");
        analysis.system.SystemModuleTable.ModuleOutputValue[kModule] = 10.0;
        analysis.system[kModule].ModuleOutputValueFormat = QStringLiteral("#,##0.000");
        analysis.system[kModule - 1].ModuleOutputUnits = QStringLiteral("V");
        analysis.system[kModule].ModuleOutputUnits = QStringLiteral("mV");
        session.AnalysisChanged = false;
    }
    // The handlers may refer to locals of the test that set them, so both are removed before the
    // next test can reach them.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    // Interfaces 1 to n stored as a 1 dB gain each, chained from 10.
    void storeInterfaces(int n) {
        double level = 10.0;
        for (int r = 1; r <= n; ++r) {
            analysis.notes.InterfaceDescription.at(kModule, r) =
                QStringLiteral("Stage %1").arg(r, 2, 10, QChar('0'));
            analysis.interfaces.InterfaceGainDb.at(kModule, r) = 1.0;
            analysis.interfaces.InterfaceGainDbFormat.at(kModule, r) = QStringLiteral("#,##0.0");
            // A gain in dB acts on the level by 10 ** (dB / 20). From 10, the first interface
            // gives 11.220 with an increment of 1.220, the second 12.589 with an increment of
            // 1.369.
            const double next = level * 1.1220184543019633;  // 10 ** 0.05
            analysis.interfaces.InterfaceFixedIncrement.at(kModule, r) = next - level;
            analysis.interfaces.InterfaceFixedIncrementFormat.at(kModule, r) =
                QStringLiteral("#,##0.000");
            level = next;
            analysis.interfaces.InterfaceSignalLevel.at(kModule, r) = level;
            analysis.interfaces.InterfaceSignalLevelFormat.at(kModule, r) =
                QStringLiteral("#,##0.000");
            // Stored already rounded to the three places of its format, while the level above is
            // chained with the full factor.
            analysis.interfaces.InterfaceMultiplier.at(kModule, r) = 1.122;
            analysis.interfaces.InterfaceMultiplierFormat.at(kModule, r) =
                QStringLiteral("#,##0.000");
        }
        analysis.interfaces.InterfaceCount[kModule] = qint16(n);
        // n gains of 1 dB add up to n dB. The percent total is not set here.
        analysis.interfaces.InterfaceTotalLossDb[kModule] = n;
    }
};

TEST_F(InterfaceDataFormTest, AnEmptyModuleOpensWithItsInputAndOkStoresNoInterface) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.windowTitle(), "Module Gains / Losses Analysis Calculator");
    EXPECT_EQ(gridRow(w, 1), QStringList({"Module Input", "-", "-", "-", "-", "10.000"}));
    // Rows 2 to 31 are the places for interfaces 1 to 30.
    for (int r = 2; r <= 31; ++r)
        EXPECT_EQ(gridRow(w, r).join(QString()), "") << r;
    EXPECT_EQ(w.SS->colHeaderText(2), "dB\r\nGain/Loss");
    EXPECT_EQ(w.NumberInterfacesBox->text(), "");
    EXPECT_EQ(w.InterfaceLoss_dBBox->text(), "");
    EXPECT_EQ(w.SignalInBox->text(), "10.000");
    EXPECT_EQ(w.SignalInUnitsBox->text(), "V");
    EXPECT_EQ(w.SignalOutBox->text(), "10.000");
    EXPECT_EQ(w.SignalOutUnitsBox->text(), "mV");
    // The entry is -1 from the form's construction, even though the window is never shown, and
    // goes back to 0 on exit.
    EXPECT_EQ(session.ListFormsOpen[0], -1);
    w.mnu_Exit_Click(0);
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[kModule], 10.0);
    EXPECT_EQ(session.ListFormsOpen[0], 0);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InterfaceDataFormTest, ATypedGainFillsTheRowAndOkStoresItWithTheOutput) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    type(w, 2, 1, QStringLiteral("Preamp"));
    // 6 dB is a factor of 10 ** 0.3 = 1.9953. On an input of 10 that gives an increment of 9.953,
    // a level of 19.953 and a gain of 99.53 percent.
    type(w, 2, 2, QStringLiteral("6.00"));
    EXPECT_EQ(gridRow(w, 2), QStringList({"Preamp", "6.00", "99.53", "1.9953", "9.953", "19.953"}));
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 1");
    // The total drops the decimals that the typed cell keeps: "6" beside "6.00".
    EXPECT_EQ(w.InterfaceLoss_dBBox->text(), "6");
    EXPECT_EQ(w.InterfaceLoss_PctBox->text(), "99.53");
    EXPECT_EQ(w.SignalOutBox->text(), "19.953");
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 1);  // every recount is written
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(session.UserEdited);
    w.mnu_Exit_Click(0);
    EXPECT_EQ(analysis.notes.InterfaceDescription.at(kModule, 1), "Preamp");
    // The table takes the figure as rounded for display, 99.53, and not the longer 99.526 that the
    // factor yields.
    EXPECT_EQ(analysis.interfaces.InterfaceGainPct.at(kModule, 1), 99.53);
    EXPECT_EQ(analysis.interfaces.InterfaceGainPctFormat.at(kModule, 1), "#,##0.00");
    EXPECT_EQ(analysis.interfaces.InterfaceTotalLossPct[kModule], 99.53);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[kModule], 19.953);
    EXPECT_EQ(analysis.system[kModule].ModuleOutputValueFormat, "#,##0.000");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InterfaceDataFormTest, BadEntriesEndInOneMessageWithTheOldTextBackAndNothingChanged) {
    storeInterfaces(1);
    // Taken before the form is built, so it also covers anything that merely opening the form
    // might change.
    const InterfaceSnapshot stored = TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule);
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    const QStringList before = gridRow(w, 2);
    // 1e400 is beyond the range of a double and is refused like letters. A loss of 100 percent
    // would leave no signal at all. A null message means that only the number of prompts is
    // checked, not the wording.
    const struct {
        int col;
        const char* text;
        const char* message;
    } cases[] = {
        {2, "ten", "ten\nis not a number.\nPlease Try Again."},
        {2, "1e400", "1e400\nis not a number.\nPlease Try Again."},
        {3, "-100", "Total loss of signal is equivalent to no measurement."},
        {4, "-2", nullptr},
    };
    // One form serves all the cases, so a trace left by one refusal would also upset the next
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui_->prompts.clear();
        type(w, 2, c.col, QString::fromLatin1(c.text));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        if (c.message) {
            EXPECT_EQ(ui_->prompts[0].text, c.message);
        }
        EXPECT_EQ(gridRow(w, 2), before);
        EXPECT_EQ(TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule), stored);
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_FALSE(session.UserEdited);
    }
    // Nothing accepted: Cancel asks nothing.
    ui_->prompts.clear();
    // Index 1 is Cancel. No answer is queued, since a form without accepted entries has nothing to
    // ask about.
    w.mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InterfaceDataFormTest, RowCommandsRecountAtOnce) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    type(w, 2, 3, QStringLiteral("10"));
    type(w, 3, 3, QStringLiteral("10"));
    type(w, 4, 3, QStringLiteral("10"));
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 3");
    // The arguments run column, row, column, row: columns 1 to 6 of row 3, the middle one of the
    // three gains.
    w.SS->SetSelection(1, 3, 6, 3);
    w.mnu_Edit_Action_Click(7);  // Delete Row
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 2");
    // Gains compound and do not add: two of 10 percent give 1.1 * 1.1 = 1.21, hence 21 and not 20.
    EXPECT_EQ(w.InterfaceLoss_PctBox->text(), "21");
    EXPECT_EQ(gridRow(w, 1)[0], "Module Input");
    w.SS->SetSelection(1, 3, 6, 3);
    w.mnu_Edit_Action_Click(0);  // Cut
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 1");
    // Pasting into row 5 leaves empty rows above it. The count of 2 that follows shows that filled
    // rows are counted, not the position of the last one.
    w.SS->SetActiveCell(1, 5);
    w.mnu_Edit_Action_Click(2);  // Paste: the increment reaches the level
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 2");
    EXPECT_EQ(w.SS->cellText(5, 6), "1.2");  // below a gap: its own increment
    // Only the multiplier and the increment of the pasted row are selected, yet clearing them is
    // enough for the row to stop counting as an interface.
    w.SS->SetSelection(4, 5, 5, 5);
    w.mnu_Edit_Action_Click(3);  // Delete
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 1");
    // Delete Row never takes the module input row.
    w.SS->SetSelection(1, 1, 6, 2);
    // The selection spans the input row and row 2. Row 2 goes, which brings the count to 0, and
    // the input row stays.
    w.mnu_Edit_Action_Click(7);
    EXPECT_EQ(gridRow(w, 1)[0], "Module Input");
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 0");
    // A paste that is no number is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    w.SS->SetActiveCell(2, 2);
    ui_->prompts.clear();
    w.mnu_Edit_Action_Click(2);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(w.SS->cellText(2, 2), "");
    // Earlier entries were accepted, so Cancel will ask whether to keep them. No discards them.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(InterfaceDataFormTest, TheDeleteKeyClearsCellsAndTheEditMenuFollowsTheGrid) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    w.show();
    ASSERT_TRUE(activate(&w));
    type(w, 2, 3, QStringLiteral("10"));
    type(w, 3, 3, QStringLiteral("10"));
    w.SS->setFocus();
    w.SS->SetActiveCell(1, 1);
    // Stands for opening the menu, which is when the items are enabled or disabled. It is called
    // again after each move of the cell or the focus, since the states would otherwise be out of
    // date.
    w.mnu_Edit_Click();
    EXPECT_TRUE(w.mnu_Edit_Action[3]->isEnabled());
    EXPECT_FALSE(w.mnu_Edit_Action[6]->isEnabled());  // no row above the module input
    EXPECT_FALSE(w.mnu_Edit_Action[7]->isEnabled());
    w.SS->SetActiveCell(4, 3);
    w.mnu_Edit_Click();
    EXPECT_TRUE(w.mnu_Edit_Action[6]->isEnabled());
    EXPECT_TRUE(w.mnu_Edit_Action[7]->isEnabled());
    // Outside an edit Del clears the selected cells and recounts.
    w.SS->SetSelection(4, 3, 5, 3);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent straight to the grid and handled before the call returns, so the checks can follow at
    // once.
    QApplication::sendEvent(w.SS, &del);
    EXPECT_EQ(w.SS->cellText(3, 4), "");
    EXPECT_EQ(w.SS->cellText(3, 6), "");
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 1");
    // Away from the grid nothing of the Edit menu applies.
    w.SignalOutBox->setFocus();
    w.mnu_Edit_Click();
    // The array may hold null entries, so each one is tested before use.
    for (QAction* a : w.mnu_Edit_Action)
        if (a) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    // The two typed gains count as changes, so Cancel asks and needs this answer.
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
}

TEST_F(InterfaceDataFormTest, CancelAfterPrintAndPreviewPutsTheTablesBack) {
    storeInterfaces(2);
    session.AnalysisChanged = false;
    const InterfaceSnapshot stored = TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule);
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    // Row 4 is the first free one below the two stored interfaces, so this adds a third.
    type(w, 4, 2, QStringLiteral("-3"));
    QStringList docs;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    w.mnu_Print_Option_Click(0);
    ASSERT_EQ(docs.size(), 3);  // one document per copy
    EXPECT_EQ(session.ReportKind, ReportKinds::Interface);
    // The third interface is already in the tables at this point. Answering No must therefore put
    // the old contents back, not just leave out a final write.
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 3);
    QString previewed;
    // The text is copied out inside the handler, as the document is only lent to it for the call.
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    w.mnu_Print_Option_Click(1);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Stage 02")));
    ui_->answers.push_back(MsgAnswer::No);
    w.mnu_Exit_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Do you want to retain gain/loss changes?");
    EXPECT_EQ(ui_->prompts[0].title, "Changes Made");
    EXPECT_EQ(TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule), stored);
    // The flag also returns to its value from before the form opened, so a cancelled session does
    // not leave the analysis marked as changed.
    EXPECT_FALSE(session.AnalysisChanged);
}

// The grid shows the tables rounded: with nothing entered, OK, a print and a
// command that changes no cell keep the tables exactly as they were.
TEST_F(InterfaceDataFormTest, NothingEnteredLeavesTheTablesAsTheyWere) {
    storeInterfaces(2);
    // Shown as 1.23 with two decimals. Writing the grid back would store 1.23 and lose the
    // remaining digits, which the snapshot would reveal.
    analysis.interfaces.InterfaceGainDb.at(kModule, 1) = 1.23456;
    analysis.interfaces.InterfaceGainDbFormat.at(kModule, 1) = QStringLiteral("#,##0.00");
    // An interface without a level, and totals the rows do not give.
    analysis.interfaces.InterfaceSignalLevel.at(kModule, 2) = 0.0;
    // Two rows of about 1 dB each cannot total 11, so any recount written to the tables would
    // differ from the snapshot.
    analysis.interfaces.InterfaceTotalLossDb[kModule] = 11.0;
    analysis.interfaces.InterfaceTotalLossPct[kModule] = -1.5;
    session.AnalysisChanged = false;
    const InterfaceSnapshot stored = TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule);
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    ASSERT_EQ(w.SS->cellText(2, 2), "1.23");
    // A refused entry and a delete of empty cells.
    type(w, 2, 2, QStringLiteral("ten"));
    // Rows 20 and 21 are empty, so this delete runs without changing a cell and must not set off a
    // recount.
    w.SS->SetSelection(1, 20, 6, 21);
    w.mnu_Edit_Action_Click(3);
    QString previewed;
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    w.mnu_Print_Option_Click(1);
    EXPECT_FALSE(previewed.isEmpty());
    EXPECT_EQ(TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule), stored);
    w.mnu_Exit_Click(0);
    EXPECT_EQ(TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule), stored);
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(InterfaceDataFormTest, AModuleWithAnOutputEquationKeepsItsOutputValue) {
    // A module with equation text gets its output from the equation, so the calculator must leave
    // ModuleOutputValue alone when it prints and on OK.
    analysis.system[kModule].ModuleEquationRtf = QStringLiteral("Y = X * 2");
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    type(w, 2, 2, QStringLiteral("6"));
    // A null printer stands for a print dialog the user cancelled. The typed interface has to stay
    // in the tables all the same.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });  // cancelled
    w.mnu_Print_Option_Click(0);
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 1);
    QStringList docs;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(1, docs); });
    w.mnu_Print_Option_Click(0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[kModule], 10.0);
    w.mnu_Exit_Click(0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[kModule], 10.0);
    // The decimals of the entry set the rounding: "6" gives a level of 20, where "6.00" on the
    // same input gives 19.953. The interface level and the output box follow the gain although the
    // module's own output stays at 10.
    EXPECT_EQ(analysis.interfaces.InterfaceSignalLevel.at(kModule, 1), 20.0);
    EXPECT_EQ(w.SignalOutBox->text(), "20.000");
}

TEST_F(InterfaceDataFormTest, ThirtyInterfacesPrintEachRowOnceAndContinueOnPageTwo) {
    storeInterfaces(30);
    // Descriptions of three lines, as a file may hold them, fill more than a page.
    for (int r = 1; r <= 30; ++r)
        analysis.notes.InterfaceDescription.at(kModule, r) +=
            QStringLiteral("\nwith a second line\nand a third");
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.NumberInterfacesBox->text(), " 30");
    // Interface 30 falls in grid row 31, the last one in use.
    EXPECT_TRUE(w.SS->cellText(31, 1).startsWith(QStringLiteral("Stage 30")));
    std::vector<RenderedPdf> pdfs;
    const QString path = scratch(QStringLiteral("interface.pdf"));
    setReportPrinterHandler([&] { return std::make_unique<PdfPrinter>(path, pdfs); });
    w.mnu_Print_Option_Click(0);
    ASSERT_EQ(pdfs.size(), 1u);
    ASSERT_EQ(pdfs[0].error, "");
    const QString& text = pdfs[0].text;
    for (int r = 1; r <= 30; ++r) {
        // The two-digit numbers keep the names distinct. "Stage 1" would also be found in "Stage
        // 10" to "Stage 19", and a count of exactly one would fail.
        const QString name = QStringLiteral("Stage %1").arg(r, 2, 10, QChar('0'));
        EXPECT_EQ(text.count(name), 1) << name.toStdString();
    }
    // The text read back marks the page breaks with form feeds, so each piece is the text of one
    // page.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Interface Gains/Losses (cont.):")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Interface Gains/Losses (cont.):")));
    // Nothing was entered, so Cancel closes without a question and no answer is queued.
    w.mnu_Exit_Click(1);
}

TEST_F(InterfaceDataFormTest, StoredInterfacesSurviveASavedAndReopenedAnalysis) {
    analysis.system.ModuleCount = 2;
    analysis.system.ModuleShown[kModule] = -1;
    {
        // The inner block destroys the form before the analysis under it is reset and read again.
        InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
        type(w, 2, 1, QStringLiteral("Attenuator"));
        type(w, 2, 3, QStringLiteral("-50"));
        type(w, 3, 4, QStringLiteral("1.25"));
        w.mnu_Exit_Click(0);
    }
    const InterfaceSnapshot stored = TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule);
    ASSERT_EQ(stored.count, 2);
    const QString path = scratch(QStringLiteral("gains.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    // Emptied between writing and reading, and checked to be empty, so that what is compared
    // afterwards can only come from the file.
    ResetAnalysis(analysis, session, settings);
    ASSERT_EQ(analysis.interfaces.InterfaceCount[kModule], 0);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    const InterfaceSnapshot read = TakeInterfaceSnapshot(InterfaceTables::of(analysis), kModule);
    EXPECT_EQ(read.rows, stored.rows);
    EXPECT_EQ(read.count, 2);
    // The form opens the module that CurrentModule names, so it is set again after the reset and
    // the read.
    session.CurrentModule = kModule;
    InterfaceDataForm again(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    // A loss of 50 percent is a factor of 0.5, or about -6 dB, and takes the input of 10 down by 5
    // to 5. The next row multiplies that by 1.25 to give 6.25.
    EXPECT_EQ(gridRow(again, 2), QStringList({"Attenuator", "-6", "-50", "0.50", "-5.0", "5.000"}));
    EXPECT_EQ(again.SS->cellText(3, 6), "6.250");
}

TEST_F(InterfaceDataFormTest, TheStandInOpensTheCalculatorForItsModule) {
    ModuleViewStandIn form(analysis, Screen::SystemModules, kModule);
    // Must exist before the window is opened: the call below returns only after the modal window
    // has closed, so the entries have to be made from inside this callback.
    ModalWindowDriver<InterfaceDataForm> driver([](InterfaceDataForm* w) {
        EXPECT_EQ(w->loadedModule(), kModule);
        // An increment of 2.5 on 10 gives 12.5, a factor of 1.25. That is about 1.94 dB, which is
        // stored rounded as 2.
        type(*w, 2, 5, QStringLiteral("2.5"));
        w->tb_ButtonClick(QStringLiteral("OK"));
    });
    ShowInterfaceDataForm(groups_, servicesOver(groups_), &form);
    // Proves that the callback ran. Otherwise the expectations inside it would be skipped without
    // notice.
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 1);
    EXPECT_EQ(analysis.interfaces.InterfaceGainDb.at(kModule, 1), 2.0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[kModule], 12.5);
}

TEST_F(InterfaceDataFormTest, TheCloseBoxRunsCancelAndItsQuestionCanKeepTheWindow) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    w.show();
    type(w, 2, 2, QStringLiteral("3"));
    // Each close that finds changes asks once and uses one queued answer. Cancel refuses the
    // close, so the window stays visible with its entries.
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.closeCancelled());
    ui_->answers.push_back(MsgAnswer::Yes);  // Yes keeps the changes, as OK
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(analysis.interfaces.InterfaceCount[kModule], 1);
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(InterfaceDataFormTest, TheWindowWithThirtyInterfacesShowsWhole) {
    storeInterfaces(30);
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups_), servicesOver(groups_));
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("interface-data-form.png"));
    EXPECT_FALSE(w.SS->horizontalScrollBar()->isVisible());
    // Only the first line of a two-line heading is measured, such as "dB" of "dB\r\nGain/Loss".
    for (int c = 1; c <= 6; ++c)
        EXPECT_GE(w.SS->ColWidth(c),
                  w.SS->fontMetrics().horizontalAdvance(
                      w.SS->colHeaderText(c).section(QStringLiteral("\r\n"), 0, 0)))
            << c;
    // The report's preview, as the Print menu shows it.
    ModalWindowDriver<PrintSS> preview([](PrintSS* p) {
        QApplication::processEvents();
        const QImage page = p->grab().toImage();
        expectShowsWindow(*p, page);
        saveScreenshot(page, QStringLiteral("interface-report-preview.png"));
        p->mnu_Exit_Click();
    });
    w.mnu_Print_Option_Click(1);
    EXPECT_EQ(preview.seen, 1);
    w.mnu_Exit_Click(1);
}

}  // namespace
