#pragma once
// Script classes, engine stand-ins and a fixture for tests that run script
// calls: game objects with script behaviours, a game clock that the frame
// driver advances, and a capture of the console. Shared by the tests of every
// module that drives script behaviours.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/ScriptableObject.h"

class MonoBehaviour;

namespace MonoCallsTests
{
using Calls = std::vector<std::string>;
using IEnumeratorRef = Ref<System::Collections::IEnumerator>;

struct Trace
{
    static inline Calls calls;
    static inline std::function<void(const std::string&)> onCall;
    static void Add(const std::string& call);
    static Calls Take();
};

class Plain : public System::Object {};
class Marker
{
public:
    virtual ~Marker() = default;
};
class IMarked : public System::Object {};

class Stepper : public DivivUvozev::MonoBehaviour
{
public:
    IEnumeratorRef Twice();
    IEnumeratorRef Instant();
    IEnumeratorRef Seconds(float seconds);
    IEnumeratorRef Fixed();
    IEnumeratorRef EndOfFrame();
    IEnumeratorRef Await(Ref<System::Object> other);
    IEnumeratorRef Throws();
    IEnumeratorRef Forever();
    void Plain() { Trace::Add("plain"); }
    Ref<System::Object> ReturnsObjectEnumerator();

    void TakeFloat(float value) { Trace::Add("float:" + std::to_string(value)); }
    void TakeInt(int value) { Trace::Add("int:" + std::to_string(value)); }
    void TakeString(Ref<System::String> value) { Trace::Add("string:" + value->ToUTF8()); }
    void TakeTwo(int, int) { Trace::Add("two"); }
    void NoArgs() { Trace::Add("noargs"); }
    void Ping() { Trace::Add("ping"); }

    void OnTriggerEnter(Ref<DivivUvozev::Collider> other);
    IEnumeratorRef OnCollisionEnter(Ref<System::Object> collision);
    void OnWillRenderObject() { Trace::Add("OnWillRenderObject"); }
    void OnAnimatorMove() { Trace::Add("OnAnimatorMove"); }
    void OnApplicationPause(bool paused) { Trace::Add(std::string("pause:") + (paused ? "true" : "false")); }
    void OnLevelWasLoaded(int level) { Trace::Add("level:" + std::to_string(level)); }
    void OnJointBreak(float force) { Trace::Add("break:" + std::to_string(force)); }
    void OnControllerColliderHit(Ref<MonoCallsTests::Plain> hit);

    static inline int foreverSteps = 0;
};

// A behaviour deriving from Stepper, and one implementing IMarked.
class LateStepper : public Stepper {};
class MarkedBehaviour : public DivivUvozev::MonoBehaviour
{
public:
    void Ping() { Trace::Add("marked-ping"); }
    void OnApplicationFocus() { Trace::Add("focus"); }  // takes no parameter: the argument is dropped
};
class UserAsset : public DivivUvozev::ScriptableObject {};

// An enumerator whose Current throws after its first MoveNext.
class BadCurrent : public System::Collections::IEnumerator
{
public:
    bool MoveNext() override;
    Ref<System::Object> get_Current() override;
    void Reset() override {}
};

// Engine stand-ins: a camera (20), a class derived from it, a box collider (65).
constexpr int kSubCameraClassID = 230;
// Registers under the class table's row; an ID without a row derives from the camera.
void RegisterStandIn(int classID, int size, Object::ProduceFunction produce);
template <int ID, class Base> class StandIn : public Base
{
public:
    static constexpr int kClassID = ID;
    using Super = Base;
    StandIn(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    static void RegisterClass() { RegisterStandIn(ID, int(sizeof(StandIn)), &ProduceObject<StandIn>); }
    int GetClassIDVirtual() const override { return ID; }
};
template <int ID> class StandInBehaviour : public StandIn<ID, Behaviour>
{
public:
    StandInBehaviour(MemoryLabel label, ObjectCreationMode mode) : StandIn<ID, Behaviour>(label, mode) {}
    static void RegisterClass() { RegisterStandIn(ID, int(sizeof(StandInBehaviour)), &ProduceObject<StandInBehaviour>); }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

void StartScripting();
std::vector<ClassImplementation> GetStandInClassImplementations();
// The class-callback step of a test start-up that runs script calls: this
// module's hooks, then the game object's message handlers.
void BuildScriptMessageHandlers();

using TestClock = ManualFrameClock;

class MonoCallsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ruvov::GameObject* MakeGameObject(const char* name = "go", bool active = true);
    void SetParent(Ruvov::GameObject& child, Ruvov::GameObject& parent);
    template <class T> MonoBehaviour* Add(Ruvov::GameObject* gameObject, bool enabled = true)
    {
        return AddBehaviour(gameObject, ScriptRuntime::ClassOf<T>(), enabled);
    }
    MonoBehaviour* AddBehaviour(Ruvov::GameObject* gameObject, ScriptingClassPtr klass, bool enabled);
    Ruvov::Component* AddEngineComponent(Ruvov::GameObject& gameObject, int classID);
    // One frame: the clock moves on by `seconds`, then every pass runs.
    void RunFrame(double seconds = 0.1, int fixedSteps = 1);
    std::string Console() const;
    size_t ConsoleCount(const std::string& fragment) const;

    TestClock clock;
    // The script manager's assemblies; a fixture with scripts of its own adds
    // its image before SetUp.
    std::vector<std::string> assemblies = {"DivivUvozev.dll", "MonoCallsTests.dll"};
    std::unique_ptr<LogCapture> console;
};
// The System.Type object of a registered script class.
template <class T> ScriptingSystemTypeObjectPtr SystemTypeOf()
{
    return ScriptingClassGetSystemTypeObject(ScriptRuntime::ClassOf<T>());
}

// The elements of a script object array, in order.
std::vector<ScriptingObjectPtr> Elements(ScriptingArrayPtr array);
} // namespace MonoCallsTests
