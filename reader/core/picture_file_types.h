#pragma once
// The picture file-type table of the open and save dialogs, and the lookups
// the dialogs make over it: a mode's list (readable entries for opening,
// writable ones for saving), a type's place in it, the type of an entry,
// the extension pattern of a type, the filter lines and default extension.
#include <string>
#include <string_view>
#include <vector>

namespace vlm::reader {

struct PictureFileType {
    int type;  // the kit's type id; -1 for all supported files
    bool readable;
    bool writable;
    std::string_view description;
    std::string_view pattern;
};

const std::vector<PictureFileType>& PictureFileTypes();
// The mode's entries in table order: 19 for opening, 17 for saving.
std::vector<PictureFileType> PictureTypeList(bool open);
// 0-based position of type in the mode's list; -1 when not listed.
int PictureTypePosition(bool open, int type);
// The type of entry n of the mode's list; nothing (-1 and ok false) beyond it.
int PictureTypeAt(bool open, int n, bool* ok = nullptr);
// The first entry's pattern for type; empty when none.
std::string PictureTypePattern(int type);
// Filter lines for a Qt file dialog: "description (pattern with blanks)".
// The descriptions may be given in the interface language: supportedName
// for all supported files, typeFormat with the type's name ("BMP") in place
// of its "%s" for each type.
std::vector<std::string> PictureTypeFilters(bool open, std::string_view supportedName = "Supported files",
                                            std::string_view typeFormat = "%s files");
// The dialog's preselection for a remembered type (0 taken as BMP): its
// 0-based list position (0 when unlisted) and the default extension, three
// characters of the type's pattern from its third.
struct PictureDialogStart {
    int filter = 0;
    std::string defaultExtension;
};
PictureDialogStart PictureDialogStartFor(bool open, int rememberedType);

}  // namespace vlm::reader
