// The bias worksheet's identification grids, measurement area and units
// lists, summary boxes, display units and parameter bias, as the analyst
// edits them.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>

#include <QDir>
#include "platform/numbers/NumberParsing.h"

#include "app/ToolbarForm.h"
#include "core/TemplateIdentification.h"
#include "document/ProgramSettings.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ServicesUnderTest.h"
#include "support/WindowBindings.h"
#include "ui/MainScreenPage.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

// Extends the worksheet fixture with helpers for the grids, the combo boxes and the count of
// recomputes. Grid rows are given from 1, as the worksheet numbers them, and turned into Qt's rows
// from 0 here; the values stand in Qt's column 1.
class WorksheetEntriesTest : public ToleranceOffsetWorksheetTest {
protected:
    WindowBindingsOf bindings_{g.session, g.settings};
    QTableWidget* grid(const char* name) { return control<QTableWidget>(name); }
    // Row 5 is read from Qt row 4. The row must have an item, since its text is taken directly.
    QString cell(const char* g, int row) { return grid(g)->item(row - 1, 1)->text(); }
    // Returns the entries in list order, so that comparing with a cell's list checks the order
    // too.
    QStringList listItems(const char* list) {
        auto* c = control<QComboBox>(list);
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }
    // Leaves the cell by moving to another row.
    void leaveCell(const char* g, int row) {
        QTableWidget* t = grid(g);
        // Goes to the first row, or to the second when the first is the one being left. Setting
        // the current cell to itself would not count as leaving it.
        t->setCurrentCell(row == 1 ? 1 : 0, 1);
    }
    // Picks as a user does. A text missing from the list is added first, so a test can choose an
    // entry the units database does not offer.
    void pick(const char* list, const QString& text) {
        auto* c = control<QComboBox>(list);
        // findText() compares case by default, so "nOnE" does not match "None" and goes in as an
        // entry of its own.
        int i = c->findText(text);
        if (i < 0) {
            c->addItem(text);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), the signal of a choice by the user, so it
        // is emitted by hand.
        emit c->activated(i);
    }
    // Starts a new count from zero and counts through the probe from then on. The count is read
    // from recomputes_; the return value is 0 whatever happens.
    int countRecomputes() {
        recomputes_ = 0;
        ToleranceOffsetWorksheet::setRecomputeProbe([this] { ++recomputes_; });
        return 0;
    }
    int recomputes_ = 0;
};

// ---- the grids ----

TEST_F(WorksheetEntriesTest, TheNominalValueOfferedToTheCalculatorIsTheOneTheGridShows) {
    const ToleranceOffsetWorksheet& w = open("SU");
    EXPECT_EQ(w.shownNominal(), std::optional<QString>(QStringLiteral("10.000 V")));
    editCell("ss_para", 5, "12.5 V");
    // The cell is left first, so that the text compared is the one the grid shows when no editing
    // is going on.
    leaveCell("ss_para", 5);
    EXPECT_EQ(w.shownNominal(), std::optional<QString>(QStringLiteral("12.5 V")));
}

TEST_F(WorksheetEntriesTest, ANominalValueTypedWithItsUnitsIsStoredAndShownWithThem) {
    open("SU");
    EXPECT_EQ(cell("ss_para", 5), "10.000 V");
    editCell("ss_para", 5, "12.5 V");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 12.5);
    // The format follows the decimals typed: "12.5" has one, so the three decimals of "10.000"
    // give way to one.
    EXPECT_EQ(g.session.TemplateParameter.NominalValueFormat, "#,##0.0");
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 12.5);
    EXPECT_EQ(box("txt_Data(3)")->text(), "12.5 V");
    // The limits moved with the nominal value.
    EXPECT_NEAR(g.session.TemplateParameter.UpperLimit, 12.51, 1e-12);
    leaveCell("ss_para", 5);
    EXPECT_EQ(cell("ss_para", 5), "12.5 V");
    EXPECT_TRUE(ui_->prompts.empty());
}

// Goes through the number rows of the parameter grid, then one of the item grid. A refusal has to
// give one message, bring the shown text back and start no recompute.
TEST_F(WorksheetEntriesTest, ACellThatIsNoNumberIsRefusedAndTheValueComesBack) {
    open("SU");
    struct Case {
        int row;
        const char* shown;
    } cases[] = {{5, "10.000 V"}, {8, "0 V"}, {9, "0 V"}, {10, "0 V"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ui_->prompts.clear();
        // Starts the count anew for each row, so a recompute is laid to the row that caused it.
        countRecomputes();
        editCell("ss_para", c.row, "twelve");
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "Illegal Entry");
        EXPECT_EQ(cell("ss_para", c.row), c.shown);
        EXPECT_EQ(recomputes_, 0);
    }
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 10);
    ui_->prompts.clear();
    // Row 17 of the item grid is the recall interval, which takes numbers under the same rule.
    editCell("ss_Item", 17, "often");
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_DOUBLE_EQ(g.session.TemplateItem.RecallInterval, 0);
}

// Both range limits have one format field between them. An entry in the lower limit leaves it
// alone, an entry in the upper limit sets it.
TEST_F(WorksheetEntriesTest, RangeLimitsShareTheUpperLimitsFormat) {
    g.analysis.records.SUParameter.RangeLimitFormat = "#,##0";
    open("SU");
    editCell("ss_para", 8, "2.50 V");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.LowerRangeLimit, 2.5);
    // The cell and the summary box still show "2.50 V" as typed, although the common format has no
    // decimals.
    EXPECT_EQ(g.session.TemplateParameter.RangeLimitFormat, "#,##0");
    EXPECT_EQ(cell("ss_para", 8), "2.50 V");
    EXPECT_EQ(box("txt_Data(1)")->text(), "2.50 V");
    editCell("ss_para", 9, "20.000");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.UpperRangeLimit, 20);
    EXPECT_EQ(g.session.TemplateParameter.RangeLimitFormat, "#,##0.000");
    EXPECT_EQ(box("txt_Data(0)")->text(), "20.000 V");
    // 0.1 % of range adds 10 mV on either side of the 10 V nominal.
    typeInto(box("txt_UpperPctRange"), "0.1");
    // The range is 20 - 2.5 = 17.5 V and 0.1 % of it is 0.0175 V; with the fixed 0.010 V the upper
    // offset is 0.0275 V.
    EXPECT_NEAR(g.session.TemplateParameter.UpperToleranceOffset, 0.010 + 0.001 * 17.5, 1e-12);
    // The interval rows store nothing.
    const double interval = g.session.TemplateParameter.CalInterval;
    editCell("ss_para", 11, "99");
    pickInCell("ss_para", 12, "Years");
    EXPECT_EQ(g.session.TemplateParameter.CalInterval, interval);
    EXPECT_TRUE(g.session.TemplateParameter.IntervalUnits.isEmpty());
}

TEST_F(WorksheetEntriesTest, EnterAloneChangesNothing) {
    open("SU");
    countRecomputes();
    // Cleared so that the check below sees whether this edit sets it again.
    g.session.UserEdited = false;
    // Types the text the cell already shows. The edit is committed but the value is the same, so
    // it counts as no change.
    editCell("ss_para", 5, "10.000 V");
    EXPECT_FALSE(g.session.UserEdited);
    EXPECT_EQ(recomputes_, 0);
}

// Dates are taken in another notation than they are shown in: typed as 2022-05-17, displayed in
// the format of the settings.
TEST_F(WorksheetEntriesTest, RevisionDatesInTheDateFormat) {
    g.settings.DateFormatString = "dd-mmm-yyyy";
    g.session.ParameterItem[ParameterSide::Subject].RevisionDate =
        DateValue{QDate(2021, 2, 3), QTime(0, 0)};
    open("SU");
    EXPECT_EQ(cell("ss_Item", 19), "03-Feb-2021");
    editCell("ss_Item", 19, "2022-05-17");
    // The field is a variant. std::get throws if it no longer holds a date, so storing the typed
    // text would fail here as well.
    EXPECT_EQ(std::get<DateValue>(g.session.TemplateItem.RevisionDate).date, QDate(2022, 5, 17));
    EXPECT_EQ(cell("ss_Item", 19), "17-May-2022");
    editCell("ss_Item", 19, "next spring");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("not a date"));
    // The refused text leaves the date of the edit before, not the one the worksheet was opened
    // with.
    EXPECT_EQ(std::get<DateValue>(g.session.TemplateItem.RevisionDate).date, QDate(2022, 5, 17));
    EXPECT_EQ(cell("ss_Item", 19), "17-May-2022");
    delete window_.data();
    // A zero date stands for no date, and the cell has to stay empty instead of showing a
    // formatted zero.
    g.session.ParameterItem[ParameterSide::Subject].RevisionDate = DateValue{};  // the zero date
    open("SU");
    EXPECT_EQ(cell("ss_Item", 19), "");
}

// The limit on length is enforced by the cell's editor, so the test opens that editor and reads
// its maximum.
TEST_F(WorksheetEntriesTest, IdentificationTextsStayWithinTheirFields) {
    open("SU");
    editCell("ss_Item", 1, "Maker");
    EXPECT_EQ(g.session.TemplateItem.Manufacturer, "Maker");
    QTableWidget* items = grid("ss_Item");
    // The editor of the previous edit may still be waiting for its deferred deletion. It is
    // removed now, or findChild() could return it instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    items->setCurrentItem(items->item(0, 1));
    items->editItem(items->item(0, 1));
    auto* editor = items->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    int length = 0;
    // The expected length is taken from the shared field table, so the test follows a change made
    // there.
    for (const IdentificationField& f : identificationFields())
        if (f.itemField == &ItemRecordFields::Manufacturer)
            length = f.maxLength;
    // Fails if the table has no entry for the manufacturer, where the comparison below would have
    // nothing to compare with.
    ASSERT_GT(length, 0);
    EXPECT_EQ(editor->maxLength(), length);
    items->closePersistentEditor(items->item(0, 1));
}

TEST_F(WorksheetEntriesTest, ANameOrQualifierEditRetitlesTheMainWindow) {
    g.settings.HomeFolder = scratch("home");
    // The folder with its Temp subfolder is made before Form_Load(), so the form finds a home to
    // work in.
    QDir().mkpath(g.settings.HomeFolder + "/Temp");
    auto* form = new ToolbarForm(g, servicesOver(g));
    form->Form_Load();
    form->show();
    open("SU");
    EXPECT_TRUE(form->windowTitle().contains("DC Voltage")) << form->windowTitle().toStdString();
    // Both a name and a qualifier are edited, because either one has to renew the title of the
    // main window at once, without OK.
    editCell("ss_para", 1, "AC Voltage");
    EXPECT_EQ(g.session.TemplateParameter.ParameterName, "AC Voltage");
    editCell("ss_para", 3, "Range 20 V");
    EXPECT_EQ(g.session.TemplateParameter.Qualifier2, "Range 20 V");
    const QString title = form->windowTitle();
    EXPECT_TRUE(title.startsWith("Subject Parameter Bias Uncertainty Worksheet"));
    EXPECT_TRUE(title.contains("AC Voltage") && title.contains("Range 20 V"))
        << title.toStdString();
    // The worksheet goes first, then the objects waiting for deletion, and the form last, so
    // nothing is left that could still retitle a deleted form.
    delete window_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
}

// An edit for the measuring parameter may supply a missing subject value but must not overwrite
// one. The subject's 10 stays in the first half and its 0 becomes 11 in the second.
TEST_F(WorksheetEntriesTest, TheMeasuringNominalFillsOnlyAnEmptySubjectNominal) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    open("MTE");
    editCell("ss_para", 5, "11.00 V");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 11);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 10);
    // The window is closed before the store is changed, so that the second opening reads the new
    // zero.
    delete window_.data();
    // A nominal value of zero counts as empty.
    g.analysis.records.SUParameter.NominalValue = 0;
    open("MTE");
    editCell("ss_para", 5, "11.00 V");
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 11);
}

TEST_F(WorksheetEntriesTest, PpmToleranceUnitsRefuseANominalOfZero) {
    g.analysis.records.SUParameter.OffsetUnits = "ppm";
    // For ppm the factor depends on the nominal value: 1e6 / 10 = 1e5 ppm in one volt. With a
    // nominal of 0 that quotient does not exist.
    g.analysis.records.SUParameter.ToleranceUnitFactor = 1e5;
    open("SU");
    countRecomputes();
    editCell("ss_para", 5, "0 V");
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().title, "Undefined Relative Unit");
    EXPECT_TRUE(g.session.ErrorFlag);
    EXPECT_EQ(recomputes_, 0);
    // The message refuses the computation, not the number: the zero stays in the working copy,
    // with the error flag set.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 0);
}

// ---- measurement area and units ----

TEST_F(WorksheetEntriesTest, NewToleranceUnitsRescaleTheFixedPartsAndKeepTheLimits) {
    open("SU");
    // The power of ten between the two units: 1000 mV in a volt gives 3, and equal units give 0.
    EXPECT_EQ(g.session.TemplateParameter.UnitDigitOffset, 3);
    const double upper = g.session.TemplateParameter.UpperLimit,
                 lower = g.session.TemplateParameter.LowerLimit;
    pick("cbo_ToleranceUnits", "V");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1);
    EXPECT_EQ(g.session.TemplateParameter.UnitDigitOffset, 0);
    EXPECT_NEAR(g.session.TemplateParameter.UpperFixedOffset, 0.010, 1e-15);
    // Going from mV to V shifts the value by three places, so the format gets three more decimals;
    // without them 0.010 would show as 0.
    EXPECT_EQ(g.session.TemplateParameter.UpperFixedOffsetFormat, "#,##0.000");
    EXPECT_NEAR(g.session.TemplateParameter.UpperLimit, upper, 1e-12);
    EXPECT_NEAR(g.session.TemplateParameter.LowerLimit, lower, 1e-12);
    EXPECT_EQ(cell("ss_para", 7), "V");
    // The bias uncertainty is now shown in volts.
    EXPECT_NEAR(ControlNumber(caption()), 0.010 / kZ975, 1e-4);
    EXPECT_TRUE(caption().endsWith(" V"));
    pick("cbo_ToleranceUnits", "mV");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1000);
    // Going back has to undo the change fully, both the value 10 and the format without decimals.
    EXPECT_NEAR(g.session.TemplateParameter.UpperFixedOffset, 10, 1e-12);
    EXPECT_EQ(g.session.TemplateParameter.UpperFixedOffsetFormat, "#,##0");
}

// With ppm as nominal units the tolerance units follow and are locked. With a zero nominal value
// ppm is refused as nominal units, while as tolerance units it brings a message.
TEST_F(WorksheetEntriesTest, PpmNominalUnitsAndTheirZeroNominalRule) {
    open("SU");
    pick("cbo_NominalUnits", "ppm");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "ppm");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "ppm");
    EXPECT_FALSE(control<QComboBox>("cbo_ToleranceUnits")->isEnabled());
    // Both units are ppm now, so there is nothing to convert: factor 1 and no shift of digits.
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1);
    EXPECT_EQ(g.session.TemplateParameter.UnitDigitOffset, 0);
    pick("cbo_NominalUnits", "V");
    EXPECT_TRUE(control<QComboBox>("cbo_ToleranceUnits")->isEnabled());
    // With a nominal value of 0 "ppm" is refused and V comes back.
    delete window_.data();
    g.analysis.records.SUParameter.NominalValue = 0;
    open("SU");
    // Messages from the opening are dropped, so the one counted below belongs to the pick.
    ui_->prompts.clear();
    pick("cbo_NominalUnits", "ppm");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Can't have ppm units with zero nominal value");
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->currentText(), "V");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    // Tolerance units "ppm" of a zero nominal: six digits, and the message.
    ui_->prompts.clear();
    pick("cbo_ToleranceUnits", "ppm");
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts[0].title, "Undefined Relative Unit");
    // Without a nominal value the factor cannot be worked out, so the shift is that of 1e6 alone.
    EXPECT_EQ(g.session.TemplateParameter.UnitDigitOffset, 6);
}

// Starts from a three-decimal format with both range limits at 0. New nominal units reset the
// format, so a zero does not show as "0.000".
TEST_F(WorksheetEntriesTest, RangeLimitsOfZeroShowAWholeZero) {
    g.analysis.records.SUParameter.RangeLimitFormat = "#,##0.000";
    open("SU");
    pick("cbo_NominalUnits", "mV");
    EXPECT_EQ(g.session.TemplateParameter.RangeLimitFormat, "##0");
    EXPECT_EQ(box("txt_Data(0)")->text(), "0 mV");
    EXPECT_EQ(box("txt_Data(1)")->text(), "0 mV");
    EXPECT_EQ(cell("ss_para", 9), "0 mV");
    EXPECT_EQ(cell("ss_para", 6), "mV");
}

TEST_F(WorksheetEntriesTest, AnAreaOfNoneEmptiesTheUnitsAndTheSameAreaDoesNothing) {
    open("SU");
    countRecomputes();
    // Picks the area already in force, which has to be seen as no change although the list reports
    // a choice.
    pick("cbo_MeasArea", "Electrical");
    EXPECT_EQ(recomputes_, 0);
    // The mixed case shows that the word is compared without regard to case. The store then holds
    // an empty area, not the word.
    pick("cbo_MeasArea", "nOnE");
    EXPECT_TRUE(g.analysis.records.MeasurementArea.isEmpty());
    EXPECT_EQ(control<QComboBox>("cbo_NominalUnits")->count(), 0);
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->count(), 0);
    EXPECT_EQ(g.session.TemplateParameter.UnitDigitOffset, 0);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1);
    // The count has run since before the first pick, so the 1 belongs wholly to the change to no
    // area.
    EXPECT_EQ(recomputes_, 1);
}

// The measurement area belongs to the whole analysis. Changing it from the measuring parameter
// touches the subject as well, so the worksheet asks first and acts on OK.
TEST_F(WorksheetEntriesTest, TheMeasuringParameterAsksBeforeItChangesTheSharedArea) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    open("MTE");
    ui_->answers.push_back(MsgAnswer::Cancel);
    pick("cbo_MeasArea", "length");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Measurement Area Change");
    EXPECT_TRUE(ui_->prompts[0].text.startsWith(
        "You have selected a measurement area that is different from the one selected for the "
        "subject parameter.\r\nThis may result in unstable behavior"));
    EXPECT_EQ(g.analysis.records.MeasurementArea, "Electrical");
    // The pick had already moved the list, so Cancel has to set it back as well as leave the store
    // alone.
    EXPECT_EQ(control<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    ui_->answers.push_back(MsgAnswer::OK);
    pick("cbo_MeasArea", "length");
    EXPECT_EQ(g.analysis.records.MeasurementArea, "length");
    // The new area brings its own units: V means nothing for a length, so mm takes its place.
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "mm");
    EXPECT_EQ(cell("ss_para", 4), "length");
}

// Three grid rows and three combo boxes offer the same choices. A pick in either place has to go
// through the same handling, and the lists have to stay alike afterwards.
TEST_F(WorksheetEntriesTest, TheAreaAndUnitsRowsPickFromTheSummaryLists) {
    open("SU");
    auto* para = qobject_cast<SpreadGrid*>(grid("ss_para"));
    ASSERT_NE(para, nullptr);
    const struct {
        int row;
        const char* list;
    } rows[] = {{4, "cbo_MeasArea"}, {6, "cbo_NominalUnits"}, {7, "cbo_ToleranceUnits"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // SpreadGrid counts columns from 1, so its column 2 is the value column that QTableWidget
        // calls 1.
        EXPECT_TRUE(para->isComboBoxCell(r.row, 2));
        EXPECT_EQ(para->comboBoxItems(r.row, 2), listItems(r.list));
        // Two empty lists would also compare equal, so the list is required to have entries.
        EXPECT_FALSE(listItems(r.list).isEmpty());
    }
    // A pick in the cell is the same pick in the list.
    const double upper = g.session.TemplateParameter.UpperLimit;
    pickInCell("ss_para", 7, "V");
    EXPECT_EQ(control<QComboBox>("cbo_ToleranceUnits")->currentText(), "V");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.ToleranceUnitFactor, 1);
    EXPECT_NEAR(g.session.TemplateParameter.UpperFixedOffset, 0.010, 1e-15);
    EXPECT_NEAR(g.session.TemplateParameter.UpperLimit, upper, 1e-12);
    EXPECT_EQ(cell("ss_para", 7), "V");
    // The pick is complete as soon as it is made and must not leave an edit pending that leaving
    // the cell would commit again.
    EXPECT_FALSE(g.session.UserEdited);
    // ppm nominal units take the tolerance units along and lock their cell as the list.
    pickInCell("ss_para", 6, "ppm");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "ppm");
    EXPECT_EQ(cell("ss_para", 7), "ppm");
    // The cell has to lock together with the combo box, or the grid would still let the tolerance
    // units be changed.
    EXPECT_TRUE(para->isCellLocked(7, 2));
    pickInCell("ss_para", 6, "V");
    EXPECT_FALSE(para->isCellLocked(7, 2));
    EXPECT_EQ(cell("ss_para", 6), "V");
    // No area: the units rows lose their lists with the summary lists. An
    // entry added to a list comes into its cell too.
    control<QComboBox>("cbo_MeasArea")->addItem("None");
    // The entry was added to the combo box after opening, so this pick works just if the cell
    // takes over additions too.
    pickInCell("ss_para", 4, "None");
    EXPECT_TRUE(g.analysis.records.MeasurementArea.isEmpty());
    EXPECT_EQ(cell("ss_para", 4), "");
    EXPECT_EQ(cell("ss_para", 6), "");
    EXPECT_TRUE(para->comboBoxItems(6, 2).isEmpty());
}

// After a refusal the cell must fall back to the value in force. Left alone, it would show the
// refused pick while the store holds another value.
TEST_F(WorksheetEntriesTest, ARefusedPickInAListCellShowsWhatWasKept) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    open("MTE");
    ui_->answers.push_back(MsgAnswer::Cancel);
    pickInCell("ss_para", 4, "length");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Measurement Area Change");
    EXPECT_EQ(g.analysis.records.MeasurementArea, "Electrical");
    EXPECT_EQ(cell("ss_para", 4), "Electrical");
    EXPECT_EQ(control<QComboBox>("cbo_MeasArea")->currentText(), "Electrical");
    // With a zero nominal value ppm nominal units are refused; V stays in the cell.
    delete window_.data();
    g.analysis.records.SUParameter.NominalValue = 0;
    open("SU");
    ui_->prompts.clear();
    pickInCell("ss_para", 6, "ppm");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Can't have ppm units with zero nominal value");
    EXPECT_EQ(g.session.TemplateParameter.NominalUnits, "V");
    EXPECT_EQ(cell("ss_para", 6), "V");
}

// ---- display units and summary boxes ----

TEST_F(WorksheetEntriesTest, ToleranceDisplayUnitsShowLimitsAndKeepTheStoredValues) {
    g.analysis.records.SUParameter.TolDisplay = false;
    open("SU");
    ASSERT_TRUE(option("opt_TolDisplay(1)")->isChecked());
    const ParameterRecord before = g.session.TemplateParameter;
    option("opt_DisplayUnits(1)")->click();
    EXPECT_EQ(g.session.TemplateParameter.DisplayUnitOption, 1);
    // Choosing tolerance units also moves the display away from limits, which had been selected on
    // opening.
    EXPECT_TRUE(option("opt_TolDisplay(0)")->isChecked());
    EXPECT_EQ(box("txt_UpperFixed")->text(), "10");
    EXPECT_DOUBLE_EQ(ControlNumber(box("txt_Offset(0)")->text()), 10);
    EXPECT_TRUE(box("txt_Offset(0)")->text().endsWith(" mV"));
    EXPECT_EQ(g.session.TemplateParameter.UpperFixedOffset, before.UpperFixedOffset);
    EXPECT_EQ(g.session.TemplateParameter.UpperLimit, before.UpperLimit);
    // Back to nominal units: the parts in volts, "Show Limits" left as it is.
    option("opt_TolDisplay(1)")->click();
    option("opt_DisplayUnits(0)")->click();
    EXPECT_TRUE(option("opt_TolDisplay(1)")->isChecked());
    // 10 mV is written as 0.010 V, with three decimals more than in mV.
    EXPECT_EQ(box("txt_UpperFixed")->text(), "0.010");
    EXPECT_EQ(g.session.TemplateParameter.UpperFixedOffset, before.UpperFixedOffset);
    // The selected units once more do nothing.
    countRecomputes();
    option("opt_DisplayUnits(0)")->click();
    EXPECT_EQ(recomputes_, 0);
}

// The number of decimals shrinks with the change to a smaller unit: four decimals in V leave one
// in mV, so 0.0001234 V shows as 0.1 mV. A zero shows without decimals.
TEST_F(WorksheetEntriesTest, AStandardUncertaintyInToleranceUnits) {
    struct Case {
        double u;
        const char* shown;
    } cases[] = {{0, "0 mV"}, {0.0001234, "0.1 mV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        // The window of the case before goes first, so that open() reads the record filled in
        // below.
        if (window_)
            delete window_.data();
        g.analysis.records.SUParameter.BiasDataMode = true;
        g.analysis.records.SUParameter.StdUncertaintyEntered = true;
        g.analysis.records.SUParameter.BiasUncertainty = c.u;
        g.analysis.records.SUParameter.BiasUncertaintyFormat = "#,##0.0000";
        g.analysis.records.SUParameter.ConfidenceLevel = 95;
        g.analysis.records.SUParameter.ConfidenceLevelFormat = "##0.00";
        open("SU");
        // The record is opened in nominal units and switched here, so the text checked is the
        // product of the conversion.
        option("opt_DisplayUnits(1)")->click();
        EXPECT_EQ(box("txt_StdUncertainty")->text(), c.shown);
    }
}

// Opened in tolerance units, the bias data boxes show what the display
// units chosen away and back show.
TEST_F(WorksheetEntriesTest, BiasDataOpenedInToleranceUnitsShowsAsAChoiceOfThem) {
    // Zero and a small value are both tried, since the two are formatted by different rules.
    for (double u : {0.0, 0.0001234}) {
        SCOPED_TRACE(u);
        if (window_)
            delete window_.data();
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.BiasDataMode = true;
        s.StdUncertaintyEntered = true;
        s.BiasUncertainty = u;
        s.BiasUncertaintyFormat = "#,##0.0000";
        s.ConfidenceLevel = 95;
        s.ConfidenceLevelFormat = "##0.00";
        s.DisplayUnitOption = 1;
        open("SU");
        ASSERT_TRUE(option("opt_DisplayUnits(1)")->isChecked());
        // The texts on opening are the reference. The test needs no wording of its own, just that
        // both ways into tolerance units agree.
        const QString std = box("txt_StdUncertainty")->text();
        const QString expanded = box("txt_ExpandedUncertainty")->text();
        // The display goes to nominal units and back, so the boxes are filled again by the option
        // and not by the opening.
        option("opt_DisplayUnits(0)")->click();
        option("opt_DisplayUnits(1)")->click();
        EXPECT_EQ(box("txt_StdUncertainty")->text(), std);
        EXPECT_EQ(box("txt_ExpandedUncertainty")->text(), expanded);
    }
}

// A single-sided lower tolerance keeps its part in the lower field, but the worksheet has one box
// in use for it, the upper one. A change of units must convert the lower value there.
TEST_F(WorksheetEntriesTest, ASingleSidedLowerPartShowsInTheUpperBox) {
    g.analysis.records.SUParameter.ToleranceCategory = "SingleSidedLower";
    g.analysis.records.SUParameter.TwoSided = false;
    g.analysis.records.SUParameter.SingleSidedLower = true;
    // The upper field is 0, so a display taken from the wrong side would show 0 instead of 20.
    g.analysis.records.SUParameter.UpperFixedOffset = 0;
    g.analysis.records.SUParameter.LowerFixedOffset = 20;
    open("SU");
    option("opt_DisplayUnits(1)")->click();
    EXPECT_EQ(box("txt_UpperFixed")->text(), "20");
    option("opt_DisplayUnits(0)")->click();
    EXPECT_EQ(box("txt_UpperFixed")->text(), "0.020");
}

TEST_F(WorksheetEntriesTest, TheNominalSummaryBoxStoresOnlyAChange) {
    open("SU");
    QLineEdit* nominal = box("txt_Data(3)");
    countRecomputes();
    enterField(nominal);
    // Marks an edit although the text is unchanged. The box must then find by comparison that
    // there is nothing to store.
    g.session.UserEdited = true;
    leaveField(nominal);
    EXPECT_EQ(recomputes_, 0);
    // Escape puts back the text it had on entry.
    typeInto(nominal, "11", false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(nominal, &escape);
    EXPECT_EQ(nominal->text(), "10.000 V");
    // Leaving after Escape runs the usual commit, which now finds the old text and stores nothing.
    leaveField(nominal);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 10);
    typeInto(nominal, "11.0");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.NominalValue, 11);
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.NominalValue, 11);
    EXPECT_EQ(nominal->text(), "11.0 V");
    // The summary box and the grid cell show the same value, so an entry in one has to renew the
    // other.
    EXPECT_EQ(cell("ss_para", 5), "11.0 V");
    EXPECT_GT(recomputes_, 0);
    ui_->prompts.clear();
    // This box is the full scale. It refuses text like the grid row does and passes a valid number
    // on to row 10.
    typeInto(box("txt_Data(2)"), "full");
    EXPECT_EQ(ui_->prompts.size(), 1u);
    typeInto(box("txt_Data(2)"), "100");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.FullScale, 100);
    EXPECT_EQ(cell("ss_para", 10), "100 V");
}

// ---- the parameter bias ----

// The tails of a normal distribution centred at the bias b that holds p
// within ±L: σ from Φ((L - b)/σ) - Φ((-L - b)/σ) = p.
std::pair<double, double> normalTails(double L, double b, double p) {
    namespace bm = boost::math;
    const bm::normal n;
    // The probability held within the limits, less p. It falls as s grows, so its zero is the
    // standard deviation sought.
    auto f = [&](double s) { return bm::cdf(n, (L - b) / s) - bm::cdf(n, (-L - b) / s) - p; };
    boost::math::tools::eps_tolerance<double> tol(50);
    // An in and out argument: the largest number of steps going in, the number used coming back.
    std::uintmax_t it = 200;
    // The ends have to differ in sign. At 1e-6 L nearly all of the distribution lies inside, and
    // at 10 L just about 8 % does, so p = 0.95 lies between them.
    const auto r = bm::tools::bisect(f, 1e-6 * L, 10 * L, tol, it);
    // Bisection returns a narrow interval around the root, and its middle is taken.
    const double s = (r.first + r.second) / 2;
    return {100 * bm::cdf(n, (-L - b) / s), 100 * (1 - bm::cdf(n, (L - b) / s))};
}

TEST_F(WorksheetEntriesTest, ATypedBiasInToleranceUnitsIsFittedWhenIncluded) {
    g.analysis.records.SUParameter.DisplayUnitOption = 1;
    open("SU");
    // The bias is included before it is typed, so the entry itself has to start the fit.
    control<QCheckBox>("chk_IncludeBias")->click();
    ASSERT_TRUE(g.session.ParameterIncludeBias[0]);
    typeInto(box("ParameterBiasBox"), "2");
    // The box works in tolerance units: 2 mV is stored as 0.002 V, with three decimals added to
    // the format.
    EXPECT_NEAR(g.session.TemplateParameter.BiasOffset, 0.002, 1e-12);
    EXPECT_EQ(g.session.TemplateParameter.BiasOffsetFormat, "#,##0.000");
    EXPECT_EQ(box("ParameterBiasBox")->text(), "2.0000 mV");
    EXPECT_DOUBLE_EQ(g.analysis.records.SUParameter.BiasOffset, 0.002);
    // With the centre moved up by 2 mV the limits lie 12 mV below and 8 mV above it. The upper
    // tail therefore takes about 4.5 % and the lower about 0.5 % of the 5 % outside.
    const auto [lower, upper] = normalTails(0.010, 0.002, 0.95);
    EXPECT_NEAR(ControlNumber(box("txt_PctInTail(0)")->text()), lower, 1e-4);
    EXPECT_NEAR(ControlNumber(box("txt_PctInTail(1)")->text()), upper, 1e-4);
    // Four decimals are needed for the tolerance of 1e-4 used above to mean anything.
    EXPECT_EQ(ControlDecimalPlaces(box("txt_PctInTail(0)")->text()), 4);
}

// The counterpart of the fitted entry: the value is stored just the same, but no recompute runs,
// the tails keep their text and the box shows the bias as typed.
TEST_F(WorksheetEntriesTest, ABiasNotIncludedIsKeptWithoutAFit) {
    g.analysis.records.SUParameter.DisplayUnitOption = 1;
    open("SU");
    ASSERT_FALSE(g.session.ParameterIncludeBias[0]);
    // Read before the entry, since the tails must keep the very text they had.
    const QString tails = box("txt_PctInTail(1)")->text();
    countRecomputes();
    typeInto(box("ParameterBiasBox"), "2");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0.002);
    EXPECT_EQ(box("ParameterBiasBox")->text(), "2 mV");
    EXPECT_EQ(recomputes_, 0);
    EXPECT_EQ(box("txt_PctInTail(1)")->text(), tails);
    // Escape puts back the text on entry.
    typeInto(box("ParameterBiasBox"), "3", false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box("ParameterBiasBox"), &escape);
    // The text on entry is that of the last stored bias, "2 mV", not the one the worksheet opened
    // with.
    EXPECT_EQ(box("ParameterBiasBox")->text(), "2 mV");
}

// A bias held with more digits than its stored format has (as a file saved
// with a bias the program worked out holds it) opens with all its digits, in
// either units: the box never shows a rounded bias that is not the one used.
TEST_F(WorksheetEntriesTest, AStoredBiasOpensWithTheDigitsItIsUsedWith) {
    // One pass in nominal units and one in tolerance units, each with a fresh window.
    for (const int tolerance : {0, 1}) {
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.DisplayUnitOption = tolerance;
        s.BiasOffset = 0.00371684;
        // Three decimals would round the bias to 0.004 V, which is what the box must not show.
        s.BiasOffsetFormat = "#,##0.000";
        // Clears the display format remembered in the session, so each opening has to work out the
        // digits from the value itself.
        g.session.BiasMemory.offsetDisplayFormat[0].clear();
        open("SU");
        const double shown = tolerance ? 3.71684 : 0.00371684;
        const QString text = box("ParameterBiasBox")->text();
        // The tolerance is relative to the value shown, so both units are held to the same number
        // of digits.
        EXPECT_NEAR(ControlNumber(text), shown, 1e-9 * shown) << text.toStdString();
        EXPECT_EQ(g.session.TemplateParameter.BiasOffset, 0.00371684);
        delete window_.data();
    }
}

TEST_F(WorksheetEntriesTest, ABiasMustKeepTheLognormalBetweenItsLimits) {
    struct Case {
        double physicalLimit;
        const char* bias;
        const char* ending;  // nothing: accepted
    } cases[] = {
        {0, "0.3", nullptr},
        {0, "0.7", "between the physical limit and the upper tolerance limit."},
        {12, "0.7", nullptr},
        {12, "2.5", "between the upper tolerance limit and the physical limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bias) + " at " + std::to_string(c.physicalLimit));
        if (window_)
            delete window_.data();
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.ToleranceCategory = "SingleSidedUpper";
        s.TwoSided = false;
        s.SingleSidedUpper = true;
        // Held in mV: 500 puts the upper limit at 10.5 V, which the guard after opening confirms.
        s.UpperFixedOffset = 500;
        s.LowerFixedOffset = 0;
        s.PhysicalLimit = c.physicalLimit;
        s.PhysicalLimitFormat = "#,##0";
        s.PhysicalLimitEntered = true;
        s.Distribution = s.LimitDistribution = "LogNormal";
        // Nominal units, so the biases in the table are typed and compared in volts.
        s.DisplayUnitOption = 0;
        open("SU");
        ASSERT_NEAR(g.session.TemplateParameter.UpperLimit, 10.5, 1e-12);
        ui_->prompts.clear();
        const QString before = box("ParameterBiasBox")->text();
        typeInto(box("ParameterBiasBox"), c.bias);
        bool refused = false;
        // Other messages may come along with an entry, so the refusal is recognised by its title
        // and not by the count.
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.title == "Unrealistic Bias Entered") {
                refused = true;
                if (c.ending) {
                    EXPECT_EQ(p.text,
                              QStringLiteral("For the current physical limit and upper tolerance, "
                                             "the sum of the bias offset and the nominal or "
                                             "reading value must be ") +
                                  c.ending);
                }
            }
        EXPECT_EQ(refused, c.ending != nullptr);
        // A refused bias brings the old text back to the box; an accepted one is stored as the
        // number typed.
        if (c.ending)
            EXPECT_EQ(box("ParameterBiasBox")->text(), before);
        else
            EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, TextNumber(c.bias));
    }
}

// The flags are held by side, 0 for the subject and 1 for the measuring parameter. The click has
// to set the flag of the side that is open.
TEST_F(WorksheetEntriesTest, IncludingTheMeasuringBiasChangesOnlyItsOwnFlag) {
    g.analysis.records.MTEParameter.ToleranceCategory = "Two-Sided";
    g.analysis.records.MTEParameter.TwoSided = true;
    g.analysis.records.MTEParameter.UpperFixedOffset =
        g.analysis.records.MTEParameter.LowerFixedOffset = 1;
    g.analysis.records.MTEParameter.PctInTolerance = 95;
    g.session.ParameterIncludeBias[0] = false;
    open("MTE");
    control<QCheckBox>("chk_IncludeBias")->click();
    EXPECT_TRUE(g.session.ParameterIncludeBias[1]);
    EXPECT_FALSE(g.session.ParameterIncludeBias[0]);
}

// Bias data gives the uncertainty directly and leaves no place for a parameter bias, so choosing
// it drops the value, the text and the include flag together.
TEST_F(WorksheetEntriesTest, BiasDataDisablesTheBiasPanelAndDropsTheBias) {
    g.analysis.records.SUParameter.BiasOffset = 0.5;
    g.analysis.records.SUParameter.BiasOffsetFormat = "#,##0.0";
    g.analysis.records.SUParameter.IncludeBias = true;
    open("SU");
    // Makes sure the stored flag came through the opening, or the cleared flag at the end would
    // prove nothing.
    ASSERT_TRUE(control<QCheckBox>("chk_IncludeBias")->isChecked());
    option("opt_SpecOption(1)")->click();
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0);
    EXPECT_TRUE(box("ParameterBiasBox")->text().isEmpty());
    EXPECT_FALSE(box("ParameterBiasBox")->isVisible());
    EXPECT_FALSE(g.session.ParameterIncludeBias[0]);
}

// ---- pictures ----

TEST_F(WorksheetEntriesTest, ScreenshotsOfTheGridsAndTheUnitsLists) {
    ItemRecord& i = g.session.ParameterItem[ParameterSide::Subject];
    i.Manufacturer = "Fluxion Instruments";
    i.ModelNumber = "FX-8846A";
    i.Description = "Digital Multimeter, 6.5 digit";
    i.SerialNumber = "SN 4471-0093";
    i.Location = "Calibration Laboratory 2";
    i.RecallInterval = 12;
    i.RecallIntervalUnits = "Months";
    g.settings.DateFormatString = "dd-mmm-yyyy";
    i.RevisionDate = DateValue{QDate(2024, 3, 14), QTime(0, 0)};
    g.analysis.records.SUParameter.UpperRangeLimit = 20;
    g.analysis.records.SUParameter.FullScale = 20;
    g.analysis.records.SUParameter.RangeLimitFormat =
        g.analysis.records.SUParameter.FullScaleFormat = "#,##0.0";
    g.analysis.records.SUParameter.CalInterval = 12;
    g.analysis.records.SUParameter.CalIntervalFormat = "#,##0";
    g.analysis.records.SUParameter.IntervalUnits = "Months";
    LoadPlotColors(g.settings);
    open("SU");
    window_->show();
    QApplication::processEvents();
    auto* tabs = control<QTabWidget>("tab_Details");
    // Within this loop g is the name of a grid and hides the fixture's groups of the same name.
    for (const char* g : {"ss_para", "ss_Item"}) {
        // The item grid is on tab 0 and the parameter grid on tab 1. The tab has to be in front
        // before its grid is measured, since a hidden page may not be laid out yet.
        tabs->setCurrentIndex(QLatin1String(g) == QLatin1String("ss_Item") ? 0 : 1);
        QApplication::processEvents();
        QTableWidget* t = grid(g);
        // Every row shows whole, without a scroll bar.
        EXPECT_FALSE(t->verticalScrollBar()->isVisible()) << g;
        EXPECT_FALSE(t->horizontalScrollBar()->isVisible()) << g;
        // The rectangle of the last row in viewport coordinates: if its lower edge is inside, the
        // rows above it fit as well.
        const QRect last = t->visualItemRect(t->item(t->rowCount() - 1, 1));
        EXPECT_LE(last.bottom(), t->viewport()->height()) << g;
    }
    const bool xcb = qGuiApp->platformName() == QLatin1String("xcb");
    // An open list is a window of its own: it is painted over the worksheet
    // where it stands.
    auto shot = [&](const char* name, QComboBox* open = nullptr) {
        // Several rounds, because handling one event can post others, such as a layout followed by
        // a repaint.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QImage image = window_->grab().toImage();
        if (open && open->view()->window()->isVisible()) {
            QWidget* popup = open->view()->window();
            // The painter lives in this block and ends with it, before the image is saved.
            QPainter p(&image);
            // Below the list's own box, where a window manager would put it.
            p.drawImage(open->mapTo(window_.data(), QPoint(0, open->height())),
                        popup->grab().toImage());
        }
        saveScreenshot(image, QString::fromLatin1(name));
    };
    (void)xcb;
    // The whole window fits the screen of 1280 by 800.
    EXPECT_LE(window_->minimumSizeHint().width(), 1280);
    EXPECT_LE(window_->minimumSizeHint().height(), 800);
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    shot("bias_worksheet_item_grid.png");
    QTableWidget* item = grid("ss_Item");
    // Qt rows count from 0, so this is row 18 of the grid, the units of the recall interval.
    item->setCurrentItem(item->item(17, 1));
    item->editItem(item->item(17, 1));
    // The picture is taken if the cell opens a combo box as its editor; otherwise the test goes on
    // without it.
    if (auto* units = item->viewport()->findChild<QComboBox*>()) {
        units->showPopup();
        QApplication::processEvents();
        shot("bias_grid_interval_units_cell.png", units);
        units->hidePopup();
    }
    // Moving to another cell ends the editing, so the next picture shows the grid at rest.
    item->setCurrentItem(item->item(0, 1));
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    shot("bias_worksheet_grids.png");
    for (const char* list : {"cbo_MeasArea", "cbo_NominalUnits", "cbo_ToleranceUnits"}) {
        auto* c = control<QComboBox>(list);
        c->showPopup();
        QApplication::processEvents();
        // The temporary string lives until the end of the whole call, so the pointer from c_str()
        // holds for as long as shot() uses it.
        shot((std::string("bias_list_") + list + ".png").c_str(), c);
        c->hidePopup();
    }
    // The tolerance units row of the grid open on its list.
    QTableWidget* para = grid("ss_para");
    // Qt row 6 is row 7 of the grid.
    para->setCurrentItem(para->item(6, 1));
    para->editItem(para->item(6, 1));
    auto* cellList = para->viewport()->findChild<QComboBox*>();
    // Unlike the interval units above, this cell has to open a list, so a missing editor fails the
    // test.
    ASSERT_NE(cellList, nullptr);
    cellList->showPopup();
    QApplication::processEvents();
    shot("bias_grid_units_cell.png", cellList);
    cellList->hidePopup();
}

}  // namespace
