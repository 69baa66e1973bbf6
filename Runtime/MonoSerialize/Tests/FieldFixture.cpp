/*
 * Describes script classes to the script runtime and runs their fields through the serializer as
 * bytes or type trees. Start has to come first: it registers the classes in a test image and
 * publishes the services that give the serializer the engine classes and the instance-ID lookup.
 * Write, Read and Describe then pass an instance and its runtime class to TransferScriptFields,
 * each with its own kind of transfer. Objects made by MakeLamp and MakeMesh, the last lookup flags
 * and the captured errors are shared by the whole process, so they outlive a test until cleared or
 * overwritten.
 */
#include "Runtime/MonoSerialize/Tests/FieldFixture.h"

#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace FieldFixture
{
using namespace ScriptRuntime;

// Storage for the static that Filtered registers with StaticField; it belongs to the class, so no
// instance carries it.
std::int32_t Filtered::s_Static = 0;

void EngineObject::DescribeScriptClass(ClassBuilder<EngineObject>& b)
{
    b.Name("DivivUvozev", "Object")
        .Field("m_InstanceID", &EngineObject::m_InstanceID, kFieldPrivate)
        .Field("m_CachedPtr", &EngineObject::m_CachedPtr, kFieldPrivate);
}
void Behaviour::DescribeScriptClass(ClassBuilder<Behaviour>& b) { b.Name("DivivUvozev", "MonoBehaviour").Base<EngineObject>(); }
void Lamp::DescribeScriptClass(ClassBuilder<Lamp>& b) { b.Name("", "Lamp").Base<Behaviour>(); }
void Mesh::DescribeScriptClass(ClassBuilder<Mesh>& b) { b.Name("DivivUvozev", "Mesh").Base<EngineObject>(); }
void SerializeField::DescribeScriptClass(ClassBuilder<SerializeField>& b)
{
    b.Name("DivivUvozev", "SerializeField").Base<System::Attribute>();
}
void SerializePrivateVariables::DescribeScriptClass(ClassBuilder<SerializePrivateVariables>& b)
{
    b.Name("DivivUvozev", "SerializePrivateVariables").Base<System::Attribute>();
}
void ISerializationCallbackReceiver::DescribeScriptClass(ClassBuilder<ISerializationCallbackReceiver>& b)
{
    b.Name("DivivUvozev", "ISerializationCallbackReceiver").Interface();
}
void Handler::DescribeScriptClass(ClassBuilder<Handler>& b) { b.Name("", "Handler").Base<System::MulticastDelegate>(); }

void ScriptAnimationCurve::DescribeScriptClass(ClassBuilder<ScriptAnimationCurve>& b)
{
    // Init is registered as the script constructor, so an object the runtime makes gets its native
    // record. It allocates only while m_Native is null, so a second run keeps the existing record;
    // the handle's destructor deletes it.
    b.Name("DivivUvozev", "AnimationCurve").Constructor<&ScriptAnimationCurve::Init>();
}
void ScriptGradient::DescribeScriptClass(ClassBuilder<ScriptGradient>& b)
{
    b.Name("DivivUvozev", "Gradient").Constructor<&ScriptGradient::Init>();
}
void ScriptRectOffset::DescribeScriptClass(ClassBuilder<ScriptRectOffset>& b)
{
    b.Name("DivivUvozev", "RectOffset").Constructor<&ScriptRectOffset::Init>();
}
void ScriptGUIStyle::DescribeScriptClass(ClassBuilder<ScriptGUIStyle>& b)
{
    // Besides the constructor, this handle exposes a method by name. It raises
    // afterDeserializeCalls, which lets a test count how often the callback ran on a given style.
    b.Name("DivivUvozev", "GUIStyle").Constructor<&ScriptGUIStyle::Init>()
        .Method<&ScriptGUIStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize");
}

void Inner::DescribeScriptClass(ClassBuilder<Inner>& b)
{
    // The Serializable flag matters here because Inner is a plain object held by reference, not a
    // Behaviour. The field next has the class's own type, so a walk over field types alone would
    // never end.
    b.Name("", "Inner").Flags(kClassSerializable).Field("value", &Inner::value).Field("lamp", &Inner::lamp)
        .Field("next", &Inner::next);
}

void Primitives::DescribeScriptClass(ClassBuilder<Primitives>& b)
{
    b.Name("", "Primitives").Base<Behaviour>()
        .Field("flag", &Primitives::flag)
        .Field("byte", &Primitives::byte)
        .Field("signedByte", &Primitives::signedByte)
        .Field("number", &Primitives::number)
        .Field("ratio", &Primitives::ratio)
        .Field("precise", &Primitives::precise)
        .Field("title", &Primitives::title);
}

void Filtered::DescribeScriptClass(ClassBuilder<Filtered>& b)
{
    // Each field differs in one property that can decide whether it is serialized: access,
    // init-only, not-serialized, element type or static storage. The order of the chain matters:
    // Attribute comes directly after the field it marks, so SerializeField belongs to
    // privateButSerialized and hidden stays a bare private field. The member dotted is registered
    // as "a.b", so look it up by that name.
    b.Name("", "Filtered").Base<Behaviour>()
        .Field("kept", &Filtered::kept)
        .Field("hidden", &Filtered::hidden, kFieldPrivate)
        .Field("privateButSerialized", &Filtered::privateButSerialized, kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("readOnly", &Filtered::readOnly, kFieldPublic | kFieldInitOnly)
        .Field("notSerialized", &Filtered::notSerialized, kFieldPublic | kFieldNotSerialized)
        .Field("shortValue", &Filtered::shortValue)
        .Field("ushortValue", &Filtered::ushortValue)
        .Field("character", &Filtered::character)
        .Field("uintValue", &Filtered::uintValue)
        .Field("longValue", &Filtered::longValue)
        .Field("ulongValue", &Filtered::ulongValue)
        .Field("shortArray", &Filtered::shortArray)
        .Field("shortList", &Filtered::shortList)
        .Field("ulongList", &Filtered::ulongList)
        .Field("a.b", &Filtered::dotted)
        .Field("self", &Filtered::self)
        .Field("handler", &Filtered::handler)
        .Field("anything", &Filtered::anything)
        .StaticField("s_Static", &Filtered::s_Static);
}

void PrivateBag::DescribeScriptClass(ClassBuilder<PrivateBag>& b)
{
    // Here the attribute comes before the first Field call and so marks the class, not a field.
    // The field secret is private and has no marker of its own.
    b.Name("", "PrivateBag").Base<Behaviour>().Attribute<SerializePrivateVariables>()
        .Field("secret", &PrivateBag::secret, kFieldPrivate);
}

void Values::DescribeScriptClass(ClassBuilder<Values>& b)
{
    // One field for each engine value type that RegisterValueTypes describes; bounds is itself
    // made of two Vector3 values.
    b.Name("", "Values").Base<Behaviour>()
        .Field("v2", &Values::v2)
        .Field("v3", &Values::v3)
        .Field("v4", &Values::v4)
        .Field("rect", &Values::rect)
        .Field("rotation", &Values::rotation)
        .Field("matrix", &Values::matrix)
        .Field("bounds", &Values::bounds)
        .Field("color", &Values::color)
        .Field("color32", &Values::color32)
        .Field("mask", &Values::mask);
}

void Enums::DescribeScriptClass(ClassBuilder<Enums>& b)
{
    // The enums have different underlying widths: one byte, four bytes and two bytes. IntKind::B
    // is 0x10000, or 65536, which does not fit in 16 bits, so a transfer that narrowed it would
    // yield 0 and be noticed.
    b.Name("", "Enums").Base<Behaviour>()
        .Field("byteKind", &Enums::byteKind)
        .Field("intKind", &Enums::intKind)
        .Field("shortKind", &Enums::shortKind)
        .Field("shortKinds", &Enums::shortKinds);
}

void References::DescribeScriptClass(ClassBuilder<References>& b)
{
    b.Name("", "References").Base<Behaviour>()
        .Field("lamp", &References::lamp)
        .Field("point", &References::point)
        .Field("inner", &References::inner);
}

void Ping::DescribeScriptClass(ClassBuilder<Ping>& b)
{
    // Ping and Pong hold references to each other, which makes the cycle one of types even when
    // the references are null. The array numbers comes after pong, so its position in the output
    // depends on how the cycle was cut.
    b.Name("", "Ping").Flags(kClassSerializable).Field("p", &Ping::p).Field("pong", &Ping::pong).Field("numbers", &Ping::numbers);
}
void Pong::DescribeScriptClass(ClassBuilder<Pong>& b)
{
    b.Name("", "Pong").Flags(kClassSerializable).Field("q", &Pong::q).Field("ping", &Pong::ping);
}
void Cyclic::DescribeScriptClass(ClassBuilder<Cyclic>& b)
{
    // Entry point into the Ping and Pong cycle, and the one class here registered in the namespace
    // "Game".
    b.Name("Game", "Cyclic").Base<Behaviour>().Field("ping", &Cyclic::ping);
}

void Recorder::DescribeScriptClass(ClassBuilder<Recorder>& b)
{
    // The callbacks are registered under their script names next to the interface. The member log
    // is not described to the builder, so the script class has no such field and the record of
    // calls stays out of the serialized data.
    b.Name("", "Recorder").Flags(kClassSerializable).Implements<ISerializationCallbackReceiver>()
        .Field("value", &Recorder::value)
        .Method<&Recorder::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Recorder::OnAfterDeserialize>("OnAfterDeserialize");
}
void Receiver::DescribeScriptClass(ClassBuilder<Receiver>& b)
{
    // Receiver and its nested Recorder write to separate logs. The order of calls can be read
    // within one object, but not between the two.
    b.Name("", "Receiver").Base<Behaviour>().Implements<ISerializationCallbackReceiver>()
        .Field("value", &Receiver::value)
        .Field("nested", &Receiver::nested)
        .Method<&Receiver::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Receiver::OnAfterDeserialize>("OnAfterDeserialize");
}

void Arrays::DescribeScriptClass(ClassBuilder<Arrays>& b)
{
    // Covers arrays and lists of primitives, strings, value types, engine references and
    // serializable classes. The last two fields are containers of containers: a list of lists and
    // an array of arrays.
    b.Name("", "Arrays").Base<Behaviour>()
        .Field("flags", &Arrays::flags)
        .Field("names", &Arrays::names)
        .Field("points", &Arrays::points)
        .Field("numbers", &Arrays::numbers)
        .Field("colors", &Arrays::colors)
        .Field("lamps", &Arrays::lamps)
        .Field("structs", &Arrays::structs)
        .Field("inners", &Arrays::inners)
        .Field("nestedLists", &Arrays::nestedLists)
        .Field("jagged", &Arrays::jagged);
}

void Natives::DescribeScriptClass(ClassBuilder<Natives>& b)
{
    b.Name("", "Natives").Base<Behaviour>()
        .Field("offset", &Natives::offset)
        .Field("curve", &Natives::curve)
        .Field("gradient", &Natives::gradient)
        .Field("style", &Natives::style)
        .Field("styles", &Natives::styles);
}

const char* LongNamed::Name()
{
    // The string is static because the caller gets a bare pointer into it; a local string would
    // leave that pointer dangling. The name has 4 + 150 = 154 characters and starts with "Lamp",
    // so cutting it short still leaves a plausible prefix.
    static const std::string name = "Lamp" + std::string(150, 'x');
    return name.c_str();
}
void LongNamed::DescribeScriptClass(ClassBuilder<LongNamed>& b) { b.Name("", Name()).Base<Behaviour>(); }
void FarReference::DescribeScriptClass(ClassBuilder<FarReference>& b)
{
    b.Name("", "FarReference").Base<Behaviour>().Field("far", &FarReference::far);
}

void Uncreatable::DescribeScriptClass(ClassBuilder<Uncreatable>& b)
{
    // No Constructor is registered, and the C++ class can be built only from an int. A test
    // therefore has to make the instance itself.
    b.Name("", "Uncreatable").Flags(kClassSerializable).Field("value", &Uncreatable::value);
}
void HoldsUncreatable::DescribeScriptClass(ClassBuilder<HoldsUncreatable>& b)
{
    // The field after follows held on purpose of position: if a transfer of held used the wrong
    // number of bytes, the text read next would come out wrong.
    b.Name("", "HoldsUncreatable").Base<Behaviour>().Field("held", &HoldsUncreatable::held).Field("after", &HoldsUncreatable::after);
}

// Builds a marker object for use in a class description. A null oldName skips the string creation,
// so m_oldName keeps its default reference and the marker carries no name.
Ref<FormerName> FormerName::New(const char* oldName)
{
    Ref<FormerName> marker = MakeRef<FormerName>();
    if (oldName)
        marker->m_oldName = System::String::New(oldName);
    return marker;
}
void FormerName::DescribeScriptClass(ClassBuilder<FormerName>& b)
{
    b.Name("DivivUvozev.Serialization", "FormerlySerializedAsAttribute")
        .Base<System::Attribute>()
        .Field("m_oldName", &FormerName::m_oldName, kFieldPrivate);
}
void BeforeRename::DescribeScriptClass(ClassBuilder<BeforeRename>& b)
{
    b.Name("", "BeforeRename").Base<Behaviour>()
        .Field("m_Alignment", &BeforeRename::m_Alignment)
        .Field("m_Spacing", &BeforeRename::m_Spacing);
}
void AfterRename::DescribeScriptClass(ClassBuilder<AfterRename>& b)
{
    // Two markers in a row both belong to m_ChildAlignment, so a field can have several former
    // names. "m_Alignment" matches a field of BeforeRename, while "alignment" matches none there.
    // m_Spacing kept its name and needs no marker; m_Unmarked has a marker without a name, which
    // gives nothing to match.
    b.Name("", "AfterRename").Base<Behaviour>()
        .Field("m_ChildAlignment", &AfterRename::m_ChildAlignment)
        .Attribute(FormerName::New("m_Alignment"))
        .Attribute(FormerName::New("alignment"))
        .Field("m_Spacing", &AfterRename::m_Spacing)
        .Field("m_Unmarked", &AfterRename::m_Unmarked)
        .Attribute(FormerName::New(nullptr));
}

namespace
{
// Table behind the instance-ID lookup. Its Ref values hold on to the objects until
// ForgetEngineObjects empties it, so a test need not keep the result of MakeLamp or MakeMesh
// itself.
std::map<int, Ref<EngineObject>>& EngineObjects()
{
    static std::map<int, Ref<EngineObject>> objects;
    return objects;
}

// Overwritten by each lookup and not reset by ForgetEngineObjects, so the value may stem from an
// earlier test if no lookup has happened since.
TransferInstructionFlags s_LastLookupFlags = 0;

ScriptingObjectPtr LookupEngineObject(int instanceID, TransferInstructionFlags flags)
{
    // Stored before the search, so a lookup that finds nothing records its flags too.
    s_LastLookupFlags = flags;
    auto it = EngineObjects().find(instanceID);
    // An unknown ID gives null; find is used rather than operator[], which would add an empty
    // entry for each missed ID.
    return it == EngineObjects().end() ? nullptr : it->second.Get();
}


// Describes a plain struct that has no DescribeScriptClass of its own. T is named by the caller,
// while the field types are deduced per pair and may differ. The comma fold runs left to right, so
// fields are registered in argument order: for Vector2 first "x", then "y".
template<class T, class... Fields>
void RegisterValue(Image& image, const char* name, std::pair<const char*, Fields T::*>... fields)
{
    ClassBuilder<T> b(image);
    b.Name("DivivUvozev", name);
    (b.Field(fields.first, fields.second), ...);
}

void RegisterValueTypes(Image& image)
{
    RegisterValue<Vector2>(image, "Vector2", std::pair{"x", &Vector2::x}, std::pair{"y", &Vector2::y});
    RegisterValue<Vector3>(image, "Vector3", std::pair{"x", &Vector3::x}, std::pair{"y", &Vector3::y}, std::pair{"z", &Vector3::z});
    RegisterValue<Vector4>(image, "Vector4", std::pair{"x", &Vector4::x}, std::pair{"y", &Vector4::y}, std::pair{"z", &Vector4::z},
                           std::pair{"w", &Vector4::w});
    RegisterValue<Rect>(image, "Rect", std::pair{"x", &Rect::x}, std::pair{"y", &Rect::y}, std::pair{"width", &Rect::width},
                        std::pair{"height", &Rect::height});
    RegisterValue<Quaternion>(image, "Quaternion", std::pair{"x", &Quaternion::x}, std::pair{"y", &Quaternion::y},
                              std::pair{"z", &Quaternion::z}, std::pair{"w", &Quaternion::w});
    // Sixteen separate fields in storage order, which is by column: row 1, column 2 is 1 + 4 * 2 =
    // 9, so m9.
    RegisterValue<Matrix4x4>(image, "Matrix4x4", std::pair{"m0", &Matrix4x4::m0}, std::pair{"m1", &Matrix4x4::m1},
                             std::pair{"m2", &Matrix4x4::m2}, std::pair{"m3", &Matrix4x4::m3}, std::pair{"m4", &Matrix4x4::m4},
                             std::pair{"m5", &Matrix4x4::m5}, std::pair{"m6", &Matrix4x4::m6}, std::pair{"m7", &Matrix4x4::m7},
                             std::pair{"m8", &Matrix4x4::m8}, std::pair{"m9", &Matrix4x4::m9}, std::pair{"m10", &Matrix4x4::m10},
                             std::pair{"m11", &Matrix4x4::m11}, std::pair{"m12", &Matrix4x4::m12},
                             std::pair{"m13", &Matrix4x4::m13}, std::pair{"m14", &Matrix4x4::m14},
                             std::pair{"m15", &Matrix4x4::m15});
    // The fields of Bounds are Vector3 values, and Vector3 has been described above by this point.
    RegisterValue<Bounds>(image, "Bounds", std::pair{"center", &Bounds::center}, std::pair{"extents", &Bounds::extents});
    RegisterValue<Color>(image, "Color", std::pair{"r", &Color::r}, std::pair{"g", &Color::g}, std::pair{"b", &Color::b},
                         std::pair{"a", &Color::a});
    RegisterValue<Color32>(image, "Color32", std::pair{"r", &Color32::r}, std::pair{"g", &Color32::g},
                           std::pair{"b", &Color32::b}, std::pair{"a", &Color32::a});
    RegisterValue<LayerMask>(image, "LayerMask", std::pair{"m_Mask", &LayerMask::m_Mask});
    // Unlike the engine structs above, Point has no entry in the services table, so its
    // Serializable flag is what sets it apart as a struct to serialize.
    ClassBuilder<Point>(image).Name("", "Point").Flags(kClassSerializable).Field("x", &Point::x).Field("y", &Point::y);
    ClassBuilder<ByteKind>(image).Name("", "ByteKind");
    ClassBuilder<IntKind>(image).Name("", "IntKind");
    ClassBuilder<ShortKind>(image).Name("", "ShortKind");
}

// Stands for the script manager's services for the whole test run.
void InstallServices()
{
    // Static because the engine hooks keep a pointer to it after this function returns.
    static ScriptSerializationServices services;
    ScriptSerializationClasses& c = services.classes;
    c.monoBehaviour = ClassOf<Behaviour>();
    c.systemObject = ClassOf<System::Object>();
    c.engineObject = ClassOf<EngineObject>();
    c.vector2 = ClassOf<Vector2>();
    c.vector3 = ClassOf<Vector3>();
    c.vector4 = ClassOf<Vector4>();
    c.rect = ClassOf<Rect>();
    c.quaternion = ClassOf<Quaternion>();
    c.matrix4x4 = ClassOf<Matrix4x4>();
    c.bounds = ClassOf<Bounds>();
    c.color = ClassOf<Color>();
    c.color32 = ClassOf<Color32>();
    c.layerMask = ClassOf<LayerMask>();
    c.animationCurve = ClassOf<ScriptAnimationCurve>();
    c.gradient = ClassOf<ScriptGradient>();
    c.rectOffset = ClassOf<ScriptRectOffset>();
    c.guiStyle = ClassOf<ScriptGUIStyle>();
    c.multicastDelegate = ClassOf<System::MulticastDelegate>();
    c.serializeField = ClassOf<SerializeField>();
    c.serializePrivateVariables = ClassOf<SerializePrivateVariables>();
    c.iSerializationCallbackReceiver = ClassOf<ISerializationCallbackReceiver>();
    c.formerlySerializedAsAttribute = ClassOf<FormerName>();
    services.objectForInstanceID = &LookupEngineObject;
    // Published last, once the class table and the lookup are filled in, so nobody reaches a
    // half-built table through the hooks.
    GetEngineHooks().scriptSerialization = &services;
}

// One list shared by all ErrorCapture objects, since the log callback is a plain function and has
// no object to write to.
std::vector<std::string>& CapturedErrors()
{
    static std::vector<std::string> errors;
    return errors;
}
void CollectLog(const char* message, const char*, LogType type)
{
    // Warnings and other log types are dropped. The text is copied into a std::string, so it does
    // not depend on the caller's buffer.
    if (type == kLogTypeError)
        CapturedErrors().push_back(message);
}
// Takes the place of console output and discards it, reporting zero characters written.
int SilenceConsole(int, const char*, va_list) { return 0; }
} // namespace

void Start()
{
    // The lambda initializes a static local, so its body runs on the first call and later calls do
    // nothing. A new script class must be added to this list; base classes come before the classes
    // derived from them, and FormerName comes before AfterRename, whose description creates
    // FormerName objects.
    static bool started = [] {
        ScriptRuntime::Initialize("FieldTests");
        Image& image = CreateImage("FieldTests.dll");
        RegisterClass<EngineObject>(image);
        RegisterClass<Behaviour>(image);
        RegisterClass<Lamp>(image);
        RegisterClass<Mesh>(image);
        RegisterClass<SerializeField>(image);
        RegisterClass<SerializePrivateVariables>(image);
        RegisterClass<ISerializationCallbackReceiver>(image);
        RegisterClass<Handler>(image);
        RegisterClass<FormerName>(image);
        RegisterClass<BeforeRename>(image);
        RegisterClass<AfterRename>(image);
        RegisterValueTypes(image);
        RegisterClass<ScriptAnimationCurve>(image);
        RegisterClass<ScriptGradient>(image);
        RegisterClass<ScriptRectOffset>(image);
        RegisterClass<ScriptGUIStyle>(image);
        RegisterClass<Inner>(image);
        RegisterClass<Primitives>(image);
        RegisterClass<Filtered>(image);
        RegisterClass<PrivateBag>(image);
        RegisterClass<Values>(image);
        RegisterClass<Enums>(image);
        RegisterClass<References>(image);
        RegisterClass<Ping>(image);
        RegisterClass<Pong>(image);
        RegisterClass<Cyclic>(image);
        RegisterClass<Recorder>(image);
        RegisterClass<Receiver>(image);
        RegisterClass<Arrays>(image);
        RegisterClass<Natives>(image);
        RegisterClass<LongNamed>(image);
        RegisterClass<FarReference>(image);
        RegisterClass<Uncreatable>(image);
        RegisterClass<HoldsUncreatable>(image);
        // Has to follow the registrations, because it fetches the class of each engine type with
        // ClassOf.
        InstallServices();
        return true;
    }();
    (void)started;
}

Ref<Lamp> MakeLamp(int instanceID)
{
    Ref<Lamp> lamp = MakeRef<Lamp>();
    lamp->m_InstanceID = instanceID;
    // Key and m_InstanceID must agree, or a lookup would return an object with another ID. Lamps
    // and meshes share the table, so reusing an ID replaces the earlier object, whichever kind it
    // was.
    EngineObjects()[instanceID] = lamp;
    return lamp;
}

Ref<Mesh> MakeMesh(int instanceID)
{
    Ref<Mesh> mesh = MakeRef<Mesh>();
    mesh->m_InstanceID = instanceID;
    EngineObjects()[instanceID] = mesh;
    return mesh;
}

// Drops the table's references only; a test that still holds a Ref keeps its object, but lookups
// for that ID now give null.
void ForgetEngineObjects() { EngineObjects().clear(); }

TransferInstructionFlags LastLookupFlags() { return s_LastLookupFlags; }

// Serializes the fields of the instance's runtime class, not of the static type at the call. The
// instance must not be null, since its class is taken from it.
Bytes Write(System::Object* instance, FieldCommandTableSlot* slot)
{
    BlockMemoryCacheWriter writer;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    TransferScriptFields(transfer, instance, instance->GetClass(), slot);
    // Finishes the cached writer before the length and the blocks are read below; until then the
    // output may be incomplete.
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes(writer.GetFileLength());
    // The writer stores its output in blocks of fixed size, so the bytes are gathered into one
    // run. Position kBlockSize + 3, for example, is block 1, offset 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Fills an existing instance, which must not be null, from the start of the bytes. Compare the
// result with bytes.size() to see whether the whole stream was used.
std::size_t Read(System::Object* instance, const Bytes& bytes, FieldCommandTableSlot* slot, TransferInstructionFlags flags)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    TransferScriptFields(transfer, instance, instance->GetClass(), slot);
    return transfer.GetCachedReader().End();
}

TypeTree Describe(System::Object* instance, FieldCommandTableSlot* slot)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    // Opens the root node; the fields transferred before EndTransfer become its children. Without
    // this pair they would have no parent node.
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
    TransferScriptFields(transfer, instance, instance->GetClass(), slot);
    transfer.EndTransfer();
    return tree;
}

// Searches direct children only and returns the first match when names repeat. The pointer leads
// into the node's own child list, so keep the tree in a variable: a pointer taken from a temporary
// result of Describe dangles after that statement.
const TypeTree* Child(const TypeTree& node, const char* name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

// Keeps the order of the children and leaves out deeper levels. A child with name "a" and type
// "int" gives "a:int".
std::vector<std::string> ChildSummary(const TypeTree& node)
{
    std::vector<std::string> summary;
    for (const TypeTree& child : node.m_Children)
        summary.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return summary;
}

void PutWord(Bytes& bytes, std::uint32_t word)
{
    // Shifting picks the lowest byte first whatever the byte order of the host: 0x12345678 is
    // appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes.push_back((word >> (8 * i)) & 0xFF);
}

void PutFloat(Bytes& bytes, float value)
{
    std::uint32_t word;
    // Copies the bits; assigning the float to the word would convert its value instead. 1.0f has
    // the bits 0x3F800000 and is appended as 00 00 80 3F.
    std::memcpy(&word, &value, 4);
    PutWord(bytes, word);
}

// The list is emptied before the callback is installed, so errors from an earlier capture do not
// show up. List and hooks are global, so keep one capture alive at a time: a second one would
// clear the first one's errors and, when destroyed, remove its hooks.
ErrorCapture::ErrorCapture()
{
    CapturedErrors().clear();
    SetScriptLogCallback(&CollectLog, true);
    SetConsoleOutputHook(&SilenceConsole);
}

// Removes both hooks but leaves the collected errors in place until the next capture clears them.
ErrorCapture::~ErrorCapture()
{
    SetScriptLogCallback(nullptr, false);
    SetConsoleOutputHook(nullptr);
}

// Returns a reference to the live list, so errors logged later show up in it; copy it to keep a
// snapshot.
const std::vector<std::string>& ErrorCapture::errors() const { return CapturedErrors(); }
} // namespace FieldFixture
