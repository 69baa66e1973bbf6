#pragma once
// A node of the system's group tree: its volume, mute and pause apply to
// every channel in it and in the groups below it.
#include "Platform/AudioKit/AudioKitTypes.h"

#include <string>
#include <vector>

namespace AudioKit
{
class DSP;

class ChannelGroup
{
public:
    // Moves its channels and child groups to the master group and frees it;
    // the master group is released only with its system.
    int Release();
    // Re-parents the child under this group.
    int AddGroup(ChannelGroup* child);
    int SetVolume(float volume);
    int GetVolume(float* volume) const;
    int SetMute(bool mute);
    int SetPaused(bool paused);
    int GetName(std::string* name) const;
    int GetParent(ChannelGroup** parent) const;
    int GetNumGroups(int* count) const;
    // Appends the unit to the group's chain (leaving any other chain or
    // channel first); connection is unused and may be null.
    int AddDSP(DSP* dsp, void** connection);
    int GetNumDSPs(int* count) const;

    // The kit's own use.
    ChannelGroup(System& system, std::string name) : m_System(system), m_Name(std::move(name)) {}
    // The product of the volumes up to the root; 0 when one of them is muted.
    float GetAudibility() const;
    bool IsPausedInTree() const;

    System& m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
    std::vector<DSP*> m_DSPs;
    unsigned m_Sequence = 0;     // creation order, for a stable mixing order
    std::vector<float> m_Block;  // the mix of a group with units
};
} // namespace AudioKit
