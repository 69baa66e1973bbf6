// The camera's per-render set-up of target, viewport, matrices and built-in
// shader values, and its clear.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Time/TimeManager.h"

#include "Runtime/Base/Log.h"
#include "Platform/Application/DisplaySurfaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The values are ordered by what they demand, so GetRenderingPath falls back by stepping down from
// 2 to 1 to 0 and clamps to this range.
constexpr int kRenderPathPrePass = 2;
constexpr int kRenderPathForward = 1;
constexpr int kRenderPathVertexLit = 0;

// Gives 0 when there are no quality settings, which every caller treats as antialiasing being off.
int CurrentAntiAliasing()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
}

// The range tests on the format come before the array lookup and guard it, so a negative or too
// large format answers false instead of indexing outside the caps table.
bool SupportsHDRTargets(const GfxDevice& device)
{
    const int format = device.GetDefaultHDRRTFormat();
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && format >= 0 && format < kRenderTextureFormatCount &&
           caps.supportsRenderTextureFormat[format];
}

// Indices come from the names at compile time: a frame sets these for every camera.
void SetBuiltinVector(GfxDevice& device, int index, const Vector4f& value)
{
    device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetBuiltinMatrix(GfxDevice& device, int index, const Matrix4x4f& value)
{
    device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

// Rounds first and flips second, because the flip works on whole pixels. The flip depends on the
// device's active render texture, so call this once the target is active.
RectInt FlippedForDevice(const GfxDevice& device, const Rectf& rect)
{
    RectInt pixels = RectfToRectInt(rect);
    FlipScreenRectIfNeeded(device, pixels);
    return pixels;
}

// One NaN or infinite element is enough to fail the matrix.
bool IsFiniteMatrix(const Matrix4x4f& m)
{
    return std::all_of(m.m_Data, m.m_Data + 16, [](float value) { return std::isfinite(value); });
}

// "_Reflection": the camera's rotation with its y axis mirrored.
void SetGlobalReflectionMatrix(const Matrix4x4f& cameraToWorld)
{
    ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet();
    if (sheet == nullptr)
        return;
    Matrix4x4f reflection = cameraToWorld;
    // Elements 12 to 14 are the translation column. Clearing them leaves the rotation alone, and
    // the loop below then negates elements 4 to 7, the y axis column.
    reflection.m_Data[12] = reflection.m_Data[13] = reflection.m_Data[14] = 0.0f;
    for (int row = 0; row < 4; ++row)
        reflection.m_Data[4 + row] = -reflection.m_Data[4 + row];
    // Named each time: the name registry is rebuilt when the shader system restarts.
    sheet->SetFloatArray(FastPropertyName("_Reflection"), 16, reflection.m_Data);
}

// The result is null when the context holds no time manager, so the caller has to supply its own
// defaults.
const TimeManager* TryGetTimeManager()
{
    return static_cast<const TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}
} // namespace

int Camera::GetRenderingPath() const
{
    // A path of -1 on the camera defers to the player settings, and to forward when there are
    // none.
    int path = m_RenderingPath;
    if (path == -1)
    {
        const PlayerSettings* settings = TryGetPlayerSettings();
        path = settings != nullptr ? settings->m_RenderingPath : kRenderPathForward;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The two fallbacks run in this order so that they can chain. An orthographic camera asking
    // for path 2 on a device with shaderCaps 15 first drops to 1 here and then to 0 in the next
    // test.
    if (path == kRenderPathPrePass && !(caps.hasDeferredLighting && !m_Orthographic && caps.hasRenderToTexture))
        path = kRenderPathForward;
    if (path == kRenderPathForward && caps.shaderCaps < 20)
        path = kRenderPathVertexLit;
    return std::clamp(path, kRenderPathVertexLit, kRenderPathPrePass);
}

// Antialiasing rules HDR out except on the pre-pass path: with antialiasing 4 a forward camera
// answers false, while a pre-pass camera answers true if the device has the format. The path is
// the one left after the fallbacks, not the one set on the camera.
bool Camera::UsesHDR() const
{
    const GfxDevice* device = GetGfxDevice();
    return m_HDR && device != nullptr && SupportsHDRTargets(*device) &&
           (CurrentAntiAliasing() == 0 || GetRenderingPath() == kRenderPathPrePass);
}

// Only reports and changes no state, as UsesHDR makes the decision itself. One call can log both
// warnings.
void Camera::CheckHDRSupport() const
{
    if (CurrentAntiAliasing() > 0 && GetRenderingPath() == kRenderPathForward)
        WarningString("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                      "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                      GetInstanceID());
    const GfxDevice* device = GetGfxDevice();
    if (device == nullptr || !SupportsHDRTargets(*device))
        WarningString("HDR RenderTexture format is not supported on this platform. This camera will render without "
                      "HDR buffers.",
                      GetInstanceID());
}

Rectf Camera::GetTargetRect() const
{
    RenderTexture* own = m_TargetTexture;
    // A current target other than the camera's own texture, such as an image filter texture, is
    // covered whole from (0, 0). Otherwise the camera's own rectangle applies. The answer
    // therefore changes when SetupRender changes m_CurrentTargetTexture.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != own)
        return Rectf{0, 0, float(m_CurrentTargetTexture->GetDataWidth()), float(m_CurrentTargetTexture->GetDataHeight())};
    return GetCameraRect(false);
}

bool Camera::HasFiniteMatrices() { return IsFiniteMatrix(GetProjectionMatrix()) && IsFiniteMatrix(GetWorldToCameraMatrix()); }

// Clear flags 3 and 4 keep the colour already in the target (see Clear), so such a camera can stay
// on the back buffer where that colour is. Flags 1 and 2 do so only when multisampled. A needed
// filter source, a target texture or other colour buffers always rule it out.
bool Camera::DrawsStraightToBackBuffer(bool needsFilterSource) const
{
    GfxDevice* device = GetGfxDevice();
    const bool onBackBuffer = device != nullptr && m_TargetColorBuffer[0] == device->GetBackBufferColorSurface();
    const bool multisampled = CurrentAntiAliasing() > 1 && GetGraphicsCaps().hasMultiSample;
    return !needsFilterSource && GetTargetTexture() == nullptr && onBackBuffer &&
           (multisampled || (m_ClearFlags != 1 && m_ClearFlags != 2));
}

// Works in a fixed order: choose HDR and the filter source, pick the target texture, publish the
// viewport, activate the target, then set matrices and shader values. Each step reads what the
// earlier ones stored. An early return leaves the members and the device as they were.
void Camera::SetupRender(int flags)
{
    GfxDevice* device = GetGfxDevice();
    // A degenerate camera (an empty target gives an aspect of 0, for one)
    // must not put undefined matrices on the device.
    if (device == nullptr || !IsValidToRender() || !IsFiniteMatrix(GetProjectionMatrix()) ||
        !IsFiniteMatrix(GetWorldToCameraMatrix()))
        return;
    m_UsingHDR = UsesHDR();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int path = GetRenderingPath();
    const bool multisampled = CurrentAntiAliasing() > 1 && caps.hasMultiSample;
    // The pre-pass path always renders into a filter source. On the other paths image filters ask
    // for one only without multisampling.
    m_ImageFilterSource = path == kRenderPathPrePass || (!multisampled && HasImageFilters());
    RenderTexture* own = m_TargetTexture;
    // The sample count comes from the camera's own texture. It is 1 without such a texture,
    // without multisample support or on the pre-pass path.
    const int antiAliasing =
        own != nullptr && caps.hasMultiSample && path != kRenderPathPrePass ? own->GetAntiAliasing() : 1;
    if (flags & kSetupPrepareImageFilters)
        PrepareImageFilters(m_ImageFilterSource, m_UsingHDR, antiAliasing);
    // Reset first, so that a camera drawing straight to the back buffer does not keep the texture
    // of its previous render.
    m_CurrentTargetTexture = nullptr;
    if (!DrawsStraightToBackBuffer(m_ImageFilterSource))
    {
        // With clear flags 3 or 4 the camera draws over what its own texture already shows. That
        // picture is copied into the intermediate texture, or the camera would draw over unrelated
        // contents. The final target needs no such copy.
        m_CurrentTargetTexture = GetImageFilterTexture((flags & kSetupFinalTarget) != 0);
        if (m_CurrentTargetTexture != nullptr && (flags & kSetupFinalTarget) == 0 && own != nullptr &&
            (m_ClearFlags == 3 || m_ClearFlags == 4))
            CopyIntoImageFilterSource(own, m_CurrentTargetTexture);
    }
    if (m_CurrentTargetTexture == nullptr)
        m_CurrentTargetTexture = own;

    // Published even when no target is activated. The activation below reads it back for the back
    // buffer case.
    RenderManager& manager = GetRenderManager();
    manager.SetCurrentViewPort(RectfToRectInt(GetCameraRect(false)));

    if (flags & kSetupActivateTarget)
    {
        bool onDisplay = false;
        // A cube texture needs the face being rendered; other dimensions pass -1.
        if (RenderTexture* target = RenderTexture::EnsureCreated(m_CurrentTargetTexture))
            RenderTexture::SetActive(target, 0, target->GetDimension() == kTexDimCube ? m_CubemapFace : -1);
        else if (DisplayRenderTarget display; GetTargetDisplaySurface(display))
        {
            // Another display's buffers stand in for the back buffer.
            m_CurrentTargetTexture = nullptr;
            onDisplay = true;
            RenderSurfaceBase* color = static_cast<RenderSurfaceBase*>(display.color);
            RenderTexture::SetActiveSurfaces(1, &color, static_cast<RenderSurfaceBase*>(display.depth), nullptr, 0,
                                             -1, 0);
        }
        else
        {
            // Records the texture the explicit buffers came from, so that GetTargetRect, here and
            // later in Clear, can measure it.
            m_CurrentTargetTexture = m_TargetBuffersOriginatedFrom;
            RenderTexture::SetActiveSurfaces(m_TargetColorBufferCount, m_TargetColorBuffer, m_TargetDepthBuffer,
                                             m_CurrentTargetTexture, 0, -1, 0);
        }
        if (m_TargetDisplay == 0 || onDisplay)
        {
            // Can only be asked after the activation above, since it compares the surface now
            // active. The back buffer takes the published camera rectangle; any other surface
            // takes the target's, so a 1024 by 512 filter texture gets (0, 0, 1024, 512).
            const bool onBackBuffer = device->GetActiveRenderColorSurface(0) == device->GetBackBufferColorSurface();
            const RectInt published = manager.GetCurrentViewPort();
            RectInt viewport = onBackBuffer ? published : RectfToRectInt(GetTargetRect());
            FlipScreenRectIfNeeded(*device, viewport);
            device->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }
    // Both matrices must be on the device before SetCameraShaderProps, which derives the world
    // clip planes from them.
    device->SetProjectionMatrix(GetProjectionMatrix());
    device->SetViewMatrix(GetWorldToCameraMatrix());
    SetCameraShaderProps();
}

void Camera::SetupRenderForDrawing()
{
    // The camera becomes current even if SetupRender then returns early.
    GetRenderManager().SetCurrentCamera(this);
    SetupRender(kSetupActivateTarget | 1);
}

// Expects the camera's projection and view to be on the device already, as SetupRender arranges.
void Camera::SetCameraShaderProps()
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    GfxDevice& d = *device;
    const Vector3f position = GetPosition();
    SetBuiltinVector(d, BuiltinVectorParamIndex("_WorldSpaceCameraPos"), {position.x, position.y, position.z, 0.0f});
    // Both stay identity when the camera has no game object or no transform.
    Matrix4x4f worldToCamera, cameraToWorld;
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && gameObject->GetTransform())
    {
        worldToCamera = gameObject->GetTransform()->GetWorldToLocalMatrixNoScale();
        cameraToWorld = gameObject->GetTransform()->GetLocalToWorldMatrixNoScale();
    }
    SetBuiltinMatrix(d, BuiltinMatrixParamIndex("_WorldToCamera"), worldToCamera);
    SetBuiltinMatrix(d, BuiltinMatrixParamIndex("_CameraToWorld"), cameraToWorld);
    SetGlobalReflectionMatrix(cameraToWorld);
    UpdateDeviceClipPlanes(d);

    const TimeManager* time = TryGetTimeManager();
    const float t = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    // The clamp bounds the reciprocals stored below: a delta of 0 becomes 0.005 and gives 200, and
    // a one second stall becomes 0.2 and gives 5.
    const float dt = std::clamp(time != nullptr ? time->GetDeltaTime() : 0.0f, 0.005f, 0.2f);
    const float sdt = std::clamp(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f, 0.005f, 0.2f);
    const float pi = std::numbers::pi_v<float>;
    SetBuiltinVector(d, BuiltinVectorParamIndex("_Time"), {t / 20.0f, t, 2.0f * t, 3.0f * t});
    SetBuiltinVector(d, BuiltinVectorParamIndex("_SinTime"),
                     {std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)});
    SetBuiltinVector(d, BuiltinVectorParamIndex("_CosTime"),
                     {std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)});
    // The remainders keep the values below pi however long the level runs; at t = 4 the first is
    // about 0.858.
    SetBuiltinVector(d, BuiltinVectorParamIndex("_PiTime"),
                     {std::fmod(t, pi), std::fmod(2.0f * t, pi), std::fmod(3.0f * t, pi), std::fmod(4.0f * t, pi)});
    SetBuiltinVector(d, BuiltinVectorParamIndex("ruvov_DeltaTime"), {dt, 1.0f / dt, sdt, 1.0f / sdt});

    const float n = GetProjectionNear();
    const float f = GetProjectionFar();
    // The x sign tells shaders whether the device draws with an inverted projection.
    SetBuiltinVector(d, BuiltinVectorParamIndex("_ProjectionParams"),
                     {d.GetInvertProjectionMatrix() ? -1.0f : 1.0f, n, f, 1.0f / f});
    const Rectf screen = GetCameraRect(true);
    SetBuiltinVector(d, BuiltinVectorParamIndex("_ScreenParams"),
                     {screen.width, screen.height, 1.0f + 1.0f / screen.width, 1.0f + 1.0f / screen.height});
    const float farOverNear = f / n;
    // For a depth z from 0 (near) to 1 (far), 1 / (x * z + y) is the distance as a fraction of
    // far, and the last two terms give the distance itself. With near 0.5 and far 100 the vector
    // is (-199, 200, -1.99, 2): z = 0 gives 1 / 2 = 0.5 and z = 1 gives 1 / 0.01 = 100.
    SetBuiltinVector(d, BuiltinVectorParamIndex("_ZBufferParams"),
                     {1.0f - farOverNear, farOverNear, (1.0f - farOverNear) / f, farOverNear / f});
    // The linear value is about 0.214, the linear counterpart of a gamma grey of 0.5.
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? std::pow(0.526066f, 2.4f) : 0.5f;
    SetBuiltinVector(d, BuiltinVectorParamIndex("ruvov_ColorSpaceGrey"), {grey, grey, grey, 0.5f});
}

// Clears whatever target is active and sizes the area with GetTargetRect, so SetupRender has to
// come first.
void Camera::Clear(bool colorOnly)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || !IsValidToRender())
        return;
    constexpr unsigned kClearColor = 1, kClearAll = 7, kClearDepthStencil = 6;
    unsigned mask = kClearAll;
    if (m_ClearFlags == 3)
        mask = kClearDepthStencil;
    else if (m_ClearFlags == 4)
        mask = 0;
    // Clear flags 3 with colorOnly leave 6 & 1 = 0, so nothing is cleared; flags 1 or 2 leave 7 &
    // 1 = 1, the colour alone.
    if (colorOnly)
        mask &= kClearColor;
    if (mask == 0)
        return;
    // The background colour is stored as a gamma value and converted only when rendering in linear
    // space.
    const ColorRGBAf color =
        GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(m_BackGroundColor) : m_BackGroundColor;
    // The scissor confines the clear to this camera's area, so cameras sharing a target do not
    // wipe each other's picture. It is switched off afterwards, or later draws would be cut to it.
    const RectInt scissor = FlippedForDevice(*device, GetTargetRect());
    device->SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
    GraphicsHelper::Clear(mask, color, 1.0f, 0);
    device->DisableScissor();
}
