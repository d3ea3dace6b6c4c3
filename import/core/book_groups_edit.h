#pragma once
// The groups dialog's working copy: the personal-collection groups as listed
// (names in three languages and numbers) and every book row's group number.
// Adds, renames and deletes change only the copy; Apply writes it back into
// the wizard state, the rows' group texts included.
#include <string>
#include <vector>

class CKarbarData;

namespace vlm::import {

struct GroupListItem {
    std::string english, farsi, arabic;
    int number = 0;
};

class BookGroupsEdit {
public:
    // libraryGroupCount: the library's groups, which are listed nowhere here
    // and never change.
    BookGroupsEdit(const CKarbarData& karbar, int libraryGroupCount);

    // The names clash with a library group's name in the same language, or
    // with a listed group other than editedItem (-1 for a new group).
    bool IsDuplicateName(const std::string& arabic, const std::string& farsi, const std::string& english,
                         int editedItem) const;
    // Appends a group; its number.
    int Add(const std::string& arabic, const std::string& farsi, const std::string& english);
    void Rename(int item, const std::string& arabic, const std::string& farsi, const std::string& english);
    bool GroupInUse(int number) const;
    // The names offered as targets for the books of a deleted group, in the
    // interface language: library groups, then the listed ones.
    std::vector<std::string> TargetChoice(int uiLanguage) const;
    // Deletes the item; the rows of its group move to target (a number as the
    // target dialog gives it: after the deletion), the higher numbers move
    // down by one.
    void Delete(int item, int target);
    // Writes names and row numbers back; every row's group text follows.
    void Apply(CKarbarData& karbar, int uiLanguage) const;

    const std::vector<GroupListItem>& Items() const { return m_items; }
    const std::vector<int>& RowGroups() const { return m_rowGroups; }
    int EditRowGroup() const { return m_nEditGroup; }
    int LibraryGroupCount() const { return m_nLibraryGroups; }

private:
    const CKarbarData& m_karbar;
    int m_nLibraryGroups;
    std::vector<GroupListItem> m_items;
    std::vector<int> m_rowGroups;
    // The group of the row in the editor, which follows the same renumbering
    // (0: none chosen).
    int m_nEditGroup = 0;
};

// The renumbering of the rows' group numbers when group g goes: every g
// becomes target, every number above g one less.
void RenumberAfterDelete(std::vector<int>& groups, int g, int target);

}  // namespace vlm::import
