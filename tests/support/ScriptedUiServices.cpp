#include "support/ScriptedUiServices.h"

#include <QCoreApplication>

namespace {

std::optional<QString> takeFront(std::deque<std::optional<QString>>& queue) {
    if (queue.empty())
        return std::nullopt;
    const bool has = queue.front().has_value();
    const QString value = has ? *queue.front() : QString();
    queue.pop_front();
    if (!has)
        return std::nullopt;
    return value;
}

}  // namespace

MsgAnswer ScriptedUiServices::messageBox(const MessageRequest& r) {
    prompts.push_back({RecordedPrompt::Kind::Message, r.title, r.text, r.buttons, r.icon,
                       static_cast<bool>(r.help)});
    if (pressHelp && r.help)
        r.help();
    if (duringMessage)
        duringMessage();
    if (answers.empty())
        return answerOfButton(r.buttons, r.defaultButton);
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedUiServices::openFileName(const FileDialogRequest& r) {
    prompts.push_back({RecordedPrompt::Kind::OpenFile, r.title, r.filter});
    fileRequests.push_back(r);
    return takeFront(fileAnswers);
}

std::optional<QString> ScriptedUiServices::saveFileName(const FileDialogRequest& r) {
    prompts.push_back({RecordedPrompt::Kind::SaveFile, r.title, r.filter});
    fileRequests.push_back(r);
    return takeFront(fileAnswers);
}

std::optional<QString> ScriptedUiServices::saveFileName(const FileDialogRequest& r,
                                                        int& chosenFilter) {
    chosenFilter = filterAnswers.empty() ? r.filterIndex : filterAnswers.front();
    if (!filterAnswers.empty())
        filterAnswers.pop_front();
    return saveFileName(r);
}

std::optional<FontChoice> ScriptedUiServices::chooseFont(const FontChoice& initial) {
    fontRequests.push_back(initial);
    if (fontAnswers.empty())
        return std::nullopt;
    // As takeFront: copying the optional itself trips a false uninitialized warning.
    const bool has = fontAnswers.front().has_value();
    const FontChoice value = has ? *fontAnswers.front() : FontChoice{};
    fontAnswers.pop_front();
    if (!has)
        return std::nullopt;
    return value;
}

std::optional<QString> ScriptedUiServices::inputBox(const InputRequest& r) {
    prompts.push_back({RecordedPrompt::Kind::Input, r.title, r.prompt});
    return takeFront(inputAnswers);
}

void ScriptedUiServices::processEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

std::vector<QString> ScriptedUiServices::messageTexts() const {
    std::vector<QString> out;
    for (const RecordedPrompt& p : messages())
        out.push_back(p.text);
    return out;
}

std::vector<RecordedPrompt> ScriptedUiServices::messages() const {
    std::vector<RecordedPrompt> out;
    for (const auto& p : prompts) {
        if (p.kind == RecordedPrompt::Kind::Message)
            out.push_back(p);
    }
    return out;
}

ScopedScriptedUi::ScopedScriptedUi() {
    auto services = std::make_unique<ScriptedUiServices>();
    ui_ = services.get();
    previous_ = installUiServices(std::move(services));
}

ScopedScriptedUi::~ScopedScriptedUi() {
    installUiServices(std::move(previous_));
}
