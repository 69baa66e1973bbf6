// A humanoid in the player: the stick figure plays a wave on three layers
// whose first and last ask for an IK pass, with its feet pinned by IK. A
// script handling "OnAnimatorIK" hears layer 0 and then layer 2 once each
// frame; the waved hand follows the clip and the pinned legs stretch toward
// their goals, which lie at the figure's origin (the clip has no goal curves).
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
class IKRecorder : public DivivUvozev::MonoBehaviour
{
public:
    void OnAnimatorIK(int layer) { LogPrintf("ik: layer %d\n", layer); }
};

void RegisterHumanoidIKImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("HumanoidIKTests.dll");
    ScriptRuntime::ClassBuilder<IKRecorder>(image)
        .Name("HumanoidIKTests", "IKRecorder")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&IKRecorder::OnAnimatorIK>("OnAnimatorIK");
}

struct FigureFrame
{
    Vector3f hips, leftFoot, rightFoot, leftHandLocal;
};
std::vector<FigureFrame> gFigureFrames;

void RecordFigureFrame(int)
{
    Transform* hips = FindActiveTransformByPath("Stick/Hips");
    Transform* left = FindActiveTransformByPath("Stick/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    Transform* right = FindActiveTransformByPath("Stick/Hips/RightUpperLeg/RightLowerLeg/RightFoot");
    Transform* hand = FindActiveTransformByPath("Stick/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    if (hips != nullptr && left != nullptr && right != nullptr && hand != nullptr)
        gFigureFrames.push_back({hips->GetPosition(), left->GetPosition(), right->GetPosition(), hand->GetLocalPosition()});
}

// The hand rises 0.5 per second; layers 0 and 2 ask for IK, layer 1 not.
const char* const kLayeredAssets = R"({"objects": [
  {"class": "AnimationClip", "id": "wave", "fields": {"m_Name": "wave"},
   "clip": {"kind": "generic", "loop": false, "curves": [
     {"path": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "component": "Transform",
      "property": "m_LocalPosition", "keys": [[0, [-0.24, 0, 0]], [4, [-0.24, 2, 0]]]}]}},
  {"class": "AnimatorController", "id": "layered", "fields": {"m_Name": "layered"},
   "controller": {"layers": [
     {"name": "Base Layer", "defaultState": "Wave", "states": [{"name": "Wave", "clip": "wave", "ikOnFeet": true}]},
     {"name": "Second", "ikPass": false, "defaultState": "Wave", "states": [{"name": "Wave", "clip": "wave"}]},
     {"name": "Third", "defaultState": "Wave", "states": [{"name": "Wave", "clip": "wave"}]}]}}
]})";

std::string FigureScene()
{
    std::string figure = StickFigureObjects();
    const std::string animator = R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}}})";
    const std::size_t at = figure.find(animator);
    if (at == std::string::npos)
        return "[]";
    figure.replace(at, animator.size(),
                   R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}, "m_Controller": {"ref": "layered"}}},
                      {"class": "MonoBehaviour", "script": "HumanoidIKTests.IKRecorder"})");
    return "[" + figure + "]";
}

class HumanoidIKPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        DivivUvozev::AddEngineImageRegistration(&RegisterHumanoidIKImage);
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, FigureScene(), {"HumanoidIKTests.dll"});
        WriteContentFile(content, "Assets/Layered.json", kLayeredAssets);
        BuildPlayerBundle(content, *s_Folder / "Bundle");

        gFigureFrames.clear();
        const std::string log = *s_Folder / "run.log";
        s_Status = RunPlayer({"player", "--data", *s_Folder / "Bundle", "--frames", "30", "--log", log}, &RecordFigureFrame);
        s_IKLines = LogLinesStartingWith(log, {"ik: "});
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    static inline std::unique_ptr<TempFolder> s_Folder;
    static inline int s_Status = -1;
    static inline std::vector<std::string> s_IKLines;
};
} // namespace

TEST_F(HumanoidIKPlayer, EachFrameTheScriptHearsTheIKLayersInOrder)
{
    ASSERT_EQ(s_Status, 0);
    ASSERT_GE(s_IKLines.size(), 40u);
    ASSERT_EQ(s_IKLines.size() % 2, 0u);
    for (std::size_t i = 0; i < s_IKLines.size(); i += 2)
    {
        EXPECT_EQ(s_IKLines[i], "ik: layer 0") << i;
        EXPECT_EQ(s_IKLines[i + 1], "ik: layer 2") << i;
    }
}

TEST_F(HumanoidIKPlayer, TheHandFollowsTheClipAndThePinnedLegsStretch)
{
    ASSERT_EQ(s_Status, 0);
    ASSERT_GE(gFigureFrames.size(), 20u);
    float lastHand = -1;
    for (std::size_t i = 1; i < gFigureFrames.size(); ++i)
    {
        const FigureFrame& frame = gFigureFrames[i];
        // The clip has no body curves: the body's centre stays at the
        // figure's origin, the hips a little below it.
        EXPECT_NEAR(frame.hips.y, -0.0493f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(frame.leftHandLocal.x, -0.24f, 1e-4f) << "frame " << i;
        EXPECT_GT(frame.leftHandLocal.y, lastHand) << "frame " << i;
        lastHand = frame.leftHandLocal.y;
        // Rest legs reach 0.92 below the hips; the pinned ones stretch beyond,
        // the right one (farther from the goals) more.
        EXPECT_LT(frame.leftFoot.y, frame.hips.y - 0.94f) << "frame " << i;
        EXPECT_LT(frame.rightFoot.y, frame.leftFoot.y - 0.02f) << "frame " << i;
    }
}
