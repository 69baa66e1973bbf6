/*
 * Checks the two-way map between instance IDs and pairs of file index and local identifier, using
 * a Remapper without a persistent manager. New IDs start at 2 and rise by 2, which is why exact
 * numbers can be expected. Besides the stored map, the tests cover the preallocated range, whose
 * IDs are computed, and removal by ID or by whole file.
 */
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/PersistentManager/Remapper.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Drops the lookup's result: an unknown ID shows up as {-1, 0}, which a failed lookup writes.
SerializedObjectIdentifier IdentityOf(const Remapper& remapper, int instanceID)
{
    SerializedObjectIdentifier identity;
    remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identity);
    return identity;
}
} // namespace

TEST(Remapper, AssignsEvenIDsFromTwoAndReusesThem)
{
    Remapper remapper;
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({0, 1}), 2);
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({0, 2}), 4);
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({3, 1}), 6);
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({0, 2}), 4);
    EXPECT_EQ(IdentityOf(remapper, 4), (SerializedObjectIdentifier{0, 2}));
    EXPECT_EQ(remapper.GetHighestInstanceID(), 6);
}

TEST(Remapper, NoFileAndUnknownIDsHaveNoIdentity)
{
    Remapper remapper;
    // File index -1 stands for no file: the answer is ID 0, and neither the map nor the highest ID
    // changes.
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({-1, 5}), 0);
    EXPECT_EQ(remapper.size(), 0u);
    EXPECT_EQ(remapper.GetHighestInstanceID(), 0);

    // Starts with other values to show that a failed lookup overwrites them.
    SerializedObjectIdentifier identity{7, 7};
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(2, identity));
    EXPECT_EQ(identity, (SerializedObjectIdentifier{-1, 0}));
}

TEST(Remapper, PreallocatedRangeIsComputedAndComesFirst)
{
    Remapper remapper;
    const int mapped = remapper.SerializedObjectIdentifierToInstanceID({2, 9}); // 2, outside the range
    // Moves the counter past the coming range, so that the next mapped ID lies above its end.
    remapper.SetHighestInstanceID(20012);
    const int above = remapper.SerializedObjectIdentifierToInstanceID({2, 10}); // 20014
    remapper.SetPreallocatedRange(20002, 20010, 7);

    // An ID in the range is 20002 plus twice the local identifier: 3 gives 20008 and 4 gives
    // 20010.
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({7, 3}), 20008);
    EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({7, 4}), 20010) << "the last ID of the range";
    // 5 would give 20012 and -1 would give 20000, both just outside. The large values overflow
    // when doubled in 32 bits; INT_MIN would wrap to 0 and land on 20002, so the bounds must be
    // tested before any such wrap.
    for (int corrupt : {5, -1, 0x40000000, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(corrupt);
        EXPECT_EQ(remapper.SerializedObjectIdentifierToInstanceID({7, corrupt}), 0) << "past the range: no object";
    }
    EXPECT_EQ(remapper.size(), 2u) << "range IDs are never entered";
    // (20005 - 20002) / 2 is 1 with the remainder dropped.
    EXPECT_EQ(IdentityOf(remapper, 20005), (SerializedObjectIdentifier{7, 1})) << "truncates toward zero";
    EXPECT_EQ(IdentityOf(remapper, 20014), (SerializedObjectIdentifier{2, 10})) << "outside the range: the map";
    EXPECT_EQ(IdentityOf(remapper, mapped), (SerializedObjectIdentifier{2, 9}));
    EXPECT_EQ(above, 20014);

    // A computed ID has no entry to remove, so the two mapped ones stay.
    remapper.RemoveInstanceID(20008);
    EXPECT_EQ(remapper.size(), 2u);
    remapper.ResetPreallocatedRange();
    SerializedObjectIdentifier identity;
    // Without the range only the map is asked, and 20008 was never stored there.
    EXPECT_FALSE(remapper.InstanceIDToSerializedObjectIdentifier(20008, identity));
}

TEST(Remapper, RemoveFileIndexTakesTheWholeRunInLocalOrder)
{
    Remapper remapper;
    // Files 4 and 6 border the run of file 5. The identities of file 5 are created as 9, -5, 0 but
    // must come out as -5, 0, 9, so creation order cannot pass for local order.
    const int before = remapper.SerializedObjectIdentifierToInstanceID({4, 1});
    const int nine = remapper.SerializedObjectIdentifierToInstanceID({5, 9});
    const int minusFive = remapper.SerializedObjectIdentifierToInstanceID({5, -5});
    const int zero = remapper.SerializedObjectIdentifierToInstanceID({5, 0});
    const int after = remapper.SerializedObjectIdentifierToInstanceID({6, -100});

    std::vector<int> removed;
    remapper.RemoveFileIndex(5, removed);
    EXPECT_EQ(removed, (std::vector<int>{minusFive, zero, nine}));
    EXPECT_EQ(remapper.size(), 2u);
    EXPECT_EQ(IdentityOf(remapper, before), (SerializedObjectIdentifier{4, 1}));
    EXPECT_EQ(IdentityOf(remapper, after), (SerializedObjectIdentifier{6, -100}));
    EXPECT_EQ(IdentityOf(remapper, nine).serializedFileIndex, -1);
    // A removed identity gets a new ID when it comes back.
    EXPECT_GT(remapper.SerializedObjectIdentifierToInstanceID({5, 9}), after);
}

TEST(Remapper, RemoveInstanceIDDropsBothDirections)
{
    Remapper remapper;
    const int id = remapper.SerializedObjectIdentifierToInstanceID({1, 1});
    remapper.RemoveInstanceID(id);
    remapper.RemoveInstanceID(12345); // absent: nothing
    EXPECT_EQ(remapper.size(), 0u);
    // Had the entry from identity to ID survived, this would return the old ID.
    EXPECT_NE(remapper.SerializedObjectIdentifierToInstanceID({1, 1}), id);
}

TEST(Remapper, LoadedInstanceIDsAreThoseInTheTable)
{
    Remapper remapper;
    remapper.SetHighestInstanceID(900000); // clear of anything else the process holds
    const int loadedID = remapper.SerializedObjectIdentifierToInstanceID({3, 1});
    const int unloadedID = remapper.SerializedObjectIdentifierToInstanceID({3, 2});
    remapper.SerializedObjectIdentifierToInstanceID({4, 1});
    // Producing the object under loadedID makes that ID count as loaded; unloadedID is mapped but
    // has no object.
    Object* loaded = Object::Produce(TestAsset::kClassID, loadedID, kMemBaseObject, kCreateObjectDefault);

    std::set<int> ids;
    remapper.GetLoadedInstanceIDsOfFile(3, ids);
    EXPECT_EQ(ids, (std::set<int>{loadedID}));
    EXPECT_EQ(ids.count(unloadedID), 0u);
    // The object table belongs to the process and not to the Remapper, so the object must be
    // removed here.
    DestroySingleObject(loaded);
}
