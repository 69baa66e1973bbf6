#pragma once
// Script classes and stream helpers for the script-field serialization tests.
// Stand-ins for the engine's script classes live in namespace "DivivUvozev"
// of the test image, laid out as the serializer expects them.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/MonoSerialize/GUIStyleRecord.h"
#include "Runtime/MonoSerialize/GradientNEW.h"
#include "Runtime/MonoSerialize/RectOffset.h"
#include "Runtime/MonoSerialize/TransferScriptFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FieldFixture
{
using Bytes = std::vector<unsigned char>;
template<class T> using List = System::Collections::Generic::List<T>;
template<class T> using Array = System::ArrayOf<T>;
using Text = Ref<System::String>;

// ---- engine stand-ins -------------------------------------------------
class EngineObject : public System::Object
{
public:
    std::int32_t m_InstanceID = 0;
    void* m_CachedPtr = nullptr;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EngineObject>& b);
};
class Behaviour : public EngineObject
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Behaviour>& b);
};
class Lamp : public Behaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Lamp>& b);
};
class Mesh : public EngineObject
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mesh>& b);
};
class SerializeField : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SerializeField>& b);
};
class SerializePrivateVariables : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SerializePrivateVariables>& b);
};
class ISerializationCallbackReceiver : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ISerializationCallbackReceiver>& b);
};
class Handler : public System::MulticastDelegate
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Handler>& b);
};

struct Vector2 { float x = 0, y = 0; };
struct Vector3 { float x = 0, y = 0, z = 0; };
struct Vector4 { float x = 0, y = 0, z = 0, w = 0; };
struct Rect { float x = 0, y = 0, width = 0, height = 0; };
struct Quaternion { float x = 0, y = 0, z = 0, w = 0; };
// Column-major, element (r, c) at r + 4c.
struct Matrix4x4
{
    float m0 = 0, m1 = 0, m2 = 0, m3 = 0, m4 = 0, m5 = 0, m6 = 0, m7 = 0;
    float m8 = 0, m9 = 0, m10 = 0, m11 = 0, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
    float* data() { return &m0; }
};
struct Bounds { Vector3 center, extents; };
struct Color { float r = 0, g = 0, b = 0, a = 0; };
struct Color32 { std::uint8_t r = 0, g = 0, b = 0, a = 0; };
struct LayerMask { std::int32_t m_Mask = 0; };

// Script handles on native records; the script constructor makes the record.
// The record pointer is the first member after the object header.
template<class Native>
class NativeHandle : public System::Object
{
public:
    Native* m_Native = nullptr;
    ~NativeHandle() override { delete m_Native; }
    void Init() { if (!m_Native) m_Native = new Native(); }
};
class ScriptAnimationCurve : public NativeHandle<AnimationCurve>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptAnimationCurve>& b);
};
class ScriptGradient : public NativeHandle<GradientNEW>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptGradient>& b);
};
class ScriptRectOffset : public NativeHandle<RectOffset>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptRectOffset>& b);
};
class ScriptGUIStyle : public NativeHandle<GUIStyleRecord>
{
public:
    int afterDeserializeCalls = 0;
    void InternalOnAfterDeserialize() { ++afterDeserializeCalls; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptGUIStyle>& b);
};

// ---- script classes under test ------------------------------------------
enum class ByteKind : std::uint8_t { A = 1, B = 2 };
enum class IntKind : std::int32_t { A = 1, B = 0x10000 };
enum class ShortKind : std::int16_t { A = 1 };

struct Point
{
    std::int32_t x = 0, y = 0;
};

class Inner : public System::Object
{
public:
    std::int32_t value = 0;
    Ref<Lamp> lamp;
    Ref<Inner> next;  // typed as its own class: never serialized
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Inner>& b);
};

class Primitives : public Behaviour
{
public:
    bool flag = false;
    std::uint8_t byte = 0;
    std::int8_t signedByte = 0;
    std::int32_t number = 0;
    float ratio = 0;
    double precise = 0;
    Text title;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Primitives>& b);
};

class Filtered : public Behaviour
{
public:
    std::int32_t kept = 0;
    std::int32_t hidden = 0;
    std::int32_t privateButSerialized = 0;
    std::int32_t readOnly = 0;
    std::int32_t notSerialized = 0;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    char16_t character = 0;
    std::uint32_t uintValue = 0;
    std::int64_t longValue = 0;
    std::uint64_t ulongValue = 0;
    Array<std::int16_t> shortArray;
    Ref<List<std::int16_t>> shortList;
    Ref<List<std::uint64_t>> ulongList;
    std::int32_t dotted = 0;
    Ref<Filtered> self;
    Ref<Handler> handler;
    Ref<System::Object> anything;
    static std::int32_t s_Static;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Filtered>& b);
};

class PrivateBag : public Behaviour
{
public:
    std::int32_t secret = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrivateBag>& b);
};

class Values : public Behaviour
{
public:
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Rect rect;
    Quaternion rotation;
    Matrix4x4 matrix;
    Bounds bounds;
    Color color;
    Color32 color32;
    LayerMask mask;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Values>& b);
};

class Enums : public Behaviour
{
public:
    ByteKind byteKind = ByteKind::A;
    IntKind intKind = IntKind::A;
    ShortKind shortKind = ShortKind::A;
    Array<ShortKind> shortKinds;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Enums>& b);
};

class References : public Behaviour
{
public:
    Ref<Lamp> lamp;
    Point point;
    Ref<Inner> inner;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<References>& b);
};

class Pong;
class Ping : public System::Object
{
public:
    std::int32_t p = 0;
    Ref<Pong> pong;
    Array<std::int32_t> numbers;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Ping>& b);
};
class Pong : public System::Object
{
public:
    std::int32_t q = 0;
    Ref<Ping> ping;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Pong>& b);
};
class Cyclic : public Behaviour
{
public:
    Ref<Ping> ping;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Cyclic>& b);
};

// Records the serialization callbacks it receives, in order.
class Recorder : public System::Object
{
public:
    std::int32_t value = 0;
    std::string log;
    void OnBeforeSerialize() { log += "before;"; }
    void OnAfterDeserialize() { log += "after;"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Recorder>& b);
};
class Receiver : public Behaviour
{
public:
    std::int32_t value = 0;
    Ref<Recorder> nested;
    std::string log;
    void OnBeforeSerialize() { log += "before;"; }
    void OnAfterDeserialize() { log += "after;"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Receiver>& b);
};

class Arrays : public Behaviour
{
public:
    Array<bool> flags;
    Array<Text> names;
    Array<Vector3> points;
    Ref<List<std::int32_t>> numbers;
    Array<Color> colors;
    Array<Ref<Lamp>> lamps;
    Array<Point> structs;
    Array<Ref<Inner>> inners;
    Ref<List<Ref<List<std::int32_t>>>> nestedLists;
    Array<Array<std::int32_t>> jagged;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Arrays>& b);
};

class Natives : public Behaviour
{
public:
    Ref<ScriptRectOffset> offset;
    Ref<ScriptAnimationCurve> curve;
    Ref<ScriptGradient> gradient;
    Ref<ScriptGUIStyle> style;
    Array<Ref<ScriptGUIStyle>> styles;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Natives>& b);
};

// A class whose name is longer than any fixed name buffer.
class LongNamed : public Behaviour
{
public:
    static const char* Name();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LongNamed>& b);
};
class FarReference : public Behaviour
{
public:
    Ref<LongNamed> far;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FarReference>& b);
};

// A serializable class the runtime cannot make (no default constructor).
class Uncreatable : public System::Object
{
public:
    explicit Uncreatable(int v) : value(v) {}
    std::int32_t value = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Uncreatable>& b);
};
class HoldsUncreatable : public Behaviour
{
public:
    Ref<Uncreatable> held;
    Text after;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HoldsUncreatable>& b);
};

// The former-name marker, holding its old name as the engine's does.
class FormerName : public System::Attribute
{
public:
    Text m_oldName;
    static Ref<FormerName> New(const char* oldName);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FormerName>& b);
};
// One layout stored before a rename, and the class after it: the same
// fields in the same order, m_Alignment now m_ChildAlignment.
class BeforeRename : public Behaviour
{
public:
    std::int32_t m_Alignment = 0;
    float m_Spacing = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BeforeRename>& b);
};
class AfterRename : public Behaviour
{
public:
    std::int32_t m_ChildAlignment = 0;
    float m_Spacing = 0;
    std::int32_t m_Unmarked = 0;  // a marker with no name
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AfterRename>& b);
};

// Registers the classes and installs the serialization services, once.
void Start();

// Engine objects the instance-ID lookup answers; cleared by each test.
Ref<Lamp> MakeLamp(int instanceID);
Ref<Mesh> MakeMesh(int instanceID);
void ForgetEngineObjects();
// The transfer flags of the last instance-ID lookup.
TransferInstructionFlags LastLookupFlags();

Bytes Write(System::Object* instance, FieldCommandTableSlot* slot = nullptr);
// Reads the bytes into the instance; answers the bytes consumed.
std::size_t Read(System::Object* instance, const Bytes& bytes, FieldCommandTableSlot* slot = nullptr,
                 TransferInstructionFlags flags = kNoTransferInstructionFlags);
// The type tree below a root node "Base".
TypeTree Describe(System::Object* instance, FieldCommandTableSlot* slot = nullptr);
// Children of the node by name; null when absent.
const TypeTree* Child(const TypeTree& node, const char* name);
// "name:type" of the node's children.
std::vector<std::string> ChildSummary(const TypeTree& node);

// Little-endian words and bytes for golden streams.
void PutWord(Bytes& bytes, std::uint32_t word);
void PutFloat(Bytes& bytes, float value);

// Errors logged while it lives.
class ErrorCapture
{
public:
    ErrorCapture();
    ~ErrorCapture();
    const std::vector<std::string>& errors() const;
};
} // namespace FieldFixture
