#include "app/core/signature.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vlm::signature {
namespace {

Signature pattern(unsigned multiplier, unsigned offset) {
    Signature s{};
    for (std::size_t i = 0; i < kSize; ++i) s[i] = static_cast<std::uint8_t>((i * multiplier + offset) & 0xFF);
    return s;
}

}  // namespace

FoldPlan libraryQuick() { return {pattern(37, 0x5A), 4096, 262144}; }
FoldPlan personalQuick() { return {pattern(53, 0xA5), 2048, 131072}; }
FoldPlan libraryFull() { return {pattern(37, 0x5A), 65536, 0}; }
FoldPlan personalFull() { return {pattern(53, 0xA5), 65536, 0}; }

std::uint8_t scrambleMask(std::uint64_t offset) {
    return static_cast<std::uint8_t>(((offset * 131u + 7u) ^ (offset >> 8) ^ 0x3Cu) & 0xFF);
}

void unscramble(std::string& bytes, std::uint64_t offsetInFile) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ scrambleMask(offsetInFile + i));
}

void foldChunk(Signature& sig, const std::string& chunk) {
    // Block by block, eight bytes at a time: a byte's place in the signature is
    // its place within its 100-byte block, which whole words keep, so the
    // quick check of a large library costs its reads rather than its folding.
    // The accumulators are locals, so the chunk's bytes cannot alias them.
    static_assert(kSize == 12 * 8 + 4);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.data());
    std::uint64_t words[12];
    std::uint32_t last;
    std::memcpy(words, sig.data(), sizeof words);
    std::memcpy(&last, sig.data() + sizeof words, sizeof last);
    std::size_t at = 0;
    for (; at + kSize <= chunk.size(); at += kSize) {
        for (int w = 0; w < 12; ++w) {
            std::uint64_t v;
            std::memcpy(&v, bytes + at + 8 * w, sizeof v);
            words[w] ^= v;
        }
        std::uint32_t v;
        std::memcpy(&v, bytes + at + sizeof words, sizeof v);
        last ^= v;
    }
    std::memcpy(sig.data(), words, sizeof words);
    std::memcpy(sig.data() + sizeof words, &last, sizeof last);
    for (std::size_t i = 0; at + i < chunk.size(); ++i) sig[i] ^= bytes[at + i];
}

Signature fold(const FoldSource& source, const FoldPlan& plan, const std::function<bool(std::uint64_t)>& progress) {
    Signature sig = plan.start;
    std::uint64_t pos = std::min(source.from, source.size);
    std::uint64_t covered = 0;
    while (pos < source.size) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(plan.chunk, source.size - pos));
        std::string chunk = source.read(pos, n);
        if (chunk.empty()) break;
        if (source.scrambled) unscramble(chunk, pos);
        foldChunk(sig, chunk);
        const std::uint64_t next = std::min<std::uint64_t>(source.size, pos + chunk.size() + plan.skip);
        covered += next - pos;
        pos = next;
        if (progress && !progress(covered)) break;
    }
    return sig;
}

std::optional<Signature> foldDescriptor(int fd, std::uint64_t size, std::uint64_t from, bool scrambled,
                                        const FoldPlan& plan, unsigned threads, std::uint64_t chunksPerThread) {
    if (fd < 0 || plan.chunk == 0) return std::nullopt;
    from = std::min(from, size);
    const std::uint64_t stride = std::uint64_t{plan.chunk} + plan.skip;
    const std::uint64_t chunks = (size - from + stride - 1) / stride;
    threads = static_cast<unsigned>(
        std::clamp<std::uint64_t>(chunks / std::max<std::uint64_t>(chunksPerThread, 1), 1, std::max(threads, 1u)));

    // A sparse fold of a file out of the page cache: without these hints the
    // kernel reads ahead 128 KB around every 4 KB chunk (half of the file in
    // all) and one chunk at a time; with them it reads the chunks alone, all
    // of them queued at once. The hints change nothing but the speed.
    const bool sparse = plan.skip > 0;
    if (sparse) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
        for (std::uint64_t k = 0; k < chunks; ++k) {
            const std::uint64_t pos = from + k * stride;
            ::posix_fadvise(fd, static_cast<off_t>(pos), static_cast<off_t>(std::min<std::uint64_t>(plan.chunk, size - pos)),
                            POSIX_FADV_WILLNEED);
        }
    }
    struct NormalAgain {
        int fd;
        bool sparse;
        ~NormalAgain() {
            if (sparse) ::posix_fadvise(fd, 0, 0, POSIX_FADV_NORMAL);
        }
    } normalAgain{fd, sparse};

    std::atomic<bool> failed{false};
    std::vector<Signature> parts(threads, Signature{});
    const auto foldRange = [&](unsigned part) {
        std::string chunk(plan.chunk, '\0');
        Signature& sig = parts[part];
        for (std::uint64_t k = chunks * part / threads; k < chunks * (part + 1) / threads && !failed; ++k) {
            const std::uint64_t pos = from + k * stride;
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(plan.chunk, size - pos));
            chunk.resize(n);
            std::size_t done = 0;
            while (done < n) {
                const ssize_t got = ::pread(fd, chunk.data() + done, n - done, static_cast<off_t>(pos + done));
                if (got <= 0) break;
                done += static_cast<std::size_t>(got);
            }
            if (done != n) {
                failed = true;
                return;
            }
            if (scrambled) unscramble(chunk, pos);
            foldChunk(sig, chunk);
        }
    };
    std::vector<std::thread> workers;
    unsigned part = 1;
    try {
        for (; part < threads; ++part) workers.emplace_back(foldRange, part);
    } catch (const std::system_error&) {
        // No thread to be had: this one folds the rest.
    }
    foldRange(0);
    for (; part < threads; ++part) foldRange(part);
    for (auto& w : workers) w.join();
    if (failed) return std::nullopt;
    Signature sig = plan.start;
    for (const Signature& part : parts)
        for (std::size_t i = 0; i < kSize; ++i) sig[i] ^= part[i];
    return sig;
}

Signature foldBytes(const std::string& bytes, const FoldPlan& plan, std::uint64_t from, bool scrambled) {
    FoldSource s;
    s.read = [&](std::uint64_t pos, std::uint32_t n) { return bytes.substr(static_cast<std::size_t>(pos), n); };
    s.size = bytes.size();
    s.from = from;
    s.scrambled = scrambled;
    return fold(s, plan);
}

}  // namespace vlm::signature
