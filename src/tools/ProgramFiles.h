#pragma once
// How the dialogs that choose a program file filter and name it.
#include <QString>

// The filter of the dialogs that choose a program file: programs carry no
// extension of their own here.
inline const QString kProgramFileFilter = QStringLiteral("Executable Files (*)|*");
// The name a chosen program file goes by: its file name, trimmed, without its
// folder and cut before its first point.
QString programDisplayName(const QString& path);
