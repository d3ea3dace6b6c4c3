#pragma once
// The docked sheets of the main frame, the parts other subsystems build into
// it, and the messages their windows send it.
#include "app/core/tree_node.h"
#include "controls/core/frame_link.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAllControlsSheet;
class CMainFrame;
class CProppnew;
namespace vlm::frame { class OptionsSheetLink; }
class QDialog;
class QDockWidget;
class QWidget;
namespace vlm::frame {
class ToolsSheetLink;
class AppendicesLink;
}
namespace vlm::reader {
class AttachmentSource;
}
namespace vlm::search {
class SearchSession;
}

namespace vlm::frame {

// The help windows the frame keeps: the help contents and the context-help tip.
class HelpLink {
public:
    virtual ~HelpLink() = default;
    // command::kHelpWindow: the help window with its last topic.
    virtual void ShowHelpWindow() = 0;
    // The tip run modally on a key ("%05d%05d" of window and control id, or a topic id).
    virtual void ShowHelpKey(const std::string& key) = 0;
    // At exit: the found topics, the tree state and the zoom.
    virtual void SaveAtExit() = 0;
};


// What the tool-bar dialog shows and the user chose.
struct ToolBarChoice {
    std::array<int, 9> bars{1, 1, 1, 1, 1, 1, 1, 1, 1};
    int toolTips = 1;
    int iconSize = 1;
};


// What the frame's commands reach of the rulings tree page (next and
// previous answer) and of the beliefs answer-cards page (next and previous card).
class RulingsAnswersLink {
public:
    virtual ~RulingsAnswersLink() = default;
    virtual bool HasAnswers() const = 0;
    virtual void ShowItem(int mode) = 0;  // 0 current, 1 next, 2 previous
};

class BeliefsCardsLink {
public:
    virtual ~BeliefsCardsLink() = default;
    virtual void NextCard() = 0;
    virtual void PreviousCard() = 0;
};


// What the frame's commands and messages reach of the Subject sheet: the
// cards chosen again by the card filter and listed (the cards re-marked), and the
// next and previous selected card.
class SubjectSheetLink {
public:
    virtual ~SubjectSheetLink() = default;
    // hide: the list is hidden while it fills.
    virtual void SelectAndListCards(int hide) = 0;
    virtual bool HasSelectedCards() const = 0;
    virtual void NextCard() = 0;
    virtual void PreviousCard() = 0;
    // The nodes of the subject tree (the card range page lists its cards).
    virtual const std::vector<_Memhold>& SubjectNodes() const = 0;
};

// The docked sheets and the windows the frame's commands reach. The parts
// that build them attach them here; the frame and its wiring reach them
// through the accessors.
class FrameSheets {
public:
    // The Book sheet: the book list and the book tree.
    void AttachBookSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* listPage, CProppnew* treePage);
    QDockWidget* BookDock() const { return m_pBookDock; }
    CProppnew* ListPage() const { return m_pListPage; }
    // The Tools sheet: commentary, reference tools and all-contents pages.
    void AttachToolsSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* tafsirPage, CProppnew* toolsPage,
                          CProppnew* allContPage, ToolsSheetLink* link);
    QDockWidget* ToolsDock() const { return m_pToolsDock; }
    // The Ahkam sheet: the rulings tree and the answer cards.
    void AttachAhkamSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* treePage, CProppnew* cardsPage,
                          RulingsAnswersLink* answers);
    QDockWidget* AhkamDock() const { return m_pAhkamDock; }
    CAllControlsSheet* AhkamSheet() const { return m_pAhkamSheet; }
    CProppnew* AhkamTreePage() const { return m_pAhkTreePage; }
    // The Aqaed sheet (page 0 the beliefs tree; its answer cards add page 1).
    void AttachAqaedSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* treePage);
    void AttachBeliefsCards(BeliefsCardsLink* cards) { m_pBeliefsCards = cards; }
    QDockWidget* AqaedDock() const { return m_pAqaedDock; }
    CProppnew* AqaedTreePage() const { return m_pAqTreePage; }
    // The Subject sheet (the subject tree and the selected cards).
    void AttachSubjectSheet(QDockWidget* dock, CAllControlsSheet* sheet, SubjectSheetLink* link);
    QDockWidget* SubjectDock() const { return m_pSubjectDock; }
    SubjectSheetLink* SubjectLink() const { return m_pSubjectLink; }
    // The Range sheet while command::kRangeSheet runs it; null otherwise.
    void SetRunningRangeSheet(QDialog* sheet) { m_pRangeSheet = sheet; }
    // The appendices dialog and its commands.
    void AttachAppendices(AppendicesLink* appendices) { m_pAppendices = appendices; }
    AppendicesLink* Appendices() const { return m_pAppendices; }
    // Where each book window's attachments pane finds its entries.
    void SetAttachmentSource(vlm::reader::AttachmentSource* source) { m_pAttachmentSource = source; }
    // The Options sheet's pages while command::kOptions runs the sheet; null otherwise.
    void SetRunningOptionsSheet(OptionsSheetLink* link) { m_pOptionsLink = link; }
    // The help windows, made with the frame.
    void AttachHelp(HelpLink* help) { m_pHelpLink = help; }
    HelpLink* Help() const { return m_pHelpLink; }
    // The Tools page, which the search's wiring connects to the search.
    CProppnew* ToolsPage() const { return m_pToolsPage; }

private:
    friend class ::CMainFrame;

    CAllControlsSheet* m_pBookSheet = nullptr;
    CProppnew* m_pListPage = nullptr;
    CProppnew* m_pBookTreePage = nullptr;
    QDockWidget* m_pBookDock = nullptr;
    CAllControlsSheet* m_pToolsSheet = nullptr;
    CProppnew* m_pTafsirPage = nullptr;
    CProppnew* m_pToolsPage = nullptr;
    CProppnew* m_pAllContPage = nullptr;
    QDockWidget* m_pToolsDock = nullptr;
    ToolsSheetLink* m_pToolsLink = nullptr;
    CAllControlsSheet* m_pAhkamSheet = nullptr;
    CProppnew* m_pAhkTreePage = nullptr;
    CProppnew* m_pAhCardSlPage = nullptr;
    QDockWidget* m_pAhkamDock = nullptr;
    RulingsAnswersLink* m_pRulingsAnswers = nullptr;
    BeliefsCardsLink* m_pBeliefsCards = nullptr;
    CAllControlsSheet* m_pAqaedSheet = nullptr;
    CProppnew* m_pAqTreePage = nullptr;
    QDockWidget* m_pAqaedDock = nullptr;
    CAllControlsSheet* m_pSubjectSheet = nullptr;
    QDockWidget* m_pSubjectDock = nullptr;
    SubjectSheetLink* m_pSubjectLink = nullptr;
    QDialog* m_pRangeSheet = nullptr;
    AppendicesLink* m_pAppendices = nullptr;
    vlm::reader::AttachmentSource* m_pAttachmentSource = nullptr;
    OptionsSheetLink* m_pOptionsLink = nullptr;
    HelpLink* m_pHelpLink = nullptr;
};


// What the subsystems above the frame build into it while it is created; the
// wiring gives the frame one, since the frame cannot know their classes.
class FrameParts {
public:
    virtual ~FrameParts() = default;
    // "Reading Dictionary": the word index, forms and substitution files of
    // both collections opened; false fails the creation.
    virtual bool OpenWordData(CMainFrame& frame) = 0;
    // "initialize Book Sheet": false when the sheet or a page could not be made.
    virtual bool BuildBookSheet(CMainFrame& frame) = 0;
    // "initialize Tools Sheet": false when the sheet or a page could not be made.
    virtual bool BuildToolsSheet(CMainFrame& frame) = 0;
    // "initialize Ahkam Sheet": false when the sheet or a page could not be made.
    virtual bool BuildAhkamSheet(CMainFrame& frame) = 0;
    // "initialize Aqaed Sheet": the docked Aqaed sheet; false when it could not be made.
    virtual bool BuildAqaedSheet(CMainFrame& frame) = 0;
    // "initialize Subject Sheet": the docked Subject sheet with the subject
    // tree loaded; false when it could not be made.
    virtual bool BuildSubjectSheet(CMainFrame& frame) = 0;
    // "initialize RangeSheet", only without a search range file: the range
    // of every listed book (CMainFrame::SetSearchRange).
    virtual void BuildInitialRange(CMainFrame& frame) = 0;
    // command::kRangeSheet: the Range sheet, modal; its OK sets the search range.
    virtual void RunRangeSheet(CMainFrame& frame) = 0;
    // "Fill Book List & Tree".
    virtual void FillBookSheet(CMainFrame& frame) = 0;
    // "Reading Archive": archive records whose result file is gone are
    // dropped and word-result files no record names are deleted.
    virtual void TidySearchArchive(CMainFrame& frame) = 0;
    // A book's identity, asked for from the menu or a book window's contents pane.
    virtual void ShowBookIdentity(CMainFrame& frame, int book, QWidget* parent) = 0;
    // The tool-bar dialog run over choice; false when it was cancelled.
    virtual bool RunToolBarDialog(CMainFrame& frame, ToolBarChoice& choice) = 0;
    // "initialize Molhaq": the appendices dialog kept for the run (none: its
    // commands stay disabled); false fails the creation.
    virtual bool BuildAppendices(CMainFrame&) { return true; }
    // "initialize HelpTip Dialogs": the help window and the tip kept for the
    // run (none: the help commands do nothing).
    virtual void BuildHelpWindows(CMainFrame&) {}
    // The search session with its results window, made with the frame
    // (parented to it, over frame.SearchLink()); the Search command runs it.
    virtual std::unique_ptr<vlm::search::SearchSession> BuildSearchSession(CMainFrame& frame) = 0;
    // command::kOptions: the Options sheet, modal, with m_pOptionsLink set while
    // it runs, showing firstPage first; its OK and Cancel reach the frame as
    // UM_SHEET_* messages. False when the sheet could not be made.
    virtual bool RunOptionsSheet(CMainFrame& frame, int firstPage) = 0;
};

// The frame's end of the sheets' and pages' calls: sheet events go to the
// handlers in the order added, the first that answers wins; unanswered
// events answer 1.
class FrameMessageLink : public vlm::controls::FrameLink {
public:
    using SheetEvent = vlm::controls::SheetEvent;
    using WindowHandle = vlm::controls::WindowHandle;
    using Handler = std::function<std::optional<long long>(SheetEvent event, WindowHandle sheet, int page)>;
    void addHandler(Handler handler) { m_handlers.push_back(std::move(handler)); }
    std::function<void(WindowHandle sheet)> onActiveBookChanged;
    std::function<void(WindowHandle window, int book)> onShowBookIdentity;
    std::function<void(int id)> onCommand;

    long long sheetEvent(SheetEvent event, WindowHandle sheet, int page) override;
    void activeBookChanged(WindowHandle sheet) override;
    void showBookIdentity(WindowHandle window, int book) override;
    void command(int id) override;

private:
    std::vector<Handler> m_handlers;
};

}  // namespace vlm::frame
