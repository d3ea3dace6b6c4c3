/*
 * Keeps one pair of lists, written and typed, and hands the typed list back only for file texts
 * equal to the written list; a pair of unequal sizes clears both.
 */
#include "search/core/typed_statements.h"

namespace vlm::search {

void TypedStatements::Remember(std::vector<std::string> written, std::vector<std::string> typed) {
    if (typed.size() != written.size()) {
        m_written.clear();
        m_typed.clear();
        return;
    }
    for (std::string& text : typed)
        if (text.empty() || text.back() != ' ') text += ' ';
    m_written = std::move(written);
    m_typed = std::move(typed);
}

const std::vector<std::string>* TypedStatements::TypedFor(const std::vector<std::string>& fileTexts) const {
    return !m_written.empty() && fileTexts == m_written ? &m_typed : nullptr;
}

}  // namespace vlm::search
