// What the bias worksheet's boxes show is no entry: a focus pass, the text
// shown typed again and Cancel after edits leave the analysis as it was.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>

#include "document/AnalysisReader.h"
#include "support/Fixtures.h"
#include "support/StateComparison.h"
#include "worksheets/bias/BiasWorksheetFixture.h"

namespace {

class UntypedEntryTest : public ToleranceOffsetWorksheetTest {
protected:
    // The rich analysis of the fixtures, or the two-sided subject with a
    // measuring parameter of its own.
    void fill(bool richFixture) {
        owned_ = OwnedGroups{};
        g.settings.UnitsDatabasePath = scratch("units.mdb");
        if (richFixture) {
            ASSERT_TRUE(ReadAnalysisFile(g.analysis, g.session, g.settings,
                                         fixturePath("/analysis_rich.vlm")));
            g.settings.UnitsDatabasePath = scratch("units.mdb");
            return;
        }
        fillSubject();
        ParameterRecord& m = g.analysis.records.MTEParameter;
        m = g.analysis.records.SUParameter;
        m.ParameterName = "Reference";
        m.UpperFixedOffset = m.LowerFixedOffset = 1;
        g.session.BiasOutdated[ParameterSide::Measuring] = true;
    }
    void close() {
        if (window_)
            delete window_.data();
    }
    // What the worksheet would hand on: the analysis, the working copy, the
    // bias and whether it is included.
    struct Seen {
        Analysis analysis;
        ParameterRecord working;
        QString bias;
        bool included;
    };
    Seen seen() {
        return {g.analysis, g.session.TemplateParameter, box("ParameterBiasBox")->text(),
                control<QCheckBox>("chk_IncludeBias")->isChecked()};
    }
    void expectUnchanged(const Seen& before, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(before.analysis == g.analysis)
            << differingAnalysisValues(before.analysis, g.analysis).join(", ").toStdString();
        EXPECT_TRUE(before.working == g.session.TemplateParameter);
        EXPECT_EQ(box("ParameterBiasBox")->text(), before.bias);
        EXPECT_EQ(control<QCheckBox>("chk_IncludeBias")->isChecked(), before.included);
    }
};

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

const char* const kEntryBoxes[] = {
    "txt_UpperFixed",     "txt_LowerFixed",     "txt_UpperPctReading", "txt_LowerPctReading",
    "txt_UpperPctScale",  "txt_UpperPctRange",  "txt_PctInTail(0)",    "txt_PctInTail(1)",
    "txt_PctInTol",       "ParameterBiasBox",   "txt_StdUncertainty",  "txt_CoverageFactor",
    "txt_SampleSize",     "txt_ExpandedUncertainty",
};

TEST_F(UntypedEntryTest, AFocusPassOverAnyBoxChangesNothing) {
    for (bool rich : {false, true}) {
        for (const char* kind : {"SU", "MTE"}) {
            for (const char* name : kEntryBoxes) {
                fill(rich);
                open(kind);
                const Seen before = seen();
                // Clicked into and left with Tab: nothing typed.
                QLineEdit* b = box(name);
                enterField(b);
                pressKey(b, Qt::Key_Tab);
                leaveField(b);
                expectUnchanged(before, std::string(rich ? "rich " : "") + kind + " " + name);
                close();
            }
        }
    }
}

TEST_F(UntypedEntryTest, TheShownTextTypedAgainChangesNothing) {
    for (bool rich : {false, true}) {
        for (const char* kind : {"SU", "MTE"}) {
            for (const char* name : kEntryBoxes) {
                fill(rich);
                open(kind);
                const Seen before = seen();
                QLineEdit* b = box(name);
                const QString shown = b->text();
                typeInto(b, shown.isEmpty() ? QString() : shown);
                expectUnchanged(before, std::string(rich ? "rich " : "") + kind + " " + name +
                                            " '" + shown.toStdString() + "'");
                close();
            }
        }
    }
}

// A typed bias is the parameter's: no % in-tolerance, the same or a new one, drops it.
TEST_F(UntypedEntryTest, APctInToleranceKeepsATypedBias) {
    open("SU");
    typeInto(box("ParameterBiasBox"), "0.001");  // volts: 1 mV
    ASSERT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0.001);
    const QString bias = box("ParameterBiasBox")->text();
    // 95 % held as "95.00": the same value in other formats is no new entry.
    for (const char* same : {"95", "95.0", "95.00"}) {
        typeInto(box("txt_PctInTol"), same);
        EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0.001) << same;
        EXPECT_EQ(box("ParameterBiasBox")->text(), bias) << same;
        EXPECT_EQ(box("txt_PctInTol")->text(), "95.00") << same;
    }
    typeInto(box("txt_PctInTol"), "96");
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.BiasOffset, 0.001);
    EXPECT_EQ(box("ParameterBiasBox")->text(), bias);
    EXPECT_DOUBLE_EQ(g.session.TemplateParameter.PctInTolerance, 96);
}

// The details grids show numbers rounded to their formats and the interval
// in a form of its own: an unedited OK reads none of it back.
TEST_F(UntypedEntryTest, AnUneditedOkKeepsWhatTheGridsShowRounded) {
    fill(false);
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.NominalValue = 10.00004;  // shown 10.000 V
    s.FullScale = 25.04;
    s.FullScaleFormat = "#,##0";
    s.LowerRangeLimit = 0.25;
    s.UpperRangeLimit = 30.5;
    s.RangeLimitFormat = "#,##0";
    s.CalInterval = 1.2345678901234568e17;
    s.CalIntervalFormat = "#,##0.00";
    s.IntervalUnits = "Months";
    const ParameterRecord before = s;
    open("SU");
    window_->mnu_OK_Click();
    EXPECT_FALSE(isOpen());
    const ParameterRecord& after = g.analysis.records.SUParameter;
    EXPECT_DOUBLE_EQ(after.NominalValue, before.NominalValue);
    EXPECT_EQ(after.NominalValueFormat, before.NominalValueFormat);
    EXPECT_DOUBLE_EQ(after.FullScale, before.FullScale);
    EXPECT_EQ(after.FullScaleFormat, before.FullScaleFormat);
    EXPECT_DOUBLE_EQ(after.LowerRangeLimit, before.LowerRangeLimit);
    EXPECT_DOUBLE_EQ(after.UpperRangeLimit, before.UpperRangeLimit);
    EXPECT_EQ(after.RangeLimitFormat, before.RangeLimitFormat);
    EXPECT_DOUBLE_EQ(after.CalInterval, before.CalInterval);
    EXPECT_EQ(after.CalIntervalFormat, before.CalIntervalFormat);
}

// Units of an area the units database lacks keep the index they were stored with.
TEST_F(UntypedEntryTest, AnUneditedOkKeepsTheIndexOfUnitsTheListLacks) {
    fill(false);
    g.analysis.records.MeasurementArea = "Voltage, DC";
    ParameterRecord& s = g.analysis.records.SUParameter;
    s.MeasurementArea = "Voltage, DC";
    s.NominalUnitsIndex = 3;
    open("SU");
    window_->mnu_OK_Click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(g.analysis.records.SUParameter.NominalUnits, "V");
    EXPECT_EQ(g.analysis.records.SUParameter.NominalUnitsIndex, 3);
}

// The include box clicked and clicked back on the rich analysis (a subject
// whose bias is not included, with no % in-tolerance): the parameters are
// as they were.
TEST_F(UntypedEntryTest, TheIncludeBoxClickedAndClickedBackChangesNothing) {
    for (const char* kind : {"SU", "MTE"}) {
        SCOPED_TRACE(kind);
        fill(true);
        open(kind);
        const ParameterRecords before = g.analysis.records;
        auto* include = control<QCheckBox>("chk_IncludeBias");
        include->click();
        include->click();
        EXPECT_TRUE(before == g.analysis.records);
        EXPECT_EQ(g.analysis.records.SUParameter.PctInTailEntered,
                  before.SUParameter.PctInTailEntered);
        close();
    }
}

// An option chosen and the one before chosen again, nothing done between:
// the parameters, the working copy and the bias group are as they were.
TEST_F(UntypedEntryTest, AnOptionChosenAndChosenBackChangesNothing) {
    const std::pair<const char*, const char*> choices[] = {
        {"opt_SpecOption(1)", "opt_SpecOption(0)"},
        {"opt_SpecOption(2)", "opt_SpecOption(0)"},
        {"opt_TwoSided", "opt_SingleSidedUpper"},
        {"opt_SingleSidedLower", "opt_SingleSidedUpper"},
        {"opt_SpecCombo(0)", "opt_SpecCombo(2)"},
    };
    for (const auto& [chosen, back] : choices) {
        SCOPED_TRACE(chosen);
        fill(true);
        open("SU");
        ASSERT_TRUE(option("opt_SpecOption(0)")->isChecked());
        ASSERT_TRUE(option("opt_SingleSidedUpper")->isChecked());
        ASSERT_TRUE(option("opt_SpecCombo(2)")->isChecked());
        const Analysis before = g.analysis;
        const ParameterRecord working = g.session.TemplateParameter;
        const bool symmetry = control<QCheckBox>("chk_Symmetry")->isChecked();
        QStringList shown;
        for (const char* name : kEntryBoxes)
            shown << box(name)->text();
        option(chosen)->click();
        option(back)->click();
        EXPECT_EQ(control<QCheckBox>("chk_Symmetry")->isChecked(), symmetry);
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_EQ(box(kEntryBoxes[i])->text(), shown[i]) << kEntryBoxes[i];
        EXPECT_TRUE(before == g.analysis)
            << differingAnalysisValues(before, g.analysis).join(", ").toStdString();
        EXPECT_TRUE(working == g.session.TemplateParameter);
        // The bias data boxes' captions are those of the opening again.
        const std::pair<const char*, const char*> captions[] = {
            {"pnl_StdUncerLbl", "Standard Uncertainty"},
            {"pnl_ExpUncerLbl", "Expanded Uncertainty"},
            {"pnl_PctConfLbl", "% Confidence"}};
        for (const auto& [label, caption] : captions)
            EXPECT_EQ(control<QLabel>(label)->text(), caption) << label;
        close();
    }
}

// The rich analysis's measuring parameter holds reference-standard data: the
// tolerance options shown for a moment and left again leave every box and
// option checked or clear as it was, none of a group checked included.
TEST_F(UntypedEntryTest, ToleranceOptionsShownAndLeftCheckWhatTheyChecked) {
    fill(true);
    open("MTE");
    ASSERT_TRUE(option("opt_SpecOption(1)")->isChecked());
    auto checks = [this] {
        QStringList out;
        for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
            if (b->isCheckable())
                out << b->objectName() + (b->isChecked() ? " checked" : " clear");
        return out;
    };
    const QStringList before = checks();
    ASSERT_TRUE(before.contains("chk_IncludeBias checked"));
    ASSERT_TRUE(before.contains("opt_RangePct(1) clear"));
    option("opt_SpecOption(0)")->click();
    option("opt_SpecOption(1)")->click();
    EXPECT_EQ(checks(), before);
    close();
}

// The distribution in force chosen again from the menu, and another one
// chosen and the one before chosen back: nothing changes.
TEST_F(UntypedEntryTest, ADistributionChosenAgainChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {{"SU", ""},
                                                         {"SU", "mnu_Distribution(7)"}};
    for (const auto& [kind, other] : cases) {
        SCOPED_TRACE(std::string(kind) + " " + other);
        fill(true);
        open(kind);
        const bool symmetry = control<QCheckBox>("chk_Symmetry")->isChecked();
        // The distribution in force at the opening.
        QAction* normal = nullptr;
        for (int i = 1; i <= 9; ++i) {
            auto* a = window_->findChild<QAction*>(QStringLiteral("mnu_Distribution(%1)").arg(i));
            if (a && a->isChecked())
                normal = a;
        }
        ASSERT_NE(normal, nullptr);
        const Analysis before = g.analysis;
        const ParameterRecord working = g.session.TemplateParameter;
        if (*other) {
            auto* chosen = window_->findChild<QAction*>(other);
            ASSERT_TRUE(chosen && chosen->isEnabled());
            chosen->trigger();
        }
        normal->trigger();
        EXPECT_TRUE(normal->isChecked());
        EXPECT_EQ(control<QCheckBox>("chk_Symmetry")->isChecked(), symmetry);
        EXPECT_TRUE(before == g.analysis)
            << differingAnalysisValues(before, g.analysis).join(", ").toStdString();
        EXPECT_TRUE(working == g.session.TemplateParameter);
        close();
    }
}

TEST_F(UntypedEntryTest, CancelAfterEditsPutsTheAnalysisBackAsItWasOpened) {
    // A text typed into a box, or an option clicked.
    struct Edit {
        const char* what;
        const char* control;
        const char* typed;
    };
    const Edit edits[] = {
        {"% in-tolerance", "txt_PctInTol", "90"},
        {"fixed part", "txt_UpperFixed", "2"},
        {"bias", "ParameterBiasBox", "0.5"},
        {"tail", "txt_PctInTail(1)", "3"},
        {"single-sided", "opt_SingleSidedUpper", nullptr},
        {"reference standard", "opt_SpecOption(1)", nullptr},
        {"tolerance units", "opt_DisplayUnits(1)", nullptr},
    };
    for (bool rich : {false, true}) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(rich ? "rich " : "") + e.what);
            fill(rich);
            const Analysis before = g.analysis;
            open("MTE");
            if (e.typed)
                typeInto(box(e.control), e.typed);
            else
                option(e.control)->click();
            ui_->answers.push_back(MsgAnswer::No);  // not retained
            window_->mnu_Cancel_Click();
            EXPECT_FALSE(isOpen());
            EXPECT_TRUE(before == g.analysis)
                << differingAnalysisValues(before, g.analysis).join(", ").toStdString();
            close();
        }
    }
}

}  // namespace
