#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Core/Objects/InstanceIDSet.h"

// The hash set reserves one key for its empty buckets; a reference read from
// data may still carry that value, and must be held like any other.
TEST(InstanceIDSet, HoldsEveryIDOnceIncludingTheReservedOne)
{
    InstanceIDSet set;
    set.Reserve(4);
    for (int id : {kInstanceIDEmptyKey, kInstanceIDDeletedKey, 0, 1, -3, INT_MAX, INT_MIN})
    {
        EXPECT_FALSE(set.Contains(id)) << id;
        EXPECT_TRUE(set.Insert(id)) << id;
        EXPECT_TRUE(set.Contains(id)) << id;
        EXPECT_FALSE(set.Insert(id)) << id;
    }
    EXPECT_FALSE(set.Contains(2));
}
