/*
 * Checks PixelArena, which hands out 64-byte aligned blocks from one reserved range, and
 * PixelBytes, the byte container that draws on the shared arena. The caller keeps each block's
 * size and passes it back on release. Exact addresses are compared, because the lowest free block
 * is to be used first. The later tests look at the pages below the blocks: which keep their
 * content, which are given back to the system and which are resident.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>

#include "engine/pixel_memory.h"

namespace {

// Asked of the system at run time, since the page size differs between machines.
const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

uint8_t* take(PixelArena& arena, size_t bytes) {
    return static_cast<uint8_t*>(arena.allocate(bytes));
}

}  // namespace

TEST(PixelArena, AllocatesAlignedBlocksAndReusesTheLowestFreeOnesFirst) {
    PixelArena arena(64 * kPage);
    uint8_t* a = take(arena, 100);
    uint8_t* b = take(arena, 5000);
    uint8_t* c = take(arena, 64);
    ASSERT_TRUE(a && b && c);
    for (const uint8_t* p : {a, b, c}) {
        EXPECT_TRUE(arena.owns(p));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    }
    EXPECT_GE(b, a + 100);
    EXPECT_GE(c, b + 5000);
    // Each size is rounded up to a multiple of 64: 100 takes 128 and 5000 takes 5056.
    EXPECT_EQ(arena.bytesInUse(), 128u + 5056u + 64u);

    // Freed neighbours merge: a block as large as both starts where the first did.
    arena.release(a, 100);
    arena.release(b, 5000);
    EXPECT_EQ(arena.bytesInUse(), 64u);
    // 5184 bytes fill the merged gap exactly, which is why the next request has to go behind c.
    EXPECT_EQ(take(arena, 128 + 5056), a);
    EXPECT_EQ(take(arena, 1), c + 64) << "no free block below: the next one follows the last in use";
}

TEST(PixelArena, AnEmptyOrFullArenaAllocatesNothing) {
    PixelArena none(0);
    EXPECT_EQ(none.allocate(1), nullptr);
    EXPECT_FALSE(none.owns(&none));

    PixelArena small(kPage);
    void* all = small.allocate(kPage);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(small.allocate(1), nullptr);
    small.release(all, kPage);
    EXPECT_EQ(small.allocate(kPage), all) << "the whole range free again";
}

TEST(PixelArena, GivesBackTheFreePagesBeyondWhatItKeeps) {
    PixelArena arena(64 * kPage);
    uint8_t* held = take(arena, kPage);
    uint8_t* freed = take(arena, 8 * kPage);
    // The blocks lie one after another: held is page 0, freed pages 1 to 8, tail pages 9 to 12.
    // Once released, the last two form one free run of 12 pages.
    uint8_t* tail = take(arena, 4 * kPage);
    ASSERT_TRUE(held && freed && tail);
    std::memset(held, 0xAB, kPage);
    std::memset(freed, 0xCD, 8 * kPage);
    std::memset(tail, 0xEF, 4 * kPage);
    arena.release(freed, 8 * kPage);
    arena.release(tail, 4 * kPage);

    // Kept: the lowest 3 pages of free memory. The block in use is never touched.
    arena.giveBackBeyond(3 * kPage);
    // Pages are counted from freed, so 0 to 2 keep 0xCD and 3 to 11, tail included, read as zero.
    // Reading them after the release works because the arena keeps its address range mapped.
    for (size_t page = 0; page < 12; ++page) {
        const uint8_t expected = page < 3 ? 0xCD : 0;
        EXPECT_EQ(freed[page * kPage], expected) << "page " << page;
        EXPECT_EQ(freed[page * kPage + kPage - 1], expected) << "page " << page;
    }
    EXPECT_EQ(held[0], 0xAB);
    EXPECT_EQ(held[kPage - 1], 0xAB);
    EXPECT_EQ(arena.bytesInUse(), kPage);

    // The memory given back is used again, zero-filled as fresh memory is.
    uint8_t* again = take(arena, 12 * kPage);
    EXPECT_EQ(again, freed);
}

TEST(PixelArena, PixelBytesComeFromTheSharedArenaAndGoBackToIt) {
    PixelArena& shared = PixelArena::shared();
    // Other code may already hold blocks of the shared arena, so only the difference is checked.
    const size_t before = shared.bytesInUse();
    {
        PixelBytes bytes(5000, uint8_t{7});
        EXPECT_EQ(bytes[4999], 7);
        // Under the address sanitizer the arena allocates nothing and the heap serves instead.
        if (shared.owns(bytes.data())) {
            EXPECT_EQ(shared.bytesInUse(), before + 5056);
        }
    }
    EXPECT_EQ(shared.bytesInUse(), before);
}

TEST(PixelArena, PrefaultMakesTheNextFreePagesResidentAndKeepsWhatTheyHold) {
    PixelArena arena(64 * kPage);
    // Half a page, so that the free memory starts in the middle of a page that is in use and must
    // not be given back.
    uint8_t* held = take(arena, kPage / 2);
    uint8_t* freed = take(arena, 8 * kPage);
    ASSERT_TRUE(held && freed);
    std::memset(held, 0xAB, kPage / 2);
    arena.release(freed, 8 * kPage);
    arena.giveBackBeyond(0);
    const auto residentPages = [&] {
        // mincore fills one byte per page and its lowest bit says whether the page is resident. It
        // wants a page-aligned address, which held is as the arena's first block.
        unsigned char pages[16] = {};
        EXPECT_EQ(mincore(held, 16 * kPage, pages), 0);
        int resident = 0;
        for (unsigned char p : pages) resident += p & 1;
        return resident;
    };
    EXPECT_EQ(residentPages(), 1) << "only the page in use";

    // Four pages counted from the middle of page 0 end in the middle of page 4, so they touch five
    // pages.
    arena.prefault(4 * kPage);
    EXPECT_EQ(residentPages(), 5) << "the page in use and the free ones after it, partly free page first";
    EXPECT_EQ(held[0], 0xAB);
    EXPECT_EQ(held[kPage / 2 - 1], 0xAB);
}
