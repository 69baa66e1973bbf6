/*
 * Follows objects from a file identity to a live object and back. The fixture writes small asset
 * files, IDOf turns a path and local identifier into an instance ID, and Deref reads the object on
 * first use. Asking for an ID reads nothing, so the tests can tell an idle object from a loaded
 * one. Several tests then change one side of that link, by reload, detachment, destruction or
 * unloading, and check what the other side still knows. Translating between instance IDs and
 * file-local references depends on an active file, which is pushed and popped under the manager's
 * lock.
 */
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <filesystem>

using ObjectLoading = PersistentManagerTest;

namespace
{
constexpr int kUnproducibleClassID = 21; // a class this build only knows by name
// Used for a file entry that must count as unavailable although the file holds it.
constexpr int kAbstractClassID = 130;

TestAsset* NewRuntimeAsset()
{
    // Passed 0 as its instance ID, the object gets a negative one of its own and has no file
    // identity.
    return static_cast<TestAsset*>(Object::Produce(TestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

TEST_F(ObjectLoading, FileObjectsGetEvenIDsFromTwoAndBeyondTenThousandAfterTheReservedRange)
{
    EXPECT_EQ(IDOf("x", 1), 2);
    EXPECT_EQ(IDOf("x", 2), 4);
    EXPECT_EQ(IDOf("y", 1), 6);
    // Paths match without regard to case, so "X" shares the slot of "x" and gives the ID already
    // assigned to its object 2.
    EXPECT_EQ(IDOf("X", 2), 4);
    EXPECT_EQ(PM().GetFileSlotCount(), 2u);

    PM().SkipReservedInstanceIDs();
    // The counter has moved up to 10000, so the next file object gets the even ID after it.
    EXPECT_EQ(IDOf("x", 3), 10002);
    TestAsset* runtime = NewRuntimeAsset();
    EXPECT_LT(runtime->GetInstanceID(), -10000);
    DestroySingleObject(runtime);

    PM().SkipReservedInstanceIDs(); // beyond the bound already: unchanged
    EXPECT_EQ(IDOf("x", 4), 10004);
}

TEST_F(ObjectLoading, AReadObjectIsRegisteredPersistentAndWokenAsLoadedFromDisk)
{
    const std::string path = WriteAssets("one.assets", {{5, 55}});
    const int id = IDOf(path, 5);
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "nothing is read before it is asked for";
    TestAsset* asset = DerefAsset(id);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value, 55);
    EXPECT_EQ(asset->GetInstanceID(), id);
    EXPECT_TRUE(asset->IsPersistent());
    EXPECT_EQ(asset->awakeModes, (std::vector<int>{kDidLoadFromDisk}));
    EXPECT_EQ(Object::IDToPointer(id), asset);
    EXPECT_EQ(DerefAsset(id), asset) << "read once";
}

TEST_F(ObjectLoading, ReferencesResolveAcrossFilesThroughExternalReferences)
{
    const std::string other = WriteAssets("other.assets", {{7, 77}});
    struct Case
    {
        LocalSerializedObjectIdentifier reference;
        int expectedValue; // -1: a null reference
    };
    // In a reference the first number picks the file: 0 is the file itself and 1 its first
    // external reference. The second number is the local identifier in that file.
    const Case cases[] = {
        {{1, 7}, 77}, // first external reference
        {{0, 2}, 22}, // same file
        {{1, 0}, -1}, // path ID 0 is null whatever the file
        {{5, 7}, -1}, // not an external reference of the file
        {{1, 8}, -1}, // not in the other file
    };
    std::vector<AssetSpec> entries = {{2, 22}};
    // The cases become objects 10 to 14, clear of object 2, which the second case refers to.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        entries.push_back({std::int64_t(10 + i), 0, cases[i].reference});
    const std::string path = WriteAssets("main.assets", entries, {other});

    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        TestAsset* asset = DerefAsset(IDOf(path, std::int32_t(10 + i)));
        ASSERT_NE(asset, nullptr) << i;
        TestAsset* target = DerefAsset(asset->reference.GetInstanceID());
        // There are two ways to end at null: {1, 0} and {5, 7} give a null reference, while {1, 8}
        // may keep an instance ID whose object cannot be read.
        if (cases[i].expectedValue == -1)
            EXPECT_TRUE(asset->reference.IsNull() || target == nullptr) << i;
        else
        {
            ASSERT_NE(target, nullptr) << i;
            EXPECT_EQ(target->value, cases[i].expectedValue) << i;
        }
    }
    EXPECT_EQ(IDOf(other, 7), DerefAsset(IDOf(path, 10))->reference.GetInstanceID()) << "one identity, one instance ID";
    // Objects 12 and 13 hold the third and fourth cases, where the reference itself must be null.
    EXPECT_TRUE(DerefAsset(IDOf(path, 12))->reference.IsNull());
    EXPECT_TRUE(DerefAsset(IDOf(path, 13))->reference.IsNull());
}

TEST_F(ObjectLoading, ObjectsMissingFromTheirFileAreNull)
{
    // Object 2 is flagged destroyed and object 3 has a class that cannot be produced; object 1 is
    // the one that can be read.
    const std::string path = WriteAssets("holes.assets", {{1, 1}, {2, 2, {}, TestAsset::kClassID, true}, {3, 3, {}, kUnproducibleClassID}});
    EXPECT_EQ(Deref(IDOf(path, 99)), nullptr);
    EXPECT_EQ(Deref(IDOf(path, 2)), nullptr) << "destroyed in the file";
    // Checked before object 3 is read, since that failure does log.
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(Deref(IDOf(path, 3)), nullptr);
    EXPECT_EQ(CountLogged("Could not produce class with ID 21"), 1u);
    EXPECT_EQ(Deref(IDOf(PathOf("nowhere.assets"), 1)), nullptr);
    EXPECT_NE(Deref(IDOf(path, 1)), nullptr);
}

TEST_F(ObjectLoading, ReloadRestoresTheStoredValues)
{
    const std::string path = WriteAssets("reload.assets", {{1, 10}});
    TestAsset* asset = DerefAsset(IDOf(path, 1));
    ASSERT_NE(asset, nullptr);
    asset->value = 99;
    EXPECT_TRUE(PM().ReloadFromDisk(*asset));
    EXPECT_EQ(asset->value, 10);
    // One wake-up comes from the first read and one from the reload.
    EXPECT_EQ(asset->awakeModes.size(), 2u);
    EXPECT_EQ(Object::IDToPointer(asset->GetInstanceID()), asset) << "the same object, not a new one";

    TestAsset* runtime = NewRuntimeAsset();
    EXPECT_FALSE(PM().ReloadFromDisk(*runtime));
    EXPECT_EQ(CountLogged("Trying to reload asset from disk that is not stored on disk"), 1u);
    DestroySingleObject(runtime);

    // The open file is dropped first, so the reload has to go back to the disk, where the file is
    // then missing.
    PM().UnloadFile(path);
    std::filesystem::remove(path);
    EXPECT_FALSE(PM().ReloadFromDisk(*asset));
    EXPECT_EQ(CountLogged("Trying to reload asset but can't find object on disk"), 1u);
}

TEST_F(ObjectLoading, MakeObjectUnpersistentByState)
{
    const std::string path = WriteAssets("detach.assets", {{1, 1}, {2, 2}, {3, 3}});

    // A runtime object: nothing changes.
    TestAsset* runtime = NewRuntimeAsset();
    // The second argument is the mode named in the notes below: true is mode 1 and false is mode
    // 0.
    PM().MakeObjectUnpersistent(runtime->GetInstanceID(), true);
    EXPECT_FALSE(runtime->IsPersistent());

    // Loaded and persistent, mode 0: stays loaded as an ordinary object.
    const int loadedID = IDOf(path, 1);
    TestAsset* loaded = DerefAsset(loadedID);
    ASSERT_NE(loaded, nullptr);
    PM().MakeObjectUnpersistent(loadedID, false);
    EXPECT_FALSE(loaded->IsPersistent());
    EXPECT_EQ(Object::IDToPointer(loadedID), loaded);
    // Asking again registers the identity anew under another ID, because the remapper counts on
    // and does not reuse the old one.
    EXPECT_NE(IDOf(path, 1), loadedID) << "the identity is gone";

    // Not loaded, mode 0: only the identity goes; the file still holds it.
    const int idleID = IDOf(path, 2);
    PM().MakeObjectUnpersistent(idleID, false);
    // The old ID leads nowhere now, while a fresh ID for the same object reads it from the file.
    EXPECT_EQ(Deref(idleID), nullptr);
    ASSERT_NE(DerefAsset(IDOf(path, 2)), nullptr);

    // Not loaded, mode 1: the file entry is destroyed too.
    const int doomedID = IDOf(path, 3);
    PM().MakeObjectUnpersistent(doomedID, true);
    EXPECT_EQ(Deref(IDOf(path, 3)), nullptr);
    // The class lookup by path agrees, so the entry is gone from the file and not just from the ID
    // table.
    EXPECT_EQ(PM().GetClassIDFromPathAndFileID(path, 3), -1);
    DestroySingleObject(runtime);
}

TEST_F(ObjectLoading, DestroyingALoadedAssetDestroysItInItsFile)
{
    const std::string path = WriteAssets("destroy.assets", {{4, 4}});
    TestAsset* asset = DerefAsset(IDOf(path, 4));
    ASSERT_NE(asset, nullptr);
    DestroySingleObject(asset);
    // IDOf gives an ID whether or not the old identity is left, so null here means that the file
    // no longer yields the object.
    EXPECT_EQ(Deref(IDOf(path, 4)), nullptr);
}

TEST_F(ObjectLoading, RemoveInstanceIDsOfPathDetachesLoadedObjects)
{
    const std::string path = WriteAssets("drop.assets", {{1, 1}, {2, 2}});
    EXPECT_FALSE(PM().RemoveInstanceIDsOfPath(PathOf("unknown")));
    // The failed call must not have registered the path.
    EXPECT_EQ(PM().InsertPathName(PathOf("unknown"), false), -1);

    const int loadedID = IDOf(path, 1);
    TestAsset* loaded = DerefAsset(loadedID);
    // This object gets an ID but is not read, so it must be absent from the loaded set below.
    const int idleID = IDOf(path, 2);
    std::set<int> ids;
    PM().GetLoadedInstanceIDsAtPath(path, ids);
    EXPECT_EQ(ids, (std::set<int>{loadedID}));

    EXPECT_TRUE(PM().RemoveInstanceIDsOfPath(path));
    // The loaded object lives on under its old ID but has lost its file identity, which is why the
    // reload below fails.
    EXPECT_EQ(Object::IDToPointer(loadedID), loaded);
    // This ID has neither an object in memory nor an identity to read one from.
    EXPECT_EQ(Deref(idleID), nullptr);
    EXPECT_FALSE(PM().ReloadFromDisk(*loaded));
    const int newID = IDOf(path, 1);
    EXPECT_NE(newID, loadedID);
    ASSERT_NE(DerefAsset(newID), nullptr) << "a new identity reads a second copy";
    EXPECT_NE(DerefAsset(newID), loaded);
}

TEST_F(ObjectLoading, WritingAReferenceToAnotherFileAddsOneExternalReference)
{
    const std::string target = WriteAssets("target.assets", {{3, 3}});
    const std::string path = WriteAssets("writer.assets", {{1, 1}});
    const int targetID = IDOf(target, 3);
    const int ownID = IDOf(path, 1);
    TestAsset* runtime = NewRuntimeAsset();

    PM().Lock();
    SerializedFile* file = PM().GetSerializedFile(path);
    ASSERT_NE(file, nullptr);
    // Local file indices are relative to the active file, so it is pushed before translating and
    // popped before the lock is released.
    PM().PushActiveFile(PM().InsertPathName(path, false));
    const LocalSerializedObjectIdentifier first = PM().InstanceIDToLocalSerializedObjectIdentifier(targetID);
    // The second translation must find the external reference added by the first instead of adding
    // another.
    const LocalSerializedObjectIdentifier again = PM().InstanceIDToLocalSerializedObjectIdentifier(targetID);
    const LocalSerializedObjectIdentifier own = PM().InstanceIDToLocalSerializedObjectIdentifier(ownID);
    const LocalSerializedObjectIdentifier none = PM().InstanceIDToLocalSerializedObjectIdentifier(0);
    // A run-time object has no file identity, so it translates to {0, 0}, as a null reference.
    const LocalSerializedObjectIdentifier unfiled = PM().InstanceIDToLocalSerializedObjectIdentifier(runtime->GetInstanceID());
    // The way back must end at the ID the reference was made from.
    const int back = PM().LocalSerializedObjectIdentifierToInstanceID(first);
    PM().PopActiveFile();
    PM().Unlock();

    EXPECT_EQ(first.localSerializedFileIndex, 1);
    EXPECT_EQ(first.localIdentifierInFile, 3);
    EXPECT_EQ(again.localSerializedFileIndex, 1);
    ASSERT_EQ(file->GetExternalRefs().size(), 1u);
    EXPECT_EQ(file->GetExternalRefs()[0].path, target);
    EXPECT_EQ(own.localSerializedFileIndex, 0);
    EXPECT_EQ(own.localIdentifierInFile, 1);
    EXPECT_EQ(none.localIdentifierInFile, 0);
    EXPECT_EQ(unfiled.localSerializedFileIndex, 0);
    EXPECT_EQ(unfiled.localIdentifierInFile, 0);
    EXPECT_EQ(back, targetID);
    DestroySingleObject(runtime);
}

TEST_F(ObjectLoading, TranslationWithoutAnActiveFileIsNull)
{
    // Index 0 means the active file, and there is none to resolve it against.
    EXPECT_EQ(PM().LocalSerializedObjectIdentifierToInstanceID({0, 5}), 0);
    // This ID does have an identity; only the active file is lacking.
    const LocalSerializedObjectIdentifier identifier = PM().InstanceIDToLocalSerializedObjectIdentifier(IDOf("z", 1));
    EXPECT_EQ(identifier.localIdentifierInFile, 0);
}

TEST_F(ObjectLoading, DuplicateExternalReferencesShareOneFileIndex)
{
    const std::string other = WriteAssets("dup-target.assets", {{7, 70}});
    // Object 1 refers through external reference 1 and object 2 through reference 2, and both name
    // the same file.
    const std::string path = WriteAssets("dup.assets", {{1, 0, {1, 7}}, {2, 0, {2, 7}}}, {other, other});
    TestAsset* a = DerefAsset(IDOf(path, 1));
    TestAsset* b = DerefAsset(IDOf(path, 2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->reference.GetInstanceID(), b->reference.GetInstanceID());
    ASSERT_NE(DerefAsset(a->reference.GetInstanceID()), nullptr);

    PM().Lock();
    PM().PushActiveFile(PM().InsertPathName(path, false));
    // Two local indices lead to one global file, but the way back can give just one of them.
    EXPECT_EQ(PM().InstanceIDToLocalSerializedObjectIdentifier(a->reference.GetInstanceID()).localSerializedFileIndex, 2)
        << "the later reference wins";
    PM().PopActiveFile();
    PM().Unlock();
}

TEST_F(ObjectLoading, AvailabilityFollowsTheFile)
{
    const std::string path = WriteAssets("avail.assets", {{1, 1}, {2, 2, {}, TestAsset::kClassID, true}, {3, 3, {}, kAbstractClassID}});
    EXPECT_TRUE(IsObjectAvailable(IDOf(path, 1)));
    EXPECT_FALSE(IsObjectAvailable(IDOf(path, 2)));
    // The file entry exists, but its abstract class cannot be made into an object.
    EXPECT_FALSE(IsObjectAvailable(IDOf(path, 3)));
    EXPECT_FALSE(IsObjectAvailable(IDOf(path, 4)));
    EXPECT_FALSE(IsObjectAvailable(IDOf(PathOf("nothing"), 1)));
    // File objects have even IDs here, so this odd one has no identity behind it.
    EXPECT_FALSE(IsObjectAvailable(123457));
}
