// The multivariate worksheet report and the equipment used list.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>

#include "model/RootVariableTables.h"
#include "platform/DateText.h"
#include "reports/EquipmentListReport.h"
#include "reports/MultivariateReport.h"
#include "reports/ReportWriterFixture.h"
#include "support/Screenshots.h"

namespace {

using EquipmentListTest = ReportWriterTest;
using MultivariateReportTest = ReportWriterTest;

// The count n and the number of stored rows are separate so that a test can claim more rows than
// exist. The table is indexed column first, from 1: row 2, column 3 holds "r2e3". Columns 8 to 25
// are left for the caller.
void equipmentRows(Analysis& analysis, int n, int stored) {
    analysis.mainTable.EquipmentList.redim(25, stored);
    analysis.mainTable.EquipmentListCount[0] = qint16(n);
    for (int i = 1; i <= stored; ++i) {
        for (int j = 1; j <= 7; ++j)
            analysis.mainTable.EquipmentList.at(j, i) = QStringLiteral("r%1e%2").arg(i).arg(j);
    }
}

TEST_F(EquipmentListTest, SevenCellsAHeaderByTheFlagAndNoDateLine) {
    equipmentRows(analysis, 2, 2);
    // The report has seven columns, so text in the other columns of row 1 must not reach the
    // paper.
    for (int j = 8; j <= 25; ++j)
        analysis.mainTable.EquipmentList.at(j, 1) = QStringLiteral("hidden %1").arg(j);
    // Element 1 of the count array selects the caption, -1 for the first and 0 for the second. The
    // rows are the same in both runs, so only the page header may differ.
    for (const auto& [flag, caption] : {std::pair{qint16(-1), "Measuring System Components"},
                                        std::pair{qint16(0), "User Defined Error Sources"}}) {
        analysis.mainTable.EquipmentListCount[1] = flag;
        restart();
        ASSERT_TRUE(PrintMeasuringSystemReport(analysis, session, settings, doc_,
                                               EquipmentListRows(analysis), 1));
        EXPECT_EQ(doc_.pageHeader(1),
                  QStringLiteral("Uncertainty Analysis Report||") + QString::fromLatin1(caption));
        const QStringList text = lines();
        for (int i = 1; i <= 2; ++i) {
            QStringList expected;
            for (int j = 1; j <= 7; ++j)
                expected << QStringLiteral("r%1e%2").arg(i).arg(j);
            EXPECT_EQ(cellsOf(text, expected.first()), expected);
        }
        const QString all = text.join(QLatin1Char('\n'));
        EXPECT_FALSE(all.contains(QStringLiteral("hidden")));
        // The date is formatted with the user's own setting, as a date line would show it; a fixed
        // format could miss one that was printed.
        EXPECT_FALSE(all.contains(formatDate(QDate::currentDate(), settings.DateFormatString)));
        EXPECT_TRUE(text.contains(QStringLiteral("Equipment Used Listing:")));
        // The seven columns stay on the paper, narrowed to the margins.
        for (const auto& t : doc_.placedTexts())
            EXPECT_LE(t.rect.right(), doc_.PageWidth() - doc_.MarginRight())
                << t.text.toStdString();
    }
}

TEST_F(EquipmentListTest, AListOverAPageContinuesAndACountBeyondTheRowsPrintsEmptyCells) {
    // 60 rows are counted but 55 stored, which must give five empty rows at the end of the list.
    equipmentRows(analysis, 60, 55);
    // This is column 4 of row 3, found again below as value(3), because the list of cells counts
    // from 0.
    analysis.mainTable.EquipmentList.at(4, 3) = QStringLiteral("semi; colon | bar");
    ASSERT_TRUE(PrintMeasuringSystemReport(analysis, session, settings, doc_,
                                           EquipmentListRows(analysis), 1));
    doc_.EndDoc();
    ASSERT_GE(doc_.pageCount(), 2);
    const QString pdf = pdfText(QStringLiteral("equipment_list"));
    // The first page carries the plain heading and each later page the continued one, hence one
    // less than the page count. The column headings stand on every page, so they are counted once
    // per page.
    EXPECT_EQ(pdf.count(QStringLiteral("Equipment Used Listing (cont.):")), doc_.pageCount() - 1);
    EXPECT_EQ(pdf.count(QStringLiteral("Measured Quantity")), doc_.pageCount());
    QStringList rows;
    for (int i = 1; i <= 55; ++i)
        rows << QStringLiteral("r%1e1 ").arg(i);
    expectOnceInOrder(pdf, rows);
    // The typed separators stay in their cell.
    const QStringList text = doc_.plainText().split(QLatin1Char('\n'));
    // The semicolon and the bar come out as the look-alike characters U+037E and U+2223, so the
    // table text can't take them for its own separators.
    EXPECT_EQ(cellsOf(text, QStringLiteral("r3e1")).value(3),
              QStringLiteral("semi\u037E colon \u2223 bar"));
    // Rows 56 to 60 are counted but not stored: empty rows, nothing read outside.
    int emptyRows = 0;
    // Seven empty cells are joined by six tabs.
    for (const QString& line : text)
        if (line == QStringLiteral("\t\t\t\t\t\t"))
            ++emptyRows;
    EXPECT_EQ(emptyRows, 5);
}

TEST_F(EquipmentListTest, TheSectionRepeatsItsHeadingWhenGivenAnEarlierPage) {
    equipmentRows(analysis, 1, 1);
    // The document is now on page 2 while tablePage still says 1. That difference makes the
    // section print its continued heading, and the current page is written back through tablePage.
    doc_.NewPage();
    int tablePage = 1;
    ASSERT_TRUE(PrintEquipmentList(analysis, session, settings, doc_, tablePage));
    EXPECT_EQ(tablePage, 2);
    const QString text = lines().join(QLatin1Char('\n'));
    EXPECT_EQ(text.count(QStringLiteral("Equipment Used Listing (cont.):")), 1);
    EXPECT_LT(text.indexOf(QStringLiteral("Equipment Used Listing:")),
              text.indexOf(QStringLiteral("(cont.)")));
}

// Root variables 1 to n with every column filled.
void rootVariables(Analysis& analysis, Session& session, int n) {
    // The tables are sized before they are filled, since entries 1 to n are written by index
    // below. Calling this again with another n resizes them and sets the count anew.
    ResizeErrorSourceTables(analysis, session, n);
    analysis.root.RootVariableCount = n;
    analysis.records.SUParameter.ParameterName = QStringLiteral("Length");
    analysis.records.SUParameter.NominalUnits = QStringLiteral("mm");
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("um");
    analysis.records.SUParameter.ToleranceUnitFactor = 1000;
    analysis.root.UserWorksheetLabels[1] = QStringLiteral("User Defined");
    for (int i = 1; i <= n; ++i) {
        analysis.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        analysis.notes.RootVariableDescriptions[i] = QStringLiteral("Variable %1").arg(i);
        analysis.root.RootIncluded[i] = true;
        // The value is in mm and prints in um: 0.002 times the factor 1000 is 2. The format's four
        // decimals less the digit offset of 3 leave one, giving "2.0 um".
        analysis.root.RootErrorLimits[i] = 0.002;
        analysis.root.RootErrorLimitsFormat[i] = QStringLiteral("#,##0.0000");
        analysis.root.RootUnitDigitOffset[i] = 3;
        analysis.root.RootOffsetUnitFactor[i] = 1000;
        analysis.root.RootOffsetUnits[i] = QStringLiteral("um");
        analysis.root.RootConfidence[i] = 95;
        analysis.root.RootConfidenceFormat[i] = QStringLiteral("#,##0.0");
        analysis.root.RootStdUncertainty[i] = 0.001;
        analysis.root.RootStdUncertaintyFormat[i] = QStringLiteral("#,##0.00");
        analysis.root.RootDegreesOfFreedom[i] = 12;
        analysis.root.RootSensitivityCoefficient[i] = 0.5;
        analysis.root.RootSensitivityCoefficientFormat[i] = QStringLiteral("#,##0.000");
        analysis.root.RootMeanValue[i] = 10;
        analysis.root.RootCorrectionFactor[i] = 0.25;
        analysis.root.RootMeanValueFormat[i] = QStringLiteral("#,##0.00");
        analysis.root.RootNominalUnits[i] = QStringLiteral("mm");
    }
    analysis.root.UserComputedValue = 20.5;
    analysis.root.UserComputedValueFormat = QStringLiteral("#,##0.000");
    // Here too the factor is 1000 and UnitsDigits takes three of the six decimals: 0.0012 mm
    // prints as "1.200 um".
    analysis.root.UserCombinedUncertainty = 0.0012;
    analysis.root.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.000000");
    analysis.records.SUParameter.UnitsDigits = 3;
    analysis.root.UserDegreesOfFreedom = 24.4;
}

double rightmostOfRow(const ReportDocument& doc, const QString& first) {
    // The first pass finds the height of the row, the second the right edge of whatever stands
    // within one unit of that height. The text should occur once, since the last match sets the
    // height, and the report should fit one page, since pages are not compared.
    double top = -1, right = 0;
    for (const auto& t : doc.placedTexts())
        if (t.text == first)
            top = t.rect.top();
    for (const auto& t : doc.placedTexts())
        if (std::abs(t.rect.top() - top) < 1)
            right = std::max(right, t.rect.right());
    return right;
}

TEST_F(MultivariateReportTest, NarrowInsideTheFullReportWideOnItsOwn) {
    rootVariables(analysis, session, 3);
    // The three variables now differ: x1 is the plain case, x2 must vanish from the table, and x3
    // has degrees of freedom that round up, 12.6 to 13, and a unit factor of 0.
    analysis.root.RootIncluded[2] = false;
    analysis.root.RootDegreesOfFreedom[3] = 12.6;
    analysis.root.RootOffsetUnitFactor[3] = 0;
    for (int orientation : {0, 1}) {
        for (qint16 full : {qint16(-1), qint16(0)}) {
            session.UserWorksheetInFullReport = full;
            restart(orientation);
            ASSERT_TRUE(
                PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
            const QStringList text = lines();
            // The narrow table ends 10180 twips right of the margin, the wide
            // 13500, or at the right margin where the page has less room
            // (Letter: 9900 twips between the margins upright, 13500 across).
            const double room = double(doc_.PageWidth()) - doc_.MarginLeft() - doc_.MarginRight();
            const double right = rightmostOfRow(doc_, QStringLiteral("x1")) - doc_.MarginLeft();
            // On upright Letter paper both widths are cut to 9900 twips, so the two tables end
            // alike. Only the page turned across shows the difference, 10180 against 13500.
            EXPECT_NEAR(right, std::min(full ? 10180.0 : 13500.0, room), 100) << orientation;
            for (const auto& t : doc_.placedTexts())
                EXPECT_LE(t.rect.right(), doc_.PageWidth() - doc_.MarginRight() + 0.5)
                    << orientation << full << " " << t.text.toStdString();
            // The last two cells are computed: the coefficient 0.5 times the uncertainty 0.001 mm
            // gives 0.0005 mm, and the mean 10 plus the correction 0.25 gives 10.25 mm.
            EXPECT_EQ(cellsOf(text, QStringLiteral("x1")),
                      (QStringList{"x1", "2.0 um", "95.0", "1.00 um", "B", "12", "0.500",
                                   "0.0005 mm", "10.25 mm"}));
            EXPECT_TRUE(cellsOf(text, QStringLiteral("x2")).isEmpty());
            // A factor of 0 prints as 1 and stays 0.
            EXPECT_EQ(cellsOf(text, QStringLiteral("x3")).mid(1, 6),
                      (QStringList{"0.0 um", "95.0", "0.00 um", "B", "13", "0.500"}));
            EXPECT_EQ(analysis.root.RootOffsetUnitFactor[3], 0.0);
            EXPECT_TRUE(text.contains(QStringLiteral("Computed Parameter Value:   20.500 mm")));
            EXPECT_TRUE(text.contains(QStringLiteral("Estimated Uncertainty:   1.200 um")));
            EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:   24")));
            EXPECT_TRUE(text.contains(QStringLiteral("User Defined Analysis")));
        }
    }
    session.UserWorksheetInFullReport = 0;
}

// The total holds a term for each correlated pair of included root
// variables; the report gives their coefficients beside the table, and the
// total with at least two significant digits.
TEST_F(MultivariateReportTest, TheCorrelationsTheTotalHoldsArePrinted) {
    // No correlation has been entered yet, so the section must be missing altogether, heading
    // included.
    rootVariables(analysis, session, 4);
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    EXPECT_FALSE(lines().contains(QStringLiteral("Correlation Coefficients:")));

    analysis.root.RootIncluded[3] = false;
    analysis.root.UserCorrelation.redim(4, 4);
    // Each pair is entered once, with the lower index first.
    analysis.root.UserCorrelation.at(1, 2) = 0.5;
    analysis.root.UserCorrelation.at(1, 3) = 0.9;  // x3 is not included
    analysis.root.UserCorrelation.at(2, 4) = -0.25;
    // At the three decimals used for um this would print as 0.000. Two significant digits need
    // five decimals, and 0.000206 rounds to 0.00021.
    analysis.root.UserCombinedUncertainty = 0.000000206;  // 0.000206 um shown
    restart();
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    const QStringList text = lines();
    const qsizetype heading = text.indexOf(QStringLiteral("Correlation Coefficients:"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1), QStringLiteral("x1 and x2:  0.5"));
    EXPECT_EQ(text.value(heading + 2), QStringLiteral("x2 and x4:  -0.25"));
    // The empty line right after the second pair shows that the pair x1 and x3 was left out,
    // although its coefficient is stored.
    EXPECT_EQ(text.value(heading + 3), QString());
    EXPECT_LT(heading, text.indexOf(QStringLiteral("Analysis Summary:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Estimated Uncertainty:   0.00021 um")));
}

TEST_F(MultivariateReportTest, EquationsOfThreeCharactersOrMoreOnly) {
    rootVariables(analysis, session, 3);
    // Sections 13 and 14 are the two equation parts of the report, the parameter's own equation
    // and the coefficients' equations.
    session.ReportSectionSelected[13] = session.ReportSectionSelected[14] = true;
    analysis.root.UserParameterEquation = QStringLiteral("{\\rtf1\\ansi x1 + x2 * x3\\par}");
    // Length is counted on the text without its RTF markup. This one leaves "1", a single
    // character, and "ab" has two, so neither prints; "2*x3" has four and does.
    analysis.root.RootCoefficientEquations[1] = QStringLiteral("{\\rtf1\\ansi 1\\par}");
    analysis.root.RootCoefficientEquations[2] = QStringLiteral("ab");
    analysis.root.RootVariableNames[2] = QStringLiteral("x2");
    analysis.root.RootCoefficientEquations[3] = QStringLiteral("{\\rtf1\\ansi 2*x3\\par}");
    session.PreviewRendering = -1;
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    QStringList text = lines();
    EXPECT_TRUE(text.contains(QStringLiteral("Parameter Value Equation:")));
    EXPECT_TRUE(text.contains(QStringLiteral("x1 + x2 * x3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sensitivity Coefficient Equations:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Coefficient Equation for x1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Coefficient Equation for x2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Coefficient Equation for x3")));
    EXPECT_TRUE(text.contains(QStringLiteral("2*x3")));

    // A damaged equation prints what can be read of it.
    analysis.root.RootCoefficientEquations[1] = QStringLiteral("{\\rtf1\\ansi {\\b 4*x1");
    // One space ends the control word and the others belong to the text. Trimmed, "yz" has two
    // characters and is left out, so surrounding spaces don't count towards the three. The
    // equation above, with its braces never closed, still yields the four characters of "4*x1".
    analysis.root.RootCoefficientEquations[3] = QStringLiteral("{\\rtf1\\ansi  yz \\par}");
    restart();
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    text = lines();
    EXPECT_TRUE(text.contains(QStringLiteral("Coefficient Equation for x1")));
    EXPECT_TRUE(text.contains(QStringLiteral("4*x1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Coefficient Equation for x3")));

    analysis.root.RootCoefficientEquations[1] = QStringLiteral("{\\rtf1\\ansi 1\\par}");
    restart();
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    text = lines();
    // All three equations are now too short. The searched words are also part of "Sensitivity
    // Coefficient Equations:", so this proves that the section heading is gone as well as its
    // entries.
    EXPECT_FALSE(text.join(QLatin1Char('\n')).contains(QStringLiteral("Coefficient Equation")));
    session.PreviewRendering = 0;
}

TEST_F(MultivariateReportTest, CommentsHeadingAloneOrContinuedOverPages) {
    rootVariables(analysis, session, 2);
    // A count beyond the tables' rows reads nothing outside them.
    analysis.root.RootVariableCount = 4;
    session.ReportSectionSelected[15] = true;
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    QStringList text = lines();
    // No variable has a comment, so the heading and the row of column titles must be the last two
    // lines of the report, with no empty rows for the two variables counted beyond the tables.
    const qsizetype heading = text.indexOf(QStringLiteral("Root Variables Comments:"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1), QStringLiteral("Error Source\tVariable\tComment"));
    EXPECT_EQ(heading + 2, text.size());
    EXPECT_EQ(session.RootCommentsContinued, 0);

    // This also puts the count, raised to 4 above, back in step with the tables.
    rootVariables(analysis, session, 40);
    for (int i = 1; i <= 40; ++i)
        analysis.root.RootVariableComments[i] = QStringLiteral(
                                                    "Comment number %1; read over two lines of the "
                                                    "table when the column is narrow")
                                                    .arg(i);
    restart();
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
    doc_.EndDoc();
    const QString pdf = pdfText(QStringLiteral("multivariate_comments"));
    ASSERT_GE(doc_.pageCount(), 2);
    EXPECT_GE(pdf.count(QStringLiteral("Root Variables Comments (cont.):")), 1);
    // The column titles are printed once under the first heading and again under each continued
    // one.
    EXPECT_EQ(pdf.count(QStringLiteral("Error Source")),
              1 + pdf.count(QStringLiteral("Root Variables Comments (cont.):")));
    QStringList rows;
    // The semicolon typed in the comments is printed as U+037E, so it is searched for in that
    // form. It also ends the number: "number 1" can't be found inside "number 10".
    for (int i = 1; i <= 40; ++i)
        rows << QStringLiteral("Comment number %1\u037E").arg(i);
    expectOnceInOrder(pdf, rows);
    // The marker for comments running on to another page must be back at 0 after a report that did
    // run on, or the next report would start out as a continuation.
    EXPECT_EQ(session.RootCommentsContinued, 0);
    // Every root variable once in the table and once among the comments; a
    // later page of the table begins with its heading.
    for (int i = 1; i <= 40; ++i) {
        // Whole texts are compared, so x1 is not counted again at x10 to x19.
        int seen = 0;
        for (const auto& t : doc_.placedTexts())
            seen += t.text == QStringLiteral("x%1").arg(i) ? 1 : 0;
        EXPECT_EQ(seen, 2) << i;
    }
    // The summary follows the table, so its page tells where the table ended.
    int tableEndPage = 0;
    for (const auto& t : doc_.placedTexts())
        if (t.text == QStringLiteral("Analysis Summary:"))
            tableEndPage = t.page;
    int continued = 0;
    for (const auto& t : doc_.placedTexts())
        continued += t.text == QStringLiteral("Root Variables Analysis Results (cont.):") ? 1 : 0;
    // (The row that itself runs over to a page comes before the heading.)
    EXPECT_LE(continued, tableEndPage - 1);
    // A table ending on page 3, for example, may show one or two continued headings: two if each
    // break falls between rows, one fewer if a row itself runs over.
    EXPECT_GE(continued, tableEndPage - 2);
}

TEST_F(MultivariateReportTest, TheWindowsGridWithMoreRowsThanTheTables) {
    rootVariables(analysis, session, 2);
    // The view is offered only while the worksheet window is marked open and a provider is set, so
    // both are needed here and both are withdrawn at the end.
    session.UserFormsOpen[0] = -1;
    setUserWorksheetViewProvider([] {
        UserWorksheetWindowView v;
        for (int i = 1; i <= 5; ++i) {
            UserWorksheetWindowView::Row r;
            // The first cell is empty and the letters mark the columns. Row 4 gets a coefficient
            // of "0.000" and row 3 is not included; rows 3 to 5 have no counterpart in the tables,
            // which hold two.
            r.cells = {QString(),
                       QStringLiteral("g%1").arg(i),
                       QStringLiteral("u%1").arg(i),
                       QStringLiteral("c%1").arg(i),
                       QStringLiteral("l%1").arg(i),
                       i == 4 ? QStringLiteral("0.000") : QStringLiteral("s%1").arg(i),
                       QStringLiteral("k%1").arg(i),
                       QStringLiteral("m%1").arg(i)};
            r.included = i != 3;
            v.rows << r;
        }
        v.computedValue = QStringLiteral("20.5");
        v.nominalUnits = QStringLiteral("mm");
        // A blank uncertainty must print as an empty value without its unit, even though the unit
        // is set.
        v.errorSigma = QStringLiteral(" ");
        v.errorUnits = QStringLiteral("um");
        // The infinity sign of the grid is spelled out as "infinite" in the report.
        v.degreesOfFreedom = QString(QChar(0x221E));
        return v;
    });
    const auto view = CurrentUserWorksheetView(session);
    ASSERT_TRUE(view);
    // With this option the rows are named by their descriptions. Variables beyond the tables have
    // none and keep the name from the grid, such as g4.
    settings.UserDefinedNamesOption = 1;
    ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, view, 1));
    const QStringList text = lines();
    // Descriptions where the tables have them; the grid's texts as shown.
    EXPECT_EQ(cellsOf(text, QStringLiteral("Variable 1")),
              (QStringList{"Variable 1", "l1", "c1", "u1", "B", "12", "s1", "k1", "m1"}));
    EXPECT_TRUE(cellsOf(text, QStringLiteral("g3")).isEmpty());
    // The zero coefficient of row 4 blanks the type, the degrees of freedom and the coefficient,
    // yet the row keeps its nine cells so that later columns stay in place.
    EXPECT_EQ(cellsOf(text, QStringLiteral("g4")),
              (QStringList{"g4", "l4", "c4", "u4", "", "", "", "k4", "m4"}));
    EXPECT_EQ(cellsOf(text, QStringLiteral("g5")).size(), 9);
    EXPECT_TRUE(text.contains(QStringLiteral("Computed Parameter Value:   20.5 mm")));
    EXPECT_TRUE(text.contains(QStringLiteral("Estimated Uncertainty:   ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Degrees of Freedom:   infinite")));
    // The provider is held outside the fixture, so it must be cleared here to keep it from serving
    // later tests.
    setUserWorksheetViewProvider({});
    session.UserFormsOpen[0] = 0;
    EXPECT_FALSE(CurrentUserWorksheetView(session));
}

TEST_F(MultivariateReportTest, PreviewedInBothOrientations) {
    rootVariables(analysis, session, 12);
    session.ReportSectionSelected[13] = session.ReportSectionSelected[14] =
        session.ReportSectionSelected[15] = true;
    analysis.root.UserParameterEquation =
        QStringLiteral("{\\rtf1\\ansi L = x1 + x2 * (1 + x3)\\par}");
    for (int i = 1; i <= 12; ++i) {
        analysis.root.RootCoefficientEquations[i] =
            QStringLiteral("{\\rtf1\\ansi dL/dx%1 = 0.5\\par}").arg(i);
        analysis.root.RootVariableComments[i] = QStringLiteral("Comment on x%1").arg(i);
        // Each row gets a mean of its own. With the correction of 0.25 the rows print as 11.25 mm
        // to 22.25 mm, which lets the order of the table be checked by these texts alone.
        analysis.root.RootMeanValue[i] = 10 + i;
    }
    for (const auto& [orientation, name] :
         {std::pair{0, "multivariate_portrait"}, std::pair{1, "multivariate_landscape"}}) {
        // The upright page gets the narrow table of the full report, the page turned across the
        // wide one.
        session.UserWorksheetInFullReport = orientation == 0 ? -1 : 0;
        restart(orientation);
        ASSERT_TRUE(PrintUserWorksheetReport(analysis, session, settings, doc_, std::nullopt, 1));
        QStringList order{"User Defined Analysis",
                          "Subject Parameter Data:", "Root Variables Analysis Results:"};
        for (int i = 1; i <= 12; ++i)
            order << QStringLiteral("%1.25 mm").arg(10 + i);
        // For the equations and comments only the entry of x12 is looked for; being the last, it
        // shows that each section ran to its end.
        order << "Analysis Summary:"
              << "Parameter Value Equation:"
              << "Sensitivity Coefficient Equations:"
              << "Coefficient Equation for x12"
              << "Root Variables Comments:"
              << "Comment on x12";
        expectOnceInOrder(pdfText(QString::fromLatin1(name)), order);
    }
    session.UserWorksheetInFullReport = 0;

    // The preview window on a screen of 1280 by 800.
    PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                   PrintSS::hostOver({analysis, session, settings}), doc_);
    // doc_ still holds the report from the last pass, the one turned across, and that is what this
    // window previews.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    // This goes over every scroll area in the window, not just the page view, so no part of it may
    // need sideways scrolling at this size.
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    const QImage shot = window.grab().toImage();
    expectShowsWindow(window, shot);
    saveScreenshot(shot, QStringLiteral("multivariate_preview.png"));
}

}  // namespace
