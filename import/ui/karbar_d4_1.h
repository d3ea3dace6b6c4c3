#pragma once
// The last page of the personal-book wizard, "Check & Correct Files": it
// checks and converts the text files of the wizard's book rows, lists the
// problems (errors block the collection, warnings do not), lets the user
// choose which problems are fixed automatically, and on Next writes the
// collection files. Previous and Cancel delete the converted copies.
#include "app/core/cod_engin.h"
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "import/core/collection_writer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CCustomCheck;
class CListCtrlEx;
class CKarbarData;
class CustomStatic;
class QProgressBar;

namespace vlm::import {
class ValueCheckTables;
}

class CKarbarD4_1 : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1264;
    static constexpr int kMaxResults = 75000;
    enum ControlId {
        IdNext = 1, IdCancel = 2, IdPrevious = 3, IdHelp = vlm::command::kHelpButton, IdCheck = 1834, IdSettings = 1805,
        IdAutoFixCtrl = 1835, IdAutoFixPage = 1850, IdAutoFixTags = 1851, IdResults = 1854, IdProgress = 1855,
    };
    enum Result { ResultNext = 1, ResultCancel = 2, ResultPrevious = 1847 };

    CKarbarD4_1(CKarbarData& karbar, QWidget* parent = nullptr);
    ~CKarbarD4_1() override;

    void OnInitDialog() override;
    void OnBnClickedAutofixCtrl();
    void OnBnClickedAutofixPage();
    void OnBnClickedAutofixTags();
    void OnBnClickedSet();
    void OnBnClickedCheck();
    // Appends one result row; 1 when the list has just become full.
    int AddCheckResult(const std::string& message, const std::string& path, const std::string& position, int kind);
    void OnBnClickedNext();
    void OnBnClickedPrevious();
    void OnCancel();
    void reject() override { OnCancel(); }
    // Deletes the files this page wrote into the input folder, and only those.
    void DeleteConvertedFiles();
    // Turns the row's ZabanNo (in m_strTextLanguage) into the language name.
    void ResolveTextLanguage();

    // What Next hands the collection writer.
    vlm::import::CollectionSources m_sources;
    // The coded tables the value check reads (none: value checks fail with 815).
    vlm::import::ValueCheckTables* m_pValueTables = nullptr;
    // The folder a full drive's work moves to (the folder browser by default).
    std::function<std::string(const std::string& start)> m_chooseFolder;
    // Deletes the collection's stale data files (CKarbarData::ClearDataFolder with the wizard's files).
    std::function<void()> m_clearDataFolder;
    // The ini the moved folders are written to ([paths] pathcoding, pathattach).
    std::string m_strIniPath;

    std::string m_strTextLanguage;
    bool m_bHasErrors = false;
    bool m_bAutoFixCtrl = true, m_bAutoFixPage = true, m_bAutoFixTags = true;
    bool m_bStandalone = false;
    int m_nResult = 0;
    std::uint64_t m_nTotalSize = 0;
    std::uint64_t m_nFreeSpace = 0, m_nMinFreeSpace = 0;
    // Keeps the lowest free space of the coding folder seen while texts convert.
    CCodEngin m_freeSpaceWatch;
    std::string m_strAttachFolder;  // where the archives' copies go after Next (pathattach)

    CImageButtonWithStyle* Button(int id) const;
    CCustomCheck* Check(int id) const;
    CListCtrlEx& Results() const { return *m_pList; }
    CustomStatic& LevelLine() const { return *m_pLevel; }
    QProgressBar& Progress() const { return *m_pProgress; }
    const std::vector<std::string>& ConvertedFiles() const { return m_saCreatedFiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetLevel(int uiString, const std::string& name, int row, int rows);
    bool FlushResults();
    bool EnoughCodingSpace();
    bool EnoughAttachSpace();
    void FitResultColumns();

    CKarbarData& m_karbar;
    std::vector<std::string> m_saCreatedFiles;
    std::vector<std::vector<std::string>> m_pendingRows;
    int m_nRowCount = 0;
    CImageButtonWithStyle *m_pNext, *m_pHelp, *m_pCancel, *m_pPrevious, *m_pCheck, *m_pSettings;
    CCustomCheck *m_pFixCtrl, *m_pFixPage, *m_pFixTags;
    CListCtrlEx* m_pList;
    CustomStatic *m_pStatic1836, *m_pStatic1837, *m_pStatic1838, *m_pStatic1840, *m_pStatic1839, *m_pLevel;
    QProgressBar* m_pProgress;
};
