#include "Runtime/Filters/WindManager.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Time/TimeManager.h"

#include <memory>

Vector4f WindManager::ComputeWindForce(const AABB& bounds)
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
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
std::unique_ptr<WindManager> gWindManager;
}

WindManager& GetWindManager()
{
    RUVOV_ASSERT(gWindManager != nullptr);
    return *gWindManager;
}

WindManager* GetWindManagerIfExists() { return gWindManager.get(); }

void CreateWindManager()
{
    if (gWindManager == nullptr)
        gWindManager = std::make_unique<WindManager>();
}

void DestroyWindManager()
{
    if (gWindManager != nullptr)
        gWindManager->Clear();
    gWindManager.reset();
}
