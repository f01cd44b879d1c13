// The data import screen as a user drives it: its target from the opener, the
// source types, a text source connected and shown, sort and find, the field
// cross reference, and what OK and Cancel keep.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "DataImportFixture.h"
#include "data/ImportScratch.h"
#include "data/ImportTableModel.h"
#include "data/ui/DataImport.h"
#include "data/ui/DataImportWindow.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/UnitsRevision.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/BrowserDatabases.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

namespace {

// Writes a tab-separated table with CRLF line ends: one heading line, then the data rows. Row r
// and column c, both from 0, hold (r + 1) * 10 + c, so tableText(2, 25) starts with "Field1",
// "Field2", goes on with 10 and 11, and ends with 250 and 251. With more than ten columns values
// repeat: 20 is both the eleventh cell of the first row and the first cell of the second.
QByteArray tableText(int columns, int rows, const QByteArray& first = "Field") {
    QByteArray out;
    // The tab goes before every column but the first, so no line ends in a separator that would
    // read as one more, empty column.
    for (int c = 0; c < columns; ++c)
        out += (c ? "\t" : "") + first + QByteArray::number(c + 1);
    out += "\r\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            out += (c ? "\t" : "") + QByteArray::number((r + 1) * 10 + c);
        out += "\r\n";
    }
    return out;
}

// Grid rows count from 1 and the list from 0, so element 2 is the cell of grid row 3. It reads up
// to MaxRows, not up to the last filled row, so blank rows come back as empty strings and expected
// lists must include them.
QStringList column(const SpreadGrid* grid, int col) {
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->cellText(r, col);
    return out;
}

// Adds nothing to its base, which supplies open, connectText and the prompt recorder ui_; it gives
// the tests here a suite name of their own.
class DataImportTest : public DataImportScreenTest {};

}  // namespace

// Calls DataTypeChosen with list indexes and checks which boxes each type enables, clears or
// brings to the front. The steps build on each other: what a type leaves in the boxes is the
// starting state of the next one.
TEST_F(DataImportTest, ChoosingATypeSetsTheBoxesItUses) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    // After a reset: the first type, quiet, and the short window.
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("Microsoft Access"));
    // pnl_DataSource is a stack that shows either the list cbo_DataSource or the plain box
    // txt_DataSource. After opening, the list is in front.
    EXPECT_EQ(w.pnl_DataSource->currentWidget(), w.cbo_DataSource);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(w.tab_Import->isTabEnabled(1));

    // This text marks whether the choice below counts as a change of type. Type 0 is already in
    // force, so the file name must survive it.
    w.txt_SourceFile->setText(QStringLiteral("kept"));
    w.DataTypeChosen(0);  // the type already applied: only the table list goes
    EXPECT_EQ(w.pnl_DataSource->currentWidget(), w.txt_DataSource);
    EXPECT_EQ(w.txt_SourceFile->text(), QStringLiteral("kept"));

    // Type 9 is the text source, the one whose delimiter buttons can be used.
    w.DataTypeChosen(9);
    EXPECT_TRUE(w.opt_Delimiters[5]->isEnabled());
    EXPECT_EQ(w.Lbl_ConnectString->text(), QStringLiteral(" Text;"));
    // A delimiter is set up here to show that leaving the text type only disables the choice. It
    // is still ticked, with "|" beside it, when type 9 comes back.
    w.opt_Delimiters[5]->setChecked(true);
    w.txt_Other->setText(QStringLiteral("|"));
    w.txt_SourceFile->setText(QStringLiteral("/d/a.txt"));
    w.DataTypeChosen(4);
    // Going from type 9 to type 4 is a real change, so the file and source boxes are emptied,
    // unlike the repeated type 0 above.
    EXPECT_EQ(w.txt_SourceFile->text(), QString());
    EXPECT_EQ(w.txt_DataSource->text(), QString());
    EXPECT_FALSE(w.opt_Delimiters[5]->isEnabled());
    EXPECT_TRUE(w.opt_Delimiters[5]->isChecked());
    EXPECT_EQ(w.txt_Other->text(), QStringLiteral("|"));
    // Type 4 needs a worksheet name, which is typed into this box.
    EXPECT_TRUE(w.txt_DataSource->isEnabled());
    w.DataTypeChosen(9);
    EXPECT_TRUE(w.opt_Delimiters[5]->isEnabled());

    // The list is emptied first so that the connect string has no name to add and is "ODBC;"
    // alone.
    w.cbo_DSN->clear();
    w.DataTypeChosen(10);
    EXPECT_EQ(w.Lbl_ConnectString->text(), QStringLiteral("ODBC;"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("Data Source Name (DSN)"));
    EXPECT_EQ(w.pnl_SourceFile->currentWidget(), w.cbo_DSN);
    EXPECT_FALSE(w.cmd_Browse->isEnabled());
    // A QComboBox that was empty makes the first item added to it the current one. That change
    // alone has to update the connect string, as nothing else is called on the window.
    w.cbo_DSN->addItem(QStringLiteral("Lab"));
    EXPECT_EQ(w.Lbl_ConnectString->text(), QStringLiteral("ODBC;DSN=Lab;"));

    w.DataTypeChosen(8);
    // An empty answer stands for a file dialog that was cancelled; Browse must then leave the file
    // box as it was.
    ui_->fileAnswers.push_back(std::nullopt);
    w.cmd_Browse_Click();
    EXPECT_EQ(w.txt_SourceFile->text(), QString());
    // With no type chosen, Browse still works: its filter has no type name in front and lets every
    // file through.
    w.DataTypeChosen(-1);
    ui_->fileAnswers.push_back(QStringLiteral("/d/any.dat"));
    w.cmd_Browse_Click();
    // Both requests are indexed below, so a missing one has to end the test here. The cancelled
    // dialog counts as a request too.
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[0].filter,
              QStringLiteral("HTML Import (*.htm; *.html)|*.htm;*.html"));
    EXPECT_EQ(ui_->fileRequests[1].filter, QStringLiteral(" (*.*)|*.*"));
    EXPECT_EQ(ui_->fileRequests[1].title, QStringLiteral("Designate File for Import"));
    EXPECT_EQ(w.txt_SourceFile->text(), QStringLiteral(" /d/any.dat"));
}

// Connects a good file first, then goes through the ways a connection can be refused. Each refusal
// starts from a live connection, so zero rows and a disabled second tab are the work of the
// refusal and not the state of a new window.
TEST_F(DataImportTest, ATextSourceShowsItsRowsOrSaysWhyNot) {
    Data_Import& w = open(Screen::DataEntryTemplate);
    const QString path = file(QStringLiteral("run1.txt"), tableText(2, 25));
    connectText(w, path);
    // The file has 26 lines, but the heading line supplies the field names and is not counted as a
    // sampled row.
    EXPECT_EQ(w.statusText(), QStringLiteral("25 sampled values captured from ") + path + ".");
    EXPECT_EQ(w.dataModel()->rowCount(), 25);
    EXPECT_TRUE(w.tab_Import->isTabEnabled(1));
    // The list of external fields is filled from the headings of the connected file.
    EXPECT_EQ(column(w.ss_ExternalFields, 1), (QStringList{"Field1", "Field2"}));
    EXPECT_TRUE(ui_->prompts.empty());

    // Every refusal leaves no rows to import.
    const struct {
        QString path;
        // Index of the button in opt_Delimiters to tick; 0 leaves all of them off.
        int delimiter;
        const char* title;
        // Only the start of the message is compared, so a longer message may go on after it.
        const char* begins;
    } cases[] = {
        {path, 0, "Missing Delimiter", "Please select or enter a text delimiter."},
        {scratch(QStringLiteral("gone.txt")), 1, "Import Error",
         "The Data Source could not be located in the Source File.  "},
        {file(QStringLiteral("blank.txt"), ""), 1, "Import Error",
         "The Source File blank.txt holds no rows."},
    };
    for (const auto& c : cases) {
        // The recorder adds up prompts until it is cleared. Without this the count of one below
        // would include those of earlier steps.
        ui_->prompts.clear();
        for (int i = 1; i <= 5; ++i) {
            // Radio buttons that exclude each other do not let the ticked one be unticked. The
            // rule is lifted for a moment and then put back; otherwise the tab button ticked by
            // connectText would stay on and the missing delimiter case could not arise.
            w.opt_Delimiters[i]->setAutoExclusive(false);
            w.opt_Delimiters[i]->setChecked(false);
            w.opt_Delimiters[i]->setAutoExclusive(true);
        }
        // The file name is set for every case, so the first case fails for its delimiter alone:
        // its path is the good file.
        w.txt_SourceFile->setText(c.path);
        if (c.delimiter)
            w.opt_Delimiters[c.delimiter]->setChecked(true);
        w.cmd_Connect_Click();
        ASSERT_EQ(ui_->prompts.size(), 1u) << c.begins;
        EXPECT_EQ(ui_->prompts[0].title, QLatin1String(c.title));
        EXPECT_TRUE(ui_->prompts[0].text.startsWith(QLatin1String(c.begins)))
            << ui_->prompts[0].text.toStdString();
        // The rows of the file connected before are not this source's.
        EXPECT_EQ(w.dataModel()->rowCount(), 0);
        // The rows are also gone from the scratch database behind the grid, so an import cannot
        // pick up a table left by the earlier file.
        EXPECT_TRUE(w.scratch().tableNames().isEmpty());
        EXPECT_FALSE(w.tab_Import->isTabEnabled(1));
        // Connects the good file again so that the next case also begins with 25 rows to lose.
        // After the last case it leaves a working connection for the comma file below.
        connectText(w, path);
        ASSERT_EQ(w.dataModel()->rowCount(), 25);
        ui_->prompts.clear();
    }

    // A comma file read with the semicolon: one column, and the screen says so.
    ui_->prompts.clear();
    // Unlike the refusals above, this source does connect. "a,b" holds no semicolon, so each line
    // becomes one value, and the prompt is a warning beside a filled grid.
    w.txt_SourceFile->setText(file(QStringLiteral("c.csv"), "a,b\n1,2\n"));
    w.opt_Delimiters[2]->setChecked(true);
    w.cmd_Connect_Click();
    EXPECT_EQ(w.dataModel()->columnCount(), 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("No \";\" was found")));

    // ODBC without a table name.
    ui_->prompts.clear();
    // setCurrentIndex moves the list and DataTypeChosen applies the type. The tests do both so
    // that the list shows the type that the window works with.
    w.cbo_DataType->setCurrentIndex(10);
    w.DataTypeChosen(10);
    // The source box is empty after the change of type, and the connection is refused for that
    // before anything is read.
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Missing Source"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("You need to provide a table, worksheet or other data source."));
    EXPECT_FALSE(w.tab_Import->isTabEnabled(1));

    // A text file chosen as an Excel workbook: one message naming the file,
    // and no grid.
    ui_->prompts.clear();
    w.cbo_DataType->setCurrentIndex(4);
    w.DataTypeChosen(4);
    w.txt_SourceFile->setText(path);
    // A worksheet is named so that the content of the file is the one thing wrong with this
    // source.
    w.txt_DataSource->setText(QStringLiteral("Sheet1"));
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Error"));
    // The message has to tell the user which file failed, by its name without the folder.
    EXPECT_TRUE(ui_->prompts[0].text.contains(QFileInfo(path).fileName()));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);

    // A text file chosen as Lotus says what it is not.
    ui_->prompts.clear();
    w.cbo_DataType->setCurrentIndex(5);
    w.DataTypeChosen(5);
    // No source is typed for this type, yet the complaint is about the file and not about a
    // missing source.
    w.txt_SourceFile->setText(path);
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(
        QStringLiteral("The Source File %1 could not be read: The file is not a Lotus 1-2-3 "
                       "worksheet.")
            .arg(QFileInfo(path).fileName())))
        << ui_->prompts[0].text.toStdString();
}

// The file types read through their own readers, as the screen connects them:
// the worksheet or table named in the data source box, the Access table list
// after Browse, and a missing worksheet told as the Part words it.
TEST_F(DataImportTest, WorkbooksPagesAndDatabasesConnect) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    // The slash at the end is needed, because the file names below are appended to this string as
    // it stands.
    const QString fixtures = fixturePath("/import/");
    struct Case {
        // Index of the source type in cbo_DataType, passed to DataTypeChosen as well.
        int type;
        QString file;
        QString source;
        // Data rows expected in the grid, without the heading row.
        int rows;
        QString firstHeading;
    };
    // Types 4 and 3 read different worksheets of the same workbook. run.xls is read with no source
    // named, and the page's table is picked by its title.
    const Case cases[] = {{4, fixtures + "workbook.xls", "Sheet1", 5, "Reading"},
                          {3, fixtures + "workbook.xls", "Data 2", 2, "Serial"},
                          {2, fixtures + "run.xls", "", 2, "Run"},
                          {8, fixtures + "page.html", "Standards & Checks", 3, "Name"}};
    for (const Case& c : cases) {
        // The worksheet is part of the trace because workbook.xls appears twice and the file name
        // alone would not tell the cases apart.
        SCOPED_TRACE(c.file.toStdString() + " " + c.source.toStdString());
        ui_->prompts.clear();
        w.cbo_DataType->setCurrentIndex(c.type);
        w.DataTypeChosen(c.type);
        w.txt_SourceFile->setText(c.file);
        w.txt_DataSource->setText(c.source);
        w.cmd_Connect_Click();
        EXPECT_TRUE(ui_->prompts.empty())
            << (ui_->prompts.empty() ? "" : ui_->prompts[0].text.toStdString());
        ASSERT_EQ(w.dataModel()->rowCount(), c.rows);
        EXPECT_EQ(w.dataModel()->headerData(0, Qt::Horizontal).toString(), c.firstHeading);
    }

    // A worksheet the workbook lacks: the engine's message, and no grid.
    ui_->prompts.clear();
    w.cbo_DataType->setCurrentIndex(4);
    w.DataTypeChosen(4);
    w.txt_SourceFile->setText(fixtures + "workbook.xls");
    // The loop ended with the three rows of page.html in the grid, so the zero rows expected below
    // mean that a failed connection cleared them.
    w.txt_DataSource->setText(QStringLiteral("Sheet3"));
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Error"));
    // The same message begins for a text file that does not exist: a missing worksheet and a
    // missing file are told alike.
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The Data Source could not be located in the Source File.  Make sure "
                             "you have selected the correct Data Source Type."));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);

    // An Access file of ours lists its tables after Browse.
    const QString database = scratch(QStringLiteral("databases/instruments.mdb"));
    // Checked first so that a database that was not made fails here, and not further down as an
    // empty table list.
    ASSERT_TRUE(QFileInfo::exists(database));
    w.cbo_DataType->setCurrentIndex(0);
    w.DataTypeChosen(0);
    // Browse takes this answer as the chosen file and fills the table list itself; Connect is not
    // pressed.
    ui_->fileAnswers = {database};
    w.cmd_Browse_Click();
    QStringList listed;
    for (int i = 0; i < w.cbo_DataSource->count(); ++i)
        listed << w.cbo_DataSource->itemText(i);
    EXPECT_EQ(listed, QStringList({QStringLiteral("Instruments"), QStringLiteral("Parameters")}));
}

// A file chosen as an Access database that is none: Browse says so naming the
// file, and Connect says the same, not that a table is missing.
TEST_F(DataImportTest, AFileThatIsNoDatabaseSaysSoWhenChosenAsAccess) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    // One row is connected beforehand so that the empty grid at the end shows that the failed
    // connection removed it.
    connectText(w, file(QStringLiteral("kept.txt"), "A\tB\n1\t2\n"));
    ASSERT_EQ(w.dataModel()->rowCount(), 1);
    // The extension is that of an Access file but the content is plain text, so the refusal has to
    // come from reading the file.
    const QString text = file(QStringLiteral("notes.mdb"), "just some notes\r\n");
    w.cbo_DataType->setCurrentIndex(0);
    w.DataTypeChosen(0);
    ui_->prompts.clear();
    ui_->fileAnswers = {text};
    w.cmd_Browse_Click();
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Import Error"));
    EXPECT_TRUE(ui_->prompts.back().text.contains(QStringLiteral("notes.mdb")));
    // No table could be listed, which leaves the source empty for the Connect below. An empty
    // source has a message of its own, and the bad file has to be reported ahead of it.
    EXPECT_EQ(w.cbo_DataSource->count(), 0);

    ui_->prompts.clear();
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Error"));
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("notes.mdb")));
    // Trying a file as a database must not write to it. It is read without text mode, so a changed
    // line end would show as well.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("just some notes\r\n"));
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
}

// Sorts and finds through the menu and the find box, then reads the chosen row range from the
// status line. The steps share one grid, so the sort order left by one step decides the row
// numbers of the next.
TEST_F(DataImportTest, SortAndFindWorkOnTheActiveColumnWhateverItsHeading) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    // The second heading holds a bracket and an apostrophe, which have a meaning in SQL quoting,
    // and one maker's name has an apostrophe too. Sort and find must cope with both.
    const QString path = file(QStringLiteral("items.txt"),
                              "No\tMaker ]' x\n1\tFluke\n2\tO'Hare\n3\tAgilent\n4\tKeithley\n"
                              "5\tfluke 2\n6\tTek\n7\tZeta\n");
    connectText(w, path);
    ASSERT_EQ(w.dataModel()->rowCount(), 7);
    // Option 1 sorts descending and option 0, used further down, ascending.
    w.mnu_Sort_Option_Click(1);  // no active cell: the first column, descending
    EXPECT_EQ(w.dataModel()->text(0, 0), QStringLiteral("7"));
    // Sort and find work on the column of the current cell, so this moves both to the maker
    // column.
    w.ss_Data->setCurrentIndex(w.dataModel()->index(0, 1));
    w.mnu_Sort_Option_Click(0);
    EXPECT_EQ(w.dataModel()->text(0, 1), QStringLiteral("Agilent"));
    w.txt_Find->setText(QStringLiteral("o'"));
    // Letter case is ignored both in the sort and in the find. The order is Agilent, Fluke, fluke
    // 2, Keithley, O'Hare, Tek, Zeta, which puts O'Hare at index 4; a sort that told case apart
    // would put "fluke 2" last and O'Hare at index 3.
    EXPECT_EQ(w.ss_Data->currentIndex().row(), 4);
    EXPECT_EQ(w.dataModel()->text(4, 1), QStringLiteral("O'Hare"));
    // The user is told rows counted from 1, so index 4 is row 5.
    EXPECT_EQ(w.statusText(), QStringLiteral("Import from row 5 to row 5"));
    // Emptying the find box goes back to the first row and does not stay on the last match.
    w.txt_Find->setText(QString());
    EXPECT_EQ(w.ss_Data->currentIndex().row(), 0);

    // The signal is emitted directly while the current row is 0, so the status must come from the
    // clicked index. A single row is given as both ends of the range.
    emit w.ss_Data->clicked(w.dataModel()->index(4, 1));
    EXPECT_EQ(w.statusText(), QStringLiteral("Import from row 5 to row 5"));
    w.ss_Data->selectionModel()->select(
        QItemSelection(w.dataModel()->index(2, 0), w.dataModel()->index(6, 1)),
        QItemSelectionModel::ClearAndSelect);
    // Stands for the end of a drag over several rows. A table view gets its mouse events through
    // its viewport, so the event is sent there and not to the view.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.ss_Data->viewport(), &release);
    EXPECT_EQ(w.statusText(), QStringLiteral("Import from Row 3 to 7"));
    // Indexes 2 to 6 were selected, which are rows 3 to 7 for the import.
    EXPECT_EQ(w.SelectedFromRow(), 3);
    EXPECT_EQ(w.SelectedToRow(), 7);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Checks the list of internal fields for each of the four targets, then drops external fields on
// it, first through dropFieldAt and then with real drag events.
TEST_F(DataImportTest, TheCrossReferenceListsTheTargetsFieldsAndTakesDrops) {
    // open also keeps the window in screen_, which the next line reads.
    EXPECT_EQ(open(Screen::ItemDataUpdate).ss_FieldsXref->DataRowCnt(), 24);
    EXPECT_EQ(screen_->ss_FieldsXref->cellText(1, 1), QStringLiteral("Manufacturer"));
    // The 59 fields of a database the program creates, and the one that
    // opening it adds last.
    const QStringList parameters = column(open(Screen::ParameterDataUpdate).ss_FieldsXref, 1);
    ASSERT_EQ(parameters.size(), 60);
    // List index 58 is grid row 59, the last of the fields that a new database has.
    EXPECT_EQ(parameters[58], QStringLiteral("Resolution Increment Entered"));
    EXPECT_EQ(parameters[59], QStringLiteral("Digital Resolution Index"));
    EXPECT_EQ(parameters[12], QStringLiteral("Tolerance Units"));
    EXPECT_EQ(parameters[49], QStringLiteral("Expanded Uncertainty"));
    EXPECT_EQ(parameters[45], QStringLiteral("Standard Uncertainty"));
    EXPECT_EQ(
        column(open(Screen::UpdateMeasurementUnits).ss_FieldsXref, 1),
        (QStringList{"Measurement Area", "Units", "Description", "Units Group", "Multipliers"}));
    // Set before the window is opened, because the fields of the values target depend on the
    // layout it is opened with.
    layout_ = QStringLiteral("Cells");
    Data_Import& w = open(Screen::DataEntryTemplate);
    EXPECT_EQ(column(w.ss_FieldsXref, 1),
              (QStringList{"Sampled Value", "Mean Deviation", "Number Sampled", ""}));
    // isVisibleTo asks whether the box would show if the window did. The window is still hidden
    // here, so isVisible would be false whatever the box's own state.
    EXPECT_FALSE(w.chk_Overwrite->isVisibleTo(&w));

    w.resize(1000, 700);
    w.tab_Import->setTabEnabled(1, true);  // as after a connection
    w.tab_Import->setCurrentIndex(1);
    // The window is never shown in this test, so the grid gets a size by hand to give both columns
    // cells with a centre to drop on.
    w.ss_FieldsXref->resize(400, 200);
    // Model indexes count from 0: index (2, 0) is the internal field "Number Sampled" in grid row
    // 3, and (2, 1) is the cell beside it that takes the external field.
    const QRect internal = w.ss_FieldsXref->visualRect(w.ss_FieldsXref->model()->index(2, 0));
    const QRect external = w.ss_FieldsXref->visualRect(w.ss_FieldsXref->model()->index(2, 1));
    // The internal names are fixed, so a drop on their column is refused and false comes back.
    EXPECT_FALSE(w.dropFieldAt(internal.center(), QStringLiteral("Value")));
    EXPECT_TRUE(w.dropFieldAt(external.center(), QStringLiteral("Value")));
    // This is the fourth row, which has no internal name; it takes a drop like the others.
    const QRect below = w.ss_FieldsXref->visualRect(w.ss_FieldsXref->model()->index(3, 1));
    EXPECT_TRUE(w.dropFieldAt(below.center(), QStringLiteral("Value")));  // twice is fine
    EXPECT_EQ(column(w.ss_FieldsXref, 2), (QStringList{"", "", "Value", "Value"}));
    EXPECT_EQ(column(w.ss_FieldsXref, 1)[2], QStringLiteral("Number Sampled"));

    // A real drop on the heading changes nothing; on the column it is taken.
    auto drop = [&w](QWidget* target, const QPoint& at) {
        QMimeData mime;
        mime.setData(QStringLiteral("application/x-velmoran-import-field"), "Dropped");
        // As a drag does: it enters the target, then drops there.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The heading has a viewport of its own, so this drop goes to a different widget. Its x lies
    // over the column that takes drops, so only the heading can be the cause of the refusal.
    drop(w.ss_FieldsXref->horizontalHeader()->viewport(), QPoint(external.center().x(), 3));
    drop(w.ss_FieldsXref->viewport(), internal.center());
    EXPECT_EQ(column(w.ss_FieldsXref, 2), (QStringList{"", "", "Value", "Value"}));
    drop(w.ss_FieldsXref->viewport(),
         w.ss_FieldsXref->visualRect(w.ss_FieldsXref->model()->index(0, 1)).center());
    EXPECT_EQ(column(w.ss_FieldsXref, 2)[0], QStringLiteral("Dropped"));
}

// Goes through OK, Cancel and the close box on one target in turn. The profile name is changed
// each time, so the value found at the end tells which way of leaving last stored it.
TEST_F(DataImportTest, OkRemembersPerTargetAndCancelOrTheCloseBoxDoNot) {
    const QString path = file(QStringLiteral("a.txt"), tableText(3, 4));
    {
        Data_Import& w = open(Screen::ItemDataUpdate);
        w.txt_ProfileName->setText(QStringLiteral("Daily"));
        connectText(w, path);
        w.txt_UserName->setText(QStringLiteral("me"));
        w.txt_Password->setText(QStringLiteral("secret"));
        // Pairs the second internal field with Field2, in column 2 of the grid.
        w.ss_FieldsXref->setCellText(2, 2, QStringLiteral("Field2"));
        // mnu_Exit_Click takes 0 for OK and 1 for Cancel.
        w.mnu_Exit_Click(0);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Settings are kept in one slot for each target; the items target has slot 1.
    const ImportSettingsRecord& kept = session.Import.ImportSettings[1];
    EXPECT_EQ(kept.ProfileName, QStringLiteral("Daily"));
    EXPECT_EQ(kept.DataType, QStringLiteral("Text"));
    EXPECT_EQ(kept.DelimiterIndex, 1);
    EXPECT_EQ(kept.HeadersValue, 1);
    // The stored list counts from 0, so grid row 2 is element 1.
    EXPECT_EQ(session.Import.ImportCrossReference[1].value(1), QStringLiteral("Field2"));
    // Slot 0 belongs to the values target and must not be touched by an OK on the items target.
    EXPECT_TRUE(session.Import.ImportSettings[0].ProfileName.isEmpty());

    {
        Data_Import& w = open(Screen::ItemDataUpdate, false);
        EXPECT_EQ(w.txt_ProfileName->text(), QStringLiteral("Daily"));
        EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("Text"));
        EXPECT_EQ(w.txt_SourceFile->text(), path);
        EXPECT_EQ(w.txt_UserName->text(), QStringLiteral("me"));
        EXPECT_EQ(w.txt_Password->text(), QString());  // kept for the connection only
        EXPECT_TRUE(w.opt_Delimiters[1]->isChecked());
        EXPECT_EQ(w.ss_FieldsXref->cellText(2, 2), QStringLiteral("Field2"));
        // Called by hand only after the remembered values were checked. The rows come back from
        // the remembered file and delimiter, with nothing typed in again.
        w.Form_Activate();  // connects again
        EXPECT_EQ(w.dataModel()->rowCount(), 4);
        w.txt_ProfileName->setText(QStringLiteral("Changed"));
        w.mnu_Exit_Click(1);
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    {
        Data_Import& w = open(Screen::ItemDataUpdate);
        w.txt_ProfileName->setText(QStringLiteral("Closed"));
        // Shown first, as a close box can only be pressed on a visible window.
        w.show();
        w.close();
    }
    EXPECT_EQ(session.Import.ImportSettings[1].ProfileName, QStringLiteral("Daily"));
    // Another target opens with an empty profile name, as nothing was kept for it.
    EXPECT_EQ(open(Screen::UpdateMeasurementUnits).txt_ProfileName->text(), QString());

    // Resetting the analysis also drops the remembered import, so the items target opens with the
    // first type and empty boxes again.
    ResetAnalysis(analysis, session, settings);
    Data_Import& w = open(Screen::ItemDataUpdate);
    EXPECT_EQ(w.cbo_DataType->currentText(), QStringLiteral("Microsoft Access"));
    EXPECT_EQ(w.txt_ProfileName->text(), QString());
    EXPECT_EQ(w.txt_SourceFile->text(), QString());
    EXPECT_EQ(w.ss_FieldsXref->cellText(2, 2), QString());
}

// Loads the units editor from a good database, then points the settings at a missing one and asks
// for an import. The editor must keep its list and show a single message.
TEST_F(DataImportTest, AMissingUnitsDatabaseEndsTheImportOnceAndTheEditorStaysAsItWas) {
    UnitsRevision editor(UnitsRevision::partsOf(groups_), servicesOver(groups_));
    ASSERT_TRUE(editor.Form_Load());
    auto* areas = editor.findChild<QListWidget*>(QStringLiteral("List0"));
    const int areaCount = areas->count();
    // Written after Form_Load on purpose: the editor already has its areas, and only the import
    // meets the missing file.
    WriteProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                       scratch(QStringLiteral("nowhere/gone.mdb")));
    ui_->prompts.clear();
    // No ModalWindowDriver is set up, so an import window that opened here would have nothing to
    // close it. The refusal has to come before that.
    editor.findChild<QAction*>(QStringLiteral("mnu_Import"))->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("gone.mdb does not exist.  No import is possible."));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Aborted"));
    EXPECT_FALSE(session.UnitsImportFlag);
    EXPECT_EQ(areas->count(), areaCount);
    EXPECT_EQ(session.CurrentScreen, QString());
}

TEST_F(DataImportTest, TheParameterTargetKeepsTheRowsOfTheCurrentItem) {
    // The apostrophe in the manufacturer has to survive the comparison with the rows of the
    // source.
    session.TransferItem.Manufacturer = QStringLiteral("O'Hare");
    session.TransferItem.ModelNumber = QStringLiteral("5");
    session.TransferItem.SerialNumber = QStringLiteral("S2");
    // Two of the four rows match manufacturer, model and serial number: Ohms and Amps. The Hz row
    // differs in the serial number alone, so a filter that left that column out would give three
    // rows.
    const QByteArray rows =
        "Manufacturer\tModel Number\tSerial Number\tParameter Name\n"
        "Fluke\t87\tS1\tVolts\nO'Hare\t5\tS2\tOhms\nO'Hare\t5\tS2\tAmps\nO'Hare\t5\tS3\tHz\n";
    Data_Import& w = open(Screen::ParameterDataUpdate);
    connectText(w, file(QStringLiteral("p.txt"), rows));
    EXPECT_EQ(w.dataModel()->rowCount(), 2);
    // Column 3 is the parameter name; Amps in the second row shows that the matching rows keep the
    // order of the file.
    EXPECT_EQ(w.dataModel()->text(1, 3), QStringLiteral("Amps"));
    EXPECT_TRUE(ui_->prompts.empty());
    // Changed while the window is open: Connect compares with the item as it is at that moment,
    // not with the one the window was opened on.
    session.TransferItem.SerialNumber = QStringLiteral("none");
    w.cmd_Connect_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(
        ui_->prompts[0].text,
        QStringLiteral("No parameters could be found in the database for the selected item."));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Import Failed"));
    // Without the three columns every row shows.
    connectText(w, file(QStringLiteral("q.txt"), "Manufacturer\tParameter Name\nFluke\tV\nX\tA\n"));
    EXPECT_EQ(w.dataModel()->rowCount(), 2);
}

// Opens the import from each of its openers and notes which target came up. Every slot has its own
// profile name, from P0 to P3, so the name seen also tells which slot was read.
TEST_F(DataImportTest, EachOpenerOpensTheScreenOnItsTargetAndCancelChangesNothing) {
    const QString path = file(QStringLiteral("r.txt"), tableText(2, 3));
    // With a complete text source remembered for every target, each window can connect by itself
    // when it opens, which the driver checks by its row count.
    for (int t = 0; t < 4; ++t) {
        ImportSettingsRecord& r = session.Import.ImportSettings[t];
        r.ProfileName = QStringLiteral("P%1").arg(t);
        r.DataType = QStringLiteral("Text");
        r.SourceFile = path;
        r.DelimiterIndex = 1;
        r.HeadersValue = 1;
    }
    // A copy, not a reference, so that it keeps the state before the first window opens.
    const auto remembered = session.Import;
    std::vector<std::pair<ImportTargetKind, QString>> seen;
    // Runs for each import window that comes up and cancels it. Without that the openers below
    // would not return from their modal call.
    ModalWindowDriver<Data_Import> driver([&seen](Data_Import* w) {
        seen.emplace_back(w->targetKind(), w->txt_ProfileName->text());
        EXPECT_EQ(w->dataModel()->rowCount(), 3);
        w->mnu_Exit_Click(1);
    });
    {
        DataEntryTemplate d(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
        d.Form_Load();
        d.findChild<QAction*>(QStringLiteral("mnu_Import"))->trigger();
    }
    {
        // The item worksheet is set up with both names, the screen it was called from and the
        // current one.
        session.CurrentScreen = session.CallerScreen = Screen::InstrumentDataBase;
        ItemUpdateWorksheet item(ItemUpdateWorksheet::partsOf({analysis, session, settings}, ParameterSide::Subject),
                                 servicesOver({analysis, session, settings}));
        item.tb_ButtonClick(QStringLiteral("import"));
        item.mnu_Exit_Click(0);
    }
    {
        UnitsRevision units(UnitsRevision::partsOf(groups_), servicesOver(groups_));
        ASSERT_TRUE(units.Form_Load());
        units.findChild<QAction*>(QStringLiteral("mnu_Import"))->trigger();
        EXPECT_FALSE(session.UnitsImportFlag);
    }
    // This target is reached by a direct call, with the current screen name choosing the target.
    session.CurrentScreen = Screen::ParameterDataUpdate;
    ShowDataImport(analysis, session, settings, session.TransferItem, layout_, nullptr);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(ImportTargetKind::Values, QStringLiteral("P0")));
    EXPECT_EQ(seen[1], std::make_pair(ImportTargetKind::Items, QStringLiteral("P1")));
    // The slots do not follow the order of opening: units opened third but use slot 3, and
    // parameters opened last use slot 2.
    EXPECT_EQ(seen[2], std::make_pair(ImportTargetKind::Units, QStringLiteral("P3")));
    EXPECT_EQ(seen[3], std::make_pair(ImportTargetKind::Parameters, QStringLiteral("P2")));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(session.Import.ImportSettings[t].ProfileName,
                  remembered.ImportSettings[t].ProfileName);
}

// Acts on the window while it is still reading a file. The reading lets events through, so a timer
// can press OK, Connect and Cancel in the middle of cmd_Connect_Click.
TEST_F(DataImportTest, WhileASourceIsReadCancelStopsItAndNothingCloses) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    connectText(w, file(QStringLiteral("small.txt"), tableText(2, 5)));
    ASSERT_EQ(w.dataModel()->rowCount(), 5);
    // The file is this long so that its reading is still going on when the timer fires.
    const QString big = file(QStringLiteral("big.txt"), tableText(3, 20000));
    bool busyWhileReading = false;
    // Set before Connect is pressed, because that call returns only when the reading has ended. A
    // timer of zero fires as soon as events are handled, which is during the reading.
    QTimer::singleShot(0, &w, [&] {
        busyWhileReading = w.reading() && ui_->hourglass() &&
                           w.statusText() == QStringLiteral("Capturing data from ") + big + ".";
        w.mnu_Exit_Click(0);    // refused
        w.cmd_Connect_Click();  // refused
        w.mnu_Exit_Click(1);    // stops the reading
    });
    w.txt_SourceFile->setText(big);
    w.cmd_Connect_Click();
    // True only if the timer ran while the file was being read; without this check the test could
    // pass with the buttons pressed too late.
    EXPECT_TRUE(busyWhileReading);
    EXPECT_FALSE(ui_->hourglass());
    // Neither the cancelled file's rows nor the earlier file's stay to import.
    EXPECT_EQ(w.dataModel()->rowCount(), 0);
    // A dialog that was never finished and a rejected one both give 0. The empty slot checked next
    // shows that the OK was refused, since an OK would have stored the type.
    EXPECT_EQ(w.result(), 0);
    EXPECT_TRUE(session.Import.ImportSettings[1].DataType.isEmpty());
    EXPECT_EQ(w.statusText(), QStringLiteral("Reading ") + big + " was cancelled.");
}

TEST_F(DataImportTest, Screenshots) {
    // 25 columns and 40 rows are meant to be more than the grid can show at once, so the pictures
    // show the window with a full source.
    const QString path = file(QStringLiteral("wide.txt"), tableText(25, 40, "Column"));
    const std::pair<QString, const char*> targets[] = {{Screen::DataEntryTemplate, "values"},
                                                       {Screen::ItemDataUpdate, "items"},
                                                       {Screen::ParameterDataUpdate, "parameters"},
                                                       {Screen::UpdateMeasurementUnits, "units"}};
    for (const auto& [target, name] : targets) {
        Data_Import& w = open(target);
        connectText(w, path);
        w.show();
        w.move(0, 0);
        QApplication::processEvents();
        // The window has to fit a screen of 1280 by 800; the height is measured with the frame and
        // its title bar.
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.frameGeometry().height(), 800);
        for (int tab = 0; tab < 2; ++tab) {
            w.tab_Import->setCurrentIndex(tab);
            // Lets the layout and painting of the new tab finish before the picture is taken.
            QApplication::processEvents();
            const QImage shot = w.grab().toImage();
            expectShowsWindow(w, shot);
            // The columns of the two field grids have to fit their width, so that a name cannot be
            // hidden behind a sideways scroll.
            EXPECT_FALSE(w.ss_FieldsXref->horizontalScrollBar()->isVisible()) << name;
            EXPECT_FALSE(w.ss_ExternalFields->horizontalScrollBar()->isVisible()) << name;
            saveScreenshot(
                shot, QStringLiteral("data-import-%1-tab%2.png").arg(QLatin1String(name)).arg(tab));
        }
        w.hide();
    }
}

// A workbook source with its worksheet typed, and an Access file with its
// table list open: nothing cut off.
TEST_F(DataImportTest, FileSourceScreenshots) {
    Data_Import& w = open(Screen::ItemDataUpdate);
    w.cbo_DataType->setCurrentIndex(4);
    w.DataTypeChosen(4);
    w.txt_SourceFile->setText(fixturePath("/import/workbook.xls"));
    w.txt_DataSource->setText(QStringLiteral("Sheet1"));
    w.cmd_Connect_Click();
    // Without the rows the picture would show an empty grid, so a failed connection ends the test
    // here.
    ASSERT_EQ(w.dataModel()->rowCount(), 5);
    w.show();
    w.move(0, 0);
    QApplication::processEvents();
    QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("data-import-excel.png"));

    w.cbo_DataType->setCurrentIndex(0);
    w.DataTypeChosen(0);
    ui_->fileAnswers = {scratch(QStringLiteral("databases/instruments.mdb"))};
    w.cmd_Browse_Click();
    // An empty list would give a picture that shows nothing of the tables, so the test stops
    // first.
    ASSERT_GT(w.cbo_DataSource->count(), 0);
    w.cbo_DataSource->showPopup();
    QApplication::processEvents();
    shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("data-import-access-tables.png"));
    w.cbo_DataSource->hidePopup();
    w.hide();
}
