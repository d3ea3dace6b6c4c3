// How the add road tells which installed book each made book is: by the row
// it came from when the wizard handed its origins over, by the names for a
// hand-over without them or with origins that do not fit.
#include "import/core/book_list_rows.h"
#include "import/core/kept_books.h"
#include "platform/le_bytes.h"

#include <gtest/gtest.h>

using namespace vlm::import;

namespace {

std::string OriginsBytes(std::uint32_t restored, std::uint32_t rows, const std::vector<std::int32_t>& origins) {
    std::string bytes;
    vlm::appendU32(bytes, restored);
    vlm::appendU32(bytes, rows);
    for (const std::int32_t o : origins) vlm::appendU32(bytes, static_cast<std::uint32_t>(o));
    return bytes;
}

}  // namespace

TEST(KeptBooks, OriginsFileKeepsWhatItWasGivenAndRefusesWhatCannotBe) {
    const BookOrigins origins{3, {2, -1, 0}};
    EXPECT_EQ(ParseBookOrigins(BookOriginsBytes(origins)), origins);
    EXPECT_EQ(ParseBookOrigins(BookOriginsBytes({0, {}})), (BookOrigins{0, {}}));

    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut inside the head", OriginsBytes(1, 1, {}).substr(0, 6)},
        {"fewer rows than the head says", OriginsBytes(2, 3, {0, 1})},
        {"a byte past the rows", OriginsBytes(2, 2, {0, 1}) + "x"},
        {"a book named twice", OriginsBytes(2, 2, {1, 1})},
        {"a book past the restored ones", OriginsBytes(2, 2, {0, 2})},
        {"an origin below none", OriginsBytes(2, 2, {0, -2})},
        {"rows past what the bytes hold", OriginsBytes(1, 0xFFFFFFFF, {0})},
    };
    for (const auto& d : damaged) EXPECT_EQ(ParseBookOrigins(d.bytes), std::nullopt) << d.what;
}

TEST(KeptBooks, BooksFollowTheirRowsWhenTheOriginsFitAndTheirNamesOtherwise) {
    // Installed: A, B, C. Made: C, A retitled (the user corrected it), D new; B went.
    const std::vector<BookName> installed{{"A", "a.txt"}, {"B", "b.txt"}, {"C", "c.txt"}};
    const std::vector<BookName> made{{"@ C", "C.TXT"}, {"@ A corrected", "A.TXT"}, {"@ D", "D.TXT"}};
    const BookOrigins origins{3, {2, 0, -1}};
    EXPECT_EQ(KeptBookPlaces(installed, made, origins), (std::vector<int>{1, -1, 0}));

    // B taken out and added again from elsewhere under its names is still B.
    const std::vector<BookName> again{{"@ C", "C.TXT"}, {"@ A corrected", "A.TXT"}, {"@ B", "b.txt"}};
    EXPECT_EQ(KeptBookPlaces(installed, again, origins), (std::vector<int>{1, 2, 0}));
    // A row that came from another book is that book's, whatever its names.
    EXPECT_EQ(KeptBookPlaces(installed, made, BookOrigins{3, {0, -1, -1}}), (std::vector<int>{0, -1, -1}))
        << "the book named C came from A's row: C does not take it by its names";

    // Without origins, or with origins of another collection, the names pair them: A's new title loses it.
    const std::vector<int> byNames{-1, -1, 0};
    EXPECT_EQ(KeptBookPlaces(installed, made), byNames);
    EXPECT_EQ(KeptBookPlaces(installed, made, BookOrigins{2, {1, 0, -1}}), byNames) << "restored another count";
    EXPECT_EQ(KeptBookPlaces(installed, made, BookOrigins{3, {2, 0}}), byNames) << "another number of rows";
}

TEST(KeptBooks, ARowKeepsItsOriginThroughTheListAndANewBookComesFromNone) {
    BookTableKarbar restored{};
    restored[NameKetab] = "A";
    restored[ShomareKetab] = "1";
    SetRowOrigin(restored, 4);
    EXPECT_EQ(RowOrigin(restored), 4);
    BookTableKarbar own{};
    own[ShomareKetab] = "0";
    std::vector<BookTableKarbar> rows{restored, own};
    SortRowsByNumber(rows);
    EXPECT_EQ(RowOrigin(rows[1]), 4) << "sorted behind the user's book";
    RemoveRows(rows, {0});
    EXPECT_EQ(RowOrigin(rows[0]), 4);
    EXPECT_EQ(RowOrigin(NextBookRow(&rows[0], rows)), std::nullopt) << "a book added after it is the user's own";
    EXPECT_EQ(RowOrigin(own), std::nullopt);
}
