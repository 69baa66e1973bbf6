#pragma once
// Generic classes: an open definition registered in an image under its
// arity name ("Pair`2"), and instance classes made on first use from it.
//
//   template <class A, class B> struct ClassOfImpl<Pair<A, B>> {
//       static Class* Get() { return GenericInstanceClass<Pair<A, B>, A, B>(PairDefinition(), parent); }
//   };
#include <initializer_list>
#include <mutex>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace ScriptRuntime
{
// Names a definition class: namespace, "Name`N", a base, the abstract or
// sealed flags of its instances, and its image. Registered once.
void DescribeGenericDefinition(Class& definition, Image& image, const char* nameSpace, const char* name,
                               Class* parent, uint32_t flags = 0);
// Fills an instance class from its definition: its name, image, flags and
// base, and the argument classes (one as elementClass, more as
// genericArguments).
void DescribeGenericInstance(Class& instance, const Class& definition, Class* parent,
                             std::initializer_list<Class*> arguments);

// The instance of a one-argument definition for that argument, when one
// was made already; null otherwise.
Class* FindGenericInstance(const Class& definition, const Class* argument);

// The image of classes made before their definition's image exists; never
// listed among the images.
Image& DetachedImage();

// The instance class of I, made once; `describe` (a ClassBuilder<I>& taker)
// adds its fields and methods.
template <class I, class... Args, class Describe>
Class* GenericInstanceClass(Class& definition, Class* parent, Describe describe)
{
    Class& c = ClassSlot<I>();
    std::call_once(c.describeOnce, [&] {
        ClassBuilder<I> b(definition.image ? *definition.image : DetachedImage(), c);
        DescribeGenericInstance(c, definition, parent, {ClassOf<Args>()...});
        describe(b);
    });
    return &c;
}
} // namespace ScriptRuntime
