#pragma once
// The word picker: every word-list entry of the library and the personal
// collection in a list that reads each row from the word-list files when it
// is shown; "send" copies the selected entries to the chosen list, OK hands
// the chosen words to the search dialog as statements.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "search/core/word_alternatives.h"

#include <QAbstractListModel>

#include <optional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CustomStatic;
class QListView;

namespace vlm::search {

// The entries of the library's and the personal collection's word lists,
// words first: those that begin with an Arabic or Farsi letter, then those
// that begin with a Latin letter, then the signs and numbers; within each,
// the library's before the personal ones, in word-list order. The lists are
// sorted by their bytes, so each first byte holds one run of records; only
// the runs are held, and data() reads the record.
class WordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    WordListModel(WordLookup& library, WordLookup* personal, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The entry of a row in program code, with its trailing blank.
    std::string entry(int row) const;
    // Whether a row's entry reads left to right (its first letter is Latin).
    bool leftToRight(int row) const;

private:
    struct Run {
        WordLookup* words;
        std::uint32_t first, count;
        std::uint64_t row;  // the model row of its first record
        bool latin;
    };
    const Run* runOf(int row) const;

    std::vector<Run> m_runs;
    std::uint64_t m_rows = 0;
};

}  // namespace vlm::search

class CWord : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1192;

    CWord(vlm::search::WordLookup& library, vlm::search::WordLookup* personal, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnSend();
    // Moves the chosen words to m_aStatements; false (the dialog stays) when there are none.
    bool OnOK();
    void accept() override;
    void ShowCount(int n);
    void OnListCommand(QWidget* control, int commandId) override;

    QListView* wordList() const { return m_pWords; }
    CListCtrlEx* chosenList() const { return m_pChosen; }
    vlm::search::WordListModel* model() const { return m_pModel; }
    CustomStatic* countLabel() const { return m_pCount; }

    std::vector<std::string> m_aStatements;  // read by the caller after OK

private:
    vlm::search::WordListModel* m_pModel;
    QListView* m_pWords;
    CListCtrlEx* m_pChosen;
    CustomStatic* m_pCount;
    CImageButtonWithStyle* m_pSend;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
};

namespace vlm::search {

// The chosen words as statements on OK; nothing on Cancel.
std::optional<std::vector<std::string>> RunWordPicker(QWidget* parent, WordLookup& library, WordLookup* personal);

}  // namespace vlm::search
