/*
 * Forwards navigation mesh queries from static script methods to engine functions bound by
 * signature text, and registers the navigation script classes. Each query hands over the addresses
 * of its own vector copies, and the engine fills the hit or path record that the caller supplied.
 * The call lists of the mesh, agent, obstacle and link classes are gathered here for one check.
 * Registration then adds the records and components to the engine image.
 */
#include "ScriptAPI/Navigation/NavMesh.h"

#include "ScriptAPI/Navigation/NavMeshAgent.h"
#include "ScriptAPI/Navigation/NavMeshObstacle.h"
#include "ScriptAPI/Navigation/OffMeshLink.h"

#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(Vector3*, NavMeshHit*, float, int32_t)> s_SamplePosition{
    "DivivUvozev.NavMesh::INTERNAL_CALL_SamplePosition(DivivUvozev.Vector3&,DivivUvozev.NavMeshHit&,System.Single,"
    "System.Int32)"};
InternalCall<bool(Vector3*, Vector3*, NavMeshHit*, int32_t)> s_Raycast{
    "DivivUvozev.NavMesh::INTERNAL_CALL_Raycast(DivivUvozev.Vector3&,DivivUvozev.Vector3&,DivivUvozev.NavMeshHit&,"
    "System.Int32)"};
// The path appears in the signature without an ampersand because it is an object of a class,
// passed as its plain pointer; the hit record above is a value and goes by reference.
InternalCall<bool(Vector3*, Vector3*, int32_t, NavMeshPath*)> s_CalculatePath{
    "DivivUvozev.NavMesh::INTERNAL_CALL_CalculatePathInternal(DivivUvozev.Vector3&,DivivUvozev.Vector3&,"
    "System.Int32,DivivUvozev.NavMeshPath)"};
InternalCall<float(int32_t)> s_GetLayerCost{"DivivUvozev.NavMesh::GetLayerCost(System.Int32)"};
InternalCall<int32_t(System::String*)> s_GetLayerFromName{
    "DivivUvozev.NavMesh::GetNavMeshLayerFromName(System.String)"};

// A call declared above but left out of this array is not covered by CheckNavigationInternalCalls.
InternalCallSlot* const kNavigationSlots[] = {&s_SamplePosition, &s_Raycast, &s_CalculatePath, &s_GetLayerCost,
                                              &s_GetLayerFromName};
} // namespace

InternalCallList NavigationInternalCalls() { return kNavigationSlots; }
std::vector<std::string> CheckNavigationInternalCalls() { return CheckInternalCallLists(
    {NavigationInternalCalls(), NavMeshAgentInternalCalls(), NavMeshObstacleInternalCalls(), OffMeshLinkInternalCalls()}); }

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask)
{
    return s_SamplePosition(&sourcePosition, &hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask)
{
    return s_Raycast(&sourcePosition, &targetPosition, &hit, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, Ref<NavMeshPath> path)
{
    // A null path answers false before the engine is called, since the reset below dereferences
    // it.
    if (!path)
        return false;
    // The reset comes before the query, so a path object used twice cannot show the corners of its
    // earlier route when the engine finds none.
    path->ClearCorners();
    return s_CalculatePath(&sourcePosition, &targetPosition, areaMask, path.Get());
}

float NavMesh::GetLayerCost(int32_t layer) { return s_GetLayerCost(layer); }

int32_t NavMesh::GetNavMeshLayerFromName(Ref<System::String> layerName) { return s_GetLayerFromName(layerName.Get()); }

void NavMeshPath::ClearCorners()
{
    // A zero-length array rather than null lets code that reads corners() after a clear take its
    // length without a null test.
    m_Corners = System::ArrayOf<Vector3>::New(0);
    m_Status = NavMeshPathStatus::PathInvalid;
}

void NavMeshHit::DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshHit>& b)
{
    b.Name("DivivUvozev", "NavMeshHit")
        .Field("m_Position", &NavMeshHit::m_Position)
        .Field("m_Normal", &NavMeshHit::m_Normal)
        .Field("m_Distance", &NavMeshHit::m_Distance)
        .Field("m_Mask", &NavMeshHit::m_Mask)
        .Field("m_Hit", &NavMeshHit::m_Hit);
}

void NavMeshPath::DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMeshPath>& b)
{
    b.Name("DivivUvozev", "NavMeshPath").Field("m_Corners", &NavMeshPath::m_Corners);
}

void NavMesh::DescribeScriptClass(ScriptRuntime::ClassBuilder<NavMesh>& b) { b.Name("DivivUvozev", "NavMesh"); }

void RegisterNavigationClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<NavMeshPathStatus>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // The guard above tests this type, so it has to stay among those registered here. Being an
    // enum it has no DescribeScriptClass, and is named directly through a builder.
    ScriptRuntime::ClassBuilder<NavMeshPathStatus>(image).Name("DivivUvozev", "NavMeshPathStatus");
    ScriptRuntime::RegisterClass<NavMeshHit>(image);
    ScriptRuntime::RegisterClass<NavMeshPath>(image);
    ScriptRuntime::RegisterClass<NavMesh>(image);
    ScriptRuntime::RegisterClass<NavMeshAgent>(image);
    ScriptRuntime::RegisterClass<NavMeshObstacle>(image);
    ScriptRuntime::RegisterClass<OffMeshLink>(image);
}
} // namespace DivivUvozev
