#pragma once
// Safety rules for walks that call out into code which may change the scene
// (message handlers, wake-ups, deactivations): objects are looked up again by
// instance ID afterwards, and a walk can skip that when nothing was called.
#include <cstdint>

#include "Runtime/Core/Objects/InstanceIDRemovals.h"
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

// Answers, after each call out, whether `object` is still what its instance ID
// names (LookUpAgain(id) == object). The first answer looks it up; later ones
// look again only when some object has left the instance-ID table since the
// last answer that found it, because until then the ID names it still.
template <class T> class StillNamed
{
public:
    StillNamed(const T* object, int instanceID) : m_Object(object), m_InstanceID(instanceID) {}
    bool operator()()
    {
        const std::uint64_t removals = GetInstanceIDRemovalCount();
        if (m_Found && removals == m_FoundAt)
            return true;
        if (LookUpAgain<T>(m_InstanceID) != m_Object)
            return false;
        m_Found = true;
        m_FoundAt = removals;
        return true;
    }

private:
    const T* m_Object;
    int m_InstanceID;
    bool m_Found = false;
    std::uint64_t m_FoundAt = 0;
};
