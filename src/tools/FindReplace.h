#pragma once
// The program's one find and replace dialog (form_Find). It acts on the
// control its opener names: a rich-text box, searched by the text
// control's own find within the selected text or the whole document, or a
// spreadsheet grid, whose whole cells of one column (chosen by CallerScreen)
// are compared with the search text.
#include <QDialog>
#include <QPointer>
#include <QTextDocument>
#include <functional>
#include <vector>
#include "platform/ui/WidgetDeclarations.h"

class QTextEdit;
class SpreadGrid;
struct Session;

// What the dialog reads: the control it acts on, the text it proposes, the
// screen that opened it (a grid's searched column) and the fit to the screen
// that large fonts ask for.
struct FindReplaceParts {
    const QPointer<QObject>& target;
    const QString& proposedText;
    const QString& callerScreen;
    std::function<void(QWidget*)> fitToScreen;
};

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog on the parts' target, proposing their text.
    explicit FindReplaceDialog(const FindReplaceParts& parts, QWidget* owner = nullptr);
    // The control it works on; FindSelectedText and CallerScreen of the session.
    static FindReplaceParts partsOf(const QPointer<QObject>& target, const Session& session);
    // The control it works on.
    QObject* target() const { return p_.target.data(); }

    // Runs a command: 0 Find Next, 1 Cancel, 2 Replace, 3 Replace All, 4 Help.
    void cmd_Click(int index);
    // Whether text occurs in the target at or after the search position (for
    // a grid, in its addressed cell), as a whole word when that option is
    // ticked; an occurrence is selected in a rich-text target.
    bool Match(const QString& text);

    // The column a grid search compares: 1 for the user-defined worksheet, the
    // Ordane worksheet and the System GUI, 2 for the system modules, else the
    // active column.
    static int searchedColumn(const SpreadGrid& grid, const QString& callerScreen);

    QLabel* SSPanel10 = nullptr;
    QLabel* pnl_Label[3] = {};
    QFrame* pnl_What = nullptr;
    QLineEdit* txt_What = nullptr;
    QFrame* pnl_Replace = nullptr;
    QLineEdit* txt_Replace = nullptr;
    QCheckBox* chk_Match[2] = {};
    QFrame* pnl_Search = nullptr;
    QLabel* pnl_SearchHdr = nullptr;
    QRadioButton* opt_Search[2] = {};
    QPushButton* cmd[5] = {};
    QFrame* shp[5] = {};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    FindReplaceParts p_;

    void buildControls();
    void paintButtons(int hovered);
    void setFindCaption(const QString& caption);
    void setReplaceEnabled(bool on);
    void txt_What_Change();
    void txt_Replace_Change();
    void opt_Search_Click(int index);

    // Rich text.
    QTextDocument::FindFlags searchFlags() const;
    bool searchRich(int from, int to);
    void foundRich();
    void findNextRich();
    bool replaceFoundRich();
    void replaceAllRich();
    void replaceAllReport();
    // Grid.
    void FindInGrid(int index);
    void findNextInGrid(int column, int lastRow, const QString& what);
    QString comparable(const QString& text) const;

    QPointer<QTextEdit> rich_;
    QPointer<SpreadGrid> grid_;
    bool findOnly_ = false;

    int SearchPosition = 0;
    int SearchEnd = 0;
    // Where the search range begins: Find Next starts over and resumes there,
    // so that a search in the selected text never leaves it.
    int rangeStart_ = 0;
    bool FoundOnce = false;
    int OccurrenceCount = 0;
    bool ReplaceAllActive = false;
    bool ReplaceAllDone = false;
    int FoundRow = 0;
    bool CellFound = false;
    // The text the last rich-text Find Next selected, and where.
    int foundStart_ = -1;
    QString foundText_;
};

// An occurrence of a search text: where it starts, its length and its first character.
struct TextOccurrence {
    int start = 0;
    int length = 0;
    QChar first;
};
// Every occurrence of what that the document's find would step to from from
// on, one after the other, up to one that ends beyond to.
void findOccurrences(const QTextDocument& document, const QString& what, int from, int to,
                     QTextDocument::FindFlags flags, std::vector<TextOccurrence>& out);

// Shows form_Find modally on target; nothing happens when that is no
// rich-text box or grid.
void ShowFindReplace(QObject* target, const Session& session, QWidget* owner);
// The dialog while it is open (the shared reference to it), else null.
FindReplaceDialog* FindReplaceWindow();
