// Replays inputs through the shelf's fuzz bodies: everything saved under
// Fuzz/crashes, and hand-made inputs at the readers' edges.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Sdk/AppShelf/Fuzz/AppShelfFuzzBodies.h"

#include <gtest/gtest.h>

namespace
{
// Runs the same bytes through both fuzz bodies, the content reader and the call-back query reader,
// so an input saved for one is tried on the other too. Apart from one check on house ads, a test
// passes when the bodies return without crashing or failing a check of their own. The trace shows
// the first 80 bytes of the input at fault.
void FeedBoth(const std::string& bytes)
{
    SCOPED_TRACE(bytes.substr(0, 80));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    FuzzShelfContent(data, bytes.size());
    FuzzShelfCallbackQuery(data, bytes.size());
}

TEST(AppShelfFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const uint8_t* data, std::size_t size) {
        FeedBoth(std::string(reinterpret_cast<const char*>(data), size));
    });
}

TEST(AppShelfFuzzReplay, HandMadeEdges)
{
    // These are C strings, so a zero byte can come in only in its escaped form, "%00".
    for (const char* input : {
             R"({"skinUrl": "http://h/..", "promotionBoxes": {"Slider List": {"apps": [{"existOnDisk": true}]}}})",
             R"({"promotionBoxes": {"Slider List": {"apps": {"a": 1}}}})",
             R"({"promotionBoxes": {"Slider List": 3}})",
             R"({"promotionBoxes": {"Slider List": {"apps": [7, null, {"existOnDisk": "yes"}]}}})",
             R"({"promotionBoxes": {"Slider List": {"apps": [{"existOnDisk": true, "appUrl": 1, "bundleId": [],
                  "applicationId": {}, "applicationName": null}]}}})",
             "brenvik://appshelf?%=%&&&=&a=%FF&b=%7F%00",
             "?", "&&&", "%%%", "",
         })
        FeedBoth(input);
    EXPECT_EQ(MakeShelfHouseAds(ZoltJson::parse(R"({"promotionBoxes": {"Slider List": {"apps": [{"existOnDisk": true}]}}})")),
              std::nullopt)
        << "an exported application without its members gives nothing";
    // Nested 4000 levels deep and never closed, which tries both a reader's recursion and its
    // handling of an early end.
    FeedBoth(std::string(4000, '{'));
}
} // namespace
