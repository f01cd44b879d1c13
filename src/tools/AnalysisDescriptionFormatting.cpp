// The description's editing and formatting: the Edit and Format menus, the
// two toolbars, the font combos and the refresh that makes them show the
// format of the selection.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <optional>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/RichTextBox.h"
#include "tools/AnalysisDescription.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/RichTextEditor.h"
#include "tools/RichTextFormatCommands.h"
#include "ui/WorksheetToolbar.h"

namespace {

// The keys and tips of a command table, for the bars the format commands build.
std::vector<RichTextToolbarEntry> barButtons(const std::vector<WorksheetToolbarEntry>& commands) {
    // Rows keep their order, rows with a null key included. The actions are left behind: a press
    // comes back as a key, and tb_ButtonClick or tb_Files_ButtonClick looks it up in a freshly
    // built table.
    std::vector<RichTextToolbarEntry> bar;
    for (const WorksheetToolbarEntry& e : commands)
        bar.push_back({e.key, e.tip});
    return bar;
}

// A file command with the hourglass on while it runs.
std::function<void()> underHourglass(std::function<void()> command) {
    return [command = std::move(command)] {
        ui().setHourglass(true);
        command();
        ui().setHourglass(false);
    };
}

// A refresh in progress, whichever way it ends.
struct BusyFlag {
    // Meant for a flag that is down at this point: the destructor always lowers it and does not
    // restore an earlier value, so a guard inside another on the same flag would end the outer one
    // early. The flag is held by reference and has to outlive the guard.
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    bool& flag_;
};

}  // namespace

// ---------------------------------------------------------------- toolbars

std::vector<WorksheetToolbarEntry> form_Description::lastButtonCommands() {
    // Serves twice: SetUpDescriptionToolbar takes the keys and tips for the bar, and
    // tb_ButtonClick runs the action by its key. A row with a null key carries no command.
    return {{nullptr, nullptr, {}},
            {"run", "Run External Application", [this] { mnu_Run_Action_Click(0); }},
            {"spreadsheet", "Run Spreadsheet", [this] { mnu_Run_Action_Click(1); }},
            {"calculator", "Run Calculator", [this] { mnu_Run_Action_Click(2); }},
            {nullptr, nullptr, {}},
            {"help", "Show Help Menu", [this] { mnu_Help_Click(); }}};
}

std::vector<WorksheetToolbarEntry> form_Description::fileButtonCommands() {
    // The analysis commands leave the hourglass to the command they start.
    const auto analysis = [this](int index) {
        // index is captured by value because the closure is run long after this call of analysis
        // has returned.
        return [this, index] {
            ui().setHourglass(true);
            mnu_Fil_Action_Click(index);
        };
    };
    // The commands on the description itself go through underHourglass; exit and page setup run
    // without it. A new description has its own handler, so mnu_File_Action_Click is called with
    // 0, 2 and 3 only.
    return {
        {"exit", "Exit Velmoran", [this] { mnu_Exit_Click(); }},
        {nullptr, nullptr, {}},
        {"new", "New Analysis", analysis(0)},
        {"open", "Open Analysis", analysis(1)},
        {"save", "Save Analysis", analysis(2)},
        {"saveAs", "Save Analysis As...", analysis(3)},
        {nullptr, nullptr, {}},
        {"newBlue", "New Analysis Description",
         underHourglass([this] { mnu_NewDescription_Click(); })},
        {"openBlue", "Open Description", underHourglass([this] { mnu_File_Action_Click(0); })},
        {"saveBlue", "Save Description", underHourglass([this] { mnu_File_Action_Click(2); })},
        {"saveAsBlue", "Save Description As...",
         underHourglass([this] { mnu_File_Action_Click(3); })},
        {nullptr, nullptr, {}},
        {"print", "Print Analysis Description", underHourglass([this] { mnu_File_Print_Click(); })},
        {"preview", "Print Preview", underHourglass([this] { mnu_File_Preview_Click(); })},
        {"configuration", "Page Setup", [this] { mnu_PageSetup_Click(); }},
        {nullptr, nullptr, {}}};
}

// The key is the one link between a button and its command. Bar and click handler draw on the same
// table function, so a key renamed there stays matched on both sides.
void form_Description::SetUpDescriptionToolbar() {
    format_->buildToolbars(
        tb, {}, barButtons(lastButtonCommands()),
        [this](const QString& key) { tb_ButtonClick(key); }, tb_Files,
        barButtons(fileButtonCommands()),
        [this](const QString& key) { tb_Files_ButtonClick(key); });
}

QAction* form_Description::toolbarButton(const QString& key) const {
    return format_->toolbarButton(key);
}

// Tries the edit keys, then the format buttons, then the picture, then the table of the last
// buttons; the first that takes the key ends the search. Presses are dropped while ToolbarBusy is
// up, that is during a format refresh and while the picture dialog is open.
void form_Description::tb_ButtonClick(const QString& key) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.ToolbarBusy)
        return;
    EditorHourglass busy;
    // The numbers are the codes of mnu_Edit_Action_Click: "undo" gives 0 and takes its undo
    // branch, "find" gives 14 and goes on to editAction(14).
    static const std::pair<const char*, int> edits[] = {{"undo", 0},      {"cutBlue", 3},
                                                        {"copyBlue", 4},  {"pasteBlue", 5},
                                                        {"deleteRed", 7}, {"find", 14}};
    for (const auto& [k, code] : edits) {
        if (key == QLatin1String(k)) {
            mnu_Edit_Action_Click(code);
            return;
        }
    }
    if (format_->runFormatButton(key))
        return;
    if (key == QLatin1String("picture")) {
        // The menu item is brought up to date first and then decides: with no picture in the
        // selection the press does nothing, yet the key counts as handled.
        mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
        if (mnu_Format_Picture->isEnabled())
            mnu_Format_Picture_Click();
        return;
    }
    ToolbarCommands(lastButtonCommands()).run(key);
}

void form_Description::tb_Files_ButtonClick(const QString& key) {
    ToolbarCommands(fileButtonCommands()).run(key);
}

// ---------------------------------------------------------------- refresh

void form_Description::SelectFontName(const QString& name) {
    format_->selectFontName(name);
}

void form_Description::SelectFontSize(const QString& size) {
    format_->selectFontSize(size);
}

// FormatToolbarSynced says that the bars already show the format of the selection. Code that
// changes the format lowers it, and the next call here does the work; otherwise the call returns
// at once.
void form_Description::UpdateFormatToolbar() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.FormatToolbarSynced || s.ToolbarBusy || !tb || !format_)
        return;
    // Raised before the refresh, so a call arriving from inside showSelectionFormat ends at the
    // check above. ToolbarBusy, raised below, makes the size handlers and tb_ButtonClick ignore
    // what the refresh itself sets off.
    s.FormatToolbarSynced = true;
    const QTextCursor c = txt_Notes->textCursor();
    s.SavedSelStart = c.selectionStart();
    // A selection from 5 to 9 is kept as start 5 and length 4, whichever way it was dragged; a
    // bare caret has length 0.
    s.SavedSelLength = c.selectionEnd() - c.selectionStart();
    BusyFlag busy(s.ToolbarBusy);
    format_->showSelectionFormat();
}

// ---------------------------------------------------------------- Edit menu

void form_Description::mnu_Edit_Action_Click(int code) {
    if (code == 0) {
        EditorHourglass busy;
        editor_->undo();
        // Undo goes off after one use. mnu_Edit_Click hands the item to updateEditMenu when the
        // menu is opened again.
        mnu_Edit_Action[0]->setEnabled(false);
    } else {
        editor_->editAction(code);
        // Code 9 takes its selection from the editor into the session. Without this copy
        // fontNameLeft would later write an older selection back over the editor's.
        if (code == 9) {
            session_.DescriptionScreen.SavedSelStart = editor_->SavedSelStart;
            session_.DescriptionScreen.SavedSelLength = editor_->SavedSelLength;
        }
    }
    ui().setHourglass(false);
}

void form_Description::mnu_Edit_Click() {
    // Cut and Copy serve the text; with the focus elsewhere (a font combo)
    // they are off, and Delete keeps its state.
    const QWidget* focus = QApplication::focusWidget();
    // No focus at all, or focus outside this form, counts as being in the text. Only a widget
    // inside the form other than the text box makes this false.
    const bool inText =
        !focus || focus == txt_Notes || focus == txt_Notes->viewport() || !isAncestorOf(focus);
    const bool selected = txt_Notes->textCursor().hasSelection();
    mnu_Edit_Action[3]->setEnabled(inText && selected);
    mnu_Edit_Action[4]->setEnabled(inText && selected);
    if (inText)
        mnu_Edit_Action[7]->setEnabled(selected);
    editor_->updateEditMenu(mnu_Edit_Action[5], mnu_Edit_Action[0]);
}

// ---------------------------------------------------------------- Format menu

void form_Description::mnu_Format_Click() {
    format_->updateFormatMenu();
}

void form_Description::mnu_Font_Click(int index) {
    format_->runFontItem(index);
}

void form_Description::mnu_Format_Plain_Click() {
    format_->formatAsPlainText();
}

void form_Description::mnu_Format_Paragraph_Click() {
    format_->formatDialog(QStringLiteral("Paragraph"));
}

void form_Description::mnu_Format_Tabs_Click() {
    format_->formatDialog(QStringLiteral("Tabs"));
}

void form_Description::mnu_Format_Picture_Click() {
    if (!editor_->selectionHasPicture())
        return;
    EditorHourglass busy;
    DescriptionScreenState& s = session_.DescriptionScreen;
    // While the dialog is open this holds off toolbar presses, font size changes and
    // UpdateFormatToolbar.
    s.ToolbarBusy = true;
    format_->showFormatDialog(QStringLiteral("PictureSize"));
    // Both flags have to be down before UpdateFormatToolbar is called, since it returns at once
    // when either is up and the bars would keep the old format.
    s.ToolbarBusy = false;
    s.FormatToolbarSynced = false;
    UpdateFormatToolbar();
}

// ---------------------------------------------------------------- font combos

namespace {

// The message in fontSizeEntered names the same limit in words, so the two have to change
// together.
constexpr double kMaxFontPoints = 1638;

// The size an entry of the size combo begins with, when it is one the text
// box can take.
std::optional<double> fontSizeOf(const QString& text) {
    const std::optional<double> points = numericValue(TrimToNumeric(text));
    // 1638 passes; 0 and 1639 do not. Written as !(x > 0), the test also turns away a NaN, which x
    // <= 0 would let through.
    if (!points || !(*points > 0) || *points > kMaxFontPoints)
        return std::nullopt;
    return points;
}

}  // namespace

void form_Description::applyFontSize(const QString& text) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    // A size that arrives during a refresh comes from the program and not from the user, and must
    // not be applied to the text.
    if (s.ToolbarBusy)
        return;
    // The number the entry begins with; nothing for a text that begins with none.
    if (const std::optional<double> points = fontSizeOf(text))
        applyFontPoints(*points);
}

// The counterpart of applyFontSize for a typed entry: here a text that gives no size is answered
// with a message, where applyFontSize passes over it in silence.
void form_Description::fontSizeEntered() {
    if (session_.DescriptionScreen.ToolbarBusy)
        return;
    const QString typed = cbo_FontSize->currentText();
    const std::optional<double> points = fontSizeOf(typed);
    if (!points) {
        // The entry stays for correcting; the text keeps its size.
        MsgBox(QStringLiteral("\"") + typed.trimmed() +
                   QStringLiteral("\" is not a font size.  Enter a size in points above 0 "
                                  "and up to 1638."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Font Size"));
        cbo_FontSize->setFocus();
        // With the whole entry selected, the next key typed replaces it. lineEdit() is null for a
        // combo that is not editable, so this one has to stay editable.
        cbo_FontSize->lineEdit()->selectAll();
        return;
    }
    applyFontPoints(*points);
}

// Expects a size already checked by fontSizeOf. The cursor copied at the start puts the user's
// selection back once the size is set.
void form_Description::applyFontPoints(double points) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    const QTextCursor c = txt_Notes->textCursor();
    s.SavedSelStart = c.selectionStart();
    s.SavedSelLength = c.selectionEnd() - c.selectionStart();
    s.FormatToolbarSynced = false;
    txt_Notes->setSelFontSize(points);
    // With the flag up again, UpdateFormatToolbar returns at once until something lowers it.
    s.FormatToolbarSynced = true;
    txt_Notes->setTextCursor(c);
}

void form_Description::fontNameLeft() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.FirstActivation || !s.FontNameTyped || cbo_FontName->count() == 0)
        return;
    // Lowered before the lookup, so a name that matches no entry is not tried again until
    // something more is typed.
    s.FontNameTyped = false;
    // A typed name is not taken: the entry the combo has selected is.
    const int index = cbo_FontName->findText(cbo_FontName->currentText(), Qt::MatchFixedString);
    // MatchFixedString ignores case, so "arial" finds "Arial". With no match the index is -1, and
    // combo and text stay as they are.
    if (index < 0)
        return;
    {
        // Keeps the index change from reaching the combo's own handlers; the name is applied once,
        // by the call below.
        const QSignalBlocker block(cbo_FontName);
        cbo_FontName->setCurrentIndex(index);
    }
    // The editor gets the selection last recorded in the session, and has to get it before
    // applyFontName runs.
    editor_->SavedSelStart = s.SavedSelStart;
    editor_->SavedSelLength = s.SavedSelLength;
    s.FormatToolbarSynced = false;
    editor_->applyFontName(cbo_FontName->itemText(index));
    s.FormatToolbarSynced = true;
}
