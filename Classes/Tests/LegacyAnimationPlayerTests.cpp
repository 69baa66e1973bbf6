// Legacy animation components of a bundle built from content, run by the
// player loop: a state that plays once, a cross-fade, a queued clip, and a
// component that animates physics in the fixed step only.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/CurveBinder.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Strings are joined into one clip file and one scene, built once into a bundle, and each test
// boots its own TestPlayer from it. The tests then find objects by name, change their animation
// states, step frames of this length and read local positions back. The holding clips sit at
// distinct positions, so the blend weights can be read off the result. Clip ids in Clips() have to
// match the references in Scene(), and the pieces rely on each other for commas and closing
// brackets.
constexpr double kFrame = 1.0 / 60.0;

// walk: x from 0 to 1 over a second; hold: y at 10; slide: x = t for 100 s.
const char* const kClipsHead = R"({"objects": [
    {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
     "clip": {"curves": [{"path": "", "component": "Transform", "property": "m_LocalPosition",
                          "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
    {"class": "AnimationClip", "id": "hold", "fields": {"m_Name": "hold"},
     "clip": {"loop": true, "curves": [{"path": "", "component": "Transform", "property": "m_LocalPosition",
                                        "keys": [[0, [0, 10, 0]], [1, [0, 10, 0]]]}]}},
    {"class": "AnimationClip", "id": "slide", "fields": {"m_Name": "slide"},
     "clip": {"curves": [{"path": "", "component": "Transform", "property": "m_LocalPosition",
                          "keys": [[0, [0, 0, 0]], [100, [100, 0, 0]]]}]}}
)";

// The array is left open for Scene() to extend and close. "mover" and "framer" play the same clip
// and differ only in m_AnimatePhysics, so one serves as the control for the other.
const char* const kSceneHead = R"([
    {"class": "GameObject", "name": "walker", "components": [{"class": "Animation", "fields": {
        "m_Animation": {"ref": "walk"}, "m_Animations": [{"ref": "walk"}, {"ref": "hold"}], "m_WrapMode": 1}}]},
    {"class": "GameObject", "name": "mover", "components": [{"class": "Animation", "fields": {
        "m_Animation": {"ref": "slide"}, "m_Animations": [{"ref": "slide"}], "m_AnimatePhysics": true}}]},
    {"class": "GameObject", "name": "framer", "components": [{"class": "Animation", "fields": {
        "m_Animation": {"ref": "slide"}, "m_Animations": [{"ref": "slide"}]}}]}
)";

// A looping clip that holds the root (and "arm" when asked) at one position.
std::string HoldingClip(const std::string& id, const std::string& position, bool arm = false)
{
    // This piece lacks its closing brace, and substr(1) below drops its opening one, so that a
    // path can be put in front. The brace is closed either by the text that starts the "arm" curve
    // or by the end of the clip.
    const std::string curve = R"({"component": "Transform", "property": "m_LocalPosition", "keys": [[0, )" + position +
                              "], [1, " + position + "]]";
    std::string curves = R"({"path": "", )" + curve.substr(1);
    if (arm)
        curves += R"(}, {"path": "arm", )" + curve.substr(1);
    // Starts with a comma, so the result can only follow another object in the list.
    return R"(, {"class": "AnimationClip", "id": ")" + id + R"(", "fields": {"m_Name": ")" + id +
           R"("}, "clip": {"loop": true, "curves": [)" + curves + "}]}}";
}

// A game object whose component holds the clips and plays none by itself.
std::string Blender(const std::string& name, const std::vector<std::string>& clips, const std::string& children = "")
{
    // Clips "x" and "y" become {"ref": "x"}, {"ref": "y"}, with no comma before the first.
    std::string references;
    for (const std::string& clip : clips)
        references += (references.empty() ? "" : ", ") + std::string(R"({"ref": ")") + clip + "\"}";
    return R"(, {"class": "GameObject", "name": ")" + name + R"(", "components": [{"class": "Animation", "fields": {)" +
           R"("m_Animations": [)" + references + R"(], "m_PlayAutomatically": false}}], "children": [)" + children + "]}";
}

std::string Clips()
{
    std::string text = kClipsHead;
    text += HoldingClip("x", "[10, 0, 0]") + HoldingClip("y", "[0, 10, 0]") + HoldingClip("z", "[0, 0, 10]", true);
    // Clip "c" + k holds x at k, so an equal blend of the first n clips lands on (n + 1) / 2: 16.5
    // for 32 clips and 17 for 33. A clip left out would shift that mean.
    for (int k = 1; k <= 33; ++k)
        text += HoldingClip("c" + std::to_string(k), "[" + std::to_string(k) + ", 0, 0]");
    return text + "]}";
}

std::string Scene()
{
    std::string text = kSceneHead;
    text += Blender("blender", {"x", "y", "z"}, R"({"class": "GameObject", "name": "arm"})");
    // Culled by its renderer (a stored 3 reads as 1); no camera ever sees it.
    text += R"(, {"class": "GameObject", "name": "culled", "components": [{"class": "SpriteRenderer"},
        {"class": "Animation", "fields": {"m_Animation": {"ref": "slide"}, "m_Animations": [{"ref": "slide"}],
                                          "m_CullingType": 3}}]})";
    std::vector<std::string> crowd;
    for (int k = 1; k <= 33; ++k)
    {
        crowd.push_back("c" + std::to_string(k));
        // The list keeps growing, so "crowd32" gets c1 to c32 and "crowd33" the same clips plus
        // c33.
        if (k >= 32)
            text += Blender("crowd" + std::to_string(k), crowd);
    }
    return text + "]";
}

class LegacyAnimationPlayer : public testing::Test
{
protected:
    // One bundle for the suite, built before any player runs in the process.
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, Scene());
        WriteContentFile(content, "Assets/Clips.json", Clips());
        StartBundleBuilderEngine();
        BuildBundle(content, *s_Folder / "Bundle");
        StopBundleBuilderEngine();
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    void SetUp() override
    {
        // The fixture is constructed anew for each test, so weights, layers and queued states set
        // by one test do not reach the next.
        m_Player = std::make_unique<TestPlayer>();
        ASSERT_TRUE(m_Player->BootBundle(*s_Folder / "Bundle"));
    }

    static Transform& TransformOf(const char* name)
    {
        Transform* transform = FindActiveTransformByPath(name);
        RUVOV_ASSERT(transform != nullptr);
        return *transform;
    }
    // The object must have an Animation component: the lookup result is dereferenced without a
    // check.
    static Animation& AnimationOf(const char* name)
    {
        return *static_cast<Animation*>(TransformOf(name).GetGameObjectPtr()->QueryComponent(Animation::kClassID));
    }
    // Local, so "blender/arm" reads what its own curve wrote, without the blended position of its
    // parent.
    static Vector3f PositionOf(const char* name) { return TransformOf(name).GetLocalPosition(); }

    static inline std::unique_ptr<TempFolder> s_Folder;
    std::unique_ptr<TestPlayer> m_Player;
};
} // namespace

TEST_F(LegacyAnimationPlayer, AOnceStateEndsOnItsLastPose)
{
    m_Player->StepFrames(30, kFrame);
    // Half a second into a one-second move from 0 to 1. The wide bounds keep the check independent
    // of the exact start frame and of the easing between the keys.
    const float halfway = PositionOf("walker").x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    m_Player->StepFrames(60, kFrame);
    // After 90 frames, or 1.5 s, the state has switched itself off, yet the transform keeps the
    // last key's value.
    EXPECT_FLOAT_EQ(PositionOf("walker").x, 1.0f);
    EXPECT_FALSE(AnimationOf("walker").GetState("walk")->IsEnabled());
}

TEST_F(LegacyAnimationPlayer, AHalfSecondCrossFadeSharesTheWeightHalfwayAndThenStopsTheOldState)
{
    m_Player->StepFrames(6, kFrame);
    Animation& animation = AnimationOf("walker");
    animation.PlayWithFade("hold", 0.5f, Animation::kStopSameLayer);
    // 15 frames are 0.25 s, half of the fade. "hold" has y at 10 and "walk" has it at 0, so a
    // weight of 0.5 gives 5.
    m_Player->StepFrames(15, kFrame);
    EXPECT_NEAR(animation.GetState("hold")->GetWeight(), 0.5f, 1e-3f);
    EXPECT_NEAR(PositionOf("walker").y, 5.0f, 1e-2f);
    m_Player->StepFrames(17, kFrame); // one frame past the old state's stop and its final sample
    EXPECT_FALSE(animation.GetState("walk")->IsEnabled());
    // Exact comparison works here because "hold" is the only state left, with nothing of "walk"
    // mixed in.
    EXPECT_EQ(PositionOf("walker").y, 10.0f);
    EXPECT_EQ(PositionOf("walker").x, 0.0f);
}

TEST_F(LegacyAnimationPlayer, AQueuedCloneStartsWhenItsLayerRunsOutAndDisappearsAtItsStop)
{
    Animation& animation = AnimationOf("walker");
    AnimationState* clone = animation.EnqueueState("walk", 0.0f, Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    // The clone counts as a state of its own beside "walk" and "hold".
    EXPECT_EQ(animation.GetStateCount(), 3u);
    m_Player->StepFrames(30, kFrame);
    EXPECT_FALSE(clone->IsEnabled());
    m_Player->StepFrames(40, kFrame); // the first play has reached its stop
    EXPECT_TRUE(clone->IsEnabled());
    // About 1.17 s have passed, so the clone is only a little way into its play. The first play
    // alone would have left x at 1.
    EXPECT_LT(PositionOf("walker").x, 0.5f);
    m_Player->StepFrames(60, kFrame);
    // By 130 frames, about 2.17 s, the second play has ended as well. The clone has been removed
    // from the component, so the checks go by count and name and no longer through the pointer.
    EXPECT_EQ(animation.GetStateCount(), 2u);
    EXPECT_EQ(animation.GetState("walk - Queued Clone"), nullptr);
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(LegacyAnimationPlayer, AComponentThatAnimatesPhysicsMovesInFixedStepsOnly)
{
    m_Player->StepFrames(3, kFrame);
    int framesWithoutStep = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        const float moverBefore = PositionOf("mover").x;
        const float framerBefore = PositionOf("framer").x;
        m_Player->StepFrames(1, kFrame);
        const double moved = double(PositionOf("mover").x) - moverBefore;
        // The clip moves x by one unit a second, so the distance is animated time and dividing by
        // the fixed step counts steps. A move of 0.02 gives 1, while a whole frame's 0.0167 would
        // give 0.83 and fail.
        const double steps = moved / 0.02;
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << "frame " << frame << " moved " << moved;
        // A frame is shorter than a fixed step, so it holds at most one. The 30 frames span 0.5 s,
        // or 25 steps, which leaves 5 frames without any.
        framesWithoutStep += moved == 0.0 ? 1 : 0;
        EXPECT_NEAR(double(PositionOf("framer").x) - framerBefore, kFrame, 1e-4) << "frame " << frame;
    }
    // 1/60 s frames over 0.02 s steps: one frame in six has no fixed step.
    EXPECT_EQ(framesWithoutStep, 5);
}

TEST_F(LegacyAnimationPlayer, EachLayerTakesTheWeightItAsksForAndTheLowerLayersShareTheRest)
{
    struct Entry
    {
        const char* state;
        int layer;
        float weight;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        Vector3f root;
        Vector3f arm; // only "z" animates the arm
    };
    // A lone 0.3 is scaled up to full weight. In the second case layer 1 asks for 1.2, so each
    // state gets 0.5 and nothing is left for "z" on the root, yet "z" drives the arm fully as its
    // only source. In the third, layer 1 takes 0.25 and "z" the other 0.75, giving 2.5 and 7.5.
    // The first case expects the arm at 0, so it runs before "z" has written it.
    const Case cases[] = {
        {"0.3 alone", {{"x", 0, 0.3f}}, Vector3f(10, 0, 0), Vector3f(0, 0, 0)},
        {"0.6 and 0.6 over 1", {{"x", 1, 0.6f}, {"y", 1, 0.6f}, {"z", 0, 1.0f}}, Vector3f(5, 5, 0), Vector3f(0, 0, 10)},
        {"0.25 over 1", {{"x", 1, 0.25f}, {"z", 0, 1.0f}}, Vector3f(2.5f, 0, 7.5f), Vector3f(0, 0, 10)},
    };
    Animation& animation = AnimationOf("blender");
    for (const Case& c : cases)
    {
        // The cases share one component, so states enabled by the previous case would otherwise
        // stay in the blend.
        animation.StopAllStates();
        for (const Entry& entry : c.entries)
        {
            AnimationState* state = animation.GetState(entry.state);
            ASSERT_NE(state, nullptr) << entry.state;
            state->SetEnabled(true);
            state->SetLayer(entry.layer);
            state->SetWeight(entry.weight);
        }
        m_Player->StepFrames(1, kFrame);
        const Vector3f root = PositionOf("blender");
        const Vector3f arm = PositionOf("blender/arm");
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR((&root.x)[axis], (&c.root.x)[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR((&arm.x)[axis], (&c.arm.x)[axis], 1e-4f) << c.name << " axis " << axis;
        }
    }
}

TEST_F(LegacyAnimationPlayer, AThirtyThirdStateSwitchesToTheFullBlendWithTheSameRule)
{
    // The two counts sit on either side of the switch, and both must follow the same averaging
    // rule.
    for (const int count : {32, 33})
    {
        const std::string name = "crowd" + std::to_string(count);
        Animation& animation = AnimationOf(name.c_str());
        // The loop walks the state list directly, so the states are made from the clips first.
        animation.MakeStatesFromClips();
        for (AnimationState* state : animation.GetStates())
        {
            state->SetEnabled(true);
            state->SetWeight(1.0f);
        }
        m_Player->StepFrames(1, kFrame);
        // Equal weights on one layer: the mean of 1..count.
        EXPECT_NEAR(PositionOf(name.c_str()).x, (count + 1) / 2.0f, 1e-4f) << count;
        // The position is computed alike on both sides, so this count is what shows which blend
        // ran: with 33 states the active count reads 0.
        EXPECT_EQ(animation.GetActiveStateCount(), count == 32 ? 32 : 0) << count;
    }
}

TEST_F(LegacyAnimationPlayer, AComponentCulledByItsRenderersAnimatesOnlyWhileOneIsVisible)
{
    Animation& animation = AnimationOf("culled");
    auto& renderer = *static_cast<Renderer*>(TransformOf("culled").GetGameObjectPtr()->QueryComponent(Renderer::kClassID));
    EXPECT_EQ(animation.m_CullingType, Animation::kCullingBasedOnRenderers);
    ASSERT_EQ(animation.GetContainedRenderers().size(), 1u);
    // While hidden, the component is out of the updater and its pose is not written, but its time
    // goes on.
    m_Player->StepFrames(10, kFrame);
    EXPECT_EQ(PositionOf("culled").x, 0.0f);
    EXPECT_FALSE(animation.IsInUpdater());

    // Seen: updated at once to the current time, then every frame.
    renderer.RendererBecameVisible();
    EXPECT_TRUE(animation.IsInUpdater());
    // No frame is stepped between becoming visible and this read, so the call itself wrote the
    // pose. The 10 hidden frames are about 0.167 s, and x follows time, hence more than 0.1.
    const float seen = PositionOf("culled").x;
    EXPECT_GT(seen, 0.1f);
    m_Player->StepFrames(1, kFrame);
    EXPECT_NEAR(PositionOf("culled").x - seen, kFrame, 1e-4);

    renderer.RendererBecameInvisible();
    EXPECT_FALSE(animation.IsInUpdater());
    const float hidden = PositionOf("culled").x;
    m_Player->StepFrames(5, kFrame);
    EXPECT_EQ(PositionOf("culled").x, hidden);
}

TEST_F(LegacyAnimationPlayer, AMaterialCurveBeyondTheRenderersMaterialsWritesAndInstantiatesNothing)
{
    auto& renderer = *static_cast<Renderer*>(TransformOf("culled").GetGameObjectPtr()->QueryComponent(Renderer::kClassID));
    const int count = renderer.GetMaterialCount();
    void* pointer = nullptr;
    std::uint32_t kind = 0;
    // The index equals the count, so it is the first one past the end: with one material the
    // attribute is "[1]._Glossiness".
    const std::string attribute = "[" + std::to_string(count) + "]._Glossiness";
    // Resolving the name succeeds even for this index. It is the write that turns it down.
    ASSERT_TRUE(GetCurveBinder()->ResolveTarget(21, renderer, attribute.c_str(), pointer, kind));
    const BoundProperty property{renderer.GetInstanceID(), pointer, kind, 0, &renderer};
    EXPECT_FALSE(CurveBinder::WriteFloat(property, 0.5f));
    EXPECT_EQ(renderer.GetMaterialCount(), count);
}
