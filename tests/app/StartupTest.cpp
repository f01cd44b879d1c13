/*
 * Checks how the program starts: what it takes from the locale, the screen, the settings file and
 * the command line, and how it refuses to run twice. Some tests call a single start-up function;
 * others run the whole start through start() and then compare the analysis, session and settings
 * groups, the settings file and the prompts that ui_ recorded. The tests of the single-instance
 * lock also run the real executable as a child process, which uses the same lock and settings file
 * as the test. The last test opens a complete analysis and checks the recomputed total.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QThread>
#include <cmath>
#include <map>

#include "app/Copyright.h"
#include "app/LinkWindow.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/ToolbarForm.h"
#include "core/MainScreenLogic.h"
#include "document/AnalysisDocument.h"
#include "platform/GridFile.h"
#include "platform/Profile.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StartedProgram.h"
#include "support/TestEnvironment.h"
#include "tools/AnalysisDescription.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "ui/SharedResources.h"

namespace {

class StartupTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        savedCurrent_ = QDir::currentPath();
    }
    void TearDown() override {
        // A start that names a file moves the process into that file's folder. Going back first
        // keeps the base teardown and the next test from running there.
        QDir::setCurrent(savedCurrent_);
        StartedProgramTest::TearDown();
    }

    // Starts the program itself in this test's folders; the path of its lock.
    // The waits here end on what they wait for; their long limits (30 s) only
    // bound a start that never comes, on a machine as loaded as it may be.
    static QString startFirstInstance(QProcess& process) {
        // The child gets this process's environment with one change: the offscreen platform lets
        // it run without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(VELMORAN_EXECUTABLE, {});
        EXPECT_TRUE(process.waitForStarted(30000));
        const QString lockPath = windowsFolder() + "/velmoran.lock";
        // The lock file is made first and its owner written after: a kill in
        // between would leave a file that names no process.
        auto held = [&] {
            // getLockInfo() fails while the file is absent or incomplete, so held() turns true
            // once an owner can be read from it.
            qint64 pid = 0;
            QString host, app;
            return QLockFile(lockPath).getLockInfo(&pid, &host, &app) && pid > 0;
        };
        // 600 waits of 50 ms make the 30 s. Running out of them is not reported here; the callers
        // check that the lock file exists.
        for (int i = 0; i < 600 && !held(); ++i)
            QThread::msleep(50);
        return lockPath;
    }

    QString savedCurrent_;
};

TEST_F(StartupTest, SeparatorsFollowTheLocale) {
    struct Case {
        QLocale locale;
        const char* thousands;
        const char* decimal;
    } cases[] = {{QLocale::c(), ",", "."},
                 {QLocale(QLocale::English, QLocale::UnitedStates), ",", "."},
                 {QLocale(QLocale::German, QLocale::Germany), ".", ","},
                 {QLocale(QLocale::French, QLocale::France), " ", ","}};
    // Germany swaps the pair of the C locale, writing 1.500,00 for 1,500.00, so the two separators
    // are checked one by one.
    for (const auto& c : cases) {
        const Separators s = detectSeparators(c.locale);
        EXPECT_EQ(s.thousands, c.thousands) << c.locale.name().toStdString();
        EXPECT_EQ(s.decimal, c.decimal) << c.locale.name().toStdString();
    }
}

TEST_F(StartupTest, DateOrderIsTheFirstTextTheLocaleReads) {
    // Short dates "d MMM yyyy", "dd.MM.yy", "M/d/yy", "yyyy-MM-dd" and
    // "y/M/d" in Qt's locale data.
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale::c(), "dd-mmm-yyyy"},
        {QLocale(QLocale::German, QLocale::Germany), "dd-mmm-yyyy"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "mmm-dd-yyyy"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "yyyy-mmm-dd"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "yyyy-mmm-dd"},
    };
    // The leading field decides the whole format: "M/d/yy" begins with the month and gives
    // "mmm-dd-yyyy", while "yyyy-MM-dd" and "y/M/d" both begin with the year and give
    // "yyyy-mmm-dd".
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(detectDateFormat(locale), expected) << locale.name().toStdString();
}

TEST_F(StartupTest, ScreenMetrics) {
    applyScreenMetrics(session, 96, 96, QSize(1024, 768));
    // An inch has 1440 twips: 1440 / 96 = 15 here, and 1440 / 120 = 12 below.
    EXPECT_EQ(session.TwipsPerPixelX, 15);
    EXPECT_TRUE(session.SmallFontsFlag);
    // 120 / 96 = 1.25 at a width of 1024, the size at which 120 dpi gives exactly 1.
    EXPECT_DOUBLE_EQ(session.ScreenScaleX, 1.25);
    EXPECT_DOUBLE_EQ(session.ScreenScaleY, 1.25);
    applyScreenMetrics(session, 120, 120, QSize(1024, 768));
    EXPECT_EQ(session.TwipsPerPixelX, 12);
    EXPECT_FALSE(session.SmallFontsFlag);
    EXPECT_DOUBLE_EQ(session.ScreenScaleX, 1.0);
    applyScreenMetrics(session, 120, 120, QSize(800, 600));
    // At 120 dpi the width alone decides: 800 / 1024 = 0.78125.
    EXPECT_NEAR(session.ScreenScaleX, 0.78125, 1e-12);
}

TEST_F(StartupTest, ParetoSettingsAreCreatedWhenMissing) {
    loadParetoSettings(settings);
    EXPECT_EQ(settings.ParetoGraphStyle, 3);
    EXPECT_EQ(settings.ParetoGraphType, 4);
    EXPECT_EQ(settings.ParetoGraphBackground, 7);
    // With no Pareto section to read, the defaults are also written out, in this order.
    EXPECT_EQ(readIni(), "[Pareto]\nGraph Style=3\nGraph Type=4\nGraph Background=7\n");

    // The first load filled the settings, so they are reset; otherwise the zeros expected below
    // could not be told from values left over.
    settings = Settings{};
    writeIni("[Pareto]\nGraph Style=5\n");
    loadParetoSettings(settings);
    EXPECT_EQ(settings.ParetoGraphStyle, 5);
    // Once Graph Style is present the other two keys get no defaults: they read as 0, and the file
    // stays as it was.
    EXPECT_EQ(settings.ParetoGraphType, 0);
    EXPECT_EQ(settings.ParetoGraphBackground, 0);
    EXPECT_EQ(readIni(), "[Pareto]\nGraph Style=5\n");
}

TEST_F(StartupTest, ReportWordsFromTheGridFile) {
    settings.HomeFolder = scratch("home");
    // No grid file exists yet, so the built-in words are expected.
    loadReportWords(settings);
    EXPECT_EQ(settings.ReportNomenclature[3], "Measuring Parameter");
    EXPECT_EQ(settings.ReportNomenclature[4], "Measuring Unit");
    EXPECT_EQ(settings.ReportNomenclature[10], "Subject Unit");

    QDir().mkpath(settings.HomeFolder + "/Include");
    // Column 1 holds the default words and column 2 their replacements. Rows 1 and 9 get one, the
    // first with blanks around it that must be trimmed; the other rows leave column 2 empty.
    GridFileData grid;
    for (int i = 1; i <= 10; ++i)
        grid.setText(i, 1, settings.DefaultReportNomenclature[i]);
    grid.setText(1, 2, "  Summary  ");
    grid.setText(9, 2, "UUT");
    ASSERT_TRUE(writeGridFile(settings.HomeFolder + "/Include/Reports Nomenclature.ss3", grid));
    // "0", a missing key and a text that is no number all leave the grid file in use; -1 below is
    // the value that turns it off.
    for (const char* useDefault : std::initializer_list<const char*>{"0", nullptr, "yes"}) {
        writeIni(useDefault
                     ? QStringLiteral("[Reports Nomenclature]\nUse Default=%1\n").arg(useDefault)
                     : QString());
        loadReportWords(settings);
        EXPECT_EQ(settings.ReportNomenclature[1], "Summary");
        EXPECT_EQ(settings.ReportNomenclature[9], "UUT");
        EXPECT_EQ(settings.ReportNomenclature[2], "Measurement Area");  // blank column 2
    }
    writeIni("[Reports Nomenclature]\nUse Default=-1\n");
    // The settings still hold "Summary" and "UUT" from the loop, so these checks show that the
    // default words are put back, not merely left alone.
    loadReportWords(settings);
    EXPECT_EQ(settings.ReportNomenclature[1], "Analysis Description");
    EXPECT_EQ(settings.ReportNomenclature[9], "Subject Parameter");
}

TEST_F(StartupTest, HomeFolderLosesOneTrailingSeparator) {
    writeIni(QStringLiteral("[Home Location]\nDirectory=%1/\n").arg(scratch("home")));
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(settings.HomeFolder, scratch("home"));
    // Paths are built by appending to the home folder, so a separator left at its end would show
    // up here as a doubled one.
    EXPECT_EQ(session.SystemDiagramTempPath, scratch("home/Temp/tempSysGUIFile.mdr"));
    // The test creates none of these folders; the start has to.
    for (const char* sub : {"Help", "Include", "Temp", "Analysis Guide Files"}) {
        EXPECT_TRUE(QDir(scratch("home/") + sub).exists()) << sub;
    }
}

TEST_F(StartupTest, StartupScreenSettingSelectsTheTab) {
    // No settings file and an empty name are different cases: the first opens tab 0 and leaves the
    // key absent, the second opens tab 2 and writes "Main Screen". Names match in any letter case,
    // and "main screen" keeps its spelling in the file.
    struct Case {
        const char* ini;  // nullptr: no settings file
        int tab;
        const char* screen;
        const char* written;  // "Screen Name" afterwards, nullptr: key absent
    } cases[] = {
        {nullptr, 0, "AnalysisGuide", nullptr},
        {"[Startup Screen]\nScreen Name=\n", 2, "Velmoran", "Main Screen"},
        {"[Startup Screen]\nScreen Name=main screen\n", 2, "Velmoran", "main screen"},
        {"[Startup Screen]\nScreen Name=Analysis Guide\n", 0, "AnalysisGuide", "Analysis Guide"},
        {"[Startup Screen]\nScreen Name=Analysis Description\n", 1, "AnalysisDescription",
         "Analysis Description"},
        {"[Startup Screen]\nScreen Name= Main Screen \n", 2, "Velmoran", "Main Screen"},
        {"[Startup Screen]\nScreen Name=Subject Parameter Template\n", 3, "SUParameterTemplate",
         "Subject Parameter Template"},
        {"[Startup Screen]\nScreen Name=Measuring Parameter Template\n", 4, "MTEParameterTemplate",
         "Measuring Parameter Template"},
        {"[Startup Screen]\nScreen Name=System Model\n", 5, "SystemModules", "System Model"},
        {"[Startup Screen]\nScreen Name=System GUI\n", 6, "System GUI", "System GUI"},
    };
    for (const auto& c : cases) {
        // Removes what the previous pass wrote, so that a case without a file really starts
        // without one.
        QFile::remove(iniPath());
        if (c.ini)
            writeIni(c.ini);
        // A new program run on groups afresh.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        ToolbarForm* form = start();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->IndexTab->currentIndex(), c.tab) << (c.ini ? c.ini : "no file");
        EXPECT_EQ(settings.StartupScreenIndex, c.tab);
        EXPECT_EQ(session.CurrentScreen, c.screen);
        if (c.tab == 0) {
            // The guide itself, not a notice.
            EXPECT_NE(qobject_cast<AnalysisGuideScreen*>(form->host->currentPage()), nullptr);
        }
        if (c.tab == 1) {
            EXPECT_NE(qobject_cast<form_Description*>(form->host->currentPage()), nullptr);
        }
        const QString written = GetProfileString("Startup Screen", "Screen Name", "<none>", 60);
        EXPECT_EQ(written, c.written ? QString(c.written) : QString("<none>"));
        // What the start-up itself writes.
        EXPECT_EQ(GetProfileString("Pareto", "Graph Style", "", 3), "3");
        EXPECT_EQ(GetProfileString("Home Location", "Directory", "", 255), settings.HomeFolder);
        EXPECT_EQ(GetProfileString("Home Location", "Help File", "", 255),
                  settings.HomeFolder + "/Help/Velmo3.hlp");
        // The next pass starts the program again within this process, so the form, the
        // single-instance lock and the shared windows of this pass are given up first.
        delete form;
        releaseSingleInstance();
        SharedResources::unload();
        LinkWindow::unload();
    }
}

TEST_F(StartupTest, EmptyCommandLineStartsANewAnalysis) {
    ASSERT_NE(start(), nullptr);
    // Set for an empty command line alone: a start that names a file, even a missing one, leaves
    // it false, although the analysis is "(Untitled)" there too.
    EXPECT_TRUE(session.StartupAnalysisCreated);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_TRUE(session.StartupLinkLoaded);
    EXPECT_TRUE(ui_->prompts.empty());
    // Filling in the defaults checked below must not count as a change by the user.
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(analysis.records.MTEParameter.PctOfRangeUnits, "pct");
    EXPECT_EQ(session.EvaluatorFunctionNames.size(), 39);
    EXPECT_EQ(session.EvaluatorStatementWords.size(), 20);
    EXPECT_EQ(settings.TextFontName, "Arial");
    EXPECT_EQ(settings.SymbolFontName, "Symbol");
    EXPECT_EQ(settings.ReportTextFont, "Arial");
}

TEST_F(StartupTest, FileDialogsStartInTheAnalysisFolderNotTheWorkingFolder) {
    writeIni(QStringLiteral("[Home Location]\nDirectory=%1\n").arg(scratch("home")));
    QDir().mkpath(scratch("elsewhere"));
    // The working folder is moved away before the start, so a dialog that fell back on it would
    // ask for "elsewhere" and fail the check.
    QDir::setCurrent(scratch("elsewhere"));
    ASSERT_NE(start(), nullptr);
    const QString analyses = scratch("home/Analysis Files");
    EXPECT_TRUE(QDir(analyses).exists());
    EXPECT_EQ(session.AnalysisFileFolder, analyses);
    OpenAnalysis(analysis, session, settings);
    SaveAnalysisAs(analysis, session, settings);
    // One request from opening and one from saving; their results do not matter here.
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    for (const FileDialogRequest& r : ui_->fileRequests)
        EXPECT_EQ(r.folder, analyses) << r.title.toStdString();
}

TEST_F(StartupTest, CommandLineNamingAMissingFileStartsANewAnalysis) {
    // The quotes are part of the command line and must be stripped. The folder is taken from the
    // path even though the file is missing, while the name falls back to "(Untitled)".
    const QString missing = "\"" + scratch("cal/none.vlm") + "\"";
    ASSERT_NE(start(missing), nullptr);
    EXPECT_FALSE(session.StartupAnalysisCreated);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_EQ(session.AnalysisFileFolder, scratch("cal"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(StartupTest, CommandLineNamingAFileReachesTheReader) {
    QDir().mkpath(scratch("cal"));
    const QString path = scratch("cal/a.vlm");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"ZVKVLM\",1.39\r\n");
    f.close();
    ASSERT_NE(start(path), nullptr);
    // What failed to read is not named as the analysis in memory.
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_EQ(session.AnalysisFileFolder, scratch("cal"));
    EXPECT_FALSE(session.StartupAnalysisCreated);
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    // The file ends after its header: the reader names it in its failure.
    EXPECT_TRUE(ui_->messageTexts()[0].startsWith("Error reading analysis file\r\n" + path));
    EXPECT_TRUE(session.ErrorFlag);
    // The start moves into the file's folder. The canonical path is compared because the current
    // folder may be reported with symbolic links resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(scratch("cal")).canonicalPath());
}

TEST_F(StartupTest, CommandLineNamingAnotherKindOfFileIsRefused) {
    const QString path = scratch("notes.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello\n");
    f.close();
    ASSERT_NE(start(path), nullptr);
    // Neither the name nor the content is that of an analysis, and the refusal is a fixed text
    // without the path, unlike the reader's failure in the test above.
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->messageTexts()[0], "Not a valid Analysis file.");
}

TEST_F(StartupTest, SecondInstanceIsRefusedAndChangesNothing) {
    QProcess first;
    const QString lockPath = startFirstInstance(first);
    ASSERT_TRUE(QFile::exists(lockPath));
    // The first instance writes its settings early in its start-up; wait for the last of them.
    for (int i = 0; i < 600 && !readIni().contains("Help File="); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(readIni().contains("Help File="));
    const QString before = readIni();

    // Form_Load is called directly, as its false result is the refusal under test.
    auto* startup = new Copyright(groups_, servicesOver(groups_));
    EXPECT_FALSE(startup->Form_Load({}));
    delete startup;
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Velmoran is already running.");
    EXPECT_EQ(ui_->prompts[0].title, "Velmo3");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::None);
    EXPECT_EQ(readIni(), before);

    // The refusal must leave the first instance alive. This also shows that its owner still held
    // the lock during the second start.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(30000);
}

TEST_F(StartupTest, ALockLeftByAKilledInstanceDoesNotBlockTheStart) {
    QProcess first;
    const QString lockPath = startFirstInstance(first);
    // A killed process cannot clean up after itself, so its lock file stays behind and names a
    // process that has ended.
    first.kill();
    first.waitForFinished(30000);
    // Without a file left over, the start below would succeed for the wrong reason.
    ASSERT_TRUE(QFile::exists(lockPath));
    EXPECT_NE(start(), nullptr);
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace

namespace {

// The rich fixture with three main-table rows given standard uncertainties:
// its rows are 14 lines each, the first starting with the line "4" before
// "-1", "5" and, six lines on, "0.002"; the uncertainty is the twelfth line.
QByteArray richFixtureWithRows(const std::map<int, QByteArray>& uncertainties) {
    QFile f(fixturePath("/analysis_rich.vlm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    qsizetype first = -1;
    // The bound i + 6 keeps the furthest line looked at inside the list, and the search stops at
    // the first match.
    for (qsizetype i = 0; i + 6 < lines.size() && first < 0; ++i) {
        if (lines[i] == "4\r" && lines[i + 1] == "-1\r" && lines[i + 2] == "5\r" &&
            lines[i + 6] == "0.002\r")
            first = i;
    }
    EXPECT_GE(first, 0);
    // Rows count from 0: key 2 is the third row, whose twelfth line is first + 14 * 2 + 11 = first
    // + 39. Splitting at "\n" left a "\r" on each line, so the new text needs its own.
    for (const auto& [row, u] : uncertainties)
        lines[first + 14 * row + 11] = u + "\r";
    return lines.join('\n');
}

TEST_F(StartupTest, AQuotedCommandLineOpensTheAnalysisRecomputed) {
    QDir().mkpath(scratch("my data"));
    const QString path = scratch("my data/rich.vlm");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Rows 3 to 5 hold 0.003, 0.004 and 0.012; row 12 is left out of the
    // total, and the subject parameter has no in-tolerance probability, so
    // its bias row (0.001 in the file) is recomputed as 0.
    f.write(richFixtureWithRows({{2, "0.003"}, {3, "0.004"}, {4, "0.012"}, {11, "5"}}));
    f.close();
    // The folder name contains a space, so the path is quoted as a whole.
    ToolbarForm* form = start("\"" + path + "\"");
    ASSERT_NE(form, nullptr);
    saveScreenshot(form->grab().toImage(), "startup-with-file.png");
    EXPECT_EQ(session.AnalysisFileName, "rich.vlm");
    EXPECT_EQ(session.AnalysisFileFolder, scratch("my data"));
    EXPECT_FALSE(session.ErrorFlag);
    // Recomputing the rows on opening must not mark the analysis as changed.
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertainty, 0.0);
    // By hand: the root sum of squares, and the normal 95 % factor for
    // infinite degrees of freedom.
    const double uc = std::sqrt(0.003 * 0.003 + 0.004 * 0.004 + 0.012 * 0.012);
    // Row 12 is the total, in units of 1e-6: 9 + 16 + 144 = 169, whose root gives 0.013. Had the
    // row left out been counted, its 5 would swamp the rest.
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.013, 1e-15);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, uc, 1e-15);
    EXPECT_NEAR(session.TotalErrorLimits, 1.959963984540054 * 0.013, 1e-12);
    // The texts the total row shows of them.
    const ErrorSourceRow& total = analysis.mainTable.rows[12];
    // The two texts follow separate formats of the total row: the uncertainty 0.013 shows four
    // decimals, and the limits, 1.96 * 0.013 = 0.02548, are rounded to three.
    EXPECT_EQ(
        rowUncertaintyText(total.ErrorSourceStdUncertainty, total.ErrorSourceStdUncertaintyFormat),
        "0.0130");
    EXPECT_EQ(rowUncertaintyText(session.TotalErrorLimits, total.ErrorSourceLimitsFormat), "0.025");
}

}  // namespace
