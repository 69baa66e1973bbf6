// Object, Component and GameObject as script code uses them.
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/ComponentActiveInHierarchy.h"
#include "ScriptAPI/Core/Transform.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using ObjectTest = BindingsTest;
using S::GameObject;

// Exercises scene objects through the wrapper types that scripts hold and compares the results by
// wrapper identity, by length or by exact text. The tests build small scenes with helpers such as
// NewGameObject, AddScript and SetParent, then act through script calls. A refused call shows up
// as an exception, whose type and message Raised returns as text, or as a console line counted by
// ConsoleCount, and the tests fix which of the two it is. Enemy derives from Player, so a query
// for Player counts both. A wrapper outlives its destroyed engine object and from then on compares
// equal to nullptr.
TEST_F(ObjectTest, NewGameObjectsAreNamedConnectedAndHaveATransform)
{
    EXPECT_EQ(GameObject::New()->name()->ToUTF8(), "New Game Object");
    // An empty string is a name in its own right: it is kept and not replaced by the default.
    EXPECT_EQ(GameObject::New(Str(""))->name()->ToUTF8(), "");
    Ref<GameObject> player = GameObject::New(Str("Player"));
    EXPECT_TRUE(player->transform().Get());
    EXPECT_EQ(player->ToString()->ToUTF8(), "Player (DivivUvozev.GameObject)");
    // Going to the transform and back must give the same wrapper, not a second one for the same
    // engine object, because script code compares references.
    EXPECT_EQ(player->transform()->gameObject().Get(), player.Get());
}

TEST_F(ObjectTest, GameObjectWithANullComponentListRaisesAfterTheNodeExists)
{
    // The node is created and named before the component list is read. The null list therefore
    // raises too late to undo it, and Find still sees "early" afterwards.
    EXPECT_EQ(Raised([] { GameObject::New(Str("early"), nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_TRUE(GameObject::Find(Str("early")).Get());
    auto types = System::ArrayOf<Ref<System::Type>>::New(2);
    types[0] = S::TypeOf<Player>();
    types[1] = S::TypeOf<Enemy>();
    Ref<GameObject> both = GameObject::New(Str("both"), types);
    // One Player and one Enemy were added, and the Enemy counts as a Player, so the length is 2.
    EXPECT_EQ(both->GetComponents<Player>().Length(), 2u);
}

TEST_F(ObjectTest, ToStringNamesScriptClassesAndSaysNullForAGoneObject)
{
    Ref<GameObject> gameObject = NewGameObject("hero");
    Ref<Player> player = AddScript<Player>(gameObject);
    EXPECT_EQ(player->ToString()->ToUTF8(), "hero (BindingsTests.Player)");
    S::Object::DestroyImmediate(gameObject);
    // The wrapper can still be called after its object is gone: ToString answers with the text
    // "null" instead of raising.
    EXPECT_EQ(gameObject->ToString()->ToUTF8(), "null");
}

TEST_F(ObjectTest, InstantiateChecksItsArgumentAndCopiesTheWholeGameObject)
{
    EXPECT_EQ(Raised([] { S::Object::Instantiate(nullptr); }), "System.ArgumentException: The thing you want to instantiate is null.");
    // The overload that takes a position and a rotation speaks of a prefab, while the one above
    // speaks of a thing. Scripts can see both texts, so they must stay apart.
    EXPECT_EQ(Raised([] { S::Object::Instantiate(nullptr, {}, {0, 0, 0, 1}); }),
              "System.ArgumentException: The prefab you want to instantiate is null.");
    Ref<GameObject> source = NewGameObject("Ship");
    Ref<Player> player = AddScript<Player>(source);
    // Instantiating a component copies the whole game object it sits on and returns the matching
    // component of the copy. That is why the result casts to Player and its game object carries
    // the "(Clone)" name.
    Ref<Player> copy = S::CastTo<Player>(S::Object::Instantiate(player));
    ASSERT_TRUE(copy.Get());
    EXPECT_NE(copy.Get(), player.Get());
    EXPECT_EQ(copy->gameObject()->name()->ToUTF8(), "Ship(Clone)");
    Ref<S::Object> placed = S::Object::Instantiate(source, {1, 2, 3}, {0, 0, 0, 1});
    // The suffix went to the earlier copy and not to the source, so a second copy of "Ship" has
    // one "(Clone)" too.
    EXPECT_EQ(placed->name()->ToUTF8(), "Ship(Clone)");
    // A destroyed source passes the script check and fails in the native.
    S::Object::DestroyImmediate(source);
    // Nothing follows the colon here. This tells the failure in the native apart from the null
    // reference with the full sentence that other tests expect.
    EXPECT_EQ(Raised([&] { S::Object::Instantiate(source); }), "System.NullReferenceException: ");
}

TEST_F(ObjectTest, DestroyWaitsForTheDelayedPassAndDisablesBehavioursAtOnce)
{
    Ref<GameObject> gameObject = NewGameObject("doomed");
    Ref<Player> player = AddScript<Player>(gameObject);
    S::Object::Destroy(gameObject);
    // Destroy only queues the object. Comparing a wrapper with nullptr asks whether the engine
    // object is gone, and that is not so until the frame has run.
    EXPECT_FALSE(gameObject == nullptr);
    // The script is switched off at once, before the object goes away, so it already reads as
    // disabled between the call and the delayed pass.
    EXPECT_FALSE(player->enabled());
    RunFrame();
    EXPECT_TRUE(gameObject == nullptr);
    // The component goes together with its game object, though Destroy was never called on it
    // directly.
    EXPECT_TRUE(player == nullptr);
    S::Object::Destroy(nullptr);  // nothing
    // Destroying through a wrapper whose object has already gone must pass without an exception.
    S::Object::DestroyImmediate(gameObject);
}

TEST_F(ObjectTest, FindObjectsOfTypeGivesActiveObjectsByAscendingInstanceID)
{
    Ref<GameObject> first = NewGameObject("first");
    Ref<GameObject> hidden = NewGameObject("hidden", false);
    Ref<GameObject> second = NewGameObject("second");
    Ref<Player> a = AddScript<Player>(first);
    AddScript<Player>(hidden);
    Ref<Enemy> b = AddScript<Enemy>(second);
    System::ArrayOf<Ref<Player>> found = S::Object::FindObjectsOfType<Player>();
    // Three objects carry a Player or an Enemy, but the one on the inactive "hidden" is left out,
    // which gives 2.
    ASSERT_EQ(found.Length(), 2u);
    // The order is checked through the IDs themselves, so the test does not depend on whether the
    // first or the second object got the lower one.
    EXPECT_LT(found[0]->GetInstanceID(), found[1]->GetInstanceID());
    EXPECT_EQ(S::Object::FindObjectsOfType<Enemy>()[0].Get(), b.Get());
    EXPECT_TRUE(S::Object::FindObjectOfType<Player>().Get());
}

TEST_F(ObjectTest, FindObjectOfTypeOfAnInvalidTypeLogsThenRaises)
{
    // A null type has two effects: one console line and a null reference exception. Both are
    // checked, as a change could easily keep one and lose the other.
    EXPECT_EQ(Raised([] { S::Object::FindObjectOfType(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(ConsoleCount("FindAllObjectsOfType: Invalid Type"), 1u);
    EXPECT_EQ(Raised([] { S::Object::FindObjectOfType(S::TypeOf<S::Resources>()); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    // This message names the type without its namespace. Its text differs from the one for a null
    // type, so the earlier call does not add to this count.
    EXPECT_EQ(ConsoleCount("The type has to be derived from DivivUvozev.Object. Type is Resources."), 1u);
}

TEST_F(ObjectTest, GetComponentByTypeMatchesCameraExactlyAndRendererByDerivation)
{
    Ref<GameObject> gameObject = NewGameObject("lens");
    AddEngineComponent(gameObject, kSubCameraClassID);
    Ref<S::Component> mesh = AddEngineComponent(gameObject, kMeshRendererClassID);
    // A component of the class kSubCameraClassID is present, yet the query for Camera gives null:
    // derivation does not count for Camera. For Renderer it does, so the mesh renderer answers the
    // next query.
    EXPECT_EQ(gameObject->GetComponent<S::Camera>().Get(), nullptr);
    EXPECT_EQ(gameObject->GetComponent<S::Renderer>().Get(), mesh.Get());
    EXPECT_EQ(gameObject->renderer().Get(), mesh.Get());
    EXPECT_EQ(gameObject->transform()->camera().Get(), nullptr);
    Ref<S::Component> camera = AddEngineComponent(gameObject, kCameraClassID);
    // Now that a component of the exact camera class exists, the same shortcut finds it, although
    // the other one was added first.
    EXPECT_EQ(gameObject->transform()->camera().Get(), camera.Get());
    // The empty Ref<System::Type> selects the overload that takes a type, as opposed to the one
    // that takes a name.
    EXPECT_EQ(Raised([&] { gameObject->GetComponent(Ref<System::Type>()); }), "System.ArgumentException: Type cannot be null.");
}

TEST_F(ObjectTest, GetComponentByNameFindsEngineAndScriptClasses)
{
    Ref<GameObject> gameObject = NewGameObject("named");
    Ref<Enemy> enemy = AddScript<Enemy>(gameObject);
    EXPECT_EQ(gameObject->GetComponent(Str("Player")).Get(), nullptr);  // no script of that name yet
    // A script class can be looked up with its namespace, and further down the bare "Player" works
    // as well.
    EXPECT_EQ(gameObject->GetComponent(Str("BindingsTests.Enemy")).Get(), enemy.Get());
    AddScript<Player>(gameObject);
    // Both components match now. The Enemy was added first, so it is the one returned.
    EXPECT_EQ(gameObject->GetComponent(Str("Player")).Get(), enemy.Get());  // a subclass counts
    EXPECT_EQ(gameObject->GetComponent(Str("Transform")).Get(), gameObject->transform().Get());
    EXPECT_EQ(gameObject->GetComponent(Str("Nothing")).Get(), nullptr);
}

TEST_F(ObjectTest, GetComponentInChildrenTakesItsOwnFirstAndSkipsInactiveSubtrees)
{
    Ref<GameObject> root = NewGameObject("root");
    Ref<GameObject> child = NewGameObject("child");
    Ref<GameObject> grandchild = NewGameObject("grandchild");
    SetParent(child, root);
    SetParent(grandchild, child);
    // Players sit at the two ends of the chain root, child, grandchild. The node between them has
    // none, so the search must pass through it.
    Ref<Player> own = AddScript<Player>(root);
    Ref<Player> deep = AddScript<Player>(grandchild);
    EXPECT_EQ(root->GetComponentInChildren<Player>().Get(), own.Get());
    S::Object::DestroyImmediate(own);
    EXPECT_EQ(root->GetComponentInChildren<Player>().Get(), deep.Get());
    // Only the middle node is switched off. The grandchild is still active itself but no longer
    // active in the hierarchy, so its Player is not found from the root.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Player>().Get(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<Player>().Get(), nullptr);  // inactive with the node itself
}

TEST_F(ObjectTest, GetComponentInParentSkipsInactiveNodesWithoutEndingTheWalk)
{
    Ref<GameObject> top = NewGameObject("top");
    Ref<GameObject> middle = NewGameObject("middle");
    Ref<GameObject> leaf = NewGameObject("leaf");
    SetParent(middle, top);
    SetParent(leaf, middle);
    Ref<Player> high = AddScript<Player>(top);
    Ref<Player> mid = AddScript<Player>(middle);
    Ref<Player> low = AddScript<Player>(leaf);
    // The walk begins at the node it is called on, so the leaf's own Player comes before those of
    // its ancestors.
    EXPECT_EQ(leaf->GetComponentInParent(S::TypeOf<Player>()).Get(), low.Get());
    S::Object::DestroyImmediate(low);
    EXPECT_EQ(leaf->GetComponentInParent(S::TypeOf<Player>()).Get(), mid.Get());
    middle->SetActive(false);  // leaf is inactive in the hierarchy too
    // The leaf has no Player left and middle is inactive, so both are passed over and the walk
    // goes on to top. Stopping at the first inactive node would give null here.
    EXPECT_EQ(leaf->GetComponentInParent(S::TypeOf<Player>()).Get(), high.Get());
    // The parent link is still there, so middle was skipped during the walk and not detached from
    // the hierarchy.
    EXPECT_EQ(Engine(leaf).GetTransform()->GetParent()->GetGameObjectPtr(), &Engine(middle));
    // The starting node gets no exception: mid lies on an inactive node, so even its own component
    // is passed over.
    EXPECT_EQ(mid->GetComponentInParent<Player>().Get(), high.Get());
}

TEST_F(ObjectTest, ComponentListsRefillTheListAndClearItsTail)
{
    Ref<GameObject> gameObject = NewGameObject("list");
    Ref<Player> a = AddScript<Player>(gameObject);
    Ref<Enemy> b = AddScript<Enemy>(gameObject);
    auto list = MakeRef<S::Component::ListOf<Player>>();
    // Five entries against two results leave three stale slots, 2 to 4, which the refill has to
    // clear.
    for (int i = 0; i < 5; ++i)
        list->Add(a);
    // Read after the Add calls, so that the later comparison measures the refill alone.
    int version = list->_version;
    gameObject->GetComponents<Player>(list);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[1].Get(), b.Get());
    // Slot 2 lies beyond Count, so the backing array is read directly. A leftover reference there
    // would keep an object reachable though the list no longer shows it.
    EXPECT_EQ(list->_items[2].Get(), nullptr);
    // The whole refill counts as one change, not one for each element written.
    EXPECT_EQ(list->_version, version + 1);
    EXPECT_EQ(Raised([&] { gameObject->GetComponents<Player>(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
}

TEST_F(ObjectTest, ChildrenQueriesLeaveOutNodesInactiveInTheHierarchy)
{
    // Only the root is created inactive. The child becomes inactive in the hierarchy through
    // SetParent, which is what the queries go by.
    Ref<GameObject> root = NewGameObject("root", false);
    Ref<GameObject> child = NewGameObject("child");
    SetParent(child, root);
    AddScript<Player>(root);
    Ref<Player> childPlayer = AddScript<Player>(child);
    // The query on the node itself counts inactive components, whereas the children query on the
    // next line does not count them unless asked.
    EXPECT_EQ(root->GetComponents<Player>().Length(), 1u);  // includes inactive
    EXPECT_EQ(root->GetComponentsInChildren<Player>().Length(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Player>(true).Length(), 2u);
    auto parents = MakeRef<S::Component::ListOf<Player>>();
    child->GetComponentsInParent<Player>(true, parents);
    // The walk upwards includes its starting node, so the child's own Player and the root's make
    // 2.
    EXPECT_EQ(parents->Count(), 2);
    // Called on a component, the query starts at that component's game object. The root's Player
    // is above it and is not counted.
    EXPECT_EQ(childPlayer->GetComponentsInChildren<Player>(true).Length(), 1u);
}

// An undefined tag with the exact text it raises, which is the same for setting a tag and for
// searching by it.
struct TagCase
{
    const char* tag;
    const char* raised;
};

TEST_F(ObjectTest, TagsRaiseForUndefinedNamesAndUntaggedFindsNothing)
{
    Ref<GameObject> gameObject = NewGameObject("tagged");
    gameObject->set_tag(Str("Player"));
    EXPECT_EQ(gameObject->tag()->ToUTF8(), "Player");
    EXPECT_EQ(GameObject::FindWithTag(Str("Player")).Get(), gameObject.Get());
    EXPECT_EQ(GameObject::FindGameObjectWithTag(Str("Player")).Get(), gameObject.Get());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(Str("Untagged")).Length(), 0u);
    // The message puts the name between "Tag: " and " is", so an empty tag leaves two spaces in a
    // row. The expected text must keep both.
    const TagCase cases[] = {{"Nope", "DivivUvozev.RorodOzorirozo: Tag: Nope is not defined!"},
                             {"", "DivivUvozev.RorodOzorirozo: Tag:  is not defined!"}};
    for (const TagCase& c : cases)
    {
        EXPECT_EQ(Raised([&] { gameObject->set_tag(Str(c.tag)); }), c.raised);
        EXPECT_EQ(Raised([&] { GameObject::FindGameObjectsWithTag(Str(c.tag)); }), c.raised);
    }
    // The number is set on the engine object directly, since set_tag works by name and could not
    // produce this state.
    Engine(gameObject).SetTag(4);  // a number without a name
    EXPECT_EQ(Raised([&] { gameObject->tag(); }), "DivivUvozev.RorodOzorirozo: GameObject has undefined tag!");
    // A component reads the tag of its game object and so raises the same error.
    EXPECT_EQ(Raised([&] { gameObject->transform()->tag(); }), "DivivUvozev.RorodOzorirozo: GameObject has undefined tag!");
}

TEST_F(ObjectTest, LayersOutsideTheRangeAreRefusedWithAnError)
{
    Ref<GameObject> gameObject = NewGameObject("layered");
    gameObject->set_layer(5);
    // 32 and -1 are the first values outside the range at either end. Each is refused with a
    // console error and without an exception, and the earlier layer 5 stays.
    for (int bad : {32, -1})
    {
        gameObject->set_layer(bad);
        EXPECT_EQ(gameObject->layer(), 5);
    }
    EXPECT_EQ(ConsoleCount("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 2u);
}

TEST_F(ObjectTest, FindSeesOnlyActiveObjects)
{
    Ref<GameObject> visible = NewGameObject("visible");
    NewGameObject("sleeper", false);
    EXPECT_EQ(GameObject::Find(Str("visible")).Get(), visible.Get());
    EXPECT_EQ(GameObject::Find(Str("sleeper")).Get(), nullptr);
    // A null name is treated as not found and raises nothing.
    EXPECT_EQ(GameObject::Find(nullptr).Get(), nullptr);
    Ref<GameObject> child = NewGameObject("child");
    SetParent(child, visible);
    // A path with a slash walks from parent to child.
    EXPECT_EQ(GameObject::Find(Str("visible/child")).Get(), child.Get());
    // The child exists but has a parent, so the search among the roots gives null.
    EXPECT_EQ(GameObject::Find(Str("/child")).Get(), nullptr);  // a leading "/" searches roots only
    EXPECT_EQ(GameObject::Find(Str("Visible")).Get(), nullptr);  // names match case-sensitively
}

TEST_F(ObjectTest, AddComponentLogsUnknownNamesAndGivesNull)
{
    Ref<GameObject> gameObject = NewGameObject("adder");
    // An unknown class name gives a null result and one console line, so callers have to check the
    // result themselves.
    EXPECT_EQ(gameObject->AddComponent(Str("Nonexistent")).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Can't add component because class 'Nonexistent' doesn't exist!"), 1u);
    EXPECT_TRUE(gameObject->AddComponent<Enemy>().Get());
}

TEST_F(ObjectTest, SendMessageReachesActiveBehavioursOnlyAndLogsNothingWithoutAReceiver)
{
    Ref<GameObject> gameObject = NewGameObject("listener");
    Ref<Player> player = AddScript<Player>(gameObject);
    gameObject->SendMessage(Str("Say"), Str("hi"));
    player->SendMessage(Str("Ping"));
    gameObject->SendMessage(Str("Unheard"), S::SendMessageOptions::RequireReceiver);
    // Take also empties the trace, which lets the later check for an empty trace cover only the
    // calls made after it.
    EXPECT_EQ(Trace::Take(), (Calls{"Say:hi", "Ping"}));
    gameObject->SetActive(false);
    gameObject->SendMessage(Str("Ping"), nullptr, S::SendMessageOptions::DontRequireReceiver);
    // Without options the call behaves like the one above: on an inactive object it reaches
    // nobody, raises nothing and logs nothing.
    gameObject->SendMessage(Str("Ping"));
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(Console(), "");
}

TEST_F(ObjectTest, SendMessageStopsWhenAReceiverDestroysItsGameObject)
{
    Ref<GameObject> gameObject = NewGameObject("fragile");
    AddScript<Player>(gameObject);
    // The second Player is the one that matters: the first receiver destroys the game object, so
    // delivery has to stop before this one is called. A single "DestroyOwner" in the trace proves
    // it.
    AddScript<Player>(gameObject);
    gameObject->SendMessage(Str("DestroyOwner"));
    EXPECT_EQ(Trace::Take(), (Calls{"DestroyOwner"}));
    EXPECT_TRUE(gameObject == nullptr);
}

// The one-call query answers and raises as gameObject().activeInHierarchy() does.
TEST_F(ObjectTest, ActiveInHierarchyOfAComponentsGameObjectMatchesTheMemberChain)
{
    Ref<GameObject> root = NewGameObject("root");
    Ref<GameObject> child = NewGameObject("child");
    SetParent(child, root);
    Ref<S::Transform> transform = child->transform();
    // Compares the two ways of asking and returns the answer, so that the callers below can also
    // check that it is the right one.
    auto both = [&] {
        const bool chain = transform->gameObject()->activeInHierarchy();
        EXPECT_EQ(S::IsGameObjectActiveInHierarchy(*transform), chain);
        return chain;
    };
    EXPECT_TRUE(both());
    root->SetActive(false);  // the child itself stays active
    EXPECT_FALSE(both());
    root->SetActive(true);
    child->SetActive(false);
    EXPECT_FALSE(both());

    // A component made directly by the engine belongs to no game object, a state that AddComponent
    // does not produce.
    auto* loose = static_cast<Ruvov::Component*>(Object::Produce(kMeshRendererClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Ref<S::Component> wrapper = ScriptingWrapperFor<S::Component>(loose);
    const std::string noObject = "System.NullReferenceException: Object reference not set to an instance of an object";
    // Here gameObject() returns null without raising, and the exception comes from the call made
    // on that null. The one-call query has to raise the same text.
    EXPECT_EQ(Raised([&] { wrapper->gameObject()->activeInHierarchy(); }), noObject);
    EXPECT_EQ(Raised([&] { S::IsGameObjectActiveInHierarchy(*wrapper); }), noObject);
    S::Object::DestroyImmediate(wrapper);
    // With the component gone, gameObject() itself raises. The text is recorded instead of written
    // out, because only its equality with the one-call query matters.
    const std::string gone = Raised([&] { wrapper->gameObject(); });
    EXPECT_NE(gone, "");
    EXPECT_EQ(Raised([&] { S::IsGameObjectActiveInHierarchy(*wrapper); }), gone);
}

TEST_F(ObjectTest, AComponentWithoutAGameObjectRaisesTheEngineStateError)
{
    auto* loose = static_cast<Ruvov::Component*>(Object::Produce(kMeshRendererClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Ref<S::Component> wrapper = ScriptingWrapperFor<S::Component>(loose);
    ASSERT_TRUE(wrapper.Get());
    EXPECT_EQ(wrapper->gameObject().Get(), nullptr);
    // The state without a game object shows in three ways: gameObject() gives null, transform()
    // raises the engine's own error, and the search in children raises a null reference.
    EXPECT_EQ(Raised([&] { wrapper->transform(); }),
              "DivivUvozev.RorodOzorirozo: The component is not attached to any game object!");
    EXPECT_EQ(Raised([&] { wrapper->GetComponentInChildren(S::TypeOf<Player>()); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    // No game object owns this component and would take it along when destroyed, so the test
    // destroys it itself.
    S::Object::DestroyImmediate(wrapper);
}
} // namespace BindingsTests
