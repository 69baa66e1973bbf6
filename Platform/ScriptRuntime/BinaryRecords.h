#pragma once
// The record stream's codes and the member list both directions share: the
// serializable instance fields of a class, its own first, then each base's,
// private base fields named "Base+field".
#include <cstdint>
#include <string>
#include <vector>

namespace ScriptRuntime
{
struct Class;
struct Field;
struct Image;

enum class RecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t
{
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes a primitive takes in the stream; 0 for kinds without a fixed width.
int PrimitiveWidth(PrimitiveType type);
// The stream's kind of a field or element type; None when it is no primitive.
PrimitiveType PrimitiveTypeOf(const Class* klass, int typeCode);

struct SerializableMember
{
    std::string name;
    const Field* field;
};
const std::vector<SerializableMember>& SerializableMembers(Class* klass);

// "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
std::string LibraryDisplayName(const Image& image);
// True for classes of the core image, written without a library.
bool IsSystemClass(const Class* klass);
// "Namespace.Name", "Level[]", and one-argument generic instances with the
// argument's assembly-qualified name in double brackets.
std::string SerializedClassName(const Class* klass);
} // namespace ScriptRuntime
