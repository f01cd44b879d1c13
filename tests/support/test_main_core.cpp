#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/TestLocale.h"

int main(int argc, char** argv) {
    pinTestLocale();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
