/*
 * Prepares a fresh set of databases and settings for each test and gives the tests short ways to
 * read a worksheet. SetUp fills the inherited settings, session and analysis groups first, since
 * the tests build their worksheet from these afterwards. A test may then alter rows through run
 * and choose a parameter in the session before it constructs the window. The reading helpers take
 * the window as an argument, while the message helpers read the prompts recorded in ui_.
 */
#pragma once
// The parameter update worksheet's test fixture: the browser's databases,
// the worksheet opened from the subject parameter's template on the first
// item, and what the tests read of the window and its messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QToolBar>

#include "data/InstrumentDatabase.h"
#include "data/ParameterLoading.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/Screens.h"
#include "support/BrowserDatabases.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

class ParameterUpdateWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // A failed ASSERT here ends SetUp early, and the test body is then not run, though TearDown
    // still is.
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        DefineParameterFields();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        // Both separators have to be set before this call, which takes them from settings; the
        // tests expect text such as "12,345 V".
        useNumberSeparatorsOf(settings);
        settings.DateFormatString = "dd-mmm-yyyy";
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        path_ = dir_.path() + "/instruments.mdb";
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder);
        SharedResources::unload();
        SharedResources::instance();
        // The shared units lists read the database named in the settings file.
        settings.UnitsDatabasePath = scratch("units.mdb");
        installParameterUnitsLookup(
            {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
        session.CurrentScreen = session.CallerScreen = Screen::SUParameterTemplate;
        onItem(1, "Fluke", "5720A", "S1", "C-10", "opt");
    }
    void TearDown() override {
        // The units lookup was installed with this fixture's own session and settings, so it is
        // emptied before the base class tears down.
        setParameterUnitsServices({});
        ShellTest::TearDown();
    }
    void onItem(qint32 key, const QString& maker, const QString& model,
                       const QString& serial, const QString& control,
                       const QString& option = QString()) {
        session.TransferItem.Option = option;
        session.TransferItem.ItemIndex = key;
        session.TransferItem.Manufacturer = maker;
        session.TransferItem.ModelNumber = model;
        session.TransferItem.SerialNumber = serial;
        session.TransferItem.ControlNumber = control;
        // Choosing an item drops the chosen parameter, so a test sets its ParameterIndex after
        // this call, not before.
        session.TransferParameter.ParameterIndex = -1;
    }
    // A failing statement ends only this helper: the test is marked failed but its body goes on.
    void run(const QStringList& statements) {
        QString error;
        ASSERT_TRUE(runFixtureStatements(path_, statements, &error)) << error.toStdString();
    }
    static QString box(ParameterUpdateWorksheet& w, int i) { return w.FieldBox[i]->text(); }
    static qint32 currentKey(ParameterUpdateWorksheet& w) {
        return w.Data1.keyAt(w.Data1.currentRow());
    }
    static QAction* action(QWidget& w, const QString& name) { return w.findChild<QAction*>(name); }
    // Object names in toolbar order, with "|" for a separator; the window must have a toolbar
    // named "tb".
    static QStringList toolbarKeys(QWidget& w) {
        QStringList keys;
        for (QAction* a : w.findChild<QToolBar*>("tb")->actions())
            keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return keys;
    }
    // The texts of the messages shown.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const RecordedPrompt& p : ui_->prompts)
            out.push_back(p.text.toStdString());
        return out;
    }
    // Meant for streaming into a failed check: all texts come first, then all titles, so two
    // prompts give at least four lines.
    std::string allMessages() {
        std::string out;
        for (const std::string& m : messages())
            out += m + "\n";
        for (const RecordedPrompt& p : ui_->prompts)
            out += "title: " + p.title.toStdString() + "\n";
        return out;
    }
    QString path_;
    // The side the opener edits.
    ParameterSide side = ParameterSide::Subject;
};
