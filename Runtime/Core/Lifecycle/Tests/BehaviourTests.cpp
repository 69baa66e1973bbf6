// Enabled state, manager membership and the order and safety of manager passes.
#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <stdexcept>
#include <string>
#include <vector>

using Ruvov::GameObject;

namespace
{
// Drives behaviours through enabling, deactivation, destruction and manager passes, then checks
// the order of the calls they logged. Make builds a behaviour on its own game object and wakes it,
// which joins it to the managers when that object is active. RunUpdate runs one Update pass and
// returns what was logged. Tests change membership between passes, or from inside one through the
// onCall hook, and compare the log of that pass with the next. The log is shared, so it is cleared
// before a pass that is to be checked.
class BehaviourTest : public LifecycleTest
{
protected:
    TestBehaviour* Make(const char* label, int queueIndex = 0, bool active = true)
    {
        GameObject* go = MakeGameObject(label, active);
        auto* behaviour = Produce<TestBehaviour>();
        behaviour->Reset();
        behaviour->label = label;
        // Set before the wake-up, because a behaviour on an active game object joins its manager
        // during AwakeFromLoad and is placed by this index.
        behaviour->queueIndex = queueIndex;
        go->AttachComponent(*behaviour);
        behaviour->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return behaviour;
    }
    // Returns a copy of the log, so an expectation covers exactly one pass and nothing logged
    // earlier, such as by a pass that threw.
    std::vector<std::string> RunUpdate()
    {
        CallLog().clear();
        GetBehaviourManager().Update();
        return CallLog();
    }
};
} // namespace

TEST_F(BehaviourTest, EnablingOnAnInactiveGameObjectWaitsForActivation)
{
    TestBehaviour* b = Make("b", 0, false);
    // Off and on again makes both calls real changes of value; the second still must not join,
    // since the game object is inactive.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(0, b->addCount);
    EXPECT_FALSE(b->IsAddedToManager());

    b->GetGameObjectPtr()->Activate();
    EXPECT_EQ(1, b->addCount);
    EXPECT_EQ((std::vector<std::string>{"b:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, SettingTheSameValueDoesNothingEvenAfterTheGameObjectChanged)
{
    TestBehaviour* b = Make("b", 0, false);
    // Made active behind the behaviour's back: no wake-up reached it.
    b->GetGameObjectPtr()->SetSelfActiveInternal(true);
    // The behaviour is already enabled, so this is no change and returns without looking at the
    // game object, although that is active by now.
    b->SetEnabled(true);
    EXPECT_EQ(0, b->addCount);
}

TEST_F(BehaviourTest, AddAndRemoveAlternateThroughDisableDeactivateAndDestroy)
{
    TestBehaviour* b = Make("b");
    EXPECT_EQ(1, b->addCount);
    b->SetEnabled(false);
    // The repeat must not remove a second time: removeCount stays at 1, also through the
    // Deactivate below, as the behaviour has already left.
    b->SetEnabled(false);
    EXPECT_EQ(1, b->removeCount);
    b->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    EXPECT_EQ(1, b->removeCount);
    // Enabled again, but its game object is still inactive, so addCount stays at 1 until Activate
    // brings the second join.
    b->SetEnabled(true);
    EXPECT_EQ(1, b->addCount);
    b->GetGameObjectPtr()->Activate();
    EXPECT_EQ(2, b->addCount);
    // Called on the component itself, as when it alone is destroyed. The first call leaves the
    // manager and makes removeCount 2; the second finds nothing to leave.
    b->Deactivate(kWillDestroySingleComponentDeactivate);
    b->Deactivate(kWillDestroySingleComponentDeactivate);
    EXPECT_EQ(2, b->removeCount);
    EXPECT_TRUE(RunUpdate().empty());
}

TEST_F(BehaviourTest, LowerQueueIndexRunsFirstThenJoinOrder)
{
    Make("five", 5);
    Make("minus", -1);
    Make("five2", 5);
    EXPECT_EQ((std::vector<std::string>{"minus:Update", "five:Update", "five2:Update"}), RunUpdate());
    CallLog().clear();
    // The fixed and late managers keep the same order of their own: -1 first, then the two with
    // index 5 as they joined. Both passes write to one log, so the FixedUpdate entries come first.
    GetFixedBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    EXPECT_EQ((std::vector<std::string>{"minus:FixedUpdate", "five:FixedUpdate", "five2:FixedUpdate",
                                        "minus:LateUpdate", "five:LateUpdate", "five2:LateUpdate"}),
              CallLog());
}

TEST_F(BehaviourTest, DisablingTheNextOneDuringThePassSkipsIt)
{
    TestBehaviour* first = Make("first");
    TestBehaviour* second = Make("second");
    Make("third");
    // second is the entry the pass would visit next, so the pass has to notice the removal after
    // first returns and go on to third.
    first->onCall = [second](TestBehaviour&, const char*) { second->SetEnabled(false); };
    EXPECT_EQ((std::vector<std::string>{"first:Update", "third:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, EnabledDuringThePassRunsFromTheNextPassAfterTheOthers)
{
    TestBehaviour* late = Make("late");
    // late was made first, but leaving gives up its place. When it rejoins during the pass it
    // lands behind first and second.
    late->SetEnabled(false);
    TestBehaviour* first = Make("first");
    Make("second");
    first->onCall = [late](TestBehaviour&, const char*) { late->SetEnabled(true); };
    EXPECT_EQ((std::vector<std::string>{"first:Update", "second:Update"}), RunUpdate());
    first->onCall = nullptr;
    EXPECT_EQ((std::vector<std::string>{"first:Update", "second:Update", "late:Update"}), RunUpdate());
}

// Enough joins during a pass to grow the pass's copy of the order: the rest
// of the pass still runs, and the joiners run from the next pass.
TEST_F(BehaviourTest, ManyJoiningDuringThePassWaitForTheNextOne)
{
    TestBehaviour* first = Make("first");
    // On inactive game objects: they have never joined, so the copy has no
    // room for them yet.
    std::vector<TestBehaviour*> late;
    for (int i = 0; i < 64; ++i)
        late.push_back(Make(("late" + std::to_string(i)).c_str(), 0, false));
    // Joins while the 64 are still inactive, so it stands before them in the next pass even though
    // it was made after them.
    Make("second");
    first->onCall = [&late](TestBehaviour&, const char*)
    {
        for (TestBehaviour* b : late)
            b->GetGameObjectPtr()->Activate();
    };
    EXPECT_EQ((std::vector<std::string>{"first:Update", "second:Update"}), RunUpdate());
    first->onCall = nullptr;
    std::vector<std::string> expected = {"first:Update", "second:Update"};
    for (int i = 0; i < 64; ++i)
        expected.push_back("late" + std::to_string(i) + ":Update");
    EXPECT_EQ(expected, RunUpdate());
}

// Index 9 lies ahead of the running pass, which is at index 0. A pass that read the live order
// would reach the joiner at once; it must wait all the same.
TEST_F(BehaviourTest, JoiningAnIndexNotYetVisitedStillWaitsForTheNextPass)
{
    TestBehaviour* later = Make("later", 9);
    later->SetEnabled(false);
    TestBehaviour* first = Make("first", 0);
    first->onCall = [later](TestBehaviour&, const char*) { later->SetEnabled(true); };
    EXPECT_EQ((std::vector<std::string>{"first:Update"}), RunUpdate());
    // The hook is still set, but enabling an enabled behaviour changes nothing, so later keeps its
    // place and runs in this pass.
    EXPECT_EQ((std::vector<std::string>{"first:Update", "later:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, LeavingAndRejoiningMovesToTheEnd)
{
    TestBehaviour* a = Make("a");
    Make("b");
    a->onCall = [](TestBehaviour& self, const char*)
    {
        // Cleared so the move happens once; otherwise the behaviour would leave and rejoin again
        // in the second pass.
        self.onCall = nullptr;
        self.SetEnabled(false);
        self.SetEnabled(true);
    };
    // Having rejoined, a is not called a second time in this pass, and b is not lost although a
    // left from just before it.
    EXPECT_EQ((std::vector<std::string>{"a:Update", "b:Update"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"b:Update", "a:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, FreeingTheNextOneDuringThePassSkipsIt)
{
    TestBehaviour* a = Make("a");
    TestBehaviour* b = Make("b");
    Make("c");
    a->onCall = [b](TestBehaviour& self, const char*)
    {
        self.onCall = nullptr;
        DestroySingleObject(b);
    };
    // Destroying b has to take it out of the order before its memory goes. The second pass shows
    // that no trace of it is left.
    EXPECT_EQ((std::vector<std::string>{"a:Update", "c:Update"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"a:Update", "c:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, LeavingDuringAPassRunFromAnotherMovesTheOuterPassOn)
{
    // a's Update runs the late pass; there c disables b, the Update pass's next one.
    TestBehaviour* a = Make("a");
    TestBehaviour* b = Make("b");
    TestBehaviour* c = Make("c");
    // The hook runs for both kinds of call, so it checks the name; without that, a's LateUpdate
    // would start the late pass again without end.
    a->onCall = [](TestBehaviour&, const char* what)
    {
        if (std::string(what) == "Update")
            GetLateBehaviourManager().Update();
    };
    c->onCall = [b](TestBehaviour&, const char* what)
    {
        if (std::string(what) == "LateUpdate")
            b->SetEnabled(false);
    };
    // When c disables b, the late pass has already called b, but the outer Update pass still has
    // it as its next entry. That pass has to move on to c even though the change came from a pass
    // nested inside it.
    EXPECT_EQ((std::vector<std::string>{"a:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "c:Update"}),
              RunUpdate());
    a->onCall = nullptr;
    EXPECT_EQ((std::vector<std::string>{"a:Update", "c:Update"}), RunUpdate());
}

// Direct stretches and virtual calls interleave in join order; a change
// made by either kind of call is seen by the rest of the pass.
TEST_F(BehaviourTest, DirectAndVirtualCallsKeepOrderAndSkipWhatLeaves)
{
    struct Case
    {
        const char* name;
        bool virtualCalls[5];
        int leaver;  // b, made to leave c (the one after it) during its call
    };
    // Index 1 is b, so the first four cases expect a, b, d, e. In the last case d makes e leave,
    // which is the end of the pass.
    const Case cases[] = {
        {"all direct", {false, false, false, false, false}, 1},
        {"all virtual", {true, true, true, true, true}, 1},
        {"direct leaves virtual", {false, false, true, false, true}, 1},
        {"virtual leaves direct", {true, true, false, true, false}, 1},
        {"last in a stretch", {false, false, false, true, true}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<TestBehaviour*> made;
        for (int i = 0; i < 5; ++i)
        {
            // The flag belongs to the class, not to one behaviour, so it is set before each Make
            // and put back to true before the passes run.
            TestBehaviour::directPasses = !c.virtualCalls[i];
            made.push_back(Make(std::string(1, char('a' + i)).c_str()));
        }
        TestBehaviour::directPasses = true;
        // A pass with nobody leaving first shows that mixing the two kinds of call does not
        // disturb join order.
        EXPECT_EQ((std::vector<std::string>{"a:Update", "b:Update", "c:Update", "d:Update", "e:Update"}), RunUpdate());
        TestBehaviour* next = made[size_t(c.leaver) + 1];
        made[size_t(c.leaver)]->onCall = [next](TestBehaviour&, const char*) { next->SetEnabled(false); };
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i)
            if (i != c.leaver + 1)
                expected.push_back(std::string(1, char('a' + i)) + ":Update");
        EXPECT_EQ(expected, RunUpdate());
        made[size_t(c.leaver)]->onCall = nullptr;
        // Rejoining puts it at the end: with b as the leaver the order becomes a, b, d, e, c.
        next->SetEnabled(true);
        expected.push_back(std::string(1, char('a' + c.leaver + 1)) + ":Update");
        EXPECT_EQ(expected, RunUpdate());
        // Empties the managers, so the next case starts with its own five behaviours.
        for (TestBehaviour* b : made)
            DestroySingleObject(b);
    }
}

TEST_F(BehaviourTest, APassThatThrowsKeepsEveryBehaviourForTheNext)
{
    TestBehaviour* a = Make("a");
    Make("b");
    a->onCall = [](TestBehaviour&, const char*) { throw std::runtime_error("update failed"); };
    // The exception leaves the pass at a, before b has been reached. Whatever the pass set up must
    // be undone on the way out, or b would be missing from the next one.
    EXPECT_THROW(GetBehaviourManager().Update(), std::runtime_error);
    a->onCall = nullptr;
    EXPECT_EQ((std::vector<std::string>{"a:Update", "b:Update"}), RunUpdate());
}

TEST_F(BehaviourTest, EmptyManagerPassDoesNothing)
{
    Make("a");
    CallLog().clear();
    // The behaviour has joined other managers, not this one, so the pass has nothing to call.
    GetUpdateManager().Update();
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(BehaviourTest, ManagerDestroyedFirstLeavesItsNodesUnlinked)
{
    // Declared outside the block so that it outlives the manager, whose destructor must unlink it
    // rather than leave it pointing into a dead list.
    BehaviourListNode node;
    {
        BehaviourManager manager;
        manager.AddBehaviour(node, 3);
        manager.MergePendingLists();
        EXPECT_TRUE(node.IsLinked());
    }
    EXPECT_FALSE(node.IsLinked());
    // Removing a node that is in no list must be harmless, as a behaviour may leave after its
    // manager is gone.
    BaseBehaviourManager::RemoveBehaviour(node);
}

TEST_F(BehaviourTest, SerializesEnabledByteAfterTheComponentAndPads)
{
    TestBehaviour* b = Make("b");
    b->SetEnabled(false);
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(memory);
    b->VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    // The enabled byte sits at offset 8 and three bytes of padding follow it, which gives 9 + 3 =
    // 12.
    ASSERT_EQ(12u, memory.GetFileLength());
    const unsigned char* bytes = memory.GetBlocks()[0];
    int32_t gameObjectID;
    std::memcpy(&gameObjectID, bytes, 4);
    EXPECT_EQ(b->GetGameObjectInstanceID(), gameObjectID);
    EXPECT_EQ(0, bytes[8]);

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, kNoTransferInstructionFlags);
    b->VirtualTransfer(typeTree);
    EXPECT_EQ("Behaviour", tree.m_Type);
    ASSERT_EQ(2u, tree.m_Children.size());
    const TypeTree& enabled = tree.m_Children.back();
    EXPECT_EQ("m_Enabled", enabled.m_Name);
    EXPECT_EQ("UInt8", enabled.m_Type);
    EXPECT_EQ(1, enabled.m_ByteSize);
    // The align flag in the type tree is the counterpart of the padding in the binary data; both
    // must agree for a reader to find what follows.
    EXPECT_EQ(0x101u | kAlignAfterMetaFlag, enabled.m_MetaFlag);
}
