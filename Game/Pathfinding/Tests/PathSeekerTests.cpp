// Path requests as the game makes them: a seeker and the scene's graph in the
// player, answered from the seeker's Update in a later frame.
#include <gtest/gtest.h>

#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Game/Pathfinding/WayPointGraph.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

// Collects the answers it is given, with the frame each came in.
class PathListener : public System::Object
{
public:
    // These are static, so they outlive a single test; SetUp and TearDown have to empty them or
    // one test would see another's answers.
    static inline std::vector<Ref<Path>> answers;
    static inline std::vector<int32_t> frames;
    static inline Ref<PathSeeker> askAgain;  // when set, the first answer asks once more

    void Heard(Ref<Path> path)
    {
        answers.push_back(path);
        frames.push_back(DivivUvozev::Time::frameCount());
        if (Ref<PathSeeker> seeker = askAgain)
        {
            // Cleared so that the second answer does not ask again; otherwise each answer would
            // queue another request without end.
            askAgain = nullptr;
            seeker->StartPath({100, 100, 0}, {300, 100, 0}, Path::OnPathDelegate::New<&PathListener::Heard>(Ref<PathListener>(this)));
        }
    }
    // Records nothing, so a request answered here leaves the count of answers unchanged.
    void Fails(Ref<Path>) { ScriptRuntime::Raise<System::InvalidOperationException>("listener broke"); }
};

// Builds the JSON of one way point at (x, 100, 0). The name is pasted in unescaped, so it must not
// hold quotes or backslashes.
std::string Node(const char* name, float x, bool active = true)
{
    return std::string(R"({"class": "GameObject", "name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + std::to_string(x) +
           R"(, "y": 100, "z": 0}}}]})";
}

// Three way points in a row, 200 apart, the middle one inactive; the graph
// joins nodes within 250.
std::string Scene()
{
    // The children are scanned in this order, so A, B and C become nodes 0, 1 and 2. A and C lie
    // 400 apart, beyond the 250 limit, so a route between them exists only if the inactive B was
    // scanned too.
    return R"({"objects": [
    {"class": "GameObject", "name": "WayPoints", "tag": "WayPoints", "components": [{"class": "Transform"}],
     "children": [)" + Node("A", 100) + "," + Node("B", 300, false) + "," + Node("C", 500) + R"(]},
    {"class": "GameObject", "name": "Graph", "tag": "PathGraph", "components": [
        {"class": "MonoBehaviour", "script": "WayPointGraph", "fields": {"connectionDistance": 250}}]},
    {"class": "GameObject", "name": "Hero", "components": [{"class": "MonoBehaviour", "script": "PathSeeker"}]}
]})";
}

class PathSeekerTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // The two tags are the ones the graph looks for: "WayPoints" for the root of its nodes and
        // "PathGraph" for its own object.
        WriteKitManagers(m_Content.Path(), {"Scenes/Walk.json"}, {"WayPoints", "PathGraph"});
        WriteContentFile(m_Content.Path(), "Scenes/Walk.json", Scene());
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // that returns void.
        EXPECT_TRUE(built) << output;
        return built;
    }

    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<PathListener>()->registered)
        {
            ScriptRuntime::ClassBuilder<PathListener>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("KitTests", "PathListener")
                .Method<&PathListener::Heard>("Heard")
                .Method<&PathListener::Fails>("Fails");
        }
        PathListener::answers.clear();
        PathListener::frames.clear();
        // Made after the base SetUp, as the listener has to live in the runtime that the player
        // has booted.
        m_Listener = MakeRef<PathListener>();
        StepFrames(1);
        m_Seeker = GameObject::Find(System::String::New("Hero"))->GetComponent<PathSeeker>();
        ASSERT_TRUE(m_Seeker);
    }

    void TearDown() override
    {
        // The references are dropped before the base class tears the player down, so none of them
        // outlasts the runtime its object was made in.
        PathListener::answers.clear();
        PathListener::askAgain = nullptr;
        m_Seeker = nullptr;
        m_Listener = nullptr;
        KitPlayerTest::TearDown();
    }

    // Asks for a path and steps one frame; the one answer it brought.
    Ref<Path> Walk(Vector3 from, Vector3 to)
    {
        // Counting from here lets a test call Walk several times, since the answers pile up in one
        // list.
        const size_t before = PathListener::answers.size();
        m_Seeker->StartPath(from, to, Heard());
        StepFrames(1);
        EXPECT_EQ(PathListener::answers.size(), before + 1);
        // Null when nothing has been answered at all, which is why callers assert on the path
        // before they read it.
        return PathListener::answers.empty() ? nullptr : PathListener::answers.back();
    }

    Ref<Path::OnPathDelegate> Heard() { return Path::OnPathDelegate::New<&PathListener::Heard>(m_Listener); }

    static std::vector<Vector3> Points(const Ref<Path>& path)
    {
        std::vector<Vector3> points;
        for (Vector3 point : path->vectorPath)
            points.push_back(point);
        return points;
    }

    TempFolder m_Content;
    Ref<PathSeeker> m_Seeker;
    Ref<PathListener> m_Listener;  // made in the booted player's runtime
};

// Compares the coordinates one by one with exact equality instead of relying on the vector's own
// operator, so a path that ends merely close to the requested point fails. On a mismatch the
// message lists the points actually received.
testing::AssertionResult SamePoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& wanted)
{
    bool same = actual.size() == wanted.size();
    // The size comparison comes first and stops the loop at once when it fails, so wanted is never
    // indexed past its end.
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].x == wanted[i].x && actual[i].y == wanted[i].y && actual[i].z == wanted[i].z;
    if (same)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    for (Vector3 point : actual)
        failure << "(" << point.x << ", " << point.y << ", " << point.z << ") ";
    return failure;
}

TEST_F(PathSeekerTest, TheAnswerComesOnceInALaterFrameAndEndsExactlyAtTheEnd)
{
    const int32_t asked = DivivUvozev::Time::frameCount();
    m_Seeker->StartPath({100, 100, 0}, {520, 100, 0}, Heard());
    EXPECT_EQ(m_Seeker->pendingCount(), 1);
    EXPECT_TRUE(PathListener::answers.empty());
    // One frame is enough for the answer; the further two would show up a second answer to the
    // same request.
    StepFrames(3);
    ASSERT_EQ(PathListener::answers.size(), 1u);
    EXPECT_GT(PathListener::frames[0], asked);
    const Ref<Path> path = PathListener::answers[0];
    EXPECT_FALSE(path->error);
    // The start is node A itself, so it appears once; the inactive B is a node.
    EXPECT_TRUE(SamePoints(Points(path), std::vector<Vector3>{{100, 100, 0}, {300, 100, 0}, {500, 100, 0}, {520, 100, 0}}));
}

// The start is about 22 from A, so it is kept as a point of its own before A. The end equals C, so
// C and the end make one point, and the path has four points instead of five.
TEST_F(PathSeekerTest, AStartOffTheGraphLeadsOntoItAndAnEndOnANodeIsNotRepeated)
{
    const Ref<Path> path = Walk({90, 80, 0}, {500, 100, 0});
    ASSERT_TRUE(path);
    EXPECT_TRUE(SamePoints(Points(path), std::vector<Vector3>{{90, 80, 0}, {100, 100, 0}, {300, 100, 0}, {500, 100, 0}}));
}

TEST_F(PathSeekerTest, APointOutOfReachIsAnErrorNamingThePoint)
{
    // The nearest node to x = 2000 is C at 500, which is 1500 away against a limit of 250.
    const Ref<Path> path = Walk({100, 100, 0}, {2000, 100, 0});
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->error);
    EXPECT_EQ(path->errorLog->ToUTF8(), "No way point within reach of the end (2000.0, 100.0, 0.0)");
    EXPECT_EQ(path->vectorPath.Length(), 0);
    // The start is checked as well: (-900, 0, 0) lies about 1005 from A, the nearest node.
    EXPECT_TRUE(Walk({-900, 0, 0}, {100, 100, 0})->error);
}

TEST_F(PathSeekerTest, ARescanTakesWayPointsAddedSince)
{
    Ref<GameObject> added = GameObject::New(System::String::New("D"));
    added->transform()->set_position({700, 100, 0});
    added->transform()->set_parent(GameObject::Find(System::String::New("WayPoints"))->transform());
    // D is in the scene but not yet in the graph, so the nearest known node to x = 900 is C, 400
    // away and out of reach.
    EXPECT_TRUE(Walk({100, 100, 0}, {900, 100, 0})->error);

    Ref<WayPointGraph> graph = WayPointGraph::Find();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->nodeCount(), 3);
    graph->Scan();
    EXPECT_EQ(graph->nodeCount(), 4);
    const Ref<Path> path = Walk({100, 100, 0}, {900, 100, 0});
    EXPECT_FALSE(path->error);
    EXPECT_EQ(Points(path).back().x, 900);
    // After the scan D at 700 is within 200 of the end, and the path runs 100, 300, 500, 700, 900.
    EXPECT_EQ(Points(path).size(), 5u);
}

// The listener calls StartPath from inside Update. That request carries the current frame number,
// so it is still pending after the first step and is answered in the very next frame.
TEST_F(PathSeekerTest, AnswersAskedForInACallbackWaitForTheNextFrame)
{
    PathListener::askAgain = m_Seeker;
    m_Seeker->StartPath({100, 100, 0}, {500, 100, 0}, Heard());
    StepFrames(1);
    ASSERT_EQ(PathListener::answers.size(), 1u);
    EXPECT_EQ(m_Seeker->pendingCount(), 1);
    StepFrames(1);
    ASSERT_EQ(PathListener::answers.size(), 2u);
    EXPECT_EQ(PathListener::frames[1], PathListener::frames[0] + 1);
}

TEST_F(PathSeekerTest, AFailingCallbackIsLoggedAndTheNextOneStillAnswered)
{
    // The failing request goes first, since answers follow request order; only then does the
    // second answer prove that Update went on after the exception.
    m_Seeker->StartPath({100, 100, 0}, {500, 100, 0}, Path::OnPathDelegate::New<&PathListener::Fails>(m_Listener));
    m_Seeker->StartPath({100, 100, 0}, {500, 100, 0}, Heard());
    StepFrames(1);
    EXPECT_EQ(PathListener::answers.size(), 1u);
    bool logged = false;
    for (const std::string& message : Messages())
        logged = logged || message.find("listener broke") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(PathSeekerTest, WithoutAGraphEveryRequestFails)
{
    // Destroyed at once instead of at the end of the frame, so the lookup on the next line already
    // finds nothing.
    DivivUvozev::Object::DestroyImmediate(GameObject::Find(System::String::New("Graph")));
    EXPECT_FALSE(WayPointGraph::Find());
    const Ref<Path> path = Walk({100, 100, 0}, {500, 100, 0});
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->error);
    EXPECT_EQ(path->errorLog->ToUTF8(), "No path graph in the scene");
}
} // namespace
