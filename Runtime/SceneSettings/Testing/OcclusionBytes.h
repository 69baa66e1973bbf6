#pragma once
// Test support: the stored forms of an occlusion portal and of the level's
// scene settings, built field by field as the binary transfers lay them out.
#include "Runtime/SerializedFile/Testing/FileBytes.h"

#include <bit>
#include <string>
#include <vector>

inline void OcclusionFloat(Bytes& b, float v) { Le32(b, std::bit_cast<uint32_t>(v)); }

// Game object reference, m_Open (padded), m_Center (1, 2, 3), m_Size (4, 5, 6).
inline Bytes PortalBytes(int gameObject, bool open)
{
    Bytes b;
    Le32(b, uint32_t(gameObject));
    Le32(b, 0);
    Le32(b, open ? 1u : 0u); // m_Open, padding
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        OcclusionFloat(b, v); // m_Center, m_Size
    return b;
}

// The tome's bytes, then the renderer and portal references by instance ID.
inline Bytes SceneSettingsBytes(const std::string& tome, std::vector<int> renderers, std::vector<int> portals)
{
    Bytes b;
    Le32(b, uint32_t(tome.size()));
    b.insert(b.end(), tome.begin(), tome.end());
    Pad4(b);
    for (const auto& list : {renderers, portals})
    {
        Le32(b, uint32_t(list.size()));
        for (int id : list)
        {
            Le32(b, uint32_t(id));
            Le32(b, 0);
        }
    }
    return b;
}
