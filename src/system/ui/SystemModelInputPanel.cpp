/*
 * Shows the input of the current module in three edit boxes and a computed component, and stores
 * what the user types there. Typing sets session_.UserEdited; leaving a box or pressing Enter runs
 * its LostFocus method, which passes the text to the module panel and signals the result. Text the
 * program fills in is remembered per box, so that only a real change is stored. A refused text
 * stays in its box, which gets the focus back; leaving it again unchanged restores the stored
 * values. While quiet_ is set, nothing is stored.
 */
#include "system/ui/SystemModelInputPanel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemViewShared.h"

namespace {

// A refused entry: the box gets the focus back to correct it once the
// message is gone.
void focusAgain(QWidget* box) {
    // The zero timer waits until the focus change under way is over; a focus set during it would
    // be lost again. With the box as context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

}  // namespace

SystemModelInputPanel::SystemModelInputPanel(Analysis& analysis, Session& session,
                                             ModulePanel& panel, bool& quiet, int spacing,
                                             QWidget* parent)
    : QWidget(parent), analysis_(analysis), session_(session), panel_(panel), quiet_(quiet) {
    setObjectName(QStringLiteral("ModuleInputPanel"));
    auto* input = new QHBoxLayout(this);
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(spacing);
    cmd_SUWorksheet = new QPushButton(this);
    cmd_SUWorksheet->setObjectName(QStringLiteral("cmd_SUWorksheet"));
    cmd_SUWorksheet->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_SUWorksheet->setToolTip(QStringLiteral("System Input"));
    cmd_SUWorksheet->setFlat(true);
    connect(cmd_SUWorksheet, &QPushButton::clicked, this,
            &SystemModelInputPanel::systemInputClicked);
    input->addWidget(cmd_SUWorksheet);
    input->addWidget(SystemModelCaption(QStringLiteral("Module Input Variable"),
                                        QStringLiteral("pnl_InputUncertaintyLbl"), this));
    const auto entry = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // The filter lets this panel see the boxes' focus events without a line edit class of its
        // own.
        e->installEventFilter(this);
        return e;
    };
    txt_InputVariable = entry(QStringLiteral("txt_InputVariable"));
    input->addWidget(txt_InputVariable, 2);
    InputSigmaBox = entry(QStringLiteral("InputSigmaBox"));
    InputSigmaBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputSigmaBox->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.00000 mV")) +
                                   12);
    SigmaCoefficientBox = entry(QStringLiteral("SigmaCoefficientBox"));
    SigmaCoefficientBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SigmaCoefficientBox->setMinimumWidth(60);
    for (QLineEdit* e : {txt_InputVariable, InputSigmaBox, SigmaCoefficientBox}) {
        // textEdited comes from the user's typing only, not from setText, so filling the boxes
        // does not mark an entry.
        connect(e, &QLineEdit::textEdited, this, [this] { session_.UserEdited = true; });
        // Enter commits the box and moves on; so does leaving it.
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (e == txt_InputVariable)
                txt_InputVariable_LostFocus();
            else if (e == InputSigmaBox)
                InputSigmaBox_LostFocus();
            else
                SigmaCoefficientBox_LostFocus();
            // The flag still set means the entry was not taken, so the focus stays. After a stored
            // entry it is clear, and the focus loss caused by moving on does not store the text a
            // second time.
            if (!session_.UserEdited)
                focusNextChild();
        });
    }
    InputUncertaintyBox =
        SystemModelCaption(QString(), QStringLiteral("InputUncertaintyBox"), this);
    InputUncertaintyBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InputUncertaintyBox->setFrameShape(QFrame::StyledPanel);
    InputUncertaintyBox->setMinimumWidth(60);
    // The input sigma box lies in a panel that carries its text as caption.
    InputSigmaPanel = new QFrame(this);
    InputSigmaPanel->setObjectName(QStringLiteral("InputSigmaPanel"));
    auto* inner = new QHBoxLayout(InputSigmaPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(InputSigmaBox);
    input->addWidget(InputSigmaPanel, 2);
    input->addWidget(
        SystemModelCaption(QStringLiteral("Coefficient"), QStringLiteral("pnl_InputLimits"), this));
    input->addWidget(SigmaCoefficientBox, 1);
    input->addWidget(SystemModelCaption(QStringLiteral("Component"),
                                        QStringLiteral("pnl_InputConfidence"), this));
    input->addWidget(InputUncertaintyBox, 2);
    connect(InputSigmaBox, &QLineEdit::textChanged, this, [this] { InputSigmaBox_Change(); });
    // The box is still empty and has sent no textChanged, so the panel's first caption is set by
    // hand.
    InputSigmaBox_Change();
}

// The module that entries are stored to. Unlike the display, which keeps 0 for the system input,
// it turns a current module of 0 into 1.
int SystemModelInputPanel::currentModule() const {
    return std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
}

// Goes through show() for the edit boxes, so that the new texts count as shown and not as entries.
// It has to run on a change of module, because it also sets whether the sigma box can be edited.
void SystemModelInputPanel::showModuleInput() {
    const ModuleInputView v =
        ModuleInputViewOf(analysis_, session_, std::clamp(int(session_.CurrentModule), 0, 13));
    show(txt_InputVariable, v.variable);
    show(InputSigmaBox, v.stdUncertainty);
    // Module 1's input is the system input: the bias worksheet sets it.
    InputSigmaBox->setReadOnly(session_.CurrentModule <= 1);
    show(SigmaCoefficientBox, v.coefficient);
    InputUncertaintyBox->setText(v.component);
}

QString SystemModelInputPanel::inputVariable() const {
    return txt_InputVariable->text();
}

void SystemModelInputPanel::markInputVariable(bool notUsed) {
    MarkInputVariable(txt_InputVariable, notUsed, QColor(180, 0, 0));
}

// Puts in a coefficient from outside as shown text, so leaving the box afterwards does not store
// it as typed.
void SystemModelInputPanel::showInputCoefficient(const QString& text) {
    show(SigmaCoefficientBox, text);
}

void SystemModelInputPanel::show(QLineEdit* box, const QString& text) {
    box->setText(text);
    // Read back from the box, which may hold less than it was given, for instance under a maximum
    // length; leftAsShown compares with this text.
    shown_[box] = box->text();
}

// True also drops the pending edit and any refusal of this box, so callers test it last, once the
// other conditions hold. For example, a kept 0.123456 shown as 0.123 stays 0.123456 when the box
// is left with 0.123. A box never filled counts as shown empty.
bool SystemModelInputPanel::leftAsShown(QLineEdit* box) {
    // The text shown may be a rounded one of the value kept: left as it was
    // (passed through, or typed again), it is no entry.
    if (box->text() != shown_.value(box))
        return false;
    session_.UserEdited = false;
    if (box == refusedBox_)
        refusedBox_ = nullptr;
    return true;
}

bool SystemModelInputPanel::addParametersInputsGiven(RichTextBox* equation) {
    return AddParametersInputsGiven(equation, txt_InputVariable, true);
}

void SystemModelInputPanel::InputSigmaBox_Change() {
    InputSigmaPanel->setAccessibleName(InputSigmaBox->text() + QLatin1Char(' '));
}

bool SystemModelInputPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_InputVariable || watched == InputSigmaBox ||
        watched == SigmaCoefficientBox) {
        if (event->type() == QEvent::FocusIn) {
            if (watched == txt_InputVariable) {
                const PanelStatus st =
                    InputStatus(analysis_, std::clamp(int(session_.CurrentModule), 0, 13));
                emit statusChanged(st.first, st.second);
            } else {
                inputBoxFocused();
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The reason for the focus loss is not looked at, so switching to another window
            // stores the entry too.
            if (watched == txt_InputVariable)
                txt_InputVariable_LostFocus();
            else if (watched == InputSigmaBox)
                InputSigmaBox_LostFocus();
            else
                SigmaCoefficientBox_LostFocus();
        }
    }
    // The event is passed on, since the box needs its own focus handling for the cursor and
    // selection.
    return QWidget::eventFilter(watched, event);
}

// Remembers one box and its text. If "abc" is refused, the message appears and the focus returns;
// leaving "abc" again restores the stored input silently, while a changed text that is refused
// brings a new message.
bool SystemModelInputPanel::refuseInput(QLineEdit* box, const Refusals& refusals) {
    // Told once; the same text left again uncorrected gives way to what is
    // stored.
    if (box == refusedBox_ && box->text() == refusedText_) {
        refusedBox_ = nullptr;
        session_.UserEdited = false;
        showModuleInput();
        return false;
    }
    ShowRefusals(refusals);
    refusedBox_ = box;
    refusedText_ = box->text();
    // Set again because the callers cleared it before storing. Without it the next leave would end
    // at the UserEdited test, and the refused text would stay on display.
    session_.UserEdited = true;
    focusAgain(box);
    return false;
}

void SystemModelInputPanel::txt_InputVariable_LostFocus() {
    // Comes before the tests, so the status put up on entering the box goes away even when nothing
    // was typed.
    emit statusChanged(QString(), QString());
    if (quiet_ || !session_.UserEdited || leftAsShown(txt_InputVariable))
        return;
    session_.UserEdited = false;
    QString shown;
    const int m = currentModule();
    // Taken before the entry changes the row, so that the analysis is marked changed only when the
    // name really differs.
    const QString before = analysis_.system[m].row(kModuleInputRow).ModuleParameterName;
    if (const auto refusal = panel_.enterInputVariable(m, txt_InputVariable->text(), shown)) {
        // The text stays to correct.
        refuseInput(txt_InputVariable, {*refusal});
        return;
    }
    refusedBox_ = nullptr;
    show(txt_InputVariable, shown);
    if (shown != before)
        session_.AnalysisChanged = true;
    emit inputVariableEntered();
}

void SystemModelInputPanel::inputBoxFocused() {
    // Makes the input row the current one for the sigma and coefficient boxes; the variable box
    // leaves the row as it was.
    session_.CurrentModuleRow = kModuleInputRow;
    emit inputFocused();
}

void SystemModelInputPanel::InputSigmaBox_LostFocus() {
    // The read-only test stands before leftAsShown, which would clear the edit flag, so passing
    // through a read-only box changes nothing.
    if (quiet_ || !session_.UserEdited || InputSigmaBox->isReadOnly() ||
        leftAsShown(InputSigmaBox))
        return;
    // Cleared before storing: a message box takes the focus, and the focus loss it causes must not
    // enter the same text again.
    session_.UserEdited = false;
    finishInputEntry(InputSigmaBox, panel_.enterInputSigma(currentModule(), InputSigmaBox->text()));
}

// Ends a sigma or coefficient entry. Only the title of the first message decides:
// kInputRefusalTitle means refused, while any other message is shown and the entry still counts as
// made, with inputEntered sent.
void SystemModelInputPanel::finishInputEntry(QLineEdit* box, const Refusals& r) {
    if (!r.empty() && r.front().title == kInputRefusalTitle) {
        // Nothing stored: the text stays to correct.
        refuseInput(box, r);
        return;
    }
    // Forgotten on success, so that the same bad text typed later is reported again instead of
    // being silently replaced.
    refusedBox_ = nullptr;
    ShowRefusals(r);
    emit inputEntered();
}

// Has no read-only test, unlike the sigma box: the coefficient can be entered for module 1 as
// well.
void SystemModelInputPanel::SigmaCoefficientBox_LostFocus() {
    if (quiet_ || !session_.UserEdited || leftAsShown(SigmaCoefficientBox))
        return;
    session_.UserEdited = false;
    finishInputEntry(SigmaCoefficientBox,
                     panel_.enterInputCoefficient(currentModule(), SigmaCoefficientBox->text()));
}
