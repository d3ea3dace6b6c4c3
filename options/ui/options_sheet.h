#pragma once
// The Options sheet: the six pages on one modal sheet, and the frame's link
// to them (what OK reads, the keyboard page relabelled on F2).
#include "frame/ui/options_sheet_link.h"
#include "options/ui/options_owners.h"

#include <memory>

class CAllControlsSheet;
class CConfig1;
class CConfig2;
class CConfig3;
class CConfig4;
class CConfig5;
class CConfig6;
class CMainFrame;

namespace vlm::search {
class SearchArchive;
}

namespace vlm::options {

class COptionsSheet : public frame::OptionsSheetLink {
public:
    COptionsSheet(CMainFrame& frame, const vlm::options::OptionsOwners& owners, vlm::search::SearchArchive* archive);
    ~COptionsSheet() override;

    CAllControlsSheet* sheet() const { return m_pSheet.get(); }
    // Every page made before the sheet shows: OK reads all of them.
    void InitialisePages();

    std::uintptr_t SheetHandle() const override;
    frame::OptionsOkValues OkValues() const override;
    void TypingLanguageChanged() override;

    CConfig1* m_pConfig1;
    CConfig2* m_pConfig2;
    CConfig3* m_pConfig3;
    CConfig4* m_pConfig4;
    CConfig5* m_pConfig5;
    CConfig6* m_pConfig6;

private:
    std::unique_ptr<CAllControlsSheet> m_pSheet;
};

// The sheet of command::kOptions, run modally with the frame's link set and
// firstPage shown first; false when it could not be made.
bool runOptionsSheet(CMainFrame& frame, const vlm::options::OptionsOwners& owners, vlm::search::SearchArchive* archive,
                     int firstPage = 0);

}  // namespace vlm::options
