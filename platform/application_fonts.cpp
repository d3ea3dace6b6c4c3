/*
 * A process-wide map from path to Qt font id adds each file once, so adding it again returns the
 * families under the first id. Removing drops the path from the map even when Qt fails to remove
 * the font.
 */
#include "platform/application_fonts.h"

#include <QFontDatabase>
#include <QString>

#include <map>

namespace vlm {
namespace {

std::map<std::string, int>& addedFonts() {
    static std::map<std::string, int> fonts;
    return fonts;
}

}  // namespace

std::optional<QStringList> addApplicationFontFile(const std::string& path) {
    auto& fonts = addedFonts();
    if (const auto it = fonts.find(path); it != fonts.end()) return QFontDatabase::applicationFontFamilies(it->second);
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    // A failed add is not recorded, so a later call with the same path tries again.
    if (id < 0) return std::nullopt;
    fonts[path] = id;
    return QFontDatabase::applicationFontFamilies(id);
}

bool removeApplicationFontFile(const std::string& path) {
    auto& fonts = addedFonts();
    const auto it = fonts.find(path);
    if (it == fonts.end()) return false;
    const bool removed = QFontDatabase::removeApplicationFont(it->second);
    fonts.erase(it);
    return removed;
}

}  // namespace vlm
