#include "notes/core/subject_backup.h"

#include <algorithm>
#include <filesystem>

namespace vlm {

namespace {

constexpr std::size_t kStampLength = 8;
constexpr std::size_t kCounterAt = 12;

void appendU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void appendText(std::string& b, const std::string& text) {
    appendU32(b, static_cast<std::uint32_t>(text.size()));
    b += text;
}

bool readU32(const std::string& b, std::size_t& at, std::uint32_t& v) {
    if (b.size() < 4 || at > b.size() - 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    at += 4;
    return true;
}

bool readText(const std::string& b, std::size_t& at, std::string& text) {
    std::uint32_t n = 0;
    if (!readU32(b, at, n) || n > b.size() - at) return false;
    text = b.substr(at, n);
    at += n;
    return true;
}

bool isCode(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// Codes grow in length first, then in character order ('9' < 'A').
bool codeBefore(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

}  // namespace

std::string BackupStamp(const std::string& mergeVersion) {
    std::string s = mergeVersion.substr(0, kStampLength);
    s.resize(kStampLength, '\0');
    return s;
}

BackupIndexRead ParseBackupIndex(const std::string& bytes, const std::string& mergeVersion, BackupIndex& index) {
    if (bytes.size() < kBackupIndexMinimum) return BackupIndexRead::Damaged;
    BackupIndex read;
    read.stamp = bytes.substr(0, kStampLength);
    if (read.stamp == "20120312") read.stamp = "20120404";
    std::size_t at = kStampLength;
    std::uint32_t n = 0;
    readU32(bytes, at, n);
    if (n > kBackupCountAt - kCounterAt) return BackupIndexRead::Damaged;
    read.counter = bytes.substr(kCounterAt, n);
    at = kBackupCountAt;
    std::uint32_t count = 0;
    readU32(bytes, at, count);
    // Each entry takes at least its two lengths.
    if (count > (bytes.size() - at) / 8) return BackupIndexRead::Damaged;
    for (std::uint32_t i = 0; i < count; ++i) {
        BackupIndexEntry e;
        if (!readText(bytes, at, e.label) || !readText(bytes, at, e.path)) return BackupIndexRead::Damaged;
        read.entries.push_back(std::move(e));
    }
    if (read.stamp != BackupStamp(mergeVersion)) return BackupIndexRead::OtherVersion;
    index = std::move(read);
    return BackupIndexRead::Read;
}

std::string BackupIndexBytes(const BackupIndex& index) {
    std::string b = BackupStamp(index.stamp);
    appendText(b, index.counter.substr(0, kBackupCountAt - kCounterAt));
    b.resize(kBackupCountAt, '\0');
    appendU32(b, static_cast<std::uint32_t>(index.entries.size()));
    for (const auto& e : index.entries) {
        appendText(b, e.label);
        appendText(b, e.path);
    }
    return b;
}

std::string IncrementCode(std::string code) {
    for (std::size_t i = code.size(); i-- > 0;) {
        char& c = code[i];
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

std::string SubjectBackupArchiveBytes(const std::string& treeFile, const std::string& stateFile) {
    std::string b;
    appendU32(b, static_cast<std::uint32_t>(treeFile.size()));
    appendU32(b, static_cast<std::uint32_t>(stateFile.size()));
    return b + treeFile + stateFile;
}

BackupIndex RebuildSubjectBackupIndex(const std::string& folder, const std::string& mergeVersion) {
    BackupIndex index;
    index.stamp = BackupStamp(mergeVersion);
    std::vector<std::pair<std::string, std::string>> found;  // code, file name
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (!item.is_regular_file(ec)) continue;
        const std::string name = item.path().filename().string();
        if (name.size() <= 7 || name.compare(0, 3, "SUB") != 0 || name.compare(name.size() - 4, 4, ".ARS") != 0) continue;
        const std::string code = name.substr(3, name.size() - 7);
        if (isCode(code)) found.emplace_back(code, name);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return codeBefore(a.first, b.first); });
    for (const auto& [code, name] : found) {
        index.entries.push_back({name.substr(0, name.size() - 4), folder + name});
        index.counter = code;
    }
    return index;
}

}  // namespace vlm
