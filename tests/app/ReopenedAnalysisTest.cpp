// An analysis saved and opened again in a fresh process shows on every screen
// the figures it showed before the save, with no Update and no edit: the main
// table and its totals, the results and growth panels, the worksheet of each
// of the table's rows, every module of the System Model and the system's
// results in both its grid and its diagram view, and the two parameter
// templates. The fresh process is this test executable run again: it starts
// the program on the saved file, as a user opens a file from the desktop, and
// writes what its screens show.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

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
#include <QRegularExpression>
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
#include "model/ModuleCorrelationTables.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/CaseNames.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemViewShared.h"

namespace {

constexpr const char* kFileVariable = "VELMORAN_REOPENED_FILE";
constexpr const char* kTextsVariable = "VELMORAN_REOPENED_TEXTS";
constexpr const char* kChainVariable = "VELMORAN_REOPENED_CHAIN";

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
    // The figures the file shows in a process of its own: the lines that the
    // fresh process's test writes into the file named by textsVariable.
    QStringList shownInAFreshProcess(const QString& path,
                                     const char* test = "ShowsTheFileItIsGiven",
                                     const char* textsVariable = kTextsVariable) {
        const QString texts = scratch(QStringLiteral("shown.txt"));
        QFile::remove(texts);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFileVariable), path);
        env.insert(QString::fromLatin1(textsVariable), texts);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ReopenedAnalysisTest.") + QLatin1String(test)});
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

// ---- The module chain read in a fresh process ----

// A module's figures as a closed form gives them; nu 0 is infinite.
struct ModuleReference {
    double value, u, nu;
};

// Welch-Satterthwaite over components q with their degrees of freedom (0:
// infinite); the correlation terms add to the variance only.
ModuleReference combined(double value, std::initializer_list<std::pair<double, double>> parts,
                         double correlationTerms = 0.0) {
    double sum = 0.0, fourth = 0.0;
    for (const auto& [q, nu] : parts) {
        sum += q * q;
        if (nu > 0.0)
            fourth += q * q * q * q / nu;
    }
    return {value, std::sqrt(sum + correlationTerms), fourth > 0.0 ? sum * sum / fourth : 0.0};
}

// The GUM's end gauge (H.1) in mm: the comparator's difference d, then the
// gauge's length l = ls + d - ls (da theta + als dt). First-order terms: the
// derivatives 1, 1, -ls theta, -ls da (0), -ls dt (0), -ls als.
struct GaugeRow {
    const char* name;
    double nominal, u, nu;
};
const GaugeRow kGaugeDifference[] = {
    {"dbar", 0.000215, 5.8e-6, 24}, {"e1", 0, 3.9e-6, 5}, {"e2", 0, 6.7e-6, 8}};
const GaugeRow kGaugeLength[] = {{"ls", 50.000623, 25e-6, 18}, {"da", 0, 0.58e-6, 50},
                                 {"theta", -0.1, 0.41, 0},     {"als", 11.5e-6, 1.2e-6, 0},
                                 {"dt", 0, 0.029, 2}};

std::vector<ModuleReference> gaugeReference() {
    const ModuleReference d = combined(0.000215, {{5.8e-6, 24}, {3.9e-6, 5}, {6.7e-6, 8}});
    const double ls = 50.000623;
    const ModuleReference l = combined(ls + 0.000215, {{d.u, d.nu},
                                                       {25e-6, 18},
                                                       {ls * 0.1 * 0.58e-6, 50},
                                                       {ls * 11.5e-6 * 0.029, 2}});
    return {d, l};
}

// A Pt100 at 150 degC (Callendar-Van Dusen below the square term) from the
// system input (u 0.05, a sample of 31), a half bridge, a 16-bit converter
// and the scaling back to degrees.
constexpr double kCvdA = 3.9083e-3, kCvdB = -5.775e-7;
constexpr double kBridgeVs = 2.5, kBridgeRr = 100.0, kCounts = 65536.0, kSlope = 0.004;
const double kLsb = 2.5 / 65536.0 / std::sqrt(12.0);

std::vector<ModuleReference> pt100Reference() {
    const double t = 150.0;
    const double r = 100.0 * (1 + kCvdA * t + kCvdB * t * t);
    const ModuleReference m1 =
        combined(r, {{100.0 * (kCvdA + 2 * kCvdB * t) * 0.05, 30.0}, {r / 100.0 * 0.02, 50.0}});
    const double s = r + kBridgeRr;
    const ModuleReference m2 = combined(kBridgeVs * (r / s - 0.5),
                                        {{(r / s - 0.5) * 0.001, 20.0},
                                         {-kBridgeVs * r / (s * s) * 0.01, 40.0},
                                         {kBridgeVs * kBridgeRr / (s * s) * m1.u, m1.nu}});
    const double g = kCounts / 2.5;
    const ModuleReference m3 = combined(m2.value * g, {{g * kLsb, 0.0}, {g * m2.u, m2.nu}});
    const ModuleReference m4 = combined(m3.value * kSlope - 100.0,
                                        {{m3.value * 2e-6, 8.0}, {0.01, 0.0}, {kSlope * m3.u, m3.nu}});
    return {m1, m2, m3, m4};
}

// Five modules, rows 1 and 2 of modules 2 and 4 correlated with r = 0.5,
// module 3 in mV with its uncertainty in V (factor 0.001): the next module
// takes its input in mV.
std::vector<ModuleReference> fiveModuleReference() {
    const ModuleReference m1 = combined(1.0, {{0.5 * 0.004, 12}, {2.0 * 0.001, 30}});
    const double g1 = 2.0 * 0.003, g2 = 1.5 * 0.002;
    const ModuleReference m2 =
        combined(3.0, {{3.0 * m1.u, m1.nu}, {g1, 10}, {g2, 20}}, 2 * 0.5 * g1 * g2);
    ModuleReference m3 = combined(3000.0, {{1000.0 * m2.u, m2.nu}, {0.5, 8}});
    const double m3mV = m3.u;
    m3.u *= 0.001;
    const double h1 = 3000.0 * 1e-5, h2 = 0.002;
    const ModuleReference m4 =
        combined(6.1, {{0.002 * m3mV, m3.nu}, {h1, 15}, {h2, 25}}, 2 * 0.5 * h1 * h2);
    const ModuleReference m5 = combined(3.05, {{0.5 * m4.u, m4.nu}, {-6.1 / 4.0 * 0.001, 40}});
    return {m1, m2, m3, m4, m5};
}

// Y = x + p1 p2 in three modules, p1 = 1.01 + 0.001 m (u 0.001) and
// p2 = 1.02 + 0.001 m (u 0.002), each row's coefficient its own equation
// (= p2 for p1, = p1 for p2): module m adds p1 p2 to the one before.
std::vector<ModuleReference> coefficientEquationReference() {
    std::vector<ModuleReference> out;
    double value = 0.0, u = 0.0;
    for (int m = 1; m <= 3; ++m) {
        const double p1 = 1.01 + 0.001 * m, p2 = 1.02 + 0.001 * m;
        value += p1 * p2;
        u = std::sqrt(u * u + std::pow(p2 * 0.001, 2) + std::pow(p1 * 0.002, 2));
        out.push_back({value, u, 0.0});
    }
    return out;
}

// A line of a module's figures as the view that shows it computed them, and
// the u its box shows.
QString moduleFigures(const char* view, int m, const Analysis& analysis, const QString& shownU) {
    const std::size_t k = std::size_t(m);
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(QLatin1String(view))
        .arg(m)
        .arg(analysis.system.SystemModuleTable.ModuleOutputValue[k], 0, 'g', 17)
        .arg(analysis.system.SystemModuleTable.ModuleOutputUncertainty[k], 0, 'g', 17)
        .arg(analysis.system[k].ModuleOutputDegFreedom, 0, 'g', 17)
        .arg(shownU.trimmed());
}

// Every module of the chain brought up in the grid view by its number, then
// in the diagram view from its table of modules; `shown(view, m, page)` gives
// the lines of module m as that view's page shows it.
template <class Shown>
QStringList eachModuleShown(ToolbarForm& form, const Analysis& analysis, Shown shown) {
    QStringList out;
    form.selectTab(5);
    QCoreApplication::processEvents();
    auto* grid = qobject_cast<SystemModelForm*>(form.host->currentPage());
    if (!grid)
        return {QStringLiteral("no System Model")};
    auto* number = grid->findChild<QComboBox*>(QStringLiteral("cbo_ModuleNumber"));
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        number->setCurrentIndex(m - 1);
        QCoreApplication::processEvents();
        out << shown("grid", m, *grid);
    }
    form.selectTab(6);
    QCoreApplication::processEvents();
    auto* diagram = qobject_cast<SystemModelGUI*>(form.host->currentPage());
    if (!diagram)
        return out << QStringLiteral("no System GUI");
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        emit diagram->ss_modules->cellDoubleClicked(m - 1, 0);
        QCoreApplication::processEvents();
        out << shown("diagram", m, *diagram);
    }
    return out;
}

QStringList chainFigures(ToolbarForm& form, const Analysis& analysis) {
    return eachModuleShown(form, analysis, [&](const char* view, int m, auto& page) {
        return QStringList{moduleFigures(view, m, analysis, page.ErrorSigmaBox->text())};
    });
}

// A shown number without its grouping and its units.
double shownNumber(QString text) {
    text = text.trimmed().section(QLatin1Char(' '), 0, 0);
    return text.remove(QLatin1Char(',')).toDouble();
}

// The figures of both views against the reference, every module in each.
void expectChainFigures(const QStringList& lines, const std::vector<ModuleReference>& reference,
                        const char* when) {
    SCOPED_TRACE(when);
    int seen = 0;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        const int m = f[1].toInt();
        ASSERT_TRUE(m >= 1 && m <= int(reference.size())) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        const ModuleReference& ref = reference[std::size_t(m - 1)];
        EXPECT_NEAR(f[2].toDouble(), ref.value, 1e-9 * std::max(1.0, std::fabs(ref.value)));
        EXPECT_NEAR(f[3].toDouble(), ref.u, 1e-6 * ref.u);
        EXPECT_NEAR(f[4].toDouble(), ref.nu, 1e-4 * ref.nu);
        // Shown to its significant digits.
        EXPECT_NEAR(shownNumber(f[5]), ref.u, 2e-3 * ref.u);
        ++seen;
    }
    EXPECT_EQ(seen, 2 * int(reference.size()));
}

// Every figure of the chain to the last bit: each module's rows, its input
// and its output.
QStringList chainBits(const Analysis& analysis) {
    const auto bits = [](double v) { return QString::number(std::bit_cast<quint64>(v), 16); };
    QStringList out;
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        const std::size_t k = std::size_t(m);
        const ChainModule& slot = analysis.system[k];
        out << QStringLiteral("module %1 value %2 u %3 nu %4 input u %5 c %6 component %7")
                   .arg(m)
                   .arg(bits(analysis.system.SystemModuleTable.ModuleOutputValue[k]),
                        bits(analysis.system.SystemModuleTable.ModuleOutputUncertainty[k]),
                        bits(slot.ModuleOutputDegFreedom), bits(slot.ModuleInputUncertainty),
                        bits(slot.ModuleInputCoefficient), bits(slot.ModuleInputComponent));
        for (int r = 1; r <= kModuleInputRow; ++r) {
            const ParameterRow& row = analysis.system[m].row(r);
            if (row.ModuleParameterName.isEmpty())
                continue;
            out << QStringLiteral("module %1 row %2 %3 u %4 limits %5 c %6 nominal %7")
                       .arg(m)
                       .arg(r)
                       .arg(row.ModuleParameterName, bits(row.ModuleParameterStdUncertainty),
                            bits(row.ModuleParameterLimits), bits(row.ModuleParameterCoefficient),
                            bits(row.ModuleParameterNominal));
        }
    }
    out << QStringLiteral("system %1 %2").arg(bits(analysis.system.SystemOutputValue), bits(analysis.system.SystemUncertainty));
    return out;
}

// The parameter grid and the module's u of every module as each view shows them.
QStringList chainCells(ToolbarForm& form, const Analysis& analysis) {
    return eachModuleShown(form, analysis, [](const char* view, int m, auto& page) {
        const QString at = QStringLiteral("%1 %2 ").arg(QLatin1String(view)).arg(m);
        return shownTexts(page.ss_data, at) << at + page.ErrorSigmaBox->text();
    });
}

// Update in the diagram view, then in the grid view, on a chain shown in
// both: a line for each, "same" or the first figure or cell that changed.
QStringList updateFindings(ToolbarForm& form, const Analysis& analysis) {
    QStringList out;
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    chainFigures(form, analysis);
    QStringList before = chainBits(analysis) + chainCells(form, analysis);
    for (int view : {6, 5}) {
        const QString name = view == 6 ? QStringLiteral("diagram") : QStringLiteral("grid");
        form.selectTab(view);
        QCoreApplication::processEvents();
        auto* shown = dynamic_cast<SystemModelView*>(form.host->currentPage());
        if (!shown)
            return out << QStringLiteral("update|%1|no view").arg(name);
        shown->cmdUpdate->click();
        QCoreApplication::processEvents();
        const QStringList after = chainBits(analysis) + chainCells(form, analysis);
        QString finding = QStringLiteral("same");
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
            const QString was = before.value(i), now = after.value(i);
            if (was != now) {
                finding = QStringLiteral("was ") + was + QStringLiteral(" now ") + now;
                break;
            }
        }
        out << QStringLiteral("update|%1|%2").arg(name, finding);
        before = after;
    }
    return out;
}

// How a chain case enters its chain into the program just started.
enum class ChainEntry { Tables, GridView, DiagramView };

struct ChainCase {
    const char* name;
    ChainEntry entry;
    std::vector<ModuleReference> (*reference)();
};

class ReopenedChainTest : public ReopenedAnalysisTest,
                          public ::testing::WithParamInterface<ChainCase> {
protected:
    void rowOf(int m, int r, const char* name, double nominal, double u, double nu = 0.0) {
        ParameterRow& row = analysis.system[m].row(r);
        row.ModuleParameterName = row.ModuleParameterLabel = QString::fromLatin1(name);
        row.ModuleParameterNominal = nominal;
        row.ModuleParameterStdUncertainty = u;
        row.ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.0000000");
        row.ModuleParameterDegFreedom = nu;
        ChainModule& k = analysis.system[std::size_t(m)];
        k.ModuleRowCount = qint16(std::max<int>(k.ModuleRowCount, r));
    }
    void moduleOf(int m, const char* equation, const char* input, const char* units = "",
                  const char* uncertaintyUnits = nullptr) {
        ChainModule& k = analysis.system[std::size_t(m)];
        analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] =
            QStringLiteral("Module %1").arg(m);
        k.ModuleEquationRtf = QString::fromLatin1(equation);
        k.ModuleOutputUnits = QString::fromLatin1(units);
        k.ModuleUncertaintyUnits = QString::fromLatin1(uncertaintyUnits ? uncertaintyUnits : units);
        analysis.system[m].row(kModuleInputRow).ModuleParameterName = QString::fromLatin1(input);
        analysis.system.ModuleCount = qint16(std::max<int>(analysis.system.ModuleCount, m));
        analysis.system.ModuleEditAllowed = 1;
    }
    void enterTables(const char* name) {
        const QString chain = QString::fromLatin1(name);
        if (chain == QLatin1String("Pt100FourModules")) {
            systemInputOfThePt100();
            moduleOf(1, "R = R0*(1 + 3.9083E-3*t - 5.775E-7*t^2)", "t", "ohm");
            rowOf(1, 1, "R0", 100.0, 0.02, 50.0);
            moduleOf(2, "V = Vs*(R/(R + Rr) - 0.5)", "R", "V");
            rowOf(2, 1, "Vs", kBridgeVs, 0.001, 20.0);
            rowOf(2, 2, "Rr", kBridgeRr, 0.01, 40.0);
            moduleOf(3, "N = (V + eQ)*65536/2.5", "V", "counts");
            rowOf(3, 1, "eQ", 0.0, kLsb);
            moduleOf(4, "T = N*k + T0", "N", "degC");
            rowOf(4, 1, "k", kSlope, 2e-6, 8.0);
            rowOf(4, 2, "T0", -100.0, 0.01);
        } else if (chain == QLatin1String("FiveModulesCorrelated")) {
            moduleOf(1, "E = k1*s", "x", "V");
            rowOf(1, 1, "k1", 2.0, 0.004, 12);
            rowOf(1, 2, "s", 0.5, 0.001, 30);
            moduleOf(2, "G = E*g1*g2", "E", "V");
            rowOf(2, 1, "g1", 1.5, 0.003, 10);
            rowOf(2, 2, "g2", 2.0, 0.002, 20);
            moduleOf(3, "M = G*1000 + z", "G", "mV", "V");
            rowOf(3, 1, "z", 0.0, 0.5, 8);
            analysis.system[3].ModuleFactor = 0.001;
            moduleOf(4, "P = M*h1 + h2", "M", "V");
            rowOf(4, 1, "h1", 0.002, 1e-5, 15);
            rowOf(4, 2, "h2", 0.1, 0.002, 25);
            moduleOf(5, "T = P/q", "P", "V");
            rowOf(5, 1, "q", 2.0, 0.001, 40);
            // The tables reach row 2's column, as the correlation window sizes them.
            analysis.system.ModulePairSampleMax =
                std::max<qint16>(analysis.system.ModulePairSampleMax, 2);
            CopyCorrelationArrays(analysis);
            for (int m : {2, 4})
                analysis.system.ModuleCorrelations.at(m, 1, 2) = 0.5;
        } else {
            for (int m = 1; m <= 3; ++m) {
                moduleOf(m, "Y = x + p1 * p2", "x");
                rowOf(m, 1, "p1", 1.01 + 0.001 * m, 0.001);
                rowOf(m, 2, "p2", 1.02 + 0.001 * m, 0.002);
                analysis.system[m].row(1).ModuleCoefficientEquationRtf = QStringLiteral("= p2");
                analysis.system[m].row(2).ModuleCoefficientEquationRtf = QStringLiteral("= p1");
            }
        }
    }
    // A chain typed into a view as the analyst enters it: names and u in the
    // parameter grid, the input's name, the equation last; each row's nominal
    // value and degrees of freedom as its worksheet hands them; Add Module
    // before each module after the first.
    struct TypedModule {
        std::vector<GaugeRow> rows;
        const char* equation;
        const char* input;
    };
    void enterThroughAView(ToolbarForm& form, bool diagram, const std::vector<TypedModule>& chain) {
        ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
        form.selectTab(diagram ? 6 : 5);
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<SystemModelView*>(form.host->currentPage());
        ASSERT_NE(view, nullptr);
        const int nameColumn = diagram ? 1 : 2;
        int m = 0;
        for (const TypedModule& module : chain) {
            if (++m > 1) {
                if (diagram)
                    static_cast<SystemModelGUI*>(view)->mnu_EditModule_Click(0);
                else
                    static_cast<SystemModelForm*>(view)->cmdEditModule_Click(2);
                QCoreApplication::processEvents();
                ASSERT_EQ(analysis.system.ModuleCount, m);
            }
            int r = 0;
            for (const GaugeRow& g : module.rows) {
                ++r;
                const auto type = [&](int column, const QString& text) {
                    view->ss_data->SetActiveCell(column, r);
                    view->ss_data->setCellText(r, column, text);
                    emit view->ss_data->cellEdited(r, column);
                };
                type(nameColumn, QString::fromLatin1(g.name));
                analysis.system[m].row(r).ModuleParameterNominal = g.nominal;
                analysis.system[m].row(r).ModuleParameterDegFreedom = g.nu;
                type(nameColumn + 1, QString::number(g.u, 'g', 12));
            }
            auto* inputBox = view->findChild<QLineEdit*>(
                diagram ? QStringLiteral("txt_InputVariableName") : QStringLiteral("txt_InputVariable"));
            ASSERT_NE(inputBox, nullptr);
            typeInto(inputBox, QString::fromLatin1(module.input));
            view->txt_ModuleEquation->setFocus();
            view->txt_ModuleEquation->setPlainText(QString::fromLatin1(module.equation));
            leaveField(view->txt_ModuleEquation);
            QCoreApplication::processEvents();
        }
    }
    void enterThroughAView(ToolbarForm& form, const ChainCase& c) {
        const bool diagram = c.entry == ChainEntry::DiagramView;
        if (QByteArray(c.name).startsWith("Pt100")) {
            systemInputOfThePt100();
            enterThroughAView(
                form, diagram,
                {{{{"R0", 100.0, 0.02, 50}}, "R = R0*(1 + 3.9083E-3*t - 5.775E-7*t^2)", "t"},
                 {{{"Vs", kBridgeVs, 0.001, 20}, {"Rr", kBridgeRr, 0.01, 40}},
                  "V = Vs*(R/(R + Rr) - 0.5)", "R"},
                 {{{"eQ", 0.0, kLsb, 0}}, "N = (V + eQ)*65536/2.5", "V"},
                 {{{"k", kSlope, 2e-6, 8}, {"T0", -100.0, 0.01, 0}}, "T = N*k + T0", "N"}});
        } else {
            enterThroughAView(form, diagram,
                              {{{std::begin(kGaugeDifference), std::end(kGaugeDifference)},
                                "d = dbar + e1 + e2", "s"},
                               {{std::begin(kGaugeLength), std::end(kGaugeLength)},
                                "l = ls + x - ls * (da * theta + als * dt)", "x"}});
        }
    }
    void systemInputOfThePt100() {
        analysis.records.SUParameter.NominalValue = 150.0;
        analysis.system.SystemModuleTable.ModuleOutputValue[0] = 150.0;
        analysis.system[1].ModuleInputUncertainty = 0.05;
        analysis.records.SUParameter.BiasDataMode = true;
        analysis.records.SUParameter.SampleSize = 31.0;
    }
};

// The fresh process of the chain cases: the program started on the file,
// nothing run before the read, each module shown in both views.
TEST_F(ReopenedAnalysisTest, ShowsTheChainItIsGiven) {
    const QString path = qEnvironmentVariable(kFileVariable);
    const QString to = qEnvironmentVariable(kChainVariable);
    if (path.isEmpty() || to.isEmpty())
        GTEST_SKIP() << "the fresh process of the chain cases";
    ToolbarForm* form = start(QLatin1Char('"') + path + QLatin1Char('"'));
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(session.ErrorFlag);
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    const QStringList figures =
        chainFigures(*form, analysis) + updateFindings(*form, analysis);
    QFile f(to);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QTextStream(&f) << figures.join(QLatin1Char('\n'));
}

// Each chain entered into a new analysis, saved with the main screen's Save
// As and opened in a fresh process: every module in both views shows the
// closed form's value, u and degrees of freedom, with no Update and no edit.
TEST_P(ReopenedChainTest, ShowsTheClosedFormsFiguresInBothViews) {
    const ChainCase& c = GetParam();
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    if (c.entry == ChainEntry::Tables)
        enterTables(c.name);
    else
        enterThroughAView(*form, c);
    if (HasFatalFailure())
        return;
    const std::vector<ModuleReference> reference = c.reference();
    expectChainFigures(chainFigures(*form, analysis), reference, "as entered");
    form->selectTab(2);
    QCoreApplication::processEvents();
    auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    const QString path = scratch(QString::fromLatin1(c.name) + QStringLiteral(".vlm"));
    ui_->fileAnswers = {path};
    main->menuItem(QStringLiteral("mnu_File_Action"), 4)->trigger();
    ASSERT_TRUE(QFile::exists(path));
    QStringList reopened = shownInAFreshProcess(path, "ShowsTheChainItIsGiven", kChainVariable);
    reopened.removeAll(QString());
    // Update then changes nothing: the read computed what Update computes.
    const QStringList updates =
        reopened.filter(QRegularExpression(QStringLiteral("^update\\|")));
    for (const QString& u : updates)
        reopened.removeAll(u);
    expectChainFigures(reopened, reference, "reopened in a fresh process");
    EXPECT_EQ(updates.join(QLatin1Char('\n')).toStdString(),
              "update|diagram|same\nupdate|grid|same");
}

// A chain that is current, Updated in either view, keeps every figure to the
// last bit and every cell as it was: Update computes what the show computed.
TEST_P(ReopenedChainTest, UpdateOnACurrentChainChangesNothing) {
    const ChainCase& c = GetParam();
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    if (c.entry == ChainEntry::Tables)
        enterTables(c.name);
    else
        enterThroughAView(*form, c);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(updateFindings(*form, analysis).join(QLatin1Char('\n')).toStdString(),
              "update|diagram|same\nupdate|grid|same");
}

// The end gauge's closed form gives the GUM's figures: 50.000838 mm, u 31.7 nm
// and 16.6 effective degrees of freedom.
TEST(ReopenedChainReferenceTest, TheEndGaugeIsTheGumsExample) {
    const std::vector<ModuleReference> gauge = gaugeReference();
    EXPECT_NEAR(gauge[1].value, 50.000838, 1e-9);
    EXPECT_NEAR(gauge[1].u, 31.705e-6, 0.001e-6);
    EXPECT_NEAR(gauge[1].nu, 16.645, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChain, ReopenedChainTest,
    ::testing::Values(ChainCase{"EndGaugeFromTheGridView", ChainEntry::GridView, gaugeReference},
                      ChainCase{"EndGaugeFromTheDiagramView", ChainEntry::DiagramView, gaugeReference},
                      ChainCase{"Pt100FourModules", ChainEntry::Tables, pt100Reference},
                      ChainCase{"Pt100FromTheGridView", ChainEntry::GridView, pt100Reference},
                      ChainCase{"Pt100FromTheDiagramView", ChainEntry::DiagramView, pt100Reference},
                      ChainCase{"FiveModulesCorrelated", ChainEntry::Tables, fiveModuleReference},
                      ChainCase{"CoefficientEquations", ChainEntry::Tables,
                                coefficientEquationReference}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

}  // namespace
