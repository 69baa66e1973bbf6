#include "Runtime/Navigation/Core/NavNodePool.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct PoolDeleter
{
    void operator()(dtSearchNodePool* pool) const { dtSearchNodePool::destroy(pool); }
};
using PoolPtr = std::unique_ptr<dtSearchNodePool, PoolDeleter>;
} // namespace

TEST(NavNodePool, RefusesSizesOutOfRange)
{
    for (const auto& [nodes, buckets] : {std::pair{0, 4}, {65536, 4}, {8, 0}, {8, 6}, {-1, 4}})
        EXPECT_EQ(dtSearchNodePool::create(nodes, buckets), nullptr) << nodes << " " << buckets;
    PoolPtr pool(dtSearchNodePool::create(65535, 1));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->bucketCount(), 1);
}

// References 1, 5 and 9 share bucket 1 of four; every one keeps its own node
// and a full pool answers null.
TEST(NavNodePool, ReferencesSharingABucketKeepTheirOwnNodes)
{
    PoolPtr pool(dtSearchNodePool::create(4, 4));
    ASSERT_NE(pool, nullptr);
    dtSearchNode* a = pool->getNode(1);
    dtSearchNode* b = pool->getNode(5);
    dtSearchNode* c = pool->getNode(9);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool->indexOf(a), 1u);
    EXPECT_EQ(pool->indexOf(c), 3u);
    EXPECT_EQ(pool->getNode(5), b);
    EXPECT_EQ(pool->findNode(1), a);
    EXPECT_EQ(pool->findNode(9), c);
    EXPECT_EQ(pool->findNode(13), nullptr);
    EXPECT_NE(pool->getNode(2), nullptr);
    EXPECT_EQ(pool->getNode(13), nullptr);
    EXPECT_EQ(pool->nodeCount(), 4);
}

// clear() leaves the buckets as they are: what an earlier search wrote there
// must not be found by the next one, whether the old head now names no node
// or a node of another bucket.
TEST(NavNodePool, ASearchAfterClearFindsNoNodeOfTheOneBefore)
{
    PoolPtr pool(dtSearchNodePool::create(8, 4));
    ASSERT_NE(pool, nullptr);
    for (dtPolyRef id : {3u, 7u, 1u, 5u, 9u})
        ASSERT_NE(pool->getNode(id), nullptr);
    pool->clear();
    EXPECT_EQ(pool->nodeCount(), 0);
    for (dtPolyRef id : {3u, 7u, 1u, 5u, 9u})
        EXPECT_EQ(pool->findNode(id), nullptr) << id;

    // Node 1 is now reference 4 (bucket 0), while bucket 3 still names it.
    dtSearchNode* four = pool->getNode(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->id, 4u);
    EXPECT_EQ(four->parentAndState, 0u);
    EXPECT_EQ(pool->findNode(3), nullptr);
    EXPECT_EQ(pool->findNode(7), nullptr);
    dtSearchNode* three = pool->getNode(3);
    ASSERT_NE(three, nullptr);
    EXPECT_NE(three, four);
    EXPECT_EQ(pool->findNode(4), four);
    EXPECT_EQ(pool->findNode(3), three);
    EXPECT_EQ(pool->nodeCount(), 2);
}
