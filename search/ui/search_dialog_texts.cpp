/*
 * Builds the search dialogs' interface texts: it picks the keyword column for the interface
 * language, takes the clause words from that column, puts numbers into UI strings and joins texts
 * to fit a pixel width.
 */
#include "search/ui/search_dialog_texts.h"

#include "app/core/message_numbers.h"
#include "app/core/ccrc.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"

#include <QFontMetrics>

namespace vlm::search {

std::size_t interfaceKeywordColumn() {
    // Any language other than Farsi and English uses column 0.
    switch (vlm::controls::uiLanguage()) {
    case kLangFarsi: return 1;
    case kLangEnglish: return 2;
    default: return 0;
    }
}

ClauseTexts interfaceClauseTexts(const ConditionKeywords& k) {
    ClauseTexts t;
    t.lead = vlm::controls::uiString(vlm::ui_string::kWhere);
    t.beforeDistance = vlm::controls::uiString(vlm::ui_string::kWithin);
    t.afterDistance = vlm::controls::uiString(vlm::ui_string::kCharacters);
    const std::size_t c = interfaceKeywordColumn();
    // The keyword tables are indexed [row][language column], so each row takes the interface
    // language's word.
    for (std::size_t r = 0; r < t.kinds.size(); ++r) t.kinds[r] = k.kinds[r][c];
    for (std::size_t r = 0; r < t.directions.size(); ++r) t.directions[r] = k.directions[r][c];
    return t;
}

std::string uiStringWithNumbers(int n, std::initializer_list<long long> numbers) {
    const std::string& text = vlm::controls::uiString(n);
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each "%d" takes the next number, so "%d of %d" with {3, 10} gives "3 of 10"; once the
        // numbers run out a "%d" is copied as it is, and extra numbers are ignored.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void showNumberedText(int n, std::initializer_list<long long> numbers) {
    vlm::controls::askMessage(vlm::message::kGivenText, uiStringWithNumbers(n, numbers));
}

std::string joinedToFit(const std::vector<std::string>& texts, const QFont& font, int room) {
    const std::string separator = std::string(" ") + '\xA1' + " ";
    const QFontMetrics metrics(font);
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string next = (i == 0 ? std::string() : text + separator) + texts[i];
        // The first text is kept even when it is wider than room; for a, b, c where "a, b" joined
        // overflows, the result is a, the separator and "...", and c is never measured.
        if (i > 0 && metrics.horizontalAdvance(vlm::controls::toWide(next)) > room) return text + separator + "...";
        text = next;
    }
    return text;
}

}  // namespace vlm::search
