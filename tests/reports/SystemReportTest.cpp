// The system analysis report and the system module report.
#include <QFile>
#include <QPainter>

#include "model/Screens.h"
#include "reports/ModuleReport.h"
#include "reports/ReportWriterFixture.h"
#include "reports/SystemReport.h"
#include "support/Screenshots.h"

namespace {

using SystemReportTest = ReportWriterTest;
using ModuleReportTest = ReportWriterTest;

// Fills entries 0 to 2 for a module count of 2: entry 0 is what goes into the system, entries 1
// and 2 are the modules. Values, uncertainties and units differ by entry (10 V0, 20 V1, 30 V2), so
// a report that takes a number or unit from the wrong entry fails the cell comparisons.
void systemOfTwoModules(Analysis& analysis, Session& session) {
    analysis.system.SystemName = QStringLiteral("Bridge");
    analysis.system.ModuleCount = 2;
    analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
    const char* names[] = {"Input", "Amplifier", "Divider"};
    for (int i = 0; i <= 2; ++i) {
        analysis.system.SystemModuleTable.ModuleName[i] = QString::fromLatin1(names[i]);
        analysis.system.SystemModuleTable.ModuleOutputValue[i] = 10.0 * (i + 1);
        analysis.system[i].ModuleOutputValueFormat = QStringLiteral("#,##0.0");
        analysis.system[i].ModuleOutputUnits = QStringLiteral("V%1").arg(i);
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[i] = 0.01 * (i + 1);
        analysis.system[i].ModuleOutputUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.system[i].ModuleUncertaintyUnits = QStringLiteral("mV%1").arg(i);
        analysis.system[i].ModuleCoefficient = 2;
        analysis.system[i].ModuleCoefficientFormat = QStringLiteral("#,##0.00");
        analysis.system[i].ModuleFactor = 1;
    }
    analysis.system.SystemOutputValue = 2;  // the output's standard uncertainty
    analysis.system.SystemOutputFormat = QStringLiteral("#,##0.00");
    // Limits of 4 over a standard uncertainty of 2 agree with the coverage factor 2.00 that the
    // summary test expects.
    analysis.system.SystemUncertainty = 4;  // the tolerance limits
    analysis.system.SystemUncertaintyFormat = QStringLiteral("#,##0.0");
    analysis.system.SystemConfidence = 95.45;
    analysis.system.SystemConfidenceFormat = QStringLiteral("##0.00");
    // The result is left at 0 with an empty format, so that a test can see that printing does not
    // write a format back into the analysis.
    analysis.system.SystemResultValue = 0;
    analysis.system.SystemResultFormat.clear();
    analysis.system.SystemDegFreedom = 12.345;
    // With this name the report leaves the diagram out even when its section is selected.
    session.SystemDiagramTempPath = QStringLiteral("(Untitled)");
}

TEST_F(SystemReportTest, ModulesAndTheSystemSummary) {
    systemOfTwoModules(analysis, session);
    // The system's input uncertainty is read from module 1's input but printed with the unit of
    // entry 0: 0.005 comes out as 0.0050 mV0.
    analysis.system[1].ModuleInputUncertainty = 0.005;
    analysis.system[1].ModuleInputUncertaintyFormat = QStringLiteral("#,##0.0000");
    // Degrees of freedom this large are expected as the word Infinite, not as 5000.
    analysis.system[0].ModuleOutputDegFreedom = 5000;
    session.ReportSectionSelected[22] = true;
    session.ReportNotesSelected[18] = -1;
    // The notes are selected but hold only RTF codes, a blank and a paragraph end, which must not
    // bring up the Notes heading.
    analysis.notes.SystemAnalysisNotes = QStringLiteral("{\\rtf1\\ansi   \\par}");
    ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||System Analysis Results"));
    const QStringList text = lines();
    // A module's input cell is the output of the entry before it: the Amplifier takes 10.0 V0 from
    // entry 0 and gives 20.0 V1, which is then the Divider's input.
    EXPECT_EQ(cellsOf(text, QStringLiteral("Amplifier")),
              (QStringList{"Amplifier", "10.0 V0", "20.0 V1", "0.020 mV1", "2.00"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("Divider")),
              (QStringList{"Divider", "20.0 V1", "30.0 V2", "0.030 mV2", "2.00"}));
    const QStringList summary{"System Analysis Summary:",
                              "System Input:   10.0 V",
                              "System Input Uncertainty:  0.0050 mV0",
                              "Degrees of Freedom:  Infinite",
                              "System Output:   30.0 V2",
                              "System Output Uncertainty:   2.00 mV2",
                              "Confidence Level:   95.45 %",
                              "Coverage Factor:   2.00",
                              "Degrees of Freedom:   12.35",
                              "Tolerance Limits:   4.0 mV2"};
    // The summary is compared as one run of neighbouring lines, so a line missing, added or out of
    // order fails.
    const qsizetype at = text.indexOf(summary.first());
    ASSERT_GE(at, 0);
    EXPECT_EQ(text.mid(at, summary.size()), summary);
    // No diagram "(Untitled)", no notes when blank, and the stored format kept.
    EXPECT_FALSE(text.contains(QStringLiteral("System Diagram:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Notes")));
    EXPECT_TRUE(analysis.system.SystemResultFormat.isEmpty());
}

// The stored format's four decimals are too few for both values, so the report has to choose the
// digits itself: 0.0012346 becomes 0.001235, off by a relative 0.0003, and 3.16228e-16 turns to an
// exponent.
TEST_F(SystemReportTest, TheInputUncertaintyHasTheDigitsTheScreenShowsItWith) {
    systemOfTwoModules(analysis, session);
    // The diagram view's results show it to a relative 0.001: not as 0.0012,
    // and a value below 1e-6 not as 0.0000.
    const struct {
        double u;
        const char* shown;
    } cases[] = {{0.0012346, "0.001235"}, {3.16228e-16, "3.16E-16"}};
    for (const auto& c : cases) {
        restart();
        analysis.system[1].ModuleInputUncertainty = c.u;
        analysis.system[1].ModuleInputUncertaintyFormat = QStringLiteral("#,##0.0000");
        ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
        EXPECT_TRUE(lines().contains(
            QStringLiteral("System Input Uncertainty:  %1 mV0").arg(QString::fromLatin1(c.shown))))
            << c.shown;
    }
}

// Without modules the table is a bare header and the system's output is entry 0, the input itself:
// 10.0 V0. Zero uncertainty, limits and degrees of freedom leave their labels in place with
// nothing behind them.
TEST_F(SystemReportTest, NoModulesZeroUncertaintyAndZeroLimits) {
    systemOfTwoModules(analysis, session);
    analysis.system.ModuleCount = 0;
    analysis.system.SystemOutputValue = 0;
    analysis.system.SystemUncertainty = 0;
    analysis.system.SystemDegFreedom = 0;
    ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
    const QStringList text = lines();
    const qsizetype header =
        text.indexOf(QStringLiteral("Module Name\tInput\tOutput\tUncertainty\tCoefficient"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(text.value(header + 1), QString());
    EXPECT_TRUE(text.contains(QStringLiteral("System Output:   10.0 V0")));
    // Joined into one text because contains on a list matches whole lines, and here the phrase
    // must not occur even as part of a line.
    EXPECT_FALSE(text.join(QLatin1Char('\n')).contains(QStringLiteral("System Input Uncertainty")));
    EXPECT_TRUE(text.contains(QStringLiteral("Coverage Factor:   ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:   ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tolerance Limits:   ")));
}

// A drawing of boxes joined by arrows, extents in twips.
SystemDiagramPicture diagram(double width, double height) {
    // Three boxes and the two gaps between them each take a fifth of the width: at 20000 twips a
    // box is 4000 wide and the boxes start at 0, 8000 and 16000. The last ends at 20000, so the
    // drawing fills its extents from side to side.
    SystemDiagramPicture d;
    d.extents = QRectF(0, 0, width, height);
    QPainter p(&d.picture);
    p.setPen(QPen(Qt::black, 20));
    QFont font = p.font();
    font.setPixelSize(int(height / 8));
    p.setFont(font);
    const double box = width / 5;
    for (int i = 0; i < 3; ++i) {
        const QRectF r(i * 2 * box, height / 4, box, height / 2);
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Module %1").arg(i + 1));
        if (i < 2)
            p.drawLine(QPointF(r.right(), r.center().y()),
                       QPointF(r.right() + box, r.center().y()));
    }
    // The painter records into d.picture; ending it completes the recording before d is handed
    // back.
    p.end();
    return d;
}

TEST_F(SystemReportTest, TheDiagramScaledToTheMarginsOrAtItsSize) {
    systemOfTwoModules(analysis, session);
    session.ReportSectionSelected[22] = true;
    session.CurrentScreen = Screen::SystemGUI;
    session.SystemDiagramTempPath = scratch(QStringLiteral("diagram.mdr"));
    QSizeF given;
    // The lambda holds given by reference and reads it at each call, so a new size takes effect in
    // the next report without setting the provider again.
    setSystemDiagramProvider([&given](const QString&) {
        return std::optional<SystemDiagramPicture>(diagram(given.width(), given.height()));
    });
    const double available = doc_.PageWidth() - doc_.MarginLeft() - doc_.MarginRight();
    // The first drawing is four times as wide as high and too wide for the page, so it shrinks to
    // the room between the margins, with a quarter of that as its height. The second fits and must
    // not be enlarged.
    for (const auto& [size, expected] :
         {std::pair{QSizeF(20000, 5000), QSizeF(available, available / 4)},
          std::pair{QSizeF(3000, 1500), QSizeF(3000, 1500)}}) {
        given = size;
        restart();
        ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
        const QStringList text = lines();
        EXPECT_TRUE(text.contains(QStringLiteral("System Diagram:")));
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0].rect.left(), doc_.MarginLeft());
        EXPECT_NEAR(pictures[0].rect.width(), expected.width(), 0.5);
        EXPECT_NEAR(pictures[0].rect.height(), expected.height(), 0.5);
        // The drawing is there, not only its place.
        const QImage page = doc_.pageImage(0, 96);
        saveScreenshot(page, QStringLiteral("system_report_page_%1.png").arg(size.width()));
        const double px = 96.0 / 1440;
        const QRectF r = pictures[0].rect;
        EXPECT_TRUE(showsSomething(page, QRect(int(r.left() * px), int(r.top() * px),
                                               int(r.width() * px), int(r.height() * px))));
    }
    // Back to the wide drawing for the PDF. Its box labels are looked for as text between the
    // diagram heading and the notes, which shows the drawing itself in its place in the order.
    given = QSizeF(20000, 5000);
    analysis.notes.SystemAnalysisNotes = QStringLiteral("System notes");
    session.ReportNotesSelected[18] = -1;
    restart();
    ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
    expectOnceInOrder(
        pdfText(QStringLiteral("system_report")),
        {"System Name: Bridge", "Module Name", "Amplifier", "Divider", "System Analysis Summary:",
         "Tolerance Limits:", "System Diagram:", "Module 1", "Module 3", "Notes", "System notes"});
    // The provider refers to the local given and is shared by the whole program, so it is taken
    // out while given still exists.
    setSystemDiagramProvider({});
}

// A diagram without a file is left out silently and the report succeeds; a diagram file that
// exists but cannot be drawn makes the report return false with one message.
TEST_F(SystemReportTest, ADiagramThatCannotBeHadEndsTheReportWithAMessage) {
    systemOfTwoModules(analysis, session);
    session.ReportSectionSelected[22] = true;
    session.SystemDiagramTempPath = scratch(QStringLiteral("diagram.mdr"));
    // No file, and no diagram editor for the screen in front: no diagram to print.
    for (const QString& screen : {Screen::SystemModules, Screen::SystemGUI}) {
        session.CurrentScreen = screen;
        restart();
        ASSERT_TRUE(PrintSystemReport(analysis, session, settings, doc_));
        EXPECT_FALSE(lines().contains(QStringLiteral("System Diagram:")));
    }
    EXPECT_TRUE(ui_->messageTexts().empty());
    session.CurrentScreen = Screen::SystemModules;
    // The screen is one that printed without complaint above. What has changed is that the file
    // now exists, and that turns the missing picture into an error.
    QFile file(session.SystemDiagramTempPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("diagram");
    file.close();
    restart();
    EXPECT_FALSE(PrintSystemReport(analysis, session, settings, doc_));
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(
        ui_->messageTexts()[0].contains(QStringLiteral("system diagram could not be drawn")));
}

// Describes module 1 with three like rows, each with a coefficient of 1 and a standard uncertainty
// of 0.5, so each has a component of 0.5 and a third of the total. Entry 0 is the source that
// feeds the module. No row has a sample yet; tests add one to make a row Type A.
void moduleRows(Analysis& analysis, Session& session) {
    analysis.system.SystemName = QStringLiteral("Bridge");
    // The blank at the end tells the title line from a line that holds just the system's name.
    analysis.report.ReportTitle = QStringLiteral("Bridge ");
    analysis.report.ShowReportTitle = -1;
    session.CurrentModule = 1;
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[0] = QStringLiteral("Source");
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
    analysis.system[0].ModuleOutputParameter = QStringLiteral("Voltage");
    analysis.system[1].ModuleOutputParameter = QStringLiteral("Gain voltage");
    for (int i = 0; i <= 1; ++i) {
        analysis.system.SystemModuleTable.ModuleOutputValue[i] = 10.0 * (i + 1);
        analysis.system[i].ModuleOutputValueFormat = QStringLiteral("#,##0.0");
        analysis.system[i].ModuleOutputUnits = QStringLiteral("V");
        analysis.system.SystemModuleTable.ModuleOutputUncertainty[i] = 0.01;
        analysis.system[i].ModuleOutputUncertaintyFormat = QStringLiteral("#,##0.000");
        analysis.system[i].ModuleUncertaintyUnits = QStringLiteral("V");
        analysis.system[i].ModuleOutputDegFreedom = 12.4;
    }
    analysis.system.ModuleLastRow[1] = 3;
    const int m = 1;
    for (int r = 1; r <= 3; ++r) {
        analysis.system[m].row(r).ModuleParameterName = QStringLiteral("p%1").arg(r);
        analysis.notes.ModuleParameterDescription.at(m, r) = QStringLiteral("Parameter %1").arg(r);
        analysis.system[m].row(r).ModuleParameterNominal = r;
        analysis.system[m].row(r).ModuleParameterNominalFormat = QStringLiteral("#,##0.0");
        analysis.system[m].row(r).ModuleParameterLimits = 0.2;
        analysis.system[m].row(r).ModuleParameterLimitsFormat = QStringLiteral("#,##0.00");
        analysis.system[m].row(r).ModuleParameterConfidence = 95;
        analysis.system[m].row(r).ModuleParameterConfidenceFormat = QStringLiteral("#,##0.0");
        analysis.system[m].row(r).ModuleParameterStdUncertainty = 0.5;
        analysis.system[m].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.00");
        analysis.system[m].row(r).ModuleParameterDegFreedom = 12.4;
        analysis.system[m].row(r).ModuleParameterCoefficient = 1;
        analysis.system[m].row(r).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.0");
    }
}

TEST_F(ModuleReportTest, RowsTheirCellsAndTheSummary) {
    moduleRows(analysis, session);
    const int m = 1;
    // Zero limits, confidence, uncertainty and degrees of freedom are expected as blank cells, and
    // without an uncertainty the row gets neither type nor component. The nominal value is still
    // printed, as a plain 0.
    analysis.system[m].row(2).ModuleParameterNominal = 0;
    analysis.system[m].row(2).ModuleParameterLimits = 0;
    analysis.system[m].row(2).ModuleParameterConfidence = 0;
    analysis.system[m].row(2).ModuleParameterStdUncertainty = 0;
    analysis.system[m].row(2).ModuleParameterDegFreedom = 0;
    analysis.system[m].row(3).ModuleParameterCoefficient = -2;
    // Zero degrees of freedom beside an uncertainty count as infinite and print as inf; row 2,
    // which has no uncertainty, shows a blank instead.
    analysis.system[m].row(3).ModuleParameterDegFreedom = 0;
    analysis.system[m].row(1).ModuleWorksheetSampleSize = 10;
    analysis.system[m].row(1).ModuleWorksheetStdDeviation = 0.5;
    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    EXPECT_EQ(doc_.pageHeader(1),
              QStringLiteral("Uncertainty Analysis Report||System Module Analysis Results"));
    const QStringList text = lines();
    // The title already names the system.
    EXPECT_EQ(text.count(QStringLiteral("Bridge ")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Bridge")));
    EXPECT_TRUE(text.contains(QStringLiteral("Module 1:  Amplifier")));
    EXPECT_TRUE(text.contains(QStringLiteral("Input Parameter:  Source")));
    EXPECT_TRUE(text.contains(QStringLiteral("Input Measurement Area:  Voltage")));
    EXPECT_TRUE(text.contains(QStringLiteral("Output Measurement Area:  Gain voltage")));
    // The sixth cell is the type, A because of the row's sample. The degrees of freedom 12.4 are
    // rounded to 12 in this table, while the summary shows 12.40.
    EXPECT_EQ(cellsOf(text, QStringLiteral("p1")),
              (QStringList{"p1", "1.0", "0.20", "95.0", "0.50", "A", "12", "1.0", "0.50"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("p2")),
              (QStringList{"p2", "0", "", "", "", "", "", "1.0", ""}));
    // -2 times 0.5 has the component 1: a Type B row of the module like any other.
    EXPECT_EQ(cellsOf(text, QStringLiteral("p3")),
              (QStringList{"p3", "3.0", "0.20", "95.0", "0.50", "B", "inf", "-2.0", "1.00"}));
    EXPECT_TRUE(text.contains(QStringLiteral("Module Input:  10.0 V")));
    EXPECT_TRUE(text.contains(QStringLiteral("Input Uncertainty:  0.010 V")));
    EXPECT_TRUE(text.contains(QStringLiteral("Output Uncertainty:  0.010 V")));
    // As the system's degrees of freedom show on screen.
    EXPECT_EQ(text.count(QStringLiteral("Degrees of Freedom:  12.40")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Analysis Category:  Type A,B")));

    // With no output uncertainty the report ends at the module's output. The name Other does not
    // occur in the title, so it gets a line of its own.
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[1] = 0;
    analysis.system.SystemName = QStringLiteral("Other");
    restart();
    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    const QString again = lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(again.contains(QStringLiteral("Other\n")));
    EXPECT_TRUE(again.endsWith(QStringLiteral("Module Output:  20.0 V")));
}

// The report is the given module's throughout while the session shows
// another: its rows' types, its distribution and its Pareto table.
TEST_F(ModuleReportTest, TheGivenModuleWhileTheSessionShowsAnother) {
    moduleRows(analysis, session);
    // Module 1 alone gets a sample, so a type or distribution taken from the module on screen
    // would show: Type A and Student's t belong to module 1, Uniform to module 2.
    analysis.system[1].row(1).ModuleWorksheetSampleSize = 10;
    analysis.system[1].row(1).ModuleWorksheetStdDeviation = 0.5;
    // Module 2: one uniform row without a sample.
    analysis.system.ModuleCount = 2;
    analysis.system.SystemModuleTable.ModuleName[2] = QStringLiteral("Filter");
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[2] = 0.01;
    analysis.system.ModuleLastRow[2] = 1;
    analysis.system[2].row(1).ModuleParameterName = QStringLiteral("q1");
    analysis.system[2].row(1).ModuleParameterCoefficient = 1;
    analysis.system[2].row(1).ModuleParameterStdUncertainty = 0.5;
    analysis.system[2].row(1).ModuleParameterConfidence = 100;
    session.ReportParetoSelected[19] = -1;
    // The session shows module 2 while module 1 is passed to the report; a part that read
    // CurrentModule would bring in module 2's data.
    session.CurrentModule = 2;

    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    const QStringList text = lines();
    const QString all = text.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Module 1:  Amplifier")));
    EXPECT_EQ(cellsOf(text, QStringLiteral("p1")).value(5), QStringLiteral("A"));
    EXPECT_TRUE(text.contains(QStringLiteral("Distribution:  Student's t")));
    // Three components of 0.5 share the total equally: 0.5 of 1.5 is 33.333 percent, once for each
    // row of the module.
    EXPECT_EQ(all.count(QStringLiteral("33.333")), 3) << all.toStdString();
    // These texts belong to module 2; its single row would have a weight of 100.000.
    for (const char* other : {"Filter", "q1", "Uniform", "100.000", "Module 2"})
        EXPECT_FALSE(all.contains(QLatin1String(other))) << other;
    EXPECT_EQ(LastModuleReportModule(), 1);
    EXPECT_EQ(session.CurrentModule, 2);
}

// The category comes from the rows that have a component: A when all of them have a sample, B when
// none has, A,B for a mixture, and empty when no row has a component.
TEST_F(ModuleReportTest, CategoryFromTheRowsSamples) {
    moduleRows(analysis, session);
    const int m = 1;
    struct Case {
        // s1 and n1 are the deviation and sample size of row 1; s2 and n2 go to rows 2 and 3
        // alike.
        double s1, n1, s2, n2;
        const char* expected;
    };
    for (const Case& c : {Case{0.5, 5, 0.6, 3, "A"}, Case{0, 0, 0, 0, "B"},
                          Case{0.5, 5, 0, 0, "A,B"}, Case{0.2, 5, 0, 0, "A,B"}}) {
        for (int r = 1; r <= 3; ++r) {
            analysis.system[m].row(r).ModuleWorksheetStdDeviation = r == 1 ? c.s1 : c.s2;
            analysis.system[m].row(r).ModuleWorksheetSampleSize = r == 1 ? c.n1 : c.n2;
        }
        EXPECT_EQ(ModuleCategory(analysis, m), QString::fromLatin1(c.expected))
            << c.s1 << " " << c.s2;
    }
    // Row 1 of a sample; a Type B row with a negative coefficient takes part,
    // one without a component does not.
    analysis.system[m].row(1).ModuleWorksheetStdDeviation = 0.5;
    // The last case left rows 2 and 3 without samples. Row 2 now has -1 times 0.5 and takes part,
    // row 3 has 0 times 0.5 and drops out, so the result is A,B; with row 2 at zero too, row 1
    // alone gives A.
    analysis.system[m].row(2).ModuleParameterCoefficient = -1;
    analysis.system[m].row(3).ModuleParameterCoefficient = 0;
    EXPECT_EQ(ModuleCategory(analysis, m), QStringLiteral("A,B"));
    analysis.system[m].row(2).ModuleParameterCoefficient = 0;
    EXPECT_EQ(ModuleCategory(analysis, m), QStringLiteral("A"));
    for (int r = 1; r <= 3; ++r)
        analysis.system[m].row(r).ModuleParameterStdUncertainty = 0;
    EXPECT_EQ(ModuleCategory(analysis, m), QString());
}

// Fills 31 rows and starts low on the page, so that both the row table and the equations break
// across pages, then looks for rows lost or repeated and for headings missing after a break.
TEST_F(ModuleReportTest, RowsAndEquationsContinueOnNewPages) {
    moduleRows(analysis, session);
    const int m = 1;
    // A last row beyond the tables stops at their last row.
    analysis.system.ModuleLastRow[1] = 99;
    for (int r = 4; r <= 31; ++r) {
        analysis.system[m].row(r).ModuleParameterName = QStringLiteral("p%1").arg(r);
        analysis.notes.ModuleParameterDescription.at(m, r) = QStringLiteral("Parameter %1").arg(r);
        analysis.system[m].row(r).ModuleParameterStdUncertainty = 0.5;
        analysis.system[m].row(r).ModuleParameterCoefficient = 1;
    }
    // Odd rows get an equation and even ones an empty text, so 16 equations are expected.
    for (int r = 1; r <= 31; ++r)
        analysis.system[m].row(r).ModuleCoefficientEquationRtf =
            r % 2 ? QStringLiteral("{\\rtf1\\ansi d%1 = x * %1\\par}").arg(r) : QString();
    session.ReportSectionSelected[21] = true;
    doc_.Text(QStringLiteral("\n"));
    doc_.setCurrentY(8000);
    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    doc_.EndDoc();
    ASSERT_GE(doc_.pageCount(), 3);
    const QString pdf = pdfText(QStringLiteral("module_report"));
    // Every header row under its heading, the later ones under " Analysis Results:".
    EXPECT_EQ(pdf.count(QStringLiteral("Analysis Results:")),
              pdf.count(QStringLiteral("Parameter Name")));
    EXPECT_GE(pdf.count(QStringLiteral("Parameter Name")), 2);
    EXPECT_GE(pdf.count(QStringLiteral("Module Coefficient Equations (cont.):")), 1);
    // The blank after the number keeps p1 from matching p10; the line end in the equation headings
    // below does the same for Parameter 1 and Parameter 11.
    QStringList rows;
    for (int r = 1; r <= 31; ++r)
        rows << QStringLiteral("p%1 ").arg(r);
    expectOnceInOrder(pdf, rows);
    QStringList equations;
    for (int r = 1; r <= 31; r += 2)
        equations << QStringLiteral("Coefficient Equation for Parameter %1\n").arg(r);
    expectOnceInOrder(pdf, equations);
    // An equation below 12500 twips starts the next page under the heading.
    for (const auto& t : doc_.placedTexts()) {
        if (t.text.startsWith(QStringLiteral("Coefficient Equation for"))) {
            EXPECT_LE(t.rect.top(), 12500 + 400) << t.text.toStdString();
        }
    }

    // RTF with only a blank and a paragraph end counts as no equation: when every row is like
    // that, the whole section goes, heading included.
    for (int r = 1; r <= 31; ++r)
        analysis.system[m].row(r).ModuleCoefficientEquationRtf =
            QStringLiteral("{\\rtf1\\ansi  \\par}");
    restart();
    ASSERT_TRUE(PrintModuleReport(analysis, session, settings, doc_, 1, 1));
    EXPECT_FALSE(lines().join(QLatin1Char('\n')).contains(QStringLiteral("Module Coefficient")));
}

}  // namespace
