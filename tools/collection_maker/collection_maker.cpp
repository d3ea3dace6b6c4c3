#include "tools/collection_maker/collection_maker.h"

#include "app/core/dictionary_header.h"
#include "platform/bounded_read.h"
#include "tools/builder/book_source.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/personal_collection_writer.h"
#include "tools/builder/personal_pieces_writer.h"
#include "tools/builder/signature_writer.h"
#include "import/core/book_row.h"
#include "import/core/file_name_code.h"
#include "tools/collection_maker/book_appendices.h"
#include "tools/collection_maker/collection_extras.h"
#include "tools/collection_maker/tagged_book_reader.h"
#include "tools/collection_maker/wizard_handover.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;
using vlm::builder::CorpusBook;

namespace vlm::maker {

namespace {

constexpr std::size_t kMostPages = 0x3FFF;

// The wizard's group files go into the collection as they are.
const char* const kGroupFiles[] = {"add_F1024", "add_F1025", "add_F1026"};

std::string ReadWhole(const std::string& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) throw std::runtime_error(path + ": cannot be read");
    return std::move(*bytes);
}

std::vector<vlm::builder::SubstitutionPair> ReadSubstitutions(const LibraryFacts& library) {
    const auto header = parseDictionaryHeader(ReadWhole(library.dictionaryHeaderPath));
    if (!header || header->wordLength == 0) throw std::runtime_error(library.dictionaryHeaderPath + ": damaged");
    const std::string bytes = ReadWhole(library.substitutionsPath);
    const std::size_t pair = 2u * header->wordLength;
    if (bytes.size() % pair != 0) throw std::runtime_error(library.substitutionsPath + ": damaged");
    const auto word = [&](std::size_t at) {
        const std::string f = bytes.substr(at, header->wordLength);
        return f.substr(0, f.find('\0'));
    };
    std::vector<vlm::builder::SubstitutionPair> pairs;
    for (std::size_t at = 0; at < bytes.size(); at += pair) pairs.push_back({word(at), word(at + header->wordLength)});
    return pairs;
}

// How many bytes of shaped books are kept between the writers' passes: a
// quarter of the memory, at most 1 GB. Books past it are read again at every
// pass, so a collection larger than memory is still made.
std::uint64_t HeldBooksBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    const std::uint64_t memory = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
    return std::min<std::uint64_t>(memory / 4, std::uint64_t{1} << 30);
}

std::uint64_t HeldSize(const CorpusBook& book) {
    std::uint64_t n = sizeof book + book.pages.size() * sizeof book.pages[0] +
                      (book.footnotes.size() + book.commentaries.size()) * sizeof book.footnotes[0];
    for (const auto& part : book.parts) n += part.size();
    for (const auto& field : book.fields) n += field.size();
    for (const auto& page : book.pages) n += page.label.size();
    for (const auto& entry : book.contents) n += sizeof entry + entry.title.size();
    if (book.taggedText) n += book.taggedText->verbatim.size() + book.taggedText->pieces.size() * sizeof book.taggedText->pieces[0];
    return n;
}

// The books read from their converted texts when a writer first asks; the
// writers pass over the books several times, so each shaped book is kept
// (within the budget) and its file is read and parsed once.
class TaggedBooks : public vlm::builder::BookSource {
public:
    // textPaths and archivePaths (one per book, empty for none) as the file
    // system names them; the table's texts in the program's code.
    TaggedBooks(std::vector<std::string> textPaths, std::vector<std::string> archivePaths,
                std::vector<WizardBookTexts> table, std::function<void(const MakeProgress&)> progress)
        : m_paths(std::move(textPaths)), m_archives(std::move(archivePaths)), m_table(std::move(table)),
          m_progress(std::move(progress)),
          m_withAppendices(m_paths.size(), false), m_held(m_paths.size()), m_budget(HeldBooksBudget()) {
        m_made.books = static_cast<std::uint32_t>(m_paths.size());
        m_made.total = m_paths.size() * kReadsPerBook;
    }
    std::size_t size() const override { return m_paths.size(); }
    void withBook(std::size_t i, const std::function<void(const CorpusBook&)>& f) const override {
        if (m_progress) {
            // The count stops short of the end until the collection is whole.
            m_made.done = std::min(m_made.done + 1, m_made.total - 1);
            m_progress(m_made);
        }
        if (m_held[i]) {
            m_held[i]->hasAttachments = m_withAppendices[i];
            f(*m_held[i]);
            return;
        }
        auto book = std::make_unique<CorpusBook>(ReadTaggedBook(ReadWhole(m_paths[i])));
        // A contents entry keeps its page's index beside the part in 16 bits.
        if (book->pages.size() > kMostPages)
            throw std::runtime_error(m_paths[i] + ": more than " + std::to_string(kMostPages) + " pages");
        const WizardBookTexts& texts = m_table[i];
        for (std::size_t j = 0; j < texts.size(); ++j) book->fields[j] = texts[j];
        book->fields[0] = std::to_string(i + 1);
        // The wizard marks a title it hands over with "@ ".
        if (book->fields[1].rfind("@ ", 0) == 0) book->fields[1].erase(0, 2);
        book->source = m_paths[i];
        book->hasAttachments = m_withAppendices[i];
        const std::uint64_t size = HeldSize(*book);
        if (m_heldBytes + size <= m_budget) {
            m_heldBytes += size;
            m_held[i] = std::move(book);
            f(*m_held[i]);
        } else {
            f(*book);
        }
    }
    const std::vector<WizardBookTexts>& table() const { return m_table; }

    // Every book's archive read once: its files become the book's appendices.
    std::vector<vlm::builder::AppendixSource> ReadAppendices() {
        std::vector<vlm::builder::AppendixSource> all;
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            const std::string& archivePath = i < m_archives.size() ? m_archives[i] : std::string();
            std::error_code ec;
            if (archivePath.empty() || !fs::is_regular_file(archivePath, ec)) continue;
            std::vector<TaggedFile> named;
            const CorpusBook shaped = ReadTaggedBook(ReadWhole(m_paths[i]), &named);
            auto entries = ArchiveAppendices(archivePath, static_cast<std::int32_t>(i), shaped, named);
            m_withAppendices[i] = !entries.empty();
            std::move(entries.begin(), entries.end(), std::back_inserter(all));
        }
        return all;
    }

private:
    std::vector<std::string> m_paths, m_archives;
    std::vector<WizardBookTexts> m_table;
    std::function<void(const MakeProgress&)> m_progress;
    mutable MakeProgress m_made;
    std::vector<bool> m_withAppendices;
    mutable std::vector<std::unique_ptr<CorpusBook>> m_held;
    mutable std::uint64_t m_heldBytes = 0;
    std::uint64_t m_budget;
};

void MakeInto(const std::string& stage, const LibraryFacts& library, const WizardDescriptor& descriptor,
              TaggedBooks& books) {
    const auto substitutions = ReadSubstitutions(library);
    const std::vector<vlm::builder::AppendixSource> appendices = books.ReadAppendices();
    vlm::builder::BuildOptions options;
    vlm::builder::writePersonalBookFiles(stage, books, vlm::builder::dictionaryLayout(options, true), substitutions);
    vlm::builder::writePersonalBookPieces(stage, books);
    WriteCollectionAppendices(stage, appendices);
    // The stamps the collection page compares with the library's data and coding versions.
    vlm::builder::appendCollectionDescription(
        vlm::builder::personalFileIn(stage, 44),
        {{descriptor.organizationName, descriptor.userName, library.today}, descriptor.dataVersion, descriptor.codingVersion});
    vlm::builder::writeEmptyPersonalFiles(stage);
    const std::string data = library.codingFolder + "data/";
    WriteCollectionExtras(stage,
                          {library.installedFolder, library.libraryTools, library.libraryToolBooks,
                           descriptor.libraryBookCount, vlm::import::ReadBookOrigins(data)},
                          books.table());
    for (const char* name : kGroupFiles) vlm::builder::writeFile(stage + name, ReadWhole(data + name));
    vlm::builder::writePersonalSignatureTables(stage);
}

// Where the books table keeps a book's archive path.
const std::size_t kArchiveField = static_cast<std::size_t>(
    std::find(vlm::import::kPositionColumn.begin(), vlm::import::kPositionColumn.end(), vlm::import::MasirFileMolhaq) -
    vlm::import::kPositionColumn.begin());

vlm::import::FileNameCode ReadFileNames(const LibraryFacts& library) {
    if (library.codeTablePath.empty()) return {};
    auto names = vlm::import::FileNameCode::Read(library.codeTablePath);
    if (!names) throw std::runtime_error(library.codeTablePath + ": cannot be read");
    return std::move(*names);
}

}  // namespace

MakeResult MakeCollection(const LibraryFacts& library, const std::function<void(const MakeProgress&)>& progress) {
    MakeResult result;
    const std::string data = library.codingFolder + "data/";
    const std::string stage = library.codingFolder + "collection/";
    std::error_code ec;
    try {
        const std::string descriptorPath = library.codingFolder + "shvnintr.fce";
        const auto descriptor = ParseWizardDescriptor(ReadWhole(descriptorPath));
        if (!descriptor) throw std::runtime_error(descriptorPath + ": damaged");
        if (descriptor->textPaths.empty()) throw std::runtime_error(descriptorPath + ": names no book");
        auto table = ParseWizardBooksTable(ReadWhole(data + "add_F1012"), static_cast<std::uint32_t>(descriptor->textPaths.size()));
        if (!table) throw std::runtime_error(data + "add_F1012: damaged");
        // The hand-over names the files in the program's code; they are opened
        // and removed by the names the file system gives them.
        const vlm::import::FileNameCode names = ReadFileNames(library);
        WizardDescriptor onDisk = *descriptor;
        // What the removal of the consumed input reads: the archive field alone.
        std::vector<WizardBookTexts> archivesOnDisk(table->size());
        std::vector<std::string> archives;
        for (std::string& path : onDisk.textPaths) path = names.OnDisk(path);
        for (std::size_t i = 0; i < table->size(); ++i) {
            archives.push_back(names.OnDisk((*table)[i][kArchiveField]));
            archivesOnDisk[i][kArchiveField] = archives.back();
        }
        TaggedBooks books(onDisk.textPaths, std::move(archives), std::move(*table), progress);

        fs::remove_all(stage, ec);
        fs::create_directories(stage);
        MakeInto(stage, library, *descriptor, books);
        // Only a whole collection replaces what the wizard left.
        for (const auto& entry : fs::directory_iterator(stage)) {
            fs::rename(entry.path(), data + entry.path().filename().string(), ec);
            if (ec) throw std::runtime_error(data + entry.path().filename().string() + ": " + ec.message());
        }
        fs::remove(stage, ec);
        RemoveConsumedInput(library.codingFolder, onDisk, archivesOnDisk);
        result.ok = true;
        result.books = static_cast<std::uint32_t>(books.size());
        if (progress) progress({result.books, result.books * kReadsPerBook, result.books * kReadsPerBook});
    } catch (const std::exception& e) {
        result.error = e.what();
        fs::remove_all(stage, ec);
    }
    return result;
}

}  // namespace vlm::maker
