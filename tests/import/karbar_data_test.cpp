/*
 * Exercises CKarbarData on a user's book collection: CheckRow's validation, renaming and
 * report-mode logging, BookInfoText's labelled lines, group-name files and text languages,
 * WriteCollection writing the books table, group files, descriptor and input copies, ReadBooksFile
 * reading the table back, and RemoveALl's cleanup. KarbarDataTest builds a test library and a
 * hosted share and sends every message through a ScriptedAsker, so a test compares the message
 * numbers the asker recorded during one call. CollectionWriterTest adds a coding folder and
 * CollectionSources, and each of its tests fills rows before calling WriteCollection.
 */
#include "import/core/karbar_data.h"
#include "import/core/kept_books.h"

#include "platform/le_bytes.h"
#include "app/core/share.h"
#include "platform/asker.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/share_import_services.h"
#include "tests/support/test_library.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// Creates any missing parent folders first, so a test can write into a folder that does not exist
// yet; binary mode writes the bytes unchanged.
void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class KarbarDataTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the temporary folder and the asker exist before
    // scope takes the asker, and the library is built in the folder before the share that is
    // hosted on it.
    KarbarDataTest() : scope(asker) {
        vlm::test::buildTestLibrary(dir.path(), "english");
        share = std::make_unique<vlm::test::HostedShare>(dir.path());
        import = std::make_unique<vlm::test::ShareImportServices>(*share);
    }

    // A row that passes the check: every required column filled.
    static BookTableKarbar GoodRow(const std::string& title, const std::string& file) {
        // Fields not set here stay empty; Molaf holds the bare file name and NameFile the same
        // name under /books/, so tests vary only the column they are about.
        BookTableKarbar row;
        row[GroupNo] = "1";
        row[ZabanNo] = "0";
        row[RealPageNo] = "0";
        row[Molaf] = file;
        row[NameFile] = "/books/" + file;
        row[RealPage] = "No";
        row[Zaban] = "Arabic";
        row[Group] = "Quran";
        row[NameMoalef] = "An author";
        row[NameKetab] = title;
        row[ShomareKetab] = "1";
        return row;
    }

    vlm::test::TempFolder dir;
    // Records every message the code under test shows; tests read asked() before and after a call
    // to isolate that call's messages.
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    std::unique_ptr<CShare> share;
    std::unique_ptr<vlm::test::ShareImportServices> import;
};

TEST_F(KarbarDataTest, ColumnTablesFollowTheBookRecord) {
    const CKarbarData k;
    // Every storage column is reached by exactly one position.
    std::array<int, kBookColumns> seen{};
    // Each position bumps the counter of its column, so a doubled column shows as a 2 and leaves
    // some other column at 0.
    for (int c : k.m_anColumn) ++seen[static_cast<std::size_t>(c)];
    for (int n : seen) EXPECT_EQ(n, 1);
    // Spot checks of the mapping: position 0 is the book number, 18 the file path and 24, the last
    // of the 25, Makhtut.
    EXPECT_EQ(k.m_anColumn[0], ShomareKetab);
    EXPECT_EQ(k.m_anColumn[18], NameFile);
    EXPECT_EQ(k.m_anColumn[24], Makhtut);
    EXPECT_EQ(k.m_strAngleReplacement, "\x8B\x9B");
    EXPECT_EQ(k.m_nWordsPerPage, 700);
}

TEST_F(KarbarDataTest, CheckRowCases) {
    // Each case starts from a complete GoodRow, applies prepare, calls CheckRow with rename, and
    // compares the return value, the asker numbers shown during that call and, when check is set,
    // the row afterwards.
    struct Case {
        const char* name;
        std::function<void(CKarbarData&)> prepare;
        bool rename;
        int result;
        std::vector<int> messages;
        std::function<void(const CKarbarData&)> check;
    };
    // 255 characters is the longest title CheckRow accepts; one more turns the result to 0 with
    // message 85.
    const std::string longTitle(255, 'T');
    const Case cases[] = {
        {"a complete row", [](CKarbarData&) {}, false, 1, {}, {}},
        {"@ prefix and volume 0 dropped",
         [](CKarbarData& k) {
             // CheckRow strips the leading "@ " and blanks a volume of 0, and the row still
             // passes.
             k.m_EditRow[NameKetab] = "@ Title";
             k.m_EditRow[Joz] = "0";
         },
         false, 1, {},
         [](const CKarbarData& k) {
             EXPECT_EQ(k.m_EditRow[NameKetab], "Title");
             EXPECT_EQ(k.m_EditRow[Joz], "");
         }},
        {"required column empty", [](CKarbarData& k) { k.m_EditRow[Group].clear(); }, false, 0, {80}, {}},
        {"title of 255 characters", [&](CKarbarData& k) { k.m_EditRow[NameKetab] = longTitle; }, false, 1, {}, {}},
        {"title of 256 characters", [&](CKarbarData& k) { k.m_EditRow[NameKetab] = longTitle + "T"; }, false, 0, {85}, {}},
        {"notes of any length", [](CKarbarData& k) { k.m_EditRow[Molahezat] = std::string(20000, 'n'); }, false, 1, {}, {}},
        {"book number with a blank", [](CKarbarData& k) { k.m_EditRow[ShomareKetab] = "1 2"; }, false, 0, {86}, {}},
        {"text file taken, no renaming",
         [](CKarbarData& k) { k.m_aRows.push_back(GoodRow("Other", "a.txt")); }, false, 0, {81}, {}},
        {"text file taken, renamed past a_1",
         [](CKarbarData& k) {
             // With a.txt and a_1.txt both taken, renaming counts past the taken suffixes to the
             // first free one, a_2.txt, and the rename is shown once with number 0.
             k.m_aRows.push_back(GoodRow("Other", "a.txt"));
             k.m_aRows.push_back(GoodRow("Third", "a_1.txt"));
         },
         true, 1, {0}, [](const CKarbarData& k) { EXPECT_EQ(k.m_EditRow[Molaf], "a_2.txt"); }},
        {"archive taken, renamed",
         [](CKarbarData& k) {
             // The text files differ and only the archive clashes, so only FileMolhaq is renamed,
             // to a_1.zip.
             BookTableKarbar other = GoodRow("Other", "b.txt");
             other[FileMolhaq] = "a.zip";
             k.m_aRows.push_back(other);
             k.m_EditRow[FileMolhaq] = "a.zip";
         },
         true, 1, {0}, [](const CKarbarData& k) { EXPECT_EQ(k.m_EditRow[FileMolhaq], "a_1.zip"); }},
        {"same book, no renaming",
         [](CKarbarData& k) { k.m_aRows.push_back(GoodRow("Title", "b.txt")); }, false, 0, {84}, {}},
        {"same book, title renamed",
         [](CKarbarData& k) { k.m_aRows.push_back(GoodRow("Title", "b.txt")); }, true, 1, {0},
         [](const CKarbarData& k) { EXPECT_EQ(k.m_EditRow[NameKetab], "Title_1"); }},
        {"the row being edited is not its own duplicate",
         [](CKarbarData& k) {
             // The clashing row sits at index 0, and with m_bEditing 1 and m_nEditIndex 0 it is
             // taken as the row under edit, so no duplicate is found.
             k.m_aRows.push_back(GoodRow("Title", "a.txt"));
             k.m_bEditing = 1;
             k.m_nEditIndex = 0;
         },
         false, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKarbarData k;
        // Each case gets a fresh CKarbarData, so rows pushed by one case never reach the next.
        k.m_services = import->services;
        k.m_EditRow = GoodRow("Title", "a.txt");
        c.prepare(k);
        // The asker keeps the messages of the whole test; only those after this index belong to
        // this case's CheckRow call.
        const std::size_t before = asker.asked().size();
        // Second argument false: messages go to the asker, not to the error log.
        EXPECT_EQ(k.CheckRow(c.rename, false), c.result);
        std::vector<int> shown;
        for (std::size_t i = before; i < asker.asked().size(); ++i) shown.push_back(asker.asked()[i].number);
        EXPECT_EQ(shown, c.messages);
        if (c.check) c.check(k);
    }
}

// Each line's label names what its field holds: the archive apart from the
// text file, the text's language under the language label.
TEST_F(KarbarDataTest, BookInfoLabelsEachFieldWithItsOwnLabel) {
    // Paths are set for both the text and the archive so that each lands on its own labelled line.
    BookTableKarbar row = GoodRow("Title", "a.txt");
    row[FileMolhaq] = "a.zip";
    row[MasirFileMolhaq] = "/books/a.zip";
    row[Zaban] = "the language";
    const std::string text =
        CKarbarData::BookInfoText(row, [](int n) { return "L" + std::to_string(n); }, "\r\n");
    // The first 20 characters cover the title line under label 127 and the start of the next
    // line's label.
    EXPECT_EQ(text.substr(0, 20), "L127 : Title\r\nL126 :");
    EXPECT_NE(text.find("L597 : the language\r\n"), std::string::npos) << text;
    // The two paths are framed to read left to right in a right-to-left text.
    EXPECT_NE(text.find("L588 : a.txt\r\nL485 : \xFD/books/a.txt\xFD\r\nL889 : a.zip\r\nL888 : \xFD/books/a.zip\xFD\r\n"),
              std::string::npos)
        << text;
}

TEST_F(KarbarDataTest, ReportModeWritesTheRecordsLineInsteadOfAsking) {
    CKarbarData k;
    k.m_services = import->services;
    k.m_EditRow = GoodRow("Title", "a.txt");
    // x is not a digit, so the book number fails; with reporting on, the message goes into the log
    // after Record and m_nRecord instead of through the asker.
    k.m_EditRow[ShomareKetab] = "x";
    k.m_nRecord = 7;
    const std::string log = dir.file("log.txt");
    // The log must be open before CheckRow writes to it and closed before the file is read back.
    ASSERT_TRUE(k.m_fileErrorLog.Open(log, CFileA::modeCreate | CFileA::modeReadWrite));
    EXPECT_EQ(k.CheckRow(false, true), 0);
    k.m_fileErrorLog.Close();
    EXPECT_EQ(vlm::test::readFile(log), "Record 7: the book number may hold digits only.\r\n");
    EXPECT_TRUE(asker.asked().empty());
}

TEST_F(KarbarDataTest, GroupFilesAndTextLanguages) {
    std::string bytes;
    // Layout traced: a 16-bit count (3), one 16-bit start offset per name counted from the file
    // start, then the names back to back; the header is 2 + 3 × 2 = 8 bytes, so ab starts at 8,
    // the empty name and cde both at 10, and a name ends where the next starts or at the file end.
    ASSERT_TRUE(GroupFileBytes({"ab", "", "cde"}, bytes));
    EXPECT_EQ(bytes, std::string("\x03\x00\x08\x00\x0A\x00\x0A\x00" "abcde", 13));
    // An empty list is the zero count alone.
    ASSERT_TRUE(GroupFileBytes({}, bytes));
    EXPECT_EQ(bytes, std::string("\0\0", 2));
    // The header is 6 bytes, so the long name runs to 70006 and late would start past 65535, which
    // a 16-bit offset cannot hold; the call returns false.
    EXPECT_FALSE(GroupFileBytes({std::string(70000, 'g'), "late"}, bytes)) << "a name past the 16-bit offsets";

    GroupFileSources sources;
    // Two library groups and one personal group for each of the three language indexes 0 to 2.
    sources.libraryGroupCount = 2;
    sources.personalGroupCount = 1;
    const char* languages[] = {"ar", "fa", "en"};
    for (int l = 0; l < 3; ++l) {
        std::string library, personal;
        GroupFileBytes({std::string(languages[l]) + "1", std::string(languages[l]) + "2"}, library);
        GroupFileBytes({std::string(languages[l]) + "p"}, personal);
        sources.libraryFiles[l] = dir.file(std::string("lib-") + languages[l]);
        sources.personalFiles[l] = dir.file(std::string("own-") + languages[l]);
        WriteFile(sources.libraryFiles[l], library);
        WriteFile(sources.personalFiles[l], personal);
    }
    CKarbarData k;
    k.m_services = import->services;
    // Names as the tag file holds them: padded to the name width with 0 bytes.
    k.LoadGroupsAndLanguages(sources, {"x", "\xE1\xDB\xC9\x20\xC7\xE1\xE4\xD5" "Arabic", "y " + kTextLanguageMarker + "Farsi" + std::string(3, '\0')});
    // Each language's list is its library names followed by its personal ones.
    EXPECT_EQ(k.m_saGroupNames[0], (std::vector<std::string>{"ar1", "ar2", "arp"}));
    EXPECT_EQ(k.m_saGroupNames[2], (std::vector<std::string>{"en1", "en2", "enp"}));
    // Only entries holding the text-language marker add a language: x adds none, and the 0-byte
    // padding after Farsi is cut off.
    EXPECT_EQ(k.m_saTextLanguages, (std::vector<std::string>{"Arabic", "Farsi"}));
}

class CollectionWriterTest : public KarbarDataTest {
protected:
    // Work folders must exist before WriteCollection; the word length 12 and the 6 library books
    // come back in the descriptor, and hasTable finds only bookslist, whose absence one failure
    // case uses.
    CollectionWriterTest() {
        k.m_services = import->services;
        coding = dir.path() + "/coding/";
        EXPECT_EQ(k.CreateWorkFolders(coding), 1);
        sources.wordLength = 12;
        sources.libraryBookCount = 6;
        sources.userName = "user";
        sources.tablePath = "/lib/tables";
        sources.statusPath = "/lib/status";
        sources.libraryGroupCount = 2;
        sources.hasTable = [](const std::string& name) { return name == "bookslist"; };
        for (const char* name : {"a.txt", "b.txt"}) WriteFile(dir.file(std::string("src/") + name), "text");
    }

    // Points NameFile at a real file under src and sets the book number to 9, which the writer
    // replaces with the book's place.
    void AddRow(const std::string& title, const std::string& file) {
        BookTableKarbar row = GoodRow(title, file);
        row[NameFile] = dir.file("src/" + file);
        row[ShomareKetab] = "9";
        k.m_aRows.push_back(row);
    }

    std::string coding;
    CKarbarData k;
    CollectionSources sources;
};

TEST_F(CollectionWriterTest, TwoBooksWrittenAndReadBack) {
    AddRow("First", "a.txt");
    AddRow("Second", "b.txt");
    for (auto& list : k.m_saGroupNames) list = {"lib1", "lib2"};
    // Two library names per language with libraryGroupCount 2 leave no personal groups, so each
    // group file holds only a zero count.
    ASSERT_EQ(k.WriteCollection(1, sources), 1);

    const std::string table = vlm::test::readFile(coding + "data/add_F1012");
    // Each record is 239 bytes: the 25 four-byte field offsets fill the first 100 and the rest
    // stays zero; two records put the first text at 2 × 239 = 478.
    ASSERT_GE(table.size(), 2u * 239);
    EXPECT_EQ(vlm::LeReader(table).u32(), 478u) << "the first text follows the two records";
    EXPECT_EQ(table.substr(478, 1), "1") << "books are numbered by their place";
    // Field 1, from the offset at byte 4 to the one at byte 8, holds the title with the "@ "
    // prefix that reading back strips.
    EXPECT_EQ(table.substr(vlm::LeReader(table, 4).u32(), vlm::LeReader(table, 8).u32() - vlm::LeReader(table, 4).u32()), "@ First");
    EXPECT_EQ(table.substr(100, 139), std::string(139, '\0')) << "only the 25 field offsets are set";
    EXPECT_EQ(vlm::test::readFile(coding + "input/a.txt"), "text") << "texts are copied into the input folder";
    for (const char* group : {"add_F1024", "add_F1025", "add_F1026"})
        EXPECT_EQ(vlm::test::readFile(coding + "data/" + group), std::string("\0\0", 2)) << group;

    // The descriptor holds the word length as 16 bits at byte 4, the library book count as 32 bits
    // at byte 6, and the path of each copy in the input folder.
    const std::string descriptor = vlm::test::readFile(coding + "shvnintr.fce");
    EXPECT_EQ(vlm::LeReader(descriptor, 4).u16(), 12);
    EXPECT_EQ(vlm::LeReader(descriptor, 6).u32(), 6u);
    EXPECT_NE(descriptor.find(coding + "input/b.txt"), std::string::npos);

    CKarbarData reader;
    reader.m_services = import->services;
    // ReadBooksFile reads m_nInfCount records, so it is set to the number written.
    reader.m_nInfCount = 2;
    ASSERT_TRUE(reader.ReadBooksFile(coding + "data/add_F1012"));
    ASSERT_EQ(reader.m_aRows.size(), 2u);
    EXPECT_EQ(reader.m_aRows[0][NameKetab], "First");
    EXPECT_EQ(reader.m_aRows[1][NameKetab], "Second");
    // Molaf comes back upper-cased, the book number as its place 2 rather than the 9 AddRow set,
    // and the empty last field ends at the end of the file.
    EXPECT_EQ(reader.m_aRows[1][Molaf], "B.TXT");
    EXPECT_EQ(reader.m_aRows[1][NameFile], dir.file("src/b.txt")) << "the file the book was made from";
    EXPECT_EQ(reader.m_aRows[1][Makhtut], "") << "the last field ends with the file";
    EXPECT_EQ(reader.m_aRows[1][ShomareKetab], "2");
}

// A book whose text is a copy restored from the installed collection names
// the file its installed book was made from; one whose text was picked from
// the restore folder by hand, with nothing to stand for, names the file alone.
TEST_F(CollectionWriterTest, ARestoredCopyNamesTheFileItStandsFor) {
    const std::string restore = dir.path() + "/restore/";
    k.m_strRestoreFolder = restore;
    for (const char* name : {"a.txt", "b.txt"}) WriteFile(restore + name, "text");
    AddRow("Kept", "a.txt");
    k.m_aRows[0][NameFile] = restore + "a.txt";
    // SetRowMadeFrom ties the restored copy to its source, and the books table names that source
    // instead of the restore-folder path.
    vlm::import::SetRowMadeFrom(k.m_aRows[0], dir.file("src/a.txt"));
    // No made-from is set for this row, so only its file name is written.
    AddRow("Picked", "b.txt");
    k.m_aRows[1][NameFile] = restore + "b.txt";
    for (auto& list : k.m_saGroupNames) list = {"lib1", "lib2"};
    ASSERT_EQ(k.WriteCollection(1, sources), 1);

    CKarbarData reader;
    reader.m_services = import->services;
    reader.m_nInfCount = 2;
    ASSERT_TRUE(reader.ReadBooksFile(coding + "data/add_F1012"));
    ASSERT_EQ(reader.m_aRows.size(), 2u);
    EXPECT_EQ(reader.m_aRows[0][NameFile], dir.file("src/a.txt"));
    EXPECT_EQ(reader.m_aRows[1][NameFile], "b.txt");
}

// A user's file with an Arabic name (and one with a Farsi yeh, which the
// code holds only as the Arabic yeh): the tables and the descriptor hold
// the names and paths in the program's code, the copies in the input folder
// are named on disk in UTF-8 so that those paths lead back to them, and a
// row read back from the table has its paths on disk again. The books table
// names the file each book was made from; the descriptor names the copies.
TEST_F(CollectionWriterTest, FileNamesGoIntoTheTablesInTheProgramsCode) {
    const std::string arabic = "كتاب_النخيل.txt", farsi = "گزیده.txt";
    const std::string farsiSpelled = "گزيده.txt";  // as the tables spell it
    for (const std::string& name : {arabic, farsi}) {
        WriteFile(dir.file("src/" + name), "text");
        // Molaf is given in the program's code, the Farsi one with its yeh already replaced, while
        // NameFile stays the UTF-8 path on disk.
        BookTableKarbar row = GoodRow(name, vlm::test::Cp1256(name == farsi ? farsiSpelled : name));
        row[NameKetab] = name == farsi ? "Farsi" : "Arabic";
        row[NameFile] = dir.file("src/" + name);
        k.m_aRows.push_back(row);
    }
    ASSERT_EQ(k.WriteCollection(1, sources), 1);

    for (const auto& entry : fs::directory_iterator(coding + "input")) {
        const std::string name = entry.path().filename().string();
        // Decoding a name as UTF-8 and encoding it again returns the same bytes only when the name
        // is valid UTF-8.
        EXPECT_EQ(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toStdString(), name)
            << "a name on disk in UTF-8";
    }
    EXPECT_TRUE(fs::exists(coding + "input/" + arabic));
    EXPECT_TRUE(fs::exists(coding + "input/" + farsiSpelled));
    const std::string table = vlm::test::readFile(coding + "data/add_F1012");
    const std::string descriptor = vlm::test::readFile(coding + "shvnintr.fce");
    for (const std::string& name : {arabic, farsiSpelled}) {
        const std::string path = coding + "input/" + name, madeFrom = dir.file("src/" + name);
        // Each path must appear in its code page 1256 form and never in its UTF-8 form, in both
        // the table and the descriptor.
        EXPECT_NE(table.find(vlm::test::Cp1256(madeFrom)), std::string::npos) << name << ": field 18 in the program's code";
        EXPECT_NE(descriptor.find(vlm::test::Cp1256(path)), std::string::npos) << name << ": field 21 in the program's code";
        EXPECT_EQ(table.find(madeFrom), std::string::npos) << name << ": no UTF-8 among the 8-bit texts";
        EXPECT_EQ(descriptor.find(path), std::string::npos) << name;
    }
    EXPECT_NE(table.find(vlm::test::Cp1256("كتاب_النخيل.TXT")), std::string::npos) << "field 14";

    CKarbarData reader;
    reader.m_services = import->services;
    reader.m_nInfCount = 2;
    ASSERT_TRUE(reader.ReadBooksFile(coding + "data/add_F1012"));
    ASSERT_EQ(reader.m_aRows.size(), 2u);
    EXPECT_EQ(reader.m_aRows[0][NameFile], dir.file("src/" + arabic)) << "the path on disk again";
    // The Farsi path comes back spelled with the Arabic yeh, as the table stores it.
    EXPECT_EQ(reader.m_aRows[1][NameFile], dir.file("src/" + farsiSpelled));
    EXPECT_EQ(reader.m_aRows[0][Molaf], vlm::test::Cp1256("كتاب_النخيل.TXT"));
}

TEST_F(CollectionWriterTest, PersonalGroupsGoToTheGroupFiles) {
    AddRow("First", "a.txt");
    // Three names per language: the first two are library groups (libraryGroupCount 2), so only
    // the third reaches the group files.
    k.m_saGroupNames = {std::vector<std::string>{"l1", "l2", "arabic"}, {"l1", "l2", "farsi"}, {"l1", "l2", "english"}};
    WriteFile(coding + "input/a.txt", "converted");  // a text already in the input folder is not copied
    ASSERT_EQ(k.WriteCollection(0, sources), 1);
    EXPECT_EQ(vlm::test::readFile(coding + "input/a.txt"), "converted");
    // Count 1, start offset 4 (a 2-byte count plus one 2-byte offset), then the name; language
    // index 0 goes to F1024, 2 to F1025 and 1 to F1026.
    EXPECT_EQ(vlm::test::readFile(coding + "data/add_F1024"), std::string("\x01\x00\x04\x00" "arabic", 10));
    EXPECT_EQ(vlm::test::readFile(coding + "data/add_F1025"), std::string("\x01\x00\x04\x00" "english", 11));
    EXPECT_EQ(vlm::test::readFile(coding + "data/add_F1026"), std::string("\x01\x00\x04\x00" "farsi", 9));
}

TEST_F(CollectionWriterTest, FailuresStopTheWriter) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no bookslist table", [&] { sources.hasTable = [](const std::string&) { return false; }; }},
        {"an empty text file", [&] { WriteFile(dir.file("src/a.txt"), ""); }},
        {"a book without a text path", [&] { k.m_aRows[0][NameFile].clear(); }},
        {"group names past 64 KB", [&] { k.m_saGroupNames[0] = {"l1", "l2", std::string(70000, 'g'), "x"}; }},
        // The paths go into the descriptor in the program's code (message 164 names the one it cannot hold).
        {"a coding folder the code cannot hold", [&] { ASSERT_EQ(k.CreateWorkFolders(dir.path() + "/书/"), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State is rebuilt for each case; the copy in the input folder is removed because an
        // existing copy is not copied again, which would hide the empty-source case.
        k.m_aRows.clear();
        for (auto& list : k.m_saGroupNames) list = {"l1", "l2"};
        sources.hasTable = [](const std::string& name) { return name == "bookslist"; };
        WriteFile(dir.file("src/a.txt"), "text");
        fs::remove(coding + "input/a.txt");
        AddRow("First", "a.txt");
        c.prepare();
        const std::size_t before = asker.asked().size();
        // Each case fails at one step: WriteCollection returns 0 and shows at least one message.
        EXPECT_EQ(k.WriteCollection(1, sources), 0);
        EXPECT_GT(asker.asked().size(), before) << "a failure is shown";
    }
}

TEST_F(KarbarDataTest, DamagedBooksFileIsRefused) {
    // One hand-built record: field 0 starts at 239, right after the record, and field 1 at 100000,
    // while the file is only 240 bytes long.
    std::string record(239, '\0');
    const auto setOffset = [&](int j, std::uint32_t value) {
        for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(4 * j + b)] = static_cast<char>(value >> (8 * b));
    };
    setOffset(0, 239);
    setOffset(1, 100000);  // the first field runs far past the end
    WriteFile(dir.file("books"), record + "1");
    CKarbarData k;
    k.m_services = import->services;
    k.m_nInfCount = 1;
    EXPECT_FALSE(k.ReadBooksFile(dir.file("books")));
    // Both calls are refused with message 87, once for the field past the end and once for five
    // records where the file holds one, and no rows are left from either.
    k.m_nInfCount = 5;  // more records than the file holds
    EXPECT_FALSE(k.ReadBooksFile(dir.file("books")));
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{87, 87}));
    EXPECT_TRUE(k.m_aRows.empty());
}

TEST_F(KarbarDataTest, RemoveAllDeletesOnlyInsideTheRestoreFolder) {
    const std::string restore = dir.path() + "/restore/";
    const std::string inside = restore + "a.txt", outside = dir.file("mine.txt");
    WriteFile(inside, "x");
    WriteFile(outside, "x");
    // One row has its text inside the restore folder and its archive outside; the other's path
    // climbs out with .., and only the first text may be deleted.
    const auto rowsWith = [&](CKarbarData& k) {
        BookTableKarbar row = GoodRow("T", "a.txt");
        row[NameFile] = inside;
        row[MasirFileMolhaq] = outside;
        k.m_aRows.push_back(row);
        BookTableKarbar escaping = GoodRow("U", "b.txt");
        escaping[NameFile] = restore + "../mine.txt";
        k.m_aRows.push_back(escaping);
    };
    {
        CKarbarData k;  // no restore folder chosen: nothing at all is deleted
        k.m_services = import->services;
        rowsWith(k);
        // Rows are cleared and 1 is returned although no file is deleted.
        EXPECT_EQ(k.RemoveALl(dir.path() + "/"), 1);
        EXPECT_TRUE(fs::exists(inside));
        EXPECT_TRUE(k.m_aRows.empty());
    }
    CKarbarData k;
    k.m_services = import->services;
    k.m_strRestoreFolder = restore;
    rowsWith(k);
    k.m_saGroupNames[0] = {"g"};
    // With the restore folder set, the file inside goes, the emptied folder goes, the outside file
    // reached by the archive and by the .. path stays, and the group names are cleared.
    EXPECT_EQ(k.RemoveALl(dir.path() + "/"), 1);
    EXPECT_FALSE(fs::exists(inside));
    EXPECT_FALSE(fs::exists(restore)) << "the emptied restore folder goes too";
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(k.m_aRows.empty());
    EXPECT_TRUE(k.m_saGroupNames[0].empty());
}

}  // namespace
