#pragma once
// Script classes, engine stand-ins and a fixture for the tests of the core
// bindings: script code calls the script API, which reaches the engine
// through the registered internal calls, as in the player.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace BindingsTests
{
using IEnumeratorRef = Ref<System::Collections::IEnumerator>;
using Calls = std::vector<std::string>;

struct Trace
{
    static inline Calls calls;
    static void Add(const std::string& call) { calls.push_back(call); }
    static Calls Take();
};

// A script behaviour the tests drive.
class Player : public DivivUvozev::MonoBehaviour
{
public:
    void Foo() { Trace::Add("Foo"); }
    void foo() { Trace::Add("foo"); }
    void Ping() { Trace::Add("Ping"); }
    void Say(Ref<System::String> text) { Trace::Add("Say:" + text->ToUTF8()); }
    void DestroyOwner();
    IEnumeratorRef Instant();
    IEnumeratorRef Twice();
    IEnumeratorRef Await(Ref<DivivUvozev::Coroutine> other);
    IEnumeratorRef Throws();
};
class Enemy : public Player {};
// Moves its transform under target whenever it is disabled.
class Reparenter : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Transform> target;
    void OnDisable();
};
class Settings : public DivivUvozev::ScriptableObject {};
// Asks for two control IDs in every OnGUI call and pushes a clip area that
// it pops only when it does not throw.
class GUIUser : public DivivUvozev::MonoBehaviour
{
public:
    void OnGUI();
    static inline std::vector<int> ids;
    static inline bool throwInside = false;
};

// Runs the test's body as its OnGUI; running is the behaviour whose OnGUI runs.
class GUIScript : public DivivUvozev::MonoBehaviour
{
public:
    void OnGUI()
    {
        running = this;
        if (body)
            body();
    }
    // A window function: runs `window` with the window's ID.
    static void Window(int32_t id)
    {
        if (window)
            window(id);
    }
    static inline std::function<void()> body;
    static inline std::function<void(int32_t)> window;
    static inline GUIScript* running = nullptr;
};

// Engine stand-ins: a camera (20), a class derived from it (209) that has
// no script class of its own, and a mesh renderer (23) under the table's renderer (25).
constexpr int kCameraClassID = 20;
constexpr int kSubCameraClassID = 209;
constexpr int kMeshRendererClassID = 23;
std::vector<ClassImplementation> GetStandInClassImplementations();

using TestClock = ManualFrameClock;

class BindingsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A script game object made as script code makes one, with a transform.
    Ref<DivivUvozev::GameObject> NewGameObject(const char* name, bool active = true);
    Ruvov::GameObject& Engine(const Ref<DivivUvozev::GameObject>& gameObject);
    void SetParent(const Ref<DivivUvozev::GameObject>& child, const Ref<DivivUvozev::GameObject>& parent);
    Ref<DivivUvozev::Component> AddEngineComponent(const Ref<DivivUvozev::GameObject>& gameObject, int classID);
    template <class T> Ref<T> AddScript(const Ref<DivivUvozev::GameObject>& gameObject)
    {
        return gameObject->AddComponent<T>();
    }
    void RunFrame(double seconds = 0.1);
    size_t ConsoleCount(const std::string& fragment) const { return console->CountOccurrences(fragment); }
    std::string Console() const { return console->Text(); }

    TestClock clock;
    std::unique_ptr<LogCapture> console;
};

inline Ref<System::String> Str(const char* text) { return System::String::New(text); }
} // namespace BindingsTests
