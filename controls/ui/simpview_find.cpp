// Finding in the formatted text control: the find commands, the wrap
// questions, the search over the parent's items and the two find-alls.
#include "app/core/ui_string_numbers.h"
#include "app/core/message_numbers.h"
#include "controls/ui/simpview.h"

#include "controls/core/control_services.h"
#include "controls/core/find_options.h"
#include "controls/core/list_search.h"
#include "controls/core/text_find.h"
#include "controls/ui/list_owner.h"
#include "platform/asker.h"

using namespace vlm::controls;

namespace {


// Restores the find command (and its prepared phrase) when a find-all ends.
class CommandKept {
public:
    // PrepareFindText runs only when the command actually changes, both here and in the
    // destructor.
    explicit CommandKept(int command) : saved_(findOptions().command) {
        FindOptions& o = findOptions();
        if (o.command != command) {
            o.command = command;
            PrepareFindText(o);
        }
    }
    ~CommandKept() {
        FindOptions& o = findOptions();
        if (o.command != saved_) {
            o.command = saved_;
            PrepareFindText(o);
        }
    }
    // Copying is deleted so that only one object restores the saved command.
    CommandKept(const CommandKept&) = delete;
    CommandKept& operator=(const CommandKept&) = delete;

private:
    int saved_;
};

}  // namespace

void CSimpview::OnFind() {
    listDialogs().RunFind(this);
    update();
}

bool CSimpview::SearchesOtherItems() const { return m_bParentItems && findOptions().include == 0; }

void CSimpview::prepareCommand(int command) {
    FindOptions& options = findOptions();
    if (options.command != command) {
        options.command = command;
        PrepareFindText(options);
    }
}

bool CSimpview::search(int from, bool forward, bool showStatus) {
    FindOptions& options = findOptions();
    // An empty prepared phrase finds nothing and shows no message.
    if (options.preparedWide.isEmpty()) return false;
    // During a find-all or the topic search, no match is selected and no question is asked.
    const bool quiet = m_bFindAllRunning || m_bSilentSearch;
    // The stop flag is cleared once before the loop, so a stop requested during the search ends it
    // on the next round.
    vlm::controls::stopFlag() = 0;
    for (;;) {
        if (showStatus) setStatusPane1(vlm::controls::uiString(vlm::ui_string::kSearching));
        if (vlm::controls::stopRequested()) break;
        const QString text = Text();
        const int last = m_nTextLength - 1;
        if (!forward && from > last) from = last;
        // An empty range (nothing after the caret, or before it) finds nothing.
        const bool inRange = forward ? from >= 0 && from < m_nTextLength : from >= 0;
        const bool fromEdge = forward ? from <= 0 : from >= last;
        const TextMatch m = inRange ? FindInText(text, options, from, forward ? m_nTextLength : 0) : TextMatch{};
        if (m.start >= 0) {
            if (showStatus) setStatusPane1({});
            m_nMatchEnd = m.end;
            // A forward search resumes at the match end; a backward one resumes one character
            // before the match start. A match at 10..14 gives m_nFindPos 14 forward or 9 backward.
            m_nFindPos = forward ? m.end : m.start - 1;
            if (!quiet) SelectFound(m.start, m.end);
            return true;
        }
        if (!SearchesOtherItems()) {
            if (quiet) break;
            // Starting from the edge means the whole text was searched, so the phrase is reported
            // missing. Starting from inside, the user is asked whether to wrap to the other end.
            if (fromEdge) {
                askMessage(vlm::message::kPhraseNotFoundInTree, options.phrase);
                break;
            }
            if (askMessage(forward ? vlm::message::kListEndReached : vlm::message::kListStartReached) != vlm::kYes) break;
            from = forward ? 0 : last;
            continue;
        }
        // m_nFindAllCount counts the items stepped over. Once it reaches m_nFindAllLimit, every
        // item has been visited and the phrase is reported not found.
        if (m_nFindAllCount >= m_nFindAllLimit) {
            if (!quiet) askMessage(vlm::message::kPhraseNotFoundInTree, options.phrase);
            break;
        }
        ++m_nFindAllCount;
        // The parent shows its next (previous) item in this control.
        emit commandToParent(forward ? kFindNext : kFindPrevious);
        // After the parent shows its next item, the search restarts at that item's start, or at
        // its end when searching backward.
        from = forward ? 0 : m_nTextLength - 1;
    }
    if (showStatus) setStatusPane1({});
    return false;
}

bool CSimpview::FindNext(bool showStatus) {
    prepareCommand(findOptions().command == kFindFirst ? kFindFirst : kFindNext);
    const bool hasSelection = m_nSelStart != m_nSelEnd;
    // Continues from the last match if there is one, otherwise from the far end of the selection
    // or from the caret.
    const int from = m_nFindPos >= 0 ? m_nFindPos : hasSelection ? qMax(m_nSelStart, m_nSelEnd) : m_nCaretPos;
    return search(from, true, showStatus);
}

bool CSimpview::FindPrev(bool showStatus) {
    prepareCommand(findOptions().command == kFindLast ? kFindLast : kFindPrevious);
    const bool hasSelection = m_nSelStart != m_nSelEnd;
    // Searching backward starts one character before the near end of the selection, or one before
    // the caret.
    const int from = m_nFindPos >= 0 ? m_nFindPos : (hasSelection ? qMin(m_nSelStart, m_nSelEnd) : m_nCaretPos) - 1;
    return search(from, false, showStatus);
}

bool CSimpview::OnFindCommand(int command) {
    prepareCommand(command);
    m_nFindAllCount = 0;
    // Typing or a click since the last match moves where the next one starts.
    m_nFindPos = -1;
    switch (command) {
    case kFindFirst:
        // With parent items, the parent first shows its first or last item, so the search starts
        // at the edge of that item.
        if (SearchesOtherItems()) emit commandToParent(kFindFirst);
        return search(0, true, true);
    case kFindLast:
        if (SearchesOtherItems()) emit commandToParent(kFindLast);
        return search(m_nTextLength - 1, false, true);
    case kFindNext: return FindNext();
    case kFindPrevious: return FindPrev();
    default: return false;
    }
}

std::vector<std::string> CSimpview::FindAllMatches() const {
    std::vector<std::string> out;
    const QString text = Text();
    for (const TextMatch& m : FindAllInText(text, findOptions()))
        out.push_back(vlm::controls::toCode(text.mid(m.start, m.end - m.start)));
    return out;
}

bool CSimpview::OnFindAll() {
    FindOptions& options = findOptions();
    if (options.outputPath.empty()) return false;
    // The kept command is set before the prepared phrase is checked, because PrepareFindText
    // rebuilds that phrase for kFindFirst.
    const CommandKept kept(kFindFirst);
    if (options.preparedWide.isEmpty()) return false;
    std::vector<std::string> matched;
    m_bFindAllRunning = 1;
    m_nFindAllCount = 0;
    const bool items = SearchesOtherItems();
    if (items) emit commandToParent(kFindFirst);
    // Each visit checks one item. With parent items there are m_nFindAllLimit visits, and always
    // at least one.
    const int visits = items ? qMax(1, m_nFindAllLimit) : 1;
    for (int visit = 0; visit < visits; ++visit) {
        if (visit > 0) {
            // The stop flag is not cleared for the visits: one still set ends them too.
            if (vlm::controls::stopRequested()) break;
            ++m_nFindAllCount;
            emit commandToParent(kFindNext);
        }
        const QString text = Text();
        // Only whether an item matches matters; the whole text of each matching item is collected.
        if (m_nTextLength > 0 && FindInText(text, options, 0, m_nTextLength).start >= 0) {
            std::string item;
            GetText(item);
            matched.push_back(std::move(item));
        }
    }
    m_bFindAllRunning = 0;
    if (matched.empty()) return false;
    const std::string& path = options.outputPath;
    // The file is written as HTML or text according to exportHtml(), with m_strExportSeparator
    // before each item.
    if (!plainWrite(path, FindAllFile(matched, m_strExportSeparator, exportHtml()))) return false;
    listDialogs().ShowExportedFile(path);
    return true;
}

void CSimpview::OnFindTopics() {
    if (!m_pFoundTopics) return;
    const CommandKept kept(kFindNext);
    m_pFoundTopics->ClearFoundTopics();
    m_bSilentSearch = true;
    // The help window's text holds every topic: no other items to step to.
    const bool parentItems = m_bParentItems;
    m_bParentItems = false;
    m_nFindPos = 0;
    // Each match end becomes the next start, so matches never overlap. The loop ends at the end of
    // the text or at the first failed search.
    while (m_nFindPos < m_nTextLength && search(m_nFindPos, true, false)) {
        m_nFindPos = m_nMatchEnd;
        m_pFoundTopics->AddFoundTopicAt(m_nMatchEnd);
    }
    m_bSilentSearch = false;
    m_bParentItems = parentItems;
    m_pFoundTopics->FillFoundList();
}
