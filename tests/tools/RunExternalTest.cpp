// The external applications window: the rules of its list, the list file,
// and the starting of programs, each checked through a fake program that
// records its working folder and arguments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "model/Screens.h"
#include "platform/GridFile.h"
#include "platform/ui/DataGrid.h"
#include "support/BrowserDatabases.h"
#include "support/FakeProgram.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/RunExternalWindow.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"

// GoogleTest finds this function through the namespace of the argument's type when it prints a
// failed comparison. QString is in the global namespace, so the function has to stand here and not
// in the unnamed namespace below.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Rows = QList<ApplicationEntry>;

// A file that cannot be opened gives a text of its own and not an empty array, so a comparison of
// before and after also notices a list file that has disappeared.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives each test a home folder of its own, with helpers that write and read the list file without
// the window. The window reads the file when open() makes it, so writeList has to come first; a
// later change of the file is not what the window shows.
class RunExternalTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Include");
        listFile = settings.HomeFolder + "/Include/Selected Apps.ss3";
    }
    // The assertion leaves only this helper when it fails; the test that called it goes on.
    void writeList(const Rows& rows) {
        ApplicationsList list;
        list.setRows(rows);
        ASSERT_TRUE(list.save(listFile));
    }
    // Loads a fresh list from the disk on each call, so the result is what has been saved and not
    // what an open window holds.
    Rows storedRows() {
        ApplicationsList list;
        list.load(listFile);
        return list.rows();
    }
    // The caller owns the window, which is destroyed at the end of the caller's scope. Tests that
    // close and reopen put the first window in an inner block, so that it is gone before the
    // second is made.
    std::unique_ptr<form_RunExternal> open() {
        return std::make_unique<form_RunExternal>(form_RunExternal::partsOf(session, settings));
    }
    static void fill(form_RunExternal& w, const QString& name, const QString& path,
                     const QString& ext) {
        w.txt_AppName->setText(name);
        w.txt_AppPath->setText(path);
        w.txt_AppExt->setText(ext);
    }
    static QStringList shown(const form_RunExternal& w) {
        QStringList names;
        for (int i = 0; i < w.Lst_Apps->count(); ++i)
            names << w.Lst_Apps->item(i)->text();
        return names;
    }
    // Calls the click handler directly with the row of the name. The name must be listed exactly
    // once; otherwise the assertion returns from this helper before items[0] is read, and the test
    // goes on without the selection.
    static void select(form_RunExternal& w, const QString& name) {
        const auto items = w.Lst_Apps->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        w.Lst_Apps_Click(w.Lst_Apps->row(items[0]));
    }
    QString listFile;
};

// The rows are out of name order on purpose of the checks: a sort turns them into Editor, Sheets,
// so a sorted list can be told from one that kept its order.
const Rows kTwo = {{"Sheets", "/usr/bin/sheets", "ods"}, {"Editor", "/usr/bin/edit", "txt"}};

// ---- the list's rules ----

TEST_F(RunExternalTest, AddUpdateAndDeleteFollowTheirRules) {
    // The three updates must stay next to each other and in this order, because the menu index is
    // worked out by subtracting UpdateName.
    enum Command { Add, UpdateName, UpdatePath, UpdateExt, Delete };
    struct Case {
        const char* what;
        Command command;
        QString name, path, ext;
        std::deque<MsgAnswer> answers;
        QStringList messages;  // text, then title, of each box in turn
        Rows after;            // kTwo when refused
    };
    const QString noName = "No Application Name", noAction = "No Action";
    // A rename finds its entry by the path; the other two updates find it by the name. In the
    // rename to Zed the rows are first sorted to Editor, Sheets; /usr/bin/edit is then found in
    // row 0, which takes the new name in place. Zed therefore stands before Sheets in the rows,
    // although it sorts after it. Updates store the trimmed path, whereas Add keeps the blanks
    // around it.
    const Case cases[] = {
        {"add without a name",
         Add,
         "  ",
         "/x",
         "abc",
         {},
         {"Please enter an Application Name.", noName},
         kTwo},
        {"add a listed name",
         Add,
         " Sheets ",
         "/x",
         "abc",
         {},
         {"The Application is already in the list.", noAction},
         kTwo},
        {"add a listed extension",
         Add,
         "New",
         "/x",
         "txt",
         {},
         {"The File Extension is already in the list", noAction},
         kTwo},
        {"add: no extension, No",
         Add,
         "New",
         "",
         "",
         {MsgAnswer::No},
         {"No File Extension has been entered.\r\nThis is appropriate if no files are associated "
          "with the application.\r\nIs this the case?",
          "No File Extension"},
         kTwo},
        {"add: no extension, Yes, no path",
         Add,
         "New",
         "",
         "",
         {MsgAnswer::Yes},
         {"No File Extension has been entered.\r\nThis is appropriate if no files are associated "
          "with the application.\r\nIs this the case?",
          "No File Extension", "There is no Application Path.", noAction},
         kTwo},
        {"add: case counts, a shared path is fine, blanks kept",
         Add,
         "sheets",
         " /usr/bin/edit ",
         "TXT",
         {},
         {},
         kTwo + Rows{{"sheets", " /usr/bin/edit ", "TXT"}}},
        {"rename: no path",
         UpdateName,
         "New",
         "",
         "",
         {},
         {"Please enter an Application Path.", noName},
         kTwo},
        {"rename: unknown path",
         UpdateName,
         "New",
         "/usr/bin/other",
         "",
         {},
         {"There is no current Application Path for the application.", noAction},
         kTwo},
        {"rename: to another's name",
         UpdateName,
         "Sheets",
         "/usr/bin/edit",
         "txt",
         {},
         {"The application is already in the list with a different Application Path.", noAction},
         kTwo},
        {"rename: to another's extension",
         UpdateName,
         "Notes",
         "/usr/bin/edit",
         "ods",
         {},
         {"The File Extension for the application is already in the list for a different "
          "Application Path.",
          noAction},
         kTwo},
        {"rename: sorted by name, the entry on its old name's row",
         UpdateName,
         " Zed ",
         " /usr/bin/edit ",
         "txt",
         {},
         {},
         {{"Zed", "/usr/bin/edit", "txt"}, {"Sheets", "/usr/bin/sheets", "ods"}}},
        {"new path: no name",
         UpdatePath,
         "",
         "/x",
         "ods",
         {},
         {"Please enter an application name.", noName},
         kTwo},
        {"new path: unknown name",
         UpdatePath,
         "Nobody",
         "/x",
         "ods",
         {},
         {"There is currently no application associated with the Application Name.", noAction},
         kTwo},
        {"new path: its own path",
         UpdatePath,
         "Sheets",
         "/usr/bin/sheets",
         "ods",
         {},
         {"The Application Path is currently associated with another Application.", noAction},
         kTwo},
        {"new path: no extension",
         UpdatePath,
         "Sheets",
         "/x",
         " ",
         {},
         {"Please enter a file extension.", "No File Extension"},
         kTwo},
        {"new path: another's extension",
         UpdatePath,
         "Sheets",
         "/x",
         "txt",
         {},
         {"The File Extension is already in the list for another Application.", noAction},
         kTwo},
        {"new path, trimmed",
         UpdatePath,
         "Sheets",
         "  /opt/sheets  ",
         "ods",
         {},
         {},
         {{"Sheets", "/opt/sheets", "ods"}, kTwo[1]}},
        {"extension: unknown name",
         UpdateExt,
         "Nobody",
         "/usr/bin/sheets",
         "ods",
         {},
         {"There is no Application in the list that matches the Application Name.", noAction},
         kTwo},
        {"extension: another's path",
         UpdateExt,
         "Sheets",
         "/usr/bin/edit",
         "xls",
         {},
         {"The Application Path is currently associated with another Application Name.", noAction},
         kTwo},
        {"extension: a new path with its own extension",
         UpdateExt,
         "Sheets",
         "/opt/new",
         "ods",
         {},
         {"The File Extension is already in use by another Application.", noAction},
         kTwo},
        {"extension: unchanged rewrites",
         UpdateExt,
         "Sheets",
         "/usr/bin/sheets",
         "ods",
         {},
         {},
         kTwo},
        {"extension: emptied",
         UpdateExt,
         "Sheets",
         "/usr/bin/sheets",
         "",
         {},
         {},
         {{"Sheets", "/usr/bin/sheets", ""}, kTwo[1]}},
        {"delete: No",
         Delete,
         "Editor",
         "",
         "",
         {MsgAnswer::No},
         {"Are you sure you want to remove the selected application from the list?",
          "Remove Application"},
         kTwo},
        {"delete: Yes",
         Delete,
         "Editor",
         "",
         "",
         {MsgAnswer::Yes},
         {"Are you sure you want to remove the selected application from the list?",
          "Remove Application"},
         {kTwo[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(kTwo);
        // Taken as bytes and not as rows, so that a refused command is shown not to have written
        // the file at all in another form.
        const QByteArray before = fileBytes(listFile);
        ui_->prompts.clear();
        ui_->answers = c.answers;
        const auto w = open();
        // Delete works on the entry selected in the list, while the other commands take their
        // values from the three boxes.
        if (c.command == Delete)
            select(*w, c.name);
        else
            fill(*w, c.name, c.path, c.ext);
        switch (c.command) {
            case Add:
                w->mnu_Edit_Click(0);
                break;
            case Delete:
                w->mnu_Edit_Click(2);
                break;
            default:
                // The update menu counts from 0: UpdateName is 1 and gives 0, UpdatePath gives 1
                // and UpdateExt gives 2.
                w->mnu_Update_Click(int(c.command) - int(UpdateName));
                break;
        }
        // Text and title go into one flat list, in the form of the case's messages. Two boxes make
        // four strings, as in the Add that is answered Yes and then refused for its missing path.
        QStringList seen;
        for (const RecordedPrompt& p : ui_->prompts)
            seen << p.text << p.title;
        EXPECT_EQ(seen, c.messages);
        // A refused rename keeps the sort it made first.
        const Rows sorted = {kTwo[1], kTwo[0]};
        // The four refused renames, even the one without a path, leave the window's rows as
        // Editor, Sheets. The file still has Sheets, Editor, which the comparison of bytes below
        // confirms: the sort alone is not saved.
        const bool refusedRename = c.command == UpdateName && !c.messages.isEmpty();
        EXPECT_EQ(w->applications().rows(), refusedRename ? sorted : c.after);
        // A case counts as a change when no box came up or the answer was Yes. A Yes can still end
        // in a refusal, and an update can rewrite the same values; both expect kTwo, and for them
        // the rows in the window are compared but not the file.
        const bool changed = c.messages.isEmpty() || c.answers == std::deque{MsgAnswer::Yes};
        if (changed && c.after != kTwo) {
            EXPECT_EQ(storedRows(), c.after);
        }
        if (!changed) {
            EXPECT_EQ(fileBytes(listFile), before);
        }
        // The rows keep their stored order while the list box shows the names sorted: rows Sheets,
        // Editor appear as Editor, Sheets. A row number of the box is therefore not a row number
        // of the entries.
        EXPECT_EQ(shown(*w), w->applications().sortedNames());
    }
}

TEST_F(RunExternalTest, DeleteTakesTheSelectedEntrysOwnRowOnly) {
    // An entry without a path (a hand-edited file) is found by its name.
    writeList({{"Alpha", "/a", "aaa"}, {"Blank", "", ""}, {"Gamma", "/g", "ggg"}});
    const auto w = open();
    // A window opened on a filled list has its first entry selected. Current row and selection are
    // separate states of the list widget, so both are cleared to get a window with nothing
    // selected.
    w->Lst_Apps->setCurrentRow(-1);
    w->Lst_Apps->clearSelection();
    w->mnu_Edit_Click(2);  // nothing selected: nothing asked, nothing removed
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w->applications().rowCount(), 3);

    select(*w, "Blank");
    ui_->answers = {MsgAnswer::Yes};
    w->mnu_Edit_Click(2);
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(storedRows(), (Rows{{"Alpha", "/a", "aaa"}, {"Gamma", "/g", "ggg"}}));
    EXPECT_EQ(shown(*w), (QStringList{"Alpha", "Gamma"}));
    // After a delete no neighbour takes over the selection and the boxes are emptied, so a second
    // Delete has no entry to act on.
    EXPECT_EQ(w->Lst_Apps->currentItem(), nullptr);
    EXPECT_TRUE(w->txt_AppName->text().isEmpty() && w->txt_AppPath->text().isEmpty() &&
                w->txt_AppExt->text().isEmpty());
}

TEST_F(RunExternalTest, TheListSurvivesCloseAndReopenSortedByName) {
    {
        const auto w = open();
        EXPECT_TRUE(ui_->prompts.empty());  // no file yet: an empty list, said nothing
        ui_->answers = {MsgAnswer::Yes};    // no extension for the calculator
        for (const auto& [name, path, ext] : {std::tuple{"gnumeric", "/usr/bin/gnumeric", "gnm"},
                                              {"Calc", "/usr/bin/calc", ""},
                                              {"abiword", "/usr/bin/abiword", "abw"}}) {
            fill(*w, name, path, ext);
            w->mnu_Edit_Click(0);
        }
        // The entry added last stays the current one wherever the sort puts it; here abiword
        // stands between Calc and gnumeric.
        EXPECT_EQ(w->Lst_Apps->currentItem()->text(), "abiword");
        w->close();
    }
    const auto w = open();
    // The sort goes by character code, so capitals come before small letters: the C of Calc (67)
    // is less than the a of abiword (97).
    EXPECT_EQ(shown(*w), (QStringList{"Calc", "abiword", "gnumeric"}));
    // The first is selected with its data; without an extension New File is set.
    EXPECT_EQ(w->txt_AppName->text(), "Calc");
    EXPECT_EQ(w->txt_AppPath->text(), "/usr/bin/calc");
    EXPECT_TRUE(w->chk_NewFile->isChecked());
    EXPECT_FALSE(w->chk_NewFile->isEnabled());
    select(*w, "gnumeric");
    EXPECT_EQ(w->txt_AppExt->text(), "gnm");
    EXPECT_FALSE(w->chk_NewFile->isChecked());
    EXPECT_TRUE(w->chk_NewFile->isEnabled());
}

TEST_F(RunExternalTest, ADamagedListFileIsKeptUntilTheListChanges) {
    QFile f(listFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not a list\n");
    f.close();
    // Read back after the close, so that the comparison is with what really reached the disk.
    const QByteArray damaged = fileBytes(listFile);
    {
        const auto w = open();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
        EXPECT_TRUE(ui_->prompts[0].text.contains(listFile));
        EXPECT_EQ(w->Lst_Apps->count(), 0);
        w->close();
    }
    // Closing a window whose list was not changed must not save: the empty list it shows would
    // replace a file that might still be rescued by hand.
    EXPECT_EQ(fileBytes(listFile), damaged);

    const auto w = open();
    fill(*w, "Editor", "/usr/bin/edit", "txt");
    // This window also starts from an empty list, so the first change writes a list with this one
    // entry over the damaged bytes.
    w->mnu_Edit_Click(0);
    EXPECT_EQ(storedRows(), (Rows{{"Editor", "/usr/bin/edit", "txt"}}));
}

TEST_F(RunExternalTest, AListThatCannotBeSavedIsReportedAndKeptInTheWindow) {
    writeList(kTwo);
    const QByteArray before = fileBytes(listFile);
    const auto w = open();
    w->show();
    // The list file's folder goes away; a plain file takes its name.
    const QString moved = settings.HomeFolder + "/Include.kept";
    // The folder is moved after the window has read kTwo, so that only the saving fails. The plain
    // file made next under the same name also keeps the folder from being created again by a save.
    ASSERT_TRUE(QDir().rename(settings.HomeFolder + "/Include", moved));
    QFile blocker(settings.HomeFolder + "/Include");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fill(*w, "Viewer", "/usr/bin/view", "pdf");
    w->mnu_Edit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
    EXPECT_TRUE(ui_->prompts[0].text.contains(listFile));
    // The failed save does not take the new entry back: the window holds three entries while the
    // moved file still has two.
    EXPECT_EQ(shown(*w), (QStringList{"Editor", "Sheets", "Viewer"}));

    // Closing asks; No keeps the window and its list, Yes lets it go.
    ui_->answers = {MsgAnswer::No};
    w->mnu_Close_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown(*w), (QStringList{"Editor", "Sheets", "Viewer"}));
    ui_->answers = {MsgAnswer::Yes};
    w->mnu_Close_Click();
    EXPECT_FALSE(w->isVisible());
    // The prompts are not cleared in this test: the first is from the failed Add, and each of the
    // two closes brought one more. Index 2 is the question that was answered Yes.
    ASSERT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(ui_->prompts[2].title, "File Write Error");
    EXPECT_EQ(fileBytes(moved + "/Selected Apps.ss3"), before);
}

TEST_F(RunExternalTest, ExeFileModeHidesTheEntryAndLeavingItRestoresIt) {
    writeList(kTwo);
    const auto w = open();
    // A child widget never counts as visible while its window is hidden. Without this call the
    // check that the name box has been hidden would hold even if the mode did nothing.
    w->show();
    // Sheets is second in the sorted list. Since a window opens with the first entry selected,
    // finding Sheets again shows that the old selection was restored and not just a default one
    // made.
    select(*w, "Sheets");
    w->chk_Exe->click();
    EXPECT_FALSE(w->Lst_Apps->isEnabled());
    EXPECT_EQ(w->Lst_Apps->currentItem(), nullptr);
    EXPECT_FALSE(w->txt_AppName->isVisible());
    EXPECT_FALSE(w->chk_NewFile->isEnabled());
    EXPECT_FALSE(w->mnu_Add->isEnabled());
    w->chk_Exe->click();
    EXPECT_TRUE(w->Lst_Apps->isEnabled());
    EXPECT_EQ(w->Lst_Apps->currentItem()->text(), "Sheets");
    EXPECT_EQ(w->txt_AppPath->text(), "/usr/bin/sheets");
    EXPECT_TRUE(w->mnu_Add->isEnabled());
}

// ---- starting ----

class StartingTest : public RunExternalTest {
protected:
    // Sets up a recording program in a folder whose name has a blank, and makes it the desktop's
    // program for plain text. The environment is changed after the base class has done its own
    // setup and is put back before the base class cleans up.
    void SetUp() override {
        RunExternalTest::SetUp();
        programFolder = scratch("Program Files/tool");
        program = writeRecordingProgram(programFolder, "tool");
        // The desktop's associations are the test's own: plain text opens
        // with the tool.
        // (The system's data folders stay: they hold the types of documents.)
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            saved_.push_back({name, qgetenv(name)});
        qputenv("XDG_CONFIG_HOME", scratch("xdg-config").toLocal8Bit());
        // No folder is made under this name, so system-wide associations cannot mix with those
        // written below.
        qputenv("XDG_CONFIG_DIRS", scratch("none").toLocal8Bit());
        // The first default, missing.desktop, is not written by this fixture. The lookup must pass
        // over it to tool.desktop, and must prefer that default to the added association
        // other.desktop.
        writeText(scratch("xdg-config/mimeapps.list"),
                  "[Added Associations]\ntext/plain=other.desktop;\n"
                  "[Default Applications]\ntext/plain=missing.desktop;tool.desktop;\n");
        // Exec quotes the path because of its blank and ends with %f, the desktop standard's
        // placeholder for a file. The Browse test expects the bare program path, so quotes and
        // placeholder both have to be taken off.
        writeText(scratch("data/applications/tool.desktop"),
                  "[Desktop Entry]\nName=Tool\nExec=\"" + program + "\" %f\n");
    }
    void TearDown() override {
        // A variable that was not set comes back as an empty one; the XDG standard treats the two
        // alike.
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
        RunExternalTest::TearDown();
    }
    // Creates the parent folders first, as opening a file for writing does not make them. The file
    // is closed, and so flushed, when f goes out of scope.
    static void writeText(const QString& path, const QString& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The names are string literals, which live as long as the program, so keeping bare pointers
    // to them is enough.
    std::vector<std::pair<const char*, QByteArray>> saved_;
    QString programFolder;
    QString program;
};

TEST_F(StartingTest, TheRoutesOfRun) {
    const QString docs = scratch("Lab Data/run 1");
    QDir().mkpath(docs);
    struct Case {
        const char* what;
        Rows rows;
        const char* select;  // nullptr: the boxes as typed
        QString name, path, ext;
        bool newFile;
        // std::nullopt stands for a dialog that was cancelled.
        std::deque<std::optional<QString>> files;  // the open dialogs' answers
        QStringList messages;
        QStringList arguments;  // what the program got; empty list: not started
        QString folder;         // its working folder
    };
    const QString odd = docs + "/my \"odd\" file.txt";
    // A shell would act on these names: the quotes, the semicolon and the command substitution.
    // The program must get each as one literal argument, which is the file name alone, with the
    // document's folder as the working folder.
    const QString cases_[] = {odd, docs + "/; rm -rf x", docs + "/$(touch y)"};
    // The cases follow the choices of Run. An entry with the extension exe, in capitals or mixed
    // case, or an empty path asks for a program and runs it in its own folder. Otherwise a set New
    // File runs the program alone, also in its own folder, and a cleared one asks for a document
    // and runs the program in the document's folder.
    const Case cases[] = {
        {"an exe entry asks for a program",
         {{"Tool", program, "EXE"}},
         "Tool",
         {},
         {},
         {},
         false,
         {program},
         {},
         {""},
         programFolder},
        {"an exe entry, cancelled",
         {{"Tool", program, "eXe"}},
         "Tool",
         {},
         {},
         {},
         false,
         {std::nullopt},
         {"No application was selected."},
         {},
         {}},
        {"an empty path asks for a program",
         {},
         nullptr,
         "New",
         "",
         "txt",
         true,
         {program},
         {},
         {""},
         programFolder},
        {"the program alone",
         {{"Tool", program, "txt"}},
         "Tool",
         {},
         {},
         {},
         true,
         {},
         {},
         {""},
         programFolder},
        {"alone, nothing selected",
         {{"Tool", program, "txt"}},
         nullptr,
         "Typed",
         program,
         "txt",
         true,
         {},
         {"If adding a new application, you must add it to the list before it can be "
          "launched.\r\nOtherwise, select the application to be run from the list."},
         {},
         {}},
        {"a document with quotes",
         {{"Tool", program, "txt"}},
         "Tool",
         {},
         {},
         {},
         false,
         {odd},
         {},
         {"my \"odd\" file.txt"},
         docs},
        {"a document named like a command",
         {{"Tool", program, "txt"}},
         "Tool",
         {},
         {},
         {},
         false,
         {cases_[1]},
         {},
         {"; rm -rf x"},
         docs},
        {"a document named like a substitution",
         {{"Tool", program, "txt"}},
         "Tool",
         {},
         {},
         {},
         false,
         {cases_[2]},
         {},
         {"$(touch y)"},
         docs},
        {"a document, no name",
         {},
         nullptr,
         "",
         program,
         "txt",
         false,
         {},
         {"No application selected."},
         {},
         {}},
        {"a document, cancelled",
         {{"Tool", program, "txt"}},
         "Tool",
         {},
         {},
         {},
         false,
         {std::nullopt},
         {},
         {},
         {}},
        {"no program there",
         {{"Tool", scratch("gone/tool"), "txt"}},
         "Tool",
         {},
         {},
         {},
         true,
         {},
         {"The program \"" + scratch("gone/tool") +
          "\" could not be started: no program file of that name can be run."},
         {},
         {}},
    };
    // Kept to show that the working folder is given to the started program alone, without a change
    // of the test process's own.
    const QString ownFolder = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one program folder, so a record left by the case before would pass for a
        // run of this one.
        QFile::remove(programFolder + "/ran.txt");
        QFile::remove(programFolder + "/ran.txt.done");
        writeList(c.rows);
        ui_->prompts.clear();
        ui_->fileAnswers = c.files;
        const auto w = open();
        if (c.select)
            select(*w, QString::fromLatin1(c.select));
        else {
            // In the case with nothing selected the list does have an entry, which the window
            // selects on opening. It must be deselected before the boxes are filled, or Run would
            // have an entry to start.
            w->Lst_Apps->setCurrentRow(-1);
            w->Lst_Apps->clearSelection();
            fill(*w, c.name, c.path, c.ext);
        }
        // Has to come after the selection, because selecting an entry sets this box itself,
        // according to whether the entry has an extension.
        w->chk_NewFile->setChecked(c.newFile);
        w->cmd_Run_Click();
        const std::vector<QString> texts = ui_->messageTexts();
        EXPECT_EQ(QStringList(texts.begin(), texts.end()), c.messages);
        EXPECT_TRUE(ui_->fileAnswers.empty());  // every dialog expected came
        // Where no start is expected the wait is cut from 30000 to 300, to keep the test short. A
        // start slower than that would go unnoticed, but the short wait cannot make a correct case
        // fail.
        const QStringList run = recordedRun(programFolder, c.arguments.isEmpty() ? 300 : 30000);
        if (c.arguments.isEmpty()) {
            EXPECT_TRUE(run.isEmpty());
            continue;
        }
        ASSERT_FALSE(run.isEmpty());
        EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(c.folder).canonicalPath());
        // An empty list already means "not started", so a start without arguments is written as a
        // list with one empty string and turned back into an empty list here.
        EXPECT_EQ(run.mid(1), c.arguments == QStringList{""} ? QStringList() : c.arguments);
    }
    EXPECT_EQ(QDir::currentPath(), ownFolder);
    // Had a shell carried out $(touch y), a file y would have appeared in its working folder. The
    // three checks cover the document's folder, the program's and the test's own.
    EXPECT_FALSE(QFile::exists(docs + "/y"));
    EXPECT_FALSE(QFile::exists(programFolder + "/y"));
    EXPECT_FALSE(QFile::exists(ownFolder + "/y"));
    // Two of the cases cancel a dialog of Run, and the flag is still clear. A cancelled Browse
    // differs, as the next test shows.
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_F(StartingTest, BrowseAndTheExampleDocument) {
    const auto w = open();
    // A cancelled Browse leaves ErrorFlag set for the window's caller.
    fill(*w, "Tool", "", "txt");
    ui_->fileAnswers = {std::nullopt};
    w->cmd_Browse_Click();
    EXPECT_TRUE(session.ErrorFlag);
    // Without a name Browse asks for one.
    ui_->prompts.clear();
    fill(*w, "", "", "txt");
    w->cmd_Browse_Click();
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"An Application Name must be entered or selected."});

    struct Case {
        QString ext, chosen, message, title;
        QString path;  // the Application Path after
    };
    // The extension is compared with its case, so report.TXT does not match txt. In report.text it
    // has four characters and in report there is none, which gives the same message for both. For
    // report.txt the way leads over text/plain and tool.desktop to the program.
    const Case cases[] = {
        {"", "", "You need to enter a file extension for the file type of interest.",
         "No Extension", ""},
        {"txt", "/data/report.TXT",
         "The file extension of the file path must match the file extension in the File "
         "Extension box.",
         "Extension Mismatch", ""},
        {"txt", "/data/report.text", "The file name must include a 3-character file extension.",
         "No Extension", ""},
        {"txt", "/data/report", "The file name must include a 3-character file extension.",
         "No Extension", ""},
        {"txt", "/data/report.txt", "", "", program},
        {"vqz", "/data/report.vqz", "", "", ""},  // the desktop names no program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ui_->prompts.clear();
        ui_->fileRequests.clear();
        // The old path is there to be lost: a refused document, or one whose type has no program,
        // must empty the box and not leave /usr/bin/old standing beside the new file.
        fill(*w, "Tool", "/usr/bin/old", c.ext);
        ui_->fileAnswers = {c.chosen};
        w->cmd_BrowseFiles_Click();
        const auto texts = ui_->messageTexts();
        EXPECT_EQ(texts.empty() ? QString() : texts[0], c.message);
        if (!texts.empty()) {
            EXPECT_EQ(ui_->prompts.back().title, c.title);
        }
        // The case without an extension ends with its message; the checks of the dialog's filter
        // and of the path boxes are for the others.
        if (c.ext.isEmpty())
            continue;
        ASSERT_EQ(ui_->fileRequests.size(), 1u);
        // For txt the filter reads "Tool Files (*.txt)|*.txt": the application's name, then the
        // pattern once for the reader and once for the dialog.
        EXPECT_EQ(ui_->fileRequests[0].filter, "Tool Files (*." + c.ext + ")|*." + c.ext);
        EXPECT_EQ(w->txt_FilePath->text(), c.chosen);
        EXPECT_EQ(w->txt_AppPath->text(), c.path);
    }
}

// ---- the window among the others ----

TEST_F(RunExternalTest, TheRunMenuOpensItAndAnUnloadClosesIt) {
    writeList(kTwo);
    QString title;
    int seen = 0;
    // Must be registered before the menu command runs: the window is modal, so the command returns
    // only after it has been closed, and the steps inside have to be carried out in the meantime.
    // The unload at their end is what lets the command return.
    whenModalOpens<form_RunExternal>([&](form_RunExternal* w) {
        ++seen;
        title = w->windowTitle();
        fill(*w, "Viewer", "/usr/bin/view", "pdf");
        w->mnu_Edit_Click(0);
        UnloadRunExternal();  // as a closing worksheet does
    });
    runMenuCommand(groups_, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(title, "Run External Application");
    // Add puts the new entry after the others without sorting them, so the stored order is Sheets,
    // Editor, Viewer.
    const Rows added = kTwo + Rows{{"Viewer", "/usr/bin/view", "pdf"}};
    EXPECT_EQ(storedRows(), added);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    UnloadRunExternal();  // nothing open: nothing happens
}

TEST_F(RunExternalTest, TheBrowsersImportSeesACancelledBrowse) {
    ASSERT_TRUE(QDir().mkpath(scratch("databases")));
    ASSERT_TRUE(makeBrowserDatabases(scratch("databases")));
    // Any shared instance from before is dropped, so that the one used here is made after the
    // databases have been written.
    SharedResources::unload();
    SharedResources::instance();
    installParameterUnitsLookup(
        {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
    session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
    InstrumentDataBase browser(
        InstrumentDataBase::partsOf({analysis, session, settings}, ParameterSide::Subject),
        instrumentBrowserHostOver({analysis, session, settings},
                                  servicesOver({analysis, session, settings}), ParameterSide::Subject));
    browser.show();
    QApplication::processEvents();
    // The data and the grid are set to the same row, found by its key, before the row handler is
    // called; the import below then works with that entry.
    browser.Data1.setCurrentRow(browser.Data1.rowOfKey(1));
    browser.grdItems->setCurrentRow(browser.Data1.currentRow());
    browser.grdItems_RowChanged();

    // The user picks no program: the import ends with ErrorFlag set.
    int seen = 0;
    whenModalOpens<form_RunExternal>([&](form_RunExternal* w) {
        ++seen;
        fill(*w, "Tool", "", "");
        ui_->fileAnswers = {std::nullopt};
        w->cmd_Browse_Click();
        // The close must leave the flag alone that the cancelled Browse has set, as the flag is
        // how the import learns that no program was chosen.
        w->mnu_Close_Click();
    });
    browser.mnu_Import_Click(0);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(session.ErrorFlag);

    // Closed without a cancelled Browse: the import goes on.
    whenModalOpens<form_RunExternal>([&](form_RunExternal* w) {
        ++seen;
        w->mnu_Close_Click();
    });
    // The flag is still set from the first import at this point. That it is clear afterwards shows
    // that an old cancel does not stop a new import.
    browser.mnu_Import_Click(0);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(session.ErrorFlag);
    browser.close();
    // Dropped again so that later tests do not meet shared resources made for this test's
    // databases.
    SharedResources::unload();
}

TEST_F(RunExternalTest, AFiveEntryListFitsTheWindow) {
    // The long first name tests the width of the list and the five entries test its height; the
    // two scroll bar checks below depend on them.
    writeList({{"Spreadsheet for the laboratory", "/usr/bin/gnumeric", "gnm"},
               {"Word processor", "/usr/bin/abiword", "abw"},
               {"Calculator", "/usr/bin/galculator", ""},
               {"Drawing", "/usr/bin/inkscape", "svg"},
               {"Data logger viewer", "/opt/Lab Tools/bin/logger-view", "log"}});
    const auto w = open();
    w->show();
    // Lets the pending layout and paint events run, so that the picture and the scroll bars show
    // the window in its final size.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, QStringLiteral("run-external.png"));
    EXPECT_FALSE(w->Lst_Apps->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(w->Lst_Apps->verticalScrollBar()->isVisible());
    // The window must fit on a screen of 1280 by 800.
    EXPECT_LE(w->width(), 1280);
    EXPECT_LE(w->height(), 800);
}

}  // namespace
