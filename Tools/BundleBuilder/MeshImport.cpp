/*
 * Turns JSON lists of points and triangle indices into a mesh with a single sub-mesh. The lists
 * are flattened into plain arrays and checked, then handed to the mesh in an order where later
 * steps build on earlier ones: vertices, uv, triangles, normals, bounds. The vertex count found
 * first is the measure for the rest, as indices must lie below it and uv and normals must match
 * it.
 */
#include "Tools/BundleBuilder/MeshImport.h"

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Mesh.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
// 16-bit indices address this many vertices.
constexpr std::size_t kMaxMeshVertices = 65535;

// A list of points of `size` finite numbers each.
std::vector<float> MeshPoints(const json& list, std::size_t size, const std::string& field, const FieldContext& context)
{
    const std::string shape = size == 3 ? "[x, y, z]" : "[u, v]";
    if (!list.is_array())
        context.Fail(field, "expected a list of " + shape + " points");
    // Points are laid end to end, so point i starts at i * size, and callers get the number of
    // points back by dividing by size.
    std::vector<float> values;
    values.reserve(list.size() * size);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const json& point = list[i];
        if (!point.is_array() || point.size() != size)
            context.Fail(field + "[" + std::to_string(i) + "]", "expected " + shape);
        for (const json& value : point)
        {
            if (!value.is_number() || !std::isfinite(value.get<double>()))
                context.Fail(field + "[" + std::to_string(i) + "]", "expected finite numbers");
            values.push_back(value.get<float>());
        }
    }
    return values;
}

// Each index must name an existing vertex: with 4 vertices, 0 to 3 pass and 4 fails. An empty list
// is refused, so a mesh has at least one triangle.
std::vector<std::uint32_t> MeshTriangles(const json& list, std::size_t vertexCount, const FieldContext& context)
{
    if (!list.is_array() || list.empty() || list.size() % 3 != 0)
        context.Fail("mesh.triangles", "expected a list of vertex indices, three per triangle");
    std::vector<std::uint32_t> indices;
    indices.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const json& index = list[i];
        // An unsigned number too large for the signed type turns negative here and is refused by
        // the same test.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
            std::uint64_t(index.get<std::int64_t>()) >= vertexCount)
            context.Fail("mesh.triangles[" + std::to_string(i) + "]",
                         "expected the index of one of the " + std::to_string(vertexCount) + " vertices");
        indices.push_back(index.get<std::uint32_t>());
    }
    return indices;
}
} // namespace

void ImportMesh(Mesh& mesh, const json& entry, const FieldContext& context)
{
    if (!entry.is_object())
        context.Fail("mesh", "expected {\"vertices\": [...], \"triangles\": [...]}");
    // A missing entry is passed on as JSON null, which MeshPoints reports as not being a list.
    // Vertices and triangles are both checked before the mesh is touched.
    const std::vector<float> vertices = MeshPoints(entry.value("vertices", json()), 3, "mesh.vertices", context);
    const std::size_t count = vertices.size() / 3;
    if (count == 0 || count > kMaxMeshVertices)
        context.Fail("mesh.vertices", "expected 1 to " + std::to_string(kMaxMeshVertices) + " vertices");
    const std::vector<std::uint32_t> triangles = MeshTriangles(entry.value("triangles", json()), count, context);

    // The cast relies on Vector3f being three floats in a row with nothing between them.
    mesh.SetVertices(reinterpret_cast<const Vector3f*>(vertices.data()), std::uint32_t(count));
    if (entry.contains("uv"))
    {
        const std::vector<float> uv = MeshPoints(entry["uv"], 2, "mesh.uv", context);
        if (uv.size() / 2 != count)
            context.Fail("mesh.uv", "expected one [u, v] per vertex");
        mesh.SetUv(0, reinterpret_cast<const Vector2f*>(uv.data()), std::uint32_t(count));
    }
    // The sub-mesh has to exist before SetTriangles fills index 0.
    mesh.SetSubMeshCount(1, false);
    mesh.SetTriangles(triangles.data(), std::uint32_t(triangles.size()), 0, 0);
    // Has to follow the triangles, because normals that are not given are computed from them.
    if (entry.contains("normals"))
    {
        const std::vector<float> normals = MeshPoints(entry["normals"], 3, "mesh.normals", context);
        if (normals.size() / 3 != count)
            context.Fail("mesh.normals", "expected one [x, y, z] per vertex");
        mesh.SetNormals(reinterpret_cast<const Vector3f*>(normals.data()), std::uint32_t(count));
    }
    else
        mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}
