// The graphics modules' state belongs to one engine run: an engine started
// again in the process (as the shell's runs and the benchmarks do) reads
// nothing the previous run left, even where the run's tables hand out the
// same numbers again.
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Video/WebCamTexture.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/PassContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

using Ruvov::Material;

TEST(GraphicsModulesRestartTest, PassAndShaderSettingsStartAsInAFreshProcess)
{
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        ZudadoDor::SetSceneFogMode(2);
        ZudadoDor::SetPassStencilEnabled(false);
        ZudadoDor::SetGlobalMaximumShaderLOD(200);
    }
    TestPlayer player;
    player.BootWithCodeManagers();
    EXPECT_EQ(ZudadoDor::GetSceneFogMode(), 0);
    EXPECT_TRUE(ZudadoDor::IsPassStencilEnabled());
    EXPECT_EQ(ZudadoDor::GetGlobalMaximumShaderLOD(), INT_MAX);
}

TEST(GraphicsModulesRestartTest, TextureLimitsStartAsInAFreshProcess)
{
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        Texture::SetMasterTextureLimit(2, false);
        Texture::SetAnisoLimit(kAnisoForceEnable, false);
    }
    TestPlayer player;
    player.BootWithCodeManagers();
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 0);
    EXPECT_EQ(Texture::GetAnisoMode(), kAnisoEnable);
    int minAniso = 0, maxAniso = 0;
    GLTextureSettings::GetGlobalAnisoLimits(minAniso, maxAniso);
    EXPECT_EQ(minAniso, 1);
    EXPECT_EQ(maxAniso, 16);
}

// The enabled set holds keyword indices of the run's registry; the next run's
// registry gives the index to another keyword, which nobody enabled.
TEST(GraphicsModulesRestartTest, AGlobalKeywordOfTheLastRunIsNotOnUnderItsIndexInTheNext)
{
    int firstRunIndex = -1;
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        firstRunIndex = ShaderKeywords::Create("FIRST_RUN_ONLY");
        GetGlobalShaderKeywordSet().Enable(firstRunIndex);
    }
    TestPlayer player;
    player.BootWithCodeManagers();
    int probe = -1;
    for (int i = 0; probe < firstRunIndex && i < kMaxShaderKeywords; ++i)
        probe = ShaderKeywords::Create("SECOND_RUN_" + std::to_string(i));
    ASSERT_EQ(probe, firstRunIndex) << "the second run gave the old index to another keyword";
    EXPECT_FALSE(GetGlobalShaderKeywordSet().IsEnabled(probe));
}

// Instance IDs begin again with each start: the next run's own material that
// takes the old number is not the default (or the shared internal) material.
// The live video textures' list is made by the engine's start and gone with
// its stop: each run walks only the textures it made.
TEST(GraphicsModulesRestartTest, EachRunListsOnlyTheVideoTexturesItMade)
{
    const auto makeWebCam = [] {
        return static_cast<WebCamTexture*>(
            Object::Produce(WebCamTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    };
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        makeWebCam();
        makeWebCam();
        ASSERT_EQ(BaseVideoTexture::GetVideoTextures().size(), 2u);
    }
    EXPECT_TRUE(BaseVideoTexture::GetVideoTextures().empty());
    BaseVideoTexture::UpdateVideoTextures(); // no list: nothing to walk
    TestPlayer player;
    player.BootWithCodeManagers();
    EXPECT_TRUE(BaseVideoTexture::GetVideoTextures().empty());
    WebCamTexture* made = makeWebCam();
    ASSERT_EQ(BaseVideoTexture::GetVideoTextures().size(), 1u);
    EXPECT_EQ(BaseVideoTexture::GetVideoTextures()[0], made);
}

TEST(GraphicsModulesRestartTest, TheEnginesOwnMaterialsAreMadeAgainNotFoundByTheOldNumber)
{
    using Getter = Material* (*)();
    for (Getter get : {Getter(&Material::GetDefaultMaterial), Getter(&Material::GetSharedInternalMaterial)})
    {
        int firstRunID = 0;
        {
            TestPlayer player;
            player.BootWithCodeManagers();
            firstRunID = get()->GetInstanceID();
        }
        TestPlayer player;
        player.BootWithCodeManagers();
        Material* impostor = nullptr;
        for (int i = 0; i < 10000 && (!impostor || impostor->GetInstanceID() > firstRunID); ++i)
            impostor = Material::CreateWithShader(nullptr, 0);
        ASSERT_EQ(impostor->GetInstanceID(), firstRunID) << "the second run gave the old number to another material";
        Material* made = get();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, impostor);
        EXPECT_EQ(made->GetHideFlags(), kHideAndDontSave);
    }
}

namespace
{
bool RestartGrabCamera(ZudadoDor::GrabCamera& out)
{
    out.pixelWidth = 32;
    out.pixelHeight = 16;
    out.targetRect[2] = 32;
    out.targetRect[3] = 16;
    return true;
}

// A named grab pass of the running engine, with render textures on.
class NamedGrab
{
public:
    NamedGrab()
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.npotRenderTextures = kNPOTFull;
        caps.maxRenderTextureSize = 4096;
        std::fill(std::begin(caps.supportsRenderTextureFormat), std::end(caps.supportsRenderTextureFormat), true);
        GfxDevicePlatformHooks hooks = GetGfxDevicePlatformHooks();
        hooks.getMaxRenderTextureSize = [] { return 4096; };
        SetGfxDevicePlatformHooks(hooks);
        // The global sheet the grab binds to; a start without a shader asset
        // has not made it yet.
        ZudadoDor::StartUp();
    }
    void Apply(FastPropertyName name)
    {
        GetEngineHooks().currentGrabCamera = &RestartGrabCamera;
        auto* pass = new ZudadoDor::Pass(ZudadoDor::Pass::kGrabPass);
        pass->grabTextureName = name;
        pass->ApplyPass(0, nullptr, nullptr);
        pass->Release();
    }

private:
    RecordingGfxDevice m_Device;
    // The device is the main device meanwhile; the hooks and capabilities come back after.
    GraphicsServicesScope m_Services{m_Device};
};
} // namespace

// The grab texture went with the run's temporary pool: the next run's grab
// of the same name takes a texture of its own pool. The engine's own names
// keep their numbers from run to run, so a grab into one is where a kept
// record would match.
TEST(GraphicsModulesRestartTest, ANamedGrabOfTheNextRunGrabsIntoItsOwnPool)
{
    for (int run = 1; run <= 2; ++run)
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        NamedGrab grab;
        grab.Apply(EnginePropertyNames::kMainTex);
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u) << "run " << run;
        player.Shutdown();
    }
}
