// The cost of the bulk rendering bindings, each beside its baseline in the
// same run: Mesh.vertices set from a 65000-element script array against a
// memcpy of the same bytes, and Texture2D.GetPixels of a 1024 x 1024
// texture against the engine's Texture2D::GetPixels, into a ready buffer
// and into a new one.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
namespace S = DivivUvozev;
// The script and memcpy benchmarks both use this count, so their bytes per second compare
// directly.
constexpr size_t kBenchVertices = 65000;
constexpr int kBenchSide = 1024;

// Start hands this to the test startup as its afterCallInitializeClass hook, so it runs inside
// StartObjectTestEnvironment and no benchmark calls it.
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

// Each benchmark calls this first, outside its timed loop. The work sits in the initializer of a
// function-local static, so it runs once per process: under a name filter whichever benchmark
// comes first does the setup, and later calls return at once.
void Start()
{
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &BuildMessageHandlers;
        // The braced list holds its own copies of both class lists for the whole loop, so begin
        // and end refer to the same live container during the insert.
        for (auto& list : {GetTextureClassImplementations(), GetCameraClassImplementations()})
            startup.classes.insert(startup.classes.end(), list.begin(), list.end());
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        StartObjectTestEnvironment(startup);
        // Static because SetGfxDevice gets its address: the device has to outlive this lambda and
        // serve every later benchmark.
        static RecordingGfxDevice device;
        device.log.enabled = false;
        SetGfxDevice(&device);
        // The order matches the player's start: internal-call areas and the registration function
        // are set before the runtime starts, the class images are registered after it.
        InstallRenderingBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterRenderingClasses();
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The assembly list is replaced before AwakeFromLoad, so the manager wakes with exactly
        // this one name.
        manager->GetAssemblyNames() = {"DivivUvozev.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        return true;
    }();
    (void)started;
}

// Fills the array with values that differ from element to element; element 10, for example, is
// (10, 3, 1).
System::ArrayOf<S::Vector3> BenchVertices()
{
    auto vertices = System::ArrayOf<S::Vector3>::New(kBenchVertices);
    for (size_t i = 0; i < kBenchVertices; ++i)
        vertices[i] = S::Vector3(float(i), float(i % 7), 1.0f);
    return vertices;
}

void BM_MeshSetVertices_Script(benchmark::State& state)
{
    Start();
    // Mesh and array are made before the loop, so the timing covers the setter alone, called again
    // and again on the same mesh with the same array.
    Ref<S::Mesh> mesh = S::Mesh::New();
    const System::ArrayOf<S::Vector3> vertices = BenchVertices();
    for (auto _ : state)
        mesh->set_vertices(vertices);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchVertices * sizeof(S::Vector3)));
}
BENCHMARK(BM_MeshSetVertices_Script);

void BM_MeshSetVertices_Memcpy(benchmark::State& state)
{
    // The source is a script array: the runtime must be up when this runs alone.
    Start();
    const System::ArrayOf<S::Vector3> vertices = BenchVertices();
    // Allocated once up front, so the baseline times the copy and not an allocation.
    std::vector<S::Vector3> target(kBenchVertices);
    for (auto _ : state)
    {
        std::memcpy(static_cast<void*>(target.data()), vertices.begin(), kBenchVertices * sizeof(S::Vector3));
        // Makes the compiler assume the target is read, without which it could drop a copy whose
        // result nobody uses.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchVertices * sizeof(S::Vector3)));
}
BENCHMARK(BM_MeshSetVertices_Memcpy);

void BM_TextureGetPixels_Script(benchmark::State& state)
{
    Start();
    Ref<S::Texture2D> texture = S::Texture2D::New(kBenchSide, kBenchSide, S::TextureFormat::RGBA32, false);
    // The returned array is a temporary released at the end of each statement, so its creation and
    // its release both count in the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(texture->GetPixels().Get());
}
BENCHMARK(BM_TextureGetPixels_Script);

void BM_TextureGetPixels_Engine(benchmark::State& state)
{
    Start();
    Ref<S::Texture2D> texture = S::Texture2D::New(kBenchSide, kBenchSide, S::TextureFormat::RGBA32, false);
    Texture2D& engine = ScriptingObjectToTexture2DChecked(texture.Get());
    // The cast makes the product a size_t: 1024 x 1024 gives 1048576 pixels, written over again by
    // each iteration.
    std::vector<ColorRGBAf> pixels(size_t(kBenchSide) * kBenchSide);
    for (auto _ : state)
    {
        engine.GetPixels(0, 0, kBenchSide, kBenchSide, 0, pixels.data(), 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextureGetPixels_Engine);

// The engine's call with a new zeroed buffer each time, as the script
// member makes a new array on every call.
void BM_TextureGetPixels_EngineNewBuffer(benchmark::State& state)
{
    Start();
    Ref<S::Texture2D> texture = S::Texture2D::New(kBenchSide, kBenchSide, S::TextureFormat::RGBA32, false);
    Texture2D& engine = ScriptingObjectToTexture2DChecked(texture.Get());
    for (auto _ : state)
    {
        // Made inside the loop on purpose: allocation, zeroing and release are part of this
        // figure, and its gap to BM_TextureGetPixels_Engine is their cost.
        std::vector<ColorRGBAf> pixels(size_t(kBenchSide) * kBenchSide);
        engine.GetPixels(0, 0, kBenchSide, kBenchSide, 0, pixels.data(), 0);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_TextureGetPixels_EngineNewBuffer);
} // namespace
