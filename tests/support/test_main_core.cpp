#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "model/State.h"
#include "platform/numbers/NumberSettings.h"
#include "support/FreshState.h"
#include "support/SanitizerPins.h"
#include "support/TestLocale.h"

int main(int argc, char** argv) {
    pinTestLocale();
    pinLibrariesForLeakCheck();
    QCoreApplication app(argc, argv);
    // Numbers that a test does not bind to groups of its own go by the groups
    // of the test program, fresh for every test.
    const auto owner = std::make_unique<ProcessState>();
    ProcessState& state = *owner;
    bindNumberSettings(state.ThousandsSeparator, state.DecimalSeparator, state.ErrorFlag);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest(state));
    return RUN_ALL_TESTS();
}
