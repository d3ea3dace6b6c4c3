/*
 * Builds the Options sheet with its six pages and links its third page's background and OK
 * callbacks to the frame and the sheet. OkValues gathers what OK hands the frame from pages one,
 * three, four and five. runOptionsSheet makes the sheet, initialises every page before the sheet
 * shows, runs it modally and keeps the frame's running-sheet link set only while exec runs.
 */
#include "options/ui/options_sheet.h"

#include "app/core/ui_string_numbers.h"
#include "app/core/program_lists.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/image_button_with_style.h"
#include "frame/ui/main_frame.h"
#include "options/ui/config1.h"
#include "options/ui/config2.h"
#include "options/ui/config3.h"
#include "options/ui/config4.h"
#include "options/ui/config5.h"
#include "options/ui/config6.h"
#include "controls/ui/color_combo_box.h"

#include <new>

namespace vlm::options {

namespace {

constexpr int kCaption = 25;

}  // namespace

COptionsSheet::COptionsSheet(CMainFrame& frame, const vlm::options::OptionsOwners& owners,
                             vlm::search::SearchArchive* archive) {
    m_pSheet = std::make_unique<CAllControlsSheet>("", false, &frame, 0);
    m_pSheet->setObjectName("OptionsSheet");
    m_pSheet->m_nCaptionNumber = kCaption;
    m_pSheet->m_nOkCaptionNumber = vlm::ui_string::kOk;
    m_pConfig1 = new CConfig1(owners.share, owners.lists.g_astrStyleNames);
    m_pConfig2 = new CConfig2();
    m_pConfig3 = new CConfig3(owners.share, owners.settings);
    m_pConfig4 = new CConfig4(owners.share);
    m_pConfig5 = new CConfig5(owners.settings);
    m_pConfig6 = new CConfig6(owners.share, owners.settings, archive);
    for (CProppnew* page : std::initializer_list<CProppnew*>{m_pConfig1, m_pConfig2, m_pConfig3, m_pConfig4,
                                                             m_pConfig5, m_pConfig6})
        m_pSheet->AddPage(page);
    // The Apply button is hidden when the sheet has one, leaving OK to close with the changes.
    if (auto* apply = m_pSheet->button(CAllControlsSheet::IdApply)) apply->hide();
    // The frame is captured by reference, so it must outlive the page that holds this callback.
    m_pConfig3->backgroundChanged = [&frame] {
        frame.SetBackground();
        frame.update();
    };
    // The third page can press the sheet's OK itself; the sheet is reached through this, so the
    // callback is valid only while this object lives.
    m_pConfig3->pressOk = [this] { m_pSheet->OnButtonOk(); };
    m_pSheet->resize(640, 600);
}

COptionsSheet::~COptionsSheet() = default;

void COptionsSheet::InitialisePages() {
    m_pSheet->ensureInitialised();
    // Each page is initialised before the sheet shows, so OkValues can read pages the user never
    // opened.
    for (int i = m_pSheet->pageCount() - 1; i >= 0; --i) m_pSheet->page(i)->ensureInitialised();
}

std::uintptr_t COptionsSheet::SheetHandle() const { return m_pSheet->handle(); }

frame::OptionsOkValues COptionsSheet::OkValues() const {
    frame::OptionsOkValues v;
    // The flag goes to the frame as 1 or 0.
    v.showContents = m_pConfig3->m_bShowContents ? 1 : 0;
    v.textStyles = m_pConfig1->m_aStyles;
    v.textStylesChanged = m_pConfig1->m_bChanged;
    frame::OptionsOkValues::ExportStyles e;
    e.styles = m_pConfig4->m_aStyles;
    e.header = m_pConfig4->TextOf(CConfig4::kHeader);
    e.separator = m_pConfig4->TextOf(CConfig4::kSeparator);
    e.footer = m_pConfig4->TextOf(CConfig4::kFooter);
    e.itemSpacer = m_pConfig4->ItemSpacer();
    v.exportStyles = std::move(e);
    v.attachmentsChanged = m_pConfig5->m_bChanged;
    // uiLanguage is set only when the language list has a current item; with no item, index -1, it
    // keeps its default.
    if (const int index = m_pConfig3->languageList()->currentIndex(); index >= 0) v.uiLanguage = index;
    return v;
}

void COptionsSheet::TypingLanguageChanged() { m_pConfig2->SetKeyLabels(); }

bool runOptionsSheet(CMainFrame& frame, const vlm::options::OptionsOwners& owners, vlm::search::SearchArchive* archive,
                     int firstPage) {
    std::unique_ptr<COptionsSheet> sheet;
    try {
        // Running out of memory while making or initialising the sheet returns false with nothing
        // shown; other exceptions pass to the caller.
        sheet = std::make_unique<COptionsSheet>(frame, owners, archive);
        sheet->InitialisePages();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A firstPage of 0, negative or past the last page leaves the sheet's own active page; with
    // six pages, 6 is ignored.
    if (firstPage > 0 && firstPage < sheet->sheet()->pageCount()) sheet->sheet()->setActivePage(firstPage);
    // The link is cleared after exec returns and before the unique_ptr destroys the sheet, so the
    // frame reaches this sheet only while it runs.
    frame.SetRunningOptionsSheet(sheet.get());
    sheet->sheet()->exec();
    frame.SetRunningOptionsSheet(nullptr);
    return true;
}

}  // namespace vlm::options
