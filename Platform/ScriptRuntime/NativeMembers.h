#pragma once
// A native reference walker made from a list of a class's members: each a
// Ref, or a standard container (vector, array, map values, optional) of
// them, or pairs of them, nested as deep as it goes. Registered with
//     b.NativeMembers<&Mine::_children, &Mine::_byName>();
// so the collector follows references kept where a field cannot describe them.
#include <array>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/Class.h"

namespace ScriptRuntime
{
template <class T>
void VisitNativeMember(Ref<T>& ref, const SlotVisitor& visit)
{
    static_assert(std::is_base_of_v<System::Object, T>, "a reference to a script object");
    // The slot is read as an object pointer, as a registered field's is.
    visit(reinterpret_cast<System::Object*&>(ref));
}
template <class E>
void VisitNativeMember(std::vector<E>& members, const SlotVisitor& visit)
{
    for (E& member : members)
        VisitNativeMember(member, visit);
}
template <class A, class B>
void VisitNativeMember(std::pair<A, B>& members, const SlotVisitor& visit)
{
    VisitNativeMember(members.first, visit);
    VisitNativeMember(members.second, visit);
}
template <class E, std::size_t N>
void VisitNativeMember(std::array<E, N>& members, const SlotVisitor& visit)
{
    for (E& member : members)
        VisitNativeMember(member, visit);
}
template <class K, class V, class C>
void VisitNativeMember(std::map<K, V, C>& members, const SlotVisitor& visit)
{
    for (auto& entry : members)
        VisitNativeMember(entry.second, visit);
}
template <class E>
void VisitNativeMember(std::optional<E>& member, const SlotVisitor& visit)
{
    if (member)
        VisitNativeMember(*member, visit);
}

template <class T, auto... Members>
void VisitNativeMembers(System::Object& object, const SlotVisitor& visit)
{
    T& self = static_cast<T&>(object);
    (VisitNativeMember(self.*Members, visit), ...);
}
} // namespace ScriptRuntime
