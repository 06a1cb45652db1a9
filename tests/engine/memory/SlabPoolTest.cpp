#include "engine/memory/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/memory/PoolAllocator.h"

namespace {

using engine::SlabPool;

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % SlabPool::ALIGNMENT == 0; }

// Every size from 1 byte to the largest chunk gets a chunk at least that big, aligned, and no more
// than a quarter bigger than asked (past the smallest classes), and its bytes are its own: filling
// each of a run of neighbours with its own pattern leaves every other one intact.
TEST(SlabPoolTest, EverySizeGetsAnAlignedChunkOfItsOwn) {
    for (std::size_t size = 1; size <= SlabPool::MAX_CHUNK; ++size) {
        const std::size_t chunk = SlabPool::ChunkSize(size);
        ASSERT_GE(chunk, size);
        ASSERT_EQ(chunk % SlabPool::ALIGNMENT, 0u) << size;
        if (size > 64) {
            ASSERT_LE(chunk, size + size / 4) << size;
        }
    }
    EXPECT_EQ(SlabPool::ChunkSize(SlabPool::MAX_CHUNK + 1), 0u);

    for (std::size_t size : {1u, 15u, 16u, 17u, 200u, 257u, 1000u, 1025u, 4096u, 4097u, 100000u}) {
        std::vector<unsigned char*> chunks;
        for (int i = 0; i < 40; ++i) {
            auto* p = static_cast<unsigned char*>(SlabPool::Allocate(size));
            ASSERT_TRUE(Aligned(p)) << size;
            std::memset(p, i + 1, size);
            chunks.push_back(p);
        }
        for (int i = 0; i < 40; ++i) {
            const unsigned char* p = chunks[static_cast<std::size_t>(i)];
            ASSERT_TRUE(std::all_of(p, p + size, [i](unsigned char b) { return b == i + 1; })) << size << " #" << i;
        }
        for (unsigned char* p : chunks) SlabPool::Release(p, size);
    }
}

// What is given back is what the next requests of that size get, so a second build of the same
// size takes no new block from the heap.
TEST(SlabPoolTest, GivenBackChunksAreReusedWithoutNewBlocks) {
    constexpr std::size_t SIZE = 184; // one class, away from the other tests' sizes
    constexpr int COUNT = 3000;       // several blocks' worth
    std::vector<void*> first;
    for (int i = 0; i < COUNT; ++i) first.push_back(SlabPool::Allocate(SIZE));
    for (void* p : first) SlabPool::Release(p, SIZE);

    const SlabPool::Totals before = SlabPool::GetTotals();
    std::vector<void*> second;
    for (int i = 0; i < COUNT; ++i) second.push_back(SlabPool::Allocate(SIZE));
    const SlabPool::Totals after = SlabPool::GetTotals();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.blockBytes, before.blockBytes);
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()), std::set<void*>(second.begin(), second.end()));
    EXPECT_EQ(std::set<void*>(second.begin(), second.end()).size(), static_cast<std::size_t>(COUNT));
    for (void* p : second) SlabPool::Release(p, SIZE);
}

// A chunk taken on one thread and freed on another joins the freeing thread's list and serves it.
TEST(SlabPoolTest, AChunkFreedOnAnotherThreadServesThatThread) {
    constexpr std::size_t SIZE = 520;
    void* taken = SlabPool::Allocate(SIZE);
    std::memset(taken, 0x5a, SIZE);
    void* reused = nullptr;
    std::thread other([&] {
        SlabPool::Release(taken, SIZE);
        reused = SlabPool::Allocate(SIZE);
        SlabPool::Release(reused, SIZE);
    });
    other.join();
    EXPECT_EQ(reused, taken);
}

// The physics library frees without a size: the unsized pair keeps it, for small and large blocks.
TEST(SlabPoolTest, UnsizedAllocationsRoundTripAtEverySize) {
    for (std::size_t size : {1u, 48u, 4000u, 4081u, 5000u, 1u << 20}) {
        auto* p = static_cast<unsigned char*>(SlabPool::AllocateUnsized(size));
        ASSERT_TRUE(Aligned(p)) << size;
        std::memset(p, 0xa5, size);
        SlabPool::ReleaseUnsized(p);
    }
    SlabPool::ReleaseUnsized(nullptr);
}

// Lists over the pool behave as lists: growth copies the elements, and swapping hands over storage.
TEST(SlabPoolTest, PooledVectorsGrowAndSwapLikeVectors) {
    engine::PooledVector<int> a;
    for (int i = 0; i < 5000; ++i) a.push_back(i);
    engine::PooledVector<int> b{7, 8};
    const int* storage = a.data();
    a.swap(b);
    EXPECT_EQ(b.data(), storage);
    ASSERT_EQ(b.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(b[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(a, (engine::PooledVector<int>{7, 8}));
    engine::PooledString name("a name longer than the short-string room");
    name += " - Enemy 3";
    EXPECT_EQ(std::string_view(name), "a name longer than the short-string room - Enemy 3");
}

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer a chunk on a free list is poisoned: touching a freed object is caught.
TEST(SlabPoolDeathTest, TouchingAFreedChunkIsCaughtUnderTheSanitizer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile int*>(SlabPool::Allocate(64));
            SlabPool::Release(const_cast<int*>(p), 64);
            (void)p[3];
        },
        "use-after-poison");
}
#endif

} // namespace
