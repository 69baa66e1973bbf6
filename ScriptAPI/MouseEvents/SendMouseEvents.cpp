/*
 * Turns the mouse's position and left button into messages to the game objects under it.
 * DoSendMouseEvents refreshes the camera array and empties the current hits, FindCurrentHits fills
 * them camera by camera through TestGUI and TestPhysics, and SendEvents then compares each hit
 * with the remembered ones to choose the messages. GUI, 3D and 2D hits have separate slots and are
 * tracked independently, so one call can message several objects. The remembered hits live in the
 * run's Statics and are dropped by ResetMouseEventsStatics.
 */
#include "ScriptAPI/MouseEvents/SendMouseEvents.h"
#include <cmath>
#include <limits>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/RunStatics.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/GUILayer.h"

namespace DivivUvozev
{
using ScriptRuntime::RunStatics;

// The state kept from frame to frame, made at the run's first use and kept
// for the run; the message names are made once so that a frame allocates
// nothing.
struct SendMouseEvents::Statics
{
    // The three hit arrays share their indexes, one per kind of hit. The last hit is replaced on
    // each pass through SendEvents, while the mouse-down hit lasts from press to release.
    System::ArrayOf<HitInfo> m_LastHit = System::ArrayOf<HitInfo>::New(3);
    System::ArrayOf<HitInfo> m_MouseDownHit = System::ArrayOf<HitInfo>::New(3);
    System::ArrayOf<HitInfo> m_CurrentHit = System::ArrayOf<HitInfo>::New(3);
    // Room for one result, which is why TestPhysics compares the returned count with 1.
    System::ArrayOf<RaycastHit2D> m_MouseRayHits2D = System::ArrayOf<RaycastHit2D>::New(1);
    System::ArrayOf<Ref<Camera>> m_Cameras;

    Ref<System::String> onMouseEnter = System::String::New("OnMouseEnter");
    Ref<System::String> onMouseOver = System::String::New("OnMouseOver");
    Ref<System::String> onMouseExit = System::String::New("OnMouseExit");
    Ref<System::String> onMouseDown = System::String::New("OnMouseDown");
    Ref<System::String> onMouseDrag = System::String::New("OnMouseDrag");
    Ref<System::String> onMouseUp = System::String::New("OnMouseUp");
    Ref<System::String> onMouseUpAsButton = System::String::New("OnMouseUpAsButton");
};

SendMouseEvents::Statics& SendMouseEvents::State()
{
    return RunState().Get();
}

RunStatics<SendMouseEvents::Statics>& SendMouseEvents::RunState()
{
    // Created on first use and not deleted, so no destructor runs for it at process exit.
    static RunStatics<Statics>& statics = *new RunStatics<Statics>;
    return statics;
}

void SendMouseEvents::ResetStatics() { RunState().Reset(); }

void SendMouseEvents::HitInfo::SendMessage(const Ref<System::String>& name) const
{
    target->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

bool SendMouseEvents::HitInfo::Compare(const HitInfo& lhs, const HitInfo& rhs)
{
    // The camera counts too: the same object seen through another camera is a new hit. Two empty
    // hits compare equal.
    return lhs.target == rhs.target && lhs.camera == rhs.camera;
}

SendMouseEvents::HitInfo::operator bool() const { return target != nullptr && camera != nullptr; }

namespace
{
// Layer 2 ("Ignore Raycast") never receives mouse events.
int32_t MouseEventMask(const Ref<Camera>& camera) { return camera->cullingMask() & camera->eventMask() & ~4; }

// The clear flags that paint the whole view: a miss through such a camera
// hides whatever an earlier camera found.
bool ErasesEarlierHits(const Ref<Camera>& camera)
{
    const CameraClearFlags flags = camera->clearFlags();
    return flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
}

// The hit's rigidbody's game object when it has one, else its collider's.
template <class Hit>
Ref<GameObject> HitObject(const Hit& hit)
{
    // Colliders under one rigidbody share a target, so moving between them within one camera sends
    // no exit or enter.
    if (auto body = hit.rigidbody(); body != nullptr)
        return body->gameObject();
    return hit.collider()->gameObject();
}
} // namespace

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    Statics& s = State();
    const Vector3 mousePosition = Input::mousePosition();
    const int32_t cameraCount = Camera::allCamerasCount();
    // A new array is made just when the number of cameras changes, which keeps the usual frame
    // free of allocation.
    if (s.m_Cameras == nullptr || s.m_Cameras.Count() != cameraCount)
        s.m_Cameras = System::ArrayOf<Ref<Camera>>::New(std::size_t(cameraCount));
    const int32_t count = Camera::GetAllCameras(s.m_Cameras);
    // Must come before the search, which writes a slot only where a camera has something to say;
    // an old hit would otherwise survive.
    for (HitInfo& hit : s.m_CurrentHit)
        hit = HitInfo();
    // When the mouse is already used the hits stay empty, yet SendEvents still runs, so objects
    // hovered before get their exit and a pressed one gets its release.
    if (mouseUsed == 0)
        FindCurrentHits(mousePosition, count, skipRTCameras);
    for (int32_t i = 0; i < s.m_CurrentHit.Count(); ++i)
        SendEvents(i, s.m_CurrentHit[std::size_t(i)]);
}

void SendMouseEvents::FindCurrentHits(Vector3 mousePosition, int32_t cameraCount, int32_t skipRTCameras)
{
    Statics& s = State();
    // Later cameras overwrite the slots of earlier ones, so the order of the array decides which
    // hit remains.
    for (int32_t c = 0; c < cameraCount; ++c)
    {
        const Ref<Camera> camera = s.m_Cameras[std::size_t(c)];
        if (camera == nullptr)
            continue;
        if (skipRTCameras != 0 && camera->targetTexture() != nullptr)
            continue;
        if (!camera->pixelRect().Contains(mousePosition))
            continue;
        // Runs before the event mask is checked, so a camera with an event mask of 0 can still hit
        // GUI elements but is not used for physics.
        TestGUI(camera, mousePosition);
        if (camera->eventMask() == 0)
            continue;
        TestPhysics(camera, mousePosition);
    }
}

void SendMouseEvents::TestGUI(const Ref<Camera>& camera, Vector3 mousePosition)
{
    const Ref<GUILayer> layer = camera->GetComponent<GUILayer>();
    if (layer == nullptr)
        return;
    const Ref<GUIElement> element = layer->HitTest(mousePosition);
    HitInfo& hit = State().m_CurrentHit[m_HitIndexGUI];
    // A layer that finds nothing clears the slot whatever the camera's clear flags; a camera
    // without a layer has returned above and leaves it alone.
    hit = element != nullptr ? HitInfo{element->gameObject(), camera} : HitInfo();
}

void SendMouseEvents::TestPhysics(const Ref<Camera>& camera, Vector3 mousePosition)
{
    Statics& s = State();
    const Ray ray = camera->ScreenPointToRay(mousePosition);
    const float z = ray.m_Direction.z;
    // Stretches the clip depth to a length along the slanted ray: planes at 10 and 110 with z =
    // 0.5 give 100 / 0.5 = 200. The absolute value covers rays toward negative z, and a z near 0
    // gets an unlimited ray instead of a division by it.
    const float distance = Mathf::Approximately(0.0f, z)
                               ? std::numeric_limits<float>::infinity()
                               : std::fabs((camera->farClipPlane() - camera->nearClipPlane()) / z);

    HitInfo& hit3D = s.m_CurrentHit[m_HitIndexPhysics3D];
    RaycastHit hit;
    // A miss keeps the hit of an earlier camera unless this one paints over the view. The 3D ray
    // reaches one unit farther than the 2D one below.
    if (Physics::Raycast(ray, hit, distance + 1.0f, MouseEventMask(camera)))
        hit3D = HitInfo{HitObject(hit), camera};
    else if (ErasesEarlierHits(camera))
        hit3D = HitInfo();

    HitInfo& hit2D = s.m_CurrentHit[m_HitIndexPhysics2D];
    if (Physics2D::GetRayIntersectionNonAlloc(ray, s.m_MouseRayHits2D, distance, MouseEventMask(camera)) == 1)
        hit2D = HitInfo{HitObject(s.m_MouseRayHits2D[0]), camera};
    else if (ErasesEarlierHits(camera))
        hit2D = HitInfo();
}

void SendMouseEvents::SendEvents(int32_t i, const HitInfo& hit)
{
    Statics& s = State();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    // A reference into the array, so the assignments below last until later frames. While the
    // button stays held, this object gets the drag messages even when the pointer has left it.
    HitInfo& pressed = s.m_MouseDownHit[std::size_t(i)];
    if (down)
    {
        // A press over nothing sends nothing and leaves the slot as it was.
        if (hit)
        {
            pressed = hit;
            pressed.SendMessage(s.onMouseDown);
        }
    }
    else if (!held)
    {
        if (pressed)
        {
            // The button message needs the release over the same target and camera as the press,
            // and goes out before the plain release message, which is sent either way.
            if (HitInfo::Compare(hit, pressed))
                pressed.SendMessage(s.onMouseUpAsButton);
            pressed.SendMessage(s.onMouseUp);
            // Without this, each later frame with the button up would send the release again.
            pressed = HitInfo();
        }
    }
    else if (pressed)
        pressed.SendMessage(s.onMouseDrag);

    HitInfo& last = s.m_LastHit[std::size_t(i)];
    // Two empty hits match and send nothing. Moving from object A to B sends exit to A, then enter
    // and over to B, in the same frame.
    if (HitInfo::Compare(hit, last))
    {
        if (hit)
            hit.SendMessage(s.onMouseOver);
    }
    else
    {
        if (last)
            last.SendMessage(s.onMouseExit);
        if (hit)
        {
            hit.SendMessage(s.onMouseEnter);
            hit.SendMessage(s.onMouseOver);
        }
    }
    // Has to stay last, as the comparison above needs the previous frame's hit.
    last = hit;
}

void SendMouseEvents::HitInfo::DescribeScriptClass(ScriptRuntime::ClassBuilder<HitInfo>& b)
{
    b.Name("DivivUvozev", "SendMouseEvents/HitInfo")
        .Field("target", &HitInfo::target)
        .Field("camera", &HitInfo::camera);
}

void SendMouseEvents::DescribeScriptClass(ScriptRuntime::ClassBuilder<SendMouseEvents>& b)
{
    b.Name("DivivUvozev", "SendMouseEvents").Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
}

void RegisterMouseEventsClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<SendMouseEvents>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ScriptRuntime::RegisterClass<SendMouseEvents>(image);
    ScriptRuntime::RegisterClass<SendMouseEvents::HitInfo>(image);
    // The early return above also keeps the reset from being added a second time.
    AddEngineImageReset(&ResetMouseEventsStatics);
}

void ResetMouseEventsStatics() { SendMouseEvents::ResetStatics(); }
} // namespace DivivUvozev
