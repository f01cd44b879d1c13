// The parameter worksheet's commands over a fixture database: Add, Update
// and Delete with their questions and refusals, the entry from the analysis,
// Select and Return, Clear, Sort and Import. The stored rows are dumped
// before and after wherever a command must leave them alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "ParameterWorksheetFixture.h"
#include "data/ui/DataImport.h"
#include "data/ui/UnitsRevision.h"
#include "platform/DateText.h"
#include "platform/Profile.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/WithoutPrivileges.h"

namespace {

// The helpers read the database file at path_ directly, so what a test finds stored does not
// depend on what the worksheet believes it stored. The tests call the menu handlers by number.
// mnu_Edit_Click takes 0 for Add, 1 Delete, 2 Update, 4 the analysis's parameter, 6 Clear, 7 Reset
// and 9 the units; mnu_Click takes 1 for Return, 2 Select and 8 Import.
class ParameterWorksheetCommandsTest : public ParameterUpdateWorksheetTest {
protected:
    // Ordered by key, so two dumps compare equal exactly when the rows are the same, whatever
    // order the database hands them out in.
    QList<QVariantList> rows() const {
        return fixtureRows(path_, "SELECT * FROM Parameters ORDER BY [Parameter Index]");
    }
    // Gives an invalid QVariant when no row has the key, which is how the delete test proves that
    // a row is gone. The column name goes between brackets, so names with blanks or a slash work
    // as they are.
    QVariant stored(qint32 key, const QString& column) const {
        const QList<QVariantList> r = fixtureRows(
            path_, QStringLiteral("SELECT [%1] FROM Parameters WHERE [Parameter Index] = %2")
                       .arg(column)
                       .arg(key));
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // The name is pasted between single quotes, so a caller must double each apostrophe in it.
    // Returns -1 when no row matches, which the tests assert against before they use the key.
    qint32 keyOf(const QString& name) const {
        const QList<QVariantList> r = fixtureRows(
            path_,
            "SELECT [Parameter Index] FROM Parameters WHERE [Parameter Name] = '" + name + "'");
        return r.isEmpty() ? -1 : r.first().first().toInt();
    }
    // Converted to std::string so that a failed comparison prints readable text.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const RecordedPrompt& p : ui_->prompts)
            out.push_back(p.title.toStdString());
        return out;
    }
    // Queues the replies in the order the questions will come. A reply queued for a question that
    // is not asked stays in the queue and would answer a later one, so a test that may leave some
    // over clears ui_->answers itself.
    void answer(std::initializer_list<MsgAnswer> answers) {
        for (MsgAnswer a : answers)
            ui_->answers.push_back(a);
    }
    // A null entry gives an empty string instead of being skipped, so that position i in the list
    // stays box i; the locked-file test relies on this when it puts back shown[6].
    static QStringList boxes(ParameterUpdateWorksheet& w) {
        QStringList out;
        for (QLineEdit* b : w.FieldBox)
            out << (b ? b->text() : QString());
        return out;
    }
};

TEST_F(ParameterWorksheetCommandsTest, AddAndUpdateRefuseWhatTheyCannotStore) {
    // The worksheet opens on the row whose key stands here, so it has to be set before the
    // constructor runs.
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    const QList<QVariantList> before = rows();
    // One refusal: the index into FieldBox, the text typed there and the message expected.
    struct Case {
        int box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {1, "", "The Manufacturer field is empty.  Please enter the Manufacturer."},
        {2, "  ", "The Model Number field is empty.  Please enter the Model Number."},
        {6, "", "The Parameter Name field is empty.  Please enter the Parameter Name."},
        {6, " \t ", "The Parameter Name field is empty.  Please enter the Parameter Name."},
    };
    for (const Case& c : cases) {
        for (int command : {0, 2}) {
            SCOPED_TRACE(testing::Message() << c.box << " '" << c.text << "' " << command);
            // Put back at the end of the pass, so that the next one meets a single bad box and its
            // message can only come from that.
            const QString kept = box(w, c.box);
            w.FieldBox[c.box]->setText(c.text);
            ui_->prompts.clear();
            // Queued on all eight passes but used on two: Update with blanks in box 2 and Update
            // with blanks in box 6. The clear at the end of the pass removes the reply where it
            // was not used.
            answer({MsgAnswer::Yes});
            w.mnu_Edit_Click(command);
            // An empty box is refused at once; blanks pass the menu's own
            // check (and Update asks), then the write refuses them.
            const bool asked = command == 2 && !QString(c.text).isEmpty();
            ASSERT_EQ(ui_->prompts.size(), asked ? 2u : 1u) << allMessages();
            if (asked) {
                EXPECT_EQ(ui_->prompts[0].title, "Update Verification");
            }
            // The refusal comes last whether or not the verification question went before it, so
            // one set of checks serves both paths.
            const RecordedPrompt& p = ui_->prompts.back();
            EXPECT_EQ(p.text, c.message);
            EXPECT_EQ(p.title, "Missing Field");
            EXPECT_EQ(p.icon, MsgIcon::Critical);
            ui_->answers.clear();
            w.FieldBox[c.box]->setText(kept);
        }
    }
    // The item boxes naming no item: nothing stored, ErrorFlag set.
    w.FieldBox[3]->setText("S9");
    ui_->prompts.clear();
    // Lowered first, so that finding it raised afterwards shows that this Add did it.
    session.ErrorFlag = false;
    w.FieldBox[6]->setText("Frequency");
    w.mnu_Edit_Click(0);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Can't add the parameter to the database.  No item found."});
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.TemplateItem.SerialNumber, "S9");  // the boxes were taken all the same
    ui_->prompts.clear();
    // Update puts its question before it looks for the item, so it needs a Yes to reach the
    // refusal; Add got there without one.
    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(2);
    EXPECT_EQ(messages(),
              std::vector<std::string>({"Are you sure you want to update this parameter in the "
                                        "database?",
                                        "Can't update the parameter in the database.  No item "
                                        "found."}));
    EXPECT_EQ(titles()[0], "Update Verification");
    // Compared with the dump taken before the loop: eight refusals for the boxes and two for the
    // item have left the table as it was.
    EXPECT_EQ(rows(), before);

    // Without a database nothing runs.
    session.InstrumentDbOpen = false;
    // Add, Delete, Update and Reset. A single message each time means that Delete and Update check
    // for the database before they ask for confirmation; no reply is queued for them here.
    for (int command : {0, 1, 2, 7}) {
        ui_->prompts.clear();
        w.mnu_Edit_Click(command);
        EXPECT_EQ(messages(), std::vector<std::string>{"Database not opened yet."}) << command;
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(ParameterWorksheetCommandsTest, AnAddedParameterIsStoredAndShownInSortOrder) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // Apostrophes, double quotes and the SQL comment mark all mean something inside a statement.
    // The name must come through as plain text, neither ending the literal early nor cutting the
    // statement short.
    w.FieldBox[6]->setText("B Voltage 'quoted' \"too\" -- not a comment");
    // Box 50 holds the degrees of freedom, one less than the sample size: 4 typed here is stored
    // as a Sample Size of 5.
    w.FieldBox[50]->setText("4");
    w.mnu_Edit_Click(0);
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
    // The apostrophes are doubled for the helper's SQL literal only; the name looked for is the
    // one typed above.
    const qint32 key = keyOf("B Voltage ''quoted'' \"too\" -- not a comment");
    ASSERT_GT(key, 21);
    EXPECT_EQ(stored(key, "Sample Size").toDouble(), 5.0);
    EXPECT_EQ(stored(key, "Item Index").toInt(), 1);
    EXPECT_EQ(stored(key, "Revision Date").toString(), QDate::currentDate().toString(Qt::ISODate));
    // Neither box was typed in, so the new row takes its coverage factor and error limits from
    // what row 11 had put on the worksheet.
    EXPECT_EQ(stored(key, "Coverage Factor").toDouble(), 2.0);
    EXPECT_EQ(stored(key, "Error Limits").toDouble(), 0.001);
    // In name order: AC, B, DC; the new row in front, its position told.
    ASSERT_EQ(w.RecordCount, 3);
    // keyAt counts from 0 and the label from 1, so position 1 here is the "2 of 3" below.
    EXPECT_EQ(w.Data1.keyAt(1), key);
    EXPECT_EQ(currentKey(w), key);
    EXPECT_EQ(w.CurrentParameterIndex, key);
    EXPECT_EQ(w.findChild<QLabel*>("Data1")->text(), "Parameter:  2 of 3");
    EXPECT_EQ(box(w, 34), formatDate(QDate::currentDate(), settings.DateFormatString));
    // Storing a parameter in the database is no change to the analysis, so it must not be marked
    // as changed.
    EXPECT_FALSE(session.AnalysisChanged);

    w.show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, "ParameterWorksheetCommands-after-add.png");
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, AnExistingNameAndQualifiersAreOverwrittenInPlaceOrLeft) {
    // The match must cope with two things that a plain comparison misses: a letter outside ASCII
    // in the other case, and a NULL qualifier against an empty box.
    run(
        {"UPDATE Parameters SET [Qualifier 1] = 'ΩMeter', [Qualifier 2] = NULL WHERE "
         "[Parameter Index] = 12"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // The row shown is 11; the same name in another letter case is 12.
    w.FieldBox[6]->setText("ac voltage");
    w.FieldBox[7]->setText("ωmeter");
    w.FieldBox[8]->setText("");
    const QList<QVariantList> before = rows();
    // An index no item here has. It must survive the No, and after the Yes it must have become 1,
    // the item's own index.
    w.CurrentItemIndex = 77;
    answer({MsgAnswer::No});
    w.mnu_Edit_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Overwrite Parameter");
    EXPECT_EQ(ui_->prompts[0].text,
              "A parameter with the same Parameter Name, Qualifier 1 and Qualifier 2 already "
              "exists in the database.\r\nDo you want to update this parameter with the current "
              "data?");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(w.CurrentItemIndex, 77);

    ui_->prompts.clear();
    w.FieldBox[13]->setText("42 V");
    w.show();
    // Runs while the question is open, which is the only time the worksheet can be pictured in
    // that state. It resets itself so that later messages take no picture.
    ui_->duringMessage = [&] {
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, "ParameterWorksheetCommands-overwrite.png");
        ui_->duringMessage = {};
    };
    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(0);
    // The overwrite question is the only one: after its Yes, Add does not go on to ask for the
    // update verification as well.
    EXPECT_EQ(titles(), std::vector<std::string>{"Overwrite Parameter"});
    // Rewritten in place: the same key, no second row, the other row untouched.
    EXPECT_EQ(rows().size(), before.size());
    // The name is stored as typed, so its letter case changes along with the other fields.
    EXPECT_EQ(stored(12, "Parameter Name").toString(), "ac voltage");
    EXPECT_EQ(stored(12, "Full Scale").toDouble(), 42.0);
    EXPECT_EQ(stored(11, "Parameter Name").toString(), "DC Voltage");
    // The worksheet opened on row 11; after the overwrite it shows the row that was written.
    EXPECT_EQ(currentKey(w), 12);
    EXPECT_EQ(w.CurrentItemIndex, 1);
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, AnUpdateRewritesTheRowShownOrOffersToAdd) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // The box holds number and unit together; only the 20 goes to Full Scale, which was 11 before.
    w.FieldBox[13]->setText("20 V");
    answer({MsgAnswer::No});
    w.mnu_Edit_Click(2);
    EXPECT_EQ(stored(11, "Full Scale").toDouble(), 11.0);  // No stops
    ui_->prompts.clear();
    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(2);
    EXPECT_EQ(titles(), std::vector<std::string>{"Update Verification"});
    EXPECT_EQ(stored(11, "Full Scale").toDouble(), 20.0);
    EXPECT_EQ(currentKey(w), 11);
    EXPECT_EQ(box(w, 13), "20 V");

    // The item boxes now name O'Neil's item: the row shown is none of its.
    const QList<QVariantList> before = rows();
    // Boxes 0 to 3 and 5 describe the item, 6 to 8 the parameter's name and two qualifiers.
    // Together they name a parameter that O'Neil's item already has, which is why the add further
    // down ends in the overwrite question. The apostrophe also has to get through the item lookup.
    w.FieldBox[1]->setText("O'Neil");
    w.FieldBox[2]->setText("ON-1");
    w.FieldBox[0]->setText("");
    w.FieldBox[3]->setText("S2");
    w.FieldBox[5]->setText("C-05");
    w.FieldBox[6]->setText("Resistance");
    w.FieldBox[7]->setText("100 OHM");
    w.FieldBox[8]->setText("X10");
    ui_->prompts.clear();
    w.show();
    // Called for each of the three questions, so it waits for the title it wants before it takes
    // the picture and resets itself.
    ui_->duringMessage = [&] {
        if (ui_->prompts.back().title != "Parameter Not Found")
            return;
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, "ParameterWorksheetCommands-not-found.png");
        ui_->duringMessage = {};
    };
    // Not found, add it: that name is there already, and No ends it.
    answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No});
    w.mnu_Edit_Click(2);
    EXPECT_EQ(titles(), std::vector<std::string>(
                            {"Update Verification", "Parameter Not Found", "Overwrite Parameter"}));
    EXPECT_EQ(ui_->prompts[1].text,
              "Can't find the parameter in the database.  The parameter can't be "
              "updated.\r\nDo you want to add it to the database?");
    // Two Yes replies and a final No store nothing: neither the row shown nor the one with the
    // same name has changed.
    EXPECT_EQ(rows(), before);
    // A name the other item lacks is added under it.
    w.FieldBox[6]->setText("Inductance");
    ui_->prompts.clear();
    // Two replies are enough this time: no parameter of that name exists under the item, so the
    // overwrite question is not reached.
    answer({MsgAnswer::Yes, MsgAnswer::Yes});
    w.mnu_Edit_Click(2);
    const qint32 added = keyOf("Inductance");
    ASSERT_GT(added, 0);
    // The item comes from the boxes, not from the row that was on show: item 2, although the
    // worksheet was opened on a parameter of item 1.
    EXPECT_EQ(stored(added, "Item Index").toInt(), 2);
    EXPECT_EQ(stored(11, "Parameter Name").toString(), "DC Voltage");
    EXPECT_EQ(w.RecordCount, 2);  // O'Neil's rows now
    EXPECT_EQ(currentKey(w), added);
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, AnUpdateOfAnEmptyListIsAnAdd) {
    // Item 3 has no parameters, so the worksheet opens without a row to update.
    onItem(3, "Keysight", "34401A", "S3", "C-20");
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ASSERT_EQ(w.RecordCount, 0);
    w.FieldBox[6]->setText("");
    // No reply is queued and no verification is expected. The empty name is still refused, so the
    // add that replaces the update keeps its checks.
    w.mnu_Edit_Click(2);
    EXPECT_EQ(titles(), std::vector<std::string>{"Missing Field"});
    ui_->prompts.clear();
    w.FieldBox[6]->setText("DC Current");
    // With no row on show there is nothing to overwrite, so the parameter is stored without a
    // single question.
    w.mnu_Edit_Click(2);
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
    const qint32 key = keyOf("DC Current");
    ASSERT_GT(key, 0);
    EXPECT_EQ(stored(key, "Item Index").toInt(), 3);
    EXPECT_EQ(w.RecordCount, 1);
}

TEST_F(ParameterWorksheetCommandsTest, DeleteTakesTheRowShownAndReadsTheItemAgain) {
    // A third parameter for item 1, so that two are left after the first delete and it can be seen
    // which of them the worksheet moves to.
    run(
        {"INSERT INTO Parameters ([Parameter Index], [Item Index], Manufacturer, [Model "
         "Number], [Parameter Name]) VALUES (13, 1, 'Fluke', '5720A', 'Resistance')"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ASSERT_EQ(w.RecordCount, 3);
    answer({MsgAnswer::No});
    w.mnu_Edit_Click(1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "Are you sure you want to delete this parameter from the database?");
    EXPECT_EQ(ui_->prompts[0].title, "Delete Verification");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    // Still four: the item's three and one that belongs to another item.
    EXPECT_EQ(rows().size(), 4);

    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(1);
    EXPECT_EQ(rows().size(), 3);
    // No row with key 11, hence an invalid value. The row count alone would not tell which row
    // went.
    EXPECT_FALSE(stored(11, "Parameter Name").isValid());
    ASSERT_EQ(w.RecordCount, 2);
    // The database's order (12, 13), one row on from the first.
    EXPECT_EQ(w.Data1.keyAt(0), 12);
    EXPECT_EQ(currentKey(w), 13);
    EXPECT_EQ(box(w, 6), "Resistance");

    // Deleted meanwhile by another program: told, the list as it was.
    run({"DELETE FROM Parameters WHERE [Parameter Index] = 13"});
    ui_->prompts.clear();
    answer({MsgAnswer::Yes});
    // The list still holds row 13 in memory, so the question is asked as usual and only the delete
    // itself finds nothing.
    w.mnu_Edit_Click(1);
    EXPECT_EQ(titles(), std::vector<std::string>({"Delete Verification", "Missing Parameter"}));
    EXPECT_EQ(ui_->prompts[1].text, "The parameter was not found in the database.");
    // A delete that finds no row does not read the item again, so the list keeps the row that is
    // gone.
    EXPECT_EQ(w.RecordCount, 2);
    EXPECT_EQ(currentKey(w), 13);

    // The last row: an empty list down to the item's identification.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
    ui_->prompts.clear();
    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(1);
    // From 2 to 0 with one delete: row 12 was removed, and reading the item again dropped row 13,
    // which had been missing from the table already.
    EXPECT_EQ(w.RecordCount, 0);
    // The worksheet's count and the list's own are separate values and have to agree after the
    // reload.
    EXPECT_EQ(w.Data1.recordCount(), 0);
    for (int i : {4, 6, 7, 10, 13, 18, 48, 51, 53})
        EXPECT_EQ(box(w, i), "") << i;
    // The item's own boxes are filled even though no parameter is left to take them from.
    EXPECT_EQ(box(w, 1), "Fluke");
    EXPECT_EQ(box(w, 2), "5720A");
    EXPECT_EQ(box(w, 5), "C-10");
    // With no tolerance category to show, the mark sits on the fourth option and the three before
    // it are off.
    EXPECT_TRUE(w.TolOption[3]->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.TolOption[i]->isChecked());
    EXPECT_EQ(w.MeasAreaBox->currentIndex(), -1);
    // Emptying the list reaches beyond the window: the measurement area kept in the analysis
    // records is blanked too.
    EXPECT_EQ(analysis.records.MeasurementArea, "");
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, "ParameterWorksheetCommands-after-last-delete.png");
    // An empty list: nothing to delete.
    ui_->prompts.clear();
    w.mnu_Edit_Click(1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Database empty.  No record to delete."});
    // Called directly, without the menu's own check, it must return quietly on an empty list. The
    // count of 1 is the message from the menu command just above.
    w.DeleteParameterRecord();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, AFileThatCannotBeWrittenIsToldAndLosesNothing) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    const QList<QVariantList> before = rows();
    {
        // Holds the file only for this block. The dump compared at the end of the test is read
        // after the lock has been released.
        LockedDatabase lock(path_);
        // Taken before the name is changed. Once box 6 is put back, the full comparison shows that
        // neither failed command touched the other boxes.
        const QStringList shown = boxes(w);
        w.FieldBox[6]->setText("Frequency");
        w.mnu_Edit_Click(0);
        EXPECT_EQ(titles(), std::vector<std::string>{"Update Error"});
        answer({MsgAnswer::Yes});
        ui_->prompts.clear();
        // The question comes before the write, so the lock is only met after the Yes.
        w.mnu_Edit_Click(1);
        EXPECT_EQ(titles(), std::vector<std::string>({"Delete Verification", "Delete Error"}));
        EXPECT_FALSE(ui_->prompts[1].text.isEmpty());
        EXPECT_EQ(w.RecordCount, 2);
        w.FieldBox[6]->setText(shown[6]);
        EXPECT_EQ(boxes(w), shown);
    }
    // A text longer than its field: told, nothing stored, the boxes kept.
    ui_->prompts.clear();
    // 81 characters are more than the column takes. The update passes its verification and fails
    // at the write, and the message has to name the column so that the user can find the box.
    w.FieldBox[7]->setText(QString(81, 'q'));
    const QStringList typed = boxes(w);
    answer({MsgAnswer::Yes});
    w.mnu_Edit_Click(2);
    EXPECT_EQ(titles(), std::vector<std::string>({"Update Verification", "Update Error"}));
    EXPECT_TRUE(ui_->prompts[1].text.contains("[Qualifier 1]"));
    EXPECT_EQ(boxes(w), typed);
    EXPECT_EQ(rows(), before);
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, TheAnalysisParameterIsEnteredAsItStands) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // A reference to the record that command 4 reads, so the changes made through it, inside the
    // loop below as well, are what the next click enters. The worksheet was built first and has
    // row 11 in its boxes, which the entry must replace.
    ParameterRecord& p = session.TransferParameter;
    session.TransferItem.Description = "Calibrator";
    p.ParameterName = "DC Voltage";
    p.MeasurementArea = "Electrical";
    p.NominalValue = 10;
    // Different units for the nominal value and the offsets, so a mix-up shows: box 10 must read
    // "10 V" and box 18 "0.50 mV".
    p.NominalUnits = "V";
    p.OffsetUnits = "mV";
    p.LowerRangeLimit = 0;
    p.UpperRangeLimit = 11;
    p.FullScale = 12;
    p.ToleranceCategory = "Two-Sided";
    p.SymmetricSpecs = true;
    // Each figure travels with its own format: 0.5 with two decimals reads "0.50", and 0.002 with
    // four reads "0.0020".
    p.UpperFixedOffset = 0.5;
    p.UpperFixedOffsetFormat = "#,##0.00";
    p.LowerFixedOffset = 0.5;
    p.LowerFixedOffsetFormat = "#,##0.00";
    p.UpperPctOfReading = 0.002;
    p.UpperPctOfReadingFormat = "#,##0.0000";
    // The limits and the uncertainty agree with this factor, 0.004 / 2.5 = 0.0016, but the
    // confidence level does not: a normal distribution gives about 2.33 at 98 %. A factor worked
    // out again from the level would not come to 2.5.
    p.CoverageFactor = 2.5;
    p.ConfidenceLevel = 98;
    p.ErrorLimits = 0.004;
    p.BiasUncertainty = 0.0016;
    p.AnalysisCategory = "B";
    p.IntervalUnits = "Months";
    p.ReliabilityModel = "Weibull";
    // Type 1 is a digital display and flag 1 truncation; they appear as the second button of each
    // of the two option groups.
    analysis.records.SUParameter.ResolutionType = 1;
    analysis.records.SUParameter.ResolutionFlag = 1;
    analysis.records.SUParameter.ResolutionIncrement = 0.01;
    analysis.records.SUParameter.ResolutionIncrementFormat = "#,##0.00";
    analysis.records.SUParameter.ResolutionUnitsIndex = 0;
    // Rows 4 and 5 carry different confidences, 99.5 and 90, so box 40 tells which of the two was
    // read.
    analysis.mainTable.rows[4].ErrorSourceConfidence = 99.5;
    analysis.mainTable.rows[4].ErrorSourceConfidenceFormat = "#,##0.0";
    analysis.mainTable.rows[5].ErrorSourceConfidence = 90;
    analysis.mainTable.rows[5].ErrorSourceConfidenceFormat = "#,##0";
    // 0 is the subject parameter and 1 the measuring one; this decides which resolution record and
    // which row of the table are used.
    session.ActiveParameterIndex = 0;
    const QList<QVariantList> before = rows();
    struct DofCase {
        double sampleSize;
        const char* shown;
    };
    // Degrees of freedom are the sample size less one, held at zero: 10 gives 9, while 0.5 would
    // give -0.5 and 0 would give -1, and both show "0".
    for (const DofCase& c : {DofCase{10, "9"}, DofCase{0.5, "0"}, DofCase{0, "0"}}) {
        p.SampleSize = c.sampleSize;
        w.mnu_Edit_Click(4);
        EXPECT_EQ(box(w, 50), c.shown) << c.sampleSize;
    }
    EXPECT_EQ(box(w, 4), "Calibrator");
    EXPECT_EQ(box(w, 10), "10 V");
    // A lower limit of zero is a value and is shown as "0", not left blank.
    EXPECT_EQ(box(w, 38), "0");
    EXPECT_EQ(box(w, 12), "11");
    EXPECT_EQ(box(w, 13), "12 V");
    EXPECT_EQ(box(w, 39), "True");
    EXPECT_TRUE(w.chk_Symmetric->isChecked());
    EXPECT_TRUE(w.TolOption[0]->isChecked());
    EXPECT_EQ(box(w, 18), "0.50 mV");
    EXPECT_EQ(box(w, 22), "0.50 mV");
    EXPECT_EQ(box(w, 19), "0.0020");
    // The analysis's own k, p and U, not recomputed from one another.
    EXPECT_EQ(box(w, 48), "2.5");
    EXPECT_EQ(box(w, 51), "98");
    EXPECT_EQ(box(w, 53), "0.004 V");
    EXPECT_EQ(box(w, 49), "0.0016 V");
    EXPECT_EQ(w.cbo_AnalysisType->currentText(), "B");
    EXPECT_EQ(w.IntervalUnitsBox->currentText(), "Months");
    EXPECT_EQ(w.ReliabilityModelsBox->currentText(), "Weibull");
    // Digital truncation of the subject parameter, its row 4's confidence.
    EXPECT_TRUE(w.optResDisplayType[1]->isChecked());
    EXPECT_TRUE(w.optResDigitalType[1]->isChecked());
    EXPECT_EQ(box(w, 40), "99.5");
    EXPECT_EQ(box(w, 45), "0.01");
    QString caption;
    // The label is found through its buddy, box 43, because its text is the very thing that
    // changes with the kind of resolution.
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->buddy() == w.FieldBox[43])
            caption = l->text();
    }
    EXPECT_EQ(caption, "Resolution Limit");
    // The measuring parameter's analog resolution: its row 5.
    session.ActiveParameterIndex = 1;
    // Type 0 is analog. Rounding and truncation mean nothing there, so the digital buttons must be
    // both cleared and disabled.
    analysis.records.MTEParameter.ResolutionType = 0;
    w.mnu_Edit_Click(4);
    EXPECT_EQ(box(w, 40), "90");
    for (QRadioButton* r : w.optResDigitalType) {
        EXPECT_FALSE(r->isChecked());
        EXPECT_FALSE(r->isEnabled());
    }
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->buddy() == w.FieldBox[43])
            caption = l->text();
    }
    EXPECT_EQ(caption, QString::fromUtf8("\u00b1 Resolution Limits"));
    EXPECT_EQ(rows(), before);  // nothing stored
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

TEST_F(ParameterWorksheetCommandsTest, SelectHandsTheRowToTheParameterOfItsTemplate) {
    session.TransferParameter.ParameterIndex = 11;
    // Select hands the row to the subject parameter here, index 0 in ActiveParameterIndex and
    // DatabaseParameterFound.
    side = ParameterSide::Subject;
    session.AnalysisChanged = false;
    {
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        // Set on the worksheet only, not in the database. Select must carry it as BiasDataMode
        // into both the template's record and the analysis's.
        w.chk_RefStandard->setChecked(true);
        w.mnu_Click(2);
        EXPECT_TRUE(session.TemplateParameter.BiasDataMode);
        EXPECT_TRUE(analysis.records.SUParameter.BiasDataMode);
        EXPECT_EQ(session.ActiveParameterIndex, 0);
        EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
        EXPECT_EQ(session.TransferParameter.ParameterIndex, 11);
        EXPECT_TRUE(session.DatabaseParameterFound[0]);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_TRUE(session.ParameterEditFlag);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // Select also saves the sort key to the settings file, although no sort was chosen in this
        // test.
        EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "", 255), "Parameter Name");
    }
    // A screen that is no parameter template stores nothing and changes nothing.
    session.CurrentScreen = Screen::MainScreen;
    session.AnalysisChanged = false;
    // A copy, not a reference, so that it still has the old values if Select should write to the
    // record.
    const ParameterRecord su = analysis.records.SUParameter;
    {
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        // Moves off row 11, which the record already holds; handing over the same row again would
        // go unnoticed.
        w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
        w.mnu_Click(2);
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_EQ(analysis.records.SUParameter, su);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Return on an empty list closes and hands back nothing.
    onItem(3, "Keysight", "34401A", "S3", "C-20");
    // An index and a name that the item's empty list cannot supply; both must still be there after
    // Return.
    session.TransferParameter.ParameterIndex = 5;
    session.TemplateParameter.ParameterName = "Kept";
    {
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        // Select without a row is not an error and does not close the worksheet; it takes Return
        // to leave.
        w.mnu_Click(2);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_NE(w.result(), QDialog::Accepted);  // stays open
        w.mnu_Click(1);
        EXPECT_EQ(session.TransferParameter.ParameterIndex, 5);
        EXPECT_EQ(session.TemplateParameter.ParameterName, "Kept");
        EXPECT_FALSE(session.AnalysisChanged);
    }
}

TEST_F(ParameterWorksheetCommandsTest, AMeasuringParameterThatDoesNotSuitStaysOut) {
    // The subject parameter from the database, in another area.
    session.DatabaseParameterFound[0] = true;
    // The subject parameter and the analysis are in "length", while the rows of this item are
    // electrical, so what Select offers for the measuring side cannot fit.
    analysis.records.SUParameter.MeasurementArea = "length";
    analysis.records.SUParameter.NominalUnits = "m";
    analysis.records.MeasurementArea = "length";
    session.CurrentScreen = Screen::MTEParameterTemplate;
    side = ParameterSide::Measuring;
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    const ParameterRecord mte = analysis.records.MTEParameter;
    // The second pass starts from row 12, where the first one left the list. It shows that a
    // refusal leaves the worksheet usable and that the next try is refused in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ui_->prompts.clear();
        // Four No replies cover the questions Select may ask; what is left over from the first
        // pass is dropped here so that it does not add up.
        ui_->answers.clear();
        for (int i = 0; i < 4; ++i)
            ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Click(2);
        EXPECT_FALSE(ui_->prompts.empty());
        EXPECT_TRUE(session.ErrorFlag);
        // The measuring side has become the active one even though its parameter was refused.
        EXPECT_EQ(session.ActiveParameterIndex, 1);
        // The transfer record is blanked except for the measurement area, which goes back to the
        // analysis's own.
        EXPECT_EQ(session.TransferParameter.ParameterName, "");
        EXPECT_EQ(session.TransferParameter.MeasurementArea, analysis.records.MeasurementArea);
        // The refused row must not reach the measuring record, not even in part.
        EXPECT_EQ(analysis.records.MTEParameter, mte);
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(w.RecordCount, 2);
        w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
        EXPECT_EQ(box(w, 6), "AC Voltage");
    }
    w.mnu_Click(1);
}

TEST_F(ParameterWorksheetCommandsTest, ClearKeepsTheItemAndTheResolution) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // Typed and not stored, so after Clear these two values can only be there because it left the
    // boxes alone.
    w.FieldBox[45]->setText("0.01");
    w.FieldBox[43]->setText("0.005");
    const QList<QVariantList> before = rows();
    w.mnu_Edit_Click(6);
    for (int i : {0, 1, 2, 3})
        EXPECT_NE(box(w, i), "") << i;
    EXPECT_EQ(box(w, 1), "Fluke");
    EXPECT_EQ(box(w, 0), "opt");
    EXPECT_EQ(box(w, 45), "0.01");
    EXPECT_EQ(box(w, 43), "0.005");
    // Box 5 is emptied here although it describes the item; Clear keeps boxes 0 to 3 of that
    // group.
    for (int i : {5, 34, 6, 10, 18, 38, 48, 49, 50, 51, 52, 53})
        EXPECT_EQ(box(w, i), "") << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.TolOption[i]->isChecked()) << i;
    // The list of units itself is emptied, not just the choice in it.
    EXPECT_EQ(w.NominalUnitsBox->count(), 0);
    EXPECT_EQ(w.MeasAreaBox->currentIndex(), -1);
    EXPECT_EQ(w.IntervalUnitsBox->currentIndex(), -1);
    EXPECT_EQ(rows(), before);
    // Reset shows the stored row again.
    w.mnu_Edit_Click(7);
    EXPECT_EQ(box(w, 6), "DC Voltage");
    EXPECT_EQ(box(w, 48), "2");
    EXPECT_TRUE(w.TolOption[0]->isChecked());
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

TEST_F(ParameterWorksheetCommandsTest, UpdateUnitsReloadsTheListsKeepingTheChoices) {
    session.TransferParameter.ParameterIndex = 12;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // Checked beforehand, because keeping the choice proves nothing unless there was one.
    ASSERT_EQ(w.OffsetUnitsBox->currentText(), "mV");
    QString area, units;
    // The command does not return while the units window is open, so the driver has to be in place
    // before the click. It copies the selection the window was opened with and then closes it;
    // without the done call the test would hang.
    ModalWindowDriver<UnitsRevision> driver([&](UnitsRevision* u) {
        area = u->result().selection.area;
        units = u->result().selection.units;
        u->done(QDialog::Rejected);
    });
    w.mnu_Edit_Click(9);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(area, "Electrical");
    EXPECT_EQ(units, "V");
    EXPECT_EQ(w.MeasAreaBox->currentText(), "Electrical");
    EXPECT_EQ(w.NominalUnitsBox->currentText(), "V");
    EXPECT_EQ(w.OffsetUnitsBox->currentText(), "mV");
    // More than one entry shows that the whole list was loaded again, not only the unit that was
    // chosen.
    EXPECT_GT(w.NominalUnitsBox->count(), 1);
    EXPECT_FALSE(ui().hourglass());
}

TEST_F(ParameterWorksheetCommandsTest, SortingKeepsTheParameterInFrontAndTheKeyInTheSettings) {
    // Intervals of 1 and 2 put row 11 before row 12, the reverse of the name order, so a sort by
    // interval must move the rows. 'Fortnights' is a unit the list lacks, and units index 1 can be
    // told from the first entry.
    run(
        {"UPDATE Parameters SET [Cal /Test Interval] = 1, [Interval Units] = 'Fortnights', "
         "[Resolution Units Index] = 1 WHERE [Parameter Index] = 11",
         "UPDATE Parameters SET [Cal /Test Interval] = 2 WHERE [Parameter Index] = 12"});
    session.TransferParameter.ParameterIndex = 11;
    settings.ParameterSortKey = "Parameter Name";
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ASSERT_EQ(w.Data1.keyAt(0), 12);  // AC before DC
    // The key from the settings already orders the rows, but no menu entry is marked until one has
    // been chosen.
    for (QAction* a : w.findChildren<QAction*>()) {
        if (a->objectName().startsWith("mnu_Sort(")) {
            EXPECT_FALSE(a->isChecked());
        }
    }
    // The key it has: only the check mark moves.
    w.mnu_Sort_Click(0);
    EXPECT_TRUE(action(w, "mnu_Sort(0)")->isChecked());
    // The default comes back, so choosing the key already in use wrote nothing to the settings
    // file.
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "none", 255), "none");

    w.mnu_Sort_Click(5);
    EXPECT_EQ(settings.ParameterSortKey, "Cal /Test Interval");
    EXPECT_FALSE(action(w, "mnu_Sort(0)")->isChecked());
    EXPECT_TRUE(action(w, "mnu_Sort(5)")->isChecked());
    EXPECT_EQ(w.Data1.keyAt(0), 11);
    // Row 11 moved from second place to first and is still the one on show: the worksheet follows
    // the key, not the position.
    EXPECT_EQ(currentKey(w), 11);
    EXPECT_EQ(box(w, 6), "DC Voltage");
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "", 255), "Cal /Test Interval");
    // An interval unit off the list selects the first; the offset units stay chosen.
    EXPECT_EQ(w.IntervalUnitsBox->currentText(), "Hours");
    EXPECT_EQ(w.cbo_ResUnits->currentIndex(), 1);

    // A query that fails: told, the key before comes back, nothing saved.
    {
        LockedDatabase lock(path_);
        // Without the lock the sort would succeed and the checks below would fail for the wrong
        // reason.
        ASSERT_TRUE(lock.locked());
        // Removes the key saved by the sort before, so that "none" below means the failed sort
        // wrote nothing.
        QFile::remove(iniPath());
        w.mnu_Sort_Click(6);
    }
    EXPECT_EQ(settings.ParameterSortKey, "Cal /Test Interval");
    EXPECT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "none", 255), "none");
    EXPECT_EQ(currentKey(w), 11);

    // A word in a number box stops the sort the menu chose: the mark stays on the kept one.
    w.FieldBox[10]->setText(QStringLiteral("abc"));
    // QLineEdit's setText does not count as typing, so the mark that the box was edited is set by
    // hand.
    w.FieldEdited[10] = true;
    ui_->prompts.clear();
    // Goes through the action because triggering a checkable action flips its mark before the
    // handler runs; a sort that is stopped has to put it back.
    action(w, "mnu_Sort(1)")->trigger();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(settings.ParameterSortKey, "Cal /Test Interval");
    EXPECT_FALSE(action(w, "mnu_Sort(1)")->isChecked());
    EXPECT_TRUE(action(w, "mnu_Sort(5)")->isChecked());
    // A number again, so that the sorts below are not stopped by this box.
    w.FieldBox[10]->setText(QStringLiteral("1"));

    // No rows, or no database: the new key stands, unsaved.
    ui_->prompts.clear();
    // Only the worksheet's count is set to 0 and the rows stay in Data1, so the refusal rests on
    // RecordCount.
    w.RecordCount = 0;
    w.mnu_Sort_Click(1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Database empty.  Nothing to sort."});
    // Unlike after the failed query, the key before does not come back here.
    EXPECT_EQ(settings.ParameterSortKey, "Qualifier 1");
    session.InstrumentDbOpen = false;
    ui_->prompts.clear();
    w.mnu_Sort_Click(7);
    EXPECT_EQ(messages(), std::vector<std::string>{"Database not opened yet."});
    EXPECT_EQ(settings.ParameterSortKey, "Revision Date");
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "none", 255), "none");
}

TEST_F(ParameterWorksheetCommandsTest, ImportOpensTheDataImportAndReadsTheRowsAgain) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    QString screen;
    // The opener is held outside the worksheet, and this one captures locals of the test. The one
    // before is therefore kept and put back right after the click.
    const DataImportOpener before = setDataImport(
        [&](Analysis&, Session& session, Settings&, const ItemRecord&, const QString&, QWidget*) {
            // Read while the import is open: the screen is switched for that time only and is the
            // parameter template again once the import returns.
            screen = session.CurrentScreen;
            // Written straight to the file, as an import would do, so the worksheet sees the row
            // only if it reads the item again.
            run(
                {"INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name]) "
                 "VALUES (30, 1, 'Imported')"});
        });
    w.mnu_Click(8);
    setDataImport(before);
    EXPECT_EQ(screen, Screen::ParameterDataUpdate);
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(w.RecordCount, 3);
    EXPECT_EQ(w.Data1.recordCount(), 3);
    // The reload brings in a row and still shows the parameter that was in front.
    EXPECT_EQ(box(w, 6), "DC Voltage");
}

}  // namespace
