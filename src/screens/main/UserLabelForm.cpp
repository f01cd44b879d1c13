/*
 * Runs a small non-blocking dialog that edits the two texts through a reference to the analysis's
 * own labels. The constructor builds the controls and ends by filling them from the analysis; from
 * then on typing changes only the boxes. The OK menu item writes both texts back, raises the
 * change flag if either differs from its opening value, and hands the label to the receiver, while
 * Cancel merely closes. ShowUserLabelForm reuses a window already open for the same main screen,
 * and a finished window deletes itself.
 */
#include "screens/main/UserLabelForm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"

namespace {

constexpr int kHelpContext = 258;
const QString kBreak = QStringLiteral("\r\n\r\n");

}  // namespace

// The labels and the change flag are bound as references, so the session and analysis must outlive
// the dialog; the fonts and the screen fit are values taken at opening.
UserLabelParts UserLabelForm::partsOf(const StateGroups& groups) {
    return {groups.analysis.root.UserWorksheetLabels, groups.session.AnalysisChanged,
            groups.settings.BoldFontsOption != 0, groups.session.LargeFontsFlag,
            screenFitOf(groups.session)};
}

UserLabelForm::UserLabelForm(const UserLabelParts& parts, QWidget* parent,
                             ResultReceiver<UserLabelResult> receiver)
    : QDialog(parent), p_(parts), labels_(parts.labels), receiver_(std::move(receiver)) {
    setObjectName(QStringLiteral("UserLabelForm"));
    setWindowTitle(QStringLiteral("User Defined Variable Description"));
    setHelpPage(this, kHelpContext);
    auto* v = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    const char* const captions[] = {"&OK", "&Cancel"};
    // The index runs from 1 because mnu_Click expects 1 and 2, hence i - 1 into the captions.
    for (int i = 1; i <= 2; ++i) {
        QAction* a = bar->addAction(QString::fromLatin1(captions[i - 1]));
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
    }
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
    v->setMenuBar(bar);

    pnlHeader = LabelPanel(this, QStringLiteral("pnlHeader"), QString());
    pnlHeader->setAlignment(Qt::AlignCenter);
    v->addWidget(pnlHeader);
    Lbl_Label = new QLabel(this);
    Lbl_Description = new QLabel(this);
    for (int i = 0; i < 2; ++i) {
        QLabel* instruction = i == 0 ? Lbl_Label : Lbl_Description;
        instruction->setObjectName(i == 0 ? QStringLiteral("Lbl_Label")
                                          : QStringLiteral("Lbl_Description"));
        instruction->setWordWrap(true);
        v->addWidget(instruction);
        txt_UserLabel[i] = new QLineEdit(this);
        txt_UserLabel[i]->setObjectName(QStringLiteral("txt_UserLabel(%1)").arg(i));
        txt_UserLabel[i]->installEventFilter(this);
        v->addWidget(PanelWith(this, QStringLiteral("pnl_UserLabel(%1)").arg(i), txt_UserLabel[i]));
    }
    // Comes last because it writes into the header, labels and boxes created above.
    Form_Load();
}

void UserLabelForm::Form_Load() {
    SetControlsBold(this, p_.boldControls);
    if (p_.largeFonts)
        FitFormToScreen(p_.screen, this);
    pnlHeader->setText(
        QStringLiteral("Specify a User Defined button label and analysis description."));
    Lbl_Label->setText(
        QStringLiteral("Enter a label for the Main Screen User Defined button.") + kBreak +
        QStringLiteral("This label will appear on the User Defined button and ") +
        QStringLiteral("will also be used as a qualifier in the User Defined Error report."));
    Lbl_Description->setText(
        QStringLiteral("Enter a description for the User Defined analysis.") + kBreak +
        QStringLiteral(
            "The description will appear in the Title Bar of the User Defined Error Worksheet."));
    // Slots 1 and 2 of the labels go to boxes 0 and 1. atLoad_ keeps the opening texts for OK to
    // compare with.
    for (int i = 0; i < 2; ++i) {
        atLoad_[i] = labels_[i + 1];
        txt_UserLabel[i]->setText(atLoad_[i]);
    }
}

void UserLabelForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txt_UserLabel[0]->setFocus();
}

// Focusing a box selects its whole text, so typing replaces it. The selection is queued because a
// mouse press that gives the focus goes on to place the cursor, which would undo a selection made
// at once.
bool UserLabelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* box : txt_UserLabel) {
            if (watched == box)
                QMetaObject::invokeMethod(
                    box, [box] { SelectAllText(box); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UserLabelForm::mnu_Click(int index) {
    if (index == 1) {
        // Stored as typed, blanks included.
        labels_[1] = txt_UserLabel[0]->text();
        labels_[2] = txt_UserLabel[1]->text();
        // The flag is raised here but not lowered, so a change noted earlier survives an OK that
        // alters nothing.
        if (labels_[1] != atLoad_[0] || labels_[2] != atLoad_[1])
            p_.analysisChanged = true;
        if (receiver_)
            receiver_({labels_[1]});
        accept();
    } else if (index == 2) {
        reject();
    }
}

void UserLabelForm::mnu_Help_Click() {
    ShowHelpTopic(kHelpContext);
}

void ShowUserLabelForm(const StateGroups& groups, QWidget* mainScreen,
                       ResultReceiver<UserLabelResult> receiver) {
    // The QPointer turns null once the dialog is deleted, so the next call builds a new one.
    static QPointer<UserLabelForm> open;
    if (open && open->parentWidget() == mainScreen) {
        ShowRestoredInFront(open);
        return;
    }
    open = new UserLabelForm(UserLabelForm::partsOf(groups), mainScreen, std::move(receiver));
    // Both accept and reject emit finished, so either way of closing frees the window.
    QObject::connect(open, &QDialog::finished, open, &QObject::deleteLater);
    open->show();
}
