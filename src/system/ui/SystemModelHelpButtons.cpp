/*
 * Finds captions in a finished window by object name, puts a small help button to the right of
 * each one found, and binds the same topic to F1 in the boxes of that section. Topics, F1 boxes
 * and captions stand in three tables joined only by position, and a button's index is its place in
 * them. The constructor does all the wiring once; afterwards a click only looks up the topic by
 * index and shows it.
 */
#include "system/ui/SystemModelHelpButtons.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>
#include <iterator>

#include "platform/ui/ToolbarImages.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"

namespace {

// The help topics of tempBtn(0) to tempBtn(8).
constexpr int kHelpButtonTopics[] = {603, 604, 605, 606, 607, 579, 380, 286, 286};

// The boxes in which F1 opens each button's topic; "" for the panel that
// holds the button's caption.
const char* const kF1Boxes[9][2] = {{"cbo_ModuleNumber"},
                                    {"MeasAreaBox"},
                                    {"OutputUnitsBox"},
                                    {"OffsetUnitsBox"},
                                    {""},
                                    {"txt_ModuleEquation"},
                                    {"CoefficientEquationBox", "cbo_ParamName"},
                                    {""},
                                    {}};

// Puts `beside` right of w in w's place, in a grid or a box layout.
void putBeside(QLayout* root, QWidget* w, QWidget* beside) {
    if (!root)
        return;
    // A grid cell has no room for a second widget, so w and the button go into a row of their own
    // that takes over w's cell and span. The stretch keeps the pair together at the left.
    if (auto* grid = qobject_cast<QGridLayout*>(root)) {
        const int at = grid->indexOf(w);
        if (at >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            grid->removeWidget(w);
            auto* box = new QHBoxLayout;
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(2);
            box->addWidget(w);
            box->addWidget(beside);
            box->addStretch(1);
            grid->addLayout(box, row, column, rows, columns);
            return;
        }
    }
    // A box layout needs no wrapper: the button takes the next position, so w at 2 puts it at 3.
    if (auto* box = qobject_cast<QBoxLayout*>(root)) {
        const int at = box->indexOf(w);
        if (at >= 0) {
            box->insertWidget(at + 1, beside);
            return;
        }
    }
    // Neither layout holds w directly, so the nested ones are searched. An item that is a plain
    // widget gives a null layout, which the test at the top ends.
    for (int i = 0; i < root->count(); ++i)
        putBeside(root->itemAt(i)->layout(), w, beside);
}

}  // namespace

SystemModelHelpButtons::SystemModelHelpButtons(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("HelpButtons"));
    // Beside: the module number, area and units captions, the module
    // input's caption, the two equation captions, the modules table's
    // header and the update button.
    const char* const kBeside[] = {"pnl_Label(2)",
                                   "pnl_Label(3)",
                                   "pnl_Label(4)",
                                   "pnl_Label(5)",
                                   "pnl_InputUncertaintyLbl",
                                   "pnl_EqLabel",
                                   "pnl_CoeffLabel",
                                   "pnl_SysModulesHdr",
                                   "cmdUpdate"};
    // The count must match all three tables: a new button needs an entry in each, at the same
    // index.
    for (int i = 0; i < 9; ++i) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(kBeside[i]));
        // A caption not in the window yet gets neither button nor F1 topic, so the controls must
        // exist before this object is made.
        if (!w)
            continue;
        auto* b = new QToolButton(w->parentWidget());
        b->setObjectName(QStringLiteral("tempBtn(%1)").arg(i));
        b->setIcon(toolbarImage(QStringLiteral("help")));
        b->setIconSize(QSize(14, 14));
        b->setAutoRaise(true);
        // A click leaves the focus where it is, so asking for help does not count as leaving the
        // box being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Help"));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this, [this, i] { tempBtn_Click(i); });
        putBeside(w->parentWidget()->layout(), w, b);
        for (const char* box : kF1Boxes[i]) {
            if (!box)
                continue;
            // Null marks an unused slot, unlike "". Index 6 sets topic 380 on two boxes; index 8
            // has two nulls, so its button has no F1 box.
            QWidget* target = *box ? window->findChild<QWidget*>(QString::fromLatin1(box))
                                   : w->parentWidget();
            if (target)
                setHelpPage(target, kHelpButtonTopics[i]);
        }
    }
}

void SystemModelHelpButtons::tempBtn_Click(int index) {
    if (index < 0 || index >= int(std::size(kHelpButtonTopics)))
        return;
    ShowHelpTopic(kHelpButtonTopics[index]);
}
