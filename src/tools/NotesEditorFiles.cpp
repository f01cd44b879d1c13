// The notes editor's File menu: notes files (RTF or plain text) of their
// own, apart from the analysis, and the preview and printing of the notes.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "document/FilePaths.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/PrintPreviewWindow.h"
#include "tools/NotesEditorWindow.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextPrinting.h"

namespace {

// The order of the pairs matters: fileSaveAs reads the filter's number, counted from 1, and takes
// 2 as plain text.
const QString kFilter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");

// A larger file is no note: laying it out would hold the window for minutes.
constexpr qint64 kMaxNotesFileBytes = 32 * 1024 * 1024;

// The hourglass goes off first, because the box waits for the user.
void tellFile(const QString& title, const QString& text) {
    ui().setHourglass(false);
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

}  // namespace

void form_Notes::tb_Files_ButtonClick(const QString& key) {
    // The numbers are places in the File menu, where 2 and 5 are separators. A key that is not
    // listed does nothing.
    const std::pair<const char*, int> items[] = {{"newBlue", 0},  {"openBlue", 1},
                                                 {"saveBlue", 3}, {"saveAsBlue", 4},
                                                 {"preview", 6},  {"print", 7}};
    for (const auto& [k, item] : items) {
        if (key == QLatin1String(k)) {
            // Save As is left out because it switches the hourglass on and off itself around its
            // dialog.
            if (item != 4)
                ui().setHourglass(true);
            mnu_File_Action_Click(item);
            return;
        }
    }
}

void form_Notes::mnu_File_Action_Click(int index) {
    switch (index) {
        case 0:
            fileNew();
            break;
        case 1:
            fileOpen();
            break;
        case 3:
            fileSave();
            break;
        case 4:
            fileSaveAs();
            break;
        case 6:
            filePreview();
            break;
        case 7:
            filePrint();
            break;
        default:
            break;
    }
}

// Puts back the file's title, empty when no notes file is open, and takes the hourglass off. A
// command that returns early has to come through here or do both itself, or the status line keeps
// the text of the unfinished work.
void form_Notes::endFileCommand() {
    showStatus(NotesFileTitle);
    ui().setHourglass(false);
}

// On failure this puts the title back and tells the user, so callers only have to stop. On success
// the status line still reads "Saving notes file" and the caller restores it. The change flags are
// not touched here; callers clear them only after true.
bool form_Notes::writeNotesFile(const QString& path, bool rich) {
    ui().setHourglass(true);
    showStatus(QStringLiteral("Saving notes file"));
    // One byte is written for each character, so the rich text must hold nothing beyond Latin-1
    // except as RTF escapes.
    const QByteArray bytes =
        rich ? txt_Notes->TextRTF().toLatin1() : plainTextFileBytes(*txt_Notes->document());
    FileFailure failure;
    if (saveFileAtomically(path, bytes, &failure)) {
        ui().setHourglass(false);
        return true;
    }
    showStatus(NotesFileTitle);
    tellFile(QStringLiteral("Save Notes"),
             QStringLiteral("The notes could not be written to \"%1\":\n%2\n\nThe file is as it "
                            "was; the notes are still here.")
                 .arg(QDir::toNativeSeparators(path), failure.description));
    return false;
}

// Asks about unsaved changes of the notes file; false when the command stops.
bool form_Notes::saveQuestion() {
    // Without a notes file, or without changes to it, there is nothing to ask and the command goes
    // on.
    if (NotesFilePath.isEmpty() || !editor_->fileChanged())
        return true;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + NotesFilePath + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::None, QStringLiteral("Save Notes"));
    if (a == MsgAnswer::Yes) {
        // A file that cannot be written stops the command, so that nothing is lost.
        if (!writeNotesFile(NotesFilePath, true))
            return false;
        editor_->clearChanged();
        showStatus(NotesFileTitle);
        return true;
    }
    // No goes on without writing and leaves the file's change flag up; fileNew and fileOpen clear
    // it once they have replaced the text.
    if (a == MsgAnswer::No)
        return true;
    ui().processEvents();
    ui().setHourglass(false);
    return false;
}

void form_Notes::fileNew() {
    if (!saveQuestion()) {
        endFileCommand();
        return;
    }
    NotesFilePath.clear();
    NotesFileTitle.clear();
    // Code 6 is the Edit menu's Clear All, whose own item is hidden. The file's change flag is
    // cleared after it, so that the clearing itself does not count as a change of the file.
    mnu_Edit_Action_Click(6);
    editor_->clearFileChanged();
    endFileCommand();
}

void form_Notes::fileOpen() {
    const bool remembered = editor_->changed();
    editor_->setFileChanged(remembered);
    if (!saveQuestion()) {
        editor_->setFileChanged(remembered);
        endFileCommand();
        return;
    }
    // The toolbar button may have switched the hourglass on, and the dialog now waits for the
    // user.
    ui().setHourglass(false);
    FileDialogRequest r;
    r.title = QStringLiteral("Open Notes File");
    r.filter = kFilter;
    r.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(r);
    if (!chosen || chosen->trimmed().isEmpty()) {
        editor_->setFileChanged(remembered);
        endFileCommand();
        return;
    }
    const QString path = chosen->trimmed();
    const QString title = QFileInfo(path).fileName().trimmed();
    ui().setHourglass(true);
    showStatus(QStringLiteral("Loading notes file"));
    // A file that cannot be taken leaves the notes, the file name and the flags as they were.
    auto refuse = [&](const QString& why) {
        editor_->setFileChanged(remembered);
        showStatus(NotesFileTitle);
        tellFile(QStringLiteral("Open Notes File"),
                 QStringLiteral("The file \"%1\" %2\n\nThe notes are as they were.")
                     .arg(QDir::toNativeSeparators(path), why));
    };
    // The whole file is read into content before the text box is touched, so a refusal has no text
    // to bring back.
    RichTextFileContent content;
    QString why;
    if (!readRichTextFile(path, kMaxNotesFileBytes, content, why)) {
        refuse(why);
        return;
    }
    if (content.rich)
        txt_Notes->setTextRTF(content.text);
    else
        txt_Notes->setPlainText(content.text);
    NotesFilePath = path;
    NotesFileTitle = title;
    // Cleared only after the text is set, so that loading it does not count as a change of the
    // file.
    editor_->clearFileChanged();
    // A file opened into notes that were empty is no change of the notes.
    if (!NotesHadText)
        editor_->setChanged(false);
    endFileCommand();
}

void form_Notes::fileSave() {
    // Notes that have no file yet go to Save As, which ends the command itself.
    if (NotesFilePath.isEmpty()) {
        fileSaveAs();
        return;
    }
    // Rich text, whatever the file's extension.
    if (writeNotesFile(NotesFilePath, true))
        editor_->clearChanged();
    // Reached after a failed write too; the change flags then stay up, so a later question still
    // offers to save.
    endFileCommand();
}

void form_Notes::fileSaveAs() {
    ui().setHourglass(true);
    FileDialogRequest r;
    r.title = QStringLiteral("Save Notes File As...");
    r.filter = kFilter;
    r.promptOverwrite = true;
    // Starts at the rich text filter; saveFileName gets the variable to report the filter the user
    // picked.
    int chosenFilter = 1;
    ui().setHourglass(false);
    const std::optional<QString> chosen = ui().saveFileName(r, chosenFilter);
    if (!chosen || chosen->trimmed().isEmpty()) {
        endFileCommand();
        return;
    }
    // Any filter but the second writes rich text.
    const bool rich = chosenFilter != 2;
    QString path = chosen->trimmed(), fileName, folder;
    QString extension = rich ? QStringLiteral("rtf") : QStringLiteral("txt");
    NormalizeFilePath(path, fileName, folder, extension);
    // The path, title and change flags are replaced only after a successful write. If it fails,
    // the editor stays with the file it had, and the next Save goes to that one.
    if (!writeNotesFile(path, rich)) {
        endFileCommand();
        return;
    }
    NotesFilePath = path;
    // The title is the name the dialog returned.
    NotesFileTitle = QFileInfo(chosen->trimmed()).fileName().trimmed();
    editor_->clearChanged();
    endFileCommand();
}

void form_Notes::filePreview() {
    p_.printText = txt_Notes->TextRTF();
    p_.currentReportName = ReportKinds::Notes;
    p_.reportKind = ReportKinds::Notes;
    showStatus(QStringLiteral("Previewing notes"));
    ReportDocument doc;
    PrintRichTextDocument(p_.page, p_.printText, doc);
    ui().processEvents();
    // Title and hourglass are put back before the preview opens, so that neither shows unfinished
    // work while the user reads it.
    showStatus(NotesFileTitle);
    ui().setHourglass(false);
    services_.viewing.previewDocument(doc, this, windowTitle());
    endFileCommand();
}

void form_Notes::filePrint() {
    ui().setHourglass(false);
    std::unique_ptr<ReportPrinter> printer = chooseReportPrinter(this, windowTitle());
    // No printer means that the user chose none: nothing is laid out or printed, and the caret
    // returns to the notes.
    if (!printer) {
        endFileCommand();
        txt_Notes->setFocus();
        return;
    }
    ui().setHourglass(true);
    showStatus(QStringLiteral("Printing notes"));
    p_.printText = txt_Notes->TextRTF();
    p_.currentReportName = ReportKinds::Notes;
    // Printed as the preview shows it, on the page settings of rich text.
    ReportDocument doc;
    PrintRichTextDocument(p_.page, p_.printText, doc);
    ui().processEvents();
    printDocumentCopies(*printer, doc);
    endFileCommand();
    txt_Notes->setFocus();
}
