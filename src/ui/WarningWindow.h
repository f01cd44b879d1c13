#pragma once
// The warning window "msgForm": asks the analyst to confirm an action of the
// user-defined worksheet that the worksheet's Cancel can no longer undo, and
// offers not to ask again.
//
// The caller's side: it tests the warning's show flag and goes on without the
// window when the flag is off; otherwise it sets its session's MessageFormKey
// and calls ShowWarningWindow(). Afterwards MessageFormResult is 7 (No: abandon the
// action), 6 (Yes) or unchanged (the window was closed otherwise: go ahead);
// the caller sets it back to -1.
//
// Controls: LblMessage, cmd(0) Yes, cmd(1) No, cmd(3) Help, chk_DontShow,
// Opt(0) "During the current Velmoran session", Opt(1) "Ever".
#include <QDialog>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/WidgetDeclarations.h"

class msgForm : public QDialog {
    Q_OBJECT
public:
    msgForm(Session& session, Settings& settings, QWidget* parent = nullptr);

    // Lays the window out for MessageFormKey; false when the key does not
    // begin with "User", and the window is then not to be shown.
    bool Form_Load();

    void cmd_Click(int index);
    void chk_DontShow_Click();
    // Writes the check box's choice for the current key, lets pending
    // messages run and closes the window.
    void SaveWarningChoice();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& session_;
    Settings& settings_;
    QLabel* LblMessage;
    QLabel* imgIcon;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QPushButton* cmdHelp;
    QCheckBox* chk_DontShow;
    QRadioButton* OptSession;
    QRadioButton* OptEver;
};

// Shows the warning of the session's MessageFormKey modally (nothing for a key
// that does not begin with "User"); a choice not to be asked again goes into
// settings.
void ShowWarningWindow(Session& session, Settings& settings, QWidget* parent = nullptr);
