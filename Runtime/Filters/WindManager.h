#pragma once
// The one list of active wind zones, in the order they joined. Made when the
// wind zone class starts and emptied and destroyed when it is cleaned up.
// Main thread only.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Utilities/OwnerList.h"

class WindZone;

class WindManager
{
public:
    using List = OwnerList<WindZone>;

    List& GetZones() { return m_Zones; }
    // The sum of every listed zone's wind at the world box, all at the time
    // since the last level load; zero without zones.
    Vector4f ComputeWindForce(const AABB& bounds);
    // Unlinks every zone.
    void Clear() { m_Zones.Clear(); }

private:
    List m_Zones;
};

WindManager& GetWindManager();
// Null while the wind zone class is not started.
WindManager* GetWindManagerIfExists();
void CreateWindManager();
// Every zone leaves the list first.
void DestroyWindManager();
