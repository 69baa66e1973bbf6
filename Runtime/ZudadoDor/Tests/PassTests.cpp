/*
 * Exercises passes from tag reading and support checks through channel set-up, applying, parameter
 * hashing and release, against a test device that logs its calls as text. Most tests build a pass,
 * change the global graphics caps or the device, and then check results, log counts or captured
 * messages. The grab tests add a camera hook and share the render texture pool, the global
 * property sheet and the records of grabbed textures. Those records must be released before the
 * pool is cleaned up, which the grab fixture does at teardown.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/Testing/EngineHooksScope.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/StatePropertyHash.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
// Releases its pass at the end of the test.
struct PassHolder
{
    // Takes over the reference that a new pass starts with, so the pass is released even when a
    // fatal assertion leaves the test early.
    explicit PassHolder(int kind) : pass(new Pass(kind)) {}
    ~PassHolder() { pass->Release(); }
    Pass* operator->() const { return pass; }
    Pass& operator*() const { return *pass; }
    Pass* pass;
};

// Gives each test a fresh device and call log. The graphics caps and the shader name are globals,
// so they are set here and restored afterwards.
class PassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartUp();
        // Saved after StartUp and put back before ShutDown, so a test may change any cap without
        // affecting the next one.
        savedCaps = GetGraphicsCaps();
        // Fixed function is off by default; tests that need texture combiners turn it on
        // themselves.
        GetGraphicsCaps().hasFixedFunction = false;
        gCurrentShaderName = "Test/Shader";
    }
    void TearDown() override
    {
        GetGraphicsCaps() = savedCaps;
        gCurrentShaderName = "";
        ShutDown();
    }
    void Tag(Pass& pass, const char* key, const char* value)
    {
        pass.tags.Set(GetShaderTagID(key), GetShaderTagID(value));
    }
    // Gives the pass a program with one variant. The source is a short text that the test device
    // understands, not shader code: "vec:1" yields a variant that reads the vector _Vec0, and "uv"
    // one that reads texture coordinates.
    void GiveProgram(Pass& pass, int kind, const char* source)
    {
        Program* program = new Program(1, kind);
        ShaderErrors errors;
        program->AddSubProgram(new SubProgram(source, errors), 0, 0);
        pass.state.SetProgram(kind, program);
        // The state keeps its own reference, so from here on the pass alone keeps the program
        // alive.
        program->Release();
    }

    ShaderTestDevice device;
    GraphicsCaps savedCaps;
};
} // namespace

TEST_F(PassTest, ReadLightModeFromTagsOrLighting)
{
    struct Case
    {
        const char* lightMode; // null: no tag
        bool lighting;
        int index;
        bool error;
    };
    // A tag wins over the lighting flag, as "ShadowCollector" gives 9 with lighting on, and its
    // case does not matter. An unknown tag logs an error and falls back to 0. Without a tag,
    // lighting decides between 1 and 0.
    const Case cases[] = {
        {"forwardbase", false, 4, false}, {"ShadowCollector", true, 9, false}, {"Deferred", false, 0, true},
        {nullptr, true, 1, false},        {nullptr, false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lightMode ? c.lightMode : "none");
        // A new capture for each case keeps the "Deferred" error from being counted again in the
        // cases after it.
        LogCapture capture;
        PassHolder pass(Pass::kNormalPass);
        pass->state.lighting = c.lighting;
        if (c.lightMode)
            Tag(*pass, "LightMode", c.lightMode);
        EXPECT_EQ(pass->ReadLightMode(), c.index);
        // ReadLightMode also stores its result, which the getter returns without reading the tags
        // again.
        EXPECT_EQ(pass->GetLightMode(), c.index);
        EXPECT_EQ(capture.CountContaining("Invalid lightMode: Deferred"), c.error ? 1u : 0u);
    }
}

TEST_F(PassTest, RequireOptionsSoftVegetationInAnyCase)
{
    PassHolder pass(Pass::kNormalPass);
    Tag(*pass, "RequireOptions", "needs_softVegetation_here");
    // The RequireOptions tag is evaluated here too, so this call has to come before
    // RequiresSoftVegetation. The option is found inside a longer text.
    pass->ReadLightMode();
    EXPECT_TRUE(pass->RequiresSoftVegetation());
    PassHolder plain(Pass::kNormalPass);
    Tag(*plain, "RequireOptions", "other");
    plain->ReadLightMode();
    EXPECT_FALSE(plain->RequiresSoftVegetation());
}

TEST_F(PassTest, UsePassesAreNeverSupportedNorApplied)
{
    PassHolder pass(Pass::kUsePass);
    EXPECT_FALSE(pass->IsSupported(nullptr));
    // Cleared so that the check below sees just the calls made by ApplyPass.
    device.log.Clear();
    EXPECT_EQ(pass->ApplyPass(0, nullptr, nullptr), nullptr);
    EXPECT_TRUE(device.log.calls.empty());
}

TEST_F(PassTest, GrabPassesNeedRenderTexturesNpotTargetsAndTheGrabFlag)
{
    struct Case
    {
        bool renderToTexture;
        int npot;
        bool grab;
        bool supported;
    };
    // The first two rows show that restricted support for non-power-of-two targets is enough. Each
    // remaining row takes away one requirement and must fail.
    const Case cases[] = {{true, kNPOTRestricted, true, true}, {true, kNPOTFull, true, true},
                          {false, kNPOTFull, true, false},     {true, kNPOTNone, true, false},
                          {true, kNPOTFull, false, false}};
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasRenderToTexture = c.renderToTexture;
        GetGraphicsCaps().npotRenderTextures = c.npot;
        GetGraphicsCaps().hasGrabPass = c.grab;
        LogCapture capture;
        PassHolder pass(Pass::kGrabPass);
        EXPECT_EQ(pass->IsSupported(nullptr), c.supported);
        // A grab pass is turned down silently, unlike the normal passes in the next test, which
        // log a reason.
        EXPECT_TRUE(capture.Empty());
    }
}

TEST_F(PassTest, NormalPassSupportMessages)
{
    const std::string prefix = "Unsupported: 'Test/Shader' - ";
    {
        LogCapture capture;
        PassHolder pass(Pass::kNormalPass);
        pass->name = "BASE";
        GiveProgram(*pass, kProgramVertex, "vertex");
        EXPECT_FALSE(pass->IsSupported(nullptr)) << "a vertex program without a fragment program";
        // The message arrives as two log lines, and the second carries the shader name set in
        // SetUp and the pass name.
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                       "WARNING: Shader ",
                                       prefix + "Pass 'BASE' has no shader programs (Fixed-Function not supported)\n"}));
    }
    {
        LogCapture capture;
        PassHolder pass(Pass::kNormalPass);
        pass->name = "SUB";
        GiveProgram(*pass, kProgramVertex, "vertex");
        // Both stages are present here, so the missing program message cannot be the cause and the
        // refusal comes from the blend operation.
        GiveProgram(*pass, kProgramFragment, "fragment");
        pass->state.blendOp = {1, {}};
        GetGraphicsCaps().hasBlendSub = false;
        EXPECT_FALSE(pass->IsSupported(nullptr));
        EXPECT_EQ(capture.Lines().back(), prefix + "Pass 'SUB' shader state not supported\n");
    }
    {
        LogCapture capture;
        device.refuseCombiners = true;
        // With fixed function available, a pass without programs gets as far as making its
        // combiners, where the device is told to refuse.
        GetGraphicsCaps().hasFixedFunction = true;
        PassHolder pass(Pass::kNormalPass);
        EXPECT_FALSE(pass->IsSupported(nullptr));
        EXPECT_EQ(capture.Lines().back(), prefix + "Invalid texture combiner\n");
    }
}

TEST_F(PassTest, CombinersAreMadeOnceWithTheVertexColourFlag)
{
    GetGraphicsCaps().hasFixedFunction = true;
    PassHolder pass(Pass::kNormalPass);
    pass->stages.resize(2);
    pass->state.colorMaterial = 1;
    pass->state.separateSpecular = true;
    EXPECT_TRUE(pass->IsSupported(nullptr));
    EXPECT_TRUE(pass->IsSupported(nullptr));
    // Count matches the start of a logged call, so these two checks together say that one call was
    // made and that it had these arguments: two stages with both flags set. The second IsSupported
    // reuses the combiners.
    EXPECT_EQ(device.log.Count("CreateTextureCombiners"), 1u);
    EXPECT_EQ(device.log.Count("CreateTextureCombiners 2 1 1"), 1u);

    pass->ReleaseGpuResources();
    // The pointer is cleared along with the device object, so the pass does not keep a stale
    // handle.
    EXPECT_EQ(pass->GetTextureCombiners(), nullptr);
    EXPECT_EQ(device.log.Count("DeleteTextureCombiners"), 1u);

    PassHolder plain(Pass::kNormalPass);
    plain->IsSupported(nullptr);
    // The arguments are part of the text, so the earlier "2 1 1" call is not counted here.
    EXPECT_EQ(device.log.Count("CreateTextureCombiners 0 0 0"), 1u) << "nothing asks for vertex colours";
}

TEST_F(PassTest, DefaultChannelsFollowLightingColourMaterialAndTexGen)
{
    PropertySheet sheet;
    const char* names[] = {"_ChanSphere", "_ChanObject", "_ChanEye", "_ChanNone"};
    // The modes are sphere map, object space and eye linear; -1 leaves the stage without a texture
    // environment in the sheet. Stage i reads its coordinates through target 5 + i.
    const int modes[] = {1, 2, 3, -1};
    PassHolder pass(Pass::kNormalPass);
    for (int i = 0; i < 4; ++i)
    {
        TextureBinding stage;
        stage.texture = FastPropertyName(names[i]);
        if (modes[i] >= 0)
            sheet.GetOrCreateTexEnv(stage.texture).texEnv->SetTexGenMode(modes[i]);
        pass->stages.push_back(stage);
    }
    pass->state.lighting = true;
    pass->state.colorMaterial = 2;
    // No default binding here reads source 5, so its bit can reach the result only through
    // programChannels.
    pass->programChannels = 1u << 5;

    const uint32_t mask = pass->PrepareChannels(&sheet);
    EXPECT_EQ(pass->channels.GetSourceForTarget(1), 0);
    EXPECT_EQ(pass->channels.GetSourceForTarget(3), 1) << "lighting and the sphere map read normals";
    EXPECT_EQ(pass->channels.GetSourceForTarget(2), 2);
    EXPECT_EQ(pass->channels.GetSourceForTarget(5), kNoChannel) << "sphere map: no uv";
    EXPECT_EQ(pass->channels.GetSourceForTarget(6), kNoChannel) << "object space: nothing";
    EXPECT_EQ(pass->channels.GetSourceForTarget(7), 3) << "eye linear reads uv0";
    EXPECT_EQ(pass->channels.GetSourceForTarget(8), 3) << "no environment reads uv0";
    // Bits 0 to 3 are the position, normal, colour and uv0 sources bound above, and bit 5 comes
    // from programChannels. Bit 4 stays clear because nothing reads uv1.
    EXPECT_EQ(mask, 0b101111u);
}

TEST_F(PassTest, BoundAllTexCoordsSpreadToStagesWithoutTexGen)
{
    PropertySheet sheet;
    PassHolder pass(Pass::kNormalPass);
    TextureBinding plain, generated, absent;
    plain.texture = FastPropertyName("_SpreadPlain");
    generated.texture = FastPropertyName("_SpreadGen");
    absent.texture = FastPropertyName("_SpreadAbsent");
    sheet.GetOrCreateTexEnv(plain.texture);
    sheet.GetOrCreateTexEnv(generated.texture).texEnv->SetTexGenMode(3);
    // The three stages use targets 5, 6 and 7. Only the first has a texture environment without
    // generated coordinates, so it alone receives uv1.
    pass->stages = {plain, generated, absent};
    pass->channels.Bind(4, 4); // uv1 to every texture unit
    pass->PrepareChannels(&sheet);
    // Target 4 is a shorthand for all units; once spread it is cleared, so the draw does not see
    // it as a real target.
    EXPECT_EQ(pass->channels.GetSourceForTarget(4), kNoChannel);
    EXPECT_EQ(pass->channels.GetSourceForTarget(5), 4);
    EXPECT_EQ(pass->channels.GetSourceForTarget(6), kNoChannel);
    // A stage without an environment reads uv0 in the default channels, but an explicit binding is
    // not spread to it.
    EXPECT_EQ(pass->channels.GetSourceForTarget(7), kNoChannel);
    // The position was never bound by hand; for a pass without a vertex program PrepareChannels
    // adds it.
    EXPECT_EQ(pass->channels.GetSourceForTarget(1), 0);

    PassHolder programmed(Pass::kNormalPass);
    GiveProgram(*programmed, kProgramVertex, "vertex");
    programmed->channels.Bind(4, 4);
    // With a vertex program, target 4 is still cleared, but other bindings are left alone and no
    // position is added.
    programmed->channels.Bind(2, 2);
    programmed->PrepareChannels(&sheet);
    EXPECT_EQ(programmed->channels.GetSourceForTarget(4), kNoChannel);
    EXPECT_EQ(programmed->channels.GetSourceForTarget(2), 2);
    EXPECT_EQ(programmed->channels.GetSourceForTarget(1), kNoChannel) << "the program's own bindings stay";
}

TEST_F(PassTest, ApplyPassBindsCombinersUnlessAFragmentProgramIsActive)
{
    GetGraphicsCaps().hasFixedFunction = true;
    PassHolder pass(Pass::kNormalPass);
    // The state objects are prepared and IsSupported makes the combiners before ApplyPass can bind
    // them.
    pass->state.PrepareStateObjects(0, nullptr);
    ASSERT_TRUE(pass->IsSupported(nullptr));
    device.log.Clear();
    // The pointers are compared, so the pass must return its own channels and not an equal copy.
    EXPECT_EQ(pass->ApplyPass(0, nullptr, nullptr), &pass->channels) << "no vertex program: the pass's channels";
    EXPECT_EQ(device.log.calls.back(), "SetTextureCombiners");

    // An active fragment program replaces the combiners, so the same pass must now leave them
    // unbound.
    device.fragmentActive = true;
    device.log.Clear();
    pass->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(device.log.Count("SetTextureCombiners"), 0u);

    PassHolder programmed(Pass::kNormalPass);
    GiveProgram(*programmed, kProgramVertex, "uv");
    const ChannelAssigns* channels = programmed->ApplyPass(0, nullptr, nullptr);
    ASSERT_NE(channels, nullptr);
    // With a vertex program the channels come from the program instead, here with uv0 (source 3)
    // feeding target 5.
    EXPECT_NE(channels, &programmed->channels);
    EXPECT_EQ(channels->GetSourceForTarget(5), 3);
}

// This fixture installs no camera hook, so there is nothing to grab: no device call is made and
// the default grab name stays unbound.
TEST_F(PassTest, GrabWithoutACameraBindsNothing)
{
    PassHolder pass(Pass::kGrabPass);
    device.log.Clear();
    EXPECT_EQ(pass->ApplyPass(0, nullptr, nullptr), nullptr);
    EXPECT_TRUE(device.log.calls.empty());
    EXPECT_EQ(GetGlobalPropertySheet()->GetTexEnv(FastPropertyName("_GrabTexture")), nullptr);
}

TEST_F(PassTest, ParameterHashCoversIdentityKeywordsAndValues)
{
    PropertySheet sheet;
    sheet.SetVector(FastPropertyName("_Vec0"), {1, 2, 3, 4});
    PassHolder pass(Pass::kNormalPass), other(Pass::kNormalPass);
    GiveProgram(*pass, kProgramVertex, "vec:1");
    // Both passes get the same program text and values, so their hashes can differ only through
    // the identity of the pass.
    GiveProgram(*other, kProgramVertex, "vec:1");
    ShaderKeywordSet keywords;
    const uint32_t hash = pass->ComputeParameterHash(keywords, &sheet);
    EXPECT_EQ(pass->ComputeParameterHash(keywords, &sheet), hash);
    EXPECT_NE(other->ComputeParameterHash(keywords, &sheet), hash) << "another pass";
    // Index 40 lies above the first 32 bits of the keyword mask, so a hash that took in just the
    // low word would not change.
    keywords.Enable(40);
    EXPECT_NE(pass->ComputeParameterHash(keywords, &sheet), hash) << "the high keyword word counts";
    // Keywords go back to the starting set, so that the changed vector is the one difference from
    // the first hash.
    keywords.Reset();
    sheet.SetVector(FastPropertyName("_Vec0"), {1, 2, 3, 5});
    EXPECT_NE(pass->ComputeParameterHash(keywords, &sheet), hash) << "a parameter value";
}

TEST_F(PassTest, LargeParameterHashesUseTheHeapWithTheSameResult)
{
    PropertySheet sheet;
    PassHolder pass(Pass::kNormalPass);
    // 200 vectors of 16 bytes give the 3200 bytes checked below.
    GiveProgram(*pass, kProgramVertex, "vec:200"); // 3200 value bytes
    Program* program = pass->state.GetProgram(kProgramVertex);
    GpuProgramParameters& params = program->GetSubProgram(0)->GetParams(0);
    ASSERT_EQ(params.GetValuesSize(), 3200);

    // Rebuilds the hashed buffer by hand: 8 bytes for the pass's address, 8 for the keywords, then
    // the values, 3216 bytes in all. The vector starts zeroed, which already matches an empty
    // keyword set. A change to this layout in ComputeParameterHash has to be repeated here.
    std::vector<uint8_t> expected(16 + 3200);
    const uintptr_t identity = reinterpret_cast<uintptr_t>(pass.pass);
    std::memcpy(expected.data(), &identity, 8);
    params.PrepareValues(&sheet, expected.data() + 16, expected.data(), nullptr, nullptr);
    EXPECT_EQ(pass->ComputeParameterHash(ShaderKeywordSet(), &sheet), HashStateBuffer(expected.data(), expected.size()));
}

TEST_F(PassTest, ReferencesKeepThePassAlive)
{
    // A plain pointer is used instead of PassHolder because the test makes the last Release
    // itself.
    Pass* pass = new Pass(Pass::kNormalPass);
    GiveProgram(*pass, kProgramVertex, "vertex");
    pass->Retain();
    EXPECT_EQ(pass->GetRefCount(), 2);
    pass->Release();
    // Clearing the log between the two releases shows which one destroys the variant: had the
    // first done it, the count below would be 0.
    device.log.Clear();
    pass->Release();
    EXPECT_EQ(device.log.Count("DestroySubProgram"), 1u) << "the last release frees the programs";
}

namespace
{
// The camera hook is a plain function without state of its own, so a test asks for an HDR camera
// through this global.
bool gGrabHdr = false;
// The fractional sizes check rounding to the nearest pixel: 63.6 becomes 64 and 31.4 becomes 31.
// The rectangle has an offset, so a grab that started at the origin would be noticed.
bool GrabTestCamera(GrabCamera& out)
{
    out.pixelWidth = 63.6f;
    out.pixelHeight = 31.4f;
    out.targetRect[0] = 2;
    out.targetRect[1] = 3;
    out.targetRect[2] = 64;
    out.targetRect[3] = 31;
    out.hdr = gGrabHdr;
    out.projection.Get(0, 0) = 2; // scales x into the texture matrix
    return true;
}

// Adds what a grab needs: caps that let the pool create textures of any size and format used here,
// and a hook that supplies the camera.
class GrabPassTest : public PassTest
{
protected:
    void SetUp() override
    {
        PassTest::SetUp();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.npotRenderTextures = kNPOTFull;
        caps.maxRenderTextureSize = 4096;
        std::fill(std::begin(caps.supportsRenderTextureFormat), std::end(caps.supportsRenderTextureFormat), true);
        hooks.Hooks().currentGrabCamera = &GrabTestCamera;
    }
    void TearDown() override
    {
        // Grab textures return to the pool first, so that the cleanup after it finds them. The
        // base teardown goes last, since it restores the caps and shuts the engine part down.
        ReleaseGrabTextures();
        GetRenderBufferManager().Cleanup();
        for (Pass* pass : passes)
            pass->Release();
        gGrabHdr = false;
        PassTest::TearDown();
    }
    // The fixture keeps the pass until teardown, so tests can apply the result straight away
    // without releasing it. A null name leaves the pass unnamed, and its texture is then bound as
    // _GrabTexture.
    Pass* GrabPass(const char* textureName)
    {
        Pass* pass = new Pass(Pass::kGrabPass);
        if (textureName)
            pass->grabTextureName = FastPropertyName(textureName);
        passes.push_back(pass);
        return pass;
    }
    // Returns null when nothing has been bound under the name, which the tests use as proof that
    // no grab took place.
    TexEnv* Bound(const char* name) { return GetGlobalPropertySheet()->GetTexEnv(FastPropertyName(name)); }

    std::vector<Pass*> passes;
    EngineHooksScope hooks;
};
} // namespace

TEST_F(GrabPassTest, NamedGrabsHappenOncePerCameraUnnamedEveryTime)
{
    GrabPass("_SharedGrab")->ApplyPass(0, nullptr, nullptr);
    // This is a different pass with the same name: the record belongs to the name, not to the
    // pass, so no second grab follows.
    GrabPass("_SharedGrab")->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture"), 1u);
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture 2 3 64 31"), 1u) << "the camera's rectangle in its target";
    ASSERT_NE(Bound("_SharedGrab"), nullptr);

    device.log.Clear();
    GrabPass(nullptr)->ApplyPass(0, nullptr, nullptr);
    GrabPass(nullptr)->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture"), 2u);
    // The first unnamed texture went back to the pool and came out again.
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 0u);
    TexEnv* grab = Bound("_GrabTexture");
    ASSERT_NE(grab, nullptr);
    // Mode 3 is eye linear, so a stage using the grab gets generated coordinates that go through
    // the texture matrix.
    EXPECT_EQ(grab->GetTexGenMode(), 3);
    auto* texture = static_cast<RenderTexture*>(grab->GetTexture());
    EXPECT_EQ(texture->GetDataWidth(), 64);
    EXPECT_EQ(texture->GetDataHeight(), 31);
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRTFormat());

    ReleaseGrabTextures();
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 2u) << "the named and the unnamed texture";
    GrabPass("_SharedGrab")->ApplyPass(0, nullptr, nullptr);
    // The log was last cleared before the unnamed grabs, so the count is those two plus this one.
    // Releasing the textures also drops the record of the name.
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture"), 3u) << "a new camera grabs again";
}

TEST_F(GrabPassTest, TextureMatrixMapsClipSpaceWithTheFlipSign)
{
    GrabPass(nullptr)->ApplyPass(0, nullptr, nullptr);
    const Matrix4x4f& m = Bound("_GrabTexture")->GetMatrix();
    // The matrix scales and shifts clip space from -1..1 to 0..1 after the projection. With the
    // camera's x scale of 2, an x of 0.25 gives 0.25 * 1 + 0.5 = 0.75.
    EXPECT_EQ(m.Get(0, 0), 1.0f) << "0.5 times the projection's 2";
    EXPECT_EQ(m.Get(0, 3), 0.5f);
    EXPECT_EQ(m.Get(1, 1), -0.5f) << "no flip on this device";
    EXPECT_EQ(m.Get(1, 3), 0.5f);
    EXPECT_EQ(m.Get(2, 2), 0.5f);
    EXPECT_EQ(m.Get(3, 3), 1.0f);

    // Turning the flag on changes the sign of the y scale alone; the next grab rebuilds the
    // matrix, so the new sign shows at once.
    device.SetInvertProjectionMatrix(true);
    GrabPass(nullptr)->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(Bound("_GrabTexture")->GetMatrix().Get(1, 1), 0.5f);
    device.SetInvertProjectionMatrix(false);
}

TEST_F(GrabPassTest, NoTemporaryTextureBindsNothing)
{
    // A zero-sized camera asks the pool for a size it refuses.
    hooks.Hooks().currentGrabCamera = [](GrabCamera& out) {
        // Only the size is filled in. Returning true says that a camera exists, so it is the
        // failed texture request that stops the grab and not a missing camera.
        out.pixelWidth = out.pixelHeight = 0;
        return true;
    };
    // Named and unnamed grabs are both tried, because they keep their textures in different ways
    // and each has to cope with getting none.
    GrabPass("_NoTexture")->ApplyPass(0, nullptr, nullptr);
    GrabPass(nullptr)->ApplyPass(0, nullptr, nullptr);
    EXPECT_EQ(Bound("_NoTexture"), nullptr);
    EXPECT_EQ(Bound("_GrabTexture"), nullptr);
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture"), 0u);
}

TEST_F(GrabPassTest, HdrCamerasGrabInTheHdrFormatAndForgetDropsRecords)
{
    // Has to be set before the grab, as the hook copies it into the camera when it is called.
    // TearDown resets it.
    gGrabHdr = true;
    GrabPass("_HdrGrab")->ApplyPass(0, nullptr, nullptr);
    auto* texture = static_cast<RenderTexture*>(Bound("_HdrGrab")->GetTexture());
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultHDRRTFormat());

    // Forgetting drops the records without giving the textures back, so the free count stays 0,
    // where ReleaseGrabTextures would have raised it.
    ForgetGrabTextures();
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 0u) << "nothing is released";
    device.log.Clear();
    GrabPass("_HdrGrab")->ApplyPass(0, nullptr, nullptr);
    // With its record gone, the name counts as not yet grabbed, though the same camera is still
    // current.
    EXPECT_EQ(device.log.Count("GrabIntoRenderTexture"), 1u) << "the name grabs again";
}
