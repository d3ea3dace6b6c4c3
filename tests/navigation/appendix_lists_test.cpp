// The appendices over the sample library: the lists with and without the
// book filter, an entry's bytes against its data file, the entries at a
// position, and the export of a personal book (its text rebuilt, its
// appendices zipped under safe names, each once).
#include "app/core/ui_string_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "navigation/core/appendix_lists.h"
#include "navigation/core/personal_book_export.h"
#include "platform/asker.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "tests/support/sample_tagged_text.h"
#include "tests/support/test_library.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/library_builder.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace vlm::nav;
using vlm::PersonalPieceRec;
using vlm::personalBookFiles;

namespace {

// Test fixture: builds the sample library in a temporary folder, runs the optional prepare hook on
// the written files, then hosts and loads the app and loads an AppendixLists over it with its
// place words and the two section names Pictures and Documents. Damaged-file reports are gathered
// in damaged so tests can check that none arose.
struct Library {
    // prepare: runs on the written library before it is loaded.
    explicit Library(const std::function<void(const std::string&)>& prepare = {}) {
        vlm::test::buildTestLibrary(folder.path(), "english");
        // The hook runs after the build and before the app opens the folder, so any files it
        // replaces are what the app loads.
        if (prepare) prepare(folder.path());
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        app->GetAddedFilenames();
        app->CollectionPresent = 1;
        EXPECT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
        lists = std::make_unique<AppendixLists>(*app, app.get(), PlaceWords{"Page", "Commentary", "Footnotes", "Volume"},
                                                std::vector<std::string>{"Pictures", "Documents"});
        // Set before Load so reports raised while loading are captured.
        lists->m_damaged = [this](const vlm::DamagedFile& f, bool) { damaged.push_back(f.text()); };
        lists->Load();
    }
    // Program-wide 0-based books with and without appendices, in a collection.
    int BookWithAppendices(bool personal) const {
        // IsPersonalBook takes a 1-based number while g_aBooksInf is 0-based, hence b + 1; -1
        // means no such book, which callers check with ASSERT_GE.
        for (int b = 0; b < app->g_nAllBooks; ++b)
            if (app->IsPersonalBook(b + 1) == personal && app->g_aBooksInf[static_cast<std::size_t>(b)].hasAttachments)
                return b;
        return -1;
    }
    int BookWithout() const {
        for (int b = 0; b < app->g_nAllBooks; ++b)
            if (!app->g_aBooksInf[static_cast<std::size_t>(b)].hasAttachments) return b;
        return -1;
    }
    // Column 0 of each listed entry is its key string, which parseAppendixKey turns back into a
    // key.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (int i = 0; i < lists->EntryCount(); ++i) keys.push_back(lists->Cell(i, 0));
        return keys;
    }

    // Members are destroyed in reverse order, so lists and app go before the asker and the
    // temporary folder whose files they use, and scoped goes before the asker it was given.
    vlm::test::TempFolder folder;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
    std::unique_ptr<AppendixLists> lists;
    std::vector<std::string> damaged;
};

}  // namespace

// With the filter on and a book without appendices there are no sections, and selecting section 0
// anyway lists zero entries instead of failing.
TEST(AppendixLists, FilterOnABookWithoutAppendicesListsNothing) {
    Library lib;
    const int none = lib.BookWithout();
    ASSERT_GE(none, 0);
    EXPECT_TRUE(lib.lists->Sections(true, none).empty());
    lib.lists->SelectSection(0, true, none);
    EXPECT_EQ(lib.lists->EntryCount(), 0);
}

TEST(AppendixLists, WithoutABookEverySectionIsListedLibraryFirst) {
    Library lib;
    // false with -1 turns the book filter off.
    const auto sections = lib.lists->Sections(false, -1);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, "Pictures");
    EXPECT_EQ(sections[1].name, "Documents");
    lib.lists->SelectSection(1, false, -1);
    // The library's four documents of its marked book, then the personal book's five.
    ASSERT_EQ(lib.lists->EntryCount(), 9);
    // LibraryCount is how many listed entries come from the library; the loop below checks that
    // these four lead and the personal ones follow, using the book number in each key.
    EXPECT_EQ(lib.lists->LibraryCount(), 4u);
    const auto keys = lib.Keys();
    for (int i = 0; i < 9; ++i) {
        const auto key = vlm::parseAppendixKey(keys[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(key);
        EXPECT_EQ(lib.app->IsPersonalBook(key->book), i >= 4) << i;
    }
    const auto row = lib.lists->EntryRow(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->section, "01sources . txt");
    // rfind at position 0 tests that the place text starts with the entry's name.
    EXPECT_EQ(row->place.rfind("sources . txt ", 0), 0u);
    EXPECT_NE(row->place.find(" Page "), std::string::npos);
    // The sample library must load without any damaged-file report.
    EXPECT_TRUE(lib.damaged.empty());
}

TEST(AppendixLists, APersonalBookListsOnlyThePersonalRecords) {
    Library lib;
    const int book = lib.BookWithAppendices(true);
    ASSERT_GE(book, 0);
    const auto sections = lib.lists->Sections(true, book);
    ASSERT_EQ(sections.size(), 2u);
    lib.lists->SelectSection(0, true, book);
    ASSERT_EQ(lib.lists->EntryCount(), 2);  // the pictures of its first two pages
    EXPECT_EQ(lib.lists->LibraryCount(), 0u);
    // Keys carry 1-based book numbers, so the 0-based book appears as book + 1.
    for (const std::string& k : lib.Keys()) EXPECT_EQ(vlm::parseAppendixKey(k)->book, book + 1);
}

TEST(AppendixLists, EntryBytesAreTheSliceOfTheDataFile) {
    Library lib;
    const int book = lib.BookWithAppendices(false);
    ASSERT_GE(book, 0);
    // Each key's dataOffset and size must select exactly its entry's bytes within this data file.
    const std::string data = vlm::test::readFile(lib.folder.path() + "/data/F2000");
    lib.lists->SelectSection(0, true, book);
    ASSERT_EQ(lib.lists->EntryCount(), 2);  // a PNG and a JPEG
    for (int i = 0; i < 2; ++i) {
        const auto key = vlm::parseAppendixKey(lib.lists->Cell(i, 0));
        ASSERT_TRUE(key);
        std::string bytes;
        // The callback receives the bytes in one or more pieces, which are appended; the first
        // four bytes are then checked against the PNG and JPEG file signatures.
        ASSERT_TRUE(lib.lists->ReadEntryBytes(*key, 0, [&](const char* b, std::size_t n) {
            bytes.append(b, n);
            return true;
        }));
        EXPECT_EQ(bytes, data.substr(key->dataOffset, key->size)) << i;
        EXPECT_EQ(bytes.substr(0, 4), i == 0 ? std::string("\x89PNG") : std::string("\xFF\xD8\xFF\xE0")) << i;
    }
    // A key that reaches past its data file reads nothing.
    auto key = *vlm::parseAppendixKey(lib.lists->Cell(0, 0));
    // One byte before the file's end, so the entry's size runs past it.
    key.dataOffset = data.size() - 1;
    EXPECT_FALSE(lib.lists->ReadEntryBytes(key, 0, [](const char*, std::size_t) { return true; }));
    // Pointing the key at data file 5 fails as well.
    key.dataFile = 5;
    EXPECT_FALSE(lib.lists->ReadEntryBytes(key, 0, [](const char*, std::size_t) { return true; }));
}

// FindAppendicesAt returns true only when the set of entries covering the position changes, so
// asking twice for the same position returns false the second time.
TEST(AppendixLists, FoundEntriesChangeOnlyWhenThePlaceDoes) {
    Library lib;
    const int book = lib.BookWithAppendices(false);
    lib.lists->SelectSection(0, true, book);
    // The first page's picture covers the whole page.
    const auto first = vlm::parseAppendixKey(lib.lists->Cell(0, 0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(lib.lists->FindAppendicesAt(book, first->start));
    ASSERT_EQ(lib.lists->Found().size(), 3u);  // the picture, then the two documents
    EXPECT_EQ(lib.lists->Found()[0].name, "figure.png");
    // Found lists the pictures of section 0 before the documents.
    EXPECT_EQ(lib.lists->Found()[0].section, 0);
    EXPECT_EQ(lib.lists->SectionZeroCount(), 2u);
    EXPECT_FALSE(lib.lists->FindAppendicesAt(book, first->start));
    // The documents stop one character before the page's end; the picture does not.
    EXPECT_TRUE(lib.lists->FindAppendicesAt(book, first->end - 1));
    ASSERT_EQ(lib.lists->Found().size(), 1u);
    // The end of a range is not covered: the next page's entries start there.
    EXPECT_TRUE(lib.lists->FindAppendicesAt(book, first->end));
    ASSERT_EQ(lib.lists->Found().size(), 3u);
    EXPECT_EQ(lib.lists->Found()[0].name, "plate.jpg");
    EXPECT_EQ(lib.lists->Found()[1].name, "summary.pdf");
    // The label carries the section name before a colon.
    EXPECT_EQ(lib.lists->Found()[2].label, "Documents:plan");
}

// ReadAttachment reads an entry found at a position; on success it returns exactly the entry's
// size in bytes.
TEST(AppendixLists, AttachmentBytesForThePaneAndRangesOutsideTheFile) {
    Library lib;
    const int book = lib.BookWithAppendices(false);
    lib.lists->SelectSection(0, true, book);
    const auto first = vlm::parseAppendixKey(lib.lists->Cell(0, 0));
    ASSERT_TRUE(first);
    lib.lists->FindAppendicesAt(book, first->start);
    vlm::MolhaqArray entry = lib.lists->Found()[0];
    std::string bytes, error;
    ASSERT_TRUE(lib.lists->ReadAttachment(book, entry, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), entry.size);
    // An offset of 2^30 lies past the data file: the read fails, sets an error and leaves bytes
    // empty, even though bytes still held the earlier read.
    entry.dataOffset = 1u << 30;
    EXPECT_FALSE(lib.lists->ReadAttachment(book, entry, bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(bytes.empty());
}

TEST(PersonalBookExport, TextRoundTripsWithCrLfLineEnds) {
    Library lib;
    // Personal books are numbered after the library's, so personal book i is program-wide book
    // g_nLibraryBooks + i + 1.
    const int personalBooks = lib.app->g_nAllBooks - lib.app->g_nLibraryBooks;
    const auto corpus = vlm::builder::sampleCorpus(vlm::builder::BuildOptions{}.samplesDir);
    ASSERT_EQ(corpus.personal.size(), static_cast<std::size_t>(personalBooks));
    CFileA indexFile, rawFile;
    ASSERT_TRUE(indexFile.Open(lib.app->AddFilePath(vlm::entry::kPersonalBookIndex), CFileA::modeRead));
    ASSERT_TRUE(rawFile.Open(lib.app->AddFilePath(vlm::entry::kPersonalBookRaw), CFileA::modeRead));
    vlm::FileByteSource indexSource(indexFile), rawSource(rawFile);
    for (int i = 0; i < personalBooks; ++i) {
        const int book = lib.app->g_nLibraryBooks + i + 1;
        std::array<std::string, 3> parts;
        // Each book's three part texts are read first; RebuildPersonalBookText takes them with the
        // personal index and raw files, the number of personal books and the 0-based index i.
        for (int p = 0; p < 3; ++p) ASSERT_TRUE(lib.app->ReadPartText(book, p, parts[static_cast<std::size_t>(p)]));
        std::string error;
        const auto text = RebuildPersonalBookText(indexSource, rawSource, personalBooks, i, parts, &error);
        ASSERT_TRUE(text) << error;
        // The builder keeps a tagged text of each book: no title line, the book's pages, headings and parts.
        EXPECT_EQ(*text, vlm::test::sampleTaggedText(corpus.personal[static_cast<std::size_t>(i)])) << "personal book " << i;
    }
}

TEST(PersonalBookExport, PiecesAndDamagedIndexes) {
    // The cases show that a piece's first field picks its source, 0 to 2 for these parts and 3 for
    // the book's verbatim bytes, followed by start and end offsets; so {0, 4, 7, 0} takes "two"
    // from the first part.
    const std::array<std::string, 3> parts{"one\ntwo\n", "note\nmore\n", ""};
    using P = PersonalPieceRec;
    // Each case gives one book's pieces and verbatim bytes and the text expected back, with
    // nullopt where the rebuild must fail. Worked: {0, 0, 8, 0} takes all 8 bytes of "one\ntwo\n"
    // and turns each line feed into CR LF, while an end of 9 runs one byte past that source.
    const struct {
        const char* what;
        std::vector<P> pieces;
        std::string verbatim;
        std::optional<std::string> text;
    } cases[] = {
        {"no pieces", {}, "", std::string()},
        {"line feeds become CR LF", {{0, 0, 8, 0}}, "", std::string("one\r\ntwo\r\n")},
        {"the line switch blanks the first line feed", {{1, 0, 10, 1}}, "", std::string("note more\r\n")},
        {"verbatim bytes", {{3, 0, 3, 0}, {0, 4, 7, 0}}, "<b>", std::string("<b>two")},
        {"a piece past its source", {{0, 0, 9, 0}}, "", std::nullopt},
        {"an unknown source", {{4, 0, 1, 0}}, "", std::nullopt},
        {"an end before its start", {{0, 5, 2, 0}}, "", std::nullopt},
    };
    for (const auto& c : cases) {
        // personalBookFiles builds the index and raw file bytes for a list of books, here one.
        const auto [index, raw] = personalBookFiles({{c.pieces, c.verbatim}});
        vlm::StringByteSource indexSource(index), rawSource(raw);
        std::string error;
        EXPECT_EQ(RebuildPersonalBookText(indexSource, rawSource, 1, 0, parts, &error), c.text) << c.what;
        // Each failing case must also explain itself through the error string.
        if (!c.text) {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
    // Index files whose counts do not fit.
    const auto [index, raw] = personalBookFiles({{{{0, 0, 3, 0}}, ""}});
    vlm::StringByteSource rawSource(raw);
    // Index bytes cut to 20 or 24 bytes, or none at all, must be rejected; a null error pointer is
    // accepted.
    for (const std::string& bad : {index.substr(0, 20), index.substr(0, 24), std::string()}) {
        vlm::StringByteSource indexSource(bad);
        EXPECT_FALSE(RebuildPersonalBookText(indexSource, rawSource, 1, 0, parts, nullptr));
    }
    vlm::StringByteSource indexSource(index);
    // With a count of one book, index 1 is out of range.
    EXPECT_FALSE(RebuildPersonalBookText(indexSource, rawSource, 1, 1, parts, nullptr));
}

// Checks that WriteAppendixArchive strips folder parts from entry names, writes each resulting
// name at most once and adds nothing outside the zip.
TEST(PersonalBookExport, ArchiveHoldsEachSafeNameOnceAndWritesNothingOutside) {
    // The marked personal book's appendices replaced by hostile and repeated names.
    Library lib([](const std::string& folder) {
        vlm::builder::AppendixCollection c;
        c.sectionNames = {"A", "B"};
        c.entries = {{0, 1, 0, 5, 0, "../x.txt", "escape"},    {0, 1, 0, 5, 0, "/tmp/abs.txt", "absolute"},
                     {0, 1, 5, 9, 0, "empty.txt", ""},          {0, 1, 9, 12, 0, "dup . txt", "first"},
                     {1, 1, 0, 5, 0, "dup.txt", "second"},      {1, 1, 0, 5, 0, "empty.txt", "late"},
                     {1, 1, 0, 5, 0, "..", "dots"}};
        const auto files = vlm::builder::appendixFileBytes(c, 16);
        // The index goes to the personal entry path, and the two data files beside it in the same
        // folder as add_F2000 and add_F2001.
        const std::string attach = folder + "/" + fs::path(vlm::builder::personalEntryPath(41)).parent_path().string();
        vlm::test::writeFile(folder + "/" + vlm::builder::personalEntryPath(41), files.index);
        vlm::test::writeFile(attach + "/add_F2000", files.dataFiles[0]);
        vlm::test::writeFile(attach + "/add_F2001", files.dataFiles[1]);
    });
    const int book = lib.BookWithAppendices(true);
    ASSERT_GE(book, 0);
    vlm::test::TempFolder out;
    fs::create_directories(out.file("target"));
    const std::string archive = out.file("target/book.zip");
    auto zip = vlm::CreateZip(archive);
    ASSERT_TRUE(zip);
    // Of the seven entries only three names survive: "../x.txt" and "/tmp/abs.txt" lose their
    // folders, "dup . txt" and "dup.txt" share the single name dup.txt, and ".." yields no name.
    const ArchiveResult result = WriteAppendixArchive(*lib.lists, book, *zip);
    EXPECT_TRUE(result.ok) << result.error;
    // The empty entry's name is taken first, so the later one of that name is left out too.
    EXPECT_EQ(result.names, (std::vector<std::string>{"x.txt", "abs.txt", "dup.txt"}));
    // The archive must be closed before the folder is walked and the zip read back.
    ASSERT_TRUE(zip->CloseZipZ());
    // Nothing but the archive was written, in the target folder or beside it.
    EXPECT_FALSE(fs::exists(out.file("x.txt")));
    std::vector<std::string> written;
    // Walks the whole output tree, so a file written through a hostile name anywhere inside it
    // would show up.
    for (const auto& e : fs::recursive_directory_iterator(out.path())) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"book.zip", "target"}));
    auto reader = vlm::OpenZip(archive);
    ASSERT_TRUE(reader);
    std::vector<std::string> names;
    for (int i = 0; i < reader->Count(); ++i) {
        vlm::ZipEntryInfo entry;
        ASSERT_TRUE(reader->GetZipItem(i, entry));
        names.push_back(entry.name);
    }
    // The archive's entries match the reported names, in the same order.
    EXPECT_EQ(names, result.names);
}
