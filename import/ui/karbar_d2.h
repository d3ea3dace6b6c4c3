#pragma once
// The collection page of the personal-book wizard: the user picks existing
// personal collections by their key files; each is checked, described in the
// upper list and its books listed below. Next rebuilds the chosen books as
// text files; Finish ends the wizard (replace mode: the first chosen
// collection is installed at the next start; add mode: its books are rebuilt
// and the collection files written for the collection maker).
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "import/core/collection_choice.h"

#include <functional>
#include <optional>
#include <string>

class CImageButtonWithStyle;
class CKarbarData;
class CListCtrlEx;
class CustomStatic;
class QLineEdit;
class QProgressBar;

namespace vlm::import {

// What the page needs of the program around it.
struct KarbarD2Services {
    vlm::import::ChoiceSettings settings;
    std::size_t installedGroups = 0;       // library and personal groups installed
    std::uint64_t installedCollectionSize = 0;
    std::string personalFolder;            // [paths] pathattach
    std::vector<std::string> addFileTable; // the installed collection's files
    // The key file the user picks; nothing on Cancel.
    std::function<std::optional<std::string>()> chooseKeyFile;
    // Free bytes of the folder's file system; nothing when they cannot be read.
    std::function<std::optional<std::uint64_t>(const std::string& folder)> freeBytes;
    // Message n (0: text as message 0); the answer.
    std::function<int(int n, const std::string& text)> ask;
    std::function<bool()> askStop;
    // A folder of the ini's [paths] section changed (pathcoding, pathattach).
    std::function<void(const std::string& key, const std::string& folder)> writePath;
    // CKarbarData::WriteCollection with its sources; 1 when written.
    std::function<int(int bCopy)> writeCollection;
};

}  // namespace vlm::import

class CKarbarD2 : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1266;
    enum ControlId {
        IdSelect = 1810, IdPath = 1820, IdCollections = 1854, IdBooks = 1832, IdContents = 1831, IdInfo = 1830,
        IdCounter = 1833, IdProgress = 1855, IdNext = 1, IdPrevious = 3, IdFinish = 4, IdCancel = 2
    };

    CKarbarD2(CKarbarData& state, vlm::import::KarbarD2Services services, QWidget* parent = nullptr);
    void OnInitDialog() override;

    void OnSelectCollection();
    // kCmdBookInfo of the book list: the focused book's information.
    void OnBookInfo();
    void OnListCommand(QWidget* control, int commandId) override;
    // Shows a book's information text (program code); the information dialog unless a test sets it.
    std::function<void(const std::string& text)> m_showBookInfo;
    void OnBnClickedPrevious();
    void OnBnClickedNext();
    void OnBnClickedFinish();
    void OnCancel();
    void reject() override { OnCancel(); }

    // The books of the chosen collections, rebuilt into the restore folder.
    bool RebuildChosenCollections();
    bool RebuildFirstCollection();

    int m_nResult = 0;  // 1 Next, 2 Cancel, 4 Finish, 1847 Previous
    vlm::import::CollectionChoice m_choice;

    CListCtrlEx* collectionsList() const { return m_pCollections; }
    CListCtrlEx* booksList() const { return m_pBooks; }
    CImageButtonWithStyle* button(int id) const;
    CustomStatic* counter() const { return m_pCounter; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Both lists' column widths from their panes' widths: run once the page
    // is laid out, and again when it is resized.
    void SetColumnWidths();
    void FillBooksList();
    void AddCollectionRow(const vlm::import::ChosenCollection& c, int k);
    // False after the shortage question (and a new folder when chosen).
    bool EnoughSpace(const std::string& folder, std::uint64_t needed, int uiString, const char* subfolder,
                     bool coding);
    bool Rebuild(bool firstOnly);

    CKarbarData& m_state;
    vlm::import::KarbarD2Services m_services;
    QLineEdit* m_pPath;
    CListCtrlEx* m_pCollections;
    CListCtrlEx* m_pBooks;
    CustomStatic* m_pContents;
    CustomStatic* m_pInfo;
    CustomStatic* m_pCounter;
    QProgressBar* m_pProgress;
    CImageButtonWithStyle *m_pSelect, *m_pNext, *m_pPrevious, *m_pFinish, *m_pCancel, *m_pHelp;
};
