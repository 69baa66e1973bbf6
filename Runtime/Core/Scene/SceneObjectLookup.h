#pragma once
// Safety rules for walks that call out into code which may change the scene
// (message handlers, wake-ups, deactivations): objects are looked up again by
// instance ID afterwards, and a walk can skip that when nothing was called.
#include <cstdint>

#include "Runtime/Core/Objects/Object.h"

namespace SceneCallouts
{
extern uint32_t gCount;

// Bumped before every call out of the scene graph.
inline void Note() { ++gCount; }
inline uint32_t Count() { return gCount; }
} // namespace SceneCallouts

// The object still registered under the ID, or null once it was destroyed.
// Instance IDs are never reused, so the ID keeps naming the same object.
template <class T> T* LookUpAgain(int instanceID)
{
    return instanceID != 0 ? static_cast<T*>(Object::IDToPointer(instanceID)) : nullptr;
}
