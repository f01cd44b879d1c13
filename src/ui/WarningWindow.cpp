/*
 * Builds and runs the modal question that confirms an action. ShowWarningWindow constructs the
 * dialog, lets Form_Load fill it for the message key, and enters exec() only if that succeeds.
 * Buttons and letter keys meet in cmd_Click, where Yes and No both record a choice before closing
 * and Help leaves the window open. The show flags are references into the settings, so a choice
 * takes effect there directly.
 */
#include "ui/WarningWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "ui/ContextHelp.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/WarningMessages.h"

namespace {

constexpr int kHelpTopic = 800;
// The label's designed width (5604 twips) and the client width (6792 twips) at
// 15 twips per pixel.
constexpr int kMessageWidth = 374;
constexpr int kClientWidth = 453;

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);  // the focused button answers Enter
    b->setMinimumSize(70, 23);
    return b;
}

}  // namespace

// Creates the controls, lays them out and connects them; the message and the starting states come
// from Form_Load, which must run before the window is shown. p_ is a copy, but the flags in it
// still refer to the settings, which must therefore outlive the dialog.
msgForm::msgForm(const WarningWindowParts& parts, QWidget* parent) : QDialog(parent), p_(parts) {
    setObjectName(QStringLiteral("msgForm"));
    setHelpPage(this, kHelpTopic);
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    const QIcon question = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
    imgIcon->setPixmap(question.pixmap(32, 32));
    imgIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    LblMessage = new QLabel(this);
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    LblMessage->setWordWrap(true);
    LblMessage->setFixedWidth(kMessageWidth);
    LblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdYes = makeButton(QStringLiteral("cmd(0)"), QStringLiteral("&Yes"), this);
    cmdNo = makeButton(QStringLiteral("cmd(1)"), QStringLiteral("&No"), this);
    cmdHelp = makeButton(QStringLiteral("cmd(3)"), QStringLiteral("&Help"), this);
    chk_DontShow = new QCheckBox(QStringLiteral("Don't show this message again."), this);
    chk_DontShow->setObjectName(QStringLiteral("chk_DontShow"));
    // The two radio buttons share the dialog as parent, so Qt makes them exclusive: checking one
    // clears the other.
    OptSession = new QRadioButton(QStringLiteral("During the current Velmoran session"), this);
    OptSession->setObjectName(QStringLiteral("Opt(0)"));
    OptEver = new QRadioButton(QStringLiteral("Ever"), this);
    OptEver->setObjectName(QStringLiteral("Opt(1)"));

    auto* top = new QHBoxLayout;
    top->addWidget(imgIcon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(LblMessage, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);

    // The check box lines up with Yes; the options stand a little further in,
    // one under the other and closer together than the other rows.
    auto* options = new QVBoxLayout;
    options->setSpacing(2);
    options->setContentsMargins(18, 0, 0, 0);
    options->addWidget(OptSession);
    options->addWidget(OptEver);

    auto* choice = new QVBoxLayout;
    choice->setSpacing(2);
    choice->addWidget(chk_DontShow);
    choice->addLayout(options);
    auto* choiceRow = new QHBoxLayout;
    // Integer division: 453 / 5 gives an indent of 90 pixels.
    choiceRow->addSpacing(kClientWidth / 5);
    choiceRow->addLayout(choice);
    choiceRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addLayout(choiceRow);
    // The dialog keeps the size its layout asks for, so the user can't resize it and it follows
    // the height of the wrapped message.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdYes, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmd_Click(1); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmd_Click(3); });
    // clicked, unlike toggled, is not sent by setChecked(), so Form_Load has to set the state of
    // the options itself.
    connect(chk_DontShow, &QCheckBox::clicked, this, [this] { chk_DontShow_Click(); });
}

// Puts the window into its starting state. The prefix test comes first, so a refused key leaves
// the controls untouched.
bool msgForm::Form_Load() {
    if (!p_.messageKey.startsWith(QStringLiteral("User")))
        return false;
    if (p_.screen.smallFonts)
        FitFormToScreen(p_.screen, this);
    setWindowTitle(QStringLiteral("Warning"));
    LblMessage->setText(WarningText(p_.messageKey));
    chk_DontShow->setChecked(false);
    // "During the current session" is preselected, so ticking the check box alone records the
    // shorter choice. Both options stay disabled until then.
    OptSession->setChecked(true);
    OptSession->setEnabled(false);
    OptEver->setEnabled(false);
    // Enter answers Yes at first; as the buttons are auto-default, moving the focus to No makes
    // Enter answer No.
    cmdYes->setDefault(true);
    cmdYes->setFocus();
    // Needed after the text is set, because the height of the wrapped label depends on it.
    adjustSize();
    return true;
}

// The index is the number in the button's object name, and there is no button 2. Yes and No both
// end in accept(), so the return value of exec() does not tell them apart.
void msgForm::cmd_Click(int index) {
    switch (index) {
        case 0:
            p_.result = 6;
            SaveWarningChoice();
            break;
        case 1:
            // "Don't show again" goes with Yes only: a No abandons this one
            // action, and a warning switched off by it would turn every later
            // one into a silent Yes.
            p_.result = 7;
            // The first false overrides a ticked box: "False" is written, the option key is
            // removed and the show flag stays as it is.
            recordWarningChoice(p_.showFlags, p_.messageKey, false, false);
            ui().processEvents();
            accept();
            break;
        case 3:
            ShowHelpTopic(kHelpTopic);
            break;
        default:
            break;
    }
}

void msgForm::chk_DontShow_Click() {
    const bool ticked = chk_DontShow->isChecked();
    OptSession->setEnabled(ticked);
    OptEver->setEnabled(ticked);
}

// The state of OptEver is passed even when the box is not ticked; recordWarningChoice looks at it
// only when it is.
void msgForm::SaveWarningChoice() {
    recordWarningChoice(p_.showFlags, p_.messageKey, chk_DontShow->isChecked(),
                        OptEver->isChecked());
    ui().processEvents();
    accept();
}

// Handles the plain letters and Esc and returns at once, so a key that has answered is not handled
// a second time by QDialog. Other keys go on to the base class, which lets Enter press the default
// button.
void msgForm::keyPressEvent(QKeyEvent* event) {
    // Esc answers No; the title bar's close leaves the question unanswered.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
        // As in the other question boxes, a button answers its first letter
        // without Alt; the dialog has no box to type into.
        switch (event->key()) {
            case Qt::Key_Y:
                cmdYes->click();
                return;
            case Qt::Key_N:
                cmdNo->click();
                return;
            case Qt::Key_H:
                cmdHelp->click();
                return;
            case Qt::Key_Escape:
                if (event->modifiers() == Qt::NoModifier) {
                    // Takes the same path as the No button, so the choice is recorded too;
                    // QDialog's own handling of Esc would only reject the dialog. Shift+Esc is
                    // left to the base class.
                    cmd_Click(1);
                    return;
                }
                break;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(event);
}

WarningWindowParts msgForm::partsOf(Session& session, Settings& settings) {
    // The flags are matched to WarningShowFlags by position: worksheet, remove, insert. All three
    // are bool, so a swapped pair would still compile and switch off the wrong warning.
    return {session.MessageFormKey,
            session.MessageFormResult,
            {settings.ShowUserWorksheetMessage, settings.ShowUserDeleteMessage,
             settings.ShowUserInsertMessage},
            screenFitOf(session)};
}

// The dialog lives on the stack for the length of this call. Without a parent it takes the active
// window as its owner.
void ShowWarningWindow(Session& session, Settings& settings, QWidget* parent) {
    msgForm form(msgForm::partsOf(session, settings),
                 parent ? parent : QApplication::activeWindow());
    if (!form.Form_Load())
        return;
    form.exec();
}
