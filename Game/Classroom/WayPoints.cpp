/*
 * Serves two kinds of path from the same child objects. Start copies the children's positions into
 * arrays, and GetPath walks these greedily, with one call of GetClosestWayPointTillTarget for each
 * step. The first FixedUpdate adds more children and asks WayPointGraph for a scan. The arrays are
 * not refilled then, so GetPath does not know of children added after Start.
 */
#include "Game/Classroom/WayPoints.h"

#include <algorithm>

#include "Game/Kit/KitText.h"
#include "Game/Pathfinding/WayPointGraph.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics/Physics.h"

namespace
{
using DivivUvozev::Vector3;

// The world origin stands for "no point", the value of an unfilled place in a path array. A way
// point must therefore not lie exactly there, as GetPath would leave it out.
bool IsOrigin(Vector3 point) { return point == Vector3::zero(); }
} // namespace

void WayPoints::Start()
{
    Ref<DivivUvozev::Transform> own = transform();
    _wpcount = own->childCount();
    _wayPoints = System::ArrayOf<Vector3>::New(_wpcount);
    _wayPointsGO = System::ArrayOf<Ref<DivivUvozev::GameObject>>::New(_wpcount);
    for (int32_t i = 0; i < _wpcount; ++i)
    {
        Ref<DivivUvozev::Transform> child = own->GetChild(i);
        _wayPoints[i] = child->position();
        // Both arrays share the child's index; the search reads the position from one and the name
        // for its log lines from the other.
        _wayPointsGO[i] = child->gameObject();
        // The markers are seen only while the scene is edited.
        if (Ref<DivivUvozev::Renderer> marker = _wayPointsGO[i]->renderer())
        {
            // Only children with a renderer are hidden and deactivated; the others stay active.
            marker->set_enabled(false);
            _wayPointsGO[i]->SetActive(false);
        }
    }
}

void WayPoints::FixedUpdate()
{
    if (_doneOnceInFixedUpdate)
        return;
    // Set before the work, so a missing graph is logged once and not at every physics step.
    _doneOnceInFixedUpdate = true;
    // The additions come before the scan so that the new children exist when the graph is built.
    AddAdditionalWayPoints();
    UpdateGraph();
}

void WayPoints::AddAdditionalWayPoints()
{
    // A tag listed twice in rootTags gives each of its objects two way points.
    for (const Ref<System::String>& tag : rootTags)
        for (const Ref<DivivUvozev::GameObject>& tagged : DivivUvozev::GameObject::FindGameObjectsWithTag(tag))
            CreateWayPointAtPosition(tagged->transform()->position(), tagged->name());
}

void WayPoints::CreateWayPointAtPosition(Vector3 position, Ref<System::String> name)
{
    Ref<DivivUvozev::Transform> own = transform();
    // The first child is the pattern for every copy, so at least one way point must be placed by
    // hand.
    if (own->childCount() == 0)
    {
        DivivUvozev::Debug::LogError(KitText::Join(this->name(), " has no way point to copy for ", name));
        return;
    }
    Ref<DivivUvozev::Transform> model = own->GetChild(0);
    Ref<DivivUvozev::GameObject> copy =
        As<DivivUvozev::GameObject>(Instantiate(model->gameObject(), position, model->rotation()));
    copy->transform()->set_parent(own);
    // An object named "Desk" yields the way point "DeskWp".
    copy->set_name(KitText::Join(name, "Wp"));
}

void WayPoints::UpdateGraph()
{
    Ref<DivivUvozev::GameObject> holder =
        DivivUvozev::GameObject::FindWithTag(System::String::New(WayPointGraph::kTag));
    if (!holder)
    {
        DivivUvozev::Debug::LogError(
            KitText::Join(name(), ": no game object tagged ", WayPointGraph::kTag, " was found"));
        return;
    }
    Ref<WayPointGraph> graph = holder->GetComponent<WayPointGraph>();
    if (!graph)
    {
        DivivUvozev::Debug::LogError(KitText::Join(name(), ": no path graph component was found on ", holder->name()));
        return;
    }
    graph->Scan();
}

// Returns the points to walk to, without the start. With one way point W on the way to T the steps
// are W, then T, and the result is [W, T].
System::ArrayOf<Vector3> WayPoints::GetPath(Vector3 from, Vector3 to)
{
    System::ArrayOf<Vector3> steps = System::ArrayOf<Vector3>::New(std::max(pathSteps, 0));
    Vector3 current = from;
    int32_t n = 0;
    // Ends at the target, at the origin or when the steps run out. With pathSteps at 7, a walk
    // that needs more stops at its seventh point, short of the target.
    while (n < pathSteps && !(current == to) && !IsOrigin(current))
    {
        steps[n] = GetClosestWayPointTillTarget(steps, n, current, current, to);
        current = steps[n];
        ++n;
    }
    // No step was made: start and target are equal, the start is the origin or pathSteps is not
    // positive. The caller still gets two points.
    if (n == 0)
    {
        System::ArrayOf<Vector3> direct = System::ArrayOf<Vector3>::New(2);
        direct[0] = from;
        direct[1] = to;
        return direct;
    }
    // The points found, without the origins; places left over stay at the origin.
    System::ArrayOf<Vector3> result = System::ArrayOf<Vector3>::New(std::max(n, 2));
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i)
        if (!IsOrigin(steps[i]))
            result[kept++] = steps[i];
    // Keeps the two-point minimum after a single step. If that step already led to the target, the
    // result is the target twice.
    if (n == 1)
        result[kept] = to;
    return result;
}

bool WayPoints::Blocked(Vector3 from, Vector3 to, int32_t wayPoint)
{
    DivivUvozev::RaycastHit hit;
    // The ray is cut at the way point's distance, so a collider behind it does not count. The
    // index serves only the log line.
    if (!DivivUvozev::Physics::Raycast(from, to - from, hit, Vector3::Distance(from, to)))
        return false;
    Ref<DivivUvozev::Collider> collider = hit.collider();
    DivivUvozev::Debug::Log(KitText::Join("There is something in front of the object! ",
                                          _wayPointsGO[wayPoint]->name(), ", ",
                                          collider ? collider->gameObject()->name() : nullptr));
    return true;
}

// Picks the next point after b on the way to the target; a is one more point to leave out, and
// GetPath passes the same point for both.
Vector3 WayPoints::GetClosestWayPointTillTarget(System::ArrayOf<Vector3> path, int32_t index, Vector3 a, Vector3 b,
                                                Vector3 target)
{
    if (b == target)
        return Vector3::zero();
    // The target is the fallback when no way point qualifies, and it is taken without the ray
    // test.
    Vector3 closest = target;
    // Keeps the look-back inside the array; an empty path gives -1 and no look-back at all.
    const int32_t lastVisited = std::min(index, static_cast<int32_t>(path.Length()) - 1);
    for (int32_t i = 0; i < _wpcount; ++i)
    {
        const Vector3 w = _wayPoints[i];
        // The box around b and the target, widened on each side. With the default 250 and 150, b
        // at (100, 100) and the target at (400, 200) allow x from -150 to 650 and y from -50 to
        // 350. z plays no part here, though it does in the distances.
        if (w.x < std::min(b.x, target.x) - wayPointsXPerimeter || w.x > std::max(b.x, target.x) + wayPointsXPerimeter ||
            w.y < std::min(b.y, target.y) - wayPointsYPerimeter || w.y > std::max(b.y, target.y) + wayPointsYPerimeter)
            continue;
        if (w == b || w == a)
            continue;
        // Looking back over the points already taken keeps the walk from going in circles.
        bool visited = false;
        for (int32_t j = lastVisited; j >= 0 && !visited; --j)
            visited = w == path[j];
        if (visited)
            continue;
        // Tested last, so rays are cast only for way points that passed the cheaper tests.
        if (checkRay && Blocked(b, w, i))
            continue;
        // The margin lets a slightly farther point win. With 20, a best distance of 300 gives way
        // to 310, and that in turn to 325, so the order of the children affects the result.
        if (Vector3::Distance(b, w) - Vector3::Distance(b, closest) < wayPointDistance)
        {
            closest = w;
            DivivUvozev::Debug::Log(KitText::Join("Closest ", _wayPointsGO[i]->name()));
        }
    }
    return closest;
}

void WayPoints::DescribeScriptClass(ScriptRuntime::ClassBuilder<WayPoints>& b)
{
    using C = WayPoints;
    b.Name("", "WayPoints")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("pathSteps", &C::pathSteps)
        .Field("wayPointsYPerimeter", &C::wayPointsYPerimeter)
        .Field("wayPointsXPerimeter", &C::wayPointsXPerimeter)
        .Field("wayPointDistance", &C::wayPointDistance)
        .Field("checkRay", &C::checkRay)
        .Field("rootTags", &C::rootTags)
        .Field("_wayPoints", &C::_wayPoints, ScriptRuntime::kFieldPrivate)
        .Field("_wayPointsGO", &C::_wayPointsGO, ScriptRuntime::kFieldPrivate)
        .Field("_wpcount", &C::_wpcount, ScriptRuntime::kFieldPrivate)
        .Field("_doneOnceInFixedUpdate", &C::_doneOnceInFixedUpdate, ScriptRuntime::kFieldPrivate)
        .Method<&C::Start>("Start")
        .Method<&C::FixedUpdate>("FixedUpdate")
        .Method<&C::AddAdditionalWayPoints>("AddAdditionalWayPoints")
        .Method<&C::CreateWayPointAtPosition>("CreateWayPointAtPosition")
        .Method<&C::UpdateGraph>("UpdateGraph")
        .Method<&C::GetPath>("GetPath")
        .Method<&C::GetClosestWayPointTillTarget>("GetClosestWayPointTillTarget");
}
