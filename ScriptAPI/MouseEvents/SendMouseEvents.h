#pragma once
// DivivUvozev.SendMouseEvents: once a frame, the game objects under the
// pointer (GUI elements, 3D colliders, 2D colliders) through every camera,
// compared with the last frame and the press, become the OnMouse messages
// of their behaviours. It stands above the rendering and physics classes it
// casts rays through, so images without them have no mouse messages.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/RunStatics.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

namespace DivivUvozev
{
struct RaycastHit2D;

class SendMouseEvents : public System::Object
{
public:
    // One object under the pointer and the camera that saw it.
    struct HitInfo
    {
        Ref<GameObject> target;
        Ref<Camera> camera;

        // The message to the target's behaviours; none need receive it.
        void SendMessage(const Ref<System::String>& name) const;
        // Same target and, when the targets match, same camera; destroyed reads as null.
        static bool Compare(const HitInfo& lhs, const HitInfo& rhs);
        // Target and camera both alive.
        explicit operator bool() const;

        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HitInfo>& b);
    };

    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    // The frame's entry from the player loop: mouseUsed nonzero tests no
    // camera; skipRTCameras nonzero ignores cameras drawing into a texture.
    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SendMouseEvents>& b);
    // No hit kept from an earlier frame: a new run's first state.
    static void ResetStatics();

private:
    struct Statics;
    static Statics& State();
    static ScriptRuntime::RunStatics<Statics>& RunState();
    // Fills m_CurrentHit from the cameras that contain the pointer.
    static void FindCurrentHits(Vector3 mousePosition, int32_t cameraCount, int32_t skipRTCameras);
    static void TestGUI(const Ref<Camera>& camera, Vector3 mousePosition);
    static void TestPhysics(const Ref<Camera>& camera, Vector3 mousePosition);
    static void SendEvents(int32_t i, const HitInfo& hit);
};

// Adds SendMouseEvents to the engine image, after RegisterEngineImage, and
// ResetMouseEventsStatics to its reset list; the player loop finds
// DoSendMouseEvents there by name. Runs once.
void RegisterMouseEventsClasses();
void ResetMouseEventsStatics();
} // namespace DivivUvozev
