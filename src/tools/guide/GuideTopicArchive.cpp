/*
 * Locates the guide archive, reads single topics out of it and puts the shipped copy in place. A
 * fetch opens the archive anew, looks up its password and turns the member's bytes into a string,
 * so no archive state is kept between calls.
 */
#include "tools/guide/GuideTopicArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

namespace {

const QString kGuideFolder = QStringLiteral("Analysis Guide Files");
const QString kArchiveName = QStringLiteral("agfiles.zip");
const QString kKeyFileName = QStringLiteral("agfiles.key");

}  // namespace

QString guideArchivePath(const Settings& settings) {
    return guideArchivePath(settings.HomeFolder);
}

QString guideArchivePath(const QString& homeFolder) {
    return homeFolder + QLatin1Char('/') + kGuideFolder + QLatin1Char('/') + kArchiveName;
}

QString guideArchivePassword(const QString& archivePath) {
    // A non-empty value here wins, and the key file is then not opened.
    const QString set = GetProfileString(QStringLiteral("Analysis Guide"),
                                         QStringLiteral("Archive Password"), QString(), 255);
    if (!set.isEmpty())
        return set;
    QFile key(QFileInfo(archivePath).dir().filePath(kKeyFileName));
    if (!key.open(QIODevice::ReadOnly))
        return QString();
    // One short line; a larger file is no key.
    const QByteArray line = key.readLine(256);
    // readLine keeps the line end, so trimming is what removes it; spaces around the password in
    // the key file go too.
    return QString::fromUtf8(line).trimmed();
}

ZipFailure fetchGuideTopic(const QString& topic, QString& rtf, const QString& archivePath) {
    // Cleared before the first return, so a failure cannot leave the caller with an earlier
    // topic's text.
    rtf.clear();
    if (topic.isEmpty())
        return ZipFailure::NoSuchMember;
    ZipArchive archive;
    if (const ZipFailure f = archive.open(archivePath); f != ZipFailure::None)
        return f;
    QByteArray bytes;
    const ZipFailure f =
        archive.read(topic + QStringLiteral(".rtf"), bytes, guideArchivePassword(archivePath));
    if (f != ZipFailure::None)
        return f;
    // RTF is 7-bit text; anything else in it is taken byte for byte.
    rtf = QString::fromLatin1(bytes);
    return ZipFailure::None;
}

QString guideTopicUnavailableText(const QString& topic) {
    return QStringLiteral("The topic %1 is not available.").arg(topic);
}

QString shippedGuideArchivePath() {
    // applicationDirPath needs the application object to exist, so this must not run before it is
    // created.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(kGuideFolder + QLatin1Char('/') + kArchiveName);
}

bool installShippedGuideArchive(const Settings& settings, const QString& shipped) {
    const QString target = guideArchivePath(settings);
    if (QFileInfo::exists(target))
        return true;
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Made only once the source has opened, so a missing shipped archive leaves no empty folder
    // behind.
    QDir().mkpath(QFileInfo(target).path());
    return saveFileAtomically(target, source.readAll());
}
