/*
 * Runs the search from a command line in one of two modes: one word, whose result records are
 * printed as pairs of positions, or a statement list searched over a range of the library.
 * RunWordSearchCommand installs an asker that writes engine questions to err, then chooses the
 * mode by whether the second argument is --statements. Both modes read flag-value pairs, open the
 * library folder and report each failure in words. Usage errors and contradicted values return 2,
 * and failed steps return 1. The word mode checks any header values given on the command line
 * against the library's own, then maps the word into the one-byte program code through the code
 * table before it searches.
 */
#include "app/core/message_numbers.h"
#include "search/core/word_search_command.h"

#include "app/core/code_table_stand_in.h"
#include "platform/le_bytes.h"
#include "platform/bounded_read.h"
#include "app/core/data_file_entries.h"
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "platform/asker.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vlm::search {
namespace {

constexpr const char* kWordUsage =
    "usage: %s LIBRARY WORD [--diacritics 0|1] [--ben-ebn 0|1] [--out FILE]\n"
    "          [--width W --bases B0,B1,... --blocks A0,A1,A2]\n"
    "          [--personal-width W --personal-bases ... --personal-blocks ...]\n"
    "       (the word width, postings bases and block ends are read from the library;\n"
    "        given, they must agree with it)\n";
constexpr const char* kStatementUsage =
    "usage: %s LIBRARY --statements LIST [--range FILE | --intervals U[:FIRST-LAST],...]\n"
    "          [--diacritics 0|1] [--ben-ebn 0|1] [--ignore-digits 0|1] [--archive-mb N]\n";

// Fills the single %s of a usage text with the program name; snprintf cuts the result at 1023
// characters.
std::string formatted(const char* format, const std::string& program) {
    char text[1024];
    std::snprintf(text, sizeof text, format, program.c_str());
    return text;
}

// Questions of the engine (a damaged file, message 5) in words on the error stream.
class CommandAsker : public Asker {
public:
    explicit CommandAsker(std::ostream& err) : m_err(err) {}
    // Every question is answered with kCancel. The damaged-file message prints only the file named
    // in firstText, and any other message prints its number, body and text.
    int ask(const AskRequest& r) override {
        if (r.number == vlm::message::kLibraryFileDamaged)
            m_err << "a file of the library is damaged or unreadable: " << r.firstText << '\n';
        else m_err << "message " << r.number << ": " << r.body << ' ' << r.firstText << '\n';
        return kCancel;
    }

private:
    std::ostream& m_err;
};

// Appends each comma-separated decimal to out. An item with trailing characters, an empty item, a
// non-number or an out-of-range value fails, and so does a text that yields nothing. Values
// appended before a failure stay in out: "3,7" gives 3 and 7, while "3,x" fails after appending 3.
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

// ok tells whether the file could be read. An unreadable file gives an empty string, so callers
// must test ok rather than the text.
std::string readBytes(const std::string& path, bool& ok) {
    auto bytes = readWholeFile(path);
    ok = bytes.has_value();
    return std::move(bytes).value_or(std::string());
}

// The word in the program's code: each UTF-16 unit becomes the lowest code
// showing it, or showing the letter that stands in for it. Empty with the
// unit in missing when one has no code.
std::string toProgramCode(const std::string& table, const std::string& utf8, char16_t& missing) {
    // Scans the 256 little-endian 16-bit entries in order, so the lowest matching code wins, and
    // returns -1 when none matches. The table must hold at least 512 bytes, which runWord checks
    // before calling.
    const auto codeOf = [&](char16_t unit) {
        for (int c = 0; c < 256; ++c) {
            const unsigned v = LeReader(table, 2 * c).u16();
            if (v == unit) return c;
        }
        return -1;
    };
    std::string out;
    // QString iterates UTF-16 units, so a character outside the basic plane arrives as two
    // surrogate units, and each is looked up on its own.
    for (const QChar unit : QString::fromUtf8(utf8)) {
        int code = codeOf(unit.unicode());
        if (code < 0) code = codeOf(codeTableStandIn(unit.unicode()));
        if (code < 0) {
            missing = unit.unicode();
            // An empty string is the failure signal. An empty word also yields an empty string but
            // leaves missing unchanged, which runWord tells apart by checking the word.
            return {};
        }
        out.push_back(static_cast<char>(code));
    }
    return out;
}

// Opens the library of folder, saying in words why it cannot.
bool openLibrary(const std::string& folder, LibrarySearch& library, std::ostream& err) {
    // The ini file is checked first, so a wrong folder gets its own message before Open is tried.
    const std::string ini = folder + "/Velmora2.ini";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ini, ec)) {
        err << "no library in " << folder << ": its ini file " << ini << " was not found\n";
        return false;
    }
    std::string error;
    if (!library.Open(folder, error)) {
        err << error << '\n';
        return false;
    }
    return true;
}

// "U" is the whole unit U; "U:FIRST-LAST" positions of the combined space.
bool parseIntervals(const std::string& text, const LibrarySearch& library, std::vector<tarray>& out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            const unsigned long long unit = std::stoull(item, &used);
            // Units count from 1. Unit 0, a unit past the number of unit ends, or one above 32
            // bits fails. With 3 units, "2" adds all of unit 2, "2:10-40" adds positions 10 to 40
            // with unit 2, and "4" fails.
            if (unit == 0 || unit > library.setup.unitEnds.size() || unit > UINT32_MAX) return false;
            if (used == item.size()) {
                out.push_back(wholeUnit(static_cast<std::uint32_t>(unit), library.setup.unitEnds));
                continue;
            }
            if (item[used] != ':') return false;
            const std::string span = item.substr(used + 1);
            const std::size_t dash = span.find('-');
            if (dash == std::string::npos) return false;
            std::size_t a = 0, b = 0;
            const unsigned long long first = std::stoull(span.substr(0, dash), &a);
            const unsigned long long last = std::stoull(span.substr(dash + 1), &b);
            // Both bounds must be consumed entirely, so "2:10x-40" and "2:10-40y" fail.
            if (a != dash || b != span.size() - dash - 1) return false;
            out.push_back({static_cast<std::uint32_t>(unit), first, last});
        } catch (const std::exception&) {
            return false;
        }
    }
    return !out.empty();
}

// After Prepare, the statement list is copied to the statements file name with .tmp added, and Run
// is started. The statements file Run leaves is then read back for the per-statement counts.
int runStatements(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
    const auto usage = [&] {
        err << formatted(kStatementUsage, program);
        return 2;
    };
    const std::string folder = args[0];
    std::string listPath, rangePath, intervals;
    LibrarySearchOptions options;
    // The bound i + 1 < size skips a trailing flag that has no value; the parity check after the
    // loop rejects that case.
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string& a = args[i];
        const std::string& v = args[i + 1];
        // The three switches take only 0 or 1. --archive-mb goes through strtoull, so a non-number
        // becomes 0.
        if (v != "0" && v != "1" && (a == "--diacritics" || a == "--ben-ebn" || a == "--ignore-digits")) return usage();
        if (a == "--statements") listPath = v;
        else if (a == "--range") rangePath = v;
        else if (a == "--intervals") intervals = v;
        else if (a == "--diacritics") options.words.diacritics = v == "1";
        else if (a == "--ben-ebn") options.words.benEbn = v == "1";
        else if (a == "--ignore-digits") options.ignoreDigits = v == "1";
        else if (a == "--archive-mb") options.archiveLimitMB = std::strtoull(v.c_str(), nullptr, 10);
        else return usage();
    }
    // Folder plus whole pairs makes an odd count. --range and --intervals cannot both be given.
    if (args.size() % 2 != 1 || listPath.empty() || (!rangePath.empty() && !intervals.empty())) return usage();

    LibrarySearch library;
    if (!openLibrary(folder, library, err)) return 1;
    bool ok = false;
    const std::string list = readBytes(listPath, ok);
    if (!ok) {
        err << program << ": cannot read " << listPath << '\n';
        return 1;
    }
    const auto statements = parseStatementList(list);
    if (!statements) {
        err << program << ": " << listPath << " is not a statement list: a record reaches past its end\n";
        return 1;
    }
    std::vector<tarray> range;
    if (!rangePath.empty()) {
        // readBytes sets ok before the parse runs. A failed read and a failed parse give the same
        // message.
        const auto parsed = rangeOfSearchRangeFile(readBytes(rangePath, ok));
        if (!ok || !parsed) {
            err << program << ": " << rangePath << " is not a search range file\n";
            return 1;
        }
        range = *parsed;
    } else if (!intervals.empty()) {
        if (!parseIntervals(intervals, library, range)) return usage();
    } else {
        range = library.WholeLibrary();
    }
    library.Prepare(range, options);
    // An empty range after Prepare means there is nothing of the library to search.
    if (library.setup.range.empty()) {
        err << program << ": the range holds no text of the library\n";
        return 1;
    }
    const auto files = library.files();
    {
        // The inner scope closes the stream, so the .tmp file is complete on disk before Run
        // starts.
        std::ofstream list_out(files.statements + ".tmp", std::ios::binary | std::ios::trunc);
        list_out.write(list.data(), static_cast<std::streamsize>(list.size()));
        if (!list_out) {
            err << program << ": cannot write " << files.statements << ".tmp\n";
            return 1;
        }
    }
    const auto outcome = library.Run();
    using End = SearchRunOutcome::End;
    // Only these two ends mean nothing was searched. Any other end that is not Completed still
    // prints its counts and then returns 1.
    if (outcome.end == End::NotStarted || outcome.end == End::DamagedStatements) {
        err << program << ": the search did not start\n";
        return 1;
    }
    // An unreadable or malformed statements file just skips the per-statement lines.
    const auto written = parseStatementList(readBytes(files.statements, ok));
    if (written)
        for (std::size_t i = 0; i < written->records.size(); ++i)
            out << "statement " << i + 1 << ": " << written->records[i].hits << " hits in " << written->records[i].books
                << " books\n";
    out << outcome.header.hits << " hits in " << outcome.header.books << " books; " << files.statements << ", "
        << files.results << ", " << files.positions << " written\n";
    return outcome.end == End::Completed ? 0 : 1;
}

std::string listText(const std::vector<std::uint64_t>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}

// Values given on the command line that the library's own contradict.
struct GivenValues {
    std::optional<std::uint64_t> width;
    std::vector<std::uint64_t> bases, blocks;
};

// Checks only what was given: a missing width, bases or blocks is not compared. Every
// contradiction is printed before returning, not only the first. flag is the text after --, either
// "" or "personal-".
bool agrees(const char* flag, const GivenValues& given, const CollectionHeaderValues& own, std::ostream& err) {
    bool ok = true;
    if (given.width && *given.width != own.wordWidth) {
        err << "--" << flag << "width " << *given.width << " contradicts the library's word width " << own.wordWidth << '\n';
        ok = false;
    }
    if (!given.bases.empty() && given.bases != own.postingsBases) {
        err << "--" << flag << "bases " << listText(given.bases) << " contradict the library's postings bases "
            << listText(own.postingsBases) << '\n';
        ok = false;
    }
    // Copied into 64-bit values so the vector compares directly with the parsed list.
    const std::vector<std::uint64_t> blocks(own.blockEnds.begin(), own.blockEnds.end());
    if (!given.blocks.empty() && given.blocks != blocks) {
        err << "--" << flag << "blocks " << listText(given.blocks) << " contradict the library's block ends "
            << listText(blocks) << '\n';
        ok = false;
    }
    return ok;
}

// args[0] is the folder and args[1] the word. Flags follow in pairs from index 2, so a valid count
// is even.
int runWord(const std::string& program, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto usage = [&] {
        err << formatted(kWordUsage, program);
        return 2;
    };
    const std::string folder = args[0];
    const std::string word = args[1];
    std::string outPath;
    SearchOptions options{false, false};
    GivenValues given[2];
    bool personalGiven = false;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        const std::string& a = args[i];
        const std::string& v = args[i + 1];
        bool ok = true;
        std::uint64_t width = 0;
        // Accepts exactly one value, so "5,6" is refused.
        const auto number = [&](std::uint64_t& n) {
            std::vector<std::uint64_t> one;
            if (!parseList(v, one) || one.size() != 1) return false;
            n = one[0];
            return true;
        };
        if (a == "--diacritics" || a == "--ben-ebn") {
            if (v != "0" && v != "1") return usage();
            (a == "--diacritics" ? options.diacritics : options.benEbn) = v == "1";
        } else if (a == "--out") outPath = v;
        else {
            // A --personal- flag fills given[1] and any other flag fills given[0]; 11 is the
            // length of "--personal-". An unknown name such as --foo ends in the usage text.
            const bool personal = a.rfind("--personal-", 0) == 0;
            const std::string name = a.substr(personal ? 11 : 2);
            GivenValues& g = given[personal ? 1 : 0];
            personalGiven = personalGiven || personal;
            if (name == "width") {
                ok = number(width);
                g.width = width;
            } else if (name == "bases") {
                ok = parseList(v, g.bases);
            } else if (name == "blocks") {
                // Exactly three block ends, as A0,A1,A2 in the usage text.
                ok = parseList(v, g.blocks) && g.blocks.size() == 3;
            } else {
                ok = false;
            }
        }
        if (!ok) return usage();
    }
    if (args.size() % 2 != 0) return usage();

    LibrarySearch library;
    if (!openLibrary(folder, library, err)) return 1;
    if (personalGiven && !library.hasPersonal) {
        err << "--personal-* values given, but the library has no personal collection\n";
        return 2;
    }
    if (!agrees("", given[0], libraryHeaderValues(library.data), err) ||
        (personalGiven && !agrees("personal-", given[1], personalHeaderValues(library.data), err)))
        return 2;

    bool ok = false;
    const std::string table = readBytes(library.tables.FilePath(vlm::entry::kCodeTable), ok);
    // 256 two-byte entries need 512 bytes. A shorter table would make codeOf read past its end.
    if (!ok || table.size() < 512) {
        err << "cannot read the code table " << library.tables.FilePath(vlm::entry::kCodeTable) << '\n';
        return 1;
    }
    char16_t missing = 0;
    const std::string coded = toProgramCode(table, word, missing);
    if (coded.empty()) {
        char hex[16];
        // For example, unit 0x41 prints as U+0041.
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(missing));
        err << program << ": " << (word.empty() ? std::string("the word is empty")
                                                 : std::string("the word has a character the code table does not show: ") + hex)
            << '\n';
        return 1;
    }
    // The state is running only for the call, so running() holds during the search; it returns to
    // idle whatever the outcome.
    library.words.m_nSearchState = kSearchRunning;
    // Without --out, the result goes to the last-search folder and is deleted after printing. The
    // second field is the coded word with a space added.
    SearchRes result{outPath.empty() ? library.tables.m_folders.lastsrchw + "SRW-driver.ARS" : outPath, coded + " ", 0};
    const int searched = library.words.wordSearch().SearchWord(coded, options, result);
    library.words.m_nSearchState = kSearchIdle;
    if (!searched) {
        err << program << ": the search did not complete\n";
        return 1;
    }
    const std::string bytes = readBytes(result.path, ok);
    // Each 16-byte record holds two little-endian 64-bit values, a first position and an end. A
    // trailing partial record is ignored.
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        LeReader record(bytes, at);
        const std::uint64_t first = record.u64();
        const std::uint64_t end = record.u64();
        out << first << ' ' << end << '\n';
    }
    // The counts go to err, so out holds only position pairs.
    err << result.records << " hits, " << library.words.wordSearch().m_nWordHits << " postings of the key\n";
    if (outPath.empty()) std::remove(result.path.c_str());
    return 0;
}

}  // namespace

// The asker scope covers the whole run, so engine questions in either mode reach err. --statements
// is recognised only at args[1].
int RunWordSearchCommand(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    CommandAsker asker(err);
    ScopedAsker scope(asker);
    if (args.size() >= 2 && args[1] == "--statements") return runStatements(program, args, out, err);
    if (args.size() < 2) {
        err << formatted(kWordUsage, program);
        return 2;
    }
    return runWord(program, args, out, err);
}

}  // namespace vlm::search
