/*
 * Checks a list that takes records from several threads and hands each one to a release function,
 * here one that only counts. Both tests push from four threads, drain the list and then expect a
 * count of exactly 1 in each record.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>
#include "Runtime/Scripting/PendingReleaseList.h"

namespace
{
// Counts its releases, so a record released twice or never shows.
struct Record
{
    std::atomic<int> releases{0};
};

void CountRelease(Record* record) { record->releases.fetch_add(1, std::memory_order_relaxed); }

using List = PendingReleaseList<Record, &CountRelease>;

constexpr int kThreads = 4;
constexpr int kPerThread = 2000;

std::vector<std::thread> PushFromThreads(List& list, std::vector<Record>& records)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&list, &records, t] {
            // Each thread owns its own slice, so no record is pushed twice: thread 3 pushes
            // indices 6000 to 7999.
            for (int i = 0; i < kPerThread; ++i)
                list.Push(&records[t * kPerThread + i]);
        });
    // The threads still run here and use the caller's list and records, so the caller must join
    // them before either goes.
    return threads;
}

void ExpectEachReleasedOnce(const std::vector<Record>& records)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(1, records[i].releases.load()) << "record " << i;
}

TEST(PendingReleaseList, ReleasesWhatThreadsPushedOnceWhileTheyPush)
{
    std::vector<Record> records(kThreads * kPerThread);
    List list;
    std::vector<std::thread> threads = PushFromThreads(list, records);
    // Drains race the pushes: nothing is lost or released twice.
    for (int i = 0; i < 200; ++i)
        list.ReleasePending();
    for (std::thread& thread : threads)
        thread.join();
    // With the pushers joined, this drain picks up whatever the racing ones missed.
    list.ReleasePending();
    ExpectEachReleasedOnce(records);
    list.ReleasePending();
    ExpectEachReleasedOnce(records);
}

TEST(PendingReleaseList, ReleasesWhatIsLeftWhenItGoes)
{
    std::vector<Record> records(kThreads * kPerThread);
    auto list = std::make_unique<List>();
    std::vector<std::thread> threads = PushFromThreads(*list, records);
    for (std::thread& thread : threads)
        thread.join();
    list->ReleasePending();
    Record late;
    list->Push(&late);
    EXPECT_EQ(0, late.releases.load());
    // Ends the list while the later-declared record is still alive.
    list.reset();
    EXPECT_EQ(1, late.releases.load());
    ExpectEachReleasedOnce(records);
}
} // namespace
