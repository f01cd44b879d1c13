// The digital sampling worksheet's guidance and commands: the seven step
// marks, the row labels and their help buttons, the highlight under the
// pointer, the menus and the toolbar, print and preview of its report, the
// notes, the Pareto chart and the close for the Analysis Guide.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "screens/main/MainScreen.h"
#include "support/ContextHelpKeys.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditor.h"
#include "ui/ProcedureStepColumn.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"
#include "worksheets/sampling/NoiseWorksheet.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

// A printer that keeps the text of every document it is given.
class RecordingPrinter final : public ReportPrinter {
public:
    // The list is held by reference, so it must outlive the printer. The print handler gives the
    // printer away in a unique_ptr, while the test keeps the list and reads it afterwards.
    RecordingPrinter(int copies, QStringList& docs, std::function<void()> afterCopy = {})
        : copies_(copies), docs_(docs), afterCopy_(std::move(afterCopy)) {}
    int copies() const override { return copies_; }
    // The text is recorded before the hook runs, so whatever the hook changes can show in the next
    // copy but not in the one just taken. Returning true reports the copy as printed.
    bool printCopy(const ReportDocument& d) override {
        docs_ << d.plainText();
        // The hook is empty by default, and calling an empty std::function throws.
        if (afterCopy_)
            afterCopy_();
        return true;
    }

private:
    int copies_;
    QStringList& docs_;
    std::function<void()> afterCopy_;
};

// Each test opens the worksheet over own_.groups(), the same state the fixture reaches as analysis
// and session, so a test can set a value before opening and read the stored result after. Dialogs,
// prints, previews and notes go through handlers a test installs, and message boxes are collected
// in ui_.
class DataAcquisitionCommandsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    // The reset comes before the assignments, which it could otherwise overwrite. Module 12 is the
    // slot used throughout: the tests read analysis.sampling[12], SamplingNotes[12] and
    // ModuleName[12], so changing the number here means changing it there too.
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalValueFormat = QStringLiteral("#,##0.000");
        analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("V");
    }
    // These handlers are set through free functions and outlive the test that set them. Many
    // capture locals by reference, so one left in place could be called by a later test after
    // those locals are gone.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        setNotesEditor({});
        ShellTest::TearDown();
    }
    // Gives one letter per step, in step order, so a whole state compares as one string: "-DD----"
    // is steps 1 and 2 done and the rest not. A picture name outside the three known ones becomes
    // "?", which matches no expected string.
    static QString marks(const DataAcquisitionWorksheet& w) {
        QStringList m;
        for (int i = 0; i < 7; ++i) {
            const QString p = w.stepPicture(i);
            m << (p == "picDone" ? "D" : p == "picPartial" ? "P" : p == "picStep" ? "-" : "?");
        }
        return m.join(QString());
    }
    // Runs inside the open signal worksheet and ends with its OK, which lets the click that opened
    // it return. Component 0 gets amplitude 1 and frequency 100; the caller chooses the sampling
    // rate.
    void defineSignal(SignalCharacteristics* s, const QString& rate) {
        typeInto(s->AmplitudeBox[0], QStringLiteral("1"));
        typeInto(s->FrequencyBox[0], QStringLiteral("100"));
        // The button is clicked only while component 0 is left out, so a slot that already
        // includes it keeps it.
        if (!sampling::componentIncluded(analysis.sampling, 12, 0))
            s->ComponentButton[0]->click();
        typeInto(s->SamplingFreqBox, rate);
        s->cmd_OK();
    }
    // Sends the event straight to the widget without moving a pointer. The widget entered before
    // gets no Leave from this, so a test that needs one has to call leave itself. sendEvent
    // returns after the handler has run, so colours can be read at once.
    static void enter(QWidget* w) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    // Reads the colour from the palette and not from painted pixels, so it also works on a
    // worksheet that was never shown.
    static QColor back(QWidget* w) { return w->palette().color(QPalette::Window); }
    std::vector<QString> messages() { return ui_->messageTexts(); }
    // Every row filled: the signal, full scale, bits, aperture and the three
    // sub-worksheets.
    void fillEveryRow(DataAcquisitionWorksheet& w) {
        // Box 7 is the full scale and box 2 the bit count. Row 2 shows an uncertainty only when
        // both are present, as the cut test below checks.
        typeInto(w.SamplingErrorBox[7], QStringLiteral("10"));
        typeInto(w.SamplingErrorBox[2], QStringLiteral("12"));
        // The handler is set before the click because the click does not return while the modal
        // worksheet is open; the same order holds for the three sub-worksheets further down.
        whenModalOpens<SignalCharacteristics>(
            [this](SignalCharacteristics* s) { defineSignal(s, QStringLiteral("1000")); });
        w.cmdErrorSource[1]->click();
        w.ApertureUnitsBox->setCurrentIndex(w.ApertureUnitsBox->findText("uSec"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit w.ApertureUnitsBox->activated(w.ApertureUnitsBox->currentIndex());
        typeInto(w.SamplingErrorBox[3], QStringLiteral("1"));
        whenModalOpens<ImpulseErrorWorksheet>([](ImpulseErrorWorksheet* i) {
            typeInto(i->ResponseTimeBox, QStringLiteral("2"));
            i->cmd_OK();
        });
        w.cmdErrorSource[4]->click();
        whenModalOpens<NoiseWorksheet>([](NoiseWorksheet* n) {
            typeInto(n->OtherLimitsBox[1], QStringLiteral("0.01"));
            typeInto(n->OtherConfBox[1], QStringLiteral("95"));
            typeInto(n->OtherCoeffBox[1], QStringLiteral("1"));
            n->cmd_OK();
        });
        w.cmdErrorSource[5]->click();
        whenModalOpens<SensorErrorWorksheet>([](SensorErrorWorksheet* e) {
            typeInto(e->FixedBox, QStringLiteral("0.03"));
            typeInto(e->ConfidenceLevelBox, QStringLiteral("95"));
            e->cmd_OK();
        });
        w.cmdErrorSource[6]->click();
        // Lets queued events run, so that callers read the marks and panels after the last
        // sub-worksheet's results have settled.
        QApplication::processEvents();
    }
};

// Runs a table of cases, each on a fresh analysis with its own worksheet: prepare the slot, open,
// make the entries, then compare the seven marks. A failure names its case.
TEST_F(DataAcquisitionCommandsTest, StepMarksFollowWhatTheWorksheetShows) {
    const struct Case {
        const char* name;
        // Runs after the reset and before the worksheet is built, for values that must already be
        // stored when it opens. An empty function means nothing to prepare.
        std::function<void()> before;  // the slot as the worksheet opens
        std::function<void(DataAcquisitionWorksheet&)> entries;
        const char* marks;  // steps 0 to 6: D done, P partly, - not done
    } cases[] = {
        {"a new analysis", {}, {}, "-------"},
        {"a rate alone with coefficient 1",
         {},
         [](DataAcquisitionWorksheet& w) { typeInto(w.SamplingErrorBox[1], "1000"); },
         "P------"},
        {"a rate with coefficient 0",
         {},
         [](DataAcquisitionWorksheet& w) {
             // The coefficient is set to 0 before the rate is typed. The same rate with
             // coefficient 1 gives "P------", so here it is the zero that keeps step 0 unmarked.
             typeInto(w.CoefficientBox[1], "0");
             typeInto(w.SamplingErrorBox[1], "1000");
         },
         "-------"},
        {"a defined signal",
         {},
         [this](DataAcquisitionWorksheet& w) {
             whenModalOpens<SignalCharacteristics>(
                 [this, this](SignalCharacteristics* s) { defineSignal(s, "1000"); });
             w.cmdErrorSource[1]->click();
         },
         "D------"},
        {"full scale and bits",
         {},
         [](DataAcquisitionWorksheet& w) {
             typeInto(w.SamplingErrorBox[7], "10");
             typeInto(w.SamplingErrorBox[2], "12");
         },
         "-DD----"},
        {"bits with coefficient 0 in row 2",
         {},
         [](DataAcquisitionWorksheet& w) {
             typeInto(w.CoefficientBox[2], "0");
             typeInto(w.SamplingErrorBox[2], "12");
         },
         "-------"},
        {"a response time without its uncertainty, coefficient 4 at 0",
         [this] { analysis.sampling[12].ImpulseResponseTime = 2.0; },
         [](DataAcquisitionWorksheet& w) { typeInto(w.CoefficientBox[4], "0"); }, "----P--"},
        {"the sensing limits",
         {},
         [](DataAcquisitionWorksheet& w) {
             whenModalOpens<SensorErrorWorksheet>([](SensorErrorWorksheet* e) {
                 typeInto(e->FixedBox, "0.03");
                 typeInto(e->ConfidenceLevelBox, "95");
                 e->cmd_OK();
             });
             w.cmdErrorSource[6]->click();
         },
         "------D"},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's analysis, so without a reset the entries of one would show
        // in the marks of the next. The module is chosen again after the reset, as in SetUp.
        ResetAnalysis(analysis, session, settings);
        session.CurrentModule = 12;
        if (c.before)
            c.before();
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                                   servicesOver(own_.groups()));
        w.show();
        if (c.entries)
            c.entries(w);
        EXPECT_EQ(marks(w), c.marks) << c.name;
        // The step shows the picture its mark names.
        EXPECT_EQ(w.pnl_Step[0]->mark()->pixmap().cacheKey(),
                  w.findChild<QLabel*>(w.stepPicture(0))->pixmap().cacheKey())
            << c.name;
        w.cmd_Cancel();
    }
}

TEST_F(DataAcquisitionCommandsTest, EveryRowFilledMarksEveryStepDone) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    fillEveryRow(w);
    EXPECT_EQ(marks(w), "DDDDDDD");
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, LabelsAndStepsLeadToTheirFieldsOrWorksheets) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    // Keyboard focus needs an active window, so a failure here stops the test before the focus
    // checks can mislead.
    ASSERT_TRUE(activate(&w));
    // The first focus, on the field out of sight, goes on to the input value.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.NominalValueBox);
    // Once it has passed the focus on, the hidden field refuses it, so Tab cannot land on a
    // control the user does not see.
    EXPECT_EQ(w.findChild<QLineEdit*>("txt_GotFocus")->focusPolicy(), Qt::NoFocus);
    int signalOpened = 0, impulseOpened = 0;
    // Installed before row 2's label is clicked, so the count staying at 0 there shows that this
    // label opens no signal worksheet. Row 1's click then raises it to 1.
    whenModalOpens<SignalCharacteristics>([&](SignalCharacteristics* s) {
        ++signalOpened;
        s->cmd_Cancel();
    });
    // Row 2's label moves the focus to the bit count and opens nothing.
    userClick(w.LblErrorSource[2], QPoint(40, 5));
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.SamplingErrorBox[2]);
    EXPECT_EQ(signalOpened, 0);
    EXPECT_EQ(w.LblErrorSource[2]->property("caption").toString(), "Significant &Bits  ");
    // Row 1's label, on its caption, opens the input signal worksheet.
    userClick(w.LblErrorSource[1]->findChild<QLabel*>("LblErrorSourceCaption(1)"), QPoint(5, 5));
    EXPECT_EQ(signalOpened, 1);
    // The steps: step 1 leads to the full scale, step 4's label opens the
    // impulse response worksheet.
    userClick(w.pnl_Step[1], QPoint(20, 5));
    EXPECT_EQ(w.focusWidget(), w.SamplingErrorBox[7]);
    whenModalOpens<ImpulseErrorWorksheet>([&](ImpulseErrorWorksheet* i) {
        ++impulseOpened;
        i->cmd_Cancel();
    });
    userClick(w.pnl_StepLabel[4], QPoint(20, 5));
    EXPECT_EQ(impulseOpened, 1);
    EXPECT_EQ(w.pnl_Step[0]->caption(), "Define the Signal\r\nto be Sampled");
    w.cmd_Cancel();
}

// F1 in a row opens the page of its label's info button; elsewhere, the
// worksheet's page.
TEST_F(DataAcquisitionCommandsTest, F1OpensThePageOfTheRowItIsPressedIn) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    // Pairs a control with the page F1 must open from it. Controls of one row share a page, as the
    // source button, units list and coefficient of row 1 all give 609; the description belongs to
    // no row and gives the worksheet's own page, 146.
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"cmdErrorSource(1)", 609}, {"RateUnitsBox", 609},
                 {"CoefficientBox(1)", 609}, {"SamplingErrorBox(2)", 612},
                 {"SamplingErrorBox(3)", 613}, {"ApertureUnitsBox", 613},
                 {"cmdErrorSource(4)", 614}, {"CoefficientBox(5)", 616},
                 {"SamplingErrorBox(6)", 619}, {"SamplingErrorBox(7)", 610},
                 {"FullScaleUnitsBox", 610}, {"txt_Description", 146}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(c.focus));
        // The controls are found by object name, so a renamed one stops the test here instead of
        // being used as a null pointer.
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, HelpButtonsOpenTheirTopicsAndTheLoneOneNone) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    // No help pages here: each topic says which page it missed.
    const struct {
        // The pages match those F1 opens from the same rows in the test above, so a changed topic
        // has to be changed in both tables.
        int button, topic;
    } buttons[] = {{1, 609}, {2, 612}, {3, 613}, {4, 614}, {5, 616}, {6, 619}, {7, 610}};
    for (const auto& b : buttons) {
        // Cleared before each click so that exactly one message can be asked for; otherwise the
        // count would grow with every button.
        ui_->prompts.clear();
        w.infoBtn[std::size_t(b.button)]->click();
        ASSERT_EQ(messages().size(), 1u) << b.button;
        EXPECT_TRUE(messages()[0].contains(QStringLiteral("%1.html").arg(b.topic))) << b.button;
    }
    ui_->prompts.clear();
    // Button 0 belongs to no row and has no topic, so its click must pass without even the missing
    // page message.
    w.infoBtn[0]->click();
    EXPECT_TRUE(messages().empty());
    // The Help menu: 146, 189 and 707; the guide topic is the guide's seam.
    const struct { int item, topic; } items[] = {{0, 146}, {1, 189}, {2, 707}};
    for (const auto& i : items) {
        ui_->prompts.clear();
        w.mnu_HelpTopic[std::size_t(i.item)]->trigger();
        ASSERT_EQ(messages().size(), 1u) << i.item;
        EXPECT_TRUE(messages()[0].contains(QStringLiteral("%1.html").arg(i.topic))) << i.item;
    }
    ui_->prompts.clear();
    // The toolbar's help leads to the worksheet's own page, the same one as item 0 of the Help
    // menu.
    w.tb_ButtonClick("help");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].contains("146.html"));
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, PointerOverLabelsAndCommandsHighlightsThem) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    // The lit colour is the normal one with 25 added to each channel: 0x69 + 0x19 = 0x82, 0x91 +
    // 0x19 = 0xAA and 0xBE + 0x19 = 0xD7.
    const QColor normal(0x69, 0x91, 0xBE), lit(0x82, 0xAA, 0xD7);
    QFrame* row4 = w.LblErrorSource[4];
    EXPECT_EQ(back(row4), normal);
    // Entering the label lights its help button too, so that the row reads as one piece, though
    // the pointer is over only one of the two.
    enter(row4);
    EXPECT_EQ(back(row4), lit);
    EXPECT_EQ(back(w.infoBtn[4]), lit);
    EXPECT_EQ(row4->cursor().shape(), Qt::PointingHandCursor);
    leave(row4);
    EXPECT_EQ(back(row4), normal);
    // Rows that lead to a field take no highlight.
    enter(w.LblErrorSource[2]);
    EXPECT_EQ(back(w.LblErrorSource[2]), normal);
    EXPECT_NE(w.LblErrorSource[2]->cursor().shape(), Qt::PointingHandCursor);
    // A help button first clears every other label.
    enter(w.LblErrorSource[1]);
    // Label 1 is still lit here and has had no Leave event, so its return to normal can come only
    // from entering the help button of row 5.
    enter(w.infoBtn[5]);
    EXPECT_EQ(back(w.LblErrorSource[1]), normal);
    EXPECT_EQ(back(w.LblErrorSource[5]), lit);
    leave(w.infoBtn[5]);
    EXPECT_EQ(back(w.infoBtn[5]), normal);
    // Steps light up; the panel's background puts them back. Only the steps
    // that open a sub-worksheet show the hand.
    EXPECT_EQ(w.pnl_Step[0]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.pnl_StepLabel[4]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(w.pnl_Step[3]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(w.pnl_StepLabel[3]->cursor().shape(), Qt::PointingHandCursor);
    // Step 3 leads to a field and shows no hand, yet it lights up like the rest: the highlight and
    // the cursor follow different rules, and for the row labels above they go together.
    enter(w.pnl_Step[3]);
    EXPECT_EQ(back(w.pnl_Step[3]), QColor(240, 240, 240));
    enter(w.cmd_Print);
    EXPECT_TRUE(w.cmd_Print->isHighlighted());
    EXPECT_EQ(back(w.shp_Print), QColor(0xF5, 0xF0, 0xD2));
    // A plain move with no button down. Neither the step nor the Print command has been sent a
    // Leave, so this one event on the panel must reset both.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.pnl_Procedure, &move);
    EXPECT_EQ(back(w.pnl_Step[3]), QColor(Qt::white));
    EXPECT_FALSE(w.cmd_Print->isHighlighted());
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, MenusAndToolbarInTheirOrder) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    QStringList keys;
    // Writes each action as its toolbar key and tooltip, with a bar for a separator. mid(3) drops
    // a three-character prefix from the object name; the rest, such as "cutBlue", is the key
    // tb_ButtonClick takes.
    for (QAction* a : w.tb->actions())
        keys << (a->isSeparator() ? QStringLiteral("|")
                                  : a->objectName().mid(3) + ":" + a->toolTip());
    EXPECT_EQ(
        keys.join(' '),
        "OK:OK cancel:Cancel | print:Print Report preview:Preview Report | undo:Undo cutBlue:Cut "
        "copyBlue:Copy pasteBlue:Paste deleteRed:Delete | run:Run External Application "
        "spreadsheet:Run Spreadsheet calculator:Run Calculator | help:Help");
    QStringList top;
    for (QAction* a : w.menuBar->actions())
        top << a->text();
    EXPECT_EQ(top.join('|'), "&OK|&Cancel|&Print|&Edit|Pareto &Diagram|&Notes|&Run|&Help");
    EXPECT_EQ(w.mnu_Edit_Action[0]->text(), "Cu&t\tCtrl+X");
    EXPECT_EQ(w.mnu_Edit_Action[3]->text(), "&Delete\tDel");
    // A key spelled otherwise does nothing.
    ui_->prompts.clear();
    // The keys are matched by case: "help" opens page 146 in the help test, while "Help" here must
    // bring up no message.
    w.tb_ButtonClick("Help");
    w.tb_ButtonClick("ok");
    EXPECT_TRUE(messages().empty());
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, CutButtonCutsAsTheEditMenuDoesAndTheRowFollows) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    // Cut and Paste act on the field that has the focus, which needs an active window.
    ASSERT_TRUE(activate(&w));
    typeInto(w.SamplingErrorBox[7], "10");
    typeInto(w.SamplingErrorBox[2], "12");
    ASSERT_EQ(marks(w), "-DD----");
    // The Edit menu, opened on a field: every action; on a units list no Delete.
    w.SamplingErrorBox[7]->setFocus();
    w.SamplingErrorBox[7]->selectAll();
    // Called as opening the menu would call it, so that the actions' enabled state is worked out
    // for the field that has the focus now.
    w.mnu_Edit_Click();
    EXPECT_TRUE(w.mnu_Edit_Action[0]->isEnabled());
    EXPECT_TRUE(w.mnu_Edit_Action[3]->isEnabled());
    w.tb_ButtonClick("cutBlue");
    EXPECT_EQ(w.SamplingErrorBox[7]->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "10");
    // Leaving the field stores the cut value as typing would.
    w.SamplingErrorBox[1]->setFocus();
    // The focus change is followed by an event pass, so the stored value is read after the
    // worksheet has dealt with the field being left.
    QApplication::processEvents();
    // An emptied full scale is stored as 0. Step 1 loses its mark while step 2 keeps its own,
    // since the bits are still there, but row 2's uncertainty goes blank because it needs both
    // values.
    EXPECT_EQ(analysis.sampling[12].SamplingFullScale, 0.0);
    EXPECT_EQ(marks(w), "--D----");
    EXPECT_EQ(w.SamplingSigmaPanel[2]->text(), "");
    // The menu's Cut on the bit count does the same.
    w.SamplingErrorBox[2]->setFocus();
    w.SamplingErrorBox[2]->selectAll();
    w.mnu_Edit_Action[0]->trigger();
    EXPECT_EQ(w.SamplingErrorBox[2]->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    // Paste brings it back into the full scale.
    w.SamplingErrorBox[7]->setFocus();
    // The field is empty after the first cut, so nothing has to be selected, and the clipboard now
    // holds the 12 cut from the bit count, not the earlier 10.
    w.tb_ButtonClick("pasteBlue");
    EXPECT_EQ(w.SamplingErrorBox[7]->text(), "12");
    w.SamplingErrorBox[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(analysis.sampling[12].SamplingFullScale, 12.0);
    // Text pasted into a number field is refused as typed text is, and the
    // stored value stays.
    QApplication::clipboard()->setText(QStringLiteral("ten volts"));
    w.SamplingErrorBox[7]->setFocus();
    w.SamplingErrorBox[7]->selectAll();
    ui_->prompts.clear();
    w.tb_ButtonClick("pasteBlue");
    // Pasting itself refuses nothing: the text stands until the field is left. Only then does the
    // one message come and the stored 12 return to the box.
    EXPECT_EQ(w.SamplingErrorBox[7]->text(), "ten volts");
    w.SamplingErrorBox[1]->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(w.SamplingErrorBox[7]->text(), "12");
    EXPECT_EQ(analysis.sampling[12].SamplingFullScale, 12.0);
    w.ApertureUnitsBox->setFocus();
    w.mnu_Edit_Click();
    EXPECT_FALSE(w.mnu_Edit_Action[3]->isEnabled());
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, PrintTakesTheDialogsCopiesAndACancelPrintsNothing) {
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    typeInto(w.SamplingErrorBox[7], "10");
    typeInto(w.SamplingErrorBox[2], "12");
    // A kind that belongs to another report, so that it can be seen to survive both a cancelled
    // and a completed print.
    session.ReportKind = QStringLiteral("Stress");
    int asked = 0;
    // Returning no printer stands for the print dialog being cancelled; the count shows that the
    // dialog was asked for once.
    setReportPrinterHandler([&]() -> std::unique_ptr<ReportPrinter> {
        ++asked;
        return nullptr;
    });
    w.tb_ButtonClick("print");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(session.ReportKind, "Stress");
    EXPECT_TRUE(messages().empty());

    // Three copies: three documents, the report table filled before the
    // first only (a change to it after the first copy shows in the others).
    QStringList docs;
    setReportPrinterHandler([&]() -> std::unique_ptr<ReportPrinter> {
        return std::make_unique<RecordingPrinter>(
            3, docs, [this] { session.ReportTable[2][1] = QStringLiteral("Full scale as left"); });
    });
    w.cmd_Print->click();
    ASSERT_EQ(docs.size(), 3);
    EXPECT_TRUE(docs[0].contains("Analysis Results"));
    // The uncertainty fits a 12-bit step over 10 V: 10 / 4096 = 0.00244, divided by the square
    // root of 12 gives 0.000705, printed as 0.00070.
    EXPECT_TRUE(docs[0].contains("Significant Bits\t12\t\t0.00070\t1.0"));
    EXPECT_FALSE(docs[0].contains("Full scale as left"));
    EXPECT_TRUE(docs[1].contains("Full scale as left"));
    EXPECT_TRUE(docs[2].contains("Full scale as left"));
    EXPECT_TRUE(docs[0].contains(w.SamplingErrorTotalPanel->text()));
    EXPECT_EQ(session.ReportKind, "Stress");
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, PreviewLeavesTheReportChoicesAsTheyWere) {
    analysis.system.SystemModuleTable.ModuleName[12] = QStringLiteral("Data acquisition card");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    fillEveryRow(w);
    // Each case is a section choice and a detail value to set beforehand. The handler reads both
    // while the preview is up, and they are read again afterwards, so a change put back on return
    // would still be caught.
    const struct {
        bool section;
        qint16 detail;
    } before[] = {{false, 0}, {true, -1}, {true, 0}};
    for (const auto& b : before) {
        session.ReportSectionSelected[7] = b.section;
        session.WorksheetOpenForReport[7] = b.detail;
        bool sectionDuring = false;
        qint16 detailDuring = 0;
        ReportDocument shown;
        setPreviewHandler([&](const ReportDocument& d) {
            sectionDuring = session.ReportSectionSelected[7];
            detailDuring = session.WorksheetOpenForReport[7];
            shown = d;
        });
        w.tb_ButtonClick("preview");
        // The report kind, unlike the two choices, is left at the sampling report after a preview.
        // Printing restores the kind it found.
        EXPECT_EQ(session.ReportKind, "Sampling");
        // The preview works on a copy of the session with the section chosen.
        EXPECT_EQ(sectionDuring, b.section);
        EXPECT_EQ(detailDuring, b.detail);
        EXPECT_EQ(session.ReportSectionSelected[7], b.section);
        EXPECT_EQ(session.WorksheetOpenForReport[7], b.detail);
        // Shows that the handler ran. In the first case the expected choices equal the starting
        // values of the two variables, so those checks alone would pass without a preview.
        ASSERT_FALSE(shown.isEmpty());
        const QString text = shown.plainText();
        for (int row = 1; row <= 6; ++row)
            EXPECT_TRUE(text.contains(w.SamplingSigmaPanel[std::size_t(row)]->text())) << row;
        EXPECT_TRUE(text.contains("Data acquisition card"));
        // b refers to the array element itself, so comparing addresses picks out the first case.
        // The PDF is rendered once, and the other cases check the text only.
        if (&b == &before[0]) {
            const RenderedPdf pdf = renderAndReadPdf(shown, scratch("sampling_report.pdf"),
                                                     QStringLiteral("sampling_report"));
            EXPECT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            EXPECT_EQ(pdf.pages, 1);
            EXPECT_TRUE(pdf.text.contains("Digital Sampling Uncertainty"));
            EXPECT_TRUE(pdf.text.contains("Data acquisition card"));
        }
    }
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, NotesCaptionAndIncludeNotes) {
    // The choice to include notes is already on, with -1 for on and 0 for off, but the slot has no
    // notes, so the item must still open disabled and unchecked.
    session.ReportNotesSelected[7] = -1;
    {
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                                   servicesOver(own_.groups()));
        EXPECT_EQ(w.mnu_Notes->text(), "&Notes");
        EXPECT_FALSE(w.mnu_Print_Option[2]->isEnabled());
        EXPECT_FALSE(w.mnu_Print_Option[2]->isChecked());
        // The editor closed empty changes nothing.
        QString key;
        setNotesEditor([&](QWidget*, const QString& contextKey) { key = contextKey; });
        w.mnu_Notes->trigger();
        EXPECT_EQ(key, "SamplingErrorWorksheet");
        EXPECT_EQ(w.mnu_Notes->text(), "&Notes");
        EXPECT_FALSE(w.mnu_Print_Option[2]->isEnabled());
        // Notes written: the caption says so and Include Notes is offered.
        setNotesEditor([this](QWidget*, const QString&) {
            analysis.notes.SamplingNotes[12] = QStringLiteral("Converter notes");
        });
        w.cmd_Notes->click();
        EXPECT_EQ(w.mnu_Notes->text(), "* &Notes *");
        EXPECT_TRUE(w.mnu_Print_Option[2]->isEnabled());
        // The item toggles its mark, and the choice follows the mark.
        EXPECT_FALSE(w.mnu_Print_Option[2]->isChecked());
        // Writing the notes enabled the item but left it unchecked, although the stored choice was
        // already -1. So the first trigger checks it and stores -1 again, the second stores 0 and
        // the third -1.
        w.mnu_Print_Option[2]->trigger();
        EXPECT_EQ(session.ReportNotesSelected[7], -1);
        w.mnu_Print_Option[2]->trigger();
        EXPECT_EQ(session.ReportNotesSelected[7], 0);
        w.mnu_Print_Option[2]->trigger();
        EXPECT_EQ(session.ReportNotesSelected[7], -1);
        // Closing with OK keeps the choice for the second worksheet, which reads its caption and
        // check mark from the stored notes and choice when it is built.
        w.cmd_OK();
    }
    // Opened with notes and the choice set, the item shows its check mark.
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    EXPECT_EQ(w.mnu_Notes->text(), "* &Notes *");
    EXPECT_TRUE(w.mnu_Print_Option[2]->isChecked());
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, ParetoChartReadsTheWorksheetAndGivesTheScreenBack) {
    // Set as the screen the worksheet was opened from, so that the chart's change of the current
    // screen, and its return, can be told apart.
    session.CurrentScreen = Screen::MainScreen;
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    fillEveryRow(w);
    // A coefficient typed just before counts.
    ASSERT_TRUE(activate(&w));
    w.CoefficientBox[3]->setFocus();
    // The last argument keeps the typing from leaving the field, which the focus check confirms.
    // The chart must therefore take in a coefficient whose field has not been left yet.
    typeInto(w.CoefficientBox[3], "2", false);
    ASSERT_EQ(w.focusWidget(), w.CoefficientBox[3]);
    QString during;
    int components = 0;
    std::vector<double> sigma;
    // The values are copied out while the chart is open, because the pointer belongs to the modal
    // and is not to be used once the menu trigger has returned.
    whenModalOpens<ParetoPlot>([&](ParetoPlot* p) {
        during = session.CurrentScreen;
        components = p->analysis().componentCount;
        sigma = p->analysis().componentSigma;
        p->mnu_Click(0);
    });
    w.mnu_Pareto->trigger();
    EXPECT_EQ(during, Screen::DataAcquisitionWorksheet);
    EXPECT_EQ(components, 6);
    // Each component is the coefficient times the row's uncertainty, as shown
    // to four decimals.
    ASSERT_GE(sigma.size(), 7u);
    for (int i = 1; i <= 6; ++i) {
        const double shown = w.CoefficientBox[std::size_t(i)]->text().toDouble() *
                             w.SamplingSigmaPanel[std::size_t(i)]->text().toDouble();
        // A value shown to four decimals is off by up to 0.00005. Row 3's coefficient of 2 doubles
        // that to 0.0001, so the tolerance lies just above the worst rounding.
        EXPECT_NEAR(sigma[std::size_t(i)], shown, 1.1e-4) << i;
    }
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
    w.cmd_Cancel();
}

TEST_F(DataAcquisitionCommandsTest, CloseForTheGuideAsksOnlyAfterAChange) {
    registerMainScreenVelmoran({});
    // Declared before both worksheets, so it outlives them: the receiver they are given captures
    // it by reference.
    Velmoran main(*mainScreenByNumber(3), groups_, servicesOver(groups_));
    session.CurrentScreen = Screen::MainScreen;
    // As the main screen opens the worksheet: its grid paints again after the guide.
    const auto paintAgain = [&main] { main.table().setPainting(true); };
    {
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                                   servicesOver(own_.groups()));
        w.setGuideCloseReceiver(paintAgain);
        w.show();
        // Painting is switched off first, so the grid updating again afterwards shows that the
        // close called the receiver.
        main.table().setPainting(false);
        EXPECT_TRUE(w.closeForGuide());
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_TRUE(main.table().grid()->updatesEnabled());
    }
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.setGuideCloseReceiver(paintAgain);
    w.show();
    typeInto(w.SamplingErrorBox[7], "10");
    // Cancel to the question keeps the worksheet, and the grid paints again.
    main.table().setPainting(false);
    // The question is asked and answered inside closeForGuide, so the answer has to be queued
    // before the call.
    ui_->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(w.closeForGuide());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Do you want to retain digital sampling changes?");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(main.table().grid()->updatesEnabled());
    // No: closed through Cancel, the full scale put back.
    ui_->answers.push_back(MsgAnswer::No);
    // True means the worksheet closed. The typed 10 is gone and the slot holds 0 again, the value
    // it had when the worksheet opened.
    EXPECT_TRUE(w.closeForGuide());
    EXPECT_EQ(analysis.sampling[12].SamplingFullScale, 0.0);
}

TEST_F(DataAcquisitionCommandsTest, Picture) {
    analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    analysis.system.SystemModuleTable.ModuleName[12] = QStringLiteral("Data acquisition card");
    DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(own_.groups()),
                               servicesOver(own_.groups()));
    w.show();
    fillEveryRow(w);
    // Rows 4 and 5 are left out of the first check, as fillEveryRow types nothing into their
    // boxes. Row 7, the full scale, is left out of the second, since the uncertainty panels are
    // read for rows 1 to 6.
    for (int row = 1; row <= 7; ++row) {
        if (row != 4 && row != 5) {
            EXPECT_FALSE(w.SamplingErrorBox[std::size_t(row)]->text().isEmpty()) << row;
        }
        if (row <= 6) {
            EXPECT_FALSE(w.SamplingSigmaPanel[std::size_t(row)]->text().isEmpty()) << row;
        }
    }
    // The pointer over row 4's label and over the Print command.
    enter(w.LblErrorSource[4]);
    enter(w.cmd_Print);
    enter(w.pnl_Step[2]);
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    saveScreenshot(shot, QStringLiteral("digital_sampling_worksheet_filled.png"));
    // The procedure panel ends with the total row.
    const auto bottom = [&w](const char* name) {
        QWidget* c = w.findChild<QWidget*>(name);
        return c->mapTo(&w, QPoint(0, c->height())).y();
    };
    EXPECT_EQ(bottom("pnl_Procedure"), bottom("pnl_UncertaintyLabel"));
    w.cmd_Cancel();
}

}  // namespace
