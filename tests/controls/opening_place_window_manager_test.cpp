// Dialogs opened again under a real window manager (X server and openbox):
// the title bar the manager adds must not move a dialog that opens again
// where it was left. Headless tests have no window frames, so the test runs
// itself once more on a virtual display (tests/support/window_manager_run.h).
#include "controls/ui/dialog_nw.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/wait_for.h"
#include "tests/support/window_manager_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    if (vlm::test::underWindowManager()) {
        openAgainAndCompare();
        return;
    }
    vlm::test::runUnderWindowManager(QStringLiteral("OpeningPlaceUnderWindowManager.ADialogOpensAgainWhereItWasLeft"));
}
