// An analysis saved and opened again in a fresh process shows on every screen
// the figures it showed before the save, with no Update and no edit: the main
// table and its totals, the results and growth panels, the worksheet of each
// of the table's rows, every module of the System Model and the system's
// results in both its grid and its diagram view, and the two parameter
// templates. The fresh process is this test executable run again: it starts
// the program on the saved file, as a user opens a file from the desktop, and
// writes what its screens show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTextStream>
#include <functional>
#include <string>
#include <vector>

#include "app/NothingChangedWalk.h"
#include "app/ToolbarForm.h"
#include "core/ModuleTables.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/CaseNames.h"
#include "support/Fixtures.h"
#include "support/StartedProgram.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"

namespace {

constexpr const char* kFileVariable = "VELMORAN_REOPENED_FILE";
constexpr const char* kTextsVariable = "VELMORAN_REOPENED_TEXTS";

// What a control shows: its name and its text on one line, a grid's cells
// by row and column, a check or option by its state.
void addShown(QObject* o, const QString& prefix, QStringList& out) {
    const QString name = prefix + o->objectName();
    const auto line = [&](const QString& where, const QString& text) {
        out << where + QLatin1Char('=') + QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    };
    if (o->objectName().isEmpty())
        return;
    if (auto* g = qobject_cast<SpreadGrid*>(o)) {
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 0; c <= g->MaxCols(); ++c)
                if (const QString t = g->cellText(r, c); !t.isEmpty())
                    line(QStringLiteral("%1(%2,%3)").arg(name).arg(r).arg(c), t);
    } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
        line(name, e->text());
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        line(name, l->text());
    } else if (auto* b = qobject_cast<RichTextBox*>(o)) {
        line(name, b->toPlainText());
    } else if (auto* c = qobject_cast<QComboBox*>(o)) {
        line(name, c->currentText());
    } else if (auto* a = qobject_cast<QAbstractButton*>(o); a && a->isCheckable()) {
        line(name, a->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear"));
    }
}

// What a panel and every control in it show.
QStringList shownTexts(QWidget* panel, const QString& prefix) {
    QStringList out;
    if (!panel)
        return {prefix + QStringLiteral("missing")};
    addShown(panel, prefix, out);
    for (QObject* o : panel->findChildren<QObject*>())
        addShown(o, prefix, out);
    return out;
}

// What a window shows, by its controls' places in it, one line each.
QStringList windowTexts(QWidget* window, const QString& prefix) {
    QStringList out;
    const QMap<QString, QString> shown = walk::shownTexts(window);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        out << prefix + it.key() + QLatin1Char('=') +
                   QString(it.value()).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return out;
}

// The window a command opens, whether the command waits for it (a dialog
// it runs) or not: `at` runs on it. False when the command opened no window.
// A window that only stands in front is taken once the command returned, not
// while it is still being shown.
bool onOpenedWindow(QAbstractButton* command, const std::function<void(QWidget*)>& at) {
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (seen || !qobject_cast<QDialog*>(w) || before.contains(w))
            return;
        seen = true;
        poll.stop();
        at(w);
    });
    poll.start();
    command->click();
    QCoreApplication::processEvents();
    poll.stop();
    if (seen)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu")) {
            at(w);
            return true;
        }
    }
    return false;
}

// The window in front closed with its Cancel; what it says meanwhile is shown
// too. Given the moment before the window opened, Cancel is checked to leave
// the analysis as it was then.
void cancelWindow(QWidget* window, const walk::Moment* beforeOpening, const Analysis& analysis,
                  const Session& session, ScriptedUiServices& ui, const QString& prefix,
                  QStringList& out) {
    QPointer<QWidget> w = window;
    QObject* cancel = walk::commandNamed(window, walk::namesCancel);
    if (!cancel) {
        out << prefix + QStringLiteral("no Cancel");
        if (auto* d = qobject_cast<QDialog*>(window))
            d->reject();
        else
            window->close();
        return;
    }
    // A question Cancel asks is answered as a user who cancels answers it;
    // what it asks is among the figures shown.
    ui.answers.assign(3, MsgAnswer::No);
    const size_t asked = ui.prompts.size();
    walk::runCommand(cancel);
    ui.answers.clear();
    // Nothing was typed: there is no change to ask about.
    for (size_t k = asked; k < ui.prompts.size(); ++k)
        EXPECT_EQ(ui.prompts[k].buttons, MsgButtons::OK)
            << prefix.toStdString() << " Cancel asked: " << ui.prompts[k].text.toStdString();
    // What the event loop does before the user's next click: the window
    // closed is deleted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w && w->isVisible())
        out << prefix + QStringLiteral("still open after Cancel");
    if (!beforeOpening)
        return;
    const QStringList changed =
        walk::changes(*beforeOpening, walk::momentOf(analysis, session, nullptr));
    EXPECT_TRUE(changed.isEmpty()) << prefix.toStdString() << " Cancel: "
                                   << changed.join(QStringLiteral("; ")).toStdString();
}

// What the program said since prompt `from`, as shown figures too.
void saidSince(const ScriptedUiServices& ui, size_t from, const QString& prefix, QStringList& out) {
    for (size_t k = from; k < ui.prompts.size(); ++k)
        out << prefix + QStringLiteral("says ") +
                   QString(ui.prompts[k].text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Each worksheet of the main table's rows, as its row's button opens it: what
// it shows, then Cancel.
void worksheetFigures(ToolbarForm& form, const Analysis& analysis, const Session& session,
                      ScriptedUiServices& ui, bool checkCancel, QStringList& out) {
    for (int row = 1; row <= 12; ++row) {
        auto* main = qobject_cast<Velmoran*>(form.host->currentPage());
        if (!main) {
            out << QStringLiteral("no main screen before row %1").arg(row);
            return;
        }
        const QString prefix = QStringLiteral("worksheet %1/").arg(row);
        auto* button = main->findChild<QAbstractButton*>(QStringLiteral("SS_Button(%1)").arg(row));
        if (!button || !button->isEnabled()) {
            out << prefix + QStringLiteral("no button");
            continue;
        }
        const size_t prompts = ui.prompts.size();
        const walk::Moment beforeOpening = walk::momentOf(analysis, session, nullptr);
        const bool opened = onOpenedWindow(button, [&](QWidget* w) {
            out << prefix + walk::windowName(w);
            out << windowTexts(w, prefix);
            cancelWindow(w, checkCancel ? &beforeOpening : nullptr, analysis, session, ui, prefix,
                         out);
        });
        if (!opened)
            out << prefix + QStringLiteral("no window");
        saidSince(ui, prompts, prefix, out);
        QCoreApplication::processEvents();
    }
}

// The main screen brought to the front from the screen the program started
// on. What the opening itself said is about the file (its version), not the
// analysis.
QStringList openingFigures(ToolbarForm& form, const Session& session, ScriptedUiServices& ui) {
    QStringList out;
    const size_t prompts = ui.prompts.size();
    form.selectTab(2);
    QCoreApplication::processEvents();
    saidSince(ui, prompts, QStringLiteral("start/tab 2/"), out);
    if (!qobject_cast<Velmoran*>(form.host->currentPage()))
        out << QStringLiteral("no main screen: ") + session.CurrentScreen;
    return out;
}

// The figures of every screen as the user looks at them one after the other:
// the main screen and each of its rows' worksheets, every module of the System
// Model in its grid view, chosen by its number, and in its diagram view,
// chosen in its table of modules, with each of the diagram view's views
// shown; the main screen in front again.
// The procedure steps' marks are the session's progress, not the analysis'.
QStringList shownFigures(ToolbarForm& form, const Analysis& analysis, const Session& session,
                         ScriptedUiServices& ui, bool checkCancel = true) {
    QStringList out;
    size_t prompts = ui.prompts.size();
    form.selectTab(2);
    QCoreApplication::processEvents();
    saidSince(ui, prompts, QStringLiteral("tab 2/"), out);
    auto* main = qobject_cast<Velmoran*>(form.host->currentPage());
    if (!main)
        return out << QStringLiteral("no main screen: ") + session.CurrentScreen;
    out << shownTexts(main->table().grid(), QStringLiteral("main/"))
        << shownTexts(&main->information(), QStringLiteral("main/"))
        << shownTexts(&main->growth(), QStringLiteral("main/"));
    worksheetFigures(form, analysis, session, ui, checkCancel, out);
    prompts = ui.prompts.size();
    form.selectTab(5);
    QCoreApplication::processEvents();
    saidSince(ui, prompts, QStringLiteral("tab 5/"), out);
    auto* view = qobject_cast<SystemModelForm*>(form.host->currentPage());
    if (!view)
        return out << QStringLiteral("no System Model");
    auto* number = view->findChild<QComboBox*>(QStringLiteral("cbo_ModuleNumber"));
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        number->setCurrentIndex(m - 1);
        QCoreApplication::processEvents();
        const QString prefix = QStringLiteral("module %1/").arg(m);
        for (const char* panel : {"DefinitionPanel", "tab_ModuleData", "EquationPanels",
                                  "ParameterPanel", "ModuleInputPanel", "SystemResultsPanel"})
            out << shownTexts(view->findChild<QWidget*>(QString::fromLatin1(panel)), prefix);
        out << shownTexts(view->ErrorSigmaBox, prefix);
    }
    prompts = ui.prompts.size();
    form.selectTab(6);
    QCoreApplication::processEvents();
    saidSince(ui, prompts, QStringLiteral("tab 6/"), out);
    auto* diagram = qobject_cast<SystemModelGUI*>(form.host->currentPage());
    if (!diagram)
        return out << QStringLiteral("no System GUI");
    auto* views = diagram->findChild<QTabWidget*>(QStringLiteral("tab_Views"));
    auto* modules = diagram->findChild<QTabWidget*>(QStringLiteral("moduleTabs"));
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        emit diagram->ss_modules->cellDoubleClicked(m - 1, 0);
        QCoreApplication::processEvents();
        for (QTabWidget* tabs : {views, modules}) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                out << windowTexts(tabs->currentWidget(),
                                   QStringLiteral("diagram module %1/%2/").arg(m).arg(
                                       tabs->tabText(i)));
            }
            tabs->setCurrentIndex(0);
        }
        out << QStringLiteral("diagram module %1/ErrorSigmaBox=").arg(m) +
                   diagram->ErrorSigmaBox->text();
    }
    prompts = ui.prompts.size();
    form.selectTab(2);
    QCoreApplication::processEvents();
    saidSince(ui, prompts, QStringLiteral("tab 2/"), out);
    return out;
}

// The two parameter templates' figures, each shown from the main screen, which
// comes to the front again after each unless the template keeps the front.
QStringList templateFigures(ToolbarForm& form, ScriptedUiServices& ui) {
    QStringList out;
    for (int tab : {3, 4}) {
        const QString prefix = QStringLiteral("tab %1/").arg(tab);
        size_t prompts = ui.prompts.size();
        form.selectTab(tab);
        QCoreApplication::processEvents();
        saidSince(ui, prompts, prefix, out);
        out << windowTexts(form.host->currentPage(), prefix);
        prompts = ui.prompts.size();
        form.selectTab(2);
        QCoreApplication::processEvents();
        saidSince(ui, prompts, prefix + QStringLiteral("left/"), out);
        if (!qobject_cast<Velmoran*>(form.host->currentPage()))
            return out << prefix + QStringLiteral("keeps the front");
    }
    return out;
}

// The lines shown that were not expected and those expected that were not
// shown, at most a few of each.
QString differences(const QStringList& shown, const QStringList& expected) {
    QStringList d;
    const auto missing = [&d](const QStringList& from, const QStringList& in, const char* sign) {
        const QSet<QString> there(in.cbegin(), in.cend());
        int said = 0;
        for (const QString& line : from) {
            if (!there.contains(line) && ++said <= 8)
                d << QString::fromLatin1(sign) + line;
        }
    };
    missing(shown, expected, "+ ");
    missing(expected, shown, "- ");
    return d.join(QLatin1Char('\n'));
}

class ReopenedAnalysisTest : public StartedProgramTest {
protected:
    // The figures the file shows in a process of its own.
    QStringList shownInAFreshProcess(const QString& path) {
        const QString texts = scratch(QStringLiteral("shown.txt"));
        QFile::remove(texts);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFileVariable), path);
        env.insert(QString::fromLatin1(kTextsVariable), texts);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ReopenedAnalysisTest.ShowsTheFileItIsGiven")});
        // The limit only bounds a child that never ends, on a loaded machine.
        EXPECT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        QFile f(texts);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the fresh process wrote nothing: " << output.toStdString();
            return {};
        }
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    // The analysis the program holds shown, saved under another name with
    // the main screen's Save As, shown again, and opened in a fresh process.
    // The templates come last: one that keeps the front (its entries refused
    // as they stand) leaves no way to the save.
    void expectShownAgainAfterTheSave(ToolbarForm* form, const QString& savedAs) {
        const QStringList opening = openingFigures(*form, session, *ui_);
        const QStringList before = shownFigures(*form, analysis, session, *ui_);
        ASSERT_GT(before.size(), 50);
        auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
        ASSERT_NE(main, nullptr) << before.last().toStdString();
        ui_->fileAnswers = {savedAs};
        main->menuItem(QStringLiteral("mnu_File_Action"), 4)->trigger();
        ASSERT_TRUE(QFile::exists(savedAs));
        const QStringList afterSave = shownFigures(*form, analysis, session, *ui_);
        EXPECT_EQ(afterSave, before) << "after the save:\n"
                                     << differences(afterSave, before).toStdString();
        const QStringList shown = QStringList(opening) << before << templateFigures(*form, *ui_);
        const QStringList reopened = shownInAFreshProcess(savedAs);
        EXPECT_EQ(reopened, shown) << "reopened:\n" << differences(reopened, shown).toStdString();
    }
    // The GUM's end gauge (H.1) in two modules: the gauge against the
    // standard, l1 = ls + d, then the thermal correction of the comparison.
    void endGauge() {
        struct Row {
            const char* name;
            double nominal, u;
        };
        const auto module = [this](int m, const char* name, const char* equation,
                                   std::initializer_list<Row> rows, const char* input) {
            ChainModule& k = analysis.system[std::size_t(m)];
            analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] = QString::fromLatin1(name);
            k.ModuleEquationRtf = QString::fromLatin1(equation);
            k.ModuleOutputUnits = k.ModuleUncertaintyUnits = QStringLiteral("mm");
            int r = 0;
            for (const Row& row : rows) {
                ++r;
                analysis.system[m].row(r).ModuleParameterName =
                    analysis.system[m].row(r).ModuleParameterLabel = QString::fromLatin1(row.name);
                analysis.system[m].row(r).ModuleParameterNominal = row.nominal;
                analysis.system[m].row(r).ModuleParameterStdUncertainty = row.u;
                analysis.system[m].row(r).ModuleParameterStdUncertaintyFormat =
                    QStringLiteral("0.0000000");
            }
            k.ModuleRowCount = qint16(r);
            analysis.system[m].row(kModuleInputRow).ModuleParameterName = QString::fromLatin1(input);
        };
        analysis.system.ModuleCount = 2;
        module(1, "Gauge against standard", "l1 = ls + d",
               {{"ls", 50.000623, 25e-6}, {"d", 0.000215, 9.7e-6}}, "x");
        module(2, "Thermal correction", "l = y - y * (da * theta + als * dt)",
               {{"da", 0.0, 0.58e-6}, {"theta", -0.1, 0.41}, {"als", 11.5e-6, 1.2e-6},
                {"dt", 0.0, 0.029}},
               "y");
    }
};

// The fresh process of the tests below; it runs only when one of them starts it.
TEST_F(ReopenedAnalysisTest, ShowsTheFileItIsGiven) {
    const QString path = qEnvironmentVariable(kFileVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "the fresh process of the reopening tests";
    ToolbarForm* form = start(QLatin1Char('"') + path + QLatin1Char('"'));
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(session.ErrorFlag);
    QFile f(qEnvironmentVariable(kTextsVariable));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList shown = openingFigures(*form, session, *ui_);
    // The worksheets' Cancel is checked where the file was saved.
    shown << shownFigures(*form, analysis, session, *ui_, false);
    shown << templateFigures(*form, *ui_);
    QTextStream(&f) << shown.join(QLatin1Char('\n'));
}

// The end gauge entered into the System Model of a new analysis; module 2
// computes with its own equation after the reopening as before the save.
TEST_F(ReopenedAnalysisTest, AChainBuiltInTheSystemModelShowsItsFiguresAgain) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    endGauge();
    expectShownAgainAfterTheSave(form, scratch(QStringLiteral("gauge.vlm")));
    // Module 2 by hand: the gauge through the correction, whose factor is 1
    // at the nominal values, and u of the GUM (32 nm) in mm.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[2], 50.000838, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 32e-6, 0.5e-6);
    EXPECT_TRUE(ui_->messageTexts().empty()) << ui_->messageTexts().front().toStdString();
}

// The analysis files of the fixtures.
std::vector<std::string> fixtureFiles() {
    std::vector<std::string> files;
    for (const QString& name :
         QDir(fixturePath("")).entryList({QStringLiteral("*.vlm")}, QDir::Files, QDir::Name))
        files.push_back(name.toStdString());
    return files;
}

class ReopenedFixtureTest : public ReopenedAnalysisTest,
                            public ::testing::WithParamInterface<std::string> {};

// Each analysis file of the fixtures, opened as the program starts on it.
TEST_P(ReopenedFixtureTest, ShowsItsFiguresAgain) {
    const QString name = QString::fromStdString(GetParam());
    ToolbarForm* form = start(QLatin1Char('"') + fixturePath("/") + name + QLatin1Char('"'));
    ASSERT_NE(form, nullptr);
    // A file that is no analysis leaves a new one; nothing of it to save.
    if (session.ErrorFlag || session.AnalysisFileName != name)
        GTEST_SKIP() << "no analysis";
    expectShownAgainAfterTheSave(form, scratch(QStringLiteral("reopened-") + name));
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, ReopenedFixtureTest, ::testing::ValuesIn(fixtureFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return caseName(info.param.substr(0, info.param.rfind('.')));
                         });

}  // namespace
