/*
 * Runs the edit and format commands of a rich-text window on its text box, and converts between
 * files and text. A menu code is looked up in the window's profile and becomes a command, which
 * acts either on the focused control or on the editor's own text box. Edits reach the change flags
 * through the box's textChanged signal, which is ignored while the editor is busy. selectAll and
 * applyFontName share a saved selection, so a font name can be applied after the focus has left
 * the text. Session and profile are held by reference and must outlive the editor.
 */
#include "tools/RichTextEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/RichTextBox.h"
#include "tools/FindReplace.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EquationBox.h"

namespace {

// A picture file larger than this is not read.
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The clipboard offers text with an enhanced metafile but no bitmap: the copy
// of an object that links to another application.
bool clipboardHoldsLinkedObject() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // A bitmap, or a picture that can be read directly, rules a link out, so copying an ordinary
    // picture raises no question.
    if (!m || m->hasImage() || pictureFromMimeData(m))
        return false;
    for (const QString& f : m->formats()) {
        if (f == QLatin1String("image/x-emf") || f == QLatin1String("image/emf") ||
            f.contains(QLatin1String("Enhanced Metafile")))
            return true;
    }
    return false;
}

// Bytes that hold NUL or many other control characters are no text.
bool looksLikeText(const QByteArray& bytes) {
    qsizetype controls = 0;
    for (char ch : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative, count as
        // controls and make accented text look binary.
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            ++controls;
    }
    // One control character in twenty bytes is tolerated: 100 bytes may hold 5, and a sixth makes
    // them binary. An empty file passes as text, since 0 <= 0.
    return controls * 20 <= bytes.size();
}

// A plain text file: UTF-8 when it is valid UTF-8, else windows-1252.
QString decodePlainText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the file an error, instead of holding it
    // back for a next chunk.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs only when its result is turned into a QString, so hasError has an answer
    // only after this assignment.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeWindows1252(bytes);
    // A byte order mark left in place would be an invisible first character of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines end in CR LF on Windows, LF elsewhere, CR on old Macs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // This must follow the replacement of the pairs; done first, it would turn each CR LF into two
    // line ends.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

bool readRichTextFile(const QString& path, qint64 maxBytes, RichTextFileContent& content,
                      QString& why) {
    const QFileInfo info(path);
    // The size is checked before reading, so an oversized file is not loaded just to be refused. A
    // missing file passes on to readWholeFile, whose failure supplies the reason.
    if (info.exists() && info.size() > maxBytes) {
        why = QStringLiteral("is %1 MB, larger than the %2 MB such a file may be.")
                  .arg(info.size() / (1024 * 1024))
                  .arg(maxBytes / (1024 * 1024));
        return false;
    }
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        why = QStringLiteral("cannot be read:\n%1").arg(failure.description);
        return false;
    }
    // Latin-1 maps each byte to the character of the same value, so the RTF arrives unaltered. It
    // is tested before looksLikeText, so control bytes inside RTF do not get the file refused.
    const QString latin = QString::fromLatin1(bytes);
    if (isRtfText(latin)) {
        content = {true, latin};
        return true;
    }
    if (!looksLikeText(bytes)) {
        why = QStringLiteral("is neither a rich-text file nor a text file.");
        return false;
    }
    content = {false, decodePlainText(bytes)};
    return true;
}

// Line ends are only put between lines, so the last one gets none. An empty document still has one
// block and gives an empty file.
QByteArray plainTextFileBytes(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        line.remove(QChar(kRtfEmbeddedChar));
        // U+2028 is a line break within a paragraph; a block's text carries it as a character, so
        // joining the blocks alone would not break the line there.
        line.replace(QChar(0x2028), QStringLiteral("\r\n"));
        lines << line;
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    return fitsWindows1252(text) ? encodeWindows1252(text) : text.toUtf8();
}

EditorHourglass::EditorHourglass() {
    ui().setHourglass(true);
}

EditorHourglass::~EditorHourglass() {
    ui().setHourglass(false);
}

// Built once, on first use, and kept until the program ends, so an editor can hold a reference to
// it. Codes 4 and 9 have no entry.
const RichTextEditorProfile& notesEditorProfile() {
    static const RichTextEditorProfile p = [] {
        RichTextEditorProfile n;
        n.editCodes = {{0, RichTextCommand::Cut},       {1, RichTextCommand::Copy},
                       {2, RichTextCommand::Paste},     {3, RichTextCommand::Delete},
                       {5, RichTextCommand::SelectAll}, {6, RichTextCommand::ClearAll},
                       {7, RichTextCommand::FontColor}, {8, RichTextCommand::Refresh},
                       {10, RichTextCommand::Find},     {11, RichTextCommand::InsertPicture}};
        n.fontSizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                       "20", "22", "24", "26", "28", "36", "48", "72"};
        n.fontErrorTitle = QStringLiteral("Font Error");
        n.pasteNeedsRichText = true;
        n.linkedObjectClosing = QStringLiteral("and closing the Notes form.");
        n.helpTopic = 59;
        return n;
    }();
    return p;
}

// The same code can mean something else here than in the notes: 3 is Cut, but Delete there. No
// code leads to InsertPicture.
const RichTextEditorProfile& descriptionEditorProfile() {
    static const RichTextEditorProfile p = [] {
        RichTextEditorProfile d;
        d.editCodes = {{3, RichTextCommand::Cut},        {4, RichTextCommand::Copy},
                       {5, RichTextCommand::Paste},      {7, RichTextCommand::Delete},
                       {9, RichTextCommand::SelectAll},  {10, RichTextCommand::ClearAll},
                       {11, RichTextCommand::FontColor}, {12, RichTextCommand::Refresh},
                       {14, RichTextCommand::Find}};
        d.fontSizes = {"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                       "18", "20", "22", "24", "26", "28", "36", "48", "72"};
        d.fontErrorTitle = QStringLiteral("Font Selection");
        d.pasteNeedsRichText = true;
        d.linkedObjectClosing = QStringLiteral("and exiting the Analysis Description.");
        d.helpTopic = 25;
        return d;
    }();
    return p;
}

// Nothing is copied out of the session: find writes its proposal straight into FindSelectedText,
// and the lambda keeps a reference for the dialog.
RichTextEditorParts RichTextEditor::partsOf(Session& session) {
    return {.findSelectedText = session.FindSelectedText,
            .showFindReplace = [&session](QObject* target, QWidget* owner) {
                ShowFindReplace(target, session, owner);
            }};
}

// The window becomes the QObject parent and deletes the editor along with itself. Giving this as
// the context of the connections ends them when the editor goes.
RichTextEditor::RichTextEditor(const RichTextEditorParts& parts,
                               const RichTextEditorProfile& profile, RichTextBox* text,
                               QWidget* window)
    : QObject(window), p_(parts), profile_(profile), text_(text), window_(window) {
    // Tab in the text types a tab; elsewhere it moves the focus.
    text_->setTabChangesFocus(false);
    connect(text_, &QTextEdit::textChanged, this, [this] {
        if (busy_)
            return;
        // The flags are set before the signal, so a slot of textEdited already sees the new state.
        // Formatting counts as a change too, because textChanged also reports it.
        changed_ = fileChanged_ = true;
        emit textEdited();
    });
    // A double click on an equation opens it for editing.
    connect(text_, &RichTextBox::embeddedDoubleClicked, this,
            [this](int position) { editEquationAt(position); });
}

// Falls back to the text box when nothing has the focus or the focus lies outside the window, so a
// command has a target either way.
QWidget* RichTextEditor::focused() const {
    QWidget* w = QApplication::focusWidget();
    if (w && window_->isAncestorOf(w))
        return w;
    return text_;
}

void RichTextEditor::editAction(int code) {
    for (const auto& [c, command] : profile_.editCodes) {
        if (c == code) {
            run(command);
            return;
        }
    }
}

// Looks the command up in two tables, one of functions that take the focused control and one of
// the editor's own handlers. A new command needs an entry in one of them, or it does nothing.
void RichTextEditor::run(RichTextCommand command) {
    // The clipboard commands act on the control with the focus, under the hourglass.
    static const std::pair<RichTextCommand, void (*)(QWidget*)> kOnFocused[] = {
        {RichTextCommand::Cut, EditCut},
        {RichTextCommand::Copy, EditCopy},
        {RichTextCommand::Delete, EditDelete}};
    for (const auto& [c, edit] : kOnFocused) {
        if (c == command) {
            EditorHourglass busy;
            edit(focused());
            return;
        }
    }
    static const std::pair<RichTextCommand, void (RichTextEditor::*)()> kOwn[] = {
        {RichTextCommand::Paste, &RichTextEditor::paste},
        {RichTextCommand::SelectAll, &RichTextEditor::selectAll},
        {RichTextCommand::ClearAll, &RichTextEditor::clearAll},
        {RichTextCommand::Refresh, &RichTextEditor::refreshLayout},
        {RichTextCommand::Find, &RichTextEditor::find},
        {RichTextCommand::InsertPicture, &RichTextEditor::chooseAndInsertPicture},
        {RichTextCommand::FontColor, &RichTextEditor::chooseFontColor}};
    for (const auto& [c, handler] : kOwn) {
        if (c == command) {
            (this->*handler)();
            return;
        }
    }
}

// Works in three steps: confirm a linked object, find the rich-text box behind the target, then
// insert a bare picture directly or leave the rest to EditPaste.
void RichTextEditor::paste() {
    EditorHourglass busy;
    QWidget* target = focused();
    if (clipboardHoldsLinkedObject()) {
        // The cursor is kept across the question and put back with its selection, which the paste
        // then replaces. After a Yes the target is the text box, even if another control had the
        // focus before.
        const QTextCursor kept = text_->textCursor();
        const MsgAnswer a = MsgBox(
            QStringLiteral("You are about to paste an object that links to an external "
                           "application.  This can create significant delays in saving files, "
                           "exiting Velmoran ") +
                profile_.linkedObjectClosing +
                QStringLiteral("\r\n\r\nDo you want to complete the paste operation?"),
            MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Continue Operation?"));
        if (a != MsgAnswer::Yes)
            return;
        text_->setFocus();
        text_->setTextCursor(kept);
        target = text_;
    }
    // The focus may sit on a direct child of a rich-text box; its parent is then the box to paste
    // into.
    auto* rich = qobject_cast<RichTextBox*>(target);
    if (!rich && target && qobject_cast<RichTextBox*>(target->parentWidget()))
        rich = static_cast<RichTextBox*>(target->parentWidget());
    // Asked for after the question, because the clipboard may change while that stands open.
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // With neither text nor HTML, only a picture can go in; if there is none, nothing is pasted.
    if (rich && m && !m->hasText() && !m->hasHtml()) {
        // A picture goes in as it is; the clipboard keeps what it holds.
        if (const std::optional<RtfEmbedded> picture = pictureFromMimeData(m))
            rich->insertPicture(*picture);
        return;
    }
    EditPaste(rich ? rich : target);
}

void RichTextEditor::selectAll() {
    QTextCursor c = text_->textCursor();
    c.select(QTextCursor::Document);
    text_->setTextCursor(c);
    // Remembered for applyFontName; a text of "abc" gives start 0 and length 3.
    SavedSelStart = 0;
    SavedSelLength = c.selectionEnd() - c.selectionStart();
}

void RichTextEditor::clearAll() {
    EditorHourglass busy;
    // Removing the text through a cursor keeps the undo history, which QTextEdit::clear would
    // throw away.
    QTextCursor c(text_->document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    // An empty text keeps no format of what was there.
    c.setBlockFormat(QTextBlockFormat());
    c.setCharFormat(QTextCharFormat());
    text_->setTextCursor(c);
    ui().processEvents();
    text_->setFocus();
    // Emptying counts as a change even when the text was empty already.
    if (!busy_)
        changed_ = fileChanged_ = true;
}

// The indent setters act on the selection, so the whole text is selected first. Afterwards the
// caret stands at the start of the text; the earlier caret and selection are not restored.
void RichTextEditor::refreshLayout() {
    EditorHourglass busy;
    QTextCursor c(text_->document());
    c.select(QTextCursor::Document);
    text_->setTextCursor(c);
    // The standard layout: half an inch less a little on both sides, no hanging indent.
    text_->setBulletIndent(240);
    text_->setSelIndent(500);
    text_->setSelHangingIndent(0);
    text_->setSelRightIndent(500);
    QTextCursor start(text_->document());
    text_->setTextCursor(start);
}

// selectedText separates paragraphs with U+2029, which is turned into a line feed for the find
// dialog. The proposal is stored before the dialog opens; without a selection it becomes empty.
void RichTextEditor::find() {
    p_.findSelectedText =
        text_->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    p_.showFindReplace(text_, window_);
}

// Applies the focus rule of focused(), so Paste is judged by the control it would act on. Either
// action may be null and is then skipped.
void RichTextEditor::updateEditMenu(QAction* paste, QAction* undo) const {
    QWidget* w = QApplication::focusWidget();
    if (!w || !window_->isAncestorOf(w))
        w = text_;
    const EditControlKind kind = editControlKind(w);
    if (paste) {
        const QMimeData* m = QApplication::clipboard()->mimeData();
        const bool content =
            m && (m->hasText() || m->hasHtml() || pictureFromMimeData(m).has_value());
        // With pasteNeedsRichText set, a focused plain field disables Paste even when the
        // clipboard holds text.
        paste->setEnabled(content &&
                          (!profile_.pasteNeedsRichText || kind == EditControlKind::RichText));
    }
    if (undo)
        undo->setEnabled(editMenuStateFor(w).undo);
}

void RichTextEditor::undo() {
    undoLastEdit(text_);
}

void RichTextEditor::chooseAndInsertPicture() {
    FileDialogRequest r;
    r.title = QStringLiteral("Insert Picture from File");
    r.filter = QStringLiteral("Pictures (*.png;*.jpg;*.jpeg)|*.png;*.jpg;*.jpeg");
    r.mustExist = true;
    const std::optional<QString> path = ui().openFileName(r);
    // No path means the dialog was cancelled; a blank one is treated the same, without a message.
    if (!path || path->trimmed().isEmpty())
        return;
    insertPictureFromFile(path->trimmed());
}

void RichTextEditor::insertPictureFromFile(const QString& path) {
    EditorHourglass busy;
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    std::optional<RtfEmbedded> picture;
    const QFileInfo info(path);
    // The tests run from left to right, so a folder or a file above the limit is not read. The
    // bytes decide whether it is a picture, not the extension, and each way to fail ends in the
    // same message.
    if (info.isFile() && info.size() <= kMaxPictureFileBytes && readWholeFile(path, bytes))
        picture = pictureFromBytes(bytes);
    if (!picture) {
        MsgBox(QStringLiteral("The file \"%1\" is not a picture that notes can hold (a PNG or "
                              "JPEG file), or it cannot be read. Nothing was inserted.")
                   .arg(name),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Insert Picture"));
        return;
    }
    text_->insertPicture(*picture);
    text_->setFocus();
}

namespace {

// The size of the text at the caret, which an equation there takes.
double caretTextSize(const RichTextBox& text) {
    // A selection of mixed sizes yields no value; the default size of RtfCharFormat then stands
    // in.
    return text.SelFontSize().value_or(RtfCharFormat{}.size);
}

}  // namespace

// Read-only text is refused before the equation window opens, so no work in it is lost.
void RichTextEditor::insertEquation(const QString& program) {
    if (text_->isReadOnly())
        return;
    // The caret is saved before the equation window opens and restored after it, so the picture
    // goes where the user asked for it.
    const QTextCursor at = text_->textCursor();
    const std::optional<RtfEmbedded> picture = NewEquation(window_, program, caretTextSize(*text_));
    if (!picture)
        return;
    text_->setTextCursor(at);
    text_->insertPicture(*picture);
    text_->setFocus();
}

// The result tells whether an editable equation stood at the position, not whether it changed:
// cancelling also returns true.
bool RichTextEditor::editEquationAt(int position) {
    const std::optional<RtfEmbedded> old = text_->embeddedAt(position);
    if (!old || old->kind != RtfEmbedded::Kind::Picture || old->equation.isEmpty() ||
        text_->isReadOnly())
        return false;
    QTextCursor c(text_->document());
    c.setPosition(position);
    // An embedded picture takes up one character. A cursor's charFormat is that of the character
    // before it, so the cursor must stand at position + 1 to give the picture's own size.
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    const double size = c.charFormat().fontPointSize() > 0 ? c.charFormat().fontPointSize()
                                                           : caretTextSize(*text_);
    std::optional<RtfEmbedded> picture = EditEquation(window_, old->equation, size);
    // An unchanged equation is not replaced, so the text does not count as edited.
    if (!picture || *picture == *old)
        return true;
    // A picture sized by hand keeps its scale.
    picture->scaleX = old->scaleX;
    picture->scaleY = old->scaleY;
    text_->replaceEmbeddedAt(position, *picture);
    return true;
}

// Both lists are emptied first, so filling them again does not double the entries.
void RichTextEditor::fillFontCombos(QComboBox* names, QComboBox* sizes) {
    names->clear();
    names->addItems(QFontDatabase::families());
    sizes->clear();
    sizes->addItems(profile_.fontSizes);
}

namespace {

// A combo that takes typed entries without adding them to its list.
QComboBox* typedEntryCombo(QWidget* parent, const QString& name, int contentsLength,
                           const QString& tip) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(contentsLength);
    combo->setToolTip(tip);
    return combo;
}

}  // namespace

// The combos belong to parent, which deletes them; names and sizes only hand the pointers back.
void RichTextEditor::createFontCombos(QWidget* parent, QComboBox*& names, QComboBox*& sizes) {
    names =
        typedEntryCombo(parent, QStringLiteral("cbo_FontName"), 20, QStringLiteral("Font Name"));
    sizes = typedEntryCombo(parent, QStringLiteral("cbo_FontSize"), 3, QStringLiteral("Font Size"));
}

void RichTextEditor::createToolbars(QWidget* window, QToolBar*& format, QToolBar*& files,
                                    QComboBox*& names, QComboBox*& sizes) {
    format = new QToolBar(window);
    format->setObjectName(QStringLiteral("tb"));
    files = new QToolBar(window);
    files->setObjectName(QStringLiteral("tb_Files"));
    createFontCombos(files, names, sizes);
}

// Qt sends ShortcutOverride before the key press, and accepting it makes the key arrive as typing
// instead of firing a shortcut. Ctrl+B thus gives 0 first and 2 next, and the caller must act on
// the 2 only.
int RichTextEditor::formatKeyCommand(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return -1;
    auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be Ctrl exactly, so Ctrl+Shift+B is left alone.
    if (key->modifiers() != Qt::ControlModifier)
        return -1;
    const int k = key->key();
    const int command = k == Qt::Key_B   ? 2
                        : k == Qt::Key_I ? 3
                        : k == Qt::Key_U ? 4
                        : k == Qt::Key_T ? 5
                                         : -1;
    if (command < 0)
        return -1;
    event->accept();
    return type == QEvent::KeyPress ? command : 0;
}

// Where the selection mixes a format the getter has no value, and the button stays up; with mixed
// alignments none of the three is pressed. The first three entries must stay bold, italic and
// underline, because the result is taken from them by index.
std::array<bool, 3> RichTextEditor::markFormatButtons(
    const std::function<QAction*(const QString& key)>& button) const {
    const std::optional<int> offset = text_->SelCharOffset();
    const std::optional<int> alignment = text_->SelAlignment();
    const std::pair<const char*, bool> pressed[] = {
        {"bold", text_->SelBold().value_or(false)},
        {"italic", text_->SelItalic().value_or(false)},
        {"underline", text_->SelUnderline().value_or(false)},
        {"subscript", offset && *offset < 0},
        {"superscript", offset && *offset > 0},
        {"left", alignment == 0},
        {"center", alignment == 2},
        {"right", alignment == 1},
        {"bullets", text_->SelBullet().value_or(false)},
    };
    // A toolbar need not have every button: a key without an action is skipped.
    for (const auto& [key, on] : pressed)
        if (QAction* a = button(QString::fromLatin1(key)))
            a->setChecked(on);
    return {pressed[0].second, pressed[1].second, pressed[2].second};
}

void RichTextEditor::applyFontName(const QString& name) {
    if (name.trimmed().isEmpty())
        return;
    QTextCursor c = text_->textCursor();
    // characterCount includes the final paragraph mark, which is no position to select up to,
    // hence the 1 taken off.
    const int length = int(text_->document()->characterCount() - 1);
    const int start = std::clamp(SavedSelStart, 0, length);
    c.setPosition(start);
    // The text may have become shorter since the selection was saved. With 10 characters, start 8
    // and length 5, the end is cut from 13 to 10 and two characters get the font.
    c.setPosition(std::clamp(start + SavedSelLength, 0, length), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontFamilies({name.trimmed()});
    // Merging changes the family alone; size, weight and colour stay as they are.
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        text_->mergeCurrentCharFormat(f);
    text_->setTextCursor(c);
}

// ---------------------------------------------------------------- formatting

void RichTextEditor::toggleBold() {
    // A selection that is only partly bold has no value and counts as not bold, so the first use
    // makes all of it bold and the second takes it off. Italic and underline work the same way.
    text_->setSelBold(!text_->SelBold().value_or(false));
}

void RichTextEditor::toggleItalic() {
    text_->setSelItalic(!text_->SelItalic().value_or(false));
}

void RichTextEditor::toggleUnderline() {
    text_->setSelUnderline(!text_->SelUnderline().value_or(false));
}

void RichTextEditor::chooseFont() {
    FontChoice preset;
    preset.title = QStringLiteral("Font");
    preset.name = text_->SelFontName().value_or(QString());
    preset.size = int(std::lround(text_->SelFontSize().value_or(0)));
    preset.bold = text_->SelBold().value_or(false);
    preset.italic = text_->SelItalic().value_or(false);
    const std::optional<FontChoice> chosen = ui().chooseFont(preset);
    if (!chosen)
        return;
    // Bold and italic are applied whatever was chosen, while an empty name or a size of 0 leaves
    // the selection's own. A selection mixing fonts can so keep its mix.
    text_->setSelBold(chosen->bold);
    text_->setSelItalic(chosen->italic);
    if (!chosen->name.trimmed().isEmpty())
        text_->setSelFontName(chosen->name.trimmed());
    if (chosen->size > 0)
        text_->setSelFontSize(chosen->size);
}

void RichTextEditor::chooseFontColor() {
    EditorHourglass busy;
    ColorRequest r;
    r.title = QStringLiteral("Font Color");
    // The dialog counts colours as Windows does: red + 256 green + 65536 blue.
    static int previous = 0;
    if (const std::optional<int> rgb = text_->SelColor())
        previous = ((*rgb >> 16) & 0xFF) | (*rgb & 0xFF00) | ((*rgb & 0xFF) << 16);
    r.initial = previous;
    const std::optional<int> chosen = chooseColor(r);
    if (!chosen)
        return;
    previous = *chosen;
    text_->setSelColor(((*chosen & 0xFF) << 16) | (*chosen & 0xFF00) | ((*chosen >> 16) & 0xFF));
}

void RichTextEditor::formatAsPlainText() {
    EditorHourglass busy;
    QTextCursor c = text_->textCursor();
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(10);
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setForeground(QColor(Qt::black));
    // Without a selection there is no text to rewrite, so the plain format is set for what is
    // typed next.
    if (!c.hasSelection()) {
        text_->setCurrentCharFormat(plain);
        return;
    }
    QString text = c.selectedText();
    text.remove(QChar(kRtfEmbeddedChar));
    const int start = c.selectionStart();
    // The edit block joins removal and insertion into one step for undo.
    c.beginEditBlock();
    c.removeSelectedText();
    c.setCharFormat(plain);
    c.insertText(text, plain);
    c.endEditBlock();
    // Insertion leaves the cursor behind the new text; moving only its position back to start
    // selects that text again, so a further format command applies to it.
    c.setPosition(start, QTextCursor::KeepAnchor);
    text_->setTextCursor(c);
}

void RichTextEditor::toggleCharOffset(int twips) {
    const std::optional<int> offset = text_->SelCharOffset();
    // A selection on the line is raised or lowered; anything else goes back on the line.
    const bool shift = offset && *offset == 0;
    text_->changeSelCharFormats([shift, twips](RtfCharFormat& f) {
        const double points = std::nearbyint(f.size);  // halves to the even number
        if (shift) {
            // A point has 20 twips, so dividing by 10 gives half points: 60 twips become 6, and
            // text of size 11 shrinks to 7. Text under 5 points stops at 1.
            f.offset = int(std::lround(twips / 10.0));
            f.size = std::max(1.0, points - 4);
        } else if (f.offset != 0) {
            f.offset = 0;
            f.size = points + 4;
        }
    });
}

void RichTextEditor::toggleBullets() {
    text_->setSelBullet(!text_->SelBullet().value_or(false));
    // Set whether bullets go on or off, in place of the 240 that refreshLayout uses; 288 twips are
    // 14.4 points.
    text_->setBulletIndent(288);
}

// markFormatButtons reads the same numbers back, so both must agree that 1 is right and 2 is
// centre.
void RichTextEditor::setAlignment(int alignment) {
    text_->setSelAlignment(alignment);
}

bool RichTextEditor::selectionHasPicture() const {
    return text_->SelPicture().has_value();
}
