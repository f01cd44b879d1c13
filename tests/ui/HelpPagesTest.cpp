// The help the program ships: a page for every context number the code
// opens, the generator that refuses broken sources, and the equation
// language's reference whose every example gives what it says.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cmath>
#include <functional>
#include <iterator>

#include "HelpContextScan.h"
#include "core/EquationEvaluator.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/Screenshots.h"
#include "support/ScriptedUiServices.h"
#include "support/WidgetDriving.h"
#include "ui/HelpSearch.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"

namespace {

// Three kinds of check share the paths that the build passes in as macros. The first scans the
// sources for help numbers and looks for each page as a file. The second runs the generator as a
// separate process on small sources in temporary folders, and puts the examples of the equation
// reference through the evaluator. The third drives the one help window behind
// HelpWindow::instance() and the search. Those window tests bind a Settings of the fixture before
// they start, and delete the window and bind the earlier settings again when they end.
const QString kSourceRoot = QStringLiteral(VELMORAN_SOURCE_DIR);
const QString kHelpFolder = QStringLiteral(VELMORAN_HELP_FOLDER);
const QString kGenerator = QStringLiteral(VELMORAN_HELP_GENERATOR);

// A number that is not in the map gives an empty text, since value() neither fails nor adds an
// entry.
QString sitesOf(const QMap<int, QStringList>& map, int n) {
    return map.value(n).join(QStringLiteral(", "));
}

TEST(HelpPagesTest, EveryContextNumberTheCodeOpensHasAPage) {
    const HelpContextScan scan = scanHelpContexts(kSourceRoot);
    // A call that could not be followed fails the test by itself, because its number would
    // otherwise be missing from the map and its page never looked for. The page checks below still
    // run after such a failure.
    EXPECT_TRUE(scan.unresolved.isEmpty()) << "help openings the check cannot follow:\n"
                                           << scan.unresolved.join(QLatin1Char('\n')).toStdString();
    // A wrong source root would give an empty map, and the loop below would then pass without
    // having checked a page.
    ASSERT_FALSE(scan.topics.isEmpty());
    for (auto it = scan.topics.begin(); it != scan.topics.end(); ++it) {
        const bool page =
            QFileInfo(kHelpFolder + QStringLiteral("/%1.html").arg(it.key())).isFile();
        EXPECT_TRUE(page) << "no help page for context " << it.key() << ", opened at "
                          << it.value().join(QStringLiteral(", ")).toStdString();
    }
    // The equation pages lie in a folder of their own, and number 0 stands there for the contents:
    // 0 is looked for as Equations/contents.html, 107 as Equations/107.html.
    ASSERT_TRUE(scan.equations.contains(0));
    for (auto it = scan.equations.begin(); it != scan.equations.end(); ++it) {
        const QString page = it.key() == 0 ? QStringLiteral("contents.html")
                                           : QStringLiteral("%1.html").arg(it.key());
        EXPECT_TRUE(QFileInfo(kHelpFolder + QStringLiteral("/Equations/") + page).isFile())
            << "no equation-language page for context " << it.key() << ", opened at "
            << sitesOf(scan.equations, it.key()).toStdString();
    }
}

// The scan follows each way the code passes a number on, and names a call it
// cannot follow.
TEST(HelpPagesTest, TheScanFollowsNumbersToWhereTheyAreWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent folder is made first, because opening a QFile for writing does not create
    // folders. A failed ASSERT in here leaves the lambda and not the test.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("a/Constants.h", "inline constexpr int kShared = 41;\n");
    // Each number marks one way to a call: 11 a constant, 12 and 13 a table read at an unknown
    // index, 14 and 15 the second field of the items, 16 a function's table, 18 and 19 the third
    // parameter of Button, handed on through a lambda. The others are decoys: 99 and 17 stand in
    // strings, 98 in a comment, and 3 goes to a parameter that opens nothing. The 0 beside 16 is
    // not expected either, since the if lets a zero t go by.
    write("a/Window.cpp",
          "#include \"a/Constants.h\"\n"
          "constexpr int kHelpContext = 11;\n"
          "static const int kTable[] = {12, 13};\n"
          "struct Item { int index; int context; const char* name; };\n"
          "constexpr Item kItems[] = {{0, 14, \"x 99\"}, {1, 15, nullptr}};\n"
          "void Button(QWidget* p, int index, int helpContext) {\n"
          "    connect(p, [helpContext] { ShowHelpTopic(helpContext); });\n"
          "}\n"
          "int TopicOf(int i) { static const int t[] = {16, 0}; return t[i]; }\n"
          "void f(bool b, int i) {\n"
          "    ShowHelpTopic(10);\n"
          "    ShowHelpTopic(kHelpContext);\n"
          "    ShowHelpTopic(kTable[i]);\n"
          "    for (const Item& it : kItems) ShowHelpTopic(it.context, \"17\");\n"
          "    Button(nullptr, 3, b ? 18 : 19);\n"
          "    if (const int t = TopicOf(i)) ShowHelpTopic(t);\n"
          "    ShowHelpTopic(kShared);\n"
          "    // ShowHelpTopic(98);\n"
          "    ShowEquationLanguageHelp(0);\n"
          "    ShowHelpTopic(someone.else());\n"
          "}\n");
    const HelpContextScan scan = scanHelpContexts(dir.path());
    // QMap gives its keys in ascending order, so the lists compare whatever the order of the
    // calls. 41 shows that a constant is found across files, from the header.
    EXPECT_EQ(scan.topics.keys(), (QList<int>{10, 11, 12, 13, 14, 15, 16, 18, 19, 41}));
    EXPECT_EQ(scan.equations.keys(), (QList<int>{0}));
    ASSERT_EQ(scan.unresolved.size(), 1);
    // The call with someone.else() is the 20th line of the text above. The place starts with
    // "src/" although the folder scanned is a temporary one with another name.
    EXPECT_TRUE(scan.unresolved.front().startsWith(QStringLiteral("src/a/Window.cpp:20:")))
        << scan.unresolved.front().toStdString();
}

// What one run of the generator left: its exit code, its error output, and the path of the output
// folder, which is filled in whether or not the run wrote anything there.
struct Generated {
    int exitCode = -1;
    QString errors;
    QString folder;
};

// Writes the sources into dir and runs the generator with the arguments in this order: the
// optional --examples, the title, the output folder, the source files. The map is sorted by name,
// so a.txt goes before b.txt even when the caller lists b.txt first. The output lies inside dir,
// so dir must live until the caller has read the pages.
Generated generate(const QTemporaryDir& dir, const QMap<QString, QByteArray>& sources,
                   bool examples = false) {
    QStringList args;
    if (examples)
        args << QStringLiteral("--examples");
    args << QStringLiteral("Test Help") << dir.filePath(QStringLiteral("out"));
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        // The file object ends with its turn of the loop, which closes and flushes it, so the text
        // is on the disk before the generator starts.
        QFile f(dir.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value());
        args << f.fileName();
    }
    QProcess p;
    p.start(kGenerator, args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), dir.filePath("out")};
}

// A file that cannot be opened reads as an empty text, so a page that was not written fails the
// checks for its content.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpPagesTest, TheGeneratorWritesPagesAndContentsByGroup) {
    QTemporaryDir dir;
    const Generated g =
        generate(dir, {{"b.txt",
                        "# Worksheets\n# a second comment\n== 7 Zeta <Page>\nText & more, see "
                        "[[3|the first]].\n\n- one\n- two\n=== Sub\nafter\n"},
                       {"a.txt", "# Screens\n== 3 Alpha\nLine one\nline two.\n"}});
    ASSERT_EQ(g.exitCode, 0) << g.errors.toStdString();
    const QString page = readText(g.folder + "/7.html");
    // The angle brackets of the title and the & of the text must come out escaped, and the link of
    // page 7 must reach page 3 although that page is in the other source.
    EXPECT_TRUE(page.contains("<h1>Zeta &lt;Page&gt;</h1>"));
    EXPECT_TRUE(page.contains("<p>Text &amp; more, see <a href=\"3.html\">the first</a>.</p>"));
    EXPECT_TRUE(page.contains("<ul>\n<li>one</li>\n<li>two</li>\n</ul>"));
    EXPECT_TRUE(page.contains("<h2>Sub</h2>\n<p>after</p>"));
    EXPECT_TRUE(readText(g.folder + "/3.html").contains("<p>Line one line two.</p>"));
    const QString contents = readText(g.folder + "/contents.html");
    // indexOf gives -1 for a text that is absent. With the first position at least 0 and each
    // following one greater than the last, a single condition shows that all four are there and in
    // order.
    const auto screens = contents.indexOf("<h2>Screens</h2>");
    const auto alpha = contents.indexOf("<a href=\"3.html\">Alpha</a>");
    const auto worksheets = contents.indexOf("<h2>Worksheets</h2>");
    const auto zeta = contents.indexOf("<a href=\"7.html\">Zeta &lt;Page&gt;</a>");
    EXPECT_TRUE(screens >= 0 && screens < alpha && alpha < worksheets && worksheets < zeta)
        << contents.toStdString();
    // The first # line of a source names its group; a second one is a remark and must not reach
    // the contents.
    EXPECT_FALSE(contents.contains("second comment"));
}

TEST(HelpPagesTest, TheGeneratorRefusesABrokenSource) {
    // Each source has a single fault, and says is the part of the error output that must name it,
    // so a refusal for some other reason does not pass.
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"a number given twice", "== 1 A\nx\n== 1 B\ny\n", "also given"},
        {"a page line without a number", "== A\nx\n", "<number> <Title>"},
        {"text before the first page", "stray\n== 1 A\nx\n", "before the first page"},
        {"a link to no page", "== 1 A\nsee [[2|B]]\n", "does not exist"},
        {"a link without text", "== 1 A\nsee [[1|]]\n", "a link needs"},
        {"an unfinished link", "== 1 A\nsee [[1|B\n", "unfinished link"},
        {"a page without text", "== 1 A\n== 2 B\nx\n", "has no text"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const Generated g = generate(dir, {{"p.txt", c.text}});
        EXPECT_EQ(g.exitCode, 1) << c.what;
        EXPECT_TRUE(g.errors.contains(QString::fromLatin1(c.says)))
            << c.what << ": " << g.errors.toStdString();
        // A refused run must leave no page 1 behind, even where the first page of that number is
        // sound by itself, as in the case of the number given twice.
        EXPECT_FALSE(QFileInfo::exists(g.folder + "/1.html")) << c.what;
    }
    QTemporaryDir dir;
    // With --examples on, an example line needs its result: "y = 1" without "=>" ends the run with
    // exit code 1 and a message that shows the expected form.
    const Generated g = generate(dir, {{"e.txt", "== 1 A\nexample: y = 1\n"}}, true);
    EXPECT_EQ(g.exitCode, 1);
    EXPECT_TRUE(g.errors.contains("example: <equation> => <value>")) << g.errors.toStdString();
}

// One example line taken apart: its file and line for the failure messages, the equation, and the
// result as written, which is still text because it may be an error or a refusal instead of a
// number.
struct Example {
    QString where;
    QString equation;
    QString expected;
};

// Reads the help's text sources and not the generated pages. The line "example: y = 2 + 3 => 5" as
// the fourth of a.txt gives "a.txt:4", "y = 2 + 3" and "5".
QList<Example> equationExamples() {
    QList<Example> out;
    QDirIterator it(kSourceRoot + QStringLiteral("/../help/equations"), {QStringLiteral("*.txt")});
    while (it.hasNext()) {
        const QString path = it.next();
        const QStringList lines = readText(path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (!line.startsWith(QLatin1String("example:"), Qt::CaseInsensitive))
                continue;
            // "example:" is 8 characters long. The split is made at the last "=>", so that an
            // earlier one stays part of the equation.
            const QString body = line.mid(8).trimmed();
            const auto arrow = body.lastIndexOf(QLatin1String("=>"));
            out.push_back({QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(i + 1),
                           body.left(arrow).trimmed(), body.mid(arrow + 2).trimmed()});
        }
    }
    return out;
}

// Every example of the reference runs as the worksheets run an equation, and
// gives the value it says, or the error it names ("error 11").
TEST(HelpPagesTest, EveryExampleOfTheEquationReferenceGivesItsValue) {
    const QList<Example> examples = equationExamples();
    ASSERT_FALSE(examples.isEmpty());
    Session session;
    std::vector<Refusal> refusals;
    // The evaluator reports refusals through this callback, which holds refusals by reference; the
    // list is declared first and so outlives it.
    EquationEvaluator evaluator(session, [&](const Refusal& r) { refusals.push_back(r); });
    // An expected result has one of three forms, tried in this order: "error 11", then "0,
    // refused: " with the message, then a plain number. The anchors make each pattern match the
    // whole text.
    static const QRegularExpression error(QStringLiteral(R"(^error (\d+)$)"));
    static const QRegularExpression refused(QStringLiteral(R"(^0, refused: (.+)$)"));
    for (const Example& e : examples) {
        // One list serves all examples, so it is emptied here; otherwise the count of one below
        // would include refusals of earlier examples.
        refusals.clear();
        // Lines of an example are written with "; " between them.
        const QString equation =
            e.equation.split(QStringLiteral("; ")).join(QStringLiteral("\r\n"));
        const auto r = evaluator.evaluate(equation, {}, {});
        if (const auto m = error.match(e.expected); m.hasMatch()) {
            EXPECT_FALSE(r.ok()) << e.where.toStdString();
            EXPECT_EQ(r.error.Number, m.captured(1).toInt())
                << e.where.toStdString() << ": " << r.error.Description.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok()) << e.where.toStdString() << ": " << e.equation.toStdString() << ": "
                            << r.error.Description.toStdString();
        if (const auto m = refused.match(e.expected); m.hasMatch()) {
            EXPECT_EQ(r.value, 0.0) << e.where.toStdString();
            // Must stop the test when it fails, since front() on an empty vector is undefined.
            ASSERT_EQ(refusals.size(), 1u) << e.where.toStdString();
            EXPECT_EQ(refusals.front().text.toStdString(), m.captured(1).toStdString())
                << e.where.toStdString();
            continue;
        }
        bool number = false;
        const double expected = e.expected.toDouble(&number);
        ASSERT_TRUE(number) << e.where.toStdString() << ": " << e.expected.toStdString();
        // The tolerance is relative above 1 and absolute below it: 250 allows a difference of
        // 2.5e-10, 0.001 one of 1e-12.
        EXPECT_NEAR(r.value, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
            << e.where.toStdString() << ": " << e.equation.toStdString();
        // A refusal during a plain example fails it, so an equation that is refused has to say so
        // in its expected result.
        EXPECT_TRUE(refusals.empty()) << e.where.toStdString();
    }
}

class HelpOpeningTest : public ::testing::Test {
protected:
    // The help goes by the test's own settings; those bound before are bound
    // again after.
    void SetUp() override {
        // The folder of this path is what counts. The tests with temporary folders name the same
        // file there without creating it.
        settings.HelpFilePath = kHelpFolder + QStringLiteral("/Velmo3.hlp");
        // The binding keeps a pointer to settings, so a test can change HelpFilePath later and the
        // next help command goes by the new path without binding again.
        before_ = bindHelpSettings(&settings);
    }
    void TearDown() override {
        // The window outlives the command that opened it, so it is deleted here to let the next
        // test start without one.
        if (HelpWindow* w = HelpWindow::instance())
            delete w;
        // settings ends with the fixture, so the pointer to it must be given up before then.
        bindHelpSettings(before_);
    }
    Settings settings;
    const Settings* before_ = nullptr;
    ScopedScriptedUi ui_;
};

TEST_F(HelpOpeningTest, TheEquationLanguageItemsShowTheirPages) {
    ShowEquationLanguageHelp(0);
    HelpWindow* w = HelpWindow::instance();
    ASSERT_NE(w, nullptr);
    // The full path is compared because the program's help has a contents.html too, one folder
    // higher; the file name alone would not tell them apart.
    EXPECT_EQ(w->HelpBrowser->source().toLocalFile(),
              QFileInfo(kHelpFolder + "/Equations/contents.html").absoluteFilePath());
    ShowEquationLanguageHelp(107);
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("107.html"));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Velmoran Help - ")));
    EXPECT_TRUE(ui_->messages().empty());
}

// The shipped contents and a page read in the help window without a
// horizontal scroll bar.
TEST_F(HelpOpeningTest, TheShippedPagesShowInTheHelpWindow) {
    ShowHelpContents();
    HelpWindow* w = HelpWindow::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmoran Help - Contents"));
    EXPECT_TRUE(w->HelpBrowser->toPlainText().contains(QStringLiteral("Main Screen Functions")));
    saveScreenshot(w->grab().toImage(), QStringLiteral("help_contents.png"));
    ShowHelpTopic(93, QStringLiteral("Main Screen Functions"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmoran Help - Main Screen Functions"));
    EXPECT_FALSE(w->HelpBrowser->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), QStringLiteral("help_page_93.png"));
    ShowEquationLanguageHelp(108);
    EXPECT_FALSE(w->HelpBrowser->horizontalScrollBar()->isVisible());
    saveScreenshot(w->grab().toImage(), QStringLiteral("help_equations_108.png"));
    EXPECT_TRUE(ui_->messages().empty());
}

// The help window closes from the keyboard: Escape, and Ctrl+W.
TEST_F(HelpOpeningTest, EscapeAndCtrlWCloseTheHelpWindow) {
    // The window is opened anew for each key, since the first one has closed it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(key.toString().toStdString());
        ShowHelpContents();
        // The QPointer turns null when the window is deleted, so the last check can ask it without
        // touching freed memory.
        QPointer<HelpWindow> w = HelpWindow::instance();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(pressShortcut(w->HelpBrowser, key));
        // An object given to deleteLater is deleted by the event loop, which does not run here, so
        // the pending deletions are carried out by hand. Closed then means either deleted or no
        // longer visible.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

TEST_F(HelpOpeningTest, AMissingPageIsNamed) {
    QTemporaryDir empty;
    settings.HelpFilePath = empty.filePath(QStringLiteral("Velmo3.hlp"));
    // The folder has no contents page: the pages shipped with the program
    // are taken, and those do not hold context 9999.
    ShowHelpTopic(9999, QStringLiteral("Nowhere"));
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_TRUE(ui_->messages().front().text.startsWith(
        QStringLiteral("The help topic \"Nowhere\" (context number 9999) is not available")));
}

TEST_F(HelpOpeningTest, AFolderWithItsOwnContentsIsTaken) {
    QTemporaryDir own;
    // contents.html makes the folder count as a help folder; without it the shipped pages would be
    // taken, as in the test before. The shipped help has a page 93 as well, so the full path is
    // compared at the end.
    for (const char* name : {"contents.html", "93.html"}) {
        QFile f(own.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Own</title></head><body>own</body></html>");
    }
    settings.HelpFilePath = own.filePath(QStringLiteral("Velmo3.hlp"));
    EXPECT_EQ(helpFolderPath(), QFileInfo(own.path()).absoluteFilePath());
    ShowHelpTopic(93);
    ASSERT_NE(HelpWindow::instance(), nullptr);
    EXPECT_EQ(HelpWindow::instance()->HelpBrowser->source().toLocalFile(),
              QFileInfo(own.filePath("93.html")).absoluteFilePath());
}

// A delete question's Help button shows its topic and the question stays up
// for its answer.
TEST_F(HelpOpeningTest, TheHelpButtonOfAQuestionShowsItsTopic) {
    // The scripted box presses Help first and then takes the queued answer, so No must come back
    // as if Help had not been pressed.
    ui_->pressHelp = true;
    ui_->answers.push_back(MsgAnswer::No);
    const MsgAnswer a =
        MsgBoxWithHelp(QStringLiteral("Delete?"), MsgButtons::YesNo, MsgIcon::Information,
                       QStringLiteral("Warning"), kDeleteQuestionHelp);
    EXPECT_EQ(a, MsgAnswer::No);
    ASSERT_EQ(ui_->messages().size(), 1u);
    EXPECT_TRUE(ui_->messages().front().help);
    ASSERT_NE(HelpWindow::instance(), nullptr);
    EXPECT_EQ(HelpWindow::instance()->HelpBrowser->source().fileName(), QStringLiteral("800.html"));
    // A plain MsgBox names no topic and so must offer no Help button, even with pressHelp still
    // set.
    MsgBox(QStringLiteral("Plain"), MsgButtons::OK);
    EXPECT_FALSE(ui_->messages().back().help);
}

// A minimized help window comes back, as it was before, for every Help
// command; one maximized before stays maximized.
TEST_F(HelpOpeningTest, EveryHelpCommandRestoresAMinimizedWindow) {
    const std::function<void()> commands[] = {
        [] { ShowHelpContents(); }, [] { ShowHelpTopic(93); }, [] { ShowHelpOnHelp(); },
        [] { ShowEquationLanguageHelp(107); }};
    ShowHelpContents();
    HelpWindow* w = HelpWindow::instance();
    ASSERT_NE(w, nullptr);
    // All four commands run in both states, on one window throughout.
    for (const bool maximized : {false, true}) {
        w->setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            SCOPED_TRACE(testing::Message() << "command " << i << " maximized " << maximized);
            // Qt adds the minimized state to the present one, so a maximized window is now both.
            // The command must take away just the minimized part; going back to the normal state
            // would lose the maximized one.
            w->showMinimized();
            ASSERT_TRUE(w->isMinimized());
            commands[i]();
            ASSERT_EQ(HelpWindow::instance(), w);
            EXPECT_FALSE(w->isMinimized());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->isMaximized(), maximized);
        }
    }
    EXPECT_TRUE(ui_->messages().empty());
}

// ---- the keyword search ----

class HelpSearchTest : public HelpOpeningTest {
protected:
    // A help folder of its own: a page with the word in its title, one with
    // it three times in its text, one without it, an equation page, and the
    // contents, which lists every title.
    void SetUp() override {
        // The base sets HelpFilePath to the shipped help, so it must run before the path is
        // changed to this folder below.
        HelpOpeningTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        QDir(folder_.path()).mkpath(QStringLiteral("Equations"));
        // The contents page holds the searched words as well, so it would turn up in the results
        // if the search did not leave it out.
        page("contents.html", "Contents", "Resolution Error Sources; Offsets; Log");
        page("10.html", "Resolution Error Sources", "How the readout limits a reading.");
        page("11.html", "Offsets", "resolution, and resolution again: resolutions");
        page("12.html", "Unrelated", "Nothing here.");
        page("Equations/20.html", "Log", "The natural logarithm; a resolution of 1.");
        settings.HelpFilePath = folder_.filePath(QStringLiteral("Velmo3.hlp"));
    }
    // The title goes into both the title element and the heading. Both texts are filled in by one
    // arg() call, so a "%2" inside a title would stay as it is. They are not escaped, so they must
    // hold no markup.
    void page(const char* name, const char* title, const char* text) {
        QFile f(folder_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1><p>%2</p>"
                               "</body></html>")
                    .arg(QString::fromLatin1(title), QString::fromLatin1(text))
                    .toUtf8());
    }
    static QStringList titles(const QList<HelpSearchHit>& hits) {
        QStringList out;
        for (const HelpSearchHit& h : hits)
            out << h.title;
        return out;
    }
    QTemporaryDir folder_;
};

TEST_F(HelpSearchTest, PagesWithEveryWordRankedByTheirTitleFirst) {
    const QString f = folder_.path();
    // The title first, then how often; the equation pages too; no contents.
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("Resolution"))),
              (QStringList{"Resolution Error Sources", "Offsets", "Log"}));
    // Every word must be on the page; case, punctuation and word endings aside.
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("resol, LOG"))), QStringList{"Log"});
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("readout limits"))),
              QStringList{"Resolution Error Sources"});
    // A search without a match gives an empty list, and so does one of nothing but punctuation,
    // which has no word to look for and must not match all pages.
    EXPECT_TRUE(searchHelpPages(f, QStringLiteral("zebra")).isEmpty());
    EXPECT_TRUE(searchHelpPages(f, QStringLiteral(" ;, ")).isEmpty());
    // A word of one letter is a whole word: "a" of "a reading" and "1" of
    // "a resolution of 1", not every word that begins with it.
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("resolution 1"))), QStringList{"Log"});
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("A reading"))),
              QStringList{"Resolution Error Sources"});
    EXPECT_EQ(titles(searchHelpPages(f, QStringLiteral("r"))), QStringList{});
}

TEST_F(HelpSearchTest, TheHelpWindowSearchesListsAndOpensThePageChosen) {
    ShowHelpSearch();
    HelpWindow* w = HelpWindow::instance();
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txt_Search"));
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lst_Found"));
    auto* said = w->findChild<QLabel*>(QStringLiteral("lbl_Found"));
    ASSERT_TRUE(box && list && said);
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("contents.html"));

    box->setText(QStringLiteral("resolution"));
    // The click runs the search and opens the first hit at once, so 10.html shows before an entry
    // has been chosen.
    w->findChild<QPushButton*>(QStringLiteral("cmd_Search"))->click();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Resolution Error Sources"));
    EXPECT_EQ(said->text(), QStringLiteral("3 pages found:"));
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("10.html"));
    // Emitting the signal does not move the selection by itself, so the current row of 2 shows
    // that the window moved it along with the page.
    emit list->itemActivated(list->item(2));
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("20.html"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmoran Help - Log"));
    EXPECT_EQ(list->currentRow(), 2);
    // A single click, or an arrow key, selects and opens at once: the title
    // selected and the page shown never disagree.
    list->setCurrentRow(1);
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("11.html"));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Offsets"));

    box->setText(QStringLiteral("zebra"));
    // Return in the box starts the same search as the button. With nothing found the list empties,
    // but the page read last stays, here 11.html.
    emit box->returnPressed();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(said->text(), QStringLiteral("No help page holds \"zebra\"."));
    EXPECT_EQ(w->HelpBrowser->source().fileName(), QStringLiteral("11.html"));
    EXPECT_TRUE(ui_->messages().empty());
    saveScreenshot(w->grab().toImage(), QStringLiteral("help_search.png"));
}

// The shipped help is searched whole: the equation-language reference too.
TEST_F(HelpOpeningTest, TheShippedHelpIsSearched) {
    const QList<HelpSearchHit> hits =
        searchHelpPages(helpFolderPath(), QStringLiteral("Main Screen Functions"));
    ASSERT_FALSE(hits.isEmpty());
    // All three words of the search stand in the title of the best hit, so the page with that
    // title leads the pages that just mention them.
    EXPECT_EQ(hits.front().titleWords, 3);
    bool equations = false;
    // One hit under /Equations/ is enough, wherever it ranks.
    for (const HelpSearchHit& h : searchHelpPages(helpFolderPath(), QStringLiteral("Overflow")))
        equations = equations || h.path.contains(QStringLiteral("/Equations/"));
    EXPECT_TRUE(equations);
}

}  // namespace
