/*
 * Exercises the links between UserList and UserListNode: adding, moving, removing, destroying
 * either side, and unlinking while a message is being sent. MotionUser objects carry both a node
 * and a list of their own, so the tests can join them either way. ExpectConsistent checks the back
 * references after edits, and the static MotionUser::onMessage hook lets a test watch or change
 * the list from inside SendMessage.
 */
#include "Runtime/Utilities/Tests/UtilitiesTestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
MotionUser* NewUser()
{
    return static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Every link is known on both sides at the position the other side stores.
void ExpectConsistent(const UserList& list)
{
    for (std::size_t i = 0; i < list.GetSize(); ++i)
    {
        // The cast needs each target in the list to be a MotionUser.
        auto* user = static_cast<MotionUser*>(list.GetUserTarget(i));
        // A node link must name this list and this very position. Otherwise the target must be
        // linked through its own users list, which is searched for an entry leading back to this
        // list's target.
        if (user->node.GetList() == &list && user->node.GetIndex() == int(i))
            continue;
        bool reverse = false;
        for (std::size_t j = 0; j < user->users.GetSize(); ++j)
            reverse |= user->users.GetUserTarget(j) == list.GetTarget();
        EXPECT_TRUE(reverse) << i;
    }
}

class UserListTest : public testing::Test
{
protected:
    // The hook is static and the tests' lambdas capture locals by reference, so one left in place
    // would outlive them and reach dead variables in a later test.
    void TearDown() override { MotionUser::onMessage = [](MotionUser&) {}; }
    MotionUser* owner = NewUser();
};
} // namespace

TEST_F(UserListTest, AddingANodeLinksItAtTheEnd)
{
    UserList clip(owner);
    MotionUser* a = NewUser();
    MotionUser* b = NewUser();
    clip.AddUser(a->node);
    clip.AddUser(b->node);
    EXPECT_EQ(clip.GetSize(), 2u);
    EXPECT_EQ(a->node.GetList(), &clip);
    EXPECT_EQ(a->node.GetIndex(), 0);
    EXPECT_EQ(b->node.GetIndex(), 1);
    EXPECT_EQ(clip.GetUserTarget(1), b);
}

TEST_F(UserListTest, RemovalSwapsTheLastEntryIn)
{
    UserList clip(owner);
    std::vector<MotionUser*> users = {NewUser(), NewUser(), NewUser(), NewUser()};
    for (MotionUser* user : users)
        clip.AddUser(user->node);
    // The entries are users 0, 1, 2, 3; freeing position 1 moves user 3 into it, leaving 0, 3, 2.
    users[1]->node.Clear();
    EXPECT_FALSE(users[1]->node.IsConnected());
    EXPECT_EQ(users[1]->node.GetIndex(), -1);
    ASSERT_EQ(clip.GetSize(), 3u);
    EXPECT_EQ(clip.GetUserTarget(1), users[3]);
    EXPECT_EQ(users[3]->node.GetIndex(), 1);
    // Removing the last entry moves nothing.
    users[2]->node.Clear();
    EXPECT_EQ(clip.GetSize(), 2u);
    EXPECT_EQ(users[3]->node.GetIndex(), 1);
    ExpectConsistent(clip);
}

TEST_F(UserListTest, AddingALinkedNodeMovesIt)
{
    UserList first(owner);
    MotionUser* otherOwner = NewUser();
    UserList second(otherOwner);
    MotionUser* a = NewUser();
    MotionUser* b = NewUser();
    first.AddUser(a->node);
    first.AddUser(b->node);
    // Taking a out of first moves b from position 1 into the gap at 0.
    second.AddUser(a->node);
    EXPECT_EQ(first.GetSize(), 1u);
    EXPECT_EQ(first.GetUserTarget(0), b);
    EXPECT_EQ(b->node.GetIndex(), 0);
    EXPECT_EQ(a->node.GetList(), &second);
    EXPECT_EQ(a->node.GetIndex(), 0);
    // Adding it again to its own list keeps one entry.
    second.AddUser(a->node);
    EXPECT_EQ(second.GetSize(), 1u);
}

TEST_F(UserListTest, ListsLinkBothWaysAndClearingUnlinksEverything)
{
    MotionUser* controller = NewUser();
    MotionUser* other = NewUser();
    MotionUser* user = NewUser();
    controller->users.AddUser(other->users);
    controller->users.AddUser(user->node);
    owner->users.AddUser(controller->users);
    owner->users.AddUser(other->users);
    EXPECT_EQ(controller->users.GetSize(), 3u);
    EXPECT_EQ(other->users.GetSize(), 2u);
    ExpectConsistent(controller->users);
    ExpectConsistent(other->users);

    // Before this, controller holds other, user, owner; other holds controller, owner; owner holds
    // controller, other. Removing the controller entry from other and from owner moves each one's
    // last entry to position 0, and the position stored by its partner has to follow.
    controller->users.Clear();
    EXPECT_EQ(controller->users.GetSize(), 0u);
    EXPECT_FALSE(user->node.IsConnected());
    ASSERT_EQ(other->users.GetSize(), 1u);
    EXPECT_EQ(other->users.GetUserTarget(0), owner);
    ASSERT_EQ(owner->users.GetSize(), 1u);
    EXPECT_EQ(owner->users.GetUserTarget(0), other);
    ExpectConsistent(owner->users);

    // Two links between the same lists, cleared from either side.
    owner->users.AddUser(other->users);
    // Both entries of other point to owner, at 0 and 1. Removing owner's entry 0 moves its entry 1
    // down, which renumbers the second entry of other to 0 before Clear reads it.
    other->users.Clear();
    EXPECT_EQ(owner->users.GetSize(), 0u);
    // A list is never its own user.
    owner->users.AddUser(owner->users);
    EXPECT_EQ(owner->users.GetSize(), 0u);
}

TEST_F(UserListTest, DestroyingEitherSideUnlinks)
{
    MotionUser* a = NewUser();
    {
        UserList clip(owner);
        clip.AddUser(a->node);
        {
            UserListNode shortLived(owner);
            // shortLived leaves clip when the inner scope ends; a is unlinked later, when clip
            // itself is destroyed.
            clip.AddUser(shortLived);
        }
        EXPECT_EQ(clip.GetSize(), 1u);
    }
    EXPECT_FALSE(a->node.IsConnected());
    MotionUser* b = NewUser();
    {
        UserList clip(owner);
        clip.AddUser(b->users);
    }
    EXPECT_EQ(b->users.GetSize(), 0u);
}

TEST_F(UserListTest, SendMessageReachesEveryUserLastFirst)
{
    UserList clip(owner);
    std::vector<MotionUser*> users = {NewUser(), NewUser(), NewUser()};
    for (MotionUser* user : users)
        clip.AddUser(user->node);
    MotionUser* linked = NewUser();
    // A list-to-list link gets the message too; added last, it is reached first.
    clip.AddUser(linked->users);
    std::vector<MotionUser*> received;
    MotionUser::onMessage = [&](MotionUser& user) { received.push_back(&user); };
    clip.SendMessage(kOnDidModifyMotion);
    EXPECT_EQ(received, (std::vector<MotionUser*>{linked, users[2], users[1], users[0]}));
}

TEST_F(UserListTest, ReceiversMayRemoveThemselvesOrOthers)
{
    struct Case
    {
        const char* what;
        std::function<void(MotionUser&, std::vector<MotionUser*>&)> react;
        std::vector<int> expectedReceived; // user numbers, in receiving order
    };
    const Case cases[] = {
        {"each leaves", [](MotionUser& u, std::vector<MotionUser*>&) { u.node.Clear(); }, {4, 3, 2, 1, 0}},
        {"the first receiver removes all", [](MotionUser& u, std::vector<MotionUser*>& all) {
             // With the list emptied at i = 4, the next i is min(3, -1) = -1 and the loop in
             // SendMessage ends.
             if (&u == all.back())
                 for (MotionUser* other : all)
                     other->node.Clear();
         }, {4}},
        {"the middle one removes the first", [](MotionUser& u, std::vector<MotionUser*>& all) {
             // User 2 is reached at i = 2; the list shrinks to 4 entries and i goes on to min(1,
             // 3) = 1, then to 0, where user 4 now stands.
             if (&u == all[2])
                 all[0]->node.Clear();
         },
         // User 4 moved into the freed first place and is reached again.
         {4, 3, 2, 1, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UserList clip(owner);
        std::vector<MotionUser*> users;
        for (int i = 0; i < 5; ++i)
        {
            users.push_back(NewUser());
            clip.AddUser(users.back()->node);
        }
        std::vector<int> received;
        // Set anew for each case, because it captures that case's own users and received.
        MotionUser::onMessage = [&](MotionUser& user) {
            received.push_back(int(std::find(users.begin(), users.end(), &user) - users.begin()));
            c.react(user, users);
        };
        clip.SendMessage(kOnDidModifyMotion);
        EXPECT_EQ(received, c.expectedReceived);
        ExpectConsistent(clip);
    }
}
