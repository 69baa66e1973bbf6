#include "Platform/ScriptRuntime/BinaryRecords.h"

#include <map>
#include <memory>
#include <mutex>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
int PrimitiveWidth(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Char:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

PrimitiveType PrimitiveTypeOf(const Class* klass, int typeCode)
{
    switch (typeCode)
    {
    case kTypeBoolean: return PrimitiveType::Boolean;
    case kTypeChar: return PrimitiveType::Char;
    case kTypeSByte: return PrimitiveType::SByte;
    case kTypeByte: return PrimitiveType::Byte;
    case kTypeInt16: return PrimitiveType::Int16;
    case kTypeUInt16: return PrimitiveType::UInt16;
    case kTypeInt32: return PrimitiveType::Int32;
    case kTypeUInt32: return PrimitiveType::UInt32;
    case kTypeInt64: return PrimitiveType::Int64;
    case kTypeUInt64: return PrimitiveType::UInt64;
    case kTypeSingle: return PrimitiveType::Single;
    case kTypeDouble: return PrimitiveType::Double;
    default: break;
    }
    if (klass == ClassOf<System::DateTime>())
        return PrimitiveType::DateTime;
    if (klass == ClassOf<System::TimeSpan>())
        return PrimitiveType::TimeSpan;
    return PrimitiveType::None;
}

namespace
{
std::vector<SerializableMember> CollectSerializableMembers(Class* klass)
{
    std::vector<SerializableMember> members;
    for (Class* c = klass; c; c = c->parent)
    {
        for (const Field& f : c->fields)
        {
            if (f.IsStatic() || (f.flags & kFieldNotSerialized))
                continue;
            const bool prefixed = c != klass && (f.flags & kFieldAccessMask) == kFieldPrivate;
            members.push_back({prefixed ? c->name + "+" + f.name : f.name, &f});
        }
    }
    return members;
}
} // namespace

const std::vector<SerializableMember>& SerializableMembers(Class* klass)
{
    SerializableMemberTable& table = State().serializableMembers;
    std::lock_guard<std::mutex> lock(table.mutex);
    auto& slot = table.byClass[klass];
    if (!slot)
        slot = std::make_unique<std::vector<SerializableMember>>(CollectSerializableMembers(klass));
    return *slot;
}

std::string LibraryDisplayName(const Image& image)
{
    if (&image == &CoreImage())
        return "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    std::string name = image.libraryName;
    if (name.empty())
    {
        name = image.name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
            name.resize(name.size() - 4);
    }
    return name + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

bool IsSystemClass(const Class* klass)
{
    while (klass->IsArray())
        klass = klass->elementClass;
    return klass->image == &CoreImage();
}

std::string SerializedClassName(const Class* klass)
{
    if (klass->IsArray())
        return SerializedClassName(klass->elementClass) + "[]";
    std::string name = klass->nameSpace.empty() ? klass->name : klass->nameSpace + "." + klass->name;
    if (klass->type.code == kTypeGenericInstance && klass->elementClass)
        name += "[[" + SerializedClassName(klass->elementClass) + ", " +
                LibraryDisplayName(*klass->elementClass->image) + "]]";
    return name;
}
} // namespace ScriptRuntime
