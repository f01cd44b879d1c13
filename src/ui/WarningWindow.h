#pragma once
// The warning window "msgForm": asks the analyst to confirm an action of the
// user-defined worksheet that the worksheet's Cancel can no longer undo, and
// offers not to ask again.
//
// The caller's side: it tests the warning's show flag and goes on without the
// window when the flag is off; otherwise it calls ShowWarningWindow() with the
// warning's key and abandons the action when the answer is No.
//
// Controls: LblMessage, cmd(0) Yes, cmd(1) No, cmd(3) Help, chk_DontShow,
// Opt(0) "During the current Velmoran session", Opt(1) "Ever".
#include <QDialog>

#include "platform/ui/WidgetDeclarations.h"
#include "ui/Fonts.h"
#include "ui/WarningMessages.h"

struct Session;
struct Settings;

// What the window reads and writes: the key of its warning, the settings' show
// flags that a choice not to be asked again turns off, and the screen as it
// was at the opening.
struct WarningWindowParts {
    QString messageKey;
    WarningShowFlags showFlags;
    ScreenFit screen;
};

class msgForm : public QDialog {
    Q_OBJECT
public:
    explicit msgForm(const WarningWindowParts& parts, QWidget* parent = nullptr);
    // The parts of the session and the settings that the window works on, for
    // the warning of messageKey.
    static WarningWindowParts partsOf(const QString& messageKey, Session& session,
                                      Settings& settings);

    // Lays the window out for its key; false when the key does not begin with
    // "User", and the window is then not to be shown.
    bool Form_Load();

    // The answer given so far.
    WarningAnswer answer() const { return answer_; }

    void cmd_Click(int index);
    void chk_DontShow_Click();
    // Writes the check box's choice for the current key, lets pending
    // messages run and closes the window.
    void SaveWarningChoice();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    WarningWindowParts p_;
    WarningAnswer answer_ = WarningAnswer::None;
    QLabel* LblMessage;
    QLabel* imgIcon;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QPushButton* cmdHelp;
    QCheckBox* chk_DontShow;
    QRadioButton* OptSession;
    QRadioButton* OptEver;
};

// Shows the warning of messageKey modally (nothing, and no answer, for a key
// that does not begin with "User"); a choice not to be asked again goes into
// settings.
WarningAnswer ShowWarningWindow(const QString& messageKey, Session& session, Settings& settings,
                                QWidget* parent = nullptr);
