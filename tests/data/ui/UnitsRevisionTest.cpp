// The units editor as the analyst uses it: its start on the configured
// database, what it hands back, its lists and command state, and the
// commands that add, rename and delete areas and units.
#include <gtest/gtest.h>

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <memory>

#include "data/ReferenceDatabases.h"
#include "data/UnitsDatabase.h"
#include "data/ui/DataImport.h"
#include "data/ui/UnitsRevision.h"
#include "document/ProgramSettings.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"

namespace {

// Each row comes back as its columns joined by '|', for example "2|Length". A file that does not
// open and a query that fails give an empty list, the same as a query without rows, so an empty
// result alone does not prove that the table is there. A Null column reads as an empty piece
// between the bars.
QStringList rows(const QString& path, const QString& sql) {
    // The connection gets a name of its own, so reading a file here does not replace the
    // connection the editor may hold on the same file at that moment.
    const QString name = QUuid::createUuid().toString();
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.value(i).toString();
            out << cols.join(QLatin1Char('|'));
        }
    }
    // The handle and the query live in the inner block because QSqlDatabase::removeDatabase needs
    // both gone. Called while one of them still existed, it would warn that the connection is in
    // use and leave the query without a working connection.
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Ordering by index puts the row with the highest index last, and the tests rely on that to find a
// unit just added with last(). A row reads index, area index, area name, unit, multiplier, as in
// "7|2|Length|m|1". Description and group are left out, so a change of those needs a query of its
// own.
const QString kUnitRows = QStringLiteral(
    "SELECT [Units Index], [Area Index], [Measurement Area], [Units], [Multipliers] FROM [Units] "
    "ORDER BY [Units Index]");
const QString kAreaRows =
    QStringLiteral("SELECT [Area Index], [Measurement Area] FROM [Areas] ORDER BY [Area Index]");

// The texts come in the order shown, whatever the selection, so one comparison checks both the
// content and the sorting of a list.
QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The fixture file holds three areas, Electrical (1), Length (2) and Mass (3), with eight units
// between them. Units 1 to 5 belong to Electrical, 6 and 7 are mm and m, and 8 is kg. Many
// expected rows and indexes below follow from these numbers, so a change to units_editor.sql must
// be carried through them.
class UnitsRevisionTest : public ShellTest, protected GroupsUnderTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        path_ = scratch("units.mdb");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // file that was not made.
        ASSERT_TRUE(makeUnitsFixture(path_, {"units_editor.sql"}));
        // The start of the editor takes its database from this profile entry. Tests that want
        // another start overwrite it before they call open() or show().
        WriteProfileString("Units Database", "Database Name", path_);
        // Loaded at start-up in the program.
        SharedResources::instance();
    }
    void TearDown() override {
        // The editor is destroyed first, while the shared resources and the base fixture it was
        // built over still exist.
        editor_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The editor after its start; nullptr when it closed itself.
    UnitsRevision* open(const QString& area = {}, const QString& units = {}) {
        // The new editor is complete before the assignment destroys the one before it, so calling
        // this repeatedly in one test is fine. Pointers taken from the earlier editor, its lists
        // and fields included, dangle from here on.
        editor_ = std::make_unique<UnitsRevision>(UnitsRevision::partsOf(groups_),
                                                  servicesOver(groups_), UnitsSelection{area, units});
        if (!editor_->Form_Load()) {
            // The result is copied before the reset because it belongs to the editor about to be
            // destroyed. left() then hands out this copy.
            left_ = editor_->result();
            editor_.reset();
            return nullptr;
        }
        return editor_.get();
    }
    // The editor on screen and active, for focus and clicks.
    UnitsRevision* show(const QString& area = {}, const QString& units = {}) {
        // A null from open() is passed on, so a start that closed itself shows nothing. The
        // lookups below dereference editor_ and must not be used after that.
        UnitsRevision* w = open(area, units);
        if (w) {
            w->show();
            activate(w);
        }
        return w;
    }
    // What the editor leaves its opener, also after it closed itself.
    const UnitsRevision::Result& left() const { return editor_ ? editor_->result() : left_; }
    // The lookup goes by object name, and the callers use the pointer without a check, so a
    // misspelt name crashes the test instead of failing an expectation. The same holds for the
    // three lookups that follow.
    QListWidget* list(const char* name) {
        return editor_->findChild<QListWidget*>(QString::fromLatin1(name));
    }
    QLineEdit* field(const char* name) {
        return editor_->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) {
        return editor_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) {
        return editor_->findChild<QAction*>(QString::fromLatin1(name));
    }
    // A click on a row of a list, focus first, as the user's hand gives it.
    void clickRow(const char* name, int row) {
        QListWidget* l = list(name);
        // The item's rectangle is in viewport coordinates, which is why the click goes to the
        // viewport and not to the list itself. The row must exist and be laid out, so tests that
        // click open the editor with show().
        userClick(l->viewport(), l->visualItemRect(l->item(row)).center());
    }
    // Types over the whole text of a field, as a user does; an empty text
    // deletes it.
    void type(const char* name, const QString& text) {
        QLineEdit* f = field(name);
        // A QLineEdit selects its whole text when focus reaches it by Tab, so the keys that follow
        // replace the old text instead of being inserted into it.
        f->setFocus(Qt::TabFocusReason);
        if (!text.isEmpty()) {
            typeInto(f, text, false);
            return;
        }
        enterField(f);
        // Backspace removes one character at the caret unless something is selected, so the whole
        // text is selected first. A text of blanks is not empty and takes the typing path above,
        // which lets the tests tell " " from "".
        f->selectAll();
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(f, &back);
    }
    void runFixture(const QString& sql) {
        // The statement goes to the database the settings name at this moment, which need not be
        // path_. The assertion ends only this helper, so after a failure the calling test goes on.
        ASSERT_TRUE(runFixtureStatements(settings.UnitsDatabasePath, {sql}));
    }
    // The six unit and area buttons' enabled states, in command order.
    std::vector<bool> buttons() {
        std::vector<bool> out;
        // The result reads add, update, delete for the area and then the same for the unit. {0, 0,
        // 1, 0, 0, 1} therefore means that only the two deletions are offered, the state of a
        // stored unit shown unchanged.
        for (const char* n : {"cmdMeasArea(0)", "cmdMeasArea(1)", "cmdMeasArea(2)", "cmdUnits(0)",
                              "cmdUnits(1)", "cmdUnits(2)"})
            out.push_back(button(n)->isEnabled());
        return out;
    }

    // This stays the fixture file made in SetUp, even when a command moves the editor to another
    // file. The tests use it to check that the first database was left alone.
    QString path_;
    // Tests may reset this to end a round early. Closing the window does not clear it, so the
    // lookups and left() still work after editor_->close().
    std::unique_ptr<UnitsRevision> editor_;
    // Filled only when a start closes itself. While editor_ is set, left() reads the live result
    // instead, and a plain editor_.reset() does not update this copy.
    UnitsRevision::Result left_;
};

// A database file of the first start that is SQLite without the units
// tables: the start leaves it unset, and the editor names that file and says
// why it cannot use it, in one question.
TEST_F(UnitsRevisionTest, TheFileTheStartRefusedIsNamedByTheEditor) {
    const QString folder = defaultHomeFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString refused = folder + "/Units.mdb";
    ASSERT_TRUE(runFixtureStatements(refused, {"CREATE TABLE [Notes] ([Text] TEXT)"}));
    // The entry SetUp wrote is emptied, so that the preparation turns to the Units.mdb in the home
    // folder instead of the working fixture file.
    WriteProfileString("Units Database", "Database Name", QString());
    prepareReferenceDatabases(folder);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(refused));
    // The default "?" tells an entry that is absent from one that is there and empty. Only the
    // empty one satisfies the comparison.
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "?", 255), "");

    // The prompts of the preparation are cleared as well, so the count of one further down belongs
    // to the editor's own start.
    settings.UnitsDatabasePath.clear();
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    // Answering No does not close the editor: it opens without a database, so open() returns a
    // window here.
    ASSERT_TRUE(open("Mass", "kg"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The database Units.mdb is not a Velmoran units database.\n"
              "Do you want to locate a valid database?");
    EXPECT_EQ(ui_->prompts[0].title, "Database Unavailable");
    // Still not adopted: nothing else trips over it.
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "?", 255), "");
}

TEST_F(UnitsRevisionTest, AStartWithoutAUsableDatabaseAsksToLocateOne) {
    QFile junk(scratch("other.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just some text");
    junk.close();
    ASSERT_TRUE(makeDamagedUnitsFixture(scratch("damaged.mdb")));
    // The four settings stand for no name, a missing file, a file that is no database and a
    // damaged one. The question names the file without its folder, so "gone/units.mdb" reads as
    // units.mdb, and with no name at all it speaks of the units database.
    const struct {
        QString setting;
        QString firstLine;
    } cases[] = {
        {"", "The units database does not exist."},
        {scratch("gone/units.mdb"), "The database units.mdb does not exist."},
        {scratch("other.mdb"), "The database other.mdb is not a Velmoran units database."},
        {scratch("damaged.mdb"),
         "The database damaged.mdb is damaged.  It cannot be opened at this time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        WriteProfileString("Units Database", "Database Name", c.setting);
        // The path in use is cleared together with the profile entry being set, so each round
        // depends on its own setting and not on what the round before left.
        settings.UnitsDatabasePath.clear();
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::No};
        UnitsRevision* w = open("Mass", "kg");
        ASSERT_TRUE(w);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.firstLine + "\nDo you want to locate a valid database?");
        EXPECT_EQ(ui_->prompts[0].title, "Database Unavailable");
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(settings.UnitsDatabasePath.isEmpty());
        // Declining does not erase the configured name, not even that of a missing file. A start
        // that finds the file again can still use it.
        EXPECT_EQ(GetProfileString("Units Database", "Database Name", "?", 255), c.setting);
        EXPECT_EQ(list("List0")->count(), 0);
        // The Edit menu stays visible without a database, so its commands can be reached in that
        // state and have to cope with it.
        EXPECT_TRUE(w->findChild<QMenu*>("mnu_Edit")->menuAction()->isVisible());
        w->mnu_Return_Click();
        EXPECT_FALSE(left().databaseChanged);
        // "Mass" and "kg" were passed in, but nothing could be selected, so Return hands back
        // empty texts. Compare the cancelled locate dialog below, where the passed texts survive.
        EXPECT_EQ(left().selection.area, "");
        EXPECT_EQ(left().selection.units, "");

        // Yes, then the locate dialog cancelled: never shown, the opener's texts stay.
        ui_->answers = {MsgAnswer::Yes};
        // An empty optional stands for a file dialog that was cancelled.
        ui_->fileAnswers = {std::nullopt};
        EXPECT_EQ(open("Mass", "kg"), nullptr);
        EXPECT_FALSE(left().databaseChanged);
        EXPECT_EQ(left().selection.area, "Mass");
        EXPECT_EQ(left().selection.units, "kg");
        EXPECT_EQ(ui_->fileRequests.back().title, "Locate the Measurement Units Database");
    }
    // A located database is adopted and written to the settings.
    ui_->answers = {MsgAnswer::Yes};
    // The profile still names the damaged file of the last round, so this start asks once more,
    // and the Yes leads to the dialog that is answered with the good file.
    ui_->fileAnswers = {path_};
    ASSERT_TRUE(open("Length"));
    EXPECT_EQ(settings.UnitsDatabasePath, path_);
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "", 255), path_);
    EXPECT_EQ(list("List0")->currentItem()->text(), "Length");
}

// An SQLite file without the units tables: one question that names it, and
// after No the commands that would write say why they cannot.
TEST_F(UnitsRevisionTest, ADatabaseWithoutTheUnitsTablesIsNamedAndAddSaysWhyNot) {
    const QString other = scratch("nounits.mdb");
    ASSERT_TRUE(runFixtureStatements(other, {"CREATE TABLE Other (Id INTEGER)"}));
    // The second round has no configured name at all. The question then has another first line,
    // which the test before this one covers, so the text is compared only for the named file.
    for (const QString& setting : {other, QString()}) {
        SCOPED_TRACE(setting.toStdString());
        WriteProfileString("Units Database", "Database Name", setting);
        settings.UnitsDatabasePath.clear();
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::No};
        UnitsRevision* w = open("Mass", "kg");
        ASSERT_TRUE(w);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        if (!setting.isEmpty())
            EXPECT_EQ(ui_->prompts[0].text,
                      "The database nounits.mdb is not a Velmoran units database.\n"
                      "Do you want to locate a valid database?");
        type("MeasAreaBox", "Mass");
        type("txt_PrimaryUnits", "kg");
        type("UnitsBox", "g");
        // The methods are called directly, without the buttons, because a disabled button would
        // swallow the click and hide whether the command itself refuses.
        for (auto command : {&UnitsRevision::AddMeasurementArea, &UnitsRevision::AddUnit}) {
            ui_->prompts.clear();
            (w->*command)();
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, "No Units Database");
            EXPECT_TRUE(ui_->prompts[0].text.startsWith("No units database is open"));
        }
        // Refusing must also leave the foreign file as it was: no Areas table may have been
        // created in it.
        EXPECT_TRUE(rows(other, "SELECT name FROM sqlite_master WHERE name = 'Areas'").isEmpty());
        editor_.reset();
    }
}

TEST_F(UnitsRevisionTest, TheStartSelectsThePassedAreaAndUnit) {
    // An unknown area falls back to the first area and its first unit, and the passed unit is then
    // ignored even where it exists elsewhere. An unknown unit keeps the area and falls back to
    // that area's first unit, so "Length" with "zz" shows mm.
    const struct {
        const char* area;
        const char* units;
        const char* shownArea;
        const char* shownUnit;
    } cases[] = {
        {"Length", "m", "Length", "m"},
        {"Nowhere", "m", "Electrical", "uV"},
        {"", "", "Electrical", "uV"},
        {"Length", "zz", "Length", "mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        ASSERT_TRUE(open(c.area, c.units));
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_EQ(list("List0")->currentItem()->text(), c.shownArea);
        EXPECT_EQ(list("List1")->currentItem()->text(), c.shownUnit);
        EXPECT_EQ(field("MeasAreaBox")->text(), c.shownArea);
        EXPECT_EQ(field("UnitsBox")->text(), c.shownUnit);
        // Return after no change: the openers keep their lists.
        editor_->close();
        EXPECT_FALSE(left().databaseChanged);
        EXPECT_EQ(left().selection.area, c.shownArea);
        EXPECT_EQ(left().selection.units, c.shownUnit);
    }
    // Escape leaves as Return does.
    ASSERT_TRUE(open("Length", "m"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the window itself, so the result does not depend on which child has the
    // focus.
    QApplication::sendEvent(editor_.get(), &escape);
    EXPECT_FALSE(left().databaseChanged);
    EXPECT_EQ(left().selection.area, "Length");
}

TEST_F(UnitsRevisionTest, TheFourUnitColumnsStayInStep) {
    show("Electrical", "V");
    EXPECT_EQ(texts(list("List1")), QStringList({"uV", "mV", "V", "kV", "MV"}));
    // The units are sorted by multiplier, not by name or index. 0.001 and 1000 are written out,
    // while 0.000001 and 1000000 appear in exponent form with two decimals.
    EXPECT_EQ(texts(list("List2")), QStringList({"1.00E-06", "0.001", "1", "1000", "1.00E+06"}));
    EXPECT_EQ(texts(list("List3")), QStringList(5, "Volts"));
    EXPECT_EQ(texts(list("List4")),
              QStringList({"microvolt", "millivolt", "volt", "kilovolt", "megavolt"}));
    // The primary unit is the one with multiplier 1, and the field shows it with a leading blank.
    // Comparisons with this field must include that blank.
    EXPECT_EQ(field("txt_PrimaryUnits")->text(), " V");
    // Each click goes to a row that is not current yet and to a different column, starting from V
    // in row 2. A column that did not follow would keep its old row and fail the check.
    const std::pair<const char*, int> clicks[] = {{"List2", 3}, {"List3", 1}, {"List1", 4}};
    for (const auto& [column, row] : clicks) {
        SCOPED_TRACE(column);
        clickRow(column, row);
        for (const char* l : {"List1", "List2", "List3", "List4"})
            EXPECT_EQ(list(l)->currentRow(), row) << l;
        EXPECT_EQ(field("UnitsBox")->text(), list("List1")->item(row)->text());
        EXPECT_EQ(field("MultipliersBox")->text(), list("List2")->item(row)->text());
        EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 0, 0, 1}));
    }
    EXPECT_TRUE(ui_->prompts.empty());
    // A unit without a group lists with an empty one.
    clickRow("List0", 2);
    EXPECT_EQ(texts(list("List1")), QStringList({"kg"}));
    EXPECT_EQ(texts(list("List3")), QStringList({""}));
    EXPECT_EQ(field("txt_PrimaryUnits")->text(), " kg");
}

TEST_F(UnitsRevisionTest, AnAreaWithoutUnitsIsTold) {
    // The area is inserted before the editor opens, so its start reads it. The list is sorted by
    // name, which puts Time in row 3, after Mass.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (4, 'Time')"}));
    show("Mass");
    clickRow("List0", 3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "No units found");
    EXPECT_EQ(ui_->prompts[0].title, "Empty Record Set");
    for (const char* l : {"List1", "List2", "List3"}) {
        EXPECT_EQ(list(l)->count(), 0) << l;
        // An empty list has to stay enabled, so it is usable again as soon as an area with units
        // is chosen.
        EXPECT_TRUE(list(l)->isEnabled()) << l;
    }
    EXPECT_EQ(field("txt_PrimaryUnits")->text(), " kg") << "the fields are not the concern here";
}

TEST_F(UnitsRevisionTest, TheCommandStateFollowsTheTyping) {
    show("Electrical", "mV");
    // The steps build on each other within one window. "LENGTH" matches the stored Length
    // regardless of case, so it can be deleted but not added. "Lengths" matches nothing, so it can
    // be added or used as a new name. The unit commands are off in both, as the typed area is not
    // the one whose units are listed.
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<bool> expected;  // add/update/delete area, add/update/delete unit
    } steps[] = {
        {"an existing area in another case", [&] { type("MeasAreaBox", "LENGTH"); },
         {0, 0, 1, 0, 0, 0}},
        {"a new area name", [&] { type("MeasAreaBox", "Lengths"); }, {1, 1, 0, 0, 0, 0}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(buttons(), s.expected) << s.step;
    }
    // Reload the area, then the unit fields.
    ui_->answers = {MsgAnswer::No};
    clickRow("List0", 0);
    clickRow("List1", 1);
    ASSERT_EQ(field("UnitsBox")->text(), "mV");
    type("MultipliersBox", "0.002");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 0, 1, 1})) << "a changed multiplier";
    // The state comes from comparing with the stored values and not from a flag that an edit once
    // set: typing 0.001 again takes the update back.
    type("MultipliersBox", "0.001");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 0, 0, 1})) << "changed back";
    type("UnitsBox", "mVx");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 1, 1, 1})) << "typing a unit";
    // Typing a primary unit also fills the unit field and sets the multiplier to 1, since a
    // primary unit is the one the others are measured in.
    type("txt_PrimaryUnits", "V");
    EXPECT_EQ(field("MultipliersBox")->text(), "1");
    EXPECT_EQ(field("UnitsBox")->text(), "V");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 1, 1, 1})) << "typing the primary unit";

    // mV and MV: only the first stored counts as existing.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    clickRow("List1", 4);
    ASSERT_EQ(field("UnitsBox")->text(), "MV");
    // The group goes from "Volts" to "Volt", a real change that makes the command state be worked
    // out again. mV has index 2 and MV index 4, and the names differ only in case, so the lookup
    // stops at mV: MV can be added but neither updated nor deleted.
    type("txt_UnitsGroup", "Volt");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 1, 0, 0})) << "MV counts as absent";
    ui_->answers = {MsgAnswer::No};
    clickRow("List1", 1);
    type("txt_UnitsGroup", "Volt");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 0, 1, 1})) << "mV exists";
    type("txt_UnitsGroup", "Volts");
    EXPECT_EQ(buttons(), std::vector<bool>({0, 0, 1, 0, 0, 1})) << "mV as stored";

    // A stored Null description or group changes nothing, whatever is typed.
    ui_->answers = {MsgAnswer::No};
    clickRow("List0", 2);
    type("txt_Description", "kilogram");
    type("txt_UnitsGroup", "Mass");
    EXPECT_FALSE(button("cmdUnits(1)")->isEnabled());
}

// A field typed back to the text it showed, the primary unit whose keys
// write the units and their multiplier among them, leaves the fields and the
// commands as they were.
TEST_F(UnitsRevisionTest, AFieldTypedAgainAsShownChangesNothing) {
    for (const char* name :
         {"txt_PrimaryUnits", "UnitsBox", "MultipliersBox", "txt_UnitsGroup", "MeasAreaBox"}) {
        // A new editor is opened for each field, so an edit left by the round before cannot raise
        // a question or alter the starting state.
        show("Electrical", "mV");
        ASSERT_EQ(field("UnitsBox")->text(), "mV");
        QStringList before;
        // All six fields are recorded, not just the one typed into, because one field can write
        // others, as the primary unit does with the unit and its multiplier.
        for (const char* f : {"MeasAreaBox", "UnitsBox", "MultipliersBox", "txt_UnitsGroup",
                              "txt_Description", "txt_PrimaryUnits"})
            before << field(f)->text();
        const std::vector<bool> commands = buttons();
        const QString shown = field(name)->text();
        type(name, shown);
        // Leaving the field is part of the check, as work done on losing the focus could still
        // change a text.
        leaveField(field(name));
        QStringList after;
        for (const char* f : {"MeasAreaBox", "UnitsBox", "MultipliersBox", "txt_UnitsGroup",
                              "txt_Description", "txt_PrimaryUnits"})
            after << field(f)->text();
        EXPECT_EQ(after, before) << name;
        EXPECT_EQ(buttons(), commands) << name;
        // Another primary unit still goes into the units.
        if (QLatin1String(name) == QLatin1String("txt_PrimaryUnits")) {
            type(name, QStringLiteral("V"));
            EXPECT_EQ(field("UnitsBox")->text(), "V");
            EXPECT_EQ(field("MultipliersBox")->text(), "1");
        }
        editor_.reset();
    }
}

TEST_F(UnitsRevisionTest, APendingEditIsAskedAboutBeforeASelectionDropsIt) {
    const QString areaLine =
        "Do you want to implement your Measurement Area change in the database?";
    const QString bothLine = "Do you want to implement your changes in the database?";
    show("Electrical", "V");
    // Yes keeps the typed area; the clicked entry becomes current all the same.
    type("MeasAreaBox", "Volts and more");
    ui_->answers = {MsgAnswer::Yes};
    clickRow("List0", 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(areaLine + "\r\n\r\nIf so, click 'Yes'"));
    EXPECT_EQ(ui_->prompts[0].title, "Add/Update Database");
    EXPECT_EQ(field("MeasAreaBox")->text(), "Volts and more");
    EXPECT_EQ(list("List0")->currentRow(), 1);
    // The unit field still shows V although Length is now current in the list. After Yes the
    // fields keep the old area's values, and the list and the fields differ until the edit is
    // dealt with.
    EXPECT_EQ(field("UnitsBox")->text(), "V");

    // Both edits pending, No: the clicked area is shown.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    // No throws the typed area away and loads Electrical again. This gives the next part a clean
    // start, and its answers are cleared so that none is left over.
    clickRow("List0", 0);
    ui_->answers.clear();
    clickRow("List1", 2);
    type("MeasAreaBox", "Other");
    // An area edit and a unit edit are now pending together. They lead to one question with a
    // wording of its own, not to one question for each.
    type("MultipliersBox", "7");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    clickRow("List0", 1);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(bothLine));
    EXPECT_EQ(field("MeasAreaBox")->text(), "Length");
    EXPECT_EQ(field("UnitsBox")->text(), "mm");

    // A unit edit and another row of the multipliers: Yes goes back to the unit.
    clickRow("List1", 1);
    type("MultipliersBox", "3");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    // Row 1 is m and row 0 is mm. With Yes the list returns to row 1 and the typed 3 stays,
    // whereas for an area the clicked entry stays current.
    clickRow("List2", 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(list("List2")->currentRow(), 1);
    EXPECT_EQ(field("MultipliersBox")->text(), "3");
    // The next click is the user's again.
    ui_->answers = {MsgAnswer::No};
    clickRow("List2", 0);
    EXPECT_EQ(field("UnitsBox")->text(), "mm");
}

TEST_F(UnitsRevisionTest, AddingAnAreaStoresItWithItsPrimaryUnit) {
    // An empty multiplier is stored as 1, and "1.0" is stored as the number 1. A primary unit has
    // no other multiplier, so the table contains only spellings of 1.
    const struct {
        const char* multiplier;
        double stored;
    } multipliers[] = {{"", 1}, {"1", 1}, {"1.0", 1}};  // refusals: the next test
    // The rounds share one database, so the counter keeps the names apart and also yields the new
    // indexes. In the first round the area is 3 + 1 = 4 and the unit 8 + 1 = 9, giving "4|Voltage
    // 1" and "9|4|Voltage 1|V|1".
    int n = 0;
    for (const auto& m : multipliers) {
        SCOPED_TRACE(m.multiplier);
        show("Mass");
        const QString area = QStringLiteral("  Voltage %1  ").arg(++n);
        type("MeasAreaBox", area);
        type("txt_PrimaryUnits", "V");
        // The multiplier has to be typed after the primary unit, which writes 1 into this field.
        // In the other order the empty multiplier of the first round would be overwritten and
        // never tried.
        type("MultipliersBox", m.multiplier);
        button("cmdMeasArea(0)")->click();
        // GoogleTest evaluates the streamed part only when the expectation fails, so prompts[0] is
        // not touched while the list is empty.
        EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts[0].text.toStdString();
        const QStringList areas = rows(path_, kAreaRows);
        EXPECT_EQ(areas.last(), QStringLiteral("%1|%2").arg(3 + n).arg(area.trimmed()));
        EXPECT_EQ(rows(path_, kUnitRows).last(), QStringLiteral("%1|%2|%3|V|%4")
                                                     .arg(8 + n)
                                                     .arg(3 + n)
                                                     .arg(area.trimmed())
                                                     .arg(m.stored));
        EXPECT_EQ(list("List0")->currentItem()->text(), area.trimmed());
        EXPECT_EQ(texts(list("List1")), QStringList({"V"}));
        editor_->close();
        EXPECT_TRUE(left().databaseChanged);
        EXPECT_EQ(left().selection.area, area.trimmed());
        // The hidden area list of the other windows was read again.
        EXPECT_GE(SharedResources::instance().MeasurementAreaBox->findText(area.trimmed()), 0);
    }
}

// A text longer than its column is cut as it is typed, so the database never
// refuses it with a message that repeats the whole text.
TEST_F(UnitsRevisionTest, TypingIsCutToTheSizeOfItsColumn) {
    show("Mass");
    // The name is 4 + 296 = 300 characters long and is cut to 120. The unit of 100 is cut to 80,
    // in the primary field and in the unit field it fills. The group keeps its first 10
    // characters, and the description of 300 keeps 255.
    type("MeasAreaBox", QStringLiteral("Area") + QString(296, QLatin1Char('x')));
    type("txt_PrimaryUnits", QString(100, QLatin1Char('u')));
    type("txt_UnitsGroup", QStringLiteral("A group of units"));
    type("txt_Description", QString(300, QLatin1Char('d')));
    EXPECT_EQ(field("MeasAreaBox")->text().size(), 120);
    EXPECT_EQ(field("txt_PrimaryUnits")->text().size(), 80);
    EXPECT_EQ(field("UnitsBox")->text().size(), 80);
    EXPECT_EQ(field("txt_UnitsGroup")->text(), "A group of");
    EXPECT_EQ(field("txt_Description")->text().size(), 255);
    // The cut texts must also be accepted by the database. The stored length of 120 shows that the
    // name was not shortened a second time.
    button("cmdMeasArea(0)")->click();
    EXPECT_TRUE(ui_->prompts.empty()) << ui_->prompts[0].text.toStdString();
    EXPECT_EQ(
        rows(path_, "SELECT length([Measurement Area]) FROM [Areas] ORDER BY [Area Index]").last(),
        "120");
}

TEST_F(UnitsRevisionTest, TheAddAndUpdateCommandsRefuseWhatCannotBeStored) {
    // Each case starts from Mass with kg, prepares one obstacle and expects exactly one message.
    // The text in "what" is more than a label: it names the database file, and the checks after
    // the loop's click look for words in it, so rewording a case can change what is checked.
    const struct {
        const char* what;
        std::function<void(UnitsRevisionTest&)> prepare;
        const char* command;
        const char* text;
        const char* title;
    } cases[] = {
        {"empty area", [](UnitsRevisionTest& t) { t.type("MeasAreaBox", "  "); }, "cmdMeasArea(0)",
         "Please enter a measurement area.", "Missing Data"},
        {"quote in area", [](UnitsRevisionTest& t) { t.type("MeasAreaBox", "Ohm's"); },
         "cmdMeasArea(0)", "Illegal character in measurement area.", "Operation Cancelled"},
        {"existing area", [](UnitsRevisionTest& t) { t.type("MeasAreaBox", "length"); },
         "cmdMeasArea(0)",
         "The Measurement Area you are attempting to add already exists in the database.",
         "Existing Measurement Area"},
        {"no primary unit",
         [](UnitsRevisionTest& t) {
             // The area name is new and valid, so that the check reaches the unit. The blank
             // counts as no unit.
             t.type("MeasAreaBox", "Force");
             t.type("txt_PrimaryUnits", " ");
         },
         "cmdMeasArea(0)", "Please enter a primary unit.", "Missing Unit"},
        {"quote in unit", [](UnitsRevisionTest& t) { t.type("UnitsBox", "k'g"); }, "cmdUnits(0)",
         "Illegal character in units.", "Operation Cancelled"},
        {"rename of no area",
         [](UnitsRevisionTest& t) {
             t.type("MeasAreaBox", "Weight");
             // The row of Mass is removed behind the editor's back. The list still shows the area,
             // and only the command's own look into the database can notice that it is gone.
             t.runFixture("DELETE FROM [Areas] WHERE [Area Index] = 3");
         },
         "cmdMeasArea(1)",
         "The Measurement Area you are attempting to update does not exist in the database.",
         "Update Cancelled"},
        {"rename onto another area", [](UnitsRevisionTest& t) { t.type("MeasAreaBox", "LENGTH"); },
         "cmdMeasArea(1)",
         "The Measurement Area you are attempting to update to already exists in the database.",
         "Existing Measurement Area"},
        // A multiplier that is no number greater than 0 would be stored as 1
        // or with the wrong sign.
        {"word as multiplier", [](UnitsRevisionTest& t) { t.type("MultipliersBox", "abc"); },
         "cmdUnits(1)", "The unit multiplier must be a number greater than 0.",
         "Invalid Unit Multiplier"},
        {"multiplier out of range", [](UnitsRevisionTest& t) { t.type("MultipliersBox", "1e309"); },
         "cmdUnits(1)", "The unit multiplier must be a number greater than 0.",
         "Invalid Unit Multiplier"},
        {"negative multiplier", [](UnitsRevisionTest& t) { t.type("MultipliersBox", "-1e309"); },
         "cmdUnits(1)", "The unit multiplier must be a number greater than 0.",
         "Invalid Unit Multiplier"},
        {"no-number multiplier of a new unit",
         [](UnitsRevisionTest& t) {
             // The unit name is new, so neither the question about overwriting nor another message
             // can come before the check of the multiplier. "nan" can be read as a floating-point
             // value, yet it is not greater than 0.
             t.type("UnitsBox", "mg");
             t.type("MultipliersBox", "nan");
         },
         "cmdUnits(0)", "The unit multiplier must be a number greater than 0.",
         "Invalid Unit Multiplier"},
        {"zero multiplier of a new area",
         [](UnitsRevisionTest& t) {
             t.type("MeasAreaBox", "Force");
             t.type("txt_PrimaryUnits", "N");
             // Zero comes last because typing the primary unit would set the multiplier back to 1.
             t.type("MultipliersBox", "0");
         },
         "cmdMeasArea(0)", "The unit multiplier must be a number greater than 0.",
         "Invalid Unit Multiplier"},
        // A unit of no name is "ppm", the relative unit.
        {"no unit name with a multiplier",
         [](UnitsRevisionTest& t) {
             t.type("UnitsBox", "");
             t.type("MultipliersBox", "0.3048");
         },
         "cmdUnits(0)",
         "A unit without a name is stored as ppm, the relative unit, whose multiplier is 1.  "
         "Please enter the name of the unit.",
         "Missing Unit"},
        {"update to no unit name with a multiplier",
         [](UnitsRevisionTest& t) {
             t.type("UnitsBox", " ");
             t.type("MultipliersBox", "2");
         },
         "cmdUnits(1)",
         "A unit without a name is stored as ppm, the relative unit, whose multiplier is 1.  "
         "Please enter the name of the unit.",
         "Missing Unit"},
        {"update of no unit",
         [](UnitsRevisionTest& t) {
             t.type("MultipliersBox", "2");
             // Index 8 is kg, the unit on show. It disappears from the table after the multiplier
             // was typed, so the update finds no row to change.
             t.runFixture("DELETE FROM [Units] WHERE [Units Index] = 8");
         },
         "cmdUnits(1)",
         "The Measurement Unit you are attempting to update does not exist for the selected "
         "Measurement Area.",
         "Update Cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fresh file, so deletions made by one preparation cannot affect
        // the next case.
        ASSERT_TRUE(makeUnitsFixture(scratch(QStringLiteral("%1.mdb").arg(c.what)),
                                     {"units_editor.sql"}));
        WriteProfileString("Units Database", "Database Name",
                           scratch(QStringLiteral("%1.mdb").arg(c.what)));
        show("Mass", "kg");
        // The rows are read before the preparation runs. The comparison with them further down
        // therefore suits only cases whose preparation leaves the Units table alone.
        const QStringList before = rows(settings.UnitsDatabasePath, kUnitRows);
        ui_->prompts.clear();
        c.prepare(*this);
        const QString path = settings.UnitsDatabasePath;
        // The toolbar reaches a command in any state.
        button(c.command)->setEnabled(true);
        button(c.command)->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.text);
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        // Two areas are expected in the case whose preparation deleted Mass, and three in the
        // others, since a refused command adds and removes none.
        EXPECT_EQ(rows(path, kAreaRows).size(), QString(c.what).startsWith("rename of") ? 2 : 3);
        EXPECT_FALSE(editor_->databaseChanged());
        if (QString(c.what).contains("multiplier")) {
            EXPECT_EQ(rows(path, kUnitRows), before);
            // The typing stays to be corrected.
            EXPECT_NE(field("MultipliersBox")->text().trimmed(), "1");
        }
    }
}

// A rename reads no unit field: refused, it leaves the multiplier as typed.
TEST_F(UnitsRevisionTest, ARefusedRenameLeavesTheMultiplierAsTyped) {
    show("Mass", "kg");
    // 1e309 is beyond the range of a double, so a command that read the multiplier would object to
    // it. The one message that appears concerns the area name instead.
    type("MultipliersBox", "1e309");
    type("MeasAreaBox", "Ohm's");
    button("cmdMeasArea(1)")->setEnabled(true);
    button("cmdMeasArea(1)")->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Illegal character in measurement area.");
    EXPECT_EQ(field("MultipliersBox")->text(), "1e309");
    EXPECT_FALSE(editor_->databaseChanged());
}

TEST_F(UnitsRevisionTest, ARenameAndAUnitUpdateKeepTheIndexes) {
    show("Length", "m");
    ASSERT_EQ(list("List1")->currentRow(), 1);
    type("MeasAreaBox", "Distance");
    button("cmdMeasArea(1)")->click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(rows(path_, kAreaRows)[1], "2|Distance");
    // The area name is stored in the Units rows as well as in Areas, so a rename has to change
    // both tables. Indexes 6 and 7 and the area index 2 stay the same.
    EXPECT_EQ(rows(path_, kUnitRows)[5], "6|2|Distance|mm|0.001");
    EXPECT_EQ(rows(path_, kUnitRows)[6], "7|2|Distance|m|1");
    EXPECT_EQ(list("List0")->currentItem()->text(), "Distance");
    EXPECT_EQ(list("List1")->currentRow(), 1);

    // MV, not the mV stored first, is the unit that changes.
    clickRow("List0", 1);
    clickRow("List1", 4);
    type("txt_Description", "a million volts");
    // MV counts as absent because mV is stored first, which leaves its update button disabled. The
    // click needs it enabled.
    button("cmdUnits(1)")->setEnabled(true);
    button("cmdUnits(1)")->click();
    // Descending order by description puts "millivolt" before "a million volts". Reading both rows
    // shows that MV changed and that mV, whose name differs only in case, did not.
    EXPECT_EQ(rows(path_, "SELECT [Description], [Multipliers] FROM [Units] "
                          "WHERE [Units Index] IN (2, 4) ORDER BY 1 DESC"),
              QStringList({"millivolt|0.001", "a million volts|1e+06"}));
    EXPECT_EQ(list("List1")->currentItem()->text(), "MV");
    // Renaming MV to kV would give the area two units of one name, so the update refuses it.
    // databaseChanged() is still true afterwards because of the two changes that went through
    // earlier.
    type("UnitsBox", "kV");
    button("cmdUnits(1)")->click();
    EXPECT_EQ(ui_->prompts.back().title, "Existing Unit");
    EXPECT_TRUE(editor_->databaseChanged());
}

// A unit added shows its multiplier as the list shows every stored one.
TEST_F(UnitsRevisionTest, AnAddedUnitsMultiplierReadsAsTheStoredOnes) {
    show("Electrical", "kV");
    for (const auto& [unit, typed, shown] : {std::tuple{"GV", "1e9", "1.00E+09"},
                                             {"uV", "0.000001", "1.00E-06"},
                                             {"cV", "0.01", "0.01"}}) {
        type("UnitsBox", unit);
        type("MultipliersBox", typed);
        action("tb_addUnit")->trigger();
        ASSERT_EQ(list("List1")->currentItem()->text(), unit);
        // The multiplier is looked up in the row of the new unit, which works because the unit
        // columns share their row order. 1e9 was typed, and the list shows 1.00E+09.
        EXPECT_EQ(list("List2")->item(list("List1")->currentRow())->text(), shown) << unit;
    }
}

TEST_F(UnitsRevisionTest, AddingAUnitOfAnExistingNameAsksToOverwrite) {
    show("Electrical", "kV");
    type("MultipliersBox", "999");
    ui_->answers = {MsgAnswer::No};
    action("tb_addUnit")->trigger();
    EXPECT_EQ(ui_->prompts.back().title, "Overwrite Unit?");
    // Rows are ordered by index, so position 2 holds index 3, which is kV. No leaves its
    // multiplier at 1000.
    EXPECT_EQ(rows(path_, kUnitRows)[2], "3|1|Electrical|kV|1000");
    EXPECT_FALSE(editor_->databaseChanged());
    ui_->answers = {MsgAnswer::Yes};
    action("tb_addUnit")->trigger();
    EXPECT_EQ(rows(path_, kUnitRows).size(), 8);
    // Overwriting replaces the row instead of editing it: index 3 disappears and the unit returns
    // as index 9, so the table still has eight rows. Code that remembered the old index would not
    // find the unit.
    EXPECT_EQ(rows(path_, kUnitRows).last(), "9|1|Electrical|kV|999");
    EXPECT_EQ(texts(list("List1")).count("kV"), 1);
    EXPECT_EQ(list("List1")->currentItem()->text(), "kV");

    // An empty name is "ppm", and a second "ppm" is asked about.
    type("MultipliersBox", "1");
    type("UnitsBox", "");
    action("tb_addUnit")->trigger();
    EXPECT_EQ(rows(path_, kUnitRows).last(), "10|1|Electrical|ppm|1");
    type("UnitsBox", " ");
    ui_->answers = {MsgAnswer::No};
    // The prompts are not cleared in this test, so the new question is recognised by the count
    // going up by one.
    const size_t asked = ui_->prompts.size();
    action("tb_addUnit")->trigger();
    ASSERT_EQ(ui_->prompts.size(), asked + 1);
    EXPECT_EQ(ui_->prompts.back().title, "Overwrite Unit?");
    EXPECT_EQ(rows(path_, kUnitRows).size(), 9);
}

TEST_F(UnitsRevisionTest, AddingAUnitWithNoAreaSelectedSaysWhatIsMissing) {
    // With the only area deleted no area is selected, and a name typed is
    // no area of the database yet.
    ASSERT_TRUE(runFixtureStatements(path_, {"DELETE FROM [Areas] WHERE [Area Index] < 3",
                                             "DELETE FROM [Units] WHERE [Area Index] < 3"}));
    show("Mass");
    ui_->answers = {MsgAnswer::Yes};
    action("tb_deleteMeasArea")->trigger();
    // Row -1 means that no entry is current. The area name typed next does not change that, as
    // typing selects nothing in the list.
    ASSERT_EQ(list("List0")->currentRow(), -1);
    type("MeasAreaBox", "Time");
    type("UnitsBox", "s");
    type("MultipliersBox", "1");
    const QStringList before = rows(path_, kUnitRows);
    ui_->prompts.clear();
    // The Edit menu's Add Unit, which Ctrl+A runs.
    action("mnu_Add")->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Data");
    EXPECT_EQ(ui_->prompts[0].text,
              "No measurement area is selected for the unit.  Please select its measurement "
              "area in the list, or add the measurement area first.");
    EXPECT_EQ(rows(path_, kUnitRows), before);
}

TEST_F(UnitsRevisionTest, DeletingAUnitSelectsTheRowBeforeIt) {
    // Indexes 4 and 5 are MV and uV, which leaves mV, V and kV in rows 0 to 2.
    ASSERT_TRUE(runFixtureStatements(path_, {"DELETE FROM [Units] WHERE [Units Index] IN (4, 5)"}));
    // Deleting V in row 1 selects mV, the row before it. Deleting mV in row 0 has no row before
    // it, so kV, which moves up into row 0, is selected.
    const struct {
        int row;
        const char* gone;
        QStringList left;
        const char* selected;
    } cases[] = {{1, "V", {"mV", "kV"}, "mV"}, {0, "mV", {"kV"}, "kV"}};
    show("Electrical");
    for (const auto& c : cases) {
        clickRow("List1", c.row);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        button("cmdUnits(2)")->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the selected Unit?");
        EXPECT_EQ(ui_->prompts[0].title, "Confirm Action");
        EXPECT_EQ(texts(list("List1")), c.left);
        EXPECT_EQ(list("List1")->currentItem()->text(), c.selected);
        EXPECT_EQ(field("UnitsBox")->text(), c.selected);
        EXPECT_EQ(rows(path_, "SELECT 1 FROM [Units] WHERE [Units] = '" + QString(c.gone) + "'"),
                  QStringList());
    }
    // The last unit takes its area with it, after the question about the area.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    button("cmdUnits(2)")->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // Only the question about the area is asked, without one about the unit first. With Electrical
    // gone, the selection passes to Length, the next area in the list.
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the Measurement Area Electrical?");
    EXPECT_EQ(rows(path_, kAreaRows), QStringList({"2|Length", "3|Mass"}));
    EXPECT_EQ(list("List0")->currentItem()->text(), "Length");
    EXPECT_EQ(texts(list("List1")), QStringList({"mm", "m"}));
    editor_->close();
    EXPECT_TRUE(left().databaseChanged);
}

// The question names the open analysis when its own area is the one to go;
// No keeps it.
TEST_F(UnitsRevisionTest, DeletingTheAreaOfTheOpenAnalysisSaysSo) {
    // The open analysis uses Mass, so only the second round may carry the warning. Length gets the
    // plain question, which shows that the names are really compared.
    analysis.records.MeasurementArea = QStringLiteral("Mass");
    for (const char* area : {"Length", "Mass"}) {
        SCOPED_TRACE(area);
        show(area);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::No};
        button("cmdMeasArea(2)")->setEnabled(true);
        button("cmdMeasArea(2)")->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Confirm Action");
        EXPECT_EQ(ui_->prompts[0].text,
                  QString(area) == "Mass"
                      ? "The open analysis uses the Measurement Area Mass: its parameters' units "
                        "will no longer be found in the database.\n\nAre you sure you want to "
                        "delete it?"
                      : "Are you sure you want to delete the Measurement Area Length?");
        EXPECT_EQ(rows(path_, kAreaRows).size(), 3);
    }
}

TEST_F(UnitsRevisionTest, DeletingTheOnlyAreaEmptiesEveryList) {
    // Indexes 1 and 2 are removed from both tables, so Mass and its kg are all that is left.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"DELETE FROM [Areas] WHERE [Area Index] < 3",
                "DELETE FROM [Units] WHERE [Area Index] < 3"}));
    show("Mass");
    button("cmdUnits(0)")->setFocus();
    ui_->answers = {MsgAnswer::Yes};
    action("tb_deleteMeasArea")->trigger();
    EXPECT_EQ(rows(path_, kAreaRows), QStringList());
    EXPECT_EQ(rows(path_, kUnitRows), QStringList());
    for (const char* l : {"List0", "List1", "List2", "List3", "List4"})
        EXPECT_EQ(list(l)->count(), 0) << l;
    EXPECT_EQ(field("MeasAreaBox")->text(), "");
    // A name typed now is a new area.
    type("MeasAreaBox", "Time");
    type("txt_PrimaryUnits", "s");
    button("cmdMeasArea(0)")->click();
    // The new area gets index 4 although the table was empty, so the numbering continues after the
    // deleted Mass instead of starting again at 1.
    EXPECT_EQ(rows(path_, kAreaRows), QStringList({"4|Time"}));
    EXPECT_EQ(texts(list("List1")), QStringList({"s"}));
}

TEST_F(UnitsRevisionTest, DeleteAreaWithNoAreaSelectedFindsNoMatch) {
    show("Mass");
    {
        // With the list's signals blocked, the editor is not told that the selection is gone and
        // does not refresh its fields. The blocker ends with its block, so later changes are
        // reported again.
        const QSignalBlocker block(list("List0"));
        list("List0")->setCurrentRow(-1);
    }
    button("cmdUnits(0)")->setFocus();
    ui_->answers = {MsgAnswer::Yes};
    action("tb_deleteMeasArea")->trigger();
    // One answer is scripted but two prompts appear: the question, with an empty name where the
    // area would stand, and after the Yes the message that nothing matched.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the Measurement Area ?");
    EXPECT_EQ(ui_->prompts[1].text, "No measurement areas match found");
    EXPECT_EQ(ui_->prompts[1].title, "No Match");
    EXPECT_EQ(rows(path_, kAreaRows).size(), 3);
    EXPECT_FALSE(editor_->databaseChanged());
}

TEST_F(UnitsRevisionTest, DeleteWithTheCaretInATextDeletesACharacter) {
    show("Length", "mm");
    const auto unitsBefore = rows(path_, kUnitRows).size();
    QLineEdit* units = field("UnitsBox");
    units->setFocus();
    // With the caret before the first character, Delete turns "mm" into "m". At the end of the
    // text it would have nothing to remove.
    units->setCursorPosition(0);
    ui_->answers = {MsgAnswer::No};
    action("mnu_EditOptions(2)")->trigger();
    EXPECT_EQ(units->text(), "m");
    EXPECT_TRUE(ui_->prompts.empty());
    // The Del key in a field is the field's, not Delete Unit; so is its
    // select-all, not Add Unit.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_A)}) {
        SCOPED_TRACE(key.toString().toStdString());
        // A false result means that no menu action claimed the key, so it stays with the field for
        // its ordinary editing.
        EXPECT_FALSE(pressShortcut(units, key)) << "a menu took the field's key";
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(rows(path_, kUnitRows).size(), unitsBefore);
    // With all of the text selected the deletion runs.
    units->selectAll();
    action("mnu_EditOptions(2)")->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the Measurement Area Length?");
    EXPECT_EQ(rows(path_, kAreaRows).size(), 3);
}

TEST_F(UnitsRevisionTest, DatabaseCommandsKeepTheOpenersInformed) {
    ASSERT_TRUE(open("Length", "m"));
    // New Database answered Cancel: nothing changes.
    ui_->answers = {MsgAnswer::Cancel};
    action("mnu_NewDatabase")->trigger();
    EXPECT_EQ(ui_->prompts.back().title, "Close Database?");
    EXPECT_EQ(settings.UnitsDatabasePath, path_);
    EXPECT_EQ(list("List0")->count(), 3);

    // Save As onto the current file does nothing.
    ui_->fileAnswers = {path_};
    action("mnu_SaveDatabase")->trigger();
    EXPECT_FALSE(editor_->cancelMarked());
    EXPECT_EQ(settings.UnitsDatabasePath, path_);

    // A name without extension: the copy, with ".mdb", is the database from now on.
    ui_->fileAnswers = {scratch("copy")};
    action("mnu_SaveDatabase")->trigger();
    EXPECT_EQ(ui_->fileRequests.back().title, "Save the Database As...");
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("copy.mdb"));
    EXPECT_EQ(rows(scratch("copy.mdb"), kUnitRows), rows(path_, kUnitRows));
    // Save As switches the database in use but leaves the profile entry alone, so the next start
    // opens the first file again. New Database and Open Database do write the entry.
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "", 255), path_);

    // A failed copy is told and the copy stays in use.
    ui_->prompts.clear();
    // The folder does not exist, so the copy cannot be created.
    ui_->fileAnswers = {scratch("no/such/folder/x.mdb")};
    action("mnu_SaveDatabase")->trigger();
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, "Save Database As");
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("copy.mdb"));

    // Open Database of a file that is no database: told, the database stays.
    QFile junk(scratch("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    ui_->prompts.clear();
    ui_->fileAnswers = {scratch("junk.mdb")};
    action("mnu_OpenDatabase")->trigger();
    EXPECT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, "Failure Opening Database");
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("copy.mdb"));
    // The lists are still filled and the database is still open, so a file that turns out unusable
    // costs the user nothing of what was open.
    EXPECT_EQ(list("List0")->count(), 3);
    EXPECT_TRUE(editor_->findChild<QMenu*>("mnu_Edit")->menuAction()->isVisible());
    EXPECT_TRUE(editor_->databaseOpen());

    // Open Database of a good file: adopted, written, the Edit menu back.
    ui_->fileAnswers = {path_};
    action("mnu_OpenDatabase")->trigger();
    EXPECT_EQ(settings.UnitsDatabasePath, path_);
    EXPECT_TRUE(editor_->findChild<QMenu*>("mnu_Edit")->menuAction()->isVisible());

    // An import opens the import window; the lists stay as they are.
    {
        // The spy counts how often the import window is asked for, and exactly one opening is
        // expected.
        SeamSpy import(setDataImport);
        ui_->prompts.clear();
        action("mnu_Import")->trigger();
        EXPECT_EQ(import.opened, 1);
        EXPECT_TRUE(ui_->prompts.empty());
    }
    EXPECT_EQ(list("List0")->count(), 3);

    // A change, then Close Database and Return: no database, nothing handed back.
    ui_->answers = {MsgAnswer::Yes};
    action("mnu_Delete")->trigger();
    ASSERT_TRUE(editor_->databaseChanged());
    action("mnu_CloseDatabase")->trigger();
    EXPECT_EQ(settings.UnitsDatabasePath, "");
    EXPECT_EQ(list("List0")->count(), 0);
    // Closing the database clears the path in use but not the configured name, so a later start
    // finds the file again.
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "", 255), path_);
    // The command is triggered a second time with nothing open, which must pass without upsetting
    // the return that follows.
    action("mnu_CloseDatabase")->trigger();
    action("mnu_Return")->trigger();
    // The deletion did change the database, but with none open at the end the result reports no
    // change and an empty selection.
    EXPECT_FALSE(left().databaseChanged);
    EXPECT_EQ(left().selection.area, "");
    EXPECT_EQ(left().selection.units, "");
}

TEST_F(UnitsRevisionTest, NewDatabaseStartsEmptyAndTakesANewArea) {
    ASSERT_TRUE(open("Length"));
    ui_->answers = {MsgAnswer::OK};
    ui_->fileAnswers = {scratch("fresh")};
    action("mnu_NewDatabase")->trigger();
    EXPECT_EQ(settings.UnitsDatabasePath, scratch("fresh.mdb"));
    EXPECT_EQ(GetProfileString("Units Database", "Database Name", "", 255), scratch("fresh.mdb"));
    EXPECT_EQ(list("List0")->count(), 0);
    // The window is shown only now, because the typing below needs focus, while the menu action
    // above works without a visible window.
    editor_->show();
    activate(editor_.get());
    type("MeasAreaBox", "Voltage");
    type("txt_PrimaryUnits", "V");
    button("cmdMeasArea(0)")->click();
    // In an empty database the numbering starts at 1 for the area and for its unit. The three
    // areas still in path_ show that the earlier file was not touched.
    EXPECT_EQ(rows(scratch("fresh.mdb"), kUnitRows), QStringList({"1|1|Voltage|V|1"}));
    EXPECT_EQ(rows(path_, kAreaRows).size(), 3);
}

TEST_F(UnitsRevisionTest, ALockedDatabaseTakesNoWriteAndTheWindowGoesOn) {
    show("Length", "m");
    type("MeasAreaBox", "Distance");
    {
        // The lock lasts until the end of this block, so the rows are read only after it is
        // released and cannot be missing merely because the file was locked.
        const LockedDatabase lock(path_);
        ASSERT_TRUE(lock.locked());
        button("cmdMeasArea(1)")->click();
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.back().title, "Units Database Error");
    }
    EXPECT_EQ(rows(path_, kAreaRows)[1], "2|Length");
    EXPECT_FALSE(editor_->databaseChanged());
    // Once the lock is gone the same command goes through.
    ui_->prompts.clear();
    // The typed name and the enabled button have survived the failure, so the command can be
    // repeated without typing anything again.
    button("cmdMeasArea(1)")->click();
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(rows(path_, kAreaRows)[1], "2|Distance");
}

TEST_F(UnitsRevisionTest, ASecondCommandCannotStartWhileOneAsks) {
    show("Length", "m");
    int nested = 0;
    ui_->duringMessage = [&] {
        // Only the first message starts the nested click. If a second question did appear, the
        // counter would keep it from starting another and so on without end, and the prompt count
        // would show the failure.
        if (nested++ == 0)
            button("cmdUnits(2)")->click();
    };
    ui_->answers = {MsgAnswer::No};
    action("tb_deleteUnit")->trigger();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // The callback refers to the local counter, so it is removed before the test ends and the
    // counter goes out of scope.
    ui_->duringMessage = {};
}

TEST_F(UnitsRevisionTest, TheAreaListIsRefilledAfterAnImport) {
    ASSERT_TRUE(open("Mass", "kg"));
    // Rows an import added meanwhile.
    runFixture("INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (4, 'Force')");
    // The values follow the column order of the table: index, area index, area name, unit,
    // description, group and multiplier.
    runFixture("INSERT INTO [Units] VALUES (9, 4, 'Force', 'N', 'newton', 'Newtons', 1)");
    editor_->FillAreaList("Force");
    EXPECT_EQ(texts(list("List0")), QStringList({"Electrical", "Force", "Length", "Mass"}));
    EXPECT_EQ(list("List0")->currentItem()->text(), "Force");
    EXPECT_EQ(texts(list("List1")), QStringList({"N"}));
    EXPECT_EQ(field("MeasAreaBox")->text(), "Force");
    // An unknown name falls back to the first area, as at the start. The empty name differs: here
    // it clears the selection and the field, whereas a start without an area selects the first
    // one.
    editor_->FillAreaList("Nowhere");
    EXPECT_EQ(list("List0")->currentRow(), 0);
    EXPECT_EQ(texts(list("List1")), QStringList({"uV", "mV", "V", "kV", "MV"}));
    editor_->FillAreaList("");
    EXPECT_EQ(list("List0")->currentRow(), -1);
    EXPECT_EQ(field("MeasAreaBox")->text(), "");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UnitsRevisionTest, Screenshots) {
    const QSize size(1280, 800);
    show("Electrical", "V");
    editor_->move(0, 0);
    // Pending events are processed so that the layout is settled before the sizes and scroll bars
    // are checked.
    QApplication::processEvents();
    EXPECT_LE(editor_->width(), size.width());
    EXPECT_LE(editor_->height(), size.height());
    // A visible horizontal scroll bar would mean that a column is too narrow for its texts.
    for (const char* l : {"List0", "List1", "List2", "List3"})
        EXPECT_FALSE(list(l)->horizontalScrollBar()->isVisible()) << l;
    saveScreenshot(editor_->grab().toImage(), "units-editor-filled.png");
    action("mnu_CloseDatabase")->trigger();
    QApplication::processEvents();
    saveScreenshot(editor_->grab().toImage(), "units-editor-empty.png");
}

}  // namespace
