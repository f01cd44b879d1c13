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
#include "ui/Fonts.h"

class QLabel;
class QLineEdit;

// What the window edits (the user-defined source's label and description, and
// whether the analysis changed) and how it looks (bold controls, the screen's
// fit for large fonts).
struct UserLabelParts {
    TextTriple& labels;
    bool& analysisChanged;
    bool boldControls = false;
    bool largeFonts = false;
    ScreenFit screen;
};

class UserLabelForm final : public QDialog {
    Q_OBJECT
public:
    // labels: the analysis's label (1) and description (2) of the
    // user-defined error source. parent is the main screen; OK hands the
    // label to the receiver, which puts it on its button and step.
    UserLabelForm(const UserLabelParts& parts, QWidget* parent = nullptr,
                  ResultReceiver<UserLabelResult> receiver = {});
    static UserLabelParts partsOf(const StateGroups& groups);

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
    UserLabelParts p_;
    TextTriple& labels_;
    std::array<QString, 2> atLoad_;
    ResultReceiver<UserLabelResult> receiver_;
};

// Shows the dialog without blocking; a dialog already open comes to the front.
void ShowUserLabelForm(const StateGroups& groups, QWidget* mainScreen,
                       ResultReceiver<UserLabelResult> receiver);
