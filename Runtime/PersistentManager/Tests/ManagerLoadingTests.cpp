/*
 * Runs the loading of game managers against small manager files and checks the slots of the global
 * ManagerContext. PreloadGlobalManagers fills five slots from a file, PlayerLoadGlobalManagers
 * goes on to the other global ones, and LoadManagers takes managers from an awake queue and covers
 * the level ones too. The last two make absent managers from code. The slots follow the live
 * objects: validation fills them from managers in memory, and destroying a manager empties its
 * slot.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Interfaces/Testing/EngineHooksScope.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"

namespace
{
constexpr int kPlayerSettings = 129, kInputManager = 13, kBuildSettings = 141, kGraphicsSettings = 30,
              kQualitySettings = 47, kTagManager = 78, kTimeManager = 5, kSceneSettings = 29, kRenderSettings = 104;

class ManagerLoading : public PersistentManagerTest
{
protected:
    // The five preloaded managers, with value = class ID.
    std::vector<ManagerSpec> PreloadSet() const
    {
        // Each entry is a local identifier, a class ID and a stored value. Quality settings must
        // stay last, because the full-load test drops the final entry to leave them out.
        return {{1, kPlayerSettings, kPlayerSettings},
                {2, kInputManager, kInputManager},
                {3, kBuildSettings, kBuildSettings},
                {4, kGraphicsSettings, kGraphicsSettings},
                {5, kQualitySettings, kQualitySettings}};
    }
    static Object* MakeManager(int classID) { return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault); }
};
} // namespace

TEST_F(ManagerLoading, PreloadFillsTheFiveSlotsFromTheFileAndNothingElse)
{
    std::vector<ManagerSpec> managers = PreloadSet();
    managers.push_back({6, kTagManager, 1});
    const std::string path = WriteManagers("mainData", managers);
    // The leftover text shows that a successful call clears the string.
    std::string error = "stale";
    PreloadGlobalManagers(error, path);
    EXPECT_EQ(error, "");
    for (int slot : ManagerContext::kPreloadSlots)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        ASSERT_NE(manager, nullptr) << slot;
        EXPECT_EQ(manager->GetClassID(), GetManagerContext().m_ManagerClassIDs[slot]);
        EXPECT_EQ(ManagerState(manager).value, manager->GetClassID());
    }
    // IDToPointer only looks the object up, so null means that preloading did not read it, though
    // the file holds it as object 6.
    EXPECT_EQ(Object::IDToPointer(IDOf(path, 6)), nullptr) << "the tag manager is not preloaded";
}

TEST_F(ManagerLoading, PreloadNamesTheFirstSlotItCannotFill)
{
    struct Case
    {
        int missingClassID;
        const char* expected;
    };
    // The first number is the context slot and i the position in the preload order: build settings
    // have slot 10 but come third in the order, so i is 2.
    const Case cases[] = {
        {kPlayerSettings, "Could..... not preload global game manager #0   i=0"},
        {kBuildSettings, "Could..... not preload global game manager #10   i=2"},
        {kQualitySettings, "Could..... not preload global game manager #11   i=4"},
    };
    for (const Case& c : cases)
    {
        std::vector<ManagerSpec> managers;
        for (const ManagerSpec& entry : PreloadSet())
            if (entry.classID != c.missingClassID)
                managers.push_back(entry);
        // Objects of other classes under the missing one's place change nothing.
        managers.push_back({40, 43, 0});
        // A name per case, such as mainData129, gives every case its own file and identities.
        const std::string path = WriteManagers("mainData" + std::to_string(c.missingClassID), managers);
        std::string error;
        PreloadGlobalManagers(error, path);
        EXPECT_EQ(error, c.expected);
    }
    std::string error;
    // An absent file stops at the first slot, just like a file without player settings.
    PreloadGlobalManagers(error, PathOf("no mainData"));
    EXPECT_EQ(error, "Could..... not preload global game manager #0   i=0");
}

TEST_F(ManagerLoading, FullLoadCreatesAbsentManagersFromCodeAndReservesIDs)
{
    std::vector<ManagerSpec> managers = PreloadSet();
    managers.erase(managers.end() - 1); // no quality settings
    managers.push_back({9, kTimeManager, 7});
    managers.push_back({10, kTimeManager, 8}); // two of one class: one is loaded
    const std::string path = WriteManagers("mainData", managers);

    std::string error = "stale";
    PlayerLoadGlobalManagers(error, path);
    EXPECT_EQ(error, "");
    EXPECT_EQ(CountLogged("Loading manager failed, creating from code 47\n"), 1u);
    // Of the 17 global managers, four of the preload set and one time manager come from the file,
    // so 12 are made from code. CountLogged matches part of a message, so the class ID can be left
    // off here.
    EXPECT_EQ(CountLogged("Loading manager failed, creating from code"), 17u - 5u);

    Object* quality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
    ASSERT_NE(quality, nullptr);
    // A manager made from code is reset once and then woken once, in the default mode.
    EXPECT_EQ(ManagerState(quality).resetCount, 1);
    EXPECT_EQ(ManagerState(quality).awakeModes, (std::vector<int>{kDefaultAwakeFromLoad}));
    EXPECT_STREQ(quality->GetName(), "QualitySettings");
    EXPECT_LT(quality->GetInstanceID(), 0) << "made at run time";

    Object* time = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    ASSERT_NE(time, nullptr);
    // Either of the two may win; the test does not fix which.
    EXPECT_TRUE(ManagerState(time).value == 7 || ManagerState(time).value == 8);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr) << "level slots are not filled";

    // A successful load moves both counters past the reserved IDs: the next file object gets
    // 10002, and the next run-time object lies below -10000.
    EXPECT_EQ(IDOf("after", 1), 10002);
    Object* runtime = MakeManager(kSceneSettings);
    EXPECT_LT(runtime->GetInstanceID(), -10000);
    DestroySingleObject(runtime);
}

TEST_F(ManagerLoading, FullLoadFailsOnValidationAndKeepsTheIDCounters)
{
    // The file has no time manager, so the load makes one from code, and together with this one
    // there are two.
    Object* extra = MakeManager(kTimeManager); // a second time manager in memory
    const std::string path = WriteManagers("mainData", PreloadSet());
    std::string error;
    PlayerLoadGlobalManagers(error, path);
    EXPECT_EQ(error, "PlayerLoadGlobalManagers:  Too many instances of TimeManager\n");
    // No winner is picked between the two: the slot stays empty.
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    // IDs are reserved only once validation has passed; reserving them earlier would give 10002
    // here.
    EXPECT_LT(IDOf("after", 1), 10000);
    DestroySingleObject(extra);
}

TEST_F(ManagerLoading, ValidationReportsMissingGlobalManagersInSlotOrder)
{
    std::string error;
    ValidateGlobalManagers(error);
    // Given position 0, rfind tries only the start of the string, so this is a prefix test and
    // further names may follow.
    EXPECT_EQ(error.rfind(" Missing PlayerSettings Missing InputManager Missing TagManager", 0), 0u) << error;
    EXPECT_NE(error.find(" Missing Physics2DSettings"), std::string::npos);
    EXPECT_EQ(error.find("RenderSettings"), std::string::npos) << "level managers are never missing";

    Object* render = MakeManager(kRenderSettings);
    Object* tags = MakeManager(kTagManager);
    // Validation puts managers it finds in memory into their slots, level ones included. It also
    // replaces the old error text, which still named TagManager.
    ValidateGlobalManagers(error);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), render);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), tags);
    EXPECT_EQ(error.find("TagManager"), std::string::npos);

    DestroySingleObject(tags);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), nullptr) << "destruction empties the slot";
    DestroySingleObject(render);
}

TEST_F(ManagerLoading, LoadManagersWakesLevelManagersFirstAndFillsEverySlot)
{
    Object* first = MakeManager(kSceneSettings);
    Object* second = MakeManager(kSceneSettings);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*second);
    queue.Add(*first);
    ASSERT_EQ(queue.GetQueue(AwakeFromLoadQueue::kManagersQueue).size(), 2u);

    LoadManagers(queue);
    EXPECT_TRUE(queue.GetQueue(AwakeFromLoadQueue::kManagersQueue).empty());
    // Both are woken once, even the one that does not get the slot.
    EXPECT_EQ(ManagerState(first).awakeModes, (std::vector<int>{kThreadedMode}));
    EXPECT_EQ(ManagerState(second).awakeModes, (std::vector<int>{kThreadedMode}));
    EXPECT_EQ(CountLogged("Multiple managers are loaded of type: SceneSettings"), 1u);
    Object* scene = GetManagerPtrFromContext(ManagerContext::kSceneSettings);
    EXPECT_TRUE(scene == first || scene == second);

    Object* render = GetManagerPtrFromContext(ManagerContext::kRenderSettings);
    ASSERT_NE(render, nullptr) << "absent managers are made from code";
    EXPECT_STREQ(render->GetName(), "RenderSettings");
    EXPECT_EQ(ManagerState(render).resetCount, 1);
    // Global slots are filled as well, not just those of the level managers.
    EXPECT_NE(GetManagerPtrFromContext(ManagerContext::kPlayerSettings), nullptr);
    // The full load logs each manager it makes from code; this path does not.
    EXPECT_EQ(CountLogged("creating from code"), 0u) << "silently";
}

TEST_F(ManagerLoading, DestroyLevelManagersLeavesTheGlobalOnes)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // With nothing queued, the managers used below are made from code.
    LoadManagers(queue);
    Object* tags = GetManagerPtrFromContext(ManagerContext::kTagManager);
    ASSERT_NE(tags, nullptr);

    // Static so that the lambda can count without a capture; set to 0 again below because a static
    // initializer runs only once per process.
    static int destroyed = 0;
    destroyed = 0;
    {
        EngineHooksScope hooks;
        // The hook takes over the destruction, so it must destroy the manager itself for the slots
        // to end up empty.
        hooks.Hooks().destroyLevelManager = [](Object* manager) {
            ++destroyed;
            DestroySingleObject(manager);
        };
        DestroyLevelGameManagers();
    }

    EXPECT_EQ(destroyed, 5);
    // Level slots come after the global ones in the context.
    for (int slot = ManagerContext::kGlobalManagerCount; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTagManager), tags);
}
