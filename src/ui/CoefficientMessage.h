#pragma once
// The coefficient message window "MessageForm" (caption "Warning Messages" as
// designed): the warnings that a computation of sensitivity coefficients left
// in CoefficientMessages, one grid row per slot in use, with the row's
// number, its parameter's name and the message.
//
// Controls: the grid ss (number, parameter, message), the buttons cmdOK and
// cmdHelp, the hidden label Lbl_RowHeight that measures a message's height,
// and the focus holder txt_Focus.
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/ui/WidgetDeclarations.h"
#include "ui/Fonts.h"

class SpreadGrid;

struct CoefficientMessageLine {
    QString number;
    QString name;
    QString message;
};

// The slots from 1 on whose number field, trimmed, is not empty, in slot order.
QList<CoefficientMessageLine> coefficientMessageLines(const Session& session);
QList<CoefficientMessageLine> coefficientMessageLines(const TextTable2& messages);
// Off the main screen the current module's name; on it the user-defined
// worksheet's label, or "User Defined Error" when that is blank.
QString coefficientMessageSubject(const Analysis& analysis, const Session& session);
QString coefficientMessageSubject(const QString& currentScreen, int currentModule,
                                  const std::array<QString, 14>& moduleNames,
                                  const QString& userWorksheetLabel);
// One line: its name and " Partial Derivative Warning"; otherwise the
// subject and " Partial Derivative Warnings".
QString coefficientMessageCaption(const QList<CoefficientMessageLine>& lines,
                                  const QString& subject);

// What the window reads: the messages, what its caption names and how the
// screen is fitted.
struct MessageFormParts {
    const TextTable2& messages;
    const QString& currentScreen;
    const int& currentModule;
    const std::array<QString, 14>& moduleNames;
    // The user-defined worksheet's label.
    const QString& userWorksheetLabel;
    // The screen as it stands at the opening; the window is fitted to it
    // under small fonts only.
    ScreenFit screen;
};

class MessageForm : public QDialog {
    Q_OBJECT
public:
    // The most rows the grid shows at once; more scroll.
    static constexpr int kVisibleRows = 15;

    explicit MessageForm(const MessageFormParts& parts, QWidget* parent = nullptr);
    static MessageFormParts partsOf(const Analysis& analysis, const Session& session);

    // Fills the grid and the caption from CoefficientMessages.
    void Form_Load();
    void cmdOK_Click();
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void highlight(QPushButton* button, bool on);

    MessageFormParts p_;

    SpreadGrid* ss;
    QPushButton* cmdOK;
    QPushButton* cmdHelp;
    QLabel* Lbl_RowHeight;
    QLineEdit* txt_Focus;
};

// Shows the window modally for a fresh list when messages are pending and the
// computing window does not hold them back; otherwise shows nothing.
void ShowCoefficientMessages(const Analysis& analysis, const Session& session,
                             QWidget* parent = nullptr);
