#pragma once
// What the instrument database browser computes and decides, apart from its
// window: the menus per opener, the sort fields of its menus, the limits of
// the detail panel, the exported row, and the state changes of Select and
// Return.
#include <QString>
#include <array>
#include <functional>

#include "data/RecordSet.h"
#include "model/RecordProcedures.h"
#include "model/Records.h"
#include "model/analysis/StateGroups.h"
#include "model/analysis/StateTypes.h"

struct ParameterRecords;

// What the browser shows and does for the screen that opened it.
struct BrowserCallerRules {
    bool perSideSetup = false;     // the side's item and standards-only memory
    bool importAndUpdate = false;  // the "&Import" and "&Update" menus
    bool select = true;            // the "Se&lect" menu
};
BrowserCallerRules browserRulesFor(const QString& screen);

struct SortField {
    const char* field;
    const char* caption;
};
// The fields of the item and parameter Sort menus, in menu order.
const std::array<SortField, 14>& itemSortFields();
const std::array<SortField, 8>& parameterSortFields();
// The menu position of the key among the fields (exact spelling), -1 when
// the key is no Sort field.
template <std::size_t N>
int sortFieldIndex(const std::array<SortField, N>& fields, const QString& key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (key == QLatin1String(fields[i].field))
            return static_cast<int>(i);
    }
    return -1;
}
// The key when it is a Sort field, else the menu's default ("Control Number",
// "Parameter Name"); checked gets the menu position to mark, -1 for none.
QString browserItemSortKey(const QString& key, int& checked);
QString browserParameterSortKey(const QString& key, int& checked);

// The format of a limit shown beside a nominal value: the larger of the
// nominal's decimals and one more than the decades between nominal and
// offset. A zero nominal or offset keeps the format.
void ScaledFormat(double nominal, double offset, const QString& nominalFormat, QString& format);

// The specification's offsets and limits into the template copy t. The unit
// factor is offset units per nominal unit (0 reads as 1). A measuring
// parameter is evaluated at the subject's nominal value (the test point),
// given in the measuring parameter's nominal units.
void ComputeToleranceLimits(ParameterRecord& t, double unitFactor, bool measuring,
                            double subjectNominal);
// The error limits of reference-standard data: u × k, u × √3 at 100 %,
// u × t(n − 1) for a sample, u × the normal factor otherwise; a confidence of
// 0 leaves the offsets as loaded.
void ComputeErrorLimits(ParameterRecord& t);

// SelectedItemRow from the current rows of the two sets (cells 1 to 24).
void LoadSelectedRecords(SelectedItemCells& row, const RecordSet& items,
                         const RecordSet& parameters);

// What Select and Return leave to the window: saving the sort keys, and
// handing the exported row to the equipment list while it is requested.
struct BrowserHooks {
    std::function<void()> saveSortKeys;
    std::function<void()> rowExported;
};

// What Select and Return hand back into the opener's context: the analysis'
// parameters and the record copies, the screens, and the marks of the sides.
struct BrowserHandBack {
    ParameterRecords& records;
    RecordCopies copies;
    // The side the opener browses for.
    ParameterSide side;
    QString& currentScreen;
    const QString& callerScreen;
    bool& errorFlag;
    const bool& instrumentDbOpen;
    // The equipment list's request for the exported row, and that row.
    bool& listItemRequest;
    SelectedItemCells& selectedItemRow;
    LongPair& selectedParameterIndex;
    bool& suppressNotices;
    const bool& showStandardsOnly;
    bool& subjectStandardsOnly;
    bool& measuringStandardsOnly;
    FlagPair& databaseParameterFound;
    bool& subjectBiasOutdated;
    bool& measuringBiasOutdated;
    bool& analysisChanged;
    QString& measurementAreaBeforeLoad;
    // The settings' DateFormatString, for the item's revision date.
    const QString& dateFormat;
};
BrowserHandBack browserHandBackOf(Analysis& analysis, Session& session, const Settings& settings,
                                  ParameterSide side);
// The same around the caller's transfer records.
BrowserHandBack browserHandBackOf(Analysis& analysis, Session& session, const Settings& settings,
                                  ParameterSide side, ItemRecord& transferItem,
                                  ParameterRecord& transferParameter);

// Return: the screen and the working copies back, ErrorFlag set, the sort
// keys saved. The window writes its layouts and presses the receiver.
void ReturnFromBrowser(const BrowserHandBack& back, const BrowserHooks& hooks);

enum class SelectOutcome {
    StayOpen,  // nothing taken: no database, a refused parameter or a failure
    Close,     // taken, or nothing to take
    Exported,  // the exported row was built; the working copies restored
};
// Select: the current item and parameter into the hand-back's side, or the
// exported row when ListItemRequest is set.
// A measuring parameter that does not suit the subject's stores nothing.
SelectOutcome SelectFromBrowser(const BrowserHandBack& back, const RecordSet& items,
                                const RecordSet& parameters, bool referenceStandardView,
                                const BrowserHooks& hooks);
