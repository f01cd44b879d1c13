// The description's File, Run and Help menus: the analysis commands from this
// screen, description documents of their own (RTF or plain text), preview,
// printing and page set-up.
#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/FilePaths.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/PrintPreviewWindow.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "tools/AnalysisDescription.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextPrinting.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"

namespace {

const QString kTitle = QStringLiteral("Analysis Description");
const QString kOpenFilter =
    QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)| *.txt");
// The order of the two entries matters: Save As treats filter number 2 as plain text and any other
// number as RTF, so swapping them would write the wrong format.
const QString kSaveFilter =
    QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");
constexpr int kHelpContext = 25;
// A larger document is no description: laying it out would hold the window for minutes.
constexpr qint64 kMaxDocumentBytes = 32 * 1024 * 1024;

// A blank path and the "(Untitled)" mark both count as no open document, which is what sends Save
// to Save As and leaves the Save As dialog without a proposed name.
bool documentOpen(const QString& path) {
    return !path.trimmed().isEmpty() && path != QLatin1String("(Untitled)");
}

// The hourglass comes off before the message box, so a failure reported in the middle of a load or
// save doesn't leave the wait cursor over a box the user must answer.
void tell(const QString& title, const QString& text) {
    ui().setHourglass(false);
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void form_Description::setTextQuietly(const QString& rtf) {
    // Text the program puts in is no edit of the user's.
    editor_->setBusy(true);
    // Text that does not fit leaves the box empty, so the text of the analysis shown before never
    // stays under the new one.
    if (txt_Notes->fits(rtf))
        txt_Notes->setTextRTF(rtf);
    else
        txt_Notes->clear();
    // With the undo history gone, Undo cannot bring back the text of the analysis that was just
    // replaced.
    txt_Notes->document()->clearUndoRedoStacks();
    txt_Notes->moveCursor(QTextCursor::Start);
    editor_->setBusy(false);
}

// The path, the title and the session's file name together identify the open document and must be
// cleared together. Afterwards documentOpen() is false, so the next Save becomes Save As, and
// askToSaveDocument() passes without a question because the title is empty. The text and the
// changed flags are left to the caller.
void form_Description::dropDocument() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    s.DescriptionFilePath.clear();
    s.DescriptionFileTitle.clear();
    session_.DescriptionFileName.clear();
}

bool form_Description::writeDocument(const QString& path, bool rich) {
    // The rich form is the box's RTF as Latin-1 bytes; the plain form is built from the document
    // itself, so its formatting is not written.
    const QByteArray bytes =
        rich ? txt_Notes->TextRTF().toLatin1() : plainTextFileBytes(*txt_Notes->document());
    FileFailure failure;
    // The write is atomic: it either replaces the file whole or leaves the old one, which is what
    // the failure message below promises the user.
    if (saveFileAtomically(path, bytes, &failure))
        return true;
    showTitle();
    tell(QStringLiteral("Save Description"),
         QStringLiteral("The description could not be written to \"%1\":\n%2\n\nThe file is as "
                        "it was; the description is still here.")
             .arg(QDir::toNativeSeparators(path), failure.description));
    return false;
}

// Returns true when the calling command may go on: nothing needed saving, the user answered No, or
// the save succeeded. Cancel and a failed write return false, and the caller must then leave the
// text and the document alone.
bool form_Description::askToSaveDocument() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    // No question is asked for text that has no document of its own, or whose document is
    // unchanged. Text typed straight into the analysis is stored by storeDescription() instead.
    if (s.DescriptionFilePath == QLatin1String("(Untitled)") || s.DescriptionFileTitle.isEmpty() ||
        !s.DescriptionFileChanged)
        return true;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + s.DescriptionFileTitle + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Description"));
    if (a == MsgAnswer::Cancel) {
        ui().processEvents();
        ui().setHourglass(false);
        return false;
    }
    // No falls through with DescriptionFileChanged still set. If the user then cancels the Open
    // dialog, the document still counts as changed and the question comes again next time.
    if (a == MsgAnswer::Yes) {
        setStatus(QStringLiteral("  Saving analysis description file - ") + s.DescriptionFileTitle +
                  QStringLiteral("  "));
        // A document that cannot be written stops the command: nothing is lost.
        if (!writeDocument(s.DescriptionFilePath, true))
            return false;
        showTitle();
        s.DescriptionFileChanged = false;
    }
    return true;
}

// Takes the path of the analysis that was open before the command, because by now the session
// already names the new one. With no earlier path the list and the menu stay as they are; save
// decides whether that path is first added to the list.
void form_Description::reportRecentFiles(const QString& previousPath, bool save) {
    if (previousPath.isEmpty())
        return;
    if (save)
        SaveRecentFiles(settings_, QFileInfo(previousPath).fileName(), previousPath);
    LoadRecentFiles(settings_);
    UpdateRecentFilesMenu(settings_, this);
}

// Brings the screen in line with an analysis that has just been created or opened. It runs after
// the new text is in the box, so the changed flags are cleared last, and it drops the description
// document, which belonged to the former text.
void form_Description::afterAnalysisReplaced() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    s.DescriptionFileChanged = false;
    s.DescriptionEdited = false;
    dropDocument();
    SetScreenCaption(analysis_, session_, this, kTitle);
    MarkNotesWithText();
    // Each Ordane insert is offered only when at least one of its two equations, 1 or 2, is more
    // than blanks. With equation 1 blank and equation 2 filled in, the command is enabled.
    mnu_Insert_Action[3]->setEnabled(
        !analysis_.records.SUOrdaneLimitEquations[1].trimmed().isEmpty() ||
        !analysis_.records.SUOrdaneLimitEquations[2].trimmed().isEmpty());
    mnu_Insert_Action[4]->setEnabled(
        !analysis_.records.MTEOrdaneLimitEquations[1].trimmed().isEmpty() ||
        !analysis_.records.MTEOrdaneLimitEquations[2].trimmed().isEmpty());
}

// ---------------------------------------------------------------- analysis commands

void form_Description::mnu_Fil_Action_Click(int index) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    // Read before New or Open runs, since both change which analysis the session names.
    const QString previous = CurrentAnalysisPath(session_);
    switch (index) {
        case 0: {
            // Edited text is moved from the box into the analysis first, so that NewAnalysis()
            // works on an analysis that holds the latest description. The other three commands do
            // the same.
            if (s.DescriptionEdited)
                storeDescription();
            // When no new analysis is made, the command ends here with the box, the document and
            // the recent files untouched.
            if (!NewAnalysis(analysis_, session_, settings_)) {
                ui().setHourglass(false);
                return;
            }
            ui().processEvents();
            ui().setHourglass(false);
            setTextQuietly(QString());
            session_.AnalysisChanged = false;
            setStatus(QString());
            reportRecentFiles(previous, true);
            afterAnalysisReplaced();
            return;
        }
        case 1: {
            if (s.DescriptionEdited)
                storeDescription();
            ui().setHourglass(true);
            // ScreenUpdating is held during the load, so each way out of this case has to clear it
            // again, the early return included.
            session_.ScreenUpdating = true;
            if (OpenAnalysis(analysis_, session_, settings_) != FileOutcome::Done) {
                ui().setHourglass(false);
                session_.ScreenUpdating = false;
                return;
            }
            ui().processEvents();
            session_.AnalysisChanged = false;
            // The box is filled from the analysis just read, so this must follow OpenAnalysis().
            setTextQuietly(analysis_.notes.AnalysisDescription);
            setStatus(QStringLiteral("Opening file ") + session_.AnalysisFileName);
            ui().setHourglass(false);
            session_.ScreenUpdating = false;
            reportRecentFiles(previous, false);
            afterAnalysisReplaced();
            setStatus(QString());
            return;
        }
        case 2: {
            if (s.DescriptionEdited)
                storeDescription();
            const QString name = session_.AnalysisFileName.trimmed();
            // An analysis without a name cannot be saved in place, so the command turns into Save
            // As.
            if (name.isEmpty() || name == kUntitled) {
                ui().processEvents();
                ui().setHourglass(false);
                mnu_Fil_Action_Click(3);
                return;
            }
            const FileOutcome saved = SaveAnalysis(analysis_, session_, settings_);
            ui().processEvents();
            ui().setHourglass(false);
            // A failed save keeps the description counted as unsaved.
            if (saved == FileOutcome::Done) {
                s.DescriptionFileChanged = false;
                s.DescriptionEdited = false;
            }
            return;
        }
        case 3: {
            if (s.DescriptionEdited)
                storeDescription();
            const FileOutcome saved = SaveAnalysisAs(analysis_, session_, settings_);
            ui().processEvents();
            ui().setHourglass(false);
            if (saved == FileOutcome::Done) {
                s.DescriptionFileChanged = false;
                s.DescriptionEdited = false;
            }
            // The caption is set again here because Save As can change the analysis name; plain
            // Save keeps the name and leaves the caption alone.
            SetScreenCaption(analysis_, session_, this, kTitle);
            return;
        }
        default:
            return;
    }
}

void form_Description::mnu_File_List_Click(int index) {
    // The recent files are numbered 1 to 4, so 0 or 5 does nothing and never reaches the list.
    if (index < 1 || index > 4)
        return;
    // The text is committed while the old analysis is still loaded; after OpenRecentFile() it
    // would go into the wrong one.
    StoreAndClose();
    ui().setHourglass(true);
    session_.ScreenUpdating = true;
    if (OpenRecentFile(analysis_, session_, settings_, settings_.RecentFiles[index].trimmed()) !=
        FileOutcome::Done) {
        ui().setHourglass(false);
        session_.ScreenUpdating = false;
        return;
    }
    SetScreenCaption(analysis_, session_, this, kTitle);
    ui().processEvents();
    session_.AnalysisChanged = false;
    setTextQuietly(analysis_.notes.AnalysisDescription);
    setStatus(QString());
    ui().setHourglass(false);
    afterAnalysisReplaced();
    session_.ScreenUpdating = false;
    // This only refreshes the menu from the settings; unlike reportRecentFiles(), it neither adds
    // a path nor loads the list again.
    UpdateRecentFilesMenu(settings_, this);
}

// ---------------------------------------------------------------- description documents

void form_Description::mnu_NewDescription_Click() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (!askToSaveDocument()) {
        showTitle();
        return;
    }
    // The document is let go before the text is cleared, so the empty text is no longer tied to
    // the old file and a later Save asks for a name.
    dropDocument();
    editor_->run(RichTextCommand::ClearAll);
    QTextCursor c(txt_Notes->document());
    txt_Notes->setTextCursor(c);
    // Reset after the clearing, which may itself count as a change. DescriptionEdited is not
    // touched, because the text still belongs to the analysis and may have to be stored there.
    s.DescriptionFileChanged = false;
    showTitle();
    ui().setHourglass(false);
}

void form_Description::mnu_File_Action_Click(int index) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    switch (index) {
        case 0: {
            if (!askToSaveDocument())
                return;
            ui().setHourglass(false);
            FileDialogRequest r;
            r.title = QStringLiteral("Open Description File");
            r.filter = kOpenFilter;
            r.mustExist = true;
            const std::optional<QString> chosen = ui().openFileName(r);
            if (!chosen || chosen->trimmed().isEmpty())
                return;
            const QString path = chosen->trimmed();
            // The comparison is made in lower case, so a file named NOTES.RTF is accepted like
            // notes.rtf.
            const QString extension = GetFileExtension(path).toLower();
            if (extension != QLatin1String("rtf") && extension != QLatin1String("txt")) {
                MsgBox(QStringLiteral("File is not in an acceptable format"), MsgButtons::OK,
                       MsgIcon::Exclamation, QStringLiteral("Incorrect File Type"));
                return;
            }
            const QString title = QFileInfo(path).fileName().trimmed();
            ui().setHourglass(true);
            setStatus(QStringLiteral("  Loading analysis description - ") + title +
                      QStringLiteral("  "));
            // A file that cannot be taken leaves the text and the document as they were.
            RichTextFileContent content;
            QString why;
            // The file is read into content, not into the box, so a failure has nothing to undo.
            // The limit passed in is 32 * 1024 * 1024 = 33,554,432 bytes.
            const bool read = readRichTextFile(path, kMaxDocumentBytes, content, why);
            if (!read || !txt_Notes->fits(content.text)) {
                showTitle();
                if (read)
                    return;  // the box has told why
                tell(QStringLiteral("Open Description File"),
                     QStringLiteral("The file \"%1\" %2\n\nThe description is as it was.")
                         .arg(QDir::toNativeSeparators(path), why));
                return;
            }
            s.DescriptionFileTitle = title;
            s.DescriptionFilePath = path;
            session_.DescriptionFileName = path;
            // Raised only around the replacement of the text, so that a load can be told from
            // typing; it must be lowered again before the case ends.
            s.LoadingDescriptionFile = true;
            if (content.rich)
                txt_Notes->setTextRTF(content.text);
            else
                txt_Notes->setPlainText(content.text);
            txt_Notes->document()->clearUndoRedoStacks();
            txt_Notes->moveCursor(QTextCursor::Start);
            s.DescriptionFileChanged = false;
            // The document matches its file, but the description is part of the analysis and has
            // just been replaced, so the analysis counts as changed.
            session_.AnalysisChanged = true;
            s.LoadingDescriptionFile = false;
            ui().setHourglass(false);
            showTitle();
            return;
        }
        case 2: {
            if (!documentOpen(s.DescriptionFilePath)) {
                mnu_File_Action_Click(3);
                return;
            }
            ui().setHourglass(true);
            setStatus(QStringLiteral("  Saving analysis description - ") + s.DescriptionFileTitle +
                      QStringLiteral("  "));
            if (writeDocument(s.DescriptionFilePath, true))
                s.DescriptionFileChanged = false;
            ui().setHourglass(false);
            showTitle();
            return;
        }
        case 3: {
            FileDialogRequest r;
            r.title = QStringLiteral("Save Description File As...");
            r.filter = kSaveFilter;
            r.filterIndex = 1;
            r.fileName = documentOpen(s.DescriptionFilePath) ? s.DescriptionFilePath : QString();
            r.promptOverwrite = true;
            // saveFileName() gives back the filter the user picked here, counted from 1: 1 is RTF
            // and 2 is plain text, as in kSaveFilter.
            int chosenFilter = 1;
            ui().setHourglass(false);
            const std::optional<QString> chosen = ui().saveFileName(r, chosenFilter);
            if (!chosen || chosen->trimmed().isEmpty())
                return;
            const bool rich = chosenFilter != 2;
            QString path = chosen->trimmed(), fileName, folder;
            QString extension = rich ? QStringLiteral("rtf") : QStringLiteral("txt");
            NormalizeFilePath(path, fileName, folder, extension);
            const QString title = QFileInfo(chosen->trimmed()).fileName().trimmed();
            ui().setHourglass(true);
            setStatus(QStringLiteral("  Saving analysis description file - ") + title +
                      QStringLiteral("  "));
            // A document that could not be written is not the open one.
            if (!writeDocument(path, rich))
                return;
            // Title, path and session file name move to the new file together, and only after the
            // write has succeeded; later Saves go to this path.
            s.DescriptionFileTitle = title;
            s.DescriptionFilePath = path;
            session_.DescriptionFileName = path;
            s.DescriptionFileChanged = false;
            ui().setHourglass(false);
            showTitle();
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------- printing

void form_Description::previewOrPrint(bool print) {
    const QString title = session_.DescriptionScreen.DescriptionFileTitle;
    // Adds the document's name to the status text: a title of Plan.rtf gives "Printing analysis
    // description - Plan.rtf", and without a document the suffix is left out.
    const QString named = title.isEmpty() ? QString() : QStringLiteral(" - ") + title;
    std::unique_ptr<ReportPrinter> printer;
    // The printer is chosen before anything is prepared, so cancelling leaves the session's print
    // fields as they were. Past this block printer is set whenever print is true, which the later
    // dereference relies on.
    if (print) {
        ui().setHourglass(false);
        printer = chooseReportPrinter(this, kTitle);
        if (!printer) {
            showTitle();
            txt_Notes->setFocus();
            return;
        }
    }
    ui().setHourglass(true);
    setStatus((print ? QStringLiteral("  Printing analysis description")
                     : QStringLiteral("  Previewing analysis description")) +
              named + QStringLiteral("  "));
    // PrintRichTextDocument() is given no text of its own, only the session, so the text and the
    // report kind have to be in place before the call.
    session_.PrintText = txt_Notes->TextRTF();
    session_.CurrentReportName = ReportKinds::Notes;
    session_.ReportKind = ReportKinds::Notes;
    // The page settings of rich text, as they stand now.
    ReportDocument doc;
    PrintRichTextDocument(session_, settings_, doc);
    ui().processEvents();
    showTitle();
    ui().setHourglass(false);
    if (print) {
        printDocumentCopies(*printer, doc);
        txt_Notes->setFocus();
    } else {
        previewReport(analysis_, session_, settings_, doc, this, kTitle);
    }
}

void form_Description::mnu_File_Preview_Click() {
    previewOrPrint(false);
}

void form_Description::mnu_File_Print_Click() {
    previewOrPrint(true);
}

void form_Description::mnu_PageSetup_Click() {
    // ShowFormatDialog() has no parameter for its mode; the session carries it, so it must be set
    // before each call.
    session_.FormatDialogMode = QStringLiteral("PageSetup");
    ShowFormatDialog(txt_Notes, session_, settings_, this);
}

// ---------------------------------------------------------------- Run, Help

void form_Description::mnu_Run_Action_Click(int index) {
    // The index is passed on unchecked, so the numbers given to the Run menu's entries must be
    // those runMenuCommand() expects.
    runMenuCommand(groups(), index);
}

void form_Description::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    ShowHelpTopic(kHelpContext);
}
