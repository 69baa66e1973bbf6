// The legacy animation component: its states, playing, fading, blending and
// queueing them, the weights by layer that the sample gives each state, and
// joining and leaving the animation updater.
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/AnimationUpdater.h"
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Runtime/Time/TimeManager.h"

#include <string>

using namespace animation_testing;
using MonoCallsTests::Trace;

namespace
{
// The clips built here drive local positions, so the weights of a blend can be read straight from
// an object's coordinates.
class AnimationComponent : public LegacyAnimationTest
{
protected:
    // A looping clip that holds the root (and optionally "arm") at one position.
    AnimationClip* Holding(const char* name, Vector3f position, const char* otherPath = nullptr, int wrapMode = kWrapModeLoop)
    {
        AnimationClip* clip = MakeClip(name, wrapMode);
        // Two equal keys make the pose the same at any time, so a test of weights doesn't depend
        // on the clock.
        AddPositionCurve(*clip, "", {{0.0f, position}, {1.0f, position}});
        if (otherPath != nullptr)
            AddPositionCurve(*clip, otherPath, {{0.0f, position}, {1.0f, position}});
        return clip;
    }
    // Moves the root from the origin to (1, 0, 0) over [0, 1].
    AnimationClip* Moving(const char* name, int wrapMode)
    {
        AnimationClip* clip = MakeClip(name, wrapMode);
        AddPositionCurve(*clip, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
        return clip;
    }
    // The time manager's clock stands at t while the component updates.
    void At(Animation& animation, double t)
    {
        GetTimeManager().SetTime(t);
        // The update samples as well, so a test can read the pose right after this call without
        // SampleStates.
        animation.UpdateStates(t);
    }
    Vector3f Position(Ruvov::GameObject& gameObject) { return gameObject.GetTransform()->GetLocalPosition(); }
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
} // namespace

TEST_F(AnimationComponent, TheHighestLayerTakesTheWeightItAsksForAndLowerLayersShareTheRest)
{
    struct Entry
    {
        // Also the index into the names x, y and z used below to find the state.
        int clip; // 0 x, 1 y, 2 z; clip 2 also drives "arm"
        int layer;
        float weight;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        Vector3f root;
        Vector3f arm;
    };
    // Alone, 0.3 still gives the full pose, as the weights reaching a property are scaled to a sum
    // of 1. Two states asking for 0.6 exceed 1, so they get half each and leave layer 0 nothing
    // for the root. A layer taking 0.25 leaves 0.75 to the one below: 10 * 0.25 = 2.5 and 10 *
    // 0.75 = 7.5.
    const Case cases[] = {
        {"0.3 alone", {{0, 0, 0.3f}}, Vector3f(10, 0, 0), Vector3f(0, 0, 0)},
        {"0.6 and 0.6 over 1", {{0, 1, 0.6f}, {1, 1, 0.6f}, {2, 0, 1.0f}}, Vector3f(5, 5, 0), Vector3f(0, 0, 10)},
        {"0.25 over 1", {{0, 1, 0.25f}, {2, 0, 1.0f}}, Vector3f(2.5f, 0, 7.5f), Vector3f(0, 0, 10)},
    };
    for (const Case& c : cases)
    {
        Ruvov::GameObject* root = MakeGameObject("root");
        Ruvov::GameObject* arm = MakeGameObject("arm");
        // The arm must be a child of the root for the curve path "arm" to find it. Only clip z
        // drives it, so it reaches z's full position even when the root gets nothing from z.
        SetParent(*arm, *root);
        Animation* animation = AddAnimation(*root, {Holding("x", Vector3f(10, 0, 0)), Holding("y", Vector3f(0, 10, 0)),
                                                    Holding("z", Vector3f(0, 0, 10), "arm")});
        const char* names[] = {"x", "y", "z"};
        for (const Entry& entry : c.entries)
        {
            AnimationState* state = animation->GetState(names[entry.clip]);
            state->SetEnabled(true);
            state->SetLayer(entry.layer);
            state->SetWeight(entry.weight);
        }
        animation->UpdateStates(0.0);
        animation->SampleStates();
        ExpectNear(Position(*root), c.root, c.name);
        ExpectNear(Position(*arm), c.arm, c.name);
    }
}

// Up to 32 enabled states are counted as active; with 33 the count reads 0 while the blend still
// covers all of them.
TEST_F(AnimationComponent, AThirtyThirdStateBlendsThroughTheFullListWithTheSameRule)
{
    for (const int count : {32, 33})
    {
        Ruvov::GameObject* root = MakeGameObject("root");
        std::vector<AnimationClip*> clips;
        for (int k = 1; k <= count; ++k)
            clips.push_back(Holding(("c" + std::to_string(k)).c_str(), Vector3f(float(k), 0, 0)));
        Animation* animation = AddAnimation(*root, clips);
        // A new component has no states, so without this call the loop below would have nothing to
        // enable.
        animation->MakeStatesFromClips();
        for (AnimationState* state : animation->GetStates())
        {
            state->SetEnabled(true);
            state->SetWeight(1.0f);
        }
        animation->SampleStates();
        // Equal weights give the mean of 1 to count: 16.5 for 32 states and 17 for 33.
        EXPECT_NEAR(Position(*root).x, (count + 1) / 2.0f, 1e-4f) << count;
        EXPECT_EQ(animation->GetActiveStateCount(), count == 32 ? 32 : 0) << count;
    }
}

// q and -q are the same rotation, but added as they stand at half weight each they would cancel to
// zero. The blend must turn one to the other's side before it adds them.
TEST_F(AnimationComponent, RotationsBlendInOneHemisphereAndANullSumGivesTheIdentity)
{
    const Quaternionf q = NormalizeSafe(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    AnimationClip* plus = MakeClip("plus", kWrapModeLoop);
    AddRotationCurve(*plus, "", {{0.0f, q}, {1.0f, q}});
    AnimationClip* minus = MakeClip("minus", kWrapModeLoop);
    AddRotationCurve(*minus, "", {{0.0f, q * -1.0f}, {1.0f, q * -1.0f}});
    AnimationClip* none = MakeClip("none", kWrapModeLoop);
    AddRotationCurve(*none, "", {{0.0f, Quaternionf(0, 0, 0, 0)}, {1.0f, Quaternionf(0, 0, 0, 0)}});
    Animation* animation = AddAnimation(*hero, {plus, minus, none});
    for (const char* name : {"plus", "minus"})
    {
        animation->GetState(name)->SetEnabled(true);
        animation->GetState(name)->SetWeight(0.5f);
    }
    animation->SampleStates();
    const Quaternionf blended = hero->GetTransform()->GetLocalRotation();
    // The blend may come out as q or as -q, so only the size of the dot product counts.
    EXPECT_NEAR(std::fabs(Dot(blended, q)), 1.0f, 1e-5f);

    // Stopping all other states leaves the zero quaternion as the only input, so the sum can't be
    // normalized and the identity has to take its place.
    animation->Play("none", Animation::kStopAll);
    animation->SampleStates();
    const Quaternionf identity = hero->GetTransform()->GetLocalRotation();
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(identity.x + identity.y + identity.z, 0.0f);
}

TEST_F(AnimationComponent, AOnceStateThatPlaysToItsStopLeavesItsLastPose)
{
    Animation* animation = AddAnimation(*hero, {Moving("walk", kWrapModeOnce)});
    animation->Play("walk", Animation::kStopSameLayer);
    At(*animation, 0.5);
    ExpectNear(Position(*hero), Vector3f(0.5f, 0, 0), "halfway");
    // This step passes the stop at 1. The state is disabled in the same update but still sampled
    // at its stop; without that last sample the hero would stay at 0.5.
    At(*animation, 1.2);
    EXPECT_FALSE(animation->GetState("walk")->IsEnabled());
    ExpectNear(Position(*hero), Vector3f(1, 0, 0), "after the stop");
}

TEST_F(AnimationComponent, ACrossFadeMovesTheWeightOverItsLengthAndThenStopsTheOtherState)
{
    Animation* animation = AddAnimation(*hero, {Holding("idle", Vector3f(10, 0, 0)), Holding("run", Vector3f(0, 10, 0))});
    animation->Play("idle", Animation::kStopSameLayer);
    At(*animation, 0.1);
    // The fade starts from the clock, which At left at 0.1, and so runs until 0.6.
    animation->PlayWithFade("run", 0.5f, Animation::kStopSameLayer);
    At(*animation, 0.35);
    // At 0.35 the fade is 0.25 into its 0.5, so each state has half the weight and the root stands
    // halfway between the two poses.
    EXPECT_NEAR(animation->GetState("idle")->GetWeight(), 0.5f, 1e-4f);
    ExpectNear(Position(*hero), Vector3f(5, 5, 0), "mid fade");
    // The fade ended at 0.6, so this update completes it and stops idle.
    At(*animation, 0.65);
    EXPECT_FALSE(animation->GetState("idle")->IsEnabled());
    EXPECT_EQ(animation->GetState("run")->GetWeight(), 1.0f);
    // The stopped state's one extra sample has a negligible share...
    EXPECT_NEAR(Position(*hero).x, 0.0f, 0.002f);
    // ...and after it the new state alone animates.
    At(*animation, 0.7);
    ExpectNear(Position(*hero), Vector3f(0, 10, 0), "after the fade");
}

TEST_F(AnimationComponent, AQueuedCloneStartsWhenItsLayerRunsOutAndDisappearsAtItsStop)
{
    Animation* animation = AddAnimation(*hero, {Moving("walk", kWrapModeOnce), Holding("other", Vector3f(0, 0, 0))});
    animation->GetState("other")->SetLayer(1);
    animation->Play("walk", Animation::kStopSameLayer);
    // The call returns the clone at once, but the clone stays disabled in the queue until the
    // layer has nothing left to play.
    AnimationState* clone = animation->EnqueueState("walk", 0.0f, Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "walk - Queued Clone");
    // Two states made from the clips and the waiting clone.
    EXPECT_EQ(animation->GetStateCount(), 3u);
    At(*animation, 0.5);
    EXPECT_FALSE(clone->IsEnabled());
    // walk stopped at 1, so this is the first update that finds the layer idle. The clone starts
    // at 1.05, the time of the update, and not at 1.
    At(*animation, 1.05);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation->GetQueue().empty());
    At(*animation, 1.5);
    // 1.5 - 1.05 = 0.45 into the clip, which moves one unit in one second.
    ExpectNear(Position(*hero), Vector3f(0.45f, 0, 0), "the clone plays from its start");
    // The clone reached its stop at 2.05 and is destroyed in this update. The local pointer to it
    // must not be used from here on.
    At(*animation, 2.2);
    EXPECT_EQ(animation->GetStateCount(), 2u);
    EXPECT_EQ(animation->GetState("walk - Queued Clone"), nullptr);
    EXPECT_TRUE(animation->GetQueue().empty());

    // Playing the layer again drops a waiting clone; the update after destroys it.
    animation->Play("walk", Animation::kQueuePlay);
    // With the queue flag, Play makes a clone as EnqueueState does.
    EXPECT_EQ(animation->GetStateCount(), 3u);
    animation->Play("walk", Animation::kStopSameLayer);
    // The queue is emptied by Play itself, while the dropped clone remains among the states until
    // an update removes it.
    EXPECT_TRUE(animation->GetQueue().empty());
    At(*animation, 2.3);
    EXPECT_EQ(animation->GetStateCount(), 2u);
}

TEST_F(AnimationComponent, PlayingBlendingOrQueueingWhatIsNotThereIsReported)
{
    Animation* animation = AddAnimation(*hero, {Holding("idle", Vector3f(1, 0, 0))});
    Ruvov::GameObject* other = MakeGameObject("other");
    Animation* otherAnimation = AddAnimation(*other, {Holding("idle", Vector3f(1, 0, 0))});
    // The foreign state has the same name as one of this component's own, so the calls below can
    // refuse it only by identity.
    AnimationState& foreign = *otherAnimation->GetState("idle");
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
        int line;
    };
    // The table keeps pointers into these two strings, so they must outlive it.
    const std::string notFound = "The animation state jump could not be played because it couldn't be found!\nPlease attach an "
                                 "animation clip with the name 'jump' or call this function only for existing animations.";
    const std::string notAttached = "The animation state idle could not be played because it is not attached to the animation "
                                    "component!\nYou have to provide an animation state that is attached to the same animation component.";
    // Play by name still returns true for a clip that isn't there, whereas queueing returns null.
    // Each row also gives the line number that its message must end with.
    const Case cases[] = {
        {"play", [&] { EXPECT_TRUE(animation->Play("jump", Animation::kStopSameLayer)); }, notFound.c_str(), 416},
        {"cross-fade", [&] { animation->PlayWithFade("jump", 0.3f, Animation::kStopAll); }, notFound.c_str(), 416},
        {"queue", [&] { EXPECT_EQ(animation->EnqueueState("jump", 0.0f, 0), nullptr); }, notFound.c_str(), 425},
        {"blend", [&] { animation->Blend("jump", 1.0f, 0.3f); }, notFound.c_str(), 408},
        {"foreign play", [&] { animation->PlayWithFade(foreign, 0.0f, 0, true); }, notAttached.c_str(), 511},
        {"foreign blend", [&] { animation->Blend(foreign, 1.0f, 0.3f); }, notAttached.c_str(), 449},
        {"foreign queue", [&] { EXPECT_EQ(animation->EnqueueState(foreign, 0.0f, 0), nullptr); }, notAttached.c_str(), 519},
    };
    for (const Case& c : cases)
    {
        // Clearing before each call makes the counts of 1 cover that call alone.
        console->Clear();
        c.call();
        EXPECT_EQ(ConsoleCount(c.message), 1u) << c.name << Console();
        EXPECT_EQ(ConsoleCount("Line: " + std::to_string(c.line) + ")"), 1u) << c.name << Console();
    }
    // The refused calls must leave no trace: the foreign state was not started and no clone was
    // added here.
    EXPECT_FALSE(foreign.IsEnabled());
    EXPECT_EQ(animation->GetStateCount(), 1u);

    console->Clear();
    // Both calls return false, but the console is cleared only once before them, so the count of 1
    // below means that just one of them reported.
    EXPECT_FALSE(animation->PlayDefaultClip(Animation::kStopAll));
    animation->m_Animation = PPtr<AnimationClip>(Holding("missing", Vector3f(0, 0, 0)));
    EXPECT_FALSE(animation->PlayDefaultClip(Animation::kStopAll));
    EXPECT_EQ(ConsoleCount("Default clip could not be found in attached animations list."), 1u) << Console();
    EXPECT_EQ(ConsoleCount("Line: 395)"), 1u);
}

TEST_F(AnimationComponent, StatesAreMadeForLegacyClipsOnlyAndLookupsFindTheFirst)
{
    AnimationClip* generic = Holding("generic", Vector3f(0, 0, 0));
    generic->SetAnimationType(AnimationClip::kGeneric);
    AnimationClip* walk = Holding("walk", Vector3f(0, 0, 0));
    // Made by hand so that the list can hold a null, a generic clip and a duplicate. The fields
    // are set before the component is attached and awakened.
    auto* animation = static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    animation->m_PlayAutomatically = false;
    animation->m_Animations = {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(nullptr), PPtr<AnimationClip>(generic),
                               PPtr<AnimationClip>(walk)};
    hero->AttachComponent(*animation);
    animation->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Of the four entries the null and the generic clip are passed over. The repeated walk gets a
    // state of its own, which makes 2.
    EXPECT_EQ(GetIAnimationStateNetworkProvider()->GetNetworkedAnimationStateCount(*animation), 2);
    EXPECT_EQ(ConsoleCount("The AnimationClip 'generic' used by the Animation component 'hero' must be marked as Legacy."), 1u)
        << Console();
    // Both states share a name and a clip, so either lookup has two matches and must return the
    // earlier one.
    EXPECT_EQ(animation->GetState("walk"), animation->GetStates()[0]);
    EXPECT_EQ(animation->FindStateForClip(walk), animation->GetStates()[0]);
}

TEST_F(AnimationComponent, MembershipInTheUpdaterFollowsStatesActivityAndPhysics)
{
    Animation* empty = AddAnimation(*MakeGameObject("empty"), {});
    // Making states from an empty clip list adds none, and a component without states doesn't join
    // the updater.
    empty->MakeStatesFromClips();
    EXPECT_FALSE(empty->IsInUpdater());

    Animation* animation = AddAnimation(*hero, {Holding("idle", Vector3f(1, 0, 0))});
    EXPECT_FALSE(animation->IsInUpdater()); // no states yet
    // Play makes the states on demand, and with them the component joins the updater.
    animation->Play("idle", Animation::kStopAll);
    animation->EnqueueState("idle", 0.0f, 0);
    EXPECT_TRUE(animation->IsInUpdater());
    EXPECT_FALSE(GetAnimationUpdater()->GetFrameList().IsEmpty());

    // Deactivating the object takes the component out of the updater, stops its states and empties
    // its queue in one go.
    hero->SetActive(false);
    EXPECT_FALSE(animation->IsInUpdater());
    EXPECT_FALSE(animation->GetState("idle")->IsEnabled());
    EXPECT_TRUE(animation->GetQueue().empty());
    hero->SetActive(true);
    EXPECT_TRUE(animation->IsInUpdater());

    animation->m_AnimatePhysics = true;
    // Writing the field directly moves nothing; this call puts the component on the list that fits
    // the new value. The frame list must then be empty, or the component would be updated twice.
    animation->AddToManager();
    EXPECT_TRUE(GetAnimationUpdater()->GetFrameList().IsEmpty());
    EXPECT_FALSE(GetAnimationUpdater()->GetPhysicsList().IsEmpty());
}

TEST_F(AnimationComponent, AComponentDisabledDuringAnotherOnesUpdateIsSkippedInThatPass)
{
    AnimationClip* stepping = Moving("step", kWrapModeLoop);
    // The step from 0 to 0.5 passes this event, so the receiver is called in the middle of the
    // pass.
    AddEvent(*stepping, 0.1f, "TakeFloat", 0.1f);
    Add<EventReceiver>(hero);
    Animation* first = AddAnimation(*hero, {stepping});
    Ruvov::GameObject* other = MakeGameObject("other");
    Animation* second = AddAnimation(*other, {Moving("walk", kWrapModeLoop)});
    first->Play("step", 0);
    second->Play("walk", 0);
    // Runs inside the first component's update and takes the second out of the list being walked.
    // The check needs the first to be updated before the second.
    Trace::onCall = [second](const std::string&) { second->SetEnabled(false); };
    GetTimeManager().SetTime(0.5);
    GetAnimationUpdater()->Update();
    EXPECT_EQ(Trace::Take().size(), 1u);
    // The first component finishes its own update although its event changed the list; the second
    // keeps time 0, as it was never reached.
    EXPECT_NEAR(first->GetState("step")->GetTime(), 0.5, 1e-6);
    EXPECT_EQ(second->GetState("walk")->GetTime(), 0.0);
    EXPECT_FALSE(second->IsInUpdater());
    // The callback is static and holds a pointer to this test's component, so it must not stay
    // installed.
    Trace::onCall = nullptr;
}

TEST_F(AnimationComponent, TheNetworkProviderReadsAndWritesStatesByIndex)
{
    Animation* animation = AddAnimation(*hero, {Holding("idle", Vector3f(1, 0, 0)), Holding("run", Vector3f(2, 0, 0))});
    IAnimationStateNetworkProvider& provider = *GetIAnimationStateNetworkProvider();
    // Has to be set before the states are written, as a state enabled by the write starts from
    // this clock.
    GetTimeManager().SetTime(3.0);
    const NetworkedAnimationState written[2] = {{true, 0.25f, 0.5f}, {false, 0.0f, 0.0f}};
    // The index follows the clip list, so entry 0 is idle and entry 1 is run.
    provider.SetNetworkedAnimationStates(*animation, written, 2);
    NetworkedAnimationState read[2];
    provider.GetNetworkedAnimationStates(*animation, read, 2);
    EXPECT_TRUE(read[0].enabled);
    EXPECT_EQ(read[0].weight, 0.25f);
    EXPECT_EQ(read[0].time, 0.5f);
    EXPECT_FALSE(read[1].enabled);
    // Enabled now, its clock goes on from the current time.
    animation->UpdateStates(3.25);
    // Written at 0.5 when the clock stood at 3, the state has gone on by 0.25 to 0.75. Counting
    // from the clock's zero would give a time far past that.
    EXPECT_NEAR(animation->GetState("idle")->GetTime(), 0.75, 1e-6);
}

TEST_F(AnimationComponent, ADestroyedTargetMakesTheNextSampleRebindAndTheOtherCurvesAnimateOn)
{
    Ruvov::GameObject* arm = MakeGameObject("arm");
    SetParent(*arm, *hero);
    AnimationClip* clip = Moving("walk", kWrapModeLoop);
    AddPositionCurve(*clip, "arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
    Animation* animation = AddAnimation(*hero, {clip});
    animation->Play("walk", 0);
    At(*animation, 0.25);
    // One binding for the root's position and one for the arm's.
    ASSERT_EQ(animation->GetBoundProperties().size(), 2u);
    // A quarter of the way to 2 is 0.5.
    ExpectNear(Position(*arm), Vector3f(0, 0.5f, 0), "arm");

    // The pointer to the arm is dead after this, and the component still holds a binding made for
    // it.
    DestroyObjectHighLevel(arm);
    At(*animation, 0.5);
    // The path "arm" finds nothing any more, so its curve is left unbound while the root's is
    // bound again.
    EXPECT_EQ(animation->GetBoundProperties().size(), 1u);
    ExpectNear(Position(*hero), Vector3f(0.5f, 0, 0), "root after the rebind");
}

TEST_F(AnimationComponent, AQueueCloneOfAQueueCloneOutlivesTheCloneItWasMadeFrom)
{
    Animation* animation = AddAnimation(*hero, {Moving("walk", kWrapModeOnce)});
    animation->Play("walk", 0);
    AnimationState* first = animation->EnqueueState("walk", 0.0f, 0);
    At(*animation, 0.1); // binds: every state gets its own table
    // Clones the first clone, which is itself still waiting. The copy must not depend on the curve
    // table of its source, as the source is destroyed first.
    AnimationState* second = animation->EnqueueState(*first, 0.0f, 0);
    ASSERT_NE(second, nullptr);
    At(*animation, 1.05); // walk ends, the first clone starts
    At(*animation, 2.1);  // the first clone ends and is destroyed; the second starts
    // The walk state and the second clone; the first clone is gone.
    EXPECT_EQ(animation->GetStateCount(), 2u);
    EXPECT_TRUE(second->IsEnabled());
    At(*animation, 2.6);
    // The second clone started at 2.1, so at 2.6 it is 0.5 into the clip.
    ExpectNear(Position(*hero), Vector3f(0.5f, 0, 0), "the second clone samples its own curves");
}

TEST_F(AnimationComponent, ScriptFieldsAreAnimatedThroughTheirBehavioursScript)
{
    MonoScript* script = CreateMonoScriptForClass(ScriptRuntime::ClassOf<AnimatedFields>());
    ASSERT_NE(script, nullptr);
    auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->SetScript(PPtr<MonoScript>(script));
    hero->AttachComponent(*behaviour);
    // The instance is what the curves write to and what the cast below reads, so nothing can be
    // checked without it.
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    AnimationClip* clip = MakeClip("fields", kWrapModeLoop);
    AddFloatCurve(*clip, "", 114, "speed", {{0.0f, 0.0f}, {1.0f, 2.0f}});
    AddFloatCurve(*clip, "", 114, "running", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    AddFloatCurve(*clip, "", 114, "missing", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    // A script field is found by the script as well as by its name, so each curve needs the
    // reference before the first update binds it.
    for (FloatCurve& curve : clip->GetFloatCurves())
        curve.script = PPtr<MonoScript>(script);
    Animation* animation = AddAnimation(*hero, {clip});
    animation->Play("fields", 0);
    // At this time the running curve is 0.0005, which still counts as false. At 0.25 it counts as
    // true, so the bool is not rounded at one half.
    At(*animation, 0.0005);
    auto* fields = static_cast<AnimatedFields*>(behaviour->GetInstance());
    // Three curves but two bindings: "missing" names no field of the script, and its curve is left
    // out without disturbing the others.
    EXPECT_EQ(animation->GetBoundProperties().size(), 2u);
    EXPECT_FALSE(fields->running);
    At(*animation, 0.25);
    EXPECT_FLOAT_EQ(fields->speed, 0.5f);
    EXPECT_TRUE(fields->running);
}

TEST_F(AnimationComponent, ItsTypeTreeListsTheFieldsInOrderAtVersionThree)
{
    Animation* animation = AddAnimation(*hero, {});
    TypeTree tree;
    GenerateTypeTree(*animation, tree);
    EXPECT_EQ(tree.m_Version, 3);
    struct Field
    {
        const char* name;
        const char* type;
        std::uint32_t hiddenFlag;
    };
    const Field expected[] = {
        {"m_Animation", "PPtr<AnimationClip>", 0x800}, {"m_Animations", "vector", 0x800}, {"m_WrapMode", "int", 0},
        {"m_PlayAutomatically", "bool", 0x800},        {"m_AnimatePhysics", "bool", 0},   {"m_CullingType", "int", 0},
    };
    std::vector<const TypeTree*> own;
    bool afterEnabled = false;
    for (const TypeTree& child : tree.m_Children)
    {
        // Tested before the flag is updated, so m_Enabled itself stays out and the list starts
        // with the field behind it. The inherited fields come before that point.
        if (afterEnabled)
            own.push_back(&child);
        afterEnabled = afterEnabled || child.m_Name == "m_Enabled";
    }
    // The loop below indexes both lists by the same i, so their lengths must agree first.
    ASSERT_EQ(own.size(), std::size(expected));
    for (std::size_t i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ(own[i]->m_Name, expected[i].name);
        EXPECT_EQ(own[i]->m_Type, expected[i].type) << expected[i].name;
        // Compares this one bit only; other meta flags may be set without failing the test.
        EXPECT_EQ(own[i]->m_MetaFlag & 0x800u, expected[i].hiddenFlag) << expected[i].name;
    }
}

TEST_F(AnimationComponent, AComponentEnabledDuringAPassWaitsForTheNextPass)
{
    AnimationClip* stepping = Moving("step", kWrapModeLoop);
    AddEvent(*stepping, 0.1f, "TakeFloat", 0.1f);
    Add<EventReceiver>(hero);
    Animation* first = AddAnimation(*hero, {stepping});
    Animation* second = AddAnimation(*MakeGameObject("other"), {Moving("walk", kWrapModeLoop)});
    second->SetEnabled(false);
    first->Play("step", 0);
    // Playing on a disabled component starts the state but doesn't bring the component into the
    // updater.
    second->Play("walk", 0);
    EXPECT_FALSE(second->IsInUpdater());
    // The first component's event at 0.1 triggers this while the updater is walking its list, so
    // the second joins in the middle of the pass.
    Trace::onCall = [second](const std::string&) { second->SetEnabled(true); };
    GetTimeManager().SetTime(0.5);
    GetAnimationUpdater()->Update();
    Trace::onCall = nullptr;
    EXPECT_TRUE(second->IsInUpdater());
    // It is already a member, but time 0 shows that the running pass did not reach it.
    EXPECT_EQ(second->GetState("walk")->GetTime(), 0.0);
    GetTimeManager().SetTime(0.75);
    GetAnimationUpdater()->Update();
    // The time is 0.75 and not 0.25: the state's clock runs from Play at 0, not from the moment
    // the component was enabled.
    EXPECT_NEAR(second->GetState("walk")->GetTime(), 0.75, 1e-6);
}
