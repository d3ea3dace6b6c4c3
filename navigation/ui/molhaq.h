#pragma once
// "Appendices": the one modeless dialog of the library's appendix entries.
// The sections on one side, the entries of the chosen section on the other,
// both optionally of the active book only (check box 1939), the entry at the
// active view's position followed (1940); Study opens an entry's place,
// File writes its bytes to a file, Print prints it. It also answers which
// entries cover a position, for the frame's appendix commands and the book
// window's attachments pane.
#include "app/core/command_numbers.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"
#include "navigation/core/appendix_lists.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include "navigation/ui/navigation_owners.h"

class CCustomCheck;
class CImageButtonWithStyle;
class CListCtrlEx;
namespace vlm::controls { class ListPane; }
class QSplitter;

class CMolhaq : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1226;
    enum Control {
        kSectionList = 1844, kEntryList = 1854, kBookFilter = 1939, kFollowPosition = 1940,
        kFile = 1914, kStudy = 1, kPrint = 1826, kHelp = vlm::command::kHelpButton, kClose = 2,
    };

    CMolhaq(const vlm::nav::NavigationOwners& owners, QWidget* parent);
    ~CMolhaq() override;

    void OnInitDialog() override;
    int CurrentSplitter1984() const override;
    void MoveSplitter1984() override;

    // What the dialog asks of the frame: the active book window's book
    // (1-based, 0 when there is none) and its main text view's caret.
    std::function<int()> m_activeBook;
    std::function<int()> m_activeCaret;
    // The file an entry is written to; nothing on Cancel. Default: a save
    // dialog that asks before it replaces a file.
    std::function<std::optional<std::string>(const std::string& defaultName)> m_chooseFile;
    // The written file offered to the user (the "Select Editor" dialog).
    std::function<void(const std::string& path)> m_showFile;

    void LoadSections();
    // flag 0: the active book window is looked at again; the lists are rebuilt.
    void RefreshForBook(int flag);
    void OnSectionChanged();
    void SelectSection(std::uint16_t section);
    void SelectEntryAtPosition();
    void OnBookFilter();
    void OnFollowPosition();
    void OnOK();
    // Writes the selected entry; 1 when written (print mode: into entry 104).
    int OnFile();
    // Writes the selected entry into the print file and prints it as what it
    // is (a text, a picture, a PDF document), or says that it cannot.
    void OnPrint();
    bool FindAppendicesAt(int book, int position);

    vlm::nav::AppendixLists& Lists() { return m_lists; }
    CListCtrlEx* SectionList() const { return m_pSections; }
    CListCtrlEx* EntryList() const { return m_pEntries; }
    QWidget* Control(int id) const;
    // Selects and focuses row of the sections list (the entries follow).
    void SelectSectionRow(int row);

    int m_nCurrentBook = -1;  // program-wide, 0-based; -1 none
    bool m_bBookFilter = false;
    bool m_bFollowPos = false;
    int m_nFileResult = 0;
    bool m_bPrintMode = false;

    void OnListCommand(QWidget* control, int commandId) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupLists();
    void CheckSectionSelection();
    std::optional<std::string> DefaultChooseFile(const std::string& defaultName);

    CShare& m_share;
    vlm::SettingsValues& m_settings;
    vlm::StatusLine& m_status;
    vlm::BookOpening& m_opening;
    vlm::nav::AppendixLists m_lists;
    vlm::controls::ListPane* m_pSectionPane = nullptr;
    vlm::controls::ListPane* m_pEntryPane = nullptr;
    CListCtrlEx* m_pSections = nullptr;
    CListCtrlEx* m_pEntries = nullptr;
    QSplitter* m_pSplitter = nullptr;
    CCustomCheck* m_pBookFilter = nullptr;
    CCustomCheck* m_pFollow = nullptr;
    std::map<int, CImageButtonWithStyle*> m_buttons;
    int m_nSectionShown = -1;
};
