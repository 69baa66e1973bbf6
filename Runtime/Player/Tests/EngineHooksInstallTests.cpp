/*
 * Checks that a booted engine has connected modules that ask each other through hooks: script
 * order for waking behaviours, the current camera for grab passes, the texture width for old fonts
 * and the shader name for GLES messages. Each test boots a TestPlayer with managers made from
 * code, then calls the hook or looks at its effect. The helpers make the assets, the script from
 * hand-laid serialized bytes.
 */
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/OldFormatFont.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/RuvovPropertySheet.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/PassContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void AppendInt(std::vector<unsigned char>& bytes, std::int32_t value)
{
    unsigned char raw[4];
    std::memcpy(raw, &value, sizeof raw);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// Writes the length, the characters, then zeros until the whole buffer is a multiple of 4 long.
// "Ordered" takes 4 + 7 = 11 bytes and one zero, 12 in all; an empty string is just its length.
void AppendString(std::vector<unsigned char>& bytes, const std::string& text)
{
    AppendInt(bytes, std::int32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4)
        bytes.push_back(0);
}

// A script asset as a bundle stores it, with the given execution order.
MonoScript* ScriptWithOrder(int order)
{
    // The bytes carry no field names, so these appends must keep the order in which MonoScript's
    // transfer reads its fields.
    std::vector<unsigned char> bytes;
    AppendString(bytes, "");        // m_Name
    AppendInt(bytes, order);        // m_ExecutionOrder
    AppendInt(bytes, 0);            // m_PropertiesHash
    AppendString(bytes, "Ordered"); // class, namespace, assembly
    AppendString(bytes, "");
    AppendString(bytes, "Assembly-CSharp.dll");
    // A single byte without padding is enough, as no field follows it.
    bytes.push_back(0); // m_IsEditorScript
    auto* script = Produce<MonoScript>();
    ByteSource source(bytes, 0);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    script->VirtualTransfer(transfer);
    // The read is ended while the local source and bytes it draws on still exist.
    transfer.GetCachedReader().End();
    return script;
}

// Only the width varies, because that is what the font's scale is measured against.
Texture2D* TextureOfWidth(int width)
{
    auto* texture = Produce<Texture2D>();
    EXPECT_TRUE(texture->InitTexture(width, 16, kTexFormatRGBA32, 0));
    return texture;
}

// A font of the old format: a negative pixel scale, converted at its load.
Font* OldFont()
{
    Font* font = Produce<Font>();
    MakeOldFormatFont(*font);
    return font;
}
} // namespace

TEST(EngineHooksInstallTest, LoadedBehavioursAreOrderedByTheirScriptsExecutionOrder)
{
    {
        // The inner scope destroys the player, and with it the engine, before the last check looks
        // for an emptied hook.
        TestPlayer player;
        player.BootWithCodeManagers();
        const auto scriptExecutionOrder = GetBaseHooks().scriptExecutionOrder;
        ASSERT_NE(scriptExecutionOrder, nullptr) << "the awake queue would wake every behaviour as order 0";

        LogCapture missingClasses; // the scripts name no class of a loaded image
        // 10 and -5 tell a real lookup from the 0 that a behaviour without a script gets.
        for (int order : {10, -5, 0})
        {
            auto* behaviour = Produce<MonoBehaviour>();
            behaviour->SetScript(ScriptWithOrder(order));
            EXPECT_EQ(scriptExecutionOrder(*behaviour), order);
        }
        EXPECT_EQ(scriptExecutionOrder(*Produce<MonoBehaviour>()), 0) << "a behaviour without a script";
    }
    EXPECT_EQ(GetBaseHooks().scriptExecutionOrder, nullptr) << "emptied with the engine";
}

TEST(EngineHooksInstallTest, AGrabPassReadsTheRenderManagersCurrentCamera)
{
    TestPlayer player;
    player.BootWithCodeManagers();
    ZudadoDor::GrabCamera grab;
    EXPECT_FALSE(ZudadoDor::GetCurrentGrabCamera(grab)) << "no camera is rendering";

    RenderManager& renders = GetRenderManager();
    auto* camera = Produce<Camera>();
    // The viewport lies off the origin so that a lost offset would show: on a 640 by 480 surface
    // it starts at 320, 120 and measures 320 by 240.
    camera->SetNormalizedViewportRect(Rectf{0.5f, 0.25f, 0.5f, 0.5f});
    renders.SetCurrentCamera(camera);
    ASSERT_TRUE(ZudadoDor::GetCurrentGrabCamera(grab));
    // The right half of the middle, in pixels from its own corner and
    // within the surface it renders into.
    const Rectf target = camera->GetCameraRect(false);
    // With an empty target the comparisons below could pass on zeros alone.
    ASSERT_GT(target.width, 0.0f);
    EXPECT_EQ(grab.pixelWidth, camera->GetCameraRect(true).width);
    EXPECT_EQ(grab.pixelHeight, camera->GetCameraRect(true).height);
    // Adding 0.5 before the cut to int rounds to the nearest pixel: 319.6 becomes 320, where a
    // plain cut gives 319.
    EXPECT_EQ(std::vector<int>(grab.targetRect, grab.targetRect + 4),
              (std::vector<int>{int(target.x + 0.5f), int(target.y + 0.5f), int(target.width + 0.5f),
                                int(target.height + 0.5f)}));
    EXPECT_FALSE(grab.hdr);
    EXPECT_EQ(grab.projection.Get(0, 0), camera->GetProjectionMatrix().Get(0, 0));
    EXPECT_EQ(grab.projection.Get(1, 1), camera->GetProjectionMatrix().Get(1, 1));

    // Clearing the camera must take effect at once: the hook asks the render manager on each call
    // and keeps no earlier camera.
    renders.SetCurrentCamera(nullptr);
    EXPECT_FALSE(ZudadoDor::GetCurrentGrabCamera(grab));
}

TEST(EngineHooksInstallTest, AnOldFontsPixelScaleIsMeasuredAgainstItsTexture)
{
    TestPlayer player;
    player.BootWithCodeManagers();

    Font* own = OldFont();
    // The texture has to be set before AwakeFromLoad, which does the conversion and needs its
    // width.
    own->m_Texture.SetInstanceID(TextureOfWidth(64)->GetInstanceID());
    own->AwakeFromLoad(kDidLoadFromDisk);
    // 0.5 / 64 is 1 / 128, and the sizes below grow by the inverse, 128: a line spacing of 6
    // becomes 768.
    EXPECT_EQ(own->m_PixelScale, 0.5f / 64);
    EXPECT_EQ(own->m_CharacterRects[0].vert, (Rectf{0, 0, 128, -128}));
    EXPECT_EQ(own->m_LineSpacing, 6 * 128.0f);

    // Without a texture of its own, its material's main texture.
    Font* throughMaterial = OldFont();
    auto* material = Produce<Ruvov::Material>();
    // A width of 32 gives 0.5 / 32 = 1 / 64, twice the scale of the first font, so a result taken
    // from the other texture would not pass.
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex")].m_Texture = TextureOfWidth(32);
    throughMaterial->m_DefaultMaterial.SetInstanceID(material->GetInstanceID());
    throughMaterial->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(throughMaterial->m_PixelScale, 0.5f / 32);

    // With neither a texture nor a material there is no width to measure against, and the scale
    // ends at 1.
    Font* none = OldFont();
    none->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(none->m_PixelScale, 1.0f);
}

TEST(EngineHooksInstallTest, GLESProgramMessagesNameTheShaderBeingLoaded)
{
    TestPlayer player;
    player.BootWithCodeManagers();
    // The name is a global that outlives this test, so its value is put back at the end. EXPECT,
    // unlike ASSERT, lets the test run on to that line after a mismatch.
    const EngineString kept = ZudadoDor::gCurrentShaderName;
    ZudadoDor::gCurrentShaderName = "Custom/Probe";
    EXPECT_STREQ(GetCurrentShaderNameGLES(), "Custom/Probe");
    ZudadoDor::gCurrentShaderName = kept;
}
