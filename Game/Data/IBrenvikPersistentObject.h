#pragma once
// A persistent record that other records reference: the local database
// stores a reference by the record's ObjectId (the server's id) or, before
// the server gave one, its LocalObjectId, and finds rows by either.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"

namespace BrenvikSocialServices
{
class IBrenvikPersistentObject
{
public:
    // The script interface's class, which implementers name in Implements.
    class Interface : public System::Object
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Interface>& b);
    };

    virtual Ref<System::String> ObjectId() const = 0;
    virtual Ref<System::String> LocalObjectId() const = 0;

protected:
    ~IBrenvikPersistentObject() = default;
};

// Marks a record's id property; nothing reads it.
class EntityIdAttribute : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EntityIdAttribute>& b);
};
} // namespace BrenvikSocialServices
