#pragma once
// The Quran commentary page of the Tools sheet: the verses of book 1 (kept
// between runs in "TempQrn" in the temporary folder), the chosen verse's text
// below them, and OK or F10 / Shift+F10 to open book 1 at a verse.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "navigation/core/verse_file.h"

#include <vector>
#include "navigation/ui/navigation_owners.h"

class CListCtrlEx;
class CSimpview;
namespace vlm::controls { class ListPane; }
class QSplitter;

class CTafsir : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1188;
    explicit CTafsir(const vlm::nav::NavigationOwners& owners);
    ~CTafsir() override;

    void OnInitDialog() override;
    // Builds or reads the verse list; the first showing runs it once.
    void FillVerses();
    // Opens book 1 at the focused verse (mode 0), the next (1) or the
    // previous (2); 1 when a book window shows it.
    int ShowItem(int mode);
    void OnVerseChanged();
    // 2002, 2003, 2010, 2009 from the text control: first, last, next and
    // previous verse, wrapping round.
    void OnFindCommand(int command);
    void OnListCommand(QWidget* control, int commandId) override;

    CListCtrlEx* list() const { return m_pList; }
    CSimpview* textView() const { return m_pText; }
    const std::vector<vlm::nav::VerseRecord>& verses() const { return m_aVerses; }

    bool m_bNotFilled = true;
    int m_nCurVerse = 0;
    int m_nVerses = 0;
    // How often the list was built from book 1 in this run, and whether it failed.
    int m_nBuilds = 0;
    bool m_bFailed = false;

protected:
    void showEvent(QShowEvent* event) override;
    // Splitter 1984 is the pane splitter: its first pane's size.
    int CurrentSplitter1984() const override;
    void MoveSplitter1984() override;

private:
    void SelectRow(int row);
    void SizeColumns();

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    QSplitter* m_pSplitter;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CSimpview* m_pText;
    std::vector<vlm::nav::VerseRecord> m_aVerses;
    std::vector<int> m_aPageStarts;  // book 1's page starts
    int m_nLastFocused = -2;
    bool m_bSized = false;
};
