#pragma once
// How a system module file (".mdl") makes itself known: its first line holds
// the text "ZVKSYSMOD" and the version 0.2. The module library checks a file
// by it before it takes the file in; the file itself is system/ModuleFile.h.
#include <QString>

inline const QString kModuleFileMagic = QStringLiteral("ZVKSYSMOD");
inline constexpr float kModuleFileVersion = 0.2f;

// True when the file at path begins as a module file does (its first item
// the text "ZVKSYSMOD"); false for any other file and for none. Shows nothing.
bool IsModuleFile(const QString& path);
