#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Answers every question with its default button and never blocks; used only
// when nothing else was installed (a command-line tool, a test that forgot).
class SilentUiServices final : public UiServices {
public:
    MsgAnswer messageBox(const MessageRequest& r) override {
        return answerOfButton(r.buttons, r.defaultButton);
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> inputBox(const InputRequest&) override { return {}; }
    void setHourglass(bool busy) override { busy_ = busy; }
    bool hourglass() const override { return busy_; }
    void processEvents() override {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }

private:
    bool busy_ = false;
};

std::unique_ptr<UiServices>& installed() {
    static std::unique_ptr<UiServices> services = std::make_unique<SilentUiServices>();
    return services;
}

}  // namespace

UiServices& ui() {
    return *installed();
}

std::unique_ptr<UiServices> installUiServices(std::unique_ptr<UiServices> services) {
    if (!services)
        services = std::make_unique<SilentUiServices>();
    std::swap(installed(), services);
    return services;
}

namespace {

// A box without a title of its own (a refusal computed below the windows
// leaves it empty) carries the program's title, never what the window
// system would put on an untitled window.
const QString& titleOrProgramTitle(const QString& title) {
    return title.isEmpty() ? kProgramTitle : title;
}

}  // namespace

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton) {
    return ui().messageBox({text, titleOrProgramTitle(title), buttons, icon, defaultButton, {}});
}

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 std::function<void()> help) {
    return ui().messageBox({text, titleOrProgramTitle(title), buttons, icon, 0, std::move(help)});
}

void ShowRefusal(const Refusal& refusal) {
    MsgBox(refusal.text, MsgButtons::OK, refusal.icon, refusal.title);
}

void ShowRefusals(const Refusals& refusals) {
    for (const Refusal& r : refusals)
        ShowRefusal(r);
}

QStringList buttonCaptions(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return {QStringLiteral("OK")};
        case MsgButtons::OKCancel:
            return {QStringLiteral("OK"), QStringLiteral("Cancel")};
        case MsgButtons::AbortRetryIgnore:
            return {QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore")};
        case MsgButtons::YesNoCancel:
            return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
        case MsgButtons::YesNo:
            return {QStringLiteral("Yes"), QStringLiteral("No")};
        case MsgButtons::RetryCancel:
            return {QStringLiteral("Retry"), QStringLiteral("Cancel")};
    }
    return {QStringLiteral("OK")};
}

MsgAnswer answerOfButton(MsgButtons buttons, int index) {
    static const MsgAnswer table[][3] = {
        {MsgAnswer::OK, MsgAnswer::OK, MsgAnswer::OK},
        {MsgAnswer::OK, MsgAnswer::Cancel, MsgAnswer::Cancel},
        {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore},
        {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel},
        {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No},
        {MsgAnswer::Retry, MsgAnswer::Cancel, MsgAnswer::Cancel},
    };
    const int count = static_cast<int>(buttonCaptions(buttons).size());
    if (index < 0 || index >= count)
        index = 0;
    return table[static_cast<int>(buttons)][index];
}

namespace {
std::function<QString()>& fallbackFolder() {
    static std::function<QString()> folder;
    return folder;
}
bool isFolder(const QString& path) {
    return !path.trimmed().isEmpty() && QFileInfo(path).isDir();
}
}  // namespace

void setFileDialogFallbackFolder(std::function<QString()> folder) {
    fallbackFolder() = std::move(folder);
}

QString fileDialogStartFolder(const FileDialogRequest& r) {
    if (isFolder(r.folder))
        return QFileInfo(r.folder).absoluteFilePath();
    if (r.fileName.contains(QLatin1Char('/'))) {
        const QString named = QFileInfo(r.fileName).absolutePath();
        if (isFolder(named))
            return named;
    }
    if (fallbackFolder()) {
        const QString fallback = fallbackFolder()();
        if (isFolder(fallback))
            return QFileInfo(fallback).absoluteFilePath();
    }
    return QDir::homePath();
}

QString qtFilterFromPipes(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << name;
    }
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(QStringLiteral(";;"));
}
