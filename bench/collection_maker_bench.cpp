// The collection maker (vlm2Shvn's work) over a wizard's prepared folder of
// generated books in the converter's tagged text, beside SQLite FTS5
// indexing the same texts (one row per page, in UTF-8): the rate is the
// tagged text's megabytes per second, of wall and of processor time. The two
// run in alternating turns (VLM_BENCH_TURNS, 5 when unset, after a warm-up
// turn each). The last made collection is kept in VLM_BENCH_MAKER_OUT when
// set, to compare two builds' files; VLM_BENCH_OURS_ONLY leaves FTS5 out.
//
// VLM_BENCH_BOOKS books (200 when unset) of about 150 KB each.
#include "platform/le_bytes.h"
#include "app/core/books_inf.h"
#include "bench/alternating_turns.h"
#include "bench/bench_library.h"
#include "tests/support/wizard_books_table.h"
#include "platform/bounded_read.h"
#include "tools/builder/book_source.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"
#include "tools/collection_maker/collection_maker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#if __has_include(<sqlite3.h>) && defined(VLM_HAVE_SQLITE)
#include <sqlite3.h>
#define VLM_BENCH_FTS5 1
#endif

namespace fs = std::filesystem;

namespace {

// Tag names in program code.
const std::string kPage = "\xD5\xDD\xCD\xC9";  // صفحة
const std::string kNote = "\xE5\xC7\xE3\xD4";  // هامش

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string descriptorBytes(const std::vector<std::string>& textPaths) {
    std::string b;
    for (int i = 0; i < 3; ++i) vlm::appendU16(b, static_cast<std::uint16_t>(i + 1));
    vlm::appendU32(b, 4);
    vlm::appendU16(b, 5);
    vlm::appendU16(b, 6);
    const auto text = [&](const std::string& t) {
        vlm::appendU32(b, static_cast<std::uint32_t>(t.size()));
        b += t;
    };
    for (const char* t : {"user", "organization", "2.0.0", "20120404", "20120404", "1", "in/", "attach/", "data/",
                          "coding/", "temp/", "table", "status"})
        text(t);
    vlm::appendU32(b, static_cast<std::uint32_t>(textPaths.size()));
    for (const std::string& p : textPaths) text(p);
    return b;
}

std::string booksTableBytes(std::size_t count) {
    std::vector<vlm::maker::WizardBookTexts> books(count);
    for (std::size_t i = 0; i < count; ++i) {
        books[i][0] = "1";
        books[i][1] = "@ book " + std::to_string(i + 1);
        books[i][5] = "5";
    }
    return vlm::test::wizardBooksTable(books);
}

// A generated book as the converter leaves it: page tags, CR LF lines, each
// page's footnote on a line of its own.
std::string taggedBook(const vlm::builder::CorpusBook& book) {
    const std::string& main = book.parts[vlm::builder::kMainText];
    const std::string& notes = book.parts[vlm::builder::kFootnotes];
    std::string out = "< \xC7\xE1\xDF\xCA\xC7\xC8 >\r\n";  // الكتاب
    for (std::size_t p = 0; p < book.pages.size(); ++p) {
        out += "< " + kPage + " > " + book.pages[p].label + " < / " + kPage + " >\r\n";
        const std::size_t end = p + 1 < book.pages.size() ? book.pages[p + 1].firstChar : main.size();
        for (std::size_t i = book.pages[p].firstChar; i < end; ++i) {
            if (main[i] == '\n') out += '\r';
            out += main[i];
        }
        if (p < book.footnotes.size()) {
            const std::size_t from = book.footnotes[p].firstChar;
            const std::size_t to = p + 1 < book.footnotes.size() ? book.footnotes[p + 1].firstChar : notes.size();
            std::string note = notes.substr(from, std::min<std::size_t>(to - from, 300));
            for (char& c : note)
                if (c == '\n') c = ' ';
            while (!note.empty() && note.back() == ' ') note.pop_back();
            out += "< " + kNote + " > " + note + " < / " + kNote + " >\r\n";
        }
    }
    return out + "< / \xC7\xE1\xDF\xCA\xC7\xC8 >\r\n";
}

struct Bench {
    std::string root = (fs::temp_directory_path() / "vlm-bench-collection-maker").string();
    std::string library = root + "/library";
    std::string coding = root + "/coding/";
    std::vector<std::string> texts;  // the tagged books
    std::uint64_t bytes = 0;

    Bench() {
        fs::remove_all(root);
        fs::create_directories(coding + "input");
        std::fprintf(stderr, "writing the sample library to %s\n", library.c_str());
        vlm::builder::buildLibrary(library, vlm::builder::BuildOptions{});
        const std::size_t count = std::getenv("VLM_BENCH_BOOKS") ? std::strtoul(std::getenv("VLM_BENCH_BOOKS"), nullptr, 10) : 200;
        const vlm::builder::SyntheticBooks books(count, 150000);
        for (std::size_t i = 0; i < count; ++i) {
            texts.push_back(taggedBook(books.book(i)));
            bytes += texts.back().size();
        }
    }
    ~Bench() { fs::remove_all(root); }

    // The wizard's prepared folder, as the maker finds it (it consumes its input).
    vlm::maker::LibraryFacts Prepare() {
        fs::remove_all(coding);
        fs::create_directories(coding + "data");
        fs::create_directories(coding + "input");
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            paths.push_back(coding + "input/" + std::to_string(i + 1) + ".txt");
            writeFile(paths.back(), texts[i]);
        }
        writeFile(coding + "shvnintr.fce", descriptorBytes(paths));
        writeFile(coding + "data/add_F1012", booksTableBytes(texts.size()));
        for (const char* g : {"add_F1024", "add_F1025", "add_F1026"}) writeFile(coding + "data/" + g, std::string(2, '\0'));
        vlm::maker::LibraryFacts facts;
        facts.codingFolder = coding;
        facts.substitutionsPath = library + "/data/F1037";
        facts.dictionaryHeaderPath = library + "/data/F1044";
        facts.today = "2026/12/15";
        return facts;
    }
};

#ifdef VLM_BENCH_FTS5
std::string toUtf8(const vlm::builder::CodeTableArray& table, const std::string& code) {
    std::string out;
    out.reserve(code.size() * 2);
    for (unsigned char c : code) {
        const std::uint16_t u = table[c];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | u >> 6);
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | u >> 12);
            out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}
#endif

// One turn of ours: the prepared folder made into a collection (the
// preparation is not timed).
vlm::bench::TurnTime makerTurn(Bench& bench) {
    const vlm::maker::LibraryFacts facts = bench.Prepare();
    vlm::maker::MakeResult made;
    const vlm::bench::TurnTime t = vlm::bench::timeTurn([&] { made = vlm::maker::MakeCollection(facts); });
    if (!made.ok) {
        std::fprintf(stderr, "the collection maker failed: %s\n", made.error.c_str());
        return {};
    }
    // The made collection, to compare two builds' files (the peer's turn prepares the folder again).
    if (const char* keep = std::getenv("VLM_BENCH_MAKER_OUT")) {
        fs::remove_all(keep);
        fs::copy(bench.coding + "data", keep, fs::copy_options::recursive);
    }
    return t;
}

#ifdef VLM_BENCH_FTS5
// One turn of the peer: the same tagged texts, one row per page, read from
// their files as the maker reads them.
vlm::bench::TurnTime fts5Turn(Bench& bench) {
    static const auto table = vlm::builder::codePage1256();
    const std::string path = bench.root + "/fts5.db";
    const vlm::maker::LibraryFacts facts = bench.Prepare();
    fs::remove(path);
    bool ok = false;
    const vlm::bench::TurnTime t = vlm::bench::timeTurn([&] {
        sqlite3* db = nullptr;
        ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
             sqlite3_exec(db,
                          "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                          "CREATE VIRTUAL TABLE units USING fts5(text, tokenize = 'unicode61 remove_diacritics 0');",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* insert = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT INTO units(text) VALUES(?)", -1, &insert, nullptr) == SQLITE_OK;
        const std::string pageTag = "< " + kPage + " >";
        for (std::size_t i = 0; ok && i < bench.texts.size(); ++i) {
            const std::string text =
                vlm::readWholeFile(facts.codingFolder + "input/" + std::to_string(i + 1) + ".txt").value_or(std::string());
            for (std::size_t at = 0; ok && at < text.size();) {
                std::size_t next = text.find(pageTag, at + 1);
                if (next == std::string::npos) next = text.size();
                const std::string utf8 = toUtf8(table, text.substr(at, next - at));
                sqlite3_bind_text(insert, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                ok = sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
                at = next;
            }
        }
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT; INSERT INTO units(units) VALUES('optimize');", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
    });
    if (!ok) {
        std::fprintf(stderr, "FTS5 indexing failed\n");
        return {};
    }
    return t;
}
#endif

std::string rateText(double megabytes, double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB/s", seconds > 0 ? megabytes / seconds : 0.0);
    return text;
}

}  // namespace

int main() {
    Bench bench;
    const double mb = static_cast<double>(bench.bytes) / 1e6;
    const int turns = std::getenv("VLM_BENCH_TURNS") ? std::max(1, std::atoi(std::getenv("VLM_BENCH_TURNS"))) : 5;
    std::printf("%zu books, %.1f MB of tagged text, %d turns of ours and FTS5 in alternation, one warm-up turn each\n",
                bench.texts.size(), mb, turns);
    std::vector<std::function<vlm::bench::TurnTime()>> sides = {[&] { return makerTurn(bench); }};
#ifdef VLM_BENCH_FTS5
    // VLM_BENCH_OURS_ONLY runs the maker alone, for profiling.
    if (!std::getenv("VLM_BENCH_OURS_ONLY")) sides.push_back([&] { return fts5Turn(bench); });
#endif
    const auto times = vlm::bench::alternateTurns(turns, sides, 1);
    if (times[0].failed) return 1;
    for (std::size_t i = 0; i < times[0].wall.size(); ++i) {
        std::printf("turn %zu: maker %s (CPU %s)", i + 1, rateText(mb, times[0].wall[i]).c_str(),
                    rateText(mb, times[0].cpu[i]).c_str());
        if (times.size() > 1 && i < times[1].wall.size())
            std::printf(", FTS5 %s (CPU %s), %.2f×", rateText(mb, times[1].wall[i]).c_str(),
                        rateText(mb, times[1].cpu[i]).c_str(), times[1].wall[i] / times[0].wall[i]);
        std::printf("\n");
    }
    std::printf("maker: %s\n", vlm::bench::turnSummary(times[0]).c_str());
    const bool havePeer = times.size() > 1 && !times[1].failed;
    if (havePeer) std::printf("FTS5:  %s\n", vlm::bench::turnSummary(times[1]).c_str());
    // The rate of a side: its median turn, its worst turn (the slowest).
    const auto side = [&](const vlm::bench::TurnTimes& t) {
        return rateText(mb, t.medianWall()) + " (CPU " + rateText(mb, t.medianCpu()) + "), worst " +
               rateText(mb, t.worstWall());
    };
    char workload[160], ratio[96];
    std::snprintf(workload, sizeof workload,
                  "Collection maker, %zu books of %.1f MB of tagged text (median of %d alternating turns)",
                  bench.texts.size(), mb, turns);
    if (!havePeer) {
        vlm::bench::tableRow(workload, side(times[0]), "-", "-", "≥ FTS5's rate", "-", times[0].load);
        return 0;
    }
    // Each turn's pair ran within the same minute: the worst pair is the run the goal must hold in too.
    const vlm::bench::TurnRatioRange pairs = vlm::bench::turnRatioRange(times[1].wall, times[0].wall);
    const double worstPair = pairs.low, bestPair = pairs.high;
    const double wallRatio = times[1].medianWall() / times[0].medianWall();
    const double cpuRatio = times[1].medianCpu() / times[0].medianCpu();
    std::snprintf(ratio, sizeof ratio, "%.2f× (CPU %.2f×), turns %.2f-%.2f×", wallRatio, cpuRatio, worstPair, bestPair);
    vlm::bench::tableRow(workload, side(times[0]), "FTS5 indexing the same texts " + side(times[1]), ratio,
                         "≥ FTS5's rate in every turn", worstPair >= 1 && cpuRatio >= 1 ? "yes" : "no",
                         times[0].load);
    return 0;
}
