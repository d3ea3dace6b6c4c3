/*
 * Checks CShare and Cvlm1App over freshly built sample libraries. Construction loads the interface
 * language's UI strings, messages, keyword tables and code table; on failure it sets
 * ConstructionPending and shows exactly one system message. The tests then cover MessBox, which
 * takes its type and text from the message records and honours MessageShowFlags, and AskStop and
 * ShowProgress, which set StopFlag. Code conversion and the file table are checked last. The
 * fixture captures system messages through the hook and routes questions to a ScriptedAsker for
 * the life of each test.
 */
#include "app/core/message_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "platform/system_message.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <filesystem>

namespace {

class ShareTest : public ::testing::Test {
protected:
    // asker is declared before scope, so it is built before scope takes it.
    ShareTest() : scope(asker) {
        vlm::setSystemMessageHook([this](const std::string&, const std::string& t) { systemMessages.push_back(t); });
    }
    // The hook is cleared before the members are destroyed, so no message is pushed into a vector
    // that is gone.
    ~ShareTest() override { vlm::setSystemMessageHook({}); }

    // Builds the library into the fixture's own folder and returns that folder.
    std::string library(const std::string& language = "english") {
        vlm::test::buildTestLibrary(dir.path(), language);
        return dir.path();
    }
    // Turns program-code bytes into a QString so they can be compared with UTF-8 literals.
    QString uni(const CShare& s, const std::string& code) { return s.CodeToUnicode(code); }

    vlm::test::TempFolder dir;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    std::vector<std::string> systemMessages;
};

}  // namespace

TEST_F(ShareTest, LoadsTheFilesOfEachInterfaceLanguage) {
    struct Case {
        const char* language;
        std::uint8_t id;
        const char* ok;       // UI string 0
        const char* message;  // text of message 37
    };
    const Case cases[] = {
        {"english", vlm::kLangEnglish, "OK", "Do you want to stop the operation?"},
        {"arabic", vlm::kLangArabic, "موافق", "هل تريد إيقاف العملية؟"},
        {"farsi", vlm::kLangFarsi, "تأييد", "آيا مي‌خواهيد عمليات متوقف شود؟"},
    };
    for (const auto& c : cases) {
        // Each language gets its own folder, so one case's files cannot leak into the next.
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), c.language);
        CShare share(folder.path());
        ASSERT_EQ(share.ConstructionPending, 0) << c.language;
        EXPECT_EQ(share.UiLanguage, c.id);
        EXPECT_EQ(uni(share, share.UiString(vlm::ui_string::kOk)), QString::fromUtf8(c.ok)) << c.language;
        EXPECT_EQ(uni(share, share.Messages.text(37)), QString::fromUtf8(c.message)) << c.language;
        // Caption 0 is the English program name under every language.
        EXPECT_EQ(share.EnglishCaption(0), "Velmora 2");  // window titles are always English
        // There is one show flag per message record.
        EXPECT_EQ(share.MessageShowFlags.size(), static_cast<std::size_t>(share.Messages.count()));
        // Keywords of all three languages whatever the interface: Arabic, Farsi, English.
        EXPECT_EQ(uni(share, share.ConditionWords[0][0]), QString::fromUtf8("قريب من"));
        EXPECT_EQ(uni(share, share.ConditionWords[0][1]), QString::fromUtf8("\u0646\u0632\u062F\u064A\u06A9"));  // keheh kept, yeh as Arabic yeh
        EXPECT_EQ(share.ConditionWords[0][2], "near");
        // Keywords 3 and 5 share the same English word.
        EXPECT_EQ(share.ConditionWords[5][2], share.ConditionWords[3][2]);
        EXPECT_EQ(share.UnitWords[2][2], "after");
        // The code table maps code byte 0xC7 to U+0627.
        EXPECT_EQ(share.CodeTable[0xC7], 0x0627);  // alef
        EXPECT_TRUE(systemMessages.empty());
    }
}

TEST_F(ShareTest, TracesItsConstructionSteps) {
    CShare share(library());
    ASSERT_GE(share.TraceLines.size(), 3u);
    // The first trace line records memory usage; later lines are found by fragment.
    EXPECT_NE(share.TraceLines.front().find("CShare Constructor - Mem Usage"), std::string::npos);
    EXPECT_NE(share.TraceLines[1].find("CShare Constructor line 143"), std::string::npos);
    const auto tables = std::find_if(share.TraceLines.begin(), share.TraceLines.end(),
                                     [](const std::string& l) { return l.find("GetFilenames line 65") != std::string::npos; });
    EXPECT_NE(tables, share.TraceLines.end());
    EXPECT_NE(share.TraceLines.back().find("CShare Constructor line 740"), std::string::npos);
}

TEST_F(ShareTest, FailuresStopTheConstructionWithOneMessage) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> damage;
        std::string expectedMessage;
    };
    const Case cases[] = {
        {"missing ini", [](const std::string& f) { std::filesystem::remove(f + "/Velmora2.ini"); },
         "Velmora2.ini not found"},
        {"unknown language", [](const std::string& f) { vlm::test::setIniValue(f + "/Velmora2.ini", "LANGUAGE", "german"); },
         "language \"german\" of "},
        {"missing code table", [](const std::string& f) { std::filesystem::remove(f + "/data/F1078"); },
         "data/F1078 not found"},
        {"short code table", [](const std::string& f) { vlm::test::writeFile(f + "/data/F1078", "abc"); },
         "data/F1078 is damaged"},
        {"offsets beyond the file",
         [](const std::string& f) {
             std::string s = vlm::test::readFile(f + "/data/F1072");
             // Bytes 4 and 5 of the file are set to 0xFF, which the case name treats as offsets
             // beyond its end.
             s[4] = '\xFF';
             s[5] = '\xFF';
             vlm::test::writeFile(f + "/data/F1072", s);
         },
         "data/F1072 is damaged"},
        {"message records cut off",
         [](const std::string& f) {
             std::string s = vlm::test::readFile(f + "/data/F1069");
             // Only the first half of the message records is left.
             vlm::test::writeFile(f + "/data/F1069", s.substr(0, s.size() / 2));
         },
         "data/F1069 is damaged"},
        {"missing Farsi strings for the keywords", [](const std::string& f) { std::filesystem::remove(f + "/data/F1073"); },
         "data/F1073 not found"},
        {"empty file", [](const std::string& f) { vlm::test::writeFile(f + "/data/F1063", ""); }, "data/F1063 is damaged"},
    };
    // The ini named with the unknown language, the menu strings too long to read named as damaged.
    for (const auto& c : cases) {
        vlm::test::TempFolder folder;
        vlm::test::buildTestLibrary(folder.path(), "english");
        // Each case damages one file of a freshly built library.
        c.damage(folder.path());
        systemMessages.clear();
        CShare share(folder.path());
        EXPECT_EQ(share.ConstructionPending, 1) << c.what;
        ASSERT_EQ(systemMessages.size(), 1u) << c.what;
        EXPECT_NE(systemMessages[0].find(c.expectedMessage), std::string::npos) << c.what << ": " << systemMessages[0];
        if (std::string(c.what) == "unknown language") {
            // The unknown-language message also names the ini file's full path.
            EXPECT_NE(systemMessages[0].find(folder.path() + "/Velmora2.ini"), std::string::npos) << systemMessages[0];
        }
    }
}

TEST_F(ShareTest, OversizedMenuStringsAreNamedAsDamagedNotMissing) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    const std::string menus = folder.path() + "/data/F1066";
    // 600 << 20 is 629,145,600 bytes; a file that large is reported as damaged, and the sparse
    // file means nothing is written.
    std::filesystem::resize_file(menus, 600ull << 20);  // sparse: nothing is read
    systemMessages.clear();
    Cvlm1App app(folder.path());
    EXPECT_NE(app.ConstructionPending, 0);
    ASSERT_EQ(systemMessages.size(), 1u);
    EXPECT_NE(systemMessages[0].find(menus + " is damaged"), std::string::npos) << systemMessages[0];
}

TEST_F(ShareTest, MessagesTakeTheirRecordFromTheFile) {
    CShare share(library());
    asker.push(vlm::kYes);
    EXPECT_EQ(share.MessBox(vlm::message::kStopOperation), vlm::kYes);
    asker.push(vlm::kRetry);
    EXPECT_EQ(share.MessBox(vlm::message::kRequiredFileNotOpened, "/some/file", {}, 0, 0, 0), vlm::kRetry);
    asker.push(vlm::kOk);
    EXPECT_EQ(share.MessBox(vlm::message::kGivenText, "Caller's own text", "Its caption", 1, 0, 2), vlm::kOk);
    const auto asked = asker.asked();
    ASSERT_EQ(asked.size(), 3u);
    // The stop-operation record gives type 4 and offers switching the message off; no argument
    // supplies either.
    EXPECT_EQ(asked[0].type, 4);  // yes/no from the record, not the arguments
    EXPECT_TRUE(asked[0].offersSwitchOff);
    EXPECT_EQ(asked[0].caption, "Velmora 2");
    EXPECT_EQ(asked[0].body, "Do you want to stop the operation?");
    EXPECT_EQ(asked[1].type, 2);
    // The file argument follows the record's text after a CRLF.
    EXPECT_EQ(asked[1].body, "A required file could not be opened.\r\n/some/file");
    EXPECT_EQ(asked[2].type, 1);
    EXPECT_EQ(asked[2].focusId, 2);
    // For the given-text message the caller's caption and text are shown, with focus 2 from this
    // call, and no switch-off is offered.
    EXPECT_EQ(asked[2].caption, "Its caption");
    EXPECT_EQ(asked[2].body, "Caller's own text");
    EXPECT_FALSE(asked[2].offersSwitchOff);
}

TEST_F(ShareTest, SwitchedOffMessagesAnswerCancelExceptFileErrors) {
    CShare share(library());
    share.MessageShowFlags.assign(share.MessageShowFlags.size(), 0);
    // A message switched off answers Cancel without asking.
    EXPECT_EQ(share.MessBox(vlm::message::kBookWindowLimit), vlm::kCancel);
    EXPECT_TRUE(asker.asked().empty());
    for (const int fileMessage :
         {vlm::message::kInsertDisc, vlm::message::kFileNotCreated, vlm::message::kRequiredFileNotOpened,
          vlm::message::kFileNotOpened, vlm::message::kFilePositionNotSet, vlm::message::kFileNotReadOrWritten}) {
        asker.push(vlm::kRetry);
        EXPECT_EQ(share.MessBox(fileMessage, "/f"), vlm::kRetry) << fileMessage;
    }
    // The six file messages are asked even while switched off.
    EXPECT_EQ(asker.asked().size(), 6u);
    // A number beyond the file is shown as the caller's text rather than read past the records.
    asker.push(vlm::kOk);
    constexpr int kNoSuchMessage = 9999;
    EXPECT_EQ(share.MessBox(kNoSuchMessage, "text"), vlm::kOk);
}

TEST_F(ShareTest, ErrorMessShowsMessage14) {
    CShare share(library());
    share.ErrorMess("details");
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_EQ(asker.asked()[0].number, vlm::message::kErrorOccurred);
    // The details follow the text of message 14 after a CRLF.
    EXPECT_EQ(asker.asked()[0].body, "An error occurred.\r\ndetails");
}

TEST_F(ShareTest, AskStop) {
    CShare share(library());
    struct Case {
        int confirm;
        bool switchedOff;
        std::vector<int> answers;
        int expectedStop;
        std::size_t expectedQuestions;
    };
    // Each case gives ConfirmStop, whether the question is switched off, the scripted answers, the
    // StopFlag expected and how many questions are asked.
    const Case cases[] = {
        {0, false, {}, 1, 0},                // no confirmation: stop at once
        {1, false, {vlm::kYes}, 1, 1},
        {1, false, {vlm::kNo}, 0, 1},
        {1, false, {vlm::kCancel}, 0, 1},
        {1, true, {}, 1, 0},                 // a switched-off confirmation means stop
    };
    for (const auto& c : cases) {
        vlm::ScriptedAsker a(c.answers);
        vlm::ScopedAsker s(a);
        share.ConfirmStop = c.confirm;
        // Index 36 holds the flag of message 37, the stop question, so the flags are indexed by
        // message number minus one.
        share.MessageShowFlags[36] = c.switchedOff ? 0 : 1;
        share.StopFlag = 0;
        // No and Cancel both mean carry on; AskStop returns true only when StopFlag ends at 1.
        EXPECT_EQ(share.AskStop(), c.expectedStop != 0);
        EXPECT_EQ(share.StopFlag, c.expectedStop);
        EXPECT_EQ(a.asked().size(), c.expectedQuestions);
    }
}

TEST_F(ShareTest, ShowProgressTextEscAndOtherKeys) {
    Cvlm1App app(library());
    std::vector<std::string> pane;
    app.m_statusPane1 = [&](const std::string& t) { pane.push_back(t); };
    app.ConfirmStop = 0;
    app.m_nProgressCurrent = 3;
    app.m_nProgressCount = 10;
    vlm::longop::clearKeyPresses();
    // With no text the pane shows the counts, "3 of 10".
    app.ShowProgress({}, 1);
    vlm::longop::recordKeyPress(Qt::Key_A);
    vlm::longop::recordKeyPress(Qt::Key_Escape);
    // Each call takes one recorded key; the A comes first and has no effect.
    app.ShowProgress("Saving", 0);
    EXPECT_EQ(app.StopFlag, 0);  // the first call takes only the A, which is lost
    app.ShowProgress("Saving", 0);
    // With ConfirmStop 0 the Escape stops at once without a question.
    EXPECT_EQ(app.StopFlag, 1);
    EXPECT_EQ(pane, (std::vector<std::string>{"3 of 10", "Saving", "Saving"}));
}

TEST_F(ShareTest, CodeConversionRoundTrip) {
    CShare share(library());
    const QString text = QString::fromUtf8("بسم الله 123 abc");
    // Arabic letters, digits and Latin letters all survive the conversion both ways.
    EXPECT_EQ(share.CodeToUnicode(share.UnicodeToCode(text)), text);
}

TEST_F(ShareTest, TheSampleLibraryFillsEveryEntry) {
    CShare share(library());
    ASSERT_EQ(share.FileTable.size(), 116u);
    // The first 84 entries name files that the sample library creates.
    for (int n = 0; n < 84; ++n) EXPECT_TRUE(std::filesystem::exists(share.FileTable[static_cast<std::size_t>(n)])) << n;
    // The write-state file is 32 bytes long.
    EXPECT_EQ(std::filesystem::file_size(share.FilePath(vlm::entry::kWriteState)), 32u);
}
