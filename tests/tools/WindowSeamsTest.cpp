// Each seam of a window not built yet replaced once, and every opener of that
// window driven through its own menu or button: each must reach the
// replacement and none may show a notice of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <memory>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "system/ui/SystemPopUps.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/Scratchpad.h"
#include "ui/HelpTopics.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/bias/BiasWorksheetFixture.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/errorsource/EquipmentListHandOff.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"
#include "worksheets/reliability/ReliabilityPrograms.h"

namespace {

// One opener of a seam's window: its name and how a user reaches the window.
struct Caller {
    const char* name;
    std::function<void()> drive;
};

QAction* actionNamed(QWidget* window, const QString& name) {
    auto* a = window->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

void trigger(QWidget* window, const QString& name) {
    if (QAction* a = actionNamed(window, name))
        a->trigger();
}

// The bias worksheet's world (units database, a two-sided subject) serves
// every window here.
class WindowSeamsTest : public ToleranceOffsetWorksheetTest {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToleranceOffsetWorksheetTest::TearDown();
    }

    // Replaces the seam through `set`, drives each caller and expects each to
    // reach the replacement once, with no message of its own; then puts the
    // seam back.
    template <typename Opener>
    void expectEveryCallerReaches(
        const std::function<Opener(Opener)>& set, const std::vector<Caller>& callers,
        const std::function<Opener(int&)>& counting) {
        int reached = 0;
        const Opener previous = set(counting(reached));
        for (const Caller& c : callers) {
            SCOPED_TRACE(c.name);
            reached = 0;
            ui_->prompts.clear();
            c.drive();
            EXPECT_EQ(reached, 1);
            for (const QString& text : ui_->messageTexts())
                ADD_FAILURE() << "a message of its own: " << text.toStdString();
        }
        set(previous);
    }

    static std::unique_ptr<Velmoran> mainScreen() {
        auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3));
        w->resize(1200, 760);
        return w;
    }
    static std::unique_ptr<ParameterTemplate> parameterTemplate() {
        CurrentScreen = Screen::SUParameterTemplate;
        DisplayBackColor = 0xFFFFFF;
        TemplateFillInProgress = true;
        auto w = std::make_unique<ParameterTemplate>(*mainScreenByNumber(4));
        TemplateFillInProgress = false;
        w->resize(1280, 760);
        return w;
    }
    static void closeUserErrorWorksheet(UserErrorWorksheet* w) {
        w->WorksheetChanged = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using WidgetOpener = std::function<void(QWidget*)>;

std::function<WidgetOpener(int&)> countingWidgetOpener() {
    return [](int& reached) { return WidgetOpener([&reached](QWidget*) { ++reached; }); };
}

TEST_F(WindowSeamsTest, TheOrdaneWorksheet) {
    const std::vector<Caller> callers = {
        {"bias worksheet",
         [this] {
             open("SU");
             control<QAbstractButton>("opt_SpecCombo(2)")->click();
             QApplication::processEvents();
             control<QPushButton>("cmd_SpecCombo")->click();
         }},
        {"parameter template",
         [] {
             SUParameter.SpecOption = 2;  // the limits come from equations
             auto w = parameterTemplate();
             w->cmd_SpecCombo->click();
         }},
    };
    expectEveryCallerReaches<WidgetOpener>(setOrdaneWorksheet, callers, countingWidgetOpener());
}

TEST_F(WindowSeamsTest, TheSampleSizeEvaluator) {
    using Opener = SampleSizeEvaluatorOpener;
    const std::vector<Caller> callers = {
        {"error-source worksheet", [] { UserSpreadSheet w; trigger(&w, "mnu_Stats_SampleSize"); }},
        {"data entry worksheet",
         [] {
             DataEntryTemplate w;
             w.Form_Load();
             trigger(&w, "mnu_Statistics_1");
         }},
    };
    expectEveryCallerReaches<Opener>(setSampleSizeEvaluator, callers, [](int& reached) {
        return Opener([&reached](QWidget*, const QString&) { ++reached; });
    });
}

TEST_F(WindowSeamsTest, TheScratchpad) {
    const std::vector<Caller> callers = {
        {"main screen",
         [] {
             auto w = mainScreen();
             w->menuItem(QStringLiteral("mnu_Scratchpad"), -1)->trigger();
         }},
        {"error-source worksheet", [] { UserSpreadSheet w; trigger(&w, "mnu_View_Scratchpad"); }},
        {"user-defined worksheet",
         [] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet();
             trigger(w, "mnu_Scratchpad");
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<WidgetOpener>(setScratchpad, callers, countingWidgetOpener());
}

TEST_F(WindowSeamsTest, TheEquipmentUsedList) {
    const std::vector<Caller> callers = {
        {"error-source worksheet", [] { UserSpreadSheet w; trigger(&w, "mnu_Equipment"); }},
        {"user-defined worksheet",
         [] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet();
             trigger(w, "mnu_EquipmentUsed");
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<WidgetOpener>(setUserSystemList, callers, countingWidgetOpener());
}

TEST_F(WindowSeamsTest, TheSystemModelPopUps) {
    struct PopUp {
        const char* name;
        std::function<WidgetOpener(WidgetOpener)> set;
        int index;  // of the computation worksheet's View items; the other's is one less
        const char* button;
    } popUps[] = {
        {"diagram", setSystemDiagramPopUp, 1, "sysDiagram"},
        {"equation", setSystemEquationPopUp, 2, "sysEqn"},
        {"error equation", setErrorEquationPopUp, 3, "sysErrEqn"},
    };
    for (const PopUp& p : popUps) {
        SCOPED_TRACE(p.name);
        const std::vector<Caller> callers = {
            {"computation worksheet's View item",
             [&p] {
                 CurrentModule = 3;
                 DataReductionWorksheet w;
                 w.mnu_View_Item[std::size_t(p.index)]->trigger();
                 w.mnu_Exit_Click(2);
             }},
            {"computation worksheet's button",
             [&p] {
                 CurrentModule = 3;
                 DataReductionWorksheet w;
                 PressWorksheetToolbarButton(w.tb, QString::fromLatin1(p.button));
                 w.mnu_Exit_Click(2);
             }},
            {"user-defined worksheet's View item",
             [&p] {
                 UserErrorWorksheet* w = ShowUserErrorWorksheet();
                 trigger(w, QStringLiteral("mnu_View_Item(%1)").arg(p.index - 1));
                 closeUserErrorWorksheet(w);
             }},
        };
        expectEveryCallerReaches<WidgetOpener>(p.set, callers, countingWidgetOpener());
    }
}

TEST_F(WindowSeamsTest, TheEquationLanguageHelp) {
    using Opener = std::function<void(int)>;
    std::vector<int> contexts;
    const std::vector<Caller> callers = {
        {"user-defined worksheet's VBScript item",
         [] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet();
             trigger(w, "mnu_Help_Subtopic(2)");
             closeUserErrorWorksheet(w);
         }},
        {"user-defined worksheet's Math Functions item",
         [] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet();
             trigger(w, "mnu_Help_Subtopic(3)");
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<Opener>(setEquationLanguageHelp, callers, [&contexts](int& reached) {
        return Opener([&reached, &contexts](int context) {
            ++reached;
            contexts.push_back(context);
        });
    });
    EXPECT_EQ(contexts, (std::vector<int>{0, 107}));
}

TEST_F(WindowSeamsTest, TheReliabilityWorksheetsPrograms) {
    using Opener = std::function<void(int, QWidget*)>;
    std::vector<int> items;
    const auto reliability = [](int item) {
        return [item] {
            FormControlCommand = FormCommand::ReliabilityModel;
            CurrentScreen = Screen::MainScreen;
            CurrentParameterKind = QStringLiteral("SU");
            ReliabilityModelForSubject = true;
            QWidget receiver;
            auto w = std::make_unique<ReliabilityModelCoefficients>(&receiver);
            trigger(w.get(), QStringLiteral("mnu_RunExternal(%1)").arg(item));
        };
    };
    const std::vector<Caller> callers = {{"Spreadsheet", reliability(1)},
                                         {"Calculator", reliability(2)}};
    expectEveryCallerReaches<Opener>(setReliabilityProgram, callers, [&items](int& reached) {
        return Opener([&reached, &items](int item, QWidget*) {
            ++reached;
            items.push_back(item);
        });
    });
    EXPECT_EQ(items, (std::vector<int>{1, 2}));
}

}  // namespace
