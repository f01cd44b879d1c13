// The measurement area that both parameter templates share: an area chosen in
// one template leaves the other parameter with units of that area, and what
// each template shows is what the analysis holds and a saved file keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "model/Screens.h"
#include "screens/template/ParameterTemplate.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"

namespace {

struct ShownUnits {
    QString area, nominal, tolerance;
    bool operator==(const ShownUnits&) const = default;
};

void PrintTo(const ShownUnits& u, std::ostream* os) {
    *os << u.area.toStdString() << ": " << u.nominal.toStdString() << " / "
        << u.tolerance.toStdString();
}

class SharedMeasurementAreaTest : public StartedProgramTest {
protected:
    ParameterTemplate* templateOn(ToolbarForm* form, int tab) {
        form->selectTab(tab);
        return qobject_cast<ParameterTemplate*>(form->host->currentPage());
    }
    static void pick(ParameterTemplate* t, const char* name, const QString& text) {
        auto* combo = t->findChild<QComboBox*>(QString::fromLatin1(name));
        enterField(combo);
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        leaveField(combo);
    }
    static ShownUnits shown(ParameterTemplate* t) {
        const auto text = [t](const char* name) {
            return t->findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
        };
        return {text("MeasurementAreaBox"), text("NominalUnitsBox"), text("OffsetUnitsBox")};
    }
    ShownUnits held(bool subject) const {
        const ParameterRecord& p =
            subject ? analysis.records.SUParameter : analysis.records.MTEParameter;
        return {analysis.records.MeasurementArea, p.NominalUnits, p.OffsetUnits};
    }
    // Saved, read into the analysis again and shown by the template of the tab.
    ShownUnits reopened(ToolbarForm* form, int tab, const QString& name) {
        form->selectTab(2);
        const QString path = scratch(name);
        ui_->fileAnswers.push_back(path);
        EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        analysis.records.SUParameter.NominalUnits = analysis.records.MTEParameter.NominalUnits =
            "(not read)";
        EXPECT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
        return shown(templateOn(form, tab));
    }
};

TEST_F(SharedMeasurementAreaTest, TheOtherTemplateShowsUnitsOfTheAreaAndTheFileHoldsThem) {
    struct Case {
        const char* measuringArea;
        bool subjectNominal;
        ShownUnits subject;  // what the subject template shows afterwards
    };
    // Millivolts are no units of length: the base unit takes their place. An
    // area that has them keeps them.
    const Case cases[] = {{"Length", true, {"Length", "m", "m"}},
                          {"Length", false, {"Length", "m", "m"}},
                          {"AC Voltage", true, {"AC Voltage", "mV", "mV"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.measuringArea << (c.subjectNominal ? " 100" : ""));
        ToolbarForm* form = start();
        ASSERT_NE(form, nullptr);
        ParameterTemplate* t = templateOn(form, 3);
        ASSERT_NE(t, nullptr);
        pick(t, "MeasurementAreaBox", "DC Voltage");
        pick(t, "NominalUnitsBox", "mV");
        pick(t, "OffsetUnitsBox", "mV");
        if (c.subjectNominal)
            typeInto(t->findChild<QLineEdit*>("NominalValueBox"), "100");

        t = templateOn(form, 4);
        ASSERT_NE(t, nullptr);
        pick(t, "MeasurementAreaBox", QString::fromLatin1(c.measuringArea));
        const ShownUnits measuring = shown(t);
        EXPECT_EQ(measuring.area, c.measuringArea);

        t = templateOn(form, 3);
        EXPECT_EQ(shown(t), c.subject);
        EXPECT_EQ(held(true), c.subject);
        EXPECT_EQ(held(false), measuring);
        EXPECT_EQ(reopened(form, 3, "subject.vlm"), c.subject);
        EXPECT_EQ(held(true), c.subject);
        EXPECT_EQ(held(false), measuring);
        EXPECT_TRUE(ui_->messages().empty()) << ui_->messageTexts().front().toStdString();
        TearDown();
        SetUp();
    }
}

// The other way round: the subject template's area reaches the measuring
// parameter.
TEST_F(SharedMeasurementAreaTest, TheSubjectsAreaGivesTheMeasuringParameterUnitsOfIt) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    ParameterTemplate* t = templateOn(form, 4);
    ASSERT_NE(t, nullptr);
    pick(t, "MeasurementAreaBox", "DC Voltage");
    pick(t, "NominalUnitsBox", "mV");
    pick(t, "OffsetUnitsBox", "µV");
    typeInto(t->findChild<QLineEdit*>("NominalValueBox"), "100");

    t = templateOn(form, 3);
    pick(t, "MeasurementAreaBox", "Mass");
    t = templateOn(form, 4);
    const ShownUnits kilograms{"Mass", "kg", "kg"};
    EXPECT_EQ(shown(t), kilograms);
    EXPECT_EQ(held(false), kilograms);
    // Kilograms per kilogram, where it was a thousand microvolts per millivolt.
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(reopened(form, 4, QStringLiteral("measuring.vlm")), kilograms);
    EXPECT_TRUE(ui_->messages().empty()) << ui_->messageTexts().front().toStdString();
}

}  // namespace
