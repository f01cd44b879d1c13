#pragma once
// What the module library update window shows of the current module m: its
// working copy of the module's identification, the snapshot taken when the
// window opened, and how the entries go back into the module. The input
// area and units are the outputs of module m - 1.
#include <QList>
#include <QString>
#include <array>

#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

struct SystemChain;

inline constexpr int kLibraryRows = 30;

// What the window reads and writes of the module modules: the chain of modules,
// their parameter descriptions, and each slot's file and changed mark.
struct ModuleSlots {
    SystemChain& system;
    TextTable2& parameterDescriptions;
    SlotTexts& filePath;
    SlotTexts& fileName;
    SlotTexts& fileFolder;
    SlotFlags& changed;
};

// The same, read only.
struct ModuleSlotsView {
    const SystemChain& system;
    const TextTable2& parameterDescriptions;
    const SlotTexts& filePath;
    const SlotTexts& fileName;
    const SlotTexts& fileFolder;
    const SlotFlags& changed;
    ModuleSlotsView(const SystemChain& system, const TextTable2& parameterDescriptions,
                    const SlotTexts& filePath, const SlotTexts& fileName,
                    const SlotTexts& fileFolder, const SlotFlags& changed)
        : system(system),
          parameterDescriptions(parameterDescriptions),
          filePath(filePath),
          fileName(fileName),
          fileFolder(fileFolder),
          changed(changed) {}
    ModuleSlotsView(const ModuleSlots& s)  // NOLINT(google-explicit-constructor)
        : ModuleSlotsView(s.system, s.parameterDescriptions, s.filePath, s.fileName, s.fileFolder,
                          s.changed) {}
};

// The module modules of the groups.
ModuleSlots moduleSlotsOf(Analysis& analysis, Session& session);
ModuleSlotsView moduleSlotsOf(const Analysis& analysis, const Session& session);

// The library texts by their ModuleLibraryData index.
enum LibraryText {
    kLibType = 0,
    kLibManufacturer = 1,
    kLibModelNumber = 2,
    kLibOption = 3,
    kLibDescription = 4,
    kLibVendor = 5,
    kLibSerialNumber = 6,
    kLibUsedBy = 7,  // shown, never stored
    kLibComments = 8,
    kLibCategory = 9,
};

// One parameter row of the window's grid: column 6 and column 7.
struct LibraryParameterRow {
    QString name;
    QString description;
    bool operator==(const LibraryParameterRow&) const = default;
};

// The working copy (also what the entry boxes hold): rows 1 to 30 at their
// own index, element 0 unused.
struct ModuleFields {
    QString Name;
    QString InputArea, InputUnits, InputToleranceUnits;
    QString OutputArea, OutputUnits, OutputToleranceUnits;
    QString FileName, FileFolder, FilePath;
    std::array<QString, 10> Library;
    std::array<QString, kLibraryRows + 1> RowLabel, RowName, RowDescription;
    bool operator==(const ModuleFields&) const = default;
};

// The module as the window found it, for Return.
struct ModuleSnapshot {
    ModuleFields fields;
    QString SystemName;
    bool changed = false;       // ModuleChanged(m)
    bool inputChanged = false;  // ModuleChanged(m - 1)
    bool operator==(const ModuleSnapshot&) const = default;
};

ModuleFields LoadModuleFields(const ModuleSlotsView& modules, int m);
ModuleSnapshot TakeModuleSnapshot(const ModuleSlotsView& modules, int m);
void RestoreModuleSnapshot(const ModuleSlots& modules, int m, const ModuleSnapshot& snapshot);

// Writes the entries into module m: name, library texts, output area and
// units, the input area and units into module m - 1 (which is then marked
// changed when they differ), file name, folder (trimmed) and the path
// joined from them ("(Untitled)" when there is none), and grid rows 1 to
// rows.size() (at most 30) into the parameter names and descriptions; the
// rows after them stay.
void StoreModuleFields(const ModuleSlots& modules, int m, const ModuleFields& entries,
                       const QList<LibraryParameterRow>& rows);

// True at the first difference (exact text, letter case counts) between
// module m and the working copy: identification, file, and rows 1 to 30
// (label, name and description).
bool DetectModuleChanges(const ModuleSlotsView& modules, int m, const ModuleFields& copy);

// The library text k of module m; empty when the list is short.
QString moduleLibraryText(const SystemChain& system, int k, int m);
