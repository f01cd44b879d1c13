#pragma once
// What the Ordane worksheet and its panels read and edit.
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/EquationFormatting.h"
#include "core/ScriptObjects.h"
#include "model/AnalysisTypes.h"
#include "model/EvaluatorWords.h"
#include "model/OrdaneSets.h"

struct AnalysisNotes;
struct ItemRecord;
struct ParameterRecord;

// The parameter description: the template record and item it shows and takes
// back, the shared measurement area it works in, and the units database its
// lists read.
struct OrdaneIdentificationParts {
    ParameterRecord& parameter;
    ItemRecord& item;
    const QString& measurementArea;
    bool& errorFlag;
    bool& userEdited;
    const QString& unitsDatabasePath;
};

// The results row: the limits the last evaluation left, and the flags it
// shares with the worksheet.
struct OrdaneResultsParts {
    bool& errorFlag;
    bool& userEdited;
    const double& upperLimit;
    const double& lowerLimit;
};

// The template record and item the worksheet edits, its working equation set
// and what the limit program writes, the report switches, the session values
// it shares with the windows it opens, the settings values it reads (the
// units database, the worksheet files' folder, the equation font it may
// change), and of the analysis the measurement area (set on OK) and the notes.
struct OrdaneWorksheetParts {
    ParameterRecord& parameter;
    ItemRecord& item;
    // LimitDisplayDigits, the limit equations, the section and the variables.
    OrdaneWorkingSet working;
    ScriptResults script;
    // By ActiveParameterIndex: the report's Include Notes switch, -1 on.
    IntegerPair& includeNotes;
    const qint16& activeParameterIndex;
    bool& errorFlag;
    bool& userEdited;
    QString& callerScreen;
    QString& reportKind;
    QString& findSelectedText;
    // A worksheet file opened from the start-up link: Open starts in the
    // worksheet files' folder once.
    bool& startupLinkLoaded;
    const double& screenScaleX;
    const double& screenScaleY;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    const bool& smallFonts;
    // The equation language's words and the screen the formatting tells.
    EvaluatorWords words;
    const QString& currentScreen;
    const QString& unitsDatabasePath;
    const QString& filesFolder;
    EquationFontSettings equationFont;
    QString& measurementArea;
    const AnalysisNotes& notes;
};
