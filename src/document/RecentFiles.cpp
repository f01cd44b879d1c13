#include "document/RecentFiles.h"

#include "model/State.h"
#include "platform/Profile.h"

namespace {

const QString kSection = QStringLiteral("FileNameList");

QString keyOf(int slot) {
    return QStringLiteral("FileList") + QString::number(slot);
}

// Slot i is dropped and the slots after it move up.
void dropSlot(int i) {
    for (int k = i; k <= 3; ++k)
        RecentFiles[k] = RecentFiles[k + 1];
    RecentFiles[4].clear();
}

}  // namespace

void LoadRecentFiles() {
    for (int n = 1; n <= 4; ++n)
        RecentFiles[n] = GetProfileString(kSection, keyOf(n), {}, 255);
}

void RemoveDuplicateRecentFiles() {
    for (int i = 1; i <= 3; ++i) {
        for (int j = i + 1; j <= 4; ++j) {
            if (RecentFiles[j] == RecentFiles[i])
                dropSlot(j);
        }
    }
}

void SaveRecentFiles(const QString& /*title*/, const QString& path) {
    for (int i = 1; i <= 3; ++i) {
        if (RecentFiles[i] == path)
            dropSlot(i);
    }
    for (int k = 4; k >= 2; --k)
        RecentFiles[k] = RecentFiles[k - 1];
    RecentFiles[1] = path;
    RemoveDuplicateRecentFiles();
    for (int n = 1; n <= 4; ++n)
        WriteProfileString(kSection, keyOf(n), RecentFiles[n]);
}
