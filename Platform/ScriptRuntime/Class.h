#pragma once
// A script class: names, image, base class, attribute bits, interfaces,
// custom attributes, declared fields and methods, and what the runtime needs
// to make instances. Classes are filled once at start-up by a ClassBuilder
// and never change afterwards; arrays and generic instances are made lazily.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include "Platform/ScriptRuntime/Field.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/Type.h"

namespace System { class Object; }

namespace ScriptRuntime
{
struct Image;

enum ClassFlags : uint32_t
{
    kClassPublic = 0x1,
    kClassInterface = 0x20,
    kClassAbstract = 0x80,
    kClassSealed = 0x100,
    kClassSerializable = 0x2000,
};

// Type-erased life of a value stored inline (array elements, boxes).
struct ValueOps
{
    void (*construct)(void*) = nullptr;  // null: zero bytes are the default
    void (*destroy)(void*) = nullptr;    // null: trivially destructible
};

// One reference slot offered to a walker's caller, who may read or clear it.
struct SlotVisitor
{
    void (*visit)(System::Object*& slot, void* context);
    void* context;
    void operator()(System::Object*& slot) const { visit(slot, context); }
    // A reference is a plain pointer in memory (asserted by the collector).
    void operator()(Ref<System::Object>& ref) const { visit(reinterpret_cast<System::Object*&>(ref), context); }
};
// Visits the references an instance keeps in native members that are not
// registered fields (a delegate's target, its invocation list), so the
// collector follows them like field slots.
using NativeReferenceWalker = void (*)(System::Object& object, const SlotVisitor& visit);

struct Class
{
    Class() = default;
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    std::string name;
    std::string nameSpace;
    Image* image = nullptr;
    Class* parent = nullptr;
    uint32_t flags = kClassPublic;
    std::vector<Class*> interfaces;
    std::vector<Class*> attributes;
    std::deque<Field> fields;
    std::deque<Method> methods;

    Type type;
    Type byRefType;
    uint32_t instanceSize = 0;   // bytes of an instance, header included
    uint32_t elementSize = 0;    // bytes one value takes as an array element
    bool valueType = false;
    bool isEnum = false;
    bool genericDefinition = false;
    const Type* enumBase = nullptr;
    Class* elementClass = nullptr;  // arrays; the argument of a one-argument generic instance
    std::vector<Class*> genericArguments;  // generic instances of two or more arguments
    int rank = 0;                   // arrays
    bool registered = false;

    System::Object* (*create)() = nullptr;  // instance with count 1, no script constructor
    ValueOps valueOps;
    // How a boxed value of this class prints in composite formatting, for
    // a format ("" for the plain form); null: its class's full name.
    std::string (*valueText)(System::Object* boxed, std::string_view format) = nullptr;
    // Native reference members of instances; set before the first instance.
    NativeReferenceWalker nativeReferences = nullptr;

    bool IsArray() const { return rank > 0; }
    bool IsInterface() const { return (flags & kClassInterface) != 0; }
    // Derives from parent (or is it), or implements it when it is an interface.
    bool IsSubclassOf(const Class* parent) const;
    bool HasAttribute(const Class* attributeClass) const;
    const Field* FindField(std::string_view fieldName) const;
    // Full name "Namespace.Name", arrays "Element[]", generic instances
    // "List`1<Element>" and "Pair`2<First,Second>".
    std::string FullName() const;

    // Array class of this element class, made on first use.
    Class* ArrayClass(int arrayRank = 1);
    // Offsets (from the instance start) of every registered reference field,
    // base classes and inline value fields included. Computed once.
    // Inline, as every object made asks them: one flag read once prepared.
    const std::vector<uint32_t>& ReferenceSlots()
    {
        EnsurePrepared();
        return referenceSlots;
    }
    // Instances can hold references the collector must follow.
    bool HoldsReferences()
    {
        EnsurePrepared();
        return holdsReferences;
    }
    // The walkers of this class and its bases, base first; each visits the
    // native members of its own class.
    const std::vector<NativeReferenceWalker>& ReferenceWalkers()
    {
        EnsurePrepared();
        return preparedWalkers;
    }
    // The parameterless ".ctor" hooks of this class and its bases, base first.
    const std::vector<const Method*>& ConstructorChain()
    {
        EnsurePrepared();
        return constructorChain;
    }

    // Set by the runtime.
    std::vector<Class*> arrayClasses;  // index rank - 1
    std::atomic<Class*> vectorClass{nullptr};  // rank 1, read without the lock
    std::atomic<System::Object*> typeObject{nullptr};  // retained for the process; see TypeObjectOf
    std::once_flag prepareOnce;
    std::atomic<bool> prepared{false};  // set once Prepare has run: readers skip the once flag
    std::once_flag describeOnce;  // a class made on first use (a generic instance) is described once
    std::vector<uint32_t> referenceSlots;
    std::vector<const Method*> constructorChain;
    bool holdsReferences = false;
    std::vector<NativeReferenceWalker> preparedWalkers;

private:
    void Prepare();
    void EnsurePrepared()
    {
        if (!prepared.load(std::memory_order_acquire))
            PrepareOnce();
    }
    void PrepareOnce();
};

inline bool IsReferenceClass(const Class* c) { return !c->valueType; }
} // namespace ScriptRuntime
