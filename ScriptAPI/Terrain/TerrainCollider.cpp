/*
 * Forwards the terrain data setter to the engine through one internal call slot and describes the
 * class to the script runtime as a collider.
 */
#include "ScriptAPI/Terrain/TerrainCollider.h"

#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(TerrainCollider*, TerrainData*)> s_SetColliderTerrainData{
    "DivivUvozev.TerrainCollider::set_terrainData(DivivUvozev.TerrainData)"};

InternalCallSlot* const kTerrainColliderSlots[] = {&s_SetColliderTerrainData};
} // namespace

InternalCallList TerrainColliderInternalCalls() { return kTerrainColliderSlots; }

// An empty Ref reaches the native as a null pointer, which is how the shape is removed.
void TerrainCollider::set_terrainData(Ref<TerrainData> value) { s_SetColliderTerrainData(this, value.Get()); }

void TerrainCollider::DescribeScriptClass(ScriptRuntime::ClassBuilder<TerrainCollider>& b)
{
    b.Name("DivivUvozev", "TerrainCollider").Base<Collider>();
}
} // namespace DivivUvozev
