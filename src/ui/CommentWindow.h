#pragma once
// The comment window "CommentForm" (caption "Comment:" as designed): edits the
// free-text comment of one root variable of the user-defined worksheet
// (CommentContext "User", CurrentRootVariable) or of one environment parameter
// (CommentContext "Environment", SelectedEnvParam). The opener sets the
// context, the index and CommentFormLeft/CommentFormTop, and shows it modally.
//
// Controls: the panel pnlComment with the text box txtComment; the menu items
// mnu(0) "&OK", mnu(1) "Ca&ncel", mnu(2) "&Copy", mnu(3) "&Paste", mnu(4) "&Undo".
#include <QDialog>
#include <QString>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

class QAction;
class QFrame;
class QPlainTextEdit;

// The stored comment of the context's root variable or environment parameter;
// empty for another context or an index outside its table.
QString storedComment(const Analysis& analysis, const Session& session);
// Stores text as that comment; nothing for another context or an index
// outside the table.
void storeComment(Analysis& analysis, const Session& session, const QString& text);

class CommentForm : public QDialog {
    Q_OBJECT
public:
    CommentForm(Analysis& analysis, Session& session, QWidget* parent = nullptr);

    void Form_Load();
    // The menu, by item index 0 to 4.
    void mnu_Click(int index);

    QString textAtLoad() const { return textAtLoad_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void finish();

    Analysis& analysis_;
    Session& session_;

    QFrame* pnlComment;
    QPlainTextEdit* txtComment;
    QString textAtLoad_;
    bool loading_ = true;
    bool closingByMenu_ = false;
};

// Shows the comment window modally for the context that the opener set in
// session.
void ShowCommentWindow(Analysis& analysis, Session& session, QWidget* parent = nullptr);
