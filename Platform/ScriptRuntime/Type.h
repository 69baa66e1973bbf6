#pragma once
// A script type: the runtime's type code plus its class. Every class owns its
// by-value type and its by-reference type (out and ref parameters).
#include <cstdint>

namespace ScriptRuntime
{
struct Class;

// Element type numbers as the serializer and the invocation layer test them.
enum TypeCode : int
{
    kTypeVoid = 1,
    kTypeBoolean = 2,
    kTypeChar = 3,
    kTypeSByte = 4,
    kTypeByte = 5,
    kTypeInt16 = 6,
    kTypeUInt16 = 7,
    kTypeInt32 = 8,
    kTypeUInt32 = 9,
    kTypeInt64 = 10,
    kTypeUInt64 = 11,
    kTypeSingle = 12,
    kTypeDouble = 13,
    kTypeString = 14,
    kTypeValueType = 17,
    kTypeClass = 18,
    kTypeGenericParameter = 19,
    kTypeGenericInstance = 21,
    kTypeIntPtr = 24,
    kTypeObject = 28,
    kTypeSZArray = 29,
    kTypeGenericMethodParameter = 30,
};

inline bool IsPrimitiveTypeCode(int code) { return code >= kTypeBoolean && code <= kTypeDouble; }

struct Type
{
    int code = 0;
    bool byRef = false;
    Class* klass = nullptr;
};
} // namespace ScriptRuntime
