/*
 * Keeps the list of recent files in slots 1 to 4 of Settings::RecentFiles and mirrors each slot in
 * a numbered key; slot 0 is not touched. Load the list before saving, since saving rewrites all
 * four keys from memory.
 */
#include "document/RecentFiles.h"

#include "model/State.h"
#include "platform/Profile.h"

namespace {

const QString kSection = QStringLiteral("FileNameList");

QString keyOf(int slot) {
    return QStringLiteral("FileList") + QString::number(slot);
}

// Slot i is dropped and the slots after it move up.
void dropSlot(Settings& settings, int i) {
    for (int k = i; k <= 3; ++k)
        settings.RecentFiles[k] = settings.RecentFiles[k + 1];
    settings.RecentFiles[4].clear();
}

}  // namespace

void LoadRecentFiles(Settings& settings) {
    for (int n = 1; n <= 4; ++n)
        settings.RecentFiles[n] = GetProfileString(kSection, keyOf(n), {}, 255);
}

void RemoveDuplicateRecentFiles(Settings& settings) {
    for (int i = 1; i <= 3; ++i) {
        for (int j = i + 1; j <= 4; ++j) {
            if (settings.RecentFiles[j] == settings.RecentFiles[i])
                dropSlot(settings, j);
        }
    }
}

void SaveRecentFiles(Settings& settings, const QString& /*title*/, const QString& path) {
    // Slot 4 needs no test, as the shift below overwrites it. With A, B, C, D and path B, the drop
    // leaves A, C, D and the result is B, A, C, D.
    for (int i = 1; i <= 3; ++i) {
        if (settings.RecentFiles[i] == path)
            dropSlot(settings, i);
    }
    // Runs downwards so that each entry is copied before its slot is overwritten.
    for (int k = 4; k >= 2; --k)
        settings.RecentFiles[k] = settings.RecentFiles[k - 1];
    settings.RecentFiles[1] = path;
    RemoveDuplicateRecentFiles(settings);
    for (int n = 1; n <= 4; ++n)
        WriteProfileString(kSection, keyOf(n), settings.RecentFiles[n]);
}
