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
#include "ui/WorksheetToolbar.h"

namespace {

struct ToolbarEntry {
    const char* key;  // nullptr: a separator
    const char* tip;
};

const ToolbarEntry kFormatButtons[] = {
    {"undo", "Undo"},
    {"cutBlue", "Cut"},
    {"copyBlue", "Copy"},
    {"pasteBlue", "Paste"},
    {"deleteRed", "Delete"},
    {"find", "Find"},
    {nullptr, nullptr},
    {"bold", "Bold"},
    {"italic", "Italic"},
    {"underline", "Underline"},
    {"fontColor", "Font Color"},
    {nullptr, nullptr},
    {"subscript", "Subscript"},
    {"superscript", "Superscript"},
    {"eqnEd", "Insert Equation"},
    {nullptr, nullptr},
    {"left", "Align Left"},
    {"center", "Align Center"},
    {"right", "Align Right"},
    {"bullets", "Bullets"},
    {"paragraph", "Format Paragraph"},
    {"tabs", "Format Tabs"},
    {"picture", "Format Picture Size"},
    {nullptr, nullptr},
    {"run", "Run External Application"},
    {"spreadsheet", "Run Spreadsheet"},
    {"calculator", "Run Calculator"},
    {nullptr, nullptr},
    {"help", "Show Help Menu"},
};

const ToolbarEntry kFileButtons[] = {
    {"exit", "Exit Velmoran"},
    {nullptr, nullptr},
    {"new", "New Analysis"},
    {"open", "Open Analysis"},
    {"save", "Save Analysis"},
    {"saveAs", "Save Analysis As..."},
    {nullptr, nullptr},
    {"newBlue", "New Analysis Description"},
    {"openBlue", "Open Description"},
    {"saveBlue", "Save Description"},
    {"saveAsBlue", "Save Description As..."},
    {nullptr, nullptr},
    {"print", "Print Analysis Description"},
    {"preview", "Print Preview"},
    {"configuration", "Page Setup"},
    {nullptr, nullptr},
};

const char* const kToggleKeys[] = {"bold", "italic", "underline", "subscript", "superscript",
                                   "left", "center", "right",     "bullets"};

// A refresh in progress, whichever way it ends.
struct BusyFlag {
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    bool& flag_;
};

// Selects the first entry whose text in lower case is text; none when no entry is.
void selectEntry(QComboBox* combo, const QString& text) {
    const QSignalBlocker block(combo);
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemText(i).toLower() == text)
            found = i;
    combo->setCurrentIndex(found);
    if (found < 0)
        combo->setEditText(QString());
}

}  // namespace

// ---------------------------------------------------------------- toolbars

void form_Description::SetUpDescriptionToolbar() {
    const auto entries = [](const auto& table, const std::function<void(const QString&)>& click) {
        std::vector<WorksheetToolbarEntry> out;
        for (const ToolbarEntry& e : table) {
            std::function<void()> run;
            if (e.key)
                run = [click, key = QString::fromLatin1(e.key)] { click(key); };
            out.push_back({e.key, e.tip, run});
        }
        return out;
    };
    BuildWorksheetToolbar(
        tb, entries(kFormatButtons, [this](const QString& key) { tb_ButtonClick(key); }));
    for (const char* key : kToggleKeys)
        toolbarButton(QString::fromLatin1(key))->setCheckable(true);
    BuildWorksheetToolbar(
        tb_Files, entries(kFileButtons, [this](const QString& key) { tb_Files_ButtonClick(key); }));
    tb_Files->addWidget(cbo_FontName)->setObjectName(QStringLiteral("tb_cbo_FontName"));
    tb_Files->addSeparator();
    tb_Files->addWidget(cbo_FontSize)->setObjectName(QStringLiteral("tb_cbo_FontSize"));
}

QAction* form_Description::toolbarButton(const QString& key) const {
    return findChild<QAction*>(QStringLiteral("tb_") + key);
}

void form_Description::tb_ButtonClick(const QString& key) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.ToolbarBusy)
        return;
    EditorHourglass busy;
    static const std::pair<const char*, int> edits[] = {{"undo", 0},      {"cutBlue", 3},
                                                        {"copyBlue", 4},  {"pasteBlue", 5},
                                                        {"deleteRed", 7}, {"find", 14}};
    for (const auto& [k, code] : edits) {
        if (key == QLatin1String(k)) {
            mnu_Edit_Action_Click(code);
            return;
        }
    }
    static const std::pair<const char*, int> fonts[] = {
        {"bold", 2}, {"italic", 3}, {"underline", 4}, {"fontColor", 1}};
    for (const auto& [k, index] : fonts) {
        if (key == QLatin1String(k)) {
            mnu_Font_Click(index);
            return;
        }
    }
    static const std::pair<const char*, int> alignments[] = {
        {"left", 0}, {"center", 2}, {"right", 1}};
    for (const auto& [k, alignment] : alignments) {
        if (key == QLatin1String(k)) {
            s.FormatToolbarSynced = false;
            editor_->setAlignment(alignment);
            UpdateFormatToolbar();
            return;
        }
    }
    if (key == QLatin1String("subscript"))
        editor_->toggleCharOffset(-40);
    else if (key == QLatin1String("superscript"))
        editor_->toggleCharOffset(60);
    else if (key == QLatin1String("eqnEd"))
        editor_->insertEquation(settings_.EquationEditorClass);
    else if (key == QLatin1String("bullets"))
        editor_->toggleBullets();
    else if (key == QLatin1String("paragraph"))
        mnu_Format_Paragraph_Click();
    else if (key == QLatin1String("tabs"))
        mnu_Format_Tabs_Click();
    else if (key == QLatin1String("picture")) {
        mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
        if (mnu_Format_Picture->isEnabled())
            mnu_Format_Picture_Click();
    } else if (key == QLatin1String("run"))
        mnu_Run_Action_Click(0);
    else if (key == QLatin1String("spreadsheet"))
        mnu_Run_Action_Click(1);
    else if (key == QLatin1String("calculator"))
        mnu_Run_Action_Click(2);
    else if (key == QLatin1String("help"))
        mnu_Help_Click();
}

void form_Description::tb_Files_ButtonClick(const QString& key) {
    if (key == QLatin1String("exit")) {
        mnu_Exit_Click();
        return;
    }
    if (key == QLatin1String("configuration")) {
        mnu_PageSetup_Click();
        return;
    }
    static const std::pair<const char*, int> analysis[] = {
        {"new", 0}, {"open", 1}, {"save", 2}, {"saveAs", 3}};
    for (const auto& [k, index] : analysis) {
        if (key == QLatin1String(k)) {
            ui().setHourglass(true);
            mnu_Fil_Action_Click(index);
            return;
        }
    }
    ui().setHourglass(true);
    if (key == QLatin1String("newBlue"))
        mnu_NewDescription_Click();
    else if (key == QLatin1String("openBlue"))
        mnu_File_Action_Click(0);
    else if (key == QLatin1String("saveBlue"))
        mnu_File_Action_Click(2);
    else if (key == QLatin1String("saveAsBlue"))
        mnu_File_Action_Click(3);
    else if (key == QLatin1String("print"))
        mnu_File_Print_Click();
    else if (key == QLatin1String("preview"))
        mnu_File_Preview_Click();
    ui().setHourglass(false);
}

// ---------------------------------------------------------------- refresh

void form_Description::SelectFontName(const QString& name) {
    selectEntry(cbo_FontName, name);
}

void form_Description::SelectFontSize(const QString& size) {
    selectEntry(cbo_FontSize, size);
}

void form_Description::UpdateFormatToolbar() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.FormatToolbarSynced || s.ToolbarBusy || !tb)
        return;
    s.FormatToolbarSynced = true;
    const QTextCursor c = txt_Notes->textCursor();
    s.SavedSelStart = c.selectionStart();
    s.SavedSelLength = c.selectionEnd() - c.selectionStart();
    BusyFlag busy(s.ToolbarBusy);
    const std::optional<QString> name = txt_Notes->SelFontName();
    SelectFontName(name.value_or(QString()).toLower());
    // A font this computer lacks (a text from another one) still shows its name.
    if (name && cbo_FontName->currentIndex() < 0) {
        const QSignalBlocker block(cbo_FontName);
        cbo_FontName->setEditText(*name);
    }
    const std::optional<double> size = txt_Notes->SelFontSize();
    SelectFontSize(size ? QString::number(*size, 'g', 6) : QString());
    const std::array<bool, 3> marks =
        editor_->markFormatButtons([this](const QString& key) { return toolbarButton(key); });
    for (int i = 0; i < 3; ++i)
        mnu_Font[i + 2]->setChecked(marks[i]);
}

// ---------------------------------------------------------------- Edit menu

void form_Description::mnu_Edit_Action_Click(int code) {
    if (code == 0) {
        EditorHourglass busy;
        editor_->undo();
        mnu_Edit_Action[0]->setEnabled(false);
    } else {
        editor_->editAction(code);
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
    mnu_Font[2]->setChecked(txt_Notes->SelBold().value_or(false));
    mnu_Font[3]->setChecked(txt_Notes->SelItalic().value_or(false));
    mnu_Font[4]->setChecked(txt_Notes->SelUnderline().value_or(false));
    mnu_Format_Picture->setEnabled(editor_->selectionHasPicture());
}

void form_Description::mnu_Font_Click(int index) {
    mnu_Format_Click();
    switch (index) {
        case 0:
            editor_->chooseFont();
            break;
        case 1:
            editor_->chooseFontColor();
            break;
        case 2:
            editor_->toggleBold();
            break;
        case 3:
            editor_->toggleItalic();
            break;
        case 4:
            editor_->toggleUnderline();
            break;
        default:
            return;
    }
    session_.DescriptionScreen.FormatToolbarSynced = false;
    UpdateFormatToolbar();
}

void form_Description::mnu_Format_Plain_Click() {
    editor_->formatAsPlainText();
    session_.DescriptionScreen.FormatToolbarSynced = false;
    UpdateFormatToolbar();
    mnu_Edit_Action[0]->setEnabled(false);
}

void form_Description::openDialog(const QString& mode) {
    session_.FormatDialogMode = mode;
    session_.EditTargetControl = txt_Notes;
    ShowFormatDialog({analysis_, session_, settings_}, this);
    session_.DescriptionScreen.FormatToolbarSynced = false;
    UpdateFormatToolbar();
}

void form_Description::mnu_Format_Paragraph_Click() {
    openDialog(QStringLiteral("Paragraph"));
}

void form_Description::mnu_Format_Tabs_Click() {
    openDialog(QStringLiteral("Tabs"));
}

void form_Description::mnu_Format_Picture_Click() {
    if (!editor_->selectionHasPicture())
        return;
    EditorHourglass busy;
    DescriptionScreenState& s = session_.DescriptionScreen;
    s.ToolbarBusy = true;
    session_.FormatDialogMode = QStringLiteral("PictureSize");
    session_.EditTargetControl = txt_Notes;
    ShowFormatDialog({analysis_, session_, settings_}, this);
    s.ToolbarBusy = false;
    s.FormatToolbarSynced = false;
    UpdateFormatToolbar();
}

// ---------------------------------------------------------------- font combos

namespace {

constexpr double kMaxFontPoints = 1638;

// The size an entry of the size combo begins with, when it is one the text
// box can take.
std::optional<double> fontSizeOf(const QString& text) {
    const std::optional<double> points = numericValue(TrimToNumeric(text));
    if (!points || !(*points > 0) || *points > kMaxFontPoints)
        return std::nullopt;
    return points;
}

}  // namespace

void form_Description::applyFontSize(const QString& text) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.ToolbarBusy)
        return;
    // The number the entry begins with; nothing for a text that begins with none.
    if (const std::optional<double> points = fontSizeOf(text))
        applyFontPoints(*points);
}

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
        cbo_FontSize->lineEdit()->selectAll();
        return;
    }
    applyFontPoints(*points);
}

void form_Description::applyFontPoints(double points) {
    DescriptionScreenState& s = session_.DescriptionScreen;
    const QTextCursor c = txt_Notes->textCursor();
    s.SavedSelStart = c.selectionStart();
    s.SavedSelLength = c.selectionEnd() - c.selectionStart();
    s.FormatToolbarSynced = false;
    txt_Notes->setSelFontSize(points);
    s.FormatToolbarSynced = true;
    txt_Notes->setTextCursor(c);
}

void form_Description::fontNameLeft() {
    DescriptionScreenState& s = session_.DescriptionScreen;
    if (s.FirstActivation || !s.FontNameTyped || cbo_FontName->count() == 0)
        return;
    s.FontNameTyped = false;
    // A typed name is not taken: the entry the combo has selected is.
    const int index = cbo_FontName->findText(cbo_FontName->currentText(), Qt::MatchFixedString);
    if (index < 0)
        return;
    {
        const QSignalBlocker block(cbo_FontName);
        cbo_FontName->setCurrentIndex(index);
    }
    editor_->SavedSelStart = s.SavedSelStart;
    editor_->SavedSelLength = s.SavedSelLength;
    s.FormatToolbarSynced = false;
    editor_->applyFontName(cbo_FontName->itemText(index));
    s.FormatToolbarSynced = true;
}
