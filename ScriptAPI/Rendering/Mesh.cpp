/*
 * Creates meshes and moves their vertex and index data to and from the natives as whole arrays.
 * The slots take and return untyped arrays, so the element type is set by the typed wrappers in
 * the members. No mesh data is kept here.
 */
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using Array = System::Array;
InternalCall<void(Mesh*)> s_InternalCreate{"DivivUvozev.Mesh::Internal_Create(DivivUvozev.Mesh)"};
// The array types in the quoted names must match the wrappers used below: Vector3 for vertices and
// normals, Vector2 for uv, Color32 for colors32, Int32 for triangles. The compiler can't check
// this, since each slot just sees Array.
InternalCall<Ref<Array>(Mesh*)> s_GetVertices{"DivivUvozev.Mesh::get_vertices()"};
InternalCall<void(Mesh*, Array*)> s_SetVertices{"DivivUvozev.Mesh::set_vertices(DivivUvozev.Vector3[])"};
InternalCall<void(Mesh*, Array*)> s_SetNormals{"DivivUvozev.Mesh::set_normals(DivivUvozev.Vector3[])"};
InternalCall<void(Mesh*, Array*)> s_SetUv{"DivivUvozev.Mesh::set_uv(DivivUvozev.Vector2[])"};
InternalCall<Ref<Array>(Mesh*)> s_GetColors32{"DivivUvozev.Mesh::get_colors32()"};
InternalCall<void(Mesh*, Array*)> s_SetColors32{"DivivUvozev.Mesh::set_colors32(DivivUvozev.Color32[])"};
InternalCall<void(Mesh*)> s_RecalculateBounds{"DivivUvozev.Mesh::RecalculateBounds()"};
InternalCall<void(Mesh*)> s_RecalculateNormals{"DivivUvozev.Mesh::RecalculateNormals()"};
InternalCall<Ref<Array>(Mesh*)> s_GetTriangles{"DivivUvozev.Mesh::get_triangles()"};
InternalCall<void(Mesh*, Array*)> s_SetTriangles{"DivivUvozev.Mesh::set_triangles(System.Int32[])"};

InternalCallSlot* const kMeshSlots[] = {&s_InternalCreate, &s_GetVertices, &s_SetVertices, &s_SetNormals, &s_SetUv,
                                        &s_GetColors32, &s_SetColors32, &s_RecalculateBounds, &s_RecalculateNormals,
                                        &s_GetTriangles, &s_SetTriangles};
} // namespace

InternalCallList MeshInternalCalls() { return kMeshSlots; }

Ref<Mesh> Mesh::New()
{
    Ref<Mesh> created = MakeRef<Mesh>();
    // Connects the new script object to a native mesh; the data members depend on it having run.
    s_InternalCreate(created.Get());
    return created;
}

System::ArrayOf<Vector3> Mesh::vertices() { return System::ArrayOf<Vector3>(s_GetVertices(this)); }
// Replaces the data with a whole array. To change one vertex, read vertices, edit the element and
// pass the array back here.
void Mesh::set_vertices(System::ArrayOf<Vector3> value) { s_SetVertices(this, value.Get()); }
void Mesh::set_normals(System::ArrayOf<Vector3> value) { s_SetNormals(this, value.Get()); }
void Mesh::set_uv(System::ArrayOf<Vector2> value) { s_SetUv(this, value.Get()); }
System::ArrayOf<Color32> Mesh::colors32() { return System::ArrayOf<Color32>(s_GetColors32(this)); }
void Mesh::set_colors32(System::ArrayOf<Color32> value) { s_SetColors32(this, value.Get()); }
void Mesh::RecalculateBounds() { s_RecalculateBounds(this); }
void Mesh::RecalculateNormals() { s_RecalculateNormals(this); }
System::ArrayOf<int32_t> Mesh::triangles() { return System::ArrayOf<int32_t>(s_GetTriangles(this)); }
// The array is a flat run of vertex indices, three to a triangle: 0, 1, 2, 2, 1, 3 describes two
// triangles that share an edge.
void Mesh::set_triangles(System::ArrayOf<int32_t> value) { s_SetTriangles(this, value.Get()); }
} // namespace DivivUvozev
