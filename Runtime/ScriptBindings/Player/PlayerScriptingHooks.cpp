/*
 * Connects the script bindings to player startup by filling three hooks: one run before the
 * scripting runtime starts, one after it and one when scripting stops. The first collects the
 * natives of every area and names the function that registers them; the second registers the
 * script classes and then the game's own images. A new area with both natives and classes needs a
 * line in each of these two.
 */
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Animation/AnimationBindings.h"
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleBindings.h"
#include "Runtime/ScriptBindings/Audio/AudioBindings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"
#include "Runtime/ScriptBindings/Navigation/NavigationBindings.h"
#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include "Runtime/ScriptBindings/Particles/LegacyParticleBindings.h"
#include "Runtime/ScriptBindings/Particles/ParticleSystemBindings.h"
#include "Runtime/ScriptBindings/Physics2D/Physics2DBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Terrain/TerrainBindings.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/AssetBundles/AssetBundle.h"
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/MouseEvents/SendMouseEvents.h"
#include "ScriptAPI/Navigation/NavMesh.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Terrain/Terrain.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "ScriptAPI/UI/Layout/UILayoutClasses.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

void InstallPlayerScriptingHooks(void (*registerGameImages)())
{
    PlayerStartupHooks& hooks = GetPlayerStartupHooks();
    // Kept in the hooks because the lambdas below capture nothing; the second hook reads it back
    // from there, and null means there are no game images to register.
    hooks.registerGameImages = registerGameImages;
    hooks.beforeScriptingRuntime = [] {
        InstallRenderingBindings();
        InstallPhysicsBindings();
        InstallNavigationBindings();
        InstallPhysics2DBindings();
        InstallUIBindings();
        InstallAssetBundleBindings();
        InstallAudioBindings();
        InstallParticleSystemBindings();
        InstallLegacyParticleBindings();
        InstallAnimationBindings();
        InstallTerrainBindings();
        // Names the common registration function only after each area above has been installed,
        // ready for the runtime to start.
        SetInternalCallRegistration(&RegisterAllInternalCalls);
    };
    hooks.afterScriptingRuntime = [] {
        // The engine image comes first, ahead of the classes of the separate areas, in the same
        // order as in the 2D test fixture.
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterRenderingClasses();
        DivivUvozev::RegisterPhysicsClasses();
        DivivUvozev::RegisterNavigationClasses();
        DivivUvozev::RegisterPhysics2DClasses();
        DivivUvozev::RegisterMouseEventsClasses();
        DivivUvozev::RegisterUIClasses();
        DivivUvozev::UI::RegisterUIBaseClasses();
        DivivUvozev::UI::RegisterUICoreClasses();
        DivivUvozev::UI::RegisterUILayoutClasses();
        DivivUvozev::UI::RegisterUIControlsClasses();
        DivivUvozev::RegisterAssetBundleClasses();
        DivivUvozev::RegisterAudioClasses();
        DivivUvozev::RegisterAnimationClasses();
        DivivUvozev::RegisterTerrainClasses();
        // The statics are reset once the classes above are registered and before game images are
        // brought in.
        DivivUvozev::ResetEngineImageStatics();
        DivivUvozev::UI::ResetUIImageStatics();
        // Game images come after the engine and UI classes, since game scripts derive from them.
        if (const auto registerGameImages = GetPlayerStartupHooks().registerGameImages)
            registerGameImages();
        InstallEngineCoreBindingServices();
    };
    hooks.atScriptingStop = [] {
        // Repeats the two resets of the start hook, so they run at both ends of a scripting
        // session.
        DivivUvozev::ResetEngineImageStatics();
        DivivUvozev::UI::ResetUIImageStatics();
    };
}
