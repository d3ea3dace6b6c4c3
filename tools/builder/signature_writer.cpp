#include "tools/builder/signature_writer.h"

#include "app/core/ccrc.h"
#include "app/core/signature.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"

#include <fstream>
#include <stdexcept>

namespace vlm::builder {
namespace {

namespace sig = vlm::signature;

std::string bytesOf(const sig::Signature& s) { return std::string(s.begin(), s.end()); }

// Folds a file read chunk by chunk, so the largest file need not fit in memory.
sig::Signature foldFile(const std::string& path, const sig::FoldPlan& plan) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot read " + path);
    sig::FoldSource source;
    source.size = static_cast<std::uint64_t>(in.tellg());
    source.read = [&](std::uint64_t pos, std::uint32_t n) {
        std::string chunk(n, '\0');
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(chunk.data(), n);
        chunk.resize(static_cast<std::size_t>(in.gcount()));
        return chunk;
    };
    return sig::fold(source, plan);
}

}  // namespace

void writeSignatureTables(const std::string& folder) {
    constexpr int count = Ccrc::kLibraryFileCount;
    const auto path = [&](int entry) { return folder + "/" + entryPath(entry); };

    std::string full;
    for (int entry = 1; entry < count; ++entry)
        if (entry != 60) full += bytesOf(foldFile(path(entry), sig::libraryFull()));
    writeFile(path(60), full);

    std::string table(sig::kSize, '\0');
    for (int entry = 1; entry < count; ++entry) {
        std::string record = bytesOf(foldFile(path(entry), sig::libraryQuick()));
        sig::unscramble(record, static_cast<std::uint64_t>(entry) * sig::kSize);
        table += record;
    }
    // The table vouches for itself: its own record covers the records after it, unscrambled.
    std::string own = bytesOf(sig::foldBytes(table, sig::libraryQuick(), sig::kSize, true));
    sig::unscramble(own, 0);
    table.replace(0, sig::kSize, own);
    writeFile(path(0), table);
}

}  // namespace vlm::builder
