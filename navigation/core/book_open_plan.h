#pragma once
// Opening the books chosen on the books list: which books each selected row
// stands for, and the loop that opens them one after another, asking for the
// volumes of a grouped work and stopping on Esc.
#include "app/core/book_table.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vlm::nav {

struct OpenStep {
    int book = 0;     // 1-based: the row's book (the first volume of a grouped work)
    int volumes = 0;  // 0: a single book; else the volumes of the work from book on
};

struct SelectedBookRow {
    std::string volume;  // column 9: the volume, or the number of grouped volumes
    std::string author, title;
    int book = 0;        // column 13
};

// Single book: no volume text, volumes not grouped, or a volume text of "1".
std::vector<OpenStep> PlanBookListOpen(const std::vector<SelectedBookRow>& rows, int eachVolume,
                                       const std::vector<BookTable>& books);

struct BookOpenHooks {
    std::function<bool()> escapePressed;  // a key press waiting since the last step was Esc
    std::function<void()> peek;           // keeps the windows alive between books
    // The volume dialog: the chosen rows (0-based, ascending), nothing on Cancel.
    std::function<std::optional<std::vector<int>>(int firstBook, int volumes)> chooseVolumes;
    std::function<void()> hidePage;       // once, before the first book opens
    std::function<void(int book)> open;   // the frame opens the book at its start
};

// Runs the steps in order; answers the number of books opened.
int RunBookListOpen(const std::vector<OpenStep>& steps, const BookOpenHooks& hooks);

}  // namespace vlm::nav
