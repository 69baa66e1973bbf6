// Replays inputs through the recorded input fuzz body: everything saved
// under Fuzz/crashes, and hand-made files at the reader's edges.
#include "Platform/Application/Fuzz/RecordedInputFuzzBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Passes the bytes by pointer and length, so zero bytes inside the text reach the reader too. No
// result is checked here: an input passes if the body runs through without a crash or a failed
// check.
void FeedRecordedInput(const std::string& text)
{
    SCOPED_TRACE(text);
    FuzzRecordedInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(RecordedInputFuzzReplay, SavedInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    // A wrong folder stops the test here; iterating over a folder that does not exist would throw.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(item.path().string());
        FuzzRecordedInput(input.data(), input.size());
    }
}

TEST(RecordedInputFuzzReplay, HandMadeInputsRunCleanly)
{
    FeedRecordedInput("");
    FeedRecordedInput("\n\n# only a comment");
    // The length is given because a plain literal would end at the zero byte: 19 characters, the
    // zero, four for rest and the literal's own closing zero make 25.
    FeedRecordedInput(std::string("touch 0 0 began 1 1\0rest", 25));
    // 4294967295 is the largest 32-bit unsigned value, where a frame number plus one would wrap to
    // 0.
    FeedRecordedInput("touch 4294967295 0 began 1 1\ntouch 4294967295 0 ended 1 1\n");
    FeedRecordedInput("touch 0 1023 began 1e38 -1e38\ntouch 1 1023 moved -1e38 1e38\n");
    FeedRecordedInput("touch 0 0 began nan 1\n");
    FeedRecordedInput("accel 0 inf 0 0\n");
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 opens a two-byte sequence that the line end
    // cuts short.
    FeedRecordedInput("key 0 text \xff\xfe\xc3\n");
    std::string manyFingers;
    for (int finger = 0; finger < 200; ++finger)
        manyFingers += "touch 0 " + std::to_string(finger) + " began 1 1\n";
    FeedRecordedInput(manyFingers + "touch 1 199 ended 1 1\n");
}
} // namespace
