#pragma once
// DivivUvozev.MeshCollider: a collider shaped by a mesh.
#include "ScriptAPI/Core/Components.h"

namespace DivivUvozev
{
class MeshCollider : public Collider
{
public:
    Ref<Mesh> sharedMesh();
    // Null takes the collider's shape away.
    void set_sharedMesh(Ref<Mesh> value);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MeshCollider>& b);
};
} // namespace DivivUvozev
