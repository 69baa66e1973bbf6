#pragma once
// DivivUvozev.NavMesh: queries of the level's navigation mesh (the one its
// navigation settings name), with the hit and path records they fill.
// Without a mesh every query answers false and leaves an empty record.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/Vector3.h"

#include <string>
#include <vector>

namespace DivivUvozev
{
// Every navigation layer.
constexpr int32_t kAllNavMeshLayers = -1;

struct NavMeshHit
{
    Vector3 m_Position;
    Vector3 m_Normal;
    float m_Distance = 0.0f;
    int32_t m_Mask = 0;
    int32_t m_Hit = 0;

    Vector3 position() const { return m_Position; }
    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    // The layer bit of the polygon hit.
    int32_t mask() const { return m_Mask; }
    bool hit() const { return m_Hit != 0; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshHit>& b);
};

enum class NavMeshPathStatus : int32_t
{
    PathComplete = 0,
    PathPartial = 1,
    PathInvalid = 2,
};

class NavMeshPath : public System::Object
{
public:
    System::ArrayOf<Vector3> m_Corners;
    NavMeshPathStatus m_Status = NavMeshPathStatus::PathInvalid;

    System::ArrayOf<Vector3> corners() const { return m_Corners; }
    NavMeshPathStatus status() const { return m_Status; }
    void ClearCorners();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshPath>& b);
};

class NavMesh
{
public:
    // The nearest point on the mesh within maxDistance of sourcePosition,
    // on a polygon of a layer in areaMask.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask);
    // Walks the surface from sourcePosition toward targetPosition; true when
    // an edge stops it (hit is where), false when the target is reached.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask);
    // The corners of the cheapest path into `path`; true when there is one,
    // complete or partial.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, Ref<NavMeshPath> path);
    static float GetLayerCost(int32_t layer);
    // The layer named so, or -1.
    static int32_t GetNavMeshLayerFromName(Ref<System::String> layerName);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMesh>& b);
};

InternalCallList NavigationInternalCalls();
InternalCallList NavMeshAgentInternalCalls();
InternalCallList NavMeshObstacleInternalCalls();
InternalCallList OffMeshLinkInternalCalls();
std::vector<std::string> CheckNavigationInternalCalls();
// Adds the navigation script classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterNavigationClasses();
} // namespace DivivUvozev
