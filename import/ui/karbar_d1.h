#pragma once
// The first page of the personal-book wizard: where the new books come from
// (own text files or an existing personal collection) and, with a personal
// collection installed, whether they are added to it or replace it. In add
// mode Next first rebuilds the installed collection's books as text files
// and appendix archives in the restore folder.
#include "controls/ui/dialog_nw.h"
#include "import/core/collection_rebuild.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCustomRadio;
class CImageButtonWithStyle;
class CKarbarData;
class CustomStatic;
class QLineEdit;
class QProgressBar;

namespace vlm::import {

struct KarbarD1Services {
    bool collectionInstalled = false;
    std::string codingFolder;      // [paths] pathcoding, ending in '/'
    std::string installedKeyFile;  // the installed collection's add_F1000
    std::string installedBooksFile;  // its books table (personal entry 12)
    std::vector<vlm::import::RebuildBookJob> installedBooks;
    std::function<std::optional<std::uint64_t>(const std::string& folder)> freeBytes;
    std::function<int(int n, const std::string& text)> ask;
    std::function<bool()> askStop;
    std::function<void(const std::string& key, const std::string& folder)> writePath;
    // The folder browser; nothing on Cancel.
    std::function<std::optional<std::string>()> chooseFolder;
};

}  // namespace vlm::import

class CKarbarD1 : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1261;
    enum ControlId {
        IdAddFiles = 1852, IdAddCollection = 1853, IdAddToCollection = 1841, IdReplaceCollection = 1915,
        IdRestoreFolder = 1820, IdSelectPath = 1826, IdLabelRestore = 1935, IdLabelSource = 1936, IdLabelMode = 1937,
        IdCounter = 1825, IdProgress = 1855
    };

    CKarbarD1(CKarbarData& state, vlm::import::KarbarD1Services services, QWidget* parent = nullptr);
    void OnInitDialog() override;

    void OnBnClickedNext();
    void OnCancel();
    void reject() override { OnCancel(); }
    void OnAddFiles();
    void OnAddCollection();
    void OnAddToCollection();
    void OnReplaceCollection();
    void OnSelectPath();
    void ShowRestoreControls();
    void EnableCollectionChoice();
    // 1 when every installed book was rebuilt into the restore folder.
    int RestoreCollection();

    bool m_bOwnFiles = true;
    int m_nResult = 0;  // 1 Next, 2 Cancel
    vlm::import::KarbarD1Services& services() { return m_services; }
    QLineEdit* restoreField() const { return m_pRestore; }
    CCustomRadio* radio(int id) const;
    QWidget* control(int id) const;

private:
    void ShowChoices();

    CKarbarData& m_state;
    vlm::import::KarbarD1Services m_services;
    CCustomRadio *m_pAddFiles, *m_pAddCollection, *m_pAddToCollection, *m_pReplaceCollection;
    CustomStatic *m_pLabelRestore, *m_pLabelSource, *m_pLabelMode, *m_pCounter;
    QLineEdit* m_pRestore;
    CImageButtonWithStyle *m_pSelectPath, *m_pNext, *m_pCancel, *m_pHelp;
    QProgressBar* m_pProgress;
};
