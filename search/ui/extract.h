#pragma once
// "Similarity": turns each statement into related statements: for every
// word alternatives are collected (derivatives of its root, the other forms
// of its key, words with prefixes and suffixes), and every combination of
// one alternative per word becomes a row. OK hands the rows to the search
// dialog as statements.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/derivative_files.h"
#include "search/core/word_alternatives.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCustomCheck;
class CImageButtonWithStyle;
class CListCtrlEx;
class CNewEdit;
class CustomStatic;

namespace vlm::search {

// What the dialog reads: the word files of both collections, the root and
// affix files of the library, and the search dialog's normalisation.
struct ExtractSources {
    WordLookup* library = nullptr;
    WordLookup* personal = nullptr;  // null without a personal collection
    DerivativeFilePaths derivativePaths;
    DerivativeWidths widths;
    std::string affixTablePath;  // entry 43
    std::function<void(std::string&)> normalize;  // the search dialog's statement folding
    std::int32_t* clearList = nullptr;             // g_bExtractClearList (settings field 8)
    // A listed word as the books spell it (BookSpelling); none: as the word files do.
    std::function<std::string(const std::string& word)> bookSpelling;
};

}  // namespace vlm::search

class CExtract : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1161;
    enum Control {
        IdStatements = 1840, IdList = 1854, IdPrefixes = 1943, IdSimilar = 1813, IdDerivatives = 1814,
        IdAffixes = 1815, IdSuffixes = 1816, IdUseTable = 1849, IdCount = 1929,
    };
    // Answers of the stop question: stop the run, skip the statement.
    enum { kStopRun = 6, kSkipStatement = 7 };

    CExtract(vlm::search::ExtractSources sources, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnDerivatives();
    void OnSimilar();
    void OnSuffixes() { RunAffixes(vlm::search::AffixMode::Suffixes); }
    void OnAffixes() { RunAffixes(vlm::search::AffixMode::Affixes); }
    void OnPrefixes() { RunAffixes(vlm::search::AffixMode::Prefixes); }
    void OnUseAffixTable();
    bool OnOK();
    void accept() override;
    void reject() override;
    void ShowCount(int n);
    // Esc pressed while a run works: the confirm-stop question (message 59)
    // or, with it switched off, stop.
    int AskStopRun();
    void OnListCommand(QWidget* control, int commandId) override;

    QWidget* control(int id) const;
    CListCtrlEx* list() const { return m_pList; }
    std::vector<std::string> Rows() const;

    std::vector<std::string> m_aStatements;  // filled by the caller
    std::vector<std::string> m_aResult;      // the rows, trimmed, after OK
    int m_nMode = 0;
    bool m_bUseAffixTable = true;

private:
    // Alternatives of each word of a statement; an answer of the stop
    // question ends it (kStopRun, kSkipStatement), 0 goes on.
    using Collector = std::function<int(const std::string& statement, const std::vector<std::string>& words,
                                        std::vector<std::vector<std::string>>& alternatives)>;
    void Run(bool prepare, const Collector& collect);
    void RunAffixes(vlm::search::AffixMode mode);
    std::string Prepared(const std::string& statement) const;
    std::string Spelled(const std::string& word) const;
    int PendingEscape();

    vlm::search::ExtractSources m_sources;
    CNewEdit* m_pStatements;
    CListCtrlEx* m_pList;
    CustomStatic* m_pCount;
    std::vector<std::pair<int, CustomStatic*>> m_labels;
    std::vector<std::pair<int, CImageButtonWithStyle*>> m_buttons;
    CCustomCheck* m_pUseTable;
    bool m_bStopped = false;
};

namespace vlm::search {

// The rows to add as statements on OK; nothing on Cancel.
std::optional<std::vector<std::string>> RunSimilarWords(QWidget* parent, const std::vector<std::string>& statements,
                                                        const ExtractSources& sources);

}  // namespace vlm::search
