#include <gtest/gtest.h>

#include <QApplication>

#include "support/TestLocale.h"

int main(int argc, char** argv) {
    pinTestLocale();
    // Tests run headless unless a display is asked for explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
