/*
 * Checks how a ShaderState turns pass settings, each a literal or a named float property, into
 * blend, depth, raster and stencil descriptions, and how it applies them. PrepareStateObjects
 * builds device state objects for a key; Apply later selects the sub programs and issues the
 * device calls. The tests compare those calls with the device's log, which they clear after
 * preparing so that creation calls do not count. Capabilities, fog mode, stencil switch and engine
 * hooks outlive a single test, so the fixture resets them.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/ShaderState.h"
#include "Runtime/ZudadoDor/StatePropertyHash.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
constexpr float kStateNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kStateInf = std::numeric_limits<float>::infinity();

// The empty name makes the setting use the number itself, so no sheet is needed to read it.
ParserValue StateLiteral(float value) { return {value, {}}; }

class ShaderStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartUp();
        savedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = savedCaps;
        SetSceneFogMode(0);
        SetPassStencilEnabled(true);
        // One test points these hooks at a ShaderState on its own stack, which is gone by now, so
        // they must not stay set for the next test.
        GetEngineHooks().defaultPassState = nullptr;
        GetEngineHooks().queueFailedShader = nullptr;
        ShutDown();
    }
    // A setting that reads the float property `name`, holding `value`.
    ParserValue Property(const char* name, float value)
    {
        const FastPropertyName property(name);
        sheet.SetFloat(property, value);
        // The literal is 0, so a result that follows `value` shows that the property was read from
        // the sheet.
        return {0, property};
    }
    // The caller holds the one reference and must release it. SetProgram takes its own for a
    // program it accepts, so the tests can release theirs right after it.
    Program* ProgramOf(const char* source, int kind)
    {
        Program* program = new Program(1, kind);
        ShaderErrors errors;
        program->AddSubProgram(new SubProgram(source, errors), 0, 0);
        return program;
    }

    // Declared first, so it is destroyed after the sheet and the state below.
    ShaderTestDevice device;
    GraphicsCaps savedCaps;
    PropertySheet sheet;
    ShaderState state;
};
} // namespace

TEST_F(ShaderStateTest, IntegerSettingsAreClampedBeforeTruncation)
{
    struct Case
    {
        float value;
        int blendFactor; // 0-10
        int colorMask;   // 0-15
        int depthBias;   // the int range
        int readMask;    // low 8 bits
        int zWrite;
    };
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied first. Truncation goes towards zero: -1.5 becomes -1, whose low 8 bits are 255, and
    // -3 gives 253. Infinity becomes INT_MAX, with low bits 255, and minus infinity INT_MIN, with
    // low bits 0. NaN reads as 0 for the integer settings but still turns zWrite on, because it is
    // not equal to 0.
    const Case cases[] = {
        {12.7f, 10, 12, 12, 12, 1},
        {-3.0f, 0, 0, -3, 253, 1},
        {-1.5f, 0, 0, -1, 255, 1},
        {31.0f, 10, 15, 31, 31, 1},
        {511.0f, 10, 15, 511, 255, 1},
        {256.0f, 10, 15, 256, 0, 1},
        {0.0f, 0, 0, 0, 0, 0},
        {kStateNaN, 0, 0, 0, 0, 1},
        {kStateInf, 10, 15, INT_MAX, 255, 1},
        {-kStateInf, 0, 0, INT_MIN, 0, 1},
        {1e20f, 10, 15, INT_MAX, 255, 1},
        {-1e20f, 0, 0, INT_MIN, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const ParserValue value = Property("_StateValue", c.value);
        // One property drives settings with different ranges, so each row shows that every setting
        // applies its own limits: 12.7 gives blend factor 10 but colour mask 12.
        state.srcBlend = state.dstBlendAlpha = value;
        state.colorMask = value;
        state.offsetUnits = state.offsetFactor = value;
        state.stencilReadMask = value;
        state.zWrite = value;
        const ShaderStateDescs descs = state.BuildDescs(&sheet);
        EXPECT_EQ(descs.blend.srcBlend, c.blendFactor);
        EXPECT_EQ(descs.blend.dstBlendAlpha, c.blendFactor);
        EXPECT_EQ(descs.blend.colorMask, c.colorMask);
        EXPECT_EQ(descs.raster.depthBias, c.depthBias);
        EXPECT_EQ(descs.stencil.readMask, c.readMask);
        EXPECT_EQ(descs.depth.zWrite, c.zWrite);
        // NaN is unequal to itself, so this comparison would fail even for a correct copy.
        if (!std::isnan(c.value))
        {
            EXPECT_EQ(descs.raster.slopeDepthBias, c.value) << "the slope factor stays a float";
        }
    }
}

TEST_F(ShaderStateTest, LiteralAlphaBlendGivesItsDescription)
{
    state.srcBlend = state.srcBlendAlpha = StateLiteral(5);
    state.dstBlend = state.dstBlendAlpha = StateLiteral(10);
    state.zTest = StateLiteral(4);
    state.cull = StateLiteral(2);
    // No sheet is needed because no setting names a property.
    const ShaderStateDescs descs = state.BuildDescs(nullptr);
    EXPECT_EQ(descs.blend.srcBlend, 5);
    EXPECT_EQ(descs.blend.dstBlend, 10);
    EXPECT_EQ(descs.blend.srcBlendAlpha, 5);
    EXPECT_EQ(descs.blend.dstBlendAlpha, 10);
    EXPECT_EQ(descs.blend.blendOp, 0);
    EXPECT_EQ(descs.depth.zTest, 4);
    EXPECT_EQ(descs.stencil.enabled, 0) << "unset operation sets leave stencil off";
    EXPECT_EQ(descs.stencil.readMask, 255);

    // The alpha factors 5 and 10 equal the colour ones, so the capability is switched off without
    // making the state unsupported.
    GetGraphicsCaps().hasSeparateAlphaBlend = false;
    state.PrepareStateObjects(0, nullptr);
    EXPECT_TRUE(state.IsSupported()) << "equal alpha factors need no separate alpha blending";
}

TEST_F(ShaderStateTest, BothFacesStencilGoesToTheFacesThatAreDrawn)
{
    struct Case
    {
        int cull;
        int frontComp, backComp;
    };
    // Cull 1 drops front faces and cull 2 back faces. The dropped face keeps comparison 8 and pass
    // operation 0, while a drawn one gets 3 and 7; with cull 0 both faces get them.
    const Case cases[] = {{0, 3, 3}, {1, 8, 3}, {2, 3, 8}};
    state.stencilOps.comp = StateLiteral(3);
    state.stencilOps.pass = StateLiteral(9); // clamped to 7
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cull);
        state.cull = StateLiteral(static_cast<float>(c.cull));
        const StencilStateDesc stencil = state.BuildDescs(nullptr).stencil;
        EXPECT_EQ(stencil.enabled, 1);
        EXPECT_EQ(stencil.frontComp, c.frontComp);
        EXPECT_EQ(stencil.backComp, c.backComp);
        EXPECT_EQ(stencil.frontPass, c.frontComp == 3 ? 7 : 0);
        EXPECT_EQ(stencil.backPass, c.backComp == 3 ? 7 : 0);
    }
}

TEST_F(ShaderStateTest, AnOperationSetNamingAPropertyIsNeverUnset)
{
    StencilOperationSet set;
    EXPECT_TRUE(set.IsUnset());
    // Only the name is set and the literal stays as it was, so the name alone has to count. The
    // property's value may change later, and a set judged by it now could be wrongly left out.
    set.fail.name = FastPropertyName("_StencilFail");
    EXPECT_FALSE(set.IsUnset()) << "even while the property would read 0";
}

TEST_F(ShaderStateTest, IsSupportedChecksBlendCapabilities)
{
    struct Case
    {
        float src, dst, srcAlpha, dstAlpha, op, opAlpha;
        // A pointer to member lets each row say which flag it needs, so one loop can switch any of
        // them off.
        bool GraphicsCaps::*capability;
        const char* what;
    };
    const Case cases[] = {
        {3, 0, 3, 0, 0, 0, &GraphicsCaps::hasBlendSrcDstColor, "SrcColor"},
        {1, 4, 1, 4, 0, 0, &GraphicsCaps::hasBlendSrcDstColor, "OneMinusDstColor"},
        {1, 0, 5, 10, 0, 0, &GraphicsCaps::hasSeparateAlphaBlend, "separate alpha factors"},
        {1, 0, 1, 0, 0, 2, &GraphicsCaps::hasSeparateAlphaBlend, "separate alpha operation"},
        {1, 0, 1, 0, 1, 1, &GraphicsCaps::hasBlendSub, "subtract"},
        {1, 0, 1, 0, 4, 4, &GraphicsCaps::hasBlendMinMax, "max"},
        {1, 0, 1, 0, 7, 7, &GraphicsCaps::hasBlendLogicOps, "logical copy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each row from the saved capabilities with all five flags on, so the single flag
        // cleared below is the only possible cause of a refusal.
        GetGraphicsCaps() = savedCaps;
        for (bool GraphicsCaps::*flag : {&GraphicsCaps::hasBlendSrcDstColor, &GraphicsCaps::hasSeparateAlphaBlend,
                                         &GraphicsCaps::hasBlendSub, &GraphicsCaps::hasBlendMinMax,
                                         &GraphicsCaps::hasBlendLogicOps})
            GetGraphicsCaps().*flag = true;
        ShaderState tested;
        tested.srcBlend = StateLiteral(c.src);
        tested.dstBlend = StateLiteral(c.dst);
        tested.srcBlendAlpha = StateLiteral(c.srcAlpha);
        tested.dstBlendAlpha = StateLiteral(c.dstAlpha);
        tested.blendOp = StateLiteral(c.op);
        tested.blendOpAlpha = StateLiteral(c.opAlpha);
        tested.PrepareStateObjects(0, nullptr);
        EXPECT_TRUE(tested.IsSupported());
        // Cleared after the state was prepared: IsSupported reads the capabilities when it is
        // called, not when the state objects are made.
        GetGraphicsCaps().*c.capability = false;
        EXPECT_FALSE(tested.IsSupported());
    }
}

TEST_F(ShaderStateTest, LogicalAlphaOperationAloneIsNotTested)
{
    // Alpha operation 9 differs from the colour operation, so separate alpha blending must be
    // available, or that check would refuse the state first.
    GetGraphicsCaps().hasSeparateAlphaBlend = true;
    GetGraphicsCaps().hasBlendLogicOps = false;
    state.blendOpAlpha = StateLiteral(9);
    state.PrepareStateObjects(0, nullptr);
    EXPECT_TRUE(state.IsSupported());
}

TEST_F(ShaderStateTest, UnsupportedProgramMarksTheState)
{
    Program* rejected = ProgramOf("bad", kProgramVertex);
    // A refused program yields an empty channel mask and is not stored. The flag it leaves behind
    // is what makes IsSupported fail, since the program slot itself stays empty.
    EXPECT_EQ(state.SetProgram(kProgramVertex, rejected), 0u);
    EXPECT_TRUE(state.notSupported);
    EXPECT_EQ(state.GetProgram(kProgramVertex), nullptr);
    EXPECT_FALSE(state.IsSupported());
    rejected->Release();

    ShaderState other;
    Program* good = ProgramOf("uv", kProgramVertex);
    EXPECT_EQ(other.SetProgram(kProgramVertex, good), (1u << 0) | (1u << 3));
    // One reference is from ProgramOf and one from the state. After the Release below the state
    // holds the last one, so `good` must not be used once ReleasePrograms has run.
    EXPECT_EQ(good->GetRefCount(), 2);
    good->Release();
    other.ReleasePrograms();
    EXPECT_EQ(other.GetProgram(kProgramVertex), nullptr);
}

TEST_F(ShaderStateTest, OneStateSetPerKeyAndSetZeroAsFallback)
{
    const ParserValue cull = Property("_CullMode", 1);
    state.cull = cull;
    state.PrepareStateObjects(0, &sheet);
    // Preparing a key that already has a set does nothing, hence the single raster state in the
    // log.
    state.PrepareStateObjects(0, &sheet);
    EXPECT_EQ(device.log.Count("CreateRasterState"), 1u);
    // Changing the sheet does not touch the set already built: key 7 gets a new one with cull 0,
    // while set 0 keeps cull 1. That is why an unknown key, which falls back to set 0, reads 1
    // below.
    sheet.SetFloat(cull.name, 0);
    state.PrepareStateObjects(7, &sheet);
    ASSERT_EQ(state.stateObjects.size(), 2u);
    EXPECT_EQ(state.FindStateSet(7)->raster->desc.cull, 0);
    EXPECT_EQ(state.FindStateSet(12345), &state.stateObjects[0]) << "a key no material prepared";
    EXPECT_EQ(state.FindStateSet(12345)->raster->desc.cull, 1);
}

TEST_F(ShaderStateTest, CollectStatePropertyNamesVisitsPlainNamesOnce)
{
    PropertySheet defaults;
    const ParserValue mode = Property("_SrcMode", 5);
    defaults.SetFloat(mode.name, 5);
    // Two settings share one name, which must be listed once.
    state.srcBlend = state.srcBlendAlpha = mode;
    // The default sheet has no such property, and this is what raises usesUndeclaredProperties.
    state.stencilOpsBack.zFail = {0, FastPropertyName("_Undeclared")};
    FastPropertyName builtin;
    builtin.index = static_cast<int>(FastPropertyName::kBuiltinVectorTag | 3);
    state.zTest = {0, builtin};
    DynamicArray<FastPropertyName> shaderNames;
    shaderNames.push_back(FastPropertyName("_Undeclared"));

    state.CollectStatePropertyNames(defaults, shaderNames);
    ASSERT_EQ(state.statePropertyNames.size(), 2u);
    EXPECT_EQ(state.statePropertyNames[0], mode.name);
    EXPECT_EQ(state.statePropertyNames[1], FastPropertyName("_Undeclared"));
    EXPECT_TRUE(state.usesUndeclaredProperties);
    // The list began with _Undeclared, so only _SrcMode was added to it.
    EXPECT_EQ(shaderNames.size(), 2u);

    ShaderState literal;
    // With literals only there is nothing to collect, so the state's key never depends on a sheet.
    literal.CollectStatePropertyNames(defaults, shaderNames);
    EXPECT_TRUE(literal.statePropertyNames.empty());
    EXPECT_FALSE(literal.usesUndeclaredProperties);
}

TEST_F(ShaderStateTest, ApplyIssuesTheDeviceCallsInOrder)
{
    // The log shows 3 for this 3.9, so the reference is truncated, not rounded.
    state.stencilRef = Property("_Ref", 3.9f);
    state.alphaTestRef = StateLiteral(0.5f);
    // -1 follows the scene's fog mode, which is 0 at first and gives DisableFog; after
    // SetSceneFogMode(2) the same state asks for EnableFog 2.
    state.fogMode = -1;
    state.PrepareStateObjects(0, &sheet);
    device.log.Clear();

    EXPECT_EQ(state.Apply(0, &sheet, nullptr), nullptr) << "no vertex program";
    const std::vector<std::string> expected = {
        "DisableFog", "SetShadersPrepared", "SetFFLighting 0 0 0", "SetColor 0 0 0 1",
        "SetBlendState 0.5", "SetDepthState", "SetRasterState", "SetStencilState 3",
    };
    // The whole list is compared, so an added, missing or moved call fails the test. With lighting
    // off and no vertex program the colour is set and the material is not.
    EXPECT_EQ(device.log.calls, expected);

    SetSceneFogMode(2);
    SetPassStencilEnabled(false);
    state.lighting = true;
    device.log.Clear();
    state.Apply(0, &sheet, nullptr);
    EXPECT_EQ(device.log.calls[0], "EnableFog 2");
    EXPECT_EQ(device.log.Count("SetMaterial"), 1u) << "lighting on";
    EXPECT_EQ(device.log.Count("SetStencilState"), 0u) << "stencil switch off";
}

TEST_F(ShaderStateTest, AThreadedClientRecordsProgramsAndUnresolvedSettings)
{
    Program* vertex = ProgramOf("vec:1", kProgramVertex);
    state.SetProgram(kProgramVertex, vertex);
    vertex->Release();
    state.fogMode = 3;
    state.alphaTestRef = Property("_Cutoff", 0.5f);
    state.PrepareStateObjects(0, &sheet);
    // Switched only after the program is set and the state objects are prepared, so nothing but
    // Apply runs in threaded mode.
    device.ActAsThreadedClient();
    device.log.Clear();
    state.Apply(0, &sheet, nullptr);
    // The blend entry carries the index of _Cutoff instead of 0.5, because the value is left to be
    // looked up when the recorded call is played back. The stencil reference is a literal and goes
    // out as its number.
    const std::vector<std::string> expected = {
        "RecordEnableFog 3", "SetShadersMainThread 1", "SetFFLighting 0 0 0", "RecordSetMaterial", "RecordSetColor",
        "RecordSetBlendState " + std::to_string(state.alphaTestRef.name.index), "SetDepthState", "SetRasterState",
        "SetStencilState 0",
    };
    EXPECT_EQ(device.log.calls, expected);
}

TEST_F(ShaderStateTest, UndeclaredStatePropertiesRecomputeTheKey)
{
    PropertySheet defaults;
    // The value goes into the fixture's sheet while `defaults` stays empty, which makes the
    // property undeclared.
    state.zTest = Property("_ZTestUndeclared", 2);
    state.CollectStatePropertyNames(defaults, state.statePropertyNames);
    ASSERT_TRUE(state.usesUndeclaredProperties);
    state.PrepareStateObjects(0, &sheet);
    // The caller passes key 0, but the state computes its own from the sheet and finds no set
    // under it, so Apply itself builds the second one, with zTest 2.
    state.Apply(0, &sheet, nullptr);
    ASSERT_EQ(state.stateObjects.size(), 2u);
    EXPECT_EQ(state.stateObjects[1].key, ComputeStatePropertyHash(state.statePropertyNames, &sheet));
    EXPECT_EQ(state.stateObjects[1].depth->desc.zTest, 2);
}

TEST_F(ShaderStateTest, ApplyPreparesFogVariantsAndValuesForThreadableDevices)
{
    Program* vertex = ProgramOf("fog vec:2 uv", kProgramVertex);
    state.SetProgram(kProgramVertex, vertex);
    vertex->Release();
    state.fogMode = 1;
    state.PrepareStateObjects(0, &sheet);
    // From here on the log holds what Apply does, which shows that the fog variant is prepared at
    // draw time and not by PrepareStateObjects.
    device.log.Clear();
    const ChannelAssigns* channels = state.Apply(0, &sheet, nullptr);
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->GetSourceForTarget(5), 3);
    // The linear-fog set was never made ready, so the device prepares it.
    EXPECT_EQ(device.log.Count("PrepareFogVariant 1"), 1u);
    EXPECT_EQ(device.log.Count("SetMaterial"), 1u) << "a vertex program is set";
}

TEST_F(ShaderStateTest, FogVariantTheDeviceCannotMakeDrawsWithTheUnfoggedSet)
{
    Program* vertex = ProgramOf("fog vec:2 uv", kProgramVertex);
    state.SetProgram(kProgramVertex, vertex);
    // Still valid after the Release below, because the state keeps a reference to the program that
    // owns it.
    SubProgram* subProgram = vertex->GetSubProgram(0);
    vertex->Release();
    state.fogMode = 2;
    state.PrepareStateObjects(0, &sheet);
    struct Case
    {
        int answer;
        int expectedSet;
    };
    // Fog mode 2 uses parameter set 2 when the device can make the variant. Answer 0 means it
    // cannot, and the draw takes set 0, the one without fog. The parameter sets are compared by
    // address, since their contents could look alike.
    for (const Case& c : {Case{-1, 2}, Case{0, 0}})
    {
        device.fogVariantAnswer = c.answer;
        device.log.Clear();
        state.Apply(0, &sheet, nullptr);
        EXPECT_EQ(device.log.Count("PrepareFogVariant 2"), 1u);
        EXPECT_EQ(device.preparedParams[kProgramVertex], &subProgram->GetParams(c.expectedSet)) << c.answer;
    }
}

TEST_F(ShaderStateTest, GlslFragmentWithoutVertexFallsBackToTheDefaultShader)
{
    // The hook lambdas capture nothing, so they reach this data through statics. Both are assigned
    // again below because statics keep their values if the test is run more than once in a
    // process.
    static ShaderState* sDefault = nullptr;
    static int sQueued = 0;
    ShaderState fallback;
    Program* defaultVertex = ProgramOf("uv", kProgramVertex);
    fallback.SetProgram(kProgramVertex, defaultVertex);
    defaultVertex->Release();
    sDefault = &fallback;
    sQueued = 0;
    GetEngineHooks().defaultPassState = []() -> const ShaderState* { return sDefault; };
    GetEngineHooks().queueFailedShader = [](Shader*) { ++sQueued; };

    Program* fragment = ProgramOf("glsl", kProgramFragment);
    state.SetProgram(kProgramFragment, fragment);
    fragment->Release();
    SubProgram* selected[kShaderTypeCount];
    // A GLSL fragment program cannot be used without its vertex program, so the whole selection
    // comes from the default pass. The fragment slot is emptied as well, not filled from the
    // state's own program.
    state.SelectSubPrograms(nullptr, selected);
    EXPECT_EQ(selected[kProgramVertex], fallback.GetProgram(kProgramVertex)->GetSubProgram(0));
    EXPECT_EQ(selected[kProgramFragment], nullptr) << "the default pass has no fragment program";
    EXPECT_EQ(sQueued, 1);
}

TEST(StatePropertyHash, EmptyListIsZeroAndHeapBuffersHashLikeStackOnes)
{
    StartUp();
    DynamicArray<FastPropertyName> names;
    EXPECT_EQ(ComputeStatePropertyHash(names, nullptr), 0u);

    // 600 names need 2400 bytes: above the stack limit.
    PropertySheet sheet;
    // Collects the raw 4 bytes of each float in the order of the names, which is the layout the
    // key is computed from. Listing the same names in another order would give other bytes.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 600; ++i)
    {
        const FastPropertyName name(("_Hashed" + std::to_string(i)).c_str());
        const float value = static_cast<float>(i) * 0.5f;
        sheet.SetFloat(name, value);
        names.push_back(name);
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    // The same 2400 bytes are hashed here as one plain buffer, so equality shows that the heap
    // path neither skips nor adds a byte.
    EXPECT_EQ(ComputeStatePropertyHash(names, &sheet), HashStateBuffer(bytes.data(), bytes.size()));
    // The callback fills a buffer of the size asked for. It must write every byte, since the whole
    // size is hashed.
    EXPECT_EQ(HashFilledBuffer(bytes.size(), [&](uint8_t* out) { std::copy(bytes.begin(), bytes.end(), out); }),
              HashStateBuffer(bytes.data(), bytes.size()));
    ShutDown();
}
