#include "ui/CommentWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/UiServices.h"
#include "ui/Fonts.h"

namespace {

const QString kUser = QStringLiteral("User");
const QString kEnvironment = QStringLiteral("Environment");

bool rootVariableInRange(const Analysis& analysis) {
    return analysis.root.CurrentRootVariable >= 1;
}

bool environmentParameterInRange(const Analysis& analysis, const Session& session) {
    return session.SelectedEnvParam >= 0 &&
           session.SelectedEnvParam < qint16(analysis.environment.EnvParamComments.size());
}

}  // namespace

QString storedComment(const Analysis& analysis, const Session& session) {
    if (session.CommentContext == kUser) {
        return rootVariableInRange(analysis)
                   ? analysis.root.RootVariableComments.value(analysis.root.CurrentRootVariable)
                   : QString();
    }
    if (session.CommentContext == kEnvironment)
        return environmentParameterInRange(analysis, session)
                   ? analysis.environment.EnvParamComments[session.SelectedEnvParam]
                   : QString();
    return {};
}

void storeComment(Analysis& analysis, const Session& session, const QString& text) {
    if (session.CommentContext == kUser && rootVariableInRange(analysis)) {
        // The list grows to the root variable, so no typed comment is dropped.
        while (analysis.root.RootVariableComments.size() <= analysis.root.CurrentRootVariable)
            analysis.root.RootVariableComments.append(QString());
        analysis.root.RootVariableComments[analysis.root.CurrentRootVariable] = text;
    } else if (session.CommentContext == kEnvironment &&
               environmentParameterInRange(analysis, session)) {
        analysis.environment.EnvParamComments[session.SelectedEnvParam] = text;
    }
}

CommentForm::CommentForm(Analysis& analysis, Session& session, QWidget* parent)
    : QDialog(parent), analysis_(analysis), session_(session) {
    setObjectName(QStringLiteral("CommentForm"));
    setWindowTitle(QStringLiteral("Comment:"));
    setModal(true);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("mnu"));
    const QString captions[] = {QStringLiteral("&OK"), QStringLiteral("Ca&ncel"),
                                QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                                QStringLiteral("&Undo")};
    for (int i = 0; i < 5; ++i) {
        QAction* item = menu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("mnu(%1)").arg(i));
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
    AdaptFormFonts(session_, this);
    if (session_.SmallFontsFlag)
        FitFormToScreen(session_, this);
    const int tx = std::max(1, session_.TwipsPerPixelX);
    const int ty = std::max(1, session_.TwipsPerPixelY);
    move(session_.CommentFormLeft / tx, session_.CommentFormTop / ty);
    QString text;
    if (session_.CommentContext == kUser) {
        setWindowTitle(QStringLiteral("Comment:  ") + (rootVariableInRange(analysis_)
                                                           ? analysis_.root.RootVariableNames.value(
                                                                 analysis_.root.CurrentRootVariable)
                                                           : QString()));
        text = storedComment(analysis_, session_);
    } else if (session_.CommentContext == kEnvironment) {
        setWindowTitle(QStringLiteral("Comment:  Environment Parameter ") +
                       QString::number(session_.SelectedEnvParam));
        text = storedComment(analysis_, session_);
    }
    txtComment->setPlainText(text);
    textAtLoad_ = txtComment->toPlainText();
    loading_ = false;
}

void CommentForm::mnu_Click(int index) {
    switch (index) {
        case 0:  // OK
            if (txtComment->toPlainText() != textAtLoad_)
                session_.AnalysisChanged = true;
            storeComment(analysis_, session_, txtComment->toPlainText());
            finish();
            break;
        case 1:  // Cancel
            finish();
            break;
        case 2:  // Copy: the whole comment
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(txtComment->toPlainText());
            break;
        case 3:  // Paste: replaces the whole comment
            txtComment->setPlainText(QApplication::clipboard()->text());
            break;
        case 4:  // Undo: back to the stored comment
            txtComment->setPlainText(storedComment(analysis_, session_));
            break;
        default:
            break;
    }
}

void CommentForm::finish() {
    closingByMenu_ = true;
    accept();
}

void CommentForm::closeEvent(QCloseEvent* event) {
    if (closingByMenu_ || txtComment->toPlainText() == textAtLoad_) {
        done(QDialog::Rejected);
        event->accept();
        return;
    }
    switch (MsgBox(QStringLiteral("Do you want to retain the changes you have made to the "
                                  "comments?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Accept Changes"))) {
        case MsgAnswer::Yes:
            event->ignore();
            mnu_Click(0);
            break;
        case MsgAnswer::No:
            session_.ErrorFlag = true;
            done(QDialog::Rejected);
            event->accept();
            break;
        default:
            event->ignore();
            break;
    }
}

void CommentForm::reject() {
    // Esc closes as the close box does, asking about a changed text.
    close();
}

void ShowCommentWindow(Analysis& analysis, Session& session, QWidget* parent) {
    CommentForm form(analysis, session, parent ? parent : QApplication::activeWindow());
    form.Form_Load();
    form.exec();
}
