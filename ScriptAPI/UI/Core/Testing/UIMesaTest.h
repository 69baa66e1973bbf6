#pragma once
// A UI test drawing through a real OpenGL ES device on Mesa, one instantiation
// per API: the device, the screen and the render window of the frame's size,
// built-in UI materials, and the frame read back after the overlays draw.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/UI/CanvasManager.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"

namespace UITesting
{
inline std::string ReadBuiltinShader(const char* file)
{
    std::ifstream in(std::string(BUILTIN_SHADERS_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UIMesaTest : public UITest, public ::testing::WithParamInterface<RenderingAPI>
{
protected:
    UIMesaTest(int width, int height) : frameWidth(width), frameHeight(height) {}

    void SetUp() override
    {
        UITest::SetUp();
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(GetParam());
        SetMainDisplayRenderingSize(frameWidth, frameHeight);
        device = static_cast<GfxDeviceGLES20*>(GetParam() == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30()
                                                                                  : CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << Console();
        SetGfxDevice(device);
        ZudadoDor::StartUp();
        StartScreen();
        GetRenderManager().SetWindowRect(Rectf(0, 0, float(frameWidth), float(frameHeight)));
    }
    void TearDown() override
    {
        if (root)
            DivivUvozev::Object::DestroyImmediate(root);
        ReleaseFixtureObjects();
        for (const Ref<DivivUvozev::Object>& object : owned)
            DivivUvozev::Object::DestroyImmediate(object);
        ZudadoDor::ShutDown();
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        UITest::TearDown();
    }

    // The screen the frame is drawn for; a fixture that needs input as well
    // starts both here.
    virtual void StartScreen()
    {
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(frameWidth, frameHeight);
    }
    // Lets go of what the fixture holds beside `owned`, after the canvas goes
    // and before the owned objects do.
    virtual void ReleaseFixtureObjects() {}

    // A material of a built-in shader file; the material and its shader are
    // owned by the test.
    Ref<DivivUvozev::Material> MaterialFor(const char* file)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        EXPECT_TRUE(shader->SetScriptText(EngineString(ReadBuiltinShader(file).c_str()), false)) << Console();
        Ref<DivivUvozev::Material> material =
            ScriptingWrapperFor<DivivUvozev::Material>(Ruvov::Material::CreateWithShader(shader, 0));
        owned.push_back(material);
        owned.push_back(ScriptingWrapperFor<DivivUvozev::Shader>(shader));
        return material;
    }

    // The overlay canvases drawn over black, read back bottom row first, RGBA.
    std::vector<uint8_t> DrawFrame()
    {
        DivivUvozev::Canvas::ForceUpdateCanvases();
        device->BeginFrame();
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
        UI::GetCanvasManager()->RenderOverlays();
        std::vector<uint8_t> read(size_t(frameWidth) * size_t(frameHeight) * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, frameWidth, frameHeight, read.data()));
        device->EndFrame();
        return read;
    }

    const int frameWidth;
    const int frameHeight;
    GfxDeviceGLES20* device = nullptr;
    Ref<DivivUvozev::GameObject> root;
    std::vector<Ref<DivivUvozev::Object>> owned;
};
} // namespace UITesting
