/*
 * Fills, clears and selects in a combo box, a list box or a grid's combo-box cell through one
 * interface. The constructor used sets one of three pointers, and the methods branch on it.
 * Filling a combo or list box is silent and ends with nothing selected, so listeners first hear of
 * the new entries through a later selection.
 */
#include "ui/UnitsLists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "data/UnitsDatabase.h"
#include "platform/ui/SpreadGrid.h"

void ListHolder::clear() {
    if (combo_) {
        const QSignalBlocker block(combo_);
        combo_->clear();
    } else if (list_) {
        const QSignalBlocker block(list_);
        list_->clear();
    } else if (grid_) {
        grid_->setTypeComboBoxList(QString());
    }
}

void ListHolder::setItems(const QStringList& items, const QList<double>& ratios) {
    if (combo_) {
        const QSignalBlocker block(combo_);
        // Appends to what is there, so a refill needs clear() first. Ratios may be fewer than
        // items: three items with one ratio leave the last two without data.
        for (qsizetype i = 0; i < items.size(); ++i) {
            combo_->addItem(items[i]);
            if (i < ratios.size())
                combo_->setItemData(static_cast<int>(i), ratios[i], kUnitRatioRole);
        }
        combo_->setCurrentIndex(-1);
    } else if (list_) {
        const QSignalBlocker block(list_);
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto* item = new QListWidgetItem(items[i], list_);
            if (i < ratios.size())
                item->setData(kUnitRatioRole, ratios[i]);
        }
        list_->setCurrentRow(-1);
    } else if (grid_) {
        // The grid takes one string with a tab after each entry: "mm" and "in" become "mm\tin\t".
        // The ratios are not passed on.
        QString text;
        for (const QString& item : items)
            text += item + QLatin1Char('\t');
        grid_->setTypeComboBoxList(text);
    }
}

int ListHolder::count() const {
    if (combo_)
        return combo_->count();
    if (list_)
        return list_->count();
    return grid_ ? static_cast<int>(grid_->comboBoxItems(grid_->Row(), grid_->Col()).size()) : 0;
}

void ListHolder::setSelection(int position) {
    if (combo_)
        combo_->setCurrentIndex(position);
    else if (list_)
        list_->setCurrentRow(position);
    else if (grid_)
        grid_->setTypeComboBoxCurSel(position);
}

void ListHolder::setText(const QString& text) {
    if (grid_)
        grid_->setText(text);
}

void addUnitItems(QComboBox* list, const QList<UnitEntry>& units) {
    QStringList names;
    QList<double> ratios;
    for (const UnitEntry& u : units) {
        names << u.units;
        ratios << u.multiplier;
    }
    ListHolder(list).setItems(names, ratios);
}
