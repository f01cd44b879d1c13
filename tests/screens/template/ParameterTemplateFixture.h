/*
 * Builds a ParameterTemplate over state groups that the test owns, and reads its controls by
 * object name. open() keeps a free-standing window in window_, while show() makes the template the
 * page of a ScreenHost kept in host_. Both choose the current screen first and raise
 * TemplateFillInProgress just for the construction. control(), text() and shoot() work on window_,
 * so they need open() before them.
 */
#pragma once
// The template window opened for the subject (4) or measuring parameter (5),
// with groups of the test's own, and a plain two-sided specification.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "model/Screens.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "support/GroupsUnderTest.h"
#include "support/PlainScreens.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/MainScreenPage.h"
#include "ui/SharedResources.h"

// The control of that name in a window or one of its panels.
template <class W>
W* named(const QObject& window, const QString& name) {
    // Searches nested panels too and returns null when nothing matches, without recording a
    // failure as control() does.
    return window.findChild<W*>(name);
}

inline const MainScreenInfo& templateInfo(int number) {
    // The number must be one that mainScreenByNumber knows, because its result is dereferenced at
    // once.
    return *mainScreenByNumber(number);
}

class ParameterTemplateTest : public ShellTest, protected GroupsUnderTest {
protected:
    ParameterTemplateTest() = default;
    // Lets a derived fixture start from groups it has prepared itself.
    explicit ParameterTemplateTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
    void TearDown() override {
        // The windows go first, while the shared resources and the shell's services they were
        // built with still exist.
        host_.reset();
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // Fresh groups, as a test starts with; the home folder stays the test's.
    void resetGroups() {
        // Assigns into the existing objects instead of replacing them, so references to the groups
        // stay valid.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
    // Opens the template for the subject (4) or the measuring parameter (5).
    ParameterTemplate& open(int number) {
        // Any number other than 4 selects the measuring side's screen.
        session.CurrentScreen =
            number == 4 ? Screen::SUParameterTemplate : Screen::MTEParameterTemplate;
        settings.DisplayBackColor = 0xFFFFFF;  // as the start-up sets it
        session.TemplateFillInProgress = true;
        window_ = std::make_unique<ParameterTemplate>(templateInfo(number), groups_,
                                                      servicesOver(groups_));
        session.TemplateFillInProgress = false;
        window_->resize(1280, 760);
        return *window_;
    }
    template <class W>
    W* control(const char* name) {
        // ASSERT cannot be used in a function that returns a value, so a missing control is
        // recorded as a failure and the caller still receives null.
        W* w = window_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) {
        // A line edit is preferred to a label of the same name. If neither exists, the test fails
        // and goes on with an empty text.
        if (auto* e = window_->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        if (auto* l = window_->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        ADD_FAILURE() << name;
        return {};
    }
    void shoot(const char* file) {
        window_->show();
        saveScreenshot(window_->grab().toImage(), QString::fromLatin1(file));
    }
    // The template in the main window's screen area, which owns it.
    ParameterTemplate& show(int number) {
        session.CurrentScreen =
            number == 4 ? Screen::SUParameterTemplate : Screen::MTEParameterTemplate;
        settings.DisplayBackColor = 0xFFFFFF;
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        session.TemplateFillInProgress = true;
        // The host is the parent and must therefore exist first. The returned reference is valid
        // until host_ is reset, and window_ is not touched.
        auto* w = new ParameterTemplate(templateInfo(number), groups_, servicesOver(groups_),
                                        host_.get());
        session.TemplateFillInProgress = false;
        host_->setPage(w);
        return *w;
    }
    std::unique_ptr<ParameterTemplate> window_;
    std::unique_ptr<ScreenHost> host_;
    PlainScreens others_;  // the screens the test does not build
};

inline ParameterRecord twoSidedSpec() {
    ParameterRecord p;
    p.ParameterName = "DC Voltage";
    p.NominalValue = 10;
    p.NominalValueFormat = "#,##0.000";
    p.NominalUnits = "V";
    p.OffsetUnits = "mV";
    // Offset units per nominal unit, here millivolts per volt: the fixed offset of 5 mV is 5 /
    // 1000 = 0.005 V, which by itself allows 9.995 to 10.005 V around the nominal 10 V.
    p.ToleranceUnitFactor = 1000;
    p.ToleranceCategory = "Two-Sided";
    p.TwoSided = true;
    p.UpperFixedOffset = 5;
    p.UpperFixedOffsetFormat = "#,##0.0";
    p.LowerFixedOffset = 5;
    p.LowerFixedOffsetFormat = "#,##0.0";
    p.PctOfReadingUnits = "ppm";
    p.UpperPctOfReading = 0.0010;
    p.UpperPctOfReadingFormat = "#,##0.0000";
    p.LowerPctOfReading = 0.0010;
    p.LowerPctOfReadingFormat = "#,##0.0000";
    p.PctOfScaleUnits = "pct";
    p.PctOfRangeUnits = "pct";
    p.PctInTolerance = 95;
    p.PctInToleranceFormat = "##0.00";
    return p;
}
