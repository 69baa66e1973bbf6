/*
 * Describes the abstract attribute and delegate base classes, and keeps the table of attribute
 * instances. The table is keyed by the address of the owning class or field, so one map serves
 * both. Adding and looking up take the same mutex, and lookups filter an owner's instances by
 * attribute class.
 */
#include "Platform/ScriptRuntime/Attribute.h"
#include <mutex>
#include <unordered_map>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace System
{
void Attribute::DescribeScriptClass(ScriptRuntime::ClassBuilder<Attribute>& b)
{
    b.Name("System", "Attribute").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}

void Delegate::DescribeScriptClass(ScriptRuntime::ClassBuilder<Delegate>& b)
{
    b.Name("System", "Delegate").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}

void MulticastDelegate::DescribeScriptClass(ScriptRuntime::ClassBuilder<MulticastDelegate>& b)
{
    b.Name("System", "MulticastDelegate")
        .Base<Delegate>()
        .Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}
} // namespace System

namespace ScriptRuntime
{
namespace
{
// Does not lock: callers hold the attributes mutex for as long as they use the map or its
// iterators.
std::unordered_map<const void*, std::vector<AttributeObject>>& AttributeObjects()
{
    return State().attributes.byOwner;
}

// Returns uncounted pointers; the table's Ref keeps each instance alive, not the result.
std::vector<System::Object*> AttributeObjectsOf(const void* owner, const Class* attributeClass)
{
    std::vector<System::Object*> found;
    std::lock_guard lock(State().attributes.mutex);
    // Uses find because operator[] would insert an empty entry for every owner without attributes.
    auto entry = AttributeObjects().find(owner);
    if (entry == AttributeObjects().end())
        return found;
    for (const AttributeObject& object : entry->second)
        if (object.attributeClass->IsSubclassOf(attributeClass))
            found.push_back(object.instance.Get());
    return found;
}
} // namespace

// Appends, so lookups return instances in the order they were added; the first one creates the
// owner's entry.
void AddAttributeObject(const void* owner, Class& attributeClass, System::Object* attribute)
{
    std::lock_guard lock(State().attributes.mutex);
    AttributeObjects()[owner].push_back({&attributeClass, Ref<System::Object>(attribute)});
}

std::vector<System::Object*> ClassAttributeObjects(const Class* klass, const Class* attributeClass)
{
    return AttributeObjectsOf(klass, attributeClass);
}

std::vector<System::Object*> FieldAttributeObjects(const Field* field, const Class* attributeClass)
{
    return AttributeObjectsOf(field, attributeClass);
}
} // namespace ScriptRuntime
