#pragma once
// The user-defined worksheet over two root variables a = 2 (u 0.1) and
// b = 3 (u 0.2) of y = a*b, closed after each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidgetItem>

#include "model/RootVariableTables.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

// Types into a grid cell's editor and ends the edit with Enter.
inline void typeInto(UserErrorWorksheet* w, int row, int col, const QString& text) {
    SpreadGrid* ss = w->rootGrid().grid();
    ss->setFocus();
    ss->setCurrentCell(row - 1, col - 1);
    if (!ss->item(row - 1, col - 1))
        ss->setItem(row - 1, col - 1, new QTableWidgetItem());
    ss->editItem(ss->item(row - 1, col - 1));
    QLineEdit* editor = ss->activeLineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
}

class UserErrorWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    UserErrorWorksheetTest() = default;
    // The groups of the worksheet's receiver, where that keeps other groups
    // than the test's own.
    explicit UserErrorWorksheetTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
        // Two root variables a = 2 (u 0.1) and b = 3 (u 0.2) of y = a*b.
        analysis.root.RootVariableCount = 2;
        ResizeErrorSourceTables(analysis, session, 2);
        analysis.root.RootVariableNames[1] = "a";
        analysis.root.RootVariableNames[2] = "b";
        analysis.root.RootStdUncertainty[1] = 0.1;
        analysis.root.RootStdUncertainty[2] = 0.2;
        analysis.root.RootStdUncertaintyFormat[1] = analysis.root.RootStdUncertaintyFormat[2] =
            "#,##0.0000";
        analysis.root.RootMeanValue[1] = 2;
        analysis.root.RootMeanValue[2] = 3;
        analysis.root.RootMeanValueFormat[1] = analysis.root.RootMeanValueFormat[2] = "#,##0.00";
        analysis.root.RootIncluded[1] = analysis.root.RootIncluded[2] = true;
        analysis.root.RootOffsetUnitFactor[1] = analysis.root.RootOffsetUnitFactor[2] = 1;
        analysis.root.RootDegreesOfFreedom[1] = 10;
        analysis.root.RootDegreesOfFreedom[2] = 20;
        analysis.root.UserParameterEquation = "y = a*b";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "V";
    }
    void TearDown() override {
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // An opener that takes the result and hears of a Cancel only.
    static UserWorksheetReceivers receivers(ResultReceiver<UserDefinedResult> result,
                                            CancelReceiver cancelled = {}) {
        UserWorksheetReceivers r;
        r.onResult = std::move(result);
        r.onCancelled = std::move(cancelled);
        return r;
    }
};
