#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "support/TestFont.h"
#include "support/TestLocale.h"

int main(int argc, char** argv) {
    pinTestLocale();
    // Tests run headless unless a display is asked for explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!pinTestFont()) {
        std::fprintf(stderr, "The window tests need the font %s (scripts/install-deps.sh).\n",
                     qPrintable(kTestFontFamily));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
