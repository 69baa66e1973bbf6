#pragma once
// DivivUvozev.NavMeshObstacle: a cylinder agents steer around, or a box cut out of
// the mesh while carving is on.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class NavMeshObstacle : public Behaviour
{
public:
    float radius();
    void set_radius(float value);
    float height();
    void set_height(float value);
    bool carving();
    void set_carving(bool value);
    Vector3 velocity();
    void set_velocity(Vector3 value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshObstacle>& b);
};
} // namespace DivivUvozev
