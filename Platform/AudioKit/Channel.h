/*
 * Identifies one channel by its system, a slot number and a generation count. The handle is a
 * small value that owns nothing: copying or destroying it leaves the channel alone. The calls that
 * act on the channel are declared here, while the three accessors at the end hand back the stored
 * key.
 */
#pragma once
// A handle to one of the system's channels. A handle whose play has ended
// (or was stopped) answers kErrInvalidHandle; the default handle is null.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/ReverbProperties.h"

#include <cstdint>

namespace AudioKit
{
class Channel
{
public:
    Channel() = default;
    Channel(System* system, int slot, std::uint32_t generation) : m_System(system), m_Slot(slot), m_Generation(generation) {}

    // Tells only whether the handle was ever given a system. It stays true after the play has
    // ended, so the result code of a call such as IsPlaying is what shows a stale handle.
    explicit operator bool() const { return m_System != nullptr; }
    // Compares system, slot and generation together: slot 3 at generation 7 differs from slot 3 at
    // generation 8.
    bool operator==(const Channel& other) const = default;

    int Stop();
    int SetPaused(bool paused);
    int GetPaused(bool* paused) const;
    int IsPlaying(bool* playing) const;
    int SetVolume(float volume);
    int GetVolume(float* volume) const;
    int SetFrequency(float frequency);
    int GetFrequency(float* frequency) const;
    int SetPan(float pan);
    int SetMute(bool mute);
    int SetPriority(int priority);
    int SetMode(unsigned mode);
    int GetMode(unsigned* mode) const;
    int SetPosition(unsigned position, unsigned unit);
    int GetPosition(unsigned* position, unsigned unit) const;
    int SetDelay(int type, unsigned high, unsigned low);
    int GetDelay(int type, unsigned* high, unsigned* low) const;
    int SetUserData(void* userData);
    int GetUserData(void** userData) const;
    int SetChannelGroup(ChannelGroup* group);
    int GetChannelGroup(ChannelGroup** group) const;
    int GetCurrentSound(Sound** sound) const;
    int Set3DAttributes(const Vector* position, const Vector* velocity);
    int Set3DMinMaxDistance(float minimum, float maximum);
    int Set3DDopplerLevel(float level);
    int Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    int Set3DPanLevel(float level);
    int Set3DSpread(float angle);
    int SetReverbProperties(const ReverbChannelProperties* properties);

    System* GetSystem() const { return m_System; }
    int GetSlot() const { return m_Slot; }
    std::uint32_t GetGeneration() const { return m_Generation; }

private:
    System* m_System = nullptr;
    // No slot: a default handle holds -1 beside its null system.
    int m_Slot = -1;
    std::uint32_t m_Generation = 0;
};
} // namespace AudioKit
