// Copies of objects and hierarchies: shape, names, remapped and kept
// references, placement before the wake-up, hide flags and long objects.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/Tests/TestClasses.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// Copies single objects and whole hierarchies and checks that the copy matches the source without
// sharing its objects. Tests build a source with MakeGameObject, MakeChild and Add, call
// CloneObject or InstantiateObject, then walk the result beside the source. References into the
// copied hierarchy must point at the new objects, while those leading outside it stay as they
// were. What a copy looks like at its wake-up is observed through the static onAwake hook, which
// is cleared after each test because its lambdas refer to locals of that test.
class CloneTest : public LifecycleTest
{
protected:
    void TearDown() override { TestBehaviour::onAwake = nullptr; }
    // Finds the class by T::kClassID and casts the result unchecked, so that ID must belong to T.
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponentUnchecked(go, T::kClassID, nullptr, nullptr)); }
};

// An unchecked cast, for copies made from a game object. Null stays null, so callers can still
// test the result.
GameObject* AsGameObject(Object* object) { return static_cast<GameObject*>(object); }
} // namespace

TEST_F(CloneTest, HierarchyCopyKeepsShapeAndRemapsInternalReferences)
{
    GameObject* root = MakeGameObject("root");
    Transform* child = MakeChild("child", root->GetTransform());
    Transform* grandchild = MakeChild("grandchild", child);
    MakeChild("second", root->GetTransform());
    child->SetLocalPosition(Vector3f(1, 2, 3));
    auto* asset = Produce<AssetBundleStandIn>();
    auto* inner = Add<LinkComponent>(*root);
    // Points inside the hierarchy being copied, so the copy must refer to the new grandchild.
    inner->target = PPtr<Object>(grandchild);
    auto* outer = Add<LinkComponent>(*child->GetGameObjectPtr());
    // Points at an object outside the hierarchy, so the copy must keep the very same reference.
    outer->target = PPtr<Object>(asset);
    // Two components of one class, so matching by class alone could not tell them apart; the count
    // and the order have to be kept.
    Add<BoxColliderStandIn>(*root);
    Add<BoxColliderStandIn>(*root);

    GameObject* copy = AsGameObject(CloneObject(*root));
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(root, copy);
    EXPECT_STREQ("root(Clone)", copy->GetName());
    // Stops the test on a mismatch, since the loop below indexes both objects with the same i.
    ASSERT_EQ(root->GetComponentCount(), copy->GetComponentCount());
    for (int i = 0; i < copy->GetComponentCount(); ++i)
    {
        EXPECT_EQ(root->GetComponentClassIDAt(i), copy->GetComponentClassIDAt(i));
        EXPECT_EQ(copy, copy->GetComponentAt(i)->GetGameObjectPtr());
        EXPECT_NE(root->GetComponentAt(i), copy->GetComponentAt(i));
    }
    Transform* copyRoot = copy->GetTransform();
    // The copy becomes a root of its own, while the links between parents and children below it
    // are rebuilt among the new transforms.
    EXPECT_EQ(nullptr, copyRoot->GetParent());
    ASSERT_EQ(2, copyRoot->GetChildCount());
    Transform* copyChild = copyRoot->GetChild(0);
    EXPECT_STREQ("child", copyChild->GetName());
    EXPECT_STREQ("second", copyRoot->GetChild(1)->GetName());
    EXPECT_EQ(copyRoot, copyChild->GetParent());
    EXPECT_EQ(Vector3f(1, 2, 3), copyChild->GetLocalPosition());
    ASSERT_EQ(1, copyChild->GetChildCount());
    Transform* copyGrandchild = copyChild->GetChild(0);
    EXPECT_NE(grandchild, copyGrandchild);

    auto* copyInner = static_cast<LinkComponent*>(copy->QueryComponentExactType(LinkComponent::kClassID));
    EXPECT_EQ(copyGrandchild->GetInstanceID(), copyInner->target.GetInstanceID());
    auto* copyOuter = static_cast<LinkComponent*>(copyChild->GetGameObjectPtr()->QueryComponentExactType(LinkComponent::kClassID));
    EXPECT_EQ(asset->GetInstanceID(), copyOuter->target.GetInstanceID());
    // The source is untouched.
    EXPECT_EQ(grandchild->GetInstanceID(), inner->target.GetInstanceID());
    EXPECT_STREQ("root", root->GetName());
}

TEST_F(CloneTest, CopyingAComponentCopiesItsGameObjectDownwardsOnly)
{
    GameObject* root = MakeGameObject("root");
    Transform* child = MakeChild("child", root->GetTransform());
    MakeChild("leaf", child);
    child->SetLocalPosition(Vector3f(4, 5, 6));
    auto* link = Add<LinkComponent>(*child->GetGameObjectPtr());

    const int gameObjectsBefore = Object::FindObjectsOfType(GameObject::kClassID, nullptr, false);
    Object* copy = CloneObject(*link);
    ASSERT_NE(nullptr, copy);
    // Two more game objects: child and leaf. The parent, root, is not copied.
    EXPECT_EQ(gameObjectsBefore + 2, Object::FindObjectsOfType(GameObject::kClassID, nullptr, false));
    // The caller gets the counterpart of what it passed in, here the component and not its game
    // object.
    ASSERT_EQ(LinkComponent::kClassID, copy->GetClassID());
    GameObject* copyObject = static_cast<Component*>(copy)->GetGameObjectPtr();
    EXPECT_STREQ("child(Clone)", copyObject->GetName());
    Transform* copyTransform = copyObject->GetTransform();
    EXPECT_EQ(nullptr, copyTransform->GetParent());
    EXPECT_EQ(Vector3f(4, 5, 6), copyTransform->GetLocalPosition());
    EXPECT_EQ(1, copyTransform->GetChildCount());
}

TEST_F(CloneTest, AssetCopyIsOneObjectAndCopiesOfCopiesDoubleTheSuffix)
{
    auto* asset = Produce<AssetBundleStandIn>();
    asset->SetName("Mat");
    // A value other than zero, so the check below shows that flags are cleared on the copy rather
    // than carried over.
    asset->SetHideFlags(13);
    const int before = Object::FindObjectsOfType(0, nullptr, false);
    Object* copy = CloneObject(*asset);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(before + 1, Object::FindObjectsOfType(0, nullptr, false));
    EXPECT_STREQ("Mat(Clone)", copy->GetName());
    EXPECT_EQ(0, copy->GetHideFlags());
    // The suffix is added to whatever name the source has, without looking for one already there.
    Object* again = CloneObject(*copy);
    EXPECT_STREQ("Mat(Clone)(Clone)", again->GetName());
}

TEST_F(CloneTest, DetachedComponentIsCopiedAlone)
{
    // With no game object to copy along, the component is the whole copy, and its own data must
    // still come across.
    auto* loose = Produce<LinkComponent>();
    loose->payload = {7, 8};
    Object* copy = CloneObject(*loose);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, static_cast<Component*>(copy)->GetGameObjectPtr());
    EXPECT_EQ((std::vector<int32_t>{7, 8}), static_cast<LinkComponent*>(copy)->payload);
}

TEST_F(CloneTest, CopiesWakeWithModeFourAndJoinTheirManagers)
{
    GameObject* root = MakeGameObject("root");
    root->SetHideFlags(1);
    auto* behaviour = Add<TestBehaviour>(*root);
    behaviour->queueIndex = 3;
    std::vector<int> modes;
    // Set after the source has been added, so the list holds wake-ups of the copy alone; one entry
    // means it woke exactly once.
    TestBehaviour::onAwake = [&](TestBehaviour& self, AwakeFromLoadMode mode)
    {
        modes.push_back(mode);
        // Checked inside the hook, because the flags must already be cleared when the copy wakes,
        // not just when CloneObject returns.
        EXPECT_EQ(0, self.GetHideFlags());
    };
    GameObject* copy = AsGameObject(CloneObject(*root));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ((std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad}), modes);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(0, copy->GetHideFlags());
    auto* copied = static_cast<TestBehaviour*>(copy->QueryComponentExactType(TestBehaviour::kClassID));
    EXPECT_TRUE(copied->IsAddedToManager());
    // The source and its copy, each joined once.
    EXPECT_EQ(2, GetBehaviourManager().CountBehaviours());
}

TEST_F(CloneTest, PositionedCopyIsPlacedBeforeItWakes)
{
    GameObject* root = MakeGameObject("root");
    MakeChild("child", root->GetTransform())->SetLocalPosition(Vector3f(1, 0, 0));
    Add<TestBehaviour>(*root);
    Vector3f seen(0, 0, 0);
    // Records where the copy is at its wake-up. If it were placed afterwards, seen would hold the
    // position taken over from the source.
    TestBehaviour::onAwake = [&](TestBehaviour& self, AwakeFromLoadMode)
    { seen = self.GetGameObjectPtr()->GetTransform()->GetPosition(); };
    // A quarter turn about z. It takes the child's local (1, 0, 0) to (0, 1, 0), and adding (10,
    // 20, 30) gives (10, 21, 30).
    const Quaternionf turn(0, 0, 0.70710678f, 0.70710678f);
    GameObject* copy = AsGameObject(InstantiateObject(*root, Vector3f(10, 20, 30), turn));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Vector3f(10, 20, 30), seen);
    EXPECT_STREQ("root(Clone)", copy->GetName());
    Vector3f childPosition = copy->GetTransform()->GetChild(0)->GetPosition();
    EXPECT_NEAR(10.0f, childPosition.x, 1e-5f);
    EXPECT_NEAR(21.0f, childPosition.y, 1e-5f);
}

TEST_F(CloneTest, ObjectsLongerThanOneBlockAndShorterOnesAfterThem)
{
    GameObject* root = MakeGameObject("root");
    auto* big = Add<LinkComponent>(*root);
    // 300 values of four bytes are 1200 bytes for the payload alone. The values all differ, so a
    // piece copied to the wrong place would show.
    for (int i = 0; i < 300; ++i)
        big->payload.push_back(i * 3);
    auto* small = Add<BoxColliderStandIn>(*MakeChild("small", root->GetTransform())->GetGameObjectPtr());
    (void)small;
    // A short object copied after the long one: its payload must come out as one value, with
    // nothing left over from the 300.
    auto* tail = Add<LinkComponent>(*root->GetTransform()->GetChild(0)->GetGameObjectPtr());
    tail->payload = {1};
    GameObject* copy = AsGameObject(CloneObject(*root));
    auto* copyBig = static_cast<LinkComponent*>(copy->QueryComponentExactType(LinkComponent::kClassID));
    EXPECT_EQ(big->payload, copyBig->payload);
    auto* copyTail = static_cast<LinkComponent*>(
        copy->GetTransform()->GetChild(0)->GetGameObjectPtr()->QueryComponentExactType(LinkComponent::kClassID));
    EXPECT_EQ((std::vector<int32_t>{1}), copyTail->payload);
}

TEST_F(CloneTest, VeryDeepHierarchy)
{
    GameObject* root = MakeGameObject("root");
    Transform* parent = root->GetTransform();
    // A chain 2000 levels below the root, deep enough to strain code that recurses once or more
    // per level.
    for (int i = 0; i < 2000; ++i)
        parent = MakeChild("n", parent);
    GameObject* copy = AsGameObject(CloneObject(*root));
    ASSERT_NE(nullptr, copy);
    int depth = 0;
    // Goes down while there is exactly one child, so both a lost level and a doubled one would
    // stop it short of 2000.
    for (Transform* t = copy->GetTransform(); t->GetChildCount() == 1; t = t->GetChild(0))
        ++depth;
    EXPECT_EQ(2000, depth);
}

TEST_F(CloneTest, RemapTableKeepsFirstPairAndSortsBySource)
{
    TempRemapTable table;
    EXPECT_TRUE(table.Insert(-4, -100));
    EXPECT_TRUE(table.Insert(10, -102));
    EXPECT_TRUE(table.Insert(-20, -104));
    // A source that is already present is refused, and its first target, -102, stays.
    EXPECT_FALSE(table.Insert(10, -999));
    EXPECT_EQ(-102, table.Find(10));
    // Zero stands for a source that is not in the table.
    EXPECT_EQ(0, table.Find(11));
    std::vector<int> sources;
    for (const auto& pair : table)
        sources.push_back(pair.first);
    // Ascending by source, whatever the order of insertion.
    EXPECT_EQ((std::vector<int>{-20, -4, 10}), sources);
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(-104, functor.GenerateInstanceID(-20, 0));
    // An ID without an entry comes back unchanged, the same result the hierarchy test expects for
    // its link to the asset.
    EXPECT_EQ(77, functor.GenerateInstanceID(77, 0x10041));
}
