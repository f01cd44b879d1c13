#include "tools/ScratchpadPlaces.h"

#include <QFileInfo>

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"

namespace {

const QString kUntitled = QStringLiteral("(Untitled)");
const QString kUntitledCaption = QStringLiteral("(UNTITLED)");

template <class List>
void growTo(List& list, qsizetype size) {
    if (list.size() < size)
        list.resize(size);
}

void enlargeRootLists(Analysis& analysis, Session& session, int index) {
    const qsizetype size = std::max<qsizetype>(analysis.root.RootVariableCount, index) + 2;
    growTo(analysis.root.RootScratchpadFiles, size);
    growTo(session.RootScratchpadTitles, size);
    growTo(session.RootScratchpadStates, size);
    growTo(analysis.root.RootVariableNames, size);
}

QString tempFolder(const Settings& settings) {
    return settings.HomeFolder + QStringLiteral("/Temp");
}

QString baseName(const ScratchPlace& place) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return QStringLiteral("tempMSScratch");
        case ScratchPlace::Kind::UserWorksheet:
        case ScratchPlace::Kind::RootVariable:
            return QStringLiteral("tempUserFileName") + QString::number(place.index);
        case ScratchPlace::Kind::ModuleRow:
            return QStringLiteral("tempSysFileName") + QString::number(place.module) +
                   QLatin1Char('_') + QString::number(place.index);
    }
    return {};
}

// True when another place's entry records path.
bool recordedElsewhere(const QString& path, const QString* own, const Analysis& analysis,
                       const Session& session) {
    auto same = [&](const QString& entry) {
        return &entry != own && !entry.isEmpty() && entry == path;
    };
    if (same(session.MainScratchpadTitle))
        return true;
    for (const QString& e : session.RootScratchpadTitles) {
        if (same(e))
            return true;
    }
    for (int m = 0; m < int(SystemChain::size()); ++m) {
        for (const ParameterRow& row : analysis.system[m].rows) {
            if (same(row.ModuleScratchpadName))
                return true;
        }
    }
    return false;
}

}  // namespace

std::optional<ScratchPlace> scratchPlaceOf(const QString& context, Analysis& analysis,
                                           Session& session) {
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
        place.index = worksheet ? 0 : int(analysis.root.CurrentRootVariable);
        if (place.index < 0 || place.index > 32767)
            return std::nullopt;
        enlargeRootLists(analysis, session, place.index);
        return place;
    }
    if (context == QLatin1String("System Error Worksheet")) {
        place.kind = ScratchPlace::Kind::ModuleRow;
        place.module = session.CurrentModule;
        place.index = session.CurrentModuleRow;
        if (!SystemChain::hasRow(place.module, place.index))
            return std::nullopt;
        return place;
    }
    return std::nullopt;
}

QString& scratchUserFile(const ScratchPlace& place, Analysis& analysis, Session&) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return analysis.mainTable.MainScratchpadFile;
        case ScratchPlace::Kind::ModuleRow:
            return analysis.system[place.module].row(place.index).ModuleScratchpadFile;
        default:
            return analysis.root.RootScratchpadFiles[place.index];
    }
}

QString& scratchTemporaryEntry(const ScratchPlace& place, Analysis& analysis, Session& session) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return session.MainScratchpadTitle;
        case ScratchPlace::Kind::ModuleRow:
            return analysis.system[place.module].row(place.index).ModuleScratchpadName;
        default:
            return session.RootScratchpadTitles[place.index];
    }
}

int scratchZoomEntry(const ScratchPlace& place, const Analysis& analysis, const Session& session) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            return session.MainScratchpadState;
        case ScratchPlace::Kind::ModuleRow:
            return analysis.system[place.module].row(place.index).ModuleScratchpadState;
        default:
            return session.RootScratchpadStates.value(place.index);
    }
}

void setScratchZoomEntry(const ScratchPlace& place, Analysis& analysis, Session& session,
                         int percent) {
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
            session.MainScratchpadState = percent;
            break;
        case ScratchPlace::Kind::ModuleRow:
            analysis.system[place.module].row(place.index).ModuleScratchpadState = percent;
            break;
        default:
            growTo(session.RootScratchpadStates, place.index + 1);
            session.RootScratchpadStates[place.index] = percent;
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

QString scratchCaption(const ScratchPlace& place, const QString& userFile, const Analysis& analysis,
                       const Settings& settings) {
    const QString prefix = scratchCaptionPrefix(place);
    if (userFile.trimmed().isEmpty() || userFile.trimmed() == kUntitled ||
        isRestrictedScratchFolder(settings, userFile))
        return prefix + kUntitledCaption;
    QString name;
    switch (place.kind) {
        case ScratchPlace::Kind::MainScreen:
        case ScratchPlace::Kind::UserWorksheet:
            name = GetFileName(userFile);
            break;
        case ScratchPlace::Kind::RootVariable:
            name = analysis.root.RootVariableNames.value(place.index);
            break;
        case ScratchPlace::Kind::ModuleRow:
            name = analysis.system.rowValue(place.module, place.index,
                                            &ParameterRow::ModuleParameterName);
            break;
    }
    return prefix + (name.trimmed().isEmpty() ? kUntitledCaption : name);
}

QString scratchTemporaryFile(const ScratchPlace& place, Analysis& analysis, Session& session,
                             const Settings& settings) {
    QString& entry = scratchTemporaryEntry(place, analysis, session);
    const QString temp = tempFolder(settings);
    if (!entry.trimmed().isEmpty() && entry.endsWith(QLatin1String(".usr")) &&
        isSameFile(GetFolder(entry), temp))
        return entry;
    const QString base = temp + QLatin1Char('/') + baseName(place);
    QString candidate = base + QStringLiteral(".usr");
    // A file of that name that no entry records is a stray of some other
    // session: it is not this place's object.
    for (int k = 2;
         recordedElsewhere(candidate, &entry, analysis, session) || QFileInfo::exists(candidate);
         ++k)
        candidate = base + QLatin1Char('-') + QString::number(k) + QStringLiteral(".usr");
    entry = candidate;
    return entry;
}

bool isRestrictedScratchFolder(const Settings& settings, const QString& path) {
    const QString p = path.trimmed();
    if (settings.HomeFolder.isEmpty() || !p.contains(QLatin1Char('/')))
        return false;
    const QString temp = tempFolder(settings);
    const QString folder = GetFolder(p);
    return canonicalFilePath(folder) == canonicalFilePath(temp) || isSameFile(folder, temp);
}

bool scratchFileNeedsName(const Settings& settings, const QString& path) {
    const QString p = path.trimmed();
    return p.isEmpty() || p == kUntitled || isRestrictedScratchFolder(settings, path);
}

ScratchPlaceEntries::~ScratchPlaceEntries() = default;

namespace {

class EntriesInTables final : public ScratchPlaceEntries {
public:
    EntriesInTables(const ScratchPlace& place, Analysis& analysis, Session& session,
                    const Settings& settings)
        : place_(place), analysis_(analysis), session_(session), settings_(settings) {}

    const ScratchPlace& place() const override { return place_; }
    QString& userFile() override { return scratchUserFile(place_, analysis_, session_); }
    int zoom() const override { return scratchZoomEntry(place_, analysis_, session_); }
    void setZoom(int percent) override {
        setScratchZoomEntry(place_, analysis_, session_, percent);
    }
    QString temporaryFile() override {
        return scratchTemporaryFile(place_, analysis_, session_, settings_);
    }
    QString caption(const QString& userFile) const override {
        return scratchCaption(place_, userFile, analysis_, settings_);
    }

private:
    ScratchPlace place_;
    Analysis& analysis_;
    Session& session_;
    const Settings& settings_;
};

}  // namespace

std::unique_ptr<ScratchPlaceEntries> scratchPlaceEntries(const ScratchPlace& place,
                                                         Analysis& analysis, Session& session,
                                                         const Settings& settings) {
    return std::make_unique<EntriesInTables>(place, analysis, session, settings);
}
