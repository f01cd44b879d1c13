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
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

class DataEntryTemplateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_sample.sql"},
            {"INSERT INTO [Units] VALUES (90, 3, 'Electrical', 'ppm', 'parts per million', "
             "'Relative', 1)"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        // Lists loaded by an earlier test in this process read another database.
        SharedResources::unload();
        SharedResources::instance();
        MeasurementArea = "Electrical";
        SUParameter.NominalValue = 10.0;
        SUParameter.NominalUnits = SUParameter.OffsetUnits = "V";
        SUParameter.NominalValueFormat = "#,##0.000";
        SUParameter.UpperToleranceOffset = 0.1;
        SUParameter.ParameterName = "DC Voltage";
        SUItem.Manufacturer = "Acme";
        SUItem.ModelNumber = "";
        DataEntryParameter = 2;
        CurrentScreen = Screen::MainScreen;
        ErrorSourceConfidence[2] = 95.0;
    }
    void TearDown() override {
        delete w_;
        SharedResources::unload();
        ShellTest::TearDown();
    }
    void storeRows(int p, const QList<QStringList>& rows) {
        const int n = static_cast<int>(rows.size());
        for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations,
                              &DataEntryStdDeviations, &DataEntryCellCounts})
            t->redim(2, n);
        for (int i = 0; i < n; ++i) {
            const QStringList& r = rows[i];
            DataEntryMeasuredValues.at(p, i + 1) = r.value(0);
            DataEntryDeviations.at(p, i + 1) = r.value(1);
            DataEntryStdDeviations.at(p, i + 1) = r.value(2);
            DataEntryCellCounts.at(p, i + 1) = r.value(3);
        }
        DataEntryComputedCount[p] = n;
    }
    DataEntryTemplate* open() {
        w_ = new DataEntryTemplate();
        w_->Form_Load();
        grid_ = w_->findChild<SpreadGrid*>("SS");
        return w_;
    }
    template <class T>
    T* child(const char* name) const {
        return w_->findChild<T*>(name);
    }
    void type(int row, int column, const QString& text) {
        grid_->setCellText(row, column, text);
        w_->SS_CellChanged(row, column);
    }
    // Focus in, the keys of text over the selected old text, focus out.
    void enter(const char* box, const QString& text) { enter(child<QLineEdit>(box), text); }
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
    void values(int p, int n, double first, double step) {
        QList<QStringList> rows;
        for (int i = 0; i < n; ++i)
            rows.append({QString::number(first + i * step, 'f', 3)});
        storeRows(p, rows);
    }

    QPointer<DataEntryTemplate> w_;
    SpreadGrid* grid_ = nullptr;
};
