#pragma once
// A word searched as the user does it: the Search command opens the dialog,
// the word becomes its only statement, and the dialog's Search runs it over
// the range the frame holds. The frame's result hook stands in for the
// posted result, so each test decides whether the window loads it.
#include "app/core/command_numbers.h"
#include "frame/ui/main_frame.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_session.h"
#include "tests/support/wait_for.h"

#include <QTimer>

#include <functional>
#include <string>

namespace vlm::test {

struct DialogSearch {
    bool posted = false;
    std::string rangeText;  // what the dialog said of its range
};

inline DialogSearch searchThroughTheDialog(CMainFrame& frame, const std::string& word,
                                           const std::function<bool(int rebuild)>& onPosted) {
    DialogSearch out;
    frame.m_onSearchResult = [&](int rebuild) {
        out.posted = true;
        return onPosted(rebuild);
    };
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame.search()->Dialog();
        out.rangeText = dialog->m_strRange;
        dialog->OnClearList();
        dialog->AddStatement(word, 1);
        dialog->OnSearch();
    });
    frame.OnCommand(vlm::command::kSearch);
    waitFor([&] { return out.posted; }, 60000);
    frame.m_onSearchResult = {};
    return out;
}

// The same, with the result loaded into the results window as after any search.
inline bool searchAndShow(CMainFrame& frame, const std::string& word) {
    return searchThroughTheDialog(frame, word, [&frame](int rebuild) { return frame.LoadSearchResult(rebuild); }).posted;
}

}  // namespace vlm::test
