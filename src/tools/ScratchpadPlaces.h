#pragma once
// The places of an analysis that keep a scratch pad (the main screen, the
// user-defined worksheet, each of its root variables, each module row), named
// by the context its opener gives, and each place's entries in the scratch pad tables:
// the user's file, the temporary file and the zoom.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "model/Types.h"

struct Analysis;
struct RootVariableTables;
struct Session;
struct SystemChain;

struct ScratchPlace {
    enum class Kind { MainScreen, UserWorksheet, RootVariable, ModuleRow };
    Kind kind = Kind::MainScreen;
    int index = 0;   // the root variable, or the module's row
    int module = 0;  // the module of a module row
};

// The scratch pad tables that the analysis and the session keep: the main
// screen's entries, the root variables' (and their names and the current
// one), and the module rows' (their names too).
struct ScratchpadTables {
    QString& mainFile;
    QString& mainTemporary;
    int& mainZoom;
    RootVariableTables& root;
    QStringList& rootTemporaries;
    IntList& rootZooms;
    SystemChain& system;
};
ScratchpadTables scratchpadTablesOf(Analysis& analysis, Session& session);

// The place that the context names, from the current root variable or from
// module and moduleRow; nothing for an unknown context or a row outside the
// tables. The root lists are enlarged to RootVariableCount + 1 on the way.
std::optional<ScratchPlace> scratchPlaceOf(const QString& context, const ScratchpadTables& tables,
                                           int module, int moduleRow);

QString& scratchUserFile(const ScratchPlace& place, const ScratchpadTables& tables);
QString& scratchTemporaryEntry(const ScratchPlace& place, const ScratchpadTables& tables);
// The zoom in percent (25 to 400); 0 when none was stored.
int scratchZoomEntry(const ScratchPlace& place, const ScratchpadTables& tables);
void setScratchZoomEntry(const ScratchPlace& place, const ScratchpadTables& tables, int percent);

// "Main Screen ScratchPad for ", "" or "ScratchPad for ".
QString scratchCaptionPrefix(const ScratchPlace& place);
// The caption of the pad with userFile as the place's user file: the prefix and
// the file's name (the main screen and the worksheet) or the row's name, and
// "(UNTITLED)" when there is no user file, or the name part is empty.
QString scratchCaption(const ScratchPlace& place, const QString& userFile,
                       const ScratchpadTables& tables, const QString& homeFolder);

// The place's temporary file, recorded in its entry. The file recorded there
// stays the place's while it lies directly in the home folder's Temp, so that
// it moves with its row; otherwise a name is made from the position that no
// other entry records and no file has: "tempMSScratch.usr",
// "tempUserFileName<i>.usr", "tempSysFileName<m>_<r>.usr" (the separator
// keeps module 1 row 12 apart from module 11 row 2).
QString scratchTemporaryFile(const ScratchPlace& place, const ScratchpadTables& tables,
                             const QString& homeFolder);

// True when the user's file lies directly in the home folder's Temp, whose
// files the program deletes; compared as the file system sees the folders.
bool isRestrictedScratchFolder(const QString& homeFolder, const QString& path);
// True for "(Untitled)", an empty name, or a restricted file: Save asks where.
bool scratchFileNeedsName(const QString& homeFolder, const QString& path);

// A place's entries in the scratch pad tables, as the scratch pad window
// reads and writes them.
class ScratchPlaceEntries {
public:
    virtual ~ScratchPlaceEntries();
    virtual const ScratchPlace& place() const = 0;
    virtual QString& userFile() = 0;
    // The zoom in percent; 0 when none was stored.
    virtual int zoom() const = 0;
    virtual void setZoom(int percent) = 0;
    // The place's temporary file, recorded in its entry (scratchTemporaryFile).
    virtual QString temporaryFile() = 0;
    // The pad's caption with userFile as the place's user file.
    virtual QString caption(const QString& userFile) const = 0;
};

// The entries of place in the tables, the home folder's Temp holding the
// temporary files; the tables and the folder outlive them.
std::unique_ptr<ScratchPlaceEntries> scratchPlaceEntries(const ScratchPlace& place,
                                                         const ScratchpadTables& tables,
                                                         const QString& homeFolder);
