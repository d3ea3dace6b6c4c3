// Text and dialog styles of the shared services: the program's fonts, the
// style files, and the fonts, brushes and pens made from the styles.
#include "app/core/data_file_entries.h"
#include "app/core/export_text_defaults.h"
#include "app/core/font_folder_files.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/style_files.h"
#include "app/core/ui_string_numbers.h"
#include "platform/application_fonts.h"
#include "platform/checked_format.h"
#include "platform/end_program.h"
#include "platform/file_system.h"
#include "platform/system_message.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {


// Upper-casing goes through QString, so letters beyond ASCII fold too; extension and file-name
// comparisons rely on it to ignore case.
std::string upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

}  // namespace

namespace vlm {

// Lists only the regular files directly inside folder whose extension is .ttf in any case, without
// descending into subfolders; the first iteration error stops the walk and keeps what was found so
// far.
std::vector<std::string> fontFolderFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // An empty folder setting yields no files rather than listing the current directory.
    if (folder.empty()) return files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (upper(it->path().extension().string()) == ".TTF") files.push_back(it->path().string());
    }
    // Sorting by full path fixes the order in which folder fonts are added and so which of two
    // same-named files wins.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace vlm

// All four program fonts must exist before any is added; a missing one is reported and fails the
// load with nothing added.
bool CShare::LoadFonts() {
    for (int n = vlm::entry::kFirstProgramFont; n < vlm::entry::kFirstProgramFont + 4; ++n) {
        if (!vlm::fileExists(FilePath(n))) {
            FileNotFoundMess(FilePath(n));
            return false;
        }
    }
    // A file's name and path are recorded only once it has been added, so UnloadFonts removes just
    // what was really added.
    const auto addFont = [this](const std::string& path) -> std::optional<QStringList> {
        auto families = vlm::addApplicationFontFile(path);
        if (!families) {
            vlm::showSystemMessage("Error", "can not add " + path + " font . Please restart your computer");
            return std::nullopt;
        }
        FontFileNames.push_back(upper(vlm::fileNameOf(path)));
        m_addedFontPaths.push_back(path);
        return families;
    };
    FontFileNames.clear();
    // The flag and the end-of-program cleanup are set before the first add, so fonts added before
    // a later failure are still removed.
    m_fontsLoaded = true;
    vlm::setEndProgramCleanup([this] { UnloadFonts(); });
    for (int k = 0; k < 4; ++k) {
        const auto families = addFont(FilePath(vlm::entry::kFirstProgramFont + k));
        if (!families) return false;
        // Styles name the program's faces; fonts carrying other names stand in for them.
        const QString face = QString::fromLatin1(vlm::kProgramFaces[static_cast<std::size_t>(k)]);
        // If the file registers families that do not include the expected face, the face is routed
        // to the file's first family; an empty family list leaves no substitution.
        if (!families->isEmpty() && !families->contains(face)) QFont::insertSubstitution(face, families->first());
    }
    for (const std::string& path : vlm::fontFolderFiles(m_folders.pathfont)) {
        const std::string name = upper(vlm::fileNameOf(path));
        // Folder fonts are skipped by file name alone, so a same-named file in another folder, or
        // a later duplicate in the folder, is not added again.
        if (std::find(FontFileNames.begin(), FontFileNames.end(), name) != FontFileNames.end()) continue;
        if (!addFont(path)) return false;
    }

    const auto reportDamaged = [this](const std::string& path) {
        MarkDamagedUserFile(path);
        ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kStyleFileDamaged), {vlm::PathInText(*this, path)}));
    };
    // Both files are read over the defaults, so a damaged one keeps them where it could not be read.
    bool answer = DefaultTextStyles(TextStyles);
    if (vlm::readTextStyleFile(FilePath(vlm::entry::kTextStyles), TextStyles) == vlm::StyleFileState::Damaged)
        reportDamaged(FilePath(vlm::entry::kTextStyles));
    // System font sizes are applied after the text style file is read, so the menu, caption and
    // status heights from the file are replaced by the system's.
    ApplyFontSmoothing();
    // ApplySystemColors runs before answer is tested, so colors are applied even when the defaults
    // already failed.
    answer = ApplySystemColors(TextStyles.styles) && answer;
    RefreshSystemFontSizes();
    DefaultDialogStyles(DialogStyles);
    if (vlm::readDialogStyleFile(FilePath(vlm::entry::kDialogStyles), DialogStyles) == vlm::StyleFileState::Damaged)
        reportDamaged(FilePath(vlm::entry::kDialogStyles));
    vlm::exportTextsFollowLanguage(DialogStyles, vlm::exportTextDefaultsOfLanguages(*this),
                                   vlm::exportTextDefaults(UiStrings));
    // Fonts are created even when answer is already false, and both must succeed for a true
    // result.
    return CreateTextFonts() && answer;
}

// Safe to call twice: the flag makes a second call do nothing, and clearing the end-of-program
// cleanup keeps it from running again at exit.
void CShare::UnloadFonts() {
    if (!m_fontsLoaded) return;
    m_fontsLoaded = false;
    vlm::setEndProgramCleanup(nullptr);
    StyleObjects.clear();
    const auto removeFont = [](const std::string& path) {
        if (!vlm::removeApplicationFontFile(path))
            vlm::showSystemMessage("Error", "can not remove " + path + " font . Please restart your computer");
    };
    // Only what was added is removed: a start that stopped half way warns of nothing.
    for (const std::string& path : m_addedFontPaths) removeFont(path);
    m_addedFontPaths.clear();
    // Substitutions are removed for every program face, whether or not LoadFonts inserted one.
    for (const char* face : vlm::kProgramFaces) QFont::removeSubstitutions(QString::fromLatin1(face));
    if (TraceFile.IsOpen()) TraceFile.Close();
}

QString CShare::FaceOf(const vlm::LogFont& font) const { return CodeToUnicode(font.face()); }

// Style numbers outside the text style range are ignored.
void CShare::InitTextFont(int style) {
    if (style < 0 || style >= vlm::kTextStyleCount) return;
    TextStyles.styles[static_cast<std::size_t>(style)].font = StyleDefaults.textFont(style);
}

void CShare::InitDialogFont(int style) {
    if (style < 0 || style >= vlm::kDialogStyleCount) return;
    DialogStyles.styles[static_cast<std::size_t>(style)].font = StyleDefaults.dialogFont(style);
}

// A font that cannot be made is reset to its default and tried once more; a second failure reports
// an error and returns false, leaving later text fonts unset and dialog fonts untouched.
bool CShare::CreateTextFonts() {
    for (int i = 0; i < vlm::kTextStyleCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        auto font = vlm::fontOf(TextStyles.styles[u].font, FaceOf(TextStyles.styles[u].font));
        if (!font) {
            InitTextFont(i);
            font = vlm::fontOf(TextStyles.styles[u].font, FaceOf(TextStyles.styles[u].font));
        }
        if (!font) {
            vlm::showInternalError(" share ", " (1096) ");
            return false;
        }
        StyleObjects.textFonts[u] = *font;
    }
    CreateDialogFonts();
    StyleObjects.makeFontObjects(TextStyles.styles);
    return true;
}

// Unlike text fonts, a dialog font that fails twice is reported and skipped, so its slot keeps
// whatever it held before.
void CShare::CreateDialogFonts() {
    for (int i = 0; i < vlm::kDialogStyleCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        auto font = vlm::fontOf(DialogStyles.styles[u].font, FaceOf(DialogStyles.styles[u].font));
        if (!font) {
            InitDialogFont(i);
            font = vlm::fontOf(DialogStyles.styles[u].font, FaceOf(DialogStyles.styles[u].font));
        }
        if (!font) {
            vlm::showInternalError(" share ", " (1046) ");
            continue;
        }
        StyleObjects.dialogFonts[u] = *font;
    }
}

bool CShare::ApplySystemColors(vlm::TextStyleArray& styles) {
    vlm::applySystemColorsTo(styles);
    StyleObjects.makeSystemObjects(styles);
    return true;
}

void CShare::ApplyFontSmoothing() { vlm::applyFontSmoothing(TextStyles.styles, TextStyles.fontSmoothing); }

// Fills defaults, then smoothing and system colors in the same order LoadFonts uses on the file's
// styles; the result is ApplySystemColors', which is always true.
bool CShare::DefaultTextStyles(vlm::TextStyleSet& set) {
    vlm::fillDefaultTextStyles(StyleDefaults, set);
    vlm::applyFontSmoothing(set.styles, set.fontSmoothing);
    return ApplySystemColors(set.styles);
}

// The export header, splitter, footer and spacing texts come from the current interface strings
// rather than from the style defaults.
void CShare::DefaultDialogStyles(vlm::DialogStyleSet& set) {
    vlm::fillDefaultDialogStyles(StyleDefaults, set);
    const vlm::ExportTextDefaults texts = vlm::exportTextDefaults(UiStrings);
    set.exportHeaderText = texts.header;
    set.exportSplitterText = texts.splitter;
    set.exportFooterText = texts.footer;
    set.exportSpacingText = texts.spacing;
}

// Each system size is written both to the defaults and to the current text style, for menu,
// caption and status only.
void CShare::RefreshSystemFontSizes() {
    for (const int i : {vlm::kMenuStyle, vlm::kCaptionStyle, vlm::kStatusStyle}) {
        const int size = vlm::systemStyleSize(i, ScreenDpi);
        StyleDefaults.textSize[static_cast<std::size_t>(i)] = size;
        TextStyles.styles[static_cast<std::size_t>(i)].font.height = size;
    }
}

// Both files are tried even if the first write fails; each failure is reported, and the result is
// false if either failed.
bool CShare::SaveStyleFiles() {
    bool saved = true;
    for (const auto& [entry, bytes] : {std::pair{vlm::entry::kTextStyles, vlm::textStyleFileBytes(TextStyles)},
                                       std::pair{vlm::entry::kDialogStyles, vlm::dialogStyleFileBytes(DialogStyles)}}) {
        if (vlm::writeStyleFile(FilePath(entry), bytes)) continue;
        ErrorMess(vlm::formatChecked(UiString(vlm::ui_string::kStyleFileNotWritten),
                                     {vlm::PathInText(*this, FilePath(entry))}));
        saved = false;
    }
    return saved;
}
