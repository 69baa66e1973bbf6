// Runs of mesh-renderer batch items on a device that accepts batches: small
// meshes merged dynamically up to the vertex and index limits, parts of one
// combined mesh batched statically, and the runs that fall back to drawing
// item by item.
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"

namespace
{
// Drives MeshRenderer::RenderMultiple against a device that agrees to batch and logs the calls as
// text, then compares that log with the expected runs. BatchingDevice overrides the batching
// hooks, and the fixture makes it current in place of the device FilterTest set up. A test builds
// its items with Item, hands them to Run, which empties the log first, and picks lines out of the
// log with Calls. Plain sub-mesh draws land in the same log, so a fallback to item-by-item drawing
// shows up beside the batches.
class BatchingDevice : public RecordingGfxDevice
{
public:
    // Returning true accepts the batch, so the renderer goes on to submit meshes instead of
    // falling back to plain draws.
    bool BeginStaticBatching(const ChannelAssigns&, int topology) override
    {
        log.Record("BeginStaticBatching", topology);
        return true;
    }
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMesh&, const uint16_t*,
                         uint32_t indexCount) override
    {
        log.Record("StaticBatchMesh", firstVertex, vertexCount, indexCount);
    }
    void EndStaticBatching(VBO&, const Matrix4x4f&, int transformType) override
    {
        log.Record("EndStaticBatching", transformType);
    }
    // The tests spell out the logged order: channel mask, total vertices, total indices, topology.
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount,
                              int topology) override
    {
        log.Record("BeginDynamicBatching", channelMask, vertexCount, indexCount, topology);
        return true;
    }
    void DynamicBatchMesh(const Matrix4x4f&, const SourceVertexData&, uint32_t firstVertex, uint32_t vertexCount,
                          const uint16_t*, uint32_t, uint32_t indexCount) override
    {
        log.Record("DynamicBatchMesh", firstVertex, vertexCount, indexCount);
    }
    void EndDynamicBatching(int transformType) override { log.Record("EndDynamicBatching", transformType); }
    // The two fence calls must agree: the value announced as next is the one the following insert
    // returns. Starting from 0, next gives 1 and the insert then returns 1.
    GfxFence InsertCPUFence() override { return ++fence; }
    GfxFence GetNextCPUFence() override { return fence + 1; }

    GfxFence fence = 0;
};

class MeshBatchingTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        // Set after the base set-up so that this device is the one left current.
        SetGfxDevice(&batching);
    }
    void Run(const std::vector<BatchItem>& items)
    {
        // Drops calls logged while meshes and renderers were made or by an earlier Run, so counts
        // cover this run alone.
        batching.log.Clear();
        ChannelAssigns positions;
        positions.Bind(0, 1);
        MeshRenderer::RenderMultiple(items.data(), int(items.size()), positions);
    }
    static BatchItem Item(MeshRenderer& renderer, int type = 0, int subset = 0)
    {
        BatchItem item{};
        item.renderer = &renderer;
        item.subsetIndex = subset;
        item.transformType = type;
        return item;
    }
    // Matches at position 0 only, so "DynamicBatchMesh" does not pick up "BeginDynamicBatching"
    // lines.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : batching.log.calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

    BatchingDevice batching;
};
} // namespace

TEST_F(MeshBatchingTest, TenSmallMeshesFormOneDynamicBatch)
{
    std::vector<BatchItem> items;
    std::vector<Mesh*> used;
    for (int i = 0; i < 10; ++i)
    {
        Mesh* mesh = NewMesh();
        used.push_back(mesh);
        items.push_back(Item(*NewRenderer(mesh), 1));
    }
    Run(items);
    // Ten quads of 4 vertices and 6 indices give 40 and 60; the mask is 1 because positions are
    // the one channel bound.
    EXPECT_EQ(Calls("BeginDynamicBatching"), (std::vector<std::string>{"BeginDynamicBatching 1 40 60 0"}));
    EXPECT_EQ(Calls("DynamicBatchMesh").size(), 10u);
    // The items went in with transform type 1, yet the batch ends with type 2.
    EXPECT_EQ(Calls("EndDynamicBatching"), (std::vector<std::string>{"EndDynamicBatching 2"}))
        << "a uniform scale is carried by the vertices";
    EXPECT_TRUE(Calls("VBO::DrawSubMesh").empty());
    for (Mesh* mesh : used)
    {
        EXPECT_TRUE(mesh->m_WaitOnCPUFence);
        // One fence covers the whole batch: the device's first fence value, 1, is stored in all
        // ten meshes.
        EXPECT_EQ(mesh->m_CurrentCPUFence, 1u);
    }
}

TEST_F(MeshBatchingTest, DynamicRunsEndAt32000IndicesAndBelow65536Vertices)
{
    Mesh* quads = NewMesh(std::vector<int>{75}); // 300 vertices, 450 indices
    std::vector<BatchItem> items;
    // 71 items make 71 * 450 = 31950 indices, and a 72nd would make 32400, past 32000. So 219
    // items split into three runs of 71 and one of 6, four batches in all.
    for (int i = 0; i < 219; ++i)
        items.push_back(Item(*NewRenderer(quads)));
    Run(items);
    const std::vector<std::string> byIndices = Calls("BeginDynamicBatching");
    ASSERT_EQ(byIndices.size(), 4u);
    EXPECT_EQ(byIndices[0], "BeginDynamicBatching 1 21300 31950 0") << "71 items";

    // 300 vertices but one triangle each: the vertex limit ends the run.
    Mesh* sparse = NewMesh(std::vector<int>{75});
    // The corners reach from vertex 0 to vertex 299, so an item still counts 300 vertices while
    // adding just 3 indices.
    const uint32_t corners[] = {0, 1, 299};
    ASSERT_TRUE(sparse->SetTriangles(corners, 3, 0, 0));
    for (BatchItem& item : items)
        item.renderer = NewRenderer(sparse);
    Run(items);
    // 218 items make 65400 vertices and 654 indices; the 219th would make 65700, past the 16-bit
    // index range.
    EXPECT_EQ(Calls("BeginDynamicBatching"), (std::vector<std::string>{"BeginDynamicBatching 1 65400 654 0"}));
    EXPECT_EQ(Calls("VBO::DrawSubMesh").size(), 1u) << "the last item is drawn alone";
}

TEST_F(MeshBatchingTest, RunsOfOneOrOfMixedTransformTypesDrawItemByItem)
{
    MeshRenderer* a = NewRenderer(NewMesh());
    MeshRenderer* b = NewRenderer(NewMesh());
    // Transform types 0 and 4 cannot share a run, which leaves two runs of one item, and a run of
    // one is not batched.
    Run({Item(*a, 0), Item(*b, 4)});
    EXPECT_TRUE(Calls("BeginDynamicBatching").empty());
    EXPECT_EQ(Calls("VBO::DrawSubMesh").size(), 2u);

    Mesh* large = NewMesh(std::vector<int>{76}); // 304 vertices: never batched
    MeshRenderer* c = NewRenderer(large);
    MeshRenderer* d = NewRenderer(large);
    // Both items share a mesh and a transform type, so the vertex count alone keeps them apart.
    Run({Item(*c), Item(*d)});
    EXPECT_TRUE(Calls("BeginDynamicBatching").empty());
    EXPECT_EQ(Calls("VBO::DrawSubMesh").size(), 2u);
}

TEST_F(MeshBatchingTest, PartsOfOneCombinedMeshAreBatchedStatically)
{
    // Parts of 1, 2 and 1 quads occupy vertices 0 to 3, 4 to 11 and 12 to 15.
    Mesh* combined = NewMesh({1, 2, 1});
    MeshRenderer* first = NewRenderer(combined);
    MeshRenderer* second = NewRenderer(combined);
    // A subset index marks the renderer as part of a combined mesh; the loose one below has none
    // and so ends the static run.
    first->SetSubsetIndex(0, 0);
    second->SetSubsetIndex(0, 2);
    MeshRenderer* loose = NewRenderer(NewMesh());
    Run({Item(*first, 0, 0), Item(*second, 0, 2), Item(*loose)});
    EXPECT_EQ(Calls("BeginStaticBatching"), (std::vector<std::string>{"BeginStaticBatching 0"}));
    // Parts 0 and 2 start at vertices 0 and 12, with 4 vertices and 6 indices apiece; the unused
    // middle part is not submitted.
    EXPECT_EQ(Calls("StaticBatchMesh"),
              (std::vector<std::string>{"StaticBatchMesh 0 4 6", "StaticBatchMesh 12 4 6"}));
    EXPECT_EQ(Calls("EndStaticBatching").size(), 1u);
    EXPECT_TRUE(combined->m_WaitOnCPUFence);
    EXPECT_EQ(Calls("VBO::DrawSubMesh").size(), 1u) << "the loose mesh after the static run";
}
