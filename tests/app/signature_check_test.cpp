/*
 * Tests the library signature checks in two ways: through a built test library with the
 * application object and its start-up check dialog, and through the signature module's fold
 * functions directly. Before each test the fixture builds a fresh library, constructs the app over
 * it, then builds the check dialog over the app and runs its init. A scripted asker is installed
 * for the fixture's lifetime, so every question is recorded instead of shown. The first tests pin
 * which byte changes the sampling CheckLibraryFiles and the full VerifyLibraryFiles catch, which
 * question each asks and how g_bLibraryValid is left. The later tests check the fold itself: skip
 * coverage, the threaded fold agreeing with the chunk-by-chunk fold, per-byte XOR placement and
 * the self-inverse unscramble.
 */
#include "app/core/signature.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "app/ui/check_crc.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace sig = vlm::signature;

namespace {

class SignatureChecks : public ::testing::Test {
protected:
    void SetUp() override {
        vlm::test::buildTestLibrary(folder_.path(), "english");
        app_ = std::make_unique<Cvlm1App>(folder_.path());
        // The dialog is built over the app, so SetUp stops here if the app's construction has not
        // finished.
        ASSERT_EQ(app_->ConstructionPending, 0);
        splash_ = std::make_unique<CCheckCrc>(*app_, *app_);
        splash_->OnInitDialog();
    }
    // Changes one byte of a library file in place.
    void flipByte(int entry, std::size_t offset) {
        // The whole file is read, one byte is changed and the whole file is written back, so its
        // size stays the same.
        const std::string path = app_->FilePath(entry);
        std::string bytes = vlm::test::readFile(path);
        // An offset past the end fails the test instead of writing outside the file.
        ASSERT_LT(offset, bytes.size());
        // XOR with 0x5A always changes the byte because the mask is non-zero; for example 0x41
        // becomes 0x1B.
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
        vlm::test::writeFile(path, bytes);
    }

    // Members are destroyed in reverse order, so splash_ goes before the app_ it refers to, and
    // the folder goes last.
    vlm::test::TempFolder folder_;
    std::unique_ptr<Cvlm1App> app_;
    std::unique_ptr<CCheckCrc> splash_;
    vlm::ScriptedAsker asker_;
    // Declared after asker_, so it is constructed after the asker and destroyed before it; the
    // asker is never left installed once it is gone.
    vlm::ScopedAsker scope_{asker_};
};


constexpr int kSplash = 55;       // larger than one quick chunk and its skip
constexpr int kCodeTable = 78;

TEST_F(SignatureChecks, TheBuiltLibraryPassesBothChecks) {
    EXPECT_TRUE(splash_->CheckLibraryFiles());
    EXPECT_TRUE(app_->g_bLibraryValid);
    EXPECT_TRUE(splash_->VerifyLibraryFiles());
    EXPECT_TRUE(app_->g_bLibraryValid);
    EXPECT_TRUE(asker_.asked().empty());
}

// Each case sets quickCatches. When it is true, the sampling check alone must clear
// g_bLibraryValid and ask question 5 naming the file. When it is false, only the full check finds
// the change.
TEST_F(SignatureChecks, ChangedBytesAreCaughtAsTheChecksSample) {
    struct Case {
        const char* name;
        int entry;
        std::size_t offset;
        bool quickCatches;
    } cases[] = {
        {"first chunk of a file", kCodeTable, 3, true},
        {"inside the quick check's skip", kSplash, 10000, false},
        {"the signature table's own records", 0, 150, true},
    };
    for (const auto& c : cases) {
        // The library is rebuilt from nothing on each pass, so only this case's byte differs from
        // a built library.
        fs::remove_all(folder_.path());
        vlm::test::buildTestLibrary(folder_.path(), "english");
        flipByte(c.entry, c.offset);
        // A fresh app and dialog read the changed files; the fixture's pair was built over the
        // unchanged library.
        Cvlm1App app(folder_.path());
        CCheckCrc splash(app, app);
        // A per-case asker, so the recorded questions start empty for each case.
        vlm::ScriptedAsker asker;
        vlm::ScopedAsker scope(asker);
        // The quick check returns true even when it finds a changed file; the outcome shows in
        // g_bLibraryValid and in the question asked.
        EXPECT_TRUE(splash.CheckLibraryFiles()) << c.name;
        EXPECT_EQ(app.g_bLibraryValid, !c.quickCatches) << c.name;
        if (c.quickCatches) {
            ASSERT_EQ(asker.askedNumbers(), std::vector<int>{5}) << c.name;
            EXPECT_EQ(asker.asked()[0].shownName, app.FilePath(c.entry)) << c.name;
            continue;
        }
        EXPECT_TRUE(asker.asked().empty()) << c.name;
        EXPECT_TRUE(splash.VerifyLibraryFiles()) << c.name;
        ASSERT_EQ(asker.askedNumbers(), std::vector<int>{5}) << c.name << ": the full check reads every byte";
        EXPECT_EQ(asker.asked()[0].shownName, app.FilePath(c.entry)) << c.name;
    }
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returns false so the paint still reaches the widget; the filter only counts it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The paint bound is one per 40 ms plus 3: a 400 ms run allows at most 13 paints. The library
// spans more than 100 full-plan chunks, so repainting once per chunk would break the bound.
TEST_F(SignatureChecks, TheBarFollowsTheClockNotTheChunks) {
    splash_->show();
    PaintCounter counter;
    splash_->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(splash_->VerifyLibraryFiles());
    ASSERT_TRUE(splash_->CheckLibraryFiles());
    const qint64 elapsed = clock.elapsed();
    std::uint64_t bytes = 0;
    // Sums the sizes of entries 0 to m_nLibraryFileCount - 1, the files the checks go through.
    for (int i = 0; i < app_->m_nLibraryFileCount; ++i) bytes += fs::file_size(app_->FilePath(i));
    ASSERT_GT(bytes / sig::libraryFull().chunk, 100u) << "the library spans many chunks";
    EXPECT_LE(counter.paints, elapsed / 40 + 3) << elapsed << " ms";
}

// An empty table makes CheckLibraryFiles return false and ask 5. Once the table is removed, the
// check returns true but leaves the library invalid and asks 16. The fixture's asker keeps both
// calls' questions, hence {5, 16}.
TEST_F(SignatureChecks, EmptyTableEndsTheStartAndAMissingOneEndsTheRun) {
    vlm::test::writeFile(app_->FilePath(vlm::entry::kSignatureTable), {});
    EXPECT_FALSE(splash_->CheckLibraryFiles());
    ASSERT_EQ(asker_.askedNumbers(), std::vector<int>{5}) << "the empty table is named, not passed over in silence";
    EXPECT_EQ(asker_.asked()[0].shownName, app_->FilePath(vlm::entry::kSignatureTable));
    fs::remove(app_->FilePath(vlm::entry::kSignatureTable));
    EXPECT_TRUE(splash_->CheckLibraryFiles()) << "the run ends when the frame is created";
    EXPECT_FALSE(app_->g_bLibraryValid);
    EXPECT_EQ(asker_.askedNumbers(), (std::vector<int>{5, 16})) << "then the open question of a required file";
}

// A library entry is pointed at a file in another folder. Both that file's permission bits and
// those of the library file it replaced must be the same after both checks.
TEST_F(SignatureChecks, ChecksChangeNoPermissionEvenOfFilesOutsideTheLibrary) {
    // A hostile table entry points at a file outside the library folder.
    vlm::test::TempFolder elsewhere;
    const std::string outside = elsewhere.file("system-file");
    vlm::test::writeFile(outside, std::string(5000, 'x'));
    // A mask with group write set, so any change the checks made to the bits would show in the
    // comparison.
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
    const fs::perms before = fs::status(outside).permissions();
    // Captured before the table entry is redirected, while FilePath still gives the library file.
    const std::string inside = app_->FilePath(kCodeTable);
    const fs::perms insideBefore = fs::status(inside).permissions();
    app_->FileTable[kCodeTable] = outside;
    EXPECT_TRUE(splash_->CheckLibraryFiles());
    EXPECT_EQ(asker_.askedNumbers(), std::vector<int>{5}) << "the outside file does not match its signature";
    // Its result is not checked here; only the permissions matter.
    splash_->VerifyLibraryFiles();
    EXPECT_EQ(fs::status(outside).permissions(), before);
    EXPECT_EQ(fs::status(inside).permissions(), insideBefore) << "nor is a library file's changed";
}

// A table cut by 100 bytes: the quick check returns true, marks the library invalid and asks 5
// once.
TEST_F(SignatureChecks, ShortTableCannotVouchForTheFiles) {
    std::string table = vlm::test::readFile(app_->FilePath(vlm::entry::kSignatureTable));
    table.resize(table.size() - 100);
    vlm::test::writeFile(app_->FilePath(vlm::entry::kSignatureTable), table);
    EXPECT_TRUE(splash_->CheckLibraryFiles());
    EXPECT_FALSE(app_->g_bLibraryValid);
    EXPECT_EQ(asker_.askedNumbers(), std::vector<int>{5});
}

TEST_F(SignatureChecks, TheBuiltPersonalCollectionPassesBothChecksAndAChangedFileIsNamed) {
    // Needed before AddFilePath gives the personal collection's paths.
    app_->GetAddedFilenames();
    ASSERT_TRUE(fs::exists(app_->AddFilePath(vlm::entry::kSignatureTable)));
    EXPECT_TRUE(splash_->CheckUserFiles());
    EXPECT_TRUE(splash_->VerifyUserFiles());
    EXPECT_TRUE(app_->g_bLibraryValid);
    EXPECT_TRUE(asker_.asked().empty());

    // The book information of the collection, changed in its first chunk.
    const std::string books = app_->AddFilePath(vlm::entry::kBooksInf);
    // Owner write is added so the rewrite below can go through whatever permissions the build
    // left.
    fs::permissions(books, fs::perms::owner_write, fs::perm_options::add);
    std::string bytes = vlm::test::readFile(books);
    bytes[3] = static_cast<char>(bytes[3] ^ 0x5A);
    vlm::test::writeFile(books, bytes);
    // Byte 3 lies in the first chunk, which the quick check reads; it returns false and asks 87
    // naming the books file.
    EXPECT_FALSE(splash_->CheckUserFiles());
    ASSERT_EQ(asker_.askedNumbers(), std::vector<int>{87});
    EXPECT_EQ(asker_.asked()[0].shownName, books);
}

TEST_F(SignatureChecks, MissingPersonalTableSwitchesTheCollectionOffWithoutDamage) {
    app_->GetAddedFilenames();
    // The attach folder is created so the empty personal table can be written into it.
    fs::create_directories(app_->m_folders.pathattach);
    vlm::test::writeFile(app_->AddFilePath(vlm::entry::kSignatureTable), {});
    // An empty personal table switches only the collection off: the library stays valid and
    // nothing is asked.
    EXPECT_FALSE(splash_->CheckUserFiles()) << "an empty personal table";
    EXPECT_TRUE(app_->g_bLibraryValid);
    EXPECT_TRUE(asker_.asked().empty());
}

TEST(Signature, QuickFoldSkipsAndCoversTheWholeFile) {
    std::string bytes(300000, '\0');
    // Byte i holds i * 7, so neighbouring chunks differ and a fold that skipped or repeated a
    // chunk would change.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const auto plan = sig::libraryQuick();
    std::uint64_t covered = 0;
    sig::FoldSource s;
    s.read = [&](std::uint64_t pos, std::uint32_t n) { return bytes.substr(pos, n); };
    s.size = bytes.size();
    // The progress callback gets the count of bytes covered. The last count equals the file size,
    // so skipped bytes are counted as well as read ones.
    const auto a = sig::fold(s, plan, [&](std::uint64_t c) {
        covered = c;
        return true;
    });
    EXPECT_EQ(covered, bytes.size());
    std::string changed = bytes;
    changed[plan.chunk + 10] ^= 1;  // skipped
    EXPECT_EQ(sig::foldBytes(changed, plan), a);
    changed[plan.chunk - 1] ^= 1;   // read
    EXPECT_NE(sig::foldBytes(changed, plan), a);
    // The two full plans give different folds of the same bytes.
    EXPECT_NE(sig::foldBytes(bytes, sig::libraryFull()), sig::foldBytes(bytes, sig::personalFull()));
}

// The threaded fold of an open file gives what the chunk-by-chunk fold gives,
// however the chunks are shared out, and gives nothing when it cannot read.
TEST(Signature, FoldOfAnOpenFileMatchesTheChunkByChunkFold) {
    // Each case compares foldDescriptor on an open file with foldBytes on the same bytes, start
    // offset and scramble flag. Thread counts and chunksPerThread vary how the chunks are shared
    // out.
    vlm::test::TempFolder folder;
    struct Case {
        const char* name;
        sig::FoldPlan plan;
        std::size_t size;
        std::uint64_t from;
        bool scrambled;
        unsigned threads;
        std::uint64_t chunksPerThread = 2;
    } cases[] = {
        {"empty file", sig::libraryQuick(), 0, 0, false, 4},
        {"shorter than a chunk", sig::libraryQuick(), 1000, 0, false, 4},
        {"start past the end", sig::libraryQuick(), 1000, 5000, false, 4},
        {"last chunk cut short, one thread", sig::libraryQuick(), 3 * 266240 + 777, 0, false, 1},
        {"chunks shared by four threads", sig::libraryQuick(), 9 * 266240 + 12345, 0, false, 4},
        {"more threads than chunks", sig::personalQuick(), 5 * 133120 + 5, 0, false, 64, 1},
        {"scrambled table after its own record", sig::libraryQuick(), 4 * 266240, sig::kSize, true, 4},
        {"full plan reads everything", sig::libraryFull(), 10 * 65536 + 3, 0, false, 3},
    };
    for (const auto& c : cases) {
        std::string bytes(c.size, '\0');
        // i * 31 repeats every 256 bytes; adding i >> 9 shifts the pattern every 512 bytes, so
        // chunks at different offsets hold different bytes.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 9));
        const std::string path = folder.path() + "/f";
        vlm::test::writeFile(path, bytes);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const auto folded =
            sig::foldDescriptor(fd, bytes.size(), c.from, c.scrambled, c.plan, c.threads, c.chunksPerThread);
        ::close(fd);
        // Every case here can be read, so the fold must give a value before it is compared.
        ASSERT_TRUE(folded) << c.name;
        EXPECT_EQ(*folded, sig::foldBytes(bytes, c.plan, c.from, c.scrambled)) << c.name;
    }
    // A file shorter than its stated size, or no file: the caller reads it its own way.
    vlm::test::writeFile(folder.path() + "/short", std::string(5000, 'x'));
    const int fd = ::open((folder.path() + "/short").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A stated size of 2000000 against a 5000-byte file gives no value instead of a fold of short
    // reads.
    EXPECT_FALSE(sig::foldDescriptor(fd, 2000000, 0, false, sig::libraryQuick(), 4, 1));
    ::close(fd);
    // An invalid descriptor also gives no value.
    EXPECT_FALSE(sig::foldDescriptor(-1, 5000, 0, false, sig::libraryQuick(), 4));
}

// Byte i of a chunk is XORed into position i modulo kSize of the signature. A chunk longer than
// kSize wraps onto earlier positions, and size 0 leaves the start value unchanged.
TEST(Signature, ChunksFoldByteIntoItsPlaceInTheirBlock) {
    for (const std::size_t size : {0, 1, 99, 100, 101, 250, 4096}) {
        std::string chunk(size, '\0');
        for (std::size_t i = 0; i < size; ++i) chunk[i] = static_cast<char>(i * 13 + 1);
        sig::Signature expected = sig::libraryQuick().start, folded = expected;
        for (std::size_t i = 0; i < size; ++i) expected[i % sig::kSize] ^= static_cast<std::uint8_t>(chunk[i]);
        sig::foldChunk(folded, chunk);
        EXPECT_EQ(folded, expected) << size;
    }
}

// The same key applied twice restores the bytes; the first check makes sure one pass changed them.
TEST(Signature, UnscrambleUndoesItself) {
    std::string b = "signature records";
    const std::string original = b;
    sig::unscramble(b, 1234);
    EXPECT_NE(b, original);
    sig::unscramble(b, 1234);
    EXPECT_EQ(b, original);
}

}  // namespace
