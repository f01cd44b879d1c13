#pragma once
// One equation box's tie to a file: the file's title and path, the text as
// last read or written, and whether the box changed since. A window with
// equation boxes keeps one per box.
#include <QString>

struct EquationFileTie {
    QString title;
    QString path;
    QString text;
    bool changed = false;
    void clear() { *this = EquationFileTie(); }
};

enum class EquationFileCommand { Clear = 0, Open = 1, Save = 2, SaveAs = 3 };

// What a file command did to the box and its tie.
enum class EquationFileResult {
    None,     // cancelled or failed: nothing changed
    Cleared,  // the box is empty and free
    Opened,   // the box shows the file chosen and is tied to it
    Saved     // the file holds the box; Save As tied the box to the new file
};

// A window's own texts for the file commands of one of its boxes.
struct EquationFileTexts {
    // Asked before a changed box's file is left, followed by its name and "?".
    QString question;
    QString openTitle;
    QString saveAsTitle;
};

// The tie's path of a stored file path: "(Untitled)" names no file.
inline QString EquationTiePath(const QString& stored) {
    return stored == QLatin1String("(Untitled)") ? QString() : stored;
}
