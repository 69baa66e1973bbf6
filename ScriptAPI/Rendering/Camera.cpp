/*
 * Forwards the Camera members to native functions through named internal-call slots. An instance
 * member passes the camera first, then plain values as they are and structures by address, and
 * hands back what the native returned or wrote. The static members send no camera. No camera state
 * is cached here, so reading a property twice makes two native calls. A table of slot addresses
 * offers the slots as one list.
 */
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
template <class R> using Get = InternalCall<R(Camera*)>;
template <class V> using Set = InternalCall<void(Camera*, V)>;
using Convert = InternalCall<Vector3(Camera*, Vector3*)>;

// The quoted name has to agree with the C++ signature: System.Single goes with float, a trailing
// ampersand with a pointer. For instance members, names with get_ or set_ leave the camera out of
// their parameter list, while INTERNAL_CALL_ names write it first; the C++ side passes Camera* in
// both cases.
Get<float> s_GetFieldOfView{"DivivUvozev.Camera::get_fieldOfView()"};
Set<float> s_SetFieldOfView{"DivivUvozev.Camera::set_fieldOfView(System.Single)"};
Get<float> s_GetNear{"DivivUvozev.Camera::get_nearClipPlane()"};
Get<float> s_GetFar{"DivivUvozev.Camera::get_farClipPlane()"};
Set<float> s_SetFar{"DivivUvozev.Camera::set_farClipPlane(System.Single)"};
Get<float> s_GetOrthographicSize{"DivivUvozev.Camera::get_orthographicSize()"};
Set<float> s_SetOrthographicSize{"DivivUvozev.Camera::set_orthographicSize(System.Single)"};
Get<bool> s_GetOrthographic{"DivivUvozev.Camera::get_orthographic()"};
Get<float> s_GetDepth{"DivivUvozev.Camera::get_depth()"};
Get<float> s_GetAspect{"DivivUvozev.Camera::get_aspect()"};
Set<float> s_SetAspect{"DivivUvozev.Camera::set_aspect(System.Single)"};
Get<int32_t> s_GetCullingMask{"DivivUvozev.Camera::get_cullingMask()"};
Get<int32_t> s_GetEventMask{"DivivUvozev.Camera::get_eventMask()"};
Set<int32_t> s_SetEventMask{"DivivUvozev.Camera::set_eventMask(System.Int32)"};
Set<Color*> s_SetBackgroundColor{"DivivUvozev.Camera::INTERNAL_set_backgroundColor(DivivUvozev.Color&)"};
// A getter built on Set: the rectangle comes back through the pointer, so the slot returns void
// just as the setter does. s_GetPixelRect follows the same pattern.
Set<Rect*> s_GetRect{"DivivUvozev.Camera::INTERNAL_get_rect(DivivUvozev.Rect&)"};
Set<Rect*> s_SetRect{"DivivUvozev.Camera::INTERNAL_set_rect(DivivUvozev.Rect&)"};
Set<Rect*> s_GetPixelRect{"DivivUvozev.Camera::INTERNAL_get_pixelRect(DivivUvozev.Rect&)"};
Get<Ref<RenderTexture>> s_GetTargetTexture{"DivivUvozev.Camera::get_targetTexture()"};
Set<RenderTexture*> s_SetTargetTexture{"DivivUvozev.Camera::set_targetTexture(DivivUvozev.RenderTexture)"};
Get<float> s_GetPixelWidth{"DivivUvozev.Camera::get_pixelWidth()"};
Get<float> s_GetPixelHeight{"DivivUvozev.Camera::get_pixelHeight()"};
Get<CameraClearFlags> s_GetClearFlags{"DivivUvozev.Camera::get_clearFlags()"};
Convert s_WorldToScreenPoint{"DivivUvozev.Camera::INTERNAL_CALL_WorldToScreenPoint(DivivUvozev.Camera,DivivUvozev.Vector3&)"};
Convert s_ScreenToWorldPoint{"DivivUvozev.Camera::INTERNAL_CALL_ScreenToWorldPoint(DivivUvozev.Camera,DivivUvozev.Vector3&)"};
InternalCall<void(Camera*, Vector3*, Vector3*)> s_ScreenToWorldPoints{
    "DivivUvozev.Camera::INTERNAL_CALL_ScreenToWorldPoints(DivivUvozev.Camera,DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
Convert s_ScreenToViewportPoint{
    "DivivUvozev.Camera::INTERNAL_CALL_ScreenToViewportPoint(DivivUvozev.Camera,DivivUvozev.Vector3&)"};
InternalCall<Ray(Camera*, Vector3*)> s_ScreenPointToRay{
    "DivivUvozev.Camera::INTERNAL_CALL_ScreenPointToRay(DivivUvozev.Camera,DivivUvozev.Vector3&)"};
InternalCall<Ref<Camera>()> s_GetMain{"DivivUvozev.Camera::get_main()"};
InternalCall<Ref<System::Array>()> s_GetAllCameras{"DivivUvozev.Camera::get_allCameras()"};
InternalCall<int32_t()> s_GetAllCamerasCount{"DivivUvozev.Camera::get_allCamerasCount()"};
// The slot takes an untyped array; the Camera element type is fixed by the GetAllCameras member
// that calls it.
InternalCall<int32_t(System::Array*)> s_FillAllCameras{"DivivUvozev.Camera::GetAllCameras(DivivUvozev.Camera[])"};

// Holds addresses, so the list refers to the same slots the members call. A new slot must be added
// here by hand: leaving it out still compiles, but CameraInternalCalls won't list it.
InternalCallSlot* const kCameraSlots[] = {&s_GetFieldOfView, &s_SetFieldOfView, &s_GetNear, &s_GetFar, &s_SetFar,
                                          &s_GetOrthographicSize, &s_SetOrthographicSize, &s_GetOrthographic,
                                          &s_GetDepth, &s_GetAspect, &s_SetAspect, &s_GetCullingMask, &s_GetEventMask,
                                          &s_SetEventMask, &s_SetBackgroundColor, &s_GetRect, &s_SetRect,
                                          &s_GetPixelRect, &s_GetTargetTexture, &s_SetTargetTexture, &s_GetPixelWidth,
                                          &s_GetPixelHeight, &s_GetClearFlags, &s_WorldToScreenPoint,
                                          &s_ScreenToWorldPoint, &s_ScreenToWorldPoints, &s_ScreenToViewportPoint, &s_ScreenPointToRay,
                                          &s_GetMain, &s_GetAllCameras, &s_GetAllCamerasCount, &s_FillAllCameras};
} // namespace

InternalCallList CameraInternalCalls() { return kCameraSlots; }

float Camera::fieldOfView() { return s_GetFieldOfView(this); }
void Camera::set_fieldOfView(float value) { s_SetFieldOfView(this, value); }
float Camera::nearClipPlane() { return s_GetNear(this); }
float Camera::farClipPlane() { return s_GetFar(this); }
void Camera::set_farClipPlane(float value) { s_SetFar(this, value); }
float Camera::orthographicSize() { return s_GetOrthographicSize(this); }
void Camera::set_orthographicSize(float value) { s_SetOrthographicSize(this, value); }
bool Camera::orthographic() { return s_GetOrthographic(this); }
float Camera::depth() { return s_GetDepth(this); }
float Camera::aspect() { return s_GetAspect(this); }
void Camera::set_aspect(float value) { s_SetAspect(this, value); }
int32_t Camera::cullingMask() { return s_GetCullingMask(this); }
int32_t Camera::eventMask() { return s_GetEventMask(this); }
void Camera::set_eventMask(int32_t value) { s_SetEventMask(this, value); }
// The parameter is this function's own copy, so the pointer is good only until the call returns.
// That also holds for set_rect and the point conversions that take a position by value.
void Camera::set_backgroundColor(Color value) { s_SetBackgroundColor(this, &value); }

Rect Camera::rect()
{
    // The native writes into this local and the caller receives a copy. Changing the returned
    // rectangle therefore leaves the camera as it was until it's passed to set_rect.
    Rect value;
    s_GetRect(this, &value);
    return value;
}

void Camera::set_rect(Rect value) { s_SetRect(this, &value); }

Rect Camera::pixelRect()
{
    Rect value;
    s_GetPixelRect(this, &value);
    return value;
}

Ref<RenderTexture> Camera::targetTexture() { return s_GetTargetTexture(this); }
// The by-value reference stays in scope across the call, while the native gets the bare pointer.
void Camera::set_targetTexture(Ref<RenderTexture> value) { s_SetTargetTexture(this, value.Get()); }
float Camera::pixelWidth() { return s_GetPixelWidth(this); }
float Camera::pixelHeight() { return s_GetPixelHeight(this); }
CameraClearFlags Camera::clearFlags() { return s_GetClearFlags(this); }
Vector3 Camera::WorldToScreenPoint(Vector3 position) { return s_WorldToScreenPoint(this, &position); }
Vector3 Camera::ScreenToWorldPoint(Vector3 position) { return s_ScreenToWorldPoint(this, &position); }
// Both points are passed as the caller's own variables, and the slot returns void, so results can
// come back only through these two references.
void Camera::ScreenToWorldPoints(Vector3& first, Vector3& second) { s_ScreenToWorldPoints(this, &first, &second); }
Vector3 Camera::ScreenToViewportPoint(Vector3 position) { return s_ScreenToViewportPoint(this, &position); }
Ray Camera::ScreenPointToRay(Vector3 position) { return s_ScreenPointToRay(this, &position); }
Ref<Camera> Camera::main() { return s_GetMain(); }
// The native returns an untyped array, and the wrapper gives it the Camera element type.
System::ArrayOf<Ref<Camera>> Camera::allCameras() { return System::ArrayOf<Ref<Camera>>(s_GetAllCameras()); }
int32_t Camera::allCamerasCount() { return s_GetAllCamerasCount(); }
// Works on an array the caller supplies, where allCameras gets its array from the native.
// allCamerasCount offers a length to size it by.
int32_t Camera::GetAllCameras(System::ArrayOf<Ref<Camera>> cameras) { return s_FillAllCameras(cameras.Get()); }
} // namespace DivivUvozev
