/*
 * Holds the picture file-type table of the open and save dialogs and the lookups the dialogs make
 * over it. PictureTypeList filters the table for opening or saving while keeping its order.
 * Positions, types at positions, filter lines and the preselection are all taken from that list,
 * and patterns from the full table.
 */
#include "reader/core/picture_file_types.h"

#include <algorithm>

namespace vlm::reader {

const std::vector<PictureFileType>& PictureFileTypes() {
    // Built once, on the first call. The table's order is the dialogs' order. PNG appears both in
    // its own entry and in the MNG entry.
    static const std::vector<PictureFileType> table{
        {-1, true, true, "Supported files",
         "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.tif;*.tiff;*.tga;*.pcx;*.wbmp;*.wmf;*.emf;*.j2k;*.jp2;*.jbg;*.j2c;*.jpc;"
         "*.pgx;*.pnm;*.pgm;*.ppm;*.ras;*.mng;*.jng;*.ska;*.nef;*.crw;*.cr2;*.mrw;*.raf;*.erf;*.3fr"},
        {1, true, true, "BMP files", "*.bmp"},
        {2, true, true, "GIF files", "*.gif"},
        {3, true, true, "JPG files", "*.jpg;*.jpeg"},
        {4, true, true, "PNG files", "*.png"},
        {17, true, true, "MNG files", "*.mng;*.jng;*.png"},
        {5, true, true, "ICO CUR files", "*.ico;*.cur"},
        {6, true, true, "TIF files", "*.tif;*.tiff"},
        {7, true, true, "TGA files", "*.tga"},
        {8, true, true, "PCX files", "*.pcx"},
        {9, true, true, "WBMP files", "*.wbmp"},
        {10, true, false, "WMF EMF files", "*.wmf;*.emf"},
        {11, true, true, "JP2 files", "*.j2k;*.jp2"},
        {12, true, true, "JPC files", "*.j2c;*.jpc"},
        {13, true, true, "PGX files", "*.pgx"},
        {15, true, true, "RAS files", "*.ras"},
        {14, true, true, "PNM files", "*.pnm;*.pgm;*.ppm"},
        {18, true, true, "SKA files", "*.ska"},
        {19, true, false, "RAW files",
         "*.nef;*.crw;*.cr2;*.mrw;*.raf;*.erf;*.3fr;*.dcr;*.raw;*.dng;*.pef;*.x3f;*.arw;*.sr2;*.mef;*.orf"},
    };
    return table;
}

std::vector<PictureFileType> PictureTypeList(bool open) {
    std::vector<PictureFileType> list;
    for (const PictureFileType& t : PictureFileTypes())
        if (open ? t.readable : t.writable) list.push_back(t);
    return list;
}

int PictureTypePosition(bool open, int type) {
    // The list is built again on each call.
    const auto list = PictureTypeList(open);
    const auto it = std::find_if(list.begin(), list.end(), [&](const PictureFileType& t) { return t.type == type; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int PictureTypeAt(bool open, int n, bool* ok) {
    const auto list = PictureTypeList(open);
    const bool inside = n >= 0 && n < static_cast<int>(list.size());
    if (ok) *ok = inside;
    return inside ? list[static_cast<std::size_t>(n)].type : -1;
}

std::string PictureTypePattern(int type) {
    for (const PictureFileType& t : PictureFileTypes())
        if (t.type == type) return std::string(t.pattern);
    return {};
}

std::vector<std::string> PictureTypeFilters(bool open, std::string_view supportedName, std::string_view typeFormat) {
    constexpr std::string_view kFiles = " files";
    std::vector<std::string> lines;
    for (const PictureFileType& t : PictureTypeList(open)) {
        std::string pattern(t.pattern);
        // Patterns are joined by blanks, as Qt name filters require.
        std::replace(pattern.begin(), pattern.end(), ';', ' ');
        std::string description(t.description);
        if (t.type < 0) {
            description = supportedName;
        } else if (description.ends_with(kFiles) && typeFormat.find("%s") != std::string_view::npos) {
            const std::string name = description.substr(0, description.size() - kFiles.size());
            description = typeFormat;
            description.replace(description.find("%s"), 2, name);
        }
        lines.push_back(description + " (" + pattern + ")");
    }
    return lines;
}

PictureDialogStart PictureDialogStartFor(bool open, int rememberedType) {
    // A remembered 0 means BMP, type 1.
    const int t = rememberedType == 0 ? 1 : rememberedType;
    PictureDialogStart start;
    // An unlisted type has position -1, which becomes the first entry.
    start.filter = std::max(PictureTypePosition(open, t), 0);
    const std::string pattern = PictureTypePattern(t);
    // Skips the leading "*." and takes three characters, so "*.jpg;*.jpeg" gives "jpg" and
    // "*.tif;*.tiff" gives "tif".
    if (pattern.size() > 2) start.defaultExtension = pattern.substr(2, 3);
    return start;
}

}  // namespace vlm::reader
