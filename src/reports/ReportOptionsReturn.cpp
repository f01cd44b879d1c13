/*
 * Marks entry 1 of the visited list when the options are complete, and calls the receiver, if set,
 * either way.
 */
#include "reports/ReportOptionsReturn.h"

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
