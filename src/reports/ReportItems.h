#pragma once
// The 22 items of the analysis report as the report options list them: their
// names, which item each sub-item belongs to, the notes each item opens, and
// which items the current analysis can fill and where a Pareto chart has more
// than one bar. Plain logic over the analysis, without the window.
#include <QString>
#include <array>
#include "model/Types.h"
#include "model/analysis/StateGroups.h"

// The item's name in the list (1 to 22).
QString reportItemName(int row);
// The item a sub-item belongs to (2 to 1, 13-16 to 12, 19-22 to 18); 0 for a main item.
int reportItemParent(int row);
inline bool isReportSubItem(int row) {
    return reportItemParent(row) != 0;
}
// The sub-items of a main item, as first and last row; {0, -1} when it has none.
std::pair<int, int> reportSubItems(int row);

// The notes a main item opens: the notes context key, and the parameter or
// module slot the key needs (DataEntryParameter for the random samples, the
// main analysis's slot for sampling and computation; 0 when none). An empty
// key for items without notes of their own.
struct ReportItemNotes {
    QString key;
    int dataEntryParameter = 0;
    int module = 0;
};
ReportItemNotes reportItemNotes(int row);

// Indexed by row 1 to 22; element 0 is not used.
struct ReportItemRules {
    std::array<bool, kReportItemCount + 1> applies{};
    std::array<bool, kReportItemCount + 1> paretoPossible{};
};

// Which items the analysis can fill, for the dialog opened from screen, and
// where a Pareto chart is possible.
ReportItemRules FillReportItems(const Analysis& analysis, const Session& session,
                                const QString& screen);
