#pragma once
// A test that needs a real window manager (window frames, the active window,
// the keyboard focus) runs itself once more on a virtual display (Xvfb) with
// openbox: the test body checks underWindowManager() and, outside, hands its
// own name to runUnderWindowManager. Without Xvfb or openbox it is skipped.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace vlm::test {

inline constexpr const char* kUnderWindowManager = "VLM_UNDER_WINDOW_MANAGER";

// True in the run on the virtual display.
inline bool underWindowManager() { return qEnvironmentVariableIsSet(kUnderWindowManager); }

// Runs the test "Suite.Name" of this program on a virtual display with openbox
// and checks that it passed; skips the calling test without Xvfb or openbox.
// Call it with ASSERT_NO_FATAL_FAILURE or as the test's last statement.
inline void runUnderWindowManager(const QString& testName, int timeoutMs = 120000) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) GTEST_SKIP() << "needs Xvfb and openbox";
    int number = 230;
    while (number < 300 && QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) ++number;
    const QString display = QStringLiteral(":%1").arg(number);

    QProcess server;
    server.start(xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && waited.elapsed() < 10000) QTest::qWait(50);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(openbox, {});
    ASSERT_TRUE(manager.waitForStarted());
    QTest::qWait(1000);

    QProcess run;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kUnderWindowManager), QStringLiteral("1"));
    // Only what the window manager does is checked there; the display libraries' own allocations are not.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    const bool ended = run.waitForFinished(timeoutMs);
    const QByteArray output = run.readAll();
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    manager.kill();
    manager.waitForFinished();
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
}

}  // namespace vlm::test
