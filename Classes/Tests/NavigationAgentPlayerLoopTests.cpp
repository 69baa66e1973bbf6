// Navigation agents in the player loop: small bundles whose level walks on a
// NavMesh built from the content's tiles, with agents that scripts send to
// destinations. The checks read what the scripts log about the agents'
// transforms.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Navigation/NavMeshAgent.h"
#include "ScriptAPI/Navigation/NavMeshObstacle.h"
#include "ScriptAPI/Navigation/OffMeshLink.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
namespace S = DivivUvozev;

// Counted in NavWalker's own updates. Tests play two frames more than this, so that the update
// which writes the final line is reached.
constexpr int kReportFrame = 150;

// The prefix is what Play filters the log by and what ParseReport and Final match, so they must
// change together.
void AgentLine(const std::string& line) { LogPrintf("navagent: %s\n", line.c_str()); }

// Sends its agent to the goal named by its game object ("Walker x z") and
// reports the agent's transform every 10 frames and at kReportFrame.
class NavWalker : public S::MonoBehaviour
{
public:
    // The goal travels in the object's name, which lets one script class serve every walking test.
    // "Walker 7 2" gives the goal (7, 0, 2) and leaves m_Mode empty, because the last extraction
    // finds nothing; "Walker 5 9 manual" fills it.
    void Start()
    {
        m_Agent = GetComponent<S::NavMeshAgent>();
        std::istringstream name(gameObject()->name()->ToUTF8());
        std::string word;
        float x = 0, z = 0;
        name >> word >> x >> z >> m_Mode;
        AgentLine(Format("set %s", m_Agent->SetDestination({x, 0, z}) ? "true" : "false"));
        // Comes after the good request on purpose: the walk to the goal then also shows that a
        // refused destination leaves the earlier one in force.
        AgentLine(Format("bad %s", m_Agent->SetDestination({NAN, 0, 0}) ? "true" : "false"));
    }
    void Update()
    {
        ++m_Frame;
        // "manual": the agent waits at links and the script carries it over.
        if (m_Mode == "manual" && m_Agent->isOnOffMeshLink())
        {
            // The position is read before the link is completed, so the logged place is where the
            // agent waited and not where it was carried to.
            const S::Vector3 p = transform()->position();
            AgentLine(Format("completing link at %.1f %.1f", p.x, p.z));
            m_Agent->CompleteOffMeshLink();
        }
        // Stands after the link handling, which must run on every update. Update 13 may complete a
        // link but writes no report; update 20 writes an "at" line; update 150, though a multiple
        // of 10, is written once, as "final".
        if (m_Frame % 10 != 0 && m_Frame != kReportFrame)
            return;
        const S::Vector3 p = transform()->position();
        const S::Vector3 v = m_Agent->velocity();
        // Speed is taken over x and z, leaving out vertical motion. ParseReport reads this line by
        // position, so the order and the words between the numbers are fixed.
        AgentLine(Format("%s %d pos %.3f %.3f %.3f yaw %.1f speed %.3f link %d", m_Frame == kReportFrame ? "final" : "at",
                         m_Frame, p.x, p.y, p.z, transform()->eulerAngles().y, std::sqrt(v.x * v.x + v.z * v.z),
                         m_Agent->isOnOffMeshLink() ? 1 : 0));
    }

private:
    Ref<S::NavMeshAgent> m_Agent;
    std::string m_Mode;
    int m_Frame = 0;
};

// Reads and writes the navigation components' script properties.
class NavProps : public S::MonoBehaviour
{
public:
    // Sets values first and logs them through the getters afterwards, so the lines show what the
    // components kept, clamping included. Its object must carry an agent, an obstacle and a link,
    // as the results of GetComponent are used unchecked. Properties that are not set here show the
    // content's values or the defaults.
    void Start()
    {
        Ref<S::NavMeshAgent> agent = GetComponent<S::NavMeshAgent>();
        agent->set_speed(5.0f);
        agent->set_stoppingDistance(-1.0f); // clamped to 0
        agent->set_avoidancePriority(120);  // clamped to 99
        agent->set_radius(0.25f);
        agent->set_autoBraking(false);
        agent->set_walkableMask(5);
        AgentLine(Format("agent speed %.1f stop %.1f priority %d radius %.2f height %.1f accel %.1f turn %.0f base %.1f "
                         "type %d mask %d traverse %d brake %d repath %d remaining %.1f",
                         agent->speed(), agent->stoppingDistance(), agent->avoidancePriority(), agent->radius(),
                         agent->height(), agent->acceleration(), agent->angularSpeed(), agent->baseOffset(),
                         agent->obstacleAvoidanceType(), agent->walkableMask(), agent->autoTraverseOffMeshLink(),
                         agent->autoBraking(), agent->autoRepath(), agent->remainingDistance()));
        Ref<S::NavMeshObstacle> obstacle = GetComponent<S::NavMeshObstacle>();
        obstacle->set_radius(0.75f);
        obstacle->set_height(-2.0f); // at least 1e-5
        obstacle->set_velocity({1, 0, 2});
        const S::Vector3 v = obstacle->velocity();
        AgentLine(Format("obstacle radius %.2f height %.5f carving %d velocity %.0f %.0f %.0f", obstacle->radius(),
                         obstacle->height(), obstacle->carving(), v.x, v.y, v.z));
        Ref<S::OffMeshLink> link = GetComponent<S::OffMeshLink>();
        link->set_costOverride(2.5f);
        link->set_biDirectional(false);
        link->set_navMeshLayer(2);
        link->set_autoUpdatePositions(true);
        // Points the link at this object's own transform and leaves the end unset, so both
        // outcomes of the null checks below are logged: "start Props end none".
        link->set_startTransform(transform());
        AgentLine(Format("link activated %d occupied %d cost %.1f both %d layer %d auto %d start %s end %s",
                         link->activated(), link->occupied(), link->costOverride(), link->biDirectional(),
                         link->navMeshLayer(), link->autoUpdatePositions(),
                         link->startTransform() ? link->startTransform()->gameObject()->name()->ToUTF8().c_str() : "none",
                         link->endTransform() ? "set" : "none"));
    }
};

// Leaves the image passed in alone and creates its own. The image name must match the one Build
// lists in the content, and namespace plus class name must match the "script" strings in the
// scenes, such as "NavAgentTests.NavWalker".
void RegisterNavAgentImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("NavAgentTests.dll");
    ScriptRuntime::ClassBuilder<NavWalker>(image)
        .Name("NavAgentTests", "NavWalker")
        .Base<S::MonoBehaviour>()
        .Method<&NavWalker::Start>("Start")
        .Method<&NavWalker::Update>("Update");
    ScriptRuntime::ClassBuilder<NavProps>(image)
        .Name("NavAgentTests", "NavProps")
        .Base<S::MonoBehaviour>()
        .Method<&NavProps::Start>("Start");
}

// A 10 x 10 room: the south half, the north half and the gap at x 8..10
// between them, as three convex polygons.
constexpr const char* kRoomMesh = R"(
    {"class": "NavMesh", "id": "roomMesh", "fields": {"m_Name": "Room"},
     "navMesh": {"tileSize": 10, "tiles": [{"x": 0, "y": 0,
        "vertices": [[0, 0, 0], [10, 0, 0], [10, 0, 4], [8, 0, 4], [0, 0, 4],
                     [8, 0, 6], [10, 0, 6], [10, 0, 10], [0, 0, 10], [0, 0, 6]],
        "polygons": [{"corners": [0, 1, 2, 3, 4]}, {"corners": [3, 2, 6, 5]}, {"corners": [9, 5, 6, 7, 8]}]}]}},
    {"class": "NavMeshSettings", "id": "navSettings", "fields": {"m_NavMesh": {"ref": "roomMesh"}}},
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]})";

// Returns one scene object as JSON with a leading comma, so it can be appended to a mesh constant;
// Build adds the enclosing brackets. Position and agentFields are pasted in unescaped and must be
// JSON objects themselves. The name doubles as the script's instructions, see NavWalker::Start.
std::string Walker(const std::string& name, const std::string& position, const std::string& agentFields = "{}")
{
    return R"(, {"class": "GameObject", "name": ")" + name + R"(", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": )" + position + R"(}},
        {"class": "NavMeshAgent", "fields": )" + agentFields + R"(},
        {"class": "MonoBehaviour", "script": "NavAgentTests.NavWalker"}]})";
}

// A ring of corridors round a block at x 2..8, z 3..7: south and north
// corridors of three cells each, joined by the west and east columns.
constexpr const char* kRingMesh = R"(
    {"class": "NavMesh", "id": "ringMesh", "fields": {"m_Name": "Ring"},
     "navMesh": {"tileSize": 10, "tiles": [{"x": 0, "y": 0,
        "vertices": [[0, 0, 0], [2, 0, 0], [8, 0, 0], [10, 0, 0], [0, 0, 3], [2, 0, 3], [8, 0, 3], [10, 0, 3],
                     [0, 0, 7], [2, 0, 7], [8, 0, 7], [10, 0, 7], [0, 0, 10], [2, 0, 10], [8, 0, 10], [10, 0, 10]],
        "polygons": [{"corners": [0, 1, 5, 4]}, {"corners": [1, 2, 6, 5]}, {"corners": [2, 3, 7, 6]},
                     {"corners": [4, 5, 9, 8]}, {"corners": [6, 7, 11, 10]},
                     {"corners": [8, 9, 13, 12]}, {"corners": [9, 10, 14, 13]}, {"corners": [10, 11, 15, 14]}]}]}},
    {"class": "NavMeshSettings", "id": "navSettings", "fields": {"m_NavMesh": {"ref": "ringMesh"}}},
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]})";

// Two islands, z 0..4 and z 6..10, with nothing between them but the link
// of the "Link" object from (5, 0, 3) to (5, 0, 7).
constexpr const char* kIslandsMesh = R"(
    {"class": "NavMesh", "id": "islandsMesh", "fields": {"m_Name": "Islands"},
     "navMesh": {"tileSize": 10, "tiles": [{"x": 0, "y": 0,
        "vertices": [[0, 0, 0], [10, 0, 0], [10, 0, 4], [0, 0, 4], [0, 0, 6], [10, 0, 6], [10, 0, 10], [0, 0, 10]],
        "polygons": [{"corners": [0, 1, 2, 3]}, {"corners": [4, 5, 6, 7]}]}]}},
    {"class": "NavMeshSettings", "id": "navSettings", "fields": {"m_NavMesh": {"ref": "islandsMesh"}}},
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
    {"class": "GameObject", "name": "LinkStart", "components": [
        {"class": "Transform", "id": "linkStart", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 3}}}]},
    {"class": "GameObject", "name": "LinkEnd", "components": [
        {"class": "Transform", "id": "linkEnd", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 7}}}]},
    {"class": "GameObject", "name": "Link", "components": [
        {"class": "OffMeshLink", "fields": {"m_Start": {"ref": "linkStart"}, "m_End": {"ref": "linkEnd"}}}]})";

// The NAN defaults make a missing report fail: no EXPECT_NEAR, EXPECT_LT or EXPECT_GT holds for a
// value that was never parsed.
struct AgentReport
{
    float x = NAN, y = NAN, z = NAN, yaw = NAN, speed = NAN;
    int link = -1;
};

// Undoes the format of NavWalker::Update. The %*s skips "at" or "final" without storing it, and
// the frame number is read just to get past it. Scanning stops at the first mismatch, so an empty
// line returns the defaults.
AgentReport ParseReport(const std::string& line)
{
    AgentReport report;
    int frame = 0;
    std::sscanf(line.c_str(), "navagent: %*s %d pos %f %f %f yaw %f speed %f link %d", &frame, &report.x, &report.y,
                &report.z, &report.yaw, &report.speed, &report.link);
    return report;
}

// A test calls Build with its scene and then Play, checks m_Status, and reads the returned lines.
// The scripts run inside the player, so the log is the way their results get back to the test.
class NavigationAgentPlayerLoopTest : public testing::Test
{
protected:
    // Takes the scene's objects as a comma-separated list without brackets. The script image is
    // registered before the content naming it is built and played, and the content must be
    // complete on disk before the bundle is made from it.
    void Build(const std::string& sceneObjects)
    {
        S::AddEngineImageRegistration(&RegisterNavAgentImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, "[" + sceneObjects + "]", {"NavAgentTests.dll"});
        WriteContentFile(content, "ProjectSettings/NavMeshLayers.json",
                         R"({"objects": [{"class": "NavMeshLayers", "id": "NavMeshLayers"}]})");
        BuildPlayerBundle(content, m_Folder / "Bundle");
    }

    // Runs the player in this process and keeps its exit status in m_Status. Besides the scripts'
    // own lines it returns two engine messages, so a failed agent creation or a refused
    // SetDestination shows up among the results and shifts the line indices that tests use.
    std::vector<std::string> Play(int frames)
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log",
                              logPath, "-batchmode"});
        return LogLinesStartingWith(logPath, {"navagent: ", "Failed to create agent", "\"SetDestination\""});
    }

    // Returns an empty string when the run never reached kReportFrame; ParseReport turns that into
    // NAN values, which then fail the position checks. The rfind call with position 0 is a prefix
    // test.
    static std::string Final(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            if (line.rfind("navagent: final", 0) == 0)
                return line;
        return {};
    }

    TempFolder m_Folder;
    // Starts as a failure, so the status check cannot pass unless Play has stored a result.
    int m_Status = -1;
};
} // namespace

TEST_F(NavigationAgentPlayerLoopTest, AnAgentWalksToItsDestinationFacingItsWayAndStops)
{
    // Start and goal both lie in the south half, so the way is a straight line of 6 along x and 1
    // along z.
    Build(std::string(kRoomMesh) + Walker("Walker 7 2", R"({"x": 1, "y": 0, "z": 1})"));
    const std::vector<std::string> lines = Play(kReportFrame + 2);
    ASSERT_EQ(m_Status, 0);
    // The two request results and at least the first position report, which is written on update
    // 10 and read as lines[2] below.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "navagent: set true");
    EXPECT_EQ(lines[1], "navagent: bad false"); // a non-finite destination places no request
    const std::string final = Final(lines);
    ASSERT_FALSE(final.empty());
    const AgentReport report = ParseReport(final);
    EXPECT_NEAR(report.x, 7.0f, 0.05f) << final;
    EXPECT_NEAR(report.z, 2.0f, 0.05f) << final;
    EXPECT_NEAR(report.y, 0.0f, 1e-3f);
    EXPECT_LT(report.speed, 0.05f);
    // Heading east-north-east, the way it walked: atan2(6, 1).
    EXPECT_NEAR(report.yaw, 80.5f, 5.0f) << final;
    // It moved gradually, not in one jump.
    const AgentReport early = ParseReport(lines[2]);
    // Start is x 1 and goal x 7: by update 10 the agent must have left the one and still be well
    // short of the other.
    EXPECT_GT(early.x, 1.0f);
    EXPECT_LT(early.x, 6.0f) << lines[2];
}

TEST_F(NavigationAgentPlayerLoopTest, AnAgentGoesRoundTheWallThroughTheGap)
{
    // The goal is 8 away in a straight line, but the way past the gap's corners at (8, 4) and (8,
    // 6) is about 17.2 long. The higher speed and acceleration let the agent finish it before the
    // final report.
    Build(std::string(kRoomMesh) + Walker("Walker 1 9", R"({"x": 1, "y": 0, "z": 1})", R"({"m_Speed": 8, "m_Acceleration": 40})"));
    const std::vector<std::string> lines = Play(kReportFrame + 2);
    ASSERT_EQ(m_Status, 0);
    bool passedGap = false;
    for (const std::string& line : lines)
        if (line.rfind("navagent: at", 0) == 0)
        {
            const AgentReport r = ParseReport(line);
            // The floor is missing for x below 8 between z 4 and 6. The bounds are drawn in by
            // 0.05 and 0.1, so an agent that hugs the edge or rounds the corner does not count as
            // crossing.
            EXPECT_FALSE(r.z > 4.05f && r.z < 5.95f && r.x < 7.9f) << "walked through the wall: " << line;
            // Needs at least one report from between the halves, which rules out a jump from one
            // to the other.
            passedGap |= r.z > 4.0f && r.z < 6.0f;
        }
    EXPECT_TRUE(passedGap);
    const AgentReport report = ParseReport(Final(lines));
    EXPECT_NEAR(report.x, 1.0f, 0.05f);
    EXPECT_NEAR(report.z, 9.0f, 0.05f);
}

TEST_F(NavigationAgentPlayerLoopTest, AnAgentFarFromTheMeshIsNotCreated)
{
    // The room ends at 10 on both axes, so the agent starts 40 beyond it in x and in z.
    Build(std::string(kRoomMesh) + Walker("Walker 7 2", R"({"x": 50, "y": 0, "z": 50})"));
    const std::vector<std::string> lines = Play(3);
    ASSERT_EQ(m_Status, 0);
    ASSERT_GE(lines.size(), 2u);
    // The order matters: the agent fails to be created as the level comes up, and the script's
    // Start asks for a destination after that. Both messages are matched by their beginnings.
    EXPECT_EQ(lines[0].rfind("Failed to create agent because it is not close enough to the NavMesh", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.", 0), 0u)
        << lines[1];
}

TEST_F(NavigationAgentPlayerLoopTest, ACarvingObstacleAcrossTheCorridorSendsTheAgentRound)
{
    // Sits in the middle of the south corridor, which is 3 wide in z, and is stretched by 4 along
    // z to close it from side to side. With m_Carve it cuts the mesh, so the path itself must
    // change.
    const std::string rock = R"(, {"class": "GameObject", "name": "Rock", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 1.5},
                                          "m_LocalScale": {"x": 1, "y": 1, "z": 4}}},
        {"class": "NavMeshObstacle", "fields": {"m_Carve": true}}]})";
    Build(std::string(kRingMesh) + rock + Walker("Walker 9 1.5", R"({"x": 1, "y": 0, "z": 1.5})", R"({"m_Speed": 8})"));
    const std::vector<std::string> lines = Play(kReportFrame + 2);
    ASSERT_EQ(m_Status, 0);
    // The largest z of all "at" reports. The south corridor ends at z 3 and the north one begins
    // at 7, so a value above 7 can come just from the long way round.
    float northmost = 0.0f;
    for (const std::string& line : lines)
        if (line.rfind("navagent: at", 0) == 0)
        {
            const AgentReport r = ParseReport(line);
            northmost = std::max(northmost, r.z);
            // Looks at the corridor within 1 of the rock's centre in x; passing at the same x in
            // the north corridor is allowed by the limit on z.
            EXPECT_FALSE(r.x > 4.0f && r.x < 6.0f && r.z < 3.0f) << "walked through the rock: " << line;
        }
    EXPECT_GT(northmost, 7.0f); // round by the north corridor
    const AgentReport report = ParseReport(Final(lines));
    EXPECT_NEAR(report.x, 9.0f, 0.05f) << Final(lines);
    EXPECT_NEAR(report.z, 1.5f, 0.05f) << Final(lines);
}

TEST_F(NavigationAgentPlayerLoopTest, ALinkCarriesTheAgentOverTheGap)
{
    // Start and goal are on different islands with the same x, so the way runs straight through
    // the link's ends at z 3 and z 7. The agent keeps its default of crossing links by itself.
    Build(std::string(kIslandsMesh) + Walker("Walker 5 9", R"({"x": 5, "y": 0, "z": 1})"));
    const std::vector<std::string> lines = Play(kReportFrame + 2);
    ASSERT_EQ(m_Status, 0);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "navagent: set true");
    const AgentReport report = ParseReport(Final(lines));
    EXPECT_NEAR(report.x, 5.0f, 0.05f) << Final(lines);
    EXPECT_NEAR(report.z, 9.0f, 0.05f) << Final(lines);
}

TEST_F(NavigationAgentPlayerLoopTest, AnAgentThatDoesNotCrossLinksByItselfIsCarriedOverByTheScript)
{
    // The word "manual" and the switched-off m_AutoTraverseOffMeshLink belong together: without
    // the first nobody would complete the link, and the agent would stay on it.
    Build(std::string(kIslandsMesh) +
          Walker("Walker 5 9 manual", R"({"x": 5, "y": 0, "z": 1})", R"({"m_AutoTraverseOffMeshLink": false})"));
    const std::vector<std::string> lines = Play(kReportFrame + 2);
    ASSERT_EQ(m_Status, 0);
    int completions = 0;
    for (const std::string& line : lines)
        if (line.rfind("navagent: completing link at ", 0) == 0)
        {
            ++completions;
            float x = 0, z = 0;
            std::sscanf(line.c_str(), "navagent: completing link at %f %f", &x, &z);
            // Logged with one decimal, so up to 0.05 of the tolerance goes to rounding. The link
            // starts at z 3 and the near island ends at z 4.
            EXPECT_NEAR(x, 5.0f, 0.2f) << line;
            EXPECT_LT(z, 4.0f) << line; // it waited on the near island
        }
    // The script completes a link on every update that finds the agent on one, so a count of 1
    // also shows that the agent is off the link by the next update.
    EXPECT_EQ(completions, 1);
    const AgentReport report = ParseReport(Final(lines));
    EXPECT_NEAR(report.z, 9.0f, 0.05f) << Final(lines);
}

TEST_F(NavigationAgentPlayerLoopTest, ScriptsReadAndWriteTheComponentsSettings)
{
    // Height, angular speed and avoidance type are set here and not by the script, so their values
    // in the log show that the content's fields reached the agent.
    const std::string props = R"(, {"class": "GameObject", "name": "Props", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 2, "y": 0, "z": 2}}},
        {"class": "NavMeshAgent", "fields": {"m_Height": 1.5, "m_AngularSpeed": 200, "m_ObstacleAvoidanceType": 2}},
        {"class": "NavMeshObstacle"},
        {"class": "OffMeshLink"},
        {"class": "MonoBehaviour", "script": "NavAgentTests.NavProps"}]})";
    Build(std::string(kRoomMesh) + props);
    // All the logging happens in Start, so two frames are enough.
    const std::vector<std::string> lines = Play(2);
    ASSERT_EQ(m_Status, 0);
    // Compared as a whole, so an extra line, such as a failed agent creation, fails the test as
    // well. "remaining 0.0" belongs to an agent that was given no destination, and acceleration
    // 8.0 is a default set neither by the scene nor by the script.
    const std::vector<std::string> expected = {
        "navagent: agent speed 5.0 stop 0.0 priority 99 radius 0.25 height 1.5 accel 8.0 turn 200 base 0.0 type 2 mask 5 "
        "traverse 1 brake 0 repath 1 remaining 0.0",
        "navagent: obstacle radius 0.75 height 0.00001 carving 0 velocity 1 0 2",
        "navagent: link activated 1 occupied 0 cost 2.5 both 0 layer 2 auto 1 start Props end none",
    };
    EXPECT_EQ(lines, expected);
}
