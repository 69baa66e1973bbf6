#pragma once
// DivivUvozev.NavMeshAgent: walks its game object to a destination over the
// level's navigation mesh; its settings read and write the component.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class NavMeshAgent : public Behaviour
{
public:
    // Whether a move request was placed.
    bool SetDestination(Vector3 target);
    Vector3 destination();
    void set_destination(Vector3 value) { SetDestination(value); }
    float remainingDistance();
    Vector3 velocity();
    // Holds the agent where it is until Resume().
    void Stop();
    void Resume();
    bool isOnOffMeshLink();
    // Puts an agent crossing a link at the link's end.
    void CompleteOffMeshLink();

    float radius();
    void set_radius(float value);
    float height();
    void set_height(float value);
    float speed();
    void set_speed(float value);
    float acceleration();
    void set_acceleration(float value);
    float angularSpeed();
    void set_angularSpeed(float value);
    float stoppingDistance();
    void set_stoppingDistance(float value);
    float baseOffset();
    void set_baseOffset(float value);
    int32_t avoidancePriority();
    void set_avoidancePriority(int32_t value);
    int32_t obstacleAvoidanceType();
    void set_obstacleAvoidanceType(int32_t value);
    int32_t walkableMask();
    void set_walkableMask(int32_t value);
    bool autoTraverseOffMeshLink();
    void set_autoTraverseOffMeshLink(bool value);
    bool autoBraking();
    void set_autoBraking(bool value);
    bool autoRepath();
    void set_autoRepath(bool value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshAgent>& b);
};
} // namespace DivivUvozev
