/*
 * Turns camera rectangles and matrices into what the device needs, and maps points between world
 * and screen. Rectangles are rounded to pixels and, for devices with the other window origin,
 * flipped before they become viewports. Projection and unprojection share one matrix convention:
 * elements stored by column, with the camera looking down its negative z axis. The world clip
 * planes are derived from the device's current view and projection, so they must be refreshed
 * after either changes. The scoped savers do this when they restore the matrices. No state is kept
 * here; it all lives on the device or with the caller.
 */
#include "Runtime/Camera/CameraUtilities.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMetalRenderer = 16;
// Clip w values this close to zero count as zero, since the perspective divide would give no
// usable point.
constexpr float kProjectEpsilon = 1e-7f;

// Floor rounds negative values properly, where a plain cast would cut towards zero: -0.7 becomes
// floor(-0.2) = -1, not 0.
int RoundToInt(float value) { return int(std::floor(value + 0.5f)); }
// Truncation that gives 0 for negative and undefined values.
int TruncNonNegative(float value) { return value > 0.0f ? int(value) : 0; }

// Keeps w undivided, so that callers can test it before dividing.
Vector4f MultiplyPoint4(const Matrix4x4f& m, const Vector3f& p)
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

Vector3f ViewDirection(const Matrix4x4f& cameraToWorld) { return -Normalize(cameraToWorld.GetAxisZ()); }

// With a last row of (0, 0, 0, 1) w stays 1 for every point, as in an orthographic projection, so
// there is no perspective divide.
bool IsAffine(const Matrix4x4f& m) { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

Vector4f MatrixRow(const Matrix4x4f& m, int row) { return {m.Get(row, 0), m.Get(row, 1), m.Get(row, 2), m.Get(row, 3)}; }

// The distance is divided by the same length as the normal, so plane tests give true world
// distances.
Plane MakeNormalizedPlane(const Vector4f& a, const Vector4f& b, float sign)
{
    Vector3f normal{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
    const float length = Magnitude(normal);
    return {normal / length, (a.w + sign * b.w) / length};
}
} // namespace

RectInt RectfToRectInt(const Rectf& rect)
{
    RectInt out;
    out.x = RoundToInt(rect.x);
    out.y = RoundToInt(rect.y);
    // Rounds the far edge and subtracts the rounded near edge, so rectangles that meet also meet
    // in pixels. If one ends at 10.5 and the next starts there, both use 11, without a gap or
    // overlap.
    out.width = TruncNonNegative(rect.x + rect.width + 0.5f) - out.x;
    out.height = TruncNonNegative(rect.y + rect.height + 0.5f) - out.y;
    return out;
}

RectInt FlipRectInt(const RectInt& rect, int height)
{
    // In a window 100 high, y 10 with height 30 gives a = 90 and b = 60, so y 60 and height 30. A
    // part that would fall below 0 is cut off: y 80 with height 40 gives a = 20 and b = -20, so y
    // 0 and height 20.
    const int a = height - rect.y;
    const int b = a - rect.height;
    RectInt out = rect;
    out.y = std::max(0, std::min(a, b));
    out.height = std::max(a, b) - out.y;
    return out;
}

void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect)
{
    if (device.GetRenderer() != kMetalRenderer && !device.GetInvertProjectionMatrix())
        return;
    // The answer depends on the target active at this moment, so activate the target before
    // converting a rectangle for it.
    if (device.GetActiveRenderTexture() != nullptr)
        return;
    const ScreenManager* screen = GetScreenManagerPtr();
    const int height = screen != nullptr ? screen->GetHeight() : int(GetRenderManager().GetWindowRect().height);
    rect = FlipRectInt(rect, height);
}

void MakePixelOrthoMatrix(const Rectf& rect, Matrix4x4f& out)
{
    out.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToo)
{
    Matrix4x4f projection;
    MakePixelOrthoMatrix(rect, projection);
    device.SetProjectionMatrix(projection);
    // Without setViewToo the device's present view still applies on top of the pixel projection.
    if (setViewToo)
        device.SetViewMatrix(Matrix4x4f());
}

void LoadPixelMatrixForWindow(GfxDevice& device)
{
    const Rectf window = GetRenderManager().GetWindowRect();
    RectInt viewport = RectfToRectInt(window);
    // Only the viewport is flipped; the projection below is built from the unflipped window.
    FlipScreenRectIfNeeded(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    LoadPixelMatrix(window, device, true);
}

void LoadFullScreenOrthoMatrix(float zNear, float zFar, GfxDevice& device)
{
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f());
}

void SetViewportFromRect(GfxDevice& device, const Rectf& rect)
{
    // Rounds the size by itself, unlike RectfToRectInt. For x 0.5 and width 10.5 this gives width
    // 11, where the other gives 11 - 1 = 10.
    RectInt viewport{RoundToInt(rect.x), RoundToInt(rect.y), TruncNonNegative(rect.width + 0.5f),
                     TruncNonNegative(rect.height + 0.5f)};
    FlipScreenRectIfNeeded(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

bool ProjectPoint(const Vector3f& world, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const RectInt& rect, Vector3f& out)
{
    const Vector4f clip = MultiplyPoint4(worldToClip, world);
    // Written as a negated comparison so that a NaN w fails too.
    if (!(std::abs(clip.w) > kProjectEpsilon))
    {
        out = Vector3f(0, 0, 0);
        return false;
    }
    out.x = float(rect.x) + float(rect.width) * (clip.x / clip.w + 1.0f) * 0.5f;
    out.y = float(rect.y) + float(rect.height) * (clip.y / clip.w + 1.0f) * 0.5f;
    // The depth is measured along the view direction in world units, not taken from clip z. It is
    // negative for a point behind the camera.
    out.z = Dot(ViewDirection(cameraToWorld), world - cameraToWorld.GetPosition());
    return true;
}

UnprojectionBasis MakeUnprojectionBasis(const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld)
{
    return {cameraToWorld.GetPosition(), ViewDirection(cameraToWorld), IsAffine(clipToWorld)};
}

bool UnprojectPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& out)
{
    return UnprojectPoint(screen, MakeUnprojectionBasis(cameraToWorld, clipToWorld), clipToWorld, rect, out);
}

// Finds a point a under the screen position at a fixed clip depth of 0.95, then moves it to the
// wanted distance. A perspective camera scales along the ray from its position: with a at depth 19
// and screen.z 10, the offset is multiplied by 10 / 19. An affine projection has parallel rays, so
// a slides along the view direction by screen.z - depth instead.
bool UnprojectPoint(const Vector3f& screen, const UnprojectionBasis& basis, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& out)
{
    // Cleared before screen is read, so out must not be the same object as screen.
    out = Vector3f(0, 0, 0);
    const Vector3f ndc{2.0f * (screen.x - float(rect.x)) / float(rect.width) - 1.0f,
                       2.0f * (screen.y - float(rect.y)) / float(rect.height) - 1.0f, 0.95f};
    const Vector4f q = MultiplyPoint4(clipToWorld, ndc);
    if (!(std::abs(q.w) > kProjectEpsilon))
        return false;
    const Vector3f a{q.x / q.w, q.y / q.w, q.z / q.w};
    const Vector3f& position = basis.position;
    const Vector3f& view = basis.view;
    const float depth = Dot(view, a - position);
    // The perspective case divides by this depth, so a value near zero or NaN is refused.
    if (!(std::abs(depth) >= 1e-6f))
        return false;
    const Vector3f result =
        basis.affine ? a + view * (screen.z - depth) : position + (a - position) * (screen.z / depth);
    if (!std::isfinite(result.x) || !std::isfinite(result.y) || !std::isfinite(result.z))
        return false;
    out = result;
    return true;
}

// A point is inside when -w <= x, y, z <= w in clip space. Each plane is therefore the matrix's
// last row plus or minus another row, with its normal pointing inwards.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6])
{
    const Vector4f row0 = MatrixRow(matrix, 0), row1 = MatrixRow(matrix, 1), row2 = MatrixRow(matrix, 2),
                   row3 = MatrixRow(matrix, 3);
    planes[0] = MakeNormalizedPlane(row3, row0, 1.0f);
    planes[1] = MakeNormalizedPlane(row3, row0, -1.0f);
    planes[2] = MakeNormalizedPlane(row3, row1, 1.0f);
    planes[3] = MakeNormalizedPlane(row3, row1, -1.0f);
    planes[4] = MakeNormalizedPlane(row3, row2, 1.0f);
    planes[5] = MakeNormalizedPlane(row3, row2, -1.0f);
}

void UpdateDeviceClipPlanes(GfxDevice& device)
{
    // The six parameters are addressed as first index plus i, so their indices must stay
    // consecutive and in plane order.
    constexpr int kFirstPlane = BuiltinVectorParamIndex("ruvov_CameraWorldClipPlanes0");
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&device.GetDeviceProjectionMatrix(), &device.GetViewMatrix(), &viewProjection);
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    for (int i = 0; i < 6; ++i)
        device.GetBuiltinParamValues().SetVectorParam(
            kFirstPlane + i, {planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance});
}

// Holds copies of the matrices but only a reference to the device, which must outlive this object.
DeviceMVPMatricesState::DeviceMVPMatricesState(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMVPMatricesState::~DeviceMVPMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // The clip planes are not saved, so they are rebuilt once view and projection are back.
    UpdateDeviceClipPlanes(m_Device);
}

// The world matrix is not saved, so a change made to it within the scope stays.
DeviceViewProjMatricesState::DeviceViewProjMatricesState(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

DeviceViewProjMatricesState::~DeviceViewProjMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    UpdateDeviceClipPlanes(m_Device);
}
