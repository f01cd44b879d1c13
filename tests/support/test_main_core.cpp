#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "model/State.h"
#include "support/FreshState.h"
#include "support/SanitizerPins.h"
#include "support/TestLocale.h"

int main(int argc, char** argv) {
    pinTestLocale();
    pinLibrariesForLeakCheck();
    QCoreApplication app(argc, argv);
    keepStartingNumberFormInTheCRuntime();
    // A test that owns no groups works on those of the test program, fresh
    // for every test, their separators those numbers go by.
    const auto owner = std::make_unique<ProcessState>();
    ProcessState& state = *owner;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest(state));
    return RUN_ALL_TESTS();
}
