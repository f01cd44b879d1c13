// The description screen itself: its controls, the notes list, loading and
// leaving, the commit of the text, Exit, Go To and the start-up screen.
#include "tools/AnalysisDescription.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/NotesText.h"
#include "model/NotesContexts.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "reports/ReportOptions.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "tools/AnalysisDescriptionNotesList.h"
#include "tools/FrontScreenMenus.h"
#include "tools/NotesEditor.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextFormatCommands.h"
#include "ui/DialogFrame.h"
#include "ui/ExitProgram.h"
#include "ui/MainWindowFrame.h"
#include "ui/MenuTree.h"
#include "ui/OpenWindowOf.h"
#include "ui/ScreenCommands.h"

namespace {

using Tree = MenuTree<form_Description>;
using Entry = Tree::Entry;
using D = form_Description;

const QString kTitle = QStringLiteral("Analysis Description");
// Together with kShowList this caption also holds the state of the list: notesListShown compares
// the menu item's text with it. The two texts must stay different, and code that rewords the item
// in any other way would make the list count as hidden.
const QString kHideList = QStringLiteral("Hide &Notes List");
const QString kShowList = QStringLiteral("Show Notes &List");

// The constructor sets this pointer, the destructor clears it and instance() hands it out, so
// other code can reach the open screen without owning it.
constexpr auto& current = OpenWindowOf<form_Description>;

// The blank test ignores surrounding spaces, but "(Untitled)" must match exactly. So "   " and
// "(Untitled)" both mean that there is no document, while "(untitled)" or "(Untitled) " would
// count as a file name.
bool noDocument(const QString& path) {
    return path.trimmed().isEmpty() || path == QLatin1String("(Untitled)");
}

// The list's colours: a pale panel, white under the pointer.
const QString kLinkStyle = QStringLiteral(
    "QPushButton { text-align: left; padding: 2px 8px; border: 1px solid #b8b8d0;"
    " background: #e8e8f4; }"
    "QPushButton:hover { background: #ffffff; }");
const QString kHideStyle = QStringLiteral(
    "QPushButton { padding: 1px 10px; border: 1px solid #9090b0; background: #d4d4ee; }"
    "QPushButton:hover { background: rgb(225, 225, 255); }");

}  // namespace

// The order of the three steps matters. buildMenus hands the text box, the editor and the font
// combos made by buildControls to format_, and uses the layout created there; load then fills and
// enables controls and menu items made by both.
form_Description::form_Description(const MainScreenInfo& info, const MainScreenGroups& groups,
                                   const WorksheetServices& services, QWidget* parent)
    : MainScreenPage(info, parent), GroupMembers(groups), services_(services) {
    current() = this;
    buildControls();
    buildMenus();
    load();
}

// Reading the text here still works because the child widgets are deleted by the QWidget
// destructor, which runs after this body.
form_Description::~form_Description() {
    // The unload: an edit counts as a change of the analysis. A screen left
    // without its commit (a switch by program) keeps the edit all the same.
    DescriptionScreenState& s = state();
    if (s.DescriptionEdited) {
        storeDescription();
        session_.AnalysisChanged = true;
    }
    // The state lives in the session and outlasts the screen. This copy lets the next load restore
    // the mark of an unsaved document, so leaving the screen and coming back does not lose the
    // question about saving it.
    s.KeptDescriptionFileChanged = s.DescriptionFileChanged;
    setReportInsertionReceiver({});
    // A newer instance may have registered itself before this one is destroyed; without the test
    // its entry would be wiped.
    if (current() == this)
        current() = nullptr;
}

form_Description* form_Description::instance() {
    // Null while no description screen exists, so callers have to test the result.
    return current().data();
}

// The flags belong to the session, not to the window. A new screen therefore starts with whatever
// the last one left, which is why load sets the ones it depends on explicitly.
DescriptionScreenState& form_Description::state() const {
    return session_.DescriptionScreen;
}

// ---------------------------------------------------------------- controls

void form_Description::buildControls() {
    QVBoxLayout* outer = ColumnLayout(this, QMargins(), 0);

    // Must come first: the two toolbars and both combos are used by the lines below, by the signal
    // connections and later by load.
    RichTextEditor::createToolbars(this, tb, tb_Files, cbo_FontName, cbo_FontSize);
    tb->setIconSize(QSize(18, 18));
    tb_Files->setIconSize(QSize(18, 18));
    outer->addWidget(tb);
    outer->addWidget(tb_Files);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    pic_Controls = new QFrame(this);
    pic_Controls->setObjectName(QStringLiteral("pic_Controls"));
    pic_Controls->setStyleSheet(QStringLiteral("#pic_Controls { background: #e8e8f4; }"));
    body->addWidget(pic_Controls);
    buildNotesList();

    pnl_Notes = new QFrame(this);
    pnl_Notes->setObjectName(QStringLiteral("pnl_Notes"));
    auto* notes = new QVBoxLayout(pnl_Notes);
    // The text stands 8 pixels in from the panel's sides, 4 below its header.
    notes->setContentsMargins(8, 0, 8, 4);
    notes->setSpacing(4);
    pnl_Header = new QLabel(kTitle, pnl_Notes);
    pnl_Header->setObjectName(QStringLiteral("pnl_Header"));
    pnl_Header->setFrameShape(QFrame::Panel);
    pnl_Header->setFrameShadow(QFrame::Raised);
    pnl_Header->setMargin(4);
    QFont hf = pnl_Header->font();
    hf.setBold(true);
    pnl_Header->setFont(hf);
    notes->addWidget(pnl_Header);
    txt_Notes = new RichTextBox(pnl_Notes);
    txt_Notes->setObjectName(QStringLiteral("txt_Notes"));
    QFont typed = txt_Notes->font();
    // Takes the size from a default RtfCharFormat instead of a number of its own, so that text
    // typed without formatting and the RTF defaults cannot drift apart.
    typed.setPointSizeF(RtfCharFormat{}.size);
    txt_Notes->document()->setDefaultFont(typed);
    // A stored text of this size would hold the window for minutes.
    txt_Notes->setMaximumLength(20 * 1024 * 1024);
    txt_Notes->setLineWrapMode(QTextEdit::WidgetWidth);
    txt_Notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    notes->addWidget(txt_Notes, 1);
    body->addWidget(pnl_Notes, 1);

    sb_Status = new QStatusBar(this);
    sb_Status->setObjectName(QStringLiteral("sb_Status"));
    sb_Status->setSizeGripEnabled(false);
    sb_Panel1 = new QLabel(sb_Status);
    sb_Panel1->setObjectName(QStringLiteral("sb_Status(1)"));
    // The panel shows file names. As plain text, a name that happens to contain markup characters
    // is shown as it is and not rendered as rich text.
    sb_Panel1->setTextFormat(Qt::PlainText);
    sb_Status->addWidget(sb_Panel1, 1);
    outer->addWidget(sb_Status);

    // A button that is never shown, kept so that a commit can be started by a click from code.
    // QPushButton::click works on a hidden button but does nothing on a disabled one, so this one
    // must stay enabled.
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->hide();
    connect(cmdClose, &QPushButton::clicked, this, [this] { StoreAndClose(); });

    editor_ = new RichTextEditor(RichTextEditor::partsOf(session_), descriptionEditorProfile(),
                                 txt_Notes, this);
    // Two flags with different meanings are kept here. DescriptionEdited says that the text
    // differs from what the analysis was given; DescriptionFileChanged says that the document on
    // disk is behind. Reading a document into the box sets only the first, typing a letter sets
    // both, and the filling done by load sets neither because FirstActivation is still true.
    connect(editor_, &RichTextEditor::textEdited, this, [this] {
        DescriptionScreenState& s = state();
        if (s.FirstActivation)
            return;
        s.DescriptionEdited = true;
        if (!s.LoadingDescriptionFile)
            s.DescriptionFileChanged = true;
    });
    connect(txt_Notes, &QTextEdit::selectionChanged, this, [this] { UpdateFormatToolbar(); });
    connect(txt_Notes, &QTextEdit::cursorPositionChanged, this, [this] { UpdateFormatToolbar(); });
    // MatchFixedString compares without regard to case, so a typed "arial" finds the entry
    // "Arial", and the editor is given the spelling of the list. A name that is not in the list is
    // ignored. The selection kept in the state is copied to the editor before the font is applied,
    // because by now the user has been working in the combo and not in the text.
    connect(cbo_FontName, &QComboBox::textActivated, this, [this](const QString& name) {
        DescriptionScreenState& s = state();
        const int index = cbo_FontName->findText(name, Qt::MatchFixedString);
        if (s.FirstActivation || s.ToolbarBusy || index < 0)
            return;
        fontNameIndex_ = index;
        s.FontNameTyped = false;
        editor_->SavedSelStart = s.SavedSelStart;
        editor_->SavedSelLength = s.SavedSelLength;
        s.FormatToolbarSynced = false;
        editor_->applyFontName(cbo_FontName->itemText(index));
        s.FormatToolbarSynced = true;
    });
    connect(cbo_FontSize, &QComboBox::textActivated, this,
            [this](const QString& size) { applyFontSize(size); });
    // Both the box and its viewport need the filter: in a Qt scroll area the mouse events go to
    // the viewport, while key and focus events go to the box itself. The editable combos are split
    // in the same way between the combo and its line edit, and eventFilter tests for either one.
    txt_Notes->installEventFilter(this);
    txt_Notes->viewport()->installEventFilter(this);
    cbo_FontName->lineEdit()->installEventFilter(this);
    cbo_FontName->installEventFilter(this);
    cbo_FontSize->installEventFilter(this);
    cbo_FontSize->lineEdit()->installEventFilter(this);
}

void form_Description::buildNotesList() {
    QVBoxLayout* list = ColumnLayout(pic_Controls, QMargins(), 0);
    pnl_NotesHeader =
        NamedFrame(pic_Controls, QStringLiteral("pnl_NotesHeader"), QFrame::Panel, QFrame::Raised);
    auto* header = new QHBoxLayout(pnl_NotesHeader);
    header->setContentsMargins(6, 4, 4, 4);
    auto* caption = new QLabel(QStringLiteral("Analysis Notes"), pnl_NotesHeader);
    caption->setObjectName(QStringLiteral("Lbl_NotesHeader"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    header->addWidget(caption, 1);
    cmdHide = new QPushButton(QStringLiteral("Hide"), pnl_NotesHeader);
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setCursor(Qt::PointingHandCursor);
    cmdHide->setStyleSheet(kHideStyle);
    // Without focus of its own, a click here leaves the caret in the text. Taking the focus would
    // send the text box a FocusOut, on which eventFilter turns the Insert menu off. The row
    // buttons below follow the same rule.
    cmdHide->setFocusPolicy(Qt::NoFocus);
    connect(cmdHide, &QPushButton::clicked, this, [this] { mnu_NotesList_Click(); });
    header->addWidget(cmdHide);
    list->addWidget(pnl_NotesHeader);

    // Captions are measured in bold although the buttons start out plain, because SetLinkBold may
    // turn any of them bold later. With 28 pixels of margin and a floor of 200, a widest caption
    // of 150 pixels gives a panel of 200, and one of 190 gives 218.
    int widest = 0;
    for (const DescriptionNotesRow& row : descriptionNotesRows()) {
        auto* b = new QPushButton(row.caption, pic_Controls);
        b->setObjectName(QStringLiteral("cmd_Link(%1)").arg(row.index));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(kLinkStyle);
        b->setFocusPolicy(Qt::NoFocus);
        // The handler outlives the loop, so it captures a copy of the number and not the reference
        // to the row.
        const int index = row.index;
        connect(b, &QPushButton::clicked, this, [this, index] { cmd_Link_Click(index); });
        // The slot is the row's own index, not its place in the list. SetLinkBold accepts 0 to 14
        // and showEvent uses each entry without a null test, so the rows have to fill the array
        // without gaps.
        cmd_Link[row.index] = b;
        QFont f = b->font();
        f.setBold(true);
        widest = std::max(widest, QFontMetrics(f).horizontalAdvance(row.caption));
        list->addWidget(b);
    }
    list->addStretch(1);
    // As wide as the longest caption in bold, so that marking never cuts one off.
    pic_Controls->setFixedWidth(std::max(200, widest + 28));
}

void form_Description::buildMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the page on platforms such as macOS, where Qt would otherwise move it
    // to the system menu bar.
    MenuBar->setNativeMenuBar(false);
    // Placing the bar through the layout reserves room for it above the toolbars. It relies on the
    // layout that buildControls has already installed.
    layout()->setMenuBar(MenuBar);

    // The name and index of an entry are the key by which findMenuItem and giveStandardKeys find
    // the item again, so a caption can be reworded freely but the pair cannot. An index of -1
    // marks an item that stands alone. Numbers may have gaps: mnu_File_Action uses 0, 2, 3 and 4.
    std::vector<Entry> file;
    static const char* const kAnalysis[] = {"&New Analysis", "&Open Analysis", "&Save Analysis",
                                            "Save Analysis &As..."};
    for (int i = 0; i < 4; ++i)
        file.push_back({"mnu_Fil_Action", i, kAnalysis[i], Tree::at(&D::mnu_Fil_Action_Click, i)});
    file.push_back(Tree::sep("mnu_FileSep1"));
    file.push_back(
        {"mnu_NewDescription", -1, "Ne&w Description", Tree::call(&D::mnu_NewDescription_Click)});
    file.push_back(
        {"mnu_File_Action", 0, "Open &Description...", Tree::at(&D::mnu_File_Action_Click, 0)});
    file.push_back(
        {"mnu_File_Action", 2, "Sa&ve Description", Tree::at(&D::mnu_File_Action_Click, 2)});
    file.push_back(
        {"mnu_File_Action", 3, "Save D&escription As...", Tree::at(&D::mnu_File_Action_Click, 3)});
    file.push_back(Tree::sep("mnu_File_Action", 4));
    file.push_back(
        {"mnu_File_Preview", -1, "Print &Preview", Tree::call(&D::mnu_File_Preview_Click)});
    file.push_back({"mnu_File_Print", -1, "&Print", Tree::call(&D::mnu_File_Print_Click)});
    file.push_back({"mnu_PageSetup", -1, "Pa&ge Setup", Tree::call(&D::mnu_PageSetup_Click)});
    file.push_back(Tree::sep("mnu_FileListSep"));
    // These items count from 1, hence kFiles[i - 1]. The captions only hold the places until load
    // calls UpdateRecentFilesMenu.
    for (int i = 1; i <= 4; ++i) {
        static const char* const kFiles[] = {"File 1", "File 2", "File 3", "File 4"};
        file.push_back({"mnu_File_List", i, kFiles[i - 1], Tree::at(&D::mnu_File_List_Click, i)});
    }
    file.push_back(Tree::sep("mnu_FileSep3"));
    file.push_back({"mnu_Exit", -1, "E&xit", Tree::call(&D::mnu_Exit_Click)});

    std::vector<Entry> edit;
    // In a Qt menu the part of a caption after the tab is only displayed in the shortcut column;
    // it does not bind the key. A key that has to work needs attachMenuShortcuts, giveStandardKeys
    // or the text box's own handling as well.
    edit.push_back({"mnu_Edit_Action", 0, "&Undo\tCtrl+Z", Tree::at(&D::mnu_Edit_Action_Click, 0)});
    edit.push_back(Tree::sep("mnu_Edit_Action", 1));
    edit.push_back({"mnu_Edit_Action", 3, "Cu&t", Tree::at(&D::mnu_Edit_Action_Click, 3)});
    edit.push_back({"mnu_Edit_Action", 4, "&Copy", Tree::at(&D::mnu_Edit_Action_Click, 4)});
    edit.push_back(
        {"mnu_Edit_Action", 5, "&Paste\tCtrl+V", Tree::at(&D::mnu_Edit_Action_Click, 5)});
    edit.push_back({"mnu_Edit_Action", 7, "&Delete", Tree::at(&D::mnu_Edit_Action_Click, 7)});
    edit.push_back(Tree::sep("mnu_Edit_Action", 8));
    edit.push_back(
        {"mnu_Edit_Action", 9, "Select &All\tCtrl+A", Tree::at(&D::mnu_Edit_Action_Click, 9)});
    edit.push_back({"mnu_Edit_Action",
                    10,
                    "Clear A&ll",
                    Tree::at(&D::mnu_Edit_Action_Click, 10),
                    false,
                    nullptr,
                    {},
                    {},
                    true});
    edit.push_back({"mnu_Edit_Action",
                    11,
                    "Co&lor",
                    Tree::at(&D::mnu_Edit_Action_Click, 11),
                    false,
                    nullptr,
                    {},
                    {},
                    true});
    edit.push_back(
        {"mnu_Edit_Action", 12, "Refres&h\tCtrl+R", Tree::at(&D::mnu_Edit_Action_Click, 12)});
    edit.push_back(Tree::sep("mnu_Edit_Action", 13));
    edit.push_back({"mnu_Edit_Action", 14, "&Find", Tree::at(&D::mnu_Edit_Action_Click, 14)});

    std::vector<Entry> format;
    static const char* const kFonts[] = {"&Font", "Font &Color", "&Bold\tCtrl+B", "&Italic\tCtrl+I",
                                         "&Underline\tCtrl+U"};
    for (int i = 0; i < 5; ++i)
        format.push_back({"mnu_Font", i, kFonts[i], Tree::at(&D::mnu_Font_Click, i), i >= 2});
    format.push_back(Tree::sep("mnu_FormatSep1"));
    format.push_back(
        {"mnu_Format_Paragraph", -1, "&Paragraph", Tree::call(&D::mnu_Format_Paragraph_Click)});
    format.push_back({"mnu_Format_Plain", -1, "Format &as Plain Text\tCtrl+T",
                      Tree::call(&D::mnu_Format_Plain_Click)});
    format.push_back(Tree::sep("mnu_FormatSep2"));
    format.push_back({"mnu_Format_Tabs", -1, "&Tabs", Tree::call(&D::mnu_Format_Tabs_Click)});
    format.push_back(Tree::sep("mnu_FormatSep3"));
    format.push_back(
        {"mnu_Format_Picture", -1, "Picture &Size", Tree::call(&D::mnu_Format_Picture_Click)});

    std::vector<Entry> insert;
    // The order on screen is 0, 5, 1, separator, 3, 4. The handler receives the index and not the
    // position, so items may be moved but not renumbered without changing mnu_Insert_Action_Click
    // and the enabling of 3 and 4 in load.
    insert.push_back({"mnu_Insert_Action", 0, "&Picture from File...",
                      Tree::at(&D::mnu_Insert_Action_Click, 0)});
    insert.push_back(
        {"mnu_Insert_Action", 5, "&Text File...", Tree::at(&D::mnu_Insert_Action_Click, 5)});
    insert.push_back(
        {"mnu_Insert_Action", 1, "Selected &Report...", Tree::at(&D::mnu_Insert_Action_Click, 1)});
    insert.push_back(Tree::sep("mnu_Insert_Action", 2));
    insert.push_back({"mnu_Insert_Action", 3, "Ordane &Subject Parameter Definition",
                      Tree::at(&D::mnu_Insert_Action_Click, 3)});
    insert.push_back({"mnu_Insert_Action", 4, "Ordane &Measuring Parameter Definition",
                      Tree::at(&D::mnu_Insert_Action_Click, 4)});

    const std::vector<Entry> run = Tree::runEntries("mnu_Run_Action", &D::mnu_Run_Action_Click);

    const std::vector<Entry> goTo = frontScreenGoToEntries<D>("&Analysis Guide", &D::mnu_Go_Click);
    const std::vector<Entry> startup =
        startupScreenEntries<D>("mnu_StartupScreen", &D::mnu_StartupScreen_Click);

    auto menu = [this](const char* name, const char* caption, const std::vector<Entry>& entries) {
        return addMenuTreeMenu(*this, MenuBar, name, caption, entries);
    };
    menu("mnu_File", "&File", file);
    mnu_Edit = menu("mnu_Edit", "&Edit", edit);
    QMenu* fmt = menu("mnu_Format", "F&ormat", format);
    mnu_Insert = menu("mnu_Insert", "&Insert", insert);
    menu("mnu_Run", "&Run", run);
    menu("mnu_GoTo", "&Go To", goTo);
    menu("mnu_Startup", "&Startup Screen", startup);
    // This item and Help sit directly on the bar as actions, without a menu under them. The
    // caption starts as the hiding one because the panel starts out visible; load turns both
    // around when the setting says so.
    mnu_NotesList = MenuBar->addAction(kHideList);
    mnu_NotesList->setObjectName(QStringLiteral("mnu_NotesList"));
    connect(mnu_NotesList, &QAction::triggered, this, [this] { mnu_NotesList_Click(); });
    QAction* help = MenuBar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    connect(help, &QAction::triggered, this, [this] { mnu_Help_Click(); });
    // Edit and Format are brought up to date just before they open, so their items need not follow
    // each change of the selection while the menus are closed.
    connect(mnu_Edit, &QMenu::aboutToShow, this, [this] { mnu_Edit_Click(); });
    connect(fmt, &QMenu::aboutToShow, this, [this] { mnu_Format_Click(); });

    // The lookups work only after the menus have been added to the bar. The Edit menu defines no
    // entry 2 or 6, so those two slots stand for no item and must not be used.
    for (int i = 0; i < 15; ++i)
        mnu_Edit_Action[i] = findMenuItem(MenuBar, QStringLiteral("mnu_Edit_Action"), i);
    for (int i = 0; i < 5; ++i)
        mnu_Font[i] = findMenuItem(MenuBar, QStringLiteral("mnu_Font"), i);
    for (int i = 0; i < 6; ++i)
        mnu_Insert_Action[i] = findMenuItem(MenuBar, QStringLiteral("mnu_Insert_Action"), i);
    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i] = findMenuItem(MenuBar, QStringLiteral("mnu_StartupScreen"), i);
    mnu_Format_Picture = findMenuItem(MenuBar, QStringLiteral("mnu_Format_Picture"));
    // Built this late because it takes the editor, the combos and the menu items that were looked
    // up just above; eventFilter passes events on to it from then on.
    format_ = std::make_unique<RichTextFormatCommands>(
        RichTextFormatCommands::partsOf(session_, settings_), *editor_, txt_Notes, this,
        RichTextFormatControls{{mnu_Font[0], mnu_Font[1], mnu_Font[2], mnu_Font[3], mnu_Font[4]},
                               mnu_Format_Picture,
                               mnu_Edit_Action[0],
                               cbo_FontName,
                               cbo_FontSize,
                               [this] {
                                   // The flag is cleared before the update, as load does too, so
                                   // that the toolbar does not pass for up to date after a format
                                   // command.
                                   session_.DescriptionScreen.FormatToolbarSynced = false;
                                   UpdateFormatToolbar();
                               }});

    // Ctrl+B, I, U and T reach the text box first (eventFilter); elsewhere the menu takes them.
    const std::pair<QAction*, QKeySequence> keys[] = {
        {mnu_Font[2], QKeySequence(Qt::CTRL | Qt::Key_B)},
        {mnu_Font[3], QKeySequence(Qt::CTRL | Qt::Key_I)},
        {mnu_Font[4], QKeySequence(Qt::CTRL | Qt::Key_U)},
        {findMenuItem(MenuBar, QStringLiteral("mnu_Format_Plain")),
         QKeySequence(Qt::CTRL | Qt::Key_T)},
        {mnu_Edit_Action[12], QKeySequence(Qt::CTRL | Qt::Key_R)}};
    for (const auto& [item, key] : keys)
        attachMenuShortcuts(*this, item, {key});
    // Standard keys resolve to the platform's own combination: Save is Ctrl+S on Windows and
    // Command+S on macOS. Some platforms define none for a given command, in which case the item
    // is reached through the menu only. Name and index must match an entry above.
    giveStandardKeys(*this, MenuBar,
                     {{"mnu_Fil_Action", 0, QKeySequence::New},
                      {"mnu_Fil_Action", 1, QKeySequence::Open},
                      {"mnu_Fil_Action", 2, QKeySequence::Save},
                      {"mnu_Fil_Action", 3, QKeySequence::SaveAs},
                      {"mnu_File_Print", -1, QKeySequence::Print},
                      {"mnu_Exit", -1, QKeySequence::Quit},
                      {"mnu_Edit_Action", 14, QKeySequence::Find},
                      {"mnu_Help", -1, QKeySequence::HelpContents}});
}

// ---------------------------------------------------------------- loading

void form_Description::load() {
    DescriptionScreenState& s = state();
    EditorHourglass busy;
    if (MainWindowFrame* frame = MainWindowFrame::of(this))
        frame->setScreenTabVisible(true);
    // While this is true the textEdited handler ignores changes, so putting the stored text into
    // the box does not count as the user's edit. It has to be reset at the end of load, or real
    // typing would be ignored as well.
    s.FirstActivation = true;
    editor_->setBusy(true);
    SetUpDescriptionToolbar();
    session_.CurrentScreen = Screen::AnalysisDescription;
    mnu_Edit_Action[3]->setText(QStringLiteral("Cu&t\tCtrl+X"));
    mnu_Edit_Action[4]->setText(QStringLiteral("&Copy\tCtrl+C"));
    mnu_Edit_Action[7]->setText(QStringLiteral("&Delete\tDel"));
    editor_->fillFontCombos(cbo_FontName, cbo_FontSize);
    // The limit is the maximum length set in buildControls, 20 * 1024 * 1024 or 20,971,520. In the
    // refused case the box is empty, yet the stored text survives: StoreAndClose and the
    // destructor write the box back only when DescriptionEdited is true, and load leaves it false.
    if (!txt_Notes->fits(analysis_.notes.AnalysisDescription)) {
        // Too large to show (the box has said so): the screen shows nothing
        // rather than hang, and takes no typing that would replace the
        // stored text.
        txt_Notes->clear();
        txt_Notes->setReadOnly(true);
    } else {
        txt_Notes->setTextRTF(analysis_.notes.AnalysisDescription);
    }
    // Otherwise the first Undo could take back the loading itself and leave the user with an empty
    // text.
    txt_Notes->document()->clearUndoRedoStacks();
    txt_Notes->moveCursor(QTextCursor::Start);
    SetScreenCaption(analysis_, session_, this, kTitle);
    s.FormatToolbarSynced = false;
    UpdateFormatToolbar();
    // One usable equation of the two is enough, and an equation of spaces only counts as missing.
    // With "  " in slot 1 and a formula in slot 2 the item is enabled; with both blank it is off.
    // The measuring item below follows the same rule with its own pair.
    mnu_Insert_Action[3]->setEnabled(
        !analysis_.records.SUOrdaneLimitEquations[1].trimmed().isEmpty() ||
        !analysis_.records.SUOrdaneLimitEquations[2].trimmed().isEmpty());
    mnu_Insert_Action[4]->setEnabled(
        !analysis_.records.MTEOrdaneLimitEquations[1].trimmed().isEmpty() ||
        !analysis_.records.MTEOrdaneLimitEquations[2].trimmed().isEmpty());
    // Sets the caption and the panel directly instead of calling mnu_NotesList_Click, which would
    // flip the setting and write it to the profile.
    if (!settings_.ShowNotesList) {
        mnu_NotesList->setText(kShowList);
        pic_Controls->hide();
    }
    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i]->setChecked(i == settings_.StartupScreenIndex);
    mnu_Edit_Action[0]->setEnabled(false);
    UpdateRecentFilesMenu(settings_, this);
    MarkNotesWithText();
    // Reset only now, after the text, the toolbar and the menus have been set up, so that nothing
    // done while loading is left behind as an edit.
    s.DescriptionEdited = false;
    s.DescriptionFilePath = session_.DescriptionFileName;
    // Without a document the title left from an earlier one must go: StoreAndClose offers to save
    // whenever there is a title and the changed flag is set.
    if (noDocument(session_.DescriptionFileName))
        s.DescriptionFileTitle.clear();
    // Only the last part of the path is shown: "/data/pump.rtf" appears as "pump.rtf" with two
    // spaces on either side.
    setStatus(QStringLiteral("  ") + QFileInfo(session_.DescriptionFileName).fileName() +
              QStringLiteral("  "));
    session_.CurrentScreen = Screen::AnalysisDescription;
    // Brings back the mark that the destructor of the previous screen put aside, so a document
    // changed before a switch of screens is still known to be unsaved.
    s.DescriptionFileChanged = s.KeptDescriptionFileChanged;
    editor_->setBusy(false);
    editor_->clearChanged();
    // What the user does from here on is his: the window need not be shown first.
    s.FirstActivation = false;
    // Select hands the report to this screen while it is in front.
    QPointer<form_Description> self(this);
    // The receiver may be called long after load has returned. It holds a QPointer, which becomes
    // null when the screen is deleted, so a late report is dropped. The report goes in where the
    // selection starts, or at the caret when nothing is selected.
    setReportInsertionReceiver([self](const QString& rtf) {
        if (self)
            self->insertRtfAt(self->txt_Notes->textCursor().selectionStart(), rtf);
    });
}

// The button fonts are set on the first showing only, but the text gets the focus on each one.
// That focus also enables the Insert menu through eventFilter.
void form_Description::showEvent(QShowEvent* event) {
    MainScreenPage::showEvent(event);
    if (!activated_) {
        activated_ = true;
        for (QPushButton* b : cmd_Link) {
            // Starts from the button's present font and changes only the size, so the bold marks
            // that load has already set are kept.
            QFont f = b->font();
            f.setPointSize(session_.LargeFontsFlag ? 10 : 9);
            b->setFont(f);
        }
    }
    txt_Notes->setFocus();
}

void form_Description::setStatus(const QString& text) {
    sb_Panel1->setText(text);
}

QString form_Description::statusText() const {
    return sb_Panel1->text();
}

void form_Description::showTitle() {
    setStatus(QStringLiteral("  ") + state().DescriptionFileTitle + QStringLiteral("  "));
}

// ---------------------------------------------------------------- committing

QString form_Description::storedText() const {
    // An empty box is stored as an empty string, not as the RTF frame that would surround no text;
    // otherwise an untouched description would compare as different from an empty one. Text made
    // of spaces only is not empty and is kept as RTF.
    return txt_Notes->toPlainText().isEmpty() ? QString() : txt_Notes->TextRTF();
}

void form_Description::storeDescription() {
    // A stored edit counts as a change of the analysis, so that no exit or
    // other analysis replaces it without asking.
    const QString text = storedText();
    // Compares before it assigns, so typing a letter and deleting it again does not by itself mark
    // the analysis as changed when the resulting RTF is the same.
    if (text != analysis_.notes.AnalysisDescription)
        session_.AnalysisChanged = true;
    analysis_.notes.AnalysisDescription = text;
}

void form_Description::pressCommitButton() {
    // click() runs the connected StoreAndClose directly, so the text has been committed and any
    // questions answered when this returns.
    cmdClose->click();
}

// The text goes into the analysis before anything is asked, so neither a cancelled exit nor a
// document that cannot be written loses it. Nothing here closes the window; the caller carries on
// with the switch or the exit.
void form_Description::StoreAndClose() {
    DescriptionScreenState& s = state();
    if (s.DescriptionFileChanged)
        session_.AnalysisChanged = true;
    ui().setHourglass(true);
    if (s.DescriptionEdited)
        storeDescription();
    if (s.ExitInProgress) {
        if (MsgBox(QStringLiteral("This will end your Velmoran session."), MsgButtons::OKCancel,
                   MsgIcon::Exclamation, QStringLiteral("Exit Velmoran")) == MsgAnswer::Cancel) {
            // The method returns nothing, so ErrorFlag is how mnu_Exit_Click learns of the Cancel.
            // Returning here also skips the question about the document, since the session goes
            // on.
            session_.ErrorFlag = true;
            return;
        }
    }
    // Asked only for a document that has a title. A description without one is kept in the
    // analysis alone, so there is no file that could be behind.
    if (!s.DescriptionFileTitle.isEmpty() && s.DescriptionFileChanged) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Save changes to ") + s.DescriptionFileTitle + QStringLiteral("?"),
            MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Changes"));
        if (a == MsgAnswer::Yes) {
            // A document that cannot be written stays open and changed, so
            // that the next commit asks again; the text is in the analysis.
            if (!writeDocument(s.DescriptionFilePath, true))
                return;
        } else {
            // After No the link to the document is dropped along with the question: the edited
            // text stays in the analysis, and a later Save cannot silently overwrite the file the
            // user chose to leave alone.
            session_.DescriptionFileName.clear();
            s.DescriptionFilePath.clear();
            s.DescriptionFileTitle.clear();
        }
        // Both flags have to go. If the kept one stayed set, the next load would copy it back and
        // the same question would come again.
        s.DescriptionFileChanged = false;
        s.KeptDescriptionFileChanged = false;
    }
}

void form_Description::mnu_Exit_Click() {
    DescriptionScreenState& s = state();
    // Tells StoreAndClose to ask about ending the session. It must be reset on each path where the
    // program goes on, or an ordinary switch of screens would ask that question too.
    s.ExitInProgress = true;
    // Cleared first, so that a flag left over from something earlier is not taken for a Cancel.
    session_.ErrorFlag = false;
    StoreAndClose();
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        s.ExitInProgress = false;
        ui().setHourglass(false);
        return;
    }
    // The user has just agreed to end the session, and these flags carry that answer into
    // ExitProgram. The exit can still fail to go through, so its result decides whether the
    // confirmation is withdrawn.
    session_.ExitRequested = true;
    session_.ExitConfirmed = true;
    const bool ended = ExitProgram(groups());
    if (!ended) {
        // The session question comes again at the next exit, from wherever.
        session_.ExitConfirmed = false;
        s.ExitInProgress = false;
        ui().setHourglass(false);
    }
}

// ---------------------------------------------------------------- notes list

void form_Description::SetLinkBold(int index, bool bold) {
    // An index outside 0 to 14 is ignored, which keeps the access to cmd_Link within its range.
    if (index < 0 || index > 14)
        return;
    QFont f = cmd_Link[index]->font();
    f.setBold(bold);
    cmd_Link[index]->setFont(f);
}

void form_Description::MarkNotesWithText() {
    for (const DescriptionNotesRow& row : descriptionNotesRows()) {
        // The lookup may yield null for a row without a store; such a row is shown plain, like one
        // whose notes hold no text.
        const QString* notes = descriptionNotesStore(row.index, analysis_, session_);
        SetLinkBold(row.index, notes && IsRichTextNotEmpty(*notes));
    }
}

// An index for which applyDescriptionNotesRow returns no key opens nothing. Otherwise that call
// prepares the session for the row, so it has to run before the editor is opened with the key. The
// marks are worked out again afterwards, as notes may have gained or lost their text.
void form_Description::cmd_Link_Click(int index) {
    const std::optional<QString> key = applyDescriptionNotesRow(index, session_);
    if (!key)
        return;
    ShowNotesEditor(groups(), services(), this, *key, descriptionNotesPlace(index));
    MarkNotesWithText();
    txt_Notes->setFocus();
}

// Reads the caption instead of asking the panel whether it is visible, because Qt reports a child
// as not visible while the screen itself is hidden.
bool form_Description::notesListShown() const {
    return mnu_NotesList->text() == kHideList;
}

void form_Description::mnu_NotesList_Click() {
    if (notesListShown()) {
        mnu_NotesList->setText(kShowList);
        pic_Controls->hide();
        settings_.ShowNotesList = false;
    } else {
        mnu_NotesList->setText(kHideList);
        pic_Controls->show();
        settings_.ShowNotesList = true;
    }
    // Written at each click and not on leaving, so the choice is kept however the program ends.
    WriteProfileString(QStringLiteral("Analysis Description"), QStringLiteral("Show Notes List"),
                       settings_.ShowNotesList ? QStringLiteral("True") : QStringLiteral("False"));
}

// ---------------------------------------------------------------- Go To, start-up

void form_Description::mnu_Go_Click(int index) {
    goToFromFrontScreen(groups(), this, Screen::AnalysisDescription, 0, index, [this] {
        // The tab strip commits the text before it switches; without one, so do we.
        if (!MainWindowFrame::of(this))
            StoreAndClose();
    });
}

// When the choice is not taken, the check marks stay as they are. Otherwise all seven are set
// again, so that exactly the item matching the setting is checked and the previous one loses its
// mark.
void form_Description::mnu_StartupScreen_Click(int index) {
    if (!chooseStartupScreen(settings_, index))
        return;
    for (int i = 0; i < 7; ++i)
        mnu_StartupScreen[i]->setChecked(i == settings_.StartupScreenIndex);
}

// ---------------------------------------------------------------- text box events

bool form_Description::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    DescriptionScreenState& s = state();
    if (watched == txt_Notes || watched == txt_Notes->viewport()) {
        // A key or a finished click may have moved the caret into text with another format, so the
        // toolbar no longer counts as matching it.
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            s.FormatToolbarSynced = false;
        // The Insert menu is the text's: off while another control has the
        // focus, but not while a menu of the bar is open over the text.
        if (type == QEvent::FocusIn)
            mnu_Insert->setEnabled(true);
        else if (type == QEvent::FocusOut &&
                 static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                 static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            mnu_Insert->setEnabled(false);
    }
    // Comes after the block above on purpose: the toolbar flag and the Insert menu are updated
    // even for an event that the format commands consume here.
    if (format_->filterEvent(watched, event, s.FontNameTyped, [this] { fontNameLeft(); }))
        return true;
    // Keys reach the combo, which hands them to its entry without a filter.
    if ((watched == cbo_FontSize || watched == cbo_FontSize->lineEdit()) &&
        type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main key as Return and the one on the number pad as Enter. Returning true
        // keeps the key from the combo, so the size is handled once, by fontSizeEntered.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            fontSizeEntered();
            return true;
        }
    }
    // A message box or the list over the combo is no leaving of it.
    if ((watched == cbo_FontSize || watched == cbo_FontSize->lineEdit()) &&
        type == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the size combo leaves the caret at the start of the selection.
        QTextCursor c = txt_Notes->textCursor();
        // setPosition without a keep-anchor mode also drops the selection: with characters 5 to 12
        // selected, the caret ends up at 5 and nothing is selected.
        c.setPosition(c.selectionStart());
        txt_Notes->setTextCursor(c);
    }
    return MainScreenPage::eventFilter(watched, event);
}

void registerAnalysisDescriptionScreen() {
    registerMainScreen(2,
                       [](const MainScreenInfo& info, const MainScreenGroups& groups,
                          const WorksheetServices& services, QWidget* parent) -> MainScreenPage* {
                           // The page is returned as a plain pointer because Qt's parent deletes
                           // its children; a caller that passes no parent has to delete the page
                           // itself.
                           return new form_Description(info, groups, services, parent);
                       });
}
