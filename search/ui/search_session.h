#pragma once
// The search session of the main frame: the search dialog, the progress
// window, the worker and the results window, and the set-up of each run from
// the frame's search switches and range. The frame owns it and runs it for
// the Search command; the worker's end goes back to the frame, which loads
// the result into the results window and marks its hits in the book windows.
#include "search/core/statement_syntax.h"
#include "search/ui/search_owners.h"
#include "search/ui/search_results_host.h"

#include <cstdint>
#include <string>

class CProg;
class CSearch;
class CSrchWin;
class QWidget;

namespace vlm::search {

class CSearchWorker;
class MainFrameWords;
struct SearchDialogLinks;
struct SearchWorkerSetup;
struct SearchRangeState;

// What the session asks of the main frame besides what its results window does.
class SearchSessionFrame : public SearchResultsHost {
public:
    // The three search switches of the tool-bar and search settings, which
    // the dialog sets and each run reads.
    struct Switches {
        std::uint32_t* benEbn = nullptr;
        std::uint32_t* ignoreDigits = nullptr;
        std::uint32_t* diacritics = nullptr;
    };
    virtual Switches SearchSwitches() = 0;
    // The frame's search range as the Range sheet last set it.
    virtual const SearchRangeState& SearchRange() const = 0;
    virtual void SetStatusPaneText(int pane, const std::string& text) = 0;
    // The search ended with a result: it is loaded and shown.
    virtual void SearchEnded() = 0;
    // The search ended with a close asked for: the frame closes now (its state is idle).
    virtual void CloseAfterSearch() = 0;
};

class SearchSession {
public:
    // Without word data (a library that failed its check) the session has its
    // results window only, and the Search command does nothing.
    SearchSession(SearchOwners owners, SearchSessionFrame& frame, MainFrameWords* words, QWidget* parent);
    ~SearchSession();
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    // command::kSearch: the dialog, then the worker.
    void Run();
    // The dialog's initial text for the next run (noSplit: the whole text is one statement).
    void Prefill(const std::string& initial, bool noSplit);
    // The Search command with text in the dialog's edit (and without the last
    // list when skipSavedList), as the reference tools send it.
    void SearchWithText(const std::string& text, bool skipSavedList);
    // As the progress window's Stop: its four lines say so.
    void CancelProgress();
    // A search still running ends before the frame's windows go.
    void EndWorker();
    // What the worker is handed for a run: the frame's switches and range now.
    SearchWorkerSetup RunSetup();

    bool CanSearch() const { return m_dialog != nullptr; }
    CSearch* Dialog() const { return m_dialog; }
    CProg* Progress() const { return m_progress; }
    CSearchWorker* Worker() const { return m_worker; }
    CSrchWin* Results() const { return m_results; }

private:
    SearchDialogLinks DialogLinks();

    SearchOwners m_owners;
    SearchSessionFrame& m_frame;
    MainFrameWords* m_words;
    // The keywords the statements with conditions are written with.
    ConditionKeywords m_keywords;
    CSrchWin* m_results = nullptr;
    CSearch* m_dialog = nullptr;
    CProg* m_progress = nullptr;
    CSearchWorker* m_worker = nullptr;
};

}  // namespace vlm::search
