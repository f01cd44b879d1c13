/*
 * Runs the scratch pad dialog for one place: it loads the place's object, lets the user edit,
 * exchange, print and save it, and writes it back on OK. loadContext reads through entries_ and
 * fills OLE1, which holds the object from then on; the commands work on it there and record edits
 * in contentsChanged_. OK, New and Open first ask through CheckChanges, which reports a refusal in
 * cancelRequested_. OK writes the temporary file before it updates the zoom and the user file,
 * while Cancel closes without asking. Zoom and window size are settled at the first show, after
 * the constructor has loaded the object.
 */
#include "tools/ScratchpadWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "document/AuxiliaryFiles.h"
#include "document/FilePaths.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "tools/ScratchpadView.h"
#include "tools/ScratchpadZoom.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EditCommands.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/PasteSpecial.h"
#include "ui/WorksheetToolbar.h"

namespace {

// Serves as a caption and also as the value of scratchFile_ after New, so code that takes
// scratchFile_ for a path must test for it first, as CheckChanges does.
const QString kUntitled = QStringLiteral("(Untitled)");
// The clipboard form that carries the pad's own object, packed by scratchFileBytes;
// clipboardObject looks for it before the forms that other programs offer.
const QString kObjectMime = QStringLiteral("application/x-velmoran-scratchpad-object");
const QString kIllegal = QStringLiteral("Illegal Operation");
constexpr int kHelpTopic = 564;
constexpr QSize kInitialSize(560, 420);

// The suffixes that name a picture: such a file must decode to be inserted.
bool hasPictureSuffix(const QString& path) {
    // The suffix is put in lower case to match the names Qt lists, so PHOTO.PNG counts as a
    // picture. A picture without a suffix is attached as a plain file.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

// A picture that came without a file of its own is kept as PNG.
ScratchObject pictureOf(const QImage& image) {
    ScratchObject picture{ScratchObject::Kind::Picture, QStringLiteral("png"), {}};
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

ScratchObject noteOfText(const QString& text, bool html) {
    ScratchObject note;
    note.kind = ScratchObject::Kind::Note;
    // RTF is kept byte for byte. Passed through setPlainText below, its control words would turn
    // up in the note as visible text.
    if (!html && isRtfText(text)) {
        note.data = text.toUtf8();
        return note;
    }
    QTextDocument doc;
    if (html)
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    note.data = writeRtf(rtfDocumentOf(doc)).toUtf8();
    return note;
}

// The object of a file on disk: a picture when its name says so (it must then
// decode), else the file attached as it is.
std::optional<ScratchObject> objectOfFile(const QString& path, QString* problem) {
    const QFileInfo info(path);
    // The size is taken from the folder entry, so that an oversized file is refused before any of
    // it is read into memory.
    if (info.size() > kScratchObjectLimit) {
        *problem = QStringLiteral("The file\r\n") + path +
                   QStringLiteral("\r\nis too large to be kept in the scratch pad.");
        return std::nullopt;
    }
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        *problem = QStringLiteral("The file\r\n") + path + QStringLiteral("\r\ncannot be read: ") +
                   failure.description;
        return std::nullopt;
    }
    ScratchObject object;
    if (hasPictureSuffix(path)) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // The format comes from the bytes, as the buffer has no file name to go by: a GIF named
        // photo.png is kept with the name gif. copyNameOf later makes the copy's suffix from it.
        const QByteArray format = reader.format();
        if (format.isEmpty() || reader.read().isNull()) {
            *problem =
                QStringLiteral("The picture\r\n") + path + QStringLiteral("\r\ncannot be read: ") +
                (reader.errorString().isEmpty() ? QStringLiteral("it is damaged or not a picture")
                                                : reader.errorString()) +
                QLatin1Char('.');
            return std::nullopt;
        }
        object.kind = ScratchObject::Kind::Picture;
        object.name = QString::fromLatin1(format);
    } else {
        object.kind = ScratchObject::Kind::File;
        object.name = info.fileName();
    }
    // The file's own bytes are kept, not a picture encoded anew. The buffer that pointed at them
    // ended with the block above, so they can be moved out now.
    object.data = std::move(bytes);
    return object;
}

// The name under which the desktop gets our copy of the object.
QString copyNameOf(const ScratchObject& object) {
    switch (object.kind) {
        case ScratchObject::Kind::Picture:
            return QStringLiteral("picture.") +
                   (object.name.isEmpty() ? QStringLiteral("png") : object.name);
        case ScratchObject::Kind::Note:
            return QStringLiteral("note.rtf");
        default:
            break;
    }
    // Only the last part of a stored name, so that no name leads out of Temp.
    QString name = QFileInfo(object.name).fileName();
    name.remove(QLatin1Char('/'));
    // For example, docs/plan.txt gives plan.txt. A stored docs/ leaves an empty name and docs/..
    // leaves the two dots; both become attachment.
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
               ? QStringLiteral("attachment")
               : name;
}

}  // namespace

bool isExecutableAttachment(const ScratchObject& object) {
    if (object.kind != ScratchObject::Kind::File)
        return false;
    if (object.data.startsWith("\x7f"
                               "ELF") ||
        object.data.startsWith("#!") || object.data.startsWith("MZ"))
        return true;
    if (object.name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFileNameAndData(object.name, object.data);
    static const char* const executable[] = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/vnd.microsoft.portable-executable",
        "application/x-pie-executable",
        "application/x-elf",
        "application/x-perl",
        "application/x-python",
        "text/x-python",
        "application/x-ruby",
        "application/x-java-archive",
        "application/vnd.appimage",
        "application/x-iso9660-appimage",
        "application/x-flatpak-ref",
        "application/x-deb",
        "application/x-rpm",
        "application/x-csh",
    };
    for (const char* name : executable) {
        // inherits also accepts types derived from a listed one, so those need no entry of their
        // own in the table.
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    }
    return false;
}

ScratchpadParts UserScratchpad::partsOf(Session& session, const Settings& settings) {
    // The values are matched by position, so their order must follow that of ScratchpadParts; two
    // neighbouring folders of the same type could be swapped without a compile error.
    return {session.AnalysisChanged, session.AnalysisFileFolder, settings.HomeFolder,
            session.ScratchpadOpenedCopies, session.NavigatorOpen};
}

UserScratchpad::UserScratchpad(std::unique_ptr<ScratchPlaceEntries> entries,
                               const ScratchpadParts& parts, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), p_(parts) {
    setObjectName(QStringLiteral("UserScratchpad"));
    setHelpPage(this, kHelpTopic);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QVBoxLayout* layout = ColumnLayout(this, QMargins(), 0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    layout->addWidget(tb);
    // The container: a scroll area round the object's view.
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("OLE1"));
    // The view fixes its own size from the zoom. The area must leave that size alone and scroll,
    // or centre the view when there is room to spare.
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignCenter);
    area_->verticalScrollBar()->setObjectName(QStringLiteral("vScroll"));
    area_->horizontalScrollBar()->setObjectName(QStringLiteral("hScroll"));
    // Made without a parent, since setWidget hands the view to the scroll area, which deletes it.
    OLE1 = new ScratchpadView;
    area_->setWidget(OLE1);
    layout->addWidget(area_, 1);
    Lbl_ToolTip = new QLabel(QStringLiteral("Tool Tip"), this);
    Lbl_ToolTip->setObjectName(QStringLiteral("Lbl_ToolTip"));
    Lbl_ToolTip->hide();
    // Only typing in a note arrives here, as setObject emits nothing. Commands that insert, paste
    // or delete an object therefore set contentsChanged_ themselves.
    connect(OLE1, &ScratchpadView::objectChanged, this, [this] { contentsChanged_ = true; });
    connect(OLE1, &ScratchpadView::doubleClicked, this, [this] { mnu_Edit_Open_Click(); });
    buildMenus();
    buildToolbar();
    // Wide enough for the whole toolbar and menu bar.
    initialSize_ = kInitialSize.expandedTo(
        QSize(std::max(tb->sizeHint().width(), menuBar_->sizeHint().width()), 0));
    resize(initialSize_);
    // Comes last because it fills OLE1 and sets the caption. The zoom it reads is only remembered
    // here; activate applies it at the first show.
    loadContext();
}

void UserScratchpad::buildMenus() {
    // A null menu puts the command straight on the menu bar, as for OK and Cancel. The action is
    // returned for the entries that are enabled or checked later.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, auto run) {
        QAction* a = menu ? menu->addAction(caption) : menuBar_->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    item(nullptr, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"),
         [this] { mnu_Exit_Click(0); });
    item(nullptr, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"),
         [this] { mnu_Exit_Click(1); });
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    item(file, QStringLiteral("mnu_NewFile"), QStringLiteral("&New"),
         [this] { mnu_NewFile_Click(); });
    item(file, QStringLiteral("mnu_OpenFile"), QStringLiteral("&Open"),
         [this] { mnu_OpenFile_Click(); });
    item(file, QStringLiteral("mnu_Save"), QStringLiteral("&Save"), [this] { mnu_Save_Click(); });
    item(file, QStringLiteral("mnu_SaveAs"), QStringLiteral("Save &As..."),
         [this] { mnu_SaveAs_Click(); });
    file->addSeparator()->setObjectName(QStringLiteral("mnu_FileSep"));
    item(file, QStringLiteral("mnu_Print"), QStringLiteral("&Print Object"),
         [this] { mnu_Print_Click(); });
    item(nullptr, QStringLiteral("mnu_Insert"), QStringLiteral("&Insert"),
         [this] { mnu_Insert_Click(); });
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnu_Edit"));
    // The clipboard can change while the pad is open, so the two paste entries are enabled afresh
    // each time the menu opens.
    connect(edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
    item(edit, QStringLiteral("mnu_CopyObject"), QStringLiteral("&Copy Object"),
         [this] { mnu_CopyObject_Click(); });
    item(edit, QStringLiteral("mnu_CutObject"), QStringLiteral("Cu&t Object"),
         [this] { mnu_CutObject_Click(); });
    mnu_PasteObject = item(edit, QStringLiteral("mnu_PasteObject"), QStringLiteral("&Paste Object"),
                           [this] { mnu_PasteObject_Click(); });
    mnu_PasteSpecial = item(edit, QStringLiteral("mnu_PasteSpecial"),
                            QStringLiteral("Paste &Special"), [this] { mnu_PasteSpecial_Click(); });
    item(edit, QStringLiteral("mnu_Delete"), QStringLiteral("&Delete Object"),
         [this] { mnu_Delete_Click(); });
    edit->addSeparator()->setObjectName(QStringLiteral("mnu_Edit_Bar"));
    item(edit, QStringLiteral("mnu_Edit_Open"), QStringLiteral("&Open Application"),
         [this] { mnu_Edit_Open_Click(); });
    QMenu* view = menuBar_->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    item(view, QStringLiteral("mnu_View_Action(0)"), QStringLiteral("Autosize &Image"),
         [this] { mnu_View_Action_Click(0); });
    item(view, QStringLiteral("mnu_View_Action(1)"), QStringLiteral("Autosize &Window"),
         [this] { mnu_View_Action_Click(1); });
    view->addSeparator();
    QMenu* zoom = view->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnu_View_Action(3)"));
    for (int i = 0; i < int(mnu_Zoom.size()); ++i) {
        mnu_Zoom[i] = item(zoom, QStringLiteral("mnu_Zoom(%1)").arg(i),
                           QString::number(kScratchZoomPercents[i]) + QLatin1Char('%'), [this, i] {
                               // The click toggled the check; the command sets it.
                               mnu_Zoom[i]->setChecked(!mnu_Zoom[i]->isChecked());
                               // On an empty pad this returns before it touches any check. Since
                               // the toggle was undone above, the marks then stay as they were.
                               mnu_Zoom_Click(i);
                           });
        mnu_Zoom[i]->setCheckable(true);
    }
    view->addSeparator();
    item(view, QStringLiteral("mnu_View_Action(5)"), QStringLiteral("&Reset Image"),
         [this] { mnu_View_Action_Click(5); });
    QMenu* options = menuBar_->addMenu(QStringLiteral("O&ptions"));
    options->setObjectName(QStringLiteral("mnu_Options_List"));
    mnu_Options[0] =
        item(options, QStringLiteral("mnu_Options(0)"), QStringLiteral("&On Top"), [this] {
            // Undone for the same reason as in the zoom menu: mnu_Options_Click sets both checks
            // itself, so a second click on the chosen entry cannot leave the pair without a mark.
            mnu_Options[0]->setChecked(!mnu_Options[0]->isChecked());
            mnu_Options_Click(0);
        });
    mnu_Options[1] =
        item(options, QStringLiteral("mnu_Options(1)"), QStringLiteral("&Not On Top"), [this] {
            mnu_Options[1]->setChecked(!mnu_Options[1]->isChecked());
            mnu_Options_Click(1);
        });
    for (QAction* a : mnu_Options)
        a->setCheckable(true);
    item(nullptr, QStringLiteral("mnu_Help"), QStringLiteral("&Help"),
         [this] { mnu_Help_Click(); });
}

void UserScratchpad::buildToolbar() {
    // The buttons call the same methods as the menu entries, so prompts and checks live in one
    // place. Zoom In and Zoom Out count from the level checked in the menu. The key in each entry
    // is also what tb_ButtonClick takes.
    std::vector<WorksheetToolbarEntry> entries = {
        {"OK", "OK", [this] { mnu_Exit_Click(0); }},
        {"cancel", "Cancel", [this] { mnu_Exit_Click(1); }},
        {"newBlue", "New File", [this] { mnu_NewFile_Click(); }},
        {"openBlue", "Open File", [this] { mnu_OpenFile_Click(); }},
        {"saveBlue", "Save File", [this] { mnu_Save_Click(); }},
        {"saveAsBlue", "Save File As...", [this] { mnu_SaveAs_Click(); }},
        {"print", "Print", [this] { mnu_Print_Click(); }},
        {nullptr, nullptr, {}},
        {"cutBlue", "Cut Object", [this] { mnu_CutObject_Click(); }},
        {"copyBlue", "Copy Object", [this] { mnu_CopyObject_Click(); }},
        {"pasteBlue", "Paste Object", [this] { mnu_PasteObject_Click(); }},
        {"deleteRed", "Delete Object", [this] { mnu_Delete_Click(); }},
        {"openApp", "Open Application", [this] { mnu_Edit_Open_Click(); }},
        {nullptr, nullptr, {}},
        {"autosizeDiagram", "Autosize Image", [this] { mnu_View_Action_Click(0); }},
        {"autosizeWindow", "Autosize Window", [this] { mnu_View_Action_Click(1); }},
        {"zoomIn", "Zoom In", [this] { mnu_Zoom_Click(scratchZoomIn(checkedZoom())); }},
        {"zoomOut", "Zoom Out", [this] { mnu_Zoom_Click(scratchZoomOut(checkedZoom())); }},
        {"resetImage", "Reset Image", [this] { mnu_View_Action_Click(5); }},
        {nullptr, nullptr, {}},
        {"onTop", "Scratchpad On Top", [this] { mnu_Options_Click(0); }},
        {"notOnTop", "Scratchpad Not On Top", [this] { mnu_Options_Click(1); }},
    };
    // A button hides the tooltip label first, as its key does.
    for (WorksheetToolbarEntry& e : entries) {
        // Entries without a command stay empty instead of being wrapped, as the wrapper would call
        // an empty function. The old command is moved into the new one before e.run is assigned,
        // so the wrapper does not call itself.
        if (e.run)
            e.run = [this, run = std::move(e.run)] {
                Lbl_ToolTip->hide();
                run();
            };
    }
    toolbarCommands_ = ToolbarCommands(std::move(entries));
    toolbarCommands_.build(tb);
    // New keeps an empty description.
    if (QAction* a = tb->findChild<QAction*>(QStringLiteral("tb_newBlue")))
        a->setStatusTip(QString());
}

void UserScratchpad::tb_ButtonClick(const QString& key) {
    Lbl_ToolTip->hide();
    toolbarCommands_.run(key);
}

// ---- opening and closing ----

void UserScratchpad::loadContext() {
    // The constructor calls this once, and it reads the place's entries into members. The commands
    // work on those members, so most changes reach the entries only on OK; Save As is the
    // exception and records its path at once.
    scratchFile_ = entries_->userFile();
    // The stored percent is brought to one of the menu's levels and kept as a factor, 100 becoming
    // 1.0. When none was stored the factor is 0, so a pad that is opened and left empty writes 0
    // back on OK.
    zoomFactor_ = kScratchZoomPercents[scratchZoomLevelOf(entries_->zoom())] / 100.0;
    if (entries_->zoom() == 0)
        zoomFactor_ = 0;
    captionPrefix_ = scratchCaptionPrefix(entries_->place());
    const QString temporary = entries_->temporaryFile();
    // The temporary file wins when it exists, for it holds what the last OK kept, including
    // changes never saved to the user's file. Only without it is the user's file read.
    loadedFile_ = QFileInfo(temporary).isFile() ? temporary : scratchFile_;
    setCaption(entries_->caption(scratchFile_));
    contentsChanged_ = false;
    // Kept for the comparison on OK: a pad that ends with another file marks the analysis as
    // changed even when its contents were not edited.
    fileAtOpen_ = scratchFile_;
    QString problem;
    std::optional<ScratchObject> read = readScratchFile(loadedFile_, &problem);
    // A picture that does not decode is treated like an unreadable file. setObject leaves the view
    // empty then and gives the reason for the message below, where the path is put in front of it.
    if (read && !read->isEmpty() && !OLE1->setObject(*read, &problem))
        read.reset();
    if (!read && !problem.isEmpty()) {
        // The file stays as it is; the pad opens empty and says why.
        MsgBox(problem.startsWith(QLatin1String("The scratch pad file"))
                   ? problem
                   : QStringLiteral("The scratch pad file\r\n") + loadedFile_ +
                         QStringLiteral("\r\n") + problem,
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Scratchpad"));
    }
    OLE1->setVisible(!OLE1->isEmpty());
}

void UserScratchpad::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come again, for instance when the window is restored after being minimized. Only
    // the first may set zoom, size and position, or the user's own choices would be lost.
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

void UserScratchpad::activate() {
    // The factor goes back to a percent to find its menu level, 1.0 giving 100. This also checks
    // the menu entry and sizes the view, which AutosizeWindow measures next.
    if (!OLE1->isEmpty())
        mnu_Zoom_Click(scratchZoomLevelOf(qRound(zoomFactor_ * 100)));
    AutosizeWindow();
    mnu_Options_Click(1);
    if (!isMaximized())
        centreOnScreen();
}

void UserScratchpad::closeWindow() {
    // Set before events are processed: a close, Escape or OK handled in that call then finds
    // closing_ and does not start a second exit.
    closing_ = true;
    ui().processEvents();
    NavigatorComeBack(p_.navigatorOpen);
    // The base class's done is called directly, as reject is overridden to mean Cancel. The result
    // is Rejected after OK too, so it does not tell a caller which way the pad was closed.
    QDialog::done(QDialog::Rejected);
}

void UserScratchpad::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The close box is Cancel.
    event->ignore();
    mnu_Exit_Click(1);
}

void UserScratchpad::reject() {
    // QDialog comes here for the Escape key. It is sent through the Cancel command so that
    // closeWindow does its work there as well.
    if (!closing_)
        mnu_Exit_Click(1);
}

// Asks about unsaved changes and answers through cancelRequested_, which callers clear before the
// call and test after it. Without changes it asks nothing, and the caller goes on.
void UserScratchpad::CheckChanges() {
    if (!contentsChanged_)
        return;
    const QString file = scratchFile_.trimmed();
    QString text;
    // The file is named only when Save would write to it. For an untitled pad, an empty name or a
    // file in Temp, Save asks for a place first, so the question speaks of a file in general.
    if (file != kUntitled && !file.isEmpty() && !isRestrictedScratchFolder(p_.homeFolder, file))
        text = QStringLiteral(
                   "The scratchpad contents have changed.  Do you want to save changes to ") +
               GetFileName(scratchFile_) + QStringLiteral("?\r\n\r\n") +
               QStringLiteral("You need to do this if you want the changes to be saved ") +
               QStringLiteral("with the current analysis file.");
    else
        text = QStringLiteral(
                   "The scratchpad contents have changed.  Do you want to save changes to "
                   "file?\r\n\r\n") +
               QStringLiteral("You need to do this if you want these contents to be saved ") +
               QStringLiteral("with the current analysis file.");
    const MsgAnswer a =
        MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save File"));
    if (a == MsgAnswer::Yes) {
        mnu_Save_Click();
        // A save that did not happen (its dialog cancelled, the write
        // failed) does not let the contents go.
        if (contentsChanged_)
            cancelRequested_ = true;
    } else if (a == MsgAnswer::Cancel) {
        cancelRequested_ = true;
    } else {
        saveDeclined_ = true;
    }
}

// Index 0 is OK, any other is Cancel. Cancel writes neither the temporary file nor the zoom, but a
// path already recorded by Save As stays with the place.
void UserScratchpad::mnu_Exit_Click(int index) {
    if (closing_)
        return;
    if (index != 0) {
        closeWindow();
        return;
    }
    cancelRequested_ = false;
    CheckChanges();
    if (cancelRequested_) {
        cancelRequested_ = false;
        return;
    }
    // The object goes into the place's temporary file, an empty pad as a file
    // of no bytes; when that cannot be written the window stays open.
    const QString temporary = entries_->temporaryFile();
    // The Temp folder may not exist yet, and the write below needs it.
    QDir().mkpath(GetFolder(temporary));
    FileFailure failure;
    // Written before the user file, the zoom and the changed mark are touched, so a failed write
    // returns with those as they were and the contents still in the window.
    if (!saveFileAtomically(temporary, scratchFileBytes(object()), &failure)) {
        MsgBox(QStringLiteral("The scratch pad could not be kept in\r\n") + temporary +
                   QStringLiteral("\r\n\r\n") + failure.description,
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Scratchpad"));
        return;
    }
    // The mark is only ever raised here, never cleared, since other parts of the analysis may have
    // set it. contentsChanged_ is false after a successful save and still true when the user
    // answered No.
    if (!p_.analysisChanged)
        p_.analysisChanged = contentsChanged_;
    if (scratchFile_ != fileAtOpen_)
        p_.analysisChanged = true;
    entries_->userFile() = scratchFile_;
    // Rounded because the factor times 100 can fall just short of the whole percent, and a plain
    // conversion to int would then store one less.
    entries_->setZoom(qRound(zoomFactor_ * 100));
    closeWindow();
}

// ---- file commands ----

void UserScratchpad::mnu_NewFile_Click() {
    cancelRequested_ = false;
    CheckChanges();
    if (cancelRequested_) {
        cancelRequested_ = false;
        return;
    }
    // The contents can still count as changed here only after a No. They are about to be dropped,
    // so the empty pad must not ask about them again.
    if (saveDeclined_)
        contentsChanged_ = false;
    OLE1->clear();
    OLE1->hide();
    scratchFile_ = kUntitled;
    setCaption(captionPrefix_ + kUntitled);
    // The window is restored before it is resized and centred, because centreOnScreen does nothing
    // while the window is maximized.
    showNormal();
    resize(initialSize_);
    centreOnScreen();
}

void UserScratchpad::mnu_OpenFile_Click() {
    // An on-top pad could cover the dialogs that follow, so it is lowered first. Each way out of
    // this method calls applyTopmost to bring back the user's choice.
    setTopmostNow(false);
    cancelRequested_ = false;
    CheckChanges();
    if (cancelRequested_) {
        cancelRequested_ = false;
        applyTopmost();
        return;
    }
    // The dialog works on a copy of the name. scratchFile_ changes only after the chosen file has
    // been read, so a failure leaves both pad and name alone.
    QString path = scratchFile_;
    // The open dialog refuses no folder.
    const QString noHome;
    if (OpenAuxiliaryFile(AuxiliaryFolders{p_.analysisFolder, noHome}, path,
                          QStringLiteral("usr")) != FileOutcome::Done) {
        applyTopmost();
        return;
    }
    QString problem;
    std::optional<ScratchObject> read = readScratchFile(path, &problem);
    if (read && !read->isEmpty()) {
        // A spare view tries the object before the pad is touched; only setObject finds out
        // whether a picture decodes. An empty file is not tried and opens as an empty pad.
        ScratchpadView probe;
        if (!probe.setObject(*read, &problem)) {
            problem = QStringLiteral("The scratch pad file\r\n") + path + QStringLiteral("\r\n") +
                      QStringLiteral(
                          "holds a picture that cannot be read.\r\n\r\n"
                          "The scratch pad is left as it was.");
            read.reset();
        }
    }
    if (!read) {
        MsgBox(problem.isEmpty()
                   ? QStringLiteral("The file ") + path + QStringLiteral(" cannot be read.")
                   : problem,
               MsgButtons::OK, MsgIcon::Exclamation, kProgramTitle);
        applyTopmost();
        return;
    }
    scratchFile_ = path;
    OLE1->setObject(*read);
    OLE1->setVisible(!OLE1->isEmpty());
    setCaption(entries_->caption(scratchFile_));
    applyTopmost();
    // setObject has put the view back to 1.0. This brings zoomFactor_, the menu check and the
    // scroll bars into line, and must come before the window is fitted to the view. With an empty
    // file neither call does anything.
    mnu_Zoom_Click(kScratchZoom100);
    AutosizeWindow();
}

void UserScratchpad::mnu_Save_Click() {
    // mnu_SaveAs_Click calls back here once it has a path, so the two methods take turns until the
    // name no longer needs to be asked for.
    if (scratchFileNeedsName(p_.homeFolder, scratchFile_)) {
        mnu_SaveAs_Click();
        return;
    }
    if (OLE1->isEmpty()) {
        MsgBox(QStringLiteral("Nothing to save."));
        return;
    }
    // The mark falls only when the write succeeded. CheckChanges reads it after a Yes to learn
    // whether the save took place.
    if (WriteAuxiliaryFile(scratchFile_, scratchFileBytes(object())))
        contentsChanged_ = false;
}

void UserScratchpad::mnu_SaveAs_Click() {
    setTopmostNow(false);
    QString path = scratchFile_;
    if (isRestrictedScratchFolder(p_.homeFolder, scratchFile_)) {
        MsgBox(
            QStringLiteral("Scratchpad files saved to 'Temp' folders are deleted upon opening ") +
                QStringLiteral("new analysis files or exiting Velmoran.") +
                QStringLiteral("\r\nPlease save to a different folder."),
            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Restricted Folder"));
        // Cleared so that the dialog is not handed the restricted file as its starting name.
        path.clear();
    }
    if (SaveAuxiliaryFileAs(AuxiliaryFolders{p_.analysisFolder, p_.homeFolder}, path,
                            QStringLiteral("usr")) != FileOutcome::Done) {
        applyTopmost();
        return;
    }
    path = path.trimmed();
    if (!path.isEmpty()) {
        // Set before the save, which writes to scratchFile_. If the write fails the new name
        // stays, and so does the changed mark.
        scratchFile_ = path;
        mnu_Save_Click();
    }
    setCaption(entries_->caption(scratchFile_));
    // The path is the place's at once, also when the window is cancelled.
    entries_->userFile() = scratchFile_;
    applyTopmost();
}

// ---- object commands ----

const ScratchObject& UserScratchpad::object() const {
    // A reference into the view, not a copy: it shows whatever the next setObject or clear puts
    // there. Code that wants an altered object copies it first, as takeBackOpenedCopy does.
    return OLE1->object();
}

// Insert and the paste commands come through here. When the object is a picture that does not
// decode, the pad keeps its former object and is not marked as changed.
bool UserScratchpad::placeObject(const ScratchObject& object, QString* problem) {
    if (!OLE1->setObject(object, problem))
        return false;
    objectPlaced();
    return true;
}

void UserScratchpad::objectPlaced() {
    OLE1->setVisible(!OLE1->isEmpty());
    contentsChanged_ = true;
    // The zoom goes first because it sets the view's size, from which AutosizeWindow works out the
    // window's.
    mnu_Zoom_Click(kScratchZoom100);
    AutosizeWindow();
}

void UserScratchpad::mnu_Insert_Click() {
    setTopmostNow(false);
    FileDialogRequest request;
    request.title = QStringLiteral("Insert Object");
    request.filter = QStringLiteral(
        "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|All Files "
        "(*.*)|*.*");
    request.folder = p_.analysisFolder;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        if (!OLE1->isEmpty())
            mnu_Zoom_Click(kScratchZoom100);
        return;
    }
    QString problem;
    std::optional<ScratchObject> made = objectOfFile(chosen->trimmed(), &problem);
    // Either step can fail and leaves its reason in problem, so one message serves for both.
    if (!made || !placeObject(*made, &problem)) {
        MsgBox(problem, MsgButtons::OK, MsgIcon::Exclamation, kProgramTitle);
        return;
    }
}

void UserScratchpad::mnu_Edit_Click() {
    const bool can = clipboardCanPaste();
    mnu_PasteObject->setEnabled(can);
    mnu_PasteSpecial->setEnabled(can);
}

bool UserScratchpad::clipboardCanPaste() const {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // The pad's own format is asked for by name; all other forms are left to
    // ClipboardContentFormat.
    if (m && m->hasFormat(kObjectMime))
        return true;
    return ClipboardContentFormat().has_value();
}

// A program often offers one copy in several forms, so the order decides: the pad's own object, a
// picture, a local file, RTF, HTML, then plain text. A form that turns out unusable falls through
// to the next. With plainText set, only the last is tried.
std::optional<ScratchObject> UserScratchpad::clipboardObject(bool plainText) const {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    if (!m)
        return std::nullopt;
    if (!plainText && m->hasFormat(kObjectMime)) {
        if (std::optional<ScratchObject> o = scratchObjectOf(m->data(kObjectMime));
            o && !o->isEmpty())
            return o;
    }
    if (!plainText && m->hasImage()) {
        const QImage image = qvariant_cast<QImage>(m->imageData());
        if (!image.isNull())
            return pictureOf(image);
    }
    if (!plainText && m->hasUrls()) {
        for (const QUrl& url : m->urls()) {
            // Web addresses and folders are passed over. The first file that can be turned into an
            // object is taken; reasons for earlier failures are dropped, as a later form may still
            // serve.
            if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
                continue;
            QString problem;
            if (std::optional<ScratchObject> o = objectOfFile(url.toLocalFile(), &problem))
                return o;
        }
    }
    if (!plainText) {
        for (const QString& rtfType :
             {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
            if (m->hasFormat(rtfType)) {
                const QString rtf = QString::fromLatin1(m->data(rtfType));
                if (isRtfText(rtf))
                    return noteOfText(rtf, false);
            }
        }
        if (m->hasHtml())
            return noteOfText(m->html(), true);
    }
    if (m->hasText()) {
        // Text that is RTF source is reduced to its words when plain text is wanted. Otherwise it
        // goes on unchanged, so that noteOfText can recognise it and keep its formatting.
        const QString text = m->text();
        return noteOfText(plainText ? rtfToPlainText(text) : text, false);
    }
    return std::nullopt;
}

void UserScratchpad::mnu_CopyObject_Click() {
    if (OLE1->isEmpty())
        return;
    auto* data = new QMimeData;
    // The own form lets another pad take over the object. The forms added below are for other
    // programs: the image, the note as RTF and as words, or just an attached file's name.
    data->setData(kObjectMime, scratchFileBytes(object()));
    switch (object().kind) {
        case ScratchObject::Kind::Picture:
            data->setImageData(OLE1->picture());
            break;
        case ScratchObject::Kind::Note:
            data->setData(QStringLiteral("text/rtf"), object().data);
            data->setText(rtfToPlainText(QString::fromUtf8(object().data)));
            break;
        default:
            data->setText(object().name);
            break;
    }
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void UserScratchpad::mnu_CutObject_Click() {
    // The copy must come first, as deleting clears the object it is made from. On an empty pad
    // both calls return at once, and the clipboard keeps what it had.
    mnu_CopyObject_Click();
    mnu_Delete_Click();
}

void UserScratchpad::mnu_PasteObject_Click() {
    if (!clipboardCanPaste())
        return;
    const std::optional<ScratchObject> pasted = clipboardObject(false);
    QString problem;
    // There can be nothing to paste although the test above passed: clipboardCanPaste only sees
    // that the pad's own format is offered, while its bytes may not yield an object.
    if (!pasted || !placeObject(*pasted, &problem)) {
        MsgBox(QStringLiteral("Error pasting object.\r\nError Number:  0 ") +
                   (problem.isEmpty() ? QStringLiteral("The clipboard holds nothing to paste.")
                                      : problem),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Scratchpad Operation Failed"));
    }
}

void UserScratchpad::mnu_PasteSpecial_Click() {
    if (!clipboardCanPaste())
        return;
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // These captions are also the keys compared after the choice, so a caption changed here must
    // be changed there as well.
    QStringList kinds;
    if (m->hasFormat(kObjectMime))
        kinds << QStringLiteral("Scratchpad Object");
    if (m->hasImage())
        kinds << QStringLiteral("Picture");
    if (m->hasUrls())
        kinds << QStringLiteral("File");
    if (m->hasHtml() || m->hasFormat(QStringLiteral("text/rtf")))
        kinds << QStringLiteral("Formatted Text");
    if (m->hasText())
        kinds << QStringLiteral("Unformatted Text");
    setTopmostNow(false);
    const std::optional<QString> kind = choosePasteSpecialForm(this, kinds);
    if (kind) {
        std::optional<ScratchObject> made;
        if (*kind == QLatin1String("Unformatted Text")) {
            made = clipboardObject(true);
        } else if (*kind == QLatin1String("Formatted Text")) {
            made = m->hasFormat(QStringLiteral("text/rtf"))
                       ? noteOfText(QString::fromLatin1(m->data(QStringLiteral("text/rtf"))), false)
                       : noteOfText(m->html(), true);
        } else if (*kind == QLatin1String("Picture")) {
            const QImage image = qvariant_cast<QImage>(m->imageData());
            if (!image.isNull())
                made = pictureOf(image);
        } else {
            made = clipboardObject(false);
        }
        if (!made || !placeObject(*made))
            MsgBox(QStringLiteral("Object not created."));
    }
    applyTopmost();
}

void UserScratchpad::mnu_Delete_Click() {
    if (OLE1->isEmpty())
        return;
    // The object goes but scratchFile_ stays. After OK the place's temporary file is empty, and
    // since loadContext prefers an existing temporary file, the pad opens empty next time even if
    // the user's file still has contents.
    OLE1->clear();
    OLE1->hide();
    // The pad no longer holds what it held: the save prompt asks.
    contentsChanged_ = true;
}

void UserScratchpad::mnu_Edit_Open_Click() {
    setTopmostNow(false);
    openedInApplication_ = true;
    if (OLE1->isEmpty()) {
        MsgBox(QStringLiteral("No application is running."), MsgButtons::OK, MsgIcon::Information,
               kIllegal);
        return;
    }
    // Tested before the copy is made, so that nothing is written to Temp for an attachment that
    // will not be opened.
    if (isExecutableAttachment(object())) {
        MsgBox(QStringLiteral("The attached file ") + object().name +
                   QStringLiteral(" is a program or a launcher.  The scratch pad does not start "
                                  "programs."),
               MsgButtons::OK, MsgIcon::Information, kIllegal);
        return;
    }
    // The desktop gets a copy of ours in Temp, never a file of the user's.
    const QString temp = p_.homeFolder + QStringLiteral("/Temp");
    QDir().mkpath(temp);
    QString copy;
    // The empty name makes the body run at least once. A note gets tempScratchOpen1_note.rtf, or
    // number 2 if that file exists, and so on, so no earlier copy is overwritten.
    for (int k = 1; copy.isEmpty() || QFileInfo::exists(copy); ++k)
        copy = temp + QStringLiteral("/tempScratchOpen") + QString::number(k) + QLatin1Char('_') +
               copyNameOf(object());
    FileFailure failure;
    if (!saveFileAtomically(copy, object().data, &failure)) {
        MsgBox(QStringLiteral("This action has resulted in the following error:\r\n\r\n") +
                   failure.description,
               MsgButtons::OK, MsgIcon::Information, kIllegal);
        return;
    }
    // The owner may read and write the copy, but no one gets the right to execute it. Done before
    // the desktop is given the file.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    p_.openedCopies << copy;
    openedCopy_ = copy;
    // Taken before the application starts, so that its first save shows as a different time in
    // takeBackOpenedCopy.
    openedCopyTime_ = QFileInfo(copy).lastModified();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(copy)))
        MsgBox(QStringLiteral("This action has resulted in the following error:\r\n\r\n") +
                   QStringLiteral("No application is set up to open ") + copyNameOf(object()) +
                   QLatin1Char('.'),
               MsgButtons::OK, MsgIcon::Information, kIllegal);
}

void UserScratchpad::mnu_Print_Click() {
    if (OLE1->isEmpty()) {
        MsgBox(QStringLiteral("Nothing to print."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Print Failed"));
        return;
    }
    ReportDocument doc;
    doc.StartDoc();
    // Pictures and notes print their contents. An attached file can have any format, so only its
    // name and its number of bytes are printed.
    switch (object().kind) {
        case ScratchObject::Kind::Picture:
            doc.Picture(OLE1->picture());
            break;
        case ScratchObject::Kind::Note:
            doc.Text(QString::fromUtf8(object().data));
            break;
        default:
            doc.Text(object().name + QLatin1Char('\n') + QString::number(object().data.size()) +
                     QStringLiteral(" bytes\n"));
            break;
    }
    doc.EndDoc();
    printReport(doc, this, windowTitle());
}

void UserScratchpad::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The user's return to the pad is the moment to look for changes saved by the other
    // application; the copy is not watched in between.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        takeBackOpenedCopy();
}

void UserScratchpad::takeBackOpenedCopy() {
    if (openedCopy_.isEmpty() || OLE1->isEmpty())
        return;
    const QFileInfo info(openedCopy_);
    // The copy may be gone, untouched since the last look, or grown beyond what a pad keeps. In
    // each case the object shown stays, and no bytes are read.
    if (!info.isFile() || info.lastModified() == openedCopyTime_ ||
        info.size() > kScratchObjectLimit)
        return;
    // Recorded before the bytes are read and tried, so a version that fails is not tried again at
    // every activation. The next save has a new time and gets its turn.
    openedCopyTime_ = info.lastModified();
    QByteArray bytes;
    if (!readWholeFile(openedCopy_, bytes) || bytes == object().data)
        return;
    // Copied because object() refers to the view's own object; only the bytes are replaced, while
    // kind and name are carried over.
    ScratchObject changed = object();
    changed.data = bytes;
    // A picture saved in a state that no longer decodes keeps the one shown.
    if (OLE1->setObject(changed)) {
        contentsChanged_ = true;
        OLE1->setVisible(true);
        // setObject has reset the view to 1.0, and the menu check and zoomFactor_ must say the
        // same.
        mnu_Zoom_Click(kScratchZoom100);
    }
}

void UserScratchpad::mnu_Help_Click() {
    ShowHelpTopic(kHelpTopic);
}

// ---- views ----

int UserScratchpad::checkedZoom() const {
    // Gives -1 when no level is checked, as on a pad that opened empty and has had no object
    // since.
    for (int i = 0; i < int(mnu_Zoom.size()); ++i) {
        if (mnu_Zoom[i]->isChecked())
            return i;
    }
    return -1;
}

void UserScratchpad::mnu_Zoom_Click(int index) {
    // An index outside the menu is ignored, so callers may pass on a computed level without
    // testing it.
    if (index < 0 || index >= int(mnu_Zoom.size()))
        return;
    // An empty pad keeps its factor and checks, so OK still stores the zoom it came with.
    if (OLE1->isEmpty())
        return;
    for (int i = 0; i < int(mnu_Zoom.size()); ++i)
        mnu_Zoom[i]->setChecked(i == index);
    zoomFactor_ = kScratchZoomPercents[index] / 100.0;
    OLE1->setZoom(zoomFactor_);
    area_->horizontalScrollBar()->setValue(0);
    area_->verticalScrollBar()->setValue(0);
}

void UserScratchpad::mnu_View_Action_Click(int index) {
    if (OLE1->isEmpty())
        return;
    // The index is the entry's position in the View menu, where separators take 2 and 4 and the
    // Zoom submenu 3; those numbers do nothing here.
    if (index == 0)
        AutosizeImage();
    else if (index == 1)
        AutosizeWindow();
    else if (index == 5)
        mnu_Zoom_Click(kScratchZoom100);
}

QSize UserScratchpad::chromeSize() const {
    const int frame = 2 * area_->frameWidth();
    // Size hints are used in place of actual heights, so the result does not depend on the bars
    // having been laid out yet.
    return {frame, menuBar_->sizeHint().height() + tb->sizeHint().height() + frame};
}

void UserScratchpad::AutosizeWindow() {
    if (OLE1->isEmpty())
        return;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
    // The title bar and borders lie outside the size that resize sets, so they are taken off the
    // screen's free area below.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize chrome = chromeSize();
    // With a frame of 1, a menu bar of 22 and a toolbar of 30, the chrome is 2 by 54, and a view
    // of 400 by 300 asks for 402 by 354.
    const QSize wanted(OLE1->width() + chrome.width(), OLE1->height() + chrome.height());
    const QSize room = available.size() - frame;
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // Too large for the screen: the whole screen, scrolled where it does not fit.
        if (isVisible())
            showMaximized();
        else
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (isMaximized())
        showNormal();
    const int minimumWidth = std::max(tb->sizeHint().width(), menuBar_->sizeHint().width());
    // A small picture does not make the window narrower than its bars, or some of the buttons
    // would be cut off.
    resize(std::max(wanted.width(), minimumWidth), wanted.height());
    centreOnScreen();
}

void UserScratchpad::AutosizeImage() {
    const int w0 = OLE1->width();
    const int h0 = OLE1->height();
    if (w0 <= 0 || h0 <= 0)
        return;
    const double r = double(h0) / w0;
    const QSize client = area_->viewport()->size();
    int w = client.width();
    int h = qRound(w * r);
    // The width is filled first, and the height takes over if that is too tall. A view of 800 by
    // 600 in a viewport of 500 by 300 gives 500 by 375, which exceeds 300, so it becomes 400 by
    // 300.
    if (client.height() <= h) {
        h = client.height();
        w = qRound(h / r);
    }
    for (QAction* a : mnu_Zoom)
        a->setChecked(false);
    mnu_Zoom_Click(scratchZoomLevelFitting(double(w) / w0));
    AutosizeWindow();
}

void UserScratchpad::mnu_Options_Click(int index) {
    // The two entries act as a pair: exactly one is checked after each call. applyTopmost later
    // reads the first of them as the user's choice.
    mnu_Options[0]->setChecked(index == 0);
    mnu_Options[1]->setChecked(index != 0);
    setTopmostNow(index == 0);
}

void UserScratchpad::applyTopmost() {
    // Brings back the checked choice after a command has lowered the window for a dialog;
    // setTopmostNow leaves the checks alone for this purpose.
    setTopmostNow(mnu_Options[0]->isChecked());
}

void UserScratchpad::setTopmostNow(bool topmost) {
    // On the native window alone: changing the widget's flags would hide the
    // window, and a modal one would end there.
    if (QWindow* w = windowHandle())
        w->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

void UserScratchpad::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void UserScratchpad::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s || isMaximized())
        return;
    // The frame is centred, title bar included, and move also places the frame's corner. A frame
    // of 600 by 400 on a free area of 1920 by 1040 that starts at 0, 0 goes to 660, 320.
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}
