// Root motion in the player: an animator whose clip walks its root-motion
// bone moves its own transform; one on a 2D rigid body hands the motion to
// the body, which takes it as velocity; one whose script handles
// "OnAnimatorMove" stays where the script puts it, and the avatar's
// transform follows it there.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Moves its object along x by a quarter per call and reports each move.
class RootMover : public DivivUvozev::MonoBehaviour
{
public:
    void OnAnimatorMove()
    {
        ++m_Calls;
        // The position is computed from the call count, not added to the current one, so any walk
        // motion applied in between would not build up. Call 1 gives x 0.25 and call 4 gives x 1;
        // y stays at 3, the height the scene gives the object.
        transform()->set_position(DivivUvozev::Vector3(0.25f * float(m_Calls), 3, 0));
        LogPrintf("rootmover: move %d\n", m_Calls);
    }

private:
    int m_Calls = 0;
};

// Leaves the image it is handed alone and creates its own. The image name must match the assembly
// name given to WriteTestContent, and namespace plus class name must match the scene's script
// entry "RootMotionTests.RootMover".
void RegisterRootMotionImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("RootMotionTests.dll");
    ScriptRuntime::ClassBuilder<RootMover>(image)
        .Name("RootMotionTests", "RootMover")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&RootMover::OnAnimatorMove>("OnAnimatorMove");
}

// One frame as the hook saw it after the frame ran.
struct RootMotionFrame
{
    // The member order matters: RecordRootMotionFrame fills the struct by position, and since all
    // members have one type a swap would still compile.
    Vector3f walker, walkerAvatar;
    Vector3f body, bodyVelocity;
    Vector3f mover, moverAvatar, moverVelocity;
};
// Filled by the hook while RunPlayer runs in the suite's set-up; the tests just read it.
std::vector<RootMotionFrame> gRootMotionFrames;

// Reads the position the animator holds for its avatar, to compare with the object's transform.
// The object must have an Animator. Without avatar memory the result is a point far from anything
// in the scene, so the comparison fails instead of reading through null.
Vector3f AvatarPosition(Transform& transform)
{
    const dozivar::AvatarMemory* memory = transform.GetGameObjectPtr()->QueryComponent<Animator>()->GetAvatarMemory();
    return memory != nullptr ? Vector3f(memory->m_AvatarX.t.x, memory->m_AvatarX.t.y, memory->m_AvatarX.t.z)
                             : Vector3f(-1000, -1000, -1000);
}

// Needs a Rigidbody2D on the object, which is why Mover carries one beside its script. The zero z
// lets the result be compared with a Vector3f.
Vector3f BodyVelocity(Transform& transform)
{
    const Vector2f velocity = transform.GetGameObjectPtr()->QueryComponent<Rigidbody2D>()->GetVelocity();
    return Vector3f(velocity.x, velocity.y, 0);
}

// A frame is recorded if all three objects are found, so an index into the list counts recorded
// frames and need not be the player's frame number.
void RecordRootMotionFrame(int)
{
    Transform* walker = FindActiveTransformByPath("Walker");
    Transform* body = FindActiveTransformByPath("Body");
    Transform* mover = FindActiveTransformByPath("Mover");
    if (walker == nullptr || body == nullptr || mover == nullptr)
        return;
    gRootMotionFrames.push_back({walker->GetPosition(), AvatarPosition(*walker), body->GetPosition(), BodyVelocity(*body),
                                 mover->GetPosition(), AvatarPosition(*mover), BodyVelocity(*mover)});
}

// A clip that walks (1, 0.5, 0) per second, looping each second.
const char* const kRootMotionAssets = R"({"objects": [
  {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
   "clip": {"kind": "generic", "loop": true, "motion": [[0, [0, 0, 0]], [1, [1, 0.5, 0]]]}},
  {"class": "AnimatorController", "id": "walking", "fields": {"m_Name": "walking"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Walk", "states": [{"name": "Walk", "clip": "walk", "loop": true}]}]}}
]})";

// Gives the JSON of one animated object with a child "Hips", the bone the avatar names for root
// motion. The extra text lands right behind the Animator entry inside the components array, so it
// must be empty or start with a comma.
std::string Walker(const std::string& name, const std::string& id, float y, const std::string& extra)
{
    return R"({"class": "GameObject", "name": ")" + name + R"(", "id": ")" + id + R"(", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": )" + std::to_string(y) + R"(, "z": 0}}},
     {"class": "Animator", "fields": {"m_Avatar": {"ref": "walkerAvatar"}, "m_Controller": {"ref": "walking"}}})" + extra + R"(],
   "children": [{"class": "GameObject", "name": "Hips", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 1, "z": 0}}}]}]})";
}

// Puts three copies of the same hierarchy at y 0, -3 and 3. They share one avatar, whose root
// refers to the first copy by its id "walker"; the controller "walking" comes from the separate
// asset file.
std::string RootMotionScene()
{
    // With gravity off, the velocity seen on the body comes from the walk alone.
    const std::string body = R"(,
     {"class": "Rigidbody2D", "fields": {"m_GravityScale": 0}})";
    const std::string mover = body + R"(,
     {"class": "MonoBehaviour", "script": "RootMotionTests.RootMover"})";
    return "[" + Walker("Walker", "walker", 0, "") + ",\n" + Walker("Body", "body", -3, body) + ",\n" +
           Walker("Mover", "mover", 3, mover) + R"(,
  {"class": "Avatar", "id": "walkerAvatar", "fields": {"m_Name": "Walker"},
   "avatar": {"root": "walker", "rootMotionBone": "Hips"}}])";
}

// The player runs once for the whole suite, and each test looks at another object of that same
// run.
class RootMotionPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        // The registration has to be in place before RunPlayer starts the script runtime, or the
        // scene's script would have no class behind it.
        DivivUvozev::AddEngineImageRegistration(&RegisterRootMotionImage);
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, RootMotionScene(), {"RootMotionTests.dll"});
        WriteContentFile(content, "Assets/Walking.json", kRootMotionAssets);
        BuildPlayerBundle(content, *s_Folder / "Bundle");

        // Drops frames of an earlier run in the same process, for example when the tests are
        // repeated.
        gRootMotionFrames.clear();
        const std::string log = *s_Folder / "run.log";
        s_Status = RunPlayer({"player", "--data", *s_Folder / "Bundle", "--frames", "45", "--log", log}, &RecordRootMotionFrame);
        s_MoverLines = LogLinesStartingWith(log, {"rootmover: "});
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    static inline std::unique_ptr<TempFolder> s_Folder;
    // Stays -1 until the player has returned, so a run that never happened fails each test's first
    // check.
    static inline int s_Status = -1;
    static inline std::vector<std::string> s_MoverLines;
};
} // namespace

TEST_F(RootMotionPlayer, TheWalkMovesTheAnimatorsTransformStepByStepAcrossTheLoop)
{
    ASSERT_EQ(s_Status, 0);
    ASSERT_GE(gRootMotionFrames.size(), 40u);
    const std::vector<RootMotionFrame>& frames = gRootMotionFrames;
    // Frames of equal length move it equally, also across the loop at 1 s.
    const float step = frames[2].walker.x - frames[1].walker.x;
    // Without this check an object that never moves would pass the equal-step test below.
    ASSERT_GT(step, 0.0f);
    for (std::size_t i = 2; i < frames.size(); ++i)
    {
        // A jump back to the clip's start at the loop would show here as a step of nearly -1.
        EXPECT_NEAR(frames[i].walker.x - frames[i - 1].walker.x, step, 1e-4f) << "frame " << i;
        // The clip rises 0.5 for each 1 along x, so at x 1.2 the height must be 0.6.
        EXPECT_NEAR(frames[i].walker.y, 0.5f * frames[i].walker.x, 1e-4f) << "frame " << i;
        EXPECT_EQ(frames[i].walker.z, 0.0f);
        EXPECT_EQ(frames[i].walkerAvatar, frames[i].walker) << "frame " << i;
    }
    // One pass of the clip covers 1 along x, so a greater x proves that the loop was crossed at
    // least once.
    EXPECT_GT(frames.back().walker.x, 1.0f) << "the walk did not pass its loop";
}

TEST_F(RootMotionPlayer, ARigidBodyTakesTheMotionAsVelocity)
{
    ASSERT_EQ(s_Status, 0);
    const RootMotionFrame& last = gRootMotionFrames.back();
    // The clip moves 1 along x and 0.5 along y in one second, and these are the velocity's
    // components.
    EXPECT_NEAR(last.bodyVelocity.x, 1.0f, 1e-3f);
    EXPECT_NEAR(last.bodyVelocity.y, 0.5f, 1e-3f);
    // The physics steps moved it, from (0, -3).
    EXPECT_GT(last.body.x, 0.5f);
    // The path is the line y = -3 + 0.5x: at x 1 the body should be near y -2.5. The tolerance is
    // wider than for the walker, whose transform is moved directly.
    EXPECT_NEAR(last.body.y + 3.0f, 0.5f * last.body.x, 0.05f);
}

TEST_F(RootMotionPlayer, AScriptHandlingOnAnimatorMoveOverridesTheMotionAndTheAvatarFollowsIt)
{
    ASSERT_EQ(s_Status, 0);
    ASSERT_GE(s_MoverLines.size(), 40u);
    EXPECT_EQ(s_MoverLines[0], "rootmover: move 1");
    // Starts at 1 because the step check at the end looks back one frame.
    for (std::size_t i = 1; i < gRootMotionFrames.size(); ++i)
    {
        const RootMotionFrame& frame = gRootMotionFrames[i];
        // The walk would raise y by 0.5 a second, so an exact 3 shows that none of it got through.
        EXPECT_EQ(frame.mover.y, 3.0f) << "frame " << i;
        EXPECT_EQ(frame.moverAvatar, frame.mover) << "frame " << i;
        // Mover has a rigid body too, so a zero velocity shows that the motion was not handed to
        // the body behind the script's back.
        EXPECT_EQ(frame.moverVelocity, Vector3f(0, 0, 0)) << "frame " << i;
        // One move of the script per frame, nothing of the walk.
        EXPECT_FLOAT_EQ(frame.mover.x - gRootMotionFrames[i - 1].mover.x, 0.25f) << "frame " << i;
    }
}
