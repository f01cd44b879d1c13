#pragma once
// The groups of buttons that the worksheets' toolbars share, for the tables
// of ToolbarCommands: a table is put together from its groups, a separator
// between each two, so that the keys, tips and commands of a group are
// written once.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/WorksheetToolbar.h"

using ToolbarGroup = std::vector<WorksheetToolbarEntry>;

// The groups in order, a separator between each two.
inline std::vector<WorksheetToolbarEntry> ToolbarTable(std::initializer_list<ToolbarGroup> groups) {
    std::vector<WorksheetToolbarEntry> table;
    for (const ToolbarGroup& g : groups) {
        if (!table.empty())
            table.push_back({nullptr, nullptr, {}});
        table.insert(table.end(), g.begin(), g.end());
    }
    return table;
}

// The groups one after the other, with no separator between them.
inline ToolbarGroup JoinedGroups(std::initializer_list<ToolbarGroup> groups) {
    ToolbarGroup joined;
    for (const ToolbarGroup& g : groups)
        joined.insert(joined.end(), g.begin(), g.end());
    return joined;
}

// OK and Cancel: exit(ok) and exit(cancel).
inline ToolbarGroup ExitButtons(const std::function<void(int)>& exit, int ok, int cancel) {
    return {{"OK", "OK", [exit, ok] { exit(ok); }},
            {"cancel", "Cancel", [exit, cancel] { exit(cancel); }}};
}

// Print Report and its preview: print(0) and print(1).
inline ToolbarGroup PrintButtons(const std::function<void(int)>& print,
                                 const char* previewTip = "Preview Report") {
    return {{"print", "Print Report", [print] { print(0); }},
            {"preview", previewTip, [print] { print(1); }}};
}

// Undo, when undo is given; Cut, Copy, Paste and Delete, edit(first) to
// edit(first + 3); and Insert Row and Delete Row, edit(rows) and
// edit(rows + 1), when rows is not negative.
inline ToolbarGroup EditButtons(const std::function<void()>& undo,
                                const std::function<void(int)>& edit, int first, int rows = -1) {
    ToolbarGroup g;
    if (undo)
        g.push_back({"undo", "Undo", undo});
    const auto at = [edit](int i) { return [edit, i] { edit(i); }; };
    g.push_back({"cutBlue", "Cut", at(first)});
    g.push_back({"copyBlue", "Copy", at(first + 1)});
    g.push_back({"pasteBlue", "Paste", at(first + 2)});
    g.push_back({"deleteRed", "Delete", at(first + 3)});
    if (rows >= 0) {
        g.push_back({"insertRow", "Insert Row", at(rows)});
        g.push_back({"deleteRow", "Delete Row", at(rows + 1)});
    }
    return g;
}

// The Run menu's three programs: run(0) to run(2).
inline ToolbarGroup RunButtons(const std::function<void(int)>& run) {
    return {{"run", "Run External Application", [run] { run(0); }},
            {"spreadsheet", "Run Spreadsheet", [run] { run(1); }},
            {"calculator", "Run Calculator", [run] { run(2); }}};
}

// Help.
inline ToolbarGroup HelpButton(std::function<void()> help) {
    return {{"help", "Help", std::move(help)}};
}

// For a bar with both pictures of Insert Row and Delete Row: the live ones
// show while rows is true, the disabled ones ("...Disabled") otherwise; every
// other key shows.
inline bool RowButtonShown(const QString& key, bool rows) {
    const bool rowKey =
        key.startsWith(QLatin1String("insertRow")) || key.startsWith(QLatin1String("deleteRow"));
    return !rowKey || key.endsWith(QLatin1String("Disabled")) != rows;
}
