// The options dialog in its report mode for the environmental factors
// worksheet: what the panel offers over a fixture analysis, what OK and Cancel
// leave in the report settings, and its printing and preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/Startup.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "tools/OptionsDialogReport.h"

namespace {

// Index of the environmental factors entry in the session's report arrays: the section, notes and
// Pareto flags, and the row of ReportItemSelection. The tests and now() both go through it, so
// they look at the same entry.
constexpr int kSection = 11;

// Starts each test from one analysis in which notes, chart and title can all be offered. A test
// changes what it needs, builds the panel with open(), drives its widgets or menu actions, and
// then reads the session and analysis directly or through now(). Most stored flags are qint16
// values with -1 for yes and 0 for no; only the section flag is a bool.
class EnvironmentReportOptionsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        // Both separators must be in place before useNumberSeparatorsOf() is given the settings
        // two lines below.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        session.CallerScreen = Screen::AncillaryErrorWorksheet;
        // ShowOptionsDialog() takes no screen or tab argument, so the caller screen and this tab
        // index have to be set beforehand.
        session.OptionsTabIndex = 20;
        // Two environment parameters in use and an analysis with a total.
        analysis.records.SUParameter.ParameterName = QStringLiteral("Length");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("um");
        // Parameters are counted from 1. The first gets limit 0.5, coefficient 0.1 and standard
        // uncertainty 0.01; the second gets 1.0, 0.2 and 0.02. The non-zero coefficients are what
        // lets Print and Preview go ahead.
        for (int i = 1; i <= 2; ++i) {
            analysis.environment.EnvParamName[i] =
                i == 1 ? QStringLiteral("Temperature") : QStringLiteral("Humidity");
            analysis.environment.EnvParamLimit[i] = 0.5 * i;
            analysis.environment.EnvParamConfidence[i] = 95;
            analysis.environment.EnvParamDegFreedom[i] = 5000;
            analysis.environment.EnvParamCoefficient[i] = 0.1 * i;
            analysis.environment.EnvParamStdUncertainty[i] = 0.01 * i;
        }
        // Equals 0.01² + 0.02², the squares of the two standard uncertainties above. Being above
        // zero, it makes OK set item 1 of the section's row.
        analysis.environment.EnvTotalVariance = 0.0005;
        // A value other than zero here makes the Pareto chart available; with 0.0 its check box
        // and display buttons are disabled.
        analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.03;
        // Holds readable text, so the notes check box is enabled. The preview test looks for the
        // sentence without its RTF codes.
        analysis.notes.EnvironmentNotes =
            QStringLiteral("{\\rtf1\\ansi\\f0 Air conditioned to 20 C.\\par}");
        analysis.report.ReportTitle = QStringLiteral("Gauge block 25 mm");
        analysis.report.ShowReportTitle = -1;
    }
    // The handlers are installed through free functions and capture locals of the test bodies by
    // reference. Left in place, they would refer to variables that no longer exist when a later
    // test prints or previews.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    // Builds the panel directly, without the modal call of ShowOptionsDialog(), so a test can go
    // on working with it. Stored settings must be set before this call if the widgets are to show
    // them. The caller owns the panel.
    std::unique_ptr<EnvironmentReportOptions> open() {
        return std::make_unique<EnvironmentReportOptions>(
            EnvironmentReportOptions::partsOf(groups_));
    }
    // Goes through the named menu action and so also checks that it is connected, which a direct
    // call of mnu_OK_Click() does not. The assertion leaves only this helper when the action is
    // missing; the test then carries on with a recorded failure.
    static void trigger(QWidget* w, const char* name) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // The report settings this panel touches, for comparison.
    struct Settings {
        bool section;
        // The three items are columns of the section's row: item 1 follows the total variance,
        // item 3 goes with the notes and item 5 with the Pareto chart.
        qint16 notes, pareto, item1, item3, item5, showTitle;
        QString title;
        int paretoDisplay;
        // Compares member by member, so a field added to the struct takes part at once. The
        // expected values in the tests are listed in declaration order and have to be extended
        // with it.
        bool operator==(const Settings&) const = default;
    };
    // Copies the values, so a snapshot stays as it was while the panel changes the session. The
    // list must keep the order of the members of Settings.
    Settings now() {
        const auto& row = session.ReportItemSelection[kSection];
        return {session.ReportSectionSelected[kSection],
                session.ReportNotesSelected[kSection],
                session.ReportParetoSelected[kSection],
                row[1],
                row[3],
                row[5],
                analysis.report.ShowReportTitle,
                analysis.report.ReportTitle,
                session.ParetoDisplay};
    }
};

// Text counts as readable only if something other than paragraph marks, tabs and line breaks is
// left once the RTF codes are gone. The fourth case is plain text without RTF.
TEST_F(EnvironmentReportOptionsTest, NotesThatHoldNothingToReadAreOffered) {
    struct Case {
        const char* notes;
        bool readable;
    };
    const Case cases[] = {
        {"", false},
        {"{\\rtf1\\ansi\\par\\par\\par}", false},
        {"{\\rtf1\\ansi\\tab\\par \\tab\\tab\\par}", false},
        {"\r\n\t\r\n", false},
        {"{\\rtf1\\ansi\\par Drift checked.\\par}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        analysis.notes.EnvironmentNotes = QString::fromLatin1(c.notes);
        // Both flags start as chosen. The unreadable cases therefore pass only if OK really clears
        // them; starting from 0 would prove nothing.
        session.ReportNotesSelected[kSection] = -1;
        session.ReportItemSelection[kSection][3] = -1;
        const auto w = open();
        EXPECT_EQ(w->chk_RptElement[0]->isEnabled(), c.readable);
        EXPECT_EQ(w->chk_RptElement[0]->isChecked(), c.readable);
        w->mnu_OK_Click();
        EXPECT_EQ(session.ReportNotesSelected[kSection], c.readable ? -1 : 0);
        EXPECT_EQ(session.ReportItemSelection[kSection][3], c.readable ? -1 : 0);
    }
}

// With notes the check box is cleared when there is nothing to show, but here it keeps the stored
// tick and is only disabled. OK must therefore look at whether the box is enabled as well as
// checked, or it would store -1 again.
TEST_F(EnvironmentReportOptionsTest, NoTotalUncertaintyMeansNoParetoChartButItsDisplayIsKept) {
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.0;
    session.ReportParetoSelected[kSection] = -1;
    session.ReportItemSelection[kSection][5] = -1;
    session.ParetoDisplay = 2;
    const auto w = open();
    EXPECT_FALSE(w->chk_RptElement[1]->isEnabled());
    EXPECT_TRUE(w->chk_RptElement[1]->isChecked());  // shown as stored, but not offered
    for (QRadioButton* o : w->opt_ParetoDisplay)
        EXPECT_FALSE(o->isEnabled());
    EXPECT_TRUE(w->opt_ParetoDisplay[2]->isChecked());
    trigger(w.get(), "mnu_OK");
    EXPECT_EQ(session.ReportParetoSelected[kSection], 0);
    EXPECT_EQ(session.ReportItemSelection[kSection][5], 0);
    // The chart type survives although its buttons were disabled, so it is there again once the
    // analysis has a total.
    EXPECT_EQ(session.ParetoDisplay, 2);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(EnvironmentReportOptionsTest, OkAppliesTheChoices) {
    // Neither notes nor chart: the section flag stays; the grid's Include
    // mark follows the variance.
    for (const double variance : {0.0, 0.0005}) {
        SCOPED_TRACE(variance);
        analysis.environment.EnvTotalVariance = variance;
        session.ReportSectionSelected[kSection] = false;
        session.ReportItemSelection[kSection][1] = 0;
        const auto w = open();
        // Both boxes are cleared by hand because the fixture's notes and total make them
        // available.
        w->chk_RptElement[0]->setChecked(false);
        w->chk_RptElement[1]->setChecked(false);
        w->mnu_OK_Click();
        EXPECT_FALSE(session.ReportSectionSelected[kSection]);
        EXPECT_EQ(session.ReportItemSelection[kSection][1], variance > 0 ? -1 : 0);
    }

    // Notes and chart chosen, "Include" cleared after the title was edited.
    const auto w = open();
    // The loop leaves the variance at 0.0005, which is why item 1 is expected as -1 below.
    w->chk_RptElement[0]->setChecked(true);
    w->chk_RptElement[1]->setChecked(true);
    w->opt_ParetoDisplay[1]->setChecked(true);
    typeInto(w->txt_ReportTitle, QStringLiteral("Edited title"));
    w->chk_IncludeTitle->setChecked(false);
    w->mnu_OK_Click();
    // Section, notes, chart and their items are set and the display is 1. The title flag is 0, and
    // the stored title is still the old one because typed text is dropped while "Include" is
    // clear.
    EXPECT_EQ(now(), (Settings{true, -1, -1, -1, -1, -1, 0, "Gauge block 25 mm", 1}));

    // With "Include" the edited title is taken.
    const auto again = open();
    // A new panel reads the stored 0, which shows that the cleared choice was kept.
    EXPECT_FALSE(again->chk_IncludeTitle->isChecked());
    again->chk_IncludeTitle->setChecked(true);
    typeInto(again->txt_ReportTitle, QStringLiteral("Edited title"));
    again->mnu_OK_Click();
    EXPECT_EQ(analysis.report.ShowReportTitle, -1);
    EXPECT_EQ(analysis.report.ReportTitle, "Edited title");
}

// Preview writes the panel's choices into the live settings before it builds the document, so
// Cancel has to restore what stood there when the panel was opened, not merely close.
TEST_F(EnvironmentReportOptionsTest, PreviewThenCancelPutsEverySettingBack) {
    session.ReportSectionSelected[kSection] = false;
    session.ReportNotesSelected[kSection] = 0;
    session.ReportParetoSelected[kSection] = 0;
    session.ReportItemSelection[kSection] = {0, 0, 0, 0, 0, 0};
    session.ParetoDisplay = 0;
    // Taken before the panel exists, so it also covers anything that opening might change.
    const Settings opening = now();

    QStringList previews;
    Settings during{};
    // Runs inside the trigger of mnu_Preview. The settings have to be copied here, because Cancel
    // has reverted them by the end of the test.
    setPreviewHandler([&](const ReportDocument& doc) {
        previews << doc.plainText();
        during = now();
    });
    const auto w = open();
    w->chk_RptElement[0]->setChecked(true);
    w->chk_RptElement[1]->setChecked(true);
    w->opt_ParetoDisplay[2]->setChecked(true);
    typeInto(w->txt_ReportTitle, QStringLiteral("Preview title"));
    trigger(w.get(), "mnu_Preview");
    ASSERT_EQ(previews.size(), 1);
    // The preview was built with the panel's choices.
    EXPECT_EQ(during, (Settings{true, -1, -1, -1, -1, -1, -1, "Preview title", 2}));
    EXPECT_TRUE(previews[0].contains("Preview title"));
    EXPECT_TRUE(previews[0].contains("Air conditioned to 20 C."));
    EXPECT_EQ(session.ReportKind, "Environment");

    trigger(w.get(), "mnu_Cancel");
    EXPECT_EQ(now(), opening);
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(EnvironmentReportOptionsTest, PrintingBuildsOneDocumentPerCopy) {
    QStringList docs;
    int dialogs = 0;
    // Counts how often a printer is asked for. The printer is made for 3 copies and records into
    // docs, so one request must yield three documents.
    setReportPrinterHandler([&]() -> std::unique_ptr<ReportPrinter> {
        ++dialogs;
        return std::make_unique<RecordingPrinter>(3, docs);
    });
    const auto w = open();
    typeInto(w->txt_ReportTitle, QStringLiteral("Printed title"));
    trigger(w.get(), "mnu_Print");
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("Printed title"));
    EXPECT_TRUE(ui_->prompts.empty());
    // The panel is not shown here, so the second half decides: the result is still 0, whereas
    // accepting would have made it 1.
    EXPECT_TRUE(w->isVisible() || w->result() == 0);  // the panel stays for OK or Cancel

    // A cancelled printer dialog prints nothing and applies nothing.
    docs.clear();
    // Taken after the first print, so the comparison covers only what the cancelled one might
    // change.
    const Settings before = now();
    // A null printer stands for a cancelled printer dialog.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    typeInto(w->txt_ReportTitle, QStringLiteral("Not applied"));
    w->chk_IncludeTitle->setChecked(false);
    trigger(w.get(), "mnu_Print");
    EXPECT_TRUE(docs.isEmpty());
    EXPECT_EQ(now(), before);
}

// Covers both commands with each value of element 0, four rounds in all. The message must come
// before any choice is applied and before a printer or preview is asked for.
TEST_F(EnvironmentReportOptionsTest, NothingToPrintWithoutAnInteractionCoefficient) {
    QStringList docs;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(1, docs); });
    int previews = 0;
    setPreviewHandler([&](const ReportDocument&) { ++previews; });
    // Element 0 is no environment parameter: it does not count.
    for (const double unused : {0.0, 2.5}) {
        analysis.environment.EnvParamCoefficient.fill(0.0);
        analysis.environment.EnvParamCoefficient[0] = unused;
        for (const char* command : {"mnu_Print", "mnu_Preview"}) {
            SCOPED_TRACE(command);
            ui_->prompts.clear();
            const Settings before = now();
            const auto w = open();
            // Differs from the stored -1. Had the command applied the panel's choices before
            // checking the coefficients, the title flag would now be 0 and the comparison below
            // would fail.
            w->chk_IncludeTitle->setChecked(false);
            trigger(w.get(), command);
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].text, "Insufficient environmental error sources data.");
            EXPECT_EQ(ui_->prompts[0].title, "Nothing to Print");
            EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
            EXPECT_EQ(now(), before);
        }
    }
    EXPECT_TRUE(docs.isEmpty());
    EXPECT_EQ(previews, 0);
}

TEST_F(EnvironmentReportOptionsTest, TheWorksheetsReportElementsOpenThePanel) {
    QString caption;
    QStringList menus;
    // Has to be registered before ShowOptionsDialog(), which does not return until the modal panel
    // is closed. The callback collects what it sees and the checks follow afterwards.
    whenModalOpens<EnvironmentReportOptions>([&](EnvironmentReportOptions* d) {
        caption = d->windowTitle();
        for (const char* name : {"mnu_OK", "mnu_Cancel", "mnu_Print", "mnu_Preview"}) {
            if (auto* a = d->findChild<QAction*>(QString::fromLatin1(name)); a && a->isVisible())
                menus << QString::fromLatin1(name);
        }
        // Closes the panel from within; without it the modal call would keep the test waiting.
        d->mnu_Cancel_Click();
    });
    ShowOptionsDialog(groups_);
    EXPECT_EQ(caption, "Environmental Factors Report Options");
    EXPECT_EQ(menus, (QStringList{"mnu_OK", "mnu_Cancel", "mnu_Print", "mnu_Preview"}));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(EnvironmentReportOptionsTest, ThePanelFitsItsWindow) {
    const auto w = open();
    w->show();
    // Lets the pending show and layout events run, so that the picture and the width below are
    // those of the finished window.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, QStringLiteral("environment-report-options.png"));
    // The title field must be at least as wide as the fixture's title in the panel's font. Frame
    // and margins are not counted.
    EXPECT_GE(w->txt_ReportTitle->width(),
              w->fontMetrics().horizontalAdvance(analysis.report.ReportTitle));
}

}  // namespace
