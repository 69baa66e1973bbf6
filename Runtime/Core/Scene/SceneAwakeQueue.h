#pragma once
// The wake-up queue of an activation pass: components collected while the
// hierarchy is updated and woken afterwards, kind by kind (bodies, canvases,
// other components, animators, script behaviours last).
#include <vector>

#include "Runtime/Core/Objects/ObjectTypes.h"

class Object;

class SceneAwakeQueue
{
public:
    void Add(Object& object);
    // Wakes every queue in order; script behaviours by descending instance ID.
    void AwakeInScriptOrder(AwakeFromLoadMode mode);
    bool Empty() const;

private:
    static constexpr int kQueueCount = 8;
    static int QueueForClass(int classID);
    std::vector<int> m_Queues[kQueueCount]; // instance IDs in insertion order
};
