#pragma once
// DivivUvozev.TerrainCollider: a collider shaped by a terrain's heightmap.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Terrain/TerrainData.h"

namespace DivivUvozev
{
class TerrainCollider : public Collider
{
public:
    // Null takes the collider's shape away.
    void set_terrainData(Ref<TerrainData> value);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TerrainCollider>& b);
};

InternalCallList TerrainColliderInternalCalls();
} // namespace DivivUvozev
