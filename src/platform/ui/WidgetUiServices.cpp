#include "platform/ui/WidgetUiServices.h"

#include "platform/ui/DialogFocusReturn.h"
#include "platform/ui/LineEditStart.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// At its own size the dialog elides the detail columns ("195...KiB"): the user
// should read a file's size, type and date without dragging the dividers.
void fitDetailColumns(QFileDialog* dialog) {
    const QRect screen = dialog->screen()->availableGeometry();
    dialog->resize(std::min(880, screen.width() - 40), std::min(540, screen.height() - 60));
    for (QTreeView* view : dialog->findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        if (header->count() < 2)
            continue;
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c)
            header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

// Every dialog of the program takes one file. Qt's own dialog reads a typed
// name with a double quote as a list of quoted names and returns the part
// between the quotes, in the folder shown: quotes are legal in a Linux name,
// so the text typed is the one name, where it was typed.
class OneFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString chosenFile() const {
        if (!typed_.isEmpty())
            return typed_;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }
    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = edit ? edit->text() : QString();
        if (!text.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QString path = QDir::cleanPath(directory().absoluteFilePath(text));
        const QFileInfo file(path);
        if (file.isDir()) {
            setDirectory(path);
            edit->clear();
            return;
        }
        if (acceptMode() == QFileDialog::AcceptOpen) {
            if (fileMode() == QFileDialog::ExistingFile && !file.exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nFile not found.\nPlease verify the "
                                                    "correct file name was given.")
                                         .arg(QDir::toNativeSeparators(path)));
                return;
            }
        } else if (file.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
            const auto answer = QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1 already exists.\nDo you want to replace it?")
                    .arg(file.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return;
        }
        typed_ = path;
        QDialog::accept();
    }

private:
    QString typed_;
};

OneFileDialog* makeFileDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    auto* dialog = new OneFileDialog(dialogParent(), r.title);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen && r.mustExist ? QFileDialog::ExistingFile
                                                                       : QFileDialog::AnyFile);
    if (!r.promptOverwrite)
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QString filters = qtFilterFromPipes(r.filter);
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(QStringLiteral(";;"));
        dialog->setNameFilters(list);
        const int index = r.filterIndex - 1;
        if (index >= 0 && index < list.size())
            dialog->selectNameFilter(list[index]);
    }
    dialog->setDirectory(fileDialogStartFolder(r));
    if (!r.fileName.isEmpty())
        dialog->selectFile(r.fileName);
    fitDetailColumns(dialog);
    return dialog;
}

// A box as narrow as its text would leave no room on the title bar for the
// title beside the window's icon and buttons, and the title would be cut.
void widenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(box.windowTitle()) * 5 / 4 + 6 * fm.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Yes, No, Cancel and the others answer to their first letter, as people
// expect of a question box; OK alone needs none.
QString withMnemonic(const QString& caption) {
    return caption == QLatin1String("OK") ? caption : QLatin1Char('&') + caption;
}

std::optional<QString> runFileDialog(OneFileDialog* dialog) {
    std::optional<QString> result;
    if (dialog->exec() == QDialog::Accepted) {
        const QString file = dialog->chosenFile();
        if (!file.isEmpty())
            result = file;
    }
    delete dialog;
    return result;
}

}  // namespace

WidgetUiServices::WidgetUiServices() {
    DialogFocusReturn::install();
    LineEditStart::install();
}

MsgAnswer WidgetUiServices::messageBox(const MessageRequest& r) {
    QMessageBox box(qtIcon(r.icon), r.title, r.text, QMessageBox::NoButton, dialogParent());
    const QStringList captions = buttonCaptions(r.buttons);
    QList<QPushButton*> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        const MsgAnswer answer = answerOfButton(r.buttons, i);
        const QMessageBox::ButtonRole role =
            answer == MsgAnswer::Yes || answer == MsgAnswer::OK || answer == MsgAnswer::Retry
                ? QMessageBox::AcceptRole
            : answer == MsgAnswer::No ? QMessageBox::NoRole
                                      : QMessageBox::RejectRole;
        buttons << box.addButton(withMnemonic(captions[i]), role);
    }
    const int def = r.defaultButton >= 0 && r.defaultButton < buttons.size() ? r.defaultButton : 0;
    box.setDefaultButton(buttons[def]);
    // The close box answers as Cancel where there is one, else as the only button.
    QPushButton* escape = buttons.last();
    for (int i = 0; i < captions.size(); ++i) {
        if (answerOfButton(r.buttons, i) == MsgAnswer::Cancel)
            escape = buttons[i];
    }
    if (r.buttons == MsgButtons::YesNo)
        escape = nullptr;
    if (escape)
        box.setEscapeButton(escape);
    if (r.help) {
        // Help answers nothing: the box stays up while the help shows.
        QPushButton* help = box.addButton(withMnemonic(QStringLiteral("Help")), QMessageBox::HelpRole);
        help->setObjectName(QStringLiteral("cmd_Help"));
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, &box, [&r] { r.help(); });
    }
    widenForTitle(box);
    const bool wasBusy = busy_;
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    box.exec();
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return answerOfButton(r.buttons, i);
    }
    return escape ? answerOfButton(r.buttons, static_cast<int>(buttons.indexOf(escape)))
                  : answerOfButton(r.buttons, def);
}

std::optional<QString> WidgetUiServices::openFileName(const FileDialogRequest& r) {
    return runFileDialog(makeFileDialog(r, QFileDialog::AcceptOpen));
}

std::optional<QString> WidgetUiServices::saveFileName(const FileDialogRequest& r) {
    return runFileDialog(makeFileDialog(r, QFileDialog::AcceptSave));
}

std::optional<QString> WidgetUiServices::saveFileName(const FileDialogRequest& r,
                                                      int& chosenFilter) {
    OneFileDialog* dialog = makeFileDialog(r, QFileDialog::AcceptSave);
    std::optional<QString> result;
    chosenFilter = r.filterIndex;
    if (dialog->exec() == QDialog::Accepted &&
        !dialog->chosenFile().isEmpty()) {
        result = dialog->chosenFile();
        const int index = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
        if (index >= 0)
            chosenFilter = index + 1;
    }
    delete dialog;
    return result;
}

std::optional<FontChoice> WidgetUiServices::chooseFont(const FontChoice& initial) {
    QFont font(initial.name, initial.size);
    font.setItalic(initial.italic);
    font.setBold(initial.bold);
    // A family the system lacks is offered as the one it shows in its place
    // (Arial as Liberation Sans, its metric twin), so that the dialog starts
    // on it with its style; chosen again, it keeps the name it was given.
    const QString offered = initial.name.isEmpty() ? QString() : QFontInfo(font).family();
    if (!offered.isEmpty()) {
        font.setFamilies({offered});
        // The dialog finds the style by its name: name the family's own
        // style nearest the weight and slant (DejaVu Sans calls its regular
        // "Book", and a dialog that finds no "Normal" takes another).
        const int wanted = initial.bold ? QFont::Bold : QFont::Normal;
        int best = std::numeric_limits<int>::max();
        for (const QString& style : QFontDatabase::styles(offered)) {
            const QFont f = QFontDatabase::font(offered, style, initial.size);
            const int distance = std::abs(int(f.weight()) - wanted) +
                                 (f.italic() != initial.italic ? 10000 : 0) +
                                 std::abs(f.stretch() - int(QFont::Unstretched)) * 10;
            if (distance < best) {
                best = distance;
                font.setStyleName(style);
            }
        }
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, dialogParent(), initial.title,
                                              QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    FontChoice c;
    c.name = !offered.isEmpty() && chosen.family() == offered ? initial.name : chosen.family();
    c.size = chosen.pointSize() > 0 ? chosen.pointSize() : static_cast<int>(chosen.pointSizeF() + 0.5);
    c.italic = chosen.italic();
    c.bold = chosen.bold();
    return c;
}

std::optional<QString> WidgetUiServices::inputBox(const InputRequest& r) {
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), r.title, r.prompt, QLineEdit::Normal,
                                               r.defaultText, &ok);
    if (!ok)
        return {};
    return text;
}

void WidgetUiServices::setHourglass(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void WidgetUiServices::processEvents() {
    QApplication::processEvents();
}
