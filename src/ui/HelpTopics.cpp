/*
 * Turns a help request into the path of a page and shows it in the one help window, or says that
 * the page is missing. The folder is worked out anew for each request from the settings bound by
 * bindHelpSettings, falling back on the pages beside the program. Help for the equation language
 * takes its own route, which a replacement function can take over.
 */
#include "ui/HelpTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <utility>

#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "ui/ExitProgram.h"
#include "ui/HelpWindow.h"

namespace {

const QString kHelpTitle = QStringLiteral("Velmoran Help");

// Holds a pointer, not a copy: the bound settings must outlive their binding, and later changes to
// them take effect at the next request.
const Settings*& boundSettings() {
    static const Settings* settings = nullptr;
    return settings;
}

void showPageOrSayMissing(const QString& path, const QString& topic) {
    DeleteHelpIndexFiles();
    // Checked before the help window is brought up, so a missing page gives only the message.
    if (!QFileInfo(path).isFile()) {
        // One arg call fills both places at once, so a "%2" inside the topic's text is not taken
        // for a placeholder.
        MsgBox(QStringLiteral("The help topic %1 is not available: its page %2 was not found.")
                   .arg(topic, QDir::toNativeSeparators(path)),
               MsgButtons::OK, MsgIcon::Exclamation, kHelpTitle);
        return;
    }
    HelpWindow::showInFront()->showPage(path);
}

void showEquationPage(int contextId) {
    const QString name =
        contextId == 0
            ? QStringLiteral("\"The Equation Language\"")
            : QStringLiteral("of the equation language with the context number %1").arg(contextId);
    showPageOrSayMissing(equationHelpPagePath(contextId), name);
}

// A test's replacement of the equation language's help; none shows its pages.
std::function<void(int)>& equationHelpReplacement() {
    static std::function<void(int)> replacement;
    return replacement;
}

}  // namespace

void bindHelpSettings(const Settings& settings) {
    boundSettings() = &settings;
}

const Settings* bindHelpSettings(const Settings* settings) {
    // Returns the earlier binding so that a caller can restore it; nullptr unbinds and leaves only
    // the shipped folder.
    return std::exchange(boundSettings(), settings);
}

QString shippedHelpFolderPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help"));
}

QString helpFolderPath() {
    const Settings* settings = boundSettings();
    if (!settings)
        return shippedHelpFolderPath();
    const QString& helpFile = settings->HelpFilePath;
    // HelpFilePath names a file and only its folder is used: "/data/help/main.hlp" gives
    // "/data/help". A blank path means "Help" in the home folder.
    const QString set = helpFile.trimmed().isEmpty()
                            ? settings->HomeFolder + QStringLiteral("/Help")
                            : QFileInfo(helpFile).absolutePath();
    // The home folder's "Help" is made empty at start-up: the pages are the
    // ones shipped with the program unless the user put a help there.
    if (QFileInfo(set + QStringLiteral("/contents.html")).isFile())
        return set;
    const QString shipped = shippedHelpFolderPath();
    if (QFileInfo(shipped + QStringLiteral("/contents.html")).isFile())
        return shipped;
    // With no contents page in either place the configured folder is returned, so the message
    // about a missing page names that one.
    return set;
}

QString helpPagePath(int contextId) {
    return helpFolderPath() + QStringLiteral("/%1.html").arg(contextId);
}

void ShowHelpTopic(int contextId, const QString& topic) {
    const QString name =
        topic.isEmpty() ? QStringLiteral("with the context number %1").arg(contextId)
                        : QStringLiteral("\"%1\" (context number %2)").arg(topic).arg(contextId);
    showPageOrSayMissing(helpPagePath(contextId), name);
}

void ShowHelpContents() {
    showPageOrSayMissing(helpFolderPath() + QStringLiteral("/contents.html"),
                         QStringLiteral("\"Contents\""));
}

void ShowHelpSearch() {
    // The window comes first because its browser tells whether a page is loaded. If the contents
    // page is missing, the message appears and the search still opens.
    HelpWindow* w = HelpWindow::showInFront();
    // The search is beside a page: the contents, when none is shown yet.
    if (w->HelpBrowser->source().isEmpty())
        ShowHelpContents();
    w->showSearch();
}

bool ShowSharedHelpItem(int index) {
    // Only items 1 and 3 are handled here; false tells the caller that any other index is still
    // its own to deal with.
    if (index == 1)
        ShowHelpContents();
    else if (index == 3)
        ShowHelpOnHelp();
    else
        return false;
    return true;
}

void ShowHelpOnHelp() {
    DeleteHelpIndexFiles();
    // The folder's path is escaped because it goes into HTML, where a "&" or "<" in a folder name
    // would otherwise be read as markup.
    HelpWindow::showInFront()->showHtml(
        QStringLiteral("Using Help"),
        QStringLiteral("<h2>Using Help</h2>"
                       "<p>Every Help command and Help button of Velmoran shows its topic in this "
                       "window. There is one help window: a new topic replaces the page shown.</p>"
                       "<ul><li><b>Contents</b> shows the list of all topics.</li>"
                       "<li><b>Back</b> and <b>Forward</b> move through the pages seen.</li>"
                       "<li>Click an underlined link to follow it.</li></ul>"
                       "<p>The help pages are the files of the folder %1.</p>")
            .arg(QDir::toNativeSeparators(helpFolderPath()).toHtmlEscaped()));
}

QString equationHelpPagePath(int contextId) {
    // These pages have numbers of their own in a subfolder: 12 gives "Equations/12.html", and 0
    // stands for the contents page.
    const QString folder = helpFolderPath() + QStringLiteral("/Equations/");
    return contextId == 0 ? folder + QStringLiteral("contents.html")
                          : folder + QStringLiteral("%1.html").arg(contextId);
}

void ShowEquationLanguageHelp(int contextId) {
    // An empty function tests false, so the pages are shown unless a replacement is set.
    if (const auto& replacement = equationHelpReplacement())
        replacement(contextId);
    else
        showEquationPage(contextId);
}

std::function<void(int)> setEquationLanguageHelp(std::function<void(int)> help) {
    // Returns the previous replacement so that it can be put back; passing an empty function
    // brings the pages back.
    return std::exchange(equationHelpReplacement(), std::move(help));
}

MsgAnswer MsgBoxWithHelp(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, int helpContext) {
    // The number is captured by value, so the callback does not depend on this call's arguments
    // still existing.
    return MsgBox(text, buttons, icon, title, [helpContext] { ShowHelpTopic(helpContext); });
}
