/*
 * Builds one mesh that holds a quad for each listed tree. Generate writes four vertices per tree,
 * all at the tree's root; the corner offsets travel in the second UV set, so the quad has no area
 * until they are applied. SetIndices then picks which quads are drawn and in what order, and can
 * run again without touching the vertices. It relies on Generate having sized the mesh and made a
 * sub-mesh.
 */
#include "Runtime/Terrain/TreeBillboardMesh.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The bits are the channel numbers that Generate opens iterators on: 0 positions, 2 colours, 3 and
// 4 the two UV sets.
constexpr uint32_t kBillboardChannels = (1u << 0) | (1u << 2) | (1u << 3) | (1u << 4);

// (colour / 255) x (lightmap colour / 255), back in 8 bits per channel.
ColorRGBA32 BillboardColor(const ColorRGBA32& color, const ColorRGBA32& lightmap)
{
    const auto mix = [](uint8_t a, uint8_t b) {
        // Adding 0.5 before the cut to an integer rounds to nearest: 128 and 128 give 64.25 and so
        // 64, while 255 leaves the other value as it is.
        return uint8_t(std::clamp(int(float(a) / 255.0f * (float(b) / 255.0f) * 255.0f + 0.5f), 0, 255));
    };
    return ColorRGBA32{mix(color.r, lightmap.r), mix(color.g, lightmap.g), mix(color.b, lightmap.b),
                       mix(color.a, lightmap.a)};
}
} // namespace

void TreeBillboardMesh::Generate(Mesh& mesh, const TreeDatabase& database, const TreePlacement& placement,
                                 std::span<const Vector4f> areas, const std::vector<int>& instances,
                                 bool buildIndices)
{
    RUVOV_ASSERT(int(instances.size()) <= kMaxTreesPerMesh);
    const uint32_t vertexCount = uint32_t(instances.size()) * 4u;
    mesh.ResizeVertices(vertexCount, kBillboardChannels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    // The iterators point into the vertex data, so they are taken only after the resize.
    const VertexData& data = mesh.GetVertexData();
    StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(0);
    StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(2);
    StrideIterator<Vector2f> uv0 = data.MakeStrideIterator<Vector2f>(3);
    StrideIterator<Vector2f> uv1 = data.MakeStrideIterator<Vector2f>(4);

    const std::vector<TreeInstance>& trees = database.GetInstances();
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetPrototypes();
    AABB bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    for (size_t q = 0; q < instances.size(); ++q)
    {
        const TreeInstance& tree = trees[size_t(instances[q])];
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        const Vector4f area = size_t(tree.index) < areas.size() ? areas[size_t(tree.index)] : Vector4f();
        const Vector3f root = placement.WorldRoot(tree);
        const float size = std::max(prototype.treeHeight, prototype.treeWidth);
        // A tree wider than high is padded above and below until it is as high as wide. With
        // height 4, width 6, top 4 and scales of 1, size is 6 and pad is 1, so the quad runs from
        // -1 to 5. A tree higher than wide gets no padding.
        const float pad = 0.5f * (size - prototype.treeHeight);
        const float halfWidth = 0.5f * prototype.treeWidth * tree.widthScale;
        const float v = 0.5f * tree.widthScale * size;
        const float bottom = tree.heightScale * (prototype.treeTop - prototype.treeHeight - pad);
        const float top = tree.heightScale * (prototype.treeTop + pad);
        const ColorRGBA32 color = BillboardColor(tree.color, tree.lightmapColor);
        const uint32_t first = uint32_t(q) * 4u;
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            // Bit 0 means right and bit 1 upper, so corners 0 to 3 are lower left, lower right,
            // upper left and upper right. The index pattern in SetIndices depends on this order.
            const bool right = (corner & 1u) != 0, upper = (corner & 2u) != 0;
            positions[first + corner] = root;
            colors[first + corner] = color;
            uv0[first + corner] = Vector2f(right ? area.x + area.z : area.x, upper ? v : -v);
            uv1[first + corner] = Vector2f(right ? halfWidth : -halfWidth, upper ? top : bottom);
        }

        // The half width serves for both x and z, so the box has room for the quad's width at any
        // turn about the vertical axis.
        const AABB box{Vector3f(root.x, root.y + tree.heightScale * prototype.bounds.m_Center.y, root.z),
                       Vector3f(halfWidth, 0.5f * prototype.treeHeight * tree.heightScale, halfWidth)};
        // The first box replaces the zero box, which would otherwise pull the origin into the
        // bounds. With no instances the zero box stays.
        if (q == 0)
            bounds = box;
        else
        {
            bounds.Encapsulate(box.m_Center - box.m_Extent);
            bounds.Encapsulate(box.m_Center + box.m_Extent);
        }
    }
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), false);
    // Done even when no indices are built, because a later SetIndices writes to sub-mesh 0.
    if (mesh.GetSubMeshCount() == 0)
        mesh.SetSubMeshCount(1, false);
    if (!buildIndices)
        return;
    std::vector<int> slots(instances.size());
    for (size_t q = 0; q < slots.size(); ++q)
        slots[q] = int(q);
    SetIndices(mesh, slots);
}

// A slot is a position in the list given to Generate, not a tree's index in the database. Slots
// {2, 0} give 8, 9, 10, 10, 9, 11 and then 0, 1, 2, 2, 1, 3.
void TreeBillboardMesh::SetIndices(Mesh& mesh, const std::vector<int>& slots)
{
    std::vector<uint16_t> indices;
    indices.reserve(slots.size() * 6);
    for (int slot : slots)
    {
        // Slot 16383 gives 65532, the last base whose four vertices fit in 16 bits; slot 16384
        // would wrap to 0.
        const uint16_t base = uint16_t(slot * 4);
        for (uint16_t k : {0, 1, 2, 2, 1, 3})
            indices.push_back(uint16_t(base + k));
    }
    // The bounds are kept because Generate set them from the tree sizes, which the root positions
    // alone do not show.
    mesh.SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles,
                    kMeshIndices16Bit | kMeshWholeMeshRange | kMeshKeepBounds);
}
