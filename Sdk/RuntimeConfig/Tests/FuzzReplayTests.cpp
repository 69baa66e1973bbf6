// Replays inputs through the descriptor's fuzz body: everything saved under
// Fuzz/crashes, and hand-made descriptors at the reader's edges.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Sdk/RuntimeConfig/Fuzz/RuntimeConfigFuzzBodies.h"

#include <gtest/gtest.h>

namespace
{
void Feed(const std::string& bytes)
{
    SCOPED_TRACE(bytes.substr(0, 80));
    FuzzGldDescriptor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(RuntimeConfigFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const uint8_t* data, std::size_t size) {
        Feed(std::string(reinterpret_cast<const char*>(data), size));
    });
}

TEST(RuntimeConfigFuzzReplay, TheReaderTakesOnlyNonEmptyTexts)
{
    struct Case
    {
        const char* text;
        bool json;
        std::optional<std::string> version, location;
    };
    const Case cases[] = {
        {R"({"gldVersion": "3", "gldBundleLocation": "b.zip", "extra": 1})", true, "3", "b.zip"},
        {R"({"gldVersion": "", "gldBundleLocation": 7})", true, std::nullopt, std::nullopt},
        {R"(["gldVersion"])", true, std::nullopt, std::nullopt},
        {"{nope", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        Feed(c.text);
        ZoltGldDescriptor descriptor;
        EXPECT_EQ(ReadGldDescriptor(c.text, descriptor), c.json) << c.text;
        EXPECT_EQ(descriptor.gldVersion, c.version) << c.text;
        EXPECT_EQ(descriptor.gldBundleLocation, c.location) << c.text;
    }
    Feed(std::string(5000, '['));
}
} // namespace
