/*
 * Runs the modal notes window: a context's stored rich text is loaded into a text box, edited
 * there, and handed back by OK. Construction goes controls, menus, load, since each step uses what
 * the one before created. OK, Cancel, Escape and the window's close button end in closeEditor once
 * nothing holds the window open. NotesEditorBusy holds back the format refresh during loading and
 * closing. Changes of the notes and changes of a separate notes file are tracked apart, so closing
 * may ask about either.
 */
#include "tools/NotesEditorWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "tools/FindReplace.h"
#include "tools/NotesReturn.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextFormatCommands.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/MenuTree.h"
#include "ui/OpenWindowOf.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/RunCommands.h"

namespace {

// The editor now open, or null. The constructor sets it, and closeEditor or the destructor clears
// it, each only while it still points to itself, so that an older window cannot wipe out a newer
// one's entry.
constexpr auto& openEditor = OpenWindowOf<form_Notes>;

}  // namespace

form_Notes* NotesEditorWindow() {
    return openEditor().data();
}

form_Notes::form_Notes(const NotesEditorParts& parts, const Services& services, QWidget* owner)
    : QDialog(owner), p_(parts), services_(services), owner_(owner) {
    // partsOf leaves this function empty because it has no services at hand. It must be filled
    // before buildControls, which hands p_.editing to the rich text editor.
    p_.editing.showFindReplace = [this](QObject* target, QWidget* findOwner) {
        services_.tools.showFindReplace(target, findOwner);
    };
    SetUpModalWindow(this, QStringLiteral("form_Notes"), QStringLiteral("Notes"));
    buildControls();
    buildMenus();
    setHelpPage(this, editor_->profile().helpTopic, QStringLiteral("Notes"));
    openEditor() = this;
    load();
}

form_Notes::~form_Notes() {
    if (openEditor() == this)
        openEditor() = nullptr;
}

// Collects from the session, the analysis and the settings what the window works on, before any
// window exists. The opener can thus look at context.known and context.store first and open
// nothing when either is missing.
NotesEditorParts form_Notes::partsOf(const StateGroups& groups, const QString& contextKey,
                                     const NotesPlace& place) {
    Session& s = groups.session;
    return {.contextKey = contextKey,
            .context = notesContextFor(contextKey, groups.analysis, s, place),
            .analysisChanged = s.AnalysisChanged,
            .formControlCommand = s.FormControlCommand,
            // The find dialog opens through the host.
            .editing =
                RichTextEditorParts{.findSelectedText = s.FindSelectedText, .showFindReplace = {}},
            .formatting = RichTextFormatCommands::partsOf(s, groups.settings),
            .printText = s.PrintText,
            .currentReportName = s.CurrentReportName,
            .reportKind = s.ReportKind,
            .page = richTextPageOf(groups.settings)};
}

bool form_Notes::NotesChanged() const {
    return editor_->changed();
}

bool form_Notes::NotesFileChanged() const {
    return editor_->fileChanged();
}

void form_Notes::buildControls() {
    QVBoxLayout* layout = ColumnLayout(this, QMargins(), 0);

    // Creates the two toolbars and the two combos together; their buttons come later, when load
    // calls SetUpNotesToolbar, because those need format_.
    RichTextEditor::createToolbars(this, tb, tb_Files, cbo_FontName, cbo_FontSize);
    cbo_FontName->setMinimumContentsLength(22);

    txt_Notes = new RichTextBox(this);
    txt_Notes->setObjectName(QStringLiteral("txt_Notes"));
    // Typed text shows at the size a stored text without sizes has, so that
    // it reads back as it was typed.
    QFont typed = txt_Notes->font();
    typed.setPointSizeF(RtfCharFormat{}.size);
    txt_Notes->document()->setDefaultFont(typed);
    sb_Status = new QStatusBar(this);
    sb_Status->setObjectName(QStringLiteral("sb_Status"));
    sb_Status->setSizeGripEnabled(false);

    layout->addWidget(tb);
    layout->addWidget(tb_Files);
    // Stretch 1 gives the text all the height that the bars leave over.
    layout->addWidget(txt_Notes, 1);
    layout->addWidget(sb_Status);

    // Must exist before buildMenus, which takes a menu caption from its profile and passes it on
    // to the format commands.
    editor_ = new RichTextEditor(p_.editing, notesEditorProfile(), txt_Notes, this);
    // A name chosen from the list applies to the selection kept at the last refresh.
    connect(cbo_FontName, &QComboBox::textActivated, this, [this](const QString& name) {
        // A typed name that matches no entry gives -1 and is ignored. The match ignores case and
        // the entry's own text is applied, so typing "arial" applies "Arial" if the list has it.
        const int index = cbo_FontName->findText(name, Qt::MatchFixedString);
        if (RefreshingToolbar || NotesEditorBusy || index < 0)
            return;
        // Remembered for fontNameLeft, which returns to this entry when a name is typed but not
        // taken. Clearing FontNameTyped keeps that from running after a proper choice.
        FontNameIndex = index;
        FontNameTyped = false;
        editor_->applyFontName(cbo_FontName->itemText(index));
        UpdateFormatToolbar();
    });
    connect(cbo_FontSize, &QComboBox::textActivated, this,
            [this](const QString& size) { applyFontSize(size); });
    // An editable combo's line edit is a widget of its own with its own events, so both are
    // filtered; otherwise pointer and focus events over the entry field would be missed.
    cbo_FontName->lineEdit()->installEventFilter(this);
    cbo_FontName->installEventFilter(this);
    cbo_FontSize->installEventFilter(this);
    cbo_FontSize->lineEdit()->installEventFilter(this);
    txt_Notes->viewport()->installEventFilter(this);
    txt_Notes->installEventFilter(this);
    txt_Notes->viewport()->setMouseTracking(true);
    // Both signals are needed: moving the caret without a selection changes the position but not
    // the selection. While NotesEditorBusy is up neither refreshes, so loading and closing do not
    // run the toolbar update at each step.
    connect(txt_Notes, &QTextEdit::selectionChanged, this, [this] {
        if (!NotesEditorBusy)
            UpdateFormatToolbar();
    });
    connect(txt_Notes, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!NotesEditorBusy)
            UpdateFormatToolbar();
    });
}

void form_Notes::buildMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // Makes one menu entry, a separator when the caption is "-", and gives it the control name and
    // the dialog as its parent.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a =
            caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        a->setObjectName(name);
        a->setParent(this);
        return a;
    };

    mnu_Exit[0] = bar->addAction(QStringLiteral("&OK"));
    mnu_Exit[1] = bar->addAction(QStringLiteral("&Cancel"));
    for (int i = 0; i < 2; ++i) {
        mnu_Exit[i]->setObjectName(QStringLiteral("mnu_Exit(%1)").arg(i));
        connect(mnu_Exit[i], &QAction::triggered, this, [this, i] { mnu_Exit_Click(i); });
    }

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_File"));
    // The place in this list is the index that mnu_File_Action_Click switches on. Separators count
    // too: "&Save Notes" is 3 because "-" holds 2, so an entry added in the middle shifts the
    // commands after it.
    const QStringList files = {
        "&New", "&Open...",       "-",     "&Save Notes", "Save Notes &As...",
        "-",    "Print &Preview", "&Print"};
    for (int i = 0; i < files.size(); ++i) {
        mnu_File_Action[i] = item(file, QStringLiteral("mnu_File_Action(%1)").arg(i), files[i]);
        if (files[i] != QLatin1String("-"))
            connect(mnu_File_Action[i], &QAction::triggered, this,
                    [this, i] { mnu_File_Action_Click(i); });
    }

    mnu_Edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu_Edit->setObjectName(QStringLiteral("mnu_Edit"));
    const QStringList undos = {"&Undo\tCtrl+Z", "&Redo", "-"};
    for (int i = 0; i < undos.size(); ++i) {
        mnu_Edit_Undo[i] = item(mnu_Edit, QStringLiteral("mnu_Edit_Undo(%1)").arg(i), undos[i]);
        // The separator and Redo are connected as well, but mnu_Edit_Undo_Click acts on index 0
        // only.
        connect(mnu_Edit_Undo[i], &QAction::triggered, this, [this, i] { mnu_Edit_Undo_Click(i); });
    }
    mnu_Edit_Undo[1]->setVisible(false);
    // The place in this list is the edit code passed to editAction. The toolbar and fileNew use
    // the same codes, such as 2 for Paste and 10 for Find, so they must change together.
    const QStringList actions = {"Cu&t\tCtrl+X",
                                 "&Copy\tCtrl+C",
                                 "&Paste\tCtrl+V",
                                 "&Delete\tDel",
                                 "-",
                                 "&Select All\tCtrl+A",
                                 "Clear &All",
                                 "Restore &Margin",
                                 "&Refresh",
                                 "-",
                                 "&Find",
                                 "&Insert Picture from File..."};
    for (int i = 0; i < actions.size(); ++i) {
        mnu_Edit_Action[i] =
            item(mnu_Edit, QStringLiteral("mnu_Edit_Action(%1)").arg(i), actions[i]);
        if (actions[i] != QLatin1String("-"))
            connect(mnu_Edit_Action[i], &QAction::triggered, this,
                    [this, i] { mnu_Edit_Action_Click(i); });
    }
    // Hidden but still in use: fileNew empties the notes through code 6. The entry also keeps its
    // place so that the later codes stay right.
    mnu_Edit_Action[6]->setVisible(false);
    mnu_Edit_Action[7]->setVisible(false);
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });

    QMenu* format = bar->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnu_Format"));
    const QStringList fonts = {"&Font", "Font &Color", "&Bold\tCtrl+B", "&Italic\tCtrl+I",
                               "&Underline\tCtrl+U"};
    for (int i = 0; i < fonts.size(); ++i) {
        mnu_Font[i] = item(format, QStringLiteral("mnu_Font(%1)").arg(i), fonts[i]);
        connect(mnu_Font[i], &QAction::triggered, this, [this, i] { mnu_Font_Click(i); });
    }
    mnu_Font[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnu_Font[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    mnu_Font[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    mnu_Font[2]->setCheckable(true);
    mnu_Font[3]->setCheckable(true);
    mnu_Font[4]->setCheckable(true);
    item(format, QStringLiteral("mnu_FormatSep1"), QStringLiteral("-"));
    mnu_Format_Paragraph =
        item(format, QStringLiteral("mnu_Format_Paragraph"), QStringLiteral("&Paragraph"));
    // The caption comes from the editor's profile; the key after the tab is only shown, and
    // setShortcut below makes it work.
    mnu_Format_Plain = item(format, QStringLiteral("mnu_Format_Plain"),
                            editor_->profile().plainTextMenuText + QStringLiteral("\tCtrl+T"));
    // In the design but without a command: never shown.
    item(format, QStringLiteral("mnu_Format_Bullets"), QStringLiteral("&Bullet Style"))
        ->setVisible(false);
    item(format, QStringLiteral("mnu_FormatSep2"), QStringLiteral("-"));
    mnu_Format_Tabs = item(format, QStringLiteral("mnu_Format_Tabs"), QStringLiteral("&Tabs"));
    item(format, QStringLiteral("mnu_FormatSep3"), QStringLiteral("-"));
    mnu_Format_Picture =
        item(format, QStringLiteral("mnu_Format_Picture"), QStringLiteral("Picture &Size"));
    mnu_Format_Plain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(mnu_Format_Paragraph, &QAction::triggered, this,
            [this] { mnu_Format_Paragraph_Click(); });
    connect(mnu_Format_Plain, &QAction::triggered, this, [this] { mnu_Format_Plain_Click(); });
    connect(mnu_Format_Tabs, &QAction::triggered, this, [this] { mnu_Format_Tabs_Click(); });
    connect(mnu_Format_Picture, &QAction::triggered, this, [this] { mnu_Format_Picture_Click(); });
    connect(format, &QMenu::aboutToShow, this, [this] { mnu_Format_Click(); });

    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("mnu_Run"));
    MenuTree<form_Notes>::add(
        *this, run,
        MenuTree<form_Notes>::runEntries("mnu_Run_Action", &form_Notes::mnu_Run_Action_Click));
    // Counts on runEntries making items 0 to 4, since each one found is used at once.
    for (int i = 0; i < 5; ++i) {
        mnu_Run_Action[i] = findMenuItem(run, QStringLiteral("mnu_Run_Action"), i);
        mnu_Run_Action[i]->setParent(this);
    }
    mnu_Help = bar->addAction(QStringLiteral("&Help"));
    mnu_Help->setObjectName(QStringLiteral("mnu_Help"));
    connect(mnu_Help, &QAction::triggered, this, [this] { mnu_Help_Click(); });

    // Comes last because it takes the actions and combos made above. UpdateFormatToolbar returns
    // at once while format_ is still null, so signals that arrive earlier do no harm.
    format_ = std::make_unique<RichTextFormatCommands>(
        p_.formatting, *editor_, txt_Notes, this,
        RichTextFormatControls{{mnu_Font[0], mnu_Font[1], mnu_Font[2], mnu_Font[3], mnu_Font[4]},
                               mnu_Format_Picture,
                               mnu_Edit_Undo[0],
                               cbo_FontName,
                               cbo_FontSize,
                               [this] { UpdateFormatToolbar(); }});
}

void form_Notes::load() {
    EditorHourglass busy;
    // Both flags stay up until the text is in place, so that filling the combos and setting the
    // text do not set off refreshes or font changes.
    NotesEditorBusy = true;
    editor_->setBusy(true);
    editor_->fillFontCombos(cbo_FontName, cbo_FontSize);
    SetUpNotesToolbar();

    setWindowTitle(p_.context.caption);
    // The text as loaded is no step that Undo could take back.
    const QTextCharFormat typing = txt_Notes->currentCharFormat();
    txt_Notes->document()->setUndoRedoEnabled(false);
    if (p_.context.store)
        txt_Notes->setTextRTF(*p_.context.store);
    txt_Notes->document()->setUndoRedoEnabled(true);
    txt_Notes->moveCursor(QTextCursor::Start);
    // Called directly, because the signal handlers skip the refresh while NotesEditorBusy is up.
    UpdateFormatToolbar();

    // Pictures of 20 pixels let the formatting toolbar's 28 entries show in one row.
    tb->setIconSize(QSize(20, 20));
    tb_Files->setIconSize(QSize(20, 20));
    resize(sizeWithinScreen(this, QSize(760, 540)));
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Centres the window in the free area of its screen: with 1920 by 1040 free and a window
        // of 760 by 540, it stands 580 from the left and 250 from the top of that area.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    mnu_Edit_Undo[0]->setEnabled(false);
    NotesHadText = false;
    // Stops at the first paragraph that holds more than blanks. fileOpen uses the result to decide
    // whether a file read into the notes counts as a change.
    for (QTextBlock b = txt_Notes->document()->begin(); b.isValid() && !NotesHadText; b = b.next())
        NotesHadText = !b.text().trimmed().isEmpty();
    NotesEditorBusy = false;
    editor_->setBusy(false);
    // Comes after the text is set, so that loading leaves no change behind that Cancel would ask
    // about.
    editor_->clearChanged();
    // Writing megabytes of notes back out only to compare them would hold
    // the opening: the document tells whether it was edited at all, and
    // only OK after an edit needs the text as it was loaded.
    loadedNotes_ = {};
    // Above the limit only the stored text and the typing format are kept, with pending set, and
    // ok() works out the comparison text if it is needed.
    if (p_.context.store && txt_Notes->document()->characterCount() > kNotesWrittenLater) {
        loadedNotes_.stored = *p_.context.store;
        loadedNotes_.typing = typing;
        loadedNotes_.pending = true;
        LoadedNotesText.clear();
    } else {
        // The text is taken back from the box rather than from the store, because the box may
        // write the same notes in another form. Comparing with the stored string could then report
        // a change where nothing was edited.
        LoadedNotesText = txt_Notes->TextRTF();
    }
    // Must follow everything that touches the document: ok() closes without any comparison as long
    // as this flag is down.
    txt_Notes->document()->setModified(false);
    txt_Notes->setFocus();
}

void form_Notes::showStatus(const QString& text) {
    sb_Status->showMessage(text);
}

void form_Notes::mnu_Exit_Click(int index) {
    if (index == 0)
        ok();
    else if (index == 1)
        cancel();
}

// Raises the flags that hold back refreshes while a command closes the window. A path that leaves
// the window open has to lower both again, or the toolbar stops following the caret.
void form_Notes::startClosingCommand() {
    NotesEditorBusy = true;
    editor_->setBusy(true);
    CancelClose = false;
}

// Decides in three steps: an unedited document closes at once, an edited one whose rich text
// equals the loaded text closes too, and only a real difference is stored. The first two leave the
// store and analysisChanged alone.
void form_Notes::ok() {
    EditorHourglass busy;
    startClosingCommand();
    if (!txt_Notes->document()->isModified()) {
        closeEditor();
        return;
    }
    const QString rich = txt_Notes->TextRTF();
    if (loadedNotes_.pending) {
        // The same text set into a box like this one as it was at loading.
        RichTextBox scratch;
        // Font, default font and typing format must match those at loading; a difference in them
        // could show up in the written text and make unchanged notes look changed.
        scratch.setFont(txt_Notes->font());
        scratch.document()->setDefaultFont(txt_Notes->document()->defaultFont());
        scratch.setCurrentCharFormat(loadedNotes_.typing);
        scratch.setTextRTF(loadedNotes_.stored);
        LoadedNotesText = scratch.TextRTF();
        // The comparison text is now known, so pending goes down and a second OK in the same
        // window does not build it again.
        loadedNotes_ = {};
    }
    if (rich == LoadedNotesText) {
        closeEditor();
        return;
    }
    // Notes without text are stored as an empty string, not as the rich text of an empty document.
    QString value;
    if (!txt_Notes->toPlainText().isEmpty()) {
        showStatus(QStringLiteral("Converting objects - please wait"));
        value = rich;
    }
    if (p_.contextKey == kMainScreenNotesContext) {
        p_.formControlCommand = FormCommand::NotesEdited;
        // The main screen receives its notes through CmdFormControl_Click instead of a write to
        // the store here. With another owner, or none, the cast gives null and the receiver stays
        // empty.
        auto* main = dynamic_cast<MainScreenNotesOwner*>(owner_);
        ResultReceiver<NotesResult> receiver;
        if (main)
            receiver = [main](const NotesResult& r) { main->CmdFormControl_Click(r); };
        notesEditorClosed(p_.contextKey, p_.context, value, receiver);
    } else {
        if (p_.context.store)
            *p_.context.store = value;
        // A context may name a second place, which gets the same text so that the two stay equal.
        if (p_.context.alsoWritten)
            *p_.context.alsoWritten = value;
    }
    // The store holds the new text: an exit must ask about the analysis,
    // whatever the notes file question is answered.
    p_.analysisChanged = true;
    showStatus(QStringLiteral("Closing the form - please wait"));
    // Asked only after the notes were handed over, so answering Cancel keeps the window open but
    // does not take them back.
    if (!NotesFilePath.isEmpty() && editor_->fileChanged()) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Save changes to ") + NotesFileTitle + QStringLiteral("?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Notes to File"));
        if (a == MsgAnswer::Yes) {
            showStatus(QStringLiteral("Saving notes to file"));
            if (!saveFileAtomically(NotesFilePath, rich.toLatin1())) {
                MsgBox(QStringLiteral("The notes could not be written to \"%1\". The notes "
                                      "file is as it was.")
                           .arg(NotesFilePath),
                       MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Save Notes to File"));
            }
            editor_->clearChanged();
        } else if (a == MsgAnswer::No) {
            editor_->clearFileChanged();
        } else {
            ui().processEvents();
            showStatus(NotesFileTitle);
            // The window stays open, so the flags raised by startClosingCommand go down again and
            // the toolbar follows the caret as before.
            NotesEditorBusy = false;
            editor_->setBusy(false);
            // What stands in the store now is what OK compares with next.
            LoadedNotesText = rich;
            loadedNotes_ = {};
            // An OK without further edits now closes at once instead of storing the same text
            // again.
            txt_Notes->document()->setModified(false);
            return;
        }
    }
    showStatus(NotesFileTitle);
    closeEditor();
}

void form_Notes::cancel() {
    EditorHourglass busy;
    startClosingCommand();
    // Unchanged notes close without a question. Otherwise Keep goes on as OK, Stay returns to the
    // window, and the remaining answer falls through to closeEditor without storing anything.
    if (editor_->changed()) {
        const RetainAnswer a = AskRetainChanges(
            QStringLiteral("The notes have changed.  Do you want to retain changes?"),
            QStringLiteral("Notes Change"));
        if (a == RetainAnswer::Keep) {
            // OK may still leave the window open, when its question about the notes file is
            // cancelled; callers must look at closing_ and not assume that the editor has gone.
            ok();
            return;
        }
        if (a == RetainAnswer::Stay) {
            CancelClose = true;
            NotesEditorBusy = false;
            editor_->setBusy(false);
            return;
        }
    }
    closeEditor();
}

void form_Notes::closeEditor() {
    // Set first, so that a close event or Escape arriving during the steps below passes straight
    // through instead of asking again.
    closing_ = true;
    // The notes are already handed over or given up by now, and NotesEditorBusy is still up, so
    // emptying the box causes no refresh.
    txt_Notes->clear();
    if (FindReplaceDialog* find = FindReplaceWindow())
        find->close();
    // Forgotten here already, not just in the destructor, so that NotesEditorWindow() returns null
    // as soon as the editor has closed.
    if (openEditor() == this)
        openEditor() = nullptr;
    // Accepted is returned after Cancel too, so the result does not tell whether notes were
    // stored; openers look at their store instead.
    done(QDialog::Accepted);
}

void form_Notes::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Runs any question to its end before returning. Afterwards closing_ tells whether the editor
    // really closed; if not, ignoring the event keeps the window open.
    cancel();
    if (closing_)
        event->accept();
    else
        event->ignore();
}

void form_Notes::reject() {
    // Escape is the Cancel command.
    if (closing_)
        QDialog::reject();
    else
        cancel();
}

void form_Notes::mnu_Edit_Action_Click(int code) {
    editor_->editAction(code);
}

void form_Notes::mnu_Edit_Click() {
    // Passes the Paste and Undo items, so that their state is brought up to date each time the
    // Edit menu opens.
    editor_->updateEditMenu(mnu_Edit_Action[2], mnu_Edit_Undo[0]);
}

void form_Notes::mnu_Edit_Undo_Click(int index) {
    if (index != 0)
        return;
    editor_->undo();
    // The item goes grey after an undo, so the same click cannot simply be repeated.
    mnu_Edit_Undo[0]->setEnabled(false);
}

void form_Notes::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void form_Notes::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    ShowHelpTopic(editor_->profile().helpTopic, QStringLiteral("Notes"));
}
