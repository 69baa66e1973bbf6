/*
 * Connects lower engine modules to code above them by storing function pointers in shared hook
 * tables. Some entries do the work directly, such as rebuilding physics worlds or describing the
 * grab camera. Others are installers: a module calls them later with its own passes, and they copy
 * those into the player loop's tables. The hooks therefore have to be in place before the classes
 * start, since class callbacks are what hand over the passes.
 */
#include "Runtime/Player/EngineHooksInstall.h"

#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Graphics/Sprites/Polygon2D.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Particles/GameObjectBounds.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/TextRendering/FontTextureRebuilt.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/PassContext.h"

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
    // The lookup matches the exact class ID, which is what makes the unchecked cast valid; a
    // component of a derived class is not found. A missing renderer and a renderer without a
    // sprite both return false and leave the output polygon untouched.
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
    // Copies the four pointers out, so the loop does not depend on the lifetime of the struct
    // passed in.
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.animatorFixedStepFirstPass = passes.fixedStepFirstPass;
    hooks.animatorFixedStepSecondPass = passes.fixedStepSecondPass;
    hooks.animatorFrameFirstPass = passes.frameFirstPass;
    hooks.animatorFrameSecondPass = passes.frameSecondPass;
}

// Runs in two steps: the engine hook table holds this installer, and the update function arrives
// only when the installer is called.
void InstallNavMeshPass(void (*update)()) { GetPlayerLoopCallbacks().navMeshUpdate = update; }

// The canvas manager's passes join the loop when the canvas class starts.
void InstallCanvasPasses(const UI::CanvasLoopPasses& passes)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.uiEarlyFrame = passes.uiEarlyFrame;
    hooks.uiCameraCanvasesPrepare = passes.uiCameraCanvasesPrepare;
    hooks.uiSendWillRender = passes.uiSendWillRender;
    hooks.uiWorldCanvasesBeforeRender = passes.uiWorldCanvasesBeforeRender;
    hooks.uiCameraCanvasesBeforeRender = passes.uiCameraCanvasesBeforeRender;
    hooks.uiRenderOverlay = passes.uiRenderOverlay;
    // This pass goes into the frame services table, beside the mouse event and GUI repaint
    // entries, and not into the loop callbacks.
    GetPlayerFrameServices().unrenderedFrame = passes.uiUnrenderedFrame;
}
// The cast is unchecked, so callers must pass the player settings object.
int DesiredColorSpace(const Object& settings) { return static_cast<const PlayerSettings&>(settings).GetDesiredColorSpace(); }

// A grab pass copies the current camera's rectangle within its target: the
// whole texture it renders into, else its pixel rectangle.
bool CurrentGrabCamera(ZudadoDor::GrabCamera& out)
{
    // With no current camera the function returns false before writing anything to the output.
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    const Rectf pixels = camera->GetCameraRect(true);
    out.pixelWidth = pixels.width;
    out.pixelHeight = pixels.height;
    Rectf target = camera->GetCameraRect(false);
    // A target texture replaces the camera's rectangle completely: for a 512 by 256 texture the
    // target becomes 0, 0, 512, 256, even if the camera covers only part of it. The pixel width
    // and height set above keep the camera's own size.
    if (const RenderTexture* texture = camera->GetCurrentTargetTexture())
        target = Rectf{0.0f, 0.0f, float(texture->GetDataWidth()), float(texture->GetDataHeight())};
    const RectInt rounded = RectfToRectInt(target);
    out.targetRect[0] = rounded.x;
    out.targetRect[1] = rounded.y;
    out.targetRect[2] = rounded.width;
    out.targetRect[3] = rounded.height;
    out.hdr = camera->IsUsingHDR();
    out.projection = camera->GetProjectionMatrix();
    return true;
}

// Returns the width of the given texture, or of the material's main texture when no texture is
// given, and 0 when neither yields one. The material is consulted only for a null texture: a
// non-null object of another class gives 0 without trying it.
int FontReferenceTextureWidth(Object* texture, Object* material)
{
    if (texture == nullptr && material != nullptr && material->IsDerivedFrom(Ruvov::Material::kClassID))
        texture = static_cast<Ruvov::Material*>(material)->GetTexture(FastPropertyName("_MainTex"));
    // Also catches a material whose main texture is null, since the lookup above may leave the
    // pointer empty.
    if (texture == nullptr || !texture->IsDerivedFrom(Texture::kClassID))
        return 0;
    return static_cast<Texture*>(texture)->GetDataWidth();
}

// Valid only for script behaviours, as the downcast is not checked.
int ScriptExecutionOrder(Object& behaviour) { return static_cast<MonoBehaviour&>(behaviour).GetExecutionOrder(); }
} // namespace

void InstallBaseHooks() { GetBaseHooks().scriptExecutionOrder = &ScriptExecutionOrder; }

// Only what InstallBaseHooks filled: the other entries belong to the
// services that filled them.
void UninstallBaseHooks() { GetBaseHooks().scriptExecutionOrder = nullptr; }

// Assigns its own entries one by one and must not reset the table first: the frame state row runs
// earlier in engine start-up and has already stored the frame count pointer there.
void InstallEngineHooks()
{
    EngineHooks& hooks = GetEngineHooks();
    hooks.levelUnloaded = &RebuildEmptyPhysicsWorlds;
    hooks.rendererOrMeshBounds = &GetRendererOrMeshBounds;
    hooks.spriteOutline = &SpriteRendererOutline;
    hooks.rendererJobsWait = &ParticleSystem::SyncJobs;
    hooks.fontGlyphTexture = &ResolveTexture2DGlyphTexture;
    // The hook passes just the font, so the lambda supplies the text mesh rebuild as the second
    // argument.
    hooks.fontTextureRebuilt = [](Font& font) { OnFontTextureRebuilt(font, &TextMesh::RebuildAllTextMeshes); };
    hooks.installLegacyAnimationPasses = &InstallLegacyAnimationPasses;
    hooks.installAnimatorPasses = &InstallAnimatorPasses;
    hooks.installNavMeshPass = &InstallNavMeshPass;
    hooks.installCanvasPasses = &InstallCanvasPasses;
    hooks.desiredColorSpace = &DesiredColorSpace;
    hooks.currentGrabCamera = &CurrentGrabCamera;
    hooks.fontReferenceTextureWidth = &FontReferenceTextureWidth;
    // The pointer refers to the global string's own buffer, so it holds only until that string
    // next changes; callers should not keep it.
    hooks.currentShaderName = [] { return ZudadoDor::gCurrentShaderName.c_str(); };
}

// Clears the whole table, including entries that other start-up rows stored, such as the shader
// lookups and batched drawing. Rows stop in reverse order, so class cleanup has already run by
// then and could still use the hooks.
void UninstallEngineHooks() { GetEngineHooks() = EngineHooks(); }
