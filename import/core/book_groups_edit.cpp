/*
 * Keeps an editable copy of the personal-collection groups and of each book row's group number,
 * taken from the wizard state at construction. Library groups hold numbers 1 to the library count
 * and are only read. A listed item at index i has number library count plus i plus one. Add,
 * Rename and Delete change only the copy, and Delete renumbers items, rows and the editor row
 * together. Apply then writes names and numbers back into the wizard state.
 */
#include "import/core/book_groups_edit.h"

#include "import/core/karbar_data.h"

#include <algorithm>
#include <cstdlib>

namespace vlm::import {

namespace {

// Language 0 gives the Arabic name, 1 the Farsi one, and any other value the English one.
const std::string& NameOf(const GroupListItem& item, int language) {
    return language == 0 ? item.arabic : language == 1 ? item.farsi : item.english;
}

}  // namespace

BookGroupsEdit::BookGroupsEdit(const CKarbarData& karbar, int libraryGroupCount)
    : m_karbar(karbar), m_nLibraryGroups(std::max(0, libraryGroupCount)) {
    const auto& names = karbar.m_saGroupNames;
    // Only indexes present in all three language lists are taken, so one shorter list cuts the
    // copy short for every language.
    const std::size_t count = std::min({names[0].size(), names[1].size(), names[2].size()});
    for (std::size_t j = static_cast<std::size_t>(m_nLibraryGroups); j < count; ++j)
        m_items.push_back({names[2][j], names[1][j], names[0][j], static_cast<int>(j) + 1});
    // atoi turns an empty or non-numeric group number into 0, which later reads as no group.
    for (const BookTableKarbar& row : karbar.m_aRows) m_rowGroups.push_back(std::atoi(row[GroupNo].c_str()));
    m_nEditGroup = std::atoi(karbar.m_EditRow[GroupNo].c_str());
}

bool BookGroupsEdit::IsDuplicateName(const std::string& arabic, const std::string& farsi, const std::string& english,
                                     int editedItem) const {
    const std::string* typed[3] = {&arabic, &farsi, &english};
    for (int lang = 0; lang < 3; ++lang) {
        const auto& list = m_karbar.m_saGroupNames[static_cast<std::size_t>(lang)];
        // Only the first library-count names of each language are library groups; if a list is
        // shorter, it is searched to its end.
        const std::size_t library = std::min(list.size(), static_cast<std::size_t>(m_nLibraryGroups));
        if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(library), *typed[lang]) !=
            list.begin() + static_cast<std::ptrdiff_t>(library))
            return true;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Skipping editedItem lets a renamed group keep its own names without counting as a clash.
        if (static_cast<int>(i) == editedItem) continue;
        for (int lang = 0; lang < 3; ++lang)
            if (NameOf(m_items[i], lang) == *typed[lang]) return true;
    }
    return false;
}

int BookGroupsEdit::Add(const std::string& arabic, const std::string& farsi, const std::string& english) {
    // Numbers follow on from the last item: with 4 library groups and 2 items, the new group gets
    // 7.
    const int number = m_nLibraryGroups + static_cast<int>(m_items.size()) + 1;
    m_items.push_back({english, farsi, arabic, number});
    return number;
}

void BookGroupsEdit::Rename(int item, const std::string& arabic, const std::string& farsi, const std::string& english) {
    if (item < 0 || static_cast<std::size_t>(item) >= m_items.size()) return;
    GroupListItem& it = m_items[static_cast<std::size_t>(item)];
    it.arabic = arabic;
    it.farsi = farsi;
    it.english = english;
}

bool BookGroupsEdit::GroupInUse(int number) const {
    return std::find(m_rowGroups.begin(), m_rowGroups.end(), number) != m_rowGroups.end();
}

std::vector<std::string> BookGroupsEdit::TargetChoice(int uiLanguage) const {
    const int lang = std::clamp(uiLanguage, 0, 2);
    const auto& list = m_karbar.m_saGroupNames[static_cast<std::size_t>(lang)];
    std::vector<std::string> choice;
    for (int j = 0; j < m_nLibraryGroups; ++j)
        choice.push_back(static_cast<std::size_t>(j) < list.size() ? list[static_cast<std::size_t>(j)] : std::string());
    for (const GroupListItem& item : m_items) choice.push_back(NameOf(item, lang));
    return choice;
}

void BookGroupsEdit::Delete(int item, int target) {
    if (item < 0 || static_cast<std::size_t>(item) >= m_items.size()) return;
    const int g = m_items[static_cast<std::size_t>(item)].number;
    m_items.erase(m_items.begin() + item);
    // Items after the deleted one move down by one number, so item numbers stay consecutive after
    // the library ones.
    for (std::size_t i = static_cast<std::size_t>(item); i < m_items.size(); ++i) --m_items[i].number;
    RenumberAfterDelete(m_rowGroups, g, target);
    // The editor row goes through the same renumbering as the table rows, using a one-element
    // vector.
    std::vector<int> edited = {m_nEditGroup};
    RenumberAfterDelete(edited, g, target);
    m_nEditGroup = edited.front();
}

void BookGroupsEdit::Apply(CKarbarData& karbar, int uiLanguage) const {
    const std::size_t total = static_cast<std::size_t>(m_nLibraryGroups) + m_items.size();
    for (int lang = 0; lang < 3; ++lang) {
        auto& list = karbar.m_saGroupNames[static_cast<std::size_t>(lang)];
        // Library names stay as they are; the list is first padded to the library count so that
        // item names land at library count plus their index.
        list.resize(std::max(list.size(), static_cast<std::size_t>(m_nLibraryGroups)));
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const std::size_t e = static_cast<std::size_t>(m_nLibraryGroups) + i;
            if (e < list.size()) list[e] = NameOf(m_items[i], lang);
            else list.push_back(NameOf(m_items[i], lang));
        }
        // Truncating to the total drops the names of groups deleted in the copy.
        list.resize(total);
    }
    const auto& names = karbar.m_saGroupNames[static_cast<std::size_t>(std::clamp(uiLanguage, 0, 2))];
    for (std::size_t r = 0; r < karbar.m_aRows.size() && r < m_rowGroups.size(); ++r) {
        BookTableKarbar& row = karbar.m_aRows[r];
        const int g = m_rowGroups[r];
        // A row without a group keeps its empty number; the row check asks for one.
        if (row[GroupNo].empty() && g == 0) continue;
        row[GroupNo] = std::to_string(g);
        // The group text comes from the interface-language list; a number outside that list leaves
        // the row's old text.
        if (g >= 1 && static_cast<std::size_t>(g) <= names.size()) row[Group] = names[static_cast<std::size_t>(g - 1)];
    }
    BookTableKarbar& edited = karbar.m_EditRow;
    // An editor row with no group number stays empty; otherwise an unknown number clears both its
    // number and its text.
    if (!edited[GroupNo].empty()) {
        const bool known = m_nEditGroup >= 1 && static_cast<std::size_t>(m_nEditGroup) <= names.size();
        edited[GroupNo] = known ? std::to_string(m_nEditGroup) : std::string();
        edited[Group] = known ? names[static_cast<std::size_t>(m_nEditGroup - 1)] : std::string();
    }
}

void RenumberAfterDelete(std::vector<int>& groups, int g, int target) {
    for (int& n : groups) {
        // Example: g 3 and target 1 turn rows 1, 3, 5 into 1, 1, 4.
        if (n == g) n = target;
        else if (n > g) --n;
    }
}

}  // namespace vlm::import
