// The System Model window's toolbar: one keyed table of 31 buttons in nine
// groups, each running a command of the window's menus.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/ToolbarImages.h"
#include "system/ui/SystemModelForm.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"
#include "ui/WorksheetToolbar.h"

namespace {

const QString kSelectRowTitle = QStringLiteral("Select Table Row");

}  // namespace

bool SystemModelForm::editItemVisible(int index) const {
    const QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_EditTopic"), index);
    return a && a->isVisible();
}

void SystemModelForm::tb_SysModel_ButtonClick(const QString& key) {
    struct Item {
        const char* key;
        void (SystemModelForm::*handler)(int);
        int index;
    };
    using F = SystemModelForm;
    static const Item kItems[] = {
        {"new", &F::mnu_FileTopic_Click, 1},
        {"open", &F::mnu_FileTopic_Click, 2},
        {"save", &F::mnu_FileTopic_Click, 3},
        {"saveAs", &F::mnu_FileTopic_Click, 4},
        {"configuration", &F::mnu_PrintOptions_Click, 0},
        {"getMTE", &F::mnu_EditTopic_Click, 14},
        {"item", &F::mnu_EditTopic_Click, 13},
        {"sysDiagram", &F::mnu_ViewTopic_Click, 1},
        {"sysEqn", &F::mnu_ViewTopic_Click, 2},
        {"sysErrEqn", &F::mnu_ViewTopic_Click, 3},
        {"pareto", &F::mnu_ViewTopic_Click, 5},
        {"coeffEqn", &F::mnu_ViewTopic_Click, 9},
        {"gainsLosses", &F::mnu_Worksheets_Action_Click, 5},
        {"functions", &F::mnu_HelpTopic_Click, 11},
        {"run", &F::mnu_RunAction_Click, 0},
        {"spreadsheet", &F::mnu_RunAction_Click, 1},
        {"calculator", &F::mnu_RunAction_Click, 2},
    };
    for (const Item& i : kItems)
        if (key == QLatin1String(i.key)) {
            (this->*i.handler)(i.index);
            return;
        }
    // The clipboard buttons: 0 Cut, 1 Copy, 2 Paste, 3 Delete.
    static const char* const kClipboard[] = {"cutBlue", "copyBlue", "pasteBlue", "deleteRed"};
    for (int i = 0; i < 4; ++i)
        if (key == QLatin1String(kClipboard[i])) {
            if (i == 2)
                session_.UserEdited = true;
            clipboardEdit(i);
            if (i != 1)
                session_.UserEdited = true;
            return;
        }
    if (key == QLatin1String("exit")) {
        mnu_Exit_Click();
    } else if (key == QLatin1String("print") || key == QLatin1String("preview")) {
        // Printed from here the report leaves step 7 as it was.
        showPrintedReport(false, key == QLatin1String("preview"), false);
    } else if (key == QLatin1String("undo")) {
        mnu_Edit_Undo_Click();
    } else if (key == QLatin1String("insertRow") || key == QLatin1String("deleteRow")) {
        const bool insert = key == QLatin1String("insertRow");
        if (editItemVisible(insert ? 6 : 7))
            mnu_EditTopic_Click(insert ? 6 : 7);
        else
            MsgBox(insert ? QStringLiteral("Select a row in the Error Source Table for inserting "
                                           "the new error source.")
                          : QStringLiteral("Select an error source in the Error Source Table."),
                   MsgButtons::OK, MsgIcon::Exclamation, kSelectRowTitle);
    } else if (key == QLatin1String("calculatorL")) {
        mnu_CFacCalculator_Click();
    } else if (key == QLatin1String("correlations")) {
        mnu_Correlations_Click();
    } else if (key == QLatin1String("autocalc")) {
        // The recalculation shows what it finds.
        showCoefficientMessages_ = true;
        mnu_Autocalc_Action_Click(1);
        showCoefficientMessages_ = false;
    } else if (key == QLatin1String("help")) {
        if (session_.CurrentScreen == Screen::SystemModules)
            ShowHelpTopic(278);
    }
    // "insertRowDisabled", "deleteRowDisabled" and any other key do nothing.
}
