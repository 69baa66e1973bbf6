#pragma once
// One cloth scene's step of a fixed frame, handed to a job: the scene, the
// smoothed cloth time step, the time scale and the gravity.
#include "Runtime/Core/Math/Vector3.h"

namespace PhysicsKit
{
class Scene;
}

struct ClothSceneJob
{
    PhysicsKit::Scene* scene;
    float deltaTime;
    float scale;
    Vector3f gravity;
};
