#pragma once
// The search dialog: the user collects statements in a list (typed one at a
// time or made by the conditions, similar-words and word-picker dialogs),
// sets the three search options and starts the search. Search prepares the
// statements and writes the statement-list temporary; the dialog then ends
// with Accepted and the frame starts the worker.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/statement_syntax.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCustomCheck;
class CImageButtonWithStyle;
class CListCtrlEx;
class CNewEdit;
class CShare;
class CustomStatic;

namespace vlm::search {
class MainFrameWords;
}

namespace vlm::search {

// What the dialog reaches outside itself; the frame's wiring fills it.
struct SearchDialogLinks {
    CShare* share = nullptr;  // messages, data-file paths, folders
    vlm::search::MainFrameWords* words = nullptr;
    vlm::search::ConditionKeywords keywords;
    std::uint32_t* benEbn = nullptr;
    std::uint32_t* ignoreDigits = nullptr;
    std::uint32_t* diacritics = nullptr;
    std::uint64_t* archiveLimitMB = nullptr;  // lowered to the free space before a search
    // Whether the last search result is shown; empty: it is not.
    std::function<bool()> resultShown;
    // Room for bytes in the folder; false after its own message. Empty: always room.
    std::function<bool(std::uint64_t bytes, const std::string& folder)> checkFreeSpace;
    // The share of the free space the archive may take, as Options has it now
    // (read at each search). Empty: 20.
    std::function<std::uint32_t()> archiveFreePercent;
    // The show-hits switch: set for the command that clears the hits, then
    // given back its value. Null: the command alone.
    std::int32_t* showSearchHits = nullptr;
    // The prepared search range's intervals, and its books, beliefs and other ranges.
    std::function<std::size_t()> rangeIntervals;
    std::function<std::array<std::uint32_t, 3>()> rangeSizes;
    // Commands to the frame: command::kRangeSheet, the Range sheet, and
    // kShowSearchHits, the show-hits switch (with the switch set it takes the
    // hits off the book windows).
    std::function<void(int command)> frameCommand;
    // The helper dialogs. Each answers false when it was cancelled or is not
    // there; an empty one shows that the dialog is not available.
    // Conditions: the input statements; out the statements made and, per
    // input, whether it was used.
    std::function<bool(QWidget* parent, const std::vector<std::string>& inputs, std::vector<std::string>& made,
                       std::vector<bool>& used)>
        conditions;
    // Similar words and the word picker: out the statements to add.
    std::function<bool(QWidget* parent, const std::vector<std::string>& inputs, std::vector<std::string>& made)> related;
    std::function<bool(QWidget* parent, std::vector<std::string>& made)> dictionary;
};

}  // namespace vlm::search

class CSearch : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1180;
    enum ControlId {
        IdTransfer = 1, IdCancel = 2, IdEdit = 1840, IdSearch = 1902, IdRange = 5003, IdDictionary = 1900,
        IdCondition = 1896, IdRelated = 1895, IdClearList = 2012, IdHelp = vlm::command::kHelpButton, IdBenEbn = 1817,
        IdIgnoreDigits = 1818, IdDiacritics = 1824, IdList = 1854, IdLabel1741 = 1741, IdLabel1743 = 1743,
        IdRangeText = 1742, IdCount = 1928,
    };

    explicit CSearch(vlm::search::SearchDialogLinks links, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // "Transfer to list": the typed statement is added; the dialog stays.
    void OnOK();
    void OnSearch();
    void OnRange();
    void OnDictionary();
    void OnCondition();
    void OnRelated();
    void OnClearList();
    void OnCancel();
    void reject() override { OnCancel(); }
    void OnBenEbn();
    void OnIgnoreDigits();
    void OnDiacritics();

    // Trims the text and folds runs of blanks; with check, a text holding
    // a token sequence is refused with message 21. 1 when added.
    int AddStatement(std::string text, int check);
    void InsertStatement(int i);
    // Statements a helper dialog made, added at the end of the list.
    void AddStatements(const std::vector<std::string>& made);
    void ShowStatementCount(int n);
    std::string RangeText() const;

    void OnListCommand(QWidget* control, int commandId) override;

    CNewEdit* edit() const { return m_pEdit; }
    CListCtrlEx* list() const { return m_pList; }
    QWidget* control(int id) const;

    std::string m_strRange;
    bool m_bTrackDelete = true;
    std::vector<std::string> m_aStatements;
    std::string m_strInitial;
    std::uint32_t m_nStatements = 0;
    bool m_bSkipSavedList = false;
    bool m_bNoSplit = false;

private:
    // A long pass over the statements (loading, preparing) on the GUI thread:
    // the wait cursor, and every 10,000 statements the count, the windows
    // kept alive and Esc taken (it asks to stop, as everywhere).
    class LongPass {
    public:
        explicit LongPass(CSearch& dialog);
        ~LongPass();
        LongPass(const LongPass&) = delete;
        LongPass& operator=(const LongPass&) = delete;
        // True once the user asked to stop.
        bool stops(std::size_t done, std::size_t total);

    private:
        CSearch& m_dialog;
    };

    void LoadSavedList();
    void SplitInitialText();
    void SetCaptions();
    void ShowOptions();
    // typed[i]: what was typed for statements[i], kept in the file beside it.
    bool WriteStatementList(const std::vector<std::string>& statements, const std::vector<std::string>& typed);
    std::vector<std::string> SelectedOrTyped(bool withoutConditions, std::vector<int>* rows) const;
    std::string TypedText() const;
    void NotAvailable();
    const std::string& Text(int n) const;

    vlm::search::SearchDialogLinks m_links;
    CNewEdit* m_pEdit = nullptr;
    CListCtrlEx* m_pList = nullptr;
    CCustomCheck* m_pBenEbn = nullptr;
    CCustomCheck* m_pIgnoreDigits = nullptr;
    CCustomCheck* m_pDiacritics = nullptr;
    CustomStatic* m_pRange = nullptr;
    CustomStatic* m_pCount = nullptr;
    std::vector<std::pair<int, QWidget*>> m_controls;
    bool m_bDamagedListTold = false;
};
