#include "Platform/Application/PlatformServices.h"

#include <memory>
#include <mutex>

namespace
{
std::mutex gPlatformServicesMutex;
std::unique_ptr<PlatformServices> gPlatformServices;
} // namespace

PlatformServices& GetPlatformServices()
{
    std::lock_guard lock(gPlatformServicesMutex);
    if (!gPlatformServices)
        gPlatformServices = std::make_unique<PlatformServices>();
    return *gPlatformServices;
}

void StartPlatformServices() { GetPlatformServices(); }

void StopPlatformServices()
{
    std::unique_ptr<PlatformServices> stopped;
    {
        std::lock_guard lock(gPlatformServicesMutex);
        stopped = std::move(gPlatformServices);
    }
}
