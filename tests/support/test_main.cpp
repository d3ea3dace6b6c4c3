// Test entry: a QApplication exists for every test (offscreen), and a fatal
// end of the program throws instead of exiting, so a test can see it.
#include "platform/end_program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Windows are tested headless; test discovery runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vlm::throwOnEndProgram();
    return RUN_ALL_TESTS();
}
