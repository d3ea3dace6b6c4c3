// Styled-text markup as cards, exports and exchanged files may hold it.
#include "text/core/style_run_list.h"
#include "text/core/styled_markup.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    vlm::LogFont font;
    font.height = 140;
    const auto read = vlm::text::readStyledMarkup(markup, font);
    if (!read) return 0;
    const int length = static_cast<int>(read->text.size());
    if (static_cast<int>(read->classes.size()) > vlm::text::kMaxMarkupClasses) std::abort();
    vlm::text::StyleRunList runs;
    runs.Reset(length);
    for (const vlm::text::MarkupRange& range : read->ranges) {
        // A range never reaches past the text nor names a class the block lacks.
        if (range.start < 0 || range.count < 1 || range.start + range.count > length) std::abort();
        if (range.style < 1 || range.style >= static_cast<int>(read->classes.size())) std::abort();
        runs.SetRangeStyle(range.style, range.start, range.count);
    }
    if (runs.Total() != length) std::abort();
    return 0;
}
