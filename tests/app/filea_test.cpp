/*
 * Tests CFileA's open, read, write and seek against a ten-byte file, with a scripted asker
 * answering its questions and a hook collecting system messages. FlakyFile makes chosen raw calls
 * fail with an errno so that the retry paths run. Each test then checks the question numbers
 * asked, the bytes on disk, and whether a refusal ends the program by throwing ProgramEnded.
 */
#include "app/core/filea.h"
#include "platform/asker.h"
#include "platform/end_program.h"
#include "platform/system_message.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Fails the first `failures` raw reads or writes with EIO.
class FlakyFile : public CFileA {
public:
    // Each counter is the number of upcoming calls of that kind to fail; a call counts it down
    // before failing.
    int readFailures = 0;
    int writeFailures = 0;
    int seekFailures = 0;

protected:
    // Consumes one byte before failing, so a retry reads the right data only if the caller seeks
    // back to its saved position first.
    ssize_t RawRead(int fd, void* b, std::size_t n) override {
        if (readFailures > 0) {
            --readFailures;
            ::read(fd, b, 1);  // moves the position, as a partial failed read may
            errno = EIO;
            return -1;
        }
        return CFileA::RawRead(fd, b, n);
    }
    // Fails without touching the position, as positioned reads leave it alone.
    ssize_t RawReadAt(int fd, void* b, std::size_t n, off_t offset) override {
        if (readFailures > 0) {
            --readFailures;
            errno = EIO;
            return -1;
        }
        return CFileA::RawReadAt(fd, b, n, offset);
    }
    // Writes one byte before failing, so a retry that did not seek back would place the block one
    // byte late.
    ssize_t RawWrite(int fd, const void* b, std::size_t n) override {
        if (writeFailures > 0) {
            --writeFailures;
            ::write(fd, b, 1);
            errno = EIO;
            return -1;
        }
        return CFileA::RawWrite(fd, b, n);
    }
    off_t RawSeek(int fd, off_t offset, int whence) override {
        if (seekFailures > 0) {
            --seekFailures;
            errno = EINVAL;
            return -1;
        }
        return CFileA::RawSeek(fd, offset, whence);
    }
};

// The asker is installed for each test through scope; tests push answers onto it or put their own
// ScriptedAsker over it. The constructor writes 0123456789 to the data file, and the destructor
// removes the message hook so that it never outlives systemMessages.
class FileATest : public ::testing::Test {
protected:
    FileATest() : scope(asker) {
        vlm::setSystemMessageHook([this](const std::string&, const std::string& t) { systemMessages.push_back(t); });
        vlm::test::writeFile(dir.file("data"), "0123456789");
    }
    ~FileATest() override { vlm::setSystemMessageHook({}); }

    vlm::test::TempFolder dir;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    std::vector<std::string> systemMessages;
};

}  // namespace

TEST_F(FileATest, OpenQuestionsAndAnswers) {
    struct Case {
        const char* what;
        unsigned flags;
        int required;
        std::vector<int> answers;
        bool expectedResult;
        std::vector<int> expectedQuestions;
    };
    const unsigned read = CFileA::modeRead | CFileA::shareDenyWrite;
    const unsigned create = CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;
    const Case cases[] = {
        {"required, ignored", read, 1, {vlm::kIgnore}, false, {16}},
        {"optional, cancelled", read, 0, {vlm::kCancel}, false, {79}},
        {"retried twice, then cancelled", read, 1, {vlm::kRetry, vlm::kRetry, vlm::kCancel}, false, {16, 16, 16}},
        {"create in a missing folder", create, 0, {vlm::kIgnore}, false, {15}},
    };
    // The folder does not exist, so every open fails, and the non-ASCII path must appear unchanged
    // as the shown name in every question.
    for (const auto& c : cases) {
        vlm::ScriptedAsker a(c.answers);
        vlm::ScopedAsker s(a);
        const std::string path = dir.file("مجموعة_1/file");
        CFileA f;
        EXPECT_EQ(f.Open(path, c.flags, 1, c.required), c.expectedResult) << c.what;
        EXPECT_EQ(a.askedNumbers(), c.expectedQuestions) << c.what;
        for (const auto& r : a.asked()) EXPECT_EQ(r.shownName, path) << c.what;
    }
}

// With 0 as the third argument, a failed open returns false and asks nothing.
TEST_F(FileATest, OpenWithoutAskingShowsNothing) {
    CFileA f;
    EXPECT_FALSE(f.Open(dir.file("missing"), CFileA::modeRead, 0));
    EXPECT_TRUE(asker.asked().empty());
}

// The asker creates the file before answering retry, so the second attempt opens it; the length of
// 8 is the size of the text written.
TEST_F(FileATest, RetryOpensAFileThatAppearedMeanwhile) {
    const std::string path = dir.file("late");
    struct CreatingAsker : vlm::Asker {
        std::string path;
        int ask(const vlm::AskRequest&) override {
            vlm::test::writeFile(path, "now here");
            return vlm::kRetry;
        }
    } creating;
    creating.path = path;
    vlm::ScopedAsker s(creating);
    CFileA f;
    EXPECT_TRUE(f.Open(path, CFileA::modeRead));
    EXPECT_EQ(f.GetLength(), 8u);
}

TEST_F(FileATest, AnyOtherAnswerEndsTheProgram) {
    asker.push(vlm::kOk);
    CFileA f;
    EXPECT_THROW(f.Open(dir.file("missing"), CFileA::modeRead), vlm::ProgramEnded);
}

// Each of the two failures moves the position by a byte, so getting 3456 proves that Read seeks
// back to 3 before each retry.
TEST_F(FileATest, ReadRetryRereadsFromTheSamePosition) {
    FlakyFile f;
    ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeRead));
    f.Seek(3, CFileA::begin);
    f.readFailures = 2;
    asker.push(vlm::kRetry);
    asker.push(vlm::kRetry);
    char buf[4] = {};
    ASSERT_EQ(f.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "3456");
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{109, 109}));
}

// The position stays at 1 across a failed and a retried ReadAt. At offset 8 only two bytes remain,
// so a short count comes back without a question.
TEST_F(FileATest, ReadAtLeavesThePositionAndRetriesTheSameBytes) {
    FlakyFile f;
    ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeRead));
    f.Seek(1, CFileA::begin);
    f.readFailures = 1;
    asker.push(vlm::kRetry);
    char buf[4] = {};
    ASSERT_EQ(f.ReadAt(6, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(f.ReadAt(8, buf, 4), 2u);  // the end of the file
    EXPECT_EQ(f.GetPosition(), 1u);
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{109}));
    f.readFailures = 1;
    vlm::ScriptedAsker refuse({vlm::kCancel});
    vlm::ScopedAsker s(refuse);
    EXPECT_THROW(f.ReadAt(0, buf, 4), vlm::ProgramEnded);
}

// Any answer but retry ends the program; reads and writes ask question 109, and seeks ask 108.
TEST_F(FileATest, RefusedReadWriteOrSeekRetryEndsTheProgram) {
    for (const int answer : {vlm::kIgnore, vlm::kCancel, vlm::kOk}) {
        FlakyFile f;
        ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeReadWrite));
        char buf[4];
        vlm::ScriptedAsker a({answer, answer, answer});
        vlm::ScopedAsker s(a);
        f.readFailures = 1;
        EXPECT_THROW(f.Read(buf, 4), vlm::ProgramEnded);
        f.writeFailures = 1;
        EXPECT_THROW(f.Write("abcd", 4), vlm::ProgramEnded);
        f.seekFailures = 1;
        EXPECT_THROW(f.Seek(2, CFileA::begin), vlm::ProgramEnded);
        EXPECT_EQ(a.askedNumbers(), (std::vector<int>{109, 109, 108}));
    }
}

// The failed attempt already wrote a at offset 2, and the retry writes the whole block from offset
// 2 again, giving 01ab456789 rather than a shifted copy.
TEST_F(FileATest, WriteRetryWritesTheWholeBlockAgain) {
    FlakyFile f;
    ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeReadWrite));
    f.Seek(2, CFileA::begin);
    f.writeFailures = 1;
    asker.push(vlm::kRetry);
    f.Write("ab", 2);
    f.Close();
    EXPECT_EQ(vlm::test::readFile(dir.file("data")), "01ab456789");
}

// A zero-byte read returns 0 and stays at position 0; reading past the end gives the 10 bytes
// left, then 0, with no questions either way.
TEST_F(FileATest, ZeroAndEndOfFileReads) {
    CFileA f;
    ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeRead));
    char buf[16];
    EXPECT_EQ(f.Read(buf, 0), 0u);
    EXPECT_EQ(f.GetPosition(), 0u);
    EXPECT_EQ(f.Read(buf, 16), 10u);
    EXPECT_EQ(f.Read(buf, 16), 0u);
    EXPECT_TRUE(asker.asked().empty());
}

// Reading or writing a closed file shows exactly one message of the form checked below and then
// ends the program; a null buffer on an open file also ends it.
TEST_F(FileATest, InvalidHandleOrBufferIsAnInternalError) {
    char buf[4];
    struct Case {
        const char* what;
        std::function<void(CFileA&)> call;
        const char* line;
    };
    const Case cases[] = {
        {"read closed", [&](CFileA& f) { f.Read(buf, 4); }, " (22) "},
        {"write closed", [&](CFileA& f) { f.Write(buf, 4); }, " (60) "},
    };
    for (const auto& c : cases) {
        systemMessages.clear();
        CFileA f;
        EXPECT_THROW(c.call(f), vlm::ProgramEnded) << c.what;
        ASSERT_EQ(systemMessages.size(), 1u) << c.what;
        EXPECT_EQ(systemMessages[0], std::string("Internal Error in  FILEA  line ") + c.line + "!");
    }
    CFileA f;
    ASSERT_TRUE(f.Open(dir.file("data"), CFileA::modeReadWrite));
    EXPECT_THROW(f.Read(nullptr, 4), vlm::ProgramEnded);
    EXPECT_THROW(f.Write(nullptr, 4), vlm::ProgramEnded);
}

TEST_F(FileATest, CloseOnANeverOpenedFileDoesNothing) {
    CFileA f;
    f.Close();
    EXPECT_FALSE(f.IsOpen());
}
