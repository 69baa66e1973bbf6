// The light pre-pass beside the forward path, and a projector beside the
// camera's cull, on the OpenGL ES devices on Mesa's software rasterizer:
// - a frame (update, cull, both loops, the wait for the device) of 200
//   panels lit by 20 point lights, in the pre-pass and in the forward path;
// - a projector's pass over 500 visible receivers (frustum test, matrices
//   and the draws of the few inside it) against culling the same 500 nodes.
// The scenes stand far from the origin, away from what other benchmarks of
// this program leave there, and are destroyed after each run.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/CameraImageFilters.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/Projector.h"
#include "Runtime/Effects/Testing/RenderPathShaders.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Settings/QualitySettings.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Added to the camera, panels, lights and projector alike, so the view is the same as around the
// origin.
constexpr float kSceneX = 1000.0f;

// Fixture for a single run. It records each game object made through Make and each asset passed to
// Track, and its destructor destroys them, so callers hold plain pointers that are valid only
// while the scene lives. Check Started before using anything else: after a failed start there are
// no managers or shaders.
class BenchScene
{
public:
    explicit BenchScene(int api)
    {
        ObjectTestStartup startup = MakeRenderLoopTestStartup();
        for (const ClassImplementation& implementation : GetEffectsClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<QualitySettings>());
        StartObjectTestEnvironment(startup);
        m_Started = m_Scene.Start(api, true);
        if (!m_Started)
            return;
        InstallImageFilters();
        m_Mapper = Track(static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, m_Mapper);
        // Each pair is a file to read and the name the mapper files it under. The name must match
        // the lookup exactly: the blit code asks for "Hidden/BlitCopy", not for the file name.
        const std::pair<const char*, const char*> builtins[] = {
            {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
            {"Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
            {"Internal-BlitCopy.shader", "Hidden/BlitCopy"},
            {"Diffuse.shader", "Diffuse"}};
        for (const auto& [file, name] : builtins)
            m_Mapper->AddShader(NewShader(ShaderAssetTesting::ReadBuiltinShaderText(file)), EngineString(name));
        m_Settings = Track(static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Settings->Reset();
        SetManagerPtrInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Four pixel lights per panel in the forward path, as the default level has.
        if (Object* quality = Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault))
        {
            // The settings are registered only if the class could be produced; otherwise the
            // context gets no quality settings from here.
            m_Quality = Track(static_cast<QualitySettings*>(quality));
            m_Quality->Reset();
            SetManagerPtrInContext(ManagerContext::kQualitySettings, m_Quality);
        }
        Camera& camera = m_Scene.GetCamera();
        // The far plane of 60 leaves room for the panels, which the runs place at depths 20 and
        // 30.
        camera.GetGameObjectPtr()->GetTransform()->SetPosition({kSceneX, 0, 0});
        camera.SetFar(60);
    }
    // The order matters. The game objects go first, as their components still use the materials.
    // The managers are then taken out of the context before they are destroyed with the other
    // assets, so the context does not point at a dead manager. The scene is closed last, also when
    // it did not start.
    ~BenchScene()
    {
        if (m_Started)
            UninstallImageFilters();
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        m_Scene.Close();
    }
    // A copy would hold the same pointers and destroy the objects a second time.
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    bool Started() const { return m_Started; }
    ReferenceFrameScene& Scene() { return m_Scene; }
    Camera& GetCamera() { return m_Scene.GetCamera(); }

    // Compiles nothing into the caller's ownership: the shader is tracked and lives until the
    // scene is destroyed.
    Shader* NewShader(const std::string& text)
    {
        auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
        shader->SetScriptText(EngineString(text.c_str()), false);
        return shader;
    }
    Ruvov::Material* NewMaterial(Shader* shader)
    {
        return Track(Ruvov::Material::CreateWithShader(shader, 0));
    }
    // A grid of panels in front of the camera, `columns` wide.
    void Panels(int count, int columns, float z, float spacing, Ruvov::Material* material)
    {
        for (int i = 0; i < count; ++i)
        {
            // Centres the grid on the camera's axis. With 20 columns and spacing 1, column 0 is at
            // 990.5 and column 19 at 1009.5; 200 panels make 10 rows from -4.5 to 4.5. The count
            // should be a multiple of the columns, since a partly filled last row is left out of
            // the centring.
            const float x = kSceneX + (float(i % columns) - float(columns - 1) * 0.5f) * spacing;
            const float y = (float(i / columns) - float(count / columns - 1) * 0.5f) * spacing;
            Ruvov::GameObject* object = Make("panel", {"Transform", "FrameQuadRenderer"}, {x, y, z});
            // Nine tenths of the spacing leaves a gap, so neighbouring panels do not overlap.
            object->GetTransform()->SetLocalScale({spacing * 0.9f, spacing * 0.9f, 1});
            auto* renderer = object->QueryComponent<FrameQuadRenderer>();
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(material, 0);
        }
    }
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components, const Vector3f& position)
    {
        Ruvov::GameObject* object = CreateGameObject(name, components);
        // Recorded at once, so the destructor also reaches objects whose setup the caller
        // abandons.
        m_Objects.push_back(object);
        object->GetTransform()->SetPosition(position);
        return object;
    }

private:
    // Hands the pointer back with its own type, so creation and registration fit in one
    // expression.
    template<class T> T* Track(T* object)
    {
        m_Assets.push_back(object);
        return object;
    }

    ReferenceFrameScene m_Scene;
    bool m_Started = false;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    QualitySettings* m_Quality = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

// The same scene is drawn for either value of path, 2 for the pre-pass and 1 for forward, so the
// two timings differ only in how the panels are lit.
void RunLitFrames(benchmark::State& state, int api, int path)
{
    BenchScene bench(api);
    if (!bench.Started())
    {
        // A skipped benchmark must return before its timed loop; the scene's log goes into the
        // message.
        state.SkipWithError(("no OpenGL ES device: " + bench.Scene().LogText()).c_str());
        return;
    }
    bench.Panels(200, 20, 20, 1.0f, bench.NewMaterial(bench.NewShader(RenderPathShaders::PrePassShader())));
    for (int i = 0; i < 20; ++i)
    {
        // Five columns by four rows: light 7 is column 2, row 1, at x 1000 and y -1.25. At depth
        // 17 with range 4 the lights reach the panels 3 units behind them, each lighting a disc of
        // radius about 2.6.
        const Vector3f position{kSceneX + float(i % 5) * 4 - 8, float(i / 5) * 2.5f - 3.75f, 17};
        Light& light = *bench.Make("point", {"Transform", "Light"}, position)->QueryComponent<Light>();
        light.SetType(kLightPoint);
        light.SetRange(4);
        // Red, green and blue in turn.
        light.SetColor(ColorRGBAf{float(i % 3 == 0), float(i % 3 == 1), float(i % 3 == 2), 1});
        light.UpdateDerivedValues();
    }
    bench.GetCamera().m_RenderingPath = path;
    // The camera may report another path than the one requested. Without this check the run would
    // time that path under the wrong name.
    if (bench.GetCamera().GetRenderingPath() != path)
    {
        state.SkipWithError("the device has no light pre-pass");
        return;
    }
    bench.Scene().DrawFrameAndFinish(); // programs linked and buffers made outside the timing
    for (auto _ : state)
        bench.Scene().DrawFrameAndFinish();
    state.SetItemsProcessed(state.iterations());
}

void BM_PrePassFrame200Panels20PointLightsGLES3(benchmark::State& state)
{
    RunLitFrames(state, kRenderingAPIGLES3, 2);
}
BENCHMARK(BM_PrePassFrame200Panels20PointLightsGLES3)->Unit(benchmark::kMillisecond);
void BM_ForwardFrame200Panels20PointLightsGLES3(benchmark::State& state)
{
    RunLitFrames(state, kRenderingAPIGLES3, 1);
}
BENCHMARK(BM_ForwardFrame200Panels20PointLightsGLES3)->Unit(benchmark::kMillisecond);

// 500 panels in view; a narrow projector covers a handful of them.
void RunProjectorOrCull(benchmark::State& state, bool projector)
{
    BenchScene bench(kRenderingAPIGLES2);
    if (!bench.Started())
    {
        state.SkipWithError(("no OpenGL ES device: " + bench.Scene().LogText()).c_str());
        return;
    }
    // Makes 20 rows of 25, whose centres span 9.6 units to either side and 7.6 up and down at
    // depth 30.
    bench.Panels(500, 25, 30, 0.8f, bench.NewMaterial(bench.NewShader(RenderPathShaders::FlatShader("Bench/Flat", ""))));
    Ruvov::GameObject* object = bench.Make("projector", {"Transform", "Projector"}, {kSceneX, 0, 0});
    Projector& caster = *object->QueryComponent<Projector>();
    caster.m_FieldOfView = 4;
    caster.m_FarClipPlane = 60;
    caster.m_Material = bench.NewMaterial(bench.NewShader(RenderPathShaders::ProjectorShader()));
    Camera& camera = bench.GetCamera();
    // Runs before the cull, so that it sees the panels where they were just placed.
    RenderManager::UpdateAllRenderers();
    VisibleSet visible;
    camera.CullDefault(visible);
    // Both measurements are reported per 500 receivers, so a panel outside the view would falsify
    // the rates.
    if (visible.visibleRenderers.size() != 500)
    {
        state.SkipWithError("the panels are not all in view");
        return;
    }
    // The projector is called directly rather than from a camera's render loop, so the current
    // camera and its target are set up by hand. The cull run gets the same setup.
    GetRenderManager().SetCurrentCamera(&camera);
    camera.SetupRender(Camera::kSetupActivateTarget);
    for (auto _ : state)
    {
        if (projector)
            caster.RenderRenderable(visible);
        else
        {
            // A new set for each iteration, so its allocation is timed and the set used by the
            // projector stays untouched.
            VisibleSet culled;
            camera.CullDefault(culled);
            benchmark::DoNotOptimize(culled.visibleRenderers.data());
        }
    }
    // Cleared before bench goes out of scope, so the manager does not keep a camera whose scene is
    // closed.
    GetRenderManager().SetCurrentCamera(nullptr);
    // Counts receivers, not passes: 1000 iterations are reported as 500000 items.
    state.SetItemsProcessed(state.iterations() * 500);
}

void BM_ProjectorOver500Receivers(benchmark::State& state) { RunProjectorOrCull(state, true); }
BENCHMARK(BM_ProjectorOver500Receivers)->Unit(benchmark::kMicrosecond);
void BM_CameraCullOf500Receivers(benchmark::State& state) { RunProjectorOrCull(state, false); }
BENCHMARK(BM_CameraCullOf500Receivers)->Unit(benchmark::kMicrosecond);
} // namespace
