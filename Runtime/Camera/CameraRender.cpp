/*
 * Draws a camera from a set of culled renderers, handing the actual drawing to engine hooks that
 * are skipped when null. Render takes a VisibleSet culled beforehand, sets up the target, runs the
 * render loop, then flares, image filters and the GUI layer, and finally frees per-render data.
 * RenderExplicit and RenderStereo do their own culling and then go through Render;
 * StandaloneRender culls too but calls the render loop directly. They share the render manager's
 * current camera, the device state and m_CurrentTargetTexture, which the filters can redirect
 * halfway through a render.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Time/TimeManager.h"

#include <cmath>

namespace
{
const CameraRenderLoopHooks& LoopHooks() { return GetEngineHooks().cameraRenderLoop; }
const CameraExplicitRenderHooks& ExplicitHooks() { return GetEngineHooks().cameraExplicitRender; }
const CameraImageFilterHooks& FilterHooks() { return GetEngineHooks().cameraImageFilters; }
const CameraRenderLayerHooks& LayerHooks() { return GetEngineHooks().cameraRenderLayers; }

void SendRenderMessage(Camera& camera, const MessageIdentifier& message)
{
    MessageData data;
    camera.SendMessageAny(message, data);
}

// Returns 0 when there is no time manager, which makes the velocity computed in Render zero
// instead of failing.
float InverseDeltaTime()
{
    const auto* time = static_cast<const TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
    return time != nullptr ? time->GetInvDeltaTime() : 0.0f;
}

// kRenderNoMessages drops the pre-render and post-render messages together, so scripts never see
// one without the other. The device and shader resets below run whatever the flags are.
void RenderRenderLoop(Camera& camera, VisibleSet& visible, int flags)
{
    if ((flags & Camera::kRenderNoMessages) == 0)
        SendRenderMessage(camera, kOnPreRender);
    if (auto renderLoop = GetEngineHooks().renderLoop)
        renderLoop(camera, visible);
    if ((flags & Camera::kRenderNoMessages) == 0)
        SendRenderMessage(camera, kOnPostRender);
    if (GfxDevice* device = GetGfxDevice())
        device->SetNormalizationBackface(0, false);
    Shader::ReplaceFailedShadersWithDefault();
}
} // namespace






bool Camera::HasImageFilters() { return FilterHooks().hasFilters != nullptr && FilterHooks().hasFilters(*this); }

void Camera::PrepareImageFilters(bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (FilterHooks().prepare != nullptr)
        FilterHooks().prepare(*this, forceIntoTexture, hdr, antiAliasing);
}

RenderTexture* Camera::GetImageFilterTexture(bool finalTarget)
{
    return FilterHooks().texture != nullptr ? FilterHooks().texture(*this, finalTarget) : nullptr;
}

void Camera::CopyIntoImageFilterSource(RenderTexture* from, RenderTexture* to)
{
    if (FilterHooks().copy != nullptr)
        FilterHooks().copy(from, to);
}

void Camera::AddImageFilter(MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque)
{
    if (FilterHooks().add != nullptr)
        FilterHooks().add(*this, behaviour, transformsToLDR, afterOpaque);
}

void Camera::RemoveImageFilter(MonoBehaviour& behaviour)
{
    if (FilterHooks().remove != nullptr)
        FilterHooks().remove(*this, behaviour);
}

// Only the after-opaque pass uses the returned image: it becomes both the camera's current target
// and the active render texture, so later draws land on it. Without a filter hook or a returned
// image the target stays as it was.
void Camera::RunImageFilters(bool afterOpaque)
{
    if (FilterHooks().run == nullptr)
        return;
    RenderTexture* image = FilterHooks().run(*this, afterOpaque);
    if (!afterOpaque || image == nullptr)
        return;
    // The transparent queues draw over the filtered image.
    m_CurrentTargetTexture = image;
    RenderTexture::SetActive(image, 0, -1);
}

void Camera::Render(VisibleSet& visible, int flags)
{
    // A set becomes valid only when Camera::Cull runs to its end, so a cull that was refused or
    // stopped early draws nothing here.
    if (!IsValidToRender() || !visible.valid)
        return;
    // Scripts run from the messages below may call back into this camera; the flag stops such a
    // nested call from overwriting the target and per-render state in use.
    if (m_IsRendering)
    {
        WarningString("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                      "(Camear.CopyFrom) if you wish to do this.",
                      GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    // Velocity is the distance moved since this camera's previous Render times the inverse frame
    // time: a move of 0.5 units at an inverse delta of 60 gives 30 units per second.
    // m_LastPosition must be updated after this line, or the difference would be zero.
    m_Velocity = (position - m_LastPosition) * InverseDeltaTime();
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);

    if (LoopHooks().renderDepthTextures != nullptr)
        LoopHooks().renderDepthTextures(*this, visible);
    SetupRender(flags | kSetupPrepareImageFilters);
    RenderRenderLoop(*this, visible, flags);

    // A disabled camera gets past this point only when rendered explicitly. With a replacement
    // shader, flares and the render-object callbacks are left out, but the image filters still
    // run.
    if ((flags & kRenderExplicit) || GetEnabled())
    {
        if (visible.replacementShader == nullptr)
        {
            if (LayerHooks().renderFlares != nullptr)
                LayerHooks().renderFlares(*this);
            GetRenderManager().InvokeOnRenderObject();
        }
        if (LoopHooks().runImageFilters != nullptr)
            LoopHooks().runImageFilters(*this, visible);
        RunImageFilters(false);
    }
    // Undoes any redirection by the after-opaque filters, so the next use of the camera starts
    // from its own target.
    m_CurrentTargetTexture = m_TargetTexture;
    m_IsRendering = false;
    if (LayerHooks().renderGUILayer != nullptr && (flags & kRenderNoMessages) == 0 &&
        ((flags & kRenderExplicit) || GetEnabled()))
        LayerHooks().renderGUILayer(*this);
    // Intermediate renderers last for one render unless the caller keeps them; RenderStereo does
    // so for its first eye because the second eye's culled set still refers to them.
    if ((flags & kRenderKeepIntermediate) == 0)
        m_IntermediateRenderers.ClearFrom(0);
    if (LoopHooks().releaseTemporaries != nullptr)
        LoopHooks().releaseTemporaries(*this);
    ReleaseDepthTextures();
}

// Clearing each slot after the release makes a repeated call harmless and prevents a buffer from
// being handed back twice.
void Camera::ReleaseDepthTextures()
{
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}

// The camera and render texture are stored as instance IDs, with 0 for none, and looked up again
// on restore, so no raw pointer is held across the render in between. Without a device the state
// is left untouched, and the restore returns early as well.
void SaveDeviceRenderState(DeviceRenderState& state)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    device->GetViewport(state.viewport);
    RenderTexture* active = RenderTexture::GetActive();
    state.activeTextureID = active != nullptr ? active->GetInstanceID() : 0;
    Camera* current = GetRenderManager().GetCurrentCamera();
    state.cameraID = current != nullptr ? current->GetInstanceID() : 0;
    state.world = device->GetWorldMatrix();
    state.view = device->GetViewMatrix();
    state.projection = device->GetProjectionMatrix();
}

void RestoreDeviceRenderState(const DeviceRenderState& state)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    Camera* saved = PPtr<Camera>(state.cameraID);
    GetRenderManager().SetCurrentCamera(saved);
    // SetupRender comes before the saved values are written back, so whatever it changes in the
    // target, viewport or matrices is overridden by them.
    if (saved != nullptr)
        saved->SetupRender(0);
    RenderTexture::SetActive(PPtr<RenderTexture>(state.activeTextureID), 0, -1);
    device->SetViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    device->SetProjectionMatrix(state.projection);
    device->SetViewMatrix(state.view);
    device->SetWorldMatrix(state.world);
    UpdateDeviceClipPlanes(*device);
}

void Camera::RenderExplicit(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    RenderManager::UpdateAllRenderers();
    if (ExplicitHooks().first != nullptr)
        ExplicitHooks().first(-1);
    if (ExplicitHooks().second != nullptr)
        ExplicitHooks().second(0, -1);
    if (ExplicitHooks().prepareForCamera != nullptr)
        ExplicitHooks().prepareForCamera(*this);
    DeviceRenderState state;
    // The same flag guards the restore below, so the state is read back only if it was filled
    // here.
    if ((flags & kRenderSkipDeviceState) == 0)
        SaveDeviceRenderState(state);
    GetRenderManager().SetCurrentCamera(this);
    if (IsImplicitAspect())
        ResetAspect();

    VisibleSet visible;
    CullWithReplacement(replacementShader, replacementTag, visible);
    GfxDevice* device = GetGfxDevice();
    bool beganFrame = false;
    // A frame is opened only if none is running, and beganFrame makes sure that only a frame
    // opened here is closed here. A call made inside someone else's frame leaves that frame open.
    if (device != nullptr && !device->IsInsideFrame())
    {
        device->BeginFrame();
        beganFrame = true;
        if (!device->IsValidState())
        {
            device->EndFrame();
            return;
        }
    }
    // A replacement shader also turns off messages, which suppresses the pre-render and
    // post-render calls and the GUI layer. kRenderExplicit lets a disabled camera through,
    // matching the cull, which ignores the enabled state too.
    Render(visible, flags | kRenderExplicit | (replacementShader != nullptr ? kRenderNoMessages : 0));
    if ((flags & kRenderSkipDeviceState) == 0)
        RestoreDeviceRenderState(state);
    if (beganFrame)
        device->EndFrame();
}

// Bypasses Render, so there are no depth textures, flares, image filters, GUI layer, velocity
// update or saved device state. The caller finds this camera still current afterwards.
void Camera::StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    GetRenderManager().SetCurrentCamera(this);
    if (IsImplicitAspect())
        ResetAspect();
    SetupRender(kSetupActivateTarget);
    Clear();
    // The target is already cleared by now, so a camera with an empty culling mask still produces
    // its background.
    if (GetCullingMask() == 0)
        return;
    VisibleSet visible;
    CullWithReplacement(replacementShader, replacementTag, visible);
    if (!visible.valid)
        return;
    RenderRenderLoop(*this, visible, flags | kRenderExplicit | kRenderNoMessages);
    m_IntermediateRenderers.ClearFrom(0);
}

void Camera::RenderStereo(int flags)
{
    // Our screens never report stereo output; the two-eye matrices follow
    // the usual parallel-axis offsets all the same.
    const Matrix4x4f keptView = GetWorldToCameraMatrix();
    const Matrix4x4f keptProjection = GetProjectionMatrix();
    // Read before the loop starts setting matrices, so that the end of the function knows which
    // ones to reset to implicit rather than leave as fixed copies.
    const bool implicitView = m_ImplicitWorldToCamera, implicitProjection = m_ImplicitProjection;
    const float tanHalfFov = std::tan(m_FieldOfView * 0.5f * 3.14159265f / 180.0f);
    VisibleSet eyes[2];
    Matrix4x4f eyeView[2], eyeProjection[2];
    for (int eye = 0; eye < 2; ++eye)
    {
        // Eye 0 gives s = -1 and eye 1 gives +1, so the eyes get equal and opposite offsets: a
        // separation of 0.06 shifts the view's x translation by -0.03 and +0.03.
        // m_StereoConvergence divides the projection term and must not be zero.
        const float s = float(2 * eye - 1);
        eyeView[eye] = keptView;
        eyeView[eye][12] += s * m_StereoSeparation * 0.5f;
        eyeProjection[eye] = keptProjection;
        eyeProjection[eye][8] += -s * m_StereoSeparation / (2.0f * m_StereoConvergence * tanHalfFov * m_Aspect);
        SetWorldToCameraMatrix(eyeView[eye]);
        SetProjectionMatrix(eyeProjection[eye]);
        // Each eye is culled with its own matrices into its own set, and both culls finish before
        // anything is drawn.
        CullDefault(eyes[eye]);
    }
    if (GetEnabled())
    {
        GfxDevice* device = GetGfxDevice();
        for (int eye = 0; eye < 2; ++eye)
        {
            if (device != nullptr)
                device->SetStereoActiveEye(eye);
            // The loop above left the second eye's matrices on the camera, so each eye's pair has
            // to be set again before drawing.
            SetWorldToCameraMatrix(eyeView[eye]);
            SetProjectionMatrix(eyeProjection[eye]);
            Render(eyes[eye], flags | (eye == 0 ? kRenderKeepIntermediate : 0));
        }
        if (device != nullptr)
            device->SetStereoActiveEye(0);
    }
    SetWorldToCameraMatrix(keptView);
    SetProjectionMatrix(keptProjection);
    if (implicitView)
        ResetWorldToCameraMatrix();
    if (implicitProjection)
        ResetProjectionMatrix();
}
