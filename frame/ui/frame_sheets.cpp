/*
 * Relays sheet events and frame notifications to callbacks, and records each navigation sheet's
 * dock, sheet, pages and link as the wiring attaches them. sheetEvent asks the handlers in order
 * and takes the first answer. A notification with no callback set does nothing. The Attach methods
 * only store the pointers.
 */
#include "frame/ui/frame_sheets.h"

namespace vlm::frame {

long long FrameMessageLink::sheetEvent(SheetEvent event, WindowHandle sheet, int page) {
    // A handler may add another while it runs: walk by index over a copy.
    const auto handlers = m_handlers;
    for (const auto& h : handlers)
        if (const auto answer = h(event, sheet, page)) return *answer;
    // 1 is the answer when no handler gives one.
    return 1;
}

void FrameMessageLink::activeBookChanged(WindowHandle sheet) {
    if (onActiveBookChanged) onActiveBookChanged(sheet);
}

void FrameMessageLink::showBookIdentity(WindowHandle window, int book) {
    if (onShowBookIdentity) onShowBookIdentity(window, book);
}

void FrameMessageLink::command(int id) {
    if (onCommand) onCommand(id);
}

void FrameSheets::AttachBookSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* listPage,
                                  CProppnew* treePage) {
    m_pBookDock = dock;
    m_pBookSheet = sheet;
    m_pListPage = listPage;
    m_pBookTreePage = treePage;
}

void FrameSheets::AttachToolsSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* tafsirPage,
                                   CProppnew* toolsPage, CProppnew* allContPage, ToolsSheetLink* link) {
    m_pToolsDock = dock;
    m_pToolsSheet = sheet;
    m_pTafsirPage = tafsirPage;
    m_pToolsPage = toolsPage;
    m_pAllContPage = allContPage;
    m_pToolsLink = link;
}

void FrameSheets::AttachAhkamSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* treePage,
                                   CProppnew* cardsPage, RulingsAnswersLink* answers) {
    m_pAhkamDock = dock;
    m_pAhkamSheet = sheet;
    m_pAhkTreePage = treePage;
    m_pAhCardSlPage = cardsPage;
    m_pRulingsAnswers = answers;
}

void FrameSheets::AttachAqaedSheet(QDockWidget* dock, CAllControlsSheet* sheet, CProppnew* treePage) {
    m_pAqaedDock = dock;
    m_pAqaedSheet = sheet;
    m_pAqTreePage = treePage;
}

void FrameSheets::AttachSubjectSheet(QDockWidget* dock, CAllControlsSheet* sheet, SubjectSheetLink* link) {
    m_pSubjectDock = dock;
    m_pSubjectSheet = sheet;
    m_pSubjectLink = link;
}

}  // namespace vlm::frame
