// Every opener of the notes editor reaches the real editor with its context:
// the caption and the store of its key, the text stored with OK, and the
// opener's own notes mark afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <functional>
#include <memory>

#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportItemsFixture.h"
#include "reports/ReportOptions.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "tools/NotesEditorWindow.h"
#include "tools/OwnGroupsWorksheetTest.h"
#include "tools/SubjectTemplate.h"
#include "ui/MainScreenPage.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SPCResultsForm.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// Searches all descendants of the window by object name. A miss is recorded as a failure but does
// not stop the test, and null comes back, so a caller that goes straight on to text() relies on
// the name being there.
QAction* actionNamed(QWidget* window, const QString& name) {
    auto* a = window->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

// The null check adds no report of its own, since actionNamed has already recorded the miss; it
// lets the remaining expectations of the test still run.
void trigger(QWidget* window, const QString& name) {
    if (QAction* a = actionNamed(window, name))
        a->trigger();
}

// The user-defined worksheet's notes as its editor left them.
QString& userNotes() {
    // A function-local static outlives the window that filled it, so the notes can still be read
    // after that window has closed and undone its changes.
    static QString notes;
    return notes;
}

// What the editor showed when it came up.
struct Seen {
    // Counts over every driver that shares this record, while the other fields hold what the
    // latest opening showed.
    int opened = 0;
    QString caption;
    QString text;
    QWidget* owner = nullptr;
};

// The driver returned by typing() answers the modal editor while trigger() is still blocked in it,
// so each test creates its driver before it opens anything.
class NotesOpenersTest : public OwnGroupsWorksheetTest {
protected:
    // Windows that asked for deleteLater are destroyed here, before the base class takes down the
    // state they were built on.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OwnGroupsWorksheetTest::TearDown();
    }

    // Each time the editor comes up it types `typed` at the end and presses OK.
    std::unique_ptr<ModalWindowDriver<form_Notes>> typing(const QString& typed, Seen& seen) {
        // The text is captured by copy but the record by reference, so a Seen must be declared
        // before its driver and outlive it.
        return std::make_unique<ModalWindowDriver<form_Notes>>([typed, &seen](form_Notes* w) {
            ++seen.opened;
            seen.caption = w->windowTitle();
            // Read before anything is typed, so it holds the text the editor was given and not the
            // result.
            seen.text = w->txt_Notes->toPlainText();
            seen.owner = w->parentWidget();
            // Without the move the text would go in at the cursor's current place; with it,
            // "Template note." followed by " More." gives "Template note. More."
            w->txt_Notes->moveCursor(QTextCursor::End);
            w->txt_Notes->insertPlainText(typed);
            w->mnu_Exit[0]->trigger();
        });
    }
};

TEST_F(NotesOpenersTest, TheMainScreenMarksItsNotesStep) {
    auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    w->resize(1200, 760);
    // The marks are computed once while there are no notes, so the 0 below is a real starting
    // value and the later -1 comes from the editor's OK.
    w->RefreshStepCheckMarks();
    EXPECT_EQ(session.MainStepDone[5], 0);
    Seen seen;
    auto driver = typing("Reference checked.", seen);
    w->menuItem(QStringLiteral("mnu_Notes"), -1)->trigger();
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.caption, "Main Screen Notes");
    EXPECT_EQ(seen.owner, w.get());
    // The stores hold RTF, so the stored value is converted to plain text before it is compared.
    EXPECT_EQ(rtfToPlainText(analysis.notes.MainScreenNotes), "Reference checked.");
    EXPECT_TRUE(session.AnalysisChanged);
    // -1 is the set mark and 0 the cleared one. The session value and the label's "mark" property
    // are checked separately because both must follow the OK.
    EXPECT_EQ(session.MainStepDone[5], -1);
    EXPECT_EQ(w->pnl_Step_Check[5]->property("mark").toInt(), -1);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(NotesOpenersTest, TheTemplateAndTheBiasWorksheetShareTheParametersNotes) {
    Seen seen;
    auto driver = typing("Template note.", seen);
    auto t = openSubjectTemplate(groups_);
    t->mnu_Notes->trigger();
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.caption, "Subject Parameter Notes");
    EXPECT_EQ(rtfToPlainText(analysis.notes.SUToleranceNotes), "Template note.");
    // Compared as stored, without conversion, so the two keys must hold the same RTF and not
    // merely the same words.
    EXPECT_EQ(analysis.notes.SUTemplateNotes, analysis.notes.SUToleranceNotes);
    EXPECT_EQ(t->mnu_Notes->text(), "* &Notes *");
    // The template is gone before the bias worksheet opens, so the text can reach the second
    // window only through the analysis.
    t.reset();

    ToleranceOffsetWorksheet& bias = open("SU");
    // The typed text is fixed when a driver is made, so other words need another driver. It counts
    // into the same record, hence 2 openings further down.
    auto more = typing(" More.", seen);
    // The first driver goes before the menu is triggered; otherwise two of them would be waiting
    // for the same editor.
    driver.reset();
    trigger(&bias, "mnu_Notes");
    EXPECT_EQ(seen.opened, 2);
    EXPECT_EQ(seen.text, "Template note.");
    EXPECT_EQ(rtfToPlainText(analysis.notes.SUTemplateNotes), "Template note. More.");
    EXPECT_EQ(actionNamed(&bias, "mnu_Notes")->text(), "* &Notes *");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(NotesOpenersTest, TheDataEntryWorksheetAndItsSmpcResults) {
    Seen seen;
    auto driver = typing("Warm-up 2 h.", seen);
    {
        // Selects the parameter whose notes are edited, and so the slot DataEntryNotes[2] read
        // below. It is set before the worksheet is built.
        session.DataEntryParameter = 2;
        DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
        w.Form_Load();
        trigger(&w, "mnu_Notes");
        EXPECT_EQ(seen.caption, "Subject Parameter Data Entry Notes");
        EXPECT_EQ(rtfToPlainText(analysis.notes.DataEntryNotes[2]), "Warm-up 2 h.");
        EXPECT_EQ(actionNamed(&w, "mnu_Notes")->text(), "* &Notes *");
    }
    // From here to the sample figures the state for the results window is put together by hand,
    // since no analysis has been run.
    analysis.correlation.MainCorrelation.redim(12, 12);
    session.BiasStdUncertainty[ParameterSide::Subject] =
        session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
    analysis.mainTable.rows[0].ErrorSourceConfidence =
        analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
    // The limits agree with the other figures: a standard uncertainty of 0.1 at 95 % confidence
    // gives 1.96 x 0.1 = 0.196.
    analysis.mainTable.rows[0].ErrorSourceLimits = analysis.mainTable.rows[1].ErrorSourceLimits =
        0.196;
    // Element 0 is filler in these lists. The samples stand at 1 and 2: a mean of 10.2 from 5
    // values and one of 10.0 from 11.
    analysis.samples.DataEntrySampleMean = {0, 10.2, 10.0};
    analysis.samples.DataEntrySampleCount = analysis.samples.DataEntryValueCount = {0, 5, 11};
    analysis.samples.DataEntryStdUncertainty = {0, 0.02, 0.03};
    SPCResultsForm w(SPCResultsForm::partsOf(groups_, TotalRowCells{}), servicesOver(groups_));
    trigger(&w, "mnu_3");
    EXPECT_EQ(seen.opened, 2);
    EXPECT_EQ(seen.caption, "SMPC Analysis Notes");
    EXPECT_EQ(rtfToPlainText(analysis.notes.SmpcNotes), "Warm-up 2 h.");
    EXPECT_EQ(actionNamed(&w, "mnu_3")->text(), "* &Notes *");
    EXPECT_TRUE(actionNamed(&w, "mnu_Print_2")->isEnabled());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(NotesOpenersTest, TheReportOptionsOpenTheNotesOfARow) {
    // Gives every report item content, so the notes are not empty when the editor opens. That is
    // why the stored text is checked with endsWith and not for equality.
    fillEveryReportItem(analysis, session);
    QWidget opener;
    session.CurrentScreen = Screen::MainScreen;
    PrintOpt w(PrintOpt::partsOf({analysis, session, settings}),
               PrintOpt::hostOver({analysis, session, settings},
                                  servicesOver({analysis, session, settings})),
               &opener);
    Seen seen;
    auto driver = typing("Row notes.", seen);
    // Row 5 holds the data entry worksheet; its notes cell opens its notes.
    w.ss->setCheckValue(5, 1, !w.ss->checkValue(5, 1));
    // Both cells are set to the opposite of their current value, which makes each call a change
    // whatever the start was. The count of 1 below means that the change in column 1 opens no
    // editor.
    w.ss->setCheckValue(5, 4, !w.ss->checkValue(5, 4));
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.caption, "Subject Parameter Data Entry Notes");
    EXPECT_TRUE(rtfToPlainText(analysis.notes.DataEntryNotes[2]).endsWith("Row notes."));
    EXPECT_TRUE(ui_->prompts.empty());
}

// The worksheets that reach the editor through its seam, each with its key's
// caption and store.
TEST_F(NotesOpenersTest, TheWorksheetsOpenTheirOwnNotes) {
    // One row of the table: drive opens the window and triggers its notes entry, and store is
    // called after drive has returned, so it reads what is left once the window is gone.
    struct Case {
        const char* name;
        std::function<void()> drive;
        QString caption;
        std::function<QString()> store;
    };
    const std::vector<Case> cases = {
        {"operator worksheet",
         [this] {
             OperatorAnalysisWorksheet* w =
                 ShowOperatorAnalysisWorksheet(groups_, servicesOver(groups_), {});
             // Pending deletions are carried out before the menu is used; the returned window must
             // survive them, as the test deletes it itself.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             trigger(w, "mnu_Notes");
             delete w;
         },
         "Operator Bias Uncertainty Notes", [this] { return analysis.notes.OperatorNotes; }},
        {"environment worksheet",
         [this] {
             AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups_),
                                       servicesOver(groups_));
             trigger(&w, "mnu(1)");
         },
         "Environment Uncertainty Notes", [this] { return analysis.notes.EnvironmentNotes; }},
        {"environment parameter",
         [this] {
             // Declared before the calculator that gets its address, so it is destroyed after it.
             AncillaryErrorWorksheet table(AncillaryErrorWorksheet::partsOf(groups_),
                                           servicesOver(groups_));
             AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups_, 2), servicesOver(groups_),
                                   &table);
             trigger(&w, "mnu_Notes");
             // The calculator keeps the row's notes until its own OK.
             EXPECT_EQ(actionNamed(&w, "mnu_Notes")->text(), "* &Notes *");
             // This OK moves the text into the analysis; without it EnvironmentParameterNotes[2]
             // would not hold what was typed.
             w.mnu_OK_Click();
         },
         "Notes for Environment Parameter 2",
         [this] { return analysis.environment.EnvironmentParameterNotes[2]; }},
        {"computation worksheet",
         [this] {
             DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                      servicesOver(groups_));
             trigger(&w, "mnu(7)");
         },
         "Computation Error Notes", [this] { return analysis.notes.ComputationNotes[0]; }},
        {"stress worksheet",
         [this] {
             ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups_),
                                      servicesOver(groups_));
             trigger(&w, "mnu(8)");
         },
         "Stress Response Uncertainty Notes", [this] { return analysis.notes.StressNotes; }},
        {"resolution worksheet",
         [this] {
             ResolutionErrorWorksheet w(ResolutionErrorWorksheet::partsOf(groups_),
                                        servicesOver(groups_));
             trigger(&w, "mnu_Notes");
         },
         "Subject Parameter Resolution Uncertainty Notes",
         [this] { return analysis.notes.ResolutionNotes[0]; }},
        {"user-defined worksheet",
         [this] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
             trigger(w, "mnu_Notes");
             EXPECT_EQ(actionNamed(w, "mnu_Notes")->text(), "* &Notes *");
             // Copied while the window is still open, because the close below takes the notes out
             // of the analysis again.
             userNotes() = analysis.notes.UserWorksheetNotes;
             // Its Cancel puts back the analysis as it found it, notes included.
             w->WorksheetChanged = false;
             // With the changed flag cleared the close has to pass without a message; the loop
             // below reports any message as a failure.
             w->close();
         },
         "User Defined Error Notes", [this] { return userNotes(); }},
        {"digital sampling worksheet",
         [this] {
             DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups_),
                                        servicesOver(groups_));
             trigger(&w, "mnu_Notes");
         },
         "Digital Sampling Uncertainty Notes", [this] { return analysis.notes.SamplingNotes[12]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->prompts.clear();
        // Set again for each case, so that no case depends on what an earlier window left. Module
        // 12 is also the index of the SamplingNotes slot read by the last case.
        session.CurrentModule = 12;
        session.WorksheetParameterRole = QStringLiteral("SU");
        Seen seen;
        auto driver = typing("Noted.", seen);
        c.drive();
        // Windows closed in this case are destroyed now and cannot linger into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(seen.opened, 1);
        EXPECT_EQ(seen.caption, c.caption);
        // Equality, not endsWith: the text is appended, so this also shows that the store was
        // empty before the case.
        EXPECT_EQ(rtfToPlainText(c.store()), "Noted.");
        for (const QString& text : ui_->messageTexts())
            ADD_FAILURE() << "a message: " << text.toStdString();
    }
}

}  // namespace
