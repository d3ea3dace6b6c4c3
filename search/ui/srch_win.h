#pragma once
// "Search results": the one modeless window of the last search's result. The
// books with hits above, the hits of the selected book below, totals at the
// bottom; it opens a hit in its book window, walks the hits and books for
// the frame's commands, and gives the book views the hit positions of the
// selected book. Close only hides it.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/loaded_result.h"
#include "search/core/result_export.h"
#include "search/ui/search_owners.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CSrToTxt;
class CustomStatic;
namespace vlm::controls { class ListPane; }
class QWidget;

namespace vlm::search {
class SearchResultsHost;
class SplitterBar;
}

class CSrchWin : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1184;

    CSrchWin(vlm::search::SearchOwners owners, vlm::search::SearchResultsHost* host, QWidget* parent);
    ~CSrchWin() override;

    void OnInitDialog() override;

    // Loads entries 95-97: 1 when a result is shown. rebuild 1 also writes
    // the book count back into the result file when it differs. A result of
    // other library data, or one that does not fit this data (hit positions
    // past their units, statements missing from the list), is not loaded and
    // stays in its files; one message a run names it.
    int FillResults(int rebuild);
    // The stored result has hits and was written from other library data:
    // the stamp kept beside the result file says so, or, with none kept, a
    // record names a unit this library does not have or a hit lies past its
    // unit's end.
    bool StoredResultOfOtherData() const;
    // The start has named the result among the files of other data in its
    // one message: loads refuse it without another.
    void OtherDataTold() { m_bOtherDataTold = true; }
    // The result files were put back from a backup: what is said of them is
    // said again.
    void ResultFilesReplaced();
    // At the close: a result shown fits this data, and keeps its stamp from
    // now on (one read by its contents had none), with the mark of the
    // collection it was shown with.
    void StampShownResult() const;
    // 0 when the book (1-based) has no hit; otherwise its row is selected.
    int SelectBook(int book);
    // 0, or -1 when this book has no further hit.
    int NextHit(std::uint32_t mainCaret, std::uint32_t paneCaret);
    int PrevHit(std::uint32_t mainCaret, std::uint32_t paneCaret);
    void NextBook(int book);
    void PrevBook(int book);
    void OpenSelectedHit();
    void OnOK();

    // Result commands.
    void OnBackup();
    void OnDeleteResult();
    void OnFile();
    void OnPrint();

    // The sorted hit positions of the selected book in part (0 main text,
    // 1 commentary, 2 footnotes): what the book views mark.
    std::vector<std::int32_t> HitStarts(int part) const;

    // Layout over the client size (nothing below 480 x 450) and the splitter.
    void Layout();
    void ApplySplitterOffset(int offset);
    void RelayoutControls() override { Layout(); }
    // The saved offset, kept within the bar's limits.
    void MoveSplitter1983() override;
    int CurrentSplitter1983() const override;

    void OnListCommand(QWidget* control, int commandId) override;
    void OnListColumnChanged(QWidget* control, int column) override;

    const vlm::search::LoadedResult& Result() const { return m_result; }
    const vlm::search::BookHits& Hits() const { return m_hits; }
    CListCtrlEx* BookList() const { return m_pBookList; }
    CListCtrlEx* HitList() const { return m_pHitList; }
    CustomStatic* Label(int id) const;
    QWidget* Control(int id) const;
    vlm::search::SplitterBar* Splitter() const { return m_pSplitter; }

    // The backup's name; nothing on Cancel. Default: the name-entry dialog.
    std::function<std::optional<std::string>(const std::string& text)> m_askLabel;

    // At either end of the books with hits; default: the host's beep.
    std::function<void()> m_beep;

    // Runs the export dialog; default: modally.
    std::function<int(CSrToTxt& dialog)> m_runExport;

    int m_nExportResult = 0;
    std::uint32_t m_nSelBook = 0;
    std::uint32_t m_nCurMainPos = 0, m_nCurPartPos = 0;
    std::uint8_t m_nCurPart = 0;
    bool m_bBackwards = false;
    int m_nBookRow = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void SetupLists();
    void ClearResult();
    // The personal collection is there but was refused at this start: its
    // books' units are not counted.
    bool CollectionRefused() const;
    void FillBookRows();
    void FillHitList();
    void OnHitSelected();
    void CheckSelections();
    void SelectHitRow(int row);
    void SelectBookListRow(int row);
    int HitRowIndex(int listRow) const;
    std::vector<vlm::search::HitPlace> ListPlaces() const;
    void SetLabel(int id, const std::string& text);
    void SetCountLabel(int id, int uiString, long long value);
    std::vector<vlm::search::ResultExportBook> ExportBooks() const;
    void ExportTo(bool print);
    const std::string& StatementOf(std::uint32_t statement);
    void Place(QWidget* w, const QRect& logical);
    void Move(QWidget* w, int dx, int dy, int dw, int dh);

    vlm::search::SearchOwners m_owners;
    vlm::search::SearchResultsHost* m_pHost;
    vlm::search::LoadedResult m_result;
    vlm::search::BookHits m_hits;
    std::string m_statements;
    std::map<std::uint32_t, std::string> m_statementTexts;
    // What was typed for each statement of the loaded list; empty: the file's texts show.
    std::vector<std::string> m_typedShown;
    bool m_bStatementErrorShown = false;
    // The missing collection's message is shown once a run, not at each load;
    // so are those of a result of other data and of a damaged result.
    bool m_bCollectionMissingShown = false;
    bool m_bOtherDataTold = false;
    bool m_bDamageTold = false;
    int m_nHitRowShown = -1;

    vlm::controls::ListPane* m_pBookPane = nullptr;
    vlm::controls::ListPane* m_pHitPane = nullptr;
    CListCtrlEx* m_pBookList = nullptr;
    CListCtrlEx* m_pHitList = nullptr;
    vlm::search::SplitterBar* m_pSplitter = nullptr;
    std::map<int, CImageButtonWithStyle*> m_buttons;
    std::map<int, CustomStatic*> m_labels;
    std::map<int, QWidget*> m_rules;
    std::map<QWidget*, QRect> m_logical;
    QRect m_rcLastClient;
    bool m_bLaidOut = false;
};
