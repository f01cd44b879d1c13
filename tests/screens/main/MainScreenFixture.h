#pragma once
// A main screen opened headless on a fresh analysis of the test's own groups,
// with the separators that its numbers are shown with, the help and the
// shared resources bound to those groups, and its menu items triggered by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "app/BrevantLink.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

// A control of the screen by its object name, in whichever panel it stands.
template <class T = QWidget>
T* named(const QObject& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

// Types into a cell's editor and closes it with Enter; the cell stays active,
// its value not yet committed.
inline void typeIntoCell(Velmoran& w, int row, int col, const QString& text) {
    SpreadGrid* ss = w.table().grid();
    ss->setCurrentCell(row - 1, col - 1);
    ss->editItem(ss->item(row - 1, col - 1));
    auto* editor = ss->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
}

// 10 V ± 0.196 V at 95 %, normal: u = 0.196 / z(0.975).
inline ParameterRecord tenVoltInstrument() {
    ParameterRecord p;
    p.ParameterName = "DC Voltage";
    p.NominalValue = 10;
    p.NominalValueFormat = "#,##0.000";
    p.NominalUnits = p.OffsetUnits = "V";
    p.ToleranceUnitFactor = 1;
    p.ToleranceCategory = "Two-Sided";
    p.TwoSided = true;
    p.UpperFixedOffset = p.LowerFixedOffset = 0.196;
    p.UpperToleranceOffset = 0.196;
    p.LowerToleranceOffset = -0.196;
    p.UpperLimit = 10.196;
    p.LowerLimit = 9.804;
    p.UpperFixedOffsetFormat = p.LowerFixedOffsetFormat = "#,##0.000";
    p.UpperLimitFormat = p.LowerLimitFormat = "#,##0.000";
    p.PctInTolerance = 95;
    p.PctInToleranceFormat = "##0.00";
    p.Distribution = p.LimitDistribution = "Normal";
    return p;
}

class MainScreenFixture : public ShellTest, protected WindowGroupsUnderTest {
protected:
    MainScreenFixture() = default;
    explicit MainScreenFixture(const StateGroups& groups) : WindowGroupsUnderTest(groups) {}
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The analysis as it stands; call ResetAnalysis first for a new one.
    Velmoran& openScreen() {
        window_ =
            std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        window_->setLinkCommand(
            [](const StateGroups& groups, int index) { mnu_BRLink_Click(groups, index); });
        window_->resize(1200, 760);
        return *window_;
    }
    void trigger(Velmoran& w, const char* name, int index = -1) {
        QAction* a = w.menuItem(QString::fromLatin1(name), index);
        ASSERT_NE(a, nullptr) << name << index;
        a->trigger();
    }
    // A new analysis, then the file at path opened from the screen's File menu.
    void reopen(Velmoran& w, const QString& path) {
        ResetAnalysis(analysis, session, settings);
        session.AnalysisFileName = kUntitled;
        session.AnalysisChanged = false;
        ui_->answers = {MsgAnswer::No};
        ui_->fileAnswers = {path};
        trigger(w, "mnu_File_Action", 2);
    }
    std::unique_ptr<Velmoran> window_;
};
