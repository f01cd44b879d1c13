// An analysis saved and opened again in a fresh process shows on every screen
// the figures it showed before the save, with no Update and no edit: the main
// table and its totals, the results and growth panels, every module of the
// System Model and the system's results. The fresh process is this test
// executable run again: it starts the program on the saved file, as a user
// opens a file from the desktop, and writes what its screens show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>

#include "app/ToolbarForm.h"
#include "core/ModuleTables.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/Fixtures.h"
#include "support/StartedProgram.h"
#include "system/ui/SystemModelForm.h"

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

// The main screen's figures, then every module of the System Model chosen
// by its number, as the user looks at them; the main screen in front again.
// The procedure steps' marks are the session's progress, not the analysis'.
QStringList shownFigures(ToolbarForm& form, const Analysis& analysis) {
    QStringList out;
    form.selectTab(2);
    QCoreApplication::processEvents();
    auto* main = qobject_cast<Velmoran*>(form.host->currentPage());
    if (!main)
        return {QStringLiteral("no main screen")};
    out << shownTexts(main->table().grid(), QStringLiteral("main/"))
        << shownTexts(&main->information(), QStringLiteral("main/"))
        << shownTexts(&main->growth(), QStringLiteral("main/"));
    form.selectTab(5);
    QCoreApplication::processEvents();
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
    form.selectTab(2);
    QCoreApplication::processEvents();
    return out;
}

// The lines of shown that differ from expected, at most a few.
QString differences(const QStringList& shown, const QStringList& expected) {
    QStringList d;
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()) && d.size() < 8; ++i) {
        const QString s = i < shown.size() ? shown[i] : QStringLiteral("<none>");
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<none>");
        if (s != e)
            d << s + QStringLiteral("  instead of  ") + e;
    }
    return d.join(QLatin1Char('\n'));
}

class ReopenedAnalysisTest : public StartedProgramTest {
protected:
    // The program closed, as at its end, and its groups made afresh.
    void closeProgram(ToolbarForm* form) {
        delete form;
        releaseSingleInstance();
        SharedResources::unload();
        LinkWindow::unload();
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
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
    void expectShownAgainAfterTheSave(ToolbarForm* form, const QString& savedAs) {
        const QStringList before = shownFigures(*form, analysis);
        ASSERT_GT(before.size(), 50);
        auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
        ASSERT_NE(main, nullptr);
        ui_->fileAnswers = {savedAs};
        main->menuItem(QStringLiteral("mnu_File_Action"), 4)->trigger();
        ASSERT_TRUE(QFile::exists(savedAs));
        const QStringList afterSave = shownFigures(*form, analysis);
        EXPECT_EQ(afterSave, before) << "after the save:\n"
                                     << differences(afterSave, before).toStdString();
        const QStringList reopened = shownInAFreshProcess(savedAs);
        EXPECT_EQ(reopened, before) << "reopened:\n" << differences(reopened, before).toStdString();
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
    QTextStream(&f) << shownFigures(*form, analysis).join(QLatin1Char('\n'));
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

// Every analysis file of the fixtures, opened as the program starts on it.
TEST_F(ReopenedAnalysisTest, EveryFixtureShowsItsFiguresAgain) {
    const QStringList files =
        QDir(fixturePath("")).entryList({QStringLiteral("*.vlm")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 6);
    int reopened = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        ToolbarForm* form = start(QLatin1Char('"') + fixturePath("/") + name + QLatin1Char('"'));
        ASSERT_NE(form, nullptr);
        // A file that is no analysis leaves a new one; nothing of it to save.
        if (!session.ErrorFlag && session.AnalysisFileName == name) {
            expectShownAgainAfterTheSave(form, scratch(QStringLiteral("reopened-") + name));
            ++reopened;
        }
        closeProgram(form);
        ui_->answers.clear();
        ui_->fileAnswers.clear();
    }
    EXPECT_GE(reopened, 6);
}

}  // namespace
