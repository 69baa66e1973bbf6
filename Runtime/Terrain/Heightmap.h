#pragma once
// The height field of one terrain: 16-bit samples (32766 is the full height
// m_Scale.y), stored x-major (sample (x, z) is element x * m_Height + z), and
// a quadtree of 17 x 17-sample patches whose per-patch error and vertical
// extent are kept in two tables, finest level first, row by row.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Physics/IPhysics.h"
#include "Runtime/Physics/PhysicMaterial.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class TerrainData;
class TerrainPatchTree;
class PatchIndexCache;
struct TerrainPatch;
class TerrainCollider;

class Heightmap
{
public:
    static constexpr int kPatchQuads = 16;
    static constexpr int kPatchSamples = 17;
    static constexpr float kMaxHeight = 32766.0f;
    // Past this many levels a sample count overflows what a side can hold.
    static constexpr int kMaxLevels = 12;

    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    virtual ~Heightmap();
    virtual void UnusedSlot(int) {}
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    static const char* GetTypeString() { return "Heightmap"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Empty when the stored sizes and tables agree; else a text saying what
    // does not, for the owner's error. Loaded data is outside input.
    std::string CheckLayout() const;
    // Drops everything: no samples, no patches, every height 0.
    void Clear();
    bool HasPatches() const { return !m_PrecomputedError.empty(); }

    float GetHeight(int x, int z) const;
    Vector3f GetNormal(int x, int z) const;
    // As GetHeight, but a coordinate past the border is first moved into the
    // heightmap of the neighbour terrain linked to the patch tree.
    float GetHeightAcrossNeighbours(int x, int z, const TerrainPatchTree& tree) const;
    Vector3f GetNormalAcrossNeighbours(int x, int z, const TerrainPatchTree& tree) const;
    float GetInterpolatedHeight(float u, float v) const;
    // Four points at once: out[k] = GetInterpolatedHeight(u[k], v[k]), bit for bit.
    void GetInterpolatedHeights4(const float* u, const float* v, float* out) const;
    // Eight points at once, the same way (eight lanes where the processor has AVX2).
    void GetInterpolatedHeights8(const float* u, const float* v, float* out) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // The bilinear blend of the four sample normals around (u, v),
    // renormalized; normalAt(x, z) gives sample (x, z)'s normal.
    template<class NormalAt> Vector3f InterpolateSampleNormals(float u, float v, NormalAt normalAt) const;
    // The sample cell holding (u, v) and the position inside it.
    struct SampleCell
    {
        int x, z;
        float tx, tz;
    };
    SampleCell GetSampleCell(float u, float v) const;
    // The blend of the cell's corner normals (a at x, z; b at x + 1; c at
    // z + 1; d at both), as Vector3f or in the first three lanes of a float4.
    template<class Normal>
    static Normal BlendSampleNormals(const Normal& a, const Normal& b, const Normal& c, const Normal& d, float tx, float tz);
    Vector3f GetSize() const;

    int GetPatchIndex(int x, int z, int level) const { return PatchIndex(m_Levels, x, z, level); }
    // Finest level first, row by row: the sum of 4^(levels - k) for k < level, plus x + z * 2^(levels - level).
    static int PatchIndex(int levels, int x, int z, int level);
    int GetPatchCount() const { return int(m_PrecomputedError.size()); }
    float GetPatchError(int x, int z, int level) const { return m_PrecomputedError[GetPatchIndex(x, z, level)]; }
    AABB GetPatchBounds(int x, int z, int level) const;
    // The level's 17 x 17 world heights of a patch, element i * 17 + j.
    void GetPatchGrid(int x, int z, int level, float* grid) const;
    static float InterpolatePatchGrid(const float* grid, float u, float v);
    float ComputePatchError(int x, int z, int level) const;
    void ComputePatchMinMax(int x, int z, int level);
    // Recomputes every patch whose error is +infinity; appends their indices.
    void RecomputeDirtyPatches(std::vector<int>& recomputed);

    // The 289 vertices of a patch, 32 bytes each: position, normal, and one
    // texture coordinate (0..1 over the terrain) read by both UV channels.
    static constexpr int kPatchVertexBytes = 32;
    void FillPatchVertices(int x, int z, int level, const TerrainPatchTree& tree, float* out) const;
    // Uploads the patch's vertices into its buffer; stores the vertex count
    // and local bounds in the patch.
    void BuildPatchVertices(TerrainPatch& patch, const TerrainPatchTree& tree) const;
    // Uploads the strip of the patch's edge mask as a triangle strip.
    static void SetPatchIndices(TerrainPatch& patch, PatchIndexCache& cache);

    // Physics: the description's sample words (material index in bits
    // 16-22 and 24-30, bit 23 the tessellation flag).
    void FillNxHeightFieldSamples(std::vector<uint32_t>& words) const;
    void FillNxHeightFieldDesc(NxHeightFieldDesc& desc, const std::vector<uint32_t>& words) const;
    int GetMaterialIndex() const;
    // The physics height field, made on first use; null without a physics
    // module or when it refuses the samples.
    NxHeightField* GetNxHeightField();
    // Reloads (or makes) the field from the samples, then has every user
    // re-create its shape, in the order they joined.
    void RebuildPhysics();
    void ReleaseNxHeightField();
    // The colliders whose shapes stand on the field.
    void AddUser(TerrainCollider& collider);
    void RemoveUser(TerrainCollider& collider);
    bool HasUser(const TerrainCollider& collider) const;

    TerrainData* GetOwner() const { return m_Owner; }

    // 16 * 2^levels + 1 samples per side, all 0, every patch stale
    // (RecomputeDirtyPatches fills the tables).
    void Resize(int levels);

    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights; // min, max per patch
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};

private:
    // Where each fine sample of a patch at the level falls in its coarse grid
    // along one axis: the same for every patch of the level.
    struct PatchGridStep
    {
        int index;
        int next;
        float t;
    };
    static void FillPatchGridSteps(int level, std::vector<PatchGridStep>& steps);
    float ComputePatchError(int x, int z, int level, const std::vector<PatchGridStep>& steps) const;
    // The error and the height range of a patch whose grid is already read.
    float PatchErrorOverGrid(int x, int z, int level, const float* grid, const std::vector<PatchGridStep>& steps) const;
    void StorePatchMinMax(int x, int z, int level, const float* grid);
    float ScaledHeight(int16_t sample) const { return sample * m_Scale.y / kMaxHeight; }
    float RawHeight(int x, int z) const { return ScaledHeight(m_Heights[size_t(x) * size_t(m_Height) + size_t(z)]); }

    TerrainData* m_Owner;
    NxHeightField* MakeNxHeightField(const IPhysics& physics) const;

    NxHeightField* m_NxHeightField = nullptr;
    std::vector<TerrainCollider*> m_Users;
};

template<class TransferFunction> void Heightmap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Heights, "m_Heights");
    transfer.Align();
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
}

// A normal held in the first three lanes: Magnitude as Vector3f's.
inline float Magnitude(float4 v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

inline Heightmap::SampleCell Heightmap::GetSampleCell(float u, float v) const
{
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const int ix = int(fx);
    const int iz = int(fz);
    return {ix, iz, fx - float(ix), fz - float(iz)};
}

template<class Normal>
Normal Heightmap::BlendSampleNormals(const Normal& a, const Normal& b, const Normal& c, const Normal& d, float tx, float tz)
{
    const Normal blended = (a * (1.0f - tx) + b * tx) * (1.0f - tz) + (c * (1.0f - tx) + d * tx) * tz;
    const float length = Magnitude(blended);
    return length > 0.0f ? blended / length : blended;
}

template<class NormalAt> Vector3f Heightmap::InterpolateSampleNormals(float u, float v, NormalAt normalAt) const
{
    const SampleCell cell = GetSampleCell(u, v);
    const Vector3f a = normalAt(cell.x, cell.z), b = normalAt(cell.x + 1, cell.z);
    const Vector3f c = normalAt(cell.x, cell.z + 1), d = normalAt(cell.x + 1, cell.z + 1);
    return BlendSampleNormals(a, b, c, d, cell.tx, cell.tz);
}
