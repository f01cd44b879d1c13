#include "screens/main/MainScreenEdits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FakeMainScreenView.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "screens/main/MainScreenCommands.h"
#include "support/TestEnvironment.h"

namespace {

// Normal and Student's t quantiles from published tables.
constexpr double kZ95 = 1.959963984540054;
constexpr double kZ99 = 2.575829303548901;
constexpr double kT95Dof9 = 2.262157162798205;

class MainScreenEditsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        ResetAnalysis(gAnalysis, gSession, gSettings);
        for (int i = 0; i < 13; ++i) {
            ErrorSourceStdUncertaintyFormat[i] = QStringLiteral("#,##0.000");
            ErrorSourceLimitsFormat[i] = QStringLiteral("#,##0.000");
            ErrorSourceConfidenceFormat[i] = QStringLiteral("#,##0.00");
            ErrorSourceStdUncertainty[i] = ErrorSourceLimits[i] = ErrorSourceConfidence[i] = 0;
            ErrorSourceDegFreedom[i] = 0;
            ErrorSourceDefined[i] = false;
            IncludeInTotal[i] = true;
        }
        SUParameter.ToleranceUnitFactor = 1.0;
        UserEdited = true;
    }
    // The analyst types text into a cell that showed `before`.
    void type(int row, int col, const QString& text, const QString& before = QString()) {
        view.entered = before;
        view.cells[row][col] = text;
        UserEdited = true;
        if (col == 3)
            EditStdUncertaintyCell(ProcessGroups(), view, row, text);
        else if (col == 4)
            EditConfidenceCell(ProcessGroups(), view, row, text);
        else
            EditErrorLimitsCell(ProcessGroups(), view, row, text);
    }
    FakeMainScreenView view;
};

TEST_F(MainScreenEditsTest, TypedStdUncertaintyGivesNormalLimitsAndInfiniteDegrees) {
    ErrorSourceConfidence[6] = 95;
    view.cells[7][4] = QStringLiteral("95.00");
    ErrorSourceDegFreedom[6] = 12;
    ErrorSourceDefined[6] = true;
    type(7, 3, QStringLiteral("1"));
    EXPECT_NEAR(ErrorSourceLimits[6], kZ95, 1e-9);
    EXPECT_EQ(view.cells[7][5], QStringLiteral("1.960"));
    EXPECT_EQ(ErrorSourceDegFreedom[6], 0.0);
    EXPECT_FALSE(ErrorSourceDefined[6]);
    EXPECT_TRUE(RowStdUncertaintyEntered[6]);
    // The total takes the row at once.
    EXPECT_GT(ErrorSourceStdUncertainty[12], 0.0);
    EXPECT_FALSE(view.cells[13][3].isEmpty());
}

TEST_F(MainScreenEditsTest, TypedBiasStdUncertaintyMakesTheSubjectANormalSpecification) {
    SUParameter.Distribution = QStringLiteral("Uniform");
    SUParameter.BiasDataMode = true;
    SUParameter.TwoSided = false;
    SUParameter.SingleSidedUpper = true;
    SUParameter.NominalValue = 10;
    ErrorSourceConfidence[0] = 95;
    view.cells[1][4] = QStringLiteral("95.00");
    type(1, 3, QStringLiteral("0.5"));
    EXPECT_EQ(SUParameter.Distribution, QStringLiteral("Normal"));
    EXPECT_TRUE(SUParameter.TwoSided);
    EXPECT_FALSE(SUParameter.SingleSidedUpper);
    EXPECT_FALSE(SUParameter.BiasDataMode);
    EXPECT_DOUBLE_EQ(SUBiasStdUncertainty, 0.5);
    EXPECT_NEAR(SUParameter.UpperLimit, 10 + 0.5 * kZ95, 1e-9);
    EXPECT_NEAR(SUParameter.LowerLimit, 10 - 0.5 * kZ95, 1e-9);
    EXPECT_DOUBLE_EQ(SUParameter.PctInTolerance, 95);
}

TEST_F(MainScreenEditsTest, TypedLimitsDeriveTheNeighbour) {
    // No worksheet, u = 1, confidence 0: a confidence is shown, not stored.
    ErrorSourceStdUncertainty[6] = 1;
    type(7, 5, QStringLiteral("2"));
    EXPECT_EQ(view.cells[7][4], QStringLiteral("95.45"));
    EXPECT_EQ(ErrorSourceConfidence[6], 0.0);
    EXPECT_DOUBLE_EQ(ErrorSourceLimits[6], 2.0);

    // With a confidence the limits give u.
    ErrorSourceConfidence[8] = 99;
    view.cells[9][4] = QStringLiteral("99.00");
    type(9, 5, QStringLiteral("1"));
    EXPECT_NEAR(ErrorSourceStdUncertainty[8], 1 / kZ99, 1e-9);

    // Row 1 from a uniform bias of half-width 2: limits 1 hold 50 %.
    view.ConfidenceDerived = false;
    SUParameter.Distribution = QStringLiteral("Uniform");
    SUDistributionHalfWidth = 2;
    ErrorSourceDefined[0] = true;
    ErrorSourceStdUncertainty[0] = 2 / std::sqrt(3.0);
    ErrorSourceConfidence[0] = 100;
    view.cells[1][4] = QStringLiteral("100.00");
    type(1, 5, QStringLiteral("1"));
    EXPECT_EQ(view.cells[1][4], QStringLiteral("50.00"));
}

TEST_F(MainScreenEditsTest, TypedConfidenceGivesTheRowsCoverageFactor) {
    struct Case {
        const char* what;
        int row;
        const char* distribution;  // for the bias rows
        double n;                  // stored degrees of freedom
        bool defined;
        const char* typed;
        double limits;
        const char* shown;
    };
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
        ErrorSourceStdUncertainty[i] = c.row == 9 ? 0.5 : 1.0;
        ErrorSourceLimits[i] = 0;
        ErrorSourceDegFreedom[i] = c.n;
        ErrorSourceDefined[i] = c.defined;
        RowStdUncertaintyEntered[i] = !c.defined;
        SUParameter.TwoSided = MTEParameter.TwoSided = true;
        (c.row == 1 ? SUParameter : MTEParameter).Distribution =
            QString::fromLatin1(c.distribution);
        type(c.row, 4, QString::fromLatin1(c.typed));
        if (!c.shown) {
            // The cosine's factor lies below the normal one.
            EXPECT_GT(ErrorSourceLimits[i], 1.5);
            EXPECT_LT(ErrorSourceLimits[i], kZ95);
            continue;
        }
        EXPECT_NEAR(ErrorSourceLimits[i], c.limits, 1e-6);
        EXPECT_EQ(view.cells[c.row][5], QString::fromLatin1(c.shown));
    }
    EXPECT_NEAR(DataEntryTStatistic[2], kT95Dof9, 1e-6);
}

TEST_F(MainScreenEditsTest, ConfidenceZeroIsStoredAndDerivesNothing) {
    ErrorSourceStdUncertainty[6] = 1;
    ErrorSourceLimits[6] = 3;
    ErrorSourceConfidence[6] = 95;
    RowStdUncertaintyEntered[6] = true;
    type(7, 4, QStringLiteral("0"));
    EXPECT_EQ(ErrorSourceConfidence[6], 0.0);
    EXPECT_EQ(ErrorSourceLimits[6], 3.0);
    EXPECT_EQ(ErrorSourceStdUncertainty[6], 1.0);
}

TEST_F(MainScreenEditsTest, IllegalEntriesKeepTheOldValueAndText) {
    struct Case {
        int col;
        const char* typed;
    };
    // Beyond about 3.2e76 the fourth powers of the combination overflow.
    const Case cases[] = {{4, "-1"}, {4, "100"},   {4, "abc"},  {5, "-1"},   {3, "1x"},
                          {3, ""},   {3, "1e300"}, {5, "4e76"}, {3, "1e309"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ErrorSourceStdUncertainty[4] = 0.25;
        ErrorSourceLimits[4] = 0.5;
        ErrorSourceConfidence[4] = 95;
        const size_t before = ui_->prompts.size();
        type(5, c.col, QString::fromLatin1(c.typed), QStringLiteral("old"));
        ASSERT_EQ(ui_->prompts.size(), before + 1);
        EXPECT_EQ(ui_->prompts.back().title, QStringLiteral("Illegal Entry"));
        EXPECT_EQ(ui_->prompts.back().text,
                  QString::fromLatin1(c.typed) + "\nis not a valid entry.\nPlease Try Again.");
        EXPECT_EQ(view.cells[5][c.col], QStringLiteral("old"));
        EXPECT_EQ(ErrorSourceStdUncertainty[4], 0.25);
        EXPECT_EQ(ErrorSourceLimits[4], 0.5);
        EXPECT_EQ(ErrorSourceConfidence[4], 95.0);
    }
    // Below it a value combines into finite figures, also beside a row of
    // finite degrees of freedom: (1e150 + 1)^2 / (1 / 9) = 9e300.
    EXPECT_EQ(typedEntry(gSettings, QStringLiteral("1e76"), EntryKind::NonNegative), 1e76);
    ErrorSourceStdUncertainty[2] = 1;
    ErrorSourceDegFreedom[2] = 10;
    ErrorSourceConfidence[6] = 95;
    view.cells[7][4] = QStringLiteral("95.00");
    type(7, 3, QStringLiteral("1e75"));
    EXPECT_DOUBLE_EQ(ErrorSourceStdUncertainty[12], 1e75);
    EXPECT_DOUBLE_EQ(TotalErrorLimits, kZ95 * 1e75);
    EXPECT_DOUBLE_EQ(TotalDegreesOfFreedom, 9e300);
    // Thousands separators and blanks are fine.
    EXPECT_EQ(typedEntry(gSettings, QStringLiteral(" 1,250.5 "), EntryKind::NonNegative), 1250.5);
    EXPECT_EQ(typedEntry(gSettings, QStringLiteral("99.99"), EntryKind::Confidence), 99.99);
    ThousandsSeparator = QStringLiteral(".");
    DecimalSeparator = QStringLiteral(",");
    EXPECT_EQ(typedEntry(gSettings, QStringLiteral("1.250,5"), EntryKind::NonNegative), 1250.5);
}

TEST_F(MainScreenEditsTest, TotalRowTakesNoTypedUncertaintyOrLimits) {
    ErrorSourceStdUncertainty[6] = 1;
    ErrorSourceConfidence[6] = 95;
    TotalConfidence = 95;
    recombineTotal(ProcessGroups(), view);
    const double u = ErrorSourceStdUncertainty[12], L = TotalErrorLimits;
    const QString shownU = view.cells[13][3], shownL = view.cells[13][5];
    type(13, 3, QStringLiteral("7"), shownU);
    commitGridCell(ProcessGroups(), view, 3, 13);
    type(13, 5, QStringLiteral("9"), shownL);
    commitGridCell(ProcessGroups(), view, 5, 13);
    EXPECT_EQ(view.cells[13][3], shownU);
    EXPECT_EQ(view.cells[13][5], shownL);
    EXPECT_EQ(ErrorSourceStdUncertainty[12], u);
    EXPECT_EQ(ErrorSourceLimits[12], L);
}

TEST_F(MainScreenEditsTest, CommitKeepsLimitsThatTheCellShowsAsInfinite) {
    ErrorSourceLimits[6] = 1e99;
    view.cells[7][5] = QStringLiteral("infinite");
    UserEdited = true;
    commitGridCell(ProcessGroups(), view, 5, 7);
    EXPECT_EQ(ErrorSourceLimits[6], 1e99);
    EXPECT_EQ(view.cells[7][5], QStringLiteral("infinite"));
    EXPECT_FALSE(UserEdited);
}

TEST_F(MainScreenEditsTest, UntickingRowsRecombinesAndGreysTheType) {
    for (int i = 0; i < 12; ++i)
        IncludeInTotal[i] = false;
    IncludeInTotal[6] = IncludeInTotal[7] = true;
    ErrorSourceStdUncertainty[6] = 3;
    ErrorSourceStdUncertainty[7] = 4;
    TotalConfidence = 95;
    recombineTotal(ProcessGroups(), view);
    EXPECT_NEAR(ErrorSourceStdUncertainty[12], 5.0, 1e-12);

    IncludeInTotal[7] = false;
    ApplyIncludeInTotal(ProcessGroups(), view, 8);
    EXPECT_NEAR(ErrorSourceStdUncertainty[12], 3.0, 1e-12);
    EXPECT_TRUE(view.greyedType[8]);
    EXPECT_TRUE(view.painting);

    IncludeInTotal[6] = false;
    ApplyIncludeInTotal(ProcessGroups(), view, 7);
    EXPECT_EQ(TotalErrorLimits, 0.0);
    EXPECT_EQ(ErrorSourceLimits[12], 0.0);
    EXPECT_EQ(view.cells[13][5], QStringLiteral("0.000"));

    // Nothing while the screen loads.
    view.loading = true;
    IncludeInTotal[6] = true;
    ApplyIncludeInTotal(ProcessGroups(), view, 7);
    EXPECT_EQ(ErrorSourceStdUncertainty[12], 0.0);
}

}  // namespace
