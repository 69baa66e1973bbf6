#pragma once
// A batch of loaded or created objects, registered in the instance-ID table
// together and then woken in a fixed order of kinds: managers, assets,
// physics bodies, canvases, game objects and components, animators,
// terrain data and, last, script behaviours.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/ObjectTypes.h"

#include <cstddef>

class Object;

class AwakeFromLoadQueue
{
public:
    enum Queue
    {
        kManagersQueue = 0,
        kAssetsQueue = 1,
        kPhysicsBodiesQueue = 2,
        kCanvasQueue = 3,
        kGameObjectsAndComponentsQueue = 4,
        kAnimatorsQueue = 5,
        kTerrainDataQueue = 6,
        kScriptBehavioursQueue = 7,
        kQueueCount = 8,
    };

    struct Item
    {
        Object* object;   // never null
        int instanceID;
        int classID;
    };

    explicit AwakeFromLoadQueue(MemoryLabel label);

    // Room for `count` items in queues 1 to 7.
    void Reserve(std::size_t count);
    void Add(Object& object);
    // Enters every queued object in the instance-ID table under the object mutex.
    void RegisterObjectInstanceIDs();
    // Each queue sorted by ascending instance ID, then woken. Objects loaded
    // from disk are repaired first (CheckConsistency), all before any wakes.
    void AwakeSortedByInstanceID(AwakeFromLoadMode mode);
    // Every queued object's CheckConsistency, game objects first.
    void CheckConsistency();
    // Insertion order, except behaviours: by script execution order (the
    // base hooks' scriptExecutionOrder), then the larger instance ID first.
    void AwakeInScriptOrder(AwakeFromLoadMode mode);
    void ClearQueue(int queue);
    void Clear();

    const DynamicArray<Item>& GetQueue(int queue) const { return m_Queues[queue]; }
    static int DetermineQueueIndex(int classID);

private:
    DynamicArray<Item> m_Queues[kQueueCount];
};

// Wakes one object (the persistent manager's single-object loads).
void AwakeSingleObject(Object& object, AwakeFromLoadMode mode);
