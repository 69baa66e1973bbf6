/*
 * Checks which instance IDs CollectPPtrs gathers when it starts at one object and follows the
 * references of the objects it reaches. IDs are added to the caller's set, and the starting
 * object's own ID is among them. The cases cover weak and unloadable references, cycles and a very
 * long chain.
 */
#include <gtest/gtest.h>

#include "Runtime/SerializedFile/IDCollectorFunctor.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"

TEST(CollectPPtrs, FollowsStrongReferencesOnly)
{
    TestMesh* root = NewTestObject<TestMesh>();
    TestMesh* child = NewTestObject<TestMesh>();
    TestMesh* weakTarget = NewTestObject<TestMesh>();
    TestMesh* behindWeak = NewTestObject<TestMesh>();
    root->strong = PPtr<Object>(child);
    root->weak = PPtr<Object>(weakTarget);
    weakTarget->strong = PPtr<Object>(behindWeak);
    child->strong = PPtr<Object>(-999999); // cannot be loaded

    // The 7 put in beforehand must survive. The weak target, the object that only it refers to and
    // the unloadable ID must all stay out.
    std::set<int> collected = {7};
    CollectPPtrs(*root, collected);
    EXPECT_EQ(collected, (std::set<int>{7, root->GetInstanceID(), child->GetInstanceID()}));
}

TEST(CollectPPtrs, CyclesEndAndEachObjectIsVisitedOnce)
{
    TestMesh* self = NewTestObject<TestMesh>();
    // The shortest cycle: the walk has to notice that the object it started from is already
    // collected.
    self->strong = PPtr<Object>(self);
    std::set<int> collected;
    CollectPPtrs(*self, collected);
    EXPECT_EQ(collected, (std::set<int>{self->GetInstanceID()}));

    TestMesh* a = NewTestObject<TestMesh>();
    TestMesh* b = NewTestObject<TestMesh>();
    a->strong = PPtr<Object>(b);
    b->strong = PPtr<Object>(a);
    collected.clear();
    CollectPPtrs(*b, collected);
    EXPECT_EQ(collected, (std::set<int>{a->GetInstanceID(), b->GetInstanceID()}));
}

TEST(CollectPPtrs, LongChainsDoNotExhaustTheStack)
{
    // Each object refers to the next, so a walk that made a nested call per reference would go
    // 100000 levels deep.
    constexpr int kLength = 100000;
    std::vector<TestMesh*> chain;
    for (int i = 0; i < kLength; ++i)
        chain.push_back(NewTestObject<TestMesh>());
    for (int i = 0; i + 1 < kLength; ++i)
        chain[i]->strong = PPtr<Object>(chain[i + 1]);
    std::set<int> collected;
    CollectPPtrs(*chain.front(), collected);
    EXPECT_EQ(collected.size(), std::size_t(kLength));
    EXPECT_EQ(collected.count(chain.back()->GetInstanceID()), 1u);
}
