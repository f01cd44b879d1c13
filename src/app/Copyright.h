#pragma once
// The start-up window: runs the start-up and, three seconds later, opens the
// main window on the start-up screen.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/GroupMembers.h"
#include "model/analysis/StateGroups.h"

class ToolbarForm;
struct WorksheetServices;

class Copyright final : public QWidget, private GroupMembers {
    Q_OBJECT
public:
    // The groups and the services over them are the program's own, which the
    // main window is handed in turn.
    Copyright(const StateGroups& groups, const WorksheetServices& services,
              QWidget* parent = nullptr);

    // Runs the whole start-up. False when the program must end at once (a
    // second instance, or no units database and the user chose to stop).
    bool Form_Load(const QString& commandLine);

    // Opens the main window on the start-up screen and closes this window.
    void Timer1_Timer();

    QLabel* Image1;
    QLabel* Lbl_Status;
    QLabel* Lbl_Date;
    QTimer* Timer1;

signals:
    void mainWindowOpened(ToolbarForm* form);

private:
    void placeLabels();

    const WorksheetServices& services_;
};
