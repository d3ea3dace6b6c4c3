// The user's own files that cannot be read (comments, favourites, settings)
// are named at the start in one box of the program's catalogue, in the
// interface language, and kept as they are.
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "platform/system_message.h"
#include "tests/e2e/wired_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vlm::test::readFile;
using vlm::test::WiredProgram;
using vlm::test::writeFile;

TEST(DamagedUserFiles, EachIsNamedInOneCatalogueBoxInTheInterfaceLanguageAndKept) {
    const struct {
        const char* name;
        int entry;
        std::string bytes;
    } files[] = {
        // A stamp, then a count far past the file's end.
        {"comments", vlm::entry::kComments, "20120404" + std::string("\xff\xff\x00\x00", 4) + "short"},
        {"favourites", vlm::entry::kFavorites, std::string("\xff\xff\xff\x7f", 4) + "short"},
        // Cut inside its fields.
        {"settings", vlm::entry::kSettings, std::string("\x01\x00\x00", 3)},
    };
    std::vector<std::string> systemBoxes;
    vlm::setSystemMessageHook(
        [&](const std::string& caption, const std::string& text) { systemBoxes.push_back(caption + ": " + text); });
    for (const char* language : {"arabic", "farsi", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(language) + ", " + f.name);
            const std::string path = p.userFile(f.entry);
            // Damaged while the program is not running: its close writes the settings.
            p.frame()->close();
            p.program->End();
            p.program.reset();
            writeFile(path, f.bytes);
            systemBoxes.clear();
            const std::size_t before = p.asker.asked().size();
            ASSERT_TRUE(p.Restart());
            std::vector<vlm::AskRequest> asked = p.asker.asked();
            asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
            EXPECT_TRUE(systemBoxes.empty()) << systemBoxes.front();
            ASSERT_EQ(asked.size(), 1u) << "one box";
            EXPECT_EQ(asked[0].number, vlm::message::kUserFileDamagedKept);
            EXPECT_EQ(asked[0].shownName, path) << "it names the file";
            const std::string& catalogue = p.app().Messages.text(vlm::message::kUserFileDamagedKept);
            ASSERT_FALSE(catalogue.empty());
            EXPECT_EQ(asked[0].body, catalogue) << "the catalogue's text";
            // The English catalogue is plain ASCII; the Arabic and Farsi ones are not.
            const bool ascii = std::none_of(asked[0].body.begin(), asked[0].body.end(),
                                            [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
            EXPECT_EQ(ascii, std::string(language) == "english") << "in the interface language";
            EXPECT_EQ(readFile(path), f.bytes) << "kept as it is";
            // The next file's start finds this one whole again.
            std::filesystem::remove(path);
        }
    }
    vlm::setSystemMessageHook({});
}

}  // namespace
