#pragma once
// DivivUvozev.Physics: ray, line, sphere and capsule queries of the 3D
// physics scene. A missing layer mask is every layer but "Ignore Raycast"
// (-5), a missing distance +infinity. A direction of length 1e-5 or less
// hits nothing.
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

    static bool Raycast(Vector3 origin, Vector3 direction, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers);
    // The nearest hit into hitInfo; false on a miss (hitInfo's collider null).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(Ray ray, float distance = kInfinity, int32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, in no order callers may rely on.
    static System::ArrayOf<RaycastHit> RaycastAll(Ray ray, float distance = kInfinity,
                                                  int32_t layerMask = kDefaultRaycastLayers);
    static System::ArrayOf<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance = kInfinity,
                                                  int32_t layermask = kDefaultRaycastLayers);
    // From start towards end, no further than end.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask = kDefaultRaycastLayers);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float distance = kInfinity, int32_t layerMask = kDefaultRaycastLayers);
    static bool SphereCast(Ray ray, float radius, float distance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers);
    static bool SphereCast(Ray ray, float radius, RaycastHit& hitInfo, float distance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers);
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask = kDefaultRaycastLayers);
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t layermask = kDefaultRaycastLayers);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics>& b);

private:
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layermask);
    static bool Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                     RaycastHit& hitInfo, float distance, int32_t layermask);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask);
};

InternalCallList PhysicsInternalCalls();
// One message per slot whose native is missing.
std::vector<std::string> CheckPhysicsInternalCalls();
// Adds the 3D physics script classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterPhysicsClasses();
} // namespace DivivUvozev
