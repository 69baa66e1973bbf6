#pragma once
// Small script classes shared by the runtime tests, registered into "Tests.dll".
#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/String.h"

namespace Fixture
{
enum class Mood : int32_t { Calm, Angry };
enum class Wide : int64_t { Big = 1ll << 40 };

struct Point
{
    float x = 0;
    float y = 0;
    float LengthSquared() const { return x * x + y * y; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Point>& b);
};

// A value type holding a reference, to reach references inside inline values.
struct Holder
{
    int tag = 0;
    Ref<System::Object> held;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Holder>& b);
};

class SerializeMarker : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SerializeMarker>& b);
};

// Counts live instances so tests can see frees.
class Node : public System::Object
{
public:
    Node() { ++alive; }
    ~Node() override { --alive; }
    static inline std::atomic<int> alive{0};

    int value = 0;
    Ref<Node> next;         // registered
    Ref<Node> hidden;       // not registered
    Holder inlineValue;     // registered value field with a reference inside
    System::ArrayOf<Ref<Node>> children;
    static inline Ref<Node> s_Root;  // registered static
    Ref<System::Collections::IEnumerator> Wait() { co_yield nullptr; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Node>& b);
};

class Base : public System::Object
{
public:
    virtual int Speak() { return 1; }
    int Overload(int a) { return a; }
    int Overload() { return -1; }
    static int StaticOnly() { return 7; }
    void Hook() { order += "B"; }
    static inline std::string order;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Base>& b);
};

class Derived : public Base
{
public:
    int Speak() override { return 2; }
    void Hook() { order += "D"; }
    int Overload(float, float) { return 2; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Derived>& b);
};

class Calls : public System::Object
{
public:
    void Nothing() {}
    float Sum(int a, float b, Point p) { return a + b + p.x + p.y; }
    Ref<System::String> Echo(Ref<System::String> s) { return s; }
    void Out(int& value, Ref<System::String>& text)
    {
        value = 42;
        text = System::String::New("out");
    }
    double Widen(double d) { return d; }
    int Throws() { ScriptRuntime::Raise<System::ArgumentException>("bad argument"); }
    int ThrowsStd() { throw std::runtime_error("plain failure"); }
    int ThrowsBadAlloc() { throw std::bad_alloc(); }
    int ThrowsInt() { throw 42; }
    bool Flag(bool b) { return !b; }
    Mood Feel(Mood m) { return m; }
    Ref<System::Collections::IEnumerator> Steps(int count);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Calls>& b);
};

class FailingCtor : public System::Object
{
public:
    void Construct() { ScriptRuntime::Raise<System::InvalidOperationException>("cannot build"); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FailingCtor>& b);
};

// Made through its one-argument constructor, which refuses a Derived.
class MadeFrom : public System::Object
{
public:
    explicit MadeFrom(Ref<System::Object> from) : argument(std::move(from)) {}
    Ref<System::Object> argument;
    void Check();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MadeFrom>& b);
};

// Serializable records for the binary formatter: a base with a private
// field (saved as "Record+name") and a derived one that can refer onwards.
class Record : public System::Object
{
public:
    Ref<System::String> name;
    int32_t score = 7;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Record>& b);
};
class Entry : public Record
{
public:
    System::DateTime when;
    Ref<Record> next;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Entry>& b);
};

class Fields : public System::Object
{
public:
    bool flag = false;
    int32_t count = 0;
    float ratio = 0;
    double precise = 0;
    Ref<System::String> label;
    Ref<Node> node;
    Point point;
    Mood mood = Mood::Calm;
    Wide wide = Wide::Big;
    System::ArrayOf<int> numbers;
    Ref<System::Collections::Generic::List<float>> list;
    Ref<System::Object> anything;
    void* cached = nullptr;
    int32_t secret = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Fields>& b);
};

// Records the shadow stack from inside a running method.
class Probe : public System::Object
{
public:
    static inline std::vector<const ScriptRuntime::Method*> seen;
    void Look() { seen = ScriptRuntime::CaptureShadowStack(); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Probe>& b);
};

// Keeps a handler in a registered field; counts live instances.
class Handled : public System::Object
{
public:
    Handled() { ++alive; }
    ~Handled() override { --alive; }
    static inline std::atomic<int> alive{0};

    int32_t last = 0;
    Ref<System::Action<int32_t>> handler;  // registered
    void Take(int32_t value) { last = value; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Handled>& b);
};

// Holds references only in native containers, which its walker visits.
class Group : public System::Object
{
public:
    Group() { ++alive; }
    ~Group() override { --alive; }
    static inline std::atomic<int> alive{0};

    std::vector<Ref<Group>> list;
    std::map<int32_t, Ref<Group>> byKey;
    std::array<Ref<System::Object>, 2> pair;
    std::optional<std::vector<Ref<Group>>> maybe;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Group>& b);
};

// Names its own native member; its base's walker visits the base's.
class SubGroup : public Group
{
public:
    std::vector<Ref<Group>> more;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SubGroup>& b);
};

ScriptRuntime::Image& TestImage();
} // namespace Fixture
