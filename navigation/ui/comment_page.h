#pragma once
// The comments page of the Tools sheet (page 4): every comment of the
// comment file (entry 94) with where it lies, the focused comment's text
// below the list, add (the frame's Ctrl+D), edit, delete, open and walk
// (F10 / Shift+F10), and a filter to the active book. The book views mark
// the comments' places through this page.
#include "controls/core/list_rows.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "notes/core/comment_file.h"
#include "notes/core/note_sources.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "navigation/ui/navigation_owners.h"

class CCustomCheck;
class CImageButtonWithStyle;
class CListCtrlEx;
class CMainFrame;
class CSimpview;
namespace vlm::controls { class ListPane; }
class QSplitter;

class CComment : public CProppnew, public vlm::controls::ListOwner, public vlm::notes::CommentsSource {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1152;
    CComment(const vlm::nav::NavigationOwners& owners, CMainFrame& frame);
    ~CComment() override;
    // Splitter 1983 is the pane splitter: its first pane's size.
    int CurrentSplitter1983() const override;
    void MoveSplitter1983() override;

    void OnInitDialog() override;
    // Reads the comment file; a damaged one is refused (message 5) and
    // left as it is: the page then writes nothing until the user changes a
    // comment.
    void LoadComments();
    // Rows for the comments of the active book (all of them without the
    // filter or a book window); flag 0 refills only while the filter is on.
    void FillList(int flag);
    void RefreshList(int flag);
    void SelectByNumber(int number);
    bool SaveComments();
    // Ctrl+D: a new comment at the caret (the selection's start) of the
    // active text pane.
    void AddComment();
    void OnEdit();
    // Opens the focused comment (0), the next (1) or the previous (2).
    void MoveSelection(int mode);
    void OnCurrentBook();
    void OnItemChanged();
    void OnListCommand(QWidget* control, int commandId) override;
    void OnRowsRemoved(const std::vector<vlm::controls::RemovedRow>& rows);
    // The settings fields the frame saves at exit.
    void SaveState();
    // Button 1993: the comment file as a labelled backup.
    void OnBackup();
    // kCmdImportFile and kCmdExportFile: the comments of an "F5010" archive merged in,
    // and the comment file written as one.
    void OnImportZip();
    void OnExportZip();
    // After a restore: the file read again and the list filled.
    void ReloadComments();

    // CommentsSource
    std::vector<vlm::notes::CommentPlace> CommentPlaces() const override;
    bool SelectComment(int book, int part, std::int32_t position) override;
    const std::vector<vlm::notes::Comment>* AllComments() const override { return &m_aComments; }

    const std::vector<vlm::notes::Comment>& comments() const { return m_aComments; }
    CListCtrlEx* list() const { return m_pList; }
    CSimpview* textView() const { return m_pText; }
    CCustomCheck* currentBookCheck() const { return m_pCurrentBook; }
    bool refused() const { return m_bRefused; }

    // The backup label, the exchange's file dialogs (tests answer them).
    std::function<std::optional<std::string>(const std::string& text)> m_askBackupLabel;
    std::function<std::optional<std::string>(QWidget* parent)> m_chooseImportFile;
    std::function<std::optional<std::string>(QWidget* parent)> m_chooseExportFile;
    // The comment dialog: the typed text, nothing on Cancel. Tests replace it.
    std::function<std::optional<std::string>(const std::string& text, bool edit)> m_askText;

protected:

private:
    std::string Description(const vlm::notes::Comment& c);
    void SelectRow(int row);
    void RemarkBookViews();
    int FilterBook() const;

    CShare& m_share;
    vlm::LibraryData& m_library;
    vlm::SettingsValues& m_settings;
    vlm::BookOpening& m_opening;
    vlm::UserFileServices m_userFiles;
    CMainFrame& m_frame;
    std::vector<vlm::notes::Comment> m_aComments;
    QSplitter* m_pSplitter;
    vlm::controls::ListPane* m_pPane;
    CListCtrlEx* m_pList;
    CSimpview* m_pText;
    CCustomCheck* m_pCurrentBook;
    CImageButtonWithStyle* m_pEdit;
    CImageButtonWithStyle* m_pBackup;
    int m_nLastFocused = -2;
    bool m_bRefused = false;
};
