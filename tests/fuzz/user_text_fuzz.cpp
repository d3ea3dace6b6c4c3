// A user's text file of arbitrary bytes through the converter and the tag
// checker (with fixing on and off): no read past a text, and a converted
// text always starts with the book tag.
#include "import/core/source_text.h"
#include "import/core/tag_checker.h"
#include "import/core/text_converter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::vector<tags_mdb> Definitions() {
    // Book, text language, page, a footnote that holds pictures, a picture
    // with a value, an appendix entry.
    std::vector<tags_mdb> defs(6);
    const char* names[] = {"\xC7\xE1\xDF\xCA\xC7\xC8", "\xE1\xDB\xC9\x20\xC7\xE1\xE4\xD5", "\xD5\xDD\xCD\xC9", "f",
                           "\xD5\xE6\xD1\xC9", "\xE3\xE1\xCD\xDE"};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        defs[i].name = names[i];
        defs[i].allowedForUser = 255;
    }
    defs[0].innerTagsAllowed = defs[1].innerTagsAllowed = defs[3].innerTagsAllowed = 255;
    defs[0].innerTags = {1, 2, 3, 4, 5};
    defs[1].innerTags = {2, 3, 4, 5};
    defs[3].innerTags = {4, 3};
    defs[1].hasParameter = defs[4].hasParameter = defs[5].hasParameter = 255;
    defs[4].longestParameter = 8;
    defs[4].parameterType = "\xE3\xCA\xE4";
    defs[2].mandatoryInModel = {1};
    defs[3].overlapAllowed = 255;
    return defs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string code = vlm::import::ToProgramCode(bytes, vlm::import::DetectEncoding(bytes), [](const QString& s) {
        return s.toLatin1().toStdString();
    });
    for (const bool fix : {true, false}) {
        std::vector<tags_mdb> defs = Definitions();
        vlm::import::CTagChecker tags(defs, "\x8B\x9B", nullptr);
        vlm::import::ConverterSettings settings;
        settings.controls = {std::string("\r\n\t\x0B", 4), {"", "", " ", "\r\n"}, fix, fix};
        settings.autoFixPage = settings.autoFixTags = fix;
        settings.wordsPerPage = 3;
        bool stop = false;
        const std::string out = vlm::import::ConvertText(
            code, "/t.txt", "", "L", settings, tags, [](const vlm::import::TextReport&) { return false; }, {}, stop);
        if (!out.empty() && out.compare(0, 1, "<") != 0 && out.compare(0, 1, "\x8B") != 0) std::abort();
    }
    return 0;
}
