/*
 * Joins the class lists of the engine's modules into the one vector that start-up registers. The
 * module getters come first, then two classes added singly, then the UI, sprite renderer, filter
 * and scene settings classes. Building the list also calls the installers for scene occlusion and
 * the render manager's lifetime, so a call does more than return data.
 */
#include "Runtime/Player/PlayerClasses.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Video/VideoClasses.h"
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/SceneLoad/TagManager.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Loading/LoadingClasses.h"
#include "Runtime/Mono/MonoClasses.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/SceneSettings/SceneOcclusion.h"
#include "Runtime/SceneSettings/SceneSettingsClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/SubstanceClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/UI/UIClasses.h"

std::vector<ClassImplementation> GetPlayerClassImplementations()
{
    std::vector<ClassImplementation> classes;
    // The braces evaluate the getters from left to right before the first insert, and the array
    // they fill lives until the loop ends. Its elements are const, so each list is copied into the
    // result. Nothing here looks for duplicates: a class supplied by two lists would appear twice.
    for (const auto& list : {GetSceneClassImplementations(), GetLifecycleClassImplementations(),
                             GetMonoClassImplementations(), GetSettingsClassImplementations(),
                             GetLoadingClassImplementations(), GetPhysicsClassImplementations(), GetPhysicsModuleClassImplementations(),
                             GetPhysics2DClassImplementations(),
                             GetFontClassImplementations(), GetTimeClassImplementations(),
                             GetInputClassImplementations(), GetCameraClassImplementations(),
                             GetTextureClassImplementations(), GetSpriteClassImplementations(),
                             GetLightmapClassImplementations(), GetRendererClassImplementations(),
                             GetMaterialClassImplementations(), GetAudioClassImplementations(), GetVideoClassImplementations(),
                             GetEffectsClassImplementations(), GetParticleClassImplementations(),
                             GetLegacyParticleClassImplementations(), GetSubstanceClassImplementations(),
                             GetNetworkClassImplementations()})
        classes.insert(classes.end(), list.begin(), list.end());
    classes.push_back(MakeClassImplementation<TagManager>());
    classes.push_back(MakeClassImplementation<AssetBundle>());
    // Takes the vector itself and appends to it, unlike the getters that return a list.
    AddUIClassImplementations(classes);
    // Kept in a local because begin() and end() must come from the same vector; calling the getter
    // once for each could pair iterators of two different ones.
    const std::vector<ClassImplementation> spriteRenderers = GetSpriteRendererClassImplementations();
    classes.insert(classes.end(), spriteRenderers.begin(), spriteRenderers.end());
    // These two calls add no class to the list; they run again each time the list is built.
    InstallSceneOcclusion();
    InstallRenderManagerLifetime();
    for (const ClassImplementation& implementation : GetFilterClassImplementations())
        classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetSceneSettingsClassImplementations())
        classes.push_back(implementation);
    return classes;
}
