/*
 * Turns a group's level heights into switch distances when the group is added or its parameters
 * change, so that the per-camera pass has only distances to compare. That pass scales the camera
 * distance by field of view and bias, which puts it in the unit of the stored distances. Groups
 * are told their index when an entry moves or goes away, so an index kept elsewhere can go stale
 * after a removal.
 */
#include "Runtime/Filters/LODGroupManager.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Filters/LODGroup.h"

#include <algorithm>
#include <cmath>

namespace
{
ManagerSlot<LODGroupManager> gManager;
constexpr float kMinimumTransitionHeight = 0.00001f;
} // namespace

// Entry 0 exists from the start, so the first added group gets index 1.
LODGroupManager::LODGroupManager() : m_Entries(1) {}

int LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& position, float worldSize)
{
    const int index = int(m_Entries.size());
    m_Entries.emplace_back();
    UpdateLODGroupParameters(index, group, position, worldSize);
    return index;
}

void LODGroupManager::UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& position, float worldSize)
{
    LODGroupEntry& entry = m_Entries[std::size_t(index)];
    entry.position = position;
    entry.group = &group;
    // Levels beyond the array's size are dropped, and the mask loop stops at this count, so
    // leftovers of an earlier update behind it do not matter.
    entry.lodCount = std::min(int(group.m_LODs.size()), kMaximumLODLevels);
    float largest = 0;
    for (int i = 0; i < entry.lodCount; ++i)
    {
        // A world size of 2 and a height of 0.5 give a switch distance of 4.
        entry.switchDistances[i] = worldSize / group.m_LODs[std::size_t(i)].screenRelativeHeight;
        largest = std::max(largest, entry.switchDistances[i]);
    }
    entry.cullDistanceSqr = largest * largest;
    const float transition = group.m_ScreenRelativeTransitionHeight;
    entry.fadeWidth = 0;
    if (transition > kMinimumTransitionHeight && entry.lodCount > 0)
    {
        const float h0 = group.m_LODs[0].screenRelativeHeight;
        // With the same numbers and a transition of 0.1 this is 2 / 0.4 - 2 / 0.5 = 1.
        entry.fadeWidth = worldSize / (h0 - transition) - worldSize / h0;
        // A band as high as level 0 itself (or a level height of 0 or below)
        // gives no usable width: no cross-fade rather than infinite fades.
        if (!std::isfinite(entry.fadeWidth) || entry.fadeWidth < 0)
            entry.fadeWidth = 0;
    }
}

void LODGroupManager::RemoveLODGroup(int index)
{
    if (index <= 0 || index >= int(m_Entries.size()))
        return;
    const std::size_t last = m_Entries.size() - 1;
    // Read before the last entry overwrites this one, as the removed group still has to be told
    // -1.
    LODGroup* removed = m_Entries[std::size_t(index)].group;
    if (std::size_t(index) != last)
    {
        m_Entries[last].group->SetLODGroupIndex(index);
        m_Entries[std::size_t(index)] = m_Entries[last];
    }
    m_Entries.pop_back();
    if (removed != nullptr)
        removed->SetLODGroupIndex(-1);
}

void LODGroupManager::CalculateLODMasks(const LODParameters& parameters, uint8_t* masks, float* fades) const
{
    float k = parameters.isOrthographic
                  ? 2.0f * parameters.orthoSize
                  : 2.0f * float(std::tan(double(parameters.fieldOfView / 360.0f * 2.0f * 3.14159265f * 0.5f)));
    k = k / m_LODBias;
    masks[0] = 0;
    fades[0] = 0;
    const int start = m_MaximumLODLevel;
    for (std::size_t e = 1; e < m_Entries.size(); ++e)
    {
        const LODGroupEntry& entry = m_Entries[e];
        masks[e] = 0;
        fades[e] = 0;
        // In an orthographic view size does not depend on distance, so k alone is compared with
        // the switch distances.
        float distance = k;
        if (!parameters.isOrthographic)
        {
            const Vector3f d = parameters.cameraPosition - entry.position;
            const float distanceSqr = k * k * (d.x * d.x + d.y * d.y + d.z * d.z);
            // Written negated so that a NaN distance is culled too.
            if (!(distanceSqr <= entry.cullDistanceSqr))
                continue;
            distance = std::sqrt(distanceSqr);
        }
        uint32_t bit = start < 32 ? 1u << start : 0u;
        for (int i = start; i < entry.lodCount; ++i, bit <<= 1)
        {
            if (!(distance < entry.switchDistances[i]))
                continue;
            const float diff = entry.switchDistances[i] - distance;
            if (entry.fadeWidth != 0 && diff < entry.fadeWidth)
            {
                // With a switch distance of 4, a fade width of 1 and a distance of 3.8, diff is
                // 0.2: level i and the next one are both set, with a fade of 0.2. For level 7 the
                // upper bit falls outside the byte.
                masks[e] = uint8_t(bit | (bit << 1));
                fades[e] = diff / entry.fadeWidth;
            }
            else
            {
                masks[e] = uint8_t(bit);
                fades[e] = 1;
            }
            break;
        }
    }
}

LODGroupManager& GetLODGroupManager() { return gManager.Get(); }
LODGroupManager* GetLODGroupManagerIfExists() { return gManager.GetIfExists(); }
void CreateLODGroupManager() { gManager.Create(); }
void DestroyLODGroupManager() { gManager.Destroy(); }
