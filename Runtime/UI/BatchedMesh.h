#pragma once
// The second half of batching: a canvas's ordered runs as "BatchedMesh"
// assets (one sub-mesh per run, fewer than 65536 vertices each), with each
// sub-mesh's material, "_MainTex" property block and nested-canvas flag.
#include <map>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/ResolvedPPtr.h"
#include "Runtime/UI/CanvasDrawOrder.h"
#include "Runtime/UI/DrawOrderMemo.h"

class Mesh;
class Shader;
class MaterialPropertyBlock;
namespace Ruvov
{
class Material;
}

namespace UI
{
// One mesh of a canvas and what each of its sub-meshes draws with. The mesh
// and the property blocks belong to the entry.
struct BatchMeshEntry
{
    BatchMeshEntry() = default;
    ~BatchMeshEntry();
    BatchMeshEntry(const BatchMeshEntry&) = delete;
    BatchMeshEntry& operator=(const BatchMeshEntry&) = delete;

    // The arrays have the default label 57.
    DynamicArray<int> materials;                        // instance IDs, one per sub-mesh
    DynamicArray<MaterialPropertyBlock*> propertyBlocks; // null: no texture
    Mesh* mesh = nullptr;
    DynamicArray<uint8_t> nestedCanvasFlags; // 1: draw the next nested canvas here
    // Entry 0's: the draw order of the last rebuild, for the next to reuse.
    DrawOrderMemo drawOrder;

    // Sub-mesh i's material, null when its ID names none; drawn every frame,
    // so each is looked up in the instance-ID table only when it may have changed.
    Ruvov::Material* GetMaterial(int subMesh) const;
    // The passes of sub-mesh i's material (from GetMaterial), its shader
    // kept resolved the same way.
    int GetPassCount(int subMesh, const Ruvov::Material& material) const;

private:
    struct Resolved
    {
        ResolvedPPtr<Ruvov::Material> material;
        ResolvedPPtr<Shader> shader;
    };
    mutable std::vector<Resolved> m_Resolved; // by sub-mesh
};

// By mesh index; entries stay once made, only their contents are rebuilt.
using BatchMeshMap = std::map<unsigned, BatchMeshEntry>;

// Orders the elements (again only where their kinds, owners or rects changed
// since entry 0's last rebuild), cuts them into runs and refills one entry per mesh,
// keeping the meshes the entries already have (their identity lasts across
// rebuilds); entries left over lose their meshes. Entry 0 always has a
// (maybe empty) mesh afterwards.
void BuildBatches(const BatchElement* elements, int count, float canvasAlpha, BatchMeshMap& entries);

// Fills the entry's mesh from the runs. Runs of 65536 vertices or more in
// all: the error is logged and the mesh keeps no geometry, while the
// materials, property blocks and flags are still recorded.
void BuildBatchedMesh(const DrawRun* runs, int runCount, BatchMeshEntry& entry, float canvasAlpha);

// Destroys every entry's mesh and property blocks and releases its
// materials; the flags are left and the entries stay.
void ClearBatchMeshes(BatchMeshMap& entries);

// Makes the entry's "BatchedMesh" when it has none.
void EnsureBatchedMesh(BatchMeshEntry& entry);

// The mesh's local bounds; zero without a mesh.
AABB GetBatchMeshBounds(const BatchMeshEntry& entry);
} // namespace UI
