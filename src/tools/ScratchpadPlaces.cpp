/*
 * Maps a scratch pad's context to a place and reads or writes what the analysis and session record
 * for it: the user's file, the temporary file and the zoom. scratchPlaceOf comes first, because it
 * checks the indexes and enlarges the root lists that the accessors then index directly.
 * ScratchpadTables holds references, so changes reach the live analysis and session even through a
 * const table. EntriesInTables binds one place to these functions, which lets the window work
 * without knowing the kind of place.
 */
#include "tools/ScratchpadPlaces.h"

#include <QFileInfo>

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/TextFile.h"

namespace {

// This spelling is recognised in a file entry as meaning no file; the capitals below are only for
// display.
const QString kUntitled = QStringLiteral("(Untitled)");
const QString kUntitledCaption = QStringLiteral("(UNTITLED)");

// Never shrinks, so entries beyond the requested size are kept.
template <class List>
void growTo(List& list, qsizetype size) {
    if (list.size() < size)
        list.resize(size);
}

void enlargeRootLists(const ScratchpadTables& tables, int index) {
    // With 3 variables and index 5 the lists get 7 slots, 0 to 6, and the names 6 slots, 0 to 5.
    const qsizetype size = std::max<qsizetype>(tables.root.RootVariableCount, index) + 2;
    growTo(tables.root.RootScratchpadFiles, size);
    growTo(tables.rootTemporaries, size);
    growTo(tables.rootZooms, size);
    // The names are the variables' own, 1 to the count or the index: a pad
    // opened adds no name.
    growTo(tables.root.RootVariableNames, size - 1);
}

QString tempFolder(const QString& homeFolder) {
    return homeFolder + QStringLiteral("/Temp");
}

QString baseName(const ScratchPlace& place) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return QStringLiteral("tempMSScratch");
        case ScratchPlace::Kind::UserWorksheet:
        case ScratchPlace::Kind::RootVariable:
            return QStringLiteral("tempUserFileName") + QString::number(place.index);
        // The underscore keeps module 1, row 23 apart from module 12, row 3: tempSysFileName1_23
        // and tempSysFileName12_3.
        case ScratchPlace::Kind::ModuleRow:
            return QStringLiteral("tempSysFileName") + QString::number(place.module) +
                   QLatin1Char('_') + QString::number(place.index);
    }
    return {};
}

// True when another place's entry records path.
bool recordedElsewhere(const QString& path, const QString* own, const ScratchpadTables& tables) {
    auto same = [&](const QString& entry) {
        // The place's own entry is recognised by its address, so own must point into the tables; a
        // pointer to a copy would make the place clash with itself.
        return &entry != own && !entry.isEmpty() && entry == path;
    };
    if (same(tables.mainTemporary))
        return true;
    // as_const keeps a Qt container from detaching during the loop, which could move the entries
    // and leave own pointing at the old ones.
    for (const QString& e : std::as_const(tables.rootTemporaries)) {
        if (same(e))
            return true;
    }
    for (int m = 0; m < int(SystemChain::size()); ++m) {
        for (const ParameterRow& row : std::as_const(tables.system)[m].rows) {
            if (same(row.ModuleScratchpadName))
                return true;
        }
    }
    return false;
}

}  // namespace

ScratchpadTables scratchpadTablesOf(Analysis& analysis, Session& session) {
    // The result refers to the two arguments and copies none of their lists, so it must not
    // outlive either.
    return {.mainFile = analysis.mainTable.MainScratchpadFile,
            .mainTemporary = session.MainScratchpadTitle,
            .mainZoom = session.MainScratchpadState,
            .root = analysis.root,
            .rootTemporaries = session.RootScratchpadTitles,
            .rootZooms = session.RootScratchpadStates,
            .system = analysis.system};
}

// The context must match one of four texts exactly; anything else gives no place. A place returned
// here is valid for the accessors below, which check no index themselves.
std::optional<ScratchPlace> scratchPlaceOf(const QString& context, const ScratchpadTables& tables,
                                           int module, int moduleRow) {
    ScratchPlace place;
    if (context == QLatin1String("Main Screen")) {
        place.kind = ScratchPlace::Kind::MainScreen;
        return place;
    }
    if (context == QLatin1String("User Defined Error Worksheet") ||
        context == QLatin1String("User Error Source Worksheet")) {
        const bool worksheet = context.startsWith(QLatin1String("User Defined"));
        place.kind =
            worksheet ? ScratchPlace::Kind::UserWorksheet : ScratchPlace::Kind::RootVariable;
        // The user worksheet takes slot 0 of the same lists that root variables index by
        // CurrentRootVariable, so the range check matters only for the latter.
        place.index = worksheet ? 0 : int(tables.root.CurrentRootVariable);
        if (place.index < 0 || place.index > 32767)
            return std::nullopt;
        enlargeRootLists(tables, place.index);
        return place;
    }
    if (context == QLatin1String("System Error Worksheet")) {
        place.kind = ScratchPlace::Kind::ModuleRow;
        place.module = module;
        place.index = moduleRow;
        // Later calls go straight to row(), so a row that does not exist has to be turned away
        // here.
        if (!SystemChain::hasRow(place.module, place.index))
            return std::nullopt;
        return place;
    }
    return std::nullopt;
}

// Returns the entry itself, so assigning to it changes the analysis. The reference into a root
// list lasts only until that list is resized.
QString& scratchUserFile(const ScratchPlace& place, const ScratchpadTables& tables) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return tables.mainFile;
        case ScratchPlace::Kind::ModuleRow:
            return tables.system[place.module].row(place.index).ModuleScratchpadFile;
        default:
            return tables.root.RootScratchpadFiles[place.index];
    }
}

QString& scratchTemporaryEntry(const ScratchPlace& place, const ScratchpadTables& tables) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return tables.mainTemporary;
        case ScratchPlace::Kind::ModuleRow:
            return tables.system[place.module].row(place.index).ModuleScratchpadName;
        default:
            return tables.rootTemporaries[place.index];
    }
}

int scratchZoomEntry(const ScratchPlace& place, const ScratchpadTables& tables) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return tables.mainZoom;
        case ScratchPlace::Kind::ModuleRow:
            return std::as_const(tables.system)[place.module]
                .row(place.index)
                .ModuleScratchpadState;
        default:
            // value() answers 0 for an index past the end, so reading a zoom never enlarges the
            // list.
            return tables.rootZooms.value(place.index);
    }
}

void setScratchZoomEntry(const ScratchPlace& place, const ScratchpadTables& tables, int percent) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            tables.mainZoom = percent;
            break;
        case ScratchPlace::Kind::ModuleRow:
            tables.system[place.module].row(place.index).ModuleScratchpadState = percent;
            break;
        default:
            // Writing needs the slot to exist: index 4 needs a list of 5.
            growTo(tables.rootZooms, place.index + 1);
            tables.rootZooms[place.index] = percent;
            break;
    }
}

QString scratchCaptionPrefix(const ScratchPlace& place) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return QStringLiteral("Main Screen ScratchPad for ");
        case ScratchPlace::Kind::UserWorksheet:
            return {};
        default:
            return QStringLiteral("ScratchPad for ");
    }
}

QString scratchCaption(const ScratchPlace& place, const QString& userFile,
                       const ScratchpadTables& tables, const QString& homeFolder) {
    const QString prefix = scratchCaptionPrefix(place);
    // A file in the temp folder is the program's working copy and not a name the user chose, so it
    // is shown as untitled.
    if (userFile.trimmed().isEmpty() || userFile.trimmed() == kUntitled ||
        isRestrictedScratchFolder(homeFolder, userFile))
        return prefix + kUntitledCaption;
    QString name;
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
        case ScratchPlace::Kind::UserWorksheet:
            name = GetFileName(userFile);
            break;
        case ScratchPlace::Kind::RootVariable:
            // Root variables and module rows are captioned by their own names, not by the file. A
            // blank name gives "ScratchPad for (UNTITLED)".
            name = tables.root.RootVariableNames.value(place.index);
            break;
        case ScratchPlace::Kind::ModuleRow:
            name = std::as_const(tables.system)
                       .rowValue(place.module, place.index, &ParameterRow::ModuleParameterName);
            break;
    }
    return prefix + (name.trimmed().isEmpty() ? kUntitledCaption : name);
}

// Keeps a recorded name that still lies in this home's temp folder and ends in .usr; otherwise it
// picks a free name and records it. No file is created here.
QString scratchTemporaryFile(const ScratchPlace& place, const ScratchpadTables& tables,
                             const QString& homeFolder) {
    QString& entry = scratchTemporaryEntry(place, tables);
    const QString temp = tempFolder(homeFolder);
    if (!entry.trimmed().isEmpty() && entry.endsWith(QLatin1String(".usr")) &&
        isSameFile(GetFolder(entry), temp))
        return entry;
    const QString base = temp + QLatin1Char('/') + baseName(place);
    QString candidate = base + QStringLiteral(".usr");
    // A file of that name that no entry records is a stray of some other
    // session: it is not this place's object.
    for (int k = 2; recordedElsewhere(candidate, &entry, tables) || QFileInfo::exists(candidate);
         ++k)
        candidate = base + QLatin1Char('-') + QString::number(k) + QStringLiteral(".usr");
    // entry is a reference into the tables, so this reserves the name against other places and
    // makes the next call return the same one.
    entry = candidate;
    return entry;
}

bool isRestrictedScratchFolder(const QString& homeFolder, const QString& path) {
    const QString p = path.trimmed();
    // Without a home folder the temp folder would come out as "/Temp", and a bare file name has no
    // folder to compare.
    if (homeFolder.isEmpty() || !p.contains(QLatin1Char('/')))
        return false;
    const QString temp = tempFolder(homeFolder);
    const QString folder = GetFolder(p);
    // Either match is enough, so a folder spelled differently can still be recognised as the temp
    // folder.
    return canonicalFilePath(folder) == canonicalFilePath(temp) || isSameFile(folder, temp);
}

// Tells whether saving has to ask for a name first; the conditions are those under which
// scratchCaption shows the pad as untitled.
bool scratchFileNeedsName(const QString& homeFolder, const QString& path) {
    const QString p = path.trimmed();
    return p.isEmpty() || p == kUntitled || isRestrictedScratchFolder(homeFolder, path);
}

ScratchPlaceEntries::~ScratchPlaceEntries() = default;

namespace {

class EntriesInTables final : public ScratchPlaceEntries {
public:
    EntriesInTables(const ScratchPlace& place, const ScratchpadTables& tables,
                    const QString& homeFolder)
        : place_(place), tables_(tables), homeFolder_(homeFolder) {}

    const ScratchPlace& place() const override { return place_; }
    QString& userFile() override { return scratchUserFile(place_, tables_); }
    int zoom() const override { return scratchZoomEntry(place_, tables_); }
    void setZoom(int percent) override { setScratchZoomEntry(place_, tables_, percent); }
    // Not const, unlike zoom and caption, because it may record a new name in the tables.
    QString temporaryFile() override { return scratchTemporaryFile(place_, tables_, homeFolder_); }
    QString caption(const QString& userFile) const override {
        return scratchCaption(place_, userFile, tables_, homeFolder_);
    }

private:
    ScratchPlace place_;
    // A copy of the struct, but its members still refer to the same lists.
    ScratchpadTables tables_;
    // Held by reference, so the caller's string must outlive this object; a temporary passed to
    // scratchPlaceEntries would dangle.
    const QString& homeFolder_;
};

}  // namespace

std::unique_ptr<ScratchPlaceEntries> scratchPlaceEntries(const ScratchPlace& place,
                                                         const ScratchpadTables& tables,
                                                         const QString& homeFolder) {
    return std::make_unique<EntriesInTables>(place, tables, homeFolder);
}
