// The Module Library Update window opened from a System Model screen: the
// library it finds, the entries it shows, its File menu, Return and Select
// Module, its lists and its Update and Edit menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "data/ModuleLibraryDatabase.h"
#include "data/ui/ModuleLibraryInterface.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WithoutPrivileges.h"
#include "system/ModuleFile.h"
#include "system/ui/ModuleViewStandIn.h"
#include "system/ui/SystemModelForm.h"

namespace {

// Drives the library window through its own handlers over a scratch database and checks the
// widgets, the shared session and analysis, and the files on disk. The fixture fills module 2 and
// a library of three records; a test that wants that library names it in the profile before
// open(), since the window looks for its library while opening. Questions and file dialogs take
// their answers from ui_ and are recorded in ui_->prompts, so tests often clear that list just
// before the step they measure. Results come back through session, above all ModuleDialogResult
// and ModuleLibraryPath.
constexpr int m = 2;

// Sends each character as a press and a release, then Return to finish an entry. The key code is
// Key_A whatever the character is; the character itself travels in the event's text, so this suits
// widgets that read the text and not the code. Events go to the target directly, even if an editor
// has taken the focus meanwhile.
void typeKeys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
}

// Gives an empty array both for an empty file and for one that cannot be opened, so comparing
// contents does not by itself prove that a file exists.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModuleLibraryInterfaceTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        library = scratch("library.mdb");
        // The schema comes before the records because the statements need their tables. A failed
        // ASSERT here ends the set-up, and gtest then does not run the test body.
        ASSERT_TRUE(
            runFixtureStatements(library, fixtureStatements("module_library.sql", "schema") +
                                              fixtureStatements("module_library.sql", "modules")));
        // The reset comes first so that the module values below are laid over a fresh analysis.
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = m;
        analysis.system.SystemModuleTable.ModuleName[m] = QStringLiteral("Divider");
        analysis.system[m - 1].ModuleOutputParameter = QStringLiteral("DC Voltage");
        analysis.system[m - 1].ModuleOutputUnits = QStringLiteral("V");
        analysis.system[m].ModuleOutputParameter = QStringLiteral("DC Voltage");
        // The lists are given 14 empty entries before entry m is assigned, since indexing a
        // QStringList beyond its size is not allowed.
        analysis.system.ModuleLibraryData[kLibCategory] = QStringList(14, QString());
        analysis.system.ModuleLibraryData[kLibType] = QStringList(14, QString());
        analysis.system.ModuleLibraryData[kLibCategory][m] = QStringLiteral("Electrical");
        analysis.system.ModuleLibraryData[kLibType][m] = QStringLiteral("Passive");
        analysis.system[m].ModuleRowCount = 2;
        analysis.system[m].row(1).ModuleParameterLabel = QStringLiteral("R1");
        analysis.system[m].row(1).ModuleParameterName = QStringLiteral("R1");
        analysis.notes.ModuleParameterDescription.at(m, 1) = QStringLiteral("Upper arm");
        analysis.system[m].row(2).ModuleParameterLabel = QStringLiteral("R2");
        analysis.system[m].row(2).ModuleParameterName = QStringLiteral("R2");
        // This text stands in the path of a module that has no file yet; withFile() replaces it
        // with a real path.
        session.ModuleFilePath[m] = QStringLiteral("(Untitled)");
    }
    void TearDown() override {
        // The window was built with a raw pointer to form, so it is destroyed before it, and both
        // go before the base class tears down its part.
        window.reset();
        form.reset();
        ShellTest::TearDown();
    }
    // Call this before open(): the section and key written here are where the window finds its
    // library as it opens.
    void settingNames(const QString& path) {
        writeIni(QStringLiteral("[Module Library Database]\r\nDatabase Name=") + path +
                 QStringLiteral("\r\n"));
    }
    // The module with a file in the scratch folder.
    QString withFile(const char* name) {
        const QString path = scratch(QLatin1String(name));
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void
        // and this one returns the path.
        EXPECT_TRUE(WriteModuleFile(analysis, session, path, m));
        // Path, name and folder are held separately in the session and have to describe the same
        // file.
        session.ModuleFilePath[m] = path;
        session.ModuleFileName[m] = QLatin1String(name);
        session.ModuleFileFolder[m] = dir_.path();
        return path;
    }
    // Builds the opener and the window, then runs Form_Load by hand, so prompts raised while
    // loading are already recorded when this returns. The old dialog result is cleared so that a
    // later check sees only what this window set. For a second open() in one test, reset window
    // first: form is replaced before window is, and the old window still points to the old form.
    ModuleLibraryInterface& open(const QString& screen = Screen::SystemModules, bool show = true) {
        form = std::make_unique<ModuleViewStandIn>(analysis, screen, m);
        session.CurrentScreen = form->screen();
        session.ModuleDialogResult.clear();
        window = std::make_unique<ModuleLibraryInterface>(
            ModuleLibraryInterface::partsOf(groups_),
            ModuleLibraryInterface::fileCommandsOver(groups_), form.get());
        window->Form_Load();
        if (show) {
            window->show();
            // Lets the pending show and layout events run, so that tests can check visibility,
            // positions and sizes at once.
            QApplication::processEvents();
        }
        return *window;
    }
    QAction* action(const QString& name) { return window->findChild<QAction*>(name); }
    QString title(std::size_t i) { return ui_->prompts.at(i).title; }

    QString library;
    std::unique_ptr<ModuleViewStandIn> form;
    std::unique_ptr<ModuleLibraryInterface> window;
};

// Opens the window three times without a usable library: with no setting, with one that names a
// text file, and with one that is too long. The first gives a notice and the second stays silent,
// yet the window opens with an empty list in both.
TEST_F(ModuleLibraryInterfaceTest, WithoutALibraryTheWindowOpensEmptyAndSaysWhy) {
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ModuleLibraryInterface& w = open();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(title(0), QStringLiteral("Database Not Found"));
    EXPECT_TRUE(
        ui_->prompts[0].text.startsWith("The Module Library could not be located.  To establish"));
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
    EXPECT_EQ(w.moduleListCount(), 0);
    EXPECT_TRUE(w.isVisible());

    // A file that is no library: empty lists and no message.
    window.reset();
    ui_->prompts.clear();
    QFile text(scratch("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text");
    text.close();
    settingNames(scratch("notes.mdb"));
    EXPECT_EQ(open().moduleListCount(), 0);
    EXPECT_TRUE(ui_->prompts.empty());
    // Trying the file as a library must leave it untouched, so its four bytes are compared.
    EXPECT_EQ(contents(scratch("notes.mdb")), QByteArray("text"));

    // A setting of 255 characters is cut to 254.
    window.reset();
    // One slash and 254 letters make 255 characters; the path kept is the slash and 253 letters.
    // Nothing may be created under the shortened name either.
    const QString longPath = QStringLiteral("/") + QString(254, QLatin1Char('p'));
    settingNames(longPath);
    open();
    EXPECT_EQ(session.ModuleLibraryPath, longPath.left(254));
    EXPECT_FALSE(QFile::exists(longPath.left(254)));
    (void)before;
}

TEST_F(ModuleLibraryInterfaceTest, TheCurrentModulesFileIsFoundAndItsParametersListed) {
    settingNames(library);
    // The double quote in the file name has to survive the search: the record must still be found
    // with it in the name.
    session.ModuleFilePath[m] = QStringLiteral("/modules/lab/div\"ider.mdl");
    session.ModuleFileName[m] = QStringLiteral("div\"ider.mdl");
    session.ModuleFileFolder[m] = QStringLiteral("/modules/lab");
    ModuleLibraryInterface& w = open();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(w.moduleListCount(), 3);
    // Row and index are different numbers. Sorted by name the list reads Amplifier, Divider,
    // Thermocouple, so Divider stands in row 2, while the index its record carries is 1.
    EXPECT_EQ(w.moduleListActiveRow(), 2) << "Amplifier, Divider, Thermocouple";
    EXPECT_EQ(w.LibraryModuleIndex, 1);
    // cellText takes the row first and then the column; column 6 holds the parameter names and
    // column 7 their descriptions. SetActiveCell takes them the other way round, column first.
    EXPECT_EQ(w.ss_Parameters->cellText(1, 7), QStringLiteral("Alpha resistor"));
    EXPECT_EQ(w.ss_Parameters->cellText(2, 7), QStringLiteral("Zeta resistor"));
    EXPECT_FALSE(w.mnu_FileOptions[0]->isVisible()) << "the module has a file";
}

TEST_F(ModuleLibraryInterfaceTest, TheOpenersNamesAndAnUntitledModulesFileItems) {
    settingNames(library);
    // Set beforehand so that the check after open() shows the mark being cleared and not merely
    // never set.
    session.ModuleChanged[m] = true;
    ModuleLibraryInterface& w = open(Screen::SystemGUI);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w.mnu_FileOptions[std::size_t(i)]->isVisible());
    EXPECT_TRUE(w.SepFile1->isVisible());
    EXPECT_FALSE(session.ModuleChanged[m]);
    // The caption depends on the opener, and not just in the screen's name: this one has no
    // ampersand, while the one for the System Model screen below starts with "&Enter". The tool
    // tips have wordings of their own again.
    EXPECT_EQ(w.mnu_Edit_Options[4]->text(),
              QStringLiteral("Enter Data from the System GUI Screen"));
    EXPECT_EQ(action("return")->toolTip(), QStringLiteral("Return to System Model GUI"));
    EXPECT_EQ(action("enterCurrent")->toolTip(),
              QStringLiteral("Enter Data from System Model GUI"));
    window.reset();
    open(Screen::SystemModules);
    EXPECT_EQ(action("return")->toolTip(), QStringLiteral("Return to System Model Screen"));
    EXPECT_EQ(action("mnu_Edit_Options(4)")->text(),
              QStringLiteral("&Enter Data from the System Model Screen"));
}

// Closing has to undo what the window stored in the module. The name is checked while it is still
// "Renamed", because without a stored change the later checks for "Divider" would pass with
// nothing to undo.
TEST_F(ModuleLibraryInterfaceTest, ReturnAndTheCloseBoxPutTheModuleBack) {
    settingNames(library);
    const Session before = session;
    ModuleLibraryInterface& w = open();
    w.txt_GeneralData[0]->setText(QStringLiteral("Renamed"));
    w.mnu_FileOptions_Click(2);  // stores the entries, then a cancelled save dialog
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[m], QStringLiteral("Renamed"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(session.ModuleDialogResult, QStringLiteral("Cancel"));
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[m], QStringLiteral("Divider"));
    EXPECT_EQ(session.ModuleFilePath[m], before.ModuleFilePath[m]);
    EXPECT_EQ(analysis.system[m].row(1).ModuleParameterName, QStringLiteral("R1"));
}

// Option 2 of the exit menu is Select Module. The folder panel is left unfilled in every case, so
// a case with a blank name lacks two entries, yet just one prompt comes and it is about the name:
// the name is checked before the file location.
TEST_F(ModuleLibraryInterfaceTest, SelectModuleNamesTheFirstMissingEntry) {
    settingNames(library);
    struct Case {
        QString screen;
        int tab;
        bool blankName;
        QString text;
    };
    const QString gui = QStringLiteral("System GUI Screen");
    const QString model = QStringLiteral("System Model Screen");
    // Builds the whole expected message, since the prompt is compared as an exact string, spaces
    // and line breaks included. The first argument is the hint about the tab, the second the
    // screen that can supply the data.
    const auto nameMissing = [](const QString& where, const QString& screen) {
        return QStringLiteral("The Module Name is missing") + where +
               QStringLiteral(
                   ".Do one of the following:\r\n\r\n1) Enter a Module Name.\r\n2) Click "
                   "'Use Data from Analysis' to enter data from the ") +
               screen +
               QStringLiteral(
                   ".\r\n3) Click 'Use from Module List' to enter data from the Module "
                   "Library database.");
    };
    // The two cases started from tab 1 expect the words "on the General tab", as the name box is
    // not in front there. The third starts on tab 0 and keeps the module's name, so the check gets
    // as far as the file location.
    const Case cases[] = {
        {Screen::SystemGUI, 1, true, nameMissing(" on the General tab ", gui)},
        {Screen::SystemModules, 1, true, nameMissing(" on the General tab ", model)},
        {Screen::SystemModules, 0, false,
         QStringLiteral("The Module File Location is missing.Do one of the following:\r\n\r\n1) "
                        "Click 'Use Data from Analysis' to enter data from the System Model "
                        "Screen.\r\n2) Click 'Use from Module List' to enter data from the Module "
                        "Library database.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        window.reset();
        ModuleLibraryInterface& w = open(c.screen);
        w.activateWindow();
        w.txt_GeneralData[5]->setText(QStringLiteral("div.mdl"));
        if (c.blankName)
            w.txt_GeneralData[0]->clear();
        w.tabSections->setCurrentIndex(c.tab);
        // The focus is parked on a box that none of the messages is about. A missing name must
        // move it to the name box, while a missing location must leave it here; the check at the
        // end of the loop tells the two apart.
        w.txt_Data[kLibType]->setFocus();
        ui_->prompts.clear();
        w.mnu_Exit_Click(2);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.text);
        EXPECT_EQ(title(0), QStringLiteral("Missing Data"));
        EXPECT_TRUE(w.isVisible());
        // Tab 0 has to be in front afterwards, also when the case began on tab 1.
        EXPECT_EQ(w.tabSections->currentIndex(), 0);
        EXPECT_EQ(w.focusWidget(), c.blankName ? static_cast<QWidget*>(w.txt_GeneralData[0])
                                               : static_cast<QWidget*>(w.txt_Data[kLibType]));
    }
}

// With the entries complete, the result depends on the library: none leaves it empty, one without
// modules gives "Cancel", and one with modules gives "Select".
TEST_F(ModuleLibraryInterfaceTest, SelectModuleResultsByWhatTheLibraryHolds) {
    const auto complete = [](ModuleLibraryInterface& w) {
        w.txt_GeneralData[5]->setText(QStringLiteral("div.mdl"));
        // The panel pads its text with two trailing spaces. They must not reach the path: "/lab  "
        // and "div.mdl" have to give "/lab/div.mdl".
        w.pnl_GeneralData[6]->setText(QStringLiteral("/lab  "));
    };
    // No library: the window closes and the result stays empty.
    {
        ModuleLibraryInterface& w = open();
        complete(w);
        w.mnu_Exit_Click(2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(session.ModuleDialogResult, QString());
        EXPECT_TRUE(session.ModuleLibraryApplied);
        EXPECT_EQ(session.ModuleFilePath[m], QStringLiteral("/lab/div.mdl"));
    }
    // An empty library: "Cancel".
    window.reset();
    // Only the module records are deleted; the tables stay, which makes this an empty library and
    // not a missing one.
    ASSERT_TRUE(runFixtureStatements(library, {"DELETE FROM [Modules]"}));
    settingNames(library);
    {
        ModuleLibraryInterface& w = open();
        complete(w);
        w.mnu_Exit_Click(2);
        EXPECT_EQ(session.ModuleDialogResult, QStringLiteral("Cancel"));
    }
    // A record without a file location: no question, "Select".
    window.reset();
    // A library written elsewhere, without the checks of ours.
    ASSERT_TRUE(runFixtureStatements(
        library, fixtureStatements("module_library.sql", "modules").filter("[Modules]") +
                     QStringList{"PRAGMA ignore_check_constraints = 1",
                                 "UPDATE [Modules] SET [File Location] = ''"}));
    {
        // Completing the entries earlier stored a path in the session, so the module is made
        // untitled again before this case.
        session.ModuleFilePath[m] = QStringLiteral("(Untitled)");
        ModuleLibraryInterface& w = open();
        complete(w);
        ui_->prompts.clear();
        w.mnu_Exit_Click(2);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(session.ModuleDialogResult, QStringLiteral("Select"));
        // This is the index in the record and not the row: Amplifier is in row 1 and has index 3.
        EXPECT_EQ(session.SelectedModuleIndex, 3) << "Amplifier stands first";
        EXPECT_TRUE(session.ModuleLibrarySelected);
    }
}

// Select Module must ask before it writes to the module's file. Cancel leaves both the window and
// the file as they are; Yes writes the entries, closes the window and clears the changed mark.
TEST_F(ModuleLibraryInterfaceTest, SelectModuleOffersToUpdateTheModulesOwnFile) {
    settingNames(library);
    const QString file = withFile("div.mdl");
    // Read after withFile() has written the module, so any difference found later comes from the
    // window.
    const QByteArray before = contents(file);
    ModuleLibraryInterface& w = open();
    w.txt_Data[kLibManufacturer]->setText(QStringLiteral("New maker"));
    ui_->answers = {MsgAnswer::Cancel};
    w.mnu_Exit_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(title(0), QStringLiteral("Update File"));
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("This action will open the module file\r\n") + file +
                  QStringLiteral(
                      ".\r\n\r\nDo you want to update it with the data shown on this screen?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(contents(file), before);

    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Exit_Click(2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(session.ModuleDialogResult, QStringLiteral("Select"));
    EXPECT_NE(contents(file), before);
    // A changed file alone could mean any rewrite; finding the typed maker in it shows that the
    // entries on the screen were what was saved.
    EXPECT_TRUE(contents(file).contains("New maker"));
    EXPECT_FALSE(session.ModuleChanged[m]);
}

TEST_F(ModuleLibraryInterfaceTest, OpenAndCopyTheLibrary) {
    // The path names a file that does not exist, so the window starts without a library and the
    // tries below begin from there.
    settingNames(scratch("none.mdb"));
    ModuleLibraryInterface& w = open();
    ui_->prompts.clear();
    const QString ini = readIni();

    // A file that is no library: one message, nothing changes.
    QFile text(scratch("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text");
    text.close();
    ui_->fileAnswers = {scratch("notes.mdb")};
    w.mnu_OpenDatabase_Click();
    // The file dialog is recorded as a prompt too, so the failure message is the second entry, at
    // index 1.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(title(1), QStringLiteral("Failure Opening Database"));
    EXPECT_EQ(session.ModuleLibraryPath, scratch("none.mdb"));
    EXPECT_EQ(readIni(), ini);

    ui_->fileAnswers = {library};
    w.mnu_OpenDatabase_Click();
    EXPECT_EQ(session.ModuleLibraryPath, library);
    // Opening a library stores its path in the profile as well as in the session, unlike Save
    // Database As further down.
    EXPECT_EQ(GetProfileString(kModuleLibrarySection, kModuleLibraryKey, {}, 255), library);
    EXPECT_EQ(w.moduleListCount(), 3);

    // Onto itself, under any name, nothing happens.
    const QString afterOpen = readIni();
    // The library gets two more names, a symbolic link and a hard link. Together with the plain
    // path and the one with "./" they all lead to the same file. Comparing path texts would
    // recognise only the first, and resolving links would still miss the hard link.
    ASSERT_TRUE(QFile::link(library, scratch("link.mdb")));
    ASSERT_EQ(
        ::link(library.toLocal8Bit().constData(), scratch("hard.mdb").toLocal8Bit().constData()),
        0);
    // Copying a file onto itself can empty it, so the bytes are compared after each try and not
    // just the path.
    const QByteArray bytes = contents(library);
    for (const QString& same :
         {library, scratch("./library.mdb"), scratch("link.mdb"), scratch("hard.mdb")}) {
        ui_->fileAnswers = {same};
        w.mnu_SaveDatabaseAs_Click();
        EXPECT_EQ(session.ModuleLibraryPath, library) << same.toStdString();
        EXPECT_EQ(contents(library), bytes);
    }
    // Elsewhere: a copy that is a library, and the window works on it.
    ui_->fileAnswers = {scratch("copy")};
    w.mnu_SaveDatabaseAs_Click();
    // The answer had no extension and ".mdb" was added to it. The window now works on the copy,
    // but the profile is unchanged and still names the library opened before.
    EXPECT_EQ(session.ModuleLibraryPath, scratch("copy.mdb"));
    EXPECT_EQ(recognizeModuleLibrary(scratch("copy.mdb")), LibraryRecognition::Library);
    EXPECT_EQ(readIni(), afterOpen);

    // A copy that fails says so and keeps the path.
    QDir().mkpath(scratch("locked"));
    // Each hex digit stands for one class of user. The scratch folder and the copy are opened to
    // everyone so that a process without privileges can still reach them, while the folder
    // "locked" allows reading and entering but no new files, which makes the copy fail.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(scratch("copy.mdb"), QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(scratch("locked"), QFileDevice::Permissions(0x5555)));
    // File permissions do not stop a privileged user, so the copy is tried without privileges. The
    // result is returned as a string: "kept" needs the old path, exactly two prompts (the file
    // dialog and the message) and no file left behind at the target.
    const std::string outcome = withoutPrivileges([&] {
        ui_->prompts.clear();
        ui_->fileAnswers = {scratch("locked/copy.mdb")};
        w.mnu_SaveDatabaseAs_Click();
        return session.ModuleLibraryPath == scratch("copy.mdb") && ui_->prompts.size() == 2u &&
                       !QFile::exists(scratch("locked/copy.mdb"))
                   ? std::string("kept")
                   : std::string("changed");
    });
    // The lambda returns only "kept" or "changed"; "skip" comes from the helper, and then there is
    // no outcome to judge.
    if (outcome != "skip") {
        EXPECT_EQ(outcome, "kept");
    }
}

// New Database asks before it gives up the current library. Cancel keeps the path; OK leads on to
// the file dialog, whose answer "fresh" becomes fresh.mdb with no modules in it.
TEST_F(ModuleLibraryInterfaceTest, NewAndCloseDatabase) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    ui_->answers = {MsgAnswer::Cancel};
    w.mnu_NewDatabase_Click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Creating a new database will close the current "
                                                   "database.\r\nDo you want to continue?"));
    EXPECT_EQ(title(0), QStringLiteral("Close Database?"));
    EXPECT_EQ(session.ModuleLibraryPath, library);

    ui_->answers = {MsgAnswer::OK};
    ui_->fileAnswers = {scratch("fresh")};
    w.mnu_NewDatabase_Click();
    EXPECT_EQ(session.ModuleLibraryPath, scratch("fresh.mdb"));
    EXPECT_EQ(w.moduleListCount(), 0);

    w.mnu_CloseDatabase_Click();
    EXPECT_TRUE(session.ModuleLibraryPath.isEmpty());
    EXPECT_TRUE(w.txt_GeneralData[0]->text().isEmpty());
    // The profile still names the first library, so neither New nor Close has written to it.
    EXPECT_EQ(GetProfileString(kModuleLibrarySection, kModuleLibraryKey, {}, 255), library);
}

TEST_F(ModuleLibraryInterfaceTest, SaveModuleAndTheWorkingCopy) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    // No file at the target: Save Module As, with no overwrite question.
    w.txt_GeneralData[5]->setText(QStringLiteral("new.mdl"));
    // The boxes now point to new.mdl in the scratch folder, where no such file exists. The module
    // is saved under the name given in the dialog, saved.mdl, and not under the one in the boxes.
    w.pnl_GeneralData[6]->setText(dir_.path() + QStringLiteral("  "));
    ui_->prompts.clear();
    ui_->fileAnswers = {scratch("saved.mdl")};
    w.mnu_FileOptions_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, RecordedPrompt::Kind::SaveFile);
    EXPECT_TRUE(QFile::exists(scratch("saved.mdl")));

    // The saved file is the window's file now: its boxes name it, and with
    // nothing changed since, Open Module goes to its file dialog at once.
    EXPECT_EQ(session.ModuleFilePath[m], scratch("saved.mdl"));
    EXPECT_EQ(w.txt_GeneralData[5]->text(), QStringLiteral("saved.mdl"));
    // Both sides are compared as QDir and the panel's padding is trimmed, so only the folder
    // counts and not how its path is written.
    EXPECT_EQ(QDir(w.pnl_GeneralData[6]->text().trimmed()), QDir(dir_.path()));
    ui_->prompts.clear();
    w.mnu_FileOptions_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, RecordedPrompt::Kind::OpenFile);

    // A name changed after the save is a change Open Module asks about.
    analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] = QStringLiteral("Renamed");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    w.mnu_FileOptions_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Do you want to save changes to ") +
                                        session.ModuleFilePath[m] + QStringLiteral("?"));
    EXPECT_EQ(title(0), QStringLiteral("Save Changes"));
}

TEST_F(ModuleLibraryInterfaceTest, TheListsFollowClicksSortsAndOptions) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    w.tabSections->setCurrentIndex(2);
    w.tabSections_Click(2);
    // The module is untitled and matches no record, so the list starts on its first row,
    // Amplifier, whose index is 3.
    EXPECT_EQ(w.moduleListActiveRow(), 1);
    EXPECT_EQ(w.LibraryModuleIndex, 3);

    // Sorted by Name, then by Category and back: the same module stays current.
    w.ss_ModuleList_Click(4, 3);  // Thermocouple
    EXPECT_EQ(w.pnl_RowIndex->text(), QStringLiteral("  Modules - Row 3  "));
    EXPECT_EQ(w.ss_Parameters->cellText(1, 6), QStringLiteral("Tref"));
    // Sorting moves rows about, so the current module has to be followed by its record and not by
    // its row number. The record is checked after each of the two sorts.
    w.ModuleSortKeyIndex = {0, 0};
    w.SortModuleList();
    EXPECT_EQ(w.currentModuleRecord()->value("Name").toString(), QStringLiteral("Thermocouple"));
    EXPECT_EQ(w.moduleListActiveRow(), 3);
    w.ModuleSortKeyIndex = {1, 0};
    w.SortModuleList();
    EXPECT_EQ(w.currentModuleRecord()->value("Name").toString(), QStringLiteral("Thermocouple"));

    // A heading click keeps the parameters; a row past the last clears them.
    w.ss_ModuleList_Click(4, 0);
    EXPECT_EQ(w.LibraryModuleIndex, 0);
    EXPECT_EQ(w.ss_Parameters->cellText(1, 6), QStringLiteral("Tref"));
    w.ss_ModuleList_Click(4, 4);
    EXPECT_TRUE(w.ss_Parameters->cellText(1, 6).isEmpty());

    // From the analysis, row clicks leave the grid.
    form->ss_data->setCellText(1, 2, QStringLiteral("R1"));
    form->ss_data->setCellText(2, 2, QStringLiteral("R2"));
    // The entries are taken from the analysis first, and then the parameter grid is switched to
    // the analysis too. From here a click in the module list still changes the current index, to 3
    // for Amplifier, but not what the grid shows.
    w.mnu_Edit_Options_Click(4);
    w.opt_ShowParameters_Click(1);
    EXPECT_EQ(w.ss_Parameters->cellText(1, 7), QStringLiteral("Upper arm"));
    w.ss_ModuleList_Click(4, 1);
    EXPECT_EQ(w.LibraryModuleIndex, 3);
    EXPECT_EQ(w.ss_Parameters->cellText(1, 7), QStringLiteral("Upper arm"));

    // From the database, typing changes nothing.
    w.opt_ShowParameters_Click(0);
    // Switching back shows the parameters of Amplifier, the row clicked while the grid was showing
    // the analysis.
    EXPECT_EQ(w.ss_Parameters->cellText(1, 6), QStringLiteral("G"));
    w.ss_Parameters->setFocus();
    // Column 6, row 1: the cell that is read again after the typing.
    w.ss_Parameters->SetActiveCell(6, 1);
    typeKeys(w.ss_Parameters, QStringLiteral("xyz"));
    EXPECT_EQ(w.ss_Parameters->cellText(1, 6), QStringLiteral("G"));

    // Without the file: the message, and the option as it was.
    QFile::rename(library, scratch("moved.mdb"));
    ui_->prompts.clear();
    w.opt_ShowParameters_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("The module database could not be found.  Please try again."));
    EXPECT_EQ(title(0), QStringLiteral("Missing Database"));
}

TEST_F(ModuleLibraryInterfaceTest, ButtonsTabsAndStatus) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    QList<int> lefts;
    // The buttons are listed in the order they should stand from left to right, which is not the
    // order of their indexes; the sorted check below relies on it.
    for (int i : {1, 0, 2, 4, 5}) {
        QPushButton* b = w.cmd[std::size_t(i)];
        // Widths have to be whole multiples of 24 twips. At 15 twips to the pixel, 96 pixels are
        // 1440 twips and pass, while 100 pixels are 1500 and leave 12 over.
        EXPECT_EQ(b->width() * session.TwipsPerPixelX % 24, 0) << b->text().toStdString();
        lefts << b->mapTo(&w, QPoint()).x();
    }
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    EXPECT_EQ(w.cmd[1]->text(), QStringLiteral("Add"));
    EXPECT_EQ(w.cmd[5]->text(), QStringLiteral("Use from Module List"));

    // The width of one of three tabs, in twips at 15 to the pixel: a bar of 300 pixels has 4500
    // twips, or 1500 a tab. Then tab / 2 is 750, in the first tab, and tab + tab / 2 is 2250, in
    // the second.
    const int tab = w.tabSections->tabBar()->width() * 15 / 3;
    EXPECT_FALSE(w.tabPointerIsCustom(tab / 2, 100)) << "over the tab in front";
    EXPECT_TRUE(w.tabPointerIsCustom(tab + tab / 2, 100));
    // The lower edge is inclusive: 288 still counts as over the tab and 289 does not.
    EXPECT_TRUE(w.tabPointerIsCustom(tab + tab / 2, 288));
    EXPECT_FALSE(w.tabPointerIsCustom(tab + tab / 2, 289));

    w.ss_Parameters->SetActiveCell(6, 7);
    // With 1 the status line describes the parameter grid, so it takes the row from the active
    // cell set above, column 6 and row 7, and hides the sort key box.
    w.ShowSortStatus(1);
    EXPECT_EQ(w.pnl_RowIndex->text(), QStringLiteral("  Parameters - Row 7  "));
    EXPECT_FALSE(w.cbo_SortKey[0]->isVisible());
    EXPECT_EQ(w.pnl_StatusLabel[2]->text(), QStringLiteral("Sort:"));
}

TEST_F(ModuleLibraryInterfaceTest, UpdateMenuEntriesClearAndRestore) {
    settingNames(library);
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[m] = 0;
    ModuleLibraryInterface& w = open();
    ui_->prompts.clear();
    // No module has been picked in the list yet, so the update is refused with a hint, and a
    // refused update must not set the changed mark.
    w.mnu_Edit_Options_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(
        ui_->prompts[0].text,
        QStringLiteral("Please click the Module List tab and select the module to be updated."));
    EXPECT_EQ(title(0), QStringLiteral("Select Module"));
    EXPECT_FALSE(session.ModuleLibraryChanged);

    w.mnu_Edit_Options_Click(4);
    EXPECT_EQ(w.pnl_GeneralData[13]->text(), QStringLiteral("  "));
    EXPECT_EQ(w.pnl_GeneralData[7]->text(), QStringLiteral("DC Voltage"));

    // Typed after the entries were loaded and stored nowhere else. Its return after Restore shows
    // that the copy is taken at the moment of clearing, not when the window opened.
    w.txt_Data[kLibManufacturer]->setText(QStringLiteral("Acme"));
    w.mnu_Edit_Options_Click(7);
    EXPECT_TRUE(w.txt_GeneralData[0]->text().isEmpty());
    // The restore item is visible only while there is something to restore: it appears with the
    // clearing and goes again once used.
    EXPECT_TRUE(w.mnu_Edit_Options[8]->isVisible());
    w.mnu_Edit_Options_Click(8);
    EXPECT_EQ(w.txt_GeneralData[0]->text(), QStringLiteral("Divider"));
    EXPECT_EQ(w.txt_Data[kLibCategory]->text(), QStringLiteral("Electrical"));
    EXPECT_EQ(w.txt_Data[kLibType]->text(), QStringLiteral("Passive"));
    EXPECT_EQ(w.txt_Data[kLibManufacturer]->text(), QStringLiteral("Acme"));
    EXPECT_FALSE(w.mnu_Edit_Options[8]->isVisible());

    // Add and Delete set the changed mark, also when refused.
    w.mnu_Edit_Options_Click(1);
    EXPECT_TRUE(session.ModuleLibraryChanged);
    // Reset between the two, so that Delete has to set the mark itself and does not pass on what
    // Add left.
    session.ModuleLibraryChanged = false;
    ui_->answers = {MsgAnswer::No};
    w.mnu_Edit_Options_Click(2);
    EXPECT_TRUE(session.ModuleLibraryChanged);
}

// From the System Model: Update Module Library, New Database, Add, for a
// module of five parameters, one of them without a description.
TEST_F(ModuleLibraryInterfaceTest, AnAddedModuleKeepsEveryParameterRowOfTheModule) {
    const char* const names[] = {"R1", "R2", "Rl", "Et", "Rref"};
    // The second description is empty on purpose: the record stored for R2 is expected to carry
    // the parameter's name in its place.
    const char* const descriptions[] = {"Upper arm", "", "Lead", "Thermal EMF", "Reference"};
    // The first module, which the System Model shows.
    constexpr int k = 1;
    analysis.system.ModuleCount = 1;
    session.CurrentModule = k;
    analysis.system.SystemModuleTable.ModuleName[k] = QStringLiteral("Divider");
    // Parameter rows count from 1 and the two arrays from 0, hence r - 1.
    for (int r = 1; r <= 5; ++r) {
        analysis.system[k].row(r).ModuleParameterName = QLatin1String(names[r - 1]);
        analysis.system[k].row(r).ModuleParameterLabel = QLatin1String(names[r - 1]);
        analysis.notes.ModuleParameterDescription.at(k, r) = QLatin1String(descriptions[r - 1]);
    }
    analysis.system[k].ModuleRowCount = 5;
    analysis.system[k].ModuleEquationRtf =
        QStringLiteral("Y = x * R2 / (R1 + R2) + Rl + Et + Rref");
    const QString file = scratch("divider.mdl");
    // The rows, the count and the equation are set before this, so the file written holds the
    // complete module.
    ASSERT_TRUE(WriteModuleFile(analysis, session, file, k));
    session.ModuleFilePath[k] = file;
    session.ModuleFileName[k] = QStringLiteral("divider.mdl");
    session.ModuleFileFolder[k] = dir_.path();
    session.CurrentScreen = Screen::SystemModules;
    SystemModelForm view(*mainScreenByName(Screen::SystemModules), groups_, servicesOver(groups_));
    view.show();
    QApplication::processEvents();
    const QString fresh = scratch("fresh.mdb");
    QList<QVariantList> stored;
    QStringList listed, fromAnalysis;
    // The library window is opened from the view's menu below and worked in this callback while it
    // is up. The driver therefore has to exist before the click, and what the checks need is
    // copied to the variables outside, as the window is closed at the end.
    ModalWindowDriver<ModuleLibraryInterface> update([&](ModuleLibraryInterface* w) {
        ui_->fileAnswers = {scratch("fresh")};
        w->mnu_NewDatabase_Click();
        w->txt_Data[kLibCategory]->setText(QStringLiteral("Electrical"));
        w->txt_Data[kLibType]->setText(QStringLiteral("Passive"));
        w->mnu_Edit_Options_Click(1);
        // Read from the database file itself and not from the window, in index order, so that a
        // lost, doubled or reordered row shows up.
        stored = fixtureRows(fresh, QStringLiteral("SELECT [Parameter Name], [Description] FROM "
                                                   "[Parameter List] ORDER BY [Parameter Index]"));
        for (int r = 1; r <= 6; ++r)
            listed << w->ss_Parameters->cellText(r, 6);
        // The grid is read a second time with the analysis as its source; both readings cover six
        // rows for five parameters, so an extra row would show as a sixth name.
        w->opt_ShowParameters_Click(1);
        for (int r = 1; r <= 6; ++r)
            fromAnalysis << w->ss_Parameters->cellText(r, 6);
        w->close();
    });
    view.mnu_EditTopic_Click(13);
    // Without this check a window that never opened would show up only as empty lists further
    // down.
    ASSERT_EQ(update.seen, 1);
    EXPECT_EQ(stored, QList<QVariantList>({{"R1", "Upper arm"},
                                           {"R2", "R2"},
                                           {"Rl", "Lead"},
                                           {"Et", "Thermal EMF"},
                                           {"Rref", "Reference"}}));
    const QStringList shown{"R1", "R2", "Rl", "Et", "Rref", ""};
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(fromAnalysis, shown);
    // The module keeps its own rows.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(analysis.system[k].row(r).ModuleParameterName, QLatin1String(names[r - 1]));
}

// A record's file that would not be deleted (a text file, a damaged one,
// one outside the folder the record names) is told, by its name, before
// anything is asked about it; only a module file is offered for deletion.
TEST_F(ModuleLibraryInterfaceTest, DeleteOffersOnlyAModuleFileInTheFolderTheLibraryNames) {
    settingNames(library);
    QDir().mkpath(scratch("modules"));
    const QString folder = scratch("modules");
    // ASSERT_TRUE is allowed here because the lambda returns nothing; a failure leaves the lambda
    // only, not the test.
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(scratch(QStringLiteral("modules/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A record for each case: every case deletes one.
    ASSERT_TRUE(runFixtureStatements(
        library,
        {QStringLiteral("INSERT INTO [Modules] ([Module Index], [Category Index], "
                        "[Type Index], [Name], [Category], [Type], [File Name], [File Location]) "
                        "VALUES (4, 1, 1, 'Attenuator', 'Electrical', 'Passive', "
                        "'att.mdl', '/m')")}));
    put("notes.mdl", "Calibration notes\r\n");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end and leave an empty file.
    put("damaged.mdl", QByteArray("\x00\xff\x13\x7f\x00garbage", 12));
    // A real module file, so that its place outside the folder is the only ground for refusing it.
    ASSERT_TRUE(WriteModuleFile(analysis, session, scratch("elsewhere.mdl"), m));
    ASSERT_TRUE(WriteModuleFile(analysis, session, scratch("modules/divider.mdl"), m));
    struct Case {
        const char* fileName;
        QString file;    // what the record's name leads to
        QString reason;  // the end of the notice; empty: offered and deleted
    };
    const Case cases[] = {
        {"notes.mdl", scratch("modules/notes.mdl"),
         "is not a module file and will not be deleted."},
        {"damaged.mdl", scratch("modules/damaged.mdl"),
         "is not a module file and will not be deleted."},
        {"../elsewhere.mdl", scratch("elsewhere.mdl"),
         "is not in the folder " + folder +
             " that the Module Library names and will not be deleted."},
        {"divider.mdl", scratch("modules/divider.mdl"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // There is no WHERE, so every record still in the library names this case's file and it
        // does not matter which one the window has current.
        ASSERT_TRUE(runFixtureStatements(
            library, {QStringLiteral("UPDATE [Modules] SET [File Location] = '%1', [File Name] = '%2'")
                          .arg(folder, QLatin1String(c.fileName))}));
        ModuleLibraryInterface& w = open();
        ui_->prompts.clear();
        // The first Yes confirms deleting the record, the second the offer to delete the file.
        // Where the file is refused, the second prompt is a notice with just an OK button.
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        // The cases share one library: three fixture records and the one added above make four,
        // and each case uses up one.
        const int before = w.moduleListCount();
        const QByteArray bytes = contents(c.file);
        w.mnu_Edit_Options_Click(2);
        EXPECT_EQ(w.moduleListCount(), before - 1) << "the record goes in every case";
        ASSERT_EQ(ui_->prompts.size(), 2u);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Confirm Action"));
        EXPECT_EQ(ui_->prompts[1].title, QStringLiteral("Delete File"));
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(
                ui_->prompts[1].text.startsWith("Do you also want to delete the module file"));
            EXPECT_FALSE(QFile::exists(c.file));
        } else {
            EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::OK);
            EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Exclamation);
            // The notice shows the resolved path, so "../elsewhere.mdl" appears without its dots.
            // canonicalFilePath() gives an empty string for a missing file, so this also needs the
            // refused file to be still there.
            EXPECT_EQ(ui_->prompts[1].text,
                      "The file " + QFileInfo(c.file).canonicalFilePath() + " " + c.reason);
            EXPECT_EQ(contents(c.file), bytes);
        }
        window.reset();
        form.reset();
    }
}

TEST_F(ModuleLibraryInterfaceTest, TheEditMenuWorksOnTheFocusedParameterGrid) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    w.tabSections->setCurrentIndex(2);
    w.opt_ShowParameters_Click(1);
    for (int r = 1; r <= 5; ++r)
        w.ss_Parameters->setCellText(r, 6, QStringLiteral("row %1").arg(r));
    // Column 6, row 3. The grid keeps this active cell while the focus is in another box, and the
    // insertion below works on it.
    w.ss_Parameters->SetActiveCell(6, 3);
    w.txt_GeneralData[0]->setFocus();
    // Called with the focus in the name box, the edit command must leave the grid alone, although
    // the grid has an active cell.
    w.mnu_Edit_Actions_Click(5);
    EXPECT_EQ(w.ss_Parameters->cellText(3, 6), QStringLiteral("row 3")) << "not while elsewhere";
    w.ss_Parameters->setFocus();
    w.mnu_Edit_Actions_Click(5);
    // Inserting at row 3 leaves that row empty and pushes the rest down by one: "row 3" goes to
    // row 4 and "row 5" to row 6.
    EXPECT_TRUE(w.ss_Parameters->cellText(3, 6).isEmpty());
    EXPECT_EQ(w.ss_Parameters->cellText(4, 6), QStringLiteral("row 3"));
    EXPECT_EQ(w.ss_Parameters->cellText(6, 6), QStringLiteral("row 5"));
    // The insertion must not make the grid longer: it still ends at row 30.
    EXPECT_EQ(w.ss_Parameters->MaxRows(), 30);
}

TEST_F(ModuleLibraryInterfaceTest, EveryTabFitsAt1280By800) {
    settingNames(library);
    for (const QString& screen : {Screen::SystemModules, Screen::SystemGUI}) {
        window.reset();
        ModuleLibraryInterface& w = open(screen);
        // frameGeometry() includes the title bar and borders where the window system draws them,
        // so the whole window is measured and not just its contents.
        EXPECT_LE(w.frameGeometry().width(), 1280);
        EXPECT_LE(w.frameGeometry().height(), 800);
        for (int tab = 0; tab < 3; ++tab) {
            w.tabSections->setCurrentIndex(tab);
            w.tabSections_Click(tab);
            QApplication::processEvents();
            const QImage shot = w.grab().toImage();
            expectShowsWindow(w, shot);
            // The name carries the opener and the tab, as in module_library_gui_tab2.png, so the
            // six pictures do not overwrite one another.
            saveScreenshot(shot, QStringLiteral("module_library_%1_tab%2.png")
                                     .arg(screen == Screen::SystemGUI ? "gui" : "model")
                                     .arg(tab));
        }
    }
}

}  // namespace

TEST_F(ModuleLibraryInterfaceTest, AnOpenModuleThatOpensNothingKeepsWhatWasTyped) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    const QString notAModule = scratch("notes.mdl");
    {
        // The inner block closes the file, which writes out its buffered text before the window
        // tries to open it.
        QFile f(notAModule);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text\r\n");
    }
    // Taken once, before any attempt. Whatever Open Module stores or reads on the way, the module
    // has to equal this again after each try.
    const ModuleSnapshot before = TakeModuleSnapshot(moduleSlotsOf(analysis, session), m);
    // The open dialog cancelled, then a file that is no module.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(notAModule)}) {
        SCOPED_TRACE(answer.value_or(QStringLiteral("cancelled")).toStdString());
        // Both texts differ from what the module holds, so boxes refilled from the module would be
        // noticed.
        w.txt_GeneralData[0]->setText(QStringLiteral("Typed name"));
        w.txt_Data[kLibManufacturer]->setText(QStringLiteral("Typed maker"));
        ui_->prompts.clear();
        ui_->fileAnswers = {answer};
        w.mnu_FileOptions_Click(0);
        EXPECT_EQ(w.txt_GeneralData[0]->text(), QStringLiteral("Typed name"));
        EXPECT_EQ(w.txt_Data[kLibManufacturer]->text(), QStringLiteral("Typed maker"));
        EXPECT_EQ(TakeModuleSnapshot(moduleSlotsOf(analysis, session), m), before);
        // The empty optional stands for a cancelled dialog, which passes without a message; the
        // text file gives exactly one.
        EXPECT_EQ(ui_->messageTexts().size(), answer ? 1u : 0u);
    }
}

TEST_F(ModuleLibraryInterfaceTest, TabGoesDownTheGeneralBoxesAsTheyRead) {
    settingNames(library);
    ModuleLibraryInterface& w = open();
    // Keyboard focus needs an active window. Without one QApplication::focusWidget() is null, and
    // the loop below uses it unchecked, so the test stops here if activation fails.
    ASSERT_TRUE(activate(&w));
    w.txt_GeneralData[0]->setFocus();
    QStringList order;
    for (int i = 0; i < 11; ++i) {
        // The name is noted before Tab is sent, so the first entry is the starting box and eleven
        // rounds record ten moves.
        order << QApplication::focusWidget()->objectName();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
    // The tab order follows the layout and not the indexes: txt_Data(9) comes before txt_Data(0),
    // txt_GeneralData(5) stands between boxes of the other array, and txt_Data(7) is not among
    // these stops.
    EXPECT_EQ(order, (QStringList{"txt_GeneralData(0)", "txt_Data(9)", "txt_Data(0)",
                                  "txt_GeneralData(5)", "txt_Data(1)", "txt_Data(2)", "txt_Data(3)",
                                  "txt_Data(4)", "txt_Data(5)", "txt_Data(6)", "txt_Data(8)"}));
}
