// The main frame's side of the search: the session made with the frame over
// the frame's link, a result loaded and its hits marked in the open book
// windows, the show-hits switch, and the hit and book navigation commands.
#include "frame/ui/main_frame.h"
#include "app/core/book_opening.h"
#include "app/core/program_settings.h"
#include "app/core/program_status.h"
#include "notes/core/note_sources.h"
#include "reader/core/book_window_layout.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"

#include <QApplication>

namespace {

// The session's way into the frame: each override calls a frame member, so the session reaches
// book windows, commands, the status bar and the bar settings only through this link.
class FrameSearchLink : public vlm::search::SearchSessionFrame {
public:
    explicit FrameSearchLink(CMainFrame& frame) : m_frame(frame) {}

    bool SearchIdle() const override { return m_frame.m_nSearchState == CMainFrame::kSearchIdle; }

    // Opens or activates the book's window and puts the caret on the main-text hit, and for part 1
    // (commentary) or part 2 (footnotes) also on the pane hit; false when no window or main view
    // is there.
    bool OpenHit(int book, std::uint32_t mainPos, int part, std::uint32_t partPos) override {
        if (!m_frame.OpenBookWindowAt(book)) return false;
        CSplitfrm* f = m_frame.ActiveBookFrame();
        CStudy* main = f ? f->MainView() : nullptr;
        if (!main) return false;
        const auto goTo = [](CStudy* v, std::uint32_t position) {
            // The selection is dropped, the caret stands on the hit.
            v->m_nAnchor = v->m_nHead = -1;
            v->m_nSelStart = v->m_nSelEnd = 0;
            // The position is clamped to the part's length, and a negative length counts as 0: a
            // hit at 900 in a part of length 750 lands on 750.
            const int p = static_cast<int>(std::min<std::uint32_t>(position, static_cast<std::uint32_t>(std::max(v->m_nPartLength, 0))));
            v->GoTo(p, p, 1);
            v->setFocus();
        };
        goTo(main, mainPos);
        if (part == 1 || part == 2) {
            const int row = part == 1 ? vlm::reader::kCommentaryRow : vlm::reader::kFootnoteRow;
            // A collapsed pane opens at its remembered height.
            if (!f->ColumnOpen(f->PaneSplitter(), row)) f->ToggleRow(row);
            if (CStudy* pane = f->View(part)) goTo(pane, partPos);
        }
        // Called once, after the carets have moved, so the frame follows the book now active.
        m_frame.ActiveBookChanged();
        return true;
    }

    void FrameCommand(int id) override { m_frame.OnCommand(static_cast<std::uint32_t>(id)); }
    void Beep() override { QApplication::beep(); }

    // Pointers into the frame's own bar settings, so whatever the session sets through them is
    // part of what WriteBarSettings saves.
    Switches SearchSwitches() override {
        auto& bar = m_frame.m_barSettings;
        return {&bar.SearchOptionBenEbn, &bar.SearchOptionIgnoreDigits, &bar.SearchOptionDiacritics};
    }
    const vlm::search::SearchRangeState& SearchRange() const override { return m_frame.m_searchRange; }
    void SetStatusPaneText(int pane, const std::string& text) override { m_frame.SetStatusPaneText(pane, text); }
    // The end of a search takes the same path as a result load, with kResultOfSearch as the
    // rebuild value.
    void SearchEnded() override { m_frame.OnSearchResult(CMainFrame::kResultOfSearch); }
    void CloseAfterSearch() override { m_frame.close(); }

private:
    CMainFrame& m_frame;
};

// What the book views read of the results: the selected book's hits.
class ResultsHitsSource : public vlm::notes::SearchHitsSource {
public:
    explicit ResultsHitsSource(CSrchWin& window) : m_window(window) {}
    bool SelectBook(int book) override { return m_window.SelectBook(book) != 0; }
    std::vector<std::int32_t> HitStarts(int part) const override { return m_window.HitStarts(part); }

private:
    CSrchWin& m_window;
};

// The views of a window that hold text: the main text always.
template <typename F>
void forEachTextView(CSplitfrm* f, F&& action) {
    // A null view is skipped for every part, the main text included.
    for (int part = 0; part < 3; ++part) {
        CStudy* v = f->View(part);
        if (v && (part == 0 || !v->PartEmpty())) action(v);
    }
}

}  // namespace

vlm::search::SearchSessionFrame& CMainFrame::SearchLink() {
    // Made on first use and kept for the frame's life, so every caller gets the same link.
    if (!m_searchLink) m_searchLink = std::make_unique<FrameSearchLink>(*this);
    return *m_searchLink;
}

void CMainFrame::CreateSearchResults() {
    // Without a session there is no results window, and nothing below is connected.
    m_search = m_parts.BuildSearchSession(*this);
    if (!m_search) return;
    CSrchWin* results = m_search->Results();
    // At each settings save, the results window's splitter goes into the program settings.
    connect(this, &CMainFrame::SavingSettings, results,
            [this, results] { m_program.m_settings.searchResultsSplitter = results->KeptSplitter1983(); });
    // The source lives as long as the window; the views stop asking with it.
    auto* source = new ResultsHitsSource(*results);
    vlm::notes::noteSources().searchHits = source;
    connect(results, &QObject::destroyed, [source] {
        // Cleared only if it still points at this source, so a source set later is left in place.
        if (vlm::notes::noteSources().searchHits == source) vlm::notes::noteSources().searchHits = nullptr;
        delete source;
    });
}

bool CMainFrame::ResultCommandsEnabled() const {
    // Result commands need a session, a loaded result and an idle search.
    return m_search && m_programStatus.g_bSearchResultLoaded && m_nSearchState == kSearchIdle;
}

void CMainFrame::MarkSearchHitsInBookWindows() {
    CSrchWin& results = *m_search->Results();
    for (CSplitfrm* f : BookFrames()) {
        // SelectBook decides which windows are remarked; a window whose book it rejects keeps its
        // marks as they are.
        if (!results.SelectBook(f->m_nBook)) continue;
        forEachTextView(f, [](CStudy* v) {
            v->Marks().RemarkSearchHits(v->MarksView());
            v->Redraw();
        });
    }
    // The results show the active window's book again.
    if (CSplitfrm* active = ActiveBookFrame()) results.SelectBook(active->m_nBook);
}

bool CMainFrame::LoadSearchResult(int rebuild) {
    // While a search is not idle nothing changes: the old marks and result stay.
    if (!m_search || m_nSearchState != kSearchIdle) return false;
    // The marks of the result being replaced go first: they stand at places
    // the new result does not know.
    for (CSplitfrm* f : BookFrames())
        forEachTextView(f, [](CStudy* v) {
            v->Marks().ClearSearchHits(v->MarksView());
            v->Redraw();
        });
    // The loaded flag follows FillResults even when it fails, so a failed load leaves the marks
    // cleared and the result commands disabled.
    m_programStatus.g_bSearchResultLoaded = m_search->Results()->FillResults(rebuild);
    if (!m_programStatus.g_bSearchResultLoaded) return false;
    MarkSearchHitsInBookWindows();
    OnShowSearchResults();
    return true;
}

void CMainFrame::OnShowSearchResults() {
    if (!m_search) return;
    CSrchWin& results = *m_search->Results();
    results.RestoreWindowState();
    results.show();
    results.raise();
}

void CMainFrame::OnShowSearchHits() {
    auto& shown = m_program.m_settings.showSearchHits;
    // Toggles between 0 and 1; any stored nonzero value counts as shown and turns into 0, then
    // every window's hits are marked again.
    shown = shown ? 0 : 1;
    MarkSearchHitsInBookWindows();
}

void CMainFrame::OnHitNavigation(bool backwards) {
    CSplitfrm* f = ActiveBookFrame();
    if (!f || !f->MainView()) return;
    CSrchWin& results = *m_search->Results();
    const int book = f->m_nBook;
    // The backwards flag is set only for the calls below and set back to 0 at the end.
    results.m_bBackwards = backwards ? 1 : 0;
    // When the result cannot select the active book, navigation steps by book from it instead of
    // by hit.
    if (!results.SelectBook(book)) {
        if (backwards) results.PrevBook(book);
        else results.NextBook(book);
    } else {
        const auto mainCaret = static_cast<std::uint32_t>(std::max(f->MainView()->m_nCaretPos, 0));
        const int row = f->ActiveRow();
        // A pane's caret is used only when the commentary or footnote row is active; otherwise the
        // main caret stands for both.
        CStudy* pane = row == vlm::reader::kCommentaryRow ? f->View(1) : row == vlm::reader::kFootnoteRow ? f->View(2) : nullptr;
        const std::uint32_t paneCaret = pane ? static_cast<std::uint32_t>(std::max(pane->m_nCaretPos, 0)) : mainCaret;
        const int result = backwards ? results.PrevHit(mainCaret, paneCaret) : results.NextHit(mainCaret, paneCaret);
        // A result of -1 sends navigation on to the previous or next book, as when the book could
        // not be selected.
        if (result == -1) {
            if (backwards) results.PrevBook(book);
            else results.NextBook(book);
        }
    }
    results.m_bBackwards = 0;
}

void CMainFrame::OnBookNavigation(bool backwards) {
    CSplitfrm* f = ActiveBookFrame();
    // Nothing happens while a book window is still being opened.
    if (!f || m_opening.g_bOpeningBookWindow) return;
    CSrchWin& results = *m_search->Results();
    if (backwards) results.PrevBook(f->m_nBook);
    else results.NextBook(f->m_nBook);
}
