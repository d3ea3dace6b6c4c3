/*
 * Keeps the collection page's choices and feeds them into the shared CKarbarData state. Reset
 * clears the choices and cuts the state's group lists and rows back. Choose checks one key file,
 * then appends that collection's rows and book records behind the earlier ones, merges its groups
 * and points its rows at their restored copies. Jobs and ChosenBooksSize then walk the collections
 * in the same order, pairing each row from m_nFirstChosenRow on with the book record at the same
 * offset, so rows and records must stay aligned.
 */
#include "import/core/collection_choice.h"

#include "app/core/collection_install.h"
#include "import/core/karbar_data.h"
#include "import/core/kept_books.h"
#include "platform/bounded_read.h"

#include <algorithm>
#include <filesystem>

namespace vlm::import {

void CollectionChoice::Reset(std::size_t installedGroups) {
    m_nCurrent = -1;
    m_nBooks = 0;
    m_bSameDataVersion = true;
    m_saKeyFiles.clear();
    m_collections.clear();
    m_nInstalledGroups = installedGroups;
    m_nSizedCollections = 0;
    for (auto& list : m_state.m_saGroupNames)
        if (list.size() > installedGroups) list.resize(installedGroups);
    // Rows before m_nFirstChosenRow are kept and every chosen row behind them is dropped; a
    // negative start counts as 0.
    m_state.m_aRows.resize(static_cast<std::size_t>(std::max(0, m_state.m_nFirstChosenRow)));
    m_state.m_aBooksInf.clear();
    m_state.m_nInfCount = 0;
}

std::optional<CollectionRefusal> CollectionChoice::Choose(
    const std::string& keyFile, const ChoiceSettings& settings,
    const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    if (keyFile.empty()) return CollectionRefusal{0, {}, "no key file"};
    // By identity: a link or another spelling of a path names the same key file.
    const auto same = [&keyFile](const std::string& other) { return other == keyFile || vlm::SameFile(other, keyFile); };
    // The installed key file is compared only when one is set, so an empty setting never matches.
    if ((!settings.installedKeyFile.empty() && same(settings.installedKeyFile)) ||
        std::any_of(m_saKeyFiles.begin(), m_saKeyFiles.end(), same))
        return CollectionRefusal{103, keyFile, "already chosen"};

    CollectionRefusal refusal;
    auto collection = ReadCollectionHead(keyFile, &settings.codingVersion, refusal);
    if (!collection) return refusal;
    // An unreadable key file reads as empty text, which yields no records and so the refusal
    // below.
    const std::string keyBytes = readWholeFile(keyFile).value_or(std::string());
    const std::vector<Add_CRCStruct> records = ParseKeyFile(keyBytes);
    if (records.empty()) return CollectionRefusal{89, keyFile, "the key file holds no record"};
    if (const auto failed = CheckKeyFile(collection->folder, records, progress))
        return CollectionRefusal{89, *failed, "its signature differs"};

    // Its books follow the rows of the collections chosen before; the
    // book records are kept in the same order.
    const std::size_t firstRow = static_cast<std::size_t>(std::max(0, m_state.m_nFirstChosenRow));
    // The rows are cut to the accepted books before the read. The code after the read takes the
    // rows past them, and all of m_aBooksInf, as this collection's alone, which is why the earlier
    // records are copied here.
    m_state.m_aRows.resize(firstRow + static_cast<std::size_t>(m_nBooks));
    std::vector<_BooksInf> earlier = m_state.m_aBooksInf;
    earlier.resize(static_cast<std::size_t>(m_nBooks));
    // Set to this collection's book count for the read, and back to the running total afterwards.
    m_state.m_nInfCount = static_cast<int>(collection->books);
    if (!m_state.ReadBooksFile(CollectionFile(collection->folder, 1012))) {
        // On failure the rows, records and count go back to the accepted books alone, so a refused
        // collection leaves nothing behind.
        m_state.m_aRows.resize(firstRow + static_cast<std::size_t>(m_nBooks));
        m_state.m_aBooksInf = earlier;
        m_state.m_nInfCount = m_nBooks;
        return CollectionRefusal{87, CollectionFile(collection->folder, 1012), "the books table does not fit"};
    }
    // Earlier records come first, then this collection's, matching the order of the rows.
    earlier.insert(earlier.end(), m_state.m_aBooksInf.begin(), m_state.m_aBooksInf.end());
    m_state.m_aBooksInf = std::move(earlier);

    // Its groups follow the installed groups and those of earlier choices;
    // a name must differ from every personal group listed before it, the
    // installed collection's own ones included.
    const int groupsBefore = static_cast<int>(m_state.m_saGroupNames[0].size());
    MergeGroupNames(m_state.m_saGroupNames, ReadCollectionGroupNames(collection->folder),
                    static_cast<std::size_t>(std::max(0, settings.libraryGroups)));
    const std::string& restore = m_state.m_strRestoreFolder;
    // The rebuild names the files on disk after the table's names (in the program's code).
    const FileNameCode names = m_state.FileNames();
    for (std::size_t r = firstRow + static_cast<std::size_t>(m_nBooks); r < m_state.m_aRows.size(); ++r) {
        BookTableKarbar& row = m_state.m_aRows[r];
        row[GroupNo] = std::to_string(ShiftedGroupNumber(std::atoi(row[GroupNo].c_str()), settings.libraryGroups, groupsBefore));
        // The rebuild names a book's archive after its text file, whatever
        // name (or none) the table gives it: that archive goes on.
        const std::size_t inf = r - firstRow;
        std::optional<std::string> archive;
        if (inf < m_state.m_aBooksInf.size() && m_state.m_aBooksInf[inf].hasAttachments)
            archive = std::filesystem::path(row[Molaf]).stem().string() + ".zip";
        PointRowAtRestoredCopy(row, restore, names, archive);
    }

    // The counters and lists move only here, after every check has passed; m_nCurrent points at
    // the new collection.
    m_nBooks += static_cast<int>(collection->books);
    m_state.m_nInfCount = m_nBooks;
    m_nCurrent = static_cast<int>(m_collections.size());
    // A single collection with another data stamp blocks Finish for the whole set until Reset.
    if (collection->DataStamp() != StampOf(settings.dataVersion)) m_bSameDataVersion = false;
    m_saKeyFiles.push_back(keyFile);
    m_collections.push_back(std::move(*collection));
    return std::nullopt;
}

std::vector<std::vector<RebuildBookJob>> CollectionChoice::Jobs(bool firstOnly) const {
    std::vector<std::vector<RebuildBookJob>> jobs;
    // Rows start at m_nFirstChosenRow while records start at 0, so record i belongs to row
    // m_nFirstChosenRow + i.
    std::size_t row = static_cast<std::size_t>(std::max(0, m_state.m_nFirstChosenRow)), inf = 0;
    for (const ChosenCollection& c : m_collections) {
        std::vector<RebuildBookJob>& books = jobs.emplace_back();
        // The bounds stop the walk early when either the rows or the records are fewer than the
        // books counted.
        for (std::uint32_t b = 0; b < c.books && row < m_state.m_aRows.size() && inf < m_state.m_aBooksInf.size();
             ++b, ++row, ++inf) {
            const _BooksInf& info = m_state.m_aBooksInf[inf];
            books.push_back({m_state.m_aRows[row][Molaf], info.hasAttachments != 0, info.bookSize});
        }
        if (firstOnly) break;
    }
    return jobs;
}

std::uint64_t CollectionChoice::ChosenBooksSize() {
    std::size_t inf = 0;
    for (std::size_t k = 0; k < m_collections.size(); ++k) {
        // Only collections not yet counted add their sizes; e.g. with two already sized, choosing
        // a third adds just its books. The records of counted collections are still stepped over
        // so that inf stays aligned.
        for (std::uint32_t b = 0; b < m_collections[k].books && inf < m_state.m_aBooksInf.size(); ++b, ++inf)
            if (k >= m_nSizedCollections) m_state.m_nChosenBooksSize += m_state.m_aBooksInf[inf].bookSize;
    }
    m_nSizedCollections = m_collections.size();
    return m_state.m_nChosenBooksSize;
}

}  // namespace vlm::import
