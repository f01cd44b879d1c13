#pragma once
// The rich-text editor that the notes editor and the analysis description
// share: the Edit commands on its text box, the rules that enable Paste and
// Undo, the font name taken from its combo, picture insertion, and the
// tracking of changes. What differs between the two windows is a profile,
// not a copy.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QEvent;
class QToolBar;
class QWidget;
class RichTextBox;
struct Session;

// The Edit commands the editors offer; each window numbers them its own way.
enum class RichTextCommand {
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    ClearAll,
    FontColor,
    Refresh,
    Find,
    InsertPicture
};

struct RichTextEditorProfile {
    // The window's Edit codes and their commands; codes not listed do nothing.
    std::vector<std::pair<int, RichTextCommand>> editCodes;
    // The entries of the font size combo.
    QStringList fontSizes;
    // The title of the message about a font that cannot be used.
    QString fontErrorTitle;
    // Paste is enabled only while a rich-text box has the focus.
    bool pasteNeedsRichText = true;
    // The end of the question before pasting a linked object.
    QString linkedObjectClosing;
    QString plainTextMenuText = QStringLiteral("Format &as Plain Text");
    // The editor's help topic.
    int helpTopic = 0;
};

// The hourglass pointer while an editor command runs, whichever way it ends.
struct EditorHourglass {
    EditorHourglass();
    ~EditorHourglass();
    EditorHourglass(const EditorHourglass&) = delete;
    EditorHourglass& operator=(const EditorHourglass&) = delete;
};

// A notes or description file as read: its RTF, or the text of a plain text file.
struct RichTextFileContent {
    bool rich = false;
    QString text;
};
// Reads a file of at most maxBytes into content; false, with why set to the
// end of a sentence that begins with the file's name, when the file is too
// large, cannot be read, or is neither RTF nor text.
bool readRichTextFile(const QString& path, qint64 maxBytes, RichTextFileContent& content,
                      QString& why);
class QTextDocument;
// A text as a plain text file: paragraphs on lines of their own, pictures and
// objects left out; windows-1252 when every character has a place there, else
// UTF-8 so that none is lost.
QByteArray plainTextFileBytes(const QTextDocument& document);

// The notes editor's profile.
const RichTextEditorProfile& notesEditorProfile();
// The analysis description's profile.
const RichTextEditorProfile& descriptionEditorProfile();

// What the editor hands the find dialog: the text it proposes, and the dialog
// itself on the editor's text, owned by the editor's window.
struct RichTextEditorParts {
    QString& findSelectedText;
    std::function<void(QObject* target, QWidget* owner)> showFindReplace;
};

class RichTextEditor : public QObject {
    Q_OBJECT
public:
    RichTextEditor(const RichTextEditorParts& parts, const RichTextEditorProfile& profile,
                   RichTextBox* text, QWidget* window);
    // FindSelectedText of the session, and its find dialog.
    static RichTextEditorParts partsOf(Session& session);

    const RichTextEditorProfile& profile() const { return profile_; }

    // The Edit command of a code of the profile.
    void editAction(int code);
    void run(RichTextCommand command);
    // Enables Paste and Undo as the Edit menu opens.
    void updateEditMenu(QAction* paste, QAction* undo) const;
    // Undoes one step; the step cannot itself be undone.
    void undo();
    // Puts a PNG or JPEG file at the caret; a file that is no picture is told
    // and nothing is inserted.
    void insertPictureFromFile(const QString& path);
    // Insert Equation: a new equation at the caret, from the equation editor
    // program when one is named, else from the equation box.
    void insertEquation(const QString& program);
    // Opens the equation picture at a position in the equation box again;
    // OK puts the new picture in its place. False when no equation stands there.
    bool editEquationAt(int position);

    // The combos: the font names of the screen and the profile's sizes.
    void fillFontCombos(QComboBox* names, QComboBox* sizes);
    // The two editable combos of a format toolbar, named cbo_FontName and cbo_FontSize.
    static void createFontCombos(QWidget* parent, QComboBox*& names, QComboBox*& sizes);
    // A rich-text window's format toolbar "tb" and file toolbar "tb_Files",
    // the font combos made on the file bar.
    static void createToolbars(QWidget* window, QToolBar*& format, QToolBar*& files,
                               QComboBox*& names, QComboBox*& sizes);
    // Ctrl+B, I, U and T typed in the text, so that the text's own meaning of
    // them never runs: -1 for any other event, 0 for the shortcut check that
    // comes first (accepted), else the Format command of the key press: 2
    // Bold, 3 Italic, 4 Underline, 5 plain text.
    static int formatKeyCommand(QEvent* event);
    // Shows the selection's format on the toggle buttons of a format toolbar
    // (by key: bold, italic, underline, subscript, superscript, left, center,
    // right, bullets); returns whether it is wholly bold, italic and underlined.
    std::array<bool, 3> markFormatButtons(
        const std::function<QAction*(const QString& key)>& button) const;
    // A font name chosen in the combo applies to the saved selection.
    void applyFontName(const QString& name);

    // ---- formatting, on the selection (the next typed characters without one) ----
    // Bold, italic, underline: switched on unless the selection is wholly so.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    // The font dialog preset with the selection's font (no name, size 0
    // where it mixes them); OK gives the selection the chosen font.
    void chooseFont();
    // The colour dialog preset with the selection's colour.
    void chooseFontColor();
    // The selection's plain text, pictures and objects dropped, in Arial 10,
    // regular, black; paragraph formats stay.
    void formatAsPlainText();
    // Raises (positive) or lowers (negative) the selection by twips and makes
    // it 4 points smaller; when it is raised or lowered already, puts it back
    // on the line and 4 points larger. Sizes are first rounded to whole points.
    void toggleCharOffset(int twips);
    // Bullets on unless every selected paragraph has them; the bullet indent 288 twips.
    void toggleBullets();
    // 0 left, 1 right, 2 centre.
    void setAlignment(int alignment);
    // Whether the selection holds a picture that can be sized.
    bool selectionHasPicture() const;

    // While busy (opening, closing) changes of the text are not counted.
    void setBusy(bool busy) { busy_ = busy; }
    bool busy() const { return busy_; }
    bool changed() const { return changed_; }
    bool fileChanged() const { return fileChanged_; }
    void clearChanged() { changed_ = fileChanged_ = false; }
    void clearFileChanged() { fileChanged_ = false; }
    void setChanged(bool changed) { changed_ = changed; }
    void setFileChanged(bool changed) { fileChanged_ = changed; }

    int SavedSelStart = 0;
    int SavedSelLength = 0;

signals:
    // The text changed while the editor was not busy.
    void textEdited();

private:
    void paste();
    void selectAll();
    void clearAll();
    void refreshLayout();
    void find();
    void chooseAndInsertPicture();
    QWidget* focused() const;

    RichTextEditorParts p_;
    const RichTextEditorProfile& profile_;
    RichTextBox* text_;
    QWidget* window_;
    bool busy_ = false;
    bool changed_ = false;
    bool fileChanged_ = false;
};
