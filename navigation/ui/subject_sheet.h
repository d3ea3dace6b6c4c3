#pragma once
// The Subject sheet (the subject tree and the selected cards) docked beside
// the Book sheet, hidden until its command (F8) shows it. It is built with
// the frame, so the subject tree is loaded at start-up and files the cards
// saved from the book windows; the frame's card commands and its
// re-highlighting reach the pages through it.
#include "frame/ui/frame_sheets.h"

#include "navigation/ui/navigation_sheet_dock.h"

#include <functional>

class CCardsSel;
class CMainFrame;
class CSubject;
class CShare;
namespace vlm { struct SettingsValues; }

namespace vlm::nav {

// The sheet's pages, which belong to the notes; the wiring makes them.
struct SubjectPageMakers {
    std::function<CSubject*()> subject;
    std::function<CCardsSel*(CSubject& subjects)> cards;
};

}  // namespace vlm::nav

namespace vlm::nav {

class SubjectSheetDock : public NavigationSheetDock, public frame::SubjectSheetLink {
    Q_OBJECT
public:
    SubjectSheetDock(CShare& share, SettingsValues& settings, const vlm::nav::SubjectPageMakers& pages,
                     QWidget* parent);
    ~SubjectSheetDock() override;

    CSubject* subjectPage() const { return m_pSubject; }
    CCardsSel* cardsPage() const { return m_pCards; }

    // OK of the sheet: the sheet goes out of sight, then the page's OK.
    void OnSheetOk(int page);
    // The user left the sheet: the cards of the filter are marked again,
    // keeping the selected-cards row that had the focus.
    void OnSheetDeactivated();
    // The frame is about to write its settings: the list's sort column is
    // kept, and the subject files are written when saveFiles is set.
    void OnSavingSettings(bool saveFiles);

    void SelectAndListCards(int hide) override;
    bool HasSelectedCards() const override;
    void NextCard() override;
    void PreviousCard() override;
    const std::vector<_Memhold>& SubjectNodes() const override;

private:
    SettingsValues& m_settings;
    CSubject* m_pSubject;
    CCardsSel* m_pCards;
};

// The frame's builder: the sheet in its dock, hidden, with its messages, and
// the book views' cards filed through its subject page.
bool buildSubjectSheet(CMainFrame& frame, CShare& share, SettingsValues& settings,
                       const vlm::nav::SubjectPageMakers& pages);

}  // namespace vlm::nav
