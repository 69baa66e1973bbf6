/*
 * Checks how shader channels are wired to vertex inputs, and how the batch renderer groups queued
 * subsets into draws. The wiring tests use ChannelAssigns alone. The batch tests install callbacks
 * in the engine hooks that note draws as text in gDrawn, so one expected list states both the
 * grouping and the order. Add either queues a subset, draws what was queued before it, or draws
 * the subset at once; Flush draws what is left.
 */
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands in for the renderer component: its kind and particle render mode.
class BaseRenderer
{
public:
    uint8_t kind = kRendererKindMesh;
    int particleRenderMode = 0;
    std::string name;
};

namespace
{
TEST(ChannelAssignsTest, StartsEmptyAndDirect)
{
    ChannelAssigns channels;
    EXPECT_EQ(channels.GetTargetMap(), 0u);
    EXPECT_EQ(channels.GetSourceMap(), 0u);
    EXPECT_TRUE(channels.IsDirectlyWired());
    for (int input = 0; input < kVertexInputCount; ++input)
        EXPECT_EQ(channels.GetSourceForTarget(input), kNoChannel);
}

TEST(ChannelAssignsTest, DirectWiring)
{
    ChannelAssigns channels;
    // These are the pairs that count as direct. The source map has a bit per channel, so channels
    // 0 to 5 give 0x3F. The target map has a bit per input, so inputs 1, 2, 3, 5, 6 and 7 give
    // 0xEE.
    for (auto [channel, input] : {std::pair{0, 1}, {1, 3}, {2, 2}, {3, 5}, {4, 6}, {5, 7}})
        channels.Bind(channel, input);
    EXPECT_TRUE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceMap(), 0x3Fu);
    EXPECT_EQ(channels.GetTargetMap(), 0xEEu);

    // Channel 3 now feeds input 4 besides its direct input 5. One such wire ends direct wiring and
    // removing it brings it back, so the answer has to follow the current wiring and not stay
    // false.
    channels.Bind(3, 4);
    EXPECT_FALSE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetSourceForTarget(4), 3);
    channels.Unbind(4);
    EXPECT_TRUE(channels.IsDirectlyWired());
    EXPECT_EQ(channels.GetTargetMap() & (1u << 4), 0u);
}

TEST(ChannelAssignsTest, InputZeroOnlyMarksTheChannel)
{
    ChannelAssigns channels;
    channels.Bind(0, 0);
    EXPECT_EQ(channels.GetSourceMap(), 1u);
    EXPECT_EQ(channels.GetTargetMap(), 0u);
    EXPECT_EQ(channels.GetSourceForTarget(0), kNoChannel);

    // An input out of range drops the whole call: channel 1 is not marked in the source map
    // either.
    channels.Bind(1, 40); // no such input
    channels.Unbind(-1);
    EXPECT_EQ(channels.GetSourceMap(), 1u);
}

TEST(ChannelAssignsTest, ChannelNames)
{
    struct Case
    {
        const char* name;
        int channel;
    };
    // Case is ignored, but the whole name has to match, so a trailing space fails. The first
    // texture coordinate is known without a number only: TEXCOORD is channel 3 and TEXCOORD1 is
    // channel 4, while TEXCOORD0 is unknown.
    for (const Case& c : {Case{"VERTEX", 0}, Case{"Normal", 1}, Case{"color", 2}, Case{"TEXCOORD", 3},
                          Case{"texcoord1", 4}, Case{"TexCoord1", 4}, Case{"TANGENT", 5}, Case{"TEXCOORD2", -1},
                          Case{"TEXCOORD0", -1}, Case{"COLOUR", -1}, Case{"", -1}, Case{"VERTEX ", -1}})
        EXPECT_EQ(GetShaderChannelFromName(c.name), c.channel) << c.name;
}

// Shared by the callbacks and the tests; SetUp empties it, so a test sees its own draws alone.
std::vector<std::string> gDrawn;

class BatchRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gDrawn.clear();
        BatchRendererCallbacks callbacks;
        callbacks.getRendererKind = [](const BaseRenderer& renderer) { return renderer.kind; };
        callbacks.getParticleRenderMode = [](const BaseRenderer& renderer) { return renderer.particleRenderMode; };
        callbacks.renderSubset = [](BaseRenderer& renderer, int subset, const ChannelAssigns&) {
            gDrawn.push_back(renderer.name + ":" + std::to_string(subset));
        };
        callbacks.drawMeshBatch = [](const BatchItem* items, int count, const ChannelAssigns&) { Batch("mesh", items, count); };
        callbacks.drawSpriteBatch = [](const BatchItem* items, int count, const ChannelAssigns&) { Batch("sprite", items, count); };
        callbacks.drawParticleBatch = [](const BatchItem* items, int count, const ChannelAssigns&) { Batch("particles", items, count); };
        // The hooks are global to the process. TearDown clears them again, or draws in later tests
        // would still land in gDrawn.
        GetEngineHooks().batchRenderer = callbacks;
        withPositions.Bind(0, 1);
        // Wired the same as withPositions but a separate object, which lets a test tell sameness
        // of object from sameness of wiring.
        otherWithPositions.Bind(0, 1);
        withoutPositions.Bind(1, 3);
    }
    void TearDown() override
    {
        GetEngineHooks().batchRenderer = {};
    }

    // Gives texts such as mesh[a,b]: the kind, then the renderer names in queue order. Subset
    // numbers are left out.
    static void Batch(const char* kind, const BatchItem* items, int count)
    {
        std::string text = std::string(kind) + "[";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + items[i].renderer->name;
        gDrawn.push_back(text + "]");
    }

    static BaseRenderer Renderer(const char* name, uint8_t kind = kRendererKindMesh)
    {
        BaseRenderer renderer;
        renderer.name = name;
        renderer.kind = kind;
        return renderer;
    }

    // Declared before services, which takes it by reference: members are built in this order and
    // destroyed in reverse, so the device outlives the scope.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    ChannelAssigns withPositions, otherWithPositions, withoutPositions;
    Matrix4x4f matrix;
};

TEST_F(BatchRendererTest, SameChannelsBatchTogether)
{
    BaseRenderer a = Renderer("a"), b = Renderer("b"), c = Renderer("c");
    BatchRenderer batch;
    batch.Add(&a, 0, &withPositions, matrix, 0);
    batch.Add(&b, 1, &withPositions, matrix, 0);
    // Adding c draws a and b at once, although its channels are wired alike: a batch holds
    // together by the channels object, not by its contents.
    batch.Add(&c, 0, &otherWithPositions, matrix, 0);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"mesh[a,b]"}));
    EXPECT_EQ(batch.GetQueuedCount(), 1u);
    batch.Flush();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"mesh[a,b]", "c:0"})) << "one item draws on its own";
    EXPECT_EQ(batch.GetQueuedCount(), 0u);
    batch.Flush();
    EXPECT_EQ(gDrawn.size(), 2u);
}

TEST_F(BatchRendererTest, SingleItemSetsItsMatrixAndType)
{
    BaseRenderer a = Renderer("a");
    BatchRenderer batch;
    Matrix4x4f world;
    world.SetTranslate({1, 2, 3});
    batch.Add(&a, 2, &withPositions, world, 6);
    // Clearing the log after Add shows that the matrix and the type reach the device when the item
    // is drawn. The type 6 arrives there as two values, 2 and 1.
    device.log.Clear();
    batch.Flush();
    EXPECT_EQ(device.log.calls, (std::vector<std::string>{"SetWorldMatrix", "SetNormalizationBackface 2 1"}));
    EXPECT_EQ(device.GetWorldMatrix()[13], 2.0f);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"a:2"}));
}

TEST_F(BatchRendererTest, KindChangeFlushes)
{
    BaseRenderer a = Renderer("a"), b = Renderer("b"), s1 = Renderer("s1", kRendererKindSprite),
                 s2 = Renderer("s2", kRendererKindSprite);
    BatchRenderer batch;
    batch.Add(&a, 0, &withPositions, matrix, 0);
    batch.Add(&b, 0, &withPositions, matrix, 0);
    // The channels are the same object throughout, so it is the change from mesh to sprite that
    // draws the meshes here.
    batch.Add(&s1, 0, &withPositions, matrix, 0);
    batch.Add(&s2, 0, &withPositions, matrix, 0);
    batch.Flush();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"mesh[a,b]", "sprite[s1,s2]"}));
}

TEST_F(BatchRendererTest, UnbatchableSubsetsDrawAtOnce)
{
    BaseRenderer a = Renderer("a"), b = Renderer("b"), p = Renderer("p", kRendererKindParticleSystem),
                 other = Renderer("x", 2);
    p.particleRenderMode = 4;
    BatchRenderer batch;
    // Four subsets are refused for four reasons: no position channel, particle render mode 4, a
    // kind that has no batch, and texture generation that uses normals. They are drawn in the
    // order added, without a Flush.
    batch.Add(&a, 0, &withoutPositions, matrix, 0);
    batch.Add(&p, 0, &withPositions, matrix, 0);
    batch.Add(&other, 0, &withPositions, matrix, 0);
    device.texGenUsesNormal = true;
    batch.Add(&b, 0, &withPositions, matrix, 0);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"a:0", "p:0", "x:0", "b:0"}));
    EXPECT_EQ(batch.GetQueuedCount(), 0u);

    device.texGenUsesNormal = false;
    device.texGenUsesPosition = true;
    batch.Add(&a, 0, &withPositions, matrix, 0);
    EXPECT_EQ(batch.GetQueuedCount(), 0u);
}

TEST_F(BatchRendererTest, ParticlesBatchOutsideRenderModeFour)
{
    BaseRenderer p1 = Renderer("p1", kRendererKindParticleSystem), p2 = Renderer("p2", kRendererKindParticleSystem);
    BatchRenderer batch;
    batch.Add(&p1, 0, &withPositions, matrix, 0);
    batch.Add(&p2, 0, &withPositions, matrix, 0);
    batch.Flush();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"particles[p1,p2]"}));
}

TEST_F(BatchRendererTest, QueueGrowsPastItsFirstRoom)
{
    // The vector is complete before the first Add, so the queued pointers to its elements stay
    // valid until the flush.
    std::vector<BaseRenderer> renderers(300, Renderer("r"));
    BatchRenderer batch;
    for (BaseRenderer& renderer : renderers)
        batch.Add(&renderer, 0, &withPositions, matrix, 0);
    EXPECT_EQ(batch.GetQueuedCount(), 300u);
    batch.Flush();
    // One draw for 300 items shows that the queue grows without flushing. The word mesh has no r
    // in it, so the count below counts names only.
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(std::count(gDrawn[0].begin(), gDrawn[0].end(), 'r'), 300);
}
} // namespace
