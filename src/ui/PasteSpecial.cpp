/*
 * Asks for a paste form through a modal dialog, unless a chooser has been installed, which then
 * answers in its place. Both functions reach that chooser through one static holder.
 */
#include "ui/PasteSpecial.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// Empty until a chooser is set, and emptiness is what selects the dialog.
PasteSpecialChooser& replacement() {
    static PasteSpecialChooser chooser;
    return chooser;
}

}  // namespace

std::optional<QString> choosePasteSpecialForm(QWidget* parent, const QStringList& forms) {
    if (replacement())
        return replacement()(parent, forms);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("PasteSpecial"));
    d.setWindowTitle(QStringLiteral("Paste Special"));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Paste the clipboard as:"), &d));
    auto* list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("lst_PasteAs"));
    list->addItems(forms);
    // With a row selected from the start, OK pressed at once returns the first form.
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    // An empty list has no current item, so even OK then counts as no choice.
    if (d.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->text();
}

PasteSpecialChooser setPasteSpecialChooser(PasteSpecialChooser chooser) {
    return std::exchange(replacement(), std::move(chooser));
}
