#pragma once
// The search archive: word-result files kept across searches, listed in the
// archive index (entry 114) with their word, options, use count and size,
// and held within a disk quota by evicting the least used results.
#include "app/core/library_data_stamp.h"
#include "search/core/search_types.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vlm::search {

struct SF6003 {
    std::string path;
    std::string word;
    std::uint32_t useCount = 1;
    std::uint32_t hitRecords = 0;
    std::uint32_t withDiacritics = 0;
    std::uint32_t benEbn = 0;
    bool operator==(const SF6003&) const = default;
};

class SearchArchive {
public:
    static constexpr std::uint32_t kHeaderSize = 1024;
    static constexpr std::uint32_t kPathSize = 260;

    // cacheFolder: the only folder whose files the archive names, creates or
    // deletes; held in its canonical spelling, so the same library reached by
    // another path finds its results. libraryFolder (may be empty): the
    // library's own folder; a cache folder inside it keeps its results when
    // the library is moved or copied (see relocatedCachePath).
    SearchArchive(std::string indexPath, std::string cacheFolder, std::uint16_t wordWidth,
                  std::string libraryFolder = {});

    std::uint32_t recordSize() const { return 276u + m_wordWidth; }

    // The stamp of the word data the results are computed from (see
    // wordDataStamp). Once set, the archive keeps it beside its results in
    // the cache folder's kStampName: an index read under another stamp (or
    // none) loses its records, their files deleted, and the next write of the
    // index records this stamp. Without a stamp the side file is left alone.
    static constexpr const char* kStampName = vlm::kWordCacheStampName;
    void setDataStamp(std::string stamp) { m_dataStamp = std::move(stamp); }

    // A missing, short or damaged index is an empty archive with counter "0".
    // Records naming files outside the cache folder are dropped, and so are
    // all records, with their files, when the data stamp differs.
    void ReadArchive();
    // Writes the index (sorted: in value order first); false when it could not be created.
    bool WriteArchive(bool sorted);

    // The path of a new word-result file: the counter advanced, skipping names
    // in use on disk or in the archive.
    std::string NewCachePath();

    // Enters the statement's word results from resume on (the run's
    // statement step): use counts raised, new results added within the quota
    // (others deleted), then evicted in value order down to the quota. With a
    // state, stops when it leaves running and leaves resume at the next result.
    void EnterWordResults(const std::vector<SearchRes>& results, std::size_t& resume, const SearchOptions& options,
                          std::uint64_t limitMB, const SearchStateFlag* state = nullptr);

    // First record for (word, options) whose file exists; a record whose file
    // is gone is dropped (the index rewritten) and the search ends there.
    std::optional<SF6003> FindArchived(const std::string& word, const SearchOptions& options);

    bool isCachePath(const std::string& path) const;
    // path in the cache folder's one spelling, or empty when it lies elsewhere.
    std::string canonicalCachePath(const std::string& path) const;
    // A path stored before the library folder was moved or copied: when the
    // cache folder lies inside the library folder and path's folder ends with
    // the same way from the library folder down (old library folder + "user/
    // wordcache/" + name), the same name in the cache folder; else empty.
    std::string relocatedCachePath(const std::string& path) const;

    // The frame's step at creation: the index read, records whose file is
    // gone dropped, the index rewritten sorted, and every "SRW*.ARS" file of
    // the cache folder that no record names deleted.
    void TidyArchive();
    // Deletes the cache folder's "SRW*.ARS" files that no record names.
    void RemoveOrphanResults();
    void sortByValue();

    std::vector<SF6003> m_aArchive;
    std::string m_strCounter = "0";
    // Called with true before the index is rewritten and false after it
    // (backup copy and write-state byte of the safe-write protocol); false
    // from the first call (no whole backup) leaves the index as it is.
    std::function<bool(bool writing)> m_writeGuard;
    // The worker and the options page both use the archive.
    std::recursive_mutex m_mutex;

private:
    std::string m_indexPath;
    std::string m_cacheFolder;
    std::string m_cacheInLibrary;  // the cache folder's way from the library folder; empty when outside it
    bool m_cacheIsInLibrary = false;
    std::uint16_t m_wordWidth;
    std::string m_dataStamp;
    std::string stampPath() const { return m_cacheFolder + kStampName; }
    void dropForeignResults();
    void recordStamp();
};

}  // namespace vlm::search
