// A humanoid clip's body root moving the character in the player: the
// stick figure's looping stride carries its body root forward half a human
// scale a second, and the animator hands that to its own transform, frame
// by frame and across the loop, while the body stays over the transform.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One bundle is built for the whole suite from a stick figure scene whose Animator is given a
// controller, then RunPlayer plays 45 frames of it with RecordStrideFrame as its callback. The
// callback has no object to write to, so it leaves its samples in the globals below, and the test
// body only reads them. Everything the test checks therefore comes from SetUpTestSuite.
struct StrideFrame
{
    // Normalized state time, which keeps counting past 1 as the clip loops. The clip lasts one
    // second, so differences of it are also seconds.
    float time = 0;
    Vector3f figure, hips;
};
std::vector<StrideFrame> gStrideFrames;
// Stays 0 until a recorded frame finds an avatar with its asset, which is why the test requires it
// to be positive before scaling by it.
float gStrideHumanScale = 0;

// Frames on which the figure or its state cannot be found are skipped, so an index into
// gStrideFrames is not necessarily a player frame number.
void RecordStrideFrame(int)
{
    Transform* figure = FindActiveTransformByPath("Stick");
    Transform* hips = FindActiveTransformByPath("Stick/Hips");
    Animator* animator = figure != nullptr ? figure->GetGameObjectPtr()->QueryComponent<Animator>() : nullptr;
    AnimatorStateInfoRecord state;
    if (hips == nullptr || animator == nullptr || !animator->GetAnimatorStateInfo(0, true, state))
        return;
    if (const Avatar* avatar = animator->GetAvatar(); avatar != nullptr && avatar->GetAsset() != nullptr)
        gStrideHumanScale = avatar->GetAsset()->m_Human->m_Scale;
    gStrideFrames.push_back({state.m_NormalizedTime, figure->GetPosition(), hips->GetPosition()});
}

// RootT is in units of human scale: z gains 0.5 over the one-second clip. At the wrap the curve
// itself drops from 0.5 back to 0, so a figure placed straight from the curve would jump back
// there. Height and rotation are constant, leaving z as the one axis that moves.
const char* const kStrideAssets = R"({"objects": [
  {"class": "AnimationClip", "id": "stride", "fields": {"m_Name": "stride"},
   "clip": {"kind": "humanoid", "loop": true, "curves": [
     {"component": "Animator", "property": "RootT.y", "keys": [[0, 1], [1, 1]]},
     {"component": "Animator", "property": "RootT.z", "keys": [[0, 0], [1, 0.5]]},
     {"component": "Animator", "property": "RootQ.w", "keys": [[0, 1], [1, 1]]}]}},
  {"class": "AnimatorController", "id": "striding", "fields": {"m_Name": "striding"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Stride", "states": [{"name": "Stride", "clip": "stride"}]}]}}
]})";

std::string StrideScene()
{
    std::string figure = StickFigureObjects();
    const std::string animator = R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}}})";
    const std::size_t at = figure.find(animator);
    // The search needs the exact text that StickFigureObjects() writes. If that text changes, the
    // scene is empty, no frame is recorded and the test fails instead of passing on nothing.
    if (at == std::string::npos)
        return "[]";
    figure.replace(at, animator.size(),
                   R"({"class": "Animator", "fields": {"m_Avatar": {"ref": "stickAvatar"}, "m_Controller": {"ref": "striding"}}})");
    return "[" + figure + "]";
}

class HumanoidRootMotionPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, StrideScene());
        WriteContentFile(content, "Assets/Stride.json", kStrideAssets);
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, *s_Folder / "Bundle");
        CleanupEngine();
        // The engine that built the bundle is taken down completely before RunPlayer starts.
        CleanupPersistentManager();

        gStrideFrames.clear();
        const std::string log = *s_Folder / "run.log";
        s_Status = RunPlayer({"player", "--data", *s_Folder / "Bundle", "--frames", "45", "--log", log}, &RecordStrideFrame);
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    static inline std::unique_ptr<TempFolder> s_Folder;
    static inline int s_Status = -1;
};
} // namespace

TEST_F(HumanoidRootMotionPlayer, TheStrideMovesTheFigureForwardStepByStepAcrossTheLoop)
{
    // The status starts at -1, so a setup that never got as far as the player run fails here too.
    ASSERT_EQ(s_Status, 0);
    const std::vector<StrideFrame>& frames = gStrideFrames;
    ASSERT_GE(frames.size(), 40u);
    ASSERT_GT(gStrideHumanScale, 0.0f);
    // Equal frames move it equally, half a human scale a second, also where
    // the clip wraps.
    const float step = frames[2].figure.z - frames[1].figure.z;
    // For example, 0.02 of normalized time is 0.02 s, and the expected step is then 0.01 of the
    // human scale.
    const float seconds = frames[2].time - frames[1].time;
    EXPECT_NEAR(step, 0.5f * gStrideHumanScale * seconds, 1e-4f);
    for (std::size_t i = 2; i < frames.size(); ++i)
    {
        EXPECT_NEAR(frames[i].figure.z - frames[i - 1].figure.z, step, 1e-4f) << "frame " << i;
        EXPECT_NEAR(frames[i].figure.x, 0.0f, 1e-5f) << "frame " << i;
        EXPECT_NEAR(frames[i].figure.y, 0.0f, 1e-5f) << "frame " << i;
        // The body itself stays over the figure's transform.
        EXPECT_NEAR(frames[i].hips.z - frames[i].figure.z, frames[1].hips.z - frames[1].figure.z, 1e-4f) << "frame " << i;
    }
    // Without a wrap inside the recording, the loop above would pass without having tested one.
    EXPECT_GT(frames.back().time, 1.2f) << "the stride did not pass its loop";
}
