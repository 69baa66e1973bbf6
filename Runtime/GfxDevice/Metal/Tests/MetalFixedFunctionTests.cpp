// The Metal device's fixed-function state: what the operations keep, the
// key a draw fills, the program caches and fixed-function draws on the
// stand-in.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionShaderGenerator.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Runs the device's fixed-function path at three depths: the key filled from the current state,
// the programs looked up by that key, and the pixels or constants of a finished draw. SetUp binds
// a 4x4 target with no depth surface and puts the device in a state where nothing but the
// fixed-function program decides what a quad paints.
class MetalFixedFunctionGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&target};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        // Cleared to opaque blue, so a pixel that a red or orange quad missed shows up in the blue
        // channel.
        device().Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
        device().SetProjectionMatrix(Matrix4x4f());
        device().SetViewMatrix(Matrix4x4f());
        // Culling is off, and the depth test passes always and writes nothing, so neither the
        // winding nor the depth of a quad can drop pixels.
        RasterStateDesc noCull;
        noCull.cull = 0;
        device().SetRasterState(device().CreateRasterState(noCull));
        DepthStateDesc always;
        always.zTest = 8;
        always.zWrite = 0;
        device().SetDepthState(device().CreateDepthState(always));
        device().SetBlendState(device().CreateBlendState(BlendStateDesc{}), 0.0f);
    }
    GfxDeviceMetal& device() { return scope.device(); }
    // The key is filled from the device's state at the time of the call and nothing is drawn. Call
    // it after the change under test, with the channels the mesh is meant to feed.
    FixedFunctionState Key(const ChannelAssigns& channels = PositionOnly())
    {
        FixedFunctionState key;
        device().FillFixedFunctionKey(channels, key);
        return key;
    }
    static ChannelAssigns PositionOnly()
    {
        ChannelAssigns channels;
        channels.Bind(kChannelVertex, 1);
        return channels;
    }
    // One unit with the given combiner word, its texture bound.
    void SetOneUnit(uint32_t combiner, TextureID texture, int dimension = 2, const float* matrix = nullptr)
    {
        TextureCombinersHandle handle;
        handle.stageCount = 1;
        handle.stages.resize(1);
        handle.stages[0].colorCombiner = handle.stages[0].alphaCombiner = combiner;
        PreparedTexture prepared;
        prepared.textureID = texture;
        // The texture's dimension shares this field with the identity flag. The flag and the
        // matrix set below have to agree: no matrix given means flag set and identity stored.
        prepared.flags = uint16_t(dimension | (matrix ? 0 : PreparedTexture::kIdentityMatrix));
        if (matrix)
            std::memcpy(prepared.matrix.GetPtr(), matrix, sizeof(float) * 16);
        else
            prepared.matrix.SetIdentity();
        const Vector4f color{0.25f, 0.5f, 0.75f, 1.0f};
        // The handle has one stage, so one prepared texture and one colour are passed. This is
        // what makes the unit count 1 in the keys.
        device().SetTextureCombinersPrepared(&handle, &prepared, &color);
    }
    // Full-target quad through immediate mode; rows of the target read back.
    std::vector<uint8_t> DrawQuad(bool texCoords)
    {
        device().ImmediateBegin(kPrimitiveQuads);
        // The corners are the edges of clip space, so the quad covers all 16 pixels under the
        // matrices from SetUp. The top left corner (-1, 1) gets coordinate (0, 0) and the bottom
        // right (1, -1) gets (1, 1), which puts the first texel row at the top.
        const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& c : corners)
        {
            if (texCoords)
                device().ImmediateTexCoordAll((c[0] + 1) / 2, (1 - c[1]) / 2, 0);
            device().ImmediateVertex(c[0], c[1], 0);
        }
        device().ImmediateEnd();
        // The pass has to end before the texture is read, or the quad may not be in it yet. A
        // second DrawQuad in one test therefore begins a frame and binds the target again.
        EndCurrentMetalRenderPass();
        return ReadMetalTexturePixels(*target.texture);
    }

    MetalDeviceTestScope scope;
    // Declared after the scope because its initializer calls it. Swapping the two members would
    // use the scope before it is constructed.
    MetalRenderSurface& target = scope.NewColorSurface(4, 4);
};

// 0x01010100: scale 1, operand 0 from the texture, op 1 (multiply). Operand 1 is the previous
// result, whose bits are all zero.
constexpr uint32_t kModulateTextureByPrevious = 1u << 24 | 1u << 16 | 1u << 8;

// The same channels as PositionOnly, but reachable from a free function, since the fixture's
// helper is protected.
ChannelAssigns MetalFixedFunctionGLES3Channels()
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    return channels;
}
} // namespace

TEST_F(MetalFixedFunctionGLES3, KeyFillsFollowLightingUnitsFogAndAlphaTest)
{
    // Lighting off: no light bits and none of the lighting flags.
    device().SetFFLighting(false, true, 2);
    // The argument is the first light to switch off, so two stay in use. The key must still report
    // none.
    device().DisableLights(2);
    FixedFunctionState key = Key();
    EXPECT_EQ(key.lightTypes, 0u);
    EXPECT_EQ(key.lightCount, 0);
    EXPECT_EQ(key.flags & 0x66, 0);
    EXPECT_EQ(key.flags & 0x10, 0x10) << "the mesh feeds no colour";

    // Lighting on without lights: every light in use is directional.
    device().SetFFLighting(true, true, 1);
    device().DisableLights(0);
    key = Key();
    // 0x47 is lighting (0x01), the second argument (0x02), directional lights only (0x04) and
    // colour material mode 1 (0x40). With no light in use, nothing contradicts 0x04.
    EXPECT_EQ(key.flags & 0x47, 0x47);

    FixedFunctionLight point;
    // One point light is enough to clear 0x04, and its type fills the lowest four bits of
    // lightTypes.
    point.type = 2;
    device().SetLight(0, point);
    device().DisableLights(1);
    key = Key();
    EXPECT_EQ(key.lightCount, 1);
    EXPECT_EQ(key.lightTypes, 2u);
    EXPECT_EQ(key.flags & 0x04, 0);

    ChannelAssigns lit = PositionOnly();
    lit.Bind(kChannelNormal, 3);
    lit.Bind(kChannelColor, kColorInput);
    key = Key(lit);
    // Binding a normal sets 0x100, and binding a colour clears 0x10, the bit for a mesh without
    // colours.
    EXPECT_EQ(key.flags & 0x110, 0x100);

    GfxFogParams fog;
    // A negative mode must come out as 0, the key's value for no fog, and not wrap round in an
    // unsigned field.
    fog.mode = -1;
    device().EnableFog(fog);
    EXPECT_EQ(Key().fogMode, 0);
    BlendStateDesc always;
    // A test that always passes is keyed as no test, so both share one fragment program. Function
    // 4 can reject fragments and is kept as it is.
    always.alphaTestFunc = 8;
    device().SetBlendState(device().CreateBlendState(always), 0.5f);
    EXPECT_EQ(Key().alphaTestFunction, 0);
    always.alphaTestFunc = 4;
    device().SetBlendState(device().CreateBlendState(always), 0.5f);
    EXPECT_EQ(Key().alphaTestFunction, 4);
}

// The capture starts before the mode is set, so the message is caught whether it comes from the
// setter or from the key fill. 0x60 covers the colour material bits.
TEST_F(MetalFixedFunctionGLES3, AnUnsupportedColorMaterialModeIsReportedAndKeyedAsNone)
{
    LogCapture log;
    device().SetFFLighting(true, false, 3);
    const FixedFunctionState key = Key();
    EXPECT_EQ(key.flags & 0x60, 0);
    EXPECT_NE(log.Text().find("Unsupported color material mode"), std::string::npos) << log.Text();
}

// Bit 0 says the unit's coordinates go through a matrix, bit 1 that they are projected. The scaled
// matrix has 2 as its last element, so w doesn't stay 1: a 2D unit gets 1 + 2 = 3. The same matrix
// on a cube unit gives 1, since a cube lookup uses a direction.
TEST_F(MetalFixedFunctionGLES3, UnitMatrixBitsAndProjection)
{
    float scaled[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}; // element 15 is 2
    const struct
    {
        int dimension, texGen;
        const float* matrix;
        uint32_t bits;
        bool cube;
    } cases[] = {
        {2, 0, nullptr, 0u, false}, // identity, no tex-gen
        {2, 1, nullptr, 1u, false}, // tex-gen alone sets bit 0
        {2, 0, scaled, 3u, false},  // projected 2D
        {4, 0, scaled, 1u, true},   // a cube unit is never projected
    };
    for (const auto& c : cases)
    {
        // The transform is set after the combiners so that its tex-gen mode and matrix are the
        // ones the key sees.
        SetOneUnit(kModulateTextureByPrevious, 0, c.dimension, c.matrix);
        device().SetTextureTransform(0, c.dimension, c.texGen, c.matrix == nullptr, c.matrix);
        const FixedFunctionState key = Key();
        EXPECT_EQ(key.unitCount, 1);
        EXPECT_EQ(key.unitMatrixBits, c.bits) << c.dimension << " " << c.texGen;
        EXPECT_EQ(key.cubeMask, c.cube ? 1 : 0);
    }
    // Tex-gen needs: sphere maps read normals, eye-linear positions.
    device().SetTextureTransform(0, 2, 1, true, nullptr);
    EXPECT_TRUE(device().UnitTexGenUsesNormal(0));
    EXPECT_FALSE(device().UnitTexGenUsesPosition(0));
    device().SetTextureTransform(0, 2, 3, true, nullptr);
    EXPECT_TRUE(device().AnyTexGenUsesPosition());
    EXPECT_FALSE(device().UnitTexGenUsesPosition(1)) << "past the unit count";
    // Invalidation takes the unit count back to 0. Eye-linear was just set on unit 0, yet it no
    // longer counts, because units at or past the count are ignored.
    device().InvalidateState();
    EXPECT_EQ(device().GetFixedFunctionState().unitCount, 0);
    EXPECT_FALSE(device().AnyTexGenUsesPosition());
}

// Shininess is given from 0 to 1 and kept from 0 to 128: 0.5 * 128 = 64, while 2 and -1 are held
// to the ends of the range.
TEST_F(MetalFixedFunctionGLES3, MaterialShininessAndDisabledLights)
{
    const struct
    {
        float given, stored;
    } cases[] = {{0.5f, 64.0f}, {2.0f, 128.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        device().SetMaterial({0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}, {0, 0, 0, 0}, c.given);
        EXPECT_EQ(device().GetFixedFunctionState().shininess, c.stored) << c.given;
    }
    // Ambient and emission are kept with an alpha of 1 whatever was given (0.4 and 0 here). Only
    // the diffuse alpha survives, as 0.5.
    EXPECT_EQ(device().GetFixedFunctionState().ambient.a, 1.0f);
    EXPECT_EQ(device().GetFixedFunctionState().diffuse.a, 0.5f);
    EXPECT_EQ(device().GetFixedFunctionState().emission.a, 1.0f);
    device().DisableLights(2);
    const BuiltinShaderParamValues& values = device().GetBuiltinParamValues();
    // Lights from the given index up to the eighth are left as black directional ones along z (w
    // is 0). A program that still reads them adds no light and finds a usable direction.
    for (int light = 2; light < 8; ++light)
    {
        const Vector4f& position = values.GetVectorParam(kShaderVecLightPosition0 + light);
        EXPECT_EQ(position.z, 1.0f) << light;
        EXPECT_EQ(position.w, 0.0f) << light;
        EXPECT_EQ(values.GetVectorParam(kShaderVecLightColor0 + light).x, 0.0f) << light;
    }
}

TEST_F(MetalFixedFunctionGLES3, AFixedFunctionDrawPaintsTheConstantColour)
{
    LogCapture log;
    device().SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    const std::vector<uint8_t> pixels = DrawQuad(false);
    // Pixels 0, 5 and 15 of the 4x4 target are (0, 0), (1, 1) and (3, 3): two opposite corners and
    // one inside.
    for (int pixel : {0, 5, 15})
    {
        EXPECT_EQ(pixels[size_t(pixel) * 4 + 0], 255) << pixel << log.Text();
        // 0.5 * 255 is 127.5, which may round either way, hence the tolerance of 1.
        EXPECT_NEAR(pixels[size_t(pixel) * 4 + 1], 128, 1) << pixel;
        EXPECT_EQ(pixels[size_t(pixel) * 4 + 2], 0) << pixel;
    }
}

TEST_F(MetalFixedFunctionGLES3, ATexturedUnitModulatesTheColour)
{
    LogCapture log;
    // Texels red, green / blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    device().UploadTexture2D(7, 2, texels, 16, 2, 2, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device().SetTextureParams(7, 2, 0, 1, 1, false, 0);
    SetOneUnit(kModulateTextureByPrevious, 7);
    device().SetTextureTransform(0, 2, 0, true, nullptr);
    // White times a texel is the texel, so the target has to show the texture's own colours.
    device().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    const std::vector<uint8_t> pixels = DrawQuad(true);
    const struct
    {
        int x, y;
        uint8_t rgb[3];
    } expected[] = {{0, 0, {255, 0, 0}}, {3, 0, {0, 255, 0}}, {0, 3, {0, 0, 255}}, {3, 3, {255, 255, 255}}};
    for (const auto& e : expected)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixels[size_t(e.y * 4 + e.x) * 4 + c], e.rgb[c], 1)
                << e.x << "," << e.y << " channel " << c << log.Text();
    device().DeleteTexture(7);
}

TEST_F(MetalFixedFunctionGLES3, KeysDifferingInFragmentStateReuseTheVertexProgram)
{
    MetalFixedFunctionPrograms& programs = GetMetalFixedFunctionPrograms();
    // Counted from here on, since setting the device up may already have generated libraries.
    const int before = programs.generatedLibraries;
    SetOneUnit(kModulateTextureByPrevious, 0);
    device().SetTextureTransform(0, 2, 0, true, nullptr);
    DrawQuad(true);
    // A key that is new to both caches costs one library for the pair, not one for each stage.
    EXPECT_EQ(programs.generatedLibraries, before + 1);
    const size_t vertexPrograms = programs.vertex.size();
    // Only the alpha test differs: a new fragment program, the same vertex one.
    device().BeginFrame();
    RenderSurfaceBase* colors[1] = {&target};
    device().SetRenderTargets(1, colors, nullptr, 0, 0);
    BlendStateDesc test;
    test.alphaTestFunc = 5;
    device().SetBlendState(device().CreateBlendState(test), 0.5f);
    SetOneUnit(kModulateTextureByPrevious, 0);
    device().SetTextureTransform(0, 2, 0, true, nullptr);
    DrawQuad(true);
    // The changed alpha test costs one more library, for the fragment stage alone, and the vertex
    // cache keeps its size.
    EXPECT_EQ(programs.generatedLibraries, before + 2);
    EXPECT_EQ(programs.vertex.size(), vertexPrograms);
    EXPECT_EQ(programs.fragment.size(), 2u);
    // The same state again compiles nothing.
    device().BeginFrame();
    device().SetRenderTargets(1, colors, nullptr, 0, 0);
    // The blend state isn't set again: the one with function 5 still holds, so this key equals the
    // second draw's.
    SetOneUnit(kModulateTextureByPrevious, 0);
    device().SetTextureTransform(0, 2, 0, true, nullptr);
    DrawQuad(true);
    EXPECT_EQ(programs.generatedLibraries, before + 2);
}

namespace
{
// The tex-gen mode a stage's environment has when the combiners are made
// overrides the one it has when they are set; 15 (none) lets the latter hold.
TEST_F(MetalFixedFunctionGLES3, TheCombinersTexGenModeIsTheOneTheirEnvironmentHadWhenMade)
{
    // The bits are what the handle stores for stage 0 when it is made, and keyed is the mode that
    // reaches the key after setting. Mode 0 read from an environment is stored as 15, but a
    // missing sheet stores 0. In the last case that 0 wins over the 4 the environment has at set
    // time.
    struct Case
    {
        bool sheetAtCreation;
        int modeAtCreation;
        int modeAtSet;
        uint32_t bits;
        int keyed;
    };
    const Case cases[] = {
        {true, 1, 0, 1, 1},   // sphere map kept though the environment lost it
        {true, 4, 2, 4, 4},   // cube reflection wins over object linear
        {true, 0, 3, 15, 3},  // none: the environment's mode at set time
        {false, 5, 4, 0, 0},  // made without a sheet: mode 0 replaces it
    };
    for (const Case& c : cases)
    {
        ZudadoDor::PropertySheet sheet;
        const FastPropertyName name("_TexGenTex");
        sheet.SetTextureID(name, device().CreateTextureID(), 4, 4, 0.25f, 0.25f, 1, 1);
        // The pointer leads into the sheet, so changing the mode through it between making and
        // setting is seen by SetTextureCombiners below.
        ZudadoDor::TexEnv* env = sheet.GetTexEnv(name);
        ASSERT_NE(env, nullptr);
        ZudadoDor::TextureBinding binding;
        binding.texture = name;
        binding.colorCombiner = binding.alphaCombiner = kModulateTextureByPrevious;
        env->SetTexGenMode(c.modeAtCreation);
        TextureCombinersHandle* handle =
            device().CreateTextureCombiners(1, &binding, c.sheetAtCreation ? &sheet : nullptr, false, false);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->texGenBits & 15u, c.bits) << c.modeAtCreation;
        env->SetTexGenMode(c.modeAtSet);
        device().SetTextureCombiners(handle, &sheet);
        EXPECT_EQ(Key().texGen[0], c.keyed) << c.modeAtCreation << " then " << c.modeAtSet;
        // The test owns the handle, and each round makes a new one, because the mode is fixed at
        // creation.
        device().DeleteTextureCombiners(handle);
    }
}
} // namespace


namespace
{
// The constants a draw bound: the carried copy its commit left as the
// current block, vertex slot then fragment slot.
std::vector<uint8_t> DrawnConstants(GfxDeviceMetal& device)
{
    const ChannelAssigns channels = MetalFixedFunctionGLES3Channels();
    // Looked up on each call, as the descriptor depends on the tex-gen masks, which a change
    // between two draws may alter.
    const MetalVertexDescriptorEntry entry =
        device.GetVertexDescriptorCache().GetImmediateVertexDescriptor(0, channels.GetSourceMap(), device.GetTexGenMasks());
    EXPECT_EQ(device.PrepareMetalDraw(&entry, channels), 1);
    const MetalConstantRing& ring = device.GetConstantRing();
    std::vector<uint8_t> bytes(ring.GetSlotContents(kShaderVertex),
                               ring.GetSlotContents(kShaderVertex) + kFixedFunctionMetalVertexBlockBytes);
    bytes.insert(bytes.end(), ring.GetSlotContents(kShaderFragment),
                 ring.GetSlotContents(kShaderFragment) + kFixedFunctionMetalFragmentBlockBytes);
    return bytes;
}
} // namespace

// A draw whose constants would come out as the last draw's keeps the block
// that draw left without writing it; after each change below the draw binds
// what a draw writing everything binds, and not the last draw's constants.
TEST_F(MetalFixedFunctionGLES3, ADrawAfterAChangeBindsWhatAFullWriteWould)
{
    // The lambdas capture nothing, so they convert to plain function pointers and reach the device
    // only through their argument.
    struct Case
    {
        const char* change;
        void (*apply)(GfxDeviceMetal& device);
    };
    const Case cases[] = {
        {"colour", [](GfxDeviceMetal& device) { device.SetColor({0.0f, 1.0f, 0.0f, 1.0f}); }},
        {"colour written in place",
         [](GfxDeviceMetal& device) {
             // Changes the colour without calling a device setter, so noticing changes in the
             // setters alone wouldn't be enough.
             device.GetBuiltinParamValues().GetWritableVectorParam(kShaderVecFFColor) = Vector4f{0.0f, 0.0f, 1.0f, 1.0f};
         }},
        {"world moved",
         [](GfxDeviceMetal& device) {
             Matrix4x4f moved;
             moved.SetTranslate(Vector3f(1.5f, 0.0f, 0.0f));
             device.SetWorldMatrix(moved);
         }},
        {"view turned",
         [](GfxDeviceMetal& device) {
             Matrix4x4f view;
             view.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
             device.SetViewMatrix(view);
         }},
        {"projection",
         [](GfxDeviceMetal& device) {
             Matrix4x4f projection;
             projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
             device.SetProjectionMatrix(projection);
         }},
        {"projection inverted", [](GfxDeviceMetal& device) { device.SetInvertProjectionMatrix(true); }},
        {"world moved and moved back",
         [](GfxDeviceMetal& device) {
             Matrix4x4f moved;
             moved.SetTranslate(Vector3f(0.0f, 2.0f, 0.0f));
             device.SetWorldMatrix(moved);
             // Draws between the two moves, so that the last draw's constants are the moved ones.
             // The second move ends at y = -2, and the result still differs from the constants
             // taken at the start.
             DrawnConstants(device);
             moved.SetTranslate(Vector3f(0.0f, -2.0f, 0.0f));
             device.SetWorldMatrix(moved);
         }},
        {"texture matrix", [](GfxDeviceMetal& device) {
             Matrix4x4f scaled;
             scaled.SetScale(Vector3f(2.0f, 3.0f, 1.0f));
             device.SetTextureTransform(0, 2, 0, false, scaled.GetPtr());
         }},
    };
    SetOneUnit(kModulateTextureByPrevious, device().CreateTextureID());
    for (const Case& c : cases)
    {
        // Undoes whatever the previous case changed, so each case starts from the same red,
        // untransformed state.
        device().SetInvertProjectionMatrix(false);
        device().SetTextureTransform(0, 2, 0, true, nullptr);
        device().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        device().SetWorldMatrix(Matrix4x4f());
        device().SetViewMatrix(Matrix4x4f());
        device().SetProjectionMatrix(Matrix4x4f());
        // Drawn twice: the first draw takes in the reset, and the second has nothing new and goes
        // through the path that keeps the block.
        DrawnConstants(device());
        const std::vector<uint8_t> before = DrawnConstants(device()); // repeats: nothing written
        c.apply(device());
        const std::vector<uint8_t> after = DrawnConstants(device());
        EXPECT_NE(after, before) << c.change;
        // Has to come after the draw under test. Reporting a write earlier would force the full
        // path there as well, and the comparison would prove nothing.
        NoteBuiltinShaderValueWrite(); // the next draw writes everything
        EXPECT_EQ(after, DrawnConstants(device())) << c.change;
    }
}

TEST_F(MetalFixedFunctionGLES3, APairLookupAnswersEachKeyAsItsMapsDoAcrossRepeatsChangesAndAClear)
{
    const FixedFunctionState base = Key();
    FixedFunctionState alphaTest = base, lit = base;
    // The two variants differ from the base in one stage each. Three keys therefore make two
    // vertex programs and two fragment programs, as the sizes checked below say.
    alphaTest.alphaTestFunction = 4; // fragment part only
    lit.flags = uint16_t(lit.flags | FixedFunctionState::kLighting); // vertex part only
    struct Step
    {
        const FixedFunctionState* key;
        const char* what;
    };
    // The repeats ask for the pair that was answered last. The final step returns to an older key
    // after another one, when an answer remembered from the last call would be wrong.
    const Step steps[] = {{&base, "first"}, {&base, "repeat"}, {&alphaTest, "alpha test"},
                          {&alphaTest, "alpha test repeat"}, {&lit, "lighting"}, {&base, "back to the first"}};
    MetalFixedFunctionPrograms& programs = GetMetalFixedFunctionPrograms();
    for (const Step& step : steps)
    {
        GpuProgramMetal *vertex = nullptr, *fragment = nullptr;
        GetMetalFixedFunctionProgramPair(*step.key, vertex, fragment);
        // The map is searched with the whole key but compares the vertex part alone, so the alpha
        // test key has to find the base's vertex program. The fragment map does the same with the
        // lighting key.
        const auto foundVertex = programs.vertex.find(*step.key);
        const auto foundFragment = programs.fragment.find(*step.key);
        ASSERT_NE(foundVertex, programs.vertex.end()) << step.what;
        ASSERT_NE(foundFragment, programs.fragment.end()) << step.what;
        EXPECT_EQ(vertex, foundVertex->second) << step.what;
        EXPECT_EQ(fragment, foundFragment->second) << step.what;
    }
    EXPECT_EQ(programs.vertex.size(), 2u);
    EXPECT_EQ(programs.fragment.size(), 2u);

    // After a clear the same key is generated again, not answered from before.
    ClearMetalFixedFunctionPrograms();
    GpuProgramMetal *vertex = nullptr, *fragment = nullptr;
    GetMetalFixedFunctionProgramPair(base, vertex, fragment);
    // The clear sets the count back too, so 1 means that both programs came from one new library.
    // Comparing pointers with the old ones would prove less, since freed memory can be handed out
    // again at the same address.
    EXPECT_EQ(programs.generatedLibraries, 1);
    ASSERT_EQ(programs.vertex.size(), 1u);
    EXPECT_EQ(vertex, programs.vertex.begin()->second);
    EXPECT_EQ(fragment, programs.fragment.begin()->second);
}
