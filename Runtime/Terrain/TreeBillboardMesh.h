#pragma once
// The mesh of camera-facing tree billboards: four vertices per tree at its
// root (colour, imposter-strip texture coordinates and the corner offset the
// billboard shader turns toward the camera) and two triangles per tree.
#include "Runtime/Core/Math/Vector4.h"

#include <span>
#include <vector>

class Mesh;
class TreeDatabase;
struct TreePlacement;

namespace TreeBillboardMesh
{
// 16-bit indices address 65536 vertices: four per tree.
constexpr int kMaxTreesPerMesh = 16384;

// Vertices and bounds of the listed trees (at most kMaxTreesPerMesh);
// with `buildIndices` also the triangles in list order.
void Generate(Mesh& mesh, const TreeDatabase& database, const TreePlacement& placement,
              std::span<const Vector4f> areas, const std::vector<int>& instances, bool buildIndices);
// The triangles of the trees at the given vertex slots (the q-th tree of
// the mesh at slot q), in that order, keeping the mesh bounds.
void SetIndices(Mesh& mesh, const std::vector<int>& slots);
} // namespace TreeBillboardMesh
