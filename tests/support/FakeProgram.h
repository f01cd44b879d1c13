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
// empty when it did not finish within waitMs.
QStringList recordedRun(const QString& folder, int waitMs = 10000);
