// The Metal draw set-up: built-in matrices written at the offsets a program
// uses, property blocks, the device projection and the fog ring.
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalShaderConstants.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Tests the step before a draw, not the pixels. SetUp opens a frame, binds a 16x16 colour and
// depth surface and looks up a descriptor for a mesh that feeds positions alone. A test then sets
// matrices, fog or a property block and calls DrawMarked or PrepareMetalDraw. The results are read
// back from the constant ring's memory and from the recorded Metal calls, so most checks depend on
// which block of the ring a pointer was taken from.
class MetalDrawSetupGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on without a
        // device.
        ASSERT_TRUE(scope.hasDevice());
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&scope.NewColorSurface(16, 16)};
        device().SetRenderTargets(1, colors, &scope.NewDepthSurface(16, 16), 0, 0);
        device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
        channels.Bind(kChannelVertex, 1);
        // The channels have to be bound before this lookup, which is made from them. The entry
        // stays a member because PrepareMetalDraw takes its address on each draw.
        entry = device().GetVertexDescriptorCache().GetVertexDescriptorForDefaultLayout(channels, 0x1, {});
    }

    GfxDeviceMetal& device() { return scope.device(); }
    uint8_t* Slot(int stage) { return device().GetConstantRing().GetSlotContents(stage); }
    // Binds the pair with the vertex parameters given, marks the whole
    // block and prepares one draw.
    uint8_t* DrawMarked(const GpuProgramParameters& vertexParams)
    {
        // These arrays are indexed by shader type: slot 0 stays null, the vertex program is at 1
        // and the fragment program at 2.
        GpuProgram* list[kShaderTypeCount] = {nullptr, programs.vertex.get(), programs.fragment.get()};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertexParams, &programs.fragmentParams};
        const float color[4] = {1, 1, 1, 1};
        const uint8_t* values[kShaderTypeCount] = {nullptr, nullptr, reinterpret_cast<const uint8_t*>(color)};
        device().SetShadersPrepared(nullptr, list, params, values);
        // The fill has to come after SetShadersPrepared and before the draw is prepared. A byte
        // that is still 0xEE afterwards was then not written by the preparation, and whatever the
        // block held earlier can't pass for a fresh write.
        std::memset(Slot(0), 0xEE, size_t(device().GetConstantRing().GetBlockSize()));
        // Both pointers are taken before the preparation, because the ring may have moved to the
        // next draw's block once it returns. A later Slot call can therefore name other memory
        // than the block returned here.
        uint8_t* block = Slot(kShaderVertex);
        fragmentSlot = Slot(kShaderFragment);
        // EXPECT and not ASSERT: gtest's fatal macros return without a value, which a function
        // returning a pointer can't do.
        EXPECT_EQ(device().PrepareMetalDraw(&entry, channels), 1);
        return block;
    }
    static Matrix4x4f Translation(float x, float y, float z)
    {
        Matrix4x4f m;
        m.SetIdentity();
        // Elements are stored column by column, so the translation fills 12 to 14: Translation(1,
        // 2, 0) gives m[12] = 1 and m[13] = 2.
        m[12] = x;
        m[13] = y;
        m[14] = z;
        return m;
    }

    MetalDeviceTestScope scope;
    MetalProgramPair programs;
    ChannelAssigns channels;
    MetalVertexDescriptorEntry entry;
    uint8_t* fragmentSlot = nullptr; // of the last marked draw
};

// The block the last bind of the ring's current buffer at index 0 (vertex
// or fragment) points at.
const uint8_t* BoundBlock(const MetalConstantRing& ring, const char* selector = "setVertexBuffer:offset:atIndex:")
{
    const std::vector<MetalCall> calls = FindMetalCalls(selector);
    // The trailing space stops one buffer's text from matching another's that merely begins with
    // the same characters.
    const std::string buffer = MetalArg(ring.GetCurrentBuffer()) + " ";
    // Walks backwards so that the latest bind wins. With arguments such as "<buffer> 256 0" the
    // offset is 256, while "<buffer> 32 6" is passed over because it doesn't end in " 0". An index
    // of 10 fails too, since its last two characters are "10". The size test keeps the start
    // position of the compare from wrapping below zero.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->arguments.rfind(buffer, 0) == 0 && call->arguments.size() > 2 &&
            call->arguments.compare(call->arguments.size() - 2, 2, " 0") == 0)
        {
            // stol stops at the space after the digits, so the index behind the offset isn't read.
            const long offset = std::stol(call->arguments.substr(buffer.size()));
            // The offset is applied to the ring's current buffer, so this holds only while the
            // ring still uses the buffer that the draw bound.
            return static_cast<const uint8_t*>(ring.GetCurrentBuffer()->contents()) + offset;
        }
    // The failure is not fatal and null goes back to the caller, which has to assert on it before
    // reading.
    ADD_FAILURE() << "no block bound by " << selector;
    return nullptr;
}

void ExpectMatrix(const uint8_t* at, const Matrix4x4f& expected, const char* what)
{
    float stored[16];
    std::memcpy(stored, at, sizeof(stored));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(stored[i], expected[i]) << what << " element " << i;
}
} // namespace

TEST_F(MetalDrawSetupGLES3, TheDeviceProjectionMapsDepthToZeroOne)
{
    Matrix4x4f projection;
    projection.SetIdentity();
    device().SetProjectionMatrix(projection);
    const Matrix4x4f& mapped = device().GetDeviceProjectionMatrix();
    EXPECT_FLOAT_EQ(mapped.Get(2, 2), 0.5f);
    EXPECT_FLOAT_EQ(mapped.Get(2, 3), 0.5f);
    EXPECT_FLOAT_EQ(mapped.Get(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(device().GetProjectionMatrix().Get(2, 2), 1.0f) << "the given one is kept";
}

// World, view and projection each differ from identity, so leaving one out changes the result. The
// world-view translation is (1, 2, -2), and the projection's x scale of 0.5 turns element 12 of
// the product into 0.5.
TEST_F(MetalDrawSetupGLES3, AnMVPOnlyProgramGetsExactlyItsSixtyFourBytes)
{
    Matrix4x4f projection;
    projection.SetIdentity();
    projection[0] = 0.5f;
    device().SetProjectionMatrix(projection);
    device().SetViewMatrix(Translation(0, 0, -2));
    device().SetWorldMatrix(Translation(1, 2, 0));
    const uint8_t* block = DrawMarked(programs.vertexParams);

    Matrix4x4f worldView, mvp;
    device().GetWorldViewMatrix(worldView);
    EXPECT_FLOAT_EQ(worldView[12], 1.0f);
    EXPECT_FLOAT_EQ(worldView[14], -2.0f);
    // The expected product uses the device projection and not the one set above. The two differ in
    // the depth row: element 14 is 0.5 * -2 + 0.5 = -0.5 here and would be -2 with the other.
    MultiplyMatrices4x4(&device().GetDeviceProjectionMatrix(), &worldView, &mvp);
    ExpectMatrix(block, mvp, "mvp");
    const int32_t blockSize = device().GetConstantRing().GetBlockSize();
    const int32_t vertexOffset = device().GetConstantRing().GetSlotOffset(kShaderVertex);
    // The matrix fills bytes 0 to 63 of the vertex slot. The limit counts from the slot's start to
    // the end of the block, so the index stays inside the block while it looks for lost marks.
    for (int32_t i = 64; i < blockSize - vertexOffset; ++i)
        ASSERT_EQ(block[i], 0xEE) << "byte " << i << " of the block after the vertex slot";
}

// The world scales x by 2 and moves it by 3, and the scale parameter's w is 0.5. Halved, the x
// scale is 1, so the inverse moves x by -3. Inverting without the halving would give -1.5.
TEST_F(MetalDrawSetupGLES3, NormalizedScalingHalvesTheWorldBeforeInverting)
{
    GpuProgramParameters params;
    params.GetConstantBuffers().resize(1);
    // Two 4x4 float matrices of 64 bytes each, at offsets 0 and 64.
    params.GetConstantBuffers()[0].size = 128;
    params.AddMatrixParam(0, 0, "_World2Object", 4, 4, 0, nullptr);
    params.AddMatrixParam(64, 0, "_glesNormalMatrix", 4, 4, 0, nullptr);
    params.MakeReady();
    Matrix4x4f world = Translation(3, 0, 0);
    world[0] = 2.0f;
    device().SetViewMatrix(Translation(0, 0, 0));
    device().SetWorldMatrix(world);
    device().GetBuiltinParamValues().SetScaleParam(Vector4f{0, 0, 0, 0.5f});
    device().SetNormalizationBackface(1, false);
    const uint8_t* block = DrawMarked(params);

    Matrix4x4f halved = world, inverse;
    // Scales the upper 3x3 part and leaves out the bottom row (3, 7, 11) and the translation (12
    // to 14), which keeps its 3.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        halved[i] *= 0.5f;
    ASSERT_TRUE(InvertAffineMatrix(halved, inverse));
    ExpectMatrix(block, inverse, "_World2Object");
    EXPECT_FLOAT_EQ(inverse[12], -3.0f);
    // With an identity view the expected normal matrix is the halved world itself without its
    // translation, neither inverted nor transposed.
    Matrix4x4f normal = halved;
    normal[12] = normal[13] = normal[14] = 0.0f;
    ExpectMatrix(block + 64, normal, "_glesNormalMatrix");
}

TEST_F(MetalDrawSetupGLES3, APropertyBlockWritesTheProgramsValuesOnceAndIsEmptied)
{
    FastPropertyName color("_Color");
    MaterialPropertyRecord records[2];
    records[0].name = color.index;
    records[0].columns = 4;
    records[0].offset = 0;
    records[1].name = FastPropertyName("_NotInTheProgram").index;
    records[1].columns = 4;
    // Record offsets count floats, not bytes: 4 is the first of the nines. Those belong to a name
    // the program lacks, so they mustn't reach the fragment values.
    records[1].offset = 4;
    const float values[8] = {0.25f, 0.5f, 0.75f, 1.0f, 9, 9, 9, 9};
    device().SetMaterialProperties(records, 2, values, 8);
    DrawMarked(programs.vertexParams);
    EXPECT_EQ(std::memcmp(fragmentSlot, values, 16), 0);
    EXPECT_TRUE(device().GetMaterialProperties().empty());
    EXPECT_EQ(std::memcmp(Slot(kShaderFragment), values, 16), 0) << "carried into the next draw's block";
}

// A slot takes 32 bytes and there are 1024 of them, so change n is written at n * 32 modulo 32768:
// 32, 64 and so on, and 0 for the 1024th.
TEST_F(MetalDrawSetupGLES3, FogTakesANewSlotOnlyWhenItsValuesChangeAndWraps)
{
    GfxFogParams fog;
    fog.mode = 1;
    fog.start = 10;
    fog.end = 10;
    fog.density = 1;
    fog.color = ColorRGBAf{1.0f, 0.5f, 0.25f, 1.0f};
    device().EnableFog(fog);
    // Repeats the same values, which must not move the ring. If it did, the offset checked next
    // would be 64.
    device().EnableFog(fog);
    EXPECT_EQ(device().GetFogSlotOffset(), 32) << "the first change after creation writes offset 32";
    float params[4];
    const auto* contents = static_cast<const uint8_t*>(device().GetFogConstantBuffer()->contents());
    std::memcpy(params, contents + 32, sizeof(params));
    // With a density of 1 the first value is 1 / sqrt(ln 2) and the second 1 / ln 2, the factors
    // that let the shader use a power of two instead of e.
    EXPECT_FLOAT_EQ(params[0], 1.2011224f);
    EXPECT_FLOAT_EQ(params[1], 1.442695f);
    EXPECT_EQ(params[2], 0.0f) << "start equal to end gives no linear range";
    EXPECT_EQ(params[3], 0.0f);
    // The colour follows the four floats, 16 bytes into the slot (32 + 16 = 48), as half floats.
    // Element 1 is green.
    uint16_t halves[4];
    std::memcpy(halves, contents + 48, sizeof(halves));
    EXPECT_EQ(halves[1], MetalFloatToHalf(0.5f));
    int fogColor = -1;
    ASSERT_TRUE(FindBuiltinVectorParamIndex("_glesFogColor", &fogColor));
    EXPECT_EQ(device().GetBuiltinParamValues().GetVectorParam(fogColor).y, 0.5f);

    fog.end = 20;
    device().EnableFog(fog);
    std::memcpy(params, contents + 64, sizeof(params));
    // The linear terms are -1 / (end - start) and end / (end - start): with 10 and 20 that is -0.1
    // and 20 / 10 = 2.
    EXPECT_FLOAT_EQ(params[2], -0.1f);
    EXPECT_FLOAT_EQ(params[3], 2.0f);
    // Starts at 3 because two changes are already made. Each density differs from the one before,
    // so each call takes a slot.
    for (int change = 3; change <= 1024; ++change)
    {
        fog.density = float(change);
        device().EnableFog(fog);
    }
    EXPECT_EQ(device().GetFogSlotOffset(), 0) << "the 1024th change wraps";
}

TEST_F(MetalDrawSetupGLES3, AFoggedDrawBindsItsSlotAndTheProgramsFogVariants)
{
    GfxFogParams fog;
    fog.mode = 2;
    fog.density = 0.5f;
    device().EnableFog(fog);
    // The log is marked before each draw so that the searches see that draw's calls. Without the
    // second mark below, the fogged draw's bind would still be found after DisableFog.
    MarkMetalCallLog();
    DrawMarked(programs.vertexParams);
    EXPECT_NE(programs.vertex->GetFunction(2), nullptr);
    EXPECT_NE(programs.fragment->GetFunction(2), nullptr);
    const std::string fogBuffer = MetalArg(device().GetFogConstantBuffer());
    bool vertexBound = false, fragmentBound = false;
    for (const MetalCall& call : FindMetalCalls("setVertexBuffer:offset:atIndex:"))
        vertexBound |= call.arguments == fogBuffer + " 32 6";
    for (const MetalCall& call : FindMetalCalls("setFragmentBuffer:offset:atIndex:"))
        fragmentBound |= call.arguments == fogBuffer + " 48 1";
    EXPECT_TRUE(vertexBound);
    EXPECT_TRUE(fragmentBound);

    device().DisableFog();
    MarkMetalCallLog();
    DrawMarked(programs.vertexParams);
    for (const MetalCall& call : FindMetalCalls("setVertexBuffer:offset:atIndex:"))
        EXPECT_NE(call.arguments, fogBuffer + " 32 6");
}

// Only the first draw goes through DrawMarked. The later ones call PrepareMetalDraw directly,
// since setting the shaders again would begin a new layout and hide the sharing this test is
// about.
TEST_F(MetalDrawSetupGLES3, DrawsWithoutANewLayoutShareAnUnchangedBlockAndCopyItBeforeAChange)
{
    device().SetViewMatrix(Translation(0, 0, -2));
    device().SetWorldMatrix(Translation(1, 0, 0));
    MarkMetalCallLog();
    DrawMarked(programs.vertexParams);
    const uint8_t* first = BoundBlock(device().GetConstantRing());
    ASSERT_NE(first, nullptr);
    Matrix4x4f worldView, firstMVP;
    device().GetWorldViewMatrix(worldView);
    MultiplyMatrices4x4(&device().GetDeviceProjectionMatrix(), &worldView, &firstMVP);
    ExpectMatrix(first, firstMVP, "first draw");

    // Nothing changed: the same matrices, whichever block the draw binds.
    MarkMetalCallLog();
    ASSERT_EQ(device().PrepareMetalDraw(&entry, channels), 1);
    const uint8_t* second = BoundBlock(device().GetConstantRing());
    ASSERT_NE(second, nullptr);
    ExpectMatrix(second, firstMVP, "unchanged draw");

    // A new world with no layout between: the draw gets the new matrix in a
    // block of its own; the blocks earlier draws read keep theirs.
    device().SetWorldMatrix(Translation(0, 3, 0));
    MarkMetalCallLog();
    ASSERT_EQ(device().PrepareMetalDraw(&entry, channels), 1);
    const uint8_t* third = BoundBlock(device().GetConstantRing());
    ASSERT_NE(third, nullptr);
    Matrix4x4f thirdMVP;
    device().GetWorldViewMatrix(worldView);
    MultiplyMatrices4x4(&device().GetDeviceProjectionMatrix(), &worldView, &thirdMVP);
    ExpectMatrix(third, thirdMVP, "moved draw");
    // Both pointers lead into live buffer memory, so reading them again shows whether the third
    // draw wrote over a block that an earlier draw still uses.
    ExpectMatrix(first, firstMVP, "first draw's block after the move");
    ExpectMatrix(second, firstMVP, "unchanged draw's block after the move");

    // A property block after a draw that shares its block: the next draw
    // gets the values, the shared block keeps what it held.
    MarkMetalCallLog();
    ASSERT_EQ(device().PrepareMetalDraw(&entry, channels), 1);
    const uint8_t* shared = BoundBlock(device().GetConstantRing(), "setFragmentBuffer:offset:atIndex:");
    ASSERT_NE(shared, nullptr);
    // A copy, because the check at the end compares the block with what it held at this moment.
    const std::vector<uint8_t> held(shared, shared + 16);
    FastPropertyName color("_Color");
    MaterialPropertyRecord record;
    record.name = color.index;
    record.columns = 4;
    record.offset = 0;
    const float values[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // If the block already held these values, neither check below could tell a new block from a
    // shared one that was overwritten.
    ASSERT_NE(std::memcmp(held.data(), values, 16), 0);
    device().SetMaterialProperties(&record, 1, values, 4);
    MarkMetalCallLog();
    ASSERT_EQ(device().PrepareMetalDraw(&entry, channels), 1);
    const uint8_t* withValues = BoundBlock(device().GetConstantRing(), "setFragmentBuffer:offset:atIndex:");
    ASSERT_NE(withValues, nullptr);
    EXPECT_EQ(std::memcmp(withValues, values, 16), 0);
    EXPECT_EQ(std::memcmp(shared, held.data(), 16), 0) << "the earlier draw's fragment values";
}
