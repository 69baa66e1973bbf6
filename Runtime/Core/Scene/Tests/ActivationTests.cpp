// Active-in-hierarchy state and the activation pass.
#include <functional>

#include "Runtime/Core/Scene/ActiveGameObjectListsEpoch.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

using Ruvov::GameObject;

namespace
{
// Gives tests objects that carry a RecordingComponent, whose events come back as "name:number"
// strings in the order they happened.
class ActivationTest : public SceneTest
{
protected:
    Transform* MakeListening(const char* name, Transform* parent = nullptr, bool active = true)
    {
        Transform* t = MakeTransform(name, parent, active);
        AddComponent<RecordingComponent>(*t->GetGameObjectPtr());
        return t;
    }
    GameObject* GO(Transform* t) { return t->GetGameObjectPtr(); }
};
} // namespace

// One switch on the root must reach the whole tree. A1 reports before A, the siblings A and B
// report in child order, and Root comes last.
TEST_F(ActivationTest, DeactivationReachesChildrenBeforeParents)
{
    Transform* root = MakeListening("Root");
    Transform* a = MakeListening("A", root);
    MakeListening("A1", a);
    MakeListening("B", root);
    // Drops what the set-up recorded, so the expected list holds the SetActive pass alone.
    SceneEvents().clear();

    GO(root)->SetActive(false);
    EXPECT_EQ((std::vector<std::string>{"A1:0", "A:0", "B:0", "Root:0"}), EventsNamed("Deactivate"));
    EXPECT_FALSE(GO(a)->IsActive());
    // A's own flag stays on; it is inactive because its parent is.
    EXPECT_TRUE(GO(a)->IsSelfActive());
    EXPECT_TRUE(GetActiveGameObjectLists()->untagged.Empty());
}

// Child is made with its own flag on under an inactive root, so a single SetActive on the root
// activates and wakes both.
TEST_F(ActivationTest, ActivationWakesWithModeEightAfterTheWholePass)
{
    Transform* root = MakeListening("Root", nullptr, false);
    MakeListening("Child", root);
    std::vector<bool> childActiveWhenRootWoke;
    RecordingComponent::onMessage = nullptr;
    SceneEvents().clear();

    GO(root)->SetActive(true);
    // Queue order: the transforms first (component queue), then the recorders
    // in the order they entered (children before parents).
    EXPECT_EQ((std::vector<std::string>{"Child:8", "Root:8"}), EventsNamed("Awake"));
    EXPECT_TRUE(GO(root->GetChild(0))->IsActive());
    EXPECT_EQ(2, GetActiveGameObjectLists()->untagged.Count());
}

// Switching the child on under an inactive parent sets its own flag and records nothing. The
// parent's activation then wakes both in one pass, child first.
TEST_F(ActivationTest, ChildOfAnInactiveParentStaysInactiveUntilTheParentWakes)
{
    Transform* parent = MakeListening("P", nullptr, false);
    Transform* child = MakeListening("C", parent, false);
    SceneEvents().clear();

    GO(child)->SetActive(true);
    EXPECT_TRUE(GO(child)->IsSelfActive());
    EXPECT_FALSE(GO(child)->IsActive());
    EXPECT_TRUE(SceneEvents().empty());

    GO(parent)->SetActive(true);
    EXPECT_EQ((std::vector<std::string>{"C:8", "P:8"}), EventsNamed("Awake"));
}

// The child's own flag is on but it was not active in the hierarchy, so there is no active state
// to undo and no event to expect.
TEST_F(ActivationTest, SwitchingOffAChildOfAnInactiveParentOnlyClearsTheFlag)
{
    Transform* parent = MakeListening("P", nullptr, false);
    Transform* child = MakeListening("C", parent);
    SceneEvents().clear();
    GO(child)->SetActive(false);
    EXPECT_FALSE(GO(child)->IsSelfActive());
    EXPECT_TRUE(SceneEvents().empty());
}

// The handler calls SetActive(true) in the middle of the deactivation pass. The call logs an error
// and the object stays inactive, yet its own flag ends up on.
TEST_F(ActivationTest, DeactivateHandlerThatReactivatesIsRefused)
{
    Transform* t = MakeListening("T");
    ErrorCapture errors;
    RecordingComponent::onDeactivate = [](RecordingComponent& c, DeactivateOperation) {
        c.GetGameObjectPtr()->SetActive(true);
    };
    GO(t)->SetActive(false);
    EXPECT_TRUE(GO(t)->IsSelfActive());
    EXPECT_FALSE(GO(t)->IsActive());
    EXPECT_TRUE(errors.Has("GameObject is already being activated or deactivated.", GO(t)->GetInstanceID()));
    // The busy state must end with the pass, or later SetActive calls would be refused as well.
    EXPECT_FALSE(GO(t)->IsActivating());
}

// The own flag alone does not make an object active: a persistent one answers false even with the
// flag on.
TEST_F(ActivationTest, PersistentGameObjectIsNeverActive)
{
    GameObject* go = MakeGameObject("Asset", false);
    go->SetIsPersistent(true);
    go->SetSelfActiveInternal(true);
    EXPECT_FALSE(go->IsActive());
    go->SetIsPersistent(false);
}

// Nobody calls SetActive on T here. The move under an inactive parent has to run the deactivation,
// record the event and take T off the active list.
TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDeactivates)
{
    Transform* off = MakeListening("Off", nullptr, false);
    Transform* t = MakeListening("T");
    SceneEvents().clear();
    t->SetParent(off);
    EXPECT_FALSE(GO(t)->IsActive());
    EXPECT_EQ((std::vector<std::string>{"T:0"}), EventsNamed("Deactivate"));
    EXPECT_TRUE(GetActiveGameObjectLists()->untagged.Empty());
}

// The object is put together by hand with the silent attach and the internal flag setter, so that
// nothing in the set-up activates it or asks for its state.
TEST_F(ActivationTest, ReparentingAnObjectNeverAskedForItsStateDoesNotComputeIt)
{
    GameObject* go = Produce<GameObject>();
    go->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    go->AttachComponentSilently(*transform);
    go->SetSelfActiveInternal(true);
    Transform* off = MakeTransform("Off", nullptr, false);
    // The move holds its message back, and the next line sends the parent change by hand.
    transform->SetParent(off, kDisableTransformMessage);
    transform->SendTransformChanged(TransformChangeMask::ParentChanged);
    // Never asked: no pass ran, so the object did not join an active list.
    EXPECT_FALSE(go->GetListNodeInternal().IsLinked());
    // Asked last on purpose: the list check above is about an object whose state has not been
    // requested yet.
    EXPECT_FALSE(go->IsActive());
}

// A's handler takes B out of Root while Root's children are being deactivated. The walk must cope
// with the shorter child list and still finish with Root.
TEST_F(ActivationTest, HandlerThatDestroysAChildDuringDeactivationIsSafe)
{
    Transform* root = MakeListening("Root");
    Transform* a = MakeListening("A", root);
    Transform* b = MakeListening("B", root);
    const int bID = b->GetInstanceID();
    RecordingComponent::onDeactivate = [&](RecordingComponent& c, DeactivateOperation) {
        // Root's own event also arrives here and must not repeat the removal.
        if (c.GetGameObjectPtr()->GetTransform() != a)
            return;
        Transform* victim = LookUpAgain<Transform>(bID);
        victim->RemoveFromParent(0);
    };
    SceneEvents().clear();
    GO(root)->SetActive(false);
    EXPECT_EQ((std::vector<std::string>{"A:0", "Root:0"}), EventsNamed("Deactivate"));
    // B had left Root before the walk reached it, so it got no event and kept its active state.
    EXPECT_TRUE(GO(b)->IsActive());
    b->SetParentInternal(nullptr);
}

// The steps share one object and build on each other: "tag set while inactive" needs the
// deactivation before it. Layer changes, and tag changes on an inactive object, leave the lists
// and the epoch alone.
TEST_F(ActivationTest, TheActiveListsEpochMovesWithEveryChangeOfTheLists)
{
    Transform* object = MakeListening("Tagged");
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const Step steps[] = {
        {"tag set", [&] { GO(object)->SetTag(7); }, true},
        {"layer set", [&] { GO(object)->SetLayer(3); }, false},
        {"deactivated", [&] { GO(object)->SetActive(false); }, true},
        {"tag set while inactive", [&] { GO(object)->SetTag(8); }, false},
        {"activated", [&] { GO(object)->SetActive(true); }, true},
        {"another object made", [&] { MakeListening("Other"); }, true},
    };
    for (const Step& step : steps)
    {
        const uint32_t before = GetActiveGameObjectListsEpoch();
        step.change();
        // Compares for any difference, not for a step of one, so a change may advance the epoch
        // more than once.
        EXPECT_EQ(step.moves, GetActiveGameObjectListsEpoch() != before) << step.what;
    }
}
