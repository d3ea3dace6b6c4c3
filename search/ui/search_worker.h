#pragma once
// The search worker: each search runs on a thread of its own over the
// engine. The thread touches no widget: the progress window takes queued
// calls, messages and the application's files are reached through blocking
// calls run on the GUI thread, and the end of the run is signalled there.
#include "search/core/main_frame_words.h"
#include "search/core/search_run.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class CProg;

namespace vlm::search {

struct SearchWorkerSetup {
    vlm::search::StatementSetup statements;
    vlm::search::SearchRunFiles files;
    // Run on the GUI thread (the worker waits for each).
    std::function<void(const std::vector<int>& entries, bool writing)> setWriteStates;
    std::function<void()> closeEntries, reopenEntries;
    std::function<void(int message)> showMessage;
    // After a completed run with hits: the backup copies of entries 95-97.
    std::function<void()> backupResult;
    // After a completed run, when the option asks for it: the result backup.
    std::function<void()> autoSaveResult;
    std::function<std::string(int n)> uiString;
};


class CSearchWorker : public QObject {
    Q_OBJECT
public:
    // state is the frame's search state, which the engine tests.
    CSearchWorker(vlm::search::MainFrameWords& words, CProg* progress, QObject* parent = nullptr);
    ~CSearchWorker() override;

    // Starts a search of the statement-list temporary; false while one runs.
    bool Start(SearchWorkerSetup setup);
    bool Running() const { return m_thread.joinable(); }
    // Asks a running search to stop and waits for its end, the GUI thread
    // still serving the worker's calls.
    void StopAndWait();
    const vlm::search::SearchRunOutcome& LastOutcome() const { return m_outcome; }
    vlm::search::MainFrameWords& words() { return m_words; }

signals:
    // The search ended with a close asked for: the frame closes now (its state is idle).
    void closeRequested();
    // The search ended with a result to show; its outcome is LastOutcome().
    void searchEnded();

private:
    void Run();
    void Finish(bool closing);
    // f on the GUI thread while the worker waits.
    void OnGuiThread(const std::function<void()>& f);

    vlm::search::MainFrameWords& m_words;
    CProg* m_pProgress;
    SearchWorkerSetup m_setup;
    vlm::search::SearchRunOutcome m_outcome;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
};

}  // namespace vlm::search
