/*
 * Turns the table of coefficient messages into a modal warning window. Free functions pick the
 * used slots and compose the caption from plain values, so they need no widget; MessageForm only
 * displays what they return. ShowCoefficientMessages checks the session's flags, builds the form
 * on references into the analysis and session, calls Form_Load and then blocks in exec(). The
 * constructor creates an empty grid, and Form_Load fills it, measures the rows and sizes the
 * window from them, so it has to run before exec().
 */
#include "ui/CoefficientMessage.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

constexpr int kHelpTopic = 816;
const QColor kOddRows(240, 240, 240);
const QColor kEvenRows(230, 230, 230);
const QColor kHeaderBack(100, 110, 140);
const QColor kHover(230, 230, 170);
// Column widths in pixels: number, parameter, message.
constexpr int kColumnWidths[] = {48, 150, 360};

// A cell the table does not contain reads as an empty string, so a short or missing slot never
// reaches at().
QString field(const TextTable2& messages, int slot, int f) {
    return messages.contains(slot, f) ? messages.at(slot, f) : QString();
}

}  // namespace

QList<CoefficientMessageLine> coefficientMessageLines(const Session& session) {
    return coefficientMessageLines(session.CoefficientMessages);
}

QList<CoefficientMessageLine> coefficientMessageLines(const TextTable2& messages) {
    QList<CoefficientMessageLine> lines;
    // Slots count from 1 and ub0() is itself a valid slot, hence <=.
    for (int slot = 1; slot <= messages.ub0(); ++slot) {
        // An unused slot is skipped rather than ending the scan, so gaps are allowed: with slots 1
        // and 3 in use the list holds two lines, and slot 3 is at index 1.
        if (field(messages, slot, 1).trimmed().isEmpty())
            continue;
        lines.append(
            {field(messages, slot, 1), field(messages, slot, 2), field(messages, slot, 3)});
    }
    return lines;
}

QString coefficientMessageSubject(const Analysis& analysis, const Session& session) {
    return coefficientMessageSubject(session.CurrentScreen, session.CurrentModule,
                                     analysis.system.SystemModuleTable.ModuleName,
                                     analysis.root.UserWorksheetLabels[2]);
}

QString coefficientMessageSubject(const QString& currentScreen, int currentModule,
                                  const std::array<QString, 14>& moduleNames,
                                  const QString& userWorksheetLabel) {
    // The index is checked against the 14 names, so 0 to 13 give a name and -1 or 14 give an empty
    // subject instead of reading outside the array.
    if (currentScreen != Screen::MainScreen)
        return currentModule >= 0 && currentModule < int(moduleNames.size())
                   ? moduleNames[currentModule]
                   : QString();
    // Trimming only decides whether the label is blank; a label that has text is returned with its
    // spaces.
    return userWorksheetLabel.trimmed().isEmpty() ? QStringLiteral("User Defined Error")
                                                  : userWorksheetLabel;
}

// Apart from the screen fit, the parts are references, so analysis and session must outlive any
// form built from them.
MessageFormParts MessageForm::partsOf(const Analysis& analysis, const Session& session) {
    return {session.CoefficientMessages,
            session.CurrentScreen,
            session.CurrentModule,
            analysis.system.SystemModuleTable.ModuleName,
            analysis.root.UserWorksheetLabels[2],
            screenFitOf(session)};
}

QString coefficientMessageCaption(const QList<CoefficientMessageLine>& lines,
                                  const QString& subject) {
    // An empty list takes the plural form too, so front() is reached only when there is a line to
    // read.
    if (lines.size() == 1)
        return lines.front().name + QStringLiteral(" Partial Derivative Warning");
    return subject + QStringLiteral(" Partial Derivative Warnings");
}

MessageForm::MessageForm(const MessageFormParts& parts, QWidget* parent)
    : QDialog(parent), p_(parts) {
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(QStringLiteral("Warning Messages"));
    setHelpPage(this, kHelpTopic);
    setModal(true);
    // ShowCoefficientMessages keeps the form on the stack, so Qt must not delete it when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    ss = new SpreadGrid(this);
    ss->setObjectName(QStringLiteral("ss"));
    ss->setMaxCols(3);
    ss->setMaxRows(0);
    ss->setHorizontalHeaderLabels(
        {QStringLiteral("Row"), QStringLiteral("Parameter"), QStringLiteral("Message")});
    ss->verticalHeader()->hide();
    ss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ss->setSelectionMode(QAbstractItemView::NoSelection);
    ss->setFocusPolicy(Qt::NoFocus);
    ss->setWordWrap(true);
    ss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last column keeps its set width, because Form_Load wraps the messages to that width and
    // adds it into the grid's total.
    ss->horizontalHeader()->setStretchLastSection(false);
    ss->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; }")
            .arg(kHeaderBack.name()));
    // Grid columns count from 1, the width array from 0.
    for (int c = 1; c <= 3; ++c)
        ss->setColWidth(c, kColumnWidths[c - 1]);
    ss->SetOddEvenRowColor(kOddRows, Qt::black, kEvenRows, Qt::black);

    // Belongs to no layout and stays hidden; Form_Load only asks it how high a text becomes when
    // wrapped.
    Lbl_RowHeight = new QLabel(this);
    Lbl_RowHeight->setObjectName(QStringLiteral("Lbl_RowHeight"));
    Lbl_RowHeight->setWordWrap(true);
    Lbl_RowHeight->hide();

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoFillBackground(true);
        b->setCursor(SharedResources::instance().customPointer());
        // Enter and Leave of both buttons arrive in eventFilter, which colours them.
        b->installEventFilter(this);
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("OK"));
    cmdHelp = button("cmdHelp", QStringLiteral("Help"));
    cmdOK->setDefault(true);

    // Takes the focus when the window is clicked; out of sight, out of the tab order.
    txt_Focus = new QLineEdit(this);
    txt_Focus->setObjectName(QStringLiteral("txt_Focus"));
    txt_Focus->setFocusPolicy(Qt::ClickFocus);
    txt_Focus->setGeometry(-5000, 0, 10, 10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ss);
    layout->addLayout(buttons);
    // The window follows its contents' size and cannot be resized by hand, so the fixed size
    // Form_Load gives the grid decides the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void MessageForm::Form_Load() {
    // Fitting comes before any width or height is read, so the measurements below use the grid as
    // it finally stands.
    if (p_.screen.smallFonts) {
        FitFormToScreen(p_.screen, this);
        SizeSpreadsheet(p_.screen.scaleX, p_.screen.scaleY, ss);
    }
    const QList<CoefficientMessageLine> lines = coefficientMessageLines(p_.messages);
    ss->setMaxRows(int(lines.size()));
    // At the designed width of 360 the text is measured at 354 pixels.
    const int messageWidth = ss->ColWidth(3) - 6;
    int visibleHeight = 0;
    for (int i = 1; i <= lines.size(); ++i) {
        const CoefficientMessageLine& line = lines[i - 1];
        Lbl_RowHeight->setText(line.message);
        const int height = Lbl_RowHeight->heightForWidth(messageWidth);
        // A row is at least one text line high, even for an empty message. With a measured height
        // of 34 and a font height of 17 the row becomes 34 + 2 + 4 = 40.
        ss->setRowHeight(i, std::max(height, fontMetrics().height()) + 2 + 4);
        ss->setCellText(i, 1, line.number);
        ss->setCellText(i, 2, line.name);
        ss->setCellText(i, 3, line.message);
        // Only the first 15 rows count towards the grid's height; with 20 messages, rows 16 to 20
        // are reached by scrolling.
        if (i <= kVisibleRows)
            visibleHeight += ss->RowHeight(i);
    }
    setWindowTitle(coefficientMessageCaption(
        lines, coefficientMessageSubject(p_.currentScreen, p_.currentModule, p_.moduleNames,
                                         p_.userWorksheetLabel)));

    const bool scrolls = lines.size() > kVisibleRows;
    // The bar is forced on or off, not left to Qt, so that the width sum below knows whether to
    // include it.
    ss->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // At the designed widths the columns give 48 + 150 + 360 = 558, plus the frame on both sides
    // and the scroll bar if shown.
    int width = 2 * ss->frameWidth();
    for (int c = 1; c <= 3; ++c)
        width += ss->ColWidth(c);
    if (scrolls)
        width += ss->verticalScrollBar()->sizeHint().width();
    ss->setFixedSize(
        width, ss->horizontalHeader()->sizeHint().height() + visibleHeight + 2 * ss->frameWidth());
    // The window takes its new size here, before frameGeometry() is used to place it.
    adjustSize();
    // Centred, or at the top when the window is as high as the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area may not start at 0, so its own left and top are added. A window 400
        // high in an area 1000 high starts 300 below the area's top.
        const QRect area = screen->availableGeometry();
        const int left = area.left() + (area.width() - frameGeometry().width()) / 2;
        const int top = frameGeometry().height() >= area.height()
                            ? area.top()
                            : area.top() + (area.height() - frameGeometry().height()) / 2;
        move(left, top);
    }
}

void MessageForm::cmdOK_Click() {
    accept();
}

// Opens the topic that the constructor also registered for F1.
void MessageForm::cmdHelp_Click() {
    ShowHelpTopic(kHelpTopic);
}

void MessageForm::highlight(QPushButton* button, bool on) {
    QPalette p = button->palette();
    // Switching off takes the form's own window colour, so the button blends into the background
    // again.
    p.setColor(QPalette::Button, on ? kHover : palette().color(QPalette::Window));
    button->setPalette(p);
}

bool MessageForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdOK || watched == cmdHelp) {
        if (event->type() == QEvent::Enter)
            highlight(static_cast<QPushButton*>(watched), true);
        else if (event->type() == QEvent::Leave)
            highlight(static_cast<QPushButton*>(watched), false);
    }
    // The event is only observed; passing it on keeps the button's normal handling.
    return QDialog::eventFilter(watched, event);
}

void MessageForm::mousePressEvent(QMouseEvent* event) {
    txt_Focus->setFocus();
    QDialog::mousePressEvent(event);
}

void ShowCoefficientMessages(const Analysis& analysis, const Session& session, QWidget* parent) {
    // Both flags are only read here, since the session is const.
    if (!session.CoefficientMessagesPending || session.CoefficientMessagesHeld)
        return;
    // exec() returns before the form goes out of scope, so its references into analysis and
    // session stay valid throughout.
    MessageForm form(MessageForm::partsOf(analysis, session),
                     parent ? parent : QApplication::activeWindow());
    form.Form_Load();
    form.exec();
}
