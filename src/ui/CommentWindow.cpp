#include "ui/CommentWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/Fonts.h"

namespace {

const QString kUser = QStringLiteral("User");
const QString kEnvironment = QStringLiteral("Environment");

bool rootVariableInRange() {
    return CurrentRootVariable >= 1;
}

bool environmentParameterInRange() {
    return SelectedEnvParam >= 0 && SelectedEnvParam < qint16(EnvParamComments.size());
}

}  // namespace

QString storedComment() {
    if (CommentContext == kUser) {
        return rootVariableInRange() ? RootVariableComments.value(CurrentRootVariable) : QString();
    }
    if (CommentContext == kEnvironment)
        return environmentParameterInRange() ? EnvParamComments[SelectedEnvParam] : QString();
    return {};
}

void storeComment(const QString& text) {
    if (CommentContext == kUser && rootVariableInRange()) {
        // The list grows to the root variable, so no typed comment is dropped.
        while (RootVariableComments.size() <= CurrentRootVariable)
            RootVariableComments.append(QString());
        RootVariableComments[CurrentRootVariable] = text;
    } else if (CommentContext == kEnvironment && environmentParameterInRange()) {
        EnvParamComments[SelectedEnvParam] = text;
    }
}

CommentForm::CommentForm(QWidget* parent) : QDialog(parent) {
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
    AdaptFormFonts(this);
    if (SmallFontsFlag)
        FitFormToScreen(this);
    const int tx = std::max(1, TwipsPerPixelX);
    const int ty = std::max(1, TwipsPerPixelY);
    move(CommentFormLeft / tx, CommentFormTop / ty);
    QString text;
    if (CommentContext == kUser) {
        setWindowTitle(
            QStringLiteral("Comment:  ") +
            (rootVariableInRange() ? RootVariableNames.value(CurrentRootVariable) : QString()));
        text = storedComment();
    } else if (CommentContext == kEnvironment) {
        setWindowTitle(QStringLiteral("Comment:  Environment Parameter ") +
                       QString::number(SelectedEnvParam));
        text = storedComment();
    }
    txtComment->setPlainText(text);
    textAtLoad_ = txtComment->toPlainText();
    loading_ = false;
}

void CommentForm::mnu_Click(int index) {
    switch (index) {
        case 0:  // OK
            if (txtComment->toPlainText() != textAtLoad_)
                AnalysisChanged = true;
            storeComment(txtComment->toPlainText());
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
            txtComment->setPlainText(storedComment());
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
            ErrorFlag = true;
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

void ShowCommentWindow(QWidget* parent) {
    CommentForm form(parent ? parent : QApplication::activeWindow());
    form.Form_Load();
    form.exec();
}
