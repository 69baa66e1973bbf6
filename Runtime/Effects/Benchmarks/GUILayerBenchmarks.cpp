// The GUI layer beside its baselines: drawing 200 GUITextures through the
// layer against 200 DrawGUITexture calls of the same rectangles on the
// OpenGL ES device on Mesa, and a hit test over 500 elements against a plain
// loop over 500 rectangles.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/GUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Filled by the GUIBench constructor and handed out by FindBenchGUIShader, which is a plain
// function and so needs the pointer at file level.
Shader* gBenchGUIShader = nullptr;
Shader* FindBenchGUIShader(const char* name)
{
    return std::string(name) == "Internal-GUITexture.shader" ? gBenchGUIShader : nullptr;
}

// Fixture shared by the four benchmarks. The constructor goes from the object environment to the
// device, the shader hook, the layer, the texture and the first 200 elements, each step using the
// ones before it. When the device does not start it returns early: layer and texture stay null,
// there are no elements, and ready stays false.
struct GUIBench
{
    ReferenceFrameScene scene;
    GUILayer* layer = nullptr;
    Texture2D* texture = nullptr;
    std::vector<GUITexture*> elements;
    bool ready = false;

    GUIBench()
    {
        ObjectTestStartup startup = MakeRenderLoopTestStartup();
        // The effects classes have to be in the list before the environment starts, since GUILayer
        // and GUITexture are created by class further down.
        for (const ClassImplementation& implementation : GetEffectsClassImplementations())
            startup.classes.push_back(implementation);
        StartObjectTestEnvironment(startup);
        if (!scene.Start(kRenderingAPIGLES2))
            return;
        gBenchGUIShader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        gBenchGUIShader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-GUITexture.shader").c_str()), false);
        // Installed before Grow makes the layer draw for the first time, so a request for the GUI
        // shader can already be answered.
        GetEngineHooks().builtinShader = &FindBenchGUIShader;
        layer = static_cast<GUILayer*>(
            AddComponent(*scene.GetCamera().GetGameObjectPtr(), GUILayer::kClassID, nullptr, nullptr));
        texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->InitTexture(16, 16, kTexFormatRGBA32, 0);
        Grow(200);
        ready = layer != nullptr;
    }
    // More elements over the 64 x 64 frame, registered by a layer draw.
    void Grow(int count)
    {
        // Numbering continues from the elements already there, so Grow(300) after Grow(200) makes
        // 200 to 499. The end is fixed up front because the loop itself lengthens the vector.
        for (int k = int(elements.size()), end = k + count; k < end; ++k)
        {
            Ruvov::GameObject* gameObject = CreateGameObject("element", {"Transform", "GUITexture"});
            // Cells of a grid 20 wide and 25 high, as fractions of the frame: element 205 is
            // column 5, row 10, giving x 0.25 and y 0.4. The 500 elements fill it exactly once; an
            // element 500 would land on element 0.
            const float x = float(k % 20) / 20.0f, y = float(k / 20 % 25) / 25.0f;
            // The offsets are half the scale set below, and the depths cycle through 0 to 6.
            gameObject->GetTransform()->SetLocalPosition(Vector3f(x + 0.025f, y + 0.02f, float(k % 7)));
            gameObject->GetTransform()->SetLocalScale(Vector3f(0.05f, 0.04f, 1.0f));
            auto* element = gameObject->QueryComponent<GUITexture>();
            element->m_Texture = texture;
            elements.push_back(element);
        }
        layer->RenderGUILayer();
    }
};

GUIBench& Bench()
{
    // Built on first use and kept for the rest of the program, so elements added for one benchmark
    // are still there for the next.
    static GUIBench bench;
    return bench;
}

// The hit tests run over 500 elements.
GUIBench& HitTestBench()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the flag keeps the total at 500.
    static bool grown = false;
    if (!grown)
        Bench().Grow(300);
    grown = true;
    return Bench();
}

void BM_GUILayerDraw200(benchmark::State& state)
{
    GUIBench& bench = Bench();
    GfxDevice& device = *GetGfxDevice();
    for (auto _ : state)
    {
        device.BeginFrame();
        bench.layer->RenderGUILayer();
        device.EndFrame();
    }
}

void BM_DrawGUITexture200(benchmark::State& state)
{
    GUIBench& bench = Bench();
    GfxDevice& device = *GetGfxDevice();
    const Rectf camera = bench.scene.GetCamera().GetCameraRect(true);
    std::vector<Rectf> rects;
    // The rectangles are worked out before the timed loop, so the baseline pays for the draws and
    // matrices but not for the layout.
    for (GUITexture* element : bench.elements)
        rects.push_back(element->GetScreenRect(camera));
    for (auto _ : state)
    {
        device.BeginFrame();
        DeviceMVPMatricesState saved(device);
        LoadPixelMatrix(Rectf{0, 0, camera.width, camera.height}, device, true);
        for (const Rectf& r : rects)
            DrawGUITexture(r, bench.texture, ColorRGBA32{128, 128, 128, 128}, nullptr);
        device.EndFrame();
    }
}

void BM_GUILayerHitTest500(benchmark::State& state)
{
    GUIBench& bench = HitTestBench();
    float x = 0.0f;
    for (auto _ : state)
    {
        // Walks x through 1 to 63, then 0, and round again, so successive tests hit different
        // columns along the middle row of the frame.
        x = x >= 63.0f ? 0.0f : x + 1.0f;
        benchmark::DoNotOptimize(bench.layer->HitTest(x, 31.5f));
    }
}

void BM_PlainRectLoop500(benchmark::State& state)
{
    GUIBench& bench = HitTestBench();
    const Rectf camera = bench.scene.GetCamera().GetCameraRect(true);
    std::vector<Rectf> rects;
    std::vector<float> zs;
    for (GUITexture* element : bench.elements)
    {
        rects.push_back(element->GetScreenRect(camera));
        zs.push_back(element->GetGameObjectPtr()->GetTransform()->GetLocalPosition().z);
    }
    float x = 0.0f;
    for (auto _ : state)
    {
        x = x >= 63.0f ? 0.0f : x + 1.0f;
        int best = -1;
        // Lower than the depths 0 to 6, so the first rectangle hit is taken; best stays -1 when
        // none is.
        float bestZ = -1e30f;
        for (std::size_t k = 0; k < rects.size(); ++k)
        {
            const Rectf& r = rects[k];
            // The left and lower bounds are inclusive and the far ones exclusive, so a point on a
            // shared edge belongs to one neighbour. At equal depth the earlier element wins.
            if (r.x <= x && x < r.x + r.width && r.y <= 31.5f && 31.5f < r.y + r.height && zs[k] > bestZ)
                best = int(k), bestZ = zs[k];
        }
        benchmark::DoNotOptimize(best);
    }
}

// The draw benchmarks are registered ahead of the hit tests because HitTestBench leaves 500
// elements in the shared fixture, and these two are meant to draw 200.
BENCHMARK(BM_GUILayerDraw200);
BENCHMARK(BM_DrawGUITexture200);
BENCHMARK(BM_GUILayerHitTest500);
BENCHMARK(BM_PlainRectLoop500);
} // namespace
