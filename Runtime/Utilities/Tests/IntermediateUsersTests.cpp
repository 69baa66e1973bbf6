/*
 * Checks whom IntermediateUsers::Notify reaches when users leave during a change, and that a
 * deletion empties the list. The listener counts its calls and runs a replaceable action on each
 * change, through which a test edits the list in mid-notification.
 */
#include "Runtime/Utilities/IntermediateUsers.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct ListeningIntermediateUser : IntermediateUser
{
    int deleted = 0;
    int changed = 0;
    // Does nothing by default, since calling an empty std::function throws.
    std::function<void()> onChanged = [] {};
    void OnAssetDeleted() override { ++deleted; }
    void OnAssetChanged() override
    {
        ++changed;
        onChanged();
    }
};
} // namespace

TEST(IntermediateUsers, AUserRemovedDuringAChangeIsNotCalledAndTheRestAre)
{
    IntermediateUsers list;
    ListeningIntermediateUser first, second, third;
    list.Add(&first);
    list.Add(&second);
    list.Add(&third);
    // second leaves before its turn: Notify's copy still holds it, but the look-up in the live
    // list skips it. third leaves during its own call, which is already counted, so only first
    // remains.
    first.onChanged = [&] { list.Remove(&second); };
    third.onChanged = [&] { list.Remove(&third); };
    list.Notify(kIntermediateAssetChanged);
    EXPECT_EQ(1, first.changed);
    EXPECT_EQ(0, second.changed);
    EXPECT_EQ(1, third.changed);
    EXPECT_EQ(1u, list.GetSize());
}

TEST(IntermediateUsers, DeletionTellsEveryUserOnceAndEmptiesTheList)
{
    IntermediateUsers list;
    ListeningIntermediateUser first, second;
    list.Add(&first);
    list.Add(&second);
    list.Notify(kIntermediateAssetDeleted);
    list.Notify(kIntermediateAssetDeleted);
    list.Notify(7); // unknown events reach no one
    EXPECT_EQ(1, first.deleted);
    EXPECT_EQ(1, second.deleted);
    EXPECT_EQ(0, first.changed);
    EXPECT_TRUE(list.Empty());

    list.Add(&first);
    list.Clear();
    list.Notify(kIntermediateAssetDeleted);
    EXPECT_EQ(1, first.deleted) << "a cleared list tells no one";
}
