#pragma once
// User-interface services for tests: every prompt is recorded, and answers
// come from queues that the test fills. A prompt with no queued answer takes
// its default button (a dialog is cancelled).
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/UiServices.h"

struct RecordedPrompt {
    enum class Kind { Message, OpenFile, SaveFile, Input } kind;
    QString title;
    QString text;  // message text, input prompt, or the dialog's filter
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    bool help = false;  // a message box with a Help button
};

class ScriptedUiServices final : public UiServices {
public:
    MsgAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request,
                                        int& chosenFilter) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    void setHourglass(bool busy) override { busy_ = busy; }
    bool hourglass() const override { return busy_; }
    void processEvents() override;

    std::vector<RecordedPrompt> prompts;
    std::deque<MsgAnswer> answers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::vector<FileDialogRequest> fileRequests;
    // The filter a save dialog's name was chosen under; the request's own
    // when none is queued.
    std::deque<int> filterAnswers;
    // Font dialogs: what they were opened with, and their answers (a
    // dialog without one is cancelled).
    std::vector<FontChoice> fontRequests;
    std::deque<std::optional<FontChoice>> fontAnswers;
    // Runs while a message box is up, as a click queued in its event loop
    // would: a test of re-entry sets it.
    std::function<void()> duringMessage;
    // A box with a Help button has it pressed once before it answers.
    bool pressHelp = false;

    // Texts of the message boxes shown so far.
    std::vector<QString> messageTexts() const;
    // The message boxes shown so far, without the file dialogs and inputs.
    std::vector<RecordedPrompt> messages() const;

private:
    bool busy_ = false;
};

// Installs scripted services for the lifetime of the object.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScriptedUiServices& operator*() { return *ui_; }
    ScriptedUiServices* operator->() { return ui_; }

private:
    ScriptedUiServices* ui_;
    std::unique_ptr<UiServices> previous_;
};
