#include "tools/AnalysisDescriptionNotesList.h"

#include "model/NotesContexts.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

struct RowSelector {
    int index;
    const QString* key;
    const char* parameterKind;  // CurrentParameterKind, when the row sets it
    int dataEntryParameter;     // DataEntryParameter, when >= 0
    const char* role;           // WorksheetParameterRole, when the row sets it
};

const RowSelector kSelectors[] = {
    {0, &NotesKey::MainScreen, nullptr, -1, nullptr},
    {1, &NotesKey::ToleranceWorksheet, "SU", -1, nullptr},
    {2, &NotesKey::ToleranceWorksheet, "MTE", -1, nullptr},
    {3, &NotesKey::RandomErrorWorksheet, nullptr, 2, nullptr},
    {4, &NotesKey::RandomErrorWorksheet, nullptr, 1, nullptr},
    {5, &NotesKey::OperatorAnalysis, nullptr, -1, nullptr},
    {13, &NotesKey::ResolutionError, nullptr, -1, "SU"},
    {14, &NotesKey::ResolutionError, nullptr, -1, "MTE"},
    {6, &NotesKey::SamplingErrorWorksheet, nullptr, -1, nullptr},
    {7, &NotesKey::DataReduction, nullptr, -1, nullptr},
    {8, &NotesKey::EnvironmentWorksheet, nullptr, -1, nullptr},
    {9, &NotesKey::StressWorksheet, nullptr, -1, nullptr},
    {10, &NotesKey::UserWorksheet, nullptr, -1, nullptr},
    {11, &NotesKey::SMPC, nullptr, -1, nullptr},
    {12, &NotesKey::SystemResults, nullptr, -1, nullptr},
};

const RowSelector* selectorOf(int index) {
    for (const RowSelector& r : kSelectors)
        if (r.index == index)
            return &r;
    return nullptr;
}

// What a row sets, on any session.
void apply(const RowSelector& r, Session& session) {
    session.CurrentModule = 12;
    session.NotesContextKey = *r.key;
    if (r.parameterKind)
        session.CurrentParameterKind = QString::fromLatin1(r.parameterKind);
    if (r.dataEntryParameter >= 0)
        session.DataEntryParameter = qint16(r.dataEntryParameter);
    if (r.role)
        session.WorksheetParameterRole = QString::fromLatin1(r.role);
}

}  // namespace

const std::vector<DescriptionNotesRow>& descriptionNotesRows() {
    static const std::vector<DescriptionNotesRow> rows = {
        {0, QStringLiteral("Main Screen")},
        {1, QStringLiteral("Subject Parameter")},
        {2, QStringLiteral("Measuring Parameter")},
        {3, QStringLiteral("Subject Parameter Random")},
        {4, QStringLiteral("Measuring Parameter Random")},
        {5, QStringLiteral("Operator Bias")},
        {13, QStringLiteral("SU Resolution Error")},
        {14, QStringLiteral("MTE Resolution Error")},
        {6, QStringLiteral("Digital Sampling")},
        {7, QStringLiteral("Computation")},
        {8, QStringLiteral("Environmental Factors")},
        {9, QStringLiteral("Stress Response")},
        {10, QStringLiteral("User Defined")},
        {11, QStringLiteral("SMPC")},
        {12, QStringLiteral("System Analysis")},
    };
    return rows;
}

bool applyDescriptionNotesRow(int index, Session& session) {
    const RowSelector* r = selectorOf(index);
    if (!r)
        return false;
    apply(*r, session);
    return true;
}

const QString* descriptionNotesStore(int index, Analysis& analysis, Session& session) {
    const RowSelector* r = selectorOf(index);
    if (!r)
        return nullptr;
    // The registry resolves the row on the selectors the row would set; the
    // session itself is left alone.
    struct Selectors {
        QString key, kind, role;
        qint16 dataEntry;
        int module;
    };
    Session& s = session;
    const Selectors kept{s.NotesContextKey, s.CurrentParameterKind, s.WorksheetParameterRole,
                         s.DataEntryParameter, s.CurrentModule};
    apply(*r, s);
    const NotesContext c = notesContextFor(*r->key, analysis, s);
    s.NotesContextKey = kept.key;
    s.CurrentParameterKind = kept.kind;
    s.WorksheetParameterRole = kept.role;
    s.DataEntryParameter = kept.dataEntry;
    s.CurrentModule = kept.module;
    return c.store;
}
