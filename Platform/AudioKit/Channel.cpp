/*
 * Carries out the calls made on a channel handle. A handle holds only a system, a slot index and a
 * generation; the settings themselves live in the system's slot. Arguments that can be judged
 * alone are checked first, then WithSlot takes the system's lock, finds the live slot and runs a
 * small lambda on it. A handle whose play has ended gets kErrInvalidHandle and changes nothing.
 * Reading the user data is the one path that takes no lock.
 */
#include "Platform/AudioKit/Channel.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/DSPEffects.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
// Runs `change` on the live slot of the handle, under the system's lock.
template<class Change> int WithSlot(const Channel& channel, Change change)
{
    // A handle that belongs to no system is refused here, before there is a lock to take.
    System* system = channel.GetSystem();
    if (system == nullptr)
        return kErrInvalidHandle;
    // The lock is held until change has returned, so no other handle can end the play between the
    // lookup and the change. It is recursive, so a thread that already holds it may come through
    // here.
    std::lock_guard<std::recursive_mutex> lock(system->GetLock());
    System::Slot* slot = system->FindSlot(channel);
    if (slot == nullptr)
        return kErrInvalidHandle;
    // The lambdas wrap their results in int(...) so that all their returns have one type; a lambda
    // with differing return types would not compile.
    return change(*slot);
}

bool IsFinite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

int Channel::Stop()
{
    // The index is used only after the lookup has matched the handle; a stale handle would
    // otherwise end whatever play has taken the slot since.
    return WithSlot(*this, [&](System::Slot&) {
        m_System->EndSlot(m_Slot);
        return int(kOK);
    });
}

int Channel::SetPaused(bool paused)
{
    // The comma assigns first and then yields kOK as the result; the other one-line lambdas work
    // the same way.
    return WithSlot(*this, [&](System::Slot& slot) { return slot.paused = paused, int(kOK); });
}

int Channel::GetPaused(bool* paused) const
{
    if (paused == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return *paused = slot.paused, int(kOK); });
}

int Channel::IsPlaying(bool* playing) const
{
    if (playing == nullptr)
        return kErrInvalidParam;
    *playing = false;
    // For an ended play the lambda never runs: the caller gets kErrInvalidHandle and false in
    // playing.
    return WithSlot(*this, [&](System::Slot&) { return *playing = true, int(kOK); });
}

int Channel::SetVolume(float volume)
{
    // NaN compares false with both bounds, so clamp would let it through into the slot. Infinities
    // need no check, as they clamp to 0 or 1.
    if (std::isnan(volume))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return slot.volume = std::clamp(volume, 0.0f, 1.0f), int(kOK); });
}

int Channel::GetVolume(float* volume) const
{
    if (volume == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return *volume = slot.volume, int(kOK); });
}

int Channel::SetFrequency(float frequency)
{
    if (!std::isfinite(frequency))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        // The range is 0 to 352800 Hz. Negative values become 0, so a frequency can't ask for
        // backward play.
        slot.frequency = std::clamp(frequency, 0.0f, float(kMixRate) * 8.0f);
        return int(kOK);
    });
}

int Channel::GetFrequency(float* frequency) const
{
    if (frequency == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return *frequency = slot.frequency, int(kOK); });
}

int Channel::SetPan(float pan)
{
    if (std::isnan(pan))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return slot.pan = std::clamp(pan, -1.0f, 1.0f), int(kOK); });
}

int Channel::SetMute(bool mute)
{
    return WithSlot(*this, [&](System::Slot& slot) { return slot.mute = mute, int(kOK); });
}

int Channel::SetPriority(int priority)
{
    // Values outside 0 to 256 are refused, not clamped as volume and pan are.
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return slot.priority = priority, int(kOK); });
}

int Channel::SetMode(unsigned mode)
{
    return WithSlot(*this, [&](System::Slot& slot) {
        constexpr unsigned kLoopBits = kModeLoopOff | kModeLoopNormal | kModeLoopBidi;
        constexpr unsigned kDimensionBits = kMode2D | kMode3D;
        // Each family of bits is replaced as a whole, and only if the new mode names one of it.
        // kModeLoopBidi on a slot with kModeLoopNormal and kMode3D gives kModeLoopBidi and
        // kMode3D; bits outside both families stay.
        if ((mode & kLoopBits) != 0)
            slot.mode = (slot.mode & ~kLoopBits) | (mode & kLoopBits);
        if ((mode & kDimensionBits) != 0)
            slot.mode = (slot.mode & ~kDimensionBits) | (mode & kDimensionBits);
        return int(kOK);
    });
}

int Channel::GetMode(unsigned* mode) const
{
    if (mode == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return *mode = slot.mode, int(kOK); });
}

int Channel::SetPosition(unsigned position, unsigned unit)
{
    return WithSlot(*this, [&](System::Slot& slot) {
        if (slot.sound == nullptr)
            return int(kOK); // a channel that plays a unit has no position
        // Computed in double, so a large millisecond count can't overflow: 500 ms of a 44100 Hz
        // sound is frame 22050.
        double frames = 0.0;
        if (unit == kTimeUnitPCM)
            frames = position;
        else if (unit == kTimeUnitMS)
            frames = double(position) * double(slot.sound->GetFrequency()) / 1000.0;
        else
            return int(kErrInvalidParam);
        // The end itself is out of range: with 44100 frames, 44099 is accepted and 44100 refused.
        // A length of 0 turns the check off.
        const std::uint64_t length = slot.sound->GetFrameCount();
        if (length != 0 && frames >= double(length))
            return int(kErrInvalidParam);
        slot.position = frames;
        return int(kOK);
    });
}

int Channel::GetPosition(unsigned* position, unsigned unit) const
{
    if (position == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        // The null test has to come before the millisecond branch, which reads the sound's
        // frequency. A channel that plays a unit thus reports its raw position for any time unit.
        // Fractions of a frame are cut off.
        if (unit == kTimeUnitPCM || slot.sound == nullptr)
            *position = unsigned(slot.position);
        else if (unit == kTimeUnitMS)
            *position = unsigned(slot.position * 1000.0 / double(slot.sound->GetFrequency()));
        else
            return int(kErrInvalidParam);
        return int(kOK);
    });
}

int Channel::SetDelay(int type, unsigned high, unsigned low)
{
    if (type != kDelayDSPClockStart)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and
        // low 5 give 4294967301.
        slot.startClock = (std::uint64_t(high) << 32) | low;
        return int(kOK);
    });
}

int Channel::GetDelay(int type, unsigned* high, unsigned* low) const
{
    if (type != kDelayDSPClockStart || high == nullptr || low == nullptr)
        return kErrInvalidParam;
    // Both halves are read under one lock, so they belong to the same clock value.
    return WithSlot(*this, [&](System::Slot& slot) {
        *high = unsigned(slot.startClock >> 32);
        *low = unsigned(slot.startClock);
        return int(kOK);
    });
}

int Channel::SetUserData(void* userData)
{
    // WriteUserData needs the lock and a live slot, and WithSlot provides both.
    return WithSlot(*this, [&](System::Slot&) { return m_System->WriteUserData(m_Slot, userData), int(kOK); });
}

int Channel::GetUserData(void** userData) const
{
    if (userData == nullptr)
        return kErrInvalidParam;
    // Goes around WithSlot because ReadUserData checks the handle itself through atomics. It can't
    // be called without a system, hence the null test; on failure userData is left as it was.
    return m_System != nullptr ? m_System->ReadUserData(*this, userData) : int(kErrInvalidHandle);
}

int Channel::SetChannelGroup(ChannelGroup* group)
{
    // A group can only take channels of its own system. A handle without a system fails here too,
    // with kErrInvalidParam.
    if (group == nullptr || &group->m_System != m_System)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return slot.group = group, int(kOK); });
}

int Channel::GetChannelGroup(ChannelGroup** group) const
{
    if (group == nullptr)
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) { return *group = slot.group, int(kOK); });
}

int Channel::GetCurrentSound(Sound** sound) const
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    // Null comes back in two cases: with kErrInvalidHandle for an ended play, and with kOK for a
    // channel that plays a unit.
    return WithSlot(*this, [&](System::Slot& slot) { return *sound = slot.sound, int(kOK); });
}

int Channel::Set3DAttributes(const Vector* position, const Vector* velocity)
{
    // A null pointer leaves that attribute alone. Both vectors are checked before either is
    // stored, so a bad velocity can't leave a new position behind.
    if ((position != nullptr && !IsFinite(*position)) || (velocity != nullptr && !IsFinite(*velocity)))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        if (position != nullptr)
            slot.position3D = *position;
        if (velocity != nullptr)
            slot.velocity3D = *velocity;
        return int(kOK);
    });
}

int Channel::Set3DMinMaxDistance(float minimum, float maximum)
{
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    // Equal distances are allowed.
    if (!(minimum >= 0.0f) || !(maximum >= minimum))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        slot.minDistance = minimum;
        slot.maxDistance = maximum;
        return int(kOK);
    });
}

int Channel::Set3DDopplerLevel(float level)
{
    return WithSlot(*this, [&](System::Slot& slot) { return slot.dopplerLevel = std::clamp(level, 0.0f, 5.0f), int(kOK); });
}

int Channel::Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    // Also refuses NaN angles; the outside volume is clamped below instead.
    if (!(insideAngle >= 0.0f) || !(outsideAngle >= insideAngle))
        return kErrInvalidParam;
    return WithSlot(*this, [&](System::Slot& slot) {
        slot.coneInside = insideAngle;
        slot.coneOutside = outsideAngle;
        slot.coneOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
        return int(kOK);
    });
}

int Channel::Set3DPanLevel(float level)
{
    return WithSlot(*this, [&](System::Slot& slot) { return slot.panLevel3D = std::clamp(level, 0.0f, 1.0f), int(kOK); });
}

int Channel::Set3DSpread(float angle)
{
    return WithSlot(*this, [&](System::Slot& slot) { return slot.spread = std::clamp(angle, 0.0f, 360.0f), int(kOK); });
}
int Channel::SetReverbProperties(const ReverbChannelProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    // Only room is read from the properties. It is converted before the lock is taken, as this
    // needs no slot, and the result is capped at 1, so a channel can lower its reverb send but not
    // boost it.
    const float send = MillibelsToGain(float(properties->room));
    return WithSlot(*this, [&](System::Slot& slot) { return slot.reverbSend = std::min(send, 1.0f), int(kOK); });
}
} // namespace AudioKit
