#include "support/FakeProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

QString writeRecordingProgram(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // "ran.txt.done" appears once the record is complete.
    f.write(
        "#!/bin/sh\n"
        "out=\"${0%/*}/ran.txt\"\n"
        "pwd > \"$out\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
        ": > \"$out.done\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

QStringList recordedRun(const QString& folder, int waitMs) {
    const QString path = folder + QStringLiteral("/ran.txt");
    QDeadlineTimer deadline(waitMs);
    while (!QFile::exists(path + QStringLiteral(".done")) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(path);
    if (!QFile::exists(path + QStringLiteral(".done")) || !f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
