// Animators of a bundle built from content, run by the player loop: a
// looping clip that swaps a sprite renderer's sprite, a trigger that takes
// the controller to another state and back by exit time, two layers, and
// the three update modes with time stopped.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Time/TimeManager.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Equals one sample of the 30-per-second clips below, so expected sprites can be worked out as
// frame count over 30.
constexpr double kAnimatorFrame = 1.0 / 30.0;

// A 64 x 32 texture: red on the left half, blue on the right, green below
// nothing (one row of sprites).
void WriteTwoColourTexture(const std::string& path)
{
    std::vector<unsigned char> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Four bytes a pixel, rows joined without padding: pixel (40, 1) starts at byte (64 +
            // 40) * 4 = 416.
            unsigned char* p = &rgba[std::size_t(y * 64 + x) * 4];
            // The colour changes between x 31 and 32, exactly where the rectangles of the "red"
            // and "blue" sprites meet, so neither sprite holds a pixel of the other colour.
            p[0] = x < 32 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = 255;
        }
    // libpng's simplified API wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 64;
    image.height = 32;
    image.format = PNG_FORMAT_RGBA;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A row stride of 0 tells libpng the rows are tightly packed. ASSERT_TRUE needs a function
    // returning void and leaves just this helper when it fails; the caller goes on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr));
}

// flip: red, blue from 0.1 s, red again from 0.3 s, looping every 0.5 s.
// pose: blue throughout. slide: the root's x from 0 to 1 over a second.
const char* const kAnimatorAssets = R"({"objects": [
  {"class": "Texture2D", "id": "colours", "image": "../Images/Colours.png", "fields": {"m_Name": "Colours", "m_TextureSettings": {"m_FilterMode": 0}}},
  {"class": "Sprite", "id": "red", "fields": {"m_Name": "red"}, "sprite": {"texture": "colours", "rect": [0, 0, 32, 32]}},
  {"class": "Sprite", "id": "blue", "fields": {"m_Name": "blue"}, "sprite": {"texture": "colours", "rect": [32, 0, 32, 32]}},
  {"class": "AnimationClip", "id": "flip", "fields": {"m_Name": "flip"},
   "clip": {"kind": "generic", "loop": true, "sampleRate": 30, "curves": [
     {"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "red"], [0.1, "blue"], [0.3, "red"], [0.5, "red"]]}]}},
  {"class": "AnimationClip", "id": "pose", "fields": {"m_Name": "pose"},
   "clip": {"kind": "generic", "sampleRate": 30, "curves": [
     {"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": [[0, "blue"], [0.5, "blue"]]}]}},
  {"class": "AnimationClip", "id": "slide", "fields": {"m_Name": "slide"},
   "clip": {"kind": "generic", "loop": true, "curves": [
     {"path": "arm", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
  {"class": "AnimatorController", "id": "flipper", "fields": {"m_Name": "flipper"},
   "controller": {"parameters": [{"name": "catch", "type": "trigger"}, {"name": "count", "type": "int"}],
     "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
       {"name": "Idle", "clip": "flip", "loop": true,
        "transitions": [{"to": "Catch", "duration": 0, "conditions": [{"mode": "if", "parameter": "catch"}]}]},
       {"name": "Catch", "clip": "pose", "transitions": [{"to": "Idle", "duration": 0, "exitTime": 1}]}]}]}},
  {"class": "AnimationClip", "id": "reach", "fields": {"m_Name": "reach"},
   "clip": {"kind": "generic", "loop": true, "curves": [
     {"path": "inner/leaf", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [5, 0, 0]], [1, [5, 0, 0]]]}]}},
  {"class": "AnimationClip", "id": "tug", "fields": {"m_Name": "tug"},
   "clip": {"kind": "generic", "loop": true, "curves": [
     {"path": "leaf", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 7, 0]], [1, [0, 7, 0]]]}]}},
  {"class": "AnimatorController", "id": "reacher", "fields": {"m_Name": "reacher"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Reach", "states": [{"name": "Reach", "clip": "reach", "loop": true}]}]}},
  {"class": "AnimatorController", "id": "tugger", "fields": {"m_Name": "tugger"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Tug", "states": [{"name": "Tug", "clip": "tug", "loop": true}]}]}},
  {"class": "AnimatorController", "id": "layered", "fields": {"m_Name": "layered"},
   "controller": {"layers": [
       {"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "flip", "loop": true}]},
       {"name": "Arm", "weight": 1, "defaultState": "Slide", "states": [{"name": "Slide", "clip": "slide", "loop": true}]}]}}
]})";

// Splices its arguments into the JSON unescaped. The children text lands between the brackets of
// the "children" array, so it must be empty or a comma-separated list of whole objects.
std::string AnimatedSprite(const std::string& name, const std::string& controller, int updateMode,
                           const std::string& children = "")
{
    return R"({"class": "GameObject", "name": ")" + name + R"(", "components": [
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "red"}}},
        {"class": "Animator", "fields": {"m_Controller": {"ref": ")" +
           controller + R"("}, "m_UpdateMode": )" + std::to_string(updateMode) + R"(}}], "children": [)" + children + "]}";
}

// Seven animators, six of them with a controller. The list test counts them, so adding one here
// changes its numbers. Child names matter as well: "arm" is the path the slide clip writes, and
// "inner/leaf" seen from outer is the same transform as "leaf" seen from inner.
std::string AnimatorScene()
{
    return "[" + AnimatedSprite("flipper", "flipper", 0) + ", " +
           AnimatedSprite("layered", "layered", 0, R"({"class": "GameObject", "name": "arm"})") + ", " +
           AnimatedSprite("fixed", "flipper", 1) + ", " + AnimatedSprite("unscaled", "flipper", 2) + ", " +
           R"({"class": "GameObject", "name": "idle", "components": [{"class": "Animator"}]}, )" +
           R"({"class": "GameObject", "name": "outer", "components": [{"class": "Animator", "fields": {"m_Controller": {"ref": "reacher"}}}],
               "children": [{"class": "GameObject", "name": "inner", "components": [{"class": "Animator", "fields": {"m_Controller": {"ref": "tugger"}}}],
                             "children": [{"class": "GameObject", "name": "leaf"}]}]}])";
}

// The bundle is built once for the suite, while each test boots a player of its own on it, so a
// test may change animators without disturbing the next.
class AnimatorPlayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<TempFolder>();
        const std::string content = *s_Folder / "Content";
        WriteTestContent(content, AnimatorScene());
        WriteContentFile(content, "Assets/Animated.json", kAnimatorAssets);
        WriteTwoColourTexture(content + "/Images/Colours.png");
        // The builder's engine runs just around the build and is stopped before the first SetUp
        // boots a player.
        StartBundleBuilderEngine();
        BuildBundle(content, *s_Folder / "Bundle");
        StopBundleBuilderEngine();
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    void SetUp() override
    {
        m_Player = std::make_unique<TestPlayer>();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use the player
        // without checking the boot.
        ASSERT_TRUE(m_Player->BootBundle(*s_Folder / "Bundle"));
    }

    // Takes a slash-separated path from a root object, such as "outer/inner/leaf". The assertion
    // stands in for a null result, which lets callers use the reference directly.
    static Transform& TransformOf(const char* path)
    {
        Transform* transform = FindActiveTransformByPath(path);
        RUVOV_ASSERT(transform != nullptr);
        return *transform;
    }
    // The named object must carry an Animator, since the query's result is dereferenced as it
    // comes.
    static Animator& AnimatorOf(const char* name)
    {
        return *TransformOf(name).GetGameObjectPtr()->QueryComponent<Animator>();
    }
    // Answers the name of the sprite the renderer holds now, which is how tests see what a clip
    // wrote; "(none)" keeps a cleared sprite apart from a wrong one.
    static std::string SpriteOf(const char* name)
    {
        auto* renderer = TransformOf(name).GetGameObjectPtr()->QueryComponent<SpriteRenderer>();
        Sprite* sprite = renderer->GetSprite();
        return sprite != nullptr ? sprite->GetName() : "(none)";
    }
    // Parameters and states are looked up by the CRC-32 of their names as a signed number; the
    // cast keeps the 32 bits, so high values turn negative.
    static std::int32_t Hash(const char* name) { return std::int32_t(ComputeCRC32(name)); }

    static inline std::unique_ptr<TempFolder> s_Folder;
    // gtest makes a new fixture object for each test, so the player ends with its test.
    std::unique_ptr<TestPlayer> m_Player;
};
} // namespace

TEST_F(AnimatorPlayer, AnimatorsJoinTheListOfTheirUpdateModeAndOneWithoutControllerNone)
{
    const AnimatorManager& manager = *GetAnimatorManager();
    // flipper, layered, unscaled, outer and inner: the unscaled mode shares this list with the
    // normal one, "fixed" has the other list and "idle" is in neither.
    EXPECT_EQ(manager.GetFrameList().size(), 5u);
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(manager.GetFixedStepList().size(), 1u);
    EXPECT_EQ(manager.GetFixedStepList()[0], &AnimatorOf("fixed"));
    Animator& idle = AnimatorOf("idle");
    // -1 in both indexes marks an animator that is in no list.
    EXPECT_EQ(idle.m_UpdateListIndex, -1);
    EXPECT_EQ(idle.m_FixedUpdateListIndex, -1);
    EXPECT_FALSE(idle.IsBound());
    // The index kept in an animator must lead back to that same animator, the link between the two
    // that the manager has to maintain.
    for (const char* name : {"flipper", "layered", "unscaled"})
        EXPECT_EQ(manager.GetFrameList()[std::size_t(AnimatorOf(name).m_UpdateListIndex)], &AnimatorOf(name)) << name;
}

TEST_F(AnimatorPlayer, ALoopingClipSwapsTheSpriteOverTheFrames)
{
    std::vector<std::string> seen;
    for (int frame = 0; frame < 20; ++frame)
    {
        // One frame at a time, so seen[k] is the sprite after k + 1 frames, with a clip time
        // between k/30 and (k + 1)/30 s.
        m_Player->StepFrames(1, kAnimatorFrame);
        seen.push_back(SpriteOf("flipper"));
    }
    // Blue from 0.1 s to 0.3 s, again from 0.6 s: the frames' clip time
    // runs a fraction of a frame behind their count.
    EXPECT_EQ(seen[0], "red");
    // The entries checked keep clear of the swaps. seen[7] lies between 0.233 and 0.267 s, inside
    // the blue stretch; seen[16] lies between 0.533 and 0.567 s, which is 0.033 to 0.067 s into
    // the second loop and red again.
    EXPECT_EQ(seen[1], "red");
    EXPECT_EQ(seen[5], "blue");
    EXPECT_EQ(seen[7], "blue");
    EXPECT_EQ(seen[10], "red");
    EXPECT_EQ(seen[13], "red");
    EXPECT_EQ(seen[16], "red");
    // 0.633 to 0.667 s, so 0.133 to 0.167 s into the second loop: blue for the second time.
    EXPECT_EQ(seen[19], "blue");
}

TEST_F(AnimatorPlayer, ATriggerTakesEffectInTheNextFirstPassAndClearsWhenTheTransitionCompletes)
{
    Animator& animator = AnimatorOf("flipper");
    m_Player->StepFrames(2, kAnimatorFrame);
    // Called between frames, this just sets the parameter. The checks up to the next step show
    // that a trigger reads back as a bool and that the state has not moved yet.
    EXPECT_EQ(animator.SetTrigger(Hash("catch")), kParameterDone);
    bool value = false;
    EXPECT_EQ(animator.GetBool(Hash("catch"), value), kParameterDone);
    EXPECT_TRUE(value);
    AnimatorStateInfoRecord state;
    // The second argument picks the current state (true) or the next one of a running transition
    // (false).
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(state.m_Name, Hash("Idle"));

    // One frame does everything: the pass sees the trigger, and the transition of duration 0
    // completes within it, so the new state, its sprite and the cleared trigger show together.
    m_Player->StepFrames(1, kAnimatorFrame);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(state.m_Name, Hash("Catch"));
    EXPECT_EQ(SpriteOf("flipper"), "blue");
    EXPECT_EQ(animator.GetBool(Hash("catch"), value), kParameterDone);
    EXPECT_FALSE(value);

    // Back to the idle loop by exit time once the half-second pose has played.
    m_Player->StepFrames(16, kAnimatorFrame);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(state.m_Name, Hash("Idle"));
}

TEST_F(AnimatorPlayer, ParameterCallsAnswerTheirCodes)
{
    Animator& animator = AnimatorOf("flipper");
    struct Case
    {
        const char* what;
        int result;
        int expected;
    };
    // Both start at values the calls must replace, so an output left untouched would show.
    std::int32_t count = -1;
    bool flag = true;
    // The calls run while the table is filled. Brace initialisation goes from top to bottom, so
    // the count is set to 7 before the row that reads it.
    const Case cases[] = {
        {"int through SetBool", animator.SetBool(Hash("count"), true), kParameterTypeMismatch},
        {"trigger through SetInteger", animator.SetInteger(Hash("catch"), 3), kParameterTypeMismatch},
        {"unknown name", animator.SetTrigger(Hash("katch")), kParameterDoesNotExist},
        {"int", animator.SetInteger(Hash("count"), 7), kParameterDone},
        {"read int", animator.GetInteger(Hash("count"), count), kParameterDone},
        {"read an int as a bool", animator.GetBool(Hash("count"), flag), kParameterTypeMismatch},
        {"no controller", AnimatorOf("idle").SetTrigger(Hash("catch")), kAnimatorNotBound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(count, 7);
    // A read of the wrong type still writes its output: flag began as true and comes back false.
    EXPECT_FALSE(flag);
}

TEST_F(AnimatorPlayer, GotoStateRequestsTheStateForTheNextPassAndRefusesUnknownOnes)
{
    Animator& animator = AnimatorOf("flipper");
    m_Player->StepFrames(1, kAnimatorFrame);
    // Layer -1 leaves the layer open. The result says that the state was found; the move itself
    // waits for the next step.
    EXPECT_TRUE(animator.GotoState(-1, Hash("Catch"), 0.0f, 0.0f, 0.0f));
    m_Player->StepFrames(1, kAnimatorFrame);
    AnimatorStateInfoRecord state;
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(state.m_Name, Hash("Catch"));

    // Negative infinity keeps the state already playing: its time goes on.
    const float before = state.m_NormalizedTime;
    EXPECT_TRUE(animator.GotoState(0, Hash("Catch"), -std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    m_Player->StepFrames(1, kAnimatorFrame);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_GT(state.m_NormalizedTime, before);

    EXPECT_FALSE(animator.GotoState(-1, Hash("Nowhere"), 0.0f, 0.0f, 0.0f));
    // The controller has a single layer, so index 3 is refused even though "Idle" exists.
    EXPECT_FALSE(animator.GotoState(3, Hash("Idle"), 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(animator.GetAnimatorStateInfo(0, false, state)) << "no transition, no next state";
    // One more frame shows that the refused requests left nothing pending. The pose is still well
    // short of its 0.5 s, so exit time cannot interfere.
    m_Player->StepFrames(1, kAnimatorFrame);
    ASSERT_TRUE(animator.GetAnimatorStateInfo(0, true, state));
    EXPECT_EQ(state.m_Name, Hash("Catch"));
}

TEST_F(AnimatorPlayer, TwoLayersEachWriteTheirOwnValues)
{
    // Six frames bring the clips to between 0.167 and 0.2 s: inside the blue stretch of flip, and
    // past x = 0.1 on slide, whose x equals its time in seconds.
    m_Player->StepFrames(6, kAnimatorFrame);
    EXPECT_EQ(SpriteOf("layered"), "blue");
    const float before = TransformOf("layered/arm").GetLocalPosition().x;
    EXPECT_GT(before, 0.1f);
    m_Player->StepFrames(1, kAnimatorFrame);
    // At one unit a second a frame moves the arm by 1/30, about 0.0333. Both layers must therefore
    // advance once per frame, not twice.
    EXPECT_NEAR(TransformOf("layered/arm").GetLocalPosition().x - before, kAnimatorFrame, 1e-4);
    std::vector<AnimationClipWeight> clips;
    // Layer 1 reports its own clip alone; flip plays in layer 0 and must not appear in this list.
    ASSERT_TRUE(AnimatorOf("layered").GetAnimationClipState(1, true, clips));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_STREQ(clips[0].clip->GetName(), "slide");
    EXPECT_FLOAT_EQ(clips[0].weight, 1.0f);
}

TEST_F(AnimatorPlayer, WithTimeStoppedOnlyTheUnscaledAnimatorMoves)
{
    GetTimeManager().SetTimeScale(0.0f);
    m_Player->StepFrames(1, kAnimatorFrame); // the frame that takes the new scale
    // The first two are expected to stand still, the last to move; the loops below depend on this
    // order.
    const char* const names[] = {"flipper", "fixed", "unscaled"};
    float before[3] = {};
    AnimatorStateInfoRecord state;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(AnimatorOf(names[i]).GetAnimatorStateInfo(0, true, state)) << names[i];
        before[i] = state.m_NormalizedTime;
    }
    m_Player->StepFrames(6, kAnimatorFrame);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(AnimatorOf(names[i]).GetAnimatorStateInfo(0, true, state)) << names[i];
        // Compared exactly, without a tolerance: a time step of zero must add nothing at all.
        EXPECT_EQ(state.m_NormalizedTime, before[i]) << names[i];
        EXPECT_EQ(SpriteOf(names[i]), "red") << names[i];
    }
    ASSERT_TRUE(AnimatorOf("unscaled").GetAnimatorStateInfo(0, true, state));
    // Six frames of unscaled time over the half-second clip.
    EXPECT_GT(state.m_NormalizedTime - before[2], 0.3f);
    EXPECT_EQ(SpriteOf("unscaled"), "blue");
    GetTimeManager().SetTimeScale(1.0f);
}

TEST_F(AnimatorPlayer, TwoAnimatorsWritingOneTransformAreFoundAtBindTimeAndWriteInListOrder)
{
    Animator& outer = AnimatorOf("outer");
    Animator& inner = AnimatorOf("outer/inner");
    // The flag is checked before the first step, so it has to come from binding and not from a
    // write that was noticed later.
    EXPECT_TRUE(outer.SharesTransforms());
    EXPECT_TRUE(inner.SharesTransforms());
    EXPECT_FALSE(AnimatorOf("layered").SharesTransforms());
    m_Player->StepFrames(2, kAnimatorFrame);
    // The later of the two in the frame list writes last.
    const bool innerLast = inner.m_UpdateListIndex > outer.m_UpdateListIndex;
    const Vector3f leaf = TransformOf("outer/inner/leaf").GetLocalPosition();
    // Each clip writes the whole position, (5, 0, 0) or (0, 7, 0), so the last writer's vector
    // stands complete. A mix such as (5, 7, 0) fails.
    EXPECT_EQ(leaf.x, innerLast ? 0.0f : 5.0f);
    EXPECT_EQ(leaf.y, innerLast ? 7.0f : 0.0f);
}
