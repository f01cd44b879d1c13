#pragma once
// What code below the windows asks of the user: message boxes, file dialogs,
// input boxes, the hourglass pointer and "let pending messages run". The
// application installs the Qt Widgets implementation at start-up; tests
// install a scripted one.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/MessageKinds.h"
#include "platform/Refusal.h"

struct MessageRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // 0 first, 1 second, 2 third button
    // A Help button after the others that runs this and leaves the box
    // open; none when empty.
    std::function<void()> help;
};

struct FileDialogRequest {
    QString title;
    QString filter;       // "Analysis Files (*.vlm)|*.vlm" as the original writes it
    int filterIndex = 1;  // from 1
    QString fileName;     // initial file name or path
    QString folder;       // initial folder
    bool mustExist = false;
    bool promptOverwrite = false;
};

// A font as the font dialog shows and returns it.
struct FontChoice {
    QString title;  // the dialog's title; unused in a returned choice
    QString name;
    int size = 10;
    bool italic = false;
    bool bold = false;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

class UiServices {
public:
    virtual ~UiServices() = default;
    virtual MsgAnswer messageBox(const MessageRequest& request) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // The entered text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(const InputRequest& request) = 0;
    virtual void setHourglass(bool busy) = 0;
    virtual bool hourglass() const = 0;
    virtual void processEvents() = 0;
    // A save dialog that also tells the filter (from 1) the name was chosen
    // under; by default the request's own.
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request,
                                                int& chosenFilter) {
        chosenFilter = request.filterIndex;
        return saveFileName(request);
    }
    // The font dialog (screen and scalable fonts); nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice&) { return std::nullopt; }
};

// The installed services; a do-nothing implementation until one is installed.
UiServices& ui();
// Installs services and returns the previous ones.
std::unique_ptr<UiServices> installUiServices(std::unique_ptr<UiServices> services);

// The program's title, shown on message boxes that have no title of their own.
inline const QString kProgramTitle = QStringLiteral("Velmo3");

// Message box in the manner of the original: text, buttons and icon, title.
MsgAnswer MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = kProgramTitle,
                 int defaultButton = 0);

// Message box with a Help button that runs help and leaves the box open.
MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 std::function<void()> help);

// A computation's refusal shown as its own box would have been: OK only.
void ShowRefusal(const Refusal& refusal);
void ShowRefusals(const Refusals& refusals);

// The buttons of a box in their order.
QStringList buttonCaptions(MsgButtons buttons);
MsgAnswer answerOfButton(MsgButtons buttons, int index);

// The folder a file dialog opens in: the request's folder, else the folder of
// the file name it proposes, else the fallback the application gives (the
// open analysis's folder), else the user's home folder; never the process's
// working folder, which a desktop start leaves anywhere.
QString fileDialogStartFolder(const FileDialogRequest& request);
void setFileDialogFallbackFolder(std::function<QString()> folder);

// Splits "Name (*.a)|*.a|Other (*.b)|*.b" into Qt's "Name (*.a);;Other (*.b)".
QString qtFilterFromPipes(const QString& filter);
