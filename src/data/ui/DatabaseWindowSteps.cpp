/*
 * Holds the small steps that the database windows share, from leaving on Escape to the search
 * while typing, whose index stays with the caller between calls.
 */
#include "data/ui/DatabaseWindowSteps.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

#include "data/ItemFind.h"
#include "platform/UiServices.h"

void rejectAsReturn(QDialog* window, bool closing, const std::function<void()>& returnCommand) {
    if (!closing) {
        returnCommand();
        return;
    }
    // The qualified call passes by the window's own reject, which may itself lead here and would
    // then never end.
    window->QDialog::reject();
}

bool recordsAtHand(bool open, int records, const QString& notOpen, const QString& empty) {
    // The order matters: a closed database is told as not open, whatever its record count.
    if (!open) {
        MsgBox(notOpen, MsgButtons::OK);
        return false;
    }
    if (records == 0) {
        MsgBox(empty, MsgButtons::OK);
        return false;
    }
    return true;
}

bool changeConfirmed(const QString& question, MsgIcon icon, const QString& title) {
    return MsgBox(question, MsgButtons::YesNo, icon, title) == MsgAnswer::Yes;
}

void checkOnly(const QList<QAction*>& entries, int index) {
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == index);
}

int findItemAsTyped(std::unique_ptr<ItemFindIndex>& index, const QString& dateFormat,
                    const RecordSet& items, const QString& field, const QString& typed,
                    QLabel* notice) {
    int row = -1;
    if (items.recordCount() > 0) {
        if (!index || index->field() != field)
            index = std::make_unique<ItemFindIndex>(dateFormat, items, field);
        row = index->findFirstLike(typed);
    }
    // An empty find box gives no notice, even when no row is found, so clearing the box also
    // clears an earlier message.
    const bool none = row < 0 && !typed.isEmpty();
    const QString text = none ? QStringLiteral("No item's ") + field +
                                    QStringLiteral(" begins with \"") + typed +
                                    QStringLiteral("\".")
                              : QString();
    notice->setText(text);
    notice->setToolTip(text);
    notice->setVisible(none);
    return row;
}
