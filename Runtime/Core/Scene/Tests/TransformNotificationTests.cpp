// Masks of "OnTransformChanged" and the walks that carry them.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

namespace
{
// Fixture whose transforms carry a RecordingComponent, so that each message they hear ends up in
// SceneEvents() as "name:number". The tests compare complete lists of these strings, which checks
// the receivers, their order and the exact mask at once.
class TransformNotificationTest : public SceneTest
{
protected:
    Transform* MakeListening(const char* name, Transform* parent = nullptr)
    {
        Transform* t = MakeTransform(name, parent);
        AddComponent<RecordingComponent>(*t->GetGameObjectPtr());
        return t;
    }
};
} // namespace

// One setter call and the complete mask it has to announce. The mask is compared as a whole, so an
// extra bit fails as surely as a missing one.
struct SetterCase
{
    const char* name;
    void (*apply)(Transform&);
    int mask;
};

class SetterMaskTest : public TransformNotificationTest, public ::testing::WithParamInterface<SetterCase>
{
};

TEST_P(SetterMaskTest, EachSetterAnnouncesItsMask)
{
    Transform* t = MakeListening("T");
    // Drops whatever was recorded while the object was built, so that the list compared below
    // holds only what the setter caused.
    SceneEvents().clear();
    GetParam().apply(*t);
    // The recorder writes the mask in decimal: the scale setter's 0xb arrives as "T:11" and the
    // wake-up's 0x4b as "T:75". A second message from the same setter would lengthen the list and
    // fail too.
    EXPECT_EQ((std::vector<std::string>{"T:" + std::to_string(GetParam().mask)}), EventsNamed("OnTransformChanged"));
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// SetterCase. The names become part of the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, SetterMaskTest,
    ::testing::Values(
        SetterCase{"LocalPosition", [](Transform& t) { t.SetLocalPosition(Vector3f(1, 0, 0)); }, 0x1},
        SetterCase{"LocalRotation", [](Transform& t) { t.SetLocalRotation(Quaternionf(0, 1, 0, 0)); }, 0x2},
        SetterCase{"LocalScale", [](Transform& t) { t.SetLocalScale(Vector3f(2, 2, 2)); }, 0xb},
        SetterCase{"PositionAndRotation",
                   [](Transform& t) { t.SetPositionAndRotation(Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1)); }, 0x3},
        SetterCase{"Reset", [](Transform& t) { t.Reset(); }, 0xb},
        SetterCase{"Awake", [](Transform& t) { t.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad); }, 0x4b}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST_F(TransformNotificationTest, ChildrenHearInheritedChangesAndTheirOwnPendingBits)
{
    Transform* parent = MakeListening("P");
    Transform* quiet = MakeListening("Quiet", parent);
    Transform* pending = MakeListening("Pending", parent);
    // Records the rotation bit 2 without sending anything; it waits on the transform until a walk
    // passes.
    pending->SetLocalRotationDeferred(Quaternionf(0, 1, 0, 0));
    SceneEvents().clear();

    parent->SendTransformChanged(TransformChangeMask::PositionChanged);
    // Quiet has nothing of its own pending and hears the position bit with 0x100 added, 257.
    // Pending hears the position bit joined with its waiting rotation bit, 1 | 2 = 3, and without
    // 0x100.
    EXPECT_EQ((std::vector<std::string>{"P:1", "Quiet:257", "Pending:3"}), EventsNamed("OnTransformChanged"));
    EXPECT_EQ(0, pending->GetPendingChangeMask());
    (void)quiet;
}

TEST_F(TransformNotificationTest, LoadedTransformOnlyInvalidatesOnWake)
{
    Transform* t = MakeListening("T");
    // Fills the cache first; otherwise the check for an invalid cache would pass without the
    // wake-up doing anything.
    t->GetLocalToWorldMatrix();
    SceneEvents().clear();
    t->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(t->IsCacheValid());
    EXPECT_TRUE(SceneEvents().empty());
}

TEST_F(TransformNotificationTest, SendPendingChangesAnnouncesWhatDeferredSettersRecorded)
{
    Transform* parent = MakeListening("P");
    Transform* child = MakeListening("C", parent);
    child->SetLocalPositionDeferred(Vector3f(0, 3, 0));
    SceneEvents().clear();

    parent->SendPendingTransformChanges();
    // The parent has nothing pending and stays silent, yet the walk still goes on to the child.
    EXPECT_EQ((std::vector<std::string>{"C:1"}), EventsNamed("OnTransformChanged"));
    SceneEvents().clear();
    // The first walk used up the recorded bits, so a second one has nothing to announce.
    parent->SendPendingTransformChanges();
    EXPECT_TRUE(SceneEvents().empty());
}

TEST_F(TransformNotificationTest, ParentChangeReachesEveryDescendantEvenWithoutListeners)
{
    Transform* root = MakeTransform("Root");
    Transform* a = MakeTransform("A");
    Transform* b = MakeListening("B", a);
    AddComponent<PlainComponent>(*a->GetGameObjectPtr());
    SceneEvents().clear();

    a->SetParent(root);
    // Only B records, although the parent that changed is A's: the message has to pass through A
    // to get there.
    EXPECT_EQ((std::vector<std::string>{"B:0"}), EventsNamed("OnTransformParentChanged"));
    // 289 is 0x121, that is 0x100 | 0x20 | 0x1.
    EXPECT_EQ((std::vector<std::string>{"B:289"}), EventsNamed("OnTransformChanged"));
    (void)b;
}

TEST_F(TransformNotificationTest, HandlerDestroyingASiblingDuringTheWalkIsSafe)
{
    Transform* parent = MakeTransform("P");
    Transform* first = MakeListening("First", parent);
    Transform* second = MakeListening("Second", parent);
    MakeListening("Third", parent);
    // The handler looks the sibling up by instance ID in the middle of the walk, so only the ID is
    // kept.
    const int secondID = second->GetInstanceID();
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char* message) {
        if (std::string(message) != "OnTransformChanged" || c.GetGameObjectPtr()->GetTransform() != first)
            return;
        RecordingComponent::onMessage = nullptr;
        // Script code tears the next sibling out of the hierarchy and destroys it.
        Transform* victim = LookUpAgain<Transform>(secondID);
        // Unlinks the victim from its parent before it is destroyed, so that the child list no
        // longer names it when the walk goes on.
        victim->RemoveFromParent(0);
        Ruvov::GameObject* go = victim->GetGameObjectPtr();
        // Relies on the transform being the first entry of the game object's component container.
        go->GetComponentContainerInternal().erase(go->GetComponentContainerInternal().begin());
        DestroySingleObject(victim);
    };
    SceneEvents().clear();
    parent->SendTransformChanged(TransformChangeMask::PositionChanged);
    // Second is gone before its turn, and Third must still be told exactly once. P has no recorder
    // and therefore leaves no entry.
    EXPECT_EQ((std::vector<std::string>{"First:257", "Third:257"}), EventsNamed("OnTransformChanged"));
}

TEST_F(TransformNotificationTest, BroadcastReachesTheSubtreeInPreOrder)
{
    Transform* root = MakeListening("Root");
    Transform* a = MakeListening("A", root);
    MakeListening("A1", a);
    MakeListening("B", root);
    SceneEvents().clear();
    MessageData data;
    root->BroadcastMessageAny(kOnLayersChanged, data);
    // A1 comes before B: a child's whole subtree is served before the next sibling.
    EXPECT_EQ((std::vector<std::string>{"Root:0", "A:0", "A1:0", "B:0"}), EventsNamed("OnLayersChanged"));
}

TEST_F(TransformNotificationTest, HandlerThatAddsChildrenDuringTheWalkIsSafe)
{
    Transform* parent = MakeTransform("P");
    Transform* first = MakeListening("First", parent);
    const int parentID = parent->GetInstanceID();
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char* message) {
        if (std::string(message) != "OnTransformChanged" || c.GetGameObjectPtr()->GetTransform() != first)
            return;
        RecordingComponent::onMessage = nullptr;
        // Takes the child list from one entry to six while the walk is still inside it, so the
        // list's storage may move under the walk.
        for (int i = 0; i < 5; ++i)
            MakeTransform("Late", LookUpAgain<Transform>(parentID));
    };
    parent->SendTransformChanged(TransformChangeMask::PositionChanged);
    EXPECT_EQ(6, parent->GetChildCount());
    EXPECT_FALSE(parent->GetChild(5)->IsCacheValid());
}
