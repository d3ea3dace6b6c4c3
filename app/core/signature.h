#pragma once
// The data-file signatures: each file is folded into 100 bytes by exclusive or
// of every byte into the signature byte of its position within its 100-byte
// block of the chunk read. The quick check reads a chunk and skips ahead; the
// full check reads everything. The constants are the library maker's; the
// builder signs with the same ones (docs/library-format.md).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vlm::signature {

constexpr std::size_t kSize = 100;
constexpr std::size_t kPersonalRecordSize = 102;  // signature + u16 file number
using Signature = std::array<std::uint8_t, kSize>;

struct FoldPlan {
    Signature start;
    std::uint32_t chunk;  // bytes read at a time
    std::uint64_t skip;   // bytes skipped after each chunk (0: read everything)
};

FoldPlan libraryQuick();
FoldPlan personalQuick();
FoldPlan libraryFull();
FoldPlan personalFull();

// The library signature table is stored scrambled; the mask of a byte depends
// on its offset in the file, so unscrambling is the same exclusive or.
std::uint8_t scrambleMask(std::uint64_t offset);
void unscramble(std::string& bytes, std::uint64_t offsetInFile);

void foldChunk(Signature& sig, const std::string& chunk);

// Reads size bytes of a source from offset `from`; read(pos, n) returns the
// bytes at pos (fewer at the end). After each chunk, progress(covered) gets
// the bytes read and skipped so far; returning false stops the fold.
struct FoldSource {
    std::function<std::string(std::uint64_t pos, std::uint32_t n)> read;
    std::uint64_t size = 0;
    std::uint64_t from = 0;
    bool scrambled = false;
};
Signature fold(const FoldSource& source, const FoldPlan& plan,
               const std::function<bool(std::uint64_t covered)>& progress = {});

// The signature of [from, size) of an open file (fd), read with pread on up
// to `threads` threads: a chunk's bytes fold by their place within the chunk,
// so chunks fold in any order and the threads' parts join by exclusive or.
// Nothing when a read fails or comes short: the caller then reads through its
// own path, which asks about the failure. A thread gets at least
// chunksPerThread chunks: starting one costs more than folding a few hundred.
std::optional<Signature> foldDescriptor(int fd, std::uint64_t size, std::uint64_t from, bool scrambled,
                                        const FoldPlan& plan, unsigned threads, std::uint64_t chunksPerThread = 256);

// The signature of bytes held in memory.
Signature foldBytes(const std::string& bytes, const FoldPlan& plan, std::uint64_t from = 0, bool scrambled = false);

}  // namespace vlm::signature
