#pragma once
// Guide archives for the tests: written with libzip into the home folder's
// "Analysis Guide Files", plain or protected by a test-only password.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QString>

#include "model/analysis/Settings.h"
#include "platform/ZipArchive.h"

inline QString guideTestArchivePath(const Settings& settings) {
    return settings.HomeFolder + QStringLiteral("/Analysis Guide Files/agfiles.zip");
}

// A one-paragraph RTF topic whose text is marker.
inline QByteArray guideTestRtf(const QString& marker) {
    return (QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + marker +
            QStringLiteral("\\par}"))
        .toLatin1();
}

// Members named topic + ".rtf", each holding "Text of <topic>".
inline QList<ZipMember> guideTestMembers(const QStringList& topics) {
    QList<ZipMember> members;
    for (const QString& t : topics)
        members.push_back(
            {t + QStringLiteral(".rtf"), guideTestRtf(QStringLiteral("Text of ") + t)});
    return members;
}

inline void writeGuideTestArchive(const Settings& settings, const QList<ZipMember>& members,
                                  const QString& password = {}) {
    const QString path = guideTestArchivePath(settings);
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    ASSERT_TRUE(writeZipArchive(path, members, password, &error)) << error.toStdString();
}

// Every file and folder below the folder with its size and time, for
// listings that must not change; non-recursive when deep is false.
inline QStringList folderListing(const QString& folder, bool deep) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << QStringLiteral("%1 %2 %3")
                   .arg(f.filePath())
                   .arg(f.isDir() ? -1 : f.size())
                   .arg(f.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}
