/*
 * Remembers, for each paragraph's characters, its itemisation and its line breaks in one shared
 * entry, each filled on first request. Items drops every entry when the itemisation settings
 * differ from the last ones. Keep drops every entry once the characters kept would pass
 * kMaxCharacters, so pointers handed out earlier hold only until such a clear.
 */
#include "text/core/item_memo.h"

#include "platform/script/itemize.h"

#include <QStringView>

namespace vlm::text {

using namespace vlm;

ItemMemo::Analysis* ItemMemo::Find(std::u16string_view text) {
    const auto found = m_analyses.find(text);
    return found == m_analyses.end() ? nullptr : &found->second;
}

ItemMemo::Analysis& ItemMemo::Keep(std::u16string_view text, Analysis analysis) {
    // The count is of the characters kept since the last clear, including keys that are assigned
    // again.
    if (m_characters + text.size() > kMaxCharacters) {
        m_analyses.clear();
        m_characters = 0;
    }
    m_characters += text.size();
    return m_analyses.insert_or_assign(std::u16string(text), std::move(analysis)).first->second;
}

const std::vector<ScriptItem>* ItemMemo::Items(std::u16string_view text, const ScriptControl& control,
                                               const ScriptState& state) {
    if (!(control == m_control)) {
        m_analyses.clear();
        m_characters = 0;
        m_control = control;
    }
    Analysis* analysis = Find(text);
    // Stored items are reused only when they exist and were made in the same state.
    if (analysis && !analysis->items.empty() && analysis->itemsState == state) return &analysis->items;
    std::vector<ScriptItem> items;
    const int count = static_cast<int>(text.size());
    // Fewer than two items counts as a failure, like a failing call, and nothing is stored.
    if (ScriptItemize(QStringView(text.data(), count), count + 2, control, state, items) != ScriptStatus::Ok ||
        items.size() < 2)
        return nullptr;
    if (!analysis) analysis = &Keep(text, Analysis());
    analysis->items = std::move(items);
    analysis->itemsState = state;
    return &analysis->items;
}

const std::vector<LogicalAttributes>* ItemMemo::Breaks(std::u16string_view text) {
    if (text.empty()) return nullptr;
    Analysis* analysis = Find(text);
    // Breaks do not depend on the itemisation's settings; a text not itemised
    // here gets an entry of its own.
    if (!analysis) analysis = &Keep(text, Analysis());
    // Breaks are computed at most once per entry, and a failure is remembered as well.
    if (!analysis->breaksKnown) {
        analysis->breaksKnown = true;
        const int count = static_cast<int>(text.size());
        analysis->breaksOk =
            ScriptBreakLines(QStringView(text.data(), count), 0, count, analysis->breaks) == ScriptStatus::Ok;
    }
    return analysis->breaksOk ? &analysis->breaks : nullptr;
}

}  // namespace vlm::text
