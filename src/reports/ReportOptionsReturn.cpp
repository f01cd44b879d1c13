#include "reports/ReportOptionsReturn.h"

#include "model/Screens.h"
#include "model/State.h"
#include "ui/WindowHelpers.h"

void reportOptionsKept(QWidget* mainScreen, bool optionsComplete) {
    if (optionsComplete) {
        if (ReportOptionsVisited.size() < 2)
            ReportOptionsVisited.resize(2);
        ReportOptionsVisited[1] = -1;
    }
    FormControlCommand = FormCommand::ReportOptionsClosed;
    CmdFormControl_Click(mainScreen);
}
