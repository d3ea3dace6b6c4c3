// vlm2-word-search LIBRARY WORD [--diacritics 0|1] [--ben-ebn 0|1] [--out FILE]
//     --width W --bases B0,B1,... --blocks A0,A1,A2
//     [--personal-width W --personal-bases ... --personal-blocks ...]
// Searches one word (UTF-8, converted through the library's code table) in the
// library of LIBRARY/Velmora2.ini and prints the word-result records, one
// "first end" pair a line; --out keeps the word-result file there. The values
// of the dictionary headers and unit tables are given on the command line.
//
// vlm2-word-search LIBRARY --statements LIST [--range FILE | --intervals U[:FIRST-LAST],...]
//     [--diacritics 0|1] [--ben-ebn 0|1] [--ignore-digits 0|1] [--archive-mb N]
// Runs the statement list file LIST (statement-list layout, texts in the
// program's code) over the range of FILE (search-range file layout) or of the
// listed units and positions (every unit whole by default), and writes the
// library's statement list, result and hit-position files as a search run does.
#include "app/core/le_bytes.h"
#include "app/core/ccrc.h"
#include "search/core/library_search.h"
#include "search/core/main_frame_words.h"
#include "search/core/statement_list_file.h"

#include <QString>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using vlm::search::CollectionHeaderValues;

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s LIBRARY WORD [--diacritics 0|1] [--ben-ebn 0|1] [--out FILE]\n"
                 "          --width W --bases B0,B1,... --blocks A0,A1,A2\n"
                 "          [--personal-width W --personal-bases ... --personal-blocks ...]\n",
                 program);
    return 2;
}

// Appends comma-separated unsigned numbers; each item must be a number in full, so "10,20,30"
// gives three values while "10,x" or "10x" fails, and an empty list is refused.
bool parseList(const std::string& text, std::vector<std::uint64_t>& out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            out.push_back(std::stoull(item, &used));
            if (used != item.size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return !out.empty();
}

// The word in the program's code: each UTF-16 unit becomes the lowest code showing it.
bool toProgramCode(const std::string& codeTablePath, const std::string& utf8, std::string& out) {
    std::ifstream in(codeTablePath, std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The table holds 256 codes of two bytes each, so 512 bytes are the least it can be.
    if (table.size() < 512) return false;
    for (const QChar unit : QString::fromUtf8(utf8)) {
        int code = -1;
        // The reader is restarted for each unit so the scan begins at code 0; if codes 65 and 200
        // both show U+0041, "A" becomes code 65.
        vlm::LeReader units(table);
        for (int c = 0; c < 256 && code < 0; ++c)
            if (units.u16() == unit.unicode()) code = c;
        // One unit missing from the table fails the whole word.
        if (code < 0) return false;
        out.push_back(static_cast<char>(code));
    }
    return true;
}

std::string readBytes(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // ok tells only whether the file opened; an unopened file yields empty bytes.
    ok = static_cast<bool>(in);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int statementUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s LIBRARY --statements LIST [--range FILE | --intervals U[:FIRST-LAST],...]\n"
                 "          [--diacritics 0|1] [--ben-ebn 0|1] [--ignore-digits 0|1] [--archive-mb N]\n",
                 program);
    return 2;
}

// "U" is the whole unit U; "U:FIRST-LAST" positions of the combined space.
bool parseIntervals(const std::string& text, const vlm::search::LibrarySearch& library,
                    std::vector<vlm::search::tarray>& out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            const unsigned long long unit = std::stoull(item, &used);
            // Units count from 1 up to the number of unit ends; the UINT32_MAX test keeps the
            // narrowing cast below exact.
            if (unit == 0 || unit > library.setup.unitEnds.size() || unit > UINT32_MAX) return false;
            if (used == item.size()) {
                out.push_back(vlm::search::wholeUnit(static_cast<std::uint32_t>(unit), library.setup.unitEnds));
                continue;
            }
            if (item[used] != ':') return false;
            const std::string span = item.substr(used + 1);
            const std::size_t dash = span.find('-');
            if (dash == std::string::npos) return false;
            std::size_t a = 0, b = 0;
            const unsigned long long first = std::stoull(span.substr(0, dash), &a);
            const unsigned long long last = std::stoull(span.substr(dash + 1), &b);
            // Both numbers must fill their halves, so "3:100-250" gives unit 3, positions 100 to
            // 250, while "3:10x-20" is rejected.
            if (a != dash || b != span.size() - dash - 1) return false;
            out.push_back({static_cast<std::uint32_t>(unit), first, last});
        } catch (const std::exception&) {
            return false;
        }
    }
    return !out.empty();
}

int runStatements(int argc, char* argv[]) {
    const std::string folder = argv[1];
    std::string listPath, rangePath, intervals;
    vlm::search::LibrarySearchOptions options;
    // Options come in pairs from argv[2], which main has already seen to be "--statements", so
    // that pair sets listPath.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        // The three switches take only "0" or "1"; other options take any value.
        if (v != "0" && v != "1" && (a == "--diacritics" || a == "--ben-ebn" || a == "--ignore-digits"))
            return statementUsage(argv[0]);
        if (a == "--statements") listPath = v;
        else if (a == "--range") rangePath = v;
        else if (a == "--intervals") intervals = v;
        else if (a == "--diacritics") options.words.diacritics = v == "1";
        else if (a == "--ben-ebn") options.words.benEbn = v == "1";
        else if (a == "--ignore-digits") options.ignoreDigits = v == "1";
        else if (a == "--archive-mb") options.archiveLimitMB = std::strtoull(v.c_str(), nullptr, 10);
        else return statementUsage(argv[0]);
    }
    // An odd argc leaves a flag without its value; a range file and intervals exclude each other.
    if (argc % 2 != 0 || listPath.empty() || (!rangePath.empty() && !intervals.empty())) return statementUsage(argv[0]);

    bool ok = false;
    const std::string list = readBytes(listPath, ok);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], listPath.c_str());
        return 1;
    }
    // The list is parsed before the library opens, so a damaged list fails without touching the
    // library.
    const auto statements = vlm::search::parseStatementList(list);
    if (!statements) {
        std::fprintf(stderr, "%s: %s is not a statement list: a record reaches past its end\n", argv[0], listPath.c_str());
        return 1;
    }
    vlm::search::LibrarySearch library;
    std::string error;
    if (!library.Open(folder, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::vector<vlm::search::tarray> range;
    if (!rangePath.empty()) {
        const auto parsed = vlm::search::rangeOfSearchRangeFile(readBytes(rangePath, ok));
        if (!ok || !parsed) {
            std::fprintf(stderr, "%s: %s is not a search range file\n", argv[0], rangePath.c_str());
            return 1;
        }
        range = *parsed;
    } else if (!intervals.empty()) {
        if (!parseIntervals(intervals, library, range)) return statementUsage(argv[0]);
    } else {
        range = library.WholeLibrary();
    }
    library.Prepare(range, options);
    // Prepare can leave an empty range, e.g. when the given positions hold no text; nothing would
    // be searched.
    if (library.setup.range.empty()) {
        std::fprintf(stderr, "%s: the range holds no text of the library\n", argv[0]);
        return 1;
    }
    const auto files = library.files();
    {
        // The list goes to the statements path plus ".tmp"; the inner scope closes the stream
        // before Run.
        std::ofstream out(files.statements + ".tmp", std::ios::binary | std::ios::trunc);
        out.write(list.data(), static_cast<std::streamsize>(list.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s.tmp\n", argv[0], files.statements.c_str());
            return 1;
        }
    }
    const auto outcome = library.Run();
    using End = vlm::search::SearchRunOutcome::End;
    // Only these two ends leave no output; every other end still prints its counts below.
    if (outcome.end == End::NotStarted || outcome.end == End::DamagedStatements) {
        std::fprintf(stderr, "%s: the search did not start\n", argv[0]);
        return 1;
    }
    // The statement list as written back is read again for per-statement counts; if it cannot be
    // parsed those lines are skipped.
    const auto written = vlm::search::parseStatementList(readBytes(files.statements, ok));
    if (written)
        for (std::size_t i = 0; i < written->records.size(); ++i)
            std::printf("statement %zu: %u hits in %u books\n", i + 1, written->records[i].hits, written->records[i].books);
    std::printf("%u hits in %u books; %s, %s, %s written\n", outcome.header.hits, outcome.header.books,
                files.statements.c_str(), files.results.c_str(), files.positions.c_str());
    // Exit code 0 only for a completed run; a run that stops otherwise still prints its totals but
    // returns 1.
    return outcome.end == End::Completed ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The statement mode is chosen first, by argv[2], since its arguments would fail the word
    // mode's checks.
    if (argc >= 3 && std::string(argv[2]) == "--statements") return runStatements(argc, argv);
    if (argc < 3) return usage(argv[0]);
    const std::string folder = argv[1];
    const std::string word = argv[2];
    std::string out;
    vlm::search::SearchOptions options{false, false};
    CollectionHeaderValues library, personal;
    std::vector<std::uint64_t> blocks[2];
    bool hasPersonal = false;
    // After program, LIBRARY and WORD the options come in pairs; an unknown flag or a bad list
    // ends in usage.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        bool ok = true;
        if (a == "--diacritics") options.diacritics = v == "1";
        else if (a == "--ben-ebn") options.benEbn = v == "1";
        else if (a == "--out") out = v;
        else if (a == "--width") library.wordWidth = static_cast<std::uint16_t>(std::atoi(v.c_str()));
        else if (a == "--bases") ok = parseList(v, library.postingsBases);
        else if (a == "--blocks") ok = parseList(v, blocks[0]) && blocks[0].size() == 3;
        else if (a == "--personal-width") hasPersonal = true, personal.wordWidth = static_cast<std::uint16_t>(std::atoi(v.c_str()));
        else if (a == "--personal-bases") ok = parseList(v, personal.postingsBases);
        else if (a == "--personal-blocks") ok = parseList(v, blocks[1]) && blocks[1].size() == 3;
        else ok = false;
        if (!ok) return usage(argv[0]);
    }
    // With three fixed arguments a complete set of pairs gives an odd argc, so an even one means a
    // flag lacks its value; a width of 0 and blocks not of three are refused too.
    if (argc % 2 == 0 || library.wordWidth == 0 || blocks[0].size() != 3 ||
        (hasPersonal && (personal.postingsBases.empty() || blocks[1].size() != 3)))
        return usage(argv[0]);
    for (int k = 0; k < 3; ++k) library.blockEnds[k] = blocks[0][k];
    if (hasPersonal)
        for (int k = 0; k < 3; ++k) personal.blockEnds[k] = blocks[1][k];

    Ccrc tables;
    // The folder's Velmora2.ini names the library files; the added names are read as well before
    // any path is asked for.
    if (!tables.GetFilenames(folder + "/Velmora2.ini")) return 1;
    tables.GetAddedFilenames();
    std::string coded;
    if (!toProgramCode(tables.FilePath(78), word, coded)) {
        std::fprintf(stderr, "%s: the word has a character the code table does not show\n", argv[0]);
        return 1;
    }
    vlm::search::MainFrameWords words;
    if (!words.Open(vlm::search::wordSearchSetup(tables, library, hasPersonal ? &personal : nullptr))) return 1;
    words.m_nSearchState = vlm::search::kSearchRunning;
    // Without --out the result goes to the last-search folder as SRW-driver.ARS; the key is the
    // coded word followed by a blank.
    vlm::search::SearchRes result{out.empty() ? tables.m_folders.lastsrchw + "SRW-driver.ARS" : out, coded + " ", 0};
    if (!words.wordSearch().SearchWord(coded, options, result)) return 1;

    std::ifstream in(result.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each result record is two little-endian 64-bit numbers, 16 bytes; a shorter tail is ignored.
    for (vlm::LeReader records(bytes); records.remaining() >= 16;) {
        const std::uint64_t first = records.u64(), end = records.u64();
        std::printf("%llu %llu\n", static_cast<unsigned long long>(first), static_cast<unsigned long long>(end));
    }
    // Counts go to stderr, so stdout holds only the record pairs.
    std::fprintf(stderr, "%u hits, %u postings of the key\n", result.records, words.wordSearch().m_nWordHits);
    // The default result file is removed after printing; a file named by --out is kept.
    if (out.empty()) std::remove(result.path.c_str());
    return 0;
}
