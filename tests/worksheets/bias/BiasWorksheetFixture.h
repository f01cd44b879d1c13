#pragma once
// The bias worksheet opened from the main table on a two-sided subject
// parameter, with the units database of the fixtures and what the worksheet
// hands its opener recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/template/TemplateCommit.h"
#include "support/FixtureDatabase.h"
#include "support/OwnedGroups.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

// Φ⁻¹(0.975), the two-sided 95 % normal quantile.
constexpr double kZ975 = 1.959963984540054;

class ToleranceOffsetWorksheetTest : public ShellTest {
protected:
    // The worksheet is handed the test's own groups, or those of a receiver
    // that keeps other groups than the test's own.
    ToleranceOffsetWorksheetTest() : g(owned_.groups()) { numbers_.emplace(g.settings); }
    explicit ToleranceOffsetWorksheetTest(const StateGroups& groups) : g(groups) {}
    OwnedGroups owned_;
    StateGroups g;
    std::optional<NumberSettingsOf> numbers_;

    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(makeUnitsFixture(
            scratch("units.mdb"), {"units_sample.sql"},
            {"INSERT INTO [Units] VALUES (40, 3, 'Electrical', 'ppm', 'parts per million', "
             "'Relative', 0.000001)"}));
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        g.settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        fillSubject();
    }
    void TearDown() override {
        if (window_)
            delete window_.data();
        ToleranceOffsetWorksheet::setRecomputeProbe({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // A two-sided subject: 10 V ± 10 mV (fixed, in mV), 95 % in tolerance.
    void fillSubject() {
        g.analysis.records.MeasurementArea = "Electrical";
        ParameterRecord& s = g.analysis.records.SUParameter;
        s.ParameterName = "DC Voltage";
        s.Qualifier1 = "Output";
        s.MeasurementArea = "Electrical";
        s.NominalValue = 10;
        s.NominalValueFormat = "#,##0.000";
        s.NominalUnits = "V";
        s.OffsetUnits = "mV";
        s.ToleranceUnitFactor = 1000;
        s.ToleranceCategory = "Two-Sided";
        s.TwoSided = true;
        s.UpperFixedOffset = s.LowerFixedOffset = 10;
        s.UpperFixedOffsetFormat = s.LowerFixedOffsetFormat = "#,##0";
        s.UpperLimitFormat = s.LowerLimitFormat = "#,##0.0000";
        s.PctInTolerance = 95;
        s.PctInToleranceFormat = "##0.00";
        s.PctInTail = {0, 0};
        s.Distribution = s.LimitDistribution = "Normal";
        s.PctOfReadingUnits = s.PctOfRangeUnits = s.PctOfScaleUnits = "pct";
        s.TolDisplay = true;
        g.session.BiasOutdated[ParameterSide::Subject] = true;
        g.analysis.mainTable.rows[9].ErrorSourceTypeBFlag = -1;
        g.analysis.mainTable.rows[10].ErrorSourceTypeBFlag = -1;
        g.analysis.mainTable.rows[9].ErrorSourceDegFreedom = 12;
        g.analysis.mainTable.rows[10].ErrorSourceDegFreedom = 7;
    }
    // Opened as the main table opens it, with receivers that record.
    ToleranceOffsetWorksheet& open(const char* kind) {
        g.session.CurrentScreen = Screen::MainScreen;
        const int code = QLatin1String(kind) == QLatin1String("SU") ? 0 : 1;
        window_ = ShowToleranceOffsetWorksheet(
            g, servicesOver(g), *parameterSideOf(QString::fromLatin1(kind)),
            [this](const BiasResult& r) {
                reports_.push_back({r.errorSource, g.session.ErrorFlag});
                results_.push_back(r);
            },
            [this, code] {
                reports_.push_back({code, g.session.ErrorFlag});
            });
        window_->resize(1280, 800);
        return *window_;
    }
    template <class W>
    W* control(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* box(const QString& name) { return control<QLineEdit>(name); }
    // Types into a value cell of column 2 and commits with Enter, as the
    // analyst does.
    void editCell(const char* g, int row, const QString& text) {
        QTableWidget* t = control<QTableWidget>(g);
        QTableWidgetItem* item = t->item(row - 1, 1);
        // The editor of an earlier edit goes first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t->setCurrentItem(item);
        t->editItem(item);
        auto* editor = t->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    }
    // Picks from the list of a list cell and commits with Enter.
    void pickInCell(const char* g, int row, const QString& text) {
        QTableWidget* t = control<QTableWidget>(g);
        QTableWidgetItem* item = t->item(row - 1, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t->setCurrentItem(item);
        t->editItem(item);
        auto* editor = t->viewport()->findChild<QComboBox*>();
        ASSERT_NE(editor, nullptr);
        const int i = editor->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        editor->setCurrentIndex(i);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    }
    QString caption() { return control<QLabel>("pnlBiasUncertainty")->text(); }
    bool isOpen() { return window_ && window_->isVisible(); }
    QRadioButton* option(const QString& name) { return control<QRadioButton>(name); }
    // The background of frame pnl(n), or of a box.
    QColor frameColour(int n) {
        return control<QWidget>(QStringLiteral("pnl(%1)").arg(n))
            ->palette()
            .color(QPalette::Window);
    }
    std::vector<QString> promptTexts() {
        std::vector<QString> texts;
        for (const RecordedPrompt& p : ui_->prompts)
            texts.push_back(p.text);
        return texts;
    }
    bool told(const QString& text) {
        const auto texts = promptTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A result (error false) or a cancel (error true), with ErrorFlag as the
    // opener sees it.
    struct Report {
        int code;
        bool error;
    };
    std::vector<Report> reports_;
    std::vector<BiasResult> results_;
    QPointer<ToleranceOffsetWorksheet> window_;
};
