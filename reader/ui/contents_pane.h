#pragma once
// The contents pane of a book window: the book's table of contents in a
// two-column report list (page label, title). Choosing an entry asks the
// window to show it; while the user reads, the main text view tells the
// pane where its caret stands and the pane selects the entry holding it.
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "reader/core/contents_table.h"
#include "reader/ui/book_window_services.h"

#include <QWidget>

#include <memory>
#include <vector>

class CPageA;

class CContents : public QWidget, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1156;
    static constexpr int kListId = 1844;
    static constexpr int kHeaderId = 1016;
    static constexpr int kBookInfoCommand = 1018;

    // pages: the book's page index when the window has read it already (its
    // main text view's); null, the pane reads it.
    CContents(const vlm::reader::BookWindowServices& services, int book, QWidget* parent,
              const CPageA* pages = nullptr);
    ~CContents() override;

    // Refills the list for the pane's book (also when the show-contents
    // option changed); returns 1.
    int FillList();
    // The main text's caret moved to position: the main text's entries
    // compete for it.
    void SyncSelection(int position);

    int Book() const { return m_nBook; }
    bool Busy() const { return m_bBusy; }
    CListCtrlEx& List() { return *m_pList; }
    const std::vector<vlm::reader::ContentItem>& Items() const { return m_aItems; }
    // Where each row stands in the main text (empty while the list shows a notice).
    const std::vector<int>& RowPositions() const { return m_aPositions; }
    const std::vector<int>& RowParts() const { return m_aParts; }

    void OnListCommand(QWidget* control, int commandId) override;
    // The user selected row (the list's LVN_ITEMCHANGED).
    void OnRowSelected(int row);
    // Control+Alt+Page Up/Down in the main text: the selection moves one row
    // (never past either end) and the text follows it.
    void StepSelection(int delta);
    // Answers true when the window took a Tab.
    bool OnTab(bool forwards);

signals:
    // Show position of part (0 main text, 1 commentary, 2 footnotes).
    void openPosition(int part, int position);
    // A double click: widen the contents column over the window, or restore it.
    void widenRequested();
    // The list's book-information entry.
    void bookInformationRequested(int book);
    // Tab (forwards) or Shift+Tab in the list: the window moves the focus to
    // its next pane. The key stays with the list while nothing listens.
    void tabPressed(bool forwards);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ShowsEntries() const { return !m_aPositions.empty(); }

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::LibraryText& m_libraryText;
    const vlm::SettingsValues& m_settings;
    int m_nBook;
    bool m_bBusy = true;
    int m_nRow = -1;  // the focused entry as the pane last set or reported it
    std::vector<vlm::reader::ContentItem> m_aItems;
    std::vector<int> m_aPositions;
    std::vector<int> m_aParts;  // each row's text part (0 main text, 1 commentary, 2 footnotes, 3 the fourth kind)
    // What the pane needs of the book's page index: the pages and the three
    // parts' lengths (main text, commentary, footnotes).
    std::vector<vlm::PageRecord> m_aPages;
    int m_nPart0Length = 0, m_nPart1Length = 0, m_nPart2Length = 0;
    CListCtrlEx* m_pList = nullptr;
};
