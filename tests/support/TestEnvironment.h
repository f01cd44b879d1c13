#pragma once
// A clean world for one test: scripted user-interface services, a scratch
// home folder, and temporary folders for the settings file and the user's data.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "model/analysis/StateGroups.h"
#include "platform/numbers/NumberSettings.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSeparators.h"

// Reading and formatting numbers go by these settings' separators while the
// object lives (a test that owns its state; one that sets them later copies
// them in), then by those in use before again.
class NumberSettingsOf {
public:
    explicit NumberSettingsOf(const Settings& settings);

private:
    ScopedNumberSeparators separators_;
};

// Closes the windows a test left open; the window tests' main installs it, so
// that a window closes while the groups it was handed still live.
void setLeftoverWindowsCloser(void (*closer)());

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of this test.
    QString iniPath() const;
    // Writes the whole settings file.
    void writeIni(const QString& text) const;
    QString readIni() const;
    // A path inside the test's scratch folder.
    QString scratch(const QString& relative) const;

    QTemporaryDir dir_;
    ScopedScriptedUi ui_;
};
