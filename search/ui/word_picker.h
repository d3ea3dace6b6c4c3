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

// Row i below the library's count is library record i, the rest the
// personal records after it. Nothing is held: data() reads the record.
class WordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    WordListModel(WordLookup& library, WordLookup* personal, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The entry of a row in program code, with its trailing blank.
    std::string entry(int row) const;

private:
    WordLookup& m_library;
    WordLookup* m_personal;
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
