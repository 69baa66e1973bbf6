/*
 * Gives scripts the off-mesh link component, which joins two transforms, by forwarding its
 * properties to engine functions. Flags and numbers cross as plain values, while the two end
 * transforms cross as object references. Nothing is stored on this side, so each getter shows the
 * engine's current state. The slots are listed for the shared navigation check, and the accessors
 * are registered under their script names.
 */
#include "ScriptAPI/Navigation/OffMeshLink.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Navigation/NavMesh.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(OffMeshLink*)> s_LinkGet_activated{"DivivUvozev.OffMeshLink::get_activated()"};
InternalCall<void(OffMeshLink*, bool)> s_LinkSet_activated{"DivivUvozev.OffMeshLink::set_activated(System.Boolean)"};
// Occupied has a getter alone: scripts can ask whether the link is in use but cannot set it.
InternalCall<bool(OffMeshLink*)> s_LinkGet_occupied{"DivivUvozev.OffMeshLink::get_occupied()"};
InternalCall<float(OffMeshLink*)> s_LinkGet_costOverride{"DivivUvozev.OffMeshLink::get_costOverride()"};
InternalCall<void(OffMeshLink*, float)> s_LinkSet_costOverride{"DivivUvozev.OffMeshLink::set_costOverride(System.Single)"};
InternalCall<bool(OffMeshLink*)> s_LinkGet_biDirectional{"DivivUvozev.OffMeshLink::get_biDirectional()"};
InternalCall<void(OffMeshLink*, bool)> s_LinkSet_biDirectional{"DivivUvozev.OffMeshLink::set_biDirectional(System.Boolean)"};
// This is a single layer number and not a mask, so layer 3 is written as 3, where an agent's
// walkableMask would use the bit 1 << 3 = 8.
InternalCall<int32_t(OffMeshLink*)> s_LinkGet_navMeshLayer{"DivivUvozev.OffMeshLink::get_navMeshLayer()"};
InternalCall<void(OffMeshLink*, int32_t)> s_LinkSet_navMeshLayer{"DivivUvozev.OffMeshLink::set_navMeshLayer(System.Int32)"};
InternalCall<bool(OffMeshLink*)> s_LinkGet_autoUpdatePositions{"DivivUvozev.OffMeshLink::get_autoUpdatePositions()"};
InternalCall<void(OffMeshLink*, bool)> s_LinkSet_autoUpdatePositions{"DivivUvozev.OffMeshLink::set_autoUpdatePositions(System.Boolean)"};
// The transform getters return a Ref, while the setters below take a raw pointer, so the setter's
// wrapper must unwrap its argument. In the signature both appear as the plain class name, without
// an ampersand, because a transform is an object and not a value.
InternalCall<Ref<Transform>(OffMeshLink*)> s_GetStart{"DivivUvozev.OffMeshLink::get_startTransform()"};
InternalCall<void(OffMeshLink*, Transform*)> s_SetStart{"DivivUvozev.OffMeshLink::set_startTransform(DivivUvozev.Transform)"};
InternalCall<Ref<Transform>(OffMeshLink*)> s_GetEnd{"DivivUvozev.OffMeshLink::get_endTransform()"};
InternalCall<void(OffMeshLink*, Transform*)> s_SetEnd{"DivivUvozev.OffMeshLink::set_endTransform(DivivUvozev.Transform)"};

// The array must name each slot declared above, since the shared check sees only what is listed
// here.
InternalCallSlot* const kOffMeshLinkSlots[] = {&s_LinkGet_activated, &s_LinkSet_activated, &s_LinkGet_occupied, &s_LinkGet_costOverride, &s_LinkSet_costOverride, &s_LinkGet_biDirectional, &s_LinkSet_biDirectional, &s_LinkGet_navMeshLayer, &s_LinkSet_navMeshLayer, &s_LinkGet_autoUpdatePositions, &s_LinkSet_autoUpdatePositions, &s_GetStart, &s_SetStart, &s_GetEnd, &s_SetEnd};
} // namespace

InternalCallList OffMeshLinkInternalCalls() { return kOffMeshLinkSlots; }

bool OffMeshLink::activated() { return s_LinkGet_activated(this); }
void OffMeshLink::set_activated(bool value) { s_LinkSet_activated(this, value); }
bool OffMeshLink::occupied() { return s_LinkGet_occupied(this); }
float OffMeshLink::costOverride() { return s_LinkGet_costOverride(this); }
// The cost is forwarded as given, negative values included, with no test on this side.
void OffMeshLink::set_costOverride(float value) { s_LinkSet_costOverride(this, value); }
bool OffMeshLink::biDirectional() { return s_LinkGet_biDirectional(this); }
void OffMeshLink::set_biDirectional(bool value) { s_LinkSet_biDirectional(this, value); }
int32_t OffMeshLink::navMeshLayer() { return s_LinkGet_navMeshLayer(this); }
void OffMeshLink::set_navMeshLayer(int32_t value) { s_LinkSet_navMeshLayer(this, value); }
bool OffMeshLink::autoUpdatePositions() { return s_LinkGet_autoUpdatePositions(this); }
void OffMeshLink::set_autoUpdatePositions(bool value) { s_LinkSet_autoUpdatePositions(this, value); }
Ref<Transform> OffMeshLink::startTransform() { return s_GetStart(this); }
// The Ref parameter lives until the call returns, so the pointer taken from it is backed by a
// reference throughout. No null test is made here; the engine function receives whatever the
// reference holds.
void OffMeshLink::set_startTransform(Ref<Transform> value) { s_SetStart(this, value.Get()); }
Ref<Transform> OffMeshLink::endTransform() { return s_GetEnd(this); }
// Each end is set by its own call, so moving a link to a new pair of transforms takes two calls,
// and between them it has one new end and one old.
void OffMeshLink::set_endTransform(Ref<Transform> value) { s_SetEnd(this, value.Get()); }

void OffMeshLink::DescribeScriptClass(ScriptRuntime::ClassBuilder<OffMeshLink>& b)
{
    // The text names are what scripts bind to, so they must keep the get_ and set_ forms even if a
    // C++ member is renamed. Occupied is the one property published without a setter.
    b.Name("DivivUvozev", "OffMeshLink")
        .Base<Behaviour>()
        .Method<&OffMeshLink::startTransform>("get_startTransform")
        .Method<&OffMeshLink::set_startTransform>("set_startTransform")
        .Method<&OffMeshLink::endTransform>("get_endTransform")
        .Method<&OffMeshLink::set_endTransform>("set_endTransform")
        .Method<&OffMeshLink::activated>("get_activated")
        .Method<&OffMeshLink::set_activated>("set_activated")
        .Method<&OffMeshLink::occupied>("get_occupied")
        .Method<&OffMeshLink::costOverride>("get_costOverride")
        .Method<&OffMeshLink::set_costOverride>("set_costOverride")
        .Method<&OffMeshLink::biDirectional>("get_biDirectional")
        .Method<&OffMeshLink::set_biDirectional>("set_biDirectional")
        .Method<&OffMeshLink::navMeshLayer>("get_navMeshLayer")
        .Method<&OffMeshLink::set_navMeshLayer>("set_navMeshLayer")
        .Method<&OffMeshLink::autoUpdatePositions>("get_autoUpdatePositions")
        .Method<&OffMeshLink::set_autoUpdatePositions>("set_autoUpdatePositions");
}
} // namespace DivivUvozev
