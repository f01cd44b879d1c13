/*
 * Types text into cells of the main table through a fake view and checks the figures, cell texts
 * and prompts that follow. A typical test seeds rows of the analysis, calls type(), which runs the
 * edit function of that column, and reads back the stored doubles and the view. View cells count
 * rows from 1 while mainTable.rows counts from 0: cell row 7 is rows[6], and the total is cell row
 * 13, rows[12]. Columns 3, 4 and 5 hold standard uncertainty, confidence and error limits.
 */
#include "screens/main/MainScreenEdits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FakeMainScreenView.h"
#include "core/TemplateIdentification.h"
#include "document/AnalysisDocument.h"
#include "screens/main/MainScreenCommands.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/TypedNumbers.h"

namespace {

// Normal and Student's t quantiles from published tables.
constexpr double kZ95 = 1.959963984540054;
// Two-sided factors: 95 % leaves 2.5 % in each tail, so kZ95 is the 97.5 % quantile, and kZ99 is
// the 99.5 % quantile.
constexpr double kZ99 = 2.575829303548901;
// The two-sided 95 % factor for nine degrees of freedom, which a sample of ten gives.
constexpr double kT95Dof9 = 2.262157162798205;

class MainScreenEditsTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The rows are seeded after ResetAnalysis, so that the reset cannot overwrite the formats and
    // zeros the tests build on.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
        // Twelve error sources at indexes 0 to 11 and the total at 12.
        for (int i = 0; i < 13; ++i) {
            analysis.mainTable.rows[i].ErrorSourceStdUncertaintyFormat =
                QStringLiteral("#,##0.000");
            // Three decimals for uncertainty and limits and two for confidence explain expected
            // texts such as "1.960" and "95.00".
            analysis.mainTable.rows[i].ErrorSourceLimitsFormat = QStringLiteral("#,##0.000");
            analysis.mainTable.rows[i].ErrorSourceConfidenceFormat = QStringLiteral("#,##0.00");
            analysis.mainTable.rows[i].ErrorSourceStdUncertainty =
                analysis.mainTable.rows[i].ErrorSourceLimits =
                    analysis.mainTable.rows[i].ErrorSourceConfidence = 0;
            // Zero stands for infinite degrees of freedom, which makes the normal factor apply.
            analysis.mainTable.rows[i].ErrorSourceDegFreedom = 0;
            analysis.mainTable.rows[i].ErrorSourceDefined = false;
            analysis.mainTable.rows[i].IncludeInTotal = true;
        }
        // A factor of 1 leaves numbers alone in a unit conversion, so the expected limits can be
        // written without scaling.
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        session.UserEdited = true;
    }
    // The analyst types text into a cell that showed `before`.
    void type(int row, int col, const QString& text, const QString& before = QString()) {
        view.entered = before;
        view.cells[row][col] = text;
        // Raised again for every entry, because commitGridCell can leave it false.
        session.UserEdited = true;
        if (col == 3)
            EditStdUncertaintyCell(groups_, view, row, text);
        else if (col == 4)
            EditConfidenceCell(groups_, view, row, text);
        else
            EditErrorLimitsCell(groups_, view, row, text);
    }
    FakeMainScreenView view{session};
};

// A typed uncertainty replaces what the row had before: the degrees go from 12 to 0, the defined
// flag falls and the entered flag rises. The limits follow from the confidence already there, 1 *
// 1.95996, shown as 1.960.
TEST_F(MainScreenEditsTest, TypedStdUncertaintyGivesNormalLimitsAndInfiniteDegrees) {
    analysis.mainTable.rows[6].ErrorSourceConfidence = 95;
    view.cells[7][4] = QStringLiteral("95.00");
    // Seeded away from the values of SetUp; otherwise the checks for 0 and false below would pass
    // without the edit doing anything.
    analysis.mainTable.rows[6].ErrorSourceDegFreedom = 12;
    analysis.mainTable.rows[6].ErrorSourceDefined = true;
    type(7, 3, QStringLiteral("1"));
    EXPECT_NEAR(analysis.mainTable.rows[6].ErrorSourceLimits, kZ95, 1e-9);
    EXPECT_EQ(view.cells[7][5], QStringLiteral("1.960"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceDegFreedom, 0.0);
    EXPECT_FALSE(analysis.mainTable.rows[6].ErrorSourceDefined);
    EXPECT_TRUE(session.RowStdUncertaintyEntered[6]);
    // The total takes the row at once.
    EXPECT_GT(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
    EXPECT_FALSE(view.cells[13][3].isEmpty());
}

// Typing into row 1 also rewrites the subject parameter's record, since that row's uncertainty
// belongs to its specification. The record starts as a single-sided uniform one in data mode, so
// that each check below sees a real change.
TEST_F(MainScreenEditsTest, TypedBiasStdUncertaintyMakesTheSubjectANormalSpecification) {
    analysis.records.SUParameter.Distribution = QStringLiteral("Uniform");
    analysis.records.SUParameter.BiasDataMode = true;
    analysis.records.SUParameter.TwoSided = false;
    analysis.records.SUParameter.SingleSidedUpper = true;
    analysis.records.SUParameter.NominalValue = 10;
    analysis.mainTable.rows[0].ErrorSourceConfidence = 95;
    view.cells[1][4] = QStringLiteral("95.00");
    type(1, 3, QStringLiteral("0.5"));
    EXPECT_EQ(analysis.records.SUParameter.Distribution, QStringLiteral("Normal"));
    EXPECT_TRUE(analysis.records.SUParameter.TwoSided);
    EXPECT_FALSE(analysis.records.SUParameter.SingleSidedUpper);
    EXPECT_FALSE(analysis.records.SUParameter.BiasDataMode);
    EXPECT_DOUBLE_EQ(session.BiasStdUncertainty[ParameterSide::Subject], 0.5);
    // Limits lie around the nominal value: 0.5 * 1.95996 is 0.97998, which gives about 10.98 and
    // 9.02.
    EXPECT_NEAR(analysis.records.SUParameter.UpperLimit, 10 + 0.5 * kZ95, 1e-9);
    EXPECT_NEAR(analysis.records.SUParameter.LowerLimit, 10 - 0.5 * kZ95, 1e-9);
    // The row's confidence becomes the percentage in tolerance.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95);
}

// Three ways limits act on their neighbours, depending on what the row already knows: a confidence
// for display only, an uncertainty from a stored confidence, and a confidence from the bias
// distribution.
TEST_F(MainScreenEditsTest, TypedLimitsDeriveTheNeighbour) {
    // No worksheet, u = 1, confidence 0: a confidence is shown, not stored.
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1;
    // Limits of 2 with an uncertainty of 1 are two standard deviations, and a normal distribution
    // holds 95.45 % within them.
    type(7, 5, QStringLiteral("2"));
    EXPECT_EQ(view.cells[7][4], QStringLiteral("95.45"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 0.0);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 2.0);

    // With a confidence the limits give u.
    analysis.mainTable.rows[8].ErrorSourceConfidence = 99;
    view.cells[9][4] = QStringLiteral("99.00");
    type(9, 5, QStringLiteral("1"));
    // Limits divided by the factor: 1 / 2.5758 is about 0.388.
    EXPECT_NEAR(analysis.mainTable.rows[8].ErrorSourceStdUncertainty, 1 / kZ99, 1e-9);

    // Row 1 from a uniform bias of half-width 2: limits 1 hold 50 %.
    view.ConfidenceDerived = false;
    analysis.records.SUParameter.Distribution = QStringLiteral("Uniform");
    analysis.bias.SUDistributionHalfWidth = 2;
    analysis.mainTable.rows[0].ErrorSourceDefined = true;
    // The standard deviation of a uniform distribution is its half-width over the square root of
    // 3, so this agrees with the half-width of 2 set above.
    analysis.mainTable.rows[0].ErrorSourceStdUncertainty = 2 / std::sqrt(3.0);
    analysis.mainTable.rows[0].ErrorSourceConfidence = 100;
    view.cells[1][4] = QStringLiteral("100.00");
    type(1, 5, QStringLiteral("1"));
    // Limits of 1 cover half of the range from -2 to 2.
    EXPECT_EQ(view.cells[1][4], QStringLiteral("50.00"));
}

TEST_F(MainScreenEditsTest, TypedConfidenceGivesTheRowsCoverageFactor) {
    struct Case {
        const char* what;
        int row;
        const char* distribution;  // for the bias rows
        // A stored 10 is answered with the factor for 9 degrees, so the value counts readings
        // rather than the degrees themselves.
        double n;                  // stored degrees of freedom
        bool defined;
        const char* typed;
        double limits;
        // Null marks a case that is checked against a range only; its limits field is then not
        // read.
        const char* shown;
    };
    // With an uncertainty of 1 the half-widths are sqrt(3) for uniform, sqrt(2) for U-shaped and
    // sqrt(6) for triangular. Uniform at 50 % takes half of sqrt(3), 0.866. U-shaped at 50 % takes
    // sqrt(2) * sin(pi / 4), which is 1. Triangular at 75 % takes 1 - sqrt(0.25) = 0.5 of sqrt(6),
    // 1.225.
    const Case cases[] = {
        {"row 9 after a typed u", 9, "", 0, false, "99", 0.5 * kZ99, "1.288"},
        {"sample of ten", 3, "", 10, true, "95", kT95Dof9, "2.262"},
        {"uniform bias", 1, "Uniform", 0, true, "50", std::sqrt(3.0) * 0.5, "0.866"},
        {"U-shaped bias", 1, "U-Shaped", 0, true, "50", std::sqrt(2.0) * std::sin(M_PI / 4),
         "1.000"},
        {"triangular bias", 2, "Triangular", 0, true, "75", std::sqrt(6.0) * 0.5, "1.225"},
        {"cosine is not normal", 1, "Cosine", 0, true, "95", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int i = c.row - 1;
        // An uncertainty of 1 makes the limits equal to the factor itself; row 9 uses 0.5, so 0.5
        // * 2.5758 gives 1.288.
        analysis.mainTable.rows[i].ErrorSourceStdUncertainty = c.row == 9 ? 0.5 : 1.0;
        // Row 1 serves three cases, so limits left by an earlier one must not be able to satisfy
        // the next.
        analysis.mainTable.rows[i].ErrorSourceLimits = 0;
        analysis.mainTable.rows[i].ErrorSourceDegFreedom = c.n;
        analysis.mainTable.rows[i].ErrorSourceDefined = c.defined;
        // A row is either defined by a worksheet or typed by hand, so the two flags are set as
        // opposites.
        session.RowStdUncertaintyEntered[i] = !c.defined;
        // Row 1 draws its distribution from the subject record and row 2 from the MTE record. The
        // cases of rows 3 and 9 write to the MTE record too, which is harmless here because the
        // row 2 case sets its own afterwards.
        analysis.records.SUParameter.TwoSided = analysis.records.MTEParameter.TwoSided = true;
        (c.row == 1 ? analysis.records.SUParameter : analysis.records.MTEParameter).Distribution =
            QString::fromLatin1(c.distribution);
        type(c.row, 4, QString::fromLatin1(c.typed));
        if (!c.shown) {
            // The cosine's factor lies below the normal one.
            EXPECT_GT(analysis.mainTable.rows[i].ErrorSourceLimits, 1.5);
            EXPECT_LT(analysis.mainTable.rows[i].ErrorSourceLimits, kZ95);
            continue;
        }
        EXPECT_NEAR(analysis.mainTable.rows[i].ErrorSourceLimits, c.limits, 1e-6);
        EXPECT_EQ(view.cells[c.row][5], QString::fromLatin1(c.shown));
    }
    // Index 2 is table row 3, the sample of ten. Its factor is still stored after the later cases,
    // which edit rows 1 and 2.
    EXPECT_NEAR(analysis.samples.DataEntryTStatistic[2], kT95Dof9, 1e-6);
}

// Zero is accepted as a confidence, unlike -1 or 100, but no factor follows from it. Limits of 3
// and an uncertainty of 1 therefore both stay, and no confidence is worked back from them into the
// row.
TEST_F(MainScreenEditsTest, ConfidenceZeroIsStoredAndDerivesNothing) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[6].ErrorSourceLimits = 3;
    analysis.mainTable.rows[6].ErrorSourceConfidence = 95;
    session.RowStdUncertaintyEntered[6] = true;
    type(7, 4, QStringLiteral("0"));
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 3.0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 1.0);
}

TEST_F(MainScreenEditsTest, IllegalEntriesKeepTheOldValueAndText) {
    struct Case {
        int col;
        const char* typed;
        // Selects the expected message: the general "not a valid entry" text for a number out of
        // range, the wording of TypedNumberRefusal otherwise. 1e300 is a number that is too large
        // for the column, while 1e309 exceeds the range of a double and counts as no number.
        bool number;  // a number the column cannot take, or no number at all
    };
    // Beyond about 3.2e76 the fourth powers of the combination overflow.
    const Case cases[] = {{4, "-1", true},    {4, "100", true},  {4, "abc", false},
                          {5, "-1", true},    {3, "1x", false},  {3, "", false},
                          {3, "1e300", true}, {5, "4e76", true}, {3, "1e309", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set anew in every pass, so a value damaged by one case shows up in that case.
        analysis.mainTable.rows[4].ErrorSourceStdUncertainty = 0.25;
        analysis.mainTable.rows[4].ErrorSourceLimits = 0.5;
        analysis.mainTable.rows[4].ErrorSourceConfidence = 95;
        const size_t before = ui_->prompts.size();
        type(5, c.col, QString::fromLatin1(c.typed), QStringLiteral("old"));
        // Exactly one prompt per refusal. It has to be an ASSERT, because back() on an empty list
        // is undefined.
        ASSERT_EQ(ui_->prompts.size(), before + 1);
        EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Illegal Entry"));
        EXPECT_EQ(ui_->prompts.back().text,
                  c.number
                      ? QString::fromLatin1(c.typed) + "\nis not a valid entry.\nPlease Try Again."
                      : TypedNumberRefusal(QString::fromLatin1(c.typed)));
        EXPECT_EQ(view.cells[5][c.col], QStringLiteral("old"));
        EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.25);
        EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceLimits, 0.5);
        EXPECT_EQ(analysis.mainTable.rows[4].ErrorSourceConfidence, 95.0);
    }
    // Below it a value combines into finite figures, also beside a row of
    // finite degrees of freedom: (1e150 + 1)^2 / (1 / 9) = 9e300.
    EXPECT_EQ(typedEntry(QStringLiteral("1e76"), EntryKind::NonNegative), 1e76);
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 10;
    analysis.mainTable.rows[6].ErrorSourceConfidence = 95;
    view.cells[7][4] = QStringLiteral("95.00");
    // Typing gives row 7 infinite degrees, so only row 3 adds to the denominator: 1^4 / 9. The
    // numerator is about 1e300, and the quotient 9e300 still fits a double.
    type(7, 3, QStringLiteral("1e75"));
    // The 1 in row 3 vanishes in rounding beside 1e150, so the root is 1e75 exactly as typed.
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 1e75);
    EXPECT_DOUBLE_EQ(session.TotalErrorLimits, kZ95 * 1e75);
    EXPECT_DOUBLE_EQ(analysis.mainTable.TotalDegreesOfFreedom, 9e300);
    // Thousands separators and blanks are fine.
    EXPECT_EQ(typedEntry(QStringLiteral(" 1,250.5 "), EntryKind::NonNegative), 1250.5);
    EXPECT_EQ(typedEntry(QStringLiteral("99.99"), EntryKind::Confidence), 99.99);
    settings.ThousandsSeparator = QStringLiteral(".");
    settings.DecimalSeparator = QStringLiteral(",");
    // Needed after each change of separators, as in SetUp; the comma and the point now swap roles
    // and the same number is read.
    useNumberSeparatorsOf(settings);
    EXPECT_EQ(typedEntry(QStringLiteral("1.250,5"), EntryKind::NonNegative), 1250.5);
}

// A main-table cell reads a typed number as every other box does.
TEST_F(MainScreenEditsTest, CellsReadTypedNumbersAsEveryBoxDoes) {
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region, &settings);
        for (const TypedNumberCase& c : kTypedNumbers) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.typed);
            const QString typed = QString::fromLatin1(c.typed);
            // Both sides are empty for a text that must be refused, so one comparison covers
            // accepted and refused entries.
            EXPECT_EQ(typedEntry(typed, EntryKind::NonNegative), c.under(region));
            if (c.under(region))
                continue;
            // Refused in the words every number box uses.
            const size_t before = ui_->prompts.size();
            type(5, 3, typed, QStringLiteral("old"));
            ASSERT_EQ(ui_->prompts.size(), before + 1);
            EXPECT_EQ(ui_->prompts.back().title, kTypedNumberRefusalTitle);
            EXPECT_EQ(ui_->prompts.back().text, TypedNumberRefusal(typed));
        }
    }
}

TEST_F(MainScreenEditsTest, TotalRowTakesNoTypedUncertaintyOrLimits) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[6].ErrorSourceConfidence = 95;
    analysis.mainTable.TotalConfidence = 95;
    // Combines first, so the total has figures of its own, an uncertainty of 1 and limits of about
    // 1.96, that a typed 7 or 9 could damage.
    recombineTotal(groups_, view);
    const double u = analysis.mainTable.rows[12].ErrorSourceStdUncertainty,
                 L = session.TotalErrorLimits;
    const QString shownU = view.cells[13][3], shownL = view.cells[13][5];
    type(13, 3, QStringLiteral("7"), shownU);
    // commitGridCell takes the column before the row, the reverse of type().
    commitGridCell(groups_, view, 3, 13);
    type(13, 5, QStringLiteral("9"), shownL);
    commitGridCell(groups_, view, 5, 13);
    EXPECT_EQ(view.cells[13][3], shownU);
    EXPECT_EQ(view.cells[13][5], shownL);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, u);
    // The total's limits are held twice, in the total row and in the session, and the two must
    // agree.
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, L);
}

// The cell shows a word where the row stores 1e99. A commit that read the text back as a number
// would lose the stored value, so it must leave both alone and only clear the edited flag.
TEST_F(MainScreenEditsTest, CommitKeepsLimitsThatTheCellShowsAsInfinite) {
    analysis.mainTable.rows[6].ErrorSourceLimits = 1e99;
    view.cells[7][5] = QStringLiteral("infinite");
    session.UserEdited = true;
    commitGridCell(groups_, view, 5, 7);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceLimits, 1e99);
    EXPECT_EQ(view.cells[7][5], QStringLiteral("infinite"));
    EXPECT_FALSE(session.UserEdited);
}

TEST_F(MainScreenEditsTest, UntickingRowsRecombinesAndGreysTheType) {
    // Leaves just rows 7 and 8 in the total, so that 3 and 4 combine to sqrt(9 + 16) = 5.
    for (int i = 0; i < 12; ++i)
        analysis.mainTable.rows[i].IncludeInTotal = false;
    analysis.mainTable.rows[6].IncludeInTotal = analysis.mainTable.rows[7].IncludeInTotal = true;
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 3;
    analysis.mainTable.rows[7].ErrorSourceStdUncertainty = 4;
    analysis.mainTable.TotalConfidence = 95;
    recombineTotal(groups_, view);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 5.0, 1e-12);

    // The flag in the analysis changes first; ApplyIncludeInTotal then takes the cell row, 8 for
    // rows[7].
    analysis.mainTable.rows[7].IncludeInTotal = false;
    ApplyIncludeInTotal(groups_, view, 8);
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 3.0, 1e-12);
    EXPECT_TRUE(view.greyedType[8]);
    EXPECT_TRUE(view.painting);

    analysis.mainTable.rows[6].IncludeInTotal = false;
    ApplyIncludeInTotal(groups_, view, 7);
    // With no row left in the total, its limits become a formatted zero rather than keeping the
    // last figure.
    EXPECT_EQ(session.TotalErrorLimits, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, 0.0);
    EXPECT_EQ(view.cells[13][5], QStringLiteral("0.000"));

    // Nothing while the screen loads.
    view.loading = true;
    analysis.mainTable.rows[6].IncludeInTotal = true;
    ApplyIncludeInTotal(groups_, view, 7);
    // Row 7 has an uncertainty of 3 and is ticked again, so a recombination would have given 3
    // here.
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
}

}  // namespace
