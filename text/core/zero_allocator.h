#pragma once
// An allocator whose memory starts zeroed (calloc) and whose value-less
// construction leaves it alone, so a large buffer sized with resize() costs
// no writes: the system maps zero pages, and only pages written to become
// real memory. A book's text buffer of tens of megabytes is sized at once
// while only its first pages are decoded.
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <utility>
#include <vector>

namespace vlm::text {

template <typename T>
struct ZeroAllocator {
    using value_type = T;
    ZeroAllocator() = default;
    template <typename U>
    ZeroAllocator(const ZeroAllocator<U>&) noexcept {}

    // Large buffers are mapped from the system directly: calloc may hand out
    // reused heap memory and clear all of it first.
    static constexpr std::size_t kMappedFrom = 256 * 1024;
    static constexpr std::size_t kHugePagesFrom = 4 * 1024 * 1024;

    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        if (n * sizeof(T) >= kMappedFrom) {
            void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            // A book's text is written front to back within a second: pages
            // of 2 MB take one fault where 4 KB pages took 512 (a third of
            // the decoding's time). Refused or unsupported, small pages serve.
            if (n * sizeof(T) >= kHugePagesFrom) ::madvise(p, n * sizeof(T), MADV_HUGEPAGE);
            return static_cast<T*>(p);
        }
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= kMappedFrom) ::munmap(p, n * sizeof(T));
        else std::free(p);
    }
    // The memory is zero already: default construction writes nothing. Only
    // fresh memory may be grown this way (see zeroedBuffer).
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const ZeroAllocator<U>&) const noexcept { return true; }
};

// Replaces v with n zero elements in freshly allocated memory.
template <typename T>
void zeroedBuffer(std::vector<T, ZeroAllocator<T>>& v, std::size_t n) {
    std::vector<T, ZeroAllocator<T>> fresh;
    fresh.resize(n);
    v.swap(fresh);
}

using TextBuffer = std::vector<char16_t, ZeroAllocator<char16_t>>;

}  // namespace vlm::text
