// A humanoid clip in the player: the stick figure walks a looping clip of
// muscle curves in the picture plane (legs and right arm swinging, the body
// dipping at each step, the left elbow bent) while a script's
// "OnAnimatorIK" holds its left hand on a goal at full weight, the way an
// IK call from a script would. The figure's transforms are compared with a
// reference, and a run on seven workers moves it as a run on none.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The left hand's goal in world space: in front of the left shoulder and
// within the arm's reach all through the walk.
const Vector3f kHandGoal(-0.45f, 1.25f, 0.1f);

Animator* FindWalkingAnimator()
{
    Transform* stick = FindActiveTransformByPath("Stick");
    Ruvov::GameObject* object = stick != nullptr ? stick->GetGameObjectPtr() : nullptr;
    return object != nullptr ? object->QueryComponent<Animator>() : nullptr;
}

// Sets the left hand's goal as an IK call of a script would: position at
// full weight, in world space, on the pose the next IK pass solves.
class HandReacher : public DivivUvozev::MonoBehaviour
{
public:
    void OnAnimatorIK(int layer)
    {
        Animator* animator = FindWalkingAnimator();
        if (layer != 0 || animator == nullptr || animator->GetEvaluationOutput() == nullptr ||
            animator->GetEvaluationOutput()->m_HumanPose == nullptr)
            return;
        dozivar::HumanGoal& leftHand = animator->GetEvaluationOutput()->m_HumanPose->m_GoalArray[2];
        leftHand.m_X.t = dozivar::float4(kHandGoal.x, kHandGoal.y, kHandGoal.z, 0);
        leftHand.m_WeightT = 1;
    }
};

void RegisterHumanoidWalkImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("HumanoidWalkTests.dll");
    ScriptRuntime::ClassBuilder<HandReacher>(image)
        .Name("HumanoidWalkTests", "HandReacher")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&HandReacher::OnAnimatorIK>("OnAnimatorIK");
}

struct WalkFrame
{
    float time = 0;
    Vector3f hips, leftFoot, rightFoot, leftShoulder, leftHand, rightHand;
};
std::vector<WalkFrame> gWalkFrames;

Vector3f WalkPositionOf(const char* path)
{
    Transform* transform = FindActiveTransformByPath(path);
    return transform != nullptr ? transform->GetPosition() : Vector3f(NAN, NAN, NAN);
}

void RecordWalkFrame(int)
{
    Animator* animator = FindWalkingAnimator();
    AnimatorStateInfoRecord state;
    if (animator == nullptr || !animator->GetAnimatorStateInfo(0, true, state))
        return;
    WalkFrame frame;
    frame.time = state.m_NormalizedTime;
    frame.hips = WalkPositionOf("Stick/Hips");
    frame.leftFoot = WalkPositionOf("Stick/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    frame.rightFoot = WalkPositionOf("Stick/Hips/RightUpperLeg/RightLowerLeg/RightFoot");
    frame.leftShoulder = WalkPositionOf("Stick/Hips/Spine/Chest/LeftUpperArm");
    frame.leftHand = WalkPositionOf("Stick/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    frame.rightHand = WalkPositionOf("Stick/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    gWalkFrames.push_back(frame);
}

// One second a cycle: the legs swing in turn, the right arm up and down, and
// the body dips at each step. The upper legs' front-back axis is the
// figure's z axis, so they swing in the picture plane; the bent left elbow
// gives the hand's IK a plane to bend the arm in.
const char* const kWalkAssets = R"({"objects": [
  {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
   "clip": {"kind": "humanoid", "loop": true, "curves": [
     {"component": "Animator", "property": "RootT.y", "keys": [[0, 1], [0.25, 0.95], [0.5, 1], [0.75, 0.95], [1, 1]]},
     {"component": "Animator", "property": "RootQ.w", "keys": [[0, 1], [1, 1]]},
     {"component": "Animator", "property": "Left Upper Leg Front-Back", "keys": [[0, 0], [0.25, 0.6], [0.5, 0], [0.75, -0.6], [1, 0]]},
     {"component": "Animator", "property": "Right Upper Leg Front-Back", "keys": [[0, 0], [0.25, -0.6], [0.5, 0], [0.75, 0.6], [1, 0]]},
     {"component": "Animator", "property": "Right Arm Down-Up", "keys": [[0, 0], [0.25, 0.5], [0.5, 0], [0.75, -0.5], [1, 0]]},
     {"component": "Animator", "property": "Left Forearm Stretch", "keys": [[0, -0.5], [1, -0.5]]}]}},
  {"class": "AnimatorController", "id": "walking", "fields": {"m_Name": "walking"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Walk", "states": [{"name": "Walk", "clip": "walk"}]}]}}
]})";

std::string WalkScene()
{
    std::string figure = StickFigureObjects();
    const std::string animator = R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}}})";
    const std::size_t at = figure.find(animator);
    if (at == std::string::npos)
        return "[]";
    figure.replace(at, animator.size(),
                   R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}, "m_Controller": {"ref": "walking"}}},
                      {"class": "MonoBehaviour", "script": "HumanoidWalkTests.HandReacher"})");
    return "[" + figure + "]";
}

float WalkDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class HumanoidWalkPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        DivivUvozev::AddEngineImageRegistration(&RegisterHumanoidWalkImage);
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, WalkScene());
        WriteContentFile(content, "Assets/Walk.json", kWalkAssets);
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string assemblies = R"("DivivUvozev.UI.dll"])";
        managers.replace(managers.find(assemblies), assemblies.size(), R"("DivivUvozev.UI.dll", "HumanoidWalkTests.dll"])");
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, *s_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();

        s_Alone = Walk(1, s_AloneStatus);
        s_Shared = Walk(8, s_SharedStatus);
        CreateJobScheduler(); // back to this machine's own
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    // Plays 40 frames on a job scheduler of that many processors.
    static std::vector<WalkFrame> Walk(int processors, int& status)
    {
        gWalkFrames.clear();
        CreateJobScheduler(processors);
        EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), processors - 1);
        const std::string log = *s_Folder / ("walk" + std::to_string(processors) + ".log");
        status = RunPlayer({"player", "--data", *s_Folder / "Bundle", "--frames", "40", "--log", log}, &RecordWalkFrame);
        return gWalkFrames;
    }

    // The recorded frame whose state time lies nearest to the given one.
    static const WalkFrame& NearestTo(float time)
    {
        const WalkFrame* best = &s_Alone.front();
        for (const WalkFrame& frame : s_Alone)
            if (std::fabs(frame.time - time) < std::fabs(best->time - time))
                best = &frame;
        return *best;
    }

    static inline std::unique_ptr<TempFolder> s_Folder;
    static inline int s_AloneStatus = -1, s_SharedStatus = -1;
    static inline std::vector<WalkFrame> s_Alone, s_Shared;
};
} // namespace

TEST_F(HumanoidWalkPlayer, TheLeftHandStaysOnItsGoalWhileTheWalkSwingsTheRightArm)
{
    ASSERT_EQ(s_AloneStatus, 0);
    ASSERT_GE(s_Alone.size(), 30u);
    float rightHandLowest = 1e9f, rightHandHighest = -1e9f;
    for (std::size_t i = 1; i < s_Alone.size(); ++i)
    {
        const WalkFrame& frame = s_Alone[i];
        ASSERT_LT(WalkDistance(frame.leftShoulder, kHandGoal), 0.46f) << "the goal is out of reach at frame " << i;
        EXPECT_LT(WalkDistance(frame.leftHand, kHandGoal), 1e-3f) << "frame " << i;
        rightHandLowest = std::min(rightHandLowest, frame.rightHand.y);
        rightHandHighest = std::max(rightHandHighest, frame.rightHand.y);
    }
    // The right arm follows its curve up and down, half its limit each way.
    EXPECT_GT(rightHandHighest - rightHandLowest, 0.6f);
}

TEST_F(HumanoidWalkPlayer, TheFigureWalksAsTheReferenceWithItsLegsMirrored)
{
    ASSERT_EQ(s_AloneStatus, 0);
    // Reviewed positions at the two steps and the two passing points: the
    // upper legs turned 0.6 of their 40 degree limit swing the feet about
    // 0.34 from rest, the raised right arm lifts its hand by about 0.33, and
    // the body dips as RootT.y does, a little more while the arm is up.
    struct Reference
    {
        float time;
        Vector3f hips, leftFoot, rightFoot, rightHand;
    };
    const float tolerance = 1e-3f;
    const Reference references[] = {
        {0.24f, {0.0032f, 0.8818f, 0}, {0.2437f, 0.0312f, 0}, {-0.2373f, 0.0312f, 0}, {0.5031f, 1.6604f, 0}},
        {0.5067f, {-0.0002f, 0.9484f, 0}, {-0.1099f, 0.0284f, 0}, {0.1095f, 0.0284f, 0}, {0.6297f, 1.3883f, 0}},
        {0.74f, {0.0032f, 0.8991f, 0}, {-0.4373f, 0.0485f, 0}, {0.4437f, 0.0485f, 0}, {0.5031f, 1.0205f, 0}},
        {1.0067f, {-0.0002f, 0.9478f, 0}, {-0.0905f, 0.0279f, 0}, {0.0901f, 0.0279f, 0}, {0.6297f, 1.4079f, 0}},
    };
    for (const Reference& reference : references)
    {
        const WalkFrame& frame = NearestTo(reference.time);
        ASSERT_NEAR(frame.time, reference.time, 1e-3f);
        EXPECT_LT(WalkDistance(frame.hips, reference.hips), tolerance) << reference.time;
        EXPECT_LT(WalkDistance(frame.leftFoot, reference.leftFoot), tolerance) << reference.time;
        EXPECT_LT(WalkDistance(frame.rightFoot, reference.rightFoot), tolerance) << reference.time;
        EXPECT_LT(WalkDistance(frame.rightHand, reference.rightHand), tolerance) << reference.time;
    }
    // Every frame: the legs' curves mirror each other, so do the feet about the hips.
    for (const WalkFrame& frame : s_Alone)
    {
        EXPECT_NEAR(frame.leftFoot.x - frame.hips.x, frame.hips.x - frame.rightFoot.x, 1e-3f) << frame.time;
        EXPECT_NEAR(frame.leftFoot.y, frame.rightFoot.y, 1e-4f) << frame.time;
    }
}

TEST_F(HumanoidWalkPlayer, SevenWorkersMoveTheFigureAsNone)
{
    ASSERT_EQ(s_AloneStatus, 0);
    ASSERT_EQ(s_SharedStatus, 0);
    ASSERT_EQ(s_Alone.size(), s_Shared.size());
    for (std::size_t i = 0; i < s_Alone.size(); ++i)
    {
        const WalkFrame& a = s_Alone[i];
        const WalkFrame& b = s_Shared[i];
        EXPECT_EQ(a.time, b.time) << "frame " << i;
        for (auto part : {&WalkFrame::hips, &WalkFrame::leftFoot, &WalkFrame::rightFoot, &WalkFrame::leftHand,
                          &WalkFrame::rightHand})
            EXPECT_LT(WalkDistance(a.*part, b.*part), 1e-6f) << "frame " << i;
    }
}
