#pragma once
// The Format commands of a rich-text window (the notes editor, the analysis
// description): the Format menu's font items, plain text and the Format
// dialog, the format toolbar's buttons, and the refresh that shows the
// selection's format on the menu, the toggle buttons and the font combos.
// What a window does after a command is its own: formatChanged.
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <span>

class QAction;
class QComboBox;
class QEvent;
class QObject;
class QToolBar;
class QWidget;
class RichTextBox;
class RichTextEditor;
struct Session;
struct Settings;

struct RichTextToolbarEntry {
    const char* key;  // nullptr: a separator
    const char* tip;
};

struct RichTextFormatControls {
    // 0 Font, 1 Font Color, 2 Bold, 3 Italic, 4 Underline.
    std::array<QAction*, 5> font{};
    QAction* pictureSize = nullptr;
    // Undo: formatting as plain text is no step it can take back.
    QAction* undo = nullptr;
    QComboBox* fontNames = nullptr;
    QComboBox* fontSizes = nullptr;
    // Shows the format a command has left.
    std::function<void()> formatChanged;
};

// What the commands hand the Format dialog (the control it acts on, the
// panel it opens with, and the dialog itself over the window) and the
// equation editor program that Insert Equation starts.
struct RichTextFormatParts {
    QString& formatDialogMode;
    const QString& equationEditor;
    std::function<void(QObject* target, QWidget* parent)> showFormatDialog;
};

class RichTextFormatCommands {
public:
    // window: the form whose toolbar buttons are named "tb_" and their key.
    RichTextFormatCommands(const RichTextFormatParts& parts, RichTextEditor& editor,
                           RichTextBox* text, QWidget* window, RichTextFormatControls controls);
    // FormatDialogMode of the session, the equation
    // editor of the settings, and the Format dialog over both.
    static RichTextFormatParts partsOf(Session& session, Settings& settings);

    // The format toolbar: the window's first buttons, the shared format
    // buttons from Undo to Format Picture Size, the window's last buttons; the
    // file toolbar: its buttons, then the two font combos. The toggle buttons
    // are checkable.
    void buildToolbars(QToolBar* format, std::span<const RichTextToolbarEntry> first,
                       std::span<const RichTextToolbarEntry> last,
                       const std::function<void(const QString&)>& formatClick, QToolBar* files,
                       std::span<const RichTextToolbarEntry> fileButtons,
                       const std::function<void(const QString&)>& filesClick) const;
    // A button of either toolbar by its key; null when there is none.
    QAction* toolbarButton(const QString& key) const;

    // The Format menu as it opens: Bold, Italic and Underline checked as the
    // selection is, Picture Size enabled when it holds a picture.
    void updateFormatMenu() const;
    // A font item of the Format menu; false (nothing done but the menu's
    // update) for an index outside 0 to 4.
    bool runFontItem(int index);
    void formatAsPlainText();
    // The Format dialog in a mode ("Paragraph", "Tabs", "PictureSize") on the
    // text; formatDialog shows the format it left.
    void showFormatDialog(const QString& mode);
    void formatDialog(const QString& mode);
    // The format toolbar's shared buttons but Undo, the Edit buttons and
    // Format Picture Size; false for any other key.
    bool runFormatButton(const QString& key);

    // The combos, the toggle buttons and the font items show the selection's format.
    void showSelectionFormat();
    // Selects the first entry whose text in lower case is text; none when no entry is.
    void selectFontName(const QString& text);
    void selectFontSize(const QString& text);

    // The window's events for the text and the font name combo: Ctrl+B, I, U
    // and T in the text run their Format command (taken, so that the text's
    // own meaning of them never runs); typing in the name combo sets
    // fontNameTyped, Enter or leaving it calls fontNameLeft. True when the
    // event is taken.
    bool filterEvent(QObject* watched, QEvent* event, bool& fontNameTyped,
                     const std::function<void()>& fontNameLeft);

private:
    RichTextFormatParts p_;
    RichTextEditor& editor_;
    RichTextBox* text_;
    QWidget* window_;
    RichTextFormatControls controls_;
};
