#pragma once
// Pictures' pixels (and the buffers they are decoded through) come from one address range of their own,
// reused whatever thread loads or frees them. Memory the system has to fault in afresh costs more than
// decoding into it, so freed pixel memory stays resident for the next screen's pictures, up to a bound
// (`giveBackBeyond`); the rest goes back to the system.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

// Free pixel memory kept resident when a machine is left: about the largest machine's pictures, so the
// next machine (a revisit too) writes into pages it need not fault in, while a long session's memory
// stays level.
constexpr size_t kPixelBytesKept = size_t{40} << 20;

class PixelArena {
public:
    // Reserves `reserveBytes` of address space (no memory until used); 0, or a reservation refused,
    // makes an arena that allocates nothing.
    explicit PixelArena(size_t reserveBytes);
    ~PixelArena();
    PixelArena(const PixelArena&) = delete;
    PixelArena& operator=(const PixelArena&) = delete;

    // 64-byte aligned; null when the range has no room (the caller falls back to the heap).
    void* allocate(size_t bytes);
    // `bytes` as given to allocate.
    void release(void* p, size_t bytes);
    bool owns(const void* p) const;
    // Keeps the free memory at the lowest addresses, `keepBytes` of it at most, where the next
    // allocations go first; the free pages beyond go back to the system.
    void giveBackBeyond(size_t keepBytes);
    // Makes the lowest `bytes` of free memory resident at once, where the next allocations go, so that
    // the threads decoding into it do not fault it in page by page. What it holds is left as it is.
    void prefault(size_t bytes);
    size_t bytesInUse() const;

    // The process-wide arena of pictures (it allocates nothing under the address sanitizer, which then
    // sees every picture as a heap block of its own).
    static PixelArena& shared();

private:
    static size_t rounded(size_t bytes);

    mutable std::mutex mutex_;
    uint8_t* base_ = nullptr;
    size_t reserved_ = 0;
    size_t top_ = 0;      // nothing at or above is in use
    size_t touched_ = 0;  // nothing at or above may be resident
    size_t inUse_ = 0;
    std::map<size_t, size_t> free_;  // below top_: offset -> length, neighbours merged
};

// A standard allocator over the shared arena, falling back to the heap. Elements are default-initialised:
// growing a vector of bytes leaves the new ones as they are, for the decoder or the caller to write.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (void* p = PixelArena::shared().allocate(n * sizeof(T))) return static_cast<T*>(p);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (PixelArena::shared().owns(p)) {
            PixelArena::shared().release(p, n * sizeof(T));
        } else {
            ::operator delete(p);
        }
    }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;
