// Re-parenting, sibling order, removal and path searches.
#include <map>

#include "Runtime/Core/Scene/RectTransformStandIn.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

using Ruvov::GameObject;

namespace
{
// Adds listening transforms and a readable view of child order to the scene fixture.
class TransformHierarchyTest : public SceneTest
{
protected:
    // A transform whose game object carries a recording component.
    Transform* MakeListening(const char* name, Transform* parent = nullptr)
    {
        // The recorder is attached after parenting, so it does not hear its own object's first
        // SetParent. A listening parent does hear it, which is why tests clear the log after
        // building.
        Transform* t = MakeTransform(name, parent);
        AddComponent<RecordingComponent>(*t->GetGameObjectPtr());
        return t;
    }
    std::vector<std::string> ChildNames(Transform& t)
    {
        std::vector<std::string> names;
        for (int i = 0; i < t.GetChildCount(); ++i)
            names.push_back(t.GetChild(i)->GetName());
        return names;
    }
};
} // namespace

// Setting the same parent again is not a no-op: the child is taken out and appended, so [A, B]
// becomes [B, A]. P is told twice, once as the old parent and once as the new one.
TEST_F(TransformHierarchyTest, SetParentWithTheCurrentParentMovesToLastAndNotifiesBoth)
{
    Transform* parent = MakeListening("P");
    Transform* a = MakeListening("A", parent);
    MakeListening("B", parent);
    SceneEvents().clear();

    ASSERT_TRUE(a->SetParent(parent, kWorldPositionStays));
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), ChildNames(*parent));
    EXPECT_EQ((std::vector<std::string>{"A:0"}), EventsNamed("OnBeforeTransformParentChanged"));
    EXPECT_EQ((std::vector<std::string>{"A:32"}), EventsNamed("OnTransformChanged"));
    EXPECT_EQ((std::vector<std::string>{"A:0"}), EventsNamed("OnTransformParentChanged"));
    EXPECT_EQ((std::vector<std::string>{"P:0", "P:0"}), EventsNamed("OnTransformChildrenChanged"));
}

// Both the transform itself and a descendant two levels down are rejected as parents. The refusal
// must come before any message is sent, as the empty log shows, and it logs no error.
TEST_F(TransformHierarchyTest, SetParentRefusesCyclesSilently)
{
    Transform* root = MakeListening("Root");
    Transform* child = MakeListening("Child", root);
    Transform* grandchild = MakeListening("Grandchild", child);
    ErrorCapture errors;
    SceneEvents().clear();

    EXPECT_FALSE(root->SetParent(root));
    EXPECT_FALSE(root->SetParent(grandchild));
    EXPECT_EQ(nullptr, root->GetParent());
    EXPECT_EQ(root, child->GetParent());
    EXPECT_TRUE(SceneEvents().empty());
    EXPECT_TRUE(errors.Entries().empty());
}

TEST_F(TransformHierarchyTest, SetParentToNullKeepingTheWorldPose)
{
    Transform* parent = MakeTransform("P");
    // The quaternion is a turn of 45 degrees about y, since sin 22.5° is 0.3826834. The child at
    // local z 5 therefore ends up near x 1 + 3.54 = 4.54 and z 3 + 3.54 = 6.54 in the world.
    parent->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0.3826834f, 0, 0.9238795f), Vector3f(1, 1, 1));
    Transform* child = MakeTransform("C", parent);
    child->SetLocalPosition(Vector3f(0, 0, 5));
    Vector3f worldPosition = child->GetPosition();
    Quaternionf worldRotation = child->GetRotation();

    ASSERT_TRUE(child->SetParent(nullptr, kWorldPositionStays));
    EXPECT_NEAR(worldPosition.x, child->GetLocalPosition().x, 1e-5f);
    EXPECT_NEAR(worldPosition.z, child->GetLocalPosition().z, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
    // whole rotation.
    EXPECT_NEAR(1.0f, Dot(worldRotation, child->GetLocalRotation()), 1e-6f);
    EXPECT_EQ(0, parent->GetChildCount());
}

TEST_F(TransformHierarchyTest, SetParentKeepingLocalValuesAnnouncesEverything)
{
    Transform* parent = MakeTransform("P");
    parent->SetLocalPosition(Vector3f(10, 0, 0));
    Transform* child = MakeListening("C");
    child->SetLocalPosition(Vector3f(1, 0, 0));
    SceneEvents().clear();

    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    EXPECT_EQ(Vector3f(1, 0, 0), child->GetLocalPosition());
    EXPECT_NEAR(11.0f, child->GetPosition().x, 1e-5f);
    // Keeping local values shifts the world position from 1 to 11, so more is reported than the 32
    // of a move that keeps the world pose: 43 is 32 + 8 + 2 + 1.
    EXPECT_EQ((std::vector<std::string>{"C:43"}), EventsNamed("OnTransformChanged"));
}

TEST_F(TransformHierarchyTest, SilentSetParentRelinksAndOnlyInvalidates)
{
    Transform* parent = MakeListening("P");
    Transform* child = MakeListening("C");
    Transform* grandchild = MakeListening("G", child);
    // Fills the grandchild's matrix cache first; without this the later check for an invalid cache
    // could pass without SetParent having done anything.
    grandchild->GetLocalToWorldMatrix();
    SceneEvents().clear();

    // Leaving out the messages must not leave out the invalidation, which has to reach the whole
    // subtree because every world matrix below the child depends on the new parent.
    ASSERT_TRUE(child->SetParent(parent, kDisableTransformMessage));
    EXPECT_EQ(parent, child->GetParent());
    EXPECT_FALSE(grandchild->IsCacheValid());
    EXPECT_TRUE(SceneEvents().empty());
}

// Deactivating P also deactivates C, and C's recorder tries to move C away in the middle of that.
// The move is refused so the list of children being walked stays intact.
TEST_F(TransformHierarchyTest, SetParentDuringActivationOfTheParentIsRefusedWithAnError)
{
    Transform* parent = MakeListening("P");
    Transform* other = MakeListening("Other");
    Transform* child = MakeListening("C", parent);
    ErrorCapture errors;
    // Starts false so the test also fails if the hook never runs for the child.
    bool refused = false;
    RecordingComponent::onDeactivate = [&](RecordingComponent& c, DeactivateOperation) {
        // The hook runs for P's recorder too, so the child is picked out by its transform.
        if (c.GetGameObjectPtr()->GetTransform() == child)
            refused = !child->SetParent(other);
    };
    parent->GetGameObjectPtr()->SetActive(false);

    EXPECT_TRUE(refused);
    EXPECT_EQ(parent, child->GetParent());
    EXPECT_EQ(0, other->GetChildCount());
    EXPECT_EQ(1, errors.Count("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    // The error names the transform that was to be moved, not the parent being deactivated.
    EXPECT_TRUE(errors.Has("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                           child->GetInstanceID()));
}

// When A's move starts, B is unrelated and passes as a parent. Once the handler has run, B is a
// child of A, so SetParent has to test for a cycle again after sending the message. The outer call
// fails and the handler's move stands.
TEST_F(TransformHierarchyTest, HandlerThatReparentsDuringBeforeParentChangedCannotCreateACycle)
{
    Transform* a = MakeListening("A");
    Transform* b = MakeListening("B");
    // While A is about to move under B, a handler moves B under A.
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char* message) {
        if (std::string(message) == "OnBeforeTransformParentChanged" && c.GetGameObjectPtr()->GetTransform() == a)
        {
            RecordingComponent::onMessage = nullptr;
            b->SetParent(a);
        }
    };
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_EQ(a, b->GetParent());
    EXPECT_EQ(nullptr, a->GetParent());
}

TEST_F(TransformHierarchyTest, HandlerThatDestroysTheTransformEndsSetParent)
{
    Transform* parent = MakeTransform("P");
    Transform* child = MakeListening("C");
    // The ID is kept because the pointer is no longer usable after the handler; looking the ID up
    // is how the test proves the object is gone.
    const int childID = child->GetInstanceID();
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char* message) {
        if (std::string(message) == "OnBeforeTransformParentChanged")
        {
            RecordingComponent::onMessage = nullptr;
            Transform* t = c.GetGameObjectPtr()->GetTransform();
            // The transform is the first entry of the component container. Its entry is erased
            // before the deletion, so the game object does not keep a link to a destroyed
            // component.
            c.GetGameObjectPtr()->GetComponentContainerInternal().erase(
                c.GetGameObjectPtr()->GetComponentContainerInternal().begin());
            DestroySingleObject(t);
        }
    };
    // SetParent must notice that its own transform vanished during the message and return without
    // touching it, leaving the new parent's child list empty.
    EXPECT_FALSE(child->SetParent(parent));
    EXPECT_EQ(nullptr, Object::IDToPointer(childID));
    EXPECT_EQ(0, parent->GetChildCount());
}

TEST_F(TransformHierarchyTest, SiblingMovesReorderAndSkipNoOps)
{
    Transform* parent = MakeListening("P");
    Transform* a = MakeListening("A", parent);
    Transform* b = MakeListening("B", parent);
    Transform* c = MakeListening("C", parent);
    SceneEvents().clear();

    // A is already first and C already last, so both calls must return without sending anything.
    a->SetAsFirstSibling();
    c->SetAsLastSibling();
    EXPECT_TRUE(SceneEvents().empty());

    // From [A, B, C] this gives [C, A, B], and moving A last then gives [C, B, A].
    c->SetAsFirstSibling();
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), ChildNames(*parent));
    a->SetAsLastSibling();
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), ChildNames(*parent));
    // Only the sibling that was moved is told, with 128. B changes index as a side effect and
    // hears nothing, and neither does the parent.
    EXPECT_EQ((std::vector<std::string>{"C:128", "A:128"}), EventsNamed("OnTransformChanged"));
    EXPECT_TRUE(EventsNamed("OnTransformChildrenChanged").empty());
    (void)b;
}

TEST_F(TransformHierarchyTest, RemoveFromParentUnlinksButKeepsTheFather)
{
    Transform* parent = MakeListening("P");
    Transform* a = MakeListening("A", parent);
    Transform* b = MakeListening("B", parent);
    SceneEvents().clear();

    // Argument 0 unlinks silently, while 1 below also tells the child beforehand and the parent
    // about its changed list.
    b->RemoveFromParent(0);
    EXPECT_TRUE(SceneEvents().empty());
    a->RemoveFromParent(1);
    EXPECT_EQ(0, parent->GetChildCount());
    // Only the parent's list loses the entry; the child's own father pointer stays until someone
    // sets it.
    EXPECT_EQ(parent, a->GetParent());
    EXPECT_EQ((std::vector<std::string>{"A:0"}), EventsNamed("OnBeforeTransformParentChanged"));
    EXPECT_EQ((std::vector<std::string>{"P:0"}), EventsNamed("OnTransformChildrenChanged"));
    // Clears the one-sided father links by hand, so later destruction does not meet a child whose
    // parent no longer lists it.
    a->SetParentInternal(nullptr);
    b->SetParentInternal(nullptr);
}

TEST_F(TransformHierarchyTest, AncestryQueries)
{
    Transform* root = MakeTransform("R");
    Transform* child = MakeTransform("C", root);
    Transform* grandchild = MakeTransform("G", child);
    EXPECT_TRUE(grandchild->IsChildOf(root));
    // A transform counts as a child of itself, so callers that need a strict descendant must rule
    // out equality first.
    EXPECT_TRUE(grandchild->IsChildOf(grandchild));
    EXPECT_FALSE(root->IsChildOf(child));
    // Counts ancestors without the transform itself: C and R make 2, and a root has 0.
    EXPECT_EQ(2, grandchild->GetParentCount());
    EXPECT_EQ(0, root->GetParentCount());
    // FindChild searches below direct children too, as G sits two levels under R.
    EXPECT_EQ(1, root->FindChild(grandchild));
}

// start and found are keys of the map built in the test, not object names: "Arm2" stands for the
// second object named "Arm".
struct PathCase
{
    const char* start;
    const char* path;
    const char* found; // null: nothing
};

class FindByPathTest : public TransformHierarchyTest, public ::testing::WithParamInterface<PathCase>
{
};

// Root
//   Arm        (first "Arm" has no "Hand")
//   Arm
//     Hand
//   Leg
TEST_P(FindByPathTest, RelativePaths)
{
    Transform* root = MakeTransform("Root");
    // Made first and without a Hand, so "Arm/Hand" is found only if the search goes on to the next
    // sibling of the same name after a dead end.
    MakeTransform("Arm", root);
    Transform* arm = MakeTransform("Arm", root);
    Transform* hand = MakeTransform("Hand", arm);
    Transform* leg = MakeTransform("Leg", root);
    std::map<std::string, Transform*> named{{"Root", root}, {"Arm2", arm}, {"Hand", hand}, {"Leg", leg}};

    // at() throws for an unknown key, so a misspelled name in the case table fails the test
    // instead of adding a null entry.
    Transform* start = named.at(GetParam().start);
    Transform* found = start->FindByRelativePath(GetParam().path);
    if (GetParam().found == nullptr)
        EXPECT_EQ(nullptr, found);
    else
        EXPECT_EQ(named.at(GetParam().found), found);
}

// Pins the edge cases: an empty path gives the start itself, a trailing slash is ignored, ".."
// above a root finds nothing, and names must match whole and in case. A leading slash ignores the
// start and begins at the roots, so Hand can reach "/Root/Leg".
INSTANTIATE_TEST_SUITE_P(Paths, FindByPathTest,
                         ::testing::Values(PathCase{"Root", "", "Root"}, PathCase{"Root", "Leg", "Leg"},
                                           PathCase{"Root", "Leg/", "Leg"}, PathCase{"Root", "Arm/Hand", "Hand"},
                                           PathCase{"Root", "..", nullptr}, PathCase{"Leg", "..", "Root"},
                                           PathCase{"Leg", "../Arm/Hand", "Hand"}, PathCase{"Root", "Le", nullptr},
                                           PathCase{"Root", "leg", nullptr}, PathCase{"Root", "Arm/Foot", nullptr},
                                           PathCase{"Hand", "/Root/Leg", "Leg"}));

TEST_F(TransformHierarchyTest, ActivePathSearchMatchesWholeNamesOfActiveObjects)
{
    Transform* camera = MakeTransform("Camera");
    Transform* rig = MakeTransform("Rig");
    Transform* head = MakeTransform("Head", rig);
    // A name that is a prefix of "Camera", so matching only the shorter length would pick the
    // wrong object.
    MakeTransform("Cam");
    Transform* hidden = MakeTransform("Hidden", nullptr, false);
    // Inner is active itself but sits under an inactive parent, which must be enough to keep it
    // out of the search.
    MakeTransform("Inner", hidden);

    EXPECT_EQ(camera, FindActiveTransformByPath("Camera"));
    EXPECT_EQ(camera, FindActiveTransformByPath("/Camera"));
    EXPECT_EQ(head, FindActiveTransformByPath("Rig/Head"));
    // Without a leading slash the first name may match at any depth; with one, as in "/Head"
    // below, it has to be a root.
    EXPECT_EQ(head, FindActiveTransformByPath("Head"));
    EXPECT_EQ(nullptr, FindActiveTransformByPath("/Head"));
    EXPECT_EQ(nullptr, FindActiveTransformByPath("Hidden"));
    EXPECT_EQ(nullptr, FindActiveTransformByPath("Hidden/Inner"));
    EXPECT_EQ(nullptr, FindActiveTransformByPath("/"));
    EXPECT_EQ(nullptr, FindActiveTransformByPath("Came"));
}

TEST_F(TransformHierarchyTest, PathSearchThroughACycleInBrokenDataEnds)
{
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("A", a);
    // b lists a as its child too: a loop the loader could hand over.
    b->GetChildrenInternal().push_back(a);
    EXPECT_EQ(nullptr, a->FindByRelativePath("A/A/A/A/A/A/B"));
    std::string deep;
    for (int i = 0; i < 2100; ++i)
        deep += "A/";
    EXPECT_EQ(nullptr, a->FindByRelativePath(deep.c_str()));
    // Removes the extra link again, so nothing that walks the hierarchy afterwards meets the loop.
    b->GetChildrenInternal().pop_back();
}

TEST_F(TransformHierarchyTest, ReparentingASubtreeTellsEveryDescendantInPreOrder)
{
    Transform* target = MakeTransform("Target");
    Transform* top = MakeListening("Top");
    Transform* mid = MakeListening("Mid", top);
    MakeListening("Leaf", mid);
    MakeListening("Side", top);
    SceneEvents().clear();

    ASSERT_TRUE(top->SetParent(target));
    // Mid's whole subtree comes before its sibling Side. Target carries no recorder, so it does
    // not appear in the log.
    const std::vector<std::string> preOrder{"Top:0", "Mid:0", "Leaf:0", "Side:0"};
    EXPECT_EQ(preOrder, EventsNamed("OnBeforeTransformParentChanged"));
    EXPECT_EQ(preOrder, EventsNamed("OnTransformParentChanged"));
    // Top itself reports 32 as in any move that keeps the world pose, while each descendant
    // reports 289, which is 256 + 32 + 1.
    EXPECT_EQ((std::vector<std::string>{"Top:32", "Mid:289", "Leaf:289", "Side:289"}), EventsNamed("OnTransformChanged"));
}

namespace
{
// A rect transform that records the hooks the scene graph calls on it.
class HookedRect : public RectTransformStandIn
{
public:
    using RectTransformStandIn::RectTransformStandIn;
    void GetRectAndPosition(Vector3f&, Rectf& rect) override
    {
        calls.push_back("capture");
        // A marker value: seeing 42 again in the restore call proves that the captured rect is the
        // one handed back.
        rect.x = 42;
    }
    void RestoreRectAndPosition(const Vector3f&, const Rectf& rect) override
    {
        calls.push_back("restore " + std::to_string(int(rect.x)));
    }
    void SetAnchoredPosition(float x, float y) override
    {
        calls.push_back("anchored " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    std::vector<std::string> calls;
};

// Builds the rect from its C++ type, where Produce goes through a registered class ID. The
// instance ID is therefore assigned here, before the component is reset and attached.
HookedRect* MakeHookedRect(Ruvov::GameObject& go)
{
    auto* rect = static_cast<HookedRect*>(ProduceObject<HookedRect>(kMemBaseObject, kCreateObjectDefault));
    rect->AllocateAndAssignInstanceID();
    rect->Reset();
    go.AttachComponent(*rect);
    return rect;
}
} // namespace

TEST_F(TransformHierarchyTest, RectTransformHooksFramePositionKeepingReparents)
{
    Transform* parent = MakeTransform("P");
    // Produced bare instead of through MakeGameObject, which would bring a plain Transform of its
    // own; here the rect has to be the object's only transform.
    Ruvov::GameObject* go = Produce<Ruvov::GameObject>();
    go->Reset();
    HookedRect* rect = MakeHookedRect(*go);
    ASSERT_TRUE(rect->IsRectTransform());

    // Keeping the world position captures the rect before the move and restores it afterwards. The
    // second call keeps local values, so it captures but does not restore, which leaves three
    // entries in all.
    rect->SetParent(parent, kWorldPositionStays);
    rect->SetParent(nullptr, kLocalPositionStays);
    EXPECT_EQ((std::vector<std::string>{"capture", "restore 42", "capture"}), rect->calls);

    Transform* plain = Produce<Transform>();
    plain->SetLocalValuesRaw(Vector3f(3, 4, 5), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    rect->calls.clear();
    // The anchored position receives x and y only. The override merely records the call, so the
    // full (3, 4, 5) found below must have been written to the local position separately.
    Ruvov::MergeTransformInto(*plain, *rect, true);
    EXPECT_EQ((std::vector<std::string>{"anchored 3,4"}), rect->calls);
    EXPECT_EQ(Vector3f(3, 4, 5), rect->GetLocalPosition());
}

// Caches of child lists trust the hierarchy epoch: every way a parent or a
// child list changes must move it.
TEST_F(TransformHierarchyTest, EveryHierarchyChangeMovesTheEpoch)
{
    // The name goes into the failure message, as all cases share one assertion.
    struct Case
    {
        const char* name;
        std::function<void(Transform& parent, Transform& a, Transform& b)> change;
    };
    // Each change starts from a parent listing a, then b. The sibling cases move b to the front
    // and a to the back, because a move that changes nothing need not touch the epoch.
    // CheckConsistency counts as a change even when the list is intact.
    const Case cases[] = {
        {"SetParent", [](Transform&, Transform& a, Transform& b) { b.SetParent(&a); }},
        {"SetParent silently", [](Transform&, Transform& a, Transform& b) { b.SetParent(&a, kDisableTransformMessage); }},
        {"SetParent to none", [](Transform&, Transform& a, Transform&) { a.SetParent(nullptr); }},
        {"RemoveFromParent", [](Transform&, Transform& a, Transform&) { a.RemoveFromParent(1); }},
        {"RemoveChildNoNotify", [](Transform& parent, Transform& a, Transform&) { parent.RemoveChildNoNotify(&a); }},
        {"SetAsFirstSibling", [](Transform&, Transform&, Transform& b) { b.SetAsFirstSibling(); }},
        {"SetAsLastSibling", [](Transform&, Transform& a, Transform&) { a.SetAsLastSibling(); }},
        {"GetChildrenInternal", [](Transform& parent, Transform&, Transform&) { parent.GetChildrenInternal().pop_back(); }},
        {"SetParentInternal", [](Transform&, Transform& a, Transform&) { a.SetParentInternal(nullptr); }},
        {"CheckConsistency", [](Transform& parent, Transform&, Transform&) { parent.CheckConsistency(); }},
        {"deleting a transform", [](Transform&, Transform& a, Transform&) {
             // Unlinked first, so only the deletion itself is left to move the epoch.
             Ruvov::GameObject& go = *a.GetGameObjectPtr();
             // Takes the transform out of its game object first, so the object is not left with a
             // link to a deleted component.
             go.GetComponentContainerInternal().erase(go.GetComponentContainerInternal().begin());
             a.GetParent()->RemoveChildNoNotify(&a);
             // Read again after the unlinking, which moves the epoch by itself and would otherwise
             // hide a deletion that does not.
             const uint32_t before = Transform::GetHierarchyEpoch();
             DestroySingleObject(&a);
             EXPECT_NE(before, Transform::GetHierarchyEpoch()) << "deleting a transform alone";
         }},
    };
    for (const Case& c : cases)
    {
        Transform* parent = MakeTransform("P");
        Transform* a = MakeTransform("A", parent);
        Transform* b = MakeTransform("B", parent);
        // Taken after the hierarchy is built, since MakeTransform moves the epoch through
        // SetParent.
        const uint32_t before = Transform::GetHierarchyEpoch();
        c.change(*parent, *a, *b);
        // Reads only the epoch and the case name, because a change may have deleted one of the
        // transforms.
        EXPECT_NE(before, Transform::GetHierarchyEpoch()) << c.name;
    }
}
