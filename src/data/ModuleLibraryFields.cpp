/*
 * Moves one module's identification between the program's slot tables and plain ModuleFields
 * values, in both directions. The single reader, copyIdentity, serves the working copy, the
 * snapshot and the change check, so a field added there reaches all three. The writers
 * setOutputAndLibrary and setInput serve both storing and restoring. A module's input is the
 * output of the slot before it, so writing module m can also alter slot m - 1 and its changed
 * mark. The public functions that take a slot number do nothing, or return empty values, when it
 * lies outside the slots.
 */
#include "data/ModuleLibraryFields.h"

#include "data/ModuleLibraryDatabase.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

constexpr int kSlots = 14;

bool inSlots(int m) {
    return m >= 0 && m < kSlots;
}

// The text to write to, so the list is first filled up with empty texts until index m exists. The
// caller must pass a k from 0 to 9 and an m within the slots, as neither is checked here. The
// reference holds only as long as the list is not resized.
QString& libraryText(SystemChain& system, int k, int m) {
    QStringList& list = system.ModuleLibraryData[std::size_t(k)];
    while (list.size() < kSlots)
        list.append(QString());
    return list[m];
}

QString rowText(const TextTable2& t, int m, int i) {
    return t.contains(m, i) ? t.at(m, i) : QString();
}

// A cell the table does not have is skipped, so the value for it is dropped without a message.
void setRowText(TextTable2& t, int m, int i, const QString& v) {
    if (t.contains(m, i))
        t.at(m, i) = v;
}

// The member pointer picks which text of the row is written, so labels and names share this one
// check that the row exists.
void setRowText(SystemChain& chain, QString ParameterRow::*member, int m, int i, const QString& v) {
    if (SystemChain::hasRow(m, i))
        chain[std::size_t(m)].row(i).*member = v;
}

// The module data that a working copy and the snapshot share.
void copyIdentity(const ModuleSlotsView& s, int m, ModuleFields& f) {
    const SystemChain& system = s.system;
    f.Name = system.SystemModuleTable.ModuleName[m];
    // Module 0 has no module before it, so its three input texts stay empty.
    if (m > 0) {
        f.InputArea = system[m - 1].ModuleOutputParameter;
        f.InputUnits = system[m - 1].ModuleOutputUnits;
        f.InputToleranceUnits = system[m - 1].ModuleUncertaintyUnits;
    }
    f.OutputArea = system[m].ModuleOutputParameter;
    f.OutputUnits = system[m].ModuleOutputUnits;
    f.OutputToleranceUnits = system[m].ModuleUncertaintyUnits;
    f.FileName = s.fileName[m];
    f.FileFolder = s.fileFolder[m];
    f.FilePath = s.filePath[m];
    for (int k = 0; k < 10; ++k)
        f.Library[std::size_t(k)] = moduleLibraryText(system, k, m);
    // Element 0 is never filled and so stays equal in any two copies, which lets the whole arrays
    // be compared.
    for (int i = 1; i <= kLibraryRows; ++i) {
        f.RowLabel[std::size_t(i)] = system.rowValue(m, i, &ParameterRow::ModuleParameterLabel);
        f.RowName[std::size_t(i)] = system.rowValue(m, i, &ParameterRow::ModuleParameterName);
        f.RowDescription[std::size_t(i)] = rowText(s.parameterDescriptions, m, i);
    }
}

void setInput(const ModuleSlots& s, int m, const ModuleFields& f) {
    if (m < 1)
        return;
    QString& area = s.system[m - 1].ModuleOutputParameter;
    QString& units = s.system[m - 1].ModuleOutputUnits;
    QString& tolerance = s.system[m - 1].ModuleUncertaintyUnits;
    // The three names are references into slot m - 1, so this comparison must come before the
    // assignments below, after which the texts would be equal. The mark is only set here, never
    // cleared.
    if (area != f.InputArea || units != f.InputUnits || tolerance != f.InputToleranceUnits)
        s.changed[m - 1] = true;
    area = f.InputArea;
    units = f.InputUnits;
    tolerance = f.InputToleranceUnits;
}

void setOutputAndLibrary(SystemChain& system, int m, const ModuleFields& f) {
    system.SystemModuleTable.ModuleName[m] = f.Name;
    system[m].ModuleOutputParameter = f.OutputArea;
    system[m].ModuleOutputUnits = f.OutputUnits;
    system[m].ModuleUncertaintyUnits = f.OutputToleranceUnits;
    for (int k = 0; k < 10; ++k) {
        // Used By is passed over, so the slot keeps the text it has whatever the entries hold.
        if (k != kLibUsedBy)
            libraryText(system, k, m) = f.Library[std::size_t(k)];
    }
}

}  // namespace

// The result holds references into both groups, not copies: it must not outlive them, and a write
// through it changes them at once.
ModuleSlots moduleSlotsOf(Analysis& analysis, Session& session) {
    return {.system = analysis.system,
            .parameterDescriptions = analysis.notes.ModuleParameterDescription,
            .filePath = session.ModuleFilePath,
            .fileName = session.ModuleFileName,
            .fileFolder = session.ModuleFileFolder,
            .changed = session.ModuleChanged};
}

ModuleSlotsView moduleSlotsOf(const Analysis& analysis, const Session& session) {
    return {analysis.system,          analysis.notes.ModuleParameterDescription,
            session.ModuleFilePath,   session.ModuleFileName,
            session.ModuleFileFolder, session.ModuleChanged};
}

// Reads without lengthening the list, unlike libraryText, so a text never stored comes back empty.
QString moduleLibraryText(const SystemChain& system, int k, int m) {
    if (k < 0 || k >= 10)
        return {};
    const QStringList& list = system.ModuleLibraryData[std::size_t(k)];
    return m >= 0 && m < list.size() ? list[m] : QString();
}

ModuleFields LoadModuleFields(const ModuleSlotsView& modules, int m) {
    ModuleFields f;
    if (inSlots(m))
        copyIdentity(modules, m, f);
    return f;
}

ModuleSnapshot TakeModuleSnapshot(const ModuleSlotsView& modules, int m) {
    ModuleSnapshot s;
    if (!inSlots(m))
        return s;
    copyIdentity(modules, m, s.fields);
    s.SystemName = modules.system.SystemName;
    s.changed = modules.changed[m];
    // Testing m first keeps module 0 from reading the mark at index -1.
    s.inputChanged = m > 0 && modules.changed[m - 1];
    return s;
}

void RestoreModuleSnapshot(const ModuleSlots& modules, int m, const ModuleSnapshot& snapshot) {
    if (!inSlots(m))
        return;
    const ModuleFields& f = snapshot.fields;
    setOutputAndLibrary(modules.system, m, f);
    setInput(modules, m, f);
    modules.filePath[m] = f.FilePath;
    modules.fileName[m] = f.FileName;
    modules.fileFolder[m] = f.FileFolder;
    for (int i = 1; i <= kLibraryRows; ++i) {
        setRowText(modules.system, &ParameterRow::ModuleParameterLabel, m, i,
                   f.RowLabel[std::size_t(i)]);
        setRowText(modules.system, &ParameterRow::ModuleParameterName, m, i,
                   f.RowName[std::size_t(i)]);
        setRowText(modules.parameterDescriptions, m, i, f.RowDescription[std::size_t(i)]);
    }
    modules.system.SystemName = snapshot.SystemName;
    // The marks come last because setInput above may have set the one of module m - 1 while
    // putting the old input back. Restored any earlier, that mark could end up set although the
    // snapshot had it clear.
    modules.changed[m] = snapshot.changed;
    if (m > 0)
        modules.changed[m - 1] = snapshot.inputChanged;
}

void StoreModuleFields(const ModuleSlots& modules, int m, const ModuleFields& entries,
                       const QList<LibraryParameterRow>& rows) {
    if (!inSlots(m))
        return;
    setOutputAndLibrary(modules.system, m, entries);
    setInput(modules, m, entries);
    // The trimmed folder goes both into the slot and into the joined path, so the two agree. The
    // file name is used as entered.
    const QString folder = entries.FileFolder.trimmed();
    const QString path = JoinPath(folder, entries.FileName);
    modules.fileName[m] = entries.FileName;
    modules.fileFolder[m] = folder;
    modules.filePath[m] = path.isEmpty() ? QStringLiteral("(Untitled)") : path;
    // Grid row i comes from rows[i - 1]: 4 rows write table rows 1 to 4, and 35 rows write only
    // the first 30. The row labels are not written here.
    const int n = std::min<int>(int(rows.size()), kLibraryRows);
    for (int i = 1; i <= n; ++i) {
        setRowText(modules.system, &ParameterRow::ModuleParameterName, m, i, rows[i - 1].name);
        setRowText(modules.parameterDescriptions, m, i, rows[i - 1].description);
    }
}

// Reads the module afresh and compares all fields at once. A copy whose folder has blanks around
// it differs from the module even just after StoreModuleFields, which trims the folder.
bool DetectModuleChanges(const ModuleSlotsView& modules, int m, const ModuleFields& copy) {
    if (!inSlots(m))
        return false;
    ModuleFields now;
    copyIdentity(modules, m, now);
    // Used By is shown but belongs to no module.
    now.Library[kLibUsedBy] = copy.Library[kLibUsedBy];
    return !(now == copy);
}
