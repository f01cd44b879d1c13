/*
 * Maps a stored program text to an executable file, explains why that fails, and starts the file
 * detached from this process. Both the explanation and the start rest on resolveProgram, so they
 * share one test of what can be run; a blank text has no explanation and does not start.
 */
#include "platform/ExternalPrograms.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString resolveProgram(const QString& program) {
    const QString text = program.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(text);
    const QFileInfo info(text);
    // A folder usually has its execute bit set too, so isExecutable alone would let it through.
    if (!info.isFile() || !info.isExecutable())
        return {};
    return info.absoluteFilePath();
}

QString programProblem(const QString& program) {
    const QString text = program.trimmed();
    if (text.isEmpty() || !resolveProgram(text).isEmpty())
        return {};
    if (!text.contains(QLatin1Char('/')))
        return QStringLiteral("\"%1\" is no program on the search path").arg(text);
    const QFileInfo info(text);
    if (!info.exists())
        return QStringLiteral("\"%1\" does not exist").arg(text);
    if (!info.isFile())
        return QStringLiteral("\"%1\" is a folder, not a program").arg(text);
    return QStringLiteral("\"%1\" is not an executable program").arg(text);
}

bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
    const QString file = resolveProgram(program);
    if (file.isEmpty())
        return false;
    // The folder comes from the resolved file, so a bare name starts in the folder where the PATH
    // lookup found it.
    const QString folder = workingFolder.isEmpty() ? QFileInfo(file).absolutePath() : workingFolder;
    return QProcess::startDetached(file, arguments, folder);
}

QString defaultCalculatorProgram() {
    for (const char* name : {"gnome-calculator", "kcalc", "qalculate-gtk", "qalculate-qt",
                             "galculator", "mate-calc", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}
