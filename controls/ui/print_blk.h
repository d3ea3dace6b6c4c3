#pragma once
// The print-block options: five switches saying what goes with a printed
// block of book text (comments, line ends as blanks, the book's
// identification, footnotes, page numbers). The dialog edits a copy; OK
// hands it back.
#include "controls/ui/dialog_nw.h"

#include <array>
#include <cstdint>

class CCustomCheck;
class CImageButtonWithStyle;

class CPrintBlk : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1175;
    // In the order of the switches.
    static constexpr std::array<int, 5> kCheckIds{1849, 1850, 1011, 1012, 1013};
    using Switches = std::array<std::int32_t, 5>;

    CPrintBlk(const Switches& switches, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void OnToggle(int index);

    Switches m_values{};
    std::array<CCustomCheck*, 5> m_checks{};

private:
    CImageButtonWithStyle* m_pOk = nullptr;
    CImageButtonWithStyle* m_pCancel = nullptr;
    CImageButtonWithStyle* m_pHelp = nullptr;
};
