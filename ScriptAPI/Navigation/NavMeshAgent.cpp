/*
 * Gives scripts the navigation agent component by forwarding each property and command to an
 * engine function. A call starts in a member function, goes through the slot of the same purpose
 * with the agent's own pointer as first argument, and returns the engine's answer unchanged. No
 * setting is kept on this side, so a getter reads what the engine holds at that moment. The slots
 * are also listed for the shared navigation check, and DescribeScriptClass publishes the members
 * under the accessor names that scripts use.
 */
#include "ScriptAPI/Navigation/NavMeshAgent.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Navigation/NavMesh.h"

namespace DivivUvozev
{
namespace
{
// Each slot pairs a C++ function type with the text of a script signature, and the two must agree:
// float stands for System.Single, int32_t for System.Int32 and bool for System.Boolean. The
// compiler cannot compare them, so a changed parameter has to be changed in both places. The agent
// pointer leads the C++ parameters but is absent from the text of these instance methods;
// set_radius(System.Single), for example, takes an agent and a float.
InternalCall<float(NavMeshAgent*)> s_AgentGet_remainingDistance{"DivivUvozev.NavMeshAgent::get_remainingDistance()"};
InternalCall<bool(NavMeshAgent*)> s_AgentGet_isOnOffMeshLink{"DivivUvozev.NavMeshAgent::get_isOnOffMeshLink()"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_radius{"DivivUvozev.NavMeshAgent::get_radius()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_radius{"DivivUvozev.NavMeshAgent::set_radius(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_height{"DivivUvozev.NavMeshAgent::get_height()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_height{"DivivUvozev.NavMeshAgent::set_height(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_speed{"DivivUvozev.NavMeshAgent::get_speed()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_speed{"DivivUvozev.NavMeshAgent::set_speed(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_acceleration{"DivivUvozev.NavMeshAgent::get_acceleration()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_acceleration{"DivivUvozev.NavMeshAgent::set_acceleration(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_angularSpeed{"DivivUvozev.NavMeshAgent::get_angularSpeed()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_angularSpeed{"DivivUvozev.NavMeshAgent::set_angularSpeed(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_stoppingDistance{"DivivUvozev.NavMeshAgent::get_stoppingDistance()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_stoppingDistance{"DivivUvozev.NavMeshAgent::set_stoppingDistance(System.Single)"};
InternalCall<float(NavMeshAgent*)> s_AgentGet_baseOffset{"DivivUvozev.NavMeshAgent::get_baseOffset()"};
InternalCall<void(NavMeshAgent*, float)> s_AgentSet_baseOffset{"DivivUvozev.NavMeshAgent::set_baseOffset(System.Single)"};
InternalCall<int32_t(NavMeshAgent*)> s_AgentGet_avoidancePriority{"DivivUvozev.NavMeshAgent::get_avoidancePriority()"};
InternalCall<void(NavMeshAgent*, int32_t)> s_AgentSet_avoidancePriority{"DivivUvozev.NavMeshAgent::set_avoidancePriority(System.Int32)"};
// The avoidance type crosses as a plain 32-bit integer in both directions, so no enum type is
// needed on this side.
InternalCall<int32_t(NavMeshAgent*)> s_AgentGet_obstacleAvoidanceType{"DivivUvozev.NavMeshAgent::get_obstacleAvoidanceType()"};
InternalCall<void(NavMeshAgent*, int32_t)> s_AgentSet_obstacleAvoidanceType{"DivivUvozev.NavMeshAgent::set_obstacleAvoidanceType(System.Int32)"};
// The mask holds one bit for each layer in a signed 32-bit integer: layers 0 and 2 together give 1
// + 4 = 5, and kAllNavMeshLayers, being -1, has every bit set.
InternalCall<int32_t(NavMeshAgent*)> s_AgentGet_walkableMask{"DivivUvozev.NavMeshAgent::get_walkableMask()"};
InternalCall<void(NavMeshAgent*, int32_t)> s_AgentSet_walkableMask{"DivivUvozev.NavMeshAgent::set_walkableMask(System.Int32)"};
InternalCall<bool(NavMeshAgent*)> s_AgentGet_autoTraverseOffMeshLink{"DivivUvozev.NavMeshAgent::get_autoTraverseOffMeshLink()"};
InternalCall<void(NavMeshAgent*, bool)> s_AgentSet_autoTraverseOffMeshLink{"DivivUvozev.NavMeshAgent::set_autoTraverseOffMeshLink(System.Boolean)"};
InternalCall<bool(NavMeshAgent*)> s_AgentGet_autoBraking{"DivivUvozev.NavMeshAgent::get_autoBraking()"};
InternalCall<void(NavMeshAgent*, bool)> s_AgentSet_autoBraking{"DivivUvozev.NavMeshAgent::set_autoBraking(System.Boolean)"};
InternalCall<bool(NavMeshAgent*)> s_AgentGet_autoRepath{"DivivUvozev.NavMeshAgent::get_autoRepath()"};
InternalCall<void(NavMeshAgent*, bool)> s_AgentSet_autoRepath{"DivivUvozev.NavMeshAgent::set_autoRepath(System.Boolean)"};
// Vector results come back through a pointer to storage the caller provides, which the signature
// writes as Vector3&. The function itself returns void.
InternalCall<void(NavMeshAgent*, Vector3*)> s_AgentGet_destination{"DivivUvozev.NavMeshAgent::INTERNAL_get_destination(DivivUvozev.Vector3&)"};
InternalCall<void(NavMeshAgent*, Vector3*)> s_AgentGet_velocity{"DivivUvozev.NavMeshAgent::INTERNAL_get_velocity(DivivUvozev.Vector3&)"};
// Unlike the instance methods above, this signature names the agent as an explicit first
// parameter, so here the text and the C++ type list the same two arguments. The bool is the
// engine's answer to the request.
InternalCall<bool(NavMeshAgent*, Vector3*)> s_SetDestination{"DivivUvozev.NavMeshAgent::INTERNAL_CALL_SetDestination(DivivUvozev.NavMeshAgent,DivivUvozev.Vector3&)"};
InternalCall<void(NavMeshAgent*)> s_Stop{"DivivUvozev.NavMeshAgent::Stop()"};
InternalCall<void(NavMeshAgent*)> s_Resume{"DivivUvozev.NavMeshAgent::Resume()"};
InternalCall<void(NavMeshAgent*)> s_CompleteOffMeshLink{"DivivUvozev.NavMeshAgent::CompleteOffMeshLink()"};

// Each slot declared above appears here once. A new slot needs its own entry, or the check of the
// navigation calls passes over it; the position in the array does not matter to the member
// functions, which use the slots by name.
InternalCallSlot* const kNavMeshAgentSlots[] = {&s_AgentGet_remainingDistance, &s_AgentGet_isOnOffMeshLink, &s_AgentGet_radius, &s_AgentSet_radius, &s_AgentGet_height, &s_AgentSet_height, &s_AgentGet_speed, &s_AgentSet_speed, &s_AgentGet_acceleration, &s_AgentSet_acceleration, &s_AgentGet_angularSpeed, &s_AgentSet_angularSpeed, &s_AgentGet_stoppingDistance, &s_AgentSet_stoppingDistance, &s_AgentGet_baseOffset, &s_AgentSet_baseOffset, &s_AgentGet_avoidancePriority, &s_AgentSet_avoidancePriority, &s_AgentGet_obstacleAvoidanceType, &s_AgentSet_obstacleAvoidanceType, &s_AgentGet_walkableMask, &s_AgentSet_walkableMask, &s_AgentGet_autoTraverseOffMeshLink, &s_AgentSet_autoTraverseOffMeshLink, &s_AgentGet_autoBraking, &s_AgentSet_autoBraking, &s_AgentGet_autoRepath, &s_AgentSet_autoRepath, &s_AgentGet_destination, &s_AgentGet_velocity, &s_SetDestination, &s_Stop, &s_Resume, &s_CompleteOffMeshLink};
} // namespace

// CheckNavigationInternalCalls collects this list together with those of the mesh, the obstacle
// and the link.
InternalCallList NavMeshAgentInternalCalls() { return kNavMeshAgentSlots; }

// The value is asked of the engine on each call and not cached, so a script that needs one
// consistent figure through a calculation should read it once and keep it.
float NavMeshAgent::remainingDistance() { return s_AgentGet_remainingDistance(this); }
bool NavMeshAgent::isOnOffMeshLink() { return s_AgentGet_isOnOffMeshLink(this); }
float NavMeshAgent::radius() { return s_AgentGet_radius(this); }
// Setters pass the number on as given, with no clamping or range test here. Any limit that applies
// is the engine's, so reading the property back is the way to learn what was kept.
void NavMeshAgent::set_radius(float value) { s_AgentSet_radius(this, value); }
float NavMeshAgent::height() { return s_AgentGet_height(this); }
void NavMeshAgent::set_height(float value) { s_AgentSet_height(this, value); }
float NavMeshAgent::speed() { return s_AgentGet_speed(this); }
void NavMeshAgent::set_speed(float value) { s_AgentSet_speed(this, value); }
float NavMeshAgent::acceleration() { return s_AgentGet_acceleration(this); }
void NavMeshAgent::set_acceleration(float value) { s_AgentSet_acceleration(this, value); }
float NavMeshAgent::angularSpeed() { return s_AgentGet_angularSpeed(this); }
void NavMeshAgent::set_angularSpeed(float value) { s_AgentSet_angularSpeed(this, value); }
float NavMeshAgent::stoppingDistance() { return s_AgentGet_stoppingDistance(this); }
void NavMeshAgent::set_stoppingDistance(float value) { s_AgentSet_stoppingDistance(this, value); }
float NavMeshAgent::baseOffset() { return s_AgentGet_baseOffset(this); }
void NavMeshAgent::set_baseOffset(float value) { s_AgentSet_baseOffset(this, value); }
int32_t NavMeshAgent::avoidancePriority() { return s_AgentGet_avoidancePriority(this); }
void NavMeshAgent::set_avoidancePriority(int32_t value) { s_AgentSet_avoidancePriority(this, value); }
int32_t NavMeshAgent::obstacleAvoidanceType() { return s_AgentGet_obstacleAvoidanceType(this); }
void NavMeshAgent::set_obstacleAvoidanceType(int32_t value) { s_AgentSet_obstacleAvoidanceType(this, value); }
int32_t NavMeshAgent::walkableMask() { return s_AgentGet_walkableMask(this); }
// This replaces the whole mask. To add one layer, read walkableMask(), combine the bit and write
// the result: 5 with layer 3 added is 5 | 8 = 13.
void NavMeshAgent::set_walkableMask(int32_t value) { s_AgentSet_walkableMask(this, value); }
bool NavMeshAgent::autoTraverseOffMeshLink() { return s_AgentGet_autoTraverseOffMeshLink(this); }
void NavMeshAgent::set_autoTraverseOffMeshLink(bool value) { s_AgentSet_autoTraverseOffMeshLink(this, value); }
bool NavMeshAgent::autoBraking() { return s_AgentGet_autoBraking(this); }
void NavMeshAgent::set_autoBraking(bool value) { s_AgentSet_autoBraking(this, value); }
bool NavMeshAgent::autoRepath() { return s_AgentGet_autoRepath(this); }
void NavMeshAgent::set_autoRepath(bool value) { s_AgentSet_autoRepath(this, value); }
Vector3 NavMeshAgent::destination()
{
    // The local is the storage the engine writes into, and the result is returned as a copy.
    // Changing that copy does not move the destination; SetDestination does.
    Vector3 value;
    s_AgentGet_destination(this, &value);
    return value;
}
Vector3 NavMeshAgent::velocity()
{
    // Filled in the same way as destination(). The agent's velocity has no setter in this class,
    // while the obstacle's has one.
    Vector3 value;
    s_AgentGet_velocity(this, &value);
    return value;
}
// The target arrives by value, so the address handed over is that of this call's own copy and the
// caller's vector cannot be altered. The copy lives only until the call returns.
bool NavMeshAgent::SetDestination(Vector3 target) { return s_SetDestination(this, &target); }
// Stop and Resume are a pair, and neither returns a result or records a state on this side, so a
// caller that must know whether the agent is held has to remember it.
void NavMeshAgent::Stop() { s_Stop(this); }
void NavMeshAgent::Resume() { s_Resume(this); }
void NavMeshAgent::CompleteOffMeshLink() { s_CompleteOffMeshLink(this); }

void NavMeshAgent::DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshAgent>& b)
{
    // Properties are published under get_ and set_ names, although the C++ getters have no prefix.
    // The names are plain text, so renaming a C++ member leaves the script name as it was. Writing
    // the destination goes through set_destination, which calls SetDestination and drops its bool;
    // a script that needs the answer calls SetDestination itself. The remaining distance, the link
    // state and the velocity are published for reading only.
    b.Name("DivivUvozev", "NavMeshAgent")
        .Base<Behaviour>()
        .Method<&NavMeshAgent::SetDestination>("SetDestination")
        .Method<&NavMeshAgent::set_destination>("set_destination")
        .Method<&NavMeshAgent::Stop>("Stop")
        .Method<&NavMeshAgent::Resume>("Resume")
        .Method<&NavMeshAgent::CompleteOffMeshLink>("CompleteOffMeshLink")
        .Method<&NavMeshAgent::remainingDistance>("get_remainingDistance")
        .Method<&NavMeshAgent::isOnOffMeshLink>("get_isOnOffMeshLink")
        .Method<&NavMeshAgent::radius>("get_radius")
        .Method<&NavMeshAgent::set_radius>("set_radius")
        .Method<&NavMeshAgent::height>("get_height")
        .Method<&NavMeshAgent::set_height>("set_height")
        .Method<&NavMeshAgent::speed>("get_speed")
        .Method<&NavMeshAgent::set_speed>("set_speed")
        .Method<&NavMeshAgent::acceleration>("get_acceleration")
        .Method<&NavMeshAgent::set_acceleration>("set_acceleration")
        .Method<&NavMeshAgent::angularSpeed>("get_angularSpeed")
        .Method<&NavMeshAgent::set_angularSpeed>("set_angularSpeed")
        .Method<&NavMeshAgent::stoppingDistance>("get_stoppingDistance")
        .Method<&NavMeshAgent::set_stoppingDistance>("set_stoppingDistance")
        .Method<&NavMeshAgent::baseOffset>("get_baseOffset")
        .Method<&NavMeshAgent::set_baseOffset>("set_baseOffset")
        .Method<&NavMeshAgent::avoidancePriority>("get_avoidancePriority")
        .Method<&NavMeshAgent::set_avoidancePriority>("set_avoidancePriority")
        .Method<&NavMeshAgent::obstacleAvoidanceType>("get_obstacleAvoidanceType")
        .Method<&NavMeshAgent::set_obstacleAvoidanceType>("set_obstacleAvoidanceType")
        .Method<&NavMeshAgent::walkableMask>("get_walkableMask")
        .Method<&NavMeshAgent::set_walkableMask>("set_walkableMask")
        .Method<&NavMeshAgent::autoTraverseOffMeshLink>("get_autoTraverseOffMeshLink")
        .Method<&NavMeshAgent::set_autoTraverseOffMeshLink>("set_autoTraverseOffMeshLink")
        .Method<&NavMeshAgent::autoBraking>("get_autoBraking")
        .Method<&NavMeshAgent::set_autoBraking>("set_autoBraking")
        .Method<&NavMeshAgent::autoRepath>("get_autoRepath")
        .Method<&NavMeshAgent::set_autoRepath>("set_autoRepath")
        .Method<&NavMeshAgent::destination>("get_destination")
        .Method<&NavMeshAgent::velocity>("get_velocity");
}
} // namespace DivivUvozev
