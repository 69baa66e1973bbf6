// Load-time repair of transforms, game objects and components.
#include <cmath>
#include <limits>

#include "Runtime/Core/Scene/RectTransformStandIn.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"

using Ruvov::ComponentEntry;
using Ruvov::GameObject;

namespace
{
// Builds damaged scene data and checks what load-time repair makes of it. The damage is written
// through internal setters and straight into child and component lists, which changes one side of
// a link and leaves the other as it was. Most tests then call CheckConsistency() on a transform,
// game object or component and compare the structure and the captured errors, each logged with the
// instance ID of the object it concerns. The last test sends a whole set of objects through the
// load queue, where repair must come before waking.
class RepairTest : public SceneTest
{
protected:
    // A game object as the loader leaves it: fields filled, nothing woken.
    GameObject* MakeLoaded(const char* name)
    {
        GameObject* go = Produce<GameObject>();
        go->SetName(name);
        go->SetSelfActiveInternal(true);
        return go;
    }
    // Returns a component that is linked both ways, listed by the game object and pointing back at
    // it, with default values from Reset(). The order of calls is the list order, which decides
    // which of two transforms repair keeps.
    template <class T> T* AddLoaded(GameObject& go)
    {
        T* component = Produce<T>();
        component->Reset();
        go.AttachComponentSilently(*component);
        return component;
    }
    // Writes only the list side of the link, by ID. The component named is not told of its game
    // object, and the ID may belong to no object at all.
    void AddEntry(GameObject& go, int classID, int instanceID)
    {
        ComponentEntry entry;
        entry.classID = classID;
        entry.component.SetInstanceID(instanceID);
        go.GetComponentContainerInternal().push_back(entry);
    }
    std::vector<int> ClassIDs(GameObject& go)
    {
        std::vector<int> ids;
        for (int i = 0; i < go.GetComponentCount(); ++i)
            ids.push_back(go.GetComponentClassIDAt(i));
        return ids;
    }
};
} // namespace

TEST_F(RepairTest, NonFiniteLocalsBecomeZeroAndRotationsUnit)
{
    GameObject* go = MakeLoaded("T");
    Transform* t = AddLoaded<Transform>(*go);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite neighbours are kept: the position loses its NaN and its infinity but not the 2. An
    // infinite scale also becomes 0 and not 1, while a rotation of length zero, which cannot be
    // normalised, becomes the identity.
    t->SetLocalValuesRaw(Vector3f(nan, 2, -inf), Quaternionf(0, 0, 0, 0), Vector3f(1, inf, 3));
    t->CheckConsistency();
    EXPECT_EQ(Vector3f(0, 2, 0), t->GetLocalPosition());
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), t->GetLocalRotation());
    EXPECT_EQ(Vector3f(1, 0, 3), t->GetLocalScale());

    // With the NaN set to 0 the rotation is (0, 0, 0, 2), of length 2, and bringing it to unit
    // length gives (0, 0, 0, 1).
    t->SetLocalValuesRaw(Vector3f(0, 0, 0), Quaternionf(0, 0, nan, 2), Vector3f(1, 1, 1));
    t->CheckConsistency();
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), t->GetLocalRotation());
}

TEST_F(RepairTest, ChildListedTwiceKeepsOneEntryAndLogsOnce)
{
    Transform* parent = MakeTransform("P");
    Transform* child = MakeTransform("C", parent);
    // MakeTransform() has linked the child once already, so the list now holds it three times. Two
    // entries are removed, yet the error is logged once, against the child.
    parent->GetChildrenInternal().push_back(child);
    parent->GetChildrenInternal().push_back(child);
    ErrorCapture errors;
    parent->CheckConsistency();
    EXPECT_EQ(1, parent->GetChildCount());
    EXPECT_EQ(1, errors.Count("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent"));
    EXPECT_TRUE(errors.Has("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent",
                           child->GetInstanceID()));
}

TEST_F(RepairTest, ChildOwnedByAnotherParentOrUnloadableIsDropped)
{
    Transform* parent = MakeTransform("P");
    Transform* other = MakeTransform("O");
    Transform* stray = MakeTransform("S", other);
    // The child list of the parent names the stray, but the stray's own parent is the other
    // transform. The child's side decides, so the entry is dropped here.
    parent->GetChildrenInternal().push_back(stray);
    CachedPPtr<Transform> missing;
    // No object has this ID, so there is no child to log the error against; the parent's ID is
    // used instead.
    missing.SetInstanceID(123456);
    parent->GetChildrenInternal().push_back(missing);
    ErrorCapture errors;
    parent->CheckConsistency();
    EXPECT_EQ(0, parent->GetChildCount());
    EXPECT_TRUE(errors.Has("CheckConsistency: Transform child has another parent", stray->GetInstanceID()));
    EXPECT_TRUE(errors.Has("CheckConsistency: Transform child can't be loaded", parent->GetInstanceID()));
}

TEST_F(RepairTest, ChildMissingFromItsParentsListIsAppended)
{
    Transform* parent = MakeTransform("P");
    GameObject* go = MakeLoaded("C");
    Transform* child = AddLoaded<Transform>(*go);
    // Sets the child's side only. Repair runs from the child here and has to add it to a list that
    // belongs to another object.
    child->SetParentInternal(parent);
    child->CheckConsistency();
    EXPECT_EQ(0, parent->FindChild(child));
}

TEST_F(RepairTest, ParentCycleIsBrokenAtTheTransformThatMeetsItself)
{
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B", a);
    // Loaded data that closes the loop: a's father is b.
    a->SetParentInternal(b);
    // Both links are now complete in both directions, so neither child list looks wrong by itself;
    // only following the parents upwards shows the loop.
    b->GetChildrenInternal().push_back(a);
    ErrorCapture errors;
    // The order matters: a is checked first, meets itself by way of b and becomes the root. When b
    // is checked the loop is gone, so b keeps a as its parent and no second error is logged.
    a->CheckConsistency();
    b->CheckConsistency();
    EXPECT_EQ(nullptr, a->GetParent());
    EXPECT_EQ(a, b->GetParent());
    EXPECT_EQ(0, b->GetChildCount());
    EXPECT_EQ(1u, errors.Entries().size());
    // The chain above b now ends after a single step, at a.
    EXPECT_EQ(1, b->GetParentCount());
}

TEST_F(RepairTest, ComponentsThatCannotLoadOrBelongElsewhereAreRemoved)
{
    GameObject* go = MakeLoaded("G");
    AddLoaded<Transform>(*go);
    // The list gets three doubtful entries: this one names no object, the next a component owned
    // by another game object, the last a component with no owner.
    AddEntry(*go, PlainComponent::kClassID, 424242);
    GameObject* elsewhere = MakeLoaded("Elsewhere");
    auto* foreign = Produce<PlainComponent>();
    elsewhere->AttachComponentSilently(*foreign);
    AddEntry(*go, PlainComponent::kClassID, foreign->GetInstanceID());
    auto* orphan = Produce<RecordingComponent>();
    AddEntry(*go, RecordingComponent::kClassID, orphan->GetInstanceID());

    ErrorCapture errors;
    go->CheckConsistency();
    // Having no owner is not a reason for removal: the orphan stays and is given this game object.
    // The component that has a different owner is dropped, as it cannot belong to both.
    EXPECT_EQ((std::vector<int>{Transform::kClassID, RecordingComponent::kClassID}), ClassIDs(*go));
    EXPECT_TRUE(errors.Has("Component OcclusionPortal could not be loaded when loading game object. Cleaning up!",
                           go->GetInstanceID()));
    EXPECT_TRUE(errors.Has("Failed to load component (OcclusionPortal)! Removing it!", go->GetInstanceID()));
    // The rejected component is not destroyed: it can still be read, and carries these hide flags.
    EXPECT_EQ(13, foreign->GetHideFlags());
    EXPECT_TRUE(errors.Has("Component (Pipeline) has a broken GameObject reference. Fixing!", go->GetInstanceID()));
    EXPECT_EQ(go, orphan->GetGameObjectPtr());
}

TEST_F(RepairTest, ComponentNotListedByItsGameObjectIsAttached)
{
    GameObject* go = MakeLoaded("G");
    AddLoaded<Transform>(*go);
    auto* component = Produce<RecordingComponent>();
    // Only the component's side is set. Repair starts from the component and appends it behind the
    // transform, hence index 1 below.
    component->SetGameObjectInternal(go);
    ErrorCapture errors;
    component->CheckConsistency();
    EXPECT_EQ(1, go->FindComponentIndex(component));
    EXPECT_TRUE(errors.Has("CheckConsistency: GameObject does not reference component Pipeline. Fixing.",
                           go->GetInstanceID()));
}

TEST_F(RepairTest, TwoPlainTransformsKeepTheFirstWithTheSecondsChildren)
{
    GameObject* go = MakeLoaded("G");
    Transform* first = AddLoaded<Transform>(*go);
    Transform* second = AddLoaded<Transform>(*go);
    // Repair destroys the second transform, so its ID has to be read beforehand.
    const int secondID = second->GetInstanceID();
    Transform* child = MakeTransform("Child", second);
    // Values unlike the defaults, so the zero position at the end proves that the surviving
    // transform kept its own and took over only the children.
    second->SetLocalValuesRaw(Vector3f(7, 7, 7), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));

    ErrorCapture errors;
    go->CheckConsistency();
    EXPECT_EQ(1, go->GetComponentCount());
    EXPECT_EQ(first, go->GetTransform());
    EXPECT_EQ(nullptr, LookUpAgain<Transform>(secondID));
    EXPECT_EQ(first, child->GetParent());
    EXPECT_EQ(0, first->FindChild(child));
    EXPECT_EQ(Vector3f(0, 0, 0), first->GetLocalPosition());
}

TEST_F(RepairTest, RectTransformAfterAPlainOneReplacesItAndMovesToTheFront)
{
    GameObject* go = MakeLoaded("G");
    Transform* parent = MakeTransform("Parent");
    AddLoaded<PlainComponent>(*go);
    Transform* plain = AddLoaded<Transform>(*go);
    auto* rect = AddLoaded<RectTransformStandIn>(*go);
    // The parent is linked on both sides by hand, as a loaded scene would have it; repair must
    // then replace both sides with the rect transform.
    plain->SetParentInternal(parent);
    parent->GetChildrenInternal().push_back(plain);
    Transform* child = MakeTransform("Child", plain);
    plain->SetLocalValuesRaw(Vector3f(1, 2, 3), Quaternionf(0, 1, 0, 0), Vector3f(2, 2, 2));

    go->CheckConsistency();
    // The rect transform wins although it is listed last, and it moves ahead of the plain
    // component, because the transform belongs at index 0.
    EXPECT_EQ((std::vector<int>{RectTransformStandIn::kClassID, PlainComponent::kClassID}), ClassIDs(*go));
    EXPECT_EQ(parent, rect->GetParent());
    // Index 0 in a list of length 1: the old transform's entry is gone and not merely joined by a
    // new one.
    EXPECT_EQ(0, parent->FindChild(rect));
    EXPECT_EQ(1, parent->GetChildCount());
    EXPECT_EQ(rect, child->GetParent());
    // Unlike the case of two plain transforms, the local values are carried over here, because the
    // transform that is kept was not the one placed in the scene.
    EXPECT_EQ(Vector3f(1, 2, 3), rect->GetLocalPosition());
    EXPECT_EQ(Vector3f(2, 2, 2), rect->GetLocalScale());
    // The mask 0xb selects bits 0, 1 and 3. Among these only the scale change may be pending; the
    // remaining bits are not examined.
    EXPECT_EQ(TransformChangeMask::LocalScaleChange, rect->GetPendingChangeMask() & 0xb);
}

TEST_F(RepairTest, GameObjectWithoutTransformGetsOneAtTheFront)
{
    GameObject* go = MakeLoaded("G");
    AddLoaded<PlainComponent>(*go);
    ErrorCapture errors;
    go->CheckConsistency();
    ASSERT_EQ(2, go->GetComponentCount());
    EXPECT_EQ(Transform::kClassID, go->GetComponentClassIDAt(0));
    // A scale of one on each axis shows that the added transform was given its defaults; a scale
    // left at zero would collapse the object.
    EXPECT_EQ(Vector3f(1, 1, 1), go->GetTransform()->GetLocalScale());
    EXPECT_TRUE(errors.Has("Transform component could not be found on game object. Adding one!", go->GetInstanceID()));
}

TEST_F(RepairTest, PersistentGameObjectWithTwoTransformsIsLeftAlone)
{
    GameObject* go = MakeLoaded("G");
    AddLoaded<PlainComponent>(*go);
    AddLoaded<Transform>(*go);
    AddLoaded<Transform>(*go);
    go->SetIsPersistent(true);
    go->CheckConsistency();
    // Both transforms remain and the order is unchanged, so a persistent object is neither merged
    // nor given a transform at the front.
    EXPECT_EQ((std::vector<int>{PlainComponent::kClassID, Transform::kClassID, Transform::kClassID}), ClassIDs(*go));
    go->SetIsPersistent(false);
}

TEST_F(RepairTest, MergingATransformNestedUnderTheOtherNeverLinksItToItself)
{
    GameObject* go = MakeLoaded("G");
    Transform* first = AddLoaded<Transform>(*go);
    Transform* second = AddLoaded<Transform>(*go);
    // Broken data: the second transform of the object sits under the first.
    second->SetParentInternal(first);
    first->GetChildrenInternal().push_back(second);
    go->CheckConsistency();
    EXPECT_EQ(first, go->GetTransform());
    // Handing the second transform's links to the first as they stand would make the first its own
    // parent and its own child. Both have to be dropped, leaving a root without children.
    EXPECT_EQ(nullptr, first->GetParent());
    EXPECT_EQ(0, first->GetChildCount());
}

TEST_F(RepairTest, AddingAPlainTransformToARectTransformKeepsTheLaterOne)
{
    GameObject* go = MakeLoaded("G");
    auto* rect = AddLoaded<RectTransformStandIn>(*go);
    const int rectID = rect->GetInstanceID();
    rect->SetLocalValuesRaw(Vector3f(4, 5, 6), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    Transform* plain = AddLoaded<Transform>(*go);
    // Called directly and not through CheckConsistency(). The plain transform, added later,
    // replaces the rect transform, takes the front and inherits its position, whereas two plain
    // transforms met during loading keep the first.
    go->EnsureTransformFirst(true, true);
    EXPECT_EQ((std::vector<int>{Transform::kClassID}), ClassIDs(*go));
    EXPECT_EQ(plain, go->GetTransform());
    EXPECT_EQ(nullptr, LookUpAgain<Transform>(rectID));
    EXPECT_EQ(Vector3f(4, 5, 6), plain->GetLocalPosition());
}

TEST_F(RepairTest, AComponentListedUnderAnotherClassIsRelistedUnderItsOwn)
{
    // The listed class picks the message handlers and the transform: a
    // component listed as a transform would be used as one.
    GameObject* go = MakeLoaded("G");
    AddLoaded<Transform>(*go);
    auto* component = AddLoaded<RecordingComponent>(*go);
    // The list now says Transform for a component that is none; the entry pushed next names the
    // same component under its true class.
    go->GetComponentContainerInternal()[1].classID = Transform::kClassID;
    go->GetComponentContainerInternal().push_back(go->GetComponentContainerInternal()[1]); // and listed twice
    go->GetComponentContainerInternal().back().classID = RecordingComponent::kClassID;
    ErrorCapture errors;
    go->CheckConsistency();
    EXPECT_TRUE(errors.Has("Component Pipeline of game object 'G' is listed as Transform; removing the entry",
                           go->GetInstanceID()));
    // The wrong entry goes and the correct one stays, so the component remains in the list once,
    // at index 1.
    EXPECT_EQ((std::vector<int>{Transform::kClassID, RecordingComponent::kClassID}), ClassIDs(*go));
    EXPECT_EQ(1, go->FindComponentIndex(component));
    EXPECT_EQ(go->GetTransform()->GetClassID(), Transform::kClassID);
}

TEST_F(RepairTest, ASecondTransformClaimingAGameObjectLeavesTheHierarchy)
{
    GameObject* go = MakeLoaded("G");
    Transform* own = AddLoaded<Transform>(*go);
    // Made without attaching: the stray points at the game object, whose list does not know it. An
    // ordinary component in this state would be added to the list, but this object has a transform
    // already.
    Transform* stray = Produce<Transform>();
    stray->Reset();
    stray->SetGameObjectInternal(go);
    // The stray under the game object's own transform: a walk down the
    // hierarchy would meet the game object again below itself.
    stray->SetParentInternal(own);
    own->GetChildrenInternal().push_back(stray);
    Transform* child = MakeTransform("Child");
    // The stray's own child is linked on both sides, to show what becomes of the transforms below
    // it.
    child->SetParentInternal(stray);
    stray->GetChildrenInternal().push_back(child);

    ErrorCapture errors;
    stray->CheckConsistency();
    EXPECT_TRUE(errors.Has("CheckConsistency: a second transform claims game object 'G'; it is taken out of the hierarchy",
                           stray->GetInstanceID()));
    EXPECT_EQ(own, go->GetTransform());
    EXPECT_EQ(0, own->GetChildCount());
    EXPECT_EQ(nullptr, stray->GetParent());
    // The stray loses its links in every direction: parent, children and game object. The game
    // object's own transform and component list stay as they were.
    EXPECT_EQ(0, stray->GetChildCount());
    EXPECT_EQ(nullptr, stray->GetGameObjectPtr());
    EXPECT_EQ(nullptr, child->GetParent()) << "its children become roots";
    EXPECT_EQ(1, go->GetComponentCount());
}

TEST_F(RepairTest, ALoadedSceneIsRepairedBeforeAnythingWakes)
{
    // Two transforms each the other's parent: any walk up or down the tree
    // would never end, and waking them walks it.
    GameObject* first = MakeLoaded("A");
    GameObject* second = MakeLoaded("B");
    Transform* a = AddLoaded<Transform>(*first);
    Transform* b = AddLoaded<Transform>(*second);
    a->SetParentInternal(b);
    b->GetChildrenInternal().push_back(a);
    b->SetParentInternal(a);
    a->GetChildrenInternal().push_back(b);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Object* object : std::initializer_list<Object*>{first, second, a, b})
        queue.Add(*object);

    ErrorCapture errors;
    // No test code calls CheckConsistency() here; the queue has to do it for the objects added,
    // ahead of waking them.
    queue.AwakeSortedByInstanceID(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
    // One report for two transforms: breaking the loop at one of them leaves the other with
    // nothing wrong.
    EXPECT_EQ(1, errors.Count("CheckConsistency: Transform hierarchy contains a cycle; the transform is made a root"));
    for (Transform* t : {a, b})
    {
        // The limit of 3 lets the test itself end if the loop is still there. Two transforms can
        // form a chain of at most 2, so reaching 3 means a transform was met twice.
        int depth = 0;
        for (Transform* up = t; up != nullptr && depth < 3; up = up->GetParent())
            ++depth;
        EXPECT_LT(depth, 3) << "the chain above ends";
    }
    // Which of the two becomes the root depends on which is checked first, so either is accepted.
    EXPECT_TRUE(a->GetParent() == nullptr || b->GetParent() == nullptr);
}
