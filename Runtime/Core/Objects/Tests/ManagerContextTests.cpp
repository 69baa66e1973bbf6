/*
 * Tests the table of manager slots: which class ID each slot resolves to, what happens to slots
 * when their manager is destroyed, and which managers are collected as level managers. The slots
 * are shared by the whole process, so tests that fill them use a fixture that empties them
 * afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

namespace
{
Object* Produce(int classID) { return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault); }

class ManagerSlots : public ::testing::Test
{
protected:
    // Runs even after a failed assertion, so no slot still points at this test's managers when the
    // next one starts.
    void TearDown() override
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            SetManagerPtrInContext(slot, nullptr);
    }
};
} // namespace

TEST(ManagerContext, SlotClassIDsResolveByNameAndMissingClassesStayMinusOne)
{
    // Indexed by slot, so the order matters: slot 2 is expected to hold class 78.
    const int expected[ManagerContext::kManagerCount] = {129, 13, 78, 11, 94, 116, 30, 5, 98, 55, 141,
                                                         47, 147, 149, 155, 126, 19, 29, 104, 127, 157, 196};
    // Rows registered as placeholders (no module built them) count as missing.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const Object::RTTI* rtti = Object::ClassIDToRTTI(expected[slot]);
        // A placeholder has RTTI but no produce function, so both must be present before the real
        // ID is expected; otherwise the slot must hold -1.
        const bool built = rtti != nullptr && rtti->produce != nullptr;
        EXPECT_EQ(GetManagerContext().m_ManagerClassIDs[slot], built ? expected[slot] : -1) << GetManagerSlotClassName(slot);
    }
    EXPECT_EQ(GetManagerContext().m_ManagerClassIDs[ManagerContext::kTagManager], 78) << "a test class stands in";
    EXPECT_EQ(GetManagerContext().m_ManagerClassIDs[ManagerContext::kNavMeshSettings], -1) << "a placeholder";
    EXPECT_EQ(ManagerContext::kGlobalManagerCount, 17);
    // These are slot numbers, not class IDs. By the list above they mean classes 129, 13, 141, 30
    // and 47, in that order.
    const int preload[] = {0, 1, 10, 6, 11};
    EXPECT_TRUE(std::equal(std::begin(preload), std::end(preload), std::begin(ManagerContext::kPreloadSlots)));
    EXPECT_TRUE(IsWorldPlaying());
}

TEST_F(ManagerSlots, DestroyedManagerEmptiesEverySlotHoldingIt)
{
    Object* tags = Produce(TestTagManager::kClassID);
    SetManagerPtrInContext(ManagerContext::kTagManager, tags);
    SetManagerPtrInContext(ManagerContext::kHaloManager, tags); // held twice
    EXPECT_TRUE(HasManagerInContext(ManagerContext::kTagManager));
    EXPECT_EQ(&GetManagerFromContext(ManagerContext::kTagManager), tags);

    // Destroying an object that no slot holds must leave the filled slots alone.
    Object* stranger = Produce(TestRenderSettings::kClassID); // not in the table
    DestroySingleObject(stranger);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), tags);

    // The test never empties the slots itself, so the null answers below come from the
    // destruction, which has to clear both slots and not stop at the first match.
    DestroySingleObject(tags);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), nullptr);
    EXPECT_EQ(GetGameManagerIfExists(ManagerContext::kHaloManager), nullptr);
    EXPECT_FALSE(HasManagerInContext(ManagerContext::kTagManager));
}

TEST_F(ManagerSlots, CollectLevelGameManagersAppendsOnlyLevelManagers)
{
    Object* render = Produce(TestRenderSettings::kClassID);
    Object* tags = Produce(TestTagManager::kClassID);
    SetManagerPtrInContext(ManagerContext::kRenderSettings, render);
    SetManagerPtrInContext(ManagerContext::kTagManager, tags);
    // The 42 already in the list shows that IDs are appended and earlier content is kept. The tag
    // manager also sits in a slot but is left out, as it does not derive from LevelGameManager.
    std::vector<int> ids{42};
    CollectLevelGameManagers(ids);
    EXPECT_EQ(ids, (std::vector<int>{42, render->GetInstanceID()}));
}

TEST(GameManagerClasses, BasesAreAbstractAndDeriveAsTheTableSays)
{
    for (int id : {GameManager::kClassID, GlobalGameManager::kClassID, LevelGameManager::kClassID})
    {
        EXPECT_TRUE(Object::ClassIDToRTTI(id)->isAbstract);
        // Producing an abstract class gives null instead of an object.
        EXPECT_EQ(Produce(id), nullptr);
        // This includes GameManager itself, since a class counts as derived from itself.
        EXPECT_TRUE(IsDerivedFromClassID(id, GameManager::kClassID));
    }
    EXPECT_EQ(Object::GetSuperClassID(GameManager::kClassID), 0);
    EXPECT_FALSE(IsDerivedFromClassID(TestTagManager::kClassID, LevelGameManager::kClassID));
}
