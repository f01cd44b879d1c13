// Typing into the parameter worksheet's boxes: Enter and leaving commit what
// was typed, shown again with its units; the linked boxes follow the user's
// own edits only; an entry that cannot stand is refused and put back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "../../core/HighPrecision.h"
#include "ParameterWorksheetFixture.h"
#include "core/Distributions.h"
#include "support/FixtureDatabase.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/WidgetDriving.h"
#include "tools/CovFactorLogic.h"

namespace {

class ParameterWorksheetEntryTest : public ParameterUpdateWorksheetTest {
protected:
    static void pressEnter(QLineEdit* b) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(b, &press);
    }
    // Types into a box and presses Enter; the focus stays.
    static void typeAndEnter(ParameterUpdateWorksheet& w, int i, const QString& text) {
        typeInto(w.FieldBox[i], text, false);
        pressEnter(w.FieldBox[i]);
    }
    static std::array<QString, 5> uncertaintyBoxes(ParameterUpdateWorksheet& w) {
        return {box(w, 48), box(w, 49), box(w, 50), box(w, 51), box(w, 53)};
    }
};

TEST_F(ParameterWorksheetEntryTest, EnterAndLeavingCommitWhatWasTyped) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ASSERT_EQ(w.NominalUnitsBox->currentText(), "V");
    typeAndEnter(w, 13, "12345");
    EXPECT_EQ(box(w, 13), "12,345 V");
    EXPECT_EQ(w.FocusedFieldIndex, 13);  // Enter does not move on
    // A second Enter commits nothing: the text written by hand stays.
    w.FieldBox[13]->setText("7");
    pressEnter(w.FieldBox[13]);
    EXPECT_EQ(box(w, 13), "7");

    typeInto(w.FieldBox[12], "1.50");
    EXPECT_EQ(box(w, 12), "1.50 V");
    EXPECT_EQ(w.FocusedFieldIndex, -1);
    typeInto(w.FieldBox[18], "0.0020");
    EXPECT_EQ(box(w, 18), "0.0020 V");
    // The nominal value, percentages and multipliers keep what was typed.
    typeInto(w.FieldBox[10], "12345");
    EXPECT_EQ(box(w, 10), "12345");
    typeInto(w.FieldBox[19], "0.0100");
    EXPECT_EQ(box(w, 19), "0.0100");

    // Leaving an untouched box, or one the program wrote, shows nothing anew.
    w.FieldBox[26]->setText("3");
    enterField(w.FieldBox[26]);
    leaveField(w.FieldBox[26]);
    EXPECT_EQ(box(w, 26), "3");
    // A key in one box marks no other: the next box left is not committed.
    typeInto(w.FieldBox[6], "Other", false);
    w.FieldBox[38]->setText("2");
    enterField(w.FieldBox[38]);
    leaveField(w.FieldBox[38]);
    EXPECT_EQ(box(w, 38), "2");
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

TEST_F(ParameterWorksheetEntryTest, TheItemBoxesTakeNoTyping) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    for (int i : {0, 1, 2, 3, 5, 34}) {
        const QString before = box(w, i);
        typeInto(w.FieldBox[i], "xyz");
        EXPECT_EQ(box(w, i), before) << i;
    }
    EXPECT_EQ(box(w, 1), "Fluke");
}

TEST_F(ParameterWorksheetEntryTest, SymmetricLimitsAndTheResolutionLimitFollowTheTyping) {
    run({"UPDATE Parameters SET [Symmetric Specs] = -1 WHERE [Parameter Index] = 11"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ASSERT_TRUE(w.chk_Symmetric->isChecked());
    typeInto(w.FieldBox[20], "0.25");
    EXPECT_EQ(box(w, 24), "0.25");
    typeInto(w.FieldBox[18], "0.5");
    EXPECT_EQ(box(w, 18), "0.5 V");
    EXPECT_EQ(box(w, 22), "0.5 V");
    // Unchecked, the lower limits are the user's own.
    w.chk_Symmetric->click();
    typeInto(w.FieldBox[19], "3");
    EXPECT_NE(box(w, 23), "3");

    // The limit follows each key stroke of the increment.
    typeInto(w.FieldBox[45], "0.02", false);
    EXPECT_EQ(box(w, 43), "0.010");
    typeInto(w.FieldBox[45], "1", false);
    EXPECT_EQ(box(w, 43), "0.5");
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
    // An increment of 29 decimals is told once, not at every key.
    typeInto(w.FieldBox[45], "0." + QString(28, '0') + "2");
    ASSERT_EQ(ui_->prompts.size(), 1u) << allMessages();
    EXPECT_EQ(ui_->prompts[0].text,
              "Uncertainty units are too small relative to the nominal units.");
}

// The coverage factor for a confidence is the calculator's for the same inputs.
TEST_F(ParameterWorksheetEntryTest, TheCoverageFactorIsTheCalculatorsForTheSameInputs) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    struct Case {
        const char* p;
        const char* dof;
        const char* k;
        double reference;
    };
    const Case cases[] = {
        {"95", "0", "1.96", ref::normalQuantile(0.975)},
        {"95", "9", "2.26", ref::tQuantile(9, 0.975)},
        {"95.45", "0", "2.0000", ref::normalQuantile((1 + 0.9545) / 2)},
        {"95.00", "10", "2.2281", ref::tQuantile(10, 0.975)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        typeInto(w.FieldBox[50], c.dof);
        typeInto(w.FieldBox[51], c.p);
        EXPECT_EQ(box(w, 48), c.k);
        EXPECT_NEAR(box(w, 48).toDouble(), c.reference,
                    0.5 * std::pow(10.0, -(box(w, 48).size() - 2)));
        // The calculator shows the same factor, to the decimals it chooses.
        const QString calculator =
            coverageFactorText(session.ErrorFlag, c.p, "Normal", c.dof).factor;
        const int decimals = static_cast<int>(calculator.size() - calculator.indexOf('.') - 1);
        EXPECT_EQ(calculator, QString::number(c.reference, 'f', decimals));
        EXPECT_EQ(QString::number(box(w, 48).toDouble(), 'f', decimals), calculator);
    }
    // Finite degrees of freedom read as Student's t.
    QString name = "Normal";
    ConfidenceFromCoverageFactor(2.2281, 10, name);
    EXPECT_EQ(name, "Student's t");
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

TEST_F(ParameterWorksheetEntryTest, ALinkedBoxFollowsTheUsersEditsOnly) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // k and U follow a typed confidence; p follows a typed factor.
    typeInto(w.FieldBox[51], "99", false);
    EXPECT_EQ(box(w, 48), QString::number(ref::tQuantile(9, 0.995), 'f', 2));
    leaveField(w.FieldBox[51]);
    typeInto(w.FieldBox[48], "2.00");
    EXPECT_EQ(box(w, 51), QString::number(100 * (2 * ref::tCdf(9, 2.0) - 1), 'f', 0));
    EXPECT_EQ(box(w, 53), "0.0010 V");
    typeInto(w.FieldBox[49], "0.025");
    EXPECT_EQ(box(w, 53), "0.050 V");
    EXPECT_EQ(box(w, 49), "0.025 V");
    ui_->prompts.clear();

    // Whatever box had the focus last, a row shown keeps its stored values.
    const int focused[] = {48, 51, 50, 49, 53, 6};
    for (const int f : focused) {
        for (const qint32 key : {12, 11}) {
            SCOPED_TRACE(testing::Message() << "box " << f << " row " << key);
            enterField(w.FieldBox[f]);
            w.Data1.setCurrentRow(w.Data1.rowOfKey(key));
            if (key == 12) {
                EXPECT_EQ(box(w, 48), "0");
                EXPECT_EQ(box(w, 51), "95");
                EXPECT_EQ(box(w, 53), "0 V");
                EXPECT_EQ(box(w, 49), "0.0001 V");
            } else {
                EXPECT_EQ(box(w, 48), "2");
                EXPECT_EQ(box(w, 51), "95");
                EXPECT_EQ(box(w, 49), "0.0005 V");
                EXPECT_EQ(box(w, 53), "0.001 V");
                EXPECT_EQ(box(w, 50), "9");
            }
            leaveField(w.FieldBox[f]);
        }
    }
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

// A word where a number goes would be stored as 0: Enter, Tab or a click
// elsewhere tells it once and leaves the text to correct; a command stops at
// it and stores nothing.
TEST_F(ParameterWorksheetEntryTest, ANumberBoxRefusesWhatIsNoNumber) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    const QList<QVariantList> stored = fixtureRows(path_, "SELECT * FROM Parameters");
    for (const int b : {10, 13, 18, 19, 27, 31, 35, 45}) {
        for (const char* typed : {"abc", "1e309", "-1e309", "nan", "1,0", "0,0039"}) {
            SCOPED_TRACE(std::to_string(b) + " " + typed);
            const QString others = box(w, 12) + box(w, 22) + box(w, 52);
            ui_->prompts.clear();
            typeAndEnter(w, b, typed);
            ASSERT_EQ(ui_->prompts.size(), 1u) << allMessages();
            EXPECT_EQ(ui_->prompts[0].title, "Invalid Entry");
            EXPECT_EQ(box(w, b), typed);
            // Leaving the box tells it once more, not twice.
            ui_->prompts.clear();
            leaveField(w.FieldBox[b]);
            EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
            EXPECT_EQ(box(w, b), typed);
            EXPECT_EQ(box(w, 12) + box(w, 22) + box(w, 52), others);
        }
        for (const int command : {2, 0}) {  // Update, Add
            ui_->prompts.clear();
            ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
            w.mnu_Edit_Click(command);
            EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
            EXPECT_EQ(fixtureRows(path_, "SELECT * FROM Parameters"), stored);
        }
        typeInto(w.FieldBox[b], "2");
        ui_->prompts.clear();
    }
    // Empty boxes and boxes that show only their units are taken.
    for (const char* typed : {"", " V"}) {
        typeAndEnter(w, 13, typed);
        EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
    }
}

TEST_F(ParameterWorksheetEntryTest, AnEntryThatCannotStandIsToldAndPutBack) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    struct Case {
        int box;
        const char* typed;
        const char* title;
    };
    const Case cases[] = {
        {51, "150", "Illegal Confidence Level"},
        {51, "-1", "Illegal Confidence Level"},
        {48, "0", "Invalid Coverage Factor"},
        {48, "abc", "Invalid Coverage Factor"},
        {49, "many", "Invalid Uncertainty"},
        {53, "word V", "Invalid Uncertainty"},
        {50, "1000000000000000000000000000000", "Invalid Degrees of Freedom"},
        // Beyond the range of a number: no number at all, not 0.
        {51, "1e309", "Illegal Confidence Level"},
        {48, "1e309", "Invalid Coverage Factor"},
        {49, "1e309", "Invalid Uncertainty"},
        {53, "-1e309 V", "Invalid Uncertainty"},
        {49, "nan", "Invalid Uncertainty"},
        // A number whose expanded uncertainty k × u is beyond the range of a number.
        {49, "1e308", "Invalid Uncertainty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::array<QString, 5> before = uncertaintyBoxes(w);
        const QString others = box(w, 52) + box(w, 13) + box(w, 6);
        ui_->prompts.clear();
        typeInto(w.FieldBox[c.box], c.typed);
        ASSERT_EQ(ui_->prompts.size(), 1u) << allMessages();
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        EXPECT_EQ(uncertaintyBoxes(w), before);
        EXPECT_EQ(box(w, 52) + box(w, 13) + box(w, 6), others);
    }
    // A command commits the box being typed into first, and stops at a refusal.
    const QList<QVariantList> before = fixtureRows(path_, "SELECT * FROM Parameters");
    ui_->prompts.clear();
    typeInto(w.FieldBox[51], "150", false);
    w.mnu_Edit_Click(2);
    EXPECT_EQ(w.FieldBox[51]->text(), "95");
    EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
    w.mnu_Click(2);
    EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
    EXPECT_EQ(fixtureRows(path_, "SELECT * FROM Parameters"), before);
    // 100 % is the distribution's own refusal, with a factor of 0.
    ui_->prompts.clear();
    typeInto(w.FieldBox[51], "100");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Confidence Level");
    EXPECT_EQ(ui_->prompts[0].text, "Can't have 100% confidence for the normal distribution");
    EXPECT_EQ(box(w, 48), "0.00");
}

// The boxes follow each key stroke; a refusal of what they follow is told
// once for the entry, not again at every key.
TEST_F(ParameterWorksheetEntryTest, AFollowingRefusalIsToldOncePerEntry) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    ui_->prompts.clear();
    typeInto(w.FieldBox[51], "100");
    ASSERT_EQ(ui_->prompts.size(), 1u) << allMessages();
    typeInto(w.FieldBox[50], "1309");
    ASSERT_EQ(ui_->prompts.size(), 2u) << allMessages();
    EXPECT_EQ(ui_->prompts[1].text, "Can't have 100% confidence for the normal distribution");
    EXPECT_EQ(box(w, 50), "1309");
    // A later entry is an entry of its own.
    typeInto(w.FieldBox[50], "12");
    EXPECT_EQ(ui_->prompts.size(), 3u) << allMessages();
}

TEST_F(ParameterWorksheetEntryTest, TheReferenceAndTolerancePagesFitWhenFilled) {
    run(
        {"UPDATE Parameters SET [Tolerance Category] = 'SingleSidedUpper' WHERE [Parameter "
         "Index] = 12"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    w.show();
    QApplication::processEvents();
    auto* tabs = w.findChild<QTabWidget*>("tab_Index");
    tabs->setCurrentIndex(1);
    typeInto(w.FieldBox[51], "95.45");
    QApplication::processEvents();
    QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, "ParameterWorksheetEntry-reference.png");
    w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    for (int i = 22; i <= 25; ++i)
        EXPECT_FALSE(w.FieldBox[i]->isEnabled()) << i;
    shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, "ParameterWorksheetEntry-single-sided.png");
    w.mnu_Click(1);
}

}  // namespace
