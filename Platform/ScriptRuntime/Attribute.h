#pragma once
// System.Attribute, the base of custom attribute classes, and the delegate
// bases that field filters compare against.
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

#include <vector>

namespace System
{
class Attribute : public Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Attribute>& builder);
};

class Delegate : public Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Delegate>& builder);
};

class MulticastDelegate : public Delegate
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MulticastDelegate>& builder);
};
} // namespace System

namespace ScriptRuntime
{
struct Field;

// The attribute instances the class itself carries (not inherited) that
// derive from attributeClass, in declaration order. Attributes declared by
// class only have no instance and are not listed.
std::vector<System::Object*> ClassAttributeObjects(const Class* klass, const Class* attributeClass);
// The same for the instances a field carries.
std::vector<System::Object*> FieldAttributeObjects(const Field* field, const Class* attributeClass);
} // namespace ScriptRuntime
