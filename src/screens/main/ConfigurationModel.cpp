/*
 * A modal dialog in which the user marks one of four measurement models, or none. The constructor
 * builds a panel for each model and then calls Form_Load, which marks the current configuration
 * and remembers it in atLoad_. Clicks on a button, picture, title or description all lead to
 * OptionButton_Click, and checkedOption reads the mark back from the buttons. OK goes to okPath,
 * while Cancel and closing the window go to cancelPath, which asks before a changed choice is
 * dropped.
 */
#include "screens/main/ConfigurationModel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/analysis/MainTable.h"
#include "platform/UiServices.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetMenus.h"

namespace {

struct ModelTexts {
    const char* title;
    const char* description;
    const char* panel;
    const char* picture;  // stands in for the illustration
};
// The position in this table is the option number that optionOfConfiguration and
// configurationOfOption work with, so the entries cannot be reordered alone. The texts hold
// characters beyond ASCII and are therefore read with fromUtf8.
const std::array<ModelTexts, 4> kModels = {{
    {"&MTE Model (Active Reference)",
     "The Measuring Parameter (micrometer) measures the Subject Parameter (artifact).",
     "  MTE Model", "MTE \u2192 SU"},
    {"&SU Model (Passive Reference) ",
     "The Subject Parameter (micrometer) measures the Measuring Parameter (gage block).",
     "  SU Model", "SU \u2192 MTE"},
    {"&Indirect Model",
     "Both the Subject Parameter (caliper) and Measuring Parameter (micrometer) measure a "
     "common artifact.",
     "  Indirect Model", "SU \u2192 \u25A0 \u2190 MTE"},
    {"&General Model", "Configuration other than the MTE, SU or Indirect Model.", "  General Model",
     "SU \u2194 MTE"},
}};
constexpr int kHelpContext = 68;
// These two signs are the state of an option as well as its look: checkedOption compares a
// button's text with kChkOn. They must stay different, and button text should change only through
// setChecked.
const QString kChkOn = QStringLiteral("\u2611");
const QString kChkOff = QStringLiteral("\u2610");

QString titleStyle(bool selected) {
    return selected ? QStringLiteral("color: #800000;") : QStringLiteral("color: #000080;");
}

}  // namespace

ConfigurationModel::ConfigurationModel(const ConfigurationParts& parts,
                                       std::unique_ptr<WorksheetHost> host, QWidget* parent)
    : QDialog(parent), p_(parts), host_(std::move(host)) {
    setObjectName(QStringLiteral("ConfigurationModel"));
    setWindowTitle(QStringLiteral("Measurement Configuration Options"));
    setHelpPage(this, kHelpContext);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* bar = new QMenuBar(this);
    // The index tells mnu_Exit_Click which command was chosen: 0 is OK, 1 is Cancel. It is
    // captured by value because the loop variable is gone when the action fires.
    for (int i = 0; i < 2; ++i) {
        QAction* a = bar->addAction(i == 0 ? QStringLiteral("&OK") : QStringLiteral("&Cancel"));
        a->setObjectName(QStringLiteral("mnu_Exit(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Exit_Click(i); });
    }
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [] { ShowHelpTopic(kHelpContext); });
    column->setMenuBar(bar);

    for (int i = 0; i < 4; ++i) {
        const ModelTexts& m = kModels[i];
        pnl_Model[i] = new QFrame(this);
        pnl_Model[i]->setObjectName(QStringLiteral("pnl_Model(%1)").arg(i));
        pnl_Model[i]->setFrameShape(QFrame::StyledPanel);
        pnl_Model[i]->setAccessibleName(QString::fromUtf8(m.panel));
        auto* row = new QHBoxLayout(pnl_Model[i]);
        pic_Model[i] = new QLabel(QString::fromUtf8(m.picture), pnl_Model[i]);
        pic_Model[i]->setObjectName(QStringLiteral("pic_Model(%1)").arg(i));
        pic_Model[i]->setMinimumSize(120, 60);
        pic_Model[i]->setAlignment(Qt::AlignCenter);
        pic_Model[i]->setFrameShape(QFrame::Box);
        row->addWidget(pic_Model[i]);
        pnl_Description[i] = new QFrame(pnl_Model[i]);
        pnl_Description[i]->setObjectName(QStringLiteral("pnl_Description(%1)").arg(i));
        auto* text = new QVBoxLayout(pnl_Description[i]);
        // The title's & marks its access key, which a label does not draw.
        pnl_ModelLabel[i] =
            new QLabel(QString::fromUtf8(m.title).remove(QLatin1Char('&')), pnl_Description[i]);
        pnl_ModelLabel[i]->setObjectName(QStringLiteral("pnl_ModelLabel(%1)").arg(i));
        pnl_ModelLabel[i]->setTextFormat(Qt::PlainText);
        QFont titleFont(QStringLiteral("Arial"));
        titleFont.setBold(true);
        pnl_ModelLabel[i]->setFont(titleFont);
        pnl_ModelLabel[i]->setAlignment(Qt::AlignCenter);
        Lbl_Description[i] = new QLabel(QString::fromUtf8(m.description), pnl_Description[i]);
        Lbl_Description[i]->setObjectName(QStringLiteral("Lbl_Description(%1)").arg(i));
        Lbl_Description[i]->setWordWrap(true);
        Lbl_Description[i]->setAlignment(Qt::AlignCenter);
        text->addWidget(pnl_ModelLabel[i]);
        text->addWidget(Lbl_Description[i]);
        row->addWidget(pnl_Description[i], 1);
        OptionButton[i] = new QToolButton(pnl_Model[i]);
        OptionButton[i]->setObjectName(QStringLiteral("OptionButton(%1)").arg(i));
        OptionButton[i]->setAutoRaise(true);
        connect(OptionButton[i], &QToolButton::clicked, this, [this, i] { OptionButton_Click(i); });
        row->addWidget(OptionButton[i]);
        // Labels have no clicked signal, so the dialog filters their events and treats a mouse
        // release on them as a click on the option's button.
        for (QWidget* w :
             {static_cast<QWidget*>(pic_Model[i]), static_cast<QWidget*>(pnl_ModelLabel[i]),
              static_cast<QWidget*>(Lbl_Description[i])}) {
            w->installEventFilter(this);
            w->setCursor(Qt::PointingHandCursor);
        }
        OptionButton[i]->setCursor(Qt::PointingHandCursor);
        column->addWidget(pnl_Model[i]);
    }
    // Must come last, since it marks the buttons and colours the titles created above.
    Form_Load();
}

void ConfigurationModel::Form_Load() {
    host_->setUpDialog(this);
    // While this is set, OptionButton_Click returns at once, so setting the marks cannot count as
    // a user's choice.
    loading_ = true;
    // The option is derived from the stored configuration, not from the index left by an earlier
    // use. A result of 1 marks the SU Model; one outside 0 to 3 would leave all four unmarked.
    p_.mainTable.ConfigurationOptionIndex =
        static_cast<qint16>(optionOfConfiguration(p_.mainTable.MeasurementConfiguration));
    for (int i = 0; i < 4; ++i)
        setChecked(i, i == p_.mainTable.ConfigurationOptionIndex);
    colourTitles(p_.mainTable.ConfigurationOptionIndex);
    // The starting point that cancelPath compares with and can restore, and that okPath passes on;
    // it must be taken before the user can click.
    atLoad_ = p_.mainTable.MeasurementConfiguration;
    loading_ = false;
}

void ConfigurationModel::setChecked(int index, bool on) {
    OptionButton[index]->setText(on ? kChkOn : kChkOff);
    OptionButton[index]->setChecked(on);
}

// Gives -1 when no option is marked, which happens after a click on the marked one.
int ConfigurationModel::checkedOption() const {
    for (int i = 0; i < 4; ++i)
        if (OptionButton[i]->text() == kChkOn)
            return i;
    return -1;
}

void ConfigurationModel::colourTitles(int selected) {
    for (int i = 0; i < 4; ++i)
        pnl_ModelLabel[i]->setStyleSheet(titleStyle(i == selected));
}

// Keeps at most one mark. With option 2 marked, a click on 0 moves the mark to 0, while a click on
// 2 removes it and checkedOption then gives -1.
void ConfigurationModel::OptionButton_Click(int index) {
    if (loading_)
        return;
    p_.mainTable.ConfigurationOptionIndex = static_cast<qint16>(index);
    if (OptionButton[index]->text() == kChkOn) {
        setChecked(index, false);
    } else {
        for (int i = 0; i < 4; ++i)
            setChecked(i, i == index);
    }
    colourTitles(index);
}

void ConfigurationModel::okPath() {
    ConfirmConfiguration(p_, checkedOption(), atLoad_);
    // Set before the dialog is closed, so that a close event arriving from here on does not run
    // cancelPath and ask about changes already confirmed.
    closing_ = true;
    accept();
}

bool ConfigurationModel::cancelPath() {
    p_.errorFlag = false;
    // Configurations are compared, not clicks: going from option 0 to 2 and back to 0 gives the
    // same configuration as before, so nothing is asked.
    if (configurationOfOption(checkedOption()) != atLoad_) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Do you want to retain changes to the measurement configuration?"),
            MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            // Yes turns the cancel into an OK. The change is flagged here because okPath does not
            // set this itself, and the return keeps reject from following accept.
            p_.analysisChanged = true;
            okPath();
            return true;
        }
        // Reached only when the choice differs and the user answered No.
        DiscardConfiguration(p_, atLoad_);
    }
    closing_ = true;
    reject();
    return true;
}

void ConfigurationModel::mnu_Exit_Click(int index) {
    if (index == 0)
        okPath();
    else
        cancelPath();
}

// Closing the window by its frame counts as Cancel, including the question about changes. After
// okPath or cancelPath has finished, closing_ is set and the event is simply accepted.
void ConfigurationModel::closeEvent(QCloseEvent* event) {
    if (!closing_)
        cancelPath();
    event->accept();
}

// The release of any mouse button counts. Returning true ends the event here, so the label does
// not handle it too; events from other objects or of other types go to QDialog.
bool ConfigurationModel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 4; ++i) {
            if (watched == pic_Model[i] || watched == pnl_ModelLabel[i] ||
                watched == Lbl_Description[i]) {
                OptionButton_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
