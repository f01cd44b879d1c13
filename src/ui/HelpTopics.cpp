#include "ui/HelpTopics.h"

#include <QDir>
#include <QFileInfo>

#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/ExitProgram.h"
#include "ui/HelpWindow.h"
#include "ui/WindowSeam.h"

namespace {

const QString kHelpTitle = QStringLiteral("Velmoran Help");

void showPageOrSayMissing(const QString& path, const QString& topic) {
    DeleteHelpIndexFiles();
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("The help topic %1 is not available: its page %2 was not found.")
                   .arg(topic, QDir::toNativeSeparators(path)),
               MsgButtons::OK, MsgIcon::Exclamation, kHelpTitle);
        return;
    }
    HelpWindow::showInFront()->showPage(path);
}

WindowSeam<int>& equationLanguageHelp() {
    static WindowSeam<int> s([](int) {
        MsgBox(QStringLiteral("The help on the equation language is not available yet."),
               MsgButtons::OK, MsgIcon::Information, kHelpTitle);
    });
    return s;
}

}  // namespace

QString helpFolderPath() {
    if (HelpFilePath.trimmed().isEmpty())
        return HomeFolder + QStringLiteral("/Help");
    return QFileInfo(HelpFilePath).absolutePath();
}

QString helpPagePath(int contextId) {
    return helpFolderPath() + QStringLiteral("/%1.html").arg(contextId);
}

void ShowHelpTopic(int contextId, const QString& topic) {
    const QString name = topic.isEmpty()
                             ? QStringLiteral("with the context number %1").arg(contextId)
                             : QStringLiteral("\"%1\" (context number %2)").arg(topic).arg(contextId);
    showPageOrSayMissing(helpPagePath(contextId), name);
}

void ShowHelpContents() {
    showPageOrSayMissing(helpFolderPath() + QStringLiteral("/contents.html"),
                         QStringLiteral("\"Contents\""));
}

void ShowHelpOnHelp() {
    DeleteHelpIndexFiles();
    HelpWindow::showInFront()->showHtml(
        QStringLiteral("Using Help"),
        QStringLiteral(
            "<h2>Using Help</h2>"
            "<p>Every Help command and Help button of Velmoran shows its topic in this "
            "window. There is one help window: a new topic replaces the page shown.</p>"
            "<ul><li><b>Contents</b> shows the list of all topics.</li>"
            "<li><b>Back</b> and <b>Forward</b> move through the pages seen.</li>"
            "<li>Click an underlined link to follow it.</li></ul>"
            "<p>The help pages are the files of the folder %1.</p>")
            .arg(QDir::toNativeSeparators(helpFolderPath()).toHtmlEscaped()));
}

void ShowEquationLanguageHelp(int contextId) {
    equationLanguageHelp().open(contextId);
}

std::function<void(int)> setEquationLanguageHelp(std::function<void(int)> help) {
    return equationLanguageHelp().replace(std::move(help));
}
