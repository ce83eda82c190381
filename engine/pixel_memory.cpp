/*
 * Hands out blocks of one mapped address range, tracked as byte offsets from base_. A block comes
 * from a gap in free_ or, when none fits, from raising top_; release merges it with free
 * neighbours and lowers top_ when the result reaches it. giveBackBeyond and prefault change only
 * which free pages are resident, never what is allocated. The mutex guards free_, top_, touched_
 * and inUse_, while base_ and reserved_ are fixed at construction and read without it.
 */
#include "engine/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr size_t kAlignment = 64;

size_t pageSize() {
    static const size_t size = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<size_t>(page) : size_t{4096};
    }();
    return size;
}

// Address space only: far more than a machine and the shell need together, and nothing is committed
// until written.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSharedReserve = 0;
#else
constexpr size_t kSharedReserve = size_t{1} << 30;
#endif

}  // namespace

PixelArena::PixelArena(size_t reserveBytes) {
    if (reserveBytes == 0) return;
    reserveBytes = (reserveBytes + pageSize() - 1) / pageSize() * pageSize();
    void* p = mmap(nullptr, reserveBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    // base_ stays null, so allocate returns null and owns returns false for every pointer.
    if (p == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(p);
    reserved_ = reserveBytes;
}

PixelArena::~PixelArena() {
    if (base_) munmap(base_, reserved_);
}

PixelArena& PixelArena::shared() {
    // Never destroyed: pictures held by static objects are freed after every function's statics are.
    static PixelArena* const arena = new PixelArena(kSharedReserve);
    return *arena;
}

size_t PixelArena::rounded(size_t bytes) {
    // 0 and 1 give 64, 65 gives 128. release recomputes the length this way, so it needs the same
    // byte count that allocate got.
    return std::max<size_t>(kAlignment, (bytes + kAlignment - 1) / kAlignment * kAlignment);
}

void* PixelArena::allocate(size_t bytes) {
    // Testing the size before rounding also keeps the addition in rounded() from wrapping on a
    // huge request.
    if (!base_ || bytes > reserved_) return nullptr;
    const size_t need = rounded(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    // First fit from the lowest address: the memory kept resident is there.
    for (auto range = free_.begin(); range != free_.end(); ++range) {
        if (range->second < need) continue;
        const size_t at = range->first;
        const size_t rest = range->second - need;
        free_.erase(range);
        if (rest > 0) free_.emplace(at + need, rest);
        inUse_ += need;
        return base_ + at;
    }
    // top_ never exceeds reserved_, so this subtraction cannot wrap as top_ + need could.
    if (need > reserved_ - top_) return nullptr;
    const size_t at = top_;
    top_ += need;
    touched_ = std::max(touched_, top_);
    inUse_ += need;
    return base_ + at;
}

bool PixelArena::owns(const void* p) const {
    const auto* b = static_cast<const uint8_t*>(p);
    return base_ && b >= base_ && b < base_ + reserved_;
}

void PixelArena::release(void* p, size_t bytes) {
    if (!p) return;
    size_t at = static_cast<size_t>(static_cast<uint8_t*>(p) - base_);
    size_t length = rounded(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    inUse_ -= length;
    if (auto next = free_.find(at + length); next != free_.end()) {
        length += next->second;
        free_.erase(next);
    }
    if (auto after = free_.lower_bound(at); after != free_.begin()) {
        auto before = std::prev(after);
        if (before->first + before->second == at) {
            at = before->first;
            length += before->second;
            free_.erase(before);
        }
    }
    // A free block touching top_ is not kept in free_. With [0, 64) free and top_ at 192,
    // releasing 64 bytes at 64 leaves [0, 128) in the map; releasing those at 128 then empties it
    // and sets top_ to 0. touched_ stays, as those pages may still be resident.
    if (at + length == top_) {
        top_ = at;
    } else {
        free_.emplace(at, length);
    }
}

void PixelArena::giveBackBeyond(size_t keepBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t page = pageSize();
    size_t kept = 0;
    // Returns how much of [from, to) stays; only pages wholly inside the rest are given back, but for
    // the last, which nothing above the top shares.
    const auto giveBack = [&](size_t from, size_t to) {
        const size_t stays = std::min(to - from, keepBytes - kept);
        kept += stays;
        const size_t start = (from + stays + page - 1) / page * page;
        // A block in use may share the last page, so the end rounds down: with 4096-byte pages and
        // nothing kept, [1000, 10000) gives back only 4096 to 8192.
        const size_t end = from >= top_ ? (to + page - 1) / page * page : to / page * page;
        if (end > start) madvise(base_ + start, end - start, MADV_DONTNEED);
        return stays;
    };
    for (const auto& [at, length] : free_) giveBack(at, at + length);
    if (touched_ > top_) {
        const size_t stays = giveBack(top_, touched_);
        // Lowered to the end of what stays, so the next call does not go over pages already
        // returned.
        touched_ = std::min(touched_, (top_ + stays + page - 1) / page * page);
    }
}

void PixelArena::prefault(size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const size_t page = pageSize();
    std::vector<std::pair<size_t, size_t>> ranges;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t left = bytes;
        const auto take = [&](size_t from, size_t to) {
            const size_t n = std::min(to - from, left);
            left -= n;
            // Rounds outward to whole pages, as madvise needs a page-aligned start.
            ranges.emplace_back(from / page * page, std::min(reserved_, (from + n + page - 1) / page * page));
        };
        for (auto range = free_.begin(); range != free_.end() && left > 0; ++range)
            take(range->first, range->first + range->second);
        if (left > 0 && top_ < reserved_) {
            take(top_, reserved_);
            // Raised before the pages are populated, so a later giveBackBeyond covers them.
            touched_ = std::max(touched_, ranges.back().second);
        }
    }
    // Outside the lock: allocations go on meanwhile, and a page being written is only made present.
    for (const auto& [from, to] : ranges) {
        // On failure the remaining pages simply fault in at their first write.
        if (to > from && madvise(base_ + from, to - from, MADV_POPULATE_WRITE) != 0) return;
    }
#else
    (void)bytes;
#endif
}

size_t PixelArena::bytesInUse() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
}
