#include "reports/ReportOptionsReturn.h"

#include "model/analysis/Session.h"

void reportOptionsKept(Session& session, const ResultReceiver<ReportOptionsResult>& receiver,
                       bool optionsComplete) {
    reportOptionsKept(session.ReportOptionsVisited, receiver, optionsComplete);
}

void reportOptionsKept(IntList& optionsVisited, const ResultReceiver<ReportOptionsResult>& receiver,
                       bool optionsComplete) {
    if (optionsComplete) {
        if (optionsVisited.size() < 2)
            optionsVisited.resize(2);
        optionsVisited[1] = -1;
    }
    if (receiver)
        receiver({});
}
