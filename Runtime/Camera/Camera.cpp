/*
 * Turns a camera's settings and its transform into view, projection and clip matrices, and uses
 * those to convert between world, screen and viewport points. Setters and transform messages only
 * raise dirty flags; the getters rebuild a matrix on demand and pass the dirtiness on to what is
 * derived from it, from view and projection to world-to-clip, then the inverses, then the
 * unprojection basis and the remembered screen points. Getters must therefore run before the flags
 * below them are tested. Target and viewport changes also refresh the aspect unless it was set
 * explicitly, and a registered camera is re-added to the render manager when its target changes.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Platform/Application/DisplaySurfaces.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Smallest magnitude of w that ViewportToCameraPoint will divide by.
constexpr float kConversionEpsilon = 1e-7f;
// Cameras look down -z: the view is the inverse pose with z flipped.
constexpr Matrix4x4f FlipZ()
{
    Matrix4x4f flip;
    // The default matrix is the identity. Storage is column-major, so row 2, column 2 is index 2 +
    // 2 * 4 = 10.
    flip.m_Data[2 + 2 * 4] = -1;
    return flip;
}
constexpr Matrix4x4f kFlipZ = FlipZ();

// Null when the camera has no game object; GetPosition and the view matrix then fall back to the
// origin and an unrotated pose.
Transform* CameraTransform(const Camera& camera)
{
    Ruvov::GameObject* gameObject = camera.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Keeps the resulting w, so the caller decides whether the perspective division is possible.
Vector4f MultiplyPoint4(const Matrix4x4f& m, const Vector4f& p)
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * p.w, m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * p.w,
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * p.w, m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15] * p.w};
}

// With r.x = 100 and r.width = 800, screen x 500 gives (500 - 100) / 800 = 0.5. The depth in z
// passes through unscaled.
Vector3f ViewportFromScreen(const Vector3f& screen, const Rectf& r)
{
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

float Length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
} // namespace

Camera::Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Without a device the target buffers stay null, which GetTargetDisplaySurface treats like the
    // back buffer.
    if (GfxDevice* device = GetGfxDevice())
    {
        m_TargetColorBuffer[0] = device->GetBackBufferColorSurface();
        m_TargetDepthBuffer = device->GetBackBufferDepthSurface();
    }
}

void Camera::RegisterClass() { RegisterObjectClass<Camera>("Camera", false); }

void Camera::InitializeClass()
{
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    InstallRenderManagerBehaviourHooks();
    // Temporary textures of size 0 or -n follow the current camera's pixel size.
    GetEngineHooks().cameraPixelSize = [](int& width, int& height) {
        Camera* camera = GetRenderManager().GetCurrentCamera();
        if (camera == nullptr)
            return false;
        // The size is written even when it is empty; the return value tells the caller whether it
        // can be used.
        const RectInt pixels = RectfToRectInt(camera->GetCameraRect(false));
        width = pixels.width;
        height = pixels.height;
        return width > 0 && height > 0;
    };
    // Moving the transform only marks the view dirty, so several moves between two reads cost one
    // rebuild.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged, [](Object* receiver, int, MessageData&) { static_cast<Camera*>(receiver)->TransformChanged(); },
        kIntParameter);
}

void Camera::Reset()
{
    Super::Reset();
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_BackGroundColor = ColorRGBAf{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = -1;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = 1;
    m_TargetDisplay = 0;
    // The fields above are assigned directly, past the setters, so the flags have to be raised
    // here.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    // The valid rendering paths are 0 to 2, with -1 standing for the player setting.
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    // A perspective projection needs a positive near distance; an orthographic one may start at or
    // behind the camera.
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    // Keeps the depth range from being empty: near 0.3 with far 0.1 gives far 0.31. The negated
    // comparison also replaces a NaN far distance. This runs after the near clamp because it
    // depends on the final near value.
    if (!(m_FarClip >= m_NearClip + 0.01f))
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A camera already registered is taken out and added again, so the manager files it by the
    // loaded values rather than the earlier ones.
    if ((int(mode) & 1) == 0 && IsAddedToManager())
    {
        GetRenderManager().RemoveCamera(this);
        GetRenderManager().AddCamera(this);
    }
    // Loading writes the fields without the setters, so nothing cached from them can be kept.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
    RecomputeImplicitAspect();
    if (m_HDR)
        CheckHDRSupport();
}

// A camera set to a display the platform does not have is disabled: with one display, index 0
// stays enabled and index 1 does not. The check follows AddCamera, so the camera is already
// registered when SetEnabled runs.
void Camera::AddToManager()
{
    GetRenderManager().AddCamera(this);
    RecomputeImplicitAspect();
    if (m_TargetDisplay >= std::uint32_t(PlatformGetDisplayCount()))
        SetEnabled(false);
}

void Camera::RemoveFromManager() { GetRenderManager().RemoveCamera(this); }

// World-to-clip is a product with the projection, so the two flags are raised together. The view
// and its inverse do not depend on the projection and stay valid.
void Camera::MarkProjectionDirty() { m_DirtyProjection = m_DirtyWorldToClip = true; }

// Called wherever the pixel rectangle may have changed. An aspect given through SetAspect is left
// alone.
void Camera::RecomputeImplicitAspect()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetFar(float distance)
{
    m_FarClip = distance;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    // From here on viewport and target changes keep this aspect, until ResetAspect makes it
    // implicit again.
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetCameraRect(true);
    // A 1920 by 1080 rectangle gives about 1.78.
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    RecomputeImplicitAspect();
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    if (texture != nullptr)
    {
        // The texture's own surfaces are passed with a null explicit texture, since
        // m_TargetTexture already identifies where they come from.
        RenderSurfaceBase* color = texture->GetColorSurface();
        SetTargetBuffers(texture, 1, &color, texture->GetDepthSurface(), nullptr);
        return;
    }
    GfxDevice* device = GetGfxDevice();
    RenderSurfaceBase* color = device != nullptr ? device->GetBackBufferColorSurface() : nullptr;
    SetTargetBuffers(nullptr, 1, &color, device != nullptr ? device->GetBackBufferDepthSurface() : nullptr, nullptr);
}

// Returns true early for an unchanged texture and false for an unchanged back buffer or
// null-texture set. Otherwise the new target is stored even if the camera is not registered, in
// which case the result is false. A registered camera is re-added, and the result is false only
// when it was current on another target and now has neither a texture nor an explicit texture.
bool Camera::SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colors,
                              RenderSurfaceBase* depth, RenderTexture* explicitTexture)
{
    count = std::clamp(count, 0, kMaxTargetBuffers);
    // A null texture counts as ID 0. For a matching non-null texture the buffers are not compared,
    // whereas a null texture may still come with different surfaces and then goes on below.
    if (m_TargetTexture.GetInstanceID() == (texture != nullptr ? texture->GetInstanceID() : 0))
    {
        const bool same = count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer &&
                          std::equal(colors, colors + count, m_TargetColorBuffer);
        if (texture != nullptr || same)
            return texture != nullptr;
    }
    // Both states are read before the members are overwritten and before RemoveCamera, after which
    // they could no longer be told.
    const bool wasOnBackBuffer = m_TargetTexture.GetInstanceID() == 0 && m_TargetBuffersOriginatedFrom.GetInstanceID() == 0;
    RenderManager& manager = GetRenderManager();
    const bool wasCurrent = manager.GetCurrentCamera() == this;

    m_TargetTexture = texture;
    // Slots beyond count are cleared, so no surface of the previous target remains.
    std::fill(std::begin(m_TargetColorBuffer), std::end(m_TargetColorBuffer), nullptr);
    std::copy(colors, colors + count, m_TargetColorBuffer);
    m_TargetColorBufferCount = count;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersOriginatedFrom = explicitTexture;
    // Follows the assignments because the pixel rectangle is read from the new target.
    RecomputeImplicitAspect();

    if (!IsAddedToManager())
        return false;
    // Removing and adding again lets the manager move the camera to the list that fits its new
    // target.
    manager.RemoveCamera(this);
    manager.AddCamera(this);
    if (!wasCurrent || wasOnBackBuffer)
        return true;
    if (texture == nullptr && explicitTexture == nullptr)
        return false;
    // Makes the camera current again after the removal above.
    manager.SetCurrentCamera(this);
    return true;
}

// An explicit view matrix ignores the first flag; world-to-clip is then merely multiplied again
// with unchanged factors.
void Camera::TransformChanged() { m_DirtyWorldToCamera = m_DirtyWorldToClip = true; }

Vector3f Camera::GetPosition() const
{
    Transform* transform = CameraTransform(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    // After SetWorldToCameraMatrix the view is no longer implicit, so a raised flag cannot
    // overwrite the explicit matrix.
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        if (Transform* transform = CameraTransform(*this))
            MakeImplicitView(*transform);
        else
        {
            // Without a transform the inverse pose is the identity and the view is the z flip
            // alone. The kept rotation does not describe this view, so both column shortcuts are
            // turned off.
            const Matrix4x4f worldToLocal;
            MultiplyMatrices4x4(&kFlipZ, &worldToLocal, &m_WorldToCameraMatrix);
            m_ViewAxesKept = m_ClipAxesCurrent = false;
        }
        m_DirtyWorldToCamera = false;
        m_DirtyCameraToWorld = true;
    }
    return m_WorldToCameraMatrix;
}

// The view is the flipped inverse pose. Its first three columns follow from
// the rotation alone, so a move that keeps the rotation's bits remakes only
// the last column, by the same operations as a whole product.
void Camera::MakeImplicitView(Transform& transform)
{
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    // Comparing bits rather than values means a rotation that differs only in the sign of a zero
    // still gets a full rebuild.
    if (m_ViewAxesKept && std::memcmp(&rotation, &m_ViewRotation, sizeof rotation) == 0)
    {
        // m_ClipAxesCurrent is left as it was, so GetWorldToClipMatrix can take its own
        // last-column shortcut after a pure move.
        m_WorldToLocal.SetTRInverseTranslation(position);
        MultiplyMatrices4x4Column(kFlipZ, m_WorldToLocal, 3, m_WorldToCameraMatrix);
        return;
    }
    m_WorldToLocal.SetTRInverse(position, rotation);
    MultiplyMatrices4x4(&kFlipZ, &m_WorldToLocal, &m_WorldToCameraMatrix);
    m_ViewRotation = rotation;
    m_ViewAxesKept = true;
    // The first three columns changed, so world-to-clip needs a whole product next time.
    m_ClipAxesCurrent = false;
}

// The inverses are kept beside the matrices they invert and made again only
// after those change: screen-to-world queries come several a frame.
Matrix4x4f Camera::GetCameraToWorldMatrix() { return CameraToWorld(); }

const Matrix4x4f& Camera::CameraToWorld()
{
    // Fetched before the flag is tested, because rebuilding the view is what raises
    // m_DirtyCameraToWorld.
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    if (m_DirtyCameraToWorld)
    {
        m_CameraToWorldInverses.Invert(worldToCamera, m_CameraToWorldMatrix);
        m_DirtyCameraToWorld = false;
        m_DirtyUnprojectionBasis = true;
    }
    return m_CameraToWorldMatrix;
}

const Matrix4x4f& Camera::GetClipToWorldMatrix()
{
    // As in CameraToWorld, this call may raise the flag tested next, so the order matters.
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    if (m_DirtyClipToWorld)
    {
        m_ClipToWorldInverses.Invert(worldToClip, m_ClipToWorldMatrix);
        m_DirtyClipToWorld = false;
        m_DirtyUnprojectionBasis = true;
    }
    return m_ClipToWorldMatrix;
}

Matrix4x4f Camera::ProjectionFor(float zNear, float zFar) const
{
    Matrix4x4f projection;
    if (!m_Orthographic)
        return projection.SetPerspective(m_FieldOfView, m_Aspect, zNear, zFar);
    // Orthographic: size is half the visible height. Size 5 and aspect 2 give x scale 0.1 and y
    // scale 0.2, so x = 10 and y = 5 land on the edge at 1. View z of -zNear maps to -1 and -zFar
    // to 1.
    projection.SetZero();
    projection[0] = 1.0f / (m_OrthographicSize * m_Aspect);
    projection[5] = 1.0f / m_OrthographicSize;
    projection[10] = -2.0f / (zFar - zNear);
    projection[14] = -(zFar + zNear) / (zFar - zNear);
    projection[15] = 1.0f;
    return projection;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    // An explicit projection is returned as it stands, whatever the clip planes or field of view
    // have become.
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        m_ProjectionMatrix = ProjectionFor(m_NearClip, m_FarClip);
        m_DirtyProjection = false;
        m_ClipAxesCurrent = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_DirtyWorldToClip)
    {
        // Both factors are fetched before m_ClipAxesCurrent is read, since either getter may clear
        // it while rebuilding its matrix.
        const Matrix4x4f& projection = GetProjectionMatrix();
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        // A column of the product reads only that column of the view.
        if (m_ClipAxesCurrent)
            MultiplyMatrices4x4Column(projection, view, 3, m_WorldToClipMatrix);
        else
            MultiplyMatrices4x4(&projection, &view, &m_WorldToClipMatrix);
        m_ClipAxesCurrent = true;
        m_DirtyWorldToClip = false;
        // The inverse is not computed here, so callers that need only world-to-clip do not pay for
        // it.
        m_DirtyClipToWorld = true;
    }
    return m_WorldToClipMatrix;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    // An arbitrary view has no known rotation behind it. Clearing m_ViewAxesKept also forces a
    // full rebuild after a later return to the implicit view.
    m_ViewAxesKept = m_ClipAxesCurrent = false;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
    m_DirtyCameraToWorld = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ClipAxesCurrent = false;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // Elements 2 and 6 are the x and y terms of the depth row; a tilted near plane makes them
    // non-zero. Such a matrix leaves the previous non-oblique projection in place for
    // GetProjectionWithNear.
    if (matrix[2] == 0.0f && matrix[6] == 0.0f)
    {
        m_NonObliqueProjection = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    // The implicit view was not kept up to date while the explicit one was in force, so it is
    // rebuilt at the next read.
    m_DirtyWorldToCamera = m_DirtyWorldToClip = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = m_ImplicitNonObliqueProjection = true;
    MarkProjectionDirty();
}

float Camera::GetProjectionNear()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    // The distance can be read from the matrix only without skew, off-centre or oblique terms;
    // otherwise the stored setting answers.
    if (m_ImplicitProjection || p[1] != 0 || p[2] != 0 || p[4] != 0 || p[6] != 0 || p[8] != 0 || p[9] != 0)
        return m_NearClip;
    // The near plane is row 3 plus row 2, and this is its distance from the camera. A perspective
    // matrix for 1 to 3 has p[10] = -2, p[14] = -3 and p[11] = -1, giving 3 / 3 = 1.
    return -(p[15] + p[14]) / Length3(p[3] + p[2], p[7] + p[6], p[11] + p[10]);
}

float Camera::GetProjectionFar()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || p[1] != 0 || p[2] != 0 || p[4] != 0 || p[6] != 0 || p[8] != 0 || p[9] != 0)
        return m_FarClip;
    // The far plane is row 3 minus row 2. The same 1 to 3 matrix gives (0 + 3) / |-1 + 2| = 3.
    return (p[15] - p[14]) / Length3(p[3] - p[2], p[7] - p[6], p[11] - p[10]);
}

Matrix4x4f Camera::GetProjectionWithNear(float zNear)
{
    if (m_ImplicitNonObliqueProjection)
        return ProjectionFor(zNear, m_FarClip);
    // The explicit projection's window is measured at m_NearClip and scaled to zNear, which keeps
    // the viewing angles and any off-centre shift. With q[0] = 1, q[8] = 0 and near 0.3 the width
    // is 0.6; for zNear 0.6 the scale is 2 and the window runs from -0.6 to 0.6.
    const Matrix4x4f& q = m_NonObliqueProjection;
    const float width = 2.0f * m_NearClip / q[0];
    const float height = 2.0f * m_NearClip / q[5];
    const float scale = zNear / m_NearClip;
    const float centreX = (q[8] + 1.0f) * 0.5f;
    const float centreY = (q[9] + 1.0f) * 0.5f;
    const float bottom = height * (centreY - 1.0f) * scale, top = height * centreY * scale;
    Matrix4x4f projection;
    // SetFrustum divides by (bottom - top); passing them swapped keeps y upright.
    projection.SetFrustum(width * (centreX - 1.0f) * scale, width * centreX * scale, top, bottom, zNear, m_FarClip);
    return projection;
}

// Built from the camera's settings even while an explicit projection is in force.
Matrix4x4f Camera::GetProjectionWithNearFar(float zNear, float zFar) const { return ProjectionFor(zNear, zFar); }

Rectf Camera::GetCameraRect(bool zeroOrigin) const
{
    Rectf base;
    DisplayRenderTarget display;
    // A target texture takes precedence over a secondary display, and the main window is the last
    // resort. Texture and display rectangles start at 0, so zeroOrigin matters just for the
    // window.
    if (RenderTexture* target = m_TargetTexture)
        base = Rectf{0.0f, 0.0f, float(target->GetDataWidth()), float(target->GetDataHeight())};
    else if (GetTargetDisplaySurface(display))
        base = Rectf{0.0f, 0.0f, float(display.width), float(display.height)};
    else
    {
        base = GetRenderManager().GetWindowRect();
        if (zeroOrigin)
            base.x = base.y = 0.0f;
    }
    const Rectf& v = m_NormalizedViewPortRect;
    // The edges are clamped rather than the size, so a viewport hanging over the border loses the
    // outside part. On a target 800 wide, x = -0.25 with width 0.5 gives edges 0 and 200.
    const float x0 = std::max(base.x + v.x * base.width, base.x);
    const float y0 = std::max(base.y + v.y * base.height, base.y);
    const float x1 = std::min(base.x + (v.x + v.width) * base.width, base.x + base.width);
    const float y1 = std::min(base.y + (v.y + v.height) * base.height, base.y + base.height);
    // Negative and undefined sizes (NaN fails the comparison) become 0.
    return Rectf{x0, y0, x1 - x0 > 0.0f ? x1 - x0 : 0.0f, y1 - y0 > 0.0f ? y1 - y0 : 0.0f};
}

bool Camera::GetTargetDisplaySurface(DisplayRenderTarget& target) const
{
    // A target texture or buffers of the camera's own come first.
    if (m_TargetDisplay == 0 || m_TargetTexture.GetInstanceID() != 0)
        return false;
    GfxDevice* device = GetGfxDevice();
    // A null first colour buffer counts as the back buffer; a different surface means the camera
    // has its own target.
    if (device == nullptr ||
        (m_TargetColorBuffer[0] != nullptr && m_TargetColorBuffer[0] != device->GetBackBufferColorSurface()))
        return false;
    return PlatformGetDisplaySurface(int(m_TargetDisplay), target);
}

bool Camera::IsValidToRender() const
{
    const Rectf& r = m_NormalizedViewPortRect;
    // Requires a viewport of some size that overlaps the unit square. The negated form also
    // rejects NaN, which fails each comparison.
    if (!(r.width > 1e-5f && r.height > 1e-5f && r.x < 1.0f && r.x + r.width > 0.0f && r.y < 1.0f &&
          r.y + r.height > 0.0f))
        return false;
    if (!(m_NearClip < m_FarClip))
        return false;
    // An orthographic size may be negative but not near zero, because the projection divides by
    // it. The perspective case below also needs a positive near distance.
    if (m_Orthographic)
        return std::abs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::abs(m_FieldOfView) >= 1e-6f;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& world)
{
    Vector3f out;
    ProjectPoint(world, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), GetConversionPixelRect(), out);
    return out;
}

// Several conversions come a frame from a still camera, often of the same
// points: the basis is made again, and the kept points forgotten, only when
// one of its matrices is made again.
const UnprojectionBasis& Camera::GetUnprojectionBasis()
{
    // Both matrices are brought up to date before the flag is tested, since remaking either
    // inverse raises it.
    const Matrix4x4f& clipToWorld = GetClipToWorldMatrix();
    const Matrix4x4f& cameraToWorld = CameraToWorld();
    if (m_DirtyUnprojectionBasis)
    {
        m_UnprojectionBasis = MakeUnprojectionBasis(cameraToWorld, clipToWorld);
        m_DirtyUnprojectionBasis = false;
        // Remembered answers were computed with the previous basis and would be wrong under this
        // one.
        m_ScreenPoints.Forget();
    }
    return m_UnprojectionBasis;
}

bool Camera::DrawsToMainDisplay() const { return m_TargetTexture.GetInstanceID() == 0 && m_TargetDisplay == 0; }

RectInt Camera::GetConversionPixelRect()
{
    // A target texture or display is read afresh; the main display's
    // rectangle follows from the window and the viewport alone.
    if (!DrawsToMainDisplay()) [[unlikely]]
        return RectfToRectInt(GetCameraRect(true));
    return MainDisplayPixelRect();
}

const RectInt& Camera::MainDisplayPixelRect()
{
    ConversionRect& kept = m_ConversionRect;
    const Rectf& window = GetRenderManager().GetWindowRect();
    // A bitwise comparison lets a rectangle holding NaN match itself, where a float comparison
    // would rebuild it on each call.
    if (!kept.valid || std::memcmp(&kept.window, &window, sizeof window) != 0 ||
        std::memcmp(&kept.viewport, &m_NormalizedViewPortRect, sizeof window) != 0) [[unlikely]]
        KeepConversionPixelRect(window);
    return kept.pixels;
}

void Camera::KeepConversionPixelRect(const Rectf& window)
{
    ConversionRect& kept = m_ConversionRect;
    kept.pixels = RectfToRectInt(GetCameraRect(true));
    kept.window = window;
    kept.viewport = m_NormalizedViewPortRect;
    kept.valid = true;
    // The remembered points depend on the pixel rectangle as well as on the matrices.
    m_ScreenPoints.Forget();
}

bool Camera::Unproject(const Vector3f& screen, Vector3f& out)
{
    bool ok = false;
    UnprojectPoints(&screen, &out, &ok, 1);
    return ok;
}

// The points share one look at the matrices and the pixel rectangle:
// nothing between two of them can change either.
void Camera::UnprojectPoints(const Vector3f* screen, Vector3f* out, bool* ok, int count)
{
    // Nothing dirty: the kept basis and clip-to-world matrix are current.
    const bool current = !(m_DirtyWorldToClip || m_DirtyClipToWorld || m_DirtyCameraToWorld || m_DirtyUnprojectionBasis ||
                           (m_DirtyWorldToCamera && m_ImplicitWorldToCamera));
    // Must precede the uses of m_ClipToWorldMatrix below, because GetUnprojectionBasis is what
    // brings that member up to date.
    const UnprojectionBasis& basis = current ? m_UnprojectionBasis : GetUnprojectionBasis();
    // Points are kept only under the main display's kept rectangle, which
    // forgets them when it changes.
    if (!DrawsToMainDisplay()) [[unlikely]]
    {
        const RectInt pixels = RectfToRectInt(GetCameraRect(true));
        for (int i = 0; i < count; ++i)
            ok[i] = UnprojectPoint(screen[i], basis, m_ClipToWorldMatrix, pixels, out[i]);
        return;
    }
    // Fetched before the first lookup, as a changed window or viewport empties the remembered
    // points here.
    const RectInt& pixels = MainDisplayPixelRect();
    for (int i = 0; i < count; ++i)
    {
        if (const ScreenPointMemo::Entry* kept = m_ScreenPoints.Find(screen[i]))
        {
            out[i] = kept->world;
            ok[i] = kept->ok;
            continue;
        }
        ok[i] = UnprojectPoint(screen[i], basis, m_ClipToWorldMatrix, pixels, out[i]);
        // Failures are kept too, with their flag, so a repeated point that cannot be converted is
        // not computed again.
        m_ScreenPoints.Keep(screen[i], out[i], ok[i]);
    }
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& screen)
{
    Vector3f out;
    // The success flag is dropped; callers that need it, such as ScreenPointToRay, use Unproject
    // directly.
    Unproject(screen, out);
    return out;
}

// The points go kMaxPointsAtOnce at a time: nothing between two groups
// changes the camera, so each point gets what one call alone gives it.
void Camera::ScreenToWorldPoints(const Vector3f* screen, Vector3f* world, int count)
{
    RUVOV_ASSERT(count >= 0);
    // The arrays may touch end to end but not share an element.
    RUVOV_ASSERT(screen + count <= world || world + count <= screen);
    bool ok[kMaxPointsAtOnce];
    // The last group takes the remainder: 10 points go as 4, 4 and 2. A count of 0 does nothing.
    for (int first = 0; first < count; first += kMaxPointsAtOnce)
        UnprojectPoints(screen + first, world + first, ok, std::min(kMaxPointsAtOnce, count - first));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    return ViewportFromScreen(screen, GetCameraRect(true));
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& world)
{
    return ViewportFromScreen(WorldToScreenPoint(world), GetCameraRect(true));
}

// Undoes ViewportFromScreen: in a rectangle at x 100 and 800 wide, 0.5 becomes 800 * 0.5 + 100 =
// 500.
Vector3f Camera::ViewportToScreenPoint(const Vector3f& viewport) const
{
    const Rectf r = GetCameraRect(true);
    return {r.width * viewport.x + r.x, r.height * viewport.y + r.y, viewport.z};
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport) { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Vector3f Camera::ViewportToCameraPoint(const Vector3f& viewport)
{
    Matrix4x4f inverseProjection;
    InvertMatrix4x4Full(GetProjectionMatrix().GetPtr(), inverseProjection.GetPtr());
    // Maps x and y from 0..1 to -1..1, so 0.75 becomes 0.5, and a depth equal to m_NearClip
    // becomes -1.
    const Vector4f ndc{2.0f * viewport.x - 1.0f, 2.0f * viewport.y - 1.0f,
                       2.0f * (viewport.z - m_NearClip) / m_FarClip - 1.0f, 1.0f};
    const Vector4f p = MultiplyPoint4(inverseProjection, ndc);
    // A w near zero or NaN would make the division meaningless, so the point is placed on the view
    // axis. In both cases the z returned is the caller's own depth.
    if (!(std::abs(p.w) > kConversionEpsilon))
        return {0.0f, 0.0f, viewport.z};
    return {p.x / p.w, p.y / p.w, viewport.z};
}

Camera::Ray Camera::ScreenPointToRay(const Vector3f& screen)
{
    // Returned when a point cannot be unprojected: the camera's position, looking along world +z.
    const Ray fallback{GetPosition(), Vector3f(0, 0, 1)};
    Vector3f origin;
    // The ray starts on the near plane, not at the camera position.
    if (!Unproject(Vector3f(screen.x, screen.y, m_NearClip), origin))
        return fallback;
    // Orthographic rays are parallel, so the direction comes from the camera alone. The z axis is
    // negated because cameras look down -z.
    if (m_Orthographic)
        return {origin, -Normalize(GetCameraToWorldMatrix().GetAxisZ())};
    Vector3f far;
    // Perspective rays diverge, so a second point 1000 units deeper on the same pixel gives the
    // direction. With near 0.3 its depth is 1000.3.
    if (!Unproject(Vector3f(screen.x, screen.y, m_NearClip + 1000.0f), far))
        return fallback;
    return {origin, Normalize(far - origin)};
}

float Camera::GetFarPlaneWorldWidth()
{
    const Rectf r = GetCameraRect(true);
    // Measures between the two ends of the rectangle's edge at r.y, both at the far distance, so
    // it follows explicit matrices too.
    Vector3f left, right;
    Unproject(Vector3f(r.x, r.y, m_FarClip), left);
    Unproject(Vector3f(r.x + r.width, r.y, m_FarClip), right);
    return Magnitude(right - left);
}

// One routine serves reading, writing, reference remapping and the type tree, so the order, names
// and alignment calls here define the stored layout. Changing one of them changes what existing
// data means. The aspect is left out and worked out again after loading.
template<class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kMeta);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kMeta);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kMeta);
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads after the one-byte flag so that the next float starts aligned.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    // Pads once after the two flags above, which are stored next to each other.
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

void Camera::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Camera::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Camera::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
// The type tree enters through TransferObject with the whole object, while the other three call
// Transfer directly.
void Camera::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
