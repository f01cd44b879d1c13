#pragma once
// The error-source worksheets of the main table, each described once: the
// rows it computes, its notes, the buttons of the description's notes list
// that open them, its items of the analysis report and what a new analysis
// starts afresh. The list stands in the order of the notes list; the windows
// that open a worksheet look it up by its id. What the window layer adds (the
// opener, the report sections, the Pareto chart) each worksheet's folder binds
// at start-up by the same id.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "model/ParameterSide.h"

struct Analysis;
struct NotesContext;
struct NotesPlace;
struct Session;

enum class WorksheetId {
    ToleranceOffset,
    DataEntry,
    OperatorAnalysis,
    ResolutionError,
    DataAcquisition,
    DataReduction,
    AncillaryError,
    ShippingError,
    UserError,
};

// A notes context of the worksheet: its key, and how the key resolves to the
// editor's caption and store against the analysis and the session's indexes.
struct WorksheetNotes {
    const QString* key;
    void (*resolve)(NotesContext&, Analysis&, const Session&, const NotesPlace&);
};

// A button of the description's notes list and the selectors it sets beside
// the worksheet's notes key.
struct WorksheetNotesRow {
    int index;  // cmd_Link(index)
    QString caption;
    std::optional<ParameterSide> side;  // the parameter whose notes the row opens, if any
    int dataEntryParameter = -1;          // DataEntryParameter, when >= 0
    const char* role = nullptr;           // WorksheetParameterRole, when the row sets it
};

// An item of the analysis report's list that the worksheet fills; its notes
// are the worksheet's notes at the given parameter or module slot (0 when none).
struct WorksheetReportItem {
    int row;  // 1 to 22
    QString name;
    int dataEntryParameter = 0;
    int module = 0;
    // Whether the item applies to the analysis, and whether its Pareto chart
    // can be drawn. Null: the report items' own rules decide.
    bool (*applies)(const Analysis&) = nullptr;
    bool (*paretoPossible)(const Analysis&) = nullptr;
};

struct WorksheetDescriptor {
    WorksheetId id;
    std::vector<int> mainRows;  // main-table rows 1 to 12 that open it
    // Whether the row is in use in the analysis's configuration; a row not in
    // use opens nothing. Null: always.
    bool (*inUse)(const Analysis&, int row);
    // What the main table sets in the session before it opens the worksheet
    // for the row: the source, the parameter and the report-back code.
    void (*openContext)(Session&, int row);
    // A worksheet that stands in front under this screen name already comes
    // forward with its context as it is. Null: it is set every time.
    const QString* frontScreen;
    // Modal: once it closes, the main table is the screen again and the row's
    // cell current.
    bool modal;
    WorksheetNotes notes;
    std::vector<WorksheetNotesRow> notesRows;
    std::vector<WorksheetReportItem> reportItems;
    // What a new analysis starts afresh of the worksheet's own values.
    void (*reset)(Session&, Analysis&);
    // Its screen name while it stands in front, which keys its row types and
    // its Pareto chart. Null: none of its own.
    const QString* screen = nullptr;
};

const std::vector<WorksheetDescriptor>& worksheetList();
// The worksheet a main-table row (1 to 12) opens, or nullptr.
const WorksheetDescriptor* worksheetForMainRow(int row);
const WorksheetDescriptor* worksheetById(WorksheetId id);

// What a layer above binds to a worksheet at start-up (its opener, its
// reports), one part of each kind per worksheet; null when none was bound.
template <class Part>
std::map<WorksheetId, Part>& worksheetParts() {
    static std::map<WorksheetId, Part> bound;
    return bound;
}

template <class Part>
const Part* boundWorksheetPart(WorksheetId id) {
    const auto& bound = worksheetParts<Part>();
    const auto it = bound.find(id);
    return it == bound.end() ? nullptr : &it->second;
}
