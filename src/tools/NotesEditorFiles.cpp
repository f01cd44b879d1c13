// The notes editor's File menu: notes files (RTF or plain text) of their
// own, apart from the analysis, and the preview and printing of the notes.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "document/FilePaths.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/PrintPreviewWindow.h"
#include "tools/NotesEditorWindow.h"
#include "tools/RichTextEditor.h"

namespace {

const QString kFilter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");

// A larger file is no note: laying it out would hold the window for minutes.
constexpr qint64 kMaxNotesFileBytes = 32 * 1024 * 1024;

void tellFile(const QString& title, const QString& text) {
    ui().setHourglass(false);
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

// Bytes that hold NUL or many other control characters are no text.
bool looksLikeText(const QByteArray& bytes) {
    qsizetype controls = 0;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            ++controls;
    }
    return controls * 20 <= bytes.size();
}

// A plain text file: UTF-8 when it is valid UTF-8, else windows-1252.
QString decodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines end in CR LF on Windows, LF elsewhere, CR on old Macs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The notes as a plain text file: paragraphs on lines of their own, pictures
// and objects left out; windows-1252 when every character has a place there,
// else UTF-8 so that none is lost.
QByteArray plainTextFile(const QTextDocument& doc) {
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        line.remove(QChar(kRtfEmbeddedChar));
        line.replace(QChar(0x2028), QStringLiteral("\r\n"));
        lines << line;
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    return fitsWindows1252(text) ? encodeWindows1252(text) : text.toUtf8();
}

}  // namespace

void form_Notes::tb_Files_ButtonClick(const QString& key) {
    const std::pair<const char*, int> items[] = {{"newBlue", 0},  {"openBlue", 1},
                                                 {"saveBlue", 3}, {"saveAsBlue", 4},
                                                 {"preview", 6},  {"print", 7}};
    for (const auto& [k, item] : items) {
        if (key == QLatin1String(k)) {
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

void form_Notes::endFileCommand() {
    showStatus(NotesFileTitle);
    ui().setHourglass(false);
}

bool form_Notes::writeNotesFile(const QString& path, bool rich) {
    ui().setHourglass(true);
    showStatus(QStringLiteral("Saving notes file"));
    const QByteArray bytes =
        rich ? txt_Notes->TextRTF().toLatin1() : plainTextFile(*txt_Notes->document());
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
    const QFileInfo info(path);
    if (info.exists() && info.size() > kMaxNotesFileBytes) {
        refuse(QStringLiteral("is %1 MB, larger than the %2 MB a notes file may be.")
                   .arg(info.size() / (1024 * 1024))
                   .arg(kMaxNotesFileBytes / (1024 * 1024)));
        return;
    }
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        refuse(QStringLiteral("cannot be read:\n%1").arg(failure.description));
        return;
    }
    const QString latin = QString::fromLatin1(bytes);
    const bool rich = isRtfText(latin);
    if (!rich && !looksLikeText(bytes)) {
        refuse(QStringLiteral("is neither a rich-text file nor a text file."));
        return;
    }
    if (rich)
        txt_Notes->setTextRTF(latin);
    else
        txt_Notes->setPlainText(decodePlainText(bytes));
    NotesFilePath = path;
    NotesFileTitle = title;
    editor_->clearFileChanged();
    // A file opened into notes that were empty is no change of the notes.
    if (!NotesHadText)
        editor_->setChanged(false);
    endFileCommand();
}

void form_Notes::fileSave() {
    if (NotesFilePath.isEmpty()) {
        fileSaveAs();
        return;
    }
    // Rich text, whatever the file's extension.
    if (writeNotesFile(NotesFilePath, true))
        editor_->clearChanged();
    endFileCommand();
}

void form_Notes::fileSaveAs() {
    ui().setHourglass(true);
    FileDialogRequest r;
    r.title = QStringLiteral("Save Notes File As...");
    r.filter = kFilter;
    r.promptOverwrite = true;
    int chosenFilter = 1;
    ui().setHourglass(false);
    const std::optional<QString> chosen = ui().saveFileName(r, chosenFilter);
    if (!chosen || chosen->trimmed().isEmpty()) {
        endFileCommand();
        return;
    }
    const bool rich = chosenFilter != 2;
    QString path = chosen->trimmed(), fileName, folder;
    QString extension = rich ? QStringLiteral("rtf") : QStringLiteral("txt");
    NormalizeFilePath(path, fileName, folder, extension);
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
    PrintText = txt_Notes->TextRTF();
    CurrentReportName = ReportKinds::Notes;
    ReportKind = ReportKinds::Notes;
    showStatus(QStringLiteral("Previewing notes"));
    ReportDocument doc;
    PrintRichTextDocument(gSession, gSettings, doc);
    ui().processEvents();
    showStatus(NotesFileTitle);
    ui().setHourglass(false);
    previewReport(gAnalysis, gSession, gSettings, doc, this, windowTitle());
    endFileCommand();
}

void form_Notes::filePrint() {
    ui().setHourglass(false);
    std::unique_ptr<ReportPrinter> printer = chooseReportPrinter(this, windowTitle());
    if (!printer) {
        endFileCommand();
        txt_Notes->setFocus();
        return;
    }
    ui().setHourglass(true);
    showStatus(QStringLiteral("Printing notes"));
    PrintText = txt_Notes->TextRTF();
    CurrentReportName = ReportKinds::Notes;
    // Printed as the preview shows it, on the page settings of rich text.
    ReportDocument doc;
    PrintRichTextDocument(gSession, gSettings, doc);
    ui().processEvents();
    for (int copy = 0; copy < printer->copies(); ++copy)
        if (!printer->printCopy(doc))
            break;
    endFileCommand();
    txt_Notes->setFocus();
}
