#pragma once
// Script classes and helpers for the scripting layer tests.
#include <string>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace LayerFixture
{
enum class Huge : int64_t { Big = 1 };

// Laid out as engine-object wrappers are.
class Wrapper : public System::Object
{
public:
    int32_t m_InstanceID = 0;
    void* m_CachedPtr = nullptr;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Wrapper>& b);
};

class Animal : public System::Object
{
public:
    int Speak(int) { return 10; }
    int Speak() { return 11; }
    static int Create() { return 12; }
    int OnlyInBase() { return 13; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Animal>& b);
};

class Dog : public Animal
{
public:
    int Speak(int, int) { return 20; }
    static int Speak(float) { return 21; }
    int Add(int a, float b, Ref<System::String> s) { return a + static_cast<int>(b) + s->Length(); }
    float Scale(float f) { return f * 2; }
    Huge size = Huge::Big;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Dog>& b);
};

// A user class that only shares the list's name.
class FakeList : public System::Object
{
public:
    Ref<System::Object> a, b;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FakeList>& b);
};

class Throwing : public System::Object
{
public:
    void Construct() { ScriptRuntime::Raise<System::ArgumentException>("ctor failed"); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Throwing>& b);
};

// The engine assembly's own exception class, as the script-facing API will declare it.
class RorodOzorirozo : public System::Exception
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RorodOzorirozo>& b);
};

// Starts the runtime once for the test program and registers these classes.
void Start();
// What the log printed since the last call.
std::string TakeLog();
// The registration sequence ran before the runtime was started.
bool RegistrationRanBeforeRuntime();
// The statically linked modules started after the registrations, before the runtime.
bool ModulesStartedBetween();

std::string ExceptionText(const ScriptRuntime::ScriptException& e);
} // namespace LayerFixture
