// Component lists and queries, messages, the supported-messages mask, layer,
// tag and the active lists.
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/RectTransformStandIn.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

#include <gmock/gmock.h>

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// Builds small game objects, acts on them and checks the component list, the message mask and the
// active lists. Recording components write what they hear into the shared SceneEvents() log, which
// EventsNamed() filters, so tests clear the log after their setup and count from there.
// RecordingComponent::onMessage is a hook shared by the recorders: tests use it to change or
// destroy the object in the middle of a send and see how the walk over its components copes.
// MakeGameObject() puts a transform at index 0, so components added afterwards start at index 1,
// while MakeBare() leaves the list empty.
class GameObjectTest : public SceneTest
{
protected:
    GameObject* MakeBare(const char* name)
    {
        GameObject* go = Produce<GameObject>();
        go->Reset();
        go->SetName(name);
        return go;
    }
    // Copies the owners' names in list order, so a comparison checks order as well as membership.
    // End() is a node to compare with, not an entry: its owner is not read.
    std::vector<std::string> ListNames(GameObjectList& list)
    {
        std::vector<std::string> names;
        for (GameObjectListNode* n = list.Begin(); n != list.End(); n = n->next)
            names.push_back(n->owner->GetName());
        return names;
    }
};
} // namespace

TEST_F(GameObjectTest, EmptyGameObjectAnswersNothing)
{
    GameObject* go = MakeBare("Empty");
    EXPECT_EQ(nullptr, go->QueryComponent(Component::kClassID));
    EXPECT_EQ(nullptr, go->GetTransform());
    EXPECT_EQ(0, go->CountDerivedComponents(Component::kClassID));
    MessageData data;
    // Neither the send nor the refresh below may rely on a first component being there.
    go->SendMessageAny(kOnLayersChanged, data);
    go->RefreshSupportedMessages();
    EXPECT_EQ(0u, go->GetSupportedMessages());
}

TEST_F(GameObjectTest, QueriesByExactClassAndByDerivation)
{
    GameObject* go = MakeGameObject("G");
    auto* plain = AddComponent<PlainComponent>(*go);
    auto* recording = AddComponent<RecordingComponent>(*go);
    // A query by the base class returns the first entry that derives from it, here the transform
    // at index 0.
    EXPECT_EQ(go->GetTransform(), go->QueryComponent(Component::kClassID));
    EXPECT_EQ(recording, go->QueryComponentExactType(RecordingComponent::kClassID));
    EXPECT_EQ(plain, go->QueryComponent<PlainComponent>());
    // The exact query does not accept derived classes, and no entry is listed under the base class
    // itself.
    EXPECT_EQ(nullptr, go->QueryComponentExactType(Component::kClassID));
    // The transform counts too: one transform plus the two added components gives 3, which also
    // puts the recorder at index 2.
    EXPECT_EQ(3, go->CountDerivedComponents(Component::kClassID));
    EXPECT_EQ(2, go->FindComponentIndex(recording));
    EXPECT_EQ(-1, go->FindComponentIndex(nullptr));
}

TEST_F(GameObjectTest, AttachWakesTellsAndRefreshesInOrder)
{
    GameObject* go = MakeGameObject("G");
    auto* listener = AddComponent<RecordingComponent>(*go);
    SceneEvents().clear();

    auto* second = Produce<RecordingComponent>();
    // Set before the attach, because attaching is what refreshes the object's mask; no explicit
    // refresh follows.
    second->supportedMask = Ruvov::kHasCollision2D;
    go->AttachComponent(*second);
    EXPECT_EQ(go, second->GetGameObjectPtr());
    // The number after the name is the wake mode: 8 on an active game object, 0 on an inactive one
    // as in the next test. Only the new component wakes, not the listener.
    EXPECT_EQ((std::vector<std::string>{"G:8"}), EventsNamed("Awake"));
    // Both recorders hear of the new component, in list order.
    EXPECT_EQ(2u, EventsNamed("OnDidAddComponent").size());
    // The object's mask joins what its components contribute. The transform-changed bit was not
    // put into second->supportedMask, so the result is more than that field alone.
    EXPECT_EQ(Ruvov::kHasCollision2D | Ruvov::kTransformChangedMessage, go->GetSupportedMessages());
    // The last mask the listener was told is the final one, so it is told after the new component
    // has been counted in.
    EXPECT_EQ(go->GetSupportedMessages(), listener->toldMasks.back());
}

TEST_F(GameObjectTest, AttachToAnInactiveGameObjectWakesWithModeZero)
{
    GameObject* go = MakeGameObject("Off", false);
    SceneEvents().clear();
    AddComponent<RecordingComponent>(*go);
    EXPECT_EQ((std::vector<std::string>{"Off:0"}), EventsNamed("Awake"));
}

TEST_F(GameObjectTest, DetachedComponentIsNotToldAndAnswersItsClassName)
{
    GameObject* go = MakeGameObject("G");
    auto* plain = AddComponent<PlainComponent>(*go);
    // Changing the field does not touch the mask kept by the game object; the refresh on the next
    // line brings it in.
    plain->supportedMask = Ruvov::kHasOnAnimatorIK;
    go->RefreshSupportedMessages();
    ASSERT_EQ(Ruvov::kHasOnAnimatorIK, go->GetSupportedMessages());

    // Index 1 is the plain component, as the transform holds index 0.
    go->DetachComponentAt(1);
    EXPECT_EQ(1, go->GetComponentCount());
    EXPECT_EQ(nullptr, plain->GetGameObjectPtr());
    // Without a game object to take a name from, a component answers its class name.
    EXPECT_STREQ("OcclusionPortal", plain->GetName());
    // Detaching refreshes the mask by itself: the bit contributed by the plain component is gone
    // without another call.
    EXPECT_EQ(0u, go->GetSupportedMessages());
    // Naming an attached component would concern its game object; once detached, the call must not
    // reach the former owner.
    plain->SetName("Ignored");
    EXPECT_STREQ("G", go->GetName());
}

TEST_F(GameObjectTest, MaskStaysZeroOnceMarkedForDestruction)
{
    GameObject* go = MakeGameObject("G");
    auto* recording = AddComponent<RecordingComponent>(*go);
    recording->supportedMask = Ruvov::kHasCollisionStay;
    go->RefreshSupportedMessages();
    go->MarkBeingDestroyed();
    // The recorder still offers its bit, so a zero here comes from the destruction mark and not
    // from an empty list.
    go->RefreshSupportedMessages();
    EXPECT_EQ(0u, go->GetSupportedMessages());
    // Taken after the mark and the refresh, so the comparison below covers just the attach and the
    // detach that follow.
    size_t told = recording->toldMasks.size();

    auto* late = Produce<RecordingComponent>();
    late->supportedMask = Ruvov::kHasCollisionStay;
    go->AttachComponent(*late);
    // Takes out the transform, so both ways of changing the list are tried on an object marked for
    // destruction.
    go->DetachComponentAt(0);
    EXPECT_EQ(0u, go->GetSupportedMessages());
    EXPECT_EQ(told, recording->toldMasks.size());
    EXPECT_TRUE(late->toldMasks.empty());
}

TEST_F(GameObjectTest, MessagesSkipComponentsThatDoNotHandleThem)
{
    GameObject* go = MakeGameObject("G");
    AddComponent<PlainComponent>(*go);
    AddComponent<RecordingComponent>(*go);
    AddComponent<PlainComponent>(*go);
    AddComponent<RecordingComponent>(*go);
    SceneEvents().clear();
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    // The plain components sit before and between the recorders, so reaching 2 shows that a
    // component without a handler is passed over and does not end the walk.
    EXPECT_EQ(2u, EventsNamed("OnLayersChanged").size());
}

TEST_F(GameObjectTest, HandlerThatRemovesTheNextComponentDoesNotStepPastTheEnd)
{
    GameObject* go = MakeGameObject("G");
    AddComponent<RecordingComponent>(*go);
    AddComponent<RecordingComponent>(*go);
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char*) {
        GameObject* owner = c.GetGameObjectPtr();
        int last = owner->GetComponentCount() - 1;
        // The check keeps a handler from detaching itself. With the transform at 0 and recorders
        // at 1 and 2, the first recorder removes index 2 and the list shrinks to 2 entries; the
        // walk then has to see that index 2 is past the end.
        if (owner->GetComponentAt(last) != &c)
            owner->DetachComponentAt(last);
    };
    SceneEvents().clear();
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    EXPECT_EQ(1u, EventsNamed("OnLayersChanged").size());
    EXPECT_EQ(2, go->GetComponentCount());
}

TEST_F(GameObjectTest, HandlerThatDestroysTheGameObjectEndsTheWalk)
{
    GameObject* go = MakeGameObject("G");
    AddComponent<RecordingComponent>(*go);
    AddComponent<RecordingComponent>(*go);
    // The ID is taken while the object lives. After the send the pointer must not be used, so the
    // ID is what is left to ask with.
    const int id = go->GetInstanceID();
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char*) {
        // The hook is cleared before the destruction, so a message sent while the object goes away
        // cannot start a second destruction.
        RecordingComponent::onMessage = nullptr;
        DestroySingleObject(c.GetGameObjectPtr());
    };
    SceneEvents().clear();
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    EXPECT_EQ(1u, EventsNamed("OnLayersChanged").size());
    EXPECT_EQ(nullptr, LookUpAgain<GameObject>(id));
}

// After the first handler the walk looks its game object up again only when
// something left the instance-ID table: another object destroyed by the
// second handler lets the walk go on, this one destroyed by the third ends it.
TEST_F(GameObjectTest, HandlersDestroyingOtherObjectsLeaveTheWalkGoingUntilItsOwnIsDestroyed)
{
    GameObject* go = MakeGameObject("G");
    GameObject* other = MakeGameObject("Other");
    // Four recorders, so that one is left over to show the walk has ended: the third destroys the
    // game object and the fourth must stay silent.
    for (int i = 0; i < 4; ++i)
        AddComponent<RecordingComponent>(*go);
    const int id = go->GetInstanceID();
    int heard = 0;
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char*) {
        // Each call counts, whatever the message. Call 2 destroys the other object and the walk
        // goes on to call 3, which destroys its own; a total of 2 would mean it stopped too early,
        // 4 that it went on too long.
        ++heard;
        if (heard == 2)
            DestroySingleObject(other);
        else if (heard == 3)
        {
            RecordingComponent::onMessage = nullptr;
            DestroySingleObject(c.GetGameObjectPtr());
        }
    };
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    EXPECT_EQ(3, heard);
    EXPECT_EQ(nullptr, LookUpAgain<GameObject>(id));
}

TEST_F(GameObjectTest, LayerOutsideTheRangeIsRefusedWithAnError)
{
    GameObject* go = MakeGameObject("G");
    AddComponent<RecordingComponent>(*go);
    // A valid layer set before the errors are captured, so the refused calls have a known value to
    // leave in place.
    go->SetLayer(5);
    ErrorCapture errors;
    SceneEvents().clear();
    go->SetLayer(32);
    // Converted to unsigned, -1 is 4294967295, so it is refused for being above 31.
    go->SetLayer(uint32_t(-1));
    EXPECT_EQ(5u, go->GetLayer());
    EXPECT_EQ(2, errors.Count("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    EXPECT_TRUE(EventsNamed("OnLayersChanged").empty());
    // 31 is the highest valid layer. The single event also shows that the empty result above was
    // due to the refusal and not to a recorder that hears nothing.
    go->SetLayer(31);
    EXPECT_EQ(1u, EventsNamed("OnLayersChanged").size());
}

TEST_F(GameObjectTest, TagMovesActiveObjectsBetweenTheLists)
{
    GameObject* a = MakeGameObject("A");
    GameObject* b = MakeGameObject("B");
    GameObject* off = MakeGameObject("Off", false);
    ActiveGameObjectLists& lists = *GetActiveGameObjectLists();
    // The inactive object is missing: only active ones are listed, in the order in which they were
    // activated.
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), ListNames(lists.untagged));

    a->SetTag(5);
    // An inactive object stores its tag but joins no list, so below only A appears among the
    // tagged.
    off->SetTag(5);
    EXPECT_EQ((std::vector<std::string>{"A"}), ListNames(lists.tagged));
    EXPECT_EQ((std::vector<std::string>{"B"}), ListNames(lists.untagged));
    EXPECT_EQ(5, off->GetTag());

    a->SetTag(0);
    EXPECT_TRUE(lists.tagged.Empty());
    // Going back to tag 0 appends the object at the end, so A now follows B instead of taking its
    // old place in front.
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), ListNames(lists.untagged));
    (void)b;
}

TEST_F(GameObjectTest, WithoutMemoryForTheActiveListsObjectsStayUnlistedAndPathSearchesMiss)
{
    GameObject* early = MakeGameObject("Early", false);
    // The activation's allocations fail one at a time until the lists' own has.
    bool listsFailed = false;
    // Which allocation makes the lists is not fixed here: round n lets only the n-th one fail, and
    // the loop stops at the round that leaves no lists.
    for (int n = 1; !listsFailed; ++n)
    {
        // Each round starts afresh. The object is deactivated first, so it is out of the lists
        // when they are destroyed, and the activation below has to make them again.
        early->SetActive(false);
        DestroyActiveGameObjectLists();
        FailingAllocations failing(n, FailingAllocations::kOnlyThatOne);
        early->SetActive(true);
        // Also bounds the loop: once n is larger than the number of allocations made, nothing
        // fails and the test ends here instead of running on.
        ASSERT_TRUE(failing.Failed()) << "no allocation of the activation made the lists";
        // This getter reports null when the lists are absent, whereas asking through a path search
        // would make them and hide the failure.
        listsFailed = GetActiveGameObjectListsPtr() == nullptr;
    }
    // Failing to get the lists does not undo the activation; the object is active but unlisted.
    EXPECT_TRUE(early->IsActive());
    EXPECT_EQ(FindActiveTransformByPath("Early"), nullptr); // the lists are made now
    EXPECT_TRUE(GetActiveGameObjectListsPtr()->untagged.Empty());
    // Making the lists does not collect objects that are already active. Switching the object off
    // and on enters it, and the path search then finds it.
    early->SetActive(false);
    early->SetActive(true);
    ASSERT_NE(GetActiveGameObjectListsPtr(), nullptr);
    EXPECT_EQ(ListNames(GetActiveGameObjectListsPtr()->untagged), std::vector<std::string>{"Early"});
    EXPECT_NE(FindActiveTransformByPath("Early"), nullptr);
}

TEST_F(GameObjectTest, HideFlagsReachEveryComponent)
{
    GameObject* go = MakeGameObject("G");
    auto* plain = AddComponent<PlainComponent>(*go);
    go->SetHideFlags(5);
    EXPECT_EQ(5, plain->GetHideFlags());
    EXPECT_EQ(5, go->GetTransform()->GetHideFlags());
}

TEST_F(GameObjectTest, TransformWantsChangeMessagesOnlyWhileSomeoneListens)
{
    GameObject* go = MakeGameObject("G");
    Transform* t = go->GetTransform();
    EXPECT_EQ(0, t->WantsChangeMessage());
    AddComponent<RecordingComponent>(*go);
    // The answer follows the component list without a further call: 0 with the transform alone, 8
    // with a recorder attached, 0 again once it is detached.
    EXPECT_EQ(8, t->WantsChangeMessage());
    go->DetachComponentAt(1);
    EXPECT_EQ(0, t->WantsChangeMessage());
}

TEST_F(GameObjectTest, DerivedClassesInheritTheirBasesHandlers)
{
    GameObject* go = MakeBare("Rect");
    go->AttachComponent(*Produce<RectTransformStandIn>());
    // The counter is a global, so whatever earlier messages left in it has to be cleared.
    gTransformMessages = 0;
    MessageData data;
    go->SendMessageAny(kOnDidModifyMesh, data);
    EXPECT_EQ(1, gTransformMessages);
    // The lookup by the derived class ID answers as well, so a walk that asks the handler first
    // does not skip the derived class.
    EXPECT_TRUE(GameObject::GetMessageHandler().HasMessageCallback(RectTransformStandIn::kClassID, kOnDidModifyMesh.messageID));
    EXPECT_FALSE(GameObject::GetMessageHandler().HasMessageCallback(PlainComponent::kClassID, kOnDidModifyMesh.messageID));
}

TEST_F(GameObjectTest, DirectMessagesNeedNoGameObject)
{
    auto* loose = Produce<RecordingComponent>();
    SceneEvents().clear();
    MessageData data;
    Ruvov::SendMessageDirect(*loose, kOnLayersChanged, data);
    // A component without a game object goes by its class name in the log, hence "Pipeline" in
    // place of an object's name.
    EXPECT_EQ((std::vector<std::string>{"Pipeline:0"}), EventsNamed("OnLayersChanged"));
}

TEST_F(GameObjectTest, ConflictingComponentIsFoundByTheEntryClass)
{
    const int kMeshFilter = 33, kSpriteRenderer = 212, kRigidbody = 54, kBoxCollider2D = 61;
    GameObject* go = MakeGameObject("G");
    auto* stand = Produce<PlainComponent>();
    Ruvov::ComponentEntry entry;
    entry.classID = kBoxCollider2D;
    entry.component = stand;
    // The entry goes straight into the list under a class the component does not have: the search
    // judges by the class ID of the entry and returns the entry's component. Listed as 61 it
    // conflicts with 54 but not with 33; listed as 212 it conflicts with 33.
    go->GetComponentContainerInternal().push_back(entry);
    EXPECT_EQ(stand, go->FindConflictingComponent(kRigidbody));
    EXPECT_EQ(nullptr, go->FindConflictingComponent(kMeshFilter));
    entry.classID = kSpriteRenderer;
    go->GetComponentContainerInternal().push_back(entry);
    EXPECT_EQ(stand, go->FindConflictingComponent(kMeshFilter));
    EXPECT_EQ(nullptr, go->FindConflictingComponent(PlainComponent::kClassID));
    // Cuts the list back to the transform, so the two made-up entries, both naming a component
    // that was never attached, do not outlive the test.
    go->GetComponentContainerInternal().resize(1);
}

TEST_F(GameObjectTest, HandlerThatAddsComponentsGrowsTheListSafely)
{
    GameObject* go = MakeGameObject("G");
    AddComponent<RecordingComponent>(*go);
    bool added = false;
    RecordingComponent::onMessage = [&](RecordingComponent& c, const char* message) {
        if (added || std::string(message) != "OnLayersChanged")
            return;
        // Set before the additions, so nothing they trigger gets past the check above. Without the
        // flag each new recorder would add eight more on hearing the message, and the walk would
        // keep finding further components.
        added = true;
        for (int i = 0; i < 8; ++i)
            AddComponent<RecordingComponent>(*c.GetGameObjectPtr());
    };
    SceneEvents().clear();
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    // One transform, the first recorder and the eight added make 10; the recorders among them
    // account for the 9 events below.
    EXPECT_EQ(10, go->GetComponentCount());
    // The walk re-reads the length, so the added components hear it too.
    EXPECT_EQ(9u, EventsNamed("OnLayersChanged").size());
}

TEST_F(GameObjectTest, AComponentIndexOutsideTheListIsABrokenContract)
{
    // The contract is checked only in builds with asserts; elsewhere there would be no broken
    // contract to observe.
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    // A bare object with one component has a single valid index, 0, so -1 and 1 are the nearest
    // values on either side.
    GameObject* go = MakeBare("Indexed");
    auto* plain = AddComponent<PlainComponent>(*go);
    {
        ContractCheck check;
        EXPECT_EQ(go->GetComponentAt(0), plain);
        EXPECT_EQ(go->GetComponentClassIDAt(0), PlainComponent::kClassID);
    }
    for (int index : {-1, 1})
    {
        SCOPED_TRACE(index);
        // This is the text of the checked condition itself, so rewording the condition in
        // GameObject means changing it here too.
        const char* contract = "index >= 0 && index < GetComponentCount()";
        EXPECT_THAT(BrokenContract([&] { go->GetComponentAt(index); }), testing::HasSubstr(contract));
        EXPECT_THAT(BrokenContract([&] { go->GetComponentClassIDAt(index); }), testing::HasSubstr(contract));
    }
}

// The kept record of which messages the object's component classes handle
// answers as the walk over the list does, through every change of the list
// and of the handler's support bits, whether or not a send came between.
TEST_F(GameObjectTest, HandledMessagesFollowTheListAndTheSupportBits)
{
    MessageHandler& handler = GameObject::GetMessageHandler();
    GameObject* go = MakeGameObject("G");
    auto expectAsTheWalk = [&](const char* when) {
        SCOPED_TRACE(when);
        // Runs from -1 up to and including the message count, so an ID just outside the table at
        // either end is compared as well.
        for (int m = -1; m <= handler.GetMessageCount(); ++m)
        {
            bool walked = false;
            for (int i = 0; i < go->GetComponentCount(); ++i)
                walked = walked || handler.HasMessageCallback(go->GetComponentClassIDAt(i), m);
            // Only IDs inside the table can be turned into an identifier. For the two outside, an
            // existing identifier is borrowed and its ID overwritten.
            MessageIdentifier message = m >= 0 && m < handler.GetMessageCount() ? handler.MessageIDToMessageIdentifier(m)
                                                                                : kOnLayersChanged;
            message.messageID = m;
            ASSERT_EQ(walked, go->AnyComponentClassHandles(message)) << "message " << m;
        }
    };
    expectAsTheWalk("transform only");
    AddComponent<PlainComponent>(*go);
    expectAsTheWalk("plain added");
    AddComponent<RecordingComponent>(*go);
    ASSERT_TRUE(go->AnyComponentClassHandles(kOnLayersChanged));
    expectAsTheWalk("recording added");

    // The support bits belong to the handler and not to this object, so the record has to notice a
    // change made while the component list stayed the same. The handler is shared, which is why
    // the bit is switched on again below.
    handler.SetMessageSupported(RecordingComponent::kClassID, kOnLayersChanged.messageID, false);
    // Asked before a send, so the query itself must bring the record up to date.
    EXPECT_FALSE(go->AnyComponentClassHandles(kOnLayersChanged));
    SceneEvents().clear();
    MessageData data;
    go->SendMessageAny(kOnLayersChanged, data);
    EXPECT_TRUE(EventsNamed("OnLayersChanged").empty());
    expectAsTheWalk("support switched off");
    handler.SetMessageSupported(RecordingComponent::kClassID, kOnLayersChanged.messageID, true);
    go->SendMessageAny(kOnLayersChanged, data);
    EXPECT_EQ(1u, EventsNamed("OnLayersChanged").size());
    expectAsTheWalk("support switched on");

    go->DetachComponentAt(go->GetComponentCount() - 1);
    EXPECT_FALSE(go->AnyComponentClassHandles(kOnLayersChanged));
    expectAsTheWalk("recording detached");
    // An entry placed straight into the list, as load-time repair does.
    Ruvov::ComponentEntry entry;
    // Only the class ID is filled in: the record is built from the listed classes and needs no
    // component behind the entry.
    entry.classID = RecordingComponent::kClassID;
    go->GetComponentContainerInternal().push_back(entry);
    EXPECT_TRUE(go->AnyComponentClassHandles(kOnLayersChanged));
    // The entry is taken out before anything is sent, as it has no component that could receive a
    // message.
    go->GetComponentContainerInternal().resize(size_t(go->GetComponentCount() - 1));
    expectAsTheWalk("entry taken out");
}
