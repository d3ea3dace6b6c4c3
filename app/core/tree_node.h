#pragma once
// One node of a tree kept in pre-order: a subject, a note card, a book group
// or a help topic.
#include <cstdint>
#include <string>

struct _Memhold {
    std::string key;      // at most the tree's key length; padded with zero bytes on disk
    std::int32_t level = 1;  // 1 for the root; a child has its parent's level + 1
    std::int32_t kind = 0;   // 0 leaf-type (a card), 1 folder-type (a subject)
    std::string text;     // program code
};
