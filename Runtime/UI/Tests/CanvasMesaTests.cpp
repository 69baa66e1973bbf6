// Canvases drawn through the OpenGL ES device on Mesa with the built-in
// "UI/Default" shader: two overlapping images and a nested canvas, read back
// from the frame, as an overlay and through a camera's render pass. One
// process per OpenGL ES version.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Testing/UITestObjects.h"

namespace
{
// The canvas spans 16 units at scale 1, so one unit is one pixel and pixel = unit + 8: an edge at
// canvas x 4 falls at pixel 12. Quad corners on whole units therefore land on pixel borders.
constexpr int kMesaFrame = 16;

// Returns the whole file as one string. A file that can't be opened raises no error here and gives
// an empty string.
std::string ReadUIShaderText(const char* fileName)
{
    std::ifstream file(std::string(BUILTIN_SHADERS_DIR) + "/" + fileName);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A quad in canvas units (the canvas spans -8..8 at scale 1) of one colour.
std::vector<UI::UIVertex> MesaQuad(float x0, float y0, float x1, float y1, ColorRGBA32 color)
{
    std::vector<UI::UIVertex> quad(4);
    // Read in pairs, these go round the rectangle's outline: (x0, y0), (x0, y1), (x1, y1), (x1,
    // y0). Another order would make the quad cross itself.
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].position = Vector3f(xs[i], ys[i], 0);
        quad[i].color = color;
        // Each corner samples the same texel position, so the texture adds no variation across the
        // quad and the vertex colour sets the quads apart.
        quad[i].uv0 = Vector2f(0.5f, 0.5f);
    }
    return quad;
}

// Holds the device, the screen state and the scene for one test. Test bodies only fill the
// members; TearDown releases whatever they left there, also after a failed assertion.
class CanvasMesaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The API choice and the display size come before the device is created, and the device is
        // made current before the start-up call that follows.
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kMesaFrame, kMesaFrame);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        ZudadoDor::StartUp();
        // Created only when there is none yet, so a manager left by an earlier test in the process
        // is used again and just resized.
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(kMesaFrame, kMesaFrame);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMesaFrame, kMesaFrame));
    }
    void TearDown() override
    {
        // Scene objects go first, because their renderers use the materials and the texture in the
        // owned list. Root and camera are null in tests that didn't make them.
        if (root)
            DestroyObjectHighLevel(root->GetGameObjectPtr());
        if (cameraObject)
            DestroyObjectHighLevel(cameraObject);
        RenderManager::UpdateAllRenderers();
        // Goes in the order of creation: the shader, then what was made from it.
        for (Object* object : owned)
            DestroySingleObject(object);
        ZudadoDor::ShutDown();
        // The global device pointer is cleared before the device is deleted, so it is not left
        // pointing at freed memory.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    // The material and texture members must be set before this is called. The new object hangs
    // under the parent, so it goes with the root and isn't added to the owned list.
    UI::CanvasRenderer* Image(Transform& parent, const char* name, const std::vector<UI::UIVertex>& quad)
    {
        UI::CanvasRenderer* image = AddUIComponent<UI::CanvasRenderer>(*MakeRectObject(name, &parent));
        image->SetVertices(quad.data(), int(quad.size()));
        image->SetMaterial(material, white);
        return image;
    }

    // Red over the left three quarters, green over the bottom right half
    // (on top of the red), and a nested canvas's blue strip along the top.
    void BuildCanvas(int renderMode, Camera* camera)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // Listed before the assertion below, so a shader whose text is rejected is still
        // destroyed.
        owned.push_back(shader);
        ASSERT_TRUE(shader->SetScriptText(EngineString(ReadUIShaderText("UI-Default.shader").c_str()), false)) << log.Text();
        material = Ruvov::Material::CreateWithShader(shader, 0);
        owned.push_back(material);
        white = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        owned.push_back(white);
        ASSERT_TRUE(white->InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 0));
        const ColorRGBA32 pixels[4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        white->SetPixels32(0, pixels, 4);
        white->Apply(false, false);

        root = MakeRectObject("Canvas");
        // Built by hand rather than with AddUIComponent, so that the camera and render mode are
        // already set when the component is attached and awakened.
        auto* canvas = static_cast<UI::Canvas*>(Object::Produce(UI::Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        canvas->Reset();
        canvas->SetCamera(camera);
        canvas->SetRenderMode(renderMode);
        root->GetGameObjectPtr()->AttachComponent(*canvas);
        canvas->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        UI::GetCanvasManager()->PlaceCameraCanvases();
        // In pixels, red covers columns 0-11 of every row, green columns 4-15 of rows 0-7, and
        // blue every column of rows 12-15. Green is added after red and must win where they
        // overlap.
        Image(*root, "Red", MesaQuad(-8, -8, 4, 8, {255, 0, 0, 255}));
        Image(*root, "Green", MesaQuad(-4, -8, 8, 0, {0, 255, 0, 255}));
        UI::RectTransform* nestedObject = MakeRectObject("Nested", root);
        AddUIComponent<UI::Canvas>(*nestedObject);
        Image(*nestedObject, "Blue", MesaQuad(-8, 4, 8, 8, {0, 0, 255, 255}));
    }

    // Row 0 is the bottom of the canvas. Each sample lies well inside its region, so edge
    // rasterization can't change the result.
    void ExpectTheCanvasPixels(const std::vector<uint8_t>& read)
    {
        const struct
        {
            int x, y;
            uint8_t r, g, b;
        } expected[] = {
            {2, 2, 255, 0, 0},    // red alone
            {6, 2, 0, 255, 0},    // green over red
            {14, 2, 0, 255, 0},   // green alone
            {2, 10, 255, 0, 0},   // red, below the strip
            {2, 14, 0, 0, 255},   // the nested canvas's strip over red
            {14, 10, 0, 0, 0},    // nothing
        };
        for (const auto& e : expected)
        {
            // Four bytes per pixel, rows packed without padding: pixel (6, 2) starts at byte (2 *
            // 16 + 6) * 4 = 152.
            const uint8_t* p = &read[size_t(e.y * kMesaFrame + e.x) * 4];
            // One step of tolerance allows for rounding. Alpha isn't compared.
            EXPECT_NEAR(p[0], e.r, 1) << e.x << "," << e.y;
            EXPECT_NEAR(p[1], e.g, 1) << e.x << "," << e.y;
            EXPECT_NEAR(p[2], e.b, 1) << e.x << "," << e.y;
        }
    }

    void DrawsTheOverlayCanvas()
    {
        BuildCanvas(UI::Canvas::kScreenSpaceOverlay, nullptr);
        device->BeginFrame();
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
        UI::GetCanvasManager()->RenderOverlays();
        std::vector<uint8_t> read(kMesaFrame * kMesaFrame * 4);
        // Read back while the frame is still open, before EndFrame.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kMesaFrame, kMesaFrame, read.data()));
        device->EndFrame();
        ExpectTheCanvasPixels(read);
    }

    // The same canvas in front of a camera: queued as intermediate renderers
    // and drawn by the camera's cull and forward loop after its clear.
    void DrawsTheCameraCanvas()
    {
        InstallRenderLoops();
        cameraObject = CreateGameObject("canvas camera", {"Transform", "Camera"});
        Camera* camera = cameraObject->QueryComponent<Camera>();
        camera->SetClearFlags(2);
        // The same black as the overlay test's clear, so both paths can share one table of
        // expected pixels.
        camera->SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});
        BuildCanvas(UI::Canvas::kScreenSpaceCamera, camera);
        device->BeginFrame();
        RenderManager::UpdateAllRenderers();
        UI::GetCanvasManager()->AddCameraCanvases();
        // Three images give two renderers: red and green share material and texture, while blue
        // belongs to the nested canvas.
        EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 2);
        VisibleSet visible;
        // Culling has to follow the queueing above, or the canvas would be missing from the
        // visible set.
        camera->CullDefault(visible);
        camera->Render(visible, Camera::kRenderActivateTarget);
        std::vector<uint8_t> read(kMesaFrame * kMesaFrame * 4);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kMesaFrame, kMesaFrame, read.data()));
        device->EndFrame();
        ExpectTheCanvasPixels(read);
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    Ruvov::Material* material = nullptr;
    Texture2D* white = nullptr;
    UI::RectTransform* root = nullptr;
    Ruvov::GameObject* cameraObject = nullptr;
    // Objects with no game object to destroy them: shaders, materials and the texture.
    std::vector<Object*> owned;
};

class CanvasMesaGLES2 : public CanvasMesaFixture {};

// The source material's stencil value, then what the mask and the close material must hold. With
// source 1 the next bit is 2: the mask reads 1, writes 2 and has reference 1 | 2 = 3, and the
// close material reads 3, writes 2 and has reference 3. With source 0 the next bit is 1, and the
// mask has nothing to read.
struct StencilCase
{
    float stencil;
    float maskRead, maskWrite, maskStencil;
    float unmaskRead, unmaskWrite, unmaskStencil;
};

// A mask draws with a material that writes the next stencil bit and a
// close material that clears it, both copied from the renderer's material.
TEST_F(CanvasMesaGLES2, MaskMaterialsTakeTheirStencilValuesFromTheSourceMaterial)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    owned.push_back(shader);
    ASSERT_TRUE(shader->SetScriptText(EngineString(ReadUIShaderText("UI-Default.shader").c_str()), false)) << log.Text();
    // Kept in root so that TearDown destroys it.
    root = MakeRectObject("Mask");
    UI::CanvasRenderer* renderer = AddUIComponent<UI::CanvasRenderer>(*root);
    const StencilCase cases[] = {{0, 0, 1, 1, 1, 1, 1}, {1, 1, 2, 3, 3, 2, 3}};
    for (const StencilCase& c : cases)
    {
        Ruvov::Material* source = Ruvov::Material::CreateWithShader(shader, 0);
        owned.push_back(source);
        source->SetFloat(FastPropertyName("_Stencil"), c.stencil);
        renderer->SetMaterial(source, nullptr);
        renderer->SetIsMask(true);
        Ruvov::Material* mask = PPtr<Ruvov::Material>(renderer->GetStencilMaskMaterialID());
        Ruvov::Material* unmask = PPtr<Ruvov::Material>(renderer->GetStencilUnmaskMaterialID());
        ASSERT_NE(mask, nullptr);
        ASSERT_NE(unmask, nullptr);
        auto value = [](Ruvov::Material* m, const char* name) { return m->GetFloat(FastPropertyName(name)); };
        EXPECT_EQ(value(mask, "_StencilOp"), 2);
        EXPECT_EQ(value(mask, "_StencilReadMask"), c.maskRead);
        EXPECT_EQ(value(mask, "_StencilWriteMask"), c.maskWrite);
        EXPECT_EQ(value(mask, "_Stencil"), c.maskStencil);
        EXPECT_EQ(value(unmask, "_StencilOp"), 1);
        // A zero colour mask: closing the mask must leave the drawn colours as they are.
        EXPECT_EQ(value(unmask, "_ColorMask"), 0);
        EXPECT_EQ(value(unmask, "_StencilReadMask"), c.unmaskRead);
        EXPECT_EQ(value(unmask, "_StencilWriteMask"), c.unmaskWrite);
        EXPECT_EQ(value(unmask, "_Stencil"), c.unmaskStencil);
        renderer->SetIsMask(false); // releases both
        EXPECT_EQ(renderer->GetStencilMaskMaterialID(), 0);
        EXPECT_EQ(renderer->GetStencilUnmaskMaterialID(), 0);
    }
    renderer->SetMaterial(nullptr, nullptr);
}
class CanvasMesaGLES3 : public CanvasMesaFixture {};

// Both suites run the same body against the same pixels; separate suite names let each version be
// picked for its own process.
TEST_F(CanvasMesaGLES2, AnOverlayCanvasWithANestedCanvasReadsBack) { DrawsTheOverlayCanvas(); }
TEST_F(CanvasMesaGLES3, AnOverlayCanvasWithANestedCanvasReadsBack) { DrawsTheOverlayCanvas(); }
TEST_F(CanvasMesaGLES2, ACameraCanvasDrawnByTheCameraPassReadsBack) { DrawsTheCameraCanvas(); }
TEST_F(CanvasMesaGLES3, ACameraCanvasDrawnByTheCameraPassReadsBack) { DrawsTheCameraCanvas(); }
} // namespace
