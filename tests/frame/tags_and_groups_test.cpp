// The tag file and the group file as the frame reads them, the merge of the
// personal collection's tags and the sizing of the group choices.
#include "frame/core/book_groups.h"
#include "frame/core/frame_tags.h"
#include "app/core/group_file.h"
#include "frame/core/tag_file.h"
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace vlm::frame;

namespace {

// Builds a head with the given record count; active defaults to 1 and the unused fields keep their
// defaults.
TagHead head(std::uint32_t count, std::uint8_t active = 1) {
    TagHead h;
    h.active = active;
    h.count = count;
    return h;
}

// Builds one occurrence: positions first..last, the tag's index among the names, and the unit it
// lies in.
AllTagInFile occ(std::uint64_t first, std::uint64_t last, std::uint16_t tag, std::uint32_t unit) {
    AllTagInFile r;
    r.first = first;
    r.last = last;
    r.tag = tag;
    r.unit = unit;
    return r;
}

// Two tags of width 4; 3 library books.
TagFileContents libraryTags() {
    TagFileContents c;
    // Width 4 fixes each name at four bytes; the second name is zero-padded, so padding must
    // survive the round trip.
    c.nameWidth = 4;
    c.names = {std::string("head"), std::string("ve\0\0", 4)};
    c.heads = {head(2), head(1, 0)};
    c.occurrences = {occ(10, 20, 0, 0), occ(500, 510, 0, 8 /* footnotes (part 2) of book 3 */), occ(30, 31, 1, 1)};
    c.heads[0].unused1 = {7, 8};  // bytes the program never reads survive a round trip
    c.heads[1].unused2 = {1, 2, 3, 4};
    c.occurrences[2].unused = 9;
    return c;
}

}  // namespace

TEST(TagFile, RoundTripAndTrailingPartialRecord) {
    const TagFileContents c = libraryTags();
    const std::string bytes = WriteTagFile(c);
    // The 103 bytes are a 4-byte header, two 4-byte names, two 11-byte heads and three 23-byte
    // occurrences; the damaged-file offsets below follow this layout.
    ASSERT_EQ(bytes.size(), 4 + 2 * 4 + 2 * 11 + 3 * 23u);
    TagFileContents back;
    // 9 is the unit bound the reader enforces: unit 8 here passes, and unit 99 below is refused.
    ASSERT_EQ(ReadTagFile(bytes, 9, back, "tags"), std::nullopt);
    EXPECT_EQ(back, c);
    EXPECT_EQ(WriteTagFile(back), bytes);
    // A cut last record is dropped, as the record count is a whole number.
    TagFileContents cut = c;
    // Dropping the last record and zeroing its head's count keeps heads and records consistent;
    // the 10 extra bytes are shorter than one 23-byte record.
    cut.heads[1].count = 0;
    cut.occurrences.pop_back();
    ASSERT_EQ(ReadTagFile(WriteTagFile(cut) + std::string(10, 'x'), 9, back, "tags"), std::nullopt);
    EXPECT_EQ(back.occurrences.size(), 2u);
}

TEST(TagFile, DamagedFilesAreRefusedWithoutTouchingTheResult) {
    const std::string good = WriteTagFile(libraryTags());
    // Overwrites bytes.size() bytes at offset at, keeping the file's length.
    const auto patched = [&](std::size_t at, std::string bytes) {
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // 34 is where the occurrence records start. Within a record the first position is at +0, the
    // tag at +16 and the unit at +18.
    const std::size_t occurrences = 4 + 8 + 22;
    std::string u16max;
    vlm::appendU16(u16max, 0xFFFF);
    std::string big;
    vlm::appendU32(big, 1000);
    std::string unit99;
    vlm::appendU32(unit99, 99);
    std::string tag7;
    vlm::appendU16(tag7, 7);
    std::string tag0;
    vlm::appendU16(tag0, 0);
    std::string firstAfterLast;
    vlm::appendU64(firstAfterLast, 999);
    // In order: 0xFFFF at byte 2 sends the names past the end; 22 bytes stop inside the first
    // head; the first head's count becomes 1000; the third record's tag 7 has no name; tags 1, 0,
    // 0 break the order; unit 99; first 999 after last 20.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"shorter than the header", good.substr(0, 3)},
        {"names past the end", patched(2, u16max)},
        {"heads past the end", good.substr(0, 4 + 8 + 10)},
        {"count larger than the records", patched(4 + 8 + 3, big)},
        {"tag outside the names", patched(occurrences + 2 * 23 + 16, tag7)},
        {"records out of tag order", patched(occurrences + 2 * 23 + 16, tag0).replace(occurrences + 16, 2, std::string("\1\0", 2))},
        {"unit outside the books", patched(occurrences + 18, unit99)},
        {"first after last", patched(occurrences, firstAfterLast)},
    };
    for (const auto& c : cases) {
        TagFileContents out;
        // 77 is a marker: any field taken from a refused file would overwrite it.
        out.nameWidth = 77;
        const auto r = ReadTagFile(c.bytes, 9, out, "tags");
        // A returned value means refusal; it names the file and gives a reason.
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->file, "tags") << c.name;
        EXPECT_FALSE(r->reason.empty()) << c.name;
        EXPECT_EQ(out.nameWidth, 77) << c.name << ": nothing taken from a refused file";
    }
}

TEST(TagMerge, WithoutPersonalBooksTheListIsTheFileInItsOrder) {
    FrameTags tags;
    const TagFileContents lib = libraryTags();
    LoadLibraryTags(tags, lib);
    // Three library books, no personal books; the library blocks end at 100, 600 and 900.
    MergePersonalTags(tags, {}, {}, TagMergeLayout{3, 0, {100, 600, 900}, {}});
    EXPECT_EQ(tags.m_aTagOccurrences, lib.occurrences);
    EXPECT_EQ(tags.m_nTagOccurrences, 3u);
    EXPECT_TRUE(tags.m_aUserTagHeads.empty());
}

TEST(TagMerge, BothCollectionsInOneNumberingSortedWithSummedCounts) {
    FrameTags tags;
    LoadLibraryTags(tags, libraryTags());
    // Library blocks end at 100 (main texts), 600 (footnotes), 900 (commentaries);
    // the personal collection's two books at 40, 70, 90.
    const TagMergeLayout layout{3, 2, {100, 600, 900}, {40, 70, 90}};
    const std::vector<TagHead> personalHeads{head(2), head(0)};
    const std::vector<AllTagInFile> personal{
        occ(75, 80, 0, 2),  // commentary (part 1) of personal book 1: block 2
        occ(5, 6, 0, 1),    // main text of personal book 2
    };
    // With 3 library and 2 personal books, a library unit part × 3 + b becomes part × 5 + b, and a
    // personal unit part × 2 + b becomes part × 5 + 3 + b. A library position gains the personal
    // positions of earlier blocks; a personal position gains the library's up to the end of its
    // own block.
    MergePersonalTags(tags, personalHeads, personal, layout);

    std::vector<AllTagInFile> expected{
        occ(10, 20, 0, 0),                            // library main text stays
        occ(5 + 100, 6 + 100, 0, 3 + 1),              // personal book 2 is book 5: unit 4
        occ(500 + 40, 510 + 40, 0, 2 + 2 * 5),        // library footnotes move past the personal main texts
        occ(75 + 900, 80 + 900, 0, 3 + 0 + 1 * 5),    // after the library's commentaries, unit book + 1 x 5
        occ(30, 31, 1, 1),
    };
    expected.back().unused = 9;
    EXPECT_EQ(tags.m_aTagOccurrences, expected);
    // Tag 0 counts its 2 library and 2 personal records, and tag 1 its one library record.
    EXPECT_EQ(tags.m_aTagHeads[0].count, 4u);
    EXPECT_EQ(tags.m_aTagHeads[1].count, 1u);
    const auto total = std::accumulate(tags.m_aTagHeads.begin(), tags.m_aTagHeads.end(), std::size_t{0},
                                       [](std::size_t s, const TagHead& h) { return s + h.count; });
    // The heads' counts must add up to the merged records, here 5.
    EXPECT_EQ(total, tags.m_aTagOccurrences.size());
    EXPECT_TRUE(std::is_sorted(tags.m_aTagOccurrences.begin(), tags.m_aTagOccurrences.end(), CompareAllTagInFile));
    // The personal heads are kept apart, unchanged.
    EXPECT_EQ(tags.m_aUserTagHeads, personalHeads);
}

TEST(TagMerge, PersonalFileIsReadWithTheLibrarysWidthAndCount) {
    TagFileContents personal = libraryTags();
    personal.names = {"xxxx", "yyyy"};  // never read: the library's names stand
    personal.heads = {head(1), head(0)};
    personal.occurrences = {occ(1, 2, 0, 5)};
    std::vector<TagHead> heads;
    std::vector<AllTagInFile> occurrences;
    // 2 and 4 supply the library's name count and width, and 6 is the unit bound: unit 5 passes
    // with 6 and is refused with 3 below.
    ASSERT_EQ(ReadPersonalTagFile(WriteTagFile(personal), 2, 4, 6, heads, occurrences, "tags"), std::nullopt);
    EXPECT_EQ(occurrences, personal.occurrences);
    // An empty personal file adds nothing; one whose unit lies outside its books is damaged.
    ASSERT_EQ(ReadPersonalTagFile("", 2, 4, 6, heads, occurrences, "tags"), std::nullopt);
    EXPECT_TRUE(heads.empty());
    EXPECT_NE(ReadPersonalTagFile(WriteTagFile(personal), 2, 4, 3, heads, occurrences, "tags"), std::nullopt);
}

TEST(TagSwitches, DefaultsOnlyWhenNoneWereSaved) {
    std::int32_t count = -1;
    std::vector<std::uint8_t> switches;
    // With nothing saved (count -1) and 10 given, the result has 13 switches; the first three are
    // zero and the rest nonzero.
    DefaultTagSwitches(count, switches, 10);
    EXPECT_EQ(count, 13);
    ASSERT_EQ(switches.size(), 13u);
    EXPECT_EQ(std::count(switches.begin(), switches.end(), 0), 3);
    EXPECT_EQ(switches[0] + switches[1] + switches[2], 0);
    // A saved count is kept along with its bytes, even when it is shorter than 13.
    count = 2;
    switches = {1, 0};
    DefaultTagSwitches(count, switches, 10);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(switches, (std::vector<std::uint8_t>{1, 0}));
}

TEST(GroupFile, NamesRunToTheNextOffsetAndTheLastToTheEnd) {
    std::string bytes;
    vlm::appendU16(bytes, 3);
    // The header is a 16-bit count and three 16-bit offsets, 8 bytes, so the first name starts at
    // 8. Each name ends at the next offset and the last at the file's end: 8..12, 12..20, 20..25.
    for (int o : {8, 12, 20}) vlm::appendU16(bytes, static_cast<std::uint16_t>(o));
    bytes += "AAAABBBBBBBBCCCCC";
    ASSERT_EQ(bytes.size(), 25u);
    std::vector<std::string> names;
    ASSERT_EQ(vlm::ReadGroupFile(bytes, names, "groups"), std::nullopt);
    EXPECT_EQ(names, (std::vector<std::string>{"AAAA", "BBBBBBBB", "CCCCC"}));
    // Writing the names back gives the same 25 bytes.
    EXPECT_EQ(vlm::WriteGroupFile(names), bytes);
    std::string empty;
    vlm::appendU16(empty, 0);
    ASSERT_EQ(vlm::ReadGroupFile(empty, names, "groups"), std::nullopt);
    EXPECT_TRUE(names.empty());
}

TEST(GroupFile, DamagedFilesAreRefused) {
    // Writes a count, the given offsets and tail filler bytes; for n = 2 the header is 6 bytes.
    const auto file = [](std::uint16_t n, std::vector<std::uint16_t> offsets, std::size_t tail) {
        std::string b;
        vlm::appendU16(b, n);
        for (auto o : offsets) vlm::appendU16(b, o);
        return b + std::string(tail, 'n');
    };
    // With n = 2 the header ends at 6, so offset 2 lies inside it; 9 then 6 falls back; 60 passes
    // the 10-byte file; a count of 40 needs 80 bytes of offsets.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no count", std::string(1, '\1')},
        {"offsets past the end", file(40, {6, 8}, 2)},
        {"a name inside the offset table", file(2, {2, 8}, 4)},
        {"offsets falling back", file(2, {9, 6}, 6)},
        {"an offset past the end", file(2, {6, 60}, 4)},
    };
    for (const auto& c : cases) {
        // names is preset so that a refused file is shown to leave it untouched.
        std::vector<std::string> names{"kept"};
        EXPECT_NE(vlm::ReadGroupFile(c.bytes, names, "groups"), std::nullopt) << c.name;
        EXPECT_EQ(names, std::vector<std::string>{"kept"}) << c.name;
    }
}

TEST(GroupChoices, SavedChoiceFollowsTheGroupsThatExistNow) {
    const struct {
        const char* name;
        std::int32_t count;
        std::vector<std::uint8_t> saved;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"none saved: every group shown", -1, {}, {1, 1, 1, 1, 1}},
        {"saved for the same groups", 5, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}},
        // Personal groups installed after the choice was saved are shown, not lost.
        {"saved before the personal groups", 3, {0, 1, 0}, {0, 1, 0, 1, 1}},
        {"saved with a collection since removed", 7, {1, 0, 1, 0, 1, 0, 0}, {1, 0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        std::int32_t count = c.count;
        std::vector<std::uint8_t> bytes = c.saved, range{1, 1};
        // 3 library and 2 personal groups make 5 choices. Nothing saved shows all; a short save is
        // padded with shown groups; a longer one is cut to 5; range is reset to five zeros
        // whatever it held.
        SizeGroupChoices(3, 2, count, bytes, range);
        EXPECT_EQ(count, 5) << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
        EXPECT_EQ(range, std::vector<std::uint8_t>(5, 0)) << c.name;
    }
}
