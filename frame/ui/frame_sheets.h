#pragma once
// The docked sheets of the main frame and the messages their windows send
// it. The subsystems that own the sheets (navigation, notes, search) build
// them through builders the program installs before the frame is created,
// since the frame cannot know their page classes.
#include "controls/core/frame_link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAllControlsSheet;
class Cvlm1App;
class CMainFrame;
class CProppnew;
class QDockWidget;
class QWidget;

struct FrameSheets {
    // The search's word data, opened at "Reading Dictionary" by the search's
    // own step (the frame does not know its type) and kept for the frame's life.
    std::shared_ptr<void> m_searchData;
    CAllControlsSheet* m_pBookSheet = nullptr;
    CProppnew* m_pListPage = nullptr;
    CProppnew* m_pBookTreePage = nullptr;
    QDockWidget* m_pBookDock = nullptr;
};

struct FrameSheetBuilders {
    // "initialize Book Sheet": false when the sheet or a page could not be made.
    std::function<bool(CMainFrame&)> buildBookSheet;
    // "Fill Book List & Tree".
    std::function<void(CMainFrame&)> fillBookSheet;
    // A book's identity (command 1018), asked for from a book window's contents pane.
    std::function<void(Cvlm1App&, int book, QWidget* parent)> showBookIdentity;
    // "Reading Dictionary": the word files of both collections opened for the
    // search; false makes the creation fail.
    std::function<bool(CMainFrame&)> readDictionary;
    // "Reading Archive": the search archive read, tidied and rewritten.
    std::function<void(CMainFrame&)> readArchive;
};
FrameSheetBuilders& frameSheetBuilders();

// The frame's end of the sheets' and pages' messages: handlers in the order
// added, the first that answers wins; unanswered messages answer 1.
class FrameMessageLink : public vlm::kit::FrameLink {
public:
    using Handler = std::function<std::optional<long long>(int message, std::uintptr_t wParam, long long lParam)>;
    void addHandler(Handler handler) { m_handlers.push_back(std::move(handler)); }
    std::function<void(int id)> onCommand;

    long long sendMessage(int message, std::uintptr_t wParam, long long lParam) override;
    void command(int id) override;

private:
    std::vector<Handler> m_handlers;
};
