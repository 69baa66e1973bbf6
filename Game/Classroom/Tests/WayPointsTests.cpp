// The classroom's way points in the player: markers hidden at start, extra
// points at tagged objects on the first fixed step with the graph rescanned,
// the two rescan errors, and the straight way-point paths with their ray
// checks.
#include <gtest/gtest.h>

#include "Game/Classroom/WayPoints.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Pathfinding/WayPointGraph.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

// Builds the JSON of a Transform component. std::to_string writes six decimals, so 150 becomes
// 150.000000.
std::string At(float x, float y)
{
    return R"({"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + R"(, "z": 0}}})";
}

// The Transform comes first in the component list and more is pasted straight after it, so a
// non-empty more must start with its own comma. A null tag leaves the tag key out altogether.
std::string SceneObject(const char* name, float x, float y, const std::string& more = "", const char* tag = nullptr)
{
    std::string object = std::string(R"({"class": "GameObject", "name": ")") + name + "\"";
    if (tag)
        object.append(R"(, "tag": ")").append(tag).append("\"");
    return object + R"(, "components": [)" + At(x, y) + more + "]}";
}

// Way points W0 (with a marker sprite), W1 and W2; a classmate tagged "Mate"
// close to W1; a desk (3D box) on the line from W0 to W1 and a rug (2D box)
// at the same place.
std::string Scene()
{
    // The desk and the rug stand at (150, 25), the midpoint of W0 (100, 0) and W1 (200, 50), while
    // the line from W0 to W2 runs along y 0, below the boxes' lower edge at y 20. Moving any of
    // these changes which rays hit, and so the paths the tests expect.
    return R"({"objects": [
    {"class": "GameObject", "name": "WayPoints", "tag": "WayPoints", "components": [{"class": "Transform"},
        {"class": "MonoBehaviour", "script": "WayPoints", "fields": {"rootTags": ["Mate"]}}],
     "children": [)" +
           SceneObject("W0", 100, 0, R"(, {"class": "SpriteRenderer"})") + "," + SceneObject("W1", 200, 50) + "," +
           SceneObject("W2", 300, 0) + R"(]},
    {"class": "GameObject", "name": "Graph", "tag": "PathGraph", "components": [
        {"class": "MonoBehaviour", "script": "WayPointGraph", "fields": {"connectionDistance": 250}}]},
    )" + SceneObject("Kid", 250, 20, "", "Mate") +
           ",\n" + SceneObject("Desk", 150, 25, R"(, {"class": "BoxCollider", "fields": {"m_Size": {"x": 10, "y": 10, "z": 100}}})") +
           ",\n" + SceneObject("Rug", 150, 25, R"(, {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 10, "y": 10}}})") +
           R"(
]})";
}

class WayPointsTest : public KitPlayerTest
{
protected:
    // A failed build is recorded with the builder's output and also returned, so the caller learns
    // of it too.
    bool WriteBundle(const std::string& folder) override
    {
        WriteKitManagers(m_Content.Path(), {"Scenes/Class.json"}, {"WayPoints", "PathGraph", "Mate"});
        WriteContentFile(m_Content.Path(), "Scenes/Class.json", Scene());
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }

    void SetUp() override
    {
        KitPlayerTest::SetUp();
        StepFrames(3);  // Start, then at least one fixed step
        m_WayPoints = Find("WayPoints")->GetComponent<WayPoints>();
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test goes on to use
        // an empty m_WayPoints.
        ASSERT_TRUE(m_WayPoints);
    }

    // The reference is dropped before the base class tears down, so the fixture holds no scene
    // component while that runs.
    void TearDown() override
    {
        m_WayPoints = nullptr;
        KitPlayerTest::TearDown();
    }

    static Ref<GameObject> Find(const char* name) { return GameObject::Find(System::String::New(name)); }

    // Copies the returned points into a vector, so that tests can compare them with plain
    // initializer lists.
    std::vector<Vector3> GetPath(Vector3 from, Vector3 to)
    {
        std::vector<Vector3> points;
        for (Vector3 point : m_WayPoints->GetPath(from, to))
            points.push_back(point);
        return points;
    }

    // A message counts when it equals the whole text, not when it merely contains it. Tests call
    // ClearLog first, so that lines from the start-up frames do not satisfy the check.
    bool Logged(const std::string& wanted) const
    {
        for (const std::string& message : Messages())
            if (message == wanted)
                return true;
        return false;
    }

    TempFolder m_Content;
    Ref<WayPoints> m_WayPoints;
};

testing::AssertionResult SamePoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& wanted)
{
    // Sizes are compared first, so the loop never reads past the end of wanted; it stops at the
    // first difference.
    bool same = actual.size() == wanted.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i] == wanted[i];
    if (same)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    for (Vector3 point : actual)
        failure << "(" << point.x << ", " << point.y << ", " << point.z << ") ";
    return failure;
}

// These repeat the positions written in Scene and have to change with them.
const Vector3 W0{100, 0, 0}, W1{200, 50, 0}, W2{300, 0, 0};

TEST_F(WayPointsTest, MarkersAreHiddenAndTaggedObjectsGetAWayPointTheGraphTakesIn)
{
    Ref<GameObject> marker = Find("W0");
    EXPECT_FALSE(marker);  // deactivated, so no longer found by name
    Ref<DivivUvozev::Transform> root = Find("WayPoints")->transform();
    // W0, W1 and W2 are children 0 to 2, so the added point is the fourth, at index 3.
    ASSERT_EQ(root->childCount(), 4);
    Ref<GameObject> added = root->GetChild(3)->gameObject();
    EXPECT_EQ(added->name()->ToUTF8(), "KidWp");
    EXPECT_TRUE(added->transform()->position() == (Vector3{250, 20, 0}));
    EXPECT_FALSE(root->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(root->GetChild(0)->gameObject()->renderer()->enabled());
    // Four nodes, the scene's three and KidWp, show that the graph was scanned after the point was
    // added.
    EXPECT_EQ(WayPointGraph::Find()->nodeCount(), 4);
    // Only once: later fixed steps add nothing.
    StepFrames(5);
    EXPECT_EQ(root->childCount(), 4);
}

TEST_F(WayPointsTest, GetPathWalksTheWayPointsTowardTheTargetButNeverTheAddedOnes)
{
    // The desk would block the ray from W0 to W1. With it gone the walk is decided by distance:
    // from W1, KidWp is about 58 units away and W2 about 112.
    Find("Desk")->SetActive(false);
    // KidWp would be the closest from W1 if it were among the way points.
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {W0, W1, W2, {400, 0, 0}}));
    m_WayPoints->pathSteps = 2;  // out of steps: ends at the last way point found
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {W0, W1}));
    // With a single step the path still ends at the target after W0, unlike the two-step path
    // above.
    m_WayPoints->pathSteps = 1;
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {W0, {400, 0, 0}}));
}

// Three inputs bypass the way points: a start equal to the target, a start at the origin, and no
// steps allowed. Each gives the start followed by the target, even when both are the same point.
TEST_F(WayPointsTest, GetPathFromTheTargetOrFromTheOriginIsTheDirectPair)
{
    EXPECT_TRUE(SamePoints(GetPath({400, 0, 0}, {400, 0, 0}), {{400, 0, 0}, {400, 0, 0}}));
    EXPECT_TRUE(SamePoints(GetPath({0, 0, 0}, {400, 0, 0}), {{0, 0, 0}, {400, 0, 0}}));
    m_WayPoints->pathSteps = 0;
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {{50, 0, 0}, {400, 0, 0}}));
}

// W1 is passed over for the step from W0 but not for good: the walk goes to W2 and reaches W1 from
// there, where the line is clear. With checkRay off the desk still stands, yet the order by
// distance returns.
TEST_F(WayPointsTest, AWayPointBehindA3DColliderIsSkippedAndLoggedWhileA2DOneDoesNotBlock)
{
    ClearLog();
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {W0, W2, W1, {400, 0, 0}}));
    EXPECT_TRUE(Logged("There is something in front of the object! W1, Desk"));
    EXPECT_TRUE(Logged("Closest W2"));
    m_WayPoints->checkRay = false;
    EXPECT_TRUE(SamePoints(GetPath({50, 0, 0}, {400, 0, 0}), {W0, W1, W2, {400, 0, 0}}));
}

// Graph stays inactive in the second half too, so the search by tag lands on Empty, which has the
// tag but no graph component.
TEST_F(WayPointsTest, AMissingGraphOrGraphComponentIsLoggedAndNothingRescanned)
{
    Ref<GameObject> graph = Find("Graph");
    graph->SetActive(false);
    ClearLog();
    m_WayPoints->UpdateGraph();
    EXPECT_TRUE(Logged("WayPoints: no game object tagged PathGraph was found"));

    Ref<GameObject> empty = GameObject::New(System::String::New("Empty"));
    empty->set_tag(System::String::New("PathGraph"));
    ClearLog();
    m_WayPoints->UpdateGraph();
    EXPECT_TRUE(Logged("WayPoints: no path graph component was found on Empty"));
}
} // namespace
