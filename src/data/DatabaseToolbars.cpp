#include "data/DatabaseToolbars.h"

#include <initializer_list>
#include <vector>

namespace {

struct KeyCommand {
    const char* key;
    const char* toolTip;
    DatabaseMenuCommand command;
};

using M = DatabaseMenu;

using Table = std::vector<KeyCommand>;
// nullptr keys are separators.
const KeyCommand kSeparator = {nullptr, nullptr, {}};

Table joined(std::initializer_list<Table> parts) {
    Table out;
    for (const Table& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Return and Select, as the Exit menu's entries from `first`.
Table exits(int first) {
    return {{"return", "Return", {M::Exit, first}},
            kSeparator,
            {"select", "Select", {M::Exit, first + 1}},
            kSeparator};
}

const Table kDatabaseFiles = {{"newBlue", "New Database", {M::Database, 0}},
                              {"openBlue", "Open Database", {M::Database, 1}},
                              {"saveAsBlue", "Save Database As", {M::Database, 2}},
                              kSeparator};

const Table kSort = {{"sort", "Sort", {M::SortPopup, 0}}, kSeparator};

const Table kEntries = {{"clear", "Clear Entries", {M::Edit, 6}},
                        {"undo", "Reset Entries", {M::Edit, 7}},
                        {"enterCurrent", "Enter Data from Template", {M::Edit, 4}},
                        kSeparator};

const Table kRunHelp = {{"run", "Run External Application", {M::Run, 0}},
                        {"spreadsheet", "Run Spreadsheet", {M::Run, 1}},
                        {"calculator", "Run Calculator", {M::Run, 2}},
                        kSeparator,
                        {"help", "Help", {M::Help, 0}}};

const Table kBrowser = joined({exits(0),
                               kDatabaseFiles,
                               kSort,
                               {{"item", "Update Items", {M::Update, 0}},
                                {"parameter", "Update Parameters", {M::Update, 1}},
                                kSeparator},
                               kRunHelp});

const Table kWorksheet = joined({exits(0),
                                 kDatabaseFiles,
                                 {{"add", "Add Item to Database", {M::Edit, 1}},
                                  {"deleteRed", "Delete Item from Database", {M::Edit, 2}},
                                  {"update", "Update Item in Database", {M::Edit, 0}},
                                  kSeparator},
                                 kEntries,
                                 kSort,
                                 {{"import", "Import", {M::Import, 0}},
                                  {"parameter", "Update Parameters", {M::Update, 0}},
                                  kSeparator},
                                 kRunHelp});

// The parameter worksheet's commands: Return 1 and Select 2 of its menu bar.
const Table kParameterWorksheet = joined({exits(1),
                                          {{"add", "Add to Database", {M::Edit, 0}},
                                           {"deleteRed", "Delete from Database", {M::Edit, 1}},
                                           {"update", "Update Parameter in Database", {M::Edit, 2}},
                                           kSeparator},
                                          kEntries,
                                          {{"units", "Update Units", {M::Edit, 9}}, kSeparator},
                                          kSort,
                                          {{"import", "Import", {M::Import, 0}}, kSeparator},
                                          kRunHelp});

QList<DatabaseToolbarButton> buttonsOf(const Table& table, bool enterDataShown) {
    QList<DatabaseToolbarButton> out;
    for (const KeyCommand& k : table) {
        if (!k.key) {
            out.append(DatabaseToolbarButton{});
            continue;
        }
        if (!enterDataShown && qstrcmp(k.key, "enterCurrent") == 0)
            continue;
        out.append({QLatin1String(k.key), QLatin1String(k.toolTip)});
    }
    return out;
}

DatabaseMenuCommand commandOf(const Table& table, const QString& key) {
    for (const KeyCommand& k : table) {
        if (k.key && key == QLatin1String(k.key))
            return k.command;
    }
    return {};
}

}  // namespace

QList<DatabaseToolbarButton> browserToolbarButtons() {
    return buttonsOf(kBrowser, true);
}

QList<DatabaseToolbarButton> worksheetToolbarButtons(bool enterDataShown) {
    return buttonsOf(kWorksheet, enterDataShown);
}

DatabaseMenuCommand browserToolbarCommand(const QString& key) {
    return commandOf(kBrowser, key);
}

DatabaseMenuCommand worksheetToolbarCommand(const QString& key) {
    return commandOf(kWorksheet, key);
}

QList<DatabaseToolbarButton> parameterWorksheetToolbarButtons(bool enterDataShown) {
    return buttonsOf(kParameterWorksheet, enterDataShown);
}

DatabaseMenuCommand parameterWorksheetToolbarCommand(const QString& key) {
    return commandOf(kParameterWorksheet, key);
}
