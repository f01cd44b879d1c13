#pragma once
// Formatting of an equation box: the text rewritten into its canonical
// layout, the equation font applied, and the colours set (statement words
// dark blue, undefined names and the word Output red, comments green). The
// colours are a hint to the user and are not stored.

#include <QStringList>

class QTextDocument;
struct Session;
struct Settings;
class QTextEdit;

// Formats the document. parameterNames are the names of the calling window's
// parameter grid and its input variable; the window is told by CurrentScreen.
void FormatEquationText(Session& session, Settings& settings, QTextDocument* box,
                        const QStringList& parameterNames = {});
void FormatEquationText(Session& session, Settings& settings, QTextEdit* box,
                        const QStringList& parameterNames = {});
