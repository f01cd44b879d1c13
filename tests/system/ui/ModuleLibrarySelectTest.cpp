// Select Module from Library with the module shown changed, through both
// System Model views: the one save question names the shown module's own
// file, the library's module file is only read, and a Cancel changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <memory>

#include "core/ModuleTables.h"
#include "data/ui/ModuleDatabase.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ModuleFile.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelGUI.h"

namespace {

// The test parameter. It decides which of the two windows open() builds; the other pointer stays
// null, so each helper that touches a window branches on grid() first.
enum class View { Grid, Diagram };

// A file that is missing or cannot be opened gives the same empty array as an empty file. Callers
// use this: a file absent before and after a command compares equal.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Module 1 named `name`, Y = a + x, with one row a of u `u`.
void setModule(Analysis& analysis, const QString& name, double u) {
    // Only the fields assigned here are set; whatever else module 1 holds stays as it was.
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = name;
    analysis.system[1].ModuleCoefficient = 1.0;
    analysis.system[1].ModuleEquationRtf = QStringLiteral("Y = a + x");
    analysis.system[1].row(kModuleInputRow).ModuleParameterName = QStringLiteral("x");
    analysis.system[1].row(1).ModuleParameterName = QStringLiteral("a");
    analysis.system[1].row(1).ModuleParameterNominal = 1.0;
    analysis.system[1].row(1).ModuleParameterStdUncertainty = u;
    // dY/da is 1 for Y = a + x, so the stored coefficient agrees with the equation.
    analysis.system[1].row(1).ModuleParameterCoefficient = 1.0;
    analysis.system[1].row(1).ModuleParameterConfidence = 95.0;
    // Counts row a alone; the input x has its own row, kModuleInputRow.
    analysis.system[1].ModuleRowCount = 1;
}

class ModuleLibrarySelectTest : public ShellTest,
                                protected WindowGroupsUnderTest,
                                public ::testing::WithParamInterface<View> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
        // Set after ResetAnalysis, which is handed settings as well.
        settings.HomeFolder = scratch(QStringLiteral("home"));
        QDir().mkpath(settings.HomeFolder + QStringLiteral("/Temp"));
        // The library's module file, written from an analysis of its own.
        QDir().mkpath(scratch(QStringLiteral("lib")));
        stage = scratch(QStringLiteral("lib/stage.mdl"));
        {
            // Groups of their own, so that writing the library's module leaves the analysis and
            // session under test alone.
            OwnedGroups other;
            ResetAnalysis(other.analysis, other.session, other.settings);
            setModule(other.analysis, QStringLiteral("Stage"), 0.25);
            ASSERT_TRUE(WriteModuleFile(other.analysis, other.session, stage, 1));
        }
        stageBytes = bytesOf(stage);
        // bytesOf() is empty for an unreadable file too. Without this check, the later comparison
        // of the library's file could pass on two empty arrays.
        ASSERT_FALSE(stageBytes.isEmpty());
        // Every record of the library names stage.mdl.
        const QString library = scratch(QStringLiteral("library.mdb"));
        // The order matters: the tables, then their records, then the UPDATE, which has no WHERE
        // and so reaches just the records already inserted.
        ASSERT_TRUE(runFixtureStatements(
            library, fixtureStatements("module_library.sql", "schema") +
                         fixtureStatements("module_library.sql", "modules") +
                         QStringList{QStringLiteral("UPDATE [Modules] SET [File Name] = "
                                                    "'stage.mdl', [File Location] = '%1'")
                                         .arg(scratch(QStringLiteral("lib")))}));
        writeIni(QStringLiteral("[Module Library Database]\r\nDatabase Name=") + library +
                 QStringLiteral("\r\n"));
        // The three values of u tell where a row came from: 0.1 is the module as set here, 0.5 the
        // edit typed in the grid, 0.25 the library's module.
        setModule(analysis, QStringLiteral("Current"), 0.1);
    }
    void TearDown() override {
        // The windows go before the base class tears down; left to the fixture's destructor, they
        // would outlive ShellTest::TearDown().
        form_.reset();
        gui_.reset();
        ShellTest::TearDown();
    }
    bool grid() const { return GetParam() == View::Grid; }
    void open() {
        QWidget* w = nullptr;
        if (grid()) {
            form_ = std::make_unique<SystemModelForm>(*mainScreenByName(Screen::SystemModules),
                                                      groups_, servicesOver(groups_));
            w = form_.get();
        } else {
            gui_ = std::make_unique<SystemModelGUI>(*mainScreenByName(Screen::SystemGUI), groups_,
                                                    servicesOver(groups_));
            w = gui_.get();
        }
        w->resize(1280, 760);
        w->show();
        activate(w);
        QCoreApplication::processEvents();
        if (grid()) {
            form_->SelectModuleNumber(1);
        } else {
            // SelectModuleByNumber() takes no argument, so the number has to be in the box before
            // the call.
            gui_->findChild<QLineEdit*>("txt_ModuleNumber")->setText(QStringLiteral("1"));
            gui_->SelectModuleByNumber();
        }
        QCoreApplication::processEvents();
    }
    // u of row a typed in the view's grid: the module shown is changed.
    void editShownModule() {
        SpreadGrid* rows = grid() ? form_->ss_data : gui_->ss_data;
        // The grid view has one more column ahead of u than the diagram view. Note the argument
        // orders below: SetActiveCell takes the column first, setCellText and cellEdited the row
        // first.
        const int column = grid() ? 3 : 2;
        rows->SetActiveCell(column, 1);
        rows->setCellText(1, column, QStringLiteral("0.5"));
        // The text is set from code, with no cell editor involved, so the signal that reports an
        // edit is emitted by hand.
        emit rows->cellEdited(1, column);
        QCoreApplication::processEvents();
        // Shows that the edit reached the analysis. A failed ASSERT in a helper leaves only the
        // helper; the test itself goes on.
        ASSERT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
    }
    // File > Save Module As into `path`.
    void saveModuleAs(const QString& path) {
        // Queued before the command runs, because the file question is answered while the command
        // is still executing.
        ui_->fileAnswers.push_back(path);
        if (grid())
            form_->mnu_File_Module_Click(4);
        else
            gui_->mnu_FileModule_Click(3);
        QCoreApplication::processEvents();
        ASSERT_EQ(session.ModuleFilePath[1], path);
    }
    // Edit > Select Module from Library, the first record chosen.
    void selectFromLibrary() {
        bool leftOpen = false;
        // The driver has to exist before the menu command, which does not return until the modal
        // window is closed.
        ModalWindowDriver<ModuleDatabase> access([&leftOpen](ModuleDatabase* w) {
            w->ss_Modules_CellClicked(1, 1);
            w->mnu_Exit_Click(1);
            // Select closes the window whatever is answered afterwards.
            leftOpen = w->isVisible();
            // A window still open is closed here so that the command can return; the failure is
            // then reported by the check on leftOpen below.
            if (leftOpen)
                w->mnu_Exit_Click(0);
        });
        if (grid())
            form_->mnu_EditTopic_Click(14);
        else
            gui_->mnu_UpdateLibrary_Click(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(access.seen, 1);
        EXPECT_FALSE(leftOpen);
    }
    // Keeps the message boxes only, in the order they were shown, so other kinds of recorded
    // prompt do not disturb the count.
    std::vector<RecordedPrompt> questions() {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == RecordedPrompt::Kind::Message)
                out.push_back(p);
        return out;
    }

    QString stage;
    QByteArray stageBytes;
    std::unique_ptr<SystemModelForm> form_;
    std::unique_ptr<SystemModelGUI> gui_;
};

TEST_P(ModuleLibrarySelectTest, TheChangedModuleIsOfferedForItsOwnFileAndTheChosenOneLoaded) {
    struct Case {
        const char* name;
        bool ownFile;  // the shown module was saved to own.mdl before the edit
        MsgAnswer answer;
    };
    const Case cases[] = {
        {"own file, Yes", true, MsgAnswer::Yes},
        {"own file, No", true, MsgAnswer::No},
        {"own file, Cancel", true, MsgAnswer::Cancel},
        {"untitled, Yes", false, MsgAnswer::Yes},
        {"untitled, Cancel", false, MsgAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh: after a Yes or a No, module 1 is the library's "Stage" with its
        // path in the session.
        setModule(analysis, QStringLiteral("Current"), 0.1);
        session.ModuleFilePath[1] = QStringLiteral("(Untitled)");
        session.ModuleFileName[1].clear();
        session.ModuleFileFolder[1].clear();
        session.ModuleChanged[1] = false;
        const QString own = scratch(QStringLiteral("own.mdl"));
        // An earlier case may have left own.mdl behind; the untitled cases need it absent.
        QFile::remove(own);
        open();
        if (c.ownFile)
            saveModuleAs(own);
        // Taken after the save and before the edit, so it holds u = 0.1, or is empty for an
        // untitled module.
        const QByteArray ownBefore = bytesOf(own);
        editShownModule();
        ui_->prompts.clear();
        // saveModuleAs() may have recorded a request of its own; from here on, only those of the
        // library command count.
        ui_->fileRequests.clear();
        ui_->answers = {c.answer};
        // Save As of the untitled module goes to own.mdl.
        ui_->fileAnswers = {own};
        selectFromLibrary();

        EXPECT_EQ(bytesOf(stage), stageBytes) << "the library's module file is only read";
        // One question, whatever the answer; a further one would be answered
        // with its default, Yes.
        const std::vector<RecordedPrompt> asked = questions();
        EXPECT_EQ(asked.size(), 1u);
        // Fatal, because the lines below index asked[0].
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].title, "Save Module");
        EXPECT_EQ(asked[0].text, QStringLiteral("Save changes to ") +
                                     (c.ownFile ? own : QStringLiteral("(Untitled)")) +
                                     QStringLiteral("?"));
        const bool saved = c.answer == MsgAnswer::Yes;
        // An untitled module saved goes through Save As; nothing else asks for a file.
        EXPECT_EQ(ui_->fileRequests.size(), saved && !c.ownFile ? 1u : 0u);
        if (saved) {
            // Read into separate groups, since the analysis under test now holds the loaded
            // module. Finding "Current" with 0.5 shows that the edit was written before the
            // library's module replaced it.
            OwnedGroups reread;
            ResetAnalysis(reread.analysis, reread.session, reread.settings);
            ASSERT_TRUE(ReadModuleFile(reread.analysis, reread.session, own, 1));
            EXPECT_EQ(reread.analysis.system.SystemModuleTable.ModuleName[1], "Current");
            EXPECT_EQ(reread.analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
        } else {
            EXPECT_EQ(bytesOf(own), ownBefore);
        }
        // Cancel keeps the edit, the path and the changed mark; Yes and No both end with the
        // library's module loaded and unchanged, whose path is now stage.mdl.
        if (c.answer == MsgAnswer::Cancel) {
            EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Current");
            EXPECT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.5);
            EXPECT_EQ(session.ModuleFilePath[1], c.ownFile ? own : QStringLiteral("(Untitled)"));
            EXPECT_TRUE(session.ModuleChanged[1]);
        } else {
            EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[1], "Stage");
            EXPECT_EQ(analysis.system[1].row(1).ModuleParameterStdUncertainty, 0.25);
            EXPECT_EQ(session.ModuleFilePath[1], stage);
            EXPECT_FALSE(session.ModuleChanged[1]);
        }
        // The next case builds its window anew from the state it has reset.
        form_.reset();
        gui_.reset();
    }
}

// Runs the whole table of cases once for each view; the last argument makes the view's name part
// of the test's name.
INSTANTIATE_TEST_SUITE_P(BothViews, ModuleLibrarySelectTest,
                         ::testing::Values(View::Grid, View::Diagram),
                         [](const ::testing::TestParamInfo<View>& i) {
                             return i.param == View::Grid ? std::string("Grid")
                                                          : std::string("Diagram");
                         });

}  // namespace
