#pragma once
// Formatting of an equation box: the text rewritten into its canonical
// layout, the equation font applied, and the colours set (statement words
// dark blue, undefined names and the word Output red, comments green). The
// colours are a hint to the user and are not stored.

#include <QStringList>

#include "core/EquationFormatting.h"

class QTextDocument;
struct Session;
struct Settings;
class QTextEdit;

// What the formatting reads: the word tables, the screen that tells the
// calling window, and the equation font, read again from the settings file.
struct EquationBoxFormat {
    EvaluatorWords words;
    const QString& currentScreen;
    EquationFontSettings font;
};
EquationBoxFormat equationBoxFormatOf(const Session& session, Settings& settings);

// Formats the document. parameterNames are the names of the calling window's
// parameter grid and its input variable; the window is told by CurrentScreen.
void FormatEquationText(Session& session, Settings& settings, QTextDocument* box,
                        const QStringList& parameterNames = {});
void FormatEquationText(Session& session, Settings& settings, QTextEdit* box,
                        const QStringList& parameterNames = {});
void FormatEquationText(const EquationBoxFormat& format, QTextDocument* box,
                        const QStringList& parameterNames = {});
void FormatEquationText(const EquationBoxFormat& format, QTextEdit* box,
                        const QStringList& parameterNames = {});
