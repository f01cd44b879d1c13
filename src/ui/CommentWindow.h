#pragma once
// The comment window "CommentForm" (caption "Comment:" as designed): edits the
// free-text comment of one root variable of the user-defined worksheet
// (context "User", CurrentRootVariable) or of one environment parameter
// (context "Environment", the parameter its opener names). The opener sets
// CommentFormLeft/CommentFormTop, and shows it modally for the comment.
//
// Controls: the panel pnlComment with the text box txtComment; the menu items
// mnu(0) "&OK", mnu(1) "Ca&ncel", mnu(2) "&Copy", mnu(3) "&Paste", mnu(4) "&Undo".
#include <QDialog>
#include <QString>
#include <QStringList>

#include "model/AnalysisTypes.h"
#include "ui/ToolWindows.h"

class QAction;
class QFrame;
class QPlainTextEdit;
struct Analysis;
struct Session;

// What the comment window reads and edits: the comments it may edit and
// which of them, where the opener wants it, and the marks it leaves.
struct CommentWindowParts {
    // The root variables' names and comments; currentRootVariable picks one.
    const QStringList& rootVariableNames;
    QStringList& rootVariableComments;
    const qint32& currentRootVariable;
    EnvironmentTexts& environmentComments;
    // "User" or "Environment"; the environment parameter for the latter.
    const QString& context;
    int environmentParameter;
    // The window's place, in twips.
    const int& left;
    const int& top;
    const int& twipsPerPixelX;
    const int& twipsPerPixelY;
    bool& analysisChanged;
    // Set when the close box throws the changes away.
    bool& errorFlag;
    // The screen's measures as they stand when the window loads: the fonts
    // follow the height, and small system fonts fit the window to the screen.
    const double& screenScaleX;
    const double& screenScaleY;
    const bool& smallFonts;
};

// The stored comment of the context's root variable or environment parameter;
// empty for another context or an index outside its table.
QString storedComment(const CommentWindowParts& parts);
// Stores text as that comment; nothing for another context or an index
// outside the table.
void storeComment(const CommentWindowParts& parts, const QString& text);

class CommentForm : public QDialog {
    Q_OBJECT
public:
    explicit CommentForm(const CommentWindowParts& parts, QWidget* parent = nullptr);
    // The parts of the analysis and the session that the window works on, for
    // subject's comment.
    static CommentWindowParts partsOf(const CommentSubject& subject, Analysis& analysis,
                                      Session& session);

    void Form_Load();
    // The menu, by item index 0 to 4.
    void mnu_Click(int index);

    QString textAtLoad() const { return textAtLoad_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void finish();

    CommentWindowParts p_;

    QFrame* pnlComment;
    QPlainTextEdit* txtComment;
    QString textAtLoad_;
    bool loading_ = true;
    bool closingByMenu_ = false;
};

// Shows the comment window modally on subject's comment.
void ShowCommentWindow(const CommentSubject& subject, Analysis& analysis, Session& session,
                       QWidget* parent = nullptr);
