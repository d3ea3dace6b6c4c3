/*
 * Maps file extensions to the kit's picture type ids and each type to the ImageMagick coder that
 * reads it. Extensions are lowercased and looked up in a fixed table, then in a short list of
 * extra RAW names; TypeOfFileName first takes the text after the last dot and trims spaces.
 * CoderOf uses the extension only to choose among one type's variants.
 */
#include "platform/image/picture_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vlm::image {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Several extensions share a type (jpg, jpeg and jpe; cur and ico), and the 41 in the array type
// has to equal the number of entries listed.
constexpr std::array<std::pair<std::string_view, int>, 41> kExtensions{{
    {"bmp", kTypeBmp},  {"gif", kTypeGif},  {"jpg", kTypeJpg},  {"jpeg", kTypeJpg}, {"jpe", kTypeJpg},
    {"png", kTypePng},  {"ico", kTypeIco},  {"cur", kTypeIco},  {"tif", kTypeTif},  {"tiff", kTypeTif},
    {"tga", kTypeTga},  {"pcx", kTypePcx},  {"wbmp", kTypeWbmp}, {"wmf", kTypeWmf}, {"emf", kTypeWmf},
    {"j2k", kTypeJp2},  {"jp2", kTypeJp2},  {"j2c", kTypeJpc},  {"jpc", kTypeJpc},  {"pgx", kTypePgx},
    {"pnm", kTypePnm},  {"pgm", kTypePnm},  {"ppm", kTypePnm},  {"ras", kTypeRas},  {"jbg", kTypeJbg},
    {"mng", kTypeMng},  {"jng", kTypeMng},  {"ska", kTypeSka},  {"nef", kTypeRaw},  {"crw", kTypeRaw},
    {"cr2", kTypeRaw},  {"mrw", kTypeRaw},  {"raf", kTypeRaw},  {"erf", kTypeRaw},  {"3fr", kTypeRaw},
    {"dcr", kTypeRaw},  {"raw", kTypeRaw},  {"dng", kTypeRaw},  {"pef", kTypeRaw},  {"x3f", kTypeRaw},
    {"orf", kTypeRaw},
}};

}  // namespace

int GetTypeIdFromName(std::string_view extension) {
    const std::string e = lower(extension);
    for (const auto& [ext, type] : kExtensions)
        if (e == ext) return type;
    // The remaining camera formats of the RAW row.
    for (std::string_view raw : {"arw", "sr2", "mef"})
        if (e == raw) return kTypeRaw;
    return kTypeUnknown;
}

// For "photo.final.PNG " the text after the last dot is "PNG ", trimmed to "PNG", which gives
// kTypePng; a name with no dot, or one ending in a dot, gives kTypeUnknown.
int TypeOfFileName(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return kTypeUnknown;
    std::string_view ext = name.substr(dot + 1);
    while (!ext.empty() && ext.front() == ' ') ext.remove_prefix(1);
    while (!ext.empty() && ext.back() == ' ') ext.remove_suffix(1);
    return GetTypeIdFromName(ext);
}

// Only ICO, JP2, PNM and MNG read the extension: kTypePnm with "PGM" gives PGM, and with "pnm" or
// no extension gives PNM. Ska, Raw and unknown ids give an empty name.
std::string CoderOf(int type, std::string_view extension) {
    const std::string e = lower(extension);
    switch (type) {
    case kTypeBmp: return "BMP";
    case kTypeGif: return "GIF";
    case kTypeJpg: return "JPEG";
    case kTypePng: return "PNG";
    case kTypeIco: return e == "cur" ? "CUR" : "ICO";
    case kTypeTif: return "TIFF";
    case kTypeTga: return "TGA";
    case kTypePcx: return "PCX";
    case kTypeWbmp: return "WBMP";
    case kTypeWmf: return "WMF";
    case kTypeJp2: return e == "j2k" ? "J2K" : "JP2";
    case kTypeJpc: return "JPC";
    case kTypePgx: return "PGX";
    case kTypePnm: return e == "pgm" ? "PGM" : e == "ppm" ? "PPM" : "PNM";
    case kTypeRas: return "SUN";
    case kTypeJbg: return "JBIG";
    case kTypeMng: return e == "jng" ? "JNG" : "MNG";
    default: return {};
    }
}

}  // namespace vlm::image
