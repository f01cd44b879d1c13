#include "reports/ReportOptionsReturn.h"

#include "model/Screens.h"
#include "model/State.h"
#include "ui/WindowHelpers.h"

void reportOptionsKept(Session& session, QWidget* mainScreen, bool optionsComplete) {
    if (optionsComplete) {
        if (session.ReportOptionsVisited.size() < 2)
            session.ReportOptionsVisited.resize(2);
        session.ReportOptionsVisited[1] = -1;
    }
    session.FormControlCommand = FormCommand::ReportOptionsClosed;
    CmdFormControl_Click(mainScreen);
}
