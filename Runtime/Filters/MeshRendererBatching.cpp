// Drawing runs of mesh-renderer batch items: statically combined parts of one
// mesh, small meshes merged into one dynamic buffer, or item by item.
#include "Runtime/Filters/MeshRenderer.h"

#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

namespace
{
constexpr std::uint32_t kMaxDynamicBatchIndices = 32000;
constexpr std::uint32_t kMaxDynamicBatchVertices = 65536; // exclusive
constexpr std::uint32_t kMaxStaticBatchIndices = 0xC000;

// What the walk reads of one item.
struct ItemMesh
{
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
};

ItemMesh Resolve(const BatchItem& item, std::uint32_t wanted)
{
    auto& renderer = static_cast<MeshRenderer&>(*item.renderer);
    ItemMesh out;
    // May build or refresh the scaled copy. That clears the dirty flag, so resolving the same item
    // again within the run gives the same mesh.
    out.mesh = renderer.GetMeshUsedForRendering();
    if (out.mesh != nullptr && out.mesh->GetSubMeshCount() > 0)
        out.vbo = out.mesh->GetSharedVBO(wanted);
    return out;
}

// Strip runs are joined by degenerate triangles: three more indices each.
std::uint32_t BatchIndexCount(const SubMesh& run, std::uint32_t stripJoin)
{
    // Callers pass 1 for the first run and 3 for the following ones: strips of 10 and 20 indices
    // count as 11 + 23 = 34, triangle lists of the same lengths as 30.
    return run.indexCount + (run.topology == kPrimitiveTriangleStrip ? stripJoin : 0);
}

// Serves single items and is the fallback when a batch cannot be started, so it resolves the items
// itself and sets properties and matrix for each one drawn.
void DrawItemByItem(GfxDevice& device, const BatchItem* items, int count, const ChannelAssigns& channels,
                    std::uint32_t wanted)
{
    for (int i = 0; i < count; ++i)
    {
        const ItemMesh resolved = Resolve(items[i], wanted);
        if (resolved.vbo == nullptr)
            continue;
        items[i].renderer->SetCustomPropertiesOnDevice(device);
        device.SetWorldMatrixAndType(items[i].worldMatrix, items[i].transformType);
        DrawUtil::DrawVBOMeshRaw(*resolved.vbo, *resolved.mesh, channels, items[i].subsetIndex);
    }
}

bool DynamicBatchingEnabled()
{
    const BuildSettings* settings = TryGetBuildSettings();
    // Without build settings dynamic batching counts as enabled.
    return settings == nullptr || settings->enableDynamicBatching;
}

// Items [0, end) share the first item's static key, buffer and channels.
int StaticRunEnd(const BatchItem* items, int count, std::uint32_t wanted, const ItemMesh& first, int topology,
                 std::uint32_t& indexTotal)
{
    const int key = items[0].renderer->GetStaticBatchKey();
    indexTotal = BatchIndexCount(GetSubMeshClamped(*first.mesh, items[0].subsetIndex), 1);
    // The first item is in the run whatever its size, so the result is at least 1 and the caller's
    // loop moves forward.
    int end = 1;
    for (; end < count; ++end)
    {
        const BatchItem& item = items[end];
        if (item.transformType != items[0].transformType || item.renderer->GetStaticBatchKey() != key)
            break;
        const ItemMesh next = Resolve(item, wanted);
        // One draw reads from one buffer, so the buffers have to be the same object and not just
        // alike.
        if (next.vbo == nullptr || next.vbo != first.vbo || next.mesh->m_ChannelsInVBO != first.mesh->m_ChannelsInVBO)
            break;
        const SubMesh& run = GetSubMeshClamped(*next.mesh, item.subsetIndex);
        if (run.topology != topology)
            break;
        const std::uint32_t total = indexTotal + BatchIndexCount(run, 3);
        // Tested before the total is stored, so indexTotal covers exactly the accepted items.
        if (total > kMaxStaticBatchIndices)
            break;
        indexTotal = total;
    }
    return end;
}

void DrawStaticRun(GfxDevice& device, const BatchItem* items, int count, const ChannelAssigns& channels,
                   const ItemMesh& first, int topology)
{
    SourceIndexData indices;
    // The first mesh's indices serve the whole run, because equal static keys mean the same mesh.
    first.mesh->GetIndexBufferData(indices);
    // The order matters: the device is asked to begin a batch after the other conditions hold, so
    // none is left open when the items are drawn one by one.
    if (count < 2 || indices.indices == nullptr || !device.BeginStaticBatching(channels, topology))
    {
        DrawItemByItem(device, items, count, channels, channels.GetSourceMap());
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const SubMesh& run = GetSubMeshClamped(*first.mesh, items[i].subsetIndex);
        device.StaticBatchMesh(run.firstVertex, run.vertexCount, run, indices.indices, run.indexCount);
    }
    // The whole run is drawn with the first item's matrix; the parts are not transformed one by
    // one as in a dynamic batch.
    device.EndStaticBatching(*first.vbo, items[0].worldMatrix, items[0].transformType);
    // Inserted after the batch has ended, so the fence lies behind the draw that reads the mesh's
    // buffer.
    first.mesh->m_CurrentCPUFence = device.InsertCPUFence();
    first.mesh->m_WaitOnCPUFence = true;
}

int DynamicRunEnd(const BatchItem* items, int count, std::uint32_t wanted, const ItemMesh& first, int topology,
                  std::uint32_t& vertexTotal, std::uint32_t& indexTotal)
{
    // Merged vertices share one layout, so each mesh has to offer the same part of the wanted
    // channels. Channels that nobody asked for may differ.
    const std::uint32_t channels = first.mesh->m_ChannelsInVBO & wanted;
    const SubMesh& firstRun = GetSubMeshClamped(*first.mesh, items[0].subsetIndex);
    vertexTotal = firstRun.vertexCount;
    indexTotal = BatchIndexCount(firstRun, 1);
    int end = 1;
    for (; end < count; ++end)
    {
        const BatchItem& item = items[end];
        // An item with a static key ends the run and is left for the static path.
        if (item.transformType != items[0].transformType || item.renderer->GetStaticBatchKey() != 0)
            break;
        const ItemMesh next = Resolve(item, wanted);
        if (next.vbo == nullptr || (next.mesh->m_ChannelsInVBO & wanted) != channels)
            break;
        const SubMesh& run = GetSubMeshClamped(*next.mesh, item.subsetIndex);
        if (run.topology != topology || !CanUseDynamicBatching(*next.mesh, wanted, run.vertexCount))
            break;
        const std::uint32_t vertices = vertexTotal + run.vertexCount;
        const std::uint32_t indices = indexTotal + BatchIndexCount(run, 3);
        // A total of 65535 vertices still fits and 65536 ends the run, while exactly 32000 indices
        // are allowed.
        if (vertices >= kMaxDynamicBatchVertices || indices > kMaxDynamicBatchIndices)
            break;
        vertexTotal = vertices;
        indexTotal = indices;
    }
    return end;
}

void DrawDynamicRun(GfxDevice& device, const BatchItem* items, int count, const ChannelAssigns& channels,
                    std::uint32_t wanted, std::uint32_t channelMask, std::uint32_t vertexTotal,
                    std::uint32_t indexTotal, int topology)
{
    // The device is not asked for an empty buffer.
    if (vertexTotal == 0 || indexTotal == 0)
        return;
    // The number of the coming fence is fetched ahead so that the meshes can be marked while they
    // are copied. The InsertCPUFence at the end, after the draw, is the one it refers to.
    const GfxFence fence = device.GetNextCPUFence();
    if (count < 2 || !device.BeginDynamicBatching(channels, channelMask, vertexTotal, indexTotal, topology))
    {
        DrawItemByItem(device, items, count, channels, wanted);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        // Dereferenced without a test because DynamicRunEnd and RenderMultiple let in just items
        // whose mesh and buffer resolved.
        Mesh& mesh = *Resolve(items[i], wanted).mesh;
        const SubMesh& run = GetSubMeshClamped(mesh, items[i].subsetIndex);
        SourceIndexData indices;
        mesh.GetIndexBufferData(indices);
        mesh.m_CurrentCPUFence = fence;
        mesh.m_WaitOnCPUFence = true;
        SourceVertexData vertices;
        mesh.GetVertexBufferData(vertices, wanted);
        // Each item brings its own world matrix, which is what lets meshes at different places
        // share one draw.
        device.DynamicBatchMesh(items[i].worldMatrix, vertices, run.firstVertex, run.vertexCount, indices.indices,
                                run.firstByte, run.indexCount);
    }
    // The merged vertices carry the scale: a uniform scale is passed as non-uniform.
    int type = items[0].transformType;
    // Type 1 becomes 2 and type 5 becomes 6; a type without the lowest bit passes unchanged.
    if (type & 1)
        type = (type & ~1) | 2;
    device.EndDynamicBatching(type);
    device.InsertCPUFence();
}
} // namespace

// Walks the items in order and cuts them into neighbouring runs, so the drawing order is kept. At
// each position it tries a static run, then a dynamic one, and otherwise draws the single item.
void MeshRenderer::RenderMultiple(const BatchItem* items, int count, const ChannelAssigns& channels)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || count <= 0)
        return;
    // Batches are drawn with the first item's custom properties; the item-by-item path sets them
    // again for each item.
    items[0].renderer->SetCustomPropertiesOnDevice(*device);
    const std::uint32_t wanted = channels.GetSourceMap();
    const bool dynamicBatching = DynamicBatchingEnabled();

    for (int i = 0; i < count;)
    {
        const ItemMesh first = Resolve(items[i], wanted);
        if (first.vbo == nullptr)
        {
            ++i;
            continue;
        }
        const SubMesh& run = GetSubMeshClamped(*first.mesh, items[i].subsetIndex);
        const int topology = run.topology;
        // A static key rules out the dynamic path: a static run of one item goes to
        // DrawItemByItem.
        if (items[i].renderer->GetStaticBatchKey() != 0)
        {
            std::uint32_t indexTotal = 0;
            const int end = i + StaticRunEnd(items + i, count - i, wanted, first, topology, indexTotal);
            DrawStaticRun(*device, items + i, end - i, channels, first, topology);
            i = end;
            continue;
        }
        // The first item has to qualify by itself, since DynamicRunEnd tests the ones after it and
        // takes this one as given. Line strips are not merged, because joining them would draw a
        // line between separate meshes.
        if (!dynamicBatching || !CanUseDynamicBatching(*first.mesh, wanted, run.vertexCount) ||
            BatchIndexCount(run, 1) >= kMaxDynamicBatchIndices || topology == kPrimitiveLineStrip)
        {
            DrawItemByItem(*device, items + i, 1, channels, wanted);
            ++i;
            continue;
        }
        std::uint32_t vertexTotal = 0, indexTotal = 0;
        const int end = i + DynamicRunEnd(items + i, count - i, wanted, first, topology, vertexTotal, indexTotal);
        // The channel mask is the one that DynamicRunEnd matched the items against, so the
        // buffer's layout fits them all.
        DrawDynamicRun(*device, items + i, end - i, channels, wanted, first.mesh->m_ChannelsInVBO & wanted,
                       vertexTotal, indexTotal, topology);
        i = end;
    }
}
