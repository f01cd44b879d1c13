// Cancel takes back everything: over a rich analysis each row worksheet is
// opened from its main-table row, given the edits a user makes (entries,
// choices, a calculator's answer, a units field), cancelled and answered No;
// the analysis then writes the very bytes it wrote before the worksheet
// opened, the main table included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "app/NothingChangedWalk.h"
#include "document/AnalysisReader.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Fixtures.h"
#include "support/StartedProgram.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/MainScreenPage.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One edit: a box typed (focus, keys over the selected text, leave), a button
// clicked (text empty), a list's next entry chosen, or a grid cell typed ("grid:row:col").
struct Edit {
    // The name is tried in a fixed order: a "grid:" prefix, then the object name of a line edit,
    // of a combo box and of a button, and last the caption of a button or menu command with its
    // "&" taken out.
    const char* control;
    const char* text;
};

// A modal worksheet holds its row button's click until it closes, so the edits must be arranged
// beforehand; the others return from the click with the window open.
struct Case {
    const char* name;
    const char* rowButton;
    bool modal;
    std::vector<Edit> edits;
    // The Type B degrees-of-freedom calculator's answer, when the edits open it.
    bool calculator = false;
};

class CancelKeepsTheFileTest : public StartedProgramTest {
protected:
    void TearDown() override {
        // The runner set by the test captures this fixture, so it is taken out before the fixture
        // goes.
        setSampleSizeCalculator({});
        StartedProgramTest::TearDown();
    }
    // The edits in window; what could not be found is said.
    static QStringList edit(QWidget* window, const std::vector<Edit>& edits) {
        QStringList missing;
        for (const Edit& e : edits) {
            const QString control = QString::fromLatin1(e.control);
            if (control.startsWith(QLatin1String("grid:"))) {
                const QStringList p = control.split(QLatin1Char(':'));
                auto* grid = window->findChild<SpreadGrid*>(p[1]);
                if (!grid) {
                    missing << control;
                    continue;
                }
                // The edit counts rows and columns from 1, as setCellText and cellEdited do, while
                // Qt's setCurrentCell counts from 0: "grid:SS:1:3" makes cell (0, 2) current and
                // writes cell (1, 3).
                const int r = p[2].toInt(), c = p[3].toInt();
                grid->setCurrentCell(r - 1, c - 1);
                grid->setCellText(r, c, QString::fromLatin1(e.text));
                emit grid->cellEdited(r, c);
            } else if (auto* box = window->findChild<QLineEdit*>(control)) {
                enterField(box);
                box->selectAll();
                typeKeys(box, QString::fromLatin1(e.text));
                leaveField(box);
            } else if (auto* list = window->findChild<QComboBox*>(control)) {
                // The choice wraps round: with three entries, index 2 goes to 0. An empty list has
                // index -1 and count 0; the max keeps the remainder from dividing by zero.
                const int j = (list->currentIndex() + 1) % std::max(list->count(), 1);
                list->setCurrentIndex(j);
                // Qt sends activated for a user's choice but not for setCurrentIndex, so handlers
                // tied to it would miss the change without this.
                emit list->activated(j);
            } else if (auto* button = window->findChild<QAbstractButton*>(control)) {
                button->click();
            } else if (QObject* command = walk::commandNamed(
                           window, [&](const QString&, const QString& text) {
                               return QString(text).remove(QLatin1Char('&')) == control;
                           })) {
                walk::runCommand(command);
            } else {
                // Collected rather than asserted here, so that one failure in the test names each
                // control that was not found.
                missing << control;
            }
            QCoreApplication::processEvents();
        }
        return missing;
    }
    static void close(QWidget* window, ScriptedUiServices& ui, bool ok) {
        QObject* command = walk::commandNamed(window, ok ? walk::namesOk : walk::namesCancel);
        ASSERT_NE(command, nullptr);
        // Answers for up to three prompts are queued before the command runs, since a prompt takes
        // its answer while the command is still at work. What is left over is cleared below, or it
        // would answer a prompt of the next window.
        ui.answers.assign(3, ok ? MsgAnswer::Yes : MsgAnswer::No);
        walk::runCommand(command);
        QCoreApplication::processEvents();
        ui.answers.clear();
    }
};

// Each case runs twice over the same steps: open the worksheet from its row, make the edits, close
// it, and compare the analysis's bytes with those taken before the click.
TEST_F(CancelKeepsTheFileTest, EveryRowWorksheetCancelledWritesTheBytesOfBefore) {
    const Case cases[] = {
        {"measuring bias", "SS_Button(2)", false,
         {{"txt_PctInTol", "90"}, {"PctConfidenceBox", "90"}, {"opt_SpecCombo(1)", ""}}},
        {"operator", "SS_Button(7)", false,
         {{"FixedBox(0)", "0.0005"},
          {"PctResolutionBox(0)", "10"},
          {"opt_SUResolution(1)", ""},
          {"CmdSampleSize(0)", ""}},
         true},
        {"digital sampling", "SS_Button(8)", true,
         {{"SamplingErrorBox(7)", "20"}, {"FullScaleUnitsBox", ""}, {"RateUnitsBox", ""}}},
        {"computation", "SS_Button(9)", true,
         {{"grid:SS:1:3", "1000"}, {"grid:SS:1:4", "6"}, {"grid:SS:1:5", "2"}}},
        {"environment", "SS_Button(10)", true,
         {{"AncillaryOffsetBox(0)", "0.5"}, {"Deg Freedom", ""}}, true},
        {"stress", "SS_Button(11)", true,
         {{"grid:SS:1:1", "Drop"}, {"grid:SS:1:2", "0.02"}, {"grid:SS:1:3", "95"}}},
        {"resolution", "SS_Button(5)", true, {{"txt_Resolution", "0.01"}}},
    };
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    // OK first, to show that the edits reach the file; then Cancel.
    for (const Case& c : cases) for (const bool ok : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Cancel"));
        // The file is read again for each pass, so that the edits kept by the OK pass are not the
        // starting point of the Cancel pass.
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        form->selectTab(2);
        QCoreApplication::processEvents();
        QWidget* page = form->host->currentPage();
        ASSERT_NE(page, nullptr);
        auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(c.rowButton));
        ASSERT_NE(button, nullptr);
        // The runner stands in for the calculator's window: it leaves its answer in the session
        // and returns true. A case without the calculator sets an empty runner, so that the answer
        // of an earlier case does not stay in place.
        setSampleSizeCalculator(c.calculator ? SampleSizeCalculatorRunner([this] {
            session.DofCalcDeltaLimits = 10;
            session.DofCalcDeltaConfidence = 10;
            session.DofCalcMethod = 1;
            session.DofCalcEquivalentSampleSize = 13;
            session.DofCalcConfidence = 90;
            return true;
        })
                                             : SampleSizeCalculatorRunner());
        // Taken after the tab is selected and before the row button is clicked, so that what
        // showing the page may do to the analysis is not counted against the worksheet.
        const QByteArray before = walk::analysisBytes(analysis, session);
        QStringList missing;
        // Set inside the callback. If a modal worksheet never opened, missing would stay empty and
        // the bytes equal, and the Cancel pass would succeed without having tested anything.
        bool reached = false;
        const auto work = [&](QWidget* w) {
            reached = true;
            missing = edit(w, c.edits);
            close(w, *ui_, ok);
        };
        if (c.modal) {
            // This has to come before the click, which does not return until the worksheet has
            // been edited and closed.
            whenModalOpens<QWidget>(work);
            button->click();
        } else {
            button->click();
            QCoreApplication::processEvents();
            QWidget* w = QApplication::activeWindow();
            ASSERT_NE(w, nullptr);
            // Had no worksheet opened, the main form could still be the active window and would be
            // given the edits.
            ASSERT_NE(w, form);
            work(w);
        }
        // processEvents leaves deferred deletions alone, so they are sent explicitly; a worksheet
        // closed by deleteLater is then gone before the next pass looks for its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(reached);
        EXPECT_EQ(missing, QStringList());
        // For OK any difference will do. For Cancel differingLines gives an empty text when
        // nothing differs, and otherwise up to four changed lines for the failure message.
        if (ok)
            EXPECT_NE(walk::analysisBytes(analysis, session), before) << "the edits did nothing";
        else
            EXPECT_EQ(walk::differingLines(before, walk::analysisBytes(analysis, session)), "");
    }
}

}  // namespace
