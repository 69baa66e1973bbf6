#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Mesh>(MeshFilter*)> s_GetMesh{"DivivUvozev.MeshFilter::get_mesh()"};
InternalCall<void(MeshFilter*, Mesh*)> s_SetMesh{"DivivUvozev.MeshFilter::set_mesh(DivivUvozev.Mesh)"};
InternalCall<Ref<Mesh>(MeshFilter*)> s_GetSharedMesh{"DivivUvozev.MeshFilter::get_sharedMesh()"};

InternalCallSlot* const kMeshFilterSlots[] = {&s_GetMesh, &s_SetMesh, &s_GetSharedMesh};
} // namespace

InternalCallList MeshFilterInternalCalls() { return kMeshFilterSlots; }

Ref<Mesh> MeshFilter::mesh() { return s_GetMesh(this); }
void MeshFilter::set_mesh(Ref<Mesh> value) { s_SetMesh(this, value.Get()); }
Ref<Mesh> MeshFilter::sharedMesh() { return s_GetSharedMesh(this); }

void MeshFilter::DescribeScriptClass(ScriptRuntime::ClassBuilder<MeshFilter>& b)
{
    b.Name("DivivUvozev", "MeshFilter").Base<Component>();
}
} // namespace DivivUvozev
