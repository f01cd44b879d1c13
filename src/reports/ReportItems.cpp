/*
 * Answers questions about the report's items by row number: name, parent, sub-items, notes, and
 * whether the analysis can fill the row. Rows that belong to a worksheet are found in the
 * worksheet list through worksheetItem; the others come from the fixed table and switches here.
 * FillReportItems starts with rows 1 to 22 allowed, lets its rules take rows away, and then asks
 * the worksheets' own tests. Nothing is kept between calls, so an answer reflects the analysis as
 * it stands at the call.
 */
#include "reports/ReportItems.h"

#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/WorksheetList.h"

namespace {

// The items' names; a worksheet's item takes its name from the worksheet list.
const char* const kNames[kReportItemCount + 1] = {"",
                                                  "Summary Report",
                                                  "Uncertainty Growth Analysis",
                                                  "Subject Parameter Data",
                                                  "Measuring Parameter Data",
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  "Parameter Value Equation",
                                                  "Sensitivity Coefficient Equations",
                                                  "Error Source Comments",
                                                  "Equipment Used List",
                                                  "SMPC Analysis Results",
                                                  "System Analysis Results",
                                                  "Module Reports",
                                                  "Module Output Equations",
                                                  "Module Coefficient Equations",
                                                  "System Model Diagram"};

// Main-table rows (1-based) of the sources the items report; the tables are 0-based.
constexpr int kComputation = 9, kUserDefined = 12;
constexpr int kTotal = 12;  // the total row's index
// The slot read in ComputationTotalUncertainty and ComputationRowCount. It equals kTotal in number
// only: the two index different arrays and must not be merged.
constexpr int kMainSlot = 12;

// Takes a 1-based row, so kComputation = 9 reads rows[8]. A row counts only when its uncertainty
// is not zero and its flag is set as well.
bool defined(const Analysis& analysis, int mainRow) {
    const int k = mainRow - 1;
    return analysis.mainTable.rows[k].ErrorSourceStdUncertainty != 0.0 &&
           analysis.mainTable.rows[k].ErrorSourceDefined;
}

// The stored count is held to the array's upper bound, so a larger count cannot read past the end.
// A count of 0 gives true, and a field of blanks alone counts as empty.
bool equipmentListEmpty(const Analysis& analysis) {
    const int rows = std::min<int>(analysis.mainTable.EquipmentListCount[0],
                                   analysis.mainTable.EquipmentList.ub1());
    for (int r = 1; r <= rows; ++r)
        for (int f = 1; f <= std::min(25, analysis.mainTable.EquipmentList.ub0()); ++f)
            if (!analysis.mainTable.EquipmentList.at(f, r).trimmed().isEmpty())
                return false;
    return true;
}

int countAbove(auto&& value, int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i)
        if (value(i) != 0.0)
            ++n;
    return n;
}

// The worksheet item of the row, and the worksheet it belongs to.
const WorksheetReportItem* worksheetItem(int row, const WorksheetDescriptor** of = nullptr) {
    // The first match wins, and of is written only on a match. Both pointers lead into the list's
    // entries and own nothing.
    for (const WorksheetDescriptor& w : worksheetList()) {
        for (const WorksheetReportItem& item : w.reportItems) {
            if (item.row == row) {
                if (of)
                    *of = &w;
                return &item;
            }
        }
    }
    return nullptr;
}

}  // namespace

QString reportItemName(int row) {
    if (row < 1 || row > kReportItemCount)
        return QString();
    // The worksheet list is asked first because kNames holds null for rows 5 to 12.
    if (const WorksheetReportItem* item = worksheetItem(row))
        return item->name;
    return QString::fromLatin1(kNames[row]);
}

int reportItemParent(int row) {
    if (row == 2)
        return 1;
    if (row >= 13 && row <= 16)
        return 12;
    if (row >= 19 && row <= 22)
        return 18;
    return 0;
}

std::pair<int, int> reportSubItems(int row) {
    switch (row) {
        case 1:
            return {2, 2};
        case 12:
            return {13, 16};
        case 18:
            return {19, 22};
        default:
            // A loop from 0 to -1 makes no pass, so a caller can loop without testing first. The
            // ranges above must agree with reportItemParent.
            return {0, -1};
    }
}

ReportItemNotes reportItemNotes(int row) {
    const WorksheetDescriptor* w = nullptr;
    // w is set whenever an item is found. The key pointer is followed without a test, so a
    // worksheet with report items must have its notes key set.
    if (const WorksheetReportItem* item = worksheetItem(row, &w))
        return {*w->notes.key, item->dataEntryParameter, item->module};
    switch (row) {
        case 1:
            return {NotesKey::MainScreen};
        case 3:
            return {NotesKey::SUTemplate};
        case 4:
            return {NotesKey::MTETemplate};
        case 17:
            return {NotesKey::SMPC};
        default:
            return {};
    }
}

ReportItemRules FillReportItems(const Analysis& analysis, const Session& session,
                                const QString& screen) {
    ReportItemRules r;
    auto& a = r.applies;
    a.fill(true);
    a[0] = false;
    const QString& config = analysis.mainTable.MeasurementConfiguration;
    // kTotal is used directly as a 0-based index, unlike the rows given to defined: this reads
    // rows[12], while kUserDefined = 12 reads rows[11].
    if (analysis.mainTable.rows[kTotal].ErrorSourceStdUncertainty == 0.0)
        a[1] = false;
    if (analysis.records.SUParameter.ReliabilityCoefficients[1] == 0.0)
        a[2] = false;
    if (analysis.records.SUParameter.UpperToleranceOffset == 0.0 &&
        analysis.records.SUParameter.LowerToleranceOffset == 0.0)
        a[3] = false;
    if (analysis.records.MTEParameter.UpperToleranceOffset == 0.0 &&
        analysis.records.MTEParameter.LowerToleranceOffset == 0.0)
        a[4] = false;
    if (analysis.computation.ComputationTotalUncertainty[kMainSlot] == 0.0 ||
        !defined(analysis, kComputation))
        a[8] = false;
    if (!defined(analysis, kUserDefined))
        for (int i = 12; i <= 16; ++i)
            a[i] = false;
    // This takes away the sub-items only; row 12 itself can stay without root variables.
    if (analysis.root.RootVariableCount <= 0)
        for (int i = 13; i <= 16; ++i)
            a[i] = false;
    if (equipmentListEmpty(analysis))
        a[16] = false;
    // In other configurations one sample count above 1 is enough to keep row 17: counts of 1 and 5
    // keep it, 1 and 1 do not.
    if (config == QLatin1String("General") || config == QLatin1String("None") ||
        (analysis.samples.DataEntrySampleCount[1] <= 1 &&
         analysis.samples.DataEntrySampleCount[2] <= 1))
        a[17] = false;
    const auto& modules = analysis.system.SystemModuleTable;
    // Only module slot 1 is looked at; a name or either value there keeps the group 18 to 22.
    if (modules.ModuleName[1].trimmed().isEmpty() && modules.ModuleOutputValue[1] == 0.0 &&
        modules.ModuleOutputUncertainty[1] == 0.0)
        for (int i = 18; i <= 22; ++i)
            a[i] = false;
    if (analysis.system.ModuleCount <= 0)
        a[19] = a[22] = false;
    if (screen == Screen::SystemModules)
        a[22] = false;

    auto& p = r.paretoPossible;
    p[1] = countAbove([&session](int i) { return session.IncludedStdUncertainty[i]; }, 0, 11) > 1;
    p[8] = analysis.computation.ComputationRowCount[kMainSlot] > 1;
    p[12] = analysis.root.RootVariableCount > 1;
    p[19] = analysis.system.ModuleCount >= 1;
    // The worksheets' items that say so themselves.
    for (const WorksheetDescriptor& w : worksheetList()) {
        for (const WorksheetReportItem& item : w.reportItems) {
            // A worksheet's test can only take its row away: a row cleared above stays cleared,
            // and without a test the row stays as it is.
            if (item.applies && !item.applies(analysis))
                a[std::size_t(item.row)] = false;
            // Unlike applies, this replaces a value set above, in either direction.
            if (item.paretoPossible)
                p[std::size_t(item.row)] = item.paretoPossible(analysis);
        }
    }
    return r;
}
