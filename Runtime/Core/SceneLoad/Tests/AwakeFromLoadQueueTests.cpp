#include "Runtime/Base/Testing/BaseHooksScope.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Core/SceneLoad/Tests/SceneLoadTestClasses.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Each test takes its IDs from a thousand of its own, so objects of different tests cannot share
// an instance ID.
Object* Make(int classID, int instanceID, ObjectCreationMode mode = kCreateObjectDefault)
{
    return Object::Produce(classID, instanceID, kMemBaseObject, mode);
}

std::vector<int> WokenIDs()
{
    std::vector<int> ids;
    for (const AwakeRecord& record : AwakeLog())
        ids.push_back(record.instanceID);
    return ids;
}

std::map<int, int>& ScriptOrders()
{
    // Kept behind a function because the hook is a plain function pointer and cannot carry the map
    // itself.
    static std::map<int, int> orders;
    return orders;
}

int TestScriptOrder(Object& behaviour)
{
    auto found = ScriptOrders().find(behaviour.GetInstanceID());
    // A behaviour that has no entry counts as order 0, between negative and positive orders.
    return found == ScriptOrders().end() ? 0 : found->second;
}

class AwakeFromLoadQueueTest : public testing::Test
{
protected:
    void SetUp() override { AwakeLog().clear(); }
    void TearDown() override { ScriptOrders().clear(); }

    BaseHooksScope hooks;
};
} // namespace

TEST_F(AwakeFromLoadQueueTest, QueueOfEachKindOfClass)
{
    struct Case
    {
        int classID;
        int queue;
        const char* what;
    };
    const Case cases[] = {
        {95, AwakeFromLoadQueue::kAnimatorsQueue, "Animator"},
        {114, AwakeFromLoadQueue::kScriptBehavioursQueue, "MonoBehaviour"},
        {156, AwakeFromLoadQueue::kTerrainDataQueue, "TerrainData"},
        {50, AwakeFromLoadQueue::kPhysicsBodiesQueue, "Rigidbody2D"},
        {54, AwakeFromLoadQueue::kPhysicsBodiesQueue, "Rigidbody"},
        {1, AwakeFromLoadQueue::kGameObjectsAndComponentsQueue, "GameObject"},
        {223, AwakeFromLoadQueue::kCanvasQueue, "Canvas, a component"},
        {4, AwakeFromLoadQueue::kGameObjectsAndComponentsQueue, "Transform"},
        {20, AwakeFromLoadQueue::kGameObjectsAndComponentsQueue, "Camera, a behaviour"},
        {78, AwakeFromLoadQueue::kManagersQueue, "TagManager"},
        {104, AwakeFromLoadQueue::kManagersQueue, "RenderSettings"},
        {21, AwakeFromLoadQueue::kAssetsQueue, "Material"},
        {49, AwakeFromLoadQueue::kAssetsQueue, "TextAsset"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AwakeFromLoadQueue::DetermineQueueIndex(c.classID), c.queue) << c.what;
}

TEST_F(AwakeFromLoadQueueTest, KindsWakeInQueueOrderAndIDOrderWithin)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // Added in the reverse of the wake order; the two assets out of order.
    for (auto [classID, id] : std::vector<std::pair<int, int>>{{kTestMonoBehaviour, 1002},
                                                                {kTestAnimator, 1004},
                                                                {kTestTransform, 1008},
                                                                {kTestGameObject, 1006},
                                                                {kTestCanvas, 1010},
                                                                {kTestTextAsset, 1014},
                                                                {kTestTextAsset, 1012},
                                                                {kTestTextAsset, 1016},
                                                                {kTestRenderSettings, 1018}})
        queue.Add(*Make(classID, id));

    queue.AwakeSortedByInstanceID(kDidLoadFromDisk);
    // By queue: the manager 1018, the assets 1012 to 1016, the canvas 1010, the game object and
    // transform 1006 and 1008, the animator 1004, the behaviour 1002. Sorting by ID alone would
    // put 1002 first, so the list proves that the queue counts before the ID.
    EXPECT_EQ(WokenIDs(), (std::vector<int>{1018, 1012, 1014, 1016, 1010, 1006, 1008, 1004, 1002}));
    for (const AwakeRecord& record : AwakeLog())
        EXPECT_EQ(record.mode, kDidLoadFromDisk);
}

TEST_F(AwakeFromLoadQueueTest, ScriptOrderWakesBehavioursByExecutionOrderThenLargerIDFirst)
{
    hooks.Hooks().scriptExecutionOrder = &TestScriptOrder;
    // Gives the behaviour order 2012 (-5), then 2030 and 2020 (both 3, larger ID first), then 2010
    // (10).
    ScriptOrders() = {{2010, 10}, {2012, -5}, {2020, 3}, {2030, 3}};
    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (int id : {2010, 2012, 2020, 2030})
        queue.Add(*Make(kTestMonoBehaviour, id));
    // Other queues keep the order of adding.
    for (int id : {2040, 2034})
        queue.Add(*Make(kTestTextAsset, id));

    queue.AwakeInScriptOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(WokenIDs(), (std::vector<int>{2040, 2034, 2012, 2030, 2020, 2010}));
}

TEST_F(AwakeFromLoadQueueTest, WithoutScriptOrdersBehavioursWakeLargerIDFirst)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // The IDs are added neither ascending nor descending, so the expected result cannot come from
    // keeping or reversing the order of adding.
    for (int id : {3002, 3006, 3004})
        queue.Add(*Make(kTestMonoBehaviour, id));
    queue.AwakeInScriptOrder(kDefaultAwakeFromLoad);
    EXPECT_EQ(WokenIDs(), (std::vector<int>{3006, 3004, 3002}));
}

TEST_F(AwakeFromLoadQueueTest, ObjectsGoneBeforeWakingAreSkipped)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    Object* kept = Make(kTestTextAsset, 4002);
    Object* gone = Make(kTestTextAsset, 4004);
    queue.Add(*kept);
    queue.Add(*gone);
    // 4004 dies after it was queued, so waking has to cope with an object that no longer exists.
    DestroySingleObject(gone);
    queue.AwakeSortedByInstanceID(kDidLoadFromDisk);
    EXPECT_EQ(WokenIDs(), std::vector<int>{4002});
}

TEST_F(AwakeFromLoadQueueTest, ThreadLoadedBatchIsRegisteredThenWoken)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    std::vector<Object*> loaded;
    for (auto [classID, id] : std::vector<std::pair<int, int>>{{kTestTransform, 5002}, {kTestTextAsset, 5004}})
    {
        loaded.push_back(Make(classID, id, kCreateObjectFromNonMainThread));
        queue.Add(*loaded.back());
    }
    // An object made in this mode cannot be found by its ID until the queue registers it, which
    // has to happen on the way to waking the batch.
    EXPECT_EQ(Object::IDToPointer(5002), nullptr);

    queue.RegisterObjectInstanceIDs();
    EXPECT_EQ(Object::IDToPointer(5002), loaded[0]);
    EXPECT_EQ(Object::IDToPointer(5004), loaded[1]);
    EXPECT_EQ(queue.GetQueue(AwakeFromLoadQueue::kGameObjectsAndComponentsQueue)[0].classID, kTestTransform);

    queue.AwakeSortedByInstanceID(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
    // The text asset wakes first although it was added last and has the larger ID, because assets
    // come before components.
    EXPECT_EQ(WokenIDs(), (std::vector<int>{5004, 5002}));
    // The combined flags must reach the object whole, not just the kDidLoadFromDisk part.
    EXPECT_EQ(AwakeLog()[0].mode, 3);
}

TEST_F(AwakeFromLoadQueueTest, ReserveSkipsTheManagersQueueAndClearFreesEverything)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(16);
    EXPECT_EQ(queue.GetQueue(AwakeFromLoadQueue::kManagersQueue).capacity(), 0u);
    // Starts at 1 because the managers queue, checked above, is index 0.
    for (int index = 1; index < AwakeFromLoadQueue::kQueueCount; ++index)
        EXPECT_GE(queue.GetQueue(index).capacity(), 16u) << index;

    queue.Add(*Make(kTestTextAsset, 6002));
    queue.Clear();
    for (int index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index)
    {
        EXPECT_EQ(queue.GetQueue(index).size(), 0u);
        // Clear has to give back the storage too; emptying a vector alone would leave its capacity
        // at 16 or more.
        EXPECT_EQ(queue.GetQueue(index).capacity(), 0u);
    }
    queue.AwakeSortedByInstanceID(kDefaultAwakeFromLoad);
    EXPECT_TRUE(AwakeLog().empty());
}

TEST_F(AwakeFromLoadQueueTest, SingleObjectWakesWithTheGivenMode)
{
    Object* object = Make(kTestTextAsset, 7002);
    // Takes the direct path, with no queue involved; the record must show the ID, the class and
    // the unchanged mode.
    AwakeSingleObject(*object, kDidLoadFromDisk);
    EXPECT_EQ(AwakeLog(), (std::vector<AwakeRecord>{{7002, kTestTextAsset, kDidLoadFromDisk}}));
}
