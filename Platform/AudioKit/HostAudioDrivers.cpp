#include "Platform/AudioKit/HostAudioDrivers.h"

#include <atomic>
#include <mutex>

namespace AudioKit
{
namespace
{
std::mutex g_DriversLock;
std::vector<HostAudioDriver> g_Drivers;
std::atomic<unsigned> g_Generation{0};
} // namespace

void SetHostAudioDrivers(const std::vector<HostAudioDriver>& drivers)
{
    std::lock_guard<std::mutex> lock(g_DriversLock);
    g_Drivers = drivers;
    g_Generation.fetch_add(1);
}

std::vector<HostAudioDriver> GetHostAudioDrivers()
{
    std::lock_guard<std::mutex> lock(g_DriversLock);
    return g_Drivers;
}

unsigned GetHostAudioDriversGeneration() { return g_Generation.load(); }
} // namespace AudioKit
