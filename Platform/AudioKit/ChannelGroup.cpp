/*
 * Keeps a tree of groups, linked upwards by m_Parent and downwards by m_Children, with a chain of
 * units on each group. Setters store only the group's own value; GetAudibility and IsPausedInTree
 * combine the values by walking to the root when asked, so a change high in the tree needs no
 * copying down. Links and settings are changed here under the system's recursive lock.
 */
#include "Platform/AudioKit/ChannelGroup.h"

#include "Platform/AudioKit/AudioSystem.h"

#include <algorithm>

namespace AudioKit
{
int ChannelGroup::Release()
{
    if (this == m_System.GetMaster())
        return kErrInvalidParam;
    // The group is freed by this call, so no member may be touched after it.
    m_System.ForgetGroup(this);
    return kOK;
}

int ChannelGroup::AddGroup(ChannelGroup* child)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    if (child == nullptr || child == this || &child->m_System != &m_System)
        return kErrInvalidParam;
    // Walks from this group to the root. If B is already below A, B.AddGroup(A) meets A on the way
    // up and is refused; a cycle would keep the upward walks from ever ending.
    for (ChannelGroup* up = this; up != nullptr; up = up->m_Parent)
        if (up == child)
            return kErrInvalidParam; // would make a cycle
    // Unlinking first keeps a child in one list only. Adding it again to its present parent just
    // moves it to the end.
    if (child->m_Parent != nullptr)
    {
        auto& siblings = child->m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    }
    child->m_Parent = this;
    m_Children.push_back(child);
    return kOK;
}

int ChannelGroup::SetVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    // Out-of-range volumes are pulled in, not refused: 1.5 is stored as 1.
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    return kOK;
}

int ChannelGroup::GetVolume(float* volume) const
{
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOK;
}

int ChannelGroup::SetMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Mute = mute;
    return kOK;
}

int ChannelGroup::SetPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Paused = paused;
    return kOK;
}

int ChannelGroup::GetName(std::string* name) const
{
    if (name == nullptr)
        return kErrInvalidParam;
    *name = m_Name;
    return kOK;
}

int ChannelGroup::GetParent(ChannelGroup** parent) const
{
    if (parent == nullptr)
        return kErrInvalidParam;
    *parent = m_Parent;
    return kOK;
}

int ChannelGroup::GetNumGroups(int* count) const
{
    if (count == nullptr)
        return kErrInvalidParam;
    *count = int(m_Children.size());
    return kOK;
}

float ChannelGroup::GetAudibility() const
{
    // Volumes of 0.5 here and 0.8 in the parent give 0.4. A mute anywhere sets the gain to 0, and
    // the later products keep it there.
    float gain = 1.0f;
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        gain = group->m_Mute ? 0.0f : gain * group->m_Volume;
    return gain;
}

bool ChannelGroup::IsPausedInTree() const
{
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        if (group->m_Paused)
            return true;
    return false;
}
int ChannelGroup::AddDSP(DSP* dsp, void** connection)
{
    // Cleared before the checks, so the caller reads null on failure too.
    if (connection != nullptr)
        *connection = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    if (dsp == nullptr || !m_System.OwnsDSP(dsp))
        return kErrInvalidHandle;
    // Must come before the new link is made, or the unit could stand in two chains and be run
    // twice.
    m_System.DisconnectDSP(dsp);
    dsp->m_Group = this;
    m_DSPs.push_back(dsp);
    return kOK;
}

int ChannelGroup::GetNumDSPs(int* count) const
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    *count = int(m_DSPs.size());
    return kOK;
}
} // namespace AudioKit
