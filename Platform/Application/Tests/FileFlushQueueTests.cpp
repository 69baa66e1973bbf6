// The background flush queue: a wait covers every file added before it,
// failures are named once, and the queue's end flushes what is still queued.
#include "Platform/Application/FileFlushQueue.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/WriteFileAtomically.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string CacheFile(const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder / name;
    EXPECT_TRUE(WriteFileAtomically(path, bytes.data(), bytes.size(), WriteDurability::kCache));
    return path;
}

TEST(FileFlushQueue, AWaitWithNothingAddedReturnsAtOnce)
{
    FileFlushQueue queue;
    EXPECT_TRUE(queue.Wait().empty());
}

TEST(FileFlushQueue, EachWaitCoversTheFilesAddedBeforeItAndNamesItsFailuresOnce)
{
    TempFolder folder;
    FileFlushQueue queue;
    std::string kept;
    // A wait that returned while a batch was still being flushed would miss
    // that round's failure, or hand it to the next round. Every other round
    // waits only once the thread has had time to take the batch.
    for (int round = 0; round < 100; ++round)
    {
        kept = CacheFile(folder, "one/content.json", std::string(round + 1, 'k'));
        const std::string missing = folder / ("gone/" + std::to_string(round) + ".json");
        queue.Add(kept);
        queue.Add(missing);
        if (round % 2)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        ASSERT_EQ(queue.Wait(), std::vector<std::string>{missing}) << "round " << round;
    }
    EXPECT_TRUE(queue.Wait().empty());
    EXPECT_EQ(std::filesystem::file_size(kept), 100u) << "flushing leaves the bytes as they are";
}

TEST(FileFlushQueue, TheQueuesEndFlushesWhatIsStillQueued)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i)
        paths.push_back(CacheFile(folder, std::to_string(i) + ".json", std::string(i + 1, 'x')));
    {
        FileFlushQueue queue;
        for (const std::string& path : paths)
            queue.Add(path);
    } // joins without a wait
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(std::filesystem::file_size(paths[i]), i + 1);
}
} // namespace
