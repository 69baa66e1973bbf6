#include "Runtime/Player/EngineManagers.h"

#include "Runtime/Caching/CachingManager.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/CameraImageFilters.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/RenderLayers.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/RenderPluginEvents.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/ShaderModuleState.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Player/PlayerAssetBundleServices.h"
#include "Runtime/Player/EngineHooksInstall.h"
#include "Runtime/Player/PlayerClasses.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ScreenshotServicesInstall.h"
#include "Runtime/Player/ShellEngineServices.h"
#include "Runtime/Renderers/IntermediateRendererPool.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// The life-cycle code's game clock: the time manager's active clock and frame
// count, the stopped clock while there is no time manager.
class TimeManagerFrameClock : public FrameClock
{
public:
    double GetCurTime() const override
    {
        const TimeManager* time = Manager();
        return time ? time->GetCurTime() : 0.0;
    }
    int GetFrameCount() const override
    {
        const TimeManager* time = Manager();
        return time ? time->GetFrameCount() : 0;
    }

private:
    static const TimeManager* Manager()
    {
        return static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    }
};
constexpr TimeManagerFrameClock kTimeManagerFrameClock{};

// A new engine starts running, unpaused, at frame 0, with no phase time of the
// last one's unpresented frame. Its frame count is the one text reads.
void StartFrameState()
{
    GetPlayerFrameState() = PlayerFrameState();
    GetPlayerFrameTimings() = PlayerFrameTimings();
    GetEngineHooks().frameCount = &GetPlayerFrameState().frameCount;
}
void StopFrameState() { GetEngineHooks().frameCount = nullptr; }
// A new engine has loaded no level and keeps no object of the last one's.
void ResetLevelState() { GetPlayerLevelState() = PlayerLevelState(); }
// Nor a request, nor the instance ID of the last one's dialog object.
void ResetUserAuthorization() { GetUserAuthorizationState() = UserAuthorizationState(); }

void RegisterEngineClasses()
{
    for (const ClassImplementation& implementation : GetPlayerClassImplementations())
        RegisterClassImplementation(implementation);
    if (auto registerClasses = GetPlayerStartupHooks().registerClasses)
        registerClasses();
    // The modules' classes come after every core class.
    InitializeModules();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Ruvov::GameObject::InitializeMessageIdentifiers();
}

void StartScreenManager() { InitScreenManager(GetPlayerStartupHooks().makeScreenManager); }

void StopCacheStreamServices()
{
    UninstallCacheStreamServices();
    DestroyCachingManager();
}

// The script side's mouse messages of the frame, through the method the
// script manager resolved at start; nothing before scripts are loaded.
void SendScriptMouseEvents(int mouseUsed, int skipRTCameras)
{
    MonoManager* mono = GetMonoManagerIfExists();
    if (!mono || mono->GetCommonClasses().sendMouseEventsDoSendMouseEvents.IsEmpty())
        return;
    ScriptingInvocation invocation(mono->GetCommonClasses().sendMouseEventsDoSendMouseEvents);
    invocation.arguments.AddInt(mouseUsed);
    invocation.arguments.AddInt(skipRTCameras);
    invocation.Invoke();
}

// The immediate-mode GUI's repaint of the rendered frame.
void RepaintGUI()
{
    if (GUIManager* gui = GetGUIManagerIfExists())
        gui->Repaint();
}

// The engine's own module hooks into the player loop.
void InstallEngineLoopHooks()
{
    GetPlayerFrameServices().sendMouseEvents = &SendScriptMouseEvents;
    GetPlayerFrameServices().repaintGUI = &RepaintGUI;
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.physicsFixedStep = &PhysicsFixedUpdate;
    hooks.physicsAfterFixedSteps = &PhysicsInterpolate;
    hooks.physicsWhileTimeStopped = &PhysicsTimeStoppedUpdate;
    hooks.physicsBeforeFirstFixedStep = &PhysicsResetInterpolatedTransforms;
    hooks.physicsLateFrame = &PhysicsClothUpdate;
    hooks.physics2DFixedUpdate = &Physics2DFixedUpdate;
    hooks.physics2DDynamicUpdate = &Physics2DDynamicUpdate;
}

void UninstallEngineLoopHooks()
{
    GetPlayerLoopCallbacks() = PlayerLoopCallbacks();
}

void InstallFrameClock() { SetFrameClock(&kTimeManagerFrameClock); }
void UninstallFrameClock() { SetFrameClock(nullptr); }

// Consecutive mesh, sprite and particle renderers of one material draw through their
// batched paths; every other kind one by one, as the render loops installed.
void InstallBatchedDrawing()
{
    BatchRendererCallbacks batching;
    batching.getRendererKind = [](const BaseRenderer& renderer) {
        const RendererType type = renderer.GetRendererType();
        return std::uint8_t(type == kRendererMesh              ? kRendererKindMesh
                            : type == kRendererSprite          ? kRendererKindSprite
                            : type == kRendererParticleSystem ? kRendererKindParticleSystem
                                                               : 0);
    };
    batching.getParticleRenderMode = [](const BaseRenderer& renderer) {
        return static_cast<const ParticleSystemRenderer&>(renderer).GetRenderMode();
    };
    batching.drawParticleBatch = &ParticleSystemRenderer::RenderBatch;
    batching.renderSubset = [](BaseRenderer& renderer, int subset, const ChannelAssigns& channels) {
        renderer.Render(subset, channels);
    };
    batching.drawMeshBatch = &MeshRenderer::RenderMultiple;
    batching.drawSpriteBatch = &SpriteRenderer::RenderMultiple;
    GetEngineHooks().batchRenderer = batching;
}

// The built-in resource table is filled anew at every start: its rows hold
// instance IDs of this start's persistent manager, and a later start in the
// same process may hand out other IDs for the built-in file.
void FillBuiltinResources()
{
    if (BuiltinResourceManager* builtins = GetBuiltinResourceManagerIfExists())
        builtins->InitializeResources();
}

void StartShaders()
{
    CreateShaderModuleState();
    GetEngineHooks().builtinShader = [](const char* name) {
        BuiltinResourceManager* builtins = GetBuiltinResourceManagerIfExists();
        return builtins ? static_cast<Shader*>(builtins->GetResource(Shader::kClassID, name)) : nullptr;
    };
    GetEngineHooks().shaderByName = &FindShaderInScriptMapper;
    Shader::LoadDefaultShader();
}

// The textures shaders sample without an asset, such as the white of the
// canvas's untextured runs; they need the device to upload to.
void StartBuiltinTextures()
{
    if (GetUncheckedGfxDevice() != nullptr)
        InitializeBuiltinTextures();
}

void StartPreloadManager() { GetPreloadManager(); }

constexpr EngineManagerRow kEngineRows[] = {
    // Made before the engine starts, by whoever chose its path remaps (the
    // player's start-up, a test's bundle); gone with the engine's last step.
    {"persistent manager", nullptr, &CleanupPersistentManager},
    {"frame state", &StartFrameState, &StopFrameState},
    {"level state", &ResetLevelState, nullptr},
    {"user authorization", &ResetUserAuthorization, nullptr},
    // Before the classes start: their class callbacks hand the loop its passes.
    {"base hooks", &InstallBaseHooks, &UninstallBaseHooks},
    {"engine hooks", &InstallEngineHooks, &UninstallEngineHooks},
    // What the shell handed the start-up for the modules to call into it.
    {"shell services", &StartShellEngineServices, &StopShellEngineServices},
    {"object statics", &Object::StaticInitialize, &Object::StaticDestroy},
    {"class registry", &RegisterEngineClasses, &ClearClassImplementations},
    {"manager context", &ManagerContextInitializeClasses, nullptr},
    {"class start-up", &Object::CallInitializeClass, &Object::CleanupAllClasses},
    {"script calls", &InitializeMonoCalls, &CleanupMonoCalls},
    {"message handlers", &Ruvov::GameObject::InitializeMessageHandlers, nullptr},
    {"render buffer manager", &RenderBufferManager::InitRenderBufferManager,
     &RenderBufferManager::CleanupRenderBufferManager},
    {"screen manager", &StartScreenManager, &ReleaseScreenManager},
    {"class post start-up", &Object::CallPostInitializeClass, nullptr},
    {"cache stream services", &InstallCacheStreamServices, &StopCacheStreamServices},
    // Before the persistent manager they serve goes.
    {"asset bundle services", &InstallPlayerAssetBundleServices, &UninstallPlayerAssetBundleServices},
    {"player loop hooks", &InstallEngineLoopHooks, &UninstallEngineLoopHooks},
    {"frame clock", &InstallFrameClock, &UninstallFrameClock},
    {"GUI manager", &InitGUIManager, &CleanupGUIManager},
    {"script runtime", &StartPlayerScripting, &StopPlayerScripting},
};

constexpr EngineManagerRow kGraphicsRows[] = {
    {"job scheduler", &CreateJobScheduler, &DestroyJobScheduler},
    // The playing systems' jobs end before the scheduler does.
    {"particle systems", &StartParticleSystems, &StopParticleSystems},
    {"render loops", &InstallRenderLoops, &UninstallRenderLoops},
    {"screenshot services", &InstallScreenshotServices, &UninstallScreenshotServices},
    {"batched drawing", &InstallBatchedDrawing, nullptr},
    {"built-in resources", &FillBuiltinResources, nullptr},
    {"shaders", &StartShaders, &Shader::CleanupShaders},
    // The shadow blur materials go before the shaders do.
    {"shadow blur materials", nullptr, &DestroyShadowBlurMaterials},
    // Its copy material goes before the shaders do.
    {"image filters", &InstallImageFilters, &UninstallImageFilters},
    {"render layers", &InstallRenderLayers, &UninstallRenderLayers},
    {"flare manager", nullptr, &DestroyFlareManager},
    // Engine objects the frames made: gone before the memory manager is.
    {"cached text meshes", nullptr, &TextMeshGenerator::Flush},
    {"intermediate renderers", nullptr, &CleanupIntermediateRendererPool},
    {"built-in textures", &StartBuiltinTextures, &ForgetBuiltinTextures},
    // Plug-ins register their render callbacks anew with each start.
    {"render plug-in callbacks", nullptr, &ClearRenderPluginCallbacks},
    // Its thread integrates into everything above: it stops first. The
    // player's cleanup destroys it earlier still, before the quit's callbacks.
    {"preload manager", &StartPreloadManager, &DestroyPreloadManager},
};
} // namespace

std::span<const EngineManagerRow> GetEngineManagerRows(EngineStage stage)
{
    if (stage == EngineStage::kGraphics)
        return kGraphicsRows;
    return kEngineRows;
}

void StartEngineStage(EngineStage stage)
{
    for (const EngineManagerRow& row : GetEngineManagerRows(stage))
        if (row.start)
            row.start();
}

void StopEngineStage(EngineStage stage)
{
    const std::span<const EngineManagerRow> rows = GetEngineManagerRows(stage);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->stop)
            row->stop();
}
