/*
 * Orders rows by atoi of their ShomareKetab text, so empty or non-numeric numbers count as 0.
 */
#include "import/core/book_row.h"

#include <cstdlib>

int CompareBookRows(const BookTableKarbar& a, const BookTableKarbar& b) {
    const int x = std::atoi(a[vlm::import::ShomareKetab].c_str());
    const int y = std::atoi(b[vlm::import::ShomareKetab].c_str());
    return x < y ? -1 : x > y ? 1 : 0;
}
