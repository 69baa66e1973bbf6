/*
 * Keeps a set of the addresses of existing playbacks, filled by the constructor and emptied by the
 * destructor, so that a stored pointer can be tested before use.
 */
#include "Runtime/Audio/AudioPlayback.h"

#include "Runtime/Base/ManagerSlot.h"

#include <unordered_set>

namespace
{
// Main thread only, like every playback.
using LivePlaybacks = std::unordered_set<const AudioPlayback*>;
ManagerSlot<LivePlaybacks> gLivePlaybacks;
} // namespace

void CreateLivePlaybacks() { gLivePlaybacks.Create(); }

void DestroyLivePlaybacks() { gLivePlaybacks.Destroy(); }

AudioPlayback::AudioPlayback() : m_PlayingNode(this), m_ScheduledNode(this)
{
    if (LivePlaybacks* live = gLivePlaybacks.GetIfExists())
        live->insert(this);
}

AudioPlayback::~AudioPlayback()
{
    if (LivePlaybacks* live = gLivePlaybacks.GetIfExists())
        live->erase(this);
}

bool AudioPlayback::IsLive(const AudioPlayback* playback)
{
    // The address is only looked up, not dereferenced, so a pointer to a destroyed playback may be
    // passed.
    const LivePlaybacks* live = gLivePlaybacks.GetIfExists();
    return playback != nullptr && live != nullptr && live->count(playback) != 0;
}
