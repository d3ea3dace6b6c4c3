/*
 * Runs a rebuild's work function on a std::thread while the calling thread keeps polling.
 * RunRebuildOnWorker gives the work a RebuildEvents with two callbacks: the progress callback
 * posts counter and bar updates to the page as queued calls, and the stop callback reads an atomic
 * flag that the Esc question sets. The calling thread peeks at app messages and takes Esc every 5
 * ms until the worker sets done. It then joins the worker and clears the counter and bar.
 * ShowRefusal traces a refusal's reason and shows its numbered message.
 */
#include "import/ui/rebuild_runner.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_static.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

#include <atomic>
#include <chrono>
#include <thread>

namespace vlm::import {

namespace {
}

RebuildOutcome RunRebuildOnWorker(QWidget* page, CustomStatic* counter, QProgressBar* bar,
                                  const std::function<RebuildOutcome(const RebuildEvents&)>& work,
                                  const std::function<bool()>& askStop) {
    std::atomic<bool> stop{false}, done{false};
    RebuildEvents events;
    QPointer<CustomStatic> counterGuard(counter);
    QPointer<QProgressBar> barGuard(bar);
    // Runs on the worker: the text and clamped values are computed there, and only the widget
    // writes go to the page's thread. The QPointer copies keep a counter or bar destroyed in the
    // meantime from being touched.
    events.progress = [&, counterGuard, barGuard](std::uint64_t written, std::uint64_t size) {
        const std::string text = vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kBytesOfBytes),
                                                    {static_cast<long long>(static_cast<std::uint32_t>(written)),
                                                     static_cast<long long>(static_cast<std::uint32_t>(size))});
        // QProgressBar takes int ranges, so the size is capped at the largest int and the position
        // at that range; a size of 5,000,000,000 gives a range of 2147483647.
        const int range = static_cast<int>(std::min<std::uint64_t>(size, 0x7FFFFFFF));
        const int pos = static_cast<int>(std::min<std::uint64_t>(written, static_cast<std::uint64_t>(range)));
        QMetaObject::invokeMethod(
            page,
            [counterGuard, barGuard, text, range, pos] {
                if (counterGuard) counterGuard->SetText(text);
                if (barGuard) {
                    // A zero size would give the range 0..0; taking the max with 1 keeps the bar's
                    // range at least one.
                    barGuard->setRange(0, std::max(range, 1));
                    barGuard->setValue(pos);
                }
            },
            Qt::QueuedConnection);
    };
    events.stop = [&stop] { return stop.load(); };

    // An Esc pressed since the last long operation is asked about before the first book.
    const auto takeEscape = [&] {
        // Once stop is set, askStop is not asked again; a null askStop never stops.
        if (vlm::longop::checkStop([&] { return !stop && askStop && askStop(); })) stop = true;
    };
    RebuildOutcome outcome;
    takeEscape();
    // A stop answered before the worker starts returns Stopped without running the work or showing
    // the wait cursor.
    if (stop) {
        outcome.status = RebuildStatus::Stopped;
        return outcome;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // outcome is written only by the worker and is read after join.
    std::thread worker([&] {
        outcome = work(events);
        done = true;
    });
    while (!done) {
        vlm::longop::peekAppMessage();
        takeEscape();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    // Runs the progress calls queued before the worker ended, ignoring user input, so they cannot
    // overwrite the reset of the counter and bar below.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    if (counter) counter->SetText({});
    if (bar) bar->setValue(0);
    return outcome;
}

void ShowRefusal(const CollectionRefusal& refusal) {
    // A message number of zero or less shows nothing, not even the trace.
    if (refusal.message <= 0) return;
    if (!refusal.reason.empty()) vlm::controls::trace(refusal.path + ": " + refusal.reason);
    vlm::controls::askMessage(refusal.message, refusal.path);
}

}  // namespace vlm::import
