// The module panel's commands run through both System Model views, the grid
// view and the diagram view: each case runs once through each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QHeaderView>
#include <QTimer>
#include <QMenu>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "core/ModuleTables.h"
#include "core/TemplateIdentification.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/NamedRowsModule.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "ui/CoefficientMessage.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// Closes any warning that comes up, but leaves the error-source worksheet to
// the test that drives it: both poll for the window in front, and whichever
// looks first would otherwise take it.
void closeAllButTheWorksheet(QWidget* w) {
    if (!qobject_cast<UserSpreadSheet*>(w))
        w->close();
}

enum class View { Grid, Diagram };

// Module m: Y = <equation> with the rows given (name, u), coefficient 1,
// 95 %, and the input x.
void setModule(Analysis& analysis, int m, const char* name, const char* equation,
               std::initializer_list<std::pair<const char*, double>> rows) {
    analysis.system.SystemModuleTable.ModuleName[std::size_t(m)] = QString::fromLatin1(name);
    analysis.system[std::size_t(m)].ModuleCoefficient = 1.0;
    analysis.system[std::size_t(m)].ModuleOutputUnits = QStringLiteral("V");
    analysis.system[std::size_t(m)].ModuleUncertaintyUnits = QStringLiteral("V");
    analysis.system[std::size_t(m)].ModuleEquationRtf = QString::fromLatin1(equation);
    analysis.system[m].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    analysis.system[m].row(kModuleInputRow).ModuleParameterNominal = 1.0;
    int r = 0;
    for (const auto& [n, u] : rows) {
        ++r;
        analysis.system[m].row(r).ModuleParameterName = QString::fromLatin1(n);
        analysis.system[m].row(r).ModuleParameterLabel = QString::fromLatin1(n);
        analysis.system[m].row(r).ModuleParameterNominal = 1.0;
        analysis.system[m].row(r).ModuleParameterStdUncertainty = u;
        analysis.system[m].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.system[m].row(r).ModuleParameterCoefficient = 1.0;
        analysis.system[m].row(r).ModuleParameterCoefficientFormat = QStringLiteral("##0.0");
        analysis.system[m].row(r).ModuleParameterConfidence = 95.0;
        analysis.system[m].row(r).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    }
    analysis.system[std::size_t(m)].ModuleRowCount = qint16(r);
}

class ModulePanelViewsTest : public ShellTest,
                             protected WindowGroupsUnderTest,
                             public ::testing::WithParamInterface<View> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        settings.HomeFolder = scratch(QStringLiteral("home"));
        QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
    }
    void TearDown() override {
        form_.reset();
        gui_.reset();
        ShellTest::TearDown();
    }
    bool grid() const { return GetParam() == View::Grid; }
    // Closes the partial-derivative warnings window, keeping its rows.
    std::function<void(QWidget*)> recordWarningsInto(std::vector<QString>& warnings) {
        return [this, &warnings](QWidget* w) {
            for (int r = 0; r <= kModuleInputRow; ++r)
                if (!session.CoefficientMessages.at(r, 3).isEmpty())
                    warnings.push_back(session.CoefficientMessages.at(r, 3));
            w->close();
        };
    }
    QWidget* open() {
        QWidget* w = nullptr;
        if (grid()) {
            form_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules),
                                                      groups_, servicesOver(groups_));
            w = form_.get();
        } else {
            gui_ = std::make_unique<SystemModelGUI>(*mainScreenByName(Screen::SystemGUI), groups_,
                                                    servicesOver(groups_));
            w = gui_.get();
        }
        w->resize(1280, 760);
        w->show();
        activate(w);
        QCoreApplication::processEvents();
        return w;
    }
    QWidget* window() const {
        return grid() ? static_cast<QWidget*>(form_.get()) : static_cast<QWidget*>(gui_.get());
    }
    SpreadGrid* rows() const { return grid() ? form_->ss_data : gui_->ss_data; }
    int nameColumn() const { return grid() ? 2 : 1; }
    int uColumn() const { return nameColumn() + 1; }
    QLabel* moduleU() const { return grid() ? form_->ErrorSigmaBox : gui_->ErrorSigmaBox; }
    void showModule(int m) {
        if (grid()) {
            form_->SelectModuleNumber(m);
        } else {
            gui_->findChild<QLineEdit*>("txt_ModuleNumber")->setText(QString::number(m));
            gui_->SelectModuleByNumber();
        }
        QCoreApplication::processEvents();
    }
    void type(int row, int column, const QString& text) {
        rows()->SetActiveCell(column, row);
        rows()->setCellText(row, column, text);
        emit rows()->cellEdited(row, column);
    }
    void selectRow(int r) {
        activate(window());
        rows()->setFocus();
        rows()->SetActiveCell(nameColumn(), r);
        QCoreApplication::processEvents();
    }
    void worksheet(int index) {
        if (grid())
            form_->mnu_Worksheets_Action_Click(index);
        else
            gui_->mnu_Tools_Click(index);
    }
    void recalc(int index) {
        if (grid())
            form_->mnu_Autocalc_Action_Click(index);
        else
            gui_->mnu_Autocalc_Click(index);
    }
    void update() { (grid() ? form_->cmdUpdate : gui_->cmdUpdate)->click(); }
    // Edit > Insert Row (true) or Delete Row on the selected rows.
    void editRows(bool insert) {
        if (grid())
            form_->mnu_EditTopic_Click(insert ? 6 : 7);
        else
            insert ? gui_->findChild<ParameterGridPanel*>()->EditInsertRows()
                   : gui_->findChild<ParameterGridPanel*>()->EditDeleteRows();
    }
    // The module buttons: Insert Module before the module shown, Delete it,
    // Add Module after the last.
    void insertModule() { grid() ? form_->cmdEditModule_Click(0) : gui_->mnu_EditModule_Click(1); }
    void deleteModule() { grid() ? form_->cmdEditModule_Click(1) : gui_->mnu_EditModule_Click(2); }
    void addModule() { grid() ? form_->cmdEditModule_Click(2) : gui_->mnu_EditModule_Click(0); }
    // File > Module: Open Module File (true) or Save Module As.
    void moduleFile(bool openIt) {
        if (grid())
            form_->mnu_File_Module_Click(openIt ? 2 : 4);
        else
            gui_->mnu_FileModule_Click(openIt ? 1 : 3);
        QCoreApplication::processEvents();
    }
    // File > New (1) or Open (2) Analysis.
    void analysisFile(int index) {
        if (grid())
            form_->mnu_FileTopic_Click(index);
        else
            gui_->mnu_FileOption_Click(index - 1);
        QCoreApplication::processEvents();
    }
    // The status bar's two panels.
    QString status() const {
        if (grid()) {
            auto* one = form_->findChild<QLabel*>(QStringLiteral("sb_Panel1"));
            auto* two = form_->findChild<QLabel*>(QStringLiteral("sb_Panel2"));
            return (one ? one->text() : QString()) + QLatin1Char('|') + (two ? two->text() : QString());
        }
        return gui_->findChild<QLabel*>("pnl_ParamName")->text() + QLatin1Char('|') + gui_->findChild<QLabel*>("pnl_SSRow")->text();
    }
    void addParameters() { (grid() ? form_->pnl_AddParameters : gui_->pnl_AddParameters)->click(); }
    RichTextBox* coefficientBox() const {
        return grid() ? form_->CoefficientEquationBox : gui_->CoefficientEquationBox;
    }
    QComboBox* parameterPicker() const { return grid() ? form_->cbo_ParamName : gui_->cbo_ParamName; }
    RichTextBox* outputBox() const {
        return grid() ? form_->txt_ModuleEquation : gui_->txt_ModuleEquation;
    }
    auto moduleTables() {
        return std::make_tuple(
            eachRow(analysis.system, &ParameterRow::ModuleParameterName),
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(analysis.system, &ParameterRow::ModuleParameterLimits),
            eachRow(analysis.system, &ParameterRow::ModuleParameterConfidence),
            eachRow(analysis.system, &ParameterRow::ModuleParameterCoefficient),
            eachRow(analysis.system, &ParameterRow::ModuleParameterFromWorksheet),
            analysis.system.SystemModuleTable.ModuleOutputUncertainty,
            analysis.system.SystemModuleTable.ModuleOutputValue);
    }
    std::unique_ptr<SystemModelForm> form_;
    std::unique_ptr<SystemModelGUI> gui_;
};

// A chain of three modules with their own parameter names:
// Y1 = a + 2 b + x, Y2 = 3 p + x, Y3 = q + x, every nominal 1.
void threeModuleChain(Analysis& analysis) {
    analysis.system.ModuleCount = 3;
    setModule(analysis, 1, "Sensor", "Y = a + 2 * b + x", {{"a", 0.1}, {"b", 0.2}});
    setModule(analysis, 2, "Transmitter", "Y = 3 * p + x", {{"p", 0.3}});
    setModule(analysis, 3, "Digitiser", "Y = q + x", {{"q", 0.4}});
}

TEST_P(ModulePanelViewsTest, UpdateWithModuleOneShownKeepsEveryModulesRowsAndChainsTheResults) {
    threeModuleChain(analysis);
    open();
    showModule(1);
    update();
    // Each module keeps its own names; the chain follows in closed form:
    // u1^2 = 0.1^2 + (2 0.2)^2, u2^2 = (3 0.3)^2 + u1^2, u3^2 = 0.4^2 + u2^2.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "a");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "p");
    EXPECT_TRUE(analysis.system[2].row(2).ModuleParameterName.isEmpty());
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "q");
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterCoefficient, 2.0, 1e-6);
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    const double u1 = std::sqrt(0.01 + 0.16);
    const double u2 = std::sqrt(0.81 + u1 * u1);
    const double u3 = std::sqrt(0.16 + u2 * u2);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], u1, 1e-6);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], u2, 1e-6);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[3], u3, 1e-6);
    // Outputs at the nominal point, module 1's input the subject's 0:
    // 1 + 2 + 0, 3 + 3, 1 + 6.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[1], 3.0, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[2], 6.0, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[3], 7.0, 1e-9);
    // Module 1 is shown again, with its own rows.
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(rows()->cellText(1, nameColumn()), "a");
    EXPECT_NEAR(ControlNumber(moduleU()->text()), u1, 1e-3);

    // A second Update from module 3 changes nothing more.
    showModule(3);
    const auto after = moduleTables();
    update();
    EXPECT_TRUE(moduleTables() == after);
    EXPECT_EQ(rows()->cellText(1, nameColumn()), "q");
}

TEST_P(ModulePanelViewsTest, AnEditOfOneModuleReachesTheLaterModulesAndTheSystemResults) {
    threeModuleChain(analysis);
    analysis.system.ModuleEditAllowed = 0;
    open();
    showModule(1);
    update();
    const auto total = [&] {
        return grid() ? Named<SystemModelResultsPanel>(*form_, QStringLiteral("SystemResultsPanel"))
                            ->totalUncertainty()
                      : gui_->findChild<SystemTablesPanel*>()->systemTotalUncertainty();
    };
    const auto shownTotal = [&] {
        return ControlNumber(grid() ? form_->ss_results->cellText(3, 1)
                                    : gui_->ss_results->cellText(4, 2));
    };
    // u(a) 0.1 -> 0.5 in module 1: u1^2 = 0.5^2 + (2 0.2)^2, and the chain
    // as in Update: u2^2 = (3 0.3)^2 + u1^2, u3^2 = 0.4^2 + u2^2.
    type(1, uColumn(), QStringLiteral("0.5"));
    double u1 = std::sqrt(0.25 + 0.16);
    double u2 = std::sqrt(0.81 + u1 * u1);
    double u3 = std::sqrt(0.16 + u2 * u2);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], u1, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], u2, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[3], u3, 1e-9);
    // Not a series system: every module's output is included.
    EXPECT_NEAR(total(), std::sqrt(u1 * u1 + u2 * u2 + u3 * u3), 1e-9);
    EXPECT_NEAR(shownTotal(), std::sqrt(u1 * u1 + u2 * u2 + u3 * u3), 1e-3);

    // Row b deleted: u1 = 0.5 alone, and the chain again.
    selectRow(2);
    editRows(false);
    ASSERT_TRUE(analysis.system[1].row(2).ModuleParameterName.isEmpty());
    u1 = 0.5;
    u2 = std::sqrt(0.81 + u1 * u1);
    u3 = std::sqrt(0.16 + u2 * u2);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[3], u3, 1e-9);
    EXPECT_NEAR(total(), std::sqrt(u1 * u1 + u2 * u2 + u3 * u3), 1e-9);
    // Module 2 was only handed its input: its own rows and coefficient stay.
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "p");
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
}

TEST_P(ModulePanelViewsTest, ARefusedRowEntryGivesItsReasonAndLeavesTheRowAsItWas) {
    threeModuleChain(analysis);
    analysis.system[1].row(1).ModuleParameterStdUncertainty = 0.0004;
    analysis.system[1].row(1).ModuleParameterStdUncertaintyFormat = QStringLiteral("0.0000");
    analysis.system[1].row(1).ModuleParameterUncertaintyEntered = -1;
    analysis.system[1].row(1).ModuleParameterFromWorksheet = -1;
    open();
    showModule(1);
    const QString shownU = rows()->cellText(1, uColumn());
    const QString shownConfidence = rows()->cellText(1, uColumn() + 1);
    ASSERT_EQ(ControlNumber(shownU), 0.0004);
    const auto before = moduleTables();
    struct Case {
        int column;  // past the u column
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {0, "abc", TypedNumberRefusal("abc")},
        {0, "0.0004x", TypedNumberRefusal("0.0004x")},
        {0, "1e309", kRowValueOutOfRangeText},
        {0, "-0.0005", kSigmaRefusalText},
        {1, "150", kConfidenceRefusalText},
        {1, "ninety", TypedNumberRefusal("ninety")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui_->prompts.clear();
        type(1, uColumn() + c.column, QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        ASSERT_EQ(ui_->messageTexts().size(), 1u);
        EXPECT_EQ(ui_->messageTexts().front(), c.message);
        // The previous texts are back, the tables and the row's marks kept.
        EXPECT_EQ(rows()->cellText(1, uColumn()), shownU);
        EXPECT_EQ(rows()->cellText(1, uColumn() + 1), shownConfidence);
        EXPECT_TRUE(moduleTables() == before);
        EXPECT_EQ(analysis.system[1].row(1).ModuleParameterUncertaintyEntered, -1);
    }
}

TEST_P(ModulePanelViewsTest, RecalcSelectedAndAllTakeTheShownModulesEquation) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    analysis.system[2].row(1).ModuleParameterCoefficient = 0.0;
    selectRow(1);
    recalc(0);
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    // Recalc All: the module input's coefficient too, d(3 p + x)/dx = 1.
    analysis.system[2].row(1).ModuleParameterCoefficient = 0.0;
    analysis.system[2].ModuleInputCoefficient = 0.0;
    recalc(1);
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 3.0, 1e-6);
    EXPECT_NEAR(analysis.system[2].ModuleInputCoefficient, 1.0, 1e-6);
    // Module 1 keeps its rows and its own equation's coefficient, d/db = 2.
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "a");
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterCoefficient, 2.0, 1e-9);
}

TEST_P(ModulePanelViewsTest, TheErrorSourceWorksheetOpensOnATypedUAndOkKeepsIt) {
    SetUpNamedRowsModule(analysis);
    // The confidence typed before the u.
    for (const char* confidence : {"95", ""}) {
        SCOPED_TRACE(confidence);
        open();
        type(1, uColumn() + 1, QString::fromLatin1(confidence));
        type(1, uColumn(), QStringLiteral("0.01"));
        ASSERT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.01, 1e-15);
        selectRow(1);
        double shown = -1.0;
        whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
            shown = ControlNumber(w->UncertaintyBox->text());
            w->mnu_Exit_Click(0);
        });
        worksheet(0);
        // It showed the row's u and kept it.
        EXPECT_NEAR(shown, 0.01, 1e-9);
        EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.01, 1e-9);
        // Its limits at the confidence typed, normal (infinite degrees of
        // freedom); with none typed, an OK with nothing entered sets none.
        const double p = analysis.system[1].row(1).ModuleParameterConfidence;
        if (*confidence) {
            ASSERT_GT(p, 0.0);
            const double k = boost::math::quantile(boost::math::normal(), 0.5 + p / 200.0);
            EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, k * 0.01, 1e-6);
        } else {
            EXPECT_EQ(p, 0.0);
        }
        EXPECT_NEAR(ControlNumber(rows()->cellText(1, uColumn())), 0.01, 1e-9);
        // Y = a + c + x: the module's u is sqrt(0.01^2 + 0.4^2).
        EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1],
                    std::hypot(0.01, 0.4), 1e-9);
        EXPECT_NEAR(ControlNumber(moduleU()->text()), std::hypot(0.01, 0.4), 1e-3);
        form_.reset();
        gui_.reset();
    }
}

// The grid view's Edit button on a row: the worksheet chosen from its menu
// opens on that row, wherever the focus was before.
TEST_P(ModulePanelViewsTest, TheRowsEditButtonOpensTheChosenWorksheetOnItsRow) {
    if (!grid())
        GTEST_SKIP() << "the diagram view's rows have no Edit button";
    SetUpNamedRowsModule(analysis);
    open();
    rows()->SetActiveCell(nameColumn(), 1);
    outputBox()->setFocus();
    QCoreApplication::processEvents();
    auto* poll = new QTimer(form_.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != QLatin1String("Worksheets"))
            return;
        poll->stop();
        // The regression worksheet has no command: offered disabled.
        EXPECT_FALSE(
            menu->findChild<QAction*>(QStringLiteral("mnu_WorksheetsOptions(4)"))->isEnabled());
        menu->findChild<QAction*>(QStringLiteral("mnu_WorksheetsOptions(0)"))->trigger();
        menu->close();
    });
    poll->start();
    QString opened;
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        opened = analysis.system[1].row(session.CurrentModuleRow).ModuleParameterName;
        w->mnu_Exit_Click(0);
    });
    ui_->prompts.clear();
    emit rows()->verticalHeader()->sectionClicked(2);  // row 3, "c"
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_EQ(opened, "c");
}

TEST_P(ModulePanelViewsTest, ACancelledRowWorksheetChangesNothing) {
    SetUpNamedRowsModule(analysis);
    open();
    type(1, uColumn(), QStringLiteral("0.01"));
    const auto before = moduleTables();
    selectRow(1);
    // An entry changed, then Cancel, and No to keeping it.
    ui_->answers.push_back(MsgAnswer::No);
    whenModalOpens<UserSpreadSheet>([](UserSpreadSheet* w) {
        typeInto(child<QLineEdit>(*w, "FixedBox"), QStringLiteral("0.5"));
        w->mnu_Exit_Click(1);
    });
    worksheet(0);
    EXPECT_TRUE(moduleTables() == before);
    selectRow(1);
    whenModalOpens<DataAcquisitionWorksheet>([](DataAcquisitionWorksheet* w) { w->cmd_Cancel(); });
    worksheet(1);
    EXPECT_TRUE(moduleTables() == before);
    selectRow(1);
    whenModalOpens<DataReductionWorksheet>([](DataReductionWorksheet* w) { w->close(); });
    worksheet(2);
    EXPECT_TRUE(moduleTables() == before);
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, uColumn())), 0.01, 1e-9);
    EXPECT_FALSE(session.ErrorFlag);
}

TEST_P(ModulePanelViewsTest, TheSamplingAndComputationTotalsBecomeTheRow) {
    SetUpNamedRowsModule(analysis);
    open();
    selectRow(3);
    // The total the worksheet computed and showed.
    double total = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* w) {
        total = analysis.sampling[1].SamplingTotalUncertainty;
        w->cmd_OK();
    });
    analysis.sampling[1].SignalSamplingUncertainty = 0.05;
    analysis.sampling[1].rows.at(1).SamplingRowUncertainty = 0.05;
    worksheet(1);
    const double u = analysis.system[1].row(3).ModuleParameterStdUncertainty;
    EXPECT_GT(u, 0.0);
    EXPECT_EQ(u, total);
    // The slot keeps the total its row took.
    EXPECT_EQ(u, analysis.sampling[1].SamplingTotalUncertainty);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::hypot(0.3, u),
                1e-9);

    // The computation worksheet's OK hands its total to the row it was
    // opened on, whatever CurrentModuleRow says when it closes.
    // Its rows: 0.15 and 0.2 with coefficient 1, root sum of squares 0.25.
    for (int r = 1; r <= 2; ++r) {
        analysis.notes.ComputationDescription.at(1, r) = QStringLiteral("Row %1").arg(r);
        analysis.computation.ComputationCoefficient.at(1, r) = 1.0;
        analysis.computation.ComputationUncertainty.at(1, r) = r == 1 ? 0.15 : 0.2;
    }
    analysis.computation.ComputationRowCount[1] = 2;
    selectRow(1);
    whenModalOpens<DataReductionWorksheet>([this](DataReductionWorksheet* w) {
        session.CurrentModuleRow = 7;
        w->mnu_Exit_Click(1);
    });
    worksheet(2);
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25, 1e-12);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterFromWorksheet, -1);
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, 1.959963984540054 * 0.25, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::hypot(0.25, u),
                1e-9);
    EXPECT_TRUE(analysis.system[1].row(7).ModuleParameterName.isEmpty());
}

TEST_P(ModulePanelViewsTest, TheSystemInputsResultRecomputesTheModuleOnly) {
    SetUpNamedRowsModule(analysis);
    open();
    analysis.system[1].row(1).ModuleParameterLimitsEntered = -1;
    ModuleRowResult r;
    r.source = ModuleRowResult::Source::SystemInput;
    r.module = 1;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[1] = 0.0;
    selectRow(3);
    session.CurrentModuleRow = 3;
    if (grid())
        form_->receiveModuleRow(r);
    else
        gui_->receiveModuleRow(r);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-9);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterLimitsEntered, -1);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterFromWorksheet, 0);
    // It concerns no row: the row selected stays current.
    EXPECT_EQ(session.CurrentModuleRow, 3);
}

TEST_P(ModulePanelViewsTest, RowsInsertedAndDeletedMoveWithEverythingTheyHold) {
    SetUpNamedRowsModule(analysis);
    open();
    // Row 2 is empty: deleting it asks nothing and moves "c" up.
    selectRow(2);
    editRows(false);
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "c");
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterStdUncertainty, 0.4, 1e-15);
    EXPECT_TRUE(analysis.system[1].row(3).ModuleParameterName.isEmpty());
    EXPECT_EQ(rows()->cellText(2, nameColumn()), "c");
    selectRow(2);
    editRows(true);
    EXPECT_TRUE(analysis.system[1].row(2).ModuleParameterName.isEmpty());
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "c");
    EXPECT_EQ(rows()->cellText(3, nameColumn()), "c");
    // Y = a + c + x: sqrt(0.3^2 + 0.4^2) throughout.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.5, 1e-9);
}

TEST_P(ModulePanelViewsTest, ANameStillBeingTypedMovesWithItsRowOnInsert) {
    SetUpNamedRowsModule(analysis);
    open();
    // Row 1's name "a" is typed over with "q" and the cell left open.
    selectRow(1);
    rows()->editItem(rows()->item(0, nameColumn() - 1));
    ASSERT_NE(rows()->activeLineEditor(), nullptr);
    rows()->activeLineEditor()->setText(QStringLiteral("q"));
    editRows(true);
    rows()->endEdit();
    QCoreApplication::processEvents();
    EXPECT_TRUE(analysis.system[1].row(1).ModuleParameterName.isEmpty());
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "q");
    EXPECT_EQ(analysis.system[1].row(4).ModuleParameterName, "c");
    EXPECT_TRUE(rows()->cellText(1, nameColumn()).isEmpty());
    EXPECT_EQ(rows()->cellText(2, nameColumn()), "q");
}

TEST_P(ModulePanelViewsTest, AnEditedOutputEquationRecalculatesTheShownModule) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    outputBox()->setFocus();
    outputBox()->setPlainText(QStringLiteral("Y = 5 * p + x"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(outputBox(), &out);
    QCoreApplication::processEvents();
    EXPECT_EQ(StoredEquationText(analysis.system[2].ModuleEquationRtf).trimmed(), "Y = 5 * p + x");
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 5.0, 1e-6);
    // Module 1's equation and rows are its own still.
    EXPECT_EQ(StoredEquationText(analysis.system[1].ModuleEquationRtf).trimmed(),
              "Y = a + 2 * b + x");
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterName, "a");
}

// The output box left with `equation`, as the user leaves it.
void leaveOutputBox(RichTextBox* box, const char* equation) {
    box->setFocus();
    box->setPlainText(QString::fromLatin1(equation));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    QCoreApplication::processEvents();
}

TEST_P(ModulePanelViewsTest, AnOutputEquationWithoutAValueLeavesNoStaleResult) {
    // The grid view's partial-derivative warnings window closes at once.
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    threeModuleChain(analysis);
    open();
    showModule(1);
    update();
    const double u1 = std::sqrt(0.01 + 0.16);

    // A syntax error: told with where, nothing stored, the results stay.
    ui_->prompts.clear();
    leaveOutputBox(outputBox(), "Y = a + * b + x");
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains("syntax error")) << ui_->messageTexts()[0].toStdString();
    EXPECT_TRUE(ui_->messageTexts()[0].contains("at character 9")) << ui_->messageTexts()[0].toStdString();
    EXPECT_EQ(StoredEquationText(analysis.system[1].ModuleEquationRtf).trimmed(),
              "Y = a + 2 * b + x");
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[1], 3.0, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], u1, 1e-9);
    EXPECT_NEAR(analysis.system[1].ModuleInputCoefficient, 1.0, 1e-6);

    // No value at the nominal point (b = 1): no coefficient from it, no
    // huge u; module 2 then has only its own row, 3 x 0.3.
    ui_->prompts.clear();
    leaveOutputBox(outputBox(), "Y = a / (b - 1) + x");
    bool told = false;
    for (const QString& t : ui_->messageTexts())
        told = told || (t.contains("no value at the nominal values") && t.contains("Division by zero"));
    EXPECT_TRUE(told);
    EXPECT_EQ(analysis.system[1].row(1).ModuleParameterCoefficient, 0.0);
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterCoefficient, 0.0);
    EXPECT_EQ(analysis.system[1].ModuleInputCoefficient, 0.0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.0);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 0.9, 1e-9);
    EXPECT_TRUE(rows()->cellText(1, uColumn() + 3).isEmpty());  // a's coefficient cell
}

// F1 opens the screen's page, and in a box beside a help button (a view of
// the diagram screen, its canvas) the page that button opens.
TEST_P(ModulePanelViewsTest, F1OpensTheScreensPageOrItsHelpButtons) {
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "Y = a + x", {{"a", 0.1}});
    QWidget* w = open();
    showModule(1);
    struct Case {
        const char* box;
        int view;  // the diagram screen's view to show first; -1 none
        int page;
    };
    const std::vector<Case> cases =
        grid() ? std::vector<Case>{{"SystemNameBox", -1, 91},     {"cbo_ModuleNumber", -1, 603},
                                   {"MeasAreaBox", -1, 604},      {"OutputUnitsBox", -1, 605},
                                   {"OffsetUnitsBox", -1, 606},   {"txt_InputVariable", -1, 607},
                                   {"txt_ModuleEquation", -1, 579}, {"ss_modules", -1, 286},
                                   {"ss_data", -1, 91}}
               : std::vector<Case>{{"txt_ModuleName", -1, 837},
                                   {"txt_ModuleEquation", 0, 861},
                                   {"CoefficientEquationBox", 1, 862},
                                   {"ss_data", 2, 863},
                                   {"MetaDraw", -1, 838}};
    auto* views = w->findChild<QTabWidget*>("tab_Views");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        if (c.view >= 0) {
            ASSERT_NE(views, nullptr);
            views->setCurrentIndex(c.view);
        }
        auto* box = w->findChild<QWidget*>(c.box);
        ASSERT_NE(box, nullptr);
        activate(w);
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(pageOfF1(QApplication::focusWidget(), *ui_), c.page);
    }
}

// Rows a and b of 1E308, whose sum exceeds the range of a number. A command
// that first commits the edited output equation tells what it meets once:
// the commit recomputed the module and told it, and the command's own run
// tells nothing again. No message guesses at a mis-named parameter.
TEST_P(ModulePanelViewsTest, ACommandAfterAnEditedEquationTellsEachMessageOnce) {
    std::vector<QString> warnings;  // the partial-derivative warnings window's rows
    ModalWindowDriver<QWidget> window(recordWarningsInto(warnings));
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "Y = a - b", {{"a", 0.1}, {"b", 0.2}});
    analysis.system[1].row(1).ModuleParameterNominal = 1e308;
    analysis.system[1].row(2).ModuleParameterNominal = 1e308;
    open();
    showModule(1);
    update();
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Recalc All", [&] { recalc(1); }},
        {"Recalc Selected", [&] { recalc(0); }},
        {"Update", [&] { update(); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        leaveOutputBox(outputBox(), "Y = a - b");
        selectRow(1);
        ui_->prompts.clear();
        warnings.clear();
        // Typed, not left: the command commits it.
        outputBox()->setFocus();
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(outputBox(), &in);
        outputBox()->setPlainText(QStringLiteral("Y = a + b"));
        command.run();
        QCoreApplication::processEvents();
        std::vector<QString> told = ui_->messageTexts();
        told.insert(told.end(), warnings.begin(), warnings.end());
        const auto count = [&told](const char* part) {
            return std::count_if(told.begin(), told.end(),
                                 [part](const QString& t) { return t.contains(part); });
        };
        EXPECT_EQ(count("Overflow: the result exceeds the range of a number"), 1);
        EXPECT_EQ(count("mis-named"), 0);
        EXPECT_EQ(StoredEquationText(analysis.system[1].ModuleEquationRtf).trimmed(), "Y = a + b");
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[1], 0.0);
    }
}

// The comparator of the GUM's end gauge (H.1): the system input, its module
// input, does not enter d = dbar + e1 + e2. The analyst is told once for an
// equation: when it is committed, not at every Update or worksheet OK.
TEST_P(ModulePanelViewsTest, AnInputOutsideTheEquationIsToldOnceForEachEquation) {
    // Everything the analyst is shown: message boxes and the coefficient
    // warnings window, by its rows.
    QStringList windows;
    ModalWindowDriver<MessageForm> warnings([&](MessageForm* w) {
        for (int r = 1; r <= kModuleInputRow; ++r)
            if (const QString t = session.CoefficientMessages.at(r, 3); !t.isEmpty())
                windows << QStringLiteral("row %1: %2").arg(r).arg(t);
        w->close();
    });
    const auto told = [&] {
        QCoreApplication::processEvents();
        QStringList all = windows;
        for (const QString& t : ui_->messageTexts())
            all << t;
        windows.clear();
        ui_->prompts.clear();
        return all.join(QStringLiteral(" | ")).toStdString();
    };
    open();
    const std::pair<const char*, double> rowsTyped[] = {
        {"dbar", 5.8e-6}, {"e1", 3.9e-6}, {"e2", 6.7e-6}};
    int r = 0;
    for (const auto& [name, u] : rowsTyped) {
        ++r;
        type(r, nameColumn(), QString::fromLatin1(name));
        type(r, uColumn(), QString::number(u, 'g', 12));
    }
    QLineEdit* inputBox = grid() ? Named<QLineEdit>(*form_, QStringLiteral("txt_InputVariable"))
                                 : gui_->findChild<QLineEdit*>("txt_InputVariableName");
    typeInto(inputBox, QStringLiteral("s"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(inputBox, &out);
    std::string shown = told();
    EXPECT_EQ(shown, "") << "before the equation";

    leaveOutputBox(outputBox(), "d = dbar + e1 + e2");
    shown = told();
    EXPECT_NE(shown.find("\"s\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("module 1"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" | "), std::string::npos) << shown;
    for (int i = 0; i < 2; ++i) {
        update();
        EXPECT_EQ(told(), "") << "Update " << i;
    }
    // A worksheet's OK recomputes the module: nothing more to tell.
    for (int k = 1; k <= 2; ++k) {
        analysis.notes.ComputationDescription.at(1, k) = QStringLiteral("Row %1").arg(k);
        analysis.computation.ComputationCoefficient.at(1, k) = 1.0;
        analysis.computation.ComputationUncertainty.at(1, k) = 3e-6;
    }
    analysis.computation.ComputationRowCount[1] = 2;
    selectRow(1);
    whenModalOpens<DataReductionWorksheet>(
        [](DataReductionWorksheet* w) { w->mnu_Exit_Click(1); });
    worksheet(2);
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, std::hypot(3e-6, 3e-6),
                1e-15);
    EXPECT_EQ(told(), "") << "worksheet OK";

    // Another equation without it: told again, once.
    leaveOutputBox(outputBox(), "d = dbar + e1 - e2");
    shown = told();
    EXPECT_NE(shown.find("\"s\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" | "), std::string::npos) << shown;
    update();
    EXPECT_EQ(told(), "") << "Update after the second equation";
    // With it, nothing to tell, and its coefficient is the derivative.
    leaveOutputBox(outputBox(), "d = dbar + e1 + e2 + s");
    EXPECT_EQ(told(), "") << "the input in the equation";
    EXPECT_NEAR(analysis.system[1].ModuleInputCoefficient, 1.0, 1e-6);
}

// The input variable's box passed through, or its name typed again, enters
// nothing: the module and the analysis's mark stay as they were.
TEST_P(ModulePanelViewsTest, TheInputVariableLeftAsShownEntersNothing) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    QLineEdit* inputBox = grid() ? Named<QLineEdit>(*form_, QStringLiteral("txt_InputVariable"))
                                 : gui_->findChild<QLineEdit*>("txt_InputVariableName");
    ASSERT_EQ(inputBox->text(), "x");
    const SystemChain before = analysis.system;
    session.AnalysisChanged = false;
    enterField(inputBox);
    leaveField(inputBox);
    typeInto(inputBox, QStringLiteral("x"));
    EXPECT_EQ(inputBox->text(), "x");
    EXPECT_TRUE(analysis.system == before);
    EXPECT_FALSE(session.AnalysisChanged);
    // Another name is taken.
    typeInto(inputBox, QStringLiteral("y"));
    EXPECT_EQ(analysis.system[2].row(kModuleInputRow).ModuleParameterName, "y");
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_P(ModulePanelViewsTest, ADeletedRowTheEquationStillUsesIsToldAndTheModuleRecomputed) {
    threeModuleChain(analysis);
    open();
    showModule(1);
    update();
    ui_->prompts.clear();
    selectRow(2);
    editRows(false);  // b, after the question
    ASSERT_TRUE(analysis.system[1].row(2).ModuleParameterName.isEmpty());
    bool told = false;
    for (const QString& t : ui_->messageTexts())
        told = told || t.contains("still uses b");
    EXPECT_TRUE(told);
    // Y = a + 2 b + x with b unknown (empty, 0) at a = 1, x = 0.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[1], 1.0, 1e-9);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], 0.1, 1e-9);
}

TEST_P(ModulePanelViewsTest, ModulesInsertedDeletedAndAddedKeepTheChainsOwnRows) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    insertModule();
    // A new empty module 2; the transmitter and the digitiser moved on.
    ASSERT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_TRUE(analysis.system[2].row(1).ModuleParameterName.isEmpty());
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[3], "Transmitter");
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "p");
    EXPECT_EQ(analysis.system[4].row(1).ModuleParameterName, "q");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");

    showModule(2);
    deleteModule();
    ASSERT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[2], "Transmitter");
    EXPECT_EQ(analysis.system[2].row(1).ModuleParameterName, "p");
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "q");

    addModule();
    ASSERT_EQ(analysis.system.ModuleCount, 4);
    EXPECT_TRUE(analysis.system[4].row(1).ModuleParameterName.isEmpty());
    EXPECT_EQ(analysis.system[3].row(1).ModuleParameterName, "q");
}

TEST_P(ModulePanelViewsTest, AddParametersPlacesTheEquationsNamesInTheEmptyRows) {
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "Y = a * k + offset + x", {{"a", 0.1}});
    open();
    showModule(1);
    addParameters();
    // a is there; k and offset fill rows 2 and 3, the input x none.
    EXPECT_EQ(rows()->cellText(1, nameColumn()), "a");
    EXPECT_EQ(rows()->cellText(2, nameColumn()), "k");
    EXPECT_EQ(rows()->cellText(3, nameColumn()), "offset");
    EXPECT_TRUE(rows()->cellText(4, nameColumn()).isEmpty());
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "k");
    EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "offset");
}

TEST_P(ModulePanelViewsTest, ACoefficientEquationGivesItsRowsCoefficient) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    update();
    selectRow(1);
    parameterPicker()->setCurrentIndex(0);  // p
    QCoreApplication::processEvents();
    coefficientBox()->setFocus();
    coefficientBox()->setPlainText(QStringLiteral("k = 7"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(coefficientBox(), &out);
    QCoreApplication::processEvents();
    EXPECT_NEAR(analysis.system[2].row(1).ModuleParameterCoefficient, 7.0, 1e-12);
    // Module 2: u2^2 = (7 0.3)^2 + u1^2, u1^2 = 0.1^2 + (2 0.2)^2.
    const double u1 = std::sqrt(0.01 + 0.16);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2],
                std::sqrt(4.41 + u1 * u1), 1e-9);
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, uColumn() + 3)), 7.0, 1e-9);
}

TEST_P(ModulePanelViewsTest, AnOpenedModuleIsComputedFromItsInput) {
    threeModuleChain(analysis);
    open();
    showModule(2);
    update();
    // A module file that holds an output and an input coefficient that do
    // not follow from its input.
    analysis.system[2].ModuleInputCoefficient = 0.0;
    analysis.system.SystemModuleTable.ModuleOutputValue[2] = 50.00084;
    const QString file = scratch(QStringLiteral("transmitter.mdl"));
    ui_->fileAnswers.push_back(file);
    moduleFile(false);
    ASSERT_TRUE(QFile::exists(file));

    ui_->fileAnswers.push_back(file);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    moduleFile(true);
    // Y = 3 p + x at p = 1 with module 1's output 3: 6, d/dx = 1.
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[2], 6.0, 1e-9);
    EXPECT_NEAR(analysis.system[2].ModuleInputCoefficient, 1.0, 1e-6);
    const double u1 = std::sqrt(0.01 + 0.16);
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2],
                std::sqrt(0.81 + u1 * u1), 1e-9);
}

TEST_P(ModulePanelViewsTest, EnterInTheParameterGridGoesToTheRowBelow) {
    threeModuleChain(analysis);
    open();
    showModule(1);
    activate(window());
    rows()->setFocus();
    const auto enter = [&](int row, int column, const char* text) {
        rows()->SetActiveCell(column, row);
        rows()->editItem(rows()->item(row - 1, column - 1));
        ASSERT_NE(rows()->activeLineEditor(), nullptr);
        rows()->activeLineEditor()->setText(QString::fromLatin1(text));
        endEditing(rows()->activeLineEditor(), EditEnd::Enter, rows()->viewport(), {}, nullptr);
        QCoreApplication::processEvents();
    };
    enter(1, uColumn(), "0.5");
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5, 1e-15);
    EXPECT_EQ(rows()->ActiveRow(), 2);
    EXPECT_EQ(rows()->ActiveCol(), uColumn());
    // Typed as a user types: the keys on the grid start the edit.
    rows()->SetActiveCell(uColumn(), 2);
    rows()->setFocus();
    for (const QChar ch : QStringLiteral("0.3")) {
        QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(ch.unicode()),
                        Qt::NoModifier, QString(ch));
        QWidget* target = QApplication::focusWidget();
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    QCoreApplication::processEvents();
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterStdUncertainty, 0.3, 1e-15);
    EXPECT_EQ(rows()->ActiveRow(), 3);
    // A column of names too.
    enter(2, nameColumn(), "c");
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "c");
    EXPECT_EQ(rows()->ActiveRow(), 3);
    EXPECT_EQ(rows()->ActiveCol(), nameColumn());
}

TEST_P(ModulePanelViewsTest, NewAndOpenedAnalysesGetTheirOwnTitleAndStatus) {
    threeModuleChain(analysis);
    const QString chain = scratch(QStringLiteral("chain.vlm"));
    session.AnalysisFileFolder = QFileInfo(chain).absolutePath();
    session.AnalysisFileName = QStringLiteral("chain.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, chain));
    open();
    showModule(2);
    if (!grid())
        gui_->ss_modules_CellClicked(1, 2);
    ASSERT_TRUE(window()->windowTitle().contains("chain.vlm"));
    ASSERT_TRUE(status().contains("Transmitter")) << status().toStdString();

    analysisFile(1);
    EXPECT_EQ(session.AnalysisFileName, kUntitled);
    EXPECT_FALSE(window()->windowTitle().contains("chain.vlm"));
    EXPECT_FALSE(status().contains("Transmitter")) << status().toStdString();
    EXPECT_FALSE(status().contains("2")) << status().toStdString();

    // Another analysis read: its name and its module 1.
    ResetAnalysis(analysis, session, settings);
    settings.HomeFolder = scratch(QStringLiteral("home"));
    setModule(analysis, 1, "Gauge", "Y = a + x", {{"a", 0.1}});
    analysis.system.ModuleCount = 1;
    const QString gauge = scratch(QStringLiteral("gauge.vlm"));
    session.AnalysisFileName = QStringLiteral("gauge.vlm");
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, gauge));
    session.AnalysisFileName = kUntitled;
    threeModuleChain(analysis);
    session.AnalysisFileName = QStringLiteral("chain.vlm");
    window()->close();
    open();
    showModule(3);
    ui_->fileAnswers.push_back(gauge);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    analysisFile(2);
    ASSERT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Gauge");
    EXPECT_TRUE(window()->windowTitle().contains("gauge.vlm")) << window()->windowTitle().toStdString();
    EXPECT_FALSE(window()->windowTitle().contains("chain.vlm"));
    EXPECT_TRUE(status().contains("Gauge")) << status().toStdString();
    EXPECT_FALSE(status().contains("Digitiser")) << status().toStdString();
}

TEST_P(ModulePanelViewsTest, TheStatusBarNamesTheModuleShownAfterDeleteAndInsert) {
    threeModuleChain(analysis);
    open();
    showModule(3);
    ASSERT_TRUE(status().contains("Digitiser")) << status().toStdString();

    // The last module deleted: the grid view shows the one before it; the
    // diagram view empties its panel until a block is chosen.
    ui_->answers = {MsgAnswer::Yes};
    deleteModule();
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    EXPECT_FALSE(status().contains("Digitiser")) << status().toStdString();
    if (grid()) {
        ASSERT_EQ(session.CurrentModule, 2);
        EXPECT_TRUE(status().contains("Transmitter")) << status().toStdString();
    } else {
        ASSERT_EQ(session.CurrentModule, 0);
        EXPECT_EQ(status(), "|");
    }

    // Inserted at 2: the new module 2, without a name, is shown; the
    // transmitter moved on to 3.
    showModule(2);
    ASSERT_TRUE(status().contains("Transmitter")) << status().toStdString();
    ui_->answers = {MsgAnswer::OK};
    insertModule();
    ASSERT_EQ(analysis.system.ModuleCount, 3);
    ASSERT_EQ(session.CurrentModule, 2);
    ASSERT_TRUE(analysis.system.SystemModuleTable.ModuleName[2].isEmpty());
    EXPECT_FALSE(status().contains("Transmitter")) << status().toStdString();
    EXPECT_TRUE(status().contains("2")) << status().toStdString();
}

TEST_P(ModulePanelViewsTest, TheMainWindowsTitleIsTheViewsAgainWhenTheSystemInputWorksheetCloses) {
    ScreenHost host(servicesOver(groups_));
    threeModuleChain(analysis);
    session.AnalysisFileName = QStringLiteral("chain.vlm");
    open();
    const QString own = host.windowTitle();
    ASSERT_TRUE(own.contains("chain.vlm")) << own.toStdString();
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        if (grid())
            form_->cmd_SUWorksheet_Click();
        else
            gui_->cmdSysInput_Click();
        auto* sheet = qobject_cast<ToleranceOffsetWorksheet*>(
            frontWorksheet(Screen::ToleranceOffsetWorksheet));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(host.windowTitle().contains("Subject Parameter Bias Uncertainty Worksheet"))
            << host.windowTitle().toStdString();
        if (ok)
            sheet->mnu_OK_Click();
        else
            sheet->mnu_Cancel_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(host.windowTitle(), own);
    }
}

// Every box of the module commands without a title of its own carries the
// program's title, the refusals of the chain as the questions.
TEST_P(ModulePanelViewsTest, TheModuleCommandsBoxesAllCarryTheProgramsTitle) {
    threeModuleChain(analysis);
    for (int m = 4; m <= kLastChainModule; ++m)
        setModule(analysis, m, "Stage", "Y = x", {});
    analysis.system.ModuleCount = kLastChainModule;
    open();
    showModule(5);
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::OK, MsgAnswer::OK, MsgAnswer::No};
    insertModule();
    deleteModule();
    addModule();
    std::vector<QString> texts;
    for (const RecordedPrompt& p : ui_->prompts) {
        texts.push_back(p.text);
        EXPECT_EQ(p.title, kProgramTitle) << p.text.toStdString();
    }
    const auto told = [&](const QString& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(told(QStringLiteral("System already has maximum number of allowable modules.")));
    EXPECT_TRUE(told(kModuleDeleteQuestion));
    EXPECT_TRUE(told(kModuleMaximumText));
    EXPECT_EQ(analysis.system.ModuleCount, kLastChainModule);
}

// The GUM's end gauge (example H.1) in mm, as two modules: the comparator's
// difference d, then the gauge's length l = ls + d - ls (da theta + als dt).
struct GaugeRow {
    const char* name;
    double nominal, u, dof;
};
const GaugeRow kDifference[] = {{"dbar", 0.000215, 5.8e-6, 24}, {"e1", 0, 3.9e-6, 5}, {"e2", 0, 6.7e-6, 8}};
const GaugeRow kLength[] = {{"ls", 50.000623, 25e-6, 18}, {"da", 0, 0.58e-6, 50},
                            {"theta", -0.1, 0.41, 0}, {"als", 11.5e-6, 1.2e-6, 0},
                            {"dt", 0, 0.029, 2}};

// u and nu of the length in closed form: first-order terms, the derivatives
// 1, 1, -ls theta, -ls da (0), -ls dt (0), -ls als, Welch-Satterthwaite.
std::pair<double, double> gaugeReference() {
    double u1sq = 0, d1 = 0;
    for (const GaugeRow& r : kDifference) {
        u1sq += r.u * r.u;
        d1 += std::pow(r.u, 4) / r.dof;
    }
    const double nu1 = u1sq * u1sq / d1;
    const double ls = kLength[0].nominal;
    const double c[] = {1.0, -ls * -0.1, 0.0, 0.0, -ls * 11.5e-6};
    double V = u1sq, d = u1sq * u1sq / nu1;
    for (int r = 0; r < 5; ++r) {
        const double q = c[r] * kLength[r].u;
        V += q * q;
        if (q != 0.0)
            d += std::pow(q, 4) / kLength[r].dof;
    }
    return {std::sqrt(V), V * V / d};
}

TEST_P(ModulePanelViewsTest, TheEndGaugeGivesTheGumsResultAfterUpdateSaveAndModuleFiles) {
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    const auto [uRef, nuRef] = gaugeReference();
    // The published figures: 31.7 nm and 16 (first order).
    ASSERT_NEAR(uRef, 31.705e-6, 0.001e-6);
    ASSERT_NEAR(nuRef, 16.645, 0.001);
    open();
    // What each row's error-source worksheet hands: its nominal value and
    // degrees of freedom; names, u and the equations are typed.
    const auto enterModule = [&](int m, const auto& gaugeRows, const char* equation,
                                 const char* input) {
        int r = 0;
        for (const GaugeRow& g : gaugeRows) {
            ++r;
            type(r, nameColumn(), QString::fromLatin1(g.name));
            analysis.system[m].row(r).ModuleParameterNominal = g.nominal;
            analysis.system[m].row(r).ModuleParameterDegFreedom = g.dof;
            type(r, uColumn(), QString::number(g.u, 'g', 12));
        }
        QLineEdit* inputBox = grid() ? Named<QLineEdit>(*form_, QStringLiteral("txt_InputVariable"))
                                     : gui_->findChild<QLineEdit*>("txt_InputVariableName");
        typeInto(inputBox, QString::fromLatin1(input));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(inputBox, &out);
        leaveOutputBox(outputBox(), equation);
    };
    enterModule(1, kDifference, "d = dbar + e1 + e2", "s");
    addModule();
    QCoreApplication::processEvents();
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    enterModule(2, kLength, "l = ls + x - ls * (da * theta + als * dt)", "x");
    const auto expectGauge = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[2], 50.000838, 1e-6);
        EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], uRef,
                    1e-6 * uRef);
        EXPECT_NEAR(analysis.system[2].ModuleOutputDegFreedom, nuRef, 1e-4 * nuRef);
    };
    for (int from : {1, 2, 1}) {
        showModule(from);
        update();
        expectGauge(from == 1 ? "Update from module 1" : "Update from module 2");
        EXPECT_EQ(analysis.system[2].row(3).ModuleParameterName, "theta");
        EXPECT_EQ(analysis.system[1].row(3).ModuleParameterName, "e2");
    }
    showModule(2);
    EXPECT_NEAR(ControlNumber(moduleU()->text()), uRef, 1e-3 * uRef);

    // Saved, another analysis, and read back.
    const QString file = scratch(QStringLiteral("gauge.vlm"));
    ui_->fileAnswers.push_back(file);
    analysisFile(4);
    ASSERT_TRUE(QFile::exists(file));
    ui_->answers = {MsgAnswer::No, MsgAnswer::No, MsgAnswer::No};
    analysisFile(1);
    ASSERT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty[2], 0.0);
    ui_->fileAnswers.push_back(file);
    analysisFile(2);
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    expectGauge("reopened");
    showModule(2);
    update();
    expectGauge("reopened and updated");

    // Both modules as module files, opened into a new analysis.
    const QString difference = scratch(QStringLiteral("difference.mdl"));
    const QString length = scratch(QStringLiteral("length.mdl"));
    showModule(1);
    ui_->fileAnswers.push_back(difference);
    moduleFile(false);
    showModule(2);
    ui_->fileAnswers.push_back(length);
    moduleFile(false);
    ASSERT_TRUE(QFile::exists(difference) && QFile::exists(length));
    ui_->answers = {MsgAnswer::No, MsgAnswer::No, MsgAnswer::No};
    analysisFile(1);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    ui_->fileAnswers.push_back(difference);
    moduleFile(true);
    addModule();
    QCoreApplication::processEvents();
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    ui_->fileAnswers.push_back(length);
    moduleFile(true);
    ASSERT_EQ(analysis.system.ModuleCount, 2);
    expectGauge("module files opened");
    showModule(1);
    update();
    expectGauge("module files opened and updated");
    // What the System Analysis Results show: the series system's total is
    // the length's, with its degrees of freedom and Student's t at 95 %.
    SpreadGrid* results = grid() ? form_->ss_results : gui_->ss_results;
    EXPECT_NEAR(ControlNumber(grid() ? results->cellText(3, 1) : results->cellText(4, 2)), uRef,
                1e-4 * uRef);
    if (grid()) {
        const boost::math::students_t t(nuRef);
        EXPECT_NEAR(ControlNumber(results->cellText(5, 1)), boost::math::quantile(t, 0.975), 5e-5);
        EXPECT_NEAR(ControlNumber(results->cellText(6, 1)), nuRef, 0.005);
    }
}

TEST_P(ModulePanelViewsTest, AnEquationNamingRowsNotYetEnteredStopsNoTypingAndTheNextNameIsTaken) {
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    open();
    type(1, nameColumn(), QStringLiteral("a"));
    type(1, uColumn(), QStringLiteral("0.1"));
    // The equation is written first, b before its row: nothing modal comes
    // up to take the keys typed next.
    ui_->prompts.clear();
    leaveOutputBox(outputBox(), "Y = a + b + x");
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui_->messageTexts().empty()) << ui_->messageTexts().front().toStdString();
    EXPECT_EQ(warnings.seen, 0);
    type(2, nameColumn(), QStringLiteral("b"));
    EXPECT_EQ(analysis.system[1].row(2).ModuleParameterName, "b");
    EXPECT_EQ(rows()->cellText(2, nameColumn()), "b");
    type(2, uColumn(), QStringLiteral("0.2"));
    // Its coefficient comes with the next recalculation: Y = a + b gives
    // u = sqrt(0.1^2 + 0.2^2).
    update();
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::hypot(0.1, 0.2),
                1e-9);
}

// The texts of a report previewed from the view: the system report (true)
// or the module report of the module shown.
QStringList previewedReport(SystemModelForm* form, SystemModelGUI* gui, bool system) {
    QString text;
    setPreviewHandler([&](const ReportDocument& d) { text = d.plainText(); });
    if (form)
        form->mnu_File_Report_Click(system ? 4 : 2);
    else
        gui->mnu_Print_Click(system ? 3 : 1);
    setPreviewHandler({});
    return text.split(QLatin1Char('\n'));
}

// The text after `label` on the report line that starts with it.
QString reportValue(const QStringList& lines, const QString& label) {
    for (const QString& line : lines)
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed();
    return QStringLiteral("(no line %1)").arg(label);
}

TEST_P(ModulePanelViewsTest, TheReportsCarryTheDigitsTheScreenShows) {
    // One module Y = a + b + 0.98 c + x: u = sqrt(12^2 + 5.0052^2 +
    // (0.98 0.019)^2), 13.002 to five digits; a and b with 10 and 8 degrees
    // of freedom.
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Gauge", "Y = a + b + 0.98 * c + x", {{"a", 12.0}, {"b", 5.0052}, {"c", 0.019}});
    analysis.system[1].row(1).ModuleParameterDegFreedom = 10.0;
    analysis.system[1].row(2).ModuleParameterDegFreedom = 8.0;
    open();
    showModule(1);
    update();
    const double u = std::sqrt(144.0 + 5.0052 * 5.0052 + std::pow(0.98 * 0.019, 2));
    const double dof = std::pow(u, 4) / (std::pow(12.0, 4) / 10.0 + std::pow(5.0052, 4) / 8.0);
    const double k = boost::math::quantile(boost::math::students_t(dof), 0.975);
    SpreadGrid* results = grid() ? form_->ss_results : gui_->ss_results;
    // Total, coverage factor, degrees of freedom and limits as the results grid shows them.
    const auto cell = [&](int gridRow, int guiRow, int guiColumn) {
        return (grid() ? results->cellText(gridRow, 1) : results->cellText(guiRow, guiColumn))
            .trimmed();
    };
    const QString total = cell(3, 4, 2), factor = cell(5, 2, 4), nu = cell(6, 3, 4),
                  limits = cell(7, 4, 4);
    ASSERT_EQ(total, "13.002 V");
    EXPECT_NEAR(ControlNumber(total), u, 5e-4);
    EXPECT_NEAR(ControlNumber(nu), dof, 5e-3);
    EXPECT_NEAR(ControlNumber(limits), k * u, 5e-3);
    // c's u in its three decimals, its component 0.01862 in its own.
    const QString component = rows()->cellText(3, uColumn() + 4);
    ASSERT_EQ(rows()->cellText(3, uColumn()), "0.019");
    ASSERT_EQ(component, "0.01862");

    const QStringList system = previewedReport(form_.get(), gui_.get(), true);
    EXPECT_EQ(reportValue(system, "System Output Uncertainty:"), total);
    EXPECT_EQ(reportValue(system, "Coverage Factor:"), factor);
    EXPECT_EQ(reportValue(system, "Degrees of Freedom:   "), nu);
    EXPECT_EQ(reportValue(system, "Tolerance Limits:"), limits);
    const QStringList module = previewedReport(form_.get(), gui_.get(), false);
    QStringList c;
    for (const QString& line : module)
        if (line.startsWith(QStringLiteral("c\t")))
            c = line.split(QLatin1Char('\t'));
    ASSERT_EQ(c.size(), 9);
    EXPECT_EQ(c[4], "0.019");
    EXPECT_EQ(c[8], component);
    // A single module: its degrees of freedom are the system's.
    EXPECT_EQ(reportValue(module, "Degrees of Freedom:"), nu);

    // A coverage factor typed: the reports' (and the file's) copy of the
    // limits follows at once, with the digits shown.
    const int kRow = grid() ? 5 : 2, kColumn = grid() ? 1 : 4;
    results->SetActiveCell(kColumn, kRow);
    results->setCellText(kRow, kColumn, QStringLiteral("2"));
    emit results->cellEdited(kRow, kColumn);
    EXPECT_NEAR(analysis.system.SystemUncertainty, 2.0 * u, 1e-9);
    EXPECT_EQ(
        formatNumber(analysis.system.SystemUncertainty, analysis.system.SystemUncertaintyFormat) +
            QStringLiteral(" V"),
        cell(7, 4, 4));
}

TEST_P(ModulePanelViewsTest, ARowWithACoverageFactorOfOneHasLimitsOfItsU) {
    SetUpNamedRowsModule(analysis);
    open();
    selectRow(1);
    // Limits 2.9 with k = 1 typed: the worksheet shows the confidence as 68.27.
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        w->tab_Controls->setCurrentIndex(1);
        typeInto(child<QLineEdit>(*w, "FixedBox"), QStringLiteral("2.9"));
        child<QComboBox>(*w, "cbo_Distribution")
            ->setCurrentIndex(child<QComboBox>(*w, "cbo_Distribution")->findText("Normal"));
        typeInto(child<QLineEdit>(*w, "txt_CoverageFactor"), QStringLiteral("1"));
        w->mnu_Exit_Click(0);
    });
    worksheet(0);
    ASSERT_EQ(rows()->cellText(1, uColumn() + 1), "68.27");
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 2.9, 1e-12);
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, 2.9, 1e-12);
    EXPECT_EQ(ControlNumber(rows()->cellText(1, uColumn() + 2)), 2.9);
    // Typed over in the grid, at the confidence the row holds.
    type(1, uColumn(), QStringLiteral("5.8"));
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterLimits, 5.8, 1e-12);
    EXPECT_EQ(ControlNumber(rows()->cellText(1, uColumn() + 2)), 5.8);
    type(1, uColumn() + 2, QStringLiteral("2.9"));
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterStdUncertainty, 2.9, 1e-12);
    EXPECT_EQ(ControlNumber(rows()->cellText(1, uColumn())), 2.9);
}

TEST_P(ModulePanelViewsTest, SmallLimitsShowTheirDigits) {
    SetUpNamedRowsModule(analysis);
    // Row 2 not yet in the equation: no coefficient, no component.
    SetNamedModuleRow(analysis, 2, "d", 0.0);
    analysis.system[1].row(2).ModuleParameterCoefficient = 0.0;
    open();
    type(2, uColumn(), QStringLiteral("0.0000128"));
    // 1.959964 x 0.0000128 = 0.0000250875, to two significant digits.
    const QString limits = rows()->cellText(2, uColumn() + 2);
    EXPECT_EQ(limits, "0.000025");
    EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterLimits, 1.959963984540054 * 0.0000128,
                1e-15);
    EXPECT_TRUE(rows()->cellText(2, uColumn() + 4).isEmpty());
}

TEST_P(ModulePanelViewsTest, ASavedAnalysisOpensAsItWasShown) {
    // A new analysis: the system input as the subject shows it.
    threeModuleChain(analysis);
    // A row the equation does not use: its coefficient stays 0.
    analysis.system[1].row(3).ModuleParameterName = analysis.system[1].row(3).ModuleParameterLabel =
        QStringLiteral("d");
    analysis.system[1].row(3).ModuleParameterStdUncertainty = 0.05;
    analysis.system[1].row(3).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.00");
    analysis.system[1].ModuleRowCount = 3;
    open();
    showModule(1);
    update();
    ASSERT_EQ(analysis.system[1].row(3).ModuleParameterCoefficient, 0.0);
    const auto shown = [&] {
        QStringList t;
        SpreadGrid* modules = grid() ? form_->ss_modules : gui_->ss_modules;
        SpreadGrid* results = grid() ? form_->ss_results : gui_->ss_results;
        for (SpreadGrid* g : {rows(), modules, results})
            for (int r = 1; r <= 7; ++r)
                for (int c = 1; c <= g->MaxCols(); ++c)
                    t << g->cellText(r, c);
        return t;
    };
    const QStringList before = shown();
    EXPECT_TRUE(rows()->cellText(3, uColumn() + 4).isEmpty());
    const QString path = scratch(QStringLiteral("chain.vlm"));
    form_.reset();
    gui_.reset();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    open();
    showModule(1);
    EXPECT_EQ(shown(), before);
}

// The chain as the views keep it: computed again from what was entered
// after every edit, never left to Update.

// Module 1 a Pt100 at the system input, 150 (u 0.05 from a sample of 31).
void setPt100(Analysis& analysis, Session& session) {
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "R = R0*(1 + 3.9083E-3*t - 5.775E-7*t^2)", {{"R0", 0.02}});
    analysis.system[1].row(1).ModuleParameterNominal = 100.0;
    analysis.system[1].row(1).ModuleParameterDegFreedom = 50.0;
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("t");
    analysis.records.SUParameter.NominalValue = 150.0;
    analysis.records.SUParameter.BiasDataMode = true;
    analysis.records.SUParameter.SampleSize = 31.0;
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.05;
}

TEST_P(ModulePanelViewsTest, TheSystemInputTakenTwiceKeepsItsCoefficientAndItsDegreesOfFreedom) {
    setPt100(analysis, session);
    open();
    const double ct = 100.0 * (3.9083e-3 - 2.0 * 5.775e-7 * 150.0);
    const double cr0 = 1.0 + 3.9083e-3 * 150.0 - 5.775e-7 * 150.0 * 150.0;
    const double qt = ct * 0.05, qr0 = cr0 * 0.02;
    const double nu = std::pow(qt * qt + qr0 * qr0, 2) / (std::pow(qt, 4) / 30 + std::pow(qr0, 4) / 50);
    // What the System Input worksheet's OK hands the view, twice, nothing changed.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        WriteSystemInput(analysis.records, analysis.system,
                         session.BiasStdUncertainty[ParameterSide::Subject]);
        ModuleRowResult r;
        r.source = ModuleRowResult::Source::SystemInput;
        r.module = 1;
        grid() ? form_->receiveModuleRow(r) : gui_->receiveModuleRow(r);
        EXPECT_NEAR(analysis.system[1].ModuleInputComponent, qt, 1e-8);
        EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1],
                    std::hypot(qt, qr0), 1e-8);
        EXPECT_NEAR(analysis.system[1].ModuleOutputDegFreedom, nu, 1e-3);
        EXPECT_NEAR(nu, 75.76, 0.005);
        // The diagram view's results show the input's own uncertainty; both
        // show the system's degrees of freedom (one module: its own).
        if (!grid())
            EXPECT_NEAR(ControlNumber(gui_->ss_results->cellText(2, 2)), 0.05, 1e-12)
                << gui_->ss_results->cellText(2, 2).toStdString();
        const QString dof = grid() ? form_->ss_results->cellText(6, 1)
                                   : gui_->ss_results->cellText(3, 4);
        EXPECT_EQ(dof.trimmed().toStdString(), "75.76");
    }
}

// The first click on Add Parameters adds the rows: the equation it commits
// on the way, whose coefficients cannot be had before the rows are there,
// shows nothing modal (which would take the click); the message waits in
// the status bar.
TEST_P(ModulePanelViewsTest, TheFirstClickOnAddParametersAddsTheRows) {
    ModalWindowDriver<QWidget> warnings([](QWidget* w) { w->close(); });
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Bridge", "", {});
    open();
    // Until G is a row the input's coefficient cannot be had; once it is,
    // it is G's 0, and nothing is left to tell. The second equation does
    // not use the input at all: its one-time notice waits for Update.
    const struct {
        const char* equation;
        const char* held;
    } cases[] = {{"V = G*(R - Rref)", nullptr},
                 {"V = G*Rref", "1 message: Recalc or Update shows it"}};
    for (int m = 1; m <= 2; ++m) {
        const auto& c = cases[m - 1];
        SCOPED_TRACE(c.equation);
        if (m == 2) {
            addModule();
            QCoreApplication::processEvents();
            ASSERT_EQ(analysis.system.ModuleCount, 2);
        }
        showModule(m);
        QLineEdit* inputBox = grid() ? Named<QLineEdit>(*form_, QStringLiteral("txt_InputVariable"))
                                     : gui_->findChild<QLineEdit*>("txt_InputVariableName");
        typeInto(inputBox, QStringLiteral("R"));
        ui_->prompts.clear();
        // Typed and not left: the click commits it.
        outputBox()->setFocus();
        outputBox()->setPlainText(QString::fromLatin1(c.equation));
        addParameters();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ui_->prompts.empty()) << ui_->messageTexts().front().toStdString();
        EXPECT_EQ(warnings.seen, 0);
        EXPECT_EQ(rows()->cellText(1, nameColumn()), "G");
        EXPECT_EQ(rows()->cellText(2, nameColumn()), "Rref");
        EXPECT_EQ(analysis.system[m].row(1).ModuleParameterName, "G");
        EXPECT_EQ(analysis.system[m].row(2).ModuleParameterName, "Rref");
        // The diagram view's narrow status panel shows the count, the whole
        // text as its tip; what it shows fits.
        QLabel* label = grid() ? Named<QLabel>(*form_, QStringLiteral("sb_HeldMessages"))
                               : gui_->findChild<QLabel*>("pnl_ParamName");
        const QString held = grid() ? label->text() : label->toolTip();
        if (c.held) {
            EXPECT_EQ(held, c.held);
            EXPECT_EQ(label->text(), grid() ? c.held : "1 message held");
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width());
        } else {
            EXPECT_FALSE(label->text().contains(QStringLiteral("message"))) << label->text().toStdString();
            EXPECT_TRUE(held.isEmpty()) << held.toStdString();
        }
        update();
        QCoreApplication::processEvents();
        const auto notices = std::count_if(
            ui_->prompts.begin(), ui_->prompts.end(),
            [](const auto& p) { return p.text.contains(QStringLiteral("does not occur")); });
        EXPECT_EQ(notices, c.held ? 1 : 0);
        EXPECT_EQ(warnings.seen, 0);
    }
}

TEST_P(ModulePanelViewsTest, AUTypedIntoARowAddedFromTheEquationCountsAtOnce) {
    analysis.system.ModuleCount = 1;
    // A 16-bit converter over 2.5 V: the bridge's voltage V is its input.
    setModule(analysis, 1, "Converter", "N = (V + eQ)*65536/2.5", {});
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("V");
    open();
    ui_->prompts.clear();
    addParameters();
    QCoreApplication::processEvents();
    // Nothing modal while the rows are added.
    EXPECT_TRUE(ui_->prompts.empty()) << ui_->messageTexts().front().toStdString();
    ASSERT_EQ(rows()->cellText(1, nameColumn()), "eQ");
    // One step as a uniform u.
    const double q = 2.5 / 65536 / std::sqrt(12.0);
    type(1, uColumn(), QString::number(q, 'g', 6));
    const double c = 65536 / 2.5;
    EXPECT_NEAR(analysis.system[1].row(1).ModuleParameterCoefficient, c, 1e-6);
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, uColumn() + 3)), c, 0.5);
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, uColumn() + 4)), 1 / std::sqrt(12.0), 1e-4);
    EXPECT_NEAR(ControlNumber(moduleU()->text()), 1 / std::sqrt(12.0), 1e-3);
}

// Rows as the end gauge's thermal ones: Y = a - 4 dt + c th + x with th at
// 0, so that dt has a negative coefficient and c none. dt and c come from the
// error-source worksheet's Type B entry, a and th are typed. Each has a Type
// B uncertainty, and the module is Type B.
TEST_P(ModulePanelViewsTest, EveryRowWithAnUncertaintyHasItsAnalysisTypeInTheModuleReport) {
    ModalWindowDriver<QWidget> warnings(closeAllButTheWorksheet);
    SetUpNamedRowsModule(analysis);
    SetNamedModuleRow(analysis, 2, "dt", 0.0);
    SetNamedModuleRow(analysis, 4, "th", 0.1);
    analysis.system[1].ModuleRowCount = 4;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a - 4 * dt + c * th + x");
    open();
    showModule(1);
    for (int r : {2, 3}) {
        selectRow(r);
        whenModalOpens<UserSpreadSheet>([](UserSpreadSheet* w) {
            EnterTypeBSource(w);
            w->mnu_Exit_Click(0);
        });
        worksheet(0);
        ASSERT_EQ(analysis.system[1].row(r).ModuleParameterFromWorksheet, -1) << r;
    }
    update();
    ASSERT_NEAR(analysis.system[1].row(2).ModuleParameterCoefficient, -4.0, 1e-6);
    ASSERT_EQ(analysis.system[1].row(3).ModuleParameterCoefficient, 0.0);
    const QStringList report = previewedReport(form_.get(), gui_.get(), false);
    QStringList types;
    for (const char* name : {"a", "dt", "c", "th"})
        for (const QString& line : report)
            if (line.startsWith(QString::fromLatin1(name) + QLatin1Char('\t')))
                types << line.split(QLatin1Char('\t')).value(5);
    EXPECT_EQ(types, (QStringList{"B", "B", "B", "B"}));
    EXPECT_EQ(reportValue(report, "Analysis Category:"), "Type B");
}

// A Type B entry of 1E-15 at 95 % with 10 degrees of freedom: u =
// 1e-15 / t(0.975, 10) = 4.488e-16, its limits 1e-15.
TEST_P(ModulePanelViewsTest, AVerySmallWorksheetResultShowsItsDigits) {
    ModalWindowDriver<QWidget> warnings(closeAllButTheWorksheet);
    SetUpNamedRowsModule(analysis);
    open();
    showModule(1);
    selectRow(3);
    whenModalOpens<UserSpreadSheet>([](UserSpreadSheet* w) {
        EnterTypeBSource(w);
        typeInto(child<QLineEdit>(*w, "FixedBox"), QStringLiteral("1E-15"));
        w->mnu_Exit_Click(0);
    });
    worksheet(0);
    const double t = boost::math::quantile(boost::math::students_t(10.0), 0.975);
    ASSERT_NEAR(analysis.system[1].row(3).ModuleParameterStdUncertainty, 1e-15 / t,
                1e-6 * 1e-15 / t);
    // u and its component |1| u to a relative 0.001, the limits as the row's
    // limits show below 1e-6.
    EXPECT_EQ(rows()->cellText(3, uColumn()), "4.49E-16");
    EXPECT_EQ(rows()->cellText(3, uColumn() + 2), "1.000E-15");
    EXPECT_EQ(rows()->cellText(3, uColumn() + 4), "4.49E-16");
}

// A module of very small values, C = 3E-13 x + e, typed as the analyst
// types it: x 0.03 with u 0.001 and 9 degrees of freedom, e with u 1E-16.
// In closed form c(x) = 3e-13, C = 9e-15, the components 3e-16 and 1e-16,
// u(C) = sqrt(1e-31) = 3.16228e-16, nu = 1e-62 / ((3e-16)^4 / 9) = 11.11.
TEST_P(ModulePanelViewsTest, VerySmallValuesShowTheirSignificantDigitsInEveryCellAndReport) {
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Probe");
    analysis.system[1].ModuleCoefficient = 1.0;
    analysis.system[1].ModuleOutputUnits = analysis.system[1].ModuleUncertaintyUnits =
        QStringLiteral("V");
    open();
    showModule(1);
    type(1, nameColumn(), QStringLiteral("x"));
    analysis.system[1].row(1).ModuleParameterNominal = 0.03;
    analysis.system[1].row(1).ModuleParameterDegFreedom = 9;
    type(1, uColumn(), QStringLiteral("0.001"));
    type(2, nameColumn(), QStringLiteral("e"));
    type(2, uColumn(), QStringLiteral("1E-16"));
    leaveOutputBox(outputBox(), "C = 3E-13 * x + e");
    update();
    const double u = std::sqrt(std::pow(3e-13 * 0.001, 2) + 1e-32);
    const double nu = std::pow(u, 4) / (std::pow(3e-13 * 0.001, 4) / 9.0);
    const double k = boost::math::quantile(boost::math::students_t(nu), 0.975);
    ASSERT_NEAR(analysis.system.SystemModuleTable.ModuleOutputValue[1], 9e-15, 1e-24);
    ASSERT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], u, 1e-6 * u);
    ASSERT_NEAR(analysis.system[1].ModuleOutputDegFreedom, nu, 1e-3);
    SpreadGrid* results = grid() ? form_->ss_results : gui_->ss_results;
    const auto cell = [&](int gridRow, int guiRow, int guiColumn) {
        return (grid() ? results->cellText(gridRow, 1) : results->cellText(guiRow, guiColumn))
            .trimmed();
    };
    // The rows: x's u as typed, every other value in the exponent form with
    // the digits it has.
    const auto rowCells = [&](int r) {
        QStringList t;
        for (int c : {0, 3, 4})
            t << rows()->cellText(r, uColumn() + c);
        return t;
    };
    EXPECT_EQ(rowCells(1), (QStringList{"0.001", "3E-13", "3E-16"}));
    EXPECT_EQ(rowCells(2), (QStringList{"1E-16", "1", "1E-16"}));
    EXPECT_EQ(moduleU()->text(), "3.16E-16 V");
    const QString total = cell(3, 4, 2), limits = cell(7, 4, 4);
    EXPECT_EQ(total, "3.162E-16 V");
    EXPECT_EQ(cell(5, 2, 4), "2.1983");
    EXPECT_EQ(cell(6, 3, 4), "11.11");
    EXPECT_EQ(limits, "6.952E-16 V");
    EXPECT_NEAR(ControlNumber(total), u, 1e-4 * u);
    EXPECT_NEAR(ControlNumber(limits), k * u, 1e-4 * k * u);
    SpreadGrid* modules = grid() ? form_->ss_modules : gui_->ss_modules;
    QStringList moduleRow;
    for (int c = 1; c <= modules->MaxCols(); ++c)
        moduleRow << modules->cellText(1, c).trimmed();
    EXPECT_TRUE(moduleRow.contains("9E-15 V")) << moduleRow.join('|').toStdString();
    EXPECT_TRUE(moduleRow.contains("3.16E-16 V")) << moduleRow.join('|').toStdString();

    // The reports print what the screen shows.
    const QStringList system = previewedReport(form_.get(), gui_.get(), true);
    EXPECT_TRUE(system.contains("Probe\t0\t9E-15 V\t3.16E-16 V\t1.000"));
    EXPECT_EQ(reportValue(system, "System Output:"), "9E-15 V");
    EXPECT_EQ(reportValue(system, "System Output Uncertainty:"), total);
    EXPECT_EQ(reportValue(system, "Tolerance Limits:"), limits);
    const QStringList module = previewedReport(form_.get(), gui_.get(), false);
    const auto reportRow = [&](const char* name) {
        for (const QString& line : module)
            if (line.startsWith(QString::fromLatin1(name) + QLatin1Char('\t'))) {
                const QStringList c = line.split(QLatin1Char('\t'));
                return QStringList{c.value(4), c.value(7), c.value(8)};
            }
        return QStringList();
    };
    EXPECT_EQ(reportRow("x"), rowCells(1));
    EXPECT_EQ(reportRow("e"), rowCells(2));
    EXPECT_EQ(reportValue(module, "Module Output:"), "9E-15 V");
    EXPECT_EQ(reportValue(module, "Output Uncertainty:"), "3.16E-16 V");

    // A total typed over (the grid view takes one): the limits k u follow in
    // the same form. 2.1983 x 3.2e-16 = 7.0346e-16.
    if (grid()) {
        results->SetActiveCell(1, 3);
        results->setCellText(3, 1, QStringLiteral("3.2E-16"));
        emit results->cellEdited(3, 1);
        EXPECT_EQ(cell(7, 4, 4), "7.035E-16 V");
        EXPECT_NEAR(analysis.system.SystemUncertainty, k * 3.2e-16, 1e-6 * k * 3.2e-16);
    }

    // Saved and read back, the analysis shows the same.
    const QStringList x = rowCells(1), e = rowCells(2);
    const QString path = scratch(QStringLiteral("small.vlm"));
    form_.reset();
    gui_.reset();
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    open();
    showModule(1);
    EXPECT_EQ(rowCells(1), x);
    EXPECT_EQ(rowCells(2), e);
    EXPECT_EQ(moduleU()->text(), "3.16E-16 V");
}

// Modules read from files saved alone (weight 1) into a series chain: the
// view's total is the last module's, as the Series System tick says.
TEST_P(ModulePanelViewsTest, ASeriesChainWeighsItsLastModuleWhateverItsModulesCarried) {
    threeModuleChain(analysis);
    analysis.system.ModuleEditAllowed = 1;
    for (int m = 1; m <= 3; ++m)
        analysis.system[std::size_t(m)].ModuleCoefficient = 1.0;
    open();
    const double u3 = analysis.system.SystemModuleTable.ModuleOutputUncertainty[3];
    ASSERT_GT(u3, 0.0);
    EXPECT_EQ(analysis.system[1].ModuleCoefficient, 0.0);
    EXPECT_EQ(analysis.system[2].ModuleCoefficient, 0.0);
    EXPECT_EQ(analysis.system[3].ModuleCoefficient, 1.0);
    const QString total = grid() ? form_->ss_results->cellText(3, 1) : gui_->ss_results->cellText(4, 2);
    EXPECT_NEAR(ControlNumber(total), u3, 1e-4) << total.toStdString();
}

// Values beyond the range of a number: the recompute after a typed value
// meets the overflow and holds its message for Recalc and Update, which the
// view marks meanwhile (the grid view in its status bar, the diagram view on
// the module's row) without opening a box.
TEST_P(ModulePanelViewsTest, MessagesTheRecomputeHoldsAreMarkedUntilTheChainIsRight) {
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "Y = a + b + x", {{"a", 0.1}, {"b", 0.2}});
    open();
    showModule(1);
    const auto held = [&]() -> QString {
        if (grid()) {
            auto* label = form_->findChild<QLabel*>(QStringLiteral("sb_HeldMessages"));
            return label ? label->text() : QString();
        }
        QTableWidgetItem* name = gui_->ss_modules->item(0, 0);
        return name ? name->toolTip() : QString();
    };
    EXPECT_EQ(held(), QString());
    analysis.system[1].row(1).ModuleParameterNominal = 1e308;
    analysis.system[1].row(2).ModuleParameterNominal = 1e308;
    ui_->prompts.clear();
    type(1, uColumn(), QStringLiteral("0.3"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui_->messageTexts().empty());
    EXPECT_TRUE(held().contains(QStringLiteral("Recalc or Update"))) << held().toStdString();
    if (!grid()) {
        EXPECT_NE(gui_->ss_modules->cellForeColor(1, 1), gui_->ss_modules->cellForeColor(1, 2));
    }
    analysis.system[1].row(1).ModuleParameterNominal = 1.0;
    analysis.system[1].row(2).ModuleParameterNominal = 1.0;
    type(1, uColumn(), QStringLiteral("0.1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(held(), QString());
}

// Other uncertainty units for a module: every value shown follows at once.
TEST_P(ModulePanelViewsTest, OtherUncertaintyUnitsShowTheModulesValuesInThemAtOnce) {
    const QString units = scratch(QStringLiteral("units.mdb"));
    ASSERT_TRUE(makeUnitsFixture(
        units, {QStringLiteral("units_sample.sql")},
        {QStringLiteral("INSERT INTO [Units] VALUES (20, 2, 'length', 'um', NULL, 'Metres', "
                        "0.000001)")}));
    settings.UnitsDatabasePath = units;
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Gauge", "Y = a + b", {{"a", 0.01}, {"b", 0.02}});
    analysis.system[1].ModuleOutputParameter = QStringLiteral("length");
    analysis.system[1].ModuleOutputUnits = QStringLiteral("mm");
    analysis.system[1].ModuleUncertaintyUnits = QStringLiteral("mm");
    open();
    showModule(1);
    const double u = std::sqrt(0.01 * 0.01 + 0.02 * 0.02);  // mm
    ASSERT_NEAR(ControlNumber(moduleU()->text()), u, 1e-5) << moduleU()->text().toStdString();
    auto* box = window()->findChild<QComboBox*>(grid() ? "OffsetUnitsBox" : "cbo_UncertaintyUnits");
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->findText(QStringLiteral("um")), 0);
    box->setCurrentIndex(box->findText(QStringLiteral("um")));
    QCoreApplication::processEvents();
    EXPECT_EQ(analysis.system[1].ModuleUncertaintyUnits, "um");
    EXPECT_NEAR(ControlNumber(moduleU()->text()), u * 1000.0, 0.01) << moduleU()->text().toStdString();
    SpreadGrid* modules = grid() ? form_->ss_modules : gui_->ss_modules;
    const QString shown = modules->cellText(1, 4);
    EXPECT_NEAR(ControlNumber(shown), u * 1000.0, 0.01) << shown.toStdString();
    const QString total = grid() ? form_->ss_results->cellText(3, 1) : gui_->ss_results->cellText(4, 2);
    EXPECT_NEAR(ControlNumber(total), u * 1000.0, 0.01) << total.toStdString();
}

// Stored coefficients that are not those the output equation gives (a file
// written before the last edit, or by hand): the first view of the module
// shows its rows as the chain computes them, as every later view does.
TEST_P(ModulePanelViewsTest, AModuleFirstShownShowsItsRowsAsTheChainComputesThem) {
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Product", "Y = a * b", {{"a", 0.01}, {"b", 0.02}});
    analysis.system[1].row(1).ModuleParameterNominal = 2.0;
    analysis.system[1].row(2).ModuleParameterNominal = 3.0;
    open();
    // The grid view opens on module 1.
    if (!grid())
        showModule(1);
    const auto shown = [this] {
        QStringList t;
        for (int r = 1; r <= 2; ++r)
            for (int c = nameColumn(); c <= nameColumn() + 5; ++c)
                t << rows()->cellText(r, c);
        return t;
    };
    // dY/da = b, dY/db = a; the components |c| u.
    const int coefficient = nameColumn() + 4;
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, coefficient)), 3.0, 1e-9);
    EXPECT_NEAR(ControlNumber(rows()->cellText(2, coefficient)), 2.0, 1e-9);
    EXPECT_NEAR(ControlNumber(rows()->cellText(1, coefficient + 1)), 0.03, 1e-9);
    EXPECT_NEAR(ControlNumber(rows()->cellText(2, coefficient + 1)), 0.04, 1e-9);
    const QStringList first = shown();
    showModule(1);
    EXPECT_EQ(shown(), first);
}

INSTANTIATE_TEST_SUITE_P(BothViews, ModulePanelViewsTest,
                         ::testing::Values(View::Grid, View::Diagram),
                         [](const ::testing::TestParamInfo<View>& i) {
                             return i.param == View::Grid ? std::string("Grid")
                                                          : std::string("Diagram");
                         });

}  // namespace

// Y = x + a * b with a = 1E200, b still at its 0 and no system input: the
// output is 0 and computable, b's component (1E200 u) is beyond the range of
// a number. The overflow is told once; a's coefficient is b's 0, which names
// no mis-named parameter.
TEST_P(ModulePanelViewsTest, AnOverflowIsToldOnceBesideAFactorOfZero) {
    std::vector<QString> warnings;  // the partial-derivative warnings window's rows
    ModalWindowDriver<QWidget> window(recordWarningsInto(warnings));
    analysis.system.ModuleCount = 1;
    setModule(analysis, 1, "Sensor", "Y = x + a*b", {{"a", 0.1}, {"b", 0.2}});
    analysis.system[1].row(1).ModuleParameterNominal = 1e200;
    analysis.system[1].row(2).ModuleParameterNominal = 0.0;
    open();
    showModule(1);
    ASSERT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[0], 0.0);
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"the equation committed", [&] { leaveOutputBox(outputBox(), "Y = x + a * b"); }},
        {"Recalc All", [&] { recalc(1); }},
        {"Update", [&] { update(); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ui_->prompts.clear();
        warnings.clear();
        command.run();
        QCoreApplication::processEvents();
        std::vector<QString> told = ui_->messageTexts();
        told.insert(told.end(), warnings.begin(), warnings.end());
        const auto count = [&told](const char* part) {
            return std::count_if(told.begin(), told.end(),
                                 [part](const QString& t) { return t.contains(part); });
        };
        EXPECT_EQ(count("too large to be computed"), 1);
        EXPECT_EQ(count("mis-named"), 0);
        EXPECT_EQ(told.size(), 1u);
        EXPECT_EQ(analysis.system[1].row(1).ModuleParameterCoefficient, 0.0);
        EXPECT_EQ(rows()->cellText(1, uColumn() + 3), "");
        EXPECT_NEAR(analysis.system[1].row(2).ModuleParameterCoefficient, 1e200, 1e190);
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[1], 0.0);
    }
}
