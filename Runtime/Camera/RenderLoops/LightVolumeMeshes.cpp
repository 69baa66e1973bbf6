/*
 * Generates the light meshes from numbers in code and keeps one per kind in a static map.
 * GetLightVolumeMesh looks in the map first; on a miss it builds the geometry, fills a hidden Mesh
 * and stores it. The slots are PPtrs, so a mesh destroyed elsewhere reads as null and is built
 * again at the next request. For the round meshes the order is fixed: base solid, optional split,
 * then Enclose, whose scale depends on the final faces.
 */
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/MeshTypes.h"

#include <cmath>
#include <map>

namespace LightVolumeDetail
{
constexpr int kHideAndDontSave = 13;

void Icosahedron(std::vector<Vector3f>& v, std::vector<std::uint32_t>& t)
{
    // The golden ratio, about 1.618. The twelve corners are (1, g, 0) with all sign changes and
    // its rotations through the axes, then brought to length 1.
    const float g = (1.0f + std::sqrt(5.0f)) / 2.0f;
    v = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
         {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (Vector3f& p : v)
        p = Normalize(p);
    t = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
         3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
}

// Each triangle split into four, the new corners pushed onto the sphere.
void Subdivide(std::vector<Vector3f>& v, std::vector<std::uint32_t>& t)
{
    // Keyed by the sorted vertex pair, so the two triangles at an edge share one middle vertex.
    // The icosahedron's 30 edges turn 12 vertices into 42, and its 20 faces into 80.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
    auto middle = [&](std::uint32_t a, std::uint32_t b) {
        const auto key = std::make_pair(std::min(a, b), std::max(a, b));
        const auto found = middles.find(key);
        if (found != middles.end())
            return found->second;
        v.push_back(Normalize(v[a] + v[b]));
        return middles[key] = std::uint32_t(v.size() - 1);
    };
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < t.size(); i += 3)
    {
        const std::uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
        const std::uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        // Three corner triangles and the central one, each keeping the winding of the triangle it
        // came from.
        out.insert(out.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    t = std::move(out);
}

// Scales the vertices so that every face lies at least at distance 1 from
// the centre: the mesh encloses the unit sphere.
void Enclose(std::vector<Vector3f>& v, const std::vector<std::uint32_t>& t)
{
    // Finds the face plane nearest to the centre; one corner is enough, since every corner of a
    // face has the same distance along its normal. For the icosahedron that is about 0.795, so the
    // vertices move out by a factor of about 1.26.
    float inner = 1.0f;
    for (std::size_t i = 0; i < t.size(); i += 3)
    {
        const Vector3f n = Normalize(Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        inner = std::min(inner, std::abs(Dot(n, v[t[i]])));
    }
    for (Vector3f& p : v)
        p = p * (1.0f / inner);
}

void Pyramid(std::vector<Vector3f>& v, std::vector<std::uint32_t>& t)
{
    // Vertex 0 is the apex. The first four triangles are the sides and the last two close the
    // base, which makes the volume watertight.
    v = {{0, 0, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    t = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 1, 2, 3, 1, 3, 4};
}

std::map<int, PPtr<Mesh>>& Cache()
{
    static std::map<int, PPtr<Mesh>> meshes;
    return meshes;
}
} // namespace LightVolumeDetail

const char* LightVolumeMeshName(LightVolumeMesh kind)
{
    switch (kind)
    {
    case LightVolumeMesh::kIcosahedron:
        return "icosahedron.fbx";
    case LightVolumeMesh::kIcosphere:
        return "icosphere.fbx";
    case LightVolumeMesh::kPyramid:
        return "pyramid.fbx";
    }
    return "";
}

void BuildLightVolumeGeometry(LightVolumeMesh kind, std::vector<Vector3f>& vertices, std::vector<std::uint32_t>& triangles)
{
    using namespace LightVolumeDetail;
    // The pyramid must skip Enclose: its side planes run through the origin, so their distance is
    // 0 and the scale would divide by zero.
    if (kind == LightVolumeMesh::kPyramid)
    {
        Pyramid(vertices, triangles);
        return;
    }
    Icosahedron(vertices, triangles);
    if (kind == LightVolumeMesh::kIcosphere)
        Subdivide(vertices, triangles);
    Enclose(vertices, triangles);
}

Mesh* GetLightVolumeMesh(LightVolumeMesh kind)
{
    // Indexing makes an empty slot on the first request. If the mesh cannot be created the slot
    // stays empty and the next call tries again.
    PPtr<Mesh>& slot = LightVolumeDetail::Cache()[int(kind)];
    if (Mesh* mesh = slot)
        return mesh;
    Mesh* mesh = CreateMeshFromCode();
    if (mesh == nullptr)
        return nullptr;
    std::vector<Vector3f> vertices;
    std::vector<std::uint32_t> triangles;
    BuildLightVolumeGeometry(kind, vertices, triangles);
    mesh->SetName(LightVolumeMeshName(kind));
    mesh->SetHideFlags(LightVolumeDetail::kHideAndDontSave);
    mesh->SetVertices(vertices.data(), std::uint32_t(vertices.size()));
    mesh->SetTriangles(triangles.data(), std::uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    slot = mesh;
    return mesh;
}

void DestroyLightVolumeMeshes()
{
    // The meshes are destroyed before the map is cleared, as the map holds the references that
    // lead to them.
    for (auto& [kind, slot] : LightVolumeDetail::Cache())
        if (Mesh* mesh = slot)
            DestroySingleObject(mesh);
    LightVolumeDetail::Cache().clear();
}
