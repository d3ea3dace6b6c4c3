/*
 * Checks an attachment's type against a fixed list of document and picture extensions and writes
 * its bytes through a save file that replaces the target only on commit. OfferAttachment chains
 * the steps: extension from the stored name, the list check, then the write to the extraction path
 * with that extension appended.
 */
#include "reader/core/attachment_offer.h"

#include "app/core/appendix_index.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cctype>

namespace vlm::reader {

namespace {

constexpr std::array<std::string_view, 27> kOffered{
    "txt", "pdf", "rtf", "doc", "docx", "odt", "xls", "xlsx", "ods", "ppt", "pptx", "odp", "csv", "epub",
    "bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "ico", "svg", "jp2", "pcx", "tga", "djvu",
};

constexpr auto kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

std::string AttachmentExtension(std::string_view storedName) {
    const std::string name = AppendixFileName(storedName);
    // Only the last dot counts: "a.tar.GZ" gives "gz", and a name with no dot gives an empty
    // extension, which the list never holds.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool OfferableExtension(std::string_view extension) {
    return std::find(kOffered.begin(), kOffered.end(), extension) != kOffered.end();
}

bool ExtractAttachment(const std::string& bytes, const std::string& extractionPath, std::string& error) {
    QSaveFile file(QString::fromStdString(extractionPath));
    // Any failed step, whether the open, a short write or the commit, ends in the same cleanup
    // with the save file's error text.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit()) {
        error = extractionPath + ": " + file.errorString().toStdString();
        file.cancelWriting();
        QFile::remove(QString::fromStdString(extractionPath));
        return false;
    }
    // Set after the commit, so the final file, not the temporary one, carries these bits.
    QFile::setPermissions(QString::fromStdString(extractionPath), kReadWrite);
    return true;
}

std::string OfferAttachment(const std::string& bytes, const std::string& extractionPath, std::string_view storedName,
                            std::string& error) {
    const std::string ext = AttachmentExtension(storedName);
    if (!OfferableExtension(ext)) {
        error = "files of type \"" + ext + "\" are not opened from the library";
        return {};
    }
    const std::string offered = extractionPath + "." + ext;
    if (!ExtractAttachment(bytes, offered, error)) return {};
    return offered;
}

}  // namespace vlm::reader
