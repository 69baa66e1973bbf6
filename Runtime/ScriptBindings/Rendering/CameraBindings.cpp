// Natives of Camera: projection settings, conversions and the camera lists
// of the render manager.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
namespace S = DivivUvozev;

// Every native here that takes a camera goes through this checked conversion. It yields a
// reference, so the natives have no null test of their own, and a new native should start the same
// way.
Camera& CameraSelf(S::Camera* self) { return ScriptingObjectToCameraChecked(self); }

float GetFieldOfView(S::Camera* self) { return CameraSelf(self).GetFieldOfView(); }
void SetFieldOfView(S::Camera* self, float value) { CameraSelf(self).SetFieldOfView(value); }
float GetNear(S::Camera* self) { return CameraSelf(self).GetNear(); }
float GetFar(S::Camera* self) { return CameraSelf(self).GetFar(); }
void SetFar(S::Camera* self, float value) { CameraSelf(self).SetFar(value); }
float GetOrthographicSize(S::Camera* self) { return CameraSelf(self).GetOrthographicSize(); }
void SetOrthographicSize(S::Camera* self, float value) { CameraSelf(self).SetOrthographicSize(value); }
bool GetOrthographic(S::Camera* self) { return CameraSelf(self).GetOrthographic(); }
float GetDepth(S::Camera* self) { return CameraSelf(self).GetDepth(); }
float GetAspect(S::Camera* self) { return CameraSelf(self).GetAspect(); }
void SetAspect(S::Camera* self, float value) { CameraSelf(self).SetAspect(value); }
// Scripts see the mask as a signed int with the same 32 bits: a mask with every bit set reads as
// -1.
int32_t GetCullingMask(S::Camera* self) { return int32_t(CameraSelf(self).GetCullingMask()); }
int32_t GetEventMask(S::Camera* self) { return int32_t(CameraSelf(self).GetEventMask()); }
// The reverse of the getter's cast: -1 from a script becomes 0xFFFFFFFF, every bit set, so a mask
// survives a round trip.
void SetEventMask(S::Camera* self, int32_t value) { CameraSelf(self).SetEventMask(uint32_t(value)); }

// The color comes by pointer, as structs do in the INTERNAL_ calls of this table. The four floats
// pass on as they are, with no clamping here.
void SetBackgroundColor(S::Camera* self, S::Color* color)
{
    CameraSelf(self).SetBackgroundColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

// The result goes out through the pointer instead of a return value. This is the normalized
// viewport rectangle; GetPixelRect gives the one in pixels.
void CameraGetRect(S::Camera* self, S::Rect* rect) { *rect = ToScript(CameraSelf(self).GetNormalizedViewportRect()); }

// The rectangle is handed over unchanged; any limit on its values is up to the engine's setter.
void SetRect(S::Camera* self, S::Rect* rect)
{
    CameraSelf(self).SetNormalizedViewportRect(ToEngine(*rect));
}

void GetPixelRect(S::Camera* self, S::Rect* rect) { *rect = ToScript(CameraSelf(self).GetCameraRect(true)); }

Ref<S::RenderTexture> GetTargetTexture(S::Camera* self)
{
    return ScriptingWrapperFor<S::RenderTexture>(CameraSelf(self).GetTargetTexture());
}

// Unlike self, the texture goes through the conversion without the check, which gives a pointer
// that is passed on as it is.
void SetTargetTexture(S::Camera* self, S::RenderTexture* texture)
{
    CameraSelf(self).SetTargetTexture(ScriptingObjectToRenderTexture(texture));
}

// Width and height come from the same GetCameraRect(true) call as GetPixelRect, so the three
// agree. Keep the argument equal in all of them. The values stay floats and are not rounded here.
float GetPixelWidth(S::Camera* self) { return CameraSelf(self).GetCameraRect(true).width; }
float GetPixelHeight(S::Camera* self) { return CameraSelf(self).GetCameraRect(true).height; }
// A cast by number, so the script enum and the engine's clear flags must keep the same values; a
// change on one side alone would give scripts the wrong flag.
S::CameraClearFlags GetClearFlags(S::Camera* self) { return S::CameraClearFlags(CameraSelf(self).GetClearFlags()); }

// The point is only read through its pointer; the converted point is returned by value, so the
// script's variable keeps its old contents. ScreenToWorldPoints differs in this.
S::Vector3 WorldToScreenPoint(S::Camera* self, S::Vector3* p) { return ToScript(CameraSelf(self).WorldToScreenPoint(ToEngine(*p))); }
S::Vector3 ScreenToWorldPoint(S::Camera* self, S::Vector3* p) { return ToScript(CameraSelf(self).ScreenToWorldPoint(ToEngine(*p))); }

// Two points converted in place, first then second, in one call.
void ScreenToWorldPoints(S::Camera* self, S::Vector3* first, S::Vector3* second)
{
    // Both points are copied out before anything is written back, because first and second are
    // input and output at once.
    const Vector3f screen[2] = {ToEngine(*first), ToEngine(*second)};
    Vector3f world[2];
    CameraSelf(self).ScreenToWorldPoints(screen, world, 2);
    *first = ToScript(world[0]);
    *second = ToScript(world[1]);
}

S::Vector3 ScreenToViewportPoint(S::Camera* self, S::Vector3* p)
{
    return ToScript(CameraSelf(self).ScreenToViewportPoint(ToEngine(*p)));
}

// The ray through the pixel; the point's z plays no part.
S::Ray ScreenPointToRay(S::Camera* self, S::Vector3* p)
{
    const Camera::Ray ray = CameraSelf(self).ScreenPointToRay(Vector3f{p->x, p->y, 0.0f});
    // The fields are set directly, so the script gets origin and direction just as the engine
    // computed them.
    S::Ray result;
    result.m_Origin = ToScript(ray.origin);
    result.m_Direction = ToScript(ray.direction);
    return result;
}

// The lookup runs on every call and nothing is cached here, so a script that asks often pays for
// it each time.
Ref<S::Camera> GetMain() { return ScriptingWrapperFor<S::Camera>(FindMainCamera()); }

// Besides answering allCamerasCount, this sizes the array in GetAllCameras and sets the minimum in
// FillAllCameras. It has to count the same cameras that FillCameraArray walks, onscreen and
// offscreen.
int32_t CountCameras() { return GetRenderManager().GetCameraCount(); }

// The screen cameras, then the render-texture cameras, each by depth; null
// in every element after them.
int32_t FillCameraArray(System::Array& array)
{
    // A typed view of the caller's own array, not a copy, so the writes below land in what the
    // script passed. Its elements must be Camera references.
    System::ArrayOf<Ref<S::Camera>> cameras{Ref<System::Array>(&array)};
    const RenderManager& manager = GetRenderManager();
    size_t next = 0;
    // One index runs on across both lists, so offscreen cameras follow straight after the onscreen
    // ones. The bound on next keeps writes inside the array: with 2 elements and 3 cameras the
    // first 2 are stored and the third is skipped.
    for (const RenderManager::CameraList* list : {&manager.GetOnscreenCameras(), &manager.GetOffscreenCameras()})
        for (const auto& entry : *list)
            if (next < array.Length())
                cameras[next++] = ScriptingWrapperFor<S::Camera>(static_cast<Camera*>(PPtr<Camera>(entry)));
    // Clears what an earlier fill left behind. With 5 elements and 3 cameras, elements 3 and 4
    // become null and the answer is 3, so a reused array holds no stale cameras.
    for (size_t i = next; i < array.Length(); ++i)
        cameras[i] = nullptr;
    return int32_t(next);
}

// Makes a new array of exactly the current count on each call. The returned reference keeps it
// alive after the local one ends. FillAllCameras lets a script reuse one array instead.
Ref<System::Array> GetAllCameras()
{
    System::ArrayOf<Ref<S::Camera>> cameras = System::ArrayOf<Ref<S::Camera>>::New(size_t(CountCameras()));
    FillCameraArray(*cameras.Get());
    return Ref<System::Array>(cameras.Get());
}

int32_t FillAllCameras(System::Array* array)
{
    // Tested before the length is read and before FillCameraArray, which takes a reference and so
    // cannot stand for null.
    if (!array)
        RaiseNullReferenceException("(null)");
    // The length is widened to a signed 64-bit value, so it compares with the signed count without
    // an unsigned conversion. An array of exactly the count passes, and so does a larger one.
    if (int64_t(array->Length()) < CountCameras())
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    return FillCameraArray(*array);
}
} // namespace

void RegisterCameraBindings()
{
    // Each name ties a script member to its native, so the text must match the script side and the
    // native's parameters must match the call. Mind the near-equal pair at the end: the property
    // get_allCameras maps to GetAllCameras, while the method Camera.GetAllCameras, which fills a
    // given array, maps to FillAllCameras.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Camera::get_fieldOfView", &GetFieldOfView},
        {"DivivUvozev.Camera::set_fieldOfView", &SetFieldOfView},
        {"DivivUvozev.Camera::get_nearClipPlane", &GetNear},
        {"DivivUvozev.Camera::get_farClipPlane", &GetFar},
        {"DivivUvozev.Camera::set_farClipPlane", &SetFar},
        {"DivivUvozev.Camera::get_orthographicSize", &GetOrthographicSize},
        {"DivivUvozev.Camera::set_orthographicSize", &SetOrthographicSize},
        {"DivivUvozev.Camera::get_orthographic", &GetOrthographic},
        {"DivivUvozev.Camera::get_depth", &GetDepth},
        {"DivivUvozev.Camera::get_aspect", &GetAspect},
        {"DivivUvozev.Camera::set_aspect", &SetAspect},
        {"DivivUvozev.Camera::get_cullingMask", &GetCullingMask},
        {"DivivUvozev.Camera::get_eventMask", &GetEventMask},
        {"DivivUvozev.Camera::set_eventMask", &SetEventMask},
        {"DivivUvozev.Camera::INTERNAL_set_backgroundColor", &SetBackgroundColor},
        {"DivivUvozev.Camera::INTERNAL_get_rect", &CameraGetRect},
        {"DivivUvozev.Camera::INTERNAL_set_rect", &SetRect},
        {"DivivUvozev.Camera::INTERNAL_get_pixelRect", &GetPixelRect},
        {"DivivUvozev.Camera::get_targetTexture", &GetTargetTexture},
        {"DivivUvozev.Camera::set_targetTexture", &SetTargetTexture},
        {"DivivUvozev.Camera::get_pixelWidth", &GetPixelWidth},
        {"DivivUvozev.Camera::get_pixelHeight", &GetPixelHeight},
        {"DivivUvozev.Camera::get_clearFlags", &GetClearFlags},
        {"DivivUvozev.Camera::INTERNAL_CALL_WorldToScreenPoint", &WorldToScreenPoint},
        {"DivivUvozev.Camera::INTERNAL_CALL_ScreenToWorldPoint", &ScreenToWorldPoint},
        {"DivivUvozev.Camera::INTERNAL_CALL_ScreenToWorldPoints", &ScreenToWorldPoints},
        {"DivivUvozev.Camera::INTERNAL_CALL_ScreenToViewportPoint", &ScreenToViewportPoint},
        {"DivivUvozev.Camera::INTERNAL_CALL_ScreenPointToRay", &ScreenPointToRay},
        {"DivivUvozev.Camera::get_main", &GetMain},
        {"DivivUvozev.Camera::get_allCameras", &GetAllCameras},
        {"DivivUvozev.Camera::get_allCamerasCount", &CountCameras},
        {"DivivUvozev.Camera::GetAllCameras", &FillAllCameras},
    };
    RegisterInternalCalls(calls);
}
