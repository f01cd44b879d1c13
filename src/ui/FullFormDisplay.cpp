#include "ui/FullFormDisplay.h"

#include "platform/Profile.h"

namespace {
const QString kSection = QStringLiteral("Full Form Display");
}

bool FullFormDisplayShown(const QString& key) {
    // A buffer of five characters: at most four of the value count.
    const QString value = GetProfileString(kSection, key, QStringLiteral("Yes"), 5);
    return value.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
}

void SaveFullFormDisplay(const QString& key, bool shown) {
    WriteProfileString(kSection, key, shown ? QStringLiteral("Yes") : QStringLiteral("No"));
}
