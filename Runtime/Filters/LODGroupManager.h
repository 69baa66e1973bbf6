#pragma once
// The one list of level-of-detail entries, one per registered group with an
// entry of its own (entry 0 is reserved), and the per-camera choice of the
// levels to draw with their cross-fade values. Removal moves the last entry
// into the hole, so entry order is not stable.
#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/LODParameters.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

class LODGroup;

constexpr int kMaximumLODLevels = 8;

struct LODGroupEntry
{
    Vector3f position{0, 0, 0};
    float cullDistanceSqr = 0;
    float switchDistances[kMaximumLODLevels] = {};
    int lodCount = 0;
    float fadeWidth = 0;
    LODGroup* group = nullptr;
};

class LODGroupManager
{
public:
    LODGroupManager();

    // Answers the group's index.
    int AddLODGroup(LODGroup& group, const Vector3f& position, float worldSize);
    void RemoveLODGroup(int index);
    void UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& position, float worldSize);
    void UpdateLODGroupPosition(int index, const Vector3f& position)
    {
        RUVOV_ASSERT(index >= 0 && index < GetEntryCount());
        m_Entries[std::size_t(index)].position = position;
    }

    // One mask byte and one fade per entry; the caller sizes both to GetEntryCount.
    void CalculateLODMasks(const LODParameters& parameters, uint8_t* masks, float* fades) const;

    int GetEntryCount() const { return int(m_Entries.size()); }
    const LODGroupEntry& GetEntry(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < GetEntryCount());
        return m_Entries[std::size_t(index)];
    }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }

private:
    std::vector<LODGroupEntry> m_Entries;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// The process's manager; between the LOD group class's start and cleanup.
LODGroupManager& GetLODGroupManager();
LODGroupManager* GetLODGroupManagerIfExists();
void CreateLODGroupManager();
void DestroyLODGroupManager();
