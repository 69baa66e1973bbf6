/*
 * Describes the test classes to the script runtime, starts that runtime once per process and
 * captures what the log prints. Start installs the console hook and registration callback before
 * initialization, so the callbacks can record the order in which things ran. Tests read those
 * flags and take the log text through the accessors at the end.
 */
#include "Runtime/Scripting/Tests/ScriptingFixture.h"
#include <cstdio>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

namespace LayerFixture
{
using namespace ScriptRuntime;

void Wrapper::DescribeScriptClass(ClassBuilder<Wrapper>& b)
{
    b.Name("LayerFixture", "Wrapper").Field("m_InstanceID", &Wrapper::m_InstanceID).Field("m_CachedPtr", &Wrapper::m_CachedPtr);
}

void Animal::DescribeScriptClass(ClassBuilder<Animal>& b)
{
    // Speak is overloaded, so each cast picks one overload to register.
    b.Name("LayerFixture", "Animal")
        .Method<static_cast<int (Animal::*)(int)>(&Animal::Speak)>("Speak")
        .Method<static_cast<int (Animal::*)()>(&Animal::Speak)>("Speak")
        .Method<&Animal::Create>("Create")
        .Method<&Animal::OnlyInBase>("OnlyInBase");
}

void Dog::DescribeScriptClass(ClassBuilder<Dog>& b)
{
    // The order matters to the tests: method searches return the first match in it, and "Add" is
    // expected at index 2 of the class's methods.
    b.Name("LayerFixture", "Dog")
        .Base<Animal>()
        .Field("size", &Dog::size)
        .Method<static_cast<int (Dog::*)(int, int)>(&Dog::Speak)>("Speak")
        .Method<static_cast<int (*)(float)>(&Dog::Speak)>("Speak")
        .Method<&Dog::Add>("Add")
        .Method<&Dog::Scale>("Scale");
}

void FakeList::DescribeScriptClass(ClassBuilder<FakeList>& b)
{
    // Carries the core library list's namespace and name but not its fields, so a check by name
    // alone would be fooled.
    b.Name("System.Collections.Generic", "List`1").Field("a", &FakeList::a).Field("b", &FakeList::b);
}

void Throwing::DescribeScriptClass(ClassBuilder<Throwing>& b)
{
    b.Name("LayerFixture", "Throwing").Constructor<&Throwing::Construct>();
}

void RorodOzorirozo::DescribeScriptClass(ClassBuilder<RorodOzorirozo>& b)
{
    b.Name("DivivUvozev", "RorodOzorirozo").Base<System::Exception>();
}

namespace
{
std::string s_Log;
bool s_RegistrationBeforeRuntime = false;

int CaptureConsole(int, const char* format, va_list args)
{
    // Longer text is cut to 8191 characters in the log, while the returned count is that of the
    // full text.
    char buffer[8192];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    s_Log += buffer;
    return n;
}

bool s_Registered = false;
bool s_ModulesAfterRegistration = false;

void RecordRegistration()
{
    s_Registered = true;
    // Sampled while the callback runs, since by the time a test looks the runtime is always up.
    s_RegistrationBeforeRuntime = !ScriptRuntime::IsInitialized();
}

// A statically linked module: starts after the registrations, before the runtime.
void ModuleStart() { s_ModulesAfterRegistration = s_Registered && !ScriptRuntime::IsInitialized(); }
// Its constructor adds the module during static initialization, ahead of the first Start.
RegisterRuntimeInitializeAndCleanup s_Module(&ModuleStart, nullptr);
} // namespace

void Start()
{
    // A function-local static runs its initializer once, so later calls only clear the log.
    static bool started = [] {
        SetConsoleOutputHook(&CaptureConsole);
        SetInternalCallRegistration(&RecordRegistration);
        InitializeScriptingRuntime();
        Image& tests = CreateImage("LayerTests.dll");
        RegisterClass<Wrapper>(tests);
        RegisterClass<Animal>(tests);
        RegisterClass<Dog>(tests);
        RegisterClass<FakeList>(tests);
        RegisterClass<Throwing>(tests);
        // An enum cannot have a describing member function, so it is named through the builder
        // directly.
        ClassBuilder<Huge>(tests).Name("LayerFixture", "Huge");
        // Goes into the engine's image rather than the test one, where lookups of built-in classes
        // find it.
        RegisterClass<RorodOzorirozo>(*OpenAssembly(kEngineLibraryName));
        return true;
    }();
    (void)started;
    s_Log.clear();
}

// Leaves the log empty, so a later check sees only newer text.
std::string TakeLog() { return std::exchange(s_Log, std::string()); }

bool RegistrationRanBeforeRuntime() { return s_RegistrationBeforeRuntime; }
bool ModulesStartedBetween() { return s_ModulesAfterRegistration; }

std::string ExceptionText(const ScriptException& e) { return ToUTF8(e.GetException()->Message().Get()); }
} // namespace LayerFixture
