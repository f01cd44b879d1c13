// The menu tree's keys: a standard key runs its item as the open menu would.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "support/WidgetDriving.h"
#include "ui/MenuTree.h"

namespace {

class Form final : public QWidget {
public:
    Form() {
        auto* layout = new QVBoxLayout(this);
        bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        field = new QLineEdit(this);
        layout->addWidget(field);
        QMenu* file = bar->addMenu(QStringLiteral("&File"));
        connect(file, &QMenu::aboutToShow, this, [this] { log.push_back("opening"); });
        MenuTree<Form>::add(*this, file,
                            {{"mnu_File", 1, "&New",
                              [](QWidget& f) { static_cast<Form&>(f).log.push_back("new"); }},
                             {"mnu_File", 2, "&Copy",
                              [](QWidget& f) { static_cast<Form&>(f).log.push_back("copy"); },
                              false, "Ctrl+Shift+C"}});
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
    EXPECT_EQ(created->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
    EXPECT_TRUE(pressShortcut(form.field, QKeySequence(QKeySequence::New)));
    EXPECT_EQ(form.log, (std::vector<std::string>{"opening", "new"}));
    // A key the menu gives of its own stays.
    EXPECT_EQ(findMenuItem(form.bar, "mnu_File", 2)->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+C"))});
}

}  // namespace
