// A masked image drawn through the script components, the native canvas and
// each OpenGL ES device on Mesa with the built-in "UI/Default" shader: the
// mask's own graphic and its child show inside the mask's rect, nothing
// outside it, and a hidden mask graphic still clips.
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/UI/CanvasManager.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Mask.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
constexpr int kMaskFrame = 16;

std::string ReadDefaultUIShader()
{
    std::ifstream file(std::string(BUILTIN_SHADERS_DIR) + "/UI-Default.shader");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

class MaskMesa : public UITest, public ::testing::WithParamInterface<RenderingAPI>
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(GetParam());
        SetMainDisplayRenderingSize(kMaskFrame, kMaskFrame);
        device = static_cast<GfxDeviceGLES20*>(GetParam() == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30()
                                                                                  : CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << Console();
        SetGfxDevice(device);
        ZudadoDor::StartUp();
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(kMaskFrame, kMaskFrame);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMaskFrame, kMaskFrame));
    }
    void TearDown() override
    {
        if (root)
            S::Object::DestroyImmediate(root);
        for (const Ref<S::Object>& object : owned)
            S::Object::DestroyImmediate(object);
        ZudadoDor::ShutDown();
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        UITest::TearDown();
    }

    // A white sprite, the UI material and an overlay canvas 16 units wide.
    void BuildCanvas()
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        ASSERT_TRUE(shader->SetScriptText(EngineString(ReadDefaultUIShader().c_str()), false)) << Console();
        Ref<S::Shader> script = ScriptingWrapperFor<S::Shader>(shader);
        material = ScriptingWrapperFor<S::Material>(Ruvov::Material::CreateWithShader(shader, 0));
        auto* white = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        ASSERT_TRUE(white->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
        const std::vector<ColorRGBA32> pixels(16, ColorRGBA32(255, 255, 255, 255));
        white->SetPixels32(0, pixels.data(), 16);
        white->Apply(false, false);
        Ref<S::Texture2D> texture = ScriptingWrapperFor<S::Texture2D>(white);
        sprite = S::Sprite::Create(texture, S::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
        owned = {material, sprite, texture, script};

        root = NewRectObject("Overlay");
        root->AddComponent<S::Canvas>()->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    }
    Ref<S::UI::Image> AddImage(const char* name, const Ref<S::GameObject>& parent, S::Vector2 position, S::Vector2 size,
                               S::Color color)
    {
        Ref<S::GameObject> object = NewRectObject(name, parent);
        Ref<S::RectTransform> rect = As<S::RectTransform>(object->transform());
        rect->set_sizeDelta(size);
        rect->set_anchoredPosition(position);
        Ref<S::UI::Image> image = object->AddComponent<S::UI::Image>();
        image->set_sprite(sprite);
        image->set_material(material);
        image->set_color(color);
        return image;
    }
    std::vector<uint8_t> DrawFrame()
    {
        S::Canvas::ForceUpdateCanvases();
        device->BeginFrame();
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
        UI::GetCanvasManager()->RenderOverlays();
        std::vector<uint8_t> read(kMaskFrame * kMaskFrame * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kMaskFrame, kMaskFrame, read.data()));
        device->EndFrame();
        return read;
    }
    struct Expected
    {
        int x, y;
        uint8_t r, g, b;
        const char* what;
    };
    static void ExpectPixels(const std::vector<uint8_t>& read, std::initializer_list<Expected> expected)
    {
        for (const Expected& e : expected)
        {
            const uint8_t* p = &read[size_t(e.y * kMaskFrame + e.x) * 4];
            EXPECT_NEAR(p[0], e.r, 1) << e.what;
            EXPECT_NEAR(p[1], e.g, 1) << e.what;
            EXPECT_NEAR(p[2], e.b, 1) << e.what;
        }
    }

    GfxDeviceGLES20* device = nullptr;
    Ref<S::Material> material;
    Ref<S::Sprite> sprite;
    Ref<S::GameObject> root;
    std::vector<Ref<S::Object>> owned;
};

// The mask covers pixels 4 to 11 both ways; its child the right half of the
// frame, all rows.
TEST_P(MaskMesa, AMaskedImageShowsOnlyInsideTheMask)
{
    BuildCanvas();
    Ref<S::UI::Image> maskImage = AddImage("Mask", root, {0, 0}, {8, 8}, {1, 0, 0, 1});
    Ref<S::UI::Mask> mask = maskImage->gameObject()->AddComponent<S::UI::Mask>();
    AddImage("Child", maskImage->gameObject(), {4, 0}, {8, 16}, {0, 1, 0, 1});

    ExpectPixels(DrawFrame(), {{6, 8, 255, 0, 0, "the mask's own graphic"},
                               {10, 8, 0, 255, 0, "the child inside the mask"},
                               {14, 8, 0, 0, 0, "the child outside the mask"},
                               {10, 14, 0, 0, 0, "the child above the mask"},
                               {2, 2, 0, 0, 0, "nothing"}});

    mask->set_showMaskGraphic(false);
    ExpectPixels(DrawFrame(), {{6, 8, 0, 0, 0, "the hidden mask graphic"},
                               {10, 8, 0, 255, 0, "the child still inside the mask"},
                               {14, 8, 0, 0, 0, "the child still clipped"}});
}

// One process per OpenGL ES version runs its own instantiation.
INSTANTIATE_TEST_SUITE_P(GLES2, MaskMesa, ::testing::Values(kRenderingAPIGLES2));
INSTANTIATE_TEST_SUITE_P(GLES3, MaskMesa, ::testing::Values(kRenderingAPIGLES3));
} // namespace UITesting
