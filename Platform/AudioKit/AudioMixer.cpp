// The mixer thread of System: mixes the samples it is handed, block by
// block, into the output and advances the DSP clock.
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/InterpolatedMix.h"
#include "Platform/AudioKit/Spatial3D.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
void System::MixerThread()
{
    std::unique_lock<std::mutex> lock(m_PumpLock);
    for (;;)
    {
        m_PumpWake.wait(lock, [&] { return m_PumpQuit || m_PumpRequest != 0; });
        if (m_PumpQuit)
        {
            m_PumpRequest = 0;
            m_PumpDone.notify_all();
            return;
        }
        const std::uint64_t taken = m_PumpRequest;
        std::uint64_t remaining = taken;
        lock.unlock();
        {
            std::lock_guard<std::recursive_mutex> state(m_Lock);
            while (remaining != 0)
            {
                const std::size_t frames = std::size_t(std::min<std::uint64_t>(remaining, m_BufferLength));
                MixBlock(frames);
                remaining -= frames;
            }
        }
        lock.lock();
        m_PumpRequest -= taken; // requests made meanwhile stay
        m_PumpDone.notify_all();
    }
}

void System::MixBlock(std::size_t frames)
{
    const std::size_t outputChannels = std::size_t(SpeakerModeChannelCount(m_SpeakerMode));
    const std::size_t count = frames * outputChannels;
    m_Mix.assign(count, 0.0f);

    // Groups with units, deepest first (creation order among equals), each with a cleared block.
    m_ProcessingGroups.clear();
    for (ChannelGroup* group : m_Groups)
        if (!group->m_DSPs.empty())
        {
            group->m_Block.assign(count, 0.0f);
            m_ProcessingGroups.push_back(group);
        }
    auto depth = [](const ChannelGroup* group) {
        int d = 0;
        for (; group != nullptr; group = group->m_Parent)
            ++d;
        return d;
    };
    std::sort(m_ProcessingGroups.begin(), m_ProcessingGroups.end(), [&](ChannelGroup* a, ChannelGroup* b) {
        const int da = depth(a), db = depth(b);
        return da != db ? da > db : a->m_Sequence < b->m_Sequence;
    });

    bool reverbs = false;
    for (const Reverb3D* reverb : m_Reverbs)
        reverbs = reverbs || reverb->Weight(m_ListenerPosition) > 0.0f;
    if (reverbs)
        m_ReverbSend.assign(count, 0.0f);

    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        Slot& slot = m_Slots[i];
        if (!slot.active)
            continue;
        float* destination = MixDestination(slot.group);
        if (!reverbs || slot.reverbSend <= 0.0f)
        {
            MixSlot(int(i), frames, destination);
            continue;
        }
        // Through a block of its own, so the reverbs get the channel's send too.
        const float send = slot.reverbSend;
        m_SlotMix.assign(count, 0.0f);
        MixSlot(int(i), frames, m_SlotMix.data());
        for (std::size_t k = 0; k < count; ++k)
        {
            destination[k] += m_SlotMix[k];
            m_ReverbSend[k] += send * m_SlotMix[k];
        }
    }
    ProcessGroups(frames, outputChannels);
    if (reverbs)
        AddReverbs(frames, outputChannels);
    for (DSP* dsp : m_Master->m_DSPs)
        dsp->Process(m_Mix.data(), frames, int(outputChannels));
    m_Output->Write(m_Mix.data(), frames);
    m_DSPClock += frames;
}

// Where a channel of a group mixes to: the block of the nearest group with
// units at or above it (the master's units run over the output itself).
float* System::MixDestination(ChannelGroup* group)
{
    for (; group != nullptr && group != m_Master.get(); group = group->m_Parent)
        if (!group->m_DSPs.empty())
            return group->m_Block.data();
    return m_Mix.data();
}

void System::ProcessGroups(std::size_t frames, std::size_t outputChannels)
{
    const std::size_t count = frames * outputChannels;
    for (ChannelGroup* group : m_ProcessingGroups)
    {
        for (DSP* dsp : std::vector<DSP*>(group->m_DSPs))
            dsp->Process(group->m_Block.data(), frames, int(outputChannels));
        float* destination = MixDestination(group->m_Parent);
        for (std::size_t k = 0; k < count; ++k)
            destination[k] += group->m_Block[k];
    }
}

void System::AddReverbs(std::size_t frames, std::size_t outputChannels)
{
    const std::size_t count = frames * outputChannels;
    for (Reverb3D* reverb : m_Reverbs)
    {
        const float weight = reverb->Weight(m_ListenerPosition);
        if (weight <= 0.0f)
            continue;
        m_ReverbWet = m_ReverbSend;
        reverb->m_Effect.Process(m_ReverbWet.data(), frames, int(outputChannels));
        for (std::size_t k = 0; k < count; ++k)
            m_Mix[k] += weight * m_ReverbWet[k];
    }
}

// A channel that plays a unit: the unit's output over a silent block.
void System::MixDSPSlot(Slot& slot, std::size_t frames, float* mix)
{
    const std::size_t outputChannels = std::size_t(SpeakerModeChannelCount(m_SpeakerMode));
    m_DSPInput.assign(frames * outputChannels, 0.0f);
    slot.dsp->Process(m_DSPInput.data(), frames, int(outputChannels));
    const float gain = (slot.mute ? 0.0f : slot.volume) * slot.group->GetAudibility();
    const float pan = SlotPan(slot);
    const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
    const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
    for (std::size_t i = 0; i < frames; ++i)
    {
        float* out = mix + i * outputChannels;
        const float* in = m_DSPInput.data() + i * outputChannels;
        if (outputChannels == 1)
            out[0] += gain * in[0];
        else
        {
            out[0] += left * in[0];
            out[1] += right * in[1];
            for (std::size_t c = 2; c < outputChannels; ++c)
                out[c] += gain * in[c];
        }
    }
}

ListenerFrame System::Listener() const
{
    return {m_ListenerPosition, m_ListenerVelocity, m_ListenerForward, m_ListenerUp, m_DopplerScale, m_DistanceFactor};
}

// A 3D channel's pan: its 2D pan drawn towards its side of the listener by
// its pan level, the side narrowed by its spread.
float System::SlotPan(const Slot& slot) const
{
    if ((slot.mode & kMode3D) == 0)
        return slot.pan;
    return BlendedPan(slot.pan, PositionalPan(Listener(), slot.position3D, slot.spread), slot.panLevel3D);
}

// Frames of the sound per output frame, shifted for a 3D channel by Doppler.
double System::SlotStep(const Slot& slot) const
{
    const double step = double(slot.frequency) / double(kMixRate);
    if ((slot.mode & kMode3D) == 0)
        return step;
    return step * double(DopplerPitch(Listener(), slot.position3D, slot.velocity3D, slot.dopplerLevel));
}

// The distance gain of a 3D channel: the host's rolloff callback for sounds
// with custom rolloff, else full volume.
float System::ThreeDGain(int index, const Slot& slot)
{
    if ((slot.mode & kMode3D) == 0 || (slot.mode & kMode3DCustomRolloff) == 0 || m_Rolloff == nullptr)
        return 1.0f;
    const float dx = slot.position3D.x - m_ListenerPosition.x;
    const float dy = slot.position3D.y - m_ListenerPosition.y;
    const float dz = slot.position3D.z - m_ListenerPosition.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz) / m_DistanceFactor;
    const float gain = m_Rolloff(Channel(this, index, slot.generation), distance);
    return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

namespace
{
// Adds `count` consecutive frames of a sample at unit speed.
void MixSampleRun(const float* in, std::size_t count, int inputChannels, std::size_t outputChannels, float gain,
                  float left, float right, float* out)
{
    if (outputChannels == 1)
    {
        if (inputChannels == 2)
            for (std::size_t i = 0; i < count; ++i)
                out[i] += gain * (0.5f * (in[2 * i] + in[2 * i + 1]));
        else
            for (std::size_t i = 0; i < count; ++i)
                out[i] += gain * in[i];
        return;
    }
    if (inputChannels == 2)
        for (std::size_t i = 0; i < count; ++i, out += outputChannels)
        {
            out[0] += left * in[2 * i];
            out[1] += right * in[2 * i + 1];
        }
    else
        for (std::size_t i = 0; i < count; ++i, out += outputChannels)
        {
            out[0] += left * in[i];
            out[1] += right * in[i];
        }
}

// After a step past the sound's last frame: true when a sound that does not
// loop has ended, otherwise `position` wraps back into the sound.
bool PassedTheEnd(double& position, std::uint64_t length, bool loop)
{
    if (position < double(length))
        return false;
    if (!loop)
        return true;
    position = std::fmod(position, double(length));
    return false;
}

// Adds in-memory sample frames read at `step` per output frame, linearly
// interpolated, from `position` until `count` frames are done or a sound that
// does not loop ends (true then). The sound's last frame and the wrap are
// taken one frame at a time; everything before them in runs.
bool MixResampledRun(const float* samples, std::uint64_t length, bool loop, int inputChannels,
                     std::size_t outputChannels, float gain, float left, float right, double& position, double step,
                     std::size_t count, float* out)
{
    constexpr double kOne = 4294967296.0;
    const std::size_t channels = std::size_t(inputChannels);
    const std::uint64_t fixedStep = std::uint64_t(step * kOne);
    const std::uint64_t lastWhole = (length - 1) << 32; // from here on the next frame may wrap
    for (std::size_t i = 0; i < count;)
    {
        const std::uint64_t fixed = std::uint64_t(position * kOne);
        if (fixedStep != 0 && fixed < lastWhole && length < (std::uint64_t(1) << 31))
        {
            const std::size_t run = std::size_t(std::min<std::uint64_t>(count - i, (lastWhole - fixed + fixedStep - 1) / fixedStep));
            const std::uint64_t end = MixInterpolatedFrames(samples, inputChannels, outputChannels, gain, left, right, fixed,
                                                            fixedStep, run, out + i * outputChannels);
            position = double(end) / kOne;
            i += run;
            // A step longer than a frame may carry the run's last one past the end.
            if (PassedTheEnd(position, length, loop))
                return true;
            continue;
        }
        const std::uint64_t whole = std::uint64_t(position);
        const float fraction = float(position - double(whole));
        const std::uint64_t next = whole + 1 < length ? whole + 1 : (loop ? 0 : whole);
        const float* a = samples + whole * channels;
        const float* b = samples + next * channels;
        const float first = a[0] + fraction * (b[0] - a[0]);
        const float second = channels == 2 ? a[1] + fraction * (b[1] - a[1]) : first;
        float* frame = out + i * outputChannels;
        if (outputChannels == 1)
            frame[0] += gain * (channels == 2 ? 0.5f * (first + second) : first);
        else
        {
            frame[0] += left * first;
            frame[1] += right * second;
        }
        ++i;
        position += step;
        if (PassedTheEnd(position, length, loop))
            return true;
    }
    return false;
}
} // namespace

void System::MixSlot(int index, std::size_t frames, float* mix)
{
    Slot& slot = m_Slots[std::size_t(index)];
    if (slot.paused || slot.group->IsPausedInTree())
        return;
    std::size_t first = 0;
    if (slot.startClock > m_DSPClock)
    {
        if (slot.startClock >= m_DSPClock + frames)
            return;
        first = std::size_t(slot.startClock - m_DSPClock);
    }
    if (slot.dsp != nullptr)
    {
        MixDSPSlot(slot, frames, mix);
        return;
    }
    Sound& sound = *slot.sound;
    const float gain = (slot.mute ? 0.0f : slot.volume) * slot.group->GetAudibility() * ThreeDGain(index, slot);
    const int inputChannels = sound.GetChannelCount();
    const std::size_t outputChannels = std::size_t(SpeakerModeChannelCount(m_SpeakerMode));
    const float pan = SlotPan(slot);
    const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
    const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
    const double step = SlotStep(slot);
    const std::uint64_t length = sound.GetFrameCount();
    const bool loop = (slot.mode & kModeLoopNormal) != 0;
    float a[kMaxInputChannels], b[kMaxInputChannels];
    const float* samples = sound.GetSampleData();

    for (std::size_t i = first; i < frames; ++i)
    {
        // A sample at its own rate: whole runs up to the block's or the sound's end.
        if (samples != nullptr && step == 1.0 && length != 0 && slot.position == std::floor(slot.position))
        {
            const std::uint64_t at = std::uint64_t(slot.position);
            const std::size_t run = std::size_t(std::min<std::uint64_t>(frames - i, length - at));
            MixSampleRun(samples + at * std::uint64_t(inputChannels), run, inputChannels, outputChannels, gain, left,
                         right, mix + i * outputChannels);
            i += run - 1;
            slot.position = double(at + run);
            if (at + run >= length)
            {
                if (!loop)
                {
                    EndSlot(index);
                    return;
                }
                slot.position = 0.0;
            }
            continue;
        }
        // Another rate (its own frequency, or shifted by Doppler): the rest of the block at once.
        if (samples != nullptr && length != 0 && slot.position < double(length))
        {
            if (MixResampledRun(samples, length, loop, inputChannels, outputChannels, gain, left, right, slot.position,
                                step, frames - i, mix + i * outputChannels))
                EndSlot(index);
            return;
        }
        const std::uint64_t whole = std::uint64_t(slot.position);
        const double fraction = slot.position - double(whole);
        bool have = sound.FetchFrame(whole, a);
        if (!have && loop && whole != 0)
        {
            // A stream of unknown length ends here: wrap to its start.
            slot.position -= double(whole);
            sound.RewindStream();
            have = sound.FetchFrame(0, a);
        }
        if (!have)
        {
            EndSlot(index);
            return;
        }
        if (fraction != 0.0)
        {
            std::uint64_t next = whole + 1;
            if (loop && length != 0 && next >= length)
                next = 0;
            if (sound.FetchFrame(next, b))
                for (int c = 0; c < inputChannels; ++c)
                    a[c] += float(fraction) * (b[c] - a[c]);
        }
        float* out = mix + i * outputChannels;
        if (outputChannels == 1)
            out[0] += gain * (inputChannels == 2 ? 0.5f * (a[0] + a[1]) : a[0]);
        else
        {
            out[0] += left * a[0];
            out[1] += right * a[inputChannels == 2 ? 1 : 0];
        }
        slot.position += step;
        if (length != 0 && slot.position >= double(length))
        {
            if (!loop)
            {
                EndSlot(index);
                return;
            }
            slot.position = std::fmod(slot.position, double(length));
        }
    }
}
} // namespace AudioKit
