// Test entry: a QApplication exists for every test (offscreen), and a fatal
// end of the program throws instead of exiting, so a test can see it.
#include "platform/end_program.h"
#include "platform/image/image_policy.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Windows are tested headless; test discovery runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The leak checker stops every thread when a test program ends; the image
    // library's worker threads make its tracer crash on a loaded machine, so
    // the tests decode pictures on one thread.
    if (qEnvironmentVariableIsEmpty("MAGICK_THREAD_LIMIT")) qputenv("MAGICK_THREAD_LIMIT", "1");
    QApplication app(argc, argv);
    // The profile the windows write (placement, bar state) stays out of the user's home.
    QTemporaryDir profile;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    vlm::throwOnEndProgram();
    const int failed = RUN_ALL_TESTS();
    // ImageMagick's threads end before the leak checker stops every thread at exit.
    vlm::image::ShutdownImageKit();
    return failed;
}
