/*
 * Reads and writes the backup series' index and parts archives, and recognises archive names by
 * their codes. ParseBackupIndex reads into a local index and assigns it only on success, checking
 * every length against the bytes left. BackupIndexBytes writes the same layout back, with the
 * counter capped so that it ends before offset 1024. IncrementCode, CodeBefore and IsBackupCode
 * define the code sequence that BackupArchiveCode and ArchiveInFolder look for in file names.
 */
#include "app/core/backup_index.h"

#include "platform/le_bytes.h"

#include <algorithm>

namespace vlm {

namespace {

constexpr std::size_t kStampLength = 8;
// The counter text starts after the 8-byte stamp and its own 4-byte length.
constexpr std::size_t kCounterAt = 12;

void appendText(std::string& b, std::string_view text) {
    appendU32(b, static_cast<std::uint32_t>(text.size()));
    b += text;
}

bool readText(LeReader& in, std::string& out) {
    const std::uint32_t n = in.u32();
    // The length is checked against the bytes left before the read, so a huge length cannot make
    // an oversized string.
    if (!in.ok() || n > in.remaining()) return false;
    out = std::string(in.bytes(n));
    return in.ok();
}

}  // namespace

std::string BackupStamp(const std::string& mergeVersion) {
    std::string s = mergeVersion.substr(0, kStampLength);
    // A shorter version is padded with NULs, so every stamp is 8 bytes long.
    s.resize(kStampLength, '\0');
    return s;
}

BackupIndexRead ParseBackupIndex(std::string_view bytes, const std::string& mergeVersion, BackupIndex& index) {
    if (bytes.size() < kBackupIndexMinimum) return BackupIndexRead::TooShort;
    BackupIndex read;
    read.stamp = std::string(bytes.substr(0, kStampLength));
    if (read.stamp == "20120312") read.stamp = "20120404";
    LeReader in(bytes, kStampLength);
    const std::uint32_t n = in.u32();
    // The counter must end before offset 1024, which leaves at most 1012 bytes.
    if (n > kBackupCountAt - kCounterAt) return BackupIndexRead::Damaged;
    read.counter = std::string(in.bytes(n));
    // The entry count always sits at offset 1024, whatever the counter's length.
    in.seek(kBackupCountAt);
    const std::uint32_t count = in.u32();
    // Each entry takes at least its two lengths.
    if (!in.ok() || count > in.remaining() / 8) return BackupIndexRead::Damaged;
    read.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BackupIndexEntry e;
        if (!readText(in, e.label) || !readText(in, e.path)) return BackupIndexRead::Damaged;
        read.entries.push_back(std::move(e));
    }
    // The stamp is compared only after the whole index has parsed, so a damaged index reads as
    // Damaged even when its version differs.
    if (read.stamp != BackupStamp(mergeVersion)) return BackupIndexRead::OtherVersion;
    index = std::move(read);
    return BackupIndexRead::Read;
}

std::string BackupIndexBytes(const BackupIndex& index) {
    std::string b = BackupStamp(index.stamp);
    // The counter is cut to 1012 bytes so that the zero padding and the count stay at offset 1024.
    appendText(b, std::string_view(index.counter).substr(0, kBackupCountAt - kCounterAt));
    b.resize(kBackupCountAt, '\0');
    appendU32(b, static_cast<std::uint32_t>(index.entries.size()));
    for (const auto& e : index.entries) {
        appendText(b, e.label);
        appendText(b, e.path);
    }
    return b;
}

std::string IncrementCode(std::string code) {
    // Steps from the last character; an empty code runs no loop and becomes "0".
    for (std::size_t i = code.size(); i-- > 0;) {
        char& c = code[i];
        // For example, "A9" gives "AA", "AZ" gives "B0" and "ZZ" gives "000".
        if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y')) {
            ++c;
            return code;
        }
        if (c == '9') {
            c = 'A';
            return code;
        }
        c = '0';  // 'Z' (or anything else) carries
    }
    code.push_back('0');
    return code;
}

// Comparing lengths first keeps "Z" before its successor "00"; in ASCII '9' sorts below 'A'.
bool CodeBefore(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

bool IsBackupCode(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

std::string BackupArchiveCode(std::string_view prefix, std::string_view name) {
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
                   return up(x) == up(y);
               });
    };
    const std::size_t n = prefix.size();
    // At least one code character must sit between the prefix and ".ARS"; with prefix "CMN", the
    // name "cmn1A.ars" gives "1A".
    if (name.size() <= n + 4 || !sameLetters(name.substr(0, n), prefix) || !sameLetters(name.substr(name.size() - 4), ".ARS"))
        return {};
    const std::string_view code = name.substr(n, name.size() - n - 4);
    // Lowercase code letters are refused, since only the prefix and the extension ignore case.
    return IsBackupCode(code) ? std::string(code) : std::string();
}

std::string ArchiveInFolder(const std::string& folder, std::string_view prefix, std::string_view stored) {
    if (folder.empty()) return {};
    // Only the part after the stored path's last separator is used.
    const std::size_t slash = stored.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? stored : stored.substr(slash + 1);
    if (BackupArchiveCode(prefix, name).empty()) return {};
    // A folder without a trailing '/' gets one.
    return (folder.back() == '/' ? folder : folder + '/') + std::string(name);
}

std::string PartsArchiveBytes(const std::vector<std::string_view>& parts) {
    std::string b;
    // Reserves exactly 4 bytes per length plus all the part bytes.
    std::size_t total = 4 * parts.size();
    for (auto p : parts) total += p.size();
    b.reserve(total);
    for (auto p : parts) appendU32(b, static_cast<std::uint32_t>(p.size()));
    for (auto p : parts) b += p;
    return b;
}

bool ParsePartsArchive(std::string_view bytes, std::size_t partCount, std::vector<std::string>& parts) {
    LeReader in(bytes);
    std::vector<std::uint32_t> lengths(partCount);
    std::uint64_t total = 0;
    for (auto& n : lengths) {
        n = in.u32();
        total += n;
    }
    // The lengths, summed in 64 bits, must exactly equal the bytes after the length table; any
    // extra or missing bytes refuse the archive.
    if (!in.ok() || total != in.remaining()) return false;
    std::vector<std::string> read;
    for (const std::uint32_t n : lengths) read.emplace_back(in.bytes(n));
    // parts changes only on success.
    parts = std::move(read);
    return true;
}

}  // namespace vlm
