#pragma once
// The guide archive "agfiles.zip" in the home folder's "Analysis Guide
// Files": each topic is the member named by the topic and ".rtf", read
// straight into memory; nothing is ever written beside it.
#include <QString>

#include "platform/ZipArchive.h"

struct Settings;

// HomeFolder + "/Analysis Guide Files/agfiles.zip".
QString guideArchivePath(const Settings& settings);
QString guideArchivePath(const QString& homeFolder);

// The archive's password: [Analysis Guide] "Archive Password" in the settings
// file, else the first line of "agfiles.key" beside the archive, else empty.
// Never shown or logged.
QString guideArchivePassword(const QString& archivePath);

// The rich text of a topic (a tag after the question-mark rule), read from
// the archive at archivePath; rtf is empty unless it was read.
ZipFailure fetchGuideTopic(const QString& topic, QString& rtf, const QString& archivePath);

// What the pane shows for a topic that cannot be read.
QString guideTopicUnavailableText(const QString& topic);

// The archive that the program ships, beside the executable.
QString shippedGuideArchivePath();
// Copies the shipped archive into the home folder's guide folder when that
// holds none; a user's own archive is never replaced. True when an archive
// is there afterwards.
bool installShippedGuideArchive(const Settings& settings,
                                const QString& shipped = shippedGuideArchivePath());
