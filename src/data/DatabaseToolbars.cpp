#include "data/DatabaseToolbars.h"

namespace {

struct KeyCommand {
    const char* key;
    const char* toolTip;
    DatabaseMenuCommand command;
};

using M = DatabaseMenu;

// nullptr keys are separators.
const KeyCommand kBrowser[] = {
    {"return", "Return", {M::Exit, 0}},
    {nullptr, nullptr, {}},
    {"select", "Select", {M::Exit, 1}},
    {nullptr, nullptr, {}},
    {"newBlue", "New Database", {M::Database, 0}},
    {"openBlue", "Open Database", {M::Database, 1}},
    {"saveAsBlue", "Save Database As", {M::Database, 2}},
    {nullptr, nullptr, {}},
    {"sort", "Sort", {M::SortPopup, 0}},
    {nullptr, nullptr, {}},
    {"item", "Update Items", {M::Update, 0}},
    {"parameter", "Update Parameters", {M::Update, 1}},
    {nullptr, nullptr, {}},
    {"run", "Run External Application", {M::Run, 0}},
    {"spreadsheet", "Run Spreadsheet", {M::Run, 1}},
    {"calculator", "Run Calculator", {M::Run, 2}},
    {nullptr, nullptr, {}},
    {"help", "Help", {M::Help, 0}},
};

const KeyCommand kWorksheet[] = {
    {"return", "Return", {M::Exit, 0}},
    {nullptr, nullptr, {}},
    {"select", "Select", {M::Exit, 1}},
    {nullptr, nullptr, {}},
    {"newBlue", "New Database", {M::Database, 0}},
    {"openBlue", "Open Database", {M::Database, 1}},
    {"saveAsBlue", "Save Database As", {M::Database, 2}},
    {nullptr, nullptr, {}},
    {"add", "Add Item to Database", {M::Edit, 1}},
    {"deleteRed", "Delete Item from Database", {M::Edit, 2}},
    {"update", "Update Item in Database", {M::Edit, 0}},
    {nullptr, nullptr, {}},
    {"clear", "Clear Entries", {M::Edit, 6}},
    {"undo", "Reset Entries", {M::Edit, 7}},
    {"enterCurrent", "Enter Data from Template", {M::Edit, 4}},
    {nullptr, nullptr, {}},
    {"sort", "Sort", {M::SortPopup, 0}},
    {nullptr, nullptr, {}},
    {"import", "Import", {M::Import, 0}},
    {"parameter", "Update Parameters", {M::Update, 0}},
    {nullptr, nullptr, {}},
    {"run", "Run External Application", {M::Run, 0}},
    {"spreadsheet", "Run Spreadsheet", {M::Run, 1}},
    {"calculator", "Run Calculator", {M::Run, 2}},
    {nullptr, nullptr, {}},
    {"help", "Help", {M::Help, 0}},
};

// The parameter worksheet's commands: Return 1 and Select 2 of its menu bar.
const KeyCommand kParameterWorksheet[] = {
    {"return", "Return", {M::Exit, 1}},
    {nullptr, nullptr, {}},
    {"select", "Select", {M::Exit, 2}},
    {nullptr, nullptr, {}},
    {"add", "Add to Database", {M::Edit, 0}},
    {"deleteRed", "Delete from Database", {M::Edit, 1}},
    {"update", "Update Parameter in Database", {M::Edit, 2}},
    {nullptr, nullptr, {}},
    {"clear", "Clear Entries", {M::Edit, 6}},
    {"undo", "Reset Entries", {M::Edit, 7}},
    {"enterCurrent", "Enter Data from Template", {M::Edit, 4}},
    {nullptr, nullptr, {}},
    {"units", "Update Units", {M::Edit, 9}},
    {nullptr, nullptr, {}},
    {"sort", "Sort", {M::SortPopup, 0}},
    {nullptr, nullptr, {}},
    {"import", "Import", {M::Import, 0}},
    {nullptr, nullptr, {}},
    {"run", "Run External Application", {M::Run, 0}},
    {"spreadsheet", "Run Spreadsheet", {M::Run, 1}},
    {"calculator", "Run Calculator", {M::Run, 2}},
    {nullptr, nullptr, {}},
    {"help", "Help", {M::Help, 0}},
};

template <std::size_t N>
QList<DatabaseToolbarButton> buttonsOf(const KeyCommand (&table)[N], bool enterDataShown) {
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

template <std::size_t N>
DatabaseMenuCommand commandOf(const KeyCommand (&table)[N], const QString& key) {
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
