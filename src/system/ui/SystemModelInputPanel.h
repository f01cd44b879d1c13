#pragma once
// The System Model window's module input strip under the parameter grid: the
// system input's worksheet button, the input variable's name, its standard
// uncertainty (read-only for module 1, whose input is the system input), its
// coefficient and its component.
#include <QHash>
#include <QString>
#include <QWidget>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

class ModulePanel;
class QFrame;
class QLineEdit;
class QLabel;
class QPushButton;
class RichTextBox;

class SystemModelInputPanel final : public QWidget {
    Q_OBJECT
public:
    // The entries go through `panel`'s module commands. `quiet` is the
    // window's flag for its own updates, set meanwhile and honoured by the
    // controls' handlers; the controls stand `spacing` apart.
    SystemModelInputPanel(Analysis& analysis, Session& session, ModulePanel& panel, bool& quiet,
                          int spacing, QWidget* parent);

    // The module input of the module shown, as stored.
    void showModuleInput();
    QString inputVariable() const;
    // The name marked (bold, red) when the output equation does not use it.
    void markInputVariable(bool notUsed);
    void showInputCoefficient(const QString& text);
    // Add Parameters needs the output equation and the input's name: false,
    // the user told and the missing one focused.
    bool addParametersInputsGiven(RichTextBox* equation);
    void InputSigmaBox_Change();

signals:
    void statusChanged(const QString& first, const QString& second);
    // An input box got the focus: the coefficient box shows the input's.
    void inputFocused();
    // The input's name taken: the parameter names are marked again.
    void inputVariableEntered();
    // Its uncertainty or coefficient taken: the module is computed again.
    void inputEntered();
    void systemInputClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txt_InputVariable_LostFocus();
    void InputSigmaBox_LostFocus();
    void SigmaCoefficientBox_LostFocus();
    void inputBoxFocused();
    bool refuseInput(QLineEdit* box, const Refusals& refusals);
    void finishInputEntry(QLineEdit* box, const Refusals& refusals);
    int currentModule() const;
    // A box's text written by the panel, and whether the box still holds it
    // as it is left (then nothing is entered).
    void show(QLineEdit* box, const QString& text);
    bool leftAsShown(QLineEdit* box);

    Analysis& analysis_;
    Session& session_;
    ModulePanel& panel_;
    bool& quiet_;
    QPushButton* cmd_SUWorksheet{};
    QLineEdit* txt_InputVariable{};
    QFrame* InputSigmaPanel{};
    QLineEdit* InputSigmaBox{};
    QLineEdit* SigmaCoefficientBox{};
    QLabel* InputUncertaintyBox{};
    // The input box whose text was refused last, and that text.
    QLineEdit* refusedBox_{};
    QString refusedText_;
    QHash<const QLineEdit*, QString> shown_;
};
