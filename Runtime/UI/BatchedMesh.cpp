#include "Runtime/UI/BatchedMesh.h"

#include <vector>

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/UI/BatchVertices.h"

namespace UI
{
namespace
{

AABB ToCentreExtents(const MinMaxAABB& box)
{
    if (!(box.m_Min.x <= box.m_Max.x))
        return AABB();
    return ToAABB(box);
}

// The mesh's vertex memory as UI vertices, when it is laid out as one
// interleaved stream of them; null otherwise.
UIVertex* VertexMemory(Mesh& mesh)
{
    VertexData& data = mesh.m_VertexData;
    const bool asUIVertex = data.m_CurrentChannels == kAllChannelsMask && data.m_TotalStride == sizeof(UIVertex) &&
                            data.ConformsToStreamsLayout(kStreamsLayoutSingle) &&
                            data.ConformsToChannelsLayout(kChannelsLayoutDefault);
    return asUIVertex ? reinterpret_cast<UIVertex*>(data.GetChannelPointer(kChannelVertex)) : nullptr;
}

// Vertices, one sub-mesh per run with its whole-quad indices and bounds.
void FillMesh(Mesh& mesh, const DrawRun* runs, int runCount, int total, float canvasAlpha)
{
    mesh.ResizeVertices(uint32_t(total), kAllChannelsMask, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    UIVertex* out = VertexMemory(mesh);
    if (out == nullptr && total > 0)
    {
        mesh.SetSubMeshCount(0, false);
        mesh.SetBounds(AABB());
        return;
    }
    // The indices and sub-mesh records are replaced in place: setting each
    // run's range through the mesh would move every later record each time,
    // and emptying them first would clear the index memory only for it to be
    // written again.
    mesh.m_IndexBuffer.resize(size_t(CountBatchIndices(runs, runCount)) * sizeof(uint16_t));
    mesh.m_SubMeshes.resize(size_t(runCount));
    MinMaxAABB bounds;
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    WriteBatchMesh(runs, runCount, CanvasColorForAlpha(canvasAlpha), linear, out, bounds,
                   reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data()), mesh.m_SubMeshes.data());
    mesh.SetBounds(ToCentreExtents(bounds));
}

// The texture a run binds as "_MainTex": the one its ID names, else the
// built-in white one, so that untextured elements (a caret, a selection)
// draw in their vertex colour; null while that does not exist. Runs mostly
// share their texture, so the last ID's answer is kept for the rebuild.
class MainTextures
{
public:
    const Texture* For(int textureID)
    {
        if (!m_Has || textureID != m_ID)
        {
            m_Texture = PPtr<Texture>(textureID);
            if (m_Texture == nullptr)
                m_Texture = GetBuiltinWhiteTexture();
            m_ID = textureID;
            m_Has = true;
        }
        return m_Texture;
    }

private:
    const Texture* m_Texture = nullptr;
    int m_ID = 0;
    bool m_Has = false;
};

// A block binding the texture as "_MainTex": `reuse`, the run's block of the
// last rebuild, when there is one (refilled unless it binds just that
// texture already), else a new one; null (and `reuse` deleted) without a
// texture.
MaterialPropertyBlock* MainTextureBlock(const Texture* texture, MaterialPropertyBlock* reuse)
{
    if (texture == nullptr)
    {
        delete reuse;
        return nullptr;
    }
    const int dimension = texture->GetDimension();
    const TextureID id = texture->GetTextureID();
    if (reuse != nullptr && reuse->HoldsOnlyTexture(EnginePropertyNames::kMainTex, dimension, id))
        return reuse;
    MaterialPropertyBlock* block = reuse != nullptr ? reuse : new MaterialPropertyBlock();
    block->Clear();
    block->AddPropertyTexture(EnginePropertyNames::kMainTex, dimension, id);
    return block;
}

// Each run's material, block and nested-canvas flag. The blocks of the last
// rebuild are refilled in place, those beyond the runs deleted: made anew,
// each run cost two allocations on every rebuild.
void RecordSubMeshes(const DrawRun* runs, int runCount, BatchMeshEntry& entry)
{
    for (size_t r = size_t(runCount); r < entry.propertyBlocks.size(); ++r)
        delete entry.propertyBlocks[r];
    entry.materials.resize(size_t(runCount), 0);
    entry.propertyBlocks.resize(size_t(runCount), nullptr);
    entry.nestedCanvasFlags.resize(size_t(runCount), 0);
    MainTextures textures;
    for (int r = 0; r < runCount; ++r)
    {
        const DrawRun& run = runs[r];
        MaterialPropertyBlock*& block = entry.propertyBlocks[size_t(r)];
        entry.nestedCanvasFlags[size_t(r)] = run.batchable ? 0 : 1;
        if (!run.batchable)
        {
            delete block;
            block = nullptr;
            continue;
        }
        // The run's own copies: its first element is far off in memory by now.
        entry.materials[size_t(r)] = run.material;
        block = MainTextureBlock(textures.For(run.texture), block);
    }
}

void ClearEntry(BatchMeshEntry& entry)
{
    DestroySingleObject(entry.mesh);
    entry.mesh = nullptr;
    for (MaterialPropertyBlock* block : entry.propertyBlocks)
        delete block;
    entry.materials.clear_dealloc();
    entry.propertyBlocks.clear_dealloc();
}
} // namespace

BatchMeshEntry::~BatchMeshEntry() { ClearEntry(*this); }

Ruvov::Material* BatchMeshEntry::GetMaterial(int subMesh) const
{
    RUVOV_ASSERT(subMesh >= 0 && size_t(subMesh) < materials.size());
    if (m_Resolved.size() < materials.size())
        m_Resolved.resize(materials.size());
    return m_Resolved[size_t(subMesh)].material.Get(PPtr<Ruvov::Material>(materials[size_t(subMesh)]));
}

int BatchMeshEntry::GetPassCount(int subMesh, const Ruvov::Material& material) const
{
    RUVOV_ASSERT(subMesh >= 0 && size_t(subMesh) < m_Resolved.size());
    return Ruvov::Material::GetPassCount(m_Resolved[size_t(subMesh)].shader.Get(material.GetShaderPPtr()));
}

void BuildBatches(const BatchElement* elements, int count, float canvasAlpha, BatchMeshMap& entries)
{
    // The materials are recorded anew; the blocks stay to be refilled.
    for (auto& [index, entry] : entries)
        entry.materials.clear();
    // A reordered copy goes to scratch kept between rebuilds: made anew, its
    // elements were allocated and initialised on every rebuild.
    thread_local std::vector<BatchElement> scratch;
    int n = 0;
    const BatchElement* ordered = entries[0].drawOrder.Ordered(elements, count, scratch, n);
    DynamicArray<DrawRun> runs;
    BuildRuns(ordered, n, runs);
    const std::vector<MeshRunRange> meshes = PackRunsIntoMeshes(runs.data(), int(runs.size()));
    EnsureBatchedMesh(entries[0]);
    if (meshes.empty())
        BuildBatchedMesh(runs.data(), 0, entries[0], canvasAlpha);
    for (size_t m = 0; m < meshes.size(); ++m)
    {
        BatchMeshEntry& entry = entries[unsigned(m)];
        EnsureBatchedMesh(entry);
        BuildBatchedMesh(runs.data() + meshes[m].firstRun, meshes[m].runCount, entry, canvasAlpha);
    }
    // Entries the rebuild did not fill lose their meshes.
    for (auto& [index, entry] : entries)
        if (index != 0 && index >= meshes.size())
            ClearEntry(entry);
}

void BuildBatchedMesh(const DrawRun* runs, int runCount, BatchMeshEntry& entry, float canvasAlpha)
{
    long total = 0;
    for (int r = 0; r < runCount; ++r)
        total += runs[r].vertexCount;
    if (total >= kBatchVertexLimit)
    {
        ErrorString(Format("Canvas element contains more than %d vertices. This is not supported",
                           kBatchVertexLimit - 1));
        if (entry.mesh != nullptr)
        {
            FillMesh(*entry.mesh, runs, 0, 0, canvasAlpha);
            entry.mesh->SetChannelsDirty(kAllChannelsMask, true);
        }
    }
    else if (entry.mesh != nullptr)
    {
        Mesh& mesh = *entry.mesh;
        FillMesh(mesh, runs, runCount, int(total), canvasAlpha);
        mesh.SetChannelsDirty(kAllChannelsMask, true);
    }
    RecordSubMeshes(runs, runCount, entry);
}

void ClearBatchMeshes(BatchMeshMap& entries)
{
    for (auto& [index, entry] : entries)
        ClearEntry(entry);
}

void EnsureBatchedMesh(BatchMeshEntry& entry)
{
    if (entry.mesh != nullptr)
        return;
    entry.mesh = CreateMeshFromCode(kMemGeometry);
    if (entry.mesh == nullptr)
        return;
    entry.mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    entry.mesh->SetHideFlags(kHideAndDontSave);
    entry.mesh->SetName("BatchedMesh");
}

AABB GetBatchMeshBounds(const BatchMeshEntry& entry)
{
    return entry.mesh != nullptr ? entry.mesh->GetBounds() : AABB();
}
} // namespace UI
