// vlm2-word-search LIBRARY WORD [--diacritics 0|1] [--ben-ebn 0|1] [--out FILE]
// Searches one word (UTF-8, converted through the library's code table) in the
// library of LIBRARY/Velmora2.ini and prints the word-result records, one
// "first end" pair a line; --out keeps the word-result file there. The word
// width, postings bases and block ends come from the library's dictionary
// headers and unit tables; --width, --bases, --blocks (and their --personal-
// forms) may still be given, and are refused when they contradict them.
//
// vlm2-word-search LIBRARY --statements LIST [--range FILE | --intervals U[:FIRST-LAST],...]
//     [--diacritics 0|1] [--ben-ebn 0|1] [--ignore-digits 0|1] [--archive-mb N]
// Runs the statement list file LIST (statement-list layout, texts in the
// program's code) over the range of FILE (search-range file layout) or of the
// listed units and positions (every unit whole by default), and writes the
// library's statement list, result and hit-position files as a search run
// does. Without --archive-mb the archive quota is the library's saved one.
#include "search/core/word_search_command.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vlm::search::RunWordSearchCommand(argv[0], args, std::cout, std::cerr);
}
