/*
 * Tests both halves of threaded loading: reading objects into a queue, and integrating them, which
 * enters them in the object table and wakes them. Many tests call the loading functions on the
 * test's own thread and then inspect the queue. Where the halves must meet, a LoadingThread calls
 * AllowIntegrationAndWait while the test thread keeps calling IntegrateQueuedObjects until Done.
 * Until it is integrated, a queued object can be found through the manager but not through
 * Object::IDToPointer.
 */
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"

#include <functional>

namespace
{

// Runs a function on its own thread, named as the engine's loading thread.
class LoadingThread
{
public:
    explicit LoadingThread(std::function<void()> body) : m_Body(std::move(body))
    {
        // The thread starts in the constructor body, when every member is initialized, because
        // Entry may use them at once. It keeps this pointer, so the object must stay where it is.
        m_Thread.SetName("RuvovPreload");
        m_Thread.Run(&Entry, this);
    }
    // Waits for the body, so whatever the body captures by reference must be declared before the
    // LoadingThread.
    ~LoadingThread() { Join(); }
    void Join()
    {
        // The flag lets a test join early and the destructor call Join again without waiting twice
        // on the same thread.
        if (!m_Joined)
            m_Thread.WaitForExit(false);
        m_Joined = true;
    }
    // Tests poll this instead of joining, because a body inside AllowIntegrationAndWait needs the
    // test thread to go on integrating; joining then would leave each waiting for the other.
    bool Done() const { return m_Done.load(); }

private:
    static void* Entry(void* self)
    {
        auto* thread = static_cast<LoadingThread*>(self);
        thread->m_Body();
        // Set after the body returns, so whoever sees true also sees everything the body wrote.
        thread->m_Done.store(true);
        return nullptr;
    }
    std::function<void()> m_Body;
    Thread m_Thread;
    std::atomic<bool> m_Done{false};
    bool m_Joined = false;
};

class ThreadedLoading : public PersistentManagerTest
{
protected:
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so these static switches cannot make a
        // later test block or take an old signal for a new one.
        TestAsset::blockedValue = -1;
        TestAsset::blocked = false;
        TestAsset::release = false;
        TestAsset::onBlocked = nullptr;
        PersistentManagerTest::TearDown();
    }
    // Identities not seen before get rising IDs in the order asked, so listing the locals upwards
    // gives an increasing list, on which the order tests rely.
    std::vector<int> IDsOf(const std::string& path, std::initializer_list<int> locals)
    {
        std::vector<int> ids;
        for (int local : locals)
            ids.push_back(IDOf(path, local));
        return ids;
    }
};

bool Queued(PersistentManager& pm, int id) { return pm.FindQueuedObject(id) != nullptr; }
} // namespace

TEST(LoadProgressRecord, StepsTowardTheMaximum)
{
    struct Case
    {
        float total;
        float done;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 1.0f},    // nothing to do reports 1
        {4, 0, 0.225f},  // one of four, of 0.9
        {4, 3, 0.9f},    // the last one
        {4, 4, 0.9f},    // never past the total
    };
    for (const Case& c : cases)
    {
        // Starts at a value that Step cannot produce here, so a missing write would show.
        float progress = -1;
        LoadProgress record{&progress, 0.9f, c.total, c.done};
        // Step counts one item, at most up to the total, then writes the maximum times done over
        // total: for {4, 0} that is 0.9 * 1 / 4 = 0.225.
        record.Step();
        EXPECT_FLOAT_EQ(progress, c.expected) << c.total << " " << c.done;
        EXPECT_LE(record.itemsDone, c.total);
    }
    // Without a place to write the progress, the items are still counted.
    LoadProgress silent{nullptr, 0.9f, 2, 0};
    silent.Step();
    EXPECT_EQ(silent.itemsDone, 1);
}

TEST_F(ThreadedLoading, AssetBatchQueuesWhatIsNeitherLoadedNorQueued)
{
    const std::string path = WriteAssets("batch.assets", {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    const std::vector<int> ids = IDsOf(path, {1, 2, 3, 4});
    // Dereferencing reads the object from the file at once, which makes it the loaded element of
    // the batch.
    TestAsset* loaded = DerefAsset(ids[0]);
    ASSERT_NE(loaded, nullptr);
    PM().LoadObjectsThreaded(&ids[1], 1, nullptr); // already queued for the next batch

    float progressValue = 0;
    LoadProgress progress{&progressValue, 0.9f, 6, 0};
    // One loaded object, a zero ID, one already queued, two new ones, and an identity that the
    // file does not contain.
    const int batch[] = {ids[0], 0, ids[1], ids[2], ids[3], IDOf(path, 99)};
    PM().LoadObjectsThreaded(batch, 6, &progress);
    EXPECT_EQ(progress.itemsDone, 6) << "every element makes one step";
    EXPECT_FLOAT_EQ(progressValue, 0.9f);

    EXPECT_FALSE(Queued(PM(), ids[0]));
    auto* second = static_cast<TestAsset*>(PM().FindQueuedObject(ids[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->threadedAwakes.load(), 1) << "not read twice";
    for (int id : {ids[1], ids[2], ids[3]})
    {
        EXPECT_TRUE(PM().IsQueuedOrLoadedOnDemand(id));
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << "not visible before integration";
    }
    EXPECT_TRUE(PM().IsQueuedOrLoadedOnDemand(IDOf(path, 99))) << "a missing object still yields an entry";
    EXPECT_EQ(PM().FindQueuedObject(IDOf(path, 99)), nullptr);
    // Being queued is enough to count as available, although the object table does not hold the
    // object yet.
    EXPECT_TRUE(IsObjectAvailable(ids[2]));

    // The budget of 100 seconds cannot be what holds the objects back: nothing has called
    // AllowIntegrationAndWait.
    PM().IntegrateQueuedObjects(100.0f);
    EXPECT_TRUE(Queued(PM(), ids[2])) << "integration waits until the loading thread allows it";
    // Integrating everything does not need that permission.
    PM().IntegrateAllQueuedObjects();
    EXPECT_FALSE(PM().HasQueuedObjects());
}

TEST_F(ThreadedLoading, BudgetOfZeroStillIntegratesTheFrontObject)
{
    const std::string path = WriteAssets("budget.assets", {{1, 1}, {2, 2}, {3, 3}});
    const std::vector<int> ids = IDsOf(path, {1, 2, 3});
    PM().LoadObjectsThreaded(ids.data(), 3, nullptr);
    ASSERT_TRUE(Queued(PM(), ids[0]));

    TestAsset::WakeOrder().clear();
    {
        LoadingThread waiter([this] { PM().AllowIntegrationAndWait(); });
        // Calls change nothing until the waiter has allowed integration. The first one that gets
        // through takes a single object, as the budget is spent at once, and the loop ends there.
        while (Queued(PM(), ids[0]))
            PM().IntegrateQueuedObjects(0.0f);
        EXPECT_TRUE(Queued(PM(), ids[1])) << "one object per call";
        // A call returns at once while the loading thread holds the integration mutex.
        for (int attempt = 0; attempt < 1000 && Queued(PM(), ids[1]); ++attempt)
            PM().IntegrateQueuedObjects(0.0f);
        EXPECT_FALSE(Queued(PM(), ids[1]));
        EXPECT_TRUE(Queued(PM(), ids[2]));
        // The waiter returns only after the rest is integrated, so keep going with a larger
        // budget; leaving the scope earlier would join a thread that still waits.
        while (!waiter.Done())
            PM().IntegrateQueuedObjects(1.0f);
    }
    EXPECT_EQ(TestAsset::WakeOrder(), ids) << "reading order";
    for (int id : ids)
    {
        auto* asset = static_cast<TestAsset*>(Object::IDToPointer(id));
        ASSERT_NE(asset, nullptr);
        // A single entry shows that the object was woken once, in the mode for objects read by a
        // loading thread.
        EXPECT_EQ(asset->awakeModes, (std::vector<int>{kThreadedMode}));
        EXPECT_TRUE(asset->IsPersistent());
    }
}

TEST_F(ThreadedLoading, IncompleteFrontEntryStallsIntegration)
{
    const std::string path = WriteAssets("stall.assets", {{1, 500}, {2, 2}});
    const std::vector<int> ids = IDsOf(path, {1, 2});
    // Matches the value of the first asset only, so its threaded wake-up waits for release.
    TestAsset::blockedValue = 500;
    // The loading thread holds the manager mutex while the first asset wakes,
    // so only that thread can ask for the entry before it is complete.
    std::atomic<Object*> activated{nullptr};
    TestAsset::onBlocked = [&] { activated = PM().ActivateQueuedObject(ids[0]); };
    LoadingThread loader([&] { PM().LoadObjectsThreaded(ids.data(), 2, nullptr); });
    // Once blocked is seen, the hook has finished, so activated and the logged error are final.
    while (!TestAsset::blocked.load())
        Thread::Sleep(0.001);

    // Activation refuses an entry whose threaded wake-up is still running: it answers null and
    // logs an error.
    EXPECT_EQ(activated.load(), nullptr);
    EXPECT_EQ(CountLogged("Internal thread activation error. Activating object that has not been fully thread loaded."), 1u);

    // The loader is stuck inside the wake-up and cannot allow integration itself, so a second
    // thread does.
    LoadingThread waiter([&] { PM().AllowIntegrationAndWait(); });
    // The message appears once integration is allowed and meets the unfinished front entry; until
    // then the calls do nothing.
    while (CountLogged("Stalling Integration because ThreadAwake for object is not completed") == 0)
        PM().IntegrateQueuedObjects(1.0f);
    EXPECT_TRUE(PM().HasQueuedObjects()) << "the queue is left as it was";
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);

    // Must come before the wait below: the waiter needs the queue to empty, and the front entry
    // cannot complete until it is released.
    TestAsset::release = true;
    while (!waiter.Done())
        PM().IntegrateQueuedObjects(1.0f);
    loader.Join();
    EXPECT_NE(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_NE(Object::IDToPointer(ids[1]), nullptr);
}

TEST_F(ThreadedLoading, MainThreadReadTakesAQueuedObject)
{
    const std::string path = WriteAssets("activate.assets", {{1, 1}});
    const int id = IDOf(path, 1);
    {
        // Unlike the dereference below, a direct call to ActivateQueuedObject is made with the
        // manager's mutex held.
        MutexLock lock(PM().GetMutex());
        EXPECT_EQ(PM().ActivateQueuedObject(id), nullptr);
    }
    EXPECT_TRUE(Logged().empty()) << "never queued: no message";

    PM().LoadObjectsThreaded(&id, 1, nullptr);
    Object* queued = PM().FindQueuedObject(id);
    ASSERT_NE(queued, nullptr);
    // The dereference takes the object out of the queue, integrates it and returns the same
    // pointer. It does not read the file again and needs no AllowIntegrationAndWait.
    EXPECT_EQ(Deref(id), queued);
    EXPECT_FALSE(PM().HasQueuedObjects());
    EXPECT_EQ(Object::IDToPointer(id), queued);
    EXPECT_EQ(static_cast<TestAsset*>(queued)->awakeModes, (std::vector<int>{kThreadedMode}));
}

TEST_F(ThreadedLoading, WholeFileWithPreallocationComputesItsIDs)
{
    const std::string path = WriteAssets("level.data", {{1, 1}, {2, 2}, {5, 5}});
    PM().SkipReservedInstanceIDs();
    IDOf("assets", 1); // highest ID 10002
    LoadProgress progress;
    // With null lists and a count of -1 the whole file is loaded, and true asks for a preallocated
    // range. The highest ID is 10002, so the range begins at 10004 and local identifiers 1, 2 and
    // 5 get 10006, 10008 and 10014.
    EXPECT_EQ(PM().LoadWholeFileThreaded(path, nullptr, nullptr, -1, true, &progress), 0);
    // The total was not set by the test: the load fills it in from the number of objects in the
    // file.
    EXPECT_EQ(progress.totalItems, 3);
    EXPECT_EQ(progress.itemsDone, 3);
    // The counter moves to the end of the range, so later IDs cannot collide with it; 10010 and
    // 10012 stay unused because locals 3 and 4 do not exist.
    EXPECT_EQ(PM().GetRemapper().GetHighestInstanceID(), 10014);
    EXPECT_FALSE(PM().GetRemapper().HasPreallocatedRange());
    for (int id : {10006, 10008, 10014})
        EXPECT_TRUE(Queued(PM(), id)) << id;

    AwakeFromLoadQueue queue(kMemTempAlloc);
    // The move out of the queue is made under the manager's lock, while registering and waking
    // happen after it is released.
    PM().Lock();
    PM().MoveQueuedObjectsToAwakeQueue(queue);
    PM().Unlock();
    EXPECT_FALSE(PM().HasQueuedObjects());
    // All IDs are registered before the first wake-up, so an object that looks up another one
    // while waking can find it.
    queue.RegisterObjectInstanceIDs();
    TestAsset::WakeOrder().clear();
    PersistentManager::WakeAwakeFromLoadQueue(queue);
    EXPECT_EQ(TestAsset::WakeOrder(), (std::vector<int>{10006, 10008, 10014}));
    auto* five = static_cast<TestAsset*>(Object::IDToPointer(10014));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->value, 5);
    EXPECT_FALSE(five->IsPersistent()) << "level objects have no file identity";
    EXPECT_EQ(five->awakeModes, (std::vector<int>{kThreadedMode}));
}

// Batches queue in increasing ID order mostly; one that runs backwards, or
// below what an earlier batch queued, still finds each object by its ID and
// wakes them in ID order.
TEST_F(ThreadedLoading, IDsQueuedOutOfOrderAreEachFoundAndWakeInOrder)
{
    const std::string path = WriteAssets("order.assets", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    const std::vector<int> ids = IDsOf(path, {1, 2, 3, 4, 5});
    // Queues the highest ID first, so every ID of the next batch lies below what the queue already
    // holds.
    PM().LoadObjectsThreaded(&ids[4], 1, nullptr);
    const int backwards[] = {ids[3], ids[1], ids[2], ids[0]};
    PM().LoadObjectsThreaded(backwards, 4, nullptr);
    for (int local = 1; local <= 5; ++local)
    {
        auto* queued = static_cast<TestAsset*>(PM().FindQueuedObject(ids[local - 1]));
        ASSERT_NE(queued, nullptr) << local;
        EXPECT_EQ(queued->value, local);
    }
    // The queue was filled in the order 5, 4, 2, 3, 1; the awake queue must still wake 1 to 5.
    AwakeFromLoadQueue queue(kMemTempAlloc);
    PM().Lock();
    PM().MoveQueuedObjectsToAwakeQueue(queue);
    PM().Unlock();
    queue.RegisterObjectInstanceIDs();
    TestAsset::WakeOrder().clear();
    PersistentManager::WakeAwakeFromLoadQueue(queue);
    EXPECT_EQ(TestAsset::WakeOrder(), ids);
}

TEST_F(ThreadedLoading, WholeFileWhoseLocalIDsLeaveThePreallocatedRangeTakesOneIDAnObject)
{
    // A range computes its IDs from twice the local identifier. 1500000000 becomes 3000000000 and
    // -1342177280 becomes -2684354560, both outside a 32-bit int, so no range can cover them.
    const std::int32_t kNegative = -1342177280, kHuge = 1500000000;
    const std::string path = WriteAssets("damaged.data", {{1, 1}, {kNegative, 2}, {kHuge, 3}});
    PM().SkipReservedInstanceIDs();
    LoadProgress progress;
    EXPECT_EQ(PM().LoadWholeFileThreaded(path, nullptr, nullptr, -1, true, &progress), 0);
    EXPECT_EQ(progress.itemsDone, 3);
    // The load still succeeds and leaves no range behind, although one was asked for.
    EXPECT_FALSE(PM().GetRemapper().HasPreallocatedRange());
    for (const std::int32_t local : {1, kNegative, kHuge})
    {
        // Asking again must give the ID under which the object was queued, which shows that the
        // identity is in the map.
        const int id = IDOf(path, local);
        EXPECT_GT(id, 0) << local;
        EXPECT_TRUE(Queued(PM(), id)) << local;
    }
    PM().IntegrateAllQueuedObjects();
}

TEST_F(ThreadedLoading, WholeFileWithGivenIdentifiersAndIDs)
{
    const std::string path = WriteAssets("part.data", {{1, 1}, {2, 2}, {3, 3}});
    TestAsset* loaded = DerefAsset(IDOf(path, 3));
    ASSERT_NE(loaded, nullptr);
    // One object to read, one already loaded, and one that the file does not contain.
    const std::int32_t locals[] = {2, 3, 8};
    int ids[3] = {};
    LoadProgress progress{nullptr, 0.9f, 3, 0};
    // The IDs are written to the caller's array. An object already loaded yields 0 because nothing
    // is queued for it, while the absent one still gets its ID; all three count as steps.
    EXPECT_EQ(PM().LoadWholeFileThreaded(path, locals, ids, 3, false, &progress), 0);
    EXPECT_EQ(ids[0], IDOf(path, 2));
    EXPECT_EQ(ids[1], 0) << "already loaded";
    EXPECT_EQ(ids[2], IDOf(path, 8));
    EXPECT_EQ(progress.itemsDone, 3);
    EXPECT_TRUE(Queued(PM(), ids[0]));
    // Loaded without preallocation, the object keeps its file identity, and has it even before
    // integration.
    EXPECT_TRUE(PM().FindQueuedObject(ids[0])->IsPersistent());
    PM().IntegrateAllQueuedObjects();
    EXPECT_NE(Object::IDToPointer(IDOf(path, 2)), nullptr);
}

TEST_F(ThreadedLoading, WholeFileOnAPathThatCannotOpenChangesNothing)
{
    const int highest = PM().GetRemapper().GetHighestInstanceID();
    const std::string damaged = WriteBytes("damaged.data", {1, 2, 3});
    for (const std::string& path : {PathOf("absent.data"), damaged})
    {
        // A missing file and one too short to be valid both answer 1. A range was asked for, so
        // the checks below also show that a failed open reserves no IDs.
        EXPECT_EQ(PM().LoadWholeFileThreaded(path, nullptr, nullptr, -1, true, nullptr), 1) << path;
        EXPECT_FALSE(PM().GetRemapper().HasPreallocatedRange());
        EXPECT_EQ(PM().GetRemapper().GetHighestInstanceID(), highest);
        EXPECT_FALSE(PM().HasQueuedObjects());
    }
}

TEST_F(ThreadedLoading, OnDemandReadsAreSkippedByTheNextBatch)
{
    const std::string path = WriteAssets("ondemand.assets", {{1, 1}, {2, 2}});
    const std::vector<int> ids = IDsOf(path, {1, 2});
    Object* onDemand = nullptr;
    {
        // The destructor joins at the end of this block, so onDemand is set before it is checked.
        LoadingThread reader([&] { onDemand = PM().ReadObjectThreaded(ids[0]); });
    }
    ASSERT_NE(onDemand, nullptr);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_TRUE(PM().IsQueuedOrLoadedOnDemand(ids[0]));
    EXPECT_EQ(PM().ReadObjectThreaded(ids[0]), onDemand) << "a queued object is found, not read again";

    LoadProgress progress{nullptr, 0.9f, 2, 0};
    // The first object is skipped but still counted, so both steps are made and its threaded
    // wake-up count stays at 1.
    PM().LoadObjectsThreaded(ids.data(), 2, &progress);
    EXPECT_EQ(progress.itemsDone, 2);
    EXPECT_EQ(static_cast<TestAsset*>(onDemand)->threadedAwakes.load(), 1);
    PM().IntegrateAllQueuedObjects();
    EXPECT_FALSE(PM().IsQueuedOrLoadedOnDemand(ids[0])) << "the batch end empties the on-demand set";
    EXPECT_EQ(Object::IDToPointer(ids[0]), onDemand);
    EXPECT_NE(Object::IDToPointer(ids[1]), nullptr);
}

TEST_F(ThreadedLoading, LoadingThreadBatchIntegratedWithinBudgets)
{
    std::vector<AssetSpec> entries;
    // Each object refers to the one before it in the same file, and the first refers to nothing.
    // Two hundred objects at half a millisecond per call spread the integration over many calls.
    for (int i = 1; i <= 200; ++i)
        entries.push_back({i, i, {0, i == 1 ? 0 : i - 1}});
    const std::string path = WriteAssets("big.assets", entries);
    // Loading and allowing integration run in one body, as the wait must follow the reads.
    LoadingThread loader([&] {
        PM().LoadWholeFileThreaded(path, nullptr, nullptr, -1, false, nullptr);
        PM().AllowIntegrationAndWait();
    });
    while (!loader.Done())
        PM().IntegrateQueuedObjects(0.0005f);
    loader.Join();

    for (int i = 1; i <= 200; ++i)
    {
        auto* asset = static_cast<TestAsset*>(Object::IDToPointer(IDOf(path, i)));
        ASSERT_NE(asset, nullptr) << i;
        EXPECT_EQ(asset->awakeModes.size(), 1u);
        // The reference must resolve to the instance ID of the object before it, and to 0 for the
        // first.
        EXPECT_EQ(asset->reference.GetInstanceID(), i > 1 ? IDOf(path, i - 1) : 0);
    }
}

TEST_F(ThreadedLoading, ObjectsNeverIntegratedGoWithTheManager)
{
    const std::string path = WriteAssets("leftover.assets", {{1, 1}, {2, 2}});
    const std::vector<int> ids = IDsOf(path, {1, 2});
    PM().LoadObjectsThreaded(ids.data(), 2, nullptr);
    ASSERT_TRUE(PM().HasQueuedObjects());
    // Taken after the file is written, since WriteAssets destroys its source objects and they
    // count too.
    const int destroyedBefore = TestAsset::destroyedCount.load();
    CleanupPersistentManager();
    EXPECT_EQ(TestAsset::destroyedCount.load() - destroyedBefore, 2);
    for (int id : ids)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // TearDown cleans up the manager again, so one has to exist.
    InitPathNamePersistentManager();
}

TEST_F(ThreadedLoading, BudgetIsTestedAfterEachObject)
{
    std::vector<AssetSpec> entries;
    for (int i = 1; i <= 10; ++i)
        entries.push_back({i, i});
    const std::string path = WriteAssets("slow.assets", entries);
    std::vector<int> ids;
    for (int i = 1; i <= 10; ++i)
        ids.push_back(IDOf(path, i));
    PM().LoadObjectsThreaded(ids.data(), 10, nullptr);

    LoadingThread waiter([this] { PM().AllowIntegrationAndWait(); });
    // Takes the first object while wake-ups still cost nothing, which proves that integration is
    // allowed before the timing starts.
    while (Queued(PM(), ids[0]))
        PM().IntegrateQueuedObjects(0.0f); // until integration is allowed
    TestAsset::awakeSeconds = 0.002;
    TestAsset::WakeOrder().clear();
    // A call returns at once while the loading thread holds the integration
    // mutex; measure the first call that gets it.
    for (int attempt = 0; attempt < 1000 && TestAsset::WakeOrder().empty(); ++attempt)
        PM().IntegrateQueuedObjects(0.005f);
    // TearDown does not reset this switch, so it is cleared here, which also lets the remaining
    // objects wake quickly.
    TestAsset::awakeSeconds = 0;
    // After k wake-ups at least 2k ms have passed: the call stops by the third.
    EXPECT_GE(TestAsset::WakeOrder().size(), 1u);
    // Only an upper bound, as a slow machine may use up the budget after one or two wake-ups.
    EXPECT_LE(TestAsset::WakeOrder().size(), 3u);
    while (!waiter.Done())
        PM().IntegrateQueuedObjects(1.0f);
}
