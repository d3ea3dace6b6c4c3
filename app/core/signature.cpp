#include "app/core/signature.h"

#include <algorithm>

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
    // Block by block: no division per byte, so a full check runs at disk speed.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.data());
    std::size_t at = 0;
    for (; at + kSize <= chunk.size(); at += kSize)
        for (std::size_t i = 0; i < kSize; ++i) sig[i] ^= bytes[at + i];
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

Signature foldBytes(const std::string& bytes, const FoldPlan& plan, std::uint64_t from, bool scrambled) {
    FoldSource s;
    s.read = [&](std::uint64_t pos, std::uint32_t n) { return bytes.substr(static_cast<std::size_t>(pos), n); };
    s.size = bytes.size();
    s.from = from;
    s.scrambled = scrambled;
    return fold(s, plan);
}

}  // namespace vlm::signature
