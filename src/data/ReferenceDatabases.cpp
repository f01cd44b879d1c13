#include "data/ReferenceDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "data/InstrumentDatabase.h"
#include "data/UnitsCatalogue.h"
#include "data/UnitsDatabase.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

namespace {

struct Reference {
    const char* section;
    const char* fileName;
    const char* kind;
    UnitsDatabaseResult (*create)(const QString&);
    bool (*passes)(const QString&);
};

bool unitsPass(const QString& path) {
    return checkUnitsDatabase(path) == UnitsDatabaseCheck::Passes;
}

bool instrumentsPass(const QString& path) {
    return probeInstrumentDatabase(path).ok();
}

// Made beside its place and moved there only when complete, so that a start
// cut off half way leaves no database that the next start would refuse.
UnitsDatabaseResult createInPlace(const QString& path,
                                  UnitsDatabaseResult (*create)(const QString&)) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    UnitsDatabaseResult made = create(part);
    if (made.ok() && !QFile::rename(part, path))
        made = UnitsDatabaseResult::fromEngine(
            14, QStringLiteral("The new database could not be moved into place."));
    QFile::remove(part);
    return made;
}

}  // namespace

QString refusedUnitsDatabase(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("Units.mdb"));
    return QFileInfo::exists(path) && !unitsPass(path) ? path : QString();
}

void prepareReferenceDatabases(const QString& folder) {
    const Reference references[] = {
        {"Units Database", "Units.mdb", "units", createUnitsDatabaseWithCatalogue, unitsPass},
        {"Instrument Database", "Instruments.mdb", "instrument", createInstrumentDatabaseFile,
         instrumentsPass}};
    const QString key = QStringLiteral("Database Name");
    QStringList problems;
    for (const Reference& r : references) {
        const QString section = QString::fromLatin1(r.section);
        if (!GetProfileString(section, key, QString(), 255).trimmed().isEmpty())
            continue;
        const QString path = QDir(folder).filePath(QString::fromLatin1(r.fileName));
        const QString kind = QString::fromLatin1(r.kind);
        if (QFileInfo::exists(path)) {
            if (r.passes(path))
                WriteProfileString(section, key, path);
            else
                problems << path + QStringLiteral(" is not a usable ") + kind +
                                QStringLiteral(" database; it was left as it is.");
            continue;
        }
        const UnitsDatabaseResult made =
            QDir().mkpath(folder) ? createInPlace(path, r.create)
                                  : UnitsDatabaseResult::fromEngine(
                                        14, QStringLiteral("The folder cannot be created."));
        if (made.ok())
            WriteProfileString(section, key, path);
        else
            problems << QStringLiteral("The ") + kind + QStringLiteral(" database ") + path +
                            QStringLiteral(" could not be created: ") + made.description;
    }
    if (!problems.isEmpty())
        MsgBox(problems.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                   QStringLiteral("Velmoran starts without it; choose a database from the "
                                  "Options or the database windows."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Reference Databases"));
}
