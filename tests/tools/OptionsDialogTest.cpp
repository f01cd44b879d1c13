// The options dialog: what its pages show from a hand-written settings file,
// what OK writes and what Cancel leaves, and the refusals that keep every
// file and process value as it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/Startup.h"
#include "data/InstrumentDatabase.h"
#include "document/ProgramSettings.h"
#include "document/SettingsReaders.h"
#include "model/Screens.h"
#include "platform/GridFile.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/WidgetUiServices.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "tools/OptionsDialogWindow.h"
#include "ui/RunCommands.h"
#include "ui/Fonts.h"

// Texts in failures as text.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a comparison before
// and after tells a missing file from an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// An absent key gives "<missing>" while a key without a value gives "", and several tests depend
// on the difference. Blanks around a value are lost on this route, so tests about blanks read the
// raw text instead. The default path is evaluated anew at each call.
QString key(const char* section, const char* name, const QString& path = settingsFilePath()) {
    return GetProfileString(QString::fromLatin1(section), QString::fromLatin1(name),
                            QStringLiteral("<missing>"), 1000, path);
}

// Each test prepares the settings and the ini file, calls open(), works the controls directly and
// then presses OK or Cancel. Folder choices are answered from a queue here, file and font choices
// from the queues of ui_.
class OptionsDialogTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home = scratch("home");
        // The words file lives in this folder. Only the folder is made, so the first dialog of a
        // test finds no file and writes it.
        QDir().mkpath(home + "/Include");
        settings.HomeFolder = home;
        settings.HelpFilePath = home + "/Help/Velmo3.hlp";
        settings.HelpFolder = home + "/Help";
        SetArialFonts(settings);
        // The fonts in use start equal to the defaults, so a test sees a difference only where it
        // sets one.
        settings.ReportFonts = settings.DefaultReportFonts;
        loadReportWords(settings);
        // Replaces the folder dialog for the test: each request is recorded with its title and
        // start folder and takes the next queued answer. An empty queue returns no value, which
        // the dialog treats as a cancelled choice.
        setOptionsFolderChooser([this](const QString& title, const QString& start) {
            folderRequests.push_back({title, start});
            std::optional<QString> answer;
            if (!folderAnswers.empty()) {
                answer = folderAnswers.front();
                folderAnswers.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        // The installed function holds a pointer to this fixture, so it is removed before the
        // fixture goes away.
        setOptionsFolderChooser({});
        ShellTest::TearDown();
    }
    // The first page is passed through the session, so the index is set before construction. The
    // load is finished when this returns, though the window is not shown; a test that needs
    // visibility calls show() itself.
    std::unique_ptr<form_Options> open(int tab = 0) {
        session.OptionsTabIndex = tab;
        return std::make_unique<form_Options>(form_Options::partsOf(session, settings));
    }
    // Built from the test's own home and not from settings.HomeFolder, so it still names the old
    // place after a test has moved the program folder.
    QString nomenclatureFile() const { return home + "/Include/Reports Nomenclature.ss3"; }
    void selectEntry(form_Options& w, int entry) {
        w.Lst_Files->setCurrentItem(w.Lst_Files->topLevelItem(entry));
    }
    QString location(form_Options& w, int entry) {
        return w.fileEntryText(entry).section(QLatin1Char('\t'), 1);
    }

    QString home;
    std::vector<std::pair<QString, QString>> folderRequests;
    // Taken from the front, one for each folder dialog, so the answers are queued in the order of
    // the clicks.
    std::deque<std::optional<QString>> folderAnswers;
};

// ---- the load ----

TEST_F(OptionsDialogTest, StartupScreenKeySelectsItsRowAndOnlyAnEmptyKeyIsWritten) {
    // The value is trimmed and must then match a row exactly, case included: "  System GUI  "
    // finds row 6 while "system gui" falls back to row 0. An unknown name stays in the file, and
    // an absent key stays absent.
    const struct {
        const char* ini;
        int row;
        const char* stored;  // the key afterwards
    } cases[] = {
        {"[User ID]\nName=Ann\n", 0, "<missing>"},
        {"[Startup Screen]\nScreen Name=\n", 0, "Analysis Guide"},
        {"[Startup Screen]\nScreen Name=  System GUI  \n", 6, "System GUI"},
        {"[Startup Screen]\nScreen Name=system gui\n", 0, "system gui"},
        {"[Startup Screen]\nScreen Name=Nowhere\n", 0, "Nowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(QString::fromLatin1(c.ini));
        const auto w = open();
        QTreeWidgetItem* row = w->Lst_StartupScreen->currentItem();
        ASSERT_TRUE(row);
        EXPECT_EQ(w->Lst_StartupScreen->indexOfTopLevelItem(row), c.row);
        // Read without any OK having been pressed, so a changed value here was written by the load
        // itself.
        EXPECT_EQ(key("Startup Screen", "Screen Name"), QString::fromLatin1(c.stored));
    }
}

TEST_F(OptionsDialogTest, LoadCutsEachValueToItsBufferAndTrimsIt) {
    // 300 characters exceed the largest limit tested here, 254, so every field below is cut and
    // its length is exactly its own limit.
    const QString longText(300, QLatin1Char('x'));
    writeIni("[User ID]\nName=" + longText + "\nOrganization=" + longText + "\nTitle=" + longText +
             "\n[Preferred Calculator]\nPath=" + longText + "\nCalculator=  Calc  \n" +
             "[Preferred Spreadsheet]\nSpreadsheet=" + longText + "\n");
    const auto w = open();
    EXPECT_EQ(w->txt_UserData[0]->text().size(), 59);
    EXPECT_EQ(w->txt_UserData[1]->text().size(), 79);
    EXPECT_EQ(w->txt_UserData[2]->text().size(), 99);
    EXPECT_EQ(w->txt_CalculatorProgram->text().size(), 254);
    EXPECT_EQ(w->txt_SpreadsheetName->text().size(), 39);
    EXPECT_EQ(w->txt_CalculatorName->text(), "Calc");
    // The ini file has no entry for this field, so it shows the default from SetUp.
    EXPECT_EQ(w->txt_UserData[4]->text(), "Arial");
}

TEST_F(OptionsDialogTest, CheckBoxesAndNomenclatureChoiceFollowTheirValues) {
    // Three separate rules are run side by side. The calculator box needs "1"; autosave takes
    // "yes" in any case but not "Yess"; the nomenclature default is on for -1 and for 1, and off
    // for 0, for an empty value and for no key at all.
    const struct {
        const char* calculator;
        bool calculatorChecked;
        const char* autosave;
        bool autosaveChecked;
        const char* nomenclature;  // nullptr: no key
        bool useDefault;
    } cases[] = {
        {"1", true, "Yes", true, "-1", true},  {"0", false, "yes", true, "0", false},
        {"", false, "YES", true, "", false},   {"x", false, "No", false, nullptr, false},
        {"1", true, "Yess", false, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autosave);
        QString ini = QStringLiteral("[Preferred Calculator]\nUse Default=%1\n")
                          .arg(QString::fromLatin1(c.calculator));
        // With a null entry the whole section is left out, which is a different input from an
        // empty value.
        if (c.nomenclature)
            ini += QStringLiteral("[Reports Nomenclature]\nUse Default=%1\n")
                       .arg(QString::fromLatin1(c.nomenclature));
        writeIni(ini);
        // Autosave is shown from the settings in memory and not from the ini file, so it is set
        // here for each case.
        settings.AutosaveEnabled = QString::fromLatin1(c.autosave);
        settings.AutosaveMinutes = 12;
        ui_->prompts.clear();
        const auto w = open();
        EXPECT_EQ(w->chk_DefaultCalculator->isChecked(), c.calculatorChecked);
        EXPECT_EQ(w->chk_AutoSave->isChecked(), c.autosaveChecked);
        EXPECT_EQ(w->txt_Autosave->text(), "12");
        EXPECT_EQ(w->opt_Nomenclature[0]->isChecked(), c.useDefault);
        EXPECT_EQ(w->opt_Nomenclature[1]->isChecked(), !c.useDefault);
        EXPECT_TRUE(ui_->prompts.empty());  // setting the box starts nothing
    }
}

TEST_F(OptionsDialogTest, AMissingNomenclatureFileIsWrittenWithTheDefaultWords) {
    // Guards the premise: had the file existed already, the load would have shown it and the
    // default words would not be tested.
    ASSERT_FALSE(QFile::exists(nomenclatureFile()));
    const auto w = open(4);
    GridFileData grid;
    ASSERT_TRUE(readGridFile(nomenclatureFile(), grid));
    // Column 1 holds the default words and column 2 the user's preferred ones, which start empty.
    // Rows count from 1.
    EXPECT_EQ(grid.text(1, 1), "Analysis Description");
    EXPECT_EQ(grid.text(10, 1), "Subject Unit");
    EXPECT_EQ(grid.text(1, 2), "");
    EXPECT_EQ(w->ss_Names->cellText(8, 1), "SMPC");

    // A file that exists is shown as it stands.
    grid.setText(3, 2, "Reference");
    ASSERT_TRUE(writeGridFile(nomenclatureFile(), grid));
    // Taken after the edit by hand, so the comparison shows that a second load reads the file
    // without rewriting it.
    const QByteArray before = fileBytes(nomenclatureFile());
    const auto again = open(4);
    EXPECT_EQ(again->ss_Names->cellText(3, 2), "Reference");
    EXPECT_EQ(fileBytes(nomenclatureFile()), before);
}

TEST_F(OptionsDialogTest, OpensOnTheFilesPageWithTheEightLocations) {
    settings.AnalysisFilesFolder = "/srv/analyses";
    settings.InstrumentDatabasePath = "/srv/db/Instruments.mdb";
    settings.OrdaneFilesFolder = "/srv/ordane";
    const auto w = open(3);
    // isVisible() is true only when the window itself is shown, so the checks of the page in front
    // need this call.
    w->show();
    EXPECT_EQ(w->tab_Opts->currentIndex(), 3);
    EXPECT_TRUE(w->Lst_Files->isVisible());
    EXPECT_TRUE(w->cmd_Files->isVisible());
    EXPECT_EQ(w->cmd_Files->text(), "Modify");
    ASSERT_EQ(w->Lst_Files->topLevelItemCount(), 8);
    // An entry is its label and its path with a tab between them.
    EXPECT_EQ(w->fileEntryText(0), "Analysis Files (Default)\t/srv/analyses");
    EXPECT_EQ(w->fileEntryText(1), "Program Files\t" + home);
    EXPECT_EQ(w->fileEntryText(2), "Instruments Database\t/srv/db/Instruments.mdb");
    // The settings also hold the help file with its name, but the page shows only its folder.
    EXPECT_EQ(w->fileEntryText(6), "Analysis Help\t" + home + "/Help");
    EXPECT_EQ(w->fileEntryText(7), "Ordane Analysis Files\t/srv/ordane");
    // Asked relative to the window: the autosave box belongs to another page and must not show on
    // this one.
    EXPECT_FALSE(w->chk_AutoSave->isVisibleTo(w.get()));
}

TEST_F(OptionsDialogTest, FontSummariesShowNameFlagsAndSize) {
    // A ReportFont is written as name, bold, italic, size. The summary keeps that order, leaves
    // out flags that are off and shows a fraction only where there is one, so 12 stays "12" and
    // 10.5 stays "10.5".
    settings.ReportFonts[0] = {"Liberation Serif", true, true, 12};
    settings.ReportFonts[3] = {"Arial", false, false, 10.5};
    const auto w = open(2);
    EXPECT_EQ(w->txt_FontOptions[0]->text(), "Liberation Serif; Bold; Italic; Font Size = 12");
    // Not set by this test, so it shows what SetArialFonts gives for the second font.
    EXPECT_EQ(w->txt_FontOptions[1]->text(), "Arial; Bold; Font Size = 12");
    EXPECT_EQ(w->txt_FontOptions[3]->text(), "Arial; Font Size = 10.5");
}

// ---- OK ----

// Every key of the dialog, written by hand with blanks around the values.
const char* const kFixture =
    "[User ID]\n"
    "Name=Ann Lee\n"
    "Organization=  Cal Lab  \n"
    "Title=Metrologist\n"
    "[Startup Screen]\n"
    "Screen Name=Main Screen\n"
    "[Preferred Graphics Format]\n"
    "Format= WMF - Windows Metafile \n"
    "[Preferred Spreadsheet]\n"
    "Spreadsheet=Sheets\n"
    "Path=/usr/bin/sheets\n"
    "[Preferred Calculator]\n"
    "Calculator= Calc \n"
    "Path=/usr/bin/calc\n"
    "Use Default=1\n"
    "[Preferred Equation Editor]\n"
    "Equation Editor=Formula\n"
    "Class=Formula.Editor.1\n"
    "[Reports Nomenclature]\n"
    "Use Default=-1\n"
    "[Color Scheme]\n"
    "Color_ErrPlot=255\n";

TEST_F(OptionsDialogTest, OkWithoutChangesWritesBackWhatWasLoaded) {
    writeIni(kFixture);
    // This test does not create the folder, and OK still raises no message about it, since the
    // entry was left unchanged.
    settings.AnalysisFilesFolder = scratch("analyses");
    settings.TresvikProgramFolder = scratch("tresvik");
    QDir().mkpath(settings.TresvikProgramFolder);
    settings.AutosaveEnabled = "yes";
    settings.AutosaveMinutes = 15;
    auto w = open();
    w->cmd_OK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{});
    // Trimmed values are expected where the fixture has blanks. The last two rows cover what OK
    // must leave alone: a key of a section the dialog does not show, and the report fonts while
    // they are not set as defaults.
    const struct {
        const char* section;
        const char* name;
        QString value;
    } expected[] = {
        {"User ID", "Name", "Ann Lee"},
        {"User ID", "Organization", "Cal Lab"},
        {"User ID", "Title", "Metrologist"},
        {"Startup Screen", "Screen Name", "Main Screen"},
        {"Preferred Graphics Format", "Format", "WMF - Windows Metafile"},
        {"Preferred Spreadsheet", "Spreadsheet", "Sheets"},
        {"Preferred Spreadsheet", "Path", "/usr/bin/sheets"},
        {"Preferred Calculator", "Calculator", "Calc"},
        {"Preferred Calculator", "Path", "/usr/bin/calc"},
        {"Preferred Calculator", "Use Default", "1"},
        {"Preferred Equation Editor", "Equation Editor", "Formula"},
        {"Preferred Equation Editor", "Class", "Formula.Editor.1"},
        {"Analysis Files", "Directory", scratch("analyses")},
        {"Home Location", "Directory", home},
        {"Home Location", "Help File", home + "/Help/Velmo3.hlp"},
        {"Tresvik", "Program Files", scratch("tresvik")},
        {"Program Execution", "Autosave", "Yes"},
        {"Program Execution", "Autosave Time", "15"},
        {"Reports Nomenclature", "Use Default", "-1"},
        {"Color Scheme", "Color_ErrPlot", "255"},
        {"Report Fonts", "Text Font", "<missing>"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(key(e.section, e.name).toStdString(), e.value.toStdString())
            << e.section << " / " << e.name;
    EXPECT_EQ(settings.AutosaveEnabled, "Yes");  // the load took "yes" as set
    EXPECT_EQ(settings.EquationEditorClass, "Formula.Editor.1");
    // Blanks typed around a user field are kept; elsewhere they go.
    const QString text = readIni();
    EXPECT_TRUE(text.contains("Format=WMF - Windows Metafile\n"));
    // A second dialog over the file just written; the blanks are typed into it, since the load
    // would have trimmed them.
    w = open();
    typeInto(w->txt_UserData[0], "  Ann  ");
    typeInto(w->txt_CalculatorName, "  Calc 2  ");
    w->cmd_OK_Click();
    EXPECT_TRUE(readIni().contains("Name=  Ann  \n"));
    EXPECT_TRUE(readIni().contains("Calculator=Calc 2\n"));
}

TEST_F(OptionsDialogTest, OkSetsTheStartupScreenHelpAndProgramFolders) {
    const QString help = scratch("data/help");
    const QString newHome = scratch("newhome");
    // Both folders exist before OK, so it has no missing folder to ask about.
    QDir().mkpath(help);
    QDir().mkpath(newHome);
    const auto w = open(3);
    w->Lst_StartupScreen->setCurrentItem(w->Lst_StartupScreen->topLevelItem(6));
    // The order matches the clicks below: entry 6, the help folder, comes first and entry 1, the
    // program folder, second.
    folderAnswers = {help, newHome};
    selectEntry(*w, 6);
    w->cmd_Files_Click();
    selectEntry(*w, 1);
    w->cmd_Files_Click();
    ASSERT_EQ(folderRequests.size(), 2u);
    // Each choice starts from the entry's present location.
    EXPECT_EQ(folderRequests[0], std::make_pair(QString("Program Help Files"), home + "/Help"));
    EXPECT_EQ(folderRequests[1], std::make_pair(QString("Locate Velmoran"), home));
    // Opening the dialog wrote the words file into the old home. It is removed so that its absence
    // after OK proves that OK wrote to the new home alone.
    QFile::remove(nomenclatureFile());
    w->cmd_OK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);

    EXPECT_EQ(key("Startup Screen", "Screen Name"), "System GUI");
    EXPECT_EQ(settings.StartupScreenName, "System GUI");
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    // The user picks a folder; the setting gets that folder with the help file's name appended.
    EXPECT_EQ(key("Home Location", "Help File"), help + "/Velmo3.hlp");
    EXPECT_EQ(settings.HelpFilePath, help + "/Velmo3.hlp");
    EXPECT_EQ(settings.HelpFolder, help);
    EXPECT_EQ(key("Home Location", "Directory"), newHome);
    EXPECT_EQ(settings.HomeFolder, newHome);
    GridFileData grid;
    EXPECT_TRUE(readGridFile(newHome + "/Include/Reports Nomenclature.ss3", grid));
    EXPECT_EQ(grid.text(2, 1), "Measurement Area");
    EXPECT_FALSE(QFile::exists(nomenclatureFile()));  // not into the old home
    // The test made only the new home itself, so Temp was created by OK.
    EXPECT_TRUE(QFileInfo(newHome + "/Temp").isDir());
}

TEST_F(OptionsDialogTest, ReportWordsTakeThePreferredWordOrTheRowsDefault) {
    const auto w = open(4);
    // Three rows for the rule: a preferred word wins, giving "Scope"; one of blanks only counts as
    // none, so row 2 takes its default "Measurement Area"; with neither word, as in row 5, the
    // result is empty.
    w->ss_Names->setCellText(1, 2, "Scope");
    w->ss_Names->setCellText(2, 2, "   ");
    w->ss_Names->setCellText(5, 1, "");
    // Button 1 selects the preferred words and button 0 the defaults. They are stored as 0 and -1.
    w->opt_Nomenclature[1]->setChecked(true);
    w->cmd_OK_Click();
    EXPECT_EQ(settings.ReportNomenclature[1], "Scope");
    EXPECT_EQ(settings.ReportNomenclature[2], "Measurement Area");
    EXPECT_EQ(settings.ReportNomenclature[5], "");
    EXPECT_EQ(key("Reports Nomenclature", "Use Default"), "0");

    const auto d = open(4);
    EXPECT_EQ(d->ss_Names->cellText(1, 2), "Scope");  // kept in the grid file
    // Going back to the defaults changes the words the reports use, while the preferred ones stay
    // in the grid file for later.
    d->opt_Nomenclature[0]->setChecked(true);
    d->cmd_OK_Click();
    EXPECT_EQ(settings.ReportNomenclature[1], "Analysis Description");
    EXPECT_EQ(key("Reports Nomenclature", "Use Default"), "-1");
}

TEST_F(OptionsDialogTest, TresvikSettingsHoldTheProgramFolderOrNothing) {
    // A second ini file beside the program's own. The folder is written to both, but here only if
    // it exists; otherwise the key is left empty while the program's own settings keep the path.
    const QString tresvikIni = windowsFolder() + "/Tresvik.ini";
    settings.TresvikProgramFolder = scratch("no/such/tresvik");
    // The temporary dialog lives until the end of the whole statement, so the click still runs on
    // a living object.
    open()->cmd_OK_Click();
    EXPECT_EQ(key("Home Location", "Directory", tresvikIni), "");
    EXPECT_EQ(key("Tresvik", "Program Files"), scratch("no/such/tresvik"));

    const QString folder = scratch("Tresvik 2");
    QDir().mkpath(folder);
    const auto w = open(3);
    folderAnswers = {folder};
    // Entry 4 is the Tresvik program folder.
    selectEntry(*w, 4);
    w->cmd_Files_Click();
    w->cmd_OK_Click();
    EXPECT_EQ(key("Home Location", "Directory", tresvikIni), folder);
    EXPECT_EQ(settings.TresvikProgramFolder, folder);
}

TEST_F(OptionsDialogTest, StartupReadsBackWhatTheDialogShowed) {
    writeIni(kFixture);
    settings.AnalysisFilesFolder = scratch("analyses");
    settings.AutosaveEnabled = "Yes";
    settings.AutosaveMinutes = 20;
    settings.ReportFonts[1] = {"Liberation Serif", false, true, 11};
    auto w = open(2);
    // Without this box the fonts would not reach the ini file and could not be read back after the
    // reset below.
    w->chk_FontDefaults->setChecked(true);
    w->opt_Nomenclature[1]->setChecked(true);
    w->ss_Names->setCellText(9, 2, "Unit Under Test");
    // Taken before OK, as the reference for the dialog opened at the end.
    const OptionsValues shown = w->pageValues();
    w->cmd_OK_Click();
    // A copy, because the settings themselves are about to be replaced by empty ones.
    const Settings accepted = settings;

    // All state in memory is dropped, so whatever agrees afterwards has come from the files.
    analysis = Analysis{};
    session = Session{};
    settings = Settings{};
    // The steps depend on each other's results: the folders are settled before the report words
    // are loaded, since the words file lies below the home folder.
    LoadProgramSettings(analysis, settings);
    settleFolders(session, settings);
    ReadReportFonts(settings);
    loadReportWords(settings);
    EXPECT_EQ(settings.ReportFonts, accepted.ReportFonts);
    EXPECT_EQ(settings.ReportNomenclature, accepted.ReportNomenclature);
    EXPECT_EQ(settings.ReportNomenclature[9], "Unit Under Test");
    // Named one by one, because a fresh start does not have to agree with the accepted settings in
    // every other value.
    for (const char* name : {"HomeFolder", "HelpFilePath", "AutosaveEnabled"})
        EXPECT_FALSE(differingSettingsValues(settings, accepted).contains(name)) << name;
    EXPECT_EQ(settings.AutosaveMinutes, 20);
    w = open();
    const OptionsValues again = w->pageValues();
    EXPECT_EQ(again.text, shown.text);
    EXPECT_EQ(again.startupRow, shown.startupRow);
    EXPECT_EQ(again.fonts, shown.fonts);
    EXPECT_EQ(again.preferredWords, shown.preferredWords);
    EXPECT_EQ(again.useDefaultNomenclature, shown.useDefaultNomenclature);
}

// ---- report fonts ----

TEST_F(OptionsDialogTest, FontsServeUntilExitUnlessSetAsDefaults) {
    writeIni("[Report Fonts]\nSubheadings Font=Old Face\n");
    const ReportFontTable before = settings.ReportFonts;
    // A FontChoice gives italic before bold, the reverse of a ReportFont. The pair true, false
    // here therefore means italic and not bold, and turns up below as false, true.
    ui_->fontAnswers = {FontChoice{{}, "Liberation Mono", 16, true, false}};
    auto w = open(2);
    w->cmd_FontOptions_Click(1);  // "Headings"
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].name, before[1].name);
    EXPECT_EQ(ui_->fontRequests[0].size, 12);
    EXPECT_EQ(w->txt_FontOptions[1]->text(), "Liberation Mono; Italic; Font Size = 16");
    w->cmd_OK_Click();
    EXPECT_EQ(settings.ReportFonts[1], (ReportFont{"Liberation Mono", false, true, 16}));
    // The box for defaults was not ticked, so the face stored earlier stays in the file although
    // the settings already use the new font.
    EXPECT_EQ(key("Report Fonts", "Subheadings Font"), "Old Face");
    EXPECT_EQ(key("Report Fonts", "Dates Font"), "<missing>");

    ui_->fontAnswers = {FontChoice{{}, "DejaVu Sans", 8, false, false}};
    w = open(2);
    w->cmd_FontOptions_Click(2);  // "Subheadings"
    w->chk_FontDefaults->setChecked(true);
    w->cmd_OK_Click();
    // The key names do not follow the page's labels: font 1, "Headings" on the page, is kept under
    // "Subheadings Font", and font 2, "Subheadings", under "Dates Font". Liberation Mono was
    // chosen in the first dialog and is written now because ticking the box stores the whole
    // table.
    EXPECT_EQ(key("Report Fonts", "Subheadings Font"), "Liberation Mono");
    EXPECT_EQ(key("Report Fonts", "Subheadings FontItalic"), "True");
    EXPECT_EQ(key("Report Fonts", "Subheadings FontBold"), "False");
    EXPECT_EQ(key("Report Fonts", "Dates Font"), "DejaVu Sans");
    EXPECT_EQ(key("Report Fonts", "Dates FontSize"), "8");
    EXPECT_EQ(key("Report Fonts", "Report Title FontBold"), "True");
    EXPECT_EQ(key("Report Fonts", "Text FontSize"), "9");
    EXPECT_EQ(settings.ReportTextFont, "Arial");
    // Five fonts with four keys each, for the name, bold, italic and size, make 20. The pattern is
    // anchored at the start of the line, so the old Subheadings line must have been replaced and
    // not doubled.
    int fontKeys = 0;
    for (const QString& line : readIni().split('\n'))
        fontKeys +=
            line.contains(QRegularExpression("^(Report Title|Subheadings|Dates|Labels|"
                                             "Text) Font(Bold|Italic|Size)?="));
    EXPECT_EQ(fontKeys, 20);
}

TEST_F(OptionsDialogTest, DefaultButtonsAndTheSummariesThemselves) {
    settings.ReportFonts[0] = {"Liberation Serif", false, true, 20};
    const ReportFontTable before = settings.ReportFonts;
    auto w = open(2);
    // Button 1 brings back the built-in fonts and button 0, used further down, the ones stored in
    // the ini file.
    w->cmd_FontDefaults_Click(1);
    EXPECT_EQ(w->txt_FontOptions[0]->text(), "Arial; Bold; Font Size = 14");
    // The summaries are display only: typed text is replaced by the summary of the font behind it.
    typeInto(w->txt_FontOptions[2], "Comic");
    EXPECT_EQ(w->txt_FontOptions[2]->text(), "Arial; Font Size = 9");
    w->cmd_Cancel_Click();
    // The built-in fonts were put only into the dialog, so Cancel leaves the settings as they
    // were.
    EXPECT_EQ(settings.ReportFonts, before);

    // The stored fonts replace the settings' at once, also on a later Cancel.
    writeIni("[Report Fonts]\nReport Title Font=Stored Face\nReport Title FontSize=10.5\n");
    w = open(2);
    w->cmd_FontDefaults_Click(0);
    w->cmd_Cancel_Click();
    EXPECT_EQ(settings.ReportFonts[0].name, "Stored Face");
    EXPECT_EQ(settings.ReportFonts[0].size, 10.5);
    // The file stores just a name and a size for this font. The italic flag has no key there and
    // so keeps its value from the settings, which gives Stored Face, Italic, 10.5.
    EXPECT_EQ(open(2)->txt_FontOptions[0]->text(), "Stored Face; Italic; Font Size = 10.5");
}

TEST_F(OptionsDialogTest, TheFontDialogOffersTheFontItWasGivenAndOkWithoutAChangeKeepsIt) {
    // The program's own font dialog, not the scripted one, while the test runs.
    struct WidgetServices {
        // Installing returns the services in use until then, and they are kept here so that they
        // can be put back.
        WidgetServices() : scripted(installUiServices(std::make_unique<WidgetUiServices>())) {}
        // Put back in a destructor, so it happens however the test ends. The object is declared
        // first and therefore goes last, after the driver and the dialog.
        ~WidgetServices() { installUiServices(std::move(scripted)); }
        std::unique_ptr<UiServices> scripted;
    } services;
    QString offered;
    bool offeredBold = false;
    // Accepts each font dialog as it stands. The captured variables are overwritten each time, so
    // after both clicks they describe the second dialog.
    ModalWindowDriver<QFontDialog> driver([&](QFontDialog* d) {
        offered = d->currentFont().family();
        offeredBold = d->currentFont().bold();
        d->accept();
    });
    settings.ReportFonts[3] = {"Arial", true, false, 10.5};
    auto w = open(2);
    w->cmd_FontOptions_Click(0);
    w->cmd_FontOptions_Click(3);
    EXPECT_EQ(driver.seen, 2);
    // Arial through the family the system shows for it, Liberation Sans here.
    EXPECT_EQ(offered, QFontInfo(QFont("Arial")).family());
    EXPECT_NE(offered, "Sans Serif");
    EXPECT_TRUE(offeredBold);
    // The name stays Arial although the system offered another family for it; taking over the
    // offered name would change the user's setting on an OK without a change.
    EXPECT_EQ(w->txt_FontOptions[0]->text(), "Arial; Bold; Font Size = 14");
    // The half point has to come through the font dialog and back without rounding.
    EXPECT_EQ(w->txt_FontOptions[3]->text(), "Arial; Bold; Font Size = 10.5");
}

// ---- the Files page ----

TEST_F(OptionsDialogTest, DatabaseEntriesAreChosenAsFilesFromTheValueAtOpening) {
    const QString instruments = scratch("Instruments.mdb");
    const QString units = scratch("Units.mdb");
    // Real databases are needed for the two final choices, since OK refuses a file of the wrong
    // kind.
    ASSERT_TRUE(createInstrumentDatabaseFile(instruments).ok());
    ASSERT_TRUE(makeUnitsFixture(units));
    settings.InstrumentDatabasePath = scratch("old.mdb");
    const auto w = open(3);
    // Three answers for three clicks. The first names a file that is not created; it is replaced
    // by the second before OK looks at the entry.
    ui_->fileAnswers = {scratch("first.mdb"), instruments, units};
    selectEntry(*w, 2);
    w->cmd_Files_Click();
    // Clicked again on the same entry on purpose: the second request still starts from old.mdb and
    // not from first.mdb, as the start value is the one from the opening.
    w->cmd_Files_Click();
    selectEntry(*w, 3);
    w->cmd_Files_Click();
    ASSERT_EQ(ui_->fileRequests.size(), 3u);
    for (const FileDialogRequest& r : ui_->fileRequests)
        EXPECT_EQ(r.filter, "Database Files (*.mdb)|*.mdb");
    EXPECT_EQ(ui_->fileRequests[0].title, "Locate the Instrument Database");
    EXPECT_EQ(ui_->fileRequests[0].fileName, scratch("old.mdb"));
    EXPECT_EQ(ui_->fileRequests[1].fileName, scratch("old.mdb"));
    EXPECT_EQ(ui_->fileRequests[2].title, "Locate the Units Database");
    // After a choice the label reads "Instrument Database", where the load shows "Instruments
    // Database".
    EXPECT_EQ(w->fileEntryText(2), "Instrument Database\t" + instruments);
    EXPECT_EQ(w->fileEntryText(3), "Units Database\t" + units);
    // Database entries go through the file dialog, so no folder was requested.
    EXPECT_TRUE(folderRequests.empty());
    w->cmd_OK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(settings.InstrumentDatabasePath, instruments);
    EXPECT_EQ(settings.UnitsDatabasePath, units);
    EXPECT_EQ(key("Instrument Database", "Database Name"), instruments);
    EXPECT_EQ(key("Units Database", "Database Name"), units);
}

TEST_F(OptionsDialogTest, ModifyWithoutASelectionOrACancelledChoiceChangesNothing) {
    const auto w = open(3);
    QStringList before;
    for (int i = 0; i < 8; ++i)
        before << w->fileEntryText(i);
    // With no current entry the button must return before it opens any dialog, so both request
    // lists stay empty.
    w->Lst_Files->setCurrentItem(nullptr);
    w->cmd_Files_Click();
    EXPECT_TRUE(folderRequests.empty());
    EXPECT_TRUE(ui_->fileRequests.empty());
    selectEntry(*w, 0);
    w->cmd_Files_Click();  // no folder queued: cancelled
    selectEntry(*w, 2);
    w->cmd_Files_Click();  // no file queued: cancelled
    // One request of each kind shows that the dialogs did open and that it was the missing answer
    // that left the entries unchanged.
    EXPECT_EQ(folderRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests.size(), 1u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->fileEntryText(i), before[i]);
}

// ---- Cancel and refusals ----

TEST_F(OptionsDialogTest, CancelAndTheCloseBoxLeaveTheFileAsTheLoadLeftIt) {
    // The startup key is emptied so that the load has something to write, which separates what the
    // load does from what Cancel must not do.
    writeIni(QString::fromLatin1(kFixture).replace("Screen Name=Main Screen", "Screen Name="));
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        auto w = open();
        // The reference is taken after the load, because the load itself fills in the empty
        // startup key on the first pass.
        const QByteArray afterLoad = fileBytes(iniPath());
        const Settings before = settings;
        typeInto(w->txt_UserData[0], "Someone Else");
        w->Lst_StartupScreen->setCurrentItem(w->Lst_StartupScreen->topLevelItem(3));
        // Qt rejects a dialog through its close event only while it is visible, so the close box
        // case needs the window shown.
        w->show();
        if (closeBox)
            w->close();
        else
            w->cmd_Cancel_Click();
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(fileBytes(iniPath()), afterLoad);
        EXPECT_EQ(differingSettingsValues(settings, before), QStringList());
    }
    EXPECT_EQ(key("Startup Screen", "Screen Name"), "Analysis Guide");
}

TEST_F(OptionsDialogTest, ARefusedEntryOrAFailedWriteLeavesEveryFileAndValue) {
    const QString instruments = scratch("Instruments.mdb");
    // A plain text file with a database's extension: the refusal has to come from the content, not
    // from the name.
    const QString notADatabase = scratch("notes.mdb");
    QFile text(notADatabase);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text\n");
    text.close();
    ASSERT_TRUE(createInstrumentDatabaseFile(instruments).ok());
    const QString damagedUnits = scratch("Damaged Units.mdb");
    ASSERT_TRUE(makeDamagedUnitsFixture(damagedUnits));
    const QString damagedInstruments = scratch("Damaged Instruments.mdb");
    ASSERT_TRUE(createInstrumentDatabaseFile(damagedInstruments).ok());
    ASSERT_TRUE(damageTable(damagedInstruments, "Instruments"));
    const QString tresvikIni = windowsFolder() + "/Tresvik.ini";

    // Says how a case is brought about: by a bad entry on the files page, or by a settings file or
    // words file that cannot be written.
    enum class Act { Folder, Instrument, Units, Long, ReadOnly, FullDisk };
    const struct {
        const char* what;
        Act act;
        QString choice;
        const char* title;
        const char* text;  // part of the message
    } cases[] = {
        {"missing folder", Act::Folder, scratch("typo/home"), "Folder Not Found",
         "does not exist.  Do you want to create it?"},
        {"text as instruments", Act::Instrument, notADatabase, "Invalid Database",
         "is not an instrument database."},
        {"instruments as units", Act::Units, instruments, "Invalid Database",
         "is not a units database."},
        {"damaged units", Act::Units, damagedUnits, "Invalid Database", "is damaged."},
        {"damaged instruments", Act::Instrument, damagedInstruments, "Invalid Database",
         "is damaged."},
        {"overlong name", Act::Long, scratch(QString(130, 'n') + "/" + QString(130, 'm')),
         "Name Too Long", "longer than the 254 characters"},
        {"read-only settings", Act::ReadOnly, {}, "Settings Not Saved", "read-only"},
        {"full disk", Act::FullDisk, {}, "Settings Not Saved", "Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_->answers.clear();
        ui_->fileAnswers.clear();
        folderAnswers.clear();
        writeIni(kFixture);
        // The second ini file, like the words file below, gets known content that a partly
        // finished save would visibly change.
        WriteProfileString("Home Location", "Directory", "/before", tresvikIni);
        GridFileData grid;
        grid.rows = 10;
        grid.columns = 2;
        grid.setText(1, 1, "Before");
        ASSERT_TRUE(writeGridFile(nomenclatureFile(), grid));
        // The overlong folder is really created, so that its length is the sole objection: 130 + 1
        // + 130 is already 261 characters, over the 254 allowed, while each part alone is short
        // enough for a file name.
        if (c.act == Act::Long)
            QDir().mkpath(c.choice);
        auto w = open(3);
        // This edit and the one in the grid leave something to write in both files, so unchanged
        // bytes afterwards mean that the save was held back.
        typeInto(w->txt_UserData[0], "Changed");
        w->ss_Names->setCellText(1, 2, "Changed");
        switch (c.act) {
            case Act::Folder:
            case Act::Long:
                // Both cases choose the program folder, entry 1. The queued No answers the offer
                // to create a folder that is missing.
                folderAnswers = {c.choice};
                selectEntry(*w, 1);
                w->cmd_Files_Click();
                ui_->answers = {MsgAnswer::No};
                break;
            case Act::Instrument:
            case Act::Units:
                ui_->fileAnswers = {c.choice};
                selectEntry(*w, c.act == Act::Instrument ? 2 : 3);
                w->cmd_Files_Click();
                break;
            case Act::ReadOnly:
                // Done after the dialog has loaded, so that only the save meets the read-only
                // file.
                QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup);
                break;
            case Act::FullDisk:
                // Makes just the write of the words file fail. The settings files could still be
                // written, so the test shows that they are not left changed when one of the group
                // fails.
                setSaveFailureHook([&](const QString& path) { return path == nomenclatureFile(); });
                break;
        }
        // All references are taken after the case is set up and directly before OK, so a
        // difference can only come from the OK.
        const QByteArray ini = fileBytes(iniPath());
        const QByteArray tresvik = fileBytes(tresvikIni);
        const QByteArray names = fileBytes(nomenclatureFile());
        // The directory listing, hidden files included, would reveal a temporary or backup file
        // left by a save that was broken off.
        const QStringList configFiles = QDir(windowsFolder()).entryList(QDir::Files | QDir::Hidden);
        const Settings before = settings;
        ui_->prompts.clear();
        w->cmd_OK_Click();
        // The hook and the permissions are reset before any check, so the next case can write its
        // files again even if an expectation here fails.
        setSaveFailureHook({});
        QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);

        EXPECT_NE(w->result(), QDialog::Accepted);
        // Stops the test when there is no message, because back() on an empty list is undefined.
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.back().title, QString::fromLatin1(c.title));
        EXPECT_TRUE(ui_->prompts.back().text.contains(QString::fromLatin1(c.text)))
            << ui_->prompts.back().text.toStdString();
        // The message must name the chosen path. The overlong name is left out of this check, and
        // the last two cases have no path.
        if (!c.choice.isEmpty() && c.act != Act::Long) {
            EXPECT_TRUE(ui_->prompts.back().text.contains(c.choice));
        }
        EXPECT_EQ(fileBytes(iniPath()), ini);
        EXPECT_EQ(fileBytes(tresvikIni), tresvik);
        EXPECT_EQ(fileBytes(nomenclatureFile()), names);
        EXPECT_EQ(QDir(windowsFolder()).entryList(QDir::Files | QDir::Hidden), configFiles);
        EXPECT_EQ(differingSettingsValues(settings, before), QStringList());
        // Answering No must leave nothing behind, not even the parent of the folder that was
        // refused.
        EXPECT_FALSE(QFileInfo::exists(scratch("typo")));
    }
}

TEST_F(OptionsDialogTest, AMissingFolderIsCreatedOnTheUsersYes) {
    // Two levels are missing here, new and analyses, so the creation has to make the parent as
    // well.
    const QString folder = scratch("new/analyses");
    const auto w = open(3);
    folderAnswers = {folder};
    selectEntry(*w, 0);
    w->cmd_Files_Click();
    ui_->answers = {MsgAnswer::Yes};
    w->cmd_OK_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Exactly one question: the folder created on Yes must not be asked about or complained of
    // again in the same OK.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(folder));
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(settings.AnalysisFilesFolder, folder);
    EXPECT_EQ(key("Analysis Files", "Directory"), folder);
}

// ---- the openings ----

TEST_F(OptionsDialogTest, EveryOpeningShowsTheTabItAsksFor) {
    // Each opener reaches the dialog by its own route, and tab is the page that must be in front
    // when it comes up.
    const struct {
        const char* what;
        std::function<void()> opener;
        int tab;
    } cases[] = {
        {"run options", [this] { runMenuCommand(groups_, 4); }, 1},
        {"report fonts", [this] { showOptionsTab(session, settings, 2); }, 2},
        {"nomenclature", [this] { showOptionsTab(session, settings, 4); }, 4},
        {"Ordane configuration",
         [this] {
             session.CallerScreen = Screen::Ordane;
             // There are five pages, numbered 0 to 4, so 20 names none of them and the first page
             // is expected.
             session.OptionsTabIndex = 20;
             ShowOptionsDialog(groups_);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A value no page has, so an opener that shows nothing fails the comparison even where
        // page 0 is expected.
        int shownTab = -1;
        ModalWindowDriver<form_Options> driver([&](form_Options* w) {
            shownTab = w->tab_Opts->currentIndex();
            // The openers block until the dialog closes, so the driver has to cancel it once the
            // page has been noted.
            w->cmd_Cancel_Click();
        });
        session.CallerScreen = Screen::MainScreen;
        c.opener();
        EXPECT_EQ(driver.seen, 1);
        EXPECT_EQ(shownTab, c.tab);
    }
    EXPECT_EQ(session.CallerScreen, Screen::Ordane);  // left as the opener set it
}

TEST_F(OptionsDialogTest, HelpOpensTheTopicOfThePageInFront) {
    const auto w = open();
    // Pairs of page and help topic. The topics do not rise with the pages, so they have to be
    // listed and cannot be computed.
    for (const auto& [tab, topic] : {std::pair{0, 547}, {1, 563}, {2, 553}, {3, 548}, {4, 549}}) {
        ui_->prompts.clear();
        w->tab_Opts->setCurrentIndex(tab);
        w->cmd_Help_Click();  // no help pages here: the missing page is named
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_TRUE(ui_->prompts[0].text.contains(QString::number(topic)))
            << ui_->prompts[0].text.toStdString();
    }
}

// ---- the look ----

TEST_F(OptionsDialogTest, EveryPageFitsItsWindow) {
    // A long path puts the files page under strain; a short one would fit at almost any width.
    settings.AnalysisFilesFolder = "/a/rather/long/folder/of/analyses/kept/for/the/laboratory/2026";
    const auto w = open();
    w->show();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        w->tab_Opts->setCurrentIndex(tab);
        // Lets Qt lay out and paint the newly selected page; a picture taken at once could still
        // show an unfinished one.
        QApplication::processEvents();
        const QImage shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        saveScreenshot(shot, QStringLiteral("options-page-%1.png").arg(tab));
    }
    EXPECT_FALSE(w->Lst_Files->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(w->ss_Names->horizontalScrollBar()->isVisible());
    // The window has to fit a screen of 1280 by 800 even with the long path above.
    EXPECT_LE(w->width(), 1280);
    EXPECT_LE(w->height(), 800);
}

}  // namespace
