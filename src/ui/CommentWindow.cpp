/*
 * Edits one stored comment in a modal window and writes it back only when the user accepts.
 * CommentWindowParts holds references into the analysis and session, so storedComment and
 * storeComment work directly on the live tables and the context string selects which one.
 * Form_Load must run before the window is shown: it places the window, fills the text box and
 * records the text that later decides whether anything changed. OK, Cancel and the close paths all
 * end the dialog, but they differ in what they store and which flags they set; ShowCommentWindow
 * ignores the result of exec(), so those flags carry the outcome.
 */
#include "ui/CommentWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "ui/Fonts.h"

namespace {

const QString kUser = QStringLiteral("User");
const QString kEnvironment = QStringLiteral("Environment");

// Root variables count from 1. There is no upper limit here, because reading past the end gives an
// empty string and storing extends the list.
bool rootVariableInRange(const CommentWindowParts& p) {
    return p.currentRootVariable >= 1;
}

// Environment parameters count from 0, and their table is never extended, so both ends are
// checked.
bool environmentParameterInRange(const CommentWindowParts& p) {
    return p.environmentParameter >= 0 &&
           p.environmentParameter < int(p.environmentComments.size());
}

}  // namespace

QString storedComment(const CommentWindowParts& p) {
    if (p.context == kUser) {
        // value() returns an empty string when the list has not yet grown to this variable.
        return rootVariableInRange(p) ? p.rootVariableComments.value(p.currentRootVariable)
                                      : QString();
    }
    if (p.context == kEnvironment)
        return environmentParameterInRange(p) ? p.environmentComments[p.environmentParameter]
                                              : QString();
    return {};
}

// The parts are const, but their members are references, so the assignments change the analysis
// itself.
void storeComment(const CommentWindowParts& p, const QString& text) {
    if (p.context == kUser && rootVariableInRange(p)) {
        // The list grows to the root variable, so no typed comment is dropped.
        while (p.rootVariableComments.size() <= p.currentRootVariable)
            p.rootVariableComments.append(QString());
        p.rootVariableComments[p.currentRootVariable] = text;
    } else if (p.context == kEnvironment && environmentParameterInRange(p)) {
        p.environmentComments[p.environmentParameter] = text;
    }
}

// Except for environmentParameter, which is an int copy, the parts refer to their sources, so
// subject, analysis and session must outlive the form.
CommentWindowParts CommentForm::partsOf(const CommentSubject& subject, Analysis& analysis,
                                        Session& session) {
    return {.rootVariableNames = analysis.root.RootVariableNames,
            .rootVariableComments = analysis.root.RootVariableComments,
            .currentRootVariable = analysis.root.CurrentRootVariable,
            .environmentComments = analysis.environment.EnvParamComments,
            .context = subject.context,
            .environmentParameter = subject.environmentParameter,
            .left = session.CommentFormLeft,
            .top = session.CommentFormTop,
            .twipsPerPixelX = session.TwipsPerPixelX,
            .twipsPerPixelY = session.TwipsPerPixelY,
            .analysisChanged = session.AnalysisChanged,
            .errorFlag = session.ErrorFlag,
            .screenScaleX = session.ScreenScaleX,
            .screenScaleY = session.ScreenScaleY,
            .smallFonts = session.SmallFontsFlag};
}

CommentForm::CommentForm(const CommentWindowParts& parts, QWidget* parent)
    : QDialog(parent), p_(parts) {
    setObjectName(QStringLiteral("CommentForm"));
    setWindowTitle(QStringLiteral("Comment:"));
    setModal(true);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("mnu"));
    // The order is fixed: a caption's position is the index that mnu_Click switches on.
    const QString captions[] = {QStringLiteral("&OK"), QStringLiteral("Ca&ncel"),
                                QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                                QStringLiteral("&Undo")};
    for (int i = 0; i < 5; ++i) {
        QAction* item = menu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        // i is captured by value, so each item keeps its own index after the loop ends.
        connect(item, &QAction::triggered, this, [this, i] { mnu_Click(i); });
    }

    pnlComment = new QFrame(this);
    pnlComment->setObjectName(QStringLiteral("pnlComment"));
    txtComment = new QPlainTextEdit(pnlComment);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    auto* panelLayout = new QVBoxLayout(pnlComment);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(txtComment);

    // The panel fills the client area below the menu.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addWidget(pnlComment);
    resize(360, 160);
}

void CommentForm::Form_Load() {
    loading_ = true;
    AdaptFormFonts(p_.screenScaleY, this);
    if (p_.smallFonts)
        FitFormToScreen(ScreenFit{p_.screenScaleX, p_.screenScaleY, p_.twipsPerPixelX,
                                  p_.twipsPerPixelY, p_.smallFonts},
                        this);
    // A zero or negative ratio counts as 1, which avoids dividing by zero. A left of 3000 twips at
    // 15 twips per pixel gives 200 pixels.
    const int tx = std::max(1, p_.twipsPerPixelX);
    const int ty = std::max(1, p_.twipsPerPixelY);
    move(p_.left / tx, p_.top / ty);
    QString text;
    if (p_.context == kUser) {
        setWindowTitle(QStringLiteral("Comment:  ") +
                       (rootVariableInRange(p_) ? p_.rootVariableNames.value(p_.currentRootVariable)
                                                : QString()));
        text = storedComment(p_);
    } else if (p_.context == kEnvironment) {
        setWindowTitle(QStringLiteral("Comment:  Environment Parameter ") +
                       QString::number(p_.environmentParameter));
        text = storedComment(p_);
    }
    txtComment->setPlainText(text);
    // Read back from the box instead of copying text, because the editor normalises line ends: a
    // stored CR LF comes back as a single LF, and comparing with the raw text would report a
    // change nobody made.
    textAtLoad_ = txtComment->toPlainText();
    loading_ = false;
}

void CommentForm::mnu_Click(int index) {
    switch (index) {
        case 0:  // OK
            // The flag is only ever raised here, so a change marked earlier survives an OK on an
            // unchanged comment.
            if (txtComment->toPlainText() != textAtLoad_)
                p_.analysisChanged = true;
            storeComment(p_, txtComment->toPlainText());
            finish();
            break;
        case 1:  // Cancel
            // Drops the edits without asking and leaves both flags as they are.
            finish();
            break;
        case 2:  // Copy: the whole comment
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(txtComment->toPlainText());
            break;
        case 3:  // Paste: replaces the whole comment
            // Only the box changes; the analysis keeps the old comment until OK.
            txtComment->setPlainText(QApplication::clipboard()->text());
            break;
        case 4:  // Undo: back to the stored comment
            // Reads the table again, so all edits since the window opened are undone at once, not
            // just the last one.
            txtComment->setPlainText(storedComment(p_));
            break;
        default:
            break;
    }
}

void CommentForm::finish() {
    // Set before accept(), so that a close event arriving afterwards does not ask about the
    // changes.
    closingByMenu_ = true;
    accept();
}

void CommentForm::closeEvent(QCloseEvent* event) {
    // Nothing to ask when a menu item ended the window or the text is as loaded; errorFlag stays
    // untouched.
    if (closingByMenu_ || txtComment->toPlainText() == textAtLoad_) {
        // done() is called directly because reject() is overridden to call close(), which would
        // lead back here.
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    switch (MsgBox(QStringLiteral("Do you want to retain the changes you have made to the "
                                  "comments?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Accept Changes"))) {
        case MsgAnswer::Yes:
            // The close itself is refused, since the OK path stores the text and ends the dialog
            // through accept().
            event->ignore();
            mnu_Click(0);
            break;
        case MsgAnswer::No:
            // Tells the opener that changed text was discarded.
            p_.errorFlag = true;
            done(QDialog::Rejected);
            event->accept();
            break;
        // Cancel keeps the window open with the edited text intact.
        default:
            event->ignore();
            break;
    }
}

void CommentForm::reject() {
    // Esc closes as the close box does, asking about a changed text.
    close();
}

void ShowCommentWindow(const CommentSubject& subject, Analysis& analysis, Session& session,
                       QWidget* parent) {
    // The form lives on the stack, and exec() blocks until it is closed.
    CommentForm form(CommentForm::partsOf(subject, analysis, session),
                     parent ? parent : QApplication::activeWindow());
    form.Form_Load();
    form.exec();
}
