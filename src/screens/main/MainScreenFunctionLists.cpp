// What an item of the main screen's function lists runs.
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "core/MainScreenLogic.h"
#include "data/UnitsDatabase.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ReportOptions.h"
#include "screens/ScreenFunctions.h"
#include "screens/main/FunctionLists.h"
#include "screens/main/MainScreen.h"
#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"
#include "ui/FrontWindows.h"
#include "ui/RunCommands.h"
#include "ui/SharedResources.h"

namespace {

// The comparison is exact, including case. The literals in runFunctionListItem must therefore
// match the list texts letter for letter, because an item that matches none of them runs nothing.
bool is(const QString& text, const char* item) {
    return text == QLatin1String(item);
}

// The new file is asked for, checked, adopted and saved, in that order. An early exit sets
// ErrorFlag and leaves the path in the settings as it was.
void chooseUnitsDatabase(const StateGroups& groups) {
    const std::optional<QString> chosen =
        askForUnitsDatabaseFile(groups.session, groups.settings,
                                QStringLiteral("Locate the Measurement Units Database."));
    // A cancelled dialog gives no value and an answer of blanks gives an empty path. Both are
    // treated as no choice.
    if (!chosen || chosen->trimmed().isEmpty()) {
        groups.session.ErrorFlag = true;
        return;
    }
    // A file that fails the check is not adopted; the check has said why.
    if (!OpenUnitsDatabase(chosen->trimmed(), true)) {
        groups.session.ErrorFlag = true;
        return;
    }
    // The path is replaced only after the file has opened, and the measurement areas are read
    // again so that the shared lists follow the new database.
    groups.settings.UnitsDatabasePath = chosen->trimmed();
    SharedResources::instance().readAreas();
    // Saving comes last because the database is already in use by then. A failed write costs the
    // choice for later sessions, but does not undo it or set ErrorFlag.
    if (!WriteProfileString(QStringLiteral("Units Database"), QStringLiteral("Database Name"),
                            groups.settings.UnitsDatabasePath))
        MsgBox(QStringLiteral("The settings file %1 cannot be written, so the units database "
                              "is used for this session only.")
                   .arg(settingsFilePath()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Settings Not Saved"));
}

}  // namespace

// A chosen item runs the command of the matching menu item, grid button or
// option. Items of the DB, EX, OP, PL and UN lists commit the grid's pending
// entry first.
void Velmoran::runFunctionListItem(FunctionList list, const QString& t) {
    // Setup items open option dialogs or choose the units database, and leave an entry that is
    // still being typed as it is.
    if (list != FunctionList::Setup)
        table_->commitTypedCell();
    switch (list) {
        case FunctionList::DB:
            if (is(t, "Select the Subject Item"))
                mnu_Select_SU_Click();
            else if (is(t, "Select the Measuring Item"))
                mnu_Select_MTE_Click();
            break;
        case FunctionList::EX:
            if (is(t, "Show the Print Options"))
                mnu_Print_Click(1);
            else if (is(t, "Run an External Application"))
                mnu_RunAction_Click(0);
            else if (is(t, "Use a Spreadsheet for Offline Work"))
                OpenPreferredSpreadsheet(groups());
            else if (is(t, "Use a Calculator for Offline Work"))
                OpenPreferredCalculator(groups());
            else if (is(t, "Update Units"))
                mnu_Edit_Action_Click(6);
            else if (is(t, "View Notes"))
                mnu_Notes_Click();
            break;
        case FunctionList::PL:
            if (is(t, "Show the Subject Parameter Distribution"))
                mnu_SUPlot_Click();
            else if (is(t, "Show the Measuring Parameter Distribution"))
                mnu_MTEPlot_Click();
            else if (is(t, "Show the Measurement Error Distribution"))
                mnu_ProcessPlot_Click();
            else if (is(t, "View the Pareto Chart"))
                mnu_ParetoChart_Click();
            break;
        case FunctionList::OP:
            if (is(t, "Set the Measurement Configuration")) {
                ChangeMeasurementConfiguration();
            } else if (is(t, "Define the Subject Parameter Reliability Model")) {
                growth_->pnl_Lbl_Click(5);
            } else if (is(t, "Define the Measuring Parameter Reliability Model")) {
                // The current screen is recorded before the worksheet is opened.
                session_.CurrentScreen = Screen::MainScreen;
                table_->showReliabilityModelWorksheet(false);
                // Events still queued after the worksheet call are handled now, so that whatever
                // they do comes before the move to row 1 and not after it.
                QApplication::processEvents();
                table_->activateCell(MainGrid::StdUncertaintyColumn, 1);
                // The navigator is brought back here for the same reason as after a refused sample
                // item in the UN list.
                NavigatorComeBack(session_);
            } else if (is(t, "Set the Subject Parameter % In-tolerance")) {
                // Asks for a missing reliability model first and goes on once
                // it is complete.
                SetBiasReference(0);
            } else if (is(t, "Set the Measuring Parameter % In-tolerance")) {
                // The argument picks the side: 0 is the subject parameter and 1 the measuring
                // parameter.
                SetBiasReference(1);
            } else if (is(t, "Set the Displayed Precision")) {
                mnu_Precision_Click();
            } else if (is(t, "Set the Option for Displaying Bold Fonts")) {
                mnu_BoldFonts_Click();
            }
            break;
        case FunctionList::UN: {
            const int row = processItemRow(t);
            // A row of 0 means the text belongs to no process row, so there is no button to press.
            if (row == 0)
                return;
            // Whether an item is allowed depends on the measurement configuration. A returned
            // value holds the message and its title, and the row's button is then not pressed. No
            // value means the item may run.
            if (const auto refusal =
                    sampleItemRefusal(t, analysis_.mainTable.MeasurementConfiguration)) {
                MsgBox(refusal->text, MsgButtons::OK, MsgIcon::Exclamation, refusal->title);
                // The navigator hid itself before it chose the item.
                NavigatorComeBack(session_);
                return;
            }
            // This has the effect of clicking the button in column 1 of the row. The column comes
            // first, as with SS_Change.
            table_->SS_ButtonClicked(1, row);
            if (row == 8)
                ui().processEvents();
            break;
        }
        case FunctionList::Setup:
            // The last argument of showOptionsTab picks the tab: 0 for general preferences and the
            // startup screen, 2 for report fonts, 3 for file locations and 4 for labels.
            // mnu_Options_Click opens tab 0 as well.
            if (is(t, "Set General Preferences") || is(t, "Choose the Preferred Startup Screen")) {
                showOptionsTab(session_, settings_, 0);
            } else if (is(t, "Select Report Options")) {
                // The sigma is read from the growth panel just before the dialog opens, because
                // the panel's text may have changed since the last full refresh stored it.
                ReportGrowthSigma = ControlNumber(growth_->sigmaText());
                session_.CurrentScreen = Screen::MainScreen;
                ShowReportOptions(analysis_, session_, settings_, services(), this,
                                  table_->reportOptionsReceiver());
            } else if (is(t, "Select Report Fonts")) {
                showOptionsTab(session_, settings_, 2);
            } else if (is(t, "Set Preferred Labels for Reports")) {
                showOptionsTab(session_, settings_, 4);
            } else if (is(t, "View/Establish File Locations")) {
                showOptionsTab(session_, settings_, 3);
            } else if (is(t, "Choose the Measurement Units Database")) {
                chooseUnitsDatabase(groups());
            }
            break;
    }
}

void Velmoran::mnu_Options_Click() {
    showOptionsTab(session_, settings_, 0);
}
