// The digital sampling worksheet over a rich analysis file: what the user did
// not type changes nothing. A focus pass, the shown text typed again, a units
// choice and back, an unedited OK and a Cancel leave the analysis as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/sampling/ImpulseErrorWorksheet.h"
#include "worksheets/sampling/NoiseWorksheet.h"
#include "worksheets/sampling/SensorErrorWorksheet.h"
#include "worksheets/sampling/SignalCharacteristics.h"

namespace {

class DataAcquisitionUneditedTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The file's measurement area with three units, for the full-scale list.
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {},
            {"INSERT INTO [Areas] ([Area Index], [Measurement Area]) VALUES (1, 'Voltage, DC')",
             "INSERT INTO [Units] VALUES (1, 1, 'Voltage, DC', 'mV', NULL, 'Volts', 0.001)",
             "INSERT INTO [Units] VALUES (2, 1, 'Voltage, DC', 'V', NULL, 'Volts', 1)",
             "INSERT INTO [Units] VALUES (3, 1, 'Voltage, DC', 'kV', NULL, 'Volts', 1000)"}));
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        settings.UnitsDatabasePath = scratch("units.mdb");
    }
    // The main analysis's slot, and module 1's, whose entries differ from
    // the values the rows compute from (bits 16 beside an entry of 0.004, an
    // aperture of 2 us beside an empty box).
    static constexpr int kSlots[] = {12, 1};

    std::unique_ptr<DataAcquisitionWorksheet> open(int slot) {
        session.CurrentModule = slot;
        auto w = std::make_unique<DataAcquisitionWorksheet>(
            DataAcquisitionWorksheet::partsOf(groups_), servicesOver(groups_));
        w->show();
        EXPECT_TRUE(activate(w.get()));
        return w;
    }
    static std::vector<QLineEdit*> entryBoxes(DataAcquisitionWorksheet& w) {
        std::vector<QLineEdit*> boxes{w.NominalValueBox};
        for (int row : {1, 2, 3, 6, 7})
            boxes.push_back(w.SamplingErrorBox[std::size_t(row)]);
        for (int row = 1; row <= 6; ++row)
            boxes.push_back(w.CoefficientBox[std::size_t(row)]);
        return boxes;
    }
};

TEST_F(DataAcquisitionUneditedTest, AFocusPassThroughTheBoxesChangesNothing) {
    for (int slot : kSlots) {
        for (EditEnd end : {EditEnd::Tab, EditEnd::Enter, EditEnd::ClickButton}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", " << editEndName(end));
            auto w = open(slot);
            const Analysis before = analysis;
            for (QLineEdit* box : entryBoxes(*w)) {
                SCOPED_TRACE(box->objectName().toStdString());
                box->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), box);
                // Clicked elsewhere: another box takes the focus.
                QWidget* other = box == w->CoefficientBox[1] ? w->CoefficientBox[2]
                                                             : w->CoefficientBox[1];
                endEditing(box, end, nullptr, {}, other);
                EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
            }
            w->cmd_Cancel();
        }
    }
}

TEST_F(DataAcquisitionUneditedTest, TheBitsBoxTakesTheTextItShowsAndTheSameTextChangesNothing) {
    auto w = open(1);
    QLineEdit* bits = w->SamplingErrorBox[2];
    ASSERT_EQ(bits->text(), "0.004");
    ASSERT_EQ(analysis.sampling[1].SignificantBits, 16.0);
    const Analysis before = analysis;
    typeInto(bits, QStringLiteral("0.004"));
    EXPECT_EQ(bits->text(), "0.004");
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    // A new count is taken, a decimal one too; a sign is not.
    typeInto(bits, QStringLiteral("11.5"));
    EXPECT_EQ(bits->text(), "11.5");
    EXPECT_EQ(analysis.sampling[1].SignificantBits, 11.5);
    typeInto(bits, QStringLiteral("-12"));
    EXPECT_EQ(analysis.sampling[1].SignificantBits, 12.0);
    for (const auto& p : ui_->prompts)
        ADD_FAILURE() << p.title.toStdString() << ": " << p.text.toStdString();
    w->cmd_Cancel();
}

TEST_F(DataAcquisitionUneditedTest, AUnitsChoiceAndBackChangesNothing) {
    for (int slot : kSlots) {
        auto w = open(slot);
        for (QComboBox* list : {w->RateUnitsBox, w->ApertureUnitsBox, w->FullScaleUnitsBox}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", "
                                            << list->objectName().toStdString());
            ASSERT_GE(list->count(), 2);
            const Analysis before = analysis;
            const int first = list->currentIndex();
            for (int pick : {first == 0 ? 1 : 0, first}) {
                list->setCurrentIndex(pick);
                emit list->activated(pick);
            }
            EXPECT_EQ(list->currentIndex(), first);
            EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        }
        w->cmd_Cancel();
    }
}

// Not even what the opening filled in (the full-scale units, the rows it
// computes) stays: the analysis is as the file had it.
TEST_F(DataAcquisitionUneditedTest, AnUneditedOkLeavesTheAnalysisAsTheOpeningFoundIt) {
    for (int slot : kSlots) {
        SCOPED_TRACE(slot);
        const Analysis before = analysis;
        auto w = open(slot);
        w->cmd_OK();
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    }
}

// The file's slot 12 holds a total of 0.0003 that none of its entries gives
// (every row 0); its main row holds 0. An unedited OK hands the row the total
// shown, and the slot and the row it hands never disagree.
TEST_F(DataAcquisitionUneditedTest, AnUneditedOkHandsTheShownTotalAndTheSlotAgrees) {
    ASSERT_EQ(analysis.sampling[12].SamplingTotalUncertainty, 0.0003);
    ASSERT_EQ(analysis.mainTable.rows[7].ErrorSourceStdUncertainty, 0.0);
    const double f = analysis.records.SUParameter.ToleranceUnitFactor;
    ASSERT_GT(f, 0.0);
    // Module 1: only its aperture row gives anything, Ta 2 us on one included
    // component of amplitude 1 at 50 Hz: 2e-6 x 2 pi x 50 / sqrt(6).
    const double module1 = 2e-6 * 6.283185307179586 * 50.0 / std::sqrt(6.0);
    struct Case {
        const char* name;
        int slot;
        std::function<void(Analysis&)> setUp;
        double entriesGive;  // nominal units
        bool slotAsFound;
    };
    const Case cases[] = {
        // The row holds what the entries give already: nothing changes.
        {"main, all rows empty", 12, [](Analysis&) {}, 0.0, true},
        // Rows 4 and 5 of 0.03 and 0.04 give 0.05.
        {"main, impulse and noise rows", 12,
         [](Analysis& a) {
             a.sampling[12].rows.at(4).SamplingRowUncertainty = 0.03;
             a.sampling[12].rows.at(5).SamplingRowUncertainty = 0.04;
         },
         0.05, false},
        {"module 1", 1, [](Analysis&) {}, module1, false},
    };
    const Analysis file = analysis;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis = file;
        c.setUp(analysis);
        const Analysis before = analysis;
        session.CurrentErrorSource = c.slot == 12 ? 7 : 4;
        auto w = open(c.slot);
        std::optional<SourceRowResult> handed;
        w->setResultReceiver([&](const SourceRowResult& r) { handed = r; });
        w->cmd_OK();
        ASSERT_TRUE(handed.has_value());
        const double slotTotal = analysis.sampling[std::size_t(c.slot)].SamplingTotalUncertainty;
        if (c.slot == 12) {
            EXPECT_NEAR(handed->stdUncertainty, f * c.entriesGive, 1e-12 * f);
            EXPECT_EQ(handed->errorSource, 7);
        } else {
            EXPECT_NEAR(handed->stdUncertainty, c.entriesGive, 1e-12);
        }
        if (c.slotAsFound) {
            EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        } else {
            EXPECT_NEAR(slotTotal, c.entriesGive, 1e-12);
            EXPECT_EQ(handed->stdUncertainty, (c.slot == 12 ? f : 1.0) * slotTotal);
            // Only the total and its format differ from what the file had.
            Analysis rest = analysis;
            rest.sampling[std::size_t(c.slot)].SamplingTotalUncertainty =
                before.sampling[std::size_t(c.slot)].SamplingTotalUncertainty;
            rest.sampling[std::size_t(c.slot)].SamplingTotalFormat =
                before.sampling[std::size_t(c.slot)].SamplingTotalFormat;
            EXPECT_EQ(differingAnalysisValues(before, rest), QStringList());
        }
    }
}

TEST_F(DataAcquisitionUneditedTest, CancelPutsBackTheAnalysisAsItWasBeforeTheOpening) {
    for (int slot : kSlots) {
        SCOPED_TRACE(slot);
        const Analysis before = analysis;
        {
            auto w = open(slot);
            w->cmd_Cancel();
        }
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
        {
            auto w = open(slot);
            typeInto(w->SamplingErrorBox[7], QStringLiteral("20"));
            typeInto(w->CoefficientBox[3], QStringLiteral("2"));
            w->ApertureUnitsBox->setCurrentIndex(2);
            emit w->ApertureUnitsBox->activated(2);
            w->cmd_Cancel();
        }
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    }
}

// The sub-worksheets of rows 1, 4, 5 and 6, each opened alone on both slots.
struct SubWorksheet {
    const char* name;
    std::function<std::unique_ptr<QDialog>(const StateGroups&)> open;
    std::function<void(QDialog&)> ok, cancel;
};

template <class W>
SubWorksheet subWorksheet(const char* name) {
    return {name,
            [](const StateGroups& g) -> std::unique_ptr<QDialog> {
                return std::make_unique<W>(SamplingSubWorksheet::partsOf(g), servicesOver(g));
            },
            [](QDialog& w) { static_cast<W&>(w).cmd_OK(); },
            [](QDialog& w) { static_cast<W&>(w).cmd_Cancel(); }};
}

const SubWorksheet kSubWorksheets[] = {
    subWorksheet<SignalCharacteristics>("signal"), subWorksheet<NoiseWorksheet>("noise"),
    subWorksheet<ImpulseErrorWorksheet>("impulse"), subWorksheet<SensorErrorWorksheet>("sensor")};

TEST_F(DataAcquisitionUneditedTest, SubWorksheetsChangeNothingThatWasNotTyped) {
    for (int slot : kSlots) {
        for (const SubWorksheet& sub : kSubWorksheets) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", " << sub.name);
            session.CurrentModule = slot;
            const Analysis before = analysis;
            {
                // Tab through every box, each list to another entry and
                // back; then Cancel.
                std::unique_ptr<QDialog> w = sub.open(groups_);
                w->show();
                ASSERT_TRUE(activate(w.get()));
                const Analysis opened = analysis;
                for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                    if (!box->isVisible() || box->isReadOnly())
                        continue;
                    box->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    pressFocusKey(Qt::Key_Tab);
                    EXPECT_EQ(differingAnalysisValues(opened, analysis), QStringList())
                        << box->objectName().toStdString();
                }
                for (QComboBox* list : w->findChildren<QComboBox*>()) {
                    if (!list->isVisible() || list->count() < 2)
                        continue;
                    const int first = list->currentIndex();
                    for (int pick : {first == 0 ? 1 : 0, first}) {
                        list->setCurrentIndex(pick);
                        emit list->activated(pick);
                    }
                    EXPECT_EQ(differingAnalysisValues(opened, analysis), QStringList())
                        << list->objectName().toStdString();
                }
                ui_->answers = {MsgAnswer::No};
                sub.cancel(*w);
            }
            EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
            {
                std::unique_ptr<QDialog> w = sub.open(groups_);
                sub.ok(*w);
                EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList()) << "OK";
            }
            analysis = before;
        }
    }
}

// The input value typed into the header is saved with the rows it gave: the
// reopened analysis shows it, computes the same sensing row from it, and an
// unedited OK hands the main row what the first OK handed. The file read
// first, written before any input was saved, has none in any slot.
TEST_F(DataAcquisitionUneditedTest, ATypedInputValueIsSavedWithTheRowsItGave) {
    for (std::size_t m = 0; m < Sampling::size(); ++m)
        ASSERT_EQ(analysis.sampling[m].SamplingInputValueEntered, 0) << m;
    const double k95 = 1.959963984540054;
    session.CurrentErrorSource = 7;
    std::optional<SourceRowResult> typed;
    {
        auto w = open(12);
        typeInto(w->NominalValueBox, QStringLiteral("5"));
        whenModalOpens<SensorErrorWorksheet>([](SensorErrorWorksheet* e) {
            typeInto(e->FixedBox, QStringLiteral("0.002"));
            typeInto(e->PctReadingBox, QStringLiteral("0.1"));
            typeInto(e->PctSignalBox, QStringLiteral("0"));
            typeInto(e->ConfidenceLevelBox, QStringLiteral("95"));
            e->cmd_OK();
        });
        w->cmdErrorSource[6]->click();
        w->setResultReceiver([&](const SourceRowResult& r) { typed = r; });
        w->cmd_OK();
    }
    ASSERT_TRUE(typed.has_value());
    // 0.002 + 0.1 % of 5
    const SamplingRow sensing = analysis.sampling[12].rows.at(6);
    ASSERT_NEAR(sensing.SamplingRowLimits, 0.007, 1e-15);
    ASSERT_NEAR(sensing.SamplingRowUncertainty, 0.007 / k95, 1e-9);
    const Sampling saved = analysis.sampling;

    const QString path = scratch(QStringLiteral("typed_input.vlm"));
    ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
    ResetAnalysis(analysis, session, settings);
    ASSERT_EQ(analysis.sampling[12].SamplingInputValueEntered, 0);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, path));
    RecomputeAfterLoad(analysis, session, settings);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValueEntered, -1);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValue, 5.0);
    EXPECT_TRUE(analysis.sampling == saved);

    session.CurrentErrorSource = 7;
    auto w = open(12);
    EXPECT_EQ(w->NominalValueBox->text(), "5");
    std::optional<SourceRowResult> reopened;
    w->setResultReceiver([&](const SourceRowResult& r) { reopened = r; });
    w->cmd_OK();
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->stdUncertainty, typed->stdUncertainty);
    EXPECT_EQ(analysis.sampling[12].rows.at(6).SamplingRowUncertainty,
              sensing.SamplingRowUncertainty);
    EXPECT_TRUE(analysis.sampling == saved);
}

}  // namespace
