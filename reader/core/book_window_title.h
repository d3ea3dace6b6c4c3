#pragma once
// The title of a book window and the bookkeeping of its Window-menu slot.
#include "app/core/book_table.h"
#include "app/core/command_numbers.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vlm::reader {

// " title - author " without a volume, " title - author - VOL volume " with
// one (volumeWord is UI string 410); program code. A volume of "0" is a
// book of one volume and shows none, as in the book's display title.
std::string bookWindowTitle(const BookTable& table, const std::string& volumeWord);

// The caption "« title »" of the same fields, converted by toUnicode. Each
// field is a bidi isolate, so an Arabic title beside a Latin author (or a
// volume number) keeps its place; the whole reads right to left unless the
// interface is left to right.
QString bookWindowCaption(const BookTable& table, const std::string& volumeWord,
                          const std::function<QString(const std::string&)>& toUnicode, bool rightToLeft);

inline constexpr int kWindowSlots = 32;
inline constexpr std::uint32_t kWindowMenuFirstItem = vlm::command::kFirstWindowSlot;

// Takes the lowest free slot and marks it used; -1 when every slot is taken.
int takeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used);
void freeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used, int slot);

}  // namespace vlm::reader
