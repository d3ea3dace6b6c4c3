/*
 * Builds per-library QSettings keys from a digest of the library folder's resolved path, so the
 * layouts of different folders stay apart.
 */
#include "frame/core/library_profile_key.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace vlm::frame {

QString libraryProfileKey(const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder.empty() ? std::string(".") : folder));
    QString path = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. The absolute path, with links
    // unresolved, is used then.
    if (path.isEmpty()) path = info.absoluteFilePath();
    // A digest: paths hold characters that profile keys treat as separators.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    // Sixteen hex digits, which are the first 64 bits of the digest.
    return QStringLiteral("Library-") + QString::fromLatin1(digest.left(16));
}

QString dockStateKey(const std::string& folder) {
    return QStringLiteral("velmora2DockState/") + libraryProfileKey(folder);
}

QString dockSideKey(const std::string& folder) {
    return QStringLiteral("velmora2DockSide/") + libraryProfileKey(folder);
}

}  // namespace vlm::frame
