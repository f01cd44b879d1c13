// The Module Library Access window opened from a System Model screen: how it
// connects and checks its library, its two lists and their sorting, Select
// and Return, Update Library, and the module file location commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>

#include "data/ModuleLibraryDatabase.h"
#include "data/ui/DataImportWindow.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ModuleDatabase.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UserSystemList.h"
#include "document/AnalysisDocument.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "system/ModuleFile.h"
#include "system/ui/FolderPicker.h"
#include "system/ui/ModuleViewStandIn.h"
#include "support/ServicesUnderTest.h"

namespace {

// The module slot that the tests open the window for and whose session entries they check. It is a
// slot number, not a row of a list or a [Module Index] of the library.
constexpr int m = 2;

// Gives the whole file as bytes, and an empty array when the file can't be opened. A missing file
// and an empty one therefore look alike here, which is why the move test asks QFile::exists as
// well.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fourth module that tells [Description] order from [Name] order.
const QString kAttenuator = QStringLiteral(
    "INSERT INTO [Modules] ([Module Index], [Category Index], [Type Index], [Name], [Category], "
    "[Type], [Description], [File Name], [File Location]) VALUES (4, 1, 1, 'Attenuator', "
    "'Electrical', 'Passive', 'Zed attenuator', 'att.mdl', '/modules/lab/')");

class ModuleDatabaseTest : public ShellTest, protected GroupsUnderTest {
protected:
    // Builds the library file but writes no settings for it, so a test that skips
    // writeLibrarySettings() starts with no library connected. The slot's values are set after
    // ResetAnalysis, which is handed the same session.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        library = scratch("library.mdb");
        ASSERT_TRUE(
            runFixtureStatements(library, fixtureStatements("module_library.sql", "schema") +
                                              fixtureStatements("module_library.sql", "modules") +
                                              QStringList{kAttenuator}));
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = m;
        session.ModuleFilePath[m] = QStringLiteral("(Untitled)");
    }
    // The window was given a raw pointer to the form, so it has to go first. Both go before the
    // base class takes down what they were built over.
    void TearDown() override {
        window.reset();
        form.reset();
        ShellTest::TearDown();
    }
    // Connects the library for the next open(), so it has to be called before it. With an empty
    // location the Default Location line is left out altogether, which gives the tests a library
    // without a default folder.
    void writeLibrarySettings(const QString& path, const QString& location = {}) {
        QString text = QStringLiteral("[Module Library Database]\r\nDatabase Name=") + path +
                       QStringLiteral("\r\n");
        if (!location.isEmpty())
            text += QStringLiteral("Default Location=") + location + QStringLiteral("\r\n");
        writeIni(text);
    }
    // Replaces the window with a freshly loaded one, so a test can change the session and open
    // again. The reference it returns is valid until the next call, which destroys that window.
    ModuleDatabase& open(bool show = true) {
        // The old window still points to the old form, which the next line destroys.
        window.reset();
        form = std::make_unique<ModuleViewStandIn>(analysis, Screen::SystemModules, m);
        session.CurrentScreen = form->screen();
        // Cleared so that a result left by an earlier window can't pass for this one's.
        session.ModuleDialogResult.clear();
        window = std::make_unique<ModuleDatabase>(
            ModuleDatabase::partsOf(groups_),
            ModuleDatabase::openersOver(groups_, servicesOver(groups_)), form.get());
        // Called by hand, since the constructor doesn't load the library: the checks on the lists
        // and on the load prompt rest on this call.
        window->Form_Load();
        if (show) {
            window->show();
            QApplication::processEvents();
        }
        return *window;
    }
    // The names of the module list from the first row.
    QStringList names() const {
        // Reads the model, whose rows and columns count from 0. Column 3 is the first one shown,
        // after three hidden ones. The window's own row numbers count from 1, so the first name
        // here belongs to activeModuleRow() 1.
        QStringList out;
        const QAbstractItemModel* model = window->ss_Modules->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 3).data().toString();
        return out;
    }
    // This grid counts from 1, unlike the model read in names(). Column 6 holds the parameter's
    // name and column 7 its description. The loop ends at the last row with data, so the grid's
    // spare empty rows are left out.
    QStringList parameterNames() const {
        QStringList out;
        for (int r = 1; r <= window->ss_Parameters->DataRowCnt(); ++r)
            out << window->ss_Parameters->cellText(r, 6);
        return out;
    }
    // Panel 0 shows the file name, 1 the module's folder and 2 the default folder. A value is
    // shown after two spaces, as in "  amp.mdl", so the expected texts carry them too. Without a
    // default folder panel 2 is plain empty.
    QString fileData(int i) const { return window->pnl_FileData[std::size_t(i)]->text(); }
    // Boxes 0 and 1 are the two sort keys of the module list and box 2 is the key of the parameter
    // list. Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted
    // here by hand; otherwise the handler for the choice would not run.
    void choose(int box, const QString& text) {
        QComboBox* c = window->cbo_SortKey[std::size_t(box)];
        c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
    // Reads the file on disk, not the window, to show what a command really stored. The rows come
    // in [Module Index] order, so records()[2] is module 3, the amplifier, wherever it stands in
    // the list.
    QList<QVariantList> records() {
        return fixtureRows(library, QStringLiteral("SELECT [Module Index], [File Name], [File "
                                                   "Location] FROM [Modules] ORDER BY 1"));
    }

    // Path of the scratch library. It is rebuilt in SetUp, so changes made by one test don't reach
    // the next.
    QString library;
    // Declared before the window, so that even without TearDown it would be destroyed after the
    // window that points to it.
    std::unique_ptr<ModuleViewStandIn> form;
    std::unique_ptr<ModuleDatabase> window;
};

// The library file exists here, but no setting names it. Loading must then end in one message and
// an empty, usable window.
TEST_F(ModuleDatabaseTest, WithoutALibraryTheWindowSaysHowToConnectOne) {
    ModuleDatabase& w = open();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Database Not Found");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui_->prompts[0].text,
              "The Module Library could not be located.  To establish a connection to an "
              "existing library, click 'Open Database' on the Module Database Menu Bar.\r\n\r\n"
              "If no database is available, you can create one from the Module Library "
              "Interface.");
    EXPECT_EQ(w.windowTitle(), "Module Library Access");
    EXPECT_EQ(w.moduleCount(), 0);
    // The status texts start at 1 even with no module in the list.
    EXPECT_EQ(w.statusText(1), "  Module 1 ");
    EXPECT_EQ(w.statusText(2), "  Parameter 1  ");
    // Select reports "Select" and leaves the slot's entries.
    session.ModuleFileName[m] = QStringLiteral("kept.mdl");
    // Argument 1 is the Select choice of the Exit menu. With no current module there is nothing to
    // put in the slot, so a caller can't take the result "Select" as proof that the slot's file
    // has changed.
    w.mnu_Exit_Click(1);
    EXPECT_EQ(session.ModuleDialogResult, "Select");
    EXPECT_EQ(session.ModuleFilePath[m], "(Untitled)");
    EXPECT_EQ(session.ModuleFileName[m], "kept.mdl");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ModuleDatabaseTest, TheLibraryComesUpByCategoryTypeAndDescription) {
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    EXPECT_TRUE(ui_->prompts.empty());
    // Divider and Attenuator share a category and type, so the third key decides between them.
    // "Zed attenuator" comes last by description, while by name the attenuator would come first.
    EXPECT_EQ(names(), (QStringList{"Amplifier", "Divider", "Attenuator", "Thermocouple"}));
    EXPECT_EQ(w.activeModuleRow(), 1);
    EXPECT_EQ(parameterNames(), QStringList{"G"});
    EXPECT_EQ(fileData(0), "  amp.mdl");
    EXPECT_EQ(fileData(1), "  /modules/lab");
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(w.ss_Modules->isColumnHidden(c));
    // Qt counts columns from 0 and the grid from 1, hence c - 1. Grid columns 1 to 5 are hidden,
    // and column 6, the name, is the first one shown.
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(w.ss_Parameters->isColumnHidden(c - 1));

    // The current module's file is in the library: by category, type and
    // name, standing on its record.
    session.ModuleFilePath[m] = QStringLiteral("/modules/lab/tc.mdl");
    session.ModuleFileName[m] = QStringLiteral("tc.mdl");
    session.ModuleFileFolder[m] = QStringLiteral("/modules/lab");
    // The second load finds the slot's file in the library, which changes both the third sort key
    // and the starting row: the thermocouple on row 4 in place of the amplifier on row 1.
    open();
    EXPECT_EQ(names(), (QStringList{"Amplifier", "Attenuator", "Divider", "Thermocouple"}));
    EXPECT_EQ(window->activeModuleRow(), 4);
    EXPECT_EQ(parameterNames(), QStringList{"Tref"});
    EXPECT_EQ(fileData(0), "  tc.mdl");
}

// Each refused file must leave four things as they were: its own bytes, the connected path, the
// settings file and the list on screen. The accepted ones, an empty library and then the first one
// again, must change the path and the list.
TEST_F(ModuleDatabaseTest, OpenDatabaseTakesOnlyALibraryAndChangesNoFile) {
    writeLibrarySettings(library);
    const QStringList schema = fixtureStatements("module_library.sql", "schema");
    // The least set of columns, from which the failing files below are made by taking away or
    // altering one thing each.
    const QString modules = QStringLiteral(
        "CREATE TABLE [Modules] ([Module Index] INTEGER PRIMARY KEY, [Category Index] INTEGER, "
        "[Category] TEXT)");
    const QString parameters = QStringLiteral(
        "CREATE TABLE [Parameter List] ([Parameter Index] INTEGER, [Module Index] INTEGER, "
        "[Category Index] INTEGER, [Category Type] TEXT, [Category Name] TEXT, [Parameter Name] "
        "TEXT, [Description] TEXT)");
    // Uses EXPECT, not ASSERT, because a gtest ASSERT returns without a value and can't stand in a
    // lambda that returns a path.
    const auto fixture = [&](const char* name, const QStringList& statements) {
        const QString path = scratch(QLatin1String(name));
        EXPECT_TRUE(runFixtureStatements(path, statements));
        return path;
    };
    QFile text(scratch("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text\r\n");
    text.close();
    // In turn: [Modules] without [Category], [Parameter List] without [Description], no [Parameter
    // List] at all, a column name that differs in one letter's case, and a file that isn't a
    // database. The fourth shows that column names are compared with regard to case.
    const QString failing[] = {
        fixture("nocategory.mdb",
                {QStringLiteral("CREATE TABLE [Modules] ([Module Index] INTEGER, [Category "
                                "Index] INTEGER)"),
                 parameters}),
        fixture("nodescription.mdb",
                {modules, QString(parameters).replace(", [Description] TEXT", "")}),
        fixture("noparameters.mdb", {modules}),
        fixture("case.mdb",
                {QString(modules).replace("[Module Index]", "[module Index]"), parameters}),
        scratch("notes.mdb"),
    };
    ModuleDatabase& w = open();
    // Taken after the window has loaded, so that the loop compares against the settings as the
    // load left them.
    const QString ini = readIni();
    for (const QString& path : failing) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = contents(path);
        ui_->prompts.clear();
        // One answer is queued for each file dialog, so every round has to open exactly one.
        ui_->fileAnswers.push_back(path);
        w.mnu_OpenDatabase_Click();
        ASSERT_EQ(ui_->prompts.size(), 2u);  // the dialog, then one message
        EXPECT_EQ(ui_->prompts[1].title, "Failure Opening Database");
        EXPECT_EQ(ui_->prompts[1].text, path + "\r\nis not a Velmoran module library database.");
        EXPECT_EQ(contents(path), bytes);
        EXPECT_EQ(session.ModuleLibraryPath, library);
        EXPECT_EQ(readIni(), ini);
        // The four modules of the connected library are still listed, so the candidate is checked
        // before the current list is given up.
        EXPECT_EQ(w.moduleCount(), 4);
    }
    ASSERT_EQ(ui_->fileRequests.size(), 5u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Module Library Database");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Module Library Database (*.mdb)|*.mdb");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);

    // A path with no file creates none; a cancel sets ErrorFlag only.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    ui_->fileAnswers.push_back(scratch("missing.mdb"));
    w.mnu_OpenDatabase_Click();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), before);
    ui_->fileAnswers.push_back(std::nullopt);
    w.mnu_OpenDatabase_Click();
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.ModuleLibraryPath, library);

    // An empty library passes: its list is empty and the parameters cleared.
    const QString empty = fixture("empty.mdb", schema);
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(empty);
    w.mnu_OpenDatabase_Click();
    // The one prompt is the file dialog itself. A library with the right tables and no rows draws
    // no message.
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(session.ModuleLibraryPath, empty);
    EXPECT_TRUE(readIni().contains("Database Name=" + empty));
    EXPECT_EQ(w.moduleCount(), 0);
    EXPECT_TRUE(parameterNames().isEmpty());
    // And the first library again: by category, type and name, on row 1.
    ui_->fileAnswers.push_back(library);
    // The slot's file isn't in the library, yet the third key is the name here, unlike at the
    // first load. The attenuator therefore comes before the divider.
    w.mnu_OpenDatabase_Click();
    EXPECT_EQ(names(), (QStringList{"Amplifier", "Attenuator", "Divider", "Thermocouple"}));
    EXPECT_EQ(parameterNames(), QStringList{"G"});
}

TEST_F(ModuleDatabaseTest, SortingTheLists) {
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    const QStringList atLoad = names();
    // The first key alone leaves the order.
    choose(0, "Vendor");
    EXPECT_EQ(names(), atLoad);
    choose(1, "Name");
    // A missing vendor comes first, as the library orders it.
    EXPECT_EQ(names(), (QStringList{"Attenuator", "Amplifier", "Divider", "Thermocouple"}));
    // The same field twice sorts by it alone; the current module stays current.
    w.ss_Modules_CellClicked(1, 4);
    choose(0, "File Name");
    choose(1, "File Name");
    EXPECT_EQ(names(), (QStringList{"Amplifier", "Attenuator", "Divider", "Thermocouple"}));
    EXPECT_EQ(w.activeModuleRow(), 4);
    EXPECT_EQ(fileData(0), "  tc.mdl");

    // The parameter sort holds until the grid is loaded again.
    w.ss_Modules_CellClicked(1, 3);
    EXPECT_EQ(parameterNames(), (QStringList{"R2", "R1"}));
    choose(2, "Parameter Name");
    EXPECT_EQ(parameterNames(), (QStringList{"R1", "R2"}));
    choose(2, "Description");
    EXPECT_EQ(w.ss_Parameters->cellText(1, 7), "Alpha resistor");
    // Moving to another row and back loads the grid again, and the divider's parameters return to
    // their stored order although the sort box was not touched.
    w.ss_Modules_CellClicked(1, 2);
    w.ss_Modules_CellClicked(1, 3);
    EXPECT_EQ(parameterNames(), (QStringList{"R2", "R1"}));
}

TEST_F(ModuleDatabaseTest, TheKeyboardAndTheHeaderRow) {
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    w.ss_Modules->setFocus();
    // Presses Down three times from row 1 and notes after each press the parameters and the status
    // text, joined by "|". Row 3, the attenuator, has no parameters, so its entry starts with the
    // bar: the grid must be emptied, not left with the divider's R2, R1.
    const QStringList seen = [&] {
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(w.ss_Modules, &down);
            out << parameterNames().join(",") + "|" + w.statusText(1);
        }
        return out;
    }();
    EXPECT_EQ(seen, (QStringList{"R2,R1|  Module 2 ", "|  Module 3 ", "Tref|  Module 4 "}));
    EXPECT_EQ(fileData(0), "  tc.mdl");
    // A click on the header row refreshes the status texts alone.
    w.ss_Parameters->setCurrentCell(0, 6);
    // The signal is emitted directly, in place of a mouse click on the header. It must not be
    // taken for a click on a module row, which would load another module's parameters.
    emit w.ss_Modules->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(parameterNames(), QStringList{"Tref"});
    EXPECT_EQ(w.activeModuleRow(), 4);
    EXPECT_EQ(w.statusText(2), "  Parameter 1  ");
}

TEST_F(ModuleDatabaseTest, SelectNamesTheRecordsFileWithOneSlash) {
    writeLibrarySettings(library);
    for (int row : {1, 3}) {
        SCOPED_TRACE(row);
        // The first round leaves amp.mdl in the slot. If that stayed, the second window would find
        // it in the library and list by name, with the divider on row 3 in place of the
        // attenuator.
        session.ModuleFileName[m].clear();
        session.ModuleFileFolder[m].clear();
        ModuleDatabase& w = open();
        w.ss_Modules_CellClicked(1, row);
        w.tb_ButtonClick("select");
        EXPECT_EQ(session.ModuleDialogResult, "Select");
        // Row 3 is the attenuator, whose folder ends in "/".
        EXPECT_EQ(session.ModuleFilePath[m], row == 1 ? "/modules/lab/amp.mdl" : "/modules/lab/att.mdl");
        EXPECT_EQ(session.ModuleFileName[m], row == 1 ? "amp.mdl" : "att.mdl");
        // The folder is kept as the record holds it, trailing slash and all. The slash is settled
        // only in the joined path, where "/modules/lab" and "/modules/lab/" both give one.
        EXPECT_EQ(session.ModuleFileFolder[m], row == 1 ? "/modules/lab" : "/modules/lab/");
        EXPECT_FALSE(w.isVisible());
    }
    // Return reports "Cancel" and leaves the slot with the file from the last Select, here the
    // attenuator's.
    open().tb_ButtonClick("return");
    EXPECT_EQ(session.ModuleDialogResult, "Cancel");
    EXPECT_EQ(session.ModuleFilePath[m], "/modules/lab/att.mdl");
}

// The screen that opened the window offers the slot's changes for its own
// file once Select has named the chosen one (the System Model views' tests):
// the window itself asks nothing and writes no file.
TEST_F(ModuleDatabaseTest, SelectOfAChangedSlotNeitherAsksNorWrites) {
    writeLibrarySettings(library);
    const QString own = scratch("own.mdl");
    analysis.system.SystemModuleTable.ModuleName[m] = QStringLiteral("Mine");
    // Writes the slot under the name "Mine" and then edits it in memory, so file and slot differ.
    // A write by the window would show up as a change in the saved bytes.
    ASSERT_TRUE(WriteModuleFile(analysis, session, own, m));
    const QByteArray saved = contents(own);
    session.ModuleFilePath[m] = own;
    session.ModuleFileName[m] = QStringLiteral("own.mdl");
    session.ModuleFileFolder[m] = dir_.path();
    analysis.system.SystemModuleTable.ModuleName[m] = QStringLiteral("Edited");
    session.ModuleChanged[m] = true;
    ModuleDatabase& w = open();
    // Drops whatever the load may have asked, so the check below counts the prompts of Select
    // alone.
    ui_->prompts.clear();
    w.mnu_Exit_Click(1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.ModuleDialogResult, "Select");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(contents(own), saved);
    // The slot's path already names the chosen file while its contents and its changed flag are
    // still the old module's. A caller that wants to save the changes to their own file needs that
    // path from before the window opened.
    EXPECT_EQ(session.ModuleFilePath[m], "/modules/lab/amp.mdl");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[m], "Edited");
    EXPECT_TRUE(session.ModuleChanged[m]);
}

TEST_F(ModuleDatabaseTest, TheSystemModelScreensOpenItModally) {
    writeLibrarySettings(library);
    ModuleViewStandIn screen(analysis, Screen::SystemModules, m);
    session.CurrentScreen = screen.screen();
    session.ModuleDialogResult.clear();
    // Set up before ShowModuleDatabase, because a modal call doesn't return until its window
    // closes. The driver's last step closes the window; without it the call would wait on.
    ModalWindowDriver<ModuleDatabase> user([](ModuleDatabase* w) {
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->moduleCount(), 4);
        w->ss_Modules_CellClicked(1, 4);
        w->mnu_Exit_Click(1);
    });
    ShowModuleDatabase(analysis, session, settings, servicesOver({analysis, session, settings}),
                       &screen);
    // The checks inside the driver count for nothing if it never ran, so the number of windows it
    // met is checked too.
    EXPECT_EQ(user.seen, 1);
    EXPECT_EQ(session.ModuleDialogResult, "Select");
    EXPECT_EQ(session.ModuleFilePath[m], "/modules/lab/tc.mdl");
    EXPECT_EQ(session.CurrentModule, m);
}

TEST_F(ModuleDatabaseTest, UpdateLibraryReadsTheListsAgainOnlyAfterAChange) {
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    // Without a change: the list moves to the module the update window chose.
    ModalWindowDriver<ModuleLibraryInterface> unchanged([](ModuleLibraryInterface* u) {
        u->ss_ModuleList_Click(1, 4);  // Thermocouple in its own order
        u->mnu_Exit_Click(1);
    });
    w.tb_ButtonClick("item");
    EXPECT_EQ(unchanged.seen, 1);
    // This is the thermocouple's [Module Index], not a row. The window looks it up in its own list
    // and moves to row 4, where that module stands.
    EXPECT_EQ(session.SelectedModuleIndex, 2);
    EXPECT_EQ(w.activeModuleRow(), 4);
    EXPECT_EQ(parameterNames(), QStringList{"Tref"});
    // The flag stayed false, so the lists were not read again: the parameter grid shows the
    // current module's Tref alone, not the parameters of every module.
    EXPECT_FALSE(session.ModuleLibraryChanged);
}

TEST_F(ModuleDatabaseTest, AfterAChangeTheParameterGridListsEveryModule) {
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    choose(2, "Parameter Name");
    // Makes the divider current before the update, which the file panel still shows afterwards.
    w.ss_Modules_CellClicked(1, 2);
    ModalWindowDriver<ModuleLibraryInterface> changed([this](ModuleLibraryInterface* u) {
        // What an Add leaves: a new module, and the report of the change.
        EXPECT_TRUE(runFixtureStatements(
            library, {QStringLiteral(
                          "INSERT INTO [Modules] ([Module Index], [Category Index], [Type Index], "
                          "[Name], [Category], [Type], [File Name], [File Location]) VALUES (5, "
                          "1, 1, 'Bridge', 'Electrical', 'Active', 'br.mdl', '/m')"),
                      QStringLiteral("INSERT INTO [Parameter List] VALUES (5, 5, 1, 'Active', "
                                     "'Electrical', 'Rx', 'Arm')")}));
        // A second module of more rows than the grid's thirty.
        QStringList more;
        // These rows name module 6, which has no record in [Modules], yet the grid lists them
        // after the change. The numbers are padded to two digits, Z00 to Z30, so that order by
        // text is also order by number.
        for (int r = 0; r < 31; ++r)
            more << QStringLiteral(
                        "INSERT INTO [Parameter List] ([Module Index], [Category "
                        "Index], [Category Type], [Category Name], [Parameter Name], "
                        "[Description]) VALUES (6, 1, 'Active', 'Electrical', 'Z%1', "
                        "'Long')")
                        .arg(r, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(runFixtureStatements(library, more));
        // The rows were written straight to the file, so the report has to be set by hand. The
        // window reads its lists again because of this flag.
        session.ModuleLibraryChanged = true;
        u->mnu_Exit_Click(1);
    });
    w.mnu_UpdateLibrary_Click();
    EXPECT_EQ(changed.seen, 1);
    // By category and type (stored order within), every parameter by name.
    EXPECT_EQ(names(),
              (QStringList{"Amplifier", "Bridge", "Divider", "Attenuator", "Thermocouple"}));
    EXPECT_EQ(parameterNames().mid(0, 6), (QStringList{"G", "R1", "R2", "Rx", "Tref", "Z00"}));
    // Four parameters from the fixture, Rx and the 31 added ones make 36, so the grid has grown
    // past its thirty rows. Choosing a module with one parameter brings it back to thirty.
    EXPECT_EQ(w.ss_Parameters->MaxRows(), 36);
    EXPECT_EQ(fileData(0), "  div\"ider.mdl");
    w.ss_Modules_CellClicked(1, 2);
    EXPECT_EQ(parameterNames(), QStringList{"Rx"});
    EXPECT_EQ(w.ss_Parameters->MaxRows(), 30);
}

// Takes one window through the location commands in a row, so each step builds on the folder,
// default and prompts the last one left. The commands are numbered: 0 changes a module's location,
// 1 moves it to the default, 2 sets the default, 3 moves all modules and 6 copies to the default.
TEST_F(ModuleDatabaseTest, TheLocationPanelAndItsPrompts) {
    const QString lab = scratch("lab");
    const QString home = scratch("home");
    QDir().mkpath(lab);
    QDir().mkpath(home);
    // Puts all four records in one real folder, without the attenuator's trailing slash. Just
    // amp.mdl is created there, so the other three modules have records whose files are missing.
    ASSERT_TRUE(runFixtureStatements(
        library, {QStringLiteral("UPDATE [Modules] SET [File Location] = '") + lab + "'"}));
    QFile f(lab + "/amp.mdl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("amplifier");
    f.close();
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    EXPECT_EQ(fileData(2), "");
    EXPECT_EQ(w.cmdLocation[6]->text(), "Copy to Default");
    EXPECT_EQ(w.cmdLocation[3]->toolTip(), "Move all Modules to the Default Location");

    // A command on all modules without a default leads to New Default, and
    // the panel shows the chosen folder at once.
    ModalWindowDriver<form_Directory> picker([&](form_Directory* d) {
        d->openFolder(home);
        d->cmd_Click(0);
    });
    const QList<QVariantList> before = records();
    w.cmdLocation[3]->click();
    EXPECT_EQ(picker.seen, 1);
    ASSERT_GE(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Location");
    EXPECT_EQ(ui_->prompts[0].text,
              "A default location could not be found.\r\n\r\nDo you want "
              "to establish this location?");
    EXPECT_EQ(fileData(2), "  " + home);
    EXPECT_TRUE(readIni().contains("Default Location=" + home));
    // Choosing a default folder stores the setting but doesn't touch the records by itself.
    EXPECT_EQ(records(), before);

    // Answering No to the question leaves everything.
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::No);
    w.cmdLocation_Click(3);
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{"This will move all Module Files to the default location."
                                   "\r\n\r\nAre you sure you want to do this?"});
    EXPECT_EQ(records(), before);

    // Change with no file at the current path.
    w.ss_Modules_CellClicked(1, 4);
    ui_->prompts.clear();
    // The file is looked for before a new folder is asked for, so the command ends in one message.
    w.cmdLocation_Click(0);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"The Module File could not be found at " +
                                                        lab + ".\r\nAborting the move attempt."});
    EXPECT_EQ(ui_->prompts[0].title, "Abort File Move");

    // Move to Default with the default set: the amplifier goes home and the
    // panel shows where it is now; the thermocouple's missing file is said.
    w.ss_Modules_CellClicked(1, 1);
    ui_->prompts.clear();
    // The file, its record and the panel have to move together. The panel shows the new folder at
    // once and the list stays on row 1.
    w.cmdLocation_Click(1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(contents(home + "/amp.mdl"), "amplifier");
    EXPECT_FALSE(QFile::exists(lab + "/amp.mdl"));
    EXPECT_EQ(fileData(0), "  amp.mdl");
    EXPECT_EQ(fileData(1), "  " + home);
    EXPECT_EQ(w.activeModuleRow(), 1);
    w.ss_Modules_CellClicked(1, 4);
    w.cmdLocation_Click(1);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"File not found at " + lab + "."});
    EXPECT_EQ(fileData(1), "  " + lab);

    // Set as Default with an empty File Location panel.
    w.pnl_FileData[1]->clear();
    ui_->prompts.clear();
    w.cmdLocation_Click(2);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{"No File Location is shown."});
    EXPECT_TRUE(readIni().contains("Default Location=" + home));
}

// Moving a single module asks its own question when there is no default. After a Yes and a chosen
// folder the command goes on with the move, unlike after a No. No module file is created here, so
// that move ends in the missing file message.
TEST_F(ModuleDatabaseTest, MoveToDefaultWithoutADefaultOffersToEstablishIt) {
    const QString lab = scratch("lab");
    const QString home = scratch("home");
    QDir().mkpath(lab);
    QDir().mkpath(home);
    ASSERT_TRUE(runFixtureStatements(
        library, {QStringLiteral("UPDATE [Modules] SET [File Location] = '") + lab + "'"}));
    writeLibrarySettings(library);
    ModuleDatabase& w = open();
    // No: nothing more.
    ui_->answers.push_back(MsgAnswer::No);
    w.cmdLocation_Click(1);
    EXPECT_EQ(ui_->prompts.back().title, "Default Location");
    EXPECT_EQ(ui_->prompts.back().text,
              "A default location has not been specified.\r\n\r\n"
              "Do you want to establish the default?");
    EXPECT_EQ(fileData(2), "");
    // Yes and a folder: stored and shown, then the missing file is said.
    ModalWindowDriver<form_Directory> picker([&](form_Directory* d) {
        d->openFolder(home);
        d->cmd_Click(0);
    });
    ui_->prompts.clear();
    ui_->answers.push_back(MsgAnswer::Yes);
    w.cmdLocation_Click(1);
    EXPECT_EQ(picker.seen, 1);
    EXPECT_EQ(fileData(2), "  " + home);
    // The question and the abort message. The default is kept although the move failed, and the
    // module's folder stays as it was.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "Abort File Move");
    EXPECT_EQ(fileData(1), "  " + lab);
}

TEST_F(ModuleDatabaseTest, CopyToDefaultAndADefaultThatIsTheModulesFolder) {
    const QString lab = scratch("lab");
    const QString home = scratch("home");
    QDir().mkpath(lab);
    QDir().mkpath(home);
    ASSERT_TRUE(runFixtureStatements(
        library, {QStringLiteral("UPDATE [Modules] SET [File Location] = '") + lab + "'"}));
    QFile f(lab + "/amp.mdl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("amplifier");
    f.close();
    writeLibrarySettings(library, lab);
    ModuleDatabase& w = open();
    const QList<QVariantList> before = records();
    // Source and target are the same folder, so both the move and the copy have to do nothing.
    // Clearing the target first would destroy the only file there is, whose contents are checked
    // further down.
    for (int command : {1, 6}) {
        w.cmdLocation_Click(command);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(records(), before);
        EXPECT_EQ(fileData(1), "  " + lab);
    }
    w.cmdLocation_Click(2);  // Set as Default: the same folder again
    // Changes the panel alone; the settings still name the lab folder. The copy goes to home, so
    // the command takes its target from the panel's text, without the two leading spaces.
    w.pnl_FileData[2]->setText("  " + home);
    w.cmdLocation_Click(6);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(contents(lab + "/amp.mdl"), "amplifier");
    EXPECT_EQ(contents(home + "/amp.mdl"), "amplifier");
    // After a copy the file exists in both folders, and the record follows the copy: module 3 now
    // points to home, not to the original in lab.
    EXPECT_EQ(records()[2], (QVariantList{3, "amp.mdl", home}));
    EXPECT_EQ(fileData(1), "  " + home);
    EXPECT_EQ(fileData(0), "  amp.mdl");
}

TEST_F(ModuleDatabaseTest, TheWindowFitsAt1280By800) {
    QStringList rows;
    // The 36 rows from 5 to 40 join the four of the fixture, more than enough to fill the list.
    // Both %1 marks in a statement take the same number.
    for (int i = 5; i <= 40; ++i)
        rows << QStringLiteral(
                    "INSERT INTO [Modules] ([Category Index], [Type Index], [Name], [Category], "
                    "[Type], [Description], [Manufacturer], [File Name], [File Location]) VALUES "
                    "(1, 1, 'Module %1', 'Electrical', 'Passive', 'A module of the library', "
                    "'Acme Instruments', 'module%1.mdl', '/home/lab/modules/electrical')")
                    .arg(i);
    ASSERT_TRUE(runFixtureStatements(library, rows));
    writeLibrarySettings(library, scratch("default modules"));
    ModuleDatabase& w = open();
    // Lets the pending layout work finish before the size is measured and the picture taken.
    QApplication::processEvents();
    EXPECT_EQ(w.moduleCount(), 40);
    EXPECT_LE(w.frameGeometry().width(), 1280);
    EXPECT_LE(w.frameGeometry().height(), 800);
    EXPECT_EQ(fileData(2), "  " + scratch("default modules"));
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("module_database.png"));
}

// Each data window's F1 opens the page its Help command opens (the Help menu's
// first topic where it has several), from a box inside it.
TEST_F(ModuleDatabaseTest, F1OpensTheHelpCommandsPageInEveryDataWindow) {
    // Declared ahead of the cases because one window is built over it by reference; it outlives
    // every window the loop makes.
    EquipmentListMemory memory;
    form = std::make_unique<ModuleViewStandIn>(analysis, Screen::SystemModules, m);
    session.CurrentScreen = form->screen();
    // The name of a widget inside the window, the help page expected from it, and a function that
    // builds the window. Building is put off until the loop, so one data window exists at a time.
    struct Case {
        const char* box;
        int page;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Case cases[] = {
        {"cbo_RefStandard", 345,
         [&] {
             return std::make_unique<ItemUpdateWorksheet>(ItemUpdateWorksheet::partsOf(groups_, ParameterSide::Subject),
                                                          servicesOver(groups_));
         }},
        {"MeasAreaBox", 347,
         [&] {
             return std::make_unique<ParameterUpdateWorksheet>(
                 ParameterUpdateWorksheet::partsOf(groups_, ParameterSide::Subject), servicesOver(groups_));
         }},
        {"grdParameters", 61,
         [&] {
             return std::make_unique<InstrumentDataBase>(InstrumentDataBase::partsOf(groups_, ParameterSide::Subject),
                                                         instrumentBrowserHostOver(groups_, servicesOver(groups_), ParameterSide::Subject));
         }},
        {"UnitsBox", 62,
         [&] {
             return std::make_unique<UnitsRevision>(UnitsRevision::partsOf(groups_),
                                                    servicesOver(groups_));
         }},
        {"ss_Modules", 867,
         [&] {
             return std::make_unique<ModuleDatabase>(ModuleDatabase::partsOf(groups_),
                                                     ModuleDatabase::openersOver(groups_, servicesOver(groups_)),
                                                     form.get());
         }},
        {"txt_GeneralData(0)", 873,
         [&] {
             return std::make_unique<ModuleLibraryInterface>(
                 ModuleLibraryInterface::partsOf(groups_),
                 ModuleLibraryInterface::fileCommandsOver(groups_), form.get());
         }},
        {"SS", 233,
         [&] {
             return std::make_unique<UserSystemList>(UserSystemList::partsOf(groups_),
                                                     servicesOver(groups_), memory);
         }},
        {"txt_Find", 657,
         [&] { return std::make_unique<Data_Import>(Data_Import::partsOf(groups_, QString()), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The window is a temporary that lives until the end of this statement: long enough for
        // the key press, and gone before the next case.
        EXPECT_EQ(pageOfF1In(*c.open(), c.box, *ui_), c.page);
    }
}

}  // namespace
