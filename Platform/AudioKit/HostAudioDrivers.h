#pragma once
// The host's audio drivers as the kit sees them: a settable list, empty by
// default (a machine without sound). A driver with a WAV path writes what
// the kit mixes into that file as 16-bit PCM. Changing the list makes every
// system report "device list changed" to its system callback at its next
// update.
#include <cstdint>
#include <string>
#include <vector>

namespace AudioKit
{
struct HostAudioDriver
{
    std::string name = "Audio kit WAV writer";
    int capabilities = 0;
    int speakerMode = 2;                // the driver's control-panel speaker mode
    std::uint32_t speakerModeMask = 0xFF; // bit m set: the driver accepts speaker mode m
    std::string wavPath;                 // empty: the mix is dropped
};

void SetHostAudioDrivers(const std::vector<HostAudioDriver>& drivers);
std::vector<HostAudioDriver> GetHostAudioDrivers();
// Grows by one with every SetHostAudioDrivers.
unsigned GetHostAudioDriversGeneration();
} // namespace AudioKit
