/*
 * Builds a book window's plain title and its bidi-isolated caption from fields 1 to 3 of the book
 * table, and hands out Window-menu slots from an array of used flags.
 */
#include "reader/core/book_window_title.h"

namespace vlm::reader {

namespace {

bool hasVolume(const BookTable& table) { return !table[3].empty() && table[3] != "0"; }

constexpr char16_t kLeftToRightIsolate = 0x2066, kRightToLeftIsolate = 0x2067, kFirstStrongIsolate = 0x2068,
                   kPopIsolate = 0x2069;

QString isolated(const QString& text) { return QChar(kFirstStrongIsolate) + text + QChar(kPopIsolate); }

}  // namespace

std::string bookWindowTitle(const BookTable& table, const std::string& volumeWord) {
    if (!hasVolume(table)) return " " + table[1] + " - " + table[2] + " ";
    // For title "A", author "B", volume "2" and volumeWord "Vol" this gives " A - B - Vol 2 ".
    return " " + table[1] + " - " + table[2] + " - " + volumeWord + " " + table[3] + " ";
}

QString bookWindowCaption(const BookTable& table, const std::string& volumeWord,
                          const std::function<QString(const std::string&)>& toUnicode, bool rightToLeft) {
    QString body = isolated(toUnicode(table[1])) + QStringLiteral(" - ") + isolated(toUnicode(table[2]));
    // The volume word and number share one isolate, so they stay together as one run.
    if (hasVolume(table)) body += QStringLiteral(" - ") + isolated(toUnicode(volumeWord) + QLatin1Char(' ') + toUnicode(table[3]));
    return QChar(rightToLeft ? kRightToLeftIsolate : kLeftToRightIsolate) + QStringLiteral("«  ") + body +
           QStringLiteral("  »") + QChar(kPopIsolate);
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

// Out-of-range slots, including the -1 of a failed take, are ignored.
void freeWindowSlot(std::array<std::uint8_t, kWindowSlots>& used, int slot) {
    if (slot >= 0 && slot < kWindowSlots) used[static_cast<std::size_t>(slot)] = 0;
}

}  // namespace vlm::reader
