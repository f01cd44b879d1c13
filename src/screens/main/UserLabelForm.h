#pragma once
// The dialog "User Defined Variable Description": the label of the main
// screen's user-defined error source (its button in the table and its step
// in the procedure panel) and the description that titles the user-defined
// worksheet. Opened without blocking the main screen.
#include <QDialog>
#include <array>

#include "model/AnalysisTypes.h"
#include "model/WorksheetResults.h"
#include "model/analysis/StateGroups.h"

class QLabel;
class QLineEdit;

class UserLabelForm final : public QDialog {
    Q_OBJECT
public:
    // labels: the analysis's label (1) and description (2) of the
    // user-defined error source. parent is the main screen; OK hands the
    // label to the receiver, which puts it on its button and step.
    UserLabelForm(TextTriple& labels, Session& session, const Settings& settings,
                  QWidget* parent = nullptr, ResultReceiver<UserLabelResult> receiver = {});

    void Form_Load();
    void mnu_Click(int index);  // 1 OK, 2 Cancel
    void mnu_Help_Click();

    QLabel* pnlHeader = nullptr;
    QLabel* Lbl_Label = nullptr;
    QLabel* Lbl_Description = nullptr;
    std::array<QLineEdit*, 2> txt_UserLabel{};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the window reads and edits, handed by its opener.
    TextTriple& labels_;
    Session& session_;
    const Settings& settings_;
    std::array<QString, 2> atLoad_;
    ResultReceiver<UserLabelResult> receiver_;
};

// Shows the dialog without blocking; a dialog already open comes to the front.
void ShowUserLabelForm(const StateGroups& groups, QWidget* mainScreen,
                       ResultReceiver<UserLabelResult> receiver);
