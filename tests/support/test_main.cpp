// Test entry: every test process gets its own HOME, XDG folders and runtime
// folder, the offscreen platform and the scripted dialogs, so no test touches
// the real user's settings or desktop.
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    test_support::PrivateEnvironment environment;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
