/*
 * Answers height and normal queries on a grid of 16-bit samples, cuts the grid into quadtree
 * patches for drawing, and passes the same samples to physics. The patch methods index without
 * clamping, so they rely on the sizes agreeing as CheckLayout tests. RecomputeDirtyPatches
 * replaces stale marks with errors and height ranges, which GetPatchBounds and BuildPatchVertices
 * then read. One physics height field is made on demand for the colliders in m_Users, and
 * RebuildPhysics reloads it and has them re-create their shapes.
 */
#include "Runtime/Terrain/Heightmap.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Terrain/PatchIndexCache.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPatch.h"
#include "Runtime/Terrain/TerrainPatchTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Marks a patch whose error is out of date. A computed error is a largest difference of finite
// heights, so it does not collide with the mark.
constexpr float kStalePatch = std::numeric_limits<float>::infinity();

// The sum 4^n + ... + 4 + 1 in closed form: 2 levels give (64 - 1) / 3 = 21, that is 16 fine
// patches, 4 coarser ones and the root.
int64_t PatchCountForLevels(int levels) { return ((int64_t(1) << (2 * (levels + 1))) - 1) / 3; }

int SamplesPerSide(int levels) { return (Heightmap::kPatchQuads << levels) + 1; }
} // namespace

Heightmap::~Heightmap()
{
    // The colliders hear of it before the field is released. The loop walks m_Users itself, so
    // ForgetHeightmap must not add or remove users.
    for (TerrainCollider* user : m_Users)
        user->ForgetHeightmap();
    ReleaseNxHeightField();
}

std::string Heightmap::CheckLayout() const
{
    const bool empty = m_Width == 0 && m_Height == 0 && m_Heights.empty() && m_PrecomputedError.empty() &&
                       m_MinMaxPatchHeights.empty();
    if (empty)
        return {};
    // Has to come before the size checks: the side length and the patch count are shifts by
    // m_Levels, undefined for a negative or huge value.
    if (m_Levels < 0 || m_Levels > kMaxLevels)
        return "level count " + std::to_string(m_Levels) + " is out of range";
    const int side = SamplesPerSide(m_Levels);
    if (m_Width != side || m_Height != side)
        return "size " + std::to_string(m_Width) + " x " + std::to_string(m_Height) + " is not " +
               std::to_string(side) + " x " + std::to_string(side);
    // Multiplied in 64 bits: at 12 levels a side has 65537 samples, and the square of that does
    // not fit in an int.
    if (int64_t(m_Heights.size()) != int64_t(m_Width) * m_Height)
        return "it holds " + std::to_string(m_Heights.size()) + " samples, not width x height";
    const int64_t patches = PatchCountForLevels(m_Levels);
    if (int64_t(m_PrecomputedError.size()) != patches || int64_t(m_MinMaxPatchHeights.size()) != 2 * patches)
        return "its patch tables do not hold " + std::to_string(patches) + " patches";
    return {};
}

void Heightmap::Clear()
{
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
}

void Heightmap::Resize(int levels)
{
    RUVOV_ASSERT(levels >= 0 && levels <= kMaxLevels);
    m_Levels = levels;
    m_Width = m_Height = SamplesPerSide(levels);
    m_Heights.assign(size_t(m_Width) * size_t(m_Height), 0);
    const size_t patches = size_t(PatchCountForLevels(levels));
    // The height ranges carry no mark of their own. The infinite error stands for both tables, so
    // the two have to be refreshed together.
    m_PrecomputedError.assign(patches, kStalePatch);
    m_MinMaxPatchHeights.assign(patches * 2, 0.0f);
}

float Heightmap::GetHeight(int x, int z) const
{
    // With no samples m_Width - 1 is -1, and std::clamp needs its upper bound not below the lower
    // one.
    if (m_Heights.empty())
        return 0.0f;
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return RawHeight(x, z);
}

namespace
{
// The Sobel normal over the 3 x 3 heights around (x, z), h(dx, dz) reading one.
template<class HeightAt> Vector3f SobelNormal(const Vector3f& scale, HeightAt h)
{
    // The weights 1, 2, 1 add up to 4 over a distance of two samples, so each sum is 8 times the
    // slope. The normal (-slope, 1, -slope) is therefore built as (-dx, 8, -dz), and 64 is that 8
    // squared. A rise of 1 per unit along x gives dx = 8, length sqrt(128) and about (-0.71, 0.71,
    // 0).
    const float dx = (h(1, -1) + 2.0f * h(1, 0) + h(1, 1) - h(-1, -1) - 2.0f * h(-1, 0) - h(-1, 1)) / scale.x;
    const float dz = (h(-1, 1) + 2.0f * h(0, 1) + h(1, 1) - h(-1, -1) - 2.0f * h(0, -1) - h(1, -1)) / scale.z;
    const float length = std::sqrt(dx * dx + 64.0f + dz * dz);
    return Vector3f(-dx / length, 8.0f / length, -dz / length);
}

// Moves tree on only when the neighbour has terrain data. A caller can thus step along x, then
// along z from the tree it reached, and arrive at a diagonal neighbour.
const Heightmap* NeighbourHeightmap(const TerrainPatchTree*& tree, TerrainPatchTree::Side side)
{
    TerrainPatchTree* next = tree->GetNeighbor(side);
    const TerrainData* data = next != nullptr ? next->GetTerrainData() : nullptr;
    if (data == nullptr)
        return nullptr;
    tree = next;
    return &data->GetHeightmap();
}
} // namespace

Vector3f Heightmap::GetNormal(int x, int z) const
{
    return SobelNormal(m_Scale, [&](int dx, int dz) { return GetHeight(x + dx, z + dz); });
}

Vector3f Heightmap::GetNormalAcrossNeighbours(int x, int z, const TerrainPatchTree& tree) const
{
    return SobelNormal(m_Scale, [&](int dx, int dz) { return GetHeightAcrossNeighbours(x + dx, z + dz, tree); });
}

float Heightmap::GetHeightAcrossNeighbours(int x, int z, const TerrainPatchTree& tree) const
{
    const Heightmap* heightmap = this;
    const TerrainPatchTree* current = &tree;
    if (x < 0)
        if (const Heightmap* next = NeighbourHeightmap(current, TerrainPatchTree::kLeft))
        {
            // Adjoining terrains share their border samples, so the neighbour's last column stands
            // for column 0 here: with 65 samples a side, x = -1 becomes 63. Without a neighbour x
            // stays negative and the final GetHeight clamps it.
            x += next->m_Width - 1;
            heightmap = next;
        }
    if (x >= heightmap->m_Width)
    {
        // Taken from the heightmap being left, before the pointer changes: with width 65, x = 65
        // becomes 1 in the right neighbour.
        const int leaving = heightmap->m_Width - 1;
        if (const Heightmap* next = NeighbourHeightmap(current, TerrainPatchTree::kRight))
        {
            x -= leaving;
            heightmap = next;
        }
    }
    if (z < 0)
        if (const Heightmap* next = NeighbourHeightmap(current, TerrainPatchTree::kBottom))
        {
            z += next->m_Height - 1;
            heightmap = next;
        }
    if (z >= heightmap->m_Height)
    {
        const int leaving = heightmap->m_Height - 1;
        if (const Heightmap* next = NeighbourHeightmap(current, TerrainPatchTree::kTop))
        {
            z -= leaving;
            heightmap = next;
        }
    }
    return heightmap->GetHeight(x, z);
}

void Heightmap::FillPatchVertices(int x, int z, int level, const TerrainPatchTree& tree, float* out) const
{
    const int step = 1 << level;
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
        {
            const int sx = (x * kPatchQuads + i) * step, sz = (z * kPatchQuads + j) * step;
            // Normals use adjacent full-resolution samples whatever the step, so a vertex shared
            // by patches of different levels gets the same normal in both.
            const Vector3f normal = GetNormalAcrossNeighbours(sx, sz, tree);
            float* vertex = out + size_t(i * kPatchSamples + j) * (kPatchVertexBytes / sizeof(float));
            vertex[0] = float(sx) * m_Scale.x;
            vertex[1] = GetHeight(sx, sz);
            vertex[2] = float(sz) * m_Scale.z;
            vertex[3] = normal.x;
            vertex[4] = normal.y;
            vertex[5] = normal.z;
            vertex[6] = float(sx) / float(m_Width - 1);
            vertex[7] = float(sz) / float(m_Height - 1);
        }
}

// localBounds comes from the height-range table, so after Resize RecomputeDirtyPatches has to run
// first, or the box is flat at height 0.
void Heightmap::BuildPatchVertices(TerrainPatch& patch, const TerrainPatchTree& tree) const
{
    RUVOV_ASSERT(patch.buffer != nullptr);
    constexpr int kVertexCount = kPatchSamples * kPatchSamples;
    std::vector<float> vertices(size_t(kVertexCount) * (kPatchVertexBytes / sizeof(float)));
    FillPatchVertices(patch.x, patch.z, patch.level, tree, vertices.data());

    SourceVertexData source;
    source.channels[kChannelVertex] = ChannelInfo{0, 0, 0, 3};
    // Offsets are bytes in the order FillPatchVertices writes: position ends at 12, normal at 24,
    // texture coordinate at 32, which is the stride.
    source.channels[kChannelNormal] = ChannelInfo{0, 12, 0, 3};
    source.channels[kChannelTexCoord0] = ChannelInfo{0, 24, 0, 2};
    source.channels[kChannelTexCoord1] = ChannelInfo{0, 24, 0, 2};
    source.streams[0].channelMask = kVertexMask | kNormalMask | kTexCoord0Mask | kTexCoord1Mask;
    source.streams[0].stride = kPatchVertexBytes;
    source.data = reinterpret_cast<const uint8_t*>(vertices.data());
    source.dataSize = uint32_t(vertices.size() * sizeof(float));
    source.vertexCount = kVertexCount;
    // The vertices are a local vector, so the upload must be done with source.data before this
    // method returns.
    patch.buffer->UploadVertexData(source);
    patch.firstVertex = 0;
    patch.vertexCount = kVertexCount;
    patch.localBounds = GetPatchBounds(patch.x, patch.z, patch.level);
}

// Reads neither heights nor vertices, so a changed edgeMask needs this call and not
// BuildPatchVertices.
void Heightmap::SetPatchIndices(TerrainPatch& patch, PatchIndexCache& cache)
{
    RUVOV_ASSERT(patch.buffer != nullptr);
    const std::vector<uint16_t>& strip = cache.GetIndices(patch.edgeMask);
    SourceIndexData source;
    source.indices = strip.data();
    source.count = uint32_t(strip.size());
    source.topologyMask = 1u << kPrimitiveTriangleStrip;
    patch.buffer->UploadIndexData(source);
    patch.firstIndexByte = 0;
    patch.indexCount = int(strip.size());
    patch.primitive = kPrimitiveTriangleStrip;
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    if (m_Heights.empty())
        return 0.0f;
    // u and v run over the quads, so u = 1 falls on the last sample; there ix + 1 is clamped back
    // and tx is 0.
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    const float tx = fx - float(ix);
    const float tz = fz - float(iz);
    // The corners clamped once; each height as GetHeight gives it.
    const int x0 = std::clamp(ix, 0, m_Width - 1), x1 = std::clamp(ix + 1, 0, m_Width - 1);
    const int z0 = std::clamp(iz, 0, m_Height - 1), z1 = std::clamp(iz + 1, 0, m_Height - 1);
    const float h00 = RawHeight(x0, z0);
    const float h11 = RawHeight(x1, z1);
    // The cell is split along the diagonal from h00 to h11, and the point's side picks the third
    // corner. With h00 = 0, h10 = 1, h11 = 4, tx = 0.75 and tz = 0.25 the sum is 0.75 * 1 + 0.25 *
    // 3 = 1.5. On the diagonal both sums describe the same height, so the surface has no step.
    // HeightLanes must give the same bits, so keep the order of operations equal in both.
    if (tx > tz)
    {
        const float h10 = RawHeight(x1, z0);
        return h00 + tx * (h10 - h00) + tz * (h11 - h10);
    }
    const float h01 = RawHeight(x0, z1);
    return h00 + tz * (h01 - h00) + tx * (h11 - h01);
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    return InterpolateSampleNormals(u, v, [this](int x, int z) { return GetNormal(x, z); });
}

Vector3f Heightmap::GetSize() const
{
    // x and z count quads, not samples: 65 samples 2 units apart are 128 wide. y is the full
    // range, not the highest sample.
    return Vector3f(float(m_Width - 1) * m_Scale.x, m_Scale.y, float(m_Height - 1) * m_Scale.z);
}

int Heightmap::PatchIndex(int levels, int x, int z, int level)
{
    RUVOV_ASSERT(level >= 0 && level <= levels);
    // The finer levels come first: 4^levels + 4^(levels - 1) + ... patches.
    const int finer = ((1 << (2 * (levels + 1))) - (1 << (2 * (levels - level + 1)))) / 3;
    // With levels = 2 and level = 1, finer is (64 - 16) / 3 = 16, and patch (1, 1) gets 16 + 1 + 2
    // = 19. x and z are not checked: (2, 0) would give the slot of (0, 1).
    return finer + x + z * (1 << (levels - level));
}

AABB Heightmap::GetPatchBounds(int x, int z, int level) const
{
    const int index = GetPatchIndex(x, z, level);
    const float span = float(kPatchQuads << level);
    // The table holds fractions of the full height, so a changed m_Scale.y takes effect here
    // without recomputing. Errors are stored in scaled units and would have to be computed again.
    const float minY = m_MinMaxPatchHeights[size_t(index) * 2] * m_Scale.y;
    const float maxY = m_MinMaxPatchHeights[size_t(index) * 2 + 1] * m_Scale.y;
    const Vector3f min(float(x) * span * m_Scale.x, minY, float(z) * span * m_Scale.z);
    const Vector3f max(float(x + 1) * span * m_Scale.x, maxY, float(z + 1) * span * m_Scale.z);
    return AABB{(min + max) * 0.5f, (max - min) * 0.5f};
}

// Reads without clamping, so x and z must be below 2^(m_Levels - level); the last patch then ends
// on sample m_Width - 1.
void Heightmap::GetPatchGrid(int x, int z, int level, float* grid) const
{
    const int step = 1 << level;
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
            grid[i * kPatchSamples + j] = RawHeight((x * kPatchQuads + i) * step, (z * kPatchQuads + j) * step);
}

float Heightmap::InterpolatePatchGrid(const float* grid, float u, float v)
{
    // u counts in seventeenths: grid row k sits at u = k / 17, so the last row is at 16 / 17, not
    // at 1. From there on both rows are row 16 and the height stays level.
    const float gx = u * float(kPatchSamples);
    const float gz = v * float(kPatchSamples);
    const int ix = std::min(int(gx), kPatchQuads);
    const int iz = std::min(int(gz), kPatchQuads);
    const float tx = gx - float(ix);
    const float tz = gz - float(iz);
    const int nextRow = ix > kPatchQuads - 1 ? kPatchQuads : ix + 1;
    const int nextColumn = std::min(iz + 1, kPatchQuads);
    const float a = grid[ix * kPatchSamples + iz], b = grid[ix * kPatchSamples + nextColumn];
    const float c = grid[nextRow * kPatchSamples + iz], d = grid[nextRow * kPatchSamples + nextColumn];
    const float near = a + (b - a) * tz;
    const float far = c + (d - c) * tz;
    return near + (far - near) * tx;
}

// Sample k of span + 1 as InterpolatePatchGrid places k / denominator.
void Heightmap::FillPatchGridSteps(int level, std::vector<PatchGridStep>& steps)
{
    const int span = kPatchQuads << level;
    const float denominator = float(kPatchSamples << level);
    steps.resize(size_t(span) + 1);
    for (int k = 0; k <= span; ++k)
    {
        // Dividing first and then multiplying repeats the rounding of InterpolatePatchGrid. At
        // level 1 the denominator is 34, so k = 5 gives g = 2.5: rows 2 and 3 with t = 0.5.
        const float g = (float(k) / denominator) * float(kPatchSamples);
        const int index = std::min(int(g), kPatchQuads);
        steps[size_t(k)] = {index, index > kPatchQuads - 1 ? kPatchQuads : index + 1, g - float(index)};
    }
}

float Heightmap::ComputePatchError(int x, int z, int level) const
{
    if (level == 0)
        return 0.0f;
    std::vector<PatchGridStep> steps;
    FillPatchGridSteps(level, steps);
    float grid[kPatchSamples * kPatchSamples];
    GetPatchGrid(x, z, level, grid);
    return PatchErrorOverGrid(x, z, level, grid, steps);
}

// InterpolatePatchGrid at every fine sample, with the level's per-axis steps
// worked out once instead of once per sample (the same operations on the
// same values, so the same error), and the fine heights read row by row.
float Heightmap::PatchErrorOverGrid(int x, int z, int level, const float* grid,
                                    const std::vector<PatchGridStep>& steps) const
{
    // Must return before the size check, since RecomputeDirtyPatches passes empty steps at level
    // 0.
    if (level == 0)
        return 0.0f;
    const int span = kPatchQuads << level;
    RUVOV_ASSERT(steps.size() == size_t(span) + 1);
    const int originX = x * span, originZ = z * span;
    // The far edge is visited too, so origin + span must itself be a sample: at 2 levels the last
    // level 1 patch runs from 32 to 64.
    RUVOV_ASSERT(originX + span < m_Width && originZ + span < m_Height);
    float error = 0.0f;
    for (int i = 0; i <= span; ++i)
    {
        const PatchGridStep& row = steps[size_t(i)];
        const float* near = grid + row.index * kPatchSamples;
        const float* far = grid + row.next * kPatchSamples;
        const size_t first = size_t(originX + i) * size_t(m_Height) + size_t(originZ);
        for (int j = 0; j <= span; ++j)
        {
            const PatchGridStep& column = steps[size_t(j)];
            const float a = near[column.index], b = near[column.next];
            const float c = far[column.index], d = far[column.next];
            const float nearHeight = a + (b - a) * column.t;
            const float farHeight = c + (d - c) * column.t;
            const float coarse = nearHeight + (farHeight - nearHeight) * row.t;
            // The error is the largest vertical gap: coarse heights 10 and 20 blend to 15 halfway,
            // and a real height of 18 there makes it at least 3.
            error = std::max(error, std::fabs(coarse - ScaledHeight(m_Heights[first + size_t(j)])));
        }
    }
    return error;
}

// Refreshes the height range alone; the error, and with it any stale mark, stays as it was.
void Heightmap::ComputePatchMinMax(int x, int z, int level)
{
    float grid[kPatchSamples * kPatchSamples];
    GetPatchGrid(x, z, level, grid);
    StorePatchMinMax(x, z, level, grid);
}

void Heightmap::StorePatchMinMax(int x, int z, int level, const float* grid)
{
    // The range covers the 289 samples the patch is drawn with at this level; finer samples
    // between them do not count.
    const auto [low, high] = std::minmax_element(grid, grid + kPatchSamples * kPatchSamples);
    const size_t index = size_t(GetPatchIndex(x, z, level));
    m_MinMaxPatchHeights[index * 2] = *low / m_Scale.y;
    m_MinMaxPatchHeights[index * 2 + 1] = *high / m_Scale.y;
}

void Heightmap::RecomputeDirtyPatches(std::vector<int>& recomputed)
{
    // After Clear m_Levels is 0, so the loops would still visit patch 0 of the empty tables.
    if (!HasPatches())
        return;
    std::vector<PatchGridStep> steps;
    float grid[kPatchSamples * kPatchSamples];
    // Each patch is computed from the samples and not from finer patches, so no level depends on
    // another. Indices are appended in ascending order.
    for (int level = 0; level <= m_Levels; ++level)
    {
        steps.clear(); // filled at the level's first stale patch
        const int count = 1 << (m_Levels - level);
        for (int z = 0; z < count; ++z)
            for (int x = 0; x < count; ++x)
            {
                const int index = GetPatchIndex(x, z, level);
                if (m_PrecomputedError[size_t(index)] != kStalePatch)
                    continue;
                if (level > 0 && steps.empty())
                    FillPatchGridSteps(level, steps);
                GetPatchGrid(x, z, level, grid);
                // Overwriting the infinity also clears the stale mark, so a second call skips this
                // patch.
                m_PrecomputedError[size_t(index)] = PatchErrorOverGrid(x, z, level, grid, steps);
                StorePatchMinMax(x, z, level, grid);
                recomputed.push_back(index);
            }
    }
}

int Heightmap::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_DefaultPhysicMaterial;
    return material != nullptr ? std::max(material->GetMaterialIndex(), 0) : 0;
}

void Heightmap::FillNxHeightFieldSamples(std::vector<uint32_t>& words) const
{
    const uint32_t material = uint32_t(GetMaterialIndex()) & 127u;
    // The upper half is the same for every sample: material 3 gives 0x00030000 | 0x00800000 |
    // 0x03000000 = 0x03830000.
    const uint32_t high = (material << 16) | (1u << 23) | (material << 24);
    words.resize(m_Heights.size());
    // Going through uint16_t keeps a negative sample from spreading its sign over the material
    // bits: -1 becomes 0xFFFF.
    for (size_t i = 0; i < m_Heights.size(); ++i)
        words[i] = uint32_t(uint16_t(m_Heights[i])) | high;
}

void Heightmap::FillNxHeightFieldDesc(NxHeightFieldDesc& desc, const std::vector<uint32_t>& words) const
{
    desc = NxHeightFieldDesc();
    desc.nbRows = uint32_t(m_Width);
    desc.nbColumns = uint32_t(m_Height);
    // A borrowed pointer: words must stay alive and unresized for as long as desc is used.
    desc.samples = words.data();
}

NxHeightField* Heightmap::MakeNxHeightField(const IPhysics& physics) const
{
    std::vector<uint32_t> words;
    FillNxHeightFieldSamples(words);
    NxHeightFieldDesc desc;
    FillNxHeightFieldDesc(desc, words);
    return physics.CreateNxHeightField(desc);
}

NxHeightField* Heightmap::GetNxHeightField()
{
    if (m_NxHeightField == nullptr)
        if (const IPhysics* physics = GetIPhysics())
            m_NxHeightField = MakeNxHeightField(*physics);
    return m_NxHeightField;
}

void Heightmap::RebuildPhysics()
{
    const IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    if (m_NxHeightField != nullptr)
    {
        std::vector<uint32_t> words;
        FillNxHeightFieldSamples(words);
        NxHeightFieldDesc desc;
        FillNxHeightFieldDesc(desc, words);
        // Reloads in place, so the pointer GetNxHeightField has handed out stays the same.
        physics->LoadNxHeightField(m_NxHeightField, desc);
    }
    else
        m_NxHeightField = MakeNxHeightField(*physics);
    // Re-creating a shape leaves and rejoins the list: walk a copy.
    const std::vector<TerrainCollider*> users = m_Users;
    // HasUser skips a collider that left the list during an earlier Create in this walk.
    for (TerrainCollider* user : users)
        if (HasUser(*user))
            user->Create(nullptr);
}

void Heightmap::ReleaseNxHeightField()
{
    if (m_NxHeightField == nullptr)
        return;
    if (const IPhysics* physics = GetIPhysics())
        physics->ReleaseNxHeightField(m_NxHeightField);
    // Dropped even without a physics module, so a later GetNxHeightField starts afresh.
    m_NxHeightField = nullptr;
}

// Joining twice has no effect, which keeps RebuildPhysics to one Create per collider. The pointers
// are not owned: a collider must leave the list before it dies, because the destructor calls each
// one listed.
void Heightmap::AddUser(TerrainCollider& collider)
{
    if (!HasUser(collider))
        m_Users.push_back(&collider);
}

void Heightmap::RemoveUser(TerrainCollider& collider) { std::erase(m_Users, &collider); }

bool Heightmap::HasUser(const TerrainCollider& collider) const
{
    return std::find(m_Users.begin(), m_Users.end(), &collider) != m_Users.end();
}
