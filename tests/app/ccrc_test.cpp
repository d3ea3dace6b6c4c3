/*
 * Checks how Ccrc reads its ini file. The [files] keys fill FileTable group by group and set the
 * F2, F3 and F4 counts, and [rwfiles] and [rwfiles2] follow them. [paths] become folders ending in
 * a slash, and LANGUAGE sets UiLanguage. Problems are shown through the system message hook, which
 * the fixture captures as caption and text, and GetAddedFilenames, called after a load, builds the
 * personal table from pathattach.
 */
#include "app/core/ccrc.h"
#include "platform/file_system.h"
#include "platform/system_message.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Installs a hook for the object's lifetime and removes it in the destructor, so one test's
// messages never reach another.
struct CapturedMessages {
    CapturedMessages() {
        vlm::setSystemMessageHook([this](const std::string& caption, const std::string& text) {
            texts.push_back(caption + ": " + text);
        });
    }
    ~CapturedMessages() { vlm::setSystemMessageHook({}); }
    std::vector<std::string> texts;
};

// Writes the prefix plus a three-digit number as the key, with a data/ path: keys("F1", 0, 1)
// gives F1000=data/F1000 and F1001=data/F1001.
std::string keys(const char* prefix, int from, int to) {
    std::string s;
    char name[16];
    for (int n = from; n <= to; ++n) {
        std::snprintf(name, sizeof name, "%s%03d", prefix, n);
        s += std::string(name) + "=data/" + name + "\n";
    }
    return s;
}

std::string pathsSection() {
    return "[paths]\nlastsrch=u/s\nlastsrchw=u/w\nlastsrchr=u/r\nlastcomm=u/c\nlastsubj=u/j\nlastexit=u/x\n"
           "pathfont=fonts\npathhelp=help\npathcoding=u/coding\npathattach=personal\npathtemp=u/t\npatharchive=u/a\n";
}

// F1000-F1078, F2000, F2500, F3000-F3001 and F4000: 84 library keys.
std::string standardFiles() {
    return "[files]\n" + keys("F1", 0, 78) + "F2000=data/F2000\nF2500=data/F2500\n" + keys("F3", 0, 1) +
           "F4000=data/F4000\n";
}

// F5000 to F5026 are 27 keys, and F6000 to F6004 are five.
std::string rwFiles() { return "[rwfiles]\n" + keys("F5", 0, 26) + "[rwfiles2]\n" + keys("F6", 0, 4); }

class CcrcTest : public ::testing::Test {
protected:
    // The u folder is made first, because all the [paths] values lie under it.
    bool load(const std::string& ini) {
        std::filesystem::create_directories(dir.file("u"));
        vlm::test::writeFile(dir.file("Velmora2.ini"), ini);
        return crc.GetFilenames(dir.file("Velmora2.ini"));
    }
    // The values are relative, and the table holds them joined to the ini file's folder.
    std::string data(const std::string& key) const { return dir.path() + "/data/" + key; }

    vlm::test::TempFolder dir;
    Ccrc crc;
    CapturedMessages messages;
};

}  // namespace

// 84 library keys, then 27 and 5 read-write keys, make 116 entries.
TEST_F(CcrcTest, PlacesTheKeyGroupsInTableOrder) {
    ASSERT_TRUE(load(standardFiles() + rwFiles() + pathsSection()));
    EXPECT_EQ(crc.m_nLibraryFileCount, 84);
    EXPECT_EQ(crc.m_nF2Count, 2);
    EXPECT_EQ(crc.m_nF3Count, 2);
    EXPECT_EQ(crc.m_nF4Count, 1);
    EXPECT_EQ(crc.FileTable[78], data("F1078"));
    EXPECT_EQ(crc.FileTable[79], data("F2000"));
    EXPECT_EQ(crc.FileTable[80], data("F2500"));
    EXPECT_EQ(crc.FileTable[81], data("F3000"));
    EXPECT_EQ(crc.FileTable[82], data("F3001"));
    EXPECT_EQ(crc.FileTable[83], data("F4000"));
    EXPECT_EQ(crc.m_F2Paths, (std::vector<std::string>{data("F2000"), data("F2500")}));
    EXPECT_EQ(crc.m_F3Paths, (std::vector<std::string>{data("F3000"), data("F3001")}));
    // [rwfiles] fills 84-110, [rwfiles2] 111-115.
    ASSERT_EQ(crc.FileTable.size(), 116u);
    EXPECT_EQ(crc.FileTable[84], data("F5000"));
    EXPECT_EQ(crc.FileTable[100], data("F5016"));
    EXPECT_EQ(crc.FileTable[110], data("F5026"));
    EXPECT_EQ(crc.FileTable[111], data("F6000"));
    EXPECT_EQ(crc.FileTable[115], data("F6004"));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CcrcTest, AnEmptyKeyLeavesNoGap) {
    std::string ini = standardFiles();
    // The 16 characters of "F1005=data/F1005" become an empty value.
    ini.replace(ini.find("F1005=data/F1005"), 16, "F1005=");
    ini += "F1079=data/F1079\n";  // keeps the count at 84
    ASSERT_TRUE(load(ini + rwFiles() + pathsSection()));
    EXPECT_EQ(crc.FileTable[4], data("F1004"));
    // The empty key is skipped, so F1006 moves up to slot 5 and F1079 ends at 78.
    EXPECT_EQ(crc.FileTable[5], data("F1006"));
    EXPECT_EQ(crc.FileTable[78], data("F1079"));
}

// There is one key more than the program's 84. The message gives both counts, the table keeps the
// 85 keys read, and [paths] is not reached.
TEST_F(CcrcTest, AWrongLibraryKeyCountStopsWithBothNumbers) {
    ASSERT_FALSE(load(standardFiles() + "F4001=data/F4001\n" + rwFiles() + pathsSection()));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Total file number in program is 84"), std::string::npos);
    EXPECT_NE(messages.texts[0].find("not equal with ini file=85"), std::string::npos);
    EXPECT_EQ(crc.FileTable.size(), 85u);  // nothing after the count check
    EXPECT_TRUE(crc.m_folders.pathtemp.empty());
}

TEST_F(CcrcTest, LanguageValues) {
    struct Case {
        const char* section;
        std::uint8_t expected;
    };
    // Names match in any case, and a value of just a counts as Arabic. With no section the default
    // is Farsi, while an unknown or empty value gives none.
    const Case cases[] = {
        {"[LANGUAGE]\nLANGUAGE=Arabic\n", vlm::kLangArabic}, {"[LANGUAGE]\nLANGUAGE=arabic\n", vlm::kLangArabic},
        {"[language]\nlanguage=a\n", vlm::kLangArabic},      {"[LANGUAGE]\nLANGUAGE=english\n", vlm::kLangEnglish},
        {"[LANGUAGE]\nLANGUAGE=farsi\n", vlm::kLangFarsi},   {"", vlm::kLangFarsi},
        {"[LANGUAGE]\nLANGUAGE=german\n", vlm::kLangNone},   {"[LANGUAGE]\nLANGUAGE=\n", vlm::kLangNone},
    };
    for (const auto& c : cases) {
        // Each case uses its own Ccrc and leaves out the read-write sections; only the language is
        // checked, not the result of the load.
        Ccrc fresh;
        vlm::test::writeFile(dir.file("Velmora2.ini"), std::string(c.section) + standardFiles() + pathsSection());
        fresh.GetFilenames(dir.file("Velmora2.ini"));
        EXPECT_EQ(fresh.UiLanguage, c.expected) << c.section;
    }
}

TEST_F(CcrcTest, FoldersEndInASlashAndAreCreated) {
    ASSERT_TRUE(load(standardFiles() + rwFiles() + pathsSection()));
    // u/t is resolved under the ini file's folder and gains a trailing slash.
    EXPECT_EQ(crc.m_folders.pathtemp, dir.path() + "/u/t/");
    EXPECT_TRUE(vlm::folderExists(crc.m_folders.pathtemp));
    EXPECT_TRUE(vlm::folderExists(crc.m_folders.lastexit));
    EXPECT_FALSE(vlm::folderExists(crc.m_folders.pathfont));  // fonts and help are never created
    EXPECT_FALSE(vlm::folderExists(crc.m_folders.pathhelp));
}

TEST_F(CcrcTest, AnEmptyFolderIsRefusedRatherThanTakenAsTheRoot) {
    std::string paths = pathsSection();
    // The 12 characters of "lastexit=u/x" become an empty value.
    paths.replace(paths.find("lastexit=u/x"), 12, "lastexit=");
    // An empty folder value is refused with one message that names its key.
    EXPECT_FALSE(load(standardFiles() + rwFiles() + paths));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("lastexit"), std::string::npos);
}

TEST_F(CcrcTest, MissingIniGivesTheCountMessage) {
    // A missing file reads as zero keys, so it fails the same count check.
    EXPECT_FALSE(crc.GetFilenames(dir.file("missing.ini")));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("not equal with ini file=0"), std::string::npos);
}

TEST_F(CcrcTest, PersonalFilesFollowTheLibraryNamesAndStopAtTheFirstGap) {
    ASSERT_TRUE(load(standardFiles() + rwFiles() + pathsSection()));
    const std::string attach = crc.m_folders.pathattach;
    // Only these three files exist; the add_F1 names are listed whether they exist or not.
    for (const char* name : {"add_F2500", "add_F2501", "add_F3001"}) vlm::test::writeFile(attach + name, "x");
    crc.GetAddedFilenames();
    // This is 79 add_F1 names plus the two F2 files counted.
    ASSERT_EQ(crc.AddFileTable.size(), 79u + 2u);
    EXPECT_EQ(crc.AddFileTable[0], attach + "add_F1000");
    EXPECT_EQ(crc.AddFileTable[78], attach + "add_F1078");
    // add_F2000 is missing, so only the second range counts; add_F3000 is missing, so F3 counts none.
    EXPECT_EQ(crc.m_nAddF2Count, 2);
    EXPECT_EQ(crc.AddFileTable[79], attach + "add_F2500");
    EXPECT_EQ(crc.m_nAddF3Count, 0);

    vlm::test::writeFile(attach + "add_F2000", "x");
    vlm::test::writeFile(attach + "add_F3000", "x");
    crc.GetAddedFilenames();
    // With add_F2000 present, the first range adds one file, for 3 in all; add_F3000 opens F3,
    // which now counts both of its files.
    EXPECT_EQ(crc.m_nAddF2Count, 3);
    EXPECT_EQ(crc.m_nAddF3Count, 2);
    EXPECT_EQ(crc.AddFileTable.back(), attach + "add_F3001");
}
