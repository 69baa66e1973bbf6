// The natives of the navigation components' script classes.
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Navigation/NavigationBindings.h"
#include "ScriptAPI/Navigation/NavMeshAgent.h"
#include "ScriptAPI/Navigation/NavMeshObstacle.h"
#include "ScriptAPI/Navigation/OffMeshLink.h"

namespace
{
namespace S = DivivUvozev;

// Agent, Obstacle and Link are the one step from a script object to its engine component. They
// return references, so the natives below use the result without a test and leave judging self to
// the checked conversion.
NavMeshAgent& Agent(S::NavMeshAgent* self) { return ScriptingObjectToChecked<NavMeshAgent>(self); }
NavMeshObstacle& Obstacle(S::NavMeshObstacle* self) { return ScriptingObjectToChecked<NavMeshObstacle>(self); }
OffMeshLink& Link(S::OffMeshLink* self) { return ScriptingObjectToChecked<OffMeshLink>(self); }

// A serialized agent setting: read as stored; written, then checked and
// handed to the crowd.
template<auto Field> auto GetAgentField(S::NavMeshAgent* self) { return Agent(self).*Field; }
// Field is fixed at compile time, which gives each setting its own plain function for the call
// table. The table has to name T as well, because taking an address leaves no argument to deduce
// it from: <&A::m_Speed, float> is a void function of (agent, float).
template<auto Field, class T> void SetAgentField(S::NavMeshAgent* self, T value)
{
    NavMeshAgent& agent = Agent(self);
    agent.*Field = value;
    // Has to follow the store: the call takes no value, so it can only pick up the new setting
    // from the agent itself.
    agent.UpdateCrowdParameters();
}

// Vectors cross the script boundary by pointer, and the conversion makes an engine copy before the
// call. The returned bool is the agent's own answer.
bool AgentSetDestination(S::NavMeshAgent* self, S::Vector3* target) { return Agent(self).SetDestination(ToEngine(*target)); }
// A vector result is written through out instead of being returned; the velocity getters work the
// same way.
void AgentGetDestination(S::NavMeshAgent* self, S::Vector3* out) { *out = ToScript(Agent(self).GetDestination()); }
void AgentGetVelocity(S::NavMeshAgent* self, S::Vector3* out) { *out = ToScript(Agent(self).GetVelocity()); }
float AgentRemainingDistance(S::NavMeshAgent* self) { return Agent(self).GetRemainingDistance(); }
// The connection is a reference in which 0 stands for none, so any other value means the agent is
// on a link.
bool AgentIsOnOffMeshLink(S::NavMeshAgent* self) { return Agent(self).GetCurrentOffMeshConnection() != 0; }
void AgentStop(S::NavMeshAgent* self) { Agent(self).Stop(); }
void AgentResume(S::NavMeshAgent* self) { Agent(self).Resume(); }
void AgentCompleteOffMeshLink(S::NavMeshAgent* self) { Agent(self).CompleteOffMeshLink(); }
// Radius, height and base offset go through the agent's own setters, not SetAgentField, although
// their getters read the fields directly. Moving them to the template would bypass whatever those
// setters do beyond storing.
void AgentSetRadius(S::NavMeshAgent* self, float value) { Agent(self).SetRadius(value); }
void AgentSetHeight(S::NavMeshAgent* self, float value) { Agent(self).SetHeight(value); }
void AgentSetBaseOffset(S::NavMeshAgent* self, float value) { Agent(self).SetBaseOffset(value); }
// The mask is unsigned in the engine and signed in script, with the same 32 bits: all layers set,
// 0xFFFFFFFF, reads as -1 in script, and -1 written back sets every bit again.
int32_t AgentGetWalkableMask(S::NavMeshAgent* self) { return int32_t(Agent(self).m_WalkableMask); }
void AgentSetWalkableMask(S::NavMeshAgent* self, int32_t value)
{
    // The cast makes T uint32_t, so the bits are already in the engine's form when stored, and the
    // crowd update still follows.
    SetAgentField<&NavMeshAgent::m_WalkableMask>(self, uint32_t(value));
}

// Obstacle getters for radius, height and carving read the stored field, while the setters call
// the component's methods, so a script's change is never a bare write to the field.
float ObstacleGetRadius(S::NavMeshObstacle* self) { return Obstacle(self).m_Radius; }
void ObstacleSetRadius(S::NavMeshObstacle* self, float value) { Obstacle(self).SetRadius(value); }
float ObstacleGetHeight(S::NavMeshObstacle* self) { return Obstacle(self).m_Height; }
void ObstacleSetHeight(S::NavMeshObstacle* self, float value) { Obstacle(self).SetHeight(value); }
bool ObstacleGetCarving(S::NavMeshObstacle* self) { return Obstacle(self).m_Carve; }
void ObstacleSetCarving(S::NavMeshObstacle* self, bool value) { Obstacle(self).SetCarving(value); }
void ObstacleGetVelocity(S::NavMeshObstacle* self, S::Vector3* out) { *out = ToScript(Obstacle(self).GetVelocity()); }
// The new velocity is reported to the obstacle as a change, with no field written here; the getter
// asks GetVelocity in turn.
void ObstacleSetVelocity(S::NavMeshObstacle* self, S::Vector3* value) { Obstacle(self).OnVelocityChanged(ToEngine(*value)); }

// Links follow the obstacle pattern: fields are read directly and changes go through the
// component's setters.
bool LinkGetActivated(S::OffMeshLink* self) { return Link(self).m_Activated; }
void LinkSetActivated(S::OffMeshLink* self, bool value) { Link(self).SetActivated(value); }
// Occupancy is asked of the link and has no setter in the table, so scripts can only read it.
bool LinkGetOccupied(S::OffMeshLink* self) { return Link(self).IsOccupied(); }
float LinkGetCostOverride(S::OffMeshLink* self) { return Link(self).m_CostOverride; }
void LinkSetCostOverride(S::OffMeshLink* self, float value) { Link(self).SetCostOverride(value); }
bool LinkGetBiDirectional(S::OffMeshLink* self) { return Link(self).m_BiDirectional; }
void LinkSetBiDirectional(S::OffMeshLink* self, bool value) { Link(self).SetBiDirectional(value); }
// This is a single layer number, unlike the agent's walkable mask, where each layer is a bit:
// layer 3 is 3 here but 8 in a mask.
int32_t LinkGetLayer(S::OffMeshLink* self) { return int32_t(Link(self).m_NavMeshLayer); }
void LinkSetLayer(S::OffMeshLink* self, int32_t value) { Link(self).SetNavMeshLayer(uint32_t(value)); }
bool LinkGetAutoUpdate(S::OffMeshLink* self) { return Link(self).m_AutoUpdatePositions; }
void LinkSetAutoUpdate(S::OffMeshLink* self, bool value) { Link(self).SetAutoUpdatePositions(value); }
// Scripts get the wrapper object of the engine transform, held by a Ref, and never the engine
// pointer itself.
Ref<S::Transform> LinkGetStart(S::OffMeshLink* self) { return ScriptingWrapperFor<S::Transform>(Link(self).m_Start); }
void LinkSetStart(S::OffMeshLink* self, S::Transform* value)
{
    // Two Transform types meet here: S::Transform is the script's and ::Transform the engine's.
    // The conversion is not the checked one used for self, and its result is handed on without
    // being dereferenced here.
    Link(self).SetStartTransform(ScriptingObjectTo<::Transform>(value));
}
Ref<S::Transform> LinkGetEnd(S::OffMeshLink* self) { return ScriptingWrapperFor<S::Transform>(Link(self).m_End); }
// Same conversion as for the start; the two ends are set independently, so changing both takes two
// calls.
void LinkSetEnd(S::OffMeshLink* self, S::Transform* value) { Link(self).SetEndTransform(ScriptingObjectTo<::Transform>(value)); }
} // namespace

// Pairs each script method's full name with its native. The pairing is by string, so renaming a
// script method means changing its entry too. The INTERNAL_ names are those whose natives take
// vectors by pointer; the others pass plain values or objects.
void RegisterNavMeshComponentBindings()
{
    using A = NavMeshAgent;
    // A setting handled by the templates needs the same field in its get and set entries, since
    // nothing else ties the two together. Entries with a named setter, such as radius, must keep
    // it.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.NavMeshAgent::INTERNAL_CALL_SetDestination", &AgentSetDestination},
        {"DivivUvozev.NavMeshAgent::INTERNAL_get_destination", &AgentGetDestination},
        {"DivivUvozev.NavMeshAgent::INTERNAL_get_velocity", &AgentGetVelocity},
        {"DivivUvozev.NavMeshAgent::get_remainingDistance", &AgentRemainingDistance},
        {"DivivUvozev.NavMeshAgent::get_isOnOffMeshLink", &AgentIsOnOffMeshLink},
        {"DivivUvozev.NavMeshAgent::Stop", &AgentStop},
        {"DivivUvozev.NavMeshAgent::Resume", &AgentResume},
        {"DivivUvozev.NavMeshAgent::CompleteOffMeshLink", &AgentCompleteOffMeshLink},
        {"DivivUvozev.NavMeshAgent::get_radius", &GetAgentField<&A::m_Radius>},
        {"DivivUvozev.NavMeshAgent::set_radius", &AgentSetRadius},
        {"DivivUvozev.NavMeshAgent::get_height", &GetAgentField<&A::m_Height>},
        {"DivivUvozev.NavMeshAgent::set_height", &AgentSetHeight},
        {"DivivUvozev.NavMeshAgent::get_speed", &GetAgentField<&A::m_Speed>},
        {"DivivUvozev.NavMeshAgent::set_speed", &SetAgentField<&A::m_Speed, float>},
        {"DivivUvozev.NavMeshAgent::get_acceleration", &GetAgentField<&A::m_Acceleration>},
        {"DivivUvozev.NavMeshAgent::set_acceleration", &SetAgentField<&A::m_Acceleration, float>},
        {"DivivUvozev.NavMeshAgent::get_angularSpeed", &GetAgentField<&A::m_AngularSpeed>},
        {"DivivUvozev.NavMeshAgent::set_angularSpeed", &SetAgentField<&A::m_AngularSpeed, float>},
        {"DivivUvozev.NavMeshAgent::get_stoppingDistance", &GetAgentField<&A::m_StoppingDistance>},
        {"DivivUvozev.NavMeshAgent::set_stoppingDistance", &SetAgentField<&A::m_StoppingDistance, float>},
        {"DivivUvozev.NavMeshAgent::get_baseOffset", &GetAgentField<&A::m_BaseOffset>},
        {"DivivUvozev.NavMeshAgent::set_baseOffset", &AgentSetBaseOffset},
        {"DivivUvozev.NavMeshAgent::get_avoidancePriority", &GetAgentField<&A::avoidancePriority>},
        {"DivivUvozev.NavMeshAgent::set_avoidancePriority", &SetAgentField<&A::avoidancePriority, int32_t>},
        {"DivivUvozev.NavMeshAgent::get_obstacleAvoidanceType", &GetAgentField<&A::m_ObstacleAvoidanceType>},
        {"DivivUvozev.NavMeshAgent::set_obstacleAvoidanceType", &SetAgentField<&A::m_ObstacleAvoidanceType, int32_t>},
        {"DivivUvozev.NavMeshAgent::get_walkableMask", &AgentGetWalkableMask},
        {"DivivUvozev.NavMeshAgent::set_walkableMask", &AgentSetWalkableMask},
        {"DivivUvozev.NavMeshAgent::get_autoTraverseOffMeshLink", &GetAgentField<&A::m_AutoTraverseOffMeshLink>},
        {"DivivUvozev.NavMeshAgent::set_autoTraverseOffMeshLink", &SetAgentField<&A::m_AutoTraverseOffMeshLink, bool>},
        {"DivivUvozev.NavMeshAgent::get_autoBraking", &GetAgentField<&A::m_AutoBraking>},
        {"DivivUvozev.NavMeshAgent::set_autoBraking", &SetAgentField<&A::m_AutoBraking, bool>},
        {"DivivUvozev.NavMeshAgent::get_autoRepath", &GetAgentField<&A::m_AutoRepath>},
        {"DivivUvozev.NavMeshAgent::set_autoRepath", &SetAgentField<&A::m_AutoRepath, bool>},
        {"DivivUvozev.NavMeshObstacle::get_radius", &ObstacleGetRadius},
        {"DivivUvozev.NavMeshObstacle::set_radius", &ObstacleSetRadius},
        {"DivivUvozev.NavMeshObstacle::get_height", &ObstacleGetHeight},
        {"DivivUvozev.NavMeshObstacle::set_height", &ObstacleSetHeight},
        {"DivivUvozev.NavMeshObstacle::get_carving", &ObstacleGetCarving},
        {"DivivUvozev.NavMeshObstacle::set_carving", &ObstacleSetCarving},
        {"DivivUvozev.NavMeshObstacle::INTERNAL_get_velocity", &ObstacleGetVelocity},
        {"DivivUvozev.NavMeshObstacle::INTERNAL_set_velocity", &ObstacleSetVelocity},
        {"DivivUvozev.OffMeshLink::get_activated", &LinkGetActivated},
        {"DivivUvozev.OffMeshLink::set_activated", &LinkSetActivated},
        {"DivivUvozev.OffMeshLink::get_occupied", &LinkGetOccupied},
        {"DivivUvozev.OffMeshLink::get_costOverride", &LinkGetCostOverride},
        {"DivivUvozev.OffMeshLink::set_costOverride", &LinkSetCostOverride},
        {"DivivUvozev.OffMeshLink::get_biDirectional", &LinkGetBiDirectional},
        {"DivivUvozev.OffMeshLink::set_biDirectional", &LinkSetBiDirectional},
        {"DivivUvozev.OffMeshLink::get_navMeshLayer", &LinkGetLayer},
        {"DivivUvozev.OffMeshLink::set_navMeshLayer", &LinkSetLayer},
        {"DivivUvozev.OffMeshLink::get_autoUpdatePositions", &LinkGetAutoUpdate},
        {"DivivUvozev.OffMeshLink::set_autoUpdatePositions", &LinkSetAutoUpdate},
        {"DivivUvozev.OffMeshLink::get_startTransform", &LinkGetStart},
        {"DivivUvozev.OffMeshLink::set_startTransform", &LinkSetStart},
        {"DivivUvozev.OffMeshLink::get_endTransform", &LinkGetEnd},
        {"DivivUvozev.OffMeshLink::set_endTransform", &LinkSetEnd},
    };
    // The table is handed over whole, and nothing above has any effect before this call.
    // RegisterNavigationBindings makes it part of the navigation area.
    RegisterInternalCalls(calls);
}
