/*
 * Gives scripts the navigation obstacle component by forwarding its radius, height, carving flag
 * and velocity to engine functions. The object keeps no copy of these values, so each read and
 * write reaches the engine through a slot. The same slots are listed for the shared navigation
 * check, and the accessors are registered under their script names.
 */
#include "ScriptAPI/Navigation/NavMeshObstacle.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Navigation/NavMesh.h"

namespace DivivUvozev
{
namespace
{
InternalCall<float(NavMeshObstacle*)> s_ObstacleGet_radius{"DivivUvozev.NavMeshObstacle::get_radius()"};
InternalCall<void(NavMeshObstacle*, float)> s_ObstacleSet_radius{"DivivUvozev.NavMeshObstacle::set_radius(System.Single)"};
InternalCall<float(NavMeshObstacle*)> s_ObstacleGet_height{"DivivUvozev.NavMeshObstacle::get_height()"};
InternalCall<void(NavMeshObstacle*, float)> s_ObstacleSet_height{"DivivUvozev.NavMeshObstacle::set_height(System.Single)"};
InternalCall<bool(NavMeshObstacle*)> s_ObstacleGet_carving{"DivivUvozev.NavMeshObstacle::get_carving()"};
InternalCall<void(NavMeshObstacle*, bool)> s_ObstacleSet_carving{"DivivUvozev.NavMeshObstacle::set_carving(System.Boolean)"};
// Both velocity calls take a pointer and return nothing; the getter writes through it and the
// setter reads the new value from it.
InternalCall<void(NavMeshObstacle*, Vector3*)> s_ObstacleGet_velocity{"DivivUvozev.NavMeshObstacle::INTERNAL_get_velocity(DivivUvozev.Vector3&)"};
InternalCall<void(NavMeshObstacle*, Vector3*)> s_ObstacleSet_velocity{"DivivUvozev.NavMeshObstacle::INTERNAL_set_velocity(DivivUvozev.Vector3&)"};

// A slot added above needs an entry here too, so that the shared check covers it.
InternalCallSlot* const kNavMeshObstacleSlots[] = {&s_ObstacleGet_radius, &s_ObstacleSet_radius, &s_ObstacleGet_height, &s_ObstacleSet_height, &s_ObstacleGet_carving, &s_ObstacleSet_carving, &s_ObstacleGet_velocity, &s_ObstacleSet_velocity};
} // namespace

InternalCallList NavMeshObstacleInternalCalls() { return kNavMeshObstacleSlots; }

float NavMeshObstacle::radius() { return s_ObstacleGet_radius(this); }
void NavMeshObstacle::set_radius(float value) { s_ObstacleSet_radius(this, value); }
float NavMeshObstacle::height() { return s_ObstacleGet_height(this); }
void NavMeshObstacle::set_height(float value) { s_ObstacleSet_height(this, value); }
bool NavMeshObstacle::carving() { return s_ObstacleGet_carving(this); }
void NavMeshObstacle::set_carving(bool value) { s_ObstacleSet_carving(this, value); }
Vector3 NavMeshObstacle::velocity()
{
    // Storage for the engine to fill; the caller receives a copy, so a change to it takes effect
    // only through set_velocity.
    Vector3 value;
    s_ObstacleGet_velocity(this, &value);
    return value;
}
// The address is that of the by-value parameter, which stays valid for the length of the call.
void NavMeshObstacle::set_velocity(Vector3 value) { s_ObstacleSet_velocity(this, &value); }

void NavMeshObstacle::DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshObstacle>& b)
{
    // Behaviour is named as the script base class to match the C++ inheritance. Each of the four
    // properties has both accessors.
    b.Name("DivivUvozev", "NavMeshObstacle")
        .Base<Behaviour>()
        .Method<&NavMeshObstacle::radius>("get_radius")
        .Method<&NavMeshObstacle::set_radius>("set_radius")
        .Method<&NavMeshObstacle::height>("get_height")
        .Method<&NavMeshObstacle::set_height>("set_height")
        .Method<&NavMeshObstacle::carving>("get_carving")
        .Method<&NavMeshObstacle::set_carving>("set_carving")
        .Method<&NavMeshObstacle::velocity>("get_velocity")
        .Method<&NavMeshObstacle::set_velocity>("set_velocity");
}
} // namespace DivivUvozev
