#pragma once
// The print set-up dialog and the holder of the print settings (entry 101):
// the page-number line (on or off, top or bottom, alignment, the texts
// around the number), the margins and the line spacing. Without a window it
// prints a text: PrintPages lays the text out through its styled-text engine.
#include "app/core/data_file_entries.h"
#include "controls/core/print_settings.h"
#include "controls/ui/dialog_nw.h"
#include "text/core/dsp_formt.h"

#include <array>
#include <string>

class CColorComboBox;
class CCustomCheck;
class CImageButtonWithStyle;
class CNewEdit;
class CustomStatic;
class QSpinBox;

class CPsetup : public CDialogNw, public CDspFormt {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1158, kSettingsEntry = vlm::entry::kPrintSettings;
    // Print-dialog flags of the callers.
    static constexpr unsigned kNoSelection = 0x4, kShowHelp = 0x800;
    enum ControlId {
        IdPageNumberOn = 1948, IdBefore = 1952, IdAfter = 1954, IdPosition = 2014, IdAlign = 2013,
        IdHeaderOn = 1009, IdFooterOn = 1010, IdHeaderText = 1950, IdFooterText = 1955,
        IdMarginTop = 1961, IdMarginBottom = 1964, IdMarginLeft = 1962, IdMarginRight = 1963, IdLineSpacing = 1015,
        IdDefault = 1843,
    };

    explicit CPsetup(QWidget* parent = nullptr);
    void OnInitDialog() override;

    // The settings file, or the defaults when it is missing or damaged.
    void ReadSettings();
    // Safe rewrite of entry 101; false when it was left as it was.
    bool WriteSettings();
    void SetDefaults();
    void ShowSettings();
    void OnPrintPageNo();
    void OnAlignChange();
    void OnPositionChange();
    void OnDefault();
    void OnOK();
    // The five edits into the values; false (after message 0) when one is above 100.
    bool CheckValues();

    // Prints m_strPrintText (plain or HTML by m_bHtml) through the current
    // print destination; end -1 is the end of the text.
    void PrintPages(unsigned flags, int selectionStart, int selectionEnd);

    vlm::controls::PrintSettings m_settings;
    std::string m_strPrintText;  // program code
    bool m_bHtml = false;

    CCustomCheck* m_pPageNumberOn = nullptr;
    CColorComboBox* m_pPosition = nullptr;
    CColorComboBox* m_pAlign = nullptr;
    CNewEdit* m_pBefore = nullptr;
    CNewEdit* m_pAfter = nullptr;
    // Top, bottom, left, right, line spacing.
    std::array<QSpinBox*, 5> m_values{};
    CImageButtonWithStyle* m_pOk = nullptr;

private:
    void EnablePageNumberControls();
    std::array<std::uint32_t*, 5> valueFields();
    CCustomCheck* m_pHeaderOn = nullptr;
    CCustomCheck* m_pFooterOn = nullptr;
    CNewEdit* m_pHeaderText = nullptr;
    CNewEdit* m_pFooterText = nullptr;
    CImageButtonWithStyle* m_pDefault = nullptr;
    CImageButtonWithStyle* m_pCancel = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
    std::vector<std::pair<CustomStatic*, int>> m_captions;
};
