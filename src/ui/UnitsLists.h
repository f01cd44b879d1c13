#pragma once
// The lists that hold measurement areas or units: a combo box, a list box or
// a grid's combo-box cell, each entry with its unit's multiplier.
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QListWidget;
class SpreadGrid;
struct UnitEntry;

// The item data role that holds a unit's multiplier.
inline constexpr int kUnitRatioRole = Qt::UserRole + 1;

// What an area or units list fills: a combo box, a list box, or the
// combo-box cell that a grid addresses (its Row and Col).
class ListHolder {
public:
    ListHolder(QComboBox* box) : combo_(box) {}
    ListHolder(QListWidget* list) : list_(list) {}
    ListHolder(SpreadGrid* grid) : grid_(grid) {}

    void clear();
    // The items with their ratios (item data) where the holder keeps them.
    void setItems(const QStringList& items, const QList<double>& ratios = {});
    int count() const;
    // Raises the holder's selection events as a user's choice would; -1 for none.
    void setSelection(int position);
    bool isGrid() const { return grid_ != nullptr; }
    // The grid cell's text.
    void setText(const QString& text);

private:
    QComboBox* combo_ = nullptr;
    QListWidget* list_ = nullptr;
    SpreadGrid* grid_ = nullptr;
};

// Adds the units to a list with their multipliers as item data, without
// raising its selection events.
void addUnitItems(QComboBox* list, const QList<UnitEntry>& units);
