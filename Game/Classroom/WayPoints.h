#pragma once
// WayPoints: the root of the classroom's way points. Its children are the
// path graph's nodes; at the first fixed step it adds a way point at every
// object carrying one of `rootTags` and has the graph rescanned. GetPath
// builds a straight way-point path from its own list, without the graph.
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class WayPoints : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;

    int32_t pathSteps = 7;
    float wayPointsYPerimeter = 150;
    float wayPointsXPerimeter = 250;
    float wayPointDistance = 20;
    bool checkRay = true;
    System::ArrayOf<Ref<System::String>> rootTags;

    void Start();
    void FixedUpdate();
    void AddAdditionalWayPoints();
    void CreateWayPointAtPosition(Vector3 position, Ref<System::String> name);
    void UpdateGraph();

    System::ArrayOf<Vector3> GetPath(Vector3 from, Vector3 to);
    Vector3 GetClosestWayPointTillTarget(System::ArrayOf<Vector3> path, int32_t index, Vector3 a, Vector3 b,
                                         Vector3 target);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WayPoints>& b);

private:
    bool Blocked(Vector3 from, Vector3 to, int32_t wayPoint);

    System::ArrayOf<Vector3> _wayPoints;
    System::ArrayOf<Ref<DivivUvozev::GameObject>> _wayPointsGO;
    int32_t _wpcount = 0;
    bool _doneOnceInFixedUpdate = false;
};
