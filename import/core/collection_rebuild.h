#pragma once
// Rebuilds the books of a personal collection as the text files they were
// made from, each with an archive of its appendices: the collection's coded
// entries are expanded against its own dictionary, the book's pieces laid
// out as the import recorded them (CR LF line ends) and the appendix entries
// added to "<base>.zip" from memory under their base names. Used for the
// collections the user chooses and for the installed one. Every count,
// offset, range, code and file index read from the collection is checked
// first; a collection that does not fit is refused with the file it names.
#include "app/core/appendix_index.h"
#include "app/core/book_offsets.h"
#include "app/core/filea.h"
#include "app/core/word_dictionary.h"
#include "import/core/chosen_collection.h"
#include "import/core/file_name_code.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlm::import {

// One book to rebuild: its text file's name (Molaf, in the program's code as
// the table holds it), whether it has appendices (_BooksInf byte 230) and
// its size (the progress range).
struct RebuildBookJob {
    std::string textName;
    bool hasAppendices = false;
    std::uint64_t size = 0;
};

// What a rebuild tells and asks while it runs; from the thread it runs on.
struct RebuildEvents {
    // Bytes written of the current book and its size (UI string 823, the bar).
    std::function<void(std::uint64_t done, std::uint64_t size)> progress;
    // Asked before each book, after its text and after each appendix file:
    // true stops the rebuild.
    std::function<bool()> stop;
};

enum class RebuildStatus { Done, Stopped, Failed };

struct RebuildOutcome {
    RebuildStatus status = RebuildStatus::Done;
    CollectionRefusal error;  // when Failed
    int booksDone = 0;
    std::vector<std::string> written;  // text files and archives, in order
};

class CollectionRebuild {
public:
    // Opens the collection's files and checks their counts. False, with the
    // reason, when one is missing or does not fit.
    bool Open(const ChosenCollection& collection, CollectionRefusal& error);
    void Close();

    // Book b (0-based within the collection) into restoreFolder (ending in
    // '/'), its files named on disk as names turns the table's name.
    RebuildStatus RebuildBook(std::uint32_t b, const RebuildBookJob& job, const std::string& restoreFolder,
                              const FileNameCode& names, const RebuildEvents& events, RebuildOutcome& outcome);

    // The decoded text of coded entry e (0 .. 3N - 1): ExpandCollectionText
    // over the entry's codes. Nothing when the entry does not fit.
    std::optional<std::string> ExpandCollectionText(std::uint32_t e, CollectionRefusal& error);

private:
    bool Damaged(CollectionRefusal& error, const std::string& path, const std::string& reason);
    RebuildStatus WriteArchive(std::uint32_t b, const std::string& path, const RebuildEvents& events,
                               std::uint64_t& done, std::uint64_t size, RebuildOutcome& outcome);
    CFileA* DataFile(std::size_t index);

    ChosenCollection m_collection;
    CFileA m_fileSegments, m_fileRaw, m_fileText, m_fileDictionary, m_fileAppendices;
    std::unique_ptr<FileByteSource> m_segments, m_raw, m_appendixSource;
    AppendixIndex m_appendices;
    WordDictionary m_dictionary;
    std::vector<_AllBookInf> m_aAllBookInf;
    std::vector<std::uint32_t> m_aCodedLengths;
    std::vector<std::string> m_dataPaths;
    std::vector<std::unique_ptr<CFileA>> m_dataFiles;
};

// Rebuilds the books of the collections in order: jobs[k] holds collection
// k's books. Stops at the first failure or stop; what was written stays.
RebuildOutcome RebuildCollections(const std::vector<ChosenCollection>& collections,
                                  const std::vector<std::vector<RebuildBookJob>>& jobs,
                                  const std::string& restoreFolder, const FileNameCode& names,
                                  const RebuildEvents& events);

}  // namespace vlm::import
