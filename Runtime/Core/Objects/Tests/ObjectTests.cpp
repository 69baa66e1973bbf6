/*
 * Checks the life of an object from Produce to destruction: how it gets an instance ID, how it
 * enters and leaves the ID table, and how PPtr and CachedPPtr find it again. IDs created at run
 * time are negative and count down by 2, while the IDs that tests pass to Produce are positive.
 * The table is shared by the whole process, so objects that a test leaves alive stay visible in
 * it. FakePersistentSource plays the part of the loader for IDs missing from the table. Threads
 * other than the main one use the thread-safe lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ObjectEventManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

namespace
{
Object* NewObject(int classID = EditorExtension::kClassID, int instanceID = 0,
                  ObjectCreationMode mode = kCreateObjectDefault)
{
    if (mode == kCreateObjectDefaultNoLock)
    {
        // That mode is for callers that already hold the object mutex.
        ObjectCreationLock lock;
        // The lock is released only after Produce has returned, so creation and registration both
        // happen under it.
        return Object::Produce(classID, instanceID, kMemBaseObject, mode);
    }
    return Object::Produce(classID, instanceID, kMemBaseObject, mode);
}

// A persistent manager that knows a few IDs and makes them on demand.
class FakePersistentSource : public PersistentObjectSource
{
public:
    Object* ReadObject(int instanceID) override
    {
        // Counted before the ID is compared, so failed requests count as well.
        ++reads;
        if (instanceID != loadableID)
            return nullptr;
        // Producing with the requested ID registers the object, so the next lookup finds it in the
        // table without another read.
        return Object::Produce(EditorExtension::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault);
    }
    Object* ReadObjectThreaded(int instanceID) override { return ReadObject(instanceID); }
    bool IsObjectAvailable(int instanceID) override { return instanceID == loadableID; }
    // destroyEntry tells the two ways out apart: destroying a persistent object passes true,
    // unloading passes false.
    void MakeObjectUnpersistent(int instanceID, bool destroyEntry) override
    {
        unpersisted.push_back({instanceID, destroyEntry});
    }

    int loadableID = 0;
    int reads = 0;
    std::vector<std::pair<int, bool>> unpersisted;
};

// Installs the source for the length of a test. Declare it after the source: locals are destroyed
// in reverse order, so the global pointer is cleared before the source goes away.
struct ScopedSource
{
    explicit ScopedSource(PersistentObjectSource* s) { SetPersistentObjectSource(s); }
    ~ScopedSource() { SetPersistentObjectSource(nullptr); }
};
} // namespace

TEST(Object, FirstRuntimeObjectsOfTheProcessAreMinus12AndMinus14)
{
    EXPECT_EQ(FirstRuntimeInstanceIDs()[0], -12);
    EXPECT_EQ(FirstRuntimeInstanceIDs()[1], -14);
}

TEST(Object, RuntimeInstanceIDsCountDownByTwoFromBelowReservation)
{
    Object* a = NewObject();
    Object* b = NewObject();
    ASSERT_NE(a, nullptr);
    EXPECT_LT(a->GetInstanceID(), -10);
    EXPECT_EQ(a->GetInstanceID() % 2, 0);
    // Two creations in a row differ by exactly 2. The starting value depends on what was created
    // before, so only its bounds and evenness are checked.
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    EXPECT_EQ(Object::IDToPointer(a->GetInstanceID()), a);
    EXPECT_EQ(a->GetClassID(), EditorExtension::kClassID);
    EXPECT_EQ(a->GetMemoryLabel(), kMemBaseObject);
    EXPECT_STREQ(a->GetClassName(), "EditorExtension");
}

TEST(Object, ReserveLowRuntimeInstanceIDsJumpsOnlyWhenAboveTheReservation)
{
    // First use in this process reserves; the next ID is then -10002 or lower.
    Object::ReserveLowRuntimeInstanceIDs();
    Object* first = NewObject();
    EXPECT_LE(first->GetInstanceID(), -10002);
    Object::ReserveLowRuntimeInstanceIDs(); // already below: no jump
    Object* second = NewObject();
    EXPECT_EQ(second->GetInstanceID(), first->GetInstanceID() - 2);
}

TEST(Object, BitFieldKeepsLabelHideFlagsPersistenceAndClassApart)
{
    Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemTexture, kCreateObjectDefault);
    // 0x1F has five bits set; the fifth must be cut off, or it would spill into a neighbouring
    // part of the bit field.
    object->SetHideFlags(0x1F); // only the low four bits are kept
    object->SetIsPersistent(true);
    object->SetTemporaryMark(true);
    EXPECT_EQ(object->GetHideFlags(), 0xF);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_TRUE(object->GetTemporaryMark());
    EXPECT_EQ(object->GetMemoryLabel(), kMemTexture);
    EXPECT_EQ(object->GetClassID(), EditorExtension::kClassID);
    // Cleared first because destroying a persistent object also asks the persistent source to drop
    // its file entry, and this test installs none.
    object->SetIsPersistent(false);
    DestroySingleObject(object);
}

TEST(Object, ProduceModesDecideRegistration)
{
    struct Case
    {
        ObjectCreationMode mode;
        int instanceID;
        bool registered;
    };
    const Case cases[] = {
        {kCreateObjectDefault, 5000002, true},
        {kCreateObjectFromNonMainThread, 5000004, false}, // the loader registers it later
        {kCreateObjectDefaultNoLock, 5000006, true},
    };
    for (const Case& c : cases)
    {
        Object* object = NewObject(EditorExtension::kClassID, c.instanceID, c.mode);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetInstanceID(), c.instanceID);
        EXPECT_EQ(object->GetClassID(), EditorExtension::kClassID);
        EXPECT_EQ(Object::IDToPointer(c.instanceID) == object, c.registered) << "mode " << c.mode;
        // With an explicit ID, kCreateObjectFromNonMainThread leaves the object out of the table
        // until RegisterWithClassID, which is called here with the object mutex held. The inner
        // braces release it before the lookup.
        if (!c.registered)
        {
            {
                ObjectCreationLock lock;
                object->RegisterWithClassID();
            }
            EXPECT_EQ(Object::IDToPointer(c.instanceID), object);
        }
    }
}

// An ID of 0 asks for a fresh one, and then even kCreateObjectFromNonMainThread registers at once,
// unlike the same mode with an explicit ID.
TEST(Object, ProduceWithoutIDInAnyModeTakesARuntimeID)
{
    for (ObjectCreationMode mode : {kCreateObjectDefault, kCreateObjectFromNonMainThread, kCreateObjectDefaultNoLock})
    {
        Object* object = NewObject(EditorExtension::kClassID, 0, mode);
        EXPECT_LT(object->GetInstanceID(), 0);
        EXPECT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
    }
}

// Refusal is a null result with nothing in the log, so callers have to check the pointer.
// NamedObject is among the refused classes because it is abstract; a class derived from it, such
// as TestTextAsset, can be produced.
TEST(Object, ProduceRefusesUnknownAbstractPlaceholderAndOutOfRangeClassesSilently)
{
    LogCapture log;
    for (int classID : {7, -1, 236, 5000, NamedObject::kClassID, 1 /* GameObject: not linked here */})
        EXPECT_EQ(NewObject(classID), nullptr) << classID;
    EXPECT_EQ(log.Count(), 0u);
}

TEST(Object, RegisteringATakenIDKeepsTheFirstObjectAndDestroyingTheSecondLeavesIt)
{
    Object* first = NewObject(EditorExtension::kClassID, 6000002);
    Object* second = NewObject(EditorExtension::kClassID, 6000002);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Object::IDToPointer(6000002), first);
    // Removal has to look at which object the table holds and not only at the ID; erasing by ID
    // alone would make first unreachable.
    DestroySingleObject(second);
    EXPECT_EQ(Object::IDToPointer(6000002), first);
}

TEST(Object, TableUsesItsEmptyAndDeletedKeysAndStartingSize)
{
    auto fresh = MakeInstanceIDToObjectMap();
    EXPECT_EQ(fresh->bucket_count(), kInstanceIDTableBuckets);
    // Two keys are set aside to mark empty and erased slots, so no object may use -1 or -2 as its
    // ID. Runtime IDs start at -12 and count down, so they never meet them.
    EXPECT_EQ(fresh->empty_key(), -1);
    EXPECT_EQ(fresh->deleted_key(), -2);
    // The live table may shrink after erasures, never below 32 buckets.
    EXPECT_GE(GetInstanceIDToObjectMap()->bucket_count(), 32u);
    // Jenkins' 32-bit integer hash over the ID's unsigned bits, pinned by
    // values computed outside this code.
    InstanceIDHash hash;
    EXPECT_EQ(hash(0), 0x6b4ed927u);
    EXPECT_EQ(hash(1), 0xb48681b6u);
    // The hash works on unsigned bits, so -12 goes in as 0xFFFFFFF4.
    EXPECT_EQ(hash(-12), 0x8a5e3b9bu);
}

TEST(Object, DestroyedObjectLeavesTheTableAndReportsThroughEvents)
{
    Object* object = NewObject();
    int id = object->GetInstanceID();
    std::vector<std::pair<int, int>> calls; // (user tag, kind)
    // Without captures the lambda can convert to a plain callback pointer, and its state travels
    // through user.
    auto record = [](void* user, Object* sender, int kind) {
        auto* c = static_cast<std::vector<std::pair<int, int>>*>(user);
        EXPECT_NE(sender->GetInstanceID(), 0); // still identified when told
        c->push_back({int(c->size()), kind});
    };
    object->AddEvent(record, &calls);
    object->AddEvent(record, &calls);
    DestroySingleObject(object);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].second, kWillDestroyEvent);
    EXPECT_EQ(calls[1].second, kWillDestroyEvent);
    DestroySingleObject(nullptr); // nothing
}

TEST(Object, DestroyingAPersistentObjectDropsItsFileEntry)
{
    FakePersistentSource source;
    ScopedSource scoped(&source);
    Object* object = NewObject(EditorExtension::kClassID, 7000002);
    object->SetIsPersistent(true);
    DestroySingleObject(object);
    ASSERT_EQ(source.unpersisted.size(), 1u);
    EXPECT_EQ(source.unpersisted[0], std::make_pair(7000002, true));

    Object* loaded = NewObject(EditorExtension::kClassID, 7000004);
    // Takes the ID rather than the pointer and ends the object, so loaded must not be followed
    // afterwards.
    UnloadObject(7000004);
    EXPECT_EQ(Object::IDToPointer(7000004), nullptr);
    (void)loaded;
    EXPECT_EQ(source.unpersisted.back(), std::make_pair(7000004, false));
}

TEST(PPtr, DereferenceOfNullNeverIssuedDestroyedAndLoadable)
{
    FakePersistentSource source;
    source.loadableID = 8000002;
    ScopedSource scoped(&source);

    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(0)), nullptr);
    EXPECT_EQ(source.reads, 0); // ID 0 never asks the persistent manager
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(8000010)), nullptr); // never issued
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(-999998)), nullptr); // runtime IDs are never loaded
    // One read after three failed lookups: 0 is null without a search, -999998 lies in the runtime
    // range, and only the positive 8000010 reaches the source.
    EXPECT_EQ(source.reads, 1);

    Object* live = NewObject();
    PPtr<Object> ref(live);
    EXPECT_EQ(static_cast<Object*>(ref), live);
    DestroySingleObject(live);
    EXPECT_EQ(static_cast<Object*>(ref), nullptr);

    // Not in the table yet, so the conversion asks the source, which produces and registers the
    // object.
    Object* loaded = PPtr<Object>(8000002);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 8000002);
    EXPECT_TRUE(IsObjectAvailable(8000002));
    EXPECT_FALSE(IsObjectAvailable(8000010));
}

TEST(PPtr, ObjectOfAnotherClassAnswersNull)
{
    Object* plain = NewObject();
    // The object exists, but EditorExtension does not derive from NamedObject, so the typed
    // reference answers null instead of casting to the wrong class.
    EXPECT_EQ(static_cast<NamedObject*>(PPtr<NamedObject>(plain->GetInstanceID())), nullptr);
    Object* asset = NewObject(TestTextAsset::kClassID);
    EXPECT_EQ(static_cast<NamedObject*>(PPtr<NamedObject>(asset->GetInstanceID())), asset);
}

// A typed dereference answers by the class of the object the table holds for
// the ID now: first registration wins, destruction clears, reuse retypes.
TEST(PPtr, TypedAnswerFollowsTheObjectRegisteredUnderTheID)
{
    constexpr int kID = 9000002;
    // Both lambdas build a new PPtr on every call, so no answer can come from a pointer kept by an
    // earlier one.
    auto asNamed = [] { return static_cast<NamedObject*>(PPtr<NamedObject>(kID)); };
    auto asExtension = [] { return static_cast<EditorExtension*>(PPtr<EditorExtension>(kID)); };

    Object* asset = NewObject(TestTextAsset::kClassID, kID);
    EXPECT_EQ(asNamed(), asset);
    Object* plain = NewObject(EditorExtension::kClassID, kID); // the ID is taken: not entered
    EXPECT_EQ(asNamed(), asset);
    DestroySingleObject(plain);
    EXPECT_EQ(asNamed(), asset);
    DestroySingleObject(asset);
    EXPECT_EQ(asNamed(), nullptr);
    EXPECT_EQ(asExtension(), nullptr);

    Object* reused = NewObject(EditorExtension::kClassID, kID);
    EXPECT_EQ(asNamed(), nullptr);
    EXPECT_EQ(asExtension(), reused);
    DestroySingleObject(reused);
    Object* again = NewObject(TestTextAsset::kClassID, kID);
    // A TestTextAsset is both a NamedObject and an EditorExtension, so both types find it.
    EXPECT_EQ(asNamed(), again);
    EXPECT_EQ(asExtension(), again);
    DestroySingleObject(again);
}

// Registered off the main thread, the object waits outside the table; the
// main thread's lookup merges it with its class, and later hits keep it.
TEST(PPtr, TypedAnswerOfARegistrationFromAnotherThread)
{
    constexpr int kID = 9000004;
    Object* asset = nullptr;
    std::thread worker([&] { asset = NewObject(TestTextAsset::kClassID, kID); });
    worker.join();
    ASSERT_NE(asset, nullptr);
    for (int lookup = 0; lookup < 2; ++lookup)
    {
        EXPECT_EQ(static_cast<NamedObject*>(PPtr<NamedObject>(kID)), asset) << lookup;
        EXPECT_EQ(static_cast<TestTagManager*>(PPtr<TestTagManager>(kID)), nullptr) << lookup;
    }
    std::vector<Object*> found;
    Object::FindObjectsOfType(TestTextAsset::kClassID, &found, false);
    EXPECT_NE(std::find(found.begin(), found.end(), asset), found.end());
    DestroySingleObject(asset);
    EXPECT_EQ(static_cast<NamedObject*>(PPtr<NamedObject>(kID)), nullptr);
}

TEST(CachedPPtr, HoldsTheIDWithBitZeroUntilFirstUseThenThePointer)
{
    Object* object = NewObject();
    auto ref = CachedPPtr<Object>::FromInstanceID(object->GetInstanceID());
    EXPECT_FALSE(ref.IsResolved());
    // Bit 0 marks a word that still holds an ID. Object addresses are aligned, so their bit 0 is 0
    // and a resolved word can be the bare pointer.
    EXPECT_EQ(ref.GetWord() & 1u, 1u);
    EXPECT_EQ(ref.GetInstanceID(), object->GetInstanceID());
    EXPECT_EQ(ref.Get(), object);
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.GetWord(), reinterpret_cast<uintptr_t>(object));
    EXPECT_EQ(ref.GetInstanceID(), object->GetInstanceID());

    auto missing = CachedPPtr<Object>::FromInstanceID(-424242);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(missing.GetInstanceID(), -424242); // an unresolvable ID is kept
    EXPECT_EQ(CachedPPtr<Object>::FromInstanceID(0).GetWord(), 0u);
    static_assert(sizeof(CachedPPtr<Object>) == sizeof(void*));
}

TEST(Object, FindObjectsOfTypeCountsSortsAndFiltersByDerivation)
{
    std::vector<int> before;
    // Objects from before are counted first, so the check covers the three made here. A null
    // vector means count only.
    int baseline = Object::FindAllDerivedObjects(Object::kClassID, nullptr, false);
    Object* loaded = NewObject(EditorExtension::kClassID, 9000002);
    Object* runtime = NewObject();
    Object* asset = NewObject(TestTextAsset::kClassID);

    std::vector<Object*> all;
    EXPECT_EQ(Object::FindObjectsOfType(Object::kClassID, &all, true), baseline + 3);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }));
    // Sorting is by signed ID, so negative runtime IDs come ahead of the positive 9000002.
    EXPECT_LT(all.front()->GetInstanceID(), 0); // runtime objects first
    EXPECT_EQ(all.back(), loaded);

    std::vector<int> named{123}; // results are appended
    EXPECT_EQ(Object::FindAllDerivedObjects(NamedObject::kClassID, &named, true), 1);
    EXPECT_EQ(named, (std::vector<int>{123, asset->GetInstanceID()}));
    EXPECT_EQ(Object::FindAllDerivedObjects(GameManager::kClassID, nullptr, false), 0);
    EXPECT_EQ(Object::FindAllDerivedObjects(400, nullptr, false), 0);
    (void)runtime;
}

TEST(Object, ClearLoadedInstanceIDsZeroesOnlyLoadedOnes)
{
    Object* object = NewObject();
    // Loaded here means present in the table: the live object's ID becomes 0, while 123456 has no
    // object and is kept.
    int ids[] = {object->GetInstanceID(), 123456, 0};
    Object::ClearLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 123456);
}

TEST(Object, InstanceIDToObjectThreadSafeWorksOffTheMainThread)
{
    Object* object = NewObject();
    Object* found = nullptr;
    std::thread worker([&] { found = InstanceIDToObjectThreadSafe(object->GetInstanceID()); });
    worker.join();
    EXPECT_EQ(found, object);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(object->GetInstanceID()), object);
}

TEST(Object, ConcurrentProductionGivesDistinctRegisteredIDs)
{
    constexpr int kPerThread = 2000;
    std::vector<int> ids[4];
    std::vector<std::thread> threads;
    for (auto& list : ids)
        threads.emplace_back([&list] {
            for (int i = 0; i < kPerThread; ++i)
                list.push_back(NewObject()->GetInstanceID());
        });
    for (auto& t : threads)
        t.join();
    std::vector<int> all;
    for (auto& list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // Among the 4 x 2000 sorted IDs a duplicate would sit next to its twin, so no adjacent pair
    // may be equal.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (int id : all)
        ASSERT_NE(Object::IDToPointer(id), nullptr);
}

TEST(Object, MainThreadLookupsStayValidWhileOtherThreadsRegisterAndDestroy)
{
    // Enough objects from workers to grow the table several times over.
    std::vector<Object*> stable;
    for (int i = 0; i < 64; ++i)
        stable.push_back(NewObject());
    std::atomic<int> running{4};
    std::vector<int> made[4];
    std::vector<std::thread> workers;
    for (auto& list : made)
        workers.emplace_back([&list, &running] {
            for (int i = 0; i < 40000; ++i)
            {
                Object* object = NewObject();
                EXPECT_EQ(Object::IDToPointerThreadSafe(object->GetInstanceID()), object);
                // Every third object is destroyed, for i = 0, 3 and so on up to 39999: 13334 per
                // worker, leaving 26666. Erasures thus mix with insertions while the table grows.
                if (i % 3 == 0)
                    DestroySingleObject(object);
                else
                    list.push_back(object->GetInstanceID());
            }
            --running;
        });
    size_t rounds = 0;
    // The main thread keeps looking up known objects while the workers register, and makes at
    // least one pass even if they finish first.
    while (running.load() > 0 || rounds == 0)
    {
        for (Object* object : stable)
            ASSERT_EQ(static_cast<Object*>(PPtr<Object>(object->GetInstanceID())), object);
        ++rounds;
    }
    for (auto& w : workers)
        w.join();
    for (auto& list : made)
        for (int id : list)
            ASSERT_NE(static_cast<Object*>(PPtr<Object>(id)), nullptr);
    // 4 x 26666 + 64 is 106728; more is allowed, because other objects may be alive.
    EXPECT_EQ(Object::FindAllDerivedObjects(EditorExtension::kClassID, nullptr, false) >= 4 * 26666 + 64, true);
}

TEST(Object, DeletingAnObjectDirectlyStillLeavesTheTable)
{
    Object* object = NewObject();
    int id = object->GetInstanceID();
    object->AddEvent([](void*, Object*, int) {}, nullptr);
    // Taken after AddEvent, so the count includes that listener; its entry must be given back even
    // without PrepareDelete.
    size_t entries = GetObjectEventManager().GetAllocatedEntryCount();
    Object::DestroyAndFree(object); // no PrepareDelete first
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(GetObjectEventManager().GetAllocatedEntryCount(), entries - 1);
}
