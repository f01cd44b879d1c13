#pragma once
// A stand-in for another program: a shell script that records how it was
// started, so that a test can check the program, its working folder and its
// arguments.
#include <QString>
#include <QStringList>

// Writes an executable script folder/name (creating the folder) that writes its
// working folder and then each argument, one a line, to "ran.txt" beside
// itself. It uses shell built-ins only, so it runs with any PATH.
QString writeRecordingProgram(const QString& folder, const QString& name);

// What the script in folder recorded: the working folder, then the arguments;
// empty when it did not finish within waitMs. The wait ends when the record
// is there; the long default only bounds a program that never started.
QStringList recordedRun(const QString& folder, int waitMs = 30000);
