#pragma once
// The nodes of the book tree, in pre-order: the root, one node per group of
// shown books, under it the books, and under the title of a multi-volume
// work its volumes (when volumes are grouped). Every node's key is the
// group number of its book ("0" for the root).
#include "app/core/book_table.h"
#include "app/core/tree_node.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::nav {

struct BookTreeNodes {
    std::vector<_Memhold> nodes;
    // The book of each node (1-based); 0 for the root, group and title nodes.
    // Kept beside the nodes so a title or group name that starts with digits
    // is never read as a book number.
    std::vector<int> books;
};

BookTreeNodes BuildBookTreeNodes(const std::vector<BookTable>& books, const std::vector<std::string>& groupNames,
                                 const std::vector<std::uint8_t>& bookGroups, int eachVolume, const std::string& rootText,
                                 const std::function<void(int index)>& progress = {});

}  // namespace vlm::nav
