#pragma once
// The itemisation and the line breaks of each paragraph laid out before,
// keyed by its characters: a new layout of the same text (a resize, a scroll
// back) takes them from here instead of analysing the text again. An edited
// paragraph is another key, so nothing goes stale.
#include "platform/script/analysis.h"
#include "platform/script/break.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vlm::text {

class ItemMemo {
public:
    // Characters kept before the memo starts afresh.
    static constexpr std::size_t kMaxCharacters = std::size_t{4} << 20;

    // The items of text (as ScriptItemize gives them, with the end item);
    // null when itemising failed. A text keeps the items of the state it was
    // last itemised in: paragraphs of both directions share the memo.
    const std::vector<vlm::ScriptItem>* Items(std::u16string_view text, const vlm::ScriptControl& control,
                                              const vlm::ScriptState& state);
    // Where lines may break in text and which characters are blanks
    // (ScriptBreakLines over all of it); null when that failed.
    const std::vector<vlm::LogicalAttributes>* Breaks(std::u16string_view text);

private:
    struct Analysis {
        std::vector<vlm::ScriptItem> items;
        vlm::ScriptState itemsState;
        bool breaksKnown = false;
        bool breaksOk = false;
        std::vector<vlm::LogicalAttributes> breaks;
    };
    Analysis* Find(std::u16string_view text);
    Analysis& Keep(std::u16string_view text, Analysis analysis);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
    };
    vlm::ScriptControl m_control;
    std::size_t m_characters = 0;
    std::unordered_map<std::u16string, Analysis, Hash, Equal> m_analyses;
};

}  // namespace vlm::text
