// Dialogs opened again under a real window manager (X server and openbox):
// the title bar the manager adds must not move a dialog that opens again
// where it was left. Headless tests have no window frames, so the test runs
// itself once more on a virtual display; without Xvfb or openbox it is
// skipped.
#include "controls/ui/dialog_nw.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* kUnderWindowManager = "VLM_UNDER_WINDOW_MANAGER";

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

class PlacedDialog : public CDialogNw {
public:
    explicit PlacedDialog(bool resizable) : CDialogNw(1300, nullptr, resizable) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("A dialog opened again"), this));
        resize(320, 200);
    }
};

// The dialog's frame as the window manager shows it: the native window's
// frame, whose margins are the manager's frame extents. The widget's own
// frameGeometry() keeps the margins it last read, from the showing before
// or from the window before the manager framed it again, so it tells
// nothing of where the dialog stands.
QRect shownFrame(const QDialog& dialog) {
    const QWindow* window = dialog.windowHandle();
    return window ? window->frameGeometry() : QRect();
}

// The dialog's frame once the window manager has framed and mapped it and,
// after the first opening, put it where the first one stood (a wrong place
// shows after a few seconds as the place it has then).
QRect framedPlace(QDialog& dialog, const std::vector<QRect>& frames) {
    vlm::test::waitFor(
        [&] {
            const QWindow* window = dialog.windowHandle();
            if (!dialog.isVisible() || !window || !window->isExposed()) return false;
            if (shownFrame(dialog) == window->geometry()) return false;
            return frames.empty() || shownFrame(dialog).topLeft() == frames.front().topLeft();
        },
        5000);
    return shownFrame(dialog);
}

// Where each opening showed the dialog's frame: modal runs, then modeless showings.
std::vector<QRect> openings(PlacedDialog& dialog) {
    std::vector<QRect> frames;
    for (int i = 0; i < 4; ++i) {
        QTimer::singleShot(0, &dialog, [&] {
            frames.push_back(framedPlace(dialog, frames));
            dialog.reject();
        });
        dialog.exec();
        settle(200);
    }
    for (int i = 0; i < 3; ++i) {
        dialog.show();
        frames.push_back(framedPlace(dialog, frames));
        dialog.hide();
        settle(200);
    }
    return frames;
}

// The part that runs on the virtual display.
void openAgainAndCompare() {
    vlm::test::KitLibrary lib("english");
    for (const bool resizable : {false, true}) {
        SCOPED_TRACE(resizable ? "resizable" : "fixed size");
        PlacedDialog dialog(resizable);
        const std::vector<QRect> frames = openings(dialog);
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].topLeft(), frames[0].topLeft()) << "opening " << i + 1;
    }
}

}  // namespace

TEST(OpeningPlaceUnderWindowManager, ADialogOpensAgainWhereItWasLeft) {
    if (qEnvironmentVariableIsSet(kUnderWindowManager)) {
        openAgainAndCompare();
        return;
    }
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
    while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && waited.elapsed() < 10000) settle(50);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(openbox, {});
    ASSERT_TRUE(manager.waitForStarted());
    settle(1000);

    QProcess run;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kUnderWindowManager), QStringLiteral("1"));
    // Only the places are checked there; the display libraries' own allocations are not.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=OpeningPlaceUnderWindowManager.ADialogOpensAgainWhereItWasLeft")});
    const bool ended = run.waitForFinished(120000);
    const QByteArray output = run.readAll();
    manager.kill();
    manager.waitForFinished();
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
}
