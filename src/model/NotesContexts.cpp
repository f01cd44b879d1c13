#include "model/NotesContexts.h"

#include <functional>

#include "model/State.h"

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

QString parameterCaption(bool measuring, const QString& rest) {
    return (measuring ? QStringLiteral("Measuring Parameter ")
                      : QStringLiteral("Subject Parameter ")) +
           rest;
}

using Resolver = std::function<void(NotesContext&, Analysis&, const Session&)>;

struct Entry {
    QString key;
    Resolver resolve;
};

const std::vector<Entry>& registry() {
    static const std::vector<Entry> entries = {
        {NotesKey::MainScreen,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Main Screen Notes");
             c.store = &a.notes.MainScreenNotes;
         }},
        {NotesKey::EnvironmentWorksheet,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Environment Uncertainty Notes");
             c.store = &a.notes.EnvironmentNotes;
         }},
        {NotesKey::EnvironmentParameter,
         [](NotesContext& c, Analysis& a, const Session& s) {
             const int row = s.SelectedEnvParam;
             const QString* name = slot(a.environment.EnvParamName, row);
             const QString trimmed = name ? name->trimmed() : QString();
             c.caption = trimmed.isEmpty()
                             ? QStringLiteral("Notes for Environment Parameter %1").arg(row)
                             : trimmed + QStringLiteral(" - Environment Parameter Notes");
             c.store = slot(a.environment.EnvironmentParameterNotes, row);
         }},
        {NotesKey::SamplingErrorWorksheet,
         [](NotesContext& c, Analysis& a, const Session& s) {
             c.caption = QStringLiteral("Digital Sampling Uncertainty Notes");
             c.store = slot(a.notes.SamplingNotes, s.CurrentModule);
         }},
        {NotesKey::RandomErrorWorksheet,
         [](NotesContext& c, Analysis& a, const Session& s) {
             c.caption =
                 parameterCaption(s.DataEntryParameter == 1, QStringLiteral("Data Entry Notes"));
             c.store = slot(a.notes.DataEntryNotes, s.DataEntryParameter);
         }},
        {NotesKey::SystemModules,
         [](NotesContext& c, Analysis& a, const Session& s) {
             c.caption = QStringLiteral("Module %1 Notes").arg(s.CurrentModule);
             c.store = slot(a.notes.ModuleNotes, s.CurrentModule);
         }},
        {NotesKey::SystemResults,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("System Analysis Notes");
             c.store = &a.notes.SystemAnalysisNotes;
         }},
        {NotesKey::ToleranceWorksheet,
         [](NotesContext& c, Analysis& a, const Session& s) {
             const bool subject = s.CurrentParameterKind == QLatin1String("SU");
             c.caption = parameterCaption(!subject, QStringLiteral("Notes"));
             c.store = subject ? &a.notes.SUToleranceNotes : &a.notes.MTEToleranceNotes;
             c.alsoWritten = subject ? &a.notes.SUTemplateNotes : &a.notes.MTETemplateNotes;
         }},
        {NotesKey::OperatorAnalysis,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Operator Bias Uncertainty Notes");
             c.store = &a.notes.OperatorNotes;
         }},
        {NotesKey::ResolutionError,
         [](NotesContext& c, Analysis& a, const Session& s) {
             const bool subject = s.WorksheetParameterRole == QLatin1String("SU");
             c.caption = parameterCaption(!subject, QStringLiteral("Resolution Uncertainty Notes"));
             c.store = &a.notes.ResolutionNotes[subject ? 0 : 1];
         }},
        {NotesKey::UserWorksheet,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("User Defined Error Notes");
             c.store = &a.notes.UserWorksheetNotes;
         }},
        {NotesKey::SUTemplate,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Subject Parameter Notes");
             c.store = &a.notes.SUTemplateNotes;
             c.alsoWritten = &a.notes.SUToleranceNotes;
         }},
        {NotesKey::MTETemplate,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Measuring Parameter Notes");
             c.store = &a.notes.MTETemplateNotes;
             c.alsoWritten = &a.notes.MTEToleranceNotes;
         }},
        {NotesKey::StressWorksheet,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Stress Response Uncertainty Notes");
             c.store = &a.notes.StressNotes;
         }},
        {NotesKey::DataReduction,
         [](NotesContext& c, Analysis& a, const Session& s) {
             const bool main = s.CurrentModule == 12;
             c.caption =
                 main
                     ? QStringLiteral("Computation Error Notes")
                     : QStringLiteral("Computation Error Notes for Module %1").arg(s.CurrentModule);
             c.store = slot(a.notes.ComputationNotes, main ? 0 : s.CurrentModule);
         }},
        {NotesKey::UserErrorSourceWorksheet,
         [](NotesContext& c, Analysis& a, const Session&) {
             const int v = a.root.CurrentRootVariable;
             c.caption = errorSourceCaption(textAt(a.notes.RootVariableDescriptions, v),
                                            textAt(a.root.RootVariableNames, v));
             c.store = listSlot(a.root.UserVariableComments, v);
         }},
        {NotesKey::SysErrorSourceWorksheet,
         [](NotesContext& c, Analysis& a, const Session& s) {
             const int m = s.CurrentModule;
             const int r = s.CurrentModuleRow;
             c.caption = errorSourceCaption(
                 textAt(a.notes.ModuleParameterDescription, m, r),
                 a.system.rowValue(m, r, &ParameterRow::ModuleParameterName).trimmed());
             c.store = a.notes.ErrorSourceNotes.contains(m, r) ? &a.notes.ErrorSourceNotes.at(m, r)
                                                               : nullptr;
         }},
        {NotesKey::SMPC,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("SMPC Analysis Notes");
             c.store = &a.notes.SmpcNotes;
         }},
        {NotesKey::Description,
         [](NotesContext& c, Analysis& a, const Session&) {
             c.caption = QStringLiteral("Analysis Description");
             c.store = &a.notes.AnalysisDescription;
         }},
        {NotesKey::Ordane,
         [](NotesContext& c, Analysis& a, const Session& s) {
             c.caption = QStringLiteral("Ordane Notes");
             c.store = slot(a.notes.OrdaneNotes, s.ActiveParameterIndex);
         }},
    };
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

NotesContext notesContextFor(const QString& key, Analysis& analysis, const Session& session) {
    NotesContext c;
    for (const Entry& e : registry()) {
        if (e.key == key) {
            c.known = true;
            e.resolve(c, analysis, session);
            break;
        }
    }
    return c;
}
