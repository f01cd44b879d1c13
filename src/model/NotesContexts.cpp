#include "model/NotesContexts.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "model/State.h"
#include "model/WorksheetList.h"

namespace {

template <class Array>
QString* slot(Array& array, qsizetype index) {
    return index >= 0 && index < qsizetype(array.size()) ? &array[size_t(index)] : nullptr;
}

QString* listSlot(QStringList& list, qsizetype index) {
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

QString textAt(const QStringList& list, qsizetype index) {
    return index >= 0 && index < list.size() ? list[index].trimmed() : QString();
}

QString textAt(const TextTable2& table, int i, int j) {
    return table.contains(i, j) ? table.at(i, j).trimmed() : QString();
}

// The caption of an error-source worksheet's notes: its description, else its name.
QString errorSourceCaption(const QString& description, const QString& name) {
    const QString what = !description.isEmpty() ? description : name;
    return what.isEmpty() ? QStringLiteral("Error Source Notes")
                          : what + QStringLiteral(" Uncertainty Analysis Notes");
}

using Resolver = std::function<void(NotesContext&, Analysis&, const Session&, const NotesPlace&)>;

struct Entry {
    QString key;
    Resolver resolve;
};

// The contexts of the analysis's other screens; each worksheet's come from
// the worksheet list.
const std::vector<Entry>& ownEntries() {
    static const std::vector<Entry> entries = {
        {NotesKey::MainScreen,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("Main Screen Notes");
             c.store = &a.notes.MainScreenNotes;
         }},
        {NotesKey::EnvironmentParameter,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace& place) {
             const int row = place.environmentParameter;
             const QString* name = slot(a.environment.EnvParamName, row);
             const QString trimmed = name ? name->trimmed() : QString();
             c.caption = trimmed.isEmpty()
                             ? QStringLiteral("Notes for Environment Parameter %1").arg(row)
                             : trimmed + QStringLiteral(" - Environment Parameter Notes");
             c.store = slot(a.environment.EnvironmentParameterNotes, row);
         }},
        {NotesKey::SystemModules,
         [](NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
             c.caption = QStringLiteral("Module %1 Notes").arg(s.CurrentModule);
             c.store = slot(a.notes.ModuleNotes, s.CurrentModule);
         }},
        {NotesKey::SystemResults,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("System Analysis Notes");
             c.store = &a.notes.SystemAnalysisNotes;
         }},
        {NotesKey::SUTemplate,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("Subject Parameter Notes");
             c.store = &a.notes.SUTemplateNotes;
             c.alsoWritten = &a.notes.SUToleranceNotes;
         }},
        {NotesKey::MTETemplate,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("Measuring Parameter Notes");
             c.store = &a.notes.MTETemplateNotes;
             c.alsoWritten = &a.notes.MTEToleranceNotes;
         }},
        {NotesKey::UserErrorSourceWorksheet,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             const int v = a.root.CurrentRootVariable;
             c.caption = errorSourceCaption(textAt(a.notes.RootVariableDescriptions, v),
                                            textAt(a.root.RootVariableNames, v));
             c.store = listSlot(a.root.UserVariableComments, v);
         }},
        {NotesKey::SysErrorSourceWorksheet,
         [](NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
             const int m = s.CurrentModule;
             const int r = s.CurrentModuleRow;
             c.caption = errorSourceCaption(
                 textAt(a.notes.ModuleParameterDescription, m, r),
                 a.system.rowValue(m, r, &ParameterRow::ModuleParameterName).trimmed());
             c.store = a.notes.ErrorSourceNotes.contains(m, r) ? &a.notes.ErrorSourceNotes.at(m, r)
                                                               : nullptr;
         }},
        {NotesKey::SMPC,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("SMPC Analysis Notes");
             c.store = &a.notes.SmpcNotes;
         }},
        {NotesKey::Description,
         [](NotesContext& c, Analysis& a, const Session&, const NotesPlace&) {
             c.caption = QStringLiteral("Analysis Description");
             c.store = &a.notes.AnalysisDescription;
         }},
        {NotesKey::Ordane,
         [](NotesContext& c, Analysis& a, const Session& s, const NotesPlace&) {
             c.caption = QStringLiteral("Ordane Notes");
             c.store = slot(a.notes.OrdaneNotes, s.ActiveParameterIndex);
         }},
    };
    return entries;
}

// The order of the context table; a key that it does not name follows it in
// the order of the worksheet list.
const QString* const kTableOrder[] = {
    &NotesKey::MainScreen,           &NotesKey::EnvironmentWorksheet,
    &NotesKey::EnvironmentParameter, &NotesKey::SamplingErrorWorksheet,
    &NotesKey::RandomErrorWorksheet, &NotesKey::SystemModules,
    &NotesKey::SystemResults,        &NotesKey::ToleranceWorksheet,
    &NotesKey::OperatorAnalysis,     &NotesKey::ResolutionError,
    &NotesKey::UserWorksheet,        &NotesKey::SUTemplate,
    &NotesKey::MTETemplate,          &NotesKey::StressWorksheet,
    &NotesKey::DataReduction,        &NotesKey::UserErrorSourceWorksheet,
    &NotesKey::SysErrorSourceWorksheet, &NotesKey::SMPC,
    &NotesKey::Description,          &NotesKey::Ordane,
};

qsizetype tableRank(const QString& key) {
    const qsizetype n = qsizetype(std::size(kTableOrder));
    for (qsizetype i = 0; i < n; ++i)
        if (*kTableOrder[i] == key)
            return i;
    return n;
}

const std::vector<Entry>& registry() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> all = ownEntries();
        for (const WorksheetDescriptor& w : worksheetList())
            all.push_back({*w.notes.key, w.notes.resolve});
        std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
            return tableRank(a.key) < tableRank(b.key);
        });
        return all;
    }();
    return entries;
}

}  // namespace

const QStringList& notesContextKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const Entry& e : registry())
            k << e.key;
        return k;
    }();
    return keys;
}

bool isNotesContextKey(const QString& key) {
    return notesContextKeys().contains(key);
}

NotesContext notesContextFor(const QString& key, Analysis& analysis, const Session& session,
                             const NotesPlace& place) {
    NotesContext c;
    for (const Entry& e : registry()) {
        if (e.key == key) {
            c.known = true;
            e.resolve(c, analysis, session, place);
            break;
        }
    }
    return c;
}
