/*
 * Prepares an analysis in groups owned by the fixture, opens the operator worksheet on them and
 * collects each result it delivers. SetUp fills the groups, a test calls open() and drives the
 * window through the lookup helpers, and TearDown closes whatever is still open. Derived fixtures
 * can supply other groups, a main table or a main screen by overriding the virtual methods. The
 * groups have to outlive the worksheet, so closing comes before the fixture's members go.
 */
#pragma once
// The operator worksheet opened headless on the test's own groups for a
// 10 V subject read in mV, with a receiver that keeps what OK delivers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <cmath>
#include <memory>
#include <optional>

#include "core/CombinedUncertainty.h"
#include "core/TemplateBiasData.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportRebuild.h"
#include "support/Fixtures.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A const at namespace scope has internal linkage, so several test sources can include this header
// without clashing.
const QString kSign = QString(QChar(0x221E));

class OperatorWorksheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Set before setUpAnalysis, which passes the settings on to ResetAnalysis.
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        setUpAnalysis(g.groups());
    }
    // Static and given its groups, so it can prepare groups other than the fixture's own.
    static void setUpAnalysis(const StateGroups& s) {
        s.settings.ThousandsSeparator = QStringLiteral(",");
        s.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(s.settings);
        // The reset comes first; the record values below are written over its result and would be
        // at risk the other way round.
        ResetAnalysis(s.analysis, s.session, s.settings);
        s.analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
        s.analysis.records.SUParameter.NominalValue = 10;
        s.analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
        s.analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // Millivolts in a volt: the nominal 10 V corresponds to 10 * 1000 = 10000 mV.
        s.analysis.records.SUParameter.ToleranceUnitFactor = 1000;
        s.analysis.records.SUParameter.ResolutionLimit = 0.005;
        s.analysis.records.SUParameter.UnitsDigits = 3;
        s.analysis.records.MTEParameter.ParameterName = QStringLiteral("Calibrator");
        s.analysis.records.MTEParameter.OffsetUnits = QStringLiteral("mV");
        s.analysis.records.MTEParameter.ToleranceUnitFactor = 1000;
        s.analysis.records.MTEParameter.UnitsDigits = 3;
        s.session.CurrentErrorSource = 6;
        s.session.CurrentScreen = Screen::MainScreen;
    }
    // The groups the worksheet is opened with.
    virtual StateGroups groups() { return g.groups(); }
    // A main screen the test opened closes after the worksheet.
    virtual void closeMainScreen() {}
    // What the worksheet drives of the main table that opened it.
    virtual OperatorMainTable mainTable() { return {}; }
    // Works from the inside out: the worksheet, its pending deletions, the main screen, then the
    // handlers and the base class.
    void TearDown() override {
        if (OperatorAnalysisWorksheet* w = OperatorAnalysisWorksheet::instance()) {
            // Queued before the exit click, so that a question raised while closing finds its
            // answer waiting.
            ui_->answers.push_back(MsgAnswer::No);
            w->mnu_Exit_Click(2);
        }
        settle();
        closeMainScreen();
        // Empty handlers keep those a test installed, and anything they captured, from reaching
        // the next test.
        setSampleSizeCalculator({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        setPrintHandler({});
        ShellTest::TearDown();
    }
    static void settle() {
        // Sent explicitly because processEvents alone does not carry out deleteLater requests made
        // outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Opened with a receiver that keeps what OK delivers.
    OperatorAnalysisWorksheet* open() {
        OperatorMainTable table = mainTable();
        // groups() is called twice, so an override has to name the same groups each time. The
        // receiver captures this fixture, which is why the worksheet must not outlast it.
        OperatorAnalysisWorksheet* w = ShowOperatorAnalysisWorksheet(
            groups(), servicesOver(groups()),
            [this](const OperatorResult& r) { delivered_.push_back(r); }, std::move(table));
        settle();
        return w;
    }
    // Uses EXPECT because the ASSERT macros only work in functions returning void; a missing child
    // is recorded as a failure and null is returned.
    template <class T>
    static T* child(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Boxes are named by column, so the name "X" with column 1 looks for "X(1)".
    static QLineEdit* box(QWidget* w, const char* name, int c) {
        return child<QLineEdit>(w, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(c));
    }
    static QString caption(QWidget* w, const char* name) {
        return child<QLabel>(w, QString::fromLatin1(name))->text();
    }
    // The widget has to be a QMainWindow, as the cast is unchecked.
    static QAction* item(QWidget* w, const char* name, int index = -1) {
        return findMenuItem(static_cast<QMainWindow*>(w)->menuBar(), QString::fromLatin1(name),
                            index);
    }

    // Declared before numbers_, which is built from its settings; members are initialised in this
    // order and destroyed in reverse.
    OwnedGroups g;
    std::optional<NumberSettingsOf> numbers_{std::in_place, g.settings};
    // One entry for each delivery, oldest first; it stays empty while nothing has been delivered.
    std::vector<OperatorResult> delivered_;
};
