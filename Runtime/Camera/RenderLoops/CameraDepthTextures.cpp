/*
 * Draws the scene again with replacement shaders so that later shaders can sample its depth and
 * normals. The per-camera entry point decides from rendering path, depth mode and device
 * capabilities which textures are needed, then a shared helper allocates, clears, draws and
 * publishes each one. The render loop method later draws extra items into textures that already
 * exist, without clearing them. Both draws change the active render target, so the order of target
 * binding and camera set-up matters.
 */
#include "Runtime/Camera/RenderLoops/CameraDepthTextures.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ReplacementRendering.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
constexpr int kPrePassPath = 2;
constexpr int kDepthColorFormat = 1;
constexpr int kARGB32ColorFormat = 0;
constexpr int kPointFilter = 0;
constexpr int kLinearReadWrite = 1;

// One recipe for the shared helper: what to draw with, what to clear to and under which global
// name to publish. The normals flag selects which of the camera's two slots holds the result.
struct DepthTextureKind
{
    const char* shaderName;
    ColorRGBAf clearColor;
    int colorFormat;
    const char* propertyName;
    bool normals;
};

// Null covers a missing mapper, an unknown name and a shader this device does not support, so
// callers need only one test.
Shader* FindSupportedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

void RenderDepthTexture(Camera& camera, VisibleSet& visible, const DepthTextureKind& kind)
{
    Shader* shader = FindSupportedShader(kind.shaderName);
    GfxDevice* device = GetGfxDevice();
    // Tested before the slot is touched, so a failure here leaves the camera's earlier texture in
    // place.
    if (shader == nullptr || device == nullptr)
        return;
    // A reference to the camera's own pointer: the old buffer is released and the new one stored
    // through it, and a failed allocation leaves null there instead of a released buffer.
    RenderTexture*& slot = camera.DepthTextureSlot(kind.normals);
    if (slot != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(slot);
    slot = GetRenderBufferManager().GetTempBuffer(-1, -1, 1, kind.colorFormat, 0, kLinearReadWrite, 1);
    if (slot == nullptr)
        return;
    slot->SetFilterMode(kPointFilter);
    // The target must be active before the clear, and pixels that no object covers keep the clear
    // colour.
    RenderTexture::SetActive(slot, 0, -1);
    GraphicsHelper::Clear(7, kind.clearColor, 1.0f, 0);
    // No flags, so kSetupActivateTarget is not requested and the slot stays the target for the
    // draw below.
    camera.SetupRender(0);
    RenderNodesWithShader(visible, *shader, "RenderType");
    device->SetNormalizationBackface(0, false);
    ZudadoDor::GetGlobalPropertySheet()->SetTexture(FastPropertyName(kind.propertyName), slot);
}
} // namespace

void RenderCameraDepthTextures(Camera& camera, VisibleSet& visible)
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    // The keyword set is global, so a value left by the previous camera is dropped before this one
    // is judged.
    keywords.Disable(kShaderKeywordSoftParticlesOn);
    const QualitySettings* quality = TryGetQualitySettings();
    const bool softParticles = quality != nullptr && quality->GetCurrent().softParticles;
    const int path = camera.GetRenderingPath();
    if (softParticles && path == kPrePassPath)
        keywords.Enable(kShaderKeywordSoftParticlesOn);

    const GraphicsCaps& caps = GetGraphicsCaps();
    // The mode is a bit mask: 1 asks for depth, 2 for depth-normals. Mode 3 asks for both and
    // costs two separate draws of the scene.
    bool depth = (camera.GetDepthTextureMode() & 1) != 0;
    bool normals = (camera.GetDepthTextureMode() & 2) != 0;
    // This replaces what the mode asked for. With mode 3 and a native depth texture both flags end
    // up false and the function returns just below; without one, only depth is drawn here.
    if (path == kPrePassPath)
    {
        // The pre-pass loop makes both itself, unless depth cannot be sampled.
        depth = !caps.hasNativeDepthTexture;
        normals = false;
    }
    if (!depth && !normals)
        return;
    if (!caps.hasRenderToTexture || caps.shaderCaps < 20 || !caps.hasRenderToDepthTexture)
        return;
    // Comes after the capability test, so outside the pre-pass path soft particles are switched on
    // only where the device can make the depth texture they read.
    if (depth && softParticles)
        keywords.Enable(kShaderKeywordSoftParticlesOn);
    if (!camera.IsValidToRender())
        return;
    if (depth)
        RenderDepthTexture(camera, visible,
                           {"Hidden/Camera-DepthTexture", ColorRGBAf{1, 1, 1, 1}, kDepthColorFormat, "_CameraDepthTexture", false});
    if (normals)
        RenderDepthTexture(camera, visible,
                           {"Hidden/Camera-DepthNormalTexture", ColorRGBAf{0.5f, 0.5f, 1, 1}, kARGB32ColorFormat,
                            "_CameraDepthNormalsTexture", true});
    GfxDevice* device = GetGfxDevice();
    const int renderer = device != nullptr ? device->GetRenderer() : 0;
    // The helper leaves its own texture active, so on these renderers the camera's target is bound
    // again before returning.
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Alt || renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(camera.GetCurrentTargetTexture(), 0, -1);
}

void RenderLoop::AddItemsToDepthTextures(RenderTexture* depth, RenderTexture* depthNormals,
                                         const std::vector<RenderItem>& items, bool depthHasOwnDepth, bool skipDepth,
                                         bool keepViewport)
{
    // The depth texture is required even when only the depth-normals one would be drawn to.
    if (depth == nullptr || items.empty())
        return;
    Camera& camera = m_Camera;
    const int mode = camera.GetDepthTextureMode();
    // After the opaque pass the camera target is the filters' source; after
    // the transparent pass it is the final one.
    const int setupFlags = Camera::kSetupActivateTarget | (keepViewport ? 0 : Camera::kSetupFinalTarget);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // The items are tested against the depth the camera has already drawn, so hidden ones do not
    // overwrite the textures. It is null when the camera has no target texture.
    RenderSurfaceBase* targetDepth = target != nullptr ? target->GetDepthSurface() : nullptr;
    if (!skipDepth && GetGraphicsCaps().hasNativeDepthTexture && (mode & 1) != 0)
        if (Shader* shader = FindSupportedShader("Hidden/Camera-DepthTexture"))
        {
            // A texture with its own depth is bound whole; otherwise its colour surface is paired
            // with the camera target's depth.
            if (depthHasOwnDepth)
                RenderTexture::SetActive(depth, 0, -1);
            else
            {
                RenderSurfaceBase* color = depth->GetColorSurface();
                RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depth, 0, -1, 0);
            }
            RenderItemsWithShader(items, *shader, "RenderType");
            // Brings back the camera's target and matrices after the detour, so the next draw does
            // not land in the depth texture.
            camera.SetupRender(setupFlags);
        }
    // Independent of skipDepth and of native depth support, which concern the depth texture alone.
    if (depthNormals != nullptr && (mode & 2) != 0)
        if (Shader* shader = FindSupportedShader("Hidden/Camera-DepthNormalTexture"))
        {
            RenderSurfaceBase* color = depthNormals->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depthNormals, 0, -1, 0);
            RenderItemsWithShader(items, *shader, "RenderType");
            camera.SetupRender(setupFlags);
        }
}
