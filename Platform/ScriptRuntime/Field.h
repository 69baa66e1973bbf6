#pragma once
// Field facts: name, declaring class, type, attribute bits and the byte offset
// from the start of an instance (header included, also for value types).
#include <cstdint>
#include <string>
#include <vector>

namespace ScriptRuntime
{
struct Class;
struct Type;

enum FieldFlags : uint32_t
{
    kFieldPrivate = 0x1,
    kFieldFamily = 0x4,
    kFieldPublic = 0x6,
    kFieldAccessMask = 0xF,
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldLiteral = 0x40,
    kFieldNotSerialized = 0x80,
};

struct Field
{
    std::string name;
    Class* parent = nullptr;
    const Type* type = nullptr;
    uint32_t flags = kFieldPublic;
    int32_t offset = 0;               // instance fields
    void* staticAddress = nullptr;    // static fields
    std::vector<Class*> attributes;

    bool IsStatic() const { return (flags & kFieldStatic) != 0; }
    bool HasAttribute(const Class* attributeClass) const;
};
} // namespace ScriptRuntime
