#include "app/core/collection_install.h"

#include "app/core/safe_write.h"
#include "app/core/signature.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vlm {

namespace {

// The personal collection's signature table.
constexpr unsigned kSignatureTableNumber = 1000;

bool isCollectionFile(const fs::directory_entry& e) {
    std::error_code ec;
    if (!e.is_regular_file(ec)) return false;
    return e.path().filename().string().rfind("add_F", 0) == 0;
}

std::vector<fs::path> collectionFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isCollectionFile(*it)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// The written bytes reach the disk before a caller may delete their source.
bool SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The attachment and picture data files are found by counting add_F2000,
// add_F2001, ... (and add_F3000, ...): one the new collection does not bring
// would be taken as its own. installed is the whole collection: its prepared
// files stay until the installation is recorded, so a start that takes up an
// installation cut short still has every one of them.
void RemoveOrphanedDataFiles(const std::string& pathattach, const std::vector<fs::path>& installed) {
    std::vector<std::string> names;
    for (const fs::path& f : installed) names.push_back(f.filename().string());
    std::error_code ec;
    for (const fs::path& old : collectionFiles(pathattach)) {
        const std::string name = old.filename().string();
        const bool dataFile = name.size() == 9 && (name.compare(0, 6, "add_F2") == 0 || name.compare(0, 6, "add_F3") == 0) &&
                              std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!dataFile || std::find(names.begin(), names.end(), name) != names.end()) continue;
        fs::permissions(old, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(old, ec);
    }
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Device and inode: another spelling of a path (a link, "..", a relative
    // form) still names the same file.
    return fs::equivalent(a, b, ec) && !ec;
}

bool IsCollectionFolder(const std::string& folder, const std::string& pathattach) {
    return !folder.empty() && !pathattach.empty() && SameFile(folder, pathattach);
}

bool HoldsWholePreparedCollection(const std::string& folder) {
    if (folder.empty()) return false;
    const auto file = [&folder](unsigned number) { return fs::path(folder) / ("add_F" + std::to_string(number)); };
    const auto readable = [](const fs::path& path) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).good();
    };
    // The signature table names every file of the collection, itself first.
    constexpr std::uintmax_t kLargestTable = 1 << 20;
    const fs::path table = file(kSignatureTableNumber);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(table, ec);
    if (ec || size == 0 || size % signature::kPersonalRecordSize != 0 || size > kLargestTable) return false;
    std::ifstream in(table, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
    for (std::size_t at = 0; at < bytes.size(); at += signature::kPersonalRecordSize)
        if (!readable(file(LeReader(bytes, at + signature::kSize).u16()))) return false;
    return true;
}

std::optional<std::uint64_t> CopyLargeFile(const std::string& source, const std::string& destination,
                                           CopyProgress& progress) {
    // Truncating the destination would empty the source itself.
    if (SameFile(source, destination)) return std::nullopt;
    std::ifstream in(source, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(source, ec);
    if (ec) return std::nullopt;
    // A read-only destination left by an earlier collection is replaced.
    if (fs::exists(destination, ec))
        fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add, ec);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    rewriteStep("collection copy begun");
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, std::max<std::uintmax_t>(length, 1))));
    for (std::uint64_t done = 0; done < length; done += kCopyBlock) {
        const std::uint64_t want = std::min<std::uint64_t>(kCopyBlock, length - done);
        in.read(block.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::uint64_t>(in.gcount());
        if (got != want || !out.write(block.data(), static_cast<std::streamsize>(got))) {
            out.close();
            fs::remove(destination, ec);
            return std::nullopt;
        }
        progress.bytesDone += got;
        if (progress.step)
            progress.step(static_cast<int>(std::min<std::uint64_t>(100, progress.bytesDone / progress.bytesPerPercent)),
                          static_cast<std::uint32_t>(progress.bytesDone / 1'000'000), progress.totalMB);
    }
    out.close();
    if (out.fail() || !SyncToDisk(destination)) {
        fs::remove(destination, ec);
        return std::nullopt;
    }
    return length;
}

InstallResult InstallCollectionFiles(int mode, const std::string& pathcoding, const std::string& storedFolder,
                                     const std::string& pathattach, CopyProgress& progress) {
    InstallResult result;
    const fs::path from = mode == 1 ? fs::path(pathcoding) / "data" : fs::path(storedFolder);
    // Installing the collection over itself would first empty it.
    if (IsCollectionFolder(from.string(), pathattach)) {
        result.ok = false;
        result.failed.push_back(from.string());
        return result;
    }
    const std::vector<fs::path> files = collectionFiles(from);
    std::uint64_t total = 0;
    std::error_code ec;
    for (const fs::path& f : files) total += fs::file_size(f, ec);
    progress.bytesPerPercent = std::max<std::uint64_t>(1, total / 100);
    progress.totalMB = static_cast<std::uint32_t>(total / 1'000'000);
    progress.bytesDone = 0;
    if (progress.step) progress.step(0, 0, progress.totalMB);
    for (const fs::path& f : files) {
        const std::string target = (fs::path(pathattach) / f.filename()).string();
        if (!CopyLargeFile(f.string(), target, progress)) {
            // The prepared file stays where it is: the next start installs it again.
            result.ok = false;
            result.failed.push_back(f.string());
            continue;
        }
        rewriteStep("collection copy made");
    }
    if (!result.ok) return result;
    // A request without a prepared file brings no collection (an earlier
    // version's start cut short after moving every file leaves one): the
    // installed data files stay.
    if (!files.empty()) RemoveOrphanedDataFiles(pathattach, files);
    // The new names and the removals are on the disk before the status file
    // may say that the installation is done.
    if (!flushFolder(pathattach)) {
        result.ok = false;
        result.failed.push_back(pathattach);
        return result;
    }
    rewriteStep("collection old data files removed");
    return result;
}

void RemoveInstalledSources(int mode, const std::string& pathcoding) {
    if (mode != 1) return;
    const fs::path data = fs::path(pathcoding) / "data";
    std::error_code ec;
    for (const fs::path& f : collectionFiles(data)) {
        fs::permissions(f, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(f, ec);
        rewriteStep("collection source removed");
    }
    fs::remove(data / kPreparedBookOrigins, ec);
    // Only an emptied folder goes.
    fs::remove(data, ec);
}

namespace {

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(a, ec);
    if (ec || fs::file_size(b, ec) != size || ec) return false;
    std::ifstream in1(a, std::ios::binary), in2(b, std::ios::binary);
    if (!in1 || !in2) return false;
    std::vector<char> one(1 << 16), two(1 << 16);
    for (;;) {
        in1.read(one.data(), static_cast<std::streamsize>(one.size()));
        in2.read(two.data(), static_cast<std::streamsize>(two.size()));
        const std::streamsize got = in1.gcount();
        if (got != in2.gcount() || !std::equal(one.begin(), one.begin() + got, two.begin())) return false;
        if (got == 0) return !in1.bad() && !in2.bad();
    }
}

}  // namespace

std::vector<std::string> RemoveInstalledSourcesLeft(const std::string& pathcoding, const std::string& pathattach) {
    std::vector<std::string> removed;
    if (pathcoding.empty() || pathattach.empty()) return removed;
    const fs::path data = fs::path(pathcoding) / "data";
    // The installed collection's own folder is never its own leftover.
    if (IsCollectionFolder(data.string(), pathattach)) return removed;
    // The wizard's hand-over waits for the collection maker while its descriptor is there.
    std::error_code ec;
    if (fs::exists(fs::path(pathcoding) / "shvnintr.fce", ec) || ec) return removed;
    const std::vector<fs::path> left = collectionFiles(data);
    for (const fs::path& f : left)
        if (!SameBytes(f, fs::path(pathattach) / f.filename())) return removed;
    for (const fs::path& f : left) {
        fs::permissions(f, fs::perms::owner_write, fs::perm_options::add, ec);
        if (fs::remove(f, ec)) removed.push_back(f.string());
    }
    if (fs::remove(data / kPreparedBookOrigins, ec)) removed.push_back((data / kPreparedBookOrigins).string());
    fs::remove(data, ec);  // only an emptied folder goes
    return removed;
}

void IncrementCode(std::string& code) {
    for (std::size_t i = code.size(); i-- > 0;) {
        char& c = code[i];
        if (c == 'Z') {
            c = '0';
            continue;
        }
        c = c == '9' ? 'A' : static_cast<char>(c + 1);
        return;
    }
    code += '0';
}

}  // namespace vlm
