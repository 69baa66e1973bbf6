/*
 * Fills the class shells of the built-in script types and adds them to the core image. Types with
 * a C++ class describe themselves through RegisterClass or ClassBuilder, while those without one
 * are filled in by hand through DescribeShell, using private tag types to obtain their shells.
 * RegisterCoreImage runs the whole sequence, starting at the root class and ending with the
 * creation of the engine's image. DescribeListInstance stands apart from that sequence and
 * describes one concrete list class from the shared list definition.
 */
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Directory.h"
#include "Platform/ScriptRuntime/SortedDictionary.h"
#include "Platform/ScriptRuntime/StringReader.h"
#include "Platform/ScriptRuntime/SystemRandom.h"
#include "Platform/ScriptRuntime/WebClient.h"
#include "Platform/ScriptRuntime/StreamWriter.h"
#include "Platform/ScriptRuntime/Hashtable.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Platform/ScriptRuntime/Task.h"
#include "Platform/ScriptRuntime/ThreadPool.h"

namespace ScriptRuntime
{
namespace
{
// These tags are never defined: they serve as template arguments that give ClassSlot a distinct
// shell for each class.
struct ValueTypeTag;
struct EnumTag;
struct ListDefinitionTag;

const int32_t kListDefaultCapacity = 4;

// Classes without a C++ type of their own.
Class& DescribeShell(Class& c, Image& image, const char* nameSpace, const char* name, Class* parent, int code,
                     uint32_t flags)
{
    // Sets by hand the fields of a class that has no describing function. The shell is returned so
    // that a caller can adjust what the defaults get wrong, as Void and the generic definitions
    // do.
    c.nameSpace = nameSpace;
    c.name = name;
    c.parent = parent;
    c.flags = kClassPublic | flags;
    // Both types share the code and the class and differ in the by-reference flag. TypeOf hands
    // out their addresses, so the shell must stay where it is once it is in use.
    c.type = {code, false, &c};
    c.byRefType = {code, true, &c};
    // The defaults suit a reference class without fields: an instance is just the object header,
    // and an array element or variable of the class takes one pointer.
    c.instanceSize = static_cast<uint32_t>(kObjectHeaderSize);
    c.elementSize = sizeof(void*);
    c.registered = true;
    image.Add(c);
    return c;
}

template <class T>
void RegisterPrimitive(Image& image, const char* name)
{
    ClassBuilder<T>(image).Name("System", name).Flags(kClassSealed | kClassSerializable);
}

// Ties each C++ type to its script name, such as char16_t to Char and void* to IntPtr. long long
// and unsigned long long need no line of their own, because ClassOf maps them to the int64_t and
// uint64_t classes.
void RegisterPrimitives(Image& image)
{
    RegisterPrimitive<bool>(image, "Boolean");
    RegisterPrimitive<char16_t>(image, "Char");
    RegisterPrimitive<int8_t>(image, "SByte");
    RegisterPrimitive<uint8_t>(image, "Byte");
    RegisterPrimitive<int16_t>(image, "Int16");
    RegisterPrimitive<uint16_t>(image, "UInt16");
    RegisterPrimitive<int32_t>(image, "Int32");
    RegisterPrimitive<uint32_t>(image, "UInt32");
    RegisterPrimitive<int64_t>(image, "Int64");
    RegisterPrimitive<uint64_t>(image, "UInt64");
    RegisterPrimitive<float>(image, "Single");
    RegisterPrimitive<double>(image, "Double");
    RegisterPrimitive<void*>(image, "IntPtr");
    Class& v = DescribeShell(ClassSlot<void>(), image, "System", "Void", ValueTypeClass(), kTypeVoid, kClassSealed);
    // Void takes up no storage, so the pointer-sized element that DescribeShell assumes is
    // replaced by zero, and the value type mark is set by hand.
    v.valueType = true;
    v.elementSize = 0;
}

// Lists the general exceptions, with Exception and SystemException ahead of the more specific
// ones. KeyNotFoundException and WebException are not here: RegisterCoreImage adds them beside the
// collection and network classes they belong to.
void RegisterExceptions(Image& image)
{
    RegisterClass<System::Exception>(image);
    RegisterClass<System::SystemException>(image);
    RegisterClass<System::NullReferenceException>(image);
    RegisterClass<System::ArgumentException>(image);
    RegisterClass<System::ArgumentNullException>(image);
    RegisterClass<System::ArgumentOutOfRangeException>(image);
    RegisterClass<System::IndexOutOfRangeException>(image);
    RegisterClass<System::InvalidCastException>(image);
    RegisterClass<System::InvalidOperationException>(image);
    RegisterClass<System::NotSupportedException>(image);
    RegisterClass<System::NotImplementedException>(image);
    RegisterClass<System::MissingMethodException>(image);
    RegisterClass<System::OutOfMemoryException>(image);
    RegisterClass<System::Security::SecurityException>(image);
    RegisterClass<System::FormatException>(image);
    RegisterClass<System::ArithmeticException>(image);
    RegisterClass<System::OverflowException>(image);
    RegisterClass<System::UnauthorizedAccessException>(image);
    RegisterClass<System::IO::IOException>(image);
    RegisterClass<System::IO::DirectoryNotFoundException>(image);
    RegisterClass<System::IO::InvalidDataException>(image);
    RegisterClass<System::Runtime::Serialization::SerializationException>(image);
    // The result is dropped; the call is placed after the registration of OutOfMemoryException,
    // the class of the instance it asks for.
    OutOfMemoryExceptionInstance();
}
} // namespace

// ClassSlot makes an empty shell on first use, so these three can be called before
// RegisterCoreImage has described the classes. Until then the pointer is good for linking classes
// together, but the name, parent and type code are not filled in.
Class* ValueTypeClass() { return &ClassSlot<ValueTypeTag>(); }
Class* EnumClass() { return &ClassSlot<EnumTag>(); }
Class* ListDefinitionClass() { return &ClassSlot<ListDefinitionTag>(); }

// Describes one closed list class, such as a list of Int32, as an instance of the list definition
// with elementClass as its single type argument. The list's parent must be set beforehand, since
// it is read from the shell and passed on. The reference to the new field holds only until the
// fields vector grows again.
void DescribeListInstance(Class& list, Class* elementClass)
{
    DescribeGenericInstance(list, *ListDefinitionClass(), list.parent, {elementClass});
    Field& capacity = list.fields.emplace_back();
    capacity.name = "_defaultCapacity";
    capacity.parent = &list;
    capacity.type = TypeOf<int32_t>();
    capacity.flags = kFieldPrivate | kFieldStatic | kFieldLiteral;
    // Every list class described here points at the same constant. The cast only satisfies the
    // pointer's type: the target is a const object, so writing through this address would be
    // undefined behaviour.
    capacity.staticAddress = const_cast<int32_t*>(&kListDefaultCapacity);
}

// Where a parent is passed explicitly, that parent is registered further up: Object before
// ValueType, ValueType before Enum and Void, MulticastDelegate before the Action definition. Keep
// that order when adding a class.
void RegisterCoreImage()
{
    Image& image = CoreImage();
    ClassBuilder<System::Object>(image).Name("System", "Object").NoBase().TypeCode(kTypeObject).Flags(
        kClassSerializable);
    // ValueType and Enum are themselves ordinary classes, so they get the class type code and no
    // value type mark, although value types descend from them.
    DescribeShell(*ValueTypeClass(), image, "System", "ValueType", ClassOf<System::Object>(), kTypeClass,
                  kClassAbstract | kClassSerializable);
    DescribeShell(*EnumClass(), image, "System", "Enum", ValueTypeClass(), kTypeClass,
                  kClassAbstract | kClassSerializable);
    RegisterPrimitives(image);
    RegisterClass<System::String>(image);
    RegisterClass<System::Type>(image);
    RegisterClass<System::Array>(image);
    RegisterClass<System::Attribute>(image);
    RegisterClass<System::Delegate>(image);
    RegisterClass<System::MulticastDelegate>(image);
    RegisterExceptions(image);
    RegisterClass<System::IDisposable>(image);
    RegisterClass<System::Collections::IEnumerator>(image);
    RegisterClass<System::Collections::Stack>(image);
    RegisterClass<System::Random>(image);
    // Uses the builder directly, as the primitives do, and supplies nothing but the name.
    ClassBuilder<System::DateTimeKind>(image).Name("System", "DateTimeKind");
    RegisterClass<System::DateTime>(image);
    RegisterClass<System::TimeSpan>(image);
    RegisterClass<System::Collections::IDictionaryEnumerator>(image);
    RegisterClass<System::Collections::IDictionary>(image);
    RegisterClass<System::Collections::Hashtable>(image);
    RegisterClass<System::Collections::HashtableEnumerator>(image);
    // The number after the backquote is the count of type parameters. DescribeShell does not mark
    // a class as a generic definition, so the flag is set on the shell it returns.
    DescribeShell(*ActionDefinitionClass(), image, "System", "Action`1", ClassOf<System::MulticastDelegate>(), kTypeClass,
                  kClassSealed)
        .genericDefinition = true;
    RegisterClass<CoroutineEnumerator>(image);
    // This is the shell that DescribeListInstance passes on as the definition of each concrete
    // list.
    Class& list = DescribeShell(*ListDefinitionClass(), image, "System.Collections.Generic", "List`1",
                                ClassOf<System::Object>(), kTypeClass, kClassSerializable);
    list.genericDefinition = true;
    DescribeGenericDefinition(DictionaryDefinitionClass(), image, "System.Collections.Generic", "Dictionary`2",
                              ClassOf<System::Object>());
    DescribeGenericDefinition(SortedDictionaryDefinitionClass(), image, "System.Collections.Generic",
                              "SortedDictionary`2", ClassOf<System::Object>());
    RegisterClass<System::Collections::Generic::KeyNotFoundException>(image);
    RegisterClass<System::IO::StreamWriter>(image);
    RegisterClass<System::IO::Directory>(image);
    RegisterClass<System::IO::File>(image);
    RegisterClass<System::IO::StringReader>(image);
    RegisterClass<System::IO::Stream>(image);
    RegisterClass<System::Net::WebException>(image);
    RegisterClass<System::Net::WebClient>(image);
    System::Threading::Tasks::RegisterTaskClasses(image);
    RegisterClass<System::Threading::ThreadPool>(image);
    CreateImage(kEngineLibraryName);
}
} // namespace ScriptRuntime
