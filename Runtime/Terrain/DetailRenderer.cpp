/*
 * Turns one terrain's detail patches into meshes queued on a camera. Render works out a window of
 * patches around the camera, VisitPatches builds missing entries and marks the near ones that meet
 * the frustum, CollectVisibleEntries lists them, and QueueMode queues each mode's list with its
 * shared property block. The caches own the meshes; the visible lists hold plain pointers into the
 * caches, so an entry may go only after queueing, and the lists must be collected again before
 * their next use. m_EntriesVersion carries that rule: code that makes, builds or drops entries
 * moves it, which stops the next render from reusing the last visit.
 */
#include "Runtime/Terrain/DetailRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/CustomPropertiesHash.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// Indexed by render mode. Render takes element 0 as the billboard shader and leaves mode 0 out of
// the visit when that shader is not supported.
constexpr const char* kDetailShaders[DetailRenderer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass"};
constexpr int kDetailMaterialHideFlags = 13;
constexpr float kDetailCutoff = 0.375f;

// Truncation after moving negative values down by just under one.
int DetailFloor(float value) { return int(value < 0.0f ? value - 0.99999994f : value); }

// A vector no longer than 0.00001 gives zero instead of a division by a length near zero. The
// billboard axes rely on this when the camera looks straight up or down.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// An entry can be built and still have no mesh, so null is a normal case here.
void DestroyEntryMesh(const DetailRenderer::PatchMeshEntry& entry)
{
    if (entry.mesh != nullptr)
        DestroySingleObject(entry.mesh);
}

// Removes the entries `drop` picks, destroying their meshes.
template<class Drop> void EraseEntries(DetailRenderer::Cache& cache, Drop drop)
{
    // erase returns the entry after the removed one, so the iterator is stepped by hand only when
    // an entry stays.
    for (auto it = cache.begin(); it != cache.end();)
    {
        if (!drop(it->second))
        {
            ++it;
            continue;
        }
        DestroyEntryMesh(it->second);
        it = cache.erase(it);
    }
}
} // namespace

// The lightmap index keeps its low eight bits, so -1 is stored as 255. Materials are made here
// once per mode and live until the destructor.
DetailRenderer::DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex & 0xFF), m_Position(position)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    // Collected over the loop so that several missing shaders give one message.
    bool fellBack = false;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = FindShaderInScriptMapper(kDetailShaders[mode]);
        if (shader == nullptr)
        {
            shader = FindShaderInScriptMapper("Diffuse");
            fellBack = true;
        }
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, kDetailMaterialHideFlags);
        material->SetFloat(names.cutoff, kDetailCutoff);
        m_Materials[size_t(mode)] = material;
    }
    if (fellBack)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                    "Graphics settings.");
}

DetailRenderer::~DetailRenderer()
{
    DiscardAllPatchMeshes();
    for (Ruvov::Material* material : m_Materials)
        DestroySingleObject(material);
}

// Meshes are destroyed before clear because the entries hold raw pointers and would not free them.
// m_VisibleEntries still points at the removed entries afterwards; the version step makes the next
// Render collect the lists anew before QueueMode reads them.
void DetailRenderer::DiscardAllPatchMeshes()
{
    ++m_EntriesVersion;
    for (Cache& cache : m_Caches)
    {
        for (auto& [key, entry] : cache)
            DestroyEntryMesh(entry);
        cache.clear();
    }
}

// Entries of clean patches keep their meshes. A dropped one is rebuilt when a later visit or
// GetPatchEntry asks for it. The dirty marks are read here, not reset.
void DetailRenderer::DiscardDirtyPatchMeshes()
{
    TerrainData* terrainData = m_TerrainData;
    if (terrainData == nullptr)
        return;
    const DetailDatabase& details = terrainData->GetDetailDatabase();
    ++m_EntriesVersion;
    for (Cache& cache : m_Caches)
        EraseEntries(cache, [&](const PatchMeshEntry& entry) { return details.IsPatchDirty(entry.x, entry.z); });
}

// The mesh is made on the first call for an entry, so density counts only then: a later call with
// another density gets the same mesh until the entry is dropped. The use stamp is renewed on each
// call, built or not, because EraseUnused goes by it.
void DetailRenderer::BuildEntry(DetailDatabase& details, PatchMeshEntry& entry, int x, int z, int renderMode,
                                float density)
{
    if (!entry.built)
    {
        ++m_EntriesVersion;
        entry.mesh = details.CreatePatchMesh(x, z, m_TerrainSize, renderMode, density);
        entry.noMesh = entry.mesh == nullptr;
        entry.x = x;
        entry.z = z;
        // Set even when no mesh came back, so a patch without geometry in this mode is not tried
        // again each render.
        entry.built = true;
    }
    entry.lastUsed = m_Frame;
}

// The reference stays good until the entry is dropped, as map nodes do not move when others are
// added.
DetailRenderer::PatchMeshEntry& DetailRenderer::GetPatchEntry(int x, int z, int renderMode, float density)
{
    DetailDatabase& details = static_cast<TerrainData*>(m_TerrainData)->GetDetailDatabase();
    ++m_EntriesVersion; // the caller may change the entry it gets
    PatchMeshEntry& entry = m_Caches[size_t(renderMode)][x + z * details.m_PatchCount];
    BuildEntry(details, entry, x, z, renderMode, density);
    return entry;
}

DetailRenderer::PatchMeshEntry& DetailRenderer::VisitPatchEntry(DetailDatabase& details, Cache::iterator& cursor, int x,
                                                                int z, int renderMode, float density)
{
    Cache& cache = m_Caches[size_t(renderMode)];
    // Row by row order gives ascending keys. With 16 patches a side, x 15 of row 1 is key 31 and x
    // 0 of row 2 is key 32.
    const int key = x + z * details.m_PatchCount;
    // With keys 3, 7 and 12 cached, asking for 9 steps past 3 and 7 and stops at 12; 9 is then
    // inserted just before it, and the cursor moves on to 12 for the next call. Nothing may be
    // erased from the cache during the walk, or the cursor could dangle.
    while (cursor != cache.end() && cursor->first < key)
        ++cursor;
    if (cursor == cache.end() || cursor->first != key)
        cursor = cache.try_emplace(cursor, key);
    PatchMeshEntry& entry = cursor->second;
    ++cursor;
    BuildEntry(details, entry, x, z, renderMode, density);
    return entry;
}

void DetailRenderer::Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches)
{
    // 1.5 becomes 1 and -0.2 becomes 0. NaN fails the comparison and also becomes 0.
    const float d = density >= 0.0f ? std::min(1.0f, density) : 0.0f;
    TerrainData* terrainData = m_TerrainData;
    DetailDatabase& details = terrainData->GetDetailDatabase();
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    if (IsWorldPlaying() && time != nullptr)
        m_WavingTime += time->GetDeltaTime() * details.m_WavingGrassStrength * 0.05f;
    // Must move before the visit: BuildEntry stamps entries with this number, and EraseUnused
    // drops those with a lower one.
    ++m_Frame;
    // Refreshed before the visit because BuildEntry passes it on to the mesh creation.
    m_TerrainSize = terrainData->GetHeightmap().GetSize();
    const int patches = details.m_PatchCount;
    if (patches == 0)
        return;
    details.UpdatePrototypesIfDirty();
    for (Ruvov::Material* material : m_Materials)
        if (material->HasProperty(EnginePropertyNames::kMainTex))
            material->SetTexture(EnginePropertyNames::kMainTex, details.GetAtlasTexture());

    Transform* cameraTransform = camera.GetGameObjectPtr() != nullptr ? camera.GetGameObjectPtr()->GetTransform() : nullptr;
    if (cameraTransform == nullptr)
        return;
    const Vector3f relative = cameraTransform->GetPosition() - m_Position;
    // Adding 0.5 picks the patch border nearest the camera. For 16 patches over 160 units, a
    // camera at 40 gives 4.5 and so 4; a view distance of 25 spans 2.5 patches, rounded up to 3
    // plus 1 spare, so the window is 0 to 8.
    const int cx = DetailFloor(float(patches) * relative.x / m_TerrainSize.x + 0.5f);
    const int cz = DetailFloor(float(patches) * relative.z / m_TerrainSize.z + 0.5f);
    const int rx = int(std::ceil(float(patches) * viewDistance / m_TerrainSize.x) + 1.0f);
    const int rz = int(std::ceil(float(patches) * viewDistance / m_TerrainSize.z) + 1.0f);
    // A camera far outside the terrain clamps to the edge patches, which the distance test in
    // VisitPatches can still reject.
    const int maxX = std::clamp(cx + rx, 0, patches - 1), minX = std::clamp(cx - rx, 0, patches - 1);
    const int maxZ = std::clamp(cz + rz, 0, patches - 1), minZ = std::clamp(cz - rz, 0, patches - 1);

    const float maxDistanceSqr = viewDistance * viewDistance;
    const Shader* billboardShader = m_Materials[0]->GetShader();
    const bool billboards = billboardShader != nullptr && billboardShader->IsSupported();
    const VisitInputs visit{camera.GetWorldToClipMatrix(), relative, m_TerrainSize, viewDistance, patches, billboards};
    // Collection always visits, since a skipped visit would leave old use stamps and EraseUnused
    // would then drop every entry.
    if (collectPatches || !SameVisitAsLast(visit, details))
    {
        VisitPatches(details, visit, minX, maxX, minZ, maxZ, d, collectPatches);
        CollectVisibleEntries();
        m_VisitKept = !collectPatches;
        // Kept after the visit, not before, because building entries moves m_EntriesVersion; an
        // earlier copy would never match after a build.
        if (m_VisitKept)
            KeepVisit(visit, details);
    }

    const Vector3f worldUp(0.0f, 1.0f, 0.0f);
    // Dropping z in camera space leaves the part of world up that lies in the view plane, so
    // billboards face the camera yet stay as upright as it allows. An unrotated camera gives up
    // (0,1,0), back (0,0,-1) and right (1,0,0).
    Vector3f upInCamera = cameraTransform->InverseTransformDirection(worldUp);
    upInCamera.z = 0.0f;
    const Vector3f up = cameraTransform->TransformDirection(upInCamera);
    const Vector3f back = cameraTransform->TransformDirection(Vector3f(0.0f, 0.0f, -1.0f));
    const Vector3f right = NormalizedOrZero(Cross(back, up));
    const Vector3f upUnit = NormalizedOrZero(up);
    for (int mode = 0; mode < kModeCount; ++mode)
        QueueMode(mode, camera, layer, maxDistanceSqr, relative, right, upUnit);
    // Has to come last, as QueueMode reads entries through pointers that erasing would leave
    // dangling.
    if (collectPatches)
        EraseUnused();
}

void DetailRenderer::VisitPatches(DetailDatabase& details, const VisitInputs& visit, int minX, int maxX, int minZ,
                                  int maxZ, float density, bool collectPatches)
{
    Plane frustum[6];
    ExtractProjectionPlanes(visit.worldToClip, frustum);
    const float maxDistanceSqr = visit.viewDistance * visit.viewDistance;
    const int patches = visit.patches;
    // Without collection the whole grid is visited, so far patches get their meshes built too.
    // With it, only the window is visited and what lies outside ages out.
    const int firstZ = collectPatches ? minZ : 0, lastZ = collectPatches ? maxZ : patches - 1;
    const int firstX = collectPatches ? minX : 0, lastX = collectPatches ? maxX : patches - 1;
    // Keys grow along the visit, so one cursor per cache walks with it.
    std::array<Cache::iterator, kModeCount> cursors;
    for (int mode = 0; mode < kModeCount; ++mode)
        cursors[size_t(mode)] = m_Caches[size_t(mode)].begin();
    for (int z = firstZ; z <= lastZ; ++z)
        for (int x = firstX; x <= lastX; ++x)
        {
            if (details.IsPatchEmpty(x, z))
                continue;
            const bool inRange = x <= maxX && z <= maxZ;
            for (int mode = visit.billboards ? 0 : 1; mode < kModeCount; ++mode)
            {
                // Fetched before the range and frustum tests, so a patch behind the camera is
                // still built and stamped and survives collection while the camera turns.
                PatchMeshEntry& entry = VisitPatchEntry(details, cursors[size_t(mode)], x, z, mode, density);
                entry.visible = false;
                if (!inRange || entry.mesh == nullptr)
                    continue;
                const AABB& local = entry.mesh->GetBounds();
                // Mesh bounds and the relative camera position are both measured from the
                // terrain's origin. The frustum planes are in world space, so the box is moved by
                // m_Position for that test.
                if (CalculateSqrDistance(visit.relative, local) > maxDistanceSqr)
                    continue;
                entry.visible = IntersectAABBFrustumFull(AABB{local.m_Center + m_Position, local.m_Extent}, frustum);
            }
        }
}

void DetailRenderer::CollectVisibleEntries()
{
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        std::vector<PatchMeshEntry*>& visible = m_VisibleEntries[size_t(mode)];
        visible.clear();
        for (auto& [key, entry] : m_Caches[size_t(mode)])
            if (entry.visible)
                visible.push_back(&entry);
    }
}

// Density is not compared: it matters only while an entry is being built, and a visit without
// collection has already built those of the non-empty patches in the modes it covers.
bool DetailRenderer::SameVisitAsLast(const VisitInputs& inputs, const DetailDatabase& details) const
{
    return m_VisitKept && m_LastVisitEntriesVersion == m_EntriesVersion &&
           m_LastVisitPatchesVersion == details.GetPatchesVersion() &&
           std::memcmp(&inputs, &m_LastVisit, sizeof(inputs)) == 0;
}

void DetailRenderer::KeepVisit(const VisitInputs& inputs, const DetailDatabase& details)
{
    m_LastVisit = inputs;
    m_LastVisitEntriesVersion = m_EntriesVersion;
    m_LastVisitPatchesVersion = details.GetPatchesVersion();
}

// Unchanged values keep both block and hash. The colour space flag is not written to the block,
// but a switch of it alone still forces a rebuild.
void DetailRenderer::UpdateModeBlock(ModeBlock& mode, const ModeValues& values)
{
    if (mode.block != nullptr && std::memcmp(&values, &mode.values, sizeof(values)) == 0)
        return;
    // A count above one means queued renderers still hold the block, so clearing it would change
    // what they draw with. An unshared block is cleared and refilled.
    if (mode.block == nullptr || mode.block.use_count() > 1)
        mode.block = std::make_shared<MaterialPropertyBlock>();
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    const float maxDistanceSqr = values.maxDistanceSqr;
    const Vector3f& relative = values.relative;
    MaterialPropertyBlock& block = *mode.block;
    block.Clear();
    block.AddPropertyFloat(names.maxDistanceSqr, maxDistanceSqr);
    // The fourth component is the reciprocal of the squared distance: a view distance of 50 gives
    // 1 / 2500 = 0.0004.
    block.AddPropertyVector(names.cameraPosition, Vector4f{relative.x, relative.y, relative.z, 1.0f / maxDistanceSqr});
    block.AddPropertyVector(names.waveAndDistance,
                            Vector4f{values.wavingTime, values.wavingSpeed, values.wavingAmount, maxDistanceSqr});
    block.AddPropertyColor(names.wavingTint, values.wavingTint);
    block.AddPropertyVector(names.cameraRight, Vector4f{values.right.x, values.right.y, values.right.z, 0.0f});
    block.AddPropertyVector(names.cameraUp, Vector4f{values.up.x, values.up.y, values.up.z, 0.0f});
    mode.hash = HashCustomProperties(block); // once for the mode's renderers
    mode.values = values;
}

void DetailRenderer::QueueMode(int renderMode, Camera& camera, int layer, float maxDistanceSqr,
                               const Vector3f& relative, const Vector3f& right, const Vector3f& up)
{
    const DetailDatabase& details = static_cast<TerrainData*>(m_TerrainData)->GetDetailDatabase();
    // Lit meshes get a wave amount of 0. In the other modes an amount of 0.5 goes in as 3, and a
    // speed of 0.5 as 0.2.
    const ModeValues values{maxDistanceSqr,
                            relative,
                            m_WavingTime,
                            details.m_WavingGrassSpeed * 0.4f,
                            renderMode == kDetailMeshLit ? 0.0f : details.m_WavingGrassAmount * 6.0f,
                            details.m_WavingGrassTint,
                            right,
                            up,
                            IsActiveColorSpaceLinear() ? 1 : 0};
    ModeBlock& mode = m_ModeBlocks[size_t(renderMode)];
    UpdateModeBlock(mode, values);
    Matrix4x4f matrix;
    // Translation alone is enough: patch meshes are already in terrain units, with no rotation or
    // scale to apply.
    matrix.SetTranslate(m_Position);
    for (PatchMeshEntry* entry : m_VisibleEntries[size_t(renderMode)])
    {
        MeshIntermediateRenderer* renderer =
            QueueMesh(matrix, entry->mesh, m_Materials[size_t(renderMode)], layer, false, true, 0, &camera);
        if (renderer == nullptr)
            continue;
        renderer->ShareCustomProperties(mode.block, mode.hash);
        renderer->SetLightmapIndex(m_LightmapIndex);
    }
}

// In render 8, an entry stamped 8 stays and one stamped 7 goes with its mesh.
void DetailRenderer::EraseUnused()
{
    ++m_EntriesVersion;
    for (Cache& cache : m_Caches)
        EraseEntries(cache, [&](const PatchMeshEntry& entry) { return entry.lastUsed < m_Frame; });
}
