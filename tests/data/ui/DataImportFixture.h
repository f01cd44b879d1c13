#pragma once
// The import screen's tests: the browser's databases named in the settings
// file, the shared unit lists loaded afresh, and the screen opened on a
// target and connected to a tab-delimited text file of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "data/ui/DataImportWindow.h"
#include "platform/ui/SpreadGrid.h"
#include "support/BrowserDatabases.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

class DataImportScreenTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const QString folder = scratch(QStringLiteral("databases"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(makeBrowserDatabases(folder));
        instruments_ = folder + QStringLiteral("/instruments.mdb");
        SharedResources::unload();
        SharedResources::instance();
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
    void TearDown() override {
        screen_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Loaded, the shared lists would keep this test's units path from
        // the next test, which loads them afresh from its own settings.
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The layout a sampled-values import is told.
    QString layout_ = QStringLiteral("Data");
    Data_Import& open(const QString& target, bool activate = true, QWidget* opener = nullptr) {
        session.CurrentScreen = target;
        screen_ = std::make_unique<Data_Import>(Data_Import::partsOf(groups_, layout_), nullptr,
                                                opener);
        screen_->Form_Load();
        if (activate)
            screen_->Form_Activate();
        return *screen_;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString p = scratch(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    // Chooses Text with the tab delimiter and headers, and connects.
    static void connectText(Data_Import& w, const QString& path, int delimiter = 1) {
        w.cbo_DataType->setCurrentIndex(9);
        w.DataTypeChosen(9);
        w.txt_SourceFile->setText(path);
        if (delimiter > 0)
            w.opt_Delimiters[delimiter]->setChecked(true);
        w.chk_Headers->setChecked(true);
        w.cmd_Connect_Click();
    }
    std::unique_ptr<Data_Import> screen_;
    QString instruments_;
};
