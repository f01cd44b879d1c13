#pragma once
// How a main-table row opens its worksheet: each worksheet family binds its
// opener by its id at start-up, and the main table looks it up for the row,
// so that the table names no worksheet.
#include <functional>

#include "model/WorksheetList.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

class QWidget;
struct WorksheetServices;

// What the main table hands the worksheet of a row.
struct MainRowOpening {
    StateGroups groups;
    const WorksheetServices& services;          // the worksheet is handed those it uses
    QWidget* owner = nullptr;                   // the worksheet opens over it
    int row = 0;                                // 1 to 12
    ResultReceiver<SourceRowResult> sourceRow;  // OK: the row's values
    CancelReceiver cancel;                      // closed without a result
    std::function<void()> paintAgain;           // the table paints again
};

struct MainRowOpener {
    void (*open)(const MainRowOpening&) = nullptr;
};

inline void bindMainRowOpener(WorksheetId id, void (*open)(const MainRowOpening&)) {
    worksheetParts<MainRowOpener>()[id] = {open};
}
