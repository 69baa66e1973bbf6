/*
 * Checks how a SubShader sheds passes that the device cannot run, how it condenses its tags into
 * queue, shadow and render path data, and how a ParsedShader then picks, prunes and extends its
 * subshaders. Passes and subshaders are built directly in code, so no shader text is parsed here.
 * The fixture sets two globals that the outcomes depend on, the graphics capabilities and
 * gCurrentShaderName, and resets them after each test. Log texts are part of what is checked:
 * LogCapture shows what was reported and in which order.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/RenderQueueNames.h"
#include "Runtime/ZudadoDor/SubShader.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
class SubShaderTest : public ::testing::Test
{
protected:
    // The capabilities are saved before the edit, so a test may change more of them and TearDown
    // still restores the whole struct. Turning hasFixedFunction off makes a pass without programs
    // unsupported, which AddPass relies on. The shader name is fixed because the expected warnings
    // quote it.
    void SetUp() override
    {
        StartUp();
        savedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasFixedFunction = false;
        gCurrentShaderName = "Sub/Shader";
    }
    void TearDown() override
    {
        GetGraphicsCaps() = savedCaps;
        gCurrentShaderName = "";
        ShutDown();
    }
    // A pass that is supported when it has both programs; the subshader
    // takes over the builder's reference.
    Pass* AddPass(SubShader& subShader, const char* lightMode, bool supported, const char* name = "P")
    {
        // The new pass starts with the builder's one reference, and the subshader adds its own
        // before Release drops the first. The returned pointer is borrowed: it must not be used
        // once the subshader has removed the pass.
        Pass* pass = new Pass(Pass::kNormalPass);
        pass->name = name;
        if (lightMode)
            pass->tags.Set(GetShaderTagID("LIGHTMODE"), GetShaderTagID(lightMode));
        // Having programs decides support while hasFixedFunction is off. With it on, a pass built
        // with false here can still run, and a test has to spoil its blend state to make it
        // unsupported.
        if (supported)
            for (int kind : {kProgramVertex, kProgramFragment})
            {
                Program* program = new Program(1, kind);
                ShaderErrors errors;
                program->AddSubProgram(new SubProgram("p", errors), 0, 0);
                pass->state.SetProgram(kind, program);
                // The pass state keeps its own reference, so the local one has to be given up or
                // the program would leak.
                program->Release();
            }
        subShader.AddPass(pass);
        pass->Release();
        return pass;
    }
    static void SubShaderTag(SubShader& subShader, const char* key, const char* value)
    {
        subShader.tags.Set(GetShaderTagID(key), GetShaderTagID(value));
    }

    ShaderTestDevice device;
    GraphicsCaps savedCaps;
};
} // namespace

// A name matches in either case and may carry an offset that is added to its base value:
// transparent-10 gives 3000 - 10 = 2990 and Overlay 5 gives 4000 + 5 = 4005. Background+0x10 stays
// at 1000 because the number ends at the x. A sign without digits or stray text after the name
// fails, and huge offsets clamp to the int limits.
TEST(RenderQueueNames, PrefixAndOffset)
{
    struct Case
    {
        const char* text;
        bool parsed;
        int queue;
    };
    const Case cases[] = {
        {"Geometry", true, 2000},       {"geometry+1", true, 2001},       {"transparent-10", true, 2990},
        {"Transparent-1", true, 2999},  {"Overlay 5", true, 4005},        {"ALPHATEST", true, 2450},
        {"Background+0x10", true, 1000}, {"GeometryX", false, -7},        {"Geometry+", false, -7},
        {"Transparent+", false, -7},    {"2500", false, -7},              {"Opaque", false, -7},
        {"", false, -7},                {"Geometry+99999999999", true, INT_MAX},
        {"Background-99999999999", true, INT_MIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // No case parses to -7, so finding it afterwards proves that a failed parse leaves the
        // output alone.
        int queue = -7;
        EXPECT_EQ(ParseQueueName(c.text, queue), c.parsed);
        EXPECT_EQ(queue, c.queue);
    }
}

TEST_F(SubShaderTest, AllSupportedPassesStay)
{
    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, "ForwardBase", true);
    AddPass(subShader, nullptr, true);
    EXPECT_TRUE(subShader.RemoveUnsupportedPasses(nullptr));
    EXPECT_EQ(subShader.passCount, 2);
    EXPECT_TRUE(capture.Empty());
}

// Once the broken pass is gone, the result depends on the survivors. ForwardBase is not a shadow
// pass, so the subshader fails although that pass could run by itself.
TEST_F(SubShaderTest, UnsupportedPassRemovedThenTheRestMustBeShadowPasses)
{
    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, "ForwardBase", true);
    AddPass(subShader, nullptr, false, "BROKEN");
    EXPECT_FALSE(subShader.RemoveUnsupportedPasses(nullptr));
    // The pass's own reason first, then the support check's texts.
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "WARNING: Shader ",
                                   "Unsupported: 'Sub/Shader' - Pass 'BROKEN' has no shader programs "
                                   "(Fixed-Function not supported)\n",
                                   "WARNING: Shader ", "Unsupported: 'Sub/Shader' - Pass 'BROKEN' removed.\n",
                                   "WARNING: Shader ", "Unsupported: 'Sub/Shader' - Has unsupported passes\n"}));
    EXPECT_EQ(subShader.GetPassArraySize(), 1u);
    EXPECT_EQ(subShader.passCount, 1);
}

// The sole survivor is a ShadowCaster, so the removal is accepted, and passesRemoved records that
// the subshader is no longer complete.
TEST_F(SubShaderTest, OnlyShadowPassesLeftMarksPassesRemoved)
{
    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, nullptr, false, "PLAIN");
    AddPass(subShader, "ShadowCaster", true);
    EXPECT_TRUE(subShader.RemoveUnsupportedPasses(nullptr));
    EXPECT_TRUE(subShader.passesRemoved);
    EXPECT_EQ(capture.CountContaining("Pass 'PLAIN' removed."), 1u);
    EXPECT_EQ(subShader.passCount, 1);
}

TEST_F(SubShaderTest, AllPassesRemoved)
{
    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, nullptr, false);
    EXPECT_FALSE(subShader.RemoveUnsupportedPasses(nullptr));
    // The final entry is compared by itself because the texts about the single pass come before
    // it.
    EXPECT_EQ(capture.Lines().back(), "Unsupported: 'Sub/Shader' - All passes removed\n");
    EXPECT_EQ(subShader.GetPassArraySize(), 0u);
}

// An unsupported shadow pass does not fail the subshader. It stays in the array behind the counted
// passes, so the array size is 2 while passCount drops to 1. Code that walks the passes must
// choose the right one of these limits.
TEST_F(SubShaderTest, UnsupportedShadowPassStaysUncounted)
{
    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, "ForwardBase", true);
    AddPass(subShader, "ShadowCollector", false);
    EXPECT_EQ(subShader.FindPassWithLightMode(9), 1);
    EXPECT_TRUE(subShader.RemoveUnsupportedPasses(nullptr));
    EXPECT_EQ(capture.CountContaining("removed"), 0u) << "only the pass's own reason is printed";
    EXPECT_EQ(capture.CountContaining("Has unsupported"), 0u);
    EXPECT_EQ(subShader.GetPassArraySize(), 2u);
    EXPECT_EQ(subShader.passCount, 1);
    EXPECT_EQ(subShader.FindPassWithLightMode(9), -1) << "only counted passes are searched";

    // Clone shares the passes instead of duplicating them. Both subshaders point to the same Pass,
    // whose reference count goes from 1 to 2 and returns to 1 when the copy is deleted.
    SubShader* copy = SubShader::Clone(subShader);
    EXPECT_EQ(copy->passCount, 2) << "a copy counts the whole array";
    EXPECT_EQ(copy->GetPass(0), subShader.GetPass(0));
    EXPECT_EQ(subShader.GetPass(0)->GetRefCount(), 2);
    delete copy;
    EXPECT_EQ(subShader.GetPass(0)->GetRefCount(), 1);
}

TEST_F(SubShaderTest, WithFixedFunctionOnlyVertexLMRGBMIsDroppedSilently)
{
    GetGraphicsCaps().hasFixedFunction = true;
    GetGraphicsCaps().hasBlendSub = false;
    // Blend op 1 needs hasBlendSub, so with that capability off this state alone makes a pass
    // unsupported.
    auto unsupported = [](Pass* pass) { pass->state.blendOp = {1, {}}; };
    {
        LogCapture capture;
        SubShader subShader;
        AddPass(subShader, "ForwardBase", false);
        unsupported(AddPass(subShader, "vertexlmrgbm", false));
        // The ForwardBase pass has no programs but now counts as supported. Dropping the other
        // pass is neither logged nor recorded in passesRemoved, and its light mode matches
        // although it is written in lower case.
        EXPECT_TRUE(subShader.RemoveUnsupportedPasses(nullptr));
        EXPECT_EQ(subShader.GetPassArraySize(), 1u);
        EXPECT_FALSE(subShader.passesRemoved);
        EXPECT_EQ(capture.CountContaining("removed"), 0u);
    }
    {
        LogCapture capture;
        SubShader subShader;
        unsupported(AddPass(subShader, "Vertex", false));
        // A Vertex pass in the same condition fails the subshader, yet it is left in the array.
        EXPECT_FALSE(subShader.RemoveUnsupportedPasses(nullptr));
        EXPECT_EQ(subShader.GetPassArraySize(), 1u);
        EXPECT_EQ(capture.CountContaining("removed"), 0u);
    }
}

TEST_F(SubShaderTest, SelectionInfoPathFlagsShadowsAndQueue)
{
    struct Case
    {
        std::vector<const char*> lightModes; // null: no tag
        int pathFlags;
    };
    // Bit n of pathFlags stands for render path n, in the order used by pathSubShaders. Vertex
    // sets 1 and VertexLM sets 2, which together give 3; the prepass pair gives 8. A ShadowCaster
    // pass belongs to no path and gives 0.
    const Case cases[] = {
        {{nullptr, "Always"}, 5}, {{nullptr, "ForwardBase"}, 4}, {{"Vertex", "VertexLM"}, 3},
        {{"PrepassBase", "PrepassFinal"}, 8}, {{"ShadowCaster"}, 0}, {{"VertexLMRGBM", "ForwardAdd"}, 2},
    };
    for (const Case& c : cases)
    {
        SubShader subShader;
        for (const char* mode : c.lightModes)
            AddPass(subShader, mode, true);
        subShader.ComputeSelectionInfo();
        EXPECT_EQ(subShader.pathFlags, c.pathFlags) << c.lightModes.size();
    }

    LogCapture capture;
    SubShader subShader;
    AddPass(subShader, "ForwardBase", true);
    Pass* add = AddPass(subShader, "ForwardAdd", true);
    // The tag's presence is enough to turn on forwardAddShadows; its value is not looked at.
    add->tags.Set(GetShaderTagID("SHADOWSUPPORT"), GetShaderTagID("anything"));
    AddPass(subShader, "ShadowCaster", true);
    SubShaderTag(subShader, "ForceNoShadowCasting", "TRUE");
    // The sign has no digits, so the queue name does not parse: queue becomes -1 and one warning
    // quotes the text.
    SubShaderTag(subShader, "Queue", "Transparent+");
    subShader.ComputeSelectionInfo();
    EXPECT_TRUE(subShader.forwardAdd);
    EXPECT_TRUE(subShader.forwardAddShadows);
    EXPECT_EQ(subShader.shadowCasterPass, 2);
    EXPECT_EQ(subShader.shadowCollectorPass, -1);
    EXPECT_FALSE(subShader.castsShadows);
    EXPECT_EQ(subShader.queue, -1);
    EXPECT_EQ(capture.CountContaining("Undefined Queue: 'Transparent+'"), 1u);
}

// The tag's presence is not enough here: TRUE switches casting off in the test above, while these
// values leave it on.
TEST_F(SubShaderTest, ShadowCastingStaysOnForOtherValues)
{
    for (const char* value : {"false", "1"})
    {
        SubShader subShader;
        SubShaderTag(subShader, "ForceNoShadowCasting", value);
        subShader.ComputeSelectionInfo();
        EXPECT_TRUE(subShader.castsShadows) << value;
    }
}

TEST_F(SubShaderTest, FindInsertAndChannelMask)
{
    SubShader subShader;
    AddPass(subShader, nullptr, true, "BASE");
    AddPass(subShader, nullptr, true, "BASEX");
    std::vector<Pass*> found;
    // Names must match in full, so BASEX is not found. Each pass in the result carries an extra
    // reference that the caller has to release.
    subShader.FindPassesByName("BASE", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetRefCount(), 2);
    found[0]->Release();

    Pass* front = new Pass(Pass::kNormalPass);
    front->state.lighting = true;
    subShader.InsertPassAtFront(front);
    front->Release();
    EXPECT_EQ(subShader.GetPass(0), front);
    EXPECT_EQ(subShader.passCount, 3);
    subShader.ComputeChannelMask(nullptr);
    // Bit 0 is position and bit 1 is normals. The mask joins the needs of all three passes, so one
    // lit pass is enough to set bit 1.
    EXPECT_EQ(subShader.channelMask, 0b11u) << "position for all, normals for the lit pass";
}

namespace
{
// The single pass has no programs. Selection does not mind, but pruning would remove the subshader
// unless the test turns hasFixedFunction on.
SubShader* NewSubShader(int lod, const char* lightMode)
{
    SubShader* subShader = new SubShader();
    subShader->lod = lod;
    Pass* pass = new Pass(Pass::kNormalPass);
    if (lightMode)
        pass->tags.Set(GetShaderTagID("LIGHTMODE"), GetShaderTagID(lightMode));
    subShader->AddPass(pass);
    pass->Release();
    return subShader;
}
} // namespace

TEST_F(SubShaderTest, SelectSubShadersByLodAndPath)
{
    struct Case
    {
        std::vector<std::pair<int, const char*>> subShaders; // LOD, light mode
        int maximumLOD;
        int active;
        int paths[kRenderPathCount];
    };
    // In row one each path takes the subshader that serves it. In row two the forward subshader
    // comes after the vertex one, so the forward entry is cleared to -1. In row three LOD 300
    // exceeds 250, which leaves subshader 1. In row four nothing fits: the active index falls back
    // to 0 and no path has a subshader.
    const Case cases[] = {
        {{{100, "ForwardBase"}, {100, "Vertex"}}, -1, 0, {1, -1, 0, -1}},
        {{{100, "Vertex"}, {100, "ForwardBase"}}, -1, 0, {0, -1, -1, -1}},
        {{{300, "Vertex"}, {200, "ForwardBase"}}, 250, 1, {-1, -1, 1, -1}},
        {{{300, "Vertex"}, {400, "ForwardBase"}}, 250, 0, {-1, -1, -1, -1}},
        // Lightmapped vertex-lit is never cleared by an earlier path.
        {{{100, "Vertex"}, {100, "VertexLM"}}, -1, 0, {0, 1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        ParsedShader shader;
        shader.maximumLOD = c.maximumLOD;
        for (const auto& [lod, mode] : c.subShaders)
            shader.subShaders.push_back(NewSubShader(lod, mode));
        shader.SelectSubShaders();
        EXPECT_EQ(shader.activeSubShader, c.active);
        for (int path = 0; path < kRenderPathCount; ++path)
            EXPECT_EQ(shader.pathSubShaders[path], c.paths[path]) << "path " << path;
    }
}

TEST_F(SubShaderTest, QueueAndIgnoreProjectorComeFromTheActiveSubShader)
{
    LogCapture capture;
    ParsedShader shader;
    shader.subShaders.push_back(NewSubShader(500, nullptr));
    shader.subShaders.push_back(NewSubShader(100, nullptr));
    shader.maximumLOD = 200;
    SubShaderTag(*shader.subShaders[0], "Queue", "Overlay");
    SubShaderTag(*shader.subShaders[1], "Queue", "Geometry+1");
    SubShaderTag(*shader.subShaders[1], "IgnoreProjector", "True");
    // LOD 500 is above the limit of 200, so subshader 1 becomes active and its queue is 2000 + 1 =
    // 2001. GetSubShaderQueue still answers for the inactive one.
    shader.SelectSubShaders();
    EXPECT_EQ(shader.activeSubShader, 1);
    EXPECT_EQ(shader.queue, 2001);
    EXPECT_TRUE(shader.ignoreProjector);
    EXPECT_EQ(shader.GetSubShaderQueue(0), 4000);

    // A bare number is not a queue name, so the shader falls back to 2000. Selection has to run
    // again for the new tag to take effect.
    SubShaderTag(*shader.subShaders[1], "Queue", "2500");
    shader.SelectSubShaders();
    EXPECT_EQ(shader.queue, 2000);
    EXPECT_EQ(capture.CountContaining("Undefined Queue: '2500'"), 2u) << "the subshader's summary and the shader's";
}

TEST_F(SubShaderTest, FallbackAppendsSharedCopiesAndMissingNamesAreReported)
{
    GetGraphicsCaps().hasFixedFunction = true; // passes without programs run
    ParsedShader fallbackShader;
    fallbackShader.subShaders.push_back(NewSubShader(100, "Vertex"));
    ParsedShader shader;
    shader.subShaders.push_back(NewSubShader(100, "ForwardBase"));
    shader.fallback = "Fallback/One";
    shader.dependencies.push_back({"BaseMap", "Missing/Dep"});
    const ParsedShader::FindShader find = [&](const char* name, const ParsedShader*& parsed) {
        parsed = std::string(name) == "Fallback/One" ? &fallbackShader : nullptr;
        return parsed != nullptr;
    };
    LogCapture capture;
    shader.AppendFallback(find);
    ASSERT_EQ(shader.subShaders.size(), 2u);
    // The appended subshader is a copy, but its pass is the very object the fallback shader holds.
    EXPECT_EQ(shader.subShaders[1]->GetPass(0), fallbackShader.subShaders[0]->GetPass(0));
    EXPECT_EQ(shader.FindDependency("BaseMap"), std::string("Missing/Dep"));
    EXPECT_EQ(shader.FindDependency("basemap"), nullptr) << "names compare exactly";

    shader.CheckDependenciesAndPrune(find);
    EXPECT_EQ(capture.CountContaining("Shader 'Sub/Shader': dependency 'BaseMap' shader 'Missing/Dep' not found\n"), 1u);
    shader.fallback = "Nowhere";
    // A fallback that cannot be found is reported and leaves the list as it was.
    shader.AppendFallback(find);
    EXPECT_EQ(capture.CountContaining("Shader 'Sub/Shader': fallback shader 'Nowhere' not found\n"), 1u);
    EXPECT_EQ(shader.subShaders.size(), 2u);
}

TEST_F(SubShaderTest, PruningRemovesSubShadersThatCannotRunKeepingOrder)
{
    LogCapture capture;
    ParsedShader shader;
    for (bool supported : {true, false, true})
    {
        SubShader* subShader = new SubShader();
        AddPass(*subShader, "ForwardBase", supported);
        shader.subShaders.push_back(subShader);
    }
    // The outer two are remembered before pruning, so that the checks can prove these same objects
    // moved together in order.
    SubShader* first = shader.subShaders[0];
    SubShader* last = shader.subShaders[2];
    PropertySheet* defaults = new PropertySheet();
    shader.SetProperties(defaults);
    // A state value can come from a property. Pruning gathers the names that the surviving passes
    // use in stateProperties.
    shader.subShaders[2]->GetPass(0)->state.zTest = {0, FastPropertyName("_PruneZTest")};
    shader.CheckDependenciesAndPrune([](const char*, const ParsedShader*&) { return false; });
    ASSERT_EQ(shader.subShaders.size(), 2u);
    EXPECT_EQ(shader.subShaders[0], first);
    EXPECT_EQ(shader.subShaders[1], last);
    EXPECT_EQ(shader.subShaders[0]->channelMask, 1u);
    ASSERT_EQ(shader.stateProperties.size(), 1u);
    EXPECT_EQ(shader.stateProperties[0], FastPropertyName("_PruneZTest"));

    // Clearing the log leaves just the calls made by PrepareStateObjects: one blend state for each
    // of the two remaining passes.
    device.log.Clear();
    shader.PrepareStateObjects(42, nullptr);
    EXPECT_EQ(device.log.Count("CreateBlendState"), 2u);
    shader.ReleaseGpuResources();
    EXPECT_EQ(shader.subShaders[0]->GetPass(0)->state.GetProgram(kProgramVertex), nullptr);
}
