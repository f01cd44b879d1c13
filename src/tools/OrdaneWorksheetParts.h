#pragma once
// What the Ordane worksheet and its panels read and edit.
#include <QString>

struct AnalysisNotes;
struct Session;
struct Settings;

// The session holds the worksheet's own state: the template record and item,
// the working equation set and its variables, the report switches; its panels,
// its evaluation and its printed sheet read more of it. The settings give the
// units database, the fonts and the worksheet files' folder. Of the analysis
// it shows the measurement area (set on OK) and reads its notes.
struct OrdaneWorksheetParts {
    Session& session;
    Settings& settings;
    QString& measurementArea;
    const AnalysisNotes& notes;
};
