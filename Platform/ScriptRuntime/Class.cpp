#include "Platform/ScriptRuntime/Class.h"
#include <algorithm>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
static bool ImplementsInterface(const Class* c, const Class* iface)
{
    for (const Class* i : c->interfaces)
        if (i == iface || ImplementsInterface(i, iface))
            return true;
    return false;
}

bool Class::IsSubclassOf(const Class* other) const
{
    if (!other)
        return false;
    if (!other->IsInterface())
    {
        for (const Class* c = this; c; c = c->parent)
            if (c == other)
                return true;
        return false;
    }
    for (const Class* c = this; c; c = c->parent)
        if (c == other || ImplementsInterface(c, other))
            return true;
    return false;
}

bool Class::HasAttribute(const Class* attributeClass) const
{
    for (const Class* a : attributes)
        if (a->IsSubclassOf(attributeClass))
            return true;
    return false;
}

bool Field::HasAttribute(const Class* attributeClass) const
{
    for (const Class* a : attributes)
        if (a->IsSubclassOf(attributeClass))
            return true;
    return false;
}

bool Method::HasAttribute(const Class* attributeClass) const
{
    for (const Class* a : attributes)
        if (a->IsSubclassOf(attributeClass))
            return true;
    return false;
}

const Field* Class::FindField(std::string_view fieldName) const
{
    for (const Field& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

std::string Class::FullName() const
{
    if (IsArray())
        return elementClass->FullName() + "[" + std::string(rank - 1, ',') + "]";
    std::string full = nameSpace.empty() ? name : nameSpace + "." + name;
    if (type.code == kTypeGenericInstance && !genericArguments.empty())
    {
        full += "<";
        for (size_t i = 0; i < genericArguments.size(); ++i)
            full += (i ? "," : "") + genericArguments[i]->FullName();
        full += ">";
    }
    else if (type.code == kTypeGenericInstance && elementClass)
        full += "<" + elementClass->FullName() + ">";
    return full;
}

Class* Class::ArrayClass(int arrayRank)
{
    if (arrayRank == 1)
        if (Class* made = vectorClass.load(std::memory_order_acquire))
            return made;
    std::lock_guard lock(State().arrayClassMutex);
    if (arrayClasses.size() < static_cast<size_t>(arrayRank))
        arrayClasses.resize(arrayRank, nullptr);
    Class*& slot = arrayClasses[arrayRank - 1];
    if (!slot)
    {
        Class* a = &NewClassShell();
        a->name = name + "[" + std::string(arrayRank - 1, ',') + "]";
        a->nameSpace = nameSpace;
        a->image = image;
        a->parent = ClassOf<System::Array>();
        a->flags = kClassPublic | kClassSealed | kClassSerializable;
        a->type = {kTypeSZArray, false, a};
        a->byRefType = {kTypeSZArray, true, a};
        a->instanceSize = kArrayHeaderSize;
        a->elementSize = sizeof(void*);
        a->elementClass = this;
        a->rank = arrayRank;
        a->registered = true;
        slot = a;
        if (arrayRank == 1)
            vectorClass.store(a, std::memory_order_release);
    }
    return slot;
}

void Class::Prepare()
{
    std::vector<Class*> chain;
    for (Class* c = this; c; c = c->parent)
        chain.insert(chain.begin(), c);
    for (Class* c : chain)
    {
        if (c->nativeReferences)
            preparedWalkers.push_back(c->nativeReferences);
        for (const Field& f : c->fields)
        {
            if (f.IsStatic())
                continue;
            Class* fc = f.type->klass;
            if (!fc->valueType)
                referenceSlots.push_back(static_cast<uint32_t>(f.offset));
            else if (fc != this)
                for (uint32_t inner : fc->ReferenceSlots())
                    referenceSlots.push_back(static_cast<uint32_t>(f.offset + inner - kObjectHeaderSize));
        }
        for (const Method& m : c->methods)
            if (!m.isStatic && m.ParamCount() == 0 && m.name == ".ctor")
            {
                constructorChain.push_back(&m);
                break;
            }
    }
    if (IsArray())
        holdsReferences = !elementClass->valueType || elementClass->HoldsReferences();
    else
        holdsReferences = !referenceSlots.empty() || !preparedWalkers.empty();
}

void Class::PrepareOnce()
{
    std::call_once(prepareOnce, [this] {
        Prepare();
        prepared.store(true, std::memory_order_release);
    });
}
} // namespace ScriptRuntime
