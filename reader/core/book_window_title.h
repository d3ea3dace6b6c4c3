#pragma once
// The title of a book window and the bookkeeping of its Window-menu slot.
#include "app/core/library_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace vlm {

// " title - author " without a volume, " title - author - VOL volume " with
// one (volumeWord is UI string 410); program code.
std::string bookWindowTitle(const BookTable& table, const std::string& volumeWord);

inline constexpr int kWindowSlots = 32;
inline constexpr std::uint32_t kWindowMenuFirstItem = 30000;

// Takes the lowest free slot and marks it used; -1 when every slot is taken.
int takeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used);
void freeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used, int slot);

}  // namespace vlm
