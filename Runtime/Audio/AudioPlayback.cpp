#include "Runtime/Audio/AudioPlayback.h"

#include <unordered_set>

namespace
{
// Main thread only, like every playback.
std::unordered_set<const AudioPlayback*>& LivePlaybacks()
{
    static std::unordered_set<const AudioPlayback*> live;
    return live;
}
} // namespace

AudioPlayback::AudioPlayback() : m_PlayingNode(this), m_ScheduledNode(this) { LivePlaybacks().insert(this); }

AudioPlayback::~AudioPlayback() { LivePlaybacks().erase(this); }

bool AudioPlayback::IsLive(const AudioPlayback* playback) { return playback != nullptr && LivePlaybacks().count(playback) != 0; }
