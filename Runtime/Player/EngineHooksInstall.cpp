#include "Runtime/Player/EngineHooksInstall.h"

#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Graphics/Sprites/Polygon2D.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Particles/GameObjectBounds.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/TextRendering/FontTextureRebuilt.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "Runtime/UI/CanvasManager.h"

namespace
{
// After a level load destroyed the previous scene's objects, both physics
// modules rebuild what was left empty.
void RebuildEmptyPhysicsWorlds()
{
    RecreatePhysicsSceneIfEmpty();
    ResetPhysics2DWorldIfEmpty();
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

// The legacy animation updater runs in the loop's two legacy-animation hooks.
void InstallLegacyAnimationPasses(void (*spare)(), void (*update)())
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.legacyAnimationSpare = spare;
    hooks.legacyAnimationUpdate = update;
}

// The animator manager's four passes join the loop when the animator class starts.
void InstallAnimatorPasses(const AnimatorLoopHooks& passes)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.animatorFixedStepFirstPass = passes.fixedStepFirstPass;
    hooks.animatorFixedStepSecondPass = passes.fixedStepSecondPass;
    hooks.animatorFrameFirstPass = passes.frameFirstPass;
    hooks.animatorFrameSecondPass = passes.frameSecondPass;
}

void InstallNavMeshPass(void (*update)()) { GetPlayerLoopCallbacks().navMeshUpdate = update; }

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
int DesiredColorSpace(const Object& settings) { return static_cast<const PlayerSettings&>(settings).GetDesiredColorSpace(); }
} // namespace

void InstallEngineHooks()
{
    EngineHooks& hooks = GetEngineHooks();
    hooks.levelUnloaded = &RebuildEmptyPhysicsWorlds;
    hooks.rendererOrMeshBounds = &GetRendererOrMeshBounds;
    hooks.spriteOutline = &SpriteRendererOutline;
    hooks.rendererJobsWait = &ParticleSystem::SyncJobs;
    hooks.fontGlyphTexture = &ResolveTexture2DGlyphTexture;
    hooks.fontTextureRebuilt = [](Font& font) { OnFontTextureRebuilt(font, &TextMesh::RebuildAllTextMeshes); };
    hooks.installLegacyAnimationPasses = &InstallLegacyAnimationPasses;
    hooks.installAnimatorPasses = &InstallAnimatorPasses;
    hooks.installNavMeshPass = &InstallNavMeshPass;
    hooks.installCanvasPasses = &InstallCanvasPasses;
    hooks.desiredColorSpace = &DesiredColorSpace;
}

void UninstallEngineHooks() { GetEngineHooks() = EngineHooks(); }
