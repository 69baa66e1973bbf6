/*
 * Exercises the TLSF allocator through its public functions on an 8 MiB pool. The tests cover
 * refusal of bad memory, alignment and merging, exhaustion, reallocation in place and by moving,
 * and a long random workload. WalkHeap counts blocks from outside, and TlsfCheck examines the
 * heap's internal structure; most tests end by freeing their blocks and calling one or both. A
 * single free block at the end shows that neighbours were merged and nothing leaked.
 */
#include "Platform/TLSF/Tlsf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
struct Walk
{
    size_t usedBlocks = 0;
    size_t freeBlocks = 0;
    size_t freeBytes = 0;
};

// The lambda captures nothing and reaches the counts through the user pointer, which TlsfWalkPool
// hands back for each block.
Walk WalkHeap(TlsfHeap heap)
{
    Walk walk;
    TlsfWalkPool(
        heap,
        [](void*, size_t size, bool used, void* user) {
            Walk& w = *static_cast<Walk*>(user);
            w.usedBlocks += used ? 1 : 0;
            w.freeBlocks += used ? 0 : 1;
            w.freeBytes += used ? 0 : size;
        },
        &walk);
    return walk;
}

class TlsfTest : public ::testing::Test
{
protected:
    // memory is declared before heap and so is built first, as the pool pointer needs. Its
    // uint64_t elements give the 8-byte alignment that TlsfCreateWithPool demands.
    TlsfTest() : memory(1 << 20), heap(TlsfCreateWithPool(memory.data(), memory.size() * sizeof(uint64_t))) {}
    std::vector<uint64_t> memory;
    TlsfHeap heap;
};
} // namespace

TEST(Tlsf, RefusesMemoryTooSmallOrMisaligned)
{
    std::vector<uint64_t> memory(1024);
    EXPECT_EQ(TlsfCreateWithPool(nullptr, 8192), nullptr);
    // Room for the control data alone is not enough: a pool also needs two header words and one
    // smallest block.
    EXPECT_EQ(TlsfCreateWithPool(memory.data(), TlsfControlSize()), nullptr);
    EXPECT_EQ(TlsfCreateWithPool(reinterpret_cast<char*>(memory.data()) + 1, 4096), nullptr);
}

TEST_F(TlsfTest, FreshHeapIsOneFreeBlock)
{
    ASSERT_NE(heap, nullptr);
    Walk walk = WalkHeap(heap);
    EXPECT_EQ(walk.usedBlocks, 0u);
    EXPECT_EQ(walk.freeBlocks, 1u);
    EXPECT_TRUE(TlsfCheck(heap));
}

TEST_F(TlsfTest, BlocksAreAlignedDistinctAndBigEnough)
{
    std::vector<char*> blocks;
    // 1 and 7 lie below the smallest block, and 255 to 257 straddle the size at which the
    // allocator's lists change from fixed steps to power-of-two ranges.
    for (size_t size : {1, 7, 8, 24, 100, 255, 256, 257, 4000, 70000})
    {
        char* p = static_cast<char*>(TlsfMalloc(heap, size));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(uintptr_t(p) % 8, 0u);
        EXPECT_GE(TlsfBlockSize(p), size);
        // Filling the full requested size means that a block reaching into its neighbour would
        // overwrite a header the later check walks over.
        std::memset(p, int(size & 0xff), size);
        blocks.push_back(p);
    }
    EXPECT_TRUE(TlsfCheck(heap));
    for (char* p : blocks)
        TlsfFree(heap, p);
    Walk walk = WalkHeap(heap);
    EXPECT_EQ(walk.usedBlocks, 0u);
    EXPECT_EQ(walk.freeBlocks, 1u); // everything merged again
}

TEST_F(TlsfTest, ExhaustionAnswersNullAndFreeingRecovers)
{
    std::vector<void*> blocks;
    while (void* p = TlsfMalloc(heap, 100000))
        blocks.push_back(p);
    // After the control data and two header words 8380480 bytes remain. 83 blocks of 100008 use
    // 8300664, and the 79816 left over are too few for another.
    EXPECT_EQ(blocks.size(), 83u); // 8 MiB in blocks of 100000 bytes plus a header word
    EXPECT_EQ(TlsfMalloc(heap, 100000), nullptr);
    EXPECT_EQ(TlsfMalloc(heap, size_t(1) << 40), nullptr);
    EXPECT_EQ(TlsfMalloc(heap, 0), nullptr);
    // A freed block serves requests that map below its size class (good fit).
    TlsfFree(heap, blocks[10]);
    // 90000 and not 100000, because the search rounds up: 100000 would start at the list above the
    // one that holds a block of exactly that size. The result equals blocks[10], so the loop below
    // frees it correctly.
    EXPECT_EQ(TlsfMalloc(heap, 90000), blocks[10]);
    for (void* p : blocks)
        TlsfFree(heap, p);
    EXPECT_TRUE(TlsfCheck(heap));
}

TEST_F(TlsfTest, ReallocGrowsInPlaceWhenTheNeighbourIsFree)
{
    char* a = static_cast<char*>(TlsfMalloc(heap, 64));
    char* b = static_cast<char*>(TlsfMalloc(heap, 64));
    std::memcpy(a, "first", 6);
    // b lies directly after a, so freeing it joins it with the rest of the pool and gives a room
    // to grow.
    TlsfFree(heap, b);
    EXPECT_EQ(TlsfRealloc(heap, a, 1000), a);
    EXPECT_GE(TlsfBlockSize(a), 1000u);
    // The free remainder after a is the only free block, so c is cut from its start and blocks
    // further growth of a.
    char* c = static_cast<char*>(TlsfMalloc(heap, 64)); // now lies after a
    char* moved = static_cast<char*>(TlsfRealloc(heap, a, 5000));
    EXPECT_NE(moved, a);
    EXPECT_STREQ(moved, "first");
    // Shrinking stays in place.
    EXPECT_EQ(TlsfRealloc(heap, moved, 16), moved);
    EXPECT_STREQ(moved, "first");
    // A failed reallocation keeps the block.
    EXPECT_EQ(TlsfRealloc(heap, moved, size_t(1) << 30), nullptr);
    EXPECT_STREQ(moved, "first");
    TlsfFree(heap, moved);
    TlsfFree(heap, c);
    EXPECT_TRUE(TlsfCheck(heap));
    // The old place of a was freed by the move, so after moved and c no used block is left to
    // separate the free ones.
    EXPECT_EQ(WalkHeap(heap).freeBlocks, 1u);
}

TEST_F(TlsfTest, RandomWorkloadKeepsTheHeapConsistent)
{
    // The fixed seed gives the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    struct Live
    {
        unsigned char* p;
        size_t size;
        unsigned char fill;
    };
    // Each live block is filled with one byte value, recorded here with its size, so that a stray
    // write shows as a byte that differs.
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step)
    {
        int action = int(random() % 3);
        if (action < 2 || live.empty())
        {
            // About one request in eight can reach 50000 bytes, the others at most 300, which
            // mixes small and large blocks in the pool.
            size_t size = 1 + random() % (random() % 8 == 0 ? 50000 : 300);
            // Stays null for a reallocation, which takes the branch below; allocating here as well
            // would leak the block.
            auto* p = static_cast<unsigned char*>(action == 1 && !live.empty() ? nullptr : TlsfMalloc(heap, size));
            if (action == 1 && !live.empty())
            {
                Live& l = live[random() % live.size()];
                auto* q = static_cast<unsigned char*>(TlsfRealloc(heap, l.p, size));
                // A failed reallocation leaves the old block valid, so its entry in live stays as
                // it was.
                if (q == nullptr)
                    continue;
                // Only the shorter of the two sizes is carried over; the bytes gained by growth
                // are unspecified until the memset below.
                for (size_t i = 0; i < std::min(size, l.size); ++i)
                    ASSERT_EQ(q[i], l.fill);
                std::memset(q, l.fill, size);
                l = {q, size, l.fill};
                continue;
            }
            if (p == nullptr)
                continue;
            unsigned char fill = static_cast<unsigned char>(random());
            std::memset(p, fill, size);
            live.push_back({p, size, fill});
        }
        else
        {
            size_t index = random() % live.size();
            // Checked just before the free, so damage done at any time during the block's life is
            // noticed.
            for (size_t i = 0; i < live[index].size; ++i)
                ASSERT_EQ(live[index].p[i], live[index].fill);
            TlsfFree(heap, live[index].p);
            live.erase(live.begin() + std::ptrdiff_t(index));
        }
        if (step % 1000 == 0)
        {
            ASSERT_TRUE(TlsfCheck(heap)) << step;
        }
    }
    for (const Live& l : live)
        TlsfFree(heap, l.p);
    EXPECT_TRUE(TlsfCheck(heap));
    EXPECT_EQ(WalkHeap(heap).freeBlocks, 1u);
}
