// The main screen's Tools menu and the units taken from the instrument database.
#include <QApplication>

#include "app/TresvikViewer.h"
#include "core/CombinedUncertainty.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/MainScreenLogic.h"
#include "screens/ScreenFunctions.h"
#include "screens/main/MainScreen.h"

namespace {

// The correlation worksheet comes later; until then it ends as if left
// without saving.
bool correlationWorksheetSaved(Velmoran& v) {
    v.commandNotAvailable(QStringLiteral("Correlations"));
    return false;
}

}  // namespace

void Velmoran::mnu_Configuration_Click() {
    commitTypedCell();
    ChangeMeasurementConfiguration();
}

void Velmoran::mnu_Correlations_Click() {
    commitTypedCell();
    CorrelationContext = QStringLiteral("Main");
    if (CorrelationPairIndex[0] == 0 && CorrelationPairIndex[1] == 0)
        CorrelationPairIndex = {0, 1};
    CorrelationFirstSource = QStringLiteral("SU bias");
    CorrelationSecondSource = QStringLiteral("MTE bias");
    const int i = CorrelationPairIndex[0], j = CorrelationPairIndex[1];
    CorrelationCoefficient = MainCorrelation.contains(i, j) ? MainCorrelation.at(i, j) : 0.0;
    ErrorFlag = false;
    const bool saved = correlationWorksheetSaved(*this);
    QApplication::processEvents();
    if (!saved) {
        ErrorFlag = false;
        return;
    }
    setPainting(false);
    ComputeCombinedUncertainty();
    RefreshErrorSourceTable();
    RefreshStepCheckMarks();
    setCellText(MainGrid::TotalRow, 3,
                formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
    setPainting(true);
}

void Velmoran::mnu_SPC_Action_Click(int index) {
    commitTypedCell();
    if (index == 2) {
        StartTresvikViewer();
        return;
    }
    if (index != 1)
        return;
    if (MeasurementConfiguration == QLatin1String("General") ||
        MeasurementConfiguration == QLatin1String("None")) {
        if (MsgBox(QStringLiteral("To utilize SMPC, the MTE Model, SU Model or Indirect Model "
                                  "Measurement Configuration must be selected.\r\n\r\n"
                                  "Do you want to do this now?"),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Measurement Configuration Not Selected")) == MsgAnswer::Yes)
            ChangeMeasurementConfiguration();
        return;
    }
    if (DataEntrySampleCount[1] == 0.0 && DataEntrySampleCount[2] == 0.0) {
        MsgBox(QStringLiteral("To utilize SMPC, measured values need to be entered for the "
                              "subject parameter, the measuring parameter or both.\r\n\r\n"
                              "Measured values are entered on the Data Entry Worksheet accessed "
                              "by clicking the 'Subject Parameter Random' or 'Measuring "
                              "Parameter Random' button  on this screen."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Measured Values Not Entered."));
        return;
    }
    QApplication::processEvents();
    CurrentScreen = Screen::MainScreen;
    FormControlCommand = FormCommand::SmpcResultsClosed;
    // The SMPC results window comes later: nothing it would change is touched.
    commandNotAvailable(QStringLiteral("SMPC Worksheet"));
}

void Velmoran::mnu_Scratchpad_Click() {
    ScratchpadContext = QStringLiteral("Main Screen");
    commandNotAvailable(QStringLiteral("Scratchpad"));
}

void Velmoran::mnu_Reliability_Click() {
    pnl_Lbl_Click(5);
}

// mnu_Options_Click opens the options dialog as the setup list does, beside
// it in MainScreenFunctionLists.cpp.

// The instrument database browser comes later; until then taking a unit
// ends as a cancelled browser does, and nothing of the analysis changes.
namespace {

void takeUnitFromDatabase(Velmoran& v, bool subject) {
    v.commitTypedCell();
    NavigatorStepBack(false);
    const int k = subject ? 0 : 1;
    if (subject) {
        LoadSUUnitID();
        TransferItem.ItemIndex = SelectedItemIndex[k];
        LoadSUParameter();
    } else {
        LoadMTEUnitID();
        TransferItem.ItemIndex = SelectedItemIndex[k];
        LoadMTEParameter();
    }
    ErrorFlag = false;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    CurrentScreen = Screen::MainScreen;
    v.commandNotAvailable(subject ? QStringLiteral("Select Subject Unit from Database")
                                  : QStringLiteral("Select Measuring Unit from Database"));
    NavigatorComeBack();
    QApplication::processEvents();
    // As after a cancel: ErrorFlag clear, and the stored item index of
    // either unit stays as it was.
    ErrorFlag = false;
    CurrentScreen = Screen::MainScreen;
}

}  // namespace

void Velmoran::mnu_Select_SU_Click() {
    takeUnitFromDatabase(*this, true);
}

void Velmoran::mnu_Select_MTE_Click() {
    takeUnitFromDatabase(*this, false);
}
