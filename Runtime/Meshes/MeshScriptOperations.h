#pragma once
// The engine side of the script-facing mesh members; the bindings check
// readability first and hand over the script arrays.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Meshes/Mesh.h"

#include <vector>

// Mesh::Internal_Create: a mesh made by code and woken; the binding ties it to its script object.
Mesh* CreateMeshForScript();
// Mesh::get_vertices and Mesh::get_colors32: copies of the channel (empty without colours).
std::vector<Vector3f> GetMeshVerticesForScript(const Mesh& mesh);
std::vector<ColorRGBA32> GetMeshColors32ForScript(const Mesh& mesh);
// Mesh::get_triangles: every sub-mesh's triangles.
std::vector<uint32_t> GetMeshTrianglesForScript(const Mesh& mesh);
// Mesh::set_triangles: one sub-mesh (bounds announced when it grows), then its triangles.
void SetMeshTrianglesForScript(Mesh& mesh, const uint32_t* triangles, uint32_t count);
