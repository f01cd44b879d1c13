#pragma once
// The System Model window's status bar: two panels of text about the control
// the user is at.
#include <QStatusBar>

class SystemModelStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit SystemModelStatusBar(QWidget* parent);

    void showStatus(const QString& first, const QString& second);
    // The messages the chain's recompute holds for Recalc and Update.
    void showHeldMessages(const QString& text);
};
