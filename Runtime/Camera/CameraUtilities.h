#pragma once
// Stateless helpers of the cameras and render loops: pixel rectangles and
// their flip to the device's window origin, orthographic pixel matrices,
// point projection through a camera's matrices, frustum planes, and scoped
// savers of the device's matrices.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"

class GfxDevice;

struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

// Corners rounded to the nearest pixel, each far edge on its own; negative
// sizes become 0.
RectInt RectfToRectInt(const Rectf& rect);
// Converts between bottom-left and top-left origins on a window `height` high.
RectInt FlipRectInt(const RectInt& rect, int height);
// Flips for a device that draws with an inverted projection (or the Metal
// device) while no render texture is active; the height is the screen's.
void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect);

// Orthographic over the rectangle, near -1, far 100.
void MakePixelOrthoMatrix(const Rectf& rect, Matrix4x4f& out);
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToo);
// The render manager's window as viewport and pixel matrix.
void LoadPixelMatrixForWindow(GfxDevice& device);
// Orthographic 0..1 in x and y; the view becomes identity. The devices here
// use no half-texel offset.
void LoadFullScreenOrthoMatrix(float zNear, float zFar, GfxDevice& device);
void SetViewportFromRect(GfxDevice& device, const Rectf& rect);

// Screen position of a world point; z is its distance in front of the
// camera. False with (0, 0, 0) when the clip w is about zero.
bool ProjectPoint(const Vector3f& world, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const RectInt& rect, Vector3f& out);
// World point at `screen.z` from the camera under a screen position. False
// with (0, 0, 0) when the matrices give no usable point.
bool UnprojectPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& out);
// What an unprojection reads of its matrices besides the clip-to-world
// product: the camera's place and view direction, and whether the
// projection is affine. A camera keeps it while its matrices stay.
struct UnprojectionBasis
{
    Vector3f position{0, 0, 0};
    Vector3f view{0, 0, -1};
    bool affine = true;
};
UnprojectionBasis MakeUnprojectionBasis(const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld);
// The same point as above, from a basis made of the same matrices.
bool UnprojectPoint(const Vector3f& screen, const UnprojectionBasis& basis, const Matrix4x4f& clipToWorld,
                    const RectInt& rect, Vector3f& out);

// Left, right, bottom, top, near, far; normals of unit length.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6]);
// The six world clip planes of the device's view-projection into the
// built-in vectors "ruvov_CameraWorldClipPlanes0" to "5".
void UpdateDeviceClipPlanes(GfxDevice& device);

// Saves world, view and projection; puts them back on destruction.
class DeviceMVPMatricesState
{
public:
    explicit DeviceMVPMatricesState(GfxDevice& device);
    ~DeviceMVPMatricesState();
    DeviceMVPMatricesState(const DeviceMVPMatricesState&) = delete;
    DeviceMVPMatricesState& operator=(const DeviceMVPMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

// Saves view and projection; puts them back on destruction.
class DeviceViewProjMatricesState
{
public:
    explicit DeviceViewProjMatricesState(GfxDevice& device);
    ~DeviceViewProjMatricesState();
    DeviceViewProjMatricesState(const DeviceViewProjMatricesState&) = delete;
    DeviceViewProjMatricesState& operator=(const DeviceViewProjMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_Projection;
};
