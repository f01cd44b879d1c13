// The import screen's Import Data and File commands as a user drives them:
// sampled values into the data entry worksheet that opened it, items and
// units through the screen with Cancel Import, the units editor's list after
// an import, and import profiles opened and saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "DataImportFixture.h"
#include "data/ImportProfile.h"
#include "data/ImportTableModel.h"
#include "data/ui/DataImport.h"
#include "data/ui/DataImportWindow.h"
#include "data/ui/UnitsRevision.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/BrowserDatabases.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WithoutPrivileges.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

namespace {

// Grid rows count from 1, so entry 0 of the result is row 1. A blank cell still gives an empty
// entry, and the list has exactly as many entries as rows asked for, which lets a test compare it
// with a fixed list.
QStringList column(const SpreadGrid* grid, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << grid->cellText(r, col);
    return out;
}

// The message boxes shown, without the file dialogs.
std::vector<RecordedPrompt> messages(const ScriptedUiServices& ui) {
    // The prompts are copied, so a result already taken stays valid when a test clears
    // ui_->prompts for its next step.
    std::vector<RecordedPrompt> out;
    for (const RecordedPrompt& p : ui.prompts) {
        if (p.kind == RecordedPrompt::Kind::Message)
            out.push_back(p);
    }
    return out;
}

// A path that cannot be opened gives an empty array, the same as an empty file; callers that need
// the difference must check it themselves.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh object of this class, so layout_ is "Data" again and screen_ is empty at
// its start, whatever the test before did.
class DataImportRunTest : public DataImportScreenTest {
protected:
    // Assigns the source field to the cross-reference row of the target.
    static void assign(Data_Import& w, const QString& target, const QString& field) {
        // The row is looked up by the target's name in column 1 and the source field goes into
        // column 2 as plain text. Nothing here checks that the source has such a field, which the
        // refused import with "READING" relies on.
        for (int r = 1; r <= w.ss_FieldsXref->MaxRows(); ++r) {
            if (w.ss_FieldsXref->cellText(r, 1) == target) {
                w.ss_FieldsXref->setCellText(r, 2, field);
                return;
            }
        }
        // This failure does not end the test: it runs on with the field unassigned, so later
        // expectations may fail as a consequence.
        ADD_FAILURE() << "no target " << target.toStdString();
    }
};

// Ten records; B's last three are blank.
QByteArray sampleSource(int records = 10) {
    QByteArray out = "A\tB\tC\tD\tE\r\n";
    for (int i = 1; i <= records; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The digits are joined, not added: record 3 is 3, 13, 23, 33, 43, and record 10 is 10,
        // blank, 210, 310, 410. Every value thus shows which column and record it came from.
        out += n + "\t" + (i <= 7 ? "1" + n : "") + "\t2" + n + "\t3" + n + "\t4" + n + "\r\n";
    }
    return out;
}

TEST_F(DataImportRunTest, SampledValuesFillTheWorksheetColumnsOfItsLayout) {
    const QString source = file(QStringLiteral("samples.txt"), sampleSource());
    // One import into a new worksheet: the layout, the fields assigned as target and source, and
    // what must be found afterwards. When pressed is false, activeColumn is not compared with the
    // grid.
    struct Case {
        const char* layout;
        QList<QPair<QString, QString>> assigned;
        QStringList columns[4];  // the worksheet's columns 1 to 4 afterwards
        bool pressed;
        const char* status;
        int activeColumn;
    };
    const QStringList a = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const QStringList b = {"11", "12", "13", "14", "15", "16", "17", "", "", ""};
    const QStringList c = {"21", "22", "23", "24", "25", "26", "27", "28", "29", "210"};
    const QStringList d = {"31", "32", "33", "34", "35", "36", "37", "38", "39", "310"};
    // Ten empty strings, not an empty list, because column() returns an entry for each of the ten
    // rows.
    const QStringList none(10);
    const Case cases[] = {
        {"Data",
         {{"Deviation from Nominal", "C"}},
         {none, c, none, none},
         true,
         "  10 sampled values have been imported.",
         2},
        // Both assigned: the one further left only, and the user is told.
        {"Data",
         {{"Measured Value", "E"}, {"Deviation from Nominal", "B"}},
         {none, b, none, none},
         true,
         "  7 sampled values have been imported.",
         2},
        {"Mixed",
         {{"Measured Value", "A"}},
         {a, none, none, none},
         true,
         "  10 sampled values have been imported.",
         1},
        {"Data", {}, {none, none, none, none}, false, "  0 sampled values have been imported.", 0},
        // The target's row picks the source column, whatever is assigned.
        {"Cells",
         {{"Sampled Value", "E"}},
         {a, b, c, none},
         true,
         "  10 sampled values have been imported.",
         1},
        {"Means",
         {{"Mean Value", "C"}, {"Sample Size", "A"}},
         {c, none, none, a},
         true,
         "  10 sampled values have been imported.",
         1},
        {"Means", {}, {a, b, c, d}, true, "  10 sampled values have been imported.", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        // A worksheet for each case keeps the values and the active cell of one layout out of the
        // next.
        DataEntryTemplate worksheet(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
        worksheet.Form_Load();
        auto* grid = worksheet.findChild<SpreadGrid*>(QStringLiteral("SS"));
        auto* recompute = worksheet.findChild<QPushButton*>(QStringLiteral("cmd_ssChange"));
        ASSERT_TRUE(grid && recompute);
        // Row 15 lies below the ten records of the source, so writing the new values cannot blank
        // it; it comes out empty when the import clears the sheet. That is expected even of the
        // case that imports nothing.
        grid->setCellText(15, 3, QStringLiteral("old"));
        int presses = 0;
        QObject::connect(recompute, &QPushButton::clicked, [&] { ++presses; });
        // The layout has to be set before open(), which passes it to the new screen's parts.
        layout_ = QLatin1String(k.layout);
        Data_Import& w = open(Screen::DataEntryTemplate, true, &worksheet);
        connectText(w, source);
        for (const auto& [target, field] : k.assigned)
            assign(w, target, field);
        // Drops whatever connecting may have recorded, so the count further down is that of the
        // import alone.
        ui_->prompts.clear();
        w.cmd_Import_Click();
        EXPECT_EQ(grid->cellText(15, 3), QString());  // cleared first
        // The import must press the worksheet's button once for the whole column, not once per
        // value, and must leave it alone when nothing was assigned.
        EXPECT_EQ(presses, k.pressed ? 1 : 0);
        if (k.pressed) {
            EXPECT_EQ(grid->ActiveCol(), k.activeColumn);
            EXPECT_EQ(grid->ActiveRow(), 1);
        }
        // The expected texts begin with two blanks, which are part of the comparison.
        EXPECT_EQ(w.statusText(), QLatin1String(k.status));
        // The worksheet derives the counterpart of the active column itself.
        const int derived = !k.pressed ? 0 : k.activeColumn == 1 ? 2 : 1;
        // The derived column is left out of the comparison. With column 1 active, as in "Means",
        // column 2 is skipped although the table lists values for it; with column 2 active, column
        // 1 is skipped. When the button was not pressed, derived is 0 and all four columns are
        // compared.
        for (int col = 1; col <= 4; ++col) {
            if (col != derived) {
                EXPECT_EQ(column(grid, col, 10), k.columns[col - 1]) << col;
            }
        }
        // Two assigned fields are a conflict under "Data" alone: the "Means" case also assigns
        // two, and both are taken without a message.
        const bool told = k.assigned.size() == 2 && QLatin1String(k.layout) == "Data";
        ASSERT_EQ(ui_->prompts.size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(ui_->prompts[0].text,
                      QStringLiteral("The \"Data\" layout takes one column of values: \"B\" was "
                                     "imported, and \"E\", also assigned, was left out."));
        }
        // screen_ is a member and would outlive this round's worksheet, which it was given as its
        // opener, so it has to go first.
        screen_.reset();
    }

    // A source of one record checks the singular wording of the status line, after the cases above
    // checked the plural.
    DataEntryTemplate worksheet(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
    worksheet.Form_Load();
    layout_ = QStringLiteral("Data");
    Data_Import& w = open(Screen::DataEntryTemplate, true, &worksheet);
    connectText(w, file(QStringLiteral("one.txt"), sampleSource(1)));
    assign(w, QStringLiteral("Measured Value"), QStringLiteral("A"));
    w.opt_ImportRange[1]->setChecked(true);  // plays no part here
    w.cmd_Import_Click();
    EXPECT_EQ(w.statusText(), QStringLiteral("  One sampled value has been imported."));
    screen_.reset();  // before the worksheet that holds it
}

// Cancel Import stops after the current row; the screen stays open meanwhile.
TEST_F(DataImportRunTest, CancelImportStopsAfterTheRowAndTheScreenDoesNotClose) {
    // The source holds four good rows, so an import that ignored the cancel would report four
    // items instead of one.
    Data_Import& w = open(Screen::ItemDataUpdate);
    connectText(w, file(QStringLiteral("items.txt"), "Maker\tModel\nHP\t1\nHP\t2\nHP\t3\nHP\t4\n"));
    assign(w, QStringLiteral("Manufacturer"), QStringLiteral("Maker"));
    assign(w, QStringLiteral("Model Number"), QStringLiteral("Model"));
    // isVisible() is true only when a widget's parents are shown as well, so the page is selected
    // and the window shown before the visibility checks.
    w.tab_Import->setCurrentIndex(1);
    w.show();
    bool importingShown = false, stayed = false;
    // The import call below does not return until it is over, so this runs from inside it, when
    // the import lets events through. The timer must therefore be set first. The flags it fills
    // are checked afterwards, which also shows that it ran at all.
    QTimer::singleShot(0, &w, [&] {
        importingShown = w.importing() && w.cmd_Cancel->isVisible() && w.pb_Import->isVisible() &&
                         !w.opt_ImportRange[0]->isVisible() && !w.chk_Overwrite->isVisible();
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, QStringLiteral("data-import-importing.png"));
        // Both ways out are tried while the import runs, the window's own close and the Exit
        // command, and neither may end the screen.
        w.close();
        w.mnu_Exit_Click(0);
        stayed = w.isVisible() && w.result() == 0;
        // The cancel comes last, because the checks before it need an import still under way.
        w.cmd_Cancel->click();
    });
    w.cmd_Import_Click();
    EXPECT_TRUE(importingShown);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Import Cancelled"));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Status"));
    EXPECT_EQ(w.statusText(), QStringLiteral("  One item has been imported."));
    // After the import the controls change back: Cancel is hidden and the options it had replaced
    // are visible again.
    EXPECT_FALSE(w.cmd_Cancel->isVisible());
    EXPECT_TRUE(w.chk_Overwrite->isVisible());
    // This total includes the item written before the cancel. The refused second import below must
    // leave the same total.
    EXPECT_EQ(fixtureRows(instruments_, "SELECT count(*) FROM Instruments")[0][0].toInt(), 4);

    // Import Selected without a selection says so and imports nothing.
    ui_->prompts.clear();
    w.opt_ImportRange[1]->setChecked(true);
    w.cmd_Import_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Data Import"));
    EXPECT_EQ(fixtureRows(instruments_, "SELECT count(*) FROM Instruments")[0][0].toInt(), 4);
}

TEST_F(DataImportRunTest, TheParametersOfTheCurrentItemComeInThroughTheScreen) {
    // The file has no column for the item, so its index and manufacturer have to come from the
    // session. They are set before the screen opens.
    session.TransferItem.ItemIndex = 3;
    session.TransferItem.Manufacturer = QStringLiteral("Keysight");
    session.TransferItem.ModelNumber = QStringLiteral("34401A");
    Data_Import& w = open(Screen::ParameterDataUpdate);
    connectText(w, file(QStringLiteral("p.txt"), "Name\tUpper\nDCV\t0.5\nACV\t1\n"));
    assign(w, QStringLiteral("Parameter Name"), QStringLiteral("Name"));
    assign(w, QStringLiteral("Upper Fixed"), QStringLiteral("Upper"));
    // Pins the place of a target in the list; assign() would not notice a moved row because it
    // searches by name.
    EXPECT_EQ(w.ss_FieldsXref->cellText(17, 1), QStringLiteral("Lower Fixed"));
    w.cmd_Import_Click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.statusText(), QStringLiteral("  2 parameters have been imported."));
    // The query takes every parameter of item 3, so a leftover or doubled row would fail it too.
    // ORDER BY puts ACV first although the file begins with DCV. "Upper Fixed" on the screen is
    // stored in the column Upper Fixed Offset.
    EXPECT_EQ(fixtureRows(instruments_,
                          "SELECT [Parameter Name], [Upper Fixed Offset], Manufacturer FROM "
                          "Parameters WHERE [Item Index] = 3 ORDER BY 1"),
              (QList<QVariantList>{{"ACV", 1.0, "Keysight"}, {"DCV", 0.5, "Keysight"}}));
}

TEST_F(DataImportRunTest, AfterAUnitsImportTheEditorListsTheNewArea) {
    UnitsRevision editor(UnitsRevision::partsOf(groups_), servicesOver(groups_));
    ASSERT_TRUE(editor.Form_Load());
    auto* areas = editor.findChild<QListWidget*>(QStringLiteral("List0"));
    // The area must be missing beforehand, or finding it after the import would prove nothing.
    ASSERT_TRUE(areas->findItems(QStringLiteral("Pressure"), Qt::MatchExactly).isEmpty());
    // Three units, of which two are imported: Pa and kPa belong to the new area, written once with
    // a capital and once without, while Electrical/mV brings up the overwrite question and is
    // declined.
    const QString source = file(QStringLiteral("units.txt"),
                                "Area\tUnit\tRatio\nPressure\tPa\t1\npressure\tkPa\t1000\n"
                                "Electrical\tmV\t0.001\n");
    QList<RecordedPrompt> asked;
    // The driver has to be in place before the menu action is triggered, because the screen that
    // opens is modal and the test gets to work on it only through this function.
    ModalWindowDriver<Data_Import> driver([&](Data_Import* w) {
        connectText(*w, source);
        assign(*w, QStringLiteral("Measurement Area"), QStringLiteral("Area"));
        assign(*w, QStringLiteral("Units"), QStringLiteral("Unit"));
        assign(*w, QStringLiteral("Multipliers"), QStringLiteral("Ratio"));
        ui_->answers = {MsgAnswer::No};
        // Runs while the overwrite question is open, so the picture shows the screen in the middle
        // of an import.
        ui_->duringMessage = [&] {
            const QImage shot = w->grab().toImage();
            expectShowsWindow(*w, shot);
            EXPECT_FALSE(w->ss_FieldsXref->horizontalScrollBar()->isVisible());
            saveScreenshot(shot, QStringLiteral("data-import-overwrite-unit.png"));
        };
        w->tab_Import->setCurrentIndex(1);
        w->cmd_Import_Click();
        // The function above holds a pointer to this screen, which is about to close, so it is
        // removed before another message could call it.
        ui_->duringMessage = {};
        EXPECT_EQ(w->statusText(), QStringLiteral("  2 units have been imported."));
        // The flag is still set here because the editor goes on only after this screen has closed.
        EXPECT_TRUE(session.UnitsImportFlag);
        // Without this the modal screen would stay open and the trigger below would not return.
        w->mnu_Exit_Click(0);
    });
    editor.findChild<QAction*>(QStringLiteral("mnu_Import"))->trigger();
    EXPECT_EQ(driver.seen, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Overwrite Unit?"));
    EXPECT_FALSE(session.UnitsImportFlag);  // taken by the editor
    // The editor was loaded before the import, so the entry appears only if it refreshed its list.
    // The two spellings of the area must yield one entry named exactly "Pressure".
    EXPECT_EQ(areas->findItems(QStringLiteral("Pressure"), Qt::MatchExactly).size(), 1);
}

// The questions as the real message boxes show them, in front of the screen.
TEST_F(DataImportRunTest, TheQuestionsFitOnTheScreen) {
    Data_Import& w = open(Screen::UpdateMeasurementUnits);
    w.show();
    const QString texts[] = {
        QStringLiteral("A unit with the same name and measurement area  as Electrical/mV already "
                       "exists in the database.\r\nDo you want to overwrite it?\r\n\r\nIf so, the "
                       "existing unit will be replaced.  If not, the action will be cancelled."),
        QStringLiteral("A units name and measurement area are needed to import the unit in "
                       "record 12.\r\nIf you want to continue the import with this record "
                       "excluded, press OK.\r\n\r\nPress Cancel to stop the import.")};
    int i = 0;
    for (const QString& text : texts) {
        // The boxes are built here with the wording of the long questions instead of being raised
        // by an import, since the scripted services answer messages without showing a real box.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Missing Fields"), text,
                        QMessageBox::Ok | QMessageBox::Cancel, &w);
        // show() instead of exec() keeps the test from waiting for an answer; processing the
        // events lets the box take its final size before it is measured.
        box.show();
        QApplication::processEvents();
        EXPECT_LE(box.frameGeometry().width(), 1280);
        const QImage shot = box.grab().toImage();
        expectShowsWindow(box, shot);
        saveScreenshot(shot, QStringLiteral("data-import-question-%1.png").arg(++i));
    }
}

// --- profiles ----------------------------------------------------------------

TEST_F(DataImportRunTest, AnOpenedProfileSelectsItsTypeConnectsAndSavesBackInPlace) {
    const QString workbook = fixturePath("/import/workbook.xls");
    // In this format a text without quotes follows a line with its length: 4 for Book, 10 for
    // "Excel 8.0;", 6 for Sheet1. The workbook's path differs between machines, so its length is
    // computed. The 2 near the end is the number of assigned fields after it, X and Y; anyone
    // editing a text must change its length too.
    const QByteArray profile =
        "\"ZVK Data Import Profile\",1.2\r\n4\r\nBook\r\n\"Microsoft Excel 97 or 2000\"\r\n"
        "10\r\nExcel 8.0;\r\n" +
        QByteArray::number(workbook.size()) + "\r\n" + workbook.toUtf8() +
        "\r\n6\r\nSheet1\r\n\"\"\r\n\"\"\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n"
        "#FALSE#\r\n0\r\n2\r\n\"X\"\r\n\"Y\"\r\n";
    const QString path = file(QStringLiteral("book.imp"), profile);
    Data_Import& w = open(Screen::ItemDataUpdate);
    // The answer is queued before the command, because the file dialog is asked for and answered
    // within the call.
    ui_->fileAnswers = {path};
    // The File commands go by index: 0 starts a new profile, 1 opens, 3 saves and 4 saves under a
    // new name.
    w.mnu_File_Action_Click(1);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, QStringLiteral("Open Import Profile"));
    EXPECT_EQ(w.ProfilePath(), path);
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("Microsoft Excel 97 or 2000"));
    EXPECT_EQ(w.txt_ProfileName->text(), QStringLiteral("Book"));
    EXPECT_EQ(w.txt_DataSource->text(), QStringLiteral("Sheet1"));
    EXPECT_EQ(w.ss_FieldsXref->cellText(1, 2), QStringLiteral("X"));
    // The profile lists two fields, so the third row must stay unassigned.
    EXPECT_EQ(w.ss_FieldsXref->cellText(3, 2), QString());
    EXPECT_EQ(w.dataModel()->rowCount(), 5);  // connected

    w.txt_ProfileName->setText(QStringLiteral("Book 2"));
    w.mnu_File_Action_Click(3);  // Save: no dialog after Open
    EXPECT_EQ(ui_->fileRequests.size(), 1u);
    // The file is read back without the screen, so the check covers what was written and not what
    // the screen still holds.
    const ImportProfileRead back = readImportProfile(bytesOf(path));
    ASSERT_EQ(back.outcome, ImportProfileRead::Outcome::Read);
    EXPECT_EQ(back.profile.name, QStringLiteral("Book 2"));
    EXPECT_EQ(back.profile.dataType, QStringLiteral("Microsoft Excel 97 or 2000"));

    // A new profile empties the screen; Save then asks for a file.
    w.mnu_File_Action_Click(0);
    EXPECT_EQ(w.ProfilePath(), QString());
    EXPECT_EQ(w.cbo_DataType->currentIndex(), -1);
    EXPECT_EQ(w.txt_SourceFile->text(), QString());
    EXPECT_EQ(w.ss_FieldsXref->cellText(1, 2), QString());
    // A new profile clears the assigned fields in column 2 but must keep the targets in column 1.
    EXPECT_EQ(w.ss_FieldsXref->cellText(1, 1), QStringLiteral("Manufacturer"));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
    w.mnu_File_Action_Click(3);
    // No answer was scripted for this second dialog, so Save ends without a file and abortFlag()
    // has to report it.
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[1].title, QStringLiteral("Save Profile As"));
    EXPECT_EQ(ui_->fileRequests[1].fileName, QStringLiteral("*.imp"));
    EXPECT_TRUE(w.abortFlag());
}

TEST_F(DataImportRunTest, ForeignShortAndOlderProfilesAreReadAsFarAsTheyGo) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    w.txt_ProfileName->setText(QStringLiteral("Mine"));
    ui_->fileAnswers = {file(QStringLiteral("x.imp"), "\"Something else\",1\r\n")};
    w.mnu_File_Action_Click(1);
    std::vector<RecordedPrompt> told = messages(*ui_);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, QStringLiteral("Not a valid Import Profile."));
    EXPECT_EQ(told[0].title, QStringLiteral("Invalid File"));
    // A file refused as foreign must leave what the user had typed untouched.
    EXPECT_EQ(w.txt_ProfileName->text(), QStringLiteral("Mine"));

    ui_->prompts.clear();
    // The good profile is cut just before its first "#TRUE#", so the values ahead of that flag are
    // present and everything from it on is missing.
    QByteArray whole = bytesOf(fixturePath("/import/comma-text.imp"));
    ui_->fileAnswers = {file(QStringLiteral("short.imp"), whole.left(whole.indexOf("#TRUE#")))};
    w.mnu_File_Action_Click(1);
    told = messages(*ui_);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Incomplete Profile"));
    // Unlike the foreign file, a short one does reach the screen: what precedes the cut replaces
    // the name "Mine".
    EXPECT_EQ(w.txt_ProfileName->text(), QStringLiteral("Daily meter"));
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("Text"));
    EXPECT_EQ(w.txt_SourceFile->text(), QStringLiteral("/data/meters 2026.csv"));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);  // not connected

    ui_->prompts.clear();
    // The same screen opens this profile after the short one, so the type also has to change from
    // Text to ODBC.
    ui_->fileAnswers = {fixturePath("/import/odbc-v11.imp")};
    w.mnu_File_Action_Click(1);
    EXPECT_EQ(w.txt_UserName->text(), QStringLiteral("meter"));
    EXPECT_EQ(w.txt_Password->text(), QStringLiteral("secret"));
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("ODBC"));
}

// A profile naming a data source this user does not have connects to none:
// it took the list's first one before and captured its rows.
TEST_F(DataImportRunTest, AProfilesDataSourceThatIsNotSetUpConnectsNothing) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    // The list is filled by hand so that the result does not depend on the data sources of the
    // machine. Neither entry is the one the profile names, and the first is selected so that a
    // selection left standing would show.
    w.cbo_DSN->clear();
    w.cbo_DSN->addItems({QStringLiteral("Lab"), QStringLiteral("Stores")});
    w.cbo_DSN->setCurrentIndex(0);
    ui_->prompts.clear();
    ui_->fileAnswers = {fixturePath("/import/odbc-v11.imp")};
    w.mnu_File_Action_Click(1);
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("ODBC"));
    // The earlier choice must be undone, not kept: with "Lab" still selected, a later Connect
    // would go to the wrong source.
    EXPECT_EQ(w.cbo_DSN->currentIndex(), -1);
    EXPECT_FALSE(w.Lbl_ConnectString->text().contains(QStringLiteral("Lab")));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
    const std::vector<RecordedPrompt> told = ui_->messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Data Source Not Found"));
    EXPECT_EQ(told[0].text,
              QStringLiteral("The data source Parts DSN of the import profile is not set up for "
                             "this user.  Nothing has been connected; choose a data source or "
                             "set this one up."));
}

TEST_F(DataImportRunTest, SaveNeverWritesOverAFileThatWasNoProfile) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    const QString mine = file(QStringLiteral("mine.imp"), QByteArray());
    w.txt_ProfileName->setText(QStringLiteral("Mine"));
    ui_->fileAnswers = {mine};
    w.mnu_File_Action_Click(4);  // Save As
    // The rest of the test depends on this path being the open profile, so it stops here if Save
    // As did not take.
    ASSERT_EQ(w.ProfilePath(), mine);
    QByteArray whole = bytesOf(fixturePath("/import/comma-text.imp"));
    // The quoted word is six characters long and the two after it are skipped as well, so the cut
    // falls at the start of the next line. The bad count then stands there behind an otherwise
    // good beginning.
    const int afterType = int(whole.indexOf("\"Text\"")) + 8;
    // A foreign file, one with a count out of range and one that cannot be read.
    const QString unreadable = scratch(QStringLiteral("folder.imp"));
    // A folder with a profile's name cannot be opened as a file, whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    for (const QString& other :
         {file(QStringLiteral("notes.imp"), "Shopping list\r\n"),
          file(QStringLiteral("count.imp"), whole.left(afterType) + "999999999\r\n"), unreadable}) {
        SCOPED_TRACE(other.toStdString());
        const QByteArray bytes = bytesOf(other);
        ui_->prompts.clear();
        ui_->fileAnswers = {other};
        w.mnu_File_Action_Click(1);  // Open
        EXPECT_EQ(messages(*ui_).size(), 1u);
        // A refused Open must not change the current path, because that path decides where the
        // following Save writes.
        EXPECT_EQ(w.ProfilePath(), mine);
        ui_->prompts.clear();
        w.mnu_File_Action_Click(3);  // Save: into the profile that was open
        // The unfiltered list is checked, so a file dialog would fail this as well as a message.
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(bytesOf(other), bytes);
        EXPECT_EQ(readImportProfile(bytesOf(mine)).outcome, ImportProfileRead::Outcome::Read);
    }
}

TEST_F(DataImportRunTest, AProfileThatCannotBeWrittenLeavesTheOldFile) {
    const QString folder = scratch(QStringLiteral("profiles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/old.imp");
    const QByteArray old = bytesOf(fixturePath("/import/comma-text.imp"));
    {
        // The inner block closes the file, and so writes it out, before the rights are changed and
        // the command runs.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    Data_Import& w = open(Screen::ItemDataUpdate);
    w.txt_ProfileName->setText(QStringLiteral("New"));
    ui_->fileAnswers = {target};
    // Write access is missing, while read and execute stay for the owner and for others, so the
    // old file can still be reached and compared under lowered rights.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), readOnly));
    // An account with full privileges would ignore the folder rights, so the command runs with
    // them dropped. The function reduces its checks to one word, "kept" or "lost", which is judged
    // outside; "skip" comes from the helper itself.
    const std::string result = withoutPrivileges([&] {
        w.mnu_File_Action_Click(4);
        const std::vector<RecordedPrompt> told = messages(*ui_);
        const bool kept = bytesOf(target) == old && told.size() == 1u &&
                          told[0].title == QStringLiteral("File Open Error") &&
                          !told[0].text.isEmpty();
        return std::string(kept ? "kept" : "lost");
    });
    // The rights are given back before the skip and the final check, so the folders can be removed
    // however the test ends.
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(dir_.path(), writable);
    QFile::setPermissions(folder, writable);
    if (result == "skip")
        GTEST_SKIP() << "the rights cannot be dropped here";
    EXPECT_EQ(result, "kept");
}

}  // namespace

namespace {

// A sample already in the worksheet stays whole when an import is refused:
// a value that is not one whole number, or an assigned field that the new
// source does not have.
TEST_F(DataImportRunTest, ARefusedSampleImportLeavesTheWorksheetAsItWas) {
    layout_ = QStringLiteral("Data");
    DataEntryTemplate worksheet(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
    worksheet.Form_Load();
    auto* grid = worksheet.findChild<SpreadGrid*>(QStringLiteral("SS"));
    ASSERT_TRUE(grid);
    const QStringList held = {"10.1", "10.2", "10.3"};
    for (int r = 1; r <= 3; ++r)
        grid->setCellText(r, 1, held[r - 1]);
    struct Case {
        const char* what;
        QByteArray text;
        QString message;
    };
    // Rows in the messages count from 1 without the header, and a blank line counts too: "ten"
    // follows 1.5 and an empty line and is therefore in row 3. "1e-3x" must not pass as the number
    // it begins with, and field names are compared with their letter case.
    const Case cases[] = {
        {"a letter O for a nought", "Reading\n10.0001\n1O.0003\n",
         "Row 2, field \"Reading\": \"1O.0003\" is not a number.  Nothing was imported."},
        {"letters after an exponent", "Reading\n1e-3x\n",
         "Row 1, field \"Reading\": \"1e-3x\" is not a number.  Nothing was imported."},
        {"a word", "Reading\n1.5\n\nten\n",
         "Row 3, field \"Reading\": \"ten\" is not a number.  Nothing was imported."},
        {"another letter case", "READING\n1.5\n",
         "The field \"Reading\" assigned to \"Measured Value\" is not a field of the source "
         "(its fields: READING).  Nothing was imported."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Data_Import& w = open(Screen::DataEntryTemplate, true, &worksheet);
        // The same file name is used each time; opening it for writing replaces the content of the
        // round before.
        connectText(w, file(QStringLiteral("reading.txt"), k.text));
        assign(w, QStringLiteral("Measured Value"), QStringLiteral("Reading"));
        ui_->prompts.clear();
        w.cmd_Import_Click();
        const std::vector<RecordedPrompt> told = messages(*ui_);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text, k.message);
        // Four rows are read for three held values: the blank fourth shows that nothing was added
        // either. In the first case 10.0001 is a good value ahead of the bad one, so the whole
        // column has to be checked before the sheet is touched.
        EXPECT_EQ(column(grid, 1, 4), (QStringList{"10.1", "10.2", "10.3", ""}));
        screen_.reset();
    }

    // Whole numbers go in; a blank line is a missing value in its own row of
    // the source, which the worksheet does not count.
    Data_Import& w = open(Screen::DataEntryTemplate, true, &worksheet);
    connectText(w, file(QStringLiteral("reading.txt"), "Reading\n1.5\n\n2.5e-1\n"));
    ASSERT_EQ(w.dataModel()->rowCount(), 3);
    // The model counts from 0, so this is the blank second line of the data.
    EXPECT_EQ(w.dataModel()->text(1, 0), QString());
    assign(w, QStringLiteral("Measured Value"), QStringLiteral("Reading"));
    ui_->prompts.clear();
    w.cmd_Import_Click();
    EXPECT_TRUE(messages(*ui_).empty());
    // Blank cells are filtered out, so the test does not fix where the gap lies. The old 10.3
    // would show up here if the sheet had not been cleared, and 2.5e-1 has to arrive as the number
    // 0.25, not as its text.
    EXPECT_EQ(column(grid, 1, 3).filter(QRegularExpression("\\S")), (QStringList{"1.5", "0.25"}));
    screen_.reset();
}

// A Connect that fails leaves no rows of the source connected before.
TEST_F(DataImportRunTest, AFailedConnectLeavesNothingToImport) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    connectText(w, file(QStringLiteral("good.txt"), "Maker\tModel\nHP\t1\nHP\t2\n"));
    ASSERT_EQ(w.dataModel()->rowCount(), 2);
    ASSERT_TRUE(w.tab_Import->isTabEnabled(1));
    ui_->prompts.clear();
    // The second record has one field where the header names two, which must make the whole
    // connect fail, including the good record before it.
    connectText(w, file(QStringLiteral("short.txt"), "Maker\tModel\nHP\t1\nHP\n"));
    ASSERT_EQ(messages(*ui_).size(), 1u);
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
    EXPECT_FALSE(w.tab_Import->isTabEnabled(1));
    EXPECT_TRUE(w.LinkedTableName().isEmpty());
    EXPECT_TRUE(w.statusText().isEmpty());
    // Import Data has nothing to write.
    assign(w, QStringLiteral("Manufacturer"), QStringLiteral("Maker"));
    // Counted just before the import, so the check does not depend on how many items the database
    // starts with.
    const int before = fixtureRows(instruments_, "SELECT count(*) FROM Instruments")[0][0].toInt();
    w.cmd_Import_Click();
    EXPECT_EQ(fixtureRows(instruments_, "SELECT count(*) FROM Instruments")[0][0].toInt(), before);
}

// Lotus worksheets connect as the other file types do; a workbook of a newer
// Excel says that its format is not read.
TEST_F(DataImportRunTest, LotusWorksheetsConnectAndNewerWorkbooksAreNamed) {
    Data_Import& w = open(Screen::DataEntryTemplate);
    // The numbers are positions in the list of data types, so a new entry ahead of them would
    // shift them.
    for (const auto& [type, name] : std::vector<std::pair<int, QString>>{
             {5, "run.wk1"}, {6, "run.wk3"}, {7, "run.wk4"}}) {
        SCOPED_TRACE(name.toStdString());
        w.cbo_DataType->setCurrentIndex(type);
        w.DataTypeChosen(type);
        w.txt_SourceFile->setText(fixturePath("/import/") + name);
        ui_->prompts.clear();
        w.cmd_Connect_Click();
        EXPECT_TRUE(messages(*ui_).empty());
        // Stops the round on a wrong count, since row index 3 is read below and needs four rows.
        ASSERT_EQ(w.dataModel()->rowCount(), 4);
        EXPECT_EQ(w.dataModel()->headerData(1, Qt::Horizontal).toString(), "Reading");
        // The comparison is exact: the model's text must keep enough digits to give the same
        // double again, and must cope with a value as large as 1e300.
        EXPECT_EQ(w.dataModel()->text(1, 1).toDouble(), 19.99999875);
        EXPECT_EQ(w.dataModel()->text(3, 2).toDouble(), 1e300);
    }
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("data-import-lotus.png"));
    // The content is no real workbook: the name and the first four bytes, those of a ZIP archive,
    // are all there is to recognise the format by.
    const QString xlsx = file(QStringLiteral("run.xlsx"), QByteArray("PK\x03\x04", 4) + "zip");
    w.cbo_DataType->setCurrentIndex(4);
    w.DataTypeChosen(4);
    w.txt_SourceFile->setText(xlsx);
    w.txt_DataSource->setText(QStringLiteral("Sheet1"));
    ui_->prompts.clear();
    w.cmd_Connect_Click();
    const std::vector<RecordedPrompt> told = messages(*ui_);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.startsWith("The Source File run.xlsx is a workbook of Excel 2007 or "
                                        "later (.xlsx), a format this program does not read."))
        << told[0].text.toStdString();
    // The last Lotus worksheet was still connected with four rows, and the refused workbook must
    // not leave them in place.
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
}

TEST_F(DataImportRunTest, TheScreenOpensInTheMiddleOfTheScreen) {
    DataEntryTemplate worksheet(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
    worksheet.Form_Load();
    // The position is copied out while the window is open, because the screen is gone once
    // ShowDataImport returns.
    QRect shown;
    ModalWindowDriver<Data_Import> driver([&](Data_Import* w) {
        shown = w->frameGeometry();
        // The whole screen with the window on it, for a person to look at.
        QApplication::processEvents();
        saveScreenshot(w->screen()->grabWindow(0).toImage(), QStringLiteral("data-import-on-screen.png"));
        w->mnu_Exit_Click(0);
    });
    // open() sets the target in the other tests; this one goes through ShowDataImport, so it is
    // set by hand.
    session.CurrentScreen = Screen::DataEntryTemplate;
    ShowDataImport(analysis, session, settings, session.TransferItem, layout_, &worksheet);
    // If no window was seen, shown would still be empty and the comparisons below would mean
    // nothing.
    ASSERT_EQ(driver.seen, 1);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // The centres are compared, not the corners. In a room 1280 wide starting at 0, a window 800
    // wide at x = 240 has its centre at 639, the same as the room; at x = 0 it would be at 399,
    // which is 240 off and fails. Height is allowed far more play than width.
    EXPECT_LE(std::abs(shown.center().x() - room.center().x()), 20) << shown.x();
    EXPECT_LE(std::abs(shown.center().y() - room.center().y()), 200) << shown.y();
    EXPECT_GT(shown.x(), room.x());
}

}  // namespace
