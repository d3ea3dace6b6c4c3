#include "program/program_close.h"

#include "frame/ui/main_frame.h"
#include "program/program.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace vlm::program {

namespace {

// 10 ms each: a nested loop that does not end is not waited for longer.
constexpr int kWaitMs = 10;
constexpr int kMostWaits = 200;

void closeWhenFree(QPointer<CMainFrame> frame, int waits) {
    if (!frame) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) modal->hide();  // a dialog's event loop ends as it hides
    if ((modal || QThread::currentThread()->loopLevel() > 1) && waits < kMostWaits) {
        QTimer::singleShot(kWaitMs, frame, [frame, waits] { closeWhenFree(frame, waits + 1); });
        return;
    }
    frame->close();
}

}  // namespace

void CloseProgram(Program& program) { program.Close(); }

void CloseFrameWhenFree(CMainFrame& frame) { closeWhenFree(&frame, 0); }

}  // namespace vlm::program
