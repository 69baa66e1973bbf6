#pragma once
// Script classes and helpers shared by the scripting-bridge tests. Test
// classes live in "MonoTests.dll"; stand-ins of the engine's stack-trace
// helper live in images of their own ("Trace<N>.dll") so a manager that
// lists one of them first sees that stand-in.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Objects/Object.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/ScriptableObject.h"

class MonoManager;

namespace MonoTests
{
class UserBehaviour : public DivivUvozev::MonoBehaviour {};
class UserAsset : public DivivUvozev::ScriptableObject {};
// A behaviour that shares an engine class's name.
class Light : public DivivUvozev::MonoBehaviour {};
class Plain : public System::Object {};

// Methods for the invocation tests.
class Calculator : public System::Object
{
public:
    int Add(int a, int b) { return a + b; }
    bool Truth(bool value) { return value; }
    void Fail() { ScriptRuntime::Raise<System::InvalidOperationException>("calculator failed"); }
    static bool Never() { return false; }
    int OnlyInBase() { return 1; }
    int Shared() { return 2; }
    // Logs from inside script code, so the shadow stack has frames.
    static void LogError();
    static void LogScriptMessage();
};
class ScientificCalculator : public Calculator
{
public:
    int Shared() { return 3; }
    static int Square(int v) { return v * v; }
};

// What the stand-ins of StackTraceUtility do.
enum class TraceMode
{
    ExtractThrows,
    ExtractEmpty,
    PostprocessThrows,
    ExceptionHelperThrows,
    NullMessage,
    ProjectFolderThrows,
};
struct TraceCounters
{
    static inline int setProjectFolderCalls = 0;
    static inline int postprocessCalls = 0;
};
const char* TraceImageName(TraceMode mode);

// Starts the runtime and registers every test image once.
void StartScripting();

// A woken script manager over these assemblies; destroyed with the object.
MonoManager* MakeMonoManager(const std::vector<std::string>& assemblies);
// A new engine object of class T, made as the class registry makes it.
template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace MonoTests
