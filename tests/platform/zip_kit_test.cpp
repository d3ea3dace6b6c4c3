/*
 * Exercises the zip kit against real files in a temporary folder. CreateZip gives a writer that
 * takes entries through ZipAdd or ZipAddFile and writes them at CloseZipZ. OpenZip gives a reader
 * whose Count, GetZipItem, UnzipItem and FindItem work by entry index and name, and CloseZipU
 * empties it. The helpers build stored archives with libzip directly and patch header fields, so
 * that forged or damaged archives can be fed to OpenZip and UnzipItem. Each writer is closed
 * before its archive is read back.
 */
#include "platform/zip/zip_entry.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace vlm;
using vlm::test::readFile;
using vlm::test::TempFolder;
using vlm::test::writeFile;

namespace {

// One archive entry as a test supplies it: the name to add and the exact content expected back.
struct Entry {
    std::string name;
    std::string bytes;
};

// Turns unpacked bytes into a string so EXPECT_EQ can compare them with an entry and print both on
// failure.
std::string asString(const std::vector<char>& v) {
    return std::string(v.begin(), v.end());
}

// An archive written by libzip itself with stored (uncompressed) entries,
// so that a test can damage the bytes of an entry in place.
void writeStoredArchive(const std::string& path, const std::vector<Entry>& entries) {
    // The ASSERTs below return only from this helper, so a failure here still lets the calling
    // test continue into its own checks.
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        // With freep 0 libzip does not own the buffer and reads it when the archive closes, so the
        // entries' strings must outlive zip_close; the caller's vector does.
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, 0);
        ASSERT_GE(index, 0);
        // Stored entries keep the payload verbatim in the file, so a test can find its text and
        // flip a byte of it.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // zip_close is where libzip writes the file; a nonzero result means nothing usable was
    // written.
    ASSERT_EQ(zip_close(archive), 0);
}

// Writes v little-endian, the byte order of zip header fields: 0x01020304 at `at` becomes bytes 04
// 03 02 01.
void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Sets the uncompressed size of the one entry in both its local and its
// central header, as a forger would, keeping the archive consistent.
std::string withStatedSize(std::string bytes, std::uint32_t size) {
    // With a single entry the first local and central signatures are that entry's headers; the
    // uncompressed size sits 22 bytes into a local header and 24 into a central one.
    const std::size_t local = bytes.find("PK\x03\x04");
    const std::size_t central = bytes.find("PK\x01\x02");
    putU32(bytes, local + 22, size);
    putU32(bytes, central + 24, size);
    return bytes;
}

// EXPECT rather than ASSERT, so a helper can report the error text and still return; callers
// ASSERT on the result to stop.
std::unique_ptr<ZipReader> openOrFail(const std::string& path) {
    std::string error;
    auto reader = OpenZip(path, &error);
    EXPECT_NE(reader, nullptr) << error;
    return reader;
}

}  // namespace

TEST(ZipKit, WrittenEntriesListAndReadBack) {
    TempFolder dir;
    const std::string path = dir.file("F5006.ZIP");
    std::string binary;
    // Multiplying by 7, which shares no factor with 256, walks through every byte value, so 2000
    // bytes hold each value several times.
    for (int i = 0; i < 2000; ++i)
        binary.push_back(static_cast<char>(i * 7));
    const std::vector<Entry> entries = {
        {"F5006", binary},                                    // bytes of every value, zeros included
        {"empty", ""},
        {"big", std::string(3 * 1024 * 1024, 'a')},           // compresses far below its size
        {"folder/inner.txt", "inner\r\n"},
        {"\xd9\x85\xd9\x88\xd8\xb6\xd9\x88\xd8\xb9", "x"},    // an Arabic name
    };
    {
        std::string error;
        auto writer = CreateZip(path, &error);
        ASSERT_NE(writer, nullptr) << error;
        for (const Entry& e : entries)
            ASSERT_TRUE(writer->ZipAdd(e.name, e.bytes)) << writer->Error();
        ASSERT_TRUE(writer->CloseZipZ()) << writer->Error();
    }
    auto reader = openOrFail(path);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->Count(), static_cast<int>(entries.size()));
    for (int i = 0; i < reader->Count(); ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        ZipEntryInfo info;
        ASSERT_TRUE(reader->GetZipItem(i, info));
        // Indexes follow the order in which entries were added.
        EXPECT_EQ(info.index, i);
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.uncompressedSize, e.bytes.size());
        std::vector<char> out;
        // The bound equals the entry size here, showing that a size equal to the bound is
        // accepted.
        ASSERT_TRUE(reader->UnzipItem(i, out, e.bytes.size())) << reader->Error();
        EXPECT_EQ(asString(out), e.bytes) << e.name;
    }
    ZipEntryInfo big;
    ASSERT_TRUE(reader->GetZipItem(2, big));
    // The 3 MiB of 'a' must compress below one percent, under about 31 KB, which a stored entry
    // could not do.
    EXPECT_LT(big.compressedSize, big.uncompressedSize / 100);
    EXPECT_EQ(reader->FindItem("f5006"), 0);   // names compare without ASCII case
    EXPECT_EQ(reader->FindItem("FOLDER/INNER.TXT"), 3);
    // A name that is absent gives -1.
    EXPECT_EQ(reader->FindItem("F5010"), -1);
    // After CloseZipU the reader holds no entries, so Count falls to 0.
    reader->CloseZipU();
    EXPECT_EQ(reader->Count(), 0);
}

TEST(ZipKit, FileSourceIsReadWhenAdded) {
    TempFolder dir;
    const std::string source = dir.file("source");
    writeFile(source, "from a file");
    auto writer = CreateZip(dir.file("a.zip"));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->ZipAddFile("a", source));
    QFile::remove(QString::fromStdString(source));  // the packer deletes each source after adding it
    // A failed add leaves a message in Error for the caller.
    EXPECT_FALSE(writer->ZipAddFile("b", source));
    EXPECT_FALSE(writer->Error().empty());
    writeFile(source, "0123456789");
    // The file now holds 10 bytes against a bound of 9.
    EXPECT_FALSE(writer->ZipAddFile("c", source, 9));  // beyond the caller's bound
    ASSERT_TRUE(writer->CloseZipZ()) << writer->Error();
    auto reader = openOrFail(dir.file("a.zip"));
    ASSERT_NE(reader, nullptr);
    // Only "a" is in the archive; each refused add left no entry behind.
    ASSERT_EQ(reader->Count(), 1);
    std::vector<char> out;
    ASSERT_TRUE(reader->UnzipItem(0, out, 100));
    EXPECT_EQ(asString(out), "from a file");
}

TEST(ZipKit, WriterRefusesUnsafeAndRepeatedNames) {
    TempFolder dir;
    auto writer = CreateZip(dir.file("a.zip"));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->ZipAdd("F5006", "x"));
    // Empty, absolute, parent-going, backslash, drive-prefixed, dot-segment, doubled-slash and
    // control-character names, and finally a repeat of the name already added.
    const char* refused[] = {"",     "/etc/passwd", "../up",  "a/../../b", "a\\b", "C:x",
                             "./a",  "a//b",        "a\x01",  "F5006"};
    for (const char* name : refused) {
        EXPECT_FALSE(writer->ZipAdd(name, "y")) << name;
        EXPECT_FALSE(writer->Error().empty()) << name;
    }
    ASSERT_TRUE(writer->CloseZipZ());
    EXPECT_FALSE(writer->ZipAdd("late", "z"));  // closed
}

TEST(ZipKit, SafeEntryNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    // "..." and "a..b" pass because only a whole ".." segment is refused; a trailing slash as in
    // "folder/" passes while an empty segment as in "a//b" does not.
    const Case cases[] = {
        {"F5006", true},      {"SUB20240101.ARS", true}, {"data/book.zip", true}, {"folder/", true},
        {"...", true},        {"a..b", true},            {"", false},             {"/abs", false},
        {"..", false},        {"a/..", false},           {"a/./b", false},        {"a\\b", false},
        {"D:/x", false},      {"a\nb", false},           {"a\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeZipEntryName(c.name), c.safe) << c.name;
}

TEST(ZipKit, CreateFailuresAreReported) {
    TempFolder dir;
    QDir().mkpath(QString::fromStdString(dir.file("folder")));
    // A path whose folder does not exist, a path that is itself a folder, and an empty path.
    const std::string cases[] = {dir.file("missing/a.zip"), dir.file("folder"), ""};
    for (const std::string& path : cases) {
        std::string error;
        EXPECT_EQ(CreateZip(path, &error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(ZipKit, ArchiveNotWrittenLeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir.file("a.zip");
    writeFile(path, "old");
    {
        auto writer = CreateZip(path);  // dropped without closing
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->ZipAdd("a", "new"));
    }
    // A writer dropped without CloseZipZ leaves the file it would have replaced untouched.
    EXPECT_EQ(readFile(path), "old");
    auto empty = CreateZip(path);  // closed with no entry: libzip would delete the file
    ASSERT_NE(empty, nullptr);
    // Closing with no entry reports failure instead of writing, and the old content stays.
    EXPECT_FALSE(empty->CloseZipZ());
    EXPECT_EQ(readFile(path), "old");
}

TEST(ZipKit, CloseFailureIsReported) {
    TempFolder dir;
    const QString folder = QString::fromStdString(dir.file("gone"));
    QDir().mkpath(folder);
    auto writer = CreateZip(dir.file("gone/a.zip"));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->ZipAdd("a", "bytes"));
    // The folder goes away after the add succeeded, so the failure can only show when CloseZipZ
    // writes the archive.
    QDir(folder).removeRecursively();
    EXPECT_FALSE(writer->CloseZipZ());
    EXPECT_FALSE(writer->Error().empty());
}

TEST(ZipKit, OpenRefusesWhatIsNoArchive) {
    TempFolder dir;
    const std::string good = dir.file("good.zip");
    writeStoredArchive(good, {{"F5006", std::string(500, 'q')}});
    const std::string goodBytes = readFile(good);
    // An end record that claims 65535 entries in a directory beyond the file.
    std::string hugeCount(22, '\0');
    // A 22-byte end-of-central-directory record: the two entry counts at offsets 8 and 10 are set
    // to 0xffff, the directory size at 12 to 0x7fffffff and its offset at 16 to 0, a directory far
    // larger than the file.
    std::memcpy(hugeCount.data(), "PK\x05\x06", 4);
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
    putU32(hugeCount, 12, 0x7fffffff);
    putU32(hugeCount, 16, 0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not an archive\r\n"},
        {"truncated", goodBytes.substr(0, goodBytes.size() / 2)},
        {"no end record", goodBytes.substr(0, goodBytes.size() - 22)},
        {"huge count", hugeCount},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeFile(path, c.bytes);
        std::string error;
        EXPECT_EQ(OpenZip(path, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // A file that does not exist is refused with an error too.
    EXPECT_EQ(OpenZip(dir.file("missing.zip"), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ZipKit, DamagedOrOversizedEntriesAreRefused) {
    TempFolder dir;
    const std::string payload = "The subject tree of the user: " + std::string(200, 'z');
    const std::string good = dir.file("good.zip");
    writeStoredArchive(good, {{"F5006", payload}});
    const std::string goodBytes = readFile(good);
    std::string flipped = goodBytes;
    // Character 4 of "The subject" is 's'; xor with 0x20 makes it 'S', so the stored bytes no
    // longer match their check sum while both sizes stay consistent.
    flipped[flipped.find("The subject") + 4] ^= 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t bound;
        bool readable;
    };
    // The forged sizes change both headers but not the stored data, so the stated size disagrees
    // with the bytes actually there; the bound of 1 MiB keeps the bound itself from being the
    // reason for refusal.
    const Case cases[] = {
        {"intact", goodBytes, payload.size(), true},
        {"beyond the bound", goodBytes, payload.size() - 1, false},
        {"check sum", flipped, payload.size(), false},
        {"states more than it holds", withStatedSize(goodBytes, static_cast<std::uint32_t>(payload.size() + 10)),
         1 << 20, false},
        {"states less than it holds", withStatedSize(goodBytes, static_cast<std::uint32_t>(payload.size() - 10)),
         1 << 20, false},
        {"states 4 GB", withStatedSize(goodBytes, 0xffffffffu), 1 << 20, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeFile(path, c.bytes);
        std::string error;
        auto reader = OpenZip(path, &error);
        if (!reader) {  // refusing the archive whole is as good as refusing the entry
            EXPECT_FALSE(c.readable) << c.name << ": " << error;
            continue;
        }
        // Prefilled with "stale" so a refused read must be seen to clear the buffer rather than
        // leave old bytes.
        std::vector<char> out{'s', 't', 'a', 'l', 'e'};
        EXPECT_EQ(reader->UnzipItem(0, out, c.bound), c.readable) << c.name << ": " << reader->Error();
        if (c.readable) {
            EXPECT_EQ(asString(out), payload);
        } else {
            EXPECT_TRUE(out.empty()) << c.name;
            EXPECT_FALSE(reader->Error().empty()) << c.name;
        }
    }
}

TEST(ZipKit, IndexOutsideTheArchiveIsRefused) {
    TempFolder dir;
    const std::string path = dir.file("a.zip");
    writeStoredArchive(path, {{"a", "1"}});
    auto reader = openOrFail(path);
    ASSERT_NE(reader, nullptr);
    ZipEntryInfo info;
    std::vector<char> out;
    // Before the first entry, one past the only entry at index 0, and far beyond it.
    for (int index : {-1, 1, 1000}) {
        EXPECT_FALSE(reader->GetZipItem(index, info)) << index;
        EXPECT_FALSE(reader->UnzipItem(index, out, 10)) << index;
    }
}
