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
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Loading/LoadingClasses.h"
#include "Runtime/Mono/MonoClasses.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/SceneSettings/SceneOcclusion.h"
#include "Runtime/SceneSettings/SceneSettingsClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/SubstanceClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/TextRendering/FontTextureRebuilt.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "Runtime/Animation/AnimationUpdater.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/UIClasses.h"

namespace
{
// The canvas manager's six passes join the loop when the canvas class starts.
void InstallCanvasPasses(const UI::CanvasLoopPasses& passes)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.uiEarlyFrame = passes.uiEarlyFrame;
    hooks.uiCameraCanvasesPrepare = passes.uiCameraCanvasesPrepare;
    hooks.uiSendWillRender = passes.uiSendWillRender;
    hooks.uiWorldCanvasesBeforeRender = passes.uiWorldCanvasesBeforeRender;
    hooks.uiCameraCanvasesBeforeRender = passes.uiCameraCanvasesBeforeRender;
    hooks.uiRenderOverlay = passes.uiRenderOverlay;
}

// The legacy animation updater runs in the loop's two legacy-animation hooks.
void InstallLegacyAnimationHooks(void (*spare)(), void (*update)())
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.legacyAnimationSpare = spare;
    hooks.legacyAnimationUpdate = update;
}

// The animator manager's four passes join the loop when the animator class starts.
void InstallAnimatorHooks(const AnimatorLoopHooks& passes)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.animatorFixedStepFirstPass = passes.fixedStepFirstPass;
    hooks.animatorFixedStepSecondPass = passes.fixedStepSecondPass;
    hooks.animatorFrameFirstPass = passes.frameFirstPass;
    hooks.animatorFrameSecondPass = passes.frameSecondPass;
}

// A polygon collider added beside a sprite renderer takes its sprite's outline.
bool SpriteRendererOutline(Ruvov::GameObject& gameObject, Polygon2D& out)
{
    auto* renderer = static_cast<SpriteRenderer*>(gameObject.QueryComponentExactType(SpriteRenderer::kClassID));
    Sprite* sprite = renderer != nullptr ? static_cast<Sprite*>(renderer->GetSprite()) : nullptr;
    if (sprite == nullptr)
        return false;
    out.GenerateFromSprite(*sprite, Vector2f(0.0f, 0.0f), 0.25f, 200, true);
    return true;
}
} // namespace

std::vector<ClassImplementation> GetPlayerClassImplementations()
{
    std::vector<ClassImplementation> classes;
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
    AddUIClassImplementations(classes);
    const std::vector<ClassImplementation> spriteRenderers = GetSpriteRendererClassImplementations();
    classes.insert(classes.end(), spriteRenderers.begin(), spriteRenderers.end());
    UI::SetCanvasLoopInstaller(&InstallCanvasPasses);
    SetAnimationLoopHookInstaller(&InstallLegacyAnimationHooks);
    SetAnimatorLoopHookInstaller(&InstallAnimatorHooks);
    SetNavMeshLoopHookInstaller([](void (*hook)()) { GetPlayerLoopCallbacks().navMeshUpdate = hook; });
    SetFontTextureRebuiltHook([](Font& font) { OnFontTextureRebuilt(font, &TextMesh::RebuildAllTextMeshes); });
    SetFontGlyphTextureResolver(&ResolveTexture2DGlyphTexture);
    SetSpriteOutlineSource(&SpriteRendererOutline);
    InstallSceneOcclusion();
    InstallRenderManagerLifetime();
    for (const ClassImplementation& implementation : GetFilterClassImplementations())
        classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetSceneSettingsClassImplementations())
        classes.push_back(implementation);
    return classes;
}
