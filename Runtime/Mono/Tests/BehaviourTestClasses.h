#pragma once
// Script behaviours that record their lifecycle calls. A test can make any
// call throw or run an action (destroy the behaviour, disable it ...).
#include <functional>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/ScriptableObject.h"

class MonoBehaviour;

namespace MonoTests
{
struct CallLog
{
    static inline std::vector<std::string> calls;
    static inline std::string throwIn;                    // a method name
    static inline std::function<void(const std::string&, MonoBehaviour&)> onCall;
    static void Reset();
};

class Recorder : public DivivUvozev::MonoBehaviour
{
public:
    void Awake() { Record("Awake"); }
    void OnEnable() { Record("OnEnable"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    void LateUpdate() { Record("LateUpdate"); }
    void FixedUpdate() { Record("FixedUpdate"); }
    void OnGUI() { Record("OnGUI"); }
    void OnDisable() { Record("OnDisable"); }
    void OnDestroy() { Record("OnDestroy"); }
    void Record(const std::string& name);
};

// Main runs before Start; Start is a coroutine.
class CoroutineStarter : public DivivUvozev::MonoBehaviour
{
public:
    void Main() { CallLog::calls.push_back("Main"); }
    Ref<System::Collections::IEnumerator> Start();
};

class ThrowingConstructor : public DivivUvozev::MonoBehaviour
{
public:
    void Construct();
    void Update() { CallLog::calls.push_back("Update"); }
};

// A scriptable object: Awake and OnEnable when created.
class RecordingAsset : public DivivUvozev::ScriptableObject
{
public:
    void Awake() { CallLog::calls.push_back("Awake"); }
    void OnEnable() { CallLog::calls.push_back("OnEnable"); }
    void OnDisable() { CallLog::calls.push_back("OnDisable"); }
    void OnDestroy() { CallLog::calls.push_back("OnDestroy"); }
};

// OnGUI that leaves the GUI pass with the GUI's exit exception.
class ExitingGUI : public DivivUvozev::MonoBehaviour
{
public:
    void OnGUI();
};

void RegisterBehaviourTestClasses();
} // namespace MonoTests
