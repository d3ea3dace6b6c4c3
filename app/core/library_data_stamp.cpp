#include "app/core/library_data_stamp.h"

#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/safe_write.h"
#include "platform/bounded_read.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <filesystem>

namespace vlm {
namespace {

// A signature table holds a record per file; no library has this many.
constexpr std::uint64_t kLargestSignatureTable = 16u << 20;
// A stamp is a line; a larger side file is not one of ours.
constexpr std::uint64_t kLargestStamp = 4096;

// The ini's text kept to one line of printable bytes.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 64)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return out;
}

}  // namespace

std::string signatureTableDigest(const std::string& tablePath) {
    std::string bytes;
    if (tablePath.empty() || readFileBounded(tablePath, kLargestSignatureTable, bytes) != BoundedRead::Read ||
        bytes.empty())
        return {};
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string libraryDataStamp(const Ccrc& tables) {
    const std::string digest = signatureTableDigest(tables.FilePath(entry::kFullCheckTable));
    if (digest.empty()) return {};
    return "data=" + printable(tables.m_strDataVersion) + " signatures=" + digest + "\n";
}

std::string dataStampPath(const std::string& userFilePath) { return userFilePath + ".stamp"; }

StampFit dataStampFit(const std::string& userFilePath, const std::string& stamp) {
    if (stamp.empty()) return StampFit::Same;
    std::string kept;
    switch (readFileBounded(dataStampPath(userFilePath), kLargestStamp, kept)) {
    case BoundedRead::Read: return kept == stamp ? StampFit::Same : StampFit::Other;
    case BoundedRead::Missing: return StampFit::Unknown;
    // A side file too large to be a stamp, or unreadable, vouches for nothing of this data.
    case BoundedRead::TooLarge:
    case BoundedRead::Failed: return StampFit::Other;
    }
    return StampFit::Unknown;
}

bool recordDataStamp(const std::string& userFilePath, const std::string& stamp) {
    if (stamp.empty() || userFilePath.empty()) return false;
    std::string kept;
    if (readFileBounded(dataStampPath(userFilePath), kLargestStamp, kept) == BoundedRead::Read && kept == stamp)
        return true;
    return writeFileWhole(dataStampPath(userFilePath), stamp);
}

void forgetDataStamp(const std::string& userFilePath) {
    if (userFilePath.empty()) return;
    std::error_code ec;
    std::filesystem::remove(dataStampPath(userFilePath), ec);  // one already gone is no error
}

bool copyDataStamp(const std::string& from, const std::string& to) {
    std::string kept;
    if (readFileBounded(dataStampPath(from), kLargestStamp, kept) != BoundedRead::Read || kept.empty()) {
        forgetDataStamp(to);
        return true;
    }
    if (writeFileWhole(dataStampPath(to), kept)) return true;
    forgetDataStamp(to);
    return false;
}

}  // namespace vlm
