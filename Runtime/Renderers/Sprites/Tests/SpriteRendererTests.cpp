/*
 * Checks how sprite renderers store themselves, fill their property block, compute bounds, pack
 * colours and draw, singly through Render and in runs through RenderMultiple. Draws go to one
 * recording test device shared by the tests; a typical case builds renderers, resets the device,
 * draws, then reads back what the device recorded. The order matters, because knobs such as
 * nextFence or refuse are set after the reset and before the draw. Later cases draw several frames
 * from the same items, so that a batch kept from the last frame must still show each change and
 * pass on the new fence. The last two cases call WriteSpriteGeometry directly and compare its
 * packed layout with a wider one, byte by byte.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/SpriteQuadIndices.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Renderers/Sprites/SpriteGeometry.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteBatchTestDevice.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

// Declared at global scope: inside the unnamed namespace below it would name a different function,
// local to this file.
SpriteBatchTestDevice& GetSpriteBatchTestDevice();

namespace
{
// A detached sprite renderer written outside a file (references as
// {instance ID, 0}): the renderer part, then m_Sprite and m_Color.
const Bytes kSpriteRendererBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
    0x01, 0x00, 0x00, 0xff,                         // m_Enabled, no shadows cast or received, no lightmap
    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0x3f, // m_LightmapTilingOffset 1, 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //                        0, 0
    0x01, 0x00, 0x00, 0x00,                         // m_Materials: 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   the default material (not loaded here)
    0x00, 0x00, 0x00, 0x00,                         // m_SubsetIndices: 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_StaticBatchRoot
    0x00, 0x00, 0x00, 0x00,                         // m_UseLightProbes, padding
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_LightProbeAnchor
    0x00, 0x00, 0x00, 0x00,                         // m_SortingLayerID
    0x03, 0x00, 0x00, 0x00,                         // m_SortingOrder 3, padding
    0x4d, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_Sprite 77
    0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x00, 0x3f, // m_Color 0.25, 0.5
    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x40, 0x3f, //         1, 0.75
};

// Produces the renderer with instance ID 0 and no game object, which is why the m_GameObject bytes
// above are zero. Reset and ResetToDefaultSetup then run by hand, in this order, so that the
// fields no case sets hold the defaults the stored bytes expect. The caller gets a plain pointer.
SpriteRenderer* MakeDetachedSpriteRenderer()
{
    auto* renderer = static_cast<SpriteRenderer*>(
        Object::Produce(SpriteRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    renderer->Reset();
    renderer->ResetToDefaultSetup();
    return renderer;
}

// Each bound channel becomes one bit of the mask the device reports: channels 0, 2 and 3 give 1 +
// 4 + 8 = 0xD, and channel 1 makes it 0xF. Cases that expect 0xD or 0xF rely on exactly this set.
ChannelAssigns SpriteChannels(bool withNormal = false)
{
    ChannelAssigns channels;
    channels.Bind(0, 0);
    channels.Bind(2, 2);
    channels.Bind(3, 3);
    if (withNormal)
        channels.Bind(1, 1);
    return channels;
}

// gtest builds a new fixture for each case, so each one gets its own 8 x 4 texture, made before
// SetUp runs. The device outlives the fixture, and what one case recorded would reach the next
// without the reset in SetUp.
class SpriteRendererTest : public ::testing::Test
{
protected:
    void SetUp() override { device().Reset(); }
    static SpriteBatchTestDevice& device() { return GetSpriteBatchTestDevice(); }
    Texture2D* texture = NewSpriteTexture(8, 4);
};
} // namespace

TEST_F(SpriteRendererTest, StoredFormIsTheRendererPartThenSpriteAndColour)
{
    SpriteRenderer* written = MakeDetachedSpriteRenderer();
    // Only the instance ID matters here, as nothing with ID 77 has to be loaded; it is stored as
    // 0x4d followed by seven zero bytes.
    written->SetSprite(PPtr<Sprite>(77));
    written->SetColor({0.25f, 0.5f, 1.0f, 0.75f});
    written->SetSortingOrder(3);
    EXPECT_EQ(kSpriteRendererBytes, WriteObject(*written));

    SpriteRenderer* read = MakeDetachedSpriteRenderer();
    const ReadResult result = ReadObject(*read, kSpriteRendererBytes);
    // Ending exactly at the size of the array shows that reading took every byte: a field too few
    // would stop short, and one too many would run out of bounds.
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(kSpriteRendererBytes.size(), result.end);
    EXPECT_EQ(77, read->GetSprite().GetInstanceID());
    EXPECT_EQ((ColorRGBAf{0.25f, 0.5f, 1.0f, 0.75f}), read->GetColor());
    // Writing the read object again covers the fields that have no check of their own here, since
    // a value lost in reading would change its bytes.
    EXPECT_EQ(kSpriteRendererBytes, WriteObject(*read));

    TypeTree tree;
    GenerateTypeTree(*read, tree);
    EXPECT_STREQ("SpriteRenderer", tree.m_Type.c_str());
    // Stepping back two places from the end needs at least two children, so this stops the case
    // before std::prev could leave the container.
    ASSERT_GE(tree.m_Children.size(), 2u);
    const TypeTree& color = tree.m_Children.back();
    const TypeTree& sprite = *std::prev(tree.m_Children.end(), 2);
    EXPECT_STREQ("m_Sprite", sprite.m_Name.c_str());
    EXPECT_STREQ("PPtr<Sprite>", sprite.m_Type.c_str());
    // The flag that only reports alignment further down the tree is masked out, so the check is
    // that m_Sprite carries no other flag of its own.
    EXPECT_EQ(0, sprite.m_MetaFlag & ~TransferMetaFlags(kAnyChildAlignsMetaFlag));
    EXPECT_STREQ("m_Color", color.m_Name.c_str());
    EXPECT_STREQ("ColorRGBA", color.m_Type.c_str());
    EXPECT_NE(0, color.m_MetaFlag & kAlignAfterMetaFlag);
    const TypeTree* fileID = FindTypeTreeByPath(tree, "m_Sprite.m_FileID");
    ASSERT_NE(nullptr, fileID);
    EXPECT_STREQ("int", fileID->m_Type.c_str());
}

TEST_F(SpriteRendererTest, AFreshRendererCastsAndReceivesNoShadowsAndIsASpriteRenderer)
{
    SpriteRenderer* renderer = MakeSpriteRenderer();
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(kRendererSprite, renderer->GetRendererType());
    // One material slot exists from the start, even when no material is loaded to fill it.
    EXPECT_EQ(1, renderer->GetMaterialCount());
    EXPECT_EQ((ColorRGBAf{1, 1, 1, 1}), renderer->GetColor());
}

TEST_F(SpriteRendererTest, SettingTheSpriteWritesTheTextureAndTexelSizeOnce)
{
    Sprite* sprite = MakeQuadSprite(texture);
    SpriteRenderer* renderer = MakeSpriteRenderer();
    EXPECT_EQ(nullptr, renderer->GetCustomProperties()) << "no sprite, no block";
    renderer->SetSprite(sprite);
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(nullptr, block);
    ASSERT_EQ(2u, block->GetProperties().size());
    const MaterialPropertyRecord& mainTex = block->GetProperties()[0];
    EXPECT_EQ(FastPropertyName("_MainTex").index, mainTex.name);
    EXPECT_EQ(2, mainTex.textureDimension);
    // The block keeps its values as floats, so the texture ID comes back as the bits of a float.
    // It has to be reinterpreted with bit_cast; a numeric conversion would give another number.
    const float* id = block->Find(FastPropertyName("_MainTex"), 1, 1);
    ASSERT_NE(nullptr, id);
    EXPECT_EQ(texture->GetUnscaledTextureID(), std::bit_cast<int>(*id));
    const Vector4f* texel = block->GetVector(FastPropertyName("_MainTex_TexelSize"));
    ASSERT_NE(nullptr, texel);
    // For the 8 x 4 texture the entry holds one texel's size and then the whole size: 0.125, 0.25,
    // 8, 4.
    EXPECT_EQ((Vector4f{1.0f / 8, 1.0f / 4, 8, 4}), *texel);
    const uint32_t hash = renderer->GetCustomPropertiesHash();
    EXPECT_NE(0u, hash);

    // The same sprite again and a new colour change nothing.
    renderer->SetSprite(sprite);
    renderer->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    // The block pointer was taken before the second SetSprite, so this also relies on the renderer
    // keeping the same block. An append instead of an update would show here as three or four
    // entries.
    EXPECT_EQ(2u, block->GetProperties().size());
    EXPECT_EQ(hash, renderer->GetCustomPropertiesHash());
}

TEST_F(SpriteRendererTest, ATexelSizeEntryOfAnotherShapeIsLeftAsIsWithTheBlocksMessage)
{
    SpriteRenderer* renderer = MakeSpriteRenderer();
    // Puts a single float under the name SetSprite wants to use for a vector, before any sprite is
    // set, so the two shapes meet inside the block.
    renderer->GetOrCreatePropertyBlock().AddPropertyFloat(FastPropertyName("_MainTex_TexelSize"), 7.0f);
    LogCapture log;
    renderer->SetSprite(MakeQuadSprite(texture));
    EXPECT_EQ(1u, log.CountContaining("The material property is different from already stored property."));
    const float* value = renderer->GetCustomProperties()->GetFloat(FastPropertyName("_MainTex_TexelSize"));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(7.0f, *value);
}

TEST_F(SpriteRendererTest, WorldBoundsTakeAllEightCornersAndScaleStaysInTheMatrix)
{
    Sprite* sprite = MakeQuadSprite(texture); // 8 x 4 units around the origin
    SpriteRenderer* renderer = MakeSpriteRenderer(sprite);
    Transform* transform = renderer->GetGameObjectPtr()->GetTransform();
    // Scale applies before the turn: half sizes 4 x 2 become 8 x 2, and the quarter turn about z
    // swaps them to 2 x 8. Without the turn, bounds that ignored rotation would pass.
    transform->SetLocalScale({2.0f, 1.0f, 1.0f});
    transform->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const TransformInfo& info = renderer->GetTransformInfo();
    // An inverse scale of 1 goes together with the matrix keeping the full scale: dividing by it
    // again elsewhere would apply the scale twice.
    EXPECT_EQ(1.0f, info.invScale);
    EXPECT_EQ(2u, info.transformType & 3u) << "always non-uniform";
    // Half of the sprite's 8 units of width. The local box leaves out the transform's scale of 2,
    // which appears only in the world box.
    EXPECT_NEAR(4.0f, info.localAABB.m_Extent.x, 1e-5f);
    // Scaled to 16 x 4 and turned a quarter: 4 wide and 16 high.
    EXPECT_NEAR(2.0f, info.worldAABB.m_Extent.x, 1e-4f);
    EXPECT_NEAR(8.0f, info.worldAABB.m_Extent.y, 1e-4f);
    // The first column of the matrix is where the local x axis lands. Its length is the x scale,
    // whatever the rotation, so 2 means the scale is still inside.
    const Vector3f xAxis{info.worldMatrix.Get(0, 0), info.worldMatrix.Get(1, 0), info.worldMatrix.Get(2, 0)};
    EXPECT_NEAR(2.0f, Magnitude(xAxis), 1e-5f) << "the scale is not split off";

    // Without a sprite the local box collapses to zero size instead of keeping some earlier or
    // undefined extent.
    SpriteRenderer* empty = MakeSpriteRenderer();
    EXPECT_EQ(Vector3f(0, 0, 0), empty->GetTransformInfo().localAABB.m_Extent);
    EXPECT_EQ(2u, empty->GetTransformInfo().transformType) << "uniform scale reads as non-uniform too";
}

TEST(SpriteColorTest, PackingClampsConvertsAndRounds)
{
    struct Case
    {
        ColorRGBAf color;
        bool linear;
        ColorRGBA32 expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are clamped to 0..1, then scaled by 255 and rounded: 0.5 gives 127.5 and so 128. In
    // linear space red, green and blue are converted first, 0.5 to about 0.214 and so 55, and 0.2
    // to about 0.033 and so 8. Alpha is not converted and stays 128 or 51. NaN ends as 0 in both
    // spaces, which an ordinary pair of comparisons does not guarantee.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, false, {128, 128, 128, 128}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, true, {55, 55, 55, 128}},
        {{0.04045f, 0.0f, 1.0f, 1.0f}, true, {1, 0, 255, 255}}, // 0.04045 / 12.92 on the linear segment
        {{1.5f, -0.25f, 2.0f, -1.0f}, false, {255, 0, 255, 0}},
        {{1.5f, 0.0f, 0.0f, 1.5f}, true, {255, 0, 0, 255}},
        {{nan, nan, 0.2f, nan}, false, {0, 0, 51, 0}},
        {{nan, 0.2f, nan, 0.2f}, true, {0, 8, 0, 51}},
    };
    // The colour space scope takes an Object to work on; a 1 x 1 texture merely fills that place.
    Object* settings = NewSpriteTexture(1, 1);
    for (const Case& c : cases)
    {
        // The scope lives for one pass of the loop, so a linear case does not leave its colour
        // space to the gamma case after it.
        ScopedColorSpace space(c.linear ? kLinearColorSpace : kGammaColorSpace, *settings);
        EXPECT_EQ(c.expected, ConvertSpriteColor(c.color)) << c.color.r << " " << c.linear;
    }
    // Above 1 the conversion itself does not clamp but goes on as a plain power of 2.4. The clamp
    // belongs to ConvertSpriteColor, which still turns 1.5 into 255.
    EXPECT_NEAR(std::pow(1.5f, 2.4f), GammaToLinearSpace(1.5f), 1e-5f);
    EXPECT_NEAR(0.2140f, GammaToLinearSpace(0.5f), 1e-4f);
}

TEST_F(SpriteRendererTest, RenderWritesTheSpriteIntoOneChunkAndHandsOverTheBlock)
{
    Sprite* sprite = MakeQuadSprite(texture);
    SpriteRenderer* renderer = MakeSpriteRenderer(sprite);
    renderer->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    // Reset once the renderer is complete, so the counts below belong to the single Render call.
    device().Reset();
    renderer->Render(0, SpriteChannels());

    SpriteChunkVBO& chunk = device().chunk;
    // Bits 0, 2 and 3: position, colour and uv, with no normals, since the pass did not bind
    // channel 1.
    EXPECT_EQ(0xDu, chunk.channelMask);
    EXPECT_EQ(0, chunk.renderMode);
    EXPECT_EQ(4u, chunk.committedVertices);
    EXPECT_EQ(6u, chunk.committedIndices);
    EXPECT_EQ(1, chunk.draws);
    EXPECT_EQ(1, device().propertyUploads);
    // The two properties are the texture and its texel size, which setting the sprite put into the
    // block.
    EXPECT_EQ(2u, device().lastPropertyCount);
    const SpriteRenderData& data = sprite->GetRenderData();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data.indices[i], chunk.indices[i]);
    // Position, colour, uv0: 24 bytes a vertex.
    for (int v = 0; v < 4; ++v)
    {
        // A vertex is 12 bytes of position, 4 of colour and 8 of uv, so vertex 2 starts at byte
        // 48. The fields are copied out with memcpy because the buffer is plain bytes, with no
        // Vector3f objects in it to point at.
        const uint8_t* vertex = chunk.vertices.data() + v * 24;
        Vector3f position;
        ColorRGBA32 color;
        Vector2f uv;
        std::memcpy(&position, vertex, 12);
        std::memcpy(&color, vertex + 12, 4);
        std::memcpy(&uv, vertex + 16, 8);
        // Positions arrive unchanged: Render leaves the transform to the device, while a batch
        // carries a matrix for each sprite.
        EXPECT_EQ(data.vertices[v].pos, position);
        EXPECT_EQ((ColorRGBA32{255, 128, 0, 255}), color);
        EXPECT_EQ(data.vertices[v].uv, uv);
    }
}

TEST_F(SpriteRendererTest, NormalsAndTangentsAreWrittenOnlyWhenThePassWantsThem)
{
    SpriteRenderer* renderer = MakeSpriteRenderer(MakeQuadSprite(texture));
    device().Reset();
    renderer->Render(0, SpriteChannels(true));
    EXPECT_EQ(0xFu, device().chunk.channelMask);
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    // Rebuilds the layout for mask 0xF to learn where the normal sits, as the extra channels move
    // the offsets away from the 24-byte form.
    MakeDefaultVertexLayout(0xF, channels, streams);
    Vector3f normal;
    // Adding one stride reads vertex 1 rather than vertex 0, so a normal written only to the first
    // vertex, or a wrong stride, would show.
    std::memcpy(&normal, device().chunk.vertices.data() + streams[0].stride + channels[1].offset, 12);
    EXPECT_EQ(Vector3f(0, 0, -1), normal);
}

TEST_F(SpriteRendererTest, NothingIsDrawnWithoutSpriteIndicesOrChunk)
{
    struct Case
    {
        const char* what;
        Sprite* sprite;
        bool refuse;
    };
    const Case cases[] = {
        {"no sprite", nullptr, false},
        {"no indices", MakeSpriteWithIndexCount(texture, 0), false},
        {"refused chunk", MakeQuadSprite(texture), true},
    };
    for (const Case& c : cases)
    {
        SpriteRenderer* renderer = MakeSpriteRenderer(c.sprite);
        device().Reset();
        // The refusal is set after Reset, so the reset cannot undo it before the draw.
        device().chunk.refuse = c.refuse;
        LogCapture log;
        renderer->Render(0, SpriteChannels());
        EXPECT_EQ(0, device().chunk.draws) << c.what;
        // The block must not be uploaded when nothing follows it, even in the refused case, where
        // that is known only after asking for the chunk.
        EXPECT_EQ(0, device().propertyUploads) << c.what;
        EXPECT_TRUE(log.Prints().empty()) << c.what;
    }
}

namespace
{
// Gives item i a translation of i along x, so a matrix read back from the device tells which item
// it came from: Get(0, 3) is that x. Items without a sprite use up a number too, which makes gaps
// visible. The items hold plain pointers, so the renderers must outlive them.
std::vector<BatchItem> BatchOf(const std::vector<SpriteRenderer*>& renderers)
{
    std::vector<BatchItem> items;
    for (SpriteRenderer* renderer : renderers)
    {
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(float(items.size()), 0, 0));
        items.push_back(BatchItem{matrix, renderer, 0, 0});
    }
    return items;
}
} // namespace

TEST_F(SpriteRendererTest, RunsOfSpritesSplitAt2048Indices)
{
    struct Case
    {
        std::vector<int> indexCounts; // -1: no sprite
        std::vector<std::vector<uint32_t>> batches;
    };
    // A batch closes when the next sprite would take it past 2048 indices: 1000 + 1000 is 2000,
    // and 100 more would be 2100, so the third starts a new batch. Exactly 2048, as 1024 + 1024,
    // still fits. A sprite larger than the limit is not split but gets a batch to itself. Sprites
    // that are absent or have no indices neither close a batch nor open one, so a run of nothing
    // else gives no batch.
    const Case cases[] = {
        {{1000, 1000, 100}, {{1000, 1000}, {100}}},
        {{3000}, {{3000}}},
        {{100, 3000, 100}, {{100}, {3000}, {100}}},
        {{1024, 1024, 6}, {{1024, 1024}, {6}}},
        {{-1, 6, -1, 6, -1}, {{6, 6}}},
        {{-1, 0, -1}, {}},
        {{2048, 2049, 1}, {{2048}, {2049}, {1}}},
    };
    for (const Case& c : cases)
    {
        std::vector<SpriteRenderer*> renderers;
        for (int count : c.indexCounts)
            renderers.push_back(MakeSpriteRenderer(count < 0 ? nullptr : MakeSpriteWithIndexCount(texture, count)));
        const std::vector<BatchItem> items = BatchOf(renderers);
        // MakeSpriteRenderer and MakeSpriteWithIndexCount run before this, so whatever they might
        // send to the device is not counted.
        device().Reset();
        SpriteRenderer::RenderMultiple(items.data(), int(items.size()), SpriteChannels());
        std::vector<std::vector<uint32_t>> batches;
        for (const SpriteBatchRecord& batch : device().batches)
        {
            batches.push_back(batch.spriteIndexCounts);
            uint32_t total = 0;
            for (uint32_t n : batch.spriteIndexCounts)
                total += n;
            // The total announced for the batch must equal the sum over its sprites; 1000 and 1000
            // must come with 2000.
            EXPECT_EQ(total, batch.indexTotal);
            EXPECT_TRUE(batch.ended);
        }
        EXPECT_EQ(c.batches, batches) << ::testing::PrintToString(c.indexCounts);
        // One fence for each batch, so a sprite can wait for the batch that drew it without
        // waiting for the whole run.
        EXPECT_EQ(device().batches.size(), device().insertedFences.size());
    }
}

TEST_F(SpriteRendererTest, ABatchCarriesMatricesColoursAndTheFenceOfItsSprites)
{
    Sprite* first = MakeQuadSprite(texture);
    Sprite* second = MakeQuadSprite(texture);
    SpriteRenderer* a = MakeSpriteRenderer(first);
    SpriteRenderer* b = MakeSpriteRenderer(second);
    b->SetColor({0.0f, 0.0f, 1.0f, 0.5f});
    const std::vector<BatchItem> items = BatchOf({a, b});
    device().Reset();
    // The first batch inserted after this takes 41 as its fence.
    device().nextFence = 41;
    SpriteRenderer::RenderMultiple(items.data(), 2, SpriteChannels());
    ASSERT_EQ(1u, device().batches.size());
    const SpriteBatchRecord& batch = device().batches[0];
    // Two quads of four vertices each.
    EXPECT_EQ(8u, batch.vertexTotal);
    EXPECT_EQ(0xDu, batch.channelMask);
    EXPECT_EQ(1, device().propertyUploads) << "the first renderer's block";
    // The first renderer still has its default white, so all bits are set; the second packs 0.5
    // alpha as 128. Colours follow the order of the items.
    EXPECT_EQ((std::vector<uint32_t>{0xFFFFFFFFu, std::bit_cast<uint32_t>(ColorRGBA32{0, 0, 255, 128})}),
              batch.colors);
    // The second item was placed at x = 1, so matrices keep the order of the items as well.
    EXPECT_EQ(1.0f, batch.matrices[1].Get(0, 3));
    EXPECT_EQ((std::vector<GfxFence>{41}), device().insertedFences);

    // Editing a batched sprite waits on the fence of its batch.
    device().nextFence = 50;
    first->WaitOnPendingFence();
    EXPECT_EQ(41u, device().waitedFences.back());
}

TEST_F(SpriteRendererTest, AFrameLikeTheLastDrawsItsItemsAsTheyAreNow)
{
    // The same items drawn again: the batch is the same but carries this
    // frame's fence to its sprites, each item's matrix as it is now, and
    // the renderer an item names now.
    Sprite* first = MakeQuadSprite(texture);
    SpriteRenderer* a = MakeSpriteRenderer(first);
    SpriteRenderer* b = MakeSpriteRenderer(MakeQuadSprite(texture));
    SpriteRenderer* c = MakeSpriteRenderer(MakeSpriteWithIndexCount(texture, 3));
    std::vector<BatchItem> items = BatchOf({a, b});
    // Captures the items by reference, so edits made between calls reach the next frame. The
    // record is returned by value because the next Reset clears the device's list. Any batch count
    // other than one gives an empty record, which fails the comparison instead of indexing past
    // the end.
    const auto draw = [&](GfxFence fence) {
        device().Reset();
        device().nextFence = fence;
        SpriteRenderer::RenderMultiple(items.data(), int(items.size()), SpriteChannels());
        return device().batches.size() == 1 ? device().batches[0] : SpriteBatchRecord{};
    };
    EXPECT_EQ((std::vector<uint32_t>{6, 6}), draw(41).spriteIndexCounts);
    const SpriteBatchRecord again = draw(60);
    EXPECT_EQ((std::vector<uint32_t>{6, 6}), again.spriteIndexCounts);
    EXPECT_EQ((std::vector<GfxFence>{60}), device().insertedFences);
    device().nextFence = 70;
    first->WaitOnPendingFence();
    // The counter was moved on to 70 first, so 60 can only be the fence stored for the second
    // frame. 41 would mean that reusing the batch left the sprite with the old one.
    EXPECT_EQ(60u, device().waitedFences.back());

    // Only the matrix changes while the renderers stay the same, so this frame still counts as
    // like the last one, and the matrix has to be read from the item again.
    items[1].worldMatrix.SetTranslate(Vector3f(7, 0, 0));
    const SpriteBatchRecord moved = draw(80);
    ASSERT_EQ(2u, moved.matrices.size());
    EXPECT_EQ(7.0f, moved.matrices[1].Get(0, 3));

    items[1].renderer = c;
    EXPECT_EQ((std::vector<uint32_t>{6, 3}), draw(90).spriteIndexCounts) << "another renderer in the same item";
    // The new item repeats the first renderer, so the earlier items all match the last frame and
    // only the count differs.
    items.push_back(items[0]);
    EXPECT_EQ((std::vector<uint32_t>{6, 3, 6}), draw(95).spriteIndexCounts) << "one item more";
}

// The last frame's batch is kept only while every item names the same
// renderer: a change at any place (the items are compared four at a time,
// then one by one) is drawn as it is now.
namespace
{
// Draws the items as one frame whose first batch takes `fence`.
void DrawFrame(SpriteBatchTestDevice& device, const std::vector<BatchItem>& items, GfxFence fence)
{
    // Reset comes first, so that the fence set next is the one the draw starts from. Further
    // batches in the same frame take the following numbers: 41, then 42.
    device.Reset();
    device.nextFence = fence;
    SpriteRenderer::RenderMultiple(items.data(), int(items.size()), SpriteChannels());
}

// The fence a sprite's destruction or edit would wait on; 0 for none.
GfxFence WaitedFence(SpriteBatchTestDevice& device, Sprite* sprite)
{
    // Clearing the list first leaves only this call's wait in it. Waiting also uses up the
    // sprite's fence: a second call with no draw between returns 0.
    device.waitedFences.clear();
    sprite->WaitOnPendingFence();
    return device.waitedFences.empty() ? 0 : device.waitedFences.back();
}
} // namespace

TEST_F(SpriteRendererTest, ASpriteInTwoBatchesWaitsOnTheLaterBatchInEveryFrame)
{
    // 1500 indices each: the same sprite drawn twice fills two batches.
    Sprite* shared = MakeSpriteWithIndexCount(texture, 1500);
    Sprite* firstOnly = MakeQuadSprite(texture);
    // 6 + 1500 indices fit together, but another 1500 would make 3006, so the second use of the
    // shared sprite opens a second batch.
    const std::vector<BatchItem> items =
        BatchOf({MakeSpriteRenderer(firstOnly), MakeSpriteRenderer(shared), MakeSpriteRenderer(shared)});
    DrawFrame(device(), items, 41);
    ASSERT_EQ((std::vector<GfxFence>{41, 42}), device().insertedFences);
    EXPECT_EQ(42u, WaitedFence(device(), shared));
    EXPECT_EQ(41u, WaitedFence(device(), firstOnly));
    EXPECT_EQ(0u, WaitedFence(device(), shared)) << "waited once, nothing new drawn";

    // The items are unchanged, but the waits above have used up the fences, so the repeated frame
    // must hand out new ones: 60 to the first batch and 61 to the second.
    DrawFrame(device(), items, 60);
    ASSERT_EQ((std::vector<GfxFence>{60, 61}), device().insertedFences) << "the batches drawn again";
    EXPECT_EQ(61u, WaitedFence(device(), shared));
    EXPECT_EQ(60u, WaitedFence(device(), firstOnly));
}

TEST_F(SpriteRendererTest, ASpriteDestroyedWhileABatchHoldsItWaitsOnItsLastFence)
{
    Sprite* doomed = MakeQuadSprite(texture);
    Sprite* kept = MakeQuadSprite(texture);
    const std::vector<BatchItem> items = BatchOf({MakeSpriteRenderer(doomed), MakeSpriteRenderer(kept)});
    DrawFrame(device(), items, 41);
    // The second frame repeats the first, so the pending fence moves from 41 to 50; destroying the
    // sprite must wait on 50, and only once.
    DrawFrame(device(), items, 50);
    device().waitedFences.clear();
    DestroySingleObject(doomed);
    EXPECT_EQ((std::vector<GfxFence>{50}), device().waitedFences);

    // The next frame batches anew without the destroyed sprite, and the
    // live one follows it.
    DrawFrame(device(), items, 60);
    ASSERT_EQ(1u, device().batches.size());
    // The items still name the renderer of the destroyed sprite. It is passed over, leaving a
    // single quad of six indices.
    EXPECT_EQ(std::vector<uint32_t>{6}, device().batches[0].spriteIndexCounts);
    EXPECT_EQ(60u, WaitedFence(device(), kept));
    DestroySingleObject(kept);
}

TEST_F(SpriteRendererTest, SpritesLeftOutOfReusedBatchesKeepTheFenceTheyWereDrawnWith)
{
    Sprite* a = MakeQuadSprite(texture);
    Sprite* b = MakeQuadSprite(texture);
    Sprite* c = MakeQuadSprite(texture);
    DrawFrame(device(), BatchOf({MakeSpriteRenderer(a), MakeSpriteRenderer(b)}), 41);
    // The next frame's batch takes the place of the first one.
    const std::vector<BatchItem> next = BatchOf({MakeSpriteRenderer(c)});
    DrawFrame(device(), next, 50);
    // The same item again, so this frame can reuse the batch that holds only the third sprite. Its
    // fence, 60, must not reach the two sprites of the first frame.
    DrawFrame(device(), next, 60);
    EXPECT_EQ(41u, WaitedFence(device(), a));
    EXPECT_EQ(60u, WaitedFence(device(), c));
    device().waitedFences.clear();
    // Destroying a sprite that is no longer in the current batch still waits on 41, the fence of
    // the last batch that drew it.
    DestroySingleObject(b);
    EXPECT_EQ((std::vector<GfxFence>{41}), device().waitedFences);

    // A fence set on the sprite itself stands until it is batched again.
    a->SetPendingFence(70);
    DrawFrame(device(), next, 80);
    // 80 went only to the sprite drawn in that frame, so the fence set by hand is still there.
    EXPECT_EQ(70u, WaitedFence(device(), a));
}

TEST_F(SpriteRendererTest, ASpriteOfARefusedBatchStillWaitsOnAnEarlierBatchThatDrewIt)
{
    // The second batch is refused: the sprite it shares with the first must
    // still wait on the first one's fence, never on an older one.
    Sprite* shared = MakeSpriteWithIndexCount(texture, 1500);
    // 1500 + 1500 is over the 2048 limit, so the one sprite is needed by two batches.
    const std::vector<BatchItem> items = BatchOf({MakeSpriteRenderer(shared), MakeSpriteRenderer(shared)});
    device().Reset();
    device().nextFence = 41;
    // Lets the device take one batch and refuse the next, so the refusal comes after the sprite
    // has already been drawn with fence 41.
    device().batchLimit = 1;
    SpriteRenderer::RenderMultiple(items.data(), 2, SpriteChannels());
    ASSERT_EQ((std::vector<GfxFence>{41}), device().insertedFences);
    EXPECT_EQ(41u, WaitedFence(device(), shared));
}

TEST_F(SpriteRendererTest, ARendererChangedInAnyItemOfAFrameLikeTheLastIsDrawn)
{
    std::vector<SpriteRenderer*> renderers;
    // Eleven items make two groups of four and three left over, so changing each one in turn
    // covers every position in both comparing loops.
    for (int i = 0; i < 11; ++i)
        renderers.push_back(MakeSpriteRenderer(MakeQuadSprite(texture)));
    SpriteRenderer* triangle = MakeSpriteRenderer(MakeSpriteWithIndexCount(texture, 3));
    std::vector<BatchItem> items = BatchOf(renderers);
    const auto indexCounts = [&] {
        device().Reset();
        SpriteRenderer::RenderMultiple(items.data(), int(items.size()), SpriteChannels());
        return device().batches.size() == 1 ? device().batches[0].spriteIndexCounts : std::vector<uint32_t>{};
    };
    const std::vector<uint32_t> quads(items.size(), 6u);
    for (size_t changed = 0; changed < items.size(); ++changed)
    {
        SCOPED_TRACE(testing::Message() << "item " << changed);
        // Draws the unchanged items first, so that the next frame differs from the kept one in a
        // single item. From the second pass on it also shows that putting the quad back is
        // noticed.
        EXPECT_EQ(quads, indexCounts());
        items[changed].renderer = triangle;
        std::vector<uint32_t> expected = quads;
        expected[changed] = 3;
        EXPECT_EQ(expected, indexCounts());
        // Puts the original renderer back, so that changes do not pile up from one pass to the
        // next.
        items[changed].renderer = renderers[changed];
    }
}

TEST_F(SpriteRendererTest, SpritesAfterAGapInARunKeepTheirOwnMatrixColourAndGeometry)
{
    // Items without a sprite or indices sit between drawn ones: each drawn
    // sprite reaches the device with its own item's matrix and colour.
    SpriteRenderer* a = MakeSpriteRenderer(MakeQuadSprite(texture));
    SpriteRenderer* none = MakeSpriteRenderer(nullptr);
    SpriteRenderer* empty = MakeSpriteRenderer(MakeSpriteWithIndexCount(texture, 0));
    SpriteRenderer* b = MakeSpriteRenderer(MakeSpriteWithIndexCount(texture, 3));
    SpriteRenderer* c = MakeSpriteRenderer(MakeQuadSprite(texture));
    b->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    c->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // Places the drawn renderers at items 0, 3 and 5. If positions were counted over drawn sprites
    // only, the matrices would read 0, 1 and 2.
    const std::vector<BatchItem> items = BatchOf({a, none, empty, b, none, c});
    device().Reset();
    SpriteRenderer::RenderMultiple(items.data(), int(items.size()), SpriteChannels());
    ASSERT_EQ(1u, device().batches.size());
    const SpriteBatchRecord& batch = device().batches[0];
    EXPECT_EQ((std::vector<uint32_t>{6, 3, 6}), batch.spriteIndexCounts);
    EXPECT_EQ((std::vector<uint32_t>{0xFFFFFFFFu, std::bit_cast<uint32_t>(ColorRGBA32{255, 0, 0, 255}),
                                     std::bit_cast<uint32_t>(ColorRGBA32{0, 255, 0, 255})}),
              batch.colors);
    ASSERT_EQ(3u, batch.matrices.size());
    EXPECT_EQ(0.0f, batch.matrices[0].Get(0, 3));
    EXPECT_EQ(3.0f, batch.matrices[1].Get(0, 3));
    EXPECT_EQ(5.0f, batch.matrices[2].Get(0, 3));
}

TEST_F(SpriteRendererTest, ABatchDrawsTheSpriteTheRendererNamesNowNotTheOneItDrewBefore)
{
    Sprite* quad = MakeQuadSprite(texture);
    // 12 indices against the quad's 6, so the count alone tells which sprite was drawn.
    Sprite* six = MakeSpriteWithIndexCount(texture, 12);
    SpriteRenderer* renderer = MakeSpriteRenderer(quad);
    const std::vector<BatchItem> items = BatchOf({renderer});
    const auto drawnIndexCounts = [&] {
        device().Reset();
        SpriteRenderer::RenderMultiple(items.data(), 1, SpriteChannels());
        return device().batches.empty() ? std::vector<uint32_t>{} : device().batches[0].spriteIndexCounts;
    };
    EXPECT_EQ(std::vector<uint32_t>{6}, drawnIndexCounts());

    renderer->SetSprite(six);
    EXPECT_EQ(std::vector<uint32_t>{12}, drawnIndexCounts()) << "another sprite set";

    // The referenced sprite destroyed: nothing is drawn, and the renderer
    // never reads the freed sprite.
    DestroySingleObject(six);
    EXPECT_EQ(std::vector<uint32_t>{}, drawnIndexCounts()) << "its sprite destroyed";
    // The renderer's reference must resolve to null after the destruction, not to the old address.
    EXPECT_EQ(nullptr, renderer->GetSpriteObject());

    // Another object destroyed does not lose a live sprite.
    renderer->SetSprite(quad);
    EXPECT_EQ(std::vector<uint32_t>{6}, drawnIndexCounts());
    DestroySingleObject(MakeQuadSprite(texture));
    EXPECT_EQ(std::vector<uint32_t>{6}, drawnIndexCounts()) << "an unrelated object destroyed";
}

TEST_F(SpriteRendererTest, ABatchFollowsEveryChangeToWhatItDrawsAfterTheFirstFrame)
{
    // Each step changes one thing a renderer keeps for its batches and
    // draws a frame: the batch shows the change, read from where the sprite
    // holds its geometry now (a quad in the usual order as the shared list).
    Sprite* sprite = MakeQuadSprite(texture);
    SpriteRenderer* renderer = MakeSpriteRenderer(sprite);
    const std::vector<BatchItem> items = BatchOf({renderer});
    Object* settings = NewSpriteTexture(1, 1);
    // Held by pointer because the linear space has to last from one step to a later one, which a
    // scope inside the loop could not do.
    std::unique_ptr<ScopedColorSpace> linear;
    const auto white = std::bit_cast<uint32_t>(ColorRGBA32{255, 255, 255, 255});
    const auto red = std::bit_cast<uint32_t>(ColorRGBA32{255, 0, 0, 255});
    const auto half = std::bit_cast<uint32_t>(ColorRGBA32{128, 128, 128, 255});
    // The second argument asks for the linear conversion directly, as the gamma space is still in
    // force at this point. Red, green and blue become 55 and alpha stays 255.
    const auto halfLinear = std::bit_cast<uint32_t>(ConvertSpriteColor(ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f}, true));
    // Steps build on each other: a row expects the result of its own change on top of those before
    // it, so rows cannot be reordered or removed alone.
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        uint32_t indexCount;
        uint32_t color;
        bool sharedQuadIndices;
    };
    const Step steps[] = {
        {"first frame", [] {}, 6, white, true},
        {"indices edited", [&] { sprite->GetRenderData().indices = {0, 1, 2}; }, 3, white, false},
        {"vertices moved", [&] { sprite->GetRenderData().vertices.reserve(1000); }, 3, white, false},
        {"the quad's order again", [&] { sprite->GetRenderData().indices = {0, 1, 2, 2, 1, 3}; }, 6, white, true},
        {"same count, other order", [&] { sprite->GetRenderData().indices = {0, 2, 1, 2, 3, 1}; }, 6, white, false},
        {"initialised again", [&] {
             sprite->Initialize(texture, Rectf(0, 0, 4, 4), Vector2f(0, 0), 1.0f, 0, kSpriteMeshFullRect, Vector4f());
         }, 6, white, true},
        {"colour set", [&] { renderer->SetColor({1.0f, 0.0f, 0.0f, 1.0f}); }, 6, red, true},
        {"colour read from stored bytes", [&] {
             SpriteRenderer* source = MakeDetachedSpriteRenderer();
             source->SetSprite(sprite);
             source->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
             ReadObject(*renderer, WriteObject(*source));
         }, 6, half, true},
        {"linear colour space", [&] { linear = std::make_unique<ScopedColorSpace>(kLinearColorSpace, *settings); }, 6,
         halfLinear, true},
        {"gamma again", [&] { linear.reset(); }, 6, half, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.change);
        // The change is applied before the reset, so the record holds this frame's draw alone.
        step.apply();
        device().Reset();
        SpriteRenderer::RenderMultiple(items.data(), 1, SpriteChannels());
        ASSERT_EQ(1u, device().batches.size());
        const SpriteBatchRecord& batch = device().batches[0];
        EXPECT_EQ(std::vector<uint32_t>{step.indexCount}, batch.spriteIndexCounts);
        EXPECT_EQ(std::vector<uint32_t>{step.color}, batch.colors);
        // std::as_const reads through the const access, so the check does not go through the one
        // the steps edit with.
        const SpriteRenderData& data = std::as_const(*sprite).GetRenderData();
        // Compares addresses, not contents: the batch must point at the storage the sprite owns at
        // this moment.
        EXPECT_EQ(std::vector<const void*>{data.vertices.data()}, batch.vertexSources);
        EXPECT_EQ(std::vector<const uint16_t*>{step.sharedQuadIndices ? kSpriteQuadIndices : data.indices.data()},
                  batch.indexSources);
    }
}

TEST_F(SpriteRendererTest, ADeviceThatRefusesBatchesDrawsEachSpriteAtItsMatrix)
{
    SpriteRenderer* a = MakeSpriteRenderer(MakeQuadSprite(texture));
    SpriteRenderer* none = MakeSpriteRenderer();
    SpriteRenderer* b = MakeSpriteRenderer(MakeQuadSprite(texture));
    const std::vector<BatchItem> items = BatchOf({a, none, b});
    device().Reset();
    // Every batch is refused from the start, so each sprite has to be drawn by itself through the
    // chunk, with its matrix set on the device first.
    device().refuseBatches = true;
    SpriteRenderer::RenderMultiple(items.data(), 3, SpriteChannels());
    EXPECT_TRUE(device().batches.empty());
    EXPECT_EQ(2, device().chunk.draws);
    ASSERT_EQ(2u, device().worldMatrices.size());
    EXPECT_EQ(0.0f, device().worldMatrices[0].Get(0, 3));
    // The second drawn sprite is item 2, so x is 2: the item without a sprite is skipped together
    // with its matrix.
    EXPECT_EQ(2.0f, device().worldMatrices[1].Get(0, 3));
    EXPECT_TRUE(device().insertedFences.empty());
}

TEST_F(SpriteRendererTest, TheDefaultMaterialLoadsAfterGraphicsStartAndFillsNewRenderers)
{
    // Registered by the class; without built-in resources it stays null.
    bool registered = false;
    // Looks through all slots, since the order in which classes register is not fixed.
    for (int slot = 0; slot < CallbackArray::kSlotCount; ++slot)
        registered |= GetGlobalCallbacks().afterGraphicsInitialized.Get(slot) == &SpriteRenderer::LoadDefaultMaterial;
    EXPECT_TRUE(registered);
    GetGlobalCallbacks().afterGraphicsInitialized.Invoke();
    EXPECT_TRUE(SpriteRenderer::GetDefaultSpriteMaterial().IsNull());
    SpriteRenderer* renderer = MakeSpriteRenderer();
    // The slot exists although its material is null, so drawing code can count on one material
    // entry.
    ASSERT_EQ(1, renderer->GetMaterialCount());
    EXPECT_TRUE(renderer->GetMaterial(0).IsNull());
}

// Position, colour and uv alone take a packed loop; its bytes must match what
// the per-channel loop writes for the same channels in a wider layout.
TEST(SpriteGeometryTest, PackedPositionColourUVMatchesTheGeneralLayout)
{
    const SpriteVertex vertices[3] = {{Vector3f(-0.5f, 0.25f, 0.0f), Vector2f(0.0f, 1.0f)},
                                      {Vector3f(0.75f, -1.5f, 2.0f), Vector2f(0.5f, 0.125f)},
                                      {Vector3f(3.0f, 0.1f, -0.3f), Vector2f(1.0f, 0.0f)}};
    const uint16_t indices[3] = {0, 2, 1};
    Matrix4x4f matrix;
    // The axis has unit length, 0.36 + 0.64 = 1. Translation, rotation and uneven scale together
    // give the matrix no easy zeros that could hide a swapped term.
    matrix.SetTRS(Vector3f(10.0f, -4.0f, 0.5f), AxisAngleToQuaternion(Vector3f(0.6f, 0.0f, 0.8f), 0.7f),
                  Vector3f(1.5f, 2.0f, 0.75f));
    const ColorRGBA32 colour{10, 20, 30, 40};
    constexpr uint32_t kPacked = 0xD, kWide = 0xF;  // the wide one adds normals

    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(kWide, channels, streams);
    std::vector<uint8_t> packed(3 * 24), wide(3 * streams[0].stride);
    uint16_t packedIndices[3], wideIndices[3];
    // The last argument is the first vertex's place in the shared buffer and is added to each
    // index: 0, 2, 1 become 7, 9, 8.
    WriteSpriteGeometry(packed.data(), packedIndices, kPacked, matrix, vertices, 3, indices, 3, colour, 7);
    WriteSpriteGeometry(wide.data(), wideIndices, kWide, matrix, vertices, 3, indices, 3, colour, 7);

    for (int v = 0; v < 3; ++v)
    {
        const uint8_t* p = packed.data() + v * 24;
        const uint8_t* w = wide.data() + v * streams[0].stride;
        // The comparison is bit for bit, so both loops have to give the same rounding. Reordering
        // the sums in one of them can fail this even if the result is mathematically equal.
        EXPECT_EQ(0, std::memcmp(p, w + channels[0].offset, 12)) << "position of vertex " << v;
        EXPECT_EQ(0, std::memcmp(p + 12, w + channels[2].offset, 4)) << "colour of vertex " << v;
        EXPECT_EQ(0, std::memcmp(p + 16, w + channels[3].offset, 8)) << "uv of vertex " << v;
        EXPECT_EQ(indices[v] + 7, packedIndices[v]);
        EXPECT_EQ(wideIndices[v], packedIndices[v]);
    }
    Vector3f moved;
    // Vertex 1 starts at byte 24. Comparing it with the matrix product shows that the two layouts
    // are not merely wrong in the same way.
    std::memcpy(&moved, packed.data() + 24, 12);
    EXPECT_EQ(matrix.MultiplyPoint3(vertices[1].pos), moved);
}

TEST(SpriteGeometryTest, PackedLayoutMatchesTheGeneralOneForEveryCount)
{
    // Counts around the packed layout's steps of four vertices and four
    // indices, with the indices' 16-bit sums wrapping.
    SpriteVertex vertices[9];
    uint16_t indices[11];
    for (int v = 0; v < 9; ++v)
        vertices[v] = {Vector3f(float(v) * 0.37f - 1.0f, std::sin(float(v)), float(v % 3) * -0.5f),
                       Vector2f(float(v) / 8.0f, 1.0f - float(v) / 16.0f)};
    // Gives 0, 7, 5, 3, 1, 8, 6, 4, 2, 0 and a last value that is replaced below. The indices are
    // copied with an offset and not used to look up vertices, so they may exceed a small vertex
    // count.
    for (int i = 0; i < 11; ++i)
        indices[i] = uint16_t(i * 7 % 9);
    // With the base of 9 added this is 65539, which wraps to 3 in 16 bits. It is index 10, so only
    // the last pass, with 11 indices, reaches it.
    indices[10] = 65530;
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(-3.0f, 1.25f, 7.5f), AxisAngleToQuaternion(Vector3f(0.0f, 0.6f, 0.8f), 1.1f),
                  Vector3f(0.5f, 3.0f, 1.25f));
    const ColorRGBA32 colour{200, 100, 50, 255};
    constexpr uint32_t kPacked = 0xD, kWide = 0xF;
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(kWide, channels, streams);
    // Counts 1 to 3 never fill a step of four, 4 and 8 fill steps exactly, and the others leave a
    // remainder for the loop that finishes.
    for (uint32_t count = 1; count <= 9; ++count)
    {
        // Two more than the vertices, so the indices run from 3 to 11 and their remainder differs
        // from that of the vertices in each pass.
        const uint32_t indexCount = count + 2;
        std::vector<uint8_t> packed(count * 24), wide(count * streams[0].stride);
        std::vector<uint16_t> packedIndices(indexCount), wideIndices(indexCount);
        WriteSpriteGeometry(packed.data(), packedIndices.data(), kPacked, matrix, vertices, count, indices,
                            indexCount, colour, 9);
        WriteSpriteGeometry(wide.data(), wideIndices.data(), kWide, matrix, vertices, count, indices, indexCount,
                            colour, 9);
        for (uint32_t v = 0; v < count; ++v)
        {
            const uint8_t* p = packed.data() + v * 24;
            const uint8_t* w = wide.data() + v * streams[0].stride;
            EXPECT_EQ(0, std::memcmp(p, w + channels[0].offset, 12)) << count << " vertices, position " << v;
            EXPECT_EQ(0, std::memcmp(p + 12, w + channels[2].offset, 4)) << count << " vertices, colour " << v;
            EXPECT_EQ(0, std::memcmp(p + 16, w + channels[3].offset, 8)) << count << " vertices, uv " << v;
        }
        for (uint32_t i = 0; i < indexCount; ++i)
        {
            // The sum is computed as int, so the cast is needed to wrap the expected value as the
            // 16-bit output does.
            EXPECT_EQ(uint16_t(indices[i] + 9), packedIndices[i]) << indexCount << " indices, index " << i;
            EXPECT_EQ(wideIndices[i], packedIndices[i]);
        }
    }
}
