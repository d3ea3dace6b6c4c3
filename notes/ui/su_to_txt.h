#pragma once
// "Export properties": the export of a list of book ranges (cards, answers,
// sources). The caller names the target file and the list whose selected
// rows (number, card key, text, path) are written; OK writes the export
// header, per row its heading, text and book range, optionally the list of
// the books used, and the footer, with progress and Esc to stop. A stopped
// export keeps what was written and the dialog stays open.
#include "controls/ui/dialog_nw.h"
#include "notes/ui/range_export_services.h"

#include <array>
#include <string>

class CCustomCheck;
class CListCtrlEx;
class CustomStatic;
class QProgressBar;

class CSuToTxt : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1187;
    enum ControlId {
        IdComments = 1849, IdNoLineBreaks = 1850, IdBookList = 1011, IdFootnotes = 1012, IdPageNumbers = 1013,
        IdProgress = 1856, IdProgressText = 1742,
    };

    CSuToTxt(const vlm::notes::RangeExportServices& services, QWidget* parent = nullptr);
    void OnInitDialog() override;
    // OK: writes the export; the dialog closes with 1 unless it was stopped.
    void accept() override;

    std::string m_strPath;                 // the target file
    CListCtrlEx* m_pExportList = nullptr;  // its selected rows are written
    bool m_bTextOnly = false;              // no item line; ranges end one character earlier
    bool m_bTitledPath = false;            // headings "<title> path" instead of "- path -"

    bool m_bComments = false, m_bNoLineBreaks = false, m_bBookList = false, m_bFootnotes = false, m_bPageNumbers = false;

private:
    bool WriteExport();
    bool ShowProgress(int done, int total, int label);
    std::array<bool*, 5> Options();

    const vlm::notes::RangeExportServices m_services;
    std::array<CCustomCheck*, 5> m_checks{};
    QProgressBar* m_pProgress = nullptr;
    CustomStatic* m_pProgressText = nullptr;
};
