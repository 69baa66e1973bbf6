// Navigation queries in the player loop: a small bundle whose level walks on
// a NavMesh built from the content's tiles (a room cut in two by a wall with
// a gap at its right end), and a script that asks the mesh for a path round
// the wall, samples and casts over it and reads the layers.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Navigation/NavMesh.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
namespace S = DivivUvozev;

// LogLinesStartingWith picks out lines by this prefix, so a result logged without it would never
// reach the test.
void NavProbeLine(const std::string& line) { LogPrintf("navprobe: %s\n", line.c_str()); }

// Two fixed decimals let the test compare points as text: x 8, y 0, z 4 becomes "(8.00, 0.00,
// 4.00)".
std::string Point(const S::Vector3& v) { return Format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z); }

class NavProbe : public S::MonoBehaviour
{
public:
    void Start()
    {
        Ref<S::NavMeshPath> path = MakeRef<S::NavMeshPath>();
        // Both ends lie at x 1, one south of the wall and one north. The wall fills z 4 to 6 from
        // x 0 to 8, so the path has to bend at the gap's two left corners, (8, 4) and (8, 6).
        const bool found = S::NavMesh::CalculatePath({1, 0, 1}, {1, 0, 9}, S::kAllNavMeshLayers, path);
        std::string corners;
        for (const S::Vector3& corner : path->corners())
            corners += " " + Point(corner);
        NavProbeLine(Format("path %s status %d:%s", found ? "found" : "none", int(path->status()), corners.c_str()));

        S::NavMeshHit hit;
        // The point is inside the wall and half a unit above the floor. The edge at z 4 is about
        // 1.12 away (1 along z, 0.5 up), which is within the radius of 2.
        const bool sampled = S::NavMesh::SamplePosition({5, 0.5f, 5}, hit, 2.0f, S::kAllNavMeshLayers);
        NavProbeLine(Format("sample %s %s", sampled ? "hit" : "miss", Point(hit.position()).c_str()));
        // The mesh ends at x 10 and z 10, some 40 units short on each axis, so a radius of 2 finds
        // nothing. The mask -1 has every bit set, so no layer is ruled out.
        NavProbeLine(Format("far sample %s", S::NavMesh::SamplePosition({50, 0, 50}, hit, 2.0f, -1) ? "hit" : "miss"));

        // The cast returns true when something stops it. At x 3 there is no gap, so it ends on the
        // south half's edge at z 4 and never reaches z 9.
        const bool blocked = S::NavMesh::Raycast({3, 0, 1}, {3, 0, 9}, hit, S::kAllNavMeshLayers);
        NavProbeLine(Format("ray %s at %s", blocked ? "blocked" : "clear", Point(hit.position()).c_str()));

        // The cost is asked for by index and the layer by name. "Jump" gives the same index 2,
        // while "Lava" is no layer and gives -1.
        NavProbeLine(Format("jump costs %.1f, layer of Jump %d, of Lava %d", S::NavMesh::GetLayerCost(2),
                            S::NavMesh::GetNavMeshLayerFromName(System::String::New("Jump")),
                            S::NavMesh::GetNavMeshLayerFromName(System::String::New("Lava"))));
    }
};

void RegisterNavProbeImage(ScriptRuntime::Image&)
{
    // The argument is ignored because the probe lives in an image of its own. The image name must
    // match the one SetUp lists in the content, and the namespace and class name must match
    // "NavTests.NavProbe" in the scene.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("NavTests.dll");
    ScriptRuntime::ClassBuilder<NavProbe>(image)
        .Name("NavTests", "NavProbe")
        .Base<S::MonoBehaviour>()
        .Method<&NavProbe::Start>("Start");
}

// A 10 x 10 room: the south half, the north half and the gap at x 8..10
// between them, as three convex polygons.
constexpr const char* kRoomObjects = R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
    {"class": "NavMesh", "id": "roomMesh", "fields": {"m_Name": "Room"},
     "navMesh": {"tileSize": 10, "tiles": [{"x": 0, "y": 0,
        "vertices": [[0, 0, 0], [10, 0, 0], [10, 0, 4], [8, 0, 4], [0, 0, 4],
                     [8, 0, 6], [10, 0, 6], [10, 0, 10], [0, 0, 10], [0, 0, 6]],
        "polygons": [{"corners": [0, 1, 2, 3, 4]}, {"corners": [3, 2, 6, 5]}, {"corners": [9, 5, 6, 7, 8]}]}]}},
    {"class": "NavMeshSettings", "id": "navSettings", "fields": {"m_NavMesh": {"ref": "roomMesh"}}},
    {"class": "GameObject", "name": "NavProbe",
     "components": [{"class": "MonoBehaviour", "script": "NavTests.NavProbe"}]}])";

class NavigationPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registration has to be in place before the bundle is built and played, since both
        // work with content that names the probe's class.
        S::AddEngineImageRegistration(&RegisterNavProbeImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kRoomObjects, {"NavTests.dll"});
        // The object gives no fields, so the layers keep their built-in names and costs. The
        // test's last expected line reads those.
        WriteContentFile(content, "ProjectSettings/NavMeshLayers.json",
                         R"({"objects": [{"class": "NavMeshLayers", "id": "NavMeshLayers"}]})");
        BuildPlayerBundle(content, m_Folder / "Bundle");
    }

    // Plays the built bundle and returns the lines of interest. The exit status goes to m_Status,
    // so the test can check it before it trusts the lines.
    std::vector<std::string> PlayBundle(int frames)
    {
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log",
                              logPath, "-batchmode"});
        // The expected list holds no "Creating NavMesh" line, so if the player logs one the
        // comparison fails.
        return LogLinesStartingWith(logPath, {"navprobe: ", "Creating NavMesh"});
    }

    TempFolder m_Folder;
    // Stays -1 until a run has returned, so a test that never played the bundle can't see a
    // success.
    int m_Status = -1;
};
} // namespace

TEST_F(NavigationPlayerLoopTest, AScriptFindsThePathRoundTheWallAndQueriesTheMesh)
{
    // The probe does all its work in Start, so a few frames are enough.
    const std::vector<std::string> lines = PlayBundle(3);
    ASSERT_EQ(m_Status, 0);
    const std::vector<std::string> expected = {
        "navprobe: path found status 0: (1.00, 0.00, 1.00) (8.00, 0.00, 4.00) (8.00, 0.00, 6.00) (1.00, 0.00, 9.00)",
        "navprobe: sample hit (5.00, 0.00, 4.00)", // inside the wall: its nearer side
        "navprobe: far sample miss",
        "navprobe: ray blocked at (3.00, 0.00, 4.00)",
        "navprobe: jump costs 2.0, layer of Jump 2, of Lava -1",
    };
    // Comparing the whole list also pins the order of the queries and catches extra lines.
    EXPECT_EQ(lines, expected);
}
