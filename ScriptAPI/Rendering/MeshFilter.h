#pragma once
// DivivUvozev.MeshFilter: the mesh a mesh renderer draws.
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Component.h"

namespace DivivUvozev
{
class MeshFilter : public Component
{
public:
    // The filter's own copy of its mesh, made on first use.
    Ref<Mesh> mesh();
    // Shares the mesh without copying; null or destroyed means none.
    void set_mesh(Ref<Mesh> value);
    Ref<Mesh> sharedMesh();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MeshFilter>& b);
};
} // namespace DivivUvozev
