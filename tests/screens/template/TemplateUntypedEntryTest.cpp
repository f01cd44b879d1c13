// What the template's tolerance boxes show (a fixed part converted to the
// nominal units, a number rounded to its format) is no entry: a focus pass,
// the shown text typed again and an unedited commit leave the analysis and
// the template as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "document/AnalysisReader.h"
#include "platform/numbers/NumberSettings.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/Fixtures.h"
#include "support/StateComparison.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"

namespace {

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A length in metres with its tolerance in feet, shown in metres: 0.5 ft
// shows as 0.2 m, which read back would be 0.656 ft.
ParameterRecord metresWithFeet() {
    ParameterRecord p = twoSidedSpec();
    p.ParameterName = "Length";
    p.NominalValue = 2;
    p.NominalValueFormat = "#,##0.0";
    p.NominalUnits = "m";
    p.OffsetUnits = "ft";
    p.ToleranceUnitFactor = 1 / 0.3048;
    p.DisplayUnitOption = 0;
    p.UpperFixedOffset = p.LowerFixedOffset = 0.5;
    p.UpperFixedOffsetFormat = p.LowerFixedOffsetFormat = "#,##0.0";
    p.PctOfReadingUnits = "pct";
    p.UpperPctOfReading = p.LowerPctOfReading = 0.01234;
    p.UpperPctOfReadingFormat = p.LowerPctOfReadingFormat = "#,##0.00";  // held finer than shown
    p.FullScale = 25.04;
    p.FullScaleFormat = "#,##0.0";
    p.PctOfScaleUnits = "pct";
    p.UpperPctOfScale = p.LowerPctOfScale = 0.01;
    p.UpperPctOfScaleFormat = p.LowerPctOfScaleFormat = "#,##0.00";
    p.BiasOffset = 0.0012345;
    p.BiasOffsetFormat = "#,##0.000";
    p.PctInTolerance = 95.4499;
    p.PctInToleranceFormat = "##0.00";
    return p;
}

class TemplateUntypedEntryTest : public ParameterTemplateTest {
protected:
    // The template of the subject (4) or the measuring parameter (5) over
    // the metres-and-feet specification or the rich analysis of the fixtures.
    ParameterTemplate& openOver(int screen, bool rich) {
        window_.reset();
        resetGroups();
        if (rich) {
            EXPECT_TRUE(
                ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        } else {
            (screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter) =
                metresWithFeet();
        }
        return open(screen);
    }
    void expectUnchanged(const Analysis& before, const ParameterRecord& working,
                         const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(before == analysis)
            << differingAnalysisValues(before, analysis).join(", ").toStdString();
        EXPECT_TRUE(working == session.TemplateParameter);
        EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperFixedOffset, working.UpperFixedOffset);
        EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset,
                         working.UpperToleranceOffset);
    }
};

const char* const kToleranceBoxes[] = {
    "UpperFixedBox",     "LowerFixedBox",     "UpperPctReadingBox", "LowerPctReadingBox",
    "UpperPctScaleBox",  "UpperPctRangeBox",  "PctInToleranceBox",  "txt_PctInTail(0)",
    "txt_PctInTail(1)",  "ParameterBiasBox",  "UpperScaleLimitBox",
};

TEST_F(TemplateUntypedEntryTest, AFocusPassOverAToleranceBoxChangesNothing) {
    for (bool rich : {false, true}) {
        for (int screen : {4, 5}) {
            for (const char* name : kToleranceBoxes) {
                openOver(screen, rich);
                const Analysis before = analysis;
                const ParameterRecord working = session.TemplateParameter;
                // Clicked into and left with Tab: nothing typed.
                QLineEdit* box = control<QLineEdit>(name);
                enterField(box);
                pressKey(box, Qt::Key_Tab);
                leaveField(box);
                expectUnchanged(before, working,
                                std::string(rich ? "rich " : "") + std::to_string(screen) + " " +
                                    name + " '" + box->text().toStdString() + "'");
            }
        }
    }
}

TEST_F(TemplateUntypedEntryTest, TheShownTextTypedAgainOrEnterChangesNothing) {
    for (bool enter : {false, true}) {
        for (int screen : {4, 5}) {
            for (const char* name : kToleranceBoxes) {
                openOver(screen, false);
                const Analysis before = analysis;
                const ParameterRecord working = session.TemplateParameter;
                QLineEdit* box = control<QLineEdit>(name);
                const QString shown = box->text();
                typeInto(box, shown, false);
                if (enter)
                    pressKey(box, Qt::Key_Return);
                leaveField(box);
                expectUnchanged(before, working,
                                std::to_string(screen) + " " + name + " '" + shown.toStdString() +
                                    (enter ? "' Enter" : "'"));
            }
        }
    }
}

// The boxes that store at every key give back what they held when their
// text is typed again as it was shown.
TEST_F(TemplateUntypedEntryTest, AnIdentificationNumberTypedAgainAsShownKeepsItsValue) {
    for (int screen : {4, 5}) {
        for (const char* name :
             {"NominalValueBox", "RangeLimitBox(0)", "RangeLimitBox(1)", "UpperScaleLimitBox"}) {
            ParameterRecord p = metresWithFeet();
            p.NominalValue = 2.04;  // shown "2.0 m"
            p.LowerRangeLimit = 0.012;
            p.UpperRangeLimit = 30.04;
            p.RangeLimitFormat = "#,##0.0";
            window_.reset();
            resetGroups();
            (screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter) = p;
            open(screen);
            const Analysis before = analysis;
            const ParameterRecord working = session.TemplateParameter;
            QLineEdit* box = control<QLineEdit>(name);
            const QString shown = box->text();
            typeInto(box, shown);
            SCOPED_TRACE(std::to_string(screen) + " " + name + " '" + shown.toStdString() + "'");
            EXPECT_TRUE(before == analysis)
                << differingAnalysisValues(before, analysis).join(", ").toStdString();
            EXPECT_DOUBLE_EQ(session.TemplateParameter.NominalValue, working.NominalValue);
            EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerRangeLimit, working.LowerRangeLimit);
            EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperRangeLimit, working.UpperRangeLimit);
            EXPECT_DOUBLE_EQ(session.TemplateParameter.FullScale, working.FullScale);
            EXPECT_TRUE(working == session.TemplateParameter);
        }
    }
}

TEST_F(TemplateUntypedEntryTest, TheConvertedFixedPartKeepsItsValueThroughAnUneditedCommit) {
    for (int screen : {4, 5}) {
        SCOPED_TRACE(screen);
        ParameterTemplate& w = openOver(screen, false);
        QLineEdit* fixed = control<QLineEdit>("UpperFixedBox");
        ASSERT_EQ(fixed->text(), "0.2");  // 0.1524 m
        // The commit of the tab strip while the box holds the focus, nothing typed.
        w.show();
        ASSERT_TRUE(activate(&w));
        fixed->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), fixed);
        w.pressCommitButton();
        const ParameterRecord& store =
            screen == 4 ? analysis.records.SUParameter : analysis.records.MTEParameter;
        EXPECT_DOUBLE_EQ(store.UpperFixedOffset, 0.5);
        EXPECT_DOUBLE_EQ(store.LowerFixedOffset, 0.5);
        // A typed fixed part is taken in the nominal units shown: 0.3 m is 0.984 ft.
        typeInto(fixed, "0.3");
        EXPECT_NEAR(session.TemplateParameter.UpperFixedOffset, 0.3 / 0.3048, 1e-12);
    }
}

// A choice and back shows the template again from what it holds: a retyped
// interval and a symmetry held while single-sided show as they did.
TEST_F(TemplateUntypedEntryTest, AChoiceAndBackShowsWhatTheBoxesShowedAfterARetype) {
    const ScopedNumberSeparators separators({QStringLiteral(","), QStringLiteral(".")});
    ParameterTemplate& w = openOver(4, true);
    w.show();
    QLineEdit* interval = control<QLineEdit>("CalIntervalBox");
    auto* symmetry = control<QCheckBox>("chk_Symmetry");
    // Written out, past what the plain text of a number writes out.
    ASSERT_EQ(interval->text(), "123,456,789,012,346,000.00");
    ASSERT_TRUE(session.TemplateParameter.SingleSidedUpper);
    ASSERT_TRUE(session.TemplateParameter.SymmetricSpecs);
    ASSERT_TRUE(symmetry->isChecked());
    const ParameterRecord held = session.TemplateParameter;
    typeInto(interval, interval->text());
    EXPECT_EQ(session.TemplateParameter.CalIntervalFormat, held.CalIntervalFormat);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.CalInterval, held.CalInterval);

    control<QRadioButton>("opt_TolOption(1)")->click();
    control<QRadioButton>("opt_TolOption(0)")->click();
    EXPECT_EQ(interval->text(), "123,456,789,012,346,000.00");
    EXPECT_TRUE(symmetry->isChecked());
    EXPECT_FALSE(symmetry->isEnabled());
    // Two sides put the held symmetry back in force.
    control<QRadioButton>("TwoSideOption")->click();
    EXPECT_TRUE(symmetry->isChecked());
    EXPECT_TRUE(symmetry->isEnabled());
    EXPECT_TRUE(session.TemplateParameter.SymmetricSpecs);
}

}  // namespace
