#include "tools/RichTextFormatCommands.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <optional>
#include <vector>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/RichTextBox.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/RichTextEditor.h"
#include "ui/WorksheetToolbar.h"

namespace {

const RichTextToolbarEntry kFormatButtons[] = {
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
};

const char* const kToggleKeys[] = {"bold", "italic", "underline", "subscript", "superscript",
                                   "left", "center", "right",     "bullets"};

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

RichTextFormatParts RichTextFormatCommands::partsOf(Session& session, Settings& settings) {
    return {.formatDialogMode = session.FormatDialogMode,
            .equationEditor = settings.EquationEditorClass,
            .showFormatDialog = [&session, &settings](QObject* target, QWidget* parent) {
                ShowFormatDialog(target, session, settings, parent);
            }};
}

RichTextFormatCommands::RichTextFormatCommands(const RichTextFormatParts& parts,
                                               RichTextEditor& editor, RichTextBox* text,
                                               QWidget* window, RichTextFormatControls controls)
    : p_(parts), editor_(editor), text_(text), window_(window), controls_(std::move(controls)) {}

void RichTextFormatCommands::buildToolbars(
    QToolBar* format, std::span<const RichTextToolbarEntry> first,
    std::span<const RichTextToolbarEntry> last,
    const std::function<void(const QString&)>& formatClick, QToolBar* files,
    std::span<const RichTextToolbarEntry> fileButtons,
    const std::function<void(const QString&)>& filesClick) const {
    const auto add = [](std::vector<WorksheetToolbarEntry>& out,
                        std::span<const RichTextToolbarEntry> table,
                        const std::function<void(const QString&)>& click) {
        for (const RichTextToolbarEntry& e : table) {
            std::function<void()> run;
            if (e.key)
                run = [click, key = QString::fromLatin1(e.key)] { click(key); };
            out.push_back({e.key, e.tip, run});
        }
    };
    std::vector<WorksheetToolbarEntry> formatEntries;
    add(formatEntries, first, formatClick);
    add(formatEntries, kFormatButtons, formatClick);
    add(formatEntries, last, formatClick);
    BuildWorksheetToolbar(format, formatEntries);
    for (const char* key : kToggleKeys)
        toolbarButton(QString::fromLatin1(key))->setCheckable(true);
    std::vector<WorksheetToolbarEntry> fileEntries;
    add(fileEntries, fileButtons, filesClick);
    BuildWorksheetToolbar(files, fileEntries);
    files->addWidget(controls_.fontNames)->setObjectName(QStringLiteral("tb_cbo_FontName"));
    files->addSeparator();
    files->addWidget(controls_.fontSizes)->setObjectName(QStringLiteral("tb_cbo_FontSize"));
}

QAction* RichTextFormatCommands::toolbarButton(const QString& key) const {
    return window_->findChild<QAction*>(QStringLiteral("tb_") + key);
}

void RichTextFormatCommands::updateFormatMenu() const {
    controls_.font[2]->setChecked(text_->SelBold().value_or(false));
    controls_.font[3]->setChecked(text_->SelItalic().value_or(false));
    controls_.font[4]->setChecked(text_->SelUnderline().value_or(false));
    controls_.pictureSize->setEnabled(editor_.selectionHasPicture());
}

bool RichTextFormatCommands::runFontItem(int index) {
    updateFormatMenu();
    switch (index) {
        case 0:
            editor_.chooseFont();
            break;
        case 1:
            editor_.chooseFontColor();
            break;
        case 2:
            editor_.toggleBold();
            break;
        case 3:
            editor_.toggleItalic();
            break;
        case 4:
            editor_.toggleUnderline();
            break;
        default:
            return false;
    }
    controls_.formatChanged();
    return true;
}

void RichTextFormatCommands::formatAsPlainText() {
    editor_.formatAsPlainText();
    controls_.formatChanged();
    controls_.undo->setEnabled(false);
}

void RichTextFormatCommands::showFormatDialog(const QString& mode) {
    p_.formatDialogMode = mode;
    p_.showFormatDialog(text_, window_);
}

void RichTextFormatCommands::formatDialog(const QString& mode) {
    showFormatDialog(mode);
    controls_.formatChanged();
}

bool RichTextFormatCommands::runFormatButton(const QString& key) {
    static const std::pair<const char*, int> fonts[] = {
        {"bold", 2}, {"italic", 3}, {"underline", 4}, {"fontColor", 1}};
    for (const auto& [k, index] : fonts) {
        if (key == QLatin1String(k)) {
            runFontItem(index);
            return true;
        }
    }
    static const std::pair<const char*, int> alignments[] = {
        {"left", 0}, {"center", 2}, {"right", 1}};
    for (const auto& [k, alignment] : alignments) {
        if (key == QLatin1String(k)) {
            editor_.setAlignment(alignment);
            controls_.formatChanged();
            return true;
        }
    }
    if (key == QLatin1String("subscript"))
        editor_.toggleCharOffset(-40);
    else if (key == QLatin1String("superscript"))
        editor_.toggleCharOffset(60);
    else if (key == QLatin1String("eqnEd"))
        editor_.insertEquation(p_.equationEditor);
    else if (key == QLatin1String("bullets"))
        editor_.toggleBullets();
    else if (key == QLatin1String("paragraph"))
        formatDialog(QStringLiteral("Paragraph"));
    else if (key == QLatin1String("tabs"))
        formatDialog(QStringLiteral("Tabs"));
    else
        return false;
    return true;
}

void RichTextFormatCommands::showSelectionFormat() {
    QComboBox* names = controls_.fontNames;
    const std::optional<QString> name = text_->SelFontName();
    selectFontName(name.value_or(QString()).toLower());
    // A font this computer lacks (a text from another one) still shows its name.
    if (name && names->currentIndex() < 0) {
        const QSignalBlocker block(names);
        names->setEditText(*name);
    }
    const std::optional<double> size = text_->SelFontSize();
    selectFontSize(size ? QString::number(*size, 'g', 6) : QString());
    const std::array<bool, 3> marks =
        editor_.markFormatButtons([this](const QString& key) { return toolbarButton(key); });
    for (int i = 0; i < 3; ++i)
        controls_.font[std::size_t(i) + 2]->setChecked(marks[std::size_t(i)]);
}

void RichTextFormatCommands::selectFontName(const QString& text) {
    selectEntry(controls_.fontNames, text);
}

void RichTextFormatCommands::selectFontSize(const QString& text) {
    selectEntry(controls_.fontSizes, text);
}

bool RichTextFormatCommands::filterEvent(QObject* watched, QEvent* event, bool& fontNameTyped,
                                         const std::function<void()>& fontNameLeft) {
    if (watched == text_) {
        const int command = RichTextEditor::formatKeyCommand(event);
        if (command == 5)
            formatAsPlainText();
        else if (command > 0)
            runFontItem(command);
        if (command >= 0)
            return true;
    }
    QComboBox* names = controls_.fontNames;
    const QEvent::Type type = event->type();
    if (watched == names->lineEdit() && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            fontNameLeft();
            return true;
        }
        if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete)
            fontNameTyped = true;
    }
    if ((watched == names || watched == names->lineEdit()) && type == QEvent::FocusOut)
        fontNameLeft();
    return false;
}
