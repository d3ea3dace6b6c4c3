// The option pages' rules without their windows: number fields, the quota,
// the text styles' allowed changes, the key captions, the font folder and
// the deletion of a stored word result.
#include "app/core/ccrc.h"
#include "app/core/style_defaults.h"
#include "options/core/archive_quota.h"
#include "options/core/font_folder.h"
#include "options/core/keyboard_labels.h"
#include "options/core/number_field.h"
#include "options/core/stored_results.h"
#include "options/core/text_style_rules.h"
#include "search/core/search_archive.h"
#include "tests/support/test_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using vlm::test::TempFolder;

namespace {

// Writes in binary mode, so the bytes land exactly as given, with no newline translation.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

TEST(NumberField, RefusesOutsideItsRangeAndShowsTheNearerEnd) {
    struct Case {
        const char* text;
        int minimum, maximum;
        bool accepted;
        int value;
        const char* correction;
    };
    // Only leading digits are read ("7x" gives 7), and a leading space is allowed. A refusal
    // offers the nearer bound: 0 gives "1", 2000 gives "1638", and an empty text or an overflowing
    // one gives the bound shown.
    const Case cases[] = {
        {"0", 1, 1638, false, 0, "1"},          {"2000", 1, 1638, false, 0, "1638"},
        {"12", 1, 1638, true, 12, ""},          {"-5", 1, 100, false, 0, "1"},
        {"", 1, 100, false, 0, "1"},            {"31", 1, 30, false, 0, "30"},
        {" 30", 1, 30, true, 30, ""},           {"7x", 1, 30, true, 7, ""},
        {"99999999999999999999999", 1, 1000, false, 0, "1000"},
    };
    for (const Case& c : cases) {
        const auto f = vlm::options::checkNumberField(c.text, c.minimum, c.maximum);
        EXPECT_EQ(f.accepted, c.accepted) << c.text;
        if (c.accepted) EXPECT_EQ(f.value, c.value) << c.text;
        else EXPECT_EQ(f.correction, c.correction) << c.text;
    }
}

TEST(ArchiveQuota, WholeHundredsOfMegabytesTimesThePercentage) {
    // 35,000,000,000 bytes is 350 whole hundreds of MB, and 20% of that is 70 hundreds, or 7000
    // MB. 99,999,999 bytes rounds down to 0 hundreds, and 250,000,000 rounds down to 200 MB.
    EXPECT_EQ(vlm::options::archiveQuotaMB(35'000'000'000ull, 20), 7000u);
    EXPECT_EQ(vlm::options::archiveQuotaMB(99'999'999ull, 20), 0u);
    EXPECT_EQ(vlm::options::archiveQuotaMB(250'000'000ull, 100), 200u);
    EXPECT_EQ(vlm::options::archiveQuotaMB(35'000'000'000ull, 0), 0u);
}

TEST(TextStyleRules, EachStyleAllowsWhatItsRowSays) {
    struct Case {
        int style;
        bool text, back, face, size;
    };
    // Each row lists, for one style, whether the text colour, the back colour, the face and look,
    // and the size may change.
    const Case cases[] = {
        {0, true, true, true, true},     {1, false, false, false, false}, {4, true, false, false, false},
        {11, true, true, true, true},    {13, false, false, true, false}, {19, false, false, true, false},
        {20, false, false, true, true},  {23, false, false, true, false}, {24, false, false, false, false},
    };
    for (const Case& c : cases) {
        const auto a = vlm::options::textStyleChanges(c.style);
        EXPECT_EQ(a.textColor, c.text) << c.style;
        EXPECT_EQ(a.backColor, c.back) << c.style;
        EXPECT_EQ(a.faceAndLook, c.face) << c.style;
        EXPECT_EQ(a.size, c.size) << c.style;
    }
}

TEST(TextStyleRules, StyleOneFollowsTheFontOfStyleZeroButKeepsItsColours) {
    vlm::TextStyleArray styles{};
    styles[0].font.height = 200;
    styles[0].font.weight = 700;
    styles[0].font.setFace("Amiri");
    styles[1].textColor = 0x123456;
    // followStyleZero copies the height, weight and face into style 1 but leaves its text colour
    // alone.
    vlm::options::followStyleZero(styles);
    EXPECT_EQ(styles[1].font.height, 200);
    EXPECT_EQ(styles[1].font.weight, 700);
    EXPECT_EQ(styles[1].font.face(), "Amiri");
    EXPECT_EQ(styles[1].textColor, 0x123456u);
}

// A part's card and hit styles that stood at its text's size follow a new
// size of it; one the user gave a size of its own, and other parts, keep theirs.
TEST(TextStyleRules, MarkStylesAtTheTextsSizeFollowANewSize) {
    struct Case {
        const char* name;
        int style;                          // the style whose size changed
        std::vector<int> follow, keep;      // marks that follow, styles that keep their 120
    };
    // Each text part owns the two mark styles that follow its number: 0 has 2 and 3, 5 has 6 and
    // 7, and 9 has 10 and 11. A mark style or a window style that changes moves no mark.
    const Case cases[] = {
        {"main text", 0, {2, 3}, {6, 7, 10, 11}},
        {"commentary", 5, {6, 7}, {2, 3, 10, 11}},
        {"footnotes", 9, {10, 11}, {2, 3, 6, 7}},
        {"a mark style itself", 2, {}, {3, 6, 7, 10, 11}},
        {"a window style", 13, {}, {2, 3, 6, 7, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlm::TextStyleArray styles{};
        for (auto& s : styles) s.font.height = 120;
        styles[static_cast<std::size_t>(c.style)].font.height = 160;
        // The last argument is the old size: only marks still at 120 take the new 160.
        vlm::options::marksFollowTextSize(styles, c.style, 120);
        for (int m : c.follow) EXPECT_EQ(styles[static_cast<std::size_t>(m)].font.height, 160) << m;
        for (int m : c.keep) EXPECT_EQ(styles[static_cast<std::size_t>(m)].font.height, 120) << m;
    }
    vlm::TextStyleArray own{};
    for (auto& s : own) s.font.height = 120;
    // At 140, the card style no longer matches the old 120, so it keeps its own size, while style
    // 3, still at 120, follows.
    own[2].font.height = 140;  // the card style's own size
    own[0].font.height = 160;
    vlm::options::marksFollowTextSize(own, 0, 120);
    EXPECT_EQ(own[2].font.height, 140) << "a size of its own stays";
    EXPECT_EQ(own[3].font.height, 160);
}

TEST(KeyboardLabels, TheNamedKeysStayAndTheLetterKeysFollowTheLanguage) {
    const auto english = vlm::options::keyboardLabels(vlm::kLangEnglish);
    const auto arabic = vlm::options::keyboardLabels(vlm::kLangArabic);
    const auto farsi = vlm::options::keyboardLabels(vlm::kLangFarsi);
    ASSERT_TRUE(english && arabic && farsi);
    EXPECT_FALSE(vlm::options::keyboardLabels(vlm::kLangNone));
    // Each set holds 61 unshifted captions followed by their shifted ones, so 61 + q is shifted Q
    // and 61 + 7 is shifted 7.
    const int q = 15, shiftedSeven = 61 + 7;
    EXPECT_EQ((*english)[0].text, "`");
    EXPECT_EQ((*english)[q].text, "q");
    EXPECT_EQ((*english)[61 + q].text, "Q");
    EXPECT_EQ((*english)[shiftedSeven].text, "&&") << "a caption shows & only doubled";
    EXPECT_EQ((*arabic)[q].text, "\xD6") << "dad on the Q key";
    EXPECT_NE((*farsi)[q].text, (*english)[q].text);
    // The named keys and their images are the same in every language set.
    for (const auto* set : {&*english, &*arabic, &*farsi}) {
        EXPECT_EQ((*set)[13].text, "Back Space");
        EXPECT_EQ((*set)[40].text, "Enter");
        EXPECT_EQ((*set)[61 + 56].text, "Space");
        EXPECT_EQ((*set)[54].image, 32);
        EXPECT_EQ((*set)[59].image, 31);
    }
}

TEST(FontFolder, NewFilesAreCopiedButNeverOverAFileOfTheSameName) {
    TempFolder from, fonts;
    writeFile(fs::path(from.path()) / "First.ttf", "one");
    writeFile(fs::path(from.path()) / "Second.TTF", "two");
    writeFile(fs::path(fonts.path()) / "Taken.ttf", "old");
    writeFile(fs::path(from.path()) / "Taken.ttf", "new");
    const auto copy = vlm::options::copyFontFiles(
        {from.path() + "/First.ttf", from.path() + "/Second.TTF", from.path() + "/Taken.ttf", from.path() + "/Gone.ttf"},
        fonts.path());
    // First.ttf and Second.TTF are copied. Taken.ttf is refused because the folder already has a
    // file of that name, and Gone.ttf does not exist, which makes two failures.
    EXPECT_EQ(copy.copied.size(), 2u);
    EXPECT_EQ(copy.failed.size(), 2u);
    EXPECT_EQ(vlm::test::readFile(fonts.path() + "/Taken.ttf"), "old");
    EXPECT_EQ(vlm::test::readFile(fonts.path() + "/Second.TTF"), "two");
}

TEST(FontFolder, TheProgramsOwnFontsAreNeverOfferedForRemovalWhateverTheirCase) {
    TempFolder fonts;
    for (const char* name : {"vlm2_smp.ttf", "VLM2_TRD.TTF", "Vlm2_Cur.Ttf", "VLM2_THM.ttf", "Mine.ttf", "Other.TTF",
                             "notes.txt"})
        writeFile(fs::path(fonts.path()) / name, "x");
    // The program's own names are matched without regard to case, so all four of its fonts are
    // left out, and notes.txt is left out as not being a font file.
    const auto names = vlm::options::removableFontFiles(
        fonts.path(), {"VLM2_SMP.TTF", "VLM2_TRD.TTF", "VLM2_CUR.TTF", "VLM2_THM.TTF"});
    EXPECT_EQ(names, (std::vector<std::string>{"Mine.ttf", "Other.TTF"}));
    // A name that carries a path is not a plain file name.
    EXPECT_FALSE(vlm::options::isPlainFileName("../Mine.ttf"));
    EXPECT_TRUE(vlm::options::isPlainFileName("Mine.ttf"));
}

TEST(StoredResults, DeletingARowDeletesItsFileButNothingOutsideTheResultFolder) {
    TempFolder cache, elsewhere, data;
    const std::string cacheFolder = cache.path() + "/";
    vlm::search::SearchArchive archive(data.path() + "/F6003", cacheFolder, 16);
    writeFile(fs::path(cache.path()) / "SRW1.ARS", "hits");
    writeFile(fs::path(elsewhere.path()) / "precious.txt", "keep");
    vlm::search::SF6003 inside, outside;
    inside.path = cacheFolder + "SRW1.ARS";
    inside.word = "abc";
    outside.path = elsewhere.path() + "/precious.txt";
    outside.word = "def";
    // The index rows are set directly: one points into the result folder, and the other points to
    // a file outside it.
    archive.m_aArchive = {inside, outside};

    // Deleting row 0 removes both the row and its file in the result folder.
    EXPECT_TRUE(vlm::options::deleteStoredResult(archive, 0));
    EXPECT_FALSE(fs::exists(inside.path));
    ASSERT_EQ(archive.m_aArchive.size(), 1u);
    // The row whose path lies outside is still removed from the index, but its file is left
    // untouched.
    EXPECT_TRUE(vlm::options::deleteStoredResult(archive, 0));
    EXPECT_TRUE(archive.m_aArchive.empty());
    EXPECT_EQ(vlm::test::readFile(outside.path), "keep") << "a path from the index never deletes a file elsewhere";
    // Deleting from an empty index returns false.
    EXPECT_FALSE(vlm::options::deleteStoredResult(archive, 0));

    vlm::search::SearchArchive reread(data.path() + "/F6003", cacheFolder, 16);
    // Reading the index back from disk shows that each deletion also wrote the index file.
    reread.ReadArchive();
    EXPECT_TRUE(reread.m_aArchive.empty()) << "the index was written back";
}
