// The windows that an opener once told what to show through a field of the
// session, and that left their answer there: each now takes it as an argument
// and returns it. Every row opens its window twice, first with another
// argument, so a window that shows what the earlier opening left behind fails.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "app/Startup.h"
#include "data/ui/UnitsRevision.h"
#include "model/ParameterSide.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/Profile.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParameterPlot.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReportDocumentStart.h"
#include "support/FixtureDatabase.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/Scratchpad.h"
#include "ui/BiasComputations.h"
#include "ui/CommentWindow.h"
#include "ui/SharedResources.h"
#include "ui/ToolWindows.h"
#include "ui/WarningMessages.h"
#include "ui/WarningWindow.h"

namespace {

// "a|b" as its two parts.
std::pair<QString, QString> split(const QString& argument) {
    const qsizetype bar = argument.indexOf(QLatin1Char('|'));
    return {argument.left(bar), argument.mid(bar + 1)};
}

// The units editor: "area|units" it opens on; shows the area and unit it
// selected at the opening.
QString unitsEditor(const WorksheetServices& services, const StateGroups&,
                    const QString& argument) {
    const auto [area, units] = split(argument);
    QString shown;
    whenModalOpens<UnitsRevision>([&shown](UnitsRevision* d) {
        const auto* areas = d->findChild<QListWidget*>("List0");
        const auto* unitList = d->findChild<QListWidget*>("List1");
        shown = (areas->currentItem() ? areas->currentItem()->text() : QString()) + "|" +
                (unitList->currentItem() ? unitList->currentItem()->text() : QString());
        d->mnu_Return_Click();
    });
    const std::optional<UnitsSelection> changed =
        services.databases.editUnitsDatabase(area, units, nullptr);
    // Nothing changed in the database: no selection for the opener to take.
    return changed ? QStringLiteral("changed") : shown;
}

// The warning window: "key|button" (a button of the window, else its close
// box); shows whether its message is the key's and the answer it returned.
QString warningWindow(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    const auto [key, button] = split(argument);
    QString message;
    whenModalOpens<msgForm>([&message, button](msgForm* f) {
        message = f->findChild<QLabel*>("LblMessage")->text();
        if (button.isEmpty())
            f->close();
        else
            f->findChild<QPushButton*>(button)->click();
    });
    const WarningAnswer answer = services.tools.showWarningWindow(key, nullptr);
    return (message == WarningText(key) ? key : message) + "|" +
           QString::number(static_cast<int>(answer));
}

// The comment window: the context it is opened for; shows the comment.
QString commentWindow(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    QString shown;
    whenModalOpens<CommentForm>([&shown](CommentForm* f) {
        shown = f->findChild<QPlainTextEdit*>("txtComment")->toPlainText();
        f->close();
    });
    services.tools.showCommentWindow(argument, nullptr);
    return shown;
}

// The scratch pad: the place it is opened for, as its opening receives it.
QString scratchpad(const WorksheetServices& services, const StateGroups&,
                   const QString& argument) {
    SeamSpy spy(setScratchpad);
    QString place;
    spy.whenOpened = [&place](const QString& context, QWidget*) { place = context; };
    services.tools.showScratchpad(argument, nullptr);
    return place;
}

// The range of side's plot curve.
QString curveRange(const Session& session, ParameterSide side) {
    const DistributionCurve& c =
        side == ParameterSide::Subject ? session.SUDistributionCurve : session.MTEDistributionCurve;
    return QString::number(c.XMin) + ".." + QString::number(c.XMax);
}

// The plot curve of the side "SU" or "MTE"; shows the range of that side's
// curve.
QString parameterCurve(const WorksheetServices& services, const StateGroups& groups,
                       const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    services.bias.computeParameterCurve(side);
    return curveRange(groups.session, side);
}

// The parameter plot of the side "SU" or "MTE"; shows its title, the range of
// its curve and whether the upper limit of that side is labelled.
QString parameterPlot(const WorksheetServices& services, const StateGroups& groups,
                      const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    const ParameterRecord& p = side == ParameterSide::Subject ? groups.analysis.records.SUParameter
                                                              : groups.analysis.records.MTEParameter;
    groups.session.CurrentScreen = Screen::MainScreen;
    QString shown;
    whenModalOpens<ParameterPlot>([&shown, &p](ParameterPlot* plot) {
        const bool labelled = plot->lastLayout().hasText(QString::number(p.UpperLimit, 'f', 1));
        shown = plot->windowTitle() + (labelled ? "|labelled" : "|unlabelled");
        plot->CtrlReturn_Click();
    });
    services.bias.showParameterPlot(side, nullptr);
    return shown + "|" + curveRange(groups.session, side);
}

// The random sample report of the side "SU" or "MTE"; shows its page header.
QString randomSampleReport(const WorksheetServices&, const StateGroups& groups,
                           const QString& argument) {
    ReportDocument doc;
    StartReportDocument(groups.session, groups.settings, doc);
    PrintRandomSampleReport(groups.analysis, groups.session, groups.settings, doc,
                            parameterSideOf(argument).value(), 4, 2, 1);
    doc.EndDoc();
    return doc.pageHeader(1);
}

// The bias of the side "SU" or "MTE" from its stored limits, loaded into the
// working copy as its callers load it; shows that side's standard
// uncertainty. The side stays in CurrentParameterKind, as callers once left it.
QString parameterBias(const WorksheetServices& services, const StateGroups& groups,
                      const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    const bool subject = side == ParameterSide::Subject;
    Session& s = groups.session;
    s.TemplateParameter =
        subject ? groups.analysis.records.SUParameter : groups.analysis.records.MTEParameter;
    s.SUBiasOutdated = s.MTEBiasOutdated = true;
    s.ToleranceRecomputeNeeded = false;
    // Neither side's figure from an earlier computation.
    s.SUBiasStdUncertainty = s.MTEBiasStdUncertainty = 0.0;
    const bool failed = services.bias.computeParameterBias(side);
    s.CurrentParameterKind = parameterSideKind(side);
    return failed ? QStringLiteral("failed")
                  : QString::number(subject ? s.SUBiasStdUncertainty : s.MTEBiasStdUncertainty, 'f',
                                    6);
}

struct FormerMailbox {
    const char* name;
    QString (*call)(const WorksheetServices&, const StateGroups&, const QString& argument);
    // The argument of the opening before, which the session field then kept.
    const char* earlier;
    const char* argument;
    const char* shown;
};

const FormerMailbox kCalls[] = {
    {"UnitsEditorAreaAndUnits", unitsEditor, "Mass|kg", "Length|m", "Length|m"},
    {"MessageFormKeyAndResult", warningWindow, "User Insert Warning|cmd(1)", "User Delete Warning|",
     "User Delete Warning|-1"},
    {"CommentContext", commentWindow, "Environment", "User", "Read at the bath."},
    {"ScratchpadContext", scratchpad, "Main Screen", "User Defined Error Worksheet",
     "User Defined Error Worksheet"},
    // Normal about 10 with u = 0.25: 4 u either side.
    {"PlotParameter", parameterCurve, "SU", "MTE", "9..11"},
    {"ParameterPlotSide", parameterPlot, "SU", "MTE",
     "Measurement Bias Distribution|labelled|9..11"},
    {"RandomSampleReportSide", randomSampleReport, "MTE", "SU",
     "Uncertainty Analysis Report||Subject Parameter Random Uncertainty"},
    // Normal 10 +- 0.3 at 95 %: u = 0.3 / z(0.975) = 0.3 / 1.959964.
    {"ParameterBiasSide", parameterBias, "SU", "MTE", "0.153064"},
};

class OpenerArgumentsTest : public ShellTest,
                            protected WindowGroupsUnderTest,
                            public ::testing::WithParamInterface<FormerMailbox> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        const QString units = scratch("units.mdb");
        ASSERT_TRUE(makeUnitsFixture(units, {"units_editor.sql"}));
        WriteProfileString("Units Database", "Database Name", units);
        SharedResources::instance();
        analysis.root.RootVariableNames = {"", "Temperature", "Pressure"};
        analysis.root.RootVariableComments = {"", "Read at the bath.", "Gauge 7"};
        analysis.root.CurrentRootVariable = 1;
        analysis.environment.EnvParamComments[3] = "Humidity logged hourly.";
        session.SelectedEnvParam = 3;
        // A side left behind, as openers once left it: no row may read it.
        session.CurrentParameterKind = QStringLiteral("MTE");
        loadReportWords(settings);
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.Distribution = analysis.records.MTEParameter.Distribution =
            session.TemplateParameter.Distribution = QStringLiteral("Normal");
        session.SUBiasStdUncertainty = 0.5;
        session.MTEBiasStdUncertainty = 0.25;
        // 10 +- 0.5 and 10 +- 0.3.
        for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
            const double half = p == &analysis.records.SUParameter ? 0.5 : 0.3;
            p->NominalValue = 10.0;
            p->TwoSided = true;
            p->UpperToleranceOffset = half;
            p->LowerToleranceOffset = -half;
            p->UpperLimit = 10.0 + half;
            p->LowerLimit = 10.0 - half;
            p->UpperLimitFormat = p->LowerLimitFormat = QStringLiteral("0.0");
            p->PctInTolerance = 95;
        }
    }
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

TEST_P(OpenerArgumentsTest, TheWindowShowsItsArgumentNotWhatTheOpeningBeforeLeft) {
    const FormerMailbox& c = GetParam();
    const WorksheetServices& services = servicesOver(groups_);
    c.call(services, groups_, QString::fromUtf8(c.earlier));
    EXPECT_EQ(c.call(services, groups_, QString::fromUtf8(c.argument)),
              QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(FormerSessionFields, OpenerArgumentsTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<FormerMailbox>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
