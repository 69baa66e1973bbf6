// Refusals of immediate destruction with their texts and contexts, the
// dependency rule, the three-pass hierarchy deletion and delayed destruction.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/BatchDelete.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Lifecycle/Tests/TestClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// Looks up the ID and never touches the object, so it can be asked after deletion. Tests therefore
// take the IDs before they destroy anything.
bool Alive(int id) { return Object::IDToPointer(id) != nullptr; }

// Records, in order, the names of objects as they are deleted.
std::vector<std::string> gDeleted;
// Reads the names during the event, while the sender can still answer, giving entries such as
// "a/Transform". Other event kinds are ignored.
void RecordDeletion(void*, Object* sender, int kind)
{
    if (kind == kWillDestroyEvent)
        gDeleted.push_back(std::string(sender->GetName()) + "/" + sender->GetClassName());
}
// Covers this one object only; a game object's components each need their own call.
void Watch(Object& object) { object.AddEvent(&RecordDeletion, nullptr); }

class DestroyTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        InstallTestScriptSupport();
        gDeleted.clear();
    }
    void TearDown() override
    {
        RemoveTestScriptSupport();
        // A test stopped early by a failed ASSERT could leave the switch on, and later tests would
        // then meet refusals they don't expect.
        SetDisableImmediateDestruction(false);
    }
    // The static_cast is right only if T::kClassID is registered to produce a T.
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponentUnchecked(go, T::kClassID, nullptr, nullptr)); }
};
} // namespace

// Each row builds its own game object, picks a target and expects exactly one error with the given
// text and context. The target must survive, and its game object must stay active with the same
// number of components.
TEST_F(DestroyTest, RefusalsAreLoggedWithTheirContextAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<Object*(GameObject&)> setUp; // answers the object to destroy
        bool force;
        std::string message;
        bool contextIsTarget; // else the game object, or none when the message is M1
    };
    // Shared by the plain and the forced row, since force does not lift this refusal.
    const std::string rect =
        "Can't destroy RectTransform component of 'G'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.";
    const Case cases[] = {
        {"transform", [](GameObject& go) { return (Object*)go.GetTransform(); }, false,
         "Can't destroy Transform component of 'G'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
         true},
        {"rect transform", [](GameObject& go) { return (Object*)AddComponent(go, 224, nullptr, nullptr); }, false, rect, true},
        {"rect transform forced", [](GameObject& go) { return (Object*)AddComponent(go, 224, nullptr, nullptr); }, true, rect, true},
        {"required renderer",
         [](GameObject& go)
         {
             // Adding the text mesh also adds the mesh renderer it depends on. The row then tries
             // to destroy that renderer, the only one on the object.
             AddComponent(go, TextMeshStandIn::kClassID, nullptr, nullptr);
             return (Object*)go.QueryComponentExactType(MeshRendererStandIn::kClassID);
         },
         false, "Can't remove MeshRenderer because TextMesh depends on it", true},
        {"component during physics",
         [](GameObject& go)
         {
             // Stays on through the destruction attempt; the loop switches it off straight after.
             // Adding the component still works meanwhile.
             SetDisableImmediateDestruction(true);
             return (Object*)AddComponent(go, RigidbodyStandIn::kClassID, nullptr, nullptr);
         },
         false,
         "Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.",
         true},
        {"game object during physics",
         [](GameObject& go)
         {
             SetDisableImmediateDestruction(true);
             return (Object*)&go;
         },
         false,
         "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.",
         true},
        {"asset bundle", [](GameObject&) { return (Object*)Produce<AssetBundleStandIn>(); }, false,
         "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle.", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject* go = MakeGameObject("G");
        Object* target = c.setUp(*go);
        ASSERT_NE(nullptr, target);
        const int targetID = target->GetInstanceID();
        // Taken after the row's set-up, which may itself have added components.
        const int countBefore = go->GetComponentCount();
        // Starts only now, so that messages logged by the set-up are not counted as errors of the
        // refusal.
        LogCapture log;
        DestroyObjectHighLevel(target, c.force);
        // Switched off before the next row, whose refusal must come from its own cause.
        SetDisableImmediateDestruction(false);
        EXPECT_TRUE(log.Has(c.message, c.contextIsTarget ? targetID : go->GetInstanceID()));
        EXPECT_EQ(1, log.ErrorCount());
        EXPECT_TRUE(Alive(targetID));
        EXPECT_EQ(countBefore, go->GetComponentCount());
        EXPECT_TRUE(go->IsActive());
    }
}

TEST_F(DestroyTest, ComponentIsDeactivatedToldDetachedAndDeleted)
{
    GameObject* go = MakeGameObject("G");
    auto* behaviour = Add<TestBehaviour>(*go);
    const int id = behaviour->GetInstanceID();
    // Without this, the final check for zero behaviours would pass even if destruction never took
    // the behaviour out of its manager.
    ASSERT_TRUE(behaviour->IsAddedToManager());
    LogCapture log;
    DestroyObjectHighLevel(behaviour);
    EXPECT_EQ(0, log.ErrorCount());
    EXPECT_FALSE(Alive(id));
    // The transform is the one component left.
    EXPECT_EQ(1, go->GetComponentCount());
    EXPECT_EQ(0, GetBehaviourManager().CountBehaviours());
}

// The text mesh needs some mesh renderer, not a particular one, so either of two may go while the
// last one may not.
TEST_F(DestroyTest, TwinOfARequiredComponentMayGo)
{
    GameObject* go = MakeGameObject("G");
    AddComponent(*go, TextMeshStandIn::kClassID, nullptr, nullptr);
    Component* second = AddComponentUnchecked(*go, MeshRendererStandIn::kClassID, nullptr, nullptr);
    // The old text shows that a successful check clears the string.
    std::string error = "stale";
    EXPECT_TRUE(CanRemoveComponent(*second, &error));
    EXPECT_TRUE(error.empty());
    DestroyObjectHighLevel(second);
    // Left are the transform, the renderer added for the text mesh and the text mesh itself. The
    // renderer stands at index 1, ahead of the component that needed it, and is now the only one.
    EXPECT_EQ(3, go->GetComponentCount());
    std::string refused;
    EXPECT_FALSE(CanRemoveComponent(*go->GetComponentAt(1), &refused));
    EXPECT_EQ("Can't remove MeshRenderer because TextMesh depends on it", refused);
}

TEST_F(DestroyTest, ScriptDependencyNamesTheScript)
{
    ScriptRuntime::Class klass;
    klass.name = "Mover";
    GameObject* go = MakeGameObject("G");
    auto* body = Add<RigidbodyStandIn>(*go);
    auto* joint = Add<HingeJointStandIn>(*go);
    (void)joint;
    std::string error;
    // The hinge joint needs a rigidbody and this is the only one on the object.
    EXPECT_FALSE(CanRemoveComponent(*body, &error));
    EXPECT_EQ("Can't remove Rigidbody because HingeJoint depends on it", error);

    auto* script = Add<ScriptBehaviourStandIn>(*go);
    script->scriptClass = &klass;
    // The name is built from the script class, so two scripts of different classes can be told
    // apart in a message.
    EXPECT_EQ("Mover (Script)", GetComponentTypeName(*script));
    EXPECT_TRUE(CanRemoveComponent(*script, &error));
}

// Tries it twice: a script destroying itself, then a script destroying its own game object. In
// both cases the inner request is refused with an error while the outer destruction runs to its
// end.
TEST_F(DestroyTest, DestroyingFromOnDestroyIsRefused)
{
    GameObject* go = MakeGameObject("G");
    auto* script = Add<ScriptBehaviourStandIn>(*go);
    const int id = script->GetInstanceID();
    ScriptBehaviourStandIn::onDestroy = [](ScriptBehaviourStandIn& self) { DestroyObjectHighLevel(&self); };
    LogCapture log;
    DestroyObjectHighLevel(script);
    // The 0 means that this error is logged without a context object.
    EXPECT_TRUE(log.Has("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.", 0));
    EXPECT_FALSE(Alive(id));

    GameObject* other = MakeGameObject("H");
    Add<ScriptBehaviourStandIn>(*other);
    const int otherID = other->GetInstanceID();
    // The captured pointer is still good here, because scripts are told before anything in the
    // hierarchy is deleted.
    ScriptBehaviourStandIn::onDestroy = [other](ScriptBehaviourStandIn&) { DestroyObjectHighLevel(other); };
    // Empties the list that LogCapture objects share, so the count below leaves out the message of
    // the first half.
    LogCapture again;
    DestroyObjectHighLevel(other);
    EXPECT_EQ(1, again.Count("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy."));
    EXPECT_FALSE(Alive(otherID));
}

// Children deactivate before their parent, so the child's hook runs first and the root's second.
// Each hook tries to destroy something in the tree that is changing.
TEST_F(DestroyTest, DestroyingDuringActivationIsRefused)
{
    GameObject* root = MakeGameObject("root");
    GameObject* child = MakeChild("child", root->GetTransform())->GetGameObjectPtr();
    auto* rootBehaviour = Add<TestBehaviour>(*root);
    auto* childBehaviour = Add<TestBehaviour>(*child);
    Component* childBody = Add<RigidbodyStandIn>(*child);
    const int childBodyID = childBody->GetInstanceID();

    // While the child deactivates: its own component, and the child itself.
    childBehaviour->onRemove = [&](TestBehaviour&)
    {
        DestroyObjectHighLevel(childBody);
        DestroyObjectHighLevel(child);
    };
    // While the root deactivates (after its children): a child whose parent activates.
    rootBehaviour->onRemove = [&](TestBehaviour&) { DestroyObjectHighLevel(child); };
    LogCapture log;
    root->Deactivate(kNormalDeactivate);
    // The context is the component's game object, not the component that was to be destroyed.
    EXPECT_TRUE(log.Has("Cannot destroy Component while GameObject is being activated or deactivated.", child->GetInstanceID()));
    // One refusal comes from the child's own hook and one from the root's. By the second the child
    // has finished, but its parent is still deactivating.
    EXPECT_EQ(2, log.Count("Cannot destroy GameObject while it is being activated or deactivated."));
    EXPECT_TRUE(Alive(childBodyID));
    EXPECT_TRUE(Alive(child->GetInstanceID()));
}

// The root is not changing its own state, so its destruction goes ahead from within the hook. The
// child in the middle of deactivating is passed over and becomes a root, keeping its own children;
// its sibling goes with the old root.
TEST_F(DestroyTest, ParentDestroyedWhileAChildActivatesLeavesThatChild)
{
    GameObject* root = MakeGameObject("root");
    Transform* busy = MakeChild("busy", root->GetTransform());
    Transform* grandchild = MakeChild("grandchild", busy);
    Transform* other = MakeChild("other", root->GetTransform());
    // Taken now because both objects are gone when they are checked.
    const int rootID = root->GetInstanceID();
    const int otherID = other->GetGameObjectInstanceID();
    auto* busyBehaviour = Add<TestBehaviour>(*busy->GetGameObjectPtr());
    busyBehaviour->onRemove = [rootID](TestBehaviour& self)
    {
        self.onRemove = nullptr;
        DestroyObjectHighLevel(Object::IDToPointer(rootID));
    };
    LogCapture log;
    busy->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(Alive(rootID));
    EXPECT_FALSE(Alive(otherID));
    ASSERT_TRUE(Alive(busy->GetInstanceID()));
    EXPECT_EQ(nullptr, busy->GetParent());
    EXPECT_EQ(busy, grandchild->GetParent());
    // Only a lower bound: the refusal may be logged more than once during a single destruction.
    EXPECT_GE(log.Count("Cannot destroy GameObject while it is being activated or deactivated."), 1);
}

// Drives the passes by hand, as separate calls, to check what each one contributes: telling and
// counting, collecting, then deleting.
TEST_F(DestroyTest, HierarchyIsToldFirstThenDeletedDeepestFirst)
{
    GameObject* root = MakeGameObject("root");
    Add<RigidbodyStandIn>(*root);
    std::vector<std::string> told;
    ScriptBehaviourStandIn::onDestroy = [&](ScriptBehaviourStandIn& self)
    {
        told.push_back(self.GetName());
        // Holds for the last script as well as the first, so every notice comes before any
        // deletion.
        EXPECT_TRUE(gDeleted.empty());
    };
    std::vector<int> ids{root->GetInstanceID()};
    for (const char* name : {"a", "b", "c"})
    {
        GameObject* child = MakeChild(name, root->GetTransform())->GetGameObjectPtr();
        Add<ScriptBehaviourStandIn>(*child);
        ids.push_back(child->GetInstanceID());
    }
    // Goes by ID over the root and its three children, and watches every component as well,
    // because the order checked below includes components.
    for (int id : ids)
    {
        auto* go = static_cast<GameObject*>(Object::IDToPointer(id));
        Watch(*go);
        for (int i = 0; i < go->GetComponentCount(); ++i)
            Watch(*go->GetComponentAt(i));
    }
    int counter = 0;
    WillDestroyGameObjectHierarchy(*root, counter);
    // Three children with a transform, a script and the game object each make 9. The root adds 1
    // for itself and 2 for its transform and rigidbody, 12 in all.
    EXPECT_EQ(3 * 3 + 1 + 2, counter);
    BatchDelete batch;
    CreateBatchDelete(batch, counter);
    CollectGameObjectHierarchyForDeletion(*root, batch);
    // Collecting has to find exactly as many objects as the first pass counted, since the batch
    // was created for that number.
    EXPECT_EQ(size_t(counter), batch.entries.size());
    CommitBatchDelete(batch);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), told);
    // Children come before their parent and siblings keep their order. Within one object the
    // components go in their own order and the game object comes last.
    EXPECT_EQ((std::vector<std::string>{"a/Transform", "a/MonoBehaviour", "a/GameObject", "b/Transform", "b/MonoBehaviour",
                                        "b/GameObject", "c/Transform", "c/MonoBehaviour", "c/GameObject",
                                        "root/Transform", "root/Rigidbody", "root/GameObject"}),
              gDeleted);
    for (int id : ids)
        EXPECT_FALSE(Alive(id));
}

// The destroyed child takes its own children along and disappears from its parent's list; the
// parent is otherwise untouched.
TEST_F(DestroyTest, DestroyedChildLeavesItsParent)
{
    GameObject* root = MakeGameObject("root");
    Transform* child = MakeChild("child", root->GetTransform());
    const int grandchildID = MakeChild("grandchild", child)->GetGameObjectInstanceID();
    DestroyObjectHighLevel(child->GetGameObjectPtr());
    EXPECT_EQ(0, root->GetTransform()->GetChildCount());
    EXPECT_FALSE(Alive(grandchildID));
    EXPECT_TRUE(root->IsActive());
}

// First a chain 3000 levels deep, then 3000 children under one parent. The chain would show up a
// walk that uses too much stack per level, the row one that copes badly with many siblings.
TEST_F(DestroyTest, VeryDeepAndVeryWideHierarchies)
{
    for (auto [depth, width] : {std::pair{3000, 1}, std::pair{1, 3000}})
    {
        GameObject* root = MakeGameObject("root");
        const int rootID = root->GetInstanceID();
        Transform* parent = root->GetTransform();
        int lastID = 0;
        for (int level = 0; level < depth; ++level)
            for (int i = 0; i < width; ++i)
            {
                Transform* child = MakeChild("n", parent);
                lastID = child->GetGameObjectInstanceID();
                // Only the last child of a level becomes the next parent. With width 1 that is
                // every object, so a chain forms; with depth 1 the loop ends before the new parent
                // is used.
                if (i == width - 1)
                    parent = child;
            }
        DestroyObjectHighLevel(root);
        EXPECT_FALSE(Alive(rootID));
        // The last object made is the deepest one in the chain, or the last sibling in the row.
        EXPECT_FALSE(Alive(lastID));
    }
}

TEST_F(DestroyTest, ComponentWithoutGameObjectIsDeletedAlone)
{
    auto* loose = Produce<RigidbodyStandIn>();
    const int id = loose->GetInstanceID();
    DestroyObjectHighLevel(loose);
    EXPECT_FALSE(Alive(id));
    // A null object is accepted; the test only needs the call to return.
    DestroyObjectHighLevel(nullptr);
}

TEST_F(DestroyTest, DestroyObjectsByInstanceIDsSkipsUnknownAndRepeatedIDs)
{
    auto* a = Produce<AssetBundleStandIn>();
    auto* b = Produce<AssetBundleStandIn>();
    Watch(*a);
    Watch(*b);
    // Holds b twice and two IDs that belong to no object here. Five entries must therefore lead to
    // just two deletions.
    const int ids[] = {b->GetInstanceID(), 123456, a->GetInstanceID(), b->GetInstanceID(), 0};
    DestroyObjectsByInstanceIDs(ids, 5);
    EXPECT_EQ(2u, gDeleted.size());
    EXPECT_FALSE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[2]));
}

namespace
{
// Time and frame never move, so with a delay of 0 only the pass mask decides when a call runs.
struct StillClock : FrameClock
{
    double GetCurTime() const override { return 5.0; }
    int GetFrameCount() const override { return 1; }
};
} // namespace

TEST_F(DestroyTest, DelayedDestructionRunsInALaterPass)
{
    StillClock clock;
    SetFrameClock(&clock);
    auto* manager = Produce<DelayedCallManager>();
    Object* previous = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager);
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, manager);

    GameObject* go = MakeGameObject("G");
    const int id = go->GetInstanceID();
    // Asks for the same object twice and once for null. The first request deletes the object; the
    // repeated one must then find it gone and end without an error, and no request may stay
    // queued.
    DestroyObjectDelayed(go, 0.0f);
    DestroyObjectDelayed(go, 0.0f);
    DestroyObjectDelayed(nullptr, 0.0f);
    EXPECT_TRUE(Alive(id));
    // The call is due already, but a frame-start pass is not one that delayed destruction runs in.
    manager->Update(kRunAtFrameStart);
    EXPECT_TRUE(Alive(id));
    LogCapture log;
    manager->Update(kRunAfterUpdate);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(0, log.ErrorCount());
    EXPECT_EQ(0, manager->GetCallCount());

    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, previous);
    // The clock is a local, so the global pointer to it has to be cleared before the test returns.
    SetFrameClock(nullptr);
}

// The component is not being destroyed by a request of its own, but its game object already is,
// and that is enough for a refusal.
TEST_F(DestroyTest, ComponentOfAGameObjectBeingDestroyedIsRefused)
{
    GameObject* go = MakeGameObject("G");
    Add<ScriptBehaviourStandIn>(*go);
    Component* body = Add<RigidbodyStandIn>(*go);
    const int bodyID = body->GetInstanceID();
    ScriptBehaviourStandIn::onDestroy = [body](ScriptBehaviourStandIn&) { DestroyObjectHighLevel(body); };
    LogCapture log;
    DestroyObjectHighLevel(go);
    EXPECT_EQ(1, log.Count("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy."));
    // The refused component still goes with its game object.
    EXPECT_FALSE(Alive(bodyID));
}
