#pragma once
// Small routines that many windows share: their controls, committing the entry
// being edited, enabling a container, fitting fields into panels, topmost
// windows, digit-only fields and opening a combo box's list.
#include <QList>
#include <QString>

#include "platform/ui/WidgetDeclarations.h"

// The window's controls: its named descendant widgets in creation order
// (Qt's own inner widgets carry no name or one beginning with "qt_").
QList<QWidget*> formControls(QWidget* form);

// A window's controls still send signals and events while they are destroyed
// (a box losing the focus): called first in the window's destructor, it cuts
// every connection from a control to the window and takes the window and its
// helper filters off the controls, so nothing reaches the window's handlers
// once it is no longer whole.
void DetachControlsBeforeDestruction(QWidget* window);

// A named frame, or label, with a sunken panel's edge.
QFrame* SunkenPanel(QWidget* parent, const QString& name);
QLabel* SunkenLabel(QWidget* parent, const QString& name);

// Moves the focus to other and back to the field being edited, so that the
// field's leave handler commits its entry.
void CommitActiveControl(QWidget* form, QWidget* other);
// Enables or disables the controls placed directly in container, then container itself.
void EnableContainer(QWidget* form, QWidget* container, bool enabled);
// Fits every text field that sits on a panel: 4 pixels in from each side and
// height pixels high, centred in the panel's height.
void MoveInContainer(QWidget* form, int height);
// Keeps a window above the others, or lets it go.
void SetTopmost(QWidget* window, bool topmost);
// Shows a window that its command opens again: one the user minimized comes
// back as it was before (a maximized one stays maximized), in front and active.
void ShowRestoredInFront(QWidget* window);
// True when the keyboard focus is on widget or inside it (a grid's cell editor).
bool FocusIsWithin(const QWidget* widget);
// Makes a field accept digits only.
void SetWindowStyle(QLineEdit* field);
// Opens a combo box's list when it is closed, closes it when it is open.
void SendControlMessage(QComboBox* combo);

// A sunken panel named name holding one entry control, 4 pixels in from its sides.
QFrame* PanelWith(QWidget* parent, const QString& name, QWidget* content);
// A raised label panel with its caption.
QLabel* LabelPanel(QWidget* parent, const QString& name, const QString& caption);

// Presses a window's own hidden button by name (the close of the main window
// runs a worksheet's Cancel); nothing when the window or the button is missing.
void PressHiddenButton(QWidget* window, const QString& name);

// Disables a window while a command runs on it; however the command ends, the
// pointer is restored, pending events run and the window is enabled again.
class DisabledWhileRunning {
public:
    explicit DisabledWhileRunning(QWidget* window);
    ~DisabledWhileRunning();
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    QWidget* window_;
};
