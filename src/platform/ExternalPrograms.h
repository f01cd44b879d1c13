#pragma once
// Starting another program: always from an argument vector, never through a
// shell, so that blanks, quotes and shell characters in a stored path or an
// argument reach the program as they stand.

#include <QString>
#include <QStringList>

// The program file that a stored program text names: a text with a "/" is the
// path of the file itself; a bare name ("gnumeric") is looked up on the PATH.
// Empty when the text is blank or names no executable file.
QString resolveProgram(const QString& program);
// Why a program text names no program that can be run, naming it ("\"/opt/x\"
// does not exist"); empty when it resolves or is blank.
QString programProblem(const QString& program);

// Starts the program detached with the arguments, in workingFolder (the
// program's own folder when empty). False, without any attempt, when the
// program does not resolve; false when the system refuses the start.
bool startProgram(const QString& program, const QStringList& arguments = {},
                  const QString& workingFolder = {});

// The calculator of the desktop when the user named none: the first of the
// usual calculator programs found on the PATH; empty when there is none.
QString defaultCalculatorProgram();
