#pragma once
// DivivUvozev.Physics: ray casts through the 3D physics scene. A missing
// layer mask is every layer but "Ignore Raycast" (-5), a missing distance
// +infinity.
#include <limits>
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Physics/RaycastHit.h"

namespace DivivUvozev
{
class Physics
{
public:
    static constexpr int32_t kDefaultRaycastLayers = -5;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit into hitInfo; false on a miss (hitInfo then untouched).
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, in no order callers may rely on.
    static System::ArrayOf<RaycastHit> RaycastAll(Ray ray, float distance = kInfinity,
                                                  int32_t layerMask = kDefaultRaycastLayers);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics>& b);
};

InternalCallList PhysicsInternalCalls();
// One message per slot whose native is missing.
std::vector<std::string> CheckPhysicsInternalCalls();
// Adds Physics and RaycastHit to the engine image; after RegisterEngineImage. Runs once.
void RegisterPhysicsClasses();
} // namespace DivivUvozev
