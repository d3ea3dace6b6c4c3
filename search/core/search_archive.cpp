/*
 * Keeps the search archive: an index file of records naming word-result files in one cache folder,
 * each with its word, two option values, a use count and a hit-record count. ReadArchive fills
 * m_aArchive from the index and keeps only records whose path resolves into the cache folder.
 * WriteArchive writes the records back under the optional write guard and then records the data
 * stamp. EnterWordResults and FindArchived change the records and rewrite the index, NewCachePath
 * names new result files from the code counter, and TidyArchive and RemoveOrphanResults bring
 * records and disk files into agreement. The methods that read, write or change the records take
 * the recursive mutex (sortByValue does not), so they may call one another while it is held.
 */
#include "search/core/search_archive.h"

#include "app/core/backup_index.h"
#include "app/core/filea.h"
#include "platform/le_bytes.h"
#include "app/core/safe_write.h"
#include "platform/bounded_read.h"
#include "search/core/word_list_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace vlm::search {
namespace {

// True only for a non-empty string made of digits and capital letters, the only counter text
// ReadArchive accepts from the index.
bool isCodeText(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// The eviction order key: use count times hit-record count, so 3 uses of a 1000-record result
// (3000) rank above 1 use of a 2000-record result (2000).
std::uint32_t valueKey(const SF6003& r) { return r.useCount * r.hitRecords; }  // wraps, as stored counts do

// Megabytes count as 1,000,000 bytes, so 50 gives 50,000,000; a limit that would overflow
// saturates at UINT64_MAX.
std::uint64_t quotaBytes(std::uint64_t limitMB) {
    return limitMB > UINT64_MAX / 1000000 ? UINT64_MAX : limitMB * 1000000;
}

// Errors are swallowed, so callers delete candidate files without checking each outcome.
void deleteQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);  // a file already gone is no error
}

}  // namespace

namespace {

// The folder's one spelling: absolute, without "." or "..", links resolved,
// ending in '/'. A relative and an absolute way to the same library agree.
std::string canonicalFolder(const std::string& folder) {
    // An empty folder stays empty, which the constructor and canonicalCachePath take as no library
    // or no cache folder.
    if (folder.empty()) return {};
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so a
    // folder not yet created still gets one spelling; on any error the lexically normalised input
    // is used instead.
    fs::path p = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    std::string s = (ec ? fs::path(folder).lexically_normal() : p).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    // Trailing slashes are stripped before exactly one is added, so "a/b//" and "a/b" both give
    // "a/b/".
    return s + '/';
}

}  // namespace

SearchArchive::SearchArchive(std::string indexPath, std::string cacheFolder, std::uint16_t wordWidth,
                             std::string libraryFolder)
    : m_indexPath(std::move(indexPath)), m_cacheFolder(canonicalFolder(cacheFolder)), m_wordWidth(wordWidth) {
    const std::string library = canonicalFolder(libraryFolder);
    // The trailing slash on the library spelling keeps "/lib2/" from matching "/lib/"; with
    // library "/lib/" and cache "/lib/user/wordcache/", m_cacheInLibrary becomes
    // "user/wordcache/".
    if (!library.empty() && !m_cacheFolder.empty() && m_cacheFolder.compare(0, library.size(), library) == 0) {
        m_cacheIsInLibrary = true;
        m_cacheInLibrary = m_cacheFolder.substr(library.size());
    }
}

std::string SearchArchive::relocatedCachePath(const std::string& path) const {
    // Relocation is tried only for a cache folder inside the library folder; a path ending in '/'
    // names a folder, not a result file.
    if (!m_cacheIsInLibrary || path.empty() || path.back() == '/') return {};
    const fs::path p = fs::path(path).lexically_normal();
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    // Stored "/old/lib/user/wordcache/SRW1.ARS" gives folder "/old/lib/user/wordcache/", which
    // ends in "/user/wordcache/", so the result is the current cache folder plus "SRW1.ARS".
    const std::string folder = p.parent_path().string() + '/';
    // Some folder, then the cache folder's way down from the library folder.
    const std::string tail = "/" + m_cacheInLibrary;
    // The leading slash of tail makes the match start at a whole folder name, so
    // "/x/myuser/wordcache/" does not match "user/wordcache/".
    if (folder.size() < tail.size() || folder.compare(folder.size() - tail.size(), tail.size(), tail) != 0) return {};
    return m_cacheFolder + name;
}

// Only the parent folder is canonicalised and compared with m_cacheFolder, so a relative and an
// absolute path to the same file give the same string.
std::string SearchArchive::canonicalCachePath(const std::string& path) const {
    if (m_cacheFolder.empty() || path.empty() || path.back() == '/') return {};
    const fs::path p(path);
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    // A bare file name has no parent and is taken as lying in the current folder.
    if (canonicalFolder(p.parent_path().empty() ? std::string(".") : p.parent_path().string()) != m_cacheFolder) return {};
    return m_cacheFolder + name;
}

bool SearchArchive::isCachePath(const std::string& path) const { return !canonicalCachePath(path).empty(); }

void SearchArchive::ReadArchive() {
    std::lock_guard lock(m_mutex);
    m_aArchive.clear();
    // Reset before any early return, so every failed read leaves an empty archive with counter
    // "0".
    m_strCounter.assign(1, '0');
    // An index of more records than a cache holds is no index of ours: an empty archive.
    std::string bytes;
    // Anything but a full read within the 64u << 20 byte bound leaves the archive empty.
    if (readFileBounded(m_indexPath, 64u << 20, bytes) != BoundedRead::Read) return;
    // An index shorter than one record is an empty archive, its counter included.
    if (bytes.size() < kHeaderSize + recordSize()) return;
    // The header opens with the u32 length of the counter text, which must fit in the header after
    // those 4 bytes.
    const std::uint32_t n = vlm::LeReader(bytes).u32();
    if (n > kHeaderSize - 4) return;
    const std::string counter = bytes.substr(4, n);
    if (!isCodeText(counter)) return;
    m_strCounter = counter;
    // A tail shorter than a record is ignored: with wordWidth 40 a record is 316 bytes (260 path,
    // 40 word, four u32), so an index of 1024 + 700 bytes holds 2 records.
    const std::size_t count = (bytes.size() - kHeaderSize) / recordSize();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = kHeaderSize + k * recordSize();
        SF6003 r;
        r.path = wordField(bytes.data() + at, kPathSize);
        r.word = wordField(bytes.data() + at + kPathSize, m_wordWidth);
        vlm::LeReader numbers(bytes, at + kPathSize + m_wordWidth);
        r.useCount = numbers.u32();
        r.hitRecords = numbers.u32();
        r.withDiacritics = numbers.u32();
        r.benEbn = numbers.u32();
        // The index is the user's to damage: never follow a path out of the cache folder.
        // Paths are kept in the folder's one spelling, whichever way the library was reached,
        // and a library moved or copied with its cache keeps its results.
        const std::string stored = r.path;
        r.path = canonicalCachePath(stored);
        if (r.path.empty()) r.path = relocatedCachePath(stored);
        // Records with an unresolvable path or an empty word are dropped, not kept in the archive.
        if (r.path.empty() || r.word.empty()) continue;
        m_aArchive.push_back(std::move(r));
    }
    // Runs after the records are built, so the files of foreign records can be deleted by their
    // canonical paths.
    dropForeignResults();
}

void SearchArchive::dropForeignResults() {
    // Without a stamp, a cache folder or any records nothing is checked, so an empty archive never
    // deletes files.
    if (m_dataStamp.empty() || m_cacheFolder.empty() || m_aArchive.empty()) return;
    std::string stored;
    // Only a stamp file read in full and equal to m_dataStamp keeps the records; a missing or
    // differing stamp drops every record and deletes its file if it lies in the cache folder.
    if (readFileBounded(stampPath(), 4096, stored) == BoundedRead::Read && stored == m_dataStamp) return;
    // Results of other data (another library's cache carried in with its
    // user folder, or an older version of this library's data): their hits
    // would land on the wrong units of this one.
    for (const SF6003& r : m_aArchive)
        if (isCachePath(r.path)) deleteQuietly(r.path);
    m_aArchive.clear();
}

void SearchArchive::recordStamp() {
    if (m_dataStamp.empty() || m_cacheFolder.empty()) return;
    std::string stored;
    // The stamp is rewritten only when the file does not already hold it, sparing a write on every
    // index write.
    if (readFileBounded(stampPath(), 4096, stored) == BoundedRead::Read && stored == m_dataStamp) return;
    vlm::writeFileWhole(stampPath(), m_dataStamp);
}

void SearchArchive::sortByValue() {
    // Highest value first; the stable sort keeps records of equal value in their current order.
    std::stable_sort(m_aArchive.begin(), m_aArchive.end(),
                     [](const SF6003& a, const SF6003& b) { return valueKey(a) > valueKey(b); });
}

bool SearchArchive::WriteArchive(bool sorted) {
    std::lock_guard lock(m_mutex);
    // A guard that refuses leaves both the index and the in-memory order untouched.
    if (m_writeGuard && !m_writeGuard(true)) return false;
    if (sorted) sortByValue();
    std::string bytes;
    // Header: u32 counter length, the counter text, then zeros up to kHeaderSize.
    vlm::appendU32(bytes, static_cast<std::uint32_t>(m_strCounter.size()));
    bytes += m_strCounter;
    bytes.resize(kHeaderSize, '\0');
    for (const SF6003& r : m_aArchive) {
        // The path is cut to 259 bytes so at least one NUL ends its 260-byte field; the word may
        // fill its field with no terminator.
        std::string path = r.path.substr(0, kPathSize - 1);
        path.resize(kPathSize, '\0');
        std::string word = r.word.substr(0, m_wordWidth);
        word.resize(m_wordWidth, '\0');
        bytes += path;
        bytes += word;
        vlm::appendU32(bytes, r.useCount);
        vlm::appendU32(bytes, r.hitRecords);
        vlm::appendU32(bytes, r.withDiacritics);
        vlm::appendU32(bytes, r.benEbn);
    }
    CFileA file;
    // False when the index could not be opened; the guard is still told the write is over and no
    // stamp is recorded.
    const bool made = file.Open(m_indexPath, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite);
    if (made) {
        vlm::rewriteStep("archive index truncated");
        file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // On the disk before its write-state byte is cleared.
        file.Flush();
        file.Close();
        vlm::rewriteStep("archive index written");
    }
    if (m_writeGuard) m_writeGuard(false);
    // Only once the index is whole on the disk and its write is over: a
    // write cut short restores the old index, which must not then pass
    // under the new stamp.
    if (made) recordStamp();
    return made;
}

void SearchArchive::TidyArchive() {
    std::lock_guard lock(m_mutex);
    ReadArchive();
    std::erase_if(m_aArchive, [](const SF6003& r) {
        std::error_code ec;
        // An error from exists counts as a missing file, so that record is dropped too.
        return !fs::exists(r.path, ec);
    });
    // The rewrite comes before the orphan sweep, so files of records just dropped are deleted as
    // orphans.
    WriteArchive(true);
    RemoveOrphanResults();
}

void SearchArchive::RemoveOrphanResults() {
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    if (m_cacheFolder.empty()) return;
    // The sweep stops at the first directory error, leaving later files in place.
    for (fs::directory_iterator it(m_cacheFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // At least 7 characters: "SRW", ".ARS" and one character between, as in "SRW1A.ARS".
        const bool resultName = name.size() >= 7 && name.compare(0, 3, "SRW") == 0 &&
                                name.compare(name.size() - 4, 4, ".ARS") == 0;
        std::error_code typeError;
        if (!resultName || it->is_directory(typeError)) continue;
        // Built from m_cacheFolder so it compares with the canonical record paths.
        const std::string path = m_cacheFolder + name;
        const bool listed = std::any_of(m_aArchive.begin(), m_aArchive.end(), [&](const SF6003& r) { return r.path == path; });
        if (!listed) deleteQuietly(path);
    }
}

std::string SearchArchive::NewCachePath() {
    std::lock_guard lock(m_mutex);
    for (;;) {
        // The counter advances before each try, so a name is never reused while a record or file
        // holds it; the new counter reaches the disk with the next WriteArchive.
        m_strCounter = IncrementCode(m_strCounter);
        const std::string path = m_cacheFolder + "SRW" + m_strCounter + ".ARS";
        const bool listed = std::any_of(m_aArchive.begin(), m_aArchive.end(),
                                        [&](const SF6003& r) { return r.path == path; });
        std::error_code ec;
        if (!listed && !fs::exists(path, ec)) return path;
    }
}

std::optional<SF6003> SearchArchive::FindArchived(const std::string& word, const SearchOptions& options) {
    std::lock_guard lock(m_mutex);
    for (std::size_t k = 0; k < m_aArchive.size(); ++k) {
        const SF6003& r = m_aArchive[k];
        // The word and both option values must match exactly.
        if (r.word != word || r.withDiacritics != static_cast<std::uint32_t>(options.diacritics) ||
            r.benEbn != static_cast<std::uint32_t>(options.benEbn))
            continue;
        std::error_code ec;
        if (fs::exists(r.path, ec)) return r;
        // The first matching record whose file is gone is removed and the index rewritten sorted;
        // later matching records are not looked at.
        m_aArchive.erase(m_aArchive.begin() + static_cast<std::ptrdiff_t>(k));
        WriteArchive(true);
        return std::nullopt;
    }
    return std::nullopt;
}

void SearchArchive::EnterWordResults(const std::vector<SearchRes>& results, std::size_t& resume,
                                     const SearchOptions& options, std::uint64_t limitMB,
                                     const SearchStateFlag* state) {
    std::lock_guard lock(m_mutex);
    const std::uint64_t quota = quotaBytes(limitMB);
    for (std::size_t j = resume; j < results.size(); ++j) {
        // The state is checked before each result, and resume is set to it so a later call
        // continues there.
        if (state && state->load() != kSearchRunning) {
            resume = j;
            return;
        }
        SearchRes res = results[j];
        // Canonical spelling makes the listed and cache-folder checks compare like with like; a
        // path outside the cache folder is kept as given and fails fits.
        if (const std::string canonical = canonicalCachePath(res.path); !canonical.empty()) res.path = canonical;
        // A result for a word and options already archived only raises that record's use count.
        auto same = std::find_if(m_aArchive.begin(), m_aArchive.end(), [&](const SF6003& r) {
            return r.word == res.word && r.withDiacritics == static_cast<std::uint32_t>(options.diacritics) &&
                   r.benEbn == static_cast<std::uint32_t>(options.benEbn);
        });
        if (same != m_aArchive.end()) {
            ++same->useCount;
            continue;
        }
        // The size if the result were added: header, existing records, and 16 bytes per hit
        // record; with 10 records of 316 bytes and 1000 hit records that is 1024 + 3160 + 16000 =
        // 20184 bytes.
        const std::uint64_t size = kHeaderSize + static_cast<std::uint64_t>(m_aArchive.size()) * recordSize() +
                                   16ull * res.records;
        // It must also fit the path and word fields and lie in the cache folder.
        const bool fits = size <= quota && res.path.size() < kPathSize && res.word.size() <= m_wordWidth &&
                          isCachePath(res.path);
        if (!fits) {
            // A result left out of the archive would never be deleted by anyone.
            const bool listed = std::any_of(m_aArchive.begin(), m_aArchive.end(),
                                            [&](const SF6003& r) { return r.path == res.path; });
            // Deleted only when no record names it and it lies in the cache folder.
            if (!listed && isCachePath(res.path)) deleteQuietly(res.path);
            continue;
        }
        // A new record starts with a use count of 1.
        m_aArchive.push_back({res.path, res.word, 1, res.records, static_cast<std::uint32_t>(options.diacritics),
                              static_cast<std::uint32_t>(options.benEbn)});
        // Written unsorted, then sorted in memory for the eviction walk.
        WriteArchive(false);
        sortByValue();

        // Adds each record's hit bytes in value order; the first record that takes the total over
        // quota, and every record after it, is evicted.
        std::uint64_t total = kHeaderSize + static_cast<std::uint64_t>(m_aArchive.size()) * recordSize();
        std::size_t firstEvicted = m_aArchive.size();
        for (std::size_t k = 0; k < m_aArchive.size(); ++k) {
            total += 16ull * m_aArchive[k].hitRecords;
            if (total > quota) {
                firstEvicted = k;
                break;
            }
        }
        if (firstEvicted < m_aArchive.size()) {
            while (m_aArchive.size() > firstEvicted) {
                // Files are deleted only inside the cache folder, from the lowest value up.
                if (isCachePath(m_aArchive.back().path)) deleteQuietly(m_aArchive.back().path);
                m_aArchive.pop_back();
            }
            WriteArchive(true);
        }
    }
    // Every result was entered, so a later call starts past the end.
    resume = results.size();
}

}  // namespace vlm::search
