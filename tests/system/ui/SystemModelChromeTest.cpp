// The System Model window's procedure steps, toolbar, Edit menu state and
// equation panels, as the analyst meets them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <tuple>

#include "core/ModuleTables.h"
#include "data/ModuleLibraryFields.h"
#include "document/AnalysisDocument.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/RecordingPrinter.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "system/ui/BridgeModules.h"
#include "system/ui/GridViewParts.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelMenuState.h"
#include "tools/NotesEditor.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"

namespace {

TEST(SystemEditMenuTest, TheItemsFollowTheControlAndTheClipboard) {
    using K = EditControlKind;
    // The rules are tested with plain values, so no window, focus or real clipboard takes part. In
    // the first two cases only the clipboard's content differs, and only the third flag changes
    // with it.
    struct Case {
        K kind;
        bool parameterGrid, text, image;
        // The flags go by position. The window test further down finds the same pattern on
        // mnu_EditTopic: a line edit with an image on the clipboard has item 2 off, item 3 on and
        // item 4 off.
        std::array<bool, 5> enabled;
        // The separator belongs to any grid, the row items to the parameter grid alone: the Grid
        // case without parameterGrid expects true and false, the one with it expects true and
        // true.
        bool separator, rows;
    } const cases[] = {
        {K::TextBox, false, true, false, {true, true, true, true, false}, false, false},
        {K::TextBox, false, false, true, {true, true, false, true, false}, false, false},
        {K::EditableCombo, false, true, false, {true, true, true, false, false}, false, false},
        {K::RichText, false, false, true, {true, true, true, true, true}, false, false},
        {K::RichText, false, false, false, {true, true, false, true, true}, false, false},
        {K::Grid, false, false, true, {true, true, false, true, true}, true, false},
        {K::Grid, true, true, false, {true, true, true, true, true}, true, true},
        {K::None, false, true, true, {false, false, false, false, false}, false, false},
    };
    for (const Case& c : cases) {
        // The last value tells whether a block is selected in the parameter grid. It is false for
        // all the cases here, so each of them must give the singular caption.
        const SystemEditMenuItems m =
            SystemEditMenuFor({c.kind, c.parameterGrid, c.text, c.image, false});
        EXPECT_EQ(m.enabled, c.enabled) << int(c.kind) << c.text << c.image;
        EXPECT_EQ(m.separatorShown, c.separator) << int(c.kind);
        EXPECT_EQ(m.rowItemsShown, c.rows) << int(c.kind);
        EXPECT_EQ(m.insertCaption, "&Insert Parameter");
    }
    // A block in the parameter grid names the plural whatever has the focus.
    const SystemEditMenuItems block = SystemEditMenuFor({K::TextBox, false, false, false, true});
    EXPECT_EQ(block.insertCaption, "&Insert Parameters");
    EXPECT_EQ(block.deleteCaption, "&Delete Parameters");
}

class SystemModelChromeTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        SetUpBridgeModules(groups_);
        analysis.system.ModuleLastRow[1] = 5;
        // A nonzero value, so the system input counts as defined. The test of step 0 zeroes it,
        // together with the module's input uncertainty, to be asked for it.
        analysis.records.SUParameter.NominalValue = 10.0;
        // An editor that returns at once and changes nothing, so opening the notes cannot hold up
        // a test. Tests that need notes written install their own.
        setNotesEditor([](QWidget*, const QString&) {});
    }
    void TearDown() override {
        form_.reset();
        // These handlers are set outside the fixture and outlive it, while tests install lambdas
        // that capture their own locals or this. They must be taken out before the next test could
        // call through them.
        setNotesEditor({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        QApplication::clipboard()->clear();
        ShellTest::TearDown();
    }
    // Shows the form and runs its first activation, after which the panel widths and heights can
    // be measured. Tests that need other start data change the analysis before calling this.
    SystemModelForm& open() {
        form_ = ShowSystemModelForm(groups_);
        form_->Form_Activate();
        QCoreApplication::processEvents();
        return *form_;
    }
    // Gives null when the menu has no such item, and needs open() to have run. The -1 stands for
    // an item without an index.
    QAction* item(const char* name, int index = -1) {
        return findMenuItem(form_->MenuBar, QString::fromLatin1(name), index);
    }
    // Finds the action by the key the toolbar holds at this moment. The row buttons change their
    // key with their state, so either insertRow or insertRowDisabled is found and the other gives
    // null. Look the button up again after each change of focus instead of keeping the pointer.
    QAction* button(const char* key) {
        return form_->tb_SysModel->findChild<QAction*>(QStringLiteral("tb_") +
                                                       QString::fromLatin1(key));
    }
    // Moves the focus, lets the events run, then updates the Edit menu directly, so the items and
    // the row buttons match the focused control when this returns.
    void focus(QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
        form_->UpdateEditMenu();
    }
    StepState step(int i) { return form_->pnl_Step[std::size_t(i)]->state(); }
    // What the module tables hold of module 1's rows.
    auto tables() const {
        // Taken before and after an action and compared whole, to show that the action left the
        // module data alone. Just these fields are compared, so a new field that must not change
        // has to be added here.
        return std::make_tuple(
            eachRow(analysis.system, &ParameterRow::ModuleParameterName),
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(analysis.system, &ParameterRow::ModuleParameterCoefficient),
            analysis.system[1].ModuleEquationRtf, analysis.system.SystemModuleTable.ModuleName[1]);
    }
    std::unique_ptr<SystemModelForm> form_;
};

// ---- procedure steps ----

TEST_F(SystemModelChromeTest, TheStepsFollowTheModuleShown) {
    SystemModelForm& f = open();
    EXPECT_EQ(step(0), StepState::PartlyDone);  // the module named, not the system
    EXPECT_EQ(step(2), StepState::NotDone);
    EXPECT_EQ(step(3), StepState::Done);
    // The session keeps the state as a number: -1 for done and, as the check after the blanked
    // cell shows, 1 for partly done.
    EXPECT_EQ(session.SystemStepDone.value(3), -1);
    Named<QLineEdit>(f, QStringLiteral("SystemNameBox"))->setText(QStringLiteral("Bench"));
    // Setting the text by program does not count as finished editing in a QLineEdit, so the signal
    // is sent by hand.
    emit Named<QLineEdit>(f, QStringLiteral("SystemNameBox"))->editingFinished();
    EXPECT_EQ(step(0), StepState::Done);

    // A named row without a standard uncertainty: its component is blank.
    f.ss_data->SetActiveCell(3, 2);
    f.ss_data->setCellText(2, 3, QString());
    // Stands for the analyst's edit, which is what makes the form take the cell's text into the
    // module and work out the row again.
    emit f.ss_data->cellEdited(2, 3);
    EXPECT_TRUE(f.ss_data->cellText(2, 7).trimmed().isEmpty());
    EXPECT_EQ(step(3), StepState::PartlyDone);
    EXPECT_EQ(session.SystemStepDone.value(3), 1);

    // Correlations in the module's rows mark step 4.
    analysis.system.ModuleCorrelations.at(1, 1, 3) = 0.5;
    // The correlation was written straight into the tables, past the form, so the steps have to be
    // told to look again.
    f.RefreshStepCheckMarks();
    EXPECT_EQ(step(4), StepState::Done);

    // The other screens' flags and the module library.
    session.ReportOptionsVisited = {0, 0, 0, 0, -1};
    session.ModuleLibrarySelected = true;
    // Module 1's entry stands at index 1 of the list. With a category but no type, step 9 is only
    // partly done; the type added below completes it.
    analysis.system.ModuleLibraryData[kLibCategory] = QStringList{"", "Amplifiers"};
    f.RefreshStepCheckMarks();
    EXPECT_EQ(step(6), StepState::Done);
    EXPECT_EQ(step(9), StepState::PartlyDone);
    analysis.system.ModuleLibraryData[kLibType] = QStringList{"", "DC"};
    f.RefreshStepCheckMarks();
    EXPECT_EQ(step(9), StepState::Done);
}

TEST_F(SystemModelChromeTest, StepEightOnTopNineAtTheBottomAndOneLitAtATime) {
    SystemModelForm& f = open();
    const QWidget* top = f.pnl_Step[8];
    const QWidget* bottom = f.pnl_Step[9];
    // In Qt, bottom() is y + height - 1, so one more has to be taken off to get the gap. A header
    // at y 0 with height 20 has its bottom at 19, and a panel at y 28 then gives 28 - 19 - 1 = 8.
    EXPECT_EQ(top->y() - f.pnl_Procedure_Hdr->geometry().bottom() - 1, 8);
    // A step's index does not give its place: 8 must stand above all the others and 9 below them.
    for (int i = 0; i < 10; ++i) {
        if (i != 8) {
            EXPECT_LT(top->y(), f.pnl_Step[std::size_t(i)]->y()) << i;
        }
        if (i != 9) {
            EXPECT_GT(bottom->y(), f.pnl_Step[std::size_t(i)]->y()) << i;
        }
    }
    // The captions stand in the panel, the longest one whole.
    for (ProcedureStep* s : f.pnl_Step)
        EXPECT_LE(s->label()->sizeHint().width(), s->label()->width()) << s->index();

    // Sends only the enter event and no leave event for the step before, so entering a step must
    // itself put out the one that was lit.
    const auto enter = [&](int i) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(f.pnl_Step[std::size_t(i)], &e);
    };
    // Goes through all 90 ordered pairs of different steps and looks at all ten panels after each,
    // so a highlight left over from any earlier step is caught.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            if (i == j)
                continue;
            enter(i);
            enter(j);
            for (int k = 0; k < 10; ++k)
                ASSERT_EQ(f.pnl_Step[std::size_t(k)]->isHighlighted(), k == j)
                    << i << " then " << j << ": " << k;
        }
    // A click clears the highlight.
    f.pnl_Step_Click(1);
    for (ProcedureStep* s : f.pnl_Step)
        EXPECT_FALSE(s->isHighlighted());
    // The click also takes the analyst to the field the step is about: step 1 leads to
    // MeasAreaBox.
    EXPECT_EQ(QApplication::focusWidget(), Named<QComboBox>(f, QStringLiteral("MeasAreaBox")));
}

TEST_F(SystemModelChromeTest, StepCommandsHelpNotesAndSystemInput) {
    SystemModelForm& f = open();
    // Starts on the other tab, so that the click on step 3 has to bring the parameter tab back.
    f.tab_ModuleData->setCurrentIndex(1);
    const auto before = tables();
    f.pnl_Step_Click(3);
    EXPECT_EQ(f.tab_ModuleData->currentIndex(), 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The help page asked for arrives as a recorded prompt whose text holds the page's name.
    EXPECT_TRUE(ui_->prompts[0].text.contains("642.html"));
    EXPECT_TRUE(tables() == before);

    // Notes written: done; emptied: not begun.
    setNotesEditor([this](QWidget*, const QString&) {
        analysis.notes.SystemAnalysisNotes = QStringLiteral("Checked twice.");
    });
    f.pnl_Step_Click(5);
    EXPECT_EQ(f.notesStepState(), -1);
    EXPECT_EQ(step(5), StepState::Done);
    EXPECT_TRUE(item("mnu_Notes", 3)->isChecked());
    // A parameter changed since: begun again.
    f.ss_data->SetActiveCell(3, 1);
    f.ss_data->setCellText(1, 3, QStringLiteral("0.2"));
    // The same notes no longer cover the changed parameter, so the step falls from done to partly
    // done although the text is untouched.
    emit f.ss_data->cellEdited(1, 3);
    EXPECT_EQ(step(5), StepState::PartlyDone);
    setNotesEditor(
        [this](QWidget*, const QString&) { analysis.notes.SystemAnalysisNotes.clear(); });
    f.pnl_Step_Click(5);
    EXPECT_EQ(step(5), StepState::NotDone);

    // Step 0 asks for the system input first; No goes to the names.
    ui_->prompts.clear();
    analysis.records.SUParameter.NominalValue = 0.0;
    analysis.system[1].ModuleInputUncertainty = 0.0;
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click runs.
    ui_->answers.push_back(MsgAnswer::No);
    f.pnl_Step_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "System Input");
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("The system input has not been defined.  This is"));
    EXPECT_TRUE(ui_->prompts[0].text.endsWith("Worksheet.\r\n\r\n Do you want to do this now?"));
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(f, QStringLiteral("SystemNameBox")));
}

TEST_F(SystemModelChromeTest, ARefusedCellStaysOneMessageThroughStepsAndButtons) {
    SystemModelForm& f = open();
    f.ss_data->SetActiveCell(3, 1);
    const QString was = f.ss_data->cellText(1, 3);
    f.ss_data->setCellText(1, 3, QStringLiteral("abc"));
    // The text is no number, so the form refuses it, and it does so with exactly one message.
    emit f.ss_data->cellEdited(1, 3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // Kept to recognise the refusal among later prompts, since a click on a step may show a prompt
    // of its own.
    const QString refusal = ui_->prompts[0].text;
    // Taken after the refusal, so it also shows that none of the clicks below lets the refused
    // text into the tables.
    const auto before = tables();
    f.pnl_Step_Click(2);
    f.pnl_Step_Click(1);
    f.ss_data->setFocus();
    f.tb_SysModel_ButtonClick(QStringLiteral("copyBlue"));
    f.tb_SysModel_ButtonClick(QStringLiteral("undo"));
    f.tb_SysModel_ButtonClick(QStringLiteral("insertRowDisabled"));
    int same = 0;
    // Adds one for each prompt with the refusal's text. The first message is still in the list, so
    // the total must stay at 1, not 0.
    for (const RecordedPrompt& p : ui_->prompts)
        same += p.text == refusal;
    EXPECT_EQ(same, 1);
    EXPECT_TRUE(tables() == before);
    // The refused text has given way to the value the cell held before.
    EXPECT_EQ(f.ss_data->cellText(1, 3), was);
}

// ---- toolbar ----

TEST_F(SystemModelChromeTest, TheToolbarIsOneTableOfThirtyOneButtons) {
    SystemModelForm& f = open();
    // The order of the whole toolbar, separators included: 39 entries less 8 separators leave the
    // 31 buttons. A button added to the toolbar changes this list, the two counts and the loop's
    // limit.
    const char* const keys[] = {"exit",
                                "",
                                "new",
                                "open",
                                "save",
                                "saveAs",
                                "print",
                                "preview",
                                "configuration",
                                "",
                                "undo",
                                "cutBlue",
                                "copyBlue",
                                "pasteBlue",
                                "deleteRed",
                                "insertRow",
                                "deleteRow",
                                "",
                                "getMTE",
                                "item",
                                "",
                                "calculatorL",
                                "",
                                "run",
                                "spreadsheet",
                                "calculator",
                                "",
                                "sysDiagram",
                                "sysEqn",
                                "sysErrEqn",
                                "pareto",
                                "coeffEqn",
                                "",
                                "gainsLosses",
                                "correlations",
                                "autocalc",
                                "",
                                "functions",
                                "help"};
    // The list above names insertRow and deleteRow, which the toolbar holds only while the
    // parameter grid has the focus. Elsewhere their disabled keys would stand there.
    focus(f.ss_data);
    const QList<QAction*> actions = f.tb_SysModel->actions();
    // Must stop the test on another size, because the loop reads 39 actions by index.
    ASSERT_EQ(actions.size(), 39);
    int separators = 0;
    for (int i = 0; i < 39; ++i) {
        const QString key = QString::fromLatin1(keys[i]);
        if (key.isEmpty()) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            ++separators;
            continue;
        }
        EXPECT_EQ(actions[i]->objectName(), "tb_" + key) << i;
        EXPECT_FALSE(actions[i]->toolTip().isEmpty()) << i;
        EXPECT_EQ(actions[i]->statusTip(), actions[i]->toolTip()) << i;
        EXPECT_FALSE(actions[i]->icon().isNull()) << key.toStdString();
    }
    EXPECT_EQ(separators, 8);
    EXPECT_EQ(button("exit")->toolTip(), "Exit Velmoran");
    EXPECT_EQ(button("getMTE")->toolTip(), "Select Module from Database");
    // Every button shows, none in an overflow.
    for (QAction* a : actions)
        if (!a->isSeparator()) {
            // A QToolBar hides the buttons that do not fit its width, so visibility proves that
            // the window has room for all of them.
            const QWidget* b = f.tb_SysModel->widgetForAction(a);
            EXPECT_TRUE(b && b->isVisible()) << a->objectName().toStdString();
        }

    // Elsewhere than the parameter grid the row buttons show their disabled
    // pictures and do nothing.
    focus(Named<QLineEdit>(f, QStringLiteral("SystemNameBox")));
    ASSERT_NE(button("insertRowDisabled"), nullptr);
    ASSERT_NE(button("deleteRowDisabled"), nullptr);
    EXPECT_EQ(button("insertRow"), nullptr);
    // Key and picture change with the state, but the analyst still reads the same tip.
    EXPECT_EQ(button("insertRowDisabled")->toolTip(), "Insert Parameter");
    const auto before = tables();
    button("insertRowDisabled")->trigger();
    button("deleteRowDisabled")->trigger();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(tables() == before);

    // The enabled picture while its Edit item is hidden: the message only.
    focus(f.ss_data);
    // Hides the items without going through UpdateEditMenu, so the toolbar keeps its enabled
    // buttons. The click then has to notice the hidden item by itself and explain what to select
    // instead of changing rows.
    item("mnu_EditTopic", 6)->setVisible(false);
    item("mnu_EditTopic", 7)->setVisible(false);
    f.tb_SysModel_ButtonClick(QStringLiteral("insertRow"));
    f.tb_SysModel_ButtonClick(QStringLiteral("deleteRow"));
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Select a row in the Error Source Table for inserting the new error source.");
    EXPECT_EQ(ui_->prompts[1].text, "Select an error source in the Error Source Table.");
    EXPECT_EQ(ui_->prompts[0].title, "Select Table Row");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(tables() == before);
}

TEST_F(SystemModelChromeTest, PrintCopiesPreviewAndHelp) {
    SystemModelForm& f = open();
    QStringList docs;
    // The printer notes one document per copy, so three copies make three entries in docs. The
    // lambda holds docs by reference, which is why TearDown has to remove the handler.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    // With the list emptied, value(4) gives 0 for the missing entry, which serves as the "not
    // printed" start.
    session.ReportPrinted.clear();
    f.tb_SysModel_ButtonClick(QStringLiteral("print"));
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("Bridge"));
    // Printed from the toolbar, step 7 stays as it was.
    EXPECT_EQ(session.ReportPrinted.value(4), 0);
    EXPECT_EQ(step(7), StepState::NotDone);
    // Printed from the menu, unlike from the toolbar, the report does mark step 7.
    f.mnu_File_Report_Click(1);
    EXPECT_EQ(step(7), StepState::Done);
    // A parameter changed: the report printed is no longer the module's.
    f.ss_data->SetActiveCell(3, 1);
    f.ss_data->setCellText(1, 3, QStringLiteral("0.3"));
    emit f.ss_data->cellEdited(1, 3);
    EXPECT_EQ(step(7), StepState::NotDone);

    int previews = 0;
    // Counts the previews where a window would otherwise open and wait.
    setPreviewHandler([&](const ReportDocument&) { ++previews; });
    f.tb_SysModel_ButtonClick(QStringLiteral("preview"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(session.ReportKind, "SysModule");

    ui_->prompts.clear();
    // The help button goes by the current screen: with MainScreen set it stays silent, with
    // SystemModules it opens page 278. The screen must therefore be set before the click.
    session.CurrentScreen = Screen::MainScreen;
    f.tb_SysModel_ButtonClick(QStringLiteral("help"));
    EXPECT_TRUE(ui_->prompts.empty());
    session.CurrentScreen = Screen::SystemModules;
    f.tb_SysModel_ButtonClick(QStringLiteral("help"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("278.html"));

    // The page for each button by its index. The last two buttons share page 286.
    const int topics[] = {603, 604, 605, 606, 607, 579, 380, 286, 286};
    for (int i = 0; i < 9; ++i) {
        // Cleared in each round, so the count of 1 below belongs to this button's click.
        ui_->prompts.clear();
        auto* help = f.findChild<QAbstractButton*>(QStringLiteral("tempBtn(%1)").arg(i));
        ASSERT_NE(help, nullptr) << i;
        EXPECT_EQ(help->objectName(), QStringLiteral("tempBtn(%1)").arg(i));
        help->click();
        ASSERT_EQ(ui_->prompts.size(), 1u) << i;
        EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("%1.html").arg(topics[i]))) << i;
    }
}

// ---- Edit and Tools menu state ----

TEST_F(SystemModelChromeTest, TheEditMenuFollowsTheFocusedControl) {
    SystemModelForm& f = open();
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard now holds an image and no text, and it takes ownership of the data object, so
    // the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    focus(f.txt_ModuleEquation);
    // Item 2 follows what the focused control can take: the equation box accepts an image, while
    // the line edit below does not.
    EXPECT_TRUE(item("mnu_EditTopic", 2)->isEnabled());
    EXPECT_TRUE(item("mnu_EditTopic", 4)->isEnabled());
    focus(Named<QLineEdit>(f, QStringLiteral("SigmaCoefficientBox")));
    EXPECT_FALSE(item("mnu_EditTopic", 2)->isEnabled());
    EXPECT_TRUE(item("mnu_EditTopic", 3)->isEnabled());
    EXPECT_FALSE(item("mnu_EditTopic", 4)->isEnabled());
    EXPECT_FALSE(item("mnu_EditTopic", 5)->isVisible());

    // The modules grid: the clipboard items and Select All, no row items.
    focus(f.ss_modules);
    // Item 2 is not in the list because the clipboard still holds the image, which the rules
    // tested above do not let a grid take.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(item("mnu_EditTopic", i)->isEnabled()) << i;
    EXPECT_TRUE(item("mnu_EditTopic", 5)->isVisible());
    for (int i : {6, 7, 8})
        EXPECT_FALSE(item("mnu_EditTopic", i)->isVisible()) << i;
    EXPECT_NE(button("insertRowDisabled"), nullptr);
    EXPECT_NE(button("deleteRowDisabled"), nullptr);
    // Item 9 may be shown under another caption; it just must not be Find/Replace while this grid
    // has the focus.
    EXPECT_FALSE(item("mnu_EditTopic", 9)->isVisible() &&
                 item("mnu_EditTopic", 9)->text() == "&Find/Replace");

    // A block in ss_data names the plural even from another control.
    focus(f.ss_data);
    EXPECT_TRUE(item("mnu_EditTopic", 6)->isVisible());
    EXPECT_NE(button("insertRow"), nullptr);
    // The block spans several rows and has to keep counting after the focus has moved on to the
    // name box.
    f.ss_data->SetSelection(1, 2, 7, 4);
    focus(Named<QLineEdit>(f, QStringLiteral("SystemNameBox")));
    EXPECT_TRUE(item("mnu_EditTopic", 6)->text().startsWith("&Insert Parameters"));
    EXPECT_TRUE(item("mnu_EditTopic", 7)->text().startsWith("&Delete Parameters"));
}

TEST_F(SystemModelChromeTest, TheToolsMenuFollowsRowsAndEquation) {
    // Empties rows 2 to 5 of module 1 by name, label and uncertainty, which leaves a single row.
    // This has to happen before open(), so that the form starts from it.
    for (int r = 2; r <= 5; ++r) {
        analysis.system[1].row(r).ModuleParameterName.clear();
        analysis.system[1].row(r).ModuleParameterLabel.clear();
        analysis.system[1].row(r).ModuleParameterStdUncertainty = 0.0;
    }
    analysis.system[1].ModuleRowCount = 1;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("   ");
    SystemModelForm& f = open();
    // With one row and an equation made of spaces, there is no pair of rows to correlate and
    // nothing to take parameters from, so both items are off while recalculation stays on offer.
    f.UpdateToolsMenu();
    EXPECT_TRUE(item("mnu_Autocalc_Action", 1)->isEnabled());
    EXPECT_FALSE(item("mnu_Correlations")->isEnabled());
    EXPECT_FALSE(item("mnu_AddParameters")->isEnabled());
}

// ---- equation panels ----

TEST_F(SystemModelChromeTest, TheEquationPanelsStretchAndComeBack) {
    SystemModelForm& f = open();
    // The coefficient panel starts hidden; the output panel has its place.
    EXPECT_FALSE(item("mnu_ViewTopic", 9)->isChecked());
    EXPECT_FALSE(f.CoefficientEquationBox->isVisible());
    EXPECT_FALSE(Named<QAbstractButton>(f, QStringLiteral("cmd_Reset(1)"))->isVisible());
    // The output panel's height while the coefficient panel is hidden, which every return to that
    // state must give back exactly.
    const int alone = f.txt_ModuleEquation->height();
    // Button 0 stretches the output panel or shrinks it back, button 1 does so for the coefficient
    // panel, and button 2 hides the coefficient panel. Events are processed before each
    // measurement because the layout settles only then.
    EquationPanelsOf(f).cmd_Reset_Click(0);
    QCoreApplication::processEvents();
    EXPECT_GT(f.txt_ModuleEquation->height(), alone);
    EXPECT_FALSE(f.ss_data->isVisible());
    EXPECT_EQ(Named<QAbstractButton>(f, QStringLiteral("cmd_Reset(0)"))->toolTip(),
              "Shrink Equation Container");
    // Down to the bottom of the results grid, across the display.
    EXPECT_LE(f.txt_ModuleEquation->geometry().bottom(), f.DisplayPanel->height());
    EquationPanelsOf(f).cmd_Reset_Click(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->height(), alone);
    EXPECT_TRUE(f.ss_data->isVisible());
    EXPECT_TRUE(f.ss_results->isVisible());
    EXPECT_EQ(Named<QAbstractButton>(f, QStringLiteral("cmd_Reset(0)"))->toolTip(),
              "Expand Equation Container");

    // Shown, both panels have their two-panel heights again.
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.CoefficientEquationBox->isVisible());
    const int with = f.txt_ModuleEquation->height();
    const int coefficient = f.CoefficientEquationBox->height();
    // The two panels share the room one had, so the output panel is lower than when it stands
    // alone.
    EXPECT_LT(with, alone);
    EquationPanelsOf(f).cmd_Reset_Click(1);
    QCoreApplication::processEvents();
    EXPECT_GT(f.CoefficientEquationBox->height(), coefficient);
    // Both panels are stretched one over the other and then shrunk in reverse order. Each must
    // return to its two-panel height, not to the height it had while the other was stretched.
    EquationPanelsOf(f).cmd_Reset_Click(0);  // the output panel over the stretched one
    EquationPanelsOf(f).cmd_Reset_Click(0);
    EquationPanelsOf(f).cmd_Reset_Click(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->height(), with);
    EXPECT_EQ(f.CoefficientEquationBox->height(), coefficient);
    EXPECT_TRUE(f.ss_results->isVisible());
    // The hide button hides it again.
    EquationPanelsOf(f).cmd_Reset_Click(2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.CoefficientEquationBox->isVisible());
    EXPECT_EQ(f.txt_ModuleEquation->height(), alone);

    // Shown or hidden over a stretched panel, the window keeps its size.
    const QSize window = f.size();
    // Showing the coefficient panel while the output panel is stretched must end the stretch: the
    // height becomes the two-panel one and the parameter grid is visible again.
    EquationPanelsOf(f).cmd_Reset_Click(0);
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->height(), with);
    EXPECT_TRUE(f.ss_data->isVisible());
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), window);
}

// The box's right edge in the display, where the width spinners keep it.
int rightEdge(const QWidget* box) {
    return box->x() + box->width();
}

TEST_F(SystemModelChromeTest, TheWidthSpinnersWidenLeftwardOverTheTabsWithinTheirLimits) {
    SystemModelForm& f = open();
    // The limits set at the first activation. The box's left edge is rightEdge less its width, so
    // with the right edge fixed, a wider box can only reach further left.
    const SystemModelEquationPanels::Widths w = EquationPanelsOf(f).widths();
    ASSERT_GT(w.normal, 0);
    // Room to widen: up to the display's left, over the tabs beside.
    EXPECT_GT(w.max, w.normal + 100);
    // At its widest the box must begin no more than 8 pixels to the right of the tabs' left edge.
    EXPECT_LE(w.rightEdge - w.max, f.tab_ModuleData->x() + 8);
    const QSize window = f.size();
    struct Case {
        RichTextBox* box;
        QWidget* spinner;
        QAbstractButton* reset;
    } const cases[] = {{f.txt_ModuleEquation, Named<QWidget>(f, QStringLiteral("spn_ModuleEqW")),
                        Named<QAbstractButton>(f, QStringLiteral("cmd_Reset(0)"))},
                       {f.CoefficientEquationBox, Named<QWidget>(f, QStringLiteral("spn_CoeffEqW")),
                        Named<QAbstractButton>(f, QStringLiteral("cmd_Reset(1)"))}};
    // Has to come before the loop, which needs both spinners visible.
    f.mnu_ViewTopic_Click(9);  // the coefficient panel shown
    QCoreApplication::processEvents();
    // Compared again after the clicks: a widened box lies over the tabs and must not push or
    // narrow them.
    const int tabsRight = f.tab_ModuleData->x() + f.tab_ModuleData->width();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // In its header, just left of the stretch button.
        ASSERT_TRUE(c.spinner->isVisible());
        // Together with the next line this allows a gap of 0 to 11 pixels between the spinner and
        // the stretch button.
        EXPECT_LE(c.spinner->x() + c.spinner->width(), c.reset->x());
        EXPECT_GT(c.spinner->x() + c.spinner->width(), c.reset->x() - 12);
        EXPECT_LT(std::abs(c.spinner->geometry().center().y() - c.reset->geometry().center().y()),
                  6);
        // Down widens and Up narrows. In the direct calls of spn_EquationWidth_Click further down,
        // false widens and true narrows.
        auto* down = c.spinner->findChild<QToolButton*>(QStringLiteral("Down"));
        auto* up = c.spinner->findChild<QToolButton*>(QStringLiteral("Up"));
        ASSERT_TRUE(down && up);
        // Lets the layout settle after each click, so that the next one starts from the new width.
        const auto click = [](QToolButton* b, int times) {
            for (int i = 0; i < times; ++i) {
                b->click();
                QCoreApplication::processEvents();
            }
        };
        EXPECT_EQ(c.box->width(), w.normal);
        EXPECT_EQ(rightEdge(c.box), w.rightEdge);
        click(up, 1);  // never narrower than at the first activation
        EXPECT_EQ(c.box->width(), w.normal);
        click(down, 1);
        EXPECT_EQ(c.box->width(), w.normal + 20);
        EXPECT_EQ(rightEdge(c.box), w.rightEdge);
        // Each click adds 20 pixels to the current width, so two more after the first make normal
        // + 60.
        click(down, 2);
        EXPECT_EQ(c.box->width(), w.normal + 60);
        EXPECT_EQ(rightEdge(c.box), w.rightEdge);
        // Never wider than the widest: then it covers the tabs' place.
        click(down, 200);
        EXPECT_EQ(c.box->width(), w.max);
        EXPECT_EQ(rightEdge(c.box), w.rightEdge);
        EXPECT_LT(c.box->x(), tabsRight - 100);
        EXPECT_EQ(f.size(), window);
        // Narrowing counts from the widest width itself, even where that is no whole number of
        // steps from the normal one.
        click(up, 1);
        EXPECT_EQ(c.box->width(), w.max - 20);
        click(up, 200);
        EXPECT_EQ(c.box->width(), w.normal);
        EXPECT_EQ(rightEdge(c.box), w.rightEdge);
        EXPECT_EQ(f.tab_ModuleData->x() + f.tab_ModuleData->width(), tabsRight);
    }

    // Showing the coefficient panel gives both their normal width back;
    // hiding it keeps the output panel's.
    EquationPanelsOf(f).spn_EquationWidth_Click(f.txt_ModuleEquation, false);
    // The coefficient box is widened too, so that its return to the normal width further down
    // shows a real change.
    EquationPanelsOf(f).spn_EquationWidth_Click(f.CoefficientEquationBox, false);
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->width(), w.normal + 20);
    f.mnu_ViewTopic_Click(9);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->width(), w.normal);
    EXPECT_EQ(f.CoefficientEquationBox->width(), w.normal);

    // Stretched, a panel spans the display and its spinner does nothing;
    // shrunk back, it has its normal width.
    EquationPanelsOf(f).spn_EquationWidth_Click(f.txt_ModuleEquation, false);
    // Stretched from normal + 20. Shrinking back below must give the normal width, not the widened
    // one from before.
    EquationPanelsOf(f).cmd_Reset_Click(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.tab_ModuleData->isVisible());
    const int stretched = f.txt_ModuleEquation->width();
    EXPECT_GE(stretched, w.max);
    EXPECT_EQ(rightEdge(f.txt_ModuleEquation), w.rightEdge);
    EquationPanelsOf(f).spn_EquationWidth_Click(f.txt_ModuleEquation, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txt_ModuleEquation->width(), stretched);
    EquationPanelsOf(f).cmd_Reset_Click(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.tab_ModuleData->isVisible());
    EXPECT_EQ(f.txt_ModuleEquation->width(), w.normal);
    EXPECT_EQ(rightEdge(f.txt_ModuleEquation), w.rightEdge);
    EXPECT_EQ(f.size(), window);
}

// Calls the width spinner of `box` from inside whatever resizes or refills
// it, and keeps the widths it saw before and after.
class WidthClickInside final : public QObject {
public:
    WidthClickInside(SystemModelForm& form, RichTextBox* box) : form_(form), box_(box) {
        box->installEventFilter(this);
    }
    void click() {
        // Clicks once and only after arm(). The mark is set before the spinner is called, because
        // a resize caused by that call would come back through eventFilter and click again without
        // end.
        if (armed_ && !done_) {
            done_ = true;
            before = box_->width();
            EquationPanelsOf(form_).spn_EquationWidth_Click(box_, false);
            after = box_->width();
        }
    }
    void arm() { armed_ = true; }
    // Stay at -1 if the click never took place, so the tests can tell a click without effect from
    // no click at all.
    int before = -1, after = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            click();
        // Lets the event go on, so the box is still resized as usual.
        return false;
    }

private:
    SystemModelForm& form_;
    RichTextBox* box_;
    bool armed_ = false, done_ = false;
};

TEST_F(SystemModelChromeTest, TheWidthSpinnersDoNothingWhileTheFormLaysOutOrRefreshes) {
    SystemModelForm& f = open();
    const int normal = EquationPanelsOf(f).widths().normal;
    // The panels being shown by program.
    {
        WidthClickInside inside(f, f.txt_ModuleEquation);
        inside.arm();
        f.mnu_ViewTopic_Click(9);
        // Proves that the click really happened during the layout, since before would otherwise be
        // -1. Only then does the unchanged width below mean that the spinner was held back.
        ASSERT_EQ(inside.before, normal);
        EXPECT_EQ(inside.after, normal);
    }
    // The module being shown again.
    {
        WidthClickInside inside(f, f.CoefficientEquationBox);
        QObject::connect(f.txt_ModuleEquation, &QTextEdit::textChanged, &inside,
                         [&inside] { inside.click(); });
        // Typed but not taken: the refresh puts the stored equation back.
        f.txt_ModuleEquation->setPlainText(QStringLiteral("p1 + p2"));
        // Armed only after the text is set: setPlainText itself emits textChanged and would use up
        // the one click before the refresh begins.
        inside.arm();
        f.RefreshModuleDisplay();
        ASSERT_EQ(inside.before, normal);
        EXPECT_EQ(inside.after, normal);
    }
    // Idle, the same click widens.
    EquationPanelsOf(f).spn_EquationWidth_Click(f.CoefficientEquationBox, false);
    EXPECT_EQ(f.CoefficientEquationBox->width(), normal + 20);
}

TEST_F(SystemModelChromeTest, SpinnersKeepTheirLimitsAndTheFirstActivationArrangesOnce) {
    SystemModelForm& f = open();
    // The lowest height the panel may reach is what its height spinner needs.
    const int lowest = Named<QWidget>(f, QStringLiteral("spn_ModuleEqH"))->sizeHint().height();
    const QSize window = f.size();
    // Far more clicks than the room allows, so that the limit decides where the panel ends. As
    // with the widths, false enlarges and true reduces.
    for (int i = 0; i < 60; ++i) {
        EquationPanelsOf(f).spn_EquationHeight_Click(f.txt_ModuleEquation, false);
        QCoreApplication::processEvents();
    }
    // Both bottom edges are mapped into the window's coordinates, so they can be compared whatever
    // widgets the boxes stand in.
    const int bottom = f.ss_results->mapTo(&f, QPoint(0, f.ss_results->height())).y();
    EXPECT_LE(f.txt_ModuleEquation->mapTo(&f, QPoint(0, f.txt_ModuleEquation->height())).y(),
              bottom);
    // The panel grew into the parameter grid's room, the window kept its size.
    EXPECT_GT(f.txt_ModuleEquation->height(), 3 * lowest);
    EXPECT_EQ(f.size(), window);
    EXPECT_TRUE(f.ss_results->isVisible());
    for (int i = 0; i < 60; ++i) {
        EquationPanelsOf(f).spn_EquationHeight_Click(f.txt_ModuleEquation, true);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.txt_ModuleEquation->height(), lowest);

    EXPECT_TRUE(f.pnl_Procedure_Hdr->font().bold());
    EXPECT_FALSE(f.pnl_AddParameters->font().bold());
    // The first activation left the header bold. With the bold taken off by hand, a second
    // activation that arranged the form again would bring it back, so a plain header afterwards
    // proves that it did not.
    QFont plain = f.pnl_Procedure_Hdr->font();
    plain.setBold(false);
    f.pnl_Procedure_Hdr->setFont(plain);
    f.Form_Activate();
    EXPECT_FALSE(f.pnl_Procedure_Hdr->font().bold());
}

}  // namespace
