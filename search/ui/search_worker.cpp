#include "search/ui/search_worker.h"

#include "app/core/message_numbers.h"
#include "controls/ui/prog.h"
#include "platform/thread_handoff.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <new>

namespace vlm::search {

using namespace vlm::search;

CSearchWorker::CSearchWorker(MainFrameWords& words, CProg* progress, QObject* parent)
    : QObject(parent), m_words(words), m_pProgress(progress) {}

CSearchWorker::~CSearchWorker() { StopAndWait(); }

bool CSearchWorker::Start(SearchWorkerSetup setup) {
    if (Running() || m_words.m_nSearchState.load() != kSearchIdle) return false;
    m_setup = std::move(setup);
    m_finished = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CSearchWorker::StopAndWait() {
    if (!Running()) return;
    while (!m_finished.load()) {
        std::uint32_t running = kSearchRunning;
        m_words.m_nSearchState.compare_exchange_strong(running, kSearchStop);
        // The worker may be waiting for the GUI thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_thread.join();
}

void CSearchWorker::OnGuiThread(const std::function<void()>& f) {
    if (QThread::currentThread() == thread()) return f();
    // A queued call and a wait of our own rather than Qt's blocking call, so
    // that the thread checker sees the order. The wait ends when the call
    // object goes: after the call on the GUI thread, or when a call that
    // can no longer run is dropped.
    struct Done {
        std::promise<void> promise;
        ~Done() { promise.set_value(); }
    };
    auto done = std::make_shared<Done>();
    std::future<void> ended = done->promise.get_future();
    vlm::handoff::release();
    QMetaObject::invokeMethod(
        this,
        [this, &f, done = std::move(done)] {
            vlm::handoff::acquire();
            // Messages and the application's files belong to the GUI thread.
            if (QThread::currentThread() != thread()) {
                std::fprintf(stderr, "search worker: a GUI call ran off the GUI thread\n");
                std::abort();
            }
            f();
        },
        Qt::QueuedConnection);
    ended.wait();
}

void CSearchWorker::Run() {
    SearchStateFlag& state = m_words.m_nSearchState;
    SearchProgress progress;
    if (CProg* p = m_pProgress) {
        progress.setLine = [p](int line, const std::string& text) { p->setLine(line, text); };
        progress.setBarRange = [p](int bar, int low, int high) { p->setBarRange(bar, low, high); };
        progress.setBarPos = [p](int bar, int pos) { p->setBarPos(bar, pos); };
    }
    progress.uiString = m_setup.uiString;
    SearchRunHooks hooks;
    if (m_setup.closeEntries) hooks.closeEntries = [this] { OnGuiThread(m_setup.closeEntries); };
    if (m_setup.reopenEntries) hooks.reopenEntries = [this] { OnGuiThread(m_setup.reopenEntries); };
    if (m_setup.setWriteStates)
        hooks.setWriteStates = [this](const std::vector<int>& entries, bool writing) {
            OnGuiThread([&] { m_setup.setWriteStates(entries, writing); });
        };
    const auto message = [this](int n) {
        if (m_setup.showMessage) OnGuiThread([&] { m_setup.showMessage(n); });
    };

    SearchRunOutcome outcome;
    bool noMemory = false;
    if (m_pProgress) m_pProgress->showFromAnyThread(true);
    {
        // Nobody else reads or writes the archive while the run uses it.
        std::lock_guard lock(m_words.archiveMutex());
        try {
            outcome = RunSearch(m_setup.statements, m_words, state, progress, m_setup.files, hooks);
        } catch (const std::bad_alloc&) {
            noMemory = true;
        }
    }
    const bool ran = outcome.end != SearchRunOutcome::End::NotStarted &&
                     outcome.end != SearchRunOutcome::End::DamagedStatements;
    if (noMemory) {
        message(vlm::message::kErrorOccurred);
    } else if (outcome.end == SearchRunOutcome::End::Completed) {
        if (m_setup.autoSaveResult) OnGuiThread(m_setup.autoSaveResult);
        if (outcome.message == vlm::message::kNoHitFound) message(vlm::message::kNoHitFound);
        else if (m_setup.backupResult) OnGuiThread(m_setup.backupResult);
    } else if (ran) {
        // A close stopped the run: nobody waits for a "stopped" message then,
        // and a modal one would hold the close until answered.
        if (state.load() != kSearchClose) message(outcome.message);
    } else if (outcome.end == SearchRunOutcome::End::DamagedStatements) {
        message(vlm::message::kErrorOccurred);
    }
    if (m_pProgress) m_pProgress->showFromAnyThread(false);
    m_outcome = outcome;
    const bool closing = state.load() == kSearchClose;
    state.store(kSearchIdle);
    m_finished.store(true);
    // Dropped when the worker object is gone first (its destructor waited).
    vlm::handoff::release();
    QMetaObject::invokeMethod(
        this,
        [this, closing] {
            vlm::handoff::acquire();
            Finish(closing);
        },
        Qt::QueuedConnection);
}

void CSearchWorker::Finish(bool closing) {
    if (m_thread.joinable()) m_thread.join();
    const bool posted = m_outcome.end != SearchRunOutcome::End::NotStarted &&
                        m_outcome.end != SearchRunOutcome::End::DamagedStatements;
    if (closing) emit closeRequested();
    if (posted) emit searchEnded();
}

}  // namespace vlm::search
