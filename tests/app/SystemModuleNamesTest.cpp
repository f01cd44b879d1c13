// A module's name belongs to the module it was typed for, whichever of the
// System Model's two views shows it and wherever the focus was left: the
// GUM's end gauge in two module files, opened one after the other in the
// grid view, then updated from the diagram view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <memory>

#include "app/ToolbarForm.h"
#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ModalWindowDriver.h"
#include "support/StartedProgram.h"
#include "system/ModuleFile.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"

namespace {

// The gauge's two module files are written from a separate ProcessState, so the analysis the
// started program works on learns of them only by opening them.
class SystemModuleNamesTest : public StartedProgramTest {
protected:
    // The comparator's difference and the gauge's length as module files of
    // an analysis of their own.
    void writeGaugeModules(const QString& comparator, const QString& length) {
        // One object serves as analysis, session and settings together, which is why ResetAnalysis
        // is handed it three times.
        auto other = std::make_unique<ProcessState>();
        Analysis& a = *other;
        ResetAnalysis(a, *other, *other);
        // Fills module m, counted from 1. Label and name of a row are the same text, and the
        // uncertainty grows with the row, so row 3 gets 3e-6.
        const auto module = [&](int m, const char* name, const char* equation,
                                std::initializer_list<const char*> rows, const char* input) {
            a.system.SystemModuleTable.ModuleName[std::size_t(m)] = QString::fromLatin1(name);
            a.system[std::size_t(m)].ModuleEquationRtf = QString::fromLatin1(equation);
            int r = 0;
            for (const char* row : rows) {
                ++r;
                a.system[m].row(r).ModuleParameterName = a.system[m].row(r).ModuleParameterLabel =
                    QString::fromLatin1(row);
                a.system[m].row(r).ModuleParameterStdUncertainty = 1e-6 * r;
                a.system[m].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("0.0000000");
            }
            // The row count is kept in two places that have to agree: 3 for Comparator, 5 for
            // Length. The input's name set below is not part of it.
            a.system[std::size_t(m)].ModuleRowCount = qint16(r);
            a.system.ModuleLastRow[m] = qint16(r);
            a.system[m].row(kModuleInputRow).ModuleParameterName = QString::fromLatin1(input);
        };
        a.system.ModuleCount = 2;
        module(1, "Comparator", "d = dbar + e1 + e2", {"dbar", "e1", "e2"}, "s");
        // The x of the equation is the module's input, so it is passed apart and does not stand
        // among the five parameter rows.
        module(2, "Length", "l = ls + x - ls * (da * theta + als * dt)",
               {"ls", "da", "theta", "als", "dt"}, "x");
        ASSERT_TRUE(WriteModuleFile(a, *other, comparator, 1));
        ASSERT_TRUE(WriteModuleFile(a, *other, length, 2));
    }
};

TEST_F(SystemModuleNamesTest, TheDiagramViewsUpdateAfterModuleFilesOpenedInTheGridViewRenamesNothing) {
    // Closes the modal windows that come up on the way, which would otherwise wait for a user.
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    const QString comparator = scratch(QStringLiteral("h1-m1.mdl"));
    const QString length = scratch(QStringLiteral("h1-m2.mdl"));
    writeGaugeModules(comparator, length);
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    form->selectTab(5);
    QCoreApplication::processEvents();
    auto* grid = qobject_cast<SystemModelForm*>(form->host->currentPage());
    ASSERT_NE(grid, nullptr);
    // Assigning replaces the queue, so answers left from an earlier step cannot reach the
    // questions of this one.
    ui_->answers.assign(4, MsgAnswer::No);
    ui_->fileAnswers = {comparator};
    grid->mnu_File_Module_Click(2);
    QCoreApplication::processEvents();
    // After this click the analysis counts two modules though only one file has been opened. The
    // next file can then go into module 2 and leave Comparator in module 1.
    grid->cmdEditModule_Click(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    ui_->answers.assign(4, MsgAnswer::No);
    ui_->fileAnswers = {length};
    grid->mnu_File_Module_Click(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(analysis.system.SystemModuleTable.ModuleName[1], QStringLiteral("Comparator"));
    ASSERT_EQ(analysis.system.SystemModuleTable.ModuleName[2], QStringLiteral("Length"));
    // The name box keeps the focus with the module's name, as the open left it.
    auto* name = grid->findChild<QComboBox*>(QStringLiteral("cbo_ModuleName"));
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->currentText(), QStringLiteral("Length"));
    // Qt gives keyboard focus only within the active window, so without this line the name box
    // would not really hold it.
    QApplication::setActiveWindow(grid->window());
    name->setFocus();
    QCoreApplication::processEvents();

    // The switch takes the focus from a box that still reads "Length", while the diagram view goes
    // on to work with the first module.
    form->selectTab(6);
    QCoreApplication::processEvents();
    auto* diagram = qobject_cast<SystemModelGUI*>(form->host->currentPage());
    ASSERT_NE(diagram, nullptr);
    // The signal counts cells from 0, cellText below from 1, so both mean the first row.
    emit diagram->ss_modules->cellDoubleClicked(0, 0);
    QCoreApplication::processEvents();
    diagram->cmdUpdate->click();
    QCoreApplication::processEvents();
    // Compared as std::string so that a failure prints the names as readable text.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1].toStdString(), "Comparator");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2].toStdString(), "Length");
    EXPECT_EQ(diagram->ss_modules->cellText(1, 1).toStdString(), "Comparator");

    // Now the other way round: the grid view updates after the diagram view did. The page is asked
    // for again because the earlier pointer need not be the one in front after two switches.
    form->selectTab(5);
    QCoreApplication::processEvents();
    grid = qobject_cast<SystemModelForm*>(form->host->currentPage());
    ASSERT_NE(grid, nullptr);
    grid->cmdUpdate->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1].toStdString(), "Comparator");
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2].toStdString(), "Length");
}

}  // namespace
