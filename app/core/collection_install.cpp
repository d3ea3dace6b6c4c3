#include "app/core/collection_install.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace vlm {

namespace {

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

}  // namespace

std::optional<std::uint64_t> CopyLargeFile(const std::string& source, const std::string& destination,
                                           CopyProgress& progress) {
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
    if (!out.flush()) {
        out.close();
        fs::remove(destination, ec);
        return std::nullopt;
    }
    return length;
}

InstallResult InstallCollectionFiles(int mode, const std::string& pathcoding, const std::string& storedFolder,
                                     const std::string& pathattach, CopyProgress& progress) {
    InstallResult result;
    const fs::path from = mode == 1 ? fs::path(pathcoding) / "data" : fs::path(storedFolder);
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
        if (mode == 1) {
            fs::permissions(f, fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(f, ec);
        }
    }
    // Only an emptied folder goes.
    if (mode == 1) fs::remove(fs::path(pathcoding) / "data", ec);
    return result;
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
