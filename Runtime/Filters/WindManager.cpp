/*
 * Keeps the single wind manager and answers wind queries by adding up the contributions of the
 * listed zones.
 */
#include "Runtime/Filters/WindManager.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Time/TimeManager.h"

Vector4f WindManager::ComputeWindForce(const AABB& bounds)
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    // Without a time manager the zones still blow, but their pulse stands still at time 0.
    const float t = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    Vector4f sum;
    m_Zones.ForEach([&](WindZone& zone) {
        const Vector4f wind = zone.ComputeWindForce(bounds, t);
        sum = {sum.x + wind.x, sum.y + wind.y, sum.z + wind.z, sum.w + wind.w};
    });
    return sum;
}

namespace
{
ManagerSlot<WindManager> gWindManager;
}

WindManager& GetWindManager() { return gWindManager.Get(); }

WindManager* GetWindManagerIfExists() { return gWindManager.GetIfExists(); }

void CreateWindManager()
{
    gWindManager.GetOrCreate();
}

void DestroyWindManager()
{
    // The zones are unlinked while the list still exists, so those that outlive the manager hold
    // no link into it.
    if (WindManager* manager = gWindManager.GetIfExists())
        manager->Clear();
    gWindManager.Destroy();
}
