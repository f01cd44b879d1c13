// The menu tree's keys: a standard key runs its item as the open menu would;
// the Run entries every window builds alike.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "support/WidgetDriving.h"
#include "ui/MenuTree.h"

namespace {

// Two small forms build their menus through MenuTree and record what runs, so the tests compare a
// whole sequence and not single effects. Form writes the opening of its menu and its two items
// into one log, which shows the order a key causes. RunForm takes the shared Run entries and
// collects the index that each triggered item hands to runClick.
class Form final : public QWidget {
public:
    Form() {
        auto* layout = new QVBoxLayout(this);
        bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        field = new QLineEdit(this);
        layout->addWidget(field);
        QMenu* file = bar->addMenu(QStringLiteral("&File"));
        // The log shows by this entry whether a key went through the opening of the menu before
        // its item ran.
        connect(file, &QMenu::aboutToShow, this, [this] { log.push_back("opening"); });
        MenuTree<Form>::add(*this, file,
                            {{"mnu_File", 1, "&New",
                              [](QWidget& f) { static_cast<Form&>(f).log.push_back("new"); }},
                             {"mnu_File", 2, "&Copy",
                              [](QWidget& f) { static_cast<Form&>(f).log.push_back("copy"); },
                              false, "Ctrl+Shift+C"}});
        // Comes after the items are added, since it names them by menu and index. Item 2 already
        // has Ctrl+Shift+C and is listed too, to show that the standard key does not replace it.
        giveStandardKeys(*this, bar,
                         {{"mnu_File", 1, QKeySequence::New}, {"mnu_File", 2, QKeySequence::Copy}});
    }
    QMenuBar* bar;
    QLineEdit* field;
    std::vector<std::string> log;
};

TEST(MenuTreeTest, AStandardKeyRunsWhatOpeningTheMenuRunsThenItsItem) {
    Form form;
    form.show();
    QAction* created = findMenuItem(form.bar, "mnu_File", 1);
    // A platform may bind several keys to New, so the whole list is compared.
    EXPECT_EQ(created->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
    EXPECT_TRUE(pressShortcut(form.field, QKeySequence(QKeySequence::New)));
    EXPECT_EQ(form.log, (std::vector<std::string>{"opening", "new"}));
    // A key the menu gives of its own stays.
    EXPECT_EQ(findMenuItem(form.bar, "mnu_File", 2)->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+C"))});
}

class RunForm final : public QWidget {
public:
    explicit RunForm(const char* spreadsheet) {
        bar = new QMenuBar(this);
        run = bar->addMenu(QStringLiteral("&Run"));
        MenuTree<RunForm>::add(
            *this, run, MenuTree<RunForm>::runEntries("mnu_Run", &RunForm::runClick, spreadsheet));
    }
    void runClick(int index) { chosen.push_back(index); }
    QMenuBar* bar;
    QMenu* run;
    std::vector<int> chosen;
};

TEST(MenuTreeTest, RunEntriesAreTheFiveNamedItemsEachHandingItsIndex) {
    struct Case {
        const char* spreadsheet;
        QString shown;
    };
    // The caption must show exactly as it was passed, also in a different spelling.
    for (const Case& c : {Case{RunCaptions::spreadsheet, QStringLiteral("&Spreadsheet")},
                          Case{"&Speadsheet", QStringLiteral("&Speadsheet")}}) {
        RunForm form(c.spreadsheet);
        const QList<QAction*> items = form.run->actions();
        ASSERT_EQ(items.size(), 5);
        // The fourth entry is the separator, whose text is not compared, though it still counts as
        // index 3 and has its name.
        const QString captions[] = {QStringLiteral("&External Application"), c.shown,
                                    QStringLiteral("&Calculator"), QString(),
                                    QStringLiteral("Run &Options")};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i]->objectName(), QStringLiteral("mnu_Run(%1)").arg(i));
            EXPECT_EQ(items[i]->isSeparator(), i == 3);
            if (i != 3) {
                EXPECT_EQ(items[i]->text(), captions[i]);
            }
        }
        // Triggered out of order, so that an index taken from a running count would not pass. 3 is
        // left out as the separator.
        for (int i : {4, 0, 2, 1})
            items[i]->trigger();
        EXPECT_EQ(form.chosen, (std::vector<int>{4, 0, 2, 1}));
    }
}

}  // namespace
