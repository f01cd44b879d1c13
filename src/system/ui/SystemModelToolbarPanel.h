#pragma once
// The System Model window's toolbar: 31 buttons in nine groups, each
// standing for a command of the window's menus.
#include <QString>
#include <QToolBar>
#include <vector>

struct WorksheetToolbarEntry;

class SystemModelToolbarPanel final : public QToolBar {
    Q_OBJECT
public:
    explicit SystemModelToolbarPanel(QWidget* parent);

    // The buttons built anew.
    void BuildToolbar(const std::vector<WorksheetToolbarEntry>& buttons);

signals:
    // The button of `key` pressed.
    void buttonClicked(const QString& key);
};
