// Objects created and removed by the reserved calls from a connected
// player: the prefab by GUID at the sent pose, its views numbered depth
// first, its scripts told, and the call buffered for later players.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

namespace NetworkScriptTests
{
namespace
{
using MonoCallsTests::Trace;

const GUID kShipGUID{{0x11, 0x22, 0x33, 0x44}};
const NetworkViewID kFirst{0, 101, 0};
const NetworkViewID kSecond{0, 102, 0};
// No view ends up with this ID in these tests: it is the surplus one in a call, or the target of a
// destroy that finds nothing.
const NetworkViewID kThird{0, 103, 0};

// The defaults describe a call that succeeds for the "Ship" prefab, so each test changes only the
// field it is about.
struct Instantiation
{
    int group = 0;
    GUID guid = kShipGUID;
    // 255 is taken as the prefab as a whole, not as an index: it works for a prefab of three
    // components, where 3 is refused.
    int componentIndex = 255;
    Vector3f position{1, 2, 3};
    std::vector<NetworkViewID> ids{kFirst, kSecond};
    int statedCount = -1; // the count written; -1: the number of IDs

    // The order of the writes is the message format: group, four GUID words, index, position,
    // rotation, ID count, IDs. A change on the receiving side has to be matched here.
    BitStream Parameters() const
    {
        BitStream stream;
        NetworkPacker packer(stream, false);
        // Serialize takes a reference it could also write through, so this const method passes
        // copies of its fields.
        int g = group;
        packer.Serialize(g);
        for (std::uint32_t word : guid.data)
        {
            int value = int(word);
            packer.Serialize(value);
        }
        // The index travels as a single byte, into which 255 just fits.
        char index = char(componentIndex);
        packer.Serialize(index);
        Vector3f p = position;
        Quaternionf rotation(0, 0, 0, 1);
        packer.Serialize(p);
        packer.Serialize(rotation);
        // The count is written apart from the list so that the two can disagree. With 1000000
        // stated and the two default IDs following, the receiver runs out of data.
        int count = statedCount >= 0 ? statedCount : int(ids.size());
        packer.Serialize(count);
        for (NetworkViewID id : ids)
            packer.Serialize(id);
        return stream;
    }
};

struct InstantiateTest : NetworkScriptTest
{
    // "Ship" (a view and a script) with a child "Turret" (a view).
    void SetUp() override
    {
        NetworkScriptTest::SetUp();
        ship = MakeGameObject("Ship");
        // The order of adding fixes the component indices the tests use: 0 is the transform, 1 the
        // view and 2 the script.
        AddView(*ship);
        Add<Spawned>(ship);
        Ruvov::GameObject* turret = MakeGameObject("Turret");
        AddView(*turret);
        // With the turret as a child, depth-first numbering gives the first sent ID to the ship's
        // view and the second to the turret's.
        SetParent(*turret, *ship);
        NetworkManagerTesting::AddPrefab(*network, kShipGUID, ship);
    }

    void AddView(Ruvov::GameObject& gameObject)
    {
        // No view ID is set on the prefab's views, so a lookup of kFirst or kSecond can only find
        // a clone.
        auto* view = static_cast<NetworkView*>(AddEngineComponent(gameObject, NetworkView::kClassID));
        view->SetStateSynchronization(kStateSyncOff);
        view->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }

    Ruvov::GameObject* Found(const NetworkViewID& id)
    {
        // Answers null for an unknown ID, so tests can assert absence as well as presence.
        NetworkView* view = network->ViewIDToNetworkView(id);
        return view != nullptr ? view->GetGameObjectPtr() : nullptr;
    }

    Ruvov::GameObject* ship = nullptr;
};
} // namespace

TEST_F(InstantiateTest, TheCloneStandsAtTheSentPoseWithItsViewsNumberedAndItsScriptsTold)
{
    // The stamp of 4000 is what the script later reports as time:4.
    ArriveReserved(kRPCNetworkInstantiate, Instantiation().Parameters(), player, 4000);
    Ruvov::GameObject* clone = Found(kFirst);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Ship(Clone)", clone->GetName());
    EXPECT_EQ(Vector3f(1, 2, 3), clone->GetTransform()->GetPosition());
    ASSERT_NE(nullptr, Found(kSecond));
    // The child's clone must hang under the new object and not under the prefab's transform.
    EXPECT_EQ(clone->GetTransform(), Found(kSecond)->GetTransform()->GetParent());
    // The script is told once, with the sender and time of the call. The info names no view, hence
    // view:0.
    EXPECT_EQ((MonoCallsTests::Calls{"instantiated sender:1 time:4 view:0"}), Trace::Take());
    ASSERT_EQ(1u, network->GetRPCBuffer().size());
    EXPECT_EQ(kRPCNetworkInstantiate, network->GetRPCBuffer()[0].name);
    EXPECT_EQ(0u, ConsoleCount("Network.Instantiate"));
}

TEST_F(InstantiateTest, AViewIDCountThatDoesNotMatchTheViewsIsReportedAndTheCloneKept)
{
    struct Case
    {
        const char* what;
        std::vector<NetworkViewID> ids;
        bool secondFound;
    };
    // With three IDs for two views, both views are numbered and the third ID is dropped. With one
    // ID, the ship's view gets it and the turret's view cannot be found under kSecond.
    const Case cases[] = {
        {"one ID more than views", {kFirst, kSecond, kThird}, true},
        {"one ID fewer than views", {kFirst}, false},
    };
    for (const Case& c : cases)
    {
        console->Clear();
        Instantiation call;
        call.ids = c.ids;
        ArriveReserved(kRPCNetworkInstantiate, call.Parameters(), player);
        Ruvov::GameObject* clone = Found(kFirst);
        ASSERT_NE(nullptr, clone) << c.what;
        EXPECT_EQ(c.secondFound, Found(kSecond) != nullptr) << c.what;
        EXPECT_EQ(nullptr, network->ViewIDToNetworkView(kThird)) << c.what;
        EXPECT_EQ(1u, ConsoleCount("Network.Instantiate received non-matching number of view id's as contained in prefab")) << c.what;
        // Frees kFirst and kSecond, so that the next case does not find this clone.
        DestroyObjectHighLevel(clone);
    }
}

TEST_F(InstantiateTest, RefusedInstantiationsCreateNothing)
{
    struct Case
    {
        const char* what;
        Instantiation call;
        const char* message;
    };
    Instantiation unknown;
    unknown.guid = GUID{{9, 9, 9, 9}};
    Instantiation pastTheComponents;
    pastTheComponents.componentIndex = 3; // Transform, NetworkView, script
    // The count is stated far above the two IDs that follow, so reading the list ends early.
    Instantiation tooManyIDs;
    tooManyIDs.statedCount = 1000000;
    Instantiation negativeCount;
    negativeCount.statedCount = -5;
    negativeCount.ids = {};
    Instantiation disabledGroup;
    disabledGroup.group = 40; // no player accepts groups beyond 31
    const Case cases[] = {
        {"an unknown asset", unknown, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project"},
        {"a component index past the prefab's", pastTheComponents, "Network.Instantiate component index is out of bounds."},
        {"more view IDs than the call holds", tooManyIDs, "its parameters are cut short"},
        {"a group the sender may not use", disabledGroup, "Network.Instantiate was ignored since the group of the network view is disabled."},
    };
    NetworkManagerTesting::SetDebugLevel(*network, 1);
    for (const Case& c : cases)
    {
        console->Clear();
        ArriveReserved(kRPCNetworkInstantiate, c.call.Parameters(), player);
        // Looking up the first ID is enough to see that no clone was made, since the ship's view
        // would have received it.
        EXPECT_EQ(nullptr, network->ViewIDToNetworkView(kFirst)) << c.what;
        EXPECT_EQ(1u, ConsoleCount(c.message)) << c.what << "\n" << Console();
        EXPECT_TRUE(Trace::Take().empty()) << c.what;
    }
    // Only the call in a disabled group is neither handled nor buffered.
    EXPECT_EQ(3u, network->GetRPCBuffer().size());
}

TEST_F(InstantiateTest, AComponentIndexClonesTheWholeObjectOfThatComponent)
{
    Instantiation call;
    // The index names one component, but its whole game object is cloned, child included, so the
    // second ID is found as well.
    call.componentIndex = 1; // the view
    ArriveReserved(kRPCNetworkInstantiate, call.Parameters(), player);
    Ruvov::GameObject* clone = Found(kFirst);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Ship(Clone)", clone->GetName());
    EXPECT_NE(nullptr, Found(kSecond));
}

TEST_F(InstantiateTest, ADestroyRemovesTheObjectOfTheView)
{
    ArriveReserved(kRPCNetworkInstantiate, Instantiation().Parameters(), player);
    Ruvov::GameObject* clone = Found(kFirst);
    ASSERT_NE(nullptr, clone);
    // Taken while the clone is alive; after the destroy the pointer must not be followed, and the
    // ID can still be looked up.
    const int cloneID = clone->GetInstanceID();
    BitStream destroy;
    NetworkViewID::Write(kFirst, destroy);
    ArriveReserved(kRPCNetworkDestroy, destroy, player);
    EXPECT_EQ(nullptr, network->ViewIDToNetworkView(kFirst));
    // The view is already gone from the lookup when the call returns. The object itself is checked
    // after a frame has run.
    RunFrame();
    EXPECT_EQ(nullptr, Object::IDToPointer(cloneID));
    EXPECT_EQ(0u, ConsoleCount("Couldn't perform remote Network.Destroy"));
}

TEST_F(InstantiateTest, ADestroyForAMissingViewOrFromAStrangerIsReported)
{
    BitStream destroy;
    NetworkViewID::Write(kThird, destroy);
    // A destroy for an unknown view logs two lines: the failed lookup and the destroy that was
    // given up.
    ArriveReserved(kRPCNetworkDestroy, destroy, player);
    EXPECT_EQ(1u, ConsoleCount("View ID AllocatedID: 103 not found during lookup"));
    EXPECT_EQ(1u, ConsoleCount("Couldn't perform remote Network.Destroy because the network view"));

    // A real clone is made first, so the sender is the only reason left to refuse the next
    // destroy.
    ArriveReserved(kRPCNetworkInstantiate, Instantiation().Parameters(), player);
    ASSERT_NE(nullptr, Found(kFirst));
    BitStream stranger;
    NetworkViewID::Write(kFirst, stranger);
    ArriveReserved(kRPCNetworkDestroy, stranger, SystemAddress("127.0.0.9", 4444));
    EXPECT_EQ(1u, ConsoleCount("Ignored Network.Destroy from 127.0.0.9:4444, which is not a connected player"));
    EXPECT_NE(nullptr, Found(kFirst));
}
} // namespace NetworkScriptTests
