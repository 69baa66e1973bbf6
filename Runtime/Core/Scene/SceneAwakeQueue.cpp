/*
 * Sorts objects by class into queues of instance IDs and wakes them from queue 0 up to queue 7.
 * IDs are kept instead of pointers because one wake-up may destroy an object still waiting; its
 * lookup then gives null and it is passed over.
 */
#include "Runtime/Core/Scene/SceneAwakeQueue.h"

#include <algorithm>
#include <functional>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"

namespace
{
enum ClassIDs
{
    kGameObject = 1,
    kComponent = 2,
    kGameManager = 9,
    kRigidbody2D = 50,
    kRigidbody = 54,
    kAnimator = 95,
    kMonoBehaviour = 114,
    kTerrainData = 156,
    kCanvas = 223,
};
} // namespace

int SceneAwakeQueue::QueueForClass(int classID)
{
    // Exact IDs are tested before base classes, so a listed class that also derives from
    // kComponent keeps its own queue instead of landing in 4.
    switch (classID)
    {
    case kAnimator: return 5;
    case kMonoBehaviour: return 7;
    case kTerrainData: return 6;
    case kRigidbody2D:
    case kRigidbody: return 2;
    case kGameObject: return 4;
    case kCanvas: return 3;
    default: break;
    }
    if (IsDerivedFromClassID(classID, kComponent))
        return 4;
    if (IsDerivedFromClassID(classID, kGameManager))
        return 0;
    // Whatever is neither a component nor a manager wakes after the managers and before the
    // bodies.
    return 1;
}

void SceneAwakeQueue::Add(Object& object)
{
    m_Queues[QueueForClass(object.GetClassID())].push_back(object.GetInstanceID());
}

bool SceneAwakeQueue::Empty() const
{
    return std::all_of(std::begin(m_Queues), std::end(m_Queues), [](const std::vector<int>& q) { return q.empty(); });
}

void SceneAwakeQueue::AwakeInScriptOrder(AwakeFromLoadMode mode)
{
    // Without script assets every behaviour has execution order 0, and equal
    // orders wake the larger instance ID first.
    std::stable_sort(m_Queues[7].begin(), m_Queues[7].end(), std::greater<int>());
    for (std::vector<int>& queue : m_Queues)
    {
        for (int instanceID : queue)
        {
            if (Object* object = LookUpAgain<Object>(instanceID))
            {
                SceneCallouts::Note();
                object->AwakeFromLoad(mode);
            }
        }
        queue.clear();
    }
}
