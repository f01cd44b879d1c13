#pragma once
// The System Model window's toolbar: 31 buttons in nine groups, each
// standing for a command of the window's menus.
#include <QString>
#include <QToolBar>

class SystemModelToolbarPanel final : public QToolBar {
    Q_OBJECT
public:
    explicit SystemModelToolbarPanel(QWidget* parent);

    // The buttons built anew; the row buttons usable as the Edit menu's
    // insert and delete items are shown.
    void BuildToolbar(bool insertRow, bool deleteRow);

signals:
    // The button of `key` pressed.
    void buttonClicked(const QString& key);
};
