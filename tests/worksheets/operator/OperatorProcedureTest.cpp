// The operator bias worksheet's step marks, step targets, procedure text and
// printed procedure, from the texts the boxes show.
#include "support/GroupsUnderTest.h"
#include "worksheets/operator/OperatorProcedure.h"

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

namespace {

// The infinity sign as a one-character text; the cases below put it in a degrees of freedom box
// both bare and between blanks.
const QString kSign = QString(QChar(0x221E));

// Fixes the number separators before each test, because the functions under test read numbers out
// of box texts. Throughout, column 0 is the subject parameter and column 1 the measuring
// parameter.
class OperatorProcedureTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The comma makes the text "1,000" a thousand degrees of freedom, and the point below
        // makes "0.51" a fraction.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
};

// Both columns valued and included, a correlation set: every step done.
OperatorStepEntries complete() {
    // The starting point that the cases alter. The percent of resolution stays blank, so a case
    // that clears the fixed limit and the uncertainty leaves that column with no entry for its
    // limit step.
    OperatorStepEntries e;
    for (int c = 0; c < 2; ++c) {
        e.fixed[c] = QStringLiteral("1.0");
        e.uncertainty[c] = QStringLiteral("0.51");
        e.confidence[c] = QStringLiteral("95.00");
        e.coverageFactor[c] = QStringLiteral("1.96");
        e.degFreedom[c] = QStringLiteral("12");
        e.included[c] = true;
    }
    // Has to differ from 0, since a correlation of 0 leaves step 7 not done.
    e.correlation = 0.3;
    return e;
}

// Steps 0 to 2 belong to column 0 and steps 3 to 5 to column 1, in the order limits, confidence,
// degrees of freedom; the confidence of column 1 is therefore step 3 + 1 = 4. Step 6 is the
// inclusion and step 7 the correlation. Each row checks one step only.
TEST_F(OperatorProcedureTest, StepMarksFollowTheEntriesShown) {
    using S = StepState;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture; they reach kSign
        // because it is at namespace scope.
        void (*change)(OperatorStepEntries&);
        int step;
        S state;
    } cases[] = {
        {"all entries made", [](OperatorStepEntries&) {}, 0, S::Done},
        {"fixed 0.5 with the uncertainty 0",
         [](OperatorStepEntries& e) {
             // One usable entry is enough for the limit step: the fixed 0.5 completes it although
             // the uncertainty reads 0.
             e.fixed[0] = "0.5";
             e.uncertainty[0] = "0";
         },
         0, S::Done},
        {"no error limit or uncertainty",
         [](OperatorStepEntries& e) {
             // Both have to go, as either one alone would still count as an entry for the step.
             e.fixed[1].clear();
             e.uncertainty[1].clear();
         },
         3, S::NotDone},
        {"only ppm of the resolution",
         [](OperatorStepEntries& e) {
             e.fixed[1].clear();
             e.uncertainty[1].clear();
             // With the other two blank, this text alone has to complete step 3.
             e.pctResolution[1] = "20";
         },
         3, S::Done},
        {"a confidence without a coverage factor",
         [](OperatorStepEntries& e) { e.coverageFactor[0].clear(); }, 1, S::NotDone},
        {"a coverage factor without a confidence",
         [](OperatorStepEntries& e) { e.confidence[1].clear(); }, 4, S::NotDone},
        {"the infinity sign", [](OperatorStepEntries& e) { e.degFreedom[0] = kSign; }, 2,
         S::NotDone},
        {"the infinity sign with blanks",
         [](OperatorStepEntries& e) { e.degFreedom[1] = " " + kSign + " "; }, 5, S::NotDone},
        {"twelve degrees of freedom", [](OperatorStepEntries&) {}, 5, S::Done},
        {"degrees of freedom 0", [](OperatorStepEntries& e) { e.degFreedom[1] = "0"; }, 5,
         S::NotDone},
        {"a thousand degrees of freedom",
         [](OperatorStepEntries& e) { e.degFreedom[0] = "1,000"; }, 2, S::Done},
        {"only one of two valued columns included",
         [](OperatorStepEntries& e) { e.included[1] = false; }, 6, S::PartlyDone},
        {"neither valued column included",
         [](OperatorStepEntries& e) { e.included = {false, false}; }, 6, S::NotDone},
        {"the subject column alone valued and included",
         [](OperatorStepEntries& e) {
             // Only the uncertainty is cleared and the fixed limit stays at 1.0, so this also
             // shows that a column counts as valued by its uncertainty and not by its limits. With
             // one valued column, including that one is all step 6 asks, hence done and not partly
             // done.
             e.uncertainty[1].clear();
             e.included = {true, false};
         },
         6, S::Done},
        {"the subject column alone valued, only the other included",
         [](OperatorStepEntries& e) {
             e.uncertainty[0] = "0.2";
             e.uncertainty[1].clear();
             // The tick is on the column without a value, which earns nothing: the state is not
             // done, whereas one tick out of two valued columns gives partly done.
             e.included = {false, true};
         },
         6, S::NotDone},
        {"the measuring column alone valued and included",
         [](OperatorStepEntries& e) {
             e.uncertainty[0].clear();
             e.included = {false, true};
         },
         6, S::Done},
        {"correlation 0", [](OperatorStepEntries& e) { e.correlation = 0.0; }, 7, S::NotDone},
        {"correlation 0.3", [](OperatorStepEntries&) {}, 7, S::Done},
        {"correlation -1", [](OperatorStepEntries& e) { e.correlation = -1.0; }, 7, S::Done},
    };
    for (const Case& c : cases) {
        // Built anew for each row so that no change carries over into the next.
        OperatorStepEntries e = complete();
        c.change(e);
        const OperatorStepMarks m = OperatorStepMarksOf(e);
        EXPECT_EQ(m.state[std::size_t(c.step)], c.state) << c.name;
    }
}

// A column is valued when its uncertainty is a number other than zero, so "0.000" counts the same
// as a blank. Step 6 needs one valued column and step 7 needs both; each include box follows its
// own column.
TEST_F(OperatorProcedureTest, StepsSixAndSevenApplyOnlyToValuedColumns) {
    struct Case {
        const char *u0, *u1;
        bool step6, step7, include0, include1;
    } cases[] = {
        {"", "", false, false, false, false},
        {"0", "0.000", false, false, false, false},
        {"0.2", "", true, false, true, false},
        {"", "0.2", true, false, false, true},
        {"0.2", "0.3", true, true, true, true},
    };
    for (const Case& c : cases) {
        OperatorStepEntries e = complete();
        // Everything else stays complete, ticks and correlation included, so the differences
        // between the rows come from these two texts alone.
        e.uncertainty = {QString::fromLatin1(c.u0), QString::fromLatin1(c.u1)};
        const OperatorStepMarks m = OperatorStepMarksOf(e);
        // The first text becomes a std::string because two character pointers can't be joined with
        // +. The row with 0.2 and a blank is reported as "0.2|".
        const std::string name = std::string(c.u0) + "|" + c.u1;
        EXPECT_EQ(m.step6Enabled, c.step6) << name;
        EXPECT_EQ(m.step7Enabled, c.step7) << name;
        EXPECT_EQ(m.correlationEnabled, c.step7) << name;
        EXPECT_EQ(m.includeEnabled[0], c.include0) << name;
        EXPECT_EQ(m.includeEnabled[1], c.include1) << name;
        // A correlation counts only while both columns are valued.
        if (!c.step7) {
            // The entries still hold the correlation 0.3 here, so the mark has to come from the
            // missing value and not from a missing correlation.
            EXPECT_EQ(m.state[7], StepState::NotDone) << name;
        }
    }
}

// Without a positive fixed limit the focus goes to the fixed box, and -1 counts as none. With one,
// a blank uncertainty leads to the confidence level, and an uncertainty with a blank or zero
// percent leads to the percent box. When all three are filled it returns to the fixed box.
TEST_F(OperatorProcedureTest, TheErrorLimitStepGoesToTheFirstMissingEntry) {
    using F = OperatorStepFocus;
    struct Case {
        const char *fixed, *pct, *u;
        F focus;
    } cases[] = {
        {"2", "", "0.7", F::PctResolutionBox}, {"2", "0", "0.7", F::PctResolutionBox},
        {"2", "10", "0.7", F::FixedBox},       {"", "", "0.7", F::FixedBox},
        {"2", "", "", F::ConfidenceLevelBox},  {"", "", "", F::FixedBox},
        {"-1", "", "", F::FixedBox},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OperatorLimitStepFocus(c.fixed, c.pct, c.u), c.focus)
            << c.fixed << "|" << c.pct << "|" << c.u;
}

TEST_F(OperatorProcedureTest, StepSixIncludesTheValuedColumns) {
    using A = std::array<bool, 2>;
    // The extra parentheses keep the comma inside the braces from being read as a further macro
    // argument.
    EXPECT_EQ(OperatorIncludesFromUncertainties("0.2", "0.3"), (A{true, true}));
    EXPECT_EQ(OperatorIncludesFromUncertainties("0.2", ""), (A{true, false}));
    EXPECT_EQ(OperatorIncludesFromUncertainties("0", "0.3"), (A{false, true}));
    EXPECT_EQ(OperatorIncludesFromUncertainties("", ""), (A{false, false}));
}

TEST_F(OperatorProcedureTest, TheTextNamesThePageParameterAndItsLinks) {
    // Filled by ProcedureHtml in the order the links stand in the text; the checks below rely on
    // that order.
    QStringList links;
    const QString html = ProcedureHtml(OperatorProcedureMarkup(1), &links);
    // The page word in its three places: two links and the uncertainty text.
    EXPECT_EQ(links.count(QStringLiteral("Measuring Parameter")), 2);
    EXPECT_FALSE(links.contains(QStringLiteral("Subject Parameter")));
    EXPECT_TRUE(html.contains(QStringLiteral("operator bias of the Measuring Parameter.")));
    EXPECT_FALSE(OperatorProcedureMarkup(1).contains(QStringLiteral("Subject Parameter")));
    EXPECT_EQ(OperatorProcedureMarkup(0).count(QStringLiteral("Subject Parameter")), 3);
    // Every link is a command or has a help topic.
    const QStringList expected{"Error Limits",       "Containment Probability",
                               "Measuring Parameter", "Degrees of Freedom",
                               "Degrees of Freedom button", "Measuring Parameter",
                               "Standard Uncertainty", "Correlations",
                               "Subject Unit",       "Measuring Unit",
                               "Correlations menu"};
    // Compares order and repeats as well as names, so moving a link in the text means changing
    // this list. The two unit links are both present even though this is the measuring page.
    EXPECT_EQ(links, expected);
    for (const QString& l : links)
        EXPECT_TRUE(l == kOperatorCalculatorLink || l == kOperatorCorrelationsMenuLink ||
                    OperatorLinkHelpContext(l).has_value())
            << l.toStdString();
}

TEST_F(OperatorProcedureTest, LinksOpenTheirHelpContexts) {
    const std::pair<const char*, int> table[] = {
        {"Error Limits", 298},         {"Containment Probability", 342},
        {"Degrees of Freedom", 289},   {"Subject Parameter", 150},
        {"Measuring Parameter", 176},  {"Standard Uncertainty", 500},
        {"Correlations", 639},         {"Subject Unit", 640},
        {"Measuring Unit", 641},
    };
    // The result is an optional compared with a plain number, so a link without a topic fails here
    // too.
    for (const auto& [link, context] : table)
        EXPECT_EQ(OperatorLinkHelpContext(QString::fromLatin1(link)), context) << link;
    // The match is exact: a lower-case spelling or a trailing blank finds nothing. The first two
    // are links that the text does contain but that have no help topic.
    for (const char* other : {"Degrees of Freedom button", "Correlations menu", "error limits",
                              "Error Limits ", ""})
        EXPECT_FALSE(OperatorLinkHelpContext(QString::fromLatin1(other)).has_value()) << other;
}

// Gathers the runs three ways: all text joined, the headings, and the bold words outside headings.
TEST_F(OperatorProcedureTest, ThePrintoutHasNoPageWordAndPrintsTheLinksBold) {
    const std::vector<PrintRun> runs = OperatorProcedurePrintRuns();
    QString all;
    QStringList headings, bold;
    for (const PrintRun& r : runs) {
        all += r.text;
        // Size 12 is what tells a heading from body text. Headings are kept out of the bold list,
        // which then holds only words emphasised within paragraphs.
        if (r.size == 12) {
            EXPECT_TRUE(r.bold);
            headings << r.text.trimmed();
        } else if (r.bold) {
            bold << r.text.trimmed();
        }
    }
    EXPECT_EQ(headings, (QStringList{"Background", "Estimating Operator Bias", "Uncertainty",
                                     "Correlated Biases"}));
    EXPECT_TRUE(all.contains(QStringLiteral("the Subject Parameter or Measuring Parameter")));
    EXPECT_TRUE(all.contains(QStringLiteral("perceiving or interpreting the readings")));
    EXPECT_TRUE(all.trimmed().endsWith(QStringLiteral("Correlations on the menu bar.")));
    // Each entry has to equal a whole bold run once trimmed; being part of a longer run is not
    // enough.
    for (const char* w : {"Operator Bias", "Fixed", "Error Limits", "Containment Probability",
                          "Type B Degrees of Freedom Calculator", "Degrees of Freedom button",
                          "Standard Uncertainty", "Example 2", "Example 6", "Correlation Analysis",
                          "Note:", "% or ppm of Resolution"})
        EXPECT_TRUE(bold.contains(QString::fromLatin1(w))) << w;
    // Counts runs that read exactly this, so "Correlation Analysis" and the heading "Correlated
    // Biases" don't add to the 2.
    EXPECT_EQ(bold.count(QStringLiteral("Correlations")), 2);
    // No mark-up is left in the printed words.
    EXPECT_FALSE(all.contains(QLatin1Char('\\')));
    EXPECT_FALSE(all.contains(QLatin1Char('\r')));
    // Headings end with one line feed, paragraphs with two.
    EXPECT_TRUE(runs.front().text.endsWith(QStringLiteral("Background\n")));
    // Shows both rules at one joint: two line feeds close the paragraph, one closes the heading
    // after it.
    EXPECT_TRUE(all.contains(QStringLiteral("Operator Bias.\n\nEstimating Operator Bias\n")));
}

}  // namespace
