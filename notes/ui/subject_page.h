#pragma once
// The subject page, first page of the Subject sheet: the user's tree of
// subjects with the note cards filed under them (entries 90 and 91), the
// current subject that receives new cards, a card's place opened with OK,
// the subject file exchanged as "F5006.ZIP", and the cards of the selected
// rows gathered for export or printing.
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "notes/core/subject_cards.h"
#include "notes/ui/subject_page_services.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CTreeBox;
namespace vlm::controls { class ListPane; }

class CSubject : public CProppnew, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1186;
    enum ControlId { IdTree = 1844, IdBackup = 1993, IdExport = 1812, IdPrint = 1826, IdWorkList = 1854 };
    enum WorkColumn { kWorkNumber = 0, kWorkKey = 1, kWorkText = 2, kWorkPath = 3 };

    explicit CSubject(const vlm::notes::SubjectPageServices& services);
    ~CSubject() override;

    void OnInitDialog() override;
    // The node and state files, or the root subject alone.
    void LoadSubjects();
    // Shows the subject of the focused row in status pane 2.
    void OnTreeItemChanged();
    // Opens the focused card's place; nothing on a subject.
    void OnOK();
    // Enter in the tree: the sheet's OK when the page is in one.
    void OnEnter();
    // The subject files written under the backup-and-write-state protocol.
    bool SaveSubjects();
    // Whether the nodes differ from those loaded or last backed up: the
    // automatic backup is made only then (not for a new selection or focus).
    bool TreeChangedSinceBackup() const;
    void TreeBackedUp();

    void OnImport();
    void OnExportTree();
    void OnBackup();
    void OnExportCards();
    void OnPrintCards();
    // The work list filled with the cards of the selected rows (a subject
    // brings every card of its subtree); false when no row is selected.
    bool CollectExportRows(bool& subjectChosen);

    void OnListCommand(QWidget* control, int commandId) override;

    CTreeBox* tree() const { return m_pTree; }
    CListCtrlEx* workList() const { return m_pWorkList; }
    vlm::notes::SubjectCards& cards() { return *m_pCards; }

    bool m_bCardBeingAdded = false;
    int m_nExportResult = 0;

    // The file dialogs of the exchange (tests answer them).
    std::function<std::optional<std::string>(QWidget* parent)> m_chooseImportFile;
    std::function<std::optional<std::string>(QWidget* parent)> m_chooseExportFile;
    // Status pane 2 of the frame.
    std::function<void(const std::string&)> m_showSubject;
    // The backup series' own command, when it is there; without it the
    // Backup button makes a labelled backup itself.
    std::function<void(CSubject& page)> m_runBackup;
    // The backup's label question (tests answer it).
    std::function<std::optional<std::string>(const std::string& text)> m_askBackupLabel;
    // The card export and printing over the work list: the page export.
    std::function<int(CListCtrlEx& workList, bool print)> m_exportCards;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildRowsAfterImport(const std::vector<int>& expanded, int focused);

    CShare& m_share;
    const vlm::LibraryData& m_library;
    vlm::BookOpening& m_opening;
    const vlm::UserFileServices m_fileServices;
    vlm::controls::ListPane* m_pTreePane;
    CTreeBox* m_pTree;
    CListCtrlEx* m_pWorkList;
    CImageButtonWithStyle* m_pBackup;
    CImageButtonWithStyle* m_pExport;
    CImageButtonWithStyle* m_pPrint;
    std::unique_ptr<vlm::notes::SubjectCards> m_pCards;
    int m_nLastFocused = -2;
    std::string m_strBackedUpTree;  // the node file's bytes at the last load or backup
};
