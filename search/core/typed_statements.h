#pragma once
// The statements of the last search as the user typed them. The statement
// list file keeps them as they were searched (signs set apart, folded,
// duplicates once, ignorable words dropped); while the file holds the list
// this run wrote, the search dialog and the results window show each
// statement as it was typed.
#include <string>
#include <vector>

namespace vlm::search {

class TypedStatements {
public:
    // written: the list as the file gets it; typed[i]: the statement written[i]
    // was made from. Each text ends with one blank, as in the file.
    void Remember(std::vector<std::string> written, std::vector<std::string> typed);
    // What was typed for each of a statement list file's texts when the file
    // holds the list last written; nullptr for any other list.
    const std::vector<std::string>* TypedFor(const std::vector<std::string>& fileTexts) const;

private:
    std::vector<std::string> m_written, m_typed;
};

}  // namespace vlm::search
