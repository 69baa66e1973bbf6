#pragma once
// Test support: script behaviours that receive animation events, each call
// traced by what it received.
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

namespace animation_testing
{
class EventReceiver : public DivivUvozev::MonoBehaviour
{
public:
    void Step();
    void TakeFloat(float value);
    void TakeInt(int value);
    void TakeString(Ref<System::String> value);
    void TakeEnum(DivivUvozev::LogType value);
    void TakeGameObject(Ref<DivivUvozev::GameObject> value);
    void TakeVector3(DivivUvozev::Vector3 value);
    void TakeTwo(int, int);
    // Steps once at the call and once a frame later.
    MonoCallsTests::IEnumeratorRef StepTwice(float value);
    // Keeps the event it was given.
    void TakeEvent(Ref<DivivUvozev::AnimationEvent> value);

    static inline Ref<DivivUvozev::AnimationEvent> kept;
    static inline int receivedObjectID = 0;
};

class SecondReceiver : public DivivUvozev::MonoBehaviour
{
public:
    void Step();
    void TakeVector3();
};

// Fields a clip animates.
class AnimatedFields : public DivivUvozev::MonoBehaviour
{
public:
    float speed = 0;
    bool running = false;
};

// The image "AnimationTests.dll" with these classes; once per process.
void RegisterEventReceiverScripts();
} // namespace animation_testing
