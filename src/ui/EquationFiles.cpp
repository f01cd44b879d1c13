/*
 * Runs the Clear, Open, Save and Save As commands of a rich-text equation box and writes equations
 * to files as rich text or plain text. RunEquationFileCommand sends each command to its helper,
 * and the EquationFileTie passed along holds the file's path and title with the box's rich text as
 * last loaded or written. EquationBoxChanged compares the box with that text, which is how Clear
 * and Open know when to offer a save first. Writes go through writeBytes, which tells the user of
 * a failure itself, so its callers just stop and leave the tie as it was.
 */
#include "ui/EquationFiles.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "document/FilePaths.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "ui/EquationFontChoice.h"
#include "ui/EquationHighlighter.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Equation");
const QString kOpenTitle = QStringLiteral("Open Equation");

// Case and outer blanks do not matter: " A.TXT " counts as plain text. The writers treat any other
// extension, or none, as rich text.
bool isPlainTextPath(const QString& path) {
    return GetFileExtension(path.trimmed()).toLower() == QLatin1String("txt");
}

// Brings a text to a form fit for comparison: without formatting, with single line feeds and
// trimmed. Two texts that differ only in a final line break therefore count as equal.
QString plainEquation(const QString& text) {
    return rtfToPlainText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

QString boxPlainText(const RichTextBox* box) {
    // The box parts its lines with a line feed alone, while the text file gets carriage return and
    // line feed.
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool writeBytes(const QString& path, const QString& content) {
    ui().setHourglass(true);
    FileFailure failure;
    const bool written = saveFileAtomically(path, encodeWindows1252(content), &failure);
    // Switched off before the message box, so that the user does not answer it under a wait
    // cursor.
    ui().setHourglass(false);
    if (!written)
        MsgBox(QStringLiteral("The equation was not written to \"%1\": %2")
                   .arg(QDir::toNativeSeparators(path), failure.description),
               MsgButtons::OK, MsgIcon::Exclamation, kSaveTitle);
    return written;
}

// Call it only when the box and the file at path hold the same equation, since the box's present
// text becomes the state later changes are measured against.
void tieTo(EquationFileTie& tie, const RichTextBox* box, const QString& path) {
    tie.path = path;
    tie.title = QFileInfo(path).fileName();
    tie.text = box->TextRTF();
    tie.changed = false;
}

// Before Clear and Open: a changed tied box may keep its equation in its
// file. False ends the command (Cancel, or a write that failed).
bool offerSave(RichTextBox* box, EquationFileTie& tie, const EquationFileTexts& texts) {
    // A box without a path does not count as changed, so it passes without a question.
    if (!EquationBoxChanged(box, tie))
        return true;
    const MsgAnswer answer = MsgBox(texts.question + EquationTieTitle(tie) + QStringLiteral("?"),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, kSaveTitle);
    if (answer == MsgAnswer::Cancel)
        return false;
    if (answer == MsgAnswer::Yes) {
        // A failed write ends the whole command, so the equation is still in the box for another
        // attempt. The answer No skips this block and lets the command go on.
        if (!WriteEquationBox(box, tie.path))
            return false;
        tie.text = box->TextRTF();
        tie.changed = false;
    }
    return true;
}

EquationFileResult saveAs(RichTextBox* box, EquationFileTie& tie, const EquationFileTexts& texts) {
    FileDialogRequest request;
    request.title = texts.saveAsTitle;
    request.filter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
    request.filterIndex = 1;
    request.fileName = tie.path;
    request.promptOverwrite = true;
    // Receives the filter the user picked, counted from 1 in the order of request.filter, so 2 is
    // the text file entry.
    int filter = 1;
    const std::optional<QString> chosen = ui().saveFileName(request, filter);
    if (!chosen || chosen->trimmed().isEmpty())
        return EquationFileResult::None;
    // The filter chosen decides the format and the extension.
    const bool plain = filter == 2;
    QString path = chosen->trimmed(), fileName, folder;
    QString extension = plain ? QStringLiteral("txt") : QStringLiteral("rtf");
    NormalizeFilePath(path, fileName, folder, extension);
    // Tested again because the path may come back empty from NormalizeFilePath.
    if (path.isEmpty())
        return EquationFileResult::None;
    // Written before the tie is changed: when the write fails, the box stays tied to its former
    // file.
    if (!writeBytes(path, plain ? boxPlainText(box) : box->TextRTF()))
        return EquationFileResult::None;
    tieTo(tie, box, path);
    return EquationFileResult::Saved;
}

EquationFileResult open(RichTextBox* box, EquationFileTie& tie, const EquationFileTexts& texts) {
    // The offer comes before the file dialog, so a save made here stands even if the user then
    // cancels the dialog.
    if (!offerSave(box, tie, texts))
        return EquationFileResult::None;
    FileDialogRequest request;
    request.title = texts.openTitle;
    request.filter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return EquationFileResult::None;
    const QString path = chosen->trimmed();
    const QString extension = GetFileExtension(path).toLower();
    // The dialog's filter does not settle the extension, as a name can also be typed in, so it is
    // checked here.
    if (extension != QLatin1String("rtf") && extension != QLatin1String("txt")) {
        MsgBox(QStringLiteral("File is not in an acceptable format"), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("Incorrect File Type"));
        return EquationFileResult::None;
    }
    ui().setHourglass(true);
    QByteArray bytes;
    FileFailure failure;
    const bool read = readWholeFile(path, bytes, &failure);
    ui().setHourglass(false);
    if (!read) {
        MsgBox(QStringLiteral("The equation file \"%1\" could not be read: %2")
                   .arg(QDir::toNativeSeparators(path), failure.description),
               MsgButtons::OK, MsgIcon::Exclamation, kOpenTitle);
        return EquationFileResult::None;
    }
    const QString text = decodeWindows1252(bytes);
    // This and the parse below come before the box is touched; a refused file leaves both the box
    // and its tie unchanged.
    if (!box->fits(text))
        return EquationFileResult::None;
    // Either kind of file by its content, as the box loads one.
    if (isRtfText(text)) {
        RtfDocument document;
        // A trial reading: document is not used afterwards, and the box loads the text itself once
        // it is known to parse.
        if (!readRtf(text, document)) {
            MsgBox(QStringLiteral("The equation file \"%1\" is not readable rich text.")
                       .arg(QDir::toNativeSeparators(path)),
                   MsgButtons::OK, MsgIcon::Exclamation, kOpenTitle);
            return EquationFileResult::None;
        }
        box->setTextRTF(text);
    } else {
        // Works on a copy, since replace() changes the string in place and text is const. The line
        // breaks become the single line feeds that boxPlainText expects.
        box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    tieTo(tie, box, path);
    return EquationFileResult::Opened;
}

}  // namespace

QPushButton* EquationHeaderButton(QWidget* parent, const QString& name, const QString& tip,
                                  QStyle::StandardPixmap picture) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // parent must not be null, because the icon is taken from its style.
    b->setIcon(parent->style()->standardIcon(picture));
    b->setFixedSize(22, 20);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus where it was, for example in the equation being typed.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QStyle::StandardPixmap EquationFilePicture(int index) {
    static constexpr QStyle::StandardPixmap kPictures[4] = {
        QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
        QStyle::SP_DriveFDIcon};
    // An index out of range gives the nearest end of the table: -1 the first picture, 9 the last.
    return kPictures[std::clamp(index, 0, 3)];
}

bool EquationTextDiffers(const QString& a, const QString& b) {
    // Both sides lose their formatting first, so a change of font or colour alone is no
    // difference.
    return plainEquation(a) != plainEquation(b);
}

bool EquationBoxChanged(const RichTextBox* box, const EquationFileTie& tie) {
    // The box's side needs no plainEquation, since toPlainText() already gives unformatted text
    // with single line feeds. tie.changed plays no part in the answer.
    return !tie.path.isEmpty() && box->toPlainText().trimmed() != plainEquation(tie.text);
}

QString EquationTieTitle(const EquationFileTie& tie) {
    return tie.title.isEmpty() ? QFileInfo(tie.path).fileName() : tie.title;
}

bool WriteEquationFile(const QString& path, const QString& text) {
    QString content;
    // The path is judged before the text: a txt file gets plain text even from a rich source. For
    // other paths rich text goes out as it is, and plain text is first wrapped in a document.
    if (isPlainTextPath(path)) {
        content = rtfToPlainText(text);
    } else if (isRtfText(text)) {
        content = text;
    } else {
        RtfDocument d;
        d.appendText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), {});
        content = writeRtf(d);
    }
    return writeBytes(path, content);
}

bool WriteEquationBox(const RichTextBox* box, const QString& path) {
    // Chooses by extension as WriteEquationFile does, but the box can supply either form itself,
    // so nothing has to be converted.
    return writeBytes(path, isPlainTextPath(path) ? boxPlainText(box) : box->TextRTF());
}

EquationFileResult RunEquationFileCommand(RichTextBox* box, EquationFileTie& tie,
                                          EquationFileCommand command,
                                          const EquationFileTexts& texts) {
    // Stays None when a command is cancelled or its write fails, so the caller can tell that
    // nothing was cleared, opened or saved.
    EquationFileResult result = EquationFileResult::None;
    switch (command) {
        case EquationFileCommand::Clear:
            if (!offerSave(box, tie, texts))
                break;
            box->clear();
            // The box no longer shows the file's equation: a Save now asks
            // for a name rather than overwrite the file with nothing.
            tie.clear();
            // Taken after the box is cleared, so the stored text is that of the empty box and not
            // of the equation just removed.
            tie.text = box->TextRTF();
            result = EquationFileResult::Cleared;
            break;
        case EquationFileCommand::Open:
            result = open(box, tie, texts);
            break;
        case EquationFileCommand::Save:
            // Without a file to write to, Save turns into Save As and asks for a name.
            if (tie.path.isEmpty()) {
                result = saveAs(box, tie, texts);
            } else if (WriteEquationBox(box, tie.path)) {
                tie.text = box->TextRTF();
                tie.changed = false;
                result = EquationFileResult::Saved;
            }
            break;
        case EquationFileCommand::SaveAs:
            result = saveAs(box, tie, texts);
            break;
    }
    ui().setHourglass(false);
    return result;
}

bool ChooseEquationFontFor(const EquationBoxFormat& format, const std::vector<RichTextBox*>& boxes,
                           const QStringList& parameterNames) {
    const std::optional<QFont> chosen = ChooseEquationFont(format.font);
    if (!chosen)
        return false;
    // The pointers are used untested, so boxes must not hold a null. A cancelled choice has
    // returned before this point and leaves the boxes as they were.
    for (RichTextBox* box : boxes) {
        box->setFont(*chosen);
        box->document()->setDefaultFont(*chosen);
        FormatEquationText(format, box, parameterNames);
    }
    return true;
}

bool ChooseEquationFontFor(Session& session, Settings& settings,
                           const std::vector<RichTextBox*>& boxes,
                           const QStringList& parameterNames) {
    // Builds the format from the session and the settings at the time of the call, then leaves the
    // work to the overload above.
    return ChooseEquationFontFor(equationBoxFormatOf(session, settings), boxes, parameterNames);
}
