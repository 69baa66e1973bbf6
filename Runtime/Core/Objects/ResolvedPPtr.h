#pragma once
// A persistent pointer's last resolution kept beside it: answered again
// without a table look-up while the ID is the same and no object has left
// the instance-ID table since, so the object found is still the one its ID
// names. Main thread only, as the unlocked look-up it stands in for.
#include <cstdint>

#include "Runtime/Core/Objects/InstanceIDRemovals.h"
#include "Runtime/Core/Objects/PPtr.h"

template<class T> class ResolvedPPtr
{
public:
    T* Get(PPtr<T> pointer)
    {
        const std::uint64_t removals = GetInstanceIDRemovalCount();
        if (m_Object != nullptr && m_InstanceID == pointer.GetInstanceID() && m_AtRemoval == removals)
            return m_Object;
        // Counted before resolving: a removal during the resolution fails the next check.
        m_Object = pointer;
        m_InstanceID = pointer.GetInstanceID();
        m_AtRemoval = removals;
        return m_Object;
    }

private:
    T* m_Object = nullptr;
    std::uint64_t m_AtRemoval = 0;
    int m_InstanceID = 0;
};
