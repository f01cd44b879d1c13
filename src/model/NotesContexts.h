#pragma once
// The one registry of notes contexts: the keys that a screen opens the notes
// editor on, and for each the caption
// of the editor and the store(s) of the analysis that hold its notes. A key
// that is not here opens no editor.
#include <QString>
#include <QStringList>

#include "model/ParameterSide.h"

struct Analysis;
struct Session;

namespace NotesKey {
inline const QString MainScreen = QStringLiteral("MainScreen");
inline const QString EnvironmentWorksheet = QStringLiteral("EnvironmentWorksheet");
inline const QString EnvironmentParameter = QStringLiteral("EnvironmentParameter");
inline const QString SamplingErrorWorksheet = QStringLiteral("SamplingErrorWorksheet");
inline const QString RandomErrorWorksheet = QStringLiteral("RandomErrorWorksheet");
inline const QString SystemModules = QStringLiteral("SystemModules");
inline const QString SystemResults = QStringLiteral("SystemResults");
inline const QString ToleranceWorksheet = QStringLiteral("ToleranceWorksheet");
inline const QString OperatorAnalysis = QStringLiteral("OperatorAnalysis");
inline const QString ResolutionError = QStringLiteral("ResolutionError");
inline const QString UserWorksheet = QStringLiteral("UserWorksheet");
inline const QString SUTemplate = QStringLiteral("SUTemplate");
inline const QString MTETemplate = QStringLiteral("MTETemplate");
inline const QString StressWorksheet = QStringLiteral("StressWorksheet");
inline const QString DataReduction = QStringLiteral("DataReduction");
inline const QString UserErrorSourceWorksheet = QStringLiteral("UserErrorSourceWorksheet");
inline const QString SysErrorSourceWorksheet = QStringLiteral("SysErrorSourceWorksheet");
inline const QString SMPC = QStringLiteral("SMPC");
inline const QString Description = QStringLiteral("Description");
inline const QString Ordane = QStringLiteral("Ordane");
}  // namespace NotesKey

// Every key of the registry, in the order of the context table.
const QStringList& notesContextKeys();
bool isNotesContextKey(const QString& key);

// A context resolved against the analysis and the session's indexes: the
// editor's caption, the store it loads and OK writes, and the store that OK
// writes as well (the other half of a parameter's notes). A store is null
// when the key is unknown or its index lies outside the store's bounds.
// What an opener names beside the key where the session holds no index: the
// environment parameter (1-based) of "EnvironmentParameter", the parameter of
// "ToleranceWorksheet".
struct NotesPlace {
    int environmentParameter = 0;
    ParameterSide side = ParameterSide::Measuring;
};

struct NotesContext {
    bool known = false;
    QString caption = QStringLiteral("Notes");
    QString* store = nullptr;
    QString* alsoWritten = nullptr;
};
NotesContext notesContextFor(const QString& key, Analysis& analysis, const Session& session,
                             const NotesPlace& place = {});
