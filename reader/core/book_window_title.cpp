#include "reader/core/book_window_title.h"

namespace vlm {

std::string bookWindowTitle(const BookTable& table, const std::string& volumeWord) {
    if (table[3].empty()) return " " + table[1] + " - " + table[2] + " ";
    return " " + table[1] + " - " + table[2] + " - " + volumeWord + " " + table[3] + " ";
}

int takeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used) {
    for (int i = 0; i < kWindowSlots; ++i) {
        if (used[static_cast<std::size_t>(i)] == 0) {
            used[static_cast<std::size_t>(i)] = 1;
            return i;
        }
    }
    return -1;
}

void freeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used, int slot) {
    if (slot >= 0 && slot < kWindowSlots) used[static_cast<std::size_t>(slot)] = 0;
}

}  // namespace vlm
