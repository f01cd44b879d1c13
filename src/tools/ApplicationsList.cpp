/*
 * Keeps a list of applications, each with a name, a path and a file extension, and stores it as a
 * grid file of three columns. The editing methods check the new values against the list, answer a
 * refusal with a message and false, and write an entry only after the last check. Rows count from
 * 1 as in the grid, so row r is rows_[r - 1] and 0 means not found. associatedProgram does not use
 * the list: it reads the desktop's MIME settings to find the program for a document.
 */
#include "tools/ApplicationsList.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ExternalPrograms.h"
#include "platform/GridFile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

const QString kNoAction = QStringLiteral("No Action");
const QString kNoName = QStringLiteral("No Application Name");
const QString kNoExtension = QStringLiteral("No File Extension");

// Returns false so that a caller can show the message and fail in one statement.
bool refuse(const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
    return false;
}

// Columns are those of the grid file: 1 the name, 2 the path, anything else the extension. The
// result refers into e and is valid only as long as e is.
const QString& cell(const ApplicationEntry& e, int column) {
    return column == 1 ? e.name : column == 2 ? e.path : e.extension;
}

// Compares by character code, so capitals come first: "Zeta" stands before "alpha".
bool byName(const ApplicationEntry& a, const ApplicationEntry& b) {
    return a.name < b.name;
}

}  // namespace

// The match is exact, case included, and the first matching row decides. If that row has no path
// the answer is 0, as if the text were not in the list.
int ApplicationsList::FindAppRow(const QString& text, int column) const {
    for (int r = 1; r <= rowCount(); ++r) {
        if (cell(row(r), column) == text)
            return row(r).path.isEmpty() ? 0 : r;
    }
    return 0;
}

// An empty result can mean an unknown name or an entry without an extension.
QString ApplicationsList::AppExtension(const QString& name) const {
    const int r = FindAppRow(name, 1);
    return r > 0 ? row(r).extension : QString();
}

QString ApplicationsList::AppPath(const QString& name) const {
    const int r = FindAppRow(name, 1);
    return r > 0 ? row(r).path : QString();
}

QStringList ApplicationsList::sortedNames() const {
    // Sorts a copy, since sorting rows_ would change the row numbers.
    QList<ApplicationEntry> sorted = rows_;
    std::stable_sort(sorted.begin(), sorted.end(), byName);
    QStringList names;
    for (const ApplicationEntry& e : sorted)
        names << e.name;
    return names;
}

// Name and extension must be new to the list; the path is only required, so two names may share
// one program.
bool ApplicationsList::add(const QString& nameText, const QString& path, const QString& extText) {
    const QString name = nameText.trimmed();
    const QString ext = extText.trimmed();
    if (name.isEmpty())
        return refuse(QStringLiteral("Please enter an Application Name."), kNoName);
    if (FindAppRow(name, 1) >= 1)
        return refuse(QStringLiteral("The Application is already in the list."), kNoAction);
    // Without the test for empty, a second application with no extension would be refused for
    // matching the first.
    if (!ext.isEmpty() && FindAppRow(ext, 3) >= 1)
        return refuse(QStringLiteral("The File Extension is already in the list"), kNoAction);
    if (ext.isEmpty() &&
        MsgBox(QStringLiteral("No File Extension has been entered.\r\nThis is appropriate if no "
                              "files are associated with the application.\r\nIs this the case?"),
               MsgButtons::YesNo, MsgIcon::Question, kNoExtension) != MsgAnswer::Yes)
        return false;
    if (path.isEmpty())
        return refuse(QStringLiteral("There is no Application Path."), kNoAction);
    rows_.append({name, path, ext});
    return true;
}

// The variant says which field is changing and so which one finds the entry: 0 finds it by path
// and changes the name, 1 and 2 find it by name and change the path or the extension. Trimming
// here lets the three methods compare the texts as they are.
bool ApplicationsList::update(int variant, const QString& name, const QString& path,
                              const QString& ext) {
    switch (variant) {
        case 0:
            return updateName(name.trimmed(), path.trimmed(), ext.trimmed());
        case 1:
            return updatePath(name.trimmed(), path.trimmed(), ext.trimmed());
        case 2:
            return updateExtension(name.trimmed(), path.trimmed(), ext.trimmed());
        default:
            return false;
    }
}

bool ApplicationsList::updateName(const QString& name, const QString& path, const QString& ext) {
    // The sort stays even when the update is refused.
    std::stable_sort(rows_.begin(), rows_.end(), byName);
    if (path.isEmpty())
        return refuse(QStringLiteral("Please enter an Application Path."), kNoName);
    // Looked up after the sort, because the sort moves entries and r has to fit the new order.
    const int r = FindAppRow(path, 2);
    if (r == 0)
        return refuse(QStringLiteral("There is no current Application Path for the application."),
                      kNoAction);
    if (name.isEmpty())
        return refuse(QStringLiteral("Please enter an Application Name."), kNoName);
    const int n = FindAppRow(name, 1);
    // Finding the name in row r itself is fine: that is an update which leaves the name alone and
    // changes only the extension.
    if (n >= 1 && n != r)
        return refuse(QStringLiteral("The application is already in the list with a different "
                                     "Application Path."),
                      kNoAction);
    const int e = ext.isEmpty() ? 0 : FindAppRow(ext, 3);
    if (e >= 1 && e != r)
        return refuse(QStringLiteral("The File Extension for the application is already in the "
                                     "list for a different Application Path."),
                      kNoAction);
    rows_[r - 1] = {name, path, ext};
    return true;
}

bool ApplicationsList::updatePath(const QString& name, const QString& path, const QString& ext) {
    if (name.isEmpty())
        return refuse(QStringLiteral("Please enter an application name."), kNoName);
    const int r = FindAppRow(name, 1);
    if (r == 0)
        return refuse(QStringLiteral("There is currently no application associated with the "
                                     "Application Name."),
                      kNoAction);
    if (path.isEmpty())
        return refuse(QStringLiteral("Please enter an Application Path."), kNoName);
    if (FindAppRow(path, 2) >= 1)
        return refuse(QStringLiteral("The Application Path is currently associated with another "
                                     "Application."),
                      kNoAction);
    // This variant insists on an extension; updateName and updateExtension accept an empty one.
    if (ext.isEmpty())
        return refuse(QStringLiteral("Please enter a file extension."), kNoExtension);
    const int e = FindAppRow(ext, 3);
    if (e >= 1 && e != r)
        return refuse(QStringLiteral("The File Extension is already in the list for another "
                                     "Application."),
                      kNoAction);
    rows_[r - 1] = {name, path, ext};
    return true;
}

bool ApplicationsList::updateExtension(const QString& name, const QString& path,
                                       const QString& ext) {
    if (name.isEmpty())
        return refuse(QStringLiteral("Please enter an application name."), kNoName);
    const int r = FindAppRow(name, 1);
    if (r == 0)
        return refuse(QStringLiteral("There is no Application in the list that matches the "
                                     "Application Name."),
                      kNoAction);
    if (path.isEmpty())
        return refuse(QStringLiteral("Please enter an Application Path."), kNoName);
    const int p = FindAppRow(path, 2);
    if (p >= 1 && p != r)
        return refuse(QStringLiteral("The Application Path is currently associated with another "
                                     "Application Name."),
                      kNoAction);
    // A path in no row leaves p at 0, and then every stored use of ext refuses.
    const int e = ext.isEmpty() ? 0 : FindAppRow(ext, 3);
    // With name and path both in row 2, an extension found in row 2 passes and one found in row 3
    // is refused.
    if (e >= 1 && e != p)
        return refuse(QStringLiteral("The File Extension is already in use by another "
                                     "Application."),
                      kNoAction);
    // The path is written too, so one that no row holds becomes the entry's new path.
    rows_[r - 1] = {name, path, ext};
    return true;
}

bool ApplicationsList::remove(const QString& name) {
    // The entry's own row, whatever its path holds; never anything else.
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&name](const ApplicationEntry& e) { return e.name == name; });
    // FindAppRow would give 0 for an entry without a path, and that entry could not be removed.
    if (it == rows_.end())
        return false;
    if (MsgBox(QStringLiteral("Are you sure you want to remove the selected application from the "
                              "list?"),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Remove Application")) != MsgAnswer::Yes)
        return false;
    rows_.erase(it);
    return true;
}

QString ApplicationsList::filePath(const QString& homeFolder) {
    return homeFolder + QStringLiteral("/Include/Selected Apps.ss3");
}

// The list is emptied first, so after Missing or Damaged it is empty and does not hold the earlier
// entries.
ApplicationsList::Load ApplicationsList::load(const QString& path) {
    rows_.clear();
    if (!QFile::exists(path))
        return Load::Missing;
    GridFileData data;
    if (!readGridFile(path, data))
        return Load::Damaged;
    // Finds the last row with text in columns 1 to 3. With text in rows 1 and 4 only, last is 4,
    // and rows 2 and 3 are read as empty entries so that row 4 keeps its number.
    int last = 0;
    for (auto it = data.cells.cbegin(); it != data.cells.cend(); ++it) {
        const auto [r, c] = it.key();
        if (c >= 1 && c <= 3 && r >= 1 && !it.value().isEmpty())
            last = std::max(last, r);
    }
    for (int r = 1; r <= last; ++r)
        rows_.append({data.text(r, 1), data.text(r, 2), data.text(r, 3)});
    return Load::Read;
}

// reason may be null, and is written only when saving fails.
bool ApplicationsList::save(const QString& path, QString* reason) const {
    GridFileData data;
    data.rows = rowCount();
    data.columns = 3;
    for (int r = 1; r <= rowCount(); ++r) {
        for (int c = 1; c <= 3; ++c)
            data.setText(r, c, cell(row(r), c));
    }
    FileFailure failure;
    if (writeGridFile(path, data, &failure))
        return true;
    if (reason)
        *reason = failure.description;
    return false;
}

namespace {

// The values of key in section of a desktop file ("a;b;" gives a and b).
QStringList desktopValues(const QString& path, const QString& section, const QString& key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    // The "=" keeps longer keys out: "text/x=" does not match a line that starts with "text/xml=".
    const QString prefix = key + QLatin1Char('=');
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // Each header line decides afresh, so a key of the same name in another section is passed
        // over. The first match inside the section ends the reading.
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inSection && line.startsWith(prefix))
            return line.mid(prefix.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// The program of a desktop entry's command: its first word, quotes taken off.
QString commandProgram(const QString& command) {
    const QString text = command.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        // For "/opt/my app/run" in quotes followed by %f, the text between the quotes is the
        // program, space included. A quote that is never closed gives an empty string.
        const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
        return end < 0 ? QString() : text.mid(1, end - 1);
    }
    return text.section(QLatin1Char(' '), 0, 0);
}

}  // namespace

// Goes through the lists in order, the user's configuration before the data folders, and returns
// the first program that resolves. A default whose program is not found does not end the search;
// the result is empty when none is.
QString associatedProgram(const QString& document) {
    const QString type = QMimeDatabase().mimeTypeForFile(document).name();
    QStringList lists;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    const QStringList dataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& dir : dataDirs)
        lists << dir + QStringLiteral("/applications/mimeapps.list")
              << dir + QStringLiteral("/applications/defaults.list");
    for (const QString& list : lists) {
        for (const QString& entry :
             desktopValues(list, QStringLiteral("Default Applications"), type)) {
            for (const QString& dir : dataDirs) {
                const QString desktop = dir + QStringLiteral("/applications/") + entry.trimmed();
                // A folder without this desktop file gives no values, hence an empty command.
                const QStringList exec =
                    desktopValues(desktop, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
                // desktopValues has split the command at each semicolon; joining the pieces keeps
                // a quoted program path with a semicolon in it from being cut short.
                const QString program = resolveProgram(commandProgram(exec.join(QLatin1Char(';'))));
                if (!program.isEmpty())
                    return program;
            }
        }
    }
    return {};
}
