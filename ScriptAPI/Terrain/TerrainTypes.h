#pragma once
// The value types of the terrain script classes.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
enum class TerrainChangedFlags : int32_t
{
    NoChange = 0,
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256,
};

enum class TerrainRenderFlags : int32_t
{
    heightmap = 1,
    trees = 2,
    details = 4,
    all = 7,
};

// One placed tree, in normalised terrain coordinates.
struct TreeInstance
{
    Vector3 m_Position;
    float m_WidthScale = 0.0f;
    float m_HeightScale = 0.0f;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index = 0; // tree prototype
    float m_TemporaryDistance = 0.0f;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TreeInstance>& b);
};
} // namespace DivivUvozev
