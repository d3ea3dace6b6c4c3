/*
 * Picks how an appendix entry prints from the extension after the last dot of its name, compared
 * in lower case: txt and pdf by name, any extension the picture types know as a picture, and
 * everything else, including a name with no dot, as unprintable.
 */
#include "navigation/core/appendix_print_kind.h"

#include "app/core/appendix_index.h"
#include "platform/image/picture_types.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vlm::nav {

AppendixPrintKind appendixPrintKind(std::string_view storedName) {
    const std::string name = vlm::AppendixFileName(storedName);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return AppendixPrintKind::Unprintable;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "txt") return AppendixPrintKind::Text;
    if (ext == "pdf") return AppendixPrintKind::Pdf;
    if (vlm::image::GetTypeIdFromName(ext) != vlm::image::kTypeUnknown) return AppendixPrintKind::Picture;
    return AppendixPrintKind::Unprintable;
}

}  // namespace vlm::nav
