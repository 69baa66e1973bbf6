// Replays inputs through the bridge's fuzz bodies: everything saved under
// Fuzz/crashes, and hand-made inputs at the parsers' edges.
#include "Sdk/Bridge/Fuzz/ZoltBridgeFuzzBodies.h"
#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"
#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using ZoltFuzzReplay = ZoltBridgeTest;

// Both bodies get the same bytes, so a saved input need not record which parser it came from.
void FeedBoth(const std::string& bytes)
{
    // The trace names the input when a check fails inside either body; substr cuts at the end of a
    // shorter input.
    SCOPED_TRACE(bytes.substr(0, 80));
    FuzzZoltSetup(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    FuzzZoltUnzip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST_F(ZoltFuzzReplay, SavedInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    // Checked first because directory_iterator throws on a missing folder; a folder without inputs
    // passes.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        // Binary mode hands the saved bytes over unchanged.
        std::ifstream in(item.path(), std::ios::binary);
        FeedBoth(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}

TEST_F(ZoltFuzzReplay, HandMadeInputsRunCleanly)
{
    FeedBoth("");
    FeedBoth("{");
    // The explicit length carries the bytes after the embedded zero; built from the pointer alone,
    // the string would end after "en".
    FeedBoth(std::string("{\"global\": {\"language\": \"en\0\"}}", 30));
    // 1e400 is beyond a double, whose largest value is about 1.8e308.
    FeedBoth(R"({"global": {"language": "en", "orientation": "l", "appId": "a", "sessionTime": 1e400}})");
    FeedBoth(R"({"global": {"language": "en", "orientation": "l", "appId": "a", "restartTime": "-99999999999999999999"},
                "locationMgr": {"enabled": "yes", "appShelf": 3, "chartboost": {"enabled": "yes", "chartboostLocations": ",,"}},
                "splash": {"enabled": "yes", "images": "not a list"}, "rewardedAds": {"enabled": "yes", "keys": [1]}})");
    // 2000 arrays opened and never closed, to try deep nesting.
    FeedBoth(std::string(2000, '['));
    TempFolder folder;
    // Mode 0120777 marks "l" as a symbolic link, here to "/", and "../x" climbs out of the target
    // folder.
    ASSERT_TRUE(WriteTestZip(folder / "z.zip", {{"a/", ""}, {"a/b", "c"}, {"../x", "y"}, {"l", "/", 0120777}}));
    std::ifstream in(folder / "z.zip", std::ios::binary);
    FeedBoth(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    FeedBoth("PK\x03\x04 truncated");
}
} // namespace
