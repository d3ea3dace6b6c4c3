#pragma once
// The dialog of one backup series: the listed backups on one side, the
// focused backup's contents on the other, Restore, Close and Help. Delete
// (asking message 50) removes the chosen backups with their archives, F2
// relabels one; the index is rewritten from the list when the dialog closes,
// unless it was refused when read.
#include "app/core/backup_series.h"
#include "app/core/user_file_services.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CShare;
namespace vlm::controls { class ListPane; }
class QSplitter;

namespace vlm::controls {

class CBackupDialog : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    struct Setup {
        vlm::BackupKind kind = vlm::BackupKind::Comments;
        int templateId = 0;
        int captionNumber = 0;
        int restoreQuestion = 0;     // message asked before a restore
        bool enterRestores = false;  // otherwise Enter closes the dialog
        bool withPreview = true;
        // The preview rows of an archive (empty when it cannot be read).
        std::function<std::vector<std::string>(const std::string& archive)> preview;
        // Puts the archive back; false leaves the dialog open.
        std::function<bool(const std::string& archive)> restore;
        // Removes what the series keeps beside a deleted archive besides its
        // data stamp; empty when it keeps nothing else.
        std::function<void(const std::string& archive)> forgetBeside;
        // The list's import (kCmdImportFile) and export (kCmdExportFile) of all backups, when the series has them.
        std::function<void(CBackupDialog& dialog)> importAll, exportAll;
    };

    // share: the texts and questions; files: the series' archives and index.
    CBackupDialog(CShare& share, vlm::UserFileServices files, Setup setup, QWidget* parent);

    void OnInitDialog() override;
    int CurrentSplitter1984() const override;
    void MoveSplitter1984() override;
    void OnRestore();
    void OnDeleteChosen();
    void OnEditLabel();
    void OnListCommand(QWidget* control, int commandId) override;
    bool TakeListCommand(QWidget* control, int commandId) override;
    void done(int result) override;

    CListCtrlEx* backupList() const { return m_pList; }
    CListCtrlEx* previewList() const { return m_pPreview; }
    const vlm::BackupIndex& listed() const { return m_index; }
    const vlm::BackupSeries& series() const { return m_series; }
    // A new archive of the series with bytes, listed last under label made
    // unique among the rows; false when it could not be written.
    bool AddBackup(const std::string& label, const std::string& bytes);
    // The label question of F2; tests replace it.
    std::function<std::optional<std::string>(const std::string& text)> m_askLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void ShowPreview();
    int ChosenRow() const;

    CShare& m_share;
    vlm::UserFileServices m_files;
    Setup m_setup;
    vlm::BackupSeries m_series;
    vlm::BackupIndex m_index;
    bool m_bRefused = false;
    bool m_bWritten = false;
    int m_nPreviewed = -2;
    QSplitter* m_pSplitter = nullptr;
    ListPane* m_pPreviewPane = nullptr;
    ListPane* m_pPane = nullptr;
    CListCtrlEx* m_pPreview = nullptr;
    CListCtrlEx* m_pList = nullptr;
    CImageButtonWithStyle* m_pRestore = nullptr;
    CImageButtonWithStyle* m_pClose = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
};

}  // namespace vlm::controls
