#pragma once
// What a class starts with before its registration block runs, derived from
// its C++ type: reference or value class, type code, sizes, base class, how
// to make an instance, and the life of its values inline.
#include <cstddef>
#include <type_traits>
#include "Platform/ScriptRuntime/Boxed.h"

namespace ScriptRuntime
{
// System.ValueType and System.Enum, the bases of value classes.
Class* ValueTypeClass();
Class* EnumClass();

template <class T>
constexpr int PrimitiveTypeCode()
{
    if constexpr (std::is_same_v<T, bool>) return kTypeBoolean;
    else if constexpr (std::is_same_v<T, char16_t>) return kTypeChar;
    else if constexpr (std::is_same_v<T, int8_t>) return kTypeSByte;
    else if constexpr (std::is_same_v<T, uint8_t>) return kTypeByte;
    else if constexpr (std::is_same_v<T, int16_t>) return kTypeInt16;
    else if constexpr (std::is_same_v<T, uint16_t>) return kTypeUInt16;
    else if constexpr (std::is_same_v<T, int32_t>) return kTypeInt32;
    else if constexpr (std::is_same_v<T, uint32_t>) return kTypeUInt32;
    else if constexpr (std::is_same_v<T, int64_t>) return kTypeInt64;
    else if constexpr (std::is_same_v<T, uint64_t>) return kTypeUInt64;
    else if constexpr (std::is_same_v<T, float>) return kTypeSingle;
    else if constexpr (std::is_same_v<T, double>) return kTypeDouble;
    else if constexpr (std::is_same_v<T, void*>) return kTypeIntPtr;
    else return 0;
}

// Byte offset of a data member from the start of a T.
template <class T, class M, class C>
std::ptrdiff_t MemberOffset(M C::*member)
{
    alignas(T) static unsigned char storage[sizeof(T)];
    const T* probe = reinterpret_cast<const T*>(storage);
    return reinterpret_cast<const unsigned char*>(&(probe->*member)) - storage;
}

template <class T>
System::Object* CreateInstance()
{
    T* object = new T();
    Adopt(*object, ClassOf<T>());
    return object;
}

template <class T>
System::Object* CreateBox()
{
    auto* box = new Boxed<T>();
    Adopt(*box, ClassOf<T>());
    return box;
}

inline void SetTypeCode(Class& c, int code)
{
    c.type = {code, false, &c};
    c.byRefType = {code, true, &c};
}

template <class T>
void DescribeDefaults(Class& c)
{
    if constexpr (std::is_base_of_v<System::Object, T>)
    {
        SetTypeCode(c, kTypeClass);
        c.instanceSize = sizeof(T);
        c.elementSize = sizeof(void*);
        if constexpr (!std::is_same_v<T, System::Object>)
            c.parent = ClassOf<System::Object>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            c.create = &CreateInstance<T>;
    }
    else if constexpr (std::is_abstract_v<T>)
    {
        // An abstract class beside the object chain: a script interface,
        // reached from an object by a cross cast; held by reference.
        SetTypeCode(c, kTypeClass);
        c.elementSize = sizeof(void*);
        c.parent = nullptr;
        c.flags |= kClassInterface | kClassAbstract;
    }
    else
    {
        c.valueType = true;
        c.instanceSize = static_cast<uint32_t>(kObjectHeaderSize + sizeof(T));
        c.elementSize = sizeof(T);
        c.create = &CreateBox<T>;
        if constexpr (!std::is_trivially_default_constructible_v<T>)
            c.valueOps.construct = [](void* p) { new (p) T(); };
        if constexpr (!std::is_trivially_destructible_v<T>)
            c.valueOps.destroy = [](void* p) { static_cast<T*>(p)->~T(); };
        if constexpr (std::is_enum_v<T>)
        {
            SetTypeCode(c, kTypeValueType);
            c.isEnum = true;
            c.enumBase = TypeOf<std::underlying_type_t<T>>();
            c.parent = EnumClass();
        }
        else
        {
            SetTypeCode(c, PrimitiveTypeCode<T>() ? PrimitiveTypeCode<T>() : kTypeValueType);
            c.parent = ValueTypeClass();
        }
    }
}
} // namespace ScriptRuntime
