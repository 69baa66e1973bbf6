/*
 * Keeps the process-wide driver list under its lock and hands out copies of it.
 */
#include "Platform/AudioKit/HostAudioDrivers.h"

#include "Platform/AudioKit/KitProcess.h"

namespace AudioKit
{
void SetHostAudioDrivers(const std::vector<HostAudioDriver>& drivers)
{
    std::lock_guard<std::mutex> lock(gKitProcess.driversLock);
    gKitProcess.drivers = drivers;
    // Raised after the list is replaced, so a new number is never seen before the new list.
    gKitProcess.driversGeneration.fetch_add(1);
}

std::vector<HostAudioDriver> GetHostAudioDrivers()
{
    std::lock_guard<std::mutex> lock(gKitProcess.driversLock);
    return gKitProcess.drivers;
}

unsigned GetHostAudioDriversGeneration() { return gKitProcess.driversGeneration.load(); }
} // namespace AudioKit
