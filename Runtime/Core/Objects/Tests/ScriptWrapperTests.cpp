/*
 * Checks that a native object and its script wrapper stay linked, with plain structs in place of
 * real script objects. The fixture installs hooks that record strong handles in a set and read or
 * write the wrapper's two fields, so a test can see what linking, relinking and destruction do.
 * MakeWrapped sets up both directions of the link; the tests then destroy the object, compare
 * wrappers, or replace the link and look at both sides. The last test stays outside the fixture
 * and so runs without these hooks.
 */
#include <gtest/gtest.h>

#include <set>

#include "Runtime/Base/Testing/BaseHooksScope.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"

namespace
{
// The script side's wrapper layout: instance ID, then the cached pointer.
struct FakeWrapper
{
    int instanceID = 0;
    Object* cached = nullptr;
};

std::set<uintptr_t> gLiveHandles;
// Starts at 1 and keeps rising across tests, so no handle is 0 and a stale handle cannot match a
// newer one.
uintptr_t gNextHandle = 1;

class ScriptWrappers : public ::testing::Test
{
protected:
    BaseHooksScope m_Hooks;

    void SetUp() override
    {
        // The set outlives each fixture, so handles left from an earlier test would upset the size
        // checks.
        gLiveHandles.clear();
        ScriptWrapperHooks& hooks = m_Hooks.Hooks().scriptWrapper;
        hooks.gcHandleNew = [](void*) {
            gLiveHandles.insert(gNextHandle);
            return gNextHandle++;
        };
        // Erase returns 1 only for a handle still in the set, so freeing one twice or freeing an
        // unknown one fails the test.
        hooks.gcHandleFree = [](uintptr_t h) { EXPECT_EQ(gLiveHandles.erase(h), 1u); };
        hooks.getInstanceID = [](void* w) { return static_cast<FakeWrapper*>(w)->instanceID; };
        hooks.getCachedPtr = [](void* w) { return static_cast<FakeWrapper*>(w)->cached; };
        hooks.setCachedPtr = [](void* w, Object* o) { static_cast<FakeWrapper*>(w)->cached = o; };
    }

    // An object with its wrapper linked both ways.
    Object* MakeWrapped(FakeWrapper& wrapper)
    {
        Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        wrapper = {object->GetInstanceID(), object};
        object->SetCachedScriptingObject(&wrapper);
        return object;
    }
};
} // namespace

TEST_F(ScriptWrappers, DestroyedObjectComparesEqualToNull)
{
    FakeWrapper wrapper;
    Object* object = MakeWrapped(wrapper);
    EXPECT_EQ(gLiveHandles.size(), 1u);
    EXPECT_TRUE(IsNativeObjectAlive(&wrapper));
    EXPECT_FALSE(CompareBaseObjectWrappers(&wrapper, nullptr));

    DestroySingleObject(object);
    EXPECT_EQ(wrapper.cached, nullptr);  // the wrapper no longer reaches it
    EXPECT_TRUE(gLiveHandles.empty());   // and the strong handle is gone
    EXPECT_FALSE(IsNativeObjectAlive(&wrapper));
    EXPECT_TRUE(CompareBaseObjectWrappers(&wrapper, nullptr));
    EXPECT_TRUE(CompareBaseObjectWrappers(nullptr, &wrapper));
    EXPECT_TRUE(CompareBaseObjectWrappers(nullptr, nullptr));
}

TEST_F(ScriptWrappers, LiveWrappersCompareByInstanceID)
{
    FakeWrapper a, b;
    Object* object = MakeWrapped(a);
    MakeWrapped(b);
    FakeWrapper sameObject{object->GetInstanceID(), nullptr}; // uncached: found by ID
    EXPECT_TRUE(IsNativeObjectAlive(&sameObject));
    EXPECT_TRUE(CompareBaseObjectWrappers(&a, &sameObject));
    EXPECT_FALSE(CompareBaseObjectWrappers(&a, &b));
    // Neither the empty cache nor the ID leads to an object, so this wrapper counts as dead
    // although it is not null.
    FakeWrapper neverIssued{-777776, nullptr};
    EXPECT_FALSE(IsNativeObjectAlive(&neverIssued));
    EXPECT_FALSE(IsNativeObjectAlive(nullptr));
}

TEST_F(ScriptWrappers, ReplacingOrClearingTheWrapperReleasesTheOldLink)
{
    FakeWrapper first, second;
    Object* object = MakeWrapped(first);
    object->SetCachedScriptingObject(&first); // same wrapper again: nothing new
    EXPECT_EQ(gLiveHandles.size(), 1u);
    second = {object->GetInstanceID(), object};
    // Relinking frees the first wrapper's handle and takes one for the second, so the count stays
    // at 1.
    object->SetCachedScriptingObject(&second);
    EXPECT_EQ(first.cached, nullptr);
    EXPECT_EQ(gLiveHandles.size(), 1u);
    EXPECT_EQ(object->GetCachedScriptingObject(), &second);
    object->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(second.cached, nullptr);
    EXPECT_TRUE(gLiveHandles.empty());
}

TEST(ScriptWrappersWithoutHooks, AnswerAsForNone)
{
    int dummy = 0;
    EXPECT_FALSE(IsNativeObjectAlive(&dummy));
    EXPECT_TRUE(CompareBaseObjectWrappers(&dummy, nullptr));
}
