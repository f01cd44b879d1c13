/*
 * Answers the notes list from one table that pairs each row with its notes key. The table is built
 * on first use from the worksheet list, and lookups go by the row's index.
 * applyDescriptionNotesRow leaves the row's selectors set in the session, while
 * descriptionNotesStore sets them only until notesContextFor has found the text.
 */
#include "tools/AnalysisDescriptionNotesList.h"

#include "model/NotesContexts.h"
#include "model/WorksheetList.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

// The key is a pointer, kept as long as the static table, so it has to point at a constant that
// lives as long.
struct RowSelector {
    const QString* key;
    WorksheetNotesRow row;
};

// The main screen's notes, each worksheet's in the order of the list, then
// the SMPC's and the system analysis's.
const std::vector<RowSelector>& selectors() {
    static const std::vector<RowSelector> rows = [] {
        std::vector<RowSelector> r{{&NotesKey::MainScreen, {0, QStringLiteral("Main Screen")}}};
        for (const WorksheetDescriptor& w : worksheetList())
            for (const WorksheetNotesRow& row : w.notesRows)
                r.push_back({w.notes.key, row});
        r.push_back({&NotesKey::SMPC, {11, QStringLiteral("SMPC")}});
        r.push_back({&NotesKey::SystemResults, {12, QStringLiteral("System Analysis")}});
        return r;
    }();
    return rows;
}

const RowSelector* selectorOf(int index) {
    // An index is not a position in the table, so the rows are searched; the first match wins.
    for (const RowSelector& r : selectors())
        if (r.row.index == index)
            return &r;
    return nullptr;
}

// What a row sets, on any session.
void apply(const RowSelector& s, Session& session) {
    const WorksheetNotesRow& r = s.row;
    session.CurrentModule = 12;
    // A negative parameter, like a null role below, means the row does not set it, and the session
    // keeps its value.
    if (r.dataEntryParameter >= 0)
        session.DataEntryParameter = qint16(r.dataEntryParameter);
    if (r.role)
        session.WorksheetParameterRole = QString::fromLatin1(r.role);
}

// The parameter a row names beside its key.
NotesPlace placeOf(const RowSelector& s) {
    NotesPlace place;
    if (s.row.side)
        place.side = *s.row.side;
    return place;
}

}  // namespace

NotesPlace descriptionNotesPlace(int index) {
    const RowSelector* r = selectorOf(index);
    return r ? placeOf(*r) : NotesPlace{};
}

const std::vector<DescriptionNotesRow>& descriptionNotesRows() {
    static const std::vector<DescriptionNotesRow> rows = [] {
        std::vector<DescriptionNotesRow> r;
        for (const RowSelector& s : selectors())
            r.push_back({s.row.index, s.row.caption});
        return r;
    }();
    return rows;
}

std::optional<QString> applyDescriptionNotesRow(int index, Session& session) {
    const RowSelector* r = selectorOf(index);
    if (!r)
        return std::nullopt;
    apply(*r, session);
    return *r->key;
}

const QString* descriptionNotesStore(int index, Analysis& analysis, Session& session) {
    const RowSelector* r = selectorOf(index);
    if (!r)
        return nullptr;
    // The registry resolves the row on the selectors the row would set; the
    // session itself is left alone.
    struct Selectors {
        QString role;
        qint16 dataEntry;
        int module;
    };
    Session& s = session;
    // These are the three fields apply writes. A field added there has to be kept and put back
    // here as well.
    const Selectors kept{s.WorksheetParameterRole, s.DataEntryParameter, s.CurrentModule};
    apply(*r, s);
    const NotesContext c = notesContextFor(*r->key, analysis, s, placeOf(*r));
    s.WorksheetParameterRole = kept.role;
    s.DataEntryParameter = kept.dataEntry;
    s.CurrentModule = kept.module;
    return c.store;
}
