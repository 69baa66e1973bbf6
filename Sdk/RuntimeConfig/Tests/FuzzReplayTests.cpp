// Replays inputs through the descriptor's fuzz body: everything saved under
// Fuzz/crashes, and hand-made descriptors at the reader's edges.
#include "Sdk/RuntimeConfig/Fuzz/RuntimeConfigFuzzBodies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
void Feed(const std::string& bytes)
{
    SCOPED_TRACE(bytes.substr(0, 80));
    FuzzGldDescriptor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(RuntimeConfigFuzzReplay, SavedInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        Feed(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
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
