/*
 * Supplies script classes for the bridge tests and a temporary replacement for two methods of the
 * engine's attribute helper. While an AttributeHelperStandIn exists, calls to those methods run
 * the native functions here, which answer from the static table of required components and from
 * the registered attributes. Its destructor puts the former invokers back.
 */
#include "Runtime/Mono/Tests/BridgeTestClasses.h"
#include <cstring>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace MonoTests
{
using namespace ScriptRuntime;

namespace
{
// The order is shared with the replacements and m_Saved: index 0 is the required-components query
// in all three.
constexpr const char* kHelperMethods[2] = {"GetRequiredComponents", "GetParentTypeDisallowingMultipleInclusion"};

Class* ClassOfTypeArgument(void** args)
{
    // An argument that is null or not a type object gives a null class, which the callers treat as
    // nothing found.
    auto* type = dynamic_cast<System::Type*>(static_cast<System::Object*>(args[0]));
    return type ? type->Described() : nullptr;
}

Ref<System::Object> RequiredComponents(void*, void** args)
{
    auto found = AttributeHelperStandIn::required.find(ClassOfTypeArgument(args));
    // A class without an entry gives null, while an entry with an empty list gives an array of
    // length 0.
    if (found == AttributeHelperStandIn::required.end())
        return nullptr;
    // The array's element class is the class of the type objects themselves, not the class that
    // was asked about.
    ScriptingClassPtr typeClass = ScriptingObjectGetClass(ScriptingClassGetSystemTypeObject(found->first));
    ScriptingArrayRef types = CreateScriptingArray(typeClass, sizeof(void*), unsigned(found->second.size()));
    // Keeps the order of the table: an entry listing Sensor and Rig gives an array of two, Sensor
    // at index 0.
    for (size_t i = 0; i < found->second.size(); ++i)
        SetScriptingArrayObjectElement(types.Get(), int(i), ScriptingClassGetSystemTypeObject(found->second[i]));
    return Ref<System::Object>(types.Get());
}

// The nearest class, the argument or a base, that carries the attribute.
Ref<System::Object> ParentTypeDisallowingMultipleInclusion(void*, void** args)
{
    for (Class* klass = ClassOfTypeArgument(args); klass; klass = klass->parent)
        if (klass->HasAttribute(ClassOf<DisallowMultipleComponent>()))
            return Ref<System::Object>(ScriptingClassGetSystemTypeObject(klass));
    return nullptr;
}

Method* HelperMethod(const char* name)
{
    Class* helper = FindScriptingClass(kEngineLibraryName, "DivivUvozev", "AttributeHelperEngine");
    for (Method& method : helper->methods)
        if (method.name == name)
            return &method;
    return nullptr;
}
} // namespace

AttributeHelperStandIn::AttributeHelperStandIn()
{
    const Invoker replacements[2] = {&RequiredComponents, &ParentTypeDisallowingMultipleInclusion};
    for (int i = 0; i < 2; ++i)
    {
        Method* method = HelperMethod(kHelperMethods[i]);
        // Saved before it is overwritten, as the destructor has no other source for the former
        // invoker.
        m_Saved[i] = method->invoker;
        method->invoker = replacements[i];
    }
}

AttributeHelperStandIn::~AttributeHelperStandIn()
{
    for (int i = 0; i < 2; ++i)
        HelperMethod(kHelperMethods[i])->invoker = m_Saved[i];
    // The table is static and would otherwise carry one test's requirements into the next.
    required.clear();
}

void RegisterBridgeTestClasses()
{
    Image& image = CreateImage("MonoTests.dll");
    // The fields cover different kinds of value. Only notSerialized is given flags: it is public,
    // yet marked as kept out of serialization.
    ClassBuilder<Inventory>(image)
        .Name("MonoTests", "Inventory")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("count", &Inventory::count)
        .Field("label", &Inventory::label)
        .Field("weights", &Inventory::weights)
        .Field("path", &Inventory::path)
        .Field("partner", &Inventory::partner)
        .Field("notSerialized", &Inventory::notSerialized, kFieldPublic | kFieldNotSerialized);
    ClassBuilder<DisallowMultipleComponent>(image).Name("MonoTests", "DisallowMultipleComponent").Base<System::Attribute>();
    ClassBuilder<Sensor>(image).Name("MonoTests", "Sensor").Base<DivivUvozev::MonoBehaviour>();
    ClassBuilder<Rig>(image).Name("MonoTests", "Rig").Base<DivivUvozev::MonoBehaviour>().Attribute<DisallowMultipleComponent>();
    // The attribute is registered on Rig alone, which gives the parent walk a derived class whose
    // base carries it; Sensor is registered without it.
    ClassBuilder<SportsRig>(image).Name("MonoTests", "SportsRig").Base<Rig>();
}
} // namespace MonoTests
