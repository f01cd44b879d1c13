#pragma once
// The Paste Special dialog: the user picks one of the forms the clipboard can
// be pasted as; nothing when cancelled.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

std::optional<QString> choosePasteSpecialForm(QWidget* parent, const QStringList& forms);

// Tests replace the dialog and get back the one they replaced; an empty
// function brings back the dialog.
using PasteSpecialChooser =
    std::function<std::optional<QString>(QWidget* parent, const QStringList& forms)>;
PasteSpecialChooser setPasteSpecialChooser(PasteSpecialChooser chooser);
