#include "reports/ReportOptionsReturn.h"

#include "model/analysis/Session.h"

void reportOptionsKept(Session& session, const ResultReceiver<ReportOptionsResult>& receiver,
                       bool optionsComplete) {
    if (optionsComplete) {
        if (session.ReportOptionsVisited.size() < 2)
            session.ReportOptionsVisited.resize(2);
        session.ReportOptionsVisited[1] = -1;
    }
    if (receiver)
        receiver({});
}
