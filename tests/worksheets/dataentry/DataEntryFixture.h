/*
 * Gives the worksheet tests their common start and the steps to drive it. SetUp builds the
 * database and the record, a test then stores its rows and settings, and open() creates the
 * worksheet on those same groups, so what it writes can be read from the record afterwards.
 * Anything the worksheet should find on loading has to be stored before open(). After that, type()
 * calls the grid's change handler directly, while enter() sends a text box the focus and key
 * events of a user.
 */
#pragma once
// The data entry worksheet opened headless on a small units database, with
// stored samples written into the record and entries typed as a user types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/MeasurementDataPanel.h"
#include "worksheets/dataentry/SampleCorrectionsPanel.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"

class DataEntryTemplateTest : public ShellTest, protected GroupsUnderTest {
protected:
    DataEntryTemplateTest() = default;
    // The groups of the worksheet's receiver, where that keeps other groups
    // than the test's own.
    explicit DataEntryTemplateTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    // The profile entry is written before the shared lists are created again, and the old lists
    // are unloaded first, so the new ones find this test's database. A failed assertion here keeps
    // the test body from running.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_sample.sql"},
            {"INSERT INTO [Units] VALUES (90, 3, 'Electrical', 'ppm', 'parts per million', "
             "'Relative', 1)"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        // Lists loaded by an earlier test in this process read another database.
        SharedResources::unload();
        SharedResources::instance();
        // The path the process's start-up reads, known to the worksheet's settings.
        settings.UnitsDatabasePath = scratch("units.mdb");
        analysis.records.MeasurementArea = "Electrical";
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.NominalUnits = analysis.records.SUParameter.OffsetUnits = "V";
        // Three decimals, which is why the tests expect texts such as 10.100 and 0.300 for shorter
        // entries.
        analysis.records.SUParameter.NominalValueFormat = "#,##0.000";
        analysis.records.SUParameter.UpperToleranceOffset = 0.1;
        analysis.records.SUParameter.ParameterName = "DC Voltage";
        session.ParameterItem[ParameterSide::Subject].Manufacturer = "Acme";
        session.ParameterItem[ParameterSide::Subject].ModelNumber = "";
        // The tests store their rows under this same index 2, and the confidence of 95 below is
        // set in row 2 of the main table.
        session.DataEntryParameter = 2;
        session.CurrentScreen = Screen::MainScreen;
        analysis.mainTable.rows[2].ErrorSourceConfidence = 95.0;
    }
    void TearDown() override {
        // The worksheet goes before the lists and the base's environment it works on. Where a test
        // or the worksheet itself has already deleted it, the pointer is null and the delete does
        // nothing.
        delete w_;
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Writes the rows of parameter p, counted from 1, as reading, deviation, standard deviation
    // and cell count. Columns missing from a row become empty texts, so {"10.001"} stores a
    // reading alone.
    void storeRows(int p, const QList<QStringList>& rows) {
        const int n = static_cast<int>(rows.size());
        for (TextTable2* t :
             {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
              &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts})
            t->redim(2, n);
        for (int i = 0; i < n; ++i) {
            const QStringList& r = rows[i];
            analysis.samples.DataEntryMeasuredValues.at(p, i + 1) = r.value(0);
            analysis.samples.DataEntryDeviations.at(p, i + 1) = r.value(1);
            analysis.samples.DataEntryStdDeviations.at(p, i + 1) = r.value(2);
            analysis.samples.DataEntryCellCounts.at(p, i + 1) = r.value(3);
        }
        analysis.samples.DataEntryComputedCount[p] = n;
    }
    // Does not show the window; a test that needs focus or a picture does so itself. The pointer
    // is simply overwritten, so a test that opens twice deletes the first worksheet before.
    DataEntryTemplate* open() {
        w_ = new DataEntryTemplate(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
        w_->Form_Load();
        grid_ = w_->findChild<SpreadGrid*>("SS");
        return w_;
    }
    template <class T>
    T* child(const char* name) const {
        return w_->findChild<T*>(name);
    }
    // One of the worksheet's groups.
    template <class T>
    T* panel() const {
        return w_->findChild<T*>();
    }
    void type(int row, int column, const QString& text) {
        grid_->setCellText(row, column, text);
        w_->SS_CellChanged(row, column);
    }
    // Focus in, the keys of text over the selected old text, focus out.
    void enter(const char* box, const QString& text) { enter(child<QLineEdit>(box), text); }
    // The key code is taken from the upper-case letter, as Qt numbers its letter keys, while the
    // event's text keeps the case typed. Selecting the old text makes the first key replace it.
    static void enter(QLineEdit* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        box->selectAll();
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    QString text(const char* box) const { return child<QLineEdit>(box)->text(); }
    // Stores n evenly spaced readings with three decimals: values(2, 3, 10.1, 0.1) gives 10.100,
    // 10.200 and 10.300.
    void values(int p, int n, double first, double step) {
        QList<QStringList> rows;
        for (int i = 0; i < n; ++i)
            rows.append({QString::number(first + i * step, 'f', 3)});
        storeRows(p, rows);
    }

    // Turns null by itself when the worksheet is deleted, which lets a test ask whether it still
    // exists after closing.
    QPointer<DataEntryTemplate> w_;
    // Belongs to the worksheet: usable from open() until w_ is deleted.
    SpreadGrid* grid_ = nullptr;
};
