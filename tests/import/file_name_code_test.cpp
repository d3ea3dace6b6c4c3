// File names between the disk (UTF-8) and the collection's tables (the
// program's code, code page 1256 in the sample library): what crosses, what
// is spelled with a stand-in letter, and what cannot cross.
#include "import/core/file_name_code.h"

#include "tests/import/cp1256_text.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"

#include <gtest/gtest.h>

using vlm::import::FileNameCode;
using vlm::test::Cp1256;

namespace {

TEST(FileNameCode, NamesCrossBetweenTheDiskAndTheTables) {
    const FileNameCode names(vlm::builder::codePage1256());
    const struct {
        const char* name;
        std::string onDisk;
        std::optional<std::string> spelled;  // nothing: no code for a character
        bool exact;                          // the spelling leads back to the same name
    } cases[] = {
        {"Latin", "/books/Tafsir.txt", "/books/Tafsir.txt", true},
        {"Arabic", "/books/كتاب_النخيل.txt", Cp1256("/books/كتاب_النخيل.txt"), true},
        {"a Farsi yeh, spelled as the Arabic yeh", "گزیده.txt", Cp1256("گزيده.txt"), false},
        {"a letter without code", "书.txt", std::nullopt, false},
        {"bytes that are no UTF-8 (a name in code page 1256)", Cp1256("كتاب.txt"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names.Spelled(c.onDisk), c.spelled);
        EXPECT_EQ(names.Exactly(c.onDisk), c.exact ? c.spelled : std::nullopt);
        if (!c.spelled) {
            EXPECT_EQ(names.SpelledOnDisk(c.onDisk), c.onDisk) << "kept as it is";
            EXPECT_NE(names.Shown(c.onDisk).find('?'), std::string::npos);
            continue;
        }
        EXPECT_EQ(names.Shown(c.onDisk), *c.spelled);
        const std::string back = names.OnDisk(*c.spelled);
        EXPECT_EQ(back == c.onDisk, c.exact);
        EXPECT_EQ(names.SpelledOnDisk(c.onDisk), back);
        EXPECT_EQ(names.Exactly(back), c.spelled) << "the spelled name on disk crosses exactly";
    }
}

TEST(FileNameCode, TheTableIsReadFromItsFile) {
    vlm::test::TempFolder dir;
    const auto table = vlm::builder::codePage1256();
    vlm::test::writeFile(dir.file("F1078"), vlm::builder::codeTableBytes(table));
    vlm::test::writeFile(dir.file("short"), std::string(511, 'x'));
    const auto read = FileNameCode::Read(dir.file("F1078"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OnDisk(Cp1256("كتاب")), "كتاب");
    EXPECT_FALSE(FileNameCode::Read(dir.file("short")));
    EXPECT_FALSE(FileNameCode::Read(dir.file("missing")));
    // Without a table names pass byte for byte.
    EXPECT_EQ(FileNameCode().Exactly("كتاب"), "كتاب");
}

}  // namespace
