#pragma once
// A small subject tree: the root, two subjects with cards and a sub-subject.
#include "app/core/tree_file.h"

#include <string>
#include <vector>

namespace vlm::test {

//  0 Root                 (level 1, folder)
//  1   Fiqh               (2, folder)
//  2     card a           (3, card, key b0000010000001...)
//  3     card b           (3, card)
//  4     Prayer           (3, folder)
//  5       card c         (4, card)
//  6   Aqaed              (2, folder)
//  7     card d           (3, card)
inline std::vector<_Memhold> sampleTreeNodes() {
    return {
        {"", 1, 1, "Root"},
        {"", 2, 1, "Fiqh"},
        {"b000001000000100000010000002", 3, 0, "card a"},
        {"b0000010000003000000100000044", 3, 0, "card b"},
        {"", 3, 1, "Prayer"},
        {"b0000020000005000000200000060", 4, 0, "card c"},
        {"", 2, 1, "Aqaed"},
        {"b0000030000007000000300000070", 3, 0, "card d"},
    };
}

}  // namespace vlm::test
